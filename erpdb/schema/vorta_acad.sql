-- vorta_acad: the academic module's courses and enrolments, as far as
-- payable titles of academic origin check them.

create schema vorta_acad;

create table vorta_acad.curso (
  id_curso       numeric(10) primary key,
  descricao      varchar(100) not null,
  codigo_empresa numeric(4) not null references vorta_fis.empresa
);
create table vorta_acad.serie (
  id_serie  numeric(10) primary key,
  id_curso  numeric(10) not null references vorta_acad.curso,
  descricao varchar(100) not null
);
create table vorta_acad.matricula (
  numero_matricula numeric(10) primary key,
  id_serie         numeric(10) not null references vorta_acad.serie,
  nome_aluno       varchar(100)
);
