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

-- Peripheral settings per company and workstation (estacao: the workstation
-- name in upper case). The payment-modality dialog reads the bar-code
-- reader's columns; the first row found for a company and station is used.
create table vorta_pcp.parametro_balanca (
  id_parametro_balanca  integer generated always as identity primary key,
  codigo_empresa        numeric(4) not null,
  estacao               varchar(60) not null,
  porta_leitor          varchar(60),
  bits_segundos_leitor  numeric(6),
  bits_dados_leitor     numeric(1),
  bits_parada_leitor    numeric(2, 1),
  paridade_leitor       varchar(10),
  controle_fluxo_leitor varchar(10)
);
create index parametro_balanca_estacao on vorta_pcp.parametro_balanca (codigo_empresa, estacao);
