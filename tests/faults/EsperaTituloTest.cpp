/*
 * Plays two users on one payable title: outra locks the row, and the buyer's session tries to save
 * against that lock. Each test saves twice, once while the row is held and once after outra rolls
 * back. The first try must end in a single error message with the dialog still open, the second
 * must store the typing and close it.
 */
#include "Falhas.h"
#include "payables/ModalidadeTest.h"
#include "runtime/U_Erro.h"

#include <QPlainTextEdit>
#include <algorithm>

using fixtures::exec;

namespace {

const char* const OutroUsuario =
    "Outro usuário está alterando este registro. Aguarde um instante e tente novamente.";

// A payable title another user holds: its save and the save of a new payment
// modality wait only the setting's time, say so with nothing held while the
// message is open and the typing kept, and store it once the row is free.
class EsperaTituloTest : public ModalidadeTest {
protected:
    // The variable is set before the base SetUp so that whatever prepares the buyer's session
    // there already finds the 300 ms limit.
    void SetUp() override {
        qputenv("VORTA_LOCK_TIMEOUT_MS", "300");
        ModalidadeTest::SetUp();
    }
    // Undone in reverse order; the variable must not stay behind for later tests in the same
    // process.
    void TearDown() override {
        ModalidadeTest::TearDown();
        qunsetenv("VORTA_LOCK_TIMEOUT_MS");
    }
    // Counts over the whole test, so a total still at 1 after the second save proves that save
    // showed no error form.
    int erros() const {
        const auto& f = screen.seam->modalForms();
        return static_cast<int>(std::count(f.begin(), f.end(), QStringLiteral("F_Erro")));
    }
    QString erro() const { return F_Erro ? F_Erro->Memo1->toPlainText() : QString(); }
    void segura(int chave) {
        // The transaction stays open on purpose, since the lock lasts only as long as it does. The
        // caller has to end it with ROLLBACK on outra.
        exec(outra.get(), "BEGIN");
        exec(outra.get(), "SELECT 1 FROM vorta_fin.titulo_pagar WHERE sequencial_titulo_pagar = " +
                              std::to_string(chave) + " FOR UPDATE");
    }
    // The next message box notes what the buyer's session holds meanwhile.
    void notaAoAvisar() {
        // Must be queued before the click that brings the message. If no message opens, segurando
        // keeps its initial text and the final comparison with idle/0 fails.
        screen.seam->whileModal([this](QDialog&) {
            segurando = fixtures::sessionHolds(outra.get(), host.get());
            return ui::mrOk;
        });
    }
    fixtures::Connection outra = testDb.connect();
    std::string segurando = "(no message)";
};

TEST_F(EsperaTituloTest, AHeldTitleIsToldKeepsTheTypingAndIsSavedOnceFree) {
    titulo({.chave = 1});
    lista->CB_Abertos->setChecked(true);
    lista->B_PesquisaClick();
    ASSERT_TRUE(titulos().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {1}));
    bool fechou = false;
    screen.seam->whileModal([&](QDialog&) {
        TF_Titulo_Pagar_Detalhe& d = detalhe();
        // Opened, the title is held by another user from now on.
        segura(1);
        titulos().field(u"NUMERO_TITULO").setText(QStringLiteral("NF-77"));
        notaAoAvisar();
        d.B_Grava->click();
        EXPECT_EQ(erros(), 1);
        EXPECT_EQ(erro(), OutroUsuario);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(titulos().field(u"NUMERO_TITULO").asText(), "NF-77");
        EXPECT_NE(titulos().state(), db::Query::State::Browse) << "still being edited";
        // A plain SELECT does not wait for a row lock in PostgreSQL, so the stored value can be
        // read while outra still holds the title.
        EXPECT_EQ(sql("SELECT numero_titulo FROM vorta_fin.titulo_pagar WHERE sequencial_titulo_pagar = 1"),
                  "NF-1");
        exec(outra.get(), "ROLLBACK");
        d.B_Grava->click();
        fechou = !d.isVisible();
        return ui::mrCancel;
    });
    lista->B_Altera->click();
    EXPECT_TRUE(fechou);
    EXPECT_EQ(segurando, "idle/0") << "while the message was open";
    EXPECT_EQ(sql("SELECT numero_titulo FROM vorta_fin.titulo_pagar WHERE sequencial_titulo_pagar = 1"),
              "NF-77");
    EXPECT_EQ(erros(), 1);
}

TEST_F(EsperaTituloTest, ANewModalityOfAHeldTitleIsToldKeepsTheTypingAndIsSavedOnceFree) {
    abre({.chave = 9040});
    segura(9040);
    bool fechou = false;
    enquanto([&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        campo("CODIGO_BANCO_MODALIDADE").setInteger(341);
        campo("VALOR").setInteger(10);
        notaAoAvisar();
        d.B_Grava->click();
        EXPECT_EQ(erros(), 1);
        EXPECT_EQ(erro(), OutroUsuario);
        EXPECT_FALSE(d.isHidden());
        EXPECT_EQ(campo("VALOR").asInteger(), 10);
        EXPECT_EQ(
            sql("SELECT count(*) FROM vorta_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar = "
                "9040"),
            "0");
        exec(outra.get(), "ROLLBACK");
        d.B_Grava->click();
        fechou = d.isHidden();
    });
    // The dialog opens here, so the steps given to enquanto run during this call, with the title
    // already held.
    dialogo->NovoRegistro(linhas());
    EXPECT_TRUE(fechou);
    EXPECT_EQ(segurando, "idle/0") << "while the message was open";
    // string_agg would give 10.00,10.00 if the failed first try had left a row as well.
    EXPECT_EQ(sql("SELECT string_agg(valor::text, ',') FROM vorta_fin.titulo_pagar_modalidade WHERE "
                  "sequencial_titulo_pagar = 9040"),
              "10.00");
    EXPECT_EQ(erros(), 1);
}

} // namespace
