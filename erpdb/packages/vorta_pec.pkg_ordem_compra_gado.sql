-- vorta_pec.pkg_ordem_compra_gado: the states of a livestock purchase order.
--
-- Each action moves the order from the state it needs to the next one and
-- raises a readable message when the order is not in that state. The screens
-- read the state back after the call. The checks of the real package on
-- transport plans, receipts and invoices belong to those processes.

create schema vorta_pec_pkg_ordem_compra_gado;

create function vorta_pec_pkg_ordem_compra_gado.descricao_situacao(p_situacao varchar)
  returns varchar
  language sql immutable
  as $$
    select case p_situacao
             when 'PE' then 'Pendente'
             when 'FE' then 'Fechada'
             when 'AP' then 'Aprovada'
             when 'RE' then 'Recebida'
             when 'AC' then 'Calculada'
             when 'CA' then 'Cancelada'
           end
  $$;

-- Moves the order from one of the states to the new one, with the stamps.
create procedure vorta_pec_pkg_ordem_compra_gado.muda_situacao(
    p_id_ordem_compra_gado numeric,
    p_de                   varchar[],
    p_para                 varchar)
  language plpgsql
  as $$
  declare
    v_situacao varchar;
  begin
    select situacao into v_situacao
      from vorta_pec.ordem_compra_gado
     where id_ordem_compra_gado = p_id_ordem_compra_gado
       for update;
    if not found then
      raise exception 'Ordem de compra % não encontrada.', p_id_ordem_compra_gado;
    end if;
    if not v_situacao = any (p_de) then
      raise exception 'Ordem de compra % está %: ação não permitida.', p_id_ordem_compra_gado,
        vorta_pec_pkg_ordem_compra_gado.descricao_situacao(v_situacao);
    end if;
    update vorta_pec.ordem_compra_gado
       set situacao = p_para,
           usuario_fechamento = case when p_para = 'FE' then upper(session_user) else usuario_fechamento end,
           data_fechamento = case when p_para = 'FE' then sysdate() else data_fechamento end,
           usuario_aprovacao = case when p_para = 'AP' then upper(session_user) else usuario_aprovacao end,
           data_aprovacao = case when p_para = 'AP' then sysdate() else data_aprovacao end
     where id_ordem_compra_gado = p_id_ordem_compra_gado;
  end
  $$;

create procedure vorta_pec_pkg_ordem_compra_gado.fechar(p_id_ordem_compra_gado numeric)
  language sql as $$ call vorta_pec_pkg_ordem_compra_gado.muda_situacao(p_id_ordem_compra_gado, array['PE'], 'FE') $$;
create procedure vorta_pec_pkg_ordem_compra_gado.desfazer_fechar(p_id_ordem_compra_gado numeric)
  language sql as $$ call vorta_pec_pkg_ordem_compra_gado.muda_situacao(p_id_ordem_compra_gado, array['FE'], 'PE') $$;
create procedure vorta_pec_pkg_ordem_compra_gado.cancelar(p_id_ordem_compra_gado numeric)
  language sql as $$ call vorta_pec_pkg_ordem_compra_gado.muda_situacao(p_id_ordem_compra_gado, array['PE', 'FE', 'AP'], 'CA') $$;
create procedure vorta_pec_pkg_ordem_compra_gado.desfazer_cancelar(p_id_ordem_compra_gado numeric)
  language sql as $$ call vorta_pec_pkg_ordem_compra_gado.muda_situacao(p_id_ordem_compra_gado, array['CA'], 'PE') $$;
create procedure vorta_pec_pkg_ordem_compra_gado.aprovar(p_id_ordem_compra_gado numeric)
  language sql as $$ call vorta_pec_pkg_ordem_compra_gado.muda_situacao(p_id_ordem_compra_gado, array['FE'], 'AP') $$;
create procedure vorta_pec_pkg_ordem_compra_gado.desfazer_aprovar(p_id_ordem_compra_gado numeric)
  language sql as $$ call vorta_pec_pkg_ordem_compra_gado.muda_situacao(p_id_ordem_compra_gado, array['AP'], 'FE') $$;
create procedure vorta_pec_pkg_ordem_compra_gado.calcular(p_id_ordem_compra_gado numeric, p_codigo_empresa numeric)
  language sql as $$ call vorta_pec_pkg_ordem_compra_gado.muda_situacao(p_id_ordem_compra_gado, array['RE'], 'AC') $$;
create procedure vorta_pec_pkg_ordem_compra_gado.desfazer_calcular(p_id_ordem_compra_gado numeric)
  language sql as $$ call vorta_pec_pkg_ordem_compra_gado.muda_situacao(p_id_ordem_compra_gado, array['AC'], 'RE') $$;

-- Generates the approval of the order's current modification (the detail form
-- calls it when it closes after a modification was started). No commit: the
-- caller commits.
create procedure vorta_pec_pkg_ordem_compra_gado.gera_aprov_modificacao_oc(p_id_ordem_compra_gado numeric)
  language sql as $$
    insert into vorta_pec.aprovacao_modificacao_oc (id_ordem_compra_gado, id_modifica_oc)
    select id_ordem_compra_gado, id_modifica_oc
      from vorta_pec.ordem_compra_gado
     where id_ordem_compra_gado = p_id_ordem_compra_gado
  $$;

-- Links the order to a receiving order (an order row of type 'R'). No commit.
create procedure vorta_pec_pkg_ordem_compra_gado.vincular_ordem_recebimento(
    p_id_ordem_compra_gado numeric, p_id_ordem_recebimento numeric)
  language plpgsql as $$
  begin
    if not exists (select 1 from vorta_pec.ordem_compra_gado
                    where id_ordem_compra_gado = p_id_ordem_recebimento and tipo_registro = 'R') then
      raise exception 'Ordem de recebimento % não encontrada.', p_id_ordem_recebimento;
    end if;
    if exists (select 1 from vorta_pec.ordem_compra_gado
                where id_ordem_recebimento = p_id_ordem_recebimento
                  and id_ordem_compra_gado <> p_id_ordem_compra_gado) then
      raise exception 'Ordem de recebimento % já vinculada a outra ordem de compra.', p_id_ordem_recebimento;
    end if;
    update vorta_pec.ordem_compra_gado
       set id_ordem_recebimento = p_id_ordem_recebimento
     where id_ordem_compra_gado = p_id_ordem_compra_gado;
    if not found then
      raise exception 'Ordem de compra % não encontrada.', p_id_ordem_compra_gado;
    end if;
  end
  $$;

-- Removes the order's link to its receiving order. No commit.
create procedure vorta_pec_pkg_ordem_compra_gado.desvincular_ordem_recebimento(p_id_ordem_compra_gado numeric)
  language plpgsql as $$
  begin
    update vorta_pec.ordem_compra_gado
       set id_ordem_recebimento = null
     where id_ordem_compra_gado = p_id_ordem_compra_gado;
    if not found then
      raise exception 'Ordem de compra % não encontrada.', p_id_ordem_compra_gado;
    end if;
  end
  $$;

-- Starts a modification of the order: a modifica_oc row with the order's
-- current items and terms, whose key the order keeps. No commit.
create procedure vorta_pec_pkg_ordem_compra_gado.gera_log_modificao_oc(p_id_ordem_compra_gado numeric)
  language plpgsql as $$
  declare
    v_id numeric;
  begin
    if not exists (select 1 from vorta_pec.ordem_compra_gado where id_ordem_compra_gado = p_id_ordem_compra_gado) then
      raise exception 'Ordem de compra % não encontrada.', p_id_ordem_compra_gado;
    end if;
    insert into vorta_pec.modifica_oc (id_ordem_compra_gado, usuario)
    values (p_id_ordem_compra_gado, upper(session_user))
    returning id_modifica_oc into v_id;
    insert into vorta_pec.modifica_oc_item (id_modifica_oc, id_ordem_compra_gado, id_especie_gado, quantidade)
    select v_id, id_ordem_compra_gado, id_especie_gado, quantidade
      from vorta_pec.item_ordem_compra_gado where id_ordem_compra_gado = p_id_ordem_compra_gado;
    insert into vorta_pec.modifica_oc_prazo (id_modifica_oc, id_ordem_compra_gado, data, porcentagem)
    select v_id, id_ordem_compra_gado, data, porcentagem
      from vorta_pec.forma_pagamento_ordem_compra where id_ordem_compra_gado = p_id_ordem_compra_gado;
    update vorta_pec.ordem_compra_gado set id_modifica_oc = v_id
     where id_ordem_compra_gado = p_id_ordem_compra_gado;
  end
  $$;
