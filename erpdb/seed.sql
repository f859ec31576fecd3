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

insert into vorta_fin.banco (codigo_banco, nome_banco) values
  (1, 'Banco do Brasil S.A.'),
  (237, 'Banco Bradesco S.A.'),
  (341, 'Itaú Unibanco S.A.'),
  (756, 'Banco Cooperativo Sicoob S.A.');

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
