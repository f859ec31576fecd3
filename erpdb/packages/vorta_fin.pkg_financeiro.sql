-- vorta_fin.pkg_financeiro: calendar functions of the finance package.

create schema if not exists vorta_fin_pkg_financeiro;

-- The day itself when it is a business day of the company, else the next one.
create or replace function vorta_fin_pkg_financeiro.dia_util(p_codigo_empresa numeric, p_data timestamp)
  returns timestamp language plpgsql stable as $$
declare
  d timestamp := date_trunc('day', p_data);
begin
  if d is null then
    return null;
  end if;
  while vorta.dias_uteis(p_codigo_empresa, d) = 0 loop
    d := d + interval '1 day';
  end loop;
  return d;
end
$$;
