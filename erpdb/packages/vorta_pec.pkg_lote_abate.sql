-- vorta_pec.pkg_lote_abate: texts of a slaughter lot for its documents.

create schema if not exists vorta_pec_pkg_lote_abate;

-- The pens of the lot, in order, separated by ", "; null when it has none.
-- p_tipo is accepted for the callers that pass it; every value lists the pens.
create or replace function vorta_pec_pkg_lote_abate.currais(
    p_id_lote_abate numeric,
    p_tipo          numeric default null)
  returns varchar
  language sql stable
  as $$
    select string_agg(c.curral, ', ' order by c.curral)
      from (select distinct lac.curral
              from vorta_pec.lote_abate_curral lac
             where lac.id_lote_abate = p_id_lote_abate) c
  $$;

-- The properties the lot's cattle came from, with their city
-- ("FAZENDA SANTA LUZIA - NOVA XAVANTINA/MT"), separated by ", "; null when
-- nothing was received into its pens.
create or replace function vorta_pec_pkg_lote_abate.propriedade_rural_lote(
    p_id_lote_abate numeric)
  returns varchar
  language sql stable
  as $$
    select string_agg(p.texto, ', ' order by p.texto)
      from (select distinct concat_ws(' - ', pr.descricao, ci.descricao || '/' || ci.uf) texto
              from vorta_pec.lote_abate_curral lac
              join vorta_pec.item_recebimento_gado irg on irg.id_item_recebimento_gado = lac.id_item_recebimento_gado
              join vorta_pec.recebimento_gado rg on rg.id_recebimento_gado = irg.id_recebimento_gado
              join vorta_pec.propriedade_rural pr on pr.id_propriedade_rural = rg.id_propriedade_rural
              left join vorta_fin.cep cep on cep.cep = pr.cep
              left join vorta_fin.cidade ci on ci.id_cidade = cep.codigo_cidade
             where lac.id_lote_abate = p_id_lote_abate) p
  $$;

-- The producer's invoices of the lot's settlements, by number ("1520, 1521");
-- null when the lot is not settled.
create or replace function vorta_pec_pkg_lote_abate.notas_fiscais(
    p_id_lote_abate numeric)
  returns varchar
  language sql stable
  as $$
    select string_agg(distinct cast(ne.numero_nota as varchar), ', ')
      from vorta_pec.acerto_lote al
      join vorta_pec.acerto_nota_fiscal anf on anf.id_acerto = al.id_acerto
      join vorta_mat.nota_entrada ne on ne.sequencial_nota_entrada = anf.sequencial_nota_entrada
     where al.id_lote_abate = p_id_lote_abate
       and ne.numero_nota is not null
  $$;

-- Texts and counts of a lot for the lots tab ---------------------------------------

-- The first receipt that delivered cattle into the lot's pens; null when
-- nothing of the lot was received.
create or replace function vorta_pec_pkg_lote_abate.recebimento_lote(p_id_lote_abate numeric)
  returns numeric
  language sql stable
  as $$
    select min(irg.id_recebimento_gado)
      from vorta_pec.lote_abate_curral lac
      join vorta_pec.item_recebimento_gado irg on irg.id_item_recebimento_gado = lac.id_item_recebimento_gado
     where lac.id_lote_abate = p_id_lote_abate
  $$;

-- The producer of that receipt. The receipt is a sub-select, worked out once:
-- called in the condition, the function ran once per receipt of the table
-- (the lots tab of an order with 200 lots spent 31 of its 100 ms there).
create or replace function vorta_pec_pkg_lote_abate.nome_pecuarista_lote(p_id_lote_abate numeric)
  returns varchar
  language sql stable
  as $$
    select e.nome
      from vorta_pec.recebimento_gado rg
      join vorta_ven.entidade e on e.id_entidade = rg.id_entidade_proprietario
     where rg.id_recebimento_gado = (select min(irg.id_recebimento_gado)
                                       from vorta_pec.lote_abate_curral lac
                                       join vorta_pec.item_recebimento_gado irg
                                         on irg.id_item_recebimento_gado = lac.id_item_recebimento_gado
                                      where lac.id_lote_abate = p_id_lote_abate)
  $$;

-- The order's producer; null without one.
create or replace function vorta_pec_pkg_lote_abate.nome_pecuarista(p_id_ordem_compra_gado numeric)
  returns varchar
  language sql stable
  as $$
    select e.nome
      from vorta_pec.ordem_compra_gado o
      join vorta_ven.entidade e on e.id_entidade = o.id_entidade_proprietario
     where o.id_ordem_compra_gado = p_id_ordem_compra_gado
  $$;

-- The order's property.
create or replace function vorta_pec_pkg_lote_abate.propriedade_rural(p_id_ordem_compra_gado numeric)
  returns varchar
  language sql stable
  as $$
    select pr.descricao
      from vorta_pec.ordem_compra_gado o
      join vorta_pec.propriedade_rural pr on pr.id_propriedade_rural = o.id_propriedade_rural
     where o.id_ordem_compra_gado = p_id_ordem_compra_gado
  $$;

-- Heads of the lot sent to rendering: weighings whose typification goes to
-- the rendering plant.
create or replace function vorta_pec_pkg_lote_abate.quantidade_graxaria(p_id_lote_abate numeric)
  returns numeric
  language sql stable
  as $$
    select count(*)::numeric
      from vorta_pec.carcaca_pesagem cp
      join vorta_pec.tipificacao_gado t on t.id_tipificacao_gado = cp.id_tipificacao_gado
     where cp.id_lote_abate = p_id_lote_abate
       and t.graxaria = 1
  $$;

-- Moving a lot in its day's slaughter sequence ----------------------------------------
-- The lot swaps places with its neighbour among the day's lots of the
-- company's orders on the line (every line when 0); at either end nothing
-- moves. The caller commits.
create or replace procedure vorta_pec_pkg_lote_abate.move_abate(
    p_id_lote_abate numeric, p_data timestamp, p_codigo_empresa numeric, p_id_linha_producao numeric,
    p_passo integer)
  language plpgsql as $$
declare
  v_ids numeric[];
  v_pos integer;
  v_seq_a numeric;
  v_seq_b numeric;
begin
  select array_agg(l.id_lote_abate order by l.sequencia, l.numero_lote, l.id_lote_abate) into v_ids
    from vorta_pec.lote_abate l
    join vorta_pec.ordem_compra_gado c on c.id_ordem_compra_gado = l.id_ordem_compra_gado
   where date_trunc('day', l.data) = date_trunc('day', p_data)
     and c.codigo_empresa = p_codigo_empresa
     and (coalesce(p_id_linha_producao, 0) = 0 or c.id_linha_producao = p_id_linha_producao);
  v_pos := array_position(v_ids, p_id_lote_abate);
  if v_pos is null or v_pos + p_passo < 1 or v_pos + p_passo > cardinality(v_ids) then
    return;
  end if;
  -- Renumber the day first so that equal or empty sequences still move.
  for i in 1 .. cardinality(v_ids) loop
    update vorta_pec.lote_abate set sequencia = i where id_lote_abate = v_ids[i];
  end loop;
  v_seq_a := v_pos;
  v_seq_b := v_pos + p_passo;
  update vorta_pec.lote_abate set sequencia = v_seq_b where id_lote_abate = v_ids[v_pos];
  update vorta_pec.lote_abate set sequencia = v_seq_a where id_lote_abate = v_ids[v_pos + p_passo];
end
$$;
create or replace procedure vorta_pec_pkg_lote_abate.adianta_abate(
    p_id_lote_abate numeric, p_data timestamp, p_codigo_empresa numeric, p_id_linha_producao numeric)
  language sql as $$ call vorta_pec_pkg_lote_abate.move_abate(p_id_lote_abate, p_data, p_codigo_empresa,
                                                              p_id_linha_producao, -1) $$;
create or replace procedure vorta_pec_pkg_lote_abate.retarda_abate(
    p_id_lote_abate numeric, p_data timestamp, p_codigo_empresa numeric, p_id_linha_producao numeric)
  language sql as $$ call vorta_pec_pkg_lote_abate.move_abate(p_id_lote_abate, p_data, p_codigo_empresa,
                                                              p_id_linha_producao, 1) $$;

-- Releasing a lot for invoicing and undoing it ----------------------------------------
create or replace procedure vorta_pec_pkg_lote_abate.liberar_faturamento(p_id_lote_abate numeric)
  language plpgsql as $$
begin
  update vorta_pec.lote_abate set data_liberacao_fat = localtimestamp(0)
   where id_lote_abate = p_id_lote_abate;
  if not found then
    raise exception 'Lote % não encontrado', p_id_lote_abate;
  end if;
end
$$;
-- A lot held by a settlement that is not cancelled keeps its release.
create or replace procedure vorta_pec_pkg_lote_abate.desfazer_liberacao_faturamento(p_id_lote_abate numeric)
  language plpgsql as $$
begin
  if exists (select 1 from vorta_pec.acerto_lote al
               join vorta_pec.acerto a on a.id_acerto = al.id_acerto
              where al.id_lote_abate = p_id_lote_abate and coalesce(a.cancelado, 0) = 0) then
    raise exception 'O Lote está em um acerto e não pode ter a liberação para o faturamento desfeita.';
  end if;
  update vorta_pec.lote_abate set data_liberacao_fat = null, data_liberacao_fat_wf = null
   where id_lote_abate = p_id_lote_abate;
end
$$;

-- Closing a lot's weighing ------------------------------------------------------------
-- The close stamps the lot; a lot closed already is refused.
create or replace procedure vorta_pec_pkg_lote_abate.encerrar_pesagem(
    p_id_lote_abate numeric, p_codigo_empresa numeric)
  language plpgsql as $$
begin
  update vorta_pec.lote_abate
     set data_encerramento = localtimestamp(0), usuario_encerramento = current_user
   where id_lote_abate = p_id_lote_abate and data_encerramento is null;
  if not found then
    raise exception 'Lote % não encontrado ou já encerrado', p_id_lote_abate;
  end if;
end
$$;

-- The typification bonuses of the lot's carcasses are worked out by the
-- settlement; the close only needs the call to be accepted.
create schema if not exists vorta_pec_pkg_carcaca_pesagem;
create or replace procedure vorta_pec_pkg_carcaca_pesagem.atualiza_bonus_tipificacao(
    p_id_lote_abate numeric, p_codigo_empresa numeric)
  language plpgsql as $$
begin
  if not exists (select 1 from vorta_pec.lote_abate where id_lote_abate = p_id_lote_abate) then
    raise exception 'Lote % não encontrado', p_id_lote_abate;
  end if;
end
$$;

-- A carcass and its slaughter record take the classification the user chose,
-- written under replication mode, which is switched off again also when the
-- update fails.
create or replace procedure vorta_pec_pkg_carcaca_pesagem.reclassifica(
    p_id_carcaca_pesagem numeric, p_id_classificacao_pesagem numeric, p_id_especie numeric,
    p_id_tipificacao numeric, p_id_qualidade numeric, p_id_tipificacao_b numeric, p_id_qualidade_b numeric)
  language plpgsql as $$
begin
  perform set_config('vorta.pkg_rpl', '1', true);
  begin
    update vorta_pec.carcaca_pesagem
       set id_classificacao_pesagem = p_id_classificacao_pesagem, id_qualidade_carcaca = p_id_qualidade,
           id_tipificacao_gado = p_id_tipificacao, id_especie_gado = p_id_especie,
           id_tipificacao_gado_b = p_id_tipificacao_b, id_qualidade_carcaca_b = p_id_qualidade_b,
           modificado = 1
     where id_carcaca_pesagem = p_id_carcaca_pesagem;
    if not found then
      raise exception 'Carcaça % não encontrada', p_id_carcaca_pesagem;
    end if;
    update vorta_pec.registro_abate
       set id_especie = p_id_especie, id_qualidade = p_id_qualidade, id_qualidade_b = p_id_qualidade_b,
           id_tipificacao = p_id_tipificacao, id_tipificacao_b = p_id_tipificacao_b
     where id_carcaca_pesagem = p_id_carcaca_pesagem;
  exception when others then
    perform set_config('vorta.pkg_rpl', '0', true);
    raise;
  end;
  perform set_config('vorta.pkg_rpl', '0', true);
end
$$;

-- The close of a lot's weighing: the typification bonuses, then the close.
create or replace procedure vorta_pec_pkg_carcaca_pesagem.encerra_lote(
    p_id_lote_abate numeric, p_codigo_empresa numeric)
  language plpgsql as $$
begin
  call vorta_pec_pkg_carcaca_pesagem.atualiza_bonus_tipificacao(p_id_lote_abate, p_codigo_empresa);
  call vorta_pec_pkg_lote_abate.encerrar_pesagem(p_id_lote_abate, p_codigo_empresa);
end
$$;
-- The due dates of a lot's settlement ("10/01/2027, 10/02/2027"): the payment
-- forms of its open settlements, else the order's payment terms; null when
-- neither has a date.
create or replace function vorta_pec_pkg_lote_abate.vencimento_acerto(p_id_lote_abate numeric)
  returns varchar
  language sql stable
  as $$
    select coalesce(
      (select string_agg(to_char(d.data, 'DD/MM/YYYY'), ', ' order by d.data)
         from (select distinct date_trunc('day', afp.data) data
                 from vorta_pec.acerto_lote al
                 join vorta_pec.acerto a on a.id_acerto = al.id_acerto
                 join vorta_pec.acerto_forma_pagamento afp on afp.id_acerto = a.id_acerto
                where al.id_lote_abate = p_id_lote_abate and coalesce(a.cancelado, 0) = 0
                  and afp.data is not null) d),
      (select string_agg(to_char(d.data, 'DD/MM/YYYY'), ', ' order by d.data)
         from (select distinct date_trunc('day', f.data) data
                 from vorta_pec.lote_abate la
                 join vorta_pec.forma_pagamento_ordem_compra f
                   on f.id_ordem_compra_gado = la.id_ordem_compra_gado
                where la.id_lote_abate = p_id_lote_abate and f.data is not null) d))
  $$;
-- The notes of the lot's pens, in pen order ("CURRAL 07: 2 MANCOS"), separated
-- by "; "; null when no pen has one.
create or replace function vorta_pec_pkg_lote_abate.observacao_currais(p_id_lote_abate numeric)
  returns varchar
  language sql stable
  as $$
    select string_agg(o.texto, '; ' order by o.texto)
      from (select distinct lac.curral || ': ' || trim(lac.observacao) texto
              from vorta_pec.lote_abate_curral lac
             where lac.id_lote_abate = p_id_lote_abate
               and trim(lac.observacao) <> '') o
  $$;
