-- vorta_ger: general data and workflow.

create schema vorta_ger;

-- Files attached to documents for their approval workflow. id_tabela_base
-- tells the kind of document (8 purchase order, 27 origination price table),
-- chave its key.
create sequence vorta_ger.sq_workflow_anexo;
create table vorta_ger.workflow_anexo (
  id_workflow_anexo numeric(12) primary key,
  id_tabela_base    numeric(4) not null,
  chave             numeric(18) not null,
  data_criacao      timestamp(0) not null,
  usuario_criacao   varchar(30) not null,
  nome_anexo        varchar(255) not null,
  anexo             bytea
);
create index workflow_anexo_documento on vorta_ger.workflow_anexo (id_tabela_base, chave);
