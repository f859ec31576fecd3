// The figures printed on a lot that the system built itself: the settlement
// statements A and B, and the packing lists' class, typification and
// negotiation tables, against the scenario's weighings worked out by hand.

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
#include "platform/report/Report.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/U_OrdemCompraDetalheRelAdiantamento.h"
#include "slaughter/DadosRomaneio.h"
#include "slaughter/RelatorioLayoutM.h"
#include "slaughter/Romaneio.h"
#include "slaughter/RomaneioLayoutL.h"
#include "slaughter/U_OrdemCompraDetalheRomaneioAbate.h"

#include <QCheckBox>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

namespace {

using fixtures::CenarioLote;

using fixtures::dec;
using fixtures::soma;
using fixtures::texto;

class CenarioLoteTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::takeOverSession(host.get(), framework::startupForms(false));
        cenario = std::make_unique<CenarioLote>(testDb, host.get(), *screen.seam);
        fixtures::exec(host.get(), "DELETE FROM vorta.clausula_in WHERE chave = 1");
        fixtures::exec(host.get(), "INSERT INTO vorta.clausula_in (chave, numero) VALUES (1, 760)");
    }
    void TearDown() override {
        acerto.reset();
        fixtures::releaseSession();
    }
    std::string sql(const std::string& s) { return testDb.sql(s); }
    // The settlement window as "Imprimir Acerto" opens it for the lot, with
    // the typed advance of 5000.
    TF_OrdemCompraDetalheRelAdiantamento& abreAcerto(const char* layout) {
        sql(std::string("UPDATE vorta_pec.parametros SET layout_acerto = '") + layout + "'");
        acerto = std::make_unique<TF_OrdemCompraDetalheRelAdiantamento>(nullptr);
        acerto->vORDEM_COMPRA = CenarioLote::Ordem;
        acerto->vFILTRA_LOTE_ABATE = 1;
        acerto->v_aliquota_funrural = db::Decimal::parse(u"1.5");
        acerto->v_rotulo_funrural = QStringLiteral("1.5");
        acerto->FormShow();
        acerto->edtValorAdiantamento->setValue(5000);
        acerto->edtValorAdiantamentoChange();
        return *acerto;
    }
    // "&Visualiza" with "Imprimir Graxaria" as given; the preview is closed.
    db::Query& visualiza(bool graxaria, db::Query& dados) {
        acerto->ckbImprimirGraxaria->setChecked(graxaria);
        screen.seam->whileModal([](QDialog&) { return int(ui::mrCancel); });
        acerto->B_VisualizaClick();
        dados.first();
        return dados;
    }

    fixtures::TestDatabase testDb;
    fixtures::Connection host = testDb.connect(fixtures::buyer());
    fixtures::SeamGuard screen;
    std::unique_ptr<CenarioLote> cenario;
    std::unique_ptr<TF_OrdemCompraDetalheRelAdiantamento> acerto;
};

// The database built several price rows for every class, one of them with no
// heads left after the reclassification, and nothing else.
TEST_F(CenarioLoteTest, TheLotsPricesComeFromItsWeighingsWithSeveralRowsPerClass) {
    EXPECT_EQ(sql("SELECT string_agg(concat(id_classificacao_pesagem, ':', id_tipificacao_gado, '/',"
                  " id_qualidade_carcaca, '=', quantidade, '/', peso_liquido::numeric(10,1), '@',"
                  " valor_unitario::numeric(10,0)), ' ' ORDER BY id_classificacao_pesagem, "
                  "id_tipificacao_gado, id_qualidade_carcaca) FROM vorta_pec.lote_abate_preco"
                  " WHERE id_lote_abate = 760 AND tipo_peso = 'M'"),
              "561:54/24=0/0.0@300 561:54/25=1/228.5@300 561:54/26=0/0.0@300 561:92/26=1/238.5@300 "
              "562:54/24=3/785.5@300 562:54/26=1/248.5@300 562:91/24=1/258.5@300 "
              "563:54/24=2/577.0@300 563:92/24=1/288.5@300");
    EXPECT_EQ(
        sql("SELECT count(*) FROM vorta_pec.lote_abate_preco WHERE id_lote_abate = 760 AND tipo_peso <> 'M'"),
        "0");
}

// Statement A: the rendering and dead carcasses stay out of heads, kilos,
// Funrural, bonuses and net amount unless "Imprimir Graxaria" is checked.
// Totals per arroba at 300: kg x 20. Funrural 1.5 %; the bonuses on the total
// less Funrural: fidelity 1 %, UE 2 %, quality 1.5 %; the typed advance 5000.
TEST_F(CenarioLoteTest, StatementAFiguresWithAndWithoutRendering) {
    const struct {
        bool graxaria;
        int linhas;
        const char *cabecas, *quilos, *total, *funrural, *fidelidade, *ue, *qualidade, *liquido;
    } casos[] = {
        // 7 heads, 1839.5 kg: 36790; 36238.15 after Funrural.
        {false, 4, "7", "1839.5", "36790", "551.85", "362.38", "724.76", "543.57", "32868.86"},
        // 10 heads, 2625 kg: 52500; 51712.50 after Funrural.
        {true, 7, "10", "2625", "52500", "787.50", "517.13", "1034.25", "775.69", "49039.57"},
    };
    abreAcerto("A");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.graxaria);
        db::Query& q = visualiza(c.graxaria, *acerto->Q_RelatorioA);
        EXPECT_EQ(acerto->vIMPRIME_GRAXARIA, c.graxaria ? 1 : 0);
        EXPECT_EQ(q.recordCount(), c.linhas);
        EXPECT_EQ(q.field(u"QUANTIDADE_TOTAL").asDecimal(), dec(c.cabecas));
        EXPECT_EQ(soma(q, u"QUANTIDADE"), dec(c.cabecas));
        q.first();
        EXPECT_EQ(q.field(u"PESO_LIQUIDO_TOTAL").asDecimal(), dec(c.quilos));
        EXPECT_EQ(q.field(u"TOTAL_GERAL").asDecimal(), dec(c.total));
        EXPECT_EQ(q.field(u"VALOR_FUNRURAL").asDecimal(), dec(c.funrural));
        EXPECT_EQ(q.field(u"VALOR_BONUS_FIDELIDADE").asDecimal(), dec(c.fidelidade));
        EXPECT_EQ(q.field(u"VALOR_BONUS_UE").asDecimal(), dec(c.ue));
        EXPECT_EQ(q.field(u"VALOR_BONUS_QUALIDADE").asDecimal(), dec(c.qualidade));
        EXPECT_EQ(q.field(u"VALOR_ADIANTAMENTO").asDecimal(), dec("5000"));
        EXPECT_EQ(q.field(u"VALOR_TOTAL_GERAL").asDecimal(), dec(c.liquido));
        // Every line names its typification.
        std::map<QString, db::Decimal> porTipificacao;
        for (q.first(); !q.eof(); q.next()) {
            EXPECT_FALSE(texto(q, u"TIPIFICACAO").isEmpty());
            porTipificacao[texto(q, u"TIPIFICACAO")] =
                porTipificacao[texto(q, u"TIPIFICACAO")] + q.field(u"QUANTIDADE").asDecimal();
        }
        EXPECT_EQ(porTipificacao[QStringLiteral("NORMAL")], dec("7"));
        EXPECT_EQ(porTipificacao.count(QStringLiteral("GRAXARIA")), c.graxaria ? 1u : 0u);
        if (c.graxaria) {
            EXPECT_EQ(porTipificacao[QStringLiteral("MORTO EM VIAGEM")], dec("2"));
        }
    }
}

// Statement B: one line per price row (the empty ones too); the Funrural at
// the rate its label shows, whatever the order detail's rate.
TEST_F(CenarioLoteTest, StatementBFiguresWithAndWithoutRenderingAtTheLabelsRate) {
    const struct {
        bool graxaria;
        const char* rotulo;
        int linhas;
        const char *cabecas, *quilos, *total, *funrural, *liquido;
    } casos[] = {
        {false, "1.5", 6, "7", "1839.5", "36790", "551.85", "31238.15"},
        {true, "1.5", 9, "10", "2625", "52500", "787.50", "46712.50"},
        {false, "2,3", 6, "7", "1839.5", "36790", "846.17", "30943.83"},
        {false, "", 6, "7", "1839.5", "36790", "0", "31790"},
    };
    abreAcerto("B");
    acerto->v_aliquota_funrural = 9;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.graxaria) + " " + c.rotulo);
        acerto->v_rotulo_funrural = QString::fromLatin1(c.rotulo);
        db::Query& q = visualiza(c.graxaria, *acerto->Q_RelatorioB);
        EXPECT_EQ(q.recordCount(), c.linhas);
        EXPECT_EQ(soma(q, u"QUANTIDADE"), dec(c.cabecas));
        EXPECT_EQ(soma(q, u"PESO_LIQUIDO"), dec(c.quilos));
        q.first();
        EXPECT_EQ(q.field(u"VALOR_TOTAL_GRUPO").asDecimal(), dec(c.total));
        EXPECT_EQ(q.field(u"FUNRURAL").asDecimal(), dec(c.funrural));
        EXPECT_EQ(q.field(u"ADIANTAMENTO").asDecimal(), dec("5000"));
        EXPECT_EQ(q.field(u"VALOR_LIQUIDO").asDecimal(), dec(c.liquido));
        for (q.first(); !q.eof(); q.next())
            EXPECT_FALSE(texto(q, u"TIPIFICACAO").isEmpty());
    }
}

// Once the ERP settled the lot (its gross 52500, every carcass, Funrural at
// 2.3 %: 1207.50), both statements print the settlement's Funrural whatever
// "Imprimir Graxaria" leaves out, and not 2.3 % of the printed lines
// (846.17). B: 36790 - 1207.50 - 5000 = 30582.50 without rendering,
// 52500 - 1207.50 - 5000 = 46292.50 with it.
TEST_F(CenarioLoteTest, BothStatementsPrintTheSettlementsFunruralWhateverThePrintLeavesOut) {
    sql("INSERT INTO vorta_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado, cancelado, valor_bruto,"
        " valor_adiantamento, valor_despesas, valor_funrural, valor_liquido, aliquota_funrural,"
        " situacao_acerto) VALUES (5601, 560, 1, 0, 52500, 0, 0, 1207.50, 51292.50, 2.3, 'C')");
    sql("INSERT INTO vorta_pec.acerto_lote (id_acerto, id_lote_abate) VALUES (5601, 760)");
    const struct {
        bool graxaria;
        const char* liquidoB;
    } casos[] = {{false, "30582.50"}, {true, "46292.50"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.graxaria);
        abreAcerto("B");
        db::Query& b = visualiza(c.graxaria, *acerto->Q_RelatorioB);
        EXPECT_EQ(b.field(u"FUNRURAL").asDecimal(), dec("1207.50"));
        EXPECT_EQ(b.field(u"VALOR_LIQUIDO").asDecimal(), dec(c.liquidoB));
        abreAcerto("A");
        db::Query& a = visualiza(c.graxaria, *acerto->Q_RelatorioA);
        EXPECT_EQ(a.field(u"VALOR_FUNRURAL").asDecimal(), dec("1207.50"));
    }
}

// "&Envia" queues the statement the window shows: without rendering.
TEST_F(CenarioLoteTest, SendingQueuesTheStatementWithoutRendering) {
    sql("INSERT INTO vorta.processo_notificacao (id_processo_notificacao, remetente_default) VALUES (8,"
        " 'compras@frigovale.test')");
    sql("INSERT INTO vorta.auto_texto (nome, id_processo_notificacao, assunto, mensagem) VALUES ('ACERTO', 8,"
        " 'Acerto', 'Prezado <NOME_PECUARISTA>')");
    abreAcerto("A");
    acerto->ckbImprimirGraxaria->setChecked(false);
    screen.seam->answer(ui::mrYes);
    acerto->B_EnviaClick();
    EXPECT_EQ(sql("SELECT count(*) FROM vorta.notificacao_anexo a JOIN vorta.notificacao n"
                  " ON n.id_notificacao = a.id_notificacao WHERE n.destinatario = 'jose@fazenda.test'"),
              "1");
    // The queued PDF is the statement without the rendering and dead lines.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("acerto.pdf"));
    QFile arquivo(pdf);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(QByteArray::fromBase64(
        QByteArray::fromStdString(sql("SELECT translate(encode(anexo, 'base64'), E'\\n', '')"
                                      " FROM vorta.notificacao_anexo"))));
    arquivo.close();
    QProcess texto;
    texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished());
    const QString paginas = QString::fromUtf8(texto.readAllStandardOutput());
    EXPECT_TRUE(paginas.contains(QRegularExpression(QStringLiteral("Totais\\s+7\\s+1\\.839,50"))))
        << paginas.toStdString();
    EXPECT_TRUE(paginas.contains(QStringLiteral("32.868,86"))) << paginas.toStdString();
    EXPECT_FALSE(paginas.contains(QStringLiteral("MORTO"))) << paginas.toStdString();
    EXPECT_FALSE(paginas.contains(QStringLiteral("GRAXARIA"))) << paginas.toStdString();
}

// LAYOUT_L's class table counts each carcass once, in its class, at its
// class's price: the lines add up to the lot.
TEST_F(CenarioLoteTest, LayoutLClassLinesAddUpToTheLot) {
    fixtures::OrigemRomaneioTeste detalhe(CenarioLote::Lote);
    slaughter::configuraPagina(detalhe.impressora, 90);
    detalhe.impressora.open();
    detalhe.dados.abreCabecalho(CenarioLote::Lote);
    slaughter::ImprimeRomaneioLayoutL(detalhe);
    QStringList linhas;
    for (int p = 0; p < detalhe.impressora.pageCount(); ++p)
        linhas << detalhe.impressora.page(p);
    // Class, heads, kg, average kg, average arroba, price per arroba.
    const char* const esperadas[] = {
        "240 A 270          0005     1292,50      258,50       17,23      300,00",
        "ACIMA 270          0003      865,50      288,50       19,23      300,00",
        "ATE 240            0002      467,00      233,50       15,57      300,00",
    };
    const qsizetype titulo = linhas.indexOf(QRegularExpression(QStringLiteral("^CLASSIFICACAO.*")));
    ASSERT_GE(titulo, 0) << linhas.join(QLatin1Char('\n')).toStdString();
    for (std::size_t i = 0; i < std::size(esperadas); ++i)
        EXPECT_EQ(linhas.value(titulo + 2 + qsizetype(i)).trimmed().toStdString(), esperadas[i])
            << linhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(linhas.value(titulo + 5).trimmed().isEmpty());
    // 10 heads and 2625 kg, as the species totals.
    EXPECT_TRUE(linhas.join(QLatin1Char('\n')).contains(QStringLiteral("QUANT. DE ANIMAIS: 00010,0")));
    EXPECT_TRUE(linhas.join(QLatin1Char('\n')).contains(QStringLiteral("TOTAL:   2625,00  Kg")));
}

// LAYOUT_M: the classification without rendering and dead carcasses, which
// are listed as condemned.
TEST_F(CenarioLoteTest, LayoutMClassifiesWithoutRenderingAndListsItAsCondemned) {
    slaughter::RelatorioLayoutM m(nullptr);
    ASSERT_TRUE(m.abreLote(CenarioLote::Lote));
    m.Q_TotalGeral->first();
    m.ppGroupHeaderBand2BeforePrint();
    db::Query& c = *m.Q_Classificacao;
    const struct {
        const char* classe;
        const char *cabecas, *quilos, *media, *arroba;
    } classes[] = {
        {"ATE 240", "1", "228.5", "228.50", "15.233"},
        {"240 A 270", "4", "1034", "258.50", "68.933"},
        {"ACIMA 270", "2", "577", "288.50", "38.467"},
    };
    ASSERT_EQ(c.recordCount(), int(std::size(classes)));
    c.first();
    for (const auto& e : classes) {
        SCOPED_TRACE(e.classe);
        EXPECT_EQ(texto(c, u"CLASSIFICACAO"), QString::fromLatin1(e.classe));
        EXPECT_EQ(c.field(u"QUANTIDADE").asDecimal(), dec(e.cabecas));
        EXPECT_EQ(c.field(u"PESO").asDecimal(), dec(e.quilos));
        EXPECT_EQ(c.field(u"MEDIA").asDecimal(), dec(e.media));
        EXPECT_EQ(c.field(u"TOTAL_ARROBA").asDecimal(), dec(e.arroba));
        EXPECT_EQ(c.field(u"VALOR_UNITARIO").asDecimal(), dec("300"));
        EXPECT_EQ(c.field(u"QUANTIDADE_ESPECIE").asDecimal(), dec("7"));
        c.next();
    }
    db::Query& t = *m.Q_Tipificacao;
    ASSERT_EQ(t.recordCount(), 1);
    t.first();
    EXPECT_EQ(texto(t, u"TIPIFICACAO"), QStringLiteral("NORMAL"));
    EXPECT_EQ(t.field(u"QUANTIDADE").asDecimal(), dec("7"));
    EXPECT_EQ(t.field(u"PESO").asDecimal(), dec("1839.5"));
    db::Query& k = *m.Q_Condenados;
    EXPECT_EQ(k.recordCount(), 3);
    EXPECT_EQ(soma(k, u"PESO"), dec("785.5"));
}

// LAYOUT_N: the slaughter summary covers every price row of the lot with
// heads, with its destination (the two rows the reclassification left without
// heads are no lines); the negotiation groups by destination with Funrural at
// 1.5 %.
TEST_F(CenarioLoteTest, LayoutNSummaryAndNegotiationTotals) {
    TF_OrdemCompraDetalheRomaneioAbate n(nullptr);
    n.abreRomaneio(CenarioLote::Lote);
    db::Query& r = *n.Q_ResumoAbate;
    EXPECT_EQ(r.recordCount(), 7);
    EXPECT_EQ(soma(r, u"QUANTIDADE"), dec("10"));
    EXPECT_EQ(soma(r, u"PESO_LIQUIDO"), dec("2625"));
    const struct {
        const char* destino;
        const char *cabecas, *quilos, *bruto, *funrural, *liquido;
    } grupos[] = {
        {"GRAXARIA", "1", "258.5", "5170", "77.55", "5092.45"},
        {"MORTO EM VIAGEM", "2", "527", "10540", "158.10", "10381.90"},
        {"NORMAL", "7", "1839.5", "36790", "551.85", "36238.15"},
    };
    db::Query& g = *n.Q_Negociacao;
    ASSERT_EQ(g.recordCount(), int(std::size(grupos)));
    g.first();
    for (const auto& e : grupos) {
        SCOPED_TRACE(e.destino);
        EXPECT_EQ(texto(g, u"DESTINO"), QString::fromUtf8(e.destino));
        EXPECT_EQ(g.field(u"QUANTIDADE_CABECA").asDecimal(), dec(e.cabecas));
        EXPECT_EQ(g.field(u"PESO_LIQUIDO").asDecimal(), dec(e.quilos));
        EXPECT_EQ(g.field(u"VALOR_BRUTO").asDecimal(), dec(e.bruto));
        EXPECT_EQ(g.field(u"VALOR_FUNRURAL").asDecimal(), dec(e.funrural));
        EXPECT_EQ(g.field(u"VALOR_LIQUIDO").asDecimal(), dec(e.liquido));
        g.next();
    }
    EXPECT_EQ(soma(g, u"VALOR_BRUTO"), dec("52500"));
    EXPECT_EQ(soma(g, u"VALOR_LIQUIDO"), dec("51712.50"));
}

} // namespace
