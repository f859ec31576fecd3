#include "OrdemCompraDetalheTest.h"

#include "EstadoOrdemCompraTest.h"

#include "framework/U_LoginOrdemCompra.h"
#include "platform/ui/DBPlanner.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ListBox.h"
#include "purchasing/U_JustificativaOrdemCompraGado.h"
#include "purchasing/U_OrdemCompra.h"
#include "purchasing/U_OrdemCompraJustificativaPreco.h"
#include "purchasing/U_SituacaoOrdemCompra.h"
#include "purchasing/ordem/AbaItens.h"
#include "purchasing/ordem/AbaRecebimento.h"
#include "runtime/U_DataModule_Library.h"

#include <QApplication>
#include <QDir>

namespace {

// The demonstration data set in the calendar of Frigovale's first line, as
// the demo buyer opens it.
class OrdemCompraEstadoDemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::takeOverSession(host.get(), framework::startupForms(false));
        auto& params = DataModule_Library->Database1.params();
        params.setValue(QStringLiteral("SERVER NAME"), QString::fromStdString(testDb.serverName()));
        calendario.reset(new TF_OrdemCompra(runtime::Application()));
        F_OrdemCompra = calendario.get();
        calendario->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        calendario.reset();
        fixtures::releaseSession();
    }
    std::string sql(const std::string& s) { return testDb.sql(s); }
    std::string situacao(int id) {
        return sql("SELECT situacao FROM vorta_pec.ordem_compra_gado WHERE id_ordem_compra_gado = " +
                   std::to_string(id));
    }
    void vaiPara(int id) {
        ASSERT_TRUE(calendario->MainTable->locate(QStringLiteral("Número Ordem Compra"), {id}));
    }
    const ui::PlannerItem* item(int id) {
        for (const ui::PlannerItem& i : calendario->DBPeriodSource1->items())
            if (i.key.asInteger() == id)
                return &i;
        return nullptr;
    }
    void reloginComprador() { estadoteste::reloginComprador(*screen.seam); }
    // Runs the action on the detail form the calendar opens for a change.
    void detalhe(int id, std::function<void(TF_OrdemCompraDetalhe&)> action) {
        vaiPara(id);
        screen.seam->whileModal([action = std::move(action)](QDialog& d) {
            auto& f = static_cast<TF_OrdemCompraDetalhe&>(d);
            f.resize(1000, 720);
            action(f);
            return ui::mrCancel;
        });
        calendario->B_Altera->click();
    }
    static void foto(QWidget& tela, const QString& nome) { estadoteste::foto(tela, nome); }
    int erros() const {
        return static_cast<int>(std::count(screen.seam->modalForms().begin(), screen.seam->modalForms().end(),
                                           QStringLiteral("F_Erro")));
    }

    fixtures::TestDatabase testDb{fixtures::Template::demo};
    fixtures::Connection host = testDb.connect(fixtures::buyer());
    fixtures::SeamGuard screen;
    std::unique_ptr<TF_OrdemCompra> calendario;
};

TEST_F(OrdemCompraEstadoDemoTest, ClosingApprovingAndModifyingAPendingOrder) {
    // Frigovale approves prices within the table's tolerance on closing.
    vaiPara(6101);
    screen.seam->answer(ui::mrYes);
    calendario->SpeedButton1->click();
    EXPECT_EQ(situacao(6101), "AP");
    ASSERT_TRUE(calendario->SpeedButton4->isEnabled()) << "the demo buyer approves";
    // Undone and approved again with the demo buyer's credentials.
    for (const char* esperada : {"FE", "AP"}) {
        reloginComprador();
        screen.seam->answer(ui::mrYes);
        calendario->SpeedButton4->click();
        EXPECT_EQ(situacao(6101), esperada);
        ASSERT_NE(item(6101), nullptr);
        EXPECT_EQ(item(6101)->fontColor, SituacaoOrdemCompra(QString::fromLatin1(esperada))->cor);
    }
    EXPECT_EQ(sql("SELECT string_agg(tipo, ',' ORDER BY id_historico_aprovacao_compra)"
                  " FROM vorta_pec.historico_aprovacao_compra WHERE id_ordem_compra_gado = 6101"),
              "AP,CA,AP");

    detalhe(6101, [&](TF_OrdemCompraDetalhe& f) {
        ASSERT_TRUE(f.btnModificar->isEnabled());
        reloginComprador();
        f.btnModificar->click();
        EXPECT_EQ(f.MainTable->field(u"Situação").asText(), QStringLiteral("FE"));
        f.selecionaAbaGeral();
        foto(f, QStringLiteral("ordem_modificada"));
        f.B_Sair->click();
    });
    EXPECT_EQ(situacao(6101), "FE");
    EXPECT_EQ(
        sql("SELECT count(*) FROM vorta_pec.aprovacao_modificacao_oc WHERE id_ordem_compra_gado = 6101"),
        "1");
    EXPECT_EQ(erros(), 0);
}

TEST_F(OrdemCompraEstadoDemoTest, TheJustificationDialogs) {
    vaiPara(6102);
    screen.seam->answer(ui::mrYes);
    screen.seam->whileModal([](QDialog& d) {
        auto& j = static_cast<TF_OrdemCompraJustificativaPreco&>(d);
        j.resize(520, 260);
        j.MemoJustificativa->setPlainText(QStringLiteral(
            "Lote uniforme de boi gordo, acabamento acima da média; preço alinhado com a concorrência "
            "na região de Água Boa."));
        foto(j, QStringLiteral("justificativa_preco"));
        j.B_Sair->click();
        return ui::mrOk;
    });
    calendario->SpeedButton1->click();
    EXPECT_EQ(situacao(6102), "FE");
    EXPECT_EQ(sql("SELECT justificativa_acima_tabela IS NOT NULL FROM vorta_pec.ordem_compra_gado"
                  " WHERE id_ordem_compra_gado = 6102"),
              "t");

    vaiPara(6106);
    screen.seam->answer(ui::mrYes);
    screen.seam->whileModal([](QDialog& d) {
        auto& j = static_cast<TF_JustificativaOrdemCompraGado&>(d);
        j.resize(520, 260);
        j.DBMemo1->setPlainText(QStringLiteral("Produtor vendeu o lote a outro frigorífico."));
        foto(j, QStringLiteral("justificativa_cancelamento"));
        j.B_Sair->click();
        return ui::mrOk;
    });
    calendario->SpeedButton2->click();
    EXPECT_EQ(situacao(6106), "CA");
    EXPECT_EQ(erros(), 0);
}

// An order of a producer no longer active is still called off: the reason
// is stored, the order cancelled, and nothing tells of an error.
TEST_F(OrdemCompraEstadoDemoTest, CancellingAnOrderOfAnInactiveProducer) {
    vaiPara(6101);
    ASSERT_NE(item(6101), nullptr);
    const QString cartao = item(6101)->text;
    screen.seam->answer(ui::mrYes);
    screen.seam->whileModal([](QDialog& d) {
        auto& j = static_cast<TF_JustificativaOrdemCompraGado&>(d);
        j.DBMemo1->setPlainText(QStringLiteral("Produtor inativado no cadastro."));
        j.B_Sair->click();
        return ui::mrOk;
    });
    calendario->SpeedButton2->click();
    EXPECT_EQ(situacao(6101), "CA");
    // Its card is drawn again at once, as it was, in the new state's colour.
    ASSERT_NE(item(6101), nullptr);
    EXPECT_EQ(item(6101)->text, cartao);
    EXPECT_EQ(sql("SELECT justificativa_cancelamento FROM vorta_pec.ordem_compra_gado"
                  " WHERE id_ordem_compra_gado = 6101"),
              "Produtor inativado no cadastro.");
    EXPECT_EQ(screen.seam->messageTexts(),
              std::vector<QString>{QStringLiteral("Deseja cancelar a ordem selecionada?")});
    EXPECT_EQ(erros(), 0);

    // Closed without the reason, the next one is not cancelled.
    vaiPara(6106);
    screen.seam->answer(ui::mrYes);
    screen.seam->whileModal([](QDialog& d) {
        d.close();
        return ui::mrCancel;
    });
    calendario->SpeedButton2->click();
    EXPECT_EQ(situacao(6106), "PE");
    EXPECT_EQ(erros(), 0);
}

// The items tab shows what the order's items add up to: order 6101 holds 36
// heads of 18,60 @ at 315,00, 36 x 18,6 x 315 = 210.924,00.
TEST_F(OrdemCompraEstadoDemoTest, TheItemsTabShowsTheHeadsAndTheValue) {
    detalhe(6101, [&](TF_OrdemCompraDetalhe& f) {
        EXPECT_EQ(f.itens().DBTextCabecas->text(), QStringLiteral("36"));
        EXPECT_EQ(f.itens().DBTextValorTotal->text(), QStringLiteral("210.924,00"));
        f.MainTable->cancel();
    });
}

TEST_F(OrdemCompraEstadoDemoTest, ReceivingTabAndSignatureCard) {
    detalhe(6002, [&](TF_OrdemCompraDetalhe& f) {
        f.PageControl2->setCurrentWidget(f.TabSheet9);
        EXPECT_EQ(f.recebimento().Q_Recebimento->recordCount(), 2);
        EXPECT_TRUE(f.pnlOrdemRecebimento->isVisibleTo(&f));
        foto(f, QStringLiteral("ordem_recebimento"));
        f.MainTable->cancel();
    });
    const struct {
        int ordem;
        const char* texto;
    } cartoes[] = {
        {6104, "Cartão de Assinatura Anexado"},
        {6105, "Cartão de Assinatura Expirado em "},
        {6106, "Cartão de Assinatura não Anexado no Cadastro de Pecuarista"},
    };
    for (const auto& c : cartoes) {
        SCOPED_TRACE(c.ordem);
        detalhe(c.ordem, [&](TF_OrdemCompraDetalhe& f) {
            f.selecionaAbaGeral();
            EXPECT_TRUE(f.lblCartaoAssinatura->text().startsWith(QString::fromUtf8(c.texto)));
            foto(f, QStringLiteral("ordem_cartao_%1").arg(c.ordem));
            if (c.ordem == 6104) {
                EXPECT_TRUE(f.bVisualizarCartaoAssinatura->isVisibleTo(&f));
                f.bVisualizarCartaoAssinatura->click();
                ASSERT_FALSE(screen.seam->openedDocuments().empty());
                EXPECT_TRUE(screen.seam->openedDocuments().back().path.endsWith(
                    QStringLiteral("/DORVALIS/cartao_assinatura_1001.pdf")));
            }
            f.MainTable->cancel();
        });
    }
    EXPECT_EQ(erros(), 0);
}

} // namespace
