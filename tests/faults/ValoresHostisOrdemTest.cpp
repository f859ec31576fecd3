#include "Falhas.h"
#include "fixtures/DigitaCampo.h"
#include "fixtures/RotulosCampos.h"
#include "framework/ValorCampo.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/titulo/PaginaDocumento.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ListBox.h"
#include "purchasing/OrdemCompraDetalheTest.h"
#include "purchasing/U_OrdemCompraAdiantamento.h"
#include "purchasing/U_OrdemCompraItens.h"
#include "purchasing/ordem/AbaCabecalho.h"
#include "purchasing/ordem/AbaFinanceiro.h"
#include "purchasing/ordem/AbaItens.h"
#include "runtime/U_Erro.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <functional>

namespace {

using Detalhe = TF_OrdemCompraDetalhe;
using fixtures::exec;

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
    bool naOrdem(const std::function<void(Detalhe&)>& acao, int id = Ordem) {
        bool fechou = false;
        altera(id, [&](Detalhe& d) {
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
    // Leaves a form whose field still holds a refused value: the refusal is
    // told once more, then "Não" to the question.
    void saiComRecusa(QWidget& janela) {
        screen.seam->dropUnusedAnswers();
        screen.seam->answer(ui::mrOk);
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
    // An advance's kind, amount and payee account, typed into its row.
    static void contaDoAdiantamento(db::Query& q, const char* valor = "100", const char* tipo = "COMPRA",
                                    const char* agencia = "10", const char* conta = "111") {
        q.field(u"Valor").setText(QString::fromLatin1(valor));
        q.field(u"Tipo").setText(QString::fromLatin1(tipo));
        q.field(u"SEQUENCIAL_ESPECIE_TITULO").setInteger(1);
        q.field(u"Banco").setText(QStringLiteral("1"));
        q.field(u"Agência").setText(QString::fromLatin1(agencia));
        q.field(u"Conta Corrente").setText(QString::fromLatin1(conta));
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
            contaDoAdiantamento(*d.financeiro().Q_Adiantamento, "250", "FRETE", "4321", "98765");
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

namespace {

// Order 6012 of the demonstration data was opened 3 days ago and slaughters
// in 7: its cattle board from 23 days ago (30 days before the slaughter,
// earlier than the opening) to the slaughter day; its advances are paid from
// a year before the opening to a year after the slaughter.
QString dia(int dias, int anos = 0) {
    return QDate::currentDate().addDays(dias).addYears(anos).toString(QStringLiteral("dd/MM/yyyy"));
}
QString digitos(int dias) {
    return QDate::currentDate().addDays(dias).toString(QStringLiteral("ddMMyyyy"));
}
QString entre(const char* rotulo, const QString& inicio, const QString& fim) {
    return QStringLiteral("Atenção! O campo \"%1\" deve estar entre %2 e %3. Informe uma data nesse período.")
        .arg(QString::fromUtf8(rotulo), inicio, fim);
}
const QString Embarque = entre("Embarque", dia(-23), dia(7));
const QString Pagamento = entre("Data Pagamento", dia(-3, -1), dia(7, 1));

// What a careless buyer types into one field.
struct CasoCampo {
    const char* nome;
    bool adiantamento; // in the advance dialog, saved with its Grava; else in the order detail
    const char* controle;
    QString digitado;
    bool cola; // pasted over the value rather than typed
    QString naTela;
    QString mensagem;
};

} // namespace

// Each refused at its field: the message names the field by its caption and
// says what it takes, the focus is on the field with the typing kept, saving
// refuses it again, the form still closes ("Não") and nothing stored changed.
TEST_F(ValoresHostisOrdemTest, ValuesNoOneCanUseAreRefusedAtTheFieldNamingItsCaption) {
    const QString tac = QStringLiteral("TAC-1234567890-1234567890-12345"); // 31 characters
    const CasoCampo casos[] = {
        {"embarque em 1900", false, "VuviveDBDateTimeEdit1", QStringLiteral("01011900"), false,
         QStringLiteral("01/01/1900"), Embarque},
        {"embarque em 9999", false, "VuviveDBDateTimeEdit1", QStringLiteral("31129999"), false,
         QStringLiteral("31/12/9999"), Embarque},
        {"embarque depois do abate", false, "VuviveDBDateTimeEdit1", digitos(8), false, dia(8), Embarque},
        {"embarque um dia antes da janela", false, "VuviveDBDateTimeEdit1", digitos(-24), false, dia(-24),
         Embarque},
        {"propriedade com decimais", false, "DBEdit3", QStringLiteral("7,5"), false, QStringLiteral("7,5"),
         QStringLiteral(
             "Valor numérico fora do limite permitido para o campo \"Propriedade Rural\": \"7,5\". "
             "Limite: 10 dígitos inteiros.")},
        {"propriedade colada com sinais",
         false,
         "DBEdit3",
         QStringLiteral("---5"),
         true,
         {},
         QStringLiteral("O campo \"Propriedade Rural\" aceita somente números: \"---5\".")},
        {"monitoramento TAC longo", false, "DBEdtNumeroTAC", tac, false, tac,
         QStringLiteral("Texto maior que o tamanho permitido para o campo \"Nº Monitoramento TAC\" (máximo "
                        "de 30 caracteres): \"") +
             tac + QStringLiteral("\".")},
        {"prazo de pagamento com dígitos demais", false, "DBEdit5", QStringLiteral("12345"), false,
         QStringLiteral("12345"),
         QStringLiteral(
             "Valor numérico fora do limite permitido para o campo \"Prazo Pagamento\": \"12345\". "
             "Limite: 4 dígitos inteiros.")},
        {"adiantamento em 9999", true, "cxDBDateEdit1", QStringLiteral("31129999"), false,
         QStringLiteral("31/12/9999"), Pagamento},
        {"adiantamento em 1900", true, "cxDBDateEdit1", QStringLiteral("01011900"), false,
         QStringLiteral("01/01/1900"), Pagamento},
        {"dígito da agência longo", true, "DBEdit6", QStringLiteral("123"), false, QStringLiteral("123"),
         QStringLiteral("Texto maior que o tamanho permitido para o campo \"Dígito da Agência\" (máximo de 2 "
                        "caracteres): \"123\".")},
    };
    for (const CasoCampo& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::string antes = linhasGravadas();
        const auto confere = [&](QWidget& janela, QAbstractButton* grava, db::Query* adiantamento) {
            auto* campo = janela.findChild<QLineEdit*>(QString::fromLatin1(c.controle));
            ASSERT_NE(campo, nullptr);
            if (adiantamento)
                // The advance's kind and bank data, so that its save judges the field.
                contaDoAdiantamento(*adiantamento);
            const QString antesNaTela = campo->text();
            const std::size_t vistas = mensagens().size();
            if (c.cola) {
                fixtures::colaSobre(janela, campo, c.digitado);
                ASSERT_EQ(mensagens().size(), vistas + 1);
                EXPECT_EQ(mensagens().back(), c.mensagem);
                EXPECT_EQ(campo->text(), antesNaTela) << "a refused paste is not taken at all";
                return;
            }
            EXPECT_TRUE(fixtures::digitaESai(janela, campo, c.digitado)) << "the focus stays on the field";
            EXPECT_EQ(campo->text(), c.naTela) << "the typing stays to be corrected";
            ASSERT_GT(mensagens().size(), vistas) << "no message";
            EXPECT_EQ(mensagens()[vistas], c.mensagem);
            // Saving refuses it once more and keeps the typing.
            const std::size_t antesDeGravar = mensagens().size();
            tenta([&] { grava->click(); });
            ASSERT_GT(mensagens().size(), antesDeGravar);
            EXPECT_EQ(mensagens()[antesDeGravar], c.mensagem);
            EXPECT_TRUE(janela.isVisible());
            EXPECT_EQ(campo->text(), c.naTela);
            EXPECT_EQ(QApplication::focusWidget(), campo);
            saiComRecusa(janela);
        };
        bool dialogoFechou = true;
        const bool fechou = naOrdem([&](Detalhe& d) {
            if (!c.adiantamento) {
                confere(d, d.B_Grava, nullptr);
                return;
            }
            d.PageControl2->setCurrentWidget(d.TabSheet5);
            screen.seam->whileModal([&](QDialog& f) {
                auto& a = static_cast<TF_OrdemCompraAdiantamento&>(f);
                confere(a, a.B_Grava, d.financeiro().Q_Adiantamento);
                if (a.isVisible())
                    sai(a);
                dialogoFechou = !a.isVisible();
                return ui::mrCancel;
            });
            d.financeiro().SpeedButton18->click();
        });
        EXPECT_TRUE(dialogoFechou) << "the advance dialog could not be closed";
        EXPECT_TRUE(fechou) << "the order could not be closed";
        EXPECT_EQ(linhasGravadas(), antes);
    }
    EXPECT_EQ(erros(), 0);
}

// A number field takes one sign, in front: the keys of "---5" make "-5".
TEST_F(ValoresHostisOrdemTest, ANumberFieldTakesOneSignInFront) {
    const std::string antes = linhasGravadas();
    naOrdem([&](Detalhe& d) {
        QApplication::setActiveWindow(&d);
        const QString propriedade = d.DBEdit3->text();
        d.DBEdit3->setFocus();
        d.DBEdit3->selectAll();
        QTest::keyClicks(d.DBEdit3, QStringLiteral("---5"));
        EXPECT_EQ(d.DBEdit3->text(), "-5");
        QTest::keyClicks(d.DBEdit3, QStringLiteral("-"));
        EXPECT_EQ(d.DBEdit3->text(), "-5") << "nor one behind the digits";
        // The property typed back as it was.
        d.DBEdit3->selectAll();
        QTest::keyClicks(d.DBEdit3, propriedade);
        EXPECT_EQ(d.DBEdit3->text(), propriedade);
    });
    EXPECT_EQ(linhasGravadas(), antes);
}

// The ends of the windows are days the order can use: typed, they are saved,
// and the order saved once more and reopened keeps them.
TEST_F(ValoresHostisOrdemTest, TheEndsOfTheWindowsAreSaved) {
    const struct {
        const char* nome;
        QString embarque;
        std::string guardado;
    } casos[] = {
        {"30 dias antes do abate", digitos(-23), "-23"},
        {"no dia do abate", digitos(7), "7"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        naOrdem([&](Detalhe& d) {
            const std::size_t vistas = mensagens().size();
            EXPECT_FALSE(fixtures::digitaESai(d, d.VuviveDBDateTimeEdit1, c.embarque));
            d.Grava();
            d.Altera();
            d.Grava();
            EXPECT_EQ(mensagens().size(), vistas) << mensagens().back().toStdString();
        });
        EXPECT_EQ(coluna("CAST(data_embarque AS date) - current_date", Ordem), c.guardado);
        abreEDeixaSemMudar(Ordem);
    }
    // An advance paid a year after the slaughter.
    naOrdem([&](Detalhe& d) {
        d.PageControl2->setCurrentWidget(d.TabSheet5);
        screen.seam->whileModal([&](QDialog& f) {
            auto& a = static_cast<TF_OrdemCompraAdiantamento&>(f);
            contaDoAdiantamento(*d.financeiro().Q_Adiantamento);
            EXPECT_FALSE(fixtures::digitaESai(
                a, a.cxDBDateEdit1,
                QDate::currentDate().addDays(7).addYears(1).toString(QStringLiteral("ddMMyyyy"))));
            screen.seam->answer(ui::mrNo); // not into the register
            a.B_Grava->click();
            screen.seam->dropUnusedAnswers();
            EXPECT_FALSE(a.isVisible()) << mensagens().back().toStdString();
            return ui::mrOk;
        });
        d.financeiro().SpeedButton18->click();
    });
    EXPECT_EQ(
        sql("SELECT CAST(data_pagamento AS date) - CAST(current_date + 7 AS date) FROM "
            "vorta_pec.adiantamento_compra_gado WHERE id_ordem_compra_gado = 6012"),
        sql("SELECT CAST(current_date + 7 + interval '1 year' AS date) - CAST(current_date + 7 AS date)"));
    EXPECT_EQ(erros(), 0);
}

namespace {

// Order 6009 of the demonstration data: its cattle advance (17001) has the
// open title 17001, both of R$ 25.000,00, issued two days ago; its ICMS
// advance (17003, R$ 3.600,00) has no title yet.
class TituloAdiantamentoTest : public ValoresHostisOrdemTest {
protected:
    static constexpr int Ordem = 6009;
    // The order's advances and titles, with the titles' modalities, as stored.
    std::string gravados() {
        return linhasGravadas(Ordem) + "\n" +
               sql("SELECT coalesce(string_agg(row_to_json(t)::text, '|' ORDER BY sequencial_titulo_pagar), "
                   "'')"
                   " FROM vorta_fin.titulo_pagar t WHERE numero_titulo = '6009'") +
               "\n" +
               sql("SELECT coalesce(string_agg(row_to_json(m)::text, '|' ORDER BY "
                   "id_titulo_pagar_modalidade),"
                   " '') FROM vorta_fin.titulo_pagar_modalidade m JOIN vorta_fin.titulo_pagar t USING "
                   "(sequencial_titulo_pagar) WHERE t.numero_titulo = '6009'");
    }
    // Opens the title of the advance with its tab's button ("Gera Título" or
    // "Modifica Título") and acts on it.
    void noTitulo(int adiantamento, const std::function<void(TF_Titulo_Pagar_Detalhe&)>& acao) {
        bool abriu = false;
        naOrdem(
            [&](Detalhe& d) {
                d.PageControl2->setCurrentWidget(d.TabSheet5);
                ASSERT_TRUE(d.financeiro().Q_Adiantamento->locate(
                    QStringLiteral("id_adiantamento_compra_gado"), {adiantamento}));
                screen.seam->whileModal([&](QDialog& f) {
                    QApplication::setActiveWindow(&f);
                    abriu = f.objectName() == QLatin1String("F_Titulo_Pagar_Detalhe");
                    if (abriu)
                        acao(static_cast<TF_Titulo_Pagar_Detalhe&>(f));
                    return ui::mrCancel;
                });
                d.financeiro().SpeedButton7->click();
            },
            Ordem);
        EXPECT_TRUE(abriu) << "the title's detail did not open";
    }
    db::Query& titulo() { return *F_Titulo_Pagar->Q_TituloPagar; }
};

} // namespace

// The title pays what its advance says, and is due when no payment could be
// made of it: refused at its field by every road, the field named; leaving
// stores nothing of the title nor of the advance.
TEST_F(TituloAdiantamentoTest, AnAdvancesTitlePaysItsAmountOnADayThatCanBePaid) {
    const struct {
        const char* nome;
        int adiantamento;
        std::function<void(TF_Titulo_Pagar_Detalhe&, db::Query&)> digita;
        QString mensagem;
        std::function<QWidget*(TF_Titulo_Pagar_Detalhe&)> foco;
    } casos[] = {
        {"valor do título alterado", 17001,
         [](TF_Titulo_Pagar_Detalhe& t, db::Query& q) {
             EXPECT_TRUE(t.Documento->DBEdit7->isReadOnly()) << "the amount is the advance's";
             q.field(u"VALOR").setText(QStringLiteral("9999999999999"));
         },
         QStringLiteral("Atenção! O campo \"Valor\" deste título deve ser R$ 25.000,00, o valor do "
                        "adiantamento da Ordem de Compra 6009 que o gerou."),
         [](TF_Titulo_Pagar_Detalhe& t) -> QWidget* { return t.Documento->DBEdit7; }},
        {"vencimento em 9999", 17001,
         [](TF_Titulo_Pagar_Detalhe&, db::Query& q) {
             q.field(u"DATA_VENCIMENTO").setDateTime(QDate(9999, 12, 31).startOfDay());
         },
         entre("Vencimento", dia(-2), dia(-2, 10)),
         [](TF_Titulo_Pagar_Detalhe& t) -> QWidget* { return t.Documento->DBDateEdit3; }},
        {"título novo vencendo em 9999", 17003,
         [](TF_Titulo_Pagar_Detalhe& t, db::Query& q) {
             EXPECT_EQ(q.state(), db::Query::State::Insert);
             EXPECT_TRUE(t.Documento->DBEdit7->isReadOnly());
             q.field(u"DATA_VENCIMENTO").setDateTime(QDate(9999, 12, 31).startOfDay());
         },
         entre("Vencimento", dia(0), dia(0, 10)),
         [](TF_Titulo_Pagar_Detalhe& t) -> QWidget* { return t.Documento->DBDateEdit3; }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::string antes = gravados();
        bool fechou = false;
        noTitulo(c.adiantamento, [&](TF_Titulo_Pagar_Detalhe& t) {
            c.digita(t, titulo());
            const std::size_t vistas = mensagens().size();
            tenta([&] { t.B_Grava->click(); });
            ASSERT_GT(mensagens().size(), vistas) << "no message";
            EXPECT_EQ(mensagens()[vistas], c.mensagem);
            EXPECT_EQ(t.focusWidget(), c.foco(t));
            EXPECT_TRUE(t.isVisible());
            sai(t);
            fechou = !t.isVisible();
        });
        EXPECT_TRUE(fechou) << "the title could not be closed";
        EXPECT_EQ(gravados(), antes);
    }
    EXPECT_EQ(erros(), 0);
}

// A titled advance keeps its title's amount: changed, it is refused at its
// field; put back, the advance saves.
TEST_F(TituloAdiantamentoTest, ATitledAdvanceKeepsItsTitlesAmount) {
    const std::string antes = gravados();
    for (const char* valor : {"30000", "25000"}) {
        SCOPED_TRACE(valor);
        naOrdem(
            [&](Detalhe& d) {
                d.PageControl2->setCurrentWidget(d.TabSheet5);
                ASSERT_TRUE(d.financeiro().Q_Adiantamento->locate(
                    QStringLiteral("id_adiantamento_compra_gado"), {17001}));
                screen.seam->whileModal([&](QDialog& f) {
                    auto& a = static_cast<TF_OrdemCompraAdiantamento&>(f);
                    QApplication::setActiveWindow(&a);
                    fixtures::digitaESai(a, a.DBEdit1, QString::fromLatin1(valor));
                    const std::size_t vistas = mensagens().size();
                    screen.seam->answer(ui::mrNo); // the account is in the register already
                    tenta([&] { a.B_Grava->click(); });
                    if (std::string(valor) == "30000") {
                        EXPECT_GT(mensagens().size(), vistas);
                        EXPECT_EQ(
                            mensagens().size() > vistas ? mensagens()[vistas] : QString(),
                            QStringLiteral("Atenção! O adiantamento já tem o Título a Pagar 17001: o campo "
                                           "\"Valor\" deve continuar R$ 25.000,00, o valor do título."));
                        EXPECT_EQ(a.focusWidget(), a.DBEdit1);
                        EXPECT_EQ(a.DBEdit1->text(), "30000");
                        sai(a);
                    }
                    EXPECT_FALSE(a.isVisible());
                    screen.seam->dropUnusedAnswers();
                    return ui::mrCancel;
                });
                d.financeiro().SpeedButton19->click();
            },
            Ordem);
        EXPECT_EQ(gravados(), antes);
    }
}

// Whatever a field refuses names it by its caption: no field of the order
// detail or of its advance dialog goes by its column's name.
TEST_F(ValoresHostisOrdemTest, EveryFieldOfTheOrderAndItsAdvanceIsNamedByItsCaption) {
    using Lista = std::vector<std::pair<QString, QString>>;
    naOrdem([&](Detalhe& d) {
        EXPECT_EQ(fixtures::camposSemRotulo(d), Lista{});
        d.PageControl2->setCurrentWidget(d.TabSheet5);
        screen.seam->whileModal([&](QDialog& f) {
            EXPECT_EQ(fixtures::camposSemRotulo(f), Lista{});
            sai(f);
            return ui::mrCancel;
        });
        d.financeiro().SpeedButton18->click();
    });
}

namespace {

// Order 6009's ICMS advance 17003 (R$ 3.600,00, no title yet), changed to
// R$ 3.700,00 while another buyer holds its row or after the server ended
// the buyer's session.
class AdiantamentoFalhasTest : public TituloAdiantamentoTest {
protected:
    void SetUp() override {
        qputenv("VORTA_LOCK_TIMEOUT_MS", "300");
        TituloAdiantamentoTest::SetUp();
    }
    void TearDown() override {
        TituloAdiantamentoTest::TearDown();
        qunsetenv("VORTA_LOCK_TIMEOUT_MS");
    }
    // Types the amount into the advance's dialog and saves it; the check
    // runs while the dialog is still up.
    void gravaValor(Detalhe& d, const std::function<void(TF_OrdemCompraAdiantamento&)>& depois,
                    const std::function<void()>& antes = {}) {
        d.PageControl2->setCurrentWidget(d.TabSheet5);
        ASSERT_TRUE(
            d.financeiro().Q_Adiantamento->locate(QStringLiteral("id_adiantamento_compra_gado"), {17003}));
        screen.seam->whileModal([&](QDialog& f) {
            auto& a = static_cast<TF_OrdemCompraAdiantamento&>(f);
            QApplication::setActiveWindow(&a);
            fixtures::digitaESai(a, a.DBEdit1, QStringLiteral("3700"));
            if (antes)
                antes();
            screen.seam->answer(ui::mrNo); // the account is in the register already
            tenta([&] { a.B_Grava->click(); });
            screen.seam->dropUnusedAnswers();
            depois(a);
            return ui::mrCancel;
        });
        d.financeiro().SpeedButton19->click();
    }
    std::string valor() {
        return sql(
            "SELECT valor FROM vorta_pec.adiantamento_compra_gado WHERE id_adiantamento_compra_gado = 17003");
    }
    QString erro() const { return F_Erro ? F_Erro->Memo1->toPlainText() : QString(); }
    fixtures::Connection outra = testDb.connect();
};

} // namespace

// The save waits the setting's time for the held row, tells that another
// user is changing it with nothing held while the message is open and the
// amount still typed; saved again once the row is free.
TEST_F(AdiantamentoFalhasTest, AHeldAdvanceIsToldKeepsTheAmountAndIsSavedOnceFree) {
    const std::string antes = gravados();
    std::string segurando = "(no message)";
    exec(outra.get(), "BEGIN");
    exec(outra.get(),
         "SELECT 1 FROM vorta_pec.adiantamento_compra_gado WHERE id_adiantamento_compra_gado = 17003"
         " FOR UPDATE");
    naOrdem(
        [&](Detalhe& d) {
            gravaValor(
                d,
                [&](TF_OrdemCompraAdiantamento& a) {
                    EXPECT_EQ(erros(), 1);
                    EXPECT_EQ(
                        erro(),
                        "Outro usuário está alterando este registro. Aguarde um instante e tente novamente.");
                    EXPECT_TRUE(a.isVisible());
                    EXPECT_EQ(a.DBEdit1->text(), "3.700,00");
                    EXPECT_EQ(gravados(), antes);
                    exec(outra.get(), "ROLLBACK");
                    screen.seam->answer(ui::mrNo);
                    tenta([&] { a.B_Grava->click(); });
                    screen.seam->dropUnusedAnswers();
                    EXPECT_FALSE(a.isVisible());
                },
                [&] {
                    screen.seam->whileModal([&](QDialog&) {
                        segurando = fixtures::sessionHolds(outra.get(), host.get());
                        return ui::mrOk;
                    });
                });
        },
        Ordem);
    EXPECT_EQ(segurando, "idle/0") << "while the message was open";
    EXPECT_EQ(valor(), "3700.00");
    EXPECT_EQ(erros(), 1);
}

// The session ended under the dialog: the save is told once, every form
// closes, nothing is stored.
TEST_F(AdiantamentoFalhasTest, AnAdvanceSavedOnALostSessionIsToldOnceAndTheFormsClose) {
    const std::string antes = gravados();
    faults::EncerraSessao encerra{testDb, host.get()};
    bool detalheAberto = true;
    altera(Ordem, [&](Detalhe& d) {
        QApplication::setActiveWindow(&d);
        gravaValor(
            d,
            [&](TF_OrdemCompraAdiantamento& a) {
                EXPECT_FALSE(a.isVisible());
                tenta([&] { a.B_Grava->click(); });
            },
            [&] { encerra.agora(); });
        detalheAberto = d.isVisible();
    });
    EXPECT_FALSE(detalheAberto);
    EXPECT_EQ(erros(), 1);
    EXPECT_EQ(erro(), faults::NaoGravado);
    EXPECT_EQ(mensagens(), std::vector<QString>{});
    EXPECT_EQ(gravados(), antes);
}

// The same on the advance's payable title, every page of it.
TEST_F(TituloAdiantamentoTest, EveryFieldOfTheAdvancesTitleIsNamedByItsCaption) {
    using Lista = std::vector<std::pair<QString, QString>>;
    noTitulo(17001, [&](TF_Titulo_Pagar_Detalhe& t) {
        EXPECT_EQ(fixtures::camposSemRotulo(t), Lista{});
        sai(t);
    });
}
