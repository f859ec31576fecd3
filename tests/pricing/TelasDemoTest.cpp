#include "PricingTest.h"
#include "fixtures/LinhasGravadas.h"
#include "fixtures/PdfTools.h"
#include "fixtures/PercorreCampos.h"
#include "fixtures/RotulosCampos.h"
#include "fixtures/Screenshot.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/ui/ControlState.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DBSpinEdit.h"
#include "platform/ui/DataControls.h"
#include "pricing/U_RMonitoramentoPrecoOriginacao.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <cstdint>
#include <map>
#include <set>

namespace {

// Pictures of the screens on the demonstration data, for a person to look
// at.
class ScreenshotsDemo : public PricingTest {
protected:
    void SetUp() override {
        VORTA_SCREENSHOT_TEST();
        PricingTest::SetUp();
        sql("DELETE FROM vorta_pec.parametro_ordem_compra_gado");
        testDb.loadDemo();
    }
    void grava(QWidget& tela, const QString& nome) { EXPECT_TRUE(fixtures::screenshot(tela, nome)); }
};

TEST_F(ScreenshotsDemo, ListAndDetails) {
    abreLista();
    lista->resize(900, 420);
    // Up to next month, where the draft 106 lies.
    lista->cxDateEditFim->setDate(QDate::currentDate().addDays(60));
    lista->B_Localiza->click();
    grava(*lista, QStringLiteral("lista"));
    for (const int id : {104, 103, 106}) {
        ASSERT_TRUE(tabelas().locate(QStringLiteral("ID_PRECO_ORIGINACAO"), {id}));
        noDetalhe([&] { grava(detalhe(), QStringLiteral("detalhe_%1").arg(id)); });
    }
    EXPECT_EQ(erros(), 0) << erro().toStdString();
}

// The monitoring report's form, and its report of the last two months in
// every situation as a PDF.
TEST_F(ScreenshotsDemo, MonitoringReport) {
    std::unique_ptr<TF_RMonitoramentoPrecoOriginacao> form(
        new TF_RMonitoramentoPrecoOriginacao(runtime::Application()));
    form->show();
    grava(*form, QStringLiteral("monitoramento"));
    form->cxDataAbateInicial->setDate(QDate::currentDate().addDays(-60));
    form->RdClassificacao->setItemIndex(3);
    ASSERT_TRUE(form->AbreRelatorio());
    report::writePdf(form->ppRelatorio->generate(),
                     QDir(fixtures::screenshotFolder()).filePath(QStringLiteral("monitoramento.pdf")));
    EXPECT_EQ(erros(), 0) << erro().toStdString();
}

} // namespace

namespace {

// What a new user does with the demo's tables.
class PrecoOriginacaoDemoTest : public PricingTest {
protected:
    void SetUp() override {
        PricingTest::SetUp();
        sql("DELETE FROM vorta_pec.parametro_ordem_compra_gado");
        testDb.loadDemo();
    }
    // Every table of both companies past "Incompleta", opened from the list:
    // the action runs on its detail, the active window.
    void emCadaTabelaTravada(const std::function<void(TF_PrecoOriginacaoDetalhe&, std::int64_t)>& acao) {
        abreLista();
        for (const int empresa : {1, 2}) {
            for (const db::Value& id : tabelasDaEmpresa(empresa, true)) {
                SCOPED_TRACE(id.asText().toStdString());
                ASSERT_TRUE(tabelas().locate(QStringLiteral("ID_PRECO_ORIGINACAO"), {id}));
                noDetalhe([&] {
                    QApplication::setActiveWindow(&detalhe());
                    acao(detalhe(), id.asInteger());
                });
            }
        }
    }
    // The company's tables as its list shows them over a wide period; with
    // soTravadas, those past "Incompleta".
    std::vector<db::Value> tabelasDaEmpresa(int empresa, bool soTravadas = false) {
        lista->DBLookupComboBox1->setKeyValue(db::Value(std::int64_t{empresa}));
        lista->cxDateEditInicio->setDate(QDate::currentDate().addDays(-400));
        lista->cxDateEditFim->setDate(QDate::currentDate().addDays(400));
        lista->B_Localiza->click();
        std::vector<db::Value> ids;
        for (tabelas().first(); !tabelas().eof(); tabelas().next())
            if (!soTravadas || tabelas().field(u"DESCRICAO_SITUACAO").asText() != QLatin1String("Incompleta"))
                ids.push_back(tabelas().field(u"ID_PRECO_ORIGINACAO").value());
        return ids;
    }
};

// The only draft, the export table 106 for next month, closes for approval:
// its validity shares no day with the tables in force or awaiting approval.
TEST_F(PrecoOriginacaoDemoTest, TheDemoDraftTableCloses) {
    // Prepared for next month: the list shows it once its dates reach there.
    abreRascunho();
    noDetalhe([&] { detalhe().b_FecharClick(); });
    EXPECT_EQ(sql("SELECT situacao FROM vorta_pec.preco_originacao WHERE id_preco_originacao = 106"), "P");
    EXPECT_EQ(mensagens(), std::vector<QString>{});
    EXPECT_EQ(erros(), 0) << erro().toStdString();
}

// Every demo table of both companies, opened from the list: the focus through
// every enabled field without typing and "Grava" where offered, twice, then
// opened once more and left: nothing asked, told or stored.
TEST_F(PrecoOriginacaoDemoTest, WalkingAndSavingEveryDemoTableTwiceWritesNothing) {
    const std::set<std::string> antes = linhasDoPreco();
    abreLista();
    std::set<std::int64_t> vistas;
    int gravadas = 0, campos = 0;
    for (const int empresa : {1, 2}) {
        for (const db::Value& id : tabelasDaEmpresa(empresa)) {
            SCOPED_TRACE(id.asText().toStdString());
            for (int vez = 0; vez < 3; ++vez) {
                ASSERT_TRUE(tabelas().locate(QStringLiteral("ID_PRECO_ORIGINACAO"), {id}));
                noDetalhe([&] {
                    TF_PrecoOriginacaoDetalhe& d = detalhe();
                    QApplication::setActiveWindow(&d);
                    campos += fixtures::percorreCampos(d);
                    if (vez < 2 && d.B_Grava->isEnabled() && d.B_Grava->isVisible()) {
                        d.B_Grava->click();
                        ++gravadas;
                    } else {
                        d.B_Sair->click();
                    }
                    EXPECT_FALSE(d.isVisible());
                    vistas.insert(id.asInteger());
                });
            }
        }
    }
    const std::string todas =
        sql("SELECT string_agg(CAST(id_preco_originacao AS text), ',' ORDER BY id_preco_originacao)"
            "  FROM vorta_pec.preco_originacao");
    std::set<std::int64_t> esperadas;
    for (const QString& t : QString::fromStdString(todas).split(QLatin1Char(',')))
        esperadas.insert(t.toLongLong());
    EXPECT_EQ(vistas, esperadas);
    EXPECT_EQ(gravadas, 2 * static_cast<int>(vistas.size()));
    EXPECT_GE(campos, 50);
    EXPECT_EQ(fixtures::diferencas(antes, linhasDoPreco()), "");
    EXPECT_EQ(mensagens(), std::vector<QString>{});
    EXPECT_EQ(erros(), 0) << erro().toStdString();
}

} // namespace

namespace {

// Every demo table past "Incompleta", of both companies, walked with the keys
// themselves: Tab (or Enter) twice round every field, an arrow and a digit
// pressed on each, then "Grava": nothing could be typed into at any stop and
// no stored column changed.
class TabelaTravadaTest : public PrecoOriginacaoDemoTest, public ::testing::WithParamInterface<Qt::Key> {
protected:
    // The header's fields and the item controls that would change the table.
    QStringList editaveis() {
        QStringList out;
        TF_PrecoOriginacaoDetalhe& d = detalhe();
        for (QWidget* w : d.pnlTopo->findChildren<QWidget*>())
            if (dynamic_cast<ui::DataControl*>(w) && w->isVisibleTo(&d) && w->isEnabled() &&
                w->metaObject()->indexOfProperty("readOnly") >= 0 && !ui::isReadOnly(w))
                out << w->objectName();
        for (QWidget* w : {static_cast<QWidget*>(d.cxGrid1), static_cast<QWidget*>(d.SpeedButton4),
                           static_cast<QWidget*>(d.SpeedButton6),
                           static_cast<QWidget*>(d.DBCheckBoxPrecosFaixaVencimento)})
            if (w->isEnabled())
                out << w->objectName();
        return out;
    }
};

TEST_P(TabelaTravadaTest, KeysThroughEveryFieldOfALockedTableChangeNothing) {
    const std::set<std::string> antes = linhasDoPreco();
    std::set<std::int64_t> travadas;
    emCadaTabelaTravada([&](TF_PrecoOriginacaoDetalhe& d, std::int64_t id) {
        QSet<QString> paradas;
        for (int vez = 0; vez < 24; ++vez) {
            QWidget* foco = QApplication::focusWidget();
            ASSERT_NE(foco, nullptr);
            paradas << foco->objectName();
            QTest::keyClick(foco, Qt::Key_Up);
            QTest::keyClick(foco, Qt::Key_7);
            EXPECT_EQ(editaveis(), QStringList()) << "after " << vez << " keys";
            QTest::keyClick(QApplication::focusWidget(), GetParam());
        }
        EXPECT_TRUE(paradas.contains(QStringLiteral("DBEditDescricao")));
        EXPECT_TRUE(paradas.contains(QStringLiteral("DBEditPrazo1")) ||
                    !d.DBCheckBoxPrecosFaixaVencimento->isChecked())
            << QStringList(paradas.begin(), paradas.end()).join(u' ').toStdString();
        // What cannot be typed into looks so.
        EXPECT_EQ(d.DBEditDescricao->palette().color(QPalette::Active, QPalette::Base),
                  QColor::fromRgb(ui::clMenu));
        d.B_Grava->click();
        EXPECT_FALSE(d.isVisible());
        travadas.insert(id);
    });
    std::set<std::int64_t> esperadas;
    for (const QString& t :
         QString::fromStdString(
             sql("SELECT string_agg(CAST(id_preco_originacao AS text), ',')"
                 "  FROM vorta_pec.preco_originacao WHERE situacao <> 'I' OR encerrada = 1"))
             .split(QLatin1Char(',')))
        esperadas.insert(t.toLongLong());
    EXPECT_EQ(travadas, esperadas);
    EXPECT_TRUE(travadas.count(105)) << "the table in force, awaiting approval";
    EXPECT_EQ(fixtures::diferencas(antes, linhasDoPreco()), "");
    EXPECT_EQ(mensagens(), std::vector<QString>{});
    EXPECT_EQ(erros(), 0) << erro().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Keys, TabelaTravadaTest,
                         ::testing::Values(Qt::Key_Tab, Qt::Key_Return, Qt::Key_Backtab), [](const auto& p) {
                             return std::string(p.param == Qt::Key_Tab      ? "Tab"
                                                : p.param == Qt::Key_Return ? "Enter"
                                                                            : "ShiftTab");
                         });

// The demo's draft: a new species without a price, then Esc. The dialog asks
// before anything is checked; "Cancelar" stays with the row as typed, "Não"
// leaves and stores nothing.
TEST_F(PrecoOriginacaoDemoTest, EscapeWithAnUnpricedNewSpeciesAsksAndNaoStoresNothing) {
    const std::set<std::string> antes = linhasDoPreco();
    abreRascunho();
    detalhe().PesquisaGlobal5 = [](const PedidoPesquisa&) { return db::Value(std::int64_t{3}); };
    noDetalhe([&] {
        TF_PrecoOriginacaoDetalhe& d = detalhe();
        QApplication::setActiveWindow(&d);
        d.SpeedButton4->click();
        ASSERT_EQ(d.Q_ItemPreco->state(), db::Query::State::Insert);
        screen.seam->answer(ui::mrCancel);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.Q_ItemPreco->state(), db::Query::State::Insert);
        EXPECT_EQ(d.Q_ItemPreco->field(u"ID_ESPECIE_GADO").asInteger(), 3);
        screen.seam->answer(ui::mrNo);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(mensagens(), (std::vector<QString>{"Dados alterados. Deseja gravar o registro?",
                                                 "Dados alterados. Deseja gravar o registro?"}));
    EXPECT_EQ(fixtures::diferencas(antes, linhasDoPreco()), "");
    EXPECT_EQ(erros(), 0) << erro().toStdString();
}

// Every demo table past "Incompleta", of both companies, under the mouse:
// each field of its header clicked in its middle and on its buttons' corners,
// then a blank, a digit and an arrow typed where the focus went, a click and
// a digit in the item grid, "Grava": no stored column changed.
TEST_F(PrecoOriginacaoDemoTest, ClicksOnEveryFieldOfALockedTableChangeNothing) {
    const std::set<std::string> antes = linhasDoPreco();
    int clicados = 0;
    emCadaTabelaTravada([&](TF_PrecoOriginacaoDetalhe& d, std::int64_t) {
        for (QWidget* w : d.pnlTopo->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(&d))
                continue;
            for (const QPoint ponto :
                 {w->rect().center(), QPoint(w->width() - 3, 3), QPoint(w->width() - 3, w->height() - 3)})
                QTest::mouseClick(w, Qt::LeftButton, {}, ponto);
            for (const Qt::Key tecla : {Qt::Key_Space, Qt::Key_3, Qt::Key_Up})
                QTest::keyClick(QApplication::focusWidget(), tecla);
            ++clicados;
        }
        QTest::mouseClick(&d.cxGrid1DBBandedTableView2->table(), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
        d.B_Grava->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_GT(clicados, 100);
    EXPECT_EQ(fixtures::diferencas(antes, linhasDoPreco()), "");
    EXPECT_EQ(mensagens(), std::vector<QString>{});
    EXPECT_EQ(erros(), 0) << erro().toStdString();
}

// Whatever a field of the draft refuses names it by its caption, not by its
// column.
TEST_F(PrecoOriginacaoDemoTest, EveryFieldOfTheDraftIsNamedByItsCaption) {
    abreRascunho();
    noDetalhe([&] {
        EXPECT_EQ(fixtures::camposSemRotulo(detalhe()), (std::vector<std::pair<QString, QString>>{}));
        detalhe().B_Sair->click();
    });
}

// The demo's draft takes due-day bands from the keyboard and the mouse: the
// switch clicked, three bands typed, limits 10 and 20, the open last one
// marked 9999 on the save. Opened again it shows them under their headings;
// walked and saved twice more, then left with Esc: nothing more stored,
// nothing asked.
TEST_F(PrecoOriginacaoDemoTest, TheDraftKeepsTheBandsTypedThroughTwoMoreSaves) {
    abreRascunho();
    const auto digita = [](const QString& texto) {
        for (const QChar c : texto)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    };
    noDetalhe([&] {
        TF_PrecoOriginacaoDetalhe& d = detalhe();
        QApplication::setActiveWindow(&d);
        QTest::mouseClick(d.DBCheckBoxPrecosFaixaVencimento, Qt::LeftButton, {},
                          QPoint(8, d.DBCheckBoxPrecosFaixaVencimento->height() / 2));
        ASSERT_TRUE(d.DBAdvSpinEdit1->isEnabled());
        d.DBAdvSpinEdit1->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        digita(QStringLiteral("3"));
        ASSERT_EQ(QApplication::focusWidget(), d.DBEditPrazo1);
        digita(QStringLiteral("10"));
        ASSERT_EQ(QApplication::focusWidget(), d.DBEditPrazo2);
        digita(QStringLiteral("20"));
        d.B_Grava->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(sql("SELECT concat_ws('/', utiliza_preco_dias_prazo, quantidade_faixas_preco, dias_prazo_1,"
                  " dias_prazo_2, dias_prazo_3, coalesce(dias_prazo_4, 0), coalesce(dias_prazo_5, 0))"
                  " FROM vorta_pec.preco_originacao WHERE id_preco_originacao = 106"),
              "1/3/10/20/9999/0/0");
    const std::set<std::string> antes = linhasDoPreco();
    for (int vez = 0; vez < 3; ++vez) {
        ASSERT_TRUE(tabelas().locate(QStringLiteral("ID_PRECO_ORIGINACAO"), {106}));
        noDetalhe([&] {
            TF_PrecoOriginacaoDetalhe& d = detalhe();
            QApplication::setActiveWindow(&d);
            std::vector<QString> titulos;
            for (int n = 1; n <= 5; ++n)
                if (d.cxGrid1DBBandedTableView2->isColumnShown(TF_PrecoOriginacaoDetalhe::colunaPrazo(n)))
                    titulos.push_back(
                        d.cxGrid1DBBandedTableView2->column(TF_PrecoOriginacaoDetalhe::colunaPrazo(n))
                            .caption);
            EXPECT_EQ(titulos, (std::vector<QString>{"Até 10 dias", "Até 20 dias", "Acima de 20 dias"}));
            fixtures::percorreCampos(d);
            if (vez < 2)
                d.B_Grava->click();
            else
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_FALSE(d.isVisible());
        });
    }
    EXPECT_EQ(fixtures::diferencas(antes, linhasDoPreco()), "");
    EXPECT_EQ(mensagens(), std::vector<QString>{});
    EXPECT_EQ(erros(), 0) << erro().toStdString();
}

// Esc on the demo's draft with an item row in each state, answered each way:
// the question comes first, "Sim" stores a row its checks accept and keeps
// the dialog open on one they refuse, "Não" drops it, "Cancelar" stays. The
// draft's items are 315,00 and 326,00 (species 1 and 6); the new one is
// species 3.
struct EscapeCase {
    const char* name;
    enum { Nova, Precificada, Alterada, SemPreco } linha;
    int resposta;
    bool fecha;
    const char* gravado; // the draft's items: count / sum of base prices
};

class EscapeComLinhaTest : public PrecoOriginacaoDemoTest,
                           public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapeComLinhaTest, EscapeAsksAndTheAnswerDecides) {
    const EscapeCase& c = GetParam();
    abreRascunho();
    detalhe().PesquisaGlobal5 = [](const PedidoPesquisa&) { return db::Value(std::int64_t{3}); };
    noDetalhe([&] {
        TF_PrecoOriginacaoDetalhe& d = detalhe();
        QApplication::setActiveWindow(&d);
        db::Query& itens = *d.Q_ItemPreco;
        if (c.linha == EscapeCase::Nova || c.linha == EscapeCase::Precificada) {
            d.SpeedButton4->click();
            if (c.linha == EscapeCase::Precificada) {
                itens.field(u"VALOR_BASE").setInteger(300);
                itens.field(u"VALOR_MARGEM_NEGOCIACAO").setInteger(4);
            }
        } else {
            ASSERT_TRUE(itens.locate(QStringLiteral("ID_ESPECIE_GADO"), {db::Value(std::int64_t{1})}));
            itens.edit();
            if (c.linha == EscapeCase::Alterada)
                itens.field(u"VALOR_BASE").setInteger(333);
            else
                itens.field(u"VALOR_BASE").clear();
        }
        screen.seam->answer(c.resposta);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(d.isVisible(), !c.fecha);
        if (d.isVisible()) {
            // The row as it was typed, then left without it.
            EXPECT_TRUE(itens.isEditing());
            screen.seam->answer(ui::mrNo);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_FALSE(d.isVisible());
        }
    });
    EXPECT_EQ(sql("SELECT concat(count(*), '/', sum(valor_base)) FROM vorta_pec.preco_originacao_item"
                  " WHERE id_preco_originacao = 106"),
              c.gravado);
    const std::vector<QString> m = mensagens();
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m.front(), QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    EXPECT_EQ(erros(), 0) << erro().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Linhas, EscapeComLinhaTest,
    ::testing::Values(EscapeCase{"NewSim", EscapeCase::Nova, ui::mrYes, false, "2/641.00"},
                      EscapeCase{"NewNao", EscapeCase::Nova, ui::mrNo, true, "2/641.00"},
                      EscapeCase{"NewCancelar", EscapeCase::Nova, ui::mrCancel, false, "2/641.00"},
                      EscapeCase{"PricedSim", EscapeCase::Precificada, ui::mrYes, true, "3/941.00"},
                      EscapeCase{"PricedNao", EscapeCase::Precificada, ui::mrNo, true, "2/641.00"},
                      EscapeCase{"PricedCancelar", EscapeCase::Precificada, ui::mrCancel, false, "2/641.00"},
                      EscapeCase{"EditedSim", EscapeCase::Alterada, ui::mrYes, true, "2/659.00"},
                      EscapeCase{"EditedNao", EscapeCase::Alterada, ui::mrNo, true, "2/641.00"},
                      EscapeCase{"EditedCancelar", EscapeCase::Alterada, ui::mrCancel, false, "2/641.00"},
                      EscapeCase{"UnpricedSim", EscapeCase::SemPreco, ui::mrYes, false, "2/641.00"},
                      EscapeCase{"UnpricedNao", EscapeCase::SemPreco, ui::mrNo, true, "2/641.00"}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace

namespace {

// One printed row of the monitoring report as a reader finds it in the PDF:
// the words of a column from the row's order number down to the next one.
struct LinhaImpressa {
    QString ordem, fornecedor, especie, marca;
};

std::vector<LinhaImpressa> linhasImpressas(const QString& pdf) {
    const std::vector<fixtures::PdfWord> palavras = fixtures::pdfWords(pdf);
    // Millimetres from the left margin of the landscape page.
    const auto mm = [](double pontos) { return pontos * 25.4 / 72 - 6.35; };
    const auto naColuna = [&](const fixtures::PdfWord& p, double esquerda, double direita) {
        const double meio = mm(p.box.center().x());
        return meio >= esquerda && meio <= direita;
    };
    std::map<int, double> titulos, rodape; // page: bottom of the column headings, top of the footer
    for (const fixtures::PdfWord& p : palavras)
        if (p.text == QLatin1String("DORVALIS"))
            rodape[p.page] = p.box.top();
        else if (p.text == QStringLiteral("Cabeças"))
            titulos[p.page] = p.box.bottom();
    struct Inicio {
        int pagina;
        double topo;
    };
    std::vector<Inicio> inicios;
    static const QRegularExpression numero(QStringLiteral("^[0-9.]+$"));
    for (const fixtures::PdfWord& p : palavras)
        if (naColuna(p, 15, 33) && numero.match(p.text).hasMatch() && p.box.top() > titulos[p.page])
            inicios.push_back({p.page, p.box.top()});
    std::vector<LinhaImpressa> linhas;
    for (std::size_t i = 0; i < inicios.size(); ++i) {
        const Inicio& r = inicios[i];
        const double fim = i + 1 < inicios.size() && inicios[i + 1].pagina == r.pagina
                               ? inicios[i + 1].topo - 1
                               : rodape[r.pagina] - 1;
        const auto texto = [&](double esquerda, double direita) {
            QStringList ws;
            for (const fixtures::PdfWord& p : palavras)
                if (p.page == r.pagina && p.box.top() >= r.topo - 1 && p.box.top() < fim &&
                    naColuna(p, esquerda, direita))
                    ws << p.text;
            return ws.join(u' ');
        };
        QString ordem = texto(15, 33);
        QString marca;
        if (ordem.endsWith(QStringLiteral(" Cancelada"))) {
            marca = QStringLiteral("Cancelada");
            ordem.chop(10);
        }
        linhas.push_back({ordem, texto(51, 88), texto(100.5, 122.5), marca});
    }
    return linhas;
}

// The monitoring report of the demo from two months back to two weeks ahead,
// every situation, printed to a PDF and read back: every supplier's and
// species' name whole on its row, cancelled orders marked, the title with
// single blanks.
TEST_F(PrecoOriginacaoDemoTest, TheMonitoringReportPrintsEveryNameWhole) {
    std::unique_ptr<TF_RMonitoramentoPrecoOriginacao> form(
        new TF_RMonitoramentoPrecoOriginacao(runtime::Application()));
    form->show();
    form->cxDataAbateInicial->setDate(QDate::currentDate().addDays(-60));
    form->cxDataAbateFinal->setDate(QDate::currentDate().addDays(15));
    form->RdClassificacao->setItemIndex(3);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("monitoramento.pdf"));
    imprimePdf(*form, pdf);
    ASSERT_EQ(erros(), 0) << erro().toStdString();

    // What the rows hold, as the report read them.
    std::vector<LinhaImpressa> esperadas;
    db::Query& q = *form->Q_Relatorio;
    for (q.first(); !q.eof(); q.next())
        esperadas.push_back({q.field(u"ID_ORDEM_COMPRA_GADO").asText(), q.field(u"FORNECEDOR_NOME").asText(),
                             q.field(u"ESPECIE_DESCRICAO").asText(), q.field(u"SITUACAO_ORDEM").asText()});
    const std::vector<LinhaImpressa> impressas = linhasImpressas(pdf);
    const auto ordens = [](const std::vector<LinhaImpressa>& ls) {
        QStringList out;
        for (const LinhaImpressa& l : ls)
            out << l.ordem;
        return out.join(u' ').toStdString();
    };
    ASSERT_EQ(impressas.size(), esperadas.size()) << ordens(impressas) << "\n" << ordens(esperadas);
    int china = 0, canceladas = 0;
    for (std::size_t i = 0; i < esperadas.size(); ++i) {
        SCOPED_TRACE(esperadas[i].ordem.toStdString());
        EXPECT_EQ(QString(impressas[i].ordem).remove(u'.'), esperadas[i].ordem);
        EXPECT_EQ(impressas[i].fornecedor, esperadas[i].fornecedor);
        EXPECT_EQ(impressas[i].especie, esperadas[i].especie);
        EXPECT_EQ(impressas[i].marca, esperadas[i].marca);
        china += esperadas[i].especie == QStringLiteral("Boi China (até 30 meses)");
        canceladas += !esperadas[i].marca.isEmpty();
    }
    EXPECT_GE(china, 1) << "the long species name is in the demo's report";
    EXPECT_GE(canceladas, 1) << "a cancelled order is in the demo's report";
    EXPECT_TRUE(fixtures::pdfText(pdf).contains(
        QStringLiteral("Monitoramento Negociação x Tabela de Preços Matéria-Prima")));
    EXPECT_EQ(form->ppRelatorio->title,
              QStringLiteral("Monitoramento Negociação x Tabela de Preços Matéria-Prima"));
    EXPECT_FALSE(form->windowTitle().contains(QStringLiteral("  ")));
}

} // namespace

namespace {

// The rows of the monitoring report read on one page each: the order's
// justifications made three times as long, over every period from three
// months back, no page starts with the rest of the row before it.
TEST_F(PrecoOriginacaoDemoTest, AMonitoringReportRowIsNeverSplitOverTwoPages) {
    sql("UPDATE vorta_pec.ordem_compra_gado SET justificativa_acima_tabela = concat_ws(' ',"
        " justificativa_acima_tabela, justificativa_acima_tabela, justificativa_acima_tabela)"
        " WHERE justificativa_acima_tabela IS NOT NULL");
    std::unique_ptr<TF_RMonitoramentoPrecoOriginacao> form(
        new TF_RMonitoramentoPrecoOriginacao(runtime::Application()));
    form->show();
    form->RdClassificacao->setItemIndex(3);
    form->cxDataAbateFinal->setDate(QDate::currentDate().addDays(30));
    static const QRegularExpression data(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$"));
    // Millimetres on the page: the top margin and the page header over the rows.
    constexpr double Margem = 6.35, Cabecalho = 47.4;
    int paginas = 0;
    QStringList partidas;
    for (int inicio = -90; inicio <= 0; ++inicio) {
        form->cxDataAbateInicial->setDate(QDate::currentDate().addDays(inicio));
        ASSERT_TRUE(form->AbreRelatorio());
        const report::Document doc = form->ppRelatorio->generate();
        for (std::size_t p = 1; p < doc.pages.size(); ++p) {
            ++paginas;
            const auto textos = [&](const auto& acao) {
                for (const report::Op& op : doc.pages[p].ops)
                    if (const auto* t = std::get_if<report::TextOp>(&op);
                        t && t->rect.top() > Margem + Cabecalho &&
                        !t->text.contains(QStringLiteral("DORVALIS")))
                        acao(*t);
            };
            // The first row of the page begins with its slaughter date.
            double primeira = 1e9;
            textos([&](const report::TextOp& t) {
                if (data.match(t.text).hasMatch())
                    primeira = std::min(primeira, t.rect.top());
            });
            textos([&](const report::TextOp& t) {
                if (t.rect.top() < primeira - 0.5 && t.rect.bottom() < doc.size.height() - 15)
                    partidas
                        << QStringLiteral("from %1 days, page %2: %3").arg(inicio).arg(p + 1).arg(t.text);
            });
        }
    }
    EXPECT_GE(paginas, 30) << "the long reports run over more than one page";
    EXPECT_TRUE(partidas.isEmpty()) << partidas.mid(0, 8).join(u'\n').toStdString();
    EXPECT_EQ(erros(), 0) << erro().toStdString();
}

} // namespace
