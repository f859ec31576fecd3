/*
 * Runs the dialog that edits one company's purchase-order parameters on the list's current row.
 * Showing it loads the combos and payment split, then runs the dependent-control handlers so the
 * screen matches the stored switches. Field exits and lookups share one path: a lookup writes the
 * chosen code and calls the exit handler, which fetches the description. Split rows go to the
 * database one at a time, which needs the parameter row saved first, so the split handlers call
 * Grava and then Altera to resume editing. GravaParametro holds the checks for the whole row, and
 * closing cancels a pending edit before the list reloads.
 */
#include "U_ParametroDetalhe.h"

#include "U_Parametro.h"
#include "framework/U_PesquisaGlobal5.h"
#include "platform/db/ApplyNow.h"
#include "platform/db/DataSource.h"
#include "platform/db/Decimal.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/ControlState.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/ListBox.h"
#include "runtime/U_VORTA.h"
#include "runtime/U_VORTA_Controles.h"

#include <QApplication>

ui::FormPointer<TF_ParametroDetalhe> F_ParametroDetalhe;

namespace {

// Shared by the exit check and the saving check, so a text refused at either point gets the same
// wording.
const QString AutoTextoNaoLocalizado =
    QStringLiteral("Atenção! Auto Texto não localizado. Por favor verifique.");

// Extra condition that BuscaValor applies besides the key: 8 gives "id_processo_notificacao = 8".
// It ties an auto text to its process, so an id that exists under another process counts as not
// found.
QString condicaoProcesso(int processo) {
    return QStringLiteral("id_processo_notificacao = %1").arg(processo);
}

} // namespace

void ValidaListaEmails(const QString& lista) {
    const QStringList partes = lista.split(QLatin1Char(';'));
    for (const QString& parte : partes)
        if (!ValidaEmail(parte.trimmed()))
            ui::recusa(QStringLiteral("O E-mail (") + parte +
                           QStringLiteral(") está com formato incorreto. Por favor verifique"),
                       ui::MsgType::Error);
}

// The base class receives the list's own data source, so the dialog has no copy of the row:
// MainTable here is the list's table, and a change or cancel made here acts on the list's current
// row.
TF_ParametroDetalhe::TF_ParametroDetalhe(TF_Parametro* lista)
    : TCF_ParametroDetalhe(lista, lista->DS_MainTable), lista_(lista) {
    cxDBRadioGroupValidacaoPreco->onClick = [this] { cxDBRadioGroupValidacaoPrecoClick(); };
    chkUtilizaNicePlanet->onClick = [this] { chkUtilizaNicePlanetClick(); };
    chkNotificacaoPropriedadeBloqueada->onClick = [this] { chkNotificacaoPropriedadeBloqueadaClick(); };
    chkAceiteNegociacaoFutura->onClick = [this] { chkAceiteNegociacaoFuturaClick(); };
    chkVisualizaNegociacaoPesoVivo->onClick = [this] { chkVisualizaNegociacaoPesoVivoClick(); };
    DBEdit3->onExit = [this] { DBEdit3Exit(); };
    DBEditNicePlanetAPI->onExit = [this] { DBEditNicePlanetAPIExit(); };
    edtAutoTextoPropriedadeBloqueada->onExit = [this] { edtAutoTextoPropriedadeBloqueadaExit(); };
    edtAutoTextoAceiteFornecedor->onExit = [this] { edtAutoTextoAceiteFornecedorExit(); };
    // The button and the search event of its edit run the same handler, here and in the three
    // pairs below. The handlers therefore check by themselves whether the edit may be changed,
    // since the event can arrive without the button.
    SpeedButton12->onClick = [this] { SpeedButton12Click(); };
    DBEdit3->onSearch = [this] { SpeedButton12Click(); };
    bNicePlanetApi->onClick = [this] { bNicePlanetApiClick(); };
    DBEditNicePlanetAPI->onSearch = [this] { bNicePlanetApiClick(); };
    btnAutoTextoPropriedadeBloqueada->onClick = [this] { btnAutoTextoPropriedadeBloqueadaClick(); };
    edtAutoTextoPropriedadeBloqueada->onSearch = [this] { btnAutoTextoPropriedadeBloqueadaClick(); };
    btnAutoTextoAceiteFornecedor->onClick = [this] { btnAutoTextoAceiteFornecedorClick(); };
    edtAutoTextoAceiteFornecedor->onSearch = [this] { btnAutoTextoAceiteFornecedorClick(); };
    SpeedButton4->onClick = [this] { SpeedButton4Click(); };
    SpeedButton6->onClick = [this] { SpeedButton6Click(); };
    DBGrid1->onEnter = [this] { DBGrid1Enter(); };
    DBGrid1->onColExit = [this](int coluna) { DBGrid1ColExit(coluna); };
    DBGrid1->onSearch = [this] { DBGrid1Search(); };
    // These four hooks carry the rules of the split, so they apply however a split row is
    // inserted, posted or deleted: by the buttons, by the grid or by code.
    Q_Pagamento->afterInsert = [this](db::Query&) { Q_PagamentoAfterInsert(); };
    Q_Pagamento->beforePost = [this](db::Query&) { Q_PagamentoBeforePost(); };
    Q_Pagamento->afterPost = [this](db::Query&) { Q_PagamentoAfterPost(); };
    Q_Pagamento->afterDelete = [this](db::Query&) { Q_PagamentoAfterDelete(); };
}

TF_ParametroDetalhe::~TF_ParametroDetalhe() = default;

// Guard for handlers that write to the row. They can also run while nothing is being edited, when
// setting a field would be wrong. A newly inserted row counts as being edited too: DBEdit3Exit
// tests for Insert after passing this guard.
bool TF_ParametroDetalhe::parametroEmEdicao() const {
    return MainTable && MainTable->isEditing();
}

// The same guard for the split. The grid's handlers rely on it before they touch a field of the
// current split row.
bool TF_ParametroDetalhe::pagamentoEmEdicao() const {
    return Q_Pagamento && Q_Pagamento->isEditing();
}

void TF_ParametroDetalhe::limpa(std::initializer_list<const char16_t*> campos) {
    for (const char16_t* campo : campos) {
        db::Field& f = MainTable->field(campo);
        if (!f.isNull())
            f.clear();
    }
}

void TF_ParametroDetalhe::editavel(QWidget* controle, bool sim) {
    ui::setReadOnly(controle, !sim);
    QPalette cores = controle->palette();
    // The colour comes from the application's palette and not from the control's own, which this
    // function overwrites. Switching off and on again therefore returns to the standard window
    // colour.
    cores.setColor(QPalette::Base, sim ? QApplication::palette().color(QPalette::Base)
                                       : QApplication::palette().color(QPalette::Button));
    controle->setPalette(cores);
}

// --- show --------------------------------------------------------------------------

void TF_ParametroDetalhe::FormShow() {
    TCF_ParametroDetalhe::FormShow();
    // Closed and reopened on each show, so the combos offer companies, title kinds and categories
    // as they are now. This must come before the key values are set below.
    for (db::Query* q : {Q_Empresa, Q_EspecieTitulo, Q_Categoria}) {
        q->close();
        q->open();
    }
    const bool novo = MainTable->state() == db::Query::State::Insert;
    if (novo) {
        // A new row starts with the current company and title kind 1. These are values of the
        // combos only; GravaParametro copies them into the row on saving.
        DBLookupComboBoxEmpresa->setKeyValue(EmpresaAtual());
        DBLookupComboBoxEmpresa->setEnabled(true);
        DBLookupComboBoxEspecieTitulo->setKeyValue(db::Value(std::int64_t{1}));
        // A new row has no category until the user picks one.
        DBLookupComboBoxCategoria->setKeyValue(db::Value());
    } else {
        // Shows the stored keys of an existing row. The company stays locked, because the check
        // for a second row per company runs only on insert.
        DBLookupComboBoxEmpresa->setKeyValue(MainTable->field(u"CODIGO_EMPRESA").value());
        DBLookupComboBoxEmpresa->setEnabled(false);
        DBLookupComboBoxEspecieTitulo->setKeyValue(MainTable->field(u"SEQUENCIAL_ESPECIE_TITULO").value());
        DBLookupComboBoxCategoria->setKeyValue(MainTable->field(u"CATEGORIA_ENTRADA_CT").value());
    }

    // Reopened with this row's id, so the grid shows the split of this parameter row and not the
    // one from an earlier show.
    Q_Pagamento->close();
    Q_Pagamento->param(u"id_parametro_ordem_compra_gado")
        .setValue(MainTable->field(u"ID_PARAMETRO_ORDEM_COMPRA_GADO").value());
    Q_Pagamento->open();

    // A saved row keeps its company and split; only the tabs and a few
    // switches stay editable.
    const bool alterando = MainTable->state() == db::Query::State::Edit;
    // Locks the panels as a whole for a saved row. The lines that enable single switches again
    // must stay below this, or they would be undone here.
    HabilitaControles(Panel1, !alterando);
    HabilitaControles(Panel2, !alterando);
    DBLookupComboBoxEspecieTitulo->setEnabled(!alterando);
    DBLookupComboBoxCategoria->setEnabled(!alterando);
    DBGrid1->setEnabled(!alterando);
    if (!novo)
        DBLookupComboBoxEmpresa->setEnabled(false);

    // These three remain changeable on a saved row. They are enabled before the handlers below
    // run, which then set the controls that depend on them.
    chkUtilizaNicePlanet->setEnabled(true);
    chkUtilizaFechamentoPrevisao->setEnabled(true);
    chkInformarGuiaRecolhimento->setEnabled(true);

    // Runs the click handlers by hand to bring the dependent controls in line with the loaded
    // values. They can also write to the row: with a switch off, the fields belonging to it are
    // cleared while the row is being edited.
    chkUtilizaNicePlanetClick();
    cxDBRadioGroupValidacaoPrecoClick();
    chkNotificacaoPropriedadeBloqueadaClick();

    PageControl1->setCurrentIndex(0);
    PageControl2->setCurrentIndex(0);
    // Needs the parent box both ticked and enabled, since a locked panel can show a tick the user
    // cannot change. The click handler tests the tick alone.
    chkSegmentarAcertoVivoDestino->setEnabled(chkVisualizaNegociacaoPesoVivo->isChecked() &&
                                              chkVisualizaNegociacaoPesoVivo->isEnabled());
    // Runs last because it opens or closes the URL, auto text and term edits, whatever state the
    // panels gave them.
    chkAceiteNegociacaoFuturaClick();
}

void TF_ParametroDetalhe::FormClose(bool& accept) {
    // The base class decides first. If it turns accept to false the dialog stays open, and neither
    // the cancel nor the reload below may happen.
    TCF_ParametroDetalhe::FormClose(accept);
    if (!accept)
        return;
    // Whatever was saved or given up, the list shows the table again.
    if (parametroEmEdicao())
        MainTable->cancel();
    // Pressing the list's own button reloads it with the filters it has. The cancel comes first,
    // so the reload does not meet a row still in edit.
    lista_->B_Localiza->click();
}

// --- dependent controls --------------------------------------------------------------

void TF_ParametroDetalhe::cxDBRadioGroupValidacaoPrecoClick() {
    // Mode 1 enables both the date and the method group. Mode 2 keeps the date group, hides the
    // method group and shows the label and two check boxes instead. Any other value leaves both
    // groups visible but disabled.
    const int modo = cxDBRadioGroupValidacaoPreco->itemIndex();
    const bool tabela = modo == 2;
    rgDataValidacaoCota->setEnabled(modo == 1 || tabela);
    rgMetodoValidacaoCota->setEnabled(modo == 1);
    rgMetodoValidacaoCota->setVisible(!tabela);
    // Puts the label where the method group stands, 10 to the right, so it fills the gap when mode
    // 2 hides the group.
    lblNoFechamento->move(rgMetodoValidacaoCota->x() + 10, rgMetodoValidacaoCota->y());
    lblNoFechamento->setVisible(tabela);
    chkAprovacaoAutomatica->setVisible(tabela);
    chkPrecificacaoOrdemCompra->setVisible(tabela);
    // The approval switch belongs to mode 2, so leaving that mode sets it to 0; otherwise a tick
    // the user can no longer see would stay in force.
    if (!tabela && parametroEmEdicao()) {
        db::Field& aprovacao = MainTable->field(u"APROVACAO_PRECO_ACIMA_WF");
        // Null counts as not yet 0 and is written; a row already holding 0 is not touched, which
        // matters because FormShow runs this as well.
        if (aprovacao.isNull() || aprovacao.asInteger() != 0)
            aprovacao.setInteger(0);
    }
}

void TF_ParametroDetalhe::chkUtilizaNicePlanetClick() {
    // Only the controls follow the tick. Unlike the two notification handlers below, this one
    // leaves the stored API id and name in the row.
    const bool usa = chkUtilizaNicePlanet->isChecked();
    DBEditNicePlanetAPI->setEnabled(usa);
    DBEditNicePlanetAPI->setReadOnly(!usa);
    bNicePlanetApi->setEnabled(usa);
    DBTextNicePlanetNomeAPI->setEnabled(usa);
}

void TF_ParametroDetalhe::chkNotificacaoPropriedadeBloqueadaClick() {
    const bool usa = chkNotificacaoPropriedadeBloqueada->isChecked();
    editavel(edtAutoTextoPropriedadeBloqueada, usa);
    editavel(DBMemoDestinatarios, usa);
    btnAutoTextoPropriedadeBloqueada->setEnabled(usa);
    // Switching off empties the text id, its description and the recipients, so ticking the box
    // again starts from blank fields.
    if (!usa && parametroEmEdicao())
        limpa({u"ID_AUTO_TEXTO_PROPRIEDADE", u"DESCRICAO_AUTO_TEXTO_PROP", u"EMAIL_DEST_BLOQ_PROPRIEDADE"});
}

void TF_ParametroDetalhe::chkAceiteNegociacaoFuturaClick() {
    const bool usa = chkAceiteNegociacaoFutura->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{DBEditUrlCriptografia, DBEditUrlAplicacaoWeb,
                                                      edtAutoTextoAceiteFornecedor, DBMemoTermoAceite})
        editavel(w, usa);
    btnAutoTextoAceiteFornecedor->setEnabled(usa);
    // The same rule for the acceptance of future negotiations: both URLs, the auto text with its
    // name and the term are emptied together.
    if (!usa && parametroEmEdicao())
        limpa({u"URL_CRIPTOGRAFIA_ACEITE_OC", u"URL_PROCESSO_WEB_ACEITE_OC", u"ID_AUTO_TEXTO_ACEITE_OC",
               u"NOME_AUTO_TEXTO_ACEITE_OC", u"TERMO_DE_ACEITE"});
}

void TF_ParametroDetalhe::chkVisualizaNegociacaoPesoVivoClick() {
    chkSegmentarAcertoVivoDestino->setEnabled(chkVisualizaNegociacaoPesoVivo->isChecked());
}

// --- field exits -----------------------------------------------------------------------

void TF_ParametroDetalhe::DBEdit3Exit() {
    // Leaving the field while nothing is edited, for instance when the dialog closes, must neither
    // report a missing nature nor write its name.
    if (!parametroEmEdicao())
        return;
    // A null code and 0 are both taken as no nature. The message does not abort, so the handler
    // goes on to the insert step below.
    const db::Field& natureza = MainTable->field(u"NATUREZA_OPERACAO_CT");
    // A nature that does not exist is only reported: the row may keep it.
    if (natureza.isNull() || natureza.asInteger() == 0) {
        ui::messageDlg(QStringLiteral("Esta Natureza não existe!"), ui::MsgType::Error, ui::Ok);
    } else {
        // Keeps the displayed name in step with the code. BuscaValor gives null when it finds
        // nothing, so an unknown code blanks the name.
        MainTable->field(u"Natureza Operacao")
            .setValue(BuscaValor(QStringLiteral("vorta_mat.natureza_operacao"), QStringLiteral("nome"),
                                 QStringLiteral("codigo_natureza_operacao"), QString(), natureza.value()));
    }
    // On a new row, leaving this field goes straight on to the payment split. SpeedButton4Click
    // saves the parameter row first, so the whole row has to be acceptable by this point.
    if (MainTable->state() == db::Query::State::Insert)
        SpeedButton4Click();
}

void TF_ParametroDetalhe::DBEditNicePlanetAPIExit() {
    if (!parametroEmEdicao())
        return;
    const db::Field& api = MainTable->field(u"NICEPLANET_ID_API");
    if (api.isNull())
        return;
    const db::Value nome = BuscaValor(QStringLiteral("vorta_mat.integracao_api"), QStringLiteral("nome"),
                                      QStringLiteral("id_integracao_api"), QString(), api.value());
    if (!nome.isNull())
        MainTable->field(u"NICEPLANET_NOME_API").setValue(nome);
}

void TF_ParametroDetalhe::autoTextoExit(ui::DBEdit* edit, const char16_t* campoNome, int processo) {
    // Shared exit rule of both auto text edits; campoNome is the field that receives the name and
    // processo the process the text must belong to.
    if (!parametroEmEdicao())
        return;
    // An emptied edit is allowed here and just removes the old name. Whether a text is required
    // depends on the switch and is decided in GravaParametro.
    if (edit->text().trimmed().isEmpty()) {
        limpa({campoNome});
        return;
    }
    const db::Value nome = BuscaValor(QStringLiteral("vorta.auto_texto"), QStringLiteral("nome"),
                                      QStringLiteral("id_auto_texto"), condicaoProcesso(processo),
                                      db::Value(edit->text().trimmed()));
    // The refusal aborts, so the name below is written only for a text that was found.
    if (nome.isNull())
        ui::recusa(AutoTextoNaoLocalizado, ui::MsgType::Confirmation);
    MainTable->field(campoNome).setValue(nome);
}

void TF_ParametroDetalhe::edtAutoTextoPropriedadeBloqueadaExit() {
    // The process number must equal the one used by this edit's lookup and by GravaParametro. With
    // a different one, a text picked in the lookup would be refused on exit or on saving.
    autoTextoExit(edtAutoTextoPropriedadeBloqueada, u"DESCRICAO_AUTO_TEXTO_PROP", 8);
}

void TF_ParametroDetalhe::edtAutoTextoAceiteFornecedorExit() {
    // Process 2 here, again the same number as in the lookup and in GravaParametro.
    autoTextoExit(edtAutoTextoAceiteFornecedor, u"NOME_AUTO_TEXTO_ACEITE_OC", 2);
}

// --- lookups ---------------------------------------------------------------------------

void TF_ParametroDetalhe::SpeedButton12Click() {
    // The read-only test is needed because the edit's search event also lands here, and a locked
    // edit must not be changed through the lookup.
    if (!parametroEmEdicao() || DBEdit3->isReadOnly())
        return;
    const db::Value v =
        PesquisaGlobal5({.sql = QStringLiteral("SELECT codigo_natureza_operacao \"Código\", nome \"Nome\""
                                               "  FROM vorta_mat.natureza_operacao"),
                         .campoPadrao = PesquisaColunaDescricao,
                         .operadorPadrao = PesquisaOperadorContendo});
    if (v.isNull())
        return;
    // The code goes into the row first, then the exit handler reads it from there to fetch the
    // name. On a new row that also carries on to the split, as if the code had been typed.
    MainTable->field(u"NATUREZA_OPERACAO_CT").setValue(v);
    DBEdit3Exit();
}

void TF_ParametroDetalhe::bNicePlanetApiClick() {
    // Tests the button instead of the edit: chkUtilizaNicePlanetClick switches both together, so
    // either tells whether the API may be chosen.
    if (!parametroEmEdicao() || !bNicePlanetApi->isEnabled())
        return;
    const db::Value v =
        PesquisaGlobal5({.sql = QStringLiteral("SELECT id_integracao_api \"ID\", nome \"Descrição\""
                                               "  FROM vorta_mat.integracao_api"),
                         .campoPadrao = PesquisaColunaDescricao,
                         .operadorPadrao = PesquisaOperadorContendo,
                         .campoOrdem = QStringLiteral("ID")});
    if (v.isNull())
        return;
    MainTable->field(u"NICEPLANET_ID_API").setValue(v);
    DBEditNicePlanetAPIExit();
}

void TF_ParametroDetalhe::pesquisaAutoTexto(ui::DBEdit* edit, const char16_t* campo, int processo) {
    if (!parametroEmEdicao() || edit->isReadOnly())
        return;
    // Offers just the texts of the given process, so the exit check, which applies the same
    // condition, accepts what was picked here.
    const db::Value v =
        PesquisaGlobal5({.sql = QStringLiteral("SELECT id_auto_texto \"Código\", nome \"Descrição\""
                                               "  FROM vorta.auto_texto"
                                               " WHERE id_processo_notificacao = %1")
                                    .arg(processo),
                         .campoPadrao = PesquisaColunaDescricao,
                         .operadorPadrao = PesquisaOperadorContendo});
    if (v.isNull())
        return;
    // Sets the id only; the name is filled by the exit handler of the matching process.
    MainTable->field(campo).setValue(v);
    // The exit rule reads the edit, which shows the field again.
    if (processo == 8)
        edtAutoTextoPropriedadeBloqueadaExit();
    else
        edtAutoTextoAceiteFornecedorExit();
    (void)edit;
}

void TF_ParametroDetalhe::btnAutoTextoPropriedadeBloqueadaClick() {
    pesquisaAutoTexto(edtAutoTextoPropriedadeBloqueada, u"ID_AUTO_TEXTO_PROPRIEDADE", 8);
}

void TF_ParametroDetalhe::btnAutoTextoAceiteFornecedorClick() {
    pesquisaAutoTexto(edtAutoTextoAceiteFornecedor, u"ID_AUTO_TEXTO_ACEITE_OC", 2);
}

void TF_ParametroDetalhe::DBGrid1Search() {
    // The lookup writes into the current split row, so that row must already be in edit, which
    // DBGrid1Enter sees to.
    if (!pagamentoEmEdicao())
        return;
    // Only the payment form and title kind columns have a lookup; a search on another column does
    // nothing.
    const int coluna = DBGrid1->selectedColumn();
    if (coluna == ColCodigo) {
        const db::Value v = PesquisaGlobal5({.sql = QStringLiteral("SELECT codigo_forma_pagamento \"Código\","
                                                                   " descricao \"Descrição\""
                                                                   "  FROM vorta_mat.forma_pagamento"),
                                             .campoPadrao = PesquisaColunaDescricao,
                                             .operadorPadrao = PesquisaOperadorContendo,
                                             .estilo = pgSingle});
        if (v.isNull())
            return;
        // Calling the column's exit rule fills the description and days at once, the same as after
        // typing the code.
        Q_Pagamento->field(u"CODIGO_FORMA_PAGAMENTO").setValue(v);
        DBGrid1ColExit(ColCodigo);
    } else if (coluna == ColEspecie) {
        const db::Value v =
            PesquisaGlobal5({.sql = QStringLiteral("SELECT sequencial_especie_titulo \"Código\","
                                                   " codigo_especie \"Sigla\", descricao \"Descrição\""
                                                   "  FROM vorta_fin.especie_titulo"),
                             .campoPadrao = PesquisaColunaDescricao,
                             .operadorPadrao = PesquisaOperadorContendo,
                             .estilo = pgSingle});
        if (v.isNull())
            return;
        Q_Pagamento->field(u"SEQUENCIAL_ESPECIE_TITULO").setValue(v);
        // The exit rule fetches the abbreviation and then moves the selection to the percentage
        // column.
        DBGrid1ColExit(ColEspecie);
    }
}

// --- payment split -----------------------------------------------------------------------

void TF_ParametroDetalhe::SpeedButton4Click() {
    // The split belongs to a saved parameter row.
    if (MainTable->state() == db::Query::State::Insert) {
        // Grava posts the parameter row, so its id exists before a split row refers to it; Altera
        // puts the row back in edit so the dialog can go on.
        Grava();
        Altera();
    }
    // The insert comes before the focus change. DBGrid1Enter finds a row already in edit and
    // leaves it, where otherwise it would open the current row.
    Q_Pagamento->insert();
    DBGrid1->setFocus();
}

void TF_ParametroDetalhe::SpeedButton6Click() {
    if (!Q_Pagamento->isOpen() || Q_Pagamento->isEmpty())
        return;
    // The framework's deletion takes the split list as the dialog's table;
    // the dialog goes on editing the parameter row afterwards.
    db::Query* parametro = MainTable;
    // MainTable is put back on success and on failure, and the exception then travels on. If it
    // kept pointing at the split, parametroEmEdicao and the saving rules would work on the wrong
    // table.
    try {
        ExcluiRegistro(*Q_Pagamento, true, 0);
    } catch (...) {
        MainTable = parametro;
        throw;
    }
    MainTable = parametro;
}

void TF_ParametroDetalhe::DBGrid1Enter() {
    // Entering the grid makes it ready for typing: an empty split gets a first row, otherwise the
    // current row goes into edit. A row already being edited is kept.
    if (!Q_Pagamento->isOpen() || pagamentoEmEdicao())
        return;
    if (Q_Pagamento->isEmpty())
        Q_Pagamento->insert();
    else
        Q_Pagamento->edit();
}

void TF_ParametroDetalhe::DBGrid1ColExit(int coluna) {
    if (!pagamentoEmEdicao())
        return;
    if (coluna == ColCodigo) {
        // Description and days both come from the payment form, so they are fetched together
        // whenever its code column is left.
        const db::Value codigo = Q_Pagamento->field(u"CODIGO_FORMA_PAGAMENTO").value();
        const QString tabela = QStringLiteral("vorta_mat.forma_pagamento");
        const QString chave = QStringLiteral("codigo_forma_pagamento");
        Q_Pagamento->field(u"DESCRICAO")
            .setValue(BuscaValor(tabela, QStringLiteral("descricao"), chave, {}, codigo));
        Q_Pagamento->field(u"DIAS").setValue(BuscaValor(tabela, QStringLiteral("dias"), chave, {}, codigo));
    } else if (coluna == ColEspecie) {
        Q_Pagamento->field(u"ESPECIE_TITULO")
            .setValue(BuscaValor(QStringLiteral("vorta_fin.especie_titulo"), QStringLiteral("codigo_especie"),
                                 QStringLiteral("sequencial_especie_titulo"), {},
                                 Q_Pagamento->field(u"SEQUENCIAL_ESPECIE_TITULO").value()));
        DBGrid1->setSelectedColumn(ColPorcentagem);
    }
}

void TF_ParametroDetalhe::Q_PagamentoAfterInsert() {
    // Runs for each inserted split row. It takes its own key from the sequence and the id of the
    // parameter row it belongs to, so MainTable must be on that row.
    Q_Pagamento->field(u"ID_PARAMETRO_FORMA_PAGAMENTO")
        .setInteger(ProximoSequencial(QStringLiteral("vorta_pec.sq_parametro_forma_pagamento")));
    Q_Pagamento->field(u"ID_PARAMETRO_ORDEM_COMPRA_GADO")
        .setValue(MainTable->field(u"ID_PARAMETRO_ORDEM_COMPRA_GADO").value());
}

void TF_ParametroDetalhe::Q_PagamentoBeforePost() {
    // The parent is saved before its split row is checked and written. Altera then reopens it, so
    // the user's editing of the parameters is not ended by posting a split row.
    if (parametroEmEdicao()) {
        Grava();
        Altera();
    }
    const db::Field& porcentagem = Q_Pagamento->field(u"PORCENTAGEM");
    if (Q_Pagamento->field(u"CODIGO_FORMA_PAGAMENTO").isNull()) {
        // An empty row is dropped after the post; a share without its
        // payment form would be stored pointing nowhere.
        if (!porcentagem.isNull())
            ui::recusa(QStringLiteral("Atenção, Forma de Pagamento é um campo necessário"),
                       ui::MsgType::Confirmation);
        return;
    }
    const db::Decimal cem(100);
    // The share must be above 0 and at most 100: 0 and 100.5 are refused, 100 passes for a single
    // payment form.
    if (porcentagem.isNull() || porcentagem.asDecimal() <= db::Decimal(0) || porcentagem.asDecimal() > cem)
        ui::recusa(QStringLiteral("Atenção, Porcentagem é um campo necessário"), ui::MsgType::Confirmation);
    // Read again for each post, since earlier split rows have been written to the database in the
    // meantime.
    Q_Porcentagem->close();
    Q_Porcentagem->param(u"id_parametro_ordem_compra_gado")
        .setValue(MainTable->field(u"ID_PARAMETRO_ORDEM_COMPRA_GADO").value());
    Q_Porcentagem->open();
    // Stored total plus the new share. For a changed row the stored total still holds its old
    // share, which is taken off below: stored 70, share changed from 30 to 50, gives 70 + 50 - 30
    // = 90, which passes. Without that step it would be 120 and be refused.
    db::Decimal total = Q_Porcentagem->field(u"TOTAL").asDecimal() + porcentagem.asDecimal();
    if (Q_Pagamento->state() != db::Query::State::Insert) {
        const db::Value antes = porcentagem.oldValue();
        if (!antes.isNull())
            total = total - antes.asDecimal();
    }
    // Exactly 100 is accepted. A total below 100 is accepted too, because the split is entered row
    // by row.
    if (total > cem)
        ui::recusa(QStringLiteral("Soma da Porcentagem não deve ultrapassar 100%"), ui::MsgType::Error);
}

void TF_ParametroDetalhe::Q_PagamentoAfterPost() {
    // A row with neither form nor share is what DBGrid1Enter leaves when the user merely passes
    // through the grid. It is discarded and never reaches the database.
    if (Q_Pagamento->field(u"CODIGO_FORMA_PAGAMENTO").isNull() &&
        Q_Pagamento->field(u"PORCENTAGEM").isNull()) {
        Q_Pagamento->cancelUpdates();
        return;
    }
    // Written at once and not with the parameter row, so the next sum in Q_PagamentoBeforePost
    // already includes this share.
    db::applyNow(*Q_Pagamento);
    Q_Pagamento->commitUpdates();
}

void TF_ParametroDetalhe::Q_PagamentoAfterDelete() {
    // A deletion is written at once as well, which frees its share for the next row's sum.
    db::applyNow(*Q_Pagamento);
    Q_Pagamento->commitUpdates();
}

// --- saving the row ------------------------------------------------------------------------

void TF_ParametroDetalhe::GravaParametro() {
    // The combos hold their keys apart from the row, so the values are copied before any check
    // reads the fields.
    MainTable->field(u"CODIGO_EMPRESA").setValue(DBLookupComboBoxEmpresa->keyValue());
    MainTable->field(u"SEQUENCIAL_ESPECIE_TITULO").setValue(DBLookupComboBoxEspecieTitulo->keyValue());
    // A category the active list no longer shows stays as stored, and is
    // refused below.
    if (const db::Value categoria = DBLookupComboBoxCategoria->keyValue(); !categoria.isNull())
        MainTable->field(u"CATEGORIA_ENTRADA_CT").setValue(categoria);

    // One row per company: a second one is told in the user's words, not
    // as the database's constraint.
    if (MainTable->state() == db::Query::State::Insert) {
        // Asked on insert only: for a saved row the search would find the row itself and refuse
        // it.
        const db::Value empresa = MainTable->field(u"CODIGO_EMPRESA").value();
        if (!BuscaValor(QStringLiteral("vorta_pec.parametro_ordem_compra_gado"),
                        QStringLiteral("id_parametro_ordem_compra_gado"), QStringLiteral("codigo_empresa"),
                        QString(), empresa)
                 .isNull())
            ui::recusa(QStringLiteral(
                           "Já existe parametros de Ordem de Compra de Gado configurado para a empresa ") +
                           empresa.asText() + QLatin1Char('.'),
                       ui::MsgType::Error);
    }

    const db::Field& categoria = MainTable->field(u"CATEGORIA_ENTRADA_CT");
    if (!categoria.isNull()) {
        // A missing category is let through, and so is one whose active flag comes back null; only
        // a flag of 0 is refused.
        const db::Value ativa =
            BuscaValor(QStringLiteral("vorta_mat.categoria_nota_entrada"), QStringLiteral("ativa"),
                       QStringLiteral("sequencial_categoria_entrada"), QString(), categoria.value());
        if (!ativa.isNull() && ativa.asInteger() == 0)
            ui::recusa(QStringLiteral("Categoria de Entrada não está ativa!"), ui::MsgType::Error);
    }

    // Looks for the name merely to learn whether the text exists under that process. It repeats
    // the exit check because the field may hold an id that never went through the edit.
    const auto autoTextoDoProcesso = [](const db::Field& campo, int processo) {
        return !BuscaValor(QStringLiteral("vorta.auto_texto"), QStringLiteral("nome"),
                           QStringLiteral("id_auto_texto"), condicaoProcesso(processo), campo.value())
                    .isNull();
    };

    const db::Field& notificacao = MainTable->field(u"UTILIZA_NOTIFICACAO_PROP_BLOQ");
    // Null means switched off. The fields are emptied here again, so no leftover text or address
    // is saved with the notification off.
    if (notificacao.isNull() || notificacao.asInteger() != 1) {
        limpa({u"ID_AUTO_TEXTO_PROPRIEDADE", u"EMAIL_DEST_BLOQ_PROPRIEDADE"});
    } else {
        const db::Field& texto = MainTable->field(u"ID_AUTO_TEXTO_PROPRIEDADE");
        if (texto.isNull())
            ui::recusa(QStringLiteral(
                           "Por favor informe o Auto Texto referênte a Notificação Propriedade Bloqueada"),
                       ui::MsgType::Error);
        if (!autoTextoDoProcesso(texto, 8))
            ui::recusa(AutoTextoNaoLocalizado, ui::MsgType::Confirmation);
        const QString destinatarios = MainTable->field(u"EMAIL_DEST_BLOQ_PROPRIEDADE").asText();
        // Separators alone name nobody to notify.
        if (destinatarios.split(QLatin1Char(';')).join(QString()).trimmed().isEmpty())
            ui::recusa(
                QStringLiteral(
                    "Por favor informe o(s) Destinatário(s) referênte a Notificação Propriedade Bloqueada"),
                ui::MsgType::Error);
        // Comes after the test for emptiness, since an empty list would get through this check.
        ValidaListaEmails(destinatarios);
    }

    const db::Field& aceite = MainTable->field(u"ACEITE_NEGOCIACAO_FUTURA");
    // The same pattern for the acceptance switch: off empties its fields, on requires both URLs
    // and an auto text of process 2.
    if (aceite.isNull() || aceite.asInteger() != 1) {
        limpa({u"URL_CRIPTOGRAFIA_ACEITE_OC", u"URL_PROCESSO_WEB_ACEITE_OC", u"ID_AUTO_TEXTO_ACEITE_OC",
               u"NOME_AUTO_TEXTO_ACEITE_OC", u"TERMO_DE_ACEITE"});
    } else {
        if (MainTable->field(u"URL_CRIPTOGRAFIA_ACEITE_OC").isNull())
            ui::recusa(
                QStringLiteral("Por favor informe a URL Criptografia referênte a Notificação Mercado Futuro"),
                ui::MsgType::Error);
        if (MainTable->field(u"URL_PROCESSO_WEB_ACEITE_OC").isNull())
            ui::recusa(QStringLiteral(
                           "Por favor informe a URL Aplicação WEB referênte a Notificação Mercado Futuro"),
                       ui::MsgType::Error);
        const db::Field& texto = MainTable->field(u"ID_AUTO_TEXTO_ACEITE_OC");
        if (texto.isNull())
            ui::recusa(
                QStringLiteral("Por favor informe o Auto Texto referênte a Notificação Mercado Futuro"),
                ui::MsgType::Error);
        if (!autoTextoDoProcesso(texto, 2))
            ui::recusa(AutoTextoNaoLocalizado, ui::MsgType::Confirmation);
    }

    const db::Field& validacao = MainTable->field(u"VALIDAR_COTA_OC");
    // The table price option has a meaning only in mode 2. In the other modes it is stored as 0,
    // and a null is turned into 0 too.
    if (validacao.isNull() || validacao.asInteger() != 2) {
        db::Field& porOrdem = MainTable->field(u"INFORMAR_PRECO_TABELA_OC");
        if (porOrdem.isNull() || porOrdem.asInteger() != 0)
            porOrdem.setInteger(0);
    }
}

// Opened over the parameter list for a new row, as its "new" button does;
// the dialog is shown modally there.
VORTA_FORM(TF_ParametroDetalhe) {
    // The dialog needs a list whose row it can edit, so one is created and shown just for this.
    // The hide is reached once the modal dialog has closed, and the null result tells the caller
    // there is no form to show.
    auto* lista = new TF_Parametro(owner);
    lista->show();
    lista->B_NovoClick();
    lista->hide();
    return nullptr;
}
