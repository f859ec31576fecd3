#include "payables/BancoTest.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

#include <QTest>

namespace {

using ConcorrenciaTest = BancoTest;

const QString AlteradoPorOutro =
    QStringLiteral("Falha na gravação: o registro não foi encontrado ou foi alterado por outro usuário.");

// Two users on one bank row: the first renumbers it and saves, the second
// saves a name typed on the row as it was. The second save reaches no row:
// the user is told, nothing is stored, the typing stays pending; after
// refreshing the list the same change saves.
TEST_F(ConcorrenciaTest, TheSecondSaveOfARowAnotherSessionChangedIsRefusedUntilTheListIsRefreshed) {
    abre(341);
    const auto outro = testDb.connect();
    screen.seam->whileModal([&](QDialog&) {
        detalhe().DBEdit2->setFocus();
        detalhe().DBEdit2->selectAll();
        QTest::keyClicks(detalhe().DBEdit2, "itau s.a.");
        fixtures::exec(outro.get(), "UPDATE vorta_fin.banco SET codigo_banco = 342 WHERE codigo_banco = 341");
        detalhe().B_Grava->click();
        EXPECT_TRUE(erro().contains(QStringLiteral("alterado por outro usuário"))) << erro().toStdString();
        EXPECT_TRUE(F_Erro->sMensagemTecnica == AlteradoPorOutro) << F_Erro->sMensagemTecnica.toStdString();
        EXPECT_TRUE(detalhe().isVisible()) << "the dialog stays open";
        EXPECT_TRUE(bancos().updatesPending()) << "the change is still pending";
        EXPECT_EQ(bancos().field(u"NOME").asText(), "ITAU S.A.");
        EXPECT_EQ(bancos().state(), db::Query::State::Edit);
        return ui::mrCancel;
    });
    registro->B_Altera->click();
    EXPECT_EQ(coluna("nome", 342), "ITAU UNIBANCO S.A.");

    registro->B_Localiza->click();
    ASSERT_TRUE(bancos().locate(QStringLiteral("CODIGO_BANCO"), {342}));
    enquanto([&](QDialog&) {
        detalhe().DBEdit2->setFocus();
        detalhe().DBEdit2->selectAll();
        QTest::keyClicks(detalhe().DBEdit2, "itau s.a.");
        detalhe().B_Grava->click();
    });
    registro->B_Altera->click();
    EXPECT_EQ(coluna("nome", 342), "ITAU S.A.");
    EXPECT_EQ(coluna("count(*)", 341), "0");
}

} // namespace
