-- vorta_pec: cattle purchasing and slaughter.

create schema vorta_pec;

-- Cattle species. pesagem 'U': weighed whole (one weight per animal);
-- anything else: weighed as two half-carcasses.
create table vorta_pec.especie_gado (
  id_especie_gado numeric(6) primary key,
  descricao       varchar(60) not null,
  pesagem         varchar(1) not null default 'M',
  ativo           numeric(1) not null default 1 check (ativo in (0, 1))
);

-- Purchase-order parameters, one row per company: switches and rules of the
-- purchase-order screens. Check-box columns hold 1 (on) or 0 (off).
create sequence vorta_pec.sq_parametro_ordem_compra_gado;
create table vorta_pec.parametro_ordem_compra_gado (
  id_parametro_ordem_compra_gado numeric(10) primary key
    default nextval('vorta_pec.sq_parametro_ordem_compra_gado'),
  codigo_empresa numeric(4) not null unique references vorta_fis.empresa,
  sequencial_especie_titulo      numeric(10) references vorta_fin.especie_titulo,
  -- purchase unit of prices and weights: 'A' the arroba (15 kg, shown '@'), 'KG'
  unidade_compra varchar(2) not null default 'A' check (unidade_compra in ('A', 'KG')),
  -- freight notes; a nature that does not exist is kept as typed
  natureza_operacao_ct           numeric(6),
  categoria_entrada_ct           numeric(10),
  visualiza_compra_transferencia numeric(1) default 0 check (visualiza_compra_transferencia in (0, 1)),
  utiliza_liberacao_preco        numeric(1) default 0 check (utiliza_liberacao_preco in (0, 1)),
  programa_bonus                 numeric(1) default 0 check (programa_bonus in (0, 1)),
  valida_cadast_ambiental_rural  numeric(1) default 0 check (valida_cadast_ambiental_rural in (0, 1)),
  informar_comprador_oc          numeric(1) default 0 check (informar_comprador_oc in (0, 1)),
  controle_desconto              numeric(1) default 0 check (controle_desconto in (0, 1)),
  conta_bancaria_favorecido      numeric(1) default 0 check (conta_bancaria_favorecido in (0, 1)),
  utiliza_fechamento_previsao    numeric(1) default 0 check (utiliza_fechamento_previsao in (0, 1)),
  visualiza_negociacao_peso_vivo numeric(1) default 0 check (visualiza_negociacao_peso_vivo in (0, 1)),
  negociacao_peso_vivo_lote      numeric(1) check (negociacao_peso_vivo_lote in (0, 1)),
  segmentar_acerto_vivo_destino  numeric(1) check (segmentar_acerto_vivo_destino in (0, 1)),
  acerto_por_idade_animal        numeric(1) default 0 check (acerto_por_idade_animal in (0, 1)),
  workflow_tabela_preco          numeric(1) default 0 check (workflow_tabela_preco in (0, 1)),
  informar_guia_recolhimento     numeric(1) default 0 check (informar_guia_recolhimento in (0, 1)),
  -- price rule: 0 none, 1 daily purchase quota, 2 origination price table
  validar_cota_oc                numeric(1) default 0 check (validar_cota_oc in (0, 1, 2)),
  -- date of the quota: 0 slaughter date, 1 the order's issue date
  cota_abate_data_digitacao      numeric(1) default 0 check (cota_abate_data_digitacao in (0, 1)),
  -- 'G' on saving the order, 'F' at invoicing release
  validar_cota_metodo            varchar(1) default 'G' check (validar_cota_metodo in ('G', 'F')),
  aprovacao_preco_acima_wf       numeric(1) default 0 check (aprovacao_preco_acima_wf in (0, 1)),
  informar_preco_tabela_oc       numeric(1) default 0 check (informar_preco_tabela_oc in (0, 1)),
  utiliza_integracao_niceplanet  numeric(1) default 0 check (utiliza_integracao_niceplanet in (0, 1)),
  niceplanet_id_api              numeric(10),
  niceplanet_codigo_unidade      varchar(30),
  id_auto_texto_propriedade      numeric(10),
  email_dest_bloq_propriedade    varchar(1000),
  aceite_negociacao_futura       numeric(1) default 0 check (aceite_negociacao_futura in (0, 1)),
  id_auto_texto_aceite_oc        numeric(10),
  url_criptografia_aceite_oc     varchar(500),
  url_processo_web_aceite_oc     varchar(500),
  termo_de_aceite                varchar(4000),
  -- the livestock assessor in the cattle receiving: 'R' legal name, 'F' trade name
  exibicao_assessor_recebimento  varchar(1) default 'R' check (exibicao_assessor_recebimento in ('R', 'F')),
  preco_tabela_especie_dif_oc    numeric(1)
);

-- The default split of a parameter row's payments among payment forms; the
-- shares of one row add up to at most 100.
create sequence vorta_pec.sq_parametro_forma_pagamento;
create table vorta_pec.parametro_forma_pagamento (
  id_parametro_forma_pagamento   numeric(10) primary key
    default nextval('vorta_pec.sq_parametro_forma_pagamento'),
  id_parametro_ordem_compra_gado numeric(10) not null
    references vorta_pec.parametro_ordem_compra_gado on delete cascade,
  codigo_forma_pagamento         numeric(6) references vorta_mat.forma_pagamento,
  porcentagem                    numeric(5, 2) check (porcentagem > 0 and porcentagem <= 100),
  sequencial_especie_titulo      numeric(10) references vorta_fin.especie_titulo
);
create index parametro_forma_pagamento_parametro
  on vorta_pec.parametro_forma_pagamento (id_parametro_ordem_compra_gado);

-- Origination price tables --------------------------------------------------

-- A company's base prices per species for a validity period. situacao:
-- 'I' incomplete, 'P' awaiting approval, 'A' approved, 'R' rejected;
-- encerrada 1 when the table was ended, whatever its situation. The closing,
-- approval and ending stamps are written by vorta_pec_pkg_preco_originacao
-- and by the approval process, never by the screens.
create sequence vorta_pec.sq_preco_originacao;
create table vorta_pec.preco_originacao (
  id_preco_originacao      numeric(10) primary key,
  codigo_empresa           numeric(4) not null references vorta_fis.empresa,
  descricao                varchar(100),
  vigencia_inicial         timestamp(0),
  vigencia_final           timestamp(0),
  usuario_fechamento       varchar(30),
  data_fechamento          timestamp(0),
  situacao                 varchar(1) not null default 'I' check (situacao in ('I', 'P', 'A', 'R')),
  data_aprovacao           timestamp(0),
  usuario_aprovacao        varchar(30),
  motivo_reprovacao        varchar(1000),
  encerrada                numeric(1) default 0 check (encerrada in (0, 1)),
  data_encerramento        timestamp(0),
  usuario_encerramento     varchar(30),
  utiliza_preco_dias_prazo numeric(1) default 0 check (utiliza_preco_dias_prazo in (0, 1)),
  -- due-day bands: 2 to 5; band N covers up to dias_prazo_N days, the last
  -- band is open and holds 9999
  quantidade_faixas_preco  numeric(1) check (quantidade_faixas_preco between 2 and 5),
  dias_prazo_1             numeric(4),
  dias_prazo_2             numeric(4),
  dias_prazo_3             numeric(4),
  dias_prazo_4             numeric(4),
  dias_prazo_5             numeric(4)
);
create index preco_originacao_vigencia on vorta_pec.preco_originacao (codigo_empresa, vigencia_inicial);

-- The table's price per species: base price per purchase unit, negotiation
-- tolerance and one price per due-day band. Items go with their table.
create sequence vorta_pec.sq_preco_originacao_item;
create table vorta_pec.preco_originacao_item (
  id_preco_originacao_item numeric(10) primary key,
  id_preco_originacao      numeric(10) not null references vorta_pec.preco_originacao on delete cascade,
  id_especie_gado          numeric(6) not null references vorta_pec.especie_gado,
  valor_base               numeric(15, 2),
  valor_margem_negociacao  numeric(15, 2),
  -- '@' or 'Kg', copied from the company's parameters when the item is created
  unidade_compra           varchar(2),
  valor_prazo_01           numeric(15, 2),
  valor_prazo_02           numeric(15, 2),
  valor_prazo_03           numeric(15, 2),
  valor_prazo_04           numeric(15, 2),
  valor_prazo_05           numeric(15, 2),
  unique (id_preco_originacao, id_especie_gado)
);

-- Purchase orders ------------------------------------------------------------

-- The livestock purchase order: the columns the price monitoring reads; the
-- purchase-order screens own the rest. situacao: 'PE' pending, 'FE' closed,
-- 'AP' approved, 'RE' received, 'AC' calculated, 'CA' cancelled.
create sequence vorta_pec.sq_ordem_compra_gado;
create table vorta_pec.ordem_compra_gado (
  id_ordem_compra_gado       numeric(10) primary key,
  codigo_empresa             numeric(4) not null references vorta_fis.empresa,
  data_compra                timestamp(0),
  usuario                    varchar(30),
  id_entidade_proprietario   numeric(10) references vorta_ven.entidade,
  data_embarque              timestamp(0),
  data_abate                 timestamp(0),
  situacao                   varchar(2) not null default 'PE'
    check (situacao in ('PE', 'FE', 'AP', 'RE', 'AC', 'CA')),
  valor_total                numeric(15, 2),
  -- the origination price table the order was negotiated under
  id_preco_originacao        numeric(10) references vorta_pec.preco_originacao,
  justificativa_acima_tabela varchar(4000),
  -- minimum payment days negotiated
  dias_prazo_negociado       numeric(4)
);
create index ordem_compra_gado_abate on vorta_pec.ordem_compra_gado (codigo_empresa, data_abate);

-- The order's cattle per species. situacao is the item's price against the
-- table: 'PO' at the table price, 'DM' within the tolerance, 'AM' above it.
create sequence vorta_pec.sq_item_ordem_compra_gado;
create table vorta_pec.item_ordem_compra_gado (
  id_item_ordem_compra_gado numeric(10) primary key,
  id_ordem_compra_gado      numeric(10) not null references vorta_pec.ordem_compra_gado on delete cascade,
  id_especie_gado           numeric(6) not null references vorta_pec.especie_gado,
  quantidade                numeric(6),
  peso_medio                numeric(12, 3),
  valor_arroba              numeric(15, 2),
  situacao                  varchar(2) check (situacao in ('PO', 'DM', 'AM')),
  observacao                varchar(400)
);
create index item_ordem_compra_gado_ordem on vorta_pec.item_ordem_compra_gado (id_ordem_compra_gado);

-- What the purchase-order publisher sends ---------------------------------------
-- Guarded so that the purchase-order screens' own definitions may come first.

create table if not exists vorta_pec.destino_abate (
  id_destino_abate numeric(6) primary key,
  descricao        varchar(60) not null
);

alter table vorta_pec.especie_gado
  add column if not exists codigo_material_recebimento numeric(10);

alter table vorta_pec.ordem_compra_gado
  add column if not exists id_propriedade_rural numeric(10),
  add column if not exists tipo_abate           varchar(1),
  add column if not exists rastreado            numeric(1),
  add column if not exists id_destino_abate     numeric(6) references vorta_pec.destino_abate,
  add column if not exists peso_morto           numeric(1),
  add column if not exists pesar_balanca        numeric(1),
  add column if not exists funrural_livre       numeric(1);

alter table vorta_pec.item_ordem_compra_gado
  add column if not exists id_raca numeric(6);

-- The order's payment terms: the share of the value paid on each date.
create sequence if not exists vorta_pec.sq_forma_pagamento_ordem_compra;
create table if not exists vorta_pec.forma_pagamento_ordem_compra (
  id_forma_pagamento_ordem_compra numeric(10) primary key
    default nextval('vorta_pec.sq_forma_pagamento_ordem_compra'),
  id_ordem_compra_gado      numeric(10) not null references vorta_pec.ordem_compra_gado on delete cascade,
  codigo_forma_pagamento    numeric(6),
  sequencial_especie_titulo numeric(6),
  data                      timestamp(0),
  porcentagem               numeric(7, 4)
);
create index if not exists forma_pagamento_ordem_compra_ordem
  on vorta_pec.forma_pagamento_ordem_compra (id_ordem_compra_gado);


-- What the monitoring-service client reads ---------------------------------------

-- The monitoring service's API in the integration registry.
alter table vorta_pec.parametro_ordem_compra_gado
  add column if not exists niceplanet_id_api numeric(10);

-- Producers, with their id at the monitoring service.
create table if not exists vorta_pec.pecuarista (
  id_pecuarista numeric(10) primary key,
  id_entidade   numeric(10) not null references vorta_ven.entidade,
  cpf_cnpj      varchar(18),
  id_integracao varchar(30)
);
-- The order listing reads each order's producer's social-security kind.
create index if not exists pecuarista_entidade on vorta_pec.pecuarista (id_entidade);

-- Rural properties, with their code and producer link at the monitoring
-- service.
create table if not exists vorta_pec.propriedade_rural (
  id_propriedade_rural      numeric(10) primary key,
  id_entidade               numeric(10) not null references vorta_ven.entidade,
  descricao                 varchar(100),
  numero_car                varchar(60),
  codigo_fazenda_integracao varchar(30),
  id_integracao_vinculo     varchar(30)
);

-- What the purchase order row reads and writes ------------------------------

-- Company settings of cattle purchasing (one row per company; a company
-- without it lists no orders).
create table if not exists vorta_pec.parametros (
  codigo_empresa numeric(4) primary key references vorta_fis.empresa
);
alter table vorta_pec.parametros
  add column if not exists habilitado_ue       numeric(1) default 0,
  add column if not exists utiliza_validade_oc numeric(1) default 0;

alter table vorta_pec.destino_abate
  add column if not exists sigla                         varchar(10),
  add column if not exists exige_conferencia_assinatura numeric(1) default 0;

-- previdencia_contribuicao: 'I' individual contributor, 'S' special insured.
alter table vorta_pec.pecuarista
  add column if not exists previdencia_contribuicao varchar(1);

alter table vorta_pec.propriedade_rural
  add column if not exists cep              varchar(8),
  add column if not exists longitude        varchar(30),
  add column if not exists latitude         varchar(30),
  add column if not exists cnpj_propriedade varchar(18);

-- Road distance from a property to a company's plant; tipo 'T' dirt, 'A' paved.
create table if not exists vorta_pec.propriedade_rural_distancia (
  id_propriedade_rural numeric(10) not null references vorta_pec.propriedade_rural,
  codigo_empresa       numeric(4) not null references vorta_fis.empresa,
  tipo                 varchar(1) not null check (tipo in ('T', 'A')),
  distancia            numeric(10, 2) not null,
  primary key (id_propriedade_rural, codigo_empresa, tipo)
);

-- Receiving orders: the plant's record of the cattle that arrived.
create table if not exists vorta_pec.ordem_recebimento (
  id_ordem_recebimento numeric(10) primary key,
  procedencia          varchar(60)
);

-- Closed slaughter forecasts of a production line and day ('F' closed).
create table if not exists vorta_pec.previsao_escala_abate (
  id_linha_producao numeric(10) not null,
  data_abate        timestamp(0) not null,
  situacao          varchar(1) not null default 'F' check (situacao in ('F', 'P')),
  primary key (id_linha_producao, data_abate)
);


alter table vorta_pec.ordem_compra_gado
  add column if not exists codigo_funcionario             numeric(10),
  add column if not exists id_linha_producao              numeric(10),
  add column if not exists id_entidade_acessor            numeric(10) references vorta_ven.entidade,
  add column if not exists quantidade_caminhao            numeric(4),
  add column if not exists observacao                     varchar(4000),
  add column if not exists observacao_recebimento         varchar(4000),
  add column if not exists observacao_transporte          varchar(4000),
  add column if not exists aliquota_icms                  numeric(7, 4),
  add column if not exists reducao_icms                   numeric(7, 4),
  add column if not exists valor_icms                     numeric(15, 2),
  add column if not exists aliquota_funrural              numeric(7, 4),
  add column if not exists valor_funrural                 numeric(15, 2),
  add column if not exists porcentagem_comissao           numeric(7, 4),
  add column if not exists valor_comissao                 numeric(15, 2),
  add column if not exists km_frete                       numeric(10, 2),
  add column if not exists valor_total_frete              numeric(15, 2),
  add column if not exists total_pauta                    numeric(15, 2),
  add column if not exists cabeca                         numeric(6),
  add column if not exists data_emissao                   timestamp(0),
  add column if not exists usuario_fechamento             varchar(30),
  add column if not exists data_fechamento                timestamp(0),
  add column if not exists usuario_aprovacao              varchar(30),
  add column if not exists data_aprovacao                 timestamp(0),
  add column if not exists compra_transferencia           numeric(1),
  add column if not exists codigo_indice                  numeric(6),
  add column if not exists tipo_frete                     varchar(1),
  add column if not exists sequencial_transportadora      numeric(10),
  add column if not exists participa_programa_bonus       numeric(1),
  add column if not exists desconsidera_despesa_acessoria numeric(1),
  add column if not exists numero_monitoramento_tac       varchar(30),
  add column if not exists prioridade_solicitacao         numeric(1),
  add column if not exists id_ordem_compra_integracao     varchar(30),
  add column if not exists peso_origem                    numeric(15, 3),
  add column if not exists peso_liquido_balancao          numeric(15, 3),
  add column if not exists rendimento_negociado           numeric(15, 2),
  add column if not exists rendimento_real                numeric(15, 2),
  add column if not exists quebra_peso_viagem_cb          numeric(15, 3),
  add column if not exists quebra_sobra_cb                numeric(15, 3),
  add column if not exists prejuizo_lucro_lote            numeric(15, 2),
  add column if not exists aumento_diminuicao_custo       numeric(15, 2),
  add column if not exists id_entidade_responsavel_abate  numeric(10) references vorta_ven.entidade,
  add column if not exists justificativa_cancelamento     varchar(4000),
  add column if not exists id_propriedade_rural_receb     numeric(10),
  add column if not exists numero_monit_tac_receb         varchar(30),
  add column if not exists id_entidade_proprietario_receb numeric(10) references vorta_ven.entidade,
  add column if not exists data_validade                  timestamp(0),
  add column if not exists id_ordem_recebimento           numeric(10),
  add column if not exists id_modifica_oc                 numeric(10),
  add column if not exists negociacao_mercado_futuro      numeric(1),
  add column if not exists situacao_negociacao_m_futuro   varchar(1),
  add column if not exists resposta_negociacao_m_futuro   timestamp(0),
  add column if not exists justifica_recusa_negociacao    varchar(4000),
  add column if not exists pdf_aceite_negociacao_m_futuro bytea,
  -- 'C' a purchase; the calendar lists only these. Set by the database.
  add column if not exists tipo_registro                  varchar(1) not null default 'C';

-- The calendar lists a line's orders by slaughter day, compared truncated to
-- the day; the order search picks a producer's orders. Both read the whole
-- table without these (55,000 orders: 15-20 ms a search, growing with the
-- years of orders kept).
create index ordem_compra_gado_linha_abate
  on vorta_pec.ordem_compra_gado (id_linha_producao, date_trunc('day', data_abate));
-- The search always names the states it lists, and a producer's settled
-- orders are most of its orders after some years: keyed on the producer alone,
-- EXPLAIN (ANALYZE, BUFFERS) of the search among ten times the orders showed
-- 2,750 of the producer's rows read from 2,750 heap blocks for 167 listed
-- (5.4 of its 29 ms, and as much again in its totals). With the state in the
-- key it reads the 184 blocks of the open ones at either size.
create index ordem_compra_gado_proprietario
  on vorta_pec.ordem_compra_gado (id_entidade_proprietario, situacao);

-- Truck weighings of an order's cattle.
create sequence if not exists vorta_pec.sq_pesagem_gado;
create table if not exists vorta_pec.pesagem_gado (
  id_pesagem_gado      numeric(10) primary key default nextval('vorta_pec.sq_pesagem_gado'),
  id_ordem_compra_gado numeric(10) not null references vorta_pec.ordem_compra_gado
);
-- The calendar counts each listed order's truck weighings. Without this index
-- that count was a scan of every weighing per order: EXPLAIN (ANALYZE,
-- BUFFERS) of the calendar's 29 days (2,400 of 5,000 orders) showed 8.2 of its
-- 8.5 s and 480,000 of its 589,000 buffers in that scan, the order search
-- likewise (with it: 7.9 s to 0.33 s, and 580 ms to 40 ms).
create index if not exists pesagem_gado_ordem on vorta_pec.pesagem_gado (id_ordem_compra_gado);

-- Modifications of an approved order: the record and its items and terms.
create sequence if not exists vorta_pec.sq_modifica_oc;
create table if not exists vorta_pec.modifica_oc (
  id_modifica_oc       numeric(10) primary key default nextval('vorta_pec.sq_modifica_oc'),
  id_ordem_compra_gado numeric(10) not null references vorta_pec.ordem_compra_gado,
  data                 timestamp(0) default sysdate(),
  usuario              varchar(30)
);
create table if not exists vorta_pec.modifica_oc_item (
  id_modifica_oc       numeric(10) not null references vorta_pec.modifica_oc,
  id_ordem_compra_gado numeric(10) not null references vorta_pec.ordem_compra_gado,
  id_especie_gado      numeric(6),
  quantidade           numeric(6)
);
create table if not exists vorta_pec.modifica_oc_prazo (
  id_modifica_oc       numeric(10) not null references vorta_pec.modifica_oc,
  id_ordem_compra_gado numeric(10) not null references vorta_pec.ordem_compra_gado,
  data                 timestamp(0),
  porcentagem          numeric(7, 4)
);

-- Approval history of the orders: 'AP' approved, 'CA' approval withdrawn.
create sequence if not exists vorta_pec.sq_historico_aprovacao_compra;
create table if not exists vorta_pec.historico_aprovacao_compra (
  id_historico_aprovacao_compra numeric(10) primary key,
  id_ordem_compra_gado          numeric(10) not null references vorta_pec.ordem_compra_gado,
  tipo                          varchar(2) not null check (tipo in ('AP', 'CA')),
  data                          timestamp(0) default sysdate(),
  usuario                       varchar(30) default upper(session_user)
);

-- Settlements of an order and the producer invoices linked to them.
create table if not exists vorta_pec.acerto (
  id_acerto            numeric(10) primary key,
  id_ordem_compra_gado numeric(10) not null references vorta_pec.ordem_compra_gado
);
create table if not exists vorta_pec.acerto_nota_fiscal (
  id_acerto               numeric(10) not null references vorta_pec.acerto,
  sequencial_nota_entrada numeric(10) not null references vorta_mat.nota_entrada
);

-- Slaughter lots and their carcass weighings --------------------------------------
-- Guarded: the purchase-order screens may define the same objects.

-- The sex of the species' animals ('M', 'F'), shown by the species lookup.
alter table vorta_pec.especie_gado
  add column if not exists sexo varchar(1);

-- A slaughter lot of an order: planned heads, and the start and end of its
-- slaughter (empty until it starts).
create sequence if not exists vorta_pec.sq_lote_abate;
create table if not exists vorta_pec.lote_abate (
  id_lote_abate        numeric(10) primary key,
  id_ordem_compra_gado numeric(10) not null references vorta_pec.ordem_compra_gado on delete cascade,
  numero_lote          numeric(6),
  sequencia            numeric(6),
  quantidade_prevista  numeric(6),
  id_destino_abate     numeric(6) references vorta_pec.destino_abate,
  observacoes          varchar(4000),
  data_inicio          timestamp(0),
  data_fim             timestamp(0)
);
create index if not exists lote_abate_ordem on vorta_pec.lote_abate (id_ordem_compra_gado);

-- Weight classes of a species by carcass weight (kg, both ends included).
create table if not exists vorta_pec.classificacao_pesagem (
  id_classificacao_pesagem numeric(10) primary key,
  descricao                varchar(60) not null,
  peso_inicial             numeric(12, 3) not null,
  peso_final               numeric(12, 3) not null,
  codigo_empresa           numeric(4) references vorta_fis.empresa,
  id_especie_gado          numeric(6) references vorta_pec.especie_gado,
  renegociar               numeric(1) default 0 check (renegociar in (0, 1)),
  ativo                    numeric(1) not null default 1 check (ativo in (0, 1))
);

create table if not exists vorta_pec.qualidade_carcaca (
  id_qualidade_carcaca numeric(6) primary key,
  descricao            varchar(60) not null
);

-- sigla 'N' means no typification; condenacao 1 condemns the carcass.
create table if not exists vorta_pec.tipificacao_gado (
  id_tipificacao_gado numeric(6) primary key,
  sigla               varchar(5),
  descricao           varchar(60) not null,
  condenacao          numeric(1) default 0,
  desconto            numeric(12, 2) default 0,
  graxaria            numeric(1) default 0
);

-- One row per weighed animal: half-carcasses A (carcaca1, peso1) and B.
-- Side B's quality and typification are set only when they differ from A's.
-- Weighings generated without a scale store the class 0 when no class fits,
-- so the class, quality and typification keys are not foreign keys.
create sequence if not exists vorta_pec.sq_carcaca_pesagem;
create table if not exists vorta_pec.carcaca_pesagem (
  id_carcaca_pesagem       numeric(10) primary key,
  id_lote_abate            numeric(10) not null references vorta_pec.lote_abate on delete cascade,
  id_especie_gado          numeric(6) references vorta_pec.especie_gado,
  carcaca1                 numeric(6),
  peso1                    numeric(12, 3),
  carcaca2                 numeric(6),
  peso2                    numeric(12, 3),
  id_classificacao_pesagem numeric(10),
  id_qualidade_carcaca     numeric(6),
  id_qualidade_carcaca_b   numeric(6),
  id_tipificacao_gado      numeric(6),
  id_tipificacao_gado_b    numeric(6),
  -- 'M' generated or typed by hand; weighings from the scale otherwise
  origem                   varchar(1),
  modificado               numeric(1) default 0
);
create index if not exists carcaca_pesagem_lote on vorta_pec.carcaca_pesagem (id_lote_abate);
-- "Has this lot been weighed?" (the lots of an order) is planned from the
-- carcasses a lot holds: with a few big lots measured, the planner expects
-- the first of thousands early and scans the whole table for each of an
-- order's lots not yet slaughtered, which grows with every lot weighed. A
-- lot is about a hundred carcasses, as many as ANALYZE would find in a
-- plant's history.
alter table vorta_pec.carcaca_pesagem alter column id_lote_abate set (n_distinct = -0.01);

-- What the packing lists read ------------------------------------------------------
-- Guarded: the lots and settlement screens may define the same objects first.

-- Which packing-list layout the installation prints ("LAYOUT_G" ...; empty:
-- the default) and the default layout's sub-layout ("LAYOUT_A" ... "LAYOUT_D").
alter table vorta.config_vorta
  add column if not exists layout_romaneio_ordem_compra varchar(20),
  add column if not exists layout_pesagem_carcaca       varchar(20);

-- The slaughter record of a weighed carcass: its place in the day's line.
create table if not exists vorta_pec.registro_abate (
  id_registro_abate  numeric(10) primary key,
  id_carcaca_pesagem numeric(10) not null unique references vorta_pec.carcaca_pesagem on delete cascade,
  sequencia_abate    numeric(6) not null
);

-- Animals of a lot not weighed normally (sanitary slaughter): each counts as
-- one animal of its average weight.
create sequence if not exists vorta_pec.sq_abate_sanitario;
create table if not exists vorta_pec.abate_sanitario (
  id_abate_sanitario   numeric(10) primary key default nextval('vorta_pec.sq_abate_sanitario'),
  id_lote_abate        numeric(10) not null references vorta_pec.lote_abate on delete cascade,
  id_especie_gado      numeric(6) not null references vorta_pec.especie_gado,
  id_tipificacao_gado  numeric(6) references vorta_pec.tipificacao_gado,
  id_qualidade_carcaca numeric(6) references vorta_pec.qualidade_carcaca,
  peso_medio           numeric(12, 3) not null
);
create index if not exists abate_sanitario_lote on vorta_pec.abate_sanitario (id_lote_abate);

-- The lot's price per weight class (per arroba).
create sequence if not exists vorta_pec.sq_lote_abate_preco;
create table if not exists vorta_pec.lote_abate_preco (
  id_lote_abate_preco      numeric(10) primary key default nextval('vorta_pec.sq_lote_abate_preco'),
  id_lote_abate            numeric(10) not null references vorta_pec.lote_abate on delete cascade,
  -- null: a price by typification rather than by weight class
  id_classificacao_pesagem numeric(10) references vorta_pec.classificacao_pesagem,
  valor_unitario           numeric(15, 2)
);
create index if not exists lote_abate_preco_lote on vorta_pec.lote_abate_preco (id_lote_abate);

-- The cattle an order's producer delivered, per property, and the items
-- (species and heads) of each receiving.
create sequence if not exists vorta_pec.sq_recebimento_gado;
create table if not exists vorta_pec.recebimento_gado (
  id_recebimento_gado      numeric(10) primary key default nextval('vorta_pec.sq_recebimento_gado'),
  id_ordem_compra_gado     numeric(10) not null references vorta_pec.ordem_compra_gado,
  id_entidade_proprietario numeric(10) references vorta_ven.entidade,
  id_propriedade_rural     numeric(10) references vorta_pec.propriedade_rural,
  data_recebimento         timestamp(0)
);
create index if not exists recebimento_gado_ordem on vorta_pec.recebimento_gado (id_ordem_compra_gado);
create sequence if not exists vorta_pec.sq_item_recebimento_gado;
create table if not exists vorta_pec.item_recebimento_gado (
  id_item_recebimento_gado numeric(10) primary key default nextval('vorta_pec.sq_item_recebimento_gado'),
  id_recebimento_gado      numeric(10) not null references vorta_pec.recebimento_gado on delete cascade,
  id_especie_gado          numeric(6) references vorta_pec.especie_gado,
  quantidade               numeric(6) not null
);
create index if not exists item_recebimento_gado_receb on vorta_pec.item_recebimento_gado (id_recebimento_gado);

-- The pens a lot's received cattle stood in.
create table if not exists vorta_pec.lote_abate_curral (
  id_lote_abate            numeric(10) not null references vorta_pec.lote_abate on delete cascade,
  id_item_recebimento_gado numeric(10) references vorta_pec.item_recebimento_gado,
  curral                   varchar(20) not null
);
create index if not exists lote_abate_curral_lote on vorta_pec.lote_abate_curral (id_lote_abate);

-- The lots a settlement covers; the settlement's property, and the producer
-- invoices' type ('C' a complementary invoice, left out of the packing list).
create table if not exists vorta_pec.acerto_lote (
  id_acerto     numeric(10) not null references vorta_pec.acerto,
  id_lote_abate numeric(10) not null references vorta_pec.lote_abate,
  primary key (id_acerto, id_lote_abate)
);
create index if not exists acerto_lote_lote on vorta_pec.acerto_lote (id_lote_abate);
alter table vorta_pec.acerto
  add column if not exists id_propriedade_rural numeric(10) references vorta_pec.propriedade_rural;
alter table vorta_pec.acerto_nota_fiscal
  add column if not exists tipo_nota varchar(1);
alter table vorta_mat.nota_entrada
  add column if not exists codigo_fornecedor numeric(10) references vorta_mat.fornecedor;
-- What the order detail form and the order's save validation read ------------------
-- Lot, receipt, producer-invoice and lot-price tables belong to the lots
-- screens and the settlement tables to the settlements: only the columns read
-- here, guarded, so whichever definition comes first stands.

alter table vorta_pec.parametros
  add column if not exists aprovacao_ordem_compra         numeric(1) default 0,
  add column if not exists bloq_negociacao_oc_aprovada    numeric(1) default 0,
  add column if not exists dias_limite_abate              numeric(4),
  add column if not exists digita_funrural_ordem_compra   numeric(1) default 0,
  add column if not exists filtra_ordem_fechada           numeric(1) default 0,
  add column if not exists utiliza_aliquota_desconto      numeric(1) default 0,
  add column if not exists descricao_funrural             varchar(60),
  add column if not exists empenho_adiantamento_icms      numeric(10),
  add column if not exists utiliza_motivo_reclassificacao numeric(1) default 0,
  add column if not exists cota_abate_data_digitacao      numeric(1) default 0,
  add column if not exists imprime_inss                   numeric(1) default 0,
  add column if not exists funcao                         varchar(30),
  add column if not exists impr_frete_comiss_despesa_gta  numeric(1) default 0,
  add column if not exists pesagem_item_recebimento       numeric(1) default 0,
  add column if not exists utiliza_workflow_preco_acerto  numeric(1) default 0,
  add column if not exists forma_controle_workflow_acerto varchar(1),
  add column if not exists imprime_despesas_acessorias_oc numeric(1) default 0,
  add column if not exists validar_especie_negociada_oc   numeric(1) default 0,
  add column if not exists funrural_pessoa_fisica         numeric(7, 4),
  add column if not exists funrural_pessoa_juridica       numeric(7, 4),
  add column if not exists descricao_campo_fundepec       varchar(60),
  add column if not exists descricao_campo_fundeinfra     varchar(60),
  add column if not exists informar_animais_mortos        numeric(1) default 0,
  add column if not exists ativa_alcada_compra            numeric(1) default 0,
  add column if not exists empenho_transferencia          numeric(10);

-- The purchase-order calendar ------------------------------------------------------

-- Users who may approve a company's purchase orders (usuario: the login in
-- upper case, as USER gives it).
create table if not exists vorta_pec.permissao_aprovacao (
  codigo_empresa numeric(4) not null references vorta_fis.empresa,
  usuario        varchar(30) not null,
  primary key (codigo_empresa, usuario)
);

-- Company settings the calendar reads: closed orders filtered out, orders
-- approved by an approver (1) or on closing, negotiation locked once approved,
-- accessory expenses printed on the order, purchase authority levels.
alter table vorta_pec.parametros
  add column if not exists filtra_ordem_fechada           numeric(1) default 0,
  add column if not exists aprovacao_ordem_compra         numeric(1) default 0,
  add column if not exists bloq_negociacao_oc_aprovada    numeric(1) default 0,
  add column if not exists imprime_despesas_acessorias_oc numeric(1) default 0,
  add column if not exists ativa_alcada_compra            numeric(1);
-- Procedences: tipo_destino 'P'; rastreado 1 marks traced animals.
alter table vorta_pec.destino_abate
  add column if not exists tipo_destino varchar(1) default 'P',
  add column if not exists ativo        numeric(1),
  add column if not exists rastreado    numeric(1) default 0;

-- destaca_funrural 1: the Funrural of the producer is shown on the order;
-- tipo_pessoa 'F' an individual.
alter table vorta_pec.pecuarista
  add column if not exists destaca_funrural numeric(1) default 0,
  add column if not exists tipo_pessoa      varchar(1);
-- How the producer's Funrural is charged: 'R' at the company's rate for his
-- kind of person (the default), 'F' at his own rate.
alter table vorta_pec.pecuarista
  add column if not exists incidencia_funrural varchar(1),
  add column if not exists aliquota_funrural   numeric(7, 4);

alter table vorta_pec.propriedade_rural
  add column if not exists endereco          varchar(100),
  add column if not exists numero            varchar(10),
  add column if not exists telefone          varchar(20),
  add column if not exists roteiro           varchar(4000),
  add column if not exists distancia_asfalto numeric(10, 2),
  add column if not exists distancia_terra   numeric(10, 2);

-- The block history of a rural property; the latest row (by data) decides:
-- tipo 'B' blocked unless situacao_aprovacao is 'A' (block approved).
create sequence if not exists vorta_pec.sq_historico_bloqueio_propriedade;
create table if not exists vorta_pec.historico_bloqueio_propriedade (
  id_historico_bloqueio_propriedade numeric(10) primary key
    default nextval('vorta_pec.sq_historico_bloqueio_propriedade'),
  id_propriedade_rural numeric(10) not null references vorta_pec.propriedade_rural,
  data                 timestamp(0) not null default sysdate(),
  tipo                 varchar(1) not null check (tipo in ('B', 'D')),
  situacao_aprovacao   varchar(1),
  motivo               varchar(4000)
);
create index if not exists historico_bloqueio_propriedade_propriedade
  on vorta_pec.historico_bloqueio_propriedade (id_propriedade_rural, data);

-- Livestock assessors and how their commission is computed ('F' fixed value).
create table if not exists vorta_pec.tipo_comissao (
  id_tipo_comissao numeric(6) primary key,
  descricao        varchar(60) not null,
  metodo_calculo   varchar(1)
);
create table if not exists vorta_pec.assessor_pecuario (
  id_entidade      numeric(10) primary key references vorta_ven.entidade,
  id_tipo_comissao numeric(6) references vorta_pec.tipo_comissao
);

-- Sales contracts linked to an order.
create table if not exists vorta_pec.ordem_compra_gado_contrato (
  id_ordem_compra_gado numeric(10) not null references vorta_pec.ordem_compra_gado,
  id_contrato          numeric(10) not null references vorta_pcp.contrato,
  primary key (id_ordem_compra_gado, id_contrato)
);

-- Settlements: encerrado 1 closed, cancelado 1 cancelled; the lots they settle.
alter table vorta_pec.acerto
  add column if not exists encerrado numeric(1) default 0,
  add column if not exists cancelado numeric(1) default 0;
create table if not exists vorta_pec.acerto_lote (
  id_acerto     numeric(10) not null references vorta_pec.acerto,
  id_lote_abate numeric(10) not null references vorta_pec.lote_abate
);

-- A lot's schedule close and invoicing release.
alter table vorta_pec.lote_abate
  add column if not exists data_fechamento    timestamp(0),
  add column if not exists data_liberacao_fat timestamp(0);

alter table vorta_pec.tipificacao_gado
  add column if not exists percentual_aproveitamento numeric(7, 4);

-- Lot prices: the columns the close of the order detail reads and corrects.
create sequence if not exists vorta_pec.sq_lote_abate_preco;
create table if not exists vorta_pec.lote_abate_preco (
  id_lote_abate_preco numeric(10) primary key,
  id_lote_abate       numeric(10) not null references vorta_pec.lote_abate
);
alter table vorta_pec.lote_abate_preco
  add column if not exists id_tipificacao_gado  numeric(6),
  add column if not exists id_especie_gado_nota numeric(6),
  add column if not exists especie_pauta        numeric(6),
  add column if not exists valor_unitario       numeric(15, 4),
  add column if not exists quantidade           numeric(6),
  add column if not exists quantidade_acerto    numeric(6),
  add column if not exists peso                 numeric(15, 3),
  add column if not exists desconto_peso        numeric(15, 3) default 0,
  add column if not exists desconto             numeric(7, 4),
  add column if not exists peso_liquido         numeric(15, 3);

-- Receipts of an order's cattle and their signature checks; producer invoices.
create table if not exists vorta_pec.recebimento_gado_assinatura (
  id_recebimento_gado_assinatura numeric(10) primary key,
  documentacao_aceita            numeric(1)
);
create table if not exists vorta_pec.recebimento_gado (
  id_recebimento_gado  numeric(10) primary key,
  id_ordem_compra_gado numeric(10) not null references vorta_pec.ordem_compra_gado
);
alter table vorta_pec.recebimento_gado
  add column if not exists pecuarista_principal           numeric(1) default 0,
  add column if not exists id_entidade_proprietario       numeric(10),
  add column if not exists id_propriedade_rural           numeric(10),
  add column if not exists id_recebimento_gado_assinatura numeric(10);
create table if not exists vorta_pec.nota_fiscal_produtor (
  id_nota_fiscal_produtor numeric(10) primary key,
  id_ordem_compra_gado    numeric(10) not null references vorta_pec.ordem_compra_gado
);
alter table vorta_pec.nota_fiscal_produtor
  add column if not exists id_propriedade_rural numeric(10),
  add column if not exists id_entidade          numeric(10);

-- Approvals of an order's modification, generated when the detail form closes.
create sequence if not exists vorta_pec.sq_aprovacao_modificacao_oc;
create table if not exists vorta_pec.aprovacao_modificacao_oc (
  id_aprovacao_modificacao_oc numeric(10) primary key
    default nextval('vorta_pec.sq_aprovacao_modificacao_oc'),
  id_ordem_compra_gado numeric(10) not null references vorta_pec.ordem_compra_gado,
  id_modifica_oc       numeric(10),
  data                 timestamp(0) default sysdate(),
  usuario              varchar(30) default upper(session_user)
);

-- A weighing released for entry (the order counts as slaughtered).
alter table vorta_pec.carcaca_pesagem
  add column if not exists liberado_entrada numeric(1) default 0;
-- Payable titles that pay a settlement (its forms of payment), and the
-- settlement's date and advance (for the title detail's invoice list).
create table if not exists vorta_pec.acerto_forma_pagamento (
  id_acerto               numeric(10) not null references vorta_pec.acerto,
  sequencial_titulo_pagar numeric(10) not null references vorta_fin.titulo_pagar
);
alter table vorta_pec.acerto
  add column if not exists data               timestamp(0),
  add column if not exists valor_adiantamento numeric(15, 2);

-- What the other packing-list layouts read -----------------------------------------
-- Guarded: the lots, settlement and order-detail screens may define the same
-- objects; only what these layouts read is here.

-- The weighing's weight discount (percent of the carcass weight).
alter table vorta_pec.carcaca_pesagem
  add column if not exists percentual_desconto_peso numeric(7, 4) default 0;

-- The lot's slaughter day and the cattle's weight at the farm (kg).
alter table vorta_pec.lote_abate
  add column if not exists data         timestamp(0),
  add column if not exists peso_fazenda numeric(15, 3);

-- Whether the company's lot prices are grouped by unit price for the
-- negotiation with the producer (1).
alter table vorta_pec.parametros
  add column if not exists agrupar_itens_valor_unitario numeric(1) default 0;

-- Age groups of slaughtered animals.
create table if not exists vorta_pec.idade (
  id_idade  numeric(6) primary key,
  codigo    varchar(10),
  descricao varchar(60)
);

-- Carcass typification of a slaughter record (fat and conformation).
create table if not exists vorta_pec.tipificacao_carcaca (
  id_tipificacao_carcaca numeric(6) primary key,
  descricao              varchar(60)
);

-- What the slaughter line recorded of each animal: its lot, sex ('F', 'M'),
-- age, typification, destination (a typification of tipificacao_gado),
-- quality and where its carcass is stored.
alter table vorta_pec.registro_abate
  add column if not exists id_lote_abate            numeric(10) references vorta_pec.lote_abate,
  add column if not exists id_especie               numeric(6) references vorta_pec.especie_gado,
  add column if not exists sexo                     varchar(1),
  add column if not exists id_idade                 numeric(6) references vorta_pec.idade,
  add column if not exists id_tipificacao_carcaca   numeric(6) references vorta_pec.tipificacao_carcaca,
  add column if not exists id_tipificacao           numeric(6) references vorta_pec.tipificacao_gado,
  add column if not exists id_qualidade             numeric(6) references vorta_pec.qualidade_carcaca,
  add column if not exists id_endereco_almoxarifado numeric(10);
create index if not exists registro_abate_lote on vorta_pec.registro_abate (id_lote_abate);

-- Quality occurrences found on the slaughter line, by type; desconto_quilo
-- greater than 0 when the occurrence takes weight off the carcass.
create table if not exists vorta_pec.tipo_ocorrencia_qualidade (
  id_tipo_ocorrencia_qualidade numeric(6) primary key,
  descricao                    varchar(60)
);
create table if not exists vorta_pec.ocorrencia_qualidade (
  id_ocorrencia_qualidade      numeric(6) primary key,
  codigo                       varchar(10),
  id_tipo_ocorrencia_qualidade numeric(6) references vorta_pec.tipo_ocorrencia_qualidade,
  desconto_quilo               numeric(12, 3) default 0
);
create sequence if not exists vorta_pec.sq_registro_abate_ocorrencia;
create table if not exists vorta_pec.registro_abate_ocorrencia (
  id_registro_abate_ocorrencia numeric(10) primary key
    default nextval('vorta_pec.sq_registro_abate_ocorrencia'),
  id_registro_abate            numeric(10) not null references vorta_pec.registro_abate,
  id_ocorrencia_qualidade      numeric(6) not null references vorta_pec.ocorrencia_qualidade,
  desconto_quilos              numeric(12, 3) default 0
);
create index if not exists registro_abate_ocorrencia_registro
  on vorta_pec.registro_abate_ocorrencia (id_registro_abate);

-- The lot's weights on the plant's truck scale (kg).
create table if not exists vorta_pec.balancao_lote (
  id_lote_abate numeric(10) primary key references vorta_pec.lote_abate on delete cascade,
  peso_bruto    numeric(15, 3),
  peso_liquido  numeric(15, 3)
);

-- Per weighing: its lot's occurrence discounts and plant scale weights.
create or replace view vorta_pec.v_carcaca_pesagem_balancao as
select cp.id_carcaca_pesagem, cp.id_lote_abate,
       (select sum(rao.desconto_quilos)
          from vorta_pec.registro_abate_ocorrencia rao
          join vorta_pec.registro_abate ra on ra.id_registro_abate = rao.id_registro_abate
         where ra.id_lote_abate = cp.id_lote_abate) desconto_quilos_lote,
       b.peso_bruto balancao_lote_bruto, b.peso_liquido balancao_lote_liquido
  from vorta_pec.carcaca_pesagem cp
  left join vorta_pec.balancao_lote b on b.id_lote_abate = cp.id_lote_abate;

-- The lot's prices as settled: per weight class, weight type ('M' carcass,
-- 'V' live), quality and age, with heads and weights, and the species the
-- producer's invoice names. The destination of a row is its typification
-- (id_tipificacao_gado), as its weighings carry it.
alter table vorta_pec.lote_abate_preco
  add column if not exists tipo_peso            varchar(1) default 'M',
  add column if not exists id_qualidade_carcaca numeric(6) references vorta_pec.qualidade_carcaca,
  add column if not exists id_idade             numeric(6) references vorta_pec.idade,
  add column if not exists id_especie_gado_nota numeric(6) references vorta_pec.especie_gado,
  add column if not exists quantidade           numeric(6),
  add column if not exists peso                 numeric(15, 3),
  add column if not exists desconto_peso        numeric(15, 3),
  add column if not exists peso_liquido         numeric(15, 3);

-- The animal-health fund's fee per head, by company and species.
create table if not exists vorta_pec.valor_fundesa (
  codigo_empresa  numeric(4) not null references vorta_fis.empresa,
  id_especie_gado numeric(6) not null references vorta_pec.especie_gado,
  valor_cabeca    numeric(15, 2) not null,
  primary key (codigo_empresa, id_especie_gado)
);

-- Animal transit permits of an order's cattle, per lot where known.
create table if not exists vorta_pec.gta (
  id_gta               numeric(10) primary key,
  id_ordem_compra_gado numeric(10) not null references vorta_pec.ordem_compra_gado,
  id_lote_abate        numeric(10) references vorta_pec.lote_abate,
  numero               varchar(20) not null,
  serie                varchar(5)
);

-- The purchase-order printout ------------------------------------------------------
-- Guarded: the order detail form may define the same objects.

-- A natural-person producer who also has a company registration (possui_cnpj 1).
alter table vorta_pec.pecuarista
  add column if not exists possui_cnpj numeric(1) default 0,
  add column if not exists cnpj        varchar(18);

-- The property's producer registration and address.
alter table vorta_pec.propriedade_rural
  add column if not exists inscricao_produtor varchar(20),
  add column if not exists endereco           varchar(100),
  add column if not exists numero             varchar(10);

-- The guide price of an item's species.
alter table vorta_pec.item_ordem_compra_gado
  add column if not exists valor_pauta numeric(15, 2);

-- An instalment's value as the payment terms computed it.
alter table vorta_pec.forma_pagamento_ordem_compra
  add column if not exists valor_parcela numeric(15, 2);

-- Advances paid to the producer ahead of the settlement.
create sequence if not exists vorta_pec.sq_adiantamento_compra_gado;
create table if not exists vorta_pec.adiantamento_compra_gado (
  id_adiantamento_compra_gado numeric(10) primary key,
  id_ordem_compra_gado        numeric(10) not null references vorta_pec.ordem_compra_gado,
  data_pagamento              timestamp(0),
  valor                       numeric(15, 2),
  tipo                        varchar(20),
  favorecido                  varchar(100),
  cnpj_cpf_favorecido         varchar(18),
  tipo_pessoa_favorecido      varchar(1),
  codigo_banco                numeric(5),
  agencia                     varchar(10),
  digito_agencia              varchar(2),
  conta_corrente              varchar(20),
  digito_conta_corrente       varchar(2),
  tipo_conta                  numeric(1),
  deduz_acerto_final          numeric(1) default 1,
  sequencial_especie_titulo   numeric(10),
  codigo_empenho              numeric(10),
  codigo_empresa_local        numeric(4),
  sequencial_titulo_pagar     numeric(10)
);
create index if not exists adiantamento_compra_gado_ordem
  on vorta_pec.adiantamento_compra_gado (id_ordem_compra_gado);

-- The prices negotiated per species for an order against its price table.
create sequence if not exists vorta_pec.sq_preco_originacao_item_oc;
create table if not exists vorta_pec.preco_originacao_item_oc (
  id_preco_originacao_item_oc numeric(10) primary key,
  id_ordem_compra_gado        numeric(10) not null references vorta_pec.ordem_compra_gado on delete cascade,
  id_preco_originacao_item    numeric(10) not null references vorta_pec.preco_originacao_item,
  valor_tabela                numeric(15, 2),
  valor_negociado             numeric(15, 2)
);
create index if not exists preco_originacao_item_oc_ordem
  on vorta_pec.preco_originacao_item_oc (id_ordem_compra_gado);

-- Order state actions, receiving link, modification and signature card ------------
-- A self-contained block; guarded so that other features' definitions of the
-- same tables may come first.

-- The transport plans of an order's cattle; a plan with data_encerramento is
-- finalized and keeps the order from being reopened.
create sequence if not exists vorta_pec.sq_transporte_animal;
create table if not exists vorta_pec.transporte_animal (
  id_transporte_animal numeric(10) primary key default nextval('vorta_pec.sq_transporte_animal'),
  id_ordem_compra_gado numeric(10) not null references vorta_pec.ordem_compra_gado,
  data_encerramento    timestamp(0)
);
create index if not exists transporte_animal_ordem on vorta_pec.transporte_animal (id_ordem_compra_gado);

-- The daily purchase cash of a company, and the share of it a payment term
-- was given when it was written.
alter table vorta_pec.forma_pagamento_ordem_compra
  add column if not exists valor_parcela    numeric(15, 2),
  add column if not exists caixa_disponivel numeric(15, 2);

-- Negotiated prices of an order against the origination table's items.
create sequence if not exists vorta_pec.sq_preco_originacao_item_oc;
create table if not exists vorta_pec.preco_originacao_item_oc (
  id_preco_originacao_item_oc numeric(10) primary key
    default nextval('vorta_pec.sq_preco_originacao_item_oc'),
  id_ordem_compra_gado     numeric(10) not null references vorta_pec.ordem_compra_gado on delete cascade,
  id_preco_originacao_item numeric(10) references vorta_pec.preco_originacao_item,
  valor_tabela             numeric(15, 2),
  valor_negociado          numeric(15, 2)
);
-- (when the printout's definition came first)
alter table vorta_pec.preco_originacao_item_oc
  alter column id_preco_originacao_item_oc set default nextval('vorta_pec.sq_preco_originacao_item_oc');

-- What the receiving tab reads of a receipt and its items.
alter table vorta_pec.recebimento_gado
  add column if not exists data_emissao              timestamp(0),
  add column if not exists sequencial_transportadora numeric(10),
  add column if not exists placa_caminhao            varchar(10),
  add column if not exists conferente                varchar(60),
  add column if not exists observacao                varchar(4000);
alter table vorta_pec.item_recebimento_gado
  add column if not exists id_raca numeric(6);

-- Receiving orders are order rows of type 'R'; an order links to one.
alter table vorta_pec.ordem_compra_gado
  add column if not exists procedencia      varchar(100),
  add column if not exists tipo_procedencia varchar(1);

-- The producer's signature cards, newest by data_inclusao; a card with
-- data_vigencia counts as expired.
create sequence if not exists vorta_pec.sq_pecuarista_assinatura;
create table if not exists vorta_pec.pecuarista_assinatura (
  id_pecuarista_assinatura  numeric(10) primary key default nextval('vorta_pec.sq_pecuarista_assinatura'),
  id_pecuarista             numeric(10) not null,
  data_inclusao             timestamp(0) default sysdate(),
  data_vigencia             timestamp(0),
  cartao_assinatura_nome    varchar(200),
  cartao_assinatura_arquivo bytea
);



-- Order items, pricing, payment terms and daily purchase limits ---------------
-- Shared tables are guarded: the lots, lot-closing and discount-table screens
-- create the same ones with the same keys.

-- An item's price situation: 'O' ok, 'L' released, 'A' awaiting release under
-- the purchase quota; 'PO', 'DM', 'AM' against the origination price table.
alter table vorta_pec.item_ordem_compra_gado
  drop constraint if exists item_ordem_compra_gado_situacao_check;
alter table vorta_pec.item_ordem_compra_gado
  add constraint item_ordem_compra_gado_situacao_check
    check (situacao in ('O', 'L', 'A', 'PO', 'DM', 'AM'));
alter table vorta_pec.item_ordem_compra_gado
  add column if not exists valor_pauta       numeric(15, 2),
  -- 'VI' cash, 'PR' term
  add column if not exists forma_pagamento   varchar(2) default 'VI',
  add column if not exists justificativa     varchar(4000),
  add column if not exists usuario_criacao   varchar(30),
  add column if not exists data_criacao      timestamp(0),
  add column if not exists aliquota_comissao numeric(7, 4);

create table if not exists vorta_pec.raca (
  id_raca     numeric(6) primary key,
  codigo_raca numeric(6) not null unique,
  descricao   varchar(60) not null
);

-- States and their ICMS rate on cattle.
create table if not exists vorta_mat.estado (
  uf                 varchar(2) primary key,
  descricao          varchar(60),
  aliquota_icms_gado numeric(7, 4)
);

-- The state's tax-table value per head of a species; desconto_icms 0 means no
-- reduction, otherwise the percentage of the ICMS that is due.
create table if not exists vorta_pec.pauta_compra_gado (
  id_pauta_compra_gado numeric(10) primary key,
  uf                   varchar(2) not null,
  id_especie_gado      numeric(6) not null references vorta_pec.especie_gado,
  valor                numeric(15, 2),
  desconto_icms        numeric(7, 4) default 0,
  unique (uf, id_especie_gado)
);

alter table vorta_pec.propriedade_rural
  add column if not exists aliquota_funrural numeric(7, 4);

-- The daily purchase quota: cash and term prices per species and state; the
-- day's quota is the one with the highest key.
create table if not exists vorta_pec.cota_compra_gado (
  id_cota_compra_gado numeric(10) primary key,
  data                timestamp(0) not null,
  codigo_empresa      numeric(4) not null references vorta_fis.empresa
);
create table if not exists vorta_pec.item_cota_compra_gado (
  id_item_cota_compra_gado numeric(10) primary key,
  id_cota_compra_gado      numeric(10) not null references vorta_pec.cota_compra_gado on delete cascade,
  id_especie_gado          numeric(6) not null references vorta_pec.especie_gado,
  uf                       varchar(2) not null,
  preco_avista             numeric(15, 4),
  preco_aprazo             numeric(15, 4)
);
-- Prices above the quota released for one order, species and payment form.
create table if not exists vorta_pec.liberacao_cota (
  id_liberacao_cota     numeric(10) primary key,
  codigo_empresa        numeric(4) not null references vorta_fis.empresa,
  id_ordem_compra_gado  numeric(10) not null references vorta_pec.ordem_compra_gado on delete cascade,
  id_especie_gado       numeric(6) not null references vorta_pec.especie_gado,
  forma_pagamento       varchar(2) not null,
  data_vencimento       timestamp(0),
  valor_arroba_liberado numeric(15, 4)
);
-- A lot price's released value.
create table if not exists vorta_pec.lote_abate_preco_liberado (
  id_lote_abate_preco_liberado numeric(10) primary key,
  id_lote_abate_preco          numeric(10) not null,
  preco_liberado               numeric(15, 4)
);
alter table vorta_pec.lote_abate_preco
  add column if not exists id_especie_gado          numeric(6),
  add column if not exists unitario_calculado       numeric(15, 4),
  add column if not exists valor_unitario_original  numeric(15, 4);

-- Commission: 'P' with 'E' is a percentage per species.
alter table vorta_pec.tipo_comissao
  add column if not exists tipo_valor_percentual       varchar(1),
  add column if not exists alterar_aliquota_negociacao numeric(1) default 0;
create table if not exists vorta_pec.tipo_comissao_especie (
  id_tipo_comissao  numeric(6) not null references vorta_pec.tipo_comissao,
  id_especie_gado   numeric(6) not null references vorta_pec.especie_gado,
  aliquota_comissao numeric(7, 4),
  primary key (id_tipo_comissao, id_especie_gado)
);

-- The company's discount tables per weight class, and those linked to an order.
create table if not exists vorta_pec.tabela_desconto (
  id_tabela_desconto       numeric(10) primary key,
  id_classificacao_pesagem numeric(10) references vorta_pec.classificacao_pesagem,
  codigo_empresa           numeric(4) references vorta_fis.empresa,
  percentual_desconto      numeric(7, 4)
);
create sequence if not exists vorta_pec.sq_ordem_compra_tabela_descont;
create table if not exists vorta_pec.ordem_compra_tabela_desconto (
  id_oc_tabela_desconto numeric(10) primary key,
  id_tabela_desconto    numeric(10) not null references vorta_pec.tabela_desconto,
  id_ordem_compra_gado  numeric(10) not null references vorta_pec.ordem_compra_gado on delete cascade,
  percentual_desconto   numeric(7, 4),
  data_criacao          timestamp(0),
  usuario_criacao       varchar(30),
  unique (id_ordem_compra_gado, id_tabela_desconto)
);

-- The order's own copy of its origination table, with the negotiated values.
create sequence if not exists vorta_pec.sq_preco_originacao_item_oc;
create table if not exists vorta_pec.preco_originacao_item_oc (
  id_preco_originacao_item_oc numeric(10) primary key
    default nextval('vorta_pec.sq_preco_originacao_item_oc'),
  id_preco_originacao_item    numeric(10) not null references vorta_pec.preco_originacao_item,
  id_ordem_compra_gado        numeric(10) not null references vorta_pec.ordem_compra_gado on delete cascade,
  valor_tabela                numeric(15, 2),
  valor_negociado             numeric(15, 2)
);

-- The cash a company may still commit per day.
create sequence if not exists vorta_pec.sq_alcada_compra_diaria;
create table if not exists vorta_pec.alcada_compra_diaria (
  id_alcada_compra_diaria numeric(10) primary key default nextval('vorta_pec.sq_alcada_compra_diaria'),
  codigo_empresa          numeric(4) not null references vorta_fis.empresa,
  data                    timestamp(0) not null,
  caixa_previsto          numeric(15, 2),
  valor_comprado          numeric(15, 2),
  valor_faturado          numeric(15, 2),
  caixa_disponivel        numeric(15, 2),
  unique (codigo_empresa, data)
);

-- Payment terms: the instalment and the cash available when it was computed.
alter table vorta_pec.forma_pagamento_ordem_compra
  add column if not exists forma_pagamento  varchar(2),
  add column if not exists valor_parcela    numeric(15, 2),
  add column if not exists caixa_disponivel numeric(15, 2);
alter table vorta_mat.forma_pagamento
  add column if not exists data date,
  add column if not exists tipo varchar(2) default 'PR';

-- Minimum due days per commitment (accounting account) of the finance
-- parameters.
alter table vorta_fin.parametros
  add column if not exists id_parametro numeric(10);
create table if not exists vorta_fin.parametros_empenho (
  id_parametro           numeric(10) not null,
  codigo_empenho         numeric(10) not null,
  dias_minimo_vencimento numeric(5),
  primary key (id_parametro, codigo_empenho)
);

-- Business days: weekdays that are not a company's (or everyone's) holiday.
create table if not exists vorta.feriado (
  data           date not null,
  codigo_empresa numeric(4),
  descricao      varchar(60)
);
create or replace function vorta.dias_uteis(p_codigo_empresa numeric, p_data timestamp)
  returns numeric language sql stable as $$
  select case when extract(isodow from p_data) in (6, 7) then 0
              when exists (select 1 from vorta.feriado f
                            where f.data = p_data::date
                              and (f.codigo_empresa is null or f.codigo_empresa = p_codigo_empresa)) then 0
              else 1 end::numeric
$$;

-- The commitments (accounting accounts) of cash and term payments.
alter table vorta.config_vorta
  add column if not exists empenho_a_vista numeric(10),
  add column if not exists empenho_a_prazo numeric(10);

-- Slaughter lots, their prices, pens, receipts and settlements ---------------------
-- The lots screens own these tables; earlier definitions above stay, and this
-- block adds what the lots tab, its prices, the live-weight negotiation and
-- the weighing generator read and write.

-- A lot: slaughter date, weighing close, invoicing release (directly or by
-- the workflow), its settlement, invoicing state ('A' goes to invoicing, 'C'
-- cancelled; null counts as 'A'), the note printed on the settlement, the
-- European Union flag and the live-weight negotiation (farm weight in kg,
-- negotiated carcass yield in percent).
alter table vorta_pec.lote_abate
  add column if not exists data                  timestamp(0),
  add column if not exists data_encerramento     timestamp(0),
  add column if not exists usuario_encerramento  varchar(30),
  add column if not exists data_liberacao_fat_wf timestamp(0),
  add column if not exists id_acerto             numeric(10),
  add column if not exists situacao              varchar(1) check (situacao in ('A', 'C')),
  add column if not exists observacoes_acerto    varchar(4000),
  add column if not exists habilitado_ue         numeric(1) default 0,
  add column if not exists peso_fazenda          numeric(15, 3),
  add column if not exists rendimento_negociado  numeric(7, 2);

-- Lots, weighings, prices, pens and settlements outlive nothing: deleting an
-- order that has lots, or a lot that has weighings or prices, fails.
alter table vorta_pec.lote_abate drop constraint if exists lote_abate_id_ordem_compra_gado_fkey;
alter table vorta_pec.lote_abate add constraint lote_abate_id_ordem_compra_gado_fkey
  foreign key (id_ordem_compra_gado) references vorta_pec.ordem_compra_gado;
alter table vorta_pec.carcaca_pesagem drop constraint if exists carcaca_pesagem_id_lote_abate_fkey;
alter table vorta_pec.carcaca_pesagem add constraint carcaca_pesagem_id_lote_abate_fkey
  foreign key (id_lote_abate) references vorta_pec.lote_abate;
alter table vorta_pec.lote_abate_preco drop constraint if exists lote_abate_preco_id_lote_abate_fkey;
alter table vorta_pec.lote_abate_preco add constraint lote_abate_preco_id_lote_abate_fkey
  foreign key (id_lote_abate) references vorta_pec.lote_abate;
alter table vorta_pec.lote_abate_curral drop constraint if exists lote_abate_curral_id_lote_abate_fkey;
alter table vorta_pec.lote_abate_curral add constraint lote_abate_curral_id_lote_abate_fkey
  foreign key (id_lote_abate) references vorta_pec.lote_abate;
alter table vorta_pec.registro_abate drop constraint if exists registro_abate_id_carcaca_pesagem_fkey;
alter table vorta_pec.registro_abate add constraint registro_abate_id_carcaca_pesagem_fkey
  foreign key (id_carcaca_pesagem) references vorta_pec.carcaca_pesagem;

-- Heads of a receipt item standing in the lot's pen.
alter table vorta_pec.lote_abate_curral
  add column if not exists quantidade numeric(6);

-- Properties enabled for the European Union; states by name.
alter table vorta_pec.propriedade_rural
  add column if not exists habilitado_ue numeric(1) default 0;
create table if not exists vorta_mat.estado (
  uf   varchar(2) primary key,
  nome varchar(60) not null
);
alter table vorta_mat.estado add column if not exists nome varchar(60);
-- An occurrence of the slaughter record may carry its discount alone.
alter table vorta_pec.registro_abate_ocorrencia alter column id_ocorrencia_qualidade drop not null;

-- Age bands and the reasons of a reclassification (also the justification of
-- a lot price's unit-price change).
create table if not exists vorta_pec.idade (
  id_idade  numeric(6) primary key,
  descricao varchar(60) not null
);
create table if not exists vorta_pec.motivo_reclassificacao (
  id_motivo_reclassificacao numeric(6) primary key,
  descricao                 varchar(100) not null
);

-- Weight classes: a discount by percent ('P') or by value in the order's
-- currency.
alter table vorta_pec.classificacao_pesagem
  add column if not exists tipo_desconto       varchar(1) default 'P',
  add column if not exists percentual_desconto numeric(7, 4) default 0,
  add column if not exists valor_desconto      numeric(15, 2) default 0;

-- A lot's price rows: 'M' dead (carcass) weight, 'V' live weight; one per
-- class, typification, quality and species.
alter table vorta_pec.lote_abate_preco
  add column if not exists tipo_peso                      varchar(1) default 'M' check (tipo_peso in ('M', 'V')),
  add column if not exists id_qualidade_carcaca           numeric(6),
  add column if not exists id_idade                       numeric(6),
  add column if not exists id_especie_gado                numeric(6),
  add column if not exists percentual_aproveitamento      numeric(7, 4),
  add column if not exists valor_unitario_original        numeric(15, 4),
  add column if not exists tipo_bonus                     varchar(1),
  add column if not exists valor_bonus                    numeric(15, 4),
  add column if not exists valor_desconto_funrural        numeric(15, 2) default 0,
  add column if not exists rastreado                      numeric(1) default 0,
  add column if not exists id_lote_abate_preco_condenacao numeric(10),
  add column if not exists justificativa_alteracao_valor  varchar(400),
  add column if not exists id_motivo_reclassificacao      numeric(6),
  add column if not exists situacao_aprovacao             varchar(1);
alter table vorta_pec.lote_abate_preco alter column valor_unitario type numeric(21, 6);

-- The unit price released for a price row.
create table if not exists vorta_pec.lote_abate_preco_liberado (
  id_lote_abate_preco numeric(10) primary key references vorta_pec.lote_abate_preco,
  preco_liberado      numeric(21, 6) not null
);

-- Items wait for a price release ('A'), are released ('L') or are fine ('O')
-- under the daily quota; 'PO', 'DM', 'AM' under the origination table.
alter table vorta_pec.item_ordem_compra_gado drop constraint if exists item_ordem_compra_gado_situacao_check;
alter table vorta_pec.item_ordem_compra_gado add constraint item_ordem_compra_gado_situacao_check
  check (situacao in ('PO', 'DM', 'AM', 'O', 'L', 'A'));

-- Occurrences of a slaughter record and the kilograms they discount.
create table if not exists vorta_pec.registro_abate_ocorrencia (
  id_registro_abate numeric(10) not null references vorta_pec.registro_abate,
  descricao         varchar(100),
  desconto_quilos   numeric(12, 3) default 0
);

-- Settlements: advances, expenses and Funrural; situacao 'C' cancelled.
alter table vorta_pec.acerto
  add column if not exists valor_adiantamento numeric(15, 2) default 0,
  add column if not exists valor_despesas     numeric(15, 2) default 0,
  add column if not exists valor_funrural     numeric(15, 2) default 0,
  add column if not exists situacao           varchar(1);

-- Taxes credited on entry invoices (5 IRRF, 11 CSLL).
create table if not exists vorta_mat.tributacao_entrada (
  sequencial_nota_entrada numeric(10) not null,
  codigo_tipo_imposto     numeric(4) not null,
  codigo_tipo_tributacao  numeric(4) not null default 1,
  imposto_creditado       numeric(15, 2) default 0
);

-- The species of a producer invoice's items.
create table if not exists vorta_pec.item_nota_fiscal_produtor (
  id_nota_fiscal_produtor numeric(10) not null references vorta_pec.nota_fiscal_produtor,
  id_especie_gado         numeric(6) not null references vorta_pec.especie_gado,
  quantidade              numeric(6)
);

-- The bonus programme: the producer's fidelity bonus and a lot's EU, weight,
-- finish and age bonuses, in percent.
create table if not exists vorta_pec.bonus_pecuarista (
  id_bonus_pecuarista numeric(10) primary key,
  id_entidade         numeric(10) references vorta_ven.entidade,
  bonus_fidelidade    numeric(7, 4) default 0
);
create table if not exists vorta_pec.bonus_pecuarista_lote (
  id_lote_abate       numeric(10) not null references vorta_pec.lote_abate,
  id_bonus_pecuarista numeric(10) not null references vorta_pec.bonus_pecuarista,
  bonus_ue            numeric(7, 4),
  bonus_peso          numeric(7, 4),
  bonus_acabamento    numeric(7, 4),
  bonus_idade         numeric(7, 4)
);

-- The employee may correct a lot's unit prices.
alter table vorta_rh.funcionario
  add column if not exists permite_alterar_precos_lote numeric(1) default 0;
-- Socio-environmental monitoring requests ------------------------------------

-- One row per request to the monitoring service about a rural property, made
-- from an order (or for the property alone: no order) and updated by each
-- consult. situacao_solicitacao: 0 "Em Aberto", 1 "Em Análise", 2
-- "Respondida", 3 "Dados Insuficientes"; situacao_monitoramento (answered
-- requests): 0 "Em Aberto", 1 "Liberado", 2 "Alerta", 3 "Bloqueado". An order
-- with requests cannot be deleted: they are the record of what was asked.
create sequence if not exists vorta_pec.sq_ordem_compra_monitoramento;
create table if not exists vorta_pec.ordem_compra_monitoramento (
  id_ordem_compra_monitoramento numeric(10) primary key,
  id_ordem_compra_gado          numeric(10) references vorta_pec.ordem_compra_gado,
  id_propriedade_rural          numeric(10) not null references vorta_pec.propriedade_rural,
  id_solicitacao                varchar(30),
  data_solicitacao              timestamp(0),
  data_conclusao                timestamp(0),
  situacao_solicitacao          numeric(1) not null default 0 check (situacao_solicitacao between 0 and 3),
  id_monitoramento              varchar(30),
  usuario_solicitacao           varchar(30),
  situacao_monitoramento        numeric(1) check (situacao_monitoramento between 0 and 3),
  mensagem                      varchar(4000),
  bioma                         varchar(200),
  latitude                      varchar(30),
  longitude                     varchar(30),
  coordenadas_alteradas         varchar(30),
  parecer                       varchar(4000),
  tipo_monitoramento            varchar(100),
  data_monitoramento            timestamp(0),
  anotacoes                     varchar(4000),
  status                        varchar(100),
  latitude_decimal              varchar(30),
  longitude_decimal             varchar(30),
  id_smba                       varchar(30),
  comercializacao               varchar(30),
  data_cadastro_partida         timestamp(0),
  usuario_alteracao_pertida     varchar(100),
  blockchainhash                varchar(200),
  analise_cartografica_compl    varchar(4000),
  analise_cartografica_parecer  varchar(4000),
  link_pdf_resultado            varchar(1000)
);
create index if not exists ordem_compra_monitoramento_ordem
  on vorta_pec.ordem_compra_monitoramento (id_ordem_compra_gado, id_propriedade_rural);
create index if not exists ordem_compra_monitoramento_propriedade
  on vorta_pec.ordem_compra_monitoramento (id_propriedade_rural);
create index if not exists ordem_compra_monitoramento_id_monitoramento
  on vorta_pec.ordem_compra_monitoramento (id_monitoramento);
-- Advances, payee accounts and settlements of an order -----------------------------
-- Advances paid to the producer before the settlement; sequencial_titulo_pagar
-- is the payable title made from the advance. Nothing cascades: a title, a
-- payment or a settlement is never deleted with its advance.
create sequence if not exists vorta_pec.sq_adiantamento_compra_gado start with 1000;
create table if not exists vorta_pec.adiantamento_compra_gado (
  id_adiantamento_compra_gado numeric(10) primary key,
  id_ordem_compra_gado        numeric(10) not null references vorta_pec.ordem_compra_gado
);
alter table vorta_pec.adiantamento_compra_gado
  add column if not exists data_pagamento            timestamp(0),
  add column if not exists valor                     numeric(15, 2),
  add column if not exists tipo                      varchar(20),
  add column if not exists favorecido                varchar(100),
  add column if not exists cnpj_cpf_favorecido       varchar(20),
  add column if not exists tipo_pessoa_favorecido    varchar(1),
  add column if not exists codigo_banco              numeric(5),
  add column if not exists agencia                   varchar(10),
  add column if not exists digito_agencia            varchar(2),
  add column if not exists conta_corrente            varchar(20),
  add column if not exists digito_conta_corrente     varchar(2),
  add column if not exists tipo_conta                numeric(1),
  add column if not exists deduz_acerto_final        numeric(1) default 1,
  add column if not exists sequencial_especie_titulo numeric(10),
  add column if not exists codigo_empenho            numeric(10),
  add column if not exists codigo_empresa_local      numeric(4),
  add column if not exists sequencial_titulo_pagar   numeric(10) references vorta_fin.titulo_pagar;

-- The register accounts the settlement of an order is paid into; one account
-- once per order.
create sequence if not exists vorta_pec.sq_acerto_conta_bancaria start with 1000;
create table if not exists vorta_pec.acerto_conta_bancaria (
  id_acerto_conta_bancaria   numeric(10) primary key,
  id_ordem_compra_gado       numeric(10) not null references vorta_pec.ordem_compra_gado,
  id_conta_corrente_entidade numeric(10) not null references vorta_fin.conta_corrente_entidade,
  unique (id_ordem_compra_gado, id_conta_corrente_entidade)
);

-- Settlements: the values, the ICMS statement and the state ('C' closed).
alter table vorta_pec.acerto
  add column if not exists usuario                 varchar(30),
  add column if not exists sequencial_nota_entrada numeric(10),
  add column if not exists valor_bruto             numeric(15, 2),
  add column if not exists icms_origem             numeric(15, 2),
  add column if not exists aliquota_funrural       numeric(9, 4),
  add column if not exists valor_funrural          numeric(15, 2),
  add column if not exists valor_liquido           numeric(15, 2),
  add column if not exists valor_despesas          numeric(15, 2),
  add column if not exists situacao_acerto         varchar(1),
  add column if not exists data_icms               timestamp(0),
  add column if not exists cidade_icms             varchar(60),
  add column if not exists especie_icms            varchar(20),
  add column if not exists documento_icms          varchar(1000),
  add column if not exists serie_icms              varchar(10);
-- A settlement's payment forms; the title made from one is read only here.
create sequence if not exists vorta_pec.sq_acerto_forma_pagamento start with 1000;
alter table vorta_pec.acerto_forma_pagamento
  alter column sequencial_titulo_pagar drop not null,
  add column if not exists id_acerto_forma_pagamento numeric(10)
    default nextval('vorta_pec.sq_acerto_forma_pagamento'),
  add column if not exists codigo_forma_pagamento    numeric(6) references vorta_mat.forma_pagamento,
  add column if not exists sequencial_especie_titulo numeric(10) references vorta_fin.especie_titulo,
  add column if not exists data                      timestamp(0),
  add column if not exists percentagem               numeric(9, 4),
  add column if not exists valor                     numeric(15, 2),
  add column if not exists codigo_empenho            numeric(10),
  add column if not exists situacao_pagamento        varchar(1);
create unique index if not exists acerto_forma_pagamento_id
  on vorta_pec.acerto_forma_pagamento (id_acerto_forma_pagamento);
alter table vorta_pec.propriedade_rural
  add column if not exists inscricao_produtor varchar(30);
alter table vorta_pec.nota_fiscal_produtor
  add column if not exists id_lote_abate numeric(10),
  add column if not exists numero_nota   varchar(20);
-- Taxes credited on an entry invoice (type 1; tax 5 IRRF, 11 CSLL).
create table if not exists vorta_mat.tributacao_entrada (
  sequencial_nota_entrada numeric(10) not null,
  codigo_tipo_tributacao  numeric(4) not null,
  codigo_tipo_imposto     numeric(4) not null,
  imposto_creditado       numeric(15, 2)
);
alter table vorta_mat.nota_entrada
  add column if not exists nota_entrada varchar(20);
-- The ICMS rate the advance of a purchase's ICMS is computed with.
alter table vorta_pec.parametros
  add column if not exists aliquota_icms_adiantamento numeric(7, 4);

-- Slaughter schedule dialogs ---------------------------------------------------------
-- The schedule's own switches; lots keep whether their cattle are traced.
alter table vorta_pec.parametros
  add column if not exists fechamento_escala_abate numeric(1) default 0;
alter table vorta_pec.lote_abate
  add column if not exists rastreado numeric(1) default 0;

-- Invoicing release ------------------------------------------------------------------
-- A pen of a receipt waits for its lot until the schedule allocates it; the
-- lot's invoice situation as the price check reads it.
alter table vorta_pec.lote_abate_curral alter column id_lote_abate drop not null;
alter table vorta_pec.lote_abate
  add column if not exists situacao_lote varchar(1);
-- A discount table row is a company's combination of weighing class,
-- typification and carcass quality of a species.
alter table vorta_pec.tabela_desconto
  add column if not exists id_especie_gado      numeric(6) references vorta_pec.especie_gado,
  add column if not exists id_tipificacao_gado  numeric(6) references vorta_pec.tipificacao_gado,
  add column if not exists id_qualidade_carcaca numeric(6) references vorta_pec.qualidade_carcaca;

-- Packing-list reports and settlement statement ------------------------------
-- Guarded: the lots and settlement screens may define the same objects first.

-- 1: the carcass-list summaries count each half-carcass as half an animal
-- classified by its own side.
alter table vorta_pec.parametros
  add column if not exists utiliza_desclassificacao_banda numeric(1) default 0;
-- The settlement statement's layout per company ('A' or 'B').
alter table vorta_pec.parametros
  add column if not exists layout_acerto varchar(1);
-- The Funrural rate a settlement was taken at.
alter table vorta_pec.acerto
  add column if not exists aliquota_funrural numeric(7, 4);

-- Reclassifying a lot's carcasses and closing its weighing --------------------------
-- Guarded: the lots screens may define the same objects first.

-- Dead heads per pen, the dead counts confirmed at the close, the
-- typifications that mark an animal dead in transit or in sequestration, and
-- the band-B classification of a slaughter record.
alter table vorta_pec.lote_abate_curral
  add column if not exists quantidade_morto numeric(6) default 0;
alter table vorta_pec.lote_abate
  add column if not exists qtde_mortos_viagem    numeric(6),
  add column if not exists qtde_mortos_sequestro numeric(6);
alter table vorta_pec.parametros
  add column if not exists tipificacao_mortos    numeric(6),
  add column if not exists tipificacao_sequestro numeric(6);
alter table vorta_pec.registro_abate
  add column if not exists id_tipificacao_b numeric(6) references vorta_pec.tipificacao_gado,
  add column if not exists id_qualidade_b   numeric(6) references vorta_pec.qualidade_carcaca;
-- Settlement statement A: the producer taxes, the GTA cost and the TFSA
-- discount it reads. Guarded: the settlements may define the same columns.
alter table vorta_pec.parametros
  add column if not exists aliquota_fundepec   numeric(7, 4) default 0,
  add column if not exists aliquota_fundeinfra numeric(7, 4) default 0;
alter table vorta_pec.acerto
  add column if not exists valor_fundesa_cabeca numeric(15, 2) default 0;
alter table vorta_pec.gta
  add column if not exists valor_gta numeric(15, 2) default 0;
alter table vorta_mat.nota_entrada
  add column if not exists desconto_tfsa numeric(15, 2) default 0;
-- Settlement statement B's age summary orders the ages by their first month.
alter table vorta_pec.idade
  add column if not exists mes_inicial numeric(4);
-- Settlement statement A shows the order's currency for a company outside
-- Brazil (country code other than 55).
alter table vorta.config_vorta
  add column if not exists codigo_pais_empresa numeric(4) default 55;
-- Settlement statement B's Fundepec and Fundeinfra: the settlement's rates
-- and the species items of its entry invoices with their list unit values.
-- Guarded: the settlements may define the same.
alter table vorta_pec.acerto
  add column if not exists aliquota_fundepec   numeric(7, 4) default 0,
  add column if not exists aliquota_fundeinfra numeric(7, 4) default 0;
create table if not exists vorta_pec.item_especie_nota (
  sequencial_nota_entrada numeric(10) not null references vorta_mat.nota_entrada,
  id_especie_gado         numeric(6) references vorta_pec.especie_gado
);
alter table vorta_pec.item_especie_nota
  add column if not exists quantidade                  numeric(10) default 0,
  add column if not exists valor_unit_pauta_fundepec   numeric(15, 4),
  add column if not exists valor_unit_pauta_fundeinfra numeric(15, 4);

-- Discount tables of an order ------------------------------------------------
-- The negotiated percent's change stamps; guarded, other slices define the tables.
alter table vorta_pec.ordem_compra_tabela_desconto
  add column if not exists data_alteracao    timestamp(0),
  add column if not exists usuario_alteracao varchar(30);

-- Carcass reclassification: typifications no longer used are kept for the
-- weighings that hold them but are not offered again (1 active).
alter table vorta_pec.tipificacao_gado
  add column if not exists ativo numeric(1) default 1;
-- Settlement statements' fetus weighings, settlements on several invoices and
-- the ICMS collection guides of an order --------------------------------------
-- Guarded: the slaughter and settlement screens may define the same objects.

-- A fetus found in a slaughtered carcass and weighed; a reversed weighing
-- keeps its row with the reversal date.
create sequence if not exists vorta_pec.sq_pesagem_feto;
create table if not exists vorta_pec.pesagem_feto (
  id_pesagem_feto   numeric(10) primary key default nextval('vorta_pec.sq_pesagem_feto'),
  id_registro_abate numeric(10) not null references vorta_pec.registro_abate on delete cascade
);
alter table vorta_pec.pesagem_feto
  add column if not exists peso          numeric(12, 3),
  add column if not exists tara          numeric(12, 3),
  add column if not exists data_pesagem  timestamp(0) default sysdate(),
  add column if not exists data_estorno  timestamp(0),
  add column if not exists usuario       varchar(30) default upper(session_user);
create index if not exists pesagem_feto_registro on vorta_pec.pesagem_feto (id_registro_abate);
-- A legal-entity settlement lists its entry invoices in acerto_nota_fiscal;
-- any other has its own invoice.
alter table vorta_pec.acerto
  add column if not exists acerto_pessoa_juridica numeric(1) default 0;
-- The ICMS collection guide paid for an entry invoice of an order.
create sequence if not exists vorta_pec.sq_ordem_compra_guia_rec_icms;
create table if not exists vorta_pec.ordem_compra_guia_rec_icms (
  id_ordem_compra_guia_rec_icms numeric(10) primary key
    default nextval('vorta_pec.sq_ordem_compra_guia_rec_icms'),
  id_ordem_compra_gado          numeric(10) not null references vorta_pec.ordem_compra_gado,
  sequencial_nota_entrada       numeric(10) references vorta_mat.nota_entrada
);
alter table vorta_pec.ordem_compra_guia_rec_icms
  add column if not exists codigo_empresa  numeric(4),
  add column if not exists numero_guia     varchar(30),
  add column if not exists valor_icms      numeric(15, 2),
  add column if not exists valor_pagamento numeric(15, 2),
  add column if not exists frete           numeric(15, 2),
  add column if not exists icms_pauta      numeric(15, 2),
  add column if not exists taxa            numeric(15, 2),
  add column if not exists aproveitamento  numeric(15, 2);
create index if not exists ordem_compra_guia_rec_icms_ordem
  on vorta_pec.ordem_compra_guia_rec_icms (id_ordem_compra_gado);
-- The entry invoice's operation nature (its CFOP).
alter table vorta_mat.nota_entrada
  add column if not exists codigo_natureza_operacao numeric(6);
-- Slaughter schedule list ------------------------------------------------------------
-- Guarded: the receiving screens may define the same column first.
-- The yard's note on a pen of the lot (a lame animal, a late truck).
alter table vorta_pec.lote_abate_curral
  add column if not exists observacao varchar(400);
