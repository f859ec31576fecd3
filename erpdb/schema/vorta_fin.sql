-- vorta_fin: finance.

create schema vorta_fin;

-- Due dates of payable titles released by someone with the authority to, so
-- that a title may keep or get a due date the payment rules would refuse.
-- usuario_liberado, when given, limits the release to that user.
create sequence vorta_fin.sq_liberacao_vencimento;
create table vorta_fin.liberacao_vencimento (
  id_liberacao_vencimento numeric(18) primary key
    default nextval('vorta_fin.sq_liberacao_vencimento'),
  codigo_empresa    numeric(4) not null references vorta_fis.empresa,
  codigo_fornecedor numeric(10) not null,
  numero_titulo     varchar(30) not null,
  data_vencimento   timestamp(0) not null,
  usuario_liberado  varchar(30) check (usuario_liberado = upper(usuario_liberado)),
  usuario_liberacao varchar(30) not null default upper(session_user),
  data_liberacao    timestamp(0) not null default sysdate()
);
create index liberacao_vencimento_titulo
  on vorta_fin.liberacao_vencimento (codigo_empresa, codigo_fornecedor, numero_titulo);

-- Species (kinds) of payable titles.
create table vorta_fin.especie_titulo (
  sequencial_especie_titulo numeric(10) primary key,
  codigo_especie            varchar(10) not null,
  descricao                 varchar(100) not null
);
