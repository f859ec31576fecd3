-- vorta_pec.pkg_escala_ordem_compra: the slaughter forecast of a line and day.

create schema vorta_pec_pkg_escala_ordem_compra;

-- 'F' when the forecast of the production line for the day is closed, 'P' open.
create function vorta_pec_pkg_escala_ordem_compra.situacao_previsao_empresa(
    p_id_linha_producao numeric,
    p_data_abate        timestamp)
  returns varchar
  language sql stable
  as $$
    select coalesce((select e.situacao
                       from vorta_pec.previsao_escala_abate e
                      where e.id_linha_producao = p_id_linha_producao
                        and e.data_abate = date_trunc('day', p_data_abate)), 'P')
  $$;

-- Closing and reopening the forecast of a line's day -------------------------------
create or replace procedure vorta_pec_pkg_escala_ordem_compra.fechar_previsao_escala(
    p_id_linha_producao numeric, p_data_abate timestamp)
  language sql as $$
    insert into vorta_pec.previsao_escala_abate (id_linha_producao, data_abate, situacao)
    values (p_id_linha_producao, date_trunc('day', p_data_abate), 'F')
    on conflict (id_linha_producao, data_abate) do update set situacao = 'F'
  $$;
create or replace procedure vorta_pec_pkg_escala_ordem_compra.reabrir_previsao_escala(
    p_id_linha_producao numeric, p_data_abate timestamp)
  language sql as $$
    update vorta_pec.previsao_escala_abate set situacao = 'P'
     where id_linha_producao = p_id_linha_producao and data_abate = date_trunc('day', p_data_abate)
  $$;
