-- vorta_mat: materials, suppliers and the integration registry.

create schema vorta_mat;

-- Outside services (APIs) and the resources each one offers.
create sequence vorta_mat.sq_integracao_api;
create table vorta_mat.integracao_api (
  id_integracao_api           numeric(10) primary key default nextval('vorta_mat.sq_integracao_api'),
  nome                        varchar(100) not null,
  url                         varchar(500),
  usuario                     varchar(100),
  senha                       varchar(200),
  dominio                     varchar(100),
  -- An API may share the resources and credentials of a main one.
  id_integracao_api_principal numeric(10) references vorta_mat.integracao_api
);

create sequence vorta_mat.sq_integracao_recurso;
create table vorta_mat.integracao_recurso (
  id_integracao_recurso numeric(10) primary key default nextval('vorta_mat.sq_integracao_recurso'),
  id_integracao_api     numeric(10) not null references vorta_mat.integracao_api,
  nome_recurso          varchar(100) not null,
  -- the service path, appended to the API's url
  stored_procedure      varchar(500),
  frequencia            numeric(10),
  id_job                numeric(10),
  resolve_automatico    numeric(1),
  -- when the last call that resolved no pending row was made, as text
  ponteiro_integracao   varchar(30),
  ultima_mensagem       varchar(200)
);
create index integracao_recurso_api on vorta_mat.integracao_recurso (id_integracao_api);

-- One row per call of an outside service. A failed call stays pending
-- (resolve_integracao = 1) until a later call of the same resource, operation
-- and key resolves it.
create sequence vorta_mat.sq_integracao_log;
create table vorta_mat.integracao_log (
  id_integracao_log     numeric(18) primary key default nextval('vorta_mat.sq_integracao_log'),
  id_integracao_recurso numeric(10) not null references vorta_mat.integracao_recurso,
  timestamp_log         timestamp(0) not null,
  identificador         varchar(100),
  chave                 varchar(100),
  situacao              varchar(200),
  json_envio            text,
  json_retorno          text,
  mensagem_retorno      text,
  resolve_integracao    numeric(1) not null default 0 check (resolve_integracao in (0, 1)),
  id_resolve_integracao numeric(18) references vorta_mat.integracao_log
);
create index integracao_log_pendente
  on vorta_mat.integracao_log (id_integracao_recurso, identificador, chave)
  where resolve_integracao = 1;

-- Natures of operation of entry and exit notes.
create table vorta_mat.natureza_operacao (
  codigo_natureza_operacao numeric(6) primary key,
  nome                     varchar(100) not null
);

-- Categories of entry notes; only active ones (ativa = 1) are offered.
create table vorta_mat.categoria_nota_entrada (
  sequencial_categoria_entrada numeric(10) primary key,
  descricao                    varchar(100) not null,
  ativa                        numeric(1) not null default 1 check (ativa in (0, 1))
);

-- Payment forms: a description and the days to payment.
create table vorta_mat.forma_pagamento (
  codigo_forma_pagamento numeric(6) primary key,
  descricao              varchar(100) not null,
  dias                   numeric(4) not null default 0
);

-- Suppliers. situacao 'A' active, 'I' inactive; id_entidade links the
-- supplier to its entity, whose own flag also counts.
create table vorta_mat.fornecedor (
  codigo_fornecedor     numeric(10) primary key,
  razao_social          varchar(100) not null,
  nome_fantasia         varchar(100),
  tipo_pessoa           varchar(1) not null default 'J' check (tipo_pessoa in ('F', 'J')),
  cgc                   varchar(18),
  situacao              varchar(1) not null default 'A' check (situacao in ('A', 'I')),
  id_entidade           numeric(10) references vorta_ven.entidade,
  codigo_banco          numeric(4),
  codigo_agencia        numeric(6),
  digito_agencia        varchar(2),
  conta_corrente        varchar(20),
  digito_conta_corrente varchar(2)
);

-- Entry invoices: what the purchase-order search reads of them (the supplier's
-- entity and the situation, 'C' cancelled).
create table if not exists vorta_mat.nota_entrada (
  sequencial_nota_entrada numeric(10) primary key
);
alter table vorta_mat.nota_entrada
  add column if not exists id_entidade numeric(10),
  add column if not exists situacao    varchar(1);

-- Suppliers' PIX key: key type ("01" telephone, "02" e-mail, "03" CPF/CNPJ,
-- "04" random key) and the key; offered to a new payment modality.
alter table vorta_mat.fornecedor
  add column if not exists tipo_chave varchar(2),
  add column if not exists chave_pix  varchar(77),
  -- '2' savings account, anything else a checking account.
  add column if not exists tipo_conta varchar(2);
-- Warehouses, as the order detail form reads them --------------------------------
-- terceiros 2: holds third parties' stock ("Estoque de Terceiro"), for the
-- entity at the warehouse's address.
create table if not exists vorta_mat.almoxarifado (
  codigo_almoxarifado numeric(6) primary key,
  descricao           varchar(60) not null,
  terceiros           numeric(1) not null default 0
);
create or replace view vorta_mat.v_almoxarifado as select * from vorta_mat.almoxarifado;
create table if not exists vorta_mat.endereco_almoxarifado (
  codigo_almoxarifado     numeric(6) references vorta_mat.almoxarifado,
  id_entidade_relacionada numeric(10) references vorta_ven.entidade
);

-- The order an entry invoice belongs to.
alter table vorta_mat.nota_entrada
  add column if not exists id_ordem_compra_gado numeric(10);
-- What the slaughter report reads of the stores ------------------------------------
-- Guarded: the order-detail screens may define the same objects.

-- Cold rooms, and the storage addresses in them.
create table if not exists vorta_mat.camara (
  id_camara numeric(6) primary key,
  codigo    varchar(10),
  descricao varchar(60)
);
create table if not exists vorta_mat.endereco_almoxarifado (
  id_endereco_almoxarifado numeric(10) primary key
);
alter table vorta_mat.endereco_almoxarifado
  add column if not exists id_endereco_almoxarifado numeric(10),
  add column if not exists id_camara numeric(6) references vorta_mat.camara,
  add column if not exists descricao varchar(60);

-- The entry note's invoice number.
alter table vorta_mat.nota_entrada
  add column if not exists numero_nota numeric(10);

-- The supplier's own bank account as the purchase orders name it.
alter table vorta_mat.fornecedor rename column conta_corrente to conta_corrente_fornecedor;

-- Receipts: the supplier's address and phone, printed under the signature.
alter table vorta_mat.fornecedor
  add column if not exists endereco varchar(100),
  add column if not exists cidade   varchar(60),
  add column if not exists uf       varchar(2),
  add column if not exists telefone varchar(20);
