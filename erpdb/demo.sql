-- Extra data for a demonstration database (erpdb/build NAME --demo).

-- Cattle producers and a trading company.
insert into vorta_ven.entidade
  (codigo_entidade, nome, nome_fantasia, tipo_entidade, cpf_cnpj, inscricao_estadual,
   cidade, uf, telefone, email, ativa)
values
  (1001, 'José Aparecido Ferreira', 'Fazenda Santa Luzia', 'F', '384.615.927-19', '13.551.204-7',
   'Nova Xavantina', 'MT', '(66) 99612-3408', 'fazendasantaluzia@example.com.br', 1),
  (1002, 'Maria das Graças Rezende', 'Fazenda Boa Esperança', 'F', '521.093.846-89', '13.602.118-3',
   'Água Boa', 'MT', '(66) 99807-1152', null, 1),
  (1003, 'Antônio Carlos Nogueira', 'Fazenda Três Barras', 'F', '630.278.154-07', '28.340.771-5',
   'Aquidauana', 'MS', '(67) 99934-5521', 'tresbarras@example.com.br', 1),
  (1004, 'Agropecuária Rio Cristalino Ltda', 'Rio Cristalino', 'J', '24.195.837/0001-00', '13.700.415-9',
   'Canarana', 'MT', '(66) 3478-1020', 'financeiro@riocristalino.example.com.br', 1),
  -- no longer sells to the plants
  (1005, 'Sebastião Moreira Lima', 'Sítio Capão Alto', 'F', '457.812.036-80', null,
   'Barra do Garças', 'MT', null, null, 0);

-- Documents the online accounting could not post.
insert into vorta_fis.contabilizacao_pendencia
  (codigo_empresa, data, chave, especie, documento, descricao_erro)
values
  (1, current_date - 2, 5812, 'NFE', '000012877',
   'Conta contábil não parametrizada para o CFOP 1.101 na operação de compra de gado.'),
  (1, current_date - 1, 5830, 'TITULO PAGAR', '000012893/1',
   'Centro de custo obrigatório não informado no rateio do título.');

-- Purchasing: both plants buy by the arroba; Frigovale validates prices
-- against the origination price table and splits payments 60/40.
insert into vorta_pec.parametro_ordem_compra_gado
  (id_parametro_ordem_compra_gado, codigo_empresa, unidade_compra, sequencial_especie_titulo,
   natureza_operacao_ct, categoria_entrada_ct, validar_cota_oc, cota_abate_data_digitacao,
   validar_cota_metodo, aprovacao_preco_acima_wf, informar_preco_tabela_oc, programa_bonus,
   exibicao_assessor_recebimento)
values
  (1, 1, 'A', 1, 1352, 1, 2, 0, 'G', 1, 1, 1, 'R'),
  (2, 2, 'A', 1, 2352, 1, 1, 1, 'F', 0, 0, 0, 'F');
alter sequence vorta_pec.sq_parametro_ordem_compra_gado restart with 3;
insert into vorta_pec.parametro_forma_pagamento
  (id_parametro_forma_pagamento, id_parametro_ordem_compra_gado, codigo_forma_pagamento, porcentagem,
   sequencial_especie_titulo)
values
  (1, 1, 1, 60, 1),
  (2, 1, 3, 40, 1);
alter sequence vorta_pec.sq_parametro_forma_pagamento restart with 3;

-- Origination price tables, dated around today so that the list opens on
-- them: Frigovale's history of fortnightly tables (ended, rejected, the one in
-- force until yesterday, today's awaiting approval and a draft for next month), and Serra
-- Azul's monthly ones.
insert into vorta_pec.preco_originacao
  (id_preco_originacao, codigo_empresa, descricao, vigencia_inicial, vigencia_final,
   usuario_fechamento, data_fechamento, situacao, data_aprovacao, usuario_aprovacao, motivo_reprovacao,
   encerrada, data_encerramento, usuario_encerramento,
   utiliza_preco_dias_prazo, quantidade_faixas_preco, dias_prazo_1, dias_prazo_2, dias_prazo_3,
   dias_prazo_4, dias_prazo_5)
values
  (101, 1, 'Tabela Base MT - Quinzena 01', current_date - 58, current_date - 44,
   'COMPRADOR', current_date - 61 + time '16:40', 'A', current_date - 60 + time '09:12', 'GERENTE.COMPRAS', null,
   1, current_date - 43 + time '07:05', 'COMPRADOR',
   0, null, null, null, null, null, null),
  (102, 1, 'Tabela Base MT - Quinzena 02', current_date - 43, current_date - 29,
   'COMPRADOR', current_date - 46 + time '17:20', 'A', current_date - 45 + time '10:31', 'GERENTE.COMPRAS', null,
   1, current_date - 28 + time '07:02', 'COMPRADOR',
   1, 3, 15, 30, 9999, null, null),
  (103, 1, 'Tabela Base MT - Quinzena 03', current_date - 28, current_date - 14,
   'COMPRADOR', current_date - 32 + time '15:05', 'R', current_date - 31 + time '11:48', 'GERENTE.COMPRAS',
   'Preço do Boi Gordo acima do indicador regional do Araguaia. Rever a tolerância da Vaca Gorda e refazer a tabela com prazo de 45 dias.',
   0, null, null,
   1, 3, 15, 30, 9999, null, null),
  (104, 1, 'Tabela Base MT - Quinzena 03 (revisada)', current_date - 28, current_date - 1,
   'COMPRADOR', current_date - 30 + time '18:10', 'A', current_date - 29 + time '08:55', 'GERENTE.COMPRAS', null,
   0, null, null,
   1, 4, 15, 30, 45, 9999, null),
  (105, 1, 'Tabela Base MT - Quinzena 04', current_date, current_date + 14,
   'COMPRADOR', current_date - 1 + time '17:45', 'P', null, null, null,
   0, null, null,
   1, 4, 15, 30, 45, 9999, null),
  (106, 1, 'Tabela Especial Boi China - exportação', current_date + 30, current_date + 44,
   null, null, 'I', null, null, null,
   0, null, null,
   0, null, null, null, null, null, null),
  (201, 2, 'Tabela MS - mês anterior', current_date - 55, current_date - 26,
   'COMPRADOR', current_date - 57 + time '14:00', 'A', current_date - 56 + time '09:30', 'DIRETORIA', null,
   1, current_date - 25 + time '06:58', 'COMPRADOR',
   0, null, null, null, null, null, null),
  (202, 2, 'Tabela MS - mês corrente', current_date - 25, current_date + 5,
   'COMPRADOR', current_date - 27 + time '16:15', 'A', current_date - 26 + time '10:05', 'DIRETORIA', null,
   0, null, null,
   1, 2, 30, 9999, null, null, null);
alter sequence vorta_pec.sq_preco_originacao restart with 301;

-- Prices per arroba: a base price and tolerance per species and, where the
-- table uses due-day bands, a price per band (longer terms pay more).
insert into vorta_pec.preco_originacao_item
  (id_preco_originacao_item, id_preco_originacao, id_especie_gado, valor_base, valor_margem_negociacao,
   unidade_compra, valor_prazo_01, valor_prazo_02, valor_prazo_03, valor_prazo_04, valor_prazo_05)
select row_number() over (order by t.id, t.especie) + 1000, t.id, t.especie, t.base, t.tolerancia, '@',
       case when t.faixas >= 1 then t.base end,
       case when t.faixas >= 2 then t.base + 3.50 end,
       case when t.faixas >= 3 then t.base + 7.00 end,
       case when t.faixas >= 4 then t.base + 10.50 end,
       null
  from (values
    (101, 1, 305.00, 5.00, 0), (101, 2, 286.00, 5.00, 0), (101, 3, 296.00, 4.00, 0), (101, 4, 272.00, 6.00, 0),
    (102, 1, 308.00, 5.00, 3), (102, 2, 288.00, 5.00, 3), (102, 3, 298.00, 4.00, 3), (102, 4, 274.00, 6.00, 3),
    (102, 6, 316.00, 3.00, 3),
    (103, 1, 318.00, 5.00, 3), (103, 2, 292.00, 8.00, 3), (103, 3, 304.00, 4.00, 3),
    (104, 1, 312.00, 5.00, 4), (104, 2, 290.00, 5.00, 4), (104, 3, 301.00, 4.00, 4), (104, 4, 276.00, 6.00, 4),
    (104, 5, 268.00, 6.00, 4), (104, 6, 320.00, 3.00, 4),
    (105, 1, 314.50, 5.00, 4), (105, 2, 292.00, 5.00, 4), (105, 3, 303.00, 4.00, 4), (105, 4, 277.00, 6.00, 4),
    (105, 5, 269.00, 6.00, 4), (105, 6, 322.50, 3.00, 4),
    (106, 6, 326.00, 2.50, 0), (106, 1, 315.00, 4.00, 0),
    (201, 1, 298.00, 4.00, 0), (201, 2, 279.00, 4.00, 0), (201, 3, 289.00, 4.00, 0),
    (202, 1, 301.00, 4.00, 2), (202, 2, 281.50, 4.00, 2), (202, 3, 291.00, 4.00, 2), (202, 7, 2450.00, 80.00, 2)
  ) as t(id, especie, base, tolerancia, faixas);
alter sequence vorta_pec.sq_preco_originacao_item restart with 2001;

-- Purchase orders negotiated under those tables (the one in force on the
-- order's slaughter day, as the order detail gives it: Frigovale takes the
-- table by the slaughter date), with the price situation of each item;
-- above-tolerance items carry the buyer's justification. Some slaughter today,
-- under table 105 (approved below), so that the monitoring report opens on
-- them. Order 5011 slaughters after table 104 ended: it takes the table in
-- force on its slaughter day, below, once that one is approved.
insert into vorta_pec.ordem_compra_gado
  (id_ordem_compra_gado, codigo_empresa, data_compra, usuario, id_entidade_proprietario, data_embarque, data_abate,
   situacao, valor_total, id_preco_originacao, justificativa_acima_tabela, dias_prazo_negociado)
select o.id, o.empresa, current_date + o.abate - 4, 'COMPRADOR', e.id_entidade, current_date + o.abate - 1,
       current_date + o.abate, o.situacao, null, o.tabela, o.justificativa, o.prazo
  from (values
    (5001, 1, -55, 'AC', 101, 1001, null, 0),
    (5002, 1, -50, 'AC', 101, 1002, 'Lote de novilhas precoces padrão exportação, acabamento acima da média da região.', 0),
    (5003, 1, -40, 'AC', 102, 1004, null, 30),
    (5004, 1, -33, 'RE', 102, 1003, 'Concorrência de outra planta na região de Água Boa; produtor fiel há 8 anos.', 15),
    (5005, 1, -25, 'AP', 104, 1001, null, 30),
    (5006, 1, -18, 'AP', 104, 1004, 'Boi China rastreado com certificado; prêmio negociado para completar a escala.', 45),
    (5007, 1, -9, 'FE', 104, 1002, null, 0),
    (5008, 1, -3, 'PE', 104, 1003, null, 15),
    (5009, 1, 0, 'FE', 105, 1003, 'Lote de bois pesados com acabamento uniforme; reposição da escala do dia.', 30),
    (5010, 1, 0, 'AP', 105, 1004, null, 0),
    (5011, 1, 2, 'PE', null, 1002, null, 15),
    (5101, 2, -45, 'AC', 201, 1003, null, 0),
    (5102, 2, -12, 'AP', 202, 1004, 'Escala curta na semana; frete por conta do produtor.', 30),
    (5103, 2, 0, 'FE', 202, 1001, 'Novilhos de confinamento com rastreabilidade; prêmio para fechar a carga.', 0)
  ) as o(id, empresa, abate, situacao, tabela, produtor, justificativa, prazo)
  join vorta_ven.entidade e on e.codigo_entidade = o.produtor;
alter sequence vorta_pec.sq_ordem_compra_gado restart with 6001;

insert into vorta_pec.item_ordem_compra_gado
  (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado, quantidade, peso_medio, valor_arroba, situacao)
select row_number() over (order by i.ordem, i.especie) + 9000, i.ordem, i.especie, i.cabecas, i.peso, i.valor,
       i.situacao
  from (values
    (5001, 1, 42, 18.20, 305.00, 'PO'), (5001, 2, 18, 14.10, 288.00, 'DM'),
    (5002, 3, 35, 15.30, 302.00, 'AM'),
    (5003, 1, 60, 18.90, 311.50, 'DM'), (5003, 4, 4, 24.50, 274.00, 'PO'),
    (5004, 1, 38, 19.10, 318.00, 'AM'), (5004, 2, 22, 13.80, 290.00, 'DM'),
    (5005, 1, 55, 18.60, 312.00, 'PO'), (5005, 5, 20, 12.40, 268.00, 'PO'),
    (5006, 6, 48, 17.20, 326.00, 'AM'), (5006, 1, 12, 18.80, 314.00, 'DM'),
    (5007, 2, 30, 14.00, 290.00, 'PO'), (5007, 3, 26, 15.10, 303.50, 'DM'),
    (5008, 1, 44, 18.40, 312.00, 'PO'),
    (5009, 1, 46, 19.00, 320.00, 'AM'), (5009, 2, 20, 14.00, 293.00, 'DM'),
    (5010, 6, 40, 17.50, 320.00, 'PO'), (5010, 3, 24, 15.20, 301.00, 'PO'),
    (5011, 1, 30, 18.30, 316.00, 'DM'),
    (5101, 1, 50, 18.00, 298.00, 'PO'), (5101, 2, 25, 13.90, 282.00, 'DM'),
    (5102, 1, 40, 18.50, 307.00, 'AM'), (5102, 3, 15, 15.00, 291.00, 'PO'),
    (5103, 1, 38, 18.10, 309.50, 'AM'), (5103, 2, 22, 13.70, 281.50, 'PO')
  ) as i(ordem, especie, cabecas, peso, valor, situacao);
alter sequence vorta_pec.sq_item_ordem_compra_gado restart with 10001;

-- Order values as the purchase-order screens keep them.
update vorta_pec.ordem_compra_gado o
   set valor_total = (select round(sum(i.peso_medio * i.valor_arroba * i.quantidade), 2)
                        from vorta_pec.item_ordem_compra_gado i
                       where i.id_ordem_compra_gado = o.id_ordem_compra_gado);

-- What the purchase-order calendar lists them with: the plants' purchasing
-- settings, the currency, the head count and the usual flags of an order.
insert into vorta_pec.parametros (codigo_empresa, habilitado_ue, utiliza_validade_oc) values (1, 1, 0), (2, 0, 0);
update vorta_pec.ordem_compra_gado o
   set codigo_indice = 1, tipo_frete = 'C', tipo_abate = 'P', peso_morto = 1, pesar_balanca = 1,
       funrural_livre = 0, data_emissao = o.data_compra,
       cabeca = (select sum(i.quantidade)
                   from vorta_pec.item_ordem_compra_gado i
                  where i.id_ordem_compra_gado = o.id_ordem_compra_gado);

-- The plants' logos (PNG), printed on the reports' headers.
update vorta_fis.empresa set logotipo = decode(
  '89504e470d0a1a0a0000000d4948445200000136000000a408030000002abbf26700000300504c5445000000000033000066'
  '0000990000cc0000ff0033000033330033660033990033cc0033ff0066000066330066660066990066cc0066ff0099000099'
  '330099660099990099cc0099ff00cc0000cc3300cc6600cc9900cccc00ccff00ff0000ff3300ff6600ff9900ffcc00ffff33'
  '00003300333300663300993300cc3300ff3333003333333333663333993333cc3333ff3366003366333366663366993366cc'
  '3366ff3399003399333399663399993399cc3399ff33cc0033cc3333cc6633cc9933cccc33ccff33ff0033ff3333ff6633ff'
  '9933ffcc33ffff6600006600336600666600996600cc6600ff6633006633336633666633996633cc6633ff66660066663366'
  '66666666996666cc6666ff6699006699336699666699996699cc6699ff66cc0066cc3366cc6666cc9966cccc66ccff66ff00'
  '66ff3366ff6666ff9966ffcc66ffff9900009900339900669900999900cc9900ff9933009933339933669933999933cc9933'
  'ff9966009966339966669966999966cc9966ff9999009999339999669999999999cc9999ff99cc0099cc3399cc6699cc9999'
  'cccc99ccff99ff0099ff3399ff6699ff9999ffcc99ffffcc0000cc0033cc0066cc0099cc00cccc00ffcc3300cc3333cc3366'
  'cc3399cc33cccc33ffcc6600cc6633cc6666cc6699cc66cccc66ffcc9900cc9933cc9966cc9999cc99cccc99ffcccc00cccc'
  '33cccc66cccc99ccccccccccffccff00ccff33ccff66ccff99ccffccccffffff0000ff0033ff0066ff0099ff00ccff00ffff'
  '3300ff3333ff3366ff3399ff33ccff33ffff6600ff6633ff6666ff6699ff66ccff66ffff9900ff9933ff9966ff9999ff99cc'
  'ff99ffffcc00ffcc33ffcc66ffcc99ffccccffccffffff00ffff33ffff66ffff99ffffccffffff0000007b783cedf1f0f4f7'
  'f6416b5fe7ecebb2c3be3e685c74938a466f62a6b9b3c1cfcb97aea723513e225344beccc8708f868ba49d839e96dde4e229'
  '584a719087d2dcd98fa8a052786c6d8d84dbe3e13c675a49716575948a9cb2ab3f695cfafbfaa5b8b3b6c6c190a8a18da69e'
  '8ea7a0d9e1de547a6eb369bf61000000d974524e53ffffffffffffffffffffffffffffffffffffffffffffffffffffffffff'
  'ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff'
  'ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff'
  'ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff'
  'ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff00f44186bc0000000970485973'
  '00000ec400000ec401952b0e1b0000092749444154789ced9d4b96a23014867b4bb2171dc142328a8cca7d88938651d542da'
  '916ca7496e9e90f0b808a5f1fe7d4e972610e5f3be121ff9d39210faf3db4fe03d45d850226c28113694081b4a840d25c286'
  '12614389b0a144d850226c28113694081b4a840da520b67a33ed7d795b2984adba6ea66af70bdc46016c1b524b86db105bbd'
  '25b5eb350d3f256c28c5b01d3750fad88e870d74246c84ad27c23643840d25c28612614389b0a144d850226c28113694081b'
  '4a840d25c28612614389b0a144d850c2633b1e792771b0f87b9c73c6a7633bf2d07a379f3aeba3b11dc7de2a60846dbe9dcd'
  'b3b98fc5366a685663677f1eb6694b1bb7b8cfc4e643f393a748ab7e376103b95058d89a987b0c613b78512d644821930c8f'
  'f151d8581c461c70bf18f9386c2c4622a8d8d1036c85db5b88964cdfcb4ea53e4ab699739af2241ab2e2eba7751ab3ae31cb'
  'bfe06e2ece684caf1c4fde2aed23f57a624f680d36634073a009854d730936e7c25d6ccdc9e93fa9c61fa751c2be985b8655'
  'd93ac3ef834d531b0d6abe7888db526c879f3eb62fff51144aefa47c80e364866ad431975db02da766b94d63cb944a83282f'
  '7220e19888bc7551039df2dc6109c766796eaf560eac8cf5479ee151c947b1794f088f8d23a805cf0a636bdc0737340a7bb1'
  '9610f051b6d2e4d008b41a8ba55166a5ac45fae89703f860bd3488cd7b42786c286a861b125b63afc84799d94ce0385ee30c'
  '78f27958ea00d352dc03db526a81f396606b3500a74ddeb8b4bea43169af930e79f046feb1fdb2518ea293c996d8f8ac726d'
  'a8e31a279596e1c7b64633f174f258666a44eba5a5ed07808533ca96d80437d422f9b1e7dae399d447d40ff9ad4a08602717'
  '50e38072462c5573e6bd1070fec57d41c633e95a6ccfd25c6c5abdba4d561f85b9dc03f89eec35f1ced468a51ac0490eb91a'
  '47fcc992c5966b16286c1a97c6d7da6859f84d6f8a4d97497d6ca6dc0c38691fdbd049f5593d1f3544cb3836ef09bd2cb661'
  '4a284b78d54b1f9b9f1234b6704ad066e6f8a89d2c5858416ccf4a097b633388bebd36b0317db8c6162e40daf65b02ebf9a8'
  'a326456cd05504daf4556a5ae172579f6612aa5afcb02a92c406c6f11d68cbacf14823cb6d63e922349cbcc50fa32c4d6cd6'
  'dc0653f92c2f4e99c1169aca5bc8fa0160b256804c048433959a5e4ac8dbb85e169b8c4d07bfadef69706181852329b50ae7'
  'f8a85ed33089c21bedd22b40c652e9cb62f30b7eb34ce922caf5d2507f991274715bfc25e283bae73dbd34b0997aa3b7285e'
  'c8f5efac70e7f47a51dc5f228347b53e7a323dfa81df13dbfb8ab0a144d850226c28113694081b4a840d25c28612614389b0'
  'a144d850226c28113694081b4a840da525d8fa9f5a110b816a09da3dccfda40f610b637397629560adb0199e4fd840021b2c'
  'ceba90a0afff061b613312d8d45b1ed6254ffd86cdb1356cf7d70281ad312a43c60547057c3488ad66ecb1f61ade025b1f48'
  '3f94c128c561a81036ce9e70cdf7d5232cd57a6cbdc4a99c36747e005bc32ace37bdc06db41e9b4a0aa577efd23f2882ad62'
  'f79a35eae6a33eb3aa7b021567bc5216d435f15b2bd1d64cb6ddc5316d772c173df21949836daa3363e79ddcf509d8c04b7f'
  'd43d18e4d43f28828d9ddb07839f30ae58f7afaa05965b5d316054315ed7fc3cc456f3aaee8e92960ad8aaaee57666fbfc1e'
  'f210dbbfa5d8949702a940f9eb63fbe73e562d2ef80c49a163e02487073f8bc762e2ffee88013690b233273cded89c4fbeac'
  '56045bf02b69830244b5c313fd726e078ab683fa0a9b878db356b113d83c43ac98fc0fde538f616b155c7be67d9fac3ac476'
  '5f8ccdb1b0e8c4ca6073b35e0304c0d52aa6ba9a2e46093d84994153005b0d47f1d660bb71d9b28b9746b005bff312c3a6e2'
  '99f8a054746225c4fbd89431c19f4a15707517d7bb9a5052e4516c5d1c1447c903001b972df51b61830e3bd50a156d216c4c'
  '0b400036854a62eb599b1c5d627b40d0eb46681536e5eaf7dfc2f698c2666709ba43cda7267c14b03961bfb3ab4a8a0b621a'
  '9b02c205b65e6cabe1accaf8e5ddc5d698deed15d82f415c5cf02b56f169137c2fa018f751f81296f340671dcd2410dfda6e'
  'b202f13229dc7970c7dace2e3651c43d7e2db661b0695c802f9f87edaeec4a5c2c77631bbf75b52c6408b76eeb209d6fb2ba'
  '931de7fad675f8b14df76eaed8ee1ccbb029e71c9958696cce4539158770468d4d4e0caa874aacb59c0b28c09d379f1b9d49'
  'bb8eba75b03d446fddfe1ab6bfb17a378ecdfb486470627558b36ef4d8a9f69faf00b6e83461049bfbbdf2e0c4ea109a24cc'
  '55b54fe9bf40016cd10a64049bf339d7ef08b561fd3143b7f3ad0b612f676cc10d9b623961049be3a5e189d5619848e7a8e9'
  '02d66ecb1a0b14dde76a2136fb758048d136c8086fad10b6d8d2d11836f309f858d196d21b30616cb1e0368a4dffd8416462'
  '850b6d2fabe01e7ed182778d30a1ed6515c4566df07906e9a37ff7bebcad14c4f62f3a9bc78ba3abb65754787fd20dbc3429'
  '1f8d608bceafd04acb4723d8ee4f37b76b4a7934ba89f0f5c9e6764ccb4763d8ea2727059e52addbc6b7ac7eaeb9a5666c51'
  '6ccf35b7a0b15ddf5053d89e6a6e6163fbcdcbc76a121b6c8afb1c6c72a84164fbcdcbc76a121bccb066fdceee94e4bbf1c3'
  '25a3df0580d33436a8dd9ee0a6e0a2e9d46c42716c305578829bca61d29920488d60936fcfafcfa6f08ba8ab3fa0fb5a1ac1'
  '060b216bdd145c3499a50fa5316cca4d57713ba6e8a213d8209bae0a6f728054de78b11ac706e16d05b76b8a81ad9dc2a6aa'
  '1034b76b82b587d40436355940728373135af8309ac2a6d2028adb35cd742034890dcf2d616a33b0696e0beb9063cad4e660'
  '43714b9bda2c6c3a2f2cdf0b26c56c20350b9be6b674e7a164a9cdc4a6a6a7331d55ef549460bda635139bae7be7382a4f9f'
  'da6c6c7a7e3ab9e0abb7544b6f1eea6a3e3613e0c63cd5ecbf966e58935a80cd386adc53cd7e91293ba8d0126ca6828b8033'
  'd052add6ac96616bef3ac20d439cd927b24addd4dac5d89c08e783b31b98261ed5408bb1b50fe3a9d655ed1eb87fd35b920c'
  '693936d753e596dece06e09fe09f52186cdda4c1827354a5f6fe545c386c21701f040d8fad0feea3a0adc1e6c6b88f89695a'
  '6bb0895f1a9225c767644f57ebb075ba7f9aa149adc6f699226c28113694081b4a840d25c28612614389b0a144d850226c28'
  '113694081b4a840da5ffc0dd3d938d4da55e0000000049454e44ae426082', 'hex')
 where codigo_empresa = 1;
update vorta_fis.empresa set logotipo = decode(
  '89504e470d0a1a0a0000000d4948445200000136000000a408030000002abbf26700000300504c5445000000000033000066'
  '0000990000cc0000ff0033000033330033660033990033cc0033ff0066000066330066660066990066cc0066ff0099000099'
  '330099660099990099cc0099ff00cc0000cc3300cc6600cc9900cccc00ccff00ff0000ff3300ff6600ff9900ffcc00ffff33'
  '00003300333300663300993300cc3300ff3333003333333333663333993333cc3333ff3366003366333366663366993366cc'
  '3366ff3399003399333399663399993399cc3399ff33cc0033cc3333cc6633cc9933cccc33ccff33ff0033ff3333ff6633ff'
  '9933ffcc33ffff6600006600336600666600996600cc6600ff6633006633336633666633996633cc6633ff66660066663366'
  '66666666996666cc6666ff6699006699336699666699996699cc6699ff66cc0066cc3366cc6666cc9966cccc66ccff66ff00'
  '66ff3366ff6666ff9966ffcc66ffff9900009900339900669900999900cc9900ff9933009933339933669933999933cc9933'
  'ff9966009966339966669966999966cc9966ff9999009999339999669999999999cc9999ff99cc0099cc3399cc6699cc9999'
  'cccc99ccff99ff0099ff3399ff6699ff9999ffcc99ffffcc0000cc0033cc0066cc0099cc00cccc00ffcc3300cc3333cc3366'
  'cc3399cc33cccc33ffcc6600cc6633cc6666cc6699cc66cccc66ffcc9900cc9933cc9966cc9999cc99cccc99ffcccc00cccc'
  '33cccc66cccc99ccccccccccffccff00ccff33ccff66ccff99ccffccccffffff0000ff0033ff0066ff0099ff00ccff00ffff'
  '3300ff3333ff3366ff3399ff33ccff33ffff6600ff6633ff6666ff6699ff66ccff66ffff9900ff9933ff9966ff9999ff99cc'
  'ff99ffffcc00ffcc33ffcc66ffcc99ffccccffccffffff00ffff33ffff66ffff99ffffccffffff00000098a7c2385589d2d9'
  'e4a6b3cab7c1d4f7f8fa798db0e7ebf1cfd6e2acb8ce6177a196a5c0405c8e335086c5cddd4d6695f9fafbd9dfe97387ac40'
  '5b8dd0d6e3a4b1c9e4e8efe9ecf2e6e9f09aa8c3d1d8e4d7dce7dadfe97287acbac4d63e598c3a568a546c996c81a858709c'
  'b6c1d4dee2ebc3ccdcef92c9fb000000d974524e53ffffffffffffffffffffffffffffffffffffffffffffffffffffffffff'
  'ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff'
  'ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff'
  'ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff'
  'ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff00f44186bc0000000970485973'
  '00000ec400000ec401952b0e1b0000093449444154789ced9d4982b32c1086ff0375561e86dee06158f9dd0557398cd7f995'
  '6228a070a8682741de4d2714223ca9627068fe9b9a18faefdd15f84e356c2c356c2c356c2c356c2c356c2c356c2c356c2c35'
  '6c2c356c2c356c2c356c2c356c2c356c2c91d8c6cbf4d7cdbb4a14b6a1bf4cc39f37f01a11d82ea4560db71cdb7825b5beaf'
  '234e1b36964ad8ba0b543fb6eee702750d5bc396a861dba1868da5868da5868da5868da5868da5868da5868da5868da5868d'
  'a5868da5868da5868da5868d25363677d9d16afedab06d608b8961760d5bb1f1bf3433d0efda91f7c556f0b3c8e71ab6e3d0'
  'b68ebe1fb69dd0d68fbf1bb6478666d6e3311b1e5d970f128f862d73b5df8ea0f288078b4211f7c2d6ad02d997ed7ed8100c'
  'c2cf629f0b79ef8ecd47dfef0634032ee4dec6a644b74c9f85d2f03d3a604918fcd19dd4eea8f01b89e81126655225ddd4c4'
  '987ac668cb156096cb673dc589c7b0790e3b97aa1dcd2dc7a6518172031bae7d54ea339407c53d686c89f1726c9ec20e5703'
  '3d48ce19b6115bf76073be12a575e157b029e44374a9f16a6c9ec12e625614e90c9b30c9422c818ab1b947943cb64e0a1148'
  '42ae4e4a01a5fbd895f644692349a3f44f4285e433b171a8914765d85085b4546912c8605b6c2342e47375ce3af96f016eac'
  'a2d1f4795d7af657b13d58d43c37e46e24b624a0cad85043422e85b169f325021954346aeae7781d5b776834c88edbc2960c'
  '7b07b169ccc164305e95b672cd881df6446c3f3c6a8e5b9a80b119a49dd22869059be9dd925c2aa084e284e593a96414f88c'
  '6762eb78d4f203336cd25bfc940c1f2f236cca2785960c0b0c37929a9c43ec80317dc2883ab693b1cddd1b075a7e603e6f43'
  'a7116bd8924cf4bccd792346e955306a5384af133ac709d84e12b14a50c8ba89ede1870f9429b88e6b9e8c48ac1a47f3bb0e'
  '59ae4fc7366391ee5ccad5f161e7532ac1f6d351a1ec1aeda359fbc2d05968a339351a94be079b6954e7ab96d5d134582865'
  'b2b8f0329f958229b06569be3cbd353e036d94e9d990d11c317e3436545f1a9b72ed488604dca12727c3c373c108473f936c'
  'b63843203ad9c7600b9dcae367d5db7cfcda6ec9e732f51c3c03a4284a49a3361f23bc5d7c8a6ce9f019d8e6401b43b3e406'
  '363403f1b9b46f5d5ae3284a4963bc300bf5300523dfceaaf4766c4ba25dc9a3fed72fe575840d6c494b9cbb9915ebbcba37'
  'ea7c71b649945144a7eabac5679f26ed21a26b0459953e019b97c89386189bf41f437eb840422d4ed100491ad3da058f8e52'
  '882abd1b9b404651a823c206d740626c93759ed083bb4474b19234a6b55381304ef8406ccbac6d89d007bdb84ab101661563'
  '83ee48a394295af54fd6bf32635a3b47092ed30be547d8ac4aefc7f6ad6ad8586ad8586ad8586ad8586ad8586ad8586ad858'
  '6ad8586ad8586ad8586ad8586ad8586ad8586ad8583a88cd3d2caab512491ec7a34cfcaed8baf82e9a8e80bad4f42ed1edb1'
  '8924e7131b1599dab0e58fa3448042b2208edd814dc9e532b4249ee8fb401dc0e66ffd0c83368dc7d8442860208e2d621ba4'
  'b417edb9d8de02fa0036742778e1a4468c2d7db46f2fb65e4a7b5703b08dcfe9a03e1d1b583186f0d1de5d0378323bb4886d'
  '944ada1b9a4a1e260667fb366c48d0f441983f7a3f3625c7c1deec4341aaa51ec10dc799aac332cc49f0f0839293b66e3ac0'
  'adf6a58825c9fe5fdfa70a9f2fd1516c055782960b9b67ff6bb8b29f9e964b844d4935535223fc31d59a990d0a0029679f01'
  '0db2d7da3cf530739cd3faf9e373c93b67be8097d5016cb6fb7a2a9959fdb352f00317a66e39b661f1981e9a1761934bb61e'
  '20f5f0a537b94c661bd83d1e4446036c360d4bb1f104f37c15b0fd12adc63f9e56d134036a3eb801b510c9bf19360341c3a0'
  '107b9b290ffee80582cd044414603186c93bab497b2ef4de868d7c7923aecb88c2153af38524d8e828ed536c2334197c27ee'
  'dba6c9a31ac1819c063f7a80dd62b33e6b0a5b8254f306989d3a822d7d6345bb7401df43163a4a336cd64394edb0d6b0cdc1'
  '17f60eb0bd1689cdfc5d4692b9cf7b154e5939b66719db8f886be2e8d8f84908d2d8b013780f32ef1d6c781bfacdd6b0b9f9'
  'cc3c425f18aac43ffe5fc1b63c32875f5ab1ef1dc017917da6b0a113cd83a03292d0cfaf61d3121d4961c37d1b68bc704677'
  '149b51e7ea0374a2973c91e76d61832172b2aeb48e6dce0c25433c4fc16e39e1917444e66b54c2b6f1e28b9d71409452b140'
  'fde78604db181c6371b70d6ccf65fe3a38c79c82bd5fe668cf68dea660dac65c76ec5169778eadcbbbf81175aa5c62566ca6'
  '6d510fa5f1c70d6cb04ae855e66dcb2c2e59258c572f12286cff0ad8b4422e84569f640fa20bd8fe5dd8963f1481adb44c98'
  '7b0c6daf843ff053a1f415b4bc0051cf554a0a5b6906022d1e352c018d508c0eca09bee753b76cfef1c5a2366c5ac5868562'
  '14ada7b2048cedcab6fca18afb5ce54196618359067ccede70cca66ee988f0d5a2b015c684648960074b015f70f6f8327084'
  'ad921181c4565e950a35d8fba4839b61d84928ce45bd3d42ac48bf59e41e7edbeb84e34a27bbdf2d12dbae09ef4155d5b515'
  '768cbcc0ddaa8ad1c2fea47b96a5c754578c16b095d6577c55358e96b09d1fa575c5686913e1fe6477ebea8ad112b6b3ddad'
  '32672b6e597daebbd5e66c456cff4e75b79e1a10fa2fd416b653dd8d76b677369fab4d6cd0bb9d327783395bd6b3bdb3f95c'
  '6d62b3ad3a035b7cc6cab1d93d985fa756d39ecb4e656c767ff997c31442b49a453c6805db49611a7b77255ac3764a98d618'
  'a2ebd8ece4ed256e40ad9e35bcd52a361ba62f70ebaa0cd12d6ccf17b9596a95dc1c455ac766bb372e374badb68e6ddac4f6'
  '12b77aa96d62b3c302ff9f63d7371c2cdac4c6e65633b51dd898dcaaa6b6071b8b5bddd4766173dc8eef05532bb57dd8dc78'
  '7a74e7a11ac750d03e6cc7b8d54f6d2f36b75ed801ce6fef54dfda20682f3677f98d7e8b0dc96d2556d905b644fbb1f98161'
  'd7d687d50e06a003d87c07b763b3dc8abb35a323d890c351e002b4ca5d6d3a8a0d395cbaa537dad3b576579b0e63c30e47ec'
  '21760f579b18d8a6e7908143d0869aa71d41c7b12d6fb846e030b41bc4a711071beee222dd051a171b09ee3ed0f8d8327077'
  '82f60a36dcc7dda64f737a05db3caa9ae9c8bf7b8c9e58af619b35decdd18c5ec6764f356c2c356c2c356c2c356c2c356c2c'
  '356c2c356c2c356c2c356c2c356c2c356c2c356c2cfd0f60031ab5c6f9ad510000000049454e44ae426082', 'hex')
 where codigo_empresa = 2;

-- The plants' agencies and accounts; each bank's first account is its default.
insert into vorta_fin.agencia (sequencial_agencia, codigo_banco, numero_agencia, digito_agencia, nome) values
  (1, 1,   '1234', '5', 'AGENCIA CENTRO ARAGUAINA'),
  (2, 237, '0456', '7', 'AGENCIA GURUPI'),
  (3, 341, '0789', null, 'AGENCIA PALMAS');
insert into vorta_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, codigo_empresa,
    numero_conta, digito_conta, nome) values
  (1, 1, 1, '10203', '4', 'FRIGOVALE MOVIMENTO BB'),
  (2, 1, 1, '10204', '2', 'FRIGOVALE FORNECEDORES BB'),
  (3, 2, 2, '55001', '9', 'SERRA AZUL MOVIMENTO BRADESCO'),
  (4, 3, 1, '33221', '0', 'FRIGOVALE ITAU');
alter sequence vorta_fin.sq_agencia restart with 4;
alter sequence vorta_fin.sq_conta_corrente restart with 5;
update vorta_fin.banco set sequencial_conta_corrente = 1 where codigo_banco = 1;
update vorta_fin.banco set sequencial_conta_corrente = 3 where codigo_banco = 237;
update vorta_fin.banco set sequencial_conta_corrente = 4 where codigo_banco = 341;

-- Accounts payable: suppliers and their titles in every state (open and
-- due later, overdue, liquidated, in dollars, seen and approved).
insert into vorta_mat.fornecedor
  (codigo_fornecedor, razao_social, nome_fantasia, tipo_pessoa, cgc, situacao,
   codigo_banco, codigo_agencia, digito_agencia, conta_corrente_fornecedor, digito_conta_corrente)
values
  (501, 'Transportadora Boiadeira Cerrado Ltda', 'Boiadeira Cerrado', 'J', '11.444.777/0001-61', 'A',
   1, 1234, '5', '45210', '7'),
  (502, 'Casa do Pecuarista Insumos Agropecuários Ltda', 'Casa do Pecuarista', 'J', '04.252.011/0001-10', 'A',
   237, 3310, '0', '118832', '4'),
  (503, 'Posto Rodoviário Araguaia Ltda', 'Posto Araguaia', 'J', '33.000.167/0001-01', 'A',
   341, 901, null, '20771', '1'),
  (504, 'Vacinas e Saúde Animal do Brasil S.A.', 'VSA Brasil', 'J', '60.701.190/0001-04', 'A',
   756, 4410, '2', '30009', '8');

insert into vorta_fin.valor_indice (codigo_indice, data, valor) values
  (2, current_date - 1, 5.3120),
  (2, current_date, 5.2874);

insert into vorta_fin.titulo_pagar
  (sequencial_titulo_pagar, codigo_fornecedor, data_emissao, data_vencimento_original, data_vencimento,
   data_baixa, valor, valor_pago, numero_titulo, sequencial_especie_titulo, origem, codigo_empresa,
   codigo_indice, codigo_empresa_local, usuario_criacao, codigo_banco, multa, mora_diaria,
   situacao_aprovacao, observacao)
values
  (1001, 501, current_date - 20, current_date + 10, current_date + 10, null, 18450.00, null, 'CTE-88120', 2, 'D', 1, 1, 1, 'VORTA', 1, 0, 0, 'N', 'Frete de bovinos da Fazenda Santa Luzia'),
  (1002, 502, current_date - 40, current_date - 5, current_date - 5, null, 7320.50, null, '004512', 1, 'D', 1, 1, 1, 'VORTA', 237, 146.41, 2.44, 'N', 'Sal mineral e ração'),
  (1003, 503, current_date - 35, current_date - 15, current_date - 15, current_date - 15, 2980.00, 2980.00, '118-7', 3, 'D', 1, 1, 1, 'VORTA', 341, 0, 0, 'A', 'Diesel dos caminhões boiadeiros'),
  (1004, 504, current_date - 10, current_date + 30, current_date + 30, null, 3500.00, null, 'INV-2291', 2, 'D', 1, 2, 1, 'VORTA', 1, 0, 0, 'V', 'Vacinas importadas (em dólares)'),
  (1005, 502, current_date - 5, current_date + 25, current_date + 25, null, 12600.00, null, '004630', 1, 'D', 2, 1, 2, 'VORTA', 237, 0, 0, 'N', 'Suplemento proteico');
select setval('vorta_fin.sq_titulo_pagar', 2000);

insert into vorta_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar, tipo, usuario, data) values
  (1003, 'V', 'VORTA', current_date - 20),
  (1003, 'A', 'VORTA', current_date - 18),
  (1004, 'V', 'VORTA', current_date - 5);

insert into vorta_fin.titulo_pagar_modalidade (sequencial_titulo_pagar, modalidade_pagamento, descricao_modalidade, valor) values
  (1001, '01', 'CRÉDITO EM CONTA', 18450.00),
  (1002, '31', 'BOLETO', 7320.50);

insert into vorta_fin.pagamento_titulo (sequencial_titulo_pagar, codigo_tipo_baixa, data_pagamento, valor_liquido, documento, codigo_banco) values
  (1003, 1, current_date - 15, 2980.00, '000815', 341);

-- The purchase-order calendar ---------------------------------------------------
-- Frigovale slaughters on two lines, Serra Azul on one; Serra Azul closes its
-- slaughter forecast day by day (today's and tomorrow's are closed). Orders of
-- the next two weeks on every line in every state, with livestock assessors,
-- producers' properties, monitoring answers and future-market negotiations.
-- The demo buyer approves Frigovale's orders; Serra Azul's are approved by
-- the purchasing manager.
insert into vorta_pcp.linha_producao
  (id_linha_producao, codigo_empresa, descricao, ativa, tipo_processo, utiliza_integ_api_dorvalis,
   pesagem_item_recebimento)
values
  (1, 1, 'Linha 1 - Abate Bovinos', 1, 'M', 0, 1),
  (2, 1, 'Linha 2 - Abate Exportação', 1, 'M', 0, 1),
  (3, 2, 'Linha Única - Abate Bovinos', 1, 'M', 1, 0),
  (4, 1, 'Desossa', 1, 'D', 0, 0);

update vorta_pec.parametros set aprovacao_ordem_compra = 1, ativa_alcada_compra = 0;
update vorta_pec.parametro_ordem_compra_gado set utiliza_fechamento_previsao = 1 where codigo_empresa = 2;
insert into vorta_pec.permissao_aprovacao (codigo_empresa, usuario) values
  (1, 'COMPRADOR'),
  (2, 'GERENTE.COMPRAS');
insert into vorta_pec.previsao_escala_abate (id_linha_producao, data_abate, situacao) values
  (3, current_date, 'F'),
  (3, current_date + 1, 'F');

-- Producers who sell to the plants, and the livestock assessors who broker
-- their cattle.
insert into vorta_ven.entidade
  (codigo_entidade, nome, nome_fantasia, tipo_entidade, cpf_cnpj, inscricao_estadual, cidade, uf, telefone, ativa)
values
  (1006, 'Luiz Henrique Batista', 'Fazenda Vale do Sol', 'F', '712.394.605-31', '13.615.920-4',
   'Querência', 'MT', '(66) 99703-4471', 1),
  (1007, 'Pecuária Cocalinho Ltda', 'Fazenda Cocalinho', 'J', '31.402.716/0001-55', '13.802.337-1',
   'Cocalinho', 'MT', '(66) 3586-1190', 1),
  (1008, 'Helena Martins Carvalho', 'Fazenda São Bento', 'F', '208.551.973-40', '28.411.602-9',
   'Ribas do Rio Pardo', 'MS', '(67) 99281-7730', 1),
  (1009, 'Geraldo Pereira Franco', 'Fazenda Recanto', 'F', '855.037.214-06', '28.509.174-2',
   'Coxim', 'MS', '(67) 99612-0098', 1),
  (1010, 'Agropecuária Pantanal Sul S.A.', 'Estância Pantanal Sul', 'J', '12.908.345/0001-77',
   '28.330.981-6', 'Aquidauana', 'MS', '(67) 3241-5500', 1),
  (2001, 'Rodrigo Almeida Assessoria Pecuária', 'Almeida Boi', 'J', '40.118.276/0001-02', null,
   'Barra do Garças', 'MT', '(66) 99915-2040', 1),
  (2002, 'Carlos Eduardo Pinheiro', 'Cadu Pinheiro', 'F', '369.724.118-52', null,
   'Campo Grande', 'MS', '(67) 99174-6315', 1),
  (2003, 'Araguaia Negócios Rurais Ltda', 'Araguaia Negócios', 'J', '27.655.019/0001-80', null,
   'Água Boa', 'MT', '(66) 3468-7721', 1);

insert into vorta_ven.relacionamento_entidade (id_entidade, id_tipo_entidade)
select e.id_entidade, (select t.id_tipo_entidade from vorta_ven.tipo_entidade t
                         where t.codigo_tipo_entidade = case when e.codigo_entidade >= 2000 then 6 else 5 end)
  from vorta_ven.entidade e
 where e.codigo_entidade between 1001 and 1010 or e.codigo_entidade between 2001 and 2003;

insert into vorta_fin.cidade (id_cidade, descricao, uf, codigo_municipio_ibge) values
  (5101, 'NOVA XAVANTINA', 'MT', 5106257),
  (5102, 'ÁGUA BOA', 'MT', 5100201),
  (5103, 'AQUIDAUANA', 'MS', 5001102),
  (5104, 'CANARANA', 'MT', 5102702),
  (5105, 'QUERÊNCIA', 'MT', 5107065),
  (5106, 'COCALINHO', 'MT', 5103106),
  (5107, 'RIBAS DO RIO PARDO', 'MS', 5007208),
  (5108, 'COXIM', 'MS', 5003306);
insert into vorta_fin.cep (cep, logradouro, codigo_cidade, bairro) values
  ('78690000', 'Zona Rural', 5101, null),
  ('78635000', 'Zona Rural', 5102, null),
  ('79200000', 'Zona Rural', 5103, null),
  ('78640000', 'Zona Rural', 5104, null),
  ('78643000', 'Zona Rural', 5105, null),
  ('78665000', 'Zona Rural', 5106, null),
  ('79180000', 'Zona Rural', 5107, null),
  ('79400000', 'Zona Rural', 5108, null);

insert into vorta_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, numero_car, cep)
select p.id, e.id_entidade, p.descricao, p.car, p.cep
  from (values
    (7101, 1001, 'Fazenda Santa Luzia', 'MT-5106257-8A41F2C09D3E4B71', '78690000'),
    (7102, 1002, 'Fazenda Boa Esperança', 'MT-5100201-C3B7E90A1F2D4468', '78635000'),
    (7103, 1003, 'Fazenda Três Barras', 'MS-5001102-77D0A4E1B2C94F05', '79200000'),
    (7104, 1004, 'Fazenda Rio Cristalino', 'MT-5102702-1E9F3B6C4A0D2257', '78640000'),
    (7106, 1006, 'Fazenda Vale do Sol', 'MT-5107065-A02C5D8E7F1B3349', '78643000'),
    (7107, 1007, 'Fazenda Cocalinho', 'MT-5103106-5B8E1A4D2C7F9012', '78665000'),
    (7108, 1008, 'Fazenda São Bento', 'MS-5007208-9C1D7E3F0A5B6624', '79180000'),
    (7109, 1009, 'Fazenda Recanto', 'MS-5003306-2F6A0B9C8D4E1173', '79400000'),
    (7110, 1010, 'Estância Pantanal Sul', 'MS-5001102-D4E2F7A1C9B03358', '79200000')
  ) as p(id, produtor, descricao, car, cep)
  join vorta_ven.entidade e on e.codigo_entidade = p.produtor;
insert into vorta_pec.propriedade_rural_distancia (id_propriedade_rural, codigo_empresa, tipo, distancia)
select p.id_propriedade_rural, d.empresa, d.tipo, d.km
  from (values
    (7101, 1, 'T', 38), (7101, 1, 'A', 145), (7102, 1, 'T', 22), (7102, 1, 'A', 210),
    (7104, 1, 'T', 55), (7104, 1, 'A', 260), (7106, 1, 'T', 64), (7106, 1, 'A', 330),
    (7107, 1, 'T', 41), (7107, 1, 'A', 120), (7103, 2, 'T', 18), (7103, 2, 'A', 140),
    (7108, 2, 'T', 35), (7108, 2, 'A', 98), (7109, 2, 'T', 27), (7109, 2, 'A', 250),
    (7110, 2, 'T', 60), (7110, 2, 'A', 135)
  ) as d(propriedade, empresa, tipo, km)
  join vorta_pec.propriedade_rural p on p.id_propriedade_rural = d.propriedade;

-- The earlier orders are slaughtered on each plant's first line, come from
-- their producer's property and were brokered by an assessor.
update vorta_pec.ordem_compra_gado o
   set id_linha_producao = case o.codigo_empresa when 1 then 1 else 3 end,
       id_propriedade_rural = (select min(pr.id_propriedade_rural)
                                 from vorta_pec.propriedade_rural pr
                                where pr.id_entidade = o.id_entidade_proprietario
                                  and pr.id_propriedade_rural between 7101 and 7110),
       id_entidade_acessor = (select a.id_entidade
                                from vorta_ven.entidade a
                               where a.codigo_entidade = 2001 + o.id_ordem_compra_gado % 3)
 where o.id_ordem_compra_gado between 5001 and 5999;

-- The next two weeks: (key, line, days from today, state, producer, assessor,
-- heads, species, kg per head, price per arroba, monitoring answer 'L'
-- cleared, 'B' blocked, 'A' under analysis, null not asked; future-market
-- answer 'A', 'R', 'P', '-' not a future-market order).
create temporary table demo_ordem as
select * from (values
  (6001, 1, 0, 'AC', 1001, 2001, 42, 1, 19.10, 316.00, 'L', '-'),
  (6002, 1, 0, 'RE', 1003, 2002, 38, 1, 18.70, 314.50, 'L', '-'),
  (6003, 1, 0, 'AP', 1004, 2001, 60, 6, 17.40, 324.00, 'L', 'A'),
  (6004, 1, 1, 'RE', 1006, 2003, 25, 2, 14.20, 292.00, 'L', '-'),
  (6005, 1, 1, 'AP', 1002, 2001, 44, 1, 18.90, 318.00, 'L', '-'),
  (6006, 1, 2, 'AP', 1007, 2002, 52, 1, 19.30, 317.50, 'L', 'P'),
  (6007, 1, 2, 'FE', 1008, 2003, 36, 3, 15.40, 303.00, 'A', '-'),
  (6008, 1, 3, 'CA', 1009, 2002, 30, 2, 13.90, 288.00, 'B', '-'),
  (6009, 1, 3, 'FE', 1001, 2001, 48, 1, 19.00, 319.00, 'L', 'R'),
  (6010, 1, 4, 'PE', 1003, 2002, 30, 1, 18.40, 315.00, 'A', '-'),
  (6011, 1, 5, 'PE', 1004, null, 66, 6, 17.60, 326.00, null, 'P'),
  (6012, 1, 7, 'PE', 1006, 2003, 40, 1, 18.80, 316.00, null, '-'),
  (6013, 1, 7, 'FE', 1002, 2001, 34, 2, 14.10, 291.00, 'L', '-'),
  (6014, 1, 10, 'PE', 1008, 2002, 28, 3, 15.20, 302.00, null, '-'),
  (6015, 1, 14, 'PE', 1007, 2003, 45, 1, 19.20, 320.00, null, 'P'),
  (6021, 2, 0, 'RE', 1004, 2001, 55, 6, 17.30, 326.00, 'L', 'A'),
  (6022, 2, 0, 'AC', 1009, 2002, 32, 1, 18.60, 313.00, 'L', '-'),
  (6023, 2, 1, 'AP', 1001, 2003, 47, 6, 17.80, 327.00, 'L', '-'),
  (6024, 2, 2, 'FE', 1003, 2001, 39, 1, 19.40, 320.00, 'L', 'A'),
  (6025, 2, 2, 'PE', 1010, 2002, 26, 3, 15.00, 301.50, 'A', '-'),
  (6026, 2, 4, 'CA', 1002, 2003, 20, 2, 13.60, 287.00, 'B', 'R'),
  (6027, 2, 6, 'AP', 1006, 2001, 58, 6, 17.50, 325.00, 'L', '-'),
  (6028, 2, 8, 'PE', 1007, 2002, 35, 1, 19.10, 317.00, null, 'P'),
  (6029, 2, 12, 'FE', 1008, 2003, 41, 1, 18.50, 316.50, 'A', '-'),
  (6031, 3, 0, 'AC', 1003, 2002, 44, 1, 18.30, 309.00, 'L', '-'),
  (6032, 3, 0, 'RE', 1010, 2003, 37, 2, 13.80, 284.50, 'L', '-'),
  (6033, 3, 1, 'AP', 1004, 2001, 50, 1, 18.90, 311.00, 'L', 'A'),
  (6034, 3, 1, 'FE', 1001, 2002, 33, 3, 15.10, 298.00, 'A', '-'),
  (6035, 3, 3, 'PE', 1009, 2003, 29, 1, 18.20, 308.50, null, 'P'),
  (6036, 3, 5, 'CA', 1006, 2001, 24, 2, 13.50, 283.00, 'B', '-'),
  (6037, 3, 9, 'PE', 1002, 2002, 46, 1, 18.70, 310.00, null, '-')
) as o(id, linha, dias, situacao, produtor, assessor, cabecas, especie, peso, valor, monitoramento, futuro);

insert into vorta_pec.ordem_compra_gado
  (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data_compra, usuario, id_entidade_proprietario,
   id_entidade_acessor, id_propriedade_rural, data_embarque, data_abate, data_emissao, situacao, codigo_indice,
   tipo_frete, tipo_abate, peso_morto, pesar_balanca, funrural_livre, cabeca, quantidade_caminhao,
   usuario_fechamento, data_fechamento, usuario_aprovacao, data_aprovacao, negociacao_mercado_futuro,
   situacao_negociacao_m_futuro, resposta_negociacao_m_futuro, numero_monitoramento_tac, dias_prazo_negociado)
select o.id, l.codigo_empresa, o.linha, current_date - 6 + o.dias / 2, 'COMPRADOR', p.id_entidade, a.id_entidade,
       pr.id_propriedade_rural, current_date + o.dias - 1, current_date + o.dias, current_date - 6 + o.dias / 2,
       o.situacao, 1, case when o.id % 3 = 0 then 'P' else 'C' end, 'P', 1, 1, 0, o.cabecas,
       greatest(1, o.cabecas / 20),
       case when o.situacao <> 'PE' then 'COMPRADOR' end,
       case when o.situacao <> 'PE' then current_date - 5 + o.dias / 2 + time '16:30' end,
       case when o.situacao in ('AP', 'RE', 'AC') then
         case l.codigo_empresa when 1 then 'COMPRADOR' else 'GERENTE.COMPRAS' end end,
       case when o.situacao in ('AP', 'RE', 'AC') then current_date - 4 + o.dias / 2 + time '09:10' end,
       case when o.futuro = '-' then 0 else 1 end,
       case when o.futuro in ('A', 'R') then o.futuro end,
       case when o.futuro in ('A', 'R') then current_date - 4 + o.dias / 2 + time '14:20' end,
       case when o.monitoramento is not null then concat('TAC-', 40000 + o.id) end,
       case when o.id % 2 = 0 then 30 else 15 end
  from demo_ordem o
  join vorta_pcp.linha_producao l on l.id_linha_producao = o.linha
  join vorta_ven.entidade p on p.codigo_entidade = o.produtor
  left join vorta_ven.entidade a on a.codigo_entidade = o.assessor
  left join vorta_pec.propriedade_rural pr
    on pr.id_entidade = p.id_entidade and pr.id_propriedade_rural between 7101 and 7110;
alter sequence vorta_pec.sq_ordem_compra_gado restart with 7001;

insert into vorta_pec.item_ordem_compra_gado
  (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado, quantidade, peso_medio, valor_arroba)
select 11000 + o.id - 6000, o.id, o.especie, o.cabecas, o.peso, o.valor
  from demo_ordem o;
alter sequence vorta_pec.sq_item_ordem_compra_gado restart with 12001;
update vorta_pec.ordem_compra_gado o
   set valor_total = (select round(sum(i.peso_medio * i.valor_arroba * i.quantidade), 2)
                        from vorta_pec.item_ordem_compra_gado i
                       where i.id_ordem_compra_gado = o.id_ordem_compra_gado)
 where o.id_ordem_compra_gado between 6001 and 6999;

-- Each answer is the order's request about its own property: 'L' and 'B'
-- answered (cleared, blocked), 'A' still under analysis at the service.
insert into vorta_pec.ordem_compra_monitoramento
  (id_ordem_compra_monitoramento, id_ordem_compra_gado, id_propriedade_rural, id_solicitacao, data_solicitacao,
   data_conclusao, situacao_solicitacao, id_monitoramento, usuario_solicitacao, situacao_monitoramento, mensagem)
select 88000 + o.id - 6000, o.id, c.id_propriedade_rural, (70000 + o.id)::varchar,
       c.data_compra::date + time '10:15',
       case when o.monitoramento <> 'A' then c.data_compra::date + 1 + time '08:40' end,
       case when o.monitoramento = 'A' then 1 else 2 end,
       case when o.monitoramento <> 'A' then concat('SMGEO-', 880000 + o.id) end,
       'COMPRADOR',
       case o.monitoramento when 'L' then 1 when 'B' then 3 end,
       'Operação realizada com sucesso!'
  from demo_ordem o
  join vorta_pec.ordem_compra_gado c on c.id_ordem_compra_gado = o.id
 where o.monitoramento is not null;
drop table demo_ordem;
-- Packing lists: order 5001's first slaughter lot, received, penned and weighed
-- (Boi Gordo and Vaca Gorda in half-carcasses, Bezerro weighed whole), with
-- its slaughter records, one sanitary-slaughter animal, a carcass whose side B
-- was typified on its own, the lot's prices per weight class and remarks.
insert into vorta_fin.cidade (id_cidade, descricao, uf, codigo_municipio_ibge)
  values (9501, 'Nova Xavantina', 'MT', 5106257) on conflict do nothing;
insert into vorta_fin.cep (cep, logradouro, codigo_cidade)
  values ('78690000', 'Zona Rural', 9501) on conflict do nothing;
insert into vorta_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cep)
select 8001, e.id_entidade, 'Fazenda Santa Luzia', '78690000'
  from vorta_ven.entidade e where e.codigo_entidade = 1001
on conflict do nothing;
insert into vorta_pec.destino_abate (id_destino_abate, descricao, sigla) values
  (1, 'Mercado Interno', 'MI'), (2, 'Exportação', 'EXP')
on conflict do nothing;
insert into vorta_pec.tipificacao_gado (id_tipificacao_gado, sigla, descricao, desconto) values
  (55, 'BC', 'BOI CASTRADO', 0), (56, 'BI', 'BOI INTEIRO', 0), (57, 'VC', 'VACA', 0),
  (58, 'VT', 'VITELA', 0), (59, 'DC', 'DESCLASSIFICADA', 5)
on conflict do nothing;
insert into vorta_pec.classificacao_pesagem
  (id_classificacao_pesagem, descricao, peso_inicial, peso_final, codigo_empresa, id_especie_gado) values
  (501, 'ATE 240 KG', 0, 240, 1, 1), (502, '240 A 270 KG', 240.001, 270, 1, 1),
  (503, '270 A 300 KG', 270.001, 300, 1, 1), (504, 'ACIMA 300 KG', 300.001, 999, 1, 1),
  (505, 'ATE 200 KG', 0, 200, 1, 2), (506, '200 A 230 KG', 200.001, 230, 1, 2),
  (507, 'ACIMA 230 KG', 230.001, 999, 1, 2), (508, 'VITELO', 0, 999, 1, 7)
on conflict do nothing;

insert into vorta_pec.item_ordem_compra_gado
  (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado, quantidade, peso_medio, valor_arroba, situacao)
  values (9901, 5001, 7, 6, 5.20, 290.00, 'PO');
insert into vorta_pec.lote_abate
  (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, quantidade_prevista, id_destino_abate,
   observacoes, data_inicio, data_fim)
select 7001, o.id_ordem_compra_gado, 1, 1, 66, 1,
       'Lote calmo, desembarque às 05:40. Dois bois com hematoma no traseiro; uma vaca abatida no sanitário.',
       o.data_abate + interval '7 hours 30 minutes', o.data_abate + interval '9 hours 10 minutes'
  from vorta_pec.ordem_compra_gado o where o.id_ordem_compra_gado = 5001;
insert into vorta_pec.recebimento_gado
  (id_recebimento_gado, id_ordem_compra_gado, id_entidade_proprietario, id_propriedade_rural, data_recebimento)
select 6001, o.id_ordem_compra_gado, o.id_entidade_proprietario, 8001, o.data_abate - interval '18 hours'
  from vorta_pec.ordem_compra_gado o where o.id_ordem_compra_gado = 5001;
insert into vorta_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade)
  values (60001, 6001, 1, 42), (60002, 6001, 2, 18), (60003, 6001, 7, 6);
insert into vorta_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, curral)
  values (7001, 60001, 'CURRAL 07'), (7001, 60002, 'CURRAL 08'), (7001, 60003, 'CURRAL 08');

-- 42 Boi Gordo, 17 Vaca Gorda (the 18th went to the sanitary slaughter) and 6
-- Bezerro, in the order they crossed the scale.
insert into vorta_pec.carcaca_pesagem
  (id_carcaca_pesagem, id_lote_abate, id_especie_gado, carcaca1, peso1, carcaca2, peso2,
   id_classificacao_pesagem, id_qualidade_carcaca, id_qualidade_carcaca_b,
   id_tipificacao_gado, id_tipificacao_gado_b, origem)
select 700000 + w.g, 7001, w.especie, 2 * w.g - 1, w.peso1, case when w.especie = 7 then null else 2 * w.g end,
       w.peso2,
       (select c.id_classificacao_pesagem from vorta_pec.classificacao_pesagem c
         where c.id_especie_gado = w.especie and c.id_classificacao_pesagem between 501 and 508
           and w.peso1 + w.peso2 between c.peso_inicial and c.peso_final),
       case when w.g in (11, 33) then 25 when w.g = 23 then 26 else 24 end,
       case when w.g = 17 then 25 end,
       case when w.especie = 7 then 58 when w.especie = 2 then 57 when w.g % 9 = 0 then 56 else 55 end,
       case when w.g = 17 then 59 end,
       'B'
  from (select g,
               case when g <= 42 then 1 when g <= 59 then 2 else 7 end especie,
               case when g <= 42 then 118 + (g * 37) % 29 + 0.5 * (g % 2)
                    when g <= 59 then 96 + (g * 13) % 19 + 0.5 * (g % 2)
                    else 68 + (g * 11) % 15 end peso1,
               case when g <= 42 then 118 + (g * 37) % 29 + 0.5 * (g % 2) - 0.5 * ((g * 3) % 4)
                    when g <= 59 then 96 + (g * 13) % 19 + 0.5 * (g % 2) - 0.5 * ((g * 5) % 3)
                    else 0 end peso2
          from generate_series(1, 65) g) w;
insert into vorta_pec.registro_abate (id_registro_abate, id_carcaca_pesagem, sequencia_abate)
select g, 700000 + g, 214 + g from generate_series(1, 65) g;
insert into vorta_pec.abate_sanitario (id_lote_abate, id_especie_gado, id_tipificacao_gado, id_qualidade_carcaca, peso_medio)
  values (7001, 2, 57, 26, 186.000);
insert into vorta_pec.lote_abate_preco (id_lote_abate, id_classificacao_pesagem, valor_unitario)
select 7001, c.id_classificacao_pesagem,
       case c.id_especie_gado when 1 then 300.00 + 2.5 * (c.id_classificacao_pesagem - 501)
                              when 2 then 285.00 + 2.5 * (c.id_classificacao_pesagem - 505) else 290.00 end
  from vorta_pec.classificacao_pesagem c where c.id_classificacao_pesagem between 501 and 508;
select setval('vorta_pec.sq_lote_abate', cast(greatest(coalesce((select max(id_lote_abate) from vorta_pec.lote_abate), 1), 7001) as bigint));
select setval('vorta_pec.sq_carcaca_pesagem',
              cast(greatest(coalesce((select max(id_carcaca_pesagem) from vorta_pec.carcaca_pesagem), 1), 700065) as bigint));
-- Livestock assessors who bring the producers to the plants, the assessor of
-- each demo order, and the roles of every producer and assessor (the
-- purchase-order search checks a code against them). A producer's settlement
-- invoices: Maria das Graças' calculated lot was invoiced by her neighbour
-- José Aparecido, who delivered part of the cattle.
insert into vorta_ven.entidade
  (codigo_entidade, nome, nome_fantasia, tipo_entidade, cpf_cnpj, inscricao_estadual,
   cidade, uf, telefone, email, ativa)
values
  (2101, 'Valdecir Antunes Prado', 'Prado Assessoria Pecuária', 'F', '702.415.638-04', null,
   'Água Boa', 'MT', '(66) 99655-2011', 'valdecir.prado@example.com.br', 1),
  (2102, 'Boiadeira Centro-Oeste Intermediação Ltda', 'Boiadeira Centro-Oeste', 'J', '31.508.224/0001-37', null,
   'Campo Grande', 'MS', '(67) 3351-7740', 'contato@boiadeiracentrooeste.example.com.br', 1),
  (2103, 'Rogério Tavares Mendonça', 'Mendonça Negócios Rurais', 'F', '815.360.271-52', null,
   'Barra do Garças', 'MT', '(66) 99921-4806', null, 1);

update vorta_pec.ordem_compra_gado o
   set id_entidade_acessor = a.id_entidade
  from vorta_ven.entidade a
 where a.codigo_entidade = case when o.codigo_empresa = 2 then 2102
                                when o.id_ordem_compra_gado % 2 = 0 then 2101
                                else 2103 end
   and o.id_entidade_acessor is null;

insert into vorta_ven.relacionamento_entidade (id_entidade, id_tipo_entidade)
select distinct e.id_entidade, 105
  from vorta_ven.entidade e
 where e.codigo_entidade between 1001 and 1005
    or e.id_entidade in (select o.id_entidade_proprietario from vorta_pec.ordem_compra_gado o)
union
select distinct e.id_entidade, 106
  from vorta_ven.entidade e
 where e.codigo_entidade between 2101 and 2103
    or e.id_entidade in (select o.id_entidade_acessor from vorta_pec.ordem_compra_gado o)
on conflict do nothing;

insert into vorta_mat.nota_entrada (sequencial_nota_entrada, id_entidade, situacao)
select n.nota, e.id_entidade, n.situacao
  from (values (77001, 1001, 'N'), (77002, 1001, 'N'), (77003, 1003, 'N'), (77004, 1004, 'C'),
               (77005, 1004, 'N'))
       as n(nota, produtor, situacao)
  join vorta_ven.entidade e on e.codigo_entidade = n.produtor;
insert into vorta_pec.acerto (id_acerto, id_ordem_compra_gado) values
  (8801, 5001), (8802, 5002), (8803, 5101), (8804, 5003);
insert into vorta_pec.acerto_nota_fiscal (id_acerto, sequencial_nota_entrada) values
  (8801, 77001), (8802, 77002), (8803, 77003), (8804, 77004), (8804, 77005);
-- Payment modalities -------------------------------------------------------------
-- Banks with electronic payment files (Bradesco in CNAB 240); the Caixa takes none.
insert into vorta_fin.banco (codigo_banco, nome, home_page) values
  (41, 'BANCO DO ESTADO DO RIO GRANDE DO SUL S.A.', 'www.banrisul.com.br');
update vorta_fin.banco set remessa_pagamento_eletronico = 1 where codigo_banco in (1, 41, 237, 341, 756);
update vorta_fin.banco set leiaute_pagfor = 'CNAB 240' where codigo_banco = 237;
update vorta_fin.banco set leiaute_pagfor = 'SISPAG' where codigo_banco = 341;
update vorta_fin.banco set leiaute_pagfor = 'CNAB 240 BB' where codigo_banco = 1;
update vorta_fin.banco set leiaute_pagfor = 'CNAB 240 BANRISUL' where codigo_banco = 41;
update vorta_fin.banco set leiaute_pagfor = 'CNAB 240 SICOOB' where codigo_banco = 756;

-- Two banks hold an account numbered 12345.
insert into vorta_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, codigo_empresa,
    numero_conta, digito_conta, nome) values
  (5, 1, 1, '12345', '6', 'FRIGOVALE PAGAMENTOS BB'),
  (6, 3, 1, '12345', '1', 'FRIGOVALE PAGAMENTOS ITAU');
alter sequence vorta_fin.sq_conta_corrente restart with 7;

-- Suppliers' PIX keys and account types.
update vorta_mat.fornecedor set tipo_chave = '02', chave_pix = 'FINANCEIRO@BOIADEIRACERRADO.COM.BR', tipo_conta = '1'
 where codigo_fornecedor = 501;
update vorta_mat.fornecedor set tipo_chave = '03', chave_pix = '04252011000110', tipo_conta = '2'
 where codigo_fornecedor = 502;

-- Social-security payment codes.
insert into vorta_rh.parametro_pagamento_inss (id_parametro_pagamento_inss, codigo, descricao) values
  (1, '2100', 'EMPRESAS EM GERAL - CNPJ'),
  (2, '2631', 'CONTRIBUICAO RETIDA SOBRE NF/FATURA DA EMPRESA PRESTADORA DE SERVICO - CNPJ');

-- Bar-code types and the slip maps of Bradesco and Itau.
insert into vorta_fin.tipo_codbar (id_tipo_codbar, descricao, codigo_banco, codigo_barra_padrao) values
  (1, 'BOLETO BRADESCO', 237, 1),
  (2, 'BOLETO ITAU', 341, 1),
  (3, 'BOLETO BANCO DO BRASIL', 1, 1);
insert into vorta_fin.config_boleto (ordem, codigo_banco, nome_campo, posicao, tamanho, descricao, tipo) values
  (1, 237, 'CODIGO_BANCO', 1, 3, 'BANCO', 0),
  (2, 237, 'FATOR_VENCIMENTO', 6, 4, 'FATOR VENCIMENTO', 0),
  (3, 237, 'VALOR_DOCUMENTO', 10, 10, 'VALOR DO DOCUMENTO', 0),
  (4, 237, 'CARTEIRA', 24, 2, 'CARTEIRA', 0),
  (5, 237, 'NOSSO_NUMERO', 26, 11, 'NOSSO NUMERO', 0),
  (6, 237, 'CODIGO_BANCO', 1, 3, 'BANCO', 1),
  (7, 237, 'CARTEIRA', 9, 1, 'CARTEIRA', 1),
  (8, 237, 'NOSSO_NUMERO', 12, 9, 'NOSSO NUMERO', 1),
  (9, 237, 'FATOR_VENCIMENTO', 34, 4, 'FATOR VENCIMENTO', 1),
  (10, 237, 'VALOR_DOCUMENTO', 38, 10, 'VALOR DO DOCUMENTO', 1),
  (11, 341, 'CODIGO_BANCO', 1, 3, 'BANCO', 0),
  (12, 341, 'FATOR_VENCIMENTO', 6, 4, 'FATOR VENCIMENTO', 0),
  (13, 341, 'VALOR_DOCUMENTO', 10, 10, 'VALOR DO DOCUMENTO', 0),
  (14, 341, 'CARTEIRA', 20, 3, 'CARTEIRA', 0),
  (15, 341, 'NOSSO_NUMERO', 23, 8, 'NOSSO NUMERO', 0),
  (16, 341, 'CODIGO_BANCO', 1, 3, 'BANCO', 1),
  (17, 341, 'CARTEIRA', 5, 3, 'CARTEIRA', 1),
  (18, 341, 'FATOR_VENCIMENTO', 34, 4, 'FATOR VENCIMENTO', 1),
  (19, 341, 'VALOR_DOCUMENTO', 38, 10, 'VALOR DO DOCUMENTO', 1);

-- An advance paid three ways: a credit at Itau (settled), a PIX by key and a
-- slip at Bradesco.
insert into vorta_fin.titulo_pagar
  (sequencial_titulo_pagar, codigo_fornecedor, data_emissao, data_vencimento_original, data_vencimento,
   valor, valor_pago, numero_titulo, sequencial_especie_titulo, origem, codigo_empresa, codigo_indice,
   codigo_empresa_local, usuario_criacao, codigo_banco, situacao_aprovacao, observacao, valor_carteira)
values
  (1006, 502, current_date - 2, current_date + 5, current_date + 5, 15000.00, 5000.00, 'ADT-0042', 2, 'A',
   1, 1, 1, 'VORTA', 237, 'N', 'Adiantamento de compra de bovinos', 0);
insert into vorta_fin.titulo_pagar_modalidade
  (id_titulo_pagar_modalidade, sequencial_titulo_pagar, valor, modalidade_pagamento, descricao_modalidade,
   codigo_banco_modalidade, razao_social_favorecido, tipo_pessoa_favorecido, cnpj_cpf_favorecido,
   codigo_banco_fornecedor, codigo_agencia_fornecedor, digito_agencia_fornecedor, conta_corrente_fornecedor,
   digito_conta_fornecedor, tipo_conta, finalidade_doc, tipo_chave, chave_pix, codigo_barra_boleto,
   linha_digitavel_boleto, valor_documento, data_vencimento_boleto, data_pagamento_boleto, id_tipo_codbar,
   codigo_banco, codigo_indice, codigo_empresa_local)
values
  (101, 1006, 5000.00, '01', 'Crédito Conta Corrente', 341, 'Casa do Pecuarista Insumos Agropecuários Ltda',
   'J', '04252011000110', 341, 901, null, '20771', '1', '01', null, null, null, null, null, null, null, null,
   null, null, 1, 1),
  (102, 1006, 4000.00, '45', 'Transferências via PIX', 237, 'Casa do Pecuarista Insumos Agropecuários Ltda',
   'J', '04252011000110', null, null, null, null, null, '01', '01', '03', '04252011000110', null, null, null,
   null, null, null, 237, 1, 1),
  (103, 1006, 6000.00, '31', 'Liquidação de Títulos de Outros Bancos', 237,
   'Casa do Pecuarista Insumos Agropecuários Ltda', 'J', '04252011000110', 237, null, null, null, null, null,
   null, null, null, '23799987600006000003381260000000000123450070',
   null, 6000.00, current_date + 5, current_date + 5, 1, 237, 1, 1);
-- What the slip's map sliced from its bar code.
update vorta_fin.titulo_pagar_modalidade set fator_vencimento = '9876', carteira = '09', nosso_numero = '00000012345'
 where id_titulo_pagar_modalidade = 103;
select setval('vorta_fin.sq_titulo_pagar_modalidade', 1000);
insert into vorta_fin.item_pagamento_eletronico (id_item_pagamento_eletronico, sequencial_titulo_pagar, retorno,
    id_titulo_pagar_modalidade) values
  (1, 1006, 'O', 101);
insert into vorta_fin.pagamento_titulo (sequencial_titulo_pagar, codigo_tipo_baixa, data_pagamento, valor_liquido,
    documento, codigo_banco, id_titulo_pagar_modalidade) values
  (1006, 1, current_date - 1, 5000.00, 'SISPAG-0042', 341, 101);
-- End of payment modalities --------------------------------------------------------
-- The order detail form's header ------------------------------------------------------
-- Producers and the assessor in their roles, the producers' properties (one of
-- them blocked, one whose block was approved), the buyer, the procedences and
-- the carrier, so that every demo order opens with its full header; a 60-day
-- slaughter window; the legal-entity producer's active registration cached for
-- the day the database is built (no outside service is asked).
insert into vorta_ven.entidade (codigo_entidade, nome, nome_fantasia, tipo_entidade, cpf_cnpj, cidade, uf, ativa)
values (2110, 'Araguaia Assessoria Pecuária Ltda', 'Araguaia Assessoria', 'J', '31.406.552/0001-08',
        'Barra do Garças', 'MT', 1),
       (3011, 'Rodrigo Tavares Comprador', null, 'F', '702.154.389-40', 'Barra do Garças', 'MT', 1)
on conflict do nothing;
insert into vorta_ven.relacionamento_entidade (id_entidade, id_tipo_entidade)
select e.id_entidade, t.id_tipo_entidade
  from vorta_ven.entidade e
  join vorta_ven.tipo_entidade t on t.codigo_tipo_entidade = case when e.codigo_entidade = 2110 then 6 else 5 end
 where e.codigo_entidade between 1001 and 1010 or e.codigo_entidade = 2110
on conflict do nothing;
insert into vorta_pec.pecuarista (id_pecuarista, id_entidade, cpf_cnpj, previdencia_contribuicao, destaca_funrural,
  tipo_pessoa)
select e.codigo_entidade, e.id_entidade, e.cpf_cnpj, case when e.tipo_entidade = 'F' then 'I' end,
       1, e.tipo_entidade
  from vorta_ven.entidade e
 where e.codigo_entidade between 1001 and 1005
on conflict do nothing;
insert into vorta_rh.funcionario (codigo_funcionario, nome, username, id_entidade, permissao_ordem_compra_gado,
  cancelar_ordem_compra_gado, altera_tab_desconto_gado)
select 15, 'Rodrigo Tavares', 'COMPRADOR', e.id_entidade, 1, 1, 1
  from vorta_ven.entidade e where e.codigo_entidade = 3011
on conflict do nothing;
insert into vorta_pec.tipo_comissao (id_tipo_comissao, descricao, metodo_calculo)
values (1, 'Percentual por espécie', 'P') on conflict do nothing;
insert into vorta_pec.assessor_pecuario (id_entidade, id_tipo_comissao)
select id_entidade, 1 from vorta_ven.entidade where codigo_entidade = 2110 on conflict do nothing;

insert into vorta_fin.cidade (id_cidade, descricao, uf)
values (5106109, 'Nova Xavantina', 'MT'), (5100201, 'Água Boa', 'MT'), (5001102, 'Aquidauana', 'MS'),
       (5102702, 'Canarana', 'MT'), (5101803, 'Barra do Garças', 'MT')
on conflict do nothing;
insert into vorta_fin.cep (cep, codigo_cidade)
values ('78690000', 5106109), ('78635000', 5100201), ('79200000', 5001102), ('78640000', 5102702),
       ('78600000', 5101803)
on conflict do nothing;
insert into vorta_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, numero_car, cep, endereco,
  latitude, longitude, roteiro)
select p.id, e.id_entidade, p.descricao, p.car, p.cep, p.endereco, p.latitude, p.longitude, p.roteiro
  from (values
    (7101, 1001, 'Fazenda Santa Luzia', 'MT-5106109-0A1B2C3D4E5F', '78690000', 'Rodovia BR-158, km 612',
     '-14.6731', '-52.3527', 'BR-158 sentido norte até o km 612; entrar à direita na placa da fazenda, 14 km de terra.'),
    (7102, 1002, 'Fazenda Boa Esperança', 'MT-5100201-1B2C3D4E5F6A', '78635000', 'Estrada do Culuene, s/n',
     '-14.0186', '-52.1561', 'Saída de Água Boa pela MT-240; 32 km de terra após a ponte do Culuene.'),
    (7012, 1002, 'Retiro São Bento', 'MT-5100201-7C8D9E0F1A2B', '78635000', 'Estrada do Culuene, km 40',
     '-13.9820', '-52.2004', 'Mesmo acesso da Boa Esperança, mais 8 km.'),
    (7103, 1003, 'Fazenda Três Barras', 'MS-5001102-2C3D4E5F6A7B', '79200000', 'Estrada Parque, km 18',
     '-20.4666', '-55.7868', 'Aquidauana pela BR-262; Estrada Parque até o km 18.'),
    (7013, 1003, 'Fazenda Campo Alegre', 'MS-5001102-3D4E5F6A7B8C', '79200000', 'Estrada Parque, km 31',
     '-20.5012', '-55.8120', 'Estrada Parque até o km 31, porteira azul.'),
    (7104, 1004, 'Fazenda Rio Cristalino', 'MT-5102702-4E5F6A7B8C9D', '78640000', 'Rodovia MT-020, km 45',
     '-13.5550', '-52.2700', 'Canarana pela MT-020; 45 km de asfalto e 9 km de terra.'),
    (7005, 1005, 'Sítio Capão Alto', 'MT-5101803-5F6A7B8C9D0E', '78600000', 'Estrada do Capão, s/n',
     '-15.8900', '-52.2560', 'Saída de Barra do Garças pela BR-070, 6 km de terra.')
  ) as p(id, produtor, descricao, car, cep, endereco, latitude, longitude, roteiro)
  join vorta_ven.entidade e on e.codigo_entidade = p.produtor
on conflict (id_propriedade_rural) do update
  set endereco = excluded.endereco, latitude = excluded.latitude, longitude = excluded.longitude,
      roteiro = excluded.roteiro;
update vorta_pec.propriedade_rural set cnpj_propriedade = '24.195.837/0001-00' where id_propriedade_rural = 7104;
insert into vorta_pec.propriedade_rural_distancia (id_propriedade_rural, codigo_empresa, tipo, distancia)
select p.id, emp.codigo_empresa, d.tipo, d.km * emp.fator
  from (values (7101, 14, 186), (7102, 32, 141), (7012, 40, 141), (7103, 18, 132), (7013, 31, 132),
               (7104, 9, 210), (7005, 6, 98)) as p(id, terra, asfalto)
 cross join (values (1, 1.0), (2, 1.3)) as emp(codigo_empresa, fator)
 cross join lateral (values ('T', p.terra), ('A', p.asfalto)) as d(tipo, km)
on conflict do nothing;
insert into vorta_pec.historico_bloqueio_propriedade (id_propriedade_rural, data, tipo, situacao_aprovacao, motivo)
values (7012, current_date - 20, 'B', null, 'Embargo ambiental do órgão estadual sobre área de reserva legal.'),
       (7013, current_date - 30, 'B', 'A', 'Pendência de GTA regularizada; desbloqueio aprovado pela gerência.');

insert into vorta_pec.destino_abate (id_destino_abate, descricao, sigla, tipo_destino, ativo, rastreado,
  exige_conferencia_assinatura)
values (1, 'Mercado Interno', 'MI', 'P', 1, 0, 0),
       (12, 'União Europeia (Lista Trace)', 'UE', 'P', 1, 1, 1),
       (13, 'China', 'CN', 'P', 1, 1, 0)
on conflict (id_destino_abate) do update
  set tipo_destino = excluded.tipo_destino, ativo = excluded.ativo, rastreado = excluded.rastreado,
      exige_conferencia_assinatura = excluded.exige_conferencia_assinatura;
insert into vorta_ven.transportadora (sequencial_transportadora, razao_social)
values (31, 'Transportes Boiadeiro do Araguaia Ltda'), (32, 'Rodoboi Transportes de Gado Ltda')
on conflict do nothing;

update vorta_pec.parametros
   set dias_limite_abate = 60, aprovacao_ordem_compra = 1, bloq_negociacao_oc_aprovada = 0,
       descricao_funrural = 'Funrural', funrural_pessoa_fisica = 1.5, funrural_pessoa_juridica = 2.05,
       imprime_inss = 1;
update vorta_pec.ordem_compra_gado o
   set id_entidade_acessor = coalesce(o.id_entidade_acessor,
                                      (select id_entidade from vorta_ven.entidade where codigo_entidade = 2110)),
       id_propriedade_rural = coalesce(o.id_propriedade_rural,
                                       (select min(p.id_propriedade_rural) from vorta_pec.propriedade_rural p
                                         where p.id_entidade = o.id_entidade_proprietario)),
       codigo_funcionario = coalesce(o.codigo_funcionario, 15),
       id_linha_producao = coalesce(o.id_linha_producao, case when o.codigo_empresa = 2 then 3 else 1 end),
       -- the carrier is the buyer's choice only when the buyer pays the freight
       sequencial_transportadora = case when o.tipo_frete = 'P' then null
                                        else coalesce(o.sequencial_transportadora,
                                                      case when o.id_ordem_compra_gado % 2 = 0 then 31 else 32 end)
                                   end,
       id_destino_abate = coalesce(o.id_destino_abate,
                                   case when o.id_ordem_compra_gado in (5006, 5010) then 13 else 1 end),
       rastreado = coalesce(o.rastreado, case when o.id_ordem_compra_gado in (5006, 5010) then 1 else 0 end),
       quantidade_caminhao = coalesce(o.quantidade_caminhao, greatest(1, o.cabeca / 20)),
       observacao = coalesce(o.observacao, case o.id_ordem_compra_gado
                                             when 5008 then 'Produtor pede embarque no período da manhã.'
                                             when 5011 then 'Conferir GTA antes do embarque.'
                                           end);

-- The plant's electronic-document manager, and the registration it gave today
-- for the legal-entity producer.
insert into vorta_nfe.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, edoc_usuario, edoc_senha)
values (1, '127.0.0.1', '9', 'demo', 'demo', 'demo')
on conflict do nothing;
insert into vorta.cache_cadastro (cnpj, uf, xml)
values ('24.195.837/0001-00', 'MT',
        '<retConsCad><infCons><cStat>111</cStat><xMotivo>Consulta cadastro com uma ocorrência</xMotivo>'
        '<infCad><IE>137004159</IE><CNPJ>24195837000100</CNPJ><UF>MT</UF><cSit>1</cSit>'
        '<xNome>AGROPECUARIA RIO CRISTALINO LTDA</xNome></infCad></infCons></retConsCad>');
-- Accounts payable: producers' advances as payable titles ------------------------------
-- The producers as suppliers; Maria das Graças receives for José Aparecido.
insert into vorta_mat.fornecedor
  (codigo_fornecedor, razao_social, nome_fantasia, tipo_pessoa, cgc, situacao, id_entidade,
   codigo_banco, codigo_agencia, digito_agencia, conta_corrente_fornecedor, digito_conta_corrente)
select f.codigo, e.nome, e.nome_fantasia, e.tipo_entidade, e.cpf_cnpj, 'A', e.id_entidade,
       f.banco, f.agencia, f.dv_agencia, f.conta, f.dv_conta
  from (values (701, 1001, 1, 3321, '0', '18544', '2'),
               (702, 1004, 237, 1450, '7', '90021', '5'),
               (703, 1002, 756, 3049, null, '77120', '8')) f (codigo, entidade, banco, agencia, dv_agencia, conta, dv_conta)
  join vorta_ven.entidade e on e.codigo_entidade = f.entidade;
insert into vorta_fin.conta_corrente_entidade
  (id_conta_corrente_entidade, id_entidade, id_entidade_favorecido, codigo_banco, agencia, digito_agencia,
   conta, digito_conta, tipo_pessoa_favorecido, cnpj_cpf_favorecido)
select 1, a.id_entidade, b.id_entidade, 756, 3049, null, '77120', '8', 'F', b.cpf_cnpj
  from vorta_ven.entidade a, vorta_ven.entidade b
 where a.codigo_entidade = 1001 and b.codigo_entidade = 1002;

insert into vorta_ger.empenho (codigo_empenho, descricao) values
  (3101, 'COMPRA DE BOVINOS PARA ABATE'),
  (3102, 'FRETES E CARRETOS');
update vorta_fin.parametros set qtde_aprovacao_financeira = 2 where codigo_empresa = 1;

-- Entry invoices of the producers.
insert into vorta_mat.nota_entrada
  (sequencial_nota_entrada, nota_entrada, especie, serie, data_entrada, data_emissao, valor_total)
values
  (9001, 48211, 'NFP', '1', current_date - 30, current_date - 31, 31250.00),
  (9002, 48212, 'NFP', '1', current_date - 30, current_date - 31, 18900.00);

insert into vorta_fin.titulo_pagar
  (sequencial_titulo_pagar, codigo_fornecedor, data_emissao, data_vencimento_original, data_vencimento,
   data_baixa, valor, valor_pago, numero_titulo, sequencial_especie_titulo, origem, codigo_empresa,
   codigo_indice, codigo_empresa_local, usuario_criacao, codigo_banco, situacao_aprovacao, observacao,
   codigo_favorecido, id_conta_corrente_entidade, sequencial_nota_entrada, data_criacao)
values
  -- order 5005: an approved advance still open, paid to another payee
  (1101, 701, current_date - 24, current_date + 3, current_date + 3, null, 40000.00, null, '5005', 4, 'A', 1, 1, 1,
   'COMPRADOR', 1, 'A', 'Adiantamento da compra de gado - ordem 5005', 703, 1, null, current_date - 24),
  -- order 5003: an advance settled (a first payment was reversed) and compensated by the producer's invoice
  (1102, 702, current_date - 39, current_date - 32, current_date - 32, current_date - 30, 25000.00, 25000.00,
   '5003', 4, 'A', 1, 1, 1, 'COMPRADOR', 237, 'A', 'Adiantamento da compra de gado - ordem 5003', null, null,
   9001, current_date - 39),
  -- imported ear tags, in dollars, partly paid
  (1103, 504, current_date - 12, current_date + 18, current_date + 18, null, 8000.00, 3000.00, 'INV-3310', 2, 'D',
   1, 2, 1, 'VORTA', 1, 'V', 'Brincos de rastreabilidade importados (em dólares)', null, null, null,
   current_date - 12),
  -- a freight title converted into a new one
  (1104, 501, current_date - 15, current_date - 5, current_date - 5, null, 6200.00, null, 'CTE-87002', 2, 'D', 1, 1,
   1, 'VORTA', 1, 'N', 'Frete convertido', null, null, null, current_date - 15),
  (1105, 501, current_date - 4, current_date + 26, current_date + 26, null, 6200.00, null, 'CONV-1', 2, 'O', 1, 1, 1,
   'VORTA', 1, 'N', 'Conversão do frete CTE-87002', null, null, null, current_date - 4);
update vorta_fin.titulo_pagar t
   set razao_social_favorecido = f.razao_social, tipo_pessoa_favorecido = f.tipo_pessoa, cnpj_cpf_favorecido = f.cgc
  from vorta_mat.fornecedor f
 where t.sequencial_titulo_pagar = 1101 and f.codigo_fornecedor = 703;

insert into vorta_fin.adiantamento_fornecedor (id_adiantamento_fornecedor, sequencial_titulo_pagar, valor_adiantamento) values
  (501, 1101, 40000.00),
  (502, 1102, 25000.00);
update vorta_fin.titulo_pagar set id_adiantamento_fornecedor = 501 where sequencial_titulo_pagar = 1101;
update vorta_fin.titulo_pagar set id_adiantamento_fornecedor = 502 where sequencial_titulo_pagar = 1102;

insert into vorta_fin.custo_titulo_pagar (sequencial_titulo_pagar, codigo_empenho, valor) values
  (1101, 3101, 40000.00),
  (1102, 3101, 25000.00),
  (1104, 3102, 6200.00),
  (1105, 3102, 6200.00);

insert into vorta_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar, tipo, usuario, data) values
  (1101, 'V', 'COMPRADOR', current_date - 23),
  (1101, 'A', 'VORTA', current_date - 22),
  (1102, 'V', 'COMPRADOR', current_date - 38),
  (1102, 'A', 'VORTA', current_date - 37),
  (1103, 'V', 'VORTA', current_date - 10);

insert into vorta_fin.titulo_pagar_modalidade (sequencial_titulo_pagar, modalidade_pagamento, descricao_modalidade, valor) values
  (1101, '01', 'CRÉDITO EM CONTA', 40000.00),
  (1102, '41', 'TED', 25000.00);

-- Bank movements: the first payment of 1102 was reversed, then paid whole.
insert into vorta_fin.movimento_bancario
  (sequencial_movimento_bancario, sequencial_conta_corrente, data, especie, documento, valor, situacao)
values
  (1, 1, current_date - 32, 'TED', '0004417', 25000.00, 'C'),
  (2, 1, current_date - 31, 'EST', '0004417', 25000.00, 'C'),
  (3, 3, current_date - 30, 'TED', '0004452', 25000.00, 'C'),
  (4, 1, current_date - 6, 'CAM', '0000913', 15930.00, 'P');
select setval('vorta_fin.sq_movimento_bancario', 100);
insert into vorta_fin.estorno_pagamento (id_estorno_pagamento, data, usuario, data_criacao) values
  (1, current_date - 31, 'VORTA', current_date - 31);
insert into vorta_fin.estorno_pagamento_titulo
  (id_estorno_pagamento, sequencial_titulo_pagar, codigo_tipo_baixa, id_movimento_estornado, id_movimento_gerado,
   data_pagamento, valor_bruto, valor_liquido)
values (1, 1102, 1, 1, 2, current_date - 32, 25000.00, 25000.00);
insert into vorta_fin.historico_cancelamento_liquida (tipo, id_documento, data, valor, usuario, data_criacao) values
  ('P', 1102, current_date - 32, 25000.00, 'VORTA', current_date - 31);
insert into vorta_fin.pagamento_titulo
  (sequencial_titulo_pagar, codigo_tipo_baixa, data_pagamento, valor_liquido, valor_bruto, documento, codigo_banco,
   sequencial_movimento_bancario, moeda_pagamento, valor_cotacao, usuario, data_criacao, observacao)
values
  (1102, 1, current_date - 30, 25000.00, 25000.00, '0004452', 237, 3, 1, 0, 'VORTA', current_date - 30,
   'Pagamento ao produtor'),
  (1103, 1, current_date - 6, 3000.00, 3000.00, '0000913', 1, 4, 2, 5.31, 'VORTA', current_date - 6,
   'Câmbio fechado a 5,31');

-- The advance of order 5005 also paid part of a supplier's title.
insert into vorta_fin.pagamento_tit_com_adiantamento (sequencial_titulo_pagar, sequencial_titulo_adiantamento, valor_pago) values
  (1002, 1101, 2000.00);

-- The conversion of the freight title.
insert into vorta_fin.conversao_titulo_pagar (sequencial_conversao, codigo_empresa, data) values
  (1, 1, current_date - 4);
insert into vorta_fin.item_conversao_pagar (sequencial_conversao, sequencial_titulo_origem, sequencial_titulo_destino, valor) values
  (1, 1104, 1105, 6200.00);
-- End of the producers' advances ------------------------------------------------------------

-- Packing lists in their other layouts, on the same lot 7001: a price for every
-- weighed carcass, a typification "TF" that condemns
-- with a discount (one steer sequestered), two weighings that lose 2 %, three
-- carcasses without a slaughter record, what the slaughter line recorded of
-- each animal (sex, age, carcass typification, cold room), quality
-- occurrences with and without a discount, the farm weight, the plant scale
-- and the negotiation rows with their heads and weights. The layout is
-- switched with vorta.config_vorta.layout_romaneio_ordem_compra (README).
insert into vorta_pec.tipificacao_gado (id_tipificacao_gado, sigla, descricao, condenacao, desconto, graxaria)
  values (90, 'TF', 'TF', 1, 10, 0), (91, 'GX', 'GRAXARIA', 1, 0, 1)
on conflict do nothing;
update vorta_pec.carcaca_pesagem set id_tipificacao_gado = 90 where id_carcaca_pesagem = 700029;
update vorta_pec.carcaca_pesagem set percentual_desconto_peso = 2 where id_carcaca_pesagem in (700011, 700033);
delete from vorta_pec.registro_abate where id_carcaca_pesagem in (700040, 700058, 700065);

insert into vorta_pec.idade (id_idade, codigo, descricao) values
  (1, '0-2', 'ATÉ 2 DENTES'), (2, '4', '4 DENTES'), (3, '6-8', '6 A 8 DENTES')
on conflict do nothing;
insert into vorta_pec.tipificacao_carcaca (id_tipificacao_carcaca, descricao) values
  (1, 'GORDURA MEDIANA'), (2, 'GORDURA UNIFORME'), (3, 'GORDURA ESCASSA')
on conflict do nothing;
insert into vorta_mat.camara (id_camara, codigo, descricao) values
  (1, 'CF01', 'CÂMARA FRIA 01'), (2, 'CF02', 'CÂMARA FRIA 02')
on conflict do nothing;
insert into vorta_mat.endereco_almoxarifado (id_endereco_almoxarifado, id_camara, descricao) values
  (101, 1, 'TRILHO 01'), (102, 2, 'TRILHO 02')
on conflict do nothing;
update vorta_pec.registro_abate r
   set id_lote_abate = cp.id_lote_abate, id_especie = cp.id_especie_gado,
       sexo = case when cp.id_especie_gado = 2 then 'F' else 'M' end,
       id_idade = case when cp.id_especie_gado = 7 then 1 else 1 + cp.id_carcaca_pesagem % 3 end,
       id_tipificacao_carcaca = 1 + cp.id_carcaca_pesagem % 3,
       id_tipificacao = cp.id_tipificacao_gado, id_qualidade = cp.id_qualidade_carcaca,
       id_endereco_almoxarifado = case when cp.id_carcaca_pesagem % 2 = 0 then 101 else 102 end
  from vorta_pec.carcaca_pesagem cp
 where cp.id_carcaca_pesagem = r.id_carcaca_pesagem and cp.id_lote_abate = 7001;
-- One cow condemned to rendering on the slaughter line.
update vorta_pec.registro_abate set id_tipificacao = 91 where id_carcaca_pesagem = 700049;

insert into vorta_pec.tipo_ocorrencia_qualidade (id_tipo_ocorrencia_qualidade, descricao) values
  (1, 'CONTUSÃO'), (2, 'ABSCESSO'), (3, 'FALHA DE SANGRIA')
on conflict do nothing;
insert into vorta_pec.ocorrencia_qualidade (id_ocorrencia_qualidade, codigo, id_tipo_ocorrencia_qualidade, desconto_quilo) values
  (1, 'CT-TR', 1, 2.5), (2, 'AB-PA', 2, 1.0), (3, 'FS-01', 3, 0)
on conflict do nothing;
insert into vorta_pec.registro_abate_ocorrencia (id_registro_abate, id_ocorrencia_qualidade, desconto_quilos)
select r.id_registro_abate, o.oc, o.kg
  from (values (700004, 1, 3.5), (700017, 1, 2.5), (700036, 2, 1.0), (700049, 3, 0)) o(pesagem, oc, kg)
  join vorta_pec.registro_abate r on r.id_carcaca_pesagem = o.pesagem;

-- The lot left the farm at 2 % above the plant's gross scale weight, and the
-- truck's tare makes the net.
update vorta_pec.lote_abate l
   set data = o.data_abate,
       peso_fazenda = round((select sum(cp.peso1 + cp.peso2) from vorta_pec.carcaca_pesagem cp
                              where cp.id_lote_abate = l.id_lote_abate) / 0.53 * 1.02, 0)
  from vorta_pec.ordem_compra_gado o
 where o.id_ordem_compra_gado = l.id_ordem_compra_gado and l.id_lote_abate = 7001;
insert into vorta_pec.balancao_lote (id_lote_abate, peso_bruto, peso_liquido)
select l.id_lote_abate, round(l.peso_fazenda / 1.02, 0), round(l.peso_fazenda / 1.02, 0) - 180
  from vorta_pec.lote_abate l where l.id_lote_abate = 7001;
insert into vorta_pec.gta (id_gta, id_ordem_compra_gado, id_lote_abate, numero, serie) values
  (1, 5001, 7001, '018734', 'A'), (2, 5001, null, '018735', 'A');

-- The settled prices of the lot: carcass weight, normal quality, each class
-- with its heads and weights, the occurrences' kilos taken off.
update vorta_pec.lote_abate_preco lap
   set tipo_peso = 'M', id_qualidade_carcaca = 24, id_idade = 2,
       id_especie_gado_nota = c.id_especie_gado,
       quantidade = (select count(*) from vorta_pec.carcaca_pesagem cp
                      where cp.id_lote_abate = lap.id_lote_abate
                        and cp.id_classificacao_pesagem = lap.id_classificacao_pesagem),
       peso = (select coalesce(sum(cp.peso1 + cp.peso2), 0) from vorta_pec.carcaca_pesagem cp
                where cp.id_lote_abate = lap.id_lote_abate
                  and cp.id_classificacao_pesagem = lap.id_classificacao_pesagem),
       desconto_peso = (select coalesce(sum(rao.desconto_quilos), 0)
                          from vorta_pec.carcaca_pesagem cp
                          join vorta_pec.registro_abate r on r.id_carcaca_pesagem = cp.id_carcaca_pesagem
                          join vorta_pec.registro_abate_ocorrencia rao on rao.id_registro_abate = r.id_registro_abate
                         where cp.id_lote_abate = lap.id_lote_abate
                           and cp.id_classificacao_pesagem = lap.id_classificacao_pesagem)
  from vorta_pec.classificacao_pesagem c
 where c.id_classificacao_pesagem = lap.id_classificacao_pesagem and lap.id_lote_abate = 7001;
update vorta_pec.lote_abate_preco set peso_liquido = peso - desconto_peso where id_lote_abate = 7001;
delete from vorta_pec.lote_abate_preco where id_lote_abate = 7001 and quantidade = 0;

-- Frigovale negotiates the carcass weight grouped by unit price, with the
-- producer's social security at 1.5 % and the animal-health fund per head.
update vorta_pec.parametros set agrupar_itens_valor_unitario = 1 where codigo_empresa = 1;
update vorta_pec.ordem_compra_gado set peso_morto = 1 where id_ordem_compra_gado = 5001;
-- The order's property and the livestock assessor who bought it.
insert into vorta_ven.entidade (codigo_entidade, nome, nome_fantasia, tipo_entidade, cidade, uf, ativa)
values (2001, 'Rogério Tavares Assessoria Pecuária', 'Tavares Assessoria', 'F', 'Barra do Garças', 'MT', 1)
on conflict do nothing;
update vorta_pec.ordem_compra_gado o
   set id_propriedade_rural = 8001,
       id_entidade_acessor = (select e.id_entidade from vorta_ven.entidade e where e.codigo_entidade = 2001)
 where o.id_ordem_compra_gado = 5001;
insert into vorta_pec.valor_fundesa (codigo_empresa, id_especie_gado, valor_cabeca) values
  (1, 1, 2.50), (1, 2, 2.50), (1, 7, 1.20)
on conflict do nothing;

-- The order printout and e-mail ---------------------------------------------------
-- The plants mail their orders through the demo's local SMTP sink (scripts/demo
-- starts it on 127.0.0.1 and puts its port here); Frigovale's buyer signs in to
-- it, Serra Azul's server takes mail without. Every order closed under approval
-- leaves a PDF for the approvers; Frigovale keeps future-market acceptances.
update vorta_fis.empresa
   set numero = case codigo_empresa when 1 then 's/n' else '4500' end,
       fax = case codigo_empresa when 1 then '(66) 3401-2201' else '(67) 3322-4101' end,
       smtp = '127.0.0.1', porta = 2525, pop3 = 110, porta_internet = 80, possui_conexao_segura_ssl = 0,
       e_mail_comprador = case codigo_empresa when 1 then 'compras.gado@frigovale.example.com.br'
                                              else 'originacao@serraazul.example.com.br' end,
       utiliza_autenticacao_servidor = case codigo_empresa when 1 then 1 else 0 end,
       gravar_senha_autenticacao = 0;
update vorta_pec.parametro_ordem_compra_gado
   set aceite_negociacao_futura = case codigo_empresa when 1 then 1 else 0 end,
       termo_de_aceite = 'O vendedor declara que os animais desta ordem são de sua propriedade, estão livres de '
                         'ônus, com GTA e vacinação em dia, e aceita as condições de peso, preço e pagamento '
                         'aqui descritas. Divergências de quantidade ou qualidade serão acertadas no abate.';
-- Most producers take orders by e-mail; two do not have an address yet.
update vorta_ven.entidade set email = 'valedosol@example.com.br', fax = '(66) 3529-1101'
 where codigo_entidade = 1006;
update vorta_ven.entidade set email = 'compras@cocalinho.example.com.br' where codigo_entidade = 1007;
update vorta_ven.entidade set email = 'saobento.pecuaria@example.com.br' where codigo_entidade = 1008;
update vorta_pec.propriedade_rural p
   set inscricao_produtor = d.inscricao, endereco = d.endereco, numero = d.numero
  from (values
    (7101, '13.551.204-7', 'Rodovia BR-158, Km 412, à direita 18 km', 's/n'),
    (7102, '13.602.118-3', 'Estrada Vicinal Água Boa - Serra Dourada, Km 22', 's/n'),
    (7103, '28.340.771-5', 'Rodovia MS-450, Km 38', 's/n'),
    (7104, '13.700.415-9', 'Rodovia MT-020, Km 55', 's/n'),
    (7106, '13.615.920-4', 'Estrada do Sol Nascente, Km 64', 's/n'),
    (7107, '13.802.337-1', 'Rodovia MT-326, Km 41', 's/n'),
    (7108, '28.411.602-9', 'Rodovia BR-262, Km 310, entrada à esquerda', 's/n'),
    (7109, '28.509.174-2', 'Estrada Coxim - Rio Verde, Km 27', 's/n'),
    (7110, '28.330.981-6', 'Estrada Parque Pantanal, Km 60', 's/n')
  ) as d(id, inscricao, endereco, numero)
 where p.id_propriedade_rural = d.id;
insert into vorta_ven.transportadora (sequencial_transportadora, razao_social) values
  (301, 'Transportes Boiadeiro Araguaia Ltda'), (302, 'Rodo Gado Pantanal Transportes Ltda')
on conflict do nothing;
update vorta_pec.ordem_compra_gado o
   set sequencial_transportadora = case o.codigo_empresa when 1 then 301 else 302 end,
       observacao = 'Embarque a partir das 06:00. Apresentar GTA e nota do produtor na balança.',
       observacao_recebimento = 'Desembarque no curral de espera; conferir brincos antes da pesagem.'
 where o.id_ordem_compra_gado between 6001 and 6999 and o.tipo_frete = 'C';
-- Guide prices of the species at the plants.
update vorta_pec.item_ordem_compra_gado
   set valor_pauta = case id_especie_gado when 1 then 300 when 2 then 280 when 3 then 290 when 6 then 310
                                         else 270 end
 where id_ordem_compra_gado between 6001 and 6999;
-- Orders negotiated against Frigovale's table of their slaughter day (105,
-- approved below): the table's price per species, the negotiated one and the
-- minimum payment days; one above the tolerance with the buyer's
-- justification.
update vorta_pec.ordem_compra_gado o
   set id_preco_originacao = (select t.id_preco_originacao from vorta_pec.preco_originacao t
                               where t.codigo_empresa = 1 and t.situacao in ('A', 'P')
                                 and o.data_abate between t.vigencia_inicial and t.vigencia_final
                               order by t.vigencia_inicial desc, t.id_preco_originacao limit 1)
 where o.id_ordem_compra_gado in (6010, 6011, 6012, 6013);
update vorta_pec.ordem_compra_gado
   set justificativa_acima_tabela = 'Lote de boi China padrão exportação, rastreado; produtor com histórico de '
                                    'rendimento acima de 54%. Preço acima da tolerância para garantir a escala.'
 where id_ordem_compra_gado = 6011;
-- Payment terms of the orders still open or closed: 60% in 15 days, 40% in 30;
-- Frigovale, which holds its buyers to the term they negotiated, 60% on that
-- term and 40% fifteen days later.
insert into vorta_pec.forma_pagamento_ordem_compra
  (id_ordem_compra_gado, codigo_forma_pagamento, sequencial_especie_titulo, data, porcentagem, valor_parcela)
select o.id_ordem_compra_gado, t.forma, 1, o.data_abate + t.dias * interval '1 day', t.parte,
       round(o.valor_total * t.parte / 100, 2)
  from vorta_pec.ordem_compra_gado o
  join (values (1, 15, 2, 15, 60), (1, 15, 3, 30, 40), (1, 30, 3, 30, 60), (1, 30, 4, 45, 40),
               (2, null, 2, 15, 60), (2, null, 3, 30, 40)) as t(empresa, prazo, forma, dias, parte)
    on t.empresa = o.codigo_empresa and (t.prazo is null or t.prazo = o.dias_prazo_negociado)
 where o.id_ordem_compra_gado between 6001 and 6099 and o.situacao in ('FE', 'AP');
-- Advances paid ahead of the slaughter, as the advance screen stores them:
-- branch and account apart from their check digits, the title kind
-- "Adiantamento", and the account in the producer's register (keys 3001-3004).
create temporary table demo_adiantamento as
select 30000 + row_number() over (order by a.ordem, a.tipo) as id, o.id_ordem_compra_gado,
       o.data_compra + interval '1 day' as data_pagamento, a.valor, a.tipo,
       case when a.tipo = 'FRETE' then 'Transportes Boiadeiro Araguaia Ltda' else p.nome end as favorecido,
       p.cpf_cnpj, p.tipo_entidade, p.id_entidade, a.banco, a.agencia, a.dv_agencia, a.conta, a.dv_conta,
       a.deduz, o.codigo_empresa
  from (values
    (6005, 'COMPRA', 40000.00, 1, '1862', '4', '23041', '7', 1),
    (6005, 'FRETE', 3850.00, 237, '0451', '0', '88123', '5', 0),
    (6010, 'COMPRA', 25000.00, 341, '3017', '1', '10442', '9', 1),
    (6013, 'COMPRA', 18000.00, 1, '0977', '3', '54012', '6', 1)
  ) as a(ordem, tipo, valor, banco, agencia, dv_agencia, conta, dv_conta, deduz)
  join vorta_pec.ordem_compra_gado o on o.id_ordem_compra_gado = a.ordem
  join vorta_ven.entidade p on p.id_entidade = o.id_entidade_proprietario;
insert into vorta_pec.adiantamento_compra_gado
  (id_adiantamento_compra_gado, id_ordem_compra_gado, data_pagamento, valor, tipo, favorecido,
   cnpj_cpf_favorecido, tipo_pessoa_favorecido, codigo_banco, agencia, digito_agencia, conta_corrente,
   digito_conta_corrente, tipo_conta, deduz_acerto_final, sequencial_especie_titulo, codigo_empresa_local)
select id, id_ordem_compra_gado, data_pagamento, valor, tipo, favorecido, cpf_cnpj, tipo_entidade, banco, agencia,
       dv_agencia, conta, dv_conta, 1, deduz, 4, codigo_empresa
  from demo_adiantamento;
insert into vorta_fin.conta_corrente_entidade
  (id_conta_corrente_entidade, id_entidade, codigo_banco, agencia, digito_agencia, conta, digito_conta,
   tipo_conta, nome, cnpj_cpf_favorecido, tipo_pessoa_favorecido, tipo, ativa)
select id - 27000, id_entidade, banco, agencia, dv_agencia, conta, dv_conta, 1, favorecido, cpf_cnpj,
       tipo_entidade, tipo, 1
  from demo_adiantamento;
drop table demo_adiantamento;
select setval('vorta_pec.sq_adiantamento_compra_gado', 31000);

-- Order state actions, receiving and signature cards (orders 6101-6199) --------------
-- Orders of Frigovale's first line ready to close: plain ones with their
-- payment terms, one above the price table, one closed whose transport plan is
-- finalized, and three from a procedence that demands the producer's signature
-- card (valid, expired, missing). Receiving orders nobody links yet, receipts
-- of received orders, and the demo buyer may reopen approved orders for
-- modification. No webhook API is configured, so approving works offline.
update vorta.config_vorta set utiliza_ordem_recebimento = 1;
update vorta_rh.funcionario set alterar_valor_negociado = 1 where username = 'COMPRADOR';

create temporary table demo_estado as
select * from (values
  (6101, 2, 'PE', 1005, 36, 1, 18.60, 315.00, null::varchar, 1),
  (6102, 3, 'PE', 1002, 42, 1, 19.00, 349.00, 'AM', 1),
  (6103, 3, 'FE', 1003, 30, 2, 14.00, 290.00, null, 1),
  (6104, 4, 'PE', 1001, 28, 1, 18.90, 318.00, null, 12),
  (6105, 5, 'PE', 1002, 33, 1, 19.10, 317.00, null, 12),
  (6106, 6, 'PE', 1003, 26, 1, 18.40, 316.00, null, 12)
) as o(id, dias, situacao, produtor, cabecas, especie, peso, valor, preco, destino);

insert into vorta_pec.ordem_compra_gado
  (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data_compra, usuario, codigo_funcionario,
   id_entidade_proprietario, id_entidade_acessor, id_propriedade_rural, data_embarque, data_abate, data_emissao,
   situacao, codigo_indice, tipo_frete, tipo_abate, peso_morto, pesar_balanca, funrural_livre, cabeca,
   quantidade_caminhao, usuario_fechamento, data_fechamento, negociacao_mercado_futuro, dias_prazo_negociado,
   sequencial_transportadora, id_destino_abate, rastreado)
select o.id, 1, 1, current_date - 2, 'COMPRADOR', 15, p.id_entidade, a.id_entidade,
       (select min(pr.id_propriedade_rural) from vorta_pec.propriedade_rural pr
         where pr.id_entidade = p.id_entidade),
       current_date + o.dias - 1, current_date + o.dias, current_date - 2, o.situacao, 1, 'C', 'P', 1, 1, 0,
       o.cabecas, greatest(1, o.cabecas / 20),
       case when o.situacao = 'FE' then 'COMPRADOR' end,
       case when o.situacao = 'FE' then current_date - 1 + time '17:05' end,
       0, 30, 31, o.destino, case when o.destino = 12 then 1 else 0 end
  from demo_estado o
  join vorta_ven.entidade p on p.codigo_entidade = o.produtor
  join vorta_ven.entidade a on a.codigo_entidade = 2110;

insert into vorta_pec.item_ordem_compra_gado
  (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado, quantidade, peso_medio, valor_arroba,
   situacao)
select 11100 + o.id - 6100, o.id, o.especie, o.cabecas, o.peso, o.valor, o.preco
  from demo_estado o;
update vorta_pec.item_ordem_compra_gado
   set observacao = 'Lote uniforme, acabamento acima da média da região.'
 where id_ordem_compra_gado = 6102;
update vorta_pec.ordem_compra_gado o
   set valor_total = (select round(sum(i.peso_medio * i.valor_arroba * i.quantidade), 2)
                        from vorta_pec.item_ordem_compra_gado i
                       where i.id_ordem_compra_gado = o.id_ordem_compra_gado)
 where o.id_ordem_compra_gado between 6101 and 6199;

-- 60% on the 30 days these orders negotiated and 40% fifteen days later.
insert into vorta_pec.forma_pagamento_ordem_compra (id_ordem_compra_gado, codigo_forma_pagamento,
  sequencial_especie_titulo, data, porcentagem)
select o.id_ordem_compra_gado, t.forma, 1, o.data_abate + f.dias * interval '1 day', t.porcentagem
  from vorta_pec.ordem_compra_gado o
 cross join (values (3, 60), (4, 40)) as t(forma, porcentagem)
  join vorta_mat.forma_pagamento f on f.codigo_forma_pagamento = t.forma
 where o.id_ordem_compra_gado between 6101 and 6199;
drop table demo_estado;

insert into vorta_pec.transporte_animal (id_ordem_compra_gado, data_encerramento)
values (6103, current_date - 1 + time '18:40');

-- Receiving orders of the plant's yard, not yet linked to a purchase.
insert into vorta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, situacao, tipo_registro,
  procedencia, tipo_procedencia, id_entidade_proprietario, data_compra)
select r.id, 1, 'PE', 'R', r.procedencia, r.tipo, e.id_entidade, current_date - 1
  from (values (6190, 'Leilão Rural de Água Boa', 'P', null::numeric),
               (6191, null, 'C', 1004::numeric),
               (6192, 'Fazenda Vizinha - Entrega Direta', 'P', null)) as r(id, procedencia, tipo, produtor)
  left join vorta_ven.entidade e on e.codigo_entidade = r.produtor;

-- The received orders' receipts: truck, plate, checker and heads per species.
insert into vorta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, data_emissao,
  sequencial_transportadora, placa_caminhao, conferente, observacao)
values (6101, 6002, current_date, 31, 'QBX4E21', 'Valdir Moreira', 'Chegada às 05h40, animais calmos.'),
       (6102, 6002, current_date, 32, 'OMT7C09', 'Valdir Moreira', null),
       (6103, 6004, current_date, 31, 'QBX4E21', 'Sebastião Lima', 'Um animal mancando no curral 4.');
update vorta_pec.recebimento_gado r
   set id_entidade_proprietario = o.id_entidade_proprietario, id_propriedade_rural = o.id_propriedade_rural
  from vorta_pec.ordem_compra_gado o
 where o.id_ordem_compra_gado = r.id_ordem_compra_gado and r.id_recebimento_gado between 6101 and 6199;
insert into vorta_pec.item_recebimento_gado (id_recebimento_gado, id_especie_gado, quantidade)
values (6101, 1, 20), (6102, 1, 18), (6103, 2, 25);
alter sequence vorta_pec.sq_recebimento_gado restart with 6201;

-- Signature cards: Santa Luzia's owner has a valid one (a small PDF), Boa
-- Esperança's an expired one; Três Barras' has none.
insert into vorta_pec.pecuarista_assinatura (id_pecuarista, data_inclusao, data_vigencia, cartao_assinatura_nome,
  cartao_assinatura_arquivo)
select p.id_pecuarista, c.inclusao, c.vigencia, c.nome, convert_to(c.conteudo, 'UTF8')
  from (values
    (1001, current_date - 90, null::timestamp, 'cartao_assinatura_1001.pdf',
     '%PDF-1.4
1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj
2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj
3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 420 200] /Contents 4 0 R
  /Resources << /Font << /F1 5 0 R >> >> >> endobj
4 0 obj << /Length 96 >> stream
BT /F1 16 Tf 30 140 Td (Cartao de Assinatura) Tj 0 -40 Td (Produtor 1001 - assinatura) Tj ET
endstream endobj
5 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj
trailer << /Root 1 0 R >>
%%EOF
'),
    (1002, current_date - 400, current_date - 35, 'cartao_assinatura_1002.pdf', '%PDF-1.4
%%EOF
')
  ) as c(produtor, inclusao, vigencia, nome, conteudo)
  join vorta_ven.entidade e on e.codigo_entidade = c.produtor
  join vorta_pec.pecuarista p on p.id_entidade = e.id_entidade;


-- Order items, prices and payment terms ------------------------------------------
-- Frigovale's pending orders carry their own copy of the table in force when
-- they were bought (Tabela Base MT - Quinzena 03 revisada), so their items show
-- "Preço Ok", "Preço Dentro da Margem" and "Preço Acima da Margem", and pay
-- 60 % cash on the slaughter day and 40 % in 30 days. Serra Azul buys under the
-- daily purchase quota (checked at invoicing release) with the daily purchase
-- limit: quotas and cash for the coming weeks, one day short of cash, an item
-- released above the quota and one awaiting its release. Keys: breeds 1-4,
-- weight classes 5301-5320, quotas 9001-9100, releases 9101, limits by sequence.
insert into vorta_pec.raca (id_raca, codigo_raca, descricao) values
  (1, 1, 'NELORE'), (2, 2, 'ANGUS'), (3, 3, 'CRUZAMENTO INDUSTRIAL'), (4, 4, 'BRAHMAN')
on conflict do nothing;
insert into vorta_mat.estado (uf, descricao, aliquota_icms_gado) values
  ('MT', 'MATO GROSSO', 7), ('MS', 'MATO GROSSO DO SUL', 12), ('GO', 'GOIÁS', 12)
on conflict do nothing;
insert into vorta_pec.pauta_compra_gado (id_pauta_compra_gado, uf, id_especie_gado, valor, desconto_icms)
select row_number() over (order by u.uf, e.id_especie_gado), u.uf, e.id_especie_gado,
       case e.id_especie_gado when 1 then 4200 when 2 then 3300 when 3 then 3600 when 4 then 3900
                              when 5 then 2800 when 6 then 4500 else 1900 end * u.fator,
       u.desconto
  from (values ('MT', 1.00, 0), ('MS', 1.05, 60)) as u(uf, fator, desconto)
  cross join vorta_pec.especie_gado e
 where e.ativo = 1
on conflict do nothing;
update vorta_pec.propriedade_rural set aliquota_funrural = 1.5 where id_propriedade_rural between 7101 and 7110;
insert into vorta_pec.classificacao_pesagem
  (id_classificacao_pesagem, descricao, peso_inicial, peso_final, codigo_empresa, id_especie_gado) values
  (5301, 'NOVILHA', 0, 999, 1, 3), (5302, 'TOURO', 0, 999, 1, 4), (5303, 'GARROTE', 0, 999, 1, 5),
  (5304, 'BOI CHINA', 0, 999, 1, 6), (5311, 'BOI', 0, 999, 2, 1), (5312, 'VACA', 0, 999, 2, 2),
  (5313, 'NOVILHA', 0, 999, 2, 3), (5314, 'BOI CHINA', 0, 999, 2, 6), (5315, 'BEZERRO', 0, 999, 2, 7)
on conflict do nothing;

update vorta_pec.item_ordem_compra_gado
   set id_raca = 1, forma_pagamento = 'VI', usuario_criacao = 'COMPRADOR',
       valor_pauta = (select p.valor from vorta_pec.pauta_compra_gado p
                       where p.uf = 'MT' and p.id_especie_gado = item_ordem_compra_gado.id_especie_gado)
 where id_ordem_compra_gado between 6001 and 6999;
update vorta_pec.item_ordem_compra_gado set valor_arroba = 312.00 where id_ordem_compra_gado = 6010;
update vorta_pec.item_ordem_compra_gado set valor_arroba = 311.00 where id_ordem_compra_gado = 6035;

-- Frigovale: the order's copy of the table of its slaughter day (made by the
-- database when the order gets its table), negotiated at the table value.
update vorta_pec.ordem_compra_gado set id_preco_originacao = 105
 where id_ordem_compra_gado in (6010, 6011, 6012, 6014, 6015, 6025, 6028);
-- Order 6010's cow was negotiated above the tolerance before its items came.
update vorta_pec.preco_originacao_item_oc c
   set valor_negociado = c.valor_tabela + 6.50
  from vorta_pec.preco_originacao_item i
 where i.id_preco_originacao_item = c.id_preco_originacao_item and c.id_ordem_compra_gado = 6010
   and i.id_especie_gado = 2;
-- Frigovale's table from today on is approved, so a new order slaughtered in
-- the next two weeks finds a table in force; the next fortnight's (107) awaits
-- approval. Every order of the plant that had no table takes the one in force
-- on its slaughter day, and with it its copy of the table and, below, its
-- items' price situation against it.
update vorta_pec.preco_originacao
   set situacao = 'A', data_aprovacao = current_date - 1 + time '18:20', usuario_aprovacao = 'GERENTE.COMPRAS'
 where id_preco_originacao = 105;
insert into vorta_pec.preco_originacao
  (id_preco_originacao, codigo_empresa, descricao, vigencia_inicial, vigencia_final, usuario_fechamento,
   data_fechamento, situacao, encerrada, utiliza_preco_dias_prazo, quantidade_faixas_preco, dias_prazo_1,
   dias_prazo_2, dias_prazo_3, dias_prazo_4)
values
  (107, 1, 'Tabela Base MT - Quinzena 05', current_date + 15, current_date + 29, 'COMPRADOR',
   current_date + time '11:30', 'P', 0, 1, 4, 15, 30, 45, 9999);
insert into vorta_pec.preco_originacao_item
  (id_preco_originacao_item, id_preco_originacao, id_especie_gado, valor_base, valor_margem_negociacao,
   unidade_compra, valor_prazo_01, valor_prazo_02, valor_prazo_03, valor_prazo_04)
select nextval('vorta_pec.sq_preco_originacao_item'), 107, i.id_especie_gado, i.valor_base + 1.50,
       i.valor_margem_negociacao, i.unidade_compra, i.valor_prazo_01 + 1.50, i.valor_prazo_02 + 1.50,
       i.valor_prazo_03 + 1.50, i.valor_prazo_04 + 1.50
  from vorta_pec.preco_originacao_item i
 where i.id_preco_originacao = 105
 order by i.id_especie_gado;

create temporary table demo_sem_tabela as
select o.id_ordem_compra_gado, t.id_preco_originacao
  from vorta_pec.ordem_compra_gado o
  join vorta_pec.preco_originacao t
    on t.codigo_empresa = o.codigo_empresa and t.situacao = 'A' and coalesce(t.encerrada, 0) = 0
   and o.data_abate between t.vigencia_inicial and t.vigencia_final
 where o.codigo_empresa = 1 and o.id_preco_originacao is null;
update vorta_pec.ordem_compra_gado o
   set id_preco_originacao = s.id_preco_originacao
  from demo_sem_tabela s
 where s.id_ordem_compra_gado = o.id_ordem_compra_gado;
drop table demo_sem_tabela;
update vorta_pec.item_ordem_compra_gado it
   set situacao = case when it.valor_arroba <= c.valor_tabela then 'PO'
                       when it.valor_arroba <= c.valor_tabela + i.valor_margem_negociacao then 'DM'
                       else 'AM' end
  from vorta_pec.preco_originacao_item_oc c
  join vorta_pec.preco_originacao_item i on i.id_preco_originacao_item = c.id_preco_originacao_item
 where c.id_ordem_compra_gado = it.id_ordem_compra_gado and i.id_especie_gado = it.id_especie_gado;

-- Serra Azul: the daily limit, quotas per day of purchase and a release.
update vorta_pec.parametros set ativa_alcada_compra = 1 where codigo_empresa = 2;
insert into vorta_pec.cota_compra_gado (id_cota_compra_gado, data, codigo_empresa)
select 9001 + d, current_date - 10 + d, 2 from generate_series(0, 40) d;
insert into vorta_pec.item_cota_compra_gado
  (id_item_cota_compra_gado, id_cota_compra_gado, id_especie_gado, uf, preco_avista, preco_aprazo)
select row_number() over (order by c.id_cota_compra_gado, u.uf, e.especie) + 90000, c.id_cota_compra_gado,
       e.especie, u.uf, e.vista, e.vista - 3
  from vorta_pec.cota_compra_gado c
  cross join (values ('MS'), ('MT')) as u(uf)
  cross join (values (1, 309.00), (2, 284.00), (3, 296.00), (6, 318.00), (7, 2400.00)) as e(especie, vista)
 where c.codigo_empresa = 2;
insert into vorta_pec.liberacao_cota
  (id_liberacao_cota, codigo_empresa, id_ordem_compra_gado, id_especie_gado, forma_pagamento, data_vencimento,
   valor_arroba_liberado)
select 9101, 2, o.id_ordem_compra_gado, 1, 'VI', o.data_compra, 312.00
  from vorta_pec.ordem_compra_gado o where o.id_ordem_compra_gado = 6035;
update vorta_pec.item_ordem_compra_gado set situacao = 'L' where id_ordem_compra_gado = 6035;
update vorta_pec.item_ordem_compra_gado set situacao = 'A' where id_ordem_compra_gado = 6037;
insert into vorta_pec.alcada_compra_diaria
  (codigo_empresa, data, caixa_previsto, valor_comprado, valor_faturado, caixa_disponivel)
select 2, d, 2500000, 1200000 + 17500 * (extract(day from d)::int % 7), 300000,
       2500000 - (1200000 + 17500 * (extract(day from d)::int % 7)) - 300000
  from generate_series(current_date, current_date + 45, interval '1 day') g
  cross join lateral (select cast(g as timestamp(0)) d) x
 where vorta.dias_uteis(2, d) = 1;

-- The terms of the pending orders, with their instalments and the cash of
-- their day: Frigovale's on the negotiated term and fifteen days later,
-- Serra Azul's half in cash; order 6037's first instalment falls on a day
-- short of cash.
insert into vorta_pec.forma_pagamento_ordem_compra
  (id_ordem_compra_gado, codigo_forma_pagamento, sequencial_especie_titulo, forma_pagamento, data, porcentagem)
select o.id_ordem_compra_gado, t.forma, 1, f.tipo,
       case when o.codigo_empresa = 2 then vorta_fin_pkg_financeiro.dia_util(2, o.data_abate + f.dias * interval '1 day')
            else o.data_abate + f.dias * interval '1 day' end,
       t.porcentagem
  from vorta_pec.ordem_compra_gado o
  join (values (1, 15, 2, 60), (1, 15, 3, 40), (1, 30, 3, 60), (1, 30, 4, 40),
               (2, null, 1, 50), (2, null, 3, 50)) as t(empresa, prazo, forma, porcentagem)
    on t.empresa = o.codigo_empresa and (t.prazo is null or t.prazo = o.dias_prazo_negociado)
  join vorta_mat.forma_pagamento f on f.codigo_forma_pagamento = t.forma
 where o.situacao = 'PE' and o.id_ordem_compra_gado between 6001 and 6099;
update vorta_pec.alcada_compra_diaria a
   set valor_comprado = a.caixa_previsto - a.valor_faturado - 50000, caixa_disponivel = 50000
  from vorta_pec.forma_pagamento_ordem_compra f
 where f.id_ordem_compra_gado = 6037 and f.codigo_forma_pagamento = 1
   and a.codigo_empresa = 2 and a.data = f.data;
update vorta_pec.ordem_compra_gado o
   set valor_total = (select round(sum(i.peso_medio * i.valor_arroba * i.quantidade), 2)
                        from vorta_pec.item_ordem_compra_gado i
                       where i.id_ordem_compra_gado = o.id_ordem_compra_gado)
 where o.id_ordem_compra_gado in (6010, 6035);
update vorta_pec.forma_pagamento_ordem_compra f
   set valor_parcela = f.porcentagem * o.valor_total / 100,
       caixa_disponivel = coalesce((select a.caixa_disponivel from vorta_pec.alcada_compra_diaria a
                                     where a.codigo_empresa = o.codigo_empresa and a.data = f.data), 0)
  from vorta_pec.ordem_compra_gado o
 where o.id_ordem_compra_gado = f.id_ordem_compra_gado and o.id_ordem_compra_gado between 6001 and 6999;

-- Bar-code pages of the modality dialog -------------------------------------------
-- Banco do Brasil's slip map (its default bar-code type 3), and a second advance
-- paid by a utility bill at Bradesco (CNAB 240), a Banco do Brasil slip and a
-- social-security tax at Itau. No workstation has reader settings: the reader
-- stays off without a message.
insert into vorta_fin.config_boleto (ordem, codigo_banco, nome_campo, posicao, tamanho, descricao, tipo) values
  (20, 1, 'CODIGO_BANCO', 1, 3, 'BANCO', 0),
  (21, 1, 'FATOR_VENCIMENTO', 6, 4, 'FATOR VENCIMENTO', 0),
  (22, 1, 'VALOR_DOCUMENTO', 10, 10, 'VALOR DO DOCUMENTO', 0),
  (23, 1, 'NOSSO_NUMERO', 26, 17, 'NOSSO NUMERO', 0),
  (24, 1, 'CARTEIRA', 43, 2, 'CARTEIRA', 0),
  (25, 1, 'CODIGO_BANCO', 1, 3, 'BANCO', 1),
  (26, 1, 'FATOR_VENCIMENTO', 34, 4, 'FATOR VENCIMENTO', 1),
  (27, 1, 'VALOR_DOCUMENTO', 38, 10, 'VALOR DO DOCUMENTO', 1);
insert into vorta_fin.titulo_pagar
  (sequencial_titulo_pagar, codigo_fornecedor, data_emissao, data_vencimento_original, data_vencimento,
   valor, valor_pago, numero_titulo, sequencial_especie_titulo, origem, codigo_empresa, codigo_indice,
   codigo_empresa_local, usuario_criacao, codigo_banco, situacao_aprovacao, observacao, valor_carteira)
values
  (1007, 501, current_date - 1, current_date + 10, current_date + 10, 6000.00, 0, 'ADT-0043', 2, 'A',
   1, 1, 1, 'VORTA', 237, 'N', 'Adiantamento: energia, boleto do frete e INSS', 0);
insert into vorta_fin.titulo_pagar_modalidade
  (id_titulo_pagar_modalidade, sequencial_titulo_pagar, valor, modalidade_pagamento, descricao_modalidade,
   codigo_banco_modalidade, codigo_banco_fornecedor, codigo_barra_boleto, linha_digitavel_boleto,
   data_vencimento_boleto, valor_documento, id_tipo_codbar, codigo_banco, fator_vencimento, nosso_numero,
   carteira, id_parametro_pagamento_inss, tipo_contribuinte, id_contribuinte, nome_contribuinte,
   codigo_receita_tributo, finalidade_doc, codigo_indice, codigo_empresa_local)
values
  (104, 1007, 1847.30, '11', 'Pagamento de Contas e Tributos com Código de Barras', 237, null,
   '83640000018473000482027011000123456789012345', '836400000185473000482025701100012346567890123456',
   timestamp '2027-01-10', null, null, null, null, null, null, null, null, null, null, null, null, 1, 1),
  (105, 1007, 3500.00, '31', 'Liquidação de Títulos de Outros Bancos', 1, 1, null, null, current_date + 10,
   3500.00, 3, 1, '9999', '00000012345670000', '17', null, null, null, null, null, null, 1, 1),
  (106, 1007, 652.70, '16', 'Pagamento de Tributos', 341, null, null, null, null, null, null, null, null, null,
   null, 1, '2', '07460432000171', 'FRIGOVALE ALIMENTOS LTDA', '2100', '22', 1, 1);
-- End of bar-code pages ------------------------------------------------------------

-- The bar-code advance reached from its order (advance key 26001) ----------------
-- Order 6013's expenses advance is title 1007, paid by the utility bill, the
-- slip and the social-security tax above; not deducted from the settlement.
-- Its payee is the transporter's account, kept in the producer's register
-- (key 3005) as the advance screen registers it.
insert into vorta_pec.adiantamento_compra_gado
  (id_adiantamento_compra_gado, id_ordem_compra_gado, data_pagamento, valor, tipo, favorecido,
   cnpj_cpf_favorecido, tipo_pessoa_favorecido, codigo_banco, agencia, digito_agencia, conta_corrente,
   digito_conta_corrente, tipo_conta, deduz_acerto_final, sequencial_especie_titulo, codigo_empresa_local,
   sequencial_titulo_pagar)
select 26001, 6013, current_date - 1, 6000.00, 'DESPESAS', f.razao_social, f.cgc, f.tipo_pessoa, f.codigo_banco,
       f.codigo_agencia::text, f.digito_agencia, f.conta_corrente_fornecedor, f.digito_conta_corrente, 1, 0, 2, 1,
       1007
  from vorta_mat.fornecedor f
 where f.codigo_fornecedor = 501;
insert into vorta_fin.conta_corrente_entidade
  (id_conta_corrente_entidade, id_entidade, codigo_banco, agencia, digito_agencia, conta, digito_conta,
   tipo_conta, nome, cnpj_cpf_favorecido, tipo_pessoa_favorecido, tipo, ativa)
select 3005, o.id_entidade_proprietario, a.codigo_banco, a.agencia, a.digito_agencia, a.conta_corrente,
       a.digito_conta_corrente, a.tipo_conta, a.favorecido, a.cnpj_cpf_favorecido, a.tipo_pessoa_favorecido,
       a.tipo, 1
  from vorta_pec.adiantamento_compra_gado a
  join vorta_pec.ordem_compra_gado o on o.id_ordem_compra_gado = a.id_ordem_compra_gado
 where a.id_adiantamento_compra_gado = 26001;
-- The buyer who made the order titled it.
update vorta_fin.titulo_pagar set usuario_criacao = 'COMPRADOR' where sequencial_titulo_pagar = 1007;
-- End of the bar-code advance -------------------------------------------------------

-- Slaughter lots ------------------------------------------------------------------
-- Lots 7101-7199 and their receipts 6201-6299. Order 5001's lot 7001 has its
-- weighing closed and its prices built from its weighings. Order 5010 (dead
-- weight, in the bonus programme) has a lot in every state: in the pens and
-- not yet weighed (the generator's lot), slaughtered with prices, released,
-- settled and cancelled for invoicing. Order 5007 is bought by live weight
-- and negotiated per lot. The buyer may correct lot prices.
update vorta_pec.parametro_ordem_compra_gado
   set visualiza_negociacao_peso_vivo = 1, negociacao_peso_vivo_lote = 1
 where codigo_empresa = 1;
update vorta_pec.parametros
   set imprime_inss = 1, descricao_funrural = 'Funrural', funrural_pessoa_fisica = 1.5,
       funrural_pessoa_juridica = 2.05, digita_funrural_ordem_compra = 1
 where codigo_empresa = 1;
update vorta_rh.funcionario set permite_alterar_precos_lote = 1 where username = 'COMPRADOR';
update vorta_pec.propriedade_rural set habilitado_ue = 1 where id_propriedade_rural = 8001;
insert into vorta_mat.estado (uf, nome) values ('MS', 'Mato Grosso do Sul'), ('MT', 'Mato Grosso')
on conflict do nothing;
insert into vorta_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) values
  (24, 'PADRÃO'), (25, 'HEMATOMA'), (26, 'MAGRA') on conflict do nothing;
insert into vorta_pec.motivo_reclassificacao (id_motivo_reclassificacao, descricao) values
  (1, 'Erro de tipificação na balança'), (2, 'Preço renegociado com o produtor')
on conflict do nothing;

update vorta_pec.lote_abate
   set data = (select o.data_abate from vorta_pec.ordem_compra_gado o where o.id_ordem_compra_gado = 5001),
       data_encerramento = data_fim, usuario_encerramento = 'COMPRADOR', habilitado_ue = 1
 where id_lote_abate = 7001;
update vorta_pec.lote_abate_curral set quantidade = i.quantidade
  from vorta_pec.item_recebimento_gado i
 where i.id_item_recebimento_gado = lote_abate_curral.id_item_recebimento_gado
   and lote_abate_curral.id_lote_abate = 7001;

update vorta_pec.ordem_compra_gado set participa_programa_bonus = 1 where id_ordem_compra_gado = 5010;
insert into vorta_pec.item_ordem_compra_gado
  (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado, quantidade, peso_medio, valor_arroba, situacao)
  values (9902, 5010, 1, 75, 18.00, 310.00, 'PO');
update vorta_pec.ordem_compra_gado o
   set valor_total = (select round(sum(i.peso_medio * i.valor_arroba * i.quantidade), 2)
                        from vorta_pec.item_ordem_compra_gado i
                       where i.id_ordem_compra_gado = o.id_ordem_compra_gado)
 where o.id_ordem_compra_gado = 5010;
update vorta_pec.ordem_compra_gado set peso_morto = 0, participa_programa_bonus = 0
 where id_ordem_compra_gado = 5007;

insert into vorta_pec.lote_abate
  (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, quantidade_prevista, id_destino_abate, data,
   data_inicio, data_fim, data_encerramento, usuario_encerramento, data_liberacao_fat, situacao,
   observacoes_acerto, habilitado_ue, peso_fazenda, rendimento_negociado)
select l.id, l.ordem, l.numero, l.numero, l.cabecas, 1, o.data_abate,
       case when l.abatido then o.data_abate + interval '7 hours' end,
       case when l.abatido then o.data_abate + interval '8 hours' end,
       case when l.encerrado then o.data_abate + interval '9 hours' end,
       case when l.encerrado then 'COMPRADOR' end,
       case when l.liberado then o.data_abate + interval '2 days' end,
       l.situacao, l.observacao, 0, l.fazenda, l.rendimento
  from (values
    (7101, 5010, 1, 15, false, false, false, null, null, null::numeric, null::numeric),
    (7102, 5010, 2, 15, true, false, false, null, null, null, null),
    (7103, 5010, 3, 15, true, true, true, null, 'Descontar o frete do caminhão 2.', null, null),
    (7104, 5010, 4, 15, true, true, true, null, null, null, null),
    (7105, 5010, 5, 15, true, true, true, 'C', null, null, null),
    (7111, 5007, 1, 30, true, true, false, null, null, 15300, 53.5),
    (7112, 5007, 2, 30, true, true, false, null, null, 14850, 52.0)
  ) as l(id, ordem, numero, cabecas, abatido, encerrado, liberado, situacao, observacao, fazenda, rendimento)
  join vorta_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.ordem;

insert into vorta_pec.recebimento_gado
  (id_recebimento_gado, id_ordem_compra_gado, id_entidade_proprietario, id_propriedade_rural, data_recebimento)
select r.id, o.id_ordem_compra_gado, o.id_entidade_proprietario, 8001, o.data_abate - interval '18 hours'
  from (values (6201, 5010), (6202, 5007)) as r(id, ordem)
  join vorta_pec.ordem_compra_gado o on o.id_ordem_compra_gado = r.ordem;
insert into vorta_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade)
  values (62011, 6201, 1, 75), (62021, 6202, 1, 60);
insert into vorta_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, curral, quantidade)
select l, case when l < 7110 then 62011 else 62021 end, 'CURRAL ' || (l - 7090), 15
  from generate_series(7101, 7105) l
union all
select l, 62021, 'CURRAL ' || (l - 7090), 30 from generate_series(7111, 7112) l;

-- Fifteen weighed oxen in each slaughtered lot of order 5010, from the scale.
insert into vorta_pec.carcaca_pesagem
  (id_carcaca_pesagem, id_lote_abate, id_especie_gado, carcaca1, peso1, carcaca2, peso2,
   id_classificacao_pesagem, id_qualidade_carcaca, id_tipificacao_gado, origem)
select 710000 + (l - 7100) * 100 + g, l, 1, 2 * g - 1, p.peso1, 2 * g, p.peso1 - 1.5,
       (select c.id_classificacao_pesagem from vorta_pec.classificacao_pesagem c
         where c.id_classificacao_pesagem between 501 and 504
           and 2 * p.peso1 - 1.5 between c.peso_inicial and c.peso_final),
       case when g % 7 = 0 then 25 else 24 end, case when g % 5 = 0 then 56 else 55 end, 'B'
  from generate_series(7102, 7105) l
 cross join generate_series(1, 15) g
 cross join lateral (select 120 + (g * 37 + l) % 31 + 0.5 * (g % 2) peso1) p;
insert into vorta_pec.carcaca_pesagem
  (id_carcaca_pesagem, id_lote_abate, id_especie_gado, carcaca1, peso1, carcaca2, peso2,
   id_classificacao_pesagem, id_qualidade_carcaca, id_tipificacao_gado, origem)
select 710000 + (l - 7100) * 100 + g, l, 1, 2 * g - 1, 128 + (g * 13) % 17, 2 * g, 127 + (g * 13) % 17,
       502, 24, 55, 'B'
  from generate_series(7111, 7112) l cross join generate_series(1, 30) g;
select setval('vorta_pec.sq_carcaca_pesagem',
              cast((select max(id_carcaca_pesagem) from vorta_pec.carcaca_pesagem) as bigint));
select setval('vorta_pec.sq_lote_abate', cast((select max(id_lote_abate) from vorta_pec.lote_abate) as bigint));

-- The prices the database builds from the weighings and negotiations.
call vorta_pec_pkg_lote_abate_preco.gerar_precos_pesagem(7001);
call vorta_pec_pkg_lote_abate_preco.gerar_precos_pesagem(7102);
call vorta_pec_pkg_lote_abate_preco.gerar_precos_pesagem(7103);
call vorta_pec_pkg_lote_abate_preco.gerar_precos_pesagem(7104);
call vorta_pec_pkg_lote_abate_preco.gerar_precos_pesagem(7105);
call vorta_pec_pkg_lote_abate_preco.gerar_precos_pesagem(7111);
call vorta_pec_pkg_lote_abate_preco.gerar_precos_pesagem(7112);
call vorta_pec_pkg_ordem_compra_gado.gerar_lote_abate_preco_lote(7111);
call vorta_pec_pkg_ordem_compra_gado.gerar_lote_abate_preco_lote(7112);
-- A row corrected by the buyer, with its reason, and one whose price waits
-- for approval (red).
update vorta_pec.lote_abate_preco set valor_unitario = valor_unitario + 3, id_motivo_reclassificacao = 2,
       valor_desconto_funrural = round(peso_liquido * (valor_unitario + 3) / 15 * 0.015, 2)
 where id_lote_abate = 7102 and id_qualidade_carcaca = 25;
update vorta_pec.lote_abate_preco set situacao_aprovacao = 'R'
 where id_lote_abate_preco = (select max(id_lote_abate_preco) from vorta_pec.lote_abate_preco
                               where id_lote_abate = 7102);

-- The producer's fidelity bonus and lot 7102's quality bonuses; lot 7104's
-- closed settlement.
insert into vorta_pec.bonus_pecuarista (id_bonus_pecuarista, id_entidade, bonus_fidelidade)
select 1, o.id_entidade_proprietario, 2 from vorta_pec.ordem_compra_gado o where o.id_ordem_compra_gado = 5010;
insert into vorta_pec.bonus_pecuarista_lote (id_lote_abate, id_bonus_pecuarista, bonus_ue, bonus_peso,
  bonus_acabamento, bonus_idade)
values (7102, 1, 1, 0.5, 0.5, 0.25), (7103, 1, 1, 0.5, 0, 0);
insert into vorta_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado, cancelado, valor_adiantamento,
  valor_despesas, valor_funrural)
values (8810, 5010, 1, 0, 5000, 320, 0);
insert into vorta_pec.acerto_lote (id_acerto, id_lote_abate) values (8810, 7104);
-- Socio-environmental monitoring: Frigovale (company 1) asks the monitoring
-- service about its producers' properties. The service is the local stand-in
-- that scripts/demo starts (scripts/monitoring-standin); the demo rewrites the
-- port 8765 below to the one it listens on. Keys 87101-87199 and 9301-9399.
insert into vorta_mat.integracao_api (id_integracao_api, nome, url, usuario, senha, dominio)
values (9301, 'SMGEO', 'http://127.0.0.1:8765/api/', 'compras.gado@frigovale.example.com.br', 'demo-smgeo',
        'frigovale');
insert into vorta_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure)
values (9311, 9301, 'autenticacao', 'auth'), (9312, 9301, 'solicitacao', 'solicitacao'),
       (9313, 9301, 'solicitacao_consulta', 'solicitacao/consulta'), (9314, 9301, 'monitoramento', 'monitoramento');
update vorta_pec.parametro_ordem_compra_gado
   set niceplanet_id_api = 9301,
       utiliza_integracao_niceplanet = case codigo_empresa when 1 then 1 else 0 end,
       niceplanet_codigo_unidade = case codigo_empresa when 1 then 'FV-NX01' else 'SA-AQ01' end;
-- The producers' and properties' codes at the service (producers 1006-1010
-- have no producer row, so their properties cannot be requested yet).
update vorta_pec.pecuarista set id_integracao = concat('P-', id_pecuarista)
 where id_pecuarista between 1001 and 1005;
update vorta_pec.propriedade_rural set codigo_fazenda_integracao = concat('F-', id_propriedade_rural)
 where id_propriedade_rural between 7001 and 7199;
-- Order 6010 receives its cattle at the producer's second farm.
update vorta_pec.ordem_compra_gado
   set id_propriedade_rural_receb = 7013,
       id_entidade_proprietario_receb = id_entidade_proprietario,
       numero_monit_tac_receb = 'SMGEO-887102'
 where id_ordem_compra_gado = 6010;
-- 6010's earlier request the service could not analyse, the receiving farm's
-- answered request with its report, and 6012's request the service has not
-- yet taken up; 6010's own request (above) is under analysis.
insert into vorta_pec.ordem_compra_monitoramento
  (id_ordem_compra_monitoramento, id_ordem_compra_gado, id_propriedade_rural, id_solicitacao, data_solicitacao,
   data_conclusao, situacao_solicitacao, id_monitoramento, usuario_solicitacao, situacao_monitoramento, mensagem,
   bioma, latitude, longitude, coordenadas_alteradas, parecer, tipo_monitoramento, data_monitoramento, anotacoes,
   status, latitude_decimal, longitude_decimal, id_smba, comercializacao, data_cadastro_partida,
   usuario_alteracao_pertida, blockchainhash, analise_cartografica_compl, analise_cartografica_parecer,
   link_pdf_resultado)
values
  (87101, 6010, 7103, null, current_date - 4 + time '09:12', null, 3, null, 'COMPRADOR', 0,
   'CAR com sobreposição a terra indígena: enviar o recibo atualizado do SICAR', null, null, null, null, null,
   null, null, null, null, null, null, null, null, null, null, null, null, null, null),
  (87102, 6010, 7013, '87102', current_date - 3 + time '14:40', current_date - 2 + time '10:05', 2,
   'SMGEO-887102', 'COMPRADOR', 1, 'Operação realizada com sucesso!', 'Cerrado', '-20.5012', '-55.8120',
   'false', 'Propriedade apta à compra', 'Socioambiental completo', current_date - 2 + time '09:50',
   'Sem desmatamento, embargo ou trabalho escravo', 'Liberado', '-20.501200', '-55.812000', 'SMBA-87102',
   'false', current_date - 2 + time '09:55', 'analista.smgeo',
   '0x00000000000000000000000000000000000000000000000000000000290a1c2e', 'Imagens Sentinel-2 do mês',
   'Limites do CAR conferem com o perímetro da fazenda', 'http://127.0.0.1:8765/relatorios/87102.pdf'),
  (87103, 6012, 7106, '87103', current_date + time '08:30', null, 0, null, 'COMPRADOR', null,
   'Operação realizada com sucesso!', null, null, null, null, null, null, null, null, null, null, null, null,
   null, null, null, null, null, null, null);
select setval('vorta_pec.sq_ordem_compra_monitoramento', 88200);

-- The state-action demo orders were examined before the plant took up the
-- monitoring service: they carry their monitoring number, so they close.
update vorta_pec.ordem_compra_gado
   set numero_monitoramento_tac = concat('TAC-', 40000 + id_ordem_compra_gado)
 where id_ordem_compra_gado between 6101 and 6199 and numero_monitoramento_tac is null;
-- Advances, payee accounts and settlements of the orders (keys 17001-17999) -----------
-- Frigovale pays settlements into the producers' registered accounts.
update vorta_pec.parametro_ordem_compra_gado set conta_bancaria_favorecido = 1 where codigo_empresa = 1;
update vorta_pec.parametros set empenho_adiantamento_icms = 17103, aliquota_icms_adiantamento = 12
 where codigo_empresa = 1;
insert into vorta_ger.grupo_empenho (codigo_grupo_empenho, descricao, tipo) values (17001, 'PECUÁRIA', 'D');
insert into vorta_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho) values
  (17101, 'PAGAMENTO DE GADO A PRAZO', 17001),
  (17102, 'PAGAMENTO DE GADO A VISTA', 17001),
  (17103, 'ICMS SOBRE COMPRA DE GADO', 17001),
  (17104, 'TRANSFERÊNCIA ENTRE UNIDADES', 17001);
update vorta_ger.empenho set codigo_grupo_empenho = 17001 where codigo_empenho in (3101, 3102);
update vorta.config_vorta set empenho_a_prazo = 17101, empenho_a_vista = 17102, grupo_empenho = 17001;
update vorta_pec.parametros set empenho_transferencia = 17104;
-- The buyer's cost object reaches the purchase commitments.
insert into vorta_ger.objeto_custo (codigo_objeto_custo, descricao) values (17001, 'COMPRA DE GADO')
on conflict do nothing;
insert into vorta_ger.objeto_custo_funcionario (codigo_objeto_custo, codigo_funcionario) values (17001, 15);
insert into vorta_ger.empenho_conta (codigo_empenho, codigo_empresa, codigo_objeto_custo) values
  (3101, 1, 17001), (3102, 1, 17001), (17103, 1, 17001);
insert into vorta_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias) values
  (99, 'A Combinar', 0)
on conflict do nothing;

-- José Aparecido (1001): a checking account for freight, an old closed savings
-- account, and order 6009's payee account.
insert into vorta_fin.conta_corrente_entidade
  (id_conta_corrente_entidade, id_entidade, codigo_banco, agencia, digito_agencia, conta, digito_conta,
   tipo_conta, nome, cnpj_cpf_favorecido, tipo_pessoa_favorecido, tipo, ativa)
select c.id, e.id_entidade, c.banco, c.agencia, c.dv_agencia, c.conta, c.dv_conta, c.tipo_conta, e.nome,
       e.cpf_cnpj, 'F', c.tipo, c.ativa
  from (values (17001, 237, '1450', '7', '55120', '3', 1, 'FRETE', 1),
               (17002, 104, '0612', null, '00098', '1', 2, null, 0),
               (17003, 1, '3321', '0', '18544', '2', 1, 'COMPRA', 1))
       c (id, banco, agencia, dv_agencia, conta, dv_conta, tipo_conta, tipo, ativa)
  join vorta_ven.entidade e on e.codigo_entidade = 1001;
select setval('vorta_fin.sq_conta_corrente_entidade', 17100);
insert into vorta_pec.acerto_conta_bancaria (id_acerto_conta_bancaria, id_ordem_compra_gado, id_conta_corrente_entidade)
values (17001, 6009, 17003);
select setval('vorta_pec.sq_acerto_conta_bancaria', 17100);

-- Order 6009's advances: the cattle advance titled and open, the freight paid
-- (its title settled), the ICMS and the animal transit fee not titled yet.
insert into vorta_fin.titulo_pagar
  (sequencial_titulo_pagar, codigo_fornecedor, data_emissao, data_vencimento_original, data_vencimento,
   data_baixa, valor, valor_pago, numero_titulo, numero_titulo_banco, sequencial_especie_titulo, origem,
   codigo_empresa, codigo_indice, codigo_empresa_local, usuario_criacao, codigo_empenho, compra_gado_aprovada)
values
  (17001, 701, current_date - 2, current_date + 1, current_date + 1, null, 25000.00, null, '6009', '.', 4, 'A',
   1, 1, 1, 'COMPRADOR', 3101, 1),
  (17002, 701, current_date - 2, current_date - 1, current_date - 1, current_date - 1, 1850.00, 1850.00, '6009',
   '.', 4, 'A', 1, 1, 1, 'COMPRADOR', 3102, 1);
-- The part of each open title that no modality covers yet, as the title's
-- detail stores it whenever its modality list opens: the net value (with the
-- fine and the days of interest of a late title) less what was paid without a
-- modality and what the modalities cover.
update vorta_fin.titulo_pagar t
   set valor_carteira = v.carteira
  from (values (1002, 158.61), (1004, 3500.00), (1005, 12600.00), (1103, 5000.00), (1104, 6200.00),
               (1105, 6200.00), (17001, 25000.00)) v (chave, carteira)
 where t.sequencial_titulo_pagar = v.chave;
insert into vorta_fin.pagamento_titulo (sequencial_titulo_pagar, codigo_tipo_baixa, data_pagamento, valor_liquido,
  documento, codigo_banco) values
  (17002, 1, current_date - 1, 1850.00, '017002', 237);
insert into vorta_pec.adiantamento_compra_gado
  (id_adiantamento_compra_gado, id_ordem_compra_gado, data_pagamento, valor, tipo, favorecido, cnpj_cpf_favorecido,
   tipo_pessoa_favorecido, codigo_banco, agencia, digito_agencia, conta_corrente, digito_conta_corrente, tipo_conta,
   deduz_acerto_final, sequencial_especie_titulo, codigo_empenho, codigo_empresa_local, sequencial_titulo_pagar)
select a.id, 6009, current_date + a.dias, a.valor, a.tipo, e.nome, e.cpf_cnpj, 'F', a.banco, a.agencia, a.dv_agencia,
       a.conta, a.dv_conta, 1, a.deduz, 4, a.empenho, 1, a.titulo
  from (values (17001, 1, 25000.00, 'COMPRA', 1, '3321', '0', '18544', '2', 1, 3101, 17001),
               (17002, -1, 1850.00, 'FRETE', 237, '1450', '7', '55120', '3', 0, 3102, 17002),
               (17003, 2, 3600.00, 'ICMS COMPRA', 1, '3321', '0', '18544', '2', 1, 17103, null),
               (17004, 2, 148.30, 'GTA', 1, '3321', '0', '18544', '2', 1, 3102, null))
       a (id, dias, valor, tipo, banco, agencia, dv_agencia, conta, dv_conta, deduz, empenho, titulo)
  join vorta_ven.entidade e on e.codigo_entidade = 1001;
select setval('vorta_pec.sq_adiantamento_compra_gado', 17100);

-- Order 6001 (slaughtered today, calculated) is settled: its closed settlement
-- with two payment forms, and an open draft that is not listed.
update vorta_pec.propriedade_rural set inscricao_produtor = '28.391.044-7' where id_propriedade_rural = 7101;
insert into vorta_mat.nota_entrada (sequencial_nota_entrada, id_entidade, situacao, nota_entrada)
select 17001, e.id_entidade, 'N', '48377' from vorta_ven.entidade e where e.codigo_entidade = 1001;
insert into vorta_mat.tributacao_entrada (sequencial_nota_entrada, codigo_tipo_tributacao, codigo_tipo_imposto,
  imposto_creditado) values (17001, 1, 5, 0), (17001, 1, 11, 0);
insert into vorta_pec.acerto
  (id_acerto, id_ordem_compra_gado, data, usuario, id_propriedade_rural, sequencial_nota_entrada, valor_bruto,
   icms_origem, aliquota_funrural, valor_adiantamento, valor_funrural, valor_liquido, valor_despesas, encerrado,
   situacao_acerto, cancelado, data_icms, cidade_icms, especie_icms, documento_icms, serie_icms)
select v.id, 6001, current_date, 'COMPRADOR', o.id_propriedade_rural, v.nota, v.bruto, 0, 2.3, 0,
       round(v.bruto * 0.023, 2), v.bruto - round(v.bruto * 0.023, 2), 0, v.encerrado, v.situacao, 0,
       current_date, 'CAMPO GRANDE', 'NFP', v.documento, '1'
  from (values (17001, 17001, 253606.45, 1, 'C', 'NFP 48377 DE 42 CABEÇAS'),
               (17002, null, 1000.00, 0, 'A', null)) v (id, nota, bruto, encerrado, situacao, documento)
  join vorta_pec.ordem_compra_gado o on o.id_ordem_compra_gado = 6001;
insert into vorta_pec.acerto_forma_pagamento
  (id_acerto_forma_pagamento, id_acerto, codigo_forma_pagamento, sequencial_especie_titulo, data, percentagem,
   valor, codigo_empenho, situacao_pagamento)
select f.id, 17001, f.forma, 1, current_date + f.dias, f.perc, round(a.valor_liquido * f.perc / 100, 2), f.empenho, 'C'
  from (values (17001, 1, 0, 60, 17102), (17002, 3, 30, 40, 17101)) f (id, forma, dias, perc, empenho)
  join vorta_pec.acerto a on a.id_acerto = 17001;
select setval('vorta_pec.sq_acerto_forma_pagamento', 17100);
-- Payable titles: cost distribution, occurrences and attachments -----------------------
-- Own ids in 2300-2399. The advance of order 5005 (title 1101) is split between
-- slaughter and freight, carries occurrences (one changed the bank's number)
-- and the purchase contract; the producer's invoice 9001 has its DANFE.
insert into vorta_ger.grupo_empenho (codigo_grupo_empenho, descricao, tipo) values
  (2301, 'DESPESAS OPERACIONAIS', 'D'),
  (2302, 'DESPESAS NÃO OPERACIONAIS', 'I');
update vorta_ger.empenho set codigo_grupo_empenho = 2301 where codigo_empenho in (3101, 3102);
insert into vorta_ger.objeto_custo (codigo_objeto_custo, descricao) values
  (2310, 'ABATE - PLANTA 1'),
  (2311, 'LOGÍSTICA DE GADO');
insert into vorta_ger.objeto_custo_funcionario (codigo_funcionario, codigo_objeto_custo)
select 15, o.codigo_objeto_custo from vorta_ger.objeto_custo o where o.codigo_objeto_custo in (2310, 2311)
   and exists (select 1 from vorta_rh.funcionario f where f.codigo_funcionario = 15);
insert into vorta_ger.empenho_conta (codigo_empenho, codigo_empresa, codigo_objeto_custo) values
  (3101, 1, 2310), (3101, 1, 2311), (3102, 1, 2311);
update vorta_rh.funcionario set permite_excluir_ocorrencia = 1 where codigo_funcionario = 15;
insert into vorta_fis.historico (id_historico, codigo_historico, descricao) values
  (2320, 101, 'PAGAMENTO DE ADIANTAMENTO A FORNECEDOR'),
  (2321, 102, 'FRETE SOBRE COMPRAS');
update vorta_fin.custo_titulo_pagar
   set valor = 36500.00, codigo_objeto_custo = 2310, id_historico = 2320,
       observacao = 'Bois gordos da ordem 5005'
 where sequencial_titulo_pagar = 1101;
insert into vorta_fin.custo_titulo_pagar
  (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho, codigo_objeto_custo, valor, observacao,
   id_historico)
values (2330, 1101, 3102, 2311, 3500.00, 'Frete da fazenda até a planta', 2321);
insert into vorta_ger.tabela_rateio (id_tabela_rateio, descricao) values (2370, 'COMPRA DE GADO COM FRETE');
insert into vorta_ger.tabela_rateio_item (id_tabela_rateio, codigo_empenho, codigo_objeto_custo, percentual) values
  (2370, 3101, 2310, 90.0), (2370, 3102, 2311, 10.0);

insert into vorta_fin.ocorrencia_pagar
  (id_ocorrencia_pagar, descricao, complemento, tipo_complemento, campo_modificacao, atualiza_titulo) values
  (2301, 'PRORROGAÇÃO DE VENCIMENTO', 1, 'D', null, 0),
  (2302, 'ALTERAÇÃO DO NÚMERO DO TÍTULO NO BANCO', 1, 'C', 'R', 1),
  (2303, 'ALTERAÇÃO DO NÚMERO DO TÍTULO', 1, 'C', 'U', 1),
  (2304, 'INSTRUÇÃO DE PROTESTO', 0, null, null, 0),
  (2305, 'OBSERVAÇÃO AO BANCO', 1, 'T', null, 0);
insert into vorta_fin.historico_ocorrencia
  (id_historico_ocorrencia, sequencial_titulo_pagar, id_ocorrencia_pagar, data, usuario, complemento,
   observacao, data_criacao)
values
  (2340, 1101, 2305, current_date - 23, 'COMPRADOR', 'PAGAR NA CONTA DA PROCURADORA',
   'O produtor autorizou o crédito na conta de Maria das Graças, conforme procuração anexada.',
   current_date - 23 + interval '9 hours'),
  (2341, 1101, 2302, current_date - 20, 'COMPRADOR', '000123456-7',
   'Número informado pelo banco na remessa do adiantamento.', current_date - 20 + interval '14 hours'),
  (2342, 1101, 2301, current_date - 2, 'VORTA', to_char(current_date + 3, 'DDMMYYYY'),
   'Prorrogado até a data do embarque.', current_date - 2 + interval '10 hours');
select setval('vorta_fin.sq_historico_ocorrencia',
              greatest((select max(id_historico_ocorrencia) from vorta_fin.historico_ocorrencia), 2400)::bigint);

-- A small PDF: the purchase contract of order 5005.
insert into vorta_fin.titulo_pagar_anexos
  (id_titulo_pagar_anexos, sequencial_titulo_pagar, descricao, nome_arquivo, arquivo)
values
  (2350, 1101, 'Contrato de compra de gado - ordem 5005', 'contrato_ordem_5005.pdf', convert_to(
'%PDF-1.4
1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj
2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj
3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 420 160]/Contents 4 0 R/Resources<</Font<</F1 5 0 R>>>>>>endobj
4 0 obj<</Length 92>>stream
BT /F1 16 Tf 24 100 Td (Contrato de compra de gado) Tj 0 -30 Td (Ordem 5005 - adiantamento) Tj ET
endstream endobj
5 0 obj<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>endobj
trailer<</Root 1 0 R>>
%%EOF
', 'UTF8')),
  (2351, 1101, 'Procuração de José Aparecido para Maria das Graças', 'procuracao.pdf',
   convert_to('%PDF-1.4 procuração', 'UTF8')),
  (2352, 1102, 'Comprovante da TED do adiantamento', 'comprovante_ted.pdf', convert_to('%PDF-1.4 TED', 'UTF8'));
select setval('vorta_fin.sq_titulo_pagar_anexos', 2400);
insert into vorta_mat.nota_entrada_anexos
  (id_nota_entrada_anexos, sequencial_nota_entrada, descricao, nome_arquivo, arquivo) values
  (2360, 9001, 'DANFE da nota do produtor 48211', 'danfe_48211.pdf', convert_to('%PDF-1.4 DANFE', 'UTF8'));
-- End of the cost distribution, occurrences and attachments --------------------------

-- Slaughter schedule (demo orders 6701-6703, items 6711-6713, lots 7301-7303) ----------------------------------------
-- Three pending orders of Linha 1 slaughtered the day after tomorrow, one lot
-- each in the day's sequence; copies of the plant's first pending order with
-- a property.
insert into vorta_pec.ordem_compra_gado
select (jsonb_populate_record(null::vorta_pec.ordem_compra_gado,
          to_jsonb(o) || jsonb_build_object('id_ordem_compra_gado', 6700 + n, 'id_linha_producao', 1,
                                            'data_abate', current_date + 2, 'data_embarque', current_date + 1,
                                            'cabeca', 20 * n, 'situacao', 'PE',
                                            'observacao_recebimento',
                                            case n when 1 then 'Desembarque às 04:30' end))).*
  from vorta_pec.ordem_compra_gado o
 cross join generate_series(1, 3) n
 where o.id_ordem_compra_gado = (select min(x.id_ordem_compra_gado) from vorta_pec.ordem_compra_gado x
                                  where x.codigo_empresa = 1 and x.situacao = 'PE'
                                    and x.id_propriedade_rural is not null and x.id_entidade_acessor is not null
                                    and x.id_ordem_compra_gado between 6001 and 6099);
insert into vorta_pec.item_ordem_compra_gado
  (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado, quantidade, peso_medio, valor_arroba, situacao)
select 6710 + n, 6700 + n, 1, 20 * n, 18.5, 305.00, 'PO' from generate_series(1, 3) n;
update vorta_pec.ordem_compra_gado o
   set valor_total = (select round(sum(i.peso_medio * i.valor_arroba * i.quantidade), 2)
                        from vorta_pec.item_ordem_compra_gado i
                       where i.id_ordem_compra_gado = o.id_ordem_compra_gado)
 where o.id_ordem_compra_gado between 6701 and 6703;
insert into vorta_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, data, rastreado)
select 7300 + n, 6700 + n, 1, n, current_date + 2, 0 from generate_series(1, 3) n;
select setval('vorta_pec.sq_lote_abate', cast(greatest((select max(id_lote_abate) from vorta_pec.lote_abate), 7303) as bigint));

-- Settlement statement and its e-mail -----------------------------------------------
-- Company 1 prints statement layout A, company 2 layout B, both with the
-- Funrural; process 8 sends
-- from the purchasing desk with a subject and message of its own; the
-- producer of order 5010 has his register address and a personal one, so
-- "Imprimir Acerto" on its lots tab previews the statement and queues the mail
-- (vorta.notificacao) with the packing lists when asked.
update vorta_pec.parametros set layout_acerto = case when codigo_empresa = 2 then 'B' else 'A' end,
       imprime_inss = 1,
       descricao_funrural = coalesce(descricao_funrural, 'Funrural');
insert into vorta.processo_notificacao (id_processo_notificacao, descricao, remetente_default)
values (8, 'Notificações da compra de gado', 'compras@frigovale.com.br')
on conflict do nothing;
insert into vorta.auto_texto (id_auto_texto, nome, id_processo_notificacao, assunto, mensagem) values
  (180, 'Acerto de Compra de Gado', 8, 'Acerto de abate <DATA_ABATE> - <NOME_FANTASIA_EMPRESA>',
   'Prezado(a) <NOME_PECUARISTA>,' || chr(10) || chr(10) ||
   'segue o acerto do abate de <DATA_ABATE> na <NOME_FANTASIA_EMPRESA>, <CIDADE_EMPRESA>/<UF_EMPRESA>.');
update vorta_ven.entidade e set email = 'produtor5010@fazenda.com.br'
  from vorta_pec.ordem_compra_gado o
 where o.id_ordem_compra_gado = 5010 and e.id_entidade = o.id_entidade_proprietario and e.email is null;
insert into vorta_ven.entidade_email (id_entidade, email, tipo)
select o.id_entidade_proprietario, 'financeiro.fazenda@fazenda.com.br', 'PE'
  from vorta_pec.ordem_compra_gado o where o.id_ordem_compra_gado = 5010;

-- Producer invoices of the lot prices (id 7291): order 5010's entry invoice of
-- lot 7102 names oxen and cows, the invoice species its price rows pick from.
insert into vorta_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, id_entidade,
  id_lote_abate, numero_nota)
select 7291, o.id_ordem_compra_gado, o.id_entidade_proprietario, 7102, '000123'
  from vorta_pec.ordem_compra_gado o where o.id_ordem_compra_gado = 5010;
insert into vorta_pec.item_nota_fiscal_produtor (id_nota_fiscal_produtor, id_especie_gado, quantidade)
values (7291, 1, 10), (7291, 2, 5);
-- Receipts: the suppliers' addresses under the signature.
update vorta_mat.fornecedor f
   set endereco = a.endereco, cidade = a.cidade, uf = a.uf, telefone = a.telefone
  from (values (501, 'Rua dos Boiadeiros, 410 - Setor Norte', 'Barra do Garças', 'MT', '(66) 3401-7700'),
               (502, 'Avenida Ministro João Alberto, 1220', 'Barra do Garças', 'MT', '(66) 3401-5510'),
               (503, 'Rodovia BR-070, Km 9', 'Aragarças', 'GO', '(64) 3638-1200'),
               (504, 'Avenida das Nações Unidas, 12995', 'São Paulo', 'SP', '(11) 5501-4000'))
       a (codigo, endereco, cidade, uf, telefone)
 where f.codigo_fornecedor = a.codigo;
update vorta_mat.fornecedor f
   set endereco = coalesce(f.endereco, 'Fazenda ' || e.nome_fantasia), cidade = e.cidade, uf = e.uf,
       telefone = e.telefone
  from vorta_ven.entidade e
 where e.id_entidade = f.id_entidade and f.cidade is null;

-- Forms of payment per bank -----------------------------------------------------
-- Safra and Sofisa join the banks with electronic payment files, and Santander
-- too; the advance of order 5005 (title 1101) is split over one modality per
-- newer bank and tax modalities of the older ones.
insert into vorta_fin.banco (codigo_banco, nome, home_page) values
  (422, 'BANCO SAFRA S.A.', 'www.safra.com.br'),
  (637, 'BANCO SOFISA S.A.', 'www.sofisa.com.br')
on conflict (codigo_banco) do nothing;
update vorta_fin.banco set remessa_pagamento_eletronico = 1 where codigo_banco in (33, 422, 637);
update vorta_fin.banco set leiaute_pagfor = 'CNAB 240 SANTANDER' where codigo_banco = 33;
update vorta_fin.banco set leiaute_pagfor = 'CNAB 240 SAFRA' where codigo_banco = 422;
update vorta_fin.banco set leiaute_pagfor = 'CNAB 240 SOFISA' where codigo_banco = 637;
insert into vorta_fin.titulo_pagar_modalidade
  (sequencial_titulo_pagar, codigo_banco_modalidade, modalidade_pagamento, descricao_modalidade, valor,
   razao_social_favorecido, tipo_pessoa_favorecido, cnpj_cpf_favorecido, codigo_compensacao, tipo_chave, chave_pix,
   finalidade_doc, finalidade_ted, comp_tipo_servico, indicativo_forma_pagamento, tipo_documento,
   codigo_receita_tributo, exercicio, tipo_contribuinte, codigo_banco_fornecedor, linha_digitavel_boleto)
values
  (1101, 41, '45', 'Transferências via PIX', 10000.00, 'AGROPECUARIA BOA ESPERANCA LTDA', 'J', '12345678000195',
   '009', '03', '12345678000195', '20', '5', '01', '01', null, null, null, 2, null, null),
  (1101, 637, '16', 'Tributo - DARF Normal', 5000.00, null, null, null, null, null, null, '3', null, null, null,
   null, '0220', '31122025', 2, null, null),
  (1101, 756, '30', 'Liquidação de Títulos do Próprio Banco', 5000.00, 'COOPERATIVA AGROPECUARIA DO VALE', 'J',
   '98765432000110', null, null, null, '3', null, null, null, null, null, null, 2, 756, null),
  (1101, 422, 'CAB', 'Liquidação de Cobrança Safra', 5000.00, 'CASA DO PECUARISTA LTDA', 'J', '11222333000181',
   null, null, null, null, null, null, '01', 'OUT', null, null, 2, 422, null),
  (1101, 1, '16', 'Tributo - DARF Normal', 5000.00, null, null, null, null, null, null, '98', null, null, null,
   null, '0220', '31122025', 2, null, null),
  (1101, 341, '25', 'IPVA', 5000.00, 'TRANSPORTADORA BOIADEIRA CERRADO LTDA', null, null, null, null, null, '22',
   null, null, null, null, null, '2026', 2, null, null),
  (1101, 33, '11', 'Pagamento de Contas e Tributos com Código de Barras', 5000.00,
   'COMPANHIA ENERGETICA DO CERRADO', 'J', '33444555000166', null, null, null, '98', null, null, null, null,
   null, null, 2, null, null);
-- Settlement statement A's producer taxes and extras on order 5010: company 1
-- runs the bonus programme, prints GTA, commission and freight, and takes
-- Fundeinfra at the state's list price; lot 7104's settlement takes Fundesa
-- per head. Ledger keys 98601-98609.
update vorta_pec.parametro_ordem_compra_gado set programa_bonus = 1 where codigo_empresa = 1;
update vorta_pec.parametros set impr_frete_comiss_despesa_gta = 1, aliquota_fundeinfra = 1.65,
       descricao_campo_fundepec = coalesce(descricao_campo_fundepec, 'Fundepec'),
       descricao_campo_fundeinfra = coalesce(descricao_campo_fundeinfra, 'Fundeinfra')
 where codigo_empresa = 1;
update vorta_pec.acerto set valor_fundesa_cabeca = 1.50 where id_acerto = 8810;
update vorta_pec.gta set valor_gta = 38.75 where id_ordem_compra_gado = 5010;
insert into vorta_ven.conta_corrente_entidade (id_conta_corrente_entidade, tipo_entidade, tipo_lancamento,
  natureza, valor, id_acerto, faturado)
values (98601, 10, 'CG', 'C', 450.00, 8810, 0), (98602, 7, 'FG', 'C', 1200.00, 8810, 0);

-- Discount tables (keys 16001-16099 the plant's rows, 16101-16199 the orders') ---------
-- Serra Azul controls discounts: each order carries its own copy of the plant's
-- discount per weight class, typification and carcass quality, linked when an
-- item of the species came. Oxen and China oxen, cows and heifers; the plant's
-- orders hold their species' rows, and order 6035 (Boi Gordo, pending) had one
-- renegotiated by the purchasing manager yesterday. "Negociação" -> "&Tabela de
-- Descontos" of 6035 adds the cow and heifer rows, or changes a percent.
update vorta_pec.parametro_ordem_compra_gado set controle_desconto = 1 where codigo_empresa = 2;
insert into vorta_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, id_classificacao_pesagem,
  id_especie_gado, id_tipificacao_gado, id_qualidade_carcaca, percentual_desconto)
select d.id, 2, d.classe, c.id_especie_gado, d.tipificacao, d.qualidade, d.percentual
  from (values
    (16001, 5311, 55, 24, 0.00), (16002, 5311, 55, 25, 1.50), (16003, 5311, 55, 26, 3.00),
    (16004, 5311, 56, 24, 1.00), (16005, 5311, 56, 25, 2.50), (16006, 5311, 59, 26, 8.00),
    (16007, 5314, 55, 24, 0.00), (16008, 5314, 55, 25, 1.00), (16009, 5314, 56, 24, 0.50),
    (16010, 5312, 57, 24, 0.00), (16011, 5312, 57, 25, 2.00), (16012, 5312, 57, 26, 4.00),
    (16013, 5312, 59, 26, 9.50), (16014, 5313, 57, 24, 0.00), (16015, 5313, 57, 25, 1.50)
  ) as d(id, classe, tipificacao, qualidade, percentual)
  join vorta_pec.classificacao_pesagem c on c.id_classificacao_pesagem = d.classe;
insert into vorta_pec.ordem_compra_tabela_desconto (id_oc_tabela_desconto, id_tabela_desconto,
  id_ordem_compra_gado, percentual_desconto, data_criacao, usuario_criacao)
select 16100 + row_number() over (order by o.id_ordem_compra_gado, t.id_tabela_desconto), t.id_tabela_desconto,
       o.id_ordem_compra_gado, t.percentual_desconto, o.data_compra + time '10:15', 'COMPRADOR'
  from vorta_pec.ordem_compra_gado o
  join vorta_pec.tabela_desconto t on t.codigo_empresa = o.codigo_empresa
 where o.id_ordem_compra_gado between 6031 and 6037
   and t.id_especie_gado in (select i.id_especie_gado from vorta_pec.item_ordem_compra_gado i
                              where i.id_ordem_compra_gado = o.id_ordem_compra_gado);
update vorta_pec.ordem_compra_tabela_desconto
   set percentual_desconto = 2.00, data_alteracao = current_date - 1 + time '15:40',
       usuario_alteracao = 'GERENTE.COMPRAS'
 where id_ordem_compra_gado = 6035 and id_tabela_desconto = 16005;
select setval('vorta_pec.sq_ordem_compra_tabela_descont', 16199);
-- Carcass reclassification and the lot close (demo order 6801, item 68011, lot 7401, receipt 6401 and its
-- item 64011, carcasses and slaughter records 740101-740120, typifications 92-93) ----------------------
-- Frigovale confirms the dead animals when a lot's weighing is closed. Order 6801, a dead-weight purchase
-- slaughtered today on Linha 1 like order 5010, has lot 7401 weighed and not yet closed: 20 head received
-- in CURRAL 41, two of them dead on the truck (the pen's dead heads) and weighed as "MORTO EM VIAGEM",
-- one died in the sequestration pen. Two carcasses were put in the lightest class by a scale misreading
-- and carcass 9 is a cow weighed as an ox: "Alterar Classificação" on the lot corrects them, and
-- "Encerrar Lote" asks for the dead counts (2 in transit, 1 in sequestration). Band B is typified on
-- its own only where vorta_pec.parametros.utiliza_desclassificacao_banda = 1 (off here).
insert into vorta_pec.tipificacao_gado (id_tipificacao_gado, sigla, descricao, condenacao, desconto, graxaria)
values (92, 'MV', 'MORTO EM VIAGEM', 1, 0, 1), (93, 'MS', 'MORTO SEQUESTRO', 1, 0, 1)
on conflict do nothing;
update vorta_pec.parametros
   set tipificacao_mortos = 92, tipificacao_sequestro = 93, informar_animais_mortos = 1
 where codigo_empresa = 1;
insert into vorta_pec.ordem_compra_gado
select (jsonb_populate_record(null::vorta_pec.ordem_compra_gado,
          to_jsonb(o) || jsonb_build_object('id_ordem_compra_gado', 6801, 'cabeca', 20, 'situacao', 'AP',
                                            'participa_programa_bonus', 0))).*
  from vorta_pec.ordem_compra_gado o
 where o.id_ordem_compra_gado = 5010;
insert into vorta_pec.item_ordem_compra_gado
  (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado, quantidade, peso_medio, valor_arroba, situacao)
values (68011, 6801, 1, 20, 18.00, 310.00, 'PO');
update vorta_pec.ordem_compra_gado o
   set valor_total = (select round(sum(i.peso_medio * i.valor_arroba * i.quantidade), 2)
                        from vorta_pec.item_ordem_compra_gado i
                       where i.id_ordem_compra_gado = o.id_ordem_compra_gado)
 where o.id_ordem_compra_gado = 6801;
insert into vorta_pec.lote_abate
  (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, quantidade_prevista, id_destino_abate, data,
   data_inicio, data_fim, habilitado_ue)
select 7401, o.id_ordem_compra_gado, 1, 1, 20, 1, o.data_abate, o.data_abate + interval '10 hours',
       o.data_abate + interval '10 hours 40 minutes', 0
  from vorta_pec.ordem_compra_gado o where o.id_ordem_compra_gado = 6801;
insert into vorta_pec.recebimento_gado
  (id_recebimento_gado, id_ordem_compra_gado, id_entidade_proprietario, id_propriedade_rural, data_recebimento)
select 6401, o.id_ordem_compra_gado, o.id_entidade_proprietario, 8001, o.data_abate - interval '16 hours'
  from vorta_pec.ordem_compra_gado o where o.id_ordem_compra_gado = 6801;
insert into vorta_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade)
values (64011, 6401, 1, 20);
insert into vorta_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, curral, quantidade, quantidade_morto)
values (7401, 64011, 'CURRAL 41', 18, 2);
insert into vorta_pec.carcaca_pesagem
  (id_carcaca_pesagem, id_lote_abate, id_especie_gado, carcaca1, peso1, carcaca2, peso2,
   id_classificacao_pesagem, id_qualidade_carcaca, id_tipificacao_gado, origem)
select 740100 + g, 7401, 1, 2 * g - 1, p.peso1, 2 * g, p.peso1 - 1.5,
       case when g in (4, 11) then 501
            else (select c.id_classificacao_pesagem from vorta_pec.classificacao_pesagem c
                   where c.id_classificacao_pesagem between 501 and 504
                     and 2 * p.peso1 - 1.5 between c.peso_inicial and c.peso_final) end,
       case when g % 6 = 0 then 25 else 24 end,
       case g when 3 then 92 when 14 then 92 when 17 then 93 when 9 then 55 else 55 + g % 2 end, 'B'
  from generate_series(1, 20) g
 cross join lateral (select 118 + (g * 29) % 37 + 0.5 * (g % 2) + case when g in (4, 11) then 20 else 0 end
                     peso1) p;
insert into vorta_pec.registro_abate
  (id_registro_abate, id_carcaca_pesagem, sequencia_abate, id_lote_abate, id_especie, id_tipificacao, id_qualidade)
select c.id_carcaca_pesagem, c.id_carcaca_pesagem, c.id_carcaca_pesagem - 740100, 7401, c.id_especie_gado,
       c.id_tipificacao_gado, c.id_qualidade_carcaca
  from vorta_pec.carcaca_pesagem c where c.id_lote_abate = 7401;
call vorta_pec_pkg_lote_abate_preco.gerar_precos_pesagem(7401);
-- Settlement statements' fetus weighings, age columns, state funds and ICMS
-- guides -----------------------------------------------------------------------
-- Own keys: lots 7121-7122 (carcasses and slaughter records 712101-712224),
-- settlement 8821, entry invoices, fetus weighings and guides 98701-98799.
-- Order 5103 of company 2 (statement layout B, settling by the animal's age)
-- has two slaughtered lots in one settlement whose invoice carries the state
-- funds' list values; each lot's group takes its share. Order 5010's lot 7102
-- had two fetuses, its settlement 8810 an invoice with list values, and the
-- order its ICMS collection guides (company 1 informs them).
update vorta_pec.idade set mes_inicial = case id_idade when 1 then 0 when 2 then 24 else 36 end
 where mes_inicial is null;
update vorta_pec.parametro_ordem_compra_gado set acerto_por_idade_animal = 1 where codigo_empresa = 2;
update vorta_pec.parametro_ordem_compra_gado set informar_guia_recolhimento = 1 where codigo_empresa = 1;
update vorta_pec.parametros set descricao_campo_fundepec = coalesce(descricao_campo_fundepec, 'Fundepec'),
       descricao_campo_fundeinfra = coalesce(descricao_campo_fundeinfra, 'Fundeinfra')
 where codigo_empresa = 2;
insert into vorta_pec.lote_abate
  (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, quantidade_prevista, id_destino_abate, data,
   data_inicio, data_fim, data_encerramento, usuario_encerramento, habilitado_ue)
select l.id, 5103, l.numero, l.numero, 12, 1, o.data_abate, o.data_abate + interval '7 hours',
       o.data_abate + interval '8 hours', o.data_abate + interval '9 hours', 'COMPRADOR', 0
  from (values (7121, 1), (7122, 2)) as l(id, numero)
  join vorta_pec.ordem_compra_gado o on o.id_ordem_compra_gado = 5103;
insert into vorta_pec.carcaca_pesagem
  (id_carcaca_pesagem, id_lote_abate, id_especie_gado, carcaca1, peso1, carcaca2, peso2,
   id_classificacao_pesagem, id_qualidade_carcaca, id_tipificacao_gado, origem)
select 710000 + (l - 7100) * 100 + g, l, 1, 2 * g - 1, 125 + (g * 29 + l) % 23, 2 * g,
       124 + (g * 29 + l) % 23, 5311, case when g % 4 = 0 then 25 else 24 end, 55, 'B'
  from generate_series(7121, 7122) l cross join generate_series(1, 12) g;
insert into vorta_pec.registro_abate (id_registro_abate, id_carcaca_pesagem, sequencia_abate, id_lote_abate,
  id_idade)
select c.id_carcaca_pesagem, c.id_carcaca_pesagem, c.carcaca2 / 2 + (c.id_lote_abate - 7121) * 12, c.id_lote_abate,
       case when c.id_lote_abate = 7121 then 2 else 1 end
  from vorta_pec.carcaca_pesagem c where c.id_lote_abate in (7121, 7122);
select setval('vorta_pec.sq_carcaca_pesagem',
              cast((select max(id_carcaca_pesagem) from vorta_pec.carcaca_pesagem) as bigint));
call vorta_pec_pkg_lote_abate_preco.gerar_precos_pesagem(7121);
call vorta_pec_pkg_lote_abate_preco.gerar_precos_pesagem(7122);
-- The settlement by age gives each price row its animals' age: lot 7121's are
-- all 4 teeth, lot 7122's all up to 2.
update vorta_pec.lote_abate_preco p
   set id_idade = (select max(r.id_idade) from vorta_pec.carcaca_pesagem cp
                     join vorta_pec.registro_abate r on r.id_carcaca_pesagem = cp.id_carcaca_pesagem
                    where cp.id_lote_abate = p.id_lote_abate
                      and cp.id_classificacao_pesagem is not distinct from p.id_classificacao_pesagem
                      and cp.id_tipificacao_gado is not distinct from p.id_tipificacao_gado
                      and cp.id_qualidade_carcaca is not distinct from p.id_qualidade_carcaca)
 where p.id_lote_abate in (7121, 7122);
-- Lot 7102's slaughter records and two fetuses, one reweighed after a reversal.
insert into vorta_pec.registro_abate (id_registro_abate, id_carcaca_pesagem, sequencia_abate, id_lote_abate)
select c.id_carcaca_pesagem, c.id_carcaca_pesagem, 100 + c.carcaca2 / 2, c.id_lote_abate
  from vorta_pec.carcaca_pesagem c where c.id_lote_abate = 7102
on conflict do nothing;
insert into vorta_pec.pesagem_feto (id_pesagem_feto, id_registro_abate, peso, tara, data_estorno) values
  (98701, 710203, 14.350, 0.850, null), (98702, 710211, 9.900, 0.850, now()),
  (98703, 710211, 9.750, 0.850, null), (98704, 712105, 11.200, 0.600, null),
  (98705, 712208, 7.480, null, null);
select setval('vorta_pec.sq_pesagem_feto', 98705);
-- The settlements' invoices with the state funds' list values per head.
insert into vorta_mat.nota_entrada (sequencial_nota_entrada, numero_nota, id_entidade, situacao,
  codigo_natureza_operacao)
select n.id, n.numero, o.id_entidade_proprietario, 'N', 1101
  from (values (98711, 5010, 4410), (98712, 5103, 4411)) as n(id, ordem, numero)
  join vorta_pec.ordem_compra_gado o on o.id_ordem_compra_gado = n.ordem;
insert into vorta_pec.item_especie_nota (sequencial_nota_entrada, id_especie_gado, quantidade,
  valor_unit_pauta_fundepec, valor_unit_pauta_fundeinfra)
values (98711, 1, 15, 3150.00, 3150.00), (98712, 1, 24, 3080.00, 3080.00);
update vorta_pec.acerto set sequencial_nota_entrada = 98711, aliquota_fundeinfra = 1.65 where id_acerto = 8810;
-- The settlement as the ERP closes it: the lots' gross value (their price
-- rows' totals, 135478.47), Funrural at 1.5 % of it, and the net after
-- Funrural, the advance and the expenses.
insert into vorta_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado, cancelado, valor_bruto,
  valor_adiantamento, valor_despesas, valor_funrural, valor_liquido, aliquota_funrural, aliquota_fundepec,
  aliquota_fundeinfra, sequencial_nota_entrada)
values (8821, 5103, 1, 0, 135478.47, 3000, 180, 2032.18, 130266.29, 1.5, 0.2, 1.65, 98712);
insert into vorta_pec.acerto_lote (id_acerto, id_lote_abate) values (8821, 7121), (8821, 7122);
insert into vorta_pec.acerto_nota_fiscal (id_acerto, sequencial_nota_entrada, tipo_nota) values (8821, 98712, 'N');
-- Order 5010's ICMS collection guides, one per entry invoice.
insert into vorta_mat.nota_entrada (sequencial_nota_entrada, numero_nota, id_entidade, situacao,
  codigo_natureza_operacao)
select n.id, n.numero, o.id_entidade_proprietario, 'N', 1101
  from (values (98721, 4402), (98722, 4405)) as n(id, numero)
  join vorta_pec.ordem_compra_gado o on o.id_ordem_compra_gado = 5010;
insert into vorta_pec.ordem_compra_guia_rec_icms (id_ordem_compra_guia_rec_icms, id_ordem_compra_gado,
  sequencial_nota_entrada, codigo_empresa, numero_guia, valor_icms, valor_pagamento, frete, icms_pauta, taxa,
  aproveitamento)
values (98731, 5010, 98721, 1, 'GNRE 51.2026.004402', 4218.75, 4218.75, 0, 4050.00, 0, 0),
       (98732, 5010, 98722, 1, 'GNRE 51.2026.004405', 3967.20, 4011.80, 310.00, 3812.50, 44.60, 1250.00);
select setval('vorta_pec.sq_ordem_compra_guia_rec_icms', 98732);
-- End of the statements' fetus weighings, age columns, state funds and ICMS guides --------

-- Statement header accounts and the schedule's heads per kind (keys 18101-18299) ------------
-- Agropecuária Rio Cristalino (1004), the producer of order 5010, is paid into
-- two accounts of its own: "Imprimir Contas Bancárias do Pecuarista no
-- Cabeçalho" on the lots tab's "Imprimir Acerto" prints them in the header.
insert into vorta_fin.conta_corrente_entidade
  (id_conta_corrente_entidade, id_entidade, codigo_banco, agencia, digito_agencia, conta, digito_conta,
   tipo_conta, nome, cnpj_cpf_favorecido, tipo_pessoa_favorecido, ativa)
select c.id, e.id_entidade, c.banco, c.agencia, c.dv_agencia, c.conta, c.dv_conta, 1, e.nome, e.cpf_cnpj, 'J', 1
  from (values (18101, 1, '2274', '3', '41027', '6'), (18102, 756, '3049', null, '118830', '1'))
       c (id, banco, agencia, dv_agencia, conta, dv_conta)
  join vorta_ven.entidade e on e.codigo_entidade = 1004;
select setval('vorta_fin.sq_conta_corrente_entidade',
              cast(greatest((select max(id_conta_corrente_entidade) from vorta_fin.conta_corrente_entidade), 18299)
                   as bigint));
-- Order 6703's cattle came early from a far property to rest before the
-- slaughter the day after tomorrow: bulls, oxen and cows in three pens of lot
-- 7303, the bulls' pen with the yard's note. "Cadastrar Escala de Abate" lists
-- the lot's heads per kind, and the pens' note for an order without a
-- receiving note.
insert into vorta_pec.recebimento_gado
  (id_recebimento_gado, id_ordem_compra_gado, id_entidade_proprietario, id_propriedade_rural, data_recebimento)
select 18201, o.id_ordem_compra_gado, o.id_entidade_proprietario, o.id_propriedade_rural, current_date
  from vorta_pec.ordem_compra_gado o where o.id_ordem_compra_gado = 6703;
insert into vorta_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade)
values (18211, 18201, 4, 6), (18212, 18201, 1, 34), (18213, 18201, 2, 20);
insert into vorta_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, curral, quantidade, observacao)
values (7303, 18211, 'CURRAL 21', 6, 'TOUROS BRAVOS, MANEJO SEPARADO'),
       (7303, 18212, 'CURRAL 22', 34, null),
       (7303, 18213, 'CURRAL 23', 20, null);
select setval('vorta_pec.sq_recebimento_gado',
              cast(greatest((select max(id_recebimento_gado) from vorta_pec.recebimento_gado), 18299) as bigint));
-- End of the statement header accounts and the schedule's heads per kind -------------------
-- The cow of lot 7001 that the slaughter line condemned to rendering (carcass
-- 700049, its slaughter record typified "GRAXARIA") is typified so on its
-- weighing too, which the packing lists' condemned list and the lot's
-- rendering heads read. No new keys.
update vorta_pec.carcaca_pesagem cp
   set id_tipificacao_gado = r.id_tipificacao
  from vorta_pec.registro_abate r
 where r.id_carcaca_pesagem = cp.id_carcaca_pesagem
   and cp.id_carcaca_pesagem = 700049 and r.id_tipificacao = 91;
-- The lot's prices follow the weighing, as the database keeps them while the
-- order detail is shown.
call vorta_pec_pkg_lote_abate_preco.gerar_precos_pesagem(7001);
-- End of the condemned cow's weighing ----------------------------------------------------------

-- Every item has a breed, so that changing an item's quantity passes the item
-- rules on every pending order of the plants.
update vorta_pec.item_ordem_compra_gado set id_raca = 1 where id_raca is null;

-- An order ticked for the futures market waits for its answer ("Pendente"),
-- as ticking the box leaves it. No new keys.
update vorta_pec.ordem_compra_gado set situacao_negociacao_m_futuro = 'P'
 where negociacao_mercado_futuro = 1 and situacao_negociacao_m_futuro is null;
-- End of the futures-market answers -----------------------------------------------------------
