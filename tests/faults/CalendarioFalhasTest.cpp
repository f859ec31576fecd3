#include "Falhas.h"
#include "platform/ui/DBPlanner.h"
#include "platform/ui/DataControls.h"
#include "purchasing/EstadoOrdemCompraTest.h"
#include "purchasing/OrdemCompraDetalheTest.h"
#include "purchasing/U_JustificativaOrdemCompraGado.h"
#include "purchasing/U_OrdemCompra.h"
#include "runtime/U_Erro.h"

#include <QPlainTextEdit>
#include <QTest>

namespace {

// The calendar of the demonstration data's first line, its order 6101
// (pending) picked, when the server has ended the buyer's session.
class CalendarioFalhasTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::takeOverSession(host.get(), framework::startupForms(false));
        calendario.reset(new TF_OrdemCompra(runtime::Application()));
        F_OrdemCompra = calendario.get();
        calendario->show();
        QApplication::processEvents();
        ASSERT_TRUE(calendario->MainTable->locate(QStringLiteral("Número Ordem Compra"), {6101}));
    }
    void TearDown() override {
        calendario.reset();
        fixtures::releaseSession();
    }
    std::string linha() {
        return testDb.sql("SELECT CAST(to_jsonb(o) AS text) FROM vorta_pec.ordem_compra_gado o"
                          " WHERE id_ordem_compra_gado = 6101");
    }
    int erros() const {
        return static_cast<int>(std::count(screen.seam->modalForms().begin(), screen.seam->modalForms().end(),
                                           QStringLiteral("F_Erro")));
    }
    const ui::PlannerItem* item(std::int64_t id) { return estadoteste::cartao(*calendario, id); }
    void arrasta(std::int64_t id, int dias) { estadoteste::arrasta(*calendario, id, dias); }
    std::string linha6104() {
        return testDb.sql("SELECT CAST(to_jsonb(o) AS text) FROM vorta_pec.ordem_compra_gado o"
                          " WHERE id_ordem_compra_gado = 6104");
    }

    fixtures::TestDatabase testDb{fixtures::Template::demo};
    fixtures::Connection host = testDb.connect(fixtures::buyer());
    fixtures::SeamGuard screen;
    std::unique_ptr<TF_OrdemCompra> calendario;
};

struct AcaoCalendario {
    const char* name;
    // What the buyer does, answering as the demo buyer would.
    void (*faz)(TF_OrdemCompra&, fixtures::ScriptedSeam&);
    // The questions asked before anything is written.
    std::vector<QString> perguntas = {};
    friend std::ostream& operator<<(std::ostream& o, const AcaoCalendario& a) { return o << a.name; }
};

class CalendarioPerdidoTest : public CalendarioFalhasTest,
                              public ::testing::WithParamInterface<AcaoCalendario> {};

// Told once that the connection is gone, no other message than the
// action's own question before it, the calendar closes and the order is
// stored as it was.
TEST_P(CalendarioPerdidoTest, TheActionTellsOnceAndTheCalendarCloses) {
    const std::string antes = linha();
    faults::EncerraSessao(testDb, host.get()).agora();
    GetParam().faz(*calendario, *screen.seam);
    screen.seam->dropUnusedAnswers();
    EXPECT_EQ(erros(), 1);
    EXPECT_EQ(F_Erro ? F_Erro->Memo1->toPlainText() : QString(), faults::NaoGravado);
    EXPECT_EQ(screen.seam->messageTexts(), GetParam().perguntas);
    EXPECT_FALSE(calendario->isVisible());
    EXPECT_EQ(linha(), antes);
}

// Every action of the calendar's, answered as the demo buyer answers.
std::vector<AcaoCalendario> acoes() {
    return {
        AcaoCalendario{"Fechar",
                       [](TF_OrdemCompra& c, fixtures::ScriptedSeam& s) {
                           s.answer(ui::mrYes);
                           c.SpeedButton1->click();
                       }},
        AcaoCalendario{"Cancelar",
                       [](TF_OrdemCompra& c, fixtures::ScriptedSeam& s) {
                           s.answer(ui::mrYes);
                           s.whileModal([](QDialog& d) {
                               if (auto* j = dynamic_cast<TF_JustificativaOrdemCompraGado*>(&d)) {
                                   j->DBMemo1->setPlainText(QStringLiteral("Produtor desistiu da venda."));
                                   j->B_Sair->click();
                               }
                               return int(ui::mrOk);
                           });
                           c.SpeedButton2->click();
                       }},
        AcaoCalendario{"Calcular",
                       [](TF_OrdemCompra& c, fixtures::ScriptedSeam& s) {
                           s.answer(ui::mrYes);
                           c.SpeedButton3->click();
                       },
                       {QStringLiteral("Deseja calcular a ordem selecionada?")}},
        AcaoCalendario{"Aprovar",
                       [](TF_OrdemCompra& c, fixtures::ScriptedSeam& s) {
                           estadoteste::reloginComprador(s);
                           s.answer(ui::mrYes);
                           c.SpeedButton4->click();
                       }},
        AcaoCalendario{"Arrastar",
                       [](TF_OrdemCompra& c, fixtures::ScriptedSeam&) { estadoteste::arrasta(c, 6101, 1); }},
        AcaoCalendario{"Localizar",
                       [](TF_OrdemCompra& c, fixtures::ScriptedSeam&) { c.B_Localiza->click(); }}};
}

// Those that write the order 6101 (its inactive producer refuses its drag
// before anything is written).
std::vector<AcaoCalendario> acoesQueGravam() {
    std::vector<AcaoCalendario> todas = acoes();
    std::erase_if(todas, [](const AcaoCalendario& a) {
        return std::string(a.name) == "Localizar" || std::string(a.name) == "Arrastar";
    });
    return todas;
}

INSTANTIATE_TEST_SUITE_P(Acoes, CalendarioPerdidoTest, ::testing::ValuesIn(acoes()),
                         [](const auto& p) { return std::string(p.param.name); });

// Another user holds the order's row: each action waits only the setting's
// time, then says so; nothing of the action stays open, the calendar stays
// and the order is stored as it was.
class CalendarioEsperaTest : public CalendarioFalhasTest {
protected:
    void SetUp() override {
        qputenv("VORTA_LOCK_TIMEOUT_MS", "300");
        CalendarioFalhasTest::SetUp();
    }
    void TearDown() override {
        CalendarioFalhasTest::TearDown();
        qunsetenv("VORTA_LOCK_TIMEOUT_MS");
    }
};

class CalendarioBloqueadoTest : public CalendarioEsperaTest,
                                public ::testing::WithParamInterface<AcaoCalendario> {};

TEST_P(CalendarioBloqueadoTest, TheActionIsToldAnotherUserHoldsTheOrder) {
    const std::string antes = linha();
    const fixtures::Connection outra = testDb.connect();
    fixtures::exec(outra.get(), "BEGIN");
    fixtures::exec(outra.get(),
                   "SELECT 1 FROM vorta_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 6101 FOR UPDATE");
    GetParam().faz(*calendario, *screen.seam);
    screen.seam->dropUnusedAnswers();
    EXPECT_EQ(erros(), 1);
    EXPECT_EQ(F_Erro ? F_Erro->Memo1->toPlainText() : QString(),
              "Outro usuário está alterando este registro. Aguarde um instante e tente novamente.");
    EXPECT_EQ(fixtures::sessionHolds(outra.get(), host.get()), "idle/0")
        << "nothing of the action stays open";
    EXPECT_TRUE(calendario->isVisible());
    fixtures::exec(outra.get(), "ROLLBACK");
    EXPECT_EQ(linha(), antes);
}

INSTANTIATE_TEST_SUITE_P(Acoes, CalendarioBloqueadoTest, ::testing::ValuesIn(acoesQueGravam()),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace

namespace {

// Order 6104 boards tomorrow's next day (today + 3) for a slaughter on
// today + 4. Its card dragged two days earlier would slaughter before the
// cattle board: the move is refused with the boarding's window, the card
// stays on its day and nothing is stored.
TEST_F(CalendarioFalhasTest, ACardDraggedBeforeItsBoardingDayIsRefused) {
    ASSERT_TRUE(calendario->MainTable->locate(QStringLiteral("Número Ordem Compra"), {6104}));
    const std::string antes = linha6104();
    ASSERT_NE(item(6104), nullptr);
    const QDate dia = item(6104)->day;
    arrasta(6104, -2);
    const QString formato = QStringLiteral("dd/MM/yyyy");
    const QDate hoje = QDate::currentDate();
    // Boarding on today + 3 for a slaughter on today + 2: the window is from
    // the month before the slaughter (today - 28, earlier than the opening on
    // today - 2) to the slaughter day.
    EXPECT_EQ(screen.seam->messageTexts(),
              std::vector<QString>{
                  QStringLiteral("Atenção! O campo \"Embarque\" deve estar entre %1 e %2. "
                                 "Informe uma data nesse período.")
                      .arg(hoje.addDays(-28).toString(formato), hoje.addDays(2).toString(formato))});
    ASSERT_NE(item(6104), nullptr);
    EXPECT_EQ(item(6104)->day, dia) << "the card is back on its day";
    EXPECT_EQ(linha6104(), antes);
    EXPECT_EQ(erros(), 0);
}

// The same card dragged a day on while another user holds the order: told
// so, the card back on its day, nothing stored and nothing left open.
TEST_F(CalendarioEsperaTest, ACardDraggedWhileAnotherUserHoldsTheOrderComesBack) {
    ASSERT_TRUE(calendario->MainTable->locate(QStringLiteral("Número Ordem Compra"), {6104}));
    const std::string antes = linha6104();
    ASSERT_NE(item(6104), nullptr);
    const QDate dia = item(6104)->day;
    const fixtures::Connection outra = testDb.connect();
    fixtures::exec(outra.get(), "BEGIN");
    fixtures::exec(outra.get(),
                   "SELECT 1 FROM vorta_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 6104 FOR UPDATE");
    arrasta(6104, 1);
    EXPECT_EQ(erros(), 1);
    EXPECT_EQ(F_Erro ? F_Erro->Memo1->toPlainText() : QString(),
              "Outro usuário está alterando este registro. Aguarde um instante e tente novamente.");
    EXPECT_EQ(fixtures::sessionHolds(outra.get(), host.get()), "idle/0");
    ASSERT_NE(item(6104), nullptr);
    EXPECT_EQ(item(6104)->day, dia) << "the card is back on its day";
    fixtures::exec(outra.get(), "ROLLBACK");
    EXPECT_EQ(linha6104(), antes);
}

} // namespace
