-- vorta.pkg_vorta: the session's working company and the user's rights.

create schema vorta_pkg_vorta;

-- The working company lives in the session setting vorta_pkg_vorta.empresa.
-- Unlike an Oracle package variable, a setting made inside a transaction that
-- is rolled back is undone with it.
create procedure vorta_pkg_vorta.set_empresa(p_empresa numeric)
  language plpgsql
  as $$
declare
  v_empresa vorta_fis.empresa.codigo_empresa%type;
begin
  select e.codigo_empresa into v_empresa
    from vorta_fis.empresa e
   where e.codigo_empresa = p_empresa;
  if not found then
    raise exception 'Empresa % não cadastrada.', coalesce(cast(p_empresa as text), '(nula)')
      using errcode = 'no_data_found';
  end if;
  perform set_config('vorta_pkg_vorta.empresa', cast(v_empresa as text), false);
end
$$;

-- The working company; null until set_empresa ran in this session, so that a
-- session that forgot to choose one fails visibly instead of silently
-- working in company 1.
create function vorta_pkg_vorta.get_empresa()
  returns numeric
  language sql stable
  as $$ select cast(nullif(current_setting('vorta_pkg_vorta.empresa', true), '') as numeric) $$;

-- 1 when the session's user may not insert, update or delete; 0 otherwise.
create function vorta_pkg_vorta.get_no_insert()
  returns numeric
  language sql stable
  as $$
    select coalesce((select r.no_insert from vorta.usuario_restricao r
                      where r.usuario = upper(session_user)), 0)
  $$;

create function vorta_pkg_vorta.get_no_update()
  returns numeric
  language sql stable
  as $$
    select coalesce((select r.no_update from vorta.usuario_restricao r
                      where r.usuario = upper(session_user)), 0)
  $$;

create function vorta_pkg_vorta.get_no_delete()
  returns numeric
  language sql stable
  as $$
    select coalesce((select r.no_delete from vorta.usuario_restricao r
                      where r.usuario = upper(session_user)), 0)
  $$;
