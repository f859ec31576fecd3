-- vorta.set_nls_parameters: the session's date conventions, run by a
-- connection that opens on its own.

create procedure vorta.set_nls_parameters()
  language plpgsql
  as $$
begin
  -- Output stays ISO (what the client parses); an ambiguous typed date such
  -- as 03/04/2024 reads day first, as Brazilians write it.
  perform set_config('DateStyle', 'ISO, DMY', false);
  -- Plain intervals, whatever the server's default.
  perform set_config('IntervalStyle', 'postgres', false);
  -- The time zone is left alone: sysdate() must give the server's local time,
  -- which the client compares with the workstation's clock.
end
$$;
