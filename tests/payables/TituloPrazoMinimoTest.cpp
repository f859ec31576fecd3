#include "TituloAbasTest.h"
#include "payables/titulo/PaginaDistribuicao.h"
#include "payables/titulo/PaginaDocumento.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ListBox.h"

#include <QDate>
#include <functional>

namespace {

const QString Prazo = QStringLiteral("O prazo de vencimento deve ser de no mínimo 5 dias!");

// The company asks for 5 days between emission and due date. Title 1 is due
// 40 days after its emission; title 2 was stored 3 days after it.
class TituloPrazoMinimoTest : public TituloAbasTest {
protected:
    void SetUp() override {
        TituloAbasTest::SetUp();
        sql("UPDATE vorta_fin.parametros SET dias_minimo_vencimento = 5");
        titulo({.chave = 1});
        titulo({.chave = 2, .numero = "NF-2"});
        sql("UPDATE vorta_fin.titulo_pagar SET data_vencimento = data_emissao + interval '3 days',"
            " data_vencimento_original = data_emissao + interval '3 days' WHERE sequencial_titulo_pagar = 2");
    }
    std::string linha(int chave) {
        return sql("SELECT CAST(t AS text) FROM vorta_fin.titulo_pagar t WHERE sequencial_titulo_pagar = " +
                   std::to_string(chave));
    }
    // The due date 3 days after the emission on screen.
    void vencimentoCurto() {
        const QDate emissao = titulos().field(u"DATA_EMISSAO").asDateTime().date();
        titulos().field(u"DATA_VENCIMENTO").setDateTime(QDateTime(emissao.addDays(3), QTime(0, 0)));
    }
    bool avisouPrazo() const {
        const auto m = mensagens();
        return std::find(m.begin(), m.end(), Prazo) != m.end();
    }
    // Leaves the dialog answering "Não" to the close question.
    void saiSemGravar() {
        screen.seam->answer(ui::mrNo);
        detalhe().close();
        screen.seam->dropUnusedAnswers();
        EXPECT_FALSE(detalhe().isVisible());
    }
};

TEST_F(TituloPrazoMinimoTest, ClosingAsksFirstAndNoLeavesAShortDueDateUnchecked) {
    const std::string antes = linha(1);
    abre(1, [&] {
        vencimentoCurto();
        saiSemGravar();
        EXPECT_FALSE(avisouPrazo()) << "discarding checks nothing";
    });
    EXPECT_EQ(linha(1), antes);

    // "Sim" saves as the button does: refused, and the dialog stays.
    abre(1, [&] {
        vencimentoCurto();
        screen.seam->answer(ui::mrYes);
        detalhe().close();
        EXPECT_TRUE(detalhe().isVisible());
        EXPECT_EQ(mensagens().back(), Prazo);
        EXPECT_EQ(detalhe().PageControl1->currentWidget(), detalhe().TabSheet1);
        saiSemGravar();
    });
    EXPECT_EQ(linha(1), antes);
}

TEST_F(TituloPrazoMinimoTest, AnApprovedTitleStoredInsideTheTermCanBeChangedAndSaved) {
    // Its dates are locked: before, no road out but moving them.
    sql("UPDATE vorta.config_vorta SET aprovacao_pagamento = 1");
    sql("UPDATE vorta_fin.parametros SET altera_titulo_pagar = 1");
    sql("UPDATE vorta_fin.titulo_pagar SET situacao_aprovacao = 'A' WHERE sequencial_titulo_pagar = 2");
    sql("INSERT INTO vorta_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar, tipo, usuario) VALUES (2, "
        "'A', 'X')");
    abre(2, [&] {
        EXPECT_FALSE(detalhe().Documento->DBDateEdit3->isEnabled());
        titulos().field(u"NUMERO_TITULO").setText(QStringLiteral("NF-2A"));
        detalhe().B_GravaClick();
        EXPECT_FALSE(detalhe().isVisible());
    });
    EXPECT_FALSE(avisouPrazo());
    EXPECT_EQ(sql("SELECT numero_titulo || ' ' || (CAST(data_vencimento AS date) - CAST(data_emissao AS "
                  "date)) FROM vorta_fin.titulo_pagar"
                  " WHERE sequencial_titulo_pagar = 2"),
              "NF-2A 3");
}

// Each save the tabs make on their own: a due date moved inside the term is
// refused there, with nothing stored and no dialog opened; one stored so is
// kept and the tab goes on.
TEST_F(TituloPrazoMinimoTest, EveryAutomaticSaveChecksAChangedDueDate) {
    struct Caminho {
        const char* nome;
        std::function<void(TF_Titulo_Pagar_Detalhe&)> aciona;
        const char* dialogo; // the form the path opens once the title is saved
    };
    const Caminho caminhos[] = {
        {"entering the modality tab",
         [](TF_Titulo_Pagar_Detalhe& d) { d.PageControl1->setCurrentWidget(d.TabSheet4); }, nullptr},
        {"adding a modality", [](TF_Titulo_Pagar_Detalhe& d) { d.SpeedButton1->click(); },
         "F_Titulo_Pagar_Detalhe_Modalidade"},
        {"adding a cost", [](TF_Titulo_Pagar_Detalhe& d) { d.Distribuicao->b_adiciona->click(); },
         "F_Titulo_Pagar_Detalhe_Custo"},
        {"adding an occurrence", [](TF_Titulo_Pagar_Detalhe& d) { d.b_add_ocorrencia->click(); },
         "F_Titulo_Pagar_Detalhe_Ocorrencia"},
        {"generating instalments", [](TF_Titulo_Pagar_Detalhe& d) { d.b_parcela->click(); },
         "F_GerarParcelasContasPagar"},
    };
    for (const Caminho& c : caminhos) {
        SCOPED_TRACE(c.nome);
        const std::string antes = linha(1);
        std::size_t formularios = 0;
        abre(1, [&] {
            vencimentoCurto();
            formularios = screen.seam->modalForms().size();
            c.aciona(detalhe());
            EXPECT_EQ(mensagens().back(), Prazo);
            EXPECT_EQ(screen.seam->modalForms().size(), formularios) << "nothing opened";
            saiSemGravar();
        });
        EXPECT_EQ(linha(1), antes);

        const std::size_t avisos = mensagens().size();
        abre(2, [&] {
            titulos().field(u"NUMERO_TITULO").setText(QStringLiteral("NF-2B"));
            formularios = screen.seam->modalForms().size();
            c.aciona(detalhe());
            if (c.dialogo) {
                ASSERT_GT(screen.seam->modalForms().size(), formularios);
                EXPECT_EQ(screen.seam->modalForms().back(), c.dialogo);
            }
            saiSemGravar();
        });
        const auto vistas = mensagens();
        EXPECT_EQ(std::count(vistas.begin() + static_cast<std::ptrdiff_t>(avisos), vistas.end(), Prazo), 0);
        EXPECT_EQ(sql("SELECT numero_titulo || ' ' || (CAST(data_vencimento AS date) - CAST(data_emissao AS "
                      "date)) FROM "
                      "vorta_fin.titulo_pagar WHERE sequencial_titulo_pagar = 2"),
                  "NF-2B 3");
        sql("UPDATE vorta_fin.titulo_pagar SET numero_titulo = 'NF-2' WHERE sequencial_titulo_pagar = 2");
    }
}

} // namespace

namespace {

// The message and the rule agree: a title due exactly the 5 days saves, one
// due in 4 is refused with "de no mínimo 5 dias".
TEST_F(TituloPrazoMinimoTest, ExactlyTheMinimumSavesAndADayLessIsRefused) {
    for (const int dias : {4, 5}) {
        SCOPED_TRACE(dias);
        const std::string antes = linha(1);
        abre(1, [&] {
            const QDate emissao = titulos().field(u"DATA_EMISSAO").asDateTime().date();
            titulos().field(u"DATA_VENCIMENTO").setDateTime(QDateTime(emissao.addDays(dias), QTime(0, 0)));
            detalhe().B_GravaClick();
            if (dias == 4) {
                EXPECT_TRUE(detalhe().isVisible());
                EXPECT_EQ(mensagens().back(), Prazo);
                saiSemGravar();
            }
            EXPECT_FALSE(detalhe().isVisible());
        });
        if (dias == 4) {
            EXPECT_EQ(linha(1), antes);
        }
    }
    EXPECT_EQ(
        sql("SELECT CAST(data_vencimento AS date) - CAST(data_emissao AS date) FROM vorta_fin.titulo_pagar"
            " WHERE sequencial_titulo_pagar = 1"),
        "5");
}

} // namespace
