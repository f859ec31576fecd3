/*
 * Checks the payment terms of a purchase order in its detail form: shares, due dates, minimum
 * days, the daily cash limit, the cash viewer and the keyboard behaviour of the grid. Most tests
 * run inside altera, which hands them the open detail form; there they add terms through termo or
 * by filling the grid's query cell by cell. Some rules act when a field is set and others when the
 * row is posted, so tests provoke the two moments separately. Results are read back from the
 * database as compact text through termos and gravado. Settings and dates that the form needs when
 * it opens are written before altera is called.
 */
#include "OrdemCompraItensTest.h"
#include "fixtures/ColunaGrade.h"

#include "fixtures/ComandosEnviados.h"

#include "platform/ui/CxGrid.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSetModel.h"
#include "purchasing/U_DisponibilidadeCaixaDetalhe.h"
#include "purchasing/ordem/AbaFormaPagamento.h"
#include "purchasing/ordem/AbaItens.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QTest>
#include <QToolButton>
#include <ostream>

namespace {

using Detalhe = TF_OrdemCompraDetalhe;

// The next Friday at least a week ahead.
QDate sexta() {
    QDate d = QDate::currentDate().addDays(7);
    // Qt counts Monday as 1, so 5 is Friday. If the day a week ahead is a Saturday the loop adds
    // six days, which puts the result 7 to 13 days from today.
    while (d.dayOfWeek() != 5)
        d = d.addDays(1);
    return d;
}

// Builds a date literal to paste into a statement, such as DATE '2030-01-04'.
std::string iso(const QDate& d) {
    return "DATE '" + d.toString(Qt::ISODate).toStdString() + "'";
}

class OrdemCompraFormaPagamentoTest : public OrdemCompraItensTest {
protected:
    // Runs the base class's data first and then adds forms of 20 and 28 days. They lie just under
    // the minimums of 25 and 30 days that later tests set, so those rules have something to
    // refuse.
    void carrega() override {
        OrdemCompraItensTest::carrega();
        testDb.sql(
            "INSERT INTO vorta_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias, tipo) VALUES"
            " (20, 'Prazo 20 dias', 20, 'PR'), (28, 'Prazo 28 dias', 28, 'PR')");
    }
    // Adds a term as the user does: the add button, then the code, species
    // and share cells; false when a rule refused its post.
    bool termo(Detalhe& d, int codigo, const char* percentual, const char* especie = "DUP") {
        // The button itself may be refused, and then the query is not in insert state. The code is
        // set first because it fills in the date and the description. After an abort the row is
        // cancelled, so a later call starts clean, and the rule's message stays available as
        // ultimaMensagem.
        d.formaPagamento().SpeedButton15->click();
        db::Query& f = *d.formaPagamento().Q_Forma_Pagamento;
        if (f.state() != db::Query::State::Insert)
            return false;
        try {
            f.field(u"Código").setInteger(codigo);
            f.field(u"ESPECIE_TITULO").setText(QString::fromLatin1(especie));
            f.field(u"Percentual").setText(QString::fromLatin1(percentual));
            f.post();
        } catch (const db::Abort&) {
            f.cancel();
            return false;
        }
        return true;
    }
    // The calendar's orders until a slaughter next week.
    void abreAteSexta() {
        // Tests move the slaughter to a Friday up to 13 days ahead; the range of 15 days back to
        // 40 days on keeps such an order in the list. The query has to be closed and opened again
        // for the new range to count.
        const QDate hoje = QDate::currentDate();
        registro->FiltroPadrao(empresa, linha, hoje.addDays(-15), hoje.addDays(40));
        ordens().close();
        ordens().open();
    }
    // Every stored column of the order, its items and its terms.
    std::string gravado() {
        // Meant for comparing two moments: rows come out as JSON in id order, so a changed column
        // as well as an added or missing term makes the texts differ.
        return colunasGravadas(900) + "\n" +
               sql("SELECT coalesce(string_agg(row_to_json(f)::text, '|' ORDER BY"
                   " id_forma_pagamento_ordem_compra), '') FROM vorta_pec.forma_pagamento_ordem_compra f"
                   " WHERE id_ordem_compra_gado = 900");
    }
    // Gives one entry a term, by due date, as code:share:type, for example
    // "1:30.00:VI,3:30.00:PR". The cast fixes two decimals, and an order without terms gives an
    // empty string.
    std::string termos() {
        return sql(
            "SELECT coalesce(string_agg(concat_ws(':', codigo_forma_pagamento, porcentagem::numeric(7,2),"
            " forma_pagamento), ',' ORDER BY data, id_forma_pagamento_ordem_compra), '')"
            " FROM vorta_pec.forma_pagamento_ordem_compra WHERE id_ordem_compra_gado = 900");
    }
};

} // namespace

// 30 + 30 + 40 fills the hundred, so even 0.01 more is refused, and a share of 0 counts as
// missing. When a stored term is edited, its old share must not be counted again: 41 in place of
// 40 makes 101 and is refused, 39 makes 99 and is accepted.
TEST_F(OrdemCompraFormaPagamentoTest, SharesAddUpToAtMostAHundred) {
    altera(900, [&](Detalhe& d) {
        EXPECT_TRUE(termo(d, 1, "30"));
        EXPECT_TRUE(termo(d, 3, "30"));
        EXPECT_TRUE(termo(d, 4, "40"));
        EXPECT_EQ(termos(), "1:30.00:VI,3:30.00:PR,4:40.00:PR");
        EXPECT_FALSE(termo(d, 2, "0.01"));
        EXPECT_EQ(ultimaMensagem(), QStringLiteral("Soma do Percentual não deve ultrapassar 100%"));
        EXPECT_FALSE(termo(d, 2, "0"));
        EXPECT_EQ(ultimaMensagem(), QStringLiteral("Atenção, Percentual é um campo necessário"));

        db::Query& f = *d.formaPagamento().Q_Forma_Pagamento;
        ASSERT_TRUE(f.locate(QStringLiteral("Código"), {4}));
        for (const auto& [percentual, aceito] : {std::pair{"41", false}, {"39", true}}) {
            SCOPED_TRACE(percentual);
            f.edit();
            f.field(u"Percentual").setText(QString::fromLatin1(percentual));
            if (aceito) {
                EXPECT_NO_THROW(f.post());
            } else {
                EXPECT_THROW(f.post(), db::Abort);
                EXPECT_EQ(ultimaMensagem(), QStringLiteral("Soma do Percentual não deve ultrapassar 100%"));
                // Brings the row back to its stored 40, so the next pass can start a new edit.
                f.cancel();
            }
        }
        EXPECT_EQ(sql("SELECT sum(porcentagem)::numeric(7,2) FROM vorta_pec.forma_pagamento_ordem_compra"),
                  "99.00");

        // A row left without code and share is dropped; delete writes at once.
        d.formaPagamento().SpeedButton15->click();
        // The post of the empty row must not raise anything; the count then shows that the three
        // real terms are all that is left.
        f.post();
        EXPECT_EQ(f.recordCount(), 3);
        ASSERT_TRUE(f.locate(QStringLiteral("Código"), {1}));
        d.formaPagamento().SpeedButton16->click();
        EXPECT_EQ(termos(), "3:30.00:PR,4:39.00:PR");
    });
    EXPECT_EQ(erros(), 0);
}

// The order's save with a term still being typed: every rule of the order and
// of the term runs before anything is written, so a refusal of either leaves
// all stored rows as they were, with no COMMIT sent; corrected, the order and
// the term are written in one transaction.
TEST_F(OrdemCompraFormaPagamentoTest, TheOrdersSaveWritesTheTermBeingTypedWithItOrNothing) {
    // The table describes one attempt to save: the share typed in the pending term, a value for
    // the header and the refusal expected. With 60 already stored, 50 would make 110; 40 would
    // fit, so in the last case it is the header alone that stops the save.
    struct Caso {
        const char* nome;
        const char* percentual;
        int recebimento; // receiving property typed in the header
        QString mensagem;
        // A refusal that comes from the term must bring the user to its share cell; one from the
        // order's header need not.
        bool focoNaGrade;
    };
    const Caso casos[] = {
        {"share above the rest", "50", 0, QStringLiteral("Soma do Percentual não deve ultrapassar 100%"),
         true},
        {"negative share", "-5", 0,
         QStringLiteral("Atenção! O campo \"Percentual\" não aceita valor negativo."), true},
        {"order refused, term fine", "40", 601,
         QStringLiteral("Atenção! A Propriedade Rural do Recebimento não pode ser igual a da Negociação. Por "
                        "favor verifique!"),
         false},
    };
    altera(900, [&](Detalhe& d) {
        ASSERT_TRUE(termo(d, 1, "60"));
        db::Query& f = *d.formaPagamento().Q_Forma_Pagamento;
        // Taken after the first term is stored and before anything else is typed, so it is what
        // each refused save must leave in the database.
        const std::string antes = gravado();
        ordens().field(u"Observação").setText(QStringLiteral("EMBARQUE CEDO"));
        d.formaPagamento().SpeedButton15->click();
        f.field(u"Código").setInteger(3);
        f.field(u"ESPECIE_TITULO").setText(QStringLiteral("DUP"));
        for (const Caso& caso : casos) {
            SCOPED_TRACE(caso.nome);
            f.field(u"Percentual").setText(QString::fromLatin1(caso.percentual));
            if (caso.recebimento)
                ordens().field(u"ID_PROPRIEDADE_RURAL_RECEB").setInteger(caso.recebimento);
            else
                ordens().field(u"ID_PROPRIEDADE_RURAL_RECEB").clear();
            // Listening starts after the typing is done, so what it collects belongs to the click
            // on save. A new listener in each pass keeps the commands of the cases apart.
            fixtures::Escuta escuta(host.get());
            const std::size_t mostradas = mensagens().size();
            d.B_Grava->click();
            // Exactly one new message: a refusal must not be followed by a second box from another
            // rule.
            ASSERT_EQ(mensagens().size(), mostradas + 1);
            EXPECT_EQ(ultimaMensagem(), caso.mensagem);
            EXPECT_FALSE(escuta.enviados().contains(QStringLiteral("COMMIT")))
                << escuta.enviados().join(u'\n').toStdString();
            EXPECT_TRUE(d.isVisible());
            if (caso.focoNaGrade) {
                // The focus may be on the grid or on an editor opened inside it, so both are
                // accepted. Column 4 is the share.
                QWidget* foco = d.focusWidget();
                EXPECT_TRUE(foco == d.formaPagamento().grd_FormaPagamento ||
                            d.formaPagamento().grd_FormaPagamento->isAncestorOf(foco));
                EXPECT_EQ(d.formaPagamento().grd_FormaPagamento->selectedColumn(), 4);
            }
            EXPECT_EQ(gravado(), antes);
            // Nothing typed is lost.
            EXPECT_EQ(f.state(), db::Query::State::Insert);
            EXPECT_EQ(f.field(u"Percentual").asText(), QString::fromLatin1(caso.percentual));
            EXPECT_EQ(ordens().field(u"Observação").asText(), QStringLiteral("EMBARQUE CEDO"));
        }
        // Both reasons for refusal are taken away, the header value and the share, so 60 + 40 =
        // 100 can be saved. The pending term is the one typed before the loop, not a new one.
        ordens().field(u"ID_PROPRIEDADE_RURAL_RECEB").clear();
        f.field(u"Percentual").setText(QStringLiteral("40"));
        fixtures::Escuta escuta(host.get());
        d.B_Grava->click();
        EXPECT_FALSE(d.isVisible());
        const QStringList enviados = escuta.enviados();
        EXPECT_EQ(enviados.count(QStringLiteral("COMMIT")), 1) << enviados.join(u'\n').toStdString();
        // The one commit comes after both writes.
        const qsizetype commit = enviados.indexOf(QStringLiteral("COMMIT"));
        for (const char* escrita :
             {"UPDATE vorta_pec.ordem_compra_gado", "INSERT INTO vorta_pec.forma_pagamento"}) {
            SCOPED_TRACE(escrita);
            // Looks for the first command containing the text, in any letter case, and compares
            // its position with that of the COMMIT. Together with the count of one this shows that
            // both writes belong to the same commit.
            const auto i = std::find_if(enviados.begin(), enviados.end(), [&](const QString& c) {
                return c.contains(QLatin1String(escrita), Qt::CaseInsensitive);
            });
            ASSERT_NE(i, enviados.end());
            EXPECT_LT(i - enviados.begin(), commit);
        }
    });
    EXPECT_EQ(termos(), "1:60.00:VI,3:40.00:PR");
    EXPECT_EQ(coluna("observacao"), "EMBARQUE CEDO");
    EXPECT_EQ(erros(), 0);
}

// The rule is checked at two moments, when the date cell is set and when the term is posted. The
// earliest date allowed is the slaughter day itself, which is also what the cash form fills in.
TEST_F(OrdemCompraFormaPagamentoTest, TheDueDateIsNeverBeforeTheSlaughter) {
    altera(900, [&](Detalhe& d) {
        const QDate abate = ordens().field(u"Data Abate").asDateTime().date();
        d.formaPagamento().SpeedButton15->click();
        db::Query& f = *d.formaPagamento().Q_Forma_Pagamento;
        f.field(u"Código").setInteger(1);
        EXPECT_EQ(f.field(u"Data").asDateTime().date(), abate);
        EXPECT_EQ(f.field(u"DESCRICAO_FORMA_PAGAMENTO").asText(), QStringLiteral("A Vista"));
        // Leaving the cell with the day before.
        EXPECT_THROW(f.field(u"Data").setDateTime(abate.addDays(-1).startOfDay()), db::Abort);
        EXPECT_EQ(ultimaMensagem(),
                  QStringLiteral("A Data do Pagamento não pode ser menor do que a Data do Abate !"));
        // Posting it.
        d.formaPagamento().escolhendoForma_ = true;
        // With escolhendoForma_ set, the cell lets this date through, and so the check at the post
        // can be tried by itself. The flag is taken back at once, or later cell checks would be
        // skipped too.
        f.field(u"Data").setDateTime(abate.addDays(-1).startOfDay());
        d.formaPagamento().escolhendoForma_ = false;
        // Lower case is enough here: the term is accepted with it once its date is right.
        f.field(u"ESPECIE_TITULO").setText(QStringLiteral("dup"));
        f.field(u"Percentual").setInteger(100);
        // Counting the messages makes sure the post tells the user once, not once for each check
        // that looks at the date.
        const std::size_t antes = screen.seam->messages().size();
        EXPECT_THROW(f.post(), db::Abort);
        EXPECT_EQ(screen.seam->messages().size(), antes + 1);
        EXPECT_EQ(ultimaMensagem(),
                  QStringLiteral("A Data do Pagamento não pode ser menor do que a Data do Abate !"));
        f.field(u"Data").setDateTime(abate.startOfDay());
        EXPECT_NO_THROW(f.post());
        // An unknown title species.
        d.formaPagamento().SpeedButton16->click();
        d.formaPagamento().SpeedButton15->click();
        f.field(u"Código").setInteger(1);
        EXPECT_THROW(f.field(u"ESPECIE_TITULO").setText(QStringLiteral("XYZ")), db::Abort);
        EXPECT_EQ(ultimaMensagem(),
                  QStringLiteral("Atenção! Espécie \"XYZ\" não cadastrada. Informe o código da "
                                 "espécie do título (por exemplo DUP) ou pesquise com F3."));
        f.cancel();
    });
    // The posted term was deleted through the button and the second one cancelled, so nothing may
    // be left in the table.
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.forma_pagamento_ordem_compra"), "0");
}

// Nor so long after it that no title could be paid of it: ten years after
// the slaughter is the last day, a day more is refused, when the cell is
// left and when the term is posted; nothing is stored of it.
TEST_F(OrdemCompraFormaPagamentoTest, TheDueDateIsWithinTenYearsOfTheSlaughter) {
    // Read before the form is opened, to be compared after it is closed.
    const std::string antes = gravado();
    altera(900, [&](Detalhe& d) {
        const QDate abate = ordens().field(u"Data Abate").asDateTime().date();
        // The message names both ends of the allowed period: for a slaughter on 10/03/2030 they
        // are 10/03/2030 and 10/03/2040, and 11/03/2040 is the first day refused.
        const QString fora =
            QStringLiteral("Atenção! O campo \"Vencimento Previsto\" deve estar entre %1 e %2. "
                           "Informe uma data nesse período.")
                .arg(abate.toString(QStringLiteral("dd/MM/yyyy")),
                     abate.addYears(10).toString(QStringLiteral("dd/MM/yyyy")));
        d.formaPagamento().SpeedButton15->click();
        db::Query& f = *d.formaPagamento().Q_Forma_Pagamento;
        f.field(u"Código").setInteger(1);
        f.field(u"ESPECIE_TITULO").setText(QStringLiteral("DUP"));
        f.field(u"Percentual").setInteger(100);
        // One date far beyond any use and one a single day past the limit, which pins the boundary
        // exactly.
        for (const QDate& dia : {QDate(9999, 12, 31), abate.addYears(10).addDays(1)}) {
            SCOPED_TRACE(dia.toString().toStdString());
            EXPECT_THROW(f.field(u"Data").setDateTime(dia.startOfDay()), db::Abort);
            EXPECT_EQ(ultimaMensagem(), fora);
            // As in the slaughter date test, the flag takes the bad date past the cell so that the
            // post has to refuse it. The term stays in insert state, and the next pass goes on
            // with the same row.
            d.formaPagamento().escolhendoForma_ = true;
            f.field(u"Data").setDateTime(dia.startOfDay());
            d.formaPagamento().escolhendoForma_ = false;
            EXPECT_THROW(f.post(), db::Abort);
            EXPECT_EQ(ultimaMensagem(), fora);
            EXPECT_EQ(f.state(), db::Query::State::Insert) << "the term stays as typed";
        }
        f.cancel();
    });
    EXPECT_EQ(gravado(), antes);
}

// Two minimums apply in turn. The commitment asks for 30 days, so the 20-day form is refused with
// its number in the text; once that row is deleted, the company's 25 days refuse the same form
// with another message. The accepted shares are 50 and 50, since refused terms do not count.
TEST_F(OrdemCompraFormaPagamentoTest, MinimumDaysOfTheCommitmentAndOfTheCompanyAreErrorBoxes) {
    sql("INSERT INTO vorta_ger.empenho (codigo_empenho, descricao) VALUES (2101, 'COMPRA DE GADO A PRAZO')"
        " ON CONFLICT DO NOTHING;"
        "UPDATE vorta.config_vorta SET empenho_a_prazo = 2101;"
        "UPDATE vorta_fin.parametros SET id_parametro = 7, dias_minimo_vencimento = 25 WHERE codigo_empresa "
        "= 1;"
        "INSERT INTO vorta_fin.parametros_empenho (id_parametro, codigo_empenho, dias_minimo_vencimento)"
        " VALUES (7, 2101, 30)");
    altera(900, [&](Detalhe& d) {
        EXPECT_FALSE(termo(d, 20, "100"));
        const ui::Message& m = screen.seam->messages().back();
        EXPECT_EQ(
            m.text,
            QStringLiteral("A forma de pagamento nao será gravada!\rPara a conta contabil 2101 a data "
                           "informada deverá ser de no mínimo 30 dias! Por favor, verifique a configuração "
                           "nos Parametros Financeiros, Guia Vencimentos!"));
        EXPECT_EQ(m.type, ui::MsgType::Error);
        EXPECT_EQ(m.caption, d.windowTitle());
        EXPECT_TRUE(termo(d, 3, "50"));
        // Deleted while the form is open, so the next term shows that the minimum is looked up
        // again for each check.
        sql("DELETE FROM vorta_fin.parametros_empenho");
        EXPECT_FALSE(termo(d, 20, "50"));
        EXPECT_EQ(ultimaMensagem(),
                  QStringLiteral(
                      "A forma de pagamento nao será gravada!\rA data informada deverá ser de no mínimo 25 "
                      "dias! Por favor, verifique a configuração nos Parametros Financeiros, Guia "
                      "Vencimentos! "));
        // Cash payments have no commitment here.
        EXPECT_TRUE(termo(d, 1, "50"));
    });
}

// Shorter forms are kept out in two places. The lookup offers just forms 3 and 4, and a code typed
// by hand, which does not go through the lookup, is refused: 28 days against a negotiated 30.
TEST_F(OrdemCompraFormaPagamentoTest, ANegotiatedMinimumTermHidesAndRefusesShorterForms) {
    parametros("validar_cota_oc = 2, informar_preco_tabela_oc = 1");
    sql("UPDATE vorta_pec.ordem_compra_gado SET dias_prazo_negociado = 30 WHERE id_ordem_compra_gado = 900");
    altera(900, [&](Detalhe& d) {
        std::vector<std::int64_t> listados;
        // Takes the place of the lookup window: it runs the form's own query with its parameters,
        // notes the codes in the first column and returns 4 as if the user had picked it. This
        // tests the filter in the SQL, not just the outcome.
        d.Pesquisa = [&](const PedidoPesquisa& pedido) {
            db::Query q;
            q.sql().setText(pedido.sql);
            for (const auto& [nome, valor] : pedido.parametros)
                q.param(nome).setValue(valor);
            q.open();
            for (q.first(); !q.eof(); q.next())
                listados.push_back(q.fieldAt(0).asInteger());
            return db::Value(std::int64_t{4});
        };
        d.formaPagamento().SpeedButton15->click();
        d.formaPagamento().grd_FormaPagamento->setSelectedColumn(0);
        d.formaPagamento().grd_FormaPagamento->onDblClick();
        EXPECT_EQ(listados, (std::vector<std::int64_t>{3, 4}));
        EXPECT_EQ(d.formaPagamento().Q_Forma_Pagamento->field(u"Código").asInteger(), 4);
        // The picked term is dropped, so that termo can begin a new row and the shares below start
        // from zero.
        d.formaPagamento().Q_Forma_Pagamento->cancel();

        EXPECT_FALSE(termo(d, 28, "100"));
        EXPECT_EQ(ultimaMensagem(),
                  QStringLiteral("Atenção! Forma de Pagamento não permitida. Esta forma de pagamento "
                                 "possui 28 dias de prazo e o Prazo Mínimo negociado é de 30 dias"));
        EXPECT_TRUE(termo(d, 3, "100"));
    });
}

// With the limit on, form 2's 15 days from a Friday fall on a Saturday, so the due date moves to
// the Monday, 17 days after the slaughter. The cash of that day is 80000 - 30000.01 = 49999.99,
// one cent less than the instalment of 50000, which is enough to mark the term as exceeded.
TEST_F(OrdemCompraFormaPagamentoTest, WithTheDailyLimitDatesAreBusinessDaysAndInstalmentsMeetTheCash) {
    const QDate abate = sexta();
    const QDate segunda = abate.addDays(17);
    sql("UPDATE vorta_pec.parametros SET ativa_alcada_compra = 1;"
        "UPDATE vorta_pec.ordem_compra_gado SET data_abate = " +
        iso(abate) +
        " WHERE id_ordem_compra_gado = 900;"
        "INSERT INTO vorta_pec.alcada_compra_diaria (codigo_empresa, data, caixa_previsto, valor_comprado,"
        " valor_faturado, caixa_disponivel) VALUES (1, " +
        iso(segunda) + ", 80000, 30000.01, 0, 49999.99)");
    // Called after the update, because the order's new slaughter date decides whether it appears
    // in the list from which altera opens it.
    abreAteSexta();
    altera(900, [&](Detalhe& d) {
        EXPECT_FALSE(d.formaPagamento().btnDisponibilidadeCaixa->isHidden());
        EXPECT_TRUE(fixtures::coluna(*d.formaPagamento().grd_FormaPagamento, u"STATUS_CX").visible);
        Item boi;
        boi.peso = QStringLiteral("20");
        boi.valor = QStringLiteral("250");
        ASSERT_TRUE(grava(d, boi));
        d.itens().CalculaTotais();
        // Weight 20 times 250 is 5000 a head, so a total of 50000 stands for ten head.
        EXPECT_EQ(ordens().field(u"Valor Total").asDecimal(), db::Decimal(50000));

        d.formaPagamento().SpeedButton15->click();
        db::Query& f = *d.formaPagamento().Q_Forma_Pagamento;
        f.field(u"Código").setInteger(2);
        EXPECT_EQ(f.field(u"Data").asDateTime().date(), segunda);
        // The date follows from the form and the calendar here, so the user may not type another.
        EXPECT_TRUE(fixtures::coluna(*d.formaPagamento().grd_FormaPagamento, u"Data").readOnly);
        f.field(u"ESPECIE_TITULO").setText(QStringLiteral("DUP"));
        f.field(u"Percentual").setInteger(100);
        // The status is known as soon as the share is entered; the checks after the post make sure
        // it stays and colours the row red.
        EXPECT_EQ(f.field(u"STATUS_CX").asText(), QStringLiteral("Excedido"));
        f.post();
        ASSERT_EQ(f.recordCount(), 1);
        EXPECT_EQ(f.field(u"STATUS_CX").asText(), QStringLiteral("Excedido"));
        EXPECT_EQ(d.formaPagamento().grd_FormaPagamento->dataModel().data(
                      d.formaPagamento().grd_FormaPagamento->dataModel().index(0, 0), Qt::ForegroundRole),
                  QVariant(QColor(Qt::red)));
        // The term keeps its instalment and the cash it was compared with in its own row, next to
        // the adjusted date.
        EXPECT_EQ(sql("SELECT concat_ws('|', valor_parcela, caixa_disponivel, data::date = " + iso(segunda) +
                      ") FROM vorta_pec.forma_pagamento_ordem_compra"),
                  "50000.00|49999.99|t");

        // With the cash the instalment needs.
        sql("UPDATE vorta_pec.alcada_compra_diaria SET caixa_disponivel = 50000");
        // The share is set to the value it already has; editing and posting the term is what makes
        // it look at the cash again. Cash equal to the instalment, 50000 for 50000, is enough.
        f.edit();
        f.field(u"Percentual").setInteger(100);
        f.post();
        EXPECT_EQ(f.field(u"STATUS_CX").asText(), QStringLiteral("OK"));
        EXPECT_EQ(d.formaPagamento().grd_FormaPagamento->dataModel().data(
                      d.formaPagamento().grd_FormaPagamento->dataModel().index(0, 0), Qt::ForegroundRole),
                  QVariant(QColor(Qt::black)));

        // A new order value rewrites every stored instalment.
        sql("UPDATE vorta_pec.item_ordem_compra_gado SET quantidade = 5");
        // Five head at 5000 make 25000, and with a share of 100 the stored instalment has to
        // follow without the term being edited.
        d.itens().CalculaTotais();
        EXPECT_EQ(sql("SELECT valor_parcela FROM vorta_pec.forma_pagamento_ordem_compra"), "25000.00");

        // Items and terms are edited only while pending.
        EXPECT_TRUE(d.itens().SpeedButton6->isEnabled());
        // The state is changed only in the form's row, not in the table;
        // HabilitaEdicaoAlcadaCompra reads it from there and sets the buttons and grids. The
        // cancel at the end throws the change away.
        ordens().field(u"Situação").setText(QStringLiteral("FE"));
        d.formaPagamento().HabilitaEdicaoAlcadaCompra();
        for (QWidget* w : std::initializer_list<QWidget*>{
                 d.itens().SpeedButton6, d.itens().SpeedButton11, d.itens().SpeedButton13,
                 d.formaPagamento().SpeedButton15, d.formaPagamento().SpeedButton16,
                 d.itens().cxButtonAlteraPrecoNegociado})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(d.itens().DBGrid13->isReadOnly());
        EXPECT_TRUE(d.formaPagamento().grd_FormaPagamento->isReadOnly());
        EXPECT_FALSE(d.ValorNegociadoEditavel());
        ordens().field(u"Situação").setText(QStringLiteral("PE"));
        d.formaPagamento().HabilitaEdicaoAlcadaCompra();
        EXPECT_TRUE(d.formaPagamento().SpeedButton15->isEnabled());
        EXPECT_FALSE(d.formaPagamento().grd_FormaPagamento->isReadOnly());
        ordens().cancel();
    });
}

// Without the limit the due date is the slaughter plus 15 days even when that is not a business
// day, and the user may change it. The status is still worked out, but the row is not coloured and
// the instalment column stays hidden.
TEST_F(OrdemCompraFormaPagamentoTest, WithoutTheLimitTheDateIsTheSlaughterPlusTheDaysAndEditable) {
    altera(900, [&](Detalhe& d) {
        EXPECT_TRUE(d.formaPagamento().btnDisponibilidadeCaixa->isHidden());
        EXPECT_FALSE(fixtures::coluna(*d.formaPagamento().grd_FormaPagamento, u"VALOR_PARCELA").visible);
        // No cash row: the stored term is beyond it, but only the limit draws it.
        sql("INSERT INTO vorta_pec.forma_pagamento_ordem_compra (id_ordem_compra_gado, "
            "codigo_forma_pagamento,"
            " forma_pagamento, porcentagem, valor_parcela) VALUES (900, 1, 'VI', 10, 100)");
        // The term was written behind the form's back, so the query must be opened again to show
        // it.
        d.formaPagamento().Q_Forma_Pagamento->close();
        d.formaPagamento().Q_Forma_Pagamento->open();
        EXPECT_EQ(d.formaPagamento().Q_Forma_Pagamento->field(u"STATUS_CX").asText(),
                  QStringLiteral("Excedido"));
        EXPECT_FALSE(
            d.formaPagamento()
                .grd_FormaPagamento->dataModel()
                .data(d.formaPagamento().grd_FormaPagamento->dataModel().index(0, 0), Qt::ForegroundRole)
                .isValid());
        d.formaPagamento().SpeedButton15->click();
        db::Query& f = *d.formaPagamento().Q_Forma_Pagamento;
        f.field(u"Código").setInteger(2);
        EXPECT_EQ(f.field(u"Data").asDateTime().date(),
                  ordens().field(u"Data Abate").asDateTime().date().addDays(15));
        EXPECT_FALSE(fixtures::coluna(*d.formaPagamento().grd_FormaPagamento, u"Data").readOnly);
        // An unknown code is refused at its cell; the term keeps its form.
        EXPECT_THROW(f.field(u"Código").setInteger(999), db::Abort);
        EXPECT_EQ(ultimaMensagem(),
                  QStringLiteral("Forma de Pagamento 999 não cadastrada: informe o código de "
                                 "uma forma existente ou dê duplo clique no Código para "
                                 "escolher na lista."));
        // The refusal leads the user back to the code cell, and the earlier code 2 with its
        // description stays in the row.
        EXPECT_EQ(d.formaPagamento().grd_FormaPagamento->selectedColumn(), 0);
        EXPECT_EQ(f.field(u"Código").asInteger(), 2);
        EXPECT_FALSE(f.field(u"Descrição").isNull());
        f.cancel();
    });
}

// The base is a Friday. The weekend and the Monday holiday, stored with no company, drop out, so
// the seven days are +0, +4, +5, +6, +7, +10 and +11. The rows for the Saturday and for company 2
// are there to show that they are neither listed nor summed.
TEST_F(OrdemCompraFormaPagamentoTest, TheCashViewerListsSevenBusinessDaysFromItsBaseDate) {
    const QDate base = sexta();
    // Monday after is a holiday.
    sql("INSERT INTO vorta.feriado (data, codigo_empresa, descricao) VALUES (" + iso(base.addDays(3)) +
        ", NULL, 'FERIADO');"
        "INSERT INTO vorta_pec.alcada_compra_diaria (codigo_empresa, data, caixa_previsto, valor_comprado,"
        " valor_faturado, caixa_disponivel) VALUES"
        " (1, " +
        iso(base) +
        ", 100000, 20000, 5000, 75000),"
        " (1, " +
        iso(base.addDays(1)) +
        ", 999, 999, 999, 999),"
        " (1, " +
        iso(base.addDays(5)) +
        ", 90000, 10000, NULL, 80000),"
        " (2, " +
        iso(base) + ", 1, 1, 1, 1)");
    abre();
    TF_DisponibilidadeCaixaDetalhe viewer(nullptr);
    EXPECT_EQ(viewer.windowTitle(),
              QStringLiteral("Detalhes Disponibilidade Caixa para os próximos 7 dias úteis"));
    EXPECT_EQ(viewer.dataBase(), QDate::currentDate());
    // The viewer has not been shown, so isVisible would be false for any of its children;
    // isVisibleTo tells whether the button would appear together with it.
    EXPECT_FALSE(viewer.b_detalhe->isVisibleTo(&viewer));
    // A base date before today is answered with a message and the former date stays.
    viewer.setDataBase(QDate::currentDate().addDays(-1));
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("A Data Base não pode ser menor que a data de hoje!"));
    EXPECT_EQ(viewer.dataBase(), QDate::currentDate());

    viewer.vCodigoEmpresa = 1;
    viewer.setDataBase(base);
    viewer.B_LocalizaClick();
    db::Query& q = *viewer.Q_AlcadaCompraDiaria;
    std::vector<QDate> dias;
    for (q.first(); !q.eof(); q.next())
        dias.push_back(q.field(u"data").asDateTime().date());
    const std::vector<QDate> esperados = {base,
                                          base.addDays(4),
                                          base.addDays(5),
                                          base.addDays(6),
                                          base.addDays(7),
                                          base.addDays(10),
                                          base.addDays(11)};
    EXPECT_EQ(dias, esperados);
    ASSERT_TRUE(q.locate(QStringLiteral("data"), {db::Value(base.startOfDay())}));
    // Bought plus invoiced for the base day: 20000 + 5000.
    EXPECT_EQ(q.field(u"valor_total").asDecimal(), db::Decimal(25000));
    auto& v = *viewer.cxGrid1DBBandedTableView1;
    // The sums cover the two listed days that have cash rows: 100000 + 90000 expected, 25000 +
    // 10000 used and 75000 + 80000 available. The NULL invoiced amount of the second day counts as
    // zero.
    EXPECT_EQ(v.summaryValue(1).asDecimal(), db::Decimal(190000));
    EXPECT_EQ(v.summaryValue(5).asDecimal(), db::Decimal(35000));
    EXPECT_EQ(v.summaryValue(6).asDecimal(), db::Decimal(155000));
}

// The viewer must open on the date of the current term, not on today, which is its own default. It
// lists seven days although this test stores no cash rows, and the global pointer to it is valid
// just while it is open.
TEST_F(OrdemCompraFormaPagamentoTest, TheCashButtonOpensTheViewerOnTheTermsDate) {
    const QDate abate = sexta();
    sql("UPDATE vorta_pec.parametros SET ativa_alcada_compra = 1;"
        "UPDATE vorta_pec.ordem_compra_gado SET data_abate = " +
        iso(abate) +
        " WHERE id_ordem_compra_gado = 900;"
        "INSERT INTO vorta_pec.forma_pagamento_ordem_compra (id_ordem_compra_gado, codigo_forma_pagamento,"
        " forma_pagamento, porcentagem, data) VALUES (900, 1, 'VI', 100, " +
        iso(abate) + ")");
    abreAteSexta();
    altera(900, [&](Detalhe& d) {
        // Set before the click, since the button opens the viewer as a modal dialog and the checks
        // have to run inside it.
        screen.seam->whileModal([&](QDialog& dlg) {
            auto& viewer = static_cast<TF_DisponibilidadeCaixaDetalhe&>(dlg);
            EXPECT_EQ(F_DisponibilidadeCaixaDetalhe, &viewer);
            EXPECT_EQ(viewer.dataBase(), abate);
            EXPECT_EQ(viewer.Q_AlcadaCompraDiaria->recordCount(), 7);
            return ui::mrCancel;
        });
        d.formaPagamento().btnDisponibilidadeCaixa->click();
        EXPECT_EQ(F_DisponibilidadeCaixaDetalhe, nullptr);
    });
    EXPECT_EQ(erros(), 0);
}

// A term being typed is a change: leaving by Esc or Sair asks about it like
// a header edit, and stores it, drops it or stays as answered.
struct SaidaComTermo {
    const char* nome;
    bool esc;
    int resposta;
    const char* percentual;
    // What termos() must return after the answer; an empty text means the typed term was not
    // stored.
    const char* gravados;
    // False when the form must stay open, either because the user cancelled or because the term
    // was refused.
    bool fecha;
    // Lets GoogleTest print a failing case by its name instead of dumping the bytes of the
    // structure.
    friend std::ostream& operator<<(std::ostream& o, const SaidaComTermo& c) { return o << c.nome; }
};

// TEST_P needs a class that is both the fixture and the source of the parameter, so the payment
// fixture is joined with the parameter interface here.
class SaidaComTermoTest : public OrdemCompraFormaPagamentoTest,
                          public ::testing::WithParamInterface<SaidaComTermo> {};

TEST_P(SaidaComTermoTest, AsksAboutThePendingRow) {
    const SaidaComTermo& c = GetParam();
    altera(900, [&](Detalhe& d) {
        // Keyboard focus follows the active window, so the form is made active before the grid
        // takes the focus and receives the Esc key.
        QApplication::setActiveWindow(&d);
        d.formaPagamento().SpeedButton15->click();
        db::Query& f = *d.formaPagamento().Q_Forma_Pagamento;
        ASSERT_EQ(f.state(), db::Query::State::Insert);
        f.field(u"Código").setInteger(1);
        f.field(u"ESPECIE_TITULO").setText(QStringLiteral("DUP"));
        f.field(u"Percentual").setText(QString::fromLatin1(c.percentual));
        d.formaPagamento().grd_FormaPagamento->setFocus();
        screen.seam->answer(c.resposta);
        if (c.esc)
            QTest::keyClick(d.formaPagamento().grd_FormaPagamento, Qt::Key_Escape);
        else
            d.B_Sair->click();
        // An answer left over would mean that the question was not asked at all.
        EXPECT_EQ(screen.seam->unusedAnswers(), 0u);
        EXPECT_EQ(d.isVisible(), !c.fecha);
        if (!c.fecha) {
            EXPECT_TRUE(f.isEditing()) << "the row stays as typed";
        }
        EXPECT_EQ(termos(), c.gravados);
        if (!c.fecha) {
            // A form that stayed open still holds the pending term. It is cancelled before
            // leaving, or the question would come up again with no answer prepared.
            f.cancel();
            d.B_Sair->click();
        }
    });
    // The question must be the first message; in the refused case the rule's own message follows
    // it.
    EXPECT_EQ(mensagens().front(), QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    EXPECT_EQ(erros(), 0);
}

// Esc and the Sair button are both tried with yes, and no and cancel with Esc. The last case
// answers yes with a share of 0, which the rules refuse, so the form must stay open. The names are
// used as test names and may hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, SaidaComTermoTest,
    ::testing::Values(SaidaComTermo{"EscYesStores", true, ui::mrYes, "30", "1:30.00:VI", true},
                      SaidaComTermo{"SairYesStores", false, ui::mrYes, "30", "1:30.00:VI", true},
                      SaidaComTermo{"EscNoDrops", true, ui::mrNo, "30", "", true},
                      SaidaComTermo{"EscCancelStays", true, ui::mrCancel, "30", "", false},
                      SaidaComTermo{"RefusedRowKeepsTheForm", true, ui::mrYes, "0", "", false}),
    [](const ::testing::TestParamInfo<SaidaComTermo>& caso) { return std::string(caso.param.nome); });

// The species cell wants a species code: a number is told so, F3 opens its
// lookup over what was half typed, and a read-only cell opens no editor.
TEST_F(OrdemCompraFormaPagamentoTest, TheSpeciesCellHasItsLookupAndSaysWhatItWants) {
    // The lookup returns the sequence number of a species, not its code, so the number of DUP is
    // read here; the cell is then expected to show "DUP".
    const std::string dup =
        sql("SELECT sequencial_especie_titulo FROM vorta_fin.especie_titulo WHERE codigo_especie = 'DUP'");
    altera(900, [&](Detalhe& d) {
        QApplication::setActiveWindow(&d);
        TAbaFormaPagamento& aba = d.formaPagamento();
        ui::DBGrid& grade = *aba.grd_FormaPagamento;
        aba.SpeedButton15->click();
        db::Query& f = *aba.Q_Forma_Pagamento;
        f.field(u"Código").setInteger(1);
        EXPECT_THROW(f.field(u"ESPECIE_TITULO").setText(QStringLiteral("1")), db::Abort);
        EXPECT_EQ(ultimaMensagem(),
                  QStringLiteral("Atenção! Espécie \"1\" não cadastrada. Informe o código da "
                                 "espécie do título (por exemplo DUP) ou pesquise com F3."));

        // Keeps the SQL of the last lookup; as long as it is empty, no lookup has been opened.
        QString oferta;
        d.Pesquisa = [&](const PedidoPesquisa& pedido) {
            oferta = pedido.sql;
            return db::Value(static_cast<std::int64_t>(std::stoll(dup)));
        };
        // The half-typed "1" was refused a moment ago when set directly. Opening the lookup from
        // the editor must replace it without that message coming up again.
        const auto antes = mensagens().size();
        grade.setFocus();
        grade.setSelectedColumn(2);
        QTest::keyClick(&grade, Qt::Key_1);
        // The editor is found through the focus, which moves to it when typing opens the cell; if
        // the grid still has the focus, no editor was opened.
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, &grade) << "typing opens the cell";
        QTest::keyClick(editor, Qt::Key_F3);
        EXPECT_TRUE(oferta.contains(QStringLiteral("vorta_fin.especie_titulo")));
        EXPECT_EQ(f.field(u"ESPECIE_TITULO").asText(), QStringLiteral("DUP"));
        EXPECT_EQ(mensagens().size(), antes) << ultimaMensagem().toStdString();

        // The open cell shows the lookup's "..." as the code edits have it;
        // a cell without a lookup has none.
        const auto botao = [](QWidget* e) -> QToolButton* {
            // The button is recognised by the text of its action; a cell editor without such a
            // button gives null.
            for (QToolButton* b : e->findChildren<QToolButton*>())
                if (b->defaultAction() && b->defaultAction()->text() == QLatin1String("..."))
                    return b;
            return nullptr;
        };
        // Emptied so that the next check proves a lookup opened by the button, not the one F3
        // opened before.
        oferta.clear();
        grade.setFocus();
        grade.setSelectedColumn(2);
        QTest::keyClick(&grade, Qt::Key_X);
        editor = QApplication::focusWidget();
        ASSERT_NE(editor, &grade) << "typing opens the cell";
        QToolButton* reticencias = botao(editor);
        ASSERT_NE(reticencias, nullptr);
        reticencias->click();
        EXPECT_TRUE(oferta.contains(QStringLiteral("vorta_fin.especie_titulo")));
        EXPECT_EQ(f.field(u"ESPECIE_TITULO").asText(), QStringLiteral("DUP"));
        EXPECT_EQ(mensagens().size(), antes) << ultimaMensagem().toStdString();
        grade.setFocus();
        grade.setSelectedColumn(4);
        QTest::keyClick(&grade, Qt::Key_5);
        editor = QApplication::focusWidget();
        ASSERT_NE(editor, &grade) << "typing opens the cell";
        EXPECT_EQ(botao(editor), nullptr) << "the share has no lookup";
        // Drops the typed 5, so it does not reach the share when the focus moves on.
        grade.discardEdit();

        // The payment form's name is read only: neither a double click nor
        // typing on it opens an editor or a lookup.
        const QString nome = f.field(u"Descrição").asText();
        oferta.clear();
        grade.setFocus();
        // Works out where the name cell of the current row lies on screen, so that the clicks take
        // the same way as a user's.
        const QRect celula = grade.visualRect(grade.model()->index(grade.currentIndex().row(), 1));
        QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, celula.center());
        QTest::mouseDClick(grade.viewport(), Qt::LeftButton, {}, celula.center());
        EXPECT_EQ(QApplication::focusWidget(), &grade) << "no editor on the name";
        // The click may not have moved the grid to the name column. A key is sent only if it did,
        // because in another column typing could rightly open an editor.
        if (grade.selectedColumn() == 1) {
            QTest::keyClick(&grade, Qt::Key_5);
            EXPECT_EQ(QApplication::focusWidget(), &grade) << "no editor on the name";
        }
        EXPECT_TRUE(oferta.isEmpty()) << oferta.toStdString();
        EXPECT_EQ(f.field(u"Descrição").asText(), nome);
        // With the term cancelled there is nothing pending, so leaving does not ask about changes.
        f.cancel();
        d.B_Sair->click();
    });
    EXPECT_EQ(erros(), 0);
}
