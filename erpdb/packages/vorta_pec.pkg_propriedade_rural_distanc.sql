-- vorta_pec.pkg_propriedade_rural_distanc: road distances of a property.

create schema vorta_pec_pkg_propriedade_rural_distanc;

-- The distance of the road type ('T' dirt, 'A' paved) from the property to
-- the company's plant; 0 when it was never measured.
create function vorta_pec_pkg_propriedade_rural_distanc.distancia_propriedade_rural(
    p_id_propriedade_rural numeric,
    p_codigo_empresa       numeric,
    p_tipo                 varchar)
  returns numeric
  language sql stable
  as $$
    select coalesce((select d.distancia
                       from vorta_pec.propriedade_rural_distancia d
                      where d.id_propriedade_rural = p_id_propriedade_rural
                        and d.codigo_empresa = p_codigo_empresa
                        and d.tipo = p_tipo), 0)
  $$;
