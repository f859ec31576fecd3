-- vorta_fin: finance.

create schema vorta_fin;

-- Due dates of payable titles released by someone with the authority to, so
-- that a title may keep or get a due date the payment rules would refuse.
-- usuario_liberado, when given, limits the release to that user.
create sequence vorta_fin.sq_liberacao_vencimento;
create table vorta_fin.liberacao_vencimento (
  id_liberacao_vencimento numeric(18) primary key
    default nextval('vorta_fin.sq_liberacao_vencimento'),
  codigo_empresa    numeric(4) not null references vorta_fis.empresa,
  codigo_fornecedor numeric(10) not null,
  numero_titulo     varchar(30) not null,
  data_vencimento   timestamp(0) not null,
  usuario_liberado  varchar(30) check (usuario_liberado = upper(usuario_liberado)),
  usuario_liberacao varchar(30) not null default upper(session_user),
  data_liberacao    timestamp(0) not null default sysdate()
);
create index liberacao_vencimento_titulo
  on vorta_fin.liberacao_vencimento (codigo_empresa, codigo_fornecedor, numero_titulo);

-- Cities by their national statistics code.
create table if not exists vorta_fin.cidade (
  id_cidade             numeric(10) primary key,
  descricao             varchar(60) not null,
  uf                    varchar(2) not null,
  codigo_municipio_ibge numeric(7),
  codigo                numeric(10)
);
create index if not exists cidade_ibge on vorta_fin.cidade (codigo_municipio_ibge, uf);
create index if not exists cidade_uf_descricao on vorta_fin.cidade (uf, descricao);
create sequence vorta_fin.sq_cidade;

-- Postal codes learnt from the postal-code service.
create table if not exists vorta_fin.cep (
  cep           varchar(9) primary key,
  logradouro    varchar(100),
  codigo_cidade numeric(10) references vorta_fin.cidade (id_cidade),
  bairro        varchar(60)
);

-- Customers: the columns the taxpayer-registration lookup reads.
create table if not exists vorta_fin.cliente (
  codigo_cliente     numeric(10) primary key,
  nome               varchar(100),
  cgc                varchar(18),
  inscricao_estadual varchar(20)
);

-- Bank register ----------------------------------------------------------------
-- The banks the company deals with, their agencies and the company's accounts
-- at them. A bank names its default account, and an account belongs to an
-- agency of some bank: the circle is closed after the three tables exist.
create table vorta_fin.banco (
  codigo_banco                 numeric(5) primary key,
  nome                         varchar(60) not null,
  home_page                    varchar(100),
  sequencial_conta_corrente    numeric(10),
  -- Cheque form: size, and line and column of each printed item. The
  -- _cheque2/_cheque3 columns place the items of the second and third cheque
  -- of a sheet (on the same lines).
  quantidade_linhas            numeric(4) not null default 0,
  largura                      numeric(4) not null default 0,
  impressao_oitavos            numeric(1) not null default 0,
  quantidade_cheques           numeric(1) not null default 1,
  linha_valor                  numeric(4) not null default 0,
  coluna_valor                 numeric(4) not null default 0,
  linha_extenso1               numeric(4) not null default 0,
  coluna_extenso1              numeric(4) not null default 0,
  linha_extenso2               numeric(4) not null default 0,
  coluna_extenso2              numeric(4) not null default 0,
  linha_nominal                numeric(4) not null default 0,
  coluna_nominal               numeric(4) not null default 0,
  linha_data                   numeric(4) not null default 0,
  coluna_data                  numeric(4) not null default 0,
  linha_ano                    numeric(4) not null default 0,
  coluna_ano                   numeric(4) not null default 0,
  coluna_valor_cheque2         numeric(4) not null default 0,
  coluna_extenso1_cheque2      numeric(4) not null default 0,
  coluna_extenso2_cheque2      numeric(4) not null default 0,
  coluna_nominal_cheque2       numeric(4) not null default 0,
  coluna_data_cheque2          numeric(4) not null default 0,
  coluna_ano_cheque2           numeric(4) not null default 0,
  coluna_valor_cheque3         numeric(4) not null default 0,
  coluna_extenso1_cheque3      numeric(4) not null default 0,
  coluna_extenso2_cheque3      numeric(4) not null default 0,
  coluna_nominal_cheque3       numeric(4) not null default 0,
  coluna_data_cheque3          numeric(4) not null default 0,
  coluna_ano_cheque3           numeric(4) not null default 0,
  -- The database procedure that prints the bank's slips.
  procedure_imprime_boleto     varchar(61),
  -- Kept outside the register.
  taxa                         numeric(12,2),
  endereco                     varchar(60),
  cidade                       varchar(40),
  cep                          varchar(9),
  sequencial_conta_garantida   numeric(10),
  incide_fluxo                 numeric(1) not null default 0,
  sequencial_conta_cobranca    numeric(10),
  -- 1: the bank takes electronic payment files, in the layout named by
  -- leiaute_pagfor.
  remessa_pagamento_eletronico numeric(1) not null default 0,
  leiaute_pagfor               varchar(20),
  check (nome = upper(nome))
);

create sequence vorta_fin.sq_agencia;
create table vorta_fin.agencia (
  sequencial_agencia numeric(10) primary key default nextval('vorta_fin.sq_agencia'),
  codigo_banco       numeric(5) not null references vorta_fin.banco,
  numero_agencia     varchar(10) not null,
  digito_agencia     varchar(2),
  nome               varchar(60) not null,
  unique (codigo_banco, numero_agencia)
);

create sequence vorta_fin.sq_conta_corrente;
create table vorta_fin.conta_corrente (
  sequencial_conta_corrente numeric(10) primary key default nextval('vorta_fin.sq_conta_corrente'),
  sequencial_agencia        numeric(10) not null references vorta_fin.agencia,
  codigo_empresa            numeric(4) references vorta_fis.empresa,
  numero_conta              varchar(20) not null unique,
  digito_conta              varchar(2),
  nome                      varchar(60) not null
);

alter table vorta_fin.banco
  add foreign key (sequencial_conta_corrente) references vorta_fin.conta_corrente,
  add foreign key (sequencial_conta_garantida) references vorta_fin.conta_corrente,
  add foreign key (sequencial_conta_cobranca) references vorta_fin.conta_corrente;
-- End of the bank register ---------------------------------------------------------

-- Accounts payable ----------------------------------------------------------

-- Indexes (currencies) and their daily values.
create table vorta_fin.indice (
  codigo_indice numeric(4) primary key,
  descricao     varchar(60) not null,
  cifra         varchar(5) not null,
  mascara       varchar(30)
);
create table vorta_fin.valor_indice (
  codigo_indice numeric(4) not null references vorta_fin.indice,
  data          timestamp(0) not null,
  valor         numeric(18, 6) not null,
  primary key (codigo_indice, data)
);

-- The index of each company's amounts.
alter table vorta_fis.empresa add codigo_indice numeric(4) references vorta_fin.indice;

-- Value of the index on a day: the latest value up to that day; 1 for an
-- index without values (the national currency keeps none). Always one row.
-- As a set-returning SQL function the planner inlines it: joined laterally
-- from a list of titles it becomes a scan per index (cached by Memoize),
-- not a function call per title.
create function vorta_fin.cotacao_dia(p_indice numeric, p_data timestamp)
  returns table (cotacao numeric)
  language sql stable
  as $$
    select coalesce(max(u.valor), 1)
      from (select v.valor from vorta_fin.valor_indice v
             where v.codigo_indice = p_indice and v.data <= p_data
             order by v.data desc limit 1) u
  $$;
create function vorta_fin.valor_indice_dia(p_indice numeric, p_data timestamp)
  returns numeric
  language sql stable
  as $$ select c.cotacao from vorta_fin.cotacao_dia(p_indice, p_data) c $$;

create sequence vorta_fin.sq_especie_titulo;
create table vorta_fin.especie_titulo (
  sequencial_especie_titulo numeric(10) primary key default nextval('vorta_fin.sq_especie_titulo'),
  codigo_especie            varchar(5) not null unique,
  descricao                 varchar(60) not null
);
-- Species each user may use; usuario in upper case.
create table vorta_fin.especie_titulo_usuario (
  id_especie_titulo numeric(10) not null references vorta_fin.especie_titulo,
  usuario           varchar(30) not null check (usuario = upper(usuario)),
  primary key (id_especie_titulo, usuario)
);

-- Finance parameters per company.
create table vorta_fin.parametros (
  codigo_empresa                 numeric(4) primary key references vorta_fis.empresa,
  codigo_empresa_local_tit_pagar numeric(4) references vorta_fis.empresa,
  dias_vencimento_futuro_pagar   numeric(5),
  dias_minimo_vencimento         numeric(5),
  altera_titulo_pagar            numeric(1) not null default 1
);

create table vorta_fin.tipo_contrato (
  id_tipo_contrato numeric(10) primary key,
  descricao        varchar(60) not null,
  tipo             varchar(2) not null
);
create table vorta_fin.contrato (
  id_contrato       numeric(10) primary key,
  id_tipo_contrato  numeric(10) not null references vorta_fin.tipo_contrato,
  codigo_fornecedor numeric(10) references vorta_mat.fornecedor,
  descricao         varchar(100)
);

-- Bank accounts of an entity's payees.
create table vorta_fin.conta_corrente_entidade (
  id_conta_corrente_entidade numeric(10) primary key,
  id_entidade                numeric(10) not null references vorta_ven.entidade,
  id_entidade_favorecido     numeric(10) not null references vorta_ven.entidade,
  codigo_banco               numeric(4),
  codigo_agencia             numeric(6),
  digito_agencia             varchar(2),
  conta_corrente             varchar(20),
  digito_conta_corrente      varchar(2),
  tipo_pessoa                varchar(1),
  cnpj_cpf                   varchar(18)
);

create sequence vorta_fin.sq_titulo_pagar;
create table vorta_fin.titulo_pagar (
  sequencial_titulo_pagar        numeric(10) primary key,
  codigo_empenho                 numeric(10),
  codigo_fornecedor              numeric(10) references vorta_mat.fornecedor,
  codigo_cliente                 numeric(10),
  data_emissao                   timestamp(0),
  data_vencimento_original       timestamp(0),
  data_vencimento                timestamp(0),
  data_baixa                     timestamp(0),
  valor                          numeric(15, 2) not null default 0,
  valor_pago                     numeric(15, 2),
  numero_titulo                  varchar(30),
  multa                          numeric(15, 2) default 0,
  mora_diaria                    numeric(15, 4) default 0,
  desconto                       numeric(15, 4) default 0,
  data_desconto                  timestamp(0),
  sequencial_especie_titulo      numeric(10) references vorta_fin.especie_titulo,
  origem                         varchar(1) not null default 'D'
                                   check (origem in ('M', 'T', 'A', 'D', 'P', 'C', 'O', 'L')),
  abatimento                     numeric(15, 2) default 0,
  despesas                       numeric(15, 2) default 0,
  codigo_empresa                 numeric(4) not null references vorta_fis.empresa,
  codigo_indice                  numeric(4) not null references vorta_fin.indice,
  numero_titulo_banco            varchar(30) default '.',
  codigo_objeto_custo            numeric(10),
  codigo_banco                   numeric(4),
  desconto_diario                numeric(15, 4) default 0,
  juros_multa                    numeric(9, 4) default 0,
  juros_mora                     numeric(9, 4) default 0,
  codigo_usuario                 numeric(10),
  id_contrato                    numeric(10) references vorta_fin.contrato,
  valor_juros                    numeric(15, 2) default 0,
  observacao                     varchar(1024),
  usuario_criacao                varchar(30),
  codigo_empresa_local           numeric(4) not null references vorta_fis.empresa,
  modalidade_pagamento           varchar(2) default '00',
  campo_livre                    varchar(25),
  digito_codigo_barra            varchar(1),
  fator_vencimento               varchar(4),
  nosso_numero                   varchar(20),
  carteira                       varchar(3),
  instrucao                      varchar(40),
  tipo_documento                 varchar(2),
  finalidade_doc                 varchar(2),
  tipo_conta                     varchar(2),
  codigo_banco_fornecedor        numeric(4),
  codigo_agencia_fornecedor      numeric(6),
  digito_agencia_fornecedor      varchar(2),
  conta_corrente_fornecedor      varchar(20),
  digito_conta_fornecedor        varchar(2),
  razao_social_favorecido        varchar(100),
  tipo_pessoa_favorecido         varchar(1),
  cnpj_cpf_favorecido            varchar(18),
  valor_documento                numeric(15, 2) default 0,
  valor_carteira                 numeric(15, 2) default 0,
  documento                      varchar(30),
  taxa_boleto                    numeric(15, 2) default 0,
  tipo_desconto                  varchar(1) default 'P' check (tipo_desconto in ('P', 'V')),
  sequencial_nota_entrada        numeric(10),
  data_fechamento_cambio         timestamp(0),
  valor_fechamento_cambio        numeric(15, 6) default 0,
  compra_gado_aprovada           numeric(1),
  id_boletim_ocorrencia_dev      numeric(10),
  id_boletim_ocorrencia_gnre     numeric(10),
  sequencial_tributacao_entrada  numeric(10),
  codigo_favorecido              numeric(10) references vorta_mat.fornecedor,
  id_cte_viagem                  numeric(10),
  id_adiantamento_fornecedor     numeric(10),
  sequencial_romaneio            numeric(10),
  observacao_pagfor              varchar(40),
  id_conta_corrente_entidade     numeric(10) references vorta_fin.conta_corrente_entidade,
  id_contrato_cambio             numeric(10),
  justificativa                  varchar(400),
  usuario_baixa                  varchar(30),
  codigo_tipo_baixa              numeric(4),
  pedido_cheque                  numeric(1) default 0,
  situacao_aprovacao             varchar(1) not null default 'N' check (situacao_aprovacao in ('N', 'V', 'A', 'R')),
  data_redirecionamento          timestamp(0),
  data_criacao                   timestamp(0) default sysdate()
);
create index titulo_pagar_fornecedor on vorta_fin.titulo_pagar (codigo_fornecedor);
-- The payable-title list is ordered by due date and key. EXPLAIN (ANALYZE,
-- BUFFERS) of the list on 100,000 open titles: on data_vencimento alone the
-- plan ended in an Incremental Sort of every wide row (0.1-0.3 s of its
-- 2.7 s); with the key in the index the nested loops hand the rows out in
-- order and there is no sort at all.
create index titulo_pagar_vencimento on vorta_fin.titulo_pagar (data_vencimento, sequencial_titulo_pagar);

-- Approval rows of a title: tipo 'A' approved, 'V' seen, 'R' rejected.
create sequence vorta_fin.sq_titulo_pagar_aprovacao;
create table vorta_fin.titulo_pagar_aprovacao (
  id_titulo_pagar_aprovacao numeric(10) primary key default nextval('vorta_fin.sq_titulo_pagar_aprovacao'),
  sequencial_titulo_pagar   numeric(10) not null references vorta_fin.titulo_pagar on delete cascade,
  tipo                      varchar(1) not null check (tipo in ('A', 'V', 'R')),
  usuario                   varchar(30) not null,
  data                      timestamp(0) not null default sysdate()
);

-- Occurrence kinds and the occurrences of a title.
create table vorta_fin.ocorrencia_pagar (
  codigo_ocorrencia numeric(4) primary key,
  descricao         varchar(60) not null,
  complemento       numeric(1) default 0,
  tipo_complemento  varchar(1),
  campo_modificacao varchar(1),
  tipo_modificacao  varchar(1),
  atualiza_titulo   numeric(1) default 0
);
create sequence vorta_fin.sq_historico_ocorrencia;
create table vorta_fin.historico_ocorrencia (
  id_historico_ocorrencia numeric(10) primary key default nextval('vorta_fin.sq_historico_ocorrencia'),
  sequencial_titulo_pagar numeric(10) not null references vorta_fin.titulo_pagar on delete cascade,
  codigo_ocorrencia       numeric(4) not null references vorta_fin.ocorrencia_pagar,
  complemento             varchar(100),
  data                    timestamp(0) not null default sysdate()
);

-- Payment modalities of a title and electronic-payment items.
create sequence vorta_fin.sq_titulo_pagar_modalidade;
create table vorta_fin.titulo_pagar_modalidade (
  id_titulo_pagar_modalidade numeric(10) primary key default nextval('vorta_fin.sq_titulo_pagar_modalidade'),
  sequencial_titulo_pagar    numeric(10) not null references vorta_fin.titulo_pagar on delete cascade,
  modalidade_pagamento       varchar(2),
  descricao_modalidade       varchar(60),
  valor                      numeric(15, 2)
);
create table vorta_fin.item_pagamento_eletronico (
  id_item_pagamento_eletronico numeric(10) primary key,
  sequencial_titulo_pagar      numeric(10) not null references vorta_fin.titulo_pagar on delete cascade,
  retorno                      varchar(10)
);

-- The payable-title list reads, per title, its latest seen and approved rows,
-- their counts and whether an electronic payment awaits its return. EXPLAIN
-- (ANALYZE, BUFFERS) of the list on 100,000 titles with 20,000 approval rows:
-- without these indexes each of those sub-selects is a Seq Scan of its whole
-- table per title (loops=100000); with them an Index (Only) Scan of the
-- title's few rows, the latest one first, so no sort is needed. With the user
-- in the index the latest row's user is read from it too: all six sub-selects
-- are Index Only Scans (30,000 approval rows: 2-4 us per title each).
create index titulo_pagar_aprovacao_titulo
  on vorta_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar, tipo, data desc, id_titulo_pagar_aprovacao desc)
  include (usuario);
create index item_pagamento_eletronico_titulo on vorta_fin.item_pagamento_eletronico (sequencial_titulo_pagar);

-- The title's description: species, number and the supplier's name.
create function vorta_fin.descricao_titulo(p_chave numeric)
  returns varchar
  language sql stable
  as $$
    select concat_ws(' ', e.codigo_especie, t.numero_titulo, f.razao_social)
      from vorta_fin.titulo_pagar t
      left join vorta_fin.especie_titulo e on e.sequencial_especie_titulo = t.sequencial_especie_titulo
      left join vorta_mat.fornecedor f on f.codigo_fornecedor = t.codigo_fornecedor
     where t.sequencial_titulo_pagar = p_chave
  $$;

-- Titles with their supplier, species, index and company, as reports print them.
create view vorta_fin.v_titulo_pagar as
  select t.*,
         e.codigo_especie, e.descricao descricao_especie,
         i.cifra, i.descricao descricao_indice,
         f.razao_social, f.nome_fantasia, f.tipo_pessoa, f.cgc,
         f.codigo_banco codigo_banco_f, f.codigo_agencia codigo_agencia_f, f.digito_agencia digito_agencia_f,
         f.conta_corrente_fornecedor conta_corrente_f, f.digito_conta_corrente digito_conta_corrente_f,
         emp.razao_social razao_social_empresa, emp.cidade cidade_empresa
    from vorta_fin.titulo_pagar t
    left join vorta_fin.especie_titulo e on e.sequencial_especie_titulo = t.sequencial_especie_titulo
    left join vorta_fin.indice i on i.codigo_indice = t.codigo_indice
    left join vorta_mat.fornecedor f on f.codigo_fornecedor = t.codigo_fornecedor
    left join vorta_fis.empresa emp on emp.codigo_empresa = t.codigo_empresa;

-- Kinds of liquidation; pagar = 1 for payable titles, tipo 'B' payment,
-- 'C' cheque, 'D' deposit (others are not payments).
create table vorta_fin.tipo_baixa (
  codigo_tipo_baixa numeric(4) primary key,
  descricao         varchar(60) not null,
  pagar             numeric(1) not null default 1,
  tipo              varchar(1) not null
);

-- Payments of payable titles.
create sequence vorta_fin.sq_pagamento_titulo;
create table vorta_fin.pagamento_titulo (
  id_pagamento_titulo     numeric(10) primary key default nextval('vorta_fin.sq_pagamento_titulo'),
  sequencial_titulo_pagar numeric(10) not null references vorta_fin.titulo_pagar on delete cascade,
  codigo_tipo_baixa       numeric(4) not null references vorta_fin.tipo_baixa,
  data_pagamento          timestamp(0) not null,
  valor_liquido           numeric(15, 2) not null,
  documento               varchar(30),
  codigo_banco            numeric(4) references vorta_fin.banco
);
create index pagamento_titulo_titulo on vorta_fin.pagamento_titulo (sequencial_titulo_pagar);

-- Net value of a title: the value less rebate and discount, plus expenses,
-- penalty and interest.
create function vorta_fin.valor_liquido_pagar(p_chave numeric)
  returns numeric
  language sql stable
  as $$
    select round(t.valor - coalesce(t.abatimento, 0)
                 - case when t.tipo_desconto = 'V' then coalesce(t.desconto, 0)
                        else t.valor * coalesce(t.desconto, 0) / 100 end
                 + coalesce(t.despesas, 0) + coalesce(t.multa, 0) + coalesce(t.valor_juros, 0), 2)
      from vorta_fin.titulo_pagar t
     where t.sequencial_titulo_pagar = p_chave
  $$;



-- Payment modalities ------------------------------------------------------------
-- How a title is paid: one row per modality, with the paying bank, the form of
-- payment and what each form needs (payee account, slip, taxes, PIX).

-- Null: the bank takes no electronic payment files (a bank added by hand
-- must not pass for one that does).
alter table vorta_fin.banco
  alter column remessa_pagamento_eletronico drop not null,
  alter column remessa_pagamento_eletronico drop default;

-- An account number is unique within its agency; two banks may both hold "12345".
alter table vorta_fin.conta_corrente
  drop constraint conta_corrente_numero_conta_key,
  add unique (sequencial_agencia, numero_conta);

-- Entities' accounts: only active ones (1) are offered to a modality.
alter table vorta_fin.conta_corrente_entidade
  add column if not exists ativa numeric(1) not null default 1;

-- 1: a payee's CPF/CNPJ is checked when a modality is saved.
alter table vorta.config_vorta
  add column if not exists validar_cnpj_cpf numeric(1) not null default 0;

-- Bar-code types of each bank; codigo_barra_padrao = 1 marks the bank's default.
create table vorta_fin.tipo_codbar (
  id_tipo_codbar      numeric(10) primary key,
  descricao           varchar(60) not null,
  codigo_banco        numeric(5) not null references vorta_fin.banco,
  codigo_barra_padrao numeric(1) not null default 0
);

alter table vorta_fin.titulo_pagar_modalidade
  alter column modalidade_pagamento type varchar(3),
  alter column descricao_modalidade type varchar(100),
  add column razao_social_favorecido       varchar(100),
  add column tipo_pessoa_favorecido        varchar(1),
  add column cnpj_cpf_favorecido           varchar(18),
  add column codigo_banco_fornecedor       numeric(5),
  add column codigo_agencia_fornecedor     numeric(6),
  add column digito_agencia_fornecedor     varchar(2),
  add column conta_corrente_fornecedor     varchar(20),
  add column digito_conta_fornecedor       varchar(2),
  add column tipo_documento                varchar(5),
  add column campo_livre                   varchar(25),
  add column finalidade_doc                varchar(5),
  add column tipo_conta                    varchar(2),
  add column instrucao                     varchar(40),
  add column carteira                      varchar(5),
  add column valor_documento               numeric(15, 2),
  add column fator_vencimento              varchar(4),
  add column codigo_banco                  numeric(5),
  add column codigo_empresa_local          numeric(4),
  add column digito_codigo_barra           varchar(1),
  add column nosso_numero                  varchar(20),
  add column hora_consulta_saldo           timestamp(0),
  add column codigo_banco_modalidade       numeric(5) references vorta_fin.banco,
  add column codigo_compensacao            varchar(3),
  add column id_parametro_pagamento_inss   numeric(10) references vorta_rh.parametro_pagamento_inss,
  add column tipo_contribuinte             varchar(2),
  add column id_contribuinte               varchar(18),
  add column nome_contribuinte             varchar(100),
  add column codigo_receita_tributo        varchar(6),
  add column numero_referencia_tributo     varchar(30),
  add column codigo_divida_ativa           varchar(30),
  add column inscricao_estadual            varchar(20),
  add column numero_parcela_notificacao    varchar(20),
  add column exercicio                     varchar(4),
  add column renavam                       varchar(20),
  add column unidade_federativa            varchar(2),
  add column codigo_municipio              varchar(10),
  add column placa                         varchar(10),
  add column valor_receita_bruta_acumulada numeric(15, 2) default 0,
  add column pagamento_fgts                numeric(1) default 0,
  add column id_fgts                       varchar(20),
  add column numero_lacre_conect_social    varchar(20),
  add column digito_lacre_conect_social    varchar(2),
  add column codigo_filial                 varchar(10),
  add column linha_digitavel_boleto        varchar(48),
  add column valor_honorario               numeric(15, 2),
  add column codigo_indice                 numeric(4),
  add column codigo_barra_boleto           varchar(48),
  add column valor_outras_entidades        numeric(15, 2) default 0,
  add column id_tipo_codbar                numeric(10) references vorta_fin.tipo_codbar,
  add column novo_renavam                  varchar(20),
  add column codigo_rastreamento           varchar(30),
  add column reconhecimento_divida         varchar(2),
  add column codigo_motivo_alegacao        varchar(4),
  add column moeda                         varchar(1),
  add column data_vencimento_boleto        timestamp(0),
  add column data_pagamento_boleto         timestamp(0),
  add column razao_social_pagador          varchar(100),
  add column tipo_pessoa_pagador           varchar(1),
  add column cnpj_cpf_pagador              varchar(18),
  add column razao_social_sacador          varchar(100),
  add column tipo_pessoa_sacador           varchar(1),
  add column cnpj_cpf_sacador              varchar(18),
  add column tipo_chave                    varchar(2),
  add column chave_pix                     varchar(77),
  add column pix_qrcode                    varchar(4000),
  add column indicativo_forma_pagamento    varchar(5),
  add column comp_tipo_servico             varchar(5),
  add column finalidade_ted                varchar(5);
-- The list names each title's modalities: with the description in the index
-- its sub-select is an Index Only Scan of the title's rows.
create index titulo_pagar_modalidade_titulo
  on vorta_fin.titulo_pagar_modalidade (sequencial_titulo_pagar) include (descricao_modalidade);

-- Settlements and electronic-payment items name the modality they paid; a
-- paid modality cannot be deleted (no cascade).
alter table vorta_fin.pagamento_titulo
  add column id_titulo_pagar_modalidade numeric(10) references vorta_fin.titulo_pagar_modalidade;
alter table vorta_fin.item_pagamento_eletronico
  add column id_titulo_pagar_modalidade numeric(10) references vorta_fin.titulo_pagar_modalidade;

-- Bank-slip field map: which characters of a slip's bar code (tipo 0) or
-- typeable line (tipo 1) go to which modality column.
create sequence vorta_fin.sq_config_boleto;
create table vorta_fin.config_boleto (
  sequencial_config_boleto numeric(10) primary key default nextval('vorta_fin.sq_config_boleto'),
  ordem                    numeric(6) not null default 0,
  codigo_banco             numeric(5) not null references vorta_fin.banco,
  nome_campo               varchar(30),
  posicao                  numeric(3),
  tamanho                  numeric(3),
  descricao                varchar(60),
  tipo                     numeric(1) not null default 0 check (tipo in (0, 1))
);

-- A slice belongs to every bar-code type of its bank: a bank keeps one map,
-- whichever of its slip types is read. A bank without types lists its slices
-- with no type.
create view vorta_fin.v_config_boleto as
  select c.sequencial_config_boleto, c.ordem, c.codigo_banco, c.nome_campo, c.posicao, c.tamanho,
         c.descricao, c.tipo, t.id_tipo_codbar
    from vorta_fin.config_boleto c
    left join vorta_fin.tipo_codbar t on t.codigo_banco = c.codigo_banco;
-- End of payment modalities -------------------------------------------------------

-- Traders of the sales contracts.
create table if not exists vorta_fin.representante (
  codigo_representante numeric(10) primary key,
  nome                 varchar(100) not null
);

-- Payable-title detail: history, settlements, advances and conversions ------------

-- History never goes with its title: deleting a title that has payments,
-- approvals, occurrences, modalities or electronic-payment items fails.
alter table vorta_fin.titulo_pagar_aprovacao
  drop constraint titulo_pagar_aprovacao_sequencial_titulo_pagar_fkey,
  add foreign key (sequencial_titulo_pagar) references vorta_fin.titulo_pagar;
alter table vorta_fin.historico_ocorrencia
  drop constraint historico_ocorrencia_sequencial_titulo_pagar_fkey,
  add foreign key (sequencial_titulo_pagar) references vorta_fin.titulo_pagar;
alter table vorta_fin.titulo_pagar_modalidade
  drop constraint titulo_pagar_modalidade_sequencial_titulo_pagar_fkey,
  add foreign key (sequencial_titulo_pagar) references vorta_fin.titulo_pagar;
alter table vorta_fin.item_pagamento_eletronico
  drop constraint item_pagamento_eletronico_sequencial_titulo_pagar_fkey,
  add foreign key (sequencial_titulo_pagar) references vorta_fin.titulo_pagar;
alter table vorta_fin.pagamento_titulo
  drop constraint pagamento_titulo_sequencial_titulo_pagar_fkey,
  add foreign key (sequencial_titulo_pagar) references vorta_fin.titulo_pagar;

-- A title taken over from the former billing system: its record number there
-- and when it came over.
alter table vorta_fin.titulo_pagar
  add column if not exists numero_recno_dataflex numeric(10),
  add column if not exists data_integracao       timestamp(0);

-- Configuration read by the detail: the first foreign currency, the academic
-- origin (1 = offered), the billing method, the unified chart of accounts and
-- the document masks of legal and natural persons.
alter table vorta.config_vorta
  add column if not exists moeda_estrangeira1     numeric(4),
  add column if not exists utiliza_academico      numeric(1) default 0,
  add column if not exists calculo_faturamento    varchar(20),
  add column if not exists plano_contas_unificado numeric(1) default 0,
  add column if not exists mascara_cnpj           varchar(30) default '99.999.999/9999-99',
  add column if not exists mascara_cpf            varchar(30) default '999.999.999-99';

-- Per company: how many financial approvals a title needs, the occurrence
-- that compensates an advance, and the commitment parameter set.
alter table vorta_fin.parametros
  add column if not exists qtde_aprovacao_financeira numeric(2) default 1,
  add column if not exists ocorrencia_adiantamento   numeric(4),
  add column if not exists id_parametro              numeric(10);

-- Employees' rights on a title's cost distribution (0 = denied).
alter table vorta_rh.funcionario
  add column if not exists permite_excluir_distrib_fin numeric(1) default 1,
  add column if not exists alterar_distribuicao        numeric(1) default 1;

-- Value of a currency on a day: its latest quotation up to the day. The
-- national currency is worth 1; a foreign one without quotation has no value
-- (null), never 1.
create or replace function vorta_fin.valor_indice(p_indice numeric, p_data timestamp)
  returns numeric
  language sql stable
  as $$
    select case when p_indice = (select c.moeda_nacional from vorta.config_vorta c) then 1
                else (select v.valor from vorta_fin.valor_indice v
                       where v.codigo_indice = p_indice and v.data <= p_data
                       order by v.data desc limit 1) end
  $$;

-- Blocked suppliers: blocking keeps the supplier's register active.
create table if not exists vorta_mat.bloqueio_fornecedor (
  codigo_fornecedor numeric(10) primary key references vorta_mat.fornecedor,
  motivo            varchar(200)
);
-- 'B' for a blocked supplier, else its register situation.
create or replace function vorta_mat.situacao_fornecedor(p_codigo numeric)
  returns varchar
  language sql stable
  as $$
    select case when exists (select 1 from vorta_mat.bloqueio_fornecedor b where b.codigo_fornecedor = p_codigo)
                then 'B' else (select f.situacao from vorta_mat.fornecedor f where f.codigo_fornecedor = p_codigo) end
  $$;

-- Where each user's titles of a company are charged.
create table if not exists vorta_fin.parametro_local_cobranca (
  codigo_empresa       numeric(4) not null references vorta_fis.empresa,
  usuario              varchar(30) not null,
  codigo_empresa_local numeric(4) not null references vorta_fis.empresa,
  primary key (codigo_empresa, usuario)
);

-- Bank movements of payments and reversals; situacao 'C' = reconciled.
create sequence if not exists vorta_fin.sq_movimento_bancario;
create table if not exists vorta_fin.movimento_bancario (
  sequencial_movimento_bancario numeric(10) primary key default nextval('vorta_fin.sq_movimento_bancario'),
  sequencial_conta_corrente     numeric(10) references vorta_fin.conta_corrente,
  data                          timestamp(0) not null,
  especie                       varchar(5),
  documento                     varchar(30),
  valor                         numeric(15, 2) not null,
  situacao                      varchar(1) default 'P'
);

-- What a payment row carries besides its net amount.
alter table vorta_fin.pagamento_titulo
  add column if not exists sequencial_movimento_bancario numeric(10) references vorta_fin.movimento_bancario,
  add column if not exists moeda_pagamento              numeric(4) references vorta_fin.indice,
  add column if not exists valor_bruto                  numeric(15, 2),
  add column if not exists acrescimo1                   numeric(15, 2) default 0,
  add column if not exists acrescimo2                   numeric(15, 2) default 0,
  add column if not exists desconto1                    numeric(15, 2) default 0,
  add column if not exists desconto2                    numeric(15, 2) default 0,
  add column if not exists valor_cotacao                numeric(15, 6) default 0,
  add column if not exists observacao                   varchar(200),
  add column if not exists usuario                      varchar(30),
  add column if not exists data_criacao                 timestamp(0) default sysdate(),
  add column if not exists id_titulo_pagar_modalidade   numeric(10);

-- Titles paid through an invoice settlement.
create sequence if not exists vorta_fin.sq_pagamento_fatura;
create table if not exists vorta_fin.pagamento_fatura (
  id_pagamento_fatura     numeric(10) primary key default nextval('vorta_fin.sq_pagamento_fatura'),
  sequencial_titulo_pagar numeric(10) not null references vorta_fin.titulo_pagar,
  codigo_tipo_baixa       numeric(4) references vorta_fin.tipo_baixa,
  data                    timestamp(0) not null,
  valor_bruto             numeric(15, 2) not null,
  acrescimo               numeric(15, 2) default 0,
  desconto                numeric(15, 2) default 0,
  valor_liquido           numeric(15, 2) not null,
  usuario                 varchar(30),
  data_criacao            timestamp(0) default sysdate()
);
-- The return invoice (outgoing, to the supplier) that settled an invoice payment.
create table if not exists vorta_fin.pagamento_fatura_devolucao (
  id_pagamento_fatura   numeric(10) primary key references vorta_fin.pagamento_fatura,
  numero_nota_saida     varchar(20) not null
);

-- Reversals of payments: the movement reversed and the one generated.
create sequence if not exists vorta_fin.sq_estorno_pagamento;
create table if not exists vorta_fin.estorno_pagamento (
  id_estorno_pagamento numeric(10) primary key default nextval('vorta_fin.sq_estorno_pagamento'),
  data                 timestamp(0) not null,
  usuario              varchar(30),
  data_criacao         timestamp(0) default sysdate()
);
create table if not exists vorta_fin.estorno_pagamento_titulo (
  id_estorno_pagamento    numeric(10) not null references vorta_fin.estorno_pagamento,
  sequencial_titulo_pagar numeric(10) not null references vorta_fin.titulo_pagar,
  codigo_tipo_baixa       numeric(4) references vorta_fin.tipo_baixa,
  id_movimento_estornado  numeric(10) not null references vorta_fin.movimento_bancario,
  id_movimento_gerado     numeric(10) not null references vorta_fin.movimento_bancario,
  data_pagamento          timestamp(0),
  moeda_pagamento         numeric(4) references vorta_fin.indice,
  valor_bruto             numeric(15, 2) not null,
  acrescimos              numeric(15, 2) default 0,
  descontos               numeric(15, 2) default 0,
  valor_liquido           numeric(15, 2) not null,
  primary key (id_estorno_pagamento, sequencial_titulo_pagar)
);

-- Supplier advances, what was reimbursed of them, and receivables.
create table if not exists vorta_fin.titulo_receber (
  sequencial_titulo_receber numeric(10) primary key,
  valor                     numeric(15, 2) not null,
  valor_recebido            numeric(15, 2) default 0
);
create table if not exists vorta_fin.adiantamento_fornecedor (
  id_adiantamento_fornecedor numeric(10) primary key
);
alter table vorta_fin.adiantamento_fornecedor
  add column if not exists sequencial_titulo_pagar numeric(10) references vorta_fin.titulo_pagar,
  add column if not exists valor_adiantamento      numeric(15, 2);
create table if not exists vorta_fin.adiantamento_resarcimento (
  id_adiantamento_fornecedor numeric(10) not null references vorta_fin.adiantamento_fornecedor,
  sequencial_titulo_receber  numeric(10) not null references vorta_fin.titulo_receber,
  primary key (id_adiantamento_fornecedor, sequencial_titulo_receber)
);
-- Titles paid with an advance title.
create sequence if not exists vorta_fin.sq_pagamento_tit_com_adiantamento;
create table if not exists vorta_fin.pagamento_tit_com_adiantamento (
  id_pagamento_tit_com_adiantamento numeric(10) primary key
    default nextval('vorta_fin.sq_pagamento_tit_com_adiantamento'),
  sequencial_titulo_pagar           numeric(10) not null references vorta_fin.titulo_pagar,
  sequencial_titulo_adiantamento    numeric(10) not null references vorta_fin.titulo_pagar,
  valor_pago                        numeric(15, 2) not null
);

-- Commitments, the cost rows of a title, the commitments' due-date minimum and
-- the apportionment tables.
create table if not exists vorta_ger.empenho (
  codigo_empenho numeric(10) primary key,
  descricao      varchar(100) not null
);
create sequence if not exists vorta_fin.sq_custo_titulo_pagar;
create table if not exists vorta_fin.custo_titulo_pagar (
  id_custo_titulo_pagar   numeric(10) primary key default nextval('vorta_fin.sq_custo_titulo_pagar'),
  sequencial_titulo_pagar numeric(10) not null references vorta_fin.titulo_pagar,
  codigo_empenho          numeric(10) references vorta_ger.empenho,
  valor                   numeric(15, 2) not null default 0
);
create table if not exists vorta_fin.parametros_empenho (
  id_parametro           numeric(10) not null,
  codigo_empenho         numeric(10) not null references vorta_ger.empenho,
  dias_minimo_vencimento numeric(5),
  primary key (id_parametro, codigo_empenho)
);
create table if not exists vorta_ger.tabela_rateio (
  id_tabela_rateio numeric(10) primary key,
  descricao        varchar(100) not null
);

-- Invoice payments awaiting approval in the workflow (situacao 'P').
create sequence if not exists vorta_ger.sq_pagamento_fatura_wf;
create table if not exists vorta_ger.pagamento_fatura_wf (
  id_pagamento_fatura_wf  numeric(10) primary key default nextval('vorta_ger.sq_pagamento_fatura_wf'),
  sequencial_titulo_pagar numeric(10) not null references vorta_fin.titulo_pagar,
  codigo_tipo_baixa       numeric(4),
  data                    timestamp(0) not null,
  valor_bruto             numeric(15, 2) not null,
  acrescimo               numeric(15, 2) default 0,
  desconto                numeric(15, 2) default 0,
  valor_liquido           numeric(15, 2) not null,
  situacao                varchar(1) not null default 'P',
  usuario                 varchar(30),
  data_criacao            timestamp(0) default sysdate()
);

-- Electronic payments, and the cancelled ones of a title; cancelled settlements.
create table if not exists vorta_fin.pagamento_eletronico (
  sequencial_pagamento numeric(10) primary key,
  numero_pagamento     numeric(10) not null,
  data_pagamento       timestamp(0)
);
create sequence if not exists vorta_fin.sq_historico_cancelamento_pagfor;
create table if not exists vorta_fin.historico_cancelamento_pagfor (
  id_historico_cancelamento_pagfor numeric(10) primary key
    default nextval('vorta_fin.sq_historico_cancelamento_pagfor'),
  sequencial_titulo_pagar    numeric(10) not null references vorta_fin.titulo_pagar,
  sequencial_pagamento       numeric(10) references vorta_fin.pagamento_eletronico,
  id_titulo_pagar_modalidade numeric(10),
  retorno                    varchar(1),
  data_baixa                 timestamp(0),
  usuario_cancelamento       varchar(30),
  data_cancelamento          timestamp(0) default sysdate()
);
create sequence if not exists vorta_fin.sq_historico_cancelamento_liquida;
create table if not exists vorta_fin.historico_cancelamento_liquida (
  id_historico_cancelamento_liquida numeric(10) primary key
    default nextval('vorta_fin.sq_historico_cancelamento_liquida'),
  tipo         varchar(1) not null,
  id_documento numeric(10) not null,
  data         timestamp(0),
  valor        numeric(15, 2),
  usuario      varchar(30),
  data_criacao timestamp(0) default sysdate()
);

-- Conversions of titles: origin titles turned into destination titles.
create table if not exists vorta_fin.conversao_titulo_pagar (
  sequencial_conversao numeric(10) primary key,
  codigo_empresa       numeric(4) not null references vorta_fis.empresa,
  data                 timestamp(0) not null
);
create table if not exists vorta_fin.item_conversao_pagar (
  sequencial_conversao      numeric(10) not null references vorta_fin.conversao_titulo_pagar,
  sequencial_titulo_origem  numeric(10) not null references vorta_fin.titulo_pagar,
  sequencial_titulo_destino numeric(10) not null references vorta_fin.titulo_pagar,
  valor                     numeric(15, 2) not null
);

-- Entry invoices as the title's detail shows them, and their due dates paid by titles.
alter table vorta_mat.nota_entrada
  add column if not exists nota_entrada                 numeric(10),
  add column if not exists especie                      varchar(5),
  add column if not exists serie                        varchar(3),
  add column if not exists data_entrada                 timestamp(0),
  add column if not exists data_emissao                 timestamp(0),
  add column if not exists sequencial_categoria_entrada numeric(10),
  add column if not exists valor_total                  numeric(15, 2);
create table if not exists vorta_mat.vencimentos_nota (
  sequencial_nota_entrada numeric(10) not null references vorta_mat.nota_entrada,
  sequencial_titulo_pagar numeric(10) not null references vorta_fin.titulo_pagar,
  valor_pago              numeric(15, 2) not null default 0
);
-- End of the payable-title detail ------------------------------------------------
-- Tax periods are typed as DDMMAAAA or AAAAMMDD on some tax pages.
alter table vorta_fin.titulo_pagar_modalidade
  alter column exercicio type varchar(8);

-- Entities' bank-account register as the purchase orders and accounts payable
-- both name it: id_entidade owns the account, nome is the payee's name, tipo
-- a free kind (an advance's kind), tipo_conta 1 checking, 2 savings; ativa
-- null counts as active. The payee entity is only known to accounts payable.
alter table vorta_fin.conta_corrente_entidade rename column codigo_agencia to agencia;
alter table vorta_fin.conta_corrente_entidade rename column conta_corrente to conta;
alter table vorta_fin.conta_corrente_entidade rename column digito_conta_corrente to digito_conta;
alter table vorta_fin.conta_corrente_entidade rename column tipo_pessoa to tipo_pessoa_favorecido;
alter table vorta_fin.conta_corrente_entidade rename column cnpj_cpf to cnpj_cpf_favorecido;
alter table vorta_fin.conta_corrente_entidade
  alter column agencia type varchar(10),
  alter column id_entidade_favorecido drop not null,
  alter column ativa drop not null,
  add column if not exists nome       varchar(100),
  add column if not exists tipo       varchar(20),
  add column if not exists tipo_conta numeric(1);
create sequence if not exists vorta_fin.sq_conta_corrente_entidade start with 1000;

-- Commitments as the advances and settlements read them: active, visible to
-- the financial module, in a group; reachable from cost objects through the
-- company's commitment accounts.
alter table vorta_ger.empenho
  add column if not exists ativo                   numeric(1) default 1,
  add column if not exists tipo_empenho_financeiro numeric(1) default 1,
  add column if not exists codigo_grupo_empenho    numeric(10);
-- Commitment groups, cost objects, their commitment accounts, ledger accounts
-- and branches: see the cost distribution of payable titles below.
-- The settlements' default commitments and commitment group.
alter table vorta.config_vorta
  add column if not exists empenho_a_prazo numeric(10),
  add column if not exists empenho_a_vista numeric(10),
  add column if not exists grupo_empenho   numeric(10);

-- Cost distribution, occurrences and attachments of a payable title ---------------
-- Guarded: other screens may define the same objects; only what the title's
-- cost, occurrence and attachment tabs read is here.

-- Commitment groups ('D' expenses, 'I' non-operating, ...) and what a
-- commitment must be to take a title's cost: active and financial.
create table if not exists vorta_ger.grupo_empenho (
  codigo_grupo_empenho numeric(10) primary key,
  descricao            varchar(100) not null,
  tipo                 varchar(1) not null
);
alter table vorta_ger.empenho
  add column if not exists codigo_grupo_empenho     numeric(10) references vorta_ger.grupo_empenho,
  add column if not exists ativo                    numeric(1) default 1,
  add column if not exists tipo_empenho_financeiro  numeric(1) default 1;
-- Cost objects, those granted to an employee, and the commitments a cost
-- object may take in a company (cost object 0: the commitment taken without
-- a cost object).
create table if not exists vorta_ger.objeto_custo (
  codigo_objeto_custo numeric(10) primary key,
  descricao           varchar(100) not null,
  ativo               numeric(1) not null default 1
);
create table if not exists vorta_ger.objeto_custo_funcionario (
  codigo_funcionario  numeric(10) not null references vorta_rh.funcionario,
  codigo_objeto_custo numeric(10) not null references vorta_ger.objeto_custo,
  primary key (codigo_funcionario, codigo_objeto_custo)
);
create table if not exists vorta_ger.empenho_conta (
  codigo_empenho      numeric(10) not null references vorta_ger.empenho,
  codigo_empresa      numeric(4) not null references vorta_fis.empresa,
  codigo_objeto_custo numeric(10) not null,
  primary key (codigo_empenho, codigo_empresa, codigo_objeto_custo)
);
-- Branches: codigo_empresa_filial is a branch of codigo_empresa.
create table if not exists vorta_fis.filial (
  codigo_empresa        numeric(4) not null references vorta_fis.empresa,
  codigo_empresa_filial numeric(4) not null references vorta_fis.empresa,
  primary key (codigo_empresa, codigo_empresa_filial)
);
-- Ledger accounts (conta: the code a unified-chart cost row names as its
-- commitment), their parent, whether they take a cost centre, and the cost
-- objects linked to them.
create sequence if not exists vorta_fis.sq_conta_contabil;
create table if not exists vorta_fis.conta_contabil (
  codigo_conta_contabil numeric(10) primary key default nextval('vorta_fis.sq_conta_contabil'),
  codigo_empresa        numeric(4) not null references vorta_fis.empresa,
  conta                 numeric(10) not null,
  descricao             varchar(100) not null,
  codigo_conta_pai      numeric(10) references vorta_fis.conta_contabil,
  possui_centro_custo   numeric(1) not null default 0
);
create table if not exists vorta_fis.conta_contabil_objeto_custo (
  codigo_conta_contabil numeric(10) not null references vorta_fis.conta_contabil,
  codigo_objeto_custo   numeric(10) not null references vorta_ger.objeto_custo,
  primary key (codigo_conta_contabil, codigo_objeto_custo)
);
-- Accounting histories.
create table if not exists vorta_fis.historico (
  id_historico     numeric(10) primary key,
  codigo_historico numeric(10) not null unique,
  descricao        varchar(100) not null
);
-- The cost row's cost object, origin, note and history; amounts keep fractions
-- of a cent, which the distribution check rounds away.
alter table vorta_fin.custo_titulo_pagar
  alter column valor type numeric(17, 4),
  add column if not exists codigo_objeto_custo numeric(10) references vorta_ger.objeto_custo,
  add column if not exists origem              varchar(1),
  add column if not exists observacao          varchar(500),
  add column if not exists id_historico        numeric(10) references vorta_fis.historico;
-- A species may require the distribution to add up to the title's value (1).
alter table vorta_fin.especie_titulo
  add column if not exists obrigatorio_rateio_custo_pagar numeric(1) default 0;
-- From this date on, entry invoices' titles take their distribution from the invoice.
alter table vorta.config_vorta
  add column if not exists data_sistema_custo_ne timestamp(0);
-- An entry invoice's origin and its own distribution.
alter table vorta_mat.nota_entrada
  add column if not exists origem varchar(1);
create table if not exists vorta_mat.nota_entrada_custo (
  sequencial_nota_entrada numeric(10) not null references vorta_mat.nota_entrada,
  codigo_empenho          numeric(10) not null references vorta_ger.empenho,
  codigo_objeto_custo     numeric(10) references vorta_ger.objeto_custo,
  valor                   numeric(15, 2) not null
);
-- Apportionment tables: a share of the title per destination.
create table if not exists vorta_ger.tabela_rateio_item (
  id_tabela_rateio    numeric(10) not null references vorta_ger.tabela_rateio,
  codigo_empenho      numeric(10) not null references vorta_ger.empenho,
  codigo_objeto_custo numeric(10) references vorta_ger.objeto_custo,
  percentual          numeric(7, 4) not null
);

-- A ledger account has children (1) or is a leaf (0).
create schema if not exists vorta_fis_pkg_conta_contabil;
create or replace function vorta_fis_pkg_conta_contabil.possui_filhos(p_codigo_conta_contabil numeric)
  returns numeric
  language sql stable
as $$
  select case when exists (select 1 from vorta_fis.conta_contabil c
                            where c.codigo_conta_pai = p_codigo_conta_contabil) then 1 else 0 end
$$;
-- The ledger account (its conta) a commitment books to in a company for a cost
-- object: the leaf account whose conta is the commitment, of the company or of
-- a company it is a branch of, linked to the object when the account takes
-- objects; null when none.
create or replace function vorta_fin.procura_conta_empenho(p_codigo_empenho numeric, p_codigo_empresa numeric,
                                                          p_codigo_objeto_custo numeric)
  returns numeric
  language sql stable
as $$
  select min(c.conta)
    from vorta_fis.conta_contabil c
   where c.conta = p_codigo_empenho
     and (c.codigo_empresa = p_codigo_empresa
          or c.codigo_empresa in (select f.codigo_empresa from vorta_fis.filial f
                                   where f.codigo_empresa_filial = p_codigo_empresa))
     and (not exists (select 1 from vorta_fis.conta_contabil_objeto_custo o
                       where o.codigo_conta_contabil = c.codigo_conta_contabil)
          or exists (select 1 from vorta_fis.conta_contabil_objeto_custo o
                      where o.codigo_conta_contabil = c.codigo_conta_contabil
                        and o.codigo_objeto_custo = p_codigo_objeto_custo))
$$;

-- Occurrence kinds and occurrences under their own names: the kind's key is
-- id_ocorrencia_pagar; an occurrence keeps who recorded it, when, a note, and
-- what a title-updating kind replaced (valor_anterior), so that deleting it
-- gives the title its value back.
alter table vorta_fin.ocorrencia_pagar rename column codigo_ocorrencia to id_ocorrencia_pagar;
alter table vorta_fin.historico_ocorrencia rename column codigo_ocorrencia to id_ocorrencia_pagar;
alter table vorta_fin.historico_ocorrencia
  alter column complemento type varchar(250),
  add column if not exists usuario                 varchar(30) default upper(session_user),
  add column if not exists observacao              varchar(1024),
  add column if not exists data_criacao            timestamp(0) default sysdate(),
  add column if not exists sequencial_nota_entrada numeric(10),
  add column if not exists origem                  varchar(1),
  add column if not exists valor_anterior          varchar(100);
-- Occurrences created by logistics.
create table if not exists vorta_fin.ocorrencia_logistica (
  id_ocorrencia_logistica numeric(10) primary key,
  id_historico_ocorrencia numeric(10) not null references vorta_fin.historico_ocorrencia,
  descricao               varchar(100)
);
-- Who may use a kind (no row: everybody), and who may delete occurrences.
create table if not exists vorta_fin.ocorrencia_pagar_usuario (
  id_ocorrencia_pagar numeric(4) not null references vorta_fin.ocorrencia_pagar,
  usuario             varchar(30) not null check (usuario = upper(usuario)),
  permitido           numeric(1) not null default 1,
  primary key (id_ocorrencia_pagar, usuario)
);
alter table vorta_rh.funcionario
  add column if not exists permite_excluir_ocorrencia numeric(1) default 0;
create schema if not exists vorta_fin_pkg_ocorrencia_pagar;
-- 1 when the session's user may use the kind, else 0.
create or replace function vorta_fin_pkg_ocorrencia_pagar.permissao_usuario(p_id_ocorrencia_pagar numeric)
  returns numeric
  language sql stable
as $$
  select coalesce((select u.permitido from vorta_fin.ocorrencia_pagar_usuario u
                    where u.id_ocorrencia_pagar = p_id_ocorrencia_pagar
                      and u.usuario = upper(session_user)), 1)
$$;
-- A title-updating kind writes its complement into the stored title ('U' the
-- number, 'R' the bank's number) and keeps the value it replaced; deleting the
-- occurrence puts that value back.
create or replace function vorta_fin.historico_ocorrencia_atualiza_titulo()
  returns trigger
  language plpgsql
as $$
declare
  v_campo varchar(1);
begin
  select o.campo_modificacao into v_campo
    from vorta_fin.ocorrencia_pagar o
   where o.id_ocorrencia_pagar = case when tg_op = 'DELETE' then old.id_ocorrencia_pagar
                                      else new.id_ocorrencia_pagar end
     and o.atualiza_titulo = 1;
  if v_campo is null or v_campo not in ('U', 'R') then
    return case when tg_op = 'DELETE' then old else new end;
  end if;
  if tg_op = 'INSERT' then
    select case v_campo when 'U' then t.numero_titulo else t.numero_titulo_banco end
      into new.valor_anterior
      from vorta_fin.titulo_pagar t where t.sequencial_titulo_pagar = new.sequencial_titulo_pagar;
    if v_campo = 'U' then
      update vorta_fin.titulo_pagar set numero_titulo = new.complemento
       where sequencial_titulo_pagar = new.sequencial_titulo_pagar;
    else
      update vorta_fin.titulo_pagar set numero_titulo_banco = new.complemento
       where sequencial_titulo_pagar = new.sequencial_titulo_pagar;
    end if;
    return new;
  end if;
  if v_campo = 'U' then
    update vorta_fin.titulo_pagar set numero_titulo = old.valor_anterior
     where sequencial_titulo_pagar = old.sequencial_titulo_pagar and old.valor_anterior is not null;
  else
    update vorta_fin.titulo_pagar set numero_titulo_banco = old.valor_anterior
     where sequencial_titulo_pagar = old.sequencial_titulo_pagar;
  end if;
  return old;
end
$$;
drop trigger if exists historico_ocorrencia_atualiza_titulo on vorta_fin.historico_ocorrencia;
create trigger historico_ocorrencia_atualiza_titulo
  before insert or delete on vorta_fin.historico_ocorrencia
  for each row execute function vorta_fin.historico_ocorrencia_atualiza_titulo();

-- Files attached to a title and to an entry invoice: the bytes with the bare
-- file name; deleting the title or the invoice never takes them along.
create sequence if not exists vorta_fin.sq_titulo_pagar_anexos;
create table if not exists vorta_fin.titulo_pagar_anexos (
  id_titulo_pagar_anexos  numeric(10) primary key,
  sequencial_titulo_pagar numeric(10) not null references vorta_fin.titulo_pagar,
  descricao               varchar(250) not null,
  nome_arquivo            varchar(255) not null,
  arquivo                 bytea
);
create sequence if not exists vorta_mat.sq_nota_entrada_anexos;
create table if not exists vorta_mat.nota_entrada_anexos (
  id_nota_entrada_anexos  numeric(10) primary key default nextval('vorta_mat.sq_nota_entrada_anexos'),
  sequencial_nota_entrada numeric(10) not null references vorta_mat.nota_entrada,
  descricao               varchar(250) not null,
  nome_arquivo            varchar(255) not null,
  arquivo                 bytea
);
-- End of the title's cost, occurrences and attachments ----------------------------
-- Forms of payment of the newer banks (Banrisul, Safra, Sofisa, Sicoob): the
-- lists the payment-modality dialog reads per paying bank.
create table if not exists vorta_fin.modalidade_pagto_banco (
  codigo_banco          numeric(4) not null,
  modalidade_pagamento  varchar(5) not null,
  descricao_modalidade  varchar(100) not null,
  tipo                  varchar(1),          -- C credit, B slip, T tax, P PIX
  eviar_observacao      numeric(1) default 0, -- 1: the title's observation goes in the payment file
  primary key (codigo_banco, modalidade_pagamento)
);
create table if not exists vorta_fin.finalidade_doc_pagto (
  codigo_banco              numeric(4) not null,
  finalidade_doc            varchar(5) not null,
  descricao_finalidade_doc  varchar(100) not null,
  primary key (codigo_banco, finalidade_doc)
);
create table if not exists vorta_fin.comp_tipo_servico_pagto (
  codigo_banco                  numeric(4) not null,
  comp_tipo_servico             varchar(5) not null,
  descricao_comp_tipo_servico   varchar(100) not null,
  primary key (codigo_banco, comp_tipo_servico)
);
create table if not exists vorta_fin.finalidade_ted_pagto (
  codigo_banco              numeric(4) not null,
  finalidade_ted            varchar(5) not null,
  descricao_finalidade_ted  varchar(100) not null,
  primary key (codigo_banco, finalidade_ted)
);
create or replace view vorta_fin.v_descricao_modalidade_pagto as
  select modalidade_pagamento, descricao_modalidade, codigo_banco, tipo, eviar_observacao
    from vorta_fin.modalidade_pagto_banco;
create or replace view vorta_fin.v_finalidade_doc_pagto as
  select finalidade_doc, descricao_finalidade_doc, codigo_banco from vorta_fin.finalidade_doc_pagto;
create or replace view vorta_fin.v_comp_tipo_servico_pagto as
  select comp_tipo_servico, descricao_comp_tipo_servico, codigo_banco from vorta_fin.comp_tipo_servico_pagto;
create or replace view vorta_fin.v_finalidade_ted_pagto as
  select finalidade_ted, descricao_finalidade_ted, codigo_banco from vorta_fin.finalidade_ted_pagto;

-- Exchange contracts closed for titles in a foreign currency, and the person
-- type of a customer paid as a title's payee.
create table if not exists vorta_fin.contrato_cambio (
  id_contrato_cambio      numeric(10) primary key,
  sequencial_titulo_pagar numeric(10) references vorta_fin.titulo_pagar,
  data_contrato           timestamp(0),
  valor_cambio            numeric(15, 6)
);
-- The payable-title list counts each title's contracts. EXPLAIN (ANALYZE,
-- BUFFERS) on 100,000 titles with 3,000 contracts: without this index the
-- count was a Seq Scan of the table per title (0.35 ms x 100,000 = 35 s);
-- with it an Index Only Scan of 2 us.
create index if not exists contrato_cambio_titulo on vorta_fin.contrato_cambio (sequencial_titulo_pagar);
alter table vorta_fin.cliente add column if not exists tipo_pessoa varchar(1);
