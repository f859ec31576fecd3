-- vorta_fis.pkg_inconsistencia_contabil: the accounting inconsistencies shown
-- to the user after the online accounting refused a document.

create schema vorta_fis_pkg_inconsistencia_contabil;

-- Fills the session's inconsistency list with the pending documents of the
-- working company (of every company when none is chosen), replacing what an
-- earlier call left there.
create procedure vorta_fis_pkg_inconsistencia_contabil.grava_inconsistencia()
  language plpgsql
  as $$
begin
  delete from vorta_fis.inconsistencia_contabilizacao;
  insert into vorta_fis.inconsistencia_contabilizacao
         (codigo_empresa, data, chave, especie, documento, descricao_erro)
  select p.codigo_empresa, p.data, p.chave, p.especie, p.documento, p.descricao_erro
    from vorta_fis.contabilizacao_pendencia p
   where p.codigo_empresa = coalesce(vorta_pkg_vorta.get_empresa(), p.codigo_empresa);
end
$$;

-- Empties the session's inconsistency list.
create procedure vorta_fis_pkg_inconsistencia_contabil.zera_inconsistencia()
  language plpgsql
  as $$
begin
  delete from vorta_fis.inconsistencia_contabilizacao;
end
$$;
