-- vorta.pkg_erro: the text shown to the user for a raw error message.

create schema vorta_pkg_erro;

-- The message of the first pattern of vorta.mensagem_erro_padrao that matches,
-- its \1 to \9 replaced by the pattern's captured groups. A message no pattern
-- knows comes back as it is, without the severity prefix a client may have
-- kept ("ERROR:  ") and without the server's CONTEXT lines, which only say
-- where in the database code it was raised.
create function vorta_pkg_erro.mensagem_erro(p_mensagem text)
  returns text
  language plpgsql stable
  as $$
declare
  v_texto   text;
  v_padrao  record;
  v_grupos  text[];
  v_retorno text;
begin
  if p_mensagem is null then
    return null;
  end if;

  v_texto := regexp_replace(p_mensagem, '^\s*(ERROR|ERRO|FATAL|PANIC):\s*', '');
  v_texto := rtrim(regexp_replace(v_texto, '\n\s*CONTEXT:.*$', ''), E' \n\r\t');

  for v_padrao in
    select p.padrao, p.mensagem from vorta.mensagem_erro_padrao p order by p.ordem
  loop
    v_grupos := regexp_match(v_texto, v_padrao.padrao, 'i');
    if v_grupos is not null then
      v_retorno := v_padrao.mensagem;
      for i in 1 .. least(coalesce(array_length(v_grupos, 1), 0), 9) loop
        v_retorno := replace(v_retorno, '\' || i, coalesce(v_grupos[i], ''));
      end loop;
      return v_retorno;
    end if;
  end loop;

  return v_texto;
end
$$;
