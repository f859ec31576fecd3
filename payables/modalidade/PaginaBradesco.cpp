/*
 * Builds Bradesco's tab, wires its controls and keeps them in step with the form of payment. monta
 * creates most of the controls and binds them to the modality row, liga attaches the events, and
 * mostraForma turns a two-digit form code into a sub-page, its caption and its editable fields.
 * The handlers share one state, the query behind dialogo().modalidade(), and write to it only
 * while dialogo().editando() is true. monta has to run before liga and mostraForma, which use its
 * pointers without a null test. DBEdit115, SpeedButton4 and Panel14 are not created by monta, yet
 * they too must be set before liga and their handlers run.
 */
#include "PaginaBradesco.h"
#include "ModalidadeAtual.h"
#include "payables/Modalidade_FormaLancamento.h"

#include "Montagem.h"
#include "runtime/MensagemServidor.h"
#include "runtime/U_VORTA.h"
#include "runtime/U_VORTA_Controles.h"

#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace montagem;

// PageControl2 is the base's Subpaginas under this page's own name; the base is constructed first,
// so it can be read here. The sub-pages are then created in the order in which the header declares
// the members, so moving a declaration changes the order of these calls.
TPaginaBradesco::TPaginaBradesco(ui::PageControl* paginas)
    : TPaginaBanco(paginas, QStringLiteral("Bradesco"), QStringLiteral("TabBradesco"),
                   QStringLiteral("PageControl2")),
      PageControl2(Subpaginas),
      TabSheet_cc(subpagina(QStringLiteral("TabSheet_cc"), QStringLiteral("Crédito em Conta Corrente"))),
      TabSheet_doc(
          subpagina(QStringLiteral("TabSheet_doc"), QStringLiteral("DOC - Documento de Ordem de Crédito"))),
      TabSheet_terceiro(subpagina(QStringLiteral("TabSheet_terceiro"), QStringLiteral("Título de Terceiro"))),
      TabSheet_ChequeOp(subpagina(QStringLiteral("TabSheet_ChequeOp"), QStringLiteral("Cheque OP"))),
      TabDDA(subpagina(QStringLiteral("TabDDA"), QStringLiteral("Rastreamento de Títulos (DDA)"))) {}

// Controls on different sub-pages share columns of ds: TIPO_DOCUMENTO and HORA_CONSULTA_SALDO are
// each edited in two places, and so is TIPO_CONTA, with different codes. A value left by one form
// of payment can therefore turn up on the sub-page of another.
void TPaginaBradesco::monta(db::DataSource* ds, db::DataSource* titulo) {
    {
        auto* cabecalho = new QHBoxLayout;
        DBEdit1 = edit(this, "DBEdit1", ds, "VALOR", 120);
        DBComboBox1 = nomeia(new ui::DBComboBox(this), "DBComboBox1");
        DBComboBox1->setDataSource(ds);
        DBComboBox1->setDataField(QStringLiteral("DESCRICAO_MODALIDADE"));
        cabecalho->addWidget(new ui::Label(QStringLiteral("Valor"), this));
        cabecalho->addWidget(DBEdit1);
        cabecalho->addWidget(new ui::Label(QStringLiteral("Modalidade"), this));
        cabecalho->addWidget(DBComboBox1, 1);
        // The amount and the form of payment go in at index 0, above what the page's layout
        // already holds, and so stay in view whichever sub-page is open. The cast is unchecked:
        // the page's layout must be a QVBoxLayout.
        static_cast<QVBoxLayout*>(layout())->insertLayout(0, cabecalho);
    }
    // linhaBanco lays the row and hands back both the edit and its search button; they are kept
    // because liga attaches the lookup to them later.
    const BancoFavorecido bancoCredito = linhaBanco(TabSheet_cc, ds, "DBEdit19", "SpeedButton2");
    DBEdit19 = bancoCredito.banco;
    SpeedButton2 = bancoCredito.pesquisa;
    linhaConta(TabSheet_cc, ds, {"DBEdit20", "DBEdit21", "DBEdit22", "DBEdit23"});
    DBEdit32 = edit(TabSheet_cc, "DBEdit32", ds, "RAZAO_SOCIAL_FAVORECIDO");
    linha(TabSheet_cc, QStringLiteral("Favorecido"), {DBEdit32});
    linha(TabSheet_cc, QStringLiteral("CNPJ/CPF"),
          {escolha(TabSheet_cc, "rgTipoPessoaBrd", QString(), ds, "TIPO_PESSOA_FAVORECIDO", pessoas(),
                   codigosPessoa()),
           edit(TabSheet_cc, "DBEdit33", ds, "CNPJ_CPF_FAVORECIDO", 160)});
    Label45 = nomeia(new ui::Label(QStringLiteral("Tipo Documento"), TabSheet_cc), "Label45");
    // The only group with code 05: the DDA group on the same column stops at 04. mostraForma puts
    // 05 into a new row for form 01.
    VuviveRadioGroup5 = escolha(TabSheet_cc, "VuviveRadioGroup5", QString(), ds, "TIPO_DOCUMENTO",
                                {QStringLiteral("01 - Nota Fiscal"), QStringLiteral("02 - Fatura"),
                                 QStringLiteral("03 - Duplicata"), QStringLiteral("04 - Outros"),
                                 QStringLiteral("05 - Crédito")},
                                {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                 QStringLiteral("04"), QStringLiteral("05")});
    linha(TabSheet_cc, QString(), {Label45, VuviveRadioGroup5});
    Label3 = nomeia(new ui::Label(QStringLiteral("Hora Consulta Saldo"), TabSheet_cc), "Label3");
    VuviveDBDateTimeEdit1 = edit(TabSheet_cc, "VuviveDBDateTimeEdit1", ds, "HORA_CONSULTA_SALDO", 140);
    linha(TabSheet_cc, QString(), {Label3, VuviveDBDateTimeEdit1});

    const BancoFavorecido bancoDoc = linhaBanco(TabSheet_doc, ds, "DBEdit26", "SpeedButton3");
    DBEdit26 = bancoDoc.banco;
    SpeedButton3 = bancoDoc.pesquisa;
    // The order of the items matters: VuviveRadioGroup2Click tests for index 1, which is D here,
    // to decide which purpose selector is shown.
    VuviveRadioGroup2 =
        escolha(TabSheet_doc, "VuviveRadioGroup2", QStringLiteral("Tipo DOC/TED"), ds, "CAMPO_LIVRE",
                {QStringLiteral("C (Outra Titularidade)"), QStringLiteral("D (Mesma Titularidade)")},
                {QStringLiteral("C"), QStringLiteral("D")});
    // Caption and stored code are the same text, without a leading zero: 1, 2 and so on to 14,
    // then 99, which makes 15 choices. Both lists must grow together, as a choice is matched to
    // its code by position.
    QStringList finalidades, codigosFinalidade;
    for (int i = 1; i <= 14; ++i) {
        finalidades << QString::number(i);
        codigosFinalidade << QString::number(i);
    }
    finalidades << QStringLiteral("99");
    codigosFinalidade << QStringLiteral("99");
    VuviveRadioGroup3 = escolha(TabSheet_doc, "VuviveRadioGroup3", QStringLiteral("Finalidade"), ds,
                                "FINALIDADE_DOC", finalidades, codigosFinalidade, 8);
    // The second purpose selector edits the title row.
    VuviveRadioGroup4 =
        escolha(TabSheet_doc, "VuviveRadioGroup4", QStringLiteral("Finalidade"), titulo, "FINALIDADE_DOC",
                {QStringLiteral("Crédito em Conta Corrente"), QStringLiteral("DOC para Depósito Judicial")},
                {QStringLiteral("1"), QStringLiteral("12")});
    // TIPO_CONTA takes two-digit codes here and one-digit codes in the DDA group.
    // VuviveRadioGroup3Exit deals with a one-digit value before the user reaches this group.
    VuviveDBRadioGroup1 =
        escolha(TabSheet_doc, "VuviveDBRadioGroup1", QStringLiteral("Tipo Conta"), ds, "TIPO_CONTA",
                {QStringLiteral("Conta Corrente"), QStringLiteral("Conta Poupança")},
                {QStringLiteral("01"), QStringLiteral("02")});
    Label2 = nomeia(new ui::Label(QStringLiteral("Hora Consulta Saldo"), TabSheet_doc), "Label2");
    VuviveDBDateTimeEdit4 = edit(TabSheet_doc, "VuviveDBDateTimeEdit4", ds, "HORA_CONSULTA_SALDO", 140);
    linha(TabSheet_doc, QString(), {VuviveRadioGroup2, VuviveDBRadioGroup1});
    linha(TabSheet_doc, QString(), {VuviveRadioGroup3});
    linha(TabSheet_doc, QString(), {VuviveRadioGroup4});
    linha(TabSheet_doc, QString(), {Label2, VuviveDBDateTimeEdit4});

    // The payment order's instruction goes with the "Cheque OP" form only.
    Edit1 = edit(TabSheet_ChequeOp, "Edit1", ds, "INSTRUCAO");
    // Typing stops at 40 characters, so a longer INSTRUCAO cannot be entered here.
    Edit1->setMaxLength(40);
    linha(TabSheet_ChequeOp, QStringLiteral("Instrução"), {Edit1});

    edBanco = edit(TabSheet_terceiro, "edBanco", ds, "CODIGO_BANCO_FORNECEDOR", 60);
    SpeedButton5 = botao(TabSheet_terceiro, "SpeedButton5", QStringLiteral("Cadastrar Bancos"));
    SpeedButton5->setCaption(QStringLiteral("+"));
    // liga gives this button no click action; it is put in the CadastrosBanco list instead, so
    // that it can be reached together with the other buttons held there.
    CadastrosBanco.push_back(SpeedButton5);
    linha(TabSheet_terceiro, QStringLiteral("Banco"), {edBanco, SpeedButton5});

    // Bradesco DDA: account and document types of a tracked slip.
    cxDBRadioGroup10 = escolha(TabDDA, "cxDBRadioGroup10", QStringLiteral("Tipo Conta"), ds, "TIPO_CONTA",
                               {QStringLiteral("Conta Corrente"), QStringLiteral("Conta Poupança")},
                               {QStringLiteral("1"), QStringLiteral("2")});
    // Same column as VuviveRadioGroup5 but without 05, so a row that holds 05 matches none of
    // these buttons.
    cxDBRadioGroup18 =
        escolha(TabDDA, "cxDBRadioGroup18", QStringLiteral("Tipo Documento"), ds, "TIPO_DOCUMENTO",
                {QStringLiteral("01 - Nota Fiscal"), QStringLiteral("02 - Fatura"),
                 QStringLiteral("03 - Duplicata"), QStringLiteral("04 - Outros")},
                {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04")});
    linha(TabDDA, QString(), {cxDBRadioGroup10, cxDBRadioGroup18});
}

// A code with no branch here, such as 04, changes nothing: the page keeps the sub-page, captions
// and read-only state of the form shown before. A branch must therefore set whatever another
// branch on the same sub-page may have changed.
void TPaginaBradesco::mostraForma(const QString& forma) {
    db::Query& m = dialogo().modalidade();
    // The sub-pages that somente chooses among. TabDDA is not in the list, so none of the branches
    // below selects it.
    const auto bradesco = {TabSheet_cc, TabSheet_doc, TabSheet_terceiro, TabSheet_ChequeOp};
    // Shared by forms 03, 07 and 08, which use the same sub-page. The first flag locks the amount
    // and the second shows the balance query hour; the caller sets the tab caption itself.
    const auto doc = [&](bool valorSomenteLeitura, bool hora) {
        somente(PageControl2, TabSheet_doc, bradesco);
        VuviveRadioGroup2->setEnabled(true);
        // Run by hand because the choice may have come from the row without a click; it shows the
        // purpose selector that fits the current C or D.
        VuviveRadioGroup2Click();
        VuviveRadioGroup3->setEnabled(true);
        VuviveRadioGroup4->setEnabled(true);
        DBEdit1->setReadOnly(valorSomenteLeitura);
        Label2->setVisible(hora);
        VuviveDBDateTimeEdit4->setVisible(hora);
    };
    if (forma == u"01") {
        somente(PageControl2, TabSheet_cc, bradesco);
        // Forms 01 and 05 share TabSheet_cc, so each sets the caption and both optional rows
        // again. Form 01 shows the document type and hides the hour; form 05 does the reverse.
        PageControl2->setTabText(PageControl2->indexOf(TabSheet_cc),
                                 QStringLiteral("Crédito em Conta Corrente"));
        Label45->setVisible(true);
        VuviveRadioGroup5->setVisible(true);
        DBEdit1->setReadOnly(false);
        Label3->setVisible(false);
        VuviveDBDateTimeEdit1->setVisible(false);
        // Only a row being inserted gets the default 05; a row opened for editing keeps the
        // document type it was saved with.
        if (m.state() == db::Query::State::Insert)
            m.field(u"TIPO_DOCUMENTO").setText(QStringLiteral("05"));
    } else if (forma == u"02") {
        somente(PageControl2, TabSheet_ChequeOp, bradesco);
        DBEdit1->setReadOnly(true);
    } else if (forma == u"03") {
        PageControl2->setTabText(PageControl2->indexOf(TabSheet_doc),
                                 QStringLiteral("DOC - Documento de Ordem de Crédito"));
        doc(false, false);
    } else if (forma == u"05") {
        somente(PageControl2, TabSheet_cc, bradesco);
        PageControl2->setTabText(PageControl2->indexOf(TabSheet_cc),
                                 QStringLiteral("Crédito em Conta Corrente Real Time"));
        Label45->setVisible(false);
        VuviveRadioGroup5->setVisible(false);
        DBEdit1->setReadOnly(false);
        Label3->setVisible(true);
        VuviveDBDateTimeEdit1->setVisible(true);
    } else if (forma == u"07") {
        PageControl2->setTabText(PageControl2->indexOf(TabSheet_doc), QStringLiteral("TED CIP"));
        // TED CIP locks the amount, whereas TED STR below leaves it open; both show the hour,
        // which the plain DOC of form 03 hides.
        doc(true, true);
    } else if (forma == u"08") {
        PageControl2->setTabText(PageControl2->indexOf(TabSheet_doc), QStringLiteral("TED STR"));
        doc(false, true);
    } else if (forma == u"31") {
        somente(PageControl2, TabSheet_terceiro, bradesco);
        // The bank check runs only for a code above zero, so a slip with no bank typed yet is not
        // checked just by being shown.
        if (m.field(u"CODIGO_BANCO_FORNECEDOR").asInteger() > 0)
            dialogo().SlipBankCheck(edBanco);
        DBEdit1->setReadOnly(true);
    }
}

// The parameter hides the dialogo() method, so the lambdas, which capture only this, have to write
// this->dialogo(). They run long after this call ends and must not hold on to the parameter.
void TPaginaBradesco::liga(ModalidadeAtual& dialogo) {
    TPaginaBanco::liga(dialogo);
    Boleto.codigo->onExit = [this] { ed_Codigo_BarraExit(); };
    Boleto.tipo->onExit = [this] { dbtTipoCodBarExit(); };
    Boleto.leiaute->onClick = [this] { rg_Linha_BarraClick(); };
    FormaLancamento->onChange = [this] { DBComboBox1Change(); };
    FormaLancamento->onKeyDown = [this](QKeyEvent& tecla) { return DBComboBox1KeyDown(tecla); };
    VuviveRadioGroup2->onClick = [this] { VuviveRadioGroup2Click(); };
    VuviveRadioGroup2->onExit = [this] { VuviveRadioGroup2Exit(); };
    VuviveRadioGroup3->onExit = [this] { VuviveRadioGroup3Exit(); };
    VuviveDBDateTimeEdit4->onExit = [this] { VuviveDBDateTimeEdit4Exit(); };
    cxDBRadioGroup10->onExit = [this] { cxDBRadioGroup10Exit(); };
    DBEdit19->onExit = [this] { DBEdit19Exit(); };
    // The credit page's lookup runs its name check.
    SpeedButton2->onClick = [this] {
        // A pick runs the exit check at once, so the bank's name is filled without waiting for the
        // user to leave the edit. A cancelled lookup leaves the name alone.
        if (this->dialogo().escolheBanco(DBEdit19))
            DBEdit19Exit();
    };
    // A search started from the edit clicks the button, so both ways in share one lookup.
    DBEdit19->onSearch = [this] { SpeedButton2->click(); };
    // The DOC page's bank has no check of its own: a pick names it on the
    // credit page's edit when that shows a bank.
    SpeedButton3->onClick = [this] {
        DBEdit26->setFocus();
        const db::Value escolhido = this->dialogo().pesquisa(
            QStringLiteral("SELECT /*PRG #6018 */ NOME \"Nome\", CODIGO_BANCO \"Código\"\n"
                           " FROM VORTA_FIN.BANCO \n"
                           " WHERE upper(NOME) LIKE :WORDSEARCH"),
            2, true, {});
        // A null value means that nothing was picked. Outside editing the lookup can still be
        // browsed, but its result is dropped.
        if (escolhido.isNull() || !this->dialogo().editando())
            return;
        // The field is set first because DBEdit19Exit reads the bank from the query and not from
        // the edit.
        this->dialogo().modalidade().field(u"CODIGO_BANCO_FORNECEDOR").setValue(escolhido);
        if (!DBEdit19->text().isEmpty())
            DBEdit19Exit();
    };
    DBEdit26->onSearch = [this] { SpeedButton3->click(); };
    DBEdit115->onExit = [this] { DBEdit115Exit(); };
    SpeedButton4->onClick = [this] {
        if (this->dialogo().escolheBanco(DBEdit115))
            DBEdit115Exit();
    };
    DBEdit115->onSearch = [this] { SpeedButton4->click(); };
}

void TPaginaBradesco::leitorMudou(bool aceso) {
    ComLed1Change(aceso);
}

void TPaginaBradesco::ed_Codigo_BarraExit() {
    saidaCodigo();
}

void TPaginaBradesco::dbtTipoCodBarExit() {
    saidaTipo();
}

// The label follows the choice; a slip whose bank is typed is checked
// first, which reloads the field grid.
void TPaginaBradesco::rg_Linha_BarraClick() {
    ui::RadioGroup* r = Boleto.leiaute;
    // With nothing chosen the index is -1, which would read outside the item list, so the label
    // then keeps its old text.
    if (ui::Label* l = Boleto.rotuloLeiaute; l && r->itemIndex() >= 0)
        l->setCaption(r->items().at(r->itemIndex()));
    if (!dialogo().editando() || dialogo().modalidade().field(u"CODIGO_BANCO_FORNECEDOR").isNull())
        dialogo().CarregaGridCamposBoleto();
    else
        dialogo().SlipBankCheck(Boleto.bancoForn);
}

// The Combo value tells the dialog which page's list of forms the choice came from.
void TPaginaBradesco::DBComboBox1Change() {
    dialogo().mudaCombo(formalancamento::Combo::Bradesco, FormaLancamento);
}

// Chosen with the mouse only: every key, pressed or typed, is swallowed.
bool TPaginaBradesco::DBComboBox1KeyDown(QKeyEvent&) {
    return true;
}

void TPaginaBradesco::ComLed1Change(bool aceso) {
    legendaLeitor(Boleto.rotuloLuz, aceso);
}

// Only index 1, D, brings up VuviveRadioGroup4. Index 0, and -1 when nothing is chosen, both show
// VuviveRadioGroup3, so exactly one purpose selector is shown at a time.
void TPaginaBradesco::VuviveRadioGroup2Click() {
    const bool mesmaTitularidade = VuviveRadioGroup2->itemIndex() == 1;
    VuviveRadioGroup3->setVisible(!mesmaTitularidade);
    VuviveRadioGroup4->setVisible(mesmaTitularidade);
}

// Steps in only when the purpose is still null: it stores 1 and moves the focus to the selector on
// show. A purpose already stored is kept, and the focus then goes wherever the user sent it.
void TPaginaBradesco::VuviveRadioGroup2Exit() {
    if (!dialogo().editando() || !dialogo().modalidade().field(u"FINALIDADE_DOC").isNull())
        return;
    dialogo().modalidade().field(u"FINALIDADE_DOC").setText(QStringLiteral("1"));
    (VuviveRadioGroup3->isVisible() ? VuviveRadioGroup3 : VuviveRadioGroup4)->setFocus();
}

void TPaginaBradesco::VuviveRadioGroup3Exit() {
    if (!dialogo().editando())
        return;
    db::Field& tipo = dialogo().modalidade().field(u"TIPO_CONTA");
    // A null or one-digit value, the kind the DDA group stores, matches no button of
    // VuviveDBRadioGroup1, so 01 is put in and the focus goes there for the user to confirm. A
    // stored 01 or 02 is left as it is and the focus does not move.
    if (tipo.isNull() || tipo.asText() == u"1" || tipo.asText() == u"2") {
        tipo.setText(QStringLiteral("01"));
        VuviveDBRadioGroup1->setFocus();
    }
}

void TPaginaBradesco::VuviveDBDateTimeEdit4Exit() {
    if (!dialogo().editando())
        return;
    db::Field& livre = dialogo().modalidade().field(u"CAMPO_LIVRE");
    // CAMPO_LIVRE has to end up as C or D here: a stored D stays, while any other text, such as X,
    // becomes C.
    if (livre.asText() != u"C" && livre.asText() != u"D")
        livre.setText(QStringLiteral("C"));
    // The focus moves to the DOC/TED choice even when its value needed no change.
    VuviveRadioGroup2->setFocus();
}

void TPaginaBradesco::cxDBRadioGroup10Exit() {
    // A hidden group cannot take the focus, so the whole step is skipped. When it is visible the
    // focus moves on even outside editing; only the default 01 needs an editable row with no
    // document type.
    if (!cxDBRadioGroup18->isVisible())
        return;
    if (dialogo().editando() && dialogo().modalidade().field(u"TIPO_DOCUMENTO").isNull())
        dialogo().modalidade().field(u"TIPO_DOCUMENTO").setText(QStringLiteral("01"));
    cxDBRadioGroup18->setFocus();
}

void TPaginaBradesco::DBEdit19Exit() {
    // The payee bank's name: completed with the payee-bank checks. No bank
    // has no name; a lookup the server refuses is told, the name kept.
    if (!dialogo().editando())
        return;
    db::Query& q = dialogo().modalidade();
    const db::Value banco = q.field(u"CODIGO_BANCO_FORNECEDOR").value();
    if (banco.isNull()) {
        q.field(u"BANCO_CREDITO").setValue(db::Value());
        return;
    }
    // The name is assigned only after BuscaValor returns, so a lookup that throws leaves
    // BANCO_CREDITO untouched.
    try {
        q.field(u"BANCO_CREDITO")
            .setValue(BuscaValor(QStringLiteral("VORTA_FIN.BANCO"), QStringLiteral("NOME"),
                                 QStringLiteral("CODIGO_BANCO"), QString(), banco));
    } catch (const db::ConnectionLost&) {
        // Must stay ahead of the db::Error clause, since clauses are tried in order; a lost
        // connection goes up to the caller instead of being shown as a failed name lookup.
        throw;
    } catch (const db::Error& e) {
        // Both texts go into a single arg call, so a percent sign followed by a digit inside the
        // server's message is not taken for a placeholder. When no server message can be drawn
        // from the error, the fixed text stands in.
        ui::messageDlg(QStringLiteral("Não foi possível buscar o nome do banco %1 do favorecido: %2")
                           .arg(banco.asText(), runtime::mensagemServidor(e).value_or(
                                                    QStringLiteral("o banco de dados recusou a consulta."))),
                       ui::MsgType::Warning, ui::Ok);
    }
}

// Unlike DBEdit19Exit, a null bank is looked up as code 0 and a refused query shows no message.
// The lookup comes before the panel is switched, so a failure leaves the panel as it was too.
void TPaginaBradesco::DBEdit115Exit() {
    db::Query& q = dialogo().modalidade();
    const db::Value banco = q.field(u"CODIGO_BANCO_FORNECEDOR").value();
    try {
        if (dialogo().editando())
            q.field(u"BANCO_CREDITO")
                .setText(BuscaValor(QStringLiteral("VORTA_FIN.BANCO"), QStringLiteral("NOME"),
                                    QStringLiteral("CODIGO_BANCO"), QString(),
                                    banco.isNull() ? db::Value(0) : banco)
                             .asText());
        // Another bank's slip carries the data Bradesco asks for.
        Panel14->setVisible(!banco.isNull() && banco.asInteger() != 237);
    } catch (const db::ConnectionLost&) {
        throw; // the session is gone: no failure of this step
    } catch (const db::Error&) {
        // The page stays as it was.
    }
}
