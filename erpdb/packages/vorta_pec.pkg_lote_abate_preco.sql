-- vorta_pec.pkg_lote_abate_preco: a lot's price rows, built by the database.
--
-- While the session's g_gerar_registros is 1 (the order detail form is
-- shown), every change of a lot's carcass weighings rebuilds its dead-weight
-- price rows: one per class, typification, quality and species, with the
-- heads and gross weight of its weighings. A row keeps its prices and what
-- the buyer corrected; a combination without weighings keeps its row with 0
-- heads, unless its weighings were deleted (the weighing generator's undo)
-- and the row is still as the database made it: then it goes with them. The live-weight negotiation of a lot rebuilds its live-weight row
-- (vorta_pec.pkg_ordem_compra_gado.gerar_lote_abate_preco_lote). Nothing
-- here commits.

create schema if not exists vorta_pec_pkg_lote_abate_preco;

create or replace procedure vorta_pec_pkg_lote_abate_preco.gerar_precos_pesagem(p_id_lote_abate numeric)
  language plpgsql
  as $$
  begin
    update vorta_pec.lote_abate_preco p
       set quantidade = 0, quantidade_acerto = 0, peso = 0, peso_liquido = 0
     where p.id_lote_abate = p_id_lote_abate
       and p.tipo_peso = 'M'
       and not exists (select from vorta_pec.carcaca_pesagem cp
                        where cp.id_lote_abate = p.id_lote_abate
                          and cp.id_classificacao_pesagem is not distinct from p.id_classificacao_pesagem
                          and cp.id_tipificacao_gado is not distinct from p.id_tipificacao_gado
                          and cp.id_qualidade_carcaca is not distinct from p.id_qualidade_carcaca
                          and cp.id_especie_gado is not distinct from p.id_especie_gado);
    with c as (
      select cp.id_classificacao_pesagem, cp.id_tipificacao_gado, cp.id_qualidade_carcaca, cp.id_especie_gado,
             count(*) quantidade, sum(coalesce(cp.peso1, 0) + coalesce(cp.peso2, 0)) peso
        from vorta_pec.carcaca_pesagem cp
       where cp.id_lote_abate = p_id_lote_abate
       group by 1, 2, 3, 4)
    update vorta_pec.lote_abate_preco p
       -- A settled-head count the buyer corrected (it differs from the weighed
       -- heads) stays as he left it.
       set quantidade = c.quantidade,
           quantidade_acerto = case when coalesce(p.quantidade_acerto, p.quantidade) <> p.quantidade
                                    then p.quantidade_acerto else c.quantidade end,
           peso = c.peso,
           peso_liquido = round(c.peso - c.peso * coalesce(p.desconto, 0) / 100 - coalesce(p.desconto_peso, 0), 3)
      from c
     where p.id_lote_abate = p_id_lote_abate
       and p.tipo_peso = 'M'
       and c.id_classificacao_pesagem is not distinct from p.id_classificacao_pesagem
       and c.id_tipificacao_gado is not distinct from p.id_tipificacao_gado
       and c.id_qualidade_carcaca is not distinct from p.id_qualidade_carcaca
       and c.id_especie_gado is not distinct from p.id_especie_gado;
    insert into vorta_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso,
        id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, id_especie_gado,
        quantidade, quantidade_acerto, peso, desconto, desconto_peso, peso_liquido,
        valor_unitario_original, valor_unitario, id_especie_gado_nota, especie_pauta, valor_desconto_funrural)
    select nextval('vorta_pec.sq_lote_abate_preco'), p_id_lote_abate, 'M',
           c.id_classificacao_pesagem, c.id_tipificacao_gado, c.id_qualidade_carcaca, c.id_especie_gado,
           c.quantidade, c.quantidade, c.peso, 0, 0, c.peso,
           i.valor_arroba, i.valor_arroba, c.id_especie_gado, c.id_especie_gado, 0
      from (select cp.id_classificacao_pesagem, cp.id_tipificacao_gado, cp.id_qualidade_carcaca, cp.id_especie_gado,
                   count(*) quantidade, sum(coalesce(cp.peso1, 0) + coalesce(cp.peso2, 0)) peso
              from vorta_pec.carcaca_pesagem cp
             where cp.id_lote_abate = p_id_lote_abate
             group by 1, 2, 3, 4) c
      join vorta_pec.lote_abate l on l.id_lote_abate = p_id_lote_abate
      left join lateral (select it.valor_arroba from vorta_pec.item_ordem_compra_gado it
                          where it.id_ordem_compra_gado = l.id_ordem_compra_gado
                            and it.id_especie_gado = c.id_especie_gado
                          order by it.id_item_ordem_compra_gado limit 1) i on true
     where not exists (select from vorta_pec.lote_abate_preco p
                        where p.id_lote_abate = p_id_lote_abate
                          and p.tipo_peso = 'M'
                          and c.id_classificacao_pesagem is not distinct from p.id_classificacao_pesagem
                          and c.id_tipificacao_gado is not distinct from p.id_tipificacao_gado
                          and c.id_qualidade_carcaca is not distinct from p.id_qualidade_carcaca
                          and c.id_especie_gado is not distinct from p.id_especie_gado);
  end
  $$;

-- The dead-weight rows of a lot left without weighings that nobody worked
-- on: the prices, discounts, species, Funrural and justification the
-- database gave them, no released price, no condemnation row of theirs.
create or replace procedure vorta_pec_pkg_lote_abate_preco.remover_precos_sem_pesagem(p_id_lote_abate numeric)
  language plpgsql
  as $$
  begin
    delete from vorta_pec.lote_abate_preco p
     where p.id_lote_abate = p_id_lote_abate
       and p.tipo_peso = 'M'
       and coalesce(p.quantidade, 0) = 0
       and coalesce(p.quantidade_acerto, 0) = 0
       and not exists (select from vorta_pec.carcaca_pesagem cp
                        where cp.id_lote_abate = p.id_lote_abate
                          and cp.id_classificacao_pesagem is not distinct from p.id_classificacao_pesagem
                          and cp.id_tipificacao_gado is not distinct from p.id_tipificacao_gado
                          and cp.id_qualidade_carcaca is not distinct from p.id_qualidade_carcaca
                          and cp.id_especie_gado is not distinct from p.id_especie_gado)
       and coalesce(p.desconto, 0) = 0
       and coalesce(p.desconto_peso, 0) = 0
       and coalesce(p.valor_desconto_funrural, 0) = 0
       and coalesce(p.valor_bonus, 0) = 0
       and p.valor_unitario is not distinct from p.valor_unitario_original
       and p.id_especie_gado_nota is not distinct from p.id_especie_gado
       and p.especie_pauta is not distinct from p.id_especie_gado
       and p.justificativa_alteracao_valor is null
       and p.id_motivo_reclassificacao is null
       and p.id_lote_abate_preco_condenacao is null
       and p.situacao_aprovacao is null
       and not exists (select from vorta_pec.lote_abate_preco_liberado l
                        where l.id_lote_abate_preco = p.id_lote_abate_preco)
       and not exists (select from vorta_pec.lote_abate_preco c
                        where c.id_lote_abate_preco_condenacao = p.id_lote_abate_preco);
  end
  $$;

create or replace function vorta_pec_pkg_lote_abate_preco.pesagem_alterada()
  returns trigger
  language plpgsql
  as $$
  begin
    if coalesce(current_setting('vorta_pec_pkg_lote_abate_preco.g_gerar_registros', true), '0') = '1' then
      if tg_op in ('UPDATE', 'DELETE') then
        call vorta_pec_pkg_lote_abate_preco.gerar_precos_pesagem(old.id_lote_abate);
      end if;
      if tg_op = 'DELETE' then
        call vorta_pec_pkg_lote_abate_preco.remover_precos_sem_pesagem(old.id_lote_abate);
      end if;
      if tg_op in ('INSERT', 'UPDATE') and (tg_op = 'INSERT' or new.id_lote_abate <> old.id_lote_abate) then
        call vorta_pec_pkg_lote_abate_preco.gerar_precos_pesagem(new.id_lote_abate);
      end if;
    end if;
    return null;
  end
  $$;

drop trigger if exists carcaca_pesagem_gera_preco on vorta_pec.carcaca_pesagem;
create trigger carcaca_pesagem_gera_preco
  after insert or update or delete on vorta_pec.carcaca_pesagem
  for each row execute function vorta_pec_pkg_lote_abate_preco.pesagem_alterada();

-- The lot's live-weight row from its negotiation: the farm weight less the
-- slaughter occurrences' kilograms at the negotiated yield, priced by the
-- order's first item. A lot without a farm weight loses its live-weight row's
-- heads.
create or replace procedure vorta_pec_pkg_ordem_compra_gado.gerar_lote_abate_preco_lote(p_id_lote_abate numeric)
  language plpgsql
  as $$
  declare
    v_lote    record;
    v_item    record;
    v_desc    numeric;
    v_cabecas numeric;
    v_peso    numeric;
  begin
    select l.*, o.codigo_empresa into v_lote
      from vorta_pec.lote_abate l
      join vorta_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
     where l.id_lote_abate = p_id_lote_abate;
    if not found then
      raise exception 'Lote de abate % não encontrado.', p_id_lote_abate;
    end if;
    select i.id_especie_gado, i.valor_arroba into v_item
      from vorta_pec.item_ordem_compra_gado i
     where i.id_ordem_compra_gado = v_lote.id_ordem_compra_gado
     order by i.id_item_ordem_compra_gado limit 1;
    select coalesce(sum(o.desconto_quilos), 0) into v_desc
      from vorta_pec.registro_abate_ocorrencia o
      join vorta_pec.registro_abate r on r.id_registro_abate = o.id_registro_abate
      join vorta_pec.carcaca_pesagem cp on cp.id_carcaca_pesagem = r.id_carcaca_pesagem
     where cp.id_lote_abate = p_id_lote_abate;
    select coalesce(sum(lac.quantidade), 0) into v_cabecas
      from vorta_pec.lote_abate_curral lac where lac.id_lote_abate = p_id_lote_abate;
    if v_cabecas = 0 then
      select count(*) into v_cabecas from vorta_pec.carcaca_pesagem cp where cp.id_lote_abate = p_id_lote_abate;
    end if;
    v_peso := greatest(coalesce(v_lote.peso_fazenda, 0) - v_desc, 0);
    update vorta_pec.lote_abate_preco
       set peso = v_peso, percentual_aproveitamento = v_lote.rendimento_negociado,
           quantidade = case when v_peso > 0 then greatest(v_cabecas, 1) else 0 end,
           quantidade_acerto = case when v_peso > 0 then greatest(v_cabecas, 1) else 0 end,
           peso_liquido = round(v_peso * coalesce(v_lote.rendimento_negociado, 0) / 100, 3)
     where id_lote_abate = p_id_lote_abate and tipo_peso = 'V';
    if not found and v_peso > 0 then
      insert into vorta_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, id_especie_gado,
          id_especie_gado_nota, especie_pauta, quantidade, quantidade_acerto, peso, desconto, desconto_peso,
          percentual_aproveitamento, peso_liquido, valor_unitario_original, valor_unitario, valor_desconto_funrural)
      values (nextval('vorta_pec.sq_lote_abate_preco'), p_id_lote_abate, 'V', v_item.id_especie_gado,
          v_item.id_especie_gado, v_item.id_especie_gado, greatest(v_cabecas, 1), greatest(v_cabecas, 1), v_peso,
          0, 0, v_lote.rendimento_negociado, round(v_peso * coalesce(v_lote.rendimento_negociado, 0) / 100, 3),
          v_item.valor_arroba, v_item.valor_arroba, 0);
    end if;
  end
  $$;

-- The daily purchase limit's balance of an order, reprocessed after a lot
-- changes. The lot-closing screens own the real balance; this stand-in only
-- keeps the call valid when they have not defined it.
do $$
begin
  if not exists (select from pg_proc p join pg_namespace n on n.oid = p.pronamespace
                  where n.nspname = 'vorta_pec_pkg_alcada_compra_diaria' and p.proname = 'reprocessa_saldo_pela_oc') then
    create schema if not exists vorta_pec_pkg_alcada_compra_diaria;
    create procedure vorta_pec_pkg_alcada_compra_diaria.reprocessa_saldo_pela_oc(
        p_codigo_empresa numeric, p_id_ordem_compra_gado numeric)
      language plpgsql as 'begin null; end';
  end if;
end
$$;

-- Symbol of a currency; discount of a weight class in a currency.
create schema if not exists vorta_fin_pkg_indice;
create or replace function vorta_fin_pkg_indice.cifra_moeda(p_codigo_indice numeric)
  returns varchar
  language sql stable
  as $$ select i.cifra from vorta_fin.indice i where i.codigo_indice = p_codigo_indice $$;
create schema if not exists vorta_pec_pkg_classificacao_pesagem;
create or replace function vorta_pec_pkg_classificacao_pesagem.valor_desconto_por_indice(
    p_id_classificacao_pesagem numeric, p_codigo_indice numeric)
  returns numeric
  language sql stable
  as $$
    select coalesce(c.valor_desconto, 0) from vorta_pec.classificacao_pesagem c
     where c.id_classificacao_pesagem = p_id_classificacao_pesagem
  $$;
