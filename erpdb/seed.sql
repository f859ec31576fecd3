-- Reference data every database gets. psql variables: buyer_user,
-- norights_user (the login users of roles.sql).

insert into vorta_fis.empresa
  (codigo_empresa, razao_social, nome_fantasia, cgc, inscricao_estadual,
   endereco, bairro, cidade, uf, cep, telefone, email)
values
  (1, 'Frigorífico Vale do Araguaia Ltda', 'Frigovale Araguaia', '07.341.852/0001-91', '13.412.558-0',
   'Rodovia BR-070, Km 12', 'Distrito Industrial', 'Barra do Garças', 'MT', '78600-000',
   '(66) 3401-2200', 'compras.gado@frigovale.example.com.br'),
  (2, 'Frigorífico Serra Azul Alimentos Ltda', 'Frigo Serra Azul', '19.876.543/0001-03', '28.765.432-1',
   'Avenida Industrial, 4500', 'Núcleo Industrial', 'Campo Grande', 'MS', '79108-000',
   '(67) 3322-4100', 'originacao@serraazul.example.com.br');


-- Cattle species every plant buys (one no longer bought).
insert into vorta_pec.especie_gado (id_especie_gado, descricao, pesagem, ativo) values
  (1, 'Boi Gordo', 'M', 1),
  (2, 'Vaca Gorda', 'M', 1),
  (3, 'Novilha Precoce', 'M', 1),
  (4, 'Touro', 'M', 1),
  (5, 'Garrote', 'M', 1),
  (6, 'Boi China (até 30 meses)', 'M', 1),
  (7, 'Bezerro', 'U', 1),
  (8, 'Búfalo', 'M', 0);

-- Carcass qualities and typifications. 24 (normal quality) and 54 (no
-- typification) are what weighings generated without a scale start with.
insert into vorta_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) values
  (24, 'NORMAL'),
  (25, 'REGULAR'),
  (26, 'FRACO');
insert into vorta_pec.tipificacao_gado (id_tipificacao_gado, sigla, descricao) values
  (54, 'N', 'NORMAL');

insert into vorta.config_vorta (id_config_vorta, ativa_log_auditoria) values (1, 0);

-- Who may work in which company, and what each user is denied.
insert into vorta.usuario_empresa (usuario, codigo_empresa) values
  ('VORTA', 1), ('VORTA', 2),
  (upper(:'buyer_user'), 1), (upper(:'buyer_user'), 2),
  (upper(:'norights_user'), 1);

insert into vorta.usuario_restricao (usuario, no_insert, no_update, no_delete) values
  (upper(:'buyer_user'), 0, 0, 0),
  (upper(:'norights_user'), 1, 1, 1);

-- Server messages (as the server writes them in English) and what the user
-- reads instead. Order matters: the first match wins.
insert into vorta.mensagem_erro_padrao (ordem, padrao, mensagem) values
  (10, 'duplicate key value violates unique constraint',
       'Registro já cadastrado: já existe um registro com estes dados.'),
  (20, 'update or delete on table "[^"]*" violates foreign key constraint',
       'Este registro não pode ser alterado ou excluído porque é usado em outros cadastros.'),
  (30, 'insert or update on table "[^"]*" violates foreign key constraint',
       'Código informado não está cadastrado.'),
  (40, 'null value in column "([^"]*)"',
       'Campo obrigatório não informado: \1.'),
  (50, 'violates check constraint',
       'Valor inválido: os dados informados não atendem às regras do cadastro.'),
  (60, 'value too long for type',
       'Texto maior que o tamanho permitido para o campo.'),
  (70, 'date/time field value out of range|invalid input syntax for type (date|timestamp)',
       'Data inválida.'),
  (80, 'numeric field overflow|out of range for type',
       'Valor numérico fora do limite permitido para o campo.'),
  (90, 'invalid input syntax for type',
       'Valor em formato inválido.'),
  (100, 'division by zero',
       'Divisão por zero.'),
  (110, 'deadlock detected|could not serialize access',
       'Registro em uso por outro usuário. Tente novamente.'),
  (120, 'could not obtain lock',
       'Registro bloqueado por outro usuário. Tente novamente mais tarde.'),
  (130, 'permission denied',
       'Usuário sem permissão para esta operação.'),
  (140, 'server closed the connection|no connection to the server|could not connect to server|connection to server',
       'Sem conexão com o banco de dados.');

-- Banks the companies deal with; cheque positions of the usual form (the
-- second and third cheque columns are left to whoever prints three a sheet).
insert into vorta_fin.banco (codigo_banco, nome, home_page, quantidade_linhas, largura,
    linha_valor, coluna_valor, linha_extenso1, coluna_extenso1, linha_extenso2, coluna_extenso2,
    linha_nominal, coluna_nominal, linha_data, coluna_data, linha_ano, coluna_ano) values
  (1,   'BANCO DO BRASIL S.A.',          'www.bb.com.br',        18, 80, 2, 60, 5, 12, 7, 2, 9, 6, 11, 36, 11, 66),
  (33,  'BANCO SANTANDER (BRASIL) S.A.', 'www.santander.com.br', 18, 80, 2, 60, 5, 12, 7, 2, 9, 6, 11, 36, 11, 66),
  (104, 'CAIXA ECONOMICA FEDERAL',       'www.caixa.gov.br',     18, 80, 2, 58, 5, 12, 7, 2, 9, 6, 11, 34, 11, 64),
  (237, 'BANCO BRADESCO S.A.',           'www.bradesco.com.br',  18, 80, 2, 60, 5, 12, 7, 2, 9, 6, 11, 36, 11, 66),
  (341, 'ITAU UNIBANCO S.A.',            'www.itau.com.br',      18, 80, 2, 61, 5, 13, 7, 2, 9, 7, 11, 37, 11, 67),
  (756, 'BANCO COOPERATIVO SICOOB S.A.', 'www.sicoob.com.br',    18, 80, 2, 60, 5, 12, 7, 2, 9, 6, 11, 36, 11, 66);

-- Purchasing reference data: title species, payment forms, natures of
-- operation, entry-note categories and notification texts.
insert into vorta_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias) values
  (1, 'À Vista', 0),
  (2, 'Prazo 15 dias', 15),
  (3, 'Prazo 30 dias', 30),
  (4, 'Prazo 45 dias', 45);

insert into vorta_mat.natureza_operacao (codigo_natureza_operacao, nome) values
  (1352, 'Aquisição de Serviço de Transporte'),
  (2352, 'Aquisição de Serviço de Transporte - Interestadual'),
  (1101, 'Compra para Industrialização');

insert into vorta_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativa) values
  (1, 'Conhecimento de Transporte', 1),
  (2, 'Compra de Gado', 1),
  (3, 'Frete Antigo (inativa)', 0);

insert into vorta.auto_texto (id_auto_texto, nome, id_processo_notificacao, texto) values
  (1, 'Aceite de Negociação Futura', 2,
   'Prezado fornecedor, confirme o aceite da negociação da ordem de compra.'),
  (2, 'Propriedade Bloqueada', 8,
   'A propriedade rural da ordem de compra está bloqueada no monitoramento socioambiental.');
alter sequence vorta.sq_auto_texto restart with 101;

-- Accounts payable: currencies, the companies' currency, species, banks, the
-- finance parameters and who may use which species.
insert into vorta_fin.indice (codigo_indice, descricao, cifra, mascara) values
  (1, 'Real', 'R$', ',0.00'),
  (2, 'Dólar Americano', 'US$', ',0.00');
update vorta_fis.empresa set codigo_indice = 1;

insert into vorta_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) values
  (1, 'DUP', 'Duplicata'),
  (2, 'TIT', 'Título'),
  (3, 'NF', 'Nota Fiscal'),
  (4, 'ADT', 'Adiantamento');
select setval('vorta_fin.sq_especie_titulo', 4);

insert into vorta_fin.especie_titulo_usuario (id_especie_titulo, usuario)
select e.sequencial_especie_titulo, u.usuario
  from vorta_fin.especie_titulo e
 cross join (values ('VORTA'), (upper(:'buyer_user')), (upper(:'norights_user'))) u (usuario);


insert into vorta_fin.parametros (codigo_empresa, codigo_empresa_local_tit_pagar, altera_titulo_pagar) values
  (1, 1, 1),
  (2, 2, 1);

insert into vorta_fin.tipo_contrato (id_tipo_contrato, descricao, tipo) values
  (1, 'Fornecimento', 'FO'),
  (2, 'Prestação de serviço', 'PS');

insert into vorta_fin.tipo_baixa (codigo_tipo_baixa, descricao, pagar, tipo) values
  (1, 'Pagamento', 1, 'B'),
  (2, 'Cheque', 1, 'C'),
  (3, 'Depósito', 1, 'D'),
  (29, 'Débito Automático', 1, 'B'),
  (90, 'Cancelamento', 1, 'X');

-- Entity types by their code (5 producer and 6 livestock assessor are the
-- purchase orders' roles), and the sex of each species' animals, counted
-- apart in the totals of the purchase-order search.
insert into vorta_ven.tipo_entidade (id_tipo_entidade, codigo_tipo_entidade, descricao) values
  (101, 1, 'Cliente'),
  (102, 2, 'Fornecedor'),
  (103, 3, 'Transportadora'),
  (104, 4, 'Funcionário'),
  (105, 5, 'Pecuarista'),
  (106, 6, 'Assessor Pecuário')
on conflict do nothing;
update vorta_pec.especie_gado
   set sexo = case when id_especie_gado in (2, 3) then 'F' else 'M' end
 where sexo is null;

-- Payment forms of cash ('VI') and term ('PR') payment.
update vorta_mat.forma_pagamento set tipo = case when dias = 0 then 'VI' else 'PR' end;

-- Forms of payment of the newer banks, with the codes their rules recognise.
insert into vorta_fin.modalidade_pagto_banco
  (codigo_banco, modalidade_pagamento, descricao_modalidade, tipo, eviar_observacao) values
  (41, '01', 'Crédito em Conta Corrente', 'C', 1),
  (41, '03', 'DOC - Documento de Crédito', 'C', 1),
  (41, '05', 'Crédito em Conta Poupança', 'C', 1),
  (41, '10', 'OP à Disposição', 'C', 1),
  (41, '41', 'TED - Outra Titularidade', 'C', 1),
  (41, '43', 'TED - Mesma Titularidade', 'C', 1),
  (41, '45', 'Transferências via PIX', 'P', 1),
  (41, '20', 'Pagamento com Autenticação', 'B', 0),
  (41, '30', 'Liquidação de Títulos do Próprio Banco', 'B', 0),
  (41, '31', 'Pagamento de Títulos de Outros Bancos', 'B', 0),
  (41, '11', 'Pagamento de Contas e Tributos com Código de Barras', 'T', 0),
  (41, '16', 'Tributo - DARF Normal', 'T', 0),
  (41, '17', 'Tributo - GPS (Guia da Previdência Social)', 'T', 0),
  (41, '18', 'Tributo - DARF Simples', 'T', 0),
  (422, 'CC', 'Crédito em Conta Corrente', 'C', 1),
  (422, 'DOC', 'DOC - Documento de Crédito', 'C', 1),
  (422, 'TED', 'TED - Transferência Eletrônica Disponível', 'C', 1),
  (422, 'CHQ', 'Cheque Administrativo', 'C', 0),
  (422, 'CAB', 'Liquidação de Cobrança Safra', 'B', 0),
  (422, 'COB', 'Liquidação de Cobrança de Outros Bancos', 'B', 0),
  (637, '01', 'Crédito em Conta Corrente', 'C', 1),
  (637, '03', 'DOC - Documento de Crédito', 'C', 1),
  (637, '04', 'Cartão Salário', 'C', 1),
  (637, '05', 'Crédito em Conta Poupança', 'C', 1),
  (637, '41', 'TED - Outra Titularidade', 'C', 1),
  (637, '43', 'TED - Mesma Titularidade', 'C', 1),
  (637, '44', 'TED para Transferência de Conta Investimento', 'C', 1),
  (637, '50', 'Débito em Conta Corrente', 'C', 0),
  (637, '70', 'Extrato para Gestão de Caixa', 'C', 0),
  (637, '30', 'Liquidação de Títulos do Próprio Banco', 'B', 0),
  (637, '31', 'Pagamento de Títulos de Outros Bancos', 'B', 0),
  (637, '11', 'Pagamento de Contas e Tributos com Código de Barras', 'T', 0),
  (637, '16', 'Tributo - DARF Normal', 'T', 0),
  (637, '17', 'Tributo - GPS (Guia da Previdência Social)', 'T', 0),
  (637, '18', 'Tributo - DARF Simples', 'T', 0),
  (637, '22', 'Tributo - GARE-SP ICMS', 'T', 0),
  (637, '25', 'Tributo - IPVA', 'T', 0),
  (637, '27', 'Tributo - DPVAT', 'T', 0),
  (637, '45', 'PIX Transferência', 'P', 1),
  (637, '47', 'PIX QR-Code', 'P', 0),
  (756, '01', 'Crédito em Conta Corrente', 'C', 1),
  (756, '03', 'DOC - Documento de Crédito', 'C', 1),
  (756, '05', 'Crédito em Conta Poupança', 'C', 1),
  (756, '41', 'TED - Outra Titularidade', 'C', 1),
  (756, '43', 'TED - Mesma Titularidade', 'C', 1),
  (756, '30', 'Liquidação de Títulos do Próprio Banco', 'B', 0),
  (756, '31', 'Pagamento de Títulos de Outros Bancos', 'B', 0),
  (756, '11', 'Pagamento de Contas e Tributos com Código de Barras', 'T', 0),
  (756, '16', 'Tributo - DARF Normal', 'T', 0),
  (756, '17', 'Tributo - GPS (Guia da Previdência Social)', 'T', 0),
  (756, '18', 'Tributo - DARF Simples', 'T', 0)
on conflict do nothing;

insert into vorta_fin.finalidade_doc_pagto (codigo_banco, finalidade_doc, descricao_finalidade_doc)
select b.codigo_banco, f.codigo, f.descricao
  from (values (41), (422), (637), (756)) b(codigo_banco)
 cross join (values ('01', 'Crédito em Conta'), ('3', 'Pagamento de Títulos e Tributos'),
                    ('10', 'Pagamento de Dividendos'), ('20', 'Pagamento a Fornecedores'),
                    ('30', 'Pagamento de Salários'), ('98', 'Pagamentos Diversos')) f(codigo, descricao)
on conflict do nothing;

insert into vorta_fin.comp_tipo_servico_pagto (codigo_banco, comp_tipo_servico, descricao_comp_tipo_servico)
select b.codigo_banco, c.codigo, c.descricao
  from (values (41), (637), (756)) b(codigo_banco)
 cross join (values ('01', 'Crédito em Conta Corrente'), ('02', 'Pagamento de Aluguel/Condomínio'),
                    ('03', 'Pagamento de Duplicatas/Títulos'), ('07', 'Pagamento a Fornecedores'),
                    ('13', 'Outros')) c(codigo, descricao)
on conflict do nothing;

insert into vorta_fin.finalidade_ted_pagto (codigo_banco, finalidade_ted, descricao_finalidade_ted)
select b.codigo_banco, t.codigo, t.descricao
  from (values (41), (637), (756)) b(codigo_banco)
 cross join (values ('1', 'Pagamento de Impostos, Tributos e Taxas'), ('3', 'Pagamento de Dividendos'),
                    ('4', 'Pagamento de Salários'), ('5', 'Pagamento de Fornecedores'),
                    ('6', 'Pagamento de Honorários'), ('10', 'Crédito em Conta'),
                    ('99', 'Outros')) t(codigo, descricao)
on conflict do nothing;
