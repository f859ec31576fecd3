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
