-- vorta_fin.pkg_titulo_pagar: rules of payable titles.

create schema vorta_fin_pkg_titulo_pagar;

-- Number of releases of this due date for the title: 0 when it was not
-- released. A release for a named user counts only for that user (compared
-- ignoring case); one without a user counts for everybody.
create function vorta_fin_pkg_titulo_pagar.liberacaovencimentopagar(
    codigo_empresa    numeric,
    codigo_fornecedor numeric,
    numero_titulo     varchar,
    usuario           varchar,
    data_vencimento   timestamp)
  returns numeric
  language sql stable
  as $$
    select count(*)
      from vorta_fin.liberacao_vencimento l
     where l.codigo_empresa = liberacaovencimentopagar.codigo_empresa
       and l.codigo_fornecedor = liberacaovencimentopagar.codigo_fornecedor
       and l.numero_titulo = liberacaovencimentopagar.numero_titulo
       and date_trunc('day', l.data_vencimento) = date_trunc('day', liberacaovencimentopagar.data_vencimento)
       and (l.usuario_liberado is null or l.usuario_liberado = upper(liberacaovencimentopagar.usuario))
  $$;

-- The title's amounts on a day, from its row. Each is one expression without
-- a sub-select, so the planner inlines it: the payable-title list passes its
-- row (valor_aberto(t, :hoje)) and gets plain column arithmetic. Called once
-- per title through the key, a function of the same name runs a sub-select of
-- its own for each row; on 100,000 titles that was most of the list's 24 s
-- (an SQL function with a sub-select is never inlined, and one calling
-- another re-plans the inner call on every row).

-- Amount paid of the title up to the day, in the title's index.
create function vorta_fin_pkg_titulo_pagar.valor_liquidado(
    t vorta_fin.titulo_pagar, p_data timestamp, p_indice numeric)
  returns numeric
  language sql stable
  as $$
    select case when t.data_baixa is null or t.data_baixa <= p_data
                then coalesce(t.valor_pago, 0) else 0 end
  $$;

-- Amount still open on the day: the value less rebate and payments; 0 once
-- liquidated.
create function vorta_fin_pkg_titulo_pagar.valor_aberto(t vorta_fin.titulo_pagar, p_data timestamp)
  returns numeric
  language sql stable
  as $$
    select case when t.data_baixa is not null then 0
                else greatest(t.valor - coalesce(t.abatimento, 0) - coalesce(t.valor_pago, 0), 0) end
  $$;

-- Open amount updated to the day: plus expenses, and once overdue plus the
-- penalty, the daily interest for each day late and the interest amount.
create function vorta_fin_pkg_titulo_pagar.valor_atualizado(t vorta_fin.titulo_pagar, p_data timestamp)
  returns numeric
  language sql stable
  as $$
    select case when t.data_baixa is not null then 0
                else round(greatest(t.valor - coalesce(t.abatimento, 0) - coalesce(t.valor_pago, 0), 0)
                           + coalesce(t.despesas, 0)
                           + case when date_trunc('day', t.data_vencimento) < date_trunc('day', p_data)
                                  then coalesce(t.multa, 0) + coalesce(t.valor_juros, 0)
                                       + coalesce(t.mora_diaria, 0)
                                         * (date_trunc('day', p_data)::date - date_trunc('day', t.data_vencimento)::date)
                                  else 0 end, 2) end
  $$;

-- The same amounts by the title's key (0 for a key without a title).
create function vorta_fin_pkg_titulo_pagar.valor_liquidado(
    p_chave numeric, p_data timestamp, p_indice numeric)
  returns numeric
  language sql stable
  as $$
    select coalesce((select vorta_fin_pkg_titulo_pagar.valor_liquidado(t, p_data, p_indice)
                       from vorta_fin.titulo_pagar t where t.sequencial_titulo_pagar = p_chave), 0)
  $$;

create function vorta_fin_pkg_titulo_pagar.valor_aberto(p_chave numeric, p_data timestamp)
  returns numeric
  language sql stable
  as $$
    select coalesce((select vorta_fin_pkg_titulo_pagar.valor_aberto(t, p_data)
                       from vorta_fin.titulo_pagar t where t.sequencial_titulo_pagar = p_chave), 0)
  $$;

create function vorta_fin_pkg_titulo_pagar.valor_atualizado(p_chave numeric, p_data timestamp)
  returns numeric
  language sql stable
  as $$
    select coalesce((select vorta_fin_pkg_titulo_pagar.valor_atualizado(t, p_data)
                       from vorta_fin.titulo_pagar t where t.sequencial_titulo_pagar = p_chave), 0)
  $$;

-- Open amount today (the detail's invoice lists call it with the key only).
create function vorta_fin_pkg_titulo_pagar.valor_aberto(p_chave numeric)
  returns numeric
  language sql stable
  as $$ select vorta_fin_pkg_titulo_pagar.valor_aberto(p_chave, sysdate()) $$;

-- Amount paid of the title.
create function vorta_fin_pkg_titulo_pagar.valor_pago(p_chave numeric)
  returns numeric
  language sql stable
  as $$
    select coalesce((select t.valor_pago from vorta_fin.titulo_pagar t
                      where t.sequencial_titulo_pagar = p_chave), 0)
  $$;
