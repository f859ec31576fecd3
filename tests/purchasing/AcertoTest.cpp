/*
 * Drives the settlement dialogs of one purchase order against a test database and checks rounding,
 * due dates, default commitments and the question asked on leaving. The fixture seeds order 900,
 * lista() opens the order and its settlement list, and item() goes two dialogs deeper, to a single
 * form of payment. Every modal callback is set before the click that opens its dialog, since the
 * dialog runs inside that click. Tests write to the dataset the dialog works on and call the exit
 * handlers themselves, because setting a field moves no focus; the outcome is then read back with
 * SQL.
 */
#include "OrdemCompraDetalheTest.h"
#include "platform/db/Decimal.h"
#include "platform/db/Error.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "purchasing/U_Acerto.h"
#include "purchasing/ordem/AbaFinanceiro.h"

namespace {

// Order 900 has a closed settlement (1) of 1,234.56 net and a cancelled-state
// one (2) that is not listed; forms of payment by days, commitments by use.
class AcertoTest : public OrdemCompraDetalheTest {
protected:
    // The base rows go in first because the settlements below point to order 900 and property 601,
    // which are not inserted here.
    void carrega() override {
        OrdemCompraDetalheTest::carrega();
        // Commitment 3204 fails on ativo and 3205 on tipo_empenho_financeiro, one flag each, so a
        // refusal can be told by its cause. Settlement 2 stays off the list through
        // situacao_acerto 'A': the last test sets just that column on settlement 1 and the list
        // comes up empty.
        sql(R"sql(
INSERT INTO vorta_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro) VALUES
  (3201, 'PAGAMENTO A PRAZO', 1, 1), (3202, 'PAGAMENTO A VISTA', 1, 1), (3203, 'TRANSFERENCIA', 1, 1),
  (3204, 'DESATIVADO', 0, 1), (3205, 'SO CONTABIL', 1, 0);
UPDATE vorta.config_vorta SET empenho_a_prazo = 3201, empenho_a_vista = 3202;
UPDATE vorta_pec.parametros SET empenho_transferencia = 3203;
INSERT INTO vorta_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias) VALUES
  (99, 'A COMBINAR', 0), (30, '30 DIAS', 30), (11, '11 DIAS', 11), (10, '10 DIAS', 10);
INSERT INTO vorta_pec.acerto (id_acerto, id_ordem_compra_gado, data, id_propriedade_rural, valor_bruto,
  valor_liquido, valor_adiantamento, situacao_acerto, encerrado, cancelado) VALUES
  (1, 900, current_date, 601, 1300, 1234.56, 0, 'C', 1, 0),
  (2, 900, current_date, 601, 10, 10, 0, 'A', 0, 0);
)sql");
    }
    // Opens the list, the settlement and a new payment form, and runs the action on it.
    void item(bool novo, std::function<void(TF_AcertoDetalheItem&, db::Query&)> acao) {
        // The callbacks nest in the order the dialogs open: list, settlement, form of payment.
        lista([&](TF_Acerto& l) {
            // With a single row listed, settlement 1 is the current record and B_Altera opens it
            // without a locate.
            EXPECT_EQ(l.MainTable->recordCount(), 1);
            screen.seam->whileModal([&](QDialog&) {
                screen.seam->whileModal([&](QDialog& i) {
                    // The dataset belongs to the settlement dialog, not to the item dialog, so it
                    // is reached through the global F_AcertoDetalhe, which is set while that
                    // dialog is open.
                    acao(static_cast<TF_AcertoDetalheItem&>(i), *F_AcertoDetalhe->Q_FormaPagamento);
                    // Whatever the action saved with B_Grava is already stored by now; this result
                    // does not undo it.
                    return ui::mrCancel;
                });
                (novo ? F_AcertoDetalhe->SpeedButton1 : F_AcertoDetalhe->SpeedButton2)->click();
                // Counted after the item dialog has ended but while the settlement dialog still
                // exists, so tests can check the list once everything is closed.
                formas = F_AcertoDetalhe->Q_FormaPagamento->recordCount();
                return ui::mrCancel;
            });
            l.B_Altera->click();
        });
    }
    // Runs the action on the settlement list the order's "Acerto" opens.
    void lista(std::function<void(TF_Acerto&)> acao) {
        // altera() is inherited and hands over the open dialog of order 900; the settlement list
        // runs inside its callback, so the order stays open throughout.
        altera(900, [&](TF_OrdemCompraDetalhe& d) {
            screen.seam->whileModal([&](QDialog& l) {
                acao(static_cast<TF_Acerto&>(l));
                return ui::mrCancel;
            });
            d.financeiro().btnAcertoClick();
        });
    }
    // Rows listed in the settlement after the last item() call; -1 until one has run, a count no
    // dataset can give.
    int formas = -1;
};

// Money's one rounding rule, the server's: a half goes away from zero.
TEST_F(AcertoTest, RedondaRoundsHalvesAwayFromZero) {
    // The first case separates this rule from rounding to even, which would turn 0.125 into 0.12,
    // and the negative one from rounding halves upwards, which would give -0.12. 0.375 becomes
    // 0.38 under all three rules.
    const struct {
        const char* valor;
        const char* esperado;
    } casos[] = {
        {"0.125", "0.13"}, {"0.375", "0.38"}, {"123.456", "123.46"}, {"-0.125", "-0.13"}, {"2.5", "2.50"}};
    for (const auto& c : casos)
        EXPECT_EQ(TF_AcertoDetalheItem::Redonda(db::Decimal::parse(QString::fromLatin1(c.valor)), 2),
                  db::Decimal::parse(QString::fromLatin1(c.esperado)))
            << c.valor;
}

TEST_F(AcertoTest, APercentageOfTheNetValueIsRoundedAndATypedValueKept) {
    // 10 % of 1234.56 is 123.456, stored as 123.46; 12.5 % of 1 is 0.125, stored as 0.13. In the
    // last case 50 is typed first and stays, although 10 % would again give 123.46.
    const struct {
        const char* liquido;
        const char* percentagem;
        const char* valor;
        const char* esperado;
    } casos[] = {{"1234.56", "10", nullptr, "123.46"},
                 {"1", "12.5", nullptr, "0.13"},
                 {"1234.56", "10", "50", "50.00"}};
    for (const auto& c : casos) {
        sql(std::string("UPDATE vorta_pec.acerto SET valor_liquido = ") + c.liquido + " WHERE id_acerto = 1");
        // A form left by the previous case would already use up part of the net and spoil the
        // count of one below.
        sql("DELETE FROM vorta_pec.acerto_forma_pagamento");
        item(true, [&](TF_AcertoDetalheItem& i, db::Query& q) {
            q.field(u"codigo_forma_pagamento").setInteger(30);
            // Runs what leaving the form-of-payment field does, namely filling in the due date and
            // commitment.
            i.DBEdit1Exit();
            q.field(u"sequencial_especie_titulo").setInteger(1);
            // A typed amount has to be there before DBEdit3Exit runs, as that handler fills the
            // amount from the percentage.
            if (c.valor)
                q.field(u"valor").setText(QString::fromLatin1(c.valor));
            q.field(u"percentagem").setText(QString::fromLatin1(c.percentagem));
            i.DBEdit3Exit();
            i.B_Grava->click();
        });
        EXPECT_EQ(formas, 1);
        EXPECT_EQ(sql("SELECT concat_ws('|', valor, situacao_pagamento, id_acerto) FROM "
                      "vorta_pec.acerto_forma_pagamento"),
                  std::string(c.esperado) + "|C|1");
    }
}

TEST_F(AcertoTest, TheDueDateAndDefaultCommitmentFollowTheFormOfPayment) {
    // The default commitment changes between 10 and 11 days: 10 takes 3202 and 11 takes 3201. Form
    // 99 has 0 days, so the typed date stays and the date field stays open for editing. A transfer
    // order takes 3203 whatever the days, but is still dated by them.
    const struct {
        int forma;
        int transferencia;
        const char* vencimento;
        const char* empenho;
        bool travado;
    } casos[] = {{30, 0, "current_date + 30", "3201", true},
                 {11, 0, "current_date + 11", "3201", true},
                 {10, 0, "current_date + 10", "3202", true},
                 {99, 0, "DATE '2031-05-20'", "3202", false},
                 {30, 1, "current_date + 30", "3203", true}};
    for (const auto& c : casos) {
        sql("DELETE FROM vorta_pec.acerto_forma_pagamento");
        // Written for every case, 0 included, so the transfer flag of one case cannot reach the
        // next.
        sql("UPDATE vorta_pec.ordem_compra_gado SET compra_transferencia = " +
            std::to_string(c.transferencia));
        bool travado = false;
        item(true, [&](TF_AcertoDetalheItem& i, db::Query& q) {
            // Typed before the form of payment on purpose: form 99 must keep this date, and the
            // others must replace it.
            q.field(u"data").setText(QStringLiteral("20/05/2031"));
            q.field(u"codigo_forma_pagamento").setInteger(c.forma);
            i.DBEdit1Exit();
            // Read inside the callback, while the dialog and its control still exist.
            travado = !i.cxDBDateEdit1->isEnabled();
            q.field(u"sequencial_especie_titulo").setInteger(1);
            q.field(u"percentagem").setInteger(100);
            i.B_Grava->click();
        });
        EXPECT_EQ(travado, c.travado) << c.forma;
        // The comparison is made by the server, so current_date is the server's day; a match
        // prints as "t" in front of the commitment.
        EXPECT_EQ(sql(std::string("SELECT concat_ws('|', data = ") + c.vencimento +
                      ", codigo_empenho) FROM vorta_pec.acerto_forma_pagamento"),
                  std::string("t|") + c.empenho)
            << c.forma;
    }
}

// "Altera" on a stored form: tabbing through "Forma Pagamento" keeps its due
// date and commitment; another form re-dates it and takes that form's
// commitment.
TEST_F(AcertoTest, PassingThroughTheFormOfPaymentKeepsTheDueDateAndCommitment) {
    // The stored row has a date and a commitment that form 30 would not give by itself (today plus
    // 30, 3201), so any recalculation shows. Choosing form 10 must replace both.
    const struct {
        int forma;
        const char* vencimento;
        const char* empenho;
    } casos[] = {{30, "DATE '2031-05-20'", "3203"}, {10, "current_date + 10", "3202"}};
    for (const auto& c : casos) {
        sql("DELETE FROM vorta_pec.acerto_forma_pagamento");
        sql("INSERT INTO vorta_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto,"
            " codigo_forma_pagamento, sequencial_especie_titulo, data, percentagem, valor, codigo_empenho,"
            " situacao_pagamento) VALUES (71, 1, 30, 1, DATE '2031-05-20', 100, 1234.56, 3203, 'C')");
        // false clicks SpeedButton2, which opens the stored row 71 instead of a new one.
        item(false, [&](TF_AcertoDetalheItem& i, db::Query& q) {
            q.field(u"codigo_forma_pagamento").setInteger(c.forma);
            i.DBEdit1Exit();
            i.B_Grava->click();
        });
        EXPECT_EQ(sql(std::string("SELECT concat_ws('|', codigo_forma_pagamento, data = ") + c.vencimento +
                      ", codigo_empenho) FROM vorta_pec.acerto_forma_pagamento"),
                  std::to_string(c.forma) + "|t|" + c.empenho)
            << c.forma;
    }
}

TEST_F(AcertoTest, InactiveAndNonFinancialCommitmentsAreRefused) {
    const struct {
        int empenho;
        const char* mensagem;
    } casos[] = {{3204, "Empenho Desativado!!"}, {3205, "Empenho não ativado para Financeiro!!"}};
    for (const auto& c : casos) {
        item(true, [&](TF_AcertoDetalheItem& i, db::Query& q) {
            q.field(u"codigo_empenho").setInteger(c.empenho);
            // The handler shows its message and then throws Abort. Catching it here lets the
            // callback end normally, and since B_Grava is not clicked the refused commitment is
            // never saved.
            EXPECT_THROW(i.DBEdit2Exit(), db::Abort);
        });
        EXPECT_EQ(ultimaMensagem().toStdString(), c.mensagem);
    }
}

// Two forms of 50 % of a net with an odd last cent: the form that completes
// 100 % takes what the first left, so the forms (and the titles made of them)
// add up to the net.
TEST_F(AcertoTest, TheFormThatCompletesTheNetTakesTheRemainder) {
    // 50 % of 1234.57 is 617.285, which rounds to 617.29. Two such forms would add up to 1234.58,
    // so the second must take 1234.57 - 617.29 = 617.28.
    sql("UPDATE vorta_pec.acerto SET valor_liquido = 1234.57 WHERE id_acerto = 1");
    // Each turn opens all the dialogs anew, so the second form has to learn what is left from the
    // stored first one.
    for (int i = 0; i < 2; ++i)
        item(true, [&](TF_AcertoDetalheItem& d, db::Query& q) {
            q.field(u"codigo_forma_pagamento").setInteger(30);
            d.DBEdit1Exit();
            q.field(u"sequencial_especie_titulo").setInteger(1);
            q.field(u"percentagem").setText(QStringLiteral("50"));
            d.DBEdit3Exit();
            d.B_Grava->click();
        });
    // Ordered by key, so the rounded half comes first and the remainder second.
    EXPECT_EQ(sql("SELECT string_agg(valor::text, '|' ORDER BY id_acerto_forma_pagamento)"
                  " FROM vorta_pec.acerto_forma_pagamento"),
              "617.29|617.28");
    EXPECT_EQ(sql("SELECT sum(valor) FROM vorta_pec.acerto_forma_pagamento"), "1234.57");
}

// A form without its title kind is refused at the field, by its caption, and
// nothing is stored; every stored form is listed.
TEST_F(AcertoTest, AFormWithoutItsTitleKindIsRefused) {
    item(true, [&](TF_AcertoDetalheItem& d, db::Query& q) {
        q.field(u"codigo_forma_pagamento").setInteger(30);
        d.DBEdit1Exit();
        q.field(u"percentagem").setText(QStringLiteral("100"));
        d.DBEdit3Exit();
        d.B_Grava->click();
        EXPECT_EQ(ultimaMensagem(),
                  QStringLiteral("Espécie Título é um campo obrigatório. Por favor, verifique!"));
        // The refusal leaves the dialog open on the same row, so adding the missing kind and
        // saving again is enough.
        EXPECT_TRUE(d.isVisible());
        q.field(u"sequencial_especie_titulo").setInteger(1);
        d.B_Grava->click();
    });
    EXPECT_EQ(
        sql("SELECT concat_ws('|', sequencial_especie_titulo, valor) FROM vorta_pec.acerto_forma_pagamento"),
        "1|1234.56");
    // One row after two clicks on B_Grava: the refused one left nothing behind.
    EXPECT_EQ(formas, 1);
    // A form the ERP stored without its form of payment or kind still lists.
    sql("INSERT INTO vorta_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, valor,"
        " situacao_pagamento) VALUES (72, 1, 10, 'C')");
    // Row 72 has neither a form of payment nor a title kind; an inner join on either would drop it
    // and leave a count of 1.
    lista([&](TF_Acerto& l) {
        screen.seam->whileModal([&](QDialog&) {
            EXPECT_EQ(F_AcertoDetalhe->Q_FormaPagamento->recordCount(), 2);
            return ui::mrCancel;
        });
        l.B_Altera->click();
    });
}

// Leaving a settlement whose forms do not add up to its net asks first: No
// stays; forms that add up leave without a question.
TEST_F(AcertoTest, LeavingASettlementWhoseFormsDoNotAddUpAsks) {
    sql("INSERT INTO vorta_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto,"
        " codigo_forma_pagamento, sequencial_especie_titulo, data, percentagem, valor, situacao_pagamento)"
        " VALUES (71, 1, 30, 1, DATE '2031-05-20', 50, 617.28, 'C')");
    // With 617.28 already stored, 617.27 adds up to 1234.55, one cent short, and asks; 617.28
    // reaches 1234.56 exactly and does not.
    const struct {
        const char* segunda;
        bool pergunta;
    } casos[] = {{"617.27", true}, {"617.28", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.segunda);
        // Row 73 is replaced under the same key, so the earlier case's amount does not stay in the
        // sum.
        sql("DELETE FROM vorta_pec.acerto_forma_pagamento WHERE id_acerto_forma_pagamento = 73;"
            " INSERT INTO vorta_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto,"
            " codigo_forma_pagamento, sequencial_especie_titulo, data, percentagem, valor, "
            "situacao_pagamento)"
            " VALUES (73, 1, 30, 1, DATE '2031-06-20', 50, " +
            std::string(c.segunda) + ", 'C')");
        lista([&](TF_Acerto& l) {
            screen.seam->whileModal([&](QDialog& a) {
                const std::size_t antes = mensagens().size();
                // The answer is queued before the click because the question comes up, and is
                // answered, during it.
                if (c.pergunta)
                    screen.seam->answer(ui::mrNo);
                F_AcertoDetalhe->B_Sair->click();
                // back() and the second answer make sense only if the question came up; if it did
                // not, the count further down reports the failure.
                if (c.pergunta && mensagens().size() == antes + 1) {
                    EXPECT_EQ(
                        mensagens().back(),
                        QStringLiteral("As formas de pagamento somam 1.234,55 e o valor líquido do acerto "
                                       "é 1.234,56. Deseja sair assim mesmo?"));
                    EXPECT_TRUE(a.isVisible());
                    screen.seam->answer(ui::mrYes);
                    F_AcertoDetalhe->B_Sair->click();
                }
                // Two messages when the sum is short, one answered No and one Yes; none when the
                // forms add up.
                EXPECT_EQ(mensagens().size(), antes + (c.pergunta ? 2 : 0));
                return ui::mrCancel;
            });
            l.B_Altera->click();
        });
    }
}

TEST_F(AcertoTest, AnOrderWithoutClosedSettlementsListsNothing) {
    sql("UPDATE vorta_pec.acerto SET situacao_acerto = 'A'");
    lista([](TF_Acerto& l) {
        EXPECT_TRUE(l.MainTable->isEmpty());
        // Called with no current record and no modal callback set: it must return without opening
        // the settlement dialog, which the list of opened forms below confirms.
        l.B_AlteraClick();
    });
    EXPECT_EQ(screen.seam->modalForms(), (std::vector<QString>{"F_OrdemCompraDetalhe", "F_Acerto"}));
}

} // namespace
