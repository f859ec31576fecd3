/*
 * Exercises the title's detail form as a user reaches it, through the title browser, and compares
 * fields, messages and stored rows. The form works on the browser's own query, which q() returns,
 * so a test changes fields there, calls a page's exit handler or the save, and reads the result
 * through sql or coluna. abre has the action ready before it clicks Altera, because the click
 * returns only once the dialog has closed. Derived fixtures add payments, the data of a settled
 * advance, or a new advance that is filled before the form opens.
 */
#include "PayablesTest.h"
#include "fixtures/Screenshot.h"
#include "framework/U_Preview.h"
#include "payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payables/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "payables/titulo/PaginaCabecalho.h"
#include "payables/titulo/PaginaConversao.h"
#include "payables/titulo/PaginaDistribuicao.h"
#include "payables/titulo/PaginaDocumento.h"
#include "payables/titulo/PaginaFavorecido.h"
#include "payables/titulo/PaginaHistoricoPagamento.h"
#include "payables/titulo/PaginaNotaEntrada.h"
#include "payables/titulo/Titulo_Modalidades.h"
#include "platform/report/PageViewer.h"
#include "platform/report/Render.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/FieldFit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menus.h"

#include <QDir>
#include <QPixmap>
#include <QTest>
#include <functional>
#include <vector>

namespace {

// The title's detail, reached through the browser as the purchase order reaches it.
class TituloPagarDetalheTest : public PayablesTest {
protected:
    void SetUp() override {
        PayablesTest::SetUp();
        // Payee accounts are kept by entity, so each supplier is tied to one: 501 to 901, the
        // person 601 to 902, the company 602 to 903. The payee tests rely on these pairs, and on
        // 601 having a CPF and 602 a CNPJ.
        sql("INSERT INTO vorta_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade) VALUES"
            " (901, 901, 'BOIADEIRA', 'J'), (902, 902, 'JOAO DA SILVA', 'F'), (903, 903, 'AGROPECUARIA X', "
            "'J')");
        sql("UPDATE vorta_mat.fornecedor SET id_entidade = 901 WHERE codigo_fornecedor = 501");
        sql("INSERT INTO vorta_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, situacao, "
            "id_entidade) VALUES (601, 'JOAO DA SILVA', 'F', '123.456.789-09', 'A', 902),"
            " (602, 'AGROPECUARIA X LTDA', 'J', '11.222.333/0001-81', 'A', 903)");
    }

    // Shows the stored title through the browser's Altera and runs the action while it is on screen.
    void abre(int chave, const std::function<void()>& acao) {
        // All three filters go on so that open, settled and overdue titles can be found; a filter
        // left off by an earlier step could hide the title wanted. Rows have to be stored before
        // this search, which is what reads them.
        lista->CB_Abertos->setChecked(true);
        lista->CB_Liquidados->setChecked(true);
        lista->CB_Vencidos->setChecked(true);
        lista->B_PesquisaClick();
        // A failed ASSERT here leaves abre only, not the test: the action is then not run, and the
        // statements after the call still are.
        ASSERT_TRUE(titulos().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {chave}));
        // The reference to acao holds because the dialog is shown inside the click below, before
        // abre returns. The dialog ends with Cancel, so an action that wants its changes stored
        // has to call the save itself.
        screen.seam->whileModal([&](QDialog&) {
            acao();
            return ui::mrCancel;
        });
        lista->B_Altera->click();
    }
    std::string coluna(const std::string& col, int chave) {
        // col goes into the SELECT as it stands, so it may be an expression: "data_vencimento =
        // current_date + 3" gives "t" when it holds, and concat shows a null column as nothing.
        return sql("SELECT " + col +
                   " FROM vorta_fin.titulo_pagar WHERE sequencial_titulo_pagar = " + std::to_string(chave));
    }
    // One query serves the browser's list and the detail form, so a field set here is what the
    // form's controls show and its save writes.
    db::Query& q() { return titulos(); }
    QString texto(const char* campo) { return q().field(QString::fromLatin1(campo)).asText(); }
};

QDateTime meiaNoite(const QDate& d) {
    // Due and discount dates are whole days; midnight keeps the hour of the run out of them.
    return QDateTime(d, QTime(0, 0));
}

// ApuraValorLiquido is given the day to value at, so each case picks its own "today" around one
// Saturday and the result does not hang on the weekday the tests run. The cases all start from an
// amount of 1000.
TEST_F(TituloPagarDetalheTest, TheNetValueFollowsDueDateDiscountsAndAbatement) {
    // A Saturday after today, and the days around it.
    QDate sabado = QDate::currentDate().addDays(7);
    // The start is a week ahead, so the Saturday found lies 7 to 13 days after today.
    while (sabado.dayOfWeek() != Qt::Saturday)
        sabado = sabado.addDays(1);
    struct Caso {
        const char* nome;
        std::function<void(db::Query&)> monta;
        QDate hoje;
        const char* esperado;
    };
    const QDate d = sabado;
    const Caso casos[] = {
        {"due Saturday, looked at on Monday",
         [&](db::Query& t) {
             // A title due on Saturday may still be paid on Monday: two days have passed, yet
             // neither the fine nor the daily interest is added.
             t.field(u"DATA_VENCIMENTO_ORIGINAL").setDateTime(meiaNoite(d));
             t.field(u"MULTA").setInteger(20);
             t.field(u"MORA_DIARIA").setDecimal(db::Decimal::parse(u"0.33"));
         },
         d.addDays(2), "1000"},
        {"due Saturday, looked at on Tuesday",
         [&](db::Query& t) {
             // From Tuesday on the delay counts from the Saturday itself: 1000 + 20 + 3 x 0.33 =
             // 1020.99. Counted from Monday it would be 1020.33.
             t.field(u"DATA_VENCIMENTO_ORIGINAL").setDateTime(meiaNoite(d));
             t.field(u"MULTA").setInteger(20);
             t.field(u"MORA_DIARIA").setDecimal(db::Decimal::parse(u"0.33"));
         },
         d.addDays(3), "1020.99"},
        {"5 % until today",
         [&](db::Query& t) {
             // The discount date is inclusive: 5 % of 1000 is 50, and on the date itself the
             // result is 950. The next case looks at the same title one day later and gets the
             // full 1000.
             t.field(u"DATA_VENCIMENTO_ORIGINAL").setDateTime(meiaNoite(d.addDays(30)));
             t.field(u"DESCONTO").setInteger(5);
             t.field(u"DESC_TIPO_DESCONTO").setText(QStringLiteral("%"));
             t.field(u"DATA_DESCONTO").setDateTime(meiaNoite(d));
         },
         d, "950"},
        {"5 % the day after",
         [&](db::Query& t) {
             t.field(u"DATA_VENCIMENTO_ORIGINAL").setDateTime(meiaNoite(d.addDays(30)));
             t.field(u"DESCONTO").setInteger(5);
             t.field(u"DESC_TIPO_DESCONTO").setText(QStringLiteral("%"));
             t.field(u"DATA_DESCONTO").setDateTime(meiaNoite(d));
         },
         d.addDays(1), "1000"},
        {"abatement with both discounts takes only the fixed one",
         [&](db::Query& t) {
             // 1000 - 100 - 50 = 850. The daily discount of 30 for the one day left would bring it
             // to 820, but it gives way to the fixed one.
             t.field(u"ABATIMENTO").setInteger(100);
             t.field(u"DESCONTO").setInteger(50);
             t.field(u"DESC_TIPO_DESCONTO").setText(QStringLiteral("$"));
             t.field(u"DATA_DESCONTO").setDateTime(meiaNoite(d));
             t.field(u"DESCONTO_DIARIO").setInteger(30);
             t.field(u"DATA_VENCIMENTO_ORIGINAL").setDateTime(meiaNoite(d.addDays(1)));
         },
         d, "850"},
        {"daily discount before the due date and the slip fee",
         [&](db::Query& t) {
             // Ten days early at 2 a day is 20 off, and the slip fee goes on top: 1000 - 20 + 3.5
             // = 983.5.
             t.field(u"DESCONTO_DIARIO").setInteger(2);
             t.field(u"TAXA_BOLETO").setDecimal(db::Decimal::parse(u"3.5"));
             t.field(u"DATA_VENCIMENTO_ORIGINAL").setDateTime(meiaNoite(d.addDays(10)));
         },
         d, "983.5"},
        {"settled",
         [&](db::Query& t) {
             // A settlement date brings the value to zero, even with a fine set and 40 days gone
             // by.
             t.field(u"DATA_BAIXA").setDateTime(meiaNoite(d));
             t.field(u"MULTA").setInteger(20);
         },
         d.addDays(40), "0"},
        {"no due date accrues nothing",
         [&](db::Query& t) {
             // Without a due date there is no delay to count, so the fine and the daily interest
             // stay out; a null must not be read as a very old date.
             t.field(u"MULTA").setInteger(20);
             t.field(u"MORA_DIARIA").setInteger(1);
         },
         d, "1000"},
    };
    lista->B_PesquisaClick();
    for (const Caso& c : casos) {
        // The row exists only in the query: each case inserts it, values it and cancels, so no
        // case sees the fields of the one before and no title is stored.
        q().insert();
        q().field(u"VALOR").setInteger(1000);
        c.monta(q());
        EXPECT_EQ(TPaginaDocumento::ApuraValorLiquido(q(), c.hoje),
                  db::Decimal::parse(QString::fromLatin1(c.esperado)))
            << c.nome << ": " << TPaginaDocumento::ApuraValorLiquido(q(), c.hoje).toString().toStdString();
        q().cancel();
    }
}

// Fine and interest can be given as a rate or as an amount, and the exit handler of one field sets
// or clears the others. The handlers are called directly, after the field is set, in place of a
// user leaving the edit.
TEST_F(TituloPagarDetalheTest, AmountRulesKeepFinesInterestAndDiscountsConsistent) {
    titulo({.chave = 1});
    abre(1, [&] {
        TF_Titulo_Pagar_Detalhe& d = detalhe();
        // The title is worth 1000, so a rate of 2 gives a fine of 20, and the 0.033 below gives a
        // daily interest of 0.33.
        q().field(u"JUROS_MULTA").setInteger(2);
        d.Documento->dbMultaPercExit();
        EXPECT_EQ(q().field(u"MULTA").asDecimal(), db::Decimal(20));
        q().field(u"JUROS_MORA").setDecimal(db::Decimal::parse(u"0.033"));
        // An amount is planted so that its clearing can be seen; a zero from the start would prove
        // nothing.
        q().field(u"VALOR_JUROS").setInteger(15);
        d.Documento->dbMoraPercExit();
        EXPECT_EQ(q().field(u"MORA_DIARIA").asDecimal(), db::Decimal::parse(u"0.33"));
        EXPECT_TRUE(q().field(u"VALOR_JUROS").asDecimal().isZero())
            << "daily interest clears the interest value";

        // The other way round: an interest amount clears both the daily interest and its rate.
        q().field(u"VALOR_JUROS").setInteger(15);
        d.Documento->DBEdit12Exit();
        EXPECT_TRUE(q().field(u"MORA_DIARIA").asDecimal().isZero());
        EXPECT_TRUE(q().field(u"JUROS_MORA").asDecimal().isZero());

        // A daily discount and a fixed one exclude each other, and the one left last wins. The
        // fixed discount's date goes with it, since it would have nothing to apply to.
        q().field(u"DESCONTO").setInteger(10);
        q().field(u"DATA_DESCONTO").setDateTime(meiaNoite(QDate::currentDate()));
        q().field(u"DESCONTO_DIARIO").setInteger(3);
        d.Documento->DBEdit16Exit();
        EXPECT_TRUE(q().field(u"DESCONTO").asDecimal().isZero()) << "a daily discount clears the fixed one";
        EXPECT_TRUE(q().field(u"DATA_DESCONTO").isNull());
        q().field(u"DESCONTO").setInteger(10);
        d.Documento->VuviveDBCalcEdit4Exit();
        EXPECT_TRUE(q().field(u"DESCONTO_DIARIO").asDecimal().isZero()) << "and the reverse";
        EXPECT_TRUE(d.Documento->DBDateEdit4->isEnabled());
    });
}

TEST_F(TituloPagarDetalheTest, AForeignCurrencyShowsTodaysQuotationAndOneWithoutQuotationStaysUnconverted) {
    // Currency 2 gets a quotation for today and currency 3 is created without one. Its lookup must
    // come back null, because a rate of 1 would pass euros off as reais; only currency 1 is
    // expected to convert at 1.
    sql("INSERT INTO vorta_fin.valor_indice (codigo_indice, data, valor) VALUES (2, current_date, 5.2874)");
    sql("INSERT INTO vorta_fin.indice (codigo_indice, descricao, cifra) VALUES (3, 'Euro', 'EUR')");
    titulo({.chave = 1});
    abre(1, [&] {
        TF_Titulo_Pagar_Detalhe& d = detalhe();
        q().field(u"CODIGO_INDICE").setInteger(2);
        // Field and edit are both set by hand, because the exit handler is called without the
        // typing that would carry the text into the field.
        d.Documento->DBEdit4->setText(QStringLiteral("2"));
        d.Documento->DBEdit4Exit();
        // The text shows three decimals, 5,287, while BuscaValorIndice further down returns the
        // full 5.2874.
        EXPECT_EQ(texto("COTACAO_DIA"),
                  QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - 5,287"));
        EXPECT_FALSE(d.Documento->Label45->isHidden());
        EXPECT_EQ(texto("DESCRICAO_INDICE"), "Dólar Americano");
        EXPECT_FALSE(d.Documento->pnlFechamentoCambio->isHidden());
        EXPECT_EQ(d.Documento->BuscaValorIndice(db::Value(2)).asDecimal(), db::Decimal::parse(u"5.2874"));
        EXPECT_TRUE(d.Documento->BuscaValorIndice(db::Value(3)).isNull()) << "no quotation, no 1:1";
        EXPECT_EQ(d.Documento->BuscaValorIndice(db::Value(1)).asDecimal(), db::Decimal(1));
    });
}

// A dollar contract title is valued at its exchange contract's rate, in the
// list and in the payment history's summary; other titles at the day's.
TEST_F(TituloPagarDetalheTest, AContractTitleIsValuedAtItsExchangeContractsRate) {
    sql("INSERT INTO vorta_fin.valor_indice (codigo_indice, data, valor) VALUES (2, current_date, 5.2874)");
    titulo({.chave = 1, .origem = "T", .valor = 1000});
    titulo({.chave = 2, .origem = "D", .valor = 1000});
    titulo({.chave = 3, .origem = "T", .valor = 1000});
    // Contract 40 has a rate and 41 has none. Title 1 is thus worth 1000 x 4.95 = 4950, while
    // title 3, though it has a contract, falls back to the day's 5.2874 and comes to 5287.4 like
    // title 2, which has no contract.
    sql("INSERT INTO vorta_fin.contrato_cambio (id_contrato_cambio, sequencial_titulo_pagar, data_contrato,"
        " valor_cambio) VALUES (40, 1, current_date - 30, 4.95), (41, 3, current_date - 30, NULL)");
    sql("UPDATE vorta_fin.titulo_pagar SET codigo_indice = 2");
    sql("UPDATE vorta_fin.titulo_pagar SET id_contrato_cambio = 40 WHERE sequencial_titulo_pagar = 1");
    sql("UPDATE vorta_fin.titulo_pagar SET id_contrato_cambio = 41 WHERE sequencial_titulo_pagar = 3");
    struct Caso {
        int chave;
        const char* valor;
        const char* mostrado;
        const char* taxa;
    };
    const Caso casos[] = {{1, "4950", "4.950,00", "4.95"},
                          {2, "5287.4", "5.287,40", "5.2874"},
                          {3, "5287.4", "5.287,40", "5.2874"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        abre(c.chave, [&] {
            EXPECT_EQ(q().field(u"VALOR_TITULO").asDecimal(),
                      db::Decimal::parse(QString::fromLatin1(c.valor)));
            EXPECT_EQ(q().field(u"VALOR_CAMBIO").asDecimal(),
                      db::Decimal::parse(QString::fromLatin1(c.taxa)));
            // The list's value was checked above as a number; the history page shows the same
            // amount as text, and the two have to agree.
            detalhe().PageControl1->setCurrentWidget(detalhe().TabSheet3);
            EXPECT_EQ(detalhe().HistoricoPagamento->txtOriginalN->text(), c.mostrado);
        });
    }
}

// What a field refuses names it as the form shows it: every field the title's
// form edits has the caption it is laid under, not its column's name.
TEST_F(TituloPagarDetalheTest, EveryFieldTheFormEditsIsNamedByItsCaption) {
    titulo({.chave = 1});
    abre(1, [&] {
        // The form is searched for its controls, so a new edit without a caption is caught without
        // being named here. Left out are plain display texts, controls on other queries and
        // controls with no field.
        for (QWidget* w : detalhe().findChildren<QWidget*>()) {
            const auto* c = dynamic_cast<const ui::DataControl*>(w);
            if (!c || qobject_cast<ui::DBText*>(w) || c->dataSet() != &q() || !c->field())
                continue;
            EXPECT_FALSE(c->field()->options().displayLabel.isEmpty()) << w->objectName().toStdString();
        }
        // One text and one numeric column cover the two ways a value can be too large: 40
        // characters for the text, 16 digits for the amount.
        const std::pair<const char*, const char*> limites[] = {
            {"NUMERO_TITULO_BANCO", "Texto maior que o tamanho permitido para o campo \"Nº Título Banco\""},
            {"VALOR_JUROS", "Valor numérico fora do limite permitido para o campo \"Valor Juros\""}};
        for (const auto& [coluna, mensagem] : limites) {
            const db::Field& f = q().field(QString::fromLatin1(coluna));
            const bool texto = f.dataType() == db::DataType::Text;
            const QString digitado(texto ? 40 : 16, u'9');
            // requireFits gives its message and then aborts, so the text is read from mensagens
            // afterwards. Its start alone is compared, because the message may go on after the
            // caption.
            EXPECT_THROW(
                ui::requireFits(f, texto ? db::Value(digitado) : db::Value(db::Decimal::parse(digitado)),
                                digitado),
                db::Abort);
            EXPECT_TRUE(mensagens().back().startsWith(QString::fromUtf8(mensagem)))
                << mensagens().back().toStdString();
        }
    });
}

TEST_F(TituloPagarDetalheTest, TheTitleNumberLosesAccentsAndCharactersBanksRefuse) {
    // In these cases each character gives one character: accents go, and signs become a full stop.
    // Ç is left alone while Ã turns into A, and the ordinal signs and a lone acute accent count as
    // signs, so three of them give "...".
    const std::pair<const char*, const char*> casos[] = {{"NF$123 ÇÃO", "NF.123 ÇAO"},
                                                         {"a@b^c~d`e", "a.b.c.d.e"},
                                                         {"ÉÍÓÚ àèìòù", "EIOU aeiou"},
                                                         {"ªº´", "..."}};
    for (const auto& [de, para] : casos)
        EXPECT_EQ(TPaginaCabecalho::SanitizaNumero(QString::fromUtf8(de)), QString::fromUtf8(para)) << de;
}

// A title paid once by bank, once reversed, and an invoice payment waiting for approval.
class HistoricoTest : public TituloPagarDetalheTest {
protected:
    void pagamentos() {
        // Movement 1 is the payment of 400, movement 2 its reversal and movement 3 the payment of
        // 600 that stands. Only movement 3 has a row in pagamento_titulo; the other two are known
        // through estorno_pagamento_titulo, which names 1 as reversed and 2 as made by the
        // reversal. The 250 waiting for approval sits in pagamento_fatura_wf.
        titulo({.chave = 1, .valor = 1000});
        sql("INSERT INTO vorta_fin.movimento_bancario (sequencial_movimento_bancario, data, especie, "
            "documento, valor, "
            "situacao) VALUES (1, current_date - 3, 'TED', '77', 400, 'C'), (2, current_date - 2, 'EST', "
            "'77', 400, "
            "'P'), (3, current_date - 1, 'TED', '78', 600, 'P')");
        sql("INSERT INTO vorta_fin.pagamento_titulo (sequencial_titulo_pagar, codigo_tipo_baixa, "
            "data_pagamento, "
            "valor_liquido, valor_bruto, sequencial_movimento_bancario, usuario) VALUES (1, 1, current_date "
            "- 1, 600, "
            "600, 3, 'X')");
        sql("INSERT INTO vorta_fin.estorno_pagamento (id_estorno_pagamento, data, usuario) VALUES (1, "
            "current_date "
            "- 2, 'X')");
        sql("INSERT INTO vorta_fin.estorno_pagamento_titulo (id_estorno_pagamento, sequencial_titulo_pagar, "
            "codigo_tipo_baixa, id_movimento_estornado, id_movimento_gerado, valor_bruto, valor_liquido) "
            "VALUES "
            "(1, 1, 1, 1, 2, 400, 400)");
        sql("INSERT INTO vorta_ger.pagamento_fatura_wf (sequencial_titulo_pagar, data, valor_bruto, "
            "valor_liquido) "
            "VALUES (1, current_date, 250, 250)");
    }
};

// The one row of estorno_pagamento_titulo gives two history rows, the payment and its reversal, so
// with the standing payment and the waiting one there are four. Each is flattened to reversal
// flag, state, net value, reconciled mark and document; the "*" falls to movement 1, the one
// stored with state C.
TEST_F(HistoricoTest, AReversalShowsTwoRowsInRedAndNetsToNothing) {
    pagamentos();
    abre(1, [&] {
        TF_Titulo_Pagar_Detalhe& d = detalhe();
        db::Query& b = *d.Q_Baixa;
        ASSERT_EQ(b.recordCount(), 4);
        std::vector<QString> linhas;
        for (b.first(); !b.eof(); b.next())
            linhas.push_back(b.field(u"ESTORNO").asText() + QLatin1Char('|') + b.field(u"SITUACAO").asText() +
                             QLatin1Char('|') + b.field(u"VALOR_LIQUIDO").asText() + QLatin1Char('|') +
                             b.field(u"CONCILIADO").asText() + QLatin1Char('|') +
                             b.field(u"DOCUMENTO").asText());
        EXPECT_EQ(linhas, (std::vector<QString>{"0|Aprovado|400.00|*|(TED) 77", "1|Aprovado|400.00||(EST) 77",
                                                "0|Aprovado|600.00||(TED) 78",
                                                "0|Aguardando Aprovação|250.00||(TIT) NF-1"}));
        // The reversal is red; the approved sum counts the reversed payment out, the pending one not in.
        d.PageControl1->setCurrentWidget(d.TabSheet3);
        // Row 1 is the reversal and must be coloured; row 0, the payment it undoes, has no colour
        // of its own and takes the default.
        EXPECT_EQ(
            d.HistoricoPagamento->DBGrid1->dataModel().cellStyle(1, 0, Qt::ForegroundRole).value<QColor>(),
            QColor(Qt::red));
        EXPECT_FALSE(
            d.HistoricoPagamento->DBGrid1->dataModel().cellStyle(0, 0, Qt::ForegroundRole).isValid());
        // Two sums over the same rows: the settled value is 400 - 400 + 600 = 600, while the sum
        // of settlements without a modality also takes the 250 that waits.
        EXPECT_EQ(b.field(u"VALOR_LIQUIDADO").asDecimal(), db::Decimal(600));
        EXPECT_EQ(d.HistoricoPagamento->SomaBaixasSemModalidade(), db::Decimal(850))
            << "400 - 400 + 600 + 250";
        EXPECT_TRUE(d.HistoricoPagamento->b_imprimir->isEnabled());
        // Its printout: the preview of the history.
        screen.seam->whileModal([](QDialog&) { return ui::mrCancel; });
        d.HistoricoPagamento->MenuItem6->click();
        EXPECT_EQ(screen.seam->modalForms().back(), "F_Preview");
    });
}

TEST_F(HistoricoTest, AnEmptyHistoryHasNothingToPrintAndTheCaptionsDoNotGrow) {
    titulo({.chave = 1});
    // The second round shows the same form object again; a caption built by adding to its old text
    // would come out longer then.
    for (int vez = 0; vez < 2; ++vez)
        abre(1, [&] {
            TF_Titulo_Pagar_Detalhe& d = detalhe();
            EXPECT_TRUE(d.Q_Baixa->isEmpty());
            EXPECT_FALSE(d.HistoricoPagamento->b_imprimir->isEnabled());
            EXPECT_EQ(d.HistoricoPagamento->lbMoedaNacional->text(), "Moeda Nacional (R$) ");
            // The disabled button is not the only guard: the handler called directly refuses too,
            // and the list of forms at the end shows that no preview came up.
            EXPECT_THROW(d.HistoricoPagamento->b_imprimirClick(), db::Abort);
            EXPECT_EQ(mensagens().back(), "Não há Dados para Imprimir! ");
            // Without settlements the open amount is the updated value.
            EXPECT_EQ(d.HistoricoPagamento->txtAbertoN->text(), "1.000,00");
        });
    EXPECT_EQ(screen.seam->modalForms(),
              (std::vector<QString>{"F_Titulo_Pagar_Detalhe", "F_Titulo_Pagar_Detalhe"}));
}

TEST_F(HistoricoTest, TwoForeignPaymentCurrenciesBothShow) {
    sql("INSERT INTO vorta_fin.indice (codigo_indice, descricao, cifra) VALUES (3, 'Euro', 'EUR')");
    titulo({.chave = 1});
    sql("UPDATE vorta_fin.titulo_pagar SET codigo_indice = 2 WHERE sequencial_titulo_pagar = 1");
    // One payment in each currency, 100 in dollars and 50 in euros. A single foreign total would
    // mix them, so the summary keeps a caption and a sum for each.
    sql("INSERT INTO vorta_fin.pagamento_titulo (sequencial_titulo_pagar, codigo_tipo_baixa, data_pagamento, "
        "valor_liquido, moeda_pagamento) VALUES (1, 1, current_date - 2, 100, 2), (1, 1, current_date - 1, "
        "50, 3)");
    abre(1, [&] {
        TF_Titulo_Pagar_Detalhe& d = detalhe();
        EXPECT_EQ(d.HistoricoPagamento->LbEstrangeira1->text(), "Liquidado (US$) ");
        EXPECT_EQ(d.HistoricoPagamento->LbEstrangeira2->text(), "Liquidado (EUR) ");
        EXPECT_FALSE(d.HistoricoPagamento->LbEstrangeira1->isHidden());
        EXPECT_FALSE(d.HistoricoPagamento->LbEstrangeira2->isHidden());
        EXPECT_EQ(d.HistoricoPagamento->Q_Resumo->field(u"valor_liquidado1_e").asDecimal(), db::Decimal(100));
        EXPECT_EQ(d.HistoricoPagamento->Q_Resumo->field(u"valor_liquidado2_e").asDecimal(), db::Decimal(50));
    });
}

// Compensation of an advance: value, compensated, reimbursed, balance.
TEST_F(TituloPagarDetalheTest, TheAdvanceCompensationCountsInvoicesDueDatesAndPayments) {
    sql("INSERT INTO vorta_ger.empenho (codigo_empenho, descricao) VALUES (10, 'COMPRA DE GADO')");
    sql("INSERT INTO vorta_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, valor_total) VALUES "
        "(70, 1500, 1200), (71, 1501, 900)");
    struct Caso {
        const char* nome;
        std::function<void()> monta;
        std::vector<std::string> esperado; // valor|compensado|ressarcido|saldo, or none
    };
    int chave = 0;
    // Each call stores one more advance under the next key and leaves that key in chave, which the
    // cases and the query below read. The advance's value comes from the cost row of 1000: without
    // it the last case gets no row at all.
    const auto adiantamento = [&](const char* situacao = "N") {
        ++chave;
        titulo({.chave = chave, .origem = "A"});
        sql("UPDATE vorta_fin.titulo_pagar SET situacao_aprovacao = '" + std::string(situacao) +
            "' WHERE sequencial_titulo_pagar = " + std::to_string(chave));
        sql("INSERT INTO vorta_fin.custo_titulo_pagar (sequencial_titulo_pagar, codigo_empenho, valor) "
            "VALUES (" +
            std::to_string(chave) + ", 10, 1000)");
    };
    const std::string k = "sequencial_titulo_pagar = ";
    // What is compensated stops at the value of the advance: the invoice of 1200 counts as 1000
    // and leaves 0.00. Two due dates of 300 count as 600 and leave 400, though their rows are
    // identical. State R and a missing cost row both give no row, not a row of zeros.
    const Caso casos[] = {
        {"alone", [&] { adiantamento(); }, {"1000.00|0|0|1000.00"}},
        {"one invoice of 1200",
         [&] {
             adiantamento();
             sql("UPDATE vorta_fin.titulo_pagar SET sequencial_nota_entrada = 70 WHERE " + k +
                 std::to_string(chave));
         },
         {"1000.00|1000.00|0|0.00"}},
        {"two due dates of 300",
         [&] {
             adiantamento();
             sql("INSERT INTO vorta_mat.vencimentos_nota VALUES (71, " + std::to_string(chave) +
                 ", 300), (71, " + std::to_string(chave) + ", 300)");
         },
         {"1000.00|600.00|0|400.00"}},
        {"not approved", [&] { adiantamento("R"); }, {}},
        {"without a cost row",
         [&] {
             adiantamento();
             sql("DELETE FROM vorta_fin.custo_titulo_pagar WHERE " + k + std::to_string(chave));
         },
         {}},
    };
    for (const Caso& c : casos) {
        c.monta();
        // The query is run by itself, without the dialog. It is closed and opened around the new
        // key, so the rows read belong to the title just made.
        detalhe().NotaEntrada->Q_Total->close();
        detalhe().NotaEntrada->Q_Total->param(u"CHAVE").setInteger(chave);
        detalhe().NotaEntrada->Q_Total->open();
        std::vector<std::string> linhas;
        for (db::Query& t = *detalhe().NotaEntrada->Q_Total; !t.eof(); t.next())
            linhas.push_back((t.field(u"VALOR_ADIANTAMENTO").asText() + QLatin1Char('|') +
                              t.field(u"T_COMPENSADO").asText() + QLatin1Char('|') +
                              t.field(u"T_RESARCIDO").asText() + QLatin1Char('|') +
                              t.field(u"SALDO").asText())
                                 .toStdString());
        EXPECT_EQ(linhas, c.esperado) << c.nome;
    }
    // On screen: the tab is "Compensação" with its totals.
    abre(1, [&] {
        TF_Titulo_Pagar_Detalhe& d = detalhe();
        EXPECT_EQ(d.PageControl1->tabText(d.PageControl1->indexOf(d.TabSheet6)), "Compensação");
        EXPECT_FALSE(d.NotaEntrada->p_Total->isHidden());
        EXPECT_EQ(d.NotaEntrada->txtSaldo->text(), d.NotaEntrada->txtValorTitulo->text());
        EXPECT_EQ(d.NotaEntrada->txtSaldo->text(), "1.000,00");
    });
}

TEST_F(TituloPagarDetalheTest, ThePayeeMustBeAnAccountOfTheSupplier) {
    sql("INSERT INTO vorta_fin.banco (codigo_banco, nome) VALUES (901, 'BANCO DO CERRADO'), (902, 'BANCO DO "
        "VALE')");
    // Accounts 1 and 2 both lead from entity 901 to 902, so payee 601 has two to choose from;
    // account 3 leads to 903, which is payee 602. No account leads to supplier 502, and that is
    // the refused case at the end.
    sql("INSERT INTO vorta_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, "
        "id_entidade_favorecido, codigo_banco, agencia, digito_agencia, conta, "
        "digito_conta, tipo_pessoa_favorecido) VALUES (1, 901, 902, 901, 1234, '5', '4521', '7', 'F'),"
        " (2, 901, 902, 902, 99, '0', '1', '1', 'F'), (3, 901, 903, 902, 310, '2', '8800', '3', 'J')");
    titulo({.chave = 1});
    // Without a supplier there is no set of accounts to look in, so the search button has to
    // refuse before it can offer a payee.
    sql("UPDATE vorta_fin.titulo_pagar SET codigo_fornecedor = NULL WHERE sequencial_titulo_pagar = 1");
    abre(1, [&] { EXPECT_THROW(detalhe().Favorecido->btnFavorecidoClick(), db::Abort); });
    EXPECT_EQ(mensagens().back(), "Informe o Fornecedor!");

    sql("UPDATE vorta_fin.titulo_pagar SET codigo_fornecedor = 501 WHERE sequencial_titulo_pagar = 1");
    abre(1, [&] {
        TF_Titulo_Pagar_Detalhe& d = detalhe();
        // Two accounts: the first one read.
        q().field(u"CODIGO_FAVORECIDO").setInteger(601);
        // Leaving the edit fills the payee's fields from the account: the bank as number and name,
        // the agency and the account each joined to its digit, so that 1234 and 5 read 1234-5.
        d.Favorecido->edtFavorecidoExit();
        EXPECT_EQ(texto("RAZAO_FAVORECIDO"), "JOAO DA SILVA");
        EXPECT_EQ(texto("BANCO_FAV"), "901-BANCO DO CERRADO");
        EXPECT_EQ(texto("CODIGO_AGENCIA_FAV"), "1234-5");
        EXPECT_EQ(texto("CONTA_CORRENTE_FAV"), "4521-7");
        EXPECT_EQ(d.Favorecido->lblCNPJ->text(), "CPF");
        EXPECT_EQ(d.Favorecido->txtCNPJ->inputMask(), "999.999.999-99;_");

        // From the person 601 to the company 602: the caption and the input mask of the document
        // both have to switch, or a CNPJ could not be shown in full.
        q().field(u"CODIGO_FAVORECIDO").setInteger(602);
        d.Favorecido->edtFavorecidoExit();
        EXPECT_EQ(d.Favorecido->lblCNPJ->text(), "CNPJ");
        EXPECT_EQ(d.Favorecido->txtCNPJ->inputMask(), "99.999.999/9999-99;_");

        // A supplier that is no payee of this supplier: refused, every payee field cleared.
        q().field(u"CODIGO_FAVORECIDO").setInteger(502);
        EXPECT_THROW(d.Favorecido->edtFavorecidoExit(), db::Abort);
        EXPECT_EQ(mensagens().back(), "Favorecido inválido, ou não ativo no Sistema!");
        // The columns are checked one by one, because a value left from 602 would pair the new
        // code with another payee's account.
        for (const char* c :
             {"RAZAO_FAVORECIDO", "CGC_FAVORECIDO", "BANCO_FAV", "CODIGO_AGENCIA_FAV", "CONTA_CORRENTE_FAV",
              "CODIGO_BANCO_FAVORECIDO_CCE", "TIPO_PESSOA_FAVORECIDO_CCE", "CONTA_FAVORECIDO_CCE",
              "DIGITO_CONTA_FAVORECIDO_CCE", "AGENCIA_FAVORECIDO_CCE", "DIGITO_AGENCIA_CCE"})
            EXPECT_TRUE(q().field(QString::fromLatin1(c)).isNull()) << c;
    });
}

// Here the caller inserts the row and fills it, and the form opens on that insert. Supplier,
// origin and amount come from the caller, so their controls are locked; the state stays Insert, as
// opening must not store the title.
TEST_F(TituloPagarDetalheTest, ANewAdvanceTitleOpensWithItsOriginAndSupplierFixed) {
    lista->B_PesquisaClick();
    q().insert();
    q().field(u"CODIGO_FORNECEDOR").setInteger(501);
    q().field(u"ORIGEM").setText(QStringLiteral("A"));
    q().field(u"VALOR").setInteger(5000);
    screen.seam->whileModal([&](QDialog&) {
        TF_Titulo_Pagar_Detalhe& d = detalhe();
        EXPECT_FALSE(d.Cabecalho->RG_Origem->isEnabled());
        EXPECT_FALSE(d.Cabecalho->DBEdit2->isEnabled());
        EXPECT_FALSE(d.Cabecalho->b_Fornecedor->isEnabled());
        EXPECT_TRUE(d.Documento->DBEdit7->isReadOnly());
        EXPECT_FALSE(d.B_Novo->isEnabled());
        EXPECT_FALSE(d.Novo1->isEnabled()) << "an advance's dialog starts no other title";
        EXPECT_EQ(q().state(), db::Query::State::Insert);
        return ui::mrCancel;
    });
    lista->AbreNovoTituloAdiantamento();
}

// The tool bar follows "Novo" from title to title: a contract title closes
// its gap, the next title makes room for it again instead of drawing it
// over "Grava".
TEST_F(TituloPagarDetalheTest, TheToolBarClosesAndReopensTheGapOfTheNewButton) {
    titulo({.chave = 1});
    titulo({.chave = 2, .origem = "T"});
    sql("INSERT INTO vorta_fin.contrato (id_contrato, id_tipo_contrato, codigo_fornecedor) VALUES (20, 1, "
        "501)");
    sql("UPDATE vorta_fin.titulo_pagar SET id_contrato = 20 WHERE sequencial_titulo_pagar = 2");
    // With B_Novo shown, B_Grava starts at its right edge; with B_Novo hidden, B_Grava moves to 0.
    // B_Sair follows B_Grava in both cases.
    const auto lado = [&](bool novo) {
        TF_Titulo_Pagar_Detalhe& d = detalhe();
        EXPECT_EQ(d.B_Novo->isHidden(), !novo);
        EXPECT_EQ(d.B_Grava->x(), novo ? d.B_Novo->x() + d.B_Novo->width() : 0);
        EXPECT_EQ(d.B_Sair->x(), d.B_Grava->x() + d.B_Grava->width());
    };
    abre(1, [&] { lado(true); });
    abre(2, [&] { lado(false); });
    // The third opening is the point of the test: the gap closed for title 2 has to come back.
    abre(1, [&] { lado(true); });
}

TEST_F(TituloPagarDetalheTest, OpeningFollowsApprovalContractChequeRequestAndSettlements) {
    // Each title carries its own condition: 1 is approved while the parameters forbid changes, 2
    // belongs to a contract, 3 has a cheque request and a settlement.
    titulo({.chave = 1});
    titulo({.chave = 2, .origem = "T"});
    // A contract title saves only with its contract (opening the modality list saves the title).
    sql("INSERT INTO vorta_fin.contrato (id_contrato, id_tipo_contrato, codigo_fornecedor) VALUES (20, 1, "
        "501)");
    sql("UPDATE vorta_fin.titulo_pagar SET id_contrato = 20 WHERE sequencial_titulo_pagar = 2");
    titulo({.chave = 3});
    sql("UPDATE vorta_fin.titulo_pagar SET pedido_cheque = 1 WHERE sequencial_titulo_pagar = 3");
    sql("INSERT INTO vorta_fin.pagamento_titulo (sequencial_titulo_pagar, codigo_tipo_baixa, data_pagamento, "
        "valor_liquido) VALUES (3, 1, current_date, 100)");
    sql("INSERT INTO vorta_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar, tipo, usuario) VALUES (1, "
        "'A', 'X')");
    sql("UPDATE vorta_fin.titulo_pagar SET situacao_aprovacao = 'A' WHERE sequencial_titulo_pagar = 1");
    // With this parameter at 0 an approved title opens for viewing: the query stays in Browse
    // instead of going to Edit.
    sql("UPDATE vorta_fin.parametros SET altera_titulo_pagar = 0");
    abre(1, [&] {
        EXPECT_FALSE(detalhe().AtivaOuDesativa);
        EXPECT_EQ(q().state(), db::Query::State::Browse);
        EXPECT_FALSE(detalhe().Documento->DBEdit7->isEnabled());
        EXPECT_FALSE(detalhe().B_Novo->isEnabled());
    });
    abre(2, [&] {
        EXPECT_TRUE(detalhe().B_Novo->isHidden());
        EXPECT_TRUE(detalhe().Novo1->shortCut().isEmpty());
    });
    // Opened twice, because the cheque warning belongs to each opening; the count at the end would
    // be 1 if the form gave it once in its life.
    for (int vez = 0; vez < 2; ++vez)
        abre(3, [&] {
            EXPECT_FALSE(detalhe().Documento->DBEdit4->isEnabled())
                << "a title with settlements keeps its currency";
            EXPECT_FALSE(detalhe().Documento->b_indice->isEnabled());
        });
    // Kept in a variable so that begin and end come from the same vector.
    const std::vector<QString> vistas = mensagens();
    EXPECT_EQ(std::count(vistas.begin(), vistas.end(),
                         QStringLiteral("ATENÇÃO: Já foi efetuado um pedido de cheque para este título !")),
              2);
}

TEST_F(TituloPagarDetalheTest, ClosingAsksAndTheDueDateMinimumIsCheckedBeforeSaving) {
    titulo({.chave = 1});
    sql("UPDATE vorta_fin.parametros SET dias_minimo_vencimento = 5");
    abre(1, [&] {
        TF_Titulo_Pagar_Detalhe& d = detalhe();
        q().field(u"NUMERO_TITULO").setText(QStringLiteral("NF-2"));
        // The question raised by closing is answered Cancel, so the dialog must still be visible
        // and the typed number still pending.
        screen.seam->answer(ui::mrCancel);
        d.close();
        EXPECT_EQ(q().state(), db::Query::State::Edit) << "Cancel keeps the edit";
        EXPECT_TRUE(d.isVisible());

        // Issued today and due in 3 days is under the minimum of 5. The refusal comes before the
        // write, so the changed number NF-2 is not stored either.
        q().field(u"DATA_EMISSAO").setDateTime(meiaNoite(QDate::currentDate()));
        q().field(u"DATA_VENCIMENTO").setDateTime(meiaNoite(QDate::currentDate().addDays(3)));
        EXPECT_THROW(d.B_GravaClick(), db::Abort);
        EXPECT_EQ(mensagens().back(), "O prazo de vencimento deve ser de no mínimo 5 dias!");
        EXPECT_EQ(d.PageControl1->currentWidget(), d.TabSheet1);
    });
    EXPECT_EQ(coluna("numero_titulo", 1), "NF-1") << "nothing stored";

    // A title made by a conversion is exempt.
    titulo({.chave = 2});
    sql("INSERT INTO vorta_fin.conversao_titulo_pagar VALUES (1, 1, current_date)");
    // Title 2 is the result of converting title 1, so the same 3 days that were refused above are
    // now stored.
    sql("INSERT INTO vorta_fin.item_conversao_pagar VALUES (1, 1, 2, 1000)");
    abre(2, [&] {
        q().field(u"DATA_EMISSAO").setDateTime(meiaNoite(QDate::currentDate()));
        q().field(u"DATA_VENCIMENTO").setDateTime(meiaNoite(QDate::currentDate().addDays(3)));
        detalhe().B_GravaClick();
    });
    EXPECT_EQ(coluna("data_vencimento = current_date + 3", 2), "t");
}

// The save takes the rebate from the occurrences: opening stores the rebate
// and the portfolio amount worked out from it, and a second opening changes
// nothing.
TEST_F(TituloPagarDetalheTest, OpeningStoresTheRebateAndThePortfolioAmountTogether) {
    titulo({.chave = 1, .valor = 1000});
    // The stored pair is made out of date on purpose: the title has no occurrences, so the rebate
    // has to fall from 10 to 0.00 and the portfolio amount to rise from 990 to 1000.00.
    sql("UPDATE vorta_fin.titulo_pagar SET abatimento = 10, valor_carteira = 990 WHERE "
        "sequencial_titulo_pagar = 1");
    // An empty action is enough, since it is the opening itself that saves.
    abre(1, [] {});
    EXPECT_EQ(coluna("abatimento || ' ' || valor_carteira", 1), "0.00 1000.00");
    // The whole row is compared as text, so a change in a column no one thought of fails as well.
    const std::string antes = sql("SELECT CAST(t AS text) FROM vorta_fin.titulo_pagar t");
    abre(1, [&] { detalhe().PageControl1->setCurrentWidget(detalhe().TabSheet4); });
    EXPECT_EQ(sql("SELECT CAST(t AS text) FROM vorta_fin.titulo_pagar t"), antes);
}

TEST_F(TituloPagarDetalheTest, ReloadingShowsWhatAnotherSessionStoredAndWritesNothing) {
    titulo({.chave = 1});
    abre(1, [&] {
        // Counted before the reload, because a reload that only reads must leave this table as it
        // was too.
        const std::string clausulas = sql("SELECT count(*) FROM vorta.clausula_in");
        // Changed by plain SQL, past the form, which holds the old value until RecarregaTitulo.
        // The new value must not count as the user's own change, or leaving the title would ask
        // about saving it.
        sql("UPDATE vorta_fin.titulo_pagar SET valor_pago = 321.5 WHERE sequencial_titulo_pagar = 1");
        detalhe().RecarregaTitulo();
        EXPECT_EQ(q().field(u"VALOR_PAGO").asDecimal(), db::Decimal::parse(u"321.5"));
        EXPECT_FALSE(q().updatesPending());
        EXPECT_FALSE(RegistroAlterado(&q()));
        EXPECT_EQ(sql("SELECT count(*) FROM vorta.clausula_in"), clausulas);
    });
}

TEST_F(TituloPagarDetalheTest, HeaderRulesRefuseBlockedSuppliersAndForeignContracts) {
    titulo({.chave = 1, .origem = "T"});
    sql("INSERT INTO vorta_mat.bloqueio_fornecedor (codigo_fornecedor) VALUES (502)");
    // Contract 10 belongs to supplier 502 and 11 has no supplier. With 501 on the title the first
    // is refused and the second passes, so a null supplier does not count as a different one.
    sql("INSERT INTO vorta_fin.contrato (id_contrato, id_tipo_contrato, codigo_fornecedor) VALUES (10, 1, "
        "502),"
        " (11, 1, NULL)");
    abre(1, [&] {
        TF_Titulo_Pagar_Detalhe& d = detalhe();
        q().field(u"CODIGO_FORNECEDOR").setInteger(502);
        d.Cabecalho->DBEdit2->setText(QStringLiteral("502"));
        EXPECT_THROW(d.Cabecalho->DBEdit2Exit(), db::Abort);
        EXPECT_EQ(screen.seam->messages().back().caption, "Fornecedor bloqueado");
        EXPECT_EQ(mensagens().back(), "Não é possível realizar esta operação com um fornecedor bloqueado");

        q().field(u"CODIGO_FORNECEDOR").setInteger(501);
        q().field(u"ID_CONTRATO").setInteger(10);
        d.Cabecalho->DBEdit18->setText(QStringLiteral("10"));
        EXPECT_THROW(d.Cabecalho->DBEdit18Exit(), db::Abort);
        EXPECT_EQ(mensagens().back(), "Este contrato não pertence a este fornecedor !");
        q().field(u"ID_CONTRATO").setInteger(11);
        d.Cabecalho->DBEdit18->setText(QStringLiteral("11"));
        // No expectation is needed here: an exception from the handler would fail the test.
        d.Cabecalho->DBEdit18Exit();

        q().field(u"NUMERO_TITULO").setText(QStringLiteral("NF$123 ÇÃO"));
        // The same cleaning as SanitizaNumero, this time seen through the edit's exit, which
        // writes the result back to the field.
        d.Cabecalho->DBEdit1Exit();
        EXPECT_EQ(texto("NUMERO_TITULO"), "NF.123 ÇAO");
    });
}

TEST_F(TituloPagarDetalheTest, LeavingEntryInvoicesUnlinksThemOnlyWhenTheTitleIsSaved) {
    sql("INSERT INTO vorta_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, valor_total, "
        "data_entrada) "
        "VALUES (70, 1500, 1200, current_date)");
    titulo({.chave = 1, .origem = "M"});
    sql("UPDATE vorta_fin.titulo_pagar SET sequencial_nota_entrada = 70 WHERE sequencial_titulo_pagar = 1");
    sql("INSERT INTO vorta_mat.vencimentos_nota VALUES (70, 1, 400)");
    // Plays the change of origin from "Notas de Entradas", item 0, to "Outras Despesas", item 3.
    // The button is enabled by hand, so that the item can be chosen on this title, and the answer
    // must be there before setItemIndex raises the question.
    const auto outrasDespesas = [&](int resposta) {
        TF_Titulo_Pagar_Detalhe& d = detalhe();
        EXPECT_EQ(d.Q_NotaEntrada->recordCount(), 1);
        EXPECT_EQ(d.Q_NotaEntrada->field(u"VALOR_PAGO").asDecimal(), db::Decimal(400));
        d.Cabecalho->RG_Origem->button(3)->setEnabled(true);
        d.Cabecalho->oldOrigem = 0;
        screen.seam->answer(resposta);
        d.Cabecalho->RG_Origem->setItemIndex(3);
    };
    abre(1, [&] {
        // Answered No, the group goes back to item 0 and the field still holds M.
        outrasDespesas(ui::mrNo);
        EXPECT_EQ(detalhe().Cabecalho->RG_Origem->itemIndex(), 0);
        EXPECT_EQ(texto("ORIGEM"), "M");
    });
    // Answered Yes but not saved: the link is undone on screen only, and the invoice key and its
    // due date are still stored.
    abre(1, [&] { outrasDespesas(ui::mrYes); });
    EXPECT_EQ(coluna("sequencial_nota_entrada", 1), "70") << "closed without saving";
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_mat.vencimentos_nota"), "1");
    abre(1, [&] {
        outrasDespesas(ui::mrYes);
        detalhe().B_GravaClick();
    });
    // Saved this time: the origin is D, the invoice key is null, which concat shows as nothing
    // after the bar, and the due-date row is gone.
    EXPECT_EQ(coluna("concat(origem, '|', sequencial_nota_entrada)", 1), "D|");
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_mat.vencimentos_nota"), "0");
}

TEST_F(TituloPagarDetalheTest, ASettlementListsEachOfItsInvoicesWithTheOrder) {
    titulo({.chave = 1});
    sql("INSERT INTO vorta_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, valor_total, "
        "data_entrada) "
        "VALUES (70, 1500, 1200, current_date), (71, 1501, 800, current_date)");
    sql("INSERT INTO vorta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa) VALUES (4321, 1)");
    // The settlement ties the rest together: it names order 4321, and the rows added next give it
    // invoices 70 and 71 and title 1. Its date is what appears after the order's number, as
    // 10/03/2026.
    sql("INSERT INTO vorta_pec.acerto (id_acerto, id_ordem_compra_gado, data, valor_adiantamento) VALUES "
        "(5, 4321, '2026-03-10', 300)");
    sql("INSERT INTO vorta_pec.acerto_nota_fiscal VALUES (5, 70), (5, 71)");
    sql("INSERT INTO vorta_pec.acerto_forma_pagamento VALUES (5, 1)");
    abre(1, [&] {
        db::Query& n = *detalhe().Q_NotaEntrada;
        ASSERT_EQ(n.recordCount(), 2);
        for (n.first(); !n.eof(); n.next())
            EXPECT_EQ(n.field(u"ORDEM_COMPRA").asText(), "4321 - 10/03/2026");
        EXPECT_TRUE(detalhe().NotaEntrada->B_AnexosNotaEntrada->isEnabled());
        // The invoice's titles.
        screen.seam->whileModal([](QDialog& f) {
            // A cast to a reference throws std::bad_cast if another form comes up, where a cast to
            // a pointer would need its own check.
            auto& v = dynamic_cast<TF_Titulo_Pagar_Vencimentos_Notas_Entrada&>(f);
            EXPECT_EQ(v.pb_Sequencial_Nota_Entrada, 70);
            EXPECT_TRUE(v.Q_VencimentosNotaEntrada->isOpen());
            return ui::mrCancel;
        });
        // The loop above ran to the end of the query; the menu item works on the current row, so
        // the cursor goes back to invoice 70.
        n.first();
        detalhe().NotaEntrada->Vencimentos1->click();
        EXPECT_EQ(screen.seam->modalForms().back(), "F_Titulo_Pagar_Vencimentos_Notas_Entrada");
    });
}

// The user confirms, so the delete does reach the server, and it is the payment row that makes it
// fail. The error is passed on as db::Error, and neither table loses a row.
TEST_F(TituloPagarDetalheTest, DeletingATitleWithAPaymentGivesTheServersErrorAndKeepsIt) {
    titulo({.chave = 1});
    sql("INSERT INTO vorta_fin.pagamento_titulo (sequencial_titulo_pagar, codigo_tipo_baixa, data_pagamento, "
        "valor_liquido) VALUES (1, 1, current_date, 100)");
    lista->B_PesquisaClick();
    ASSERT_TRUE(titulos().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {1}));
    screen.seam->answer(ui::mrYes);
    EXPECT_THROW(lista->B_ExcluiClick(), db::Error);
    EXPECT_EQ(coluna("count(*)", 1), "1");
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_fin.pagamento_titulo"), "1");
}

} // namespace

namespace {

// A settled advance of a producer, paid to a payee, with a reversed payment,
// its invoice and a conversion: what the tabs show of a real title.
class TelasTest : public TituloPagarDetalheTest {
protected:
    void SetUp() override {
        TituloPagarDetalheTest::SetUp();
        sql("INSERT INTO vorta_fin.banco (codigo_banco, nome) VALUES (901, 'BANCO DO CERRADO') ON CONFLICT "
            "DO NOTHING");
        // Rows are stored in the order in which they name one another: bank, agency, account, then
        // the title, its movements and its payment. Dates count back from today, so the title is
        // as old in each run.
        sql("INSERT INTO vorta_fin.agencia (sequencial_agencia, codigo_banco, numero_agencia, nome) VALUES "
            "(901, 901, "
            "'3321', 'NOVA XAVANTINA')");
        sql("INSERT INTO vorta_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, "
            "codigo_empresa, "
            "numero_conta, nome) VALUES (901, 901, 1, '18544-2', 'MOVIMENTO')");
        sql("INSERT INTO vorta_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, "
            "id_entidade_favorecido, codigo_banco, agencia, digito_agencia, conta, "
            "digito_conta, tipo_pessoa_favorecido) VALUES (1, 901, 902, 901, 3321, '0', '77120', '8', 'F')");
        sql("INSERT INTO vorta_ger.empenho (codigo_empenho, descricao) VALUES (3101, 'COMPRA DE BOVINOS')");
        // The invoice of 31250 is larger than the advance of 25000, so the advance counts as
        // compensated in full and its balance is 0,00.
        sql("INSERT INTO vorta_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, especie, serie, "
            "data_entrada, "
            "data_emissao, valor_total) VALUES (9001, 48211, 'NFP', '1', current_date - 30, current_date - "
            "31, 31250)");
        titulo({.chave = 1102,
                .vencimento = -32,
                .baixa = -30,
                .especie = "4",
                .origem = "A",
                .numero = "5003",
                .valor = 25000});
        sql("UPDATE vorta_fin.titulo_pagar SET sequencial_nota_entrada = 9001, codigo_favorecido = 601,"
            " id_conta_corrente_entidade = 1, codigo_banco = 901, observacao = 'Adiantamento da compra de "
            "gado - "
            "ordem 5003' WHERE sequencial_titulo_pagar = 1102");
        sql("INSERT INTO vorta_fin.custo_titulo_pagar (sequencial_titulo_pagar, codigo_empenho, valor) "
            "VALUES (1102, "
            "3101, 25000)");
        // The same 25000 left twice and came back once: movement 1 paid it, 2 reversed it a day
        // later, 3 paid it again. The payment row further down names movement 3, the reversal row
        // names 1 and 2, and the history therefore has three rows.
        sql("INSERT INTO vorta_fin.movimento_bancario (sequencial_movimento_bancario, "
            "sequencial_conta_corrente, data, "
            "especie, documento, valor, situacao) VALUES (1, 901, current_date - 32, 'TED', '0004417', "
            "25000, 'C'),"
            " (2, 901, current_date - 31, 'EST', '0004417', 25000, 'C'), (3, 901, current_date - 30, 'TED', "
            "'0004452', 25000, 'C')");
        sql("INSERT INTO vorta_fin.estorno_pagamento (id_estorno_pagamento, data, usuario) VALUES (1, "
            "current_date - "
            "31, 'VORTA')");
        sql("INSERT INTO vorta_fin.estorno_pagamento_titulo (id_estorno_pagamento, sequencial_titulo_pagar, "
            "codigo_tipo_baixa, id_movimento_estornado, id_movimento_gerado, valor_bruto, valor_liquido) "
            "VALUES (1, "
            "1102, 1, 1, 2, 25000, 25000)");
        sql("INSERT INTO vorta_fin.pagamento_titulo (sequencial_titulo_pagar, codigo_tipo_baixa, "
            "data_pagamento, "
            "valor_liquido, valor_bruto, sequencial_movimento_bancario, usuario, observacao) VALUES (1102, "
            "1, "
            "current_date - 30, 25000, 25000, 3, 'VORTA', 'Pagamento ao produtor')");
        titulo({.chave = 1104, .numero = "CTE-87002", .valor = 6200});
        // 1104 is the source and 1105, with origin O, the title the conversion made; the test
        // opens 1105 to see the conversion tab.
        titulo({.chave = 1105, .origem = "O", .numero = "CONV-1", .valor = 6200});
        sql("INSERT INTO vorta_fin.conversao_titulo_pagar VALUES (1, 1, current_date - 4)");
        sql("INSERT INTO vorta_fin.item_conversao_pagar VALUES (1, 1104, 1105, 6200)");
    }
    // A picture of the dialog for a person to look at.
    void foto(QWidget& w, const QString& nome) { EXPECT_TRUE(fixtures::screenshot(w, nome)); }
};

TEST_F(TelasTest, TheTabsOfASettledAdvanceReadAsTheTitlesHistory) {
    abre(1102, [&] {
        TF_Titulo_Pagar_Detalhe& d = detalhe();
        // A fixed size keeps the pictures comparable from run to run.
        d.resize(1100, 700);
        EXPECT_EQ(d.windowTitle(), "Título Pagar Detalhe");
        // Visible tabs alone are collected, and their order counts. The conversion tab must not be
        // among them, as this title comes from no conversion.
        QStringList abas;
        for (int i = 0; i < d.PageControl1->count(); ++i)
            if (d.PageControl1->isTabVisible(i))
                abas << d.PageControl1->tabText(i);
        EXPECT_EQ(abas, (QStringList{"Documento", "Distribuição Financeira", "Favorecido",
                                     "Modalidade Pagamento", "Histórico Pagamento", "Ocorrências", "Anexos",
                                     "Compensação", "Hist. Cancelamento Baixa"}));
        EXPECT_EQ(d.Documento->DBEdit7->text(), "25.000,00");
        foto(d, QStringLiteral("Documento"));
        d.PageControl1->setCurrentWidget(d.TabSheet3);
        EXPECT_EQ(d.Q_Baixa->recordCount(), 3);
        foto(d, QStringLiteral("HistoricoPagamento"));
        d.PageControl1->setCurrentWidget(d.TabSheet6);
        EXPECT_EQ(d.NotaEntrada->txtCompensado->text(), "25.000,00");
        EXPECT_EQ(d.NotaEntrada->txtSaldo->text(), "0,00");
        foto(d, QStringLiteral("Compensacao"));
        d.PageControl1->setCurrentWidget(d.tbFavorecido);
        q().field(u"CODIGO_FAVORECIDO").setInteger(601);
        d.Favorecido->edtFavorecidoExit();
        EXPECT_EQ(d.Favorecido->lblCNPJ->text(), "CPF");
        foto(d, QStringLiteral("Favorecido"));
        screen.seam->whileModal([&](QDialog& form) {
            const report::Document* doc = dynamic_cast<TF_Preview&>(form).ppViewer1->document();
            // An EXPECT with an if, because an ASSERT cannot be used in a lambda that returns a
            // value.
            EXPECT_NE(doc, nullptr);
            if (doc) {
                const QStringList textos = doc->pages.at(0).texts();
                for (const char* t :
                     {"Histórico Pagamento", "Empresa:", "N° Título:", "5003", "Conc.", "Bruto", "Acréscimos",
                      "Líquido", "Usuário", "25.000,00", "Original", "Em Aberto"})
                    EXPECT_TRUE(textos.contains(QString::fromUtf8(t)))
                        << t << ": " << textos.join(u'|').toStdString();
                // The page is drawn as a picture only when a folder for pictures is set.
                if (!fixtures::screenshotFolder().isEmpty()) {
                    EXPECT_TRUE(fixtures::screenshot(report::pageImage(*doc, 0, 96),
                                                     QStringLiteral("ImpressaoHistorico")));
                }
            }
            return ui::mrCancel;
        });
        // The click comes last, once the handler that reads the preview's document is in place.
        d.HistoricoPagamento->b_imprimir->click();
    });
    abre(1105, [&] {
        TF_Titulo_Pagar_Detalhe& d = detalhe();
        d.resize(1100, 700);
        EXPECT_TRUE(d.PageControl1->isTabVisible(d.PageControl1->indexOf(d.tbs_Conversao)));
        EXPECT_FALSE(d.Cabecalho->RG_Origem->isEnabled()) << "a conversion title keeps its origin";
        d.PageControl1->setCurrentWidget(d.tbs_Conversao);
        EXPECT_EQ(d.Conversao->txtConversao->text(), "1");
        // The title on screen: navy and bold in the destination list.
        EXPECT_EQ(d.Conversao->dbg_Destino->dataModel().cellStyle(0, 0, Qt::ForegroundRole).value<QColor>(),
                  QColor(0, 0, 128));
        // The source list shows title 1104, not the one on screen, so its row stays without a
        // colour.
        EXPECT_FALSE(d.Conversao->dbg_Origem->dataModel().cellStyle(0, 0, Qt::ForegroundRole).isValid());
        foto(d, QStringLiteral("Conversao"));
    });
    // In dollars, partly paid: the summary in both currencies and at the quotation.
    sql("INSERT INTO vorta_fin.valor_indice (codigo_indice, data, valor) VALUES (2, current_date, 5.2874)");
    // Stored only now, so the parts above ran without a title in foreign currency. Its payment
    // carries a rate of its own, 5.31, apart from the day's 5.2874.
    titulo({.chave = 1103, .numero = "INV-3310", .valor = 8000});
    sql("UPDATE vorta_fin.titulo_pagar SET codigo_indice = 2, valor_pago = 3000 WHERE "
        "sequencial_titulo_pagar = "
        "1103");
    sql("INSERT INTO vorta_fin.pagamento_titulo (sequencial_titulo_pagar, codigo_tipo_baixa, data_pagamento, "
        "valor_liquido, valor_bruto, sequencial_movimento_bancario, moeda_pagamento, valor_cotacao, usuario) "
        "VALUES "
        "(1103, 1, current_date - 6, 3000, 3000, 3, 2, 5.31, 'VORTA')");
    abre(1103, [&] {
        TF_Titulo_Pagar_Detalhe& d = detalhe();
        d.resize(1100, 700);
        EXPECT_FALSE(d.Documento->pnlFechamentoCambio->isHidden());
        EXPECT_FALSE(d.Documento->Label45->isHidden());
        foto(d, QStringLiteral("DocumentoDolar"));
        d.PageControl1->setCurrentWidget(d.TabSheet3);
        EXPECT_FALSE(d.HistoricoPagamento->pnlEstrangeira->isHidden());
        EXPECT_EQ(d.HistoricoPagamento->lbMoedaEstrangeira->text(), "US$");
        EXPECT_EQ(d.HistoricoPagamento->LbEstrangeira1->text(), "Liquidado (US$) ");
        EXPECT_EQ(d.HistoricoPagamento->Panel3->height(), 110);
        foto(d, QStringLiteral("HistoricoDolar"));
    });
}

} // namespace

namespace {

// A title begun from the browser opens already in Insert, with origin D, and its company can still
// be chosen. The handler is set before B_NovoClick, because the dialog is shown and closed within
// that call.
TEST_F(TituloPagarDetalheTest, TheBrowsersNovoOpensANewTitleThatIsStoredOnSave) {
    lista->B_PesquisaClick();
    screen.seam->whileModal([&](QDialog&) {
        TF_Titulo_Pagar_Detalhe& d = detalhe();
        EXPECT_EQ(q().state(), db::Query::State::Insert);
        EXPECT_TRUE(d.b_parcela->isEnabled());
        EXPECT_TRUE(d.Cabecalho->DBEdit20->isEnabled()) << "a new title may change its company";
        EXPECT_EQ(texto("ORIGEM"), "D");
        q().field(u"CODIGO_FORNECEDOR").setInteger(501);
        q().field(u"RAZAO_SOCIAL_FORNECEDOR")
            .setText(QStringLiteral("TRANSPORTADORA BOIADEIRA CERRADO LTDA"));
        q().field(u"NUMERO_TITULO").setText(QStringLiteral("CTE-900"));
        q().field(u"VALOR").setInteger(1800);
        q().field(u"DATA_VENCIMENTO_ORIGINAL").setDateTime(meiaNoite(QDate::currentDate().addDays(20)));
        q().field(u"DATA_VENCIMENTO").setDateTime(meiaNoite(QDate::currentDate().addDays(20)));
        d.B_GravaClick();
        return ui::mrOk;
    });
    lista->B_NovoClick();
    // The query has no condition, as the title just saved is the one row expected in the table.
    EXPECT_EQ(sql("SELECT concat(numero_titulo, '|', valor, '|', origem) FROM vorta_fin.titulo_pagar"),
              "CTE-900|1800.00|D");
}

TEST_F(TituloPagarDetalheTest, SavingRefusesATitleWithoutNumberOrSpecies) {
    titulo({.chave = 1});
    const std::pair<const char*, const char*> casos[] = {
        {"NUMERO_TITULO", "Numero do Titulo Precisa Ser Preenchido !"},
        {"CODIGO_ESPECIE", "Espécie de Título não permitida para o usuário! Por favor, verifique!"}};
    // Each case opens the title anew, so the column cleared in the first does not carry into the
    // second. The save must refuse before it writes, which is why NF-1 is still there at the end.
    for (const auto& [campo, mensagem] : casos)
        abre(1, [&] {
            q().field(QString::fromLatin1(campo)).clear();
            EXPECT_THROW(detalhe().B_GravaClick(), db::Abort);
            EXPECT_EQ(mensagens().back(), QString::fromUtf8(mensagem));
        });
    EXPECT_EQ(coluna("numero_titulo", 1), "NF-1");
}

TEST_F(TituloPagarDetalheTest, OnlyEmployeesWithTheRightTouchTheCostDistribution) {
    titulo({.chave = 1});
    // The title is approved and payment approval is switched on; the refusal in the third case
    // speaks of approved titles and needs both.
    sql("UPDATE vorta_fin.titulo_pagar SET situacao_aprovacao = 'A' WHERE sequencial_titulo_pagar = 1");
    sql("UPDATE vorta.config_vorta SET aprovacao_pagamento = 1");
    struct Caso {
        const char* funcionario; // none: no employee row
        int tipo;
        const char* mensagem; // none: allowed
    };
    // The two digits are the right to delete and the right to alter, in the order of the insert
    // below. Kind 0 asks for adding, 2 for deleting and 1 for altering. Without an employee row
    // even adding is refused, and with both rights the check returns 1.
    const Caso casos[] = {
        {nullptr, 0, "Usuário não possui permissão para adicionar a Distribuição Financeira !"},
        {"0, 1", 2, "Usuário não possui permissão para excluir a Distribuição Financeira !"},
        {"1, 0", 1,
         "Usuário não possui permissão para alterar a Distribuição Financeira de Títulos Aprovados ou "
         "Vistados !"},
        {"1, 1", 1, nullptr},
    };
    lista->B_PesquisaClick();
    ASSERT_TRUE(titulos().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {1}));
    for (const Caso& c : casos) {
        // Rows of earlier cases go first, so that the user has the one employee row of this case
        // or none.
        sql("DELETE FROM vorta_rh.funcionario");
        if (c.funcionario)
            sql("INSERT INTO vorta_rh.funcionario (codigo_funcionario, nome, username, "
                "permite_excluir_distrib_fin, "
                "alterar_distribuicao) VALUES (1, 'Comprador', " +
                usuario() + ", " + c.funcionario + ")");
        if (c.mensagem) {
            EXPECT_THROW(detalhe().Distribuicao->VerificaPermissaoDistribuicao(c.tipo), db::Abort);
            EXPECT_EQ(mensagens().back(), QString::fromUtf8(c.mensagem));
        } else {
            EXPECT_EQ(detalhe().Distribuicao->VerificaPermissaoDistribuicao(c.tipo), 1);
        }
    }
}

TEST_F(TituloPagarDetalheTest, TheModalityButtonsHandTheListToTheirDialogAndReopenIt) {
    titulo({.chave = 1});
    std::vector<std::string> chamadas;
    // The form's three hooks are replaced, so their usual dialog does not come up. The first also
    // stores a row by SQL, past the list: the count of 1 after the click proves that the list was
    // read again.
    detalhe().ModalidadeNovoRegistro = [&](db::Query& m) {
        chamadas.push_back("novo " + m.objectName().toStdString());
        sql("INSERT INTO vorta_fin.titulo_pagar_modalidade (sequencial_titulo_pagar, modalidade_pagamento, "
            "descricao_modalidade, valor) VALUES (1, '01', 'CRÉDITO EM CONTA', 1000)");
    };
    detalhe().ModalidadeAlteraRegistro = [&](db::Query&) { chamadas.push_back("altera"); };
    detalhe().ModalidadeExcluiRegistro = [&](db::Query&) { chamadas.push_back("exclui"); };
    abre(1, [&] {
        TF_Titulo_Pagar_Detalhe& d = detalhe();
        EXPECT_TRUE(d.Q_Titulo_Modalidade->isEmpty());
        d.SpeedButton1->click();
        EXPECT_EQ(d.Q_Titulo_Modalidade->recordCount(), 1) << "reopened after the dialog";
        EXPECT_EQ(q().state(), db::Query::State::Edit);
        // The menu item reaches the hook for changing, the button after it the one for deleting;
        // the order of chamadas shows that each click arrived once.
        d.MenuItem2->click();
        d.SpeedButton3->click();
    });
    EXPECT_EQ(chamadas, (std::vector<std::string>{"novo Q_Titulo_Modalidade", "altera", "exclui"}));
}

// The modality list opens with the title; its grid is made the first time
// its tab shows, with its rows, its popup menu, Modifica on a double click
// and its place in the Tab order after the payee page's controls.
TEST_F(TituloPagarDetalheTest, TheModalityGridIsMadeOnItsTabsFirstShowWiredAsItsButtons) {
    titulo({.chave = 1});
    std::vector<std::string> chamadas;
    // The row is stored through the hook while the first tab is showing, so the list has data
    // before the grid exists.
    detalhe().ModalidadeNovoRegistro = [&](db::Query&) {
        sql("INSERT INTO vorta_fin.titulo_pagar_modalidade (sequencial_titulo_pagar, modalidade_pagamento, "
            "descricao_modalidade, valor) VALUES (1, '01', 'CRÉDITO EM CONTA', 1000)");
    };
    detalhe().ModalidadeAlteraRegistro = [&](db::Query& m) {
        chamadas.push_back("altera " + m.field(u"MODALIDADE_PAGAMENTO").asText().toStdString());
    };
    abre(1, [&] {
        TF_Titulo_Pagar_Detalhe& d = detalhe();
        d.SpeedButton1->click();
        ASSERT_EQ(d.Q_Titulo_Modalidade->recordCount(), 1);
        EXPECT_EQ(d.PageControl1->currentWidget(), d.TabSheet1);
        EXPECT_EQ(d.DBGrid3, nullptr) << "its tab was not shown yet";

        d.PageControl1->setCurrentWidget(d.TabSheet4);
        ASSERT_NE(d.DBGrid3, nullptr);
        ui::DBGrid& grade = *d.DBGrid3;
        EXPECT_EQ(&grade, d.Modalidades->DBGrid3);
        EXPECT_EQ(grade.objectName(), u"DBGrid3");
        EXPECT_EQ(grade.model()->rowCount(), 1);
        EXPECT_EQ(grade.model()->headerData(1, Qt::Horizontal).toString(), u"Modalidade");
        EXPECT_TRUE(grade.isReadOnly());
        EXPECT_EQ(ui::popupMenu(&grade), d.PopupMenu4);
        // Walks back along the focus chain to the control from which Tab would reach the grid.
        // Widgets that take no focus and the grid's own children are passed over; the check for &d
        // ends the walk if nothing suits, since the chain is a ring.
        QWidget* antes = grade.previousInFocusChain();
        while (antes != &d && (antes->focusPolicy() == Qt::NoFocus || grade.isAncestorOf(antes)))
            antes = antes->previousInFocusChain();
        EXPECT_TRUE(d.tbFavorecido->isAncestorOf(antes)) << antes->objectName().toStdString();
        ASSERT_TRUE(d.SpeedButton2->isEnabled());
        // Stands for a double click. It has to end in the same hook as SpeedButton2, which is why
        // that button is asserted enabled first.
        grade.onDblClick();

        // Leaving the tab and coming back must not make a second grid: the pointer is the same and
        // the tab holds one.
        d.PageControl1->setCurrentWidget(d.TabSheet1);
        d.PageControl1->setCurrentWidget(d.TabSheet4);
        EXPECT_EQ(d.DBGrid3, &grade);
        EXPECT_EQ(d.TabSheet4->findChildren<ui::DBGrid*>().size(), 1U);
    });
    EXPECT_EQ(chamadas, (std::vector<std::string>{"altera 01"}));
}

} // namespace

namespace {

TEST_F(TituloPagarDetalheTest, TheOriginGroupOffersTheAcademicOriginOnlyWhenConfigured) {
    EXPECT_EQ(detalhe().Cabecalho->RG_Origem->items().size(), 7);
    EXPECT_EQ(detalhe().Cabecalho->RG_Origem->items().at(5), "Conversão");
    EXPECT_EQ(detalhe().Cabecalho->RG_Origem->items().at(0), "Notas de Entradas");
    // The origins are built with the form, so the browser is made again after the configuration
    // changes. "Acadêmico" then takes index 5 and moves "Conversão" to 6, so an index alone does
    // not tell the origin; valueOf gives the stored letter.
    sql("UPDATE vorta.config_vorta SET utiliza_academico = 1");
    lista.reset();
    F_Titulo_Pagar = new TF_Titulo_Pagar(runtime::Application());
    lista.reset(F_Titulo_Pagar);
    EXPECT_EQ(detalhe().Cabecalho->RG_Origem->items(),
              (QStringList{"Notas de Entradas", "Contratos", "Adiantamento", "Outras Despesas", "Previsões",
                           "Acadêmico", "Conversão", "Folha Pagamento"}));
    EXPECT_EQ(detalhe().Cabecalho->RG_Origem->valueOf(5), "C");
}

TEST_F(TituloPagarDetalheTest, TheSpeciesMustBeAllowedToTheUserAndAViewOnlyTitleKeepsIt) {
    titulo({.chave = 1});
    abre(1, [&] {
        TF_Titulo_Pagar_Detalhe& d = detalhe();
        // On refusal the species is also emptied in the field, so the unknown code cannot stay
        // behind and be saved.
        q().field(u"CODIGO_ESPECIE").setText(QStringLiteral("XYZ"));
        d.Cabecalho->DBEdit15->setText(QStringLiteral("XYZ"));
        EXPECT_THROW(d.Cabecalho->DBEdit15Exit(), db::Abort);
        EXPECT_EQ(mensagens().back(),
                  "Espécie de título não permitida para o usuário! Por favor, verifique!");
        EXPECT_TRUE(q().field(u"CODIGO_ESPECIE").isNull());
        q().field(u"CODIGO_ESPECIE").setText(QStringLiteral("NF"));
        d.Cabecalho->DBEdit15->setText(QStringLiteral("NF"));
        d.Cabecalho->DBEdit15Exit();
        EXPECT_EQ(texto("DESCRICAO_ESPECIE_TITULO"), "Nota Fiscal");
    });
    sql("INSERT INTO vorta_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar, tipo, usuario) VALUES (1, "
        "'A', 'X')");
    sql("UPDATE vorta_fin.parametros SET altera_titulo_pagar = 0");
    abre(1, [&] {
        ASSERT_FALSE(detalhe().AtivaOuDesativa);
        // On a title open for viewing the same handler must leave the stored TIT as it is.
        detalhe().Cabecalho->DBEdit15Exit();
        EXPECT_EQ(texto("CODIGO_ESPECIE"), "TIT");
    });
}

} // namespace

namespace {

TEST_F(TituloPagarDetalheTest, WithBillingMethodCTheChargingPlaceFollowsDueDateStateAndIntegration) {
    sql("UPDATE vorta.config_vorta SET calculo_faturamento = 'METODO_C'");
    struct Caso {
        int vencimento;
        const char* situacao;
        bool integrado;
        bool local;
    };
    // The place is locked in one combination alone, the second: due tomorrow, state V and not
    // integrated. Each of the others differs from it in one point, a due date 10 days off, state N
    // or an integrated title, and is open.
    const Caso casos[] = {
        {10, "V", false, true}, {1, "V", false, false}, {1, "N", false, true}, {1, "V", true, true}};
    int chave = 0;
    for (const Caso& c : casos) {
        titulo({.chave = ++chave, .vencimento = c.vencimento});
        sql("UPDATE vorta_fin.titulo_pagar SET situacao_aprovacao = '" + std::string(c.situacao) + "'" +
            (c.integrado ? ", numero_recno_dataflex = 77, data_integracao = current_date" : "") +
            " WHERE sequencial_titulo_pagar = " + std::to_string(chave));
        abre(chave, [&] {
            EXPECT_EQ(detalhe().Documento->Label6->text(), "Movimento");
            EXPECT_EQ(detalhe().Cabecalho->DBEdit13->isEnabled(), c.local)
                << c.vencimento << c.situacao << c.integrado;
        });
    }
}

TEST_F(TituloPagarDetalheTest, AdicionaOpensTheModalityDialogOnANewRowOfTheList) {
    titulo({.chave = 1});
    // Set inside the handler and checked after it: if the dialog did not open, the expectations in
    // the handler would not run and the test would pass unnoticed.
    bool visto = false;
    abre(1, [&] {
        TF_Titulo_Pagar_Detalhe& d = detalhe();
        screen.seam->whileModal([&](QDialog& m) {
            visto = &m == F_Titulo_Pagar_Detalhe_Modalidade;
            EXPECT_EQ(d.Q_Titulo_Modalidade->state(), db::Query::State::Insert);
            EXPECT_EQ(d.Q_Titulo_Modalidade->field(u"SEQUENCIAL_TITULO_PAGAR").asInteger(), 1);
            return ui::mrCancel;
        });
        d.SpeedButton1->click();
    });
    EXPECT_TRUE(visto);
}

// Opening a title builds no modality dialog; the first modality opened
// builds it, the next ones reuse it, and it goes with the title's form.
TEST_F(TituloPagarDetalheTest, TheModalityDialogIsBuiltAtTheFirstModalityOpened) {
    titulo({.chave = 1});
    std::vector<QDialog*> mostrados;
    abre(1, [&] {
        // Null while the title is already open, so opening did not build it. The addresses are
        // collected in the handlers and compared after closing, when the dialog still exists as a
        // child of the title's form.
        EXPECT_EQ(F_Titulo_Pagar_Detalhe_Modalidade.data(), nullptr);
        for (int vez = 0; vez < 2; ++vez) {
            screen.seam->whileModal([&](QDialog& m) {
                mostrados.push_back(&m);
                return ui::mrCancel;
            });
            detalhe().SpeedButton1->click();
        }
    });
    ASSERT_EQ(mostrados.size(), 2U);
    EXPECT_EQ(mostrados[0], mostrados[1]);
    EXPECT_EQ(mostrados[0], F_Titulo_Pagar_Detalhe_Modalidade.data());
    EXPECT_EQ(mostrados[0]->parentWidget(), &detalhe());
}

} // namespace

namespace {

// A new advance title as the purchase order's "Gera Título" fills it: 5,000
// of supplier 501 due in the given days, emitted today.
class AdiantamentoTest : public TituloPagarDetalheTest {
protected:
    void novo(int vencimento, const std::function<void()>& acao) {
        // Tests choose low keys for the titles they store themselves; the sequence is set past
        // them, so the next key it gives is 101 and does not meet title 1.
        sql("SELECT setval('vorta_fin.sq_titulo_pagar', 100)");
        lista->B_PesquisaClick();
        db::Query& t = q();
        // The row is filled before the form opens. AbreNovoTituloAdiantamento then shows it still
        // in Insert, and it is up to acao to save it.
        t.insert();
        t.field(u"CODIGO_FORNECEDOR").setInteger(501);
        t.field(u"Razao_Social_Fornecedor").setText(QStringLiteral("TRANSPORTADORA BOIADEIRA CERRADO LTDA"));
        t.field(u"DATA_EMISSAO").setDateTime(DataHoraServidor());
        t.field(u"DATA_VENCIMENTO_ORIGINAL").setDateTime(meiaNoite(QDate::currentDate().addDays(vencimento)));
        t.field(u"DATA_VENCIMENTO").setDateTime(meiaNoite(QDate::currentDate().addDays(vencimento)));
        t.field(u"CODIGO_INDICE").setInteger(1);
        t.field(u"ORIGEM").setText(QStringLiteral("A"));
        t.field(u"VALOR").setInteger(5000);
        t.field(u"NUMERO_TITULO").setText(QStringLiteral("5009"));
        t.field(u"NUMERO_TITULO_BANCO").setText(QStringLiteral("."));
        screen.seam->whileModal([&](QDialog&) {
            acao();
            return ui::mrCancel;
        });
        lista->AbreNovoTituloAdiantamento();
    }
    std::string novoGuardado(const std::string& coluna) {
        // Gives an empty string when no title 5009 was stored and joins several with commas, so a
        // title stored twice would show as "5000.00,5000.00".
        return sql("SELECT coalesce(string_agg(CAST(" + coluna +
                   " AS text), ','), '') FROM vorta_fin.titulo_pagar WHERE numero_titulo = '5009'");
    }
};

TEST_F(AdiantamentoTest, ThePortfolioAmountIsWhatNoModalityCoversYet) {
    // 1,000 with 400 paid without a modality: 600 on open.
    titulo({.chave = 1});
    sql("UPDATE vorta_fin.titulo_pagar SET valor_pago = 400 WHERE sequencial_titulo_pagar = 1");
    sql("INSERT INTO vorta_fin.pagamento_titulo (sequencial_titulo_pagar, codigo_tipo_baixa, data_pagamento,"
        " valor_liquido, valor_bruto) VALUES (1, 1, current_date, 400, 400)");
    // 1000 less the 400 paid outside any modality leaves 600, and the column read next shows that
    // opening has stored the figure as well.
    abre(1, [&] { EXPECT_EQ(detalhe().Modalidades->ValorCarteira(), db::Decimal(600)); });
    EXPECT_EQ(coluna("valor_carteira", 1), "600.00");

    // A new 5,000 advance saved from the "Documento" tab.
    novo(10, [&] {
        // With no payment and no modality yet, the whole 5000 is portfolio amount; the save must
        // work it out although the modality tab was not shown.
        EXPECT_EQ(detalhe().PageControl1->currentWidget(), detalhe().TabSheet1);
        detalhe().B_GravaClick();
    });
    EXPECT_EQ(novoGuardado("valor_carteira"), "5000.00");
}

// A title the screen saved is in step already: opening it and leaving
// changes none of its stored columns.
TEST_F(AdiantamentoTest, OpeningAndLeavingATitleTheScreenSavedChangesNoColumn) {
    novo(10, [&] { detalhe().B_GravaClick(); });
    const std::string chave = novoGuardado("sequencial_titulo_pagar");
    // An empty key would break the SQL in linha and make std::stoi throw.
    ASSERT_FALSE(chave.empty());
    const auto linha = [&] {
        // As JSON the row carries its column names, so a failure shows which column changed.
        return sql(
            "SELECT row_to_json(t)::text FROM vorta_fin.titulo_pagar t WHERE sequencial_titulo_pagar = " +
            chave);
    };
    const std::string antes = linha();
    for (const bool modalidades : {false, true}) {
        SCOPED_TRACE(modalidades ? "modality tab" : "document tab");
        abre(std::stoi(chave), [&] {
            if (modalidades)
                detalhe().PageControl1->setCurrentWidget(detalhe().TabSheet4);
            // No is ready in case leaving asks. If it goes unused it is dropped, or it would serve
            // a question in the next round.
            screen.seam->answer(ui::mrNo);
            detalhe().B_Sair->click();
            screen.seam->dropUnusedAnswers();
            EXPECT_FALSE(detalhe().isVisible());
        });
        EXPECT_EQ(linha(), antes);
    }
}

TEST_F(AdiantamentoTest, ANewAdvancesModalityTakesTheTitlesOpenAmount) {
    novo(10, [&] {
        // Nothing of the title is covered by a modality yet, so the new one starts with all 5000
        // as its value.
        TF_Titulo_Pagar_Detalhe& d = detalhe();
        d.PageControl1->setCurrentWidget(d.TabSheet4);
        screen.seam->whileModal([&](QDialog&) {
            EXPECT_EQ(d.Q_Titulo_Modalidade->field(u"VALOR").asDecimal(), db::Decimal(5000));
            return ui::mrCancel;
        });
        d.SpeedButton1->click();
    });
}

TEST_F(AdiantamentoTest, ADueDateInsideTheMinimumTermNeedsARelease) {
    sql("UPDATE vorta_fin.parametros SET dias_minimo_vencimento = 5");
    // Due today is 0 days against a minimum of 5, so the first save is refused and nothing is
    // stored.
    novo(0, [&] {
        EXPECT_THROW(detalhe().B_GravaClick(), db::Abort);
        EXPECT_EQ(mensagens().back(), "O prazo de vencimento deve ser de no mínimo 5 dias!");
    });
    EXPECT_EQ(novoGuardado("valor"), "") << "refused without a release";

    // The release names the company, supplier, number and due date that novo gives the title; a
    // change to those values there has to be made here too.
    sql("INSERT INTO vorta_fin.liberacao_vencimento (codigo_empresa, codigo_fornecedor, numero_titulo,"
        " data_vencimento) VALUES (1, 501, '5009', current_date)");
    novo(0, [&] { detalhe().B_GravaClick(); });
    EXPECT_EQ(novoGuardado("valor"), "5000.00") << "stored with one";
}

TEST_F(TituloPagarDetalheTest, AnAdvanceWhoseSaveAtOpeningIsRefusedStaysLocked) {
    titulo({.chave = 1, .origem = "A"});
    // The supplier goes inactive after the title was stored, so the save that opening makes is
    // refused. The locks of an advance must not depend on that save having worked.
    sql("UPDATE vorta_mat.fornecedor SET situacao = 'I' WHERE codigo_fornecedor = 501");
    const std::string antes = sql("SELECT CAST(t AS text) FROM vorta_fin.titulo_pagar t");
    abre(1, [&] {
        TF_Titulo_Pagar_Detalhe& d = detalhe();
        EXPECT_FALSE(d.Cabecalho->RG_Origem->isEnabled());
        EXPECT_FALSE(d.Cabecalho->DBEdit2->isEnabled());
        EXPECT_FALSE(d.Cabecalho->b_Fornecedor->isEnabled());
        EXPECT_FALSE(d.b_parcela->isEnabled());
    });
    // The whole list is compared: one warning, and no second message from the refused save.
    EXPECT_EQ(mensagens(), std::vector<QString>{QStringLiteral("ATENÇÃO: Este fornecedor está inativo !")});
    EXPECT_EQ(sql("SELECT CAST(t AS text) FROM vorta_fin.titulo_pagar t"), antes);
}

// The save the modality list makes when the title opens is refused (its
// supplier was inactivated since): the user typed nothing, so leaving asks
// nothing, by "Sair" or by Esc, and the title stays as stored.
TEST_F(TituloPagarDetalheTest, LeavingATitleWhoseSaveAtOpeningWasRefusedAsksNothing) {
    titulo({.chave = 1, .origem = "A"});
    sql("UPDATE vorta_mat.fornecedor SET situacao = 'I' WHERE codigo_fornecedor = 501");
    const std::string antes = sql("SELECT CAST(t AS text) FROM vorta_fin.titulo_pagar t");
    for (const bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "Sair");
        // The messages pile up over both rounds, so only those after this mark are compared; a
        // question about saving would appear there as a second entry.
        const std::size_t vistas = mensagens().size();
        abre(1, [&] {
            TF_Titulo_Pagar_Detalhe& d = detalhe();
            if (esc)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                d.B_Sair->click();
            EXPECT_FALSE(d.isVisible());
        });
        const std::vector<QString> todas = mensagens();
        EXPECT_EQ(std::vector<QString>(todas.begin() + static_cast<std::ptrdiff_t>(vistas), todas.end()),
                  std::vector<QString>{QStringLiteral("ATENÇÃO: Este fornecedor está inativo !")});
        EXPECT_EQ(sql("SELECT CAST(t AS text) FROM vorta_fin.titulo_pagar t"), antes);
    }
}

} // namespace

namespace {

TEST_F(TituloPagarDetalheTest, AStoredAdvanceKeepsItsOriginAndStartsNoOtherTitle) {
    // Supplier 601 is a person, hence the CPF caption below. The title is opened by
    // AbreTituloAdiantamento, on the row the browser stands on, and not by Altera.
    titulo({.chave = 1, .fornecedor = 601, .origem = "A"});
    lista->CB_Vencidos->setChecked(true);
    lista->B_PesquisaClick();
    ASSERT_TRUE(q().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {1}));
    bool visto = false;
    screen.seam->whileModal([&](QDialog&) {
        TF_Titulo_Pagar_Detalhe& d = detalhe();
        visto = true;
        EXPECT_TRUE(d.B_Novo->isHidden()) << "\"Modifica Título\" offers no new title";
        EXPECT_FALSE(d.Novo1->isEnabled());
        EXPECT_EQ(d.Cabecalho->Label_CNPJ->text(), "CPF") << "a person supplier";
        d.PageControl1->setCurrentWidget(d.TabSheet4);
        // The modality dialog is opened and cancelled only to come back from it: origin and
        // supplier must still be locked afterwards.
        screen.seam->whileModal([&](QDialog&) { return ui::mrCancel; });
        d.SpeedButton1->click();
        EXPECT_FALSE(d.Cabecalho->RG_Origem->isEnabled()) << "the modality dialog leaves the origin locked";
        EXPECT_FALSE(d.Cabecalho->DBEdit2->isEnabled());
        return ui::mrCancel;
    });
    EXPECT_TRUE(lista->AbreTituloAdiantamento());
    EXPECT_TRUE(visto);
}

} // namespace

namespace {

// Two users change title 1. A column the other one saved and this one did
// not touch is no business of this save: it saves and keeps the other's
// amount. The title number both changed is refused with the rows-changed
// message, nothing written, the typed number kept; read again, it saves.
TEST_F(TituloPagarDetalheTest, ATitleSaveOverAnotherUsersSavedChangeOfTheSameColumnIsRefused) {
    titulo({.chave = 1});
    // A second connection plays the other user. Its change is made once the form has read the row,
    // and that is what creates the conflict.
    const auto outra = testDb.connect();
    abre(1, [&] {
        fixtures::exec(outra.get(), "UPDATE vorta_fin.titulo_pagar SET valor = 1200, numero_titulo = 'NF-9'"
                                    " WHERE sequencial_titulo_pagar = 1");
        const auto gravado = [this] {
            return sql("SELECT row_to_json(t)::text FROM vorta_fin.titulo_pagar t"
                       " WHERE sequencial_titulo_pagar = 1");
        };
        const std::string antes = gravado();
        q().field(u"NUMERO_TITULO").setText(QStringLiteral("NF-2"));
        // Caught by hand because the text of the error matters too; ADD_FAILURE covers a save that
        // goes through.
        try {
            detalhe().B_GravaClick();
            ADD_FAILURE() << "the save must be refused";
        } catch (const db::Error& e) {
            EXPECT_STREQ(
                e.what(),
                "Falha na gravação: o registro não foi encontrado ou foi alterado por outro usuário.");
        }
        EXPECT_EQ(texto("NUMERO_TITULO"), "NF-2");
        EXPECT_TRUE(detalhe().isVisible());
        EXPECT_EQ(gravado(), antes) << "nothing of the title is written";
        EXPECT_EQ(coluna("concat_ws('|', valor, numero_titulo)", 1), "1200.00|NF-9");
        // The typed NF-2 is still pending, so No is ready for the question on closing, and the
        // other user's values stay.
        screen.seam->answer(ui::mrNo);
        detalhe().close();
    });
    EXPECT_EQ(coluna("concat_ws('|', valor, numero_titulo)", 1), "1200.00|NF-9");
    fixtures::exec(outra.get(),
                   "UPDATE vorta_fin.titulo_pagar SET valor = 1300 WHERE sequencial_titulo_pagar = 1");
    // The form reads 1300 on opening and the other user then stores 1400. The save sends the
    // number and not the untouched amount, so the row ends as 1400.00 and NF-2; sending the amount
    // as well would put 1300 back.
    abre(1, [&] {
        fixtures::exec(outra.get(),
                       "UPDATE vorta_fin.titulo_pagar SET valor = 1400 WHERE sequencial_titulo_pagar = 1");
        q().field(u"NUMERO_TITULO").setText(QStringLiteral("NF-2"));
        detalhe().B_GravaClick();
    });
    EXPECT_EQ(coluna("concat_ws('|', valor, numero_titulo)", 1), "1400.00|NF-2");
}

} // namespace
