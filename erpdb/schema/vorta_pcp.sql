-- vorta_pcp: production.

create schema vorta_pcp;

-- Production lines of the plants ---------------------------------------------
-- tipo_processo 'M' is a slaughter line (the purchase-order calendar lists
-- those); ativa 1 = in use. utiliza_integ_api_dorvalis: the line's weighings
-- come from the integration API; pesagem_item_recebimento: the cattle are
-- weighed item by item at receiving.
create table if not exists vorta_pcp.linha_producao (
  id_linha_producao          numeric(10) primary key,
  codigo_empresa             numeric(4) not null references vorta_fis.empresa,
  descricao                  varchar(60) not null,
  ativa                      numeric(1) not null default 1 check (ativa in (0, 1)),
  tipo_processo              varchar(1) not null default 'M',
  utiliza_integ_api_dorvalis numeric(1) not null default 0 check (utiliza_integ_api_dorvalis in (0, 1)),
  pesagem_item_recebimento   numeric(1) not null default 0 check (pesagem_item_recebimento in (0, 1))
);
create index if not exists linha_producao_empresa on vorta_pcp.linha_producao (codigo_empresa);

-- Sales contracts, linked to purchase orders.
create table if not exists vorta_pcp.contrato (
  id_contrato          numeric(10) primary key,
  numero_contrato      varchar(30),
  codigo_indice        numeric(6),
  codigo_cliente       numeric(10),
  codigo_representante numeric(10),
  valor                numeric(15, 2)
);
