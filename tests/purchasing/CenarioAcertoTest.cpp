// One money story per company, built by the system's own screens, generator,
// reclassification and stand-ins, with the ERP's settlements: every statement
// (A and B, per lot and single, before and after settlement), the lots tab and
// the payment forms against figures worked out by hand, and every printed net
// the sum of its printed lines.

#include "fixtures/CenarioLote.h"
#include "fixtures/ModuleSession.h"
#include "fixtures/ScriptedSeam.h"
#include "fixtures/TestDatabase.h"
#include "framework/NumEdit.h"
#include "framework/Startup.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBPlanner.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/ReclassificacaoPesagens.h"
#include "purchasing/U_Acerto.h"
#include "purchasing/U_JustificativaOrdemCompraGado.h"
#include "purchasing/U_OrdemCompra.h"
#include "purchasing/U_OrdemCompraDetalhe.h"
#include "purchasing/U_OrdemCompraDetalheRelAdiantamento.h"
#include "purchasing/ordem/AbaFinanceiro.h"
#include "purchasing/ordem/AbaLotes.h"
#include "runtime/Modulo.h"
#include "slaughter/U_OrdemCompraDetalheRomaneioAbate.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using fixtures::CenarioAcerto;

db::Decimal dec(const char* t) {
    return db::Decimal::parse(QString::fromLatin1(t));
}

// An amount as the statements print it: "1.234,56".
db::Decimal valorImpresso(const QString& pagina, const QRegularExpression& re, const QString& rotulo);

db::Decimal impresso(const QString& texto) {
    return db::Decimal::parse(
        QString(texto).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')));
}

// The amount printed after the caption on the page; fails when there is none.
db::Decimal valorImpresso(const QString& pagina, const QString& rotulo) {
    const QRegularExpression re(QRegularExpression::escape(rotulo) + QStringLiteral(" (-?[0-9.]+,[0-9]{2})"));
    return valorImpresso(pagina, re, rotulo);
}

db::Decimal valorImpresso(const QString& pagina, const QRegularExpression& re, const QString& rotulo) {
    const QRegularExpressionMatch m = re.match(pagina);
    EXPECT_TRUE(m.hasMatch()) << rotulo.toStdString() << "\n" << pagina.toStdString();
    return m.hasMatch() ? impresso(m.captured(1)) : db::Decimal();
}

// Every page of a statement's report, as printed text.
QString paginas(TF_OrdemCompraDetalheRelAdiantamento& form) {
    QStringList texto;
    for (const report::Page& p : form.relatorio().generate().pages)
        texto << p.lines().join(QLatin1Char('\n'));
    return texto.join(QLatin1Char('\n'));
}

// What one lot adds to a statement: its printed gross, its Funrural and the
// advance it deducts, in cents.
struct Lote {
    std::size_t lote; // 0, 1, 2
    const char *bruto, *funrural, *adiantamento;
};

// A statement over the chosen lots: the lots' figures and whether its
// advance is still to be deducted.
struct Extrato {
    const char* fase;
    std::vector<Lote> lotes;
    bool aDescontar;
};

// Printed heads and kilograms of each lot: without the dead and rendering
// carcasses (2 / 507, 3 / 779.5, 5 / 1338.5).
const char* const Cabecas[] = {"2", "3", "5"};
const char* const Quilos[] = {"507", "779.5", "1338.5"};

// Company 1, by the arroba at 300 (kg x 20), the heavy row of lot 3 at 310:
//   lot 1: printed 228.5 + 278.5 kg = 4570.00 + 5570.00 = 10140.00, Funrural
//          1.5 % a row 68.55 + 83.55 = 152.10; the dead 248.5 kg = 4970.00
//          (74.55): the whole lot 15110.00, 226.65
//   lot 2: printed 238.5 + 252.5 + 288.5 kg = 4770.00 + 5050.00 + 5770.00 =
//          15590.00, Funrural 71.55 + 75.75 + 86.55 = 233.85; the rendering
//          268.5 kg = 5370.00 (80.55): the whole lot 20960.00, 314.40
//   lot 3: 228.5 + 523 kg = 4570.00 + 10460.00, 587 kg at 310 = 12131.33:
//          27161.33, Funrural 68.55 + 156.90 + 181.97 = 407.42
// Settlement 9001 of lot 1: 15110.00, Funrural 226.65, advance 5000, net
// 9883.35; settlement 9003 of lots 2 and 3 (one receipt): 48121.33, Funrural
// 721.82, advance 2000, net 45399.51.
// Advances 5000 + 2000 to deduct: before any settlement all 7000 are still to
// be deducted, shared among the statement's lots by their whole value (15110 :
// 20960 : 27161.33 gives 1672.75, 2320.37, 3006.88); after settlement 9001 its
// 5000 are lot 1's and 2000 remain; settlement 9003's 2000 by value (20960 :
// 27161.33) are 871.13 and 1128.87.
const Extrato ExtratosArroba[] = {
    {"antes", {{0, "10140.00", "152.10", "7000.00"}}, true},
    {"antes",
     {{0, "10140.00", "152.10", "1672.75"},
      {1, "15590.00", "233.85", "2320.37"},
      {2, "27161.33", "407.42", "3006.88"}},
     true},
    {"9001", {{0, "10140.00", "226.65", "5000.00"}}, false},
    // Lot 1 settled and lot 2 not, on one receipt: each lot's Funrural counts.
    {"9001", {{0, "10140.00", "226.65", "5000.00"}, {1, "15590.00", "233.85", "2000.00"}}, true},
    {"9001",
     {{0, "10140.00", "226.65", "5000.00"},
      {1, "15590.00", "233.85", "871.13"},
      {2, "27161.33", "407.42", "1128.87"}},
     true},
    {"9003", {{1, "15590.00", "314.40", "871.13"}, {2, "27161.33", "407.42", "1128.87"}}, false},
    {"9003",
     {{0, "10140.00", "226.65", "5000.00"},
      {1, "15590.00", "314.40", "871.13"},
      {2, "27161.33", "407.42", "1128.87"}},
     false},
};

// Company 2, by the kilogram at 19.50, the heavy row of lot 3 at 20.35:
//   lot 1: printed 228.5 + 278.5 kg = 4455.75 + 5430.75 = 9886.50, Funrural
//          66.84 + 81.46 = 148.30 (a row's 1.5 % in cents: 66.83625, 81.46125);
//          the dead 4845.75 (72.69): the whole lot 14732.25, 220.99 (the
//          whole value's 1.5 % would be 220.98: the rows' cents are summed)
//   lot 2: printed 4650.75 + 4923.75 + 5625.75 = 15200.25, Funrural 69.76 +
//          73.86 + 84.39 = 228.01; the rendering 5235.75 (78.54): the whole
//          lot 20436.00, 306.55
//   lot 3: 4455.75 + 10198.50 + 587 x 20.35 = 11945.45: 26599.70, Funrural
//          66.84 + 152.98 + 179.18 = 399.00
// Settlement 9001: 14732.25, Funrural 220.99, advance 5000, net 9511.26;
// settlement 9003: 47035.70, Funrural 705.55, advance 2000, net 44330.15.
// The 7000 shared 14732.25 : 20436.00 : 26599.70 give 1669.57, 2315.96,
// 3014.47; 9003's 2000 shared 20436 : 26599.70 give 868.96 and 1131.04.
const Extrato ExtratosQuilo[] = {
    {"antes", {{0, "9886.50", "148.30", "7000.00"}}, true},
    {"antes",
     {{0, "9886.50", "148.30", "1669.57"},
      {1, "15200.25", "228.01", "2315.96"},
      {2, "26599.70", "399.00", "3014.47"}},
     true},
    {"9001", {{0, "9886.50", "220.99", "5000.00"}}, false},
    {"9001", {{0, "9886.50", "220.99", "5000.00"}, {1, "15200.25", "228.01", "2000.00"}}, true},
    {"9001",
     {{0, "9886.50", "220.99", "5000.00"},
      {1, "15200.25", "228.01", "868.96"},
      {2, "26599.70", "399.00", "1131.04"}},
     true},
    {"9003", {{1, "15200.25", "306.55", "868.96"}, {2, "26599.70", "399.00", "1131.04"}}, false},
    {"9003",
     {{0, "9886.50", "220.99", "5000.00"},
      {1, "15200.25", "306.55", "868.96"},
      {2, "26599.70", "399.00", "1131.04"}},
     false},
};

// The lots tab of each lot (every carcass): gross, heads, Funrural, net
// before the advance; the same before and after its settlement.
struct AbaLote {
    const char *bruto, *cabecas, *funrural, *liquido;
};
const AbaLote AbaArroba[] = {{"15110.00", "3", "226.65", "14883.35"},
                             {"20960.00", "4", "314.40", "20645.60"},
                             {"27161.33", "5", "407.42", "26753.91"}};
const AbaLote AbaQuilo[] = {{"14732.25", "3", "220.99", "14511.26"},
                            {"20436.00", "4", "306.55", "20129.45"},
                            {"26599.70", "5", "399.00", "26200.70"}};

class CenarioAcertoTest : public ::testing::TestWithParam<std::int64_t> {
protected:
    void SetUp() override {
        fixtures::takeOverSession(host.get(), framework::startupForms(false));
        cenario = std::make_unique<CenarioAcerto>(testDb, *screen.seam, GetParam());
        testDb.sql("INSERT INTO vorta_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias)"
                   " VALUES (30, '30 DIAS', 30) ON CONFLICT DO NOTHING");
    }
    void TearDown() override {
        cenario.reset();
        fixtures::releaseSession();
    }
    bool arroba() const { return GetParam() == 1; }
    std::int64_t lote(std::size_t i) const { return cenario->lotes[i]; }

    // The ERP closes the settlements as the figures above say.
    void acerta(const char* fase) {
        if (std::string(fase) == "9001")
            cenario->acerta(9001, {lote(0)}, arroba() ? "15110.00" : "14732.25",
                            arroba() ? "226.65" : "220.99", "5000", arroba() ? "9883.35" : "9511.26");
        else
            cenario->acerta(9003, {lote(1), lote(2)}, arroba() ? "48121.33" : "47035.70",
                            arroba() ? "721.82" : "705.55", "2000", arroba() ? "45399.51" : "44330.15");
    }

    // "&Visualiza" of the statement of the chosen lots in the layout, as the
    // lots tab opens it: the tab's Funrural rate, the advance the window
    // offers; the preview is closed.
    std::unique_ptr<TF_OrdemCompraDetalheRelAdiantamento> visualiza(const std::vector<Lote>& lotes,
                                                                    const char* layout, bool unico) {
        testDb.sql(std::string("UPDATE vorta_pec.parametros SET layout_acerto = '") + layout +
                   "' WHERE codigo_empresa = " + std::to_string(GetParam()));
        fixtures::exec(host.get(), "DELETE FROM vorta.clausula_in WHERE chave = 1");
        for (const Lote& l : lotes)
            fixtures::exec(host.get(), "INSERT INTO vorta.clausula_in (chave, numero) VALUES (1, " +
                                           std::to_string(lote(l.lote)) + ")");
        auto form = std::make_unique<TF_OrdemCompraDetalheRelAdiantamento>(nullptr);
        form->vORDEM_COMPRA = cenario->ordem;
        form->vFILTRA_LOTE_ABATE = 1;
        form->vIMPRIME_RECIBO_UNICO = unico ? 1 : 0;
        form->v_aliquota_funrural = aliquota;
        form->v_rotulo_funrural = rotulo;
        form->FormShow();
        screen.seam->whileModal([](QDialog&) { return int(ui::mrCancel); });
        form->B_VisualizaClick();
        return form;
    }

    // Statement A, one statement, of the lots given by their index.
    std::unique_ptr<TF_OrdemCompraDetalheRelAdiantamento> extratoA(const std::vector<std::size_t>& indices) {
        std::vector<Lote> lotes;
        for (const std::size_t l : indices)
            lotes.push_back({l, "", "", ""});
        auto form = visualiza(lotes, "A", true);
        form->Q_RelatorioA->first();
        return form;
    }

    // One statement's figures against the table: every row, every total,
    // the printed net the printed total less the printed deductions.
    void confere(const Extrato& e) {
        db::Decimal bruto, funrural, adiantamento, cabecas, quilos;
        for (const Lote& l : e.lotes) {
            bruto = bruto + dec(l.bruto);
            funrural = funrural + dec(l.funrural);
            adiantamento = adiantamento + dec(l.adiantamento);
            cabecas = cabecas + dec(Cabecas[l.lote]);
            quilos = quilos + dec(Quilos[l.lote]);
        }
        const db::Decimal liquido = bruto - funrural - adiantamento;
        const QString rotuloAdiantamento =
            e.aDescontar ? QStringLiteral("Adiantamento (a descontar)") : QStringLiteral("Adiantamento");
        {
            SCOPED_TRACE("A");
            const auto form = visualiza(e.lotes, "A", true);
            db::Query& a = *form->Q_RelatorioA;
            ASSERT_FALSE(a.isEmpty());
            a.first();
            EXPECT_EQ(a.field(u"TOTAL_GERAL").asDecimal(), bruto);
            EXPECT_EQ(a.field(u"QUANTIDADE_TOTAL").asDecimal(), cabecas);
            EXPECT_EQ(a.field(u"PESO_LIQUIDO_TOTAL").asDecimal(), quilos);
            EXPECT_EQ(a.field(u"VALOR_FUNRURAL").asDecimal(), funrural);
            EXPECT_EQ(a.field(u"VALOR_ADIANTAMENTO").asDecimal(), adiantamento);
            EXPECT_EQ(a.field(u"VALOR_TOTAL_GERAL").asDecimal(), liquido);
            db::Decimal linhas;
            for (a.first(); !a.eof(); a.next())
                linhas = linhas + a.field(u"TOTAL").asDecimal();
            EXPECT_EQ(linhas, bruto) << "the lines add up to the total";
            const QString pagina = paginas(*form);
            const db::Decimal impressoLiquido = valorImpresso(pagina, QStringLiteral("Total Líquido"));
            EXPECT_EQ(impressoLiquido, liquido);
            EXPECT_EQ(valorImpresso(pagina, QStringLiteral("Funrural")), funrural);
            EXPECT_EQ(valorImpresso(pagina, rotuloAdiantamento), adiantamento);
            EXPECT_EQ(pagina.contains(QStringLiteral("(a descontar)")), e.aDescontar) << pagina.toStdString();
            const QRegularExpressionMatch totais =
                QRegularExpression(QStringLiteral("Totais ([0-9.]+) [0-9.,]+ (-?[0-9.]+,[0-9]{2})"))
                    .match(pagina);
            ASSERT_TRUE(totais.hasMatch()) << pagina.toStdString();
            EXPECT_EQ(totais.captured(1), cabecas.toString()) << "heads print whole";
            EXPECT_EQ(impresso(totais.captured(2)) - valorImpresso(pagina, QStringLiteral("Despesas")) -
                          valorImpresso(pagina, rotuloAdiantamento) -
                          valorImpresso(pagina, QStringLiteral("Funrural")) -
                          valorImpresso(pagina, QStringLiteral("IRRF")) -
                          valorImpresso(pagina, QStringLiteral("CSLL")) -
                          valorImpresso(pagina, QStringLiteral("Fundepec")) -
                          valorImpresso(pagina, QStringLiteral("Fundeinfra")),
                      impressoLiquido)
                << "the net is the printed total less the printed deductions";
        }
        for (const bool unico : {true, false}) {
            SCOPED_TRACE(unico ? "B, one statement" : "B, one page per lot");
            const auto form = visualiza(e.lotes, "B", unico);
            db::Query& b = *form->Q_RelatorioB;
            ASSERT_FALSE(b.isEmpty());
            // Per group: its lines' sum, its Funrural, advance and net.
            std::map<std::int64_t, std::vector<db::Decimal>> grupos;
            for (b.first(); !b.eof(); b.next()) {
                auto& g = grupos[b.field(u"SEQUENCIA").asInteger()];
                if (g.empty())
                    g = {db::Decimal(),
                         b.field(u"VALOR_TOTAL_GRUPO").asDecimal(),
                         b.field(u"FUNRURAL").asDecimal(),
                         b.field(u"ADIANTAMENTO").asDecimal(),
                         b.field(u"VALOR_LIQUIDO").asDecimal(),
                         b.field(u"A_DESCONTAR").asDecimal()};
                g[0] = g[0] + b.field(u"VALOR_TOTAL").asDecimal();
            }
            std::map<std::int64_t, std::vector<db::Decimal>> esperados;
            for (const Lote& l : e.lotes) {
                auto& g = esperados[unico ? 0 : static_cast<std::int64_t>(l.lote) + 1];
                if (g.empty())
                    g = {db::Decimal(), db::Decimal(), db::Decimal(), db::Decimal(), db::Decimal()};
                g[0] = g[0] + dec(l.bruto);
                g[1] = g[1] + dec(l.funrural);
                g[2] = g[2] + dec(l.adiantamento);
                g[3] = g[3] + dec(l.bruto) - dec(l.funrural) - dec(l.adiantamento);
                // A lot no settlement holds deducts what the order still has to.
                const std::string fase = e.fase;
                const bool acertado = fase == "9003" || (fase == "9001" && l.lote == 0);
                if (e.aDescontar && !acertado)
                    g[4] = db::Decimal(1);
            }
            ASSERT_EQ(grupos.size(), esperados.size());
            db::Decimal soma;
            for (const auto& [sequencia, v] : esperados) {
                SCOPED_TRACE(sequencia);
                const auto& g = grupos[sequencia];
                ASSERT_EQ(g.size(), 6u);
                EXPECT_EQ(g[0], v[0]) << "the lines add up to the group's total";
                EXPECT_EQ(g[1], v[0]);
                EXPECT_EQ(g[2], v[1]);
                EXPECT_EQ(g[3], v[2]);
                EXPECT_EQ(g[4], v[3]);
                EXPECT_EQ(g[5], v[4]) << "an advance still to be deducted says so";
                soma = soma + g[4];
            }
            EXPECT_EQ(soma, liquido) << "the pages add up to the single statement";
            // Every page prints its net as its total less what it deducts,
            // and says when its advance is still to be deducted.
            for (const report::Page& p : form->relatorio().generate().pages) {
                const QString pagina = p.lines().join(QLatin1Char('\n'));
                if (!pagina.contains(QStringLiteral("Valor Líquido:")))
                    continue;
                const QRegularExpression adiantamentoB(
                    QStringLiteral("Adiantamento(?: \\(a descontar\\))? (-?[0-9.]+,[0-9]{2})"));
                EXPECT_EQ(valorImpresso(pagina, QStringLiteral("Total")) -
                              valorImpresso(pagina, QStringLiteral("Funrural:")) -
                              valorImpresso(pagina, adiantamentoB, QStringLiteral("Adiantamento")) -
                              valorImpresso(pagina, QStringLiteral("FundePec:")) -
                              valorImpresso(pagina, QStringLiteral("FundeInfra")),
                          valorImpresso(pagina, QStringLiteral("Valor Líquido:")))
                    << pagina.toStdString();
            }
        }
    }

    // The lots tab of every lot: totals, heads, Funrural and net, and the
    // advance its settlements leave it.
    void confereAba(const std::vector<const char*>& adiantamentos) {
        const AbaLote* aba = arroba() ? AbaArroba : AbaQuilo;
        cenario->naOrdem([&](TF_OrdemCompraDetalhe& d) {
            EXPECT_EQ(d.v_aliquota_funrural, dec("1.5"));
            EXPECT_EQ(d.lotes().lblFunrural->text(), QStringLiteral("1,5"));
            for (std::size_t i = 0; i < 3; ++i) {
                SCOPED_TRACE(i);
                ASSERT_TRUE(d.lotes().Q_LoteAbate->locate(QStringLiteral("ID_LOTE_ABATE"), {lote(i)}));
                db::Query& t = *d.lotes().Q_TotalLAPreco;
                EXPECT_EQ(t.field(u"TOTAL_GERAL").asDecimal(), dec(aba[i].bruto));
                EXPECT_EQ(t.field(u"TOTAL_CABECAS").asDecimal(), dec(aba[i].cabecas));
                EXPECT_EQ(t.field(u"VALOR_FUNRURAL").asDecimal(), dec(aba[i].funrural));
                EXPECT_EQ(t.field(u"VALOR_LIQUIDO").asDecimal(), dec(aba[i].liquido));
                EXPECT_EQ(d.lotes().Q_AdiantamentoAcerto->field(u"ADIANTAMENTO").asDecimal(),
                          dec(adiantamentos[i]));
                // The price grid's own rows and totals: the same cents.
                db::Query& p = *d.lotes().Q_LoteAbatePreco;
                db::Decimal linhas;
                for (p.first(); !p.eof(); p.next())
                    linhas = linhas + p.field(u"TOTAL").asDecimal();
                EXPECT_EQ(linhas, dec(aba[i].bruto));
                EXPECT_EQ(p.field(u"TOTAL_GERAL").asDecimal(), dec(aba[i].bruto));
            }
            aliquota = d.v_aliquota_funrural;
            rotulo = d.lotes().lblFunrural->text();
        });
        // LAYOUT_N's negotiation of each lot: the same value, Funrural and net.
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            TF_OrdemCompraDetalheRomaneioAbate n(nullptr);
            n.abreRomaneio(lote(i));
            db::Decimal bruto, funrural, liquido;
            db::Query& g = *n.Q_Negociacao;
            for (g.first(); !g.eof(); g.next()) {
                bruto = bruto + g.field(u"VALOR_BRUTO").asDecimal();
                funrural = funrural + g.field(u"VALOR_FUNRURAL").asDecimal();
                liquido = liquido + g.field(u"VALOR_LIQUIDO").asDecimal();
            }
            EXPECT_EQ(bruto, dec(aba[i].bruto));
            EXPECT_EQ(funrural, dec(aba[i].funrural));
            EXPECT_EQ(liquido, dec(aba[i].liquido));
        }
    }

    fixtures::TestDatabase testDb;
    fixtures::Connection host = testDb.connect(fixtures::buyer());
    fixtures::SeamGuard screen;
    std::unique_ptr<CenarioAcerto> cenario;
    db::Decimal aliquota;
    QString rotulo;
};

TEST_P(CenarioAcertoTest, EveryStatementTheLotsTabAndThePaymentFormsAgreeToTheCent) {
    // The order's own rate column stays as the items tab leaves it.
    EXPECT_EQ(testDb.sql("SELECT coalesce(aliquota_funrural, 0) = 0 FROM vorta_pec.ordem_compra_gado"
                         " WHERE id_ordem_compra_gado = " +
                         std::to_string(cenario->ordem)),
              "t");
    confereAba({"0.00", "0.00", "0.00"});
    const Extrato* extratos = arroba() ? ExtratosArroba : ExtratosQuilo;
    std::string fase = "antes";
    for (std::size_t i = 0; i < std::size(ExtratosArroba); ++i) {
        const Extrato& e = extratos[i];
        if (fase != e.fase) {
            fase = e.fase;
            acerta(e.fase);
        }
        SCOPED_TRACE(std::string(e.fase) + " #" + std::to_string(i));
        confere(e);
    }
    confereAba(arroba() ? std::vector<const char*>{"5000.00", "871.13", "1128.87"}
                        : std::vector<const char*>{"5000.00", "868.96", "1131.04"});
    // Settlement 9003's net has an odd last cent: two forms of 50 % pay it all.
    cenario->naOrdem([&](TF_OrdemCompraDetalhe& d) {
        screen.seam->whileModal([&](QDialog& lista) {
            auto& l = static_cast<TF_Acerto&>(lista);
            EXPECT_TRUE(l.MainTable->locate(QStringLiteral("id_acerto"), {9003}));
            screen.seam->whileModal([&](QDialog&) {
                // The Funrural beside its rate: the settlement's 1.5 %.
                const auto* taxa = F_AcertoDetalhe->findChild<QLabel*>(QStringLiteral("DBTextAliquota"));
                EXPECT_TRUE(taxa && taxa->text() == QStringLiteral("1,5000"))
                    << (taxa ? taxa->text().toStdString() : std::string("none"));
                for (int f = 0; f < 2; ++f) {
                    screen.seam->whileModal([&](QDialog& i) {
                        auto& item = static_cast<TF_AcertoDetalheItem&>(i);
                        db::Query& q = *F_AcertoDetalhe->Q_FormaPagamento;
                        q.field(u"codigo_forma_pagamento").setInteger(30);
                        item.DBEdit1Exit();
                        q.field(u"sequencial_especie_titulo").setInteger(1);
                        q.field(u"percentagem").setText(QStringLiteral("50"));
                        item.DBEdit3Exit();
                        item.B_Grava->click();
                        return int(ui::mrCancel);
                    });
                    F_AcertoDetalhe->SpeedButton1->click();
                }
                // They add up: leaving asks nothing.
                const std::size_t antes = screen.seam->messages().size();
                F_AcertoDetalhe->B_Sair->click();
                EXPECT_EQ(screen.seam->messages().size(), antes);
                return int(ui::mrCancel);
            });
            l.B_Altera->click();
            return int(ui::mrCancel);
        });
        d.financeiro().btnAcertoClick();
    });
    EXPECT_EQ(testDb.sql("SELECT string_agg(valor::text, '|' ORDER BY id_acerto_forma_pagamento)"
                         " FROM vorta_pec.acerto_forma_pagamento WHERE id_acerto = 9003"),
              arroba() ? "22699.76|22699.75" : "22165.08|22165.07");
    EXPECT_EQ(testDb.sql("SELECT sum(f.valor) = max(a.valor_liquido) FROM vorta_pec.acerto_forma_pagamento f"
                         " JOIN vorta_pec.acerto a ON a.id_acerto = f.id_acerto WHERE f.id_acerto = 9003"),
              "t");
}

// The buyer settles one head fewer of lot 3's middle row on the lots tab;
// reclassifying another carcass of the lot rebuilds its price rows, and the
// corrected count stays as the buyer left it while the others follow the
// weighings.
TEST_P(CenarioAcertoTest, TheBuyersSettledHeadsStayWhenTheLotsCarcassesChange) {
    const std::string meio = std::to_string(GetParam() * 100 + 82);
    const std::string pesada = std::to_string(GetParam() * 100 + 83);
    const auto linhas = [&] {
        return testDb.sql("SELECT string_agg(concat(id_classificacao_pesagem, '/', id_qualidade_carcaca, '=',"
                          " quantidade, '/', quantidade_acerto), ' ' ORDER BY id_classificacao_pesagem,"
                          " id_qualidade_carcaca) FROM vorta_pec.lote_abate_preco WHERE quantidade > 0"
                          " AND id_lote_abate = " +
                          std::to_string(lote(2)));
    };
    const std::string c = std::to_string(GetParam());
    cenario->naOrdem([&](TF_OrdemCompraDetalhe& d) {
        cenario->alteraPrecos(d, lote(2));
        db::Query& p = *d.lotes().Q_LoteAbatePreco;
        ASSERT_TRUE(p.locate(QStringLiteral("ID_CLASSIFICACAO_PESAGEM"),
                             {static_cast<std::int64_t>(std::stoll(meio))}));
        if (p.state() == db::Query::State::Browse)
            p.edit();
        p.field(u"QUANTIDADE_ACERTO").setInteger(1);
        p.post();
    });
    EXPECT_EQ(linhas(), c + "81/25=1/1 " + meio + "/24=2/1 " + pesada + "/24=2/2");
    // The heaviest carcass of the lot turns out bruised.
    const std::string carcaca =
        testDb.sql("SELECT max(id_carcaca_pesagem) FROM vorta_pec.carcaca_pesagem WHERE id_lote_abate = " +
                   std::to_string(lote(2)));
    reclassificacao::GravaReclassificacao(
        {{db::Value(static_cast<std::int64_t>(std::stoll(carcaca))), db::Value(std::int64_t{1}),
          db::Value(std::int64_t{54}), db::Value(std::int64_t{25}), db::Value(std::int64_t{54}),
          db::Value(std::int64_t{25})}},
        true, GetParam());
    EXPECT_EQ(linhas(), c + "81/25=1/1 " + meio + "/24=2/1 " + pesada + "/24=1/1 " + pesada + "/25=1/1");
}

// The statements opened from the lots tab as the buyer opens them (lot 1
// alone) deduct the Funrural the tab shows: its rate while the company prints
// the Funrural; none once it does not (the tab hides its rate display), before
// the settlement or after a settlement that holds none, in either layout. By
// hand, lot 1's printed rows:
//   company 1: 10140.00, Funrural 1.5 % a row 152.10; before settlement the
//              7000.00 still to be deducted: 10140.00 - 152.10 - 7000.00 =
//              2987.90, without the Funrural 3140.00; after settlement 9001
//              (no Funrural, advance 5000) 10140.00 - 5000.00 = 5140.00
//   company 2: 9886.50, 148.30: 2738.20, 2886.50 and 4886.50
TEST_P(CenarioAcertoTest, TheStatementsDeductTheFunruralTheLotsTabShows) {
    const std::string c = std::to_string(GetParam());
    const db::Decimal bruto = dec(arroba() ? "10140.00" : "9886.50");
    const struct {
        int imprimeInss;
        const char* fase;
        const char *rotulo, *funrural, *adiantamento, *liquido;
    } casos[] = {
        {1, "antes", "1,5", arroba() ? "152.10" : "148.30", "7000.00", arroba() ? "2987.90" : "2738.20"},
        {0, "antes", "", "0", "7000.00", arroba() ? "3140.00" : "2886.50"},
        {0, "9001", "", "0", "5000.00", arroba() ? "5140.00" : "4886.50"},
    };
    for (const auto& f : casos) {
        SCOPED_TRACE(std::string(f.fase) + " " + std::to_string(f.imprimeInss));
        testDb.sql("UPDATE vorta_pec.parametros SET imprime_inss = " + std::to_string(f.imprimeInss) +
                   " WHERE codigo_empresa = " + c);
        if (std::string(f.fase) == "9001")
            cenario->acerta(9001, {lote(0)}, arroba() ? "15110.00" : "14732.25", "0", "5000",
                            arroba() ? "10110.00" : "9732.25");
        for (const char* layout : {"A", "B"}) {
            SCOPED_TRACE(layout);
            testDb.sql(std::string("UPDATE vorta_pec.parametros SET layout_acerto = '") + layout +
                       "' WHERE codigo_empresa = " + c);
            bool aberto = false;
            cenario->naOrdem([&](TF_OrdemCompraDetalhe& d) {
                EXPECT_EQ(d.lotes().lblFunrural->isHidden(), f.imprimeInss != 1);
                ASSERT_TRUE(d.lotes().Q_LoteAbate->locate(QStringLiteral("ID_LOTE_ABATE"), {lote(0)}));
                if (f.imprimeInss != 1) {
                    EXPECT_EQ(d.lotes().Q_TotalLAPreco->field(u"VALOR_FUNRURAL").asDecimal(), db::Decimal());
                }
                d.lotes().cbxReciboUnico->setChecked(false);
                screen.seam->whileModal([&](QDialog& dialogo) {
                    aberto = true;
                    auto& r = static_cast<TF_OrdemCompraDetalheRelAdiantamento&>(dialogo);
                    EXPECT_EQ(r.v_rotulo_funrural, QString::fromLatin1(f.rotulo));
                    screen.seam->whileModal([](QDialog&) { return int(ui::mrCancel); });
                    r.B_VisualizaClick();
                    const bool a = std::string(layout) == "A";
                    db::Query& q = a ? *r.Q_RelatorioA : *r.Q_RelatorioB;
                    EXPECT_FALSE(q.isEmpty());
                    q.first();
                    EXPECT_EQ(q.field(a ? u"TOTAL_GERAL" : u"VALOR_TOTAL_GRUPO").asDecimal(), bruto);
                    EXPECT_EQ(q.field(a ? u"VALOR_FUNRURAL" : u"FUNRURAL").asDecimal(), dec(f.funrural));
                    EXPECT_EQ(q.field(a ? u"VALOR_ADIANTAMENTO" : u"ADIANTAMENTO").asDecimal(),
                              dec(f.adiantamento));
                    EXPECT_EQ(q.field(a ? u"VALOR_TOTAL_GERAL" : u"VALOR_LIQUIDO").asDecimal(),
                              dec(f.liquido));
                    const QString pagina = paginas(r);
                    const QRegularExpression adiantamento(
                        QStringLiteral("Adiantamento(?: \\(a descontar\\))? (-?[0-9.]+,[0-9]{2})"));
                    EXPECT_EQ(valorImpresso(pagina, adiantamento, QStringLiteral("Adiantamento")),
                              dec(f.adiantamento));
                    EXPECT_EQ(valorImpresso(pagina, a ? QStringLiteral("Total Líquido")
                                                      : QStringLiteral("Valor Líquido:")),
                              dec(f.liquido));
                    if (a && f.imprimeInss != 1) {
                        EXPECT_FALSE(pagina.contains(QStringLiteral("Funrural"))) << pagina.toStdString();
                    } else {
                        EXPECT_EQ(valorImpresso(pagina,
                                                a ? QStringLiteral("Funrural") : QStringLiteral("Funrural:")),
                                  dec(f.funrural));
                    }
                    return int(ui::mrCancel);
                });
                d.lotes().SpeedButton5->click();
            });
            EXPECT_TRUE(aberto);
        }
    }
}

// Each settlement's entry invoice carries its TFSA: 20.00 on settlement
// 9001's (lot 1), 35.00 on 9003's (lots 2 and 3). Statement A deducts the TFSA
// of the settlements it prints, each settlement's once; printed on the
// Funrural's line, or on a line of its own when the company prints no
// Funrural. By hand, from the settled figures above (company 1 / company 2):
//   lot 1:     10140.00 / 9886.50 - Funrural 226.65 / 220.99 - 5000.00 - 20.00
//              = 4893.35 / 4645.51 (without the Funrural 5120.00 / 4866.50)
//   lots 2, 3: 42751.33 / 41799.95 - 721.82 / 705.55 - 2000.00 - 35.00
//              = 39994.51 / 39059.40
//   all three: 52891.33 / 51686.45 - 948.47 / 926.54 - 7000.00 - 55.00
//              = 44887.86 / 43704.91 (without the Funrural 45836.33 /
//              44631.45)
TEST_P(CenarioAcertoTest, StatementADeductsTheTfsaOfTheSettlementsItPrints) {
    acerta("9001");
    acerta("9003");
    for (const auto& [acerto, nota, tfsa] :
         {std::tuple{9001, 958101, "20"}, std::tuple{9003, 958103, "35"}}) {
        testDb.sql("INSERT INTO vorta_mat.nota_entrada (sequencial_nota_entrada, desconto_tfsa) VALUES (" +
                   std::to_string(nota) + ", " + tfsa + ")");
        testDb.sql("UPDATE vorta_pec.acerto SET sequencial_nota_entrada = " + std::to_string(nota) +
                   " WHERE id_acerto = " + std::to_string(acerto));
        testDb.sql("INSERT INTO vorta_pec.acerto_nota_fiscal (id_acerto, sequencial_nota_entrada, tipo_nota)"
                   " VALUES (" +
                   std::to_string(acerto) + ", " + std::to_string(nota) + ", 'N')");
    }
    const struct {
        std::vector<std::size_t> lotes;
        int imprimeInss;
        const char *bruto, *funrural, *adiantamento, *tfsa, *liquido;
    } casos[] = {
        {{0},
         1,
         arroba() ? "10140.00" : "9886.50",
         arroba() ? "226.65" : "220.99",
         "5000.00",
         "20.00",
         arroba() ? "4893.35" : "4645.51"},
        {{1, 2},
         1,
         arroba() ? "42751.33" : "41799.95",
         arroba() ? "721.82" : "705.55",
         "2000.00",
         "35.00",
         arroba() ? "39994.51" : "39059.40"},
        {{0, 1, 2},
         1,
         arroba() ? "52891.33" : "51686.45",
         arroba() ? "948.47" : "926.54",
         "7000.00",
         "55.00",
         arroba() ? "44887.86" : "43704.91"},
        {{0},
         0,
         arroba() ? "10140.00" : "9886.50",
         "0",
         "5000.00",
         "20.00",
         arroba() ? "5120.00" : "4866.50"},
        {{0, 1, 2},
         0,
         arroba() ? "52891.33" : "51686.45",
         "0",
         "7000.00",
         "55.00",
         arroba() ? "45836.33" : "44631.45"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.lotes.size()) + " lots, " + std::to_string(c.imprimeInss));
        testDb.sql("UPDATE vorta_pec.parametros SET imprime_inss = " + std::to_string(c.imprimeInss) +
                   " WHERE codigo_empresa = " + std::to_string(GetParam()));
        const auto form = extratoA(c.lotes);
        db::Query& a = *form->Q_RelatorioA;
        ASSERT_FALSE(a.isEmpty());
        EXPECT_EQ(a.field(u"TOTAL_GERAL").asDecimal(), dec(c.bruto));
        EXPECT_EQ(a.field(u"DESCONTO_TFSA").asDecimal(), dec(c.tfsa));
        EXPECT_EQ(a.field(u"VALOR_TOTAL_GERAL").asDecimal(), dec(c.liquido));
        const QString pagina = paginas(*form);
        const QString linhaTfsa = c.imprimeInss == 1 ? QStringLiteral("Funrural") : QStringLiteral("TFSA");
        EXPECT_EQ(valorImpresso(pagina, linhaTfsa), dec(c.funrural) + dec(c.tfsa));
        EXPECT_EQ(pagina.contains(QStringLiteral("Funrural")), c.imprimeInss == 1) << pagina.toStdString();
        const QRegularExpressionMatch totais =
            QRegularExpression(QStringLiteral("Totais ([0-9.]+) [0-9.,]+ (-?[0-9.]+,[0-9]{2})"))
                .match(pagina);
        ASSERT_TRUE(totais.hasMatch()) << pagina.toStdString();
        EXPECT_EQ(impresso(totais.captured(2)), dec(c.bruto));
        EXPECT_EQ(impresso(totais.captured(2)) - valorImpresso(pagina, QStringLiteral("Adiantamento")) -
                      valorImpresso(pagina, linhaTfsa),
                  valorImpresso(pagina, QStringLiteral("Total Líquido")))
            << "the net is the printed total less the printed deductions\n"
            << pagina.toStdString();
    }
}

// The commission and freight the ERP's settlements leave not yet invoiced:
// 100.00 of commission on settlement 9001; 300.00 less 50.00 of commission
// and 80.00 of freight on 9003. Statement A adds those of the settlements it
// prints (the company prints them). By hand (company 1 / company 2):
//   lot 1:     10140.00 / 9886.50 - 226.65 / 220.99 - 5000.00 + 100.00
//              = 5013.35 / 4765.51
//   lots 2, 3: 42751.33 / 41799.95 - 721.82 / 705.55 - 2000.00 + 250.00 + 80.00
//              = 40359.51 / 39424.40
//   all three: 52891.33 / 51686.45 - 948.47 / 926.54 - 7000.00 + 350.00 + 80.00
//              = 45372.86 / 44189.91
TEST_P(CenarioAcertoTest, StatementAAddsTheCommissionAndFreightOfTheSettlementsItPrints) {
    acerta("9001");
    acerta("9003");
    testDb.sql("UPDATE vorta_pec.parametros SET impr_frete_comiss_despesa_gta = 1 WHERE codigo_empresa = " +
               std::to_string(GetParam()));
    testDb.sql("INSERT INTO vorta_ven.conta_corrente_entidade (id_conta_corrente_entidade, tipo_entidade,"
               " tipo_lancamento, natureza, valor, id_acerto, faturado) VALUES"
               " (958101, 10, 'CG', 'C', 100, 9001, 0), (958102, 10, 'CG', 'C', 300, 9003, 0),"
               " (958103, 10, 'CG', 'D', 50, 9003, 0), (958104, 7, 'FG', 'C', 80, 9003, 0)");
    const struct {
        std::vector<std::size_t> lotes;
        const char *comissao, *frete, *liquido;
    } casos[] = {
        {{0}, "100.00", "0.00", arroba() ? "5013.35" : "4765.51"},
        {{1, 2}, "250.00", "80.00", arroba() ? "40359.51" : "39424.40"},
        {{0, 1, 2}, "350.00", "80.00", arroba() ? "45372.86" : "44189.91"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lotes.size());
        const auto form = extratoA(c.lotes);
        db::Query& a = *form->Q_RelatorioA;
        ASSERT_FALSE(a.isEmpty());
        EXPECT_EQ(a.field(u"VALOR_COMISSAO").asDecimal(), dec(c.comissao));
        EXPECT_EQ(a.field(u"VALOR_FRETE").asDecimal(), dec(c.frete));
        EXPECT_EQ(a.field(u"VALOR_TOTAL_GERAL").asDecimal(), dec(c.liquido));
        const QString pagina = paginas(*form);
        EXPECT_EQ(valorImpresso(pagina, QStringLiteral("Valor Comissão")), dec(c.comissao));
        EXPECT_EQ(valorImpresso(pagina, QStringLiteral("Valor Frete")), dec(c.frete));
        EXPECT_EQ(valorImpresso(pagina, QStringLiteral("Total Líquido")), dec(c.liquido));
    }
}

INSTANTIATE_TEST_SUITE_P(Empresas, CenarioAcertoTest, ::testing::Values(1, 2));

} // namespace

namespace {

// Every lot of the order released for invoicing on the lots tab and settled
// by the ERP: the order is invoiced, so moving its card in the calendar is
// refused; the card goes back to its day, the row stays as stored, and the
// cancellation that follows stores its reason and state only.
TEST_P(CenarioAcertoTest, AnInvoicedOrdersRefusedMoveIsStoredByNoLaterAction) {
    cenario->naOrdem([&](TF_OrdemCompraDetalhe& d) {
        for (const std::int64_t l : cenario->lotes) {
            ASSERT_TRUE(d.lotes().Q_LoteAbate->locate(QStringLiteral("ID_LOTE_ABATE"), {l}));
            screen.seam->answer(ui::mrYes);
            d.lotes().b_LiberaFaturamento->click();
        }
    });
    acerta("9001");
    acerta("9003");
    const std::string id = std::to_string(cenario->ordem);
    ASSERT_EQ(testDb.sql("SELECT count(*) FROM vorta_pec.lote_abate WHERE data_liberacao_fat IS NOT NULL"
                         " AND id_ordem_compra_gado = " +
                         id),
              "3");
    testDb.sql("INSERT INTO vorta_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, ativa,"
               " tipo_processo) VALUES (7, " +
               std::to_string(GetParam()) + ", 'ABATE BOVINOS', 1, 'M')");
    const auto linha = [&] {
        return testDb.sql("SELECT CAST(to_jsonb(o) AS text) FROM vorta_pec.ordem_compra_gado o"
                          " WHERE id_ordem_compra_gado = " +
                          id);
    };
    const std::string antes = linha();

    auto calendario = std::make_unique<TF_OrdemCompra>(runtime::Application());
    F_OrdemCompra = calendario.get();
    calendario->resize(1366, 768);
    calendario->show();
    QApplication::processEvents();
    ASSERT_EQ(calendario->LinhaSelecionada(), 7);
    const auto cartao = [&]() -> const ui::PlannerItem* {
        for (const ui::PlannerItem& i : calendario->DBPeriodSource1->items())
            if (i.key.asInteger() == cenario->ordem)
                return &i;
        return nullptr;
    };
    ASSERT_NE(cartao(), nullptr);
    const QDate dia = cartao()->day;
    ui::DBPlanner& planner = *calendario->DBPlanner2;
    planner.selectItem(*cartao());
    const QPoint de = planner.itemRect(*cartao()).center();
    const QPoint para(de.x() + planner.columnWidth(), de.y());
    const std::size_t vistas = screen.seam->messages().size();
    QTest::mousePress(planner.viewport(), Qt::LeftButton, {}, de);
    QTest::mouseMove(planner.viewport(), para);
    QTest::mouseRelease(planner.viewport(), Qt::LeftButton, {}, para);
    ASSERT_EQ(screen.seam->messages().size(), vistas + 1);
    EXPECT_EQ(screen.seam->messages().back().text,
              QStringLiteral("Operação não Permitida!\r\nOrdem de Compra Faturada!"));
    ASSERT_NE(cartao(), nullptr);
    EXPECT_EQ(cartao()->day, dia);
    EXPECT_EQ(linha(), antes);

    screen.seam->answer(ui::mrYes);
    screen.seam->whileModal([](QDialog& d) {
        auto& j = static_cast<TF_JustificativaOrdemCompraGado&>(d);
        j.DBMemo1->setPlainText(QStringLiteral("Venda desfeita."));
        j.B_Sair->click();
        return int(ui::mrOk);
    });
    calendario->SpeedButton2->click();
    EXPECT_EQ(testDb.sql("SELECT coalesce(string_agg(a.key, ',' ORDER BY a.key), '')"
                         "  FROM jsonb_each(CAST($j$" +
                         antes + "$j$ AS jsonb)) a JOIN jsonb_each(CAST($j$" + linha() +
                         "$j$ AS jsonb)) b USING (key) WHERE a.value IS DISTINCT FROM b.value"),
              "justificativa_cancelamento,situacao");
    EXPECT_EQ(std::count(screen.seam->modalForms().begin(), screen.seam->modalForms().end(),
                         QStringLiteral("F_Erro")),
              0);
    calendario.reset();
}

} // namespace
