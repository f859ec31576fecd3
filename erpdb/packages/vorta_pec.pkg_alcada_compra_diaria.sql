-- vorta_pec.pkg_alcada_compra_diaria: the daily purchase limit's balances,
-- and vorta.pkg_rpl, the session's replication mode.

-- Replication mode is a session setting; triggers that must not fire while
-- data is replicated read vorta_pkg_rpl.ativo().
create schema if not exists vorta_pkg_rpl;
create or replace procedure vorta_pkg_rpl.habilita()
  language sql as $$ select set_config('vorta.pkg_rpl', '1', false) $$;
create or replace procedure vorta_pkg_rpl.desabilita()
  language sql as $$ select set_config('vorta.pkg_rpl', '0', false) $$;
create or replace function vorta_pkg_rpl.ativo()
  returns boolean language sql stable as
  $$ select coalesce(current_setting('vorta.pkg_rpl', true), '0') = '1' $$;

create schema if not exists vorta_pec_pkg_alcada_compra_diaria;

-- Recomputes what the company bought for payment on the day: the instalments
-- of its orders that are not cancelled; the cash still available follows.
-- A day without a limit row has nothing to adjust.
create or replace procedure vorta_pec_pkg_alcada_compra_diaria.ajusta_saldo_na_data(
    p_codigo_empresa numeric, p_data_base timestamp)
  language plpgsql as $$
declare
  v_comprado numeric;
begin
  select coalesce(sum(f.valor_parcela), 0) into v_comprado
    from vorta_pec.forma_pagamento_ordem_compra f
    join vorta_pec.ordem_compra_gado o on o.id_ordem_compra_gado = f.id_ordem_compra_gado
   where o.codigo_empresa = p_codigo_empresa
     and o.situacao <> 'CA'
     and date_trunc('day', f.data) = date_trunc('day', p_data_base);
  update vorta_pec.alcada_compra_diaria a
     set valor_comprado = v_comprado,
         caixa_disponivel = coalesce(a.caixa_previsto, 0) - coalesce(a.valor_faturado, 0) - v_comprado
   where a.codigo_empresa = p_codigo_empresa
     and a.data = date_trunc('day', p_data_base);
end
$$;

-- Every day the order pays on, adjusted.
create or replace procedure vorta_pec_pkg_alcada_compra_diaria.reprocessa_saldo_pela_oc(
    p_codigo_empresa numeric, p_id_ordem_compra_gado numeric)
  language plpgsql as $$
declare
  v_data timestamp;
begin
  for v_data in select distinct date_trunc('day', f.data)
                  from vorta_pec.forma_pagamento_ordem_compra f
                 where f.id_ordem_compra_gado = p_id_ordem_compra_gado and f.data is not null loop
    call vorta_pec_pkg_alcada_compra_diaria.ajusta_saldo_na_data(p_codigo_empresa, v_data);
  end loop;
end
$$;

-- Moves an order to a new slaughter and shipment day: each payment term to
-- the new day plus its form's days (the company's next business day under the
-- daily purchase limit, whose balances of every old and new day follow), all
-- under replication mode. The caller commits.
create or replace procedure vorta_pec_pkg_alcada_compra_diaria.reprograma_ordem_compra(
    p_id_ordem_compra_gado numeric, p_data_abate timestamp, p_data_embarque timestamp)
  language plpgsql as $$
declare
  v_empresa numeric;
  v_alcada  boolean;
  v_antigas timestamp[];
  v_data    timestamp;
begin
  select c.codigo_empresa, coalesce(p.ativa_alcada_compra, 0) = 1
    into v_empresa, v_alcada
    from vorta_pec.ordem_compra_gado c
    left join vorta_pec.parametros p on p.codigo_empresa = c.codigo_empresa
   where c.id_ordem_compra_gado = p_id_ordem_compra_gado;
  if v_empresa is null then
    raise exception 'Ordem de compra % não encontrada', p_id_ordem_compra_gado;
  end if;
  select array_agg(distinct date_trunc('day', f.data)) into v_antigas
    from vorta_pec.forma_pagamento_ordem_compra f
   where f.id_ordem_compra_gado = p_id_ordem_compra_gado and f.data is not null;
  call vorta_pkg_rpl.habilita();
  update vorta_pec.ordem_compra_gado
     set data_abate = p_data_abate, data_embarque = p_data_embarque
   where id_ordem_compra_gado = p_id_ordem_compra_gado;
  update vorta_pec.forma_pagamento_ordem_compra f
     set data = case when v_alcada
                     then vorta_fin_pkg_financeiro.dia_util(v_empresa, p_data_abate + make_interval(days => cast(coalesce(fp.dias, 0) as int)))
                     else p_data_abate + make_interval(days => cast(coalesce(fp.dias, 0) as int)) end
    from vorta_pec.forma_pagamento_ordem_compra f2
    left join vorta_mat.forma_pagamento fp on fp.codigo_forma_pagamento = f2.codigo_forma_pagamento
   where f2.id_forma_pagamento_ordem_compra = f.id_forma_pagamento_ordem_compra
     and f.id_ordem_compra_gado = p_id_ordem_compra_gado;
  call vorta_pkg_rpl.desabilita();
  if v_alcada then
    foreach v_data in array coalesce(v_antigas, '{}') loop
      call vorta_pec_pkg_alcada_compra_diaria.ajusta_saldo_na_data(v_empresa, v_data);
    end loop;
    call vorta_pec_pkg_alcada_compra_diaria.reprocessa_saldo_pela_oc(v_empresa, p_id_ordem_compra_gado);
  end if;
end
$$;
