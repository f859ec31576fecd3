-- Oracle built-ins that the ERP's SQL relies on, and the grants every later
-- file depends on. Loaded first, as vorta.

-- Everything vorta creates from here on is usable by the application role.
-- Set once for the database, so objects added by later files need no grants.
alter default privileges for role vorta grant usage on schemas to vorta_user;
alter default privileges for role vorta grant select, insert, update, delete on tables to vorta_user;
alter default privileges for role vorta grant usage, select on sequences to vorta_user;
alter default privileges for role vorta grant execute on routines to vorta_user;

-- The ERP's base schema. Created here rather than in schema/vorta.sql because
-- vorta.dual is a built-in: the SQL names it schema-qualified.
create schema vorta;

-- The one-row table of Oracle.
create view public.dual as select cast('X' as varchar(1)) as dummy;
create view vorta.dual as select dummy from public.dual;

-- NVL. anycompatible resolves mixed arguments to their common type, so
-- nvl(numeric_col, 0), nvl(varchar_col, 'x') and nvl(int_col, 1.5) all work.
-- Unlike Oracle, the second argument is only evaluated when needed.
create function public.nvl(value anycompatible, if_null anycompatible)
  returns anycompatible
  language sql immutable parallel safe
  as $$ select coalesce(value, if_null) $$;

-- SYSDATE: the server's local date and time to the second, as Oracle gives it.
-- The statement's start time rather than the transaction's: a session that
-- keeps a transaction open for hours must still read the current time (the
-- clock check against the workstation depends on it). The fraction is cut,
-- not rounded, so the value is never ahead of the clock.
create function public.sysdate()
  returns timestamp(0)
  language sql stable parallel safe
  as $$ select cast(date_trunc('second', cast(statement_timestamp() as timestamp)) as timestamp(0)) $$;

-- ADD_MONTHS with Oracle's last-day rule: when the date is the last day of its
-- month, or the target month is shorter, the result is the target month's last
-- day; the time of day is kept. A fractional month count is truncated.
create function public.add_months(d timestamp, months numeric)
  returns timestamp
  language sql immutable strict parallel safe
  as $$
    select case
      when date_trunc('month', d) + interval '1 month' - interval '1 day' = date_trunc('day', d)
        then date_trunc('month', d + make_interval(months => cast(trunc(months) as int)))
             + interval '1 month' - interval '1 day' + (d - date_trunc('day', d))
      -- PostgreSQL already clamps a day past the target month's end.
      else d + make_interval(months => cast(trunc(months) as int))
    end
  $$;

-- UID: the numeric id of the session's user.
create function public.uid()
  returns integer
  language sql stable parallel safe
  as $$ select cast(oid as integer) from pg_catalog.pg_roles where rolname = session_user $$;

-- ALL_USERS: the login users as Oracle's dictionary lists them, names in upper
-- case; user_id is what uid() gives for that user.
create view public.all_users as
  select cast(upper(rolname) as varchar(128)) as username,
         cast(oid as integer) as user_id
    from pg_catalog.pg_roles
   where rolcanlogin;

-- USER is a keyword of PostgreSQL (it means current_user, which after
-- SET ROLE vorta_user is the group role). Our SQL writes upper(session_user)
-- where Oracle says USER, so nothing is created for it.
