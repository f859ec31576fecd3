-- vorta_rh: staff.

create schema vorta_rh;

-- Employees, found by their database user; the purchase screens' rights are
-- columns of the row (1 = allowed).
create table if not exists vorta_rh.funcionario (
  codigo_funcionario numeric(10) primary key,
  nome               varchar(100) not null,
  usuario            varchar(30)
);
alter table vorta_rh.funcionario
  add column if not exists permissao_ordem_compra_gado numeric(1) default 0,
  add column if not exists permite_alterar_precos_lote numeric(1) default 0,
  add column if not exists cancelar_ordem_compra_gado  numeric(1) default 0,
  add column if not exists altera_tab_desconto_gado    numeric(1) default 0;
