/*
 * Checks the map that tells which slices of a bank's bar code and typeable line hold which column:
 * listing it, adding and editing a slice, and copying it from one bank to another. The set-up
 * gives two banks a map and leaves bank 1 without one, and the tests compare maps as short texts
 * made by mapa. Copies go through copia, which opens the detail of the bank chosen with abre, so
 * abre and any queued answer must come before it.
 */
#include "BancoTest.h"

#include "framework/NumEdit.h"
#include "payables/U_BancoConfigBoleto.h"
#include "payables/U_BancoCopiaConfigBoleto.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

#include <QTest>
#include <ostream>

namespace {

// Bradesco (237) maps three slices of its bar code and two of its typeable
// line; Itau (341) one of each.
class BancoMapaTest : public BancoTest {
protected:
    // tipo 0 is the bar code and 1 the typeable line. The ordem values run from 1 to 7 across both
    // banks, and the highest belongs to bank 341, so a next number taken from one bank alone would
    // show up as wrong.
    void SetUp() override {
        BancoTest::SetUp();
        sql("INSERT INTO vorta_fin.config_boleto (ordem, codigo_banco, nome_campo, posicao, tamanho, "
            "descricao, tipo)"
            " VALUES (1, 237, 'CODIGO_BANCO', 1, 3, 'BANCO', 0), (2, 237, 'VALOR_DOCUMENTO', 10, 10, "
            "'VALOR', 0),"
            " (3, 237, 'NOSSO_NUMERO', 26, 11, 'NOSSO NUMERO', 0), (4, 237, 'CARTEIRA', 9, 1, 'CARTEIRA', 1),"
            " (5, 237, 'NOSSO_NUMERO', 12, 9, 'NOSSO NUMERO', 1), (7, 341, 'CARTEIRA', 20, 3, 'CARTEIRA', 0),"
            " (6, 341, 'FATOR_VENCIMENTO', 34, 4, 'FATOR', 1)");
    }
    // The map of a bank as "tipo:campo" in order.
    std::string mapa(int banco) {
        // Bank 341 gives "0:CARTEIRA,1:FATOR_VENCIMENTO": tipo sorts first, although CARTEIRA has
        // ordem 7 and FATOR_VENCIMENTO 6.
        return sql("SELECT string_agg(tipo || ':' || nome_campo, ',' ORDER BY tipo, ordem, nome_campo)"
                   " FROM vorta_fin.config_boleto WHERE codigo_banco = " +
                   std::to_string(banco));
    }
    // Runs the copy from the bank shown to the destination, with the kinds ticked.
    void copia(int destino, bool codigoBarras, bool linhaDigitavel,
               std::function<void(TF_BancoCopiaConfigBoleto&)> depois = {}) {
        // The handlers hold copia's parameters by reference. That works because the B_Altera click
        // at the end runs them before copia returns.
        enquanto([&](QDialog&) {
            enquanto([&](QDialog& d) {
                auto& c = dynamic_cast<TF_BancoCopiaConfigBoleto&>(d);
                EXPECT_EQ(d.windowTitle(), "Copiar Configuração do Boleto de um Banco para Outro");
                // Both kinds start ticked, so a test that wants only one has to untick the other.
                EXPECT_TRUE(c.CheckBox1->isChecked() && c.CheckBox2->isChecked());
                c.CheckBox1->setChecked(codigoBarras);
                c.CheckBox2->setChecked(linhaDigitavel);
                c.NumEdit1->setValue(destino);
                c.B_Ok->click();
                // Runs after B_Ok but still inside the handler, while the copy dialog exists.
                if (depois)
                    depois(c);
            });
            detalhe().SpeedButton6->click();
        });
        registro->B_Altera->click();
    }
};

TEST_F(BancoMapaTest, TheBankDetailListsItsMapBarCodeFirst) {
    abre(237);
    enquanto([this](QDialog&) {
        db::Query& q = *detalhe().Q_Config_Boleto;
        std::vector<QString> linhas;
        for (q.first(); !q.eof(); q.next())
            linhas.push_back(q.field(u"DESCRICAO_TIPO").asText() + QLatin1Char('|') +
                             q.field(u"NOME_CAMPO").asText());
        EXPECT_EQ(linhas, (std::vector<QString>{"Código Barra|CODIGO_BANCO", "Código Barra|VALOR_DOCUMENTO",
                                                "Código Barra|NOSSO_NUMERO", "Linha Digitável|CARTEIRA",
                                                "Linha Digitável|NOSSO_NUMERO"}));
    });
    registro->B_Altera->click();
}

TEST_F(BancoMapaTest, ANewSliceIsABarCodeSliceAfterEveryBanksSlices) {
    abre(1);
    enquanto([this](QDialog&) {
        enquanto([this](QDialog& d) {
            auto& editor = dynamic_cast<TF_BancoConfigBoleto&>(d);
            EXPECT_EQ(d.windowTitle(), "Detalhes Pagamento Eletrônico");
            db::Query& q = *detalhe().Q_Config_Boleto;
            EXPECT_EQ(q.field(u"TIPO").asInteger(), 0);
            // The highest ordem is 7, on bank 341, so the new slice gets 8 although bank 1 has no
            // slices of its own.
            EXPECT_EQ(q.field(u"ORDEM").asInteger(), 8) << "above every bank's slices";
            EXPECT_EQ(q.field(u"CODIGO_BANCO").asInteger(), 1);
            EXPECT_EQ(editor.DBRadioGroup1->itemIndex(), 0);
            editor.DBEdit2->setFocus();
            QTest::keyClicks(editor.DBEdit2, "valor_documento");
            QTest::keyClicks(editor.DBEdit3, "valor do titulo");
            EXPECT_EQ(editor.DBEdit3->text(), "VALOR DO TITULO");
            QTest::keyClicks(editor.DBEdit4, "10");
            QTest::keyClicks(editor.DBEdit5, "10");
            editor.B_Grava->click();
        });
        detalhe().SpeedButton2->click();
        // Bank 1 started without slices, so the single record is the one just saved.
        EXPECT_EQ(detalhe().Q_Config_Boleto->recordCount(), 1) << "the list is read again";
        detalhe().B_Sair->click();
    });
    registro->B_Altera->click();
    // The streamed text is evaluated only when the check fails, so back() is not called on an
    // empty list.
    EXPECT_TRUE(mensagens().empty()) << mensagens().back().toStdString();
    EXPECT_EQ(sql("SELECT concat_ws('|', ordem, nome_campo, posicao, tamanho, descricao, tipo)"
                  " FROM vorta_fin.config_boleto WHERE codigo_banco = 1"),
              "8|VALOR_DOCUMENTO|10|10|VALOR DO TITULO|0");
}

struct Campo {
    const char* nome;
    bool valido;
    // Quoted so that the empty name can be seen in the output.
    friend std::ostream& operator<<(std::ostream& o, const Campo& c) { return o << '"' << c.nome << '"'; }
};

class CampoDoMapa : public BancoTest, public ::testing::WithParamInterface<Campo> {};

TEST_P(CampoDoMapa, IsATitleColumnTheModalityAlsoHasButNoKeyOrAmount) {
    EXPECT_EQ(CampoMapaValido(QString::fromLatin1(GetParam().nome)), GetParam().valido) << GetParam().nome;
}

// Capitals make no difference: valor_documento, NOSSO_NUMERO and Carteira all pass. A name is
// accepted only as a whole, so one followed by a quote and a condition is refused like an unknown
// column.
INSTANTIATE_TEST_SUITE_P(Banco, CampoDoMapa,
                         ::testing::Values(Campo{"valor_documento", true}, Campo{"NOSSO_NUMERO", true},
                                           Campo{"Carteira", true}, Campo{"fator_vencimento", true},
                                           Campo{"XYZ", false}, Campo{"", false}, Campo{"VALOR", false},
                                           Campo{"sequencial_titulo_pagar", false},
                                           Campo{"modalidade_pagamento", false},
                                           Campo{"valor_carteira", false}, // the title's only
                                           Campo{"nome_campo' OR '1'='1", false}));

TEST_F(BancoMapaTest, AnInvalidColumnIsToldOnExitAndRefusedOnPost) {
    abre(341);
    enquanto([this](QDialog&) {
        enquanto([this](QDialog& d) {
            auto& editor = dynamic_cast<TF_BancoConfigBoleto&>(d);
            editor.DBEdit2->setFocus();
            editor.DBEdit2->selectAll();
            QTest::keyClicks(editor.DBEdit2, "XYZ");
            // Leaving the field triggers the first refusal, which also brings the focus back to
            // DBEdit2.
            editor.DBEdit3->setFocus();
            EXPECT_EQ(mensagens().back(), "Nome de Campo Inválido!");
            EXPECT_EQ(QApplication::focusWidget(), editor.DBEdit2);
            editor.DBEdit2->selectAll();
            QTest::keyClicks(editor.DBEdit2, "VALOR");
            // click() leaves the focus in DBEdit2, so there is no exit this time and the refusal
            // comes from the post.
            editor.B_Grava->click();
            EXPECT_EQ(mensagens().back(), "Nome de Campo Inválido!");
            EXPECT_FALSE(d.isHidden());
            // Drops the refused edit, so that the slice keeps its stored CARTEIRA when the editor
            // closes.
            detalhe().Q_Config_Boleto->cancel();
        });
        detalhe().SpeedButton3->click();
    });
    registro->B_Altera->click();
    EXPECT_EQ(mapa(341), "0:CARTEIRA,1:FATOR_VENCIMENTO");
}

TEST_F(BancoMapaTest, CopyingTheTypeableLineKeepsTheDestinationsBarCode) {
    screen.seam->answer(ui::mrYes);
    abre(237);
    copia(341, false, true);
    EXPECT_EQ(screen.seam->messageTexts(),
              (std::vector<QString>{"O Banco Destino já possui configurações! Deseja regravá-las?",
                                    "Copia Efetuada!"}));
    // The bar code slice of 341 stays, while its FATOR_VENCIMENTO gives way to the two typeable
    // line slices of 237.
    EXPECT_EQ(mapa(341), "0:CARTEIRA,1:CARTEIRA,1:NOSSO_NUMERO");
}

TEST_F(BancoMapaTest, CopyingBothKindsAsksOnceAndReplacesBoth) {
    screen.seam->answer(ui::mrYes);
    abre(237);
    copia(341, true, true);
    // One question about overwriting and one notice that the copy is done; a question for each
    // kind would make three.
    EXPECT_EQ(mensagens().size(), 2u);
    EXPECT_EQ(mapa(341), mapa(237));
}

TEST_F(BancoMapaTest, ASourceWithoutBarCodeCopiesOnlyItsTypeableLineWhenTheUserGoesOn) {
    // Only the typeable line of 237 is left, and destination 1 has no map, so the first question
    // is about the source.
    sql("DELETE FROM vorta_fin.config_boleto WHERE codigo_banco = 237 AND tipo = 0");
    screen.seam->answer(ui::mrYes);
    abre(237);
    copia(1, true, true);
    EXPECT_EQ(mensagens().front(),
              "O Banco Origem não possui configurações para Código de Barras! Deseja continuar mesmo assim?");
    EXPECT_EQ(mapa(1), "1:CARTEIRA,1:NOSSO_NUMERO");
}

TEST_F(BancoMapaTest, AFailedInsertLeavesTheDestinationAsItWas) {
    sql("CREATE FUNCTION vorta_fin.falha_teste() RETURNS trigger LANGUAGE plpgsql AS"
        " $$ BEGIN RAISE EXCEPTION 'disco cheio'; END $$");
    // Only a row for bank 341 with ordem 2 fails. That is VALOR_DOCUMENTO in the map of 237, one
    // of five slices to copy, and none of 341's own rows has that ordem. The old map can only be
    // found intact afterwards if the whole copy is undone, including the removal of the rows it
    // replaces.
    sql("CREATE TRIGGER falha BEFORE INSERT ON vorta_fin.config_boleto FOR EACH ROW"
        " WHEN (NEW.codigo_banco = 341 AND NEW.ordem = 2) EXECUTE FUNCTION vorta_fin.falha_teste()");
    screen.seam->answer(ui::mrYes);
    abre(237);
    copia(341, true, true);
    EXPECT_EQ(mapa(341), "0:CARTEIRA,1:FATOR_VENCIMENTO");
    EXPECT_TRUE(erro().contains(QStringLiteral("disco cheio"))) << erro().toStdString();
}

struct Recusa {
    // Also becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* caso;
    int destino;
    bool codigoBarras;
    bool linhaDigitavel;
    const char* mensagem;
    friend std::ostream& operator<<(std::ostream& o, const Recusa& r) { return o << r.caso; }
};

// Built on BancoMapaTest to have its two maps and copia.
class CopiaRecusada : public BancoMapaTest, public ::testing::WithParamInterface<Recusa> {};

TEST_P(CopiaRecusada, ChangesNothing) {
    const Recusa r = GetParam();
    abre(237);
    copia(r.destino, r.codigoBarras, r.linhaDigitavel);
    // fromUtf8, because the messages contain accented letters.
    EXPECT_EQ(mensagens().back(), QString::fromUtf8(r.mensagem));
    // Both banks are compared, since a copy gone wrong could damage the source as well as the
    // destination.
    EXPECT_EQ(mapa(341), "0:CARTEIRA,1:FATOR_VENCIMENTO");
    EXPECT_EQ(mapa(237), "0:CODIGO_BANCO,0:VALOR_DOCUMENTO,0:NOSSO_NUMERO,1:CARTEIRA,1:NOSSO_NUMERO");
}

// The source is 237 in both cases, so destination 237 is the bank itself. The second case has a
// valid destination and fails only because no kind is ticked.
INSTANTIATE_TEST_SUITE_P(Banco, CopiaRecusada,
                         ::testing::Values(Recusa{"sameBank", 237, true, true,
                                                  "Não é permitido fazer a copia para o mesmo banco!"},
                                           Recusa{"noKind", 341, false, false,
                                                  "Selecione o tipo de configuração a copiar!"}),
                         [](const ::testing::TestParamInfo<Recusa>& i) { return std::string(i.param.caso); });

} // namespace
