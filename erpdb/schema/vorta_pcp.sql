-- vorta_pcp: production.

create schema vorta_pcp;

-- Production lines. Guarded: the calendar defines them as well.
create table if not exists vorta_pcp.linha_producao (
  id_linha_producao numeric(10) primary key,
  codigo_empresa    numeric(4) not null references vorta_fis.empresa,
  descricao         varchar(60) not null,
  ativa             numeric(1) not null default 1,
  tipo_processo     varchar(1) not null default 'M'
);
alter table vorta_pcp.linha_producao
  add column if not exists utiliza_integ_api_dorvalis numeric(1) default 0,
  add column if not exists pesagem_item_recebimento   numeric(1) default 0;

-- Sales contracts, linked to purchase orders.
create table if not exists vorta_pcp.contrato (
  id_contrato          numeric(10) primary key,
  numero_contrato      varchar(30),
  codigo_indice        numeric(6),
  codigo_cliente       numeric(10),
  codigo_representante numeric(10),
  valor                numeric(15, 2)
);
