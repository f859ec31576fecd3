-- vorta_pec.pkg_param_ordem_compra_gado: the company's cattle purchasing settings.

create schema if not exists vorta_pec_pkg_param_ordem_compra_gado;

-- The purchase unit: '@' for the arroba (stored as 'A'), else as stored
-- ('KG'); null without settings.
create or replace function vorta_pec_pkg_param_ordem_compra_gado.unidade_compra(p_codigo_empresa numeric)
  returns varchar
  language sql stable
  as $$
    select case when p.unidade_compra = 'A' then '@' else p.unidade_compra end
      from vorta_pec.parametro_ordem_compra_gado p
     where p.codigo_empresa = p_codigo_empresa
  $$;
