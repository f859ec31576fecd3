// TF_OrdemCompraDetalhe: its making with the tabs, the show, the pages, the save and the close.
#include "U_OrdemCompraDetalhe.h"
#include "ordem/AbaLotes.h"

#include "ConsultaOrdemCompra.h"
#include "U_OrdemCompra.h"
#include "platform/ui/FormRegistry.h"
#include "purchasing/ordem/AbaCabecalho.h"
#include "purchasing/ordem/AbaFinanceiro.h"

#include "U_OrdemCompraRegistro.h"
#include "U_OrdemCompraRegras.h"
#include "U_SituacaoOrdemCompra.h"
#include "ordem/AbaFormaPagamento.h"
#include "ordem/AbaGuiaRecolhimento.h"
#include "ordem/AbaItens.h"
#include "ordem/AbaMonitoramento.h"
#include "ordem/AbaRecebimento.h"
#include "ordem/AbaTabelaDesconto.h"
#include "ordem/AbreDetalhe.h"
#include "ordem/RomaneioOrdem.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Format.h"
#include "platform/db/Query.h"
#include "platform/ui/ControlState.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FocusHandling.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menus.h"
#include "purchasing/ordem/Montagem.h"
#include "runtime/Modulo.h"
#include "runtime/U_VORTA.h"
#include "runtime/U_VORTA_Controles.h"

#include <QDate>
#include <QGroupBox>
#include <QKeyEvent>
#include <memory>

ui::FormPointer<TF_OrdemCompraDetalhe> F_OrdemCompraDetalhe;

namespace {

const QString Base = QStringLiteral("Data_Base");

using ordem::consulta;

// Running the query again loses the current row, so a caller that needs its place must remember it
// first, as FormClose does.
void reabre(db::Query& q) {
    q.close();
    q.open();
}

// Climbs through all the ancestors because a QTabWidget keeps its pages in an inner stacked
// widget, so a tab's direct parent is not the page control. Gives null for a null tab or one
// outside any page control.
ui::PageControl* paginasDe(const ui::TabSheet* aba) {
    for (QWidget* p = aba ? aba->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* pages = qobject_cast<ui::PageControl*>(p))
            return pages;
    return nullptr;
}

// Steps of the form's own, defined with their parts below.
void PageControl1Change(TF_OrdemCompraDetalhe& f);
void PageControl2Change(TF_OrdemCompraDetalhe& f);
void VuviveDBRadioGroup1Click(TF_OrdemCompraDetalhe& f);

} // namespace

// False also for a null tab or one without a page control. The const_cast only satisfies indexOf,
// which takes a non-const widget; the tab is not changed.
bool AbaVisivel(const ui::TabSheet* aba) {
    ui::PageControl* pages = paginasDe(aba);
    return pages && pages->isTabVisible(pages->indexOf(const_cast<ui::TabSheet*>(aba)));
}

// The order of construction counts. The page handlers are connected first but use parts such as
// lotes() that are made further down, so nothing in between may change a page except through
// selecionaAba. FormCreate comes last because it already uses cabecalho().
TF_OrdemCompraDetalhe::TF_OrdemCompraDetalhe(QWidget* owner, TOrdemCompraRegras& calendario)
    : TCF_OrdemCompraDetalhe(owner, calendario.Registro.DS_MainTable), Calendario(calendario) {
    ui::on(PageControl2, &QTabWidget::currentChanged, this, [this] {
        // mudandoAba_ is set while selecionaAba changes the page, so only page changes made
        // outside it load the tab's data or save the order.
        if (!mudandoAba_)
            PageControl2Change(*this);
    });
    ui::on(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (!mudandoAba_)
            PageControl1Change(*this);
    });
    VuviveDBRadioGroup1->onClick = [this] { VuviveDBRadioGroup1Click(*this); };
    romaneio_ = std::make_unique<TRomaneioOrdem>(*this);
    cabecalho_ = new TAbaCabecalho(*this);
    ligaEstados();
    itens_ = new TAbaItens(*this);
    formaPagamento_ = new TAbaFormaPagamento(*this);
    tabelaDesconto_ = new TAbaTabelaDesconto(*this);
    lotes_ = new TAbaLotes(*this);
    financeiro_ = new TAbaFinanceiro(*this);
    financeiro().CriaDialogoAdiantamento();
    guiasRecolhimento_ = new TAbaGuiaRecolhimento(*this);
    recebimento_ = new TAbaRecebimento(*this);
    // The calendar's record keeps a callback that captures this form, so the destructor has to
    // take it back.
    calendario.Registro.ZeraModificacao = [this] { v_id_modifica_oc = 0; };
    // The order's save writes the term still being typed before it commits.
    OnCommit = [this](int operacao) {
        if (operacao == 0)
            formaPagamento().GravaPendente();
    };
    FormCreate();
}

TF_OrdemCompraDetalhe::~TF_OrdemCompraDetalhe() {
    // The record belongs to the calendar and can outlive the form; without this line its callback
    // would write to a destroyed form.
    Calendario.Registro.ZeraModificacao = nullptr;
}

// monitoramento() exists only after this step, and AtivaBotoes starts by using it. No button
// refresh may therefore come before the constructor has finished.
void TF_OrdemCompraDetalhe::FormCreate() {
    if (Calendario.Registro.MainTable->state() == db::Query::State::Insert)
        cabecalho().CompradorPadrao();
    // The monitoring tab's controls and the priority dialog.
    monitoramento_ = new TAbaMonitoramento(*this);
}

// The form is created before the record dialog inserts the row, so the buyer
// is also given as soon as the new row exists.
void TF_OrdemCompraDetalhe::Novo() {
    TCF_OrdemCompraDetalhe::Novo();
    cabecalho().CompradorPadrao();
}

void TF_OrdemCompraDetalhe::mostraAba(ui::TabSheet* aba, bool visivel) {
    if (ui::PageControl* pages = paginasDe(aba))
        pages->setTabVisible(pages->indexOf(aba), visivel);
}

// A hidden tab is left unselected, so callers need not test visibility first. The page's change
// handler does not run, so the caller must load what the tab shows.
void TF_OrdemCompraDetalhe::selecionaAba(ui::TabSheet* aba) {
    ui::PageControl* pages = paginasDe(aba);
    if (!pages || !pages->isTabVisible(pages->indexOf(aba)))
        return;
    // The earlier value is restored instead of false, so a selection made while another is in
    // progress does not lift the outer one's guard.
    const bool antes = mudandoAba_;
    mudandoAba_ = true;
    pages->setCurrentWidget(aba);
    mudandoAba_ = antes;
}

// A closed or empty parameter query counts as 0. For a company without a row, tests for == 1 fail
// and tests for != 1 hold, so the approval lock, for one, does not apply.
std::int64_t TF_OrdemCompraDetalhe::parametro(const char16_t* coluna) {
    if (!Q_Parametros->isOpen() || Q_Parametros->isEmpty())
        return 0;
    return Q_Parametros->field(coluna).asInteger();
}

// Without an employee row each right reads as 0, so cancelling and changing discount tables are
// refused by default.
std::int64_t TF_OrdemCompraDetalhe::direito(const char16_t* coluna) {
    if (!Q_Funcionario->isOpen() || Q_Funcionario->isEmpty())
        return 0;
    return Q_Funcionario->field(coluna).asInteger();
}

void TF_OrdemCompraDetalhe::selecionaAbaGeral() {
    selecionaAba(TabSheet2);
    selecionaAba(TabGeral);
}

// The negotiated value is found by position, as the last column of the items grid. A column added
// after it would silently take over this switch.
bool TF_OrdemCompraDetalhe::ValorNegociadoEditavel() const {
    return itens().cxGridDBTableView1->column(itens().cxGridDBTableView1->columnCount() - 1).editable;
}

void TF_OrdemCompraDetalhe::setValorNegociadoEditavel(bool editavel) {
    const int negociado = itens().cxGridDBTableView1->columnCount() - 1;
    // The column is a copy, so the changed flag takes effect only when it is handed back with
    // setColumn. The grid must have at least one column, or the index would be -1.
    ui::CxGridColumn c = itens().cxGridDBTableView1->column(negociado);
    c.editable = editavel;
    itens().cxGridDBTableView1->setColumn(negociado, c);
}

void TF_OrdemCompraDetalhe::setPagamentoEditavel(bool editavel) {
    formaPagamento().grd_FormaPagamento->setReadOnly(!editavel);
}

// Items can still be included after approval or receipt when either parameter asks for it. One is
// read from the purchase parameters, the other from Q_Parametros, so both must be open for the
// order's company.
bool TF_OrdemCompraDetalhe::habilitaBotaoInclui() {
    const QString situacao = Calendario.Registro.MainTable->field(u"Situação").asText();
    if (situacao != SituacaoAprovada && situacao != SituacaoRecebida)
        return false;
    if (Calendario.ParametroCompra(u"VALIDAR_COTA_OC") == 1)
        return true;
    return parametro(u"VALIDAR_ESPECIE_NEGOCIADA_OC") == 1;
}

// Without a contract the result is an empty text, not a formatted zero. A contract whose currency
// has no mask falls back to thousands grouping with two decimals.
QString TF_OrdemCompraDetalhe::FormataValorContrato() {
    if (!Q_ContratoVenda->isOpen() || Q_ContratoVenda->isEmpty())
        return {};
    QString mascara = Q_ContratoVenda->field(u"MASCARA_MOEDA").asText();
    if (mascara.isEmpty())
        mascara = QStringLiteral(",0.00");
    return db::formatNumber(mascara, Q_ContratoVenda->field(u"VALOR").asDecimal());
}

// The query is closed before its parameter changes, because the new order number takes effect only
// when it is opened again.
void TF_OrdemCompraDetalhe::AtivaQuery() {
    itens().Q_Item_Ordem_Compra_Gado->close();
    itens()
        .Q_Item_Ordem_Compra_Gado->param(u"ID_ORDEM_COMPRA_GADO")
        .setValue(Calendario.Registro.MainTable->field(u"Número Ordem Compra").value());
    itens().Q_Item_Ordem_Compra_Gado->open();
}

namespace {

// A null cancelado counts as 0, so such a settlement is active. With one settlement whose
// cancelado is null the answer is false; with a single one at 1, or none at all, it is true.
bool SemAcertoAtivo(db::Query& ordem) {
    auto q = consulta({QStringLiteral("SELECT 1 FROM vorta_pec.acerto"),
                       QStringLiteral(" WHERE id_ordem_compra_gado = :id AND coalesce(cancelado, 0) = 0")});
    q->param(u"id").setValue(ordem.field(u"Número Ordem Compra").value());
    q->open();
    return q->isEmpty();
}

// The false passed to set_config makes the value last for the whole database session, beyond the
// current transaction. The show sets it to 1, so FormClose has to set it back to 0 or it would
// stay on after the form is gone.
void DefineGerarRegistros(int valor) {
    auto q = consulta({QStringLiteral("SELECT set_config('vorta_pec_pkg_lote_abate_preco.g_gerar_registros',"
                                      " :valor, false)")});
    q->param(u"valor").setText(QString::number(valor));
    q->open();
}

// The panel itself is switched, not its radio group, so that the approval
// lock of the slaughter type stands while the order is not slaughtered.
void AtivaPainelTipoAbate(TF_OrdemCompraDetalhe& f) {
    // In Qt a child disabled on its own stays disabled when its parent is enabled again, and the
    // approval lock relies on this.
    f.pnlTipoAbate->setEnabled(!f.Calendario.VerificaExisteAbate());
}

} // namespace

// Everything is disabled first and the exit button enabled again afterwards; in the other order
// the form could not be left by its own button.
void TF_OrdemCompraDetalhe::SomenteLeitura() {
    HabilitaControles(this, false);
    B_Sair->setEnabled(true);
    for (ui::MenuItem* m : {Adiciona1, Modifica1, Exclui1})
        m->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{DBCheckBox2, cxDBRadioGroupNegociacao, DBCheckBox4,
                                                      lotes().SpeedButton3})
        w->setEnabled(false);
}

// --- showing ---------------------------------------------------------------------

void TF_OrdemCompraDetalhe::FormShow() {
    // Cleared before the steps run, since the form may show another order than last time.
    // TravaPorEscalaOuAcerto sets it and MantemSomenteLeitura reads it at the end.
    somenteLeitura_ = false;
    framework::executaEmOrdem(PassosMostra(), *this);
}

// The order of the steps is part of the logic. AbreParametros, MostraNegociacaoPesoVivo and
// AbreDireitosDoUsuario load what parametro(), ParametroCompra() and direito() read, so they
// precede AtivaBotoesDaOrdem. AbreLotes precedes TravaPorEscalaOuAcerto, which reads the lot.
// AbreEntidadesPagamentosEItens precedes ConferePecuarista, which reads the owner type.
// MantemSomenteLeitura must stay last, because steps before it enable controls again.
std::span<const TF_OrdemCompraDetalhe::Passo> TF_OrdemCompraDetalhe::PassosMostra() {
    using F = TF_OrdemCompraDetalhe;
    // Static because the returned span only points at the table; a local array would be gone
    // before the caller walks it.
    static const Passo passos[] = {
        {"AtualizaSituacaoGravada", &F::AtualizaSituacaoGravada},
        {"ReiniciaValoresDaMostra", &F::ReiniciaValoresDaMostra},
        {"AbreParametros", &F::AbreParametros},
        {"GuardaAssessorAnterior", &F::GuardaAssessorAnterior},
        {"MostraValidadeERecebimento", &F::MostraValidadeERecebimento},
        {"LeGeracaoFaturamento", &F::LeGeracaoFaturamento},
        {"MostraNegociacaoPesoVivo", &F::MostraNegociacaoPesoVivo},
        {"AbreDireitosDoUsuario", &F::AbreDireitosDoUsuario},
        {"AbreEntidadesPagamentosEItens", &F::AbreEntidadesPagamentosEItens},
        {"DefineAtalhoEAbreContratos", &F::DefineAtalhoEAbreContratos},
        {"MostraDescontoEDespesas", &F::MostraDescontoEDespesas},
        {"AtivaBotoesDaOrdem", &F::AtivaBotoesDaOrdem},
        {"AbreLotes", &F::AbreLotes},
        {"MostraDescricaoSituacao", &F::MostraDescricaoSituacao},
        {"LigaGeracaoPrecosLote", &F::LigaGeracaoPrecosLote},
        {"TravaPorEscalaOuAcerto", &F::TravaPorEscalaOuAcerto},
        {"LeDigitaFunrural", &F::LeDigitaFunrural},
        {"AplicaBloqueioAprovacaoDaMostra", &F::AplicaBloqueioAprovacaoDaMostra},
        {"MostraBonusEFunrural", &F::MostraBonusEFunrural},
        {"MostraCompradorEFoca", &F::MostraCompradorEFoca},
        {"ConferePecuarista", &F::ConferePecuarista},
        {"MostraTabelaDesconto", &F::MostraTabelaDesconto},
        {"HabilitaDesconsideraDespesa", &F::HabilitaDesconsideraDespesa},
        {"LeComissaoDigitada", &F::LeComissaoDigitada},
        {"MostraContasBancarias", &F::MostraContasBancarias},
        {"AbrePropriedadeEMonitoramento", &F::AbrePropriedadeEMonitoramento},
        {"MostraIntegracaoEMercadoFuturo", &F::MostraIntegracaoEMercadoFuturo},
        {"HabilitaLotesETipoAbate", &F::HabilitaLotesETipoAbate},
        {"SelecionaAbasIniciais", &F::SelecionaAbasIniciais},
        {"AbreNegociacaoPorLote", &F::AbreNegociacaoPorLote},
        {"MostraGuiasRecolhimento", &F::MostraGuiasRecolhimento},
        {"AplicaLimitesCompra", &F::AplicaLimitesCompra},
        {"MostraPrecosNegociados", &F::MostraPrecosNegociados},
        {"MantemSomenteLeitura", &F::MantemSomenteLeitura},
    };
    return passos;
}

db::Field& TF_OrdemCompraDetalhe::campo(const char16_t* nome) {
    return MainTable->field(nome);
}

// An opened order is saved once with its stored state, after reading it
// again so that what another session saved meanwhile is kept.
void TF_OrdemCompraDetalhe::AtualizaSituacaoGravada() {
    db::Query& o = *MainTable;
    // A row being inserted has no stored state to compare with, so only an order opened for
    // editing goes through this.
    if (o.state() != db::Query::State::Edit)
        return;
    // Marks the save below as the form's own refresh. The flag must be cleared on both ways out,
    // or later saves would still be taken for one.
    v_atualizando_situacao = true;
    try {
        // The edit is given up before the row is read again; the edit that follows then starts
        // from the stored values, not from those loaded when the calendar was opened.
        o.cancel();
        Calendario.Registro.AtualizaRegistro();
        o.edit();
        // Written only when it differs: opening an order changes nothing
        // of what is stored.
        const QString situacao = Calendario.situacao_ordem_compra(campo(u"Número Ordem Compra").asInteger());
        // If the row says FE and the procedure answers AP, the field is set to AP. If both say AP,
        // it is not touched and the row stays unchanged.
        if (campo(u"Situação").asText() != situacao)
            campo(u"Situação").setText(situacao);
        Grava();
        // Saving ends the edit, so the row is put back in the state in which the form was opened.
        o.edit();
    } catch (...) {
        v_atualizando_situacao = false;
        throw;
    }
    v_atualizando_situacao = false;
}

void TF_OrdemCompraDetalhe::ReiniciaValoresDaMostra() {
    lotes().quantidade_inicial = 0;
    vLiberandoFaturamento = false;
    // Run by hand so that the carrier's controls match the order being shown without a click from
    // the user.
    if (VuviveDBRadioGroup1->isEnabled())
        VuviveDBRadioGroup1Click(*this);
    v_aliquota_funrural = db::Decimal();
    // Remembers which modification the order already had when it was shown. FormClose compares
    // with it to recognise one started in the meantime.
    v_id_modifica_oc = campo(u"ID_MODIFICA_OC").asInteger();
}

// The row is chosen by the order's company, not the user's. Steps that use parametro() have to
// come after this one.
void TF_OrdemCompraDetalhe::AbreParametros() {
    Q_Parametros->close();
    Q_Parametros->param(u"CODIGO_EMPRESA").setValue(campo(u"Empresa").value());
    Q_Parametros->open();
}

void TF_OrdemCompraDetalhe::GuardaAssessorAnterior() {
    vAssessorAnterior = campo(u"Código Assessor").asInteger();
    itens().AtualizaComissaoItens();
}

void TF_OrdemCompraDetalhe::MostraValidadeERecebimento() {
    const bool validade = campo(u"utiliza_validade_oc").asInteger() == 1;
    lblValidadeOc->setVisible(validade);
    DBTextValidade->setVisible(validade);
    pnlOrdemRecebimento->setVisible(LeConfiguracao(QStringLiteral("UTILIZA_ORDEM_RECEBIMENTO")).asInteger() ==
                                    1);
    cabecalho().AtivaOrdemRecebimento(false);
}

void TF_OrdemCompraDetalhe::LeGeracaoFaturamento() {
    gera_faturamento_ordem_compra =
        static_cast<int>(LeConfiguracao(QStringLiteral("gera_faturamento_ordem_compra")).asInteger());
    // Hidden for now; ConferePecuarista shows it again when the producer's register has
    // destaca_funrural at 1. An order without a producer therefore keeps it hidden.
    DBCheckBox4->hide();
}

void TF_OrdemCompraDetalhe::MostraNegociacaoPesoVivo() {
    // Loads the purchase parameters of the order's company, which the ParametroCompra calls here
    // and in later steps read.
    Calendario.AbreParametroCompra(campo(u"Empresa").asInteger());
    const bool pesoVivo = Calendario.ParametroCompra(u"VISUALIZA_NEGOCIACAO_PESO_VIVO") == 1;
    const bool porLote = Calendario.ParametroCompra(u"negociacao_peso_vivo_lote") == 1;
    // At most one of the two live weight tabs shows. With the viewing parameter at 1,
    // negociacao_peso_vivo_lote at 1 picks the tab by lot and any other value the plain one; with
    // viewing off, both are hidden.
    mostraAba(TabPesoVivo, pesoVivo && !porLote);
    mostraAba(TabPesoVivoLote, pesoVivo && porLote);
}

// The user's rights; without an employee row the lots tab stays.
void TF_OrdemCompraDetalhe::AbreDireitosDoUsuario() {
    Q_Funcionario->close();
    Q_Funcionario->param(u"USERNAME").setText(UsuarioAtual());
    Q_Funcionario->open();
    DBCheckBox1->setVisible(Calendario.ParametroCompra(u"visualiza_compra_transferencia") == 1);
    if (!Q_Funcionario->isEmpty())
        mostraAba(TabSheet12, direito(u"permissao_ordem_compra_gado") == 1);
}

void TF_OrdemCompraDetalhe::AbreEntidadesPagamentosEItens() {
    // Kept open after this step because ConferePecuarista takes the owner's type from its
    // Proprietario column.
    Q_Tipo_Entidade->close();
    Q_Tipo_Entidade->param(u"CODIGO_TIPO_ASSESSOR").setInteger(6);
    Q_Tipo_Entidade->param(u"CODIGO_TIPO_POPRIETARIO").setInteger(5);
    Q_Tipo_Entidade->open();
    formaPagamento().Q_Forma_Pagamento->close();
    formaPagamento()
        .Q_Forma_Pagamento->param(u"ID_ORDEM_COMPRA_GADO")
        .setValue(campo(u"Número Ordem Compra").value());
    formaPagamento().Q_Forma_Pagamento->open();
    AtivaQuery();
}

void TF_OrdemCompraDetalhe::DefineAtalhoEAbreContratos() {
    // Without a parameter row the lots part gets an empty function name, so no field is read from
    // an empty query.
    lotes().DefineAtalhoVisualizar(Q_Parametros->isEmpty() ? QString()
                                                           : Q_Parametros->field(u"FUNCAO").asText());
    Q_ContratoVenda->close();
    Q_ContratoVenda->param(u"ID_ORDEM_COMPRA_GADO").setValue(campo(u"Número Ordem Compra").value());
    Q_ContratoVenda->open();
}

void TF_OrdemCompraDetalhe::MostraDescontoEDespesas() {
    // A company without parameters reads as 0 here, so the box says "Desconto Livre" and the
    // accessory expenses box is hidden.
    DBCheckBox4->setText(parametro(u"UTILIZA_ALIQUOTA_DESCONTO") != 1 ? QStringLiteral("Desconto Livre")
                                                                      : QStringLiteral("Funrural Livre"));
    DBCheckDesconsideraDespesaAcessoria->setVisible(parametro(u"IMPRIME_DESPESAS_ACESSORIAS_OC") != 0);
}

void TF_OrdemCompraDetalhe::AtivaBotoesDaOrdem() {
    AtivaBotoes(*MainTable);
}

void TF_OrdemCompraDetalhe::AbreLotes() {
    lotes().AbreLotes();
}

// Shown only: the state text is no change of the row.
void TF_OrdemCompraDetalhe::MostraDescricaoSituacao() {
    static const std::pair<const char*, const char*> descricoes[] = {
        {"PE", "Pendente"}, {"FE", "Fechado"}, {"CA", "Cancelado"}, {"AC", "Calculado"}, {"AP", "Aprovado"}};
    // A state that is not in the table calls nothing, so the description shown stays as it was.
    for (const auto& [codigo, texto] : descricoes)
        if (campo(u"Situação").asText() == QLatin1String(codigo))
            Calendario.Registro.MostraDescricaoSituacao(QString::fromUtf8(texto));
}

void TF_OrdemCompraDetalhe::LigaGeracaoPrecosLote() {
    DefineGerarRegistros(1);
}

// A scheduled slaughter keeps the parties; a closed settlement of the lot
// leaves the order read-only.
void TF_OrdemCompraDetalhe::TravaPorEscalaOuAcerto() {
    db::Query& o = *MainTable;
    // When the order itself drives the invoicing, neither the schedule nor the settlement locks
    // anything here; only the buttons are refreshed.
    if (gera_faturamento_ordem_compra != 0) {
        AtivaBotoes(o);
        return;
    }
    if (o.state() != db::Query::State::Edit)
        return;
    if (Calendario.VerificaExisteEscalaAbate())
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit2, DBEdit3, SpeedButton9, SpeedButton10,
                                                          DBEDT_ResponsavelAbate, BTN_ResponsavelAbate})
            w->setEnabled(false);
    Q_Consulta_Acerto->close();
    // An order without lots asks with a null id instead of reading a field of an empty query.
    // Q_LoteAbate must already be open, which AbreLotes saw to earlier in the show.
    Q_Consulta_Acerto->param(u"ID_LOTE_ABATE")
        .setValue(lotes().Q_LoteAbate->isEmpty() ? db::Value()
                                                 : lotes().Q_LoteAbate->field(u"ID_LOTE_ABATE").value());
    Q_Consulta_Acerto->open();
    // Kept in a member because later steps, such as HabilitaLotesETipoAbate, enable controls again
    // and the lock has to be applied once more at the end.
    somenteLeitura_ = !Q_Consulta_Acerto->isEmpty();
    if (somenteLeitura_) {
        SomenteLeitura();
        setPagamentoEditavel(false);
    }
}

void TF_OrdemCompraDetalhe::LeDigitaFunrural() {
    const db::Value digita =
        BuscaValor(QStringLiteral("VORTA_PEC.PARAMETROS"), QStringLiteral("digita_funrural_ordem_compra"),
                   QStringLiteral("codigo_empresa"), QString(), campo(u"Empresa").value());
    digita_funrural_ordem_compra = static_cast<int>(digita.asInteger());
}

void TF_OrdemCompraDetalhe::AplicaBloqueioAprovacaoDaMostra() {
    // The lock only ever disables this group, so it is enabled first; otherwise the lock of a
    // previously shown order would remain.
    VuviveDBRadioGroup1->setEnabled(true);
    AplicaBloqueioAprovacao(true);
}

void TF_OrdemCompraDetalhe::MostraBonusEFunrural() {
    const bool bonus = Calendario.ParametroCompra(u"PROGRAMA_BONUS") == 1;
    DBCheckBox5->setVisible(bonus);
    lotes().ExibeBonus(bonus);
    lotes().ExibeFunrural();
}

void TF_OrdemCompraDetalhe::MostraCompradorEFoca() {
    LbCar->show();
    DBCar->show();
    Panel5->setVisible(Calendario.ParametroCompra(u"informar_comprador_oc") == 1);
    if (DBEdit7->isVisible() && DBEdit7->isEnabled())
        DBEdit7->setFocus();
    else if (DBEdit1->isVisible() && DBEdit1->isEnabled())
        DBEdit1->setFocus();
}

// The producer is checked again, without the active check.
void TF_OrdemCompraDetalhe::ConferePecuarista() {
    // An order without a producer skips the whole check, including the warning and the look at
    // destaca_funrural.
    if (campo(u"Código Pecuarista").isNull() || campo(u"Código Pecuarista").asInteger() == 0)
        return;
    Q_Entidade->close();
    Q_Entidade->param(u"ENTIDADE").setValue(campo(u"Código Pecuarista").value());
    Q_Entidade->open();
    // Stays false in two cases: the code finds no entity, or the entity exists but is not
    // registered with the owner type. Both lead to the same message.
    bool produtor = false;
    if (!Q_Entidade->isEmpty()) {
        auto q = consulta({QStringLiteral("SELECT 1 FROM vorta_ven.relacionamento_entidade"),
                           QStringLiteral(" WHERE id_entidade = :id_entidade"),
                           QStringLiteral("   AND id_tipo_entidade = :id_tipo_entidade")});
        q->param(u"id_entidade").setValue(Q_Entidade->field(u"ID_ENTIDADE").value());
        q->param(u"id_tipo_entidade").setValue(Q_Tipo_Entidade->field(u"Proprietario").value());
        q->open();
        produtor = !q->isEmpty();
    }
    if (produtor) {
        const QString nome = Q_Entidade->field(u"NOME").asText();
        // Written only when the name differs, since setting it would make a merely opened order
        // count as changed and be saved on entering the lots tab.
        if (campo(u"Pecuarista").asText() != nome)
            campo(u"Pecuarista").setText(nome);
    } else {
        ui::messageDlg(QStringLiteral("O Código selecionado não é um pecuarista válido! "),
                       ui::MsgType::Information, ui::Ok);
        if (DBEdit2->isVisible() && DBEdit2->isEnabled())
            DBEdit2->setFocus();
        campo(u"Pecuarista").clear();
    }
    // This looks the producer up by ID_ENTIDADE_PROPRIETARIO, while the check above goes by Código
    // Pecuarista. Without a register row the box keeps the visibility it already had.
    auto p = consulta({QStringLiteral("SELECT destaca_funrural FROM vorta_pec.pecuarista"),
                       QStringLiteral(" WHERE id_entidade = :id_entidade")});
    p->param(u"id_entidade").setValue(campo(u"ID_ENTIDADE_PROPRIETARIO").value());
    p->open();
    if (!p->isEmpty())
        DBCheckBox4->setVisible(p->field(u"destaca_funrural").asInteger() == 1);
}

void TF_OrdemCompraDetalhe::MostraTabelaDesconto() {
    const bool descontos = Calendario.ParametroCompra(u"CONTROLE_DESCONTO") == 1;
    mostraAba(tabTabelaDesconto, descontos);
    if (descontos)
        tabelaDesconto().AbreTabelaDesconto();
    selecionaAba(TabSheetPrecosNegociados);
    // Ends on the first visible page of the items control, since the parameters decide which pages
    // are hidden. The cast holds only while the pages of this control are all TabSheets.
    for (int i = 0; i < pageControlItens->count(); ++i)
        if (pageControlItens->isTabVisible(i)) {
            selecionaAba(static_cast<ui::TabSheet*>(pageControlItens->widget(i)));
            break;
        }
}

void TF_OrdemCompraDetalhe::HabilitaDesconsideraDespesa() {
    DBCheckDesconsideraDespesaAcessoria->setEnabled(SemAcertoAtivo(*MainTable));
}

void TF_OrdemCompraDetalhe::LeComissaoDigitada() {
    auto q = consulta(
        {QStringLiteral("SELECT t.metodo_calculo FROM vorta_pec.assessor_pecuario a"),
         QStringLiteral("  JOIN vorta_pec.tipo_comissao t ON t.id_tipo_comissao = a.id_tipo_comissao"),
         QStringLiteral(" WHERE a.id_entidade = :ID_ENTIDADE")});
    q->param(u"ID_ENTIDADE").setValue(campo(u"ID_ENTIDADE_ACESSOR").value());
    q->open();
    // Only method "F" lets the commission be typed. An order without an assessor, or whose
    // assessor has no commission type, finds no row because of the inner join and gives false.
    digita_comissao = !q->isEmpty() && q->field(u"metodo_calculo").asText() == QLatin1String("F");
}

void TF_OrdemCompraDetalhe::MostraContasBancarias() {
    mostraAba(tabContaBancaria, Calendario.ParametroCompra(u"CONTA_BANCARIA_FAVORECIDO") == 1);
    financeiro().HabilitaContasBancarias();
}

void TF_OrdemCompraDetalhe::AbrePropriedadeEMonitoramento() {
    Q_PropriedadeRural->close();
    Q_PropriedadeRural->param(u"ID_PROPRIEDADE_RURAL").setValue(campo(u"ID_PROPRIEDADE_RURAL").value());
    Q_PropriedadeRural->open();
    cabecalho().AtivaCartaoAssinatura();
    monitoramento().ConfiguraMonitoramento();
}

void TF_OrdemCompraDetalhe::MostraIntegracaoEMercadoFuturo() {
    // The callback may be left unset, so it is tested before the call; unset, the integration tab
    // is hidden.
    mostraAba(tabApiIntegracao, Calendario.UtilizaIntegApiDorvalis && Calendario.UtilizaIntegApiDorvalis());
    selecionaAba(TabSheet2);
    gbNegociacaoMercadoFuturo->setVisible(Calendario.ParametroCompra(u"ACEITE_NEGOCIACAO_FUTURA") == 1);
    HabilitaNegociacaoMercadoFuturo(campo(u"NEGOCIACAO_MERCADO_FUTURO").asInteger() == 1);
    monitoramento().ConfiguraMonitoramento();
}

// The responsible's panel shows for a third party's slaughter.
void TF_OrdemCompraDetalhe::HabilitaLotesETipoAbate() {
    PNL_ResponsavelAbate->setVisible(campo(u"TIPO_ABATE").asText() == QLatin1String("T"));
    lotes().cxGrid2->setEnabled(true);
    lotes().cxGrid1->setEnabled(true);
    DBCheckRastreado->setReadOnly(true);
    AtivaPainelTipoAbate(*this);
}

// These selections do not run the page handlers, so the data comes from other steps:
// AbreEntidadesPagamentosEItens has opened the items, and AbreNegociacaoPorLote follows for the
// lots' negotiation.
void TF_OrdemCompraDetalhe::SelecionaAbasIniciais() {
    selecionaAba(TabSheet2);
    // Index 1 exists only with two pages or more. If that page is hidden, selecionaAba leaves the
    // current one in place.
    if (PageControl1->count() > 1)
        selecionaAba(static_cast<ui::TabSheet*>(PageControl1->widget(1)));
    selecionaAba(TabGeral);
    PageControl1->repaint();
    mostraAba(TabSheetPesoVivo, campo(u"Peso Morto").asInteger() == 0);
    selecionaAba(TabSheetPesoMorto);
}

void TF_OrdemCompraDetalhe::AbreNegociacaoPorLote() {
    // Depends on the tab visibility set by MostraNegociacaoPesoVivo; a hidden tab spares the
    // query. PageControl1Change reads the data again when the user comes to the tab.
    if (!AbaVisivel(TabPesoVivoLote))
        return;
    lotes().Q_LoteAbateNegociacao->close();
    lotes().Q_LoteAbateNegociacao->param(u"id_ordem_compra").setValue(campo(u"Número Ordem Compra").value());
    lotes().Q_LoteAbateNegociacao->open();
}

void TF_OrdemCompraDetalhe::MostraGuiasRecolhimento() {
    const bool guias = Calendario.ParametroCompra(u"INFORMAR_GUIA_RECOLHIMENTO") == 1;
    mostraAba(TbS_GuiaRecolhimentoICMS, guias);
    if (guias)
        guiasRecolhimento().AbreGuiasRecolhimento();
}

void TF_OrdemCompraDetalhe::AplicaLimitesCompra() {
    formaPagamento().AplicaLimitesCompra();
}

void TF_OrdemCompraDetalhe::MostraPrecosNegociados() {
    const bool precoPorOrdem = Calendario.ParametroCompra(u"informar_preco_tabela_oc") == 1;
    // The tab follows the parameter alone, while the prices are loaded only when the order has an
    // originating price. With the parameter on and no such id, the tab shows without a load.
    if (precoPorOrdem && campo(u"id_preco_originacao").asInteger() > 0)
        itens().AbrePrecosNegociados();
    mostraAba(TabSheetPrecosNegociados, precoPorOrdem);
}

// A settled order stays read-only whatever the later steps enabled.
void TF_OrdemCompraDetalhe::MantemSomenteLeitura() {
    if (!somenteLeitura_)
        return;
    SomenteLeitura();
    setPagamentoEditavel(false);
}

// The approval lock: the parties and the dates of an order under approval.
// The show's lock also covers a cancelled order and the carrier; the
// buttons' lock re-opens the payment buttons unless the negotiation stays
// locked.
void TF_OrdemCompraDetalhe::AplicaBloqueioAprovacao(bool mostrando) {
    // The state comes from the calendar's own table, not from a row passed in, so a caller must
    // have that table on the same order.
    const QString situacao = Calendario.Registro.MainTable->field(u"Situação").asText();
    QStringList travadas = {SituacaoAprovada, SituacaoRecebida, SituacaoFechada};
    if (mostrando)
        travadas << SituacaoCancelada;
    // Without the approval parameter, or in a state outside the list, nothing is touched and the
    // controls stay as the caller set them. A cancelled order is let through only during the show.
    if (parametro(u"APROVACAO_ORDEM_COMPRA") != 1 || !travadas.contains(situacao))
        return;

    // The include button follows habilitaBotaoInclui instead of being switched off with the rest,
    // so an approved order may still take new items when a parameter allows it.
    itens().SpeedButton6->setEnabled(habilitaBotaoInclui());
    setValorNegociadoEditavel(false);
    for (QWidget* w : std::initializer_list<QWidget*>{
             itens().cxButtonAlteraPrecoNegociado, itens().SpeedButton11, itens().SpeedButton13, DBEdit1,
             DBEdit2, DBEdit3, SpeedButton12, SpeedButton9, SpeedButton10, DBEDT_ResponsavelAbate,
             BTN_ResponsavelAbate})
        w->setEnabled(false);
    if (mostrando) {
        VuviveDBRadioGroup1->setEnabled(false);
        b_transportadora->setEnabled(false);
        DBEdit6->setReadOnly(true);
    }

    // A closed or empty lot query counts as not settled, so no field is read without a row.
    const bool acertado = !lotes().Q_LoteAbate->isOpen() || lotes().Q_LoteAbate->isEmpty()
                              ? false
                              : lotes().Q_LoteAbate->field(u"existe_acerto").asInteger() == 1;
    // An approved order always loses the payment buttons here. A received one loses them on each
    // button refresh, but during the show only once its lot is settled.
    if ((mostrando ? acertado && situacao == SituacaoRecebida : situacao == SituacaoRecebida) ||
        situacao == SituacaoAprovada) {
        formaPagamento().SpeedButton15->setEnabled(false);
        formaPagamento().SpeedButton16->setEnabled(false);
        setPagamentoEditavel(false);
    }

    VuviveDBDateTimeEdit1->setEnabled(false);
    VuviveDBDateTimeEdit2->setEnabled(false);
    setPagamentoEditavel(false);
    QWidget* const negociacao[] = {cxDBRadioGroup1, DBCheckBox2, cxDBRadioGroupNegociacao, DBEdit4, b_moeda};
    // The last assignment wins. For an approved order with this parameter at 0, a button refresh
    // first disables the payment buttons and then enables them here, with the grid editable; the
    // show leaves them disabled and the grid read-only, because it skips the inner block.
    if (parametro(u"BLOQ_NEGOCIACAO_OC_APROVADA") != 1) {
        for (QWidget* w : negociacao)
            w->setEnabled(true);
        if (!mostrando) {
            formaPagamento().SpeedButton15->setEnabled(true);
            formaPagamento().SpeedButton16->setEnabled(true);
            setPagamentoEditavel(true);
        }
    } else {
        for (QWidget* w : negociacao)
            w->setEnabled(false);
        formaPagamento().SpeedButton15->setEnabled(false);
        formaPagamento().SpeedButton16->setEnabled(false);
        setPagamentoEditavel(false);
        VuviveDBDateTimeEdit1->setEnabled(true);
        VuviveDBDateTimeEdit2->setEnabled(true);
    }
}

// Sets the buttons in layers, each overriding the one before: first the order's state, then a row
// not yet stored, the approval lock, a lot released for invoicing and finally the settlement
// button. Moving a layer up would let a later one undo it.
void TF_OrdemCompraDetalhe::AtivaBotoes(db::Query& ordem) {
    monitoramento().ConfiguraMonitoramento();

    const QString situacao = ordem.field(u"Situação").asText();
    const bool cancela = direito(u"cancelar_ordem_compra_gado") == 1;
    // The permission is asked only when the company uses approval. The calendar's PodeAprovar
    // answers if it is set; otherwise the table is searched for the current user, ignoring spaces
    // around the stored name.
    const bool aprova = parametro(u"APROVACAO_ORDEM_COMPRA") == 1 &&
                        (Calendario.PodeAprovar ? Calendario.PodeAprovar() : [&] {
                            auto q = consulta({QStringLiteral("SELECT 1 FROM vorta_pec.permissao_aprovacao"),
                                               QStringLiteral(" WHERE codigo_empresa = :empresa"),
                                               QStringLiteral("   AND trim(usuario) = :usuario")});
                            q->param(u"empresa").setValue(ordem.field(u"Empresa").value());
                            q->param(u"usuario").setText(UsuarioAtual());
                            q->open();
                            return !q->isEmpty();
                        }());
    const bool desconto = direito(u"altera_tab_desconto_gado") == 1;
    // Sets the close, cancel and approve buttons together, so a state cannot change one and leave
    // another with the icon or hint of the previous state. In the undo direction a button gets
    // ImageRetorna and a hint starting with "Desfazer".
    const auto estado = [&](bool fechar, bool cancelar, bool aprovar, const QIcon& gFechar,
                            const QIcon& gCancelar, const QIcon& gAprovar, const char* hFechar,
                            const char* hCancelar, const char* hAprovar) {
        SpeedButton25->setEnabled(fechar);
        SpeedButton28->setEnabled(cancelar);
        SpeedButton38->setEnabled(aprovar);
        SpeedButton25->setGlyph(gFechar);
        SpeedButton28->setGlyph(gCancelar);
        SpeedButton38->setGlyph(gAprovar);
        for (ui::SpeedButton* b : {SpeedButton25, SpeedButton28, SpeedButton38})
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        SpeedButton25->setHint(QString::fromUtf8(hFechar));
        SpeedButton28->setHint(QString::fromUtf8(hCancelar));
        SpeedButton38->setHint(QString::fromUtf8(hAprovar));
    };
    // Keeps the four item buttons and the negotiated value column in step; a button switched alone
    // would leave the grid editable, or the reverse.
    const auto itensLigados = [&](bool liga) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{itens().SpeedButton6, itens().SpeedButton11,
                                             itens().SpeedButton13, itens().cxButtonAlteraPrecoNegociado})
            w->setEnabled(liga);
        setValorNegociadoEditavel(liga);
    };
    const auto descontos = [&](bool liga) {
        tabelaDesconto().btnIncluirTabelaDesconto->setEnabled(liga);
        tabelaDesconto().btnAlterarTabelaDesconto->setEnabled(liga);
    };
    const TOrdemCompraRegras& c = Calendario;
    const char* const fecha = "Fecha Ordem Compra";
    const char* const cancelaAprovacao = "Cancela Aprovação";
    const char* const aprovaOrdem = "Aprova Ordem Compra";

    // The states exclude each other, and one that matches no branch leaves the buttons as they
    // were. A pending order can be closed or cancelled but not approved, and its items and payment
    // are open.
    if (situacao == SituacaoPendente) {
        estado(true, true, false, c.ImageFechar, c.ImageCancelar, c.ImageAprovar, fecha, cancelaAprovacao,
               aprovaOrdem);
        descontos(true);
        ckbNegociacaoMercadoFuturo->setEnabled(true);
        formaPagamento().SpeedButton15->setEnabled(true);
        formaPagamento().SpeedButton16->setEnabled(true);
        setPagamentoEditavel(true);
        itensLigados(true);
    } else if (situacao == SituacaoFechada) {
        const db::Field& modifica = ordem.field(u"ID_MODIFICA_OC");
        // ID_MODIFICA_OC tells two kinds of closed order apart. Null is an ordinary closing, which
        // the first button can undo. A positive id, say 7, is a modification under way: the
        // closing cannot be undone, but items and payment open for changes.
        if (modifica.isNull()) {
            estado(true, cancela, aprova, c.ImageRetorna, c.ImageCancelar, c.ImageAprovar,
                   "Desfazer fechamento", cancelaAprovacao, aprovaOrdem);
            btnModificar->setEnabled(false);
            descontos(desconto);
            ckbNegociacaoMercadoFuturo->setEnabled(false);
        } else if (modifica.asDecimal() > db::Decimal(0)) {
            estado(false, cancela, aprova, c.ImageFechar, c.ImageCancelar, c.ImageRetorna,
                   "Desfazer fechamento", cancelaAprovacao, aprovaOrdem);
            btnModificar->setEnabled(false);
            itensLigados(true);
            formaPagamento().SpeedButton15->setEnabled(true);
            formaPagamento().SpeedButton16->setEnabled(true);
            descontos(desconto);
            ckbNegociacaoMercadoFuturo->setEnabled(false);
        }
    } else if (situacao == SituacaoAprovada) {
        // The approve button now undoes the approval, for users with that permission, and the
        // modify button opens. The item buttons are left to the approval lock below.
        estado(false, cancela, aprova, c.ImageFechar, c.ImageCancelar, c.ImageRetorna, fecha,
               cancelaAprovacao, "Desfazer aprovação");
        btnModificar->setEnabled(true);
        descontos(desconto);
        ckbNegociacaoMercadoFuturo->setEnabled(false);
    } else if (situacao == SituacaoRecebida) {
        estado(false, false, false, c.ImageFechar, c.ImageCancelar, c.ImageAprovar, fecha, cancelaAprovacao,
               aprovaOrdem);
        btnModificar->setEnabled(true);
        // A received order can no longer change state; items may be added only under the
        // parameters tested in habilitaBotaoInclui, and the negotiated value is closed.
        itens().SpeedButton6->setEnabled(habilitaBotaoInclui());
        setValorNegociadoEditavel(false);
        itens().cxButtonAlteraPrecoNegociado->setEnabled(false);
        itens().SpeedButton11->setEnabled(true);
        itens().SpeedButton13->setEnabled(true);
        descontos(desconto);
        ckbNegociacaoMercadoFuturo->setEnabled(false);
    } else if (situacao == SituacaoCalculada) {
        estado(false, false, false, c.ImageFechar, c.ImageCancelar, c.ImageAprovar, fecha, cancelaAprovacao,
               aprovaOrdem);
        btnModificar->setEnabled(false);
        descontos(true);
        ckbNegociacaoMercadoFuturo->setEnabled(false);
    } else if (situacao == SituacaoCancelada) {
        // The cancel button is the only one of the three left enabled, turned into the undo of the
        // cancellation. Unlike in the closed and approved states, the cancel right is not asked
        // here.
        estado(false, true, false, c.ImageFechar, c.ImageRetorna, c.ImageAprovar, fecha,
               "Desfazer cancelamento", aprovaOrdem);
        btnModificar->setEnabled(false);
        descontos(true);
        ckbNegociacaoMercadoFuturo->setEnabled(false);
    }

    // A new order is not stored yet: there is no state to change.
    if (ordem.state() == db::Query::State::Insert)
        for (ui::SpeedButton* b : {SpeedButton25, SpeedButton28, SpeedButton38})
            b->setEnabled(false);

    // Comes after the state branches because it closes controls they have just opened, such as the
    // items and payment of a modified order.
    AplicaBloqueioAprovacao(false);

    // 4. A lot released for invoicing keeps its discount tables.
    lotes().AbreLotes();
    // Needs the lots freshly opened above. It overrides the branches that switched the discount
    // buttons on, for instance for a calculated order.
    if (!lotes().Q_LoteAbate->isEmpty() && !lotes().Q_LoteAbate->field(u"data_liberacao_fat").isNull())
        descontos(false);

    // 5. The settlement button, when invoicing comes from the order.
    if (gera_faturamento_ordem_compra == 1) {
        // Finds the price rows that are complete. One row with all five values filled is enough; a
        // null in any of them drops that row, and if none is left the settlement button goes off.
        auto precos = consulta(
            {QStringLiteral("SELECT p.id_lote_abate_preco FROM vorta_pec.lote_abate_preco p"),
             QStringLiteral("  JOIN vorta_pec.lote_abate l ON l.id_lote_abate = p.id_lote_abate"),
             QStringLiteral(" WHERE l.id_ordem_compra_gado = :id AND p.valor_unitario IS NOT NULL"),
             QStringLiteral("   AND p.id_especie_gado_nota IS NOT NULL AND p.especie_pauta IS NOT NULL"),
             QStringLiteral("   AND p.desconto IS NOT NULL AND p.peso_liquido IS NOT NULL")});
        precos->param(u"id").setValue(ordem.field(u"Número Ordem Compra").value());
        precos->open();
        if (precos->isEmpty()) {
            btnAcerto->setEnabled(false);
        } else {
            // One row for each value of encerrado, with its highest entry note. PostgreSQL sorts
            // nulls last in ascending order, so the first row has a note if any has. With (0,
            // null) and (1, 120) the first is (1, 120), and a calculated order gets the button
            // because encerrado is 1.
            auto acertos = consulta(
                {QStringLiteral("SELECT a.encerrado, max(n.sequencial_nota_entrada) sequencial_nota_entrada"),
                 QStringLiteral("  FROM vorta_pec.acerto a"),
                 QStringLiteral("  JOIN vorta_pec.acerto_nota_fiscal n ON n.id_acerto = a.id_acerto"),
                 QStringLiteral(" WHERE a.id_ordem_compra_gado = :id"),
                 QStringLiteral(" GROUP BY a.encerrado"), QStringLiteral(" ORDER BY 2")});
            acertos->param(u"id").setValue(ordem.field(u"Número Ordem Compra").value());
            acertos->open();
            if (acertos->isEmpty())
                btnAcerto->setEnabled(false);
            else if (situacao == SituacaoCalculada && (acertos->field(u"sequencial_nota_entrada").isNull() ||
                                                       acertos->field(u"encerrado").asInteger() == 1))
                btnAcerto->setEnabled(true);
        }
    }
}

// --- tabs ------------------------------------------------------------------------

namespace {

void PageControl2Change(TF_OrdemCompraDetalhe& f) {
    // A price still being typed is stored before the page's data is read again, since reopening
    // the lots would otherwise meet a row in edit.
    if (f.lotes().Q_LoteAbatePreco->isEditing()) {
        f.lotes().Q_LoteAbatePreco->post();
        f.lotes().Q_LoteAbatePreco->applyUpdates();
    }
    QWidget* aba = f.PageControl2->currentWidget();
    if (aba == f.TabSheet2) {
        f.AtivaQuery();
    } else if (aba == f.TabSheet9) {
        f.recebimento().AbreRecebimentos();
    } else if (aba == f.TabSheet5) {
        f.financeiro().Ativa_Adiantamento();
    } else if (aba == f.TabSheet12) {
        // An order nobody changed is not saved: the save would only repeat its
        // checks' warnings (an inactive producer, a blocked property).
        if (SemAcertoAtivo(*f.MainTable) && f.MainTable->state() == db::Query::State::Edit &&
            RegistroAlterado(f.MainTable)) {
            // Saving ends the edit, so the order is put back into edit for the user to go on.
            f.Grava();
            f.Altera();
        }
        f.lotes().AbreLotes();
        f.lotes().AbrePrecosLote();
        // A permission to change prices lasts for one visit to this tab; each entry starts locked
        // again, and the column rules are applied after the reset.
        f.lotes().login_alteracao_LoteAbatePreco = false;
        f.lotes().permite_alterar_precos_lote = false;
        f.lotes().LembraQuantidadeAnterior();
        f.lotes().AplicaRegrasColunas(false);
    }
    f.pnlTipoAbate->setEnabled(true);
    AtivaPainelTipoAbate(f);
}

void PageControl1Change(TF_OrdemCompraDetalhe& f) {
    if (f.PageControl1->currentWidget() == f.TabPesoVivoLote) {
        // Read again at each visit, so changes made to the lots in the meantime show up.
        f.lotes().Q_LoteAbateNegociacao->close();
        f.lotes()
            .Q_LoteAbateNegociacao->param(u"id_ordem_compra")
            .setValue(f.MainTable->field(u"Número Ordem Compra").value());
        f.lotes().Q_LoteAbateNegociacao->open();
    }
}

} // namespace

// --- buttons ---------------------------------------------------------------------

namespace {

void VuviveDBRadioGroup1Click(TF_OrdemCompraDetalhe& f) {
    // Only the first choice lets a carrier be typed; any other locks its controls and clears what
    // was stored. The show and B_NovoClick also call this directly, so it must work without a
    // click.
    if (f.VuviveDBRadioGroup1->itemIndex() == 0) {
        f.DBEdit6->setReadOnly(false);
        ui::setColor(f.DBEdit6, f.palette().color(QPalette::Base));
        f.b_transportadora->setEnabled(true);
        return;
    }
    f.DBEdit6->setReadOnly(true);
    ui::setColor(f.DBEdit6, f.palette().color(QPalette::Button));
    f.b_transportadora->setEnabled(false);
    db::Query& o = *f.Calendario.Registro.MainTable;
    // Cleared only when set: showing an order changes nothing.
    if (o.isEditing())
        for (const char16_t* campo : {u"Código Transportadora", u"Razão Social Transportadora"})
            if (!o.field(campo).isNull())
                o.field(campo).clear();
}

} // namespace

void TF_OrdemCompraDetalhe::B_NovoClick() {
    // The base form starts the new order first; the steps below work on that row and replace the
    // locks left by the order shown before.
    TCF_OrdemCompraDetalhe::B_NovoClick();
    if (!Q_Funcionario->isEmpty())
        mostraAba(TabSheet12, direito(u"permissao_ordem_compra_gado") == 1);
    lotes().liberaDadosNegociacao(true);
    selecionaAba(TabSheet2);
    // Everything is enabled before AtivaBotoes narrows it down again. In the reverse order the new
    // row's state buttons would come back enabled.
    HabilitaControles(this, true);
    AtivaBotoes(*MainTable);
    cabecalho().AtivaOrdemRecebimento(false);
    for (ui::DBEdit* e : {DBEdit7, DBEdit1, DBEdit2, DBEDT_ResponsavelAbate, DBEdit3}) {
        e->setEnabled(true);
        e->setReadOnly(false);
    }
    if (DBEdit1->isVisible())
        DBEdit1->setFocus();
    if (VuviveDBRadioGroup1->isEnabled())
        VuviveDBRadioGroup1Click(*this);
    // Queries already open are kept as they are; only closed ones are opened, so the parameter and
    // rights lookups have a dataset to read.
    for (db::Query* q : {Q_Tipo_Entidade, formaPagamento().Q_Forma_Pagamento, Q_Parametros, Q_ContratoVenda})
        if (!q->isOpen())
            q->open();
    // Reopens the items for the new row, so those of the order shown before disappear from the
    // grid.
    AtivaQuery();
    setPagamentoEditavel(true);
}

void TF_OrdemCompraDetalhe::B_GravaClick() {
    // A negotiated price still in its grid's row is posted first: written at
    // once or refused with its message, the form staying open.
    if (QWidget* foco = focusWidget(); foco && TabSheetPrecosNegociados->isAncestorOf(foco))
        ui::runExit(foco);
    if (itens().QNegociacaoEspecie->isOpen() && itens().QNegociacaoEspecie->isEditing())
        itens().QNegociacaoEspecie->post();
    // A shortcut saves without moving the focus, so the exit checks are run here, before anything
    // of the lots or the order is written.
    ExecutaOnExit();
    // A lot row still being typed is stored as leaving it would, each in its
    // own unit, before the order: refused, it keeps the form open with
    // nothing of the order written.
    lotes().GravaLotePendente();
    // The order and a term still being typed: checked, then written together.
    Grava();
    // Reached only when no step above threw, so a refused save leaves the form open with what was
    // typed.
    close();
}

void TF_OrdemCompraDetalhe::B_SairClick() {
    // Moving the focus to the lots grid makes the control being edited on that tab go through its
    // exit before the base form starts closing. A hidden or disabled grid could not take the
    // focus.
    if (PageControl2->currentWidget() == TabSheet12 && lotes().cxGrid2->isVisible() &&
        lotes().cxGrid2->isEnabled())
        lotes().cxGrid2->setFocus();
    TCF_OrdemCompraDetalhe::B_SairClick();
}

bool TF_OrdemCompraDetalhe::FormKeyPress(QKeyEvent& event) {
    // Keys typed in the payment grid or in an editor inside it are not given to the form's own key
    // handling, so the grid can use them itself.
    if (formaPagamento().grd_FormaPagamento->hasFocus() ||
        formaPagamento().grd_FormaPagamento->isAncestorOf(focusWidget()))
        return false;
    return TCF_OrdemCompraDetalhe::FormKeyPress(event);
}

// --- closing ---------------------------------------------------------------------

namespace {

// Lists the lots whose stored net weight differs from the computed one. With weight 1000, weight
// discount 20, discount 2 percent and yield 100 percent the result is 1000 - 20 - 20 = 960, so a
// stored 950 is listed. A price without a grading has a null yield, the comparison is then null,
// and the row is not listed.
void AtualizaPesosDivergentes(db::Query& ordem) {
    auto q = consulta(
        {QStringLiteral("SELECT DISTINCT l.id_lote_abate FROM vorta_pec.lote_abate_preco l"),
         QStringLiteral("  JOIN vorta_pec.lote_abate la ON la.id_lote_abate = l.id_lote_abate"),
         QStringLiteral(
             "  JOIN vorta_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = la.id_ordem_compra_gado"),
         QStringLiteral(
             "  LEFT JOIN vorta_pec.tipificacao_gado t ON t.id_tipificacao_gado = l.id_tipificacao_gado"),
         QStringLiteral(" WHERE o.id_ordem_compra_gado = :id"),
         QStringLiteral("   AND (l.peso - l.desconto_peso - l.peso * coalesce(l.desconto, 0) / 100)"),
         QStringLiteral("       * t.percentual_aproveitamento / 100 <> l.peso_liquido"),
         QStringLiteral(" ORDER BY l.id_lote_abate")});
    q->param(u"id").setValue(ordem.field(u"Número Ordem Compra").value());
    q->open();
    if (q->isEmpty())
        return;
    // Nothing is written without a Yes; closing the question any other way leaves the weights
    // alone and the form goes on closing.
    if (ui::messageDlg(
            QStringLiteral("Existe(m) peso(s) divergente(s) na Pesagem e Nota Fiscal de Entrada. Deseja "
                           "Atualizar?"),
            ui::MsgType::Confirmation, ui::Yes | ui::No) != ui::mrYes)
        return;
    // A lot price without a discount has its net weight all the same.
    auto atualiza = consulta(
        {QStringLiteral("UPDATE vorta_pec.lote_abate_preco"),
         QStringLiteral("   SET peso_liquido = peso - desconto_peso - peso * (coalesce(desconto, 0) / 100),"),
         QStringLiteral("       quantidade_acerto = quantidade"),
         QStringLiteral(" WHERE id_lote_abate = :id_lote_abate")});
    atualiza->param(u"id_lote_abate").setValue(q->field(u"id_lote_abate").value());
    atualiza->exec();
}

} // namespace

void TF_OrdemCompraDetalhe::beforeCloseQuestion() {
    // 1. The control being left runs its checks; one that refuses to be left
    // has told why and keeps the focus.
    if (DBEdit1->isEnabled() && DBEdit1->isVisible()) {
        // Moving the focus to DBEdit1 forces the exit of the control being left. If the focus is
        // still where it was, that control refused, and the exception stops the closing before the
        // user is asked about saving.
        QWidget* deixado = focusWidget();
        DBEdit1->setFocus();
        if (deixado && deixado != DBEdit1 && focusWidget() == deixado)
            throw db::Abort();
    }
    TCF_OrdemCompraDetalhe::beforeCloseQuestion();
}

void TF_OrdemCompraDetalhe::FormClose(bool& accept) {
    // 1 and 2. The control being left runs its checks (beforeCloseQuestion);
    // save, discard or stay.
    TCF_OrdemCompraDetalhe::FormClose(accept);
    // When the user chooses to stay, nothing below may run: the form goes on being used, with its
    // session setting and rows in edit.
    if (!accept)
        return;

    // 3.
    DefineGerarRegistros(0);

    // 4.
    AtualizaPesosDivergentes(*MainTable);

    // 5.
    if (formaPagamento().Q_Forma_Pagamento->isEditing() &&
        !formaPagamento().Q_Forma_Pagamento->field(u"Código").isNull())
        formaPagamento().Q_Forma_Pagamento->post();
    // A price row the user was told was refused is not saved by leaving.
    if (lotes().Q_LoteAbatePreco->state() == db::Query::State::Edit) {
        if (lotes().precoRecusado())
            lotes().Q_LoteAbatePreco->cancel();
        else
            lotes().Q_LoteAbatePreco->post();
    }
    // Posted after the prices, while the order row is still current; the order itself is reopened
    // only at the end.
    if (lotes().Q_LoteAbate->isEditing())
        lotes().Q_LoteAbate->post();
    if (lotes().Q_LoteAbateNegociacao->state() == db::Query::State::Edit)
        lotes().Q_LoteAbateNegociacao->post();

    // 6. A modification started while the form was open goes to approval.
    db::Query& o = *Calendario.Registro.MainTable;
    const std::int64_t modifica = o.field(u"ID_MODIFICA_OC").asInteger();
    // Opened with 0 and closed with 7, the order goes to approval; opened with 7 and closed with
    // 7, it does not, because that modification was there before.
    if (modifica > 0 && modifica != v_id_modifica_oc) {
        auto q = consulta({QStringLiteral("CALL vorta_pec_pkg_ordem_compra_gado.gera_aprov_modificacao_oc("
                                          "p_id_ordem_compra_gado => :id_ordem_compra_gado)")});
        q->param(u"id_ordem_compra_gado").setValue(o.field(u"Número Ordem Compra").value());
        q->exec();
        db::Database& base = q->database();
        // The call is committed at once if it runs inside a transaction, so the approval request
        // does not depend on what happens to the form afterwards.
        if (base.inTransaction())
            base.commit();
        // Remembering the id keeps a second close of the same form from sending the modification
        // again.
        v_id_modifica_oc = modifica;
    }

    // 7. The calendar lists the order as stored.
    if (o.isEditing())
        o.cancel();
    // Place and key are both taken before the query runs again. The bookmark is tried first; if it
    // no longer holds, the order is searched by number. An order that has left the calendar's
    // filter is simply not found.
    const db::Bookmark marca = o.bookmark();
    const db::Value chave = o.isEmpty() ? db::Value() : o.field(u"Número Ordem Compra").value();
    reabre(o);
    if (o.isEmpty())
        return;
    if (o.bookmarkValid(marca))
        o.gotoBookmark(marca);
    else if (!chave.isNull())
        o.locate(QStringLiteral("Número Ordem Compra"), {chave});
}

// --- opening -----------------------------------------------------------------------

void AbreOrdemCompraDetalhe(TOrdemCompraRegras& calendario, TOperacaoDetalhe operacao) {
    // The form is destroyed when this function returns, so the record call below has to be done
    // with it by then; keeping a pointer to the form beyond that is not possible.
    std::unique_ptr<TF_OrdemCompraDetalhe> form(
        new TF_OrdemCompraDetalhe(runtime::Application(), calendario));
    F_OrdemCompraDetalhe = form.get();
    db::Query& ordens = *calendario.Registro.MainTable;
    switch (operacao) {
    case TOperacaoDetalhe::Novo:
        form->NovoRegistro(ordens);
        break;
    case TOperacaoDetalhe::Altera:
        form->AlteraRegistro(ordens);
        break;
    case TOperacaoDetalhe::Exclui:
        form->ExcluiRegistro(ordens, true, 0);
        break;
    }
}

// A detail form over the calendar's orders, for the dialogs it opens.
TF_OrdemCompraDetalhe* DetalheParaDialogos(QWidget* owner) {
    // The detail goes before the calendar whose rules it holds: the owner
    // deletes its children in the order they were made.
    auto* primeiro = new QWidget(owner);
    auto* calendario = new TF_OrdemCompra(owner);
    // Belongs to the owner through the first widget, so callers must not delete the returned form.
    // It also replaces whatever F_OrdemCompraDetalhe pointed to before.
    F_OrdemCompraDetalhe = new TF_OrdemCompraDetalhe(primeiro, *calendario->Regras);
    return F_OrdemCompraDetalhe;
}

TF_OrdemCompraDetalhe* DetalheNaOrdem(QWidget* owner, std::int64_t ordem) {
    TF_OrdemCompraDetalhe* detalhe = DetalheParaDialogos(owner);
    TOrdemCompraRegistro& registro = detalhe->Calendario.Registro;
    db::Query& ordens = *registro.MainTable;
    const QDate hoje = QDate::currentDate();
    // Looks for the order from one year before today to one year after. One outside that range is
    // not located, and the form comes back without its table set or its items and lots opened.
    registro.FiltroPadrao(1, 1, hoje.addYears(-1), hoje.addYears(1));
    ordens.open();
    if (ordens.locate(QStringLiteral("Número Ordem Compra"), {ordem})) {
        // Steps such as campo() read through this pointer, so it is set before the row goes into
        // edit and the dependent queries are opened.
        detalhe->MainTable = &ordens;
        ordens.edit();
        detalhe->AtivaQuery();
        detalhe->lotes().AbreLotes();
    }
    return detalhe;
}

VORTA_FORM(TF_OrdemCompraDetalhe) {
    return DetalheNaOrdem(owner, 5001);
}
