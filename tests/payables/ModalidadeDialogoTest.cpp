/*
 * Drives the modality dialog as a user does and checks what it shows, refuses and stores. A
 * typical test prepares rows by SQL, hands enquanto a body to run while the dialog is up, queues
 * the answer to the question asked on leaving, and then calls NovoRegistro or AlteraRegistro,
 * which shows the dialog. That order matters: a body or an answer registered after the call comes
 * too late. Inside the body the checks read the pending row through campo and linhas; after the
 * call they read the database. Conversions of slip lines and amounts are tested without a dialog.
 */
#include "ModalidadeTest.h"

#include "payables/U_Banco.h"
#include "payables/modalidade/PaginaBanco.h"
#include "runtime/Rotinas.h"
#include "runtime/U_Erro.h"

#include <ostream>
#include <set>

#include <QTest>

namespace {

// Gives the parameterised cases readable names. GoogleTest takes letters, digits and underscores
// in them and wants them unique within a suite, so a new caso must keep to that.
template <class T> std::string nomeCaso(const ::testing::TestParamInfo<T>& i) {
    return i.param.caso;
}

using ModalidadeDialogoTest = ModalidadeTest;

// Returns the object names of the visible tabs in tab order. Comparing the whole list also catches
// a page left over from the bank before.
std::vector<QString> abasVisiveis(TF_Titulo_Pagar_Detalhe_Modalidade& d) {
    std::vector<QString> out;
    for (int i = 0; i < d.PageControl1->count(); ++i)
        if (d.PageControl1->isTabVisible(i))
            out.push_back(d.PageControl1->widget(i)->objectName());
    return out;
}

// Picks an item of a combo as the mouse does.
template <class Combo>
void escolheItem(TF_Titulo_Pagar_Detalhe_Modalidade& d, const char* nome, const QString& texto) {
    auto* c = d.controle<Combo>(QString::fromLatin1(nome));
    const int i = c->findText(texto);
    // A failed ASSERT leaves this helper but not the test that called it, so the caller runs on
    // with the item unpicked.
    ASSERT_GE(i, 0) << texto.toStdString();
    // setCurrentIndex alone does not emit activated, which Qt reserves for a choice by the user. A
    // handler connected to that signal would not run without the explicit emit.
    c->setCurrentIndex(i);
    emit c->activated(i);
}

// Follows a new modality from the values copied from the supplier to the page of its bank, then
// changes the bank to see the page replaced. Nothing is saved: the question on leaving is answered
// with no.
TEST_F(ModalidadeDialogoTest, ANewModalityStartsFromTheSupplierAndShowsThePagesOfItsPayingBank) {
    abre({.chave = 9020});
    enquanto([this](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        EXPECT_EQ(d.windowTitle(), "Modalidade de Pagamento");
        EXPECT_EQ(linhas().state(), db::Query::State::Insert);
        EXPECT_TRUE(abasVisiveis(d).empty()) << "no page before the paying bank";
        EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR").asInteger(), 341);
        EXPECT_EQ(campo("CONTA_CORRENTE_FORNECEDOR").asText(), "20771");
        EXPECT_EQ(campo("DIGITO_AGENCIA_FORNECEDOR").asText(), "3");
        EXPECT_TRUE(d.B_AtualizaCadForn->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), d.DBEdit2);
        QTest::keyClicks(d.DBEdit2, "237");
        // Leaving the edit by Tab is what makes the dialog look the bank up, so the layout, the
        // bank names and the page are checked after it and not after the digits.
        QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
        EXPECT_EQ(d.leiaute_pagfor, "CNAB 240");
        EXPECT_EQ(campo("BANCO_MODALIDADE").asText(), "BANCO BRADESCO S.A.");
        EXPECT_EQ(campo("BANCO_CREDITO").asText(), "ITAU UNIBANCO S.A.");
        EXPECT_EQ(abasVisiveis(d), std::vector<QString>{"TabBradescoCNAB240"});
        // The second bank is typed over the first in the same row. The list must then hold TabItau
        // alone, which shows that the Bradesco page was taken away and not just joined by another.
        d.DBEdit2->setFocus();
        d.DBEdit2->clear();
        QTest::keyClicks(d.DBEdit2, "341");
        QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
        EXPECT_EQ(abasVisiveis(d), std::vector<QString>{"TabItau"});
    });
    // The answer is queued before the dialog is shown, since the question comes while NovoRegistro
    // is still running. Answered with no, the inserted row is dropped: the query is back in Browse
    // and holds no record.
    screen.seam->answer(ui::mrNo);
    dialogo->NovoRegistro(linhas());
    EXPECT_EQ(linhas().state(), db::Query::State::Browse);
    EXPECT_EQ(linhas().recordCount(), 0);
}

// A bank that the lookup does not accept gives an error, hides the pages and brings the focus back
// to the edit.
TEST_F(ModalidadeDialogoTest, ABankWithoutElectronicPaymentFilesIsNotFoundAndKeepsTheFocus) {
    abre({.chave = 9021});
    enquanto([this](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        // Bank 341 is entered first so that a page is showing. Otherwise the empty list after 104
        // would prove nothing, because a new modality starts without pages.
        QTest::keyClicks(d.DBEdit2, "341");
        QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
        ASSERT_EQ(abasVisiveis(d), std::vector<QString>{"TabItau"});
        d.DBEdit2->setFocus();
        d.DBEdit2->clear();
        QTest::keyClicks(d.DBEdit2, "104");
        QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
        EXPECT_EQ(ultima(), "Banco não Localizado! Por favor, verifique!");
        EXPECT_EQ(screen.seam->messages().back().type, ui::MsgType::Error);
        EXPECT_TRUE(abasVisiveis(d).empty());
        EXPECT_EQ(QApplication::focusWidget(), d.DBEdit2);
    });
    screen.seam->answer(ui::mrNo);
    dialogo->NovoRegistro(linhas());
}

// The stored row is given both a key and data that do not go with it, a payee bank and a QR code.
// Opening it clears the latter in the pending row and keeps the key; the opposite case, form 47,
// is in AStoredPixByQrCodeOpenedForChangeLosesItsKey.
TEST_F(ModalidadeDialogoTest, AStoredPixByKeyReopensWithoutPayeeBankDataAndQrCode) {
    titulo({.chave = 9022});
    modalidade(51, 9022, "100", "45", 237);
    sql("UPDATE vorta_fin.titulo_pagar_modalidade SET codigo_banco_fornecedor = 1, codigo_agencia_fornecedor "
        "= 10,"
        " conta_corrente_fornecedor = '999', pix_qrcode = 'QR', tipo_chave = '02', chave_pix = 'A@B.COM'"
        " WHERE id_titulo_pagar_modalidade = 51");
    abre({.chave = 9096});
    // The title used to open the screen is not the one under test. Its pending row is given up
    // before the query moves to 9022, and Abre then reads that title's modalities.
    titulos().cancel();
    ASSERT_TRUE(titulos().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {9022}));
    modalidades->Abre();
    enquanto([this](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        EXPECT_EQ(abasVisiveis(d), std::vector<QString>{"TabBradescoCNAB240"});
        EXPECT_TRUE(campo("CODIGO_BANCO_FORNECEDOR").isNull());
        EXPECT_TRUE(campo("CODIGO_AGENCIA_FORNECEDOR").isNull());
        EXPECT_TRUE(campo("CONTA_CORRENTE_FORNECEDOR").isNull());
        EXPECT_TRUE(campo("PIX_QRCODE").isNull());
        EXPECT_EQ(campo("CHAVE_PIX").asText(), "A@B.COM");
    });
    screen.seam->answer(ui::mrNo);
    dialogo->AlteraRegistro(linhas());
}

// Title 9023 gets a fixed payee through codigo_favorecido and 9024 does not. Their modalities are
// otherwise alike, so a difference in the dialog comes from the title.
TEST_F(ModalidadeDialogoTest, AFixedPayeeLocksThePayeeEditsAndTheSupplierUpdate) {
    titulo({.chave = 9023});
    titulo({.chave = 9024});
    sql("UPDATE vorta_fin.titulo_pagar SET codigo_favorecido = 502 WHERE sequencial_titulo_pagar = 9023");
    modalidade(61, 9023, "100", "01", 341);
    modalidade(62, 9024, "100", "01", 341);
    abre({.chave = 9095});
    titulos().cancel();
    // Two titles in a row through the one dialog: the second keeps nothing of the first.
    for (const auto& [chave, fixo] : {std::pair{9023, true}, std::pair{9024, false}}) {
        ASSERT_TRUE(titulos().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {chave}));
        modalidades->Abre();
        enquanto([&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
            EXPECT_EQ(d.B_AtualizaCadForn->isEnabled(), !fixo) << chave;
            for (const char* nome : {"dbeCodBancoFornItau", "dbAgFornItau", "dbCcFornItau",
                                     "edtFavorecidoItau", "edtCnpjCpfItau", "DBEdit4", "DBEdit19"})
                EXPECT_EQ(d.controle<ui::DBEdit>(QString::fromLatin1(nome))->isReadOnly(), fixo) << nome;
            EXPECT_EQ(d.controle<ui::DBButtonGroupBox>(QStringLiteral("rgTipoPessoaItau"))->isReadOnly(),
                      fixo);
            EXPECT_EQ(d.controle<ui::SpeedButton>(QStringLiteral("psqBancoItau1"))->isEnabled(), !fixo);
            // On the fixed title this holds whatever the state of the edit, so the line tests just
            // the second title: the Banco do Brasil page, though not the one showing, must be open
            // again as well.
            EXPECT_FALSE(d.controle<ui::DBEdit>(QStringLiteral("dbAgFornBB"))->isReadOnly() && !fixo);
        });
        screen.seam->answer(ui::mrNo);
        dialogo->AlteraRegistro(linhas());
    }
}

// The lock comes after every page rule of the showing, on every bank page, and
// only what it changed is given back on a title without a fixed payee: F3 in
// a locked bank edit looks nothing up.
TEST_F(ModalidadeDialogoTest, AFixedPayeeStaysFixedOnEveryPageAndAcrossTitles) {
    comSofisa();
    titulo({.chave = 9023});
    titulo({.chave = 9024});
    sql("UPDATE vorta_fin.titulo_pagar SET codigo_favorecido = 502 WHERE sequencial_titulo_pagar = 9023");
    struct Caso {
        int titulo;
        int banco;
        const char* forma;
        // Object name of the edit that receives F3 on a fixed title and that must be open on a
        // free one, except for bank 399, which has its own checks.
        const char* bancoCredito; // the page's payee-bank edit
    };
    // The order is part of the test. For banks 399, 341 and 41 a free title follows a fixed one on
    // the same page, and the last row returns to 341 after four fixed titles on other pages, so a
    // lock that was not given back shows up.
    const Caso casos[] = {
        {9023, 399, "02", "DBEdit6"},
        {9024, 399, "02", "DBEdit6"},
        {9023, 341, "01", "dbeCodBancoFornItau"},
        {9024, 341, "01", "dbeCodBancoFornItau"},
        {9023, 41, "01", "edtBanrisulBancoFornecedor"},
        {9024, 41, "01", "edtBanrisulBancoFornecedor"},
        {9023, 1, "01", "dbeCodBancoForn"},
        {9023, 237, "01", "dbeCodBancoFornBradesco"},
        {9023, 756, "01", "DBEdit156"},
        {9023, 637, "01", "edtSofisaBancoFornecedor"},
        {9024, 341, "01", "dbeCodBancoFornItau"},
    };
    // Every page's payee-bank lookup, and Bradesco's credit and DOC ones.
    const auto pesquisas = [](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        std::vector<ui::SpeedButton*> b = {d.controle<ui::SpeedButton>(QStringLiteral("SpeedButton2")),
                                           d.controle<ui::SpeedButton>(QStringLiteral("SpeedButton3"))};
        for (TPaginaBanco* p : d.findChildren<TPaginaBanco*>())
            if (p->PesquisaBancoCredito)
                b.push_back(p->PesquisaBancoCredito);
        return b;
    };
    // The columns that a fixed payee locks. Names are compared in upper case because an edit may
    // give its field in another case.
    const std::set<QString> colunas = {"CODIGO_BANCO_FORNECEDOR",   "CODIGO_AGENCIA_FORNECEDOR",
                                       "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR",
                                       "DIGITO_CONTA_FORNECEDOR",   "RAZAO_SOCIAL_FAVORECIDO",
                                       "CNPJ_CPF_FAVORECIDO"};
    abre({.chave = 9095});
    titulos().cancel();
    // The number is raised before use, so the eleven cases store modalities 71 to 81.
    int id = 70;
    for (const Caso& c : casos) {
        const bool fixo = c.titulo == 9023;
        SCOPED_TRACE(std::to_string(c.titulo) + " " + std::to_string(c.banco));
        modalidade(++id, c.titulo, "100", c.forma, c.banco);
        // A known payee bank is stored so that the F3 check below can tell whether it was
        // replaced.
        sql("UPDATE vorta_fin.titulo_pagar_modalidade SET codigo_banco_fornecedor = 341"
            " WHERE id_titulo_pagar_modalidade = " +
            std::to_string(id));
        ASSERT_TRUE(titulos().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {c.titulo}));
        modalidades->Abre();
        // The titles gather one modality per case, so by the later cases the list holds several
        // and the one just stored has to be located by its id.
        ASSERT_TRUE(linhas().locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), {id}));
        enquanto([&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
            if (fixo) {
                // A slip's bank is the bank that issued it: it stays open, with its lookup.
                std::set<QWidget*> boletos = {d.controle<QWidget>(QStringLiteral("DBEdit115"))};
                // Pages without a slip part have a null bancoForn and are passed over. Being a
                // set, boletos counts an edit reached twice once; the check for 14 makes sure that
                // the search found the slip edits before they are used as exceptions.
                for (TPaginaBanco* p : d.findChildren<TPaginaBanco*>())
                    if (p->Boleto.bancoForn) {
                        boletos.insert(p->Boleto.bancoForn);
                        EXPECT_TRUE(p->Boleto.pesquisaBanco->isEnabled())
                            << p->Boleto.pesquisaBanco->objectName().toStdString();
                    }
                EXPECT_EQ(boletos.size(), 14u);
                for (ui::DBLineEdit* e : d.findChildren<ui::DBLineEdit*>()) {
                    // Edits bound to another data source are left out, even when their field has
                    // one of these names. For the others, read-only must be the exact opposite of
                    // being a slip's bank edit.
                    if (e->dataSource() == modalidades->DS_Titulo_Modalidade &&
                        colunas.count(e->dataField().toUpper())) {
                        EXPECT_EQ(e->isReadOnly(), !boletos.count(e)) << e->objectName().toStdString();
                    }
                }
                const auto botoes = pesquisas(d);
                EXPECT_EQ(botoes.size(), 14u);
                for (ui::SpeedButton* b : botoes)
                    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
                for (ui::DBButtonGroupBox* r : d.findChildren<ui::DBButtonGroupBox*>()) {
                    if (r->dataField().toUpper() == u"TIPO_PESSOA_FAVORECIDO") {
                        EXPECT_TRUE(r->isReadOnly()) << r->objectName().toStdString();
                    }
                }
                int pedidos = 0;
                // The lookup is replaced by a counter that returns 1. Had F3 got through the lock,
                // pedidos would be 1 and the payee bank would have turned from 341 into 1.
                d.Pesquisa = [&](const PedidoPesquisa&) {
                    ++pedidos;
                    return db::Value(1);
                };
                QTest::keyClick(d.controle<ui::DBEdit>(QString::fromLatin1(c.bancoCredito)), Qt::Key_F3);
                EXPECT_EQ(pedidos, 0);
                EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR").asInteger(), 341);
                // The dialog outlives this callback, while the counter is a local captured by
                // reference. The normal lookup has to be back before the scope ends, for later
                // cases use the same dialog.
                d.Pesquisa = abrePesquisa;
            } else if (c.banco == 399) {
                // "Crédito Administrativo": the agency is typed, the account is not.
                for (const char* nome : {"DBEdit7", "DBEdit9"})
                    EXPECT_FALSE(d.controle<ui::DBEdit>(QString::fromLatin1(nome))->isReadOnly()) << nome;
                for (const char* nome : {"DBEdit8", "DBEdit10"})
                    EXPECT_TRUE(d.controle<ui::DBEdit>(QString::fromLatin1(nome))->isReadOnly()) << nome;
            } else {
                EXPECT_FALSE(d.controle<ui::DBEdit>(QString::fromLatin1(c.bancoCredito))->isReadOnly());
                // These two lookups are checked whichever page is showing, because the lock of the
                // title before reached pages other than its own.
                for (const char* nome : {"psqBancoItau1", "SpeedButton8"})
                    EXPECT_TRUE(d.controle<ui::SpeedButton>(QString::fromLatin1(nome))->isEnabled()) << nome;
                if (c.banco == 41) {
                    EXPECT_FALSE(d.controle<ui::DBEdit>(QStringLiteral("edtBanrisulContaCorrenteFornecedor"))
                                     ->isReadOnly());
                }
            }
        });
        screen.seam->answer(ui::mrNo);
        dialogo->AlteraRegistro(linhas());
        // An answer that no question used would stay queued and reply to a question of the next
        // case.
        screen.seam->dropUnusedAnswers();
    }
}

// Banrisul pays by PIX only with its form of payment, a key type and, but
// for bank data, a key.
struct Banrisul {
    const char* caso;
    const char* forma;
    // Goes into CODIGO_COMPENSACAO; every case here uses 009, so the first one is refused for its
    // form of payment.
    const char* camara;
    const char* tipoChave;
    const char* chave;
    // Empty when the save must succeed. The test reads its first character to choose between the
    // two endings.
    const char* mensagem;
    // Lets GoogleTest print the name of the case in place of the raw bytes of the struct.
    friend std::ostream& operator<<(std::ostream& o, const Banrisul& b) { return o << b.caso; }
};

class GravaBanrisul : public ModalidadeTest, public ::testing::WithParamInterface<Banrisul> {};

// Fills the row directly, saves, and expects either a refusal that leaves it in Insert or exactly
// one stored row.
TEST_P(GravaBanrisul, ChecksThePixChoicesBeforeSaving) {
    const Banrisul b = GetParam();
    abre({.chave = 9025});
    enquanto([&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        campo("CODIGO_BANCO_MODALIDADE").setInteger(41);
        campo("MODALIDADE_PAGAMENTO").setText(QString::fromLatin1(b.forma));
        campo("CODIGO_COMPENSACAO").setText(QString::fromLatin1(b.camara));
        campo("TIPO_CHAVE").setText(QString::fromLatin1(b.tipoChave));
        campo("CHAVE_PIX").setText(QString::fromLatin1(b.chave));
        campo("CODIGO_BANCO_FORNECEDOR").clear();
        d.B_Grava->click();
        if (*b.mensagem) {
            EXPECT_EQ(ultima(), QString::fromUtf8(b.mensagem));
            EXPECT_EQ(screen.seam->messages().back().caption, ".:: Opção Não Disponível ::.");
            EXPECT_EQ(linhas().state(), db::Query::State::Insert);
            campo("CODIGO_BANCO_MODALIDADE").clear();
        }
    });
    // A refused row is still pending when the dialog closes, so the question needs its answer. A
    // saved one leaves nothing to ask, and an answer queued for it would go unused.
    if (*b.mensagem)
        screen.seam->answer(ui::mrNo);
    dialogo->NovoRegistro(linhas());
    EXPECT_EQ(
        sql("SELECT count(*) FROM vorta_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar = 9025"),
        *b.mensagem ? "0" : "1");
}

// The cases get one check further each time. The first fails on form 01, the second has form 45
// but no key type, the third has type 04 but no key, and the fourth is stored without a key
// because type 05 pays by bank data.
INSTANTIATE_TEST_SUITE_P(
    Modalidade, GravaBanrisul,
    ::testing::Values(
        Banrisul{"pixClearingWithCredit", "01", "009", "", "",
                 "Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\""},
        Banrisul{
            "pixWithoutKeyType", "45", "009", "", "",
            "Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo \"Tipo "
            "PIX\" prenchido! Por favor verifique"},
        Banrisul{
            "pixWithoutKey", "45", "009", "04", "",
            "Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo \"CHAVE "
            "PIX\" prenchido! Por favor verifique"},
        Banrisul{"pixByBankData", "45", "009", "05", "", ""}),
    nomeCaso<Banrisul>);

// A refusal by the server, unlike one by the dialog's own checks, comes in the middle of the save.
// The row must survive it with what was typed, so that the user can correct one field and save
// again.
TEST_F(ModalidadeDialogoTest, AServerErrorRollsBackAndKeepsTheRowInEdit) {
    abre({.chave = 9026});
    enquanto([this](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        campo("CODIGO_BANCO_MODALIDADE").setInteger(341);
        // The document has 25 characters, more than the server takes. It is cleared before the
        // second click, and that save goes through.
        campo("CNPJ_CPF_FAVORECIDO").setText(QStringLiteral("1234567890123456789012345"));
        campo("VALOR").setInteger(10);
        d.B_Grava->click();
        // The row began as an insert and is in Edit after the failure. A check for Insert, as
        // after a refusal by the dialog, would fail here.
        EXPECT_EQ(linhas().state(), db::Query::State::Edit);
        EXPECT_FALSE(d.isHidden()) << "the dialog stays for correction";
        campo("CNPJ_CPF_FAVORECIDO").clear();
        d.B_Grava->click();
    });
    // No answer is queued, because the second save leaves no pending change to ask about.
    dialogo->NovoRegistro(linhas());
    EXPECT_EQ(sql("SELECT valor FROM vorta_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar = 9026"),
              "10.00");
}

// The PIX key memos: what may be typed, how long, and the check on leaving.
struct ChavePix {
    const char* selecao;
    const char* memo;
    friend std::ostream& operator<<(std::ostream& o, const ChavePix& c) { return o << c.memo; }
};

class ChaveDePagina : public ModalidadeTest, public ::testing::WithParamInterface<ChavePix> {};

TEST_P(ChaveDePagina, FiltersChecksAndLimitsTheKey) {
    const ChavePix c = GetParam();
    abre({.chave = 9027});
    enquanto([&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        auto* tipo = d.controle<ui::DBButtonGroupBox>(QString::fromLatin1(c.selecao));
        auto* chave = d.controle<ui::DBMemoBase>(QString::fromLatin1(c.memo));
        ASSERT_TRUE(tipo && chave);
        // Longest key by position in the group: telephone 14, e-mail 77, CPF/CNPJ 14, and 40 for
        // the item at index 3. The pages must list their types in this order, since the test picks
        // them by index.
        const int tamanhos[] = {14, 77, 14, 40};
        for (int item = 0; item < 4; ++item) {
            tipo->setItemIndex(item);
            EXPECT_EQ(d.TamanhoMaximo(chave), tamanhos[item]) << item;
        }
        // Telephone: digits only, the country code added.
        tipo->setItemIndex(0);
        chave->setPlainText(QString());
        chave->setFocus();
        // Of the five keys the letter and the dash are dropped, which leaves 123 behind the +55.
        // Backspace then takes the last digit alone and the country code stays.
        QTest::keyClicks(chave, "1a2-3");
        EXPECT_EQ(chave->text(), "+55123");
        QTest::keyClick(chave, Qt::Key_Backspace);
        EXPECT_EQ(chave->text(), "+5512");
        // E-mail.
        tipo->setItemIndex(1);
        chave->setPlainText(QStringLiteral("abc"));
        // The check reports through a message and then throws Abort, so a caller that is saving
        // stops there.
        EXPECT_THROW(d.ChecaChavePix(tipo, chave), db::Abort);
        EXPECT_EQ(ultima(), "O padrão do Tipo Chave E-mail está incorreto\nFavor verificar.");
        // A paste passes the typing limit; the check does not.
        chave->setPlainText(QStringLiteral("a@") + QString(76, u'b'));
        EXPECT_THROW(d.ChecaChavePix(tipo, chave), db::Abort);
        EXPECT_EQ(ultima(), "A Chave PIX deste tipo tem no máximo 77 caracteres!\nFavor verificar.");
        chave->setPlainText(QStringLiteral("a@b.com"));
        // An accepted key is rewritten in capitals in the memo and in the row's field as well, so
        // the caller need not copy it.
        d.ChecaChavePix(tipo, chave);
        EXPECT_EQ(chave->text(), "A@B.COM");
        EXPECT_EQ(campo("CHAVE_PIX").asText(), "A@B.COM");
        // CPF/CNPJ.
        tipo->setItemIndex(2);
        // The same CPF passes bare and with its punctuation, which makes exactly 14 characters.
        // Twelve digits are refused, being neither a CPF of 11 nor a CNPJ of 14, and an empty key
        // passes because this check does not demand one.
        const std::pair<const char*, bool> cpfs[] = {
            {"52998224725", true}, {"529.982.247-25", true}, {"529982247251", false}, {"", true}};
        for (const auto& [texto, aceita] : cpfs) {
            chave->setPlainText(QString::fromLatin1(texto));
            if (aceita)
                EXPECT_NO_THROW(d.ChecaChavePix(tipo, chave)) << texto;
            else
                EXPECT_THROW(d.ChecaChavePix(tipo, chave), db::Abort) << texto;
        }
        chave->setPlainText(QString());
        chave->setFocus();
        QTest::keyClicks(chave, "12ab");
        EXPECT_EQ(chave->text(), "12");
        campo("CODIGO_BANCO_MODALIDADE").clear();
    });
    screen.seam->answer(ui::mrNo);
    dialogo->NovoRegistro(linhas());
}

INSTANTIATE_TEST_SUITE_P(Modalidade, ChaveDePagina,
                         ::testing::Values(ChavePix{"cxTipoChave", "memoChave"},
                                           ChavePix{"cxDBRG_tipo_chave_pix", "DBM_chave_pix"},
                                           ChavePix{"ckb_Sofisa_tipo_chave_pix", "edt_Sofisa_chave_pix"},
                                           ChavePix{"ckb_Banrisul_tipo_chave_pix",
                                                    "edt_Banrisul_chave_pix"}));

// The PIX key takes as many characters as its type allows, whether the type
// was chosen, stored with the row or copied from the supplier.
struct TamanhoChave {
    const char* caso;
    int banco;
    bool guardada; // a stored row; else a new one whose type comes from the supplier
    const char* memo;
    friend std::ostream& operator<<(std::ostream& o, const TamanhoChave& c) { return o << c.caso; }
};

class ChaveInteira : public ModalidadeTest, public ::testing::WithParamInterface<TamanhoChave> {};

TEST_P(ChaveInteira, AnEmailKeyOfSixtyCharactersIsTypedWhole) {
    const TamanhoChave& c = GetParam();
    comSofisa();
    // Sixty characters fit the 77 of an e-mail but not the 40 or 14 of the other types. If the
    // memo had kept the limit of another type, the end of the address would be lost.
    const QString email = QStringLiteral("financeiro.pagamentos.fornecedores@boiadeiras-cerrado.com.br");
    ASSERT_EQ(email.size(), 60);
    // A stored row needs its title and modality in place before the dialog opens. For a new one
    // the title that abre creates is enough.
    if (c.guardada) {
        titulo({.chave = 9164});
        modalidade(164, 9164, "100", "45", c.banco);
        sql("UPDATE vorta_fin.titulo_pagar_modalidade SET tipo_chave = '02', chave_pix = 'A@B.COM',"
            " codigo_compensacao = '009' WHERE id_titulo_pagar_modalidade = 164");
        abre({.chave = 9165});
        titulos().cancel();
        ASSERT_TRUE(titulos().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {9164}));
        modalidades->Abre();
    } else {
        abre({.chave = 9164});
    }
    enquanto([&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        if (!c.guardada) {
            QTest::keyClicks(d.DBEdit2, QString::number(c.banco));
            QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
            // This combo belongs to the Banrisul page, so a new-row case for another bank would
            // need a way of its own to choose the form of payment.
            escolheItem<ui::DBLookupComboBox>(d, "cmbBanrisulModalidade",
                                              QStringLiteral("Transferências via PIX"));
        }
        // Nothing in this test sets the type on a new row: it arrives from the supplier. The limit
        // checked next depends on it, hence the ASSERT.
        ASSERT_EQ(campo("TIPO_CHAVE").asText(), "02");
        auto* memo = d.controle<ui::DBMemoBase>(QString::fromLatin1(c.memo));
        EXPECT_EQ(d.TamanhoMaximo(memo), 77);
        memo->setFocus();
        memo->selectAll();
        QTest::keyClicks(memo, email);
        // Moving the focus away makes the memo hand its text to the row, in capitals. Reading the
        // field earlier would miss the last typed text.
        d.DBEdit2->setFocus();
        EXPECT_EQ(campo("CHAVE_PIX").asText(), email.toUpper());
        campo("CODIGO_BANCO_MODALIDADE").clear();
    });
    screen.seam->answer(ui::mrNo);
    if (c.guardada)
        dialogo->AlteraRegistro(linhas());
    else
        dialogo->NovoRegistro(linhas());
}

// Sofisa appears with a stored row alone, because the new-row branch of the test picks the form
// from Banrisul's combo.
INSTANTIATE_TEST_SUITE_P(
    Modalidade, ChaveInteira,
    ::testing::Values(TamanhoChave{"stored_banrisul", 41, true, "edt_Banrisul_chave_pix"},
                      TamanhoChave{"stored_sofisa", 637, true, "edt_Sofisa_chave_pix"},
                      TamanhoChave{"supplier_type_banrisul", 41, false, "edt_Banrisul_chave_pix"}),
    [](const auto& i) { return std::string(i.param.caso); });

// The payee's account and the bank lookup open with the item at index 4 and are locked with the
// others tried. That item comes last, so the test also shows that an earlier lock is lifted.
TEST_F(ModalidadeDialogoTest, ABanrisulKeyTypeOtherThanBankDataLocksThePayeeAccount) {
    abre({.chave = 9028});
    enquanto([this](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        const std::pair<int, bool> casos[] = {{0, false}, {3, false}, {4, true}};
        for (const auto& [item, editavel] : casos) {
            d.tabBanrisul->ckb_Banrisul_tipo_chave_pix->setItemIndex(item);
            EXPECT_EQ(d.tabBanrisul->edtBanrisulContaCorrenteFornecedor->isReadOnly(), !editavel) << item;
            EXPECT_EQ(d.tabBanrisul->btnBanrisulBancoFornecedor->isEnabled(), editavel) << item;
        }
    });
    screen.seam->answer(ui::mrNo);
    dialogo->NovoRegistro(linhas());
}

// Checks the reordering of a 47-digit line into a 44-digit bar code. Both are validated too, so
// that the sample itself is known to be consistent.
TEST(ModalidadeConversao, ATypeableLineBecomesItsBarCode) {
    const QString linha = QStringLiteral("23793381286000000000401234500708998760000600000");
    ASSERT_TRUE(ValidaLinhaDigitavel(linha));
    // The code takes 2379 from the start, then the general digit 9 and the last 14 digits,
    // 98760000600000, and then the free parts of the three blocks: 33812, 6000000000 and
    // 0123450070. The digits that end the blocks, 8, 4 and 8, are left out, which turns 47 digits
    // into 44.
    const QString codigo = TF_Titulo_Pagar_Detalhe_Modalidade::ConverteLinhaDigitavelCodBarra(linha);
    EXPECT_EQ(codigo, "23799987600006000003381260000000000123450070");
    EXPECT_TRUE(ValidaCodigoBarras(codigo));
    // A short line gives what it has; the block check digits never reach the code.
    EXPECT_EQ(
        TF_Titulo_Pagar_Detalhe_Modalidade::ConverteLinhaDigitavelCodBarra(QStringLiteral("2379338128")),
        "237933812");
}

TEST(ModalidadeConversao, SlipFieldsShowAtMostTwoDecimalsWithAComma) {
    const std::pair<db::Value, const char*> casos[] = {{db::Value(db::Decimal::parse(u"12.5")), "12,5"},
                                                       {db::Value(db::Decimal(12)), "12"},
                                                       {db::Value(db::Decimal::parse(u"12.345")), "12,35"},
                                                       {db::Value(db::Decimal::parse(u"0.10")), "0,1"},
                                                       {db::Value(), "0"}};
    for (const auto& [valor, texto] : casos) {
        EXPECT_EQ(TF_Titulo_Pagar_Detalhe_Modalidade::FormataCampoBoleto(valor), texto);
        // Two values cannot make the round trip: a null comes back as a number, and 12,35 has lost
        // the third decimal of 12.345.
        if (!valor.isNull() && QString::fromLatin1(texto) != u"12,35") {
            EXPECT_EQ(TF_Titulo_Pagar_Detalhe_Modalidade::LeCampoBoleto(QString::fromLatin1(texto)),
                      valor.asDecimal());
        }
    }
    // A point for thousands is not read over but refused, so the reader cannot take 1.234,5 for
    // another amount.
    EXPECT_THROW(TF_Titulo_Pagar_Detalhe_Modalidade::LeCampoBoleto(QStringLiteral("1.234,5")),
                 db::ConversionError);
}

// Follows slip values from the row into the grid and back, then switches from the bar code to the
// typeable line to see the other set of columns.
TEST_F(ModalidadeDialogoTest, TheSlipGridShowsTheMappedColumnsAndWritesThemBack) {
    sql("INSERT INTO vorta_fin.tipo_codbar VALUES (7, 'BOLETO ITAU', 341, 1)");
    // The last value, tipo, decides where a column appears: the two rows with 0 are shown for the
    // bar code and the one with 1 for the typeable line. That is why the grid has two records
    // first and one later.
    sql("INSERT INTO vorta_fin.config_boleto (ordem, codigo_banco, nome_campo, posicao, tamanho, descricao, "
        "tipo)"
        " VALUES (1, 341, 'VALOR_DOCUMENTO', 10, 10, 'VALOR', 0), (2, 341, 'CARTEIRA', 20, 3, 'CARTEIRA', 0),"
        " (3, 341, 'NOSSO_NUMERO', 23, 8, 'NOSSO NUMERO', 1)");
    abre({.chave = 9029});
    enquanto([this](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        campo("CODIGO_BANCO_MODALIDADE").setInteger(341);
        campo("ID_TIPO_CODBAR").setInteger(7);
        campo("VALOR_DOCUMENTO").setDecimal(db::Decimal::parse(u"12.50"));
        // The grid is filled when it is loaded, so the bank, the slip type and the amount have to
        // be in the row before this call.
        d.CarregaGridCamposBoleto();
        ASSERT_TRUE(d.Q_Grid->isOpen());
        ASSERT_EQ(d.Q_Grid->recordCount(), 2) << "only the bar code's slices";
        std::map<QString, QString> valores;
        for (d.Q_Grid->first(); !d.Q_Grid->eof(); d.Q_Grid->next())
            valores[d.Q_Grid->field(u"NOME_CAMPO").asText()] = d.Q_Grid->field(u"VALOR_CAMPO").asText();
        EXPECT_EQ(valores[QStringLiteral("VALOR_DOCUMENTO")], "12,5");
        // A column without a value is shown as a single space and not as an empty text.
        EXPECT_EQ(valores[QStringLiteral("CARTEIRA")], " ");
        // No row can be added.
        EXPECT_THROW(d.Q_Grid->append(), db::Abort);
        // The refused append must not leave a half-made record behind, so the count is taken
        // again.
        EXPECT_EQ(d.Q_Grid->recordCount(), 2);
        // Each column is a record of the grid, so editing one means locating it by NOME_CAMPO
        // first; the loop above left the query at its end.
        ASSERT_TRUE(d.Q_Grid->locate(QStringLiteral("NOME_CAMPO"), {QStringLiteral("VALOR_DOCUMENTO")}));
        d.Q_Grid->edit();
        d.Q_Grid->field(u"VALOR_CAMPO").setText(QStringLiteral("99,9"));
        d.Q_Grid->post();
        ASSERT_TRUE(d.Q_Grid->locate(QStringLiteral("NOME_CAMPO"), {QStringLiteral("CARTEIRA")}));
        d.Q_Grid->edit();
        d.Q_Grid->field(u"VALOR_CAMPO").setText(QStringLiteral("109"));
        d.Q_Grid->post();
        // Posting in the grid is not enough to change the modality. This call carries the values
        // over, reading 99,9 back as the decimal 99.9.
        d.SetaValorCampoBoleto(true);
        EXPECT_EQ(campo("VALOR_DOCUMENTO").asDecimal(), db::Decimal::parse(u"99.9"));
        EXPECT_EQ(campo("CARTEIRA").asText(), "109");
        // The typeable line has its own slices.
        d.controle<ui::RadioGroup>(QStringLiteral("rgTipoLayoutItau"))->setItemIndex(1);
        d.CarregaGridCamposBoleto();
        ASSERT_EQ(d.Q_Grid->recordCount(), 1);
        EXPECT_EQ(d.Q_Grid->field(u"NOME_CAMPO").asText(), "NOSSO_NUMERO");
        campo("CODIGO_BANCO_MODALIDADE").clear();
    });
    screen.seam->answer(ui::mrNo);
    dialogo->NovoRegistro(linhas());
}

} // namespace

namespace {

// Checks both ways from the paying-bank edit to the banks: F3, which returns a code into the row,
// and the button, which opens the register.
TEST_F(ModalidadeDialogoTest, F3PicksAPayingBankAndTheRegisterButtonShowsTheBanks) {
    abre({.chave = 9030});
    QString pesquisa;
    // The stub stands in for the picker, keeps the query it was asked to run and returns 341 as
    // the chosen bank. The text must outlive the modal run, so it is declared outside the
    // callback.
    dialogo->PesquisaBanco = [&](const PedidoPesquisa& pedido) {
        pesquisa = pedido.sql;
        return db::Value(341);
    };
    enquanto([this](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        d.DBEdit2->setFocus();
        QTest::keyClick(d.DBEdit2, Qt::Key_F3);
        EXPECT_EQ(campo("CODIGO_BANCO_MODALIDADE").asInteger(), 341);
        EXPECT_EQ(abasVisiveis(d), std::vector<QString>{"TabItau"});
        // The register is a second modal dialog opened from within the first. Its callback has to
        // be in place before the click, since click returns only after the register has closed.
        screen.seam->whileModal([](QDialog& banco) {
            EXPECT_EQ(banco.objectName(), "F_Banco");
            return ui::mrCancel;
        });
        d.SpeedButton7->click();
        EXPECT_EQ(F_Banco, nullptr) << "the register is released";
    });
    screen.seam->answer(ui::mrNo);
    dialogo->NovoRegistro(linhas());
    // The stub runs no query, so the rule that only banks with an electronic payment file are
    // offered is checked in its text, along with the parameter for the search words.
    EXPECT_TRUE(pesquisa.contains(QStringLiteral("REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL")));
    EXPECT_TRUE(pesquisa.contains(QStringLiteral(":WordSearch")));
}

// The counterpart of the stored PIX by key: with form 47 the QR code stays and the key type and
// key are cleared from the pending row.
TEST_F(ModalidadeDialogoTest, AStoredPixByQrCodeOpenedForChangeLosesItsKey) {
    titulo({.chave = 9031});
    modalidade(71, 9031, "100", "47", 237);
    sql("UPDATE vorta_fin.titulo_pagar_modalidade SET tipo_chave = '02', chave_pix = 'A@B.COM', pix_qrcode = "
        "'QR'"
        " WHERE id_titulo_pagar_modalidade = 71");
    // The supplier's own key is removed as well, because one found there could be offered to a row
    // without a key and the fields would not stay empty.
    sql("UPDATE vorta_mat.fornecedor SET tipo_chave = null, chave_pix = null WHERE codigo_fornecedor = 501");
    abre({.chave = 9094});
    titulos().cancel();
    ASSERT_TRUE(titulos().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {9031}));
    modalidades->Abre();
    enquanto([this](TF_Titulo_Pagar_Detalhe_Modalidade&) {
        EXPECT_TRUE(campo("TIPO_CHAVE").isNull());
        EXPECT_TRUE(campo("CHAVE_PIX").isNull());
        EXPECT_EQ(campo("PIX_QRCODE").asText(), "QR");
    });
    screen.seam->answer(ui::mrNo);
    dialogo->AlteraRegistro(linhas());
}

// A title of a closed entry invoice only shows its modalities; the next
// title's modalities can be changed again in the same dialog.
TEST_F(ModalidadeDialogoTest, AClosedEntryInvoiceLocksTheDialogForItsTitleOnly) {
    // The invoice is closed by its situacao, F. The title is tied to it further down by
    // sequencial_nota_entrada, while 9033 has no such invoice.
    sql("INSERT INTO vorta_mat.nota_entrada (sequencial_nota_entrada, situacao) VALUES (77, 'F')");
    titulo({.chave = 9032, .origem = "M"});
    titulo({.chave = 9033, .origem = "A"});
    sql("UPDATE vorta_fin.titulo_pagar SET sequencial_nota_entrada = 77 WHERE sequencial_titulo_pagar = "
        "9032");
    modalidade(81, 9032, "100", "01", 341);
    modalidade(82, 9033, "100", "01", 341);
    abre({.chave = 9093});
    titulos().cancel();
    // The locked title comes first, so the second pass shows that the buttons and edits are opened
    // again for the next title and not just left as they were built.
    for (const auto& [chave, fechado] : {std::pair{9032, true}, std::pair{9033, false}}) {
        ASSERT_TRUE(titulos().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {chave}));
        modalidades->Abre();
        enquanto([&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
            for (QWidget* w :
                 std::initializer_list<QWidget*>{d.DBEdit2, d.SpeedButton6, d.SpeedButton7, d.B_Novo,
                                                 d.B_Grava, d.B_AtualizaCadForn, d.B_Leitor})
                EXPECT_EQ(w->isEnabled(), !fechado) << chave << " " << w->objectName().toStdString();
            EXPECT_EQ(d.controle<ui::DBEdit>(QStringLiteral("dbCcFornItau"))->isReadOnly(), fechado) << chave;
        });
        // The callback changes no field, and no answer is queued for a question about saving.
        dialogo->AlteraRegistro(linhas());
    }
}

} // namespace

namespace {

// The Bradesco page of the other layouts and the HSBC page open on the
// sub-page of the stored form of payment.
struct Subpagina {
    int banco;
    const char* forma;
    // Object name of the one sub-page that must be visible and current.
    const char* pagina;
    // The caption expected on that sub-page. It is part of the case because one sub-page can serve
    // several forms under different captions.
    const char* titulo;
    bool valorSomenteLeitura;
    friend std::ostream& operator<<(std::ostream& o, const Subpagina& s) {
        // Prints a case as bank and form, such as 237/05.
        return o << s.banco << "/" << s.forma;
    }
};

class SubpaginaDaForma : public ModalidadeTest, public ::testing::WithParamInterface<Subpagina> {};

// Opens a stored modality and checks the sub-page, its caption and whether the amount can be
// typed, for both banks with the same steps.
TEST_P(SubpaginaDaForma, IsTheOnlyOneShown) {
    const Subpagina s = GetParam();
    // With the layout CNAB 240 bank 237 shows another page, TabBradescoCNAB240. The layout is
    // changed so that TabBradesco, the page with the sub-pages, is used.
    sql("UPDATE vorta_fin.banco SET leiaute_pagfor = 'PADRAO' WHERE codigo_banco = 237");
    titulo({.chave = 9040});
    modalidade(91, 9040, "100", s.forma, s.banco);
    abre({.chave = 9092});
    titulos().cancel();
    ASSERT_TRUE(titulos().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {9040}));
    modalidades->Abre();
    enquanto([&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        ui::PageControl* pc = s.banco == 237 ? d.TabBradesco->PageControl2 : d.TabHSBC->PageControl3;
        std::vector<QString> visiveis;
        // TabDDA is left out of the list, so its visibility does not count against the rule of a
        // single sub-page.
        for (int i = 0; i < pc->count(); ++i)
            if (pc->isTabVisible(i) && pc->widget(i) != d.TabBradesco->TabDDA)
                visiveis.push_back(pc->widget(i)->objectName());
        EXPECT_EQ(visiveis, std::vector<QString>{QString::fromLatin1(s.pagina)});
        EXPECT_EQ(pc->currentWidget()->objectName(), s.pagina);
        EXPECT_EQ(pc->tabText(pc->currentIndex()), QString::fromUtf8(s.titulo));
        EXPECT_EQ((s.banco == 237 ? d.TabBradesco->DBEdit1 : d.TabHSBC->DBEdit3)->isReadOnly(),
                  s.valorSomenteLeitura);
    });
    screen.seam->answer(ui::mrNo);
    dialogo->AlteraRegistro(linhas());
}

// The sub-page alone does not decide the rest: 01 and 05 share TabSheet_cc with different
// captions, and 07 and 08 share TabSheet_doc, where the amount is locked for 07 and open for 08.
INSTANTIATE_TEST_SUITE_P(
    Modalidade, SubpaginaDaForma,
    ::testing::Values(Subpagina{237, "01", "TabSheet_cc", "Crédito em Conta Corrente", false},
                      Subpagina{237, "02", "TabSheet_ChequeOp", "Cheque OP", true},
                      Subpagina{237, "05", "TabSheet_cc", "Crédito em Conta Corrente Real Time", false},
                      Subpagina{237, "07", "TabSheet_doc", "TED CIP", true},
                      Subpagina{237, "08", "TabSheet_doc", "TED STR", false},
                      Subpagina{237, "31", "TabSheet_terceiro", "Título de Terceiro", true},
                      Subpagina{399, "02", "TabSheet1", "Crédito Administrativo", false},
                      Subpagina{399, "31", "TabSheet2", "Liquidação de Títulos em Carteira em outros Bancos",
                                false}));

// Calls the exit handlers directly, so neither the focus nor the page on show matters. Each case
// sets the field first, since the handlers depend on what it holds.
TEST_F(ModalidadeDialogoTest, TheSmallHandlersFillWhatIsStillEmpty) {
    abre({.chave = 9041});
    enquanto([this](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        // The balance time of a DOC marks it as another owner's, unless chosen.
        for (const auto& [antes, depois] : {std::pair{"", "C"}, std::pair{"D", "D"}, std::pair{"C", "C"}}) {
            campo("CAMPO_LIVRE").setText(QString::fromLatin1(antes));
            d.TabBradesco->VuviveDBDateTimeEdit4Exit();
            EXPECT_EQ(campo("CAMPO_LIVRE").asText(), depois) << antes;
        }
        // A DOC purpose makes a one-digit account type two digits.
        for (const auto& [antes, depois] :
             {std::pair{"", "01"}, std::pair{"2", "01"}, std::pair{"02", "02"}}) {
            // A one-digit type is replaced and not padded: 2 becomes 01 and not 02. Two digits are
            // left alone.
            campo("TIPO_CONTA").setText(QString::fromLatin1(antes));
            d.TabBradesco->VuviveRadioGroup3Exit();
            EXPECT_EQ(campo("TIPO_CONTA").asText(), depois) << antes;
        }
        campo("FINALIDADE_DOC").clear();
        // The HSBC handler fills the empty purpose with 20, and the Bradesco handler called next
        // finds it filled. The order of the two calls therefore matters.
        d.TabHSBC->FinalidadeHSBCExit();
        EXPECT_EQ(campo("FINALIDADE_DOC").asText(), "20");
        d.TabBradesco->VuviveRadioGroup2Exit();
        EXPECT_EQ(campo("FINALIDADE_DOC").asText(), "20") << "a purpose already chosen stays";
        campo("TIPO_PESSOA_FAVORECIDO").clear();
        // The name is set while the person type is empty; leaving the payee then fills the type
        // with F.
        campo("RAZAO_SOCIAL_FAVORECIDO").setText(QStringLiteral("JOSE DA SILVA"));
        d.FavorecidoExit();
        EXPECT_EQ(campo("TIPO_PESSOA_FAVORECIDO").asText(), "F");
    });
    screen.seam->answer(ui::mrNo);
    dialogo->NovoRegistro(linhas());
}

} // namespace

namespace {

// Every road to a save checks the PIX key: "&Novo" as "&Grava".
TEST_F(ModalidadeDialogoTest, NovoChecksThePixKeyBeforeSaving) {
    abre({.chave = 9042});
    enquanto([this](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        campo("CODIGO_BANCO_MODALIDADE").setInteger(237);
        campo("MODALIDADE_PAGAMENTO").setText(QStringLiteral("45"));
        campo("TIPO_CHAVE").setText(QStringLiteral("02"));
        // For an e-mail key the text lacks the @, so the check refuses it before anything is
        // stored.
        campo("CHAVE_PIX").setText(QStringLiteral("sem-arroba"));
        campo("TIPO_CONTA").setText(QStringLiteral("01"));
        campo("FINALIDADE_DOC").setText(QStringLiteral("20"));
        d.B_Novo->click();
        EXPECT_EQ(ultima(), "O padrão do Tipo Chave E-mail está incorreto\nFavor verificar.");
        // Still in Insert means that the refused row was neither posted nor exchanged for a new
        // one.
        EXPECT_EQ(linhas().state(), db::Query::State::Insert);
        // Every "Cadastrar Bancos" of the dialog opens the register, those
        // of the slip pages that share a name included.
        int botoes = 0;
        // The buttons are found by their hint and not by name, because some of them share a name
        // and a search by name could miss one.
        for (ui::SpeedButton* b : d.findChildren<ui::SpeedButton*>()) {
            if (b->hint() != u"Cadastrar Bancos")
                continue;
            // A callback is registered for each click, as each click opens a register of its own
            // that has to be closed before the loop can go on.
            screen.seam->whileModal([](QDialog&) { return ui::mrCancel; });
            b->click();
            ++botoes;
        }
        // The lower bound keeps the comparison below from passing with no button found at all.
        EXPECT_GE(botoes, 15);
        EXPECT_EQ(std::count(screen.seam->modalForms().begin(), screen.seam->modalForms().end(), "F_Banco"),
                  botoes);
    });
    screen.seam->answer(ui::mrNo);
    dialogo->NovoRegistro(linhas());
    EXPECT_EQ(
        sql("SELECT count(*) FROM vorta_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar = 9042"),
        "0");
}

} // namespace

namespace {

// Bradesco's payment order keeps its instruction, on its own sub-page.
TEST_F(ModalidadeDialogoTest, TheChequeOpInstructionIsStored) {
    sql("UPDATE vorta_fin.banco SET leiaute_pagfor = 'PADRAO' WHERE codigo_banco = 237");
    // The list offers the supplier's PIX key on a row without one; that is the list's own matter.
    sql("UPDATE vorta_mat.fornecedor SET tipo_chave = null, chave_pix = null WHERE codigo_fornecedor = 501");
    abre({.chave = 9163});
    enquanto([this](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        QTest::keyClicks(d.DBEdit2, "237");
        QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
        escolheItem<ui::DBComboBox>(d, "DBComboBox1", QStringLiteral("Cheque OP - Ordem Pagamento"));
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").asText(), "02");
        ASSERT_EQ(d.TabBradesco->PageControl2->currentWidget(), d.TabBradesco->TabSheet_ChequeOp);
        // Checks where the edit sits as well as whether it is shown, since an edit placed outside
        // this sub-page would appear with other forms too.
        EXPECT_TRUE(d.TabBradesco->TabSheet_ChequeOp->isAncestorOf(d.TabBradesco->Edit1));
        EXPECT_FALSE(d.TabBradesco->Edit1->isHidden());
        d.TabBradesco->Edit1->setFocus();
        QTest::keyClicks(d.TabBradesco->Edit1, "PAGAR NA AGENCIA 0901");
        d.B_Grava->click();
    });
    // The click on save ends this visit, so no answer is queued; the third visit, which leaves a
    // change unsaved, needs one.
    dialogo->NovoRegistro(linhas());
    const std::string linha = "SELECT row_to_json(m)::text FROM vorta_fin.titulo_pagar_modalidade m"
                              " WHERE sequencial_titulo_pagar = 9163";
    ASSERT_EQ(sql("SELECT instrucao FROM vorta_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar = "
                  "9163"),
              "PAGAR NA AGENCIA 0901");
    // The whole row is kept as JSON. Saving it again untouched must give the same text, so a
    // column altered by merely opening and saving would be noticed.
    const std::string antes = sql(linha);
    modalidades->Abre();
    enquanto([this](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        EXPECT_EQ(d.TabBradesco->Edit1->text(), "PAGAR NA AGENCIA 0901");
        d.B_Grava->click();
    });
    dialogo->AlteraRegistro(linhas());
    EXPECT_EQ(sql(linha), antes);
    // A credit in account sends no instruction.
    modalidades->Abre();
    enquanto([this](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        escolheItem<ui::DBComboBox>(d, "DBComboBox1", QStringLiteral("Crédito Conta Corrente"));
        // The instruction is cleared in the pending row as soon as the form changes, not at the
        // save. The answer no then leaves the stored row as it was.
        EXPECT_TRUE(campo("INSTRUCAO").isNull());
    });
    screen.seam->answer(ui::mrNo);
    dialogo->AlteraRegistro(linhas());
}

} // namespace

namespace {

// Two users change modality 81 of title 9040: the other one stores a new
// amount first. This one's amount is refused with the rows-changed message,
// the dialog stays with the row in edit and nothing is written; the list
// read again takes the other's amount and the change saves.
TEST_F(ModalidadeDialogoTest, AModalitySaveOverAnotherUsersSavedChangeIsRefusedAndKeepsTheRow) {
    abre({.chave = 9040});
    modalidade(81, 9040, "100");
    modalidades->Abre();
    // A connection of its own plays the other user, so its update does not pass through the query
    // that the dialog is editing.
    const auto outra = testDb.connect();
    enquanto([&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        // The update runs while the dialog is open, after the row was read with 100. The save of
        // 120 thus starts from an amount that is no longer the stored one.
        fixtures::exec(outra.get(), "UPDATE vorta_fin.titulo_pagar_modalidade SET valor = 150"
                                    " WHERE id_titulo_pagar_modalidade = 81");
        campo("VALOR").setInteger(120);
        d.B_Grava->click();
        ASSERT_NE(F_Erro, nullptr);
        // One message serves a row that has vanished and a row that was changed, so it does not
        // tell the user which of the two happened.
        EXPECT_EQ(F_Erro->sMensagemTecnica.toStdString(),
                  "Falha na gravação: o registro não foi encontrado ou foi alterado por outro usuário.");
        EXPECT_EQ(linhas().state(), db::Query::State::Edit);
        EXPECT_FALSE(d.isHidden()) << "the dialog stays";
        // Both sides are checked: the typed 120 is still in the dialog and the other user's 150 is
        // still in the database.
        EXPECT_EQ(campo("VALOR").asInteger(), 120);
        EXPECT_EQ(daModalidade("valor", 81), "150.00");
    });
    screen.seam->answer(ui::mrNo);
    dialogo->AlteraRegistro(linhas());
    EXPECT_EQ(daModalidade("valor", 81), "150.00");
    // The row may still be in edit after the refusal. It is given up before the list is read
    // again, so that the next visit starts from the stored values.
    if (linhas().state() != db::Query::State::Browse)
        linhas().cancel();
    modalidades->Abre();
    ASSERT_TRUE(linhas().locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), {81}));
    enquanto([&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        // Having read 150, the dialog now starts from the stored amount, and the same change to
        // 120 is accepted.
        EXPECT_EQ(campo("VALOR").asInteger(), 150);
        campo("VALOR").setInteger(120);
        d.B_Grava->click();
    });
    dialogo->AlteraRegistro(linhas());
    EXPECT_EQ(daModalidade("valor", 81), "120.00");
}

} // namespace

namespace {

// The payee's branch, account and check digits as banks take them, and a
// document of the person type chosen: each refused at its field with its
// caption, the dialog still closes and nothing is stored; valid, they are.
TEST_F(ModalidadeDialogoTest, ThePayeesBankDataAndDocumentAreRefusedAtTheirFields) {
    const struct {
        const char* nome;
        const char* campo;
        const char* valor;
        const char* pessoa;
        // Object name of the edit that must have the focus after the refusal, so the user lands on
        // the value to correct.
        const char* controle;
        QString mensagem;
    } casos[] = {
        {"branch with letters", "CODIGO_AGENCIA_FORNECEDOR", "AB-CD", "F", "dbAgFornItau",
         QStringLiteral(
             "Atenção! O campo \"Agência\" aceita só algarismos: informe \"AB-CD\" sem letras, pontos "
             "ou traço, e o dígito verificador no campo \"Dígito\".")},
        {"account with letters", "CONTA_CORRENTE_FORNECEDOR", "12a-4.5", "F", "dbCcFornItau",
         QStringLiteral("Atenção! O campo \"Conta\" aceita só algarismos: informe \"12a-4.5\" sem letras, "
                        "pontos ou traço, e o dígito verificador no campo \"Dígito\".")},
        {"branch check digit with a dash", "DIGITO_AGENCIA_FORNECEDOR", "3-", "F", "dbDigAgFornItau",
         QStringLiteral("Atenção! O campo \"Dígito\" da Agência aceita só algarismos ou a letra do dígito "
                        "verificador (como X): informe \"3-\" sem pontos, traço ou espaços.")},
        {"account check digit with a dot", "DIGITO_CONTA_FORNECEDOR", "0.", "F", "dbDigCcFornItau",
         QStringLiteral("Atenção! O campo \"Dígito\" da Conta aceita só algarismos ou a letra do dígito "
                        "verificador (como X): informe \"0.\" sem pontos, traço ou espaços.")},
        {"CNPJ of a natural person", "CNPJ_CPF_FAVORECIDO", "04.252.011/0001-10", "F", "edtCnpjCpfItau",
         QStringLiteral(
             "Atenção! O campo \"CNPJ/CPF\" do favorecido tem 14 algarismos, de pessoa jurídica, e "
             "o Tipo de Pessoa é Física: corrija o documento ou escolha Jurídica.")},
        {"CPF of a legal entity", "CNPJ_CPF_FAVORECIDO", "529.982.247-25", "J", "edtCnpjCpfItau",
         QStringLiteral("Atenção! O campo \"CNPJ/CPF\" do favorecido tem 11 algarismos, de pessoa física, e "
                        "o Tipo de Pessoa é Jurídica: corrija o documento ou escolha Física.")},
    };
    abre({.chave = 9020});
    const auto guardadas = [this] {
        // Takes all modalities and not just this title's, so a row stored under another title
        // would show. With no rows string_agg gives null, which coalesce turns into an empty text
        // that can be compared.
        return sql(
            "SELECT coalesce(string_agg(row_to_json(m)::text, '|' ORDER BY id_titulo_pagar_modalidade),"
            " '') FROM vorta_fin.titulo_pagar_modalidade m");
    };
    const std::string antes = guardadas();
    // Typing the bank brings up the Itaú page, which holds the edits named in the cases. The
    // person type is set here because the document checks compare against it.
    const auto pagaPeloItau = [this](TF_Titulo_Pagar_Detalhe_Modalidade& d, const char* pessoa) {
        d.DBEdit2->setFocus();
        QTest::keyClicks(d.DBEdit2, "341");
        QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
        campo("VALOR").setInteger(10);
        campo("TIPO_PESSOA_FAVORECIDO").setText(QString::fromLatin1(pessoa));
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        enquanto([&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
            pagaPeloItau(d, caso.pessoa);
            // The value goes straight into the field, so it reaches the check at the save even if
            // the edit would not let it be typed.
            campo(caso.campo).setText(QString::fromUtf8(caso.valor));
            // Counting from here makes sure that the refusal gives one message and no more,
            // whatever earlier cases have already reported.
            const std::size_t vistas = mensagens().size();
            d.B_Grava->click();
            EXPECT_EQ(mensagens().size(), vistas + 1);
            EXPECT_EQ(ultima(), caso.mensagem);
            EXPECT_FALSE(d.isHidden());
            // There may be no focused widget at all. The empty name then fails the comparison
            // instead of a null pointer being followed.
            EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                  : "",
                      caso.controle);
            EXPECT_EQ(guardadas(), antes);
            screen.seam->answer(ui::mrNo);
            // The dialog is left from inside the callback, which shows that a refused value does
            // not trap the user in it.
            d.B_Sair->click();
            EXPECT_TRUE(d.isHidden());
            // An answer left over here would reply to a question of the next case.
            screen.seam->dropUnusedAnswers();
        });
        dialogo->NovoRegistro(linhas());
        EXPECT_EQ(guardadas(), antes);
    }
    // As banks write them, with a check digit X, they are stored.
    enquanto([&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        // With J the document 04.252.011/0001-10 is accepted, the same one that was refused with F
        // above. The type is what makes the difference.
        pagaPeloItau(d, "J");
        campo("CODIGO_AGENCIA_FORNECEDOR").setText(QStringLiteral("0123"));
        campo("DIGITO_AGENCIA_FORNECEDOR").setText(QStringLiteral("X"));
        campo("CONTA_CORRENTE_FORNECEDOR").setText(QStringLiteral("0045678"));
        campo("DIGITO_CONTA_FORNECEDOR").setText(QStringLiteral("9"));
        campo("CNPJ_CPF_FAVORECIDO").setText(QStringLiteral("04.252.011/0001-10"));
        d.B_Grava->click();
        EXPECT_TRUE(d.isHidden());
    });
    dialogo->NovoRegistro(linhas());
    // The branch 0123 comes back as 123 while the account 0045678 keeps its zeros. concat_ws skips
    // nulls, so a column that was not stored would shorten the text and fail the comparison.
    EXPECT_EQ(sql("SELECT concat_ws(':', codigo_agencia_fornecedor, digito_agencia_fornecedor,"
                  " conta_corrente_fornecedor, digito_conta_fornecedor, tipo_pessoa_favorecido,"
                  " cnpj_cpf_favorecido) FROM vorta_fin.titulo_pagar_modalidade"
                  " WHERE sequencial_titulo_pagar = 9020"),
              "123:X:0045678:9:J:04.252.011/0001-10");
}

} // namespace
// A modality being typed is a change: leaving its dialog by Esc or Sair asks,
// and stores it, drops it or stays as answered; one the server refuses keeps
// the dialog open on it.
struct SaidaComModalidade {
    const char* caso;
    bool esc;
    int resposta;
    // Empty, or a text of 25 characters that the server refuses, to make the save after a yes
    // fail.
    const char* documento;
    // The amount expected in the database afterwards: 150.00 when the typed row was stored, 100.00
    // when it was not.
    const char* gravado;
    // Whether the dialog must be gone after the answer.
    bool fecha;
    friend std::ostream& operator<<(std::ostream& o, const SaidaComModalidade& c) { return o << c.caso; }
};

class SaidaComModalidadeTest : public ModalidadeTest,
                               public ::testing::WithParamInterface<SaidaComModalidade> {};

// Changes the amount from 100 to 150, leaves by Esc or Sair and compares the dialog and the stored
// amount with the case.
TEST_P(SaidaComModalidadeTest, AsksAboutTheTypedRow) {
    const SaidaComModalidade& c = GetParam();
    titulo({.chave = 9022});
    modalidade(51, 9022, "100");
    abre({.chave = 9096});
    titulos().cancel();
    ASSERT_TRUE(titulos().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {9022}));
    modalidades->Abre();
    // Set by the callback and checked at the end. If the dialog did not open, the checks inside
    // would be skipped without a failure.
    bool aberto = false;
    enquanto([&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        aberto = true;
        campo("VALOR").setInteger(150);
        campo("CNPJ_CPF_FAVORECIDO").setText(QString::fromLatin1(c.documento));
        // The focus is put on a known edit so that Esc is sent to a control of this dialog.
        d.DBEdit2->setFocus();
        screen.seam->answer(c.resposta);
        if (c.esc)
            QTest::keyClick(d.DBEdit2, Qt::Key_Escape);
        else
            d.B_Sair->click();
        // No answer left over proves that the question was asked; closing without it would leave
        // one.
        EXPECT_EQ(screen.seam->unusedAnswers(), 0u);
        EXPECT_EQ(d.isVisible(), !c.fecha);
        if (!c.fecha) {
            EXPECT_EQ(linhas().state(), db::Query::State::Edit) << "the row stays as typed";
            // The dialog is still open with a pending row and the queued answer is used up.
            // Dropping the row avoids a second question when the dialog is closed after the
            // callback.
            linhas().cancel();
        }
    });
    dialogo->AlteraRegistro(linhas());
    EXPECT_TRUE(aberto);
    // The first message is the one checked, because in the refused case others may follow it.
    EXPECT_EQ(mensagens().front(), QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    EXPECT_EQ(daModalidade("valor", 51), c.gravado);
}

// A yes stores 150.00 by either way out, and a no or a cancel keeps 100.00. The last case also
// answers yes, but the server refuses the document, so it ends like a cancel with the dialog open.
INSTANTIATE_TEST_SUITE_P(
    Casos, SaidaComModalidadeTest,
    ::testing::Values(SaidaComModalidade{"EscYesStores", true, ui::mrYes, "", "150.00", true},
                      SaidaComModalidade{"SairYesStores", false, ui::mrYes, "", "150.00", true},
                      SaidaComModalidade{"EscNoDrops", true, ui::mrNo, "", "100.00", true},
                      SaidaComModalidade{"EscCancelStays", true, ui::mrCancel, "", "100.00", false},
                      SaidaComModalidade{"RefusedRowKeepsTheDialog", true, ui::mrYes,
                                         "1234567890123456789012345", "100.00", false}),
    nomeCaso<SaidaComModalidade>);
