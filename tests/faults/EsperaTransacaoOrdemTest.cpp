#include "fixtures/FakeHttpServer.h"
#include "purchasing/EstadoOrdemCompraTest.h"
#include "purchasing/OrdemCompraDetalheTest.h"
#include "purchasing/ordem/AbaFormaPagamento.h"

#include <libpq-fe.h>

using fixtures::exec;

namespace {

using Detalhe = TF_OrdemCompraDetalhe;

// A buyer's order save that has begun writing and is then refused, or asks:
// while the message waits for the buyer the session holds no transaction and
// no lock, nothing of the save is stored, and what was typed is still there.
class EsperaTransacaoOrdemTest : public OrdemCompraDetalheTest {
protected:
    void carrega() override {
        OrdemCompraDetalheTest::carrega();
        // Order 900's receipt and producer invoice, as receiving records them.
        sql("INSERT INTO vorta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado,"
            " id_entidade_proprietario, id_propriedade_rural) VALUES (1, 900, 501, 601);"
            "INSERT INTO vorta_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado,"
            " id_entidade, id_propriedade_rural) VALUES (1, 900, 501, 601)");
    }
    // What the buyer's session holds on the server, seen from another one.
    std::string segura() { return fixtures::sessionHolds(outra.get(), host.get()); }
    // Every stored row the save writes: the order, its terms, its receipts
    // and producer invoices.
    std::string gravado() {
        return colunasGravadas(900) + "\n" +
               sql("SELECT coalesce(string_agg(row_to_json(f)::text, '|' ORDER BY"
                   " id_forma_pagamento_ordem_compra), '') FROM vorta_pec.forma_pagamento_ordem_compra f") +
               "\n" + sql("SELECT row_to_json(r)::text FROM vorta_pec.recebimento_gado r") + "\n" +
               sql("SELECT row_to_json(n)::text FROM vorta_pec.nota_fiscal_produtor n");
    }
    std::vector<QString> desde(std::size_t n) const {
        const std::vector<QString> todas = mensagens();
        return {todas.begin() + static_cast<std::ptrdiff_t>(std::min(n, todas.size())), todas.end()};
    }
    // Leaves the form dropping what was typed.
    void saiSemGravar(Detalhe& d) {
        screen.seam->answer(ui::mrNo);
        d.close();
        screen.seam->dropUnusedAnswers();
    }

    fixtures::Connection outra = testDb.connect();
    const QString pergunta =
        QStringLiteral("Será necessário atualizar o Pecuarista e/ou Propriedade em todos os "
                       "Recebimentos e Notas Fiscais desta Ordem de Compra. Deseja continuar?");
};

// The changed property is carried to the receipts (the save's first write);
// a later rule refuses the order.
TEST_F(EsperaTransacaoOrdemTest, ARefusalAfterTheReceiptsWereUpdatedWaitsWithNothingHeld) {
    const std::string antes = gravado();
    std::string naPergunta, naRecusa, recebimentoNaRecusa;
    altera(900, [&](Detalhe& d) {
        const std::size_t vistas = mensagens().size();
        ordens().field(u"ID_PROPRIEDADE_RURAL").setInteger(602);
        ordens().field(u"ID_PROPRIEDADE_RURAL_RECEB").setInteger(602);
        ordens().field(u"Observação").setText(QStringLiteral("EMBARQUE NA SEGUNDA"));
        screen.seam->answer(ui::mrYes, [&] { naPergunta = segura(); });
        screen.seam->answer(ui::mrOk, [&] {
            naRecusa = segura();
            recebimentoNaRecusa = sql("SELECT id_propriedade_rural FROM vorta_pec.recebimento_gado");
            EXPECT_NE(ordens().state(), db::Query::State::Browse) << "back to editing before the message";
        });
        d.B_Grava->click();
        EXPECT_EQ(desde(vistas), (std::vector<QString>{
                                     pergunta, QStringLiteral("Atenção! A Propriedade Rural do Recebimento "
                                                              "não pode ser igual a da Negociação. Por "
                                                              "favor verifique!")}));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(ordens().field(u"ID_PROPRIEDADE_RURAL").asInteger(), 602) << "the typing is kept";
        EXPECT_EQ(ordens().field(u"Observação").asText(), "EMBARQUE NA SEGUNDA");
        saiSemGravar(d);
    });
    EXPECT_EQ(naPergunta, "idle/0") << "the question comes before the first write";
    EXPECT_EQ(naRecusa, "idle/0") << "the refusal waits after the rollback";
    EXPECT_EQ(recebimentoNaRecusa, "601");
    EXPECT_EQ(gravado(), antes);
    EXPECT_EQ(erros(), 0);
}

// The term still being typed is written by the order's save after the order
// row: meanwhile another buyer gave the order a 60 % term, so the term's own
// check refuses the 50 % typed here once the order and its receipts were
// written.
TEST_F(EsperaTransacaoOrdemTest, TheTermsRefusalInsideTheOrdersSaveWaitsWithNothingHeld) {
    std::string naRecusa, gravadoNaRecusa;
    std::string antes;
    altera(900, [&](Detalhe& d) {
        d.formaPagamento().SpeedButton15->click();
        db::Query& f = *d.formaPagamento().Q_Forma_Pagamento;
        ASSERT_EQ(f.state(), db::Query::State::Insert);
        f.field(u"Código").setInteger(3);
        f.field(u"ESPECIE_TITULO").setText(QStringLiteral("DUP"));
        f.field(u"Percentual").setText(QStringLiteral("50"));
        ordens().field(u"ID_PROPRIEDADE_RURAL").setInteger(602);
        const std::size_t vistas = mensagens().size();
        screen.seam->answer(ui::mrYes, [&] {
            exec(outra.get(), "INSERT INTO vorta_pec.forma_pagamento_ordem_compra (id_ordem_compra_gado,"
                              " codigo_forma_pagamento, forma_pagamento, porcentagem, valor_parcela)"
                              " VALUES (900, 4, 'PR', 60, 0)");
            antes = gravado();
        });
        screen.seam->answer(ui::mrOk, [&] {
            naRecusa = segura();
            gravadoNaRecusa = gravado();
        });
        d.B_Grava->click();
        EXPECT_EQ(desde(vistas), (std::vector<QString>{pergunta, QStringLiteral("Soma do Percentual não deve "
                                                                                "ultrapassar 100%")}));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(f.state(), db::Query::State::Insert) << "the term is still being typed";
        EXPECT_EQ(f.field(u"Percentual").asText(), "50");
        EXPECT_EQ(ordens().field(u"ID_PROPRIEDADE_RURAL").asInteger(), 602);
        f.cancel();
        saiSemGravar(d);
    });
    EXPECT_EQ(naRecusa, "idle/0");
    EXPECT_EQ(gravadoNaRecusa, antes) << "the order and its receipts were rolled back before the message";
    EXPECT_EQ(gravado(), antes);
    EXPECT_EQ(erros(), 0);
}

// A legal-entity producer's registration is looked up in the save's checks,
// and the lookup keeps its answer in the session's cache; the receipts
// question comes after it. The cache waits for the save's first write, so
// the question waits with nothing held; what is stored is as before: the
// cache with the saved order, nothing with a save that was not.
TEST_F(EsperaTransacaoOrdemTest, TheReceiptsQuestionAfterTheRegistrationLookupWaitsWithNothingHeld) {
    fixtures::FakeHttpServer servico;
    sql("UPDATE vorta_fis.empresa SET cgc = '11.222.333/0001-44' WHERE codigo_empresa = 1;"
        "INSERT INTO vorta_nfe.parametros VALUES (1, '127.0.0.1', '" +
        std::to_string(servico.port()) +
        "', 'grupo 1', 'edoc', 'p@ss');"
        "INSERT INTO vorta_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, numero_car)"
        " VALUES (605, 504, 'FAZENDA DO RIO', 'MT-790');"
        "UPDATE vorta_pec.ordem_compra_gado SET id_entidade_proprietario = 504, id_propriedade_rural = 604"
        " WHERE id_ordem_compra_gado = 900;"
        "UPDATE vorta_pec.recebimento_gado SET id_entidade_proprietario = 504, id_propriedade_rural = 604;"
        "UPDATE vorta_pec.nota_fiscal_produtor SET id_entidade = 504, id_propriedade_rural = 604");
    const std::string ativo =
        "<retConsCad><infCons><cStat>111</cStat><xMotivo>Consulta</xMotivo><infCad><IE>123456</IE>"
        "<CNPJ>12345678000199</CNPJ><UF>MT</UF><cSit>1</cSit><xNome>Agropecuaria Boa Vista</xNome></infCad>"
        "</infCons></retConsCad>";
    const auto cache = [this] { return sql("SELECT count(*) FROM vorta.cache_cadastro"); };
    const std::string antes = gravado();
    struct Caso {
        const char* nome;
        int resposta;
        const char* propriedades;
        const char* cache;
    };
    sql("DELETE FROM vorta.cache_cadastro");
    const Caso casos[] = {{"No", ui::mrNo, "604/604", "0"}, {"Yes", ui::mrYes, "605/605", "1"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        fixtures::FakeHttpServer::Reply r;
        r.body = ativo;
        servico.reply(r);
        const std::size_t pedidos = servico.received().size();
        std::string naPergunta, cacheNaPergunta;
        altera(900, [&](Detalhe& d) {
            ordens().field(u"ID_PROPRIEDADE_RURAL").setInteger(605);
            const std::size_t vistas = mensagens().size();
            screen.seam->answer(c.resposta, [&] {
                naPergunta = segura();
                cacheNaPergunta = cache();
            });
            d.B_Grava->click();
            EXPECT_EQ(desde(vistas), std::vector<QString>{pergunta});
            EXPECT_EQ(d.isVisible(), c.resposta == ui::mrNo);
            if (d.isVisible()) {
                EXPECT_EQ(ordens().field(u"ID_PROPRIEDADE_RURAL").asInteger(), 605) << "the typing is kept";
                saiSemGravar(d);
            }
        });
        EXPECT_EQ(servico.received().size(), pedidos + 1) << "looked up in this save";
        EXPECT_EQ(naPergunta, "idle/0");
        EXPECT_EQ(cacheNaPergunta, "0") << "the cache waits for the save's first write";
        EXPECT_EQ(cache(), c.cache);
        EXPECT_EQ(sql("SELECT concat((SELECT id_propriedade_rural FROM vorta_pec.recebimento_gado), '/',"
                      " (SELECT id_propriedade_rural FROM vorta_pec.nota_fiscal_produtor))"),
                  c.propriedades);
        if (c.resposta == ui::mrNo) {
            EXPECT_EQ(gravado(), antes);
        } else {
            EXPECT_EQ(coluna("id_propriedade_rural"), "605");
        }
    }
    EXPECT_EQ(erros(), 0);
}

// The approval asks before anything is written: its unit of work begins
// with the approval's first write, so the question waits with nothing held,
// and a No approves nothing.
TEST_F(EsperaTransacaoOrdemTest, TheApprovalQuestionWaitsWithNothingHeld) {
    sql("INSERT INTO vorta_pec.permissao_aprovacao (codigo_empresa, usuario) VALUES (1, 'COMPRADOR');"
        "INSERT INTO vorta_pec.forma_pagamento_ordem_compra (id_ordem_compra_gado, codigo_forma_pagamento,"
        " data, porcentagem) VALUES (900, 1, current_date + 30, 100);"
        "UPDATE vorta_pec.ordem_compra_gado SET situacao = 'FE' WHERE id_ordem_compra_gado = 900");
    altera(900, [&](Detalhe& d) {
        for (const int resposta : {ui::mrNo, ui::mrYes}) {
            SCOPED_TRACE(resposta);
            std::string naPergunta;
            estadoteste::reloginComprador(*screen.seam);
            screen.seam->answer(resposta, [&] { naPergunta = segura(); });
            EXPECT_EQ(estadoteste::falhaDe([&] { d.SpeedButton38Click(); }), "");
            EXPECT_EQ(ultimaMensagem(), QStringLiteral("Deseja aprovar a ordem selecionada?"));
            EXPECT_EQ(naPergunta, "idle/0");
            if (resposta == ui::mrNo) {
                EXPECT_EQ(coluna("situacao"), "FE") << "a No approves nothing";
            }
        }
        EXPECT_EQ(segura(), "idle/0");
    });
    EXPECT_EQ(coluna("situacao"), "AP");
    EXPECT_EQ(erros(), 0);
}

} // namespace
