-- vorta: the ERP's base schema. The schema itself is created by builtins.sql,
-- which needs it for vorta.dual.

-- Session privacy -----------------------------------------------------------

-- The ERP keeps some work tables per session. Here their rows carry the
-- id of the session that wrote them and row level security hides the rest.
-- The backend's pid alone is reused by later sessions; pid and backend start
-- time together are not. Computed on every call rather than cached in a
-- setting, because a session can write any setting and so could pose as
-- another. Security definer: after SET ROLE vorta_user a session may no longer
-- read its own backend's start time (the backend belongs to the login role);
-- vorta may, through pg_read_all_stats.
create function vorta.sessao_id()
  returns varchar
  language plpgsql stable security definer
  set search_path = pg_catalog
  as $$
declare
  inicio timestamptz;
begin
  select a.backend_start into inicio from pg_stat_get_activity(pg_backend_pid()) a;
  if inicio is null then
    raise exception 'vorta.sessao_id: backend start time of pid % not readable', pg_backend_pid();
  end if;
  return pg_backend_pid() || '-' || extract(epoch from inicio);
end
$$;

-- Work tables of one session: the writer's rows only, for every role but the
-- superuser, the owner included. The sub-select is evaluated once per
-- statement, not once per row.
create table vorta.vorta_session (
  name    varchar(100) not null,
  n_value numeric,
  c_value varchar(4000),
  d_value timestamp(0),
  sessao  varchar(40) not null default vorta.sessao_id()
);
create index vorta_session_sessao on vorta.vorta_session (sessao, name);
alter table vorta.vorta_session enable row level security;
alter table vorta.vorta_session force row level security;
create policy sessao_propria on vorta.vorta_session
  using (sessao = (select vorta.sessao_id()))
  with check (sessao = (select vorta.sessao_id()));

-- IN-list work table: values grouped under a key that queries join on. A key
-- may be null (a placeholder insert some screens use).
create table vorta.clausula_in (
  chave    numeric,
  numero   numeric,
  data     timestamp(0),
  caracter varchar(4000),
  sessao   varchar(40) not null default vorta.sessao_id()
);
create index clausula_in_sessao on vorta.clausula_in (sessao, chave);
alter table vorta.clausula_in enable row level security;
alter table vorta.clausula_in force row level security;
create policy sessao_propria on vorta.clausula_in
  using (sessao = (select vorta.sessao_id()))
  with check (sessao = (select vorta.sessao_id()));

-- Configuration and audit ---------------------------------------------------

-- The ERP's configuration: exactly one row.
create table vorta.config_vorta (
  id_config_vorta     numeric(1) primary key default 1 check (id_config_vorta = 1),
  ativa_log_auditoria numeric(1) not null default 0,
  -- Accounts payable: the national currency (an index of vorta_fin.indice),
  -- the approval workflow (1 = on), the receipt button (1 = shown), the
  -- receipt layout, and data replication between companies (1 = on).
  moeda_nacional           numeric(4) not null default 1,
  aprovacao_pagamento      numeric(1) not null default 0,
  recibo_titulo_pagar      numeric(1) not null default 0,
  imprime_recibo_pagar     varchar(20),
  utiliza_replicacao_dados numeric(1) not null default 0
);

create sequence vorta.sq_log_vorta;
create table vorta.log_vorta (
  id_log_vorta numeric(18) primary key default nextval('vorta.sq_log_vorta'),
  usuario      varchar(30) not null,
  data         timestamp(0) not null,
  form         varchar(100),
  action       varchar(100),
  observacao   varchar(4000)
);
create index log_vorta_data on vorta.log_vorta (data);

-- Users and rights ----------------------------------------------------------

-- ERP user names are stored in upper case, as Oracle reports USER, and are
-- compared with upper(session_user).

-- Companies each user may work in. The foreign key to vorta_fis.empresa is
-- added by schema/vorta_fis.sql, which loads later.
create table vorta.usuario_empresa (
  usuario        varchar(30) not null check (usuario = upper(usuario)),
  codigo_empresa numeric(4) not null,
  primary key (usuario, codigo_empresa)
);

-- Operations denied to a user (1 = denied). No row: nothing is denied.
create table vorta.usuario_restricao (
  usuario   varchar(30) primary key check (usuario = upper(usuario)),
  no_insert numeric(1) not null default 0 check (no_insert in (0, 1)),
  no_update numeric(1) not null default 0 check (no_update in (0, 1)),
  no_delete numeric(1) not null default 0 check (no_delete in (0, 1))
);

-- Users must not grant themselves companies or rights.
revoke insert, update, delete on vorta.usuario_empresa, vorta.usuario_restricao from vorta_user;

-- 1 when the session's user may work in the company, else 0.
create function vorta.permissao_empresa(codigo_empresa numeric)
  returns numeric
  language sql stable
  as $$
    select case when exists (
      select from vorta.usuario_empresa u
       where u.usuario = upper(session_user)
         and u.codigo_empresa = permissao_empresa.codigo_empresa)
    then 1 else 0 end
  $$;

-- The companies the session's user may work in.
create view vorta.empresas_permitidas as
  select u.codigo_empresa from vorta.usuario_empresa u where u.usuario = upper(session_user);

-- Error messages ------------------------------------------------------------

-- Known server messages and the text shown to the user in their place, tried
-- in order. padrao is a case-insensitive regular expression; \1 to \9 in
-- mensagem stand for its captured groups.
create table vorta.mensagem_erro_padrao (
  ordem    numeric(4) primary key,
  padrao   varchar(400) not null,
  mensagem varchar(1000) not null
);
revoke insert, update, delete on vorta.mensagem_erro_padrao from vorta_user;

-- The digits of a text, in order; null for null.
create or replace function vorta.so_numero(texto varchar) returns varchar
  language sql immutable as $$ select regexp_replace(texto, '[^0-9]', '', 'g') $$;

-- Taxpayer-registration replies of the tax authority, kept for a day. cnpj is
-- the document as it was looked up.
create table vorta.cache_cadastro (
  cnpj varchar(18) not null,
  uf   varchar(2) not null,
  xml  varchar(4000),
  data timestamp(0) not null default sysdate()
);
create index cache_cadastro_documento on vorta.cache_cadastro (cnpj, uf);

-- A CNPJ or CPF as it is written: 99.999.999/9999-99 and 999.999.999-99,
-- from its digits; other texts come back as they are.
create or replace function vorta.formata_cnpj(texto varchar) returns varchar
  language sql immutable as $$
    select case when length(d) = 14
                then substr(d, 1, 2) || '.' || substr(d, 3, 3) || '.' || substr(d, 6, 3) || '/' ||
                     substr(d, 9, 4) || '-' || substr(d, 13, 2)
                else texto end
      from (select vorta.so_numero(texto) as d) x
  $$;
create or replace function vorta.formata_cpf(texto varchar) returns varchar
  language sql immutable as $$
    select case when length(d) = 11
                then substr(d, 1, 3) || '.' || substr(d, 4, 3) || '.' || substr(d, 7, 3) || '-' || substr(d, 10, 2)
                else texto end
      from (select vorta.so_numero(texto) as d) x
  $$;

-- Notification texts ---------------------------------------------------------

-- Texts of the automatic notifications, each belonging to one notification
-- process (2: acceptance of a future-market purchase by the supplier, 8: a
-- blocked rural property).
create sequence vorta.sq_auto_texto;
create table vorta.auto_texto (
  id_auto_texto           numeric(10) primary key default nextval('vorta.sq_auto_texto'),
  nome                    varchar(100) not null,
  id_processo_notificacao numeric(4) not null,
  texto                   text
);

-- What the order detail form reads of the configuration -----------------------
-- gera_faturamento_ordem_compra: invoicing is generated from the order;
-- utiliza_ordem_recebimento: orders link to receiving orders;
-- utiliza_rastreabilidade: every purchase needs a procedence;
-- moeda_estrangeira1, 2: the foreign currencies an order may be in.
alter table vorta.config_vorta
  add column if not exists gera_faturamento_ordem_compra numeric(1) default 0,
  add column if not exists utiliza_ordem_recebimento     numeric(1) default 0,
  add column if not exists utiliza_rastreabilidade       numeric(1) default 0,
  add column if not exists moeda_estrangeira1            numeric(4),
  add column if not exists moeda_estrangeira2            numeric(4);

-- The ERP's notification queue -------------------------------------------------
-- Rows with enviado = 0 are sent by the ERP outside these libraries; the
-- attachments belong to their notification.
create table if not exists vorta.processo_notificacao (
  id_processo_notificacao numeric(4) primary key,
  descricao               varchar(100),
  remetente_default       varchar(100)
);
alter table vorta.auto_texto
  add column if not exists assunto  varchar(200),
  add column if not exists mensagem text;
create sequence if not exists vorta.sq_notificacao;
create table if not exists vorta.notificacao (
  id_notificacao          numeric(10) primary key,
  id_processo_notificacao numeric(4) references vorta.processo_notificacao,
  data_criacao            timestamp(0) not null,
  usuario_criacao         varchar(30) not null,
  tipo                    varchar(1) not null,
  remetente               varchar(200),
  destinatario            varchar(1000) not null,
  assunto                 varchar(200) not null,
  mensagem                text,
  enviado                 numeric(1) not null default 0,
  tabela                  varchar(60),
  chave                   numeric(10),
  codigo_empresa          numeric(4)
);
create sequence if not exists vorta.sq_notificacao_anexo;
create table if not exists vorta.notificacao_anexo (
  id_notificacao_anexo numeric(10) primary key,
  id_notificacao       numeric(10) not null references vorta.notificacao,
  anexo                bytea not null,
  nome_arquivo         varchar(200) not null
);

-- Receipts: a state registration or identity document as it is written --------
-- Nine digits as 99.999.999-9, twelve as 999.999.999.999, from the digits;
-- other texts (ISENTO, other states' lengths) come back as they are.
create or replace function vorta.formata_rg_inscricao(texto varchar) returns varchar
  language sql immutable as $$
    select case length(d)
             when 9 then substr(d, 1, 2) || '.' || substr(d, 3, 3) || '.' || substr(d, 6, 3) || '-' ||
                         substr(d, 9, 1)
             when 12 then substr(d, 1, 3) || '.' || substr(d, 4, 3) || '.' || substr(d, 7, 3) || '.' ||
                          substr(d, 10, 3)
             else texto end
      from (select vorta.so_numero(texto) as d) x
  $$;
