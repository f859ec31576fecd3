-- vorta_fin.pkg_titulo_pagar: rules of payable titles.

create schema vorta_fin_pkg_titulo_pagar;

-- Number of releases of this due date for the title: 0 when it was not
-- released. A release for a named user counts only for that user (compared
-- ignoring case); one without a user counts for everybody.
create function vorta_fin_pkg_titulo_pagar.liberacaovencimentopagar(
    codigo_empresa    numeric,
    codigo_fornecedor numeric,
    numero_titulo     varchar,
    usuario           varchar,
    data_vencimento   timestamp)
  returns numeric
  language sql stable
  as $$
    select count(*)
      from vorta_fin.liberacao_vencimento l
     where l.codigo_empresa = liberacaovencimentopagar.codigo_empresa
       and l.codigo_fornecedor = liberacaovencimentopagar.codigo_fornecedor
       and l.numero_titulo = liberacaovencimentopagar.numero_titulo
       and date_trunc('day', l.data_vencimento) = date_trunc('day', liberacaovencimentopagar.data_vencimento)
       and (l.usuario_liberado is null or l.usuario_liberado = upper(liberacaovencimentopagar.usuario))
  $$;
