-- vorta_mat.pkg_ordem_compra_entregue: purchase orders delivered by entry invoices.

create schema vorta_mat_pkg_ordem_compra_entregue;

-- The purchase orders an entry invoice delivered, as "order - dd/mm/yyyy"
-- separated by ", ": the cattle orders of the settlements the invoice belongs to.
create function vorta_mat_pkg_ordem_compra_entregue.concatena_ordem_compra(p_nota numeric)
  returns varchar
  language sql stable
  as $$
    select string_agg(concat(a.id_ordem_compra_gado, ' - ', to_char(a.data, 'DD/MM/YYYY')), ', '
                      order by a.id_acerto)
      from vorta_pec.acerto a
      join vorta_pec.acerto_nota_fiscal n on n.id_acerto = a.id_acerto
     where n.sequencial_nota_entrada = p_nota
  $$;
