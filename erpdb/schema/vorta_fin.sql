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
  codigo_municipio_ibge numeric(7)
);
create index if not exists cidade_ibge on vorta_fin.cidade (codigo_municipio_ibge, uf);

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

-- Species (kinds) of payable titles.
create table vorta_fin.especie_titulo (
  sequencial_especie_titulo numeric(10) primary key,
  codigo_especie            varchar(10) not null,
  descricao                 varchar(100) not null
);

-- Currencies and indexes.
create table if not exists vorta_fin.indice (
  codigo_indice numeric(6) primary key,
  descricao     varchar(60) not null
);

-- Postal codes and their city.
create table if not exists vorta_fin.cep (
  cep       varchar(8) primary key,
  id_cidade numeric(10) references vorta_fin.cidade
);
