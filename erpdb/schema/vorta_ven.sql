-- vorta_ven: sales and the entities (producers and other business partners).

create schema vorta_ven;

create sequence vorta_ven.sq_entidade;
create table vorta_ven.entidade (
  id_entidade        numeric(10) primary key default nextval('vorta_ven.sq_entidade'),
  codigo_entidade    numeric(10) not null unique,
  nome               varchar(100) not null,
  nome_fantasia      varchar(100),
  tipo_entidade      varchar(1) not null default 'F' check (tipo_entidade in ('F', 'J')),
  cpf_cnpj           varchar(18),
  inscricao_estadual varchar(20),
  cidade             varchar(60),
  uf                 varchar(2),
  telefone           varchar(20),
  email              varchar(100),
  ativa              numeric(1) not null default 1 check (ativa in (0, 1)),
  data_cadastro      timestamp(0) not null default sysdate()
);

-- Carriers.
create table if not exists vorta_ven.transportadora (
  sequencial_transportadora numeric(10) primary key,
  razao_social              varchar(100) not null
);

-- A natural person's identity document or a legal entity's state registration.
alter table vorta_ven.entidade
  add column if not exists rg_inscricao varchar(20);

-- Entity roles: the types an entity can have (producer, livestock assessor,
-- ...) by their code, and one relationship row per role an entity holds.
-- Guarded: the purchase-order screens may define the same objects.
create table if not exists vorta_ven.tipo_entidade (
  id_tipo_entidade     numeric(6) primary key,
  codigo_tipo_entidade numeric(6) not null unique,
  descricao            varchar(60) not null
);
create sequence if not exists vorta_ven.sq_relacionamento_entidade;
create table if not exists vorta_ven.relacionamento_entidade (
  id_relacionamento_entidade numeric(10) primary key
    default nextval('vorta_ven.sq_relacionamento_entidade'),
  id_entidade                numeric(10) not null references vorta_ven.entidade,
  id_tipo_entidade           numeric(6) not null references vorta_ven.tipo_entidade,
  unique (id_entidade, id_tipo_entidade)
);
create or replace view vorta_ven.v_entidade as select * from vorta_ven.entidade;
-- Travel advances: supplier advances made for a trip, not compensated by invoices.
create table if not exists vorta_ven.adiantamento_viagem (
  id_adiantamento_viagem     numeric(10) primary key,
  id_adiantamento_fornecedor numeric(10)
);

-- The purchase-order printout: a producer's fax.
alter table vorta_ven.entidade
  add column if not exists fax varchar(20);

-- An entity's further e-mail addresses; tipo 'PE' personal.
create table if not exists vorta_ven.entidade_email (
  id_entidade numeric(10) not null references vorta_ven.entidade,
  email       varchar(100) not null,
  tipo        varchar(2)
);

-- The commission ('CG', agents: entity type 10) and freight ('FG', carriers:
-- entity type 7) ledger of the cattle purchase: credits ('C') and debits ('D')
-- of a settlement or a receiving, until invoiced (faturado 1).
create table if not exists vorta_ven.conta_corrente_entidade (
  id_conta_corrente_entidade numeric(10) primary key,
  id_entidade                numeric(10),
  tipo_entidade              numeric(4),
  tipo_lancamento            varchar(2),
  natureza                   varchar(1) check (natureza in ('C', 'D')),
  valor                      numeric(15, 2) not null default 0,
  id_acerto                  numeric(10),
  id_recebimento_gado        numeric(10),
  faturado                   numeric(1) default 0
);
