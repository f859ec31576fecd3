-- vorta_mat.pkg_integracao_log: the integration log written by the server.

create schema vorta_mat_pkg_integracao_log;

-- One row per call. A call that was not executed stays pending. A row for a
-- resource that is not registered is not written. Resolving pending rows and
-- the contingency id are accepted and not used by the stand-in.
create procedure vorta_mat_pkg_integracao_log.inserir_log(
    p_id_integracao_recurso        numeric,
    p_identificador                varchar,
    p_chave                        varchar,
    p_situacao                     varchar,
    p_jsonenvio                    text,
    p_jsonretorno                  text,
    p_mensagemretorno              text,
    p_resolve_pendencia            numeric,
    p_id_dorvalisapi_contingencia  numeric)
  language plpgsql
  as $$
  declare
    novo numeric;
  begin
    if not exists (select 1 from vorta_mat.integracao_recurso
                    where id_integracao_recurso = p_id_integracao_recurso) then
      return;
    end if;
    novo := nextval('vorta_mat.sq_integracao_log');
    insert into vorta_mat.integracao_log
      (id_integracao_log, id_integracao_recurso, timestamp_log, identificador, chave, situacao,
       json_envio, json_retorno, mensagem_retorno, resolve_integracao)
    values
      (novo, p_id_integracao_recurso, sysdate(), p_identificador, p_chave, p_situacao,
       p_jsonenvio, p_jsonretorno, p_mensagemretorno,
       case when p_situacao = 'Executada' then 0 else 1 end);
  end
  $$;
