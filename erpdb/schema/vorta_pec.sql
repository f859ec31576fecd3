-- vorta_pec: cattle purchasing and slaughter.

create schema vorta_pec;
