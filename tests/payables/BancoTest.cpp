/*
 * Drives the bank register form against the test database and checks its list, sorting, refresh,
 * printing and deletion. Each test starts with abre, which shows the form and can place its list
 * on one bank, and then works the form's own controls. Answers and actions for modal windows are
 * queued on screen.seam before the click that opens them. Results are read from the form's dataset
 * through bancos(), and after a deletion from the database as well.
 */
#include "BancoTest.h"
#include "fixtures/ColunaGrade.h"

#include "platform/report/PageViewer.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Render.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Menus.h"

namespace {

// Walks the whole dataset, so the form's current row moves and ends past the last bank. A bank
// without an account gives two bare bars, as in "33 BANCO SANTANDER (BRASIL) S.A.||".
std::vector<QString> linhas(db::Query& q) {
    std::vector<QString> out;
    for (q.first(); !q.eof(); q.next())
        out.push_back(q.field(u"CODIGO_BANCO").asText() + QLatin1Char(' ') + q.field(u"NOME").asText() +
                      QLatin1Char('|') + q.field(u"NUMERO_CONTA").asText() + QLatin1Char('|') +
                      q.field(u"NOME_CONTA_CORRENTE").asText());
    return out;
}

TEST_F(BancoTest, ListsEveryBankByCodeWithItsDefaultAccount) {
    abre();
    EXPECT_EQ(registro->windowTitle(), "Banco");
    // SetUp links a default account to bank 1 only. Bank 237 also owns an account through its
    // agency, yet its columns must stay empty.
    EXPECT_EQ(linhas(bancos()), (std::vector<QString>{
                                    "1 BANCO DO BRASIL S.A.|10203|MOVIMENTO BB",
                                    "33 BANCO SANTANDER (BRASIL) S.A.||",
                                    "104 CAIXA ECONOMICA FEDERAL||",
                                    "237 BANCO BRADESCO S.A.||",
                                    "341 ITAU UNIBANCO S.A.||",
                                    "756 BANCO COOPERATIVO SICOOB S.A.||",
                                }));
    std::vector<QString> titulos;
    for (const ui::GridColumn& c : registro->DBGrid1->columns())
        titulos.push_back(c.caption);
    EXPECT_EQ(titulos, (std::vector<QString>{"Código", "Nome", "Home Page"}));
    EXPECT_TRUE(registro->DBGrid1->isReadOnly());
    EXPECT_TRUE(registro->B_Filtro->isHidden());
    EXPECT_TRUE(registro->B_Altera->isEnabled());
}

TEST_F(BancoTest, ATitleClickSortsTheListByItsColumn) {
    abre();
    const auto codigos = [this] {
        std::vector<QString> out;
        for (bancos().first(); !bancos().eof(); bancos().next())
            out.push_back(bancos().field(u"CODIGO_BANCO").asText());
        return out;
    };
    ui::GridColumn nome = fixtures::coluna(*registro->DBGrid1, u"nome");
    registro->DBGrid1->onTitleClick(nome);
    // By name, BANCO BRADESCO (237) and BANCO COOPERATIVO (756) come before BANCO DO BRASIL (1).
    EXPECT_EQ(codigos(), (std::vector<QString>{"237", "756", "1", "33", "104", "341"}));
    ui::GridColumn codigo = fixtures::coluna(*registro->DBGrid1, u"codigo_banco");
    registro->DBGrid1->onTitleClick(codigo);
    // The codes sort as numbers: as text, 104 would come before 33.
    EXPECT_EQ(codigos(), (std::vector<QString>{"1", "33", "104", "237", "341", "756"}));
}

TEST_F(BancoTest, LocalizaReadsTheBanksAgain) {
    abre();
    sql("INSERT INTO vorta_fin.banco (codigo_banco, nome) VALUES (422, 'BANCO SAFRA S.A.')");
    // The insert went straight to the database, so the open dataset still holds its six rows.
    EXPECT_EQ(bancos().recordCount(), 6);
    registro->B_Localiza->click();
    EXPECT_EQ(bancos().recordCount(), 7);
}

TEST_F(BancoTest, ImprimeListsTheGridOnEveryClick) {
    abre();
    std::vector<QString> primeiras;
    // One action is queued per click, since each click opens its own preview.
    for (int vez = 0; vez < 2; ++vez)
        screen.seam->whileModal([&](QDialog& w) {
            auto& preview = dynamic_cast<report::PreviewWindow&>(w);
            const QStringList lines = preview.viewer()->document()->pages.at(0).lines();
            primeiras.push_back(lines.value(0) + QLatin1Char('|') + lines.value(1) + QLatin1Char('|') +
                                lines.value(2));
            return int(ui::mrOk);
        });
    registro->B_Print->click();
    registro->B_Print->click();
    const QString esperado =
        QStringLiteral("Listagem Banco|Código Nome Home Page|1 BANCO DO BRASIL S.A. www.bb.com.br");
    EXPECT_EQ(primeiras, (std::vector<QString>{esperado, esperado}));
}

TEST_F(BancoTest, DeletingABankAsksAndRemovesIt) {
    abre(104);
    screen.seam->answer(ui::mrNo);
    registro->B_Exclui->click();
    EXPECT_EQ(coluna("count(*)", 104), "1");

    screen.seam->answer(ui::mrYes);
    registro->B_Exclui->click();
    // Messages accumulate over the test, so the question answered with No is still listed.
    EXPECT_EQ(mensagens(), (std::vector<QString>{"Deseja excluir registro?", "Deseja excluir registro?"}));
    EXPECT_EQ(coluna("count(*)", 104), "0");
    EXPECT_FALSE(bancos().locate(QStringLiteral("CODIGO_BANCO"), {104}));
}

TEST_F(BancoTest, ABankWithAgenciesIsKeptByTheDatabase) {
    abre(237);
    screen.seam->answer(ui::mrYes);
    registro->B_Exclui->click();
    // SetUp gave bank 237 an agency, so the delete fails and the error form opens once.
    EXPECT_EQ(vezes(QStringLiteral("F_Erro")), 1);
    EXPECT_TRUE(erro().contains(QStringLiteral("usado em outros cadastros"))) << erro().toStdString();
    EXPECT_EQ(coluna("count(*)", 237), "1");
}

} // namespace
