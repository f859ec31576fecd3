/*
 * Checks the price rows of a purchase order's lots, first as plain arithmetic and column rules,
 * then on the order form against a test database. A form test prepares its settings and rows by
 * SQL, opens order 900, focuses a lot and then one of its price rows, and edits through the same
 * query the grid shows. The outcome is read both from the form and from the stored row, because a
 * refusal must hold in both. Where a loop runs SQL for its cases, each case starts from what the
 * earlier ones left, so their order matters.
 */
#include "OrdemCompraDetalheTest.h"

#include "framework/U_LoginOrdemCompra.h"

#include "platform/db/Error.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataTable.h"
#include "platform/ui/ListBox.h"
#include "purchasing/U_OrdemCompraDetalheJustificativa.h"
#include "purchasing/U_OrdemCompraLotePreco.h"
#include <QApplication>
#include <QComboBox>
#include <QStyledItemDelegate>
#include <QTest>
#include <ostream>

namespace {

using Detalhe = TF_OrdemCompraDetalhe;
using db::Decimal;
using namespace lotepreco;

// Builds the expected amounts from text rather than from a floating-point literal, so a value such
// as 0.135 reaches the comparison exactly as written.
Decimal d(const char* texto) {
    return Decimal::parse(QString::fromLatin1(texto));
}

// --- arithmetic of a price row ----------------------------------------------------------

TEST(LotePreco, RowTotalsPerArrobaAndPerKilogram) {
    // An arroba is 15 kg here: 4500 kg is 300 arrobas, which at 300 makes 90000, the same as 4500
    // kg at 20 per kilogram. With 521 kg at 320 per arroba the exact result is 11114.666...,
    // stored as 11114.67. The 0.125 rows tell the rounding rules apart, since rounding a half to
    // the even digit would give 0.12.
    const struct {
        const char *peso, *unitario;
        bool arroba;
        const char* total;
    } casos[] = {
        {"4500", "300", true, "90000"},
        {"4500", "20", false, "90000"},
        // Money's one rule: a half goes away from zero, as the server's round.
        {"1", "0.125", false, "0.13"},
        {"1", "0.135", false, "0.14"},
        {"15", "0.125", true, "0.13"},
        {"521", "320", true, "11114.67"},
    };
    for (const auto& c : casos) {
        // Names the weight and price in a failure message, as the expectation below is the same
        // line for every case.
        SCOPED_TRACE(std::string(c.peso) + " x " + c.unitario);
        EXPECT_EQ(TotalLinha(d(c.peso), d(c.unitario), c.arroba), d(c.total));
    }
}

// The live net weight takes the percentage discount first, then the yield, then the discount in
// kilograms: 5000 less 2 % is 4900, 52 % of that is 2548, less 10 is 2538. Taking the 10 kg off
// before the yield would give 2542.8 instead. The second case is the neutral one: no discounts and
// a yield of 100 leave the weight as it was.
TEST(LotePreco, LiveWeightNetWeightAndYield) {
    EXPECT_EQ(PesoLiquidoVivo(d("5000"), d("2"), d("52"), d("10")), d("2538"));
    EXPECT_EQ(PesoLiquidoVivo(d("5000"), d("0"), d("100"), d("0")), d("5000"));
    // 530 of 980 is 54.0816... %, kept to two decimals.
    EXPECT_EQ(Percentual(d("530"), d("980")), d("54.08"));
    EXPECT_EQ(Percentual(d("1"), d("8")), d("12.5"));
    // A whole of zero gives 0 % instead of a division by zero, so an empty total can still be
    // shown.
    EXPECT_EQ(Percentual(d("1"), d("0")), d("0"));
}

// The second argument is a percentage off the price, and the bonus is added afterwards: 300 less 2
// % is 294. With 'P' the bonus is a percentage of the full 300, so 1 % adds 3 and gives 297; taken
// on 294 it would give 296.94. With 'V' it is an amount, and 294 plus 5 is 299.
TEST(LotePreco, CalculatedUnitPriceWithTheBonus) {
    EXPECT_EQ(UnitarioCalculado(d("300"), d("2"), 'P', d("1")), d("297"));
    EXPECT_EQ(UnitarioCalculado(d("300"), d("2"), 'V', d("5")), d("299"));
    EXPECT_EQ(UnitarioCalculado(d("300"), d("0"), 'P', d("0")), d("300"));
}

// The columns the price-change mode opens, by order, row and parameters.
TEST(LotePreco, TheColumnRulesOfThePriceChangeMode) {
    // One situation of the order and row, with the columns it should open, 1 for editable and 0
    // for closed.
    struct Caso {
        const char* nome;
        EntradaRegras e;
        // Pauta, Nota, QtdeAcerto, Funrural, DescAplicado, Clas, Tipif, Qualid, QtdePesada, PesoBruto, Unit
        std::array<int, 11> editavel;
    };
    // Fills only the inputs that the dead-weight cases vary; the live-weight ones keep the
    // defaults of EntradaRegras.
    const auto morto = [](bool liberado, bool permite, int controle, int cota, int liberacao) {
        EntradaRegras e;
        e.pesoMorto = true;
        e.loteLiberado = liberado;
        e.permiteAlterarPrecos = permite;
        e.controleDesconto = controle;
        e.validarCotaOc = cota;
        e.utilizaLiberacaoPreco = liberacao;
        return e;
    };
    // The live-weight counterpart. The flag linhaVivo tells a V row from an M row of the same
    // live-weight order, which the rules treat differently.
    const auto vivo = [](bool linhaVivo, bool condenacao, bool liberado, int controle, int pesagem,
                         int segmentar, bool relogin) {
        EntradaRegras e;
        e.pesoMorto = false;
        e.linhaVivo = linhaVivo;
        e.condenacao = condenacao;
        e.loteLiberado = liberado;
        e.controleDesconto = controle;
        e.pesagemItemRecebimento = pesagem;
        e.segmentarAcertoVivoDestino = segmentar;
        e.relogin = relogin;
        return e;
    };
    // Neighbouring cases are meant to be compared. The unit price is closed by quota 2 even with
    // the release in use, while quota 1 closes it only without the release. On a released
    // live-weight order the M row loses the Pauta column, and a re-login opens it again. When the
    // line weighs, the gross weight stays closed even after a re-login, but the weighed count
    // opens.
    const Caso casos[] = {
        {"dead, open, right", morto(false, true, 0, 0, 0), {1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1}},
        {"dead, released, no right", morto(true, false, 0, 0, 0), {0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0}},
        {"dead, discount controlled", morto(false, true, 1, 0, 0), {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1}},
        {"dead, quota 2", morto(false, true, 0, 2, 1), {1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}},
        {"dead, quota 1 without release", morto(false, true, 0, 1, 0), {1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}},
        {"dead, quota 1 with release", morto(false, true, 0, 1, 1), {1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1}},
        {"live, M row, released",
         vivo(false, false, true, 0, 0, 0, false),
         {0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1}},
        {"live, V row", vivo(true, false, true, 0, 0, 0, false), {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"live, V row, line weighs",
         vivo(true, false, false, 1, 1, 0, false),
         {1, 1, 1, 1, 0, 1, 1, 1, 0, 0, 0}},
        {"live, V row, re-login, line weighs",
         vivo(true, false, false, 0, 1, 0, true),
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1}},
        {"live, V condemnation", vivo(true, true, false, 0, 0, 0, false), {1, 1, 0, 1, 0, 0, 0, 0, 0, 1, 1}},
        {"live, V row, segmented",
         vivo(true, false, false, 0, 0, 1, false),
         {1, 1, 1, 1, 1, 1, 0, 1, 0, 0, 1}},
        {"live, M row, re-login", vivo(false, false, true, 0, 0, 0, true), {1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1}},
    };
    // Must list the columns in the order of the editavel array, since the loop pairs the two by
    // position alone. A column added here needs its 0 or 1 in every case above.
    const Coluna colunas[] = {EspeciePauta,     EspecieNota,   QuantidadeAcerto, ValorFunrural,
                              DescontoAplicado, Classificacao, Tipificacao,      Qualidade,
                              QuantidadePesada, PesoBruto,     UnitarioAjustado};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto r = RegrasColunas(c.e);
        for (std::size_t i = 0; i < std::size(colunas); ++i)
            EXPECT_EQ(r[colunas[i]], c.editavel[i] == 1) << "column " << i;
        // These four columns stay closed in every case of the table, so they are checked here
        // instead of taking a place in each row.
        EXPECT_FALSE(r[Especie]);
        EXPECT_FALSE(r[DescontoTipificacao]);
        EXPECT_FALSE(r[PesoLiquido]);
        EXPECT_FALSE(r[Total]);
    }
}

// --- the price rows on the form ------------------------------------------------------------

// Order 900 (dead weight, per arroba, item of species 1 at 300) with lot 72
// closed and lot 73 released, both weighed; lot 72 has two price rows of 90
// and 10 heads, lot 73 one.
const char* const Precos = R"sql(
UPDATE vorta_pec.ordem_compra_gado SET participa_programa_bonus = 1;
INSERT INTO vorta_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado,
  quantidade, valor_arroba) VALUES (9001, 900, 1, 100, 300);
INSERT INTO vorta_pec.classificacao_pesagem (id_classificacao_pesagem, descricao, peso_inicial, peso_final,
  codigo_empresa, id_especie_gado) VALUES (11, 'LEVE', 0, 300, 1, 1);
INSERT INTO vorta_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia,
  data_encerramento, usuario_encerramento, data_liberacao_fat) VALUES
  (72, 900, 2, 2, current_date, 'COMPRADOR', NULL),
  (73, 900, 3, 3, current_date, 'COMPRADOR', current_date);
INSERT INTO vorta_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, carcaca1, peso1,
  carcaca2, peso2, id_classificacao_pesagem, origem) VALUES
  (1, 72, 1, 1, 130, 2, 135, 11, 'B'), (2, 73, 1, 1, 130, 2, 135, 11, 'B');
INSERT INTO vorta_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, id_classificacao_pesagem,
  id_especie_gado, quantidade, quantidade_acerto, peso, desconto, desconto_peso, peso_liquido,
  valor_unitario_original, valor_unitario, id_especie_gado_nota, especie_pauta, valor_desconto_funrural) VALUES
  (501, 72, 'M', 11, 1, 90, 90, 4000, 0, 0, 4000, 300, 300, 1, 1, 0),
  (502, 72, 'M', 11, 1, 10, 10, 500, 0, 0, 500, 300, 300, 1, 1, 0),
  (503, 73, 'M', 11, 1, 10, 10, 500, 0, 0, 500, 300, 300, 1, 1, 0);
)sql";

// Adds the lot prices to the order form's fixture and gives the tests a short way to the lots tab,
// a lot and a price row.
class LotePrecoTest : public OrdemCompraDetalheTest {
protected:
    // The base data has to be loaded first: the price rows hang on order 900, which this script
    // refers to but does not insert.
    void carrega() override {
        OrdemCompraDetalheTest::carrega();
        testDb.sql(Precos);
    }
    // Opens order 900, shows the lots tab, runs the action and then drops whatever it left
    // unsaved. The row is cancelled before the order itself, so no pending edit is left when the
    // form goes away or a loop opens it again. An action that wants its changes kept must post
    // them itself.
    void naAbaLotes(const std::function<void(Detalhe&)>& action) {
        altera(900, [&](Detalhe& f) {
            f.PageControl2->setCurrentWidget(f.TabSheet12);
            action(f);
            // After a successful post or a cancel inside the action the query is already browsing,
            // and there is nothing to drop.
            if (f.lotes().Q_LoteAbatePreco->state() != db::Query::State::Browse)
                f.lotes().Q_LoteAbatePreco->cancel();
            ordens().cancel();
        });
    }
    // Fails the test when the lot is not in the list. As with any ASSERT in a helper, the failure
    // leaves only this function, and the caller goes on.
    static void focaLote(Detalhe& f, int lote) {
        ASSERT_TRUE(f.lotes().Q_LoteAbate->locate(QStringLiteral("ID_LOTE_ABATE"), {lote}));
    }
    // Searches the price rows of the focused lot, so focaLote has to come first: row 503 belongs
    // to lot 73, rows 501 and 502 to lot 72.
    static void focaPreco(Detalhe& f, int id) {
        ASSERT_TRUE(f.lotes().Q_LoteAbatePreco->locate(QStringLiteral("ID_LOTE_ABATE_PRECO"), {id}));
    }
    // A missing situation reads as '-', which lets a test compare the state before and after a
    // refused save as plain text.
    std::string situacaoItens() {
        return sql("SELECT coalesce(situacao, '-') FROM vorta_pec.item_ordem_compra_gado");
    }
};

// Expected figures, from the two rows of lot 72 at 300 per arroba: 4000 kg gives 80000 and 500 kg
// gives 10000, together 90000 for 90 + 10 heads. Row 501 is therefore 80000 / 90000 = 88.89 % of
// the lot.
TEST_F(LotePrecoTest, TheFocusedLotsPricesComeWithTheirComputedColumns) {
    naAbaLotes([&](Detalhe& f) {
        focaLote(f, 72);
        db::Query& p = *f.lotes().Q_LoteAbatePreco;
        ASSERT_EQ(p.recordCount(), 2);
        EXPECT_EQ(p.field(u"TOTAL_GERAL").asDecimal(), d("90000"));
        EXPECT_EQ(p.field(u"QUANTIDADE_TOTAL").asInteger(), 100);
        EXPECT_EQ(f.lotes().quantidade_inicial, 100);
        focaPreco(f, 501);
        EXPECT_EQ(p.field(u"TOTAL").asDecimal(), d("80000"));
        EXPECT_EQ(p.field(u"PERCENTUAL_TOTAL").asDecimal(), d("88.89"));
        EXPECT_EQ(p.field(u"TIPO_PESO").asText(), "Morto");
        EXPECT_EQ(p.field(u"CLASSIFICACAO").asText(), "LEVE");
        // Outside the price-change mode nothing can be edited.
        EXPECT_TRUE(f.lotes().cxGrid1DBBandedTableView1->isReadOnly());
        // The button may well be enabled on a lot that is not released; what must not happen is
        // that it is enabled with the price-change mode already on.
        EXPECT_FALSE(f.lotes().SpeedButton1->isEnabled() && f.lotes().login_alteracao_LoteAbatePreco);
    });
}

TEST_F(LotePrecoTest, TheLotTotalsWithFunruralAndBonuses) {
    // Sets the three bonus rates of lot 72: 2 % for loyalty, 1 % for the EU and 0.5 % for quality,
    // taken from bonus_peso.
    sql("UPDATE vorta_pec.parametro_ordem_compra_gado SET programa_bonus = 1;"
        "INSERT INTO vorta_pec.bonus_pecuarista (id_bonus_pecuarista, id_entidade, bonus_fidelidade) VALUES "
        "(1, 501, 2);"
        "INSERT INTO vorta_pec.bonus_pecuarista_lote (id_lote_abate, id_bonus_pecuarista, bonus_ue, "
        "bonus_peso)"
        " VALUES (72, 1, 1, 0.5)");
    // Bonuses are worked out on the value after Funrural. 1.5 % of 90000 is 1350, leaving 88650; 2
    // % of that is 1773 and 0.5 % is 443.25, so the net is 90866.25. Enabling the lot for the EU
    // adds 1 %, 886.50, and gives 91752.75. In the last case the settlement's 3000 is split 90000
    // to 10000, so lot 72 bears 2700 and nets 87300.
    const struct {
        const char* nome;
        const char* preparo;
        const char *funrural, *fidelidade, *ue, *qualidade, *liquido;
    } casos[] = {
        {"programme, lot not enabled for the EU", "", "1350", "1773", "0", "443.25", "90866.25"},
        {"programme, lot enabled for the EU", "UPDATE vorta_pec.lote_abate SET habilitado_ue = 1", "1350",
         "1773", "886.5", "443.25", "91752.75"},
        {"without the programme", "UPDATE vorta_pec.parametro_ordem_compra_gado SET programa_bonus = 0",
         "1350", "0", "0", "0", "88650"},
        {"without the order's participation",
         "UPDATE vorta_pec.parametro_ordem_compra_gado SET programa_bonus = 1;"
         "UPDATE vorta_pec.ordem_compra_gado SET participa_programa_bonus = 0",
         "1350", "0", "0", "0", "88650"},
        // 3 % of the lots' 90000 and 10000, as the settlement statements
        // share it.
        {"a settlement's Funrural shared by two lots by their values",
         "UPDATE vorta_pec.ordem_compra_gado SET participa_programa_bonus = 0;"
         "UPDATE vorta_pec.parametros SET imprime_inss = 1;"
         "INSERT INTO vorta_pec.acerto (id_acerto, id_ordem_compra_gado, valor_funrural, aliquota_funrural)"
         " VALUES (9, 900, 3000, 3);"
         "INSERT INTO vorta_pec.acerto_lote (id_acerto, id_lote_abate) VALUES (9, 72), (9, 73)",
         "2700", "0", "0", "0", "87300"},
    };
    // The preparations pile up: the programme is switched off in the third case and on again in
    // the fourth, so that there only the order's participation can be what removes the bonuses.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if (*c.preparo)
            sql(c.preparo);
        naAbaLotes([&](Detalhe& f) {
            focaLote(f, 72);
            // Set before AbreTotaisLote, which works out the totals with the rate the form holds
            // at that moment. In the settlement case the rate does not decide the amount: 1.5 %
            // would give 1350, not 2700.
            f.v_aliquota_funrural = d("1.5");
            f.lotes().AbreTotaisLote();
            db::Query& t = *f.lotes().Q_TotalLAPreco;
            EXPECT_EQ(t.field(u"TOTAL_GERAL").asDecimal(), d("90000"));
            EXPECT_EQ(t.field(u"TOTAL_CABECAS").asInteger(), 100);
            EXPECT_EQ(t.field(u"VALOR_FUNRURAL").asDecimal(), d(c.funrural));
            EXPECT_EQ(t.field(u"BONUS_FIDELIDADE").asDecimal(), d(c.fidelidade));
            EXPECT_EQ(t.field(u"BONUS_UE").asDecimal(), d(c.ue));
            EXPECT_EQ(t.field(u"BONUS_QUALIDADE").asDecimal(), d(c.qualidade));
            EXPECT_EQ(t.field(u"VALOR_LIQUIDO").asDecimal(), d(c.liquido));
        });
    }
}

// Follows one row through the choices of CalculaFunrural: the rate applied to the row's total,
// nothing without a rate, rounding to cents, and the typed amount once the order's Funrural field
// is 1.
TEST_F(LotePrecoTest, TheRowFunruralByTheProducersRate) {
    sql("UPDATE vorta_pec.parametros SET digita_funrural_ordem_compra = 1");
    naAbaLotes([&](Detalhe& f) {
        focaLote(f, 72);
        focaPreco(f, 501);
        f.lotes().Q_LoteAbatePreco->edit();
        // The total is written straight into the row being edited, so the result depends on this
        // figure and not on weight and price: 1.5 % of 90000 is 1350.
        f.lotes().Q_LoteAbatePreco->field(u"TOTAL").setInteger(90000);
        // A typed amount unlike any the rate would give here. It is ignored while the order's
        // Funrural field is not set and comes back as the result at the end.
        f.lotes().Q_LoteAbatePreco->field(u"VALOR_DESCONTO_FUNRURAL").setInteger(77);
        f.v_aliquota_funrural = d("1.5");
        EXPECT_EQ(f.lotes().CalculaFunrural(), d("1350.00"));
        // No rate shown, no Funrural: the lot shows the rate it is worked out at.
        f.v_aliquota_funrural = db::Decimal();
        EXPECT_EQ(f.lotes().CalculaFunrural(), d("0"));
        // In cents: 1234.57 at 1.5 % is 18.518...
        f.lotes().Q_LoteAbatePreco->field(u"TOTAL").setDecimal(db::Decimal::parse(u"1234.57"));
        f.v_aliquota_funrural = d("1.5");
        EXPECT_EQ(f.lotes().CalculaFunrural(), d("18.52"));
        // From here on the order says that the Funrural is the typed one, so the 77 in the row
        // wins over the rate of 1.5.
        ordens().field(u"Funrural").setInteger(1);
        EXPECT_EQ(f.lotes().CalculaFunrural(), d("77"));
        f.lotes().Q_LoteAbatePreco->cancel();
    });
}

// The producer's Funrural rate: the lots tab works it out from the company's
// and the producer's settings, and the database's function that the packing
// lists call gives the same, whatever the order's own rate column holds (the
// item totals keep it at 0).
TEST_F(LotePrecoTest, TheProducersRateIsTheSameOnTheTabAndInTheDatabase) {
    // Gives individuals 1.5 and companies 2.05, two rates that cannot be mistaken for each other.
    // The 9 on the order is a decoy: no case expects it, so reading the order's own column would
    // show at once.
    sql("UPDATE vorta_pec.parametros SET funrural_pessoa_fisica = 1.5, funrural_pessoa_juridica = 2.05,"
        " imprime_inss = 1, descricao_funrural = 'Funrural';"
        " UPDATE vorta_pec.ordem_compra_gado SET aliquota_funrural = 9 WHERE id_ordem_compra_gado = 900");
    // Each case changes the producer left by the one before. Turning it into a company ('J') gives
    // 2.05, and 'R' keeps that rate. 'F' takes the producer's own 1.2. The unknown 'X' falls back
    // to 1.5 although the producer is still a company with a rate of its own. A Funrural-free
    // order, or imprime_inss at 0, brings the rate to 0.
    const struct {
        const char* preparo;
        const char* aliquota;
    } casos[] = {
        {"UPDATE vorta_pec.pecuarista SET destaca_funrural = 0", "1.5"},
        {"UPDATE vorta_pec.pecuarista SET destaca_funrural = 1, incidencia_funrural = NULL", "1.5"},
        {"UPDATE vorta_pec.pecuarista SET tipo_pessoa = 'J'", "2.05"},
        {"UPDATE vorta_pec.pecuarista SET incidencia_funrural = 'R'", "2.05"},
        {"UPDATE vorta_pec.pecuarista SET incidencia_funrural = 'F', aliquota_funrural = 1.2", "1.2"},
        {"UPDATE vorta_pec.pecuarista SET incidencia_funrural = 'X'", "1.5"},
        {"UPDATE vorta_pec.ordem_compra_gado SET funrural_livre = 1", "0"},
        {"UPDATE vorta_pec.ordem_compra_gado SET funrural_livre = 0;"
         " UPDATE vorta_pec.parametros SET imprime_inss = 0",
         "0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.preparo);
        sql(c.preparo);
        // The form is opened anew for every case, because the rate is expected to follow the
        // settings just changed.
        naAbaLotes([&](Detalhe& f) { EXPECT_EQ(f.v_aliquota_funrural, d(c.aliquota)); });
        // Asks the database function for the same order, so the two calculations are held to one
        // expected value and cannot drift apart unnoticed.
        EXPECT_EQ(d(sql("SELECT vorta_pec_pkg_parametros.aliquta_funrural_pecuarista(900)").c_str()),
                  d(c.aliquota));
    }
}

// Too many settled heads, a missing justification: the save is refused and
// the order's items keep their state; once every check passes, the row and
// the items' wait for a price release are stored together.
TEST_F(LotePrecoTest, ASaveIsRefusedWholeUntilEveryCheckPasses) {
    // With quota checking at 1 and the price release in use, the unit price of a dead-weight row
    // is open for change, and a change of it has the items wait for a release. The reason has to
    // exist because the price row will point to it.
    sql("UPDATE vorta_pec.parametro_ordem_compra_gado SET validar_cota_oc = 1, utiliza_liberacao_preco = 1;"
        "UPDATE vorta_pec.parametros SET utiliza_motivo_reclassificacao = 1;"
        "UPDATE vorta_rh.funcionario SET permite_alterar_precos_lote = 1;"
        "INSERT INTO vorta_pec.motivo_reclassificacao VALUES (1, 'ERRO DE TIPIFICAÇÃO')");
    const std::string antes = situacaoItens();
    naAbaLotes([&](Detalhe& f) {
        focaLote(f, 72);
        alteraPrecos(f);
        focaPreco(f, 502);
        // Focusing the row remembers its settled heads, and that count is the limit the next save
        // is checked against.
        EXPECT_EQ(f.lotes().quantidade_anterior, 10);
        db::Query& p = *f.lotes().Q_LoteAbatePreco;
        // Types the same new price each time and varies only the heads and the answer about the
        // reason. A refused attempt may leave the row in edit, hence the check before edit().
        const auto grava = [&](int cabecas, bool justifica) {
            if (p.state() == db::Query::State::Browse)
                p.edit();
            p.field(u"QUANTIDADE_ACERTO").setInteger(cabecas);
            p.field(u"VALOR_UNITARIO").setInteger(310);
            // Takes the place of the justification dialog. On acceptance it writes the reason into
            // the stored row, as the dialog does, and its return value tells the save whether to
            // go on.
            f.lotes().PedeJustificativa = [&, justifica](std::int64_t id) {
                EXPECT_EQ(id, 502);
                if (justifica)
                    sql("UPDATE vorta_pec.lote_abate_preco SET id_motivo_reclassificacao = 1"
                        " WHERE id_lote_abate_preco = 502");
                return justifica;
            };
            p.post();
        };
        // 12 heads against the 10 the row had. A reason would be given, so the head count alone
        // can be what refuses the save.
        EXPECT_THROW(grava(12, true), db::Abort);
        EXPECT_EQ(ultimaMensagem(), "Quantidade maior que a permitida! ");
        EXPECT_EQ(situacaoItens(), antes);
        // The heads are right this time, and the missing reason alone stops the save. The items
        // must not be marked as waiting for a release when the price itself was not stored.
        EXPECT_THROW(grava(10, false), db::Abort);
        EXPECT_EQ(ultimaMensagem(), "Para alterar o Valor unitário, é necessário informar a Justificativa! ");
        EXPECT_EQ(situacaoItens(), antes);
        EXPECT_EQ(sql("SELECT valor_unitario::numeric(10,0) FROM vorta_pec.lote_abate_preco"
                      " WHERE id_lote_abate_preco = 502"),
                  "300");
        grava(10, true);
        EXPECT_EQ(p.state(), db::Query::State::Browse);
    });
    // Price, heads and reason are read as one text, so a save that stored just some of them would
    // fail here.
    EXPECT_EQ(sql("SELECT valor_unitario::numeric(10,0) || '/' || quantidade_acerto || '/' || "
                  "id_motivo_reclassificacao"
                  " FROM vorta_pec.lote_abate_preco WHERE id_lote_abate_preco = 502"),
              "310/10/1");
    EXPECT_EQ(situacaoItens(), "A");
}

// The button that starts the price-change mode is disabled for lot 73, so the test edits the query
// directly: the save itself has to refuse a released lot, whatever the screen allows.
TEST_F(LotePrecoTest, AReleasedLotsPricesAreNotSaved) {
    naAbaLotes([&](Detalhe& f) {
        focaLote(f, 73);
        EXPECT_FALSE(f.lotes().SpeedButton1->isEnabled());
        db::Query& p = *f.lotes().Q_LoteAbatePreco;
        p.edit();
        p.field(u"VALOR_UNITARIO").setInteger(999);
        EXPECT_THROW(p.post(), db::Abort);
        EXPECT_EQ(ultimaMensagem(),
                  "Atenção! Não é possivel alterar as informações pois o lote ja foi liberado para "
                  "o Faturamento. Por favor, verifique.");
        // Unlike a refusal that the user can correct, this one drops the edit, and the row shows
        // its stored 300 again.
        EXPECT_EQ(p.state(), db::Query::State::Browse);
        EXPECT_EQ(p.field(u"VALOR_UNITARIO").asDecimal(), d("300"));
    });
    EXPECT_EQ(sql("SELECT valor_unitario::numeric(10,0) FROM vorta_pec.lote_abate_preco WHERE "
                  "id_lote_abate_preco = 503"),
              "300");
}

TEST_F(LotePrecoTest, TheRightToAdjustPricesIsTheEmployeesOfThatExactName) {
    // The name AXB is chosen because the pattern A_B would match it if the lookup used LIKE, where
    // an underscore stands for any one character.
    sql("INSERT INTO vorta_rh.funcionario (codigo_funcionario, nome, username, permite_alterar_precos_lote)"
        " VALUES (16, 'OUTRO', 'AXB', 1)");
    naAbaLotes([&](Detalhe& f) {
        EXPECT_FALSE(f.lotes().PermiteAlterarPrecosLote(QStringLiteral("A_B")));
        // Blanks around the name and its case do not count, so " axb " finds AXB. COMPRADOR is not
        // given the right in this test and gets none from the other employee.
        EXPECT_TRUE(f.lotes().PermiteAlterarPrecosLote(QStringLiteral(" axb ")));
        EXPECT_FALSE(f.lotes().PermiteAlterarPrecosLote(QStringLiteral("COMPRADOR")));
    });
}

} // namespace

namespace {

// A live-weight row is stored with its yield applied; without a yield it is
// refused rather than stored without a net weight.
TEST_F(LotePrecoTest, ALiveWeightRowNeedsItsYield) {
    // Turns the order into a live-weight one and adds a V row with no yield and a net weight of 0.
    // This has to be in place before the form opens, since the form shows the live-weight page
    // according to it.
    sql("UPDATE vorta_pec.ordem_compra_gado SET peso_morto = 0;"
        "INSERT INTO vorta_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, "
        "id_especie_gado,"
        " quantidade, quantidade_acerto, peso, desconto, desconto_peso, percentual_aproveitamento, "
        "peso_liquido,"
        " valor_unitario_original, valor_unitario) VALUES"
        " (504, 72, 'V', 1, 10, 10, 5000, 0, 0, NULL, 0, 300, 300)");
    naAbaLotes([&](Detalhe& f) {
        focaLote(f, 72);
        ASSERT_TRUE(AbaVisivel(f.TabSheetPesoVivo));
        // Row 504 is a live-weight row, so its page is chosen before the row is looked for.
        f.PageControlPrecosLote->setCurrentWidget(f.TabSheetPesoVivo);
        focaPreco(f, 504);
        db::Query& p = *f.lotes().Q_LoteAbatePreco;
        p.edit();
        p.field(u"DESCONTO EFETUADO").setInteger(2);
        p.field(u"DESCONTO_PESO").setInteger(10);
        EXPECT_THROW(p.post(), db::Abort);
        // The row stays in edit with what was typed, which is what lets the test add just the
        // yield below and post again.
        EXPECT_EQ(p.state(), db::Query::State::Edit);
        EXPECT_EQ(sql("SELECT peso_liquido::numeric(10,0) FROM vorta_pec.lote_abate_preco"
                      " WHERE id_lote_abate_preco = 504"),
                  "0");
        // With the yield the net weight can be worked out: 5000 less 2 % is 4900, 52 % of that is
        // 2548, less 10 kg is 2538.
        p.field(u"PERCENTUAL_APROVEITAMENTO").setInteger(52);
        p.post();
    });
    EXPECT_EQ(sql("SELECT peso_liquido::numeric(10,0) FROM vorta_pec.lote_abate_preco WHERE "
                  "id_lote_abate_preco = 504"),
              "2538");
}

// The justification of a unit-price change: no reason is refused and the
// dialog stays; a reason is stored for the price row.
TEST_F(LotePrecoTest, TheJustificationStoresTheChosenReason) {
    sql("INSERT INTO vorta_pec.motivo_reclassificacao VALUES (1, 'ERRO DE TIPIFICAÇÃO'), (2, 'RENEGOCIADO')");
    // Kept only to prove that the dialog was really opened; it is compared with null afterwards
    // and not used as an object, since the dialog may be gone by then.
    TF_OrdemCompraDetalheJustificativa* aberto = nullptr;
    // The handler has to be set before PedeJustificativaPreco is called, because that call does
    // not return until the dialog is closed.
    screen.seam->whileModal([&](QDialog& d) {
        auto& j = static_cast<TF_OrdemCompraDetalheJustificativa&>(d);
        aberto = &j;
        j.SpeedButton2->click();
        EXPECT_EQ(ultimaMensagem(), "É necessário informar a Justificativa! ");
        // The refused click must not have accepted the dialog; an accepted one would tell the
        // caller that a reason was stored.
        EXPECT_FALSE(d.result() == ui::mrOk);
        j.DBLookupComboBox1->setKeyValue(db::Value(std::int64_t{2}));
        j.SpeedButton2->click();
        return d.result();
    });
    EXPECT_TRUE(PedeJustificativaPreco(nullptr, 502));
    EXPECT_NE(aberto, nullptr);
    EXPECT_EQ(sql("SELECT id_motivo_reclassificacao FROM vorta_pec.lote_abate_preco WHERE "
                  "id_lote_abate_preco = 502"),
              "2");
    // A cancelled dialog answers false, which makes the save of a changed unit price stop.
    screen.seam->whileModal([](QDialog&) { return ui::mrCancel; });
    EXPECT_FALSE(PedeJustificativaPreco(nullptr, 501));
}

} // namespace

namespace {

// The lookups of a live-weight row write the chosen class (with its species),
// typification (with its discount, and the net weight again) and quality; a
// dead-weight order's rows are not looked up.
TEST_F(LotePrecoTest, TheLookupsOfALiveWeightRowWriteTheChosenCodes) {
    // Adds one typification with a 10 % discount, one quality and a live-weight row of 5000 kg, so
    // that each of the three lookups has something to write.
    sql("INSERT INTO vorta_pec.tipificacao_gado (id_tipificacao_gado, descricao, desconto) VALUES"
        " (61, 'VACA DESCLASSIFICADA', 10);"
        "INSERT INTO vorta_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES (91, 'HEMATOMA')"
        " ON CONFLICT DO NOTHING;"
        "INSERT INTO vorta_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, "
        "id_especie_gado,"
        " quantidade, quantidade_acerto, peso, desconto, desconto_peso, percentual_aproveitamento, "
        "peso_liquido,"
        " valor_unitario_original, valor_unitario) VALUES"
        " (504, 72, 'V', 1, 10, 10, 5000, 0, 0, 52, 2600, 300, 300)");
    std::vector<QString> pesquisas;
    // Replaces the search window by one that notes the SQL it was asked for and answers with a
    // fixed key. The key is captured by value because the function is called after this helper has
    // returned.
    const auto pesquisa = [&](Detalhe& f, std::int64_t codigo) {
        f.Pesquisa = [&pesquisas, codigo](const PedidoPesquisa& pedido) {
            pesquisas.push_back(pedido.sql);
            return db::Value(codigo);
        };
    };
    naAbaLotes([&](Detalhe& f) {
        focaLote(f, 72);
        pesquisa(f, 11);
        f.lotes().cxGrid1DBBandedTableView1CLASSIFICACAOPropertiesButtonClick();
        EXPECT_TRUE(pesquisas.empty()) << "a dead-weight order's rows are not looked up";
    });
    sql("UPDATE vorta_pec.ordem_compra_gado SET peso_morto = 0");
    naAbaLotes([&](Detalhe& f) {
        focaLote(f, 72);
        f.PageControlPrecosLote->setCurrentWidget(f.TabSheetPesoVivo);
        focaPreco(f, 504);
        db::Query& p = *f.lotes().Q_LoteAbatePreco;
        pesquisa(f, 11);
        f.lotes().cxGrid1DBBandedTableView1CLASSIFICACAOPropertiesButtonClick();
        EXPECT_EQ(p.field(u"CLASSIFICACAO").asText(), "LEVE");
        // The species shown comes from the class that was picked, not from a separate choice:
        // class 11 belongs to species 1.
        EXPECT_EQ(p.field(u"ESPECIE PESAGEM").asText().toStdString(),
                  sql("SELECT descricao FROM vorta_pec.especie_gado WHERE id_especie_gado = 1"));
        pesquisa(f, 61);
        f.lotes().cxGrid1DBBandedTableView1TIPIFICACAOPropertiesButtonClick();
        // The column shows a short form, the first three letters of VACA DESCLASSIFICADA.
        EXPECT_EQ(p.field(u"TIPIFICACAO").asText(), "VAC");
        // The discount of the chosen typification is applied at once: 5000 less 10 % is 4500, in
        // place of the 2600 the row was inserted with.
        EXPECT_EQ(p.field(u"PESO_LIQUIDO").asDecimal(), d("4500"))
            << "the typification's 10 % off the weight";
        pesquisa(f, 91);
        f.lotes().cxGrid1DBBandedTableView1DESCRICAOPropertiesButtonClick();
        EXPECT_EQ(p.field(u"DESCRICAO").asText(), "HEMATOMA");
        // The lookups only fill in the row; nothing is stored until it is posted, and here it is
        // dropped.
        EXPECT_EQ(p.state(), db::Query::State::Edit);
        p.cancel();
    });
    // One search each for class, typification and quality. The size is asserted first because the
    // next line reads the first element.
    ASSERT_EQ(pesquisas.size(), 3u);
    // The class search must be narrowed to the row's species and to the company, or classes of
    // other species could be picked.
    EXPECT_TRUE(pesquisas[0].contains(QStringLiteral("id_especie_gado = 1 AND codigo_empresa = 1")));
}

// The two species columns pick from their own lists: the species of the
// order's producer invoices, and those of the classes its lot prices use. A
// choice writes the key into the row at once; outside the price-change mode,
// or on a released lot, no list opens.
TEST_F(LotePrecoTest, TheSpeciesColumnsPickFromTheirListsAndWriteTheKeyAtOnce) {
    // The invoice items are inserted with species 2 before 1, so the expected order of the list
    // cannot come from the order of insertion. Row 503 moves to a class of species 3, which puts
    // that species in the second list even though the row belongs to the other lot.
    sql("INSERT INTO vorta_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado)"
        " VALUES (1, 900);"
        "INSERT INTO vorta_pec.item_nota_fiscal_produtor (id_nota_fiscal_produtor, id_especie_gado, "
        "quantidade) VALUES (1, 2, 5), (1, 1, 5);"
        "INSERT INTO vorta_pec.classificacao_pesagem (id_classificacao_pesagem, descricao, peso_inicial,"
        " peso_final, codigo_empresa, id_especie_gado) VALUES (12, 'NOVILHA', 0, 300, 1, 3);"
        "UPDATE vorta_pec.lote_abate_preco SET id_classificacao_pesagem = 12, id_especie_gado = 3"
        " WHERE id_lote_abate_preco = 503");
    // Reads the description from the database, so the expected texts follow the fixture's species
    // and are not repeated here.
    const auto especie = [&](int id) {
        return QString::fromStdString(sql(
            "SELECT descricao FROM vorta_pec.especie_gado WHERE id_especie_gado = " + std::to_string(id)));
    };
    const struct {
        const char* coluna;
        const char16_t* campo;
        std::vector<int> lista; // the species keys, by description
        int escolha;
        const char* gravada;
    } casos[] = {
        {"cxGrid1DBBandedTableView1ID_ESPECIE_GADO_NOTA",
         u"ID_ESPECIE_GADO_NOTA",
         {1, 2},
         1,
         "id_especie_gado_nota"},
        {"cxGrid1DBBandedTableView1ESPECIE_PAUTA", u"ESPECIE_PAUTA", {1, 3}, 1, "especie_pauta"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.coluna);
        naAbaLotes([&](Detalhe& f) {
            ui::CxGridBandedTableView& v = *f.lotes().cxGrid1DBBandedTableView1;
            ui::DataTable& t = v.table();
            const int col = v.indexOfColumn(QString::fromLatin1(c.coluna));
            // Worked out again at each use, because the current record moves when another lot or
            // row is focused.
            const auto celula = [&] { return t.model()->index(f.lotes().Q_LoteAbatePreco->recNo(), col); };
            // Tries to open the cell for editing and returns its drop-down, or null when the cell
            // did not open one.
            const auto lista = [&]() -> QComboBox* {
                t.edit(celula());
                return qobject_cast<QComboBox*>(t.indexWidget(celula()));
            };
            focaLote(f, 73);
            EXPECT_EQ(lista(), nullptr) << "a released lot";
            focaLote(f, 72);
            focaPreco(f, 502);
            EXPECT_EQ(lista(), nullptr) << "outside the price-change mode";
            alteraPrecos(f);
            focaPreco(f, 502);
            // The cell holds the species key, and the delegate turns it into the description, so
            // both the text shown and the stored key can be checked.
            const auto* delegado = dynamic_cast<QStyledItemDelegate*>(t.itemDelegateForIndex(celula()));
            ASSERT_NE(delegado, nullptr);
            EXPECT_EQ(delegado->displayText(celula().data(), QLocale()), especie(1));
            QComboBox* combo = lista();
            ASSERT_NE(combo, nullptr);
            std::vector<QString> itens;
            for (int i = 0; i < combo->count(); ++i)
                itens.push_back(combo->itemText(i));
            std::vector<QString> esperados;
            for (int id : c.lista)
                esperados.push_back(especie(id));
            EXPECT_EQ(itens, esperados);
            EXPECT_EQ(combo->currentText(), especie(1));
            combo->setCurrentIndex(c.escolha);
            // Qt sends activated only when a user picks an entry; setCurrentIndex alone does not,
            // so the signal is sent by hand.
            emit combo->activated(c.escolha);
            db::Query& p = *f.lotes().Q_LoteAbatePreco;
            // The row is already in edit and holds the new key although the cell was not left.
            // Entry 1 is the second in the list, species 2 for the invoice column and species 3
            // for the other.
            EXPECT_EQ(p.state(), db::Query::State::Edit);
            EXPECT_EQ(p.field(c.campo).asInteger(), c.lista[static_cast<std::size_t>(c.escolha)]);
            EXPECT_EQ(delegado->displayText(celula().data(), QLocale()),
                      especie(c.lista[static_cast<std::size_t>(c.escolha)]));
            p.post();
        });
        EXPECT_EQ(sql(std::string("SELECT ") + c.gravada +
                      " FROM vorta_pec.lote_abate_preco WHERE id_lote_abate_preco = 502"),
                  std::to_string(c.lista[static_cast<std::size_t>(c.escolha)]));
    }
}

} // namespace

// A negative count, weight, price or Funrural, a discount outside 0 to
// 100 % or a weight discount above the weight, typed on the lot-price grid is refused with a message naming
// its column (never the server's "LIMIT must not be negative"), the focus goes to that column, the form still
// closes and the row is not stored, neither at once nor on the next row change.
TEST_F(LotePrecoTest, NegativeCountsWeightsAndPricesOfTheGridAreRefused) {
    // Gives the right to change prices, which the price-change mode entered below depends on.
    sql("UPDATE vorta_rh.funcionario SET permite_alterar_precos_lote = 1");
    // The row's Funrural shown, so that it can be typed.
    sql("UPDATE vorta_pec.parametros SET digita_funrural_ordem_compra = 1");
    static const char* const Negativo = "Atenção! O campo \"%1\" não aceita valor negativo.";
    static const char* const Percentual =
        "Atenção! O campo \"%1\" é um percentual: informe um valor de 0 a 100.";
    static const char* const MaiorQuePeso =
        "Atenção! O campo \"%1\" não pode ser maior que o campo \"Peso Bruto\".";
    // The message defaults to the one for negative values, so only the percentage cases and the
    // one above the gross weight name another.
    const struct {
        const char* campo;
        const char* valor;
        const char* rotulo;
        const char* mensagem = Negativo;
    } casos[] = {
        {"QUANTIDADE_ACERTO", "-1", "Qtde (Acerto)"},
        {"QUANTIDADE_ACERTO", "-100", "Qtde (Acerto)"},
        {"QUANTIDADE", "-10", "Qtde"},
        {"PESO", "-500", "Peso Bruto"},
        {"VALOR_UNITARIO", "-300", "Unit. Ajustado"},
        {"DESCONTO_PESO", "-5", "Desc(Kg)"},
        // Row 502 weighs 500 kg: a larger weight discount leaves a negative net weight.
        {"DESCONTO_PESO", "501", "Desc(Kg)", MaiorQuePeso},
        {"VALOR_DESCONTO_FUNRURAL", "-50", "Vlr.Funrural"},
        {"DESCONTO EFETUADO", "150", "Desc(%)", Percentual},
        {"DESCONTO EFETUADO", "-5", "Desc(%)", Percentual},
    };
    // Takes all columns of all price rows as one text, in a fixed order. Comparing it before and
    // after shows a change in any field, not just in the one typed.
    const std::string linhas = "SELECT string_agg(row_to_json(p)::text, '|' ORDER BY id_lote_abate_preco)"
                               " FROM vorta_pec.lote_abate_preco p";
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.valor);
        const std::string antes = sql(linhas);
        bool fechou = false;
        altera(900, [&](Detalhe& f) {
            // Qt gives keyboard focus only inside the active window, and the test checks below
            // where the focus went.
            QApplication::setActiveWindow(&f);
            f.PageControl2->setCurrentWidget(f.TabSheet12);
            focaLote(f, 72);
            alteraPrecos(f);
            focaPreco(f, 502);
            db::Query& p = *f.lotes().Q_LoteAbatePreco;
            // Messages add up over the cases, so the count taken here is the position of the first
            // one this edit causes.
            const std::size_t vistas = mensagens().size();
            // The refusal may come while the value is set or when the row is posted; either is
            // accepted. The checks below tell whether there was one, and any other kind of
            // exception still fails the test.
            try {
                p.edit();
                p.field(QString::fromLatin1(c.campo)).setText(QString::fromLatin1(c.valor));
                p.post();
            } catch (const db::Abort&) {
            }
            ASSERT_GT(mensagens().size(), vistas);
            EXPECT_EQ(mensagens()[vistas], QString::fromUtf8(c.mensagem).arg(QString::fromUtf8(c.rotulo)));
            QWidget* foco = f.focusWidget();
            // The focus may be on the grid itself or on a widget inside it, such as a cell editor.
            EXPECT_TRUE(foco && (foco == f.lotes().cxGrid1 || f.lotes().cxGrid1->isAncestorOf(foco)))
                << (foco ? foco->objectName().toStdString() : "no focus");
            const ui::CxGridBandedTableView& v = *f.lotes().cxGrid1DBBandedTableView1;
            // A column is named after the view followed by its field without blanks, so "DESCONTO
            // EFETUADO" ends in DESCONTOEFETUADO.
            EXPECT_EQ(v.focusedColumn(), v.indexOfColumn(QStringLiteral("cxGrid1DBBandedTableView1") +
                                                         QString::fromLatin1(c.campo).remove(u' ')));
            // The next row change does not store it either.
            EXPECT_THROW(p.locate(QStringLiteral("ID_LOTE_ABATE_PRECO"), {501}), db::Abort);
            // The refused row is dropped before closing, otherwise the pending edit would still be
            // in the way.
            if (p.state() != db::Query::State::Browse)
                p.cancel();
            ordens().cancel();
            f.close();
            // Noted here because the form is only at hand inside this function.
            fechou = !f.isVisible();
        });
        EXPECT_TRUE(fechou);
        EXPECT_EQ(sql(linhas), antes);
    }
}

namespace {

// Two buyers adjust lot 72's prices: the other one stores a new unit price
// on row 502 first. This one's head count on the row would put the old price
// back: refused with the rows-changed message, nothing written (the items'
// situation included), the count still pending; read again, it saves.
TEST_F(LotePrecoTest, APriceRowSaveOverAnotherBuyersSavedChangeIsRefused) {
    // A second connection plays the other buyer, so the change reaches the database without the
    // form's query knowing of it.
    const auto outra = testDb.connect();
    const std::string antes = situacaoItens();
    const auto gravada = [&] {
        return sql("SELECT valor_unitario::numeric(10,0) || '/' || quantidade_acerto"
                   " FROM vorta_pec.lote_abate_preco WHERE id_lote_abate_preco = 502");
    };
    naAbaLotes([&](Detalhe& f) {
        focaLote(f, 72);
        alteraPrecos(f);
        focaPreco(f, 502);
        // Done after the form has read row 502 and before it is edited, so the form still holds
        // the old price of 300.
        fixtures::exec(outra.get(), "UPDATE vorta_pec.lote_abate_preco SET valor_unitario = 305"
                                    " WHERE id_lote_abate_preco = 502");
        db::Query& p = *f.lotes().Q_LoteAbatePreco;
        p.edit();
        p.field(u"QUANTIDADE_ACERTO").setInteger(9);
        try {
            p.post();
            // Reached only when the post did not throw; without it a save that went through would
            // pass unnoticed.
            ADD_FAILURE() << "the save must be refused";
        } catch (const db::Error& e) {
            EXPECT_STREQ(
                e.what(),
                "Falha na gravação: o registro não foi encontrado ou foi alterado por outro usuário.");
        }
        EXPECT_TRUE(p.updatesPending()) << "what was typed is kept";
        EXPECT_EQ(p.field(u"QUANTIDADE_ACERTO").asInteger(), 9);
        // The other buyer's 305 stands and the heads are still 10. Had the stale row been written
        // whole, this would read 300/9.
        EXPECT_EQ(gravada(), "305/10");
        EXPECT_EQ(situacaoItens(), antes);

        // Gives up the refused change first, so that moving to another lot does not try to save it
        // again.
        p.cancelUpdates();
        focaLote(f, 73);
        focaLote(f, 72); // the lot's prices read again
        focaPreco(f, 502);
        EXPECT_EQ(p.field(u"VALOR_UNITARIO").asDecimal(), d("305"));
        p.edit();
        p.field(u"QUANTIDADE_ACERTO").setInteger(9);
        p.post();
    });
    // Both changes are now kept: the other buyer's price and this one's head count.
    EXPECT_EQ(gravada(), "305/9");
}

} // namespace

// A lot price being typed is a change: Esc or Sair asks about it like a
// header edit, and stores it, drops it or stays as answered; a row its
// checks refuse keeps the form open on it.
struct SaidaComPreco {
    // Also becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* nome;
    // True leaves with the Esc key in the grid, false with the B_Sair button.
    bool esc;
    int resposta;
    // Row 502 has 10 settled heads: 10 passes the check, and more than that makes the save refuse
    // the row.
    int cabecas;
    // The unit price expected in the database afterwards, 310 when the row was stored and 300 when
    // it was not.
    const char* gravado;
    bool fecha;
    // Lets GoogleTest print the case by its name instead of as raw bytes.
    friend std::ostream& operator<<(std::ostream& o, const SaidaComPreco& c) { return o << c.nome; }
};

// The base fixture is already a test class, so only the parameter interface is added to it.
class SaidaComPrecoTest : public LotePrecoTest, public ::testing::WithParamInterface<SaidaComPreco> {};

TEST_P(SaidaComPrecoTest, AsksAboutThePendingRow) {
    const SaidaComPreco& c = GetParam();
    sql("UPDATE vorta_rh.funcionario SET permite_alterar_precos_lote = 1");
    naAbaLotes([&](Detalhe& f) {
        QApplication::setActiveWindow(&f);
        focaLote(f, 72);
        alteraPrecos(f);
        focaPreco(f, 502);
        db::Query& p = *f.lotes().Q_LoteAbatePreco;
        ui::DataTable& grade = f.lotes().cxGrid1DBBandedTableView1->table();
        ASSERT_FALSE(f.lotes().cxGrid1DBBandedTableView1->isReadOnly());
        p.edit();
        p.field(u"QUANTIDADE_ACERTO").setInteger(c.cabecas);
        p.field(u"VALOR_UNITARIO").setInteger(310);
        // A reason is always given, so a refusal can only come from the head count.
        f.lotes().PedeJustificativa = [](std::int64_t) { return true; };
        grade.setFocus();
        // Queued before leaving, because the question is answered while the key press or click is
        // still being handled.
        screen.seam->answer(c.resposta);
        if (c.esc)
            QTest::keyClick(&grade, Qt::Key_Escape);
        else
            f.B_Sair->click();
        // An answer left over would mean the question was not asked.
        EXPECT_EQ(screen.seam->unusedAnswers(), 0u);
        EXPECT_EQ(f.isVisible(), !c.fecha);
        if (!c.fecha) {
            EXPECT_TRUE(p.isEditing()) << "the row stays as typed";
        }
        if (c.cabecas > 10) {
            EXPECT_EQ(ultimaMensagem(), "Quantidade maior que a permitida! ");
        }
        // Read before naAbaLotes drops the pending row, so the value is what the answer itself
        // brought about.
        EXPECT_EQ(sql("SELECT valor_unitario::numeric(10,0) FROM vorta_pec.lote_abate_preco"
                      " WHERE id_lote_abate_preco = 502"),
                  c.gravado);
    });
    // The question has to be the first message. In the refused case the one about the heads
    // follows it, since the save starts only after the answer.
    EXPECT_EQ(screen.seam->messageTexts().front(),
              QStringLiteral("Dados alterados. Deseja gravar o registro?"));
}

// Covers the three answers, both ways of leaving and a Yes that cannot be carried out: there the
// 12 heads are refused, the price stays 300 and the form stays open.
INSTANTIATE_TEST_SUITE_P(
    Casos, SaidaComPrecoTest,
    ::testing::Values(SaidaComPreco{"EscYesStores", true, ui::mrYes, 10, "310", true},
                      SaidaComPreco{"SairYesStores", false, ui::mrYes, 10, "310", true},
                      SaidaComPreco{"EscNoDrops", true, ui::mrNo, 10, "300", true},
                      SaidaComPreco{"SairCancelStays", false, ui::mrCancel, 10, "300", false},
                      SaidaComPreco{"RefusedRowKeepsTheForm", true, ui::mrYes, 12, "300", false}),
    [](const ::testing::TestParamInfo<SaidaComPreco>& caso) { return std::string(caso.param.nome); });
