-- vorta_ger: general data and workflow.

create schema vorta_ger;
