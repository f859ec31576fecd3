-- vorta_pec.pkg_ordem_compra_monitoramento: the order's socio-environmental
-- monitoring as the screens show it.

create schema vorta_pec_pkg_ordem_compra_monitoramento;

-- "Liberado", "Bloqueado", "Em Análise", or null without a request.
create function vorta_pec_pkg_ordem_compra_monitoramento.status_monitoramento(
    p_id_ordem_compra_gado numeric)
  returns varchar
  language sql stable
  as $$
    select case m.status_monitoramento
             when 'L' then 'Liberado'
             when 'B' then 'Bloqueado'
             when 'A' then 'Em Análise'
           end
      from vorta_pec.ordem_compra_monitoramento m
     where m.id_ordem_compra_gado = p_id_ordem_compra_gado
  $$;
