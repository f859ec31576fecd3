#include "OrdemCompraDetalheTest.h"

#include "EstadoOrdemCompraTest.h"

#include "framework/NumEdit.h"
#include "framework/U_LoginOrdemCompra.h"
#include "platform/report/Report.h"
#include "platform/ui/DBPlanner.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ListBox.h"
#include "purchasing/U_JustificativaOrdemCompraGado.h"
#include "purchasing/U_OrdemCompra.h"
#include "purchasing/U_OrdemCompraItens.h"
#include "purchasing/U_OrdemCompraJustificativaPreco.h"
#include "purchasing/U_OrdemCompraPesquisa.h"
#include "purchasing/U_SituacaoOrdemCompra.h"
#include "purchasing/ordem/AbaFormaPagamento.h"
#include "purchasing/ordem/AbaItens.h"
#include "purchasing/ordem/AbaRecebimento.h"
#include "runtime/U_DataModule_Library.h"

#include <QApplication>
#include <QDir>
#include <QTest>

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
    const ui::PlannerItem* item(int id) { return estadoteste::cartao(*calendario, id); }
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

    void arrasta(int id, int dias) { estadoteste::arrasta(*calendario, id, dias); }
    // The order's row as stored, whole.
    std::string linha(int id) {
        return sql("SELECT CAST(to_jsonb(o) AS text) FROM vorta_pec.ordem_compra_gado o"
                   " WHERE id_ordem_compra_gado = " +
                   std::to_string(id));
    }
    // The columns of the stored row that differ from the row as it was, but
    // those stamped with the moment of an action (checked apart: a second
    // action within the same second stamps the same moment).
    std::string mudou(int id, const std::string& antes) {
        return sql("SELECT coalesce(string_agg(a.key, ',' ORDER BY a.key), '')"
                   "  FROM jsonb_each(CAST($j$" +
                   antes + "$j$ AS jsonb)) a JOIN jsonb_each(CAST($j$" + linha(id) +
                   "$j$ AS jsonb)) b USING (key)"
                   " WHERE a.value IS DISTINCT FROM b.value"
                   "   AND a.key NOT IN ('data_fechamento', 'data_aprovacao')");
    }
    // Stamped now (a few minutes at most ago) by the action.
    std::string carimbadaAgora(int id, const char* coluna) {
        return sql(std::string("SELECT ") + coluna + " BETWEEN localtimestamp(0) - interval '5 minutes'" +
                   " AND localtimestamp(0) FROM vorta_pec.ordem_compra_gado WHERE id_ordem_compra_gado = " +
                   std::to_string(id));
    }

public:
    // The calendar's state buttons, answered as the demo buyer answers them.
    void fecha() {
        screen.seam->answer(ui::mrYes);
        calendario->SpeedButton1->click();
    }
    void aprova() {
        reloginComprador();
        screen.seam->answer(ui::mrYes);
        calendario->SpeedButton4->click();
    }
    void cancela() {
        justifica(QStringLiteral("Produtor desistiu da venda."));
        calendario->SpeedButton2->click();
    }
    // "Yes" to the cancellation, then the reason typed and stored.
    void justifica(const QString& motivo) {
        screen.seam->answer(ui::mrYes);
        screen.seam->whileModal([motivo](QDialog& d) {
            auto& j = static_cast<TF_JustificativaOrdemCompraGado&>(d);
            j.DBMemo1->setPlainText(motivo);
            j.B_Sair->click();
            return ui::mrOk;
        });
    }

protected:
    fixtures::TestDatabase testDb{fixtures::Template::demo};
    fixtures::Connection host = testDb.connect(fixtures::buyer());
    fixtures::SeamGuard screen;
    std::unique_ptr<TF_OrdemCompra> calendario;
};

// After a refused drag of order 6101 (its producer is no longer active), each
// state action stores what it sets and not the refused day.
struct ArrastoRecusadoCase {
    const char* name;
    // What brings the order to the state the action needs, through the screens.
    std::vector<void (OrdemCompraEstadoDemoTest::*)()> antes;
    void (OrdemCompraEstadoDemoTest::*acao)();
    const char* situacao;
    // The stored columns the action changes (besides its moment's stamps).
    const char* colunas;
    const char* carimbo; // the stamp it writes, when any
    friend std::ostream& operator<<(std::ostream& o, const ArrastoRecusadoCase& c) { return o << c.name; }
};

class ArrastoRecusadoTest : public OrdemCompraEstadoDemoTest,
                            public ::testing::WithParamInterface<ArrastoRecusadoCase> {};

TEST_P(ArrastoRecusadoTest, TheRefusedDayIsNeverStoredByTheNextAction) {
    const ArrastoRecusadoCase& c = GetParam();
    vaiPara(6101);
    for (const auto passo : c.antes)
        (this->*passo)();
    ASSERT_NE(item(6101), nullptr);
    const QDate dia = item(6101)->day;
    const std::string antes = linha(6101);
    const std::size_t mensagens = screen.seam->messages().size();

    arrasta(6101, 1);
    ASSERT_GT(screen.seam->messages().size(), mensagens) << "the move is refused";
    EXPECT_TRUE(screen.seam->messages().back().text.startsWith(
        QStringLiteral("Atenção! Esse Pecuarista encontra-se inativado no Sistema.")))
        << screen.seam->messages().back().text.toStdString();
    ASSERT_NE(item(6101), nullptr);
    EXPECT_EQ(item(6101)->day, dia) << "the card is back on its day";
    EXPECT_EQ(calendario->MainTable->state(), db::Query::State::Browse);
    EXPECT_EQ(linha(6101), antes);

    (this->*c.acao)();
    EXPECT_EQ(situacao(6101), c.situacao);
    EXPECT_EQ(mudou(6101, antes), c.colunas);
    if (c.carimbo) {
        EXPECT_EQ(carimbadaAgora(6101, c.carimbo), "t");
    }
    ASSERT_NE(item(6101), nullptr);
    EXPECT_EQ(item(6101)->day, dia);
    EXPECT_EQ(erros(), 0);
}

INSTANTIATE_TEST_SUITE_P(Acoes, ArrastoRecusadoTest,
                         ::testing::Values(
                             // Frigovale approves an order whose prices are within the table on closing.
                             ArrastoRecusadoCase{"Fechar",
                                                 {},
                                                 &OrdemCompraEstadoDemoTest::fecha,
                                                 "AP",
                                                 "situacao,usuario_aprovacao,usuario_fechamento",
                                                 "data_aprovacao"},
                             ArrastoRecusadoCase{"DesfazerAprovacao",
                                                 {&OrdemCompraEstadoDemoTest::fecha},
                                                 &OrdemCompraEstadoDemoTest::aprova,
                                                 "FE",
                                                 "situacao",
                                                 "data_fechamento"},
                             ArrastoRecusadoCase{
                                 "Aprovar",
                                 {&OrdemCompraEstadoDemoTest::fecha, &OrdemCompraEstadoDemoTest::aprova},
                                 &OrdemCompraEstadoDemoTest::aprova,
                                 "AP",
                                 "situacao",
                                 "data_aprovacao"},
                             ArrastoRecusadoCase{"Cancelar",
                                                 {},
                                                 &OrdemCompraEstadoDemoTest::cancela,
                                                 "CA",
                                                 "justificativa_cancelamento,situacao",
                                                 nullptr}),
                         [](const auto& caso) { return std::string(caso.param.name); });

// After a search no card is picked: what acts on one order waits for the
// user to pick its card, then acts on that one.
TEST_F(OrdemCompraEstadoDemoTest, AfterASearchNothingActsUntilACardIsPicked) {
    calendario->resize(1366, 768);
    calendario->B_Localiza->click();
    QApplication::processEvents();
    struct Acao {
        const char* nome;
        ui::SpeedButton* botao;
        void (TF_OrdemCompra::*clique)();
    };
    const Acao acoes[] = {
        {"Enviar", calendario->b_enviar, &TF_OrdemCompra::b_enviarClick},
        {"Imprimir", calendario->B_Print, &TF_OrdemCompra::B_PrintClick},
        {"Reprogramar", calendario->btnReprogramar, &TF_OrdemCompra::btnReprogramarClick},
    };
    for (const Acao& a : acoes) {
        SCOPED_TRACE(a.nome);
        EXPECT_FALSE(a.botao->isEnabled());
        // As a short cut would reach it.
        EXPECT_EQ(estadoteste::falhaDe([&] { (calendario.get()->*a.clique)(); }), "");
    }
    EXPECT_TRUE(screen.seam->messages().empty());
    EXPECT_TRUE(screen.seam->modalForms().empty());

    ASSERT_NE(item(6010), nullptr);
    const QPoint cartao = calendario->DBPlanner2->itemRect(*item(6010)).center();
    QTest::mouseClick(calendario->DBPlanner2->viewport(), Qt::LeftButton, {}, cartao);
    for (const Acao& a : acoes)
        EXPECT_TRUE(a.botao->isEnabled()) << a.nome;
    screen.seam->answer(ui::mrNo);
    calendario->b_enviar->click();
    EXPECT_EQ(screen.seam->messageTexts(),
              std::vector<QString>{
                  QStringLiteral("Deseja enviar a Ordem de Compra 6010 por e-mail ao Fornecedor?")});
    QString titulo;
    screen.seam->whileModal([&](QDialog&) {
        titulo = calendario->ppLabelTitulo->caption;
        return ui::mrCancel;
    });
    calendario->B_Print->click();
    EXPECT_EQ(titulo, QStringLiteral("Ordem de Compra 6010"));
    screen.seam->whileModal([](QDialog&) { return ui::mrCancel; });
    calendario->btnReprogramar->click();
    EXPECT_EQ(screen.seam->modalForms(), (std::vector<QString>{QStringLiteral("F_Preview"),
                                                               QStringLiteral("F_OrdemCompraReprogramar")}));
    EXPECT_EQ(erros(), 0);
}

// A new order of Frigovale saved from the detail while a search showed only
// order 6010: the calendar goes to its day and makes it the current card, so
// "Fechar" closes it; its prices are within the table, so closing approves
// it at once, says so and stamps the approval as the approve button does.
TEST_F(OrdemCompraEstadoDemoTest, ANewOrderSavedFromTheDetailIsTheCurrentCardAndClosingApprovesIt) {
    calendario->B_Pesquisa_Principal->click();
    QApplication::processEvents();
    F_OrdemCompraPesquisa->NumEdit6->setValue(6010);
    F_OrdemCompraPesquisa->SpeedButton1->click();
    F_OrdemCompraPesquisa->close();
    ASSERT_EQ(calendario->MainTable->recordCount(), 1);
    ASSERT_TRUE(calendario->TemOrdemAtual());

    std::int64_t nova = 0;
    screen.seam->whileModal([&](QDialog& dlg) {
        auto& d = static_cast<TF_OrdemCompraDetalhe&>(dlg);
        db::Query& o = *calendario->MainTable;
        nova = o.field(u"Número Ordem Compra").asInteger();
        digitaCabecalho(d, o, 2110, 1004, 7104, QStringLiteral("MI"));
        // Frigovale closes an order only with its monitoring number.
        o.field(u"NUMERO_MONITORAMENTO_TAC").setText(QStringLiteral("TAC-7104"));
        d.pageControlItens->setCurrentWidget(d.tabItens);
        screen.seam->whileModal([&](QDialog& janela) {
            auto& itens = static_cast<TF_OrdemCompraItens&>(janela);
            digitaItem(itens, *d.itens().Q_Item_Ordem_Compra_Gado, 1, 3, 12, QStringLiteral("15.2"));
            itens.Grava();
            return ui::mrOk;
        });
        d.itens().SpeedButton6->click();
        d.pageControlItens->setCurrentWidget(d.tabFormaPagamento);
        d.formaPagamento().SpeedButton15->click();
        db::Query& f = *d.formaPagamento().Q_Forma_Pagamento;
        f.field(u"Código").setInteger(1);
        f.field(u"ESPECIE_TITULO").setText(QStringLiteral("DUP"));
        f.field(u"Percentual").setInteger(100);
        f.post();
        d.B_Grava->click();
        EXPECT_FALSE(d.isVisible()) << (screen.seam->messages().empty()
                                            ? std::string()
                                            : screen.seam->messages().back().text.toStdString());
        return ui::mrOk;
    });
    calendario->B_Novo->click();
    ASSERT_GT(nova, 0);
    ASSERT_EQ(sql("SELECT situacao FROM vorta_pec.ordem_compra_gado WHERE id_ordem_compra_gado = " +
                  std::to_string(nova)),
              "PE");
    ASSERT_NE(item(static_cast<int>(nova)), nullptr) << "the calendar shows the new order";
    EXPECT_TRUE(calendario->TemOrdemAtual());
    EXPECT_EQ(calendario->MainTable->field(u"Número Ordem Compra").asInteger(), nova);
    EXPECT_EQ(calendario->DBPeriodSource1->currentItem(), item(static_cast<int>(nova)));

    const std::size_t antes = screen.seam->messages().size();
    screen.seam->answer(ui::mrYes);
    calendario->SpeedButton1->click();
    const std::string chave = std::to_string(nova);
    EXPECT_EQ(situacao(static_cast<int>(nova)), "AP");
    EXPECT_EQ(situacao(6010), "PE");
    const std::vector<QString> todas = screen.seam->messageTexts();
    EXPECT_EQ(std::vector<QString>(todas.begin() + static_cast<std::ptrdiff_t>(antes), todas.end()),
              (std::vector<QString>{QStringLiteral("Deseja fechar a ordem selecionada?"),
                                    QStringLiteral("Ordem de Compra ") + QString::fromStdString(chave) +
                                        QStringLiteral(" aprovada")}));
    EXPECT_EQ(sql("SELECT concat_ws('|', usuario_aprovacao, data_aprovacao BETWEEN localtimestamp(0) -"
                  " interval '5 minutes' AND localtimestamp(0))"
                  " FROM vorta_pec.ordem_compra_gado WHERE id_ordem_compra_gado = " +
                  chave),
              "COMPRADOR|t");
    EXPECT_EQ(sql("SELECT string_agg(tipo, ',') FROM vorta_pec.historico_aprovacao_compra"
                  " WHERE id_ordem_compra_gado = " +
                  chave),
              "AP");
    EXPECT_EQ(erros(), 0);
}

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
    justifica(QStringLiteral("Produtor inativado no cadastro."));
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

// "Cancelar" in the detail of order 6101, whose producer is no longer active,
// calls it off as the calendar does: no save runs first, the reason and the
// state are all it stores; a note typed meanwhile stays in the form, for its
// own save, and leaving without saving loses only it.
TEST_F(OrdemCompraEstadoDemoTest, CancellingFromTheDetailNeedsNoValidHeader) {
    const std::string antes = linha(6101);
    detalhe(6101, [&](TF_OrdemCompraDetalhe& f) {
        f.MainTable->field(u"Observação").setText(QStringLiteral("Nota digitada."));
        ASSERT_TRUE(f.SpeedButton28->isEnabled());
        justifica(QStringLiteral("Produtor inativado no cadastro."));
        EXPECT_EQ(estadoteste::falhaDe([&] { f.SpeedButton28Click(); }), "");
        EXPECT_EQ(situacao(6101), "CA");
        EXPECT_EQ(f.MainTable->field(u"Situação").asText(), QStringLiteral("CA"));
        EXPECT_EQ(f.MainTable->field(u"Observação").asText(), QStringLiteral("Nota digitada."));
        EXPECT_EQ(mudou(6101, antes), "justificativa_cancelamento,situacao");
        // Leaving, the note is not saved.
        screen.seam->answer(ui::mrNo);
        f.B_Sair->click();
    });
    EXPECT_EQ(screen.seam->messageTexts(),
              (std::vector<QString>{QStringLiteral("Deseja cancelar a ordem selecionada?"),
                                    QStringLiteral("Dados alterados. Deseja gravar o registro?")}));
    EXPECT_EQ(mudou(6101, antes), "justificativa_cancelamento,situacao");
    EXPECT_EQ(sql("SELECT justificativa_cancelamento FROM vorta_pec.ordem_compra_gado"
                  " WHERE id_ordem_compra_gado = 6101"),
              "Produtor inativado no cadastro.");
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
