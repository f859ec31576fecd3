/*
 * Runs the dialog that shows and edits one payable title, spread over pages that each own their
 * controls and queries. The constructor connects those pages to each other through callbacks on
 * this form, so a page needs no knowledge of its neighbours. Callers choose the way of opening
 * with AtivaOuDesativa, and FormShow then runs the ordered steps of PassosMostra, which read the
 * title once into mostrado_ and lock or open controls one after another. Saving goes through
 * Grava, which checks the terms before the base class writes the row. FormClose asks about unsaved
 * changes and enables the controls again for the next title.
 */
#include "U_Titulo_Pagar_Detalhe.h"

#include "Titulo_Abas.h"
#include "U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/ui/FormRegistry.h"
#include "titulo/Montagem.h"
#include "titulo/PaginaAnexos.h"
#include "titulo/PaginaCabecalho.h"
#include "titulo/PaginaConversao.h"
#include "titulo/PaginaDistribuicao.h"
#include "titulo/PaginaDocumento.h"
#include "titulo/PaginaFavorecido.h"
#include "titulo/PaginaHistorico.h"
#include "titulo/PaginaHistoricoPagamento.h"
#include "titulo/PaginaNotaEntrada.h"
#include "titulo/PaginaOcorrencias.h"
#include "titulo/PaginaTitulosAdiantamento.h"
#include "titulo/Titulo_Modalidades.h"

#include "Consulta.h"
#include "U_Titulo_Pagar.h"
#include "U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "framework/U_PesquisaGlobal.h"
#include "framework/U_PesquisaGlobal5.h"
#include "framework/U_Preview.h"
#include "framework/U_Relatorio_Default.h"
#include "framework/ValorCampo.h"
#include "framework/Verificacoes.h"
#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/Format.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/ControlState.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menus.h"
#include "runtime/U_VORTA.h"

#include <QFont>
#include <exception>
#include <memory>

ui::FormPointer<TF_Titulo_Pagar_Detalhe> F_Titulo_Pagar_Detalhe;

namespace {

using payables::consulta;
using payables::vazio;
using titulo::abre;
using titulo::config;
using titulo::corDeFundo;
using titulo::dec;
using titulo::dia;
using titulo::mostraFormatos;

// Whether the row's day differs from the one stored (a new row stores none).
bool diaMudou(const db::Field& f) {
    // A stored null becomes an invalid QDate, which differs from any valid day, so a date typed on
    // a new row counts as changed. Taking only the date part means a different time on the same
    // day does not.
    const db::Value antes = f.oldValue();
    const QDate guardado = antes.isNull() ? QDate() : antes.asDateTime().date();
    return dia(f) != guardado;
}

} // namespace

// The body reaches into pages such as Cabecalho, Documento and Modalidades right away, so the base
// constructor must already have made them. The handlers capture this form and run later, when the
// user acts or a page calls back.
TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(QWidget* owner, db::DataSource* source)
    : TCF_Titulo_Pagar_Detalhe(owner, source) {
    // FormCreate
    nao_gravou = false;
    Cabecalho->MontaOrigens(AdiantamentoFornecedorDetalhe);

    SpeedButton1->onClick = [this] { SpeedButton1Click(); };
    SpeedButton2->onClick = [this] { SpeedButton2Click(); };
    SpeedButton3->onClick = [this] { SpeedButton3Click(); };
    // The menu items share the buttons' handlers. SpeedButton1Click and SpeedButton3Click test
    // their own button's enabled state, so a menu item does nothing while its button is locked.
    MenuItem1->onClick = [this] { SpeedButton1Click(); };
    MenuItem2->onClick = [this] { SpeedButton2Click(); };
    MenuItem3->onClick = [this] { SpeedButton3Click(); };
    // The double click is attached when the page hands its grid over, not here. SpeedButton2Click
    // does not test its button, so the double click has to, or it would open a modality the locks
    // keep closed.
    Modalidades->AoMontarGrade([this](ui::DBGrid& grade) {
        grade.onDblClick = [this] {
            if (SpeedButton2->isEnabled())
                SpeedButton2Click();
        };
    });
    conectaModalidades();

    // Leaving either field recalculates the same values, so both share one handler.
    Documento->DBEdit7->onExit = [this] { DBEdit7Exit(); };
    Documento->DBEdit3->onExit = [this] { DBEdit7Exit(); };
    // The document page asks for the currency panels, but they belong to the payment history page;
    // the form passes the call on.
    Documento->PaineisMoeda = [this] { PaineisMoeda(); };
    Cabecalho->RG_Origem->onClick = [this] { ui::guard(this, [this] { RG_OrigemClick(); }); };
    // Carries out the unlinking that RG_OrigemClick only prepared. It acts when acao is 0 and
    // notasADesvincular holds a title key: the title loses its reference to the entry invoice, and
    // the due-date rows tied to the title are deleted. With no key it touches nothing, and Grava
    // empties the key after a successful save so the next save does not repeat it.
    OnCommit = [this](int acao) {
        if (acao != 0 || notasADesvincular.isNull())
            return;
        auto u = consulta(
            QStringLiteral("UPDATE /*PRG #4044*/ vorta_fin.titulo_pagar SET sequencial_nota_entrada = "
                           "NULL WHERE sequencial_titulo_pagar = :chave"));
        u->param(u"chave").setValue(notasADesvincular);
        u->exec();
        auto d = consulta(QStringLiteral(
            "DELETE /*PRG #4044*/ FROM vorta_mat.vencimentos_nota WHERE sequencial_titulo_pagar = :chave"));
        d->param(u"chave").setValue(notasADesvincular);
        d->exec();
    };
    // Pages that are costly or depend on other pages are brought up to date when the user turns to
    // them, in PageControl1Change.
    ui::on(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });

    // The approval history's list formats the advance's totals again.
    Aprovacao->Lista->afterOpen = [this](db::Query&) { NotaEntrada->FormataTotal(); };
}

TF_Titulo_Pagar_Detalhe::~TF_Titulo_Pagar_Detalhe() = default;

// Null while the title list does not exist. The uses in this form test for that and fall back:
// LeTitulo takes the SQL of the title's own query, AjustaDataEmissao locks the emission date, and
// AtivaDesativaControle treats the title as changeable.
TituloPagarLista* TF_Titulo_Pagar_Detalhe::lista() const {
    return F_Titulo_Pagar;
}

// The list's side -------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::NovoTitulo(db::Query& titulos) {
    // AtivaOuDesativa is read by AtivaDesativaControle during the show, so it has to be set before
    // the record is opened.
    AtivaOuDesativa = true;
    b_parcela->setEnabled(true);
    NovoRegistro(titulos);
}

void TF_Titulo_Pagar_Detalhe::AlteraTitulo(db::Query& titulos) {
    AtivaOuDesativa = true;
    b_parcela->setEnabled(false);
    AlteraRegistro(titulos);
}

void TF_Titulo_Pagar_Detalhe::ExcluiTitulo(db::Query& titulos) {
    AtivaOuDesativa = true;
    ExcluiRegistro(titulos);
}

// Shows the title without starting a new record or a change. With AtivaOuDesativa false,
// AtivaDesativaControle takes its second branch, where most fields follow the list's
// PermiteAlterarTitulo.
void TF_Titulo_Pagar_Detalhe::MostraTitulo() {
    AtivaOuDesativa = false;
    ui::execModal(*this);
}

// The query has to be closed and opened again for a new key to take effect; setting the parameter
// alone would leave the old totals on screen.
void TF_Titulo_Pagar_Detalhe::ReabreTotal(const db::Value& chave) {
    db::Query& total = *NotaEntrada->Q_Total;
    total.close();
    total.param(u"Chave").setValue(chave);
    total.open();
}

// Some locks set here are undone during the show: AtivaDesativaControle makes the origin writable
// and enables Novo1 again, and TravaAdiantamento then disables both for origin "A". The amount is
// locked by read-only instead of by disabling, because travaCabecalho may enable DBEdit7 but
// leaves its read-only state alone.
void TF_Titulo_Pagar_Detalhe::MostraNovoAdiantamento() {
    AtivaOuDesativa = true;
    Cabecalho->RG_Origem->setReadOnly(true);
    Cabecalho->RG_Origem->setEnabled(false);
    Cabecalho->DBEdit2->setEnabled(false);
    Cabecalho->b_Fornecedor->setEnabled(false);
    B_Novo->setEnabled(false);
    Novo1->setEnabled(false);
    Documento->DBEdit7->setReadOnly(true);
    ui::execModal(*this);
}

// Only prepares the controls and shows nothing, unlike MostraNovoAdiantamento; the caller opens
// the dialog itself.
void TF_Titulo_Pagar_Detalhe::PreparaAdiantamento() {
    B_Novo->setVisible(false);
    B_Novo->setCaption(QString());
    Novo1->setVisible(false);
    Novo1->setEnabled(false);
    Cabecalho->RG_Origem->setReadOnly(true);
    // The title pays what the advance says, as when it was made.
    Documento->DBEdit7->setReadOnly(true);
}

// Takes the origin from the caller instead of the row. The positions of "O" and "L" are looked up
// and used directly as button numbers, so the group must offer both values.
void TF_Titulo_Pagar_Detalhe::RestringeOrigem(const QString& origem) {
    ui::CxDBRadioGroup& g = *Cabecalho->RG_Origem;
    // The academic item comes and goes with the configuration: conversion and payroll are found by value.
    const int conversao = static_cast<int>(g.values().indexOf(QStringLiteral("O")));
    const int folha = static_cast<int>(g.values().indexOf(QStringLiteral("L")));
    // Advance and payroll titles keep their origin whatever was saved since.
    if (origem == u"O" || origem == u"A" || origem == u"L") {
        // The whole group is closed here, while the other branch opens the group and closes just
        // the conversion button. The payroll button is closed in both cases, so nobody can turn a
        // title into a payroll one by hand.
        g.setEnabled(false);
    } else {
        g.setEnabled(true);
        g.button(conversao)->setEnabled(false);
    }
    g.button(folha)->setEnabled(false);
    // Position 2 is a fixed number here, in TravaAdiantamento and in RG_OrigemClick, so the first
    // three items of the group must keep their order.
    g.button(2)->setEnabled(AdiantamentoFornecedorDetalhe);
}

// False can mean a closed query as well as an empty one, so the answer is about the rows loaded in
// the distribution page, not about what is stored.
bool TF_Titulo_Pagar_Detalhe::PossuiCusto() const {
    return Distribuicao->Q_Custo_Titulo_Pagar->isOpen() && !Distribuicao->Q_Custo_Titulo_Pagar->isEmpty();
}

// Gives the control where a refused field can be corrected. It returns null while the dialog is
// hidden, when there is nothing to focus, and also for a field outside the table, so the caller
// must test the result.
QWidget* TF_Titulo_Pagar_Detalhe::ControleDoCampo(QStringView campo) const {
    if (!isVisible())
        return nullptr;
    // The comparison is exact and case-sensitive: "VALOR" finds DBEdit7, while "valor" finds
    // nothing. The table is built on each call because it holds this form's own controls.
    const struct {
        const char16_t* campo;
        QWidget* controle;
    } controles[] = {
        {u"VALOR", Documento->DBEdit7},
        {u"JUROS_MULTA", Documento->dbMultaPerc},
        {u"MULTA", Documento->DBEdit8},
        {u"JUROS_MORA", Documento->dbMoraPerc},
        {u"MORA_DIARIA", Documento->DBEdit9},
        {u"VALOR_JUROS", Documento->DBEdit12},
        {u"DESCONTO", Documento->VuviveDBCalcEdit4},
        {u"DESCONTO_DIARIO", Documento->DBEdit16},
        {u"DESPESAS", Documento->DBEdit14},
        {u"TAXA_BOLETO", Documento->dbEdtTaxaBoleto},
        {u"DATA_VENCIMENTO_ORIGINAL", Documento->DBDateEdit2},
        {u"DATA_VENCIMENTO", Documento->DBDateEdit3},
        {u"DATA_DESCONTO", Documento->DBDateEdit4},
        {u"CODIGO_ESPECIE", Cabecalho->DBEdit15},
    };
    for (const auto& c : controles)
        if (campo == QStringView(c.campo))
            return c.controle;
    return nullptr;
}

// AjustaDataEmissao sets the same enabled state during the show, so a lock taken before the show
// lasts only until that step.
void TF_Titulo_Pagar_Detalhe::TravaDataEmissao() {
    Documento->DBDateEdit1->setEnabled(false);
}

// The field stays enabled and becomes read-only, so its text can still be selected; the gray
// background is set by hand to show that it is locked.
void TF_Titulo_Pagar_Detalhe::TravaEmpresa() {
    Cabecalho->DBEdit20->setReadOnly(true);
    Cabecalho->DBEdit20->setStyleSheet(QStringLiteral("background: lightgray"));
    Cabecalho->b_Empresa->setEnabled(false);
}

// Costs are generated only for a title already stored: the lookup searches for the key in the
// title table, and a null answer means there is no row yet for the costs to belong to. The
// generator is a callback and may be unset, so it is tested first.
void TF_Titulo_Pagar_Detalhe::RegeneraCusto(const db::Value& chave) {
    if (Distribuicao->GeraCustoTituloPagar &&
        !BuscaValor(QStringLiteral("vorta_fin.titulo_pagar"), QStringLiteral("sequencial_titulo_pagar"),
                    QStringLiteral("sequencial_titulo_pagar"), QString(), chave)
             .isNull())
        Distribuicao->GeraCustoTituloPagar();
}

bool TF_Titulo_Pagar_Detalhe::editando() const {
    return titulo().isEditing();
}

// Showing ---------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::FormShow() {
    framework::executaEmOrdem(PassosMostra(), *this);
}

// The order is part of the behaviour, because a later step overrides what an earlier one enabled
// or locked. LeTituloMostrado comes first since it fills mostrado_ for the others,
// TravaAdiantamento has to follow the step that calls AtivaDesativaControle, PintaCampos colours
// the fields after the locks are settled, and RepassaRecusa is last because it may throw. Check
// every step that touches the same control before moving one.
std::span<const TF_Titulo_Pagar_Detalhe::Passo> TF_Titulo_Pagar_Detalhe::PassosMostra() {
    using F = TF_Titulo_Pagar_Detalhe;
    // Static, so the returned span stays valid after the call. It holds member pointers and no
    // form, which lets one table serve any instance.
    static const Passo passos[] = {
        {"LeTituloMostrado", &F::LeTituloMostrado},
        {"MostraCompensacao", &F::MostraCompensacao},
        {"PreparaCampos", &F::PreparaCampos},
        {"MostraCotacao", &F::MostraCotacao},
        {"CarregaBaixas", &F::CarregaBaixas},
        {"AbreResumo", &F::AbreResumo},
        {"AbreListas", &F::AbreListas},
        {"OrigemPadrao", &F::OrigemPadrao},
        {"AvisaPedidoCheque", &F::AvisaPedidoCheque},
        {"HabilitaPorIntegracao", &F::HabilitaPorIntegracao},
        {"TravaMoedaPaga", &F::TravaMoedaPaga},
        {"HabilitaEmpresaNaInclusao", &F::HabilitaEmpresaNaInclusao},
        {"DefineLocalCobranca", &F::DefineLocalCobranca},
        {"RG_OrigemChange", &F::RG_OrigemChange},
        {"MostraPlanoContas", &F::MostraPlanoContas},
        {"TravaOrigem", &F::TravaOrigem},
        {"MostraFechamentoCambio", &F::MostraFechamentoCambio},
        {"TravaAdiantamento", &F::TravaAdiantamento},
        {"desabilita_origem_avulso", &F::desabilita_origem_avulso},
        {"TravaPelaLista", &F::TravaPelaLista},
        {"TravaTributacaoEntrada", &F::TravaTributacaoEntrada},
        {"habilita_origem_previsao", &F::habilita_origem_previsao},
        {"AbrePaginasDeOrigem", &F::AbrePaginasDeOrigem},
        {"TravaPorOrigem", &F::TravaPorOrigem},
        {"PintaCampos", &F::PintaCampos},
        {"AjustaDataEmissao", &F::AjustaDataEmissao},
        {"AbreCancelamentoBaixa", &F::AbreCancelamentoBaixa},
        {"LegendaDocumentoFornecedor", &F::LegendaDocumentoFornecedor},
        {"MostraBase", &F::MostraBase},
        {"RepassaRecusa", &F::RepassaRecusa},
    };
    return passos;
}

// What the show keeps of the title as it found it.
void TF_Titulo_Pagar_Detalhe::LeTituloMostrado() {
    db::Query& q = titulo();
    // Clears what the previous show left, including a refusal kept in recusa, which RepassaRecusa
    // would otherwise throw again for this title.
    mostrado_ = {};
    mostrado_.chave = q.field(u"SEQUENCIAL_TITULO_PAGAR").value();
    mostrado_.origem = q.field(u"ORIGEM").asText();
    // The server's day at midnight, so the whole show works with one date that does not depend on
    // the workstation's clock or on the hour.
    mostrado_.hoje = QDateTime(DataHoraServidor().date(), QTime(0, 0));
    mostrado_.metodoC = config("CALCULO_FATURAMENTO") == u"METODO_C";
    // An unlinking prepared for another title and never saved must not reach this one.
    notasADesvincular = db::Value();
}

// The totals and, for an advance, its compensation below its invoices.
void TF_Titulo_Pagar_Detalhe::MostraCompensacao() {
    const db::Value& chave = mostrado_.chave;
    const QString& origem = mostrado_.origem;
    Documento->pgcObservacao->setCurrentWidget(Documento->tsObservacao);
    const bool adiantamento = origem == u"A";
    // The page and its caption are set for both cases, not just for an advance, because the same
    // form shows one title after another and would keep the last caption.
    NotaEntrada->MostraCompensacao(chave, adiantamento);
    PageControl1->setTabText(PageControl1->indexOf(TabSheet6),
                             adiantamento ? QStringLiteral("Compensação") : QStringLiteral("Nota Entrada"));
}

// The date's caption, the first field, the chart of accounts and the amounts' formats.
void TF_Titulo_Pagar_Detalhe::PreparaCampos() {
    db::Query& q = titulo();

    Documento->Label6->setText(mostrado_.metodoC ? QStringLiteral("Movimento") : QStringLiteral("Emissão"));

    // Takes the first control enabled at this moment, in the order origin, DBEdit13, company and
    // finally DBEdit15, which serves as the fallback even when it is disabled too. The casts give
    // the branches of the conditional one common type.
    FirstTabField = Cabecalho->RG_Origem->isEnabled()  ? static_cast<QWidget*>(Cabecalho->RG_Origem)
                    : Cabecalho->DBEdit13->isEnabled() ? static_cast<QWidget*>(Cabecalho->DBEdit13)
                    : Cabecalho->DBEdit20->isEnabled() ? static_cast<QWidget*>(Cabecalho->DBEdit20)
                                                       : static_cast<QWidget*>(Cabecalho->DBEdit15);

    // A missing configuration counts as 0. The value is stored in the distribution page before
    // MostraPlanoContas, a later step, lays that page out.
    Distribuicao->plano_contas_unificado =
        static_cast<int>(LeConfiguracao(QStringLiteral("plano_contas_unificado")).isNull()
                             ? 0
                             : LeConfiguracao(QStringLiteral("plano_contas_unificado")).asInteger());
    // Gravar and FormClose recognise the title's row through MainTable, so it has to point at the
    // title's query before anything can be saved or closed.
    MainTable = &q;
    PageControl1->setCurrentWidget(TabSheet1);

    // The other amounts take over the format of VALOR so that they show alike. The controls pick
    // the change up in AbreCancelamentoBaixa, through mostraFormatos.
    const QString formato = q.fieldOptions(u"VALOR").displayFormat;
    for (const char* c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO", "VALOR_PAGO", "VALOR_LIQUIDO",
                          "DESCONTO", "DESCONTO_DIARIO"})
        q.fieldOptions(QString::fromLatin1(c)).displayFormat = formato;
}

// The currency legends; the rate only for a currency other than the two of the configuration.
void TF_Titulo_Pagar_Detalhe::MostraCotacao() {
    db::Query& q = titulo();
    LegendasMoeda();
    const db::Value indice = q.field(u"CODIGO_INDICE").value();
    // A title without a currency shows no rate. If the two configured currencies were 1 and 2, a
    // title in 3 would show its rate and one in 2 would not. The comparison is made on text, so
    // the configured value must be written as the field's text is.
    const bool cotacao = !indice.isNull() && indice.asText() != config("MOEDA_NACIONAL") &&
                         indice.asText() != config("MOEDA_ESTRANGEIRA1");
    Documento->Label45->setVisible(cotacao);
    Documento->DBText28->setVisible(cotacao);
}

// The payment summary in each currency and the rate of today.
void TF_Titulo_Pagar_Detalhe::AbreResumo() {
    db::Query& q = titulo();
    const db::Value& chave = mostrado_.chave;
    const db::Value indice = q.field(u"CODIGO_INDICE").value();
    HistoricoPagamento->AbreResumo(chave);
    // The parameters are set while the query is closed and read when it opens. HOJE is the
    // server's day kept in mostrado_; DBEdit7Exit opens the same query for a new title with the
    // emission date instead.
    Q_Cotacao->close();
    Q_Cotacao->param(u"ORIGEM").setValue(q.field(u"ORIGEM").value());
    Q_Cotacao->param(u"VALOR").setValue(q.field(u"VALOR").value());
    Q_Cotacao->param(u"CODIGO_INDICE").setValue(indice);
    Q_Cotacao->param(u"HOJE").setDateTime(mostrado_.hoje);
    Q_Cotacao->open();
}

// The pages' lists of the title.
void TF_Titulo_Pagar_Detalhe::AbreListas() {
    db::Query& q = titulo();
    const db::Value& chave = mostrado_.chave;
    // Opened before the modality list, whose opening may save the title and be refused;
    // PossuiCusto can then answer whatever happens next.
    abre(Distribuicao->Q_Custo_Titulo_Pagar, "sequencial_titulo_pagar", chave);
    // The list saves the title when it opens. A refused save (a supplier
    // inactivated since, say) has told the user why; the dialog still takes
    // all its locks before the refusal goes on to the error form.
    try {
        reabreModalidades();
    } catch (...) {
        // Only kept here, so the lists below still open and the remaining steps still run.
        // RepassaRecusa throws it on at the end.
        mostrado_.recusa = std::current_exception();
    }
    Ocorrencias->Abre(chave);
    Anexos->Abre(chave);
    // Abre both opens the page's query and tells whether the page is to be seen, so the tab
    // follows its answer.
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet7), CancelamentoPagFor->Abre());
    abre(Q_Parametros, "codigo_empresa", q.field(u"CODIGO_EMPRESA").value());
    Aprovacao->Abre();
    // The approval history makes sense only with more than one approval: a company with 1 hides
    // the tab, one with 2 shows it. Q_Parametros has to be open for the title's company before
    // this line.
    PageControl1->setTabVisible(PageControl1->indexOf(tbsHistoricoAprovacao),
                                Q_Parametros->field(u"qtde_aprovacao_financeira").asInteger() > 1);
    NotaEntrada->Abre(chave);
}

// A title being edited without an origin is a manual one.
void TF_Titulo_Pagar_Detalhe::OrigemPadrao() {
    // Writes "M" into the row and leaves mostrado_.origem empty. Later steps that go by mostrado_,
    // such as TravaPorOrigem, therefore do not treat the title as manual, while RG_OrigemChange
    // reads the row and shows the invoice page.
    db::Query& q = titulo();
    if (editando() && vazio(q.field(u"ORIGEM")))
        q.field(u"ORIGEM").setText(QStringLiteral("M"));
}

// A cheque was already asked for this title.
void TF_Titulo_Pagar_Detalhe::AvisaPedidoCheque() {
    const db::Value& chave = mostrado_.chave;
    // Asked of the stored title, not of the row on screen, so a title not stored yet gives no
    // notice. It is information only: the show goes on after the message.
    if (BuscaValor(QStringLiteral("vorta_fin.titulo_pagar"), QStringLiteral("pedido_cheque"),
                   QStringLiteral("sequencial_titulo_pagar"), QString(), chave)
            .asText() == u"1")
        ui::messageDlg(QStringLiteral("ATENÇÃO: Já foi efetuado um pedido de cheque para este título !"),
                       ui::MsgType::Information, ui::Ok);
}

// The header's locks, eased for a title integrated with the billing system.
void TF_Titulo_Pagar_Detalhe::HabilitaPorIntegracao() {
    db::Query& q = titulo();
    const db::Value& chave = mostrado_.chave;
    // The general locks come first, since the rest of this step only opens or closes single
    // controls on top of them.
    travaCabecalho(q.state() == db::Query::State::Insert);
    // What the stored title says of its integration with the billing system.
    auto integracao = consulta(QStringLiteral(
        "SELECT /*PRG #4044*/ t.numero_recno_dataflex, t.data_integracao, t.situacao_aprovacao,"
        "       CAST(:data_vencimento_original AS date) - current_date dias"
        "  FROM vorta_fin.titulo_pagar t WHERE t.sequencial_titulo_pagar = :chave"));
    integracao->param(u"chave").setValue(chave);
    integracao->param(u"data_vencimento_original").setValue(q.field(u"DATA_VENCIMENTO_ORIGINAL").value());
    integracao->open();
    // A title not stored yet returns no row and so counts as not integrated. A record number of 0
    // still counts as integrated here; only the origin's unlocking below also asks for a number
    // other than 0 and an integration date.
    const bool integrado = !integracao->isEmpty() && !integracao->field(u"numero_recno_dataflex").isNull();
    if (integrado && !integracao->field(u"data_integracao").isNull() &&
        integracao->field(u"numero_recno_dataflex").asInteger() != 0)
        Cabecalho->RG_Origem->setEnabled(true);
    // FormClose searches the list again when this is 1, so a value left by the previous title
    // would cause a search for nothing.
    gerou_parcela = 0;
    // Runs after travaCabecalho and overrides part of it, because both set some of the same
    // controls. The easing for an integrated title follows, or it would be lost.
    AtivaDesativaControle();
    if (mostrado_.metodoC) {
        if (integrado) {
            for (QWidget* w : std::initializer_list<QWidget*>{Cabecalho->DBEdit13, Cabecalho->B_Local,
                                                              Cabecalho->DBEdit2, Cabecalho->b_Fornecedor})
                w->setEnabled(true);
            corDeFundo(Cabecalho->DBEdit2);
        }
        // Decides whether the place of collection can be changed. An integrated title always may.
        // Another one may while being changed if it falls due in more than one day, was opened
        // from the purchase order, or has approval status "N". With 2 days left it is open; with 1
        // day, status "A" and no order it is closed.
        if (editando() && !integracao->isEmpty()) {
            bool local = integrado;
            if (!integrado && q.state() == db::Query::State::Edit) {
                const db::Field& dias = integracao->field(u"dias");
                local = (!dias.isNull() && dias.asInteger() > 1) ||
                        (lista() && lista()->AbertoDaOrdemCompra()) ||
                        integracao->field(u"situacao_aprovacao").asText() == u"N";
            }
            Cabecalho->DBEdit13->setEnabled(local);
            Cabecalho->B_Local->setEnabled(local);
        }
    }
}

// A title with settlements keeps its currency.
void TF_Titulo_Pagar_Detalhe::TravaMoedaPaga() {
    // Only takes permission away: a currency field that earlier steps disabled stays disabled even
    // without settlements. A closed Q_Baixa counts as no settlement.
    if (Documento->DBEdit4->isEnabled()) {
        const bool pago = Q_Baixa->isOpen() && !Q_Baixa->isEmpty();
        Documento->DBEdit4->setEnabled(!pago);
        Documento->b_indice->setEnabled(!pago);
        corDeFundo(Documento->DBEdit4);
    }
}

// A new title chooses its company.
void TF_Titulo_Pagar_Detalhe::HabilitaEmpresaNaInclusao() {
    db::Query& q = titulo();
    // Lifts the company lock that AtivaDesativaControle sets when data replication is on, so it
    // must run after that step. For a title that already exists the lock remains.
    if (q.state() == db::Query::State::Insert) {
        Cabecalho->DBEdit20->setEnabled(true);
        Cabecalho->DBEdit20->setReadOnly(false);
        Cabecalho->b_Empresa->setEnabled(true);
    }
}

// The cost page by the chart of accounts in use.
void TF_Titulo_Pagar_Detalhe::MostraPlanoContas() {
    Distribuicao->MostraPlanoContas();
}

// The origins a title cannot take here, and a payroll title read-only.
void TF_Titulo_Pagar_Detalhe::TravaOrigem() {
    const QString& origem = mostrado_.origem;
    const int conversao = static_cast<int>(Cabecalho->RG_Origem->values().indexOf(QStringLiteral("O")));
    const int folha = static_cast<int>(Cabecalho->RG_Origem->values().indexOf(QStringLiteral("L")));
    // A conversion title may not leave its origin, so the whole group closes. For other titles
    // only the conversion button closes, which keeps them from becoming one.
    if (origem == u"O")
        Cabecalho->RG_Origem->setEnabled(false);
    else
        Cabecalho->RG_Origem->button(conversao)->setEnabled(false);
    if (editando())
        Cabecalho->RG_Origem->button(folha)->setEnabled(false);
    // The controls are named one by one, and those not named, such as DBMemo2 and the distribution
    // buttons, keep the state the earlier steps gave them. A control added to the header or
    // document page needs an entry here to be locked for payroll titles.
    if (origem == u"L") {
        for (QWidget* w : std::initializer_list<QWidget*>{
                 Cabecalho->DBEdit1,           Cabecalho->DBEdit2,     Cabecalho->DBEdit13,
                 Cabecalho->DBEdit15,          Cabecalho->DBEdit18,    Cabecalho->DBEdit20,
                 Documento->DBEdit4,           Documento->DBEdit7,     Documento->dbMultaPerc,
                 Documento->dbMoraPerc,        Documento->DBEdit12,    Documento->DBEdit8,
                 Documento->DBEdit9,           Documento->DBEdit14,    Documento->DBEdit11,
                 Documento->DBEdit16,          Documento->DBEdit10,    Documento->dbEdtTaxaBoleto,
                 Cabecalho->dbdtDocumento,     Cabecalho->b_Empresa,   Cabecalho->B_Especie,
                 Cabecalho->b_Fornecedor,      Cabecalho->B_Local,     Cabecalho->B_Contrato,
                 Documento->b_indice,          Documento->b_Banco,     Cabecalho->b_Matricula,
                 Documento->DBDateEdit1,       Documento->DBDateEdit2, Documento->DBDateEdit3,
                 Documento->DBDateEdit4,       Documento->DBMemo1,     Documento->DBComboBox1,
                 Documento->VuviveDBCalcEdit4, Cabecalho->RG_Origem})
            w->setEnabled(false);
    }
}

// An advance keeps its supplier and origin.
void TF_Titulo_Pagar_Detalhe::TravaAdiantamento() {
    const QString& origem = mostrado_.origem;
    const bool adiantamento = origem == u"A";
    Cabecalho->RG_Origem->button(2)->setEnabled(AdiantamentoFornecedorDetalhe);
    // AtivaDesativaControle may have shown the "Novo" button and enabled its menu item earlier in
    // the show, so the lock has to come after it.
    if (adiantamento) {
        Cabecalho->RG_Origem->setEnabled(false);
        Cabecalho->DBEdit2->setEnabled(false);
        Cabecalho->b_Fornecedor->setEnabled(false);
        b_parcela->setEnabled(false);
        // An advance belongs to its purchase order: this dialog starts no other title.
        B_Novo->setVisible(false);
        B_Novo->setEnabled(false);
        Novo1->setVisible(false);
        Novo1->setEnabled(false);
    }
}

// A title edited from the list keeps what the list shows of it.
void TF_Titulo_Pagar_Detalhe::TravaPelaLista() {
    db::Query& q = titulo();
    // Applies only to a change made while the list is on screen. A title opened from elsewhere,
    // such as a purchase order, or a new one keeps the locks of the earlier steps.
    if (q.state() == db::Query::State::Edit && lista() && lista()->ListaVisivel()) {
        for (QWidget* w : std::initializer_list<QWidget*>{
                 Cabecalho->DBEdit20, Cabecalho->b_Empresa, Cabecalho->DBEdit15, Cabecalho->B_Especie,
                 Cabecalho->DBEdit1, Cabecalho->DBEdit2, Cabecalho->b_Fornecedor, Documento->DBDateEdit2,
                 Documento->DBDateEdit3, Documento->DBEdit4, Documento->b_indice, Documento->DBEdit7,
                 Documento->DBEdit11, Cabecalho->RG_Origem, Documento->VuviveDBCalcEdit4,
                 Documento->DBDateEdit4})
            w->setEnabled(false);
    }
}

// A title with entry taxation is read-only but for its notes, occurrences and modalities.
void TF_Titulo_Pagar_Detalhe::TravaTributacaoEntrada() {
    db::Query& q = titulo();
    if (!q.field(u"SEQUENCIAL_TRIBUTACAO_ENTRADA").isNull()) {
        // The sweep goes through the nested controls at any depth. Line edits become read-only, so
        // their text can still be selected and copied, while buttons and button groups are
        // disabled. Other kinds of control are left as they were.
        for (QWidget* c : {static_cast<QWidget*>(Cabecalho->Panel1), static_cast<QWidget*>(PageControl1)})
            for (QWidget* w : c->findChildren<QWidget*>()) {
                if (qobject_cast<QLineEdit*>(w))
                    ui::setReadOnly(w, true);
                else if (qobject_cast<ui::SpeedButton*>(w) || qobject_cast<ui::ButtonGroupBox*>(w))
                    w->setEnabled(false);
            }
        // The sweep disables speed buttons without distinction, so the ones still allowed are
        // enabled again afterwards. Adding and deleting cost rows is closed after that, which
        // leaves only the change of an existing distribution.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 Distribuicao->b_modifica, SpeedButton2, SpeedButton3, Documento->DBMemo1, Documento->DBMemo2,
                 b_add_ocorrencia, b_del_ocorrencia})
            w->setEnabled(true);
        Distribuicao->b_adiciona->setEnabled(false);
        Distribuicao->b_exclui->setEnabled(false);
        b_parcela->setEnabled(false);
    }
}

// The conversion the title took part in and the advances that paid it, when there are.
void TF_Titulo_Pagar_Detalhe::AbrePaginasDeOrigem() {
    // As in AbreListas, the answer of Abre decides whether each tab is seen, so titles without a
    // conversion or advances show neither.
    PageControl1->setTabVisible(PageControl1->indexOf(tbs_Conversao), Conversao->Abre());
    PageControl1->setTabVisible(PageControl1->indexOf(tabTitulosAdiantamento), TitulosAdiantamento->Abre());
}

// A title from the order starts no other; a manual one keeps its company and supplier.
void TF_Titulo_Pagar_Detalhe::TravaPorOrigem() {
    const QString& origem = mostrado_.origem;
    if (origem == u"T") {
        B_Novo->setVisible(false);
        B_Novo->setEnabled(false);
        Novo1->setVisible(false);
        Novo1->setEnabled(false);
        // The shortcut is removed as well, so the hidden menu item keeps no key of its own.
        Novo1->setShortCut(QString());
    }
    if (origem == u"M") {
        for (QWidget* w : std::initializer_list<QWidget*>{Cabecalho->DBEdit20, Cabecalho->b_Empresa,
                                                          Cabecalho->DBEdit2, Cabecalho->b_Fornecedor})
            w->setEnabled(false);
    }
    // The bar was laid out before the show's steps decided whether "Novo"
    // shows: the buttons close its gap or make room for it again.
    alinhaBarra();
}

// The colour of the main fields by whether they are enabled.
void TF_Titulo_Pagar_Detalhe::PintaCampos() {
    // Has to follow the steps that lock and open these fields, because the colour is worked out
    // from the enabled state of the moment. AjustaDataEmissao, the next step, may change the
    // emission date once more and so colours that field itself.
    for (QWidget* w : std::initializer_list<QWidget*>{
             Cabecalho->DBEdit20, Cabecalho->DBEdit15, Cabecalho->DBEdit1, Cabecalho->DBEdit2,
             Documento->DBEdit7, Documento->DBEdit4, Documento->DBDateEdit1, Documento->DBDateEdit2,
             Documento->DBDateEdit3})
        corDeFundo(w);
}

// The cancelled settlements; the title's controls read its formats again.
void TF_Titulo_Pagar_Detalhe::AbreCancelamentoBaixa() {
    db::Query& q = titulo();
    CancelamentoBaixa->Abre();
    // The formats were set in PreparaCampos; the controls show them only after being told to read
    // them again.
    mostraFormatos(q);
}

// What every record dialog does when shown.
void TF_Titulo_Pagar_Detalhe::MostraBase() {
    TF_DetailGrid2::FormShow();
}

// A save the modality list refused goes on to the error form, now that the show is done.
void TF_Titulo_Pagar_Detalhe::RepassaRecusa() {
    // Must stay the last step: the throw ends FormShow, and a step placed after it would be
    // skipped. The refusal itself is cleared by LeTituloMostrado at the next show.
    if (mostrado_.recusa)
        std::rethrow_exception(mostrado_.recusa);
}

// The header's locks by the title's state.
void TF_Titulo_Pagar_Detalhe::travaCabecalho(bool insercao) {
    db::Query& q = titulo();
    const QString origem = q.field(u"ORIGEM").asText();
    const bool mostraNotas = origem == u"M" || origem == u"T" || origem == u"A";
    const auto habilita = [](std::initializer_list<QWidget*> ws, bool on) {
        for (QWidget* w : ws)
            w->setEnabled(on);
    };
    // Three cases follow. A new title, or one still waiting for a required approval, is opened. An
    // approved title is locked unless it is a forecast, origin "P". When approval is not in use
    // and the title is not new, nothing changes here. With approval on, status "N" opens the
    // fields, while status "A" and origin "M" closes them.
    const bool aprovacao = config("APROVACAO_PAGAMENTO") == u"1";
    const QString situacao = q.field(u"SITUACAO_APROVACAO").asText();
    const bool aprovado = situacao == u"A" || situacao == u"V";
    if (insercao || (aprovacao && !aprovado)) {
        habilita({Cabecalho->RG_Origem, Cabecalho->DBEdit20, Cabecalho->DBEdit15, Cabecalho->DBEdit1,
                  Documento->DBDateEdit2, Documento->DBDateEdit3, Documento->DBEdit4, Documento->DBEdit7,
                  Cabecalho->DBEdit2, Cabecalho->b_Empresa, Cabecalho->B_Especie, Documento->b_indice,
                  Cabecalho->b_Fornecedor},
                 true);
        Cabecalho->Label32->setVisible(mostraNotas);
        Cabecalho->DBText_Emissao->setVisible(mostraNotas);
        PageControl1->setTabVisible(PageControl1->indexOf(TabSheet6), mostraNotas);
        // A new title skips these three because this branch does not decide them for it; an
        // unapproved one may have been shown after an approved title that left them closed.
        if (!insercao) {
            habilita({Documento->VuviveDBCalcEdit4, Documento->DBComboBox1, Documento->DBDateEdit4}, true);
            corDeFundo(Documento->DBComboBox1);
        }
    } else if (aprovacao && aprovado) {
        // DBEdit1 is the one header field opened while the rest close. For a forecast the fields
        // open even though it is approved, and the invoice page is hidden because a forecast has
        // none.
        if (origem != u"P") {
            habilita({Cabecalho->DBEdit13, Cabecalho->B_Local, Cabecalho->RG_Origem, Cabecalho->DBEdit15,
                      Cabecalho->B_Especie, Documento->DBDateEdit1, Documento->DBDateEdit2,
                      Documento->DBDateEdit3, Documento->DBEdit4, Documento->b_indice, Documento->DBEdit7,
                      Cabecalho->DBEdit2, Cabecalho->b_Fornecedor, Documento->VuviveDBCalcEdit4,
                      Documento->DBComboBox1, Documento->DBDateEdit4},
                     false);
            corDeFundo(Documento->DBComboBox1);
            Cabecalho->DBEdit1->setEnabled(true);
            PageControl1->setTabVisible(PageControl1->indexOf(TabSheet6), true);
        } else {
            habilita({Cabecalho->RG_Origem, Cabecalho->DBEdit15, Cabecalho->B_Especie, Cabecalho->DBEdit1,
                      Documento->DBDateEdit2, Documento->DBDateEdit3, Documento->DBEdit4, Documento->b_indice,
                      Documento->DBEdit7},
                     true);
            PageControl1->setTabVisible(PageControl1->indexOf(TabSheet6), false);
        }
        // The right to change a distribution belongs to the user and is found by the database
        // login in upper case, so the stored name has to be in upper case as well.
        auto f = consulta(QStringLiteral("SELECT /*PRG #4044*/ alterar_distribuicao FROM vorta_rh.funcionario"
                                         " WHERE username = upper(session_user)"));
        f->open();
        // With no row for the user, altera_distribuicao and the buttons keep their earlier state.
        // The flag is kept in the page because AtivaDesativaControle reads it when a title is
        // merely shown.
        if (!f->isEmpty()) {
            Distribuicao->altera_distribuicao = f->field(u"alterar_distribuicao").asInteger() != 0;
            habilita({Distribuicao->b_adiciona, Distribuicao->b_modifica, Distribuicao->b_exclui},
                     Distribuicao->altera_distribuicao);
        }
    }
}

// Sets the controls by the way the dialog was opened. The first branch, for AtivaOuDesativa true,
// opens them for work and returns. The second, used by MostraTitulo, closes the amounts and lets
// the other fields follow the list's permission. Under replication the company is closed in both.
// The show calls it after travaCabecalho, and later steps narrow the result.
void TF_Titulo_Pagar_Detalhe::AtivaDesativaControle() {
    const bool replicacao = config("utiliza_replicacao_dados") == u"1";
    const std::initializer_list<QWidget*> valores = {
        Documento->DBEdit4,        Documento->b_indice, Documento->dbMultaPerc, Documento->dbMoraPerc,
        Documento->DBEdit12,       Documento->DBEdit8,  Documento->DBEdit9,     Documento->DBEdit16,
        Documento->DBEdit10,       Documento->b_Banco,  Documento->DBEdit11,    Documento->DBEdit14,
        Documento->dbEdtTaxaBoleto};
    if (AtivaOuDesativa) {
        Cabecalho->DBEdit20->setEnabled(!replicacao);
        Cabecalho->DBEdit20->setReadOnly(replicacao);
        Cabecalho->b_Empresa->setEnabled(!replicacao);
        Cabecalho->DBEdit13->setEnabled(true);
        Cabecalho->RG_Origem->setReadOnly(false);
        B_Novo->setVisible(true);
        Novo1->setEnabled(true);
        for (QWidget* w : valores)
            w->setEnabled(true);
        for (QWidget* w : std::initializer_list<QWidget*>{
                 b_parcela, Distribuicao->b_adiciona, Distribuicao->b_modifica, Distribuicao->b_exclui,
                 Cabecalho->DBEdit1, Cabecalho->b_Matricula, b_add_ocorrencia, b_del_ocorrencia})
            w->setEnabled(true);
        // Not made yet, it will be made enabled.
        if (cxGridAnexosDBTV)
            cxGridAnexosDBTV->setEnabled(true);
        Documento->DBMemo1->setReadOnly(false);
        Documento->DBMemo2->setReadOnly(false);
        return;
    }
    Cabecalho->DBEdit13->setEnabled(false);
    Cabecalho->RG_Origem->setReadOnly(true);
    b_parcela->setEnabled(true);
    // In this way of opening the distribution follows the user's own right, read in
    // travaCabecalho, instead of being opened outright.
    for (QWidget* w : std::initializer_list<QWidget*>{Distribuicao->b_adiciona, Distribuicao->b_modifica,
                                                      Distribuicao->b_exclui})
        w->setEnabled(Distribuicao->altera_distribuicao);
    Novo1->setEnabled(false);
    B_Novo->setEnabled(false);
    for (QWidget* w : valores)
        w->setEnabled(false);
    Cabecalho->DBEdit20->setEnabled(!replicacao);
    Cabecalho->DBEdit20->setReadOnly(replicacao);
    Cabecalho->b_Empresa->setEnabled(!replicacao);
    // The browser read the company's lock when it chose this way of opening.
    const bool altera = !lista() || lista()->PermiteAlterarTitulo();
    // These fields open or close together by the list's permission, and without a list they count
    // as changeable.
    for (QWidget* w : std::initializer_list<QWidget*>{
             Cabecalho->DBEdit15, Cabecalho->B_Especie, Cabecalho->DBEdit2, Cabecalho->b_Fornecedor,
             Documento->DBDateEdit2, Documento->DBDateEdit3, Documento->DBEdit7, Documento->VuviveDBCalcEdit4,
             Documento->DBComboBox1, Documento->DBDateEdit4, Cabecalho->DBEdit1, Cabecalho->b_Matricula})
        w->setEnabled(altera);
    // The emission date is only closed here and never opened, because AjustaDataEmissao decides
    // about it later in the show.
    if (!altera)
        Documento->DBDateEdit1->setEnabled(false);
    corDeFundo(Documento->DBComboBox1);
    // DBMemo1 follows the permission, but DBMemo2 is read-only in this branch even when the title
    // may be changed.
    Documento->DBMemo1->setReadOnly(!altera);
    Documento->DBMemo2->setReadOnly(true);
}

void TF_Titulo_Pagar_Detalhe::AjustaDataEmissao() {
    // The list decides, and without a list the date stays locked. This replaces whatever the
    // earlier steps set, so the step has to run after them.
    const bool pode = lista() && lista()->HabilitaDataEmissao(titulo());
    Documento->DBDateEdit1->setEnabled(pode);
    corDeFundo(Documento->DBDateEdit1);
}

// Tabs and buttons ---------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::reabreModalidades() {
    Modalidades->Abre();
}

// The modality list follows this form, and its dialog edits the list's rows.
void TF_Titulo_Pagar_Detalhe::conectaModalidades() {
    // The page knows nothing of this form's controls and calls these functions instead. A callback
    // added here must also be tested for being set wherever it may run without the list.
    Modalidades->HabilitaAdiciona = [this](bool habilita) { SpeedButton1->setEnabled(habilita); };
    Modalidades->HabilitaFavorecido = [this](bool habilita) {
        Favorecido->edtFavorecido->setEnabled(habilita);
        Favorecido->btnFavorecido->setEnabled(habilita);
    };
    Modalidades->Calcula_Valor_Liquido = [this] { Documento->Calcula_Valor_Liquido(); };
    // The portfolio amount starts from the title's own net value, not from
    // the list's current value, which already has the payments taken off.
    Modalidades->ApuraValorLiquido = [this] {
        return TPaginaDocumento::ApuraValorLiquido(titulo(), QDate::currentDate());
    };
    Modalidades->SomaBaixasSemModalidade = [this] {
        // The sum is taken first and held while CarregaBaixas loads the settlements again, so the
        // page gets its figure and the history is current when it does.
        const db::Decimal soma = HistoricoPagamento->SomaBaixasSemModalidade();
        CarregaBaixas();
        return soma;
    };
    // The same test as the grid's double click: SpeedButton2Click does not look at its button, so
    // whoever calls it from outside the button must.
    Modalidades->onModifica = [this] {
        if (SpeedButton2->isEnabled())
            SpeedButton2Click();
    };
    // The title list creates this form while it is itself being created.
    auto* titulos = dynamic_cast<TF_Titulo_Pagar*>(parentWidget());
    // The parent is tried first because F_Titulo_Pagar may not be assigned yet while the list's
    // constructor is running. The global serves when this form has another parent.
    if (!titulos)
        titulos = F_Titulo_Pagar;
    // Without a list the modality handlers below stay empty. The button handlers test them before
    // calling, so a click then opens no dialog.
    if (!titulos)
        return;
    // The modality dialog, with its pages for every bank, is most of what
    // this form would build, and most opens of a title (an order's advance,
    // say) never show it: it is made the first time a modality is opened.
    titulos_ = titulos;
    // The three handlers share one dialog: the first call makes it and keeps it in the global
    // pointer, and later calls reuse it. The function captures only this form, so copying it into
    // each handler is cheap.
    const auto dialogo = [this]() -> TF_Titulo_Pagar_Detalhe_Modalidade& {
        if (!F_Titulo_Pagar_Detalhe_Modalidade)
            F_Titulo_Pagar_Detalhe_Modalidade =
                new TF_Titulo_Pagar_Detalhe_Modalidade(this, &listaAberta(), Modalidades);
        return *F_Titulo_Pagar_Detalhe_Modalidade;
    };
    ModalidadeNovoRegistro = [dialogo](db::Query& q) { dialogo().NovoRegistro(q); };
    ModalidadeAlteraRegistro = [dialogo](db::Query& q) { dialogo().AlteraRegistro(q); };
    ModalidadeExcluiRegistro = [dialogo](db::Query& q) { dialogo().ExcluiRegistro(q); };
    // The list is captured as a plain pointer, so it must live as long as this callback can be
    // called.
    Modalidades->AbatimentoTitulo = [this, titulos] { titulos->AbatimentoDasOcorrencias(titulo()); };
    conectaAbas(titulos);
}

void TF_Titulo_Pagar_Detalhe::PageControl1Change() {
    // Qt also signals a tab change while pages are added or hidden, when no title may be open; the
    // pages below read the title's row.
    if (!titulo().isOpen())
        return;
    QWidget* aba = PageControl1->currentWidget();
    if (aba == TabSheet4)
        Modalidades->Abre();
    // The cost rows are generated before the user sees the page, so an amount just typed on
    // another tab is already distributed.
    if (aba == TabSheet2 && Distribuicao->GeraCustoTituloPagar)
        Distribuicao->GeraCustoTituloPagar();
    // Run at each tab change as well as in the show, because refreshing a page may have opened the
    // origin buttons again.
    desabilita_origem_avulso();
    if (aba == TabSheet3)
        HistoricoPagamento->Mostra();
    if (aba == tbFavorecido)
        Favorecido->MascaraFavorecido();
}

void TF_Titulo_Pagar_Detalhe::B_NovoClick() {
    // The costs are generated before the distribution is checked, so the check sees the current
    // amount. A distribution that does not add up throws here, before the base class leaves the
    // present title.
    if (Distribuicao->GeraCustoTituloPagar)
        Distribuicao->GeraCustoTituloPagar();
    if (Distribuicao->Verifica_Rateio)
        Distribuicao->Verifica_Rateio();
    // The base class receives a title that is being edited, even when the user was only looking at
    // it.
    if (!editando())
        titulo().edit();
    // What follows applies to the new row: the company fields are opened again because the
    // previous title may have locked them.
    TF_DetailGrid2::B_NovoClick();
    b_parcela->setEnabled(true);
    if (B_Novo->isEnabled())
        Cabecalho->RG_Origem->setFocus();
    Cabecalho->DBEdit20->setEnabled(true);
    Cabecalho->DBEdit20->setReadOnly(false);
    Cabecalho->b_Empresa->setEnabled(true);
    corDeFundo(Cabecalho->DBEdit20);
    for (QWidget* w : std::initializer_list<QWidget*>{Documento->VuviveDBCalcEdit4, Documento->DBDateEdit4,
                                                      Documento->DBMemo1, Documento->DBMemo2})
        w->setEnabled(true);
}

void TF_Titulo_Pagar_Detalhe::B_GravaClick() {
    db::Query& q = titulo();
    // The refusals come before the row is put into editing, so a title that is merely shown stays
    // as it was. ui::recusa does not return, and the save ends there.
    if (vazio(q.field(u"NUMERO_TITULO")))
        ui::recusa(QStringLiteral("Numero do Titulo Precisa Ser Preenchido !"), ui::MsgType::Error);
    if (vazio(q.field(u"CODIGO_ESPECIE")))
        ui::recusa(QStringLiteral("Espécie de Título não permitida para o usuário! Por favor, verifique!"),
                   ui::MsgType::Error);
    // A title that was only shown is put into editing first, so the check and the base class work
    // on a row they can write to.
    if (!editando())
        q.edit();
    VerificaRateioAoGravar();
    TF_DetailGrid2::B_GravaClick();
}

// The distribution is checked when the user saves the title, not when he
// leaves it: a title that does not add up can always be closed with "Não",
// and the saves the tabs make before they add a cost row (the first row of a
// new title among them) are not stopped by it.
void TF_Titulo_Pagar_Detalhe::VerificaRateioAoGravar() {
    if (!Distribuicao->Verifica_Rateio)
        return;
    // Only the refusal of the distribution brings its page to the front, where the user can
    // correct it. The exception goes on so that the save stops; any other error passes through
    // without changing the page.
    try {
        Distribuicao->Verifica_Rateio();
    } catch (const db::Abort&) {
        PageControl1->setCurrentWidget(TabSheet2);
        throw;
    }
}

// Every save of the title comes here: the buttons, the close question and the
// saves the tabs make before they add a modality, a cost, an occurrence or
// instalments.
void TF_Titulo_Pagar_Detalhe::Grava() {
    // The order matters. The field in focus first hands its value to the row, so that the term
    // check sees what was just typed, and only then does the base class write. The key in
    // notasADesvincular is emptied after a successful save; if one of the calls throws, it stays
    // for the next attempt.
    ExecutaOnExit();
    VerificaPrazoMinimo();
    TF_DetailGrid5::Grava();
    notasADesvincular = db::Value();
}

// The company's (or the commitments') shortest term from emission to due
// date, checked on a save that changes either date: a title stored inside the
// term can still be saved as it is. A title made by a conversion, or a due
// date the finance department released, is exempt.
void TF_Titulo_Pagar_Detalhe::VerificaPrazoMinimo() {
    db::Query& q = titulo();
    // Nothing to check when the row is neither being edited nor waiting to be written.
    if (!q.isOpen() || q.isEmpty() || !(editando() || q.updatesPending()))
        return;
    if (!diaMudou(q.field(u"DATA_EMISSAO")) && !diaMudou(q.field(u"DATA_VENCIMENTO")))
        return;
    const QDate emissao = dia(q.field(u"DATA_EMISSAO"));
    const QDate vencimento = dia(q.field(u"DATA_VENCIMENTO"));
    auto p = consulta(
        QStringLiteral("SELECT /*PRG #4044*/ coalesce(dias_minimo_vencimento, 0) dias_minimo_vencimento"
                       "  FROM vorta_fin.parametros WHERE codigo_empresa = :empresa"));
    p->param(u"empresa").setValue(q.field(u"CODIGO_EMPRESA_LOCAL").value());
    p->open();
    // No parameters row means a term of 0, which further down means no limit.
    qint64 minimo = p->isEmpty() ? 0 : p->field(u"dias_minimo_vencimento").asInteger();
    // The aggregate returns one row even when nothing matches, so no test for an empty result is
    // needed. The -1 marks a title whose costs have no commitment with a term, which a real term
    // of 0 must not be confused with.
    auto e =
        consulta(QStringLiteral("SELECT /*PRG #4044*/ coalesce(min(e.dias_minimo_vencimento), -1) minimo"
                                "  FROM vorta_fin.custo_titulo_pagar c"
                                "  JOIN vorta_fin.parametros pa ON pa.codigo_empresa = :empresa"
                                "  JOIN vorta_fin.parametros_empenho e ON e.id_parametro = pa.id_parametro"
                                "       AND e.codigo_empenho = c.codigo_empenho"
                                " WHERE c.sequencial_titulo_pagar = :chave"));
    e->param(u"empresa").setValue(q.field(u"CODIGO_EMPRESA").value());
    e->param(u"chave").setValue(q.field(u"SEQUENCIAL_TITULO_PAGAR").value());
    e->open();
    // The commitments' term replaces the company's, even when it is shorter. With 10 for the
    // company and commitments of 5 and 7 the limit is 5; a commitment of 0 lifts the limit;
    // without commitments it stays 10.
    if (e->field(u"minimo").asInteger() >= 0)
        minimo = e->field(u"minimo").asInteger();
    // A missing date counts as 0 days, so it falls short of any limit above 0. With a limit of 5,
    // a due date 4 days after emission goes on to the exemptions below and one 5 days after
    // passes.
    const qint64 dias = emissao.isValid() && vencimento.isValid() ? emissao.daysTo(vencimento) : 0;
    if (minimo <= 0 || dias >= minimo)
        return;
    // The exemptions are looked up only when the term is too short, which spares ordinary saves
    // these queries. A row here means the title came from a conversion.
    abre(Q_Conversao, "chave", q.field(u"SEQUENCIAL_TITULO_PAGAR").value());
    if (!Q_Conversao->isEmpty())
        return;
    // The release is searched by company, supplier, title number, user and due date. It is asked
    // only when company, supplier and due date are filled, and any answer other than 0 lets the
    // save go on.
    if (!q.field(u"CODIGO_EMPRESA").isNull() && !q.field(u"CODIGO_FORNECEDOR").isNull() &&
        !q.field(u"DATA_VENCIMENTO").isNull() &&
        VerificaLiberacaoVencimento(q.field(u"CODIGO_EMPRESA").asInteger(),
                                    q.field(u"CODIGO_FORNECEDOR").asInteger(),
                                    q.field(u"NUMERO_TITULO").asText(), UsuarioAtual().trimmed().toUpper(),
                                    q.field(u"DATA_VENCIMENTO").asDateTime()) != 0)
        return;
    // The document page is brought forward first, because the refusal sends the user to a date
    // field on it.
    PageControl1->setCurrentWidget(TabSheet1);
    ui::recusa(QStringLiteral("O prazo de vencimento deve ser de no mínimo ") + QString::number(minimo) +
                   QStringLiteral(" dias!"),
               ui::MsgType::Information, {}, Documento->DBDateEdit2);
}

// Saves for the pages and leaves the row in editing, whether the save worked or not. The title's
// own row goes through Grava with all its checks; other queries are written directly, in the order
// post, apply, commit.
void TF_Titulo_Pagar_Detalhe::Gravar(db::Query& query) {
    try {
        if (&query == MainTable) {
            Grava();
        } else {
            query.post();
            query.applyUpdates();
            query.commitUpdates();
        }
    } catch (...) {
        // A failure may have left the row out of editing after the post. It is put back so the
        // user can correct what was typed, and the error still goes to the caller.
        if (query.isOpen() && !query.isEmpty() && query.state() == db::Query::State::Browse)
            query.edit();
        throw;
    }
    query.edit();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton1Click() {
    if (!SpeedButton1->isEnabled())
        return;
    // The title is stored before a modality is added, because the modality row needs a title to
    // belong to. It then goes back into editing, so the user can carry on with it.
    if (editando()) {
        Grava();
        titulo().edit();
    }
    if (ModalidadeNovoRegistro)
        ModalidadeNovoRegistro(*Q_Titulo_Modalidade);
    // The modality dialog may have ended the editing of the title through a save of its own.
    if (!editando())
        titulo().edit();
    reabreModalidades();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton2Click() {
    // Nothing to change: not even the new title is saved for it.
    if (!Q_Titulo_Modalidade->isOpen() || Q_Titulo_Modalidade->isEmpty())
        return;
    // Only a new title has to be stored first; an existing one already has the row its modalities
    // refer to. Adding, by contrast, saves whenever the title is being edited.
    if (titulo().state() == db::Query::State::Insert) {
        Grava();
        titulo().edit();
    }
    if (ModalidadeAlteraRegistro)
        ModalidadeAlteraRegistro(*Q_Titulo_Modalidade);
    reabreModalidades();
}

// Deleting does not save the title first. The list is opened again afterwards so the removed row
// disappears.
void TF_Titulo_Pagar_Detalhe::SpeedButton3Click() {
    if (!SpeedButton3->isEnabled())
        return;
    if (ModalidadeExcluiRegistro)
        ModalidadeExcluiRegistro(*Q_Titulo_Modalidade);
    reabreModalidades();
}

// Reads one stored title with a query of its own, so the list's query and position are not
// disturbed. The caller owns the result, which is empty when the key does not exist.
std::unique_ptr<db::Query> TF_Titulo_Pagar_Detalhe::LeTitulo(const db::Value& chave) const {
    auto leitura = std::make_unique<db::Query>();
    // Cached: a caller may work a value out on the row; nothing is written back.
    leitura->setCachedUpdates(true);
    leitura->sql().setText(lista() ? lista()->SqlTitulos() : titulo().sql().text());
    const QStringList todos = {
        QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-B"), QStringLiteral("CRITERIO-C"),
        QStringLiteral("CRITERIO-D"), QStringLiteral("CRITERIO-U"), QStringLiteral("CRITERIO-U2"),
        QStringLiteral("CRITERIO-E"), QStringLiteral("CRITERIO-F"), QStringLiteral("CRITERIO-R")};
    // The list's SQL carries named sections for its searches. They are switched off and only
    // CRITERIO-01 is switched on, so the list's filters cannot hide the title from this reading. A
    // section added to the list's SQL has to be added here too.
    AlternaSecoesSQL(*leitura, todos, false);
    AlternaSecoesSQL(*leitura, {QStringLiteral("CRITERIO-01")}, true);
    // The parameters start as null because those of the sections just switched off get no value
    // here; the three that are needed are filled afterwards.
    db::Params& ps = leitura->params();
    for (qsizetype i = 0; i < ps.size(); ++i)
        ps[i].setValue(db::Value());
    leitura->param(u"HOJE").setDateTime(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
    leitura->param(u"USUARIO").setText(UsuarioAtual());
    leitura->param(u"CHAVE").setValue(chave);
    leitura->open();
    return leitura;
}

// Reads the stored title into the browser's row. What the user typed is saved
// first: a reload never overwrites it, and a failed save stops it.
void TF_Titulo_Pagar_Detalhe::RecarregaTitulo() {
    db::Query& q = titulo();
    const bool estavaEditando = editando();
    std::exception_ptr falhou;
    try {
        // Saved only when something really changed, so a reload of an untouched title does not run
        // the checks of a save.
        if (estavaEditando && (q.updatesPending() || RegistroAlterado(&q)))
            Grava();
        // Still in editing here means there was nothing to save, so cancelling loses no input. The
        // row has to be out of editing before it is refreshed.
        if (editando())
            q.cancel();
        const std::unique_ptr<db::Query> leitura = LeTitulo(q.field(u"SEQUENCIAL_TITULO_PAGAR").value());
        // The values go into the row by position, so both queries must have the same columns in
        // the same order; the count is tested as a guard. If the title is no longer stored, the
        // row on screen stays as it is.
        if (!leitura->isEmpty() && leitura->fieldCount() == q.fieldCount()) {
            std::vector<db::Value> valores;
            for (int i = 0; i < leitura->fieldCount(); ++i)
                valores.push_back(leitura->fieldAt(i).value());
            q.refreshRow(valores);
        }
        if (estavaEditando)
            q.edit();
    } catch (...) {
        // The error is held back so that the cost list and the locks below are brought up to date
        // after a failure as well; it is thrown on at the end.
        falhou = std::current_exception();
    }
    abre(Distribuicao->Q_Custo_Titulo_Pagar, "sequencial_titulo_pagar",
         q.field(u"SEQUENCIAL_TITULO_PAGAR").value());
    for (QWidget* w : std::initializer_list<QWidget*>{
             Cabecalho->RG_Origem, Cabecalho->DBEdit20, Cabecalho->b_Empresa, Cabecalho->DBEdit15,
             Cabecalho->B_Especie, Cabecalho->DBEdit1, Documento->DBDateEdit2, Documento->DBDateEdit3,
             Documento->DBEdit4, Documento->b_indice, Documento->DBEdit7, Cabecalho->DBEdit2,
             Cabecalho->b_Fornecedor})
        w->setEnabled(false);
    const QString origem = q.field(u"ORIGEM").asText();
    const bool mostra = origem == u"M" || origem == u"T" || origem == u"A";
    Cabecalho->Label32->setVisible(mostra);
    Cabecalho->DBText_Emissao->setVisible(mostra);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet6), mostra);
    if (falhou)
        std::rethrow_exception(falhou);
}

// Returns the controls to an enabled state when the dialog closes. Many steps of the show only
// disable, so without this a lock taken for one title would remain for the next.
void TF_Titulo_Pagar_Detalhe::habilitaTudo() {
    for (QWidget* c : {static_cast<QWidget*>(Cabecalho->Panel1), static_cast<QWidget*>(TabSheet1)})
        for (QWidget* w : c->findChildren<QWidget*>())
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<ui::SpeedButton*>(w) ||
                qobject_cast<QComboBox*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                qobject_cast<ui::ButtonGroupBox*>(w))
                w->setEnabled(true);
    // The origin buttons are locked one by one in TravaOrigem and similar steps, so enabling the
    // group would not be enough.
    for (QAbstractButton* b : Cabecalho->RG_Origem->findChildren<QAbstractButton*>())
        b->setEnabled(true);
}

void TF_Titulo_Pagar_Detalhe::FormClose(bool& accept) {
    db::Query* q = MainTable;
    // The question is asked only for a query that holds its changes back until they are applied,
    // and not when NO_Update is set; otherwise there is nothing to decide here.
    if (q && q->isOpen() && !NO_Update && q->cachedUpdates()) {
        // A refused value is told and counts as a change: "Não" still leaves.
        const bool recusado = editando() && !framework::checked(this, [this] { ExecutaOnExit(); });
        // The question comes first: "Não" leaves whatever the row holds; "Sim"
        // saves with every check of a save.
        if (recusado || q->updatesPending() || RegistroAlterado(q)) {
            switch (ui::messageDlg(QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                                   ui::MsgType::Confirmation, ui::Yes | ui::No | ui::Cancel)) {
            case ui::mrYes:
                try {
                    // The refused value is still in its field, so saving would store something
                    // else. Abort ends the save without a second message and the dialog stays
                    // open.
                    if (recusado)
                        throw db::Abort(); // it cannot be saved as it is; the user was told why
                    // The same two checks as the save button, in the same order, so closing with
                    // "Sim" stores nothing that the button would have refused.
                    VerificaRateioAoGravar();
                    Grava();
                } catch (...) {
                    accept = false;
                    throw;
                }
                break;
            case ui::mrNo:
                Cancela();
                nao_gravou = true;
                break;
            // Cancel, or closing the question itself, keeps both the dialog and the changes:
            // accept stops the closing and the throw stops whatever was waiting for it.
            default:
                accept = false;
                throw db::Abort();
            }
        }
    }
    // New instalments are titles of their own, so the list searches again to show them. It happens
    // only when some were made in this use of the dialog.
    if (AtivaOuDesativa && gerou_parcela == 1 && lista())
        lista()->PesquisaAbertos();
    HistoricoPagamento->RestauraLegendas();
    habilitaTudo();
    // Without changes, or after a save that put the row back into editing, the row may still be
    // open; it is released so the list does not stay in editing behind a closed dialog.
    if (q && editando())
        q->cancel();
}

// Header ------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::DefineLocalCobranca() {
    Cabecalho->DefineLocalCobranca();
}

// A person supplier's document is a CPF.
void TF_Titulo_Pagar_Detalhe::LegendaDocumentoFornecedor() {
    Cabecalho->LegendaDocumentoFornecedor();
}

// Shows the controls that belong to the origin in the row: the invoice page for "M", "T" and "A",
// the contract for "T" without an exchange contract, and the enrolment for "C". A closed title
// counts as having no origin and hides them all, and no other field is read in that case.
void TF_Titulo_Pagar_Detalhe::RG_OrigemChange() {
    const QString origem = titulo().isOpen() ? titulo().field(u"ORIGEM").asText() : QString();
    const bool notas = origem == u"M" || origem == u"T" || origem == u"A";
    Cabecalho->Label32->setVisible(notas);
    Cabecalho->DBText_Emissao->setVisible(notas);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet6), notas);
    const bool contrato = origem == u"T" && titulo().field(u"CONTRATO_CAMBIO").asInteger() == 0;
    Cabecalho->Label_Contrato->setVisible(contrato);
    Cabecalho->DBEdit18->setVisible(contrato);
    Cabecalho->B_Contrato->setVisible(contrato);
    const bool academico = origem == u"C";
    Cabecalho->Label_Documento->setVisible(academico);
    Cabecalho->dbdtDocumento->setVisible(academico);
    Cabecalho->b_Matricula->setVisible(academico);
}

void TF_Titulo_Pagar_Detalhe::RG_OrigemClick() {
    db::Query& q = titulo();
    const int i = Cabecalho->RG_Origem->itemIndex();
    // The first three positions are the origins that can have entry invoices; RG_OrigemChange
    // makes the same choice by value.
    const bool mostraNotas = i == 0 || i == 1 || i == 2;
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet6), mostraNotas);
    Cabecalho->DBEdit20->setEnabled(!mostraNotas);
    if (i == 0 && editando())
        q.field(u"ORIGEM").setText(QStringLiteral("M"));
    // For a title being changed this replaces the setting above: there the company depends on
    // replication and not on the origin.
    if (q.state() == db::Query::State::Edit) {
        const bool replicacao = config("utiliza_replicacao_dados") == u"1";
        Cabecalho->DBEdit20->setEnabled(!replicacao);
        Cabecalho->DBEdit20->setReadOnly(replicacao);
        Cabecalho->b_Empresa->setEnabled(!replicacao);
    }
    corDeFundo(Cabecalho->DBEdit2);
    corDeFundo(Cabecalho->DBEdit20);
    Cabecalho->DefineLocalCobranca();
    RG_OrigemChange();
    // Asked only when the new origin cannot keep invoices and some are loaded. Going from item 1
    // to item 4 asks; going from item 1 to item 2 does not.
    if (i > 2 && Q_NotaEntrada->isOpen() && !Q_NotaEntrada->isEmpty()) {
        if (ui::messageDlg(
                QStringLiteral("As notas relacionadas ao título serão excluidas!\rConfirma a exclusão?"),
                ui::MsgType::Warning, ui::Yes | ui::No) != ui::mrYes) {
            // Refusing puts the previous origin back and leaves the invoices and their links as
            // they were.
            Cabecalho->RG_Origem->setItemIndex(Cabecalho->oldOrigem);
            Cabecalho->RG_Origem->setFocus();
            return;
        }
        // Unlinked in the title's own save, never before: cancelling keeps the links.
        notasADesvincular = q.field(u"SEQUENCIAL_TITULO_PAGAR").value();
        q.field(u"SEQUENCIAL_NOTA_ENTRADA").clear();
        Q_NotaEntrada->close();
    }
}

// Reopens a forecast being changed while its status is "N" or "V". It runs after TravaPelaLista
// and lifts part of its locks, so the two must keep that order.
void TF_Titulo_Pagar_Detalhe::habilita_origem_previsao() {
    db::Query& q = titulo();
    const QString situacao = q.field(u"SITUACAO_APROVACAO").asText();
    if (q.state() != db::Query::State::Edit || q.field(u"ORIGEM").asText() != u"P" ||
        (situacao != u"N" && situacao != u"V"))
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{
             Documento->DBDateEdit2, Documento->DBDateEdit3, Documento->DBEdit7, Cabecalho->DBEdit1,
             Cabecalho->DBEdit15, Cabecalho->B_Especie, Documento->DBMemo1, Documento->DBMemo2,
             Distribuicao->b_adiciona, Distribuicao->b_modifica, Distribuicao->b_exclui,
             Cabecalho->RG_Origem})
        w->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{Documento->DBDateEdit3, Cabecalho->DBEdit15})
        corDeFundo(w);
    // The group as a whole is open, but the only button left in use is item 3, so the forecast
    // keeps its origin. The size is tested because the number of items depends on the
    // configuration.
    for (int i = 0; i <= 6 && i < Cabecalho->RG_Origem->items().size(); ++i)
        Cabecalho->RG_Origem->button(i)->setEnabled(i == 3);
}

void TF_Titulo_Pagar_Detalhe::desabilita_origem_avulso() {
    // Limited to a title opened while the list is on screen; for the others the origin buttons
    // stay as the show left them.
    if (!lista() || !lista()->ListaVisivel() || !titulo().isOpen())
        return;
    const QString origem = titulo().field(u"ORIGEM").asText();
    if (origem != u"D" && origem != u"P")
        return;
    // For origins "D" and "P" only item 3 remains available. The positions are checked against the
    // size of the group, which may be shorter.
    for (int i : {0, 1, 2, 4, 5, 6})
        if (i < Cabecalho->RG_Origem->items().size())
            Cabecalho->RG_Origem->button(i)->setEnabled(false);
    Cabecalho->RG_Origem->button(3)->setEnabled(true);
}

// Values ------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::DBEdit7Exit() {
    db::Query& q = titulo();
    // The costs and the percentages of fine and interest follow the amount in any state, so they
    // come before the test for a new title. What comes after it is needed only there, where no
    // stored row gives the totals yet.
    if (Distribuicao->GeraCustoTituloPagar)
        Distribuicao->GeraCustoTituloPagar();
    Documento->dbMultaPercExit();
    Documento->dbMoraPercExit();
    if (q.state() != db::Query::State::Insert)
        return;
    Q_Cotacao->close();
    Q_Cotacao->param(u"ORIGEM").setText(Cabecalho->RG_Origem->valueOf(Cabecalho->RG_Origem->itemIndex()));
    // VALOR_CAMBIO is read here as the input and overwritten at the end with the query's result,
    // so the query has to be opened before the fields are set.
    Q_Cotacao->param(u"VALOR").setValue(q.field(u"VALOR_CAMBIO").value());
    Q_Cotacao->param(u"HOJE").setValue(q.field(u"DATA_EMISSAO").value());
    Q_Cotacao->param(u"CODIGO_INDICE").setValue(q.field(u"CODIGO_INDICE").value());
    Q_Cotacao->open();
    for (const char* c : {"VALOR_CAMBIO", "COTACAO_HOJE"})
        Q_Cotacao->fieldOptions(QString::fromLatin1(c)).displayFormat = QStringLiteral(",0.00");
    const db::Value cotacao = Documento->BuscaValorIndice(q.field(u"CODIGO_INDICE").value());
    const db::Decimal valor = dec(q.field(u"VALOR"));
    if (cotacao.isNull()) {
        // A foreign currency without quotation has no national value.
        for (const char* c : {"VALOR_TITULO", "VALOR_ATUALIZADO"})
            q.field(QString::fromLatin1(c)).clear();
        q.field(u"VALOR_TOTAL").setDecimal(valor);
        ui::messageDlg(
            QStringLiteral("Moeda sem cotação para o dia: os valores em moeda nacional ficam em branco."),
            ui::MsgType::Warning, ui::Ok);
    } else {
        const db::Decimal v = cotacao.asDecimal();
        // The two totals swap roles by currency. With an amount of 100 and a rate of 5, currency 1
        // gives VALOR_TOTAL 500 and VALOR_TITULO 100, while another currency gives 100 and 500.
        // VALOR_ATUALIZADO is 500 in both.
        if (q.field(u"CODIGO_INDICE").asInteger() != 1) {
            q.field(u"VALOR_TOTAL").setDecimal(valor);
            q.field(u"VALOR_TITULO").setDecimal(valor * v);
        } else {
            q.field(u"VALOR_TOTAL").setDecimal(valor * v);
            q.field(u"VALOR_TITULO").setDecimal(valor);
        }
        q.field(u"VALOR_ATUALIZADO").setDecimal(valor * v);
    }
    // A new title has no payments yet, so its whole amount is open, in its own currency and
    // whether or not there is a rate.
    q.field(u"VALOR_ABERTO").setDecimal(valor);
    q.field(u"VALOR_CAMBIO").setValue(Q_Cotacao->field(u"valor_cambio").value());
    q.field(u"COTACAO_HOJE").setValue(Q_Cotacao->field(u"cotacao_hoje").value());
}

void TF_Titulo_Pagar_Detalhe::MostraFechamentoCambio() {
    Documento->MostraFechamentoCambio();
}

// Payment history ---------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::CarregaBaixas() {
    // Kept as a method of the form although the page does the work, because the table of
    // PassosMostra holds only methods of this class and the modality callback calls it too.
    HistoricoPagamento->CarregaBaixas();
}

void TF_Titulo_Pagar_Detalhe::PaineisMoeda() {
    HistoricoPagamento->PaineisMoeda();
}

void TF_Titulo_Pagar_Detalhe::LegendasMoeda() {
    HistoricoPagamento->LegendasMoeda();
}

// The first title, opened from the list.
VORTA_FORM(TF_Titulo_Pagar_Detalhe) {
    // The dialog is reached through the list, which gives it a title to work on. The list's own
    // command shows the dialog, so no form is returned for the caller to show.
    AbreListaTitulos(owner)->B_AlteraClick();
    return nullptr;
}
