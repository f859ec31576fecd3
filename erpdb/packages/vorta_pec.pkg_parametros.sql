-- vorta_pec.pkg_parametros: rates and fees of cattle purchasing.

create schema if not exists vorta_pec_pkg_parametros;

-- The producer's social-security rate (percent) of an order: the order's
-- own, none when the order is exempt.
create or replace function vorta_pec_pkg_parametros.aliquta_funrural_pecuarista(
    p_id_ordem_compra_gado numeric)
  returns numeric
  language sql stable
  as $$
    select case when coalesce(o.funrural_livre, 0) = 1 then 0 else coalesce(o.aliquota_funrural, 0) end
      from vorta_pec.ordem_compra_gado o
     where o.id_ordem_compra_gado = p_id_ordem_compra_gado
  $$;

-- The animal-health fund's fee per head of a species for the order's company;
-- 0 when none is set.
create or replace function vorta_pec_pkg_parametros.valor_fundesa_cabeca(
    p_id_ordem_compra_gado numeric,
    p_id_especie_gado      numeric)
  returns numeric
  language sql stable
  as $$
    select coalesce((select f.valor_cabeca
                       from vorta_pec.ordem_compra_gado o
                       join vorta_pec.valor_fundesa f on f.codigo_empresa = o.codigo_empresa
                      where o.id_ordem_compra_gado = p_id_ordem_compra_gado
                        and f.id_especie_gado = p_id_especie_gado), 0)
  $$;
