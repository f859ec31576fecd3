/*
 * Tests the header page of the order dialog, whose handlers check a code the user entered and fill
 * in the fields that depend on it. A test sets a field of ordens(), the query the dialog edits,
 * runs the handler directly or through its widget, and then reads back fields, widgets and
 * messages. Searches are answered by a function put into the dialog's Pesquisa, so no search
 * window opens. Tests that change order 900 cancel the edit at the end, so that nothing of it is
 * saved.
 */
#include "OrdemCompraDetalheTest.h"

#include "platform/db/Error.h"
#include "platform/ui/DataControls.h"
#include "purchasing/ordem/AbaCabecalho.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

using Detalhe = TF_OrdemCompraDetalhe;
using OrdemCompraCabecalhoTest = OrdemCompraDetalheTest;

QString texto(db::Query& o, const char16_t* campo) {
    return o.field(campo).asText();
}

} // namespace

// Order 900 starts on property 601 and is switched to 602. When 602 is blocked, the user is told
// why and the place fields keep the values of 601; otherwise they take those of 602.
TEST_F(OrdemCompraCabecalhoTest, LeavingThePropertyChecksItsBlockAndCopiesItsPlace) {
    // Property 602 carries distances of 99 and 19 in its own row but 100 and 20 in the distance
    // table. The expected 100.00, 20.00 and 120.00 show that the table wins over the row.
    sql("INSERT INTO vorta_fin.cidade (id_cidade, descricao, uf) VALUES (78, 'CUIABÁ', 'MT');"
        "INSERT INTO vorta_fin.cep (cep, codigo_cidade) VALUES ('78000000', 78);"
        "UPDATE vorta_pec.propriedade_rural SET cep = '78000000', latitude = '-15.6', longitude = '-56.1',"
        " distancia_asfalto = 99, distancia_terra = 19 WHERE id_propriedade_rural = 602;"
        "INSERT INTO vorta_pec.propriedade_rural_distancia VALUES (601, 1, 'T', 12), (601, 1, 'A', 80),"
        " (602, 1, 'T', 20), (602, 1, 'A', 100)");
    struct Caso {
        const char* nome;
        const char* historico;
        const char* mensagem;
        const char* lugar; // Cidade|UF|NUMERO_CAR|LATITUDE|LONGITUDE|Asfalto|Terra|Total
    };
    // A block counts only while it is the latest entry and not approved: the second case has the
    // approval 'A', and in the third a 'D' of today follows the 'B' of yesterday.
    const Caso casos[] = {
        {"blocked", "(602, current_date, 'B', NULL, 'EMBARGO')",
         "Atenção! Propriedade Rural Bloqueada!\rMotivo: EMBARGO",
         "CAMPO GRANDE|MS|MS-123|||80.00|12.00|92.00"},
        {"approved block", "(602, current_date, 'B', 'A', 'EMBARGO')", nullptr,
         "CUIABÁ|MT|MS-456|-15.6|-56.1|100.00|20.00|120.00"},
        {"unblocked", "(602, current_date - 1, 'B', NULL, 'EMBARGO'), (602, current_date, 'D', NULL, NULL)",
         nullptr, "CUIABÁ|MT|MS-456|-15.6|-56.1|100.00|20.00|120.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The history is replaced as a whole, since an entry left from the case before could
        // change which one is the latest.
        sql(std::string(
                "DELETE FROM vorta_pec.historico_bloqueio_propriedade;"
                "INSERT INTO vorta_pec.historico_bloqueio_propriedade (id_propriedade_rural, data, tipo,"
                " situacao_aprovacao, motivo) VALUES ") +
            c.historico);
        altera(900, [&](Detalhe& d) {
            db::Query& o = ordens();
            const std::size_t antes = mensagens().size();
            o.field(u"ID_PROPRIEDADE_RURAL").setInteger(602);
            // Writing the field from code does not move the focus, so the exit handler is called
            // by hand, as leaving the edit would do.
            d.cabecalho().DBEdit3Exit();
            if (c.mensagem) {
                ASSERT_EQ(mensagens().size(), antes + 1);
                EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(c.mensagem));
                EXPECT_EQ(screen.seam->messages().back().caption, QStringLiteral("Atenção"));
            } else {
                EXPECT_EQ(mensagens().size(), antes);
                EXPECT_EQ(texto(o, u"Propriedade Rural"), QStringLiteral("FAZENDA SANTA RITA"));
            }
            QStringList lugar;
            for (const char16_t* campo : {u"Cidade", u"UF", u"NUMERO_CAR", u"LATITUDE", u"LONGITUDE",
                                          u"Distância Asfalto", u"Distância Terra", u"Distância Total"})
                lugar << texto(o, campo);
            EXPECT_EQ(lugar.join(QLatin1Char('|')), QString::fromUtf8(c.lugar));
            // Drops the change to 602, so that the next case opens the order on property 601
            // again.
            o.cancel();
        });
    }
    EXPECT_EQ(erros(), 0);
}

// The check box follows destaca_funrural, and the value follows the producer too: with the flag at
// 1, producer 1504 gets 1 but 1501 gets 0. With the flag at 0, 1504 gets 0 and the box is hidden.
TEST_F(OrdemCompraCabecalhoTest, AProducersFunruralFollowsItsRegisterOnANewOrder) {
    struct Caso {
        int codigo;
        int destaca;
        int funrural;
        bool caixa;
    };
    const Caso casos[] = {{1504, 1, 1, true}, {1501, 1, 0, true}, {1504, 0, 0, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo * 10 + c.destaca);
        sql("UPDATE vorta_pec.pecuarista SET destaca_funrural = " + std::to_string(c.destaca));
        abre();
        detalhe(TOperacaoDetalhe::Novo, [&](Detalhe& d) {
            db::Query& o = ordens();
            // 7 is a value that no case expects, so a 0 afterwards proves that the handler wrote
            // the field and did not merely leave it.
            o.field(u"Funrural").setInteger(7);
            o.field(u"Código Pecuarista").setInteger(c.codigo);
            d.cabecalho().DBEdit2Exit();
            EXPECT_EQ(o.field(u"Funrural").asInteger(), c.funrural);
            // isHidden tells the box's own state; isVisible would also be false whenever the page
            // or dialog around it is not shown.
            EXPECT_EQ(!d.DBCheckBox4->isHidden(), c.caixa);
            // In the test data a producer's entity key is its code less 1000, so code 1504 must
            // give 504.
            EXPECT_EQ(o.field(u"ID_ENTIDADE_PROPRIETARIO").asInteger(), c.codigo - 1000);
            EXPECT_EQ(o.field(u"ID_PECUARISTA").asInteger(), c.codigo - 1000);
            EXPECT_FALSE(texto(o, u"Pecuarista").isEmpty());
        });
    }
    EXPECT_EQ(erros(), 0);
}

// The two refusals end differently. An inactive producer stops the action with db::Abort after its
// message, while a code that is no producer only gives a message and leaves the name empty.
TEST_F(OrdemCompraCabecalhoTest, AnInactiveProducerIsRefusedAndAnUnknownOneTold) {
    // Entity 509 exists but has no producer record, so code 1509 is found as an entity and still
    // is not valid here.
    sql("UPDATE vorta_ven.entidade SET ativa = 0 WHERE id_entidade = 504;"
        "INSERT INTO vorta_ven.entidade (id_entidade, codigo_entidade, nome) VALUES (509, 1509, 'SEM "
        "PAPEL')");
    altera(900, [&](Detalhe& d) {
        db::Query& o = ordens();
        o.field(u"Código Pecuarista").setInteger(1504);
        EXPECT_THROW(d.cabecalho().DBEdit2Exit(), db::Abort);
        EXPECT_EQ(ultimaMensagem(),
                  QStringLiteral("Atenção! Esse Pecuarista encontra-se inativado no Sistema. "
                                 "Verificar o Cadastro de Entidades! "));
        EXPECT_EQ(screen.seam->messages().back().type, ui::MsgType::Error);
        // The query is still in edit after the abort, so the second code can be tried on the same
        // open order.
        o.field(u"Código Pecuarista").setInteger(1509);
        d.cabecalho().DBEdit2Exit();
        EXPECT_EQ(ultimaMensagem(), QStringLiteral("O Código selecionado não é um pecuarista válido! "));
        EXPECT_TRUE(o.field(u"Pecuarista").isNull());
        o.cancel();
    });
}

// Item 1 of the radio group is the producer as payer: it empties the carrier's code and name and
// locks both the edit and its search button. Item 0 unlocks them again.
TEST_F(OrdemCompraCabecalhoTest, TheProducerAsFreightPayerClearsTheCarrier) {
    sql("INSERT INTO vorta_ven.transportadora VALUES (31, 'TRANSPORTES BOI LTDA')");
    altera(900, [&](Detalhe& d) {
        db::Query& o = ordens();
        o.field(u"Código Transportadora").setInteger(31);
        d.cabecalho().DBEdit6Exit();
        EXPECT_EQ(texto(o, u"Razão Social Transportadora"), QStringLiteral("TRANSPORTES BOI LTDA"));
        EXPECT_TRUE(d.b_transportadora->isEnabled());
        // Choosing the item is enough to run the page's reaction, so no handler is called here,
        // unlike for the edits.
        d.VuviveDBRadioGroup1->setItemIndex(1);
        EXPECT_TRUE(o.field(u"Código Transportadora").isNull());
        EXPECT_TRUE(o.field(u"Razão Social Transportadora").isNull());
        EXPECT_TRUE(d.DBEdit6->isReadOnly());
        EXPECT_FALSE(d.b_transportadora->isEnabled());
        d.VuviveDBRadioGroup1->setItemIndex(0);
        EXPECT_FALSE(d.DBEdit6->isReadOnly());
        EXPECT_TRUE(d.b_transportadora->isEnabled());
        o.cancel();
    });
}

// The pass without a stock has to come first, since the rows inserted for the second pass stay in
// the database. Both passes use producer 1501, so the stock is the only difference.
TEST_F(OrdemCompraCabecalhoTest, AThirdPartySlaughterNeedsTheProducersStockAndMakesItResponsible) {
    for (const bool almoxarifado : {false, true}) {
        SCOPED_TRACE(almoxarifado);
        if (almoxarifado)
            sql("INSERT INTO vorta_mat.almoxarifado VALUES (3, 'ESTOQUE DO ANTÔNIO', 2);"
                "INSERT INTO vorta_mat.endereco_almoxarifado VALUES (3, 501)");
        abre();
        detalhe(TOperacaoDetalhe::Novo, [&](Detalhe& d) {
            db::Query& o = ordens();
            o.field(u"Código Pecuarista").setInteger(1501);
            d.cabecalho().DBEdit2Exit();
            // Counted after the producer's exit, so that only messages of the slaughter type's
            // click are compared.
            const std::size_t antes = mensagens().size();
            o.field(u"TIPO_ABATE").setText(QStringLiteral("T"));
            if (almoxarifado) {
                d.cabecalho().cxDBRadioGroup1Click();
                EXPECT_EQ(mensagens().size(), antes);
                EXPECT_EQ(texto(o, u"CODIGO_RESPONSAVEL_ABATE"), QStringLiteral("1501"));
                EXPECT_EQ(o.field(u"ID_ENTIDADE_RESPONSAVEL_ABATE").asInteger(), 501);
                EXPECT_EQ(texto(o, u"RESPONSAVEL_ABATE"), QStringLiteral("ANTÔNIO PECUARISTA"));
                EXPECT_FALSE(d.PNL_ResponsavelAbate->isHidden());
            } else {
                // The refusal aborts, so whatever would follow the click does not run. The message
                // names the producer by code and name, which is why the producer must be filled in
                // first.
                EXPECT_THROW(d.cabecalho().cxDBRadioGroup1Click(), db::Abort);
                EXPECT_EQ(
                    ultimaMensagem(),
                    QStringLiteral("É Necessário Cadastrar um Almoxarifado do Tipo \"Estoque de Terceiro\" "
                                   "para o Pecuarista 1501 - ANTÔNIO PECUARISTA"));
            }
        });
    }
}

// An unknown set of initials and an inactive one are treated alike: both get the same message, and
// the initials and the description are emptied.
TEST_F(OrdemCompraCabecalhoTest, AProcedenceIsLookedUpByItsInitials) {
    sql("INSERT INTO vorta_pec.destino_abate (id_destino_abate, descricao, sigla, "
        "exige_conferencia_assinatura,"
        " rastreado) VALUES (4, 'MERCADO INTERNO', 'MI', 1, 1), (5, 'INATIVA', 'IN', 1, 0);"
        "UPDATE vorta_pec.destino_abate SET ativo = 0 WHERE id_destino_abate = 5");
    altera(900, [&](Detalhe& d) {
        db::Query& o = ordens();
        for (const char* sigla : {"XYZ", "IN"}) {
            o.field(u"SIGLA").setText(QString::fromLatin1(sigla));
            // Set to 1 beforehand, so that the 0 checked below shows the failed lookup resetting
            // the field.
            o.field(u"EXIGE_CONFERENCIA_ASSINATURA").setInteger(1);
            d.cabecalho().DBEdt_ProcedenciaExit();
            EXPECT_EQ(ultimaMensagem(), QStringLiteral("Sigla não cadastrada ou inativa!!"));
            EXPECT_EQ(o.field(u"EXIGE_CONFERENCIA_ASSINATURA").asInteger(), 0);
            EXPECT_TRUE(o.field(u"SIGLA").isNull());
            EXPECT_TRUE(o.field(u"DESCRICAO_DESTINO_ABATE").isNull());
        }
        o.field(u"SIGLA").setText(QStringLiteral("MI"));
        d.cabecalho().DBEdt_ProcedenciaExit();
        EXPECT_EQ(texto(o, u"DESCRICAO_DESTINO_ABATE"), QStringLiteral("MERCADO INTERNO"));
        // A match copies the key and both flags of the procedence into the order, beside its
        // description.
        EXPECT_EQ(o.field(u"ID_DESTINO_ABATE").asInteger(), 4);
        EXPECT_EQ(o.field(u"RASTREADO").asInteger(), 1);
        EXPECT_EQ(o.field(u"EXIGE_CONFERENCIA_ASSINATURA").asInteger(), 1);
        o.cancel();
    });
}

// The same order is calculated twice, first without and then with carcass weighings, to show that
// the results rest on what was weighed and not on the negotiated figures alone.
TEST_F(OrdemCompraCabecalhoTest, LiveWeightResultsComeFromTheCarcassWeighings) {
    const auto resultados = [](db::Query& o) {
        QStringList r;
        for (const char16_t* campo :
             {u"RENDIMENTO_REAL", u"PESO_LIQUIDO_BALANCAO", u"QUEBRA_PESO_VIAGEM_CB", u"QUEBRA_SOBRA_CB"})
            r << QString::number(o.field(campo).asFloat());
        return r.join(QLatin1Char('|'));
    };
    sql("UPDATE vorta_pec.ordem_compra_gado SET peso_liquido_balancao = 9800");
    altera(900, [&](Detalhe& d) {
        db::Query& o = ordens();
        o.field(u"PESO_ORIGEM").setInteger(10000);
        o.field(u"RENDIMENTO_NEGOCIADO").setInteger(50);
        d.cabecalho().CalculaNegociacaoPesoVivo();
        // With nothing weighed, all four results are 0, even the net scale weight, although 9800
        // is stored in the order; there are no heads to divide by.
        EXPECT_EQ(resultados(o), QStringLiteral("0|0|0|0"));
        o.cancel();
    });
    // Twenty carcasses of two halves of 130 kg each weigh 260 kg apiece, 5 200 kg together. The 5
    // 000 kg they are compared with are the negotiated 50 % of 10 000 kg.
    sql("INSERT INTO vorta_pec.lote_abate (id_lote_abate, id_ordem_compra_gado) VALUES (70, 900);"
        "INSERT INTO vorta_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, peso1, peso2)"
        " SELECT g, 70, 130, 130 FROM generate_series(1, 20) g");
    altera(900, [&](Detalhe& d) {
        db::Query& o = ordens();
        o.field(u"PESO_ORIGEM").setInteger(10000);
        o.field(u"RENDIMENTO_NEGOCIADO").setInteger(50);
        d.cabecalho().CalculaNegociacaoPesoVivo();
        // 5 200 kg slaughtered of 10 000: 52 %; (10 000 - 9 800) / 20 heads; (5 000 - 5 200) / 20.
        EXPECT_EQ(resultados(o), QStringLiteral("52|9800|10|-10"));
        o.cancel();
    });
    EXPECT_EQ(erros(), 0);
}

// The buyers are looked up in the previous generation's dialog, which
// returns the code from the list's second column.
TEST_F(OrdemCompraCabecalhoTest, TheBuyerSearchIsThePreviousGenerationsLookup) {
    // The buyer's name is held by the entity, so employee 15 is linked to entity 515 for the name
    // to be found from the code.
    sql("INSERT INTO vorta_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, ativa)"
        " VALUES (515, 1515, 'JOSÉ COMPRADOR', 'F', 1);"
        "UPDATE vorta_rh.funcionario SET id_entidade = 515 WHERE codigo_funcionario = 15");
    altera(900, [&](Detalhe& d) {
        std::vector<PedidoPesquisa> pedidos;
        // Stands in for the search window: it records the request for the checks below and answers
        // with code 15 as if the user had picked it.
        d.Pesquisa = [&](const PedidoPesquisa& pedido) {
            pedidos.push_back(pedido);
            return db::Value(std::int64_t{15});
        };
        db::Query& o = ordens();
        // Both fields are emptied first, so that the code and name found afterwards can only come
        // from the search.
        o.field(u"Código Funcionário").clear();
        o.field(u"Comprador Ordem Compra").clear();
        d.cabecalho().SpeedButton14Click();
        ASSERT_EQ(pedidos.size(), 1u);
        EXPECT_TRUE(pedidos[0].geracaoAnterior);
        EXPECT_EQ(pedidos[0].resultado, 2);
        EXPECT_EQ(pedidos[0].estilo, pgWordSearch);
        EXPECT_TRUE(pedidos[0].sql.contains(QStringLiteral("from vorta_rh.funcionario f")));
        EXPECT_EQ(o.field(u"Código Funcionário").asInteger(), 15);
        EXPECT_EQ(texto(o, u"Comprador Ordem Compra"), QStringLiteral("JOSÉ COMPRADOR"));
        o.cancel();
    });
    EXPECT_EQ(erros(), 0);
}

// Follows one path for two searches: the button asks Pesquisa, the answer goes into the field, and
// the exit handler fills in the description. An empty answer must stop this before the field is
// touched.
TEST_F(OrdemCompraCabecalhoTest, ASearchWritesItsFieldAndRunsTheExit) {
    sql("INSERT INTO vorta_pec.historico_bloqueio_propriedade (id_propriedade_rural, data, tipo, motivo)"
        " VALUES (601, current_date, 'B', 'EMBARGO')");
    altera(900, [&](Detalhe& d) {
        std::vector<QString> pedidos;
        std::vector<ParametrosPesquisa> valores;
        // Captured by reference, so assigning it between two clicks changes what the next search
        // returns.
        db::Value escolha = 602;
        d.Pesquisa = [&](const PedidoPesquisa& pedido) {
            pedidos.push_back(pedido.sql);
            valores.push_back(pedido.parametros);
            return escolha;
        };
        db::Query& o = ordens();
        d.SpeedButton10->click();
        ASSERT_EQ(pedidos.size(), 1u);
        // The producer's properties that are not blocked.
        // The producer's key is bound, never written into the statement.
        EXPECT_TRUE(pedidos[0].contains(QStringLiteral("a.id_entidade = :ID_ENTIDADE")));
        ASSERT_EQ(valores[0].size(), 1);
        EXPECT_EQ(valores[0][0].first, QStringLiteral("ID_ENTIDADE"));
        EXPECT_EQ(valores[0][0].second.asInteger(), 501);
        EXPECT_TRUE(pedidos[0].contains(QStringLiteral("h.tipo = 'B'")));
        EXPECT_EQ(o.field(u"ID_PROPRIEDADE_RURAL").asInteger(), 602);
        EXPECT_EQ(texto(o, u"Propriedade Rural"), QStringLiteral("FAZENDA SANTA RITA"));
        // Nothing chosen: nothing changes.
        escolha = db::Value();
        d.SpeedButton10->click();
        EXPECT_EQ(o.field(u"ID_PROPRIEDADE_RURAL").asInteger(), 602);
        // F3 opens a search whose button is enabled only.
        d.b_moeda->setEnabled(false);
        QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
        QApplication::sendEvent(d.DBEdit4, &f3);
        // The count is still the 2 of the two button clicks, so F3 asked for nothing while the
        // currency's button was disabled.
        EXPECT_EQ(pedidos.size(), 2u);
        d.b_moeda->setEnabled(true);
        // Emptied so that "Real" below must come from the exit handler that runs after the search.
        o.field(u"Descrição Moeda").clear();
        escolha = 1;
        QApplication::sendEvent(d.DBEdit4, &f3);
        ASSERT_EQ(pedidos.size(), 3u);
        EXPECT_TRUE(pedidos[2].contains(QStringLiteral("moeda_estrangeira1")));
        EXPECT_EQ(texto(o, u"Descrição Moeda"), QStringLiteral("Real"));
        // A currency the configuration does not name has no description.
        o.field(u"Código Moeda").setInteger(2);
        d.cabecalho().DBEdit4Exit();
        EXPECT_TRUE(o.field(u"Descrição Moeda").isNull());
        o.cancel();
    });
    EXPECT_EQ(erros(), 0);
}
