/*
 * Runs the purchase-order detail form against the demonstration data set and checks what it shows,
 * what it stores and how it is laid out. A test positions the list query (`registro->MainTable`),
 * opens the form through `detalhe` or `altera`, and works on it in a lambda; form and test share
 * that query, so a field set on one side is seen by the other. `empresa` and `linha` pick the
 * plant and must be set before `abre()` or `FiltroPadrao`. Dialogs are driven through
 * `screen.seam`: a handler or an answer has to be registered before the click that opens the
 * dialog, nested handlers inside the outer one. Stored results are read back with plain SQL, and
 * `erros()` is checked at the end of most tests.
 */
#include "OrdemCompraDetalheTest.h"
#include "fixtures/Screenshot.h"

#include "fixtures/LayoutCheck.h"
#include "framework/LoginDialog.h"
#include "framework/NumEdit.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/Error.h"
#include "platform/report/Render.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataTable.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menus.h"
#include "purchasing/U_Acerto.h"
#include "purchasing/U_OrdemCompraAdiantamento.h"
#include "purchasing/U_OrdemCompraDetalheInsereTabelaDesconto.h"
#include "purchasing/U_OrdemCompraDetalheRelAdiantamento.h"
#include "purchasing/U_RAdiantamentoRecibo.h"
#include "purchasing/ordem/AbaCabecalho.h"
#include "purchasing/ordem/AbaFinanceiro.h"
#include "purchasing/ordem/AbaItens.h"
#include "slaughter/U_GeraPesagemCarcaca.h"
#include "slaughter/U_OrdemCompraDetalheRomaneioAbate.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <string_view>

namespace {

using Detalhe = TF_OrdemCompraDetalhe;

// The demonstration data set, opened as the buyer opens it from the calendar.
class OrdemCompraDemoTest : public OrdemCompraDetalheDemoTest {
protected:
    // The production line is set before `abre()`, which opens the list for the current plant and
    // line. Tests for another plant change `empresa` and `linha` and call `abre()` again, or
    // refilter with `FiltroPadrao` and reopen the query.
    void SetUp() override {
        linha = 1;
        OrdemCompraDetalheTest::SetUp();
        abre();
    }
    // For a person to look at: set VORTA_SCREENSHOTS.
    void foto(QWidget& tela, const QString& nome) { EXPECT_TRUE(fixtures::screenshot(tela, nome)); }
};

} // namespace

// Opens the listed orders one after the other and checks that the header columns, many of them
// looked up from other tables, are filled. The carrier is the one column that may be empty, and
// only for freight type P.
TEST_F(OrdemCompraDemoTest, EveryDemoOrderOpensWithItsFullHeader) {
    db::Query& o = *registro->MainTable;
    // The keys are gathered before a form is opened, because the form works on this same query:
    // walking it with `next()` while forms edit and cancel it would tie the loop to wherever each
    // form left the cursor.
    std::vector<std::int64_t> chaves;
    for (o.first(); !o.eof(); o.next())
        chaves.push_back(o.field(u"Número Ordem Compra").asInteger());
    // Without a minimum the loop below would pass on an empty list.
    ASSERT_GE(chaves.size(), 5u);
    for (const std::int64_t chave : chaves) {
        SCOPED_TRACE(chave);
        ASSERT_TRUE(o.locate(QStringLiteral("Número Ordem Compra"), {chave}));
        detalhe(TOperacaoDetalhe::Altera, [&](Detalhe& d) {
            // The names are `char16_t` pointers, so the carrier's is compared through
            // `u16string_view`; a plain `!=` would compare addresses instead of text.
            for (const char16_t* campo :
                 {u"Pecuarista", u"Assessor Pecuário", u"Propriedade Rural", u"Cidade", u"UF",
                  u"Distância Total", u"Comprador Ordem Compra", u"Descrição Moeda",
                  u"Razão Social Transportadora", u"SIGLA", u"NUMERO_CAR"}) {
                // No carrier when the producer pays the freight.
                if (campo != std::u16string_view(u"Razão Social Transportadora") ||
                    o.field(u"Tipo Frete").asText() != QLatin1String("P")) {
                    EXPECT_FALSE(o.field(campo).asText().isEmpty())
                        << QString::fromUtf16(campo).toStdString();
                }
            }
            // Pictures are taken only of orders in state PE, at a fixed 1000x720, one for the
            // general tab and one for the receiving property.
            if (o.field(u"Situação").asText() == QLatin1String("PE")) {
                d.resize(1000, 720);
                d.selecionaAbaGeral();
                foto(d, QStringLiteral("ordem_geral"));
                d.PageControl1->setCurrentWidget(d.tbPropriedadeRecebimento);
                foto(d, QStringLiteral("ordem_propriedade_recebimento"));
            }
            // The form's edit is on the list's own query. Cancelling it leaves no pending edit
            // behind for the next `locate`.
            o.cancel();
        });
    }
    EXPECT_EQ(erros(), 0);
}

// Gives order 5009 a closed settlement straight in the database and checks that the form then
// opens with its save button disabled.
TEST_F(OrdemCompraDemoTest, ASettledOrderOpensReadOnly) {
    db::Query& o = *registro->MainTable;
    ASSERT_TRUE(o.locate(QStringLiteral("Número Ordem Compra"), {5009}));
    // Three rows are needed: the lot of order 5009, a settlement with `encerrado` 1 and
    // `cancelado` 0, and the `acerto_lote` row that ties the two together (90, 90). They are
    // written before the form opens, since the form decides from stored data whether the order may
    // be edited.
    testDb.sql("INSERT INTO vorta_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote) VALUES "
               "(90, 5009, 1);"
               "INSERT INTO vorta_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado, cancelado)"
               " VALUES (90, 5009, 1, 0);"
               "INSERT INTO vorta_pec.acerto_lote VALUES (90, 90)");
    detalhe(TOperacaoDetalhe::Altera, [&](Detalhe& d) {
        EXPECT_FALSE(d.B_Grava->isEnabled());
        d.resize(1000, 720);
        foto(d, QStringLiteral("ordem_somente_leitura"));
        o.cancel();
    });
    EXPECT_EQ(erros(), 0);
}

// At the second plant, which checks its prices against the daily quota.
// Looking changes nothing: calculated order 5001, whose stored total
// (306.236,40) is below its items' sum, and the first order of each state.
TEST_F(OrdemCompraDemoTest, OpeningAndLeavingAnUntouchedOrderOfEveryStateChangesNothing) {
    const QDate hoje = QDate::currentDate();
    // The filter takes effect with the `open()` that follows; orders slaughtered more than 90 days
    // ago or more than 30 days ahead stay out of the list.
    registro->FiltroPadrao(empresa, linha, hoje.addDays(-90), hoje.addDays(30));
    ordens().open();
    std::vector<int> ordensAbertas = {5001};
    // The inner query yields one order per state, the one with the lowest number, and the outer
    // one joins them into text such as "5001,5003". The conditions on plant, line and date mirror
    // the filter above, so that the orders found can also be opened from the list.
    const QStringList primeiras =
        QString::fromStdString(
            sql("SELECT string_agg(id::text, ',' ORDER BY id) FROM (SELECT min(id_ordem_compra_gado) id"
                " FROM vorta_pec.ordem_compra_gado WHERE codigo_empresa = 1 AND id_linha_producao = 1"
                " AND tipo_registro = 'C' AND data_abate >= current_date - 90 GROUP BY situacao) t"))
            .split(QLatin1Char(','));
    // Splitting an empty text would still give one element, so the exact count also proves that
    // the query found orders in six different states.
    EXPECT_EQ(primeiras.size(), 6);
    // Order 5001 is already first in the list and is skipped here, so it is not opened twice if it
    // happens to be the lowest of its state.
    for (const QString& id : primeiras)
        if (id.toInt() != 5001)
            ordensAbertas.push_back(id.toInt());
    // Read from the table before and after the forms. A form that recalculated the total from the
    // items on opening and stored it would change this value.
    EXPECT_EQ(coluna("valor_total", 5001), "306236.40");
    for (const int id : ordensAbertas)
        abreEDeixaSemMudar(id);
    EXPECT_EQ(coluna("valor_total", 5001), "306236.40");
    EXPECT_EQ(erros(), 0);
}

// A future-market order the producer has not answered reads as pending:
// opening, saving twice and closing it asks nothing and writes nothing; the
// buyer ticking the box is what starts a pending negotiation.
TEST_F(OrdemCompraDemoTest, AnUnansweredFutureMarketOrderIsShownPendingAndNothingIsWritten) {
    const QDate hoje = QDate::currentDate();
    registro->FiltroPadrao(empresa, linha, hoje.addDays(-90), hoje.addDays(30));
    ordens().open();
    // Each order is opened twice: once through `abreEDeixaSemMudar`, then again with two attempts
    // at saving.
    for (const int id : {6006, 6011, 6015}) {
        SCOPED_TRACE(id);
        abreEDeixaSemMudar(id);
        // The snapshot is taken after the first opening, so the comparison below speaks for the
        // second opening and its saves alone.
        const std::string antes = colunasGravadas(id);
        // Messages pile up over the test, so silence is proved by an unchanged count and not by an
        // empty list.
        const std::size_t vistas = mensagens().size();
        altera(id, [&](Detalhe& d) {
            EXPECT_FALSE(d.DBTextSituacaoMercadoFuturo->isHidden());
            EXPECT_EQ(ordens().field(u"DESCR_SIT_NEGOCIACAO_M_FUTURO").asText(), QStringLiteral("Pendente"));
            // Showing "Pendente" must come from a calculated text and not from a value put into
            // the record, or the record would already count as altered here.
            EXPECT_FALSE(RegistroAlterado(&ordens()));
            // The second click shows that a save does not itself leave something to save. The loop
            // ends early if the first save disables the button.
            for (int vez = 0; vez < 2 && d.B_Grava->isEnabled(); ++vez)
                d.B_Grava->click();
            // No answer is queued for this close. A question about unsaved changes would raise the
            // message count checked below.
            d.close();
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(mensagens().size(), vistas) << ultimaMensagem().toStdString();
        EXPECT_EQ(colunasGravadas(id), antes);
    }
    // Order 6012 is no future-market negotiation until the buyer ticks it.
    altera(6012, [&](Detalhe& d) {
        ASSERT_TRUE(d.ckbNegociacaoMercadoFuturo->isEnabled());
        // A real click and not a field assignment, because it is the box's own handling that also
        // sets the negotiation state to "P".
        d.ckbNegociacaoMercadoFuturo->click();
        EXPECT_EQ(ordens().field(u"SITUACAO_NEGOCIACAO_M_FUTURO").asText(), QStringLiteral("P"));
        EXPECT_FALSE(d.DBTextSituacaoMercadoFuturo->isHidden());
        d.B_Grava->click();
        // Leftover answers are dropped first, so that the No meets the question asked on closing,
        // if one comes. What is still unused afterwards is dropped as well, or it would answer a
        // later dialog of the test.
        screen.seam->dropUnusedAnswers();
        screen.seam->answer(ui::mrNo);
        d.close();
        screen.seam->dropUnusedAnswers();
    });
    // Both columns in one text: "1" for the ticked box followed by "P" for the pending state. As
    // the close was answered with No, the values must have come from the save button.
    EXPECT_EQ(coluna("concat(negociacao_mercado_futuro, situacao_negociacao_m_futuro)", 6012), "1P");
    EXPECT_EQ(erros(), 0);
}

// Every demo order of both plants, every tab of its detail visited and the
// form left: no stored column of the order or its items changes (the demo
// stores what the system would have computed).
TEST_F(OrdemCompraDemoTest, VisitingEveryTabOfEveryDemoOrderChangesNoStoredColumn) {
    // Each order is packed as company:line:number, for example "1:1:5001", so that one query
    // carries all that the loop needs to reach orders of different plants.
    const QStringList linhas =
        QString::fromStdString(sql("SELECT string_agg(concat(codigo_empresa, ':', id_linha_producao, ':',"
                                   " id_ordem_compra_gado), ',' ORDER BY id_ordem_compra_gado)"
                                   " FROM vorta_pec.ordem_compra_gado WHERE tipo_registro = 'C'"))
            .split(QLatin1Char(','));
    // Proves that the query found a real set of orders; an empty text would split into a single
    // element.
    ASSERT_GT(linhas.size(), 10);
    for (const QString& l : linhas) {
        const QStringList partes = l.split(QLatin1Char(':'));
        const int id = partes.value(2).toInt();
        SCOPED_TRACE(id);
        // The plant of the order replaces the fixture's before the list is filtered; with the
        // former values `locate` would not find orders of the other plant.
        empresa = partes.value(0).toInt();
        linha = partes.value(1).toInt();
        // The window of 400 days to both sides is far wider than in the other tests, because the
        // SQL above has no date condition and each order it returned must be in the list.
        registro->FiltroPadrao(empresa, linha, QDate::currentDate().addDays(-400),
                               QDate::currentDate().addDays(400));
        ordens().open();
        ASSERT_TRUE(ordens().locate(QStringLiteral("Número Ordem Compra"), {id}));
        const std::string antes = colunasGravadas(id);
        detalhe(TOperacaoDetalhe::Altera, [&](Detalhe& d) {
            // Switching to a tab is what makes it load its data, so each visible one is made
            // current once. Hidden tabs are out of the user's reach and are passed over.
            for (int aba = 0; aba < d.PageControl2->count(); ++aba)
                if (d.PageControl2->isTabVisible(aba))
                    d.PageControl2->setCurrentIndex(aba);
            screen.seam->dropUnusedAnswers();
            // A question about saving is answered with No. The comparison below therefore covers
            // what the tabs write on their own while being visited, not what a save would write.
            screen.seam->answer(ui::mrNo);
            d.close();
            screen.seam->dropUnusedAnswers();
        });
        EXPECT_EQ(colunasGravadas(id), antes);
    }
    EXPECT_EQ(erros(), 0);
}

// The demo as the system leaves it: every slaughtered lot's price rows pay
// each weighed carcass once, an order's price table is the one in force on its
// slaughter day (order 5011 slaughters after table 104 ended) and a price
// row's age its animals'.
TEST_F(OrdemCompraDemoTest, EveryDemoLotPricesItsCarcassesAndOrder5011HasTheTableInForce) {
    // Lists the lots whose two counts differ, as lot:weighed/paid; a lot with 10 weighings and 9
    // paid heads would appear as "7102:10/9". The LEFT JOIN keeps lots that have no price rows,
    // and IS DISTINCT FROM counts their null as a difference where `<>` would pass over it. With
    // no differing lot `string_agg` is null, which `coalesce` turns into the expected empty text.
    EXPECT_EQ(
        sql("SELECT coalesce(string_agg(concat(c.id_lote_abate, ':', c.pesadas, '/', p.pagas), ','), '')"
            "  FROM (SELECT id_lote_abate, count(*) pesadas FROM vorta_pec.carcaca_pesagem"
            "         GROUP BY id_lote_abate) c"
            "  LEFT JOIN (SELECT id_lote_abate, sum(quantidade) pagas FROM vorta_pec.lote_abate_preco"
            "              WHERE tipo_peso = 'M' GROUP BY id_lote_abate) p USING (id_lote_abate)"
            " WHERE p.pagas IS DISTINCT FROM c.pesadas"),
        "");
    // The join returns the table's number only if it is active and its validity holds the
    // slaughter day, so a wrong table gives either another number or an empty result.
    EXPECT_EQ(sql("SELECT o.id_preco_originacao FROM vorta_pec.ordem_compra_gado o"
                  "  JOIN vorta_pec.preco_originacao t ON t.id_preco_originacao = o.id_preco_originacao"
                  " WHERE o.id_ordem_compra_gado = 5011"
                  "   AND o.data_abate BETWEEN t.vigencia_inicial AND t.vigencia_final AND t.situacao = 'A'"),
              "105");
    // No order carries a table whose validity does not hold its slaughter day.
    EXPECT_EQ(sql("SELECT coalesce(string_agg(o.id_ordem_compra_gado::text, ','), '')"
                  "  FROM vorta_pec.ordem_compra_gado o"
                  "  JOIN vorta_pec.preco_originacao t ON t.id_preco_originacao = o.id_preco_originacao"
                  " WHERE NOT (o.data_abate BETWEEN t.vigencia_inicial AND t.vigencia_final)"),
              "");
    // A price row's age is its animals' age.
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.lote_abate_preco p"
                  "  JOIN vorta_pec.carcaca_pesagem cp ON cp.id_lote_abate = p.id_lote_abate"
                  "   AND cp.id_classificacao_pesagem = p.id_classificacao_pesagem"
                  "   AND cp.id_tipificacao_gado = p.id_tipificacao_gado"
                  "   AND cp.id_qualidade_carcaca = p.id_qualidade_carcaca"
                  "  JOIN vorta_pec.registro_abate r ON r.id_carcaca_pesagem = cp.id_carcaca_pesagem"
                  " WHERE p.id_idade IS DISTINCT FROM r.id_idade AND p.id_idade IS NOT NULL"),
              "0");
}

// Saving an untouched order, as the save button or an item button (which
// saves the order first) does, writes every column back as it was.
TEST_F(OrdemCompraDemoTest, SavingAnUntouchedOrderOfEveryStateChangesNoStoredColumn) {
    const QDate hoje = QDate::currentDate();
    registro->FiltroPadrao(empresa, linha, hoje.addDays(-90), hoje.addDays(30));
    ordens().open();
    // One order per state again, chosen as in the test that opens and leaves them, so the save is
    // tried on editable and on read-only orders alike.
    const QStringList ids =
        QString::fromStdString(
            sql("SELECT string_agg(id::text, ',' ORDER BY id) FROM (SELECT "
                "min(id_ordem_compra_gado) id FROM vorta_pec.ordem_compra_gado"
                " WHERE codigo_empresa = 1 AND id_linha_producao = 1 AND tipo_registro = 'C'"
                " AND data_abate >= current_date - 90 GROUP BY situacao) t"))
            .split(QLatin1Char(','));
    // Orders from before these columns existed hold null; the screen shows 0.
    sql("UPDATE vorta_pec.ordem_compra_gado SET rastreado = NULL WHERE id_ordem_compra_gado = " +
        ids.first().toStdString());
    // The second column has to be null in the demo data already; otherwise the case with an empty
    // value would not be tested for it.
    ASSERT_EQ(coluna("coalesce(CAST(desconsidera_despesa_acessoria AS text), 'null')", ids.first().toInt()),
              "null");
    // Counts the saves that were really triggered, since read-only orders pass through the loops
    // without one.
    int gravadas = 0;
    for (const QString& texto : ids) {
        const int id = texto.toInt();
        SCOPED_TRACE(id);
        // The two routes to a save are taken in separate openings, each with its own snapshot, so
        // a failure tells which one changed the data.
        for (const bool peloItem : {false, true}) {
            SCOPED_TRACE(peloItem ? "item button" : "save button");
            const std::string antes = colunasGravadas(id);
            altera(id, [&](Detalhe& d) {
                if (peloItem) {
                    d.pageControlItens->setCurrentWidget(d.tabItens);
                    // Where the item button is disabled or the order has no items, this route does
                    // not exist; the lambda returns early and nothing is counted.
                    if (!d.itens().SpeedButton11->isEnabled() ||
                        d.itens().Q_Item_Ordem_Compra_Gado->isEmpty())
                        return;
                    // The item dialog is cancelled as soon as it opens, which leaves the save of
                    // the order that precedes it as the only possible writer. The handler must be
                    // in place before the click.
                    screen.seam->whileModal([](QDialog&) { return ui::mrCancel; });
                    d.itens().SpeedButton11->click();
                    ++gravadas;
                } else if (d.B_Grava->isEnabled()) {
                    d.B_Grava->click();
                    ++gravadas;
                }
                screen.seam->dropUnusedAnswers();
                screen.seam->answer(ui::mrNo);
                d.close();
                screen.seam->dropUnusedAnswers();
            });
            EXPECT_EQ(colunasGravadas(id), antes);
        }
    }
    // Guards the comparisons above against passing merely because the save buttons were disabled.
    EXPECT_GE(gravadas, 4);
    // What the user does change is written: ticked, then unticked again.
    const int id = ids.first().toInt();
    // The order of the values matters: both columns start as null, so 1 and then 0 are each a real
    // change. Starting with 0 could not be told apart from the 0 the screen shows for null.
    for (const int valor : {1, 0}) {
        altera(id, [&](Detalhe& d) {
            ASSERT_TRUE(d.B_Grava->isEnabled());
            // The values go into the shared query, where the form's save button picks them up.
            for (const char16_t* campo : {u"DESCONSIDERA_DESPESA_ACESSORIA", u"RASTREADO"})
                ordens().field(campo).setInteger(valor);
            d.B_Grava->click();
            screen.seam->dropUnusedAnswers();
            screen.seam->answer(ui::mrNo);
            d.close();
            screen.seam->dropUnusedAnswers();
        });
        // Joining with `||` gives null as soon as one part is null, so a column that was not
        // written cannot pass; the expected texts are "1 1" and then "0 0".
        EXPECT_EQ(coluna("desconsidera_despesa_acessoria || ' ' || rastreado", id),
                  std::to_string(valor) + " " + std::to_string(valor));
    }
    EXPECT_EQ(erros(), 0);
}

// Fills in the header of a new order at the second plant the way the buyer does, saves it, and
// checks the stored row: one more order, in state PE, dated today and belonging to company 2.
TEST_F(OrdemCompraDemoTest, ANewOrderIsSavedOnItsDay) {
    empresa = 2;
    linha = 3;
    abre();
    const std::string antes = testDb.sql("SELECT count(*) FROM vorta_pec.ordem_compra_gado");
    db::Query& o = *registro->MainTable;
    detalhe(TOperacaoDetalhe::Novo, [&](Detalhe& d) {
        // The buyer is the session user's employee.
        EXPECT_EQ(d.DBEdit7->text(), QStringLiteral("15"));
        // Assigning a field moves no focus, so the exit handler that fills in the dependent data
        // is called by hand after each value. The sequence is that of the header: adviser,
        // producer, then the rural property.
        o.field(u"Código Assessor").setInteger(2110);
        d.cabecalho().DBEdit1Exit();
        // The legal-entity producer: its registration is in today's cache.
        o.field(u"Código Pecuarista").setInteger(1004);
        d.cabecalho().DBEdit2Exit();
        o.field(u"ID_PROPRIEDADE_RURAL").setInteger(7104);
        d.cabecalho().DBEdit3Exit();
        // The city was not entered; it follows from property 7104 once its exit handler has run.
        EXPECT_EQ(o.field(u"Cidade").asText(), QStringLiteral("CANARANA"));
        o.field(u"SIGLA").setText(QStringLiteral("MI"));
        d.cabecalho().DBEdt_ProcedenciaExit();
        d.B_Grava->click();
        // A successful save of a new order closes the form. If it stays open, the last message
        // tells why, and the empty check is needed because `back()` on an empty list is undefined.
        EXPECT_FALSE(d.isVisible()) << (screen.seam->messages().empty()
                                            ? std::string()
                                            : screen.seam->messages().back().text.toStdString());
    });
    EXPECT_EQ(testDb.sql("SELECT count(*) FROM vorta_pec.ordem_compra_gado"),
              std::to_string(std::stoi(antes) + 1));
    // The new order is found as the highest number. `data_abate = current_date` prints as "t", and
    // as `concat_ws` leaves nulls out, a missing value shortens the text and fails the comparison.
    EXPECT_EQ(testDb.sql("SELECT concat_ws('|', situacao, data_abate = current_date, id_propriedade_rural,"
                         " id_destino_abate, codigo_funcionario) FROM vorta_pec.ordem_compra_gado"
                         " WHERE id_ordem_compra_gado = (SELECT max(id_ordem_compra_gado)"
                         " FROM vorta_pec.ordem_compra_gado)"),
              "PE|t|7104|1|15");
    EXPECT_EQ(testDb.sql("SELECT codigo_empresa FROM vorta_pec.ordem_compra_gado WHERE id_ordem_compra_gado ="
                         " (SELECT max(id_ordem_compra_gado) FROM vorta_pec.ordem_compra_gado)"),
              "2");
    EXPECT_EQ(erros(), 0);
}

// --- slaughter lots of the demo ---------------------------------------------------------

namespace {

// Enters a login re-check with the demo buyer's password.
void senhaDoComprador(fixtures::SeamGuard& screen) {
    // Only registers the handler, so it has to be called right before the click that opens the
    // login. The cast takes the next dialog to be a `LoginDialog` without checking it.
    screen.seam->whileModal([](QDialog& dialogo) {
        QApplication::setActiveWindow(&dialogo);
        auto& login = static_cast<framework::LoginDialog&>(dialogo);
        login.Edit2->setText(QString::fromStdString(fixtures::buyer().password));
        login.B_Ok->click();
        // Returns the result the dialog set for itself after OK, so a refused password reaches the
        // caller as a refusal and is not hidden by a fixed `mrOk`.
        return dialogo.result();
    });
}

} // namespace

// Order 5010: its lots in every state, the prices of the slaughtered lot with
// their totals, the price-change mode; then the generator, revealed by
// "Visualizar Tudo", weighs the lot in the pens, whose prices then show.
TEST_F(OrdemCompraDemoTest, TheLotsTabShowsTheDemoLotsPricesAndTheGenerator) {
    db::Query& o = *registro->MainTable;
    ASSERT_TRUE(o.locate(QStringLiteral("Número Ordem Compra"), {5010}));
    detalhe(TOperacaoDetalhe::Altera, [&](Detalhe& d) {
        d.resize(1200, 820);
        d.PageControl2->setCurrentWidget(d.TabSheet12);
        EXPECT_EQ(d.lotes().Q_LoteAbate->recordCount(), 5);
        // The price and total queries follow the current lot: the row chosen here decides what the
        // checks below read. Lot 7102 has six price rows, while lot 7101 has none until the
        // generator has run.
        ASSERT_TRUE(d.lotes().Q_LoteAbate->locate(QStringLiteral("ID_LOTE_ABATE"), {7102}));
        EXPECT_EQ(d.lotes().Q_LoteAbatePreco->recordCount(), 6);
        EXPECT_GT(d.lotes().Q_TotalLAPreco->field(u"TOTAL_GERAL").asDecimal(), db::Decimal(0));
        EXPECT_GT(d.lotes().Q_TotalLAPreco->field(u"BONUS_FIDELIDADE").asDecimal(), db::Decimal(0));
        // The producer of 5010 is a legal entity: the company's rate for one,
        // with the decimal comma.
        EXPECT_EQ(d.lotes().lblFunrural->text(), "2,05") << "the rate with the decimal comma";
        // Heads are counted whole.
        for (const char* coluna : {"QUANTIDADE", "QUANTIDADE_ACERTO"}) {
            ui::CxGridBandedTableView& v = *d.lotes().cxGrid1DBBandedTableView1;
            const int i =
                v.indexOfColumn(QStringLiteral("cxGrid1DBBandedTableView1") + QLatin1String(coluna));
            ASSERT_GE(i, 0) << coluna;
            const QString texto = v.table().model()->index(0, i).data().toString();
            EXPECT_FALSE(texto.isEmpty()) << coluna;
            // The comma is the decimal separator on screen, so a head count formatted like "12,00"
            // fails here while "12" passes.
            EXPECT_FALSE(texto.contains(QLatin1Char(','))) << coluna << ": " << texto.toStdString();
        }
        foto(d, QStringLiteral("lotes_carcacas"));
        // Moving to another lot and back checks the button as it stands after a change of row, not
        // just as it was when the tab first opened.
        ASSERT_TRUE(d.lotes().Q_LoteAbate->locate(QStringLiteral("ID_LOTE_ABATE"), {7103}));
        ASSERT_TRUE(d.lotes().Q_LoteAbate->locate(QStringLiteral("ID_LOTE_ABATE"), {7102}));
        EXPECT_FALSE(d.lotes().SpeedButton1->isEnabled()) << "a dead-weight lot whose weighing is open";
        o.cancel();
    });
    // Closes the weighing of lot 7102 directly in the table, between the two openings. The price
    // button was disabled while the weighing was open, and the form reads the new state when it
    // opens again.
    sql("UPDATE vorta_pec.lote_abate SET data_encerramento = sysdate(), usuario_encerramento = 'COMPRADOR'"
        " WHERE id_lote_abate = 7102");
    detalhe(TOperacaoDetalhe::Altera, [&](Detalhe& d) {
        d.resize(1200, 820);
        d.PageControl2->setCurrentWidget(d.TabSheet12);
        ASSERT_TRUE(d.lotes().Q_LoteAbate->locate(QStringLiteral("ID_LOTE_ABATE"), {7102}));
        // Changing prices asks for a fresh login. The handler serves a single dialog, which is why
        // it is registered once more before "Visualizar1" below.
        senhaDoComprador(screen);
        d.lotes().SpeedButton1->click();
        EXPECT_TRUE(d.lotes().login_alteracao_LoteAbatePreco);
        EXPECT_FALSE(d.lotes().cxGrid1DBBandedTableView1->isReadOnly());
        foto(d, QStringLiteral("lotes_alteracao_precos"));
        // Leaves the price rows' edit mode before another lot is selected.
        d.lotes().Q_LoteAbatePreco->cancel();
        // The generator for the lot in the pens.
        senhaDoComprador(screen);
        d.lotes().Visualizar1->click();
        ASSERT_TRUE(d.lotes().SpeedButton2->isVisibleTo(&d));
        ASSERT_TRUE(d.lotes().Q_LoteAbate->locate(QStringLiteral("ID_LOTE_ABATE"), {7101}));
        EXPECT_EQ(d.lotes().Q_LoteAbatePreco->recordCount(), 0);
        // Handles the generator's window: fills in its three numbers, runs the last field's exit
        // handler by hand, and queues the Yes for the question that leaving raises.
        screen.seam->whileModal([&](QDialog& g) {
            auto& gerador = static_cast<TF_GeraPesagemCarcaca&>(g);
            // The 10 entered here is the number of heads that the sum of the lot's price rows must
            // give after the run.
            gerador.NumEdit1->setValue(10);
            gerador.NumEdit2->setValue(130);
            gerador.NumEdit3->setValue(1);
            gerador.NumEdit3Exit();
            foto(gerador, QStringLiteral("lotes_gerador"));
            screen.seam->answer(ui::mrYes);
            gerador.B_Sair->click();
            return ui::mrOk;
        });
        d.lotes().SpeedButton2->click();
        EXPECT_GT(d.lotes().Q_LoteAbatePreco->recordCount(), 0);
        // The total is taken from the table, so it proves that the generated prices were stored
        // and are not just shown in the grid.
        EXPECT_EQ(sql("SELECT sum(quantidade) FROM vorta_pec.lote_abate_preco WHERE id_lote_abate = 7101"),
                  "10");
        o.cancel();
    });
    EXPECT_EQ(erros(), 0);
}

// The lots tab shows each lot's Funrural as the statements take it, at the
// rate it shows: order 5103's settlement 8821 holds 2032.18, each lot its
// price rows' 1.5 % in cents: lot 7121 758.58 + 260.91 (of 50572.30 and
// 17393.90) = 1019.49, lot 7122 749.92 + 262.77 (of 49994.57 and 17517.70) =
// 1012.69, as statement B prints them; order 5001 is not settled: each price
// row's 1.5 %, in cents.
TEST_F(OrdemCompraDemoTest, TheLotsTabShowsTheFunruralTheStatementsTake) {
    db::Query& o = *registro->MainTable;
    const struct {
        std::int64_t empresa, linha, ordem, lote;
        std::string funrural;
    } casos[] = {
        {2, 3, 5103, 7121, "1019.49"},
        {2, 3, 5103, 7122, "1012.69"},
        {1, 1, 5001, 7001,
         sql("SELECT sum(round(round(peso_liquido * valor_unitario / 15, 2) * 1.5 / 100, 2))"
             " FROM vorta_pec.lote_abate_preco WHERE id_lote_abate = 7001 AND tipo_peso = 'M'")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lote);
        // The cases belong to two plants, so the fixture's plant and the list are switched before
        // each order is looked up.
        empresa = c.empresa;
        linha = c.linha;
        registro->FiltroPadrao(empresa, linha, QDate::currentDate().addDays(-90), QDate::currentDate());
        ordens().open();
        ASSERT_TRUE(o.locate(QStringLiteral("Número Ordem Compra"), {c.ordem}));
        detalhe(TOperacaoDetalhe::Altera, [&](Detalhe& d) {
            d.PageControl2->setCurrentWidget(d.TabSheet12);
            ASSERT_TRUE(d.lotes().Q_LoteAbate->locate(QStringLiteral("ID_LOTE_ABATE"), {c.lote}));
            // The label is text with a decimal comma, the form's rate a decimal number; both are
            // checked because the statements receive each of them separately.
            EXPECT_EQ(d.lotes().lblFunrural->text(), "1,5");
            EXPECT_EQ(d.v_aliquota_funrural, db::Decimal::parse(u"1.5"));
            EXPECT_EQ(d.lotes().Q_TotalLAPreco->field(u"VALOR_FUNRURAL").asDecimal(),
                      db::Decimal::parse(QString::fromStdString(c.funrural)));
            o.cancel();
        });
    }
    EXPECT_EQ(erros(), 0);
}

// Order 5001's lot 7001, not settled: the lots tab, both statements with its
// rendering cow and LAYOUT_N show one Funrural, its 19 price rows' 1.5 % each
// in cents, 4536.56 (the whole value 302436.04 at 1.5 % would be 4536.54),
// at the rate the producer's Funrural is charged at, as the tab shows it.
TEST_F(OrdemCompraDemoTest, Order5001ShowsOneFunruralEverywhere) {
    const db::Decimal funrural = db::Decimal::parse(u"4536.56");
    db::Query& o = *registro->MainTable;
    registro->FiltroPadrao(empresa, linha, QDate::currentDate().addDays(-90), QDate::currentDate());
    ordens().open();
    ASSERT_TRUE(o.locate(QStringLiteral("Número Ordem Compra"), {5001}));
    // Rate and label are carried out of the form, because the statements below are built without
    // it and have to be given the same values.
    db::Decimal aliquota;
    QString rotulo;
    detalhe(TOperacaoDetalhe::Altera, [&](Detalhe& d) {
        d.PageControl2->setCurrentWidget(d.TabSheet12);
        ASSERT_TRUE(d.lotes().Q_LoteAbate->locate(QStringLiteral("ID_LOTE_ABATE"), {7001}));
        EXPECT_EQ(d.lotes().Q_TotalLAPreco->field(u"TOTAL_GERAL").asDecimal(),
                  db::Decimal::parse(u"302436.04"));
        EXPECT_EQ(d.lotes().Q_TotalLAPreco->field(u"VALOR_FUNRURAL").asDecimal(), funrural);
        aliquota = d.v_aliquota_funrural;
        rotulo = d.lotes().lblFunrural->text();
        o.cancel();
    });
    EXPECT_EQ(aliquota, db::Decimal::parse(u"1.5"));
    // Key 1 is emptied and then filled with lot 7001 alone, ahead of the statements that are asked
    // to filter by lot.
    fixtures::exec(host.get(), "DELETE FROM vorta.clausula_in WHERE chave = 1");
    fixtures::exec(host.get(), "INSERT INTO vorta.clausula_in (chave, numero) VALUES (1, 7001)");
    for (const char* layout : {"A", "B"}) {
        SCOPED_TRACE(layout);
        // The layout is a setting of the company stored in the database, so it is updated before
        // the statement's window is created and reads it.
        sql(std::string("UPDATE vorta_pec.parametros SET layout_acerto = '") + layout +
            "' WHERE codigo_empresa = 1");
        // The window is not shown here: its inputs are assigned first, and `FormShow` is then
        // called by hand to do the preparation that depends on them.
        TF_OrdemCompraDetalheRelAdiantamento acerto(nullptr);
        acerto.vORDEM_COMPRA = 5001;
        acerto.vFILTRA_LOTE_ABATE = 1;
        acerto.vIMPRIME_RECIBO_UNICO = 1;
        acerto.v_aliquota_funrural = aliquota;
        acerto.v_rotulo_funrural = rotulo;
        acerto.FormShow();
        acerto.ckbImprimirGraxaria->setChecked(true);
        // Producing the statement opens a further dialog, which is cancelled at once; the queries
        // stay open and can be read afterwards.
        screen.seam->whileModal([](QDialog&) { return int(ui::mrCancel); });
        acerto.B_VisualizaClick();
        // Each layout has a query of its own, and the Funrural column is named differently in the
        // two. Comparing `*layout` looks at the first character, not at the pointer.
        db::Query& q = *layout == 'A' ? *acerto.Q_RelatorioA : *acerto.Q_RelatorioB;
        ASSERT_FALSE(q.isEmpty());
        q.first();
        EXPECT_EQ(q.field(*layout == 'A' ? u"VALOR_FUNRURAL" : u"FUNRURAL").asDecimal(), funrural);
    }
    TF_OrdemCompraDetalheRomaneioAbate n(nullptr);
    n.abreRomaneio(7001);
    db::Decimal negociacao;
    db::Query& g = *n.Q_Negociacao;
    // This layout has no single total to compare, so the Funrural is added up over the negotiation
    // rows and must still come to 4536.56.
    for (g.first(); !g.eof(); g.next())
        negociacao = negociacao + g.field(u"VALOR_FUNRURAL").asDecimal();
    EXPECT_EQ(negociacao, funrural);
    EXPECT_EQ(erros(), 0);
}

// The settlement report window leaves with Esc from any of its fields, as
// every other window of the house does.
TEST_F(OrdemCompraDemoTest, TheSettlementReportClosesWithEscape) {
    TF_OrdemCompraDetalheRelAdiantamento acerto(nullptr);
    acerto.vORDEM_COMPRA = 5001;
    acerto.vFILTRA_LOTE_ABATE = 1;
    acerto.vIMPRIME_RECIBO_UNICO = 1;
    // Shown without a modal loop, so the test goes on and can send the key itself.
    acerto.show();
    ASSERT_TRUE(acerto.isVisible());
    EXPECT_EQ(acerto.windowTitle(), "Relatório de Acerto");
    // The key goes to a check box and not to the window, which proves that Esc works while a child
    // widget has the focus.
    acerto.ckbImprimirGraxaria->setFocus();
    QTest::keyClick(acerto.ckbImprimirGraxaria, Qt::Key_Escape);
    EXPECT_FALSE(acerto.isVisible());
    EXPECT_EQ(erros(), 0);
}

// Each company's demo lot on the lots tab: the tab's totals and the statement
// "Imprimir Acerto" opens agree to the cent, before and after a price row is
// corrected after "Altera Preços", saved, corrected back and saved again, the
// form closed with Esc and opened again. Per arroba, at 1.5 %:
//   5001 lot 7001 row 12, 4865 kg: at 305 4865 x 305 / 15 = 98921.67 (Funrural
//   1483.83); at 310.035 100554.685 -> 100554.69 (a half away from zero; the
//   even neighbour would be .68), Funrural 1508.3204 -> 1508.32; the lot
//   302436.04 - 98921.67 + 100554.69 = 304069.06, Funrural 4536.56 - 1483.83 +
//   1508.32 = 4561.05. The company types the row's Funrural: the row keeps
//   what the rate gives, 1483.83 once the price is back.
//   5103 lot 7121 (company 2) is in settlement 8821: its prices are not
//   changed any more; the tab and statement B show its 67966.20 and its share
//   of the settlement's Funrural, 1019.49.
TEST_F(OrdemCompraDemoTest, TheLotsTabAndItsStatementAgreeAcrossTwoPriceSavesOfEachCompany) {
    // A short form for decimals in this test, which is why the forms are called `f` here and not
    // `d` as elsewhere.
    const auto d = [](const char* t) { return db::Decimal::parse(QString::fromLatin1(t)); };
    // `original` and the two figures after it describe the price row before the correction, the
    // `corrigido` group the row and the lot after it. With `corrige` false the lot is settled and
    // those texts stay empty, since no code path parses them. `gravado` is the row as stored at
    // the end.
    const struct {
        std::int64_t empresa, linha, ordem, lote, linhaPreco;
        const char *totalLote, *funruralLote;
        bool corrige;
        const char *original, *total, *funruralLinha;
        const char *corrigido, *totalCorrigido, *funruralLinhaCorrigida, *totalLoteCorrigido,
            *funruralLoteCorrigido;
        const char* layout;
        std::string gravado;
    } casos[] = {
        {1, 1, 5001, 7001, 12, "302436.04", "4536.56", true, "305", "98921.67", "1483.83", "310.035",
         "100554.69", "1508.32", "304069.06", "4561.05", "A", "305.000|1483.83"},
        {2, 3, 5103, 7121, 56, "67966.20", "1019.49", false, "", "", "", "", "", "", "", "", "B",
         "309.500|0.00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ordem);
        empresa = c.empresa;
        linha = c.linha;
        registro->FiltroPadrao(empresa, linha, QDate::currentDate().addDays(-90), QDate::currentDate());
        ordens().open();
        // Reads the price row past the form, as unit price with three decimals and Funrural, for
        // example "305.000|1483.83".
        const auto gravada = [&] {
            return sql("SELECT concat_ws('|', valor_unitario::numeric(12,3), valor_desconto_funrural)"
                       " FROM vorta_pec.lote_abate_preco WHERE id_lote_abate_preco = " +
                       std::to_string(c.linhaPreco));
        };
        // Compares the lot's gross and Funrural with the case and checks that the net follows from
        // the other columns: gross less Funrural plus the three bonuses. For lot 7001 that is
        // 302436.04 - 4536.56 = 297899.48 before bonuses.
        const auto totais = [&](Detalhe& f, const char* totalLote, const char* funruralLote) {
            db::Query& t = *f.lotes().Q_TotalLAPreco;
            EXPECT_EQ(t.field(u"TOTAL_GERAL").asDecimal(), d(totalLote));
            EXPECT_EQ(t.field(u"VALOR_FUNRURAL").asDecimal(), d(funruralLote));
            EXPECT_EQ(t.field(u"VALOR_LIQUIDO").asDecimal(),
                      t.field(u"TOTAL_GERAL").asDecimal() - t.field(u"VALOR_FUNRURAL").asDecimal() +
                          t.field(u"BONUS_FIDELIDADE").asDecimal() + t.field(u"BONUS_UE").asDecimal() +
                          t.field(u"BONUS_QUALIDADE").asDecimal());
        };
        // Sets the row's unit price in price-change mode and saves it; the
        // row's and the lot's figures after the save.
        const auto corrige = [&](Detalhe& f, const char* unitario, const char* total,
                                 const char* funruralLinha, const char* totalLote, const char* funruralLote) {
            SCOPED_TRACE(unitario);
            db::Query& p = *f.lotes().Q_LoteAbatePreco;
            ASSERT_TRUE(p.locate(QStringLiteral("ID_LOTE_ABATE_PRECO"), {c.linhaPreco}));
            // After a first save the query is back in browse state, so the second correction has
            // to start the edit itself.
            if (!p.isEditing())
                p.edit();
            p.field(u"VALOR_UNITARIO").setDecimal(d(unitario));
            // Checked before the post: the total must follow the unit price as soon as it is set.
            // At 310.035 it is 100554.685, shown as 100554.69.
            EXPECT_EQ(p.field(u"TOTAL").asDecimal(), d(total));
            p.post();
            // Browse state is the proof that the post went through; a rejected row stays in edit,
            // and the last message is then printed as the reason.
            ASSERT_EQ(p.state(), db::Query::State::Browse) << ultimaMensagem().toStdString();
            // The row is located again so that the figures are read from it whichever row the save
            // left current.
            ASSERT_TRUE(p.locate(QStringLiteral("ID_LOTE_ABATE_PRECO"), {c.linhaPreco}));
            EXPECT_EQ(p.field(u"TOTAL").asDecimal(), d(total));
            EXPECT_EQ(p.field(u"VALOR_DESCONTO_FUNRURAL").asDecimal(), d(funruralLinha));
            totais(f, totalLote, funruralLote);
        };
        // The lot's statement as "Imprimir Acerto" opens it, the rendering
        // carcasses printed: its gross and its Funrural are the tab's.
        const auto acerto = [&](Detalhe& f, const char* totalLote, const char* funruralLote) {
            // Counts the openings. If the button opened nothing, the checks inside the handler
            // would not run and the test would pass without them.
            int aberto = 0;
            screen.seam->whileModal([&](QDialog& shown) {
                // The cast to a reference throws if another dialog comes up, so the checks cannot
                // run against the wrong window.
                auto& relatorio = dynamic_cast<TF_OrdemCompraDetalheRelAdiantamento&>(shown);
                ++aberto;
                EXPECT_EQ(relatorio.v_aliquota_funrural, d("1.5"));
                relatorio.ckbImprimirGraxaria->setChecked(true);
                // Registered inside the outer handler, because the dialog it answers opens from
                // `B_VisualizaClick` while the statement is still showing.
                screen.seam->whileModal([](QDialog&) { return int(ui::mrCancel); });
                relatorio.B_VisualizaClick();
                const bool a = *c.layout == 'A';
                db::Query& q = a ? *relatorio.Q_RelatorioA : *relatorio.Q_RelatorioB;
                EXPECT_FALSE(q.isEmpty());
                q.first();
                EXPECT_EQ(q.field(a ? u"TOTAL_GERAL" : u"VALOR_TOTAL_GRUPO").asDecimal(), d(totalLote));
                EXPECT_EQ(q.field(a ? u"VALOR_FUNRURAL" : u"FUNRURAL").asDecimal(), d(funruralLote));
                return int(ui::mrCancel);
            });
            f.lotes().cbxReciboUnico->setChecked(false);
            f.lotes().SpeedButton5->click();
            EXPECT_EQ(aberto, 1);
        };
        // Kept for the settled lot, whose row must come out exactly as it was.
        const std::string antes = gravada();
        ASSERT_TRUE(ordens().locate(QStringLiteral("Número Ordem Compra"), {c.ordem}));
        detalhe(TOperacaoDetalhe::Altera, [&](Detalhe& f) {
            QApplication::setActiveWindow(&f);
            f.PageControl2->setCurrentWidget(f.TabSheet12);
            ASSERT_TRUE(f.lotes().Q_LoteAbate->locate(QStringLiteral("ID_LOTE_ABATE"), {c.lote}));
            totais(f, c.totalLote, c.funruralLote);
            acerto(f, c.totalLote, c.funruralLote);
            if (!c.corrige) {
                // The lot may look locked and still react, so the button is also clicked: no login
                // may open, the mode flag stays off and the grid stays read-only.
                EXPECT_FALSE(f.lotes().SpeedButton1->isEnabled()) << "a settled lot";
                const std::size_t formas = screen.seam->modalForms().size();
                f.lotes().SpeedButton1->click();
                EXPECT_EQ(screen.seam->modalForms().size(), formas) << "no login for a settled lot";
                EXPECT_FALSE(f.lotes().login_alteracao_LoteAbatePreco);
                EXPECT_TRUE(f.lotes().cxGrid1DBBandedTableView1->isReadOnly());
            } else {
                senhaDoComprador(screen);
                f.lotes().SpeedButton1->click();
                ASSERT_TRUE(f.lotes().login_alteracao_LoteAbatePreco);
                // The sequence is correct, print, correct back. The statement opened between the
                // two saves must already show the new 304069.06 and 4561.05, so it cannot be
                // working from figures read when the form opened.
                corrige(f, c.corrigido, c.totalCorrigido, c.funruralLinhaCorrigida, c.totalLoteCorrigido,
                        c.funruralLoteCorrigido);
                acerto(f, c.totalLoteCorrigido, c.funruralLoteCorrigido);
                corrige(f, c.original, c.total, c.funruralLinha, c.totalLote, c.funruralLote);
            }
            const std::size_t vistas = mensagens().size();
            QApplication::setActiveWindow(&f);
            // The key goes to the widget that has the focus, as it would for a user, or to the
            // form itself if nothing has it.
            QWidget* foco = QApplication::focusWidget();
            QTest::keyClick(foco ? foco : &f, Qt::Key_Escape);
            EXPECT_FALSE(f.isVisible());
            EXPECT_EQ(mensagens().size(), vistas) << "nothing left to save";
        });
        // A corrected row is compared with `gravado` and not with its former content, because the
        // typed Funrural has been replaced by the one the rate gives. The settled row must equal
        // `antes`.
        EXPECT_EQ(gravada(), c.corrige ? c.gravado : antes);
        // Opened again: the stored rows, the same figures, and the
        // price-change mode once more where prices may change.
        ASSERT_TRUE(ordens().locate(QStringLiteral("Número Ordem Compra"), {c.ordem}));
        // A second opening reads the database again, so matching figures here show that the tab
        // did not merely keep them in memory.
        detalhe(TOperacaoDetalhe::Altera, [&](Detalhe& f) {
            f.PageControl2->setCurrentWidget(f.TabSheet12);
            ASSERT_TRUE(f.lotes().Q_LoteAbate->locate(QStringLiteral("ID_LOTE_ABATE"), {c.lote}));
            totais(f, c.totalLote, c.funruralLote);
            acerto(f, c.totalLote, c.funruralLote);
            if (c.corrige) {
                senhaDoComprador(screen);
                f.lotes().SpeedButton1->click();
                EXPECT_TRUE(f.lotes().login_alteracao_LoteAbatePreco);
                EXPECT_FALSE(f.lotes().cxGrid1DBBandedTableView1->isReadOnly());
                f.lotes().Q_LoteAbatePreco->cancel();
            }
            ordens().cancel();
        });
    }
    EXPECT_EQ(erros(), 0);
}

// The lots tab at the form's own size: its totals show inside the window,
// which fits a 1366x768 screen; a larger window grows the grids.
TEST_F(OrdemCompraDemoTest, TheLotsTabFitsTheDefaultSizeAndGrowsWithTheWindow) {
    db::Query& o = *registro->MainTable;
    ASSERT_TRUE(o.locate(QStringLiteral("Número Ordem Compra"), {5010}));
    detalhe(TOperacaoDetalhe::Altera, [&](Detalhe& d) {
        // Shown explicitly so that the window gets its own default size, which is what this test
        // measures.
        d.show();
        EXPECT_LE(d.width(), 1366);
        // The frame is included in the height, since the title bar takes up screen space too: 768
        // - 40 leaves 728 pixels.
        EXPECT_LE(d.frameGeometry().height(), 768 - 40) << "room for the desktop's panel";
        d.PageControl2->setCurrentWidget(d.TabSheet12);
        QApplication::processEvents();
        // Translates the widget's rectangle into the form's coordinates and requires the whole of
        // it to lie inside; a widget cut off by one pixel at the edge fails, and so does a hidden
        // one.
        const auto dentro = [&](QWidget* w) {
            const QRect r(w->mapTo(&d, QPoint(0, 0)), w->size());
            return d.rect().contains(r) && w->isVisibleTo(&d);
        };
        for (QWidget* w : std::initializer_list<QWidget*>{d.lotes().DBText19, d.lotes().DBTextValorComissao,
                                                          d.lotes().DBText20, d.lotes().DBText15,
                                                          d.lotes().DBMemo2, d.btnAcerto})
            EXPECT_TRUE(dentro(w)) << w->objectName().toStdString();
        // Taken by value before the resize, to have something to compare the grown grids with.
        const QSize lotes = d.lotes().cxGrid2->size(), precos = d.lotes().cxGrid1->size();
        foto(d, QStringLiteral("lotes_padrao"));
        d.resize(1920, 1080);
        // Layouts are applied when events are processed; without this the sizes read below could
        // still be those from before the resize.
        QApplication::processEvents();
        EXPECT_GT(d.lotes().cxGrid2->width(), lotes.width());
        EXPECT_GT(d.lotes().cxGrid1->width(), precos.width());
        // The two grids share the height of the tab, so the sum is compared and how the gain is
        // divided between them is left open.
        EXPECT_GT(d.lotes().cxGrid1->height() + d.lotes().cxGrid2->height(),
                  precos.height() + lotes.height());
        foto(d, QStringLiteral("lotes_1920"));
        o.cancel();
    });
    EXPECT_EQ(erros(), 0);
}

// Every page of orders bought by dead and by live weight, at the form's own
// size and at 1920x1080: captions whole, nothing overlapping, nothing outside
// its parent. With VORTA_SCREENSHOTS set a picture of each is kept.
TEST_F(OrdemCompraDemoTest, EveryPageOfAnOrderIsLaidOutAtBothSizes) {
    const QDate hoje = QDate::currentDate();
    registro->FiltroPadrao(empresa, linha, hoje.addDays(-90), hoje.addDays(30));
    ordens().open();
    db::Query& o = *registro->MainTable;
    for (const int id : {5001, 5007, 5010}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(o.locate(QStringLiteral("Número Ordem Compra"), {id}));
        detalhe(TOperacaoDetalhe::Altera, [&](Detalhe& d) {
            d.show();
            // Checks the form with the given page on top. The picture's name carries page, order
            // and width, such as "TabSheet12_5010_1920", so pictures of different runs through the
            // loops do not overwrite each other.
            const auto confere = [&](QWidget* pagina) {
                QApplication::processEvents();
                const QString nome =
                    QStringLiteral("%1_%2_%3").arg(pagina->objectName()).arg(id).arg(d.width());
                const QStringList achados = fixtures::layoutProblems(&d);
                EXPECT_TRUE(achados.isEmpty()) << nome.toStdString() << ":\n"
                                               << achados.join(u'\n').toStdString();
                foto(d, nome);
            };
            // A default-constructed `QSize` is invalid and stands for the form's own size, which
            // therefore has to come first, before the resize to 1920x1080.
            for (const QSize tamanho : {QSize(), QSize(1920, 1080)}) {
                if (tamanho.isValid())
                    d.resize(tamanho);
                for (int i = 0; i < d.PageControl2->count(); ++i) {
                    if (!d.PageControl2->isTabVisible(i))
                        continue;
                    d.PageControl2->setCurrentIndex(i);
                    QWidget* aba = d.PageControl2->widget(i);
                    confere(aba);
                    // Pages can hold tab controls of their own, and `findChildren` searches at all
                    // depths. Their visible tabs are brought up one by one, because layout
                    // problems on a page behind another would not show.
                    for (auto* paginas : aba->findChildren<QTabWidget*>())
                        for (int j = 0; j < paginas->count(); ++j)
                            if (paginas->isTabVisible(j)) {
                                paginas->setCurrentIndex(j);
                                confere(paginas->widget(j));
                            }
                }
            }
            // The discount-table filters it opens.
            screen.seam->whileModal([](QDialog& filtros) {
                for (const QSize tamanho : {QSize(), QSize(1920, 1080)}) {
                    if (tamanho.isValid())
                        filtros.resize(tamanho);
                    QApplication::processEvents();
                    const QStringList achados = fixtures::layoutProblems(&filtros);
                    EXPECT_TRUE(achados.isEmpty()) << achados.join(u'\n').toStdString();
                }
                return ui::mrCancel;
            });
            TF_OrdemCompraDetalheInsereTabelaDesconto filtros(&d, d);
            ui::execModal(filtros);
            o.cancel();
        });
    }
    EXPECT_EQ(erros(), 0);
}

// Order 5007, bought by live weight: its live-weight prices and the
// negotiation per lot.
TEST_F(OrdemCompraDemoTest, ALiveWeightOrderShowsItsLivePricesAndTheNegotiationPerLot) {
    db::Query& o = *registro->MainTable;
    ASSERT_TRUE(o.locate(QStringLiteral("Número Ordem Compra"), {5007}));
    detalhe(TOperacaoDetalhe::Altera, [&](Detalhe& d) {
        d.resize(1200, 820);
        d.PageControl2->setCurrentWidget(d.TabSheet12);
        // Asserted before the tab is selected: for an order bought by live weight the live-weight
        // tabs must be visible.
        ASSERT_TRUE(AbaVisivel(d.TabSheetPesoVivo));
        d.PageControlPrecosLote->setCurrentWidget(d.TabSheetPesoVivo);
        EXPECT_EQ(d.lotes().Q_LoteAbatePreco->recordCount(), 1);
        // The query delivers the weight type as a word for the screen, while the table itself
        // stores a letter, as the 'M' in the SQL of other tests shows.
        EXPECT_EQ(d.lotes().Q_LoteAbatePreco->field(u"TIPO_PESO").asText(), "Vivo");
        foto(d, QStringLiteral("lotes_peso_vivo"));
        d.PageControl2->setCurrentWidget(d.TabSheet2);
        ASSERT_TRUE(AbaVisivel(d.TabPesoVivoLote));
        d.PageControl1->setCurrentWidget(d.TabPesoVivoLote);
        // One negotiation row for each of the order's two lots.
        EXPECT_EQ(d.lotes().Q_LoteAbateNegociacao->recordCount(), 2);
        EXPECT_GT(d.lotes().Q_LoteAbateNegociacao->field(u"RENDIMENTO").asDecimal(), db::Decimal(0));
        foto(d, QStringLiteral("lotes_negociacao"));
        o.cancel();
    });
    EXPECT_EQ(erros(), 0);
}

namespace {

// The money side of the demo orders, as the buyer reaches it.
class FinanceiroDemoTest : public OrdemCompraDemoTest {
protected:
    // Generates the report and requires at least one page; a picture of the first page is made
    // only when a screenshot folder is set. The `ASSERT` leaves this helper alone, so the calling
    // test goes on after a failure.
    void pagina(report::Report& r, const QString& nome) {
        const report::Document doc = r.generate();
        ASSERT_GE(doc.pageCount(), 1);
        if (!fixtures::screenshotFolder().isEmpty()) {
            EXPECT_TRUE(fixtures::screenshot(report::pageImage(doc, 0, 96), nome));
        }
    }
};

} // namespace

// Follows the expenses advance of order 6013 to its payable title and from there to one of the
// title's payment modalities. Each window is handled inside the handler of the one before it.
TEST_F(FinanceiroDemoTest, Order6013sExpensesAdvanceIsPaidByBarCodes) {
    ASSERT_TRUE(registro->MainTable->locate(QStringLiteral("Número Ordem Compra"), {6013}));
    // Counts the windows that really opened, because checks in a handler that never ran would go
    // unnoticed.
    int abertos = 0;
    detalhe(TOperacaoDetalhe::Altera, [&](Detalhe& d) {
        d.PageControl2->setCurrentWidget(d.TabSheet5);
        ASSERT_TRUE(
            d.financeiro().Q_Adiantamento->locate(QStringLiteral("Tipo"), {QStringLiteral("DESPESAS")}));
        // The button's hint tells the two cases apart: "Modifica Título" when the advance already
        // has a title, "Gera Título" when it has none, as on the ICMS advance of order 6009.
        EXPECT_EQ(d.financeiro().SpeedButton7->toolTip(), "Modifica Título");
        screen.seam->whileModal([&](QDialog& f) -> int {
            ++abertos;
            EXPECT_EQ(f.objectName(), "F_Titulo_Pagar_Detalhe");
            auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            t.PageControl1->setCurrentWidget(t.TabSheet4);
            db::Query& m = *t.Q_Titulo_Modalidade;
            std::vector<QString> formas;
            for (m.first(); !m.eof(); m.next())
                formas.push_back(m.field(u"MODALIDADE_PAGAMENTO").asText());
            // Sorted so that the comparison does not depend on the order in which the query
            // returns the modalities.
            std::sort(formas.begin(), formas.end());
            EXPECT_EQ(formas, (std::vector<QString>{"11", "16", "31"}));
            // The utility bill opens in the modality dialog with its blocks.
            if (!m.locate(QStringLiteral("MODALIDADE_PAGAMENTO"), {QStringLiteral("11")})) {
                // An `ASSERT` cannot be used in a lambda that returns a value, so the failure is
                // recorded by hand and the window is cancelled.
                ADD_FAILURE() << "no utility bill";
                return ui::mrCancel;
            }
            screen.seam->whileModal([&](QDialog& dialogo) {
                ++abertos;
                EXPECT_EQ(dialogo.objectName(), "F_Titulo_Pagar_Detalhe_Modalidade");
                auto* bloco =
                    dialogo.findChild<QLineEdit*>(QStringLiteral("edtLinDig1BradescoCtaTriComCodigoBarra"));
                // The pointer is tested first, since `findChild` gives null when the field does
                // not exist.
                EXPECT_TRUE(bloco && bloco->text() == QStringLiteral("836400000185"));
                screen.seam->answer(ui::mrNo);
                return ui::mrCancel;
            });
            t.SpeedButton2->click();
            return ui::mrCancel;
        });
        d.financeiro().SpeedButton7->click();
    });
    // Two openings are expected: the title and the modality inside it.
    EXPECT_EQ(abertos, 2) << "the title, then its modality; " << ultimaMensagem().toStdString();
    EXPECT_EQ(erros(), 0);
}

// Walks from order 6009's advances to what hangs on them: the advance's dialog with its printed
// form, the receipt, the title made from an advance, and the payee's bank accounts. The dialogs
// are cancelled after their checks.
TEST_F(FinanceiroDemoTest, TheAdvancesPayeeAccountsAndTitleOfOrder6009AreReached) {
    ASSERT_TRUE(registro->MainTable->locate(QStringLiteral("Número Ordem Compra"), {6009}));
    detalhe(TOperacaoDetalhe::Altera, [&](Detalhe& d) {
        d.resize(1000, 720);
        d.PageControl2->setCurrentWidget(d.TabSheet5);
        EXPECT_EQ(d.financeiro().Q_Adiantamento->recordCount(), 4);
        EXPECT_TRUE(d.financeiro().SpeedButton18->isEnabled());
        foto(d, QStringLiteral("adiantamentos"));
        ASSERT_TRUE(
            d.financeiro().Q_Adiantamento->locate(QStringLiteral("Tipo"), {QStringLiteral("ICMS COMPRA")}));
        screen.seam->whileModal([&](QDialog& f) {
            auto& a = static_cast<TF_OrdemCompraAdiantamento&>(f);
            EXPECT_EQ(a.DBText1->text(), "ICMS SOBRE COMPRA DE GADO");
            foto(a, QStringLiteral("adiantamento_dialogo"));
            // The form has to be prepared before `pagina` and `generate()` are called on its
            // report.
            a.PreparaFicha();
            pagina(*a.ppReport1, QStringLiteral("adiantamento_ficha"));
            // Printed in hours and minutes, as every other document of the house.
            const QString ficha = a.ppReport1->generate().pages.at(0).texts().join(QLatin1Char(' '));
            // The look-ahead refuses a further digit or colon after the minutes: "10:15" passes,
            // "10:15:30" does not.
            EXPECT_TRUE(
                QRegularExpression(QStringLiteral("Emissão \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d(?![:\\d])"))
                    .match(ficha)
                    .hasMatch())
                << ficha.toStdString();
            return ui::mrCancel;
        });
        d.financeiro().SpeedButton19->click();
        // The receipt is built directly on the detail form. Its company query needs the parameter
        // before it is opened, and `Prepara` runs once that data is there.
        TF_RAdiantamentoRecibo recibo(d);
        recibo.Q_Empresa->param(u"CODIGO_EMPRESA").setInteger(1);
        recibo.Q_Empresa->open();
        recibo.Prepara();
        pagina(*recibo.ppReport1, QStringLiteral("adiantamento_recibo"));
        // "Gera Título" on the ICMS advance, which has none yet.
        ASSERT_TRUE(
            d.financeiro().Q_Adiantamento->locate(QStringLiteral("Tipo"), {QStringLiteral("ICMS COMPRA")}));
        EXPECT_EQ(d.financeiro().SpeedButton7->toolTip(), "Gera Título");
        screen.seam->whileModal([&](QDialog& f) {
            EXPECT_EQ(f.objectName(), "F_Titulo_Pagar_Detalhe");
            // The new title is read through the title form's global while its dialog is open: it
            // must carry origin "A" and the amount of the advance, 3600.
            EXPECT_EQ(F_Titulo_Pagar->Q_TituloPagar->field(u"ORIGEM").asText(), "A");
            EXPECT_EQ(F_Titulo_Pagar->Q_TituloPagar->field(u"VALOR").asFloat(), 3600.0);
            f.resize(1000, 700);
            foto(f, QStringLiteral("adiantamento_titulo"));
            return ui::mrCancel;
        });
        d.financeiro().SpeedButton7->click();

        d.PageControl2->setCurrentWidget(d.tabContaBancaria);
        EXPECT_TRUE(AbaVisivel(d.tabContaBancaria));
        // The account count is read after the tab has been selected.
        EXPECT_EQ(d.financeiro().Q_AcertoContasBancarias->recordCount(), 1);
        foto(d, QStringLiteral("contas_bancarias"));
        screen.seam->whileModal([&](QDialog& f) {
            foto(f, QStringLiteral("conta_favorecido_dialogo"));
            return ui::mrCancel;
        });
        d.financeiro().btn_NovoContaBancaria->click();
        registro->MainTable->cancel();
    });
    EXPECT_EQ(erros(), 0);
}

// Goes three dialogs deep from the settlement button: the list with one settlement, its detail
// with two forms of payment, and one of those. Each handler registers the next before it clicks,
// and all of them cancel.
TEST_F(FinanceiroDemoTest, TheClosedSettlementOfOrder6001IsReached) {
    ASSERT_TRUE(registro->MainTable->locate(QStringLiteral("Número Ordem Compra"), {6001}));
    detalhe(TOperacaoDetalhe::Altera, [&](Detalhe& d) {
        screen.seam->whileModal([&](QDialog& l) {
            auto& lista = static_cast<TF_Acerto&>(l);
            EXPECT_EQ(lista.MainTable->recordCount(), 1);
            foto(lista, QStringLiteral("acerto_lista"));
            screen.seam->whileModal([&](QDialog& a) {
                // The detail is reached through its global, which is usable while the dialog is
                // open; the handler's own parameter is only needed for the picture.
                EXPECT_EQ(F_AcertoDetalhe->Q_FormaPagamento->recordCount(), 2);
                foto(a, QStringLiteral("acerto_detalhe"));
                screen.seam->whileModal([&](QDialog& i) {
                    foto(i, QStringLiteral("acerto_forma_pagamento"));
                    return ui::mrCancel;
                });
                F_AcertoDetalhe->SpeedButton2->click();
                return ui::mrCancel;
            });
            lista.B_Altera->click();
            return ui::mrCancel;
        });
        d.btnAcerto->click();
        registro->MainTable->cancel();
    });
    EXPECT_EQ(erros(), 0);
}

// Adds an advance to an order that has not been saved yet. The order must be stored first, as the
// advance refers to its number, and must remain open for editing afterwards.
TEST_F(FinanceiroDemoTest, ANewOrderIsSavedBeforeItsFirstAdvance) {
    empresa = 2;
    linha = 3;
    abre();
    db::Query& o = *registro->MainTable;
    detalhe(TOperacaoDetalhe::Novo, [&](Detalhe& d) {
        // Enters the same header as the test that saves a new order: adviser 2110, producer 1004,
        // property 7104 and origin "MI".
        digitaCabecalho(d, o, 2110, 1004, 7104, QStringLiteral("MI"));
        screen.seam->answer(ui::mrNo); // not into the register
        screen.seam->whileModal([&](QDialog& f) {
            // A message may come up instead of the advance, for instance if the order could not be
            // saved. Its text then becomes the failure, and the cast below is not reached with the
            // wrong window.
            if (f.objectName() != QLatin1String("F_OrdemCompraAdiantamento")) {
                if (auto* m = f.findChild<QPlainTextEdit*>())
                    ADD_FAILURE() << m->toPlainText().toStdString();
                return ui::mrCancel;
            }
            auto& a = static_cast<TF_OrdemCompraAdiantamento&>(f);
            // The order exists before the advance points to it.
            EXPECT_EQ(
                testDb.sql("SELECT count(*) FROM vorta_pec.ordem_compra_gado WHERE id_ordem_compra_gado = " +
                           o.field(u"Número Ordem Compra").asText().toStdString()),
                "1");
            // The dialog edits the detail form's advance query, so the values are set there and
            // stored by the dialog's own save button.
            db::Query& q = *d.financeiro().Q_Adiantamento;
            q.field(u"Valor").setText(QStringLiteral("500"));
            q.field(u"Tipo").setText(QStringLiteral("TAXA"));
            q.field(u"SEQUENCIAL_ESPECIE_TITULO").setInteger(1); // an advance has its title kind
            q.field(u"Banco").setInteger(237);
            q.field(u"Agência").setText(QStringLiteral("1450"));
            q.field(u"Conta Corrente").setText(QStringLiteral("90021"));
            a.B_Grava->click();
            return ui::mrCancel;
        });
        d.financeiro().SpeedButton18->click();
        EXPECT_EQ(d.financeiro().Q_Adiantamento->recordCount(), 1);
        // The save on the way to the advance must not end the buyer's work: the order is back in
        // edit state, as before the click.
        EXPECT_EQ(o.state(), db::Query::State::Edit);
    });
    // Joining over the order's number proves that the advance points to an order that exists, and
    // the company shows that it is the new one at plant 2.
    EXPECT_EQ(testDb.sql("SELECT concat_ws('|', a.valor, a.tipo, o.codigo_empresa)"
                         "  FROM vorta_pec.adiantamento_compra_gado a"
                         "  JOIN vorta_pec.ordem_compra_gado o USING (id_ordem_compra_gado)"
                         " WHERE a.tipo = 'TAXA'"),
              "500.00|TAXA|2");
    EXPECT_EQ(erros(), 0);
}

// For a person: order 5010's detail opened from a window on the 1366x768
// screen, drawn where it opens on that screen.
TEST_F(OrdemCompraDemoTest, ScreenshotOfTheDetailOnASmallScreen) {
    VORTA_SCREENSHOT_TEST();
    const QList<QScreen*> telas = QGuiApplication::screens();
    // The second screen is the small one, so the test needs a display set-up with at least two.
    ASSERT_GE(telas.size(), 2);
    const QRect pequena = telas.at(1)->availableGeometry();
    QWidget chamador(nullptr, Qt::Window);
    chamador.resize(900, 500);
    // Half of 900x500 is taken off the centre point, which centres the window on the small screen.
    // It is then made active, so that the form has an opener there.
    chamador.move(pequena.center() - QPoint(450, 250));
    chamador.show();
    QApplication::setActiveWindow(&chamador);
    db::Query& o = *registro->MainTable;
    ASSERT_TRUE(o.locate(QStringLiteral("Número Ordem Compra"), {5010}));
    detalhe(TOperacaoDetalhe::Altera, [&](Detalhe& d) {
        QApplication::processEvents();
        // Paints a stand-alone picture of the screen: a plain background in the screen's size with
        // the form drawn over it.
        QImage tela(pequena.size(), QImage::Format_RGB32);
        tela.fill(QColor(0x3a, 0x6e, 0xa5));
        QPainter pintor(&tela);
        // Subtracting the screen's corner turns desktop coordinates into picture coordinates: with
        // a screen starting at x = 1920, a form at x = 2000 is drawn at 80. A form reaching past
        // the screen is cut off in the picture as it would be there.
        pintor.drawPixmap(d.geometry().topLeft() - pequena.topLeft(), d.grab());
        // The painter has to be finished before the image is handed on.
        pintor.end();
        EXPECT_TRUE(fixtures::screenshot(tela, QStringLiteral("ordem_tela_1366x768")));
        o.cancel();
    });
}
