/*
 * Shows a company's cattle purchase orders as cards on a day calendar and offers the actions each
 * order's state allows. The current row of Q_Empresa gives the company and line; B_LocalizaClick
 * turns them and the base date into the filter of MainTable, whose rows become the cards. Registro
 * and Regras work on the same data and ask this form for the selection through callbacks. A card
 * counts as picked only when DBPeriodSource1 has a current item, and AtivaBotoes must run after
 * each change of row or pick. The second half prints, attaches and mails the order from the report
 * queries.
 */
#include "U_OrdemCompra.h"

#include "U_OrdemCompraDetalhe.h"
#include "U_OrdemCompraPesquisa.h"
#include "U_OrdemCompraRegistro.h"
#include "U_OrdemCompraRegras.h"
#include "U_SituacaoOrdemCompra.h"
#include "ordem/AbreDetalhe.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBPlanner.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/FormRegistry.h"
#include "runtime/U_VORTA.h"
#include "runtime/U_VORTA_Controles.h"

#include "framework/AnexoWorkflow.h"
#include "framework/RelatorioPadrao.h"
#include "framework/U_AutenticaSenha.h"
#include "framework/U_Preview.h"
#include "platform/db/Error.h"
#include "platform/net/Smtp.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"
#include "platform/ui/WaitCursor.h"
#include "runtime/SenhaEmail.h"
#include "runtime/Settings.h"
#include "runtime/TempFiles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QScrollBar>
#include <chrono>
#include <exception>
#include <future>

ui::FormPointer<TF_OrdemCompra> F_OrdemCompra;

namespace {

// Days shown before and after the base date.
constexpr int DiasAntes = 14;
// With the base date this makes 29 days: a base of 15 March shows 1 March to 29 March.
constexpr int DiasDepois = 14;

// The label's object name is kept beside the picture, so the image a button shows can be told by
// name.
void glifo(ui::SpeedButton* botao, const QLabel* imagem) {
    botao->setGlyph(imagem->pixmap());
    botao->setProperty("glyph", imagem->objectName());
}

} // namespace

TF_OrdemCompra::TF_OrdemCompra(QWidget* owner)
    : TCF_OrdemCompra(owner), Regras(new TOrdemCompraRegras(*Registro, this, Q_Parametro_Compra)) {
    // Functions are handed over instead of values, so each call reads the company row that is
    // current at that moment and a change of line needs no further notice.
    Registro->EmpresaSelecionada = [this] { return EmpresaSelecionada(); };
    Registro->LinhaSelecionada = [this] { return LinhaSelecionada(); };
    Regras->EmpresaSelecionada = [this] { return EmpresaSelecionada(); };
    Regras->UtilizaIntegApiDorvalis = [this] {
        return Q_Empresa->isOpen() && !Q_Empresa->isEmpty() &&
               Q_Empresa->field(u"utiliza_integ_api_dorvalis").asInteger() == 1;
    };
    Regras->PodeAprovar = [this] { return PermissaoAprovacao(); };
    Regras->ImageFechar = QIcon(ImageFechar->pixmap());
    Regras->ImageRetorna = QIcon(ImageRetorna->pixmap());
    Regras->ImageCancelar = QIcon(ImageCancelar->pixmap());
    Regras->ImageAprovar = QIcon(ImageAprovar->pixmap());
    // Comes after the callbacks and icons above, so they are in place by the time Instala runs.
    Regras->Instala();
    ligaEstados();
    MainTable->afterOpen = [this](db::Query&) { MainTableAfterOpen(); };
    MainTable->afterPost = [this](db::Query&) { MainTableAfterPost(); };
    MainTable->afterDelete = [this](db::Query&) { MainTableAfterDelete(); };
    MainTable->afterScroll = [this](db::Query&) { MainTableAfterScroll(); };
    Q_Parametro_Compra->afterOpen = [this](db::Query&) { Q_Parametro_CompraAfterOpen(); };
    B_Pesquisa_Principal->onClick = [this] { B_Pesquisa_PrincipalClick(); };
    b_enviar->onClick = [this] { b_enviarClick(); };
    btnFecharPrevisao->onClick = [this] { btnFecharPrevisaoClick(); };
    btnReprogramar->onClick = [this] { btnReprogramarClick(); };
    ppReport1->beforePrint = [this](report::Report&) { ppReport1BeforePrint(); };
    ppReportAnexo->beforePrint = [this](report::Report&) { ppReport1BeforePrint(); };
    ppHeaderBand1->beforePrint = [this](report::Band&) { ppHeaderBand1BeforePrint(); };
    ppGroupHeaderBand2->beforePrint = [this](report::Band&) { ppGroupHeaderBand2BeforePrint(); };
    // The printout and the approval attachment have separate group bands, so the footer handler is
    // hooked to both; it decides whether the advances are shown.
    for (report::Report* r : {ppReport1, ppReportAnexo})
        r->main().groups().front()->footer.beforePrint = [this](report::Band&) {
            ppGroupFooterBand1BeforePrint();
        };
    DBLookupComboBox1->onCloseUp = [this] { DBLookupComboBox1CloseUp(); };
    DBLookupComboBox1->onChange = [this] { DBLookupComboBox1Change(); };
    DBPlanner2->onItemDblClick = [this](const ui::PlannerItem&) { DBPlanner2ItemDblClick(); };
    DBPlanner2->onItemMove = [this](const ui::PlannerItem& item, const QDate& dia) {
        DBPlanner2ItemMove(item, dia);
    };
    DBPeriodSource1->onFieldsToItem = [this](const ui::PlannerRecord& ordem, ui::PlannerItem& item) {
        DBPeriodSource1FieldsToItem(ordem, item);
    };
    // Until the first search: no company, so the list is empty.
    const QDate hoje = QDate::currentDate();
    Registro->FiltroPadrao(0, 0, hoje.addDays(-DiasAntes), hoje.addDays(DiasDepois));
    FormCreate();
}

TF_OrdemCompra::~TF_OrdemCompra() {
    FormDestroy();
}

void TF_OrdemCompra::FormCreate() {
    PreparaTotalOrdemCompra(*Q_TotalOrdemCompra);
    // The search window works on this form's own queries, not on copies: what it does to MainTable
    // shows in the calendar, and it must not outlive this form.
    F_OrdemCompraPesquisa = new TF_OrdemCompraPesquisa(this, MainTable, Q_TotalOrdemCompra, Q_Empresa);
    // Moves the calendar to a day without running the standard listing, so the rows the search put
    // in MainTable stay.
    F_OrdemCompraPesquisa->MostraDia = [this](const QDate& dia) {
        cxDatePeriodo->setDate(dia);
        ReposicionarCalendario();
    };
}

void TF_OrdemCompra::FormDestroy() {
    // Runs in the destructor's body, while the queries shared with the search window still exist.
    delete F_OrdemCompraPesquisa.data();
}

// The choice is the current row of Q_Empresa. Zero stands for no company, when the query is closed
// or has no rows, and callers pass it on as a parameter.
std::int64_t TF_OrdemCompra::EmpresaSelecionada() const {
    return Q_Empresa->isOpen() && !Q_Empresa->isEmpty() ? Q_Empresa->field(u"codigo_empresa").asInteger() : 0;
}

std::int64_t TF_OrdemCompra::LinhaSelecionada() const {
    return Q_Empresa->isOpen() && !Q_Empresa->isEmpty() ? Q_Empresa->field(u"id_linha_producao").asInteger()
                                                        : 0;
}

// Both conditions are needed: the company's parameter must switch approval on, and the user must
// be among the permission rows. A closed or empty parameter query counts as no.
bool TF_OrdemCompra::Aprovador() const {
    return Q_Parametros->isOpen() && !Q_Parametros->isEmpty() &&
           Q_Parametros->field(u"APROVACAO_ORDEM_COMPRA").asInteger() == 1 && PermissaoAprovacao();
}

bool TF_OrdemCompra::PermissaoAprovacao() const {
    if (!Q_Permissao->isOpen())
        return false;
    // Rows are read by index, so the search does not depend on the query's current row. The user
    // name has to match exactly, including upper and lower case.
    for (int linha = 0; linha < Q_Permissao->recordCount(); ++linha)
        if (Q_Permissao->valueAt(linha, Q_Permissao->field(u"USUARIO").index()).asText() == usuario_)
            return true;
    return false;
}

void TF_OrdemCompra::FormShow() {
    TCF_OrdemCompra::FormShow();
    Q_Empresa->close();
    // The company comes first because the permission, listing and parameter steps below all take
    // their company from this query's current row.
    Q_Empresa->open();
    if (!Q_Empresa->isEmpty()) {
        Q_Empresa->first();
        DBLookupComboBox1->setKeyValue(Q_Empresa->field(u"ID_LINHA_PRODUCAO").value());
    }
    cxDatePeriodo->setDate(DataHoraServidor().date());
    // Read once: choosing another line keeps these rows.
    usuario_ = UsuarioAtual();
    Q_Permissao->close();
    Q_Permissao->param(u"USUARIO").setText(usuario_);
    Q_Permissao->param(u"EMPRESA").setInteger(EmpresaSelecionada());
    Q_Permissao->open();
    // The permission rows are loaded before this click because the listing ends in AtivaBotoes,
    // which asks Aprovador for the approve button.
    B_Localiza->click();
    form = QStringLiteral("O");
    Q_Parametro_Compra->close();
    Q_Parametro_Compra->param(u"CODIGO_EMPRESA").setInteger(EmpresaSelecionada());
    Q_Parametro_Compra->open();
    AtivaBotoes(*MainTable);
}

void TF_OrdemCompra::B_LocalizaClick() {
    TCF_OrdemCompra::B_LocalizaClick();
    const std::int64_t empresa = EmpresaSelecionada();
    // Loaded before the orders: the cards read Q_Parametro_Compra for their colour and the approve
    // button reads Q_Parametros, so both must belong to the company being listed.
    for (db::Query* q : {Q_Parametros, Q_Parametro_Compra}) {
        q->close();
        q->param(u"CODIGO_EMPRESA").setInteger(empresa);
        q->open();
    }
    // An empty or unreadable base date means the server's day.
    if (!cxDatePeriodo->date().isValid())
        cxDatePeriodo->setDate(DataHoraServidor().date());
    ReposicionarCalendario();
    ReposicionarCalendario();
    // The period is taken from the calendar after it was moved, so the rows fetched cover the same
    // days as its columns.
    Registro->FiltroPadrao(empresa, LinhaSelecionada(), DBPeriodSource1->startDate(),
                           DBPeriodSource1->endDate());
    MainTable->open();
    ReposicionarCalendario();
    // Remembered so that DBLookupComboBox1Change can tell a new choice from the line already on
    // screen.
    linhaListada_ = LinhaSelecionada();
    // A fresh list has no order picked yet: nothing acts on a card the user
    // may not even see.
    DBPeriodSource1->clearCurrent();
    DBPlanner2->verticalScrollBar()->setValue(0);
    AtivaBotoes(*MainTable);
}

void TF_OrdemCompra::ReposicionarCalendario() {
    const QDate base = cxDatePeriodo->date();
    db::Query mes;
    mes.sql().add(
        QStringLiteral("select /*PRG# 7173*/ to_char(:data,'MM') mes_inicial, to_char(:data,'YYYY') "
                       "ano_inicial,"));
    mes.sql().add(QStringLiteral("       date_trunc('month', CAST(:data AS timestamp)) primeiro_dia,"));
    mes.sql().add(
        QStringLiteral("       date_trunc('month', CAST(:data AS timestamp)) + interval '1 month' - "
                       "interval '1 day' ultimo_dia,"));
    mes.sql().add(QStringLiteral("       to_char(:data,'DD') dia"));
    mes.sql().add(QStringLiteral("  from dual"));
    // The day goes in as its midnight. For 5 March 2024 the query gives the texts 03 and 2024,
    // which are read below as month 3 and year 2024.
    mes.param(u"data").setDateTime(base.startOfDay());
    mes.open();
    DBPlanner2->displayMonth = static_cast<int>(mes.field(u"mes_inicial").asInteger());
    DBPlanner2->displayYear = static_cast<int>(mes.field(u"ano_inicial").asInteger());
    // The period is set only when one of its ends differs, so calling this again for the same base
    // date leaves the cards' source untouched.
    if (DBPeriodSource1->startDate() != base.addDays(-DiasAntes) ||
        DBPeriodSource1->endDate() != base.addDays(DiasDepois))
        DBPeriodSource1->setPeriod(base.addDays(-DiasAntes), base.addDays(DiasDepois));
    // Columns count from zero, so the fourteen days before the base date take 0 to 13 and the base
    // date itself is column 14.
    DBPlanner2->scrollToColumn(DiasAntes);
}

void TF_OrdemCompra::B_NovoClick() {
    B_NovoClick(B_Novo);
}

void TF_OrdemCompra::B_AlteraClick() {
    B_NovoClick(B_Altera);
}

void TF_OrdemCompra::B_ExcluiClick() {
    B_NovoClick(B_Exclui);
}

void TF_OrdemCompra::B_NovoClick(QObject* sender) {
    // The button decides the operation, and a sender that is neither the delete nor the change
    // button means a new order.
    const TOperacaoDetalhe operacao = sender == B_Exclui   ? TOperacaoDetalhe::Exclui
                                      : sender == B_Altera ? TOperacaoDetalhe::Altera
                                                           : TOperacaoDetalhe::Novo;
    // Changing and deleting act on an existing order, so they need none of the search for a new
    // key that follows. After a deletion the list is read again, which also leaves no card picked.
    if (operacao != TOperacaoDetalhe::Novo) {
        AbreOrdemCompraDetalhe(*Regras, operacao);
        if (operacao == TOperacaoDetalhe::Exclui)
            B_LocalizaClick();
        return;
    }
    // Taken before the form opens, because the current row may be another one afterwards. It stays
    // null when no card was picked, and then there is nothing to go back to.
    const db::Value escolhida =
        TemOrdemAtual() ? MainTable->field(u"Número Ordem Compra").value() : db::Value();
    // Emptied first, so that a key left by an earlier new order is not taken for the result of
    // this one.
    Registro->ChaveNova = {};
    try {
        AbreOrdemCompraDetalhe(*Regras, operacao);
    } catch (...) {
        // The order may have been stored before the form failed, so the calendar is still brought
        // up to date. The inner catch has ended by the time of the throw below, which therefore
        // passes on the form's error and not a later one.
        try {
            MostraOrdemNova(escolhida);
        } catch (...) { // NOLINT(bugprone-empty-catch): the form's own error is the one to report
        }
        throw;
    }
    // After a normal close its failure (a lost session among them) is told now.
    MostraOrdemNova(escolhida);
}

// Picks a card in a fixed order of preference: the new order if it is listed, the new order after
// a fresh listing around its day, the card picked before, and at last none. If order 120 was
// stored for the 20th while a search shows other orders, the calendar moves to the 20th, lists
// again and then finds 120.
void TF_OrdemCompra::MostraOrdemNova(const db::Value& escolhida) {
    // The order's card becomes the current one; false when it is not listed.
    const auto escolhe = [this](const db::Value& ordem) {
        // The null and closed tests come first, so locate runs only with a real key on an open
        // table.
        if (ordem.isNull() || !MainTable->isOpen() ||
            !MainTable->locate(QStringLiteral("Número Ordem Compra"), {ordem}))
            return false;
        DBPeriodSource1->followCurrentRow();
        return true;
    };
    const db::Value nova = Registro->ChaveNova;
    // This first try avoids a reload when the order is already among the rows, and so keeps the
    // user's base date and search result.
    bool mostrada = escolhe(nova);
    if (!mostrada && !nova.isNull()) {
        // Stored, but not among the listed orders (a search showed others):
        // the calendar goes to its day, in the usual listing.
        const db::Value dia =
            BuscaValor(QStringLiteral("vorta_pec.ordem_compra_gado"), QStringLiteral("data_abate"),
                       QStringLiteral("id_ordem_compra_gado"), QString(), nova);
        // Without a stored day there is nowhere to move the calendar, and the earlier choice is
        // restored below.
        if (!dia.isNull()) {
            cxDatePeriodo->setDate(dia.asDateTime().date());
            B_LocalizaClick();
            mostrada = escolhe(nova);
        }
    }
    // Not stored: what the user had picked is picked again, or nothing.
    if (!mostrada && !escolhe(escolhida))
        DBPeriodSource1->clearCurrent();
    // The picked card may have changed although the table's row did not move, and the buttons
    // depend on both.
    AtivaBotoes(*MainTable);
}

void TF_OrdemCompra::B_Pesquisa_PrincipalClick() {
    if (!F_OrdemCompraPesquisa)
        return;
    // The window is not modal, so it may already be open behind this one; showing it alone would
    // not bring it to the front.
    F_OrdemCompraPesquisa->show();
    F_OrdemCompraPesquisa->raise();
    F_OrdemCompraPesquisa->activateWindow();
}

void TF_OrdemCompra::DBPlanner2ItemDblClick() {
    // Goes through the button, so a double click can do no more than the button allows at that
    // moment.
    if (B_Altera->isEnabled())
        B_Altera->click();
}

void TF_OrdemCompra::DBPlanner2ItemMove(const ui::PlannerItem& item, const QDate& dia) {
    db::Query& ordem = *MainTable;
    // The card that was dragged need not be the table's current row. Its key is located first, and
    // if the order is no longer listed nothing is changed.
    if (!(ordem.field(u"Número Ordem Compra").value() == item.key) &&
        !ordem.locate(QStringLiteral("Número Ordem Compra"), {item.key}))
        return;
    ordem.edit();
    try {
        ordem.field(u"Data Abate").setDateTime(dia.startOfDay());
        // The save validation runs on the post.
        ordem.post();
        ordem.applyUpdates();
    } catch (...) {
        // Refused by the rules or by the database: the row is again as
        // stored and the card back on its day, so no later action (a close,
        // an approval, another card's click) can store the refused day.
        const std::exception_ptr recusa = std::current_exception();
        // Two kinds of failure meet here. A refused post leaves the row in edit, which cancel
        // ends; a failed applyUpdates leaves a posted but pending change, which cancelUpdates
        // drops.
        if (ordem.isEditing())
            ordem.cancel();
        ordem.cancelUpdates();
        // As stored now: another session may have changed the order since it
        // was listed (its state, which refuses the move), and the buttons
        // offer what the order's stored state allows.
        try {
            Registro->AtualizaRegistro();
            AtivaBotoes(ordem);
        } catch (const db::ConnectionLost&) {
            throw;
        } catch (...) { // NOLINT(bugprone-empty-catch): the refusal is the one to report
        }
        std::rethrow_exception(recusa);
    }
    // Reached only when the database took the change; it clears the pending state, so the new day
    // is not sent again.
    ordem.commitUpdates();
}

void TF_OrdemCompra::DBPeriodSource1FieldsToItem(const ui::PlannerRecord& ordem, ui::PlannerItem& item) {
    // A state without an entry gives a null pointer, and the card keeps its font colour.
    if (const TSituacaoOrdemCompra* s = SituacaoOrdemCompra(ordem.value(u"Situação").asText()))
        item.fontColor = s->cor;
    const bool fechamentoPrevisao =
        Q_Parametro_Compra->isOpen() && !Q_Parametro_Compra->isEmpty() &&
        Q_Parametro_Compra->field(u"UTILIZA_FECHAMENTO_PREVISAO").asInteger() == 1;
    // Both are needed for the grey card: the company uses the closing of the forecast, and this
    // order's own forecast is marked F.
    if (fechamentoPrevisao && ordem.value(u"SITUACAO_ESCALA_OC").asText() == QLatin1String("F"))
        item.color = DBPlanner2->palette().color(QPalette::Button);
}

void TF_OrdemCompra::DBLookupComboBox1CloseUp() {
    B_Localiza->click();
}

void TF_OrdemCompra::DBLookupComboBox1Change() {
    // Chosen by keyboard as well: the planner never shows another line's orders.
    if (LinhaSelecionada() != linhaListada_)
        B_Localiza->click();
}

void TF_OrdemCompra::MainTableAfterScroll() {
    // Must come before AtivaBotoes, which looks at the period source's current item to decide
    // whether an order is picked.
    DBPeriodSource1->followCurrentRow();
    AtivaBotoes(*MainTable);
    const QString escala =
        MainTable->isEmpty() ? QString() : MainTable->field(u"SITUACAO_ESCALA_OC").asText();
    // The button has two meanings. P offers to close the forecast; another value, and also an
    // empty list, shows the reopening text, though with an empty list the button is disabled.
    if (escala != QLatin1String("P")) {
        btnFecharPrevisao->setCaption(QStringLiteral("&Reabrir Previsão Abate"));
        btnFecharPrevisao->setHint(QStringLiteral("Reabrir previsão de Escala de Abate por linha"));
    } else {
        btnFecharPrevisao->setCaption(QStringLiteral("&Fechar Previsão Abate"));
        btnFecharPrevisao->setHint(QStringLiteral("Fechar previsão de Escala de Abate por linha"));
    }
}

// The formats are set again after each open, once the fields are there.
void TF_OrdemCompra::MainTableAfterOpen() {
    TCF_OrdemCompra::MainTableAfterOpen();
    for (const char16_t* campo :
         {u"Distância Terra", u"Distância Asfalto", u"Distância Total", u"Valor Total", u"ALIQUOTA_ICMS",
          u"REDUCAO_ICMS", u"VALOR_ICMS", u"VALOR_FUNRURAL", u"ALIQUOTA_FUNRURAL", u"KM_FRETE",
          u"VALOR_TOTAL_FRETE", u"TOTAL_PAUTA", u"VALOR_COMISSAO", u"RENDIMENTO_NEGOCIADO",
          u"RENDIMENTO_REAL", u"PREJUIZO_LUCRO_LOTE", u"AUMENTO_DIMINUICAO_CUSTO"})
        MainTable->fieldOptions(campo).displayFormat = QStringLiteral("##,###,##0.00");
    // Three decimals here against two above: 12.5 is filled up to 500 after the separator instead
    // of 50.
    for (const char16_t* campo :
         {u"PESO_ORIGEM", u"PESO_LIQUIDO_BALANCAO", u"QUEBRA_PESO_VIAGEM_CB", u"QUEBRA_SOBRA_CB"})
        MainTable->fieldOptions(campo).displayFormat = QStringLiteral("##,###,##0.000");
    // Heads are whole.
    MainTable->fieldOptions(u"CABECA").displayFormat = QStringLiteral("##,###,##0");
}

void TF_OrdemCompra::Q_Parametro_CompraAfterOpen() {
    // The button exists only for companies whose parameter is 1. The toolbar is laid out again
    // afterwards because a button may have appeared or gone.
    btnFecharPrevisao->setVisible(!Q_Parametro_Compra->isEmpty() &&
                                  Q_Parametro_Compra->field(u"UTILIZA_FECHAMENTO_PREVISAO").asInteger() == 1);
    ReorganizaBarraFerramentas(ToolBar1);
}

void TF_OrdemCompra::InsereLog(const QString& tipo, std::int64_t idOrdemCompraGado) {
    Registro->InsereLog(tipo, idOrdemCompraGado);
}

bool TF_OrdemCompra::TemOrdemAtual() const {
    // A table with rows always has a current one, even when the user picked nothing, so the
    // calendar's current item is asked for as well.
    return MainTable->isOpen() && !MainTable->isEmpty() && DBPeriodSource1->currentItem();
}

void TF_OrdemCompra::AtivaBotoes(db::Query& ordem) {
    // A query other than MainTable has no cards here, so its row counts as picked; only MainTable
    // has to pass TemOrdemAtual.
    const bool atual = &ordem != MainTable || TemOrdemAtual();
    // What acts on one order waits for its card to be picked.
    for (ui::SpeedButton* b : {B_Altera, B_Exclui, B_Print})
        if (!b->isHidden())
            b->setEnabled(atual && (b != B_Exclui || !NO_Delete));
    for (ui::SpeedButton* b : {b_enviar, btnReprogramar, btnFecharPrevisao})
        b->setEnabled(atual && ordem.isOpen() && !ordem.isEmpty());
    // The menu entries copy the buttons after these are settled, so both ways to an action are
    // open or shut together.
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
    // With no order (an empty list, no card picked) no state action is
    // offered; the previous order's state must not linger on the buttons.
    if (!ordem.isOpen() || ordem.isEmpty() || !atual) {
        for (ui::SpeedButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4})
            b->setEnabled(false);
        return;
    }
    // Per state: Fechar and Cancelar enabled, Aprovar enabled for an
    // approver, then the glyph and hint of each of the four buttons.
    struct Botao {
        // A pointer to member instead of a label: the tables below are static and shared by all
        // instances of the form, and each instance looks up its own image through this.
        QLabel* TCF_OrdemCompra::*imagem;
        const char* dica;
    };
    struct Estado {
        const char* situacao;
        bool fechar;
        bool cancelar;
        bool aprovar;
        Botao botoes[4];
    };
    static const Botao Fecha{&TCF_OrdemCompra::ImageFechar, "Fecha Ordem Compra"};
    static const Botao DesfazFecha{&TCF_OrdemCompra::ImageRetorna, "Desfazer fechamento"};
    static const Botao Cancela{&TCF_OrdemCompra::ImageCancelar, "Cancela Aprovação"};
    static const Botao DesfazCancela{&TCF_OrdemCompra::ImageRetorna, "Desfazer cancelamento"};
    static const Botao Calcula{&TCF_OrdemCompra::ImageCalcular, "Calcula Ordem Compra"};
    static const Botao DesfazCalcula{&TCF_OrdemCompra::ImageRetorna, "Desfazer calculo de acerto"};
    static const Botao Aprova{&TCF_OrdemCompra::ImageAprovar, "Aprova Ordem Compra"};
    static const Botao DesfazAprova{&TCF_OrdemCompra::ImageRetorna, "Desfazer aprovação"};
    // One row per state code. With FE the first button is enabled and carries the undo image, the
    // second is disabled, and the fourth is open to an approver; with AP only the fourth is left,
    // and it undoes the approval.
    static const Estado estados[] = {
        {"PE", true, true, false, {Fecha, Cancela, Calcula, Aprova}},
        {"FE", true, false, true, {DesfazFecha, Cancela, Calcula, Aprova}},
        {"CA", false, true, false, {Fecha, DesfazCancela, Calcula, Aprova}},
        {"AP", false, false, true, {Fecha, Cancela, Calcula, DesfazAprova}},
        {"RE", false, false, false, {Fecha, Cancela, Calcula, Aprova}},
        {"AC", false, false, false, {Fecha, Cancela, DesfazCalcula, Aprova}},
    };
    const QString situacao = ordem.field(u"Situação").asText();
    for (const Estado& e : estados) {
        if (situacao != QLatin1String(e.situacao))
            continue;
        SpeedButton1->setEnabled(e.fechar);
        SpeedButton2->setEnabled(e.cancelar);
        // Disabled in each listed state; only its image and hint change, to the undo pair for AC.
        SpeedButton3->setEnabled(false);
        // Two conditions meet: the state must allow it, which is so for FE and AP, and the user
        // must be an approver.
        SpeedButton4->setEnabled(e.aprovar && Aprovador());
        ui::SpeedButton* botoes[] = {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4};
        for (int i = 0; i < 4; ++i) {
            glifo(botoes[i], this->*(e.botoes[i].imagem));
            botoes[i]->setHint(QString::fromUtf8(e.botoes[i].dica));
        }
        return;
    }
}

// --- Printout, approval attachments and e-mail ------------------------------------

namespace {

constexpr int TabelaBaseOrdemCompra = 8;

// Runs the mail session off the user-interface thread and keeps the window
// painted meanwhile; the user's input waits, as for any blocking call.
net::SendResult enviaMantendoTela(const net::SmtpServer& servidor, const net::MailMessage& mensagem) {
    // The lambda holds references to the caller's arguments. That works because this function does
    // not return before the thread has finished: get waits for it, and so does the future's
    // destructor if an exception leaves the loop.
    auto envio = std::async(std::launch::async, [&] { return net::sendMail(servidor, mensagem); });
    // Waits at most 30 milliseconds at a time, so repainting is never held up longer by the wait
    // itself.
    while (envio.wait_for(std::chrono::milliseconds(30)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // An exception thrown in the mail thread comes out here, in the caller's thread.
    return envio.get();
}

// Closes the report queries when a routine ends, also on failure.
auto fechaAoSair(TF_OrdemCompra& form) {
    // The guard runs in a destructor, where an escaping exception would end the program, so
    // closing errors stop inside it.
    return qScopeGuard([&form] {
        try {
            form.FechaRelatorio();
        } catch (...) { // NOLINT(bugprone-empty-catch): the routine's own error is the one to report
        }
    });
}

} // namespace

QString PastaTemporaria() {
    return runtime::privateTempDir();
}

std::int64_t TF_OrdemCompra::OrdemAtual() const {
    // Unlike TemOrdemAtual this does not ask for a picked card: the table's current row is enough.
    // Zero means there is none.
    if (!MainTable->isOpen() || MainTable->isEmpty())
        return 0;
    return MainTable->field(u"ID_ORDEM_COMPRA_GADO").asInteger();
}

// With todas false only the main report query is opened, which is enough for the printout: the
// footer handler fetches the advances itself, and the negotiated prices fall back to a fixed
// title.
void TF_OrdemCompra::AbreRelatorio(std::int64_t idOrdemCompraGado, bool todas) {
    std::vector<db::Query*> consultas{Q_Relatorio};
    if (todas)
        consultas.insert(consultas.end(), {Q_RelatorioAdiantamento, QNegociacaoEspecie, Q_Forma_Pagamento});
    for (db::Query* q : consultas) {
        q->close();
        q->param(u"id_ordem_compra_gado").setInteger(idOrdemCompraGado);
        q->open();
    }
}

void TF_OrdemCompra::FechaRelatorio() {
    // All four are closed whatever AbreRelatorio opened, because the footer handler opens the
    // advances during printing even when todas was false.
    for (db::Query* q : {Q_Relatorio, Q_RelatorioAdiantamento, QNegociacaoEspecie, Q_Forma_Pagamento})
        q->close();
}

void TF_OrdemCompra::ppReport1BeforePrint() {
    // Read once; the attachment shares the picture.
    framework::carregaLogotipo(*ppImage1);
    ppImageAnexo->picture = ppImage1->picture;
    // Shown again by the order's totals when it has advances.
    for (report::Band* b : ppSubReportAdiantamento->bands())
        b->visible = false;
}

void TF_OrdemCompra::ppHeaderBand1BeforePrint() {
    // The caption is assigned anew before the number is added, so a header printed on several
    // pages does not collect the number several times.
    ppLabelTitulo->caption = QStringLiteral("Ordem de Compra ");
    if (Q_Relatorio->isOpen() && !Q_Relatorio->isEmpty())
        ppLabelTitulo->caption += QString::number(Q_Relatorio->field(u"id_ordem_compra_gado").asInteger());
}

void TF_OrdemCompra::ppGroupHeaderBand2BeforePrint() {
    const bool justificada = !Q_Relatorio->field(u"JUSTIFICATIVA_ACIMA_TABELA").isNull();
    ppShapeJustificativa->visible = justificada;
    ppLabelJustificativa->visible = justificada;
    ppDBMemoJustificativa->visible = justificada;
    // Without the box the item titles move up to the top of the band.
    const double topo = justificada ? ppShapeJustificativa->geometry.bottom() + 2 : 0;
    // Brings the first title to 0.4 below topo. With the box ending at 20 and the title at 30,
    // topo is 22 and the shift is -7.6; without the box it is -29.6. A second run with the same
    // outcome gives a shift of 0, so printing again moves nothing. The three parts of the box are
    // left out of the move, since topo is measured from it.
    const double deslocamento = topo - ppTitulosItensAnexo.front()->geometry.top() + 0.4;
    for (const auto& e : ppGroupHeaderBand2->elements())
        if (e.get() != ppShapeJustificativa && e.get() != ppLabelJustificativa &&
            e.get() != ppDBMemoJustificativa)
            e->geometry.translate(0, deslocamento);
    // The band grows or shrinks by the same amount, so the space below the titles stays the same.
    ppGroupHeaderBand2->height += deslocamento;
}

void TF_OrdemCompra::ppGroupFooterBand1BeforePrint() {
    // Run again for the order whose group is ending, because the parameter must follow the row
    // being printed.
    Q_RelatorioAdiantamento->close();
    Q_RelatorioAdiantamento->param(u"id_ordem_compra_gado")
        .setInteger(Q_Relatorio->field(u"id_ordem_compra_gado").asInteger());
    Q_RelatorioAdiantamento->open();
    const bool temAdiantamentos = !Q_RelatorioAdiantamento->isEmpty();
    for (report::Band* b : ppSubReportAdiantamento->bands())
        b->visible = temAdiantamentos;
    // The negotiated prices' title, also over an empty list.
    ppLabelPrecosNegociados->caption = QNegociacaoEspecie->isOpen() && !QNegociacaoEspecie->isEmpty()
                                           ? QNegociacaoEspecie->field(u"label_precos_negociados").asText()
                                           : QStringLiteral("Preços Negociados");
}

void TF_OrdemCompra::B_PrintClick() {
    // Only the order whose card the user picked.
    if (!TemOrdemAtual())
        return;
    const std::int64_t id = OrdemAtual();
    // Declared before the preview and therefore destroyed after it: the queries stay open as long
    // as the preview exists.
    const auto fecha = fechaAoSair(*this);
    AbreRelatorio(id, false);
    const auto preview = std::make_unique<TF_Preview>(this);
    preview->Execute(*ppReport1);
}

void TF_OrdemCompra::gerarAnexoParaAprovacao() {
    const std::int64_t id = OrdemAtual();
    if (id == 0)
        return;
    const auto fecha = fechaAoSair(*this);
    // The attachment needs all four queries, unlike the printout, so that the negotiated prices
    // and payment forms are filled too.
    AbreRelatorio(id, true);
    // An order without items has no report row: nothing to approve.
    if (Q_Relatorio->isEmpty() || Q_Relatorio->field(u"aprovacao_ordem_compra").asInteger() != 1)
        return;
    const QString nome = QStringLiteral("OC_MATERIA_PRIMA") + QString::number(id);
    // The report is written to a path that pdfTemporario supplies, and what comes back is the
    // content, ready to be stored with the order's key.
    const QByteArray pdf = framework::pdfTemporario(
        nome, [this](const QString& arquivo) { report::writePdf(ppReportAnexo->generate(), arquivo); });
    framework::gravaAnexoWorkflow(TabelaBaseOrdemCompra, db::Value(id), nome, pdf, true);
}

void TF_OrdemCompra::gravaPDFOrdemCompra(std::int64_t id) {
    const QString nome = QStringLiteral("OrdemCompraGado_") + QString::number(id) + QStringLiteral(".pdf");
    QByteArray pdf;
    {
        // The inner block ends the guard early, so the report queries are closed before the update
        // runs. Only the bytes leave the block.
        const auto fecha = fechaAoSair(*this);
        AbreRelatorio(id, false);
        pdf = framework::pdfTemporario(
            nome, [this](const QString& arquivo) { report::writePdf(ppReport1->generate(), arquivo); });
    }
    db::Query grava;
    grava.sql().add(QStringLiteral("UPDATE vorta_pec.ordem_compra_gado"));
    grava.sql().add(QStringLiteral("   SET pdf_aceite_negociacao_m_futuro = :pdf"));
    grava.sql().add(QStringLiteral(" WHERE id_ordem_compra_gado = :id_ordem_compra_gado"));
    grava.param(u"pdf").setBlob(pdf);
    grava.param(u"id_ordem_compra_gado").setInteger(id);
    grava.exec();
}

void TF_OrdemCompra::b_enviarClick() {
    if (!TemOrdemAtual())
        return;
    // Read once, before the question is shown: the report, the texts and the messages all use this
    // number.
    const std::int64_t id = OrdemAtual();
    if (ui::messageBox(QStringLiteral("Deseja enviar a Ordem de Compra ") +
                           MainTable->field(u"Número Ordem Compra").asText() +
                           QStringLiteral(" por e-mail ao Fornecedor?"),
                       QStringLiteral("Atenção"), ui::MsgType::Warning, ui::Yes | ui::No) != ui::mrYes)
        return;
    const auto fecha = fechaAoSair(*this);
    AbreRelatorio(id, false);
    db::Query& r = *Q_Relatorio;
    const QString chave = QString::number(id);
    // The buyer, the server settings and the recipient are all read from this row, so an order
    // without one stops here.
    if (r.isEmpty()) {
        ui::recusa(QStringLiteral("A Ordem de Compra ") + chave +
                   QStringLiteral(" não possui itens para enviar."));
    }
    const QString assunto = QStringLiteral("Referente à Ordem de Compra ") + chave;
    const QString corpo =
        QStringLiteral(
            "Prezado Fornecedor \r\n\r\nSegue e-mail com o arquivo ORDEM_COMPRA.PDF anexado referente "
            "a Ordem de Compra ") +
        chave;
    if (r.field(u"e_mail_comprador").isNull()) {
        ui::recusa(QStringLiteral("É necessário configurar o mail do comprador."), ui::MsgType::Error);
    }
    const QString comprador = r.field(u"e_mail_comprador").asText();
    // The company's earlier choice. It presets the prompt, and the stored password is filled in
    // only when it was to be remembered.
    bool lembrar = r.field(u"gravar_senha_autenticacao").asInteger() == 1;
    QString senha = Decrypt(r.field(u"senha_autenticacao").asText()).left(255);
    const bool autentica = r.field(u"utiliza_autenticacao_servidor").asInteger() == 1;
    if (autentica) {
        const auto prompt = std::make_unique<TF_AutenticaSenha>(nullptr);
        prompt->edtEmail->setText(comprador);
        prompt->cbGravaSenha->setChecked(lembrar);
        if (lembrar)
            prompt->edtSenha->setText(senha);
        prompt->Autenticou = false;
        ui::execModal(*prompt);
        // Leaving the prompt without confirming ends the routine before a file is written or a
        // server contacted; the guard still closes the queries.
        if (!prompt->Autenticou)
            throw db::Abort();
        lembrar = prompt->cbGravaSenha->isChecked();
        senha = prompt->edtSenha->text();
    } else {
        lembrar = false;
    }
    // The order's producer, whose address is missing.
    if (r.field(u"e_mail_pecuarista").isNull()) {
        ui::recusa(QStringLiteral("É necessário configurar o mail do fornecedor ") +
                       r.field(u"Nome_pecuarista").asText() + QStringLiteral("."),
                   ui::MsgType::Error);
    }

    net::SmtpServer servidor;
    servidor.host = r.field(u"host_smtp").asText().trimmed().toStdString();
    servidor.port = static_cast<long>(r.field(u"porta_smtp").asInteger());
    servidor.requireTls = r.field(u"possui_conexao_segura_ssl").asInteger() == 1;
    servidor.authenticate = autentica;
    servidor.user = comprador.toStdString();
    servidor.password = senha.toStdString();
    servidor.caFile = runtime::mailSettings().caFile.toStdString();
    // Both limits are in milliseconds: 30 seconds to connect and five minutes for the other.
    servidor.connectTimeoutMs = 30000;
    servidor.timeoutMs = 300000;
    net::MailMessage mensagem;
    mensagem.from = comprador.trimmed().toStdString();
    mensagem.to = r.field(u"e_mail_pecuarista").asText().trimmed().toStdString();
    mensagem.subject = assunto.toStdString();
    mensagem.body = corpo.toStdString();
    mensagem.attachmentName = "ORDEM_COMPRA.PDF";

    const QString arquivo = QDir(PastaTemporaria()).filePath(QStringLiteral("ORDEM_COMPRA.PDF"));
    // Set up before the file is written, so a half-written one is removed as well. The file has to
    // last until sending is over, which is why it goes only when the routine ends.
    const auto remove = qScopeGuard([&arquivo] { QFile::remove(arquivo); });
    report::writePdf(ppReport1->generate(), arquivo);
    mensagem.attachmentPath = arquivo.toStdString();

    bool enviado = false;
    // An exception and a result that is not ok are treated alike, and both end in the messages
    // below. The wait cursor lives only inside the try, so it is gone before a message appears.
    try {
        const ui::WaitCursor espera;
        enviado = enviaMantendoTela(servidor, mensagem).ok;
    } catch (const std::exception&) {
        enviado = false;
    }
    if (!enviado) {
        ui::messageDlg(QStringLiteral("Problemas no envio do e-mail..."), ui::MsgType::Error, ui::Ok);
        ui::recusa(QStringLiteral("Problemas no envio do e-mail do fornecedor ..."), ui::MsgType::Error);
    }

    // The user is told where it went, once it is gone.
    QString enviada = QStringLiteral("Ordem de Compra ") + chave +
                      QStringLiteral(" enviada por e-mail para ") + QString::fromStdString(mensagem.to) +
                      QStringLiteral(".");
    // Only what the prompt asked is stored, in the row the next send reads.
    if (!autentica) {
        ui::messageDlg(enviada, ui::MsgType::Information, ui::Ok);
        return;
    }
    QString guardada;
    // Without a configured key the password is not stored: the mail has gone, so the user is only
    // told, and the choice is saved as not remembered.
    if (lembrar && !ChaveSenhaEmailConfigurada()) {
        enviada += QStringLiteral("\rA senha não foi lembrada: configure a chave ") +
                   QString::fromUtf8(ChaveSenhaEmail) + QStringLiteral(".");
        lembrar = false;
    }
    if (lembrar)
        guardada = Encrypt(senha);
    db::Query grava;
    grava.sql().add(QStringLiteral("UPDATE vorta_fis.empresa"));
    grava.sql().add(
        QStringLiteral("   SET gravar_senha_autenticacao = :gravar, senha_autenticacao = :senha"));
    grava.sql().add(QStringLiteral(" WHERE codigo_empresa = :codigo_empresa"));
    // Not remembering is written too: 0 and an empty password replace what an earlier send had
    // stored. The company code still comes from the report row, which stays open until the guard
    // runs.
    grava.param(u"gravar").setInteger(lembrar ? 1 : 0);
    grava.param(u"senha").setText(guardada);
    grava.param(u"codigo_empresa").setInteger(r.field(u"codigo_empresa").asInteger());
    grava.exec();
    ui::messageDlg(enviada, ui::MsgType::Information, ui::Ok);
}

VORTA_FORM(TF_OrdemCompra) {
    return new TF_OrdemCompra(owner);
}
