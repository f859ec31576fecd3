-- vorta_pec.pkg_lote_abate: texts of a slaughter lot for its documents.

create schema if not exists vorta_pec_pkg_lote_abate;

-- The pens of the lot, in order, separated by ", "; null when it has none.
-- p_tipo is accepted for the callers that pass it; every value lists the pens.
create or replace function vorta_pec_pkg_lote_abate.currais(
    p_id_lote_abate numeric,
    p_tipo          numeric default null)
  returns varchar
  language sql stable
  as $$
    select string_agg(c.curral, ', ' order by c.curral)
      from (select distinct lac.curral
              from vorta_pec.lote_abate_curral lac
             where lac.id_lote_abate = p_id_lote_abate) c
  $$;
