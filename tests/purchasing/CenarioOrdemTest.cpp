// The settlement statements of an order of two lots that the system built
// itself, against figures worked out by hand: each lot's statement and the
// single one pay the same, to the cent.

#include "OrdemCompraDetalheTest.h"
#include "fixtures/CenarioLote.h"
#include "fixtures/ColunasConsulta.h"
#include "fixtures/ModuleSession.h"
#include "fixtures/OrigemRomaneio.h"
#include "fixtures/ScriptedSeam.h"
#include "fixtures/TestDatabase.h"
#include "framework/NumEdit.h"
#include "framework/Startup.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListBox.h"
#include "purchasing/U_OrdemCompraDetalheRelAdiantamento.h"
#include "slaughter/DadosRomaneio.h"
#include "slaughter/RelatorioLayoutM.h"
#include "slaughter/Romaneio.h"
#include "slaughter/RomaneioLayoutL.h"
#include "slaughter/U_OrdemCompraDetalheRomaneioAbate.h"

#include <QCheckBox>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

namespace {

using fixtures::CenarioOrdem;

using fixtures::dec;
using fixtures::soma;
using fixtures::texto;

// Money in cents: a hundred times the amount has no fraction.
bool emCentavos(const db::Decimal& valor) {
    const db::Decimal centavos = valor * db::Decimal(100);
    return centavos == db::Decimal::parse(centavos.toString().section(QLatin1Char('.'), 0, 0));
}

// The ERP's settlement of both lots: their whole gross value (every carcass)
// and its Funrural at 1.5 %.
void acertaOsDoisLotes(fixtures::TestDatabase& db) {
    db.sql("INSERT INTO vorta_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado, cancelado, valor_bruto,"
           " valor_adiantamento, valor_despesas, valor_funrural, valor_liquido, aliquota_funrural,"
           " situacao_acerto) VALUES (5701, 570, 1, 0, 53647.34, 0, 0, 804.71, 52842.63, 1.5, 'C')");
    db.sql("INSERT INTO vorta_pec.acerto_lote (id_acerto, id_lote_abate) VALUES (5701, 770), (5701, 771)");
}

class CenarioOrdemTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::takeOverSession(host.get(), framework::startupForms(false));
        cenario = std::make_unique<CenarioOrdem>(testDb, host.get(), *screen.seam);
        fixtures::exec(host.get(), "DELETE FROM vorta.clausula_in WHERE chave = 1");
        fixtures::exec(host.get(), "INSERT INTO vorta.clausula_in (chave, numero) VALUES (1, 770), (1, 771)");
        acertaOsDoisLotes(testDb);
    }
    void TearDown() override {
        acerto.reset();
        fixtures::releaseSession();
    }
    // "Imprimir Acerto" for both lots with the typed advance of 5000, then
    // "&Visualiza" with "Imprimir Graxaria" as given; the preview is closed.
    db::Query& visualiza(const char* layout, bool reciboUnico, bool graxaria) {
        testDb.sql(std::string("UPDATE vorta_pec.parametros SET layout_acerto = '") + layout + "'");
        acerto = std::make_unique<TF_OrdemCompraDetalheRelAdiantamento>(nullptr);
        acerto->vORDEM_COMPRA = CenarioOrdem::Ordem;
        acerto->vFILTRA_LOTE_ABATE = 1;
        acerto->vIMPRIME_RECIBO_UNICO = reciboUnico ? 1 : 0;
        acerto->v_aliquota_funrural = db::Decimal::parse(u"1.5");
        acerto->v_rotulo_funrural = QStringLiteral("1.5");
        acerto->FormShow();
        acerto->edtValorAdiantamento->setValue(5000);
        acerto->edtValorAdiantamentoChange();
        acerto->ckbImprimirGraxaria->setChecked(graxaria);
        screen.seam->whileModal([](QDialog&) { return int(ui::mrCancel); });
        acerto->B_VisualizaClick();
        db::Query& q = *layout == 'A' ? *acerto->Q_RelatorioA : *acerto->Q_RelatorioB;
        q.first();
        return q;
    }

    fixtures::TestDatabase testDb;
    fixtures::Connection host = testDb.connect(fixtures::buyer());
    fixtures::SeamGuard screen;
    std::unique_ptr<CenarioOrdem> cenario;
    std::unique_ptr<TF_OrdemCompraDetalheRelAdiantamento> acerto;
};

// Lot 770 priced at 300 per arroba, lot 771 at 320, each row at the price of
// the item when its combination was first weighed.
TEST_F(CenarioOrdemTest, EveryClassHasARowAtEachPrice) {
    EXPECT_EQ(
        testDb.sql(
            "SELECT string_agg(concat(lap.id_lote_abate, ':', c.descricao, ':', lap.id_tipificacao_gado,"
            " '/', lap.id_qualidade_carcaca, '=', lap.quantidade, '/',"
            " lap.peso_liquido::numeric(10,1), '@', lap.valor_unitario::numeric(10,0)), ' '"
            " ORDER BY lap.id_lote_abate, c.peso_inicial, lap.id_tipificacao_gado,"
            " lap.id_qualidade_carcaca)"
            " FROM vorta_pec.lote_abate_preco lap JOIN vorta_pec.classificacao_pesagem c"
            " ON c.id_classificacao_pesagem = lap.id_classificacao_pesagem"
            " WHERE lap.quantidade > 0"),
        "770:ATE 240:54/25=1/228.5@300 770:ATE 240:92/24=1/238.5@300 770:240 A 270:54/24=2/507.0@300 "
        "770:ACIMA 270:54/24=1/278.5@300 771:ATE 240:54/25=1/232.5@320 771:240 A 270:54/24=2/521.0@320 "
        "771:ACIMA 270:54/24=1/298.5@320 771:ACIMA 270:91/24=1/288.5@320");
}

// Statement B, one statement and one per lot, without and with the
// rendering and dead carcasses. Gross per arroba (kg / 15 x price, each row
// in cents): lot 770 at 300 is kg x 20: 1014 kg printed = 20280.00, all
// 1252.5 kg = 25050.00; lot 771 at 320: 232.5 kg = 4960.00, 521 kg =
// 11114.67, 298.5 kg = 6368.00 (22442.67 printed), and the rendering 288.5 kg
// = 6154.67 (28597.34 in all). The settled Funrural is each lot's 1.5 % of
// its whole gross value whatever is printed: 375.75 and 428.96 (804.71). The
// advance of 5000 is shared by the printed gross, the last lot taking the
// rest: 5000 x 20280 / 42722.67 = 2373.45 and 2626.55; with rendering
// 5000 x 25050 / 53647.34 = 2334.69 and 2665.31.
TEST_F(CenarioOrdemTest, StatementBPaysEachLotItsShareAndTheirSumIsTheSingleStatement) {
    struct Grupo {
        std::int64_t sequencia;
        const char *bruto, *funrural, *adiantamento, *liquido;
    };
    const struct {
        bool reciboUnico;
        bool graxaria;
        std::vector<Grupo> grupos;
        const char* liquidoUnico;
    } casos[] = {
        {true, false, {{0, "42722.67", "804.71", "5000", "36917.96"}}, "36917.96"},
        {false,
         false,
         {{1, "20280", "375.75", "2373.45", "17530.80"}, {2, "22442.67", "428.96", "2626.55", "19387.16"}},
         "36917.96"},
        {true, true, {{0, "53647.34", "804.71", "5000", "47842.63"}}, "47842.63"},
        {false,
         true,
         {{1, "25050", "375.75", "2334.69", "22339.56"}, {2, "28597.34", "428.96", "2665.31", "25503.07"}},
         "47842.63"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.reciboUnico) + " " + std::to_string(c.graxaria));
        db::Query& q = visualiza("B", c.reciboUnico, c.graxaria);
        std::map<std::int64_t, std::vector<db::Decimal>> vistos;
        for (q.first(); !q.eof(); q.next()) {
            for (const char* campo :
                 {"VALOR_TOTAL", "VALOR_TOTAL_GRUPO", "FUNRURAL", "ADIANTAMENTO", "VALOR_LIQUIDO"})
                EXPECT_TRUE(emCentavos(q.field(QString::fromLatin1(campo)).asDecimal()))
                    << campo << " " << q.field(QString::fromLatin1(campo)).asText().toStdString();
            vistos[q.field(u"SEQUENCIA").asInteger()] = {
                q.field(u"VALOR_TOTAL_GRUPO").asDecimal(), q.field(u"FUNRURAL").asDecimal(),
                q.field(u"ADIANTAMENTO").asDecimal(), q.field(u"VALOR_LIQUIDO").asDecimal()};
        }
        ASSERT_EQ(vistos.size(), c.grupos.size());
        db::Decimal soma;
        for (const Grupo& g : c.grupos) {
            SCOPED_TRACE(g.sequencia);
            ASSERT_TRUE(vistos.contains(g.sequencia));
            const auto& v = vistos[g.sequencia];
            EXPECT_EQ(v[0], dec(g.bruto));
            EXPECT_EQ(v[1], dec(g.funrural));
            EXPECT_EQ(v[2], dec(g.adiantamento));
            EXPECT_EQ(v[3], dec(g.liquido));
            soma = soma + v[3];
        }
        EXPECT_EQ(soma, dec(c.liquidoUnico));
    }
}

// Statement A of both lots: the same gross, settled Funrural, advance and net
// as statement B's single statement (no bonus programme for company 2).
TEST_F(CenarioOrdemTest, StatementAHasTheSingleStatementsFigures) {
    const struct {
        bool graxaria;
        const char *bruto, *liquido;
    } casos[] = {{false, "42722.67", "36917.96"}, {true, "53647.34", "47842.63"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.graxaria);
        db::Query& a = visualiza("A", true, c.graxaria);
        EXPECT_EQ(a.field(u"TOTAL_GERAL").asDecimal(), dec(c.bruto));
        EXPECT_EQ(a.field(u"VALOR_FUNRURAL").asDecimal(), dec("804.71"));
        EXPECT_EQ(a.field(u"VALOR_ADIANTAMENTO").asDecimal(), dec("5000"));
        EXPECT_EQ(a.field(u"VALOR_TOTAL_GERAL").asDecimal(), dec(c.liquido));
        for (a.first(); !a.eof(); a.next())
            EXPECT_TRUE(emCentavos(a.field(u"TOTAL").asDecimal()))
                << a.field(u"TOTAL").asText().toStdString();
    }
}

// LAYOUT_L of each lot: its five weighed carcasses once each, the class lines
// at the lot's price adding up to the lot.
TEST_F(CenarioOrdemTest, LayoutLClassLinesAddUpToEachLot) {
    const struct {
        std::int64_t lote;
        std::vector<const char*> classes;
        const char* total;
    } casos[] = {
        {770,
         {"240 A 270          0002      507,00      253,50       16,90      300,00",
          "ACIMA 270          0001      278,50      278,50       18,57      300,00",
          "ATE 240            0002      467,00      233,50       15,57      300,00"},
         "QUANT. DE ANIMAIS: 00005,0  TOTAL:   1252,50  Kg"},
        {771,
         {"240 A 270          0002      521,00      260,50       17,37      320,00",
          "ACIMA 270          0002      587,00      293,50       19,57      320,00",
          "ATE 240            0001      232,50      232,50       15,50      320,00"},
         "QUANT. DE ANIMAIS: 00005,0  TOTAL:   1340,50  Kg"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lote);
        fixtures::OrigemRomaneioTeste detalhe(c.lote);
        slaughter::configuraPagina(detalhe.impressora, 90);
        detalhe.impressora.open();
        detalhe.dados.abreCabecalho(c.lote);
        slaughter::ImprimeRomaneioLayoutL(detalhe);
        QStringList linhas;
        for (int p = 0; p < detalhe.impressora.pageCount(); ++p)
            linhas << detalhe.impressora.page(p);
        const QString texto = linhas.join(QLatin1Char('\n'));
        const qsizetype titulo = linhas.indexOf(QRegularExpression(QStringLiteral("^CLASSIFICACAO.*")));
        ASSERT_GE(titulo, 0) << texto.toStdString();
        for (std::size_t i = 0; i < c.classes.size(); ++i)
            EXPECT_EQ(linhas.value(titulo + 2 + qsizetype(i)).trimmed().toStdString(), c.classes[i])
                << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromLatin1(c.total))) << texto.toStdString();
    }
}

// LAYOUT_M of each lot: the classes without the dead or rendering carcass,
// at the lot's price (arrobas kg / 15 to three places), the condemned one
// listed apart.
TEST_F(CenarioOrdemTest, LayoutMClassifiesEachLotAtItsPrice) {
    struct Classe {
        const char *classe, *cabecas, *quilos, *media, *arroba;
    };
    const struct {
        std::int64_t lote;
        const char* preco;
        std::vector<Classe> classes;
        const char *quilosNormais, *condenado;
    } casos[] = {
        {770,
         "300",
         {{"ATE 240", "1", "228.5", "228.50", "15.233"},
          {"240 A 270", "2", "507", "253.50", "33.800"},
          {"ACIMA 270", "1", "278.5", "278.50", "18.567"}},
         "1014",
         "238.5"},
        {771,
         "320",
         {{"ATE 240", "1", "232.5", "232.50", "15.500"},
          {"240 A 270", "2", "521", "260.50", "34.733"},
          {"ACIMA 270", "1", "298.5", "298.50", "19.900"}},
         "1052",
         "288.5"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lote);
        slaughter::RelatorioLayoutM m(nullptr);
        ASSERT_TRUE(m.abreLote(c.lote));
        m.Q_TotalGeral->first();
        m.ppGroupHeaderBand2BeforePrint();
        db::Query& q = *m.Q_Classificacao;
        ASSERT_EQ(q.recordCount(), int(c.classes.size()));
        q.first();
        for (const Classe& e : c.classes) {
            SCOPED_TRACE(e.classe);
            EXPECT_EQ(texto(q, u"CLASSIFICACAO"), QString::fromLatin1(e.classe));
            EXPECT_EQ(q.field(u"QUANTIDADE").asDecimal(), dec(e.cabecas));
            EXPECT_EQ(q.field(u"PESO").asDecimal(), dec(e.quilos));
            EXPECT_EQ(q.field(u"MEDIA").asDecimal(), dec(e.media));
            EXPECT_EQ(q.field(u"TOTAL_ARROBA").asDecimal(), dec(e.arroba));
            EXPECT_EQ(q.field(u"VALOR_UNITARIO").asDecimal(), dec(c.preco));
            EXPECT_EQ(q.field(u"QUANTIDADE_ESPECIE").asDecimal(), dec("4"));
            q.next();
        }
        db::Query& t = *m.Q_Tipificacao;
        ASSERT_EQ(t.recordCount(), 1);
        t.first();
        EXPECT_EQ(t.field(u"QUANTIDADE").asDecimal(), dec("4"));
        EXPECT_EQ(t.field(u"PESO").asDecimal(), dec(c.quilosNormais));
        db::Query& k = *m.Q_Condenados;
        EXPECT_EQ(k.recordCount(), 1);
        EXPECT_EQ(soma(k, u"PESO"), dec(c.condenado));
    }
}

// LAYOUT_N of each lot: every price row with heads in the summary, the
// negotiation per destination at the lot's price with Funrural at 1.5 %:
// 770 at 300 (kg x 20), 771 at 320 (288.5 kg = 6154.67, 1052 kg = 22442.67).
TEST_F(CenarioOrdemTest, LayoutNNegotiatesEachLotAtItsPrice) {
    struct Grupo {
        const char *destino, *cabecas, *quilos, *bruto, *funrural, *liquido;
    };
    const struct {
        std::int64_t lote;
        const char* quilos;
        std::vector<Grupo> grupos;
    } casos[] = {
        {770,
         "1252.5",
         {{"MORTO EM VIAGEM", "1", "238.5", "4770", "71.55", "4698.45"},
          {"NORMAL", "4", "1014", "20280", "304.20", "19975.80"}}},
        {771,
         "1340.5",
         {{"GRAXARIA", "1", "288.5", "6154.67", "92.32", "6062.35"},
          {"NORMAL", "4", "1052", "22442.67", "336.64", "22106.03"}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lote);
        TF_OrdemCompraDetalheRomaneioAbate n(nullptr);
        n.abreRomaneio(c.lote);
        db::Query& r = *n.Q_ResumoAbate;
        EXPECT_EQ(r.recordCount(), 4);
        EXPECT_EQ(soma(r, u"QUANTIDADE"), dec("5"));
        EXPECT_EQ(soma(r, u"PESO_LIQUIDO"), dec(c.quilos));
        db::Query& g = *n.Q_Negociacao;
        ASSERT_EQ(g.recordCount(), int(c.grupos.size()));
        g.first();
        for (const Grupo& e : c.grupos) {
            SCOPED_TRACE(e.destino);
            EXPECT_EQ(texto(g, u"DESTINO"), QString::fromUtf8(e.destino));
            EXPECT_EQ(g.field(u"QUANTIDADE_CABECA").asDecimal(), dec(e.cabecas));
            EXPECT_EQ(g.field(u"PESO_LIQUIDO").asDecimal(), dec(e.quilos));
            EXPECT_EQ(g.field(u"VALOR_BRUTO").asDecimal(), dec(e.bruto));
            EXPECT_EQ(g.field(u"VALOR_FUNRURAL").asDecimal(), dec(e.funrural));
            EXPECT_EQ(g.field(u"VALOR_LIQUIDO").asDecimal(), dec(e.liquido));
            for (const char* campo : {"VALOR_BRUTO", "VALOR_FUNRURAL", "VALOR_FUNDESA", "VALOR_LIQUIDO"})
                EXPECT_TRUE(emCentavos(g.field(QString::fromLatin1(campo)).asDecimal())) << campo;
            g.next();
        }
    }
}

// The lots tab of the order, as the detail form shows it: each lot's gross
// value of every price row, the settled Funrural the statements print for it
// and the net before the advance (no bonus programme).
class CenarioOrdemAbaLotesTest : public OrdemCompraDetalheTest {
protected:
    void SetUp() override {
        OrdemCompraDetalheTest::SetUp();
        cenario = std::make_unique<CenarioOrdem>(testDb, host.get(), *screen.seam);
        acertaOsDoisLotes(testDb);
        empresa = 2;
        linha = 0;
    }
    std::unique_ptr<CenarioOrdem> cenario;
};

TEST_F(CenarioOrdemAbaLotesTest, TheLotsTabShowsEachLotsSettledFunruralAndNet) {
    const struct {
        std::int64_t lote;
        const char *bruto, *funrural, *liquido;
    } casos[] = {{770, "25050", "375.75", "24674.25"}, {771, "28597.34", "428.96", "28168.38"}};
    registro->FiltroPadrao(empresa, linha, QDate(2026, 12, 1), QDate(2026, 12, 31));
    ordens().open();
    ASSERT_TRUE(ordens().locate(QStringLiteral("Número Ordem Compra"), {CenarioOrdem::Ordem}));
    detalhe(TOperacaoDetalhe::Altera, [&](TF_OrdemCompraDetalhe& d) {
        d.PageControl2->setCurrentWidget(d.TabSheet12);
        for (const auto& c : casos) {
            SCOPED_TRACE(c.lote);
            ASSERT_TRUE(d.lotes().Q_LoteAbate->locate(QStringLiteral("ID_LOTE_ABATE"), {c.lote}));
            EXPECT_EQ(d.lotes().lblFunrural->text(), "1,5");
            db::Query& t = *d.lotes().Q_TotalLAPreco;
            EXPECT_EQ(t.field(u"TOTAL_GERAL").asDecimal(), dec(c.bruto));
            EXPECT_EQ(t.field(u"VALOR_FUNRURAL").asDecimal(), dec(c.funrural));
            EXPECT_EQ(t.field(u"VALOR_LIQUIDO").asDecimal(), dec(c.liquido));
        }
        ordens().cancel();
    });
    EXPECT_EQ(erros(), 0);
}

} // namespace
