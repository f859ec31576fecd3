#include "ModalidadeTest.h"
#include "framework/ValorCampo.h"
#include "payables/titulo/PaginaCabecalho.h"
#include "payables/titulo/PaginaDocumento.h"

#include <QApplication>
#include <QDateTime>
#include <functional>

namespace {

// A careless user on the payable title and its payment modality: each bad
// value is refused with a Portuguese message naming the field, the focus goes
// back to that field, the form still closes ("Não" discards) and the stored
// rows are as they were.
class ValoresHostisTituloTest : public ModalidadeTest {
protected:
    // The title and its modalities as stored.
    std::string linhasGravadas(int chave) {
        const std::string k = std::to_string(chave);
        return sql("SELECT row_to_json(t)::text FROM vorta_fin.titulo_pagar t WHERE sequencial_titulo_pagar "
                   "= " +
                   k) +
               "\n" +
               sql("SELECT coalesce(string_agg(row_to_json(m)::text, '|' ORDER BY "
                   "id_titulo_pagar_modalidade),"
                   " '') FROM vorta_fin.titulo_pagar_modalidade m WHERE sequencial_titulo_pagar = " +
                   k);
    }
    // The title's detail as the browser's Altera shows it.
    void naTela(int chave, const std::function<void(TF_Titulo_Pagar_Detalhe&)>& acao) {
        lista->CB_Abertos->setChecked(true);
        lista->CB_Liquidados->setChecked(true);
        lista->CB_Vencidos->setChecked(true);
        lista->B_PesquisaClick();
        ASSERT_TRUE(titulos().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {chave}));
        screen.seam->whileModal([&](QDialog& f) {
            QApplication::setActiveWindow(&f);
            acao(detalhe());
            return ui::mrCancel;
        });
        lista->B_Altera->click();
    }
};

struct CasoTitulo {
    const char* nome;
    std::function<void(db::Query&, TF_Titulo_Pagar_Detalhe&)> digita;
    QString mensagem;
    std::function<QWidget*(TF_Titulo_Pagar_Detalhe&)> foco;
};

QString negativo(const char* rotulo) {
    return framework::textoNaoNegativo(QString::fromUtf8(rotulo));
}

} // namespace

TEST_F(ValoresHostisTituloTest, TheTitleRefusesNegativeAmountsAnEarlyDueDateAndUnknownCodes) {
    titulo({.chave = 1});
    const auto valor = [](const char* campo, const char* v) {
        return [campo, v](db::Query& q, TF_Titulo_Pagar_Detalhe&) {
            q.field(QString::fromLatin1(campo)).setText(QString::fromLatin1(v));
        };
    };
    using D = TF_Titulo_Pagar_Detalhe;
    const CasoTitulo casos[] = {
        {"valor", valor("VALOR", "-1000"), negativo("Valor"),
         [](D& d) -> QWidget* { return d.Documento->DBEdit7; }},
        {"valor mínimo", valor("VALOR", "-0.01"), negativo("Valor"),
         [](D& d) -> QWidget* { return d.Documento->DBEdit7; }},
        {"multa %", valor("JUROS_MULTA", "-2"), negativo("Multa %"),
         [](D& d) -> QWidget* { return d.Documento->dbMultaPerc; }},
        {"multa", valor("MULTA", "-20"), negativo("Multa"),
         [](D& d) -> QWidget* { return d.Documento->DBEdit8; }},
        {"mora %", valor("JUROS_MORA", "-1"), negativo("Mora Diária %"),
         [](D& d) -> QWidget* { return d.Documento->dbMoraPerc; }},
        {"mora", valor("MORA_DIARIA", "-0.33"), negativo("Mora Diária"),
         [](D& d) -> QWidget* { return d.Documento->DBEdit9; }},
        {"juros", valor("VALOR_JUROS", "-5"), negativo("Valor Juros"),
         [](D& d) -> QWidget* { return d.Documento->DBEdit12; }},
        {"despesas", valor("DESPESAS", "-12.5"), negativo("Despesas"),
         [](D& d) -> QWidget* { return d.Documento->DBEdit14; }},
        {"taxa", valor("TAXA_BOLETO", "-3.9"), negativo("Taxa de Boleto"),
         [](D& d) -> QWidget* { return d.Documento->dbEdtTaxaBoleto; }},
        {"desconto diário", valor("DESCONTO_DIARIO", "-1"), negativo("Desconto Diário"),
         [](D& d) -> QWidget* { return d.Documento->DBEdit16; }},
        {"vencimento antes da emissão",
         [](db::Query& q, D&) {
             q.field(u"DATA_VENCIMENTO").setDateTime(q.field(u"DATA_EMISSAO").asDateTime().addDays(-1));
         },
         QStringLiteral("Atenção! O campo \"Vencimento\" não pode ser anterior à data de Emissão."),
         [](D& d) -> QWidget* { return d.Documento->DBDateEdit3; }},
        {"vencimento original antes da emissão",
         [](db::Query& q, D&) {
             q.field(u"DATA_VENCIMENTO_ORIGINAL")
                 .setDateTime(q.field(u"DATA_EMISSAO").asDateTime().addDays(-1));
         },
         QStringLiteral("Atenção! O campo \"Vencimento Original\" não pode ser anterior à data de Emissão."),
         [](D& d) -> QWidget* { return d.Documento->DBDateEdit2; }},
        {"moeda inexistente",
         [](db::Query& q, D& d) {
             q.field(u"CODIGO_INDICE").setInteger(777);
             d.Documento->DBEdit4->setFocus();
             d.Documento->DBEdit4Exit();
         },
         framework::textoCodigoInexistente(QStringLiteral("Moeda"), QStringLiteral("777")),
         [](D& d) -> QWidget* { return d.Documento->DBEdit4; }},
        {"banco inexistente",
         [](db::Query& q, D& d) {
             q.field(u"CODIGO_BANCO").setInteger(9999);
             d.Documento->DBEdit10->setFocus();
             d.Documento->DBEdit10Exit();
         },
         framework::textoCodigoInexistente(QStringLiteral("Banco"), QStringLiteral("9999")),
         [](D& d) -> QWidget* { return d.Documento->DBEdit10; }},
        {"fornecedor inexistente",
         [](db::Query& q, D& d) {
             q.field(u"CODIGO_FORNECEDOR").setInteger(987654);
             d.Cabecalho->DBEdit2->setFocus();
             d.Cabecalho->DBEdit2Exit();
         },
         framework::textoCodigoInexistente(QStringLiteral("Fornecedor"), QStringLiteral("987654")),
         [](D& d) -> QWidget* { return d.Cabecalho->DBEdit2; }},
    };
    for (const CasoTitulo& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::string antes = linhasGravadas(1);
        naTela(1, [&](TF_Titulo_Pagar_Detalhe& d) {
            const std::size_t vistas = mensagens().size();
            try {
                c.digita(titulos(), d);
                d.B_Grava->click();
            } catch (const db::Abort&) {
                // a refusal at the field, shown already
            }
            ASSERT_GT(mensagens().size(), vistas) << "no message";
            EXPECT_EQ(mensagens()[vistas], c.mensagem);
            EXPECT_EQ(d.focusWidget(), c.foco(d));
            EXPECT_TRUE(d.isVisible());
            // Leaving: "Não" on the question discards what was typed.
            screen.seam->dropUnusedAnswers();
            screen.seam->answer(ui::mrNo);
            d.B_Sair->click();
            screen.seam->dropUnusedAnswers();
            EXPECT_FALSE(d.isVisible()) << "the form could not be closed";
        });
        EXPECT_EQ(linhasGravadas(1), antes);
    }
}

TEST_F(ValoresHostisTituloTest, AModalityRefusesNegativeAmounts) {
    const struct {
        const char* campo;
        const char* valor;
        const char* rotulo;
    } casos[] = {{"VALOR", "-10", "Valor"},
                 {"VALOR", "-0.01", "Valor"},
                 {"VALOR_DOCUMENTO", "-50", "Valor Documento"}};
    abre({.chave = 9031});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        const std::string antes = linhasGravadas(9031);
        bool fechou = false;
        enquanto([&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
            campo("CODIGO_BANCO_MODALIDADE").setInteger(341);
            campo("VALOR").setInteger(10);
            campo(c.campo).setText(QString::fromLatin1(c.valor));
            const std::size_t vistas = mensagens().size();
            d.B_Grava->click();
            ASSERT_GT(mensagens().size(), vistas);
            EXPECT_EQ(mensagens()[vistas], negativo(c.rotulo));
            // The focus goes to the field's edit where the page shows one.
            if (QWidget* edit = framework::controleDoCampo(&d, QString::fromLatin1(c.campo)))
                EXPECT_EQ(d.focusWidget(), edit);
            else
                EXPECT_TRUE(d.isAncestorOf(d.focusWidget())) << "the focus stays in the dialog";
            EXPECT_TRUE(d.isVisible());
            screen.seam->dropUnusedAnswers();
            screen.seam->answer(ui::mrNo);
            d.B_Sair->click();
            screen.seam->dropUnusedAnswers();
            fechou = d.isHidden();
        });
        dialogo->NovoRegistro(linhas());
        EXPECT_TRUE(fechou) << "the dialog could not be closed";
        EXPECT_EQ(linhasGravadas(9031), antes);
    }
}
