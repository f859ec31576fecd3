-- vorta_pec.pkg_especie_gado (this file): the kinds of cattle as a document names them.

create schema if not exists vorta_pec_pkg_especie_gado;

-- The species received from the property for the order and penned in the
-- lot (from any property when none is given), each with its heads ("30 BOI GORDO, 12 VACA GORDA"), by species; null
-- when nothing was received.
create or replace function vorta_pec_pkg_especie_gado.especie_gado(
    p_id_ordem_compra_gado numeric,
    p_id_propriedade_rural numeric,
    p_id_lote_abate        numeric)
  returns varchar
  language sql stable
  as $$
    select string_agg(e.quantidade || ' ' || upper(e.descricao), ', ' order by e.id_especie_gado)
      from (select eg.id_especie_gado, eg.descricao, sum(irg.quantidade) quantidade
              from vorta_pec.recebimento_gado rg
              join vorta_pec.item_recebimento_gado irg on irg.id_recebimento_gado = rg.id_recebimento_gado
              join vorta_pec.especie_gado eg on eg.id_especie_gado = irg.id_especie_gado
             where rg.id_ordem_compra_gado = p_id_ordem_compra_gado
               and (p_id_propriedade_rural is null or rg.id_propriedade_rural = p_id_propriedade_rural)
               and exists (select from vorta_pec.lote_abate_curral lac
                            where lac.id_lote_abate = p_id_lote_abate
                              and lac.id_item_recebimento_gado = irg.id_item_recebimento_gado)
             group by eg.id_especie_gado, eg.descricao) e
  $$;
