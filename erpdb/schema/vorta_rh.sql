-- vorta_rh: staff.

create schema vorta_rh;
