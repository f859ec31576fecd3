-- vorta_nfe: electronic fiscal documents.

create schema vorta_nfe;

-- Per company: where its electronic-document manager answers and how to log
-- in there. edoc_host may carry its scheme ("https://...") or not.
create table vorta_nfe.parametros (
  codigo_empresa numeric(4) primary key references vorta_fis.empresa,
  edoc_host      varchar(200),
  edoc_porta     varchar(10),
  edoc_grupo     varchar(60),
  edoc_usuario   varchar(60),
  edoc_senha     varchar(100)
);
