-- vorta_rh: staff.

create schema vorta_rh;

-- Employees; username is the database user of the employee, in upper case.
-- visualizar_titulo_pagar: 0 or empty = the employee sees only the payable
-- titles they created.
create table vorta_rh.funcionario (
  id_funcionario          numeric(10) primary key,
  nome                    varchar(100) not null,
  username                varchar(30) unique check (username = upper(username)),
  visualizar_titulo_pagar numeric(1)
);
