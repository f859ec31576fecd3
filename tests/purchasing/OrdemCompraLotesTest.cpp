/*
 * Drives the purchase order detail form against a test database and checks its lots: which ones
 * are listed, which buttons and fields each lot state unlocks, the weight negotiated per lot, and
 * what the print buttons produce. Where a test needs other data it changes rows with sql(), then
 * mostly opens order 900 through naAbaLotes, which selects the tab, runs the test's lambda and
 * cancels the order. Values read back with sql() after that cancel show what the lots stored on
 * their own, apart from the order's pending edit. Modal windows are answered by handlers
 * registered on screen.seam before the click that opens them.
 */
#include "OrdemCompraDetalheTest.h"

#include "framework/NumEdit.h"
#include "framework/U_LoginFaturamento.h"
#include "framework/U_Preview.h"
#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/report/PageViewer.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menus.h"
#include "purchasing/U_OrdemCompraDetalheRelAdiantamento.h"
#include "purchasing/U_OrdemCompraLotePreco.h"
#include "purchasing/ordem/AbaItens.h"
#include "purchasing/ordem/RomaneioOrdem.h"

#include <QApplication>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Detalhe = TF_OrdemCompraDetalhe;

// Order 900 (dead weight, 40 heads in one item of species 1 at 300) with a
// lot in every state: 71 in the pens, 72 weighed and closed, 73 released,
// 74 released and in an open settlement, 75 in a closed settlement. The
// settled lot comes last, so the form opens editable.
const char* const Lotes = R"sql(
INSERT INTO vorta_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado,
  quantidade, valor_arroba) VALUES (9001, 900, 1, 40, 300);
INSERT INTO vorta_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, data,
  data_encerramento, usuario_encerramento, data_liberacao_fat) VALUES
  (71, 900, 1, 1, current_date, NULL, NULL, NULL),
  (72, 900, 2, 2, current_date, current_date, 'COMPRADOR', NULL),
  (73, 900, 3, 3, current_date, current_date, 'COMPRADOR', current_date),
  (74, 900, 4, 4, current_date, current_date, 'COMPRADOR', current_date),
  (75, 900, 5, 5, current_date, current_date, 'COMPRADOR', current_date);
INSERT INTO vorta_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, carcaca1, peso1,
  carcaca2, peso2, origem) VALUES
  (1, 72, 1, 1, 130, 2, 135, 'B'), (2, 73, 1, 1, 130, 2, 135, 'B'), (3, 74, 1, 1, 130, 2, 135, 'B'),
  (4, 75, 1, 1, 130, 2, 135, 'B');
INSERT INTO vorta_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado, cancelado) VALUES
  (1, 900, 0, 0), (2, 900, 1, 0);
INSERT INTO vorta_pec.acerto_lote (id_acerto, id_lote_abate) VALUES (1, 74), (2, 75);
)sql";

// Each test starts from the base fixture's data plus the five lots above. The helpers work on the
// form's own queries, so a test can move the cursor, edit and click as the form's user would, and
// a derived fixture can add rows by extending carrega().
class OrdemCompraLotesTest : public OrdemCompraDetalheTest {
protected:
    void carrega() override {
        // The base data goes in first: the lots script refers to order 900 but does not insert it.
        OrdemCompraDetalheTest::carrega();
        testDb.sql(Lotes);
    }
    // Runs the action on the lots tab of order 900, then leaves without saving.
    void naAbaLotes(const std::function<void(Detalhe&)>& action, int id = 900) {
        // The whole action runs inside the callback of altera, while the detail is open on the
        // order. A test that must see changed order data therefore updates the row first and calls
        // naAbaLotes again.
        altera(id, [&](Detalhe& d) {
            d.PageControl2->setCurrentWidget(d.TabSheet12);
            action(d);
            // A refused post can leave the negotiation query in edit, as happens with the released
            // lot 73. That edit is dropped here, before the order's own edit is cancelled.
            if (d.lotes().Q_LoteAbateNegociacao->isEditing())
                d.lotes().Q_LoteAbateNegociacao->cancel();
            // This drops only what is still pending on the order. A lot row that was already
            // posted keeps its new values, and several tests check exactly that after the form is
            // left.
            ordens().cancel();
        });
    }
    static void focaLote(Detalhe& d, int lote) {
        // A fatal assertion in a helper returns from the helper only. If the lot is not listed the
        // failure is recorded, but the calling lambda goes on with whatever row was current
        // before.
        ASSERT_TRUE(d.lotes().Q_LoteAbate->locate(QStringLiteral("ID_LOTE_ABATE"), {lote}));
    }
    static std::vector<std::int64_t> lotesListados(Detalhe& d) {
        std::vector<std::int64_t> ids;
        // The walk moves the form's real cursor and leaves it past the last row, so a caller that
        // reads a lot's fields afterwards has to position the query again.
        for (d.lotes().Q_LoteAbate->first(); !d.lotes().Q_LoteAbate->eof(); d.lotes().Q_LoteAbate->next())
            ids.push_back(d.lotes().Q_LoteAbate->field(u"ID_LOTE_ABATE").asInteger());
        return ids;
    }
};

// --- the listing rule ------------------------------------------------------------------

// A dead-weight order leaves out a started lot that received no heads; a
// live-weight order lists it; without a weight type nothing is listed.
TEST_F(OrdemCompraLotesTest, AStartedLotWithoutHeadsIsListedOnlyForALiveWeightOrder) {
    // Both lots are marked as started, but lot 71 gets a pen row of 0 heads and lot 72 one of 10.
    // Lots 73 to 75 have neither a start date nor a pen row, which keeps them out of the rule
    // under test. The state row is written as an upsert, so the expected state name holds whether
    // or not the base data already has MS.
    sql("INSERT INTO vorta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, "
        "id_propriedade_rural)"
        " VALUES (1, 900, 602);"
        "INSERT INTO vorta_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado,"
        " id_especie_gado, quantidade) VALUES (1, 1, 1, 10);"
        "INSERT INTO vorta_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, curral, "
        "quantidade)"
        " VALUES (71, 1, 'C01', 0), (72, 1, 'C02', 10);"
        "UPDATE vorta_pec.lote_abate SET data_inicio = current_date WHERE id_lote_abate IN (71, 72);"
        "INSERT INTO vorta_mat.estado (uf, nome) VALUES ('MS', 'MATO GROSSO DO SUL')"
        " ON CONFLICT (uf) DO UPDATE SET nome = excluded.nome");
    // The weight type is kept as SQL text so that NULL can be a case too. Between "1" and "0" only
    // lot 71 changes sides, and with NULL even the lots with weighings disappear.
    const struct {
        const char* pesoMorto;
        std::vector<std::int64_t> lotes;
    } casos[] = {
        {"1", {72, 73, 74, 75}},
        {"0", {71, 72, 73, 74, 75}},
        {"NULL", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pesoMorto);
        // The form is opened again for each case, after the update, so the list is built from the
        // new weight type.
        sql(std::string("UPDATE vorta_pec.ordem_compra_gado SET peso_morto = ") + c.pesoMorto);
        naAbaLotes([&](Detalhe& d) {
            EXPECT_EQ(lotesListados(d), c.lotes);
            // Only the dead-weight list starts with 72, since the live-weight list starts with 71
            // and the last one is empty. The field checks therefore run in one case, and the
            // empty() test keeps front() off an empty vector.
            if (!c.lotes.empty() && c.lotes.front() == 72) {
                d.lotes().Q_LoteAbate->first();
                // The 10 heads are those penned for lot 72 in C02. They differ on purpose from the
                // planned quantity checked below, which is the 40 heads of the order item, so
                // mixing up the two sources would fail.
                EXPECT_EQ(d.lotes().Q_LoteAbate->field(u"QUANTIDADE").asInteger(), 10);
                EXPECT_EQ(d.lotes().Q_LoteAbate->field(u"CURRAL").asText(), "C02");
                EXPECT_EQ(d.lotes().Q_LoteAbate->field(u"PROCEDENCIA").asText(),
                          "FAZENDA SANTA RITA - CAMPO GRANDE/MS");
                EXPECT_EQ(d.lotes().Q_LoteAbate->field(u"CIDADE").asText(), "CAMPO GRANDE");
                EXPECT_EQ(d.lotes().Q_LoteAbate->field(u"UF").asText(), "MS");
                EXPECT_EQ(d.lotes().Q_LoteAbate->field(u"NomeUF").asText(), "MATO GROSSO DO SUL");
                EXPECT_EQ(d.lotes().Q_LoteAbate->field(u"SITUACAO").asText(), "ABATIDO");
                EXPECT_EQ(d.lotes().Q_LoteAbate->field(u"QUANTIDADE_PREVISTA").asInteger(), 40);
            }
        });
    }
}

// --- the buttons of the focused lot ------------------------------------------------------

TEST_F(OrdemCompraLotesTest, TheLotButtonsFollowTheFocusedLotsState) {
    // One row per lot state, with the expected enabled flag of each button. Only lot 72, closed
    // but not released, has its prices open. The release button is enabled for 72 and 73 and goes
    // off again for 74, which is released just like 73 but sits in an open settlement.
    const struct Caso {
        int lote;
        const char* estado;
        bool precos, gerador, romaneio, classificacao, acerto, liberacao;
        int liberado;   // liberado_faturamento: -1 unchanged
        int negociacao; // the header's negotiation data: -1 unchanged
    } casos[] = {
        {75, "settled", false, false, true, false, true, false, -1, -1},
        {71, "in the pens", false, true, true, true, true, false, -1, -1},
        {72, "weighing closed", true, true, true, true, true, true, 1, 1},
        {73, "released", false, true, true, true, true, true, 0, 0},
        {74, "released, open settlement", false, true, true, true, true, false, -1, -1},
    };
    // All cases share one open form, so each lot inherits what the previous one left behind. Lot
    // 72 switches the release flag and the negotiation fields on and 73 switches them off right
    // after, which proves both directions.
    naAbaLotes([&](Detalhe& d) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.estado);
            focaLote(d, c.lote);
            EXPECT_EQ(d.lotes().SpeedButton1->isEnabled(), c.precos);
            EXPECT_EQ(d.lotes().SpeedButton2->isEnabled(), c.gerador);
            EXPECT_EQ(d.lotes().SpeedButton3->isEnabled(), c.romaneio);
            EXPECT_EQ(d.lotes().SpeedButton4->isEnabled(), c.classificacao);
            EXPECT_EQ(d.lotes().SpeedButton5->isEnabled(), c.acerto);
            EXPECT_EQ(d.lotes().b_LiberaFaturamento->isEnabled(), c.liberacao);
            // With -1 nothing is asserted for the row. A comparison with the value left by an
            // earlier lot would tie the case to the order of the table.
            if (c.liberado >= 0) {
                EXPECT_EQ(d.lotes().liberado_faturamento, c.liberado == 1);
            }
            if (c.negociacao >= 0) {
                EXPECT_EQ(d.DBEdit4->isEnabled(), c.negociacao == 1);
                EXPECT_EQ(d.edtPesoOrigem->isEnabled(), c.negociacao == 1);
            }
        }
    });
    // No lot at all.
    sql("UPDATE vorta_pec.ordem_compra_gado SET peso_morto = NULL");
    // The form has to be opened anew for this part, because the order now has no weight type and
    // its lot list comes up empty. The buttons must then be off without any lot having been
    // focused.
    naAbaLotes([&](Detalhe& d) {
        EXPECT_TRUE(d.lotes().Q_LoteAbate->isEmpty());
        // SpeedButton5 is not in this list, so nothing is claimed about the settlement button when
        // there is no lot.
        for (QWidget* w : std::initializer_list<QWidget*>{d.lotes().SpeedButton1, d.lotes().SpeedButton2,
                                                          d.lotes().SpeedButton3, d.lotes().SpeedButton4,
                                                          d.lotes().b_LiberaFaturamento})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    });
}

// With a fixed-value assessor the commission may be typed only while the
// focused lot can still be released; every other state locks it again.
// Without a lot row there are no prices to open: not on a detail with no
// order positioned (it used to read the missing order and crash), and no
// other lot's rows stay on show once the lots are gone.
TEST_F(OrdemCompraLotesTest, ThePricesOfNoLotStayClosed) {
    {
        // This detail is built directly, without altera, so no order has been positioned when the
        // prices are asked for. The call has to return quietly and leave the price query closed.
        Detalhe d(nullptr, *regras);
        d.lotes().AbrePrecosLote();
        EXPECT_FALSE(d.lotes().Q_LoteAbatePreco->isOpen());
    }
    naAbaLotes([&](Detalhe& d) {
        // The prices of lot 72 are opened first and asserted open. Without that step the last
        // check would also pass on a query that had never been opened.
        focaLote(d, 72);
        d.lotes().AbrePrecosLote();
        ASSERT_TRUE(d.lotes().Q_LoteAbatePreco->isOpen());
        d.lotes().Q_LoteAbate->close();
        // With the lot query closed there is no current lot, and the same call that opened the
        // prices must now close them.
        d.lotes().AbrePrecosLote();
        EXPECT_FALSE(d.lotes().Q_LoteAbatePreco->isOpen());
    });
}

// Assessor 502 gets commission type 9 with calculation method 'F', which is the setup in which the
// commission field depends on the focused lot. The test then moves between lots and expects the
// field to be enabled on lot 72 alone.
TEST_F(OrdemCompraLotesTest, TheCommissionValueIsTypedOnlyWhileTheFocusedLotCanBeReleased) {
    sql("INSERT INTO vorta_pec.tipo_comissao (id_tipo_comissao, descricao, metodo_calculo) VALUES (9, "
        "'FIXA', 'F');"
        "INSERT INTO vorta_pec.assessor_pecuario (id_entidade, id_tipo_comissao) VALUES (502, 9)");
    // Lot 72 stands before every locked state, so each of the others is reached with the field
    // enabled. Going straight from 75 to 71, for instance, would also pass if 71 merely left the
    // field as it was.
    const struct {
        int lote;
        const char* estado;
        bool comissao;
    } casos[] = {
        {72, "weighing closed", true}, {75, "settled", false},
        {72, "weighing closed", true}, {71, "in the pens", false},
        {72, "weighing closed", true}, {73, "released", false},
        {72, "weighing closed", true}, {74, "released, open settlement", false},
    };
    naAbaLotes([&](Detalhe& d) {
        // The field must be on show in this setup; otherwise the enabled checks below would say
        // nothing about what the user can type.
        ASSERT_FALSE(d.itens().DBE_Comissao->isHidden());
        for (const auto& c : casos) {
            SCOPED_TRACE(c.estado);
            focaLote(d, c.lote);
            EXPECT_EQ(d.itens().DBE_Comissao->isEnabled(), c.comissao);
        }
    });
    // An order without lots.
    sql("UPDATE vorta_pec.ordem_compra_gado SET peso_morto = NULL");
    // With no lot row there is no focus change to lock the field, so the empty list itself has to
    // leave it disabled.
    naAbaLotes([&](Detalhe& d) {
        ASSERT_TRUE(d.lotes().Q_LoteAbate->isEmpty());
        EXPECT_FALSE(d.itens().DBE_Comissao->isEnabled());
    });
}

// The colour comes from the grid model's foreground role. Each row is checked, so the test also
// fails if red spreads from lot 72 to its neighbours.
TEST_F(OrdemCompraLotesTest, ACancelledLotIsWrittenInRed) {
    sql("UPDATE vorta_pec.lote_abate SET situacao = 'C' WHERE id_lote_abate = 72");
    naAbaLotes([&](Detalhe& d) {
        ui::DataSetModel& m = d.lotes().cxGrid2DBTableView1->table().dataModel();
        for (int row = 0; row < m.rowCount(); ++row) {
            // The lot number is read by row index and not through the cursor, so the current row
            // stays put while the loop compares model rows with query rows. This relies on both
            // having the same order.
            const bool cancelado =
                d.lotes()
                    .Q_LoteAbate->valueAt(row, d.lotes().Q_LoteAbate->field(u"ID_LOTE_ABATE").index())
                    .asInteger() == 72;
            EXPECT_EQ(m.data(m.index(row, 0), Qt::ForegroundRole).value<QColor>(),
                      cancelado ? QColor(Qt::red) : QColor(Qt::black));
        }
    });
}

// The European Union flag posts the lot at once; with the purchase limits on,
// a lot of an approved order reprocesses the order's balance, a pending one
// does not.
TEST_F(OrdemCompraLotesTest, TheEuropeanUnionFlagIsStoredAtOnceAndReprocessesAnApprovedOrder) {
    // The balance procedure is replaced by one that only writes its two arguments to a table, so
    // its calls can be counted. By default a PostgreSQL procedure runs with its caller's rights,
    // hence the grant on that table. Property 601 is enabled here because the flag is refused for
    // a property that is not.
    sql("UPDATE vorta_pec.parametros SET ativa_alcada_compra = 1;"
        "UPDATE vorta_pec.propriedade_rural SET habilitado_ue = 1 WHERE id_propriedade_rural = 601;"
        "CREATE TABLE public.reprocesso (empresa numeric, ordem numeric);"
        "GRANT ALL ON public.reprocesso TO vorta_user;"
        "CREATE OR REPLACE PROCEDURE vorta_pec_pkg_alcada_compra_diaria.reprocessa_saldo_pela_oc("
        "  p_codigo_empresa numeric, p_id_ordem_compra_gado numeric) LANGUAGE sql AS"
        " $$ INSERT INTO public.reprocesso VALUES (p_codigo_empresa, p_id_ordem_compra_gado) $$");
    // The second value is the expected number of recorded calls, as text because sql() returns
    // text: 0 for a pending order and 1 for an approved one.
    const std::pair<const char*, const char*> casos[] = {{"PE", "0"}, {"AP", "1"}};
    for (const auto& [situacao, reprocessos] : casos) {
        SCOPED_TRACE(situacao);
        // Both the call log and the flag are reset, so each case starts at 0 and its setInteger(1)
        // is a real change. Otherwise the second case would find the flag already set by the
        // first.
        sql("DELETE FROM public.reprocesso; UPDATE vorta_pec.lote_abate SET habilitado_ue = 0;"
            "UPDATE vorta_pec.ordem_compra_gado SET situacao = '" +
            std::string(situacao) + "'");
        naAbaLotes([&](Detalhe& d) {
            focaLote(d, 72);
            d.lotes().Q_LoteAbate->edit();
            d.lotes().Q_LoteAbate->field(u"HABILITADO_UE").setInteger(1);
            // The test never calls post(). Finding the query back in browse state shows that
            // setting the field posted the row by itself.
            EXPECT_EQ(d.lotes().Q_LoteAbate->state(), db::Query::State::Browse);
        });
        EXPECT_EQ(sql("SELECT habilitado_ue FROM vorta_pec.lote_abate WHERE id_lote_abate = 72"), "1");
        // Filtering on both order and company also checks the arguments: a call that passed them
        // in the wrong order would not be counted.
        EXPECT_EQ(sql("SELECT count(*) FROM public.reprocesso WHERE ordem = 900 AND empresa = 1"),
                  reprocessos);
    }
}

// This test leaves the base data as it is, without enabling a property for the European Union. The
// refusal is checked in two places, the grid column that cannot be edited and the field that
// throws, since code can set the field without going through the grid.
TEST_F(OrdemCompraLotesTest, TheEuropeanUnionFlagStaysForALotOfAPropertyNotEnabled) {
    naAbaLotes([&](Detalhe& d) {
        focaLote(d, 72);
        const int coluna =
            d.lotes().cxGrid2DBTableView1->indexOfColumn(QStringLiteral("cxGrid2DBTableView1HABILITADO_UE"));
        EXPECT_FALSE(d.lotes().cxGrid2DBTableView1->column(coluna).editable);
        d.lotes().Q_LoteAbate->edit();
        EXPECT_ANY_THROW(d.lotes().Q_LoteAbate->field(u"HABILITADO_UE").setInteger(1));
        // The exception came in the middle of an edit, so the lot's edit is dropped here before
        // the form is left.
        d.lotes().Q_LoteAbate->cancel();
    });
    EXPECT_EQ(sql("SELECT habilitado_ue FROM vorta_pec.lote_abate WHERE id_lote_abate = 72"), "0");
}

// "Imprimir Acerto" writes the lots of the settlement report under key 1.
TEST_F(OrdemCompraLotesTest, ThePrintedSettlementTakesTheLotsBySelectionAndSingleReceipt) {
    // Lots 72 and 73 share settlement 3.
    sql("INSERT INTO vorta_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado, cancelado) VALUES (3, "
        "900, 0, 0);"
        "INSERT INTO vorta_pec.acerto_lote (id_acerto, id_lote_abate) VALUES (3, 72), (3, 73)");
    // The selected numbers are zero-based grid rows, not lot numbers. With lots 71 to 75 listed in
    // order, rows 1 and 3 are lots 72 and 74. Lot 72 brings in 73 through settlement 3, while 74
    // is alone in settlement 1, so the result is 72,73,74.
    const struct {
        const char* nome;
        bool unico;
        std::vector<int> selecionados;
        const char* lotes;
    } casos[] = {
        {"not marked: the focused lot and its settlement's lots", false, {}, "72,73"},
        {"marked, one row selected: every lot of the order", true, {}, "71,72,73,74,75"},
        {"marked, two rows selected: those rows and their settlements' lots", true, {1, 3}, "72,73,74"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        bool relatorio = false;
        naAbaLotes([&](Detalhe& d) {
            // The hook takes the place of the real report, so no window opens and the test sees
            // the argument the button passes on. It must be set before the click.
            d.lotes().AbreRelatorioAcerto = [&](bool unico) {
                relatorio = true;
                EXPECT_EQ(unico, c.unico);
            };
            focaLote(d, 72);
            d.lotes().cbxReciboUnico->setChecked(c.unico);
            QItemSelectionModel* s = d.lotes().cxGrid2DBTableView1->table().selectionModel();
            // Focusing a lot may already have selected its row, so the selection is cleared and
            // then rebuilt from the case alone. Each select() adds a whole row to those chosen
            // before.
            s->clearSelection();
            for (int row : c.selecionados)
                s->select(d.lotes().cxGrid2DBTableView1->table().dataModel().index(row, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
            d.lotes().SpeedButton5->click();
        });
        EXPECT_TRUE(relatorio);
        // The rows under key 1 are still there after the form is left. The third case expects
        // three lots although the second wrote five, so a new print must replace the old list and
        // not add to it.
        EXPECT_EQ(sql("SELECT string_agg(numero::text, ',' ORDER BY numero) FROM vorta.clausula_in"
                      " WHERE chave = 1"),
                  c.lotes);
    }
}

// A settlement whose own state is 'C' no longer ties its lots together; its
// row's other state does not count.
TEST_F(OrdemCompraLotesTest, ThePrintedSettlementLeavesOutTheLotsOfAClosedOffSettlement) {
    sql("INSERT INTO vorta_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado, cancelado) VALUES (3, "
        "900, 0, 0);"
        "INSERT INTO vorta_pec.acerto_lote (id_acerto, id_lote_abate) VALUES (3, 72), (3, 73)");
    // The values carry their own quotes because they are pasted into the UPDATE, which lets NULL
    // stand beside text. Only a 'C' in situacao_acerto cuts the tie and leaves lot 72 alone; a 'C'
    // in situacao still gives 72,73, whether the other column is NULL or 'A'.
    const struct {
        const char* situacao;
        const char* situacaoAcerto;
        const char* lotes;
    } casos[] = {{"'C'", "NULL", "72,73"}, {"NULL", "'C'", "72"}, {"'C'", "'A'", "72,73"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.situacao) + " " + c.situacaoAcerto);
        sql(std::string("UPDATE vorta_pec.acerto SET situacao = ") + c.situacao +
            ", situacao_acerto = " + c.situacaoAcerto + " WHERE id_acerto = 3");
        naAbaLotes([&](Detalhe& d) {
            // An empty hook is enough here, since only the lots written to the table matter.
            d.lotes().AbreRelatorioAcerto = [](bool) {};
            focaLote(d, 72);
            d.lotes().cbxReciboUnico->setChecked(false);
            d.lotes().SpeedButton5->click();
        });
        EXPECT_EQ(sql("SELECT string_agg(numero::text, ',' ORDER BY numero) FROM vorta.clausula_in"
                      " WHERE chave = 1"),
                  c.lotes);
    }
}

// The first lot of an order may be created only before any receipt and lot.
TEST_F(OrdemCompraLotesTest, AFirstLotNeedsAnOrderWithoutReceiptOrLot) {
    // The cases run in this order on the same order 901, and each one undoes the previous
    // preparation. Receipt 5 itself is never deleted, only its item, so the last case also shows
    // that a receipt without items does not block the first lot.
    const struct {
        const char* preparo;
        int resultado;
        const char* mensagem;
    } casos[] = {
        {"INSERT INTO vorta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) VALUES (5, 901);"
         "INSERT INTO vorta_pec.item_recebimento_gado (id_recebimento_gado, id_especie_gado, quantidade)"
         " VALUES (5, 1, 3)",
         0,
         "Esta Ordem de Compra já foi recebida.\nCaso deseje incluir um novo lote, faça através do programa "
         "\"Altera Escala do Abate\""},
        {"DELETE FROM vorta_pec.item_recebimento_gado WHERE id_recebimento_gado = 5;"
         "INSERT INTO vorta_pec.lote_abate (id_lote_abate, id_ordem_compra_gado) VALUES (81, 901)",
         0,
         "Já existe um Lote Abate lançado para esta Ordem de Compra\nCaso deseje incluir um novo lote, "
         "somente "
         "será possível após o Recebimento do Gado, através do programa \"Altera Escala do Abate\""},
        {"DELETE FROM vorta_pec.lote_abate WHERE id_lote_abate = 81", 1, nullptr},
    };
    // Order 901 starts with neither receipt nor lot. A separate order is needed because 900
    // already has five lots.
    sql("INSERT INTO vorta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao,"
        " data_compra, situacao, peso_morto) VALUES (901, 1, 7, current_date, 'PE', 1)");
    naAbaLotes([&](Detalhe& d) {
        for (const auto& c : casos) {
            SCOPED_TRACE(c.resultado);
            // The rows change while the form stays open, so LancarLoteAbatePreco has to look at
            // the database on every call and not at what the form loaded.
            sql(c.preparo);
            // Messages pile up over the cases. Counting them before the call makes sure the
            // message compared is a new one, and that the accepted case adds none.
            const std::size_t antes = screen.seam->messages().size();
            EXPECT_EQ(d.lotes().LancarLoteAbatePreco(901), c.resultado);
            if (c.mensagem) {
                ASSERT_EQ(screen.seam->messages().size(), antes + 1);
                EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(c.mensagem));
            } else {
                EXPECT_EQ(screen.seam->messages().size(), antes);
            }
        }
    });
}

// The same lots are checked with the parameter off and then on. With 0 the change is allowed even
// though lots are closed; with 1 it is refused and the user is told why.
TEST_F(OrdemCompraLotesTest, ItemChangesStopOnAClosedLotWhenNegotiatedSpeciesAreChecked) {
    naAbaLotes([&](Detalhe& d) {
        sql("UPDATE vorta_pec.parametros SET validar_especie_negociada_oc = 0");
        // The form answers from the parameter row it has loaded, so the query is closed and opened
        // again after each update; otherwise the old value would still count.
        d.Q_Parametros->close();
        d.Q_Parametros->open();
        EXPECT_TRUE(d.lotes().validarLoteEncerradoComNegociacaoOC());
        sql("UPDATE vorta_pec.parametros SET validar_especie_negociada_oc = 1");
        d.Q_Parametros->close();
        d.Q_Parametros->open();
        EXPECT_FALSE(d.lotes().validarLoteEncerradoComNegociacaoOC());
        EXPECT_EQ(ultimaMensagem(), "Atenção!! O Lote já foi encerrado.");
    });
}

// --- the negotiation per lot -------------------------------------------------------------

class NegociacaoLoteTest : public OrdemCompraLotesTest {
protected:
    void carrega() override {
        // The lots must exist before their weights are changed. The 530 kg are 260 + 270 on
        // weighing 1, the only weighing of lot 72, and the 20 kg reach that lot through slaughter
        // record 1, which points to the same weighing.
        OrdemCompraLotesTest::carrega();
        // Live weight, negotiated per lot; lot 72 weighed 530 kg with 20 kg of
        // occurrences.
        testDb.sql(
            "UPDATE vorta_pec.ordem_compra_gado SET peso_morto = 0;"
            "UPDATE vorta_pec.parametro_ordem_compra_gado SET visualiza_negociacao_peso_vivo = 1,"
            " negociacao_peso_vivo_lote = 1;"
            "UPDATE vorta_pec.carcaca_pesagem SET peso1 = 260, peso2 = 270 WHERE id_lote_abate = 72;"
            "INSERT INTO vorta_pec.registro_abate (id_registro_abate, id_carcaca_pesagem, sequencia_abate)"
            " VALUES (1, 1, 1);"
            "INSERT INTO vorta_pec.registro_abate_ocorrencia (id_registro_abate, desconto_quilos)"
            " VALUES (1, 20);");
    }
    // Opens the per-lot negotiation page on top of naAbaLotes, so the action inherits its
    // clean-up. If the page is hidden the assertion ends the lambda before the action runs, and
    // the form is still left in the normal way.
    void naNegociacao(const std::function<void(Detalhe&)>& action) {
        naAbaLotes([&](Detalhe& d) {
            d.PageControl2->setCurrentWidget(d.TabSheet2);
            ASSERT_TRUE(AbaVisivel(d.TabPesoVivoLote));
            d.PageControl1->setCurrentWidget(d.TabPesoVivoLote);
            action(d);
        });
    }
    // The negotiation has its own query, so focaLote, which moves the lot list, would not do here.
    // The button puts even a released lot into edit; the refusal comes only when the row is
    // posted.
    static void editaLote(Detalhe& d, int lote) {
        ASSERT_TRUE(d.lotes().Q_LoteAbateNegociacao->locate(QStringLiteral("ID_LOTE_ABATE"), {lote}));
        d.lotes().bNegociacaoPesoVivoLote->click();
        ASSERT_EQ(d.lotes().Q_LoteAbateNegociacao->state(), db::Query::State::Edit);
    }
};

// Follows one negotiation from the typed farm weight to the regenerated price row, with a
// different figure expected at each stage.
TEST_F(NegociacaoLoteTest, AFarmWeightStoresTheNegotiationAndRegeneratesTheLotsPrices) {
    naNegociacao([&](Detalhe& d) {
        editaLote(d, 72);
        d.lotes().Q_LoteAbateNegociacao->field(u"PESO_FAZENDA").setInteger(1000);
        d.lotes().Q_LoteAbateNegociacao->field(u"RENDIMENTO_NEGOCIADO").setInteger(52);
        d.lotes().Q_LoteAbateNegociacao->post();
        // The 20 kg of occurrences come off the farm weight: 1000 - 20 = 980. The yield is then
        // the slaughtered weight over that net weight, 530 / 980 = 54.08 percent, and stays apart
        // from the negotiated 52.
        EXPECT_EQ(d.lotes().Q_LoteAbateNegociacao->field(u"PESO_FAZENDA_LIQUIDO").asDecimal(),
                  db::Decimal(980));
        EXPECT_EQ(d.lotes().Q_LoteAbateNegociacao->field(u"RENDIMENTO").asText(), "54.08");
    });
    EXPECT_EQ(
        sql("SELECT peso_fazenda::numeric(10,0) || '/' || rendimento_negociado FROM vorta_pec.lote_abate"
            " WHERE id_lote_abate = 72"),
        "1000/52.00");
    // The live-weight price row takes the net 980 kg as its weight and the negotiated yield for
    // its net weight: 980 x 52 / 100 = 509.6. The measured yield of 54.08 plays no part in it.
    EXPECT_EQ(
        sql("SELECT peso::numeric(10,0) || '/' || peso_liquido::numeric(10,1) FROM vorta_pec.lote_abate_preco"
            " WHERE id_lote_abate = 72 AND tipo_peso = 'V'"),
        "980/509.6");
}

// A negotiated yield needs a farm weight to apply to. Here the post aborts and also drops the
// edit, so neither the lot nor its prices keep a trace of it.
TEST_F(NegociacaoLoteTest, AYieldAloneIsNotStored) {
    naNegociacao([&](Detalhe& d) {
        editaLote(d, 72);
        d.lotes().Q_LoteAbateNegociacao->field(u"RENDIMENTO_NEGOCIADO").setInteger(52);
        EXPECT_THROW(d.lotes().Q_LoteAbateNegociacao->post(), db::Abort);
        // Browse state means the typed yield is already gone. This differs from the released lot,
        // where the refused post leaves the user in the edit.
        EXPECT_EQ(d.lotes().Q_LoteAbateNegociacao->state(), db::Query::State::Browse);
    });
    EXPECT_EQ(sql("SELECT coalesce(rendimento_negociado::text, 'null') FROM vorta_pec.lote_abate"
                  " WHERE id_lote_abate = 72"),
              "null");
    EXPECT_EQ(
        sql("SELECT count(*) FROM vorta_pec.lote_abate_preco WHERE id_lote_abate = 72 AND tipo_peso = 'V'"),
        "0");
}

// Lot 73 is released and in no settlement, so the release alone has to cause the refusal.
TEST_F(NegociacaoLoteTest, AReleasedLotRefusesItsNegotiation) {
    naNegociacao([&](Detalhe& d) {
        editaLote(d, 73);
        d.lotes().Q_LoteAbateNegociacao->field(u"PESO_FAZENDA").setInteger(1000);
        EXPECT_THROW(d.lotes().Q_LoteAbateNegociacao->post(), db::Abort);
        // The row stays in edit with the typed weight still in it, and naAbaLotes cancels it on
        // the way out.
        EXPECT_EQ(d.lotes().Q_LoteAbateNegociacao->state(), db::Query::State::Edit);
        EXPECT_EQ(ultimaMensagem(),
                  "Atenção! Operção não permitida, os dados da negociação não podem ser alterados "
                  "com o Lote Liberado para Faturamento!");
    });
    EXPECT_EQ(
        sql("SELECT coalesce(peso_fazenda::text, 'null') FROM vorta_pec.lote_abate WHERE id_lote_abate = 73"),
        "null");
}

// --- "Visualizar Tudo" --------------------------------------------------------------------

TEST_F(OrdemCompraLotesTest, ViewAllShowsAndHidesTheGeneratorAfterTheLogin) {
    naAbaLotes([&](Detalhe& d) {
        EXPECT_FALSE(d.lotes().SpeedButton2->isVisibleTo(&d));
        // The click on the menu item blocks in the login dialog, so the handler that types the
        // password has to be registered first, once for every login.
        const auto visualizar = [&](const std::string& senha) {
            screen.seam->whileModal([&](QDialog& dialogo) {
                QApplication::setActiveWindow(&dialogo);
                auto& login = static_cast<TF_LoginFaturamento&>(dialogo);
                login.Edit2->setText(QString::fromStdString(senha));
                login.B_Ok->click();
                // The handler returns the dialog's own result, so the form acts on what the login
                // decided and not on an answer made up by the test.
                return dialogo.result();
            });
            d.lotes().Visualizar1->click();
        };
        // Each accepted login toggles the button. It is shown by the first, left alone by the
        // wrong password and hidden by the last, so a failed login must change nothing in either
        // direction.
        visualizar(fixtures::buyer().password);
        EXPECT_TRUE(d.lotes().SpeedButton2->isVisibleTo(&d));
        visualizar("senha-errada");
        EXPECT_TRUE(d.lotes().SpeedButton2->isVisibleTo(&d));
        visualizar(fixtures::buyer().password);
        EXPECT_FALSE(d.lotes().SpeedButton2->isVisibleTo(&d));
    });
}

} // namespace

namespace {

// Lots, their weighings and prices stay with their order: deleting an order
// that has them fails and erases nothing.
TEST_F(OrdemCompraLotesTest, AnOrderWithLotsCannotBeDeletedFromUnderThem) {
    // Gives lot 72 a price besides its weighing, so both kinds of dependent row are at stake in
    // the two deletions.
    sql("INSERT INTO vorta_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, quantidade) VALUES (1, "
        "72, 1)");
    for (const char* comando : {"DELETE FROM vorta_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 900",
                                "DELETE FROM vorta_pec.lote_abate WHERE id_lote_abate = 72"}) {
        SCOPED_TRACE(comando);
        EXPECT_ANY_THROW(sql(comando));
    }
    // All four weighings and the one price are still there. The counts matter because a cascading
    // delete on a single table could go unnoticed behind an error from another.
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.carcaca_pesagem"), "4");
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.lote_abate_preco"), "1");
}

// The print button posts a pending lot first and leaves the layouts that are
// reports of this form to their hooks.
TEST_F(OrdemCompraLotesTest, ThePackingListPostsThePendingLotAndHandsItsOwnLayoutsToTheirHooks) {
    // The layout name is matched without regard to case, so both spellings must reach the same
    // hook.
    const std::pair<const char*, const char*> casos[] = {{"LAYOUT_H", "H"}, {"layout_h", "H"}};
    for (const auto& [layout, esperado] : casos) {
        SCOPED_TRACE(layout);
        sql(std::string("UPDATE vorta.config_vorta SET layout_romaneio_ordem_compra = '") + layout + "'");
        // Each hook appends its letter. Comparing the whole string shows that the right one ran,
        // that it ran once, and that the other was not called.
        std::string chamado;
        naAbaLotes([&](Detalhe& d) {
            d.lotes().ImprimeRomaneioLayoutH = [&] { chamado += "H"; };
            d.lotes().ImprimeRomaneioLayoutM = [&] { chamado += "M"; };
            focaLote(d, 72);
            // The edit is left open on purpose, so that only the print button can have stored the
            // text found in the table afterwards.
            d.lotes().Q_LoteAbate->edit();
            d.lotes().Q_LoteAbate->field(u"OBSERVACOES_ACERTO").setText(QStringLiteral("Frete descontado."));
            d.lotes().SpeedButton3->click();
            EXPECT_EQ(d.lotes().Q_LoteAbate->state(), db::Query::State::Browse);
        });
        EXPECT_EQ(chamado, esperado);
        EXPECT_EQ(sql("SELECT observacoes_acerto FROM vorta_pec.lote_abate WHERE id_lote_abate = 72"),
                  "Frete descontado.");
    }
}

} // namespace

namespace {

// Through the button with the form's own reports: the layout picks the
// report the preview shows; a lot without weighings shows the message and
// no preview.
TEST_F(OrdemCompraLotesTest, ThePackingListButtonOpensTheLayoutsOwnReport) {
    const struct {
        const char* layout;
        int lote;
        const char* marca; // a heading only that report prints; null: no data
    } casos[] = {{"layout_m", 72, "Peso Liquído"},
                 {"LAYOUT_M", 72, "Peso Liquído"},
                 {"LAYOUT_H", 72, "Banda Um"},
                 {"LAYOUT_H", 71, nullptr},
                 {"LAYOUT_M", 71, nullptr}};
    sql("INSERT INTO vorta_pec.classificacao_pesagem (id_classificacao_pesagem, descricao, peso_inicial,"
        " peso_final, codigo_empresa, id_especie_gado) VALUES (11, 'ACIMA 250', 250, 99999, 1, 1)");
    // Every weighing gets a classification, a quality and a type. Lot 71 has no weighings, so this
    // gives it nothing and it remains the case without data.
    sql("UPDATE vorta_pec.carcaca_pesagem SET id_classificacao_pesagem = 11, id_qualidade_carcaca = 24,"
        " id_tipificacao_gado = 54");
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.layout) + " " + std::to_string(c.lote));
        sql(std::string("UPDATE vorta.config_vorta SET layout_romaneio_ordem_compra = '") + c.layout + "'");
        QString texto;
        int previews = 0;
        naAbaLotes([&](Detalhe& d) {
            focaLote(d, c.lote);
            // A handler is registered only where a preview is due. Lot 71 must stop at the message
            // without opening a window.
            if (c.marca)
                screen.seam->whileModal([&](QDialog& shown) {
                    ++previews;
                    // The cast to a reference throws if the window shown is not the preview. The
                    // text is gathered from every page, so the checks do not depend on where the
                    // report breaks.
                    const report::Document* doc = dynamic_cast<TF_Preview&>(shown).ppViewer1->document();
                    for (const report::Page& p : doc->pages)
                        texto += p.lines().join(QLatin1Char('\n'));
                    return int(ui::mrOk);
                });
            const std::size_t antes = screen.seam->messages().size();
            d.lotes().SpeedButton3->click();
            if (!c.marca) {
                ASSERT_EQ(screen.seam->messages().size(), antes + 1);
                EXPECT_EQ(screen.seam->messageTexts().back(),
                          QStringLiteral("Não há dados para impressão do relatório!"));
            }
        });
        EXPECT_EQ(previews, c.marca ? 1 : 0);
        if (c.marca) {
            EXPECT_TRUE(texto.contains(QString::fromUtf8(c.marca))) << texto.toStdString();
            // The carcass weighs 130 + 135 = 265 kg, printed with a decimal comma. Finding it
            // shows that the report holds the lot's data and not just its headings.
            EXPECT_TRUE(texto.contains(QStringLiteral("265,00"))) << texto.toStdString();
        }
        // The preview's global pointer must be null again after every case, including those that
        // never opened it.
        EXPECT_EQ(F_Preview, nullptr);
    }
}

} // namespace

namespace {

// Through the button, an empty, unknown or text layout prints the focused
// lot's packing list on the form's text printer, after the pending lot edit
// was stored.
TEST_F(OrdemCompraLotesTest, ThePackingListButtonPrintsTheTextLayoutsForTheFocusedLot) {
    // Lot 72 has weighing 1 and lot 73 weighing 2, so the expected last weighing tells which lot
    // was printed. An unknown name such as XYZ gives 90 columns, the same as LAYOUT_L, while
    // layout_g narrows the page to 80.
    const struct {
        const char* layout;
        int lote;
        std::int64_t ultima; // the focused lot's last weighing
        int colunas;
    } casos[] = {{"", 72, 1, 90}, {"XYZ", 73, 2, 90}, {"LAYOUT_L", 72, 1, 90}, {"layout_g", 73, 2, 80}};
    sql("INSERT INTO vorta_pec.classificacao_pesagem (id_classificacao_pesagem, descricao, peso_inicial,"
        " peso_final, codigo_empresa, id_especie_gado) VALUES (11, 'ACIMA 250', 250, 99999, 1, 1)");
    sql("UPDATE vorta_pec.carcaca_pesagem SET id_classificacao_pesagem = 11, id_qualidade_carcaca = 24,"
        " id_tipificacao_gado = 54");
    // The directory lives as long as the test and is removed with its contents at the end. All
    // cases write to the same file name, as the checks look at the printer object and not at the
    // PDF.
    QTemporaryDir pasta;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.layout);
        sql(std::string("UPDATE vorta.config_vorta SET layout_romaneio_ordem_compra = '") + c.layout + "'");
        naAbaLotes([&](Detalhe& d) {
            focaLote(d, c.lote);
            // The text contains the layout's name, so each case stores something different and the
            // value read back must come from its own click.
            d.lotes().Q_LoteAbate->edit();
            d.lotes()
                .Q_LoteAbate->field(u"OBSERVACOES_ACERTO")
                .setText(QString::fromLatin1(c.layout) + " impresso");
            textprint::TextPrinter& impressora = d.romaneio().RDprint1();
            // The form's own printer is switched to PDF output before the click, so the test
            // neither needs a real printer nor sends anything to one.
            impressora.printer().setOutputFormat(QPrinter::PdfFormat);
            impressora.printer().setOutputFileName(pasta.filePath(QStringLiteral("romaneio.pdf")));
            screen.seam->whileModal([](QDialog&) { return int(QDialog::Accepted); });
            d.lotes().SpeedButton3->click();
            EXPECT_EQ(d.lotes().Q_LoteAbate->state(), db::Query::State::Browse);
            EXPECT_EQ(d.romaneio().ultima_cabeca(), c.ultima);
            EXPECT_EQ(impressora.columnCount, c.colunas);
            EXPECT_GT(impressora.pageCount(), 0);
            // Pages were produced and the printer is closed again, so a later print can start a
            // new job on it.
            EXPECT_FALSE(impressora.isOpen());
            EXPECT_TRUE(screen.seam->messageTexts().empty());
        });
        EXPECT_EQ(sql("SELECT observacoes_acerto FROM vorta_pec.lote_abate WHERE id_lote_abate = " +
                      std::to_string(c.lote)),
                  std::string(c.layout) + " impresso");
    }
}

} // namespace

namespace {

// "Imprimir Acerto" opens the settlement report for the order's chosen lots,
// the report asking the detail whether the company settles by age.
TEST_F(OrdemCompraLotesTest, ThePrintedSettlementOpensTheReportWithTheCompanysAgeAnswer) {
    for (const int porIdade : {0, 1}) {
        SCOPED_TRACE(porIdade);
        sql("UPDATE vorta_pec.parametro_ordem_compra_gado SET acerto_por_idade_animal = " +
            std::to_string(porIdade) + " WHERE codigo_empresa = 1");
        int aberto = 0;
        naAbaLotes([&](Detalhe& d) {
            focaLote(d, 72);
            // Marking the single receipt gives the report its flag of 1, checked below, and offers
            // it every lot of the order, not just the focused one.
            d.lotes().cbxReciboUnico->setChecked(true);
            screen.seam->whileModal([&](QDialog& shown) {
                auto& relatorio = dynamic_cast<TF_OrdemCompraDetalheRelAdiantamento&>(shown);
                ++aberto;
                EXPECT_EQ(relatorio.vORDEM_COMPRA, 900);
                EXPECT_EQ(relatorio.vFILTRA_LOTE_ABATE, 1);
                EXPECT_EQ(relatorio.vIMPRIME_RECIBO_UNICO, 1);
                // The company prints no Funrural: the hidden rate display's
                // "2.3" is no rate of the producer's.
                EXPECT_TRUE(d.lotes().lblFunrural->isHidden());
                EXPECT_EQ(relatorio.v_rotulo_funrural, QString());
                EXPECT_TRUE(relatorio.AgruparPorIdade);
                // EXPECT_TRUE does not stop the handler when it fails, so this condition keeps an
                // unset callback from being called. The callback is asked while the detail is
                // still open, because the detail gives the answer.
                if (relatorio.AgruparPorIdade) {
                    EXPECT_EQ(relatorio.AgruparPorIdade(), porIdade == 1);
                }
                return int(ui::mrCancel);
            });
            d.lotes().SpeedButton5->click();
        });
        // The checks on the report sit inside the handler. Without this count they would be
        // skipped silently if the window never opened.
        EXPECT_EQ(aberto, 1);
    }
}

// The settlement report's window closes with Esc, from its advance field.
TEST_F(OrdemCompraLotesTest, TheSettlementReportWindowClosesWithEscape) {
    bool fechou = false;
    naAbaLotes([&](Detalhe& d) {
        focaLote(d, 72);
        screen.seam->whileModal([&](QDialog& shown) {
            auto& relatorio = dynamic_cast<TF_OrdemCompraDetalheRelAdiantamento&>(shown);
            // Qt reports a focus widget only for the active window, so the report is made active
            // before the field takes the focus.
            QApplication::setActiveWindow(&relatorio);
            relatorio.ckbInformaValorAdiantamento->click();
            relatorio.edtValorAdiantamento->setFocus();
            QWidget* foco = QApplication::focusWidget();
            EXPECT_EQ(foco, static_cast<QWidget*>(relatorio.edtValorAdiantamento));
            // The key goes to the focused field, since the point is that Esc closes the window
            // from there. If nothing has the focus, the check above has already failed and the
            // window gets the key, which avoids a null pointer.
            QTest::keyClick(foco ? foco : &relatorio, Qt::Key_Escape);
            // Visibility is read inside the handler, before the returned result can end the
            // dialog. Only the key press can have hidden the window at this point.
            fechou = !relatorio.isVisible();
            return int(ui::mrCancel);
        });
        d.lotes().SpeedButton5->click();
    });
    EXPECT_TRUE(fechou);
    EXPECT_TRUE(screen.seam->messageTexts().empty());
}

} // namespace
