// The keyboard in the entry grids of the order detail, on the demonstration
// data set: Tab and Shift+Tab visit the cells that can be edited, row after
// row, and past the last one leave the grid for the next control of its page
// (or the page's tab), never for the header, where the next digits would
// replace the assessor's code.

#include "OrdemCompraDetalheTest.h"

#include "platform/ui/CxGrid.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ListBox.h"
#include "purchasing/ReclassificacaoPesagens.h"
#include "purchasing/ordem/AbaFormaPagamento.h"
#include "purchasing/ordem/AbaItens.h"
#include "purchasing/ordem/AbaLotes.h"

#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <algorithm>

namespace {

using Detalhe = TF_OrdemCompraDetalhe;

class OrdemCompraTecladoDemoTest : public OrdemCompraDetalheDemoTest {
protected:
    void SetUp() override {
        linha = 1;
        OrdemCompraDetalheTest::SetUp();
        abre();
    }
    // Enters the grid by Tab (Shift+Tab) and presses it until the focus
    // leaves: the cells visited, as row:field.
    static std::string percorre(ui::DataTable& grade, bool frente) {
        grade.setFocus(frente ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        std::string visitadas;
        for (int i = 0; i < 60 && QApplication::focusWidget() == &grade; ++i) {
            const QModelIndex c = grade.currentIndex();
            visitadas +=
                (visitadas.empty() ? "" : " ") + std::to_string(c.row()) + ":" +
                grade.dataModel().columns()[static_cast<std::size_t>(c.column())].fieldName.toStdString();
            QTest::keyClick(&grade, frente ? Qt::Key_Tab : Qt::Key_Backtab,
                            frente ? Qt::NoModifier : Qt::ShiftModifier);
        }
        return visitadas;
    }
    // Where the focus went: never the header, and never a text selected to
    // be typed over outside the grid's page.
    static void saiuPara(Detalhe& d, QWidget* esperado) {
        QWidget* w = QApplication::focusWidget();
        EXPECT_EQ(w, esperado) << (w ? w->objectName().toStdString() : std::string("(none)"));
        EXPECT_FALSE(w && d.pnlCabecalho->isAncestorOf(w));
    }
    // The shown columns whose cells are shaded (cannot be edited) on the
    // first row, by field.
    static std::string sombreadas(ui::CxCustomGridTableView& v) {
        std::string s;
        for (const int c : v.shownColumns())
            if (v.table().model()->index(0, c).data(Qt::BackgroundRole).isValid())
                s += (s.empty() ? "" : " ") + v.column(c).fieldName.toStdString();
        return s;
    }
    // The shown columns left unshaded on the first row, left to right.
    static std::vector<std::string> abertasNaLinha(ui::CxCustomGridTableView& v) {
        std::vector<std::string> abertas;
        for (const int c : v.shownColumns())
            if (!v.table().model()->index(0, c).data(Qt::BackgroundRole).isValid())
                abertas.push_back(v.column(c).fieldName.toStdString());
        std::sort(abertas.begin(), abertas.end());
        return abertas;
    }
    static void mostra(Detalhe& d) {
        d.resize(1200, 820);
        d.show();
        QApplication::setActiveWindow(&d);
    }
};

} // namespace

// Order 6010 (pending, two payment terms, six species at negotiated prices).
TEST_F(OrdemCompraTecladoDemoTest, PaymentTermsAndNegotiatedPrices) {
    altera(6010, [&](Detalhe& d) {
        mostra(d);
        d.pageControlItens->setCurrentWidget(d.tabFormaPagamento);
        ui::DBGrid& termos = *d.formaPagamento().grd_FormaPagamento;
        termos.setCurrentIndex(termos.model()->index(0, 0));
        EXPECT_EQ(percorre(termos, true), "0:Código 0:ESPECIE_TITULO 0:Percentual 1:Código 1:ESPECIE_TITULO "
                                          "1:Percentual");
        saiuPara(d, d.pageControlItens->tabBar());
        EXPECT_EQ(percorre(termos, false), "1:Percentual 1:ESPECIE_TITULO 1:Código 0:Percentual "
                                           "0:ESPECIE_TITULO 0:Código");
        saiuPara(d, d.pageControlItens->tabBar());

        d.pageControlItens->setCurrentWidget(d.TabSheetPrecosNegociados);
        ui::DataTable& precos = d.itens().cxGridDBTableView1->table();
        precos.setCurrentIndex(precos.model()->index(0, 0));
        EXPECT_EQ(percorre(precos, true),
                  "0:VALOR_NEGOCIADO 1:VALOR_NEGOCIADO 2:VALOR_NEGOCIADO 3:VALOR_NEGOCIADO "
                  "4:VALOR_NEGOCIADO 5:VALOR_NEGOCIADO");
        saiuPara(d, d.pageControlItens->tabBar());
        d.MainTable->cancel();
    });
    EXPECT_EQ(erros(), 0);
}

// A term typed by the keyboard into pending order 5011: the code, Tab, the
// species, Tab, the due date the form gave (editable once a form is chosen),
// Tab, the share, Tab; then the grid is left, and the digits typed next
// reach no header field.
TEST_F(OrdemCompraTecladoDemoTest, ATermTypedByTheKeyboardNeverReachesTheHeader) {
    altera(5011, [&](Detalhe& d) {
        mostra(d);
        db::Query& o = *d.MainTable;
        const QString assessor = o.field(u"Código Assessor").asText();
        d.pageControlItens->setCurrentWidget(d.tabFormaPagamento);
        d.formaPagamento().SpeedButton15->click();
        ui::DBGrid& termos = *d.formaPagamento().grd_FormaPagamento;
        ASSERT_EQ(QApplication::focusWidget(), &termos);
        // Each key goes where the focus is, as the user's do.
        const auto tecla = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
        const auto digita = [](const char* texto) {
            for (const char c : std::string(texto))
                QTest::keyClicks(QApplication::focusWidget(), QString(QLatin1Char(c)));
        };
        std::string campos;
        const auto anota = [&] {
            campos +=
                (campos.empty() ? "" : " ") + termos.dataModel()
                                                  .columns()[static_cast<std::size_t>(termos.currentColumn())]
                                                  .fieldName.toStdString();
        };
        anota();
        digita("1");
        tecla(Qt::Key_Tab);
        anota();
        digita("DUP");
        tecla(Qt::Key_Tab);
        anota();
        tecla(Qt::Key_Tab);
        anota();
        digita("100");
        tecla(Qt::Key_Tab);
        EXPECT_EQ(campos, "Código ESPECIE_TITULO Data Percentual");
        saiuPara(d, d.pageControlItens->tabBar());
        digita("7");
        EXPECT_EQ(o.field(u"Código Assessor").asText(), assessor);
        db::Query& f = *d.formaPagamento().Q_Forma_Pagamento;
        EXPECT_EQ(f.field(u"Código").asInteger(), 1);
        EXPECT_EQ(f.field(u"ESPECIE_TITULO").asText(), QStringLiteral("DUP"));
        EXPECT_EQ(f.field(u"Percentual").asInteger(), 100);
        EXPECT_TRUE(screen.seam->messages().empty()) << screen.seam->messages().front().text.toStdString();
        f.cancel();
        o.cancel();
    });
    EXPECT_EQ(erros(), 0);
}

// Order 5010's lots (the European Union flag is typed in the grid), then its
// lot 7102's prices in price-change mode, once its weighing is closed.
TEST_F(OrdemCompraTecladoDemoTest, LotsAndLotPricesInPriceChangeMode) {
    reclassificacao::EncerraLote(7102, 1);
    altera(5010, [&](Detalhe& d) {
        mostra(d);
        d.PageControl2->setCurrentWidget(d.TabSheet12);
        ui::DataTable& lotes = d.lotes().cxGrid2DBTableView1->table();
        ui::DataTable& precos = d.lotes().cxGrid1DBBandedTableView1->table();
        lotes.setCurrentIndex(lotes.model()->index(0, 0));
        EXPECT_EQ(percorre(lotes, true), "0:HABILITADO_UE 1:HABILITADO_UE 2:HABILITADO_UE 3:HABILITADO_UE "
                                         "4:HABILITADO_UE");
        saiuPara(d, &precos);

        ASSERT_TRUE(d.lotes().Q_LoteAbate->locate(QStringLiteral("ID_LOTE_ABATE"), {7102}));
        ASSERT_TRUE(d.lotes().SpeedButton1->isEnabled());
        // Which cells take typing shows: before the login none, and nothing is
        // shaded; after it, all but the ones price-change mode opens.
        EXPECT_EQ(sombreadas(*d.lotes().cxGrid1DBBandedTableView1), "");
        alteraPrecos(d);
        QApplication::setActiveWindow(&d);
        // A dead-weight lot of Frigovale: the applied discount, the species of
        // the tax list and of the invoice, the settled heads and the Funrural
        // value; never the unit price (Frigovale prices by its table).
        const std::vector<std::string> abertas = {"DESCONTO EFETUADO", "ESPECIE_PAUTA",
                                                  "ID_ESPECIE_GADO_NOTA", "QUANTIDADE_ACERTO",
                                                  "VALOR_DESCONTO_FUNRURAL"};
        std::string esperadas;
        for (int r = 0; r < precos.model()->rowCount(); ++r)
            for (const std::string& campo : abertas)
                esperadas += (esperadas.empty() ? "" : " ") + std::to_string(r) + ":" + campo;
        ASSERT_EQ(precos.model()->rowCount(), 6);
        EXPECT_EQ(abertasNaLinha(*d.lotes().cxGrid1DBBandedTableView1), abertas);
        precos.setCurrentIndex(precos.model()->index(0, 0));
        EXPECT_EQ(percorre(precos, true), esperadas);
        saiuPara(d, d.PageControlPrecosLote->tabBar());
        d.lotes().Q_LoteAbatePreco->cancel();
        d.MainTable->cancel();
    });
    EXPECT_EQ(erros(), 0);
}

// Order 5007, negotiated per lot by live weight: the farm weight and the
// negotiated yield of each lot.
TEST_F(OrdemCompraTecladoDemoTest, TheLiveWeightNegotiationPerLot) {
    altera(5007, [&](Detalhe& d) {
        mostra(d);
        d.PageControl1->setCurrentWidget(d.TabPesoVivoLote);
        ui::DataTable& negociacao = d.lotes().cxGrid6DBBandedTableView1->table();
        negociacao.setCurrentIndex(negociacao.model()->index(0, 0));
        EXPECT_EQ(percorre(negociacao, true),
                  "0:PESO_FAZENDA 0:RENDIMENTO_NEGOCIADO 1:PESO_FAZENDA 1:RENDIMENTO_NEGOCIADO");
        saiuPara(d, d.PageControl1->tabBar());
        d.MainTable->cancel();
    });
    EXPECT_EQ(erros(), 0);
}
