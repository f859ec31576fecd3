/*
 * Drives the cheque request from the payables list and checks in the database which titles carry
 * pedido_cheque = 1 afterwards. The fixture stores four titles and runs the search; a test then
 * selects grid rows, queues the answer to the printer dialog and only then clicks the request
 * button. The last test leaves the list aside and opens the report's own query to check interest
 * and discount.
 */
#include "PayablesTest.h"
#include "platform/ui/DBGrid.h"

#include <QFileInfo>
#include <QItemSelectionModel>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

class SolicitacaoChequeTest : public PayablesTest {
protected:
    void SetUp() override {
        PayablesTest::SetUp();
        for (int chave : {1, 2, 3, 4})
            titulo({.chave = chave, .numero = "CH"});
        // Title 2 is three days late at 2 a day, which gives the 6.0 expected in VALOR_MORA by the
        // report test.
        sql("UPDATE vorta_fin.titulo_pagar SET mora_diaria = 2, data_vencimento = current_date - 3"
            " WHERE sequencial_titulo_pagar = 2");
        lista->CB_Vencidos->setChecked(true);
        lista->B_PesquisaClick();
    }
    // Takes row positions in the grid's current order, not title keys. The old selection is
    // cleared first, so an empty list leaves nothing selected.
    void seleciona(std::initializer_list<int> linhas) {
        ui::DBGrid& grid = grade();
        QItemSelectionModel& sel = *grid.selectionModel();
        sel.clearSelection();
        for (int linha : linhas)
            sel.select(grid.model()->index(linha, 0),
                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Answers the printer dialog with a PDF file, or cancels it.
    void impressora(bool aceita, const QString& arquivo = {}) {
        // The values are captured by copy because the callback runs later, when the click opens
        // the dialog and this method has already returned.
        screen.seam->whileModal([this, aceita, arquivo](QDialog& form) {
            QPrinter* printer = dynamic_cast<QPrintDialog&>(form).printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(arquivo.isEmpty() ? pdf() : arquivo);
            return aceita ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
    }
    QString pdf() const { return dir.filePath(QStringLiteral("solicitacao.pdf")); }
    // string_agg over no rows gives null, which coalesce turns into "-"; otherwise the marked keys
    // come in ascending order, as in "1,2,4".
    std::string marcados() {
        return sql(
            "SELECT coalesce(string_agg(CAST(sequencial_titulo_pagar AS varchar), ','"
            " ORDER BY sequencial_titulo_pagar), '-') FROM vorta_fin.titulo_pagar WHERE pedido_cheque = 1");
    }
    QTemporaryDir dir;
};

TEST_F(SolicitacaoChequeTest, TheSelectedTitlesArePrintedAndMarkedAsRequested) {
    EXPECT_FALSE(lista->b_solicitacao->isVisible());
    seleciona({0, 1, 3});
    EXPECT_EQ(lista->LinhasSelecionadas(), (QList<int>{0, 1, 3}));
    impressora(true);
    lista->b_solicitacaoClick();
    EXPECT_TRUE(QFileInfo(pdf()).size() > 0);
    EXPECT_EQ(marcados(), "1,2,4");
    EXPECT_EQ(titulos().recNo(), 0);
}

TEST_F(SolicitacaoChequeTest, NoSelectionOrACancelledPrinterDialogMarksNothing) {
    seleciona({});
    // The dialog is set to accept, so only the empty selection can explain the missing file and
    // marks.
    impressora(true);
    lista->b_solicitacaoClick();
    EXPECT_FALSE(QFileInfo::exists(pdf()));
    EXPECT_EQ(marcados(), "-");

    seleciona({0, 1});
    impressora(false);
    lista->b_solicitacaoClick();
    EXPECT_EQ(marcados(), "-");
}

TEST_F(SolicitacaoChequeTest, ARequestThatDoesNotPrintMarksNothing) {
    seleciona({0, 1, 2});
    // The folder sem-pasta is never created, so the PDF cannot be written there.
    impressora(true, dir.filePath(QStringLiteral("sem-pasta/solicitacao.pdf")));
    EXPECT_ANY_THROW(lista->b_solicitacaoClick());
    EXPECT_EQ(marcados(), "-");
    // Three of five selected: those three, stored at once.
    titulo({.chave = 5, .numero = "CH"});
    // Title 5 has no row in the grid until the search runs again.
    lista->B_PesquisaClick();
    seleciona({0, 2, 4});
    std::vector<std::int64_t> escolhidas;
    for (const db::Value& v : lista->ChavesSelecionadas())
        escolhidas.push_back(v.asInteger());
    // marcados() lists the keys in ascending order, so the selected ones need the same order to
    // compare.
    std::sort(escolhidas.begin(), escolhidas.end());
    ASSERT_EQ(escolhidas.size(), 3u);
    impressora(true);
    lista->b_solicitacaoClick();
    EXPECT_EQ(marcados(), std::to_string(escolhidas[0]) + "," + std::to_string(escolhidas[1]) + "," +
                              std::to_string(escolhidas[2]));
    EXPECT_FALSE(titulos().database().inTransaction());
}

TEST_F(SolicitacaoChequeTest, TheReportAddsTheInterestForTheDaysLateAndTheDiscount) {
    sql("UPDATE vorta_fin.titulo_pagar SET desconto = 10, tipo_desconto = 'P' WHERE sequencial_titulo_pagar "
        "= 1;"
        "UPDATE vorta_fin.titulo_pagar SET desconto = 15, tipo_desconto = 'V' WHERE sequencial_titulo_pagar "
        "= 2");
    TF_Relatorio_Solicitacao_Cheque relatorio(nullptr);
    relatorio.SelecionaTitulos(QStringLiteral("1,2"));
    db::Query& q = *relatorio.Query1;
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_DOUBLE_EQ(q.field(u"VALOR_DESCONTO").asFloat(), 100.0);
    // The rows are expected in key order: title 1 first, then title 2.
    q.next();
    EXPECT_DOUBLE_EQ(q.field(u"VALOR_MORA").asFloat(), 6.0);
    EXPECT_DOUBLE_EQ(q.field(u"VALOR_DESCONTO").asFloat(), 15.0);
    EXPECT_EQ(q.field(u"RAZAO_SOCIAL").asText(), "TRANSPORTADORA BOIADEIRA CERRADO LTDA");
    // A title not yet due owes no interest.
    sql("UPDATE vorta_fin.titulo_pagar SET mora_diaria = 2 WHERE sequencial_titulo_pagar = 1");
    // Reopening reads the changed row and puts the cursor back on title 1.
    q.close();
    q.open();
    EXPECT_DOUBLE_EQ(q.field(u"VALOR_MORA").asFloat(), 0.0);
    // A key list that is not made of numbers is refused by the server, never run as SQL.
    relatorio.SelecionaTitulos(QStringLiteral("1) OR (1=1"));
    EXPECT_THROW(relatorio.Query1->open(), db::Error);
}

} // namespace
