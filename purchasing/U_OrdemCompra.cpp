#include "U_OrdemCompra.h"

#include "U_OrdemCompraDetalhe.h"
#include "U_OrdemCompraPesquisa.h"
#include "U_OrdemCompraRegistro.h"
#include "U_OrdemCompraRegras.h"
#include "U_SituacaoOrdemCompra.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBPlanner.h"
#include "platform/ui/DataControls.h"
#include "runtime/U_VORTA.h"
#include "runtime/U_VORTA_Controles.h"

#include <QLabel>

QPointer<TF_OrdemCompra> F_OrdemCompra;

namespace {

// Days shown before and after the base date.
constexpr int DiasAntes = 14;
constexpr int DiasDepois = 14;

void glifo(ui::SpeedButton* botao, const QLabel* imagem) {
    botao->setGlyph(imagem->pixmap());
    botao->setProperty("glyph", imagem->objectName());
}

} // namespace

TF_OrdemCompra::TF_OrdemCompra(QWidget* owner)
    : TCF_OrdemCompra(owner), Regras(new TOrdemCompraRegras(*Registro, this)) {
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
    Regras->Instala();
    ligaEstados();
    MainTable->afterOpen = [this](db::Query&) { MainTableAfterOpen(); };
    MainTable->afterPost = [this](db::Query&) { MainTableAfterPost(); };
    MainTable->afterDelete = [this](db::Query&) { MainTableAfterDelete(); };
    MainTable->afterScroll = [this](db::Query&) { MainTableAfterScroll(); };
    Q_Parametro_Compra->afterOpen = [this](db::Query&) { Q_Parametro_CompraAfterOpen(); };
    B_Pesquisa_Principal->onClick = [this] { B_Pesquisa_PrincipalClick(); };
    DBLookupComboBox1->onCloseUp = [this] { DBLookupComboBox1CloseUp(); };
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
    if (F_OrdemCompra == this)
        F_OrdemCompra = nullptr;
}

void TF_OrdemCompra::FormCreate() {
    PreparaTotalOrdemCompra(*Q_TotalOrdemCompra);
    F_OrdemCompraPesquisa = new TF_OrdemCompraPesquisa(this, MainTable, Q_TotalOrdemCompra, Q_Empresa);
}

void TF_OrdemCompra::FormDestroy() {
    delete F_OrdemCompraPesquisa.data();
}

std::int64_t TF_OrdemCompra::EmpresaSelecionada() const {
    return Q_Empresa->isOpen() && !Q_Empresa->isEmpty() ? Q_Empresa->field(u"codigo_empresa").asInteger() : 0;
}

std::int64_t TF_OrdemCompra::LinhaSelecionada() const {
    return Q_Empresa->isOpen() && !Q_Empresa->isEmpty() ? Q_Empresa->field(u"id_linha_producao").asInteger()
                                                        : 0;
}

bool TF_OrdemCompra::Aprovador() const {
    return Q_Parametros->isOpen() && !Q_Parametros->isEmpty() &&
           Q_Parametros->field(u"APROVACAO_ORDEM_COMPRA").asInteger() == 1 && PermissaoAprovacao();
}

bool TF_OrdemCompra::PermissaoAprovacao() const {
    if (!Q_Permissao->isOpen())
        return false;
    for (int linha = 0; linha < Q_Permissao->recordCount(); ++linha)
        if (Q_Permissao->valueAt(linha, Q_Permissao->field(u"USUARIO").index()).asText() == usuario_)
            return true;
    return false;
}

void TF_OrdemCompra::FormShow() {
    TCF_OrdemCompra::FormShow();
    Q_Empresa->close();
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
    Registro->FiltroPadrao(empresa, LinhaSelecionada(), DBPeriodSource1->startDate(),
                           DBPeriodSource1->endDate());
    MainTable->open();
    ReposicionarCalendario();
}

void TF_OrdemCompra::ReposicionarCalendario() {
    const QDate base = cxDatePeriodo->date();
    db::Query mes;
    mes.setDatabaseName(QStringLiteral("Data_Base"));
    mes.sql().add(
        QStringLiteral("select /*PRG# 7173*/ to_char(:data,'MM') mes_inicial, to_char(:data,'YYYY') "
                       "ano_inicial,"));
    mes.sql().add(QStringLiteral("       date_trunc('month', CAST(:data AS timestamp)) primeiro_dia,"));
    mes.sql().add(
        QStringLiteral("       date_trunc('month', CAST(:data AS timestamp)) + interval '1 month' - "
                       "interval '1 day' ultimo_dia,"));
    mes.sql().add(QStringLiteral("       to_char(:data,'DD') dia"));
    mes.sql().add(QStringLiteral("  from dual"));
    mes.param(u"data").setDateTime(base.startOfDay());
    mes.open();
    DBPlanner2->displayMonth = static_cast<int>(mes.field(u"mes_inicial").asInteger());
    DBPlanner2->displayYear = static_cast<int>(mes.field(u"ano_inicial").asInteger());
    if (DBPeriodSource1->startDate() != base.addDays(-DiasAntes) ||
        DBPeriodSource1->endDate() != base.addDays(DiasDepois))
        DBPeriodSource1->setPeriod(base.addDays(-DiasAntes), base.addDays(DiasDepois));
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
    const TOperacaoDetalhe operacao = sender == B_Exclui   ? TOperacaoDetalhe::Exclui
                                      : sender == B_Altera ? TOperacaoDetalhe::Altera
                                                           : TOperacaoDetalhe::Novo;
    AbreOrdemCompraDetalhe(*Regras, operacao);
    if (operacao == TOperacaoDetalhe::Exclui)
        B_LocalizaClick();
}

void TF_OrdemCompra::B_Pesquisa_PrincipalClick() {
    if (!F_OrdemCompraPesquisa)
        return;
    F_OrdemCompraPesquisa->show();
    F_OrdemCompraPesquisa->raise();
    F_OrdemCompraPesquisa->activateWindow();
}

void TF_OrdemCompra::DBPlanner2ItemDblClick() {
    if (B_Altera->isEnabled())
        B_Altera->click();
}

void TF_OrdemCompra::DBPlanner2ItemMove(const ui::PlannerItem& item, const QDate& dia) {
    db::Query& ordem = *MainTable;
    if (!(ordem.field(u"Número Ordem Compra").value() == item.key) &&
        !ordem.locate(QStringLiteral("Número Ordem Compra"), {item.key}))
        return;
    ordem.edit();
    ordem.field(u"Data Abate").setDateTime(dia.startOfDay());
    // The save validation runs on the post; refused, the row stays in edit.
    ordem.post();
    try {
        ordem.applyUpdates();
    } catch (...) {
        // Not stored: the card goes back to the day the database holds.
        ordem.cancelUpdates();
        throw;
    }
    ordem.commitUpdates();
}

void TF_OrdemCompra::DBPeriodSource1FieldsToItem(const ui::PlannerRecord& ordem, ui::PlannerItem& item) {
    if (const TSituacaoOrdemCompra* s = SituacaoOrdemCompra(ordem.value(u"Situação").asText()))
        item.fontColor = s->cor;
    const bool fechamentoPrevisao =
        Q_Parametro_Compra->isOpen() && !Q_Parametro_Compra->isEmpty() &&
        Q_Parametro_Compra->field(u"UTILIZA_FECHAMENTO_PREVISAO").asInteger() == 1;
    if (fechamentoPrevisao && ordem.value(u"SITUACAO_ESCALA_OC").asText() == QLatin1String("F"))
        item.color = DBPlanner2->palette().color(QPalette::Button);
}

void TF_OrdemCompra::DBLookupComboBox1CloseUp() {
    B_Localiza->click();
}

void TF_OrdemCompra::MainTableAfterScroll() {
    AtivaBotoes(*MainTable);
    const QString escala =
        MainTable->isEmpty() ? QString() : MainTable->field(u"SITUACAO_ESCALA_OC").asText();
    if (escala != QLatin1String("P")) {
        btnFecharPrevisao->setCaption(QStringLiteral("&Reabrir Previsão Abate"));
        btnFecharPrevisao->setHint(QStringLiteral("Reabrir previsão de Escala de Abate por linha"));
    } else {
        btnFecharPrevisao->setCaption(QStringLiteral("&Fechar Previsão Abate"));
        btnFecharPrevisao->setHint(QStringLiteral("Fechar previsão de Escala de Abate por linha"));
    }
}

void TF_OrdemCompra::MainTableAfterOpen() {
    TCF_OrdemCompra::MainTableAfterOpen();
    for (const char16_t* campo :
         {u"Distância Terra", u"Distância Asfalto", u"Distância Total", u"Valor Total", u"ALIQUOTA_ICMS",
          u"REDUCAO_ICMS", u"VALOR_ICMS", u"VALOR_FUNRURAL", u"ALIQUOTA_FUNRURAL", u"KM_FRETE",
          u"VALOR_TOTAL_FRETE", u"TOTAL_PAUTA", u"CABECA", u"VALOR_COMISSAO", u"RENDIMENTO_NEGOCIADO",
          u"RENDIMENTO_REAL", u"PREJUIZO_LUCRO_LOTE", u"AUMENTO_DIMINUICAO_CUSTO"})
        MainTable->fieldOptions(campo).displayFormat = QStringLiteral("##,###,##0.00");
    for (const char16_t* campo :
         {u"PESO_ORIGEM", u"PESO_LIQUIDO_BALANCAO", u"QUEBRA_PESO_VIAGEM_CB", u"QUEBRA_SOBRA_CB"})
        MainTable->fieldOptions(campo).displayFormat = QStringLiteral("##,###,##0.000");
}

void TF_OrdemCompra::Q_Parametro_CompraAfterOpen() {
    btnFecharPrevisao->setVisible(!Q_Parametro_Compra->isEmpty() &&
                                  Q_Parametro_Compra->field(u"UTILIZA_FECHAMENTO_PREVISAO").asInteger() == 1);
    ReorganizaBarraFerramentas(ToolBar1);
}

void TF_OrdemCompra::InsereLog(const QString& tipo, std::int64_t idOrdemCompraGado) {
    Registro->InsereLog(tipo, idOrdemCompraGado);
}

void TF_OrdemCompra::AtivaBotoes(db::Query& ordem) {
    if (!ordem.isOpen() || ordem.isEmpty())
        return;
    // Per state: Fechar and Cancelar enabled, Aprovar enabled for an
    // approver, then the glyph and hint of each of the four buttons.
    struct Botao {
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
        SpeedButton3->setEnabled(false);
        SpeedButton4->setEnabled(e.aprovar && Aprovador());
        ui::SpeedButton* botoes[] = {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4};
        for (int i = 0; i < 4; ++i) {
            glifo(botoes[i], this->*(e.botoes[i].imagem));
            botoes[i]->setHint(QString::fromUtf8(e.botoes[i].dica));
        }
        return;
    }
}
