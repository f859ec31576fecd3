-- vorta_pcp: production.

create schema vorta_pcp;
