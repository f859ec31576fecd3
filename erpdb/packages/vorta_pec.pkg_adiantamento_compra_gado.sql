-- vorta_pec.pkg_adiantamento_compra_gado: the ICMS advance of an order.

create schema if not exists vorta_pec_pkg_adiantamento_compra_gado;

-- The ICMS of the purchase to advance: the ICMS rate of the order's company
-- (parametros.aliquota_icms_adiantamento, 12 when not set) over the order's
-- items (heads times average weight times price), less the ICMS already
-- advanced; never negative.
create or replace function vorta_pec_pkg_adiantamento_compra_gado.valor_adiantamento_icms(
    p_id_ordem_compra_gado numeric)
  returns numeric
  language sql stable
  as $$
    select greatest(round(coalesce((select sum(coalesce(i.quantidade, 0) * coalesce(i.peso_medio, 0)
                                                   * coalesce(i.valor_arroba, 0))
                                      from vorta_pec.item_ordem_compra_gado i
                                     where i.id_ordem_compra_gado = p_id_ordem_compra_gado), 0)
                          * coalesce((select p.aliquota_icms_adiantamento
                                        from vorta_pec.parametros p
                                        join vorta_pec.ordem_compra_gado o on o.codigo_empresa = p.codigo_empresa
                                       where o.id_ordem_compra_gado = p_id_ordem_compra_gado), 12) / 100
                          - coalesce((select sum(a.valor) from vorta_pec.adiantamento_compra_gado a
                                       where a.id_ordem_compra_gado = p_id_ordem_compra_gado
                                         and a.tipo = 'ICMS COMPRA'), 0), 2), 0)
  $$;

-- vorta_fis.pkg_conta_contabil: the chart of accounts.
create schema if not exists vorta_fis_pkg_conta_contabil;

-- 1 when the company's account has child accounts, else 0.
create or replace function vorta_fis_pkg_conta_contabil.possui_filhos(
    p_codigo_empresa numeric, p_conta numeric)
  returns numeric
  language sql stable
  as $$
    select case when exists (select 1 from vorta_fis.conta_contabil f
                               join vorta_fis.conta_contabil p on p.codigo_conta_contabil = f.codigo_conta_pai
                              where p.codigo_empresa = p_codigo_empresa and p.conta = p_conta)
                then 1 else 0 end
  $$;

-- The producer invoices of a slaughter lot, their numbers separated by ", ".
create or replace function vorta_pec_pkg_lote_abate.notas_fiscais(p_id_lote_abate numeric)
  returns varchar
  language sql stable
  as $$
    select string_agg(n.numero_nota, ', ' order by n.numero_nota)
      from vorta_pec.nota_fiscal_produtor n
     where n.id_lote_abate = p_id_lote_abate
  $$;
