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
