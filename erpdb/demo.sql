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

-- Purchasing: both plants buy by the arroba.
insert into vorta_pec.parametro_ordem_compra_gado (codigo_empresa, unidade_compra) values
  (1, 'A'),
  (2, 'A');

-- Origination price tables, dated around today so that the list opens on
-- them: Frigovale's history of fortnightly tables (ended, rejected, the one in
-- force until yesterday, today's awaiting approval and a draft), and Serra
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
  (106, 1, 'Tabela Especial Boi China - exportação', current_date - 3, current_date + 27,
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

-- Purchase orders negotiated under those tables, with the price situation of
-- each item; above-tolerance items carry the buyer's justification.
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
    (5101, 2, -45, 'AC', 201, 1003, null, 0),
    (5102, 2, -12, 'AP', 202, 1004, 'Escala curta na semana; frete por conta do produtor.', 30)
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
    (5101, 1, 50, 18.00, 298.00, 'PO'), (5101, 2, 25, 13.90, 282.00, 'DM'),
    (5102, 1, 40, 18.50, 307.00, 'AM'), (5102, 3, 15, 15.00, 291.00, 'PO')
  ) as i(ordem, especie, cabecas, peso, valor, situacao);
alter sequence vorta_pec.sq_item_ordem_compra_gado restart with 10001;

-- Order values as the purchase-order screens keep them.
update vorta_pec.ordem_compra_gado o
   set valor_total = (select round(sum(i.peso_medio * i.valor_arroba * i.quantidade), 2)
                        from vorta_pec.item_ordem_compra_gado i
                       where i.id_ordem_compra_gado = o.id_ordem_compra_gado);
