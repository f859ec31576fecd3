#include "Falhas.h"
#include "framework/LoginDialog.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/ListBox.h"
#include "purchasing/OrdemCompraDetalheTest.h"
#include "purchasing/ordem/AbaLotes.h"
#include "runtime/U_Erro.h"

#include <QPlainTextEdit>

using fixtures::exec;

namespace {

const char* const OutroUsuario =
    "Outro usuário está alterando este registro. Aguarde um instante e tente novamente.";

// Order 5001 of the demonstration data (company 1, line 1), calculated, its
// lot 7001 not settled: the lots tab's "Altera Preços" while another buyer
// holds a price row of the lot, or the server ends the buyer's session.
class LotesFalhasTest : public OrdemCompraDetalheDemoTest {
protected:
    void SetUp() override {
        qputenv("VORTA_LOCK_TIMEOUT_MS", "300");
        linha = 1;
        OrdemCompraDetalheTest::SetUp();
        registro->FiltroPadrao(empresa, linha, QDate::currentDate().addDays(-90), QDate::currentDate());
        ordens().open();
        ASSERT_TRUE(ordens().locate(QStringLiteral("Número Ordem Compra"), {5001}));
    }
    void TearDown() override {
        OrdemCompraDetalheDemoTest::TearDown();
        qunsetenv("VORTA_LOCK_TIMEOUT_MS");
    }
    QString erro() const { return F_Erro ? F_Erro->Memo1->toPlainText() : QString(); }
    void noLote(TF_OrdemCompraDetalhe& d) {
        d.PageControl2->setCurrentWidget(d.TabSheet12);
        ASSERT_TRUE(d.lotes().Q_LoteAbate->locate(QStringLiteral("ID_LOTE_ABATE"), {7001}));
    }
    std::string precos() {
        return sql("SELECT string_agg(row_to_json(p)::text, '|' ORDER BY id_lote_abate_preco)"
                   "  FROM vorta_pec.lote_abate_preco p WHERE id_lote_abate = 7001");
    }
    fixtures::Connection outra = testDb.connect();
};

// The session ended before "Altera Preços": the re-login cannot read the
// session user. Told once, every form closes, nothing is stored.
TEST_F(LotesFalhasTest, AltersPricesOnALostSessionTellsOnceAndTheFormsClose) {
    const std::string antes = precos();
    faults::EncerraSessao encerra{testDb, host.get()};
    int logins = 0;
    detalhe(TOperacaoDetalhe::Altera, [&](TF_OrdemCompraDetalhe& d) {
        noLote(d);
        encerra.agora();
        screen.seam->whileModal([&](QDialog& dialogo) {
            if (auto* login = dynamic_cast<framework::LoginDialog*>(&dialogo)) {
                ++logins;
                for (int i = 0; i < 3 && login->isVisible(); ++i)
                    QApplication::setActiveWindow(login);
                if (login->isVisible()) {
                    login->Edit2->setText(QString::fromStdString(fixtures::buyer().password));
                    login->B_Ok->click();
                }
            }
            return dialogo.result();
        });
        d.lotes().SpeedButton1->click();
        EXPECT_FALSE(d.lotes().login_alteracao_LoteAbatePreco);
        EXPECT_FALSE(d.isVisible());
        d.lotes().SpeedButton1->click();
    });
    EXPECT_LE(logins, 1);
    EXPECT_EQ(erros(), 1);
    EXPECT_EQ(erro(), faults::NaoGravado);
    EXPECT_EQ(precos(), antes);
}

// The session ended before the lot's packing list is printed: told once,
// nothing printed or stored, every form closes.
TEST_F(LotesFalhasTest, APackingListOnALostSessionTellsOnceAndTheFormsClose) {
    const std::string antes = precos();
    faults::EncerraSessao encerra{testDb, host.get()};
    detalhe(TOperacaoDetalhe::Altera, [&](TF_OrdemCompraDetalhe& d) {
        noLote(d);
        ASSERT_TRUE(d.lotes().SpeedButton3->isEnabled()) << "lot 7001's packing list has its header";
        encerra.agora();
        d.lotes().SpeedButton3->click();
        screen.seam->dropUnusedAnswers();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(erros(), 1);
    EXPECT_EQ(erro(), faults::NaoGravado);
    EXPECT_EQ(mensagens(), std::vector<QString>{});
    EXPECT_EQ(precos(), antes);
}

// The session ended while a corrected price is being typed, after "Altera
// Preços": its save is not taken for stored. Told once, every form closes,
// the lot's price rows are as they were.
TEST_F(LotesFalhasTest, APriceSavedOnALostSessionIsToldOnceAndNothingIsStored) {
    const std::string antes = precos();
    faults::EncerraSessao encerra{testDb, host.get()};
    detalhe(TOperacaoDetalhe::Altera, [&](TF_OrdemCompraDetalhe& d) {
        noLote(d);
        alteraPrecos(d);
        db::Query& p = *d.lotes().Q_LoteAbatePreco;
        p.first();
        if (!p.isEditing())
            p.edit();
        p.field(u"VALOR_UNITARIO").setDecimal(p.field(u"VALOR_UNITARIO").asDecimal() + db::Decimal(5));
        encerra.agora();
        ui::guard(&d, [&] { p.post(); });
        screen.seam->dropUnusedAnswers();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(erros(), 1);
    EXPECT_EQ(erro(), faults::NaoGravado);
    EXPECT_EQ(mensagens(), std::vector<QString>{});
    EXPECT_EQ(precos(), antes);
}

// The session ended in the middle of the price row's own UPDATE (it waits
// for a row another session holds): the same, told once, the forms closed,
// and once the other session lets go the rows are as they were.
TEST_F(LotesFalhasTest, APriceWhoseUpdateLosesTheSessionIsToldOnceAndNothingIsStored) {
    const std::string antes = precos();
    faults::EncerraSessao encerra{testDb, host.get()};
    detalhe(TOperacaoDetalhe::Altera, [&](TF_OrdemCompraDetalhe& d) {
        noLote(d);
        alteraPrecos(d);
        db::Query& p = *d.lotes().Q_LoteAbatePreco;
        p.first();
        const std::string id = p.field(u"ID_LOTE_ABATE_PRECO").asText().toStdString();
        exec(outra.get(), "BEGIN");
        exec(outra.get(),
             "SELECT 1 FROM vorta_pec.lote_abate_preco WHERE id_lote_abate_preco = " + id + " FOR UPDATE");
        if (!p.isEditing())
            p.edit();
        p.field(u"VALOR_UNITARIO").setDecimal(p.field(u"VALOR_UNITARIO").asDecimal() + db::Decimal(5));
        encerra.aoEsperarBloqueio();
        ui::guard(&d, [&] { p.post(); });
        EXPECT_TRUE(encerra.encerrou());
        screen.seam->dropUnusedAnswers();
        EXPECT_FALSE(d.isVisible());
    });
    exec(outra.get(), "ROLLBACK");
    EXPECT_EQ(erros(), 1);
    EXPECT_EQ(erro(), faults::NaoGravado);
    EXPECT_EQ(mensagens(), std::vector<QString>{});
    EXPECT_EQ(precos(), antes);
}

// Another buyer holds the lot's price row being changed: the post waits the
// setting's time, tells so with nothing held while the message is open and
// the price typed still being edited; once the row is free, the post stores it.
TEST_F(LotesFalhasTest, AHeldLotPriceIsToldKeepsThePriceAndIsStoredOnceFree) {
    std::string segurando = "(no message)";
    std::string id;
    detalhe(TOperacaoDetalhe::Altera, [&](TF_OrdemCompraDetalhe& d) {
        noLote(d);
        alteraPrecos(d);
        db::Query& p = *d.lotes().Q_LoteAbatePreco;
        p.first();
        id = p.field(u"ID_LOTE_ABATE_PRECO").asText().toStdString();
        const std::string valor = sql("SELECT valor_unitario FROM vorta_pec.lote_abate_preco"
                                      " WHERE id_lote_abate_preco = " +
                                      id);
        exec(outra.get(), "BEGIN");
        exec(outra.get(),
             "SELECT 1 FROM vorta_pec.lote_abate_preco WHERE id_lote_abate_preco = " + id + " FOR UPDATE");
        if (!p.isEditing())
            p.edit();
        const db::Decimal novo = p.field(u"VALOR_UNITARIO").asDecimal() + db::Decimal(1);
        p.field(u"VALOR_UNITARIO").setDecimal(novo);
        screen.seam->whileModal([&](QDialog&) {
            segurando = fixtures::sessionHolds(outra.get(), host.get());
            return ui::mrOk;
        });
        ui::guard(&d, [&] { p.post(); });
        EXPECT_EQ(erros(), 1);
        EXPECT_EQ(erro(), OutroUsuario);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(p.field(u"VALOR_UNITARIO").asDecimal(), novo);
        EXPECT_NE(p.state(), db::Query::State::Browse) << "still being edited";
        EXPECT_EQ(
            sql("SELECT valor_unitario FROM vorta_pec.lote_abate_preco WHERE id_lote_abate_preco = " + id),
            valor);
        exec(outra.get(), "ROLLBACK");
        ui::guard(&d, [&] { p.post(); });
        EXPECT_EQ(
            sql("SELECT valor_unitario FROM vorta_pec.lote_abate_preco WHERE id_lote_abate_preco = " + id),
            novo.toString().toStdString());
        ordens().cancel();
    });
    EXPECT_EQ(segurando, "idle/0") << "while the message was open";
    EXPECT_EQ(erros(), 1);
}

} // namespace
