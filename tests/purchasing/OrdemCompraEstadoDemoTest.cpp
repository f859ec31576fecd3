#include "OrdemCompraDetalheTest.h"

#include "EstadoOrdemCompraTest.h"

#include "framework/NumEdit.h"
#include "framework/U_LoginOrdemCompra.h"
#include "platform/report/Report.h"
#include "platform/ui/DBPlanner.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menus.h"
#include "purchasing/U_JustificativaOrdemCompraGado.h"
#include "purchasing/U_OrdemCompra.h"
#include "purchasing/U_OrdemCompraFecharPrevisaoEscala.h"
#include "purchasing/U_OrdemCompraItens.h"
#include "purchasing/U_OrdemCompraJustificativaPreco.h"
#include "purchasing/U_OrdemCompraPesquisa.h"
#include "purchasing/U_SituacaoOrdemCompra.h"
#include "purchasing/ordem/AbaFormaPagamento.h"
#include "purchasing/ordem/AbaItens.h"
#include "purchasing/ordem/AbaRecebimento.h"
#include "runtime/U_DataModule_Library.h"
#include "runtime/U_Erro.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTest>
#include <libpq-fe.h>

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
    // A new order as the demo buyer types it: producer 1004 on property 7104
    // through assessor 2110, procedence MI; 12 heads of species 3 of 15,2 @
    // (at the typed price, when given); one term of 100% of form 1.
    void digitaOrdemNova(TF_OrdemCompraDetalhe& d, const QString& preco) {
        digitaCabecalho(d, *calendario->MainTable, 2110, 1004, 7104, QStringLiteral("MI"));
        d.pageControlItens->setCurrentWidget(d.tabItens);
        screen.seam->whileModal([&d, preco](QDialog& janela) {
            auto& itens = static_cast<TF_OrdemCompraItens&>(janela);
            db::Query& item = *d.itens().Q_Item_Ordem_Compra_Gado;
            digitaItem(itens, item, 1, 3, 12, QStringLiteral("15.2"));
            if (!preco.isEmpty())
                item.field(u"Valor Arroba").setText(preco);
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
    }
    // The production line picked as the user picks it: Frigovale's lines 1
    // and 2, Serra Azul's 3.
    void escolheLinha(int linha) {
        calendario->DBLookupComboBox1->setKeyValue(linha);
        calendario->DBLookupComboBox1->onCloseUp();
    }
    // Esc on the detail: the key of its menu's "Sair".
    static void esc(TF_OrdemCompraDetalhe& f) {
        ASSERT_EQ(f.Sair1->shortCut(), QStringLiteral("Escape"));
        f.Sair1->trigger();
    }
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
    // Undoing a cancellation asks only whether to.
    void descancela() {
        screen.seam->answer(ui::mrYes);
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

INSTANTIATE_TEST_SUITE_P(
    Acoes, ArrastoRecusadoTest,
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
        ArrastoRecusadoCase{"Aprovar",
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
                            nullptr},
        // Reopened by the calendar: the procedure's state, the closing
        // stamps of the undone approval kept.
        ArrastoRecusadoCase{"DesfazerFechar",
                            {&OrdemCompraEstadoDemoTest::fecha, &OrdemCompraEstadoDemoTest::aprova},
                            &OrdemCompraEstadoDemoTest::fecha,
                            "PE",
                            "situacao",
                            nullptr},
        // The stamps were cleared by the cancellation; the reason stays.
        ArrastoRecusadoCase{"DesfazerCancelar",
                            {&OrdemCompraEstadoDemoTest::cancela},
                            &OrdemCompraEstadoDemoTest::descancela,
                            "PE",
                            "situacao",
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
        // Frigovale closes an order only with its monitoring number.
        o.field(u"NUMERO_MONITORAMENTO_TAC").setText(QStringLiteral("TAC-7104"));
        digitaOrdemNova(d, {});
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

// A refused move of an order whose producer is inactive (6101) or whose
// property is blocked (6102), then everything else the calendar offers on
// that card: another card's click tells nothing, printing and e-mailing name
// the order, the detail shows the stored day and its save is refused by the
// same rule, and a move of another order stores only that order's day. The
// refused order's row stays as stored, whole.
TEST_F(OrdemCompraEstadoDemoTest, ARefusedMoveStaysOutOfEveryOtherActionOfTheCalendar) {
    calendario->resize(1366, 768);
    const struct {
        int ordem;
        const char* recusa;
    } casos[] = {
        {6101, "Atenção! Esse Pecuarista encontra-se inativado no Sistema."},
        {6102, "Atenção! Propriedade Rural Bloqueada!\rMotivo: Embargo ambiental"},
    };
    const auto clica = [&](int id) {
        ASSERT_NE(item(id), nullptr);
        QTest::mouseClick(calendario->DBPlanner2->viewport(), Qt::LeftButton, {},
                          calendario->DBPlanner2->itemRect(*item(id)).center());
        ASSERT_EQ(calendario->MainTable->field(u"Número Ordem Compra").asInteger(), id);
    };
    const std::string antes6010 = linha(6010);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ordem);
        const QString recusa = QString::fromUtf8(c.recusa);
        ASSERT_NE(item(c.ordem), nullptr);
        const QDate dia = item(c.ordem)->day;
        const std::string antes = linha(c.ordem);
        const std::size_t vistas = screen.seam->messages().size();

        arrasta(c.ordem, 1);
        ASSERT_EQ(screen.seam->messages().size(), vistas + 1);
        EXPECT_TRUE(screen.seam->messages().back().text.startsWith(recusa));
        clica(6010);
        clica(c.ordem);
        EXPECT_EQ(screen.seam->messages().size(), vistas + 1) << "a click repeats no refusal";
        EXPECT_EQ(calendario->MainTable->field(u"Data Abate").asDateTime().date(), dia);

        QString titulo;
        screen.seam->whileModal([&](QDialog&) {
            titulo = calendario->ppLabelTitulo->caption;
            return ui::mrCancel;
        });
        calendario->B_Print->click();
        EXPECT_EQ(titulo, QStringLiteral("Ordem de Compra %1").arg(c.ordem));
        screen.seam->answer(ui::mrNo);
        calendario->b_enviar->click();
        EXPECT_EQ(
            screen.seam->messages().back().text,
            QStringLiteral("Deseja enviar a Ordem de Compra %1 por e-mail ao Fornecedor?").arg(c.ordem));

        // Opened, it shows the stored day; its save is refused by the rule
        // that refused the move, and leaving asks nothing.
        QString mostrado;
        clica(c.ordem);
        screen.seam->whileModal([&](QDialog& d) {
            auto& f = static_cast<TF_OrdemCompraDetalhe&>(d);
            mostrado = f.VuviveDBDateTimeEdit2->text();
            f.B_Grava->click();
            EXPECT_TRUE(f.isVisible());
            esc(f);
            EXPECT_FALSE(f.isVisible());
            return ui::mrCancel;
        });
        calendario->B_Altera->click();
        EXPECT_EQ(mostrado, dia.toString(QStringLiteral("dd/MM/yyyy")));
        ASSERT_EQ(screen.seam->messages().size(), vistas + 3);
        EXPECT_TRUE(screen.seam->messages().back().text.startsWith(recusa));

        // Reprogramming opens on the order and, left, changes nothing.
        clica(c.ordem);
        screen.seam->whileModal([](QDialog&) { return ui::mrCancel; });
        calendario->btnReprogramar->click();
        EXPECT_EQ(screen.seam->modalForms().back(), QStringLiteral("F_OrdemCompraReprogramar"));

        EXPECT_EQ(linha(c.ordem), antes);
        ASSERT_NE(item(c.ordem), nullptr);
        EXPECT_EQ(item(c.ordem)->day, dia);
    }
    // Order 6010 is slaughtered 4 days from now: moved one day on, 5; nothing
    // else of it changes, and of the refused orders nothing.
    EXPECT_EQ(linha(6010), antes6010);
    arrasta(6010, 1);
    EXPECT_EQ(sql("SELECT data_abate - CAST(current_date AS timestamp) FROM vorta_pec.ordem_compra_gado"
                  " WHERE id_ordem_compra_gado = 6010"),
              "5 days");
    EXPECT_EQ(mudou(6010, antes6010), "data_abate");
    EXPECT_EQ(erros(), 0);
}

// Serra Azul closes its forecast day by day: after a search its forecast
// button waits for a card, as every action does, and then acts on that
// card's day and line (order 6034 is slaughtered tomorrow, a closed day).
TEST_F(OrdemCompraEstadoDemoTest, AfterASearchTheForecastButtonWaitsForACard) {
    calendario->resize(1366, 768);
    escolheLinha(3);
    ASSERT_EQ(calendario->EmpresaSelecionada(), 2);
    ASSERT_TRUE(calendario->btnFecharPrevisao->isVisibleTo(calendario.get()));
    calendario->B_Localiza->click();
    EXPECT_FALSE(calendario->btnFecharPrevisao->isEnabled());
    // As a short cut would reach it.
    EXPECT_EQ(estadoteste::falhaDe([&] { calendario->btnFecharPrevisaoClick(); }), "");
    EXPECT_TRUE(screen.seam->modalForms().empty());

    ASSERT_NE(item(6034), nullptr);
    QTest::mouseClick(calendario->DBPlanner2->viewport(), Qt::LeftButton, {},
                      calendario->DBPlanner2->itemRect(*item(6034)).center());
    ASSERT_TRUE(calendario->btnFecharPrevisao->isEnabled());
    EXPECT_EQ(calendario->btnFecharPrevisao->caption(), QStringLiteral("&Reabrir Previsão Abate"));
    QDate dia;
    std::int64_t linhaDialogo = 0;
    QString botao;
    screen.seam->whileModal([&](QDialog& d) {
        auto& f = static_cast<TF_OrdemCompraFecharPrevisaoEscala&>(d);
        dia = f.vDataAbate;
        linhaDialogo = f.vIdLinhaProducao;
        botao = f.btnFechar->caption();
        return ui::mrCancel;
    });
    calendario->btnFecharPrevisao->click();
    EXPECT_EQ(dia, QDate::currentDate().addDays(1));
    EXPECT_EQ(linhaDialogo, 3);
    EXPECT_EQ(botao, QStringLiteral("&Reabrir Previsão Abate"));
    EXPECT_EQ(erros(), 0);
}

// Closing from the detail says what it did, in each company: Frigovale
// approves order 6104 at once (its prices are within the table), stamps the
// approval and says so; Serra Azul only closes 6035. Opened again, saved
// twice and left with Esc, neither order changes.
TEST_F(OrdemCompraEstadoDemoTest, ClosingFromTheDetailSaysWhatItDidInEachCompany) {
    calendario->resize(1366, 768);
    const struct {
        int linha;
        int ordem;
        const char* situacao;
        const char* mudou;
        const char* carimbo;
        const char* historico;
        bool aprovada;
    } casos[] = {
        {1, 6104, "AP", "situacao,usuario_aprovacao,usuario_fechamento", "data_aprovacao", "AP", true},
        {3, 6035, "FE", "situacao,usuario_fechamento", "data_fechamento", "", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ordem);
        escolheLinha(c.linha);
        const std::string antes = linha(c.ordem);
        const std::size_t vistas = screen.seam->messages().size();
        detalhe(c.ordem, [&](TF_OrdemCompraDetalhe& f) {
            screen.seam->answer(ui::mrYes);
            f.SpeedButton25->click();
            EXPECT_EQ(f.MainTable->field(u"Situação").asText(), QString::fromLatin1(c.situacao));
            f.B_Grava->click();
            EXPECT_FALSE(f.isVisible());
        });
        EXPECT_EQ(situacao(c.ordem), c.situacao);
        EXPECT_EQ(mudou(c.ordem, antes), c.mudou);
        EXPECT_EQ(carimbadaAgora(c.ordem, c.carimbo), "t");
        EXPECT_EQ(sql("SELECT coalesce(string_agg(tipo, ','), '') FROM vorta_pec.historico_aprovacao_compra"
                      " WHERE id_ordem_compra_gado = " +
                      std::to_string(c.ordem)),
                  c.historico);
        std::vector<QString> esperadas{QStringLiteral("Deseja fechar a ordem selecionada?")};
        if (c.aprovada)
            esperadas.push_back(QStringLiteral("Ordem de Compra %1 aprovada").arg(c.ordem));
        const std::vector<QString> todas = screen.seam->messageTexts();
        EXPECT_EQ(std::vector<QString>(todas.begin() + static_cast<std::ptrdiff_t>(vistas), todas.end()),
                  esperadas);

        const std::string fechada = linha(c.ordem);
        for (int vez = 0; vez < 2; ++vez)
            detalhe(c.ordem, [](TF_OrdemCompraDetalhe& f) { f.B_Grava->click(); });
        detalhe(c.ordem, [](TF_OrdemCompraDetalhe& f) {
            esc(f);
            EXPECT_FALSE(f.isVisible());
        });
        EXPECT_EQ(linha(c.ordem), fechada);
        EXPECT_EQ(screen.seam->messages().size(), vistas + esperadas.size());
    }
    EXPECT_EQ(erros(), 0);
}

// A slaughter day outside the company's window typed into the detail of
// order 6010 is refused by every road that saves the order (closing, the
// lots tab, a new item, the save) and stored by none that does not
// (cancelling and its undo store their state and reason only); leaving
// without saving drops it.
TEST_F(OrdemCompraEstadoDemoTest, ADayTypedIntoTheDetailAndRefusedIsStoredByNoOtherAction) {
    calendario->resize(1366, 768);
    const std::string antes = linha(6010);
    const std::size_t vistas = screen.seam->messages().size();
    detalhe(6010, [&](TF_OrdemCompraDetalhe& f) {
        // Frigovale's window is 60 days each side of today.
        const QDate longe = QDate::currentDate().addDays(70);
        f.MainTable->field(u"Data Abate").setDateTime(longe.startOfDay());
        screen.seam->answer(ui::mrYes);
        f.SpeedButton25->click();
        EXPECT_EQ(situacao(6010), "PE");
        f.PageControl2->setCurrentWidget(f.TabSheet12);
        f.PageControl2->setCurrentWidget(f.TabSheet2);
        justifica(QStringLiteral("Produtor adiou a venda."));
        f.SpeedButton28->click();
        EXPECT_EQ(situacao(6010), "CA");
        EXPECT_EQ(mudou(6010, antes), "justificativa_cancelamento,situacao");
        screen.seam->answer(ui::mrYes);
        f.SpeedButton28->click();
        EXPECT_EQ(situacao(6010), "PE");
        // Still typed, for the form's own save.
        EXPECT_EQ(f.MainTable->field(u"Data Abate").asDateTime().date(), longe);
        f.pageControlItens->setCurrentWidget(f.tabItens);
        f.itens().SpeedButton6->click();
        f.B_Grava->click();
        EXPECT_TRUE(f.isVisible());
        screen.seam->answer(ui::mrNo);
        esc(f);
        EXPECT_FALSE(f.isVisible());
    });
    const QString janela = QStringLiteral("A Data do Abate deve estar entre: ");
    const std::vector<QString> todas = screen.seam->messageTexts();
    const std::vector<QString> vistasAgora(todas.begin() + static_cast<std::ptrdiff_t>(vistas), todas.end());
    const std::vector<QString> esperadas{janela,
                                         janela,
                                         QStringLiteral("Deseja cancelar a ordem selecionada?"),
                                         QStringLiteral("Deseja desfazer o cancelamento?"),
                                         janela,
                                         janela,
                                         QStringLiteral("Dados alterados. Deseja gravar o registro?")};
    ASSERT_EQ(vistasAgora.size(), esperadas.size());
    for (std::size_t i = 0; i < esperadas.size(); ++i)
        EXPECT_TRUE(vistasAgora[i].startsWith(esperadas[i])) << vistasAgora[i].toStdString();
    EXPECT_EQ(mudou(6010, antes), "justificativa_cancelamento");
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.item_ordem_compra_gado WHERE id_ordem_compra_gado = 6010"),
              "1");
    EXPECT_EQ(erros(), 0);
}

// A new order of Serra Azul saved from the detail while another card was
// picked becomes the current card; opened again, saved twice and left with
// Esc it stays as stored; Serra Azul approves nothing on closing, so
// "Fechar" only closes it and says nothing more.
TEST_F(OrdemCompraEstadoDemoTest, ANewOrderOfTheSecondCompanyIsTheCurrentCardAndOnlyCloses) {
    calendario->resize(1366, 768);
    escolheLinha(3);
    ASSERT_EQ(calendario->EmpresaSelecionada(), 2);
    vaiPara(6034);
    std::int64_t nova = 0;
    screen.seam->whileModal([&](QDialog& dlg) {
        auto& d = static_cast<TF_OrdemCompraDetalhe&>(dlg);
        nova = calendario->MainTable->field(u"Número Ordem Compra").asInteger();
        // Serra Azul prices by quota: the buyer types the price.
        digitaOrdemNova(d, QStringLiteral("300"));
        d.B_Grava->click();
        EXPECT_FALSE(d.isVisible());
        return ui::mrOk;
    });
    calendario->B_Novo->click();
    ASSERT_GT(nova, 0);
    const int id = static_cast<int>(nova);
    ASSERT_EQ(sql("SELECT concat_ws('|', situacao, codigo_empresa, id_linha_producao)"
                  " FROM vorta_pec.ordem_compra_gado WHERE id_ordem_compra_gado = " +
                  std::to_string(id)),
              "PE|2|3");
    ASSERT_NE(item(id), nullptr);
    EXPECT_EQ(calendario->DBPeriodSource1->currentItem(), item(id));
    EXPECT_EQ(calendario->MainTable->field(u"Número Ordem Compra").asInteger(), nova);

    const std::string gravada = linha(id);
    const std::size_t vistas = screen.seam->messages().size();
    for (int vez = 0; vez < 2; ++vez)
        detalhe(id, [](TF_OrdemCompraDetalhe& f) { f.B_Grava->click(); });
    detalhe(id, [](TF_OrdemCompraDetalhe& f) {
        esc(f);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(linha(id), gravada);
    EXPECT_EQ(screen.seam->messages().size(), vistas);

    ASSERT_EQ(calendario->DBPeriodSource1->currentItem(), item(id));
    screen.seam->answer(ui::mrYes);
    calendario->SpeedButton1->click();
    EXPECT_EQ(situacao(id), "FE");
    EXPECT_EQ(mudou(id, gravada), "situacao,usuario_fechamento");
    EXPECT_EQ(carimbadaAgora(id, "data_fechamento"), "t");
    const std::vector<QString> todas = screen.seam->messageTexts();
    EXPECT_EQ(std::vector<QString>(todas.begin() + static_cast<std::ptrdiff_t>(vistas), todas.end()),
              std::vector<QString>{QStringLiteral("Deseja fechar a ordem selecionada?")});
    EXPECT_EQ(erros(), 0);
}

// The session lost after a refused move: the next move tells the loss once
// and the calendar closes, with nothing of either order stored.
TEST_F(OrdemCompraEstadoDemoTest, AMoveOnALostSessionTellsOnceAndStoresNothing) {
    calendario->resize(1366, 768);
    const std::string antes6101 = linha(6101);
    const std::string antes6010 = linha(6010);
    arrasta(6101, 1);
    ASSERT_EQ(screen.seam->messages().size(), 1u);
    sql("SELECT pg_terminate_backend(" + std::to_string(PQbackendPID(host.get())) + ", 30000)");
    arrasta(6010, 1);
    EXPECT_EQ(erros(), 1);
    ASSERT_NE(F_Erro, nullptr);
    EXPECT_TRUE(F_Erro->Memo1->toPlainText().startsWith(
        QStringLiteral("A conexão com o banco de dados foi perdida e o que não foi gravado se perdeu.")));
    EXPECT_FALSE(calendario->isVisible());
    EXPECT_EQ(screen.seam->messages().size(), 1u);
    EXPECT_EQ(linha(6101), antes6101);
    EXPECT_EQ(linha(6010), antes6010);
}

// The session lost once a new order is stored, while a search showed only
// 6010: going to the new order's day fails, and that is told at once, not
// on the user's next action; the calendar closes.
TEST_F(OrdemCompraEstadoDemoTest, ANewOrderStoredBeforeTheSessionIsLostTellsTheLossAtOnce) {
    calendario->B_Pesquisa_Principal->click();
    QApplication::processEvents();
    F_OrdemCompraPesquisa->NumEdit6->setValue(6010);
    F_OrdemCompraPesquisa->SpeedButton1->click();
    F_OrdemCompraPesquisa->close();
    ASSERT_EQ(calendario->MainTable->recordCount(), 1);
    std::int64_t nova = 0;
    screen.seam->whileModal([&](QDialog& dlg) {
        auto& d = static_cast<TF_OrdemCompraDetalhe&>(dlg);
        nova = calendario->MainTable->field(u"Número Ordem Compra").asInteger();
        digitaOrdemNova(d, {});
        d.B_Grava->click();
        EXPECT_FALSE(d.isVisible());
        sql("SELECT pg_terminate_backend(" + std::to_string(PQbackendPID(host.get())) + ", 30000)");
        return ui::mrOk;
    });
    calendario->B_Novo->click();
    ASSERT_GT(nova, 0);
    EXPECT_EQ(sql("SELECT situacao FROM vorta_pec.ordem_compra_gado WHERE id_ordem_compra_gado = " +
                  std::to_string(nova)),
              "PE");
    EXPECT_EQ(erros(), 1);
    ASSERT_NE(F_Erro, nullptr);
    EXPECT_TRUE(F_Erro->Memo1->toPlainText().startsWith(
        QStringLiteral("A conexão com o banco de dados foi perdida e o que não foi gravado se perdeu.")));
    EXPECT_FALSE(calendario->isVisible());
}

// Another buyer closed order 6010 after this calendar listed it: moving its
// card is refused (its state changed elsewhere), and the card comes back as
// stored now, closed and drawn so, the buttons offering what a closed order
// allows; approving it then approves the order the user sees.
TEST_F(OrdemCompraEstadoDemoTest, AMoveRefusedForAStateChangedElsewhereShowsTheOrderAsStored) {
    calendario->resize(1366, 768);
    ASSERT_NE(item(6010), nullptr);
    const QDate dia = item(6010)->day;
    fixtures::Connection outro = testDb.connect(fixtures::buyer());
    fixtures::exec(outro.get(), "SET ROLE vorta_user");
    fixtures::exec(outro.get(),
                   "CALL vorta_pec_pkg_ordem_compra_gado.fechar(p_id_ordem_compra_gado => 6010)");
    const std::string fechada = linha(6010);

    arrasta(6010, 1);
    EXPECT_EQ(screen.seam->messageTexts(),
              std::vector<QString>{QStringLiteral("ATENÇÃO! Operação Cancelada, a situação desta Ordem de "
                                                  "Compra foi atualizada por Outro processo!")});
    EXPECT_EQ(linha(6010), fechada);
    ASSERT_NE(item(6010), nullptr);
    EXPECT_EQ(item(6010)->day, dia);
    EXPECT_EQ(item(6010)->fontColor, SituacaoOrdemCompra(QStringLiteral("FE"))->cor);
    EXPECT_EQ(calendario->MainTable->field(u"Situação").asText(), QStringLiteral("FE"));
    EXPECT_EQ(calendario->SpeedButton1->hint(), QStringLiteral("Desfazer fechamento"));
    EXPECT_FALSE(calendario->SpeedButton2->isEnabled());
    ASSERT_TRUE(calendario->SpeedButton4->isEnabled()) << "the demo buyer approves";

    aprova();
    EXPECT_EQ(situacao(6010), "AP");
    EXPECT_EQ(mudou(6010, fechada), "situacao,usuario_aprovacao");
    EXPECT_EQ(carimbadaAgora(6010, "data_aprovacao"), "t");
    EXPECT_EQ(erros(), 0);
}

// Another session saved a note into order 6010 after this calendar listed
// it: the move's write finds the row changed and is refused, telling so; the
// card is back on its day and the row shows the other session's note, so no
// later save of this row writes the old one over it.
TEST_F(OrdemCompraEstadoDemoTest, AMoveOfAnOrderChangedElsewhereIsRefusedAndShowsTheChange) {
    calendario->resize(1366, 768);
    ASSERT_NE(item(6010), nullptr);
    const QDate dia = item(6010)->day;
    fixtures::Connection outro = testDb.connect(fixtures::buyer());
    fixtures::exec(outro.get(), "SET ROLE vorta_user");
    fixtures::exec(outro.get(), "UPDATE vorta_pec.ordem_compra_gado SET observacao = 'Embarque pela manhã.'"
                                " WHERE id_ordem_compra_gado = 6010");
    const std::string antes = linha(6010);

    arrasta(6010, 1);
    EXPECT_EQ(erros(), 1);
    ASSERT_NE(F_Erro, nullptr);
    EXPECT_EQ(F_Erro->Memo1->toPlainText(),
              QStringLiteral(
                  "Falha na gravação: o registro não foi encontrado ou foi alterado por outro usuário."));
    EXPECT_EQ(linha(6010), antes);
    ASSERT_NE(item(6010), nullptr);
    EXPECT_EQ(item(6010)->day, dia);
    EXPECT_EQ(calendario->MainTable->field(u"Observação").asText(), QStringLiteral("Embarque pela manhã."));
    EXPECT_FALSE(calendario->MainTable->updatesPending());
}

// Order 6101 (its producer no longer active), closed and its approval
// undone from the calendar, approved again from the detail: nothing was
// typed, so no save runs first and the approval goes through as the
// calendar's does; a note typed afterwards is only the form's to save.
TEST_F(OrdemCompraEstadoDemoTest, ApprovingAnUnchangedOrderFromTheDetailNeedsNoValidHeader) {
    vaiPara(6101);
    fecha();
    aprova();
    ASSERT_EQ(situacao(6101), "FE");
    const std::string antes = linha(6101);
    const std::size_t vistas = screen.seam->messages().size();
    detalhe(6101, [&](TF_OrdemCompraDetalhe& f) {
        ASSERT_TRUE(f.SpeedButton38->isEnabled());
        reloginComprador();
        screen.seam->answer(ui::mrYes);
        EXPECT_EQ(estadoteste::falhaDe([&] { f.SpeedButton38Click(); }), "");
        EXPECT_EQ(situacao(6101), "AP");
        EXPECT_EQ(f.MainTable->field(u"Situação").asText(), QStringLiteral("AP"));
        f.MainTable->field(u"Observação").setText(QStringLiteral("Nota digitada."));
        screen.seam->answer(ui::mrNo);
        esc(f);
        EXPECT_FALSE(f.isVisible());
    });
    // The first approval's user stays; the approval is stamped again.
    EXPECT_EQ(mudou(6101, antes), "situacao");
    EXPECT_EQ(carimbadaAgora(6101, "data_aprovacao"), "t");
    EXPECT_EQ(sql("SELECT string_agg(tipo, ',' ORDER BY id_historico_aprovacao_compra)"
                  " FROM vorta_pec.historico_aprovacao_compra WHERE id_ordem_compra_gado = 6101"),
              "AP,CA,AP");
    const std::vector<QString> todas = screen.seam->messageTexts();
    EXPECT_EQ(std::vector<QString>(todas.begin() + static_cast<std::ptrdiff_t>(vistas), todas.end()),
              (std::vector<QString>{QStringLiteral("Deseja aprovar a ordem selecionada?"),
                                    QStringLiteral("Dados alterados. Deseja gravar o registro?")}));
    EXPECT_EQ(erros(), 0);
}
} // namespace
