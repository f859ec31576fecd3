/*
 * Exercises the purchase-order calendar against a real test database: rows are written by SQL, the
 * form is opened on them, and the outcome is read from its planner cards, buttons and queries, or
 * back from the tables. Rows have to exist before the calendar opens, or be followed by a new
 * search, because the form shows what its last search listed. Dialogs go through the scripted
 * seam, so answers and modal handlers are queued before the click that needs them. A second
 * fixture runs the same helpers on the demonstration data instead of the small set inserted here.
 */
#include "OrdemCompraDetalheTest.h"
#include "fixtures/ModuleSession.h"
#include "fixtures/Screenshot.h"
#include "fixtures/ScriptedSeam.h"
#include "fixtures/TestDatabase.h"
#include "framework/NumEdit.h"
#include "framework/Startup.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBPlanner.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menus.h"
#include "purchasing/U_OrdemCompra.h"
#include "purchasing/U_OrdemCompraDetalhe.h"
#include "purchasing/U_OrdemCompraItens.h"
#include "purchasing/U_OrdemCompraPesquisa.h"
#include "purchasing/U_OrdemCompraRegistro.h"
#include "purchasing/U_SituacaoOrdemCompra.h"
#include "purchasing/ordem/AbaItens.h"
#include "runtime/Modulo.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>

namespace {

// Lines of both companies (only active slaughter lines are offered), the
// companies' settings, an assessor and a producer.
const char* const Cadastro = R"sql(
INSERT INTO vorta_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, ativa, tipo_processo) VALUES
  (7, 1, 'ABATE BOVINOS - LINHA 1', 1, 'M'),
  (8, 1, 'ABATE BOVINOS - LINHA 2', 1, 'M'),
  (9, 1, 'DESOSSA', 1, 'D'),
  (10, 1, 'ABATE ANTIGO', 0, 'M'),
  (11, 2, 'ABATE FILIAL', 1, 'M');
INSERT INTO vorta_pec.parametros (codigo_empresa, aprovacao_ordem_compra, dias_limite_abate) VALUES
  (1, 1, 30), (2, 0, 30);
INSERT INTO vorta_pec.parametro_ordem_compra_gado (codigo_empresa, utiliza_fechamento_previsao) VALUES (1, 0), (2, 1);
INSERT INTO vorta_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade) VALUES
  (501, 1501, 'ANTÔNIO PECUARISTA', 'F'), (502, 1502, 'ASSESSORIA RURAL LTDA', 'J');
INSERT INTO vorta_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao) VALUES
  (601, 501, 'FAZENDA SANTA RITA');
)sql";

using State = db::Query::State;

// Owns the database, the connection, the scripted seam and the calendar of one test, with helpers
// that insert orders, open the form and find cards. A test inserts its rows first, then calls
// abre(), then works through the reference it returns.
class OrdemCompraTest : public ::testing::Test {
protected:
    // The template is a parameter so that a derived fixture can start from another data set and
    // keep the helpers.
    explicit OrdemCompraTest(fixtures::Template from = fixtures::Template::base) : testDb(from) {}
    void SetUp() override { testDb.sql(Cadastro); }
    // The calendar is destroyed before the session is released, as its queries belong to that
    // session. releaseSession() runs only when inicia() got to its end, so a test that stopped
    // earlier does not release what it never took over.
    void TearDown() override {
        calendario.reset();
        if (started_)
            fixtures::releaseSession();
    }

    // The result comes back as text, so expectations compare strings in the server's own
    // formatting, such as "3 days" for a difference of dates or "1" for a count.
    std::string sql(const std::string& statement) { return testDb.sql(statement); }
    // An order of line 7 (company 1) slaughtered `dias` days from the server's date.
    void ordem(int id, int dias, const std::string& situacao = "PE", int linha = 7,
               const std::string& colunas = {}, const std::string& valores = {}) {
        // The company follows from the line: 11 gives company 2, any other line company 1.
        // `colunas` and `valores` are spliced in straight after `cabeca` and its 30, so each must
        // begin with a comma and the two must match in number. The owner, assessor and property
        // (501, 502, 601) are the ones Cadastro inserts.
        sql("INSERT INTO vorta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, "
            "id_linha_producao, "
            "data_compra, data_abate, situacao, codigo_indice, id_entidade_proprietario, "
            "id_entidade_acessor, id_propriedade_rural, "
            "cabeca" +
            colunas + ") VALUES (" + std::to_string(id) + ", " + (linha == 11 ? "2" : "1") + ", " +
            std::to_string(linha) + ", current_date, current_date + " + std::to_string(dias) + ", '" +
            situacao + "', 1, 501, 502, 601, 30" + valores + ")");
    }
    // The day is asked of the server because ordem() counts from the server's current_date; the
    // local clock could be on another day and shift each expected column by one.
    QDate hoje() {
        return QDate::fromString(QString::fromStdString(sql("SELECT current_date")), Qt::ISODate);
    }

    // The calendar as its export creates it, shown non-modally.
    TF_OrdemCompra& abre(const fixtures::User& user = fixtures::buyer()) {
        // The session comes first, since the form's queries need its connection. The global
        // F_OrdemCompra is pointed at the form by hand here, while ownership stays with
        // `calendario`.
        inicia(user);
        calendario.reset(new TF_OrdemCompra(runtime::Application()));
        F_OrdemCompra = calendario.get();
        calendario->show();
        QApplication::processEvents();
        return *calendario;
    }
    // The connection is kept in `host` for as long as the session uses it. `started_` is set last,
    // so a failure in connecting leaves it false and TearDown() has nothing to release.
    void inicia(const fixtures::User& user) {
        host = testDb.connect(user);
        fixtures::takeOverSession(host.get(), framework::startupForms(false));
        started_ = true;
    }

    // Searches the listed cards by order number and returns null for an order the last search did
    // not list. The pointer leads into the planner source's items, so it must be fetched again
    // after anything that reopens the list.
    const ui::PlannerItem* item(int id) {
        for (const ui::PlannerItem& i : calendario->DBPeriodSource1->items())
            if (i.key.asInteger() == id)
                return &i;
        return nullptr;
    }
    // The order must be listed, as the card is dereferenced unchecked. The result counts from the
    // first day of the period: the base date is column 14, two days later is column 16.
    int coluna(int id) { return calendario->DBPlanner2->columnOfDay(item(id)->day); }
    void vaiPara(int id) {
        ASSERT_TRUE(calendario->MainTable->locate(QStringLiteral("Número Ordem Compra"), {id}));
    }
    // Chooses a line as the user does: pick it and let the list close.
    void escolheLinha(int linha) {
        // Setting the key only changes the choice; the close-up handler is what starts the search.
        // Callers rely on the list being reopened by the time this returns and check the record
        // count straight away.
        calendario->DBLookupComboBox1->setKeyValue(linha);
        calendario->DBLookupComboBox1->onCloseUp();
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // calendar goes before the seam, the connection after that, and the database last.
    fixtures::TestDatabase testDb;
    fixtures::Connection host;
    // Stands in for the user at dialogs: it records message texts and modal forms, gives queued
    // answers, and runs a handler while a modal form is open.
    fixtures::SeamGuard screen;
    std::unique_ptr<TF_OrdemCompra> calendario;
    bool started_ = false;
};

// Runs the same checks on a modal and on a non-modal calendar. They differ in who frees the form:
// the modal one is gone when the call returns, the other stays and has to be taken over by the
// fixture.
TEST_F(OrdemCompraTest, OpensModalAndNotOnTheServerDateWithTheFirstLineSelected) {
    ordem(900, 0);
    const QDate d = hoje();
    for (const bool modal : {true, false}) {
        SCOPED_TRACE(modal);
        // The session is opened on the first pass only; the second pass shows its calendar in the
        // same one.
        if (!started_)
            inicia(fixtures::buyer());
        // Set inside the checks and tested after them: if the modal handler were not run, none of
        // its expectations would be evaluated and the pass would succeed without having looked at
        // anything.
        bool visto = false;
        const auto confere = [&](TF_OrdemCompra& f) {
            visto = true;
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Ordens de Compra de Matéria Prima"));
            EXPECT_EQ(f.form, QStringLiteral("O"));
            EXPECT_EQ(f.cxDatePeriodo->date(), d);
            // Company 1 (the session's) first, then by description; only
            // active slaughter lines of the user's companies.
            EXPECT_EQ(f.DBLookupComboBox1->keyValue().asInteger(), 7);
            EXPECT_EQ(f.DBLookupComboBox1->currentText(), QStringLiteral("ABATE BOVINOS - LINHA 1"));
            QStringList linhas;
            for (int i = 0; i < f.DBLookupComboBox1->count(); ++i)
                linhas << f.DBLookupComboBox1->itemText(i);
            EXPECT_EQ(linhas,
                      (QStringList{"ABATE BOVINOS - LINHA 1", "ABATE BOVINOS - LINHA 2", "ABATE FILIAL"}));
            EXPECT_EQ(f.DBPeriodSource1->items().size(), 1u);
            // Column 14 is the base date: the period starts 14 days earlier at column 0, and the
            // planner is scrolled so that those days lie off to the left.
            EXPECT_EQ(f.DBPlanner2->leftVisibleColumn(), 14);
            EXPECT_EQ(f.DBPlanner2->dayOfColumn(14), d);
        };
        F_OrdemCompra = new TF_OrdemCompra(runtime::Application());
        if (modal) {
            // The handler has to be queued before the form is shown, because ExibeFormulario with
            // `true` does not return until the dialog has closed.
            screen.seam->whileModal([&](QDialog& f) {
                confere(static_cast<TF_OrdemCompra&>(f));
                return 0;
            });
            runtime::ExibeFormulario(F_OrdemCompra, true);
            EXPECT_TRUE((F_OrdemCompra == nullptr)) << "a modal calendar is freed when it closes";
        } else {
            runtime::ExibeFormulario(F_OrdemCompra, false);
            ASSERT_FALSE((F_OrdemCompra == nullptr));
            confere(*F_OrdemCompra);
            // Hands the surviving form to the fixture, so that TearDown() destroys it before the
            // session is released.
            calendario.reset(F_OrdemCompra.data());
        }
        EXPECT_TRUE(visto);
    }
}

TEST_F(OrdemCompraTest, AUserWithoutALineSeesAnEmptyLookupAndPlanner) {
    sql("UPDATE vorta_pcp.linha_producao SET ativa = 0 WHERE codigo_empresa = 1");
    ordem(900, 0);
    // This user may work in company 1 only.
    TF_OrdemCompra& f = abre(fixtures::noRights());
    EXPECT_EQ(f.DBLookupComboBox1->count(), 0);
    EXPECT_TRUE(f.Q_Empresa->isEmpty());
    // With no line to search for, the list is still open, merely without rows, so code reading it
    // meets an empty query and not a closed one.
    EXPECT_TRUE(f.MainTable->isOpen());
    EXPECT_TRUE(f.MainTable->isEmpty());
    EXPECT_TRUE(f.DBPeriodSource1->items().empty());
    EXPECT_FALSE(f.B_Altera->isEnabled());
    EXPECT_FALSE(f.B_Novo->isEnabled());
}

TEST_F(OrdemCompraTest, ListsTheTwentyNineDaysAroundTheBaseDateWithTheBaseDateLeftmost) {
    // The column is the distance in days plus 14: -14 gives 0, 0 gives 14, 14 gives 28. The cases
    // at -15 and 15 lie one day beyond either end and must not be listed, which fixes both limits
    // of the period.
    const struct {
        int id;
        int dias;
        int coluna; // -1: not listed
    } casos[] = {{901, -15, -1}, {902, -14, 0}, {903, 0, 14}, {904, 7, 21}, {905, 14, 28}, {906, 15, -1}};
    for (const auto& c : casos)
        ordem(c.id, c.dias);
    // It has the base date's day, so only the filter by line keeps it out; the count of 4 below
    // would otherwise be 5.
    ordem(907, 0, "PE", 8); // the other line
    TF_OrdemCompra& f = abre();
    EXPECT_EQ(f.MainTable->recordCount(), 4);
    for (const auto& c : casos) {
        if (c.coluna < 0) {
            EXPECT_EQ(item(c.id), nullptr) << c.id;
            continue;
        }
        ASSERT_NE(item(c.id), nullptr) << c.id;
        EXPECT_EQ(coluna(c.id), c.coluna) << c.id;
    }
    // The base-date order's card is in the leftmost visible column.
    EXPECT_EQ(f.DBPlanner2->columnAt(f.DBPlanner2->itemRect(*item(903)).left()),
              f.DBPlanner2->leftVisibleColumn());
    // A card rectangle is measured in the viewport, so a left edge of 2 means that the base date's
    // column begins exactly at the visible edge and is not partly scrolled away.
    EXPECT_EQ(f.DBPlanner2->itemRect(*item(903)).left(), 2);
    const QDate d = hoje();
    // Qt numbers the days of the week from Monday as 1 to Sunday as 7, hence the index less one
    // below.
    const char* const dias[] = {"Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado", "Domingo"};
    for (int c = 0; c < 29; ++c) {
        const QDate dia = f.DBPlanner2->dayOfColumn(c);
        EXPECT_EQ(dia, d.addDays(c - 14));
        EXPECT_EQ(ui::DBPlanner::dateCaption(dia), dia.toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(ui::DBPlanner::dayName(dia), QString::fromUtf8(dias[dia.dayOfWeek() - 1]));
    }

    // Another base date and line: the search puts the planner there.
    f.cxDatePeriodo->setDate(d.addDays(10));
    escolheLinha(8);
    EXPECT_EQ(f.MainTable->recordCount(), 1);
    // The base date is now ten days after today, so the period begins four days before today and
    // today's order falls in column 4, left of the visible part.
    EXPECT_EQ(coluna(907), 4);
    EXPECT_EQ(f.DBPlanner2->leftVisibleColumn(), 14);
}

// The orders share one day, so their rows show the sorting and their font colours the state. The
// list starts with 912 before 911 on purpose: rows following the order of insertion would put 912
// first.
TEST_F(OrdemCompraTest, OrdersOfADayTakeRowsInNumberOrderAndTheirStateColour) {
    const struct {
        int id;
        const char* situacao;
        QColor cor;
    } casos[] = {{912, "PE", Qt::black},
                 {911, "FE", Qt::red},
                 {913, "AP", Qt::blue},
                 {914, "RE", QColor(0, 0x80, 0)},
                 {915, "AC", QColor(0x80, 0, 0x80)},
                 {916, "CA", Qt::magenta}};
    for (const auto& c : casos)
        ordem(c.id, 2, c.situacao);
    abre();
    for (const auto& c : casos) {
        ASSERT_NE(item(c.id), nullptr) << c.id;
        // Rows count from 0 in number order: 911 takes row 0, 912 row 1 and 916 row 5.
        EXPECT_EQ(item(c.id)->row, c.id - 911) << c.id;
        EXPECT_EQ(item(c.id)->fontColor, c.cor) << c.id;
        // The state colours the text only; the background stays white because no forecast is
        // closed for that day.
        EXPECT_EQ(item(c.id)->color, QColor(Qt::white)) << c.id;
    }
}

TEST_F(OrdemCompraTest, ClosedForecastDaysAreDrawnOnTheButtonFaceOnlyWhenTheCompanyUsesForecastClosing) {
    sql("INSERT INTO vorta_pec.previsao_escala_abate VALUES (7, current_date + 1, 'F'), (11, current_date + "
        "1, 'F')");
    // Orders 921 and 923 fall on the day closed for their lines, while 922 falls on the day after,
    // which has no forecast row and serves as the comparison.
    ordem(921, 1);
    ordem(922, 2);
    ordem(923, 1, "PE", 11);
    TF_OrdemCompra& f = abre();
    const QColor face = f.DBPlanner2->palette().color(QPalette::Button);
    // A precondition of the test: with a white button face, closed and open days would look the
    // same and the checks below could not tell them apart.
    ASSERT_NE(face, QColor(Qt::white));
    // Company 1 does not use forecast closing.
    EXPECT_EQ(item(921)->color, QColor(Qt::white));
    EXPECT_EQ(item(922)->color, QColor(Qt::white));
    escolheLinha(11);
    EXPECT_EQ(item(923)->color, face);
    sql("UPDATE vorta_pec.parametro_ordem_compra_gado SET utiliza_fechamento_previsao = 1 WHERE "
        "codigo_empresa = 1");
    escolheLinha(7);
    EXPECT_EQ(item(921)->color, face);
    // The company now uses forecast closing, but this order's own day is not closed, so its card
    // stays white.
    EXPECT_EQ(item(922)->color, QColor(Qt::white));
}

TEST_F(OrdemCompraTest, CardsCarryTheMonitoringAndFutureMarketBands) {
    const struct {
        int id;
        // The order's requests as (property, request situation, monitoring
        // situation) rows, oldest first; the newest of the order's own
        // property (601 here, 602 another) gives the band. Null: no request.
        const char* monitoramento;
        // Goes into the INSERT as SQL text, so a letter carries its own quotes and NULL is the
        // database null, which is different from the "-" that switches the negotiation off.
        const char* mercadoFuturo; // "-": not a future-market order
        // Only the newest request of property 601 counts. Situations 0 and 1 give Em Análise; 2
        // leaves it to the monitoring situation (1 Liberado, 2 Em Análise, 3 Bloqueado); 3 gives
        // Não Solicitado, as does having no request. Order 932 ends with a released row of 602,
        // which is passed over, so its (601, 2, 3) decides and the card says Bloqueado.
        const char* faixa;
        // Null means that the card must carry no future-market band at all. A negotiation without
        // a situation (935) takes the same colour as one in 'P' (934).
        const char* corMercado;
    } casos[] = {
        {931, "(601, 3, NULL), (601, 2, 1)", "-", "color=\"green\">Liberado<", nullptr},
        {932, "(601, 2, 1), (601, 2, 3), (602, 2, 1)", "'A'", "color=\"red\">Bloqueado<", "#9EBD79"},
        {933, "(601, 2, 1), (601, 1, NULL)", "'R'", "color=\"blue\">Em Análise<", "#BD7176"},
        {934, nullptr, "'P'", "color=\"yellow\">Não Solicitado<", "#FFF493"},
        {935, nullptr, "NULL", "color=\"yellow\">Não Solicitado<", "#FFF493"},
        {936, "(601, 0, NULL)", "-", "color=\"blue\">Em Análise<", nullptr},
        {937, "(601, 2, 2)", "-", "color=\"blue\">Em Análise<", nullptr},
        {938, "(601, 2, 1), (601, 3, NULL)", "-", "color=\"yellow\">Não Solicitado<", nullptr},
        {939, "(602, 2, 1)", "-", "color=\"yellow\">Não Solicitado<", nullptr},
    };
    sql("INSERT INTO vorta_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao) VALUES"
        " (602, 501, 'FAZENDA RECEBIMENTO')");
    for (const auto& c : casos) {
        const bool futuro = std::string(c.mercadoFuturo) != "-";
        ordem(c.id, 3, "PE", 7, ", negociacao_mercado_futuro, situacao_negociacao_m_futuro",
              futuro ? std::string(", 1, ") + c.mercadoFuturo : std::string(", 0, NULL"));
        // The sequence numbers the rows in the order they are written, which makes the last one
        // the newest. The cast is needed because a VALUES column holding nothing but NULL is typed
        // as text by PostgreSQL, as happens for order 936.
        if (c.monitoramento)
            sql("INSERT INTO vorta_pec.ordem_compra_monitoramento (id_ordem_compra_monitoramento,"
                " id_ordem_compra_gado, id_propriedade_rural, situacao_solicitacao, situacao_monitoramento)"
                " SELECT nextval('vorta_pec.sq_ordem_compra_monitoramento'), " +
                std::to_string(c.id) + ", r.p, r.s, r.m::numeric FROM (VALUES " + c.monitoramento +
                ") r(p, s, m)");
    }
    abre();
    for (const auto& c : casos) {
        ASSERT_NE(item(c.id), nullptr) << c.id;
        const QString texto = item(c.id)->text;
        EXPECT_TRUE(texto.startsWith(QStringLiteral("<P align=\"center\"><B><FONT bgcolor=\"silver\" ")))
            << texto.toStdString();
        // The expected piece runs from the colour attribute to the start of the closing tag, so
        // the caption and its colour must belong to the same band.
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.faixa))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("<P>O.C: Nº %1</P>").arg(c.id))) << texto.toStdString();
        if (c.corMercado)
            EXPECT_TRUE(texto.contains(QStringLiteral("bgcolor=\"%1\" color=\"black\">Mercado Futuro<")
                                           .arg(QString::fromLatin1(c.corMercado))))
                << texto.toStdString();
        else
            EXPECT_FALSE(texto.contains(QStringLiteral("Mercado Futuro"))) << texto.toStdString();
    }
}

TEST_F(OrdemCompraTest, DraggingAnOrderToAnotherDayStoresItsSlaughterDate) {
    ordem(941, 0);
    ordem(942, 3);
    TF_OrdemCompra& f = abre();
    ui::DBPlanner& planner = *f.DBPlanner2;
    const QPoint de = planner.itemRect(*item(941)).center();
    // Column 14 is the leftmost visible one, so a point 40 pixels into the third column after it
    // lies in column 17, three days on. The height stays the same: only the day is to change.
    const QPoint para(3 * planner.columnWidth() + 40, de.y());
    QTest::mousePress(planner.viewport(), Qt::LeftButton, {}, de);
    QTest::mouseMove(planner.viewport(), para);
    QTest::mouseRelease(planner.viewport(), Qt::LeftButton, {}, para);
    // The subtraction yields an interval and not a plain number of days, hence the wording "3
    // days".
    EXPECT_EQ(sql("SELECT data_abate - current_date FROM vorta_pec.ordem_compra_gado WHERE "
                  "id_ordem_compra_gado = 941"),
              "3 days");
    // Dropping the card stores the date at once: no cached change is left waiting for a later save
    // and the row is no longer in edit.
    EXPECT_FALSE(f.MainTable->updatesPending());
    EXPECT_EQ(f.MainTable->state(), State::Browse);
    EXPECT_EQ(coluna(941), 17);

    // After the reopening both orders of that day have their own rows.
    f.B_Localiza->click();
    // The first check saw the card where the drop left it; this one sees it where the stored date
    // puts it after a new search.
    EXPECT_EQ(coluna(941), 17);
    EXPECT_EQ(coluna(942), 17);
    EXPECT_EQ(item(941)->row, 0);
    EXPECT_EQ(item(942)->row, 1);
}

// A move the order's validation refuses, or the database, is dropped: the row
// is again as stored, the card back on its day, and nothing is written;
// picking another card afterwards asks nothing again.
TEST_F(OrdemCompraTest, ARefusedMoveWritesNothing) {
    ordem(945, 0);
    ordem(946, 1);
    TF_OrdemCompra& f = abre();
    // Drags order 945 by a number of days. The card is looked up on each call because a refused
    // move may have rebuilt the items, and the arithmetic needs the base date to be the leftmost
    // visible column, as it is after opening.
    const auto arrasta = [&](int dias) {
        ui::DBPlanner& planner = *f.DBPlanner2;
        const QPoint de = planner.itemRect(*item(945)).center();
        const QPoint para(dias * planner.columnWidth() + 40, de.y());
        QTest::mousePress(planner.viewport(), Qt::LeftButton, {}, de);
        QTest::mouseMove(planner.viewport(), para);
        QTest::mouseRelease(planner.viewport(), Qt::LeftButton, {}, para);
    };
    const std::string dia = "SELECT data_abate - current_date FROM vorta_pec.ordem_compra_gado "
                            "WHERE id_ordem_compra_gado = 945";

    // Replaces the order's validation by one that always refuses. It shows its own message and
    // then throws Abort, which must end the move without a second dialog: the message list below
    // holds exactly this one text.
    f.Registro->ValidaOrdem = [] {
        ui::messageDlg(QStringLiteral("Escala de abate fechada para o dia."), ui::MsgType::Warning, ui::Ok);
        throw db::Abort();
    };
    arrasta(2);
    // A difference of zero is written as a time by the server, so "00:00:00" means that the stored
    // date is still today.
    EXPECT_EQ(sql(dia), "00:00:00");
    EXPECT_EQ(f.MainTable->state(), State::Browse);
    EXPECT_FALSE(f.MainTable->updatesPending());
    EXPECT_EQ(coluna(945), 14);
    // The row in memory is checked as well as the table: a date left in the field would be stored
    // together with the next change to that order.
    EXPECT_EQ(f.MainTable->field(u"Data Abate").asDateTime().date(), hoje());
    EXPECT_EQ(screen.seam->messageTexts(),
              std::vector<QString>{QStringLiteral("Escala de abate fechada para o dia.")});
    {
        // Picking 946 moves the list off the refused row, which is when an edit left open there
        // would come up again.
        ui::DBPlanner& planner = *f.DBPlanner2;
        const QPoint outro = planner.itemRect(*item(946)).center();
        QTest::mouseClick(planner.viewport(), Qt::LeftButton, {}, outro);
    }
    EXPECT_EQ(f.MainTable->field(u"Número Ordem Compra").asInteger(), 946);
    EXPECT_EQ(screen.seam->messageTexts().size(), 1u) << "the refusal is not asked again";

    // The validation is taken off so that the next refusal can come from the database alone.
    f.Registro->ValidaOrdem = nullptr;
    // NOT VALID makes the server skip the rows already stored and apply the check only to new and
    // changed ones. The move of three days below reaches today plus 3, which is not before today
    // plus 2, so the update fails.
    sql("ALTER TABLE vorta_pec.ordem_compra_gado ADD CONSTRAINT abate_proximo "
        "CHECK (data_abate < current_date + 2) NOT VALID");
    arrasta(3);
    EXPECT_EQ(sql(dia), "00:00:00");
    EXPECT_EQ(f.MainTable->state(), State::Browse);
    EXPECT_FALSE(f.MainTable->updatesPending());
    EXPECT_EQ(coluna(945), 14);
    EXPECT_EQ(screen.seam->modalForms(), std::vector<QString>{"F_Erro"}) << "the server's refusal is shown";
}

// The state buttons for each state, for an approver and for a user who may
// not approve.
TEST_F(OrdemCompraTest, StateButtonsFollowTheOrderStateAndTheApprovalPermission) {
    // What a button should look like: whether it can be pressed, the name of the hidden image its
    // glyph comes from, and its hint. The same button closes or reopens an order, so glyph and
    // hint change together with the state.
    struct Botao {
        bool ativo;
        const char* glifo;
        const char* dica;
    };
    // The values are those of an approver. For the other users only the approve button differs,
    // and that is worked out in the loop and not repeated here.
    const struct {
        const char* situacao;
        Botao fechar, cancelar, calcular, aprovar;
    } casos[] = {
        {"PE",
         {true, "ImageFechar", "Fecha Ordem Compra"},
         {true, "ImageCancelar", "Cancela Aprovação"},
         {false, "ImageCalcular", "Calcula Ordem Compra"},
         {false, "ImageAprovar", "Aprova Ordem Compra"}},
        {"FE",
         {true, "ImageRetorna", "Desfazer fechamento"},
         {false, "ImageCancelar", "Cancela Aprovação"},
         {false, "ImageCalcular", "Calcula Ordem Compra"},
         {true, "ImageAprovar", "Aprova Ordem Compra"}},
        {"CA",
         {false, "ImageFechar", "Fecha Ordem Compra"},
         {true, "ImageRetorna", "Desfazer cancelamento"},
         {false, "ImageCalcular", "Calcula Ordem Compra"},
         {false, "ImageAprovar", "Aprova Ordem Compra"}},
        {"AP",
         {false, "ImageFechar", "Fecha Ordem Compra"},
         {false, "ImageCancelar", "Cancela Aprovação"},
         {false, "ImageCalcular", "Calcula Ordem Compra"},
         {true, "ImageRetorna", "Desfazer aprovação"}},
        {"RE",
         {false, "ImageFechar", "Fecha Ordem Compra"},
         {false, "ImageCancelar", "Cancela Aprovação"},
         {false, "ImageCalcular", "Calcula Ordem Compra"},
         {false, "ImageAprovar", "Aprova Ordem Compra"}},
        {"AC",
         {false, "ImageFechar", "Fecha Ordem Compra"},
         {false, "ImageCancelar", "Cancela Aprovação"},
         {false, "ImageRetorna", "Desfazer calculo de acerto"},
         {false, "ImageAprovar", "Aprova Ordem Compra"}},
    };
    // Incremented before use, so the orders are 951 to 956 in the order of the table. The loop
    // that visits them starts from 950 again and must run through the same table in the same
    // order.
    int id = 950;
    for (const auto& c : casos)
        ordem(++id, 1, c.situacao);
    // The buyer may approve company 1's orders.
    sql("INSERT INTO vorta_pec.permissao_aprovacao VALUES (1, 'COMPRADOR')");
    // Approver: permission and approval in use. Not: no permission row, or
    // approval not in use.
    const struct {
        const char* nome;
        // Each statement works on what the previous user left behind: the second deletes the
        // permission, so the third has to insert it again before it switches approval off, or it
        // would fail for the wrong reason.
        const char* preparo;
        bool aprovador;
    } usuarios[] = {
        {"approver", "SELECT 1", true},
        {"no permission", "DELETE FROM vorta_pec.permissao_aprovacao", false},
        {"approval not used",
         "INSERT INTO vorta_pec.permissao_aprovacao VALUES (1, 'COMPRADOR'); "
         "UPDATE vorta_pec.parametros SET aprovacao_ordem_compra = 0",
         false},
    };
    for (const auto& u : usuarios) {
        SCOPED_TRACE(u.nome);
        sql(u.preparo);
        // The calendar goes first and then the session, as in TearDown(), because the approval
        // right is read when the calendar is shown and a form left open would keep the previous
        // user's answer.
        if (calendario)
            calendario.reset();
        if (started_) {
            fixtures::releaseSession();
            // Cleared at once so that a failure in abre() does not lead TearDown() to release the
            // same session twice.
            started_ = false;
        }
        TF_OrdemCompra& f = abre();
        EXPECT_EQ(f.Aprovador(), u.aprovador);
        id = 950;
        for (const auto& c : casos) {
            SCOPED_TRACE(c.situacao);
            vaiPara(++id);
            const std::pair<ui::SpeedButton*, const Botao*> botoes[] = {{f.SpeedButton1, &c.fechar},
                                                                        {f.SpeedButton2, &c.cancelar},
                                                                        {f.SpeedButton3, &c.calcular},
                                                                        {f.SpeedButton4, &c.aprovar}};
            for (const auto& [botao, esperado] : botoes) {
                // Only the approve button depends on the right. In state 'FE' a user who may not
                // approve can still undo the closing but finds Approve disabled.
                const bool ativo = botao == f.SpeedButton4 ? esperado->ativo && u.aprovador : esperado->ativo;
                EXPECT_EQ(botao->isEnabled(), ativo) << botao->objectName().toStdString();
                EXPECT_EQ(botao->property("glyph").toString().toStdString(), esperado->glifo)
                    << botao->objectName().toStdString();
                EXPECT_EQ(botao->hint(), QString::fromUtf8(esperado->dica))
                    << botao->objectName().toStdString();
                EXPECT_FALSE(botao->icon().isNull());
            }
        }
    }
    // A state outside the table changes nothing.
    TF_OrdemCompra& f = *calendario;
    vaiPara(952); // 'FE'
    // An in-memory row with just the state field is all AtivaBotoes() needs, which allows a state
    // to be tried that none of the orders has.
    auto outra = std::make_unique<db::Query>();
    outra->setInMemory(true);
    outra->setCachedUpdates(true);
    outra->addFieldDef(QStringLiteral("Situação"), db::DataType::Text);
    outra->open();
    outra->append();
    outra->field(u"Situação").setText(QStringLiteral("XX"));
    outra->post();
    f.AtivaBotoes(*outra);
    // The buttons still show what order 952 gave them, so an unknown state neither disables them
    // nor resets their glyphs and hints.
    EXPECT_TRUE(f.SpeedButton1->isEnabled());
    EXPECT_EQ(f.SpeedButton1->property("glyph").toString(), QStringLiteral("ImageRetorna"));
    EXPECT_EQ(f.SpeedButton1->hint(), QStringLiteral("Desfazer fechamento"));
    // The base's rights decide new, change and delete.
    EXPECT_TRUE(f.B_Novo->isEnabled());
    EXPECT_TRUE(f.B_Altera->isEnabled());
    EXPECT_TRUE(f.B_Exclui->isEnabled());
}

TEST_F(OrdemCompraTest, WithNoOrderListedEveryStateButtonIsDisabled) {
    ordem(950, 1, "PE");
    TF_OrdemCompra& f = abre();
    vaiPara(950);
    // Checked first, since buttons that had been disabled from the start would make the rest of
    // the test pass without proving anything.
    ASSERT_TRUE(f.SpeedButton1->isEnabled());
    ASSERT_TRUE(f.SpeedButton2->isEnabled());
    // Company 2's line has no order: the pending order's buttons go.
    escolheLinha(11);
    ASSERT_TRUE(f.MainTable->isEmpty());
    for (ui::SpeedButton* b : {f.SpeedButton1, f.SpeedButton2, f.SpeedButton3, f.SpeedButton4})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // Reached anyway (a shortcut), a button of the empty list does nothing.
    f.SpeedButton1Click();
    f.SpeedButton2Click();
    f.SpeedButton4Click();
    // The handlers were called directly because a click on a disabled button would not reach them.
    // On an empty list each has to return before it asks, opens or writes anything.
    EXPECT_TRUE(screen.seam->messageTexts().empty());
    EXPECT_TRUE(screen.seam->modalForms().empty());
    EXPECT_TRUE(f.MainTable->isEmpty());
    EXPECT_FALSE(f.MainTable->updatesPending());
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.ordem_compra_gado"), "1");
    // Back on the line with the order, its state's buttons return.
    escolheLinha(7);
    vaiPara(950);
    EXPECT_TRUE(f.SpeedButton1->isEnabled());
    EXPECT_TRUE(f.SpeedButton2->isEnabled());
}

// The buttons act on the highlighted card: after a search none is, and
// nothing acts on an order the user cannot see.
TEST_F(OrdemCompraTest, TheCurrentOrderIsTheHighlightedCard) {
    // Two orders on different days and in different states, so that the buttons can be told to
    // follow the picked card and not simply the first record.
    ordem(950, 0, "PE");
    ordem(951, 2, "FE");
    TF_OrdemCompra& f = abre();
    // Describes the calendar with no card picked: no current item, and the state buttons, Altera
    // and its menu entry disabled. Novo is left out, as it does not need an order.
    const auto semOrdem = [&](const char* quando) {
        SCOPED_TRACE(quando);
        EXPECT_EQ(f.DBPeriodSource1->currentItem(), nullptr);
        for (ui::SpeedButton* b :
             {f.SpeedButton1, f.SpeedButton2, f.SpeedButton3, f.SpeedButton4, f.B_Altera})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_FALSE(f.Altera1->isEnabled());
    };
    semOrdem("shown");

    // A click on a card picks it, also the list's first row.
    for (const int id : {950, 951}) {
        // Order 950 is the first row of the list, where the query already stands after opening. A
        // click on it must still count as a pick, although the record does not change.
        const ui::PlannerItem* card = item(id);
        ASSERT_NE(card, nullptr);
        QTest::mouseClick(f.DBPlanner2->viewport(), Qt::LeftButton, {},
                          f.DBPlanner2->itemRect(*card).center());
        ASSERT_NE(f.DBPeriodSource1->currentItem(), nullptr);
        EXPECT_EQ(f.DBPeriodSource1->currentItem()->key.asInteger(), id);
        EXPECT_TRUE(f.B_Altera->isEnabled());
        EXPECT_TRUE(f.SpeedButton1->isEnabled());
    }

    f.B_Localiza->click();
    semOrdem("after Localiza");
    vaiPara(951);
    // Order 951 is closed and could be approved, but only by a user with the right, so the button
    // may be off when Aprovador() is false.
    EXPECT_TRUE(f.SpeedButton4->isEnabled() || !f.Aprovador());
    EXPECT_TRUE(f.SpeedButton1->isEnabled());

    // Another line chosen by keyboard lists that line's orders at once.
    f.DBLookupComboBox1->setFocus();
    // The list is never dropped down here, so no close-up takes place: the change of selection
    // alone has to start the search.
    QTest::keyClick(f.DBLookupComboBox1, Qt::Key_Down);
    EXPECT_NE(f.LinhaSelecionada(), 7);
    EXPECT_TRUE(f.MainTable->isEmpty()) << "no order of company 1's line stays";
    semOrdem("another line");
}

TEST_F(OrdemCompraTest, TheForecastButtonShowsOnlyWithForecastClosingAndFollowsTheCurrentOrdersDay) {
    sql("INSERT INTO vorta_pec.previsao_escala_abate VALUES (11, current_date + 1, 'F')");
    ordem(961, 0);
    ordem(962, 1, "PE", 11);
    ordem(963, 2, "PE", 11);
    TF_OrdemCompra& f = abre();
    EXPECT_TRUE(f.btnFecharPrevisao->isHidden());
    escolheLinha(11); // company 2 uses forecast closing
    EXPECT_FALSE(f.btnFecharPrevisao->isHidden());
    const struct {
        int id;
        const char* legenda;
        const char* dica;
    } casos[] = {
        {962, "&Reabrir Previsão Abate", "Reabrir previsão de Escala de Abate por linha"},
        {963, "&Fechar Previsão Abate", "Fechar previsão de Escala de Abate por linha"},
        {962, "&Reabrir Previsão Abate", "Reabrir previsão de Escala de Abate por linha"},
    };
    for (const auto& c : casos) {
        vaiPara(c.id);
        EXPECT_EQ(f.btnFecharPrevisao->caption(), QString::fromUtf8(c.legenda)) << c.id;
        EXPECT_EQ(f.btnFecharPrevisao->hint(), QString::fromUtf8(c.dica)) << c.id;
    }
    escolheLinha(7);
    EXPECT_TRUE(f.btnFecharPrevisao->isHidden());
}

// A user name with a LIKE wildcard: "COMP_A" is not "COMPXA".
TEST_F(OrdemCompraTest, TheApprovalPermissionIsTheUsersOwnAndIsReadOnceWhenShown) {
    // Roles belong to the whole server and not to one database, so an earlier test database may
    // have left this one behind; the duplicate is swallowed for that reason.
    sql("DO $$ BEGIN CREATE ROLE comp_a LOGIN NOINHERIT PASSWORD 'comp_a-dev'; "
        "EXCEPTION WHEN duplicate_object THEN NULL; END $$");
    sql("GRANT vorta_user TO comp_a");
    sql("INSERT INTO vorta.usuario_empresa VALUES ('COMP_A', 1), ('COMP_A', 2)");
    // In a LIKE pattern the underscore stands for any one character, so 'COMP_A' used as a pattern
    // would also match COMPXA and lend this user another's right in company 1. His own row is for
    // company 2.
    sql("INSERT INTO vorta_pec.permissao_aprovacao VALUES (1, 'COMPXA'), (2, 'COMP_A')");
    ordem(971, 0, "FE");
    TF_OrdemCompra& f = abre({"comp_a", "comp_a-dev"});
    EXPECT_TRUE(f.Q_Permissao->isEmpty());
    EXPECT_FALSE(f.Aprovador());
    vaiPara(971);
    EXPECT_FALSE(f.SpeedButton4->isEnabled());

    // Company 2's line: its permission row is not read again.
    sql("UPDATE vorta_pec.parametros SET aprovacao_ordem_compra = 1 WHERE codigo_empresa = 2");
    ordem(972, 0, "FE", 11);
    escolheLinha(11);
    vaiPara(972);
    // COMP_A does have a row for company 2, and approval has just been switched on there. The
    // query still holds what it read for company 1 when the calendar was shown, so the button
    // remains disabled.
    EXPECT_TRUE(f.Q_Permissao->isEmpty());
    EXPECT_FALSE(f.SpeedButton4->isEnabled());
}

TEST_F(OrdemCompraTest, ItemsOfTheCalendarHaveTheLegendAndToolBarTexts) {
    TF_OrdemCompra& f = abre();
    const std::pair<const char*, const char*> textos[] = {
        {"B_Novo", "&Novo"},
        {"B_Altera", "&Altera"},
        {"B_Exclui", "&Exclui"},
        {"B_Localiza", "&Localiza"},
        {"B_Pesquisa_Principal", "&Pesquisa"},
        {"b_enviar", "&Enviar"},
        {"btnReprogramar", "&Reprogramar"},
        {"SpeedButton1", "&Fechar"},
        {"SpeedButton2", "&Cancelar"},
        {"SpeedButton3", "C&alcular"},
        {"SpeedButton4", "A&provar"},
    };
    for (const auto& [nome, texto] : textos) {
        // Found by object name and not through the form's members, so the name itself is part of
        // what is checked. The ampersand in a caption marks its shortcut letter.
        auto* b = f.findChild<ui::SpeedButton*>(QString::fromLatin1(nome));
        ASSERT_NE(b, nullptr) << nome;
        EXPECT_EQ(b->caption(), QString::fromUtf8(texto)) << nome;
        EXPECT_FALSE(b->isHidden()) << nome;
    }
    EXPECT_EQ(f.btnReprogramar->hint(),
              QStringLiteral("Reprogramar ordem de compra para outra data de abate"));
    EXPECT_FALSE(f.SpeedButton3->isEnabled());
    QStringList legenda;
    // The labels are looked up by state code, so each text is tied to its state and not to its
    // position in the legend.
    for (const char* codigo : {"PE", "FE", "AP", "RE", "AC", "CA"})
        legenda << f.findChild<QLabel*>(QStringLiteral("Legenda_") + QString::fromLatin1(codigo))->text();
    EXPECT_EQ(legenda,
              (QStringList{"Pendentes", "Fechadas", "Aprovadas", "Recebidas", "Calculadas", "Canceladas"}));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("Label_Legenda"))->text(), QStringLiteral("Legenda:"));
    EXPECT_EQ(f.Label1->text(), QStringLiteral("Linha Produção"));
    EXPECT_EQ(f.Label2->text(), QStringLiteral("Data Base"));
    // The glyphs of the state buttons are kept in hidden images.
    for (QLabel* imagem : {f.ImageRetorna, f.ImageFechar, f.ImageCancelar, f.ImageCalcular, f.ImageAprovar,
                           f.ImageDesfazCalcular}) {
        EXPECT_TRUE(imagem->isHidden());
        EXPECT_FALSE(imagem->pixmap().isNull());
    }
}

// The demo's data in place of this test's own.
TEST_F(OrdemCompraTest, ADoubleClickOpensTheOrderInTheDetailFormAndDeleteAsksFirst) {
    ordem(950, 0);
    ordem(951, 2);
    TF_OrdemCompra& f = abre();
    ASSERT_FALSE(f.B_Altera->isEnabled()) << "no card picked yet";
    vaiPara(951);
    ASSERT_TRUE(f.B_Altera->isEnabled());
    // Filled while the detail form is open and checked afterwards: if no form opened, it would
    // stay 0 and the check would fail.
    std::int64_t aberta = 0;
    screen.seam->whileModal([&](QDialog& d) {
        auto* detalhe = qobject_cast<TF_OrdemCompraDetalhe*>(&d);
        EXPECT_NE(detalhe, nullptr);
        EXPECT_EQ(F_OrdemCompraDetalhe, detalhe);
        aberta = f.MainTable->field(u"Número Ordem Compra").asInteger();
        // Closes the detail form as cancelled, so the double click leaves the order as it was for
        // the deletion part below.
        return ui::mrCancel;
    });
    QTest::mouseDClick(f.DBPlanner2->viewport(), Qt::LeftButton, {},
                       f.DBPlanner2->itemRect(*item(951)).center());
    EXPECT_EQ(aberta, 951);
    EXPECT_EQ(F_OrdemCompraDetalhe, nullptr) << "released when it closes";

    // Delete: No keeps the order, Yes deletes it and the planner no longer shows it.
    vaiPara(950);
    // The answer is queued before the click because the question is asked, and must be answered,
    // inside it.
    screen.seam->answer(ui::mrNo);
    f.B_Exclui->click();
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 950"), "1");
    // The order is picked again so that the second deletion acts on 950 whatever record the
    // declined one left current.
    vaiPara(950);
    screen.seam->answer(ui::mrYes);
    f.B_Exclui->click();
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 950"), "0");
    // The card must go without a new search by the user, while the other order stays listed.
    EXPECT_EQ(item(950), nullptr);
    EXPECT_NE(item(951), nullptr);
}

TEST_F(OrdemCompraTest, ThePesquisaButtonShowsTheSearchWhoseSearchNarrowsThePlanner) {
    ordem(900, 0, "PE");
    ordem(901, 1, "AP");
    TF_OrdemCompra& f = abre();
    ASSERT_EQ(f.DBPeriodSource1->items().size(), 2u);
    ASSERT_FALSE((F_OrdemCompraPesquisa == nullptr)) << "created with the calendar";
    EXPECT_FALSE(F_OrdemCompraPesquisa->isVisible());
    f.B_Pesquisa_Principal->click();
    QApplication::processEvents();
    ASSERT_TRUE(F_OrdemCompraPesquisa->isVisible()) << "shown without waiting";
    // With these three boxes off and the fifth on, the search lets through the approved order 901
    // and leaves out the pending 900.
    for (ui::CheckBox* c : {F_OrdemCompraPesquisa->CheckBox1, F_OrdemCompraPesquisa->CheckBox2,
                            F_OrdemCompraPesquisa->CheckBox3})
        c->setChecked(false);
    F_OrdemCompraPesquisa->CheckBox5->setChecked(true);
    F_OrdemCompraPesquisa->SpeedButton1Click();
    ASSERT_EQ(f.MainTable->recordCount(), 1);
    EXPECT_EQ(f.MainTable->field(u"Número Ordem Compra").asInteger(), 901);
    EXPECT_EQ(f.DBPeriodSource1->items().size(), 1u) << "the planner follows the reopened list";
    EXPECT_TRUE(f.Q_TotalOrdemCompra->isOpen());
    // The search form is not deleted here by itself: destroying the calendar has to take it along
    // and leave its global null.
    calendario.reset();
    EXPECT_TRUE((F_OrdemCompraPesquisa == nullptr)) << "freed with the calendar";
}

// The search lists orders of any day; the calendar moves its base date to
// the first one found, so that it is on screen. Nothing found says so, and
// Escape closes the search.
TEST_F(OrdemCompraTest, TheSearchBringsTheFoundOrderOnScreenOrSaysNothingWasFound) {
    ordem(920, 0);
    ordem(921, 40);
    TF_OrdemCompra& f = abre();
    // Forty days ahead is beyond the 14 that the planner shows after its base date, so this order
    // can only appear if the base date moves.
    ASSERT_EQ(item(921), nullptr) << "outside the month around today";
    f.B_Pesquisa_Principal->click();
    QApplication::processEvents();
    TF_OrdemCompraPesquisa& p = *F_OrdemCompraPesquisa;

    p.NumEdit6->setValue(921);
    p.SpeedButton1->click();
    EXPECT_EQ(f.cxDatePeriodo->date(), hoje().addDays(40));
    ASSERT_NE(item(921), nullptr);
    // The found order's day has become the base date, which puts its card in the leftmost visible
    // column.
    EXPECT_EQ(coluna(921), f.DBPlanner2->leftVisibleColumn());
    EXPECT_EQ(f.MainTable->field(u"Número Ordem Compra").asInteger(), 921);
    EXPECT_TRUE(screen.seam->messageTexts().empty());

    p.NumEdit6->setValue(999);
    p.SpeedButton1->click();
    // There is no order 999. The list is left empty and the base date stays, since there is no
    // order whose day it could move to.
    EXPECT_TRUE(f.MainTable->isEmpty());
    EXPECT_EQ(screen.seam->messageTexts(),
              std::vector<QString>{QStringLiteral("Nenhuma ordem de compra encontrada")});
    EXPECT_EQ(f.cxDatePeriodo->date(), hoje().addDays(40)) << "the calendar stays where it was";

    ASSERT_TRUE(p.isVisible());
    // A field can hold the keyboard focus only in the active window. Escape is then sent to the
    // number field, as a user would press it while typing, and has to get from there to the form.
    QApplication::setActiveWindow(&p);
    p.NumEdit6->setFocus();
    QTest::keyClick(p.NumEdit6, Qt::Key_Escape);
    EXPECT_FALSE(p.isVisible()) << "Escape closes the search";
}

// The same helpers on the demonstration data. Tests here use the orders and lines of that data set
// and do not insert their own.
class OrdemCompraCalendarioDemoTest : public OrdemCompraTest {
protected:
    OrdemCompraCalendarioDemoTest() : OrdemCompraTest(fixtures::Template::demo) {}
    // Left empty on purpose: the inherited set-up would insert the rows of Cadastro on top of the
    // demonstration data.
    void SetUp() override {}
};

TEST_F(OrdemCompraCalendarioDemoTest, OpensWithOrdersOfEveryStateInView) {
    TF_OrdemCompra& f = abre();
    QApplication::processEvents();
    ui::DBPlanner& planner = *f.DBPlanner2;
    // Collects the state codes of the cards that are really in view, recognising each state by its
    // font colour. This works as long as no two states share a colour; if they did, one card would
    // count for both.
    std::set<QString> situacoes;
    for (const ui::PlannerItem& i : f.DBPeriodSource1->items())
        if (planner.itemRect(i).intersects(planner.viewport()->rect()))
            for (const TSituacaoOrdemCompra& s : SituacoesOrdemCompra())
                if (i.fontColor == s.cor)
                    situacoes.insert(QString::fromLatin1(s.codigo));
    EXPECT_EQ(situacoes.size(), 6u);
    // The buyer approves this company's orders, not the other's.
    EXPECT_TRUE(f.Aprovador());
    escolheLinha(3);
    EXPECT_FALSE(f.btnFecharPrevisao->isHidden());
    EXPECT_GE(f.MainTable->recordCount(), 7);
}

// What a new user does first, from the calendar: change the quantity of an
// item of the plant's pending orders and save; then start an order of today,
// which takes the table in force and an item at its price. Pictures for a
// person to look at when VORTA_SCREENSHOTS names a folder.
TEST_F(OrdemCompraCalendarioDemoTest, ANewUserChangesAQuantityAndStartsAnOrderFromTheCalendar) {
    const auto foto = [&](QWidget& tela, const QString& nome) {
        EXPECT_TRUE(fixtures::screenshot(tela, nome));
    };
    TF_OrdemCompra& f = abre();
    f.resize(1366, 740);
    // Joins the quantities of the order's items with commas. The test expects a single item: with
    // "12,5" stoi would read 12 and the later comparison of "14" with "14,5" would fail.
    const auto quantidade = [this](int ordem) {
        return sql("SELECT string_agg(CAST(quantidade AS text), ',' ORDER BY id_item_ordem_compra_gado)"
                   " FROM vorta_pec.item_ordem_compra_gado WHERE id_ordem_compra_gado = " +
                   std::to_string(ordem));
    };
    // The orders the README names.
    for (const int ordem : {6012, 6104, 5011}) {
        SCOPED_TRACE(ordem);
        const int antes = std::stoi(quantidade(ordem));
        vaiPara(ordem);
        foto(f, QStringLiteral("novo-usuario-calendario-%1").arg(ordem));
        // The handlers are nested as the forms are: this one runs while the order is open and
        // queues the next just before the click that opens the item, so each is waiting when its
        // form appears.
        screen.seam->whileModal([&](QDialog& dlg) {
            auto& d = static_cast<TF_OrdemCompraDetalhe&>(dlg);
            d.resize(1200, 740);
            d.pageControlItens->setCurrentWidget(d.tabItens);
            screen.seam->whileModal([&](QDialog& item) {
                auto& itens = static_cast<TF_OrdemCompraItens&>(item);
                d.itens().Q_Item_Ordem_Compra_Gado->field(u"Quantidade").setInteger(antes + 2);
                foto(itens, QStringLiteral("novo-usuario-item-%1").arg(ordem));
                // The item is saved through its own form before the handler returns, so the
                // quantity is in the order by the time the order itself is saved.
                itens.Grava();
                return ui::mrOk;
            });
            d.itens().SpeedButton11->click();
            foto(d, QStringLiteral("novo-usuario-ordem-%1").arg(ordem));
            d.B_Grava->click();
            EXPECT_FALSE(d.isVisible()) << "saved and closed";
            // Saving has already closed the form, so the handler passes on the result the form set
            // for itself and does not impose one.
            return d.result();
        });
        f.B_Altera->click();
        EXPECT_EQ(quantidade(ordem), std::to_string(antes + 2));
        // An unexpected message would be recorded by the seam without stopping the test, so the
        // list is checked after each order.
        EXPECT_EQ(screen.seam->messageTexts(), std::vector<QString>{});
    }

    // A new order slaughtered today, with an ox at the table's price.
    screen.seam->whileModal([&](QDialog& dlg) {
        auto& d = static_cast<TF_OrdemCompraDetalhe&>(dlg);
        // The header is typed into the calendar's own list query, the one the new order is
        // appended to.
        db::Query& o = *f.MainTable;
        digitaCabecalho(d, o, 2110, 1004, 7104, QStringLiteral("MI"));
        screen.seam->whileModal([&](QDialog& item) {
            auto& itens = static_cast<TF_OrdemCompraItens&>(item);
            db::Query& i = *d.itens().Q_Item_Ordem_Compra_Gado;
            digitaItem(itens, i, 1, 1, 20, QStringLiteral("18.5"));
            foto(itens, QStringLiteral("novo-usuario-nova-ordem-item"));
            itens.Grava();
            return ui::mrOk;
        });
        d.itens().SpeedButton6->click();
        d.resize(1200, 740);
        foto(d, QStringLiteral("novo-usuario-nova-ordem"));
        d.B_Grava->click();
        EXPECT_FALSE(d.isVisible()) << "saved and closed";
        return d.result();
    });
    f.B_Novo->click();
    EXPECT_EQ(screen.seam->messageTexts(), std::vector<QString>{});
    // The new order is taken to be the one with the highest number. Neither the price table 105
    // nor the price 314.50 is among the values passed to the typing helpers above, so they show
    // that both were filled in by the program; the last figure counts the price rows stored with
    // the order.
    EXPECT_EQ(
        sql("SELECT concat_ws('|', o.id_preco_originacao, i.id_especie_gado, i.quantidade, i.valor_arroba,"
            " i.situacao, (SELECT count(*) FROM vorta_pec.preco_originacao_item_oc c"
            " WHERE c.id_ordem_compra_gado = o.id_ordem_compra_gado))"
            " FROM vorta_pec.ordem_compra_gado o JOIN vorta_pec.item_ordem_compra_gado i"
            " USING (id_ordem_compra_gado)"
            " WHERE o.id_ordem_compra_gado = (SELECT max(id_ordem_compra_gado) FROM "
            "vorta_pec.ordem_compra_gado)"),
        "105|1|20|314.50|PO|6");
}

// Pictures of the calendar on the demo data.
TEST_F(OrdemCompraCalendarioDemoTest, ScreenshotOfTheCalendar) {
    VORTA_SCREENSHOT_TEST();
    TF_OrdemCompra& f = abre();
    f.resize(1400, 820);
    // Starts the picture two days before the base date, which is column 14, so that some earlier
    // orders are in it too.
    f.DBPlanner2->scrollToColumn(12);
    vaiPara(6005);
    EXPECT_TRUE(fixtures::screenshot(f, QStringLiteral("calendario")));
    escolheLinha(3);
    vaiPara(6034);
    EXPECT_TRUE(fixtures::screenshot(f, QStringLiteral("calendario-previsao")));
}

} // namespace
