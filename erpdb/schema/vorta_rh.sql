-- vorta_rh: staff.

create schema vorta_rh;

-- Employees; username is the database user of the employee, in upper case.
-- visualizar_titulo_pagar: 0 or empty = the employee sees only the payable
-- titles they created; the purchase screens' rights are columns of the row
-- (1 = allowed).
create table vorta_rh.funcionario (
  codigo_funcionario          numeric(10) primary key,
  nome                        varchar(100) not null,
  username                    varchar(30) unique check (username = upper(username)),
  visualizar_titulo_pagar     numeric(1),
  permissao_ordem_compra_gado numeric(1) default 0,
  permite_alterar_precos_lote numeric(1) default 0,
  cancelar_ordem_compra_gado  numeric(1) default 0,
  altera_tab_desconto_gado    numeric(1) default 0
);

-- Social-security payment parameters: the GPS payment codes a tax modality
-- of a payable title refers to.
create table vorta_rh.parametro_pagamento_inss (
  id_parametro_pagamento_inss numeric(10) primary key,
  codigo                      varchar(10) not null,
  descricao                   varchar(400) not null
);

-- The entity of an employee and the day they left.
alter table vorta_rh.funcionario
  add column if not exists id_entidade    numeric(10),
  add column if not exists data_demissao timestamp(0);

-- The employee may change the negotiated value and terms of an approved order.
alter table vorta_rh.funcionario
  add column if not exists alterar_valor_negociado numeric(1) default 0;
