// A slaughter lot as the system builds it: weighed by the carcass weighing
// generator of the lots tab, priced by the database's lot-price rows, closed
// at slaughter, corrected on the lot-price grid after a re-login and released
// for invoicing.
#include "OrdemCompraDetalheTest.h"

#include "framework/NumEdit.h"
#include "platform/db/Error.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataTable.h"
#include "platform/ui/ListBox.h"
#include "purchasing/ReclassificacaoPesagens.h"
#include "slaughter/U_GeraPesagemCarcaca.h"

namespace {

using Detalhe = TF_OrdemCompraDetalhe;

// Order 900 buys 20 oxen at 300 per arroba, paid in cash; 14 heads were
// received, 10 into lot 72's pen and 4 into lot 73's; the company weighs
// oxen in one class up to 450 kg.
const char* const Cenario = R"sql(
INSERT INTO vorta_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado,
  quantidade, peso_medio, valor_arroba, situacao) VALUES (9001, 900, 1, 20, 18, 300, 'O');
INSERT INTO vorta_pec.forma_pagamento_ordem_compra (id_ordem_compra_gado, codigo_forma_pagamento,
  forma_pagamento, porcentagem) VALUES (900, 1, 'VI', 100);
INSERT INTO vorta_pec.classificacao_pesagem (id_classificacao_pesagem, descricao, peso_inicial, peso_final,
  codigo_empresa, id_especie_gado, ativo) VALUES (11, 'ATE 450', 0, 450, 1, 1, 1);
INSERT INTO vorta_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, data) VALUES
  (72, 900, 1, 1, current_date), (73, 900, 2, 2, current_date);
INSERT INTO vorta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_entidade_proprietario,
  id_propriedade_rural) VALUES (1, 900, 501, 601);
INSERT INTO vorta_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado,
  quantidade) VALUES (1, 1, 1, 14);
INSERT INTO vorta_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, curral, quantidade) VALUES
  (72, 1, 'C-01', 10), (73, 1, 'C-02', 4);
)sql";

const QString Pergunta = QStringLiteral("Deseja liberar a ordem de compra para o faturamento?");

class LoteCenarioTest : public OrdemCompraDetalheTest {
protected:
    void carrega() override {
        OrdemCompraDetalheTest::carrega();
        testDb.sql(Cenario);
    }
    void SetUp() override {
        OrdemCompraDetalheTest::SetUp();
        // Every half carcass weighs 208 kg (the draws all 0: the least an
        // average of 260 allows), and the generator grades 30 % of each lot
        // REGULAR and FRACO: lot 72 gets price rows of 7 NORMAL, 1 REGULAR
        // and 2 FRACO heads, lot 73 of 3 NORMAL and 1 REGULAR.
        naAbaLotes([&](Detalhe& d) {
            pesa(d, 72, 10);
            pesa(d, 73, 4);
        });
        reclassificacao::EncerraLote(72, 1);
        reclassificacao::EncerraLote(73, 1);
        ASSERT_EQ(precos(72), "7/2912 1/416 2/832");
        ASSERT_EQ(precos(73), "3/1248 1/416");
    }

    void naAbaLotes(const std::function<void(Detalhe&)>& action) {
        altera(900, [&](Detalhe& d) {
            d.PageControl2->setCurrentWidget(d.TabSheet12);
            action(d);
            for (db::Query* q : {d.lotes().Q_LoteAbatePreco, d.lotes().Q_LoteAbateNegociacao})
                if (q->state() != db::Query::State::Browse)
                    q->cancel();
            ordens().cancel();
        });
    }
    static void focaLote(Detalhe& d, int lote) {
        ASSERT_TRUE(d.lotes().Q_LoteAbate->locate(QStringLiteral("ID_LOTE_ABATE"), {lote}));
    }
    void pesa(Detalhe& d, int lote, int cabecas) {
        focaLote(d, lote);
        screen.seam->whileModal([this, cabecas](QDialog& g) {
            auto& gerador = static_cast<TF_GeraPesagemCarcaca&>(g);
            gerador.Random = [](int) { return 0; };
            gerador.NumEdit1->setValue(cabecas);
            gerador.NumEdit2->setValue(260);
            gerador.NumEdit3->setValue(1);
            screen.seam->answer(ui::mrYes);
            gerador.B_Sair->click();
            return ui::mrOk;
        });
        d.lotes().SpeedButton2->click();
    }
    // The lot's dead-weight price rows in key order: "settled heads/net kg".
    std::string precos(int lote) {
        return sql("SELECT string_agg(quantidade_acerto || '/' || peso_liquido::numeric(10,0), ' '"
                   " ORDER BY id_lote_abate_preco) FROM vorta_pec.lote_abate_preco"
                   " WHERE tipo_peso = 'M' AND quantidade > 0 AND id_lote_abate = " +
                   std::to_string(lote));
    }
    // Bought by live weight and negotiated per lot: lot 72 at 4000 kg on the
    // farm and a yield of 52 %, which gives it a live-weight row of its 10
    // heads; then the price-change mode on it.
    void negociaPesoVivo(Detalhe& d) {
        d.PageControl2->setCurrentWidget(d.TabSheet2);
        d.PageControl1->setCurrentWidget(d.TabPesoVivoLote);
        ASSERT_TRUE(d.lotes().Q_LoteAbateNegociacao->locate(QStringLiteral("ID_LOTE_ABATE"), {72}));
        d.lotes().bNegociacaoPesoVivoLote->click();
        d.lotes().Q_LoteAbateNegociacao->field(u"PESO_FAZENDA").setInteger(4000);
        d.lotes().Q_LoteAbateNegociacao->field(u"RENDIMENTO_NEGOCIADO").setInteger(52);
        d.lotes().Q_LoteAbateNegociacao->post();
        d.PageControl2->setCurrentWidget(d.TabSheet12);
        focaLote(d, 72);
        alteraPrecos(d);
        ASSERT_EQ(d.lotes().Q_LoteAbatePreco->field(u"TIPO_PESO").asText(), QStringLiteral("Vivo"));
        ASSERT_EQ(d.lotes().Q_LoteAbatePreco->field(u"QUANTIDADE_ACERTO").asInteger(), 10);
    }
    // Clicks the release button on lot 72, answering the question with
    // Yes (running meanwhile first); the messages shown.
    std::vector<QString> libera(const std::function<void(Detalhe&)>& antes = {},
                                std::function<void()> meanwhile = {}) {
        const std::size_t vistas = screen.seam->messages().size();
        naAbaLotes([&](Detalhe& d) {
            focaLote(d, 72);
            if (antes)
                antes(d);
            ASSERT_TRUE(d.lotes().b_LiberaFaturamento->isEnabled());
            screen.seam->answer(ui::mrYes, std::move(meanwhile));
            d.lotes().b_LiberaFaturamento->click();
        });
        const auto todas = mensagens();
        return {todas.begin() + static_cast<std::ptrdiff_t>(vistas), todas.end()};
    }
    std::string liberacao() {
        return sql("SELECT (data_liberacao_fat IS NOT NULL) || '/' || (data_liberacao_fat_wf IS NOT NULL)"
                   " FROM vorta_pec.lote_abate WHERE id_lote_abate = 72");
    }
    std::string situacaoItens() { return sql("SELECT situacao FROM vorta_pec.item_ordem_compra_gado"); }
};

// A price above the daily quota is not released: the items wait for a price
// release; once the buyer's corrected price has its release, the lot is
// released and the items are released with it.
TEST_F(LoteCenarioTest, ALotPricedAboveTheQuotaIsReleasedOnlyWithItsPriceRelease) {
    sql("UPDATE vorta_pec.parametro_ordem_compra_gado SET validar_cota_oc = 1, validar_cota_metodo = 'F',"
        " utiliza_liberacao_preco = 1;"
        "UPDATE vorta_rh.funcionario SET permite_alterar_precos_lote = 1;"
        "INSERT INTO vorta_pec.cota_compra_gado (id_cota_compra_gado, data, codigo_empresa) VALUES"
        " (1, current_date, 1);"
        "INSERT INTO vorta_pec.item_cota_compra_gado (id_item_cota_compra_gado, id_cota_compra_gado,"
        " id_especie_gado, uf, preco_avista, preco_aprazo) VALUES (1, 1, 1, 'MS', 290, 280)");
    EXPECT_EQ(libera(),
              (std::vector<QString>{
                  Pergunta, QStringLiteral("O Valor Negociado Ultrapassa o valor da cota 290,00 !")}));
    EXPECT_EQ(liberacao(), "false/false");
    EXPECT_EQ(situacaoItens(), "A");

    // The quota goes up to the negotiated price; the buyer corrects the
    // NORMAL row to 310, above it.
    sql("UPDATE vorta_pec.item_cota_compra_gado SET preco_avista = 300;"
        "UPDATE vorta_pec.item_ordem_compra_gado SET situacao = 'O'");
    const std::string normal = sql("SELECT min(id_lote_abate_preco) FROM vorta_pec.lote_abate_preco"
                                   " WHERE id_lote_abate = 72");
    naAbaLotes([&](Detalhe& d) {
        focaLote(d, 72);
        alteraPrecos(d);
        db::Query& p = *d.lotes().Q_LoteAbatePreco;
        ASSERT_EQ(p.field(u"ID_LOTE_ABATE_PRECO").asText().toStdString(), normal);
        p.field(u"VALOR_UNITARIO").setInteger(310);
        p.post();
    });
    EXPECT_EQ(situacaoItens(), "A");
    EXPECT_EQ(libera(),
              (std::vector<QString>{
                  Pergunta, QStringLiteral("É Necessário Fazer a Liberação de Preço para este Lote!")}));
    EXPECT_EQ(liberacao(), "false/false");
    EXPECT_EQ(situacaoItens(), "A");

    // The price release of 310 for the row.
    sql("INSERT INTO vorta_pec.lote_abate_preco_liberado (id_lote_abate_preco_liberado, id_lote_abate_preco,"
        " preco_liberado) VALUES (1, " +
        normal + ", 310)");
    EXPECT_EQ(libera(), std::vector<QString>{Pergunta});
    EXPECT_EQ(liberacao(), "true/false");
    EXPECT_EQ(situacaoItens(), "L");
}

// The release's checks of the negotiation, one refusal each; with none of
// them left the lot is released.
TEST_F(LoteCenarioTest, TheReleaseChecksTheDiscountsHeadsCommissionAndSpecies) {
    sql("UPDATE vorta_pec.parametro_ordem_compra_gado SET visualiza_negociacao_peso_vivo = 1,"
        " negociacao_peso_vivo_lote = 1");
    const struct Caso {
        const char* nome;
        std::function<void()> prepara;
        QString recusa;
        const char* desfaz;
    } casos[] = {
        {"no discount negotiated for the lot's classes",
         [&] { sql("UPDATE vorta_pec.parametro_ordem_compra_gado SET controle_desconto = 1"); },
         QStringLiteral("Operação não permitida! Não existe negociação de desconto cadastrada para a "
                        "\rEspécie: Boi Gordo\rClassificação: ATE 450\rTipificação: NORMAL\rQualidade: FRACO"
                        "\rProcesso Interrompido"),
         "UPDATE vorta_pec.parametro_ordem_compra_gado SET controle_desconto = 0"},
        {"a price-list species other than the slaughtered one",
         [&] { sql("UPDATE vorta_pec.lote_abate_preco SET especie_pauta = 2 WHERE id_lote_abate = 72"); },
         QStringLiteral("Existe Espécie Pauta diferente da Espécie Abatida.\rProcesso Interrompido"),
         "UPDATE vorta_pec.lote_abate_preco SET especie_pauta = 1 WHERE id_lote_abate = 72"},
        {"a fixed-value assessor without the commission",
         [&] {
             sql("INSERT INTO vorta_pec.tipo_comissao (id_tipo_comissao, descricao, metodo_calculo) VALUES"
                 " (9, 'FIXA', 'F');"
                 "INSERT INTO vorta_pec.assessor_pecuario (id_entidade, id_tipo_comissao) VALUES (502, 9)");
         },
         QStringLiteral("É necessário informar o Valor da Comissão para poder liberar a Ordem de Compra para "
                        "Faturamento!\rProcesso Interrompido"),
         "UPDATE vorta_pec.ordem_compra_gado SET valor_comissao = 450"},
        // Bought by live weight, lot 72's live-weight row corrected to 9 heads
        // for its 10 carcasses.
        {"fewer live-weight heads than carcasses",
         [&] {
             sql("UPDATE vorta_pec.ordem_compra_gado SET peso_morto = 0");
             naAbaLotes([&](Detalhe& d) {
                 negociaPesoVivo(d);
                 d.lotes().Q_LoteAbatePreco->field(u"QUANTIDADE").setInteger(9);
                 d.lotes().Q_LoteAbatePreco->post();
             });
             ASSERT_EQ(sql("SELECT quantidade FROM vorta_pec.lote_abate_preco WHERE id_lote_abate = 72"
                           " AND tipo_peso = 'V'"),
                       "9");
         },
         QStringLiteral("Quantidades divergentes entre peso vivo e peso morto da Espécie Boi "
                        "Gordo.\rProcesso Interrompido"),
         "UPDATE vorta_pec.ordem_compra_gado SET peso_morto = 1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        EXPECT_EQ(libera(), (std::vector<QString>{Pergunta, c.recusa}));
        EXPECT_EQ(liberacao(), "false/false");
        sql(c.desfaz);
    }
    EXPECT_EQ(libera(), std::vector<QString>{Pergunta});
    EXPECT_EQ(liberacao(), "true/false");
}

// Two sessions release the same lot, or undo its release: the second finds
// it done, says so, and changes nothing.
TEST_F(LoteCenarioTest, TwoSessionsReleaseALotOnce) {
    fixtures::Connection outra = testDb.connect(fixtures::buyer());
    fixtures::exec(outra.get(), "SET ROLE vorta_user");
    // The other session releases it through the workflow while this one asks.
    EXPECT_EQ(
        libera({},
               [&] {
                   fixtures::exec(outra.get(), "UPDATE vorta_pec.lote_abate SET data_liberacao_fat_wf ="
                                               " localtimestamp WHERE id_lote_abate = 72");
               }),
        (std::vector<QString>{
            Pergunta,
            QStringLiteral("Atenção! Este lote já foi liberado para o faturamento por outro usuário.")}));
    EXPECT_EQ(liberacao(), "false/true");

    sql("UPDATE vorta_pec.lote_abate SET data_liberacao_fat_wf = NULL");
    EXPECT_EQ(libera(), std::vector<QString>{Pergunta});
    ASSERT_EQ(liberacao(), "true/false");
    // The undo, while the other session has undone it already.
    const auto undo = libera({}, [&] {
        fixtures::exec(outra.get(), "CALL vorta_pec_pkg_lote_abate.desfazer_liberacao_faturamento(72)");
    });
    EXPECT_EQ(
        undo,
        (std::vector<QString>{
            QStringLiteral("Deseja desfazer a liberação da ordem de compra para o faturamento?"),
            QStringLiteral(
                "Atenção! A liberação deste lote para o faturamento já foi desfeita por outro usuário.")}));
    EXPECT_EQ(liberacao(), "false/false");
}

// Correcting a dead-weight lot's prices after the re-login: the current
// row's own heads are the ones it replaces, whatever another lot's row left
// behind, so its price saves and more heads than it had are refused.
TEST_F(LoteCenarioTest, ADeadWeightRowCorrectedAfterTheReloginSavesWithinItsHeads) {
    sql("UPDATE vorta_rh.funcionario SET permite_alterar_precos_lote = 1");
    naAbaLotes([&](Detalhe& d) {
        // The price-change mode on lot 72's NORMAL row (7 heads), left by
        // leaving the tab.
        focaLote(d, 72);
        alteraPrecos(d);
        d.lotes().Q_LoteAbatePreco->cancel();
        d.PageControl2->setCurrentWidget(d.TabSheet2);
        d.PageControl2->setCurrentWidget(d.TabSheet12);
        ASSERT_FALSE(d.lotes().login_alteracao_LoteAbatePreco);

        // Lot 73's NORMAL row holds 3 of the lot's 4 heads.
        focaLote(d, 73);
        alteraPrecos(d);
        db::Query& p = *d.lotes().Q_LoteAbatePreco;
        ASSERT_EQ(p.field(u"QUANTIDADE_ACERTO").asInteger(), 3);
        p.field(u"QUANTIDADE_ACERTO").setInteger(4);
        EXPECT_THROW(p.post(), db::Abort);
        EXPECT_EQ(ultimaMensagem(), "Quantidade maior que a permitida! ");
        ASSERT_EQ(p.state(), db::Query::State::Edit);

        // A click on the settled heads takes the row's stored heads, not the
        // ones being typed.
        ui::CxGridBandedTableView& v = *d.lotes().cxGrid1DBBandedTableView1;
        const int qtde = v.indexOfColumn(QStringLiteral("cxGrid1DBBandedTableView1QUANTIDADE_ACERTO"));
        v.setFocusedColumn(qtde);
        emit v.table().clicked(v.table().model()->index(p.recNo(), qtde));
        EXPECT_EQ(d.lotes().quantidade_anterior, 3);
        EXPECT_THROW(p.post(), db::Abort);

        p.field(u"QUANTIDADE_ACERTO").setInteger(3);
        p.field(u"VALOR_UNITARIO").setInteger(305);
        p.post();
        EXPECT_EQ(p.state(), db::Query::State::Browse);
    });
    EXPECT_EQ(sql("SELECT quantidade_acerto || '/' || valor_unitario::numeric(10,0) FROM"
                  " vorta_pec.lote_abate_preco WHERE id_lote_abate = 73 AND id_qualidade_carcaca = 24"),
              "3/305");
    EXPECT_EQ(precos(73), "3/1248 1/416");
}

// A live-weight order's carcass rows have no yield: they save with their
// own net weight; its live-weight row saves at the negotiated yield.
TEST_F(LoteCenarioTest, ALiveWeightOrdersCarcassRowSaves) {
    sql("UPDATE vorta_pec.ordem_compra_gado SET peso_morto = 0;"
        "UPDATE vorta_pec.parametro_ordem_compra_gado SET visualiza_negociacao_peso_vivo = 1,"
        " negociacao_peso_vivo_lote = 1");
    naAbaLotes([&](Detalhe& d) {
        negociaPesoVivo(d);
        db::Query& p = *d.lotes().Q_LoteAbatePreco;
        // The live-weight row, with a 2 % discount: (4000 - 80) x 0.52.
        p.field(u"DESCONTO EFETUADO").setInteger(2);
        p.post();
        // The carcass rows.
        d.PageControlPrecosLote->setCurrentWidget(d.TabSheetPesoMorto);
        ASSERT_EQ(p.field(u"TIPO_PESO").asText(), QStringLiteral("Morto"));
        ASSERT_EQ(p.field(u"QUANTIDADE_ACERTO").asInteger(), 7);
        p.edit();
        p.field(u"VALOR_UNITARIO").setInteger(305);
        p.post();
        EXPECT_EQ(p.state(), db::Query::State::Browse);
    });
    EXPECT_EQ(sql("SELECT peso_liquido::numeric(10,1) FROM vorta_pec.lote_abate_preco"
                  " WHERE id_lote_abate = 72 AND tipo_peso = 'V'"),
              "2038.4");
    EXPECT_EQ(sql("SELECT quantidade_acerto || '/' || peso_liquido::numeric(10,0) || '/' ||"
                  " valor_unitario::numeric(10,0) FROM vorta_pec.lote_abate_preco"
                  " WHERE id_lote_abate = 72 AND tipo_peso = 'M' AND id_qualidade_carcaca = 24"),
              "7/2912/305");
}

// The buyer's own correction and its undo, in one opening: each is stored,
// none is taken for another user's change, though the Funrural worked out on
// the corrected price has more decimals than its column keeps.
TEST_F(LoteCenarioTest, ACorrectionAndItsUndoInOneOpeningAreBothStored) {
    sql("UPDATE vorta_rh.funcionario SET permite_alterar_precos_lote = 1;"
        "UPDATE vorta_pec.parametros SET digita_funrural_ordem_compra = 1");
    const auto gravada = [this] {
        return sql("SELECT concat(quantidade_acerto, '/', CAST(desconto AS numeric(10, 0)), '/',"
                   " CAST(valor_unitario AS numeric(10, 0))) FROM vorta_pec.lote_abate_preco"
                   " WHERE id_lote_abate = 73 AND id_qualidade_carcaca = 24");
    };
    ASSERT_EQ(gravada(), "3/0/300");
    std::vector<std::string> gravadas;
    naAbaLotes([&](Detalhe& d) {
        focaLote(d, 73);
        alteraPrecos(d);
        db::Query& p = *d.lotes().Q_LoteAbatePreco;
        ASSERT_EQ(p.field(u"QUANTIDADE_ACERTO").asInteger(), 3);
        const auto corrige = [&](const char16_t* campo, int valor) {
            if (!p.isEditing())
                p.edit();
            p.field(campo).setInteger(valor);
            p.post();
            EXPECT_EQ(p.state(), db::Query::State::Browse);
            gravadas.push_back(gravada());
        };
        corrige(u"VALOR_UNITARIO", 305);
        corrige(u"QUANTIDADE_ACERTO", 2);
        corrige(u"QUANTIDADE_ACERTO", 3);
        corrige(u"DESCONTO EFETUADO", 2);
        corrige(u"DESCONTO EFETUADO", 0);
        corrige(u"VALOR_UNITARIO", 300);
    });
    EXPECT_EQ(gravadas,
              (std::vector<std::string>{"3/0/305", "2/0/305", "3/0/305", "3/2/305", "3/0/305", "3/0/300"}));
    EXPECT_EQ(erros(), 0);
    for (const QString& m : mensagens())
        EXPECT_FALSE(m.contains(QStringLiteral("outro usuário"))) << m.toStdString();
}

// A price row whose save was refused is not saved by leaving the order: not
// the refused heads, nor what they worked out (the row's Funrural), nor the
// heads typed back.
TEST_F(LoteCenarioTest, ARefusedPriceRowIsNotSavedByLeavingTheOrder) {
    sql("UPDATE vorta_rh.funcionario SET permite_alterar_precos_lote = 1;"
        "UPDATE vorta_pec.parametros SET digita_funrural_ordem_compra = 1, imprime_inss = 1,"
        " funrural_pessoa_fisica = 1.5");
    const auto gravada = [this] {
        return sql("SELECT CAST(to_jsonb(p) AS text) FROM vorta_pec.lote_abate_preco p"
                   " WHERE id_lote_abate = 73 AND id_qualidade_carcaca = 24");
    };
    const std::string antes = gravada();
    altera(900, [&](Detalhe& d) {
        d.PageControl2->setCurrentWidget(d.TabSheet12);
        focaLote(d, 73);
        alteraPrecos(d);
        db::Query& p = *d.lotes().Q_LoteAbatePreco;
        ASSERT_EQ(p.field(u"QUANTIDADE_ACERTO").asInteger(), 3);
        p.field(u"QUANTIDADE_ACERTO").setInteger(4);
        EXPECT_NE(p.field(u"VALOR_DESCONTO_FUNRURAL").value(),
                  p.field(u"VALOR_DESCONTO_FUNRURAL").oldValue());
        EXPECT_THROW(p.post(), db::Abort);
        EXPECT_EQ(ultimaMensagem(), "Quantidade maior que a permitida! ");
        p.field(u"QUANTIDADE_ACERTO").setInteger(3);
        ASSERT_EQ(p.state(), db::Query::State::Edit);
        const std::size_t vistas = mensagens().size();
        screen.seam->answer(ui::mrNo);
        d.close();
        screen.seam->dropUnusedAnswers();
        EXPECT_FALSE(d.isVisible());
        for (std::size_t i = vistas; i < mensagens().size(); ++i)
            EXPECT_FALSE(mensagens()[i].contains(QStringLiteral("permitida")))
                << mensagens()[i].toStdString();
    });
    EXPECT_EQ(gravada(), antes);
    EXPECT_EQ(erros(), 0);
}

// Bought by live weight: the farm weight works out the yield with more
// decimals than it is stored with; the order saved twice keeps both notes.
TEST_F(LoteCenarioTest, ALiveWeightYieldSavesTwiceInOneOpening) {
    sql("UPDATE vorta_pec.ordem_compra_gado SET peso_morto = 0;"
        "UPDATE vorta_pec.parametro_ordem_compra_gado SET visualiza_negociacao_peso_vivo = 1");
    std::vector<std::string> notas;
    altera(900, [&](Detalhe& d) {
        db::Query& o = ordens();
        d.PageControl2->setCurrentWidget(d.TabSheet12);
        focaLote(d, 72);
        ASSERT_TRUE(d.edtPesoOrigem->isEnabled());
        if (!o.isEditing())
            o.edit();
        // 5 824 kg slaughtered of 11 000 on the farm: 52,9454...%.
        o.field(u"PESO_ORIGEM").setInteger(11000);
        ASSERT_TRUE(d.edtPesoOrigem->onExit);
        d.edtPesoOrigem->onExit();
        EXPECT_EQ(o.field(u"RENDIMENTO_REAL").asText(), "52.95");
        for (const char* nota : {"primeira nota", "segunda nota"}) {
            d.PageControl2->setCurrentWidget(d.TabSheet12);
            if (!o.isEditing())
                o.edit();
            o.field(u"Observação").setText(QString::fromLatin1(nota));
            ASSERT_TRUE(d.B_Grava->isEnabled());
            d.B_Grava->click();
            screen.seam->dropUnusedAnswers();
            notas.push_back(
                sql("SELECT concat(rendimento_real, '/', observacao) FROM vorta_pec.ordem_compra_gado"
                    " WHERE id_ordem_compra_gado = 900"));
        }
        screen.seam->answer(ui::mrNo);
        d.close();
        screen.seam->dropUnusedAnswers();
    });
    EXPECT_EQ(notas, (std::vector<std::string>{"52.95/primeira nota", "52.95/segunda nota"}));
    EXPECT_EQ(erros(), 0);
    for (const QString& m : mensagens())
        EXPECT_FALSE(m.contains(QStringLiteral("outro usuário"))) << m.toStdString();
}

} // namespace

namespace {

// Lot 73's NORMAL row as stored: 3 heads, 1248 kg at 300 per arroba (a total
// of 24 960,00), the Funrural the database made it with (0,00).
const char* const LinhaNormal73 = "SELECT CAST(to_jsonb(p) AS text) FROM vorta_pec.lote_abate_preco p"
                                  " WHERE id_lote_abate = 73 AND id_qualidade_carcaca = 24";

} // namespace

// A discount typed and put back to its stored 0 writes nothing: not the
// Funrural the typing worked out on the way. Kept, it stores the row worked
// out on it: 5 % of 1248 kg off, 1185,6 kg at 300 per arroba, 23 712,00, and
// 1,5 % of it, 355,68.
TEST_F(LoteCenarioTest, ADiscountPutBackWritesNothingAndOneKeptIsWorkedOut) {
    sql("UPDATE vorta_rh.funcionario SET permite_alterar_precos_lote = 1;"
        "UPDATE vorta_pec.parametros SET digita_funrural_ordem_compra = 1, imprime_inss = 1,"
        " funrural_pessoa_fisica = 1.5;"
        "UPDATE vorta_pec.pecuarista SET destaca_funrural = 1 WHERE id_entidade = 501");
    const std::string antes = sql(LinhaNormal73);
    ASSERT_EQ(sql("SELECT valor_desconto_funrural FROM vorta_pec.lote_abate_preco"
                  " WHERE id_lote_abate = 73 AND id_qualidade_carcaca = 24"),
              "0.00");
    for (const int kept : {0, 5}) {
        SCOPED_TRACE(kept);
        naAbaLotes([&](Detalhe& d) {
            focaLote(d, 73);
            alteraPrecos(d);
            db::Query& p = *d.lotes().Q_LoteAbatePreco;
            ASSERT_EQ(p.field(u"QUANTIDADE_ACERTO").asInteger(), 3);
            p.field(u"DESCONTO EFETUADO").setInteger(5);
            EXPECT_EQ(p.field(u"VALOR_DESCONTO_FUNRURAL").asDecimal(), db::Decimal::parse(u"355.68"));
            p.field(u"DESCONTO EFETUADO").setInteger(kept);
            p.post();
            EXPECT_EQ(p.state(), db::Query::State::Browse);
        });
        if (kept == 0) {
            EXPECT_EQ(sql(LinhaNormal73), antes) << "the row is as it was read";
        } else {
            EXPECT_EQ(sql("SELECT concat(CAST(desconto AS numeric(10, 0)), '/', peso_liquido, '/',"
                          " valor_desconto_funrural) FROM vorta_pec.lote_abate_preco"
                          " WHERE id_lote_abate = 73 AND id_qualidade_carcaca = 24"),
                      "5/1185.600/355.68");
        }
    }
    EXPECT_EQ(erros(), 0);
}

// The generator's undo takes back the price row its weighings made, and only
// that: two cows weighed into lot 73 (a species and class of their own) make
// a row of 2 heads; undone, the lot's rows are as before. A row the buyer
// worked on (a corrected price) keeps its work with 0 heads.
TEST_F(LoteCenarioTest, TheGeneratorsUndoTakesBackThePriceRowItMade) {
    sql("UPDATE vorta_rh.funcionario SET permite_alterar_precos_lote = 1;"
        "INSERT INTO vorta_pec.classificacao_pesagem (id_classificacao_pesagem, descricao, peso_inicial,"
        " peso_final, codigo_empresa, id_especie_gado, ativo) VALUES (12, 'VACA ATE 450', 0, 450, 1, 2, 1)");
    const auto linhas = [this] {
        return sql("SELECT coalesce(string_agg(CAST(to_jsonb(p) AS text), '|' ORDER BY id_lote_abate_preco),"
                   " '') FROM vorta_pec.lote_abate_preco p");
    };
    const auto vacas = [this] {
        return sql("SELECT coalesce(string_agg(concat(quantidade, '/', valor_unitario::numeric(10, 0)), ' '),"
                   " '-') FROM vorta_pec.lote_abate_preco WHERE id_lote_abate = 73 AND id_especie_gado = 2");
    };
    // Runs the generator on lot 73: executes two cows, or undoes them.
    const auto gerador = [this](Detalhe& d, bool desfaz) {
        focaLote(d, 73);
        screen.seam->whileModal([this, desfaz](QDialog& g) {
            auto& f = static_cast<TF_GeraPesagemCarcaca&>(g);
            f.Random = [](int) { return 0; };
            f.NumEdit1->setValue(2);
            f.NumEdit2->setValue(260);
            f.NumEdit3->setValue(2);
            if (desfaz) {
                screen.seam->answer(ui::mrYes);
                f.SpeedButton2->click();
            } else {
                screen.seam->answer(ui::mrYes); // generate
                screen.seam->answer(ui::mrNo);  // adding to the lot's weighings
                f.B_Sair->click();
            }
            return ui::mrOk;
        });
        d.lotes().SpeedButton2->click();
    };
    for (const bool corrige : {false, true}) {
        SCOPED_TRACE(corrige);
        const std::string antes = linhas();
        naAbaLotes([&](Detalhe& d) { gerador(d, false); });
        ASSERT_EQ(vacas(), "2/") << "no item of cows: no price yet";
        if (corrige)
            naAbaLotes([&](Detalhe& d) {
                focaLote(d, 73);
                alteraPrecos(d);
                db::Query& p = *d.lotes().Q_LoteAbatePreco;
                ASSERT_TRUE(p.locate(QStringLiteral("ID_ESPECIE_GADO"), {2}));
                if (!p.isEditing())
                    p.edit();
                p.field(u"VALOR_UNITARIO").setInteger(280);
                p.post();
            });
        naAbaLotes([&](Detalhe& d) { gerador(d, true); });
        if (corrige) {
            EXPECT_EQ(vacas(), "0/280") << "the buyer's price stays with the row";
        } else {
            EXPECT_EQ(vacas(), "-");
            EXPECT_EQ(linhas(), antes);
        }
    }
    EXPECT_EQ(erros(), 0);
}
