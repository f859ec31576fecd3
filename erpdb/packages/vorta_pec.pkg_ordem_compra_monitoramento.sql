-- vorta_pec.pkg_ordem_compra_monitoramento: the order's socio-environmental
-- monitoring as the screens show it.

create schema vorta_pec_pkg_ordem_compra_monitoramento;

-- The status band of the order's newest request of its own property:
-- "Liberado" or "Bloqueado" when answered so, "Em Análise" while the service
-- works on it or when its answer is an alert or still open; null without a
-- request or when the service found the data insufficient (a new request is
-- due).
create function vorta_pec_pkg_ordem_compra_monitoramento.status_monitoramento(
    p_id_ordem_compra_gado numeric)
  returns varchar
  language sql stable
  as $$
    select case
             when m.situacao_solicitacao in (0, 1) then 'Em Análise'
             when m.situacao_solicitacao = 2 then
               case m.situacao_monitoramento
                 when 1 then 'Liberado'
                 when 3 then 'Bloqueado'
                 else 'Em Análise'
               end
           end
      from vorta_pec.ordem_compra_gado o
      join vorta_pec.ordem_compra_monitoramento m
        on m.id_ordem_compra_gado = o.id_ordem_compra_gado
       and m.id_propriedade_rural = o.id_propriedade_rural
     where o.id_ordem_compra_gado = p_id_ordem_compra_gado
     order by m.id_ordem_compra_monitoramento desc
     limit 1
  $$;
