-- vorta_fis: fiscal data and the companies.

create schema vorta_fis;

create table vorta_fis.empresa (
  codigo_empresa     numeric(4) primary key,
  razao_social       varchar(60) not null,
  nome_fantasia      varchar(60),
  cgc                varchar(18),
  inscricao_estadual varchar(20),
  endereco           varchar(100),
  bairro             varchar(60),
  cidade             varchar(60),
  uf                 varchar(2),
  cep                varchar(9),
  telefone           varchar(20),
  email              varchar(100),
  logotipo           bytea
);

-- Declared here because the companies live in this schema.
alter table vorta.usuario_empresa
  add foreign key (codigo_empresa) references vorta_fis.empresa on delete cascade;

-- Accounting inconsistencies of the session, listed to the user after the
-- online accounting refused a document. A per-session work table: see
-- vorta.sessao_id().
create table vorta_fis.inconsistencia_contabilizacao (
  codigo_empresa numeric(4),
  data           timestamp(0),
  chave          numeric,
  especie        varchar(30),
  documento      varchar(60),
  descricao_erro varchar(4000),
  sessao         varchar(40) not null default vorta.sessao_id()
);
create index inconsistencia_contabilizacao_sessao on vorta_fis.inconsistencia_contabilizacao (sessao);
alter table vorta_fis.inconsistencia_contabilizacao enable row level security;
alter table vorta_fis.inconsistencia_contabilizacao force row level security;
create policy sessao_propria on vorta_fis.inconsistencia_contabilizacao
  using (sessao = (select vorta.sessao_id()))
  with check (sessao = (select vorta.sessao_id()));

-- Documents the online accounting could not post, per company. Our stand-in
-- for the accounting run: the inconsistency package copies the working
-- company's rows into the session's inconsistency list. A failed statement
-- rolls back whatever it wrote, so these rows are written beforehand (by the
-- demo data or a test), not by the failing statement.
create sequence vorta_fis.sq_contabilizacao_pendencia;
create table vorta_fis.contabilizacao_pendencia (
  id_contabilizacao_pendencia numeric(18) primary key
    default nextval('vorta_fis.sq_contabilizacao_pendencia'),
  codigo_empresa numeric(4) not null references vorta_fis.empresa,
  data           timestamp(0) not null,
  chave          numeric,
  especie        varchar(30),
  documento      varchar(60),
  descricao_erro varchar(4000) not null
);

-- Accounting parameters by name: a number in valor_n or a text in valor_c.
create table vorta_fis.parametro_contabil (
  nome    varchar(60) primary key,
  valor_n numeric,
  valor_c varchar(400)
);

-- The purchase-order printout and e-mail ---------------------------------------
-- The company's address number and fax for the printed header; its mail server
-- and the buyer's mailbox for e-mailing orders to producers. pop3 is the POP3
-- port (the host is smtp's); possui_conexao_segura_ssl 1 requires TLS.
-- senha_autenticacao keeps a remembered password only in its sealed form
-- ("v1:" ...), never in clear; wide enough for a 255-character password.
alter table vorta_fis.empresa
  add column if not exists numero                        varchar(10),
  add column if not exists fax                           varchar(20),
  add column if not exists smtp                          varchar(100),
  add column if not exists porta                         numeric(5),
  add column if not exists pop3                          numeric(5),
  add column if not exists porta_internet                numeric(5),
  add column if not exists possui_conexao_segura_ssl     numeric(1) default 0,
  add column if not exists e_mail_comprador              varchar(100),
  add column if not exists utiliza_autenticacao_servidor numeric(1) default 0,
  add column if not exists gravar_senha_autenticacao     numeric(1) default 0,
  add column if not exists senha_autenticacao            varchar(2000);

-- Forms of payment per bank: the paying company's person type, the payer of a bank slip.
alter table vorta_fis.empresa add column if not exists tipo_pessoa varchar(1) default 'J';
