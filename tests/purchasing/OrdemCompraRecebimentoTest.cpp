/*
 * Checks how a purchase order form handles its receiving order, its receipts and the supplier's
 * signature card, with a real database behind it. The fixture adds its rows to those of the base
 * fixture. The form tests change what they need with SQL first, then open order 900 through
 * altera, so the form finds the rows when it loads. Inside the lambda they click or call handlers
 * and compare widgets, dataset fields and stored rows. The last test leaves the form out and calls
 * the stored procedures directly.
 */
#include "OrdemCompraDetalheTest.h"

#include "EstadoOrdemCompraTest.h"

#include "platform/db/Error.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ListBox.h"
#include "purchasing/ordem/AbaRecebimento.h"
#include "runtime/TempFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Orders link to receiving orders: 950 free, 951 linked by order 901; order
// 900 has a receipt of 12 heads; its procedence demands the signature check.
const char* const CadastroRecebimento = R"sql(
UPDATE vorta.config_vorta SET utiliza_ordem_recebimento = 1;
INSERT INTO vorta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, situacao, tipo_registro, procedencia,
  tipo_procedencia, id_entidade_proprietario) VALUES
  (950, 1, 'PE', 'R', 'GOIÁS', 'P', NULL), (951, 1, 'PE', 'R', 'MINAS', 'P', NULL),
  (952, 1, 'PE', 'R', NULL, 'C', 504);
INSERT INTO vorta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, situacao, id_ordem_recebimento)
  VALUES (901, 1, 'PE', 951);
INSERT INTO vorta_ven.transportadora (sequencial_transportadora, razao_social) VALUES (3, 'TRANSBOI LTDA');
INSERT INTO vorta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, data_emissao,
  sequencial_transportadora, placa_caminhao, conferente) VALUES (41, 900, current_date, 3, 'ABC1D23', 'JOÃO');
INSERT INTO vorta_pec.item_recebimento_gado (id_recebimento_gado, id_especie_gado, quantidade) VALUES
  (41, 1, 8), (41, 1, 4);
INSERT INTO vorta_pec.destino_abate (id_destino_abate, descricao, exige_conferencia_assinatura)
  VALUES (30, 'FRIGORÍFICO', 1);
UPDATE vorta_pec.ordem_compra_gado SET id_destino_abate = 30 WHERE id_ordem_compra_gado = 900;
)sql";

// Helpers shared by the tests below. They put a signature card in the database, read the stored
// link back and turn the outcome of a click into a string that can be compared.
class OrdemCompraRecebimentoTest : public OrdemCompraDetalheTest {
protected:
    // The base load has to run first: the SQL added here updates order 900 and hangs receipt 41 on
    // it, but does not insert that order itself.
    void carrega() override {
        OrdemCompraDetalheTest::carrega();
        sql(CadastroRecebimento);
    }
    // Reads the link from the database, not from the form, so a change made only in the dataset
    // does not count. NULL becomes "-", which keeps "no link" apart from an empty result.
    std::string vinculo() { return coluna("coalesce(id_ordem_recebimento::text, '-')"); }
    // Gives the failure of an action as text. The tests expect "" when it goes through, "abort"
    // when it stops after telling the user, and otherwise the error's own text.
    static std::string clica(const std::function<void()>& clique) { return estadoteste::falhaDe(clique); }
    // Stores a card for pecuarista 1. vigencia goes into the SQL unquoted, so it must be an
    // expression such as NULL or current_date + 1; nome and conteudo are placed between quotes and
    // must not contain one.
    void cartao(const std::string& nome, const std::string& conteudo, const std::string& vigencia = "NULL") {
        sql("INSERT INTO vorta_pec.pecuarista_assinatura (id_pecuarista, data_inclusao, data_vigencia,"
            " cartao_assinatura_nome, cartao_assinatura_arquivo) VALUES (1, now(), " +
            vigencia + ", '" + nome + "', convert_to('" + conteudo + "', 'UTF8'))");
    }
    // The panel's state is shown by its background, which Qt keeps under the Window role of the
    // palette.
    static QColor cor(const QWidget* w) { return w->palette().color(QPalette::Window); }
};

// Walks one order through the whole cycle in a single form: no key, search, link, undo, refused
// key. Each step starts from the state the previous one left, so the order of the blocks matters.
TEST_F(OrdemCompraRecebimentoTest, LinkingAReceivingOrder) {
    altera(900, [&](TF_OrdemCompraDetalhe& f) {
        EXPECT_TRUE(f.pnlOrdemRecebimento->isVisibleTo(&f));
        EXPECT_EQ(f.b_vincularOrdemRecebimento->caption(), QStringLiteral("Vincular Recebimento"));
        // No key chosen: told, nothing linked.
        EXPECT_EQ(clica([&] { f.b_vincularOrdemRecebimento->click(); }), "");
        EXPECT_EQ(ultimaMensagem(), QStringLiteral("Informe a Ordem de Recebimento!"));
        EXPECT_EQ(vinculo(), "-");

        // The search offers only the receiving orders nobody links.
        QString oferta;
        // Stands in for the search dialog: it keeps the SQL the form would have offered and
        // answers as if the user had picked order 950.
        f.Pesquisa = [&](const PedidoPesquisa& pedido) {
            oferta = pedido.sql;
            return db::Value(950);
        };
        f.bPesquisaOrdemRecebimento->click();
        // Runs the captured SQL as a subquery to see what the user would be offered. 951 is absent
        // because order 901 holds it. 952 has no procedencia of its own, so the name expected for
        // it comes from its owner, entity 504.
        EXPECT_EQ(sql("SELECT string_agg(concat(\"Código\", '=', \"Procedência\"), ' ' ORDER BY 1) FROM (" +
                      oferta.toStdString() + ") o"),
                  "950=GOIÁS 952=AGROPECUÁRIA BOA VISTA LTDA");
        // Picking a row fills the procedence in the dataset at once, before anything is linked.
        EXPECT_EQ(ordens().field(u"PROCEDENCIA_ORDEM_RECEBIMENTO").asText(), QStringLiteral("GOIÁS"));

        // The key chosen by the search is still in the dataset, so the same click that only gave a
        // message before now stores the link.
        EXPECT_EQ(clica([&] { f.b_vincularOrdemRecebimento->click(); }), "");
        EXPECT_EQ(vinculo(), "950");
        EXPECT_EQ(f.b_vincularOrdemRecebimento->caption(), QStringLiteral("Desfazer Vínculo"));
        // The receipts were read again.
        EXPECT_EQ(f.recebimento().Q_Recebimento->recordCount(), 1);

        // The button works as a toggle: with a link stored, the same click removes it. The key and
        // the procedence must both be emptied, or the form would go on showing an order that is no
        // longer linked.
        EXPECT_EQ(clica([&] { f.b_vincularOrdemRecebimento->click(); }), "");
        EXPECT_EQ(vinculo(), "-");
        EXPECT_EQ(f.b_vincularOrdemRecebimento->caption(), QStringLiteral("Vincular Recebimento"));
        EXPECT_TRUE(ordens().field(u"ID_ORDEM_RECEBIMENTO").isNull());
        EXPECT_TRUE(ordens().field(u"PROCEDENCIA_ORDEM_RECEBIMENTO").isNull());

        // A key the database does not know is refused, the caption kept.
        ordens().field(u"ID_ORDEM_RECEBIMENTO").setInteger(999);
        // The handler is called directly with key 999 in the dataset. The exact error text is left
        // open; what counts is that it fails and that neither the row nor the caption moves.
        EXPECT_NE(clica([&] { f.cabecalho().b_vincularOrdemRecebimentoClick(); }), "");
        EXPECT_EQ(vinculo(), "-");
        EXPECT_EQ(f.b_vincularOrdemRecebimento->caption(), QStringLiteral("Vincular Recebimento"));
        // Drops the edit that still holds 999, so it is not left pending when the form is done.
        ordens().cancel();
    });
}

// A new order has nothing linked and cannot be linked before it is stored.
TEST_F(OrdemCompraRecebimentoTest, ANewOrderOffersNoLinkToUndo) {
    // The link is stored before the form opens, so the caption starts as the undo one and the test
    // can see it change when a new order begins.
    sql("UPDATE vorta_pec.ordem_compra_gado SET id_ordem_recebimento = 950 WHERE id_ordem_compra_gado = 900");
    altera(900, [&](TF_OrdemCompraDetalhe& f) {
        EXPECT_EQ(f.b_vincularOrdemRecebimento->caption(), QStringLiteral("Desfazer Vínculo"));
        f.B_NovoClick();
        ASSERT_EQ(ordens().state(), db::Query::State::Insert);
        EXPECT_EQ(f.b_vincularOrdemRecebimento->caption(), QStringLiteral("Vincular Recebimento"));
        EXPECT_FALSE(f.b_vincularOrdemRecebimento->isEnabled());
        ordens().cancel();
    });
}

// A lot of the order with data_liberacao_fat filled in is enough to lock the link, both in the
// controls and in the handler behind them.
TEST_F(OrdemCompraRecebimentoTest, ALotReleasedForInvoicingLocksTheLink) {
    sql("INSERT INTO vorta_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, "
        "data_liberacao_fat)"
        " VALUES (71, 900, 1, now())");
    altera(900, [&](TF_OrdemCompraDetalhe& f) {
        const std::size_t antes = screen.seam->messages().size();
        for (QWidget* w : std::initializer_list<QWidget*>{
                 f.b_vincularOrdemRecebimento, f.DBEditOrdemRecebimento, f.bPesquisaOrdemRecebimento})
            EXPECT_FALSE(w->isEnabled());
        EXPECT_EQ(screen.seam->messages().size(), antes) << "no message at show";
        ordens().field(u"ID_ORDEM_RECEBIMENTO").setInteger(950);
        // Calling the handler goes past the disabled button and shows that it checks the release
        // itself. It must stop with a message and leave the stored link alone.
        EXPECT_EQ(clica([&] { f.cabecalho().b_vincularOrdemRecebimentoClick(); }), "abort");
        EXPECT_EQ(ultimaMensagem(),
                  QStringLiteral("Operação não permitida! Ordem de Compra Liberada para Faturamento!"));
        EXPECT_EQ(vinculo(), "-");
        ordens().cancel();
    });
}

// Receipt 41 has two items of the same species, 8 and 4 heads. Both the receipt's total and the
// single row of heads must show 12.
TEST_F(OrdemCompraRecebimentoTest, TheReceivingTabListsTheReceiptsAndTheirHeads) {
    altera(900, [&](TF_OrdemCompraDetalhe& f) {
        f.PageControl2->setCurrentWidget(f.TabSheet9);
        ASSERT_EQ(f.recebimento().Q_Recebimento->recordCount(), 1);
        EXPECT_EQ(f.recebimento().Q_Recebimento->field(u"razao_social_transportadora").asText(),
                  QStringLiteral("TRANSBOI LTDA"));
        EXPECT_EQ(f.recebimento().Q_Recebimento->field(u"quantidade").asInteger(), 12);
        ASSERT_EQ(f.recebimento().Q_GadoRecebido->recordCount(), 1);
        EXPECT_EQ(f.recebimento().Q_GadoRecebido->field(u"Quantidade").asInteger(), 12);
        // The heads follow the receipt in focus.
        sql("INSERT INTO vorta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) VALUES (42, "
            "900);"
            "INSERT INTO vorta_pec.item_recebimento_gado (id_recebimento_gado, id_especie_gado, quantidade)"
            " VALUES (42, 1, 3)");
        // Receipt 42 was inserted behind the form's back, so the receipts are read again before
        // moving to the last one. The heads must then change from 12 to 3, and back to 12 on the
        // first receipt.
        f.recebimento().AbreRecebimentos();
        f.recebimento().Q_Recebimento->last();
        EXPECT_EQ(f.recebimento().Q_GadoRecebido->field(u"Código").asInteger(), 42);
        EXPECT_EQ(f.recebimento().Q_GadoRecebido->field(u"Quantidade").asInteger(), 3);
        f.recebimento().Q_Recebimento->first();
        EXPECT_EQ(f.recebimento().Q_GadoRecebido->field(u"Quantidade").asInteger(), 12);
        QStringList titulos;
        // Collects the titles as the user sees them, falling back to the field name where no
        // caption is set. A caption of one blank is not empty and stays as it is. Comparing lists
        // also fixes the column order.
        for (const ui::GridColumn& c : f.recebimento().DBGrid16->columns())
            titulos << (c.caption.isEmpty() ? c.fieldName : c.caption);
        EXPECT_EQ(titulos, (QStringList{"Número", "Data", "Procedência", "Transportadora", " ", "Placa",
                                        "Conferente", "Quantidade"}));
    });
}

TEST_F(OrdemCompraRecebimentoTest, TheSignatureCardPanelTellsTheCardsState) {
    // The date is asked from the database, the same clock that works out current_date + 1 for the
    // card, and in the format the label uses.
    const std::string amanha = sql("SELECT to_char(current_date + 1, 'DD/MM/YYYY')");
    const struct {
        const char* caso;
        const char* vigencia; // nullptr: no card
        // nullptr means the text is not fixed: the expected label is then built from the expiry
        // date in amanha.
        const char* texto;
        QColor cor;
        bool botao;
    } casos[] = {
        {"none", nullptr, "Cartão de Assinatura não Anexado no Cadastro de Pecuarista", QColor(Qt::red),
         false},
        {"valid", "NULL", "Cartão de Assinatura Anexado", QColor(0x00, 0xB9, 0x00), true},
        {"tomorrow", "current_date + 1", nullptr, QColor(Qt::red), false},
    };
    // Each round starts with no card and stores at most one. A NULL vigencia counts as valid,
    // while one dated tomorrow is already shown as expired, with that date, in red and without the
    // view button.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        sql("DELETE FROM vorta_pec.pecuarista_assinatura");
        if (c.vigencia)
            cartao("cartao.pdf", "%PDF-1.4 cartao", c.vigencia);
        altera(900, [&](TF_OrdemCompraDetalhe& f) {
            EXPECT_TRUE(f.pnlCartaoAssinatura->isVisibleTo(&f));
            EXPECT_EQ(f.lblCartaoAssinatura->text(),
                      c.texto ? QString::fromUtf8(c.texto)
                              : QStringLiteral("Cartão de Assinatura Expirado em ") +
                                    QString::fromStdString(amanha));
            EXPECT_EQ(cor(f.pnlCartaoAssinatura), c.cor);
            EXPECT_EQ(f.bVisualizarCartaoAssinatura->isVisibleTo(&f), c.botao);
        });
    }
    // A procedence without the check hides the panel.
    sql("UPDATE vorta_pec.destino_abate SET exige_conferencia_assinatura = 0");
    // The card of the last round is still stored, so the panel can only be hidden because of the
    // destination's setting.
    altera(900, [&](TF_OrdemCompraDetalhe& f) { EXPECT_FALSE(f.pnlCartaoAssinatura->isVisibleTo(&f)); });
}

// Opening a card writes it to disk and hands the path to the document opener. The seam records
// those paths, so the test can inspect the file.
TEST_F(OrdemCompraRecebimentoTest, TheCardOpensOnlyAsAPdfOrImageInsideThePrivateFolder) {
    const QString pasta = runtime::privateTempDir() + QStringLiteral("/DORVALIS");
    // The last row has an accepted extension but a script as content, so a good name alone must
    // not be enough. The second tries to climb out of the folder through its name.
    const struct {
        const char* nome;
        const char* conteudo;
        bool abre;
    } casos[] = {
        {"cartao.pdf", "%PDF-1.4 cartao", true},
        {"../../x.sh", "#!/bin/sh", false},
        {"x.sh", "#!/bin/sh", false},
        {"falso.pdf", "#!/bin/sh", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        sql("DELETE FROM vorta_pec.pecuarista_assinatura");
        cartao(c.nome, c.conteudo);
        altera(900, [&](TF_OrdemCompraDetalhe& f) {
            const std::size_t abertos = screen.seam->openedDocuments().size();
            const std::string falha = clica([&] { f.cabecalho().VisualizaCartaoAssinatura(); });
            if (c.abre) {
                EXPECT_EQ(falha, "");
                ASSERT_EQ(screen.seam->openedDocuments().size(), abertos + 1);
                const QString aberto = screen.seam->openedDocuments().back().path;
                // Compares the folder of the opened file with the expected one, both as absolute
                // paths, and then the bytes with those stored in the database.
                EXPECT_EQ(QFileInfo(aberto).absolutePath(), QFileInfo(pasta).absoluteFilePath());
                QFile lido(aberto);
                ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
                EXPECT_EQ(lido.readAll(), QByteArray(c.conteudo));
                // Masks the folder's permissions down to the read bits of group and others; an
                // empty result means neither can list it.
                EXPECT_EQ(QFileInfo(pasta).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                          QFileDevice::Permissions());
            } else {
                // rfind with position 0 tests only the start of the text, since the reason after
                // the prefix may differ from case to case.
                EXPECT_EQ(falha.rfind("Erro ao Carregar o Cartão de Assinatura!", 0), 0u) << falha;
                EXPECT_EQ(screen.seam->openedDocuments().size(), abertos);
                // The name is joined to the folder as it stands, so for "../../x.sh" this looks
                // two levels up, where a plain join would have written the file.
                EXPECT_FALSE(QFileInfo::exists(QDir(pasta).absoluteFilePath(QString::fromUtf8(c.nome))));
            }
        });
    }
    // A card row without a file name.
    sql("UPDATE vorta_pec.pecuarista_assinatura SET cartao_assinatura_nome = NULL");
    altera(900, [&](TF_OrdemCompraDetalhe& f) {
        // A missing file name is not treated as an error: the call ends normally and only a
        // message is shown.
        EXPECT_EQ(clica([&] { f.cabecalho().VisualizaCartaoAssinatura(); }), "");
        EXPECT_EQ(ultimaMensagem(), QStringLiteral("Cartão de Assinatura não Anexado! Verifique."));
    });
}

// The calls run in order on the same rows. The first links 900 to 950, the refused ones must leave
// that alone, and the accepted undo clears it, which is why the link reads "-" after the loop.
TEST_F(OrdemCompraRecebimentoTest, TheLinkAndModificationProceduresRefuseWhatTheyDoNotKnow) {
    const struct {
        const char* chamada;
        bool aceita;
    } casos[] = {
        {"vincular_ordem_recebimento(900, 950)", true},
        {"vincular_ordem_recebimento(900, 901)", false}, // a purchase, not a receiving order
        {"vincular_ordem_recebimento(900, 951)", false}, // linked by order 901
        {"vincular_ordem_recebimento(999, 952)", false},
        {"desvincular_ordem_recebimento(999)", false},
        {"desvincular_ordem_recebimento(900)", true},
        {"gera_log_modificao_oc(999)", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chamada);
        bool aceitou = true;
        // A procedure refuses by raising an error, which reaches the test as an exception; a call
        // that returns counts as accepted.
        try {
            sql(std::string("CALL vorta_pec_pkg_ordem_compra_gado.") + c.chamada);
        } catch (const std::exception&) {
            aceitou = false;
        }
        EXPECT_EQ(aceitou, c.aceita);
    }
    EXPECT_EQ(vinculo(), "-");
    // A modification keeps the order's items and terms of that moment.
    sql("INSERT INTO vorta_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado,"
        " id_especie_gado, quantidade) VALUES (1, 900, 1, 40)");
    sql("INSERT INTO vorta_pec.forma_pagamento_ordem_compra (id_ordem_compra_gado, data, porcentagem)"
        " VALUES (900, current_date, 100)");
    // The item and the payment term are inserted before this call because it copies what the order
    // holds at that moment.
    sql("CALL vorta_pec_pkg_ordem_compra_gado.gera_log_modificao_oc(900)");
    const std::string id =
        sql("SELECT id_modifica_oc FROM vorta_pec.modifica_oc WHERE id_ordem_compra_gado = 900");
    // The order itself must point to the modification just written, not only the other way round.
    EXPECT_EQ(coluna("id_modifica_oc"), id);
    // Counts the copied items and terms under that modification; "1/1" stands for the one item of
    // 40 heads and the one term of 100 percent.
    EXPECT_EQ(
        sql("SELECT concat((SELECT count(*) FROM vorta_pec.modifica_oc_item WHERE id_modifica_oc = " + id +
            "), '/', (SELECT count(*) FROM vorta_pec.modifica_oc_prazo WHERE id_modifica_oc = " + id + "))"),
        "1/1");
}

} // namespace
