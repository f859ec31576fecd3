-- Cluster-wide roles of the ERP stand-in. erpdb/build runs this as a superuser
-- on every build: it creates what is missing and brings the rest up to date,
-- so running it again is harmless.
-- psql variables: owner_password, buyer_user, buyer_password, norights_user,
-- norights_password.

set client_min_messages = warning;
set password_encryption = 'scram-sha-256';

-- The application's rights are granted to this group role; nobody logs in as it.
select 'create role vorta_user'
 where not exists (select from pg_roles where rolname = 'vorta_user') \gexec
alter role vorta_user nologin nosuperuser nocreatedb nocreaterole;

-- The schema owner. It may switch to vorta_user like any ERP user, and it
-- reads its own backend's start time through vorta.sessao_id(), which needs
-- pg_read_all_stats once a session has switched roles.
select 'create role vorta'
 where not exists (select from pg_roles where rolname = 'vorta') \gexec
alter role vorta login inherit nosuperuser nocreatedb nocreaterole password :'owner_password';
grant pg_read_all_stats to vorta;
grant vorta_user to vorta;

-- ERP users. NOINHERIT: as with the ERP's password-protected role, a
-- login has none of the application's rights until it runs SET ROLE vorta_user.
select format('create role %I', :'buyer_user')
 where not exists (select from pg_roles where rolname = :'buyer_user') \gexec
alter role :"buyer_user" login noinherit nosuperuser nocreatedb nocreaterole password :'buyer_password';
grant vorta_user to :"buyer_user";

select format('create role %I', :'norights_user')
 where not exists (select from pg_roles where rolname = :'norights_user') \gexec
alter role :"norights_user" login noinherit nosuperuser nocreatedb nocreaterole password :'norights_password';
grant vorta_user to :"norights_user";
