-- vorta_ger.pkg_tabela_rateio_item: applying an apportionment table.

create schema if not exists vorta_ger_pkg_tabela_rateio_item;

-- Adds to the title one cost row per item of the table, each the item's
-- percentage of what the title still has to distribute; the last item takes
-- the rounding. A table without items, or nothing left to distribute, adds
-- nothing.
create or replace procedure vorta_ger_pkg_tabela_rateio_item.incluir_custo_titulo_pagar(
    p_id_tabela_rateio        numeric,
    p_sequencial_titulo_pagar numeric)
  language plpgsql
as $$
declare
  v_base  numeric;
  v_resto numeric;
  v_total numeric;
  v_n     integer;
  v_i     integer := 0;
  v_parte numeric;
  r       record;
begin
  select t.valor - coalesce((select sum(c.valor) from vorta_fin.custo_titulo_pagar c
                              where c.sequencial_titulo_pagar = t.sequencial_titulo_pagar), 0)
    into v_base
    from vorta_fin.titulo_pagar t where t.sequencial_titulo_pagar = p_sequencial_titulo_pagar;
  select count(*), sum(i.percentual) into v_n, v_total from vorta_ger.tabela_rateio_item i
   where i.id_tabela_rateio = p_id_tabela_rateio;
  if coalesce(v_base, 0) <= 0 or v_n = 0 then
    return;
  end if;
  v_resto := round(v_base * v_total / 100, 2);
  for r in select i.* from vorta_ger.tabela_rateio_item i
            where i.id_tabela_rateio = p_id_tabela_rateio
            order by i.codigo_empenho, i.codigo_objeto_custo loop
    v_i := v_i + 1;
    v_parte := case when v_i = v_n then v_resto else round(v_base * r.percentual / 100, 2) end;
    v_resto := v_resto - v_parte;
    insert into vorta_fin.custo_titulo_pagar
      (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho, codigo_objeto_custo, valor)
    values (nextval('vorta_fin.sq_custo_titulo_pagar'), p_sequencial_titulo_pagar, r.codigo_empenho,
            r.codigo_objeto_custo, v_parte);
  end loop;
end
$$;
