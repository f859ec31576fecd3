#include "Falhas.h"
#include "framework/U_PesquisaGlobal5.h"
#include "payables/PayablesTest.h"
#include "payables/titulo/PaginaAnexos.h"
#include "payables/titulo/PaginaDistribuicao.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/ListBox.h"
#include "runtime/U_Erro.h"

#include <QFileInfo>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>

using fixtures::exec;

namespace {

// The payable titles of a buyer whose session the server ends: in the middle
// of a save, of a lookup's search and of a report; the host goes on and the
// library still unloads.
class ConexaoPerdidaTest : public PayablesTest {
protected:
    void SetUp() override {
        PayablesTest::SetUp();
        for (int chave : {1, 2})
            titulo({.chave = chave});
        lista->CB_Abertos->setChecked(true);
        lista->B_PesquisaClick();
        ASSERT_EQ(titulos().recordCount(), 2);
    }

    // How often the error form was shown, and what it said last.
    int erros() const {
        const auto& f = screen.seam->modalForms();
        return static_cast<int>(std::count(f.begin(), f.end(), QStringLiteral("F_Erro")));
    }
    QString erro() const { return F_Erro ? F_Erro->Memo1->toPlainText() : QString(); }
    // The loss was told once, in the clear words, and nothing else was said.
    void disseUmaVez() {
        EXPECT_EQ(erros(), 1);
        EXPECT_EQ(erro(), QString::fromUtf8(faults::NaoGravado));
        EXPECT_TRUE(screen.seam->messages().empty());
    }
    std::string armazenado(int chave) {
        return sql("SELECT concat(numero_titulo, '|', valor, '|', coalesce(pedido_cheque, 0))"
                   " FROM vorta_fin.titulo_pagar WHERE sequencial_titulo_pagar = " +
                   std::to_string(chave));
    }
    // Ends the library as the host does before unloading it: the forms it
    // created go with it, and nothing may fail.
    void descarrega() {
        (void)lista.release(); // owned by the library's application object, freed by LibExit
        EXPECT_NO_THROW(runtime::LibExit());
        EXPECT_EQ(F_Titulo_Pagar, nullptr);
        EXPECT_NO_THROW(fixtures::releaseSession());
    }

    fixtures::Connection outra = testDb.connect();
    faults::EncerraSessao encerra{testDb, host.get()};
};

TEST_F(ConexaoPerdidaTest, ASaveCutOffStoresNothingTellsOnceWithTheTypingOnScreenAndCloses) {
    ASSERT_TRUE(titulos().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {1}));
    bool fechou = false;
    screen.seam->whileModal([&](QDialog&) {
        TF_Titulo_Pagar_Detalhe& d = detalhe();
        // Another user holds the row from now on: the save waits for it.
        exec(outra.get(), "BEGIN");
        exec(outra.get(),
             "SELECT 1 FROM vorta_fin.titulo_pagar WHERE sequencial_titulo_pagar = 1 FOR UPDATE");
        titulos().field(u"NUMERO_TITULO").setText(QStringLiteral("NF-77"));
        titulos().field(u"VALOR").setInteger(1500);
        encerra.aoEsperarBloqueio();
        // While the loss is told, what was typed is still there.
        screen.seam->whileModal([&](QDialog&) {
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(titulos().field(u"NUMERO_TITULO").asText(), "NF-77");
            EXPECT_EQ(titulos().field(u"VALOR").asInteger(), 1500);
            EXPECT_NE(titulos().state(), db::Query::State::Browse) << "still being edited";
            return ui::mrOk;
        });
        d.B_Grava->click();
        EXPECT_TRUE(encerra.encerrou()) << "the save never waited on the row";
        disseUmaVez();
        EXPECT_GT(F_Erro->sMensagemTecnica.size(), erro().size()) << "libpq's cause for the technical view";
        fechou = !d.isVisible();
        // Another try on the lost session says nothing more.
        d.B_Grava->click();
        EXPECT_EQ(erros(), 1);
        return ui::mrCancel;
    });
    lista->B_Altera->click();
    EXPECT_TRUE(fechou) << "the dialog closes after the message";
    exec(outra.get(), "ROLLBACK");
    EXPECT_EQ(armazenado(1), "NF-1|1000.00|0");

    lista->B_Pesquisa->click();
    disseUmaVez();
    descarrega();
}

// Lost before any of the detail's tab dialogs first opened: asking each for a
// row tells the loss once and closes, and the dialogs never made go with the
// library.
TEST_F(ConexaoPerdidaTest, ALossBeforeATabDialogFirstOpensIsToldOnceAndTheLibraryUnloads) {
    ASSERT_TRUE(titulos().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {1}));
    screen.seam->whileModal([&](QDialog&) {
        TF_Titulo_Pagar_Detalhe& d = detalhe();
        d.PageControl1->setCurrentWidget(d.tabAnexos);
        encerra.agora();
        d.Distribuicao->b_adiciona->click();
        d.b_add_ocorrencia->click();
        d.Anexos->B_AdicionaAnexos->click();
        EXPECT_FALSE(d.isVisible());
        return ui::mrCancel;
    });
    lista->B_Altera->click();
    disseUmaVez();
    EXPECT_EQ(screen.seam->modalForms(), (std::vector<QString>{"F_Titulo_Pagar_Detalhe", "F_Erro"}));
    descarrega();
}

TEST_F(ConexaoPerdidaTest, ALookupWhoseSearchIsCutOffSaysSoOnceClosesAndReturnsNothing) {
    db::Value escolhido = 7;
    screen.seam->whileModal([&](QDialog& dialogo) {
        auto& pesquisa = dynamic_cast<TF_PesquisaGlobal5&>(dialogo);
        exec(outra.get(), "BEGIN");
        exec(outra.get(), "LOCK TABLE vorta_mat.fornecedor IN ACCESS EXCLUSIVE MODE");
        pesquisa.Word_Search->setText(QStringLiteral("BOIADEIRA"));
        encerra.aoEsperarBloqueio();
        pesquisa.B_Localiza->click();
        EXPECT_TRUE(encerra.encerrou()) << "the search never waited on the table";
        disseUmaVez();
        EXPECT_FALSE(pesquisa.isVisible());
        pesquisa.B_Localiza->click();
        EXPECT_EQ(erros(), 1);
        return ui::mrOk; // OK after the failed search chooses nothing
    });
    ui::guard(nullptr, [&] {
        escolhido = F_PesquisaGlobal5->Open(
            QStringLiteral(
                "select codigo_fornecedor \"Código\", razao_social \"Nome\" from vorta_mat.fornecedor"),
            1, 2, 3, pgWordSearch, {});
    });
    EXPECT_TRUE(escolhido.isNull()) << "no row was chosen";
    EXPECT_EQ(erros(), 1) << "and nothing more was said";
    exec(outra.get(), "ROLLBACK");
    descarrega();
}

TEST_F(ConexaoPerdidaTest, AReportCutOffWhileItIsGeneratedPrintsAndMarksNothing) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("solicitacao.pdf"));
    ui::DBGrid& linhas = grade();
    QItemSelectionModel& selecao = *linhas.selectionModel();
    selecao.select(linhas.model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    screen.seam->whileModal([&](QDialog& form) {
        QPrinter* printer = dynamic_cast<QPrintDialog&>(form).printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return int(QDialog::Accepted);
    });
    exec(outra.get(), "BEGIN");
    exec(outra.get(), "LOCK TABLE vorta_fin.titulo_pagar IN ACCESS EXCLUSIVE MODE");
    encerra.aoEsperarBloqueio();
    lista->b_solicitacao->click();
    EXPECT_TRUE(encerra.encerrou()) << "the report never waited on its rows";
    disseUmaVez();
    exec(outra.get(), "ROLLBACK");
    EXPECT_FALSE(QFileInfo::exists(pdf)) << "nothing printed";
    EXPECT_EQ(armazenado(1), "NF-1|1000.00|0");
    EXPECT_EQ(armazenado(2), "NF-1|1000.00|0");

    lista->B_Pesquisa->click();
    disseUmaVez();
    descarrega();
}

} // namespace
