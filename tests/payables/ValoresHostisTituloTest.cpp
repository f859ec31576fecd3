/*
 * Puts values that cannot be accepted into the payable title dialog and its payment modality
 * dialog, then checks the message, the focus, the way out and the database. The refusal tests are
 * table driven: a row carries an action that enters the value, the expected text and where the
 * focus must land. The stored rows are read as JSON, a handler is registered, and opening the
 * dialog runs that handler inside the modal loop, so the handler has to be in place before the
 * call that opens. The message list keeps growing during a test, so its size is noted before
 * acting and the entry at that index is the first new one. The last two tests cover the other
 * side: an empty modality list and a title with old dates, where nothing may be asked.
 */
#include "ModalidadeTest.h"
#include "framework/ValorCampo.h"
#include "payables/titulo/PaginaCabecalho.h"
#include "payables/titulo/PaginaDocumento.h"
#include "payables/titulo/Titulo_Modalidades.h"
#include "platform/ui/DBGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QTest>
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
        // Joins the title row and its modality rows into one string, so a single comparison
        // notices a change in either table. The aggregate is ordered by id because otherwise the
        // same rows could come back in another order and look changed. Without modalities
        // string_agg gives NULL, which coalesce turns into empty text.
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
        // Ticks the three filters before searching, so the result does not hinge on the state the
        // title is in. If the title is still not listed, the ASSERT leaves only this helper: the
        // dialog is not opened and the caller goes on with the failure recorded.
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
        // The click comes after whileModal because it opens the dialog, and acao runs during that
        // modal loop. The handler holds acao by reference, so acao must outlive the click.
        lista->B_Altera->click();
    }
};

// One refusal on the title. The control is given as a function, not a pointer, because the table
// is built before the dialog exists and the dialog is opened anew for each row. digita receives
// the query as well as the dialog: some rows only write a field, others also have to leave an
// edit.
struct CasoTitulo {
    const char* nome;
    std::function<void(db::Query&, TF_Titulo_Pagar_Detalhe&)> digita;
    QString mensagem;
    std::function<QWidget*(TF_Titulo_Pagar_Detalhe&)> foco;
};

// Takes the wording from the framework's own function, so a row using it pins which label is named
// and that this message is the one shown, not the sentence itself.
QString negativo(const char* rotulo) {
    return framework::textoNaoNegativo(QString::fromUtf8(rotulo));
}

// A due date outside the days from the emission (so many days from today) to
// ten years after it.
QString entre(const char* rotulo, int emissao) {
    // Worked from today, so the title's emission must lie the same number of days away. With -30
    // on 31/03/2025 the period runs from 01/03/2025 to 01/03/2035. For an emission on 29 February,
    // addYears falls back to the 28th when the target year is not a leap year.
    const QDate dia = QDate::currentDate().addDays(emissao);
    return QStringLiteral("Atenção! O campo \"%1\" deve estar entre %2 e %3. Informe uma data nesse período.")
        .arg(QString::fromUtf8(rotulo), dia.toString(QStringLiteral("dd/MM/yyyy")),
             dia.addYears(10).toString(QStringLiteral("dd/MM/yyyy")));
}

} // namespace

// Runs every row against the same title 1. That works because each row ends by discarding, so the
// next one opens the title as it was first stored.
TEST_F(ValoresHostisTituloTest, TheTitleRefusesNegativeAmountsAnEarlyDueDateAndUnknownCodes) {
    titulo({.chave = 1});
    // Builds an action that writes text straight into the dataset field, without going through the
    // edit control. The pointers are captured by value and point to string literals, so they stay
    // valid after the table is built.
    const auto valor = [](const char* campo, const char* v) {
        return [campo, v](db::Query& q, TF_Titulo_Pagar_Detalhe&) {
            q.field(QString::fromLatin1(campo)).setText(QString::fromLatin1(v));
        };
    };
    using D = TF_Titulo_Pagar_Detalhe;
    // "VALOR" is tried with -1000 and with -0.01, so a check that rounds to whole units before
    // comparing with zero would be caught.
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
             // Counted from the title's own emission, so it is the nearest day on the wrong side:
             // emission 01/03/2025 gives 28/02/2025. This side has its own message, not the one
             // that states the period.
             q.field(u"DATA_VENCIMENTO").setDateTime(q.field(u"DATA_EMISSAO").asDateTime().addDays(-1));
         },
         QStringLiteral("Atenção! O campo \"Vencimento\" não pode ser anterior à data de Emissão."),
         [](D& d) -> QWidget* { return d.Documento->DBDateEdit3; }},
        {"vencimento original antes da emissão",
         [](db::Query& q, D&) {
             // Same step on the other date field. The expected label and control differ, so a
             // check that reported the wrong one of the two dates would fail here.
             q.field(u"DATA_VENCIMENTO_ORIGINAL")
                 .setDateTime(q.field(u"DATA_EMISSAO").asDateTime().addDays(-1));
         },
         QStringLiteral("Atenção! O campo \"Vencimento Original\" não pode ser anterior à data de Emissão."),
         [](D& d) -> QWidget* { return d.Documento->DBDateEdit2; }},
        // Issued 30 days ago: due from then to ten years after.
        {"vencimento em 9999",
         [](db::Query& q, D&) { q.field(u"DATA_VENCIMENTO").setDateTime(QDate(9999, 12, 31).startOfDay()); },
         entre("Vencimento", -30), [](D& d) -> QWidget* { return d.Documento->DBDateEdit3; }},
        {"vencimento dez anos e um dia após a emissão",
         [](db::Query& q, D&) {
             // The first day past the limit, as the tenth anniversary itself is still inside the
             // period: emission 01/03/2025 allows up to 01/03/2035 and this enters 02/03/2035. The
             // 9999 row alone would not notice a limit that is off by a day.
             q.field(u"DATA_VENCIMENTO")
                 .setDateTime(q.field(u"DATA_EMISSAO").asDateTime().addYears(10).addDays(1));
         },
         entre("Vencimento", -30), [](D& d) -> QWidget* { return d.Documento->DBDateEdit3; }},
        {"vencimento original em 9999",
         [](db::Query& q, D&) {
             q.field(u"DATA_VENCIMENTO_ORIGINAL").setDateTime(QDate(9999, 12, 31).startOfDay());
         },
         entre("Vencimento Original", -30), [](D& d) -> QWidget* { return d.Documento->DBDateEdit2; }},
        {"moeda inexistente",
         [](db::Query& q, D& d) {
             // The code goes into the field first, then the edit takes the focus and its exit
             // handler is called directly, as if the user had typed it and left. If that handler
             // raises db::Abort, the save click in the loop is skipped.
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
             // Same road as the currency and the bank, but this edit sits on the Cabecalho page,
             // so the focus has to return there and not to Documento.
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
            // Index of the next message: with 3 already seen, the refusal must be entry 3.
            const std::size_t vistas = mensagens().size();
            try {
                // Both roads to a refusal are covered here: an exit handler that aborts ends the
                // block at once, while a value that was merely written is refused by the save
                // click that follows.
                c.digita(titulos(), d);
                d.B_Grava->click();
            } catch (const db::Abort&) {
                // a refusal at the field, shown already
            }
            // Guards the index used on the next line. On failure it returns from this handler
            // only; naTela then answers mrCancel and the remaining rows still run.
            ASSERT_GT(mensagens().size(), vistas) << "no message";
            EXPECT_EQ(mensagens()[vistas], c.mensagem);
            // The dialog's own focusWidget() names its focus child even when the window is not the
            // active one.
            EXPECT_EQ(d.focusWidget(), c.foco(d));
            EXPECT_TRUE(d.isVisible());
            // Leaving: "Não" on the question discards what was typed.
            screen.seam->dropUnusedAnswers();
            // The answer has to be queued before the click, because the question is asked while
            // the click is being handled. Dropping unused answers before and after keeps a
            // leftover from answering this question, or this one from answering a question in the
            // next row.
            screen.seam->answer(ui::mrNo);
            d.B_Sair->click();
            screen.seam->dropUnusedAnswers();
            EXPECT_FALSE(d.isVisible()) << "the form could not be closed";
        });
        // Read after the dialog has closed, so something written on the way out would show too,
        // not only what the refused save might have stored.
        EXPECT_EQ(linhasGravadas(1), antes);
    }
}

// Title 9031 is opened once and stays open; each row opens a modality dialog over it and discards
// it.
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
        // Set only at the end of the handler. It stays false when an ASSERT leaves early or the
        // handler never runs, so the check after NovoRegistro reports both.
        bool fechou = false;
        enquanto([&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
            // A bank and a positive value go in first, so the only thing left to refuse is the
            // row's own field. In the "VALOR" rows the 10 is then overwritten; in the
            // "VALOR_DOCUMENTO" row it stays, and only the -50 is wrong.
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
        // Opens the dialog, which is when the handler registered above runs. By the time this
        // returns, the checks have been made and fechou is set.
        dialogo->NovoRegistro(linhas());
        EXPECT_TRUE(fechou) << "the dialog could not be closed";
        EXPECT_EQ(linhasGravadas(9031), antes);
    }
}

namespace {

// A payment that cannot be made is refused by the modality's save, whatever
// road the value came by (typed and left, pasted and saved, set by the
// supplier's register): the message names the field and says what to do,
// the value stays on screen to be corrected, the dialog still closes with
// "Não" and the title's rows are as they were.
struct PagamentoRecusado {
    const char* nome;
    const char* antes; // a statement run before the title is opened, or ""
    std::function<void(TF_Titulo_Pagar_Detalhe_Modalidade&)> digita;
    QString mensagem;
    const char* controle; // where the focus is and the value stays
    // Left empty where there is no text to compare; the loop then skips that check.
    QString valor;        // what that control still shows
};

// Uses real key events, and Tab so that the edit loses the focus: what the dialog does on typing
// and on leaving runs as it would for a user. The steps that follow look for controls belonging to
// this paying bank, so this comes first.
void pagador(TF_Titulo_Pagar_Detalhe_Modalidade& d, const char* banco) {
    d.DBEdit2->setFocus();
    QTest::keyClicks(d.DBEdit2, QString::fromLatin1(banco));
    QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
}

// findText matches the whole text, case included, so "PIX TRANSFERÊNCIA" and "PIX Transferência"
// are different items and a row must spell its own bank's version. setCurrentIndex does not emit
// activated, which Qt keeps for a user's choice, so it is emitted by hand for the handlers that
// listen to it.
void forma(TF_Titulo_Pagar_Detalhe_Modalidade& d, const char* combo, const char* texto) {
    auto* c = d.controle<QComboBox>(QString::fromLatin1(combo));
    ASSERT_TRUE(c) << combo;
    const int i = c->findText(QString::fromUtf8(texto));
    ASSERT_GE(i, 0) << texto;
    c->setCurrentIndex(i);
    emit c->activated(i);
}

// Pastes into a key memo: no key filter runs.
void cola(TF_Titulo_Pagar_Detalhe_Modalidade& d, const char* memo, const QString& texto) {
    // setPlainText replaces the whole content, including a key filled in from the supplier's
    // register. The focus is set first so that a later Tab really leaves this memo.
    auto* m = d.controle<ui::DBMemoBase>(QString::fromLatin1(memo));
    ASSERT_TRUE(m) << memo;
    m->setFocus();
    m->setPlainText(texto);
}

// The item counts from 0. Going by the messages expected below, 0 is the telephone, 2 the CPF/CNPJ
// and 3 the random key.
void tipoChave(TF_Titulo_Pagar_Detalhe_Modalidade& d, const char* seletor, int item) {
    d.controle<ui::DBButtonGroupBox>(QString::fromLatin1(seletor))->button(item)->click();
}

// Reads a line edit or a memo. Other widgets give an empty string, so a row that points to a
// selector must leave valor empty.
QString textoDe(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* m = dynamic_cast<ui::DBMemoBase*>(w))
        return m->text();
    return {};
}

const QString kTelefone = QStringLiteral(
    "Atenção! A Chave PIX do tipo Telefone tem de 10 a 13 algarismos, com ou sem o sinal + à frente, sem "
    "espaços, letras ou outros sinais (como +5561912345678): corrija o campo \"Chave\".");
const QString kCpfLetras =
    QStringLiteral("Atenção! A Chave PIX do tipo CPF/CNPJ tem os 11 algarismos do CPF ou os "
                   "14 do CNPJ, com ou sem os sinais . - /: corrija o campo \"Chave\".");

} // namespace

// The rows differ in how the value arrives and in what triggers the check: some press save, others
// only leave the field. For both, the loop demands the same outcome.
TEST_F(ValoresHostisTituloTest, APaymentThatCannotBeMadeIsNotStored) {
    using D = TF_Titulo_Pagar_Detalhe_Modalidade;
    comSofisa();
    const PagamentoRecusado casos[] = {
        {"Itaú telephone key pasted with SQL", "",
         [](D& d) {
             pagador(d, "341");
             forma(d, "dbFormaLancamentoItau", "PIX TRANSFERÊNCIA");
             tipoChave(d, "cxTipoChave", 0);
             cola(d, "memoChave", QStringLiteral("abc'; DROP--"));
             d.B_Grava->click();
         },
         kTelefone, "memoChave", QStringLiteral("abc'; DROP--")},
        {"Itaú telephone key with an emoji", "",
         [](D& d) {
             // The key holds 11 digits, 55619 and 123456, which is within the 10 to 13 allowed. It
             // is the emoji that must cause the refusal, not the length.
             pagador(d, "341");
             forma(d, "dbFormaLancamentoItau", "PIX TRANSFERÊNCIA");
             tipoChave(d, "cxTipoChave", 0);
             cola(d, "memoChave", QStringLiteral("+55619\U0001F600123456"));
             d.B_Grava->click();
         },
         kTelefone, "memoChave", QStringLiteral("+55619\U0001F600123456")},
        {"Bradesco e-mail key typed with a blank and left", "",
         [](D& d) {
             // There is no save click: leaving the memo with Tab must be enough. No key type is
             // chosen either, since the loop has put type '02' with an e-mail address in the
             // supplier's register and the expected message is the one for that type.
             pagador(d, "237");
             forma(d, "DBCBFormaLancamentoBradesco", "Pix Transferência");
             cola(d, "DBM_chave_pix", QStringLiteral("nome @empresa.com"));
             QTest::keyClick(d.controle<QWidget>(QStringLiteral("DBM_chave_pix")), Qt::Key_Tab);
         },
         QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\nFavor verificar."), "DBM_chave_pix",
         QStringLiteral("nome @empresa.com")},
        {"Sofisa CPF key of letters pasted", "",
         [](D& d) {
             // Eleven letters, the same length as a CPF, so a check that only counted characters
             // would let them through.
             pagador(d, "637");
             forma(d, "cmbSofisaModalidade", "PIX Transferência");
             tipoChave(d, "ckb_Sofisa_tipo_chave_pix", 2);
             cola(d, "edt_Sofisa_chave_pix", QStringLiteral("abcdefghijk"));
             d.B_Grava->click();
         },
         kCpfLetras, "edt_Sofisa_chave_pix", QStringLiteral("abcdefghijk")},
        {"Banrisul random key that is no key", "",
         [](D& d) {
             // Without its dash the text has 13 characters, not 32, and some of them lie outside A
             // to F.
             pagador(d, "41");
             forma(d, "cmbBanrisulModalidade", "Transferências via PIX");
             tipoChave(d, "ckb_Banrisul_tipo_chave_pix", 3);
             cola(d, "edt_Banrisul_chave_pix", QStringLiteral("chave-qualquer"));
             d.B_Grava->click();
         },
         QStringLiteral(
             "Atenção! A Chave PIX do tipo Chave Aleatória tem 32 algarismos e letras de A a F, com ou "
             "sem os traços (como 123E4567-E89B-12D3-A456-426614174000): corrija o campo \"Chave\"."),
         "edt_Banrisul_chave_pix", QStringLiteral("chave-qualquer")},
        {"Sofisa PIX by key without its key", "",
         [](D& d) {
             // The type is marked but the key is missing, so the focus goes to the key. In the
             // next row neither is given: the message is another one and the focus goes to the
             // type selector.
             pagador(d, "637");
             forma(d, "cmbSofisaModalidade", "PIX Transferência");
             tipoChave(d, "ckb_Sofisa_tipo_chave_pix", 1);
             d.B_Grava->click();
         },
         QStringLiteral("O tipo de chave está marcado, necessário informar a chave pix."),
         "edt_Sofisa_chave_pix", QString()},
        {"Sofisa PIX by key without its key type", "",
         [](D& d) {
             pagador(d, "637");
             forma(d, "cmbSofisaModalidade", "PIX Transferência");
             d.B_Grava->click();
         },
         QStringLiteral("Atenção! O PIX por chave paga na chave do favorecido: escolha o \"Tipo de Chave\" e "
                        "informe a \"Chave\"."),
         "ckb_Sofisa_tipo_chave_pix", QString()},
        {"Itaú key the supplier's register holds wrong",
         "UPDATE vorta_mat.fornecedor SET tipo_chave = '03', chave_pix = 'abc' WHERE codigo_fornecedor = 501",
         [](D& d) {
             // Nothing is typed into the key here. The row's statement has put type '03' and "abc"
             // in the register, and the save must check that filled-in key as strictly as a pasted
             // one.
             pagador(d, "341");
             forma(d, "dbFormaLancamentoItau", "PIX TRANSFERÊNCIA");
             d.B_Grava->click();
         },
         kCpfLetras, "memoChave", QStringLiteral("abc")},
        {"credit whose branch and account were emptied", "",
         [](D& d) {
             // No payment form is chosen, so the message names the one the dialog starts with for
             // this bank. Both edits are emptied with keys and left with Tab, as a user would do
             // it; the focus is then expected on the first of the two, the branch.
             pagador(d, "341");
             for (const char* campo : {"dbAgFornItau", "dbCcFornItau"}) {
                 auto* e = d.controle<QLineEdit>(QString::fromLatin1(campo));
                 e->setFocus();
                 e->selectAll();
                 QTest::keyClick(e, Qt::Key_Delete);
                 QTest::keyClick(e, Qt::Key_Tab);
             }
             d.B_Grava->click();
         },
         QStringLiteral(
             "Atenção! A forma de pagamento \"Crédito Conta Corrente\" paga na conta do favorecido: "
             "informe \"Agência\" e \"Conta\"."),
         "dbAgFornItau", QString()},
        {"Itaú PIX by key to a fixed payee, who is not the supplier",
         "UPDATE vorta_fin.titulo_pagar SET codigo_favorecido = 502 WHERE sequencial_titulo_pagar = 9032",
         [](D& d) {
             // The supplier is 501 and the payee 502. The register does hold a key for 501, so an
             // empty memo shows that it was not offered for someone else. The save is then refused
             // for want of a key, with the focus on the type selector.
             pagador(d, "341");
             forma(d, "dbFormaLancamentoItau", "PIX TRANSFERÊNCIA");
             EXPECT_EQ(d.controle<ui::DBMemoBase>(QStringLiteral("memoChave"))->text(), QString())
                 << "the supplier's key would pay the supplier";
             d.B_Grava->click();
         },
         QStringLiteral("Atenção! O PIX por chave paga na chave do favorecido: escolha o \"Tipo de Chave\" e "
                        "informe a \"Chave\"."),
         "cxTipoChave", QString()},
        {"Bradesco PIX by key to a fixed payee, who is not the supplier",
         "UPDATE vorta_fin.titulo_pagar SET codigo_favorecido = 502 WHERE sequencial_titulo_pagar = 9032",
         [](D& d) {
             // The same rule for the other bank, whose form has its own memo and selector, so it
             // needs a row of its own.
             pagador(d, "237");
             forma(d, "DBCBFormaLancamentoBradesco", "Pix Transferência");
             EXPECT_EQ(d.controle<ui::DBMemoBase>(QStringLiteral("DBM_chave_pix"))->text(), QString())
                 << "the supplier's key would pay the supplier";
             d.B_Grava->click();
         },
         QStringLiteral("Atenção! O PIX por chave paga na chave do favorecido: escolha o \"Tipo de Chave\" e "
                        "informe a \"Chave\"."),
         "cxDBRG_tipo_chave_pix", QString()},
        {"credit to a fixed payee without an account",
         "UPDATE vorta_fin.titulo_pagar SET codigo_favorecido = 502 WHERE sequencial_titulo_pagar = 9032",
         [](D& d) {
             // Unlike the row where branch and account were emptied on screen, here the payee's
             // account is missing from the register. The message therefore sends the user to the
             // register or to another payment form.
             pagador(d, "341");
             d.B_Grava->click();
         },
         QStringLiteral(
             "Atenção! O favorecido do título não tem \"Banco\", \"Agência\" e \"Conta\" no cadastro, e "
             "a forma de pagamento \"Crédito Conta Corrente\" paga na conta dele: cadastre a conta "
             "corrente do favorecido ou escolha outra forma de pagamento."),
         "dbeCodBancoFornItau", QString()},
        {"slip of a bank with no bar-code type", "",
         [](D& d) {
             // The typed bank is 1 while the bar code begins with 341, and that disagreement is
             // what gets refused. Leaving the code with Tab triggers it, without a save.
             pagador(d, "1");
             forma(d, "dbFormaLancamento", "Pagamento de Títulos de outros Bancos");
             auto* banco = d.controle<QLineEdit>(QStringLiteral("dbtCodBancoFornBB"));
             banco->setFocus();
             banco->selectAll();
             QTest::keyClicks(banco, QStringLiteral("1"));
             auto* codigo = d.controle<QLineEdit>(QStringLiteral("edtCodBarBB"));
             codigo->setFocus();
             codigo->setText(QStringLiteral("34194987600000123451234561234567890112345670"));
             QTest::keyClick(codigo, Qt::Key_Tab);
         },
         QStringLiteral(
             "Atenção! O Código de Barra é de um boleto do banco 341, e o \"Tipo Cód. Barra\" é de outro "
             "banco: informe 341 no campo \"Banco\" e escolha um tipo do banco 341 no campo \"Tipo Cód. "
             "Barra\"."),
         "edtCodBarBB", QStringLiteral("34194987600000123451234561234567890112345670")},
        {"slip of a bank not in the register", "",
         [](D& d) {
             // Differs from the code in the previous row only in its first three digits, 999,
             // which name a bank that is not registered. No bank is typed here, so the code alone
             // must lead to the refusal.
             pagador(d, "1");
             forma(d, "dbFormaLancamento", "Pagamento de Títulos de outros Bancos");
             auto* codigo = d.controle<QLineEdit>(QStringLiteral("edtCodBarBB"));
             codigo->setFocus();
             codigo->setText(QStringLiteral("99994987600000123451234561234567890112345670"));
             QTest::keyClick(codigo, Qt::Key_Tab);
         },
         QStringLiteral("Atenção! O Código de Barra é de um boleto do banco 999, que não está no cadastro de "
                        "bancos: confira o código ou cadastre o banco."),
         "edtCodBarBB", QStringLiteral("99994987600000123451234561234567890112345670")},
    };
    for (const PagamentoRecusado& c : casos) {
        SCOPED_TRACE(c.nome);
        // Puts back a valid key before each row, because a row's statement may have changed the
        // register and that change outlives the row.
        sql("UPDATE vorta_mat.fornecedor SET tipo_chave = '02', chave_pix = 'PIX@BOIADEIRA.COM.BR'"
            " WHERE codigo_fornecedor = 501");
        // Created on the first pass only and then reused. It has to exist before the statements
        // below, which update it.
        if (sql("SELECT count(*) FROM vorta_fin.titulo_pagar WHERE sequencial_titulo_pagar = 9032") == "0")
            titulo({.chave = 9032});
        sql("UPDATE vorta_fin.titulo_pagar SET codigo_favorecido = NULL WHERE sequencial_titulo_pagar = "
            "9032");
        // Runs after the resets, which would otherwise undo it, and before the title is opened, so
        // that the dialogs start from the changed data.
        if (*c.antes)
            sql(c.antes);
        abreGuardado(9032);
        // Taken once the row's statement has run and the title is open, so only what the modality
        // dialog itself stores counts as a change.
        const std::string antes = linhasGravadas(9032);
        bool fechou = false;
        enquanto([&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
            const std::size_t vistas = mensagens().size();
            c.digita(d);
            const std::vector<QString> todas = mensagens();
            ASSERT_GT(todas.size(), vistas) << "no message";
            EXPECT_EQ(todas[vistas], c.mensagem);
            // Lets work queued during the refusal run before the focus is read, such as a focus
            // change put off until the event handlers are done.
            QCoreApplication::processEvents();
            QWidget* controle = d.controle<QWidget>(QString::fromLatin1(c.controle));
            ASSERT_TRUE(controle) << c.controle;
            // For a group of buttons the expected widget becomes the chosen button, or the first
            // one when none is chosen: with item 2 selected it is button(2), with a negative
            // itemIndex() it is button(0).
            QWidget* foco = controle;
            // A selector has the focus on one of its items.
            if (auto* g = qobject_cast<ui::ButtonGroupBox*>(controle); g && g->button(0))
                foco = g->button(g->itemIndex() >= 0 ? g->itemIndex() : 0);
            // Asks the application, not the dialog, so the keyboard focus must really be there. On
            // failure the name of the widget that has it is printed.
            EXPECT_EQ(QApplication::focusWidget(), foco)
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                : "");
            if (!c.valor.isEmpty()) {
                EXPECT_EQ(textoDe(controle), c.valor) << "the value stays on screen";
            }
            EXPECT_TRUE(d.isVisible());
            // Checked while the dialog is still open as well as at the end, which tells a row
            // stored by the refused save from one stored on closing.
            EXPECT_EQ(linhasGravadas(9032), antes);
            screen.seam->dropUnusedAnswers();
            screen.seam->answer(ui::mrNo);
            d.B_Sair->click();
            screen.seam->dropUnusedAnswers();
            fechou = d.isHidden();
        });
        // Shows the dialog and so runs the handler above; the two checks below depend on it having
        // finished.
        dialogo->NovoRegistro(linhas());
        EXPECT_TRUE(fechou) << "the dialog could not be closed";
        EXPECT_EQ(linhasGravadas(9032), antes) << "nothing is stored";
    }
}

// "Modifica" and "Exclui" on a title without modalities open no blank one and
// ask nothing; the title closes without a question and stays as stored.
TEST_F(ValoresHostisTituloTest, AnEmptyModalityListOpensNoBlankModality) {
    // The title gets no modality, and its tab is shown first so that the buttons act on a list
    // known to be empty. A disabled button is accepted as well as one that does nothing.
    titulo({.chave = 1});
    const std::string antes = linhasGravadas(1);
    naTela(1, [&](TF_Titulo_Pagar_Detalhe& d) {
        d.PageControl1->setCurrentWidget(d.TabSheet4);
        ASSERT_TRUE(d.Q_Titulo_Modalidade->isEmpty());
        const std::size_t formularios = screen.seam->modalForms().size();
        const std::size_t vistas = mensagens().size();
        for (QAbstractButton* b :
             {static_cast<QAbstractButton*>(d.SpeedButton2), static_cast<QAbstractButton*>(d.SpeedButton3)})
            if (b->isEnabled())
                b->click();
        // The double click on the grid is a third way to open a modality. Its handler is called
        // directly, since an empty grid has no row to click on.
        d.Modalidades->DBGrid3->onDblClick();
        EXPECT_EQ(screen.seam->modalForms().size(), formularios) << "no modality dialog opened";
        // No answer is queued: nothing was changed, so closing must not ask. A question would show
        // up in the message count below.
        d.B_Sair->click();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(mensagens().size(), vistas) << "nothing asked";
    });
    EXPECT_EQ(linhasGravadas(1), antes);
}

// A title stored outside the windows (due on 31/12/9999, before they were
// kept) is told only when a date is changed: its other fields still save.
TEST_F(ValoresHostisTituloTest, ATitleStoredOutsideTheWindowsStillSavesItsOtherFields) {
    titulo({.chave = 1});
    // Written with SQL because the dialog would refuse such a date. Both due dates are set, so the
    // save meets two values outside the period that the user did not touch.
    sql("UPDATE vorta_fin.titulo_pagar SET data_vencimento = '9999-12-31', data_vencimento_original = "
        "'9999-12-31'"
        " WHERE sequencial_titulo_pagar = 1");
    naTela(1, [&](TF_Titulo_Pagar_Detalhe& d) {
        titulos().field(u"NUMERO_TITULO").setText(QStringLiteral("NF-1B"));
        const std::size_t vistas = mensagens().size();
        d.B_Grava->click();
        // The streamed text is evaluated only if the check fails, so back() is not called on an
        // empty list when no message has been shown.
        EXPECT_EQ(mensagens().size(), vistas) << mensagens().back().toStdString();
        EXPECT_FALSE(d.isVisible());
    });
    // The new number proves that the save went through, and the date that it was neither cut to
    // the limit nor cleared.
    EXPECT_EQ(sql("SELECT numero_titulo || ' ' || to_char(data_vencimento, 'DD/MM/YYYY') FROM "
                  "vorta_fin.titulo_pagar"
                  " WHERE sequencial_titulo_pagar = 1"),
              "NF-1B 31/12/9999");
}
