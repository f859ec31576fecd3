#include "Falhas.h"
#include "platform/db/Error.h"
#include "platform/ui/ListBox.h"
#include "purchasing/OrdemCompraDetalheTest.h"
#include "runtime/U_DataModule_Library.h"
#include "runtime/U_Erro.h"

#include <QPlainTextEdit>

using fixtures::exec;

namespace {

// A buyer saving a purchase order when the server ends the session: nothing
// of the order changes; the loss is told once, while what was typed is still
// in the row, and the library's forms close; a session handed over anew
// saves it.
class ConexaoPerdidaOrdemTest : public OrdemCompraDetalheTest {
protected:
    QString erro() const { return F_Erro ? F_Erro->Memo1->toPlainText() : QString(); }
    // The next error form shown checks what the user still has on screen.
    void aoAvisar(TF_OrdemCompraDetalhe& d, const QString& digitado) {
        screen.seam->whileModal([this, &d, digitado](QDialog&) {
            EXPECT_TRUE(d.isVisible()) << "told before the form closes";
            EXPECT_EQ(ordens().field(u"Observação").asText(), digitado);
            EXPECT_NE(ordens().state(), db::Query::State::Browse) << "still being edited";
            return ui::mrOk;
        });
    }
    void disseUmaVez() {
        EXPECT_EQ(erros(), 1);
        EXPECT_EQ(erro(), QString::fromUtf8(faults::NaoGravado));
        EXPECT_TRUE(mensagens().empty()) << ultimaMensagem().toStdString();
    }
    std::string observacao() { return coluna("coalesce(observacao, '')"); }
    // The library ends as the host ends it.
    void descarrega() {
        EXPECT_EQ(F_OrdemCompraDetalhe, nullptr) << "the form was released";
        calendario.reset();
        EXPECT_NO_THROW(runtime::LibExit());
        EXPECT_NO_THROW(fixtures::releaseSession());
    }
    fixtures::Connection outra = testDb.connect();
    faults::EncerraSessao encerra{testDb, host.get()};
};

TEST_F(ConexaoPerdidaOrdemTest, AnOrderSaveCutOffStoresNothingTellsOnceAndTheFormsClose) {
    const std::string antes = coluna("concat_ws('|', observacao, cabeca, situacao)");
    altera(900, [&](TF_OrdemCompraDetalhe& d) {
        // Another buyer holds the order from now on: the save waits for it.
        exec(outra.get(), "BEGIN");
        exec(outra.get(),
             "SELECT 1 FROM vorta_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 900 FOR UPDATE");
        ordens().field(u"Observação").setText(QStringLiteral("EMBARQUE CEDO"));
        encerra.aoEsperarBloqueio();
        aoAvisar(d, QStringLiteral("EMBARQUE CEDO"));
        d.B_Grava->click();
        EXPECT_TRUE(encerra.encerrou()) << "the save never waited on the order";
        disseUmaVez();
        EXPECT_FALSE(d.isVisible()) << "the form closes after the message";

        // Whatever else runs on the lost session says nothing more.
        d.B_Grava->click();
        d.PageControl2->setCurrentIndex(1);
        d.close();
        EXPECT_EQ(erros(), 1);
        EXPECT_TRUE(mensagens().empty());
    });
    exec(outra.get(), "ROLLBACK");
    EXPECT_EQ(coluna("concat_ws('|', observacao, cabeca, situacao)"), antes);
    descarrega();
}

// The session ends after the save's last statement; a check on the way reads
// and counts its failure as "no". The save still fails and says so.
TEST_F(ConexaoPerdidaOrdemTest, ASessionLostAfterTheSavesLastStatementFailsTheSave) {
    const std::string antes = observacao();
    altera(900, [&](TF_OrdemCompraDetalhe& d) {
        const auto gancho = d.OnCommit;
        d.OnCommit = [&, gancho](int operacao) {
            gancho(operacao);
            encerra.agora();
            bool existe = true;
            try {
                existe = !BuscaValor(QStringLiteral("vorta_pec.acerto"), QStringLiteral("id_acerto"),
                                     QStringLiteral("id_ordem_compra_gado"), {}, 900)
                              .isNull();
            } catch (const db::Error&) {
                existe = false;
            }
            EXPECT_FALSE(existe);
        };
        ordens().field(u"Observação").setText(QStringLiteral("PESAGEM NA FAZENDA"));
        aoAvisar(d, QStringLiteral("PESAGEM NA FAZENDA"));
        d.B_Grava->click();
        disseUmaVez();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(observacao(), antes) << "the server rolled the save back: nothing may look saved";
    descarrega();
}

// Killed between two saves of the open form: the first is stored, the
// second tells once and the forms close; with the session the host hands
// over anew, the order opened again saves what was typed.
TEST_F(ConexaoPerdidaOrdemTest, BetweenTwoSavesTheSecondTellsOnceAndANewSessionStoresIt) {
    altera(900, [&](TF_OrdemCompraDetalhe& d) {
        ordens().field(u"Observação").setText(QStringLiteral("PRIMEIRA"));
        d.Grava();
        d.Altera();
        EXPECT_EQ(observacao(), "PRIMEIRA");
        encerra.agora();
        ordens().field(u"Observação").setText(QStringLiteral("SEGUNDA"));
        aoAvisar(d, QStringLiteral("SEGUNDA"));
        d.B_Grava->click();
        EXPECT_FALSE(d.isVisible());
    });
    disseUmaVez();
    EXPECT_EQ(observacao(), "PRIMEIRA");

    // The host logs in again and hands its new session over.
    fixtures::Connection nova = testDb.connect(fixtures::buyer());
    fixtures::takeOverSession(nova.get());
    altera(900, [&](TF_OrdemCompraDetalhe& d) {
        ordens().field(u"Observação").setText(QStringLiteral("SEGUNDA"));
        d.B_Grava->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(observacao(), "SEGUNDA");
    EXPECT_EQ(erros(), 1) << "nothing more was said";
    descarrega();
}

// Another session holds the order row. The save waits only as long as the
// setting says, then tells that another user is changing the record; the
// form keeps what was typed and saves it once the row is free.
class BloqueioOrdemTest : public OrdemCompraDetalheTest {
protected:
    void SetUp() override {
        qputenv("VORTA_LOCK_TIMEOUT_MS", "300");
        OrdemCompraDetalheTest::SetUp();
    }
    void TearDown() override {
        OrdemCompraDetalheTest::TearDown();
        qunsetenv("VORTA_LOCK_TIMEOUT_MS");
    }
    fixtures::Connection outra = testDb.connect();
};

TEST_F(BloqueioOrdemTest, TheSaveReturnsWithAMessageAndKeepsTheTyping) {
    EXPECT_EQ(exec(host.get(), "SHOW lock_timeout"), "300ms") << "the setting holds on the session";
    exec(outra.get(), "BEGIN");
    exec(outra.get(),
         "SELECT 1 FROM vorta_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 900 FOR UPDATE");
    altera(900, [&](TF_OrdemCompraDetalhe& d) {
        ordens().field(u"Observação").setText(QStringLiteral("CARGA NO SÁBADO"));
        d.B_Grava->click();
        ASSERT_EQ(erros(), 1);
        EXPECT_EQ(F_Erro->Memo1->toPlainText(),
                  "Outro usuário está alterando este registro. Aguarde um instante e tente novamente.");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(ordens().field(u"Observação").asText(), "CARGA NO SÁBADO");
        EXPECT_NE(ordens().state(), db::Query::State::Browse);
        EXPECT_EQ(exec(outra.get(), "SELECT count(*) FROM pg_stat_activity WHERE pid = " +
                                        std::to_string(PQbackendPID(host.get())) +
                                        " AND state = 'idle in transaction'"),
                  "0")
            << "nothing of the save stays open";

        exec(outra.get(), "ROLLBACK");
        d.B_Grava->click();
        EXPECT_EQ(erros(), 1);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(coluna("observacao"), "CARGA NO SÁBADO");
}

// Order 6102's property is blocked: its save is refused with a message. The
// save's checks run before its transaction begins, so while the message
// waits for the user no transaction is open and nothing waits behind it.
class RecusaSemTransacaoTest : public OrdemCompraDetalheDemoTest {};

TEST_F(RecusaSemTransacaoTest, NoTransactionIsOpenWhileTheRefusalWaits) {
    empresa = std::stoll(
        sql("SELECT codigo_empresa FROM vorta_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 6102"));
    linha = std::stoll(
        sql("SELECT id_linha_producao FROM vorta_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 6102"));
    const QDate hoje = QDate::currentDate();
    registro->FiltroPadrao(empresa, linha, hoje.addDays(-400), hoje.addDays(400));
    ordens().open();
    ASSERT_TRUE(ordens().locate(QStringLiteral("Número Ordem Compra"), {6102}));
    const fixtures::Connection outra = testDb.connect();
    std::string estado = "(no message)";
    screen.seam->answer(ui::mrOk, [&] {
        estado = exec(outra.get(), "SELECT state FROM pg_stat_activity WHERE pid = " +
                                       std::to_string(PQbackendPID(host.get())));
    });
    const std::string antes = sql("SELECT row_to_json(o)::text FROM vorta_pec.ordem_compra_gado o"
                                  " WHERE id_ordem_compra_gado = 6102");
    detalhe(TOperacaoDetalhe::Altera, [&](TF_OrdemCompraDetalhe& d) {
        ordens().field(u"Observação").setText(QStringLiteral("RECUSADA"));
        d.B_Grava->click();
        EXPECT_TRUE(ultimaMensagem().startsWith(QStringLiteral("Atenção! Propriedade Rural Bloqueada!")))
            << ultimaMensagem().toStdString();
        EXPECT_TRUE(d.isVisible());
        screen.seam->answer(ui::mrNo);
        d.close();
    });
    EXPECT_EQ(estado, "idle") << "while the message was open";
    EXPECT_EQ(sql("SELECT row_to_json(o)::text FROM vorta_pec.ordem_compra_gado o"
                  " WHERE id_ordem_compra_gado = 6102"),
              antes);
}

} // namespace
