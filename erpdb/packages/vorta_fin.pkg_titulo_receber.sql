-- vorta_fin.pkg_titulo_receber: rules of receivable titles.

create schema vorta_fin_pkg_titulo_receber;

-- Amount of the receivable still open on the day.
create function vorta_fin_pkg_titulo_receber.valor_aberto(p_chave numeric, p_data timestamp)
  returns numeric
  language sql stable
  as $$
    select coalesce((select greatest(r.valor - coalesce(r.valor_recebido, 0), 0)
                       from vorta_fin.titulo_receber r
                      where r.sequencial_titulo_receber = p_chave), 0)
  $$;
