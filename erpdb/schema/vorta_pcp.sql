-- vorta_pcp: production.

create schema vorta_pcp;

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
