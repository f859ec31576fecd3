/*
 * Drives the items tab of the purchase order and its item dialog, mostly on order 900, and checks
 * what is shown, refused and stored. Parameters and rows are written first, since altera() opens
 * the order over them. Then grava() types an Item and saves it, adding a row or, with a third
 * argument of true, changing the current one. A refusal makes grava() return false, or throws
 * db::Abort when a check is called directly, with its text as the last message; other errors pass
 * through grava(). item(), coluna() and sql() read the stored values back.
 */
#include "OrdemCompraItensTest.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataTable.h"
#include "purchasing/U_OrdemCompraItens.h"
#include "purchasing/ordem/AbaItens.h"

#include <QApplication>
#include <QColor>
#include <QTest>

using Detalhe = TF_OrdemCompraDetalhe;

// --- save rules ------------------------------------------------------------------------------

TEST_F(OrdemCompraItensTest, EachSaveRuleRefusesWithItsMessageAndNothingIsWritten) {
    // Each case starts from a valid default Item and spoils one field, so the message can be tied
    // to that field. The texts are compared exactly, trailing blanks included.
    struct Caso {
        const char* nome;
        std::function<void(Item&)> muda;
        const char* mensagem;
    };
    // Species 77 is not registered at all. Species 2 is registered but has no weighing class for
    // the company, so it gets past the earlier checks and is stopped by a later one.
    const Caso casos[] = {
        {"sem raça", [](Item& i) { i.raca.clear(); }, "ATENÇÃO: Raça não informada! "},
        {"sem espécie", [](Item& i) { i.especie.clear(); }, "ATENÇÃO: Espécie não informada! "},
        {"sem quantidade", [](Item& i) { i.quantidade.clear(); }, "ATENÇÃO: Quantidade não informada! "},
        {"sem peso", [](Item& i) { i.peso.clear(); }, "ATENÇÃO: Média de peso não informada! "},
        {"sem valor", [](Item& i) { i.valor.clear(); }, "ATENÇÃO: Valor unitário não informado! "},
        {"raça inexistente", [](Item& i) { i.raca = QStringLiteral("99"); }, "Atenção: Raça não cadastrada!"},
        {"espécie inexistente", [](Item& i) { i.especie = QStringLiteral("77"); },
         "Atenção: Espécie não cadastrada!"},
        {"espécie sem classificação da empresa", [](Item& i) { i.especie = QStringLiteral("2"); },
         "Atenção! Não existe classificação pesagem para a Espécie Informada!"},
    };
    altera(900, [&](Detalhe& d) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            // A fresh Item for each case, so a field spoiled by one case is whole again in the
            // next.
            Item i;
            c.muda(i);
            EXPECT_FALSE(grava(d, i));
            EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(c.mensagem));
            EXPECT_EQ(screen.seam->messages().back().type, ui::MsgType::Warning);
        }
        // Counts the whole table: after eight refusals not one row may have been written.
        EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.item_ordem_compra_gado"), "0");

        // A valid item: situation, tariff, breed key and creation stamp.
        ASSERT_TRUE(grava(d, Item{}));
        // concat_ws leaves nulls out, so a column that was not filled would shorten the text and
        // fail. Breed code 10 is stored as key 1. The creation time varies, so only its presence
        // is compared.
        EXPECT_EQ(item("concat_ws('|', situacao, valor_pauta, id_raca, forma_pagamento, usuario_criacao,"
                       " data_criacao IS NOT NULL)"),
                  "O|100.00|1|VI|COMPRADOR|t");
        EXPECT_EQ(d.itens().Q_Item_Ordem_Compra_Gado->field(u"DESCRICAO_SITUACAO").asText(),
                  QStringLiteral("Ok"));

        // A second item of the species is an error; changing the item keeping
        // its species is not checked.
        EXPECT_FALSE(grava(d, Item{}));
        EXPECT_EQ(
            ultimaMensagem(),
            QStringLiteral("Atenção: A espécie informada já foi cadastrada para esta ordem de compra."));
        // The missing fields above are warnings; a repeated species is reported as an error.
        EXPECT_EQ(screen.seam->messages().back().type, ui::MsgType::Error);
        // Saved with true, so the current item is changed from its default heads to 12 and no
        // second row is added.
        Item mais;
        mais.quantidade = QStringLiteral("12");
        EXPECT_TRUE(grava(d, mais, true));
        EXPECT_EQ(item("quantidade"), "12");
    });
    // Nine saves were refused in this test, and none of them counts as an error here.
    EXPECT_EQ(erros(), 0);
}

// --- table mode ------------------------------------------------------------------------------

TEST_F(OrdemCompraItensTest, TableModeTiesGoToTheLowerSituation) {
    // The value 2 classifies the item's price against the price table instead of the quota.
    parametros("validar_cota_oc = 2");
    // The table price is 10.00 and the margin reaches 10.50. Both limits belong to the lower
    // situation: 10.00 is still PO, 10.50 still DM, and 10.51 is the first AM. A price below the
    // table, 9.99, is PO as well.
    const std::pair<const char*, const char*> casos[] = {
        {"10.00", "PO|Preço Ok"},
        {"10.50", "DM|Preço Dentro da Margem"},
        {"10.51", "AM|Preço Acima da Margem"},
        {"9.99", "PO|Preço Ok"},
    };
    altera(900, [&](Detalhe& d) {
        // The first price adds the item and the others change it. Adding each time would be
        // refused as a repeated species.
        bool primeiro = true;
        for (const auto& [valor, esperado] : casos) {
            SCOPED_TRACE(valor);
            Item i;
            i.valor = QString::fromLatin1(valor);
            ASSERT_TRUE(grava(d, i, !primeiro));
            primeiro = false;
            // The situation is read twice: from the row on screen with its description, and below
            // from the database, where the first two characters of the expected text are the code.
            const QString lido = d.itens().Q_Item_Ordem_Compra_Gado->field(u"SITUACAO").asText() +
                                 QLatin1Char('|') +
                                 d.itens().Q_Item_Ordem_Compra_Gado->field(u"DESCRICAO_SITUACAO").asText();
            EXPECT_EQ(lido, QString::fromUtf8(esperado));
            EXPECT_EQ(item("situacao"), std::string(esperado).substr(0, 2));
        }
        // A species outside the order's table.
        Item fora;
        // Species 4 is registered and has a tariff, but table 300 has no price for it. The message
        // names both the species and the table.
        fora.especie = QStringLiteral("4");
        EXPECT_FALSE(grava(d, fora));
        EXPECT_EQ(ultimaMensagem(),
                  QStringLiteral("Atenção! Espécie 4-Touro não localizada na Tabela de Preço "
                                 "Originação 300 - TABELA DEZEMBRO"));
    });
}

// Under per-order pricing a new order gets its copy of the table in force
// when it is first saved (here by the add-item button), and the item takes
// the copy's price.
TEST_F(OrdemCompraItensTest, ANewOrderGetsTheTableInForceAsItsNegotiatedPricesAndTakesAnItem) {
    // Set before abre(), so the list and the dialog open under per-order pricing.
    parametros("validar_cota_oc = 2, informar_preco_tabela_oc = 1");
    abre();
    // Stays 0 if the callback fails to reach the line that reads the number; the checks after the
    // dialog then stop the test.
    std::int64_t nova = 0;
    detalhe(TOperacaoDetalhe::Novo, [&](Detalhe& d) {
        db::Query& o = ordens();
        // Fills in the header and does not save it. The save comes from the add-item button, which
        // needs a stored order to hang the item on.
        digitaCabecalho(d, o, 1502, 1501, 601);
        screen.seam->whileModal([&](QDialog& dlg) {
            auto& itens = static_cast<TF_OrdemCompraItens&>(dlg);
            db::Query& i = *d.itens().Q_Item_Ordem_Compra_Gado;
            digitaItem(itens, i, 10, 3, 12, QStringLiteral("15"));
            // digitaItem is given no price, so 9.00 can only come from the prices copied for this
            // order.
            EXPECT_EQ(i.field(u"Valor Arroba").asDecimal(), db::Decimal::parse(u"9.00"));
            itens.Grava();
            return ui::mrOk;
        });
        d.itens().SpeedButton6->click();
        // The number is read while the row is still current; the cancel then leaves the header
        // without a further save.
        nova = o.field(u"Número Ordem Compra").asInteger();
        o.cancel();
    });
    ASSERT_GT(nova, 0);
    // Order 900 belongs to the fixture, so another number proves that a new order was created.
    ASSERT_NE(nova, 900);
    // Each row is species:table price:negotiated price. Both species of the table are copied, and
    // the negotiated price starts equal to the table price.
    EXPECT_EQ(
        sql("SELECT string_agg(concat_ws(':', i.id_especie_gado, c.valor_tabela, c.valor_negociado), ','"
            " ORDER BY i.id_especie_gado) FROM vorta_pec.preco_originacao_item_oc c"
            " JOIN vorta_pec.preco_originacao_item i USING (id_preco_originacao_item)"
            " WHERE c.id_ordem_compra_gado = " +
            std::to_string(nova)),
        "1:10.00:10.00,3:9.00:9.00");
    // Reads order and item together: price table 300, species 3, 12 heads at 9.00. The price
    // equals the copied one, hence PO, and breed code 10 became key 1.
    EXPECT_EQ(
        sql("SELECT concat_ws('|', o.id_preco_originacao, i.id_especie_gado, i.quantidade, i.valor_arroba,"
            " i.situacao, i.id_raca) FROM vorta_pec.ordem_compra_gado o"
            " JOIN vorta_pec.item_ordem_compra_gado i USING (id_ordem_compra_gado)"
            " WHERE o.id_ordem_compra_gado = " +
            std::to_string(nova)),
        "300|3|12|9.00|PO|1");
    // back() on an empty list is undefined, so the list is tested before its last message is used.
    EXPECT_EQ(erros(), 0) << (mensagens().empty() ? std::string() : mensagens().back().toStdString());
}

TEST_F(OrdemCompraItensTest, NegotiatedPricesOfTheOrderRuleItsItems) {
    parametros("validar_cota_oc = 2, informar_preco_tabela_oc = 1");
    // Gives the order a single negotiated species, Boi Gordo, at table price 10.00 and negotiated
    // 10.20. The other species of the table are left out on purpose.
    sql("INSERT INTO vorta_pec.preco_originacao_item_oc (id_preco_originacao_item_oc, "
        "id_preco_originacao_item,"
        " id_ordem_compra_gado, valor_tabela, valor_negociado) VALUES (41, 31, 900, 10.00, 10.20)");
    altera(900, [&](Detalhe& d) {
        ASSERT_TRUE(AbaVisivel(d.TabSheetPrecosNegociados));
        d.itens().AbrePrecosNegociados();
        db::Query& n = *d.itens().QNegociacaoEspecie;
        ASSERT_EQ(n.recordCount(), 1);
        EXPECT_EQ(n.field(u"DESCRICAO").asText(), QStringLiteral("Boi Gordo"));

        // No item yet: the negotiated value may change, and is written at once.
        n.edit();
        n.field(u"VALOR_NEGOCIADO").setText(QStringLiteral("10.40"));
        n.post();
        // Read before any save of the order: posting the negotiated price is enough to store it.
        EXPECT_EQ(sql("SELECT valor_negociado FROM vorta_pec.preco_originacao_item_oc"), "10.40");

        // Against the table value and margin of the order's copy.
        const std::pair<const char*, const char*> casos[] = {
            {"10.00", "PO"}, {"10.50", "DM"}, {"10.51", "AM"}};
        // The limits come from the copy's table price of 10.00, not from the 10.40 just
        // negotiated: 10.50 is still within the margin and 10.51 is above it.
        bool primeiro = true;
        for (const auto& [valor, esperado] : casos) {
            Item i;
            i.valor = QString::fromLatin1(valor);
            ASSERT_TRUE(grava(d, i, !primeiro));
            primeiro = false;
            EXPECT_EQ(item("situacao"), esperado) << valor;
        }
        // A species missing from the negotiated prices.
        Item fora;
        // Species 3 has a price in table 300 but no row in this order's copy. The copy alone
        // counts, and the message differs from the one for a species outside the table.
        fora.especie = QStringLiteral("3");
        EXPECT_FALSE(grava(d, fora));
        EXPECT_EQ(ultimaMensagem(),
                  QStringLiteral("Atenção! Espécie não informada em \"Preços Negociados\""));

        // With an item, the negotiation stays.
        d.itens().AbrePrecosNegociados();
        n.edit();
        n.field(u"VALOR_NEGOCIADO").setText(QStringLiteral("11.00"));
        // The refused post leaves the row in edit with 11.00 typed, so it has to be cancelled
        // below before the stored 10.40 is compared.
        EXPECT_THROW(n.post(), db::Abort);
        EXPECT_EQ(ultimaMensagem(),
                  QStringLiteral("Atenção! Não é possível alterar a negociação existem itens lançados!"));
        n.cancel();
        EXPECT_EQ(sql("SELECT valor_negociado FROM vorta_pec.preco_originacao_item_oc"), "10.40");
    });
}

TEST_F(OrdemCompraItensTest, TheDialogTakesTheNegotiatedPriceAndRefusesASpeciesOutsideIt) {
    parametros("validar_cota_oc = 2, informar_preco_tabela_oc = 1");
    sql("INSERT INTO vorta_pec.preco_originacao_item_oc (id_preco_originacao_item_oc, "
        "id_preco_originacao_item,"
        " id_ordem_compra_gado, valor_tabela, valor_negociado) VALUES (41, 31, 900, 10.00, 10.20)");
    altera(900, [&](Detalhe& d) {
        screen.seam->whileModal([&](QDialog& dlg) {
            auto& itens = static_cast<TF_OrdemCompraItens&>(dlg);
            EXPECT_EQ(itens.windowTitle(), QStringLiteral("Itens da Compra de Gado"));
            // The global pointer refers to the dialog while it is open and is null again after the
            // click returns, as checked further down.
            EXPECT_EQ(F_OrdemCompraItens, &itens);
            // Under per-order pricing the unit price cannot be typed; it is filled from the
            // order's negotiated prices.
            EXPECT_FALSE(itens.DBEditValorUnitario->isEnabled());
            EXPECT_EQ(itens.Label7->text(), QStringLiteral("@"));
            db::Query& i = *d.itens().Q_Item_Ordem_Compra_Gado;
            // Setting the field does not run the lookup, which belongs to leaving the edit box.
            // The exit handlers are therefore called by hand here and for the breed.
            i.field(u"Código").setInteger(3);
            EXPECT_THROW(itens.DBEdit1Exit(), db::Abort);
            EXPECT_EQ(ultimaMensagem(),
                      QStringLiteral("Atenção! Espécie não informada em \"Preços Negociados\""));
            i.field(u"Código").setInteger(1);
            itens.DBEdit1Exit();
            EXPECT_EQ(i.field(u"Espécie do Gado").asText(), QStringLiteral("Boi Gordo"));
            // The negotiated 10.20 is taken, not the table's 10.00.
            EXPECT_EQ(i.field(u"Valor Arroba").asDecimal(), db::Decimal::parse(u"10.20"));
            i.field(u"CODIGO_RACA").setInteger(20);
            itens.DBEdit5Exit();
            EXPECT_EQ(i.field(u"DESCRICAO_RACA").asText(), QStringLiteral("ANGUS"));
            i.field(u"Quantidade").setInteger(5);
            i.field(u"Média de Peso").setInteger(17);
            itens.Grava();
            return ui::mrOk;
        });
        d.itens().SpeedButton6->click();
        EXPECT_EQ(F_OrdemCompraItens, nullptr);
    });
    // 10.20 lies above the table price of 10.00 and below the limit of 10.50, so even the
    // negotiated price is stored as DM. Breed code 20 becomes key 2.
    EXPECT_EQ(item("concat_ws('|', valor_arroba, situacao, id_raca)"), "10.20|DM|2");
    EXPECT_EQ(erros(), 0);
}

// --- quota mode ------------------------------------------------------------------------------

TEST_F(OrdemCompraItensTest, QuotaModeRefusesAboveTheQuotaAtSaveAndAcceptsWithinARelease) {
    // The value 1 checks prices against the daily quota, and method G does so when the item is
    // saved.
    parametros("validar_cota_oc = 1, validar_cota_metodo = 'G'");
    // Two quotas exist for the same company and day. The one with the higher key has to rule: with
    // 999 from the first one, 300.01 would pass.
    sql("INSERT INTO vorta_pec.cota_compra_gado (id_cota_compra_gado, data, codigo_empresa) VALUES"
        " (1, current_date, 1), (2, current_date, 1);"
        "INSERT INTO vorta_pec.item_cota_compra_gado (id_item_cota_compra_gado, id_cota_compra_gado,"
        " id_especie_gado, uf, preco_avista, preco_aprazo) VALUES (1, 1, 1, 'MS', 999, 999),"
        " (2, 2, 1, 'MS', 300.00, 290.00)");
    altera(900, [&](Detalhe& d) {
        Item i;
        i.valor = QStringLiteral("300.00");
        // A price equal to the quota is accepted; one cent more is refused below.
        ASSERT_TRUE(grava(d, i));
        EXPECT_EQ(item("situacao"), "O");
        i.valor = QStringLiteral("300.01");
        EXPECT_FALSE(grava(d, i, true));
        EXPECT_EQ(ultimaMensagem(),
                  QStringLiteral("Valor ultrapassa a Cota! O Valor à Vista permitido é 300,00"));
        // The payment form selects the column of the quota: VI is held against the cash price of
        // 300.00, PR against the term price of 290.00.
        i.forma = QStringLiteral("PR");
        i.valor = QStringLiteral("290.01");
        EXPECT_FALSE(grava(d, i, true));
        EXPECT_EQ(ultimaMensagem(),
                  QStringLiteral("Valor ultrapassa a Cota! O Valor à Prazo permitido é 290,00"));
        // The release covers this order, species 1 and form VI up to 310.00, and so lifts the
        // limit above the quota's 300.00.
        sql("INSERT INTO vorta_pec.liberacao_cota (id_liberacao_cota, codigo_empresa, id_ordem_compra_gado,"
            " id_especie_gado, forma_pagamento, data_vencimento, valor_arroba_liberado) VALUES"
            " (1, 1, 900, 1, 'VI', current_date, 310.00)");
        i.forma = QStringLiteral("VI");
        // Lies between the quota of 300.00 and the release of 310.00, so the item is accepted and
        // marked L instead of O.
        i.valor = QStringLiteral("305.00");
        ASSERT_TRUE(grava(d, i, true));
        EXPECT_EQ(item("situacao"), "L");
        EXPECT_EQ(d.itens().Q_Item_Ordem_Compra_Gado->field(u"DESCRICAO_SITUACAO").asText(),
                  QStringLiteral("Liberado"));
        // With a release in place the limit in the message is the released 310,00, no longer the
        // quota's 300,00.
        i.valor = QStringLiteral("310.01");
        EXPECT_FALSE(grava(d, i, true));
        EXPECT_EQ(ultimaMensagem(),
                  QStringLiteral("Valor ultrapassa a Cota! O Valor à Vista permitido é 310,00"));
    });
}

TEST_F(OrdemCompraItensTest, TheQuotaDateFollowsTheParameter) {
    // The purchase lies two days back and the only quota is for that same day, so the result shows
    // which date the lookup used.
    sql("UPDATE vorta_pec.ordem_compra_gado SET data_compra = current_date - 2 WHERE id_ordem_compra_gado = "
        "900;"
        "INSERT INTO vorta_pec.cota_compra_gado (id_cota_compra_gado, data, codigo_empresa) VALUES"
        " (1, current_date - 2, 1);"
        "INSERT INTO vorta_pec.item_cota_compra_gado (id_item_cota_compra_gado, id_cota_compra_gado,"
        " id_especie_gado, uf, preco_avista, preco_aprazo) VALUES (1, 1, 1, 'MS', 300, 300)");
    for (const int digitacao : {1, 0}) {
        SCOPED_TRACE(digitacao);
        parametros("validar_cota_oc = 1, validar_cota_metodo = 'G', cota_abate_data_digitacao = " +
                   std::to_string(digitacao));
        // Both runs add the default species. Without the delete the second would be refused for
        // repeating it, which is not the rule under test.
        sql("DELETE FROM vorta_pec.item_ordem_compra_gado");
        altera(900, [&](Detalhe& d) {
            // With 1 the quota of the purchase date is found and the item is saved; with 0 another
            // date is looked up, which has no quota.
            EXPECT_EQ(grava(d, Item{}), digitacao == 1);
            if (digitacao == 0) {
                EXPECT_EQ(ultimaMensagem(), QStringLiteral("Não existe Cota para esta data! "));
            }
        });
    }
}

TEST_F(OrdemCompraItensTest, MethodFSavesAwaitingReleaseAndTheReleaseCheckDecidesForEveryItem) {
    parametros("validar_cota_oc = 1, validar_cota_metodo = 'F'");
    // The release check reads the prices of the order's slaughter lots, so the order gets lot 70
    // with one price row, 295 for species 1.
    sql("INSERT INTO vorta_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote) VALUES (70, "
        "900, 1);"
        "INSERT INTO vorta_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, id_especie_gado,"
        " valor_unitario, unitario_calculado, valor_unitario_original) VALUES (71, 70, 1, 295, 295, 295)");
    altera(900, [&](Detalhe& d) {
        // No quota exists yet and the save still passes: method F stores the item as A and leaves
        // the decision to the release check.
        ASSERT_TRUE(grava(d, Item{}));
        EXPECT_EQ(item("situacao"), "A");
        EXPECT_EQ(d.itens().Q_Item_Ordem_Compra_Gado->field(u"DESCRICAO_SITUACAO").asText(),
                  QStringLiteral("Ag. Liberação"));

        // The check reads the lot-price rows the lots tab lists; here just the
        // lot's rows, whatever else the tab's statement shows.
        d.lotes().Q_LoteAbatePreco->close();
        // Opening the query would run this handler, so it is removed before the replaced statement
        // and its parameter are used.
        d.lotes().Q_LoteAbatePreco->beforeOpen = nullptr;
        d.lotes().Q_LoteAbatePreco->sql().setText(
            QStringLiteral("SELECT * FROM vorta_pec.lote_abate_preco WHERE id_lote_abate = :ID_LOTE_ABATE"));
        d.lotes().Q_LoteAbatePreco->param(u"ID_LOTE_ABATE").setInteger(70);
        d.lotes().Q_LoteAbatePreco->open();
        // Without payment terms the items stay as they are.
        sql("UPDATE vorta_pec.item_ordem_compra_gado SET situacao = 'O'");
        // The situation was set to O by hand just before. Had the check written anything before
        // refusing, O would no longer be there.
        EXPECT_THROW(d.itens().ValidaCotaLiberacaoFaturamento(), db::Abort);
        EXPECT_EQ(
            ultimaMensagem(),
            QStringLiteral("É necessário cadastrar a(s) forma(s) de pagamento(s) para a Ordem de Compra!"));
        EXPECT_EQ(item("situacao"), "O");

        // Each preparation is added to the data left by the cases before it, so the order of the
        // cases matters.
        struct Caso {
            const char* nome;
            const char* preparo;
            const char* mensagem; // empty: passes
            const char* situacao;
        };
        // The lot price is 295. It fails first without a quota, then against the term quota of
        // 290; a cash term, even of 0 %, brings in the cash quota of 300 and it passes. Raised to
        // 301, above 300, it needs a release: 300.50 is too little and 301 is enough.
        const Caso casos[] = {
            {"sem cota",
             "INSERT INTO vorta_pec.forma_pagamento_ordem_compra (id_ordem_compra_gado,"
             " codigo_forma_pagamento, forma_pagamento, porcentagem) VALUES (900, 3, 'PR', 100)",
             "Não Existe Cota Cadastrada para esta Data!", "A"},
            {"prazo acima da cota a prazo",
             "INSERT INTO vorta_pec.cota_compra_gado (id_cota_compra_gado, data, codigo_empresa) VALUES"
             " (1, current_date, 1);"
             "INSERT INTO vorta_pec.item_cota_compra_gado (id_item_cota_compra_gado, id_cota_compra_gado,"
             " id_especie_gado, uf, preco_avista, preco_aprazo) VALUES (1, 1, 1, 'MS', 300, 290)",
             "O Valor Negociado Ultrapassa o valor da cota 290,00 !", "A"},
            {"uma forma à vista faz a ordem à vista",
             "INSERT INTO vorta_pec.forma_pagamento_ordem_compra (id_ordem_compra_gado,"
             " codigo_forma_pagamento, forma_pagamento, porcentagem) VALUES (900, 1, 'VI', 0)",
             "", "L"},
            {"calculado abaixo sem liberação",
             "UPDATE vorta_pec.lote_abate_preco SET valor_unitario = 301, unitario_calculado = 299",
             "É Necessário Fazer a Liberação de Preço para este Lote!", "A"},
            {"liberação do preço do lote abaixo do valor",
             "INSERT INTO vorta_pec.lote_abate_preco_liberado (id_lote_abate_preco_liberado,"
             " id_lote_abate_preco, preco_liberado) VALUES (1, 71, 300.50)",
             "Valor ultrapassa a Liberação de Preço! O Valor à Vista permitido é 300,50", "A"},
            {"liberação cobre", "UPDATE vorta_pec.lote_abate_preco_liberado SET preco_liberado = 301", "",
             "L"},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            sql(c.preparo);
            // The preparation changed the rows behind the query's back; closing and opening it
            // makes the check see them.
            d.lotes().Q_LoteAbatePreco->close();
            d.lotes().Q_LoteAbatePreco->open();
            if (*c.mensagem) {
                EXPECT_THROW(d.itens().ValidaCotaLiberacaoFaturamento(), db::Abort);
                EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(c.mensagem));
            } else {
                EXPECT_NO_THROW(d.itens().ValidaCotaLiberacaoFaturamento());
            }
            // The check stores its result on a refusal too: the fourth case turns the L left by
            // the third back into A.
            EXPECT_EQ(item("situacao"), c.situacao);
        }
    });
}

TEST_F(OrdemCompraItensTest, TheReleaseCheckDoesNothingWithoutQuotaMethodFOrPriceRelease) {
    // Neither condition for the check holds: the method is G and price releases are switched off.
    parametros("validar_cota_oc = 1, validar_cota_metodo = 'G', utiliza_liberacao_preco = 0");
    altera(900, [&](Detalhe& d) {
        // The item is written directly, with no payment terms on the order. Under method F the
        // same call is refused for lack of terms, so passing here shows that the check ended
        // before that point.
        sql("INSERT INTO vorta_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado,"
            " id_especie_gado, quantidade, situacao) VALUES (5, 900, 1, 1, 'O')");
        EXPECT_NO_THROW(d.itens().ValidaCotaLiberacaoFaturamento());
        EXPECT_EQ(item("situacao"), "O");
    });
}

// --- totals ----------------------------------------------------------------------------------

TEST_F(OrdemCompraItensTest, TotalsAndTaxesAreComputedPerTaxGroup) {
    altera(900, [&](Detalhe& d) {
        ASSERT_TRUE(grava(d, Item{}));
        // A second item of another species, whose tax base differs from the first one's, so the
        // totals have to be built from two groups.
        Item touro;
        touro.especie = QStringLiteral("4");
        touro.quantidade = QStringLiteral("3");
        touro.peso = QStringLiteral("20");
        touro.valor = QStringLiteral("290.55");
        ASSERT_TRUE(grava(d, touro));
        // As the item buttons do after the dialog.
        d.itens().CalculaTotais();
        db::Query& o = ordens();
        // 10 × 100.00 at 12 % and 3 × 123.45 at 12 % of half; Funrural 1.5 %.
        EXPECT_EQ(o.field(u"VALOR_ICMS").asDecimal(), db::Decimal::parse(u"142.22"));
        // 1.5 % of 1370.35 is 20.555, which rounds to 20.56.
        EXPECT_EQ(o.field(u"VALOR_FUNRURAL").asDecimal(), db::Decimal::parse(u"20.56"));
        // The tariffs times the heads: 10 × 100.00 plus 3 × 123.45 is 1000.00 + 370.35.
        EXPECT_EQ(o.field(u"TOTAL_PAUTA").asDecimal(), db::Decimal::parse(u"1370.35"));
        EXPECT_EQ(o.field(u"CABECA").asInteger(), 13);
        // Heads times average weight times price. The second item gives 3 × 20 × 290.55 =
        // 17433.00, which leaves 55500.00 for the first.
        EXPECT_EQ(o.field(u"Valor Total").asDecimal(), db::Decimal::parse(u"72933.00"));
        EXPECT_EQ(o.field(u"ALIQUOTA_ICMS").asInteger(), 0);
        d.Grava();
    });
    // The totals were set on the open header; after the save the same five values have to be in
    // the order's row.
    EXPECT_EQ(coluna("concat_ws('|', valor_icms, valor_funrural, total_pauta, cabeca, valor_total)"),
              "142.22|20.56|1370.35|13|72933.00");
}

// --- discount links --------------------------------------------------------------------------

TEST_F(OrdemCompraItensTest, DiscountLinksFollowTheSpeciesOfTheItems) {
    // Has to be on before the order is opened, or the saves below would be checked without
    // discount links.
    parametros("controle_desconto = 1");
    altera(900, [&](Detalhe& d) {
        ASSERT_TRUE(grava(d, Item{}));
        EXPECT_EQ(links(), "21,22");
        Item touro;
        touro.especie = QStringLiteral("4");
        // The item moves from species 1 to species 4, so links 21 and 22 go and 24 takes their
        // place.
        ASSERT_TRUE(grava(d, touro, true));
        EXPECT_EQ(links(), "24");
        // A refused item keeps the links its save made.
        Item garrote;
        garrote.especie = QStringLiteral("5");
        EXPECT_FALSE(grava(d, garrote));
        EXPECT_EQ(links(), "24,25");
        // Deleting the last item of a species removes its links.
        d.itens().Q_Item_Ordem_Compra_Gado->deleteRecord();
        // The deletion waits in the query's pending updates until it is applied here. Link 24 then
        // goes, while 25, left by the refused item, stays.
        d.itens().Q_Item_Ordem_Compra_Gado->applyUpdates();
        d.itens().Q_Item_Ordem_Compra_Gado->commitUpdates();
        EXPECT_EQ(links(), "25");
    });
}

// --- the save's checks one at a time ------------------------------------------------------------

// The species check runs for a new item or one moving to another species and
// leaves the item itself out: run alone with the move forced, an item keeping
// its species passes; one moving onto another item's species is refused.
TEST_F(OrdemCompraItensTest, TheRepeatedSpeciesCheckLeavesTheItemItselfOut) {
    altera(900, [&](Detalhe& d) {
        TAbaItens& itens = d.itens();
        db::Query& i = *itens.Q_Item_Ordem_Compra_Gado;
        // Two items are stored, species 1 and then 3, and the one of species 3 is current for both
        // checks below.
        ASSERT_TRUE(grava(d, Item{}));
        Item novilha;
        novilha.especie = QStringLiteral("3");
        ASSERT_TRUE(grava(d, novilha));

        // Types the values into the current row without saving, so that a single check can be run
        // on the pending edit.
        digita(d, novilha, true);
        // Taken after the typing, because it records whether the row is new and whether its
        // species differs from the stored one.
        TItemEmGravacao g = itens.ItemEmGravacao();
        EXPECT_FALSE(g.novo);
        EXPECT_FALSE(g.especieMudou);
        // Forces the search that an unchanged species would skip. It finds this very item unless
        // the item's own key is left out.
        g.especieMudou = true;
        EXPECT_NO_THROW(itens.RecusaEspecieRepetida(g));
        i.cancel();

        // Moves the item of species 3 onto species 1, which the other item already has. This time
        // the change is detected without being forced.
        digita(d, Item{}, true);
        g = itens.ItemEmGravacao();
        EXPECT_TRUE(g.especieMudou);
        EXPECT_THROW(itens.RecusaEspecieRepetida(g), db::Abort);
        EXPECT_EQ(
            ultimaMensagem(),
            QStringLiteral("Atenção: A espécie informada já foi cadastrada para esta ordem de compra."));
        EXPECT_EQ(screen.seam->messages().back().type, ui::MsgType::Error);
        i.cancel();
    });
    // Both edits were cancelled, so the two stored species are unchanged.
    EXPECT_EQ(sql("SELECT string_agg(id_especie_gado::text, ',' ORDER BY id_especie_gado)"
                  " FROM vorta_pec.item_ordem_compra_gado"),
              "1,3");
}

// A check that derives a field writes it on its own, whatever the checks after
// it would say of the row; a refusing check alone refuses with its message.
TEST_F(OrdemCompraItensTest, EachCheckOfTheSaveRunsAlone) {
    parametros("validar_cota_oc = 2, controle_desconto = 1");
    struct Caso {
        const char* nome;
        const char* especie;
        const char* raca;
        // A pointer to the check, so that one loop can run methods that share the same signature.
        TAbaItens::Verificacao verificacao;
        // Decides the kind of case: with a field the check has to write the value below; with null
        // it has to refuse, and the value is the message.
        const char16_t* campo; // the field it writes, or none
        const char* valor;     // what the field holds after it, or the refusal
    };
    // Breed code 20 has key 2, and species 4 has a tariff of 123.45. Species 3 has none, so the 7
    // typed beforehand stays. The default price lies above the table's margin, hence AM.
    const Caso casos[] = {
        {"breed key", "1", "20", &TAbaItens::PreencheRaca, u"ID_RACA", "2"},
        {"state tariff", "4", "10", &TAbaItens::PreenchePauta, u"Valor Pauta", "123.45"},
        {"no tariff keeps the typed one", "3", "10", &TAbaItens::PreenchePauta, u"Valor Pauta", "7"},
        {"above the table's margin", "1", "10", &TAbaItens::ClassificaPreco, u"SITUACAO", "AM"},
        {"species outside the table", "4", "10", &TAbaItens::ClassificaPreco, nullptr,
         "Atenção! Espécie 4-Touro não localizada na Tabela de Preço Originação 300 - TABELA DEZEMBRO"},
        {"unknown breed", "1", "99", &TAbaItens::ExigeRacaEEspecieCadastradas, nullptr,
         "Atenção: Raça não cadastrada!"},
        {"no weight class of the company", "5", "10", &TAbaItens::ExigeClassificacaoPesagem, nullptr,
         "Atenção! Não existe classificação pesagem para a Espécie Informada!"},
    };
    altera(900, [&](Detalhe& d) {
        TAbaItens& itens = d.itens();
        db::Query& i = *itens.Q_Item_Ordem_Compra_Gado;
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            // This local hides the fixture's item() inside the loop; the stored count is read with
            // sql() after the dialog.
            Item item;
            item.especie = QString::fromLatin1(c.especie);
            item.raca = QString::fromLatin1(c.raca);
            digita(d, item);
            // A value that no tariff has, so a tariff written by the check can be told from one
            // left alone.
            i.field(u"Valor Pauta").setText(QStringLiteral("7"));
            TItemEmGravacao g = itens.ItemEmGravacao();
            EXPECT_TRUE(g.novo);
            if (c.campo) {
                (itens.*c.verificacao)(g);
                EXPECT_EQ(i.field(c.campo).asText(), QString::fromUtf8(c.valor));
            } else {
                EXPECT_THROW((itens.*c.verificacao)(g), db::Abort);
                EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(c.valor));
            }
            // Drops the typed row, so the next case starts a new one and finds novo true again.
            i.cancel();
        }

        // The discount links are written by their check alone, before the
        // weight-class check that refuses this species would run.
        Item garrote;
        garrote.especie = QStringLiteral("5");
        digita(d, garrote);
        TItemEmGravacao g = itens.ItemEmGravacao();
        // The links are stored directly by this check: 25 is there although the item itself is
        // cancelled next and never saved.
        itens.VinculaTabelasDesconto(g);
        EXPECT_EQ(links(), "25");
        i.cancel();
    });
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.item_ordem_compra_gado"), "0");
}

// --- commission ------------------------------------------------------------------------------

TEST_F(OrdemCompraItensTest, TheCommissionRateComesFromTheAssessorsTypeAndAMissingOneIsAnError) {
    // Assessor 502 gets a commission type with a rate per species, and only species 1 has one,
    // 1.25. Species 4 is left without a rate for the error case below.
    sql("INSERT INTO vorta_pec.tipo_comissao (id_tipo_comissao, descricao, metodo_calculo, "
        "tipo_valor_percentual,"
        " alterar_aliquota_negociacao) VALUES (8, 'POR ESPÉCIE', 'P', 'E', 1);"
        "INSERT INTO vorta_pec.assessor_pecuario (id_entidade, id_tipo_comissao) VALUES (502, 8);"
        "INSERT INTO vorta_pec.tipo_comissao_especie (id_tipo_comissao, id_especie_gado, aliquota_comissao)"
        " VALUES (8, 1, 1.25)");
    altera(900, [&](Detalhe& d) {
        TComissaoEspecie c;
        // The code is passed with blanks around it and still finds the assessor, so it is trimmed
        // on the way.
        d.itens().ComissaoEspecie(QStringLiteral(" 1502 "), c);
        EXPECT_EQ(c.idEspecieComissao, 8);
        EXPECT_EQ(c.utiliza, 1);
        EXPECT_EQ(c.permite_alterar_aliquota, 1);
        TComissaoEspecie vazio;
        // Set to 1 beforehand, so the 0 expected below shows that a blank code resets the flag and
        // does not merely leave it alone.
        vazio.utiliza = 1;
        d.itens().ComissaoEspecie(QStringLiteral("  "), vazio);
        EXPECT_EQ(vazio.utiliza, 0);

        ASSERT_TRUE(grava(d, Item{}));
        EXPECT_EQ(item("aliquota_comissao"), "1.2500");
        Item touro;
        touro.especie = QStringLiteral("4");
        // A missing rate is not a refusal: grava() does not return false but lets the exception
        // through, so the text is taken from the exception and not from the message list.
        try {
            grava(d, touro);
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_EQ(
                QString::fromStdString(e.what()),
                QStringLiteral("Atenção Alíquota de Comissão não cadastrada para a Espécie! Verifique as "
                               "Espécies informadas nos itens no Tipo de Comissão [8]"));
        }
        // The failed save leaves the new row open; it is dropped so that the order can be left
        // with its one stored item.
        d.itens().Q_Item_Ordem_Compra_Gado->cancel();
    });
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.item_ordem_compra_gado"), "1");
}

// --- the state guard and late items --------------------------------------------------------------

TEST_F(OrdemCompraItensTest, TheStateGuardFollowsTheStoredStateAndLateItems) {
    // One row of the rule table: stored state, the order's id_modifica_oc, the argument of
    // VerificaSituacao, the quota parameter and the expected outcome. A modifica of 0 is written
    // as NULL.
    struct Caso {
        const char* situacao;
        int modifica;
        bool recebimento;
        int cota; // VALIDAR_COTA_OC: 1 lets items into approved and received orders
        bool passa;
        const char* mensagem;
    };
    // AP is refused unless quota mode is on or id_modifica_oc is set. For CA the quota does not
    // help, but an id_modifica_oc of 2 does. RE is refused only when the argument is true and
    // quota mode is off. PE and FE pass.
    const Caso casos[] = {
        {"PE", 0, true, 0, true, ""},
        {"FE", 0, true, 0, true, ""},
        {"AP", 0, true, 0, false, "ATENÇÃO! Operação não permitida! Esta Ordem de Compra está Aprovada!"},
        {"AP", 0, true, 1, true, ""},
        {"AP", 3, true, 0, true, ""},
        {"CA", 0, false, 1, false, "ATENÇÃO! Operação não permitida! Esta Ordem de Compra está Cancelada!"},
        {"CA", 2, false, 0, true, ""},
        {"AC", 0, false, 1, false, "ATENÇÃO! Operação não permitida! Esta Ordem de Compra está Calculada!"},
        {"RE", 0, false, 0, true, ""},
        {"RE", 0, true, 0, false,
         "ATENÇÃO! Operação não permitida! Esta Ordem de Compra não pode ser alterada pois já foi recebida!"},
        {"RE", 0, true, 1, true, ""},
    };
    altera(900, [&](Detalhe&) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.situacao) + " " + std::to_string(c.modifica) + " " +
                         std::to_string(c.recebimento) + " " + std::to_string(c.cota));
            parametros("validar_cota_oc = " + std::to_string(c.cota));
            // The order stays open through all the cases, so the parameters just changed have to
            // be read again before the guard runs.
            regras->AbreParametroCompra(1);
            sql(std::string("UPDATE vorta_pec.ordem_compra_gado SET situacao = '") + c.situacao +
                "', id_modifica_oc = " + (c.modifica ? std::to_string(c.modifica) : "NULL") +
                " WHERE id_ordem_compra_gado = 900");
            // habilitaBotaoInclui reads the row's state, as the calendar holds it.
            ordens().field(u"Situação").setText(QString::fromLatin1(c.situacao));
            // Counted before the call, so a passing case can be shown to add no message at all.
            const std::size_t antes = screen.seam->messages().size();
            EXPECT_EQ(regras->VerificaSituacao(c.recebimento), c.passa);
            if (c.passa) {
                EXPECT_EQ(screen.seam->messages().size(), antes);
            } else {
                EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(c.mensagem));
                EXPECT_EQ(screen.seam->messages().back().caption, QStringLiteral("Atenção"));
            }
        }
        // Discards the states typed into the header during the loop.
        ordens().cancel();
    });
}

TEST_F(OrdemCompraItensTest, AnItemAddedToAnApprovedOrderUnderQuotaModeNeedsAJustification) {
    parametros("validar_cota_oc = 1, validar_cota_metodo = 'F'");
    // Approved before the order is opened, because the buttons and the dialog follow the state
    // found then.
    sql("UPDATE vorta_pec.ordem_compra_gado SET situacao = 'AP' WHERE id_ordem_compra_gado = 900");
    altera(900, [&](Detalhe& d) {
        // On an approved order the add button depends on quota mode, set to 1 above.
        ASSERT_TRUE(d.itens().SpeedButton6->isEnabled());
        screen.seam->whileModal([&](QDialog& dlg) {
            auto& itens = static_cast<TF_OrdemCompraItens&>(dlg);
            EXPECT_TRUE(itens.mmJustificativa->isVisibleTo(&itens));
            // The dialog is 344 high with the justification box; an order that needs none opens it
            // at 256.
            EXPECT_EQ(itens.height(), 344);
            db::Query& i = *d.itens().Q_Item_Ordem_Compra_Gado;
            // The values go straight into the fields, so no exit handler runs. What the next calls
            // refuse comes from the save alone.
            for (const auto& [campo, valor] : {std::pair{u"CODIGO_RACA", 10},
                                               {u"Código", 1},
                                               {u"Quantidade", 4},
                                               {u"Média de Peso", 17},
                                               {u"Valor Arroba", 280}})
                i.field(campo).setInteger(valor);
            EXPECT_THROW(itens.Grava(), db::Abort);
            EXPECT_EQ(ultimaMensagem(),
                      QStringLiteral("É necessário informar uma Justificativa para a inclusão do item!"));
            // Blanks count as no justification, so the save is refused again.
            i.field(u"JUSTIFICATIVA").setText(QStringLiteral("  "));
            EXPECT_THROW(itens.Grava(), db::Abort);
            // The invoicing release asks for none.
            d.vLiberandoFaturamento = true;
            // Changes the species from 1 to 3, so the item that got through can be read back by
            // its species.
            i.field(u"Código").setInteger(3);
            itens.Grava();
            // The flag belongs to the order's dialog and would outlive this one, so it is put
            // back.
            d.vLiberandoFaturamento = false;
            return ui::mrOk;
        });
        d.itens().SpeedButton6->click();
    });
    // Under method F the late item is saved awaiting release, like an item of any other order.
    EXPECT_EQ(item("situacao", 3), "A");
    EXPECT_EQ(erros(), 0);
}

TEST_F(OrdemCompraItensTest, AnInactiveSpeciesIsRefusedWhenLeavingItsCode) {
    altera(900, [&](Detalhe& d) {
        screen.seam->whileModal([&](QDialog& dlg) {
            auto& itens = static_cast<TF_OrdemCompraItens&>(dlg);
            EXPECT_FALSE(itens.mmJustificativa->isVisibleTo(&itens));
            EXPECT_EQ(itens.height(), 256);
            db::Query& i = *d.itens().Q_Item_Ordem_Compra_Gado;
            i.field(u"Código").setInteger(8);
            // Puts a text in the description, so the null expected below shows that the refusal
            // clears it.
            i.field(u"Espécie do Gado").setText(QStringLiteral("X"));
            EXPECT_THROW(itens.DBEdit1Exit(), db::Abort);
            EXPECT_EQ(ultimaMensagem(),
                      QStringLiteral("Atenção! Esta espécie Búfalo está inativado no sistema!"));
            EXPECT_EQ(screen.seam->messages().back().type, ui::MsgType::Information);
            EXPECT_TRUE(i.field(u"Espécie do Gado").isNull());
            // Cancels the dialog; the count after it confirms that the new row was not kept.
            return ui::mrCancel;
        });
        d.itens().SpeedButton6->click();
    });
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.item_ordem_compra_gado"), "0");
}

TEST_F(OrdemCompraItensTest, TheCommissionValueIsTypedOnlyForAFixedValueAssessor) {
    sql("INSERT INTO vorta_pec.tipo_comissao (id_tipo_comissao, descricao, metodo_calculo) VALUES (9, "
        "'FIXA', 'F')");
    // The first pass runs with no assessor record and the second with one of the fixed-value type.
    // The order is opened anew each time, because the tab shows or hides the field on opening.
    for (const bool fixa : {false, true}) {
        SCOPED_TRACE(fixa);
        sql(fixa ? "INSERT INTO vorta_pec.assessor_pecuario (id_entidade, id_tipo_comissao) VALUES (502, 9)"
                 : "DELETE FROM vorta_pec.assessor_pecuario");
        altera(900, [&](Detalhe& d) {
            EXPECT_EQ(d.itens().DBE_Comissao->isHidden(), !fixa);
            EXPECT_EQ(d.itens().lb_Comissao->isHidden(), !fixa);
            // The argument matters only for a fixed-value assessor. Without one the box stays
            // enabled even when false is passed, though it is hidden.
            d.itens().HabilitaValorComissao(false);
            EXPECT_EQ(d.itens().DBE_Comissao->isEnabled(), !fixa);
            d.itens().HabilitaValorComissao(true);
            EXPECT_TRUE(d.itens().DBE_Comissao->isEnabled());
        });
    }
}

TEST_F(OrdemCompraItensTest, TariffsAndCommissionRatesOfStoredItemsFollowTheHeader) {
    // State MT gets a tariff for species 1 only, and the commission type a rate for both species
    // used below.
    sql("INSERT INTO vorta_mat.estado (uf, descricao, aliquota_icms_gado) VALUES ('MT', 'MATO GROSSO', 7);"
        "INSERT INTO vorta_pec.pauta_compra_gado (id_pauta_compra_gado, uf, id_especie_gado, valor) VALUES"
        " (3, 'MT', 1, 88.00);"
        "INSERT INTO vorta_pec.tipo_comissao (id_tipo_comissao, descricao, metodo_calculo, "
        "tipo_valor_percentual)"
        " VALUES (8, 'POR ESPÉCIE', 'P', 'E');"
        "INSERT INTO vorta_pec.tipo_comissao_especie (id_tipo_comissao, id_especie_gado, aliquota_comissao)"
        " VALUES (8, 1, 2.5), (8, 4, 1.75);"
        "INSERT INTO vorta_pec.assessor_pecuario (id_entidade, id_tipo_comissao) VALUES (502, 8)");
    parametros("validar_cota_oc = 1, validar_cota_metodo = 'F'");
    altera(900, [&](Detalhe& d) {
        ASSERT_TRUE(grava(d, Item{}));
        Item touro;
        touro.especie = QStringLiteral("4");
        ASSERT_TRUE(grava(d, touro));
        // Tariff/rate for each item, in species order, as the starting point for the two updates
        // below.
        EXPECT_EQ(
            sql("SELECT string_agg(concat(valor_pauta, '/', aliquota_comissao), ',' ORDER BY id_especie_gado)"
                " FROM vorta_pec.item_ordem_compra_gado"),
            "100.00/2.5000,123.45/1.7500");

        // A property in another state: every item's tariff, 0 without one.
        ordens().field(u"UF").setText(QStringLiteral("MT"));
        d.itens().AtualizaPautaItens();
        // Species 4 has no tariff in MT and is set to 0. This differs from the check at an item's
        // save, which keeps the typed tariff when none is found.
        EXPECT_EQ(sql("SELECT string_agg(valor_pauta::text, ',' ORDER BY id_especie_gado)"
                      " FROM vorta_pec.item_ordem_compra_gado"),
                  "88.00,0.00");

        // Another assessor on an approved order: every item's rate, written at once.
        sql("UPDATE vorta_pec.tipo_comissao_especie SET aliquota_comissao = aliquota_comissao * 2");
        ordens().field(u"Situação").setText(QStringLiteral("AP"));
        // 0 differs from the order's assessor, 1502, so the rates are fetched again. The call then
        // records 1502 as the last one seen.
        d.vAssessorAnterior = 0;
        d.itens().AtualizaComissaoItens();
        // The stored rates were doubled before the call, 2.5 to 5 and 1.75 to 3.5. They are read
        // here without any save of the order.
        EXPECT_EQ(sql("SELECT string_agg(aliquota_comissao::text, ',' ORDER BY id_especie_gado)"
                      " FROM vorta_pec.item_ordem_compra_gado"),
                  "5.0000,3.5000");
        EXPECT_EQ(d.vAssessorAnterior, 1502);
        ordens().cancel();
    });
}

TEST_F(OrdemCompraItensTest, ChangingANegotiatedPriceSavesTheOrderAndReturnsToTheRow) {
    parametros("validar_cota_oc = 2, informar_preco_tabela_oc = 1");
    // Two negotiated species: 10.20 on a table price of 10.00, within the tolerance, and 9.50 on
    // 9.00, beyond it.
    sql("INSERT INTO vorta_pec.preco_originacao_item_oc (id_preco_originacao_item_oc, "
        "id_preco_originacao_item,"
        " id_ordem_compra_gado, valor_tabela, valor_negociado) VALUES (41, 31, 900, 10.00, 10.20),"
        " (43, 33, 900, 9.00, 9.50)");
    altera(900, [&](Detalhe& d) {
        d.itens().AbrePrecosNegociados();
        db::Query& n = *d.itens().QNegociacaoEspecie;
        // The second row is made current so that a return to the first row after the save would be
        // noticed.
        ASSERT_TRUE(n.locate(QStringLiteral("id_preco_originacao_item_oc"), {43}));
        // Drawn in red above table plus tolerance.
        auto& modelo = d.itens().cxGridDBTableView1->table().dataModel();
        EXPECT_EQ(modelo.data(modelo.index(1, 0), Qt::ForegroundRole), QVariant(QColor(Qt::red)));
        EXPECT_EQ(modelo.data(modelo.index(0, 0), Qt::ForegroundRole), QVariant(QColor(Qt::black)));
        // A pending change in the header; finding it in the database after the click shows that
        // the button saved the order.
        ordens().field(u"Observação").setText(QStringLiteral("NEGOCIAÇÃO REVISTA"));
        d.itens().cxButtonAlteraPrecoNegociado->click();
        EXPECT_EQ(coluna("observacao"), "NEGOCIAÇÃO REVISTA");
        // The save ends the edit, so order and price row both have to be back in edit, with the
        // cursor again on row 43.
        EXPECT_EQ(ordens().state(), db::Query::State::Edit);
        EXPECT_EQ(n.state(), db::Query::State::Edit);
        EXPECT_EQ(n.field(u"id_preco_originacao_item_oc").asInteger(), 43);
        n.field(u"VALOR_NEGOCIADO").setText(QStringLiteral("9.40"));
        n.post();
        EXPECT_EQ(sql("SELECT valor_negociado FROM vorta_pec.preco_originacao_item_oc WHERE"
                      " id_preco_originacao_item_oc = 43"),
                  "9.40");
    });
}

// --- two users on one item ---------------------------------------------------------------------

// Another buyer changes the heads of the item this one has on screen and
// saves first; this one's weight change would put the old heads back. It is
// refused with the rows-changed message, keeps the typed weight pending and
// writes nothing; read again, the same change saves over the other's heads.
TEST_F(OrdemCompraItensTest, AnItemSaveOverAnotherBuyersSavedChangeIsRefusedAndKeepsWhatWasTyped) {
    // A second connection plays the other buyer, so its update is committed apart from this
    // dialog's queries.
    const auto outra = testDb.connect();
    altera(900, [&](Detalhe& d) {
        ASSERT_TRUE(grava(d, Item{}));
        const std::string ordem = colunasGravadas(900);
        fixtures::exec(outra.get(), "UPDATE vorta_pec.item_ordem_compra_gado SET quantidade = 12"
                                    " WHERE id_ordem_compra_gado = 900");
        const std::string outraGravou = colunasGravadas(900);
        // Makes sure that the other change was really stored and shows up in the compared columns;
        // without it the later equality would prove nothing.
        EXPECT_NE(outraGravou, ordem);
        Item mais;
        // Typed with a decimal comma; the field gives it back as 19.5 and the database as 19.500.
        mais.peso = QStringLiteral("19,5");
        // The conflict is a db::Error and not one of the save rules, so grava() lets it through
        // instead of returning false.
        try {
            grava(d, mais, true);
            ADD_FAILURE() << "the save must be refused";
        } catch (const db::Error& e) {
            EXPECT_STREQ(
                e.what(),
                "Falha na gravação: o registro não foi encontrado ou foi alterado por outro usuário.");
        }
        db::Query& i = *d.itens().Q_Item_Ordem_Compra_Gado;
        EXPECT_TRUE(i.updatesPending()) << "what was typed is kept";
        EXPECT_EQ(i.field(u"Média de Peso").asText(), QStringLiteral("19.5"));
        EXPECT_EQ(colunasGravadas(900), outraGravou) << "nothing of this save is written";

        // The pending change is dropped and the row read again. Otherwise the next save would
        // still be compared with the old heads and refused once more.
        i.cancelUpdates();
        d.AtivaQuery();
        // grava() types every field of the Item, so the other buyer's 12 has to be set here or the
        // default heads would overwrite it.
        mais.quantidade = QStringLiteral("12");
        EXPECT_TRUE(grava(d, mais, true));
        EXPECT_EQ(item("concat_ws('|', quantidade, peso_medio)"), "12|19.500");
    });
    EXPECT_EQ(erros(), 0);
}

// A negotiated price being typed is a change: Esc asks about it as about the
// header, and stores or drops it as answered.
TEST_F(OrdemCompraItensTest, EscWithANegotiatedPriceBeingTypedAsks) {
    parametros("validar_cota_oc = 2, informar_preco_tabela_oc = 1");
    sql("INSERT INTO vorta_pec.preco_originacao_item_oc (id_preco_originacao_item_oc, "
        "id_preco_originacao_item,"
        " id_ordem_compra_gado, valor_tabela, valor_negociado) VALUES (41, 31, 900, 10.00, 10.20)");
    // "No" comes first because it leaves the stored 10.20 alone; "yes" then stores the same typed
    // 10.40.
    const std::pair<int, const char*> casos[] = {{ui::mrNo, "10.20"}, {ui::mrYes, "10.40"}};
    for (const auto& [resposta, gravado] : casos) {
        SCOPED_TRACE(gravado);
        altera(900, [&](Detalhe& d) {
            // Keyboard focus needs an active window, and the key press below is sent to a focused
            // table.
            QApplication::setActiveWindow(&d);
            d.itens().AbrePrecosNegociados();
            db::Query& n = *d.itens().QNegociacaoEspecie;
            // The order has no items, so its negotiated prices may still be edited.
            ASSERT_FALSE(d.itens().cxGridDBTableView1->isReadOnly());
            n.edit();
            n.field(u"VALOR_NEGOCIADO").setText(QStringLiteral("10.40"));
            // The answer is queued before the key press, since the question appears while the key
            // is being handled.
            screen.seam->answer(resposta);
            d.itens().cxGridDBTableView1->table().setFocus();
            QTest::keyClick(&d.itens().cxGridDBTableView1->table(), Qt::Key_Escape);
            // No answer left over means that the question was really asked. The dialog then closes
            // with either answer.
            EXPECT_EQ(screen.seam->unusedAnswers(), 0u);
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(ultimaMensagem(), QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        EXPECT_EQ(sql("SELECT valor_negociado FROM vorta_pec.preco_originacao_item_oc"), gravado);
    }
    EXPECT_EQ(erros(), 0);
}
