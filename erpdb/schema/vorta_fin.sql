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

-- Cities by their national statistics code.
create table if not exists vorta_fin.cidade (
  id_cidade             numeric(10) primary key,
  descricao             varchar(60) not null,
  uf                    varchar(2) not null,
  codigo_municipio_ibge numeric(7),
  codigo                numeric(10)
);
create index if not exists cidade_ibge on vorta_fin.cidade (codigo_municipio_ibge, uf);
create index if not exists cidade_uf_descricao on vorta_fin.cidade (uf, descricao);
create sequence vorta_fin.sq_cidade;

-- Postal codes learnt from the postal-code service.
create table if not exists vorta_fin.cep (
  cep           varchar(9) primary key,
  logradouro    varchar(100),
  codigo_cidade numeric(10) references vorta_fin.cidade (id_cidade),
  bairro        varchar(60)
);

-- Customers: the columns the taxpayer-registration lookup reads.
create table if not exists vorta_fin.cliente (
  codigo_cliente     numeric(10) primary key,
  nome               varchar(100),
  cgc                varchar(18),
  inscricao_estadual varchar(20)
);
