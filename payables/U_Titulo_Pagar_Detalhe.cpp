#include "U_Titulo_Pagar_Detalhe.h"

#include "Titulo_Abas.h"
#include "titulo/Titulo_Modalidades.h"
#include "U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/ui/FormRegistry.h"
#include "titulo/Montagem.h"
#include "titulo/PaginaConversao.h"
#include "titulo/PaginaAnexos.h"
#include "titulo/PaginaHistorico.h"
#include "titulo/PaginaHistoricoPagamento.h"
#include "titulo/PaginaNotaEntrada.h"
#include "titulo/PaginaOcorrencias.h"
#include "titulo/PaginaTitulosAdiantamento.h"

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
#include <QPointer>
#include <exception>
#include <memory>
#include <stdexcept>

ui::FormPointer<TF_Titulo_Pagar_Detalhe> F_Titulo_Pagar_Detalhe;

namespace {

const QColor corJanela(ui::clWhite);
const QColor corBotao(ui::clMenu);

using payables::consulta;
using payables::vazio;

QString config(const char* coluna) {
    return LeConfiguracao(QString::fromLatin1(coluna)).asText();
}

db::Decimal dec(const db::Field& f) {
    return f.isNull() ? db::Decimal() : f.asDecimal();
}

QDate dia(const db::Field& f) {
    return f.isNull() ? QDate() : f.asDateTime().date();
}

// Whether the row's day differs from the one stored (a new row stores none).
bool diaMudou(const db::Field& f) {
    const db::Value antes = f.oldValue();
    const QDate guardado = antes.isNull() ? QDate() : antes.asDateTime().date();
    return dia(f) != guardado;
}

// Origins in the order of the radio group, with and without the academic one.
QStringList origens(bool academico) {
    return academico ? QStringList{"M", "T", "A", "D", "P", "C", "O", "L"}
                     : QStringList{"M", "T", "A", "D", "P", "O", "L"};
}

} // namespace

TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(QWidget* owner, db::DataSource* source)
    : TCF_Titulo_Pagar_Detalhe(owner, source) {
    // FormCreate
    nao_gravou = false;
    const bool academico = config("utiliza_academico") == u"1";
    QStringList itens = {QStringLiteral("Notas de Entradas"), QStringLiteral("Contratos"),
                         QStringLiteral("Adiantamento"), QStringLiteral("Outras Despesas"),
                         QStringLiteral("Previsões")};
    if (academico)
        itens << QStringLiteral("Acadêmico");
    itens << QStringLiteral("Conversão") << QStringLiteral("Folha Pagamento");
    RG_Origem->setItems(itens);
    RG_Origem->setValues(origens(academico));
    RG_Origem->button(2)->setEnabled(AdiantamentoFornecedorDetalhe);

    const auto f3 = [](ui::DBEdit* e, ui::SpeedButton* b, bool soHabilitado = false) {
        e->onSearch = [b, soHabilitado] {
            if (!soHabilitado || b->isEnabled())
                b->click();
        };
    };
    f3(DBEdit20, b_Empresa);
    f3(DBEdit15, B_Especie);
    f3(DBEdit2, b_Fornecedor);
    f3(DBEdit4, b_indice);
    f3(DBEdit10, b_Banco);
    f3(DBEdit13, B_Local);
    f3(DBEdit18, B_Contrato);
    f3(dbdtDocumento, b_Matricula, true);
    f3(edtFavorecido, btnFavorecido, true);
    Edit2->onSearch = [this] { SpeedButton4->click(); };

    b_Empresa->onClick = [this] { b_EmpresaClick(); };
    B_Local->onClick = [this] { B_LocalClick(); };
    B_Especie->onClick = [this] { B_EspecieClick(); };
    b_Fornecedor->onClick = [this] { b_FornecedorClick(); };
    B_Contrato->onClick = [this] { B_ContratoClick(); };
    b_Matricula->onClick = [this] { b_MatriculaClick(); };
    b_Banco->onClick = [this] { b_BancoClick(); };
    b_indice->onClick = [this] { b_indiceClick(); };
    btnFavorecido->onClick = [this] { btnFavorecidoClick(); };
    SpeedButton4->onClick = [this] { SpeedButton4Click(); };
    SpeedButton1->onClick = [this] { SpeedButton1Click(); };
    SpeedButton2->onClick = [this] { SpeedButton2Click(); };
    SpeedButton3->onClick = [this] { SpeedButton3Click(); };
    MenuItem1->onClick = [this] { SpeedButton1Click(); };
    MenuItem2->onClick = [this] { SpeedButton2Click(); };
    MenuItem3->onClick = [this] { SpeedButton3Click(); };
    DBGrid3->onDblClick = [this] {
        if (SpeedButton2->isEnabled())
            SpeedButton2Click();
    };
    conectaModalidades();

    DBEdit20->onExit = [this] { DBEdit20Exit(); };
    DBEdit13->onExit = [this] { DBEdit13Exit(); };
    DBEdit15->onExit = [this] { DBEdit15Exit(); };
    DBEdit1->onExit = [this] { DBEdit1Exit(); };
    DBEdit2->onExit = [this] { DBEdit2Exit(); };
    DBEdit18->onExit = [this] { DBEdit18Exit(); };
    DBEdit10->onExit = [this] { DBEdit10Exit(); };
    DBEdit4->onExit = [this] { DBEdit4Exit(); };
    DBEdit7->onExit = [this] { DBEdit7Exit(); };
    DBEdit3->onExit = [this] { DBEdit7Exit(); };
    DBDateEdit2->onExit = [this] { DBDateEdit2Exit(); };
    DBDateEdit3->onExit = [this] { DBDateEdit3Exit(); };
    DBDateEdit4->onExit = [this] { DataDescontoExit(); };
    DBEdit8->onExit = [this] { DataDescontoExit(); };
    dbMultaPerc->onExit = [this] { dbMultaPercExit(); };
    dbMoraPerc->onExit = [this] { dbMoraPercExit(); };
    DBEdit9->onExit = [this] { Calcula_Valor_Liquido(); };
    DBEdit12->onExit = [this] { DBEdit12Exit(); };
    VuviveDBCalcEdit4->onExit = [this] { VuviveDBCalcEdit4Exit(); };
    DBComboBox1->onExit = [this] { DBComboBox1Exit(); };
    DBEdit16->onExit = [this] { DBEdit16Exit(); };
    dbEdtTaxaBoleto->onExit = [this] { dbEdtTaxaBoletoExit(); };
    edtFavorecido->onExit = [this] { edtFavorecidoExit(); };
    Edit2->onExit = [this] { Edit2Exit(); };
    RG_Origem->onEnter = [this] { oldOrigem = RG_Origem->itemIndex(); };
    RG_Origem->onClick = [this] { ui::guard(this, [this] { RG_OrigemClick(); }); };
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
    RG_Origem->onExit = [this] {
        if (titulo().isOpen() && titulo().field(u"ORIGEM").asText() == u"T" &&
            titulo().field(u"CONTRATO_CAMBIO").asInteger() == 0 && DBEdit18->isVisible())
            DBEdit18->setFocus();
    };
    ui::on(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });

    // The approval history's list formats the advance's totals again.
    Aprovacao->Lista->afterOpen = [this](db::Query&) { NotaEntrada->FormataTotal(); };
}

TF_Titulo_Pagar_Detalhe::~TF_Titulo_Pagar_Detalhe() = default;

TituloPagarLista* TF_Titulo_Pagar_Detalhe::lista() const {
    return F_Titulo_Pagar;
}

// The list's side -------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::NovoTitulo(db::Query& titulos) {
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

void TF_Titulo_Pagar_Detalhe::MostraTitulo() {
    AtivaOuDesativa = false;
    ui::execModal(*this);
}

void TF_Titulo_Pagar_Detalhe::ReabreTotal(const db::Value& chave) {
    db::Query& total = *NotaEntrada->Q_Total;
    total.close();
    total.param(u"Chave").setValue(chave);
    total.open();
}

void TF_Titulo_Pagar_Detalhe::MostraNovoAdiantamento() {
    AtivaOuDesativa = true;
    RG_Origem->setReadOnly(true);
    RG_Origem->setEnabled(false);
    DBEdit2->setEnabled(false);
    b_Fornecedor->setEnabled(false);
    B_Novo->setEnabled(false);
    Novo1->setEnabled(false);
    DBEdit7->setReadOnly(true);
    ui::execModal(*this);
}

void TF_Titulo_Pagar_Detalhe::PreparaAdiantamento() {
    B_Novo->setVisible(false);
    B_Novo->setCaption(QString());
    Novo1->setVisible(false);
    Novo1->setEnabled(false);
    RG_Origem->setReadOnly(true);
}

void TF_Titulo_Pagar_Detalhe::RestringeOrigem(const QString& origem) {
    ui::CxDBRadioGroup& g = *RG_Origem;
    // The academic item comes and goes with the configuration: conversion and payroll are found by value.
    const int conversao = static_cast<int>(g.values().indexOf(QStringLiteral("O")));
    const int folha = static_cast<int>(g.values().indexOf(QStringLiteral("L")));
    // Advance and payroll titles keep their origin whatever was saved since.
    if (origem == u"O" || origem == u"A" || origem == u"L") {
        g.setEnabled(false);
    } else {
        g.setEnabled(true);
        g.button(conversao)->setEnabled(false);
    }
    g.button(folha)->setEnabled(false);
    g.button(2)->setEnabled(AdiantamentoFornecedorDetalhe);
}

bool TF_Titulo_Pagar_Detalhe::PossuiCusto() const {
    return Q_Custo_Titulo_Pagar->isOpen() && !Q_Custo_Titulo_Pagar->isEmpty();
}

QWidget* TF_Titulo_Pagar_Detalhe::ControleDoCampo(QStringView campo) const {
    if (!isVisible())
        return nullptr;
    const struct {
        const char16_t* campo;
        QWidget* controle;
    } controles[] = {
        {u"VALOR", DBEdit7},
        {u"JUROS_MULTA", dbMultaPerc},
        {u"MULTA", DBEdit8},
        {u"JUROS_MORA", dbMoraPerc},
        {u"MORA_DIARIA", DBEdit9},
        {u"VALOR_JUROS", DBEdit12},
        {u"DESCONTO", VuviveDBCalcEdit4},
        {u"DESCONTO_DIARIO", DBEdit16},
        {u"DESPESAS", DBEdit14},
        {u"TAXA_BOLETO", dbEdtTaxaBoleto},
        {u"DATA_VENCIMENTO_ORIGINAL", DBDateEdit2},
        {u"DATA_VENCIMENTO", DBDateEdit3},
        {u"DATA_DESCONTO", DBDateEdit4},
        {u"CODIGO_ESPECIE", DBEdit15},
    };
    for (const auto& c : controles)
        if (campo == QStringView(c.campo))
            return c.controle;
    return nullptr;
}

void TF_Titulo_Pagar_Detalhe::TravaDataEmissao() {
    DBDateEdit1->setEnabled(false);
}

void TF_Titulo_Pagar_Detalhe::TravaEmpresa() {
    DBEdit20->setReadOnly(true);
    DBEdit20->setStyleSheet(QStringLiteral("background: lightgray"));
    b_Empresa->setEnabled(false);
}

void TF_Titulo_Pagar_Detalhe::RegeneraCusto(const db::Value& chave) {
    if (GeraCustoTituloPagar &&
        !BuscaValor(QStringLiteral("vorta_fin.titulo_pagar"), QStringLiteral("sequencial_titulo_pagar"),
                    QStringLiteral("sequencial_titulo_pagar"), QString(), chave)
             .isNull())
        GeraCustoTituloPagar();
}

bool TF_Titulo_Pagar_Detalhe::editando() const {
    return titulo().isEditing();
}

void TF_Titulo_Pagar_Detalhe::abre(db::Query* q, const char* parametro, const db::Value& valor) {
    titulo::abre(q, parametro, valor);
}

void TF_Titulo_Pagar_Detalhe::mostraFormatos(db::Query& q) {
    titulo::mostraFormatos(q);
}

void TF_Titulo_Pagar_Detalhe::corDeFundo(QWidget* w) {
    ui::setColor(w, w->isEnabled() ? corJanela : corBotao);
}

// Showing ---------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::FormShow() {
    framework::executaEmOrdem(PassosMostra(), *this);
}

std::span<const TF_Titulo_Pagar_Detalhe::Passo> TF_Titulo_Pagar_Detalhe::PassosMostra() {
    using F = TF_Titulo_Pagar_Detalhe;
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
    mostrado_ = {};
    mostrado_.chave = q.field(u"SEQUENCIAL_TITULO_PAGAR").value();
    mostrado_.origem = q.field(u"ORIGEM").asText();
    mostrado_.hoje = QDateTime(DataHoraServidor().date(), QTime(0, 0));
    mostrado_.metodoC = config("CALCULO_FATURAMENTO") == u"METODO_C";
    notasADesvincular = db::Value();
}

// The totals and, for an advance, its compensation below its invoices.
void TF_Titulo_Pagar_Detalhe::MostraCompensacao() {
    const db::Value& chave = mostrado_.chave;
    const QString& origem = mostrado_.origem;
    pgcObservacao->setCurrentWidget(tsObservacao);
    const bool adiantamento = origem == u"A";
    NotaEntrada->MostraCompensacao(chave, adiantamento);
    PageControl1->setTabText(PageControl1->indexOf(TabSheet6),
                             adiantamento ? QStringLiteral("Compensação") : QStringLiteral("Nota Entrada"));
}

// The date's caption, the first field, the chart of accounts and the amounts' formats.
void TF_Titulo_Pagar_Detalhe::PreparaCampos() {
    db::Query& q = titulo();

    Label6->setText(mostrado_.metodoC ? QStringLiteral("Movimento") : QStringLiteral("Emissão"));

    FirstTabField = RG_Origem->isEnabled()  ? static_cast<QWidget*>(RG_Origem)
                    : DBEdit13->isEnabled() ? static_cast<QWidget*>(DBEdit13)
                    : DBEdit20->isEnabled() ? static_cast<QWidget*>(DBEdit20)
                                            : static_cast<QWidget*>(DBEdit15);

    plano_contas_unificado =
        static_cast<int>(LeConfiguracao(QStringLiteral("plano_contas_unificado")).isNull()
                             ? 0
                             : LeConfiguracao(QStringLiteral("plano_contas_unificado")).asInteger());
    MainTable = &q;
    PageControl1->setCurrentWidget(TabSheet1);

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
    const bool cotacao = !indice.isNull() && indice.asText() != config("MOEDA_NACIONAL") &&
                         indice.asText() != config("MOEDA_ESTRANGEIRA1");
    Label45->setVisible(cotacao);
    DBText28->setVisible(cotacao);
}

// The payment summary in each currency and the rate of today.
void TF_Titulo_Pagar_Detalhe::AbreResumo() {
    db::Query& q = titulo();
    const db::Value& chave = mostrado_.chave;
    const db::Value indice = q.field(u"CODIGO_INDICE").value();
    HistoricoPagamento->AbreResumo(chave);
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
    abre(Q_Custo_Titulo_Pagar, "sequencial_titulo_pagar", chave);
    // The list saves the title when it opens. A refused save (a supplier
    // inactivated since, say) has told the user why; the dialog still takes
    // all its locks before the refusal goes on to the error form.
    try {
        reabreModalidades();
    } catch (...) {
        mostrado_.recusa = std::current_exception();
    }
    Ocorrencias->Abre(chave);
    Anexos->Abre(chave);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet7), CancelamentoPagFor->Abre());
    abre(Q_Parametros, "codigo_empresa", q.field(u"CODIGO_EMPRESA").value());
    Aprovacao->Abre();
    PageControl1->setTabVisible(PageControl1->indexOf(tbsHistoricoAprovacao),
                                Q_Parametros->field(u"qtde_aprovacao_financeira").asInteger() > 1);
    NotaEntrada->Abre(chave);
}

// A title being edited without an origin is a manual one.
void TF_Titulo_Pagar_Detalhe::OrigemPadrao() {
    db::Query& q = titulo();
    if (editando() && vazio(q.field(u"ORIGEM")))
        q.field(u"ORIGEM").setText(QStringLiteral("M"));
}

// A cheque was already asked for this title.
void TF_Titulo_Pagar_Detalhe::AvisaPedidoCheque() {
    const db::Value& chave = mostrado_.chave;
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
    travaCabecalho(q.state() == db::Query::State::Insert);
    // What the stored title says of its integration with the billing system.
    auto integracao = consulta(QStringLiteral(
        "SELECT /*PRG #4044*/ t.numero_recno_dataflex, t.data_integracao, t.situacao_aprovacao,"
        "       CAST(:data_vencimento_original AS date) - current_date dias"
        "  FROM vorta_fin.titulo_pagar t WHERE t.sequencial_titulo_pagar = :chave"));
    integracao->param(u"chave").setValue(chave);
    integracao->param(u"data_vencimento_original").setValue(q.field(u"DATA_VENCIMENTO_ORIGINAL").value());
    integracao->open();
    const bool integrado = !integracao->isEmpty() && !integracao->field(u"numero_recno_dataflex").isNull();
    if (integrado && !integracao->field(u"data_integracao").isNull() &&
        integracao->field(u"numero_recno_dataflex").asInteger() != 0)
        RG_Origem->setEnabled(true);
    gerou_parcela = 0;
    AtivaDesativaControle();
    if (mostrado_.metodoC) {
        if (integrado) {
            for (QWidget* w : std::initializer_list<QWidget*>{DBEdit13, B_Local, DBEdit2, b_Fornecedor})
                w->setEnabled(true);
            corDeFundo(DBEdit2);
        }
        if (editando() && !integracao->isEmpty()) {
            bool local = integrado;
            if (!integrado && q.state() == db::Query::State::Edit) {
                const db::Field& dias = integracao->field(u"dias");
                local = (!dias.isNull() && dias.asInteger() > 1) ||
                        (lista() && lista()->AbertoDaOrdemCompra()) ||
                        integracao->field(u"situacao_aprovacao").asText() == u"N";
            }
            DBEdit13->setEnabled(local);
            B_Local->setEnabled(local);
        }
    }
}

// A title with settlements keeps its currency.
void TF_Titulo_Pagar_Detalhe::TravaMoedaPaga() {
    if (DBEdit4->isEnabled()) {
        const bool pago = Q_Baixa->isOpen() && !Q_Baixa->isEmpty();
        DBEdit4->setEnabled(!pago);
        b_indice->setEnabled(!pago);
        corDeFundo(DBEdit4);
    }
}

// A new title chooses its company.
void TF_Titulo_Pagar_Detalhe::HabilitaEmpresaNaInclusao() {
    db::Query& q = titulo();
    if (q.state() == db::Query::State::Insert) {
        DBEdit20->setEnabled(true);
        DBEdit20->setReadOnly(false);
        b_Empresa->setEnabled(true);
    }
}

// The cost page by the chart of accounts in use.
void TF_Titulo_Pagar_Detalhe::MostraPlanoContas() {
    Panel12->setVisible(plano_contas_unificado == 1);
    {
        ui::GridColumn c = DBGrid2->column(2);
        c.caption =
            plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho");
        DBGrid2->setColumn(2, c);
    }
}

// The origins a title cannot take here, and a payroll title read-only.
void TF_Titulo_Pagar_Detalhe::TravaOrigem() {
    const QString& origem = mostrado_.origem;
    const int conversao = static_cast<int>(RG_Origem->values().indexOf(QStringLiteral("O")));
    const int folha = static_cast<int>(RG_Origem->values().indexOf(QStringLiteral("L")));
    if (origem == u"O")
        RG_Origem->setEnabled(false);
    else
        RG_Origem->button(conversao)->setEnabled(false);
    if (editando())
        RG_Origem->button(folha)->setEnabled(false);
    if (origem == u"L") {
        for (QWidget* w : std::initializer_list<QWidget*>{
                 DBEdit1,       DBEdit2,   DBEdit13,    DBEdit15,          DBEdit18,    DBEdit20,
                 DBEdit4,       DBEdit7,   dbMultaPerc, dbMoraPerc,        DBEdit12,    DBEdit8,
                 DBEdit9,       DBEdit14,  DBEdit11,    DBEdit16,          DBEdit10,    dbEdtTaxaBoleto,
                 dbdtDocumento, b_Empresa, B_Especie,   b_Fornecedor,      B_Local,     B_Contrato,
                 b_indice,      b_Banco,   b_Matricula, DBDateEdit1,       DBDateEdit2, DBDateEdit3,
                 DBDateEdit4,   DBMemo1,   DBComboBox1, VuviveDBCalcEdit4, RG_Origem})
            w->setEnabled(false);
    }
}

// An advance keeps its supplier and origin.
void TF_Titulo_Pagar_Detalhe::TravaAdiantamento() {
    const QString& origem = mostrado_.origem;
    const bool adiantamento = origem == u"A";
    RG_Origem->button(2)->setEnabled(AdiantamentoFornecedorDetalhe);
    if (adiantamento) {
        RG_Origem->setEnabled(false);
        DBEdit2->setEnabled(false);
        b_Fornecedor->setEnabled(false);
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
    if (q.state() == db::Query::State::Edit && lista() && lista()->ListaVisivel()) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{DBEdit20, b_Empresa, DBEdit15, B_Especie, DBEdit1, DBEdit2,
                                             b_Fornecedor, DBDateEdit2, DBDateEdit3, DBEdit4, b_indice,
                                             DBEdit7, DBEdit11, RG_Origem, VuviveDBCalcEdit4, DBDateEdit4})
            w->setEnabled(false);
    }
}

// A title with entry taxation is read-only but for its notes, occurrences and modalities.
void TF_Titulo_Pagar_Detalhe::TravaTributacaoEntrada() {
    db::Query& q = titulo();
    if (!q.field(u"SEQUENCIAL_TRIBUTACAO_ENTRADA").isNull()) {
        for (QWidget* c : {static_cast<QWidget*>(Panel1), static_cast<QWidget*>(PageControl1)})
            for (QWidget* w : c->findChildren<QWidget*>()) {
                if (qobject_cast<QLineEdit*>(w))
                    ui::setReadOnly(w, true);
                else if (qobject_cast<ui::SpeedButton*>(w) || qobject_cast<ui::ButtonGroupBox*>(w))
                    w->setEnabled(false);
            }
        for (QWidget* w : std::initializer_list<QWidget*>{b_modifica, SpeedButton2, SpeedButton3, DBMemo1,
                                                          DBMemo2, b_add_ocorrencia, b_del_ocorrencia})
            w->setEnabled(true);
        b_adiciona->setEnabled(false);
        b_exclui->setEnabled(false);
        b_parcela->setEnabled(false);
    }
}

// The conversion the title took part in and the advances that paid it, when there are.
void TF_Titulo_Pagar_Detalhe::AbrePaginasDeOrigem() {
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
        Novo1->setShortCut(QString());
    }
    if (origem == u"M") {
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit20, b_Empresa, DBEdit2, b_Fornecedor})
            w->setEnabled(false);
    }
}

// The colour of the main fields by whether they are enabled.
void TF_Titulo_Pagar_Detalhe::PintaCampos() {
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit20, DBEdit15, DBEdit1, DBEdit2, DBEdit7, DBEdit4,
                                                      DBDateEdit1, DBDateEdit2, DBDateEdit3})
        corDeFundo(w);
}

// The cancelled settlements; the title's controls read its formats again.
void TF_Titulo_Pagar_Detalhe::AbreCancelamentoBaixa() {
    db::Query& q = titulo();
    CancelamentoBaixa->Abre();
    mostraFormatos(q);
}

// What every record dialog does when shown.
void TF_Titulo_Pagar_Detalhe::MostraBase() {
    TF_DetailGrid2::FormShow();
}

// A save the modality list refused goes on to the error form, now that the show is done.
void TF_Titulo_Pagar_Detalhe::RepassaRecusa() {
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
    const bool aprovacao = config("APROVACAO_PAGAMENTO") == u"1";
    const QString situacao = q.field(u"SITUACAO_APROVACAO").asText();
    const bool aprovado = situacao == u"A" || situacao == u"V";
    if (insercao || (aprovacao && !aprovado)) {
        habilita({RG_Origem, DBEdit20, DBEdit15, DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4, DBEdit7, DBEdit2,
                  b_Empresa, B_Especie, b_indice, b_Fornecedor},
                 true);
        Label32->setVisible(mostraNotas);
        DBText_Emissao->setVisible(mostraNotas);
        PageControl1->setTabVisible(PageControl1->indexOf(TabSheet6), mostraNotas);
        if (!insercao) {
            habilita({VuviveDBCalcEdit4, DBComboBox1, DBDateEdit4}, true);
            corDeFundo(DBComboBox1);
        }
    } else if (aprovacao && aprovado) {
        if (origem != u"P") {
            habilita({DBEdit13, B_Local, RG_Origem, DBEdit15, B_Especie, DBDateEdit1, DBDateEdit2,
                      DBDateEdit3, DBEdit4, b_indice, DBEdit7, DBEdit2, b_Fornecedor, VuviveDBCalcEdit4,
                      DBComboBox1, DBDateEdit4},
                     false);
            corDeFundo(DBComboBox1);
            DBEdit1->setEnabled(true);
            PageControl1->setTabVisible(PageControl1->indexOf(TabSheet6), true);
        } else {
            habilita({RG_Origem, DBEdit15, B_Especie, DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4, b_indice,
                      DBEdit7},
                     true);
            PageControl1->setTabVisible(PageControl1->indexOf(TabSheet6), false);
        }
        auto f = consulta(QStringLiteral("SELECT /*PRG #4044*/ alterar_distribuicao FROM vorta_rh.funcionario"
                                         " WHERE username = upper(session_user)"));
        f->open();
        if (!f->isEmpty()) {
            altera_distribuicao = f->field(u"alterar_distribuicao").asInteger() != 0;
            habilita({b_adiciona, b_modifica, b_exclui}, altera_distribuicao);
        }
    }
}

void TF_Titulo_Pagar_Detalhe::AtivaDesativaControle() {
    const bool replicacao = config("utiliza_replicacao_dados") == u"1";
    const std::initializer_list<QWidget*> valores = {DBEdit4,  b_indice, dbMultaPerc,    dbMoraPerc, DBEdit12,
                                                     DBEdit8,  DBEdit9,  DBEdit16,       DBEdit10,   b_Banco,
                                                     DBEdit11, DBEdit14, dbEdtTaxaBoleto};
    if (AtivaOuDesativa) {
        DBEdit20->setEnabled(!replicacao);
        DBEdit20->setReadOnly(replicacao);
        b_Empresa->setEnabled(!replicacao);
        DBEdit13->setEnabled(true);
        RG_Origem->setReadOnly(false);
        B_Novo->setVisible(true);
        Novo1->setEnabled(true);
        for (QWidget* w : valores)
            w->setEnabled(true);
        for (QWidget* w : std::initializer_list<QWidget*>{b_parcela, b_adiciona, b_modifica, b_exclui,
                                                          DBEdit1, b_Matricula, b_add_ocorrencia,
                                                          b_del_ocorrencia, cxGridAnexosDBTV})
            w->setEnabled(true);
        DBMemo1->setReadOnly(false);
        DBMemo2->setReadOnly(false);
        return;
    }
    DBEdit13->setEnabled(false);
    RG_Origem->setReadOnly(true);
    b_parcela->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{b_adiciona, b_modifica, b_exclui})
        w->setEnabled(altera_distribuicao);
    Novo1->setEnabled(false);
    B_Novo->setEnabled(false);
    for (QWidget* w : valores)
        w->setEnabled(false);
    DBEdit20->setEnabled(!replicacao);
    DBEdit20->setReadOnly(replicacao);
    b_Empresa->setEnabled(!replicacao);
    // The browser read the company's lock when it chose this way of opening.
    const bool altera = !lista() || lista()->PermiteAlterarTitulo();
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit15, B_Especie, DBEdit2, b_Fornecedor, DBDateEdit2,
                                                      DBDateEdit3, DBEdit7, VuviveDBCalcEdit4, DBComboBox1,
                                                      DBDateEdit4, DBEdit1, b_Matricula})
        w->setEnabled(altera);
    if (!altera)
        DBDateEdit1->setEnabled(false);
    corDeFundo(DBComboBox1);
    DBMemo1->setReadOnly(!altera);
    DBMemo2->setReadOnly(true);
}

void TF_Titulo_Pagar_Detalhe::AjustaDataEmissao() {
    const bool pode = lista() && lista()->HabilitaDataEmissao(titulo());
    DBDateEdit1->setEnabled(pode);
    corDeFundo(DBDateEdit1);
}

// Tabs and buttons ---------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::reabreModalidades() {
    Modalidades->Abre();
}

// The modality list follows this form, and its dialog edits the list's rows.
void TF_Titulo_Pagar_Detalhe::conectaModalidades() {
    Modalidades->HabilitaAdiciona = [this](bool habilita) { SpeedButton1->setEnabled(habilita); };
    Modalidades->HabilitaFavorecido = [this](bool habilita) {
        edtFavorecido->setEnabled(habilita);
        btnFavorecido->setEnabled(habilita);
    };
    Modalidades->Calcula_Valor_Liquido = [this] { Calcula_Valor_Liquido(); };
    // The portfolio amount starts from the title's own net value, not from
    // the list's current value, which already has the payments taken off.
    Modalidades->ApuraValorLiquido = [this] { return ApuraValorLiquido(titulo(), QDate::currentDate()); };
    Modalidades->SomaBaixasSemModalidade = [this] {
        const db::Decimal soma = HistoricoPagamento->SomaBaixasSemModalidade();
        CarregaBaixas();
        return soma;
    };
    Modalidades->onModifica = [this] {
        if (SpeedButton2->isEnabled())
            SpeedButton2Click();
    };
    // The title list creates this form while it is itself being created.
    auto* titulos = dynamic_cast<TF_Titulo_Pagar*>(parentWidget());
    if (!titulos)
        titulos = F_Titulo_Pagar;
    if (!titulos)
        return;
    // The modality dialog, with its pages for every bank, is most of what
    // this form would build, and most opens of a title (an order's advance,
    // say) never show it: it is made the first time a modality is opened.
    const auto dialogo =
        [this, lista = QPointer<TF_Titulo_Pagar>(titulos)]() -> TF_Titulo_Pagar_Detalhe_Modalidade& {
        if (!F_Titulo_Pagar_Detalhe_Modalidade) {
            if (!lista)
                throw std::logic_error("A lista de títulos deste formulário já foi fechada.");
            F_Titulo_Pagar_Detalhe_Modalidade =
                new TF_Titulo_Pagar_Detalhe_Modalidade(this, lista, Modalidades);
        }
        return *F_Titulo_Pagar_Detalhe_Modalidade;
    };
    ModalidadeNovoRegistro = [dialogo](db::Query& q) { dialogo().NovoRegistro(q); };
    ModalidadeAlteraRegistro = [dialogo](db::Query& q) { dialogo().AlteraRegistro(q); };
    ModalidadeExcluiRegistro = [dialogo](db::Query& q) { dialogo().ExcluiRegistro(q); };
    Modalidades->AbatimentoTitulo = [this, titulos] { titulos->AbatimentoDasOcorrencias(titulo()); };
    conectaAbas(titulos);
}

void TF_Titulo_Pagar_Detalhe::PageControl1Change() {
    if (!titulo().isOpen())
        return;
    QWidget* aba = PageControl1->currentWidget();
    if (aba == TabSheet4)
        Modalidades->Abre();
    if (aba == TabSheet2 && GeraCustoTituloPagar)
        GeraCustoTituloPagar();
    desabilita_origem_avulso();
    if (aba == TabSheet3)
        HistoricoPagamento->Mostra();
    if (aba == tbFavorecido)
        MascaraFavorecido();
}

void TF_Titulo_Pagar_Detalhe::B_NovoClick() {
    if (GeraCustoTituloPagar)
        GeraCustoTituloPagar();
    if (Verifica_Rateio)
        Verifica_Rateio();
    if (!editando())
        titulo().edit();
    TF_DetailGrid2::B_NovoClick();
    b_parcela->setEnabled(true);
    if (B_Novo->isEnabled())
        RG_Origem->setFocus();
    DBEdit20->setEnabled(true);
    DBEdit20->setReadOnly(false);
    b_Empresa->setEnabled(true);
    corDeFundo(DBEdit20);
    for (QWidget* w : std::initializer_list<QWidget*>{VuviveDBCalcEdit4, DBDateEdit4, DBMemo1, DBMemo2})
        w->setEnabled(true);
}

void TF_Titulo_Pagar_Detalhe::B_GravaClick() {
    db::Query& q = titulo();
    if (vazio(q.field(u"NUMERO_TITULO")))
        ui::recusa(QStringLiteral("Numero do Titulo Precisa Ser Preenchido !"), ui::MsgType::Error);
    if (vazio(q.field(u"CODIGO_ESPECIE")))
        ui::recusa(QStringLiteral("Espécie de Título não permitida para o usuário! Por favor, verifique!"),
                   ui::MsgType::Error);
    if (!editando())
        q.edit();
    TF_DetailGrid2::B_GravaClick();
}

// Every save of the title comes here: the buttons, the close question and the
// saves the tabs make before they add a modality, a cost, an occurrence or
// instalments.
void TF_Titulo_Pagar_Detalhe::Grava() {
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
    qint64 minimo = p->isEmpty() ? 0 : p->field(u"dias_minimo_vencimento").asInteger();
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
    if (e->field(u"minimo").asInteger() >= 0)
        minimo = e->field(u"minimo").asInteger();
    const qint64 dias = emissao.isValid() && vencimento.isValid() ? emissao.daysTo(vencimento) : 0;
    if (minimo <= 0 || dias >= minimo)
        return;
    abre(Q_Conversao, "chave", q.field(u"SEQUENCIAL_TITULO_PAGAR").value());
    if (!Q_Conversao->isEmpty())
        return;
    if (!q.field(u"CODIGO_EMPRESA").isNull() && !q.field(u"CODIGO_FORNECEDOR").isNull() &&
        !q.field(u"DATA_VENCIMENTO").isNull() &&
        VerificaLiberacaoVencimento(q.field(u"CODIGO_EMPRESA").asInteger(),
                                    q.field(u"CODIGO_FORNECEDOR").asInteger(),
                                    q.field(u"NUMERO_TITULO").asText(), UsuarioAtual().trimmed().toUpper(),
                                    q.field(u"DATA_VENCIMENTO").asDateTime()) != 0)
        return;
    PageControl1->setCurrentWidget(TabSheet1);
    ui::recusa(QStringLiteral("O prazo de vencimento deve ser maior que ") + QString::number(minimo) +
                   QStringLiteral(" dias!"),
               ui::MsgType::Information, {}, DBDateEdit2);
}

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
        if (query.isOpen() && !query.isEmpty() && query.state() == db::Query::State::Browse)
            query.edit();
        throw;
    }
    query.edit();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton1Click() {
    if (!SpeedButton1->isEnabled())
        return;
    if (editando()) {
        Grava();
        titulo().edit();
    }
    if (ModalidadeNovoRegistro)
        ModalidadeNovoRegistro(*Q_Titulo_Modalidade);
    if (!editando())
        titulo().edit();
    reabreModalidades();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton2Click() {
    if (titulo().state() == db::Query::State::Insert) {
        Grava();
        titulo().edit();
    }
    if (ModalidadeAlteraRegistro)
        ModalidadeAlteraRegistro(*Q_Titulo_Modalidade);
    reabreModalidades();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton3Click() {
    if (!SpeedButton3->isEnabled())
        return;
    if (ModalidadeExcluiRegistro)
        ModalidadeExcluiRegistro(*Q_Titulo_Modalidade);
    reabreModalidades();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton4Click() {
    Edit2->setFocus();
    const db::Value tabela = F_PesquisaGlobal5->Open(
        QStringLiteral(
            "SELECT ID_TABELA_RATEIO \"Tabela\", DESCRICAO \"Descrição\" FROM VORTA_GER.TABELA_RATEIO"),
        1, 2, 1, pgWordSearch, QString());
    if (tabela.isNull())
        return;
    Edit2->setText(tabela.asText());
    Edit2Exit();
}

void TF_Titulo_Pagar_Detalhe::Edit2Exit() {
    const db::Value d =
        BuscaValor(QStringLiteral("vorta_ger.tabela_rateio"), QStringLiteral("descricao"),
                   QStringLiteral("id_tabela_rateio"), QString(), db::Value(Edit2->text().trimmed()));
    Label44->setText(d.isNull() ? QString() : d.asText());
}

int TF_Titulo_Pagar_Detalhe::VerificaPermissaoDistribuicao(int tipo) {
    const QString palavra = tipo == 0   ? QStringLiteral("adicionar")
                            : tipo == 1 ? QStringLiteral("alterar")
                                        : QStringLiteral("excluir");
    auto f = consulta(QStringLiteral(
        "SELECT /*PRG #4050*/ permite_excluir_distrib_fin, alterar_distribuicao FROM vorta_rh.funcionario"
        " WHERE username = upper(session_user)"));
    f->open();
    // Without an employee row nobody may touch the distribution.
    if (f->isEmpty() || f->field(u"permite_excluir_distrib_fin").asInteger() == 0)
        ui::recusa(QStringLiteral("Usuário não possui permissão para ") + palavra +
                       QStringLiteral(" a Distribuição Financeira !"),
                   ui::MsgType::Information);
    db::Query& q = titulo();
    const QString situacao = q.field(u"SITUACAO_APROVACAO").asText();
    if (config("APROVACAO_PAGAMENTO") == u"1" && (situacao == u"A" || situacao == u"V") &&
        q.field(u"ORIGEM").asText() != u"P" && f->field(u"alterar_distribuicao").asInteger() == 0)
        ui::recusa(QStringLiteral("Usuário não possui permissão para ") + palavra +
                       QStringLiteral(" a Distribuição Financeira de Títulos Aprovados ou Vistados !"),
                   ui::MsgType::Information);
    return 1;
}

std::unique_ptr<db::Query> TF_Titulo_Pagar_Detalhe::LeTitulo(const db::Value& chave) const {
    auto leitura = std::make_unique<db::Query>();
    // Cached: a caller may work a value out on the row; nothing is written back.
    leitura->setCachedUpdates(true);
    leitura->sql().setText(lista() ? lista()->SqlTitulos() : titulo().sql().text());
    const QStringList todos = {
        QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-B"), QStringLiteral("CRITERIO-C"),
        QStringLiteral("CRITERIO-D"), QStringLiteral("CRITERIO-U"), QStringLiteral("CRITERIO-U2"),
        QStringLiteral("CRITERIO-E"), QStringLiteral("CRITERIO-F"), QStringLiteral("CRITERIO-R")};
    AlternaSecoesSQL(*leitura, todos, false);
    AlternaSecoesSQL(*leitura, {QStringLiteral("CRITERIO-01")}, true);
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
        if (estavaEditando && (q.updatesPending() || RegistroAlterado(&q)))
            Grava();
        if (editando())
            q.cancel();
        const std::unique_ptr<db::Query> leitura = LeTitulo(q.field(u"SEQUENCIAL_TITULO_PAGAR").value());
        if (!leitura->isEmpty() && leitura->fieldCount() == q.fieldCount()) {
            std::vector<db::Value> valores;
            for (int i = 0; i < leitura->fieldCount(); ++i)
                valores.push_back(leitura->fieldAt(i).value());
            q.refreshRow(valores);
        }
        if (estavaEditando)
            q.edit();
    } catch (...) {
        falhou = std::current_exception();
    }
    abre(Q_Custo_Titulo_Pagar, "sequencial_titulo_pagar", q.field(u"SEQUENCIAL_TITULO_PAGAR").value());
    for (QWidget* w : std::initializer_list<QWidget*>{RG_Origem, DBEdit20, b_Empresa, DBEdit15, B_Especie,
                                                      DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4, b_indice,
                                                      DBEdit7, DBEdit2, b_Fornecedor})
        w->setEnabled(false);
    const QString origem = q.field(u"ORIGEM").asText();
    const bool mostra = origem == u"M" || origem == u"T" || origem == u"A";
    Label32->setVisible(mostra);
    DBText_Emissao->setVisible(mostra);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet6), mostra);
    if (falhou)
        std::rethrow_exception(falhou);
}

void TF_Titulo_Pagar_Detalhe::habilitaTudo() {
    for (QWidget* c : {static_cast<QWidget*>(Panel1), static_cast<QWidget*>(TabSheet1)})
        for (QWidget* w : c->findChildren<QWidget*>())
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<ui::SpeedButton*>(w) ||
                qobject_cast<QComboBox*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                qobject_cast<ui::ButtonGroupBox*>(w))
                w->setEnabled(true);
    for (QAbstractButton* b : RG_Origem->findChildren<QAbstractButton*>())
        b->setEnabled(true);
}

void TF_Titulo_Pagar_Detalhe::FormClose(bool& accept) {
    db::Query* q = MainTable;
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
                    if (recusado)
                        throw db::Abort(); // it cannot be saved as it is; the user was told why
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
            default:
                accept = false;
                throw db::Abort();
            }
        }
    }
    if (AtivaOuDesativa) {
        if (Verifica_Rateio) {
            try {
                Verifica_Rateio();
            } catch (...) {
                accept = false;
                throw;
            }
        }
        if (gerou_parcela == 1 && lista())
            lista()->PesquisaAbertos();
    }
    HistoricoPagamento->RestauraLegendas();
    habilitaTudo();
    if (q && editando())
        q->cancel();
}

// Header ------------------------------------------------------------------------------------

QString TF_Titulo_Pagar_Detalhe::SanitizaNumero(const QString& numero) {
    static const std::pair<const char*, char> tabela[] = {
        {"$@^~ª´º`", '.'}, {"ÀÁÂÃÄ", 'A'}, {"ÈÉÊË", 'E'}, {"ÌÍÎÏ", 'I'},  {"ÒÓÔÕÖ", 'O'}, {"ÙÚÛÜ", 'U'},
        {"àáâãä", 'a'},    {"èéêë", 'e'},  {"ìíîï", 'i'}, {"òóôõö", 'o'}, {"ùúûü", 'u'}};
    QString s = numero;
    for (QChar& c : s)
        for (const auto& [de, para] : tabela)
            if (QString::fromUtf8(de).contains(c)) {
                c = QLatin1Char(para);
                break;
            }
    return s;
}

void TF_Titulo_Pagar_Detalhe::DBEdit1Exit() {
    db::Query& q = titulo();
    if (!editando() || q.field(u"NUMERO_TITULO").isNull())
        return;
    const QString limpo = SanitizaNumero(q.field(u"NUMERO_TITULO").asText());
    if (limpo != q.field(u"NUMERO_TITULO").asText())
        q.field(u"NUMERO_TITULO").setText(limpo);
}

void TF_Titulo_Pagar_Detalhe::VerificaEmpresaPermitida(const db::Value& empresa, QWidget* controle) {
    auto p = consulta(
        QStringLiteral("SELECT /*PRG #4044*/ 1 FROM vorta.empresas_permitidas WHERE codigo_empresa = "
                       "CAST(:empresa AS numeric)"));
    p->param(u"empresa").setValue(empresa);
    p->open();
    if (!p->isEmpty())
        return;
    if (controle)
        controle->setFocus();
    throw db::Error("Empresa não permitida!");
}

void TF_Titulo_Pagar_Detalhe::DBEdit20Exit() {
    db::Query& q = titulo();
    if (DBEdit20->text().trimmed().isEmpty() || !editando())
        return;
    bool ok = false;
    const qlonglong codigo = DBEdit20->text().trimmed().toLongLong(&ok);
    if (!ok)
        throw db::Error(("'" + DBEdit20->text().trimmed() + "' is not a valid integer value").toStdString());
    VerificaEmpresaPermitida(db::Value(static_cast<std::int64_t>(codigo)), DBEdit20);
    DefineLocalCobranca();
    q.field(u"RAZAO_SOCIAL_EMPRESA")
        .setValue(BuscaValor(QStringLiteral("vorta_fis.empresa"), QStringLiteral("razao_social"),
                             QStringLiteral("codigo_empresa"), QString(),
                             q.field(u"CODIGO_EMPRESA").value()));
}

void TF_Titulo_Pagar_Detalhe::DBEdit13Exit() {
    db::Query& q = titulo();
    if (DBEdit13->text().trimmed().isEmpty() || !editando())
        return;
    VerificaEmpresaPermitida(q.field(u"CODIGO_EMPRESA_LOCAL").value(), DBEdit13);
    q.field(u"RAZAO_SOCIAL_LOCAL")
        .setValue(BuscaValor(QStringLiteral("vorta_fis.empresa"), QStringLiteral("razao_social"),
                             QStringLiteral("codigo_empresa"), QString(),
                             q.field(u"CODIGO_EMPRESA_LOCAL").value()));
}

void TF_Titulo_Pagar_Detalhe::DefineLocalCobranca() {
    db::Query& q = titulo();
    if (q.field(u"ORIGEM").asText() != u"M")
        return;
    auto p = consulta(
        QStringLiteral("SELECT /*PRG #4044*/ p.codigo_empresa_local, e.razao_social FROM "
                       "vorta_fin.parametro_local_cobranca p"
                       "  JOIN vorta_fis.empresa e ON e.codigo_empresa = p.codigo_empresa_local"
                       " WHERE p.codigo_empresa = :empresa AND upper(p.usuario) = upper(session_user)"));
    p->param(u"empresa").setValue(q.field(u"CODIGO_EMPRESA").value());
    p->open();
    const bool tem = !p->isEmpty();
    if (tem && (q.state() == db::Query::State::Insert || q.field(u"CODIGO_EMPRESA_LOCAL").asInteger() == 0)) {
        if (!editando())
            q.edit();
        q.field(u"CODIGO_EMPRESA_LOCAL").setValue(p->field(u"codigo_empresa_local").value());
        q.field(u"RAZAO_SOCIAL_LOCAL").setValue(p->field(u"razao_social").value());
    }
    DBEdit13->setEnabled(!tem);
    B_Local->setEnabled(!tem);
    corDeFundo(DBEdit13);
}

void TF_Titulo_Pagar_Detalhe::DBEdit15Exit() {
    db::Query& q = titulo();
    // A title only looked at keeps its species.
    if (!editando())
        return;
    db::Value descricao;
    if (!DBEdit15->text().trimmed().isEmpty()) {
        auto e = consulta(QStringLiteral(
            "SELECT /*PRG #4044*/ e.descricao FROM vorta_fin.especie_titulo e"
            " WHERE e.codigo_especie = :codigo AND EXISTS (SELECT 1 FROM vorta_fin.especie_titulo_usuario u"
            "   WHERE u.id_especie_titulo = e.sequencial_especie_titulo AND u.usuario = :usuario)"));
        e->param(u"codigo").setValue(q.field(u"CODIGO_ESPECIE").value());
        e->param(u"usuario").setText(UsuarioAtual().trimmed().toUpper());
        e->open();
        if (!e->isEmpty())
            descricao = e->field(u"descricao").value();
    }
    if (descricao.isNull()) {
        DBEdit15->clear();
        q.field(u"CODIGO_ESPECIE").clear();
        q.field(u"DESCRICAO_ESPECIE_TITULO").clear();
        ui::recusa(QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!"),
                   ui::MsgType::Information);
    }
    q.field(u"DESCRICAO_ESPECIE_TITULO").setValue(descricao);
}

void TF_Titulo_Pagar_Detalhe::DBEdit2Exit() {
    db::Query& q = titulo();
    if (DBEdit2->text().trimmed().isEmpty() || !editando())
        return;
    auto f = consulta(QStringLiteral(
        "SELECT /*PRG #4044*/ codigo_fornecedor, razao_social, cgc,"
        "       vorta_mat.situacao_fornecedor(codigo_fornecedor) situacao, tipo_pessoa, id_entidade"
        "  FROM vorta_mat.fornecedor WHERE codigo_fornecedor = :codigo AND situacao = 'A'"));
    f->param(u"codigo").setValue(q.field(u"CODIGO_FORNECEDOR").value());
    f->open();
    if (f->isEmpty()) {
        q.field(u"RAZAO_SOCIAL_FORNECEDOR").clear();
        // A code of no supplier is told here; an inactive one at the save.
        if (BuscaValor(QStringLiteral("vorta_mat.fornecedor"), QStringLiteral("codigo_fornecedor"),
                       QStringLiteral("codigo_fornecedor"), QString(), q.field(u"CODIGO_FORNECEDOR").value())
                .isNull()) {
            q.field(u"RAZAO_SOCIAL_FORNECEDOR").setValue(q.field(u"RAZAO_SOCIAL_FORNECEDOR").oldValue());
            framework::recusaCodigo(DBEdit2, QStringLiteral("Fornecedor"), q.field(u"CODIGO_FORNECEDOR"));
        }
        return;
    }
    q.field(u"RAZAO_SOCIAL_FORNECEDOR").setValue(f->field(u"razao_social").value());
    q.field(u"CGC_FORNECEDOR").setValue(f->field(u"cgc").value());
    q.field(u"TIPO_PESSOA_FORNECEDOR").setValue(f->field(u"tipo_pessoa").value());
    LegendaDocumentoFornecedor();
    if (!f->field(u"id_entidade").isNull() && EntidadeAtiva(f->field(u"id_entidade").asInteger()) == 0)
        ui::recusa(QStringLiteral(
                       "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de "
                       "Entidades! "),
                   ui::MsgType::Error);
    if (f->field(u"situacao").asText() == u"B") {
        ui::recusa(QStringLiteral("Não é possível realizar esta operação com um fornecedor bloqueado"),
                   ui::MsgType::Warning, QStringLiteral("Fornecedor bloqueado"), DBEdit2);
    }
}

// A person supplier's document is a CPF.
void TF_Titulo_Pagar_Detalhe::LegendaDocumentoFornecedor() {
    Label_CNPJ->setText(titulo().field(u"TIPO_PESSOA_FORNECEDOR").asText() == u"F" ? QStringLiteral("CPF")
                                                                                   : QStringLiteral("CNPJ"));
}

void TF_Titulo_Pagar_Detalhe::DBEdit18Exit() {
    db::Query& q = titulo();
    if (q.field(u"ORIGEM").asText() != u"T" || DBEdit18->text().trimmed().isEmpty())
        return;
    auto c = consulta(QStringLiteral(
        "SELECT /*PRG #4044*/ 1 FROM vorta_fin.contrato c"
        "  JOIN vorta_fin.tipo_contrato t ON t.id_tipo_contrato = c.id_tipo_contrato"
        " WHERE c.id_contrato = :contrato AND t.tipo IN ('FO', 'DP', 'CG')"
        "   AND coalesce(c.codigo_fornecedor, CAST(:fornecedor AS numeric)) = CAST(:fornecedor AS numeric)"));
    c->param(u"contrato").setValue(q.field(u"ID_CONTRATO").value());
    c->param(u"fornecedor").setValue(q.field(u"CODIGO_FORNECEDOR").value());
    c->open();
    if (c->isEmpty()) {
        ui::recusa(QStringLiteral("Este contrato não pertence a este fornecedor !"), ui::MsgType::Warning, {},
                   DBEdit18);
    }
}

void TF_Titulo_Pagar_Detalhe::DBEdit10Exit() {
    db::Query& q = titulo();
    if (DBEdit10->text().trimmed().isEmpty() || !editando())
        return;
    q.field(u"NOME_BANCO")
        .setValue(BuscaValor(QStringLiteral("vorta_fin.banco"), QStringLiteral("nome"),
                             QStringLiteral("codigo_banco"), QString(), q.field(u"CODIGO_BANCO").value()));
    if (BuscaValor(QStringLiteral("vorta_fin.banco"), QStringLiteral("codigo_banco"),
                   QStringLiteral("codigo_banco"), QString(), q.field(u"CODIGO_BANCO").value())
            .isNull()) {
        q.field(u"NOME_BANCO").setValue(q.field(u"NOME_BANCO").oldValue());
        framework::recusaCodigo(DBEdit10, QStringLiteral("Banco"), q.field(u"CODIGO_BANCO"));
    }
}

void TF_Titulo_Pagar_Detalhe::DBDateEdit2Exit() {
    db::Query& q = titulo();
    if (!editando() || !DBDateEdit3->isEnabled() || !q.field(u"DATA_VENCIMENTO").isNull())
        return;
    if (!q.field(u"DATA_VENCIMENTO_ORIGINAL").isNull())
        q.field(u"DATA_VENCIMENTO").setValue(q.field(u"DATA_VENCIMENTO_ORIGINAL").value());
}

void TF_Titulo_Pagar_Detalhe::DBDateEdit3Exit() {
    db::Query& q = titulo();
    if (q.field(u"DATA_VENCIMENTO").isNull()) {
        ui::recusa(QStringLiteral("Atenção! Informe a data de vencimento! "), ui::MsgType::Information, {},
                   DBDateEdit3);
    }
    DataDescontoExit();
}

// The discount's last day may not pass the due date: it is cleared, the user goes on.
void TF_Titulo_Pagar_Detalhe::DataDescontoExit() {
    db::Query& q = titulo();
    const QDate limite = dia(q.field(u"DATA_DESCONTO"));
    const QDate vencimento = dia(q.field(u"DATA_VENCIMENTO"));
    if (limite.isValid() && vencimento.isValid() && vencimento < limite) {
        ui::messageDlg(
            QStringLiteral("ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de "
                           "Vencimento do Título!"),
            ui::MsgType::Information, ui::Ok);
        if (editando())
            q.field(u"DATA_DESCONTO").clear();
        if (DBDateEdit4->isEnabled() && DBDateEdit4->isVisible())
            DBDateEdit4->setFocus();
        return;
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::RG_OrigemChange() {
    const QString origem = titulo().isOpen() ? titulo().field(u"ORIGEM").asText() : QString();
    const bool notas = origem == u"M" || origem == u"T" || origem == u"A";
    Label32->setVisible(notas);
    DBText_Emissao->setVisible(notas);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet6), notas);
    const bool contrato = origem == u"T" && titulo().field(u"CONTRATO_CAMBIO").asInteger() == 0;
    Label_Contrato->setVisible(contrato);
    DBEdit18->setVisible(contrato);
    B_Contrato->setVisible(contrato);
    const bool academico = origem == u"C";
    Label_Documento->setVisible(academico);
    dbdtDocumento->setVisible(academico);
    b_Matricula->setVisible(academico);
}

void TF_Titulo_Pagar_Detalhe::RG_OrigemClick() {
    db::Query& q = titulo();
    const int i = RG_Origem->itemIndex();
    const bool mostraNotas = i == 0 || i == 1 || i == 2;
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet6), mostraNotas);
    DBEdit20->setEnabled(!mostraNotas);
    if (i == 0 && editando())
        q.field(u"ORIGEM").setText(QStringLiteral("M"));
    if (q.state() == db::Query::State::Edit) {
        const bool replicacao = config("utiliza_replicacao_dados") == u"1";
        DBEdit20->setEnabled(!replicacao);
        DBEdit20->setReadOnly(replicacao);
        b_Empresa->setEnabled(!replicacao);
    }
    corDeFundo(DBEdit2);
    corDeFundo(DBEdit20);
    DefineLocalCobranca();
    RG_OrigemChange();
    if (i > 2 && Q_NotaEntrada->isOpen() && !Q_NotaEntrada->isEmpty()) {
        if (ui::messageDlg(
                QStringLiteral("As notas relacionadas ao título serão excluidas!\rConfirma a exclusão?"),
                ui::MsgType::Warning, ui::Yes | ui::No) != ui::mrYes) {
            RG_Origem->setItemIndex(oldOrigem);
            RG_Origem->setFocus();
            return;
        }
        // Unlinked in the title's own save, never before: cancelling keeps the links.
        notasADesvincular = q.field(u"SEQUENCIAL_TITULO_PAGAR").value();
        q.field(u"SEQUENCIAL_NOTA_ENTRADA").clear();
        Q_NotaEntrada->close();
    }
}

void TF_Titulo_Pagar_Detalhe::habilita_origem_previsao() {
    db::Query& q = titulo();
    const QString situacao = q.field(u"SITUACAO_APROVACAO").asText();
    if (q.state() != db::Query::State::Edit || q.field(u"ORIGEM").asText() != u"P" ||
        (situacao != u"N" && situacao != u"V"))
        return;
    for (QWidget* w :
         std::initializer_list<QWidget*>{DBDateEdit2, DBDateEdit3, DBEdit7, DBEdit1, DBEdit15, B_Especie,
                                         DBMemo1, DBMemo2, b_adiciona, b_modifica, b_exclui, RG_Origem})
        w->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{DBDateEdit3, DBEdit15})
        corDeFundo(w);
    for (int i = 0; i <= 6 && i < RG_Origem->items().size(); ++i)
        RG_Origem->button(i)->setEnabled(i == 3);
}

void TF_Titulo_Pagar_Detalhe::desabilita_origem_avulso() {
    if (!lista() || !lista()->ListaVisivel() || !titulo().isOpen())
        return;
    const QString origem = titulo().field(u"ORIGEM").asText();
    if (origem != u"D" && origem != u"P")
        return;
    for (int i : {0, 1, 2, 4, 5, 6})
        if (i < RG_Origem->items().size())
            RG_Origem->button(i)->setEnabled(false);
    RG_Origem->button(3)->setEnabled(true);
}

// Lookups --------------------------------------------------------------------------------------

namespace {

// Writes a picked value into the row and runs the field's exit rule.
void escolhe(db::Query& q, const char* campo, const db::Value& valor, const std::function<void()>& saida) {
    if (valor.isNull())
        return;
    if (!q.isEditing())
        q.edit();
    q.field(QString::fromLatin1(campo)).setValue(valor);
    if (saida)
        saida();
}

const char* const sqlEmpresas =
    "SELECT codigo_empresa \"Código Empresa\", razao_social \"Razão Social\" FROM vorta_fis.empresa"
    " WHERE codigo_empresa IN (SELECT codigo_empresa FROM vorta.empresas_permitidas) ORDER BY codigo_empresa";

} // namespace

void TF_Titulo_Pagar_Detalhe::b_EmpresaClick() {
    DBEdit20->setFocus();
    escolhe(titulo(), "CODIGO_EMPRESA",
            F_PesquisaGlobal5->Open(QString::fromUtf8(sqlEmpresas), 1, 2, 1, pgWordSearch, QString()),
            [this] { DBEdit20Exit(); });
}

void TF_Titulo_Pagar_Detalhe::B_LocalClick() {
    DBEdit13->setFocus();
    escolhe(titulo(), "CODIGO_EMPRESA_LOCAL",
            F_PesquisaGlobal5->Open(QString::fromUtf8(sqlEmpresas), 1, 2, 1, pgWordSearch, QString()),
            [this] { DBEdit13Exit(); });
}

void TF_Titulo_Pagar_Detalhe::B_EspecieClick() {
    DBEdit15->setFocus();
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query->close();
    p.Query->sql().clear();
    p.Query->sql().add(QStringLiteral("SELECT E.descricao \"Descrição\", E.Codigo_especie \"Código\""));
    p.Query->sql().add(QStringLiteral("  FROM VORTA_FIN.ESPECIE_TITULO E"));
    p.Query->sql().add(QStringLiteral(" WHERE EXISTS (SELECT 1 FROM vorta_fin.especie_titulo_usuario u"));
    p.Query->sql().add(QStringLiteral("   WHERE u.id_especie_titulo = e.sequencial_especie_titulo"));
    p.Query->sql().add(QStringLiteral("     AND u.usuario = upper(trim(session_user)))"));
    p.Query->sql().add(QStringLiteral(" ORDER BY descricao"));
    p.ResultField = 2;
    p.WordSearch = false;
    escolhe(titulo(), "CODIGO_ESPECIE", p.Open(), [this] { DBEdit15Exit(); });
}

void TF_Titulo_Pagar_Detalhe::b_FornecedorClick() {
    DBEdit2->setFocus();
    escolhe(titulo(), "CODIGO_FORNECEDOR",
            F_PesquisaGlobal5->Open(
                QStringLiteral("SELECT F.razao_social \"Nome\", F.codigo_fornecedor \"Código\","
                               " F.cgc \"CNPJ\", F.nome_fantasia \"Nome Fantasia\""
                               " FROM VORTA_MAT.Fornecedor F"
                               " JOIN vorta_ven.entidade e ON e.id_entidade = F.id_entidade"
                               " WHERE F.situacao = 'A'"),
                2, 1, 1, pgWordSearch, QString()),
            [this] { DBEdit2Exit(); });
}

void TF_Titulo_Pagar_Detalhe::B_ContratoClick() {
    DBEdit18->setFocus();
    // Only a whole number read from the row reaches the statement.
    const db::Field& f = titulo().field(u"CODIGO_FORNECEDOR");
    const QString fornecedor = f.isNull() ? QStringLiteral("NULL") : QString::number(f.asInteger());
    const db::Value contrato = F_PesquisaGlobal5->Open(
        QStringLiteral(
            "SELECT C.id_contrato \"Contrato\", C.descricao \"Descrição\","
            " NVL(C.codigo_fornecedor, %1) \"Fornecedor\""
            " FROM vorta_fin.contrato C JOIN vorta_fin.tipo_contrato T ON T.id_tipo_contrato = "
            "C.id_tipo_contrato"
            " WHERE T.tipo IN ('FO', 'DP', 'CG') AND (C.codigo_fornecedor = %1 OR C.codigo_fornecedor IS "
            "NULL) ORDER BY C.id_contrato")
            .arg(fornecedor),
        1, 2, 1, pgWordSearch, QString());
    escolhe(titulo(), "ID_CONTRATO", contrato, nullptr);
}

void TF_Titulo_Pagar_Detalhe::b_MatriculaClick() {
    dbdtDocumento->setFocus();
    // Enrolments in courses of the title's company; only a whole number read from the row reaches the
    // statement.
    const db::Field& f = titulo().field(u"CODIGO_EMPRESA");
    const QString empresa = f.isNull() ? QStringLiteral("NULL") : QString::number(f.asInteger());
    const db::Value matricula = F_PesquisaGlobal5->Open(
        QStringLiteral(
            "SELECT M.numero_matricula \"Matricula\", M.nome_aluno \"Aluno\", S.descricao \"Série\","
            " C.descricao \"Curso\""
            " FROM vorta_acad.matricula M JOIN vorta_acad.serie S ON S.id_serie = M.id_serie"
            " JOIN vorta_acad.curso C ON C.id_curso = S.id_curso"
            " WHERE C.codigo_empresa = %1 ORDER BY M.nome_aluno, M.numero_matricula")
            .arg(empresa),
        1, 2, 1, pgWordSearch, QString());
    if (matricula.isNull())
        return;
    if (!editando())
        titulo().edit();
    titulo().field(u"DOCUMENTO").setText(QString::number(matricula.asInteger()));
}

void TF_Titulo_Pagar_Detalhe::b_BancoClick() {
    DBEdit10->setFocus();
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query->close();
    p.Query->sql().clear();
    p.Query->sql().add(QStringLiteral("SELECT Nome \"Banco\", Codigo_Banco \"Código\" FROM VORTA_FIN.Banco"));
    p.Query->sql().add(QStringLiteral(" WHERE Nome LIKE :WordSearch ORDER BY Nome"));
    p.ResultField = 2;
    p.WordSearch = true;
    escolhe(titulo(), "CODIGO_BANCO", p.Open(), [this] { DBEdit10Exit(); });
}

void TF_Titulo_Pagar_Detalhe::b_indiceClick() {
    DBEdit4->setFocus();
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query->close();
    p.Query->sql().clear();
    p.Query->sql().add(
        QStringLiteral("SELECT descricao \"Descricao\", codigo_indice \"Código\" FROM VORTA_FIN.Indice"));
    p.ResultField = 2;
    p.WordSearch = false;
    escolhe(titulo(), "CODIGO_INDICE", p.Open(), [this] { DBEdit4Exit(); });
}

// Values ------------------------------------------------------------------------------------

db::Decimal TF_Titulo_Pagar_Detalhe::ApuraValorLiquido(db::Query& t, const QDate& hoje) {
    if (!t.field(u"DATA_BAIXA").isNull())
        return {};
    const db::Decimal valor = dec(t.field(u"VALOR"));
    const db::Decimal abatimento = dec(t.field(u"ABATIMENTO"));
    const db::Decimal zero;
    const db::Decimal base = abatimento > zero ? valor - abatimento : valor;

    // Without an original due date nothing is late.
    const QDate original = dia(t.field(u"DATA_VENCIMENTO_ORIGINAL"));
    db::Decimal multa, juros;
    if (original.isValid()) {
        QDate referencia = original;
        if (hoje.dayOfWeek() == Qt::Monday) {
            if (referencia.dayOfWeek() == Qt::Saturday)
                referencia = referencia.addDays(2);
            else if (referencia.dayOfWeek() == Qt::Sunday)
                referencia = referencia.addDays(1);
        }
        if (hoje > referencia) {
            if (dec(t.field(u"MULTA")) > zero)
                multa = dec(t.field(u"MULTA"));
            if (dec(t.field(u"MORA_DIARIA")) > zero)
                juros = db::Decimal(referencia.daysTo(hoje)) * dec(t.field(u"MORA_DIARIA"));
        }
    }
    const db::Decimal valorJuros = dec(t.field(u"VALOR_JUROS")) > zero ? dec(t.field(u"VALOR_JUROS")) : zero;
    const db::Decimal bruto = base + multa + juros + valorJuros;

    db::Decimal desconto;
    const QDate limite = dia(t.field(u"DATA_DESCONTO"));
    if (limite.isValid() && limite >= hoje && dec(t.field(u"DESCONTO")) > zero)
        desconto = t.field(u"DESC_TIPO_DESCONTO").asText() == u"%"
                       ? dec(t.field(u"DESCONTO")) * db::Decimal::parse(u"0.01") * valor
                       : dec(t.field(u"DESCONTO"));
    db::Decimal diario;
    if (original.isValid() && original > hoje && dec(t.field(u"DESCONTO_DIARIO")) > zero)
        diario = dec(t.field(u"DESCONTO_DIARIO")) * db::Decimal(hoje.daysTo(original));

    db::Decimal liquido;
    if (!(abatimento > zero))
        liquido = bruto - desconto - diario;
    else
        liquido = desconto > zero ? bruto - desconto : bruto - diario;
    return liquido + dec(t.field(u"TAXA_BOLETO"));
}

void TF_Titulo_Pagar_Detalhe::Calcula_Valor_Liquido() {
    db::Query& q = titulo();
    abre(Q_ValorAtualizado, "sequencial_titulo_pagar", q.field(u"SEQUENCIAL_TITULO_PAGAR").value());
    if (!editando())
        return;
    q.field(u"VALOR_ATUALIZADO")
        .setValue(Q_ValorAtualizado->isEmpty() ? db::Value()
                                               : Q_ValorAtualizado->field(u"valor_atualizado").value());
    q.field(u"VALOR_LIQUIDO").setDecimal(ApuraValorLiquido(q, QDate::currentDate()));
}

void TF_Titulo_Pagar_Detalhe::dbMultaPercExit() {
    db::Query& q = titulo();
    if (editando() && dec(q.field(u"JUROS_MULTA")) > db::Decimal())
        q.field(u"MULTA").setDecimal(
            (dec(q.field(u"JUROS_MULTA")) * dec(q.field(u"VALOR")) * db::Decimal::parse(u"0.01"))
                .roundHalfAwayFromZero(6));
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::dbMoraPercExit() {
    db::Query& q = titulo();
    if (editando()) {
        if (dec(q.field(u"JUROS_MORA")) > db::Decimal())
            q.field(u"MORA_DIARIA")
                .setDecimal(
                    (dec(q.field(u"JUROS_MORA")) * dec(q.field(u"VALOR")) * db::Decimal::parse(u"0.01"))
                        .roundHalfAwayFromZero(6));
        if (!dec(q.field(u"MORA_DIARIA")).isZero() && !dec(q.field(u"VALOR_JUROS")).isZero())
            q.field(u"VALOR_JUROS").setInteger(0);
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit12Exit() {
    db::Query& q = titulo();
    if (editando() && !dec(q.field(u"VALOR_JUROS")).isZero() && !dec(q.field(u"MORA_DIARIA")).isZero()) {
        q.field(u"MORA_DIARIA").setInteger(0);
        q.field(u"JUROS_MORA").setInteger(0);
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::VuviveDBCalcEdit4Exit() {
    db::Query& q = titulo();
    if (editando()) {
        if (!dec(q.field(u"DESCONTO")).isZero()) {
            DBDateEdit4->setEnabled(true);
            DBComboBox1->setEnabled(true);
            corDeFundo(DBComboBox1);
            if (!dec(q.field(u"DESCONTO_DIARIO")).isZero())
                q.field(u"DESCONTO_DIARIO").setInteger(0);
        } else {
            q.field(u"DATA_DESCONTO").clear();
            DBDateEdit4->setEnabled(false);
            DBComboBox1->setEnabled(false);
            corDeFundo(DBComboBox1);
        }
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBComboBox1Exit() {
    db::Query& q = titulo();
    if (editando()) {
        if (!dec(q.field(u"DESCONTO")).isZero()) {
            DBDateEdit4->setEnabled(true);
            if (!dec(q.field(u"DESCONTO_DIARIO")).isZero())
                q.field(u"DESCONTO_DIARIO").setInteger(0);
        } else {
            q.field(u"DATA_DESCONTO").clear();
            DBDateEdit4->setEnabled(false);
        }
        q.field(u"TIPO_DESCONTO")
            .setText(q.field(u"DESC_TIPO_DESCONTO").asText() == u"$" ? QStringLiteral("V")
                                                                     : QStringLiteral("P"));
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit16Exit() {
    db::Query& q = titulo();
    if (editando() && dec(q.field(u"DESCONTO_DIARIO")) > db::Decimal() &&
        dec(q.field(u"DESCONTO")) > db::Decimal()) {
        q.field(u"DESCONTO").setInteger(0);
        q.field(u"DATA_DESCONTO").clear();
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::dbEdtTaxaBoletoExit() {
    if (editando() && !dec(titulo().field(u"TAXA_BOLETO")).isZero())
        Calcula_Valor_Liquido();
}

db::Value TF_Titulo_Pagar_Detalhe::BuscaValorIndice(const db::Value& indice) {
    auto v = consulta(
        QStringLiteral("SELECT vorta_fin.valor_indice(CAST(:INDICE AS numeric), CAST(:DATA AS timestamp))"
                       " valor FROM dual"));
    v->param(u"INDICE").setValue(indice);
    v->param(u"DATA").setDateTime(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
    v->open();
    return v->field(u"valor").value();
}

void TF_Titulo_Pagar_Detalhe::DBEdit7Exit() {
    db::Query& q = titulo();
    if (GeraCustoTituloPagar)
        GeraCustoTituloPagar();
    dbMultaPercExit();
    dbMoraPercExit();
    if (q.state() != db::Query::State::Insert)
        return;
    Q_Cotacao->close();
    Q_Cotacao->param(u"ORIGEM").setText(RG_Origem->valueOf(RG_Origem->itemIndex()));
    Q_Cotacao->param(u"VALOR").setValue(q.field(u"VALOR_CAMBIO").value());
    Q_Cotacao->param(u"HOJE").setValue(q.field(u"DATA_EMISSAO").value());
    Q_Cotacao->param(u"CODIGO_INDICE").setValue(q.field(u"CODIGO_INDICE").value());
    Q_Cotacao->open();
    for (const char* c : {"VALOR_CAMBIO", "COTACAO_HOJE"})
        Q_Cotacao->fieldOptions(QString::fromLatin1(c)).displayFormat = QStringLiteral(",0.00");
    const db::Value cotacao = BuscaValorIndice(q.field(u"CODIGO_INDICE").value());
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
        if (q.field(u"CODIGO_INDICE").asInteger() != 1) {
            q.field(u"VALOR_TOTAL").setDecimal(valor);
            q.field(u"VALOR_TITULO").setDecimal(valor * v);
        } else {
            q.field(u"VALOR_TOTAL").setDecimal(valor * v);
            q.field(u"VALOR_TITULO").setDecimal(valor);
        }
        q.field(u"VALOR_ATUALIZADO").setDecimal(valor * v);
    }
    q.field(u"VALOR_ABERTO").setDecimal(valor);
    q.field(u"VALOR_CAMBIO").setValue(Q_Cotacao->field(u"valor_cambio").value());
    q.field(u"COTACAO_HOJE").setValue(Q_Cotacao->field(u"cotacao_hoje").value());
}

void TF_Titulo_Pagar_Detalhe::DBEdit4Exit() {
    db::Query& q = titulo();
    if (editando()) {
        if (!DBEdit4->text().trimmed().isEmpty()) {
            const db::Value existe =
                BuscaValor(QStringLiteral("vorta_fin.indice"), QStringLiteral("codigo_indice"),
                           QStringLiteral("codigo_indice"), QString(), q.field(u"CODIGO_INDICE").value());
            q.field(u"DESCRICAO_INDICE")
                .setValue(BuscaValor(QStringLiteral("vorta_fin.indice"), QStringLiteral("descricao"),
                                     QStringLiteral("codigo_indice"), QString(),
                                     q.field(u"CODIGO_INDICE").value()));
            if (existe.isNull()) {
                q.field(u"DESCRICAO_INDICE").setValue(q.field(u"DESCRICAO_INDICE").oldValue());
                framework::recusaCodigo(DBEdit4, QStringLiteral("Moeda"), q.field(u"CODIGO_INDICE"));
            }
        } else {
            ui::messageDlg(QStringLiteral("Moeda Inválida"), ui::MsgType::Warning, ui::Ok);
            DBEdit4->setFocus();
        }
        const QString formato = q.fieldOptions(u"VALOR").displayFormat;
        for (const char* c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"})
            q.fieldOptions(QString::fromLatin1(c)).displayFormat = formato;
    }
    const db::Value indice = q.field(u"CODIGO_INDICE").value();
    const bool estrangeira = !indice.isNull() && indice.asText() != config("MOEDA_NACIONAL") &&
                             indice.asText() != config("MOEDA_ESTRANGEIRA1");
    if (estrangeira) {
        auto c = consulta(QStringLiteral("SELECT concat(to_char(current_date, 'DD/MM/YYYY'), ' - ',"
                                         " replace(to_char(vorta_fin.valor_indice(CAST(:indice AS numeric), "
                                         "CAST(current_date AS timestamp)),"
                                         " 'FM9990D000'), '.', ',')) cotacao_dia FROM dual"));
        c->param(u"indice").setValue(indice);
        c->open();
        if (!editando())
            q.edit();
        q.field(u"COTACAO_DIA").setValue(c->field(u"cotacao_dia").value());
    }
    Label45->setVisible(estrangeira);
    DBText28->setVisible(estrangeira);
    MostraFechamentoCambio();
    PaineisMoeda();
}

void TF_Titulo_Pagar_Detalhe::MostraFechamentoCambio() {
    db::Query& q = titulo();
    bool mostra = false;
    try {
        auto c = consulta(QStringLiteral("SELECT /*PRG #4044*/ moeda_nacional FROM vorta.config_vorta"));
        c->open();
        if (!c->isEmpty())
            mostra = q.field(u"CODIGO_INDICE").asText() != c->field(u"moeda_nacional").asText();
    } catch (const db::Error&) {
        // The panel only informs: a failed read hides it and changes nothing.
        pnlFechamentoCambio->setVisible(false);
        return;
    }
    pnlFechamentoCambio->setVisible(mostra);
    // A national title has no exchange closing; a view-only title is left as stored.
    if (!mostra && editando()) {
        if (!q.field(u"DATA_FECHAMENTO_CAMBIO").isNull())
            q.field(u"DATA_FECHAMENTO_CAMBIO").clear();
        if (!dec(q.field(u"VALOR_FECHAMENTO_CAMBIO")).isZero())
            q.field(u"VALOR_FECHAMENTO_CAMBIO").setInteger(0);
    }
}

// Payment history ---------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::CarregaBaixas() {
    HistoricoPagamento->CarregaBaixas();
}

void TF_Titulo_Pagar_Detalhe::PaineisMoeda() {
    HistoricoPagamento->PaineisMoeda();
}

void TF_Titulo_Pagar_Detalhe::LegendasMoeda() {
    HistoricoPagamento->LegendasMoeda();
}

// Payee ------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::btnFavorecidoClick() {
    db::Query& q = titulo();
    if (q.field(u"CODIGO_FORNECEDOR").isNull())
        ui::recusa(QStringLiteral("Informe o Fornecedor!"), ui::MsgType::Error);
    edtFavorecido->setFocus();
    const QString fornecedor = QString::number(q.field(u"CODIGO_FORNECEDOR").asInteger());
    const db::Value favorecido = F_PesquisaGlobal5->Open(
        QStringLiteral(
            "SELECT F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Razão Social\","
            " CCE.CONTA || '-' || CCE.DIGITO_CONTA \"Conta\","
            " CCE.AGENCIA || '-' || CCE.DIGITO_AGENCIA \"Agência\", F.CGC \"CNPJ\""
            " FROM VORTA_FIN.CONTA_CORRENTE_ENTIDADE CCE, VORTA_MAT.FORNECEDOR F, VORTA_MAT.FORNECEDOR F2"
            " WHERE CCE.ID_ENTIDADE_FAVORECIDO = F.ID_ENTIDADE AND CCE.ID_ENTIDADE = F2.ID_ENTIDADE"
            " AND F2.CODIGO_FORNECEDOR = %1")
            .arg(fornecedor),
        1, 2, 3, pgWordSearch, QString());
    escolhe(q, "CODIGO_FAVORECIDO", favorecido, [this] { edtFavorecidoExit(); });
}

void TF_Titulo_Pagar_Detalhe::edtFavorecidoExit() {
    db::Query& q = titulo();
    const db::Field& codigo = q.field(u"CODIGO_FAVORECIDO");
    if (codigo.isNull() || codigo.asInteger() == 0)
        return;
    // Every value is bound: the supplier joins the condition as a parameter.
    auto r = consulta(QStringLiteral(
        "SELECT /*PRG #4044*/ F.ID_ENTIDADE, F.RAZAO_SOCIAL, F.CGC, F.TIPO_PESSOA, CCE.CODIGO_BANCO,"
        "       CCE.AGENCIA, CCE.DIGITO_AGENCIA, CCE.CONTA,"
        "       CCE.DIGITO_CONTA, B.NOME NOME_BANCO, CCE.TIPO_PESSOA_FAVORECIDO"
        "  FROM VORTA_FIN.CONTA_CORRENTE_ENTIDADE CCE, VORTA_MAT.FORNECEDOR F, VORTA_MAT.FORNECEDOR F2,"
        "       VORTA_FIN.BANCO B"
        " WHERE F.CODIGO_FORNECEDOR = :favorecido"
        "   AND (CCE.CODIGO_BANCO = B.CODIGO_BANCO AND CCE.ID_ENTIDADE_FAVORECIDO = F.ID_ENTIDADE"
        "        AND CCE.ID_ENTIDADE = F2.ID_ENTIDADE AND F2.CODIGO_FORNECEDOR = :fornecedor)"
        " ORDER BY CCE.ID_CONTA_CORRENTE_ENTIDADE"));
    r->param(u"favorecido").setValue(codigo.value());
    r->param(u"fornecedor").setValue(q.field(u"CODIGO_FORNECEDOR").value());
    r->open();
    const char* const campos[] = {
        "RAZAO_FAVORECIDO",           "CGC_FAVORECIDO",       "BANCO_FAV",
        "CODIGO_AGENCIA_FAV",         "CONTA_CORRENTE_FAV",   "CODIGO_BANCO_FAVORECIDO_CCE",
        "TIPO_PESSOA_FAVORECIDO_CCE", "CONTA_FAVORECIDO_CCE", "DIGITO_CONTA_FAVORECIDO_CCE",
        "AGENCIA_FAVORECIDO_CCE",     "DIGITO_AGENCIA_CCE"};
    if (r->isEmpty()) {
        for (const char* c : campos)
            q.field(QString::fromLatin1(c)).clear();
        ui::recusa(QStringLiteral("Favorecido inválido, ou não ativo no Sistema!"), ui::MsgType::Warning);
    }
    const auto t = [&](const char* c) { return r->field(QString::fromLatin1(c)).asText(); };
    q.field(u"RAZAO_FAVORECIDO").setText(t("razao_social"));
    q.field(u"CGC_FAVORECIDO").setText(t("cgc"));
    q.field(u"BANCO_FAV").setText(t("codigo_banco") + QStringLiteral("-") + t("nome_banco"));
    q.field(u"CODIGO_AGENCIA_FAV").setText(t("agencia") + QStringLiteral("-") + t("digito_agencia"));
    q.field(u"CONTA_CORRENTE_FAV").setText(t("conta") + QStringLiteral("-") + t("digito_conta"));
    q.field(u"CODIGO_BANCO_FAVORECIDO_CCE").setText(t("codigo_banco"));
    q.field(u"TIPO_PESSOA_FAVORECIDO_CCE").setText(t("tipo_pessoa_favorecido"));
    q.field(u"CONTA_FAVORECIDO_CCE").setText(t("conta"));
    q.field(u"DIGITO_CONTA_FAVORECIDO_CCE").setText(t("digito_conta"));
    q.field(u"AGENCIA_FAVORECIDO_CCE").setText(t("agencia"));
    q.field(u"DIGITO_AGENCIA_CCE").setText(t("digito_agencia"));
    MascaraFavorecido();
}

void TF_Titulo_Pagar_Detalhe::MascaraFavorecido() {
    const QString tipo = titulo().field(u"TIPO_PESSOA_FAVORECIDO_CCE").asText();
    lblCNPJ->setText(tipo == u"J" ? QStringLiteral("CNPJ") : QStringLiteral("CPF"));
    Q_Aux->close();
    Q_Aux->param(u"TIPO_ENTIDADE").setText(tipo == u"J" ? QStringLiteral("J") : QStringLiteral("F"));
    Q_Aux->open();
    // The configuration writes its masks with 9 for a digit, as the edit takes them.
    const QString mascara = Q_Aux->field(u"mascara").asText();
    txtCNPJ->setInputMask(mascara.isEmpty() ? QString() : mascara + QStringLiteral(";_"));
}

// The first title, opened from the list.
VORTA_FORM(TF_Titulo_Pagar_Detalhe) {
    AbreListaTitulos(owner)->B_AlteraClick();
    return nullptr;
}
