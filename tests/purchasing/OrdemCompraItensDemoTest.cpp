/*
 * Runs the purchase order detail dialog over the demonstration data, entering, checking and saving
 * items and payment terms as a buyer would. A test picks a plant, opens an order by key through
 * altera(), works on the tabs inside the callback and then compares the dialog's queries or the
 * database with fixed text. Modal dialogs are driven by a handler given to screen.seam before the
 * click that opens them. The fixture's empresa and linha are shared state that the order list is
 * opened with, so they are set first.
 */
#include "OrdemCompraDetalheTest.h"

#include "platform/db/Error.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ListBox.h"
#include "purchasing/U_DisponibilidadeCaixaDetalhe.h"
#include "purchasing/U_OrdemCompraItens.h"
#include "purchasing/ordem/AbaFormaPagamento.h"
#include "purchasing/ordem/AbaItens.h"

#include <QColor>

namespace {

using Detalhe = TF_OrdemCompraDetalhe;

// The demonstration data set, as a buyer of either plant opens it.
class OrdemCompraItensDemoTest : public OrdemCompraDetalheDemoTest {
protected:
    // abre() takes no arguments, so company and line have to be in the fixture's members before it
    // runs.
    void planta(std::int64_t codigoEmpresa, std::int64_t codigoLinha) {
        empresa = codigoEmpresa;
        linha = codigoLinha;
        abre();
    }
    // Walks the dialog's own query, not a copy, and leaves its cursor at the end. A caller that
    // needs a current row afterwards has to position it again. Two items give "Preço Ok,Preço Ok";
    // no items give an empty string.
    static QString situacoes(db::Query& itens) {
        QStringList s;
        for (itens.first(); !itens.eof(); itens.next())
            s << itens.field(u"DESCRICAO_SITUACAO").asText();
        return s.join(QLatin1Char(','));
    }
};

} // namespace

TEST_F(OrdemCompraItensDemoTest, ATableModeOrderTakesAnItemAtItsNegotiatedPriceAndATerm) {
    planta(1, 1);
    std::map<int, QString> lidas;
    // The three orders are read first and compared afterwards. If a callback did not run,
    // operator[] below would yield an empty text and the comparison would fail.
    for (const int chave : {6010, 6012, 6015}) {
        altera(chave, [&](Detalhe& d) { lidas[chave] = situacoes(*d.itens().Q_Item_Ordem_Compra_Gado); });
    }
    EXPECT_EQ(lidas[6010], QStringLiteral("Preço Ok"));
    EXPECT_EQ(lidas[6012], QStringLiteral("Preço Dentro da Margem"));
    EXPECT_EQ(lidas[6015], QStringLiteral("Preço Acima da Margem"));

    altera(6010, [&](Detalhe& d) {
        // A failed ASSERT_ leaves only this callback; the database checks after altera() still
        // run.
        ASSERT_TRUE(AbaVisivel(d.TabSheetPrecosNegociados));
        d.pageControlItens->setCurrentWidget(d.TabSheetPrecosNegociados);
        EXPECT_EQ(d.itens().QNegociacaoEspecie->recordCount(), 6);
        foto(d, QStringLiteral("oc-precos-negociados"));

        d.pageControlItens->setCurrentWidget(d.tabItens);
        // The handler is registered before the click because the click does not return until the
        // dialog closes. Its return value becomes the dialog's result.
        screen.seam->whileModal([&](QDialog& dlg) {
            auto& itens = static_cast<TF_OrdemCompraItens&>(dlg);
            db::Query& i = *d.itens().Q_Item_Ordem_Compra_Gado;
            // Breed code, species, heads and average weight are typed. No price is passed: the
            // dialog fills it from the negotiated prices, and so the new row reads "Preço Ok".
            digitaItem(itens, i, 1, 3, 12, QStringLiteral("15.2"));
            foto(itens, QStringLiteral("oc-item-dialogo"));
            itens.Grava();
            return ui::mrOk;
        });
        d.itens().SpeedButton6->click();
        // The order came with one item, read above as a single "Preço Ok", so two rows mean that
        // exactly one was added.
        EXPECT_EQ(d.itens().Q_Item_Ordem_Compra_Gado->recordCount(), 2);
        EXPECT_EQ(situacoes(*d.itens().Q_Item_Ordem_Compra_Gado), QStringLiteral("Preço Ok,Preço Ok"));
        foto(d, QStringLiteral("oc-itens"));

        // The 60 % term on the negotiated 30 days becomes one of 45 days.
        d.pageControlItens->setCurrentWidget(d.tabFormaPagamento);
        db::Query& f = *d.formaPagamento().Q_Forma_Pagamento;
        // Both buttons below act with this row current, so the term with code 3 has to be found
        // first.
        ASSERT_TRUE(f.locate(QStringLiteral("Código"), {3}));
        d.formaPagamento().SpeedButton16->click();
        d.formaPagamento().SpeedButton15->click();
        f.field(u"Código").setInteger(4);
        f.field(u"ESPECIE_TITULO").setText(QStringLiteral("DUP"));
        f.field(u"Percentual").setInteger(60);
        f.post();
        EXPECT_EQ(f.recordCount(), 2);
        foto(d, QStringLiteral("oc-formas-pagamento"));
        d.Grava();
    });
    // Each term is read as code:percentage, without decimals. Sorting by date and then percentage
    // fixes the order when two terms share a date; 40 and 60 together cover the whole order.
    EXPECT_EQ(sql("SELECT string_agg(concat(codigo_forma_pagamento, ':', porcentagem::numeric(5,0)), ','"
                  " ORDER BY data, porcentagem) FROM vorta_pec.forma_pagamento_ordem_compra"
                  " WHERE id_ordem_compra_gado = 6010"),
              "4:40,4:60");
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.item_ordem_compra_gado WHERE id_ordem_compra_gado = 6010"),
              "2");
    EXPECT_EQ(erros(), 0);
}

TEST_F(OrdemCompraItensDemoTest, AQuotaOrderShowsItsReleaseItsLimitAndTheCash) {
    planta(2, 3);
    altera(6035, [&](Detalhe& d) {
        EXPECT_EQ(situacoes(*d.itens().Q_Item_Ordem_Compra_Gado), QStringLiteral("Liberado"));
    });
    altera(6037, [&](Detalhe& d) {
        EXPECT_EQ(situacoes(*d.itens().Q_Item_Ordem_Compra_Gado), QStringLiteral("Ag. Liberação"));
        // The colour is read from the grid's model, so no painting is needed. Qt::red is wrapped
        // in a QColor because the two QVariants must hold the same type to be equal.
        EXPECT_EQ(d.itens().DBGrid13->dataModel().data(d.itens().DBGrid13->dataModel().index(0, 0),
                                                       Qt::ForegroundRole),
                  QVariant(QColor(Qt::red)));
        d.pageControlItens->setCurrentWidget(d.tabFormaPagamento);
        // isHidden() tells whether the button itself was hidden, whatever the state of the widgets
        // around it.
        EXPECT_FALSE(d.formaPagamento().btnDisponibilidadeCaixa->isHidden());
        db::Query& f = *d.formaPagamento().Q_Forma_Pagamento;
        ASSERT_EQ(f.recordCount(), 2);
        f.first();
        EXPECT_EQ(f.field(u"STATUS_CX").asText(), QStringLiteral("Excedido"));
        f.next();
        EXPECT_EQ(f.field(u"STATUS_CX").asText(), QStringLiteral("OK"));
        foto(d, QStringLiteral("oc-formas-pagamento-alcada"));
        // The checks above left the cursor on the second term. It goes back to the one marked
        // "Excedido" so that the viewer opens with that term current.
        f.first();
        screen.seam->whileModal([&](QDialog& dlg) {
            auto& viewer = static_cast<TF_DisponibilidadeCaixaDetalhe&>(dlg);
            EXPECT_EQ(viewer.Q_AlcadaCompraDiaria->recordCount(), 7);
            EXPECT_EQ(viewer.Q_AlcadaCompraDiaria->field(u"caixa_disponivel").asDecimal(),
                      db::Decimal(50000));
            foto(viewer, QStringLiteral("oc-disponibilidade-caixa"));
            return ui::mrCancel;
        });
        d.formaPagamento().btnDisponibilidadeCaixa->click();
    });
    EXPECT_EQ(erros(), 0);
}

namespace {

// The demonstration orders that have payment terms: key, company, line.
struct OrdemComPrazo {
    int chave;
    std::int64_t empresa, linha;
};

} // namespace

// The demonstration data is written as the system writes it: every payment
// term of every demonstration order, in both plants, passes the rules its
// save runs (Frigovale's negotiated minimum term among them), so every one
// of them can be edited.
TEST_F(OrdemCompraItensDemoTest, EveryDemonstrationTermPassesTheTermRules) {
    std::vector<OrdemComPrazo> ordens;
    {
        // The block ends the query's life before the first order is opened.
        db::Query q;
        // An order with two terms joins to two rows, hence DISTINCT. Sorting by key keeps the list
        // of refusals in a stable order.
        q.sql().add(
            QStringLiteral("SELECT DISTINCT o.id_ordem_compra_gado, o.codigo_empresa, o.id_linha_producao"
                           "  FROM vorta_pec.ordem_compra_gado o"
                           "  JOIN vorta_pec.forma_pagamento_ordem_compra f ON f.id_ordem_compra_gado = "
                           "o.id_ordem_compra_gado"
                           " ORDER BY 1"));
        q.open();
        for (; !q.eof(); q.next())
            ordens.push_back({static_cast<int>(q.fieldAt(0).asInteger()), q.fieldAt(1).asInteger(),
                              q.fieldAt(2).asInteger()});
    }
    // With an empty list the loop would run no check and the comparison with no refusals would
    // pass, so a minimum number of orders is required first.
    ASSERT_GT(ordens.size(), 20U);
    std::vector<std::string> recusas;
    for (const OrdemComPrazo& o : ordens) {
        // Orders of both plants are mixed in the list, so the order list is filtered again for
        // each one, from 90 days before today to 90 days after.
        empresa = o.empresa;
        linha = o.linha;
        registro->FiltroPadrao(empresa, linha, QDate::currentDate().addDays(-90),
                               QDate::currentDate().addDays(90));
        // The local vector hides the fixture's method of the same name; this-> reaches the method.
        this->ordens().open();
        altera(o.chave, [&](Detalhe& d) {
            db::Query& f = *d.formaPagamento().Q_Forma_Pagamento;
            for (f.first(); !f.eof(); f.next()) {
                // Nothing is typed: the edit only puts the stored term in the state in which its
                // check runs.
                f.edit();
                // The Abort is caught for each term, so one refusal does not hide the next. The
                // order key, the term code and the message shown are kept for the final
                // comparison.
                try {
                    d.formaPagamento().VerificaPendente();
                } catch (const db::Abort&) {
                    recusas.push_back(std::to_string(o.chave) + " " +
                                      f.field(u"Código").asText().toStdString() + ": " +
                                      mensagens().back().toStdString());
                }
                // Runs after a pass and after a refusal alike, so the cursor moves on from a row
                // that is not being edited and nothing is written.
                f.cancel();
            }
            // Answers "no" if leaving asks about changes. When no question comes, the answer is
            // dropped below, or it would be given to a question of the next order.
            screen.seam->answer(ui::mrNo);
            d.B_Sair->click();
            screen.seam->dropUnusedAnswers();
        });
    }
    EXPECT_EQ(recusas, std::vector<std::string>{});
    EXPECT_EQ(erros(), 0);
}

// Orders 6011 and 6106 of Frigovale, with their negotiated term: a term's
// share typed anew and the order saved twice, reopened and left.
TEST_F(OrdemCompraItensDemoTest, AFrigovaleOrdersTermsAreEditedAndSaved) {
    for (const auto& [chave, linhaOrdem] : {std::pair{6011, 1}, std::pair{6106, 1}}) {
        SCOPED_TRACE(chave);
        planta(1, linhaOrdem);
        // The terms are joined in key order, so the same text after the saves means the same code
        // and share on each row.
        const std::string antes =
            sql("SELECT string_agg(concat(codigo_forma_pagamento, ':', porcentagem::numeric(5,0)), ','"
                " ORDER BY id_forma_pagamento_ordem_compra) FROM vorta_pec.forma_pagamento_ordem_compra"
                " WHERE id_ordem_compra_gado = " +
                std::to_string(chave));
        altera(chave, [&](Detalhe& d) {
            d.pageControlItens->setCurrentWidget(d.tabFormaPagamento);
            db::Query& f = *d.formaPagamento().Q_Forma_Pagamento;
            ASSERT_EQ(f.recordCount(), 2);
            f.first();
            // The share goes down by 10 and back, say 60, 50, 60: two real edits whose net effect
            // is nothing.
            const int percentual = static_cast<int>(f.field(u"Percentual").asInteger());
            f.edit();
            f.field(u"Percentual").setInteger(percentual - 10);
            f.post();
            // Goes back to the first term explicitly, wherever the post left the cursor.
            f.first();
            f.edit();
            f.field(u"Percentual").setInteger(percentual);
            f.post();
            // A refused post would leave the row in edit, so the state is the proof that it was
            // accepted. The last message is added only on failure.
            EXPECT_EQ(f.state(), db::Query::State::Browse) << ultimaMensagem().toStdString();
            d.Grava();
            // Enters edit again on the order just saved, so the second save starts from what the
            // first one left.
            d.Altera();
            d.Grava();
        });
        EXPECT_EQ(sql("SELECT string_agg(concat(codigo_forma_pagamento, ':', porcentagem::numeric(5,0)), ','"
                      " ORDER BY id_forma_pagamento_ordem_compra) FROM vorta_pec.forma_pagamento_ordem_compra"
                      " WHERE id_ordem_compra_gado = " +
                      std::to_string(chave)),
                  antes);
        abreEDeixaSemMudar(chave);
    }
    EXPECT_EQ(erros(), 0);
}
