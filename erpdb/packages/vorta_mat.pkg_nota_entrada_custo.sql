-- vorta_mat.pkg_nota_entrada_custo: the distribution of an entry invoice's titles.

create schema if not exists vorta_mat_pkg_nota_entrada_custo;

-- Rewrites the title's cost rows from the invoice's distribution, each
-- destination taking the share of the title's value that it holds of the
-- invoice; the last destination takes the rounding so that the rows add up to
-- the title's value. An invoice without distribution leaves the title as it is.
create or replace procedure vorta_mat_pkg_nota_entrada_custo.gera_custo_titulo_pagar(
    p_sequencial_nota_entrada numeric,
    p_sequencial_titulo_pagar numeric,
    p_data_vencimento         timestamp)
  language plpgsql
as $$
declare
  v_valor_titulo numeric;
  v_total        numeric;
  v_resto        numeric;
  v_n            integer;
  v_i            integer := 0;
  r              record;
  v_parte        numeric;
begin
  select t.valor into v_valor_titulo from vorta_fin.titulo_pagar t
   where t.sequencial_titulo_pagar = p_sequencial_titulo_pagar;
  select sum(c.valor), count(*) into v_total, v_n from vorta_mat.nota_entrada_custo c
   where c.sequencial_nota_entrada = p_sequencial_nota_entrada;
  if v_valor_titulo is null or v_n = 0 or coalesce(v_total, 0) = 0 then
    return;
  end if;
  delete from vorta_fin.custo_titulo_pagar where sequencial_titulo_pagar = p_sequencial_titulo_pagar;
  v_resto := v_valor_titulo;
  for r in select c.* from vorta_mat.nota_entrada_custo c
            where c.sequencial_nota_entrada = p_sequencial_nota_entrada
            order by c.codigo_empenho, c.codigo_objeto_custo loop
    v_i := v_i + 1;
    v_parte := case when v_i = v_n then v_resto else round(v_valor_titulo * r.valor / v_total, 2) end;
    v_resto := v_resto - v_parte;
    insert into vorta_fin.custo_titulo_pagar
      (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho, codigo_objeto_custo, valor, origem)
    values (nextval('vorta_fin.sq_custo_titulo_pagar'), p_sequencial_titulo_pagar, r.codigo_empenho,
            r.codigo_objeto_custo, v_parte, 'M');
  end loop;
end
$$;
