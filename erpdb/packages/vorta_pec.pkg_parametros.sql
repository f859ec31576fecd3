-- vorta_pec.pkg_parametros: rates and fees of cattle purchasing.

create schema if not exists vorta_pec_pkg_parametros;

-- The producer's social-security rate (percent) of an order, as the order
-- detail's lots tab works it out: none for an order free of Funrural or a
-- company that does not deduct it (imprime_inss); the producer's own rate
-- when his Funrural is charged at it (destaca_funrural 1, incidencia 'F');
-- else the company's rate for a legal entity ('R', tipo_pessoa other than
-- 'F') or, by default, for an individual. The order's own aliquota_funrural
-- is not it: the order's item totals keep it at 0.
create or replace function vorta_pec_pkg_parametros.aliquta_funrural_pecuarista(
    p_id_ordem_compra_gado numeric)
  returns numeric
  language sql stable
  as $$
    select case when coalesce(o.funrural_livre, 0) = 1 or coalesce(pa.imprime_inss, 0) <> 1 then 0
                when pc.destaca_funrural = 1 and coalesce(pc.incidencia_funrural, 'R') = 'F'
                  then coalesce(pc.aliquota_funrural, 0)
                when pc.destaca_funrural = 1 and coalesce(pc.incidencia_funrural, 'R') = 'R'
                     and coalesce(pc.tipo_pessoa, ' ') <> 'F'
                  then coalesce(pa.funrural_pessoa_juridica, 0)
                else coalesce(pa.funrural_pessoa_fisica, 0) end
      from vorta_pec.ordem_compra_gado o
      left join vorta_pec.parametros pa on pa.codigo_empresa = o.codigo_empresa
      left join lateral (select p.destaca_funrural, p.incidencia_funrural, p.tipo_pessoa, p.aliquota_funrural
                           from vorta_pec.pecuarista p
                          where p.id_entidade = o.id_entidade_proprietario
                          order by p.id_pecuarista limit 1) pc on true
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
