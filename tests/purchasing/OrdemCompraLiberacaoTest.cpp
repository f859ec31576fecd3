/*
 * Tests the release of a slaughter lot for invoicing, its undo, and the cancelling and returning
 * of lots, by clicking the buttons of the order dialog. A test first changes the loaded rows by
 * SQL, then queues the answers to the expected questions, opens order 900 and clicks with the
 * wanted lot as the current row. It then checks the messages shown, in their order, and the state
 * left in the database. Answers have to be queued before the click, since the questions come up
 * while the click is being handled.
 */
#include "OrdemCompraDetalheTest.h"

#include "platform/ui/ListBox.h"
#include "purchasing/ordem/AbaFormaPagamento.h"

namespace {

using Detalhe = TF_OrdemCompraDetalhe;

// Order 900 (dead weight) with lot 72 closed at slaughter, weighed, and one
// price row that passes every check; typification 55 goes to rendering.
const char* const Liberacao = R"sql(
INSERT INTO vorta_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado,
  quantidade, valor_arroba) VALUES (9001, 900, 1, 10, 300);
INSERT INTO vorta_pec.classificacao_pesagem (id_classificacao_pesagem, descricao, peso_inicial, peso_final,
  codigo_empresa, id_especie_gado) VALUES (11, 'LEVE', 0, 300, 1, 1);
INSERT INTO vorta_pec.tipificacao_gado (id_tipificacao_gado, sigla, descricao, graxaria) VALUES (55, 'G', 'GRAXARIA', 1);
INSERT INTO vorta_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, data,
  data_encerramento, usuario_encerramento) VALUES (72, 900, 1, 1, current_date, current_date, 'COMPRADOR');
INSERT INTO vorta_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, carcaca1, peso1,
  carcaca2, peso2, id_classificacao_pesagem, origem) VALUES (1, 72, 1, 1, 130, 2, 135, 11, 'B');
INSERT INTO vorta_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, id_classificacao_pesagem,
  id_especie_gado, quantidade, quantidade_acerto, peso, desconto, desconto_peso, peso_liquido,
  valor_unitario_original, valor_unitario, id_especie_gado_nota, especie_pauta, valor_desconto_funrural,
  id_tipificacao_gado) VALUES (601, 72, 'M', 11, 1, 10, 10, 500, 0, 0, 500, 300, 300, 1, 1, 0, 54);
)sql";

class LiberacaoTest : public OrdemCompraDetalheTest {
protected:
    void carrega() override {
        OrdemCompraDetalheTest::carrega();
        // Runs after the parent's load because these rows refer to order 900 and species 1, which
        // this script does not insert.
        testDb.sql(Liberacao);
    }
    // Clicks the release button on lot 72 with these answers; the messages
    // shown.
    std::vector<QString> libera(std::initializer_list<int> respostas = {ui::mrYes}) {
        // An explicit empty list queues nothing, while a call without arguments queues one Yes. So
        // libera({}) suits a refusal that comes before any question, and libera() the plain
        // confirmation.
        for (int r : respostas)
            screen.seam->answer(r);
        // Messages pile up over a whole test, so the count before the click marks where this
        // call's own messages begin. With 2 recorded before and 4 after, the result holds the last
        // 2.
        const std::size_t antes = screen.seam->messages().size();
        altera(900, [&](Detalhe& d) {
            d.PageControl2->setCurrentWidget(d.TabSheet12);
            // Makes lot 72 the current row before the click. A failed ASSERT leaves just this
            // lambda, not libera, so the test then goes on with a list that lacks the click's
            // messages.
            ASSERT_TRUE(d.lotes().Q_LoteAbate->locate(QStringLiteral("ID_LOTE_ABATE"), {72}));
            d.lotes().b_LiberaFaturamento->click();
            ordens().cancel();
        });
        const auto todas = mensagens();
        return {todas.begin() + static_cast<std::ptrdiff_t>(antes), todas.end()};
    }
    bool liberado() {
        // PostgreSQL writes a true boolean as "t". The lot counts as released once its release
        // date is filled, whatever that date is.
        return sql("SELECT data_liberacao_fat IS NOT NULL FROM vorta_pec.lote_abate WHERE id_lote_abate = "
                   "72") == "t";
    }
};

const QString Pergunta = QStringLiteral("Deseja liberar a ordem de compra para o faturamento?");

// Two carcasses of a class the lot's prices miss: the lots tab says so, and
// the release goes on only when the user confirms it.
TEST_F(LiberacaoTest, WeighedCarcassesWithoutAPriceAreShownAndTheReleaseAsksFirst) {
    // The lot's one price row is for class 11, so the carcasses of class 12 have no price. Each of
    // the two new rows carries two numbered pieces with their own weights, yet the warning counts
    // rows: 2, not 4.
    sql("INSERT INTO vorta_pec.classificacao_pesagem (id_classificacao_pesagem, descricao, peso_inicial,"
        " peso_final, codigo_empresa, id_especie_gado) VALUES (12, 'PESADO', 300.001, 999, 1, 1);"
        "INSERT INTO vorta_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, carcaca1,"
        " peso1, carcaca2, peso2, id_classificacao_pesagem, origem) VALUES (2, 72, 1, 3, 160, 4, 161, 12, "
        "'B'),"
        " (3, 72, 1, 5, 162, 6, 163, 12, 'B')");
    const QString aviso = QStringLiteral("Atenção! 2 carcaças pesadas sem preço no lote 1");
    QString mostrado;
    altera(900, [&](Detalhe& d) {
        d.PageControl2->setCurrentWidget(d.TabSheet12);
        ASSERT_TRUE(d.lotes().Q_LoteAbate->locate(QStringLiteral("ID_LOTE_ABATE"), {72}));
        // isVisibleTo asks whether the label would show if the tab did, so the answer does not
        // depend on the window being on screen. A hidden label leaves mostrado empty, and the
        // comparison below fails.
        if (d.lotes().lblCarcacasSemPreco->isVisibleTo(d.TabSheet12))
            mostrado = d.lotes().lblCarcacasSemPreco->text();
        ordens().cancel();
    });
    EXPECT_EQ(mostrado, aviso);
    const QString pergunta =
        aviso + QStringLiteral(". Deseja liberar o lote para o faturamento assim mesmo?");
    // A No to the warning ends the release: the usual question does not follow and the lot stays
    // unreleased, which lets the next call try the same lot again.
    EXPECT_EQ(libera({ui::mrNo}), (std::vector<QString>{pergunta}));
    EXPECT_FALSE(liberado());
    // The two answers are taken in order, the first for the missing prices and the second for the
    // release itself.
    EXPECT_EQ(libera({ui::mrYes, ui::mrYes}), (std::vector<QString>{pergunta, Pergunta}));
    EXPECT_TRUE(liberado());
}

// Every weighed class priced: no word on the tab.
TEST_F(LiberacaoTest, ALotWhosePricesPayItsCarcassesShowsNoWarning) {
    // Starts as true so that the test fails if the lambda ends before it reads the label.
    bool mostrado = true;
    altera(900, [&](Detalhe& d) {
        d.PageControl2->setCurrentWidget(d.TabSheet12);
        ASSERT_TRUE(d.lotes().Q_LoteAbate->locate(QStringLiteral("ID_LOTE_ABATE"), {72}));
        mostrado = d.lotes().lblCarcacasSemPreco->isVisibleTo(d.TabSheet12);
        ordens().cancel();
    });
    EXPECT_FALSE(mostrado);
}

TEST_F(LiberacaoTest, ALotNotClosedAtSlaughterIsRefusedBeforeAnyQuestion) {
    // Clears just the closing user; the closing date from the loaded data stays. The refusal
    // therefore has to come from the missing user.
    sql("UPDATE vorta_pec.lote_abate SET usuario_encerramento = NULL");
    EXPECT_EQ(libera({}),
              (std::vector<QString>{QStringLiteral(
                  "Atenção!! \r\rEste lote não pode ser liberado para o faturamento, pois não foi "
                  "encerrado no Abate.")}));
    EXPECT_FALSE(liberado());
}

TEST_F(LiberacaoTest, UnallocatedPensAreListedOnePerLine) {
    // Pens 07 and 08 have no lot and must be listed. Pen 09 belongs to lot 72, so it must stay out
    // of the message.
    sql("INSERT INTO vorta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) VALUES (1, 900);"
        "INSERT INTO vorta_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, "
        "id_especie_gado, quantidade) VALUES (1, 1, 1, 10), (2, 1, 1, 5);"
        "INSERT INTO vorta_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, curral) VALUES "
        "(NULL, 1, '07'), (NULL, 2, '08'), (72, 1, '09')");
    const auto ms = libera({});
    // Stops here on a wrong count, because ms[0] below would read past the end of an empty list.
    ASSERT_EQ(ms.size(), 1u);
    const QString especie =
        QString::fromStdString(sql("SELECT descricao FROM vorta_pec.especie_gado WHERE id_especie_gado = 1"));
    EXPECT_EQ(ms[0], "Atenção!\r\rExiste Curral não alocado para o Abate:\r07 - ( " + especie +
                         " )\r08 - ( " + especie + " )\r\rVerifique a Escala do Abate!");
    EXPECT_FALSE(liberado());
}

TEST_F(LiberacaoTest, PriceRowRefusals) {
    // Each mudanca is the SET clause that spoils one good price row. A unit value of 0 is refused
    // for a normal row but accepted when the row has no heads or has typification 55, which is
    // marked graxaria. A case without semPreco gets false.
    const struct Caso {
        const char* mudanca;
        QString recusa; // empty: released
        // A row left with no heads pays none of the lot's weighed carcass:
        // the release asks first.
        bool semPreco = false;
    } casos[] = {
        {"valor_unitario = 0", QStringLiteral("Existe Classificação sem Valor Unitário Preenchido ou Valor "
                                              "Unitário menor ou igual a zero.\rProcesso Interrompido")},
        {"especie_pauta = NULL",
         QStringLiteral("Existe Classificação sem Espécie Pauta Preenchida.\rProcesso Interrompido")},
        {"desconto = NULL",
         QStringLiteral("Existe Classificação sem Desconto Preenchido.\rProcesso Interrompido")},
        {"peso_liquido = 0.5", QStringLiteral("Existe Classificação sem Peso Líquido Preenchido ou Peso "
                                              "Líquido menor ou igual a zero.\rProcesso Interrompido")},
        {"id_especie_gado_nota = NULL", {}},
        {"valor_unitario = 0, quantidade = 0", {}, true},
        {"valor_unitario = 0, id_tipificacao_gado = 55", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mudanca);
        // Puts back every column that a case changes, so each case starts from the same good row.
        // The release date has to be cleared too: after a case that released the lot, the button
        // would undo the release instead of asking to make it.
        sql("UPDATE vorta_pec.lote_abate SET data_liberacao_fat = NULL;"
            "UPDATE vorta_pec.lote_abate_preco SET valor_unitario = 300, especie_pauta = 1, desconto = 0, "
            "peso_liquido = 500, id_especie_gado_nota = 1, quantidade = 10, id_tipificacao_gado = 54;"
            "UPDATE vorta_pec.lote_abate_preco SET " +
            std::string(c.mudanca));
        // The row without heads brings up the missing price warning first, so it needs a second
        // Yes and shifts the usual question from index 0 to index 1.
        const auto ms = c.semPreco ? libera({ui::mrYes, ui::mrYes}) : libera();
        ASSERT_GT(ms.size(), c.semPreco ? 1u : 0u);
        EXPECT_EQ(ms[c.semPreco ? 1 : 0], Pergunta);
        if (c.recusa.isEmpty()) {
            EXPECT_EQ(ms.size(), c.semPreco ? 2u : 1u);
            EXPECT_TRUE(liberado());
        } else {
            // The price row checks run after the user has confirmed, so the refusal is the last
            // message, behind the question.
            EXPECT_EQ(ms.back(), c.recusa);
            EXPECT_FALSE(liberado());
        }
    }
    // The invoice species counts only for a lot in situation 'C'.
    sql("UPDATE vorta_pec.lote_abate SET data_liberacao_fat = NULL, situacao_lote = 'C';"
        "UPDATE vorta_pec.lote_abate_preco SET id_especie_gado_nota = NULL, id_tipificacao_gado = 54, "
        "valor_unitario = 300");
    // The last case left unit value 0 and typification 55. The UPDATE above resets both, so the
    // missing invoice species is the one thing left to refuse.
    EXPECT_EQ(libera().back(), "Existe Classificação sem Espécie Nota Preenchida.\rProcesso Interrompido");
    EXPECT_FALSE(liberado());
}

TEST_F(LiberacaoTest, TheUndoIsRefusedByTheServerWhileASettlementHoldsTheLot) {
    EXPECT_EQ(libera(), std::vector<QString>{Pergunta});
    ASSERT_TRUE(liberado());
    // Undo: the release button now undoes.
    sql("INSERT INTO vorta_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado, cancelado) VALUES (1, "
        "900, 0, 1);"
        "INSERT INTO vorta_pec.acerto_lote (id_acerto, id_lote_abate) VALUES (1, 72)");
    // The settlement on the lot is cancelled (cancelado = 1), so it does not hold the release. The
    // same button and the same Yes now clear the date.
    EXPECT_EQ(libera(), std::vector<QString>{QStringLiteral(
                            "Deseja desfazer a liberação da ordem de compra para o faturamento?")});
    EXPECT_FALSE(liberado());
    // An open settlement keeps the release, whatever the button shows.
    sql("UPDATE vorta_pec.lote_abate SET data_liberacao_fat = current_date; UPDATE vorta_pec.acerto SET "
        "cancelado = 0");
    // Calls the procedure directly, without the dialog, to show that the database itself refuses.
    // The date was set again by SQL just before, so finding it still there proves that the refused
    // call changed nothing.
    EXPECT_THROW(testDb.sql("CALL vorta_pec_pkg_lote_abate.desfazer_liberacao_faturamento(72)"),
                 std::exception);
    EXPECT_TRUE(liberado());
}

} // namespace

namespace {

// Lot 73 has neither heads nor prices; the company controls its daily limit,
// and the order's instalment day shows a stale balance.
TEST_F(LiberacaoTest, CancelAndReturnALotReprocessingTheLimitOnlyOutsidePendingAndCancelled) {
    // The stored balance adds up, 5000 - 999 - 0 = 4001, but the instalment of that day is 1000.
    // The 999 thus tells whether the limit was reprocessed: it stays 999.00 if not and becomes
    // 1000.00 if so.
    sql("UPDATE vorta_pec.parametros SET ativa_alcada_compra = 1;"
        "INSERT INTO vorta_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, "
        "data) VALUES "
        "(73, 900, 2, 2, current_date);"
        "INSERT INTO vorta_pec.forma_pagamento_ordem_compra (id_ordem_compra_gado, codigo_forma_pagamento, "
        "data, "
        "valor_parcela) VALUES (900, 1, current_date + 1, 1000);"
        "INSERT INTO vorta_pec.alcada_compra_diaria (codigo_empresa, data, caixa_previsto, valor_comprado, "
        "valor_faturado, caixa_disponivel) VALUES (1, current_date + 1, 5000, 999, 0, 4001)");
    // The order of the cases matters. The 'FE' case moves the balance to 1000.00 and nothing sets
    // it back, so the 'PE' cases, which expect 999.00, have to run before it.
    const struct Caso {
        const char* situacaoOrdem;
        const char* situacaoLote; // before
        const char* botao;
        const char* pergunta;
        const char* depois;
        const char* comprado; // the balance afterwards
    } casos[] = {
        {"PE", "A", "btnCancelaLote", "Confirma o cancelamento do Lote 2?", "C", "999.00"},
        {"PE", "C", "btnRetornaLote", "Confirma o retono do Lote 2?", "A", "999.00"},
        {"FE", "A", "btnCancelaLote", "Confirma o cancelamento do Lote 2?", "C", "1000.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.situacaoOrdem) + c.botao);
        // Sets both starting states for each case, so a case does not lean on the lot state left
        // by the one before. The order UPDATE has no WHERE and reaches every order; the lot UPDATE
        // is limited to lot 73.
        sql(std::string("UPDATE vorta_pec.ordem_compra_gado SET situacao = '") + c.situacaoOrdem +
            "'; UPDATE vorta_pec.lote_abate SET situacao = '" + c.situacaoLote +
            "' WHERE id_lote_abate = 73");
        screen.seam->answer(ui::mrYes);
        altera(900, [&](Detalhe& d) {
            d.PageControl2->setCurrentWidget(d.TabSheet12);
            ASSERT_TRUE(d.lotes().Q_LoteAbate->locate(QStringLiteral("ID_LOTE_ABATE"), {73}));
            // The table keeps the button as text, so it is looked up by object name. findChild
            // gives nullptr when no child has both that name and that type, hence the check before
            // use.
            auto* botao = d.findChild<ui::SpeedButton*>(QString::fromLatin1(c.botao));
            ASSERT_NE(botao, nullptr);
            // isHidden reads the button's own hidden flag, so it does not depend on whether its
            // parents are on screen. Lot 73 has no price row, which is why the button is expected
            // to be enabled.
            EXPECT_FALSE(botao->isHidden());
            EXPECT_TRUE(botao->isEnabled());
            botao->click();
            ordens().cancel();
        });
        EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(c.pergunta));
        // The order edit was cancelled in the dialog, yet the new lot state is in the database:
        // the click saves it on its own.
        EXPECT_EQ(sql("SELECT situacao FROM vorta_pec.lote_abate WHERE id_lote_abate = 73"), c.depois);
        EXPECT_EQ(sql("SELECT valor_comprado FROM vorta_pec.alcada_compra_diaria"), c.comprado);
    }
    // A lot with prices keeps its button disabled; without the limit no button.
    sql("UPDATE vorta_pec.lote_abate SET situacao = 'A'");
    altera(900, [&](Detalhe& d) {
        d.PageControl2->setCurrentWidget(d.TabSheet12);
        // Lot 72 has price row 601. Its cancel button is still shown, since the limit is active,
        // but cannot be clicked.
        ASSERT_TRUE(d.lotes().Q_LoteAbate->locate(QStringLiteral("ID_LOTE_ABATE"), {72}));
        EXPECT_FALSE(d.formaPagamento().btnCancelaLote->isHidden());
        EXPECT_FALSE(d.formaPagamento().btnCancelaLote->isEnabled());
        ordens().cancel();
    });
    // With the limit switched off both buttons disappear, which differs from the disabled state
    // above. The dialog is opened again so that it meets the new setting.
    sql("UPDATE vorta_pec.parametros SET ativa_alcada_compra = 0");
    altera(900, [&](Detalhe& d) {
        d.PageControl2->setCurrentWidget(d.TabSheet12);
        EXPECT_TRUE(d.formaPagamento().btnCancelaLote->isHidden());
        EXPECT_TRUE(d.formaPagamento().btnRetornaLote->isHidden());
        ordens().cancel();
    });
}

} // namespace
