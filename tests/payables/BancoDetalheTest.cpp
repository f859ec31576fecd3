/*
 * Drives the bank detail dialog and the cheque and slip dialogs it opens, through their own
 * buttons and edits, and then checks the stored bank. Handlers are nested as the dialogs are: the
 * outer one works on the detail and queues the next before clicking the button that opens it.
 * Edits made in the inner dialogs go to the same bank row and wait there until a question about
 * saving is answered. That answer has to be queued before B_Altera is clicked, since the question
 * comes while the click is still running.
 */
#include "BancoTest.h"

#include "payables/U_BancoDetalheCheque.h"
#include "payables/U_BancoDetalheChequeValores.h"
#include "payables/U_BancoNomeProcedureBoleto.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBSpinEdit.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ListBox.h"

#include <QTest>

namespace {

using BancoDetalheTest = BancoTest;

// Eighteen columns joined into one text, so a single comparison covers them. concat_ws leaves out
// nulls, so a column stored as null instead of 0 shortens the list and fails the test.
const char* const Posicoes =
    "concat_ws(',', quantidade_linhas, largura, impressao_oitavos, quantidade_cheques, linha_valor, "
    "coluna_valor,"
    " linha_extenso1, coluna_extenso1, linha_extenso2, coluna_extenso2, linha_nominal, coluna_nominal,"
    " linha_data, coluna_data, linha_ano, coluna_ano, coluna_valor_cheque2, coluna_ano_cheque3)";

TEST_F(BancoDetalheTest, ANewBankIsStoredWithZeroPositionsAndOneChequePerSheet) {
    abre();
    enquanto([this](QDialog&) {
        EXPECT_EQ(detalhe().PageControl1->currentWidget(), detalhe().TabSheet1);
        EXPECT_EQ(bancos().state(), db::Query::State::Insert);
        detalhe().DBEdit1->setFocus();
        QTest::keyClicks(detalhe().DBEdit1, "422");
        QTest::keyClicks(detalhe().DBEdit2, "banco safra s.a.");
        EXPECT_EQ(detalhe().DBEdit2->text(), "BANCO SAFRA S.A.");
        enquanto([](QDialog& cheque) { EXPECT_EQ(cheque.windowTitle(), "Cheque"); });
        detalhe().B_Grava->click();
    });
    registro->B_Novo->click();
    EXPECT_EQ(screen.seam->modalForms(), (std::vector<QString>{"F_BancoDetalhe", "F_BancoDetalheCheque"}));
    EXPECT_TRUE(mensagens().empty()) << "nothing changed after the save";
    EXPECT_EQ(coluna("nome", 422), "BANCO SAFRA S.A.");
    // The fourth value, quantidade_cheques, is the only one that starts at 1.
    EXPECT_EQ(coluna(Posicoes, 422), "0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
}

// Each part of the cheque opens its dialog over its two columns; a line typed
// there stays in the row whichever button ends the dialog.
struct Parte {
    // Object name of the button on the cheque dialog; the test finds it with findChild because it
    // differs from part to part.
    const char* botao;
    const char* dialogo;
    const char* titulo;
    const char* linha;
    const char* coluna;
    // The modal result the dialog has to end with, which also decides whether B_Ok or B_Cancel is
    // clicked.
    int resultado;
};

// BancoTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second ::testing::Test base.
class PosicaoDoCheque : public BancoTest, public ::testing::WithParamInterface<Parte> {};

TEST_P(PosicaoDoCheque, TheTypedLineAndColumnStayInTheBankRow) {
    const Parte p = GetParam();
    abre(237);
    enquanto([&](QDialog&) {
        enquanto([&](QDialog& cheque) {
            enquanto(
                [&](QDialog& d) {
                    // The six position dialogs are all driven through this one type. Casting to a
                    // reference throws if some other dialog came up, which fails the test at once.
                    auto& posicao = dynamic_cast<TCF_BancoDetalheChequeValores&>(d);
                    EXPECT_EQ(d.windowTitle(), p.titulo);
                    posicao.VuviveDBSpinEdit1->setValue(33);
                    posicao.VuviveDBSpinEdit2->setValue(44);
                    (p.resultado == ui::mrOk ? posicao.B_Ok : posicao.B_Cancel)->click();
                    EXPECT_EQ(posicao.result(), p.resultado);
                },
                p.resultado);
            cheque.findChild<QAbstractButton*>(QString::fromLatin1(p.botao))->click();
            // Read as soon as the position dialog has ended and before anything is saved, so these
            // lines show that the values are in the row after B_Cancel as well as after B_Ok.
            EXPECT_EQ(bancos().field(QString::fromLatin1(p.linha)).asInteger(), 33);
            EXPECT_EQ(bancos().field(QString::fromLatin1(p.coluna)).asInteger(), 44);
        });
        detalhe().B_Grava->click();
    });
    // Answers the question expected below, asked because the new positions are still unsaved when
    // the cheque dialog ends. With mrNo the stored columns would keep their old values.
    screen.seam->answer(ui::mrYes);
    registro->B_Altera->click();
    EXPECT_EQ(screen.seam->modalForms(), (std::vector<QString>{"F_BancoDetalhe", "F_BancoDetalheCheque",
                                                               QString::fromLatin1(p.dialogo)}));
    EXPECT_EQ(mensagens(), std::vector<QString>{"Dados alterados. Deseja gravar o registro?"});
    // For the first part this reads LINHA_VALOR || ',' || COLUNA_VALOR, which gives "33,44".
    EXPECT_EQ(coluna(std::string(p.linha) + " || ',' || " + p.coluna, 237), "33,44");
}

// Three parts end with B_Cancel and three with B_Ok. The titles differ in capitals and in number
// ("valores", "Valores", "Valor") and are compared exactly.
INSTANTIATE_TEST_SUITE_P(
    Partes, PosicaoDoCheque,
    ::testing::Values(Parte{"SpeedButton1", "F_BancoDetalheChequeValores", "Informe os valores...",
                            "LINHA_VALOR", "COLUNA_VALOR", ui::mrCancel},
                      Parte{"SpeedButton2", "F_BancoDetalheChequeExtenso1", "Informe os Valores...",
                            "LINHA_EXTENSO1", "COLUNA_EXTENSO1", ui::mrOk},
                      Parte{"SpeedButton3", "F_BancoDetalheChequeExtenso2", "Informe os Valores...",
                            "LINHA_EXTENSO2", "COLUNA_EXTENSO2", ui::mrCancel},
                      Parte{"SpeedButton4", "F_BancoDetalheChequeNominal", "Informe o Valor...",
                            "LINHA_NOMINAL", "COLUNA_NOMINAL", ui::mrOk},
                      Parte{"SpeedButton5", "F_BancoDetalheChequeData", "Informe os Valores...", "LINHA_DATA",
                            "COLUNA_DATA", ui::mrCancel},
                      Parte{"Button1", "F_BancoDetalheChequeAno", "Informe os Valores...", "LINHA_ANO",
                            "COLUNA_ANO", ui::mrOk}));

// The dialog is shown without a modal loop, so no handler is needed and the result can be read
// right after close().
TEST_F(BancoDetalheTest, ClosingAPositionDialogByItsFrameEndsItAsCancela) {
    TF_BancoDetalheChequeValores valores(registro.get(), registro->DS_MainTable);
    valores.show();
    valores.close();
    EXPECT_EQ(valores.result(), ui::mrCancel);
}

// Two saves are told apart here. The home page typed in the detail is stored by B_Cheque before
// the layout opens, so the later mrNo cannot undo it; the 25 and 120 typed in the layout are
// dropped and the stored 18 and 80 remain.
TEST_F(BancoDetalheTest, ChequeSavesTheBankFirstAndAnsweringNoDropsTheLayoutChanges) {
    abre(237);
    enquanto([this](QDialog&) {
        QTest::keyClicks(detalhe().DBEdit3, ".br");
        enquanto([](QDialog& d) {
            auto& cheque = dynamic_cast<TF_BancoDetalheCheque&>(d);
            cheque.DBEdit1->setFocus();
            cheque.DBEdit1->selectAll();
            QTest::keyClicks(cheque.DBEdit1, "25");
            cheque.DBEdit2->setFocus();
            cheque.DBEdit2->selectAll();
            QTest::keyClicks(cheque.DBEdit2, "120");
            cheque.B_Sair->click();
        });
        detalhe().PageControl1->setCurrentWidget(detalhe().TabSheet2);
        detalhe().B_Cheque->click();
    });
    screen.seam->answer(ui::mrNo);
    registro->B_Altera->click();
    EXPECT_EQ(mensagens(), std::vector<QString>{"Dados alterados. Deseja gravar o registro?"});
    EXPECT_EQ(coluna("home_page", 237), "www.bradesco.com.br.br") << "saved before the layout";
    EXPECT_EQ(coluna("quantidade_linhas || ',' || largura", 237), "18,80");
}

TEST_F(BancoDetalheTest, TheLayoutsSizeTypedLastReachesTheRowOnSair) {
    abre(237);
    enquanto([this](QDialog&) {
        enquanto([](QDialog& d) {
            auto& cheque = dynamic_cast<TF_BancoDetalheCheque&>(d);
            cheque.DBEdit2->setFocus();
            cheque.DBEdit2->selectAll();
            QTest::keyClicks(cheque.DBEdit2, "132");
            // click() does not move the focus, so DBEdit2 still has it and no exit has passed on
            // the 132. The value reaches the row only if B_Sair itself takes it over.
            cheque.B_Sair->click();
        });
        detalhe().B_Grava->click();
    });
    screen.seam->answer(ui::mrYes);
    registro->B_Altera->click();
    EXPECT_EQ(coluna("largura", 237), "132");
}

// What a field refuses names it as the form shows it.
TEST_F(BancoDetalheTest, TheBankNamesItsFieldsByTheirCaptions) {
    abre(237);
    enquanto([this](QDialog&) {
        // Goes through all child widgets, so a control added later is checked too. DBText controls
        // and those without a data set or a field name are passed over.
        for (QWidget* w : detalhe().findChildren<QWidget*>()) {
            const auto* c = dynamic_cast<const ui::DataControl*>(w);
            if (!c || qobject_cast<ui::DBText*>(w) || !c->dataSet() || c->dataField().isEmpty())
                continue;
            EXPECT_FALSE(c->dataSet()->fieldOptions(c->dataField()).displayLabel.isEmpty())
                << w->objectName().toStdString();
        }
        EXPECT_EQ(bancos().fieldOptions(u"NOME").displayLabel, "Nome");
    });
    registro->B_Altera->click();
}

TEST_F(BancoDetalheTest, AFailedSaveShowsTheErrorAndNoLayout) {
    abre(237);
    enquanto([this](QDialog&) {
        // Code 1 belongs to another bank, so saving 237 under it breaks the unique key.
        bancos().field(u"CODIGO_BANCO").setInteger(1);
        detalhe().B_Grava->click();
        EXPECT_EQ(bancos().state(), db::Query::State::Edit) << "back in edit after the rollback";
        bancos().cancel();
        bancos().cancelUpdates();
    });
    registro->B_Altera->click();
    // F_Erro stands where a successful save would have F_BancoDetalheCheque.
    EXPECT_EQ(screen.seam->modalForms(), (std::vector<QString>{"F_BancoDetalhe", "F_Erro"}));
    EXPECT_TRUE(erro().contains(QStringLiteral("Registro já cadastrado"))) << erro().toStdString();
    // The row is still found under its old code, so nothing of the failed save was kept.
    EXPECT_EQ(coluna("count(*)", 237), "1");
}

TEST_F(BancoDetalheTest, TheAccountLookupListsTheBanksAccountsAndTheNumberSetsTheDefault) {
    abre(1);
    // The number the account search will hand back, set before F3 starts the search.
    escolha = db::Value(QStringLiteral("10204"));
    enquanto([this](QDialog&) {
        EXPECT_EQ(detalhe().DBText3->text(), "MOVIMENTO BB");
        detalhe().DBEdit4->setFocus();
        QTest::keyClick(detalhe().DBEdit4, Qt::Key_F3);
        EXPECT_EQ(detalhe().DBText3->text(), "FORNECEDORES BB");
        enquanto([](QDialog&) {});
        detalhe().B_Grava->click();
    });
    registro->B_Altera->click();
    ASSERT_EQ(pesquisas.size(), 1u);
    // The number is the second column of the search's query, the one read as fieldAt(1) below.
    EXPECT_EQ(pesquisas[0].resultField, 2);
    const auto contas = AbreConsulta(pesquisas[0].sql);
    std::vector<QString> listadas;
    for (contas->first(); !contas->eof(); contas->next())
        listadas.push_back(contas->fieldAt(0).asText() + QLatin1Char('|') + contas->fieldAt(1).asText());
    // Sorted so that the comparison does not depend on the order the query returns.
    std::sort(listadas.begin(), listadas.end());
    EXPECT_EQ(listadas, (std::vector<QString>{"FORNECEDORES BB|10204", "MOVIMENTO BB|10203"}));
    EXPECT_EQ(coluna("sequencial_conta_corrente", 1), "2");
}

// An unknown number is treated differently from an emptied one: the name disappears, but the row
// keeps its link to account 1, whereas emptying the field unlinks the account.
TEST_F(BancoDetalheTest, AnUnknownAccountNumberKeepsTheDefaultAndShowsNoName) {
    abre(1);
    enquanto([this](QDialog&) {
        detalhe().DBEdit4->setFocus();
        detalhe().DBEdit4->selectAll();
        QTest::keyClicks(detalhe().DBEdit4, "99999");
        detalhe().DBEdit2->setFocus();
        EXPECT_EQ(detalhe().DBText3->text(), "");
        enquanto([](QDialog&) {});
        detalhe().B_Grava->click();
    });
    registro->B_Altera->click();
    EXPECT_EQ(coluna("sequencial_conta_corrente", 1), "1");
}

TEST_F(BancoDetalheTest, TheSlipProcedureIsPostedToTheRowAndSavedWithTheBank) {
    abre(341);
    enquanto([this](QDialog&) {
        // Leaves an unsaved change in the detail, so the check after B_Boleto can show that it was
        // stored first.
        QTest::keyClicks(detalhe().DBEdit3, "/pj");
        enquanto([](QDialog& d) {
            auto& boleto = dynamic_cast<TF_BancoNomeProcedureBoleto&>(d);
            EXPECT_EQ(d.windowTitle(), "Impressão de Boletos");
            QTest::keyClicks(boleto.DBEdit1, "vorta_fin.imprime_boleto_itau");
            boleto.B_Ok->click();
        });
        detalhe().B_Boleto->click();
        EXPECT_EQ(coluna("home_page", 341), "www.itau.com.br/pj") << "the bank is saved first";
        EXPECT_EQ(bancos().state(), db::Query::State::Edit);
        // B_Ok has only posted the procedure to the row. It is still pending here, which is why
        // B_Sair leads to the question answered with mrYes.
        EXPECT_TRUE(bancos().updatesPending());
        detalhe().B_Sair->click();
    });
    screen.seam->answer(ui::mrYes);
    registro->B_Altera->click();
    EXPECT_EQ(mensagens(), std::vector<QString>{"Dados alterados. Deseja gravar o registro?"});
    EXPECT_EQ(coluna("procedure_imprime_boleto", 341), "vorta_fin.imprime_boleto_itau");
}

TEST_F(BancoDetalheTest, CancelaLeavesTheSlipProcedureAsItWas) {
    abre(341);
    enquanto([this](QDialog&) {
        enquanto([](QDialog& d) {
            auto& boleto = dynamic_cast<TF_BancoNomeProcedureBoleto&>(d);
            boleto.B_Cancel->click();
        });
        detalhe().B_Boleto->click();
    });
    registro->B_Altera->click();
    EXPECT_TRUE(mensagens().empty());
    // The '-' stands for null, so the test tells an untouched column from one that was set to an
    // empty text.
    EXPECT_EQ(coluna("coalesce(procedure_imprime_boleto, '-')", 341), "-");
}

} // namespace
