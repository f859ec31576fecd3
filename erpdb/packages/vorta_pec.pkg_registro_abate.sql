-- vorta_pec.pkg_registro_abate: texts of the slaughter records.

create schema if not exists vorta_pec_pkg_registro_abate;

-- The transit permits of the order's cattle for the lot (and those of the
-- order not tied to a lot), as "numero-serie" separated by ", ". p_tipo is
-- accepted for the callers that pass it.
create or replace function vorta_pec_pkg_registro_abate.gta_lote_abate(
    p_id_ordem_compra_gado numeric,
    p_id_lote_abate        numeric,
    p_tipo                 numeric default 0)
  returns varchar
  language sql stable
  as $$
    select string_agg(concat_ws('-', g.numero, g.serie), ', ' order by g.numero)
      from vorta_pec.gta g
     where g.id_ordem_compra_gado = p_id_ordem_compra_gado
       and (g.id_lote_abate = p_id_lote_abate or g.id_lote_abate is null)
  $$;
