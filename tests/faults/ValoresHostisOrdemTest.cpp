#include "framework/ValorCampo.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ListBox.h"
#include "purchasing/OrdemCompraDetalheTest.h"
#include "purchasing/U_OrdemCompraAdiantamento.h"
#include "purchasing/U_OrdemCompraItens.h"
#include "purchasing/ordem/AbaCabecalho.h"
#include "purchasing/ordem/AbaFinanceiro.h"
#include "purchasing/ordem/AbaItens.h"

#include <QApplication>
#include <functional>

namespace {

using Detalhe = TF_OrdemCompraDetalhe;

// A careless buyer on the demonstration data's pending order 6012 (company 1,
// line 1): its header codes, its items and its advances. Each bad value is
// refused with a Portuguese message naming the field, the focus goes back to
// that field, the form still closes and nothing stored changes.
class ValoresHostisOrdemTest : public OrdemCompraDetalheDemoTest {
protected:
    void SetUp() override {
        OrdemCompraDetalheDemoTest::SetUp();
        linha = 1;
        abre();
    }
    // The order with every row that hangs on it, as stored.
    std::string linhasGravadas(int id = Ordem) {
        const std::string k = std::to_string(id);
        std::string s = colunasGravadas(id);
        for (const char* tabela : {"forma_pagamento_ordem_compra", "adiantamento_compra_gado",
                                   "preco_originacao_item_oc", "ordem_compra_tabela_desconto"})
            s += "\n" + sql(std::string("SELECT coalesce(string_agg(row_to_json(x)::text, '|' ORDER BY "
                                        "row_to_json(x)::text), '') FROM vorta_pec.") +
                            tabela + " x WHERE id_ordem_compra_gado = " + k);
        return s + "\n" + sql("SELECT count(*) FROM vorta_fin.conta_corrente_entidade");
    }
    // Runs the action in the order's detail; tells whether the form closed
    // when the user left it ("Não" to the question, if one came).
    bool naOrdem(const std::function<void(Detalhe&)>& acao) {
        bool fechou = false;
        altera(Ordem, [&](Detalhe& d) {
            QApplication::setActiveWindow(&d);
            acao(d);
            sai(d);
            fechou = !d.isVisible();
        });
        return fechou;
    }
    // Leaves a form as the user does: "Não" if it asks whether to save.
    void sai(QWidget& janela) {
        screen.seam->dropUnusedAnswers();
        screen.seam->answer(ui::mrNo);
        janela.close();
        screen.seam->dropUnusedAnswers();
    }
    // What the user did was refused with the message, and the focus is on the field.
    void recusado(const std::size_t vistas, const QString& mensagem, QWidget& janela, QWidget* foco) {
        ASSERT_GT(mensagens().size(), vistas) << "no message";
        EXPECT_EQ(mensagens()[vistas], mensagem);
        EXPECT_EQ(janela.focusWidget(), foco)
            << (janela.focusWidget() ? janela.focusWidget()->objectName().toStdString()
                                     : std::string("no focus"));
    }
    // Runs a step that a refusal ends, as the user's event guard does.
    static void tenta(const std::function<void()>& passo) {
        try {
            passo();
        } catch (const db::Abort&) {
        }
    }
    static constexpr int Ordem = 6012;
};

struct CasoCabecalho {
    const char* nome;
    const char16_t* campo;
    const char* valor;
    std::function<void(Detalhe&)> sai;
    std::function<QWidget*(Detalhe&)> foco;
    QString mensagem;
};

QString inexistente(const char* rotulo, const char* codigo) {
    return framework::textoCodigoInexistente(QString::fromUtf8(rotulo), QString::fromLatin1(codigo));
}

} // namespace

TEST_F(ValoresHostisOrdemTest, HeaderCodesThatNameNoRowAreRefusedAtTheField) {
    const CasoCabecalho casos[] = {
        {"moeda 777", u"Código Moeda", "777", [](Detalhe& d) { d.cabecalho().DBEdit4Exit(); },
         [](Detalhe& d) -> QWidget* { return d.DBEdit4; }, inexistente("Moeda", "777")},
        {"moeda 0", u"Código Moeda", "0", [](Detalhe& d) { d.cabecalho().DBEdit4Exit(); },
         [](Detalhe& d) -> QWidget* { return d.DBEdit4; }, inexistente("Moeda", "0")},
        {"moeda enorme", u"Código Moeda", "999999", [](Detalhe& d) { d.cabecalho().DBEdit4Exit(); },
         [](Detalhe& d) -> QWidget* { return d.DBEdit4; }, inexistente("Moeda", "999999")},
        {"transportadora", u"Código Transportadora", "987654",
         [](Detalhe& d) { d.cabecalho().DBEdit6Exit(); }, [](Detalhe& d) -> QWidget* { return d.DBEdit6; },
         inexistente("Transportadora", "987654")},
        {"pecuarista", u"Código Pecuarista", "99999", [](Detalhe& d) { d.cabecalho().DBEdit2Exit(); },
         [](Detalhe& d) -> QWidget* { return d.DBEdit2; }, inexistente("Pecuarista", "99999")},
        {"assessor", u"Código Assessor", "88888", [](Detalhe& d) { d.cabecalho().DBEdit1Exit(); },
         [](Detalhe& d) -> QWidget* { return d.DBEdit1; }, inexistente("Assessor Pecuário", "88888")},
        {"pecuarista do recebimento", u"CODIGO_ENTIDADE_RECEB", "77777",
         [](Detalhe& d) { d.cabecalho().edtPecuaristaRecebExit(); },
         [](Detalhe& d) -> QWidget* { return d.edtPecuaristaReceb; }, inexistente("Pecuarista", "77777")},
        {"procedência", u"SIGLA", "ZZZ", [](Detalhe& d) { d.cabecalho().DBEdt_ProcedenciaExit(); },
         [](Detalhe& d) -> QWidget* { return d.DBEdt_Procedencia; },
         QStringLiteral("Sigla não cadastrada ou inativa!!")},
    };
    for (const CasoCabecalho& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::string antes = linhasGravadas();
        const bool fechou = naOrdem([&](Detalhe& d) {
            const std::size_t vistas = mensagens().size();
            ordens().field(c.campo).setText(QString::fromLatin1(c.valor));
            QWidget* edit = c.foco(d);
            edit->setFocus();
            tenta([&] { c.sai(d); });
            recusado(vistas, c.mensagem, d, edit);
            EXPECT_NE(ordens().field(c.campo).asText(), QString::fromLatin1(c.valor))
                << "the code that names nothing is not kept";
            // Whatever the field holds now is left without a question.
            EXPECT_FALSE(ordens().updatesPending());
        });
        EXPECT_TRUE(fechou);
        EXPECT_EQ(linhasGravadas(), antes);
    }
    // The calendar lists an order whose stored currency names nothing.
    sql("UPDATE vorta_pec.ordem_compra_gado SET codigo_indice = 777 WHERE id_ordem_compra_gado = 6012");
    ordens().close();
    abre();
    EXPECT_TRUE(ordens().locate(QStringLiteral("Número Ordem Compra"), {Ordem}));
}

TEST_F(ValoresHostisOrdemTest, HeaderValuesBelowZeroAreRefusedOnSave) {
    const std::pair<const char16_t*, const char*> casos[] = {
        {u"PESO_ORIGEM", "Peso Origem"},
        {u"RENDIMENTO_NEGOCIADO", "Rendimento Negociado (%)"},
        {u"DIAS_PRAZO_NEGOCIADO", "Prazo Pagamento"},
        {u"VALOR_COMISSAO", "Valor Comissão"}};
    // Leaving the payment days saves the order: a save of the untouched order
    // is the baseline (see the items' table).
    naOrdem([](Detalhe& d) {
        d.Grava();
        d.Altera();
    });
    for (const auto& [campo, rotulo] : casos) {
        SCOPED_TRACE(rotulo);
        const std::string antes = linhasGravadas();
        const bool fechou = naOrdem([&](Detalhe& d) {
            ordens().field(campo).setText(QStringLiteral("-1"));
            const std::size_t vistas = mensagens().size();
            d.B_Grava->click();
            ASSERT_GT(mensagens().size(), vistas);
            EXPECT_EQ(mensagens()[vistas], framework::textoNaoNegativo(QString::fromUtf8(rotulo)));
            // The field's tab is brought forward; where the order shows the
            // field at all, the focus is on it.
            QWidget* edit = framework::mostraCampo(&d, QString::fromUtf16(campo));
            ASSERT_NE(edit, nullptr);
            if (edit->isVisible()) {
                EXPECT_EQ(d.focusWidget(), edit);
            }
            EXPECT_TRUE(d.isVisible());
        });
        EXPECT_TRUE(fechou);
        EXPECT_EQ(linhasGravadas(), antes);
    }
}

struct CasoItem {
    const char* nome;
    std::function<void(TF_OrdemCompraItens&, db::Query&)> digita;
    QString mensagem;
    std::function<QWidget*(TF_OrdemCompraItens&)> foco;
};

TEST_F(ValoresHostisOrdemTest, ItemValuesOutOfRangeAndUnknownCodesAreRefused) {
    const auto campo = [](const char16_t* nome, const char* valor) {
        return [nome, valor](TF_OrdemCompraItens&, db::Query& i) {
            i.field(nome).setText(QString::fromLatin1(valor));
        };
    };
    const auto maiorQueZero = framework::textoMaiorQueZero(QStringLiteral("Quantidade"));
    const auto peso = framework::textoNaoNegativo(QStringLiteral("Média de Peso"));
    using I = TF_OrdemCompraItens;
    const CasoItem casos[] = {
        {"zero cabeças", campo(u"Quantidade", "0"), maiorQueZero, [](I& d) -> QWidget* { return d.DBEdit2; }},
        {"cabeças negativas", campo(u"Quantidade", "-5"), maiorQueZero,
         [](I& d) -> QWidget* { return d.DBEdit2; }},
        {"todas as cabeças negativas", campo(u"Quantidade", "-30"), maiorQueZero,
         [](I& d) -> QWidget* { return d.DBEdit2; }},
        {"peso negativo", campo(u"Média de Peso", "-18.3"), peso, [](I& d) -> QWidget* { return d.DBEdit3; }},
        {"peso quase zero negativo", campo(u"Média de Peso", "-0.001"), peso,
         [](I& d) -> QWidget* { return d.DBEdit3; }},
        {"raça inexistente",
         [](I& d, db::Query& i) {
             i.field(u"CODIGO_RACA").setText(QStringLiteral("999"));
             d.DBEdit5->setFocus();
             d.DBEdit5Exit();
         },
         QStringLiteral("Atenção: Raça não cadastrada!"), [](I& d) -> QWidget* { return d.DBEdit5; }},
        {"espécie inexistente",
         [](I& d, db::Query& i) {
             i.field(u"Código").setInteger(999);
             d.DBEdit1->setFocus();
             d.DBEdit1Exit();
         },
         QStringLiteral("Atenção: Espécie não cadastrada!"), [](I& d) -> QWidget* { return d.DBEdit1; }},
    };
    for (const CasoItem& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::string antes = linhasGravadas();
        bool itemFechou = false;
        const bool fechou = naOrdem([&](Detalhe& d) {
            d.pageControlItens->setCurrentWidget(d.tabItens);
            ASSERT_FALSE(d.itens().Q_Item_Ordem_Compra_Gado->isEmpty());
            const std::int64_t cabecas = ordens().field(u"CABECA").asInteger();
            screen.seam->whileModal([&](QDialog& f) {
                QApplication::setActiveWindow(&f);
                auto& itens = static_cast<TF_OrdemCompraItens&>(f);
                const std::size_t vistas = mensagens().size();
                tenta([&] {
                    c.digita(itens, *d.itens().Q_Item_Ordem_Compra_Gado);
                    itens.B_Grava->click();
                });
                recusado(vistas, c.mensagem, itens, c.foco(itens));
                EXPECT_TRUE(itens.isVisible());
                // The refused item changed neither the header nor the terms.
                EXPECT_EQ(ordens().field(u"CABECA").asInteger(), cabecas);
                sai(itens);
                itemFechou = !itens.isVisible();
                return ui::mrCancel;
            });
            d.itens().SpeedButton11->click();
            EXPECT_EQ(ordens().field(u"CABECA").asInteger(), cabecas);
        });
        EXPECT_TRUE(itemFechou) << "the item dialog could not be closed";
        EXPECT_TRUE(fechou);
        EXPECT_EQ(linhasGravadas(), antes);
    }
}

// An item's save and the order's totals and instalments it changes are one
// unit of work: a refused item changes none of them, an accepted one all of
// them at once, and "Não" on the order's question afterwards loses nothing.
TEST_F(ValoresHostisOrdemTest, AnItemAndItsOrdersTotalsAreStoredTogether) {
    const std::string parcelas =
        "SELECT coalesce(string_agg(CAST(valor_parcela AS numeric(14,2))::text, '|' "
        "ORDER BY id_forma_pagamento_ordem_compra), '')"
        " FROM vorta_pec.forma_pagamento_ordem_compra WHERE id_ordem_compra_gado = 6012";
    const std::string cabecasItens = "SELECT sum(quantidade) FROM vorta_pec.item_ordem_compra_gado"
                                     " WHERE id_ordem_compra_gado = 6012";
    const std::string antesParcelas = sql(parcelas);
    const std::string itensAntes = sql(cabecasItens);
    const int novo = std::stoi(itensAntes) + 7;
    bool transacaoAberta = true;
    naOrdem([&](Detalhe& d) {
        d.pageControlItens->setCurrentWidget(d.tabItens);
        db::Query& i = *d.itens().Q_Item_Ordem_Compra_Gado;
        screen.seam->whileModal([&](QDialog& f) {
            auto& itens = static_cast<TF_OrdemCompraItens&>(f);
            i.field(u"Quantidade").setInteger(i.field(u"Quantidade").asInteger() + 7);
            itens.B_Grava->click();
            EXPECT_FALSE(itens.isVisible()) << ultimaMensagem().toStdString();
            return ui::mrOk;
        });
        d.itens().SpeedButton11->click();
        transacaoAberta = ordens().database().inTransaction();
        EXPECT_EQ(ordens().field(u"CABECA").asInteger(), novo);
    });
    EXPECT_FALSE(transacaoAberta);
    EXPECT_EQ(sql(cabecasItens), std::to_string(novo));
    EXPECT_EQ(coluna("cabeca", Ordem), std::to_string(novo)) << "the header follows the item";
    EXPECT_EQ(coluna("cabeca", Ordem), sql(cabecasItens));
    if (!antesParcelas.empty()) {
        EXPECT_NE(sql(parcelas), antesParcelas) << "the instalments follow the new total";
    }
    const std::string totalParcelas = sql("SELECT CAST(coalesce(sum(valor_parcela), 0) AS numeric(14,2)) "
                                          "FROM vorta_pec.forma_pagamento_ordem_compra"
                                          " WHERE id_ordem_compra_gado = 6012");
    if (!antesParcelas.empty()) {
        EXPECT_EQ(totalParcelas, coluna("CAST(valor_total AS numeric(14,2))", Ordem));
    }
}

// A negotiated price typed into its grid and saved with Grava without
// leaving the row is refused with its message while the order has items; the
// form stays open and nothing is written.
TEST_F(ValoresHostisOrdemTest, ANegotiatedPriceSavedWithGravaIsNeverDropped) {
    const std::string antes = linhasGravadas();
    naOrdem([&](Detalhe& d) {
        d.pageControlItens->setCurrentWidget(d.TabSheetPrecosNegociados);
        db::Query& n = *d.itens().QNegociacaoEspecie;
        ASSERT_FALSE(n.isEmpty());
        n.edit();
        n.field(u"VALOR_NEGOCIADO").setText(QStringLiteral("999.99"));
        const std::size_t vistas = mensagens().size();
        d.B_Grava->click();
        ASSERT_GT(mensagens().size(), vistas);
        EXPECT_EQ(mensagens()[vistas],
                  QStringLiteral("Atenção! Não é possível alterar a negociação existem itens lançados!"));
        EXPECT_TRUE(d.isVisible()) << "the form stays with the refused price";
        n.cancel();
    });
    EXPECT_EQ(linhasGravadas(), antes);
}

struct CasoAdiantamento {
    const char* nome;
    std::function<void(db::Query&)> digita;
    QString mensagem;
    std::function<QWidget*(TF_OrdemCompraAdiantamento&)> foco;
};

TEST_F(ValoresHostisOrdemTest, AnAdvanceWithoutItsKindsOrWithANegativeAmountIsRefused) {
    const auto conta = [](db::Query& q) {
        q.field(u"Valor").setText(QStringLiteral("100"));
        q.field(u"Tipo").setText(QStringLiteral("COMPRA"));
        q.field(u"SEQUENCIAL_ESPECIE_TITULO").setInteger(1);
        q.field(u"Banco").setText(QStringLiteral("1"));
        q.field(u"Agência").setText(QStringLiteral("10"));
        q.field(u"Conta Corrente").setText(QStringLiteral("111"));
    };
    using A = TF_OrdemCompraAdiantamento;
    const CasoAdiantamento casos[] = {
        {"valor negativo",
         [&](db::Query& q) {
             conta(q);
             q.field(u"Valor").setText(QStringLiteral("-100"));
         },
         framework::textoNaoNegativo(QStringLiteral("Valor")), [](A& a) -> QWidget* { return a.DBEdit1; }},
        {"centavo negativo",
         [&](db::Query& q) {
             conta(q);
             q.field(u"Valor").setText(QStringLiteral("-0.01"));
         },
         framework::textoNaoNegativo(QStringLiteral("Valor")), [](A& a) -> QWidget* { return a.DBEdit1; }},
        {"sem tipo",
         [&](db::Query& q) {
             conta(q);
             q.field(u"Tipo").clear();
         },
         QStringLiteral("Atenção! O campo \"Tipo\" não foi informado."),
         [](A& a) -> QWidget* { return a.DBComboBox1; }},
        {"sem espécie do título",
         [&](db::Query& q) {
             conta(q);
             q.field(u"SEQUENCIAL_ESPECIE_TITULO").clear();
         },
         QStringLiteral("Atenção! O campo \"Espécie do Título\" não foi informado."),
         [](A& a) -> QWidget* { return a.DBLookupComboBox1; }},
    };
    for (const CasoAdiantamento& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::string antes = linhasGravadas();
        bool dialogoFechou = false;
        naOrdem([&](Detalhe& d) {
            d.PageControl2->setCurrentWidget(d.TabSheet5);
            screen.seam->whileModal([&](QDialog& f) {
                QApplication::setActiveWindow(&f);
                auto& a = static_cast<TF_OrdemCompraAdiantamento&>(f);
                c.digita(*d.financeiro().Q_Adiantamento);
                if (c.mensagem.contains(QStringLiteral("Espécie do Título")))
                    a.DBLookupComboBox1->setKeyValue(db::Value());
                const std::size_t vistas = mensagens().size();
                a.B_Grava->click();
                recusado(vistas, c.mensagem, a, c.foco(a));
                EXPECT_TRUE(a.isVisible());
                sai(a);
                dialogoFechou = !a.isVisible();
                return ui::mrCancel;
            });
            d.financeiro().SpeedButton18->click();
        });
        EXPECT_TRUE(dialogoFechou) << "the advance dialog could not be closed";
        EXPECT_EQ(linhasGravadas(), antes);
    }
}

// The question about the register is asked before the save begins: no
// transaction waits on the user's answer.
TEST_F(ValoresHostisOrdemTest, TheAccountQuestionComesBeforeTheAdvancesTransaction) {
    bool transacaoDuranteAPergunta = true;
    screen.seam->answer(ui::mrYes, [&] { transacaoDuranteAPergunta = ordens().database().inTransaction(); });
    naOrdem([&](Detalhe& d) {
        d.PageControl2->setCurrentWidget(d.TabSheet5);
        screen.seam->whileModal([&](QDialog& f) {
            auto& a = static_cast<TF_OrdemCompraAdiantamento&>(f);
            db::Query& q = *d.financeiro().Q_Adiantamento;
            q.field(u"Valor").setText(QStringLiteral("250"));
            q.field(u"Tipo").setText(QStringLiteral("FRETE"));
            q.field(u"SEQUENCIAL_ESPECIE_TITULO").setInteger(1);
            q.field(u"Banco").setText(QStringLiteral("1"));
            q.field(u"Agência").setText(QStringLiteral("4321"));
            q.field(u"Conta Corrente").setText(QStringLiteral("98765"));
            a.B_Grava->click();
            EXPECT_FALSE(a.isVisible()) << ultimaMensagem().toStdString();
            return ui::mrOk;
        });
        d.financeiro().SpeedButton18->click();
    });
    EXPECT_FALSE(transacaoDuranteAPergunta);
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_fin.conta_corrente_entidade WHERE agencia = '4321'"
                  " AND conta = '98765'"),
              "1");
    EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.adiantamento_compra_gado WHERE id_ordem_compra_gado = 6012"
                  " AND valor = 250"),
              "1");
}
