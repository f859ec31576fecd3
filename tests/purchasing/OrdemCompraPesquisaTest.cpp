/*
 * Drives the purchase order search dialog on a seeded database and checks the parameters it sets,
 * the orders listed, the totals, the messages and the keyboard focus. The fixture builds the three
 * queries the dialog works on: the order record's query, the totals and the production lines. A
 * search takes company and line from the current row of the lines query, adds the chosen filters
 * and opens the orders and the totals with the same parameters. Typed codes are turned into entity
 * ids by the exit handlers, so these must run before a search. Messages and lookups go through the
 * scripted seam, which records them or answers them.
 */
#include "fixtures/ModuleSession.h"
#include "fixtures/Screenshot.h"
#include "fixtures/ScriptedSeam.h"
#include "fixtures/TestDatabase.h"
#include "framework/NumEdit.h"
#include "framework/Startup.h"
#include "framework/U_PesquisaGlobal5.h"
#include "platform/db/Query.h"
#include "platform/ui/ControlState.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LanguageDispatcher.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menus.h"
#include "purchasing/U_OrdemCompraPesquisa.h"
#include "purchasing/U_OrdemCompraRegistro.h"
#include "runtime/Modulo.h"
#include "runtime/U_DataModule_Library.h"
#include "runtime/U_VORTA.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Company 1 (line 7) with one order in each state, plus one on line 8 and one
// of company 2; two producers, two assessors (one also a producer) and a
// carrier; settlement invoices: order 904 (Benedita's) invoiced by Antônio,
// 905 by Antônio but cancelled, 901 (Antônio's) by Benedita.
const char* const Cadastro = R"sql(
INSERT INTO vorta_pec.parametros (codigo_empresa, habilitado_ue, utiliza_validade_oc) VALUES (1, 1, 0), (2, 0, 0);
INSERT INTO vorta_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, cpf_cnpj) VALUES
  (501, 1501, 'ANTÔNIO PECUARISTA DA SILVA', 'F', '123.456.789-09'),
  (502, 1502, 'BENEDITA CRIADORA DE GADO', 'F', '987.654.321-00'),
  (503, 1503, 'ASSESSORIA RURAL LTDA', 'J', '11.222.333/0001-81'),
  (504, 1504, 'CARLOS INTERMEDIADOR', 'F', NULL),
  (505, 1505, 'TRANSPORTES BOI LTDA', 'J', NULL);
INSERT INTO vorta_ven.relacionamento_entidade (id_entidade, id_tipo_entidade) VALUES
  (501, 105), (502, 105), (503, 106), (504, 106), (504, 105), (505, 103);
INSERT INTO vorta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data_compra,
  data_abate, data_fechamento, data_emissao, situacao, id_entidade_acessor, id_entidade_proprietario,
  codigo_indice) VALUES
  (901, 1, 7, '2027-03-01', '2027-03-20', NULL, '2027-03-01', 'PE', 503, 501, 1),
  (902, 1, 7, '2027-03-02', '2027-03-21', '2027-03-04', '2027-03-02', 'FE', 504, 502, 1),
  (903, 1, 7, '2027-03-03', '2027-03-22', '2027-03-05', '2027-03-08', 'RE', 503, 501, 1),
  (904, 1, 7, '2027-03-04', '2027-03-23', '2027-03-06', '2027-03-09', 'AC', 504, 502, 1),
  (905, 1, 7, '2027-03-05', '2027-03-24', '2027-03-07', '2027-03-10', 'AP', 503, 502, 1),
  (906, 1, 7, '2027-03-06', '2027-03-25', NULL, '2027-03-11', 'CA', 504, 501, 1),
  (907, 1, 8, '2027-03-01', '2027-03-20', NULL, '2027-03-01', 'PE', 503, 501, 1),
  (908, 2, 7, '2027-03-01', '2027-03-20', NULL, '2027-03-01', 'PE', 503, 501, 1);
INSERT INTO vorta_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado,
  quantidade, peso_medio, valor_arroba) VALUES
  (1, 901, 1, 10, 18, 300), (2, 902, 2, 20, 14, 280), (3, 903, 1, 5, 18, 300), (4, 903, 2, 5, 14, 280),
  (5, 904, 3, 8, 15, 290.5), (6, 905, 4, 2, 24, 270), (7, 906, 1, 30, 18, 300), (8, 907, 1, 1, 18, 300);
INSERT INTO vorta_mat.nota_entrada (sequencial_nota_entrada, id_entidade, situacao)
  VALUES (1, 501, 'N'), (2, 501, 'C'), (3, 502, 'N');
INSERT INTO vorta_pec.acerto (id_acerto, id_ordem_compra_gado) VALUES (1, 904), (2, 905), (3, 901);
INSERT INTO vorta_pec.acerto_nota_fiscal (id_acerto, sequencial_nota_entrada) VALUES (1, 1), (2, 2), (3, 3);
)sql";

// The blank at the end belongs to the text; the tests compare messages exactly.
const QString MensagemAssessor = QStringLiteral("O Código selecionado não é um assessor válido! ");
const QString MensagemPecuarista = QStringLiteral("O Código selecionado não é um pecuarista válido! ");

// The calendar's three queries as the search dialog receives them: the order
// record's query, the totals and the production lines (company 1 line 7 first).
class OrdemCompraPesquisaTest : public ::testing::Test {
public:
    // The order of the steps matters: rows first, then the session, then the forms that query
    // through it, and last the dialog, which takes the three queries as arguments.
    void SetUp() override {
        testDb.sql(Cadastro);
        fixtures::takeOverSession(host.get(), framework::startupForms(false));
        registro = std::make_unique<TOrdemCompraRegistro>(nullptr);
        totais = std::make_unique<db::Query>();
        // Gives the totals query its statement, so that the dialog has parameters to set on it.
        PreparaTotalOrdemCompra(*totais);
        linhas = std::make_unique<db::Query>();
        linhas->sql().setLines({QStringLiteral("SELECT 1 codigo_empresa, 7 id_linha_producao FROM dual"),
                                QStringLiteral("UNION ALL SELECT 1, 8 FROM dual"),
                                QStringLiteral("UNION ALL SELECT 2, 7 FROM dual ORDER BY 1, 2")});
        linhas->open();
        // The global form variable and dialogo point to the same object; dialogo is the owner and
        // deletes it.
        F_OrdemCompraPesquisa =
            new TF_OrdemCompraPesquisa(nullptr, registro->MainTable, totais.get(), linhas.get());
        dialogo.reset(F_OrdemCompraPesquisa);
    }
    void TearDown() override {
        // The dialog goes before the record whose query it was given, and the session is released
        // once both forms are gone. The other two queries live until the fixture is destroyed.
        dialogo.reset();
        registro.reset();
        fixtures::releaseSession();
    }

    TF_OrdemCompraPesquisa& d() { return *dialogo; }
    db::Query& ordens() { return *registro->MainTable; }
    // Reads the keys in the order of the query, so the expected lists check the sorting too. The
    // cursor is left behind the last row.
    std::vector<std::int64_t> listadas() {
        std::vector<std::int64_t> chaves;
        for (ordens().first(); !ordens().eof(); ordens().next())
            chaves.push_back(ordens().field(u"Número Ordem Compra").asInteger());
        return chaves;
    }
    // A code typed and left, as the user does.
    static void digita(TNumEdit* edit, std::int64_t codigo, const std::function<void()>& saida) {
        // Setting the value does not run the exit check, so the handler is called directly. It is
        // passed in because each edit has its own.
        edit->setValue(codigo);
        saida();
    }
    void todasSituacoes() {
        for (ui::CheckBox* c :
             {d().CheckBox1, d().CheckBox2, d().CheckBox3, d().CheckBox4, d().CheckBox5, d().CheckBox6})
            c->setChecked(true);
    }
    // The box is ticked first because ticking sets both dates to today; dates entered before it
    // would be lost.
    void periodo(int item, const QDate& inicio, const QDate& fim) {
        d().CheckBox7->setChecked(true);
        d().RadioGroup1->setItemIndex(item);
        d().DataInicial->setDate(inicio);
        d().DataFinal->setDate(fim);
    }
    std::vector<QString> mensagens() const { return screen.seam->messageTexts(); }
    // Asked of the database, whose day can differ from that of the machine running the test.
    QDate hojeNoServidor() {
        return QDate::fromString(
            QString::fromStdString(testDb.sql("SELECT to_char(current_date, 'YYYY-MM-DD')")), Qt::ISODate);
    }

    fixtures::TestDatabase testDb;
    // Members are built in the order they are declared and destroyed in reverse: the connection
    // needs testDb before it, and the queries and forms further down are gone before it closes.
    fixtures::Connection host = testDb.connect(fixtures::buyer());
    fixtures::SeamGuard screen;
    std::unique_ptr<TOrdemCompraRegistro> registro;
    std::unique_ptr<db::Query> totais;
    std::unique_ptr<db::Query> linhas;
    std::unique_ptr<TF_OrdemCompraPesquisa> dialogo;
};

// --- the search ------------------------------------------------------------------------

struct CasoPesquisa {
    const char* nome = "";
    // Every situation ticked before the case's own entries.
    bool todas = false;
    // Sets the case's filters in the dialog, after it is shown and before the search. Left empty,
    // nothing is changed.
    std::function<void(OrdemCompraPesquisaTest&, TF_OrdemCompraPesquisa&)> prepara = {};
    // Parameters that differ from the search with nothing chosen: company 1,
    // line 7, the situations ticked, no date flag, every other filter 0.
    std::vector<std::pair<const char16_t*, const char*>> parametros = {};
    // The orders expected, in the order the query lists them.
    std::vector<std::int64_t> ordens = {};
    // The period searched; the server's day when a date is left empty.
    QDate inicio = QDate::currentDate(), fim = QDate::currentDate();
    // Makes both expected limits the server's day. It is a flag and not a date because the cases
    // are built before there is a database to ask.
    bool diaDoServidor = false;
    friend std::ostream& operator<<(std::ostream& o, const CasoPesquisa& c) { return o << c.nome; }
};

class PesquisaCasos : public OrdemCompraPesquisaTest, public ::testing::WithParamInterface<CasoPesquisa> {};

// Builds the full list of expected parameters from the defaults plus the case's differences, then
// holds both queries to it. A filter that leaks into another parameter, or reaches just one query,
// is caught this way.
TEST_P(PesquisaCasos, SetsEveryParameterOnBothQueriesAndReopensThem) {
    const CasoPesquisa& c = GetParam();
    // Shown before any filter is set, because showing the dialog clears the codes.
    d().show();
    if (c.todas)
        todasSituacoes();
    // Calling an empty std::function throws, so a case without preparation is skipped here.
    if (c.prepara)
        c.prepara(*this, d());
    d().SpeedButton1->click();

    // The search with nothing chosen. The first three situations are ticked from the start; the
    // other three have a value only when the case ticks them all.
    std::vector<std::pair<QString, QString>> esperados = {
        {"EMPRESA", "1"},
        {"ID_LINHA_PRODUCAO", "7"},
        {"ASSESSOR", "0"},
        {"PROPRIETARIO", "0"},
        {"PROPRIETARIO_NOTA", "0"},
        {"ID_ESPECIE_GADO", "0"},
        {"ID_ORDEM_COMPRA_GADO", "0"},
        {"ORDEM_COMPRA", "0"},
        {"ABATE", "0"},
        {"FECHAMENTO", "0"},
        {"EMISSAO", "0"},
        {"SITUACAO1", "PE"},
        {"SITUACAO2", "FE"},
        {"SITUACAO3", "RE"},
        {"SITUACAO4", c.todas ? "AC" : ""},
        {"SITUACAO5", c.todas ? "AP" : ""},
        {"SITUACAO6", c.todas ? "CA" : ""},
    };
    // Replaces the defaults by name. A name in a case must be one from the list above to have an
    // effect.
    for (const auto& [nome, valor] : c.parametros)
        for (auto& e : esperados)
            if (e.first == QString::fromUtf16(nome))
                e.second = QString::fromUtf8(valor);
    const QDate inicio = c.diaDoServidor ? hojeNoServidor() : c.inicio;
    const QDate fim = c.diaDoServidor ? hojeNoServidor() : c.fim;
    // The totals describe the listed orders only if both queries got the same values, so both are
    // checked in full.
    for (db::Query* q : {&ordens(), totais.get()}) {
        SCOPED_TRACE(q == totais.get() ? "totals" : "orders");
        // A closed query ends the test here, before its parameters and rows are read.
        ASSERT_TRUE(q->isOpen());
        for (const auto& [nome, valor] : esperados) {
            const db::Param& p = q->param(nome);
            // A NULL parameter counts as "", so an unticked situation may be sent either way.
            EXPECT_EQ(p.isNull() ? QString() : p.value().asText(), valor) << nome.toStdString();
        }
        // Both limits are midnight at the start of their day, and both days belong to the period:
        // searching emission from the 8th to the 10th lists order 905, issued on the 10th.
        EXPECT_EQ(q->param(u"DATA_INICIO").value().asDateTime(), inicio.startOfDay());
        EXPECT_EQ(q->param(u"DATA_FIM").value().asDateTime(), fim.startOfDay());
    }
    EXPECT_EQ(listadas(), c.ordens);
    // The total is compared with the length of the expected list, so the two statements must
    // select the same orders.
    EXPECT_EQ(totais->field(u"quantidade_ordem_compra").asInteger(),
              static_cast<std::int64_t>(c.ordens.size()))
        << "the totals count the listed orders";
    // An empty result gives this one message; a result with rows gives none.
    if (c.ordens.empty())
        EXPECT_EQ(mensagens(), std::vector<QString>{QStringLiteral("Nenhuma ordem de compra encontrada")});
    else
        EXPECT_TRUE(mensagens().empty());
}

using T = OrdemCompraPesquisaTest;
using F = TF_OrdemCompraPesquisa;

INSTANTIATE_TEST_SUITE_P(
    Casos, PesquisaCasos,
    ::testing::Values(
        CasoPesquisa{.nome = "nothing chosen", .todas = false, .ordens = {901, 902, 903}},
        CasoPesquisa{.nome = "pendentes e aprovadas",
                     .todas = false,
                     .prepara =
                         [](T&, F& d) {
                             // Takes away closed and received and adds approved. PE and AP remain,
                             // which are orders 901 and 905.
                             d.CheckBox2->setChecked(false);
                             d.CheckBox3->setChecked(false);
                             d.CheckBox5->setChecked(true);
                         },
                     .parametros = {{u"SITUACAO2", ""}, {u"SITUACAO3", ""}, {u"SITUACAO5", "AP"}},
                     .ordens = {901, 905}},
        CasoPesquisa{.nome = "no situation",
                     .todas = false,
                     .prepara =
                         [](T&, F& d) {
                             // With all six situations empty no order can match, so the result is
                             // empty, not unrestricted.
                             for (ui::CheckBox* c : {d.CheckBox1, d.CheckBox2, d.CheckBox3})
                                 c->setChecked(false);
                         },
                     .parametros = {{u"SITUACAO1", ""}, {u"SITUACAO2", ""}, {u"SITUACAO3", ""}},
                     .ordens = {}},
        CasoPesquisa{.nome = "dates not selected restrict nothing",
                     .todas = true,
                     .prepara =
                         [](T& teste, F& d) {
                             // Turns the period on and off again, which switches the date flags
                             // back to 0.
                             teste.periodo(F::dpAbate, QDate(2027, 3, 22), QDate(2027, 3, 22));
                             d.CheckBox7->setChecked(false);
                             // Unticking emptied the dates, so they are set once more. They still
                             // reach DATA_INICIO and DATA_FIM, but with the flags at 0 all six
                             // orders are listed, not just the one for slaughter on the 22nd.
                             d.DataInicial->setDate(QDate(2027, 3, 22));
                             d.DataFinal->setDate(QDate(2027, 3, 22));
                         },
                     .ordens = {901, 902, 903, 904, 905, 906},
                     .inicio = QDate(2027, 3, 22),
                     .fim = QDate(2027, 3, 22)},
        CasoPesquisa{
            .nome = "emissão",
            .todas = true,
            .prepara = [](T& teste,
                          F&) { teste.periodo(F::dpEmissao, QDate(2027, 3, 8), QDate(2027, 3, 10)); },
            .parametros = {{u"EMISSAO", "1"}},
            .ordens = {903, 904, 905},
            .inicio = QDate(2027, 3, 8),
            .fim = QDate(2027, 3, 10)},
        CasoPesquisa{
            .nome = "fechamento",
            .todas = true,
            .prepara = [](T& teste,
                          F&) { teste.periodo(F::dpFechamento, QDate(2027, 3, 4), QDate(2027, 3, 5)); },
            .parametros = {{u"FECHAMENTO", "1"}},
            .ordens = {902, 903},
            .inicio = QDate(2027, 3, 4),
            .fim = QDate(2027, 3, 5)},
        CasoPesquisa{
            .nome = "ordem de compra",
            .todas = true,
            .prepara = [](T& teste,
                          F&) { teste.periodo(F::dpOrdemCompra, QDate(2027, 3, 5), QDate(2027, 3, 6)); },
            .parametros = {{u"ORDEM_COMPRA", "1"}},
            .ordens = {905, 906},
            .inicio = QDate(2027, 3, 5),
            .fim = QDate(2027, 3, 6)},
        CasoPesquisa{.nome = "abate with an empty date takes the server's day",
                     .todas = true,
                     .prepara =
                         [](T& teste, F& d) {
                             // Sets a complete period and then empties its end. The expected
                             // limits are the server's day for both, so one empty date also
                             // replaces the start of 20 March.
                             teste.periodo(F::dpAbate, QDate(2027, 3, 20), QDate(2027, 3, 25));
                             d.DataFinal->setDate(QDate());
                         },
                     .parametros = {{u"ABATE", "1"}},
                     .ordens = {},
                     .diaDoServidor = true},
        CasoPesquisa{.nome = "assessor",
                     .todas = true,
                     .prepara = [](T&, F& d) { T::digita(d.NumEdit4, 1504, [&d] { d.NumEdit4Exit(); }); },
                     .parametros = {{u"ASSESSOR", "504"}},
                     .ordens = {902, 904, 906}},
        CasoPesquisa{.nome = "pecuarista oc",
                     .todas = true,
                     .prepara = [](T&, F& d) { T::digita(d.NumEdit5, 1501, [&d] { d.NumEdit5Exit(); }); },
                     .parametros = {{u"PROPRIETARIO", "501"}},
                     .ordens = {901, 903, 906}},
        CasoPesquisa{.nome = "pecuarista nota",
                     .todas = true,
                     .prepara = [](T&, F& d) { T::digita(d.NumEdit1, 1501, [&d] { d.NumEdit1Exit(); }); },
                     .parametros = {{u"PROPRIETARIO", "501"}, {u"PROPRIETARIO_NOTA", "1"}},
                     .ordens = {904}},
        CasoPesquisa{
            .nome = "species",
            .todas = true,
            .prepara = [](T&, F& d) { d.DBLookupComboBox1->setKeyValue(db::Value(std::int64_t{2})); },
            .parametros = {{u"ID_ESPECIE_GADO", "2"}},
            .ordens = {902, 903}},
        CasoPesquisa{.nome = "order number",
                     .todas = true,
                     .prepara = [](T&, F& d) { d.NumEdit6->setValue(904); },
                     .parametros = {{u"ID_ORDEM_COMPRA_GADO", "904"}},
                     .ordens = {904}},
        CasoPesquisa{.nome = "the calendar's other line",
                     .todas = false,
                     .prepara = [](T& teste, F&) { teste.linhas->next(); },
                     .parametros = {{u"ID_LINHA_PRODUCAO", "8"}},
                     .ordens = {907}}));

TEST_F(OrdemCompraPesquisaTest, TotalsCountHeadsBySexAndTheOrdersValue) {
    d().show();
    todasSituacoes();
    d().SpeedButton1->click();
    // An ASSERT, as the figures below are worked out for exactly these six orders.
    ASSERT_EQ(listadas().size(), 6u);
    // Males: Boi Gordo 10 + 5 + 30, Touro 2; females: Vaca Gorda 20 + 5,
    // Novilha 8. Value: 54000 + 78400 + 46600 + 34860 + 12960 + 162000.
    EXPECT_EQ(totais->field(u"quantidade_ordem_compra").asInteger(), 6);
    EXPECT_EQ(totais->field(u"cabecas_machos").asInteger(), 47);
    EXPECT_EQ(totais->field(u"cabecas_femeas").asInteger(), 33);
    // Each item counts heads × average weight × price: 10 × 18 × 300 = 54000 for order 901. Order
    // 903 adds two items, 5 × 18 × 300 + 5 × 14 × 280 = 46600. The text has two decimals.
    EXPECT_EQ(totais->field(u"valor_total").asText(), "388820.00");
    // Adds up the value column of the list in exact decimals, so the totals are checked against
    // the rows and not just against a constant.
    db::Decimal soma(0);
    for (ordens().first(); !ordens().eof(); ordens().next())
        soma = soma + ordens().field(u"Valor Total").asDecimal();
    EXPECT_EQ(totais->field(u"valor_total").asDecimal(), soma);

    // A second search replaces the figures.
    digita(d().NumEdit1, 1501, [this] { d().NumEdit1Exit(); });
    // The invoice's producer 501 leaves order 904: 8 females and no males, worth 8 × 15 × 290.5 =
    // 34860.
    d().SpeedButton1->click();
    EXPECT_EQ(totais->field(u"quantidade_ordem_compra").asInteger(), 1);
    EXPECT_EQ(totais->field(u"cabecas_machos").asInteger(), 0);
    EXPECT_EQ(totais->field(u"cabecas_femeas").asInteger(), 8);
    EXPECT_EQ(totais->field(u"valor_total").asText(), "34860.00");
}

// F9 in a code edit searches with the code just typed: its exit runs first.
TEST_F(OrdemCompraPesquisaTest, F9SearchesAfterTheTypedCodeIsChecked) {
    d().show();
    // Keyboard focus needs an active window; without it focusWidget() and the key events would not
    // follow the dialog as they do for a user.
    QApplication::setActiveWindow(&d());
    todasSituacoes();
    d().NumEdit4->setFocus();
    d().NumEdit4->setValue(1503);
    // The key is sent while the focus is still in the edit, so no ordinary exit has checked the
    // code yet.
    QTest::keyClick(d().NumEdit4, Qt::Key_F9);
    ASSERT_TRUE(ordens().isOpen());
    // The parameter holds the entity's id 503, not the typed code 1503: proof that the check ran
    // before the search.
    EXPECT_EQ(ordens().param(u"ASSESSOR").value().asInteger(), 503);
    // Assessor 503 also has 907 and 908, which belong to another line and another company.
    EXPECT_EQ(listadas(), (std::vector<std::int64_t>{901, 903, 905}));
    EXPECT_EQ(d().Label6->text(), "ASSESSORIA RURAL LTDA");

    // A refused code stops the search: nothing is reopened.
    ordens().close();
    // The query was closed just above, so it can be open at the end only if the refused search
    // went through.
    d().NumEdit4->setFocus();
    // 1501 is a valid entity, but a producer and not an assessor.
    d().NumEdit4->setValue(1501);
    QTest::keyClick(d().NumEdit4, Qt::Key_F9);
    EXPECT_EQ(mensagens(), std::vector<QString>{MensagemAssessor});
    EXPECT_FALSE(ordens().isOpen());
    // The refused code is set back to 0 and the focus stays in the edit, ready for another one.
    EXPECT_EQ(d().NumEdit4->Value(), 0);
    EXPECT_EQ(d().focusWidget(), d().NumEdit4);
}

// A period that ends before it starts is refused at its end date, nothing
// searched; unchecked, the dates are not looked at.
TEST_F(OrdemCompraPesquisaTest, AnInvertedPeriodIsRefusedAtTheEndDate) {
    d().show();
    QApplication::setActiveWindow(&d());
    todasSituacoes();
    // Ticked before the dates are set, because ticking resets both to today.
    d().CheckBox7->setChecked(true);
    d().DataInicial->setDate(QDate(2027, 3, 22));
    d().DataFinal->setDate(QDate(2027, 3, 21));
    d().SpeedButton1->click();
    EXPECT_EQ(mensagens(), std::vector<QString>{QStringLiteral(
                               "Atenção! O campo \"Data Final\" não pode ser anterior à \"Data Inicial\".")});
    EXPECT_FALSE(ordens().isOpen());
    // The dialog has to turn to the period tab first, as a control on a hidden page cannot take
    // the focus.
    EXPECT_EQ(d().PageControl1->currentWidget(), d().TabSheet2);
    EXPECT_EQ(d().focusWidget(), d().DataFinal);
    // The same search now passes: the period no longer counts, and the message count stays at the
    // one from the refusal.
    d().CheckBox7->setChecked(false);
    d().SpeedButton1->click();
    EXPECT_TRUE(ordens().isOpen());
    EXPECT_EQ(mensagens().size(), 1u);
}

// Enter moves on like Tab, running the exit check of the code left.
TEST_F(OrdemCompraPesquisaTest, EnterMovesToTheNextControl) {
    d().show();
    QApplication::setActiveWindow(&d());
    d().NumEdit6->setFocus();
    // Key_Return is the main Enter key and Key_Enter, used below, the one on the keypad. Both have
    // to move the focus.
    QTest::keyClick(d().NumEdit6, Qt::Key_Return);
    EXPECT_EQ(d().focusWidget(), d().NumEdit4);
    d().NumEdit4->setValue(1503);
    QTest::keyClick(d().NumEdit4, Qt::Key_Enter);
    EXPECT_EQ(d().focusWidget(), d().DBLookupComboBox1);
    // Name and id are filled although no exit handler was called here: moving on with Enter ran
    // it.
    EXPECT_EQ(d().Label6->text(), "ASSESSORIA RURAL LTDA");
    EXPECT_EQ(d().assessor, 503);
}

// --- codes -----------------------------------------------------------------------------

struct CasoCodigo {
    const char* nome;
    // Pointers to members let a case name its controls before a dialog exists; the test applies
    // them to the one its fixture made.
    TNumEdit* TCF_OrdemCompraPesquisa::*edit;
    // The label beside the edit, which shows the name of the entity found.
    ui::Label* TCF_OrdemCompraPesquisa::*rotulo;
    // The exit handler that checks this edit's code.
    void (TF_OrdemCompraPesquisa::*saida)();
    std::int64_t codigo;
    // Address of one of the message constants above, which last as long as the program; the text
    // is read when the test runs.
    const QString* mensagem;
    friend std::ostream& operator<<(std::ostream& o, const CasoCodigo& c) { return o << c.nome; }
};

class CodigoRecusado : public OrdemCompraPesquisaTest, public ::testing::WithParamInterface<CasoCodigo> {};

// A refused code must leave no trace: not in the edit, the label or the enabled controls, and not
// in the ids the next search uses.
TEST_P(CodigoRecusado, IsClearedWithTheRolesMessage) {
    const CasoCodigo& c = GetParam();
    d().show();
    QApplication::setActiveWindow(&d());
    TNumEdit* edit = d().*c.edit;
    edit->setFocus();
    edit->setValue(c.codigo);
    (d().*c.saida)();
    // Exactly one message, and the one for this role.
    EXPECT_EQ(mensagens(), std::vector<QString>{*c.mensagem});
    EXPECT_EQ(screen.seam->messages().front().type, ui::MsgType::Information);
    EXPECT_EQ(edit->Value(), 0);
    EXPECT_EQ((d().*c.rotulo)->text(), "");
    // The focus is back in the edit that was refused.
    EXPECT_EQ(d().focusWidget(), edit);
    // Cleared, the code excludes no other producer.
    for (QWidget* w : {static_cast<QWidget*>(d().NumEdit4), static_cast<QWidget*>(d().NumEdit5),
                       static_cast<QWidget*>(d().NumEdit1), static_cast<QWidget*>(d().SpeedButton3),
                       static_cast<QWidget*>(d().SpeedButton4)})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();

    // The search reads the ids and not the edits, so this shows that the ids behind the cleared
    // code were reset as well.
    d().SpeedButton1->click();
    EXPECT_EQ(ordens().param(u"ASSESSOR").value().asInteger(), 0);
    EXPECT_EQ(ordens().param(u"PROPRIETARIO").value().asInteger(), 0);
    EXPECT_EQ(ordens().param(u"PROPRIETARIO_NOTA").value().asInteger(), 0);
}

using D = TCF_OrdemCompraPesquisa;
// Entity 1503 is an assessor but no producer, 1501 the reverse, 1505 a carrier and so neither, and
// 9999 does not exist. 1504 holds both roles and would be accepted in any of the edits, so it is
// not among these cases.
INSTANTIATE_TEST_SUITE_P(Codigos, CodigoRecusado,
                         ::testing::Values(CasoCodigo{"producer as assessor", &D::NumEdit4, &D::Label6,
                                                      &F::NumEdit4Exit, 1501, &MensagemAssessor},
                                           CasoCodigo{"no entity as assessor", &D::NumEdit4, &D::Label6,
                                                      &F::NumEdit4Exit, 9999, &MensagemAssessor},
                                           CasoCodigo{"assessor as producer", &D::NumEdit5, &D::Label7,
                                                      &F::NumEdit5Exit, 1503, &MensagemPecuarista},
                                           CasoCodigo{"carrier as invoice producer", &D::NumEdit1, &D::Label8,
                                                      &F::NumEdit1Exit, 1505, &MensagemPecuarista},
                                           CasoCodigo{"no entity as invoice producer", &D::NumEdit1,
                                                      &D::Label8, &F::NumEdit1Exit, 9999,
                                                      &MensagemPecuarista}));

struct CasoProdutor {
    const char* nome;
    TNumEdit* TCF_OrdemCompraPesquisa::*edit;
    ui::Label* TCF_OrdemCompraPesquisa::*rotulo;
    void (TF_OrdemCompraPesquisa::*saida)();
    // The edit for the other kind of producer, locked while this one holds a code.
    TNumEdit* TCF_OrdemCompraPesquisa::*outro;
    // The lookup button of that other edit, locked and freed together with it.
    ui::SpeedButton* TCF_OrdemCompraPesquisa::*outroBotao;
    // This edit's own lookup button, which stays usable so that the choice can be changed.
    ui::SpeedButton* TCF_OrdemCompraPesquisa::*botao;
    friend std::ostream& operator<<(std::ostream& o, const CasoProdutor& c) { return o << c.nome; }
};

class ProdutoresExclusivos : public OrdemCompraPesquisaTest,
                             public ::testing::WithParamInterface<CasoProdutor> {};

// Both producer edits store their id in the same proprietario, so just one of them may hold a code
// at a time. The test follows the lock through a code, a second code and 0.
TEST_P(ProdutoresExclusivos, ACodeDisablesTheOtherProducerUntilItIsZeroAgain) {
    const CasoProdutor& c = GetParam();
    d().show();
    TNumEdit* outro = d().*c.outro;
    digita(d().*c.edit, 1502, [&] { (d().*c.saida)(); });
    EXPECT_EQ((d().*c.rotulo)->text(), "BENEDITA CRIADORA DE GADO");
    EXPECT_EQ(d().proprietario, 502);
    EXPECT_FALSE(outro->isEnabled());
    EXPECT_FALSE((d().*c.outroBotao)->isEnabled());
    // The background colour goes with the lock: menu colour while disabled, white again when
    // freed.
    EXPECT_EQ(ui::color(outro), QColor::fromRgba(ui::clMenu));
    EXPECT_TRUE((d().*c.botao)->isEnabled());

    // Another valid code keeps it so; 0 frees it.
    digita(d().*c.edit, 1504, [&] { (d().*c.saida)(); });
    // 1504 is an assessor who is also a producer, so the code is valid here; the id is replaced
    // and the lock stays.
    EXPECT_EQ(d().proprietario, 504);
    EXPECT_FALSE(outro->isEnabled());
    digita(d().*c.edit, 0, [&] { (d().*c.saida)(); });
    EXPECT_EQ((d().*c.rotulo)->text(), "<Todos>");
    EXPECT_TRUE(outro->isEnabled());
    EXPECT_TRUE((d().*c.outroBotao)->isEnabled());
    EXPECT_EQ(ui::color(outro), QColor::fromRgba(ui::clWhite));
    EXPECT_TRUE(mensagens().empty());
}

// The two cases mirror each other: NumEdit1 goes with SpeedButton4 and NumEdit5 with SpeedButton3,
// and each pair locks the other.
INSTANTIATE_TEST_SUITE_P(
    Produtores, ProdutoresExclusivos,
    ::testing::Values(CasoProdutor{"pecuarista nota", &D::NumEdit1, &D::Label8, &F::NumEdit1Exit,
                                   &D::NumEdit5, &D::SpeedButton3, &D::SpeedButton4},
                      CasoProdutor{"pecuarista oc", &D::NumEdit5, &D::Label7, &F::NumEdit5Exit, &D::NumEdit1,
                                   &D::SpeedButton4, &D::SpeedButton3}));

TEST_F(OrdemCompraPesquisaTest, AssessorZeroReadsTodos) {
    d().show();
    digita(d().NumEdit4, 1503, [this] { d().NumEdit4Exit(); });
    EXPECT_EQ(d().Label6->text(), "ASSESSORIA RURAL LTDA");
    EXPECT_EQ(d().assessor, 503);
    digita(d().NumEdit4, 0, [this] { d().NumEdit4Exit(); });
    EXPECT_EQ(d().Label6->text(), "<Todos>");
    d().SpeedButton1->click();
    // The earlier id 503 is gone as well; 0 in the parameter stands for all assessors.
    EXPECT_EQ(ordens().param(u"ASSESSOR").value().asInteger(), 0);
}

// --- lookups ---------------------------------------------------------------------------

TEST_F(OrdemCompraPesquisaTest, LookupsOfferTheEntitiesOfTheRoleAndCheckTheChoice) {
    d().show();
    QApplication::setActiveWindow(&d());
    // A copy of what the lookup offered, taken while it is open, so that it can be checked after
    // the click.
    struct Oferta {
        QStringList codigos, colunas;
        QString campo, operador;
    };
    // Registers the script for the next lookup and must be called before each one. The code is
    // captured by value because it ends with this call; oferta is captured by reference and has to
    // outlive the lookup.
    const auto escolhe = [this](Oferta& oferta, int codigo) {
        screen.seam->whileModal([&oferta, codigo](QDialog& shown) {
            // A cast by reference throws if some other dialog opens, so a wrong window fails here
            // and is not misread.
            auto& lookup = dynamic_cast<TF_PesquisaGlobal5&>(shown);
            // Starts from empty lists, or the second lookup would add its rows to those of the
            // first.
            oferta = {};
            for (lookup.Query->first(); !lookup.Query->eof(); lookup.Query->next())
                oferta.codigos << lookup.Query->field(u"Entidade").asText();
            for (int i = 0; i < lookup.Query->fieldCount(); ++i)
                oferta.colunas << lookup.Query->fieldAt(i).name();
            oferta.campo = lookup.ComboBox1->text();
            oferta.operador = lookup.ComboBox2->text();
            // 0 is not a code on offer and stands for cancelling.
            if (codigo == 0)
                return ui::mrCancel;
            // The lookup returns its current row, so the cursor has to be on the chosen code
            // before mrOk.
            EXPECT_TRUE(lookup.Query->locate(QStringLiteral("Entidade"), {codigo}));
            return ui::mrOk;
        });
    };

    Oferta oferta;
    escolhe(oferta, 1504);
    d().SpeedButton2->click();
    // Sorted because the check is about who is offered, not in which order.
    oferta.codigos.sort();
    // The two entities with the assessor role, 106. Producers and the carrier are not offered.
    EXPECT_EQ(oferta.codigos, (QStringList{"1503", "1504"}));
    EXPECT_EQ(oferta.colunas, (QStringList{"Entidade", "Nome", "CPF_CNPJ"}));
    EXPECT_EQ(oferta.campo, "Nome");
    EXPECT_EQ(oferta.operador, "Contendo");
    // A chosen code is treated like a typed one: the edit gets the code, the label the name and
    // assessor the id.
    EXPECT_EQ(d().NumEdit4->Value(), 1504);
    EXPECT_EQ(d().Label6->text(), "CARLOS INTERMEDIADOR");
    EXPECT_EQ(d().assessor, 504);

    // F3 in a producer edit opens its lookup.
    escolhe(oferta, 1501);
    d().NumEdit1->setFocus();
    QTest::keyClick(d().NumEdit1, Qt::Key_F3);
    oferta.codigos.sort();
    // The three entities with the producer role, 105. 1504 is in both lookups because it has both
    // roles.
    EXPECT_EQ(oferta.codigos, (QStringList{"1501", "1502", "1504"}));
    EXPECT_EQ(d().NumEdit1->Value(), 1501);
    EXPECT_EQ(d().Label8->text(), "ANTÔNIO PECUARISTA DA SILVA");
    // Choosing in the lookup locks the other producer just as typing does.
    EXPECT_FALSE(d().NumEdit5->isEnabled());
    EXPECT_FALSE(d().SpeedButton3->isEnabled());

    // A cancelled lookup changes nothing.
    escolhe(oferta, 0);
    d().NumEdit1->setFocus();
    QTest::keyClick(d().NumEdit1, Qt::Key_F3);
    // The code from the lookup before is still there.
    EXPECT_EQ(d().NumEdit1->Value(), 1501);
    // One lookup by button and two by F3, the cancelled one included.
    EXPECT_EQ(screen.seam->modalForms().size(), 3u);
    EXPECT_TRUE(mensagens().empty());
}

// --- the window ------------------------------------------------------------------------

TEST_F(OrdemCompraPesquisaTest, OpensAsAToolWindowWithItsTabsAndDefaults) {
    d().show();
    EXPECT_EQ(d().windowTitle(), "Pesquisa Ordem de Compra");
    EXPECT_TRUE(d().windowFlags() & Qt::WindowStaysOnTopHint);
    // The window type is a group of bits and has to be masked out and compared as a whole.
    // Qt::Tool shares bits with Qt::Dialog, so a plain & test would accept a dialog too.
    EXPECT_EQ(d().windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    // Not modal, so the calendar behind it stays usable while the dialog is open.
    EXPECT_FALSE(d().isModal());
    EXPECT_EQ(d().Localizar1->caption(), "&Localizar");
    EXPECT_EQ(d().Localizar1->shortCut(), "F9");
    const QRect tela = d().screen()->availableGeometry();
    // Within the window frame's few pixels.
    const QPoint desvio = d().frameGeometry().center() - tela.center();
    // Centring works on whole pixels and on a frame whose size depends on the platform, hence the
    // tolerance of three.
    EXPECT_LE(std::abs(desvio.x()), 3) << "centred on the screen";
    EXPECT_LE(std::abs(desvio.y()), 3) << "centred on the screen";

    QStringList abas;
    for (int i = 0; i < d().PageControl1->count(); ++i)
        abas << d().PageControl1->tabText(i);
    EXPECT_EQ(abas, (QStringList{"Detalhes", "Período", "Situação"}));
    const std::pair<ui::Label*, const char*> rotulos[] = {
        {d().Label1, "Número OC"},     {d().Label2, "Assessor"},        {d().Label3, "Espécie"},
        {d().Label4, "Pecuarista OC"}, {d().Label5, "Pecuarista Nota"}, {d().Label9, "Data Inicial"},
        {d().Label10, "Data Final"}};
    for (const auto& [rotulo, texto] : rotulos)
        EXPECT_EQ(rotulo->text(), texto);
    EXPECT_EQ(d().SpeedButton2->hint(), "Pesquisa assessores");
    EXPECT_EQ(d().SpeedButton3->hint(), "Pesquisa proprietários");
    EXPECT_EQ(d().SpeedButton4->hint(), "Pesquisa proprietários");
    // Caption and starting state of each situation; the three ticked ones are what a search with
    // nothing chosen uses.
    const std::tuple<ui::CheckBox*, const char*, bool> situacoes[] = {
        {d().CheckBox1, "Pendentes", true},  {d().CheckBox2, "Fechadas", true},
        {d().CheckBox3, "Recebidas", true},  {d().CheckBox4, "Calculadas", false},
        {d().CheckBox5, "Aprovadas", false}, {d().CheckBox6, "Canceladas", false}};
    for (const auto& [caixa, texto, marcada] : situacoes) {
        EXPECT_EQ(caixa->text(), texto);
        EXPECT_EQ(caixa->isChecked(), marcada) << texto;
    }
    // The captions must keep the order of the dialog's dp constants, because the tests pass a
    // constant as the item index.
    EXPECT_EQ(d().RadioGroup1->items(), (QStringList{"Ordem de Compra", "Abate", "Fechamento", "Emissão"}));
    EXPECT_EQ(d().RadioGroup1->itemIndex(), F::dpAbate);

    // Every species and "<Todas>", which is shown.
    EXPECT_EQ(d().Q_EspecieGado->recordCount(),
              std::stoi(testDb.sql("SELECT count(*) FROM vorta_pec.especie_gado")) + 1);
    // "<Todas>" is the one row more than the table has; its key 0 is the value that restricts
    // nothing.
    EXPECT_EQ(d().DBLookupComboBox1->currentText(), "<Todas>");
    EXPECT_EQ(d().DBLookupComboBox1->keyValue().asInteger(), 0);
    for (TNumEdit* edit : {d().NumEdit4, d().NumEdit5, d().NumEdit1})
        EXPECT_EQ(edit->Value(), 0);
    for (ui::Label* nome : {d().Label6, d().Label7, d().Label8})
        EXPECT_EQ(nome->text(), "");

    // The framework's own item follows the library's language.
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(3);
    // The dialog was already open when the language changed, so the new caption has to reach
    // existing items.
    EXPECT_EQ(d().Localizar1->text(), "&Find");
}

TEST_F(OrdemCompraPesquisaTest, SelecionarDataSwitchesThePeriod) {
    d().show();
    const QDate hoje = QDate::currentDate();
    // Starts without a period: the controls are locked but already show today.
    EXPECT_FALSE(d().CheckBox7->isChecked());
    EXPECT_EQ(d().CheckBox7->text(), "Selecionar Data");
    EXPECT_FALSE(d().RadioGroup1->isEnabled());
    EXPECT_FALSE(d().DataInicial->isEnabled());
    EXPECT_FALSE(d().DataFinal->isEnabled());
    EXPECT_EQ(d().DataInicial->date(), hoje);
    EXPECT_EQ(d().DataFinal->date(), hoje);

    // Another day is set on purpose, so that the return to today on ticking can be seen.
    d().DataInicial->setDate(QDate(2027, 1, 1));
    d().CheckBox7->setChecked(true);
    EXPECT_TRUE(d().RadioGroup1->isEnabled());
    EXPECT_TRUE(d().DataInicial->isEnabled());
    EXPECT_TRUE(d().DataFinal->isEnabled());
    // Ticking discards what the date held before. Code that fills in a period must therefore tick
    // the box first.
    EXPECT_EQ(d().DataInicial->date(), hoje);
    EXPECT_EQ(d().DataFinal->date(), hoje);

    // Unticking locks the controls and empties both dates, unlike the first showing, where they
    // were locked but filled.
    d().CheckBox7->setChecked(false);
    EXPECT_FALSE(d().RadioGroup1->isEnabled());
    EXPECT_FALSE(d().DataInicial->isEnabled());
    // Emptied: only the mask's separators are left.
    EXPECT_FALSE(d().DataInicial->date().isValid());
    EXPECT_FALSE(d().DataFinal->date().isValid());
    // The slashes of the input mask stay in the text, so they are removed before comparing with
    // "".
    EXPECT_EQ(d().DataInicial->text().remove(QLatin1Char('/')).trimmed(), "");
    EXPECT_EQ(d().DataFinal->text().remove(QLatin1Char('/')).trimmed(), "");
}

// Shown again, the codes start over; the situations and the period stay.
TEST_F(OrdemCompraPesquisaTest, ShowingAgainClearsTheCodesAndKeepsTheRest) {
    d().show();
    // Sets one thing of each kind, so that what is cleared and what is kept can be told apart
    // below.
    digita(d().NumEdit5, 1501, [this] { d().NumEdit5Exit(); });
    digita(d().NumEdit4, 1503, [this] { d().NumEdit4Exit(); });
    d().DBLookupComboBox1->setKeyValue(db::Value(std::int64_t{2}));
    d().CheckBox5->setChecked(true);
    d().CheckBox7->setChecked(true);
    d().RadioGroup1->setItemIndex(F::dpEmissao);
    // Makes sure the other producer really is locked; otherwise finding it enabled later would
    // prove nothing.
    ASSERT_FALSE(d().NumEdit1->isEnabled());
    // The same dialog is hidden and shown again, not rebuilt, so what is reset must be reset by
    // the showing.
    d().hide();
    d().show();
    for (TNumEdit* edit : {d().NumEdit4, d().NumEdit5, d().NumEdit1})
        EXPECT_EQ(edit->Value(), 0);
    for (ui::Label* nome : {d().Label6, d().Label7, d().Label8})
        EXPECT_EQ(nome->text(), "");
    // Clearing the producer code also has to lift the lock it had put on the other edit and its
    // button.
    EXPECT_TRUE(d().NumEdit1->isEnabled());
    EXPECT_TRUE(d().SpeedButton4->isEnabled());
    // Back to "<Todas>": the species starts over together with the codes.
    EXPECT_EQ(d().DBLookupComboBox1->keyValue().asInteger(), 0);
    EXPECT_TRUE(d().CheckBox5->isChecked());
    EXPECT_TRUE(d().CheckBox7->isChecked());
    EXPECT_EQ(d().RadioGroup1->itemIndex(), F::dpEmissao);
    // Searches once more to show that the stored ids were cleared and not just the edits.
    d().SpeedButton1->click();
    EXPECT_EQ(ordens().param(u"ASSESSOR").value().asInteger(), 0);
    EXPECT_EQ(ordens().param(u"PROPRIETARIO").value().asInteger(), 0);
}

// Pictures of the dialog on the demonstration data, for a person to look at.
TEST_F(OrdemCompraPesquisaTest, Screenshots) {
    VORTA_SCREENSHOT_TEST();
    // The fixture has already put rows into parametros; they are removed before the demonstration
    // data is loaded.
    testDb.sql("DELETE FROM vorta_pec.parametro_ordem_compra_gado; DELETE FROM vorta_pec.parametros;");
    testDb.loadDemo();
    // Takes the dialog as it stands, so each call has to follow the changes its picture is meant
    // to show.
    const auto grava = [&](const QString& nome) { EXPECT_TRUE(fixtures::screenshot(d(), nome)); };
    d().show();
    // The codes come from the demonstration data and must have the right roles there; a refusal
    // would fail the check for messages at the end.
    digita(d().NumEdit4, 2101, [this] { d().NumEdit4Exit(); });
    digita(d().NumEdit1, 1001, [this] { d().NumEdit1Exit(); });
    d().DBLookupComboBox1->setKeyValue(db::Value(std::int64_t{1}));
    grava(QStringLiteral("pesquisa_detalhes"));
    d().PageControl1->setCurrentIndex(1);
    // Ticked so that the picture shows the period's controls enabled and filled with today.
    d().CheckBox7->setChecked(true);
    grava(QStringLiteral("pesquisa_periodo"));
    d().PageControl1->setCurrentIndex(2);
    d().CheckBox5->setChecked(true);
    grava(QStringLiteral("pesquisa_situacao"));
    EXPECT_TRUE(mensagens().empty());
}

} // namespace

// The stay-on-top search dialog: "nothing found" is shown in front of it, not
// under it where nobody can click it.
TEST_F(OrdemCompraPesquisaTest, NothingFoundIsShownInFrontOfTheDialog) {
    d().show();
    // Makes the dialog the active window, which is also what ui::activeWindow() hands to the
    // message box below.
    QApplication::setActiveWindow(&d());
    // Unticks the three situations that start ticked. Without a situation no order matches, which
    // brings up the message.
    for (ui::CheckBox* c : {d().CheckBox1, d().CheckBox2, d().CheckBox3})
        c->setChecked(false);
    d().SpeedButton1->click();
    ASSERT_EQ(mensagens(), std::vector<QString>{QStringLiteral("Nenhuma ordem de compra encontrada")});
    // The seam also records over which window the message was raised; it has to be the search
    // dialog.
    EXPECT_EQ(screen.seam->messageWindows().back(), QStringLiteral("F_OrdemCompraPesquisa"));
    // During the search the seam kept the message without showing a box, so a box is built here
    // from the recorded message to look at its window settings.
    const auto box = ui::createMessageBox(screen.seam->messages().back(), ui::activeWindow());
    // As a child of the dialog the box is kept above it.
    EXPECT_EQ(box->parentWidget(), &d());
    // The dialog stays on top of other windows, so its message needs the same flag to be visible
    // and clickable.
    EXPECT_TRUE(box->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(OrdemCompraPesquisaTest, NothingFoundScreenshot) {
    VORTA_SCREENSHOT_TEST();
    d().show();
    QApplication::setActiveWindow(&d());
    // Built from a literal message, without a search: this test is about how the two windows look
    // together.
    const auto box = ui::createMessageBox(
        {QStringLiteral("Nenhuma ordem de compra encontrada"), ui::MsgType::Information, ui::Ok, {}}, &d());
    // Uses show() and not a modal call, so the test goes on while the box is open and can draw it.
    box->show();
    // The dialog with its message over it, where the user sees them.
    QImage tela(d().frameGeometry().united(box->frameGeometry()).size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and the area around the two windows is not painted by
    // either of them.
    tela.fill(Qt::darkGray);
    // The top left corner of the rectangle around both windows, in screen coordinates. Subtracting
    // it turns a screen position into one in the image: with the corner at (100, 80), contents at
    // (104, 110) are drawn at (4, 30).
    const QPoint origem = d().frameGeometry().united(box->frameGeometry()).topLeft();
    // Drawn before the box, so that the box covers it as on the screen. render() paints the
    // contents without the window frame, so the position comes from geometry() and not from
    // frameGeometry().
    d().render(&tela, d().geometry().topLeft() - origem);
    box->render(&tela, box->geometry().topLeft() - origem);
    EXPECT_TRUE(fixtures::screenshot(tela, QStringLiteral("pesquisa-nada-encontrado")));
}
