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
    void carrega() override {
        OrdemCompraDetalheTest::carrega();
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
        lista([&](TF_Acerto& l) {
            EXPECT_EQ(l.MainTable->recordCount(), 1);
            screen.seam->whileModal([&](QDialog&) {
                screen.seam->whileModal([&](QDialog& i) {
                    acao(static_cast<TF_AcertoDetalheItem&>(i), *F_AcertoDetalhe->Q_FormaPagamento);
                    return ui::mrCancel;
                });
                (novo ? F_AcertoDetalhe->SpeedButton1 : F_AcertoDetalhe->SpeedButton2)->click();
                formas = F_AcertoDetalhe->Q_FormaPagamento->recordCount();
                return ui::mrCancel;
            });
            l.B_Altera->click();
        });
    }
    // Runs the action on the settlement list the order's "Acerto" opens.
    void lista(std::function<void(TF_Acerto&)> acao) {
        altera(900, [&](TF_OrdemCompraDetalhe& d) {
            screen.seam->whileModal([&](QDialog& l) {
                acao(static_cast<TF_Acerto&>(l));
                return ui::mrCancel;
            });
            d.financeiro().btnAcertoClick();
        });
    }
    int formas = -1;
};

TEST_F(AcertoTest, RedondaRoundsHalvesToTheEvenNeighbour) {
    const struct {
        const char* valor;
        const char* esperado;
    } casos[] = {
        {"0.125", "0.12"}, {"0.375", "0.38"}, {"123.456", "123.46"}, {"-0.125", "-0.12"}, {"2.5", "2.50"}};
    for (const auto& c : casos)
        EXPECT_EQ(TF_AcertoDetalheItem::Redonda(db::Decimal::parse(QString::fromLatin1(c.valor)), 2),
                  db::Decimal::parse(QString::fromLatin1(c.esperado)))
            << c.valor;
}

TEST_F(AcertoTest, APercentageOfTheNetValueIsRoundedAndATypedValueKept) {
    const struct {
        const char* liquido;
        const char* percentagem;
        const char* valor;
        const char* esperado;
    } casos[] = {{"1234.56", "10", nullptr, "123.46"},
                 {"1", "12.5", nullptr, "0.12"},
                 {"1234.56", "10", "50", "50.00"}};
    for (const auto& c : casos) {
        sql(std::string("UPDATE vorta_pec.acerto SET valor_liquido = ") + c.liquido + " WHERE id_acerto = 1");
        sql("DELETE FROM vorta_pec.acerto_forma_pagamento");
        item(true, [&](TF_AcertoDetalheItem& i, db::Query& q) {
            q.field(u"codigo_forma_pagamento").setInteger(30);
            i.DBEdit1Exit();
            q.field(u"sequencial_especie_titulo").setInteger(1);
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
        sql("UPDATE vorta_pec.ordem_compra_gado SET compra_transferencia = " +
            std::to_string(c.transferencia));
        bool travado = false;
        item(true, [&](TF_AcertoDetalheItem& i, db::Query& q) {
            q.field(u"data").setText(QStringLiteral("20/05/2031"));
            q.field(u"codigo_forma_pagamento").setInteger(c.forma);
            i.DBEdit1Exit();
            travado = !i.cxDBDateEdit1->isEnabled();
            q.field(u"sequencial_especie_titulo").setInteger(1);
            q.field(u"percentagem").setInteger(100);
            i.B_Grava->click();
        });
        EXPECT_EQ(travado, c.travado) << c.forma;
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
            EXPECT_THROW(i.DBEdit2Exit(), db::Abort);
        });
        EXPECT_EQ(ultimaMensagem().toStdString(), c.mensagem);
    }
}

TEST_F(AcertoTest, AnOrderWithoutClosedSettlementsListsNothing) {
    sql("UPDATE vorta_pec.acerto SET situacao_acerto = 'A'");
    lista([](TF_Acerto& l) {
        EXPECT_TRUE(l.MainTable->isEmpty());
        l.B_AlteraClick();
    });
    EXPECT_EQ(screen.seam->modalForms(), (std::vector<QString>{"F_OrdemCompraDetalhe", "F_Acerto"}));
}

} // namespace
