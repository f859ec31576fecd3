/*
 * Drives the payment dialog through its real widgets: slips and collection bills, bank and
 * tax-code lookups, the supplier's update and the serial reader. Most tests store a title and a
 * modality by SQL, open them with abreModalidade and pass an action that runs while the dialog is
 * shown. The action types, leaves edits and reads the row's fields and the recorded messages,
 * while saved values are read back by SQL. Answers to the dialog's questions are queued before
 * they are asked. CodBarrasTest holds the shared bar-code types and maps, and the other fixtures
 * build on it.
 */
#include "ModalidadeTest.h"
#include "fixtures/Screenshot.h"

#include "fixtures/PtyPair.h"
#include "payables/LuzLeitor.h"
#include "payables/Modalidade_Tributos.h"
#include "payables/modalidade/PaginaBanco.h"
#include "platform/serial/Port.h"
#include "platform/serial/SetupDialog.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "runtime/U_VORTA.h"

#include <QTest>
#include <map>
#include <ostream>
#include <set>
#include <string_view>
#include <tuple>

namespace {

// Vectors worked out by hand (see the bar-code engine's tests).
const QString kBoleto = QStringLiteral("23791987600000123451234561234567890112345670");
// The slip of kBoleto in typeable form. Positions 5-9, 11-20 and 22-31 carry the bar code's last
// 25 digits, with check digits at 10, 21 and 32. Position 33 repeats the bar code's fifth digit,
// 1, and 34-47 its positions 6-19, which end in the amount 0000012345, or 123.45.
const QString kLinha = QStringLiteral("23791234546123456789101123456707198760000012345");
// The same slip issued by Banco do Brasil (bank 001), read by its map.
const QString kBoletoBB = QStringLiteral("00196987600000123451234561234567890112345670");
// Differs from kLinha in the bank, 001, and in position 33, where 6 is the fifth digit of
// kBoletoBB. The three field digits, 4, 1 and 7, come out the same.
const QString kLinhaBB = QStringLiteral("00191234546123456789101123456707698760000012345");
// Positions 5-15 hold the amount, 00000012345 for 123.45, and 20-27 the due date 20261231. The
// fourth digit, 9, checks the code as a whole.
const QString kArrecadacao = QStringLiteral("82690000001234512342026123112345678901234567");
// The 44 digits of kArrecadacao cut into four groups of eleven, each followed by its own check
// digit: 82690000001 and 7 make the first block. Joined, the blocks are the 48 digits of the
// typeable line.
const char* const kBlocos[] = {"826900000017", "234512342028", "612311234563", "789012345672"};

// Returns a copy with one character replaced, counting positions from 1 as the slip maps do:
// position 5 of kBoletoBB is the 6 after 0019. The position must lie within the text.
QString with(QString text, qsizetype position, QChar c) {
    text[position - 1] = c;
    return text;
}

// Bar-code types and slip maps: Banco do Brasil's default type 3 and a
// second type 5; Bradesco's default 1; Santander's 7. Itau has no default.
class CodBarrasTest : public ModalidadeTest {
protected:
    void SetUp() override {
        ModalidadeTest::SetUp();
        sql("INSERT INTO vorta_fin.banco (codigo_banco, nome) VALUES (745, 'CITIBANK')");
        sql("UPDATE vorta_fin.banco SET remessa_pagamento_eletronico = 1, leiaute_pagfor = 'PADRAO'"
            " WHERE codigo_banco IN (33, 745)");
        sql("INSERT INTO vorta_fin.tipo_codbar (id_tipo_codbar, descricao, codigo_banco, codigo_barra_padrao)"
            " VALUES (3, 'BOLETO BB', 1, 1), (5, 'BOLETO BB CONVENIO', 1, 0), (1, 'BOLETO BRADESCO', 237, 1),"
            " (7, 'BOLETO SANTANDER', 33, 1), (8, 'BOLETO ITAU', 341, 0)");
        // Rows with tipo 0 slice a bar code and rows with tipo 1 a typeable line, by a position
        // counted from 1 and a length. In kBoletoBB, 3 digits from 1 are 001, 10 from 10 are
        // 0000012345 and 11 from 26 are 12345678901; in the line the amount starts at 38. The
        // first field name is in lower case and still has to reach CODIGO_BANCO. The grid counts
        // of 3 in later tests rest on the three rows with tipo 0.
        sql("INSERT INTO vorta_fin.config_boleto (ordem, codigo_banco, nome_campo, posicao, tamanho, "
            "descricao,"
            " tipo) VALUES (1, 1, 'codigo_banco', 1, 3, 'BANCO', 0), (2, 1, 'VALOR_DOCUMENTO', 10, 10, "
            "'VALOR', 0),"
            " (3, 1, 'NOSSO_NUMERO', 26, 11, 'NOSSO NUMERO', 0), (4, 1, 'CODIGO_BANCO', 1, 3, 'BANCO', 1),"
            " (5, 1, 'VALOR_DOCUMENTO', 38, 10, 'VALOR', 1)");
    }

    // A stored modality of a title of its own, opened for change.
    void abreModalidade(int id, int banco, const char* forma, const std::string& colunas = {},
                        const std::string& colunasTitulo = {}) {
        // Keys are derived from the id: 71 gives title 9171, and 9671 for the title the browser is
        // first opened with. The two ranges stay apart as long as the ids of a test lie less than
        // 500 from each other.
        const int chave = 9100 + id;
        titulo({.chave = chave});
        if (!colunasTitulo.empty())
            sql("UPDATE vorta_fin.titulo_pagar SET " + colunasTitulo +
                " WHERE sequencial_titulo_pagar = " + std::to_string(chave));
        // The modality starts with an amount of 100, so later checks can tell whether 123.45 from
        // a code has replaced it.
        modalidade(id, chave, "100", forma, banco);
        if (!colunas.empty())
            sql("UPDATE vorta_fin.titulo_pagar_modalidade SET " + colunas +
                " WHERE id_titulo_pagar_modalidade = " + std::to_string(id));
        abre({.chave = chave + 500});
        // Drops the pending entry of the title that abre began with, so the browser can move to
        // the stored one. Abre on the modalities comes last because it loads those of the title
        // located.
        titulos().cancel();
        ASSERT_TRUE(titulos().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {chave}));
        modalidades->Abre();
    }
    // Shows the dialog on the row, runs the action on the sub-page, and
    // closes it without saving.
    void naSubpagina(const char* paginas, const char* subpagina,
                     const std::function<void(TF_Titulo_Pagar_Detalhe_Modalidade&)>& action) {
        // Registered first, because AlteraRegistro below shows the dialog and the action runs
        // inside that call. Captures are taken by copy, the action included.
        enquanto([=, this](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
            // Which sub-page a form of payment opens belongs to its own rules.
            d.findChild<ui::PageControl*>(QString::fromLatin1(paginas))
                ->setCurrentWidget(d.pagina(QString::fromLatin1(subpagina)));
            action(d);
            // Queued after the action has run, so that questions raised by the action use up their
            // own answers first and this No is left for the closing.
            screen.seam->answer(ui::mrNo);
        });
        dialogo->AlteraRegistro(linhas());
    }
    // Finds a control by object name and type. GoogleTest's fatal assertions need a function
    // returning void, so a name that is not found is recorded with EXPECT and the null pointer is
    // returned to the caller.
    template <class T = QWidget> T* em(TF_Titulo_Pagar_Detalhe_Modalidade& d, const char* nome) {
        T* w = d.controle<T>(QString::fromLatin1(nome));
        EXPECT_TRUE(w) << nome;
        return w;
    }
    // Types at the cursor without clearing the edit first. Where old text must go, the callers
    // clear it or select it before typing.
    static void digita(QWidget* w, const QString& texto) {
        w->setFocus();
        QTest::keyClicks(w, texto);
    }
    // Leaves the widget by Tab, which runs its exit check. Posted events are then processed, so a
    // focus that is sent back later than the key press is already in place when the caller looks.
    static void sai(QWidget* w) {
        QTest::keyClick(w, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    // The number of messages so far. Tests note it before a step and compare afterwards, since the
    // list keeps growing while a dialog is open.
    std::size_t vistas() const { return mensagens().size(); }
};

const QString kDigitoBoleto = QStringLiteral(
    "Atenção! Código de Barra Incorreto!\nDígito verificador do Código de Barras não confere!");

struct SaidaCase {
    const char* caso;
    const char* forma;
    // Index in the layout selector: 0 enters a bar code, 1 a typeable line.
    int leiaute;
    QString texto;
    QString mensagem;  // empty: the edit is left
    const char* banco; // CODIGO_BANCO sliced on leaving, or "" for nothing
    friend std::ostream& operator<<(std::ostream& o, const SaidaCase& c) { return o << c.caso; }
};

// The base is already a GoogleTest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base. The other parameterised fixtures here do the
// same.
class SaidaCodigoBoleto : public CodBarrasTest, public ::testing::WithParamInterface<SaidaCase> {};

// Separates checking from slicing. With a bar code, form "31" is checked and sliced, "30" is
// checked, and "01" and "11" pass without either. With a typeable line, form "11" is sliced even
// though a digit is wrong. A refused text must keep the focus and write nothing.
TEST_P(SaidaCodigoBoleto, ChecksTheDigitsOfTheFormsOfPaymentOfThePage) {
    const SaidaCase& c = GetParam();
    abreModalidade(71, 1, c.forma, "codigo_banco_fornecedor = 1, id_tipo_codbar = 3");
    naSubpagina("pgFormaLancBB", "TabDupBancariaBB", [&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        auto* codigo = em(d, "edtCodBarBB");
        // Set before typing, because the layout decides how the text is checked and which map
        // slices it.
        em<ui::RadioGroup>(d, "rgTipoLayoutBB")->setItemIndex(c.leiaute);
        const std::size_t antes = vistas();
        digita(codigo, c.texto);
        sai(codigo);
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(vistas(), antes);
            EXPECT_NE(QApplication::focusWidget(), codigo);
        } else {
            ASSERT_EQ(vistas(), antes + 1);
            EXPECT_EQ(ultima().toStdString(), c.mensagem.toStdString());
            EXPECT_EQ(screen.seam->messages().back().type, ui::MsgType::Error);
            EXPECT_EQ(QApplication::focusWidget(), codigo);
        }
        // The column is numeric, so the sliced 001 reads back as "1", while a null reads as an
        // empty text.
        EXPECT_EQ(campo("CODIGO_BANCO").asText().toStdString(), c.banco);
    });
}

// The wrong digits are check digits: position 5 verifies the whole bar code and goes from 6 to 8,
// and position 21 verifies the line's second field and goes from 1 to 5. The letter leaves 44
// characters in place and still gets the message about the number of digits.
INSTANTIATE_TEST_SUITE_P(
    CodBarras, SaidaCodigoBoleto,
    ::testing::Values(
        SaidaCase{"wrong_fifth_digit", "31", 0, with(kBoletoBB, 5, u'8'), kDigitoBoleto, ""},
        SaidaCase{"valid_code_left_and_sliced", "31", 0, kBoletoBB, {}, "1"},
        SaidaCase{"code_of_another_form_left_unsliced", "01", 0, kBoletoBB, {}, ""},
        SaidaCase{"digits_43", "30", 0, kBoletoBB.left(43),
                  QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!"), ""},
        SaidaCase{"a_letter", "31", 0, with(kBoletoBB, 9, u'x'),
                  QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!"), ""},
        SaidaCase{"bill_form_checks_nothing", "11", 0, with(kBoletoBB, 5, u'8'), {}, ""},
        SaidaCase{"line_checked_and_sliced", "31", 1, kLinhaBB, {}, "1"},
        SaidaCase{
            "wrong_line_digit", "31", 1, with(kLinhaBB, 21, u'5'),
            QStringLiteral("Atenção! Linha Digitável Incorreta!\nDac´s da Linha Digitável não conferem!"),
            ""},
        SaidaCase{"line_of_another_form_sliced_unchecked", "11", 1, with(kLinhaBB, 21, u'5'), {}, "1"}),
    [](const auto& i) { return std::string(i.param.caso); });

// What the user typed into a slip modality ("Pagamento de Títulos de outros
// Bancos") is stored with its type and fields, or refused with the dialog
// left open: never dropped.
TEST_F(CodBarrasTest, ASlipModalityIsStoredWithItsCodeOrRefused) {
    struct Caso {
        const char* caso;
        QString texto;
        bool sai;             // the edit is left before "&Grava"
        const char* colunas;  // of the stored row, the type cleared beforehand when null
        const char* mensagem; // empty: stored and closed
        // Bank, amount and type of the stored row, joined by spaces. PostgreSQL's concat writes
        // nothing for a null, so two spaces and a 3 mean a row with only its type, and two spaces
        // alone a row with none of the three.
        const char* guardado;
    };
    const Caso casos[] = {
        {"typed_and_left", kBoletoBB, true, "", "", "1 123.45 3"},
        {"typed_and_saved_at_once", kBoletoBB, false, "", "", "1 123.45 3"},
        {"wrong_digit", with(kBoletoBB, 5, u'8'), false, "",
         "Atenção! Código de Barra Incorreto!\nDígito verificador do Código de Barras não confere!", "  3"},
        {"nothing_typed", QString(), false, "", "Informe o Código de Barra ou a Linha Digitável do boleto!",
         "  3"},
        // The code's bank brings its default type.
        {"no_type", kBoletoBB, true, "id_tipo_codbar = NULL", "", "1 123.45 3"},
        {"no_type_nothing_typed", QString(), false, "id_tipo_codbar = NULL",
         "Informe o Tipo Cód. Barra do boleto!", "  "},
    };
    // Increased before use, so the six cases take the ids 181 to 186 and the titles 9281 to 9286.
    int id = 180;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        // The title's amount is the slip's.
        abreModalidade(++id, 1, "31",
                       std::string("codigo_banco_fornecedor = 1, ") +
                           (*c.colunas ? c.colunas : "id_tipo_codbar = 3"),
                       "valor = 123.45, valor_carteira = 123.45");
        // Noted straight after the click on save, while the dialog is still running: a visible
        // dialog means that the save was refused. Once AlteraRegistro returns the dialog is closed
        // in both outcomes.
        bool aberto = false;
        enquanto([&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
            d.findChild<ui::PageControl*>(QStringLiteral("pgFormaLancBB"))
                ->setCurrentWidget(d.pagina(QStringLiteral("TabDupBancariaBB")));
            auto* codigo = em(d, "edtCodBarBB");
            if (!c.texto.isEmpty())
                digita(codigo, c.texto);
            else
                codigo->setFocus();
            // In the other cases the focus stays in the edit, and click() does not move it. The
            // save itself then has to take up the typed text, or refuse it.
            if (c.sai)
                sai(codigo);
            const std::size_t antes = vistas();
            d.B_Grava->click();
            aberto = d.isVisible();
            if (*c.mensagem) {
                ASSERT_GT(vistas(), antes);
                EXPECT_EQ(ultima().toStdString(), c.mensagem);
            }
            screen.seam->answer(ui::mrNo);
        });
        dialogo->AlteraRegistro(linhas());
        // The queued No is used only when a refusal left the dialog open. After a successful save
        // it would remain and answer a question of the next case.
        screen.seam->dropUnusedAnswers();
        EXPECT_EQ(aberto, *c.mensagem != 0);
        EXPECT_EQ(daModalidade("concat(codigo_banco, ' ', valor_documento, ' ', id_tipo_codbar)", id),
                  c.guardado);
    }
}

TEST_F(CodBarrasTest, EnterSlicesTheCodeIntoTheRowAndTheGrid) {
    abreModalidade(72, 1, "11", "codigo_banco_fornecedor = 1, id_tipo_codbar = 3, nosso_numero = 'ANTIGO'");
    naSubpagina("pgFormaLancBB", "TabDupBancariaBB", [&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        auto* codigo = em<ui::Edit>(d, "edtCodBarBB");
        // Leaving the paying bank refreshes the slip page with its grid.
        codigo->setFocus();
        // Closed on purpose, so that an open grid after Enter can only be the work of the slicing.
        d.Q_Grid->close();
        digita(codigo, QStringLiteral("!"));
        QTest::keyClick(codigo, Qt::Key_Return);
        EXPECT_EQ(campo("NOSSO_NUMERO").asText(), "ANTIGO") << "\"!\" slices nothing";
        EXPECT_FALSE(d.Q_Grid->isOpen());

        codigo->clear();
        // The wrong fifth digit lies outside the three mapped fields, so the slices are still 001,
        // 0000012345 and 12345678901, and the amount becomes 123.45 with its two implied decimals.
        digita(codigo, with(kBoletoBB, 5, u'8'));
        QTest::keyClick(codigo, Qt::Key_Return);
        QCoreApplication::processEvents();
        // Enter slices without checking; "11" checks nothing on leaving either.
        EXPECT_TRUE(mensagens().empty());
        EXPECT_EQ(campo("CODIGO_BANCO").asInteger(), 1);
        EXPECT_EQ(campo("VALOR_DOCUMENTO").asDecimal(), db::Decimal::parse(u"123.45"));
        EXPECT_EQ(campo("NOSSO_NUMERO").asText(), "12345678901");
        ASSERT_TRUE(d.Q_Grid->isOpen());
        EXPECT_EQ(d.Q_Grid->recordCount(), 3);
        EXPECT_NE(QApplication::focusWidget(), codigo) << "Enter moves on after slicing";
    });
}

TEST_F(CodBarrasTest, TheSlipFieldGridWritesBackOnlyWhatWasChanged) {
    abreModalidade(73, 1, "11", "codigo_banco_fornecedor = 1, id_tipo_codbar = 3");
    naSubpagina("pgFormaLancBB", "TabDupBancariaBB", [&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        ASSERT_TRUE(d.Q_Grid->isOpen());
        EXPECT_EQ(d.Q_Grid->recordCount(), 3);
        // Nothing has been sliced yet, so the grid shows blanks and zeros for null columns.
        // Copying each line back regardless would store those as real values.
        d.SetaValorCampoBoleto(true);
        for (const char* c : {"CODIGO_BANCO", "VALOR_DOCUMENTO", "NOSSO_NUMERO"})
            EXPECT_TRUE(campo(c).isNull()) << c << " shown as a blank or 0 stays empty";
        ASSERT_TRUE(
            d.Q_Grid->locate(QStringLiteral("NOME_CAMPO"), {db::Value(QStringLiteral("NOSSO_NUMERO"))}));
        // Changes the value on one grid line. The second write-back must carry that field into the
        // row and leave the two untouched ones null.
        d.Q_Grid->edit();
        d.Q_Grid->field(u"VALOR_CAMPO").setText(QStringLiteral("777"));
        d.Q_Grid->post();
        d.SetaValorCampoBoleto(true);
        EXPECT_EQ(campo("NOSSO_NUMERO").asText(), "777");
        EXPECT_TRUE(campo("VALOR_DOCUMENTO").isNull());
        EXPECT_TRUE(campo("CODIGO_BANCO").isNull());
    });
}

TEST_F(CodBarrasTest, TheSlipClearButtonLeavesTheRow) {
    abreModalidade(77, 1, "31", "codigo_banco_fornecedor = 1, id_tipo_codbar = 3");
    naSubpagina("pgFormaLancBB", "TabDupBancariaBB", [&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        auto* codigo = em<ui::Edit>(d, "edtCodBarBB");
        digita(codigo, kBoletoBB);
        QTest::keyClick(codigo, Qt::Key_Return);
        // The code has to be sliced before the button is pressed, otherwise the last check would
        // say nothing about what clearing does to the row.
        ASSERT_EQ(campo("CODIGO_BANCO").asInteger(), 1);
        em<ui::SpeedButton>(d, "btnApagaCodBarBB")->click();
        EXPECT_TRUE(codigo->text().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), codigo);
        EXPECT_EQ(campo("CODIGO_BANCO").asInteger(), 1) << "what was sliced stays";
    });
}

struct RecusaCase {
    const char* caso;
    const char* mapa; // config_boleto rows of bank 1, bar code
    QString mensagem;
    // Lines expected in the rebuilt grid, one for each row of mapa.
    int linhasGrade;
    friend std::ostream& operator<<(std::ostream& o, const RecusaCase& c) { return o << c.caso; }
};

class FatiamentoRecusado : public CodBarrasTest, public ::testing::WithParamInterface<RecusaCase> {};

// Replaces only the bar-code half of bank 1's map and types a correct code, so a refusal can come
// from the map alone. The refusal must happen before anything is written, and the grid is still
// rebuilt so that the faulty map can be seen.
TEST_P(FatiamentoRecusado, LeavesTheRowAsItWasAndRebuildsTheGrid) {
    sql("DELETE FROM vorta_fin.config_boleto WHERE codigo_banco = 1 AND tipo = 0");
    sql(std::string("INSERT INTO vorta_fin.config_boleto (ordem, codigo_banco, nome_campo, posicao, tamanho,"
                    " descricao, tipo) VALUES ") +
        GetParam().mapa);
    // Two mapped columns start with values of their own, because an overwritten value shows where
    // a null that stays null would not.
    abreModalidade(
        73, 1, "31",
        "codigo_banco_fornecedor = 1, id_tipo_codbar = 3, nosso_numero = 'ANTIGO', valor_documento = 9");
    naSubpagina("pgFormaLancBB", "TabDupBancariaBB", [&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        auto* codigo = em(d, "edtCodBarBB");
        digita(codigo, kBoletoBB);
        QTest::keyClick(codigo, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(ultima().toStdString(), GetParam().mensagem.toStdString());
        EXPECT_EQ(QApplication::focusWidget(), codigo);
        EXPECT_EQ(campo("NOSSO_NUMERO").asText(), "ANTIGO");
        EXPECT_EQ(campo("VALOR_DOCUMENTO").asDecimal(), db::Decimal(9));
        // In the second case this column is mapped ahead of the refused one and would have
        // received 1. Its null shows that one bad field stops the whole slicing, not just its own
        // part.
        EXPECT_TRUE(campo("CODIGO_BANCO").isNull());
        ASSERT_TRUE(d.Q_Grid->isOpen()) << "the grid is rebuilt";
        EXPECT_EQ(d.Q_Grid->recordCount(), GetParam().linhasGrade);
    });
}

// Ten digits from position 38 end at 38 + 10 - 1 = 47, the position the message names, past the 44
// of a bar code. In the second case every field fits, but VALOR is the modality's own amount and
// may not be filled from a code.
INSTANTIATE_TEST_SUITE_P(
    CodBarras, FatiamentoRecusado,
    ::testing::Values(
        RecusaCase{
            "map_reaching_47",
            "(1, 1, 'NOSSO_NUMERO', 26, 11, 'NN', 0), (2, 1, 'VALOR_DOCUMENTO', 38, 10, 'VALOR', 0)",
            QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a "
                           "parametrização desse banco!\nExistem campos parametrizados que vão até a posição "
                           "47 e o código de barras informado possui apenas 44 posições."),
            2},
        RecusaCase{
            "the_amount_of_the_modality",
            "(1, 1, 'NOSSO_NUMERO', 26, 11, 'NN', 0), (2, 1, 'CODIGO_BANCO', 1, 3, 'BANCO', 0),"
            " (3, 1, 'VALOR', 10, 10, 'VALOR', 0)",
            QStringLiteral("Nome de Campo Inválido!\nO campo \"VALOR\" da parametrização do banco não pode "
                           "receber partes do código de barras."),
            3}),
    [](const auto& i) { return std::string(i.param.caso); });

TEST_F(CodBarrasTest, ABankWithoutASlipPageSlicesNothing) {
    abreModalidade(74, 341, "31", "codigo_banco_fornecedor = 341");
    enquanto([this](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        // The bank is changed in the table and in the open row once the dialog is already up with
        // bank 341. SetarCodBarraBoleto then meets bank 104, for which it has no slip page, and
        // must leave both row and grid alone.
        sql("UPDATE vorta_fin.titulo_pagar_modalidade SET codigo_banco_modalidade = 104"
            " WHERE id_titulo_pagar_modalidade = 74");
        linhas().field(u"CODIGO_BANCO_MODALIDADE").setInteger(104);
        d.SetarCodBarraBoleto();
        EXPECT_TRUE(campo("CODIGO_BANCO").isNull());
        EXPECT_FALSE(d.Q_Grid->isOpen());
        screen.seam->answer(ui::mrNo);
    });
    dialogo->AlteraRegistro(linhas());
}

TEST_F(CodBarrasTest, SantanderStoresTheBarCodeOfATypeableLine) {
    abreModalidade(75, 33, "31", "codigo_banco_fornecedor = 33, id_tipo_codbar = 7");
    naSubpagina("pgFormaLancSantander", "TabDupBancariaSantander",
                [&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
                    em<ui::RadioGroup>(d, "rgTipoLayoutSantander")->setItemIndex(1);
                    auto* codigo = em(d, "edtCodBarSantander");
                    // The bar code is put together from parts of the line: 2379, the digit 1 from
                    // position 33, 98760000012345 from 34-47, then 12345, 6123456789 and
                    // 0112345670 without their check digits. The result is kBoleto.
                    digita(codigo, kLinha);
                    sai(codigo);
                    EXPECT_TRUE(mensagens().empty());
                    EXPECT_EQ(campo("CODIGO_BARRA_BOLETO").asText(), kBoleto);
                });
}

TEST_F(CodBarrasTest, ANewerBankAsksForThePayeeBankFirst) {
    // The list falls back to the supplier's bank: this one has none.
    sql("UPDATE vorta_mat.fornecedor SET codigo_banco = null WHERE codigo_fornecedor = 501");
    abreModalidade(76, 756, "31");
    naSubpagina("PgCSicoob", "TbSDupBancariaSicoob", [&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        auto* codigo = em(d, "EdtCodBarraSicoob");
        digita(codigo, kBoleto);
        sai(codigo);
        ASSERT_FALSE(screen.seam->messages().empty());
        EXPECT_EQ(screen.seam->messages().back().caption, ".:: Advertência ::.");
        EXPECT_EQ(ultima(), "Informe o banco do fornecedor/pagamento para continuar!");
        EXPECT_EQ(screen.seam->messages().back().type, ui::MsgType::Warning);
        // The focus goes to the edit of the payee's bank and not back to the code, since the bank
        // is what has to be filled in first.
        EXPECT_EQ(QApplication::focusWidget(), em(d, "DBEdtCodBancoFornSicoob"));
    });
}

// Collection codes on Bradesco's CNAB 240 page.
class ArrecadacaoTest : public CodBarrasTest {
protected:
    // Opens bank 237 without setting its layout to PADRAO, which gives the CNAB 240 page
    // pgFormaLancBradesco. The tests that do set PADRAO work on PageControl2 instead.
    void naPagina(const std::function<void(TF_Titulo_Pagar_Detalhe_Modalidade&)>& action) {
        abreModalidade(81, 237, "11");
        naSubpagina("pgFormaLancBradesco", "TabContasTributosComCodigoBarras", action);
    }
    static void linhaDigitavel(TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        // Clicked as the user does: the focus leaves the paying bank first.
        QTest::mouseClick(
            d.controle<ui::RadioGroup>(QStringLiteral("rgTipoLayoutBradescoCtaTriComCodigoBarra"))->button(1),
            Qt::LeftButton);
    }
    // The widget names count the blocks from 1, while kBlocos is indexed from 0.
    ui::DBEdit* bloco(TF_Titulo_Pagar_Detalhe_Modalidade& d, int i) {
        return em<ui::DBEdit>(d, ("edtLinDig" + std::to_string(i) + "BradescoCtaTriComCodigoBarra").c_str());
    }
};

TEST_F(ArrecadacaoTest, FourBlocksFillCodeLineAmountAndDueDate) {
    naPagina([&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        linhaDigitavel(d);
        // In line mode the bar code is worked out from the blocks, so its own edit is closed to
        // typing.
        EXPECT_TRUE(em<ui::DBEdit>(d, "edtCodBarraBradescoCtaTriComCodigoBarra")->isReadOnly());
        // Block 1 has to come first, as a later block is refused while it is empty. Leaving a
        // block is what checks it, hence a Tab after each one.
        for (int i = 1; i <= 4; ++i) {
            digita(bloco(d, i), QString::fromLatin1(kBlocos[i - 1]));
            sai(bloco(d, i));
        }
        EXPECT_TRUE(mensagens().empty());
        // Without the four check digits the blocks are the 44 digits again. Positions 5-15 replace
        // the stored amount of 100 with 123.45, and positions 20-27 give the due date 2026-12-31.
        EXPECT_EQ(campo("CODIGO_BARRA_BOLETO").asText(), kArrecadacao);
        EXPECT_EQ(campo("LINHA_DIGITAVEL_BOLETO").asText().toStdString(),
                  std::string(kBlocos[0]) + kBlocos[1] + kBlocos[2] + kBlocos[3]);
        EXPECT_EQ(campo("VALOR").asDecimal(), db::Decimal::parse(u"123.45"));
        EXPECT_EQ(campo("DATA_VENCIMENTO_BOLETO").asDateTime().date(), QDate(2026, 12, 31));
        EXPECT_TRUE(em<ui::DBDateEdit>(d, "edtDataVencimentoCtaTriComCodigoBarra")->isReadOnly());
    });
}

// Showing the form of payment again puts the entry back to one bar code,
// and the layout selector with it.
TEST_F(ArrecadacaoTest, ARefreshTurnsSelectorAndFieldsBackToTheBarCode) {
    naPagina([&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        linhaDigitavel(d);
        auto* seletor =
            d.controle<ui::RadioGroup>(QStringLiteral("rgTipoLayoutBradescoCtaTriComCodigoBarra"));
        ASSERT_EQ(seletor->itemIndex(), 1);
        EXPECT_FALSE(bloco(d, 1)->isReadOnly());
        // Shows the page again while the selector stands at 1. Selector and edits have to go back
        // together, or the chosen layout would not match the fields that accept typing.
        d.MostraTabBanco();
        EXPECT_EQ(seletor->itemIndex(), 0);
        EXPECT_TRUE(bloco(d, 1)->isReadOnly());
        EXPECT_FALSE(em<ui::DBEdit>(d, "edtCodBarraBradescoCtaTriComCodigoBarra")->isReadOnly());
    });
}

struct BlocoCase {
    const char* caso;
    // The block under test, counted from 1.
    int bloco;
    const char* texto;
    const char* mensagem;
    ui::MsgType tipo;
    friend std::ostream& operator<<(std::ostream& o, const BlocoCase& c) { return o << c.caso; }
};

class BlocoRecusado : public ArrecadacaoTest, public ::testing::WithParamInterface<BlocoCase> {};

TEST_P(BlocoRecusado, KeepsTheFocusOnTheBlock) {
    naPagina([&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        linhaDigitavel(d);
        // A later block is refused while block 1 is empty, so block 1 is filled in beforehand. The
        // case about that very refusal is the one that skips this step.
        if (GetParam().bloco != 2 || std::string(GetParam().caso) != "block_2_first") {
            digita(bloco(d, 1), QString::fromLatin1(kBlocos[0]));
            sai(bloco(d, 1));
        }
        ui::DBEdit* b = bloco(d, GetParam().bloco);
        digita(b, QString::fromLatin1(GetParam().texto));
        sai(b);
        EXPECT_EQ(ultima().toStdString(), GetParam().mensagem);
        EXPECT_EQ(screen.seam->messages().back().type, GetParam().tipo);
        EXPECT_EQ(QApplication::focusWidget(), b);
        // A refused block must not leave a partly assembled code in the row.
        EXPECT_TRUE(campo("CODIGO_BARRA_BOLETO").isNull());
    });
}

// 61231123456 is the third block without its check digit, so it has 11 characters instead of 12.
// 612311234564 has the full length but ends in 4 where the right digit is 3.
INSTANTIATE_TEST_SUITE_P(
    CodBarras, BlocoRecusado,
    ::testing::Values(
        BlocoCase{"block_2_first", 2, "234512342028",
                  "Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por favor "
                  "verifique.",
                  ui::MsgType::Warning},
        BlocoCase{"eleven_characters", 3, "61231123456",
                  "Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique.",
                  ui::MsgType::Warning},
        BlocoCase{"wrong_block_digit", 3, "612311234564", "Atenção! Dígito Verificardo não confere!",
                  ui::MsgType::Error}),
    [](const auto& i) { return std::string(i.param.caso); });

// Banrisul and Sofisa send the focus elsewhere after some refusals.
struct FocoCase {
    const char* caso;
    int bloco;
    const char* texto;
    // Whether block 1 is filled in before the block under test.
    bool primeiroAntes;
    // Object name of the widget that must hold the focus after the refusal.
    const char* foco;
    friend std::ostream& operator<<(std::ostream& o, const FocoCase& c) { return o << c.caso; }
};

class FocoBanrisul : public CodBarrasTest, public ::testing::WithParamInterface<FocoCase> {};

TEST_P(FocoBanrisul, MovesTheFocusAsThePageDoes) {
    const FocoCase& c = GetParam();
    abreModalidade(82, 41, "11");
    naSubpagina("pgcBanrisulTipoDocumentos", "tabBanrisulContasTributosComCodigoBarras",
                [&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
                    em<ui::RadioGroup>(d, "RdGTipoLayoutTributosBanrisul")->setItemIndex(1);
                    if (c.primeiroAntes) {
                        digita(em(d, "EdtLinDig1BanrisulCtaTriComCodigoBarra"),
                               QString::fromLatin1(kBlocos[0]));
                        sai(em(d, "EdtLinDig1BanrisulCtaTriComCodigoBarra"));
                    }
                    // Object names are matched with their case, and on this page the first block's
                    // name begins with a capital E while the other blocks' names begin with a
                    // small one.
                    const std::string nome =
                        (c.bloco == 1 ? std::string("EdtLinDig1") : "edtLinDig" + std::to_string(c.bloco)) +
                        "BanrisulCtaTriComCodigoBarra";
                    QWidget* b = em(d, nome.c_str());
                    digita(b, QString::fromLatin1(c.texto));
                    sai(b);
                    QCoreApplication::processEvents();
                    ASSERT_FALSE(mensagens().empty());
                    EXPECT_EQ(QApplication::focusWidget(), em(d, c.foco));
                });
}

// The same three mistakes as in BlocoRecusado end in three places here: a short block keeps the
// focus, an empty block 1 sends it to the bar-code edit, and a wrong digit sends it back to block
// 1.
INSTANTIATE_TEST_SUITE_P(CodBarras, FocoBanrisul,
                         ::testing::Values(FocoCase{"eleven_characters_stay", 3, "61231123456", true,
                                                    "edtLinDig3BanrisulCtaTriComCodigoBarra"},
                                           FocoCase{"block_1_missing_goes_to_the_code", 2, "234512342028",
                                                    false, "EdtCodBarraBanrisulCtaTriComCodigoBarra"},
                                           FocoCase{"wrong_digit_goes_to_block_1", 3, "612311234564", true,
                                                    "EdtLinDig1BanrisulCtaTriComCodigoBarra"}),
                         [](const auto& i) { return std::string(i.param.caso); });

TEST_F(ArrecadacaoTest, TheDecodedBillIsSavedWithItsLine) {
    abreModalidade(83, 237, "11");
    // Uses enquanto directly, because naSubpagina queues a No for closing without saving, whereas
    // here the save itself has to close the dialog.
    enquanto([&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        d.findChild<ui::PageControl*>(QStringLiteral("pgFormaLancBradesco"))
            ->setCurrentWidget(d.pagina(QStringLiteral("TabContasTributosComCodigoBarras")));
        auto* codigo = em(d, "edtCodBarraBradescoCtaTriComCodigoBarra");
        digita(codigo, kArrecadacao);
        sai(codigo);
        // The payment date is entered by hand, one day ahead of the due date 2026-12-31 that was
        // read from the code.
        campo("DATA_PAGAMENTO_BOLETO").setValue(QDateTime(QDate(2026, 12, 30), QTime(0, 0)));
        d.B_Grava->click();
        EXPECT_TRUE(mensagens().empty()) << ultima().toStdString();
    });
    dialogo->AlteraRegistro(linhas());
    EXPECT_EQ(daModalidade("codigo_barra_boleto", 83), kArrecadacao.toStdString());
    EXPECT_EQ(daModalidade("linha_digitavel_boleto", 83),
              std::string(kBlocos[0]) + kBlocos[1] + kBlocos[2] + kBlocos[3]);
    EXPECT_EQ(daModalidade("valor", 83), "123.45");
    EXPECT_EQ(daModalidade("to_char(data_vencimento_boleto, 'YYYY-MM-DD')", 83), "2026-12-31");
}

TEST_F(ArrecadacaoTest, ClearButtonsEmptyTheirEditsAndColumns) {
    naPagina([&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        auto* codigo = em(d, "edtCodBarraBradescoCtaTriComCodigoBarra");
        digita(codigo, kArrecadacao);
        sai(codigo);
        // Typing the bar code has also produced the line, four blocks of 12 characters, so there
        // is something to clear.
        ASSERT_EQ(campo("LINHA_DIGITAVEL_BOLETO").asText().size(), 48);
        // The two buttons work apart from each other: SpeedButton13 empties the line and its
        // blocks, and SpeedButton27 further down empties the bar code and returns the focus to its
        // edit.
        em<ui::SpeedButton>(d, "SpeedButton13")->click();
        EXPECT_TRUE(campo("LINHA_DIGITAVEL_BOLETO").isNull());
        EXPECT_TRUE(bloco(d, 1)->text().isEmpty());
        EXPECT_EQ(campo("CODIGO_BARRA_BOLETO").asText(), kArrecadacao) << "the bar code stays";
        em<ui::SpeedButton>(d, "SpeedButton27")->click();
        EXPECT_TRUE(campo("CODIGO_BARRA_BOLETO").isNull());
        EXPECT_EQ(QApplication::focusWidget(), codigo);
    });
}

TEST_F(ArrecadacaoTest, AWrongGeneralDigitWritesNothing) {
    naPagina([&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        auto* codigo = em(d, "edtCodBarraBradescoCtaTriComCodigoBarra");
        // The fourth digit goes from 9 to 1. The amount and the date in the code are still
        // readable, so only the check keeps them out of the row.
        digita(codigo, with(kArrecadacao, 4, u'1'));
        sai(codigo);
        EXPECT_EQ(ultima(), "Atenção! Dígito Verificador não confere!");
        EXPECT_EQ(QApplication::focusWidget(), codigo);
        EXPECT_TRUE(campo("LINHA_DIGITAVEL_BOLETO").isNull());
        EXPECT_TRUE(campo("DATA_VENCIMENTO_BOLETO").isNull());
        // This is the amount abreModalidade stored; 123.45 here would mean that the refused code
        // had been taken over.
        EXPECT_EQ(campo("VALOR").asDecimal(), db::Decimal(100));
    });
}

// The slip's bank and its bar-code type, on Banco do Brasil's slip page.
TEST_F(CodBarrasTest, TheSlipBankBringsItsDefaultTypeOnlyWhenItChanges) {
    // Type 5 belongs to bank 1 but is not its default, so a needless return to the default, type
    // 3, would be noticed.
    abreModalidade(91, 1, "31", "codigo_banco_fornecedor = 1, id_tipo_codbar = 5");
    naSubpagina("pgFormaLancBB", "TabDupBancariaBB", [&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        auto* banco = em<ui::DBEdit>(d, "dbtCodBancoFornBB");
        // Replaces the bank's code and leaves the edit. The old code is selected first so that the
        // typed digits take its place.
        const auto troca = [&](const char* codigo) {
            banco->setFocus();
            banco->selectAll();
            QTest::keyClicks(banco, QString::fromLatin1(codigo));
            sai(banco);
        };
        troca("1");
        EXPECT_EQ(campo("ID_TIPO_CODBAR").asInteger(), 5) << "the same bank keeps the type";
        EXPECT_EQ(em<ui::Label>(d, "lblBancoForn")->caption(), "BANCO DO BRASIL S.A.");
        EXPECT_EQ(em<ui::Label>(d, "lblTipoCodBarBB")->caption(), "BOLETO BB CONVENIO");
        troca("237");
        EXPECT_EQ(campo("ID_TIPO_CODBAR").asInteger(), 1) << "another bank brings its default";
        EXPECT_EQ(em<ui::Label>(d, "lblTipoCodBarBB")->caption(), "BOLETO BRADESCO");
        // Bank 341 has a type of its own, 8, but it is not marked as default. Type 1 from the
        // previous step therefore stays.
        troca("341");
        EXPECT_EQ(campo("ID_TIPO_CODBAR").asInteger(), 1) << "a bank without default keeps the old";
        EXPECT_EQ(em<ui::Label>(d, "lblBancoForn")->caption(), "ITAU UNIBANCO S.A.");
        EXPECT_TRUE(mensagens().empty());
    });
}

// An unknown slip bank on Bradesco's CNAB 240 page: the check goes on, and
// the focus comes back to the bank.
TEST_F(CodBarrasTest, BradescoCnab240UnknownSlipBankKeepsTheFocus) {
    abreModalidade(93, 237, "31", "codigo_banco_fornecedor = 237, id_tipo_codbar = 1");
    naSubpagina("pgFormaLancBradesco", "TabDupBancariaBradesco", [&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        auto* banco = em<ui::DBEdit>(d, "dbtCodBancoFornBradesco");
        banco->setFocus();
        banco->selectAll();
        QTest::keyClicks(banco, QStringLiteral("999"));
        sai(banco);
        EXPECT_EQ(ultima(), "Banco não encontrado. Verifique!");
        EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR").asInteger(), 999) << "the code stays";
        // Only the name is emptied. The unknown code itself stays in the edit and the row for the
        // user to correct.
        EXPECT_TRUE(em<ui::Label>(d, "lblBancoFornBradesco")->caption().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), banco);
        // A known bank moves on.
        banco->selectAll();
        QTest::keyClicks(banco, QStringLiteral("237"));
        const std::size_t antes = vistas();
        sai(banco);
        EXPECT_EQ(vistas(), antes);
        EXPECT_NE(QApplication::focusWidget(), banco);
    });
}

// The dialog moves from a locked title to an open one: the page rules hold.
TEST_F(CodBarrasTest, PageRulesHoldAfterALockedTitle) {
    comSofisa();
    sql("UPDATE vorta_fin.banco SET leiaute_pagfor = 'PADRAO' WHERE codigo_banco = 237");
    // Together with the origin "M" and the note's number on title 9166, this entry note in
    // situation 'F' makes the locked title of the test.
    sql("INSERT INTO vorta_mat.nota_entrada (sequencial_nota_entrada, situacao) VALUES (78, 'F')");
    titulo({.chave = 9166, .origem = "M"});
    sql("UPDATE vorta_fin.titulo_pagar SET sequencial_nota_entrada = 78 WHERE sequencial_titulo_pagar = "
        "9166");
    modalidade(166, 9166, "100", "01", 341);
    struct Caso {
        int chave;
        int banco;
        const char* forma;
        const char* controle;
        bool edicao; // an edit (read-only); else a control (disabled)
    };
    // The two cases cover both ways a page closes a control: DBEdit1 becomes read-only and the
    // radio group of bank 637 is disabled.
    const Caso casos[] = {{9167, 237, "02", "DBEdit1", true},
                          {9168, 637, "44", "rgpSofisaCamaraCompensacao", false}};
    for (const Caso& c : casos) {
        titulo({.chave = c.chave});
        // Subtracting 9000 gives the modality ids 167 and 168, next to the 166 of the locked
        // title.
        modalidade(c.chave - 9000, c.chave, "100", c.forma, c.banco);
    }
    abre({.chave = 9169});
    titulos().cancel();
    for (const Caso& c : casos) {
        // The same dialog object shows the locked title first and the open one second, so a state
        // left behind by the lock, or by undoing it, would show on the second.
        for (int chave : {9166, c.chave}) {
            ASSERT_TRUE(titulos().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {chave}));
            modalidades->Abre();
            enquanto([&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
                // The first showing only serves to apply the lock; the checks belong to the open
                // title.
                if (chave == 9166)
                    return;
                QWidget* w = d.controle<QWidget>(QString::fromLatin1(c.controle));
                ASSERT_TRUE(w);
                if (c.edicao)
                    EXPECT_TRUE(static_cast<ui::DBEdit*>(w)->isReadOnly()) << c.controle;
                else
                    EXPECT_FALSE(w->isEnabled()) << c.controle;
                // The paying bank can be changed again, so the lock is gone, and the closed
                // control above is the page's own rule.
                EXPECT_TRUE(d.DBEdit2->isEnabled());
            });
            screen.seam->answer(ui::mrNo);
            dialogo->AlteraRegistro(linhas());
        }
    }
}

TEST_F(CodBarrasTest, BradescosLayoutChoiceChecksTheSlipBankWhenItHasOne) {
    // Bank 237 has two pages. With PADRAO it uses PageControl2, and with the CNAB 240 layout
    // pgFormaLancBradesco.
    sql("UPDATE vorta_fin.banco SET leiaute_pagfor = 'PADRAO' WHERE codigo_banco = 237");
    // The supplier's bank would otherwise fill the gap, and the second case needs a modality with
    // no slip bank at all.
    sql("UPDATE vorta_mat.fornecedor SET codigo_banco = null WHERE codigo_fornecedor = 501");
    // The values are the id, the slip bank as SQL text and the expected type: 1 is the default of
    // bank 237, and 0 is what asInteger gives for a null.
    for (const auto& [id, banco, tipo] : {std::tuple{133, "237", 1LL}, std::tuple{134, "null", 0LL}}) {
        abreModalidade(id, 237, "31", std::string("codigo_banco_fornecedor = ") + banco);
        naSubpagina("PageControl2", "TabSheet_terceiro", [&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
            // Emptied beforehand, so a type found after the click can only have come from the
            // bank's check.
            campo("ID_TIPO_CODBAR").clear();
            em<ui::RadioGroup>(d, "rg_Linha_Barra")->button(1)->click();
            // With a slip bank its check brings the bank's default type.
            EXPECT_EQ(campo("ID_TIPO_CODBAR").asInteger(), tipo) << banco;
            EXPECT_TRUE(mensagens().empty());
        });
    }
}

// Bradesco's credit in account names the payee's bank it is given; an
// emptied bank has no name and asks the server nothing.
TEST_F(CodBarrasTest, BradescosCreditNamesThePayeesBankOrClearsIt) {
    sql("UPDATE vorta_fin.banco SET leiaute_pagfor = 'PADRAO' WHERE codigo_banco = 237");
    abreModalidade(135, 237, "01", "codigo_banco_fornecedor = 341");
    naSubpagina("PageControl2", "TabSheet_cc", [&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        auto* banco = em<ui::DBEdit>(d, "DBEdit19");
        // The known bank comes first, so that emptying the edit has a name to clear.
        for (const auto& [digitado, nome] : {std::pair{"237", "BANCO BRADESCO S.A."}, std::pair{"", ""}}) {
            banco->setFocus();
            banco->selectAll();
            // Typing an empty text sends no key at all and would leave the selected code in place,
            // so the edit is emptied with Delete.
            if (*digitado)
                QTest::keyClicks(banco, QString::fromLatin1(digitado));
            else
                QTest::keyClick(banco, Qt::Key_Delete);
            sai(banco);
            EXPECT_EQ(campo("BANCO_CREDITO").asText().toStdString(), nome) << digitado;
        }
        EXPECT_TRUE(mensagens().empty()) << ultima().toStdString();
    });
}

// What a field refuses names it as the dialog shows it: every field a page
// edits has the caption of its row, not its column's name.
TEST_F(CodBarrasTest, EveryFieldThePagesEditIsNamedByItsCaption) {
    QStringList semLegenda;
    // The search covers the dialog's whole widget tree, hidden pages included, so no row has to be
    // opened for any of the banks.
    for (QWidget* w : dialogo->findChildren<QWidget*>()) {
        // Not every widget is a DataControl, hence the cast that may give null. Widgets not bound
        // to a column are passed over, and so is DBText, which shows a value without editing it.
        const auto* c = dynamic_cast<const ui::DataControl*>(w);
        if (!c || qobject_cast<ui::DBText*>(w) || !c->dataSet() || c->dataField().isEmpty())
            continue;
        if (c->dataSet()->fieldOptions(c->dataField()).displayLabel.isEmpty())
            semLegenda << w->objectName() + QLatin1Char(':') + c->dataField();
    }
    // The names are gathered instead of asserted one by one, so a single run lists every control
    // whose column has no caption.
    semLegenda.removeDuplicates();
    EXPECT_TRUE(semLegenda.isEmpty()) << semLegenda.size() << " " << semLegenda.join(u' ').toStdString();
}

TEST_F(CodBarrasTest, SicoobRefusesAnUnknownPayeeBankAndPassesAnEmptyOne) {
    abreModalidade(92, 756, "01", "codigo_banco_fornecedor = 341");
    naSubpagina("PgCSicoob", "TbSCreditoCCSicoob", [&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        auto* banco = em<ui::DBEdit>(d, "DBEdit156");
        banco->setFocus();
        banco->selectAll();
        QTest::keyClicks(banco, QStringLiteral("999"));
        sai(banco);
        EXPECT_EQ(ultima(), "Banco do Fornecedor não Localizado! Por favor, verifique!");
        // The stored bank 341 had a name; the refused 999 must not keep it.
        EXPECT_TRUE(campo("BANCO_CREDITO").isNull());
        EXPECT_EQ(QApplication::focusWidget(), banco);
        // Select and delete, so the edit is left empty. That is allowed here, and the count of
        // messages shows that it passes in silence.
        banco->selectAll();
        QTest::keyClick(banco, Qt::Key_Delete);
        const std::size_t antes = vistas();
        sai(banco);
        EXPECT_EQ(vistas(), antes);
        EXPECT_NE(QApplication::focusWidget(), banco);
    });
}

struct CreditoCase {
    const char* caso;
    // The paying bank, which decides both the page opened and the form of payment chosen in the
    // test.
    int pagador;
    const char* paginas;
    const char* subpagina;
    const char* edit;
    const char* digitado; // "" empties the bank
    const char* nome;     // BANCO_CREDITO afterwards
    bool compensacao;     // CODIGO_COMPENSACAO kept
    const char* mensagem; // "" for none; a message keeps the focus
    const char* texto;    // the name shown beside the code
    friend std::ostream& operator<<(std::ostream& o, const CreditoCase& c) { return o << c.caso; }
};

class BancoCredito : public CodBarrasTest, public ::testing::WithParamInterface<CreditoCase> {};

TEST_P(BancoCredito, NamesThePayeesBank) {
    const CreditoCase& c = GetParam();
    // Sicoob's credit in account goes without a clearing house; its TED to
    // another holder keeps "018". Santander's credit in account is paid into
    // a Santander account only: the payee's bank is typed for a transfer.
    abreModalidade(131, c.pagador, c.pagador == 756 ? "41" : (c.pagador == 33 ? "03" : "01"),
                   "codigo_banco_fornecedor = 341, codigo_compensacao = '018'");
    naSubpagina(c.paginas, c.subpagina, [&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        // The name of bank 341 is there before the step. A case that expects the same name
        // afterwards thus shows that it was kept, and an empty one that it was cleared.
        ASSERT_EQ(campo("BANCO_CREDITO").asText(), "ITAU UNIBANCO S.A.");
        auto* banco = em<ui::DBEdit>(d, c.edit);
        banco->setFocus();
        banco->selectAll();
        if (*c.digitado)
            QTest::keyClicks(banco, QString::fromLatin1(c.digitado));
        else
            QTest::keyClick(banco, Qt::Key_Delete);
        sai(banco);
        EXPECT_EQ(campo("BANCO_CREDITO").asText().toStdString(), c.nome);
        EXPECT_EQ(campo("CODIGO_COMPENSACAO").asText() == u"018", c.compensacao);
        EXPECT_EQ(mensagens().empty() ? std::string() : ultima().toStdString(), c.mensagem);
        EXPECT_EQ(QApplication::focusWidget() == banco, *c.mensagem != 0);
        EXPECT_EQ(em<QLabel>(d, c.texto)->text().toStdString(), c.nome);
    });
}

// On the page of bank 1 its own code empties the clearing house, while 237 leaves "018". An
// emptied code keeps the old name there but clears it on the page of bank 33. The unknown 999
// brings a message on the page of bank 237 and none on that of bank 33.
INSTANTIATE_TEST_SUITE_P(
    CodBarras, BancoCredito,
    ::testing::Values(
        CreditoCase{"bb_own_bank_empties_clearing", 1, "pgFormaLancBB", "TabCreditoCCBB", "dbeCodBancoForn",
                    "1", "BANCO DO BRASIL S.A.", false, "", "dbtBancoCreditoBB"},
        CreditoCase{"bb_other_bank_keeps_clearing", 1, "pgFormaLancBB", "TabCreditoCCBB", "dbeCodBancoForn",
                    "237", "BANCO BRADESCO S.A.", true, "", "dbtBancoCreditoBB"},
        CreditoCase{"bb_emptied_keeps_the_name", 1, "pgFormaLancBB", "TabCreditoCCBB", "dbeCodBancoForn", "",
                    "ITAU UNIBANCO S.A.", true, "", "dbtBancoCreditoBB"},
        CreditoCase{"santander_emptied_clears_the_name", 33, "pgFormaLancSantander", "TabCreditoCCSantander",
                    "dbeCodBancoFornSantander", "", "", true, "", "dbtBancoCreditoSantander"},
        CreditoCase{"santander_unknown_is_lenient", 33, "pgFormaLancSantander", "TabCreditoCCSantander",
                    "dbeCodBancoFornSantander", "999", "", true, "", "dbtBancoCreditoSantander"},
        CreditoCase{"bradesco_240_unknown", 237, "pgFormaLancBradesco", "TabCreditoCCBradesco",
                    "dbeCodBancoFornBradesco", "999", "", true, "Banco não encontrado. Verifique!",
                    "dbtBancoCreditoBradesco"},
        CreditoCase{"sicoob_known", 756, "PgCSicoob", "TbSCreditoCCSicoob", "DBEdit156", "237",
                    "BANCO BRADESCO S.A.", true, "", "dbtBancoCreditoSicoob"}),
    [](const auto& i) { return std::string(i.param.caso); });

// Each slip page's bar-code caption names the layout its selector chose, and
// is back on the bar code when the dialog shows a row again.
struct LeiauteCase {
    const char* caso;
    int banco;
    const char* forma;
    const char* paginas;
    const char* subpagina;
    const char* seletor;
    // The label whose text must follow the selector.
    const char* rotulo;
    friend std::ostream& operator<<(std::ostream& o, const LeiauteCase& c) { return o << c.caso; }
};

class RotuloLeiaute : public CodBarrasTest, public ::testing::WithParamInterface<LeiauteCase> {};

TEST_P(RotuloLeiaute, NamesTheChosenLayout) {
    const LeiauteCase& c = GetParam();
    // Banks already in the test data are left alone by the insert, and the update that follows
    // gives old and new ones the same settings.
    sql("INSERT INTO vorta_fin.banco (codigo_banco, nome) VALUES (356, 'BANCO REAL S.A.'), (409, 'UNIBANCO'),"
        " (422, 'BANCO SAFRA'), (637, 'BANCO SOFISA') ON CONFLICT (codigo_banco) DO NOTHING");
    sql("UPDATE vorta_fin.banco SET remessa_pagamento_eletronico = 1, leiaute_pagfor = 'PADRAO'"
        " WHERE codigo_banco IN (356, 409, 422, 637)");
    if (std::string_view(c.paginas) == "PageControl2")
        sql("UPDATE vorta_fin.banco SET leiaute_pagfor = 'PADRAO' WHERE codigo_banco = 237");
    abreModalidade(135, c.banco, c.forma);
    naSubpagina(c.paginas, c.subpagina, [&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        auto* seletor = em<ui::RadioGroup>(d, c.seletor);
        auto* rotulo = em<QLabel>(d, c.rotulo);
        ASSERT_TRUE(seletor && rotulo);
        EXPECT_EQ(rotulo->text(), "Código de Barra");
        seletor->button(1)->click();
        EXPECT_EQ(rotulo->text(), "Linha Digitável");
        seletor->button(0)->click();
        EXPECT_EQ(rotulo->text(), "Código de Barra");
        // Left on the typeable line on purpose, so that the second showing has something to put
        // back.
        seletor->button(1)->click();
    });
    // Second showing of the same row: selector and label must both be on the bar code again,
    // although the first showing ended on the line.
    naSubpagina(c.paginas, c.subpagina, [&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        EXPECT_EQ(em<ui::RadioGroup>(d, c.seletor)->itemIndex(), 0);
        EXPECT_EQ(em<QLabel>(d, c.rotulo)->text(), "Código de Barra");
    });
}

// Bank 237 appears twice, once for each of its layouts. The form code of a slip page is "31"
// except for bank 745, which uses "081", and bank 422, which uses "COB".
INSTANTIATE_TEST_SUITE_P(
    CodBarras, RotuloLeiaute,
    ::testing::Values(
        LeiauteCase{"hsbc", 399, "31", "PageControl3", "TabSheet2", "rgTipoLayoutHSBC", "Label20"},
        LeiauteCase{"brasil", 1, "31", "pgFormaLancBB", "TabDupBancariaBB", "rgTipoLayoutBB", "lblCodBarBB"},
        LeiauteCase{"real", 356, "31", "pgFormaLancReal", "TabDupBancariaReal", "rgTipoLayoutReal",
                    "lblCodBarReal"},
        LeiauteCase{"unibanco", 409, "31", "pgFormaLancUnb", "TabDupBancariaUnb", "rgTipoLayoutUnb",
                    "lblCodBarUnb"},
        LeiauteCase{"citibank", 745, "081", "pgFormaLancCtb", "TabDupBancariaCtb", "rgTipoLayoutCtb",
                    "lblCodBarCtb"},
        LeiauteCase{"itau", 341, "31", "pgFormaLancItau", "TabDupBancariaItau", "rgTipoLayoutItau",
                    "lblCodBarItau"},
        LeiauteCase{"bradesco_240", 237, "31", "pgFormaLancBradesco", "TabDupBancariaBradesco",
                    "rgTipoLayoutBradesco", "Label230"},
        LeiauteCase{"bradesco_pagfor", 237, "31", "PageControl2", "TabSheet_terceiro", "rg_Linha_Barra",
                    "lb_Linha_Barra"},
        LeiauteCase{"santander", 33, "31", "pgFormaLancSantander", "TabDupBancariaSantander",
                    "rgTipoLayoutSantander", "lblCodBarSantander"},
        LeiauteCase{"banrisul", 41, "31", "pgcBanrisulTipoDocumentos", "tabBanrisulTT",
                    "rgpBanrisulTipoLayout", "lblBanrisulCodBarras"},
        LeiauteCase{"safra", 422, "COB", "pgcSafraTipoDocumentos", "tabSafraTitulo", "rgpSafraTipoLayout",
                    "lblSafraCodBarras"},
        LeiauteCase{"sofisa", 637, "31", "pgcSofisaTipoDocumentos", "tabSofisaTT", "rgpSofisaTipoLayout",
                    "lblSofisaCodBarras"},
        LeiauteCase{"sicoob", 756, "31", "PgCSicoob", "TbSDupBancariaSicoob", "RdGTipoLayoutSicoob",
                    "Label296"}),
    [](const auto& i) { return std::string(i.param.caso); });

TEST_F(CodBarrasTest, BradescosDdaAsksForSlipDataOfAnotherBanksSlip) {
    sql("UPDATE vorta_fin.banco SET leiaute_pagfor = 'PADRAO' WHERE codigo_banco = 237");
    abreModalidade(132, 237, "30");
    naSubpagina("PageControl2", "TabDDA", [&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        auto* banco = em<ui::DBEdit>(d, "DBEdit115");
        // The other bank's slip comes first and opens the panel, so the paying bank's own code and
        // then the emptied one are seen to close it or keep it closed.
        for (const auto& [codigo, nome, painel] :
             {std::tuple{"341", "ITAU UNIBANCO S.A.", true}, std::tuple{"237", "BANCO BRADESCO S.A.", false},
              std::tuple{"", "", false}}) {
            banco->setFocus();
            banco->selectAll();
            if (*codigo)
                QTest::keyClicks(banco, QString::fromLatin1(codigo));
            else
                QTest::keyClick(banco, Qt::Key_Delete);
            sai(banco);
            EXPECT_EQ(campo("BANCO_CREDITO").asText().toStdString(), nome) << codigo;
            EXPECT_EQ(em(d, "Panel14")->isVisible(), painel) << codigo;
        }
    });
}

// A payee-bank lookup writes the bank chosen and runs its edit's check: the
// credit pages name the bank, Bradesco's DDA also shows another bank's slip data.
TEST_F(CodBarrasTest, PayeeBankLookupsWriteTheBankAndCheckIt) {
    sql("UPDATE vorta_fin.banco SET leiaute_pagfor = 'PADRAO' WHERE codigo_banco = 237");
    struct Caso {
        int id;
        int banco;
        const char* forma;
        const char* paginas;
        const char* subpagina;
        const char* botao;
    };
    // Four pages with their lookup buttons. The one on TabDDA has an extra effect, the panel
    // checked at the end.
    for (const Caso& c : {Caso{136, 1, "01", "pgFormaLancBB", "TabCreditoCCBB", "psqBancoBB1"},
                          Caso{137, 237, "01", "PageControl2", "TabSheet_cc", "SpeedButton2"},
                          Caso{138, 237, "30", "PageControl2", "TabDDA", "SpeedButton4"},
                          Caso{139, 399, "01", "PageControl3", "TabSheet1", "SpeedButton8"}}) {
        SCOPED_TRACE(c.botao);
        abreModalidade(c.id, c.banco, c.forma);
        naSubpagina(c.paginas, c.subpagina, [&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
            int pedidos = 0;
            // Takes the place of the search window: it counts the requests and picks bank 341.
            d.Pesquisa = [&](const PedidoPesquisa&) {
                ++pedidos;
                return db::Value(341);
            };
            em<ui::SpeedButton>(d, c.botao)->click();
            // Exactly one request: the click asks once, and the check that runs after the choice
            // does not open another search.
            EXPECT_EQ(pedidos, 1);
            EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR").asInteger(), 341);
            EXPECT_EQ(campo("BANCO_CREDITO").asText(), "ITAU UNIBANCO S.A.");
            // The string_view makes this a comparison of text; two plain character pointers would
            // be compared by address.
            if (c.subpagina == std::string_view("TabDDA")) {
                EXPECT_TRUE(em(d, "Panel14")->isVisible());
            }
        });
    }
}

TEST_F(CodBarrasTest, CitibanksBranchShowsItsCity) {
    abreModalidade(93, 745, "073");
    naSubpagina("pgFormaLancCtb", "TabCreditoCCCtb", [&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        auto* filial = em(d, "dbeFilialCitiBank");
        // "002" is no known branch, and it follows a known one, so its empty caption shows that
        // the city of "016" was removed.
        for (const auto& [codigo, cidade] :
             {std::pair{"010", "CURITUBA"}, std::pair{"016", "RIBEIRÃO PRETO"}, std::pair{"002", ""}}) {
            filial->setFocus();
            static_cast<ui::DBEdit*>(filial)->selectAll();
            QTest::keyClicks(filial, QString::fromLatin1(codigo));
            sai(filial);
            EXPECT_EQ(em<ui::Label>(d, "lblFilialCitiBank")->caption().toStdString(), cidade) << codigo;
        }
        EXPECT_EQ(campo("CODIGO_FILIAL").asText(), "002") << "an unknown branch stays";
    });
    db::Query filiais;
    // The list is a piece of SQL text. Running it inside another select shows that it also works
    // nested as a subquery.
    filiais.sql().setText(QStringLiteral("select t.* from (") + ListaFiliaisCitiBank() +
                          QStringLiteral(") t"));
    filiais.open();
    EXPECT_EQ(filiais.recordCount(), 11);
}

// Tax pages: the social-security payment code.
struct CodigoPagamentoCase {
    const char* caso;
    const char* paginas;
    const char* subpagina;
    const char* edit;
    int banco;
    const char* codigo;
    const char* chave;     // ID_PARAMETRO_PAGAMENTO_INSS afterwards, "" for none
    const char* descricao; // afterwards
    const char* mensagem;  // "" for none
    friend std::ostream& operator<<(std::ostream& o, const CodigoPagamentoCase& c) { return o << c.caso; }
};

class CodigoPagamento : public CodBarrasTest, public ::testing::WithParamInterface<CodigoPagamentoCase> {};

TEST_P(CodigoPagamento, FindsTheParameterOrClearsIt) {
    const CodigoPagamentoCase& c = GetParam();
    sql("INSERT INTO vorta_rh.parametro_pagamento_inss VALUES (7, '2100', 'EMPRESAS EM GERAL - CNPJ'),"
        " (8, '2631', 'RETENCAO SOBRE NOTA FISCAL - CNPJ')");
    // A stored parameter that each case replaces or clears.
    abreModalidade(121, c.banco, "16", "id_parametro_pagamento_inss = 8");
    naSubpagina(c.paginas, c.subpagina, [&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        // Code 2631 belongs to the stored parameter 8, so an empty key afterwards means that it
        // was cleared and not that it was never there.
        ASSERT_EQ(campo("CODIGO_PARAMETRO_PAG_INSS").asText(), "2631");
        auto* codigo = em<ui::DBEdit>(d, c.edit);
        codigo->setFocus();
        codigo->selectAll();
        if (*c.codigo)
            QTest::keyClicks(codigo, QString::fromLatin1(c.codigo));
        else
            QTest::keyClick(codigo, Qt::Key_Delete);
        sai(codigo);
        EXPECT_EQ(campo("ID_PARAMETRO_PAGAMENTO_INSS").asText().toStdString(), c.chave);
        EXPECT_EQ(campo("DESCRICAO_PARAMETRO_PAG_INSS").asText().toStdString(), c.descricao);
        EXPECT_EQ(mensagens().empty() ? std::string() : ultima().toStdString(), c.mensagem);
        EXPECT_NE(QApplication::focusWidget(), codigo) << "the focus moves on";
    });
}

// Code 2100 is found and replaces parameter 8 by 7. The unknown 9999 clears it, with a message on
// the page of bank 341 and silently on that of bank 399. A "0" counts as no code and clears
// without a message, like an emptied edit.
INSTANTIATE_TEST_SUITE_P(
    CodBarras, CodigoPagamento,
    ::testing::Values(CodigoPagamentoCase{"known", "pgFormaLancItau", "TabTributoItau",
                                          "dbtCodigoPagamentoItau", 341, "2100", "7",
                                          "EMPRESAS EM GERAL - CNPJ", ""},
                      CodigoPagamentoCase{"unknown", "pgFormaLancItau", "TabTributoItau",
                                          "dbtCodigoPagamentoItau", 341, "9999", "", "",
                                          "Atenção! \nCódigo de Pagamento não localizado!"},
                      CodigoPagamentoCase{"zero", "PgCSicoob", "TbSTributoSicoob",
                                          "Edt_CodigoPagamentoSicoob", 756, "0", "", "", ""},
                      CodigoPagamentoCase{"emptied", "pgcBanrisulTipoDocumentos", "tabBanrisulTributo",
                                          "edtBanrisulTributoCodPagamento", 41, "", "", "", ""},
                      CodigoPagamentoCase{"hsbc_unknown_silent", "PageControl3", "TabSheet1", "DBEdit11", 399,
                                          "9999", "", "", ""}),
    [](const auto& i) { return std::string(i.param.caso); });

TEST_F(CodBarrasTest, CnpjIsStoredAsEachBanksLayoutCodesIt) {
    // The first button reads CNPJ on both pages, but the stored code differs: "1" for bank 1 and
    // "2" for bank 41. The value must come from the page's own list, not from the button's index.
    for (const auto& [id, banco, paginas, sub, grupo, valor] :
         {std::tuple{122, 1, "pgFormaLancBB", "TabTributoBB", "rgTipoContribuinteBB", "1"},
          std::tuple{123, 41, "pgcBanrisulTipoDocumentos", "tabBanrisulTributo", "rgTipoContribuinteBanrisul",
                     "2"}}) {
        abreModalidade(id, banco, "16");
        naSubpagina(paginas, sub, [&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
            auto* g = em<ui::DBButtonGroupBox>(d, grupo);
            ASSERT_EQ(g->items().at(0), "CNPJ");
            g->button(0)->click();
            EXPECT_EQ(campo("TIPO_CONTRIBUINTE").asText().toStdString(), valor) << grupo;
        });
    }
}

TEST_F(CodBarrasTest, FgtsOnANewModalityTakesTheContributorType) {
    abre({.chave = 9131});
    enquanto([this](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        digita(d.DBEdit2, QStringLiteral("1"));
        sai(d.DBEdit2);
        auto* forma = em<ui::DBComboBox>(d, "dbFormaLancamento");
        const int i = forma->findText(QStringLiteral("Pagamento de Contas e Tributos com Código de Barras"));
        forma->setCurrentIndex(i);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex. It is
        // emitted by hand so that the dialog's handler runs as it would after a real choice.
        emit forma->activated(i);
        ASSERT_TRUE(d.pagina(QStringLiteral("TabDupBancariaBB"))->isVisible());
        QTest::mouseClick(em(d, "ckPagFGTSBB"), Qt::LeftButton);
        EXPECT_EQ(campo("PAGAMENTO_FGTS").asInteger(), 1);
        EXPECT_EQ(campo("TIPO_CONTRIBUINTE").asText(), "2");
        screen.seam->answer(ui::mrNo);
    });
    dialogo->NovoRegistro(linhas());

    abreModalidade(124, 1, "11", "tipo_contribuinte = '1'");
    naSubpagina("pgFormaLancBB", "TabDupBancariaBB", [&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        QTest::mouseClick(em(d, "ckPagFGTSBB"), Qt::LeftButton);
        EXPECT_EQ(campo("PAGAMENTO_FGTS").asInteger(), 1);
        EXPECT_EQ(campo("TIPO_CONTRIBUINTE").asText(), "1") << "a stored modality keeps its type";
    });
}

TEST_F(CodBarrasTest, TheGpsListHoldsItsCodesByDocumentType) {
    db::Query gps;
    gps.sql().setText(ListaCodigosGPS());
    gps.open();
    ASSERT_EQ(gps.recordCount(), 76);
    QString anterior;
    std::map<QString, int> porTipo;
    std::set<std::int64_t> codigos;
    // Each description names what identifies the payer of its document type.
    const std::map<QString, QString> identificador{
        {QStringLiteral("1"), QStringLiteral("DEBCAD")},
        {QStringLiteral("2"), QStringLiteral("Referência")},
        {QStringLiteral("3"), QStringLiteral("CNPJ")},
        {QStringLiteral("6"), QStringLiteral("CEI")},
        {QStringLiteral("7"), QStringLiteral("NIT/PIS/PASEP")},
        {QStringLiteral("8"), QStringLiteral("NB")},
        {QStringLiteral("9"), QStringLiteral("Título de Cobrança")}};
    for (gps.first(); !gps.eof(); gps.next()) {
        const QString tipo = gps.field(u"Tipo documento").asText();
        const QString descricao = gps.field(u"Descrição").asText();
        // The previous type starts as a null string, which sorts before any text, so the first row
        // passes.
        EXPECT_LE(anterior, tipo) << "ordered by document type";
        anterior = tipo;
        ++porTipo[tipo];
        codigos.insert(gps.field(u"Código").asInteger());
        const auto id = identificador.find(tipo);
        // A type that is not in the map ends the test here, because the iterator is read in the
        // next check.
        ASSERT_NE(id, identificador.end()) << tipo.toStdString();
        EXPECT_TRUE(descricao.contains(id->second))
            << gps.field(u"Código").asInteger() << ": " << descricao.toStdString();
        EXPECT_FALSE(descricao.contains(QStringLiteral("Código GPS"))) << descricao.toStdString();
    }
    // A set keeps one entry for equal codes, so 76 entries from 76 rows mean that none is
    // repeated.
    EXPECT_EQ(codigos.size(), 76U) << "no code twice";
    // The counts add up to the rows of the list: 4 + 13 + 30 + 12 + 12 + 3 + 2 = 76.
    EXPECT_EQ(porTipo, (std::map<QString, int>{{QStringLiteral("1"), 4},
                                               {QStringLiteral("2"), 13},
                                               {QStringLiteral("3"), 30},
                                               {QStringLiteral("6"), 12},
                                               {QStringLiteral("7"), 12},
                                               {QStringLiteral("8"), 3},
                                               {QStringLiteral("9"), 2}}));
    // Samples compared word for word, with the document type each code belongs to; the loop above
    // only looked for the identifier within the description.
    for (const auto& [codigo, tipo, descricao] :
         {std::tuple{2208, "6", "Empresas em Geral CEI"}, std::tuple{2100, "3", "Empresas em Geral CNPJ"},
          std::tuple{9008, "8", "Devolução de Benefício NB (Preenchimento exclusivo pelo INSS)"},
          std::tuple{1007, "7", "Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP"},
          std::tuple{2607, "3", "Recolhimento sobre a Comercialização de Produto Rural CNPJ"},
          std::tuple{4006, "1", "Pagamento de Débito DEBCAD (Preenchimento exclusivo pelo INSS)"},
          std::tuple{
              2917, "3",
              "Reclamatória Trabalhista - CNPJ - Recolhimento exclusivo para Outras Entidades (SESC, SESI, "
              "SENAI, etc.)"}}) {
        ASSERT_TRUE(gps.locate(QStringLiteral("Código"), {codigo})) << codigo;
        EXPECT_EQ(gps.field(u"Tipo documento").asText().toStdString(), tipo);
        EXPECT_EQ(gps.field(u"Descrição").asText().toStdString(), descricao);
    }
}

TEST_F(CodBarrasTest, UnibancosLookupsFillTheGpsCodeAndDocumentType) {
    // Together the two statements enable bank 409 whether or not it is already in the test data:
    // the update covers an existing row, the insert one that is not there.
    sql("UPDATE vorta_fin.banco SET remessa_pagamento_eletronico = 1, leiaute_pagfor = 'PADRAO'"
        " WHERE codigo_banco = 409");
    sql("INSERT INTO vorta_fin.banco (codigo_banco, nome, remessa_pagamento_eletronico, leiaute_pagfor)"
        " SELECT 409, 'UNIBANCO', 1, 'PADRAO' WHERE NOT EXISTS"
        " (SELECT 1 FROM vorta_fin.banco WHERE codigo_banco = 409)");
    abreModalidade(125, 409, "07");
    naSubpagina("pgFormaLancUnb", "TabTributoUnb", [&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        std::vector<int> colunas;
        // Takes the place of the search window but runs the SQL the dialog passes, finds code 2208
        // in it and returns the column asked for. The list and the column number are thus tested
        // together.
        d.Pesquisa = [&](const PedidoPesquisa& pedido) {
            const QString& sql = pedido.sql;
            const int coluna = pedido.resultado;
            const bool palavra = pedido.estilo == pgWordSearch;
            EXPECT_FALSE(palavra) << "the whole list, no search";
            db::Query codigos;
            codigos.sql().setText(sql);
            codigos.open();
            EXPECT_EQ(codigos.recordCount(), 76);
            colunas.push_back(coluna);
            EXPECT_TRUE(codigos.locate(QStringLiteral("Código"), {2208}));
            // The request counts its result column from 1, and fieldAt counts from 0.
            return codigos.fieldAt(coluna - 1).value();
        };
        em<ui::SpeedButton>(d, "psqCodPagGPSUnb")->click();
        em<ui::SpeedButton>(d, "psqTipoDocUnb")->click();
        // Both buttons use the same list and differ in the column returned: column 1 is the code,
        // 2208, and column 3 its document type, "6".
        EXPECT_EQ(colunas, (std::vector<int>{1, 3}));
        EXPECT_EQ(campo("CODIGO_RECEITA_TRIBUTO").asText(), "2208");
        EXPECT_EQ(campo("TIPO_DOCUMENTO").asText(), "6");
    });
}

// The payee's account written back to the supplier.
class FornecedorTest : public CodBarrasTest {
protected:
    // Reads supplier 501 as one line. PostgreSQL's concat_ws leaves out a null together with its
    // separator, so a supplier without an account gives one part fewer, not an empty part between
    // two bars.
    std::string fornecedor() {
        return sql(
            "SELECT concat_ws('|', codigo_banco, codigo_agencia, digito_agencia, conta_corrente_fornecedor,"
            " digito_conta_corrente, tipo_chave, chave_pix) FROM vorta_mat.fornecedor"
            " WHERE codigo_fornecedor = 501");
    }
    // The first answer must be in the queue before the click, as the question is asked inside it.
    // The No that follows is for closing the dialog without saving the modality.
    void atualiza(int resposta) {
        enquanto([=, this](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
            screen.seam->answer(resposta);
            d.B_AtualizaCadForn->click();
            screen.seam->answer(ui::mrNo);
        });
        dialogo->AlteraRegistro(linhas());
    }
    // Supplier 501 as the test data has it, in the order of the query above: bank, agency and
    // digit, account and digit, then the type and value of the key.
    const std::string antes = "341|901|3|20771|1|02|PIX@BOIADEIRA.COM.BR";
};

TEST_F(FornecedorTest, NoChangesNothing) {
    abreModalidade(
        95, 1, "01",
        "codigo_banco_fornecedor = 1, codigo_agencia_fornecedor = 1234, digito_agencia_fornecedor = '5',"
        " conta_corrente_fornecedor = '98765', digito_conta_fornecedor = 'X'");
    atualiza(ui::mrNo);
    EXPECT_EQ(fornecedor(), antes);
}

TEST_F(FornecedorTest, YesWritesTheFiveColumns) {
    abreModalidade(
        96, 1, "01",
        "codigo_banco_fornecedor = 1, codigo_agencia_fornecedor = 1234, digito_agencia_fornecedor = '5',"
        " conta_corrente_fornecedor = '98765', digito_conta_fornecedor = 'X'");
    atualiza(ui::mrYes);
    EXPECT_EQ(ultima(), "Dados atualizados!");
    // The first five parts come from the modality. The key and its type are not part of a credit
    // in account and stay as they were.
    EXPECT_EQ(fornecedor(), "1|1234|5|98765|X|02|PIX@BOIADEIRA.COM.BR");
}

TEST_F(FornecedorTest, AViewOnlyDialogWritesNothing) {
    sql("UPDATE vorta.usuario_restricao SET no_update = 1 WHERE usuario = " + usuario());
    abreModalidade(99, 1, "01", "codigo_banco_fornecedor = 1, conta_corrente_fornecedor = '98765'");
    enquanto([this](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        EXPECT_FALSE(d.B_AtualizaCadForn->isEnabled());
        // In Qt click() does nothing on a disabled button, so no question comes up and no answer
        // is queued for one.
        d.B_AtualizaCadForn->click();
        EXPECT_TRUE(mensagens().empty());
    });
    dialogo->AlteraRegistro(linhas());
    EXPECT_EQ(fornecedor(), antes);
}

TEST_F(FornecedorTest, AnItauPixWritesOnlyTheKey) {
    // This form pays to a key, so only the key and its type are written back; the five account
    // columns keep their values.
    abreModalidade(97, 341, "45", "tipo_chave = '03', chave_pix = '04252011000110'");
    atualiza(ui::mrYes);
    EXPECT_EQ(fornecedor(), "341|901|3|20771|1|03|04252011000110");
}

struct FalhaCase {
    const char* caso;
    const char* colunas;
    const char* fornecedor; // columns of supplier 501
    int outroFornecedor;    // the title's supplier as the browser holds it, when not 0
    const char* depois;     // supplier 501 afterwards
    friend std::ostream& operator<<(std::ostream& o, const FalhaCase& c) { return o << c.caso; }
};

class AtualizacaoRecusada : public FornecedorTest, public ::testing::WithParamInterface<FalhaCase> {};

TEST_P(AtualizacaoRecusada, LeavesTheSupplierAsItWas) {
    // An empty text means that the supplier's row stays as the test data has it.
    if (*GetParam().fornecedor)
        sql(std::string("UPDATE vorta_mat.fornecedor SET ") + GetParam().fornecedor +
            " WHERE codigo_fornecedor = 501");
    abreModalidade(98, 1, "01", GetParam().colunas);
    // Set in the browser's data set without posting it. The dialog takes the supplier's number
    // from there, so its update looks for 999 and finds no row to change.
    if (GetParam().outroFornecedor) {
        titulos().edit();
        titulos().field(u"CODIGO_FORNECEDOR").setInteger(GetParam().outroFornecedor);
    }
    atualiza(ui::mrYes);
    EXPECT_EQ(ultima(), "Não foi possível atualizar os dados no cad. do forncedor!");
    EXPECT_EQ(screen.seam->messages().back().type, ui::MsgType::Warning);
    EXPECT_EQ(fornecedor(), GetParam().depois);
}

INSTANTIATE_TEST_SUITE_P(
    CodBarras, AtualizacaoRecusada,
    ::testing::Values(
        // The list falls back to the supplier's account, so neither has one.
        FalhaCase{"empty_account", "codigo_banco_fornecedor = 1, conta_corrente_fornecedor = null",
                  "conta_corrente_fornecedor = null", 0, "341|901|3|1|02|PIX@BOIADEIRA.COM.BR"},
        FalhaCase{"no_supplier_row", "codigo_banco_fornecedor = 1, conta_corrente_fornecedor = '1'", "", 999,
                  "341|901|3|20771|1|02|PIX@BOIADEIRA.COM.BR"}),
    [](const auto& i) { return std::string(i.param.caso); });

// The serial reader, over a pseudo-terminal pair.
class LeitorTest : public CodBarrasTest {
protected:
    void SetUp() override {
        CodBarrasTest::SetUp();
        // Set ahead of the possible skip. GoogleTest runs TearDown after a skipped SetUp as well,
        // so the variable is removed in either case.
        qputenv("ClientName", "CAIXA01");
        if (!pty.ready())
            GTEST_SKIP() << "socat is not available";
    }
    void TearDown() override {
        qunsetenv("ClientName");
        CodBarrasTest::TearDown();
    }
    // Stores the reader's settings of this station for company 1. The second argument is SQL text
    // for rate, data bits, stop bits, parity and flow control, in that order. It has to be called
    // before the dialog is shown, because the port is opened with it.
    void parametro(const QString& porta, const char* resto = "9600, 8, 1, 'Nenhum', 'Nenhum'") {
        sql("INSERT INTO vorta_pcp.parametro_balanca (codigo_empresa, estacao, porta_leitor, "
            "bits_segundos_leitor,"
            " bits_dados_leitor, bits_parada_leitor, paridade_leitor, controle_fluxo_leitor) VALUES (1, '" +
            NomeEstacao().toStdString() + "', '" + porta.toStdString() + "', " + resto + ")");
    }
    // Waits up to 10 seconds and returns as soon as the condition holds. The event loop runs
    // meanwhile, which the dialog needs to take in what arrives at the port.
    bool espera(const std::function<bool()>& pronto) { return QTest::qWaitFor(pronto, 10000); }
    // The dialog opens portEnd(), and send() writes into the other end as the reader would.
    PtyPair pty;
};

TEST_F(LeitorTest, WithoutSettingsTheReaderStaysOffSilently) {
    abreModalidade(101, 1, "31");
    naSubpagina("pgFormaLancBB", "TabDupBancariaBB", [&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        // No settings were stored for the station. That is an ordinary state and not a failure, so
        // no message may appear.
        EXPECT_FALSE(d.ComPortLeitor->isOpen());
        EXPECT_FALSE(em<LuzLeitor>(d, "ComLed3")->aceso());
        EXPECT_TRUE(mensagens().empty());
    });
}

TEST_F(LeitorTest, APacketLandsTrimmedInThePagesEditUnchecked) {
    parametro(pty.portEnd());
    abreModalidade(102, 1, "31", "codigo_banco_fornecedor = 1, id_tipo_codbar = 3");
    naSubpagina("pgFormaLancBB", "TabDupBancariaBB", [&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        ASSERT_TRUE(d.ComPortLeitor->isOpen());
        EXPECT_TRUE(em<LuzLeitor>(d, "ComLed3")->aceso());
        EXPECT_EQ(em<ui::Label>(d, "lblCodBarBrasil")->caption(), "Leitor CodBar ativado");
        auto* codigo = em<ui::Edit>(d, "edtCodBarBB");
        // The fifth digit goes from 1 to 8. Leaving the edit with this code would be refused, so
        // the silence below shows that a packet is only put into the edit.
        const QString errado = with(kBoleto, 5, u'8');
        // Sent in two pieces, with blanks around it and the line end last. The text must be
        // gathered until the line end and trimmed before it reaches the edit.
        pty.send("  " + errado.left(20).toLatin1());
        pty.send(errado.mid(20).toLatin1() + " \r\n");
        EXPECT_TRUE(espera([&] { return codigo->text() == errado; })) << codigo->text().toStdString();
        EXPECT_TRUE(mensagens().empty());
        EXPECT_TRUE(campo("CODIGO_BANCO").isNull()) << "read, not sliced";
    });
    EXPECT_FALSE(dialogo->ComPortLeitor->isOpen()) << "hiding the dialog closes the port";
    // The light goes out together with the port, so it never shows a reader that is no longer
    // listened to.
    EXPECT_FALSE(dialogo->controle<LuzLeitor>(QStringLiteral("ComLed3"))->aceso());
}

TEST_F(LeitorTest, BradescoCnab240RoutesByFormOfPayment) {
    parametro(pty.portEnd());
    for (const auto& [id, forma] : {std::pair{103, "11"}, std::pair{104, "31"}}) {
        abreModalidade(id, 237, forma);
        // The form is copied into a string of the lambda's own, so the comparison below is one of
        // text and not of character pointers.
        enquanto([&, forma = std::string(forma)](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
            ASSERT_TRUE(d.ComPortLeitor->isOpen());
            pty.send(kArrecadacao.toLatin1() + "\r\n");
            if (forma == "11") {
                EXPECT_TRUE(espera([&] { return campo("CODIGO_BARRA_BOLETO").asText() == kArrecadacao; }));
                // The other destination is checked as well, since a packet sent to both places
                // would otherwise pass.
                EXPECT_TRUE(d.controle<ui::Edit>(QStringLiteral("edtCodBarBradesco"))->text().isEmpty());
            } else {
                auto* codigo = d.controle<ui::Edit>(QStringLiteral("edtCodBarBradesco"));
                EXPECT_TRUE(espera([&] { return codigo->text() == kArrecadacao; }));
                EXPECT_TRUE(campo("CODIGO_BARRA_BOLETO").isNull());
            }
            screen.seam->answer(ui::mrNo);
        });
        dialogo->AlteraRegistro(linhas());
    }
}

TEST_F(LeitorTest, ABankWithoutAPageRefusesThePacket) {
    parametro(pty.portEnd());
    abreModalidade(105, 341, "31");
    enquanto([&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        ASSERT_TRUE(d.ComPortLeitor->isOpen());
        // The port was opened for bank 341, and only then does the row change to a bank without a
        // page. The packet finds no edit to go to and is answered with a message.
        linhas().field(u"CODIGO_BANCO_MODALIDADE").setInteger(104);
        pty.send("1234\r\n");
        EXPECT_TRUE(espera([&] { return !mensagens().empty(); }));
        EXPECT_EQ(ultima(), "Atenção!\nInforme o Banco da Modalidade para Ler o Codbar!");
        screen.seam->answer(ui::mrNo);
    });
    dialogo->AlteraRegistro(linhas());
}

TEST_F(CodBarrasTest, AReaderPacketChangesNothingUnlessTheDialogShowsItsRowInEdit) {
    abreModalidade(109, 237, "11");
    enquanto([&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        linhas().cancel();
        // Calls the handler directly, so the test needs neither a port nor a pseudo-terminal and
        // can choose the state of the row.
        d.ComDataPacketLeitorPacket(kArrecadacao);
        EXPECT_TRUE(campo("CODIGO_BARRA_BOLETO").isNull()) << "the row is not in edit";
        linhas().edit();
        d.ComDataPacketLeitorPacket(kArrecadacao);
        EXPECT_EQ(campo("CODIGO_BARRA_BOLETO").asText(), kArrecadacao) << "shown, in edit";
        screen.seam->answer(ui::mrNo);
    });
    dialogo->AlteraRegistro(linhas());
    ASSERT_FALSE(dialogo->isVisible());
    // Now the row is in edit but the dialog is hidden. The two conditions are tried one at a time,
    // so each is shown to be enough to stop a packet.
    linhas().edit();
    dialogo->ComDataPacketLeitorPacket(kArrecadacao);
    EXPECT_TRUE(campo("CODIGO_BARRA_BOLETO").isNull()) << "a packet after hiding";
    linhas().cancel();
    EXPECT_TRUE(mensagens().empty());
}

TEST_F(LeitorTest, TheLeitorButtonOpensThePortAsSetByHand) {
    abreModalidade(107, 1, "31");
    enquanto([&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        ASSERT_FALSE(d.ComPortLeitor->isOpen());
        // Registered before the click, because the setup window opens and closes inside it.
        screen.seam->whileModal([&](QDialog& f) {
            // A cast to a reference throws if some other window has opened, so the wrong dialog
            // cannot go unnoticed.
            auto& porta = dynamic_cast<serial::SetupDialog&>(f);
            porta.portName->setCurrentText(pty.portEnd());
            porta.flowControl->setCurrentIndex(0);
            return ui::mrOk;
        });
        d.B_Leitor->click();
        EXPECT_TRUE(d.ComPortLeitor->isOpen());
        EXPECT_TRUE(em<LuzLeitor>(d, "ComLed3")->aceso());
        EXPECT_EQ(d.ComPortLeitor->settings().portName, pty.portEnd());
        // A port that cannot open leaves it closed without a message.
        screen.seam->whileModal([](QDialog& f) {
            dynamic_cast<serial::SetupDialog&>(f).portName->setCurrentText(QStringLiteral("/dev/null"));
            return ui::mrOk;
        });
        // The working port from the first round is open at this point. Choosing a path that is not
        // a serial port must close it and put the light out, not leave the old connection running.
        d.B_Leitor->click();
        EXPECT_FALSE(d.ComPortLeitor->isOpen());
        EXPECT_FALSE(em<LuzLeitor>(d, "ComLed3")->aceso());
        EXPECT_TRUE(mensagens().empty());
    });
    dialogo->AlteraRegistro(linhas());
}

struct PortaCase {
    const char* caso;
    const char* resto;
    friend std::ostream& operator<<(std::ostream& o, const PortaCase& c) { return o << c.caso; }
};

class PortaRecusada : public LeitorTest, public ::testing::WithParamInterface<PortaCase> {};

TEST_P(PortaRecusada, ShowsTheTwoLinesAndTheDialogStillSaves) {
    QTemporaryDir dir;
    QFile arquivo(dir.filePath(QStringLiteral("porta")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    // With 1.5 stop bits the port itself is the working end of the pair, so only the setting can
    // be what is refused. In the other case the settings are good and the path is an ordinary
    // file.
    parametro(std::string(GetParam().caso) == "regular_file" ? arquivo.fileName() : pty.portEnd(),
              GetParam().resto);
    abreModalidade(106, 1, "01");
    enquanto([&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        EXPECT_FALSE(d.ComPortLeitor->isOpen());
        ASSERT_FALSE(mensagens().empty());
        // The first message, shown while the dialog opens. It is not fatal: the steps below change
        // the amount from 100 to 90 and save it with the reader off.
        EXPECT_EQ(mensagens().front(),
                  "Problemas ao abrir conexão com o leitor de CodBar!\nVerifique as suas "
                  "configurações no cadastro de parâmetros ou no botão \"Leitor\" desta Tela!");
        linhas().field(u"VALOR").setInteger(90);
        d.B_Grava->click();
        return;
    });
    dialogo->AlteraRegistro(linhas());
    EXPECT_EQ(daModalidade("valor", 106), "90.00");
}

INSTANTIATE_TEST_SUITE_P(CodBarras, PortaRecusada,
                         ::testing::Values(PortaCase{"regular_file", "9600, 8, 1, 'Nenhum', 'Nenhum'"},
                                           PortaCase{"one_and_a_half_stop_bits",
                                                     "9600, 8, 1.5, 'Nenhum', 'Nenhum'"}),
                         [](const auto& i) { return std::string(i.param.caso); });

} // namespace

namespace {

// Pictures of the bar-code pages and the port setup.
TEST_F(CodBarrasTest, ScreenshotsOfTheBarCodePages) {
    VORTA_SCREENSHOT_TEST();
    abreModalidade(111, 1, "31", "codigo_banco_fornecedor = 1, id_tipo_codbar = 3");
    naSubpagina("pgFormaLancBB", "TabDupBancariaBB", [&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        auto* codigo = em<ui::Edit>(d, "edtCodBarBB");
        digita(codigo, kBoletoBB);
        QTest::keyClick(codigo, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_TRUE(fixtures::screenshot(d, QStringLiteral("codbarras-boleto")));
    });
    abreModalidade(112, 237, "11");
    naSubpagina("pgFormaLancBradesco", "TabContasTributosComCodigoBarras",
                [&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
                    auto* codigo = em(d, "edtCodBarraBradescoCtaTriComCodigoBarra");
                    digita(codigo, kArrecadacao);
                    sai(codigo);
                    EXPECT_TRUE(fixtures::screenshot(d, QStringLiteral("codbarras-arrecadacao")));
                });
    sql("INSERT INTO vorta_rh.parametro_pagamento_inss VALUES (1, '2100', 'EMPRESAS EM GERAL - CNPJ')");
    abreModalidade(113, 341, "16",
                   "id_parametro_pagamento_inss = 1, tipo_contribuinte = '2',"
                   " id_contribuinte = '07460432000171', nome_contribuinte = 'FRIGOVALE ALIMENTOS LTDA',"
                   " codigo_receita_tributo = '2100'");
    naSubpagina("pgFormaLancItau", "TabTributoItau", [&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        EXPECT_TRUE(fixtures::screenshot(d, QStringLiteral("codbarras-tributo")));
    });
    // The setup window is built on default settings and pictured directly, without a dialog run or
    // a port.
    serial::SetupDialog porta{serial::Settings()};
    EXPECT_TRUE(fixtures::screenshot(porta, QStringLiteral("codbarras-porta")));
}

} // namespace

namespace {

// A title whose payee is fixed (502, without an account in the register):
// a slip is paid to the bank that issued it, which its page looks up and
// stores on every bank, while the payee's own fields stay locked. The slip
// is read with its bank's map and kept, so it reopens as it was saved.
struct BoletoFixo {
    const char* caso;
    int banco;
    bool cnab240;      // Bradesco's layout
    const char* combo; // the form of payment's combo
    bool lista;        // the newer banks' lookup combo
    // Caption of the item to choose in the combo. The wording, accents and capitals differ from
    // bank to bank and must match exactly for the item to be found.
    const char* forma;
    friend std::ostream& operator<<(std::ostream& o, const BoletoFixo& c) { return o << c.caso; }
};

class BoletoComFavorecidoFixo : public CodBarrasTest, public ::testing::WithParamInterface<BoletoFixo> {};

TEST_P(BoletoComFavorecidoFixo, GetsItsBankByLookupAndIsStored) {
    const BoletoFixo& c = GetParam();
    comSofisa();
    sql("INSERT INTO vorta_fin.banco (codigo_banco, nome, remessa_pagamento_eletronico, leiaute_pagfor)"
        " VALUES (422, 'BANCO SAFRA', 1, 'PADRAO') ON CONFLICT (codigo_banco) DO NOTHING");
    if (c.banco == 237 && !c.cnab240)
        sql("UPDATE vorta_fin.banco SET leiaute_pagfor = 'PADRAO' WHERE codigo_banco = 237");
    // The title's amount is the slip's.
    titulo({.chave = 9180, .valor = 123.45});
    sql("UPDATE vorta_fin.titulo_pagar SET codigo_favorecido = 502 WHERE sequencial_titulo_pagar = 9180");
    abreGuardado(9180);
    bool gravou = false;
    enquanto([&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        digita(d.DBEdit2, QString::number(c.banco));
        sai(d.DBEdit2);
        auto* combo = d.controle<QComboBox>(QString::fromLatin1(c.combo));
        ASSERT_TRUE(combo) << c.combo;
        const int item = combo->findText(QString::fromUtf8(c.forma));
        ASSERT_GE(item, 0) << c.forma;
        combo->setCurrentIndex(item);
        emit combo->activated(item);
        // The bank's code alone does not settle the page, since bank 237 has two, so the layout is
        // passed along. Pages without a slip member are passed over before it is read.
        TPaginaBanco* pagina = nullptr;
        for (TPaginaBanco* p : d.findChildren<TPaginaBanco*>())
            if (p->Boleto.membro &&
                p->Boleto.membro->banco().mostra(c.banco, c.cnab240 ? QStringLiteral("CNAB 240")
                                                                    : QStringLiteral("PADRAO")))
                pagina = p;
        ASSERT_TRUE(pagina);
        // Reaches the slip's widgets by their role, so the same steps serve ten pages whose object
        // names differ.
        TControlesBoleto& b = pagina->Boleto;
        // The payee's own fields stay locked; the slip's bank and its lookup do not.
        for (ui::DBLineEdit* e : d.findChildren<ui::DBLineEdit*>()) {
            const QString campoDoEdit = e->dataField().toUpper();
            // Only edits bound to the modality's own data source count. Another source may have a
            // column of the same name without being subject to the lock.
            if (e->dataSource() == modalidades->DS_Titulo_Modalidade &&
                (campoDoEdit == u"CNPJ_CPF_FAVORECIDO" || campoDoEdit == u"RAZAO_SOCIAL_FAVORECIDO" ||
                 campoDoEdit == u"CONTA_CORRENTE_FORNECEDOR")) {
                EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
            }
        }
        EXPECT_FALSE(b.bancoForn->isReadOnly());
        ASSERT_TRUE(b.pesquisaBanco->isEnabled());
        // The search picks bank 1, which issued kBoletoBB, whatever bank is paying. Its default
        // type, 3, has to follow from the check that runs afterwards.
        d.Pesquisa = [](const PedidoPesquisa&) { return db::Value(1); };
        b.pesquisaBanco->click();
        // The ordinary search is put back, so nothing after this click is answered with bank 1 by
        // accident.
        d.Pesquisa = abrePesquisa;
        EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR").asInteger(), 1);
        EXPECT_EQ(campo("ID_TIPO_CODBAR").asInteger(), 3) << "the bank's default type";
        EXPECT_EQ(b.rotuloTipo->caption(), "BOLETO BB");
        digita(b.codigo, kBoletoBB);
        sai(b.codigo);
        d.B_Grava->click();
        // Kept in a variable of the test, because an ASSERT in the action would leave only the
        // lambda. The ASSERT after NovoRegistro can stop the test before it reads a row that was
        // not stored.
        gravou = d.isHidden();
        EXPECT_TRUE(gravou) << ultima().toStdString();
    });
    dialogo->NovoRegistro(linhas());
    ASSERT_TRUE(gravou);
    // The typeable line is null because a bar code was typed, and concat_ws leaves it out. An
    // empty text stored instead would add one more bar at the end.
    EXPECT_EQ(
        sql("SELECT concat_ws('|', codigo_banco_fornecedor, id_tipo_codbar, codigo_banco, valor_documento,"
            " nosso_numero, codigo_barra_boleto, linha_digitavel_boleto)"
            " FROM vorta_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar = 9180"),
        "1|3|1|123.45|12345678901|" + kBoletoBB.toStdString());
    // Reopened, it shows the code it was read from and names its bank and type.
    const std::string linha = "SELECT row_to_json(m)::text FROM vorta_fin.titulo_pagar_modalidade m"
                              " WHERE sequencial_titulo_pagar = 9180";
    // The whole row as JSON, so a change in any column caused by reopening and saving it shows in
    // one comparison.
    const std::string antes = sql(linha);
    modalidades->Abre();
    enquanto([&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        for (TPaginaBanco* p : d.findChildren<TPaginaBanco*>())
            if (p->Boleto.membro &&
                p->Boleto.membro->banco().mostra(c.banco, c.cnab240 ? QStringLiteral("CNAB 240")
                                                                    : QStringLiteral("PADRAO"))) {
                EXPECT_EQ(p->Boleto.codigo->text(), kBoletoBB);
                EXPECT_EQ(p->Boleto.leiaute->itemIndex(), 0);
                EXPECT_EQ(p->Boleto.rotuloTipo->caption(), "BOLETO BB");
                EXPECT_EQ(p->Boleto.rotuloBanco->caption(), "BANCO DO BRASIL S.A.");
            }
        d.B_Grava->click();
    });
    dialogo->AlteraRegistro(linhas());
    EXPECT_EQ(sql(linha), antes) << "reopened and saved, nothing moves";
}

INSTANTIATE_TEST_SUITE_P(CodBarras, BoletoComFavorecidoFixo,
                         ::testing::Values(BoletoFixo{"BancoDoBrasil", 1, false, "dbFormaLancamento", false,
                                                      "Pagamento de Títulos de outros Bancos"},
                                           BoletoFixo{"Santander", 33, false, "dbFormaLancamentoSantander",
                                                      false, "Liquidação de Títulos outros Bancos"},
                                           BoletoFixo{"Itau", 341, false, "dbFormaLancamentoItau", false,
                                                      "PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS"},
                                           BoletoFixo{"BradescoCnab240", 237, true,
                                                      "DBCBFormaLancamentoBradesco", false,
                                                      "Pagamento de Títulos de Outros Bancos"},
                                           BoletoFixo{"BradescoPagfor", 237, false, "DBComboBox1", false,
                                                      "Título de Terceiro (Boleto Bancário)"},
                                           BoletoFixo{"HSBC", 399, false, "DBComboBox2", false,
                                                      "Liquidação de Títulos em Carteira em outros Bancos"},
                                           BoletoFixo{"Banrisul", 41, false, "cmbBanrisulModalidade", true,
                                                      "Pagamento de Títulos de Outros Bancos"},
                                           BoletoFixo{"Sofisa", 637, false, "cmbSofisaModalidade", true,
                                                      "Pagamento de Títulos de Outros Bancos"},
                                           BoletoFixo{"Sicoob", 756, false, "DBLkC_ModalidadeSicoob", true,
                                                      "Pagamento de Títulos de Outros Bancos"},
                                           BoletoFixo{"Safra", 422, false, "cmbSafraModalidade", true,
                                                      "Liquidação de Cobrança de Outros Bancos"}),
                         [](const auto& i) { return std::string(i.param.caso); });

} // namespace

namespace {

// The bar-code type lookup shows each type's description whole.
TEST_F(CodBarrasTest, TheTypeLookupShowsTheDescriptionsWhole) {
    const QString longa = QStringLiteral("BOLETO BANCO DO BRASIL CONVENIO DE SETE POSICOES");
    sql("INSERT INTO vorta_fin.tipo_codbar (id_tipo_codbar, descricao, codigo_banco, codigo_barra_padrao)"
        " VALUES (9, '" +
        longa.toStdString() + "', 1, 0)");
    abreModalidade(120, 1, "31", "codigo_banco_fornecedor = 1, id_tipo_codbar = 3");
    // Set inside the search window's action, so a click that opened no window cannot pass
    // unnoticed.
    bool viu = false;
    naSubpagina("pgFormaLancBB", "TabDupBancariaBB", [&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        screen.seam->whileModal([&](QDialog& pesquisa) {
            auto* grade = pesquisa.findChild<ui::DBGrid*>(QStringLiteral("DBGrid1"));
            EXPECT_TRUE(grade);
            // The lambda returns a value, where GoogleTest's ASSERT cannot be used, so without a
            // grid the window is cancelled by hand before the grid is read.
            if (!grade)
                return ui::mrCancel;
            const int descricao = 0;
            bool achou = false;
            for (int r = 0; r < grade->model()->rowCount(); ++r)
                achou =
                    achou || grade->model()->data(grade->model()->index(r, descricao)).toString() == longa;
            EXPECT_TRUE(achou);
            // Compares pixels: the column must be at least as wide as the long description drawn
            // in the grid's own font.
            EXPECT_GE(grade->columnWidth(descricao), grade->fontMetrics().horizontalAdvance(longa));
            viu = true;
            return ui::mrCancel;
        });
        em<ui::SpeedButton>(d, "psqTipoCodBarBB")->click();
    });
    EXPECT_TRUE(viu);
}

} // namespace

namespace {

// A Bradesco slip pasted on Banco do Brasil's slip page while the bar-code
// type is still Banco do Brasil's: the slip's bank and type follow the code
// (Bradesco's default type), and it is read with Bradesco's map, whole, as a
// bar code or as a typeable line; nothing of Banco do Brasil's map is kept.
TEST_F(CodBarrasTest, APastedCodeIsReadWithTheMapOfItsOwnBank) {
    // Bank 237 gets a map of its own. CARTEIRA is two digits at position 24 of the bar code, 56 in
    // kBoleto. In the typeable line the check digit at position 10 comes between that 5 and 6, so
    // the line's map takes one digit at position 9, the 5.
    sql("INSERT INTO vorta_fin.config_boleto (ordem, codigo_banco, nome_campo, posicao, tamanho, descricao, "
        "tipo)"
        " VALUES (1, 237, 'CODIGO_BANCO', 1, 3, 'BANCO', 0), (2, 237, 'VALOR_DOCUMENTO', 10, 10, 'VALOR', 0),"
        " (3, 237, 'CARTEIRA', 24, 2, 'CARTEIRA', 0), (4, 237, 'CODIGO_BANCO', 1, 3, 'BANCO', 1),"
        " (5, 237, 'CARTEIRA', 9, 1, 'CARTEIRA', 1), (6, 237, 'VALOR_DOCUMENTO', 38, 10, 'VALOR', 1)");
    const struct {
        const char* caso;
        int leiaute;
        QString texto;
        const char* carteira;
    } casos[] = {{"bar code", 0, kBoleto, "56"}, {"typeable line", 1, kLinha, "5"}};
    // Increased before use, so the two cases take the ids 131 and 132.
    int id = 130;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        abreModalidade(++id, 1, "31", "codigo_banco_fornecedor = 1, id_tipo_codbar = 3",
                       "valor = 123.45, valor_carteira = 123.45");
        enquanto([&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
            d.findChild<ui::PageControl*>(QStringLiteral("pgFormaLancBB"))
                ->setCurrentWidget(d.pagina(QStringLiteral("TabDupBancariaBB")));
            em<ui::RadioGroup>(d, "rgTipoLayoutBB")->setItemIndex(c.leiaute);
            auto* codigo = em<ui::Edit>(d, "edtCodBarBB");
            codigo->setFocus();
            // Puts the whole text in at once and without key events, as pasting does. The bank,
            // the type and the slices must therefore come from leaving the edit.
            codigo->setText(c.texto); // pasted
            sai(codigo);
            EXPECT_TRUE(mensagens().empty()) << ultima().toStdString();
            EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR").asInteger(), 237);
            EXPECT_EQ(campo("ID_TIPO_CODBAR").asInteger(), 1);
            EXPECT_EQ(em<ui::Label>(d, "lblTipoCodBarBB")->caption(), "BOLETO BRADESCO");
            EXPECT_EQ(em<ui::Label>(d, "lblBancoForn")->caption(), "BANCO BRADESCO S.A.");
            EXPECT_EQ(campo("CARTEIRA").asText(), c.carteira);
            EXPECT_TRUE(campo("NOSSO_NUMERO").isNull()) << "Banco do Brasil's map is not used";
            d.B_Grava->click();
            EXPECT_TRUE(d.isHidden()) << ultima().toStdString();
        });
        dialogo->AlteraRegistro(linhas());
        // The bar code is stored in both cases, rebuilt from the line in the second. The line is
        // stored only when it was the text entered; otherwise it is null, and concat_ws ends the
        // result at the bar code.
        EXPECT_EQ(
            daModalidade("concat_ws('|', codigo_banco_fornecedor, id_tipo_codbar, codigo_banco, carteira,"
                         " valor_documento, nosso_numero, codigo_barra_boleto, linha_digitavel_boleto)",
                         id),
            "237|1|237|" + std::string(c.carteira) + "|123.45|" + kBoleto.toStdString() +
                (c.leiaute == 1 ? "|" + kLinha.toStdString() : std::string()));
    }
}

} // namespace
