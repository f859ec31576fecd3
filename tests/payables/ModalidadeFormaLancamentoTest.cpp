/*
 * Drives the payment-modality dialog of a payable title, bank by bank, and checks which controls
 * it shows, what its rules write on the row and what reaches the database. A typical test prepares
 * rows with sql(), opens a title with abre(), hands enquanto() a callback holding the user's
 * steps, then calls NovoRegistro or AlteraRegistro, during which the callback runs with the
 * dialog. The order matters: callback and message answers have to be in place before that call.
 * Other tests never open the dialog on a row; they compare the names held in rules, tables and
 * handler sources with the controls it really has.
 */
#include "ModalidadeTest.h"

#include "payables/Modalidade_Bancos.h"
#include "payables/Modalidade_CodBarras.h"
#include "payables/Modalidade_FormaLancamento.h"
#include "payables/Modalidade_Tributos.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <ostream>
#include <set>

namespace {

using ModalidadeFormaTest = ModalidadeTest;

// Chooses an item as a user would. In Qt, setCurrentIndex from code doesn't emit activated, so the
// signal is emitted by hand; without it a handler connected to activated wouldn't run. The text
// has to match an item of the combo. A failed ASSERT leaves this helper only, and the calling test
// goes on with the combo untouched.
void escolhe(TF_Titulo_Pagar_Detalhe_Modalidade& d, const char* combo, const QString& texto) {
    auto* c = d.controle<ui::DBComboBox>(QString::fromLatin1(combo));
    const int i = c->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString();
    c->setCurrentIndex(i);
    emit c->activated(i);
}

TEST_F(ModalidadeFormaTest, SantanderCreditNeedsASantanderAccount) {
    // DO UPDATE, not DO NOTHING, so that a bank 33 already in the table also gets electronic
    // remittance and the PADRAO layout this test relies on.
    sql("INSERT INTO vorta_fin.banco (codigo_banco, nome, remessa_pagamento_eletronico, leiaute_pagfor)"
        " VALUES (33, 'BANCO SANTANDER', 1, 'PADRAO') ON CONFLICT (codigo_banco) DO UPDATE"
        " SET remessa_pagamento_eletronico = 1, leiaute_pagfor = 'PADRAO'");
    abre({.chave = 9103});
    enquanto([this](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        QTest::keyClicks(d.DBEdit2, "33");
        // Tab takes the focus out of the bank field; what the test expects of the new paying bank
        // is checked after that, not after the digits.
        QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
        // The starting point for the warning: the supplier's bank is 341, not Santander's 33.
        ASSERT_EQ(campo("CODIGO_BANCO_FORNECEDOR").asInteger(), 341);
        escolhe(d, "dbFormaLancamentoSantander", QStringLiteral("Crédito em Conta Corrente"));
        EXPECT_EQ(ultima(),
                  "Atenção !\r\n\r\nÉ necessário que o fornecedor, possua uma conta no Banco Santander "
                  "para efetuar o pagamento!!");
        // The warning doesn't stop the choice. The form is written all the same, with clearing
        // house 000, and the supplier's bank goes from 341 to 33.
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").asText(), "01");
        EXPECT_EQ(campo("DESCRICAO_MODALIDADE").asText(), "Crédito em Conta Corrente");
        EXPECT_EQ(campo("CODIGO_COMPENSACAO").asText(), "000");
        EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR").asInteger(), 33);
        // The number of messages is kept because the last text can't show silence: ultima() would
        // still give the earlier warning.
        const auto antes = mensagens().size();
        // Chosen again with bank 33 it says nothing more.
        escolhe(d, "dbFormaLancamentoSantander", QStringLiteral("Crédito em Conta Corrente"));
        EXPECT_EQ(mensagens().size(), antes);
        // A tax form writes its code.
        escolhe(d, "dbFormaLancamentoSantander", QStringLiteral("Tributo - DARF Normal"));
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").asText(), "16");
    });
    // Given before the dialog opens, since NovoRegistro runs the whole session. Tests that leave
    // without clicking B_Grava answer No like this; sessions that save need no answer.
    screen.seam->answer(ui::mrNo);
    dialogo->NovoRegistro(linhas());
}

TEST_F(ModalidadeFormaTest, BradescoCnab240PixTransferCopiesTheSupplierKey) {
    abre({.chave = 9104});
    enquanto([this](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        QTest::keyClicks(d.DBEdit2, "237");
        QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
        escolhe(d, "DBCBFormaLancamentoBradesco", QStringLiteral("Pix Transferência"));
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").asText(), "45");
        // The supplier's own key and its type arrive with the form, without a key being typed
        // here.
        EXPECT_EQ(campo("CHAVE_PIX").asText(), "PIX@BOIADEIRA.COM.BR");
        EXPECT_EQ(campo("TIPO_CHAVE").asText(), "02");
        // A PIX by key carries no supplier account, so the bank is expected null, unlike the
        // Santander credit above, which fills it in.
        EXPECT_TRUE(campo("CODIGO_BANCO_FORNECEDOR").isNull());
    });
    screen.seam->answer(ui::mrNo);
    dialogo->NovoRegistro(linhas());
}

// Banco do Brasil's and HSBC's forms of payment are chosen with the mouse
// only: keys on their combos neither move the item nor write the row.
TEST_F(ModalidadeFormaTest, KeysOnTheMouseOnlyCombosChangeNothing) {
    struct Caso {
        const char* banco;
        const char* combo;
        // The form to choose first, or nullptr to take item 1 of the combo, whatever its text is.
        const char* forma;
    };
    const Caso casos[] = {{"1", "dbFormaLancamento", "Tributo - DARF Normal"},
                          {"399", "DBComboBox2", nullptr}};
    abre({.chave = 9190});
    enquanto([this, &casos](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.combo);
            d.DBEdit2->setFocus();
            // Both banks are typed in the same session. Selecting the old number first makes the
            // keys replace it; otherwise 399 could be added to the 1 of the first case.
            d.DBEdit2->selectAll();
            QTest::keyClicks(d.DBEdit2, c.banco);
            QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
            auto* combo = d.controle<ui::DBComboBox>(QString::fromLatin1(c.combo));
            if (c.forma)
                escolhe(d, c.combo, QString::fromUtf8(c.forma));
            else
                escolhe(d, c.combo, combo->itemText(1));
            // Read after the mouse-like choice and before the keys, so the comparison holds
            // whatever form the case started from.
            const int item = combo->currentIndex();
            const QString forma = campo("MODALIDADE_PAGAMENTO").asText();
            combo->setFocus();
            // In a plain Qt combo the arrows step, End and Home go to the ends and a letter
            // searches by text. Down and Up alone would cancel each other out; with item 1 chosen,
            // Home would show up as a move to item 0.
            for (const auto tecla : {Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_Home, Qt::Key_C})
                QTest::keyClick(combo, tecla);
            EXPECT_EQ(combo->currentIndex(), item);
            EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").asText(), forma);
        }
    });
    screen.seam->answer(ui::mrNo);
    dialogo->NovoRegistro(linhas());
}

// The same steps as escolhe(), for the lookup combos of the newer banks. They are another class,
// and the control is fetched by its type as well as its name.
void escolheLista(TF_Titulo_Pagar_Detalhe_Modalidade& d, const char* combo, const QString& texto) {
    auto* c = d.controle<ui::DBLookupComboBox>(QString::fromLatin1(combo));
    const int i = c->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString();
    c->setCurrentIndex(i);
    emit c->activated(i);
}

TEST_F(ModalidadeFormaTest, TheNewerBanksListsFollowThePayingBank) {
    abre({.chave = 9105});
    enquanto([this](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        QTest::keyClicks(d.DBEdit2, "41");
        QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
        // Each list holds exactly the paying bank's rows of its view (the views hold other banks too).
        const std::pair<const char*, const char*> listas[] = {
            {"Q_ModalidadePagFor", "v_descricao_modalidade_pagto"},
            {"Q_FinalidadeDocPagto", "v_finalidade_doc_pagto"},
            {"Q_CompTipoServicoPagto", "v_comp_tipo_servico_pagto"},
            {"Q_FinalidadeTedPagto", "v_finalidade_ted_pagto"}};
        for (const auto& [nome, visao] : listas) {
            // The queries are children of the dialog, so they are found by object name like its
            // controls.
            auto* q = d.findChild<db::Query*>(QString::fromLatin1(nome));
            ASSERT_TRUE(q->isOpen()) << nome;
            const std::string deste =
                sql(std::string("SELECT count(*) FROM vorta_fin.") + visao + " WHERE codigo_banco = 41");
            // Guards the comparison below: with no rows for bank 41, an empty list would match a
            // count of 0 and prove nothing.
            EXPECT_NE(deste, "0") << nome;
            // Rows of other banks have to exist too. If the view held bank 41 alone, a query
            // without the bank filter would give the same count.
            EXPECT_NE(
                sql(std::string("SELECT count(*) FROM vorta_fin.") + visao + " WHERE codigo_banco <> 41"),
                "0")
                << nome;
            // sql() returns text, so the record count is turned into text before the two are
            // compared.
            EXPECT_EQ(std::to_string(q->recordCount()), deste) << nome;
        }
        // PIX on the clearing house only for the PIX form.
        escolheLista(d, "cmbBanrisulModalidade", QStringLiteral("Crédito em Conta Corrente"));
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").asText(), "01");
        EXPECT_EQ(campo("DESCRICAO_MODALIDADE").asText(), "Crédito em Conta Corrente");
        // Enabled by hand because Qt's click() does nothing on a disabled button, and this form of
        // payment may leave the group disabled. The rule under test is the one that answers the
        // click.
        d.tabBanrisul->rgpBanrisulCamaraCompensacao->setEnabled(true);
        // Item 2 is the PIX clearing house. The form chosen above is a credit to account, so the
        // click has to bring up the refusal.
        d.tabBanrisul->rgpBanrisulCamaraCompensacao->button(2)->click();
        EXPECT_EQ(ultima(),
                  "Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"");
    });
    screen.seam->answer(ui::mrNo);
    dialogo->NovoRegistro(linhas());
}

} // namespace

namespace {

// The names a rule or handler addresses that the dialog does not have.
class Ausentes {
public:
    // Keeps a reference, so the dialog has to outlive this object. Names are gathered through the
    // whole test and reported once at the end, which shows every gap in one run instead of the
    // first one.
    explicit Ausentes(const QObject& dialogo) : dialogo_(dialogo) {}

    // findChild searches at any depth and QObject accepts any class, so pages, panels, edits and
    // queries all count. The set keeps a missing name once, however many combinations ask for it.
    void nome(const QString& n) {
        if (!dialogo_.findChild<QObject*>(n))
            faltam_.insert(n);
    }
    // A nullptr is skipped: the page tables use it for a member that a bank's page doesn't have.
    void nome(const char* n) {
        if (n)
            nome(QString::fromLatin1(n));
    }
    // Checks a radio item by its number. A missing group and a group without that button are
    // reported alike, in the form "cxDBRG_itau_pix[4]".
    void item(const QString& grupo, int i) {
        auto* g = dialogo_.findChild<ui::ButtonGroupBox*>(grupo);
        if (!g || !g->button(i))
            faltam_.insert(grupo + QStringLiteral("[%1]").arg(i));
    }
    // Walks every part of a display state that names a control. In most maps only the key matters,
    // because the value is the state to apply; in selecoes the value is itself a radio item and in
    // itens the key is a group and item pair, so those go through item().
    void estado(const formalancamento::Estado& st) {
        // The four maps share one type, which lets a single loop take them; the list copies them.
        for (const auto& m : {st.abas, st.visiveis, st.habilitados, st.editaveis})
            for (const auto& [n, v] : m)
                nome(n);
        for (const QString& n : st.ativas)
            nome(n);
        for (const auto& [n, v] : st.legendas)
            nome(n);
        for (const auto& [n, v] : st.maximos)
            nome(n);
        for (const auto& [n, v] : st.selecoes)
            item(n, v);
        for (const auto& [chave, v] : st.itens)
            item(chave.first, chave.second);
        // A step with an empty target addresses no control, so there is nothing to look up.
        for (const formalancamento::Passo& p : st.passos)
            if (!p.alvo.isEmpty())
                nome(p.alvo);
    }
    // The set is sorted, so the failure text lists the names in the same order on each run.
    std::string lista() const { return QStringList(faltam_.begin(), faltam_.end()).join(u' ').toStdString(); }
    bool vazio() const { return faltam_.empty(); }

private:
    const QObject& dialogo_;
    std::set<QString> faltam_;
};

// Every page, panel, control and radio item the display state of any bank and
// form of payment names is one of the dialog's, so no rule falls on nothing.
TEST_F(ModalidadeFormaTest, EveryControlTheDisplayNamesIsInTheDialog) {
    using namespace formalancamento;
    // The empty code is a row with no form chosen yet. The three-digit codes are kept apart
    // because the loop below makes two-digit ones only; 071 and 073 are forms of bank 745 in the
    // display cases further down.
    QStringList codigos = {QString(),
                           QStringLiteral("071"),
                           QStringLiteral("072"),
                           QStringLiteral("073"),
                           QStringLiteral("081"),
                           QStringLiteral("083")};
    // Width 2 filled with zeros: 1 gives "01" and 99 gives "99". Codes without a form are wanted
    // too, since a stored row may hold one and the display still has to name real controls.
    for (int i = 1; i < 100; ++i)
        codigos << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    for (const char* c : {"CC", "DOC", "TED", "CHQ", "CAB", "COB"})
        codigos << QString::fromLatin1(c);
    Ausentes faltam(*dialogo);
    // Twelve banks, 111 codes and 8 variants make 10656 inputs. Each goes through both rule
    // functions, most of them in pairings of bank and code that no user would choose.
    for (std::int64_t banco : {1, 33, 41, 237, 341, 356, 399, 409, 422, 637, 745, 756})
        for (const QString& codigo : codigos)
            for (int variante = 0; variante < 8; ++variante) {
                Entrada e;
                e.banco = banco;
                e.codigo = codigo;
                // The variant's bits are the switches: bit 0 for a new row, bit 1 for FGTS, bit 2
                // for the layout. Variant 5 is 101 in binary: inserting, no FGTS, CNAB 240.
                e.inserindo = variante & 1;
                e.pagamentoFgts = (variante >> 1) & 1;
                e.leiaute = (variante & 4) ? QStringLiteral("CNAB 240") : QStringLiteral("PADRAO");
                // Stands for the row's columns. Only the supplier's bank has a value; any other
                // column reads as a null string.
                e.coluna = [](const QString& c) {
                    return c == u"CODIGO_BANCO_FORNECEDOR" ? QStringLiteral("1") : QString();
                };
                // The rules return a description of the display and the dialog isn't touched, so
                // the combinations can be tried without opening it on a row.
                faltam.estado(paginasBanco(e));
                faltam.estado(formaLancamento(e));
            }
    EXPECT_TRUE(faltam.vazio()) << faltam.lista();
}

// Every control a form-of-payment change names, for every item of every older
// bank's combo (and no item), new or stored, with and without FGTS, a
// registered payee and an observation.
TEST_F(ModalidadeFormaTest, EveryControlTheChangeRulesNameIsInTheDialog) {
    using namespace formalancamento;
    // The combo is listed beside its bank because bank 237 has two of them, told apart by the
    // layout: Bradesco240 for CNAB 240 and Bradesco for PADRAO.
    struct Banco {
        Combo combo;
        std::int64_t banco;
        const char* leiaute;
    };
    const Banco bancos[] = {{Combo::Brasil, 1, "PADRAO"},          {Combo::Real, 356, "PADRAO"},
                            {Combo::Unibanco, 409, "PADRAO"},      {Combo::Citibank, 745, "PADRAO"},
                            {Combo::Itau, 341, "PADRAO"},          {Combo::Santander, 33, "PADRAO"},
                            {Combo::Bradesco240, 237, "CNAB 240"}, {Combo::Bradesco, 237, "PADRAO"},
                            {Combo::HSBC, 399, "PADRAO"}};
    Ausentes faltam(*dialogo);
    int mudancas = 0;
    for (const Banco& b : bancos) {
        // Starts with the empty text, the case of a combo without a chosen item; the items of the
        // bank's own table follow.
        QStringList textos = {QString()};
        for (const ItemForma& i : itens(b.combo))
            textos << QString::fromUtf8(i.texto);
        for (const QString& texto : textos)
            for (int variante = 0; variante < 16; ++variante)
                for (const char* favorecido : {"", "33", "237", "399"}) {
                    // Each text runs 16 variants with 4 supplier banks, 64 changes in all. Bits 0
                    // to 3 are new row, FGTS, registered payee and observation, so variant 9, or
                    // 1001 in binary, is a new row with an observation.
                    Entrada e;
                    e.banco = b.banco;
                    e.leiaute = QString::fromLatin1(b.leiaute);
                    e.inserindo = variante & 1;
                    e.pagamentoFgts = (variante >> 1) & 1;
                    e.favorecido = (variante >> 2) & 1;
                    e.observacao = (variante & 8) ? QStringLiteral("PAGAR ATÉ AS 10H") : QString();
                    e.textoCombo = texto;
                    // The supplier's bank varies because rules may depend on it: empty, or one of
                    // 33, 237 and 399, which are also paying banks in the table above. The pointer
                    // is captured by value and refers to a literal, so it stays valid after the
                    // loop moves on.
                    e.coluna = [favorecido](const QString& c) {
                        return c == u"CODIGO_BANCO_FORNECEDOR" ? QString::fromLatin1(favorecido) : QString();
                    };
                    const Mudanca m = mudaForma(b.combo, texto, e);
                    // A change carries the same kind of display state as the functions of the
                    // previous test, so the same check takes it.
                    faltam.estado(m);
                    ++mudancas;
                }
    }
    EXPECT_GT(mudancas, 0);
    EXPECT_TRUE(faltam.vazio()) << faltam.lista();
}

// Every control the bar-code, slip, collection, tax and FGTS pages' member
// tables name.
TEST_F(ModalidadeFormaTest, EveryControlThePageTablesNameIsInTheDialog) {
    Ausentes faltam(*dialogo);
    // The inner list names the members one by one. A control member added to the structure is
    // checked only once it is added here too.
    for (const MembroBoleto& m : membrosBoleto())
        for (const char* n : {m.subpagina, m.codigo, m.leiaute, m.tipo, m.pesquisaTipo, m.rotuloTipo,
                              m.bancoForn, m.pesquisaBanco, m.rotuloBanco, m.limpa, m.luz, m.rotuloLuz})
            faltam.nome(n);
    for (const MembroArrecadacao& m : membrosArrecadacao()) {
        for (const char* n : {m.subpagina, m.codigo, m.vencimento, m.valor, m.leiaute, m.limpaCodigo,
                              m.limpaBlocos, m.luz, m.rotuloLuz})
            faltam.nome(n);
        // The blocks of the typed bar code are an array in the row, so they need a loop of their
        // own.
        for (const char* n : m.blocos)
            faltam.nome(n);
    }
    for (const PaginaTributo& t : paginasTributo())
        for (const char* n : {t.subpagina, t.codigoPagamento, t.pesquisa, t.painel})
            faltam.nome(n);
    for (const auto& [subpagina, caixa] : caixasFGTS()) {
        faltam.nome(subpagina);
        faltam.nome(caixa);
    }
    EXPECT_TRUE(faltam.vazio()) << faltam.lista();
}

// Every name the dialog's handlers write out is one of its controls, or one
// of the few columns, parameters and connections they spell in mixed or
// lower case (upper-case names are the row's columns).
TEST_F(ModalidadeFormaTest, EveryNameTheHandlersSpellIsInTheDialog) {
    // Exceptions to the lookup below. A handler that spells a new column or parameter with
    // lower-case letters makes this test fail until the name is added here.
    const std::set<QString> naoControles = {
        // the reader's settings and the supplier's columns, as the handlers read them
        QStringLiteral("Bits_Parada_leitor"), QStringLiteral("Controle_Fluxo_leitor"),
        QStringLiteral("Paridade_leitor"), QStringLiteral("Codigo_Fornecedor"),
        QStringLiteral("Tipo_Pessoa_Favorecido"), QStringLiteral("bits_dados_leitor"),
        QStringLiteral("bits_segundos_leitor"), QStringLiteral("porta_leitor"), QStringLiteral("estacao"),
        // the connection and the reader settings' query
        QStringLiteral("Data_Base"), QStringLiteral("Q_ParametroPerifericos"),
        // statement parameters and result columns
        QStringLiteral("Filial"), QStringLiteral("agencia"), QStringLiteral("banco"), QStringLiteral("cgc"),
        QStringLiteral("chave_pix"), QStringLiteral("codigo_banco"), QStringLiteral("codigo_empresa"),
        QStringLiteral("codigo_filial"), QStringLiteral("conta"), QStringLiteral("descricao"),
        QStringLiteral("digito_agencia"), QStringLiteral("digito_conta"), QStringLiteral("fornecedor"),
        QStringLiteral("id_tipo_codbar"), QStringLiteral("modalidade"), QStringLiteral("nome_campo"),
        QStringLiteral("posicao"), QStringLiteral("razao_social"), QStringLiteral("tamanho"),
        QStringLiteral("tipo"), QStringLiteral("tipo_chave"), QStringLiteral("tipo_pessoa"),
        QStringLiteral("titulo")};
    // Catches a quoted literal made up wholly of letters, digits and underscores. Messages and SQL
    // with spaces or punctuation don't match, so only strings that could be names are left.
    const QRegularExpression literal(QStringLiteral("\"([A-Za-z_][A-Za-z0-9_]*)\""));
    // Names with no lower-case letter are taken as columns: MODALIDADE_PAGAMENTO is passed over,
    // while pnlObservacao is looked up in the dialog.
    const QRegularExpression coluna(QStringLiteral("^[A-Z0-9_]+$"));
    Ausentes faltam(*dialogo);
    // Counts the names looked up, repeats included. The minimum checked at the end keeps the test
    // from passing because the expression or the folder stopped giving any.
    int nomes = 0;
    // The folder comes from a macro, and the sources are read while the test runs, so it needs the
    // source tree at that path and not just the built program.
    const QDir fontes(QStringLiteral(VORTA_PAYABLES_DIR));
    QStringList arquivos = fontes.entryList({QStringLiteral("U_Titulo_Pagar_Detalhe_Modalidade.cpp"),
                                             QStringLiteral("U_Titulo_Pagar_Modalidade_*.cpp")});
    // An exact count: the dialog's own file and three that match the pattern. It stops the test
    // when the folder is wrong, and a further file of that pattern needs the number raised.
    ASSERT_EQ(arquivos.size(), 4) << arquivos.join(u' ').toStdString();
    // The bank pages' own handlers.
    const QStringList paginas =
        QDir(fontes.filePath(QStringLiteral("modalidade"))).entryList({QStringLiteral("Pagina*.cpp")});
    // One a row of the banks' table, and the base of them all.
    ASSERT_EQ(paginas.size(), static_cast<qsizetype>(bancosModalidade().size()) + 1)
        << paginas.join(u' ').toStdString();
    // Paths stay relative to the payables folder. The prefix is also what tells a page file from
    // the others when the text is cut below.
    for (const QString& p : paginas)
        arquivos << QStringLiteral("modalidade/") + p;
    for (const QString& arquivo : arquivos) {
        QFile f(fontes.filePath(arquivo));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
        // The dialog's own files are scanned whole. A page file is scanned from its first
        // "::liga(" on, and one without it is taken as empty and adds no names.
        QString texto = QString::fromUtf8(f.readAll());
        // A page's constructor names its sub-pages and captions them; its
        // handlers follow.
        if (const qsizetype liga = texto.indexOf(QStringLiteral("::liga("));
            arquivo.startsWith(u"modalidade/"))
            texto = liga < 0 ? QString() : texto.mid(liga);
        for (auto it = literal.globalMatch(texto); it.hasNext();) {
            const QString n = it.next().captured(1);
            // Columns and listed exceptions are left out before counting, so the total covers only
            // names that have to be in the dialog.
            if (coluna.match(n).hasMatch() || naoControles.count(n))
                continue;
            faltam.nome(n);
            ++nomes;
        }
    }
    // The handlers reach most controls through typed members: the names
    // left are the computed ones and the tables' checked at creation.
    EXPECT_GT(nomes, 20);
    EXPECT_TRUE(faltam.vazio()) << faltam.lista();
}

} // namespace

namespace {

// A stored modality opens on the sub-page, panels and captions of its form of payment.
struct Exibicao {
    // Names the case in test output. It becomes part of the gtest name, so it has to be unique and
    // hold only letters, digits and underscores.
    const char* caso;
    int banco;
    const char* forma;
    const char* descricao;
    const char* controle;          // the bank's sub-page control
    std::vector<const char*> abas; // its visible tabs, in order
    // Controls that must not be hidden; one that sits on a tab not in front still counts as shown.
    std::vector<const char*> mostrados;
    std::vector<const char*> ocultos;
    std::vector<const char*> desabilitados;
    // Split at the equals sign, and only the second part is compared, so the text itself can't
    // contain one.
    const char* legenda; // "name=text" of a label or tab, or ""
    // gtest prints the parameter of a failed case through this operator; without it the output
    // would be the bytes of the structure.
    friend std::ostream& operator<<(std::ostream& o, const Exibicao& e) { return o << e.caso; }
};

class ExibicaoDaForma : public ModalidadeTest, public ::testing::WithParamInterface<Exibicao> {};

TEST_P(ExibicaoDaForma, FollowsTheStoredFormOfPayment) {
    const Exibicao& c = GetParam();
    // The insert adds the banks that are missing and leaves existing ones alone; the update that
    // follows brings old and new rows to the same settings. The cases for banks 1, 41 and 341 rely
    // on rows that already exist.
    sql("INSERT INTO vorta_fin.banco (codigo_banco, nome) VALUES (33, 'BANCO SANTANDER'), (422, 'BANCO "
        "SAFRA'),"
        " (637, 'BANCO SOFISA'), (745, 'BANCO CITIBANK') ON CONFLICT (codigo_banco) DO NOTHING");
    sql("UPDATE vorta_fin.banco SET remessa_pagamento_eletronico = 1, leiaute_pagfor = 'PADRAO'"
        " WHERE codigo_banco IN (33, 422, 637, 745)");
    // Each case uses title 9150 and modality 150 again, so it relies on the previous case's rows
    // being gone.
    titulo({.chave = 9150});
    modalidade(150, 9150, "100", c.forma, c.banco);
    // The modalidade() call is given no description, so it is written afterwards. The text goes
    // into the statement as it is, which means a description in the table can't contain a single
    // quote.
    sql(std::string("UPDATE vorta_fin.titulo_pagar_modalidade SET descricao_modalidade = '") + c.descricao +
        "' WHERE id_titulo_pagar_modalidade = 150");
    // Another title is opened, and its edit is dropped before the move to 9150, so the stored
    // modality is met as a user would meet it. Abre() comes after locate() because the modalities
    // to load are those of the title found.
    abre({.chave = 9151});
    titulos().cancel();
    ASSERT_TRUE(titulos().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {9150}));
    modalidades->Abre();
    enquanto([&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        ui::PageControl* pc = d.findChild<ui::PageControl*>(QString::fromLatin1(c.controle));
        std::vector<QString> abas, esperadas;
        // Collects the visible tabs in page order. Comparing whole lists catches a tab too many as
        // well as one missing or out of place.
        for (int i = 0; i < pc->count(); ++i)
            if (pc->isTabVisible(i))
                abas.push_back(pc->widget(i)->objectName());
        for (const char* a : c.abas)
            esperadas.push_back(QString::fromLatin1(a));
        EXPECT_EQ(abas, esperadas);
        // isHidden() and not isVisible(): a control on a tab that isn't in front is not visible in
        // Qt, yet it isn't hidden unless it was hidden itself.
        for (const char* n : c.mostrados)
            EXPECT_FALSE(d.controle<QWidget>(QString::fromLatin1(n))->isHidden()) << n;
        for (const char* n : c.ocultos)
            EXPECT_TRUE(d.controle<QWidget>(QString::fromLatin1(n))->isHidden()) << n;
        // In Qt a control also counts as disabled when a parent is, so a case passes whether the
        // rule acts on the control or on its panel.
        for (const char* n : c.desabilitados)
            EXPECT_FALSE(d.controle<QWidget>(QString::fromLatin1(n))->isEnabled()) << n;
        if (*c.legenda) {
            const QStringList par = QString::fromUtf8(c.legenda).split(u'=');
            QWidget* w = d.controle<QWidget>(par[0]);
            // The caption of a tab belongs to the page control and not to the page, so it is read
            // through the tab's index; a label holds its own text.
            if (auto* t = qobject_cast<ui::TabSheet*>(w))
                EXPECT_EQ(pc->tabText(pc->indexOf(t)), par[1]);
            else
                EXPECT_EQ(qobject_cast<QLabel*>(w)->text(), par[1]);
        }
    });
    screen.seam->answer(ui::mrNo);
    // AlteraRegistro opens the stored row, where the other way in, NovoRegistro, adds one.
    dialogo->AlteraRegistro(linhas());
}

// The cases cover how the same form differs between banks: a stored DARF shows one tab at bank 1,
// but keeps the credit tab beside it at bank 341. In the Safra case the code matches no form, so
// no tab is visible and the page control itself is hidden, while the payee's panel stays. The last
// argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Modalidade, ExibicaoDaForma,
    ::testing::Values(
        Exibicao{"bb_darf",
                 1,
                 "16",
                 "Tributo - DARF Normal",
                 "pgFormaLancBB",
                 {"TabTributoBB"},
                 {"pnlDataExercicioBB", "pnlValorOutrasEntidadesBB"},
                 {"pnlReceitaTributoBB", "pnlFGTSBB", "pnlParcelaTributoBB"},
                 {},
                 "lblExercicioBB=Exercício (DDMMAAAA)"},
        Exibicao{"bb_cheque_account",
                 1,
                 "02",
                 "Crédito Administrativo",
                 "pgFormaLancBB",
                 {"TabCreditoCCBB"},
                 {"pnlTipoServPagBB", "pnlDadosFavorecidoBB"},
                 {},
                 {"dbAgFornBB", "dbCcFornBB"},
                 ""},
        Exibicao{"santander_darf_caption",
                 33,
                 "16",
                 "Tributo - DARF Normal",
                 "pgFormaLancSantander",
                 {"TabTributoSantander"},
                 {"pnlTipoServicoTributoSantander"},
                 {"pnlObservacao"},
                 {},
                 "TabTributoSantander=Tributos e Impostos SEM código de barras - Tributo - DARF Normal"},
        Exibicao{"santander_transfer_panels",
                 33,
                 "03",
                 "Transferências para outros bancos (DOC, TED CIP e TED STR)",
                 "pgFormaLancSantander",
                 {"TabCreditoCCSantander"},
                 {"pnlTipoContaSantander", "pnlCamaraCompensacaoSantander", "pnlObservacao"},
                 {},
                 {},
                 ""},
        Exibicao{"itau_pix_beside_credit",
                 341,
                 "45",
                 "PIX TRANSFERÊNCIA",
                 "pgFormaLancItau",
                 {"TabCreditoCCItau", "tbPIX"},
                 {},
                 {},
                 {"memoQRCode"},
                 ""},
        Exibicao{"itau_darf_reference",
                 341,
                 "16",
                 "DARF NORMAL",
                 "pgFormaLancItau",
                 {"TabCreditoCCItau", "TabTributoItau"}, // the credit tab is the change handler's to hide
                 {"pnlNumReferenciaItau", "pnlCodigoPagamento", "pnlDataExercicioItau"},
                 {"pnlHonorarioItau", "pnlParcelaTributoItau"},
                 {},
                 "lblExercicioItau=Exercício (DDMMAAAA)"},
        Exibicao{"citibank_cheque_branch",
                 745,
                 "073",
                 "Cheque administrativo",
                 "pgFormaLancCtb",
                 {"TabCreditoCCCtb"},
                 {"pnlFilialCCCtb"},
                 {},
                 {},
                 ""},
        Exibicao{"citibank_doc_no_branch",
                 745,
                 "071",
                 "DOC COMPE",
                 "pgFormaLancCtb",
                 {"TabCreditoCCCtb"},
                 {},
                 {"pnlFilialCCCtb"},
                 {},
                 ""},
        Exibicao{"sofisa_ted_fixed_clearing",
                 637,
                 "44",
                 "TED",
                 "pgcSofisaTipoDocumentos",
                 {"tabSofisaContaCorrente"},
                 {"pgcSofisaTipoDocumentos", "pnlSofisaFavorecido"},
                 {},
                 {"rgpSofisaCamaraCompensacao"},
                 ""},
        Exibicao{"safra_unknown_code",
                 422,
                 "01",
                 "X",
                 "pgcSafraTipoDocumentos",
                 {},
                 {"PnlSafraFavorecido"},
                 {"pgcSafraTipoDocumentos"},
                 {},
                 ""},
        Exibicao{
            "banrisul_gps_period",
            41,
            "17",
            "Tributo - GPS (Guia da Previdência Social)",
            "pgcBanrisulTipoDocumentos",
            {"tabBanrisulTributo"},
            {},
            {"PnlBanrisulFavorecido", "edtBanrisulTributoNumeroReferencia", "edtBanrisulTributoCodPagamento"},
            {},
            "LblExercicioBanrisul=Exercício (MMAAAA)"}),
    [](const auto& i) { return std::string(i.param.caso); });

TEST_F(ModalidadeFormaTest, ASofisaTedStoredWritesItsClearingHouse) {
    sql("INSERT INTO vorta_fin.banco (codigo_banco, nome, remessa_pagamento_eletronico, leiaute_pagfor)"
        " VALUES (637, 'BANCO SOFISA', 1, 'PADRAO') ON CONFLICT (codigo_banco) DO NOTHING");
    titulo({.chave = 9152});
    // The stored row is given the form 44 and the bank, but no clearing house.
    modalidade(152, 9152, "100", "44", 637);
    abre({.chave = 9153});
    titulos().cancel();
    ASSERT_TRUE(titulos().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {9152}));
    modalidades->Abre();
    enquanto([this](TF_Titulo_Pagar_Detalhe_Modalidade&) {
        // Merely opening the row fills in 018, as the user can't: the display case for this form
        // expects the clearing-house group disabled. The value is read from the row in the dialog,
        // which is then left without saving.
        EXPECT_EQ(campo("CODIGO_COMPENSACAO").asText(), "018");
    });
    screen.seam->answer(ui::mrNo);
    dialogo->AlteraRegistro(linhas());
}

// A title paid to a registered payee: a new modality takes the payee's name,
// document and account over the supplier's; a tax form empties the payee.
TEST_F(ModalidadeFormaTest, ANewModalityTakesTheRegisteredPayeeUnlessATaxHidesIt) {
    sql("INSERT INTO vorta_fin.banco (codigo_banco, nome) VALUES (901, 'BANCO DO CERRADO')"
        " ON CONFLICT (codigo_banco) DO NOTHING");
    sql("INSERT INTO vorta_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade) VALUES"
        " (901, 901, 'BOIADEIRA', 'J'), (902, 902, 'CASA DO PECUARISTA', 'J')");
    // The account is marked as a person's, 'F', though its document has 14 digits, the length of a
    // company's CNPJ; a person's CPF has 11. The contradiction is what the type check below needs:
    // it expects J, so the account's mark can't be what decides.
    sql("INSERT INTO vorta_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, "
        "id_entidade_favorecido, codigo_banco, agencia, digito_agencia, conta, digito_conta, "
        "tipo_pessoa_favorecido, cnpj_cpf_favorecido) VALUES (71, 901, 902, 901, 1234, '5', '4521', '7', 'F',"
        " '12345678000195')");
    titulo({.chave = 9154});
    // Payee 502 isn't one of the entities inserted above, and account 71 belongs to entity 901 in
    // favour of 902. The title therefore points to the payee and to the account separately.
    sql("UPDATE vorta_fin.titulo_pagar SET codigo_favorecido = 502, id_conta_corrente_entidade = 71"
        " WHERE sequencial_titulo_pagar = 9154");
    abre({.chave = 9155});
    titulos().cancel();
    ASSERT_TRUE(titulos().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {9154}));
    // The title is put in edit because a new modality is about to be added to it; the other tests
    // that locate a title alter a modality it already has.
    titulos().edit();
    modalidades->Abre();
    enquanto([this](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        QTest::keyClicks(d.DBEdit2, "341");
        QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
        // The name ends in LTDA, unlike that of entity 902, so it doesn't come from the entity
        // inserted above. The document, bank, branch and account do match the row of account 71.
        EXPECT_EQ(campo("RAZAO_SOCIAL_FAVORECIDO").asText(), "CASA DO PECUARISTA LTDA");
        EXPECT_EQ(campo("CNPJ_CPF_FAVORECIDO").asText(), "12345678000195");
        EXPECT_EQ(campo("TIPO_PESSOA_FAVORECIDO").asText(), "J") << "a company's document";
        EXPECT_EQ(campo("CODIGO_BANCO_FORNECEDOR").asInteger(), 901);
        EXPECT_EQ(campo("CODIGO_AGENCIA_FORNECEDOR").asText(), "1234");
        EXPECT_EQ(campo("CONTA_CORRENTE_FORNECEDOR").asText(), "4521");
        EXPECT_EQ(campo("DIGITO_CONTA_FORNECEDOR").asText(), "7");

        d.DBEdit2->setFocus();
        // The bank changes from 341 to 1 in the same session. Without the selection the new digit
        // could be added to the old ones and give 3411.
        d.DBEdit2->selectAll();
        QTest::keyClicks(d.DBEdit2, "1");
        QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
        escolhe(d, "dbFormaLancamento", QStringLiteral("Tributo - DARF Normal"));
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").asText(), "16");
        // The three columns held the payee's data a moment ago, so null here means that the tax
        // form cleared them and not that they were never filled.
        EXPECT_TRUE(campo("RAZAO_SOCIAL_FAVORECIDO").isNull());
        EXPECT_TRUE(campo("CNPJ_CPF_FAVORECIDO").isNull());
        EXPECT_TRUE(campo("TIPO_PESSOA_FAVORECIDO").isNull());
    });
    screen.seam->answer(ui::mrNo);
    dialogo->NovoRegistro(linhas());
}

// On a stored Banrisul modality the list writes the form and its text, and
// the new-row defaults stay away.
TEST_F(ModalidadeFormaTest, AStoredBanrisulModalityChangesOnlyItsForm) {
    titulo({.chave = 9156});
    modalidade(156, 9156, "100", "01", 41);
    // Gives the four purpose columns values before opening, so a default written over any of them
    // would show in the checks below.
    sql("UPDATE vorta_fin.titulo_pagar_modalidade SET finalidade_ted = '7', comp_tipo_servico = '03',"
        " finalidade_doc = '10', indicativo_forma_pagamento = '02' WHERE id_titulo_pagar_modalidade = 156");
    abre({.chave = 9157});
    titulos().cancel();
    ASSERT_TRUE(titulos().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {9156}));
    modalidades->Abre();
    enquanto([this](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        escolheLista(d, "cmbBanrisulModalidade", QStringLiteral("TED - Mesma Titularidade"));
        // The form and its text change together; a form changed without its description would
        // leave the row describing the old one.
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").asText(), "43");
        EXPECT_EQ(campo("DESCRICAO_MODALIDADE").asText(), "TED - Mesma Titularidade");
        EXPECT_EQ(campo("FINALIDADE_TED").asText(), "7");
        EXPECT_EQ(campo("COMP_TIPO_SERVICO").asText(), "03");
        EXPECT_EQ(campo("FINALIDADE_DOC").asText(), "10");
        EXPECT_EQ(campo("INDICATIVO_FORMA_PAGAMENTO").asText(), "02");
        // The rules for the display still run on a stored row. Only the defaults for its columns
        // are held back.
        EXPECT_FALSE(d.tabBanrisul->rgpBanrisulCamaraCompensacao->isEnabled());
    });
    screen.seam->answer(ui::mrNo);
    dialogo->AlteraRegistro(linhas());
}

} // namespace

namespace {

// The older banks' tax pages hold the contributor, its identification and
// name, the revenue code and the reference in one data panel; the reference
// sits in a panel of its own (Unibanco's is its edit alone).
struct DadosTributo {
    // The tab page that has to contain the data panel.
    const char* pagina;
    const char* dados;
    const char* referencia; // the reference panel, or nullptr
    // Added to a common base name to find the bank's control: "dbeCodReceita" and "BB" give
    // "dbeCodReceitaBB".
    const char* sufixo;
    // Spelled out in full because the suffix rule doesn't hold for it: at Real it is
    // "dbeReferenciaTributo", with nothing added.
    const char* edit; // the reference edit
};

// Looks at the dialog as it was built, without opening it on a row, so what counts is which
// control sits inside which. Rules that hide a panel depend on this, since hiding it takes along
// whatever it contains.
TEST_F(ModalidadeFormaTest, TheTaxPagesGroupTheContributorAndReference) {
    const DadosTributo casos[] = {
        {"TabTributoBB", "pnlDadosTributoBB", "Panel5", "BB", "dbeReferenciaTributoBB"},
        {"TabTributoReal", "pnlDadosTributoReal", "pnlNumReferenciaReal", "Real", "dbeReferenciaTributo"},
        {"TabTributoUnb", "pnlDadosTributoUnb", nullptr, "Unb", "dbeReferenciaTributoUnb"},
        {"TabTributoItau", "pnlDadosTributoItau", "pnlNumReferenciaItau", "Itau", "dbeReferenciaTributoItau"},
        {"TabTributoSantander", "pnlDadosTributoSantander", "pnlNumReferenciaSantander", "Santander",
         "dbeReferenciaTributoSantander"},
        {"TabTributoBradesco", "Panel21", "pnlNumReferenciaBradesco", "Bradesco",
         "dbeReferenciaTributoBradesco"},
    };
    for (const DadosTributo& c : casos) {
        SCOPED_TRACE(c.pagina);
        QWidget* pagina = dialogo->pagina(QString::fromLatin1(c.pagina));
        auto* dados = dialogo->controle<ui::Panel>(QString::fromLatin1(c.dados));
        // Checked before use, as the lines that follow call both pointers. The trace above names
        // the page in the failure.
        ASSERT_TRUE(pagina && dados);
        EXPECT_TRUE(pagina->isAncestorOf(dados));
        const QString s = QString::fromLatin1(c.sufixo);
        for (const char* base :
             {"rgTipoContribuinte", "dbeIdContribuinte", "dbeNomeContribuinte", "dbeCodReceita"}) {
            auto* w = dialogo->controle<QWidget>(QString::fromLatin1(base) + s);
            ASSERT_TRUE(w) << base;
            EXPECT_TRUE(dados->isAncestorOf(w)) << base;
        }
        auto* referencia = dialogo->controle<ui::DBEdit>(QString::fromLatin1(c.edit));
        ASSERT_TRUE(referencia);
        // The right place isn't enough: the edit also has to be bound to the reference column.
        EXPECT_EQ(referencia->dataField(), "NUMERO_REFERENCIA_TRIBUTO");
        if (c.referencia) {
            auto* painel = dialogo->controle<ui::Panel>(QString::fromLatin1(c.referencia));
            ASSERT_TRUE(painel);
            EXPECT_TRUE(dados->isAncestorOf(painel));
            // The direct parent is compared, not just some ancestor, so hiding the reference panel
            // takes the edit with it and leaves the rest of the data panel.
            EXPECT_EQ(referencia->parentWidget(), painel);
        } else {
            EXPECT_EQ(referencia->parentWidget(), dados);
        }
        // The period stays outside, for the rules that hide it.
        auto* periodo = dialogo->controle<QWidget>(QStringLiteral("dbeExercicio") + s);
        ASSERT_TRUE(periodo);
        EXPECT_FALSE(dados->isAncestorOf(periodo));
    }
}

// Captions the pages show as the system's own texts.
TEST_F(ModalidadeFormaTest, FieldCaptionsReadAsTheSystemsTexts) {
    // Pairs of a container and a caption expected somewhere inside it. Panel14 comes up several
    // times because it holds several labels. The container names are looked up exactly as spelled,
    // TabIpvaBradeco included.
    const std::pair<const char*, const char*> casos[] = {
        {"TabSheet1", "Código Pagamento INSS"},
        {"Panel14", "Moeda"},
        {"Panel14", "Campo Livre"},
        {"Panel14", "Dígito Código Barra"},
        {"Panel14", "Reconhecimento Dívida"},
        {"Panel14", "Código Motivo Alegação"},
        {"TabIpvaReal", "Exercício/Ano Base (AAAA)"},
        {"TabIpvaItau", "Exercício/Ano Base (AAAA)"},
        {"TabIpvaSantander", "Exercício/Ano Base (AAAA)"},
        {"TabIpvaBradeco", "Exercício/Ano Base (AAAA)"},
        {"TabTributoUnb", "Nº Referência (Tributo)"},
    };
    for (const auto& [onde, texto] : casos) {
        auto* w = dialogo->controle<QWidget>(QString::fromLatin1(onde));
        ASSERT_TRUE(w) << onde;
        bool achou = false;
        // Searches the labels at any depth and compares the whole text, so a caption with a
        // different accent or an added colon doesn't count as found.
        for (const QLabel* l : w->findChildren<QLabel*>())
            achou = achou || l->text() == QString::fromUtf8(texto);
        EXPECT_TRUE(achou) << onde << ": " << texto;
    }
}

} // namespace

namespace {

// What the user types on a new modality of the newer banks stays when the
// paying bank is left again; choosing another form and coming back runs the
// change rules again.
struct Digitado {
    const char* caso;
    int banco;
    const char* combo;
    // The form under test. It is chosen first, left for outra and then chosen again.
    const char* forma;
    const char* outra;
    // Columns and the values the user gives them, which have to be there unchanged after the bank
    // field is left again.
    std::vector<std::pair<const char*, const char*>> colunas;
    const char* memo;   // the PIX key memo the key is typed into, or nullptr
    const char* coluna; // a column the rules replace on a real change
    const char* depois; // what it then holds ("" for null)
    friend std::ostream& operator<<(std::ostream& o, const Digitado& c) { return o << c.caso; }
};

class DigitadoFica : public ModalidadeTest, public ::testing::WithParamInterface<Digitado> {};

// Tells a repeated visit to the bank field from a real change. The first leaves the user's values
// alone; the second, made by going to another form and back, has to replace one of them. Both
// halves are needed: rules that never ran again would pass the first alone.
TEST_P(DigitadoFica, WhenThePayingBankIsLeftAgain) {
    const Digitado& c = GetParam();
    comSofisa();
    abre({.chave = 9160});
    enquanto([&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        QTest::keyClicks(d.DBEdit2, QString::number(c.banco));
        QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
        escolheLista(d, c.combo, QString::fromUtf8(c.forma));
        // Written straight to the row's columns instead of through the controls, which sets the
        // values without the handlers of a click.
        for (const auto& [coluna, valor] : c.colunas)
            campo(coluna).setText(QString::fromUtf8(valor));
        if (c.memo) {
            auto* memo = d.controle<ui::DBMemoBase>(QString::fromLatin1(c.memo));
            memo->setFocus();
            memo->selectAll();
            // Typed in lower case on purpose; the column is expected in upper case further down,
            // so the entry converts it.
            QTest::keyClicks(memo, "7f3a91bc-0b01-4c2d-9e8f-1a2b3c4d5e6f");
        }
        // Nothing is typed this time. The field gets the focus and loses it with the same bank
        // number in it, which must not count as a change.
        d.DBEdit2->setFocus();
        QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
        for (const auto& [coluna, valor] : c.colunas)
            EXPECT_EQ(campo(coluna).asText(), QString::fromUtf8(valor)) << coluna;
        if (c.memo) {
            EXPECT_EQ(campo("CHAVE_PIX").asText(), "7F3A91BC-0B01-4C2D-9E8F-1A2B3C4D5E6F");
        }
        // The extra visit to the bank field has to be silent as well.
        EXPECT_TRUE(mensagens().empty()) << ultima().toStdString();

        escolheLista(d, c.combo, QString::fromUtf8(c.outra));
        escolheLista(d, c.combo, QString::fromUtf8(c.forma));
        // What comes back depends on the bank: Banrisul puts the supplier's PIX key in place of
        // the typed one, while Sofisa empties the column, which reads as "".
        EXPECT_EQ(campo(c.coluna).asText(), QString::fromUtf8(c.depois)) << "a real change runs the rules";
        campo("CODIGO_BANCO_MODALIDADE").clear();
    });
    screen.seam->answer(ui::mrNo);
    dialogo->NovoRegistro(linhas());
}

// Shared by the three cases on purposes, each of which then watches a different column: Banrisul
// empties the clearing house 018, Sofisa turns the DOC purpose 10 into 20 and Sicoob turns the TED
// purpose 99 into 5.
const std::vector<std::pair<const char*, const char*>> kFinalidades = {{"CODIGO_COMPENSACAO", "018"},
                                                                       {"FINALIDADE_DOC", "10"},
                                                                       {"FINALIDADE_TED", "99"},
                                                                       {"COMP_TIPO_SERVICO", "13"}};

INSTANTIATE_TEST_SUITE_P(
    Modalidade, DigitadoFica,
    ::testing::Values(Digitado{"banrisul_pix_key",
                               41,
                               "cmbBanrisulModalidade",
                               "Transferências via PIX",
                               "Crédito em Conta Corrente",
                               {{"TIPO_CHAVE", "04"}},
                               "edt_Banrisul_chave_pix",
                               "CHAVE_PIX",
                               "PIX@BOIADEIRA.COM.BR"},
                      Digitado{"banrisul_purposes", 41, "cmbBanrisulModalidade", "Crédito em Conta Corrente",
                               "DOC - Documento de Crédito", kFinalidades, nullptr, "CODIGO_COMPENSACAO", ""},
                      Digitado{"sofisa_pix_key",
                               637,
                               "cmbSofisaModalidade",
                               "PIX Transferência",
                               "PIX QR-Code",
                               {{"TIPO_CHAVE", "04"}},
                               "edt_Sofisa_chave_pix",
                               "CHAVE_PIX",
                               ""},
                      Digitado{"sofisa_qr_code",
                               637,
                               "cmbSofisaModalidade",
                               "PIX QR-Code",
                               "PIX Transferência",
                               {{"PIX_QRCODE", "00020126580014BR.GOV.BCB.PIX"}},
                               nullptr,
                               "PIX_QRCODE",
                               ""},
                      Digitado{"sofisa_purposes", 637, "cmbSofisaModalidade", "Crédito em Conta Corrente",
                               "DOC - Documento de Crédito", kFinalidades, nullptr, "FINALIDADE_DOC", "20"},
                      Digitado{"sicoob_purposes", 756, "DBLkC_ModalidadeSicoob", "Crédito em Conta Corrente",
                               "DOC - Documento de Crédito", kFinalidades, nullptr, "FINALIDADE_TED", "5"}),
    [](const auto& i) { return std::string(i.param.caso); });

// A typed Banrisul key reaches the database; the stored row opened and saved
// again is the same row; a new paying bank runs its own rules.
TEST_F(ModalidadeFormaTest, ABanrisulTypedKeyIsStoredAndReopensUnchanged) {
    comSofisa();
    abre({.chave = 9161});
    enquanto([this](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        QTest::keyClicks(d.DBEdit2, "41");
        QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
        escolheLista(d, "cmbBanrisulModalidade", QStringLiteral("Transferências via PIX"));
        EXPECT_EQ(campo("CHAVE_PIX").asText(), "PIX@BOIADEIRA.COM.BR") << "the supplier's key to start with";
        // Buttons count from 0, so button 3 stores the key type "04" found in the saved row below.
        d.tabBanrisul->ckb_Banrisul_tipo_chave_pix->button(3)->click();
        d.tabBanrisul->edt_Banrisul_chave_pix->setFocus();
        d.tabBanrisul->edt_Banrisul_chave_pix->selectAll();
        QTest::keyClicks(d.tabBanrisul->edt_Banrisul_chave_pix, "7f3a91bc-0b01-4c2d-9e8f-1a2b3c4d5e6f");
        // The bank field is visited once more between typing and saving, so the rules get their
        // chance to overwrite the key before it is stored.
        d.DBEdit2->setFocus();
        QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
        d.B_Grava->click();
    });
    dialogo->NovoRegistro(linhas());
    // The whole row as one text: a change in any column, not just those of PIX, makes the two
    // readings differ.
    const std::string linha = "SELECT row_to_json(m)::text FROM vorta_fin.titulo_pagar_modalidade m"
                              " WHERE sequencial_titulo_pagar = 9161";
    // concat_ws leaves out nulls, so the match also proves that all three columns are filled; with
    // no clearing house the text would end at the key.
    ASSERT_EQ(sql("SELECT concat_ws('|', tipo_chave, chave_pix, codigo_compensacao) FROM "
                  "vorta_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar = 9161"),
              "04|7F3A91BC-0B01-4C2D-9E8F-1A2B3C4D5E6F|009");
    const std::string antes = sql(linha);
    modalidades->Abre();
    // Saves without touching a control, so any difference in the row would come from opening it.
    enquanto([](TF_Titulo_Pagar_Detalhe_Modalidade& d) { d.B_Grava->click(); });
    dialogo->AlteraRegistro(linhas());
    EXPECT_EQ(sql(linha), antes);

    // Another paying bank is a real change: Sofisa's PIX rules empty the key.
    abre({.chave = 9162});
    enquanto([this](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        QTest::keyClicks(d.DBEdit2, "41");
        QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
        escolheLista(d, "cmbBanrisulModalidade", QStringLiteral("Transferências via PIX"));
        d.DBEdit2->setFocus();
        // Replaces 41 with 637. Here the number really changes, unlike the visit to the field
        // above that left it as it was.
        d.DBEdit2->selectAll();
        QTest::keyClicks(d.DBEdit2, "637");
        QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
        // The key and its type go together: neither may stay behind from the previous bank.
        EXPECT_TRUE(campo("CHAVE_PIX").isNull());
        EXPECT_TRUE(campo("TIPO_CHAVE").isNull());
        campo("CODIGO_BANCO_MODALIDADE").clear();
    });
    screen.seam->answer(ui::mrNo);
    dialogo->NovoRegistro(linhas());
}

// A Safra credit saved as "Duplicata" and "Alteração" keeps both when it is
// opened and saved again without a change; a new one starts on "Outros" and
// "Inclusão".
TEST_F(ModalidadeFormaTest, ASafraCreditKeepsItsDocumentTypeAndOccurrence) {
    sql("INSERT INTO vorta_fin.banco (codigo_banco, nome, remessa_pagamento_eletronico, leiaute_pagfor)"
        " VALUES (422, 'BANCO SAFRA', 1, 'PADRAO') ON CONFLICT (codigo_banco) DO NOTHING");
    abre({.chave = 9163});
    enquanto([this](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        QTest::keyClicks(d.DBEdit2, "422");
        QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
        escolheLista(d, "cmbSafraModalidade", QStringLiteral("DOC - Documento de Crédito"));
        // The defaults of a new row. They are checked first, so the two clicks that follow are
        // known to move away from them.
        EXPECT_EQ(campo("TIPO_DOCUMENTO").asText(), "OUT");
        EXPECT_EQ(campo("INDICATIVO_FORMA_PAGAMENTO").asText(), "01");
        // Items 2 and 1 store DUP and 02, as the saved row shows. Neither is the default, so a
        // default put back on reopening would be noticed.
        d.controle<ui::DBButtonGroupBox>(QStringLiteral("rgSafraTipoDocumento"))->button(2)->click();
        d.controle<ui::DBButtonGroupBox>(QStringLiteral("rgSafraCodigoOcorrencia"))->button(1)->click();
        d.B_Grava->click();
    });
    dialogo->NovoRegistro(linhas());
    const std::string linha = "SELECT row_to_json(m)::text FROM vorta_fin.titulo_pagar_modalidade m"
                              " WHERE sequencial_titulo_pagar = 9163";
    ASSERT_EQ(sql("SELECT concat_ws('|', modalidade_pagamento, tipo_documento, indicativo_forma_pagamento)"
                  " FROM vorta_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar = 9163"),
              "DOC|DUP|02");
    const std::string antes = sql(linha);
    // Two rounds, both compared with the first saved row: the second starts from what the first
    // wrote, which shows a change that only comes up after a resave.
    for (int vez = 0; vez < 2; ++vez) {
        modalidades->Abre();
        enquanto([](TF_Titulo_Pagar_Detalhe_Modalidade& d) { d.B_Grava->click(); });
        dialogo->AlteraRegistro(linhas());
        EXPECT_EQ(sql(linha), antes);
    }
    // An empty last text means that no message was shown in any of the three sessions.
    EXPECT_EQ(ultima(), QString());
}

} // namespace

namespace {

// What the user chose on a bank page that has a default of its own: the PIX
// purpose of each bank, Safra's document type and occurrence. Chosen on a
// new row, it survives a refresh of the page, the save and two rounds of
// reopening and saving; changed on the stored row, the same. The row is
// compared whole after each round.
struct EscolhaGuardada {
    const char* caso;
    // Kept as text because it is typed into the bank field key by key.
    const char* banco;
    const char* combo; // the form of payment's combo
    // Selects the helper: escolheLista() for a lookup combo, escolhe() for a plain one. The wrong
    // choice would ask the dialog for a control of another class.
    bool lista;        // the newer banks' lookup combo
    const char* forma;
    // The selector, the item chosen on the new row and on the stored one,
    // and the values they store.
    std::vector<std::tuple<const char*, int, int, const char*, const char*>> seletores;
    // Goes into concat_ws as a column list, so two names are separated by a comma, in the same
    // order as the selectors. The order matters, as the joined values are compared as one text.
    const char* coluna; // where they store, joined by "|" when there are two
    friend std::ostream& operator<<(std::ostream& o, const EscolhaGuardada& c) { return o << c.caso; }
};

std::string nomeEscolha(const ::testing::TestParamInfo<EscolhaGuardada>& i) {
    return i.param.caso;
}

class EscolhaGuardadaTest : public ModalidadeTest, public ::testing::WithParamInterface<EscolhaGuardada> {};

// The stages build on each other: a choice on a new row, a refresh, the save, two rounds of
// reopening, then another choice on the stored row with two more rounds. The refresh and the
// reopening are the moments when a page could put its own default back over the user's choice.
TEST_P(EscolhaGuardadaTest, SurvivesARefreshAndEveryReopening) {
    const EscolhaGuardada& c = GetParam();
    comSofisa();
    sql("INSERT INTO vorta_fin.banco (codigo_banco, nome, remessa_pagamento_eletronico, leiaute_pagfor)"
        " VALUES (422, 'BANCO SAFRA', 1, 'PADRAO') ON CONFLICT (codigo_banco) DO NOTHING");
    abre({.chave = 9170});
    const std::string linha = "SELECT row_to_json(m)::text FROM vorta_fin.titulo_pagar_modalidade m"
                              " WHERE sequencial_titulo_pagar = 9170";
    const std::string guardado =
        std::string("SELECT concat_ws('|', ") + c.coluna +
        ") FROM vorta_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar = 9170";
    // Clicks one button in each selector: the first item of the pair for a new row, the second for
    // the stored one.
    const auto escolhePara = [&](TF_Titulo_Pagar_Detalhe_Modalidade& d, bool nova) {
        for (const auto& [seletor, itemNovo, itemGuardado, valorNovo, valorGuardado] : c.seletores) {
            auto* g = d.controle<ui::DBButtonGroupBox>(QString::fromLatin1(seletor));
            g->button(nova ? itemNovo : itemGuardado)->click();
        }
    };
    // Joins with the same "|" as the query above, so one expected text serves for both the
    // dialog's row and the database.
    const auto esperado = [&](bool nova) {
        QStringList v;
        for (const auto& [seletor, itemNovo, itemGuardado, valorNovo, valorGuardado] : c.seletores)
            v << QString::fromLatin1(nova ? valorNovo : valorGuardado);
        return v.join(u'|').toStdString();
    };
    // Compares the row being edited, before any save. Each selector is matched to its column here:
    // the two of Safra have their own and any other reads FINALIDADE_DOC, so a case that stores
    // elsewhere needs a branch added.
    const auto confere = [&](bool nova) {
        QStringList v;
        for (const auto& [seletor, itemNovo, itemGuardado, valorNovo, valorGuardado] : c.seletores)
            v << campo(seletor == std::string_view("rgSafraCodigoOcorrencia") ? "INDICATIVO_FORMA_PAGAMENTO"
                       : seletor == std::string_view("rgSafraTipoDocumento")  ? "TIPO_DOCUMENTO"
                                                                              : "FINALIDADE_DOC")
                     .asText();
        return v.join(u'|').toStdString() == esperado(nova);
    };
    // A new row: the bank, the form, the choice; the page refreshes; saved.
    enquanto([&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        QTest::keyClicks(d.DBEdit2, c.banco);
        QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
        if (c.lista)
            escolheLista(d, c.combo, QString::fromUtf8(c.forma));
        else
            escolhe(d, c.combo, QString::fromUtf8(c.forma));
        // Sofisa's PIX rules leave the key empty, so one is supplied here together with its type
        // before the row is saved. With a key already there the step is skipped.
        if (campo("CHAVE_PIX").isNull() && std::string_view(c.banco) == "637") {
            campo("TIPO_CHAVE").setText(QStringLiteral("02"));
            campo("CHAVE_PIX").setText(QStringLiteral("PIX@BOIADEIRA.COM.BR"));
        }
        escolhePara(d, true);
        EXPECT_TRUE(confere(true)) << "as chosen";
        // Runs the page's display again with the choice already on the row. A default belongs to
        // the change of form and must not return here.
        d.MostraFormaLancamento();
        EXPECT_TRUE(confere(true)) << "after a refresh";
        d.B_Grava->click();
        // A hidden dialog means the save went through. If it is still open, the last message is
        // printed and tells why.
        EXPECT_TRUE(d.isHidden()) << ultima().toStdString();
    });
    dialogo->NovoRegistro(linhas());
    // Stops here if the wrong value was stored: the rounds below only compare the row with itself
    // and would pass on a wrong one.
    ASSERT_EQ(sql(guardado), esperado(true));
    // Reopened and saved twice: nothing moves.
    std::string antes = sql(linha);
    for (int vez = 0; vez < 2; ++vez) {
        modalidades->Abre();
        enquanto([&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
            EXPECT_TRUE(confere(true)) << "reopened";
            d.B_Grava->click();
        });
        dialogo->AlteraRegistro(linhas());
        EXPECT_EQ(sql(linha), antes) << "round " << vez;
    }
    // Chosen again on the stored row, refreshed and saved: it stays too.
    modalidades->Abre();
    enquanto([&](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        // A real change on a stored row, such as Itaú's purpose from "30" to "10". It has to win
        // over both the default and the value saved before.
        escolhePara(d, false);
        d.MostraFormaLancamento();
        EXPECT_TRUE(confere(false)) << "after a refresh of the stored row";
        d.B_Grava->click();
    });
    dialogo->AlteraRegistro(linhas());
    ASSERT_EQ(sql(guardado), esperado(false));
    // The reference is taken again because the row has changed on purpose; the rounds that follow
    // compare with the new content.
    antes = sql(linha);
    for (int vez = 0; vez < 2; ++vez) {
        modalidades->Abre();
        enquanto([&](TF_Titulo_Pagar_Detalhe_Modalidade& d) { d.B_Grava->click(); });
        dialogo->AlteraRegistro(linhas());
        EXPECT_EQ(sql(linha), antes) << "round " << vez;
    }
    EXPECT_EQ(ultima(), QString());
}

// The item number doesn't give the stored value by a common rule: at Itaú item 4 stores "30" and
// item 0 stores "10", while at Bradesco item 2 stores "03". That is why each case lists both. The
// new and the stored item differ in every pair, so the second choice is a change, and Safra's
// avoid its defaults OUT and 01.
INSTANTIATE_TEST_SUITE_P(Modalidade, EscolhaGuardadaTest,
                         ::testing::Values(EscolhaGuardada{"ItauPixPurpose",
                                                           "341",
                                                           "dbFormaLancamentoItau",
                                                           false,
                                                           "PIX TRANSFERÊNCIA",
                                                           {{"cxDBRG_itau_pix", 4, 0, "30", "10"}},
                                                           "finalidade_doc"},
                                           EscolhaGuardada{"BradescoPixPurpose",
                                                           "237",
                                                           "DBCBFormaLancamentoBradesco",
                                                           false,
                                                           "Pix Transferência",
                                                           {{"cxDBRG_tipo_do_pagamento", 2, 5, "03", "06"}},
                                                           "finalidade_doc"},
                                           EscolhaGuardada{
                                               "SofisaPixPurpose",
                                               "637",
                                               "cmbSofisaModalidade",
                                               true,
                                               "PIX Transferência",
                                               {{"ckb_sofisa_tipo_do_pagamento", 2, 6, "03", "07"}},
                                               "finalidade_doc"},
                                           EscolhaGuardada{"SafraDocumentAndOccurrence",
                                                           "422",
                                                           "cmbSafraModalidade",
                                                           true,
                                                           "DOC - Documento de Crédito",
                                                           {{"rgSafraTipoDocumento", 2, 0, "DUP", "NF"},
                                                            {"rgSafraCodigoOcorrencia", 1, 2, "02", "03"}},
                                                           "tipo_documento, indicativo_forma_pagamento"}),
                         nomeEscolha);

} // namespace
