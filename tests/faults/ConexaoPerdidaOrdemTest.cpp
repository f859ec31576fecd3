#include "Falhas.h"
#include "platform/ui/ListBox.h"
#include "purchasing/OrdemCompraDetalheTest.h"
#include "runtime/U_Erro.h"

#include <QPlainTextEdit>

using fixtures::exec;

namespace {

// A buyer saving a purchase order when the server ends the session: nothing
// of the order changes, the form keeps what was typed and says the same
// clear thing on every later save; asked to close, it closes, saying that
// what was typed was not saved; and the library still ends.
class ConexaoPerdidaOrdemTest : public OrdemCompraDetalheTest {
protected:
    QString erro() const { return F_Erro ? F_Erro->Memo1->toPlainText() : QString(); }
    void disseDeNovo() {
        EXPECT_GT(erros(), vistos) << "no message for the last action";
        vistos = erros();
        EXPECT_EQ(erro(), QString::fromUtf8(faults::ConexaoPerdida));
    }
    fixtures::Connection outra = testDb.connect();
    faults::EncerraSessao encerra{testDb, host.get()};
    int vistos = 0;
};

TEST_F(ConexaoPerdidaOrdemTest, AnOrderSaveCutOffStoresNothingAndTheFormClosesWhenAsked) {
    const std::string antes = coluna("concat_ws('|', observacao, cabeca, situacao)");
    altera(900, [&](TF_OrdemCompraDetalhe& d) {
        // Another buyer holds the order from now on: the save waits for it.
        exec(outra.get(), "BEGIN");
        exec(outra.get(),
             "SELECT 1 FROM vorta_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 900 FOR UPDATE");
        ordens().field(u"Observação").setText(QStringLiteral("EMBARQUE CEDO"));
        encerra.aoEsperarBloqueio();
        d.B_Grava->click();
        EXPECT_TRUE(encerra.encerrou()) << "the save never waited on the order";
        disseDeNovo();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(ordens().field(u"Observação").asText(), "EMBARQUE CEDO");
        EXPECT_NE(ordens().state(), db::Query::State::Browse);

        d.B_Grava->click();
        disseDeNovo();
        d.PageControl2->setCurrentIndex(1); // another tab: no crash, whatever it shows
        EXPECT_EQ(ordens().field(u"Observação").asText(), "EMBARQUE CEDO");

        // Sair: no question that could only fail again; the form closes.
        const std::size_t ditas = mensagens().size();
        vistos = erros();
        d.B_Sair->click();
        EXPECT_FALSE(d.isVisible());
        ASSERT_EQ(mensagens().size(), ditas + 1);
        EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(faults::NaoGravado));
        EXPECT_EQ(erros(), vistos) << "closing failed on nothing";
    });
    exec(outra.get(), "ROLLBACK");
    EXPECT_EQ(coluna("concat_ws('|', observacao, cabeca, situacao)"), antes);
    EXPECT_EQ(F_OrdemCompraDetalhe, nullptr) << "the form was released";
    calendario.reset();
    EXPECT_NO_THROW(runtime::LibExit());
    EXPECT_NO_THROW(fixtures::releaseSession());
}

} // namespace
