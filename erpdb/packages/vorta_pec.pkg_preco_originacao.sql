-- vorta_pec.pkg_preco_originacao: the life of an origination price table.
--
-- The screens call the same procedure for both directions of each pair and
-- rely on the stored state: fechar_reabrir_tabela takes an incomplete table
-- into the approval cycle and brings a closed, approved or rejected one back
-- to incomplete; encerrar_tabela ends a table or undoes its end. Refused
-- actions raise a message the user can read (vorta_pkg_erro shows it as it is).
--
-- Two tables of a company may not be in force at the same time: a table
-- awaiting approval or approved, and not ended, may not share a day of its
-- validity with another such table. Drafts and rejected tables do not count.

create schema vorta_pec_pkg_preco_originacao;

-- Another table of the company, awaiting approval or approved and not ended,
-- whose validity shares a day with the period; null when there is none.
create function vorta_pec_pkg_preco_originacao.tabela_sobreposta(
    p_codigo_empresa   numeric,
    p_vigencia_inicial timestamp,
    p_vigencia_final   timestamp,
    p_ignorar          numeric)
  returns numeric
  language sql stable
  as $$
    select po.id_preco_originacao
      from vorta_pec.preco_originacao po
     where po.codigo_empresa = p_codigo_empresa
       and po.id_preco_originacao <> coalesce(p_ignorar, -1)
       and coalesce(po.encerrada, 0) = 0
       and po.situacao in ('P', 'A')
       and date_trunc('day', po.vigencia_inicial) <= date_trunc('day', p_vigencia_final)
       and date_trunc('day', po.vigencia_final) >= date_trunc('day', p_vigencia_inicial)
     order by po.vigencia_inicial, po.id_preco_originacao
     limit 1
  $$;

-- Raises when the period would put a second table of the company in force.
create procedure vorta_pec_pkg_preco_originacao.valida_vigencia(
    p_codigo_empresa   numeric,
    p_vigencia_inicial timestamp,
    p_vigencia_final   timestamp,
    p_ignorar          numeric,
    p_acao             varchar)
  language plpgsql
  as $$
declare
  v_outra vorta_pec.preco_originacao%rowtype;
begin
  select po.* into v_outra
    from vorta_pec.preco_originacao po
   where po.id_preco_originacao = vorta_pec_pkg_preco_originacao.tabela_sobreposta(
           p_codigo_empresa, p_vigencia_inicial, p_vigencia_final, p_ignorar);
  if found then
    raise exception 'Atenção! Não é possível %: a vigência de % a % coincide com a da Tabela de Preços % (% a %).',
      p_acao, to_char(p_vigencia_inicial, 'DD/MM/YYYY'), to_char(p_vigencia_final, 'DD/MM/YYYY'),
      v_outra.id_preco_originacao, to_char(v_outra.vigencia_inicial, 'DD/MM/YYYY'),
      to_char(v_outra.vigencia_final, 'DD/MM/YYYY');
  end if;
end
$$;

create function vorta_pec_pkg_preco_originacao.tabela_para_alterar(p_id_preco_originacao numeric)
  returns vorta_pec.preco_originacao
  language plpgsql
  as $$
declare
  v_tabela vorta_pec.preco_originacao%rowtype;
begin
  select po.* into v_tabela
    from vorta_pec.preco_originacao po
   where po.id_preco_originacao = p_id_preco_originacao
     for update;
  if not found then
    raise exception 'Atenção! Tabela de Preços % não encontrada.', coalesce(cast(p_id_preco_originacao as text), '(nula)');
  end if;
  return v_tabela;
end
$$;

-- Closes an incomplete table (it goes to 'P', awaiting approval, stamped with
-- the user and time of closing) or reopens a closed, approved or rejected one
-- (back to 'I', without closing and approval stamps).
create procedure vorta_pec_pkg_preco_originacao.fechar_reabrir_tabela(p_id_preco_originacao numeric)
  language plpgsql
  as $$
declare
  t       vorta_pec.preco_originacao%rowtype;
  v_dias  numeric[];
  v_ultimo numeric := 0;
begin
  t := vorta_pec_pkg_preco_originacao.tabela_para_alterar(p_id_preco_originacao);
  if coalesce(t.encerrada, 0) = 1 then
    raise exception 'Atenção! A Tabela de Preços % está encerrada: desfaça o encerramento antes de fechá-la ou reabri-la.',
      t.id_preco_originacao;
  end if;

  if t.situacao = 'I' then
    if t.vigencia_inicial is null or t.vigencia_final is null then
      raise exception 'Atenção! Informe a vigência da Tabela de Preços % antes de fechá-la.', t.id_preco_originacao;
    end if;
    if t.vigencia_inicial > t.vigencia_final then
      raise exception 'Atenção! Vigência Final não pode ser menor que a Vigência Inicial';
    end if;
    if not exists (select from vorta_pec.preco_originacao_item i
                    where i.id_preco_originacao = t.id_preco_originacao) then
      raise exception 'Atenção! A Tabela de Preços % não tem itens e não pode ser fechada.', t.id_preco_originacao;
    end if;
    if coalesce(t.utiliza_preco_dias_prazo, 0) = 1 then
      if t.quantidade_faixas_preco is null then
        raise exception 'Atenção! Informe a quantidade de faixas de vencimento da Tabela de Preços %.',
          t.id_preco_originacao;
      end if;
      -- Every band but the open last one needs a limit above the one before.
      v_dias := array[t.dias_prazo_1, t.dias_prazo_2, t.dias_prazo_3, t.dias_prazo_4, t.dias_prazo_5];
      for n in 1 .. t.quantidade_faixas_preco - 1 loop
        if v_dias[n] is null or v_dias[n] <= v_ultimo then
          raise exception 'Atenção! Os prazos das faixas de vencimento da Tabela de Preços % devem ser informados em ordem crescente.',
            t.id_preco_originacao;
        end if;
        v_ultimo := v_dias[n];
      end loop;
    end if;
    call vorta_pec_pkg_preco_originacao.valida_vigencia(
      t.codigo_empresa, t.vigencia_inicial, t.vigencia_final, t.id_preco_originacao, 'fechar a tabela');
    update vorta_pec.preco_originacao
       set situacao = 'P',
           usuario_fechamento = upper(session_user),
           data_fechamento = sysdate(),
           data_aprovacao = null,
           usuario_aprovacao = null,
           motivo_reprovacao = null
     where id_preco_originacao = t.id_preco_originacao;
  elsif t.situacao in ('P', 'A', 'R') then
    -- The rejection reason stays for the buyer to read until the next closing.
    update vorta_pec.preco_originacao
       set situacao = 'I',
           usuario_fechamento = null,
           data_fechamento = null,
           data_aprovacao = null,
           usuario_aprovacao = null
     where id_preco_originacao = t.id_preco_originacao;
  else
    raise exception 'Atenção! A situação % da Tabela de Preços % não permite fechá-la nem reabri-la.',
      t.situacao, t.id_preco_originacao;
  end if;
end
$$;

-- Ends a closed table (stamped with the user and time) or undoes the end of an
-- ended one. An incomplete table is not ended: it is closed or deleted.
create procedure vorta_pec_pkg_preco_originacao.encerrar_tabela(p_id_preco_originacao numeric)
  language plpgsql
  as $$
declare
  t vorta_pec.preco_originacao%rowtype;
begin
  t := vorta_pec_pkg_preco_originacao.tabela_para_alterar(p_id_preco_originacao);
  if coalesce(t.encerrada, 0) = 1 then
    if t.situacao in ('P', 'A') then
      call vorta_pec_pkg_preco_originacao.valida_vigencia(
        t.codigo_empresa, t.vigencia_inicial, t.vigencia_final, t.id_preco_originacao,
        'desfazer o encerramento');
    end if;
    update vorta_pec.preco_originacao
       set encerrada = 0,
           data_encerramento = null,
           usuario_encerramento = null
     where id_preco_originacao = t.id_preco_originacao;
  else
    if t.situacao = 'I' then
      raise exception 'Atenção! A Tabela de Preços % está incompleta e não pode ser encerrada.', t.id_preco_originacao;
    end if;
    update vorta_pec.preco_originacao
       set encerrada = 1,
           data_encerramento = sysdate(),
           usuario_encerramento = upper(session_user)
     where id_preco_originacao = t.id_preco_originacao;
  end if;
end
$$;

-- A new incomplete table of the same company for another period and
-- description, with the origin's band settings and items.
create procedure vorta_pec_pkg_preco_originacao.copiar_tabela(
    p_id_tabela_origem numeric,
    p_vigencia_inicial timestamp,
    p_vigencia_final   timestamp,
    p_descricao        varchar)
  language plpgsql
  as $$
declare
  o      vorta_pec.preco_originacao%rowtype;
  v_nova numeric;
  v_inicio timestamp := date_trunc('day', p_vigencia_inicial);
  v_fim    timestamp := date_trunc('day', p_vigencia_final);
begin
  select po.* into o
    from vorta_pec.preco_originacao po
   where po.id_preco_originacao = p_id_tabela_origem;
  if not found then
    raise exception 'Atenção! Tabela de Preços de origem % não encontrada.',
      coalesce(cast(p_id_tabela_origem as text), '(nula)');
  end if;
  if v_inicio is null or v_fim is null then
    raise exception 'Atenção! Informe a vigência da nova Tabela de Preços.';
  end if;
  if v_inicio > v_fim then
    raise exception 'Atenção! Vigência Inicial não pode ser maior que Vigência Final!';
  end if;
  if nullif(trim(p_descricao), '') is null then
    raise exception 'Atenção! Informe a descrição da nova Tabela de Preços.';
  end if;
  call vorta_pec_pkg_preco_originacao.valida_vigencia(o.codigo_empresa, v_inicio, v_fim, null, 'copiar a tabela');

  v_nova := nextval('vorta_pec.sq_preco_originacao');
  insert into vorta_pec.preco_originacao
    (id_preco_originacao, codigo_empresa, descricao, vigencia_inicial, vigencia_final, situacao, encerrada,
     utiliza_preco_dias_prazo, quantidade_faixas_preco,
     dias_prazo_1, dias_prazo_2, dias_prazo_3, dias_prazo_4, dias_prazo_5)
  values
    (v_nova, o.codigo_empresa, p_descricao, v_inicio, v_fim, 'I', 0,
     coalesce(o.utiliza_preco_dias_prazo, 0), o.quantidade_faixas_preco,
     o.dias_prazo_1, o.dias_prazo_2, o.dias_prazo_3, o.dias_prazo_4, o.dias_prazo_5);

  insert into vorta_pec.preco_originacao_item
    (id_preco_originacao_item, id_preco_originacao, id_especie_gado, valor_base, valor_margem_negociacao,
     unidade_compra, valor_prazo_01, valor_prazo_02, valor_prazo_03, valor_prazo_04, valor_prazo_05)
  select nextval('vorta_pec.sq_preco_originacao_item'), v_nova, i.id_especie_gado, i.valor_base,
         i.valor_margem_negociacao, i.unidade_compra, i.valor_prazo_01, i.valor_prazo_02, i.valor_prazo_03,
         i.valor_prazo_04, i.valor_prazo_05
    from vorta_pec.preco_originacao_item i
   where i.id_preco_originacao = o.id_preco_originacao
   order by i.id_preco_originacao_item;
end
$$;

-- An order's own copy of its origination table, for a company that negotiates
-- per order (informar_preco_tabela_oc = 1): one row per species of the table,
-- the table value, and the negotiated value starting at the table value.
-- Run whenever the order gets or changes its table. A row the buyer has
-- negotiated (a negotiated value, other than its table value) stays as it is,
-- and so does every row once the order has items, whose prices came from
-- them; the other rows follow the new table (species it lacks lose theirs).
-- A species never has two rows.
create procedure vorta_pec_pkg_preco_originacao.copiar_tabela_ordem(p_id_ordem_compra_gado numeric)
  language plpgsql
  as $$
  declare
    v_tabela numeric;
    v_com_itens boolean;
  begin
    select o.id_preco_originacao into v_tabela
      from vorta_pec.ordem_compra_gado o
      join vorta_pec.parametro_ordem_compra_gado p on p.codigo_empresa = o.codigo_empresa
     where o.id_ordem_compra_gado = p_id_ordem_compra_gado
       and p.informar_preco_tabela_oc = 1;
    if not found then
      return;
    end if;
    v_com_itens := exists (select 1 from vorta_pec.item_ordem_compra_gado i
                            where i.id_ordem_compra_gado = p_id_ordem_compra_gado);

    if not v_com_itens then
      -- Rows at their table value take the new table's row of their species...
      update vorta_pec.preco_originacao_item_oc c
         set id_preco_originacao_item = n.id_preco_originacao_item,
             valor_tabela = n.valor_base,
             valor_negociado = n.valor_base
        from vorta_pec.preco_originacao_item a, vorta_pec.preco_originacao_item n
       where c.id_ordem_compra_gado = p_id_ordem_compra_gado
         and a.id_preco_originacao_item = c.id_preco_originacao_item
         and n.id_preco_originacao = v_tabela
         and n.id_especie_gado = a.id_especie_gado
         and (c.valor_negociado is null or c.valor_negociado = c.valor_tabela);
      -- ...or go when it has none.
      delete from vorta_pec.preco_originacao_item_oc c
       using vorta_pec.preco_originacao_item a
       where c.id_ordem_compra_gado = p_id_ordem_compra_gado
         and a.id_preco_originacao_item = c.id_preco_originacao_item
         and (c.valor_negociado is null or c.valor_negociado = c.valor_tabela)
         and a.id_preco_originacao is distinct from v_tabela;
    end if;

    insert into vorta_pec.preco_originacao_item_oc
      (id_preco_originacao_item_oc, id_preco_originacao_item, id_ordem_compra_gado, valor_tabela,
       valor_negociado)
    select nextval('vorta_pec.sq_preco_originacao_item_oc'), n.id_preco_originacao_item, p_id_ordem_compra_gado,
           n.valor_base, n.valor_base
      from vorta_pec.preco_originacao_item n
     where n.id_preco_originacao = v_tabela
       and not exists (select 1
                         from vorta_pec.preco_originacao_item_oc c
                         join vorta_pec.preco_originacao_item a
                           on a.id_preco_originacao_item = c.id_preco_originacao_item
                        where c.id_ordem_compra_gado = p_id_ordem_compra_gado
                          and a.id_especie_gado = n.id_especie_gado)
     order by n.id_especie_gado;
  end
  $$;

create function vorta_pec_pkg_preco_originacao.tabela_ordem_alterada()
  returns trigger
  language plpgsql
  as $$
  begin
    call vorta_pec_pkg_preco_originacao.copiar_tabela_ordem(new.id_ordem_compra_gado);
    return null;
  end
  $$;

create trigger ordem_compra_gado_tabela_preco
  after insert on vorta_pec.ordem_compra_gado
  for each row when (new.id_preco_originacao is not null)
  execute function vorta_pec_pkg_preco_originacao.tabela_ordem_alterada();
create trigger ordem_compra_gado_troca_tabela_preco
  after update of id_preco_originacao on vorta_pec.ordem_compra_gado
  for each row when (new.id_preco_originacao is distinct from old.id_preco_originacao)
  execute function vorta_pec_pkg_preco_originacao.tabela_ordem_alterada();
