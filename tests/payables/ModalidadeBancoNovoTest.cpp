/*
 * Adds a bank with code 901 to the payment dialog by a table row, a page class and a rule
 * function, and drives the real dialog to show that it is displayed, edited and stored. A choice
 * in the page's radio group writes the form of payment into the row and calls
 * MostraFormaLancamento, after which the decisions of regrasCerrado are seen in the widgets and
 * fields. The tests register an action with enquanto before NovoRegistro or AlteraRegistro shows
 * the dialog, then read the saved row by SQL. Some rules are also checked without widgets, from an
 * Entrada to its Estado.
 */
#include "ModalidadeTest.h"
#include "payables/Modalidade_Bancos.h"
#include "payables/Modalidade_FormaLancamento.h"
#include "payables/modalidade/PaginaBanco.h"

#include <QTest>
#include <QVBoxLayout>

namespace {

// A bank the dialog does not know: its page, with its own choice of the form
// of payment, a credit sub-page whose payee panel takes the payee's name into
// the row, and a payment-order sub-page without one.
class TPaginaCerrado : public TPaginaBanco {
public:
    // The members are built in the order of their declaration, which puts Credito before the panel
    // placed in it and the panel before its edit. The object names matter, since regrasCerrado and
    // the bank's table row refer to the sub-pages and the panel by them.
    explicit TPaginaCerrado(ui::PageControl* paginas)
        : TPaginaBanco(paginas, QStringLiteral("Cerrado"), QStringLiteral("tabCerrado"),
                       QStringLiteral("pgcCerradoTipoDocumentos")),
          Forma(new ui::RadioGroup(this)), Credito(subpagina(QStringLiteral("tabCerradoContaCorrente"),
                                                             QStringLiteral("Crédito em Conta Corrente"))),
          Ordem(subpagina(QStringLiteral("tabCerradoOrdem"), QStringLiteral("Ordem de Pagamento"))),
          PainelFavorecido(new ui::Panel(Credito)), Favorecido(new ui::Edit(PainelFavorecido)) {
        Forma->setObjectName(QStringLiteral("rgCerradoFormaLancamento"));
        // The position of an item carries its meaning in liga: 0 is stored as "01" and 1 as "10".
        // Reordering the items means changing that handler too. The item's text is stored as well,
        // as DESCRICAO_MODALIDADE.
        Forma->setItems({QStringLiteral("Crédito em Conta Corrente"), QStringLiteral("Ordem de Pagamento")});
        // The cast relies on the base page using a QVBoxLayout. Position 0 puts the choice above
        // what the base has laid out.
        static_cast<QVBoxLayout*>(layout())->insertWidget(0, Forma);
        PainelFavorecido->setObjectName(QStringLiteral("pnlCerradoFavorecido"));
        Favorecido->setObjectName(QStringLiteral("edtCerradoFavorecido"));
    }
    // Connects the base page first, then adds the two handlers that write into the row. They
    // capture only the page and ask dialogo() for the dialog when they run.
    void liga(ModalidadeAtual& d) override {
        TPaginaBanco::liga(d);
        // The choice writes the form of payment, as the newer banks' lists do.
        Forma->onClick = [this] {
            // A row that is not being edited must not be written to, so a change of the choice is
            // then ignored.
            if (!dialogo().editando())
                return;
            const bool credito = Forma->itemIndex() == 0;
            dialogo().modalidade().field(u"MODALIDADE_PAGAMENTO").setText(credito ? "01" : "10");
            dialogo()
                .modalidade()
                .field(u"DESCRICAO_MODALIDADE")
                .setText(Forma->items().value(Forma->itemIndex()));
            // Comes after the writes because the display is worked out from the row: with "10"
            // stored, regrasCerrado shows the order's sub-page and hides the payee's panel.
            dialogo().MostraFormaLancamento();
        };
        // The name reaches the row when the edit is left, not at each key, so the focus has to
        // move before a save.
        Favorecido->onExit = [this] {
            if (dialogo().editando())
                dialogo().modalidade().field(u"RAZAO_SOCIAL_FAVORECIDO").setText(Favorecido->text());
        };
    }
    // Asks about the tab and not the widget, because a sub-page behind the current one is a hidden
    // widget although its tab is shown.
    bool mostra(ui::TabSheet* sub) const { return Subpaginas->isTabVisible(Subpaginas->indexOf(sub)); }

    ui::RadioGroup* const Forma;
    ui::TabSheet* const Credito;
    ui::TabSheet* const Ordem;
    ui::Panel* const PainelFavorecido;
    ui::Edit* const Favorecido;
};

// Its rules of the form of payment: the credit, paid into the payee's
// account with the TED clearing house, or the payment order, to nobody's
// account, without the payee's panel or a clearing house.
void regrasCerrado(const formalancamento::Entrada& e, formalancamento::Estado& st) {
    const bool credito = e.codigo == u"01", ordem = e.codigo == u"10";
    // Any other code, an empty one included, leaves the state as the shared rules made it.
    if (!credito && !ordem)
        return;
    // Both tabs get an answer, one true and one false, so switching the choice also hides the tab
    // shown before.
    st.abas[QStringLiteral("tabCerradoContaCorrente")] = credito;
    st.abas[QStringLiteral("tabCerradoOrdem")] = ordem;
    st.ativas.push_back(credito ? QStringLiteral("tabCerradoContaCorrente")
                                : QStringLiteral("tabCerradoOrdem"));
    st.visiveis[QStringLiteral("pnlCerradoFavorecido")] = credito;
    // Both flags are required, so showing a stored row for change leaves its clearing house alone.
    // On a new row the credit writes "018" and the order writes null over it.
    if (e.inserindo && e.mudou)
        st.escritas.emplace_back(QStringLiteral("CODIGO_COMPENSACAO"),
                                 credito ? db::Value(QStringLiteral("018")) : db::Value());
}

// The dialog made with the bank added: one row of the banks' table and its page.
class ModalidadeBancoNovoTest : public ModalidadeTest {
protected:
    // As a member it is in place before SetUp runs and stays until after TearDown. The names of
    // the page and the panel must equal the object names set in TPaginaCerrado. Only "01" is
    // listed as paid into an account, which is why pagaEmConta is expected to be false for "10".
    BancoAcrescentado cerrado{{.codigo = 901,
                               .pagina = "tabCerrado",
                               .cria = criaPagina<TPaginaCerrado>,
                               .novo = false,
                               .regras = regrasCerrado,
                               .emConta = {"01"},
                               .favorecido = "pnlCerradoFavorecido"}};

    void SetUp() override {
        ModalidadeTest::SetUp();
        // The dialog looks the typed code up in the database, so the bank needs a row there
        // besides the one in the code; its name is what BANCO_MODALIDADE shows.
        sql("INSERT INTO vorta_fin.banco (codigo_banco, nome, remessa_pagamento_eletronico, leiaute_pagfor)"
            " VALUES (901, 'BANCO DO CERRADO', 1, 'PADRAO')");
    }
    // The added bank stands last in the list, so its page is the last one of the dialog. The cast
    // holds only while that order does.
    static TPaginaCerrado& pagina(TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        return *static_cast<TPaginaCerrado*>(d.bancos().back());
    }
    // The paying bank typed into its edit.
    static void banco(TF_Titulo_Pagar_Detalhe_Modalidade& d, const char* codigo) {
        // Typed and then left with Tab, because the page follows the paying bank when the edit is
        // left.
        d.DBEdit2->setFocus();
        d.DBEdit2->clear();
        QTest::keyClicks(d.DBEdit2, codigo);
        QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
    }
};

// Returns the object names of the visible tabs in tab order. Comparing the whole list also shows
// that no other bank's page was left visible.
std::vector<QString> abasVisiveis(TF_Titulo_Pagar_Detalhe_Modalidade& d) {
    std::vector<QString> out;
    for (int i = 0; i < d.PageControl1->count(); ++i)
        if (d.PageControl1->isTabVisible(i))
            out.push_back(d.PageControl1->widget(i)->objectName());
    return out;
}

TEST_F(ModalidadeBancoNovoTest, ABankAddedByItsRowAndPageIsShownForItsCodeAndStored) {
    // The rules without widgets show its page for its code alone.
    formalancamento::Entrada e;
    e.banco = 901;
    const formalancamento::Estado paginas = formalancamento::paginasBanco(e);
    // Every page gets a definite answer, true for tabCerrado and false for the others; an empty
    // optional would fail here.
    for (const QString& p : paginasBancos())
        EXPECT_EQ(paginas.aba(p), std::optional<bool>(p == u"tabCerrado")) << p.toStdString();

    abre({.chave = 9190, .valor = 250});
    enquanto([this](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        ASSERT_EQ(d.bancos().size(), bancosModalidade().size());
        EXPECT_EQ(d.bancos().back()->objectName(), "tabCerrado");
        EXPECT_EQ(d.PageControl1->tabText(d.PageControl1->indexOf(d.bancos().back())), "Cerrado");
        QTest::keyClicks(d.DBEdit2, "901");
        QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
        EXPECT_EQ(campo("BANCO_MODALIDADE").asText(), "BANCO DO CERRADO");
        EXPECT_EQ(abasVisiveis(d), std::vector<QString>{"tabCerrado"});
        // The bank before it keeps its page.
        d.DBEdit2->setFocus();
        d.DBEdit2->clear();
        QTest::keyClicks(d.DBEdit2, "341");
        QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
        EXPECT_EQ(abasVisiveis(d), std::vector<QString>{"TabItau"});
        d.DBEdit2->setFocus();
        d.DBEdit2->clear();
        QTest::keyClicks(d.DBEdit2, "901");
        QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
        ASSERT_EQ(abasVisiveis(d), std::vector<QString>{"tabCerrado"});

        auto* favorecido = d.controle<ui::Edit>(QStringLiteral("edtCerradoFavorecido"));
        ASSERT_TRUE(favorecido);
        favorecido->setFocus();
        favorecido->clear();
        QTest::keyClicks(favorecido, "FAZENDA DO CERRADO");
        // Moving the focus away runs the onExit of the payee's edit, which puts the name into the
        // row before the save.
        d.DBEdit2->setFocus();
        campo("MODALIDADE_PAGAMENTO").setText(QStringLiteral("01"));
        campo("VALOR").setInteger(250);
        d.B_Grava->click();
        EXPECT_TRUE(d.isHidden()) << ultima().toStdString();
    });
    dialogo->NovoRegistro(linhas());
    EXPECT_EQ(sql("SELECT concat_ws('|', codigo_banco_modalidade, modalidade_pagamento, valor,"
                  " razao_social_favorecido) FROM vorta_fin.titulo_pagar_modalidade"
                  " WHERE sequencial_titulo_pagar = 9190"),
              "901|01|250.00|FAZENDA DO CERRADO");

    // Reopened, the stored row shows its page again.
    modalidades->Abre();
    ASSERT_EQ(linhas().recordCount(), 1);
    enquanto([](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        EXPECT_EQ(abasVisiveis(d), std::vector<QString>{"tabCerrado"});
    });
    // Queued before the dialog is shown, so that it can close without saving.
    screen.seam->answer(ui::mrNo);
    dialogo->AlteraRegistro(linhas());
}

TEST_F(ModalidadeBancoNovoTest, ItsFormOfPaymentAndAccountCreditComeFromItsRow) {
    using formalancamento::pagaEmConta;
    EXPECT_TRUE(pagaEmConta(901, QStringLiteral("PADRAO"), QStringLiteral("01")));
    EXPECT_FALSE(pagaEmConta(901, QStringLiteral("PADRAO"), QStringLiteral("10")));
    EXPECT_FALSE(pagaEmConta(901, QStringLiteral("PADRAO"), QStringLiteral("0")));
    // The rules without widgets: the bank's own, after what every bank shares.
    formalancamento::Entrada e;
    e.banco = 901;
    e.codigo = QStringLiteral("01");
    e.inserindo = true;
    // One Estado holds both layers: TabPix is hidden although regrasCerrado never mentions it, and
    // the bank's own rules add the two sub-pages and the clearing house.
    const formalancamento::Estado credito = formalancamento::formaLancamento(e);
    EXPECT_EQ(credito.aba(QStringLiteral("tabCerradoContaCorrente")), std::optional<bool>(true));
    EXPECT_EQ(credito.aba(QStringLiteral("tabCerradoOrdem")), std::optional<bool>(false));
    EXPECT_EQ(credito.aba(QStringLiteral("TabPix")), std::optional<bool>(false));
    ASSERT_TRUE(credito.escrita(QStringLiteral("CODIGO_COMPENSACAO")));
    EXPECT_EQ(credito.escrita(QStringLiteral("CODIGO_COMPENSACAO"))->asText(), "018");
    // Another bank's rules are not run for it, nor its rules for another.
    e.banco = 341;
    // Tests for an empty optional, meaning that no rule spoke of the tab. An optional that holds
    // false would count as true here and fail.
    EXPECT_FALSE(formalancamento::formaLancamento(e).aba(QStringLiteral("tabCerradoContaCorrente")));

    abre({.chave = 9191, .valor = 300});
    enquanto([this](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        banco(d, "901");
        ASSERT_EQ(abasVisiveis(d), std::vector<QString>{"tabCerrado"});
        TPaginaCerrado& p = pagina(d);
        // A new row starts on the credit.
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").asText(), "01");
        EXPECT_TRUE(p.mostra(p.Credito));
        EXPECT_EQ(campo("CODIGO_COMPENSACAO").asText(), "018");
        // The payment order: its sub-page, without the payee's panel.
        p.Forma->setItemIndex(1);
        // Setting the index from code runs the page's onClick too, so by now "10" is in the row
        // and the display has been redone.
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").asText(), "10");
        EXPECT_TRUE(p.mostra(p.Ordem));
        EXPECT_FALSE(p.mostra(p.Credito));
        EXPECT_EQ(p.Subpaginas->currentWidget(), p.Ordem);
        EXPECT_TRUE(p.PainelFavorecido->isHidden());
        // The row is still new, so the change of form writes null over the "018" that the credit
        // had put there.
        EXPECT_TRUE(campo("CODIGO_COMPENSACAO").isNull());
        // The credit: its sub-page, the payee's panel and the clearing house.
        p.Forma->setItemIndex(0);
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").asText(), "01");
        EXPECT_TRUE(p.mostra(p.Credito));
        EXPECT_FALSE(p.mostra(p.Ordem));
        EXPECT_EQ(p.Subpaginas->currentWidget(), p.Credito);
        EXPECT_FALSE(p.PainelFavorecido->isHidden());
        EXPECT_EQ(campo("CODIGO_COMPENSACAO").asText(), "018");
        p.Favorecido->setFocus();
        QTest::keyClicks(p.Favorecido, "FAZENDA DO CERRADO");
        // Leaves the payee's edit so that its text is in the row when the save reads it.
        d.DBEdit2->setFocus();
        campo("VALOR").setInteger(300);
        d.B_Grava->click();
        EXPECT_TRUE(d.isHidden()) << ultima().toStdString();
    });
    dialogo->NovoRegistro(linhas());
    EXPECT_EQ(sql("SELECT concat_ws('|', codigo_banco_modalidade, modalidade_pagamento, codigo_compensacao,"
                  " valor, razao_social_favorecido) FROM vorta_fin.titulo_pagar_modalidade"
                  " WHERE sequencial_titulo_pagar = 9191"),
              "901|01|018|300.00|FAZENDA DO CERRADO");

    // Reopened, the stored credit shows its sub-page and payee again.
    modalidades->Abre();
    ASSERT_EQ(linhas().recordCount(), 1);
    enquanto([this](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        TPaginaCerrado& p = pagina(d);
        EXPECT_EQ(abasVisiveis(d), std::vector<QString>{"tabCerrado"});
        EXPECT_TRUE(p.mostra(p.Credito));
        EXPECT_FALSE(p.mostra(p.Ordem));
        EXPECT_FALSE(p.PainelFavorecido->isHidden());
        EXPECT_EQ(campo("CODIGO_COMPENSACAO").asText(), "018");
    });
    screen.seam->answer(ui::mrNo);
    dialogo->AlteraRegistro(linhas());
}

// The payee's panel its row names, hidden by the payment order, leaves the
// payee's name unsent.
TEST_F(ModalidadeBancoNovoTest, APaymentOrderSendsNoPayeeName) {
    abre({.chave = 9192, .valor = 120});
    enquanto([this](TF_Titulo_Pagar_Detalhe_Modalidade& d) {
        banco(d, "901");
        TPaginaCerrado& p = pagina(d);
        p.Forma->setItemIndex(1);
        ASSERT_TRUE(p.PainelFavorecido->isHidden());
        EXPECT_TRUE(campo("RAZAO_SOCIAL_FAVORECIDO").isNull());
        campo("VALOR").setInteger(120);
        d.B_Grava->click();
        EXPECT_TRUE(d.isHidden()) << ultima().toStdString();
    });
    dialogo->NovoRegistro(linhas());
    // In PostgreSQL concat_ws drops nulls, so coalesce turns the empty name and clearing house
    // into "-". Without it the text would end at 120.00 and not show which columns are null.
    EXPECT_EQ(sql("SELECT concat_ws('|', codigo_banco_modalidade, modalidade_pagamento, valor,"
                  " coalesce(razao_social_favorecido, '-'), coalesce(codigo_compensacao, '-'))"
                  " FROM vorta_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar = 9192"),
              "901|10|120.00|-|-");
}

} // namespace
