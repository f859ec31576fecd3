#include "C_OrdemCompraDetalhe.h"

#include "framework/Posicionamento.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ListBox.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

using framework::label;
using framework::place;

namespace {

const QString Programa = QStringLiteral("/*PRG# 3362*/");

db::Query* consulta(QObject* owner, const char* nome, std::initializer_list<const char*> linhas) {
    auto* q = new db::Query(owner);
    q->setObjectName(QString::fromLatin1(nome));
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->sql().add(Programa);
    for (const char* l : linhas)
        q->sql().add(QString::fromUtf8(l));
    return q;
}

template <class Control> Control* liga(Control* c, db::DataSource* source, const char* campo) {
    c->setDataSource(source);
    c->setDataField(QString::fromUtf8(campo));
    return c;
}

ui::SpeedButton* botao(QWidget* parent, const char* nome, const QString& caption, const QString& hint,
                       int left, int top, int width = 24, int height = 24) {
    auto* b = new ui::SpeedButton(caption, hint, parent);
    return place(b, nome, left, top, width, height);
}

// The search button beside a code edit.
ui::SpeedButton* pesquisa(QWidget* parent, const char* nome, const QString& hint, int left, int top) {
    ui::SpeedButton* b = botao(parent, nome, QStringLiteral("..."), hint, left, top);
    b->setIcon(b->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    return b;
}

ui::DBCheckBox* caixa(QWidget* parent, const char* nome, const QString& caption, db::DataSource* source,
                      const char* campo, int left, int top, int width) {
    auto* c = place(new ui::DBCheckBox(parent), nome, left, top, width, 22);
    c->setText(caption);
    c->setValueChecked(QStringLiteral("1"));
    c->setValueUnchecked(QStringLiteral("0"));
    return liga(c, source, campo);
}

} // namespace

TCF_OrdemCompraDetalhe::TCF_OrdemCompraDetalhe(QWidget* owner, db::DataSource* source)
    : TF_DetailGrid5(owner),
      SpeedButton25(addToolButton(QStringLiteral("SpeedButton25"), QStringLiteral("&Fechar"),
                                  QStringLiteral("Fecha Ordem Compra"))),
      SpeedButton28(addToolButton(QStringLiteral("SpeedButton28"), QStringLiteral("&Cancelar"),
                                  QStringLiteral("Cancela Aprovação"))),
      SpeedButton38(addToolButton(QStringLiteral("SpeedButton38"), QStringLiteral("A&provar"),
                                  QStringLiteral("Aprova Ordem Compra"))),
      btnModificar(addToolButton(QStringLiteral("btnModificar"), QStringLiteral("&Modificar"),
                                 QStringLiteral("Modificar Ordem de Compra Aprovada"))) {
    // The state buttons carry their glyph beside the caption.
    for (ui::SpeedButton* b : {SpeedButton25, SpeedButton28, SpeedButton38}) {
        b->setIcon(b->style()->standardIcon(QStyle::SP_DialogApplyButton));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->resize(std::max(b->sizeHint().width(), 96), b->height());
    }
    setObjectName(QStringLiteral("F_OrdemCompraDetalhe"));
    setWindowTitle(QStringLiteral("Detalhe das Ordens de Compra de Matéria Prima"));
    resize(1000, 720);

    // --- header ---------------------------------------------------------------
    pnlCabecalho = place(new ui::Panel(ClientArea), "pnlCabecalho", 0, 0, 990, 200);
    pnlCabecalho->setFixedHeight(200);
    QWidget* h = pnlCabecalho;
    label(h, "lblNumero", QStringLiteral("Número"), 8, 6);
    DBTextNumero =
        liga(place(new ui::DBText(h), "DBTextNumero", 8, 22, 80, 18), source, "Número Ordem Compra");
    QFont negrito = DBTextNumero->font();
    negrito.setBold(true);
    DBTextNumero->setFont(negrito);
    label(h, "lblAbertura", QStringLiteral("Abertura"), 96, 6);
    DBTextAbertura = liga(place(new ui::DBText(h), "DBTextAbertura", 96, 22, 90, 18), source, "Data");
    label(h, "lblSituacao", QStringLiteral("Situação"), 192, 6);
    DBTextSituacao =
        liga(place(new ui::DBText(h), "DBTextSituacao", 192, 22, 90, 18), source, "Descrição Situação");
    DBTextSituacao->setFont(negrito);
    label(h, "lblFechamento", QStringLiteral("Fechamento"), 288, 6);
    DBTextFechamento =
        liga(place(new ui::DBText(h), "DBTextFechamento", 288, 22, 80, 18), source, "DATA_FECHAMENTO");
    DBTextUsuarioFechamento = liga(place(new ui::DBText(h), "DBTextUsuarioFechamento", 370, 22, 90, 18),
                                   source, "USUARIO_FECHAMENTO");
    label(h, "lblAprovacao", QStringLiteral("Aprovação"), 466, 6);
    DBTextAprovacao =
        liga(place(new ui::DBText(h), "DBTextAprovacao", 466, 22, 80, 18), source, "DATA_APROVACAO");
    DBTextUsuarioAprovacao = liga(place(new ui::DBText(h), "DBTextUsuarioAprovacao", 548, 22, 90, 18), source,
                                  "USUARIO_APROVACAO");
    label(h, "lblComprador", QStringLiteral("Comprador"), 644, 6);
    DBTextComprador =
        liga(place(new ui::DBText(h), "DBTextComprador", 644, 22, 110, 18), source, "Comprador");
    lblValidadeOc = label(h, "lblValidadeOc", QStringLiteral("Validade"), 760, 6);
    DBTextValidade =
        liga(place(new ui::DBText(h), "DBTextValidade", 760, 22, 90, 18), source, "DATA_VALIDADE");

    label(h, "lblAssessor", QStringLiteral("Assessor Pecuário"), 8, 50);
    DBEdit1 = liga(place(new ui::DBEdit(h), "DBEdit1", 120, 46, 80, 24), source, "Código Assessor");
    SpeedButton12 = pesquisa(h, "SpeedButton12", QStringLiteral("Pesquisa Acessores"), 202, 46);
    DBText3 = liga(place(new ui::DBText(h), "DBText3", 232, 50, 300, 18), source, "Assessor Pecuário");
    label(h, "lblPecuarista", QStringLiteral("Pecuarista"), 8, 78);
    DBEdit2 = liga(place(new ui::DBEdit(h), "DBEdit2", 120, 74, 80, 24), source, "Código Pecuarista");
    SpeedButton9 = pesquisa(h, "SpeedButton9", QStringLiteral("Pesquisa Proprietários"), 202, 74);
    DBText4 = liga(place(new ui::DBText(h), "DBText4", 232, 78, 300, 18), source, "Pecuarista");
    label(h, "lblPropriedade", QStringLiteral("Propriedade Rural"), 8, 106);
    DBEdit3 = liga(place(new ui::DBEdit(h), "DBEdit3", 120, 102, 80, 24), source, "ID_PROPRIEDADE_RURAL");
    SpeedButton10 = pesquisa(h, "SpeedButton10", QStringLiteral("Pesquisa Propriedades Rurais"), 202, 102);
    DBText5 = liga(place(new ui::DBText(h), "DBText5", 232, 106, 300, 18), source, "Propriedade Rural");
    label(h, "lblCidade", QStringLiteral("Cidade"), 8, 132);
    DBText6 = liga(place(new ui::DBText(h), "DBText6", 120, 132, 180, 18), source, "Cidade");
    DBText24 = liga(place(new ui::DBText(h), "DBText24", 304, 132, 30, 18), source, "UF");
    LbCar = label(h, "LbCar", QStringLiteral("CAR"), 340, 132);
    DBCar = liga(place(new ui::DBText(h), "DBCar", 372, 132, 176, 18), source, "NUMERO_CAR");
    label(h, "lblKmAsfalto", QStringLiteral("KM Asfalto"), 8, 156);
    DBText7 = liga(place(new ui::DBText(h), "DBText7", 80, 156, 70, 18), source, "Distância Asfalto");
    label(h, "lblKmTerra", QStringLiteral("KM Terra"), 160, 156);
    DBText40 = liga(place(new ui::DBText(h), "DBText40", 220, 156, 70, 18), source, "Distância Terra");
    label(h, "lblKmTotal", QStringLiteral("KM Total"), 300, 156);
    DBText39 = liga(place(new ui::DBText(h), "DBText39", 360, 156, 70, 18), source, "Distância Total");

    label(h, "lblRoteiro", QStringLiteral("Roteiro"), 548, 50);
    cxDBRoteiro = place(new ui::CxDBMemo(h), "cxDBRoteiro", 548, 66, 430, 60);
    cxDBRoteiro->setReadOnly(true);
    PNL_ResponsavelAbate = place(new ui::Panel(h), "PNL_ResponsavelAbate", 548, 130, 430, 30);
    label(PNL_ResponsavelAbate, "lblResponsavelAbate", QStringLiteral("Responsável Abate"), 0, 6);
    DBEDT_ResponsavelAbate =
        liga(place(new ui::DBEdit(PNL_ResponsavelAbate), "DBEDT_ResponsavelAbate", 112, 2, 70, 24), source,
             "CODIGO_RESPONSAVEL_ABATE");
    BTN_ResponsavelAbate = pesquisa(PNL_ResponsavelAbate, "BTN_ResponsavelAbate",
                                    QStringLiteral("Pesquisa Responsável Abate"), 184, 2);
    DBTXT_ResponsavelAbate =
        liga(place(new ui::DBText(PNL_ResponsavelAbate), "DBTXT_ResponsavelAbate", 212, 6, 216, 18), source,
             "RESPONSAVEL_ABATE");
    Panel5 = place(new ui::Panel(h), "Panel5", 548, 162, 430, 30);
    label(Panel5, "lblCompradorOc", QStringLiteral("Comprador"), 0, 6);
    DBEdit7 = liga(place(new ui::DBEdit(Panel5), "DBEdit7", 112, 2, 70, 24), source, "Código Funcionário");
    SpeedButton14 = pesquisa(Panel5, "SpeedButton14", QStringLiteral("Pesquisa Compradores"), 184, 2);
    DBText26 =
        liga(place(new ui::DBText(Panel5), "DBText26", 212, 6, 216, 18), source, "Comprador Ordem Compra");
    pnlOrdemRecebimento = place(new ui::Panel(h), "pnlOrdemRecebimento", 8, 176, 520, 24);
    label(pnlOrdemRecebimento, "lblOrdemRecebimento", QStringLiteral("Ordem Recebimento"), 0, 2);
    DBEditOrdemRecebimento =
        liga(place(new ui::DBEdit(pnlOrdemRecebimento), "DBEditOrdemRecebimento", 134, 0, 70, 22), source,
             "ID_ORDEM_RECEBIMENTO");
    bPesquisaOrdemRecebimento = pesquisa(pnlOrdemRecebimento, "bPesquisaOrdemRecebimento",
                                         QStringLiteral("Pesquisa Ordem Recebimento"), 206, 0);
    DBTextOrdemRecebimento =
        liga(place(new ui::DBText(pnlOrdemRecebimento), "DBTextOrdemRecebimento", 234, 2, 148, 18), source,
             "PROCEDENCIA_ORDEM_RECEBIMENTO");
    b_vincularOrdemRecebimento = botao(pnlOrdemRecebimento, "b_vincularOrdemRecebimento",
                                       QStringLiteral("Vincular Recebimento"), QString(), 384, 0, 134, 22);

    // --- tabs -----------------------------------------------------------------
    PageControl2 = new ui::PageControl(ClientArea);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    const auto aba = [](ui::PageControl* pages, const char* nome, const QString& caption) {
        auto* t = new ui::TabSheet(pages, caption);
        t->setObjectName(QString::fromLatin1(nome));
        return t;
    };
    TabSheet2 = aba(PageControl2, "TabSheet2", QStringLiteral("Negociação"));
    PageControl1 = place(new ui::PageControl(TabSheet2), "PageControl1", 4, 4, 970, 200);
    TabGeral = aba(PageControl1, "TabGeral", QStringLiteral("Geral"));
    TabPesoVivo = aba(PageControl1, "TabPesoVivo", QStringLiteral("Peso Vivo"));
    tbPropriedadeRecebimento =
        aba(PageControl1, "tbPropriedadeRecebimento", QStringLiteral("Propriedade Recebimento"));
    TabPesoVivoLote = aba(PageControl1, "TabPesoVivoLote", QStringLiteral("Peso Vivo"));
    pageControlItens = place(new ui::PageControl(TabSheet2), "pageControlItens", 4, 208, 970, 220);
    TabSheetPrecosNegociados =
        aba(pageControlItens, "TabSheetPrecosNegociados", QStringLiteral("Preços Negociados"));
    tabItens = aba(pageControlItens, "tabItens", QStringLiteral("&Itens"));
    tabFormaPagamento = aba(pageControlItens, "tabFormaPagamento", QStringLiteral("Forma de Pagamento"));
    tabTransporte = aba(pageControlItens, "tabTransporte", QStringLiteral("Transporte"));
    tabTabelaDesconto = aba(pageControlItens, "tabTabelaDesconto", QStringLiteral("&Tabela de Descontos"));
    TabSheet5 = aba(PageControl2, "TabSheet5", QStringLiteral("Adiantamentos"));
    TabSheet9 = aba(PageControl2, "TabSheet9", QStringLiteral("Recebimento"));
    TabSheet12 = aba(PageControl2, "TabSheet12", QStringLiteral("Lotes Abate"));
    tabContaBancaria = aba(PageControl2, "tabContaBancaria", QStringLiteral("Contas Bancárias"));
    tabApiIntegracao = aba(PageControl2, "tabApiIntegracao", QStringLiteral("API Integração"));
    TabSheet3 = aba(PageControl2, "TabSheet3", QStringLiteral("Observação"));
    tabMonitoramento = aba(PageControl2, "tabMonitoramento", QStringLiteral("Monitoramento"));
    TbS_GuiaRecolhimentoICMS =
        aba(PageControl2, "TbS_GuiaRecolhimentoICMS", QStringLiteral("Guia Recolhimento ICMS"));

    // "Geral"
    QWidget* g = TabGeral;
    label(g, "lblEmbarque", QStringLiteral("Embarque"), 8, 10);
    VuviveDBDateTimeEdit1 = liga(place(new ui::CxDBDateEdit(g), "VuviveDBDateTimeEdit1", 70, 6, 110, 24),
                                 source, "Data Embarque");
    label(g, "lblAbate", QStringLiteral("Abate"), 190, 10);
    VuviveDBDateTimeEdit2 =
        liga(place(new ui::CxDBDateEdit(g), "VuviveDBDateTimeEdit2", 230, 6, 110, 24), source, "Data Abate");
    label(g, "lblMoeda", QStringLiteral("Moeda"), 8, 40);
    DBEdit4 = liga(place(new ui::DBEdit(g), "DBEdit4", 70, 36, 50, 24), source, "Código Moeda");
    b_moeda = pesquisa(g, "b_moeda", QStringLiteral("Pesquisa Moedas"), 122, 36);
    DBText12 = liga(place(new ui::DBText(g), "DBText12", 150, 40, 190, 18), source, "Descrição Moeda");
    label(g, "lblProcedencia", QStringLiteral("Procedência"), 8, 70);
    DBEdt_Procedencia = liga(place(new ui::DBEdit(g), "DBEdt_Procedencia", 84, 66, 60, 24), source, "SIGLA");
    b_destino_abate = pesquisa(g, "b_destino_abate", QStringLiteral("Pesquisa Procedências"), 146, 66);
    DBTProcedencia =
        liga(place(new ui::DBText(g), "DBTProcedencia", 174, 70, 166, 18), source, "DESCRICAO_DESTINO_ABATE");
    pnlTipoAbate = place(new ui::Panel(g), "pnlTipoAbate", 350, 2, 180, 84);
    cxDBRadioGroup1 = liga(place(new ui::CxDBRadioGroup(pnlTipoAbate), "cxDBRadioGroup1", 0, 0, 180, 82),
                           source, "TIPO_ABATE");
    cxDBRadioGroup1->setTitle(QStringLiteral("Tipo Abate"));
    cxDBRadioGroup1->setItems({QStringLiteral("Próprio"), QStringLiteral("Terceiros")});
    cxDBRadioGroup1->setValues({QStringLiteral("P"), QStringLiteral("T")});
    cxDBRadioGroupNegociacao = liga(
        place(new ui::CxDBRadioGroup(g), "cxDBRadioGroupNegociacao", 540, 2, 200, 82), source, "Peso Morto");
    cxDBRadioGroupNegociacao->setTitle(QStringLiteral("Negociação"));
    cxDBRadioGroupNegociacao->setItems(
        {QStringLiteral("Peso de Carcaça (Morto)"), QStringLiteral("Peso Vivo")});
    cxDBRadioGroupNegociacao->setValues({QStringLiteral("1"), QStringLiteral("0")});
    DBCheckBox2 =
        caixa(g, "DBCheckBox2", QStringLiteral("Pesar no Balanção"), source, "Pesar Balança", 8, 96, 160);
    DBCheckBox4 = caixa(g, "DBCheckBox4", QStringLiteral("Funrural Livre"), source, "Funrural", 170, 96, 150);
    DBCheckBox1 = caixa(g, "DBCheckBox1", QStringLiteral("Compra/Transferência"), source,
                        "COMPRA_TRANSFERENCIA", 330, 96, 180);
    DBCheckRastreado =
        caixa(g, "DBCheckRastreado", QStringLiteral("Rastreado"), source, "RASTREADO", 520, 96, 110);
    DBCheckRastreado->setToolTip(QStringLiteral("Preenchido automaticamente conforme Procedência"));
    DBCheckBox5 = caixa(g, "DBCheckBox5", QStringLiteral("Participa Programa Bônus Fidelidade/Qualidade"),
                        source, "PARTICIPA_PROGRAMA_BONUS", 8, 120, 330);
    DBCheckDesconsideraDespesaAcessoria =
        caixa(g, "DBCheckDesconsideraDespesaAcessoria", QStringLiteral("Desconsidera Despesas Acessórias"),
              source, "DESCONSIDERA_DESPESA_ACESSORIA", 340, 120, 260);
    DBCheckDesconsideraDespesaAcessoria->setToolTip(
        QStringLiteral("Utilizado para considerar ou não o ICMS e ICMS de Frete como despesas acessórias."));
    gbNegociacaoMercadoFuturo = place(new QGroupBox(QStringLiteral("Mercado Futuro"), g),
                                      "gbNegociacaoMercadoFuturo", 750, 2, 210, 80);
    ckbNegociacaoMercadoFuturo =
        caixa(gbNegociacaoMercadoFuturo, "ckbNegociacaoMercadoFuturo",
              QStringLiteral("Negociação Mercado Futuro"), source, "NEGOCIACAO_MERCADO_FUTURO", 8, 20, 196);
    DBTextSituacaoMercadoFuturo =
        liga(place(new ui::DBText(gbNegociacaoMercadoFuturo), "DBTextSituacaoMercadoFuturo", 8, 48, 196, 18),
             source, "DESCR_SIT_NEGOCIACAO_M_FUTURO");
    // The producer's reason when he refused the future-market negotiation.
    gbNegociacaoMercadoFuturo->resize(210, 118);
    edtJustificativaMercadoFuturo = liga(
        place(new ui::DBMemo(gbNegociacaoMercadoFuturo), "edtJustificativaMercadoFuturo", 8, 70, 196, 42),
        source, "JUSTIFICA_RECUSA_NEGOCIACAO");
    edtJustificativaMercadoFuturo->setReadOnly(true);
    pnlCartaoAssinatura = place(new ui::Panel(g), "pnlCartaoAssinatura", 420, 146, 320, 26);
    pnlCartaoAssinatura->setAutoFillBackground(true);
    lblCartaoAssinatura =
        label(pnlCartaoAssinatura, "lblCartaoAssinatura",
              QStringLiteral("Cartão de Assinatura não anexado ao Cadastro de Pecuarista"), 6, 5);
    bVisualizarCartaoAssinatura =
        addToolButton(QStringLiteral("bVisualizarCartaoAssinatura"), QStringLiteral("&Cartão Assinatura"),
                      QStringLiteral("Visualizar Cartão de Assinatura"));
    bVisualizarCartaoAssinatura->hide();
    pnlNumeroMonitoramentoTac = place(new ui::Panel(g), "pnlNumeroMonitoramentoTac", 8, 144, 400, 28);
    label(pnlNumeroMonitoramentoTac, "lblNumeroTAC", QStringLiteral("Nº Monitoramento TAC"), 0, 6);
    DBEdtNumeroTAC = liga(place(new ui::DBEdit(pnlNumeroMonitoramentoTac), "DBEdtNumeroTAC", 140, 2, 160, 24),
                          source, "NUMERO_MONITORAMENTO_TAC");

    // "Peso Vivo"
    const struct {
        ui::DBEdit** edit;
        const char* nome;
        const char* campo;
        const char* caption;
    } pesos[] = {
        {&edtPesoOrigem, "edtPesoOrigem", "PESO_ORIGEM", "Peso Origem"},
        {&edtPesoLiquidoBalancao, "edtPesoLiquidoBalancao", "PESO_LIQUIDO_BALANCAO", "Peso Líquido Balanção"},
        {&edtRendimentoNegociado, "edtRendimentoNegociado", "RENDIMENTO_NEGOCIADO",
         "Rendimento Negociado (%)"},
        {&edtRendimentoReal, "edtRendimentoReal", "RENDIMENTO_REAL", "Rendimento Real (%)"},
        {&edtPesoViagemCB, "edtPesoViagemCB", "QUEBRA_PESO_VIAGEM_CB", "Quebra de Peso em Viagem por Cb"},
        {&edtSobraCab, "edtSobraCab", "QUEBRA_SOBRA_CB", "Quebra / Sobra por Cabeça"},
        {&edtLucroLote, "edtLucroLote", "PREJUIZO_LUCRO_LOTE", "Prejuízo / Lucro no Lote"},
        {&edtReducaoCusto, "edtReducaoCusto", "AUMENTO_DIMINUICAO_CUSTO", "Aumento / Redução do Custo"},
    };
    int i = 0;
    for (const auto& p : pesos) {
        const int left = 8 + (i / 4) * 420;
        const int top = 10 + (i % 4) * 32;
        auto* l = new ui::Label(QString::fromUtf8(p.caption), TabPesoVivo);
        l->move(left, top + 4);
        *p.edit = liga(place(new ui::DBEdit(TabPesoVivo), p.nome, left + 220, top, 120, 24), source, p.campo);
        (*p.edit)->setAlignment(Qt::AlignRight);
        ++i;
    }
    edtPesoLiquidoBalancao->setReadOnly(true);
    edtRendimentoReal->setReadOnly(true);
    edtPesoViagemCB->setReadOnly(true);
    edtSobraCab->setReadOnly(true);

    // "Propriedade Recebimento"
    QWidget* r = tbPropriedadeRecebimento;
    label(r, "lblPecuaristaReceb", QStringLiteral("Pecuarista"), 8, 14);
    edtPecuaristaReceb = liga(place(new ui::DBEdit(r), "edtPecuaristaReceb", 130, 10, 80, 24), source,
                              "CODIGO_ENTIDADE_RECEB");
    btnPecuaristaReceb = pesquisa(r, "btnPecuaristaReceb", QStringLiteral("Pesquisa Proprietários"), 212, 10);
    txtPecuaristaReceb =
        liga(place(new ui::DBText(r), "txtPecuaristaReceb", 242, 14, 400, 18), source, "NOME_ENTIDADE_RECEB");
    label(r, "lblPropriedadeReceb", QStringLiteral("Propriedade Rural"), 8, 44);
    edtPropriedadeReceb = liga(place(new ui::DBEdit(r), "edtPropriedadeReceb", 130, 40, 80, 24), source,
                               "ID_PROPRIEDADE_RURAL_RECEB");
    btnPropriedadeReceb =
        pesquisa(r, "btnPropriedadeReceb", QStringLiteral("Pesquisa Propriedades Rurais"), 212, 40);
    txtPropriedadeSec = liga(place(new ui::DBText(r), "txtPropriedadeSec", 242, 44, 400, 18), source,
                             "DESC_PROPRIEDADE_RECEBIMENTO");
    label(r, "lblMonitTacReceb", QStringLiteral("Nº Monitoramento TAC"), 8, 74);
    edtMonitTacReceb = liga(place(new ui::DBEdit(r), "edtMonitTacReceb", 130, 70, 160, 24), source,
                            "NUMERO_MONIT_TAC_RECEB");

    // --- data -----------------------------------------------------------------
    Q_Parametros = consulta(
        this, "Q_Parametros",
        {"SELECT filtra_ordem_fechada, aprovacao_ordem_compra, utiliza_aliquota_desconto, "
         "descricao_funrural,",
         "       empenho_adiantamento_icms, utiliza_motivo_reclassificacao, cota_abate_data_digitacao,",
         "       imprime_inss, funcao, impr_frete_comiss_despesa_gta, pesagem_item_recebimento,",
         "       utiliza_workflow_preco_acerto, forma_controle_workflow_acerto, bloq_negociacao_oc_aprovada,",
         "       imprime_despesas_acessorias_oc, validar_especie_negociada_oc, funrural_pessoa_fisica,",
         "       funrural_pessoa_juridica, descricao_campo_fundepec, descricao_campo_fundeinfra,",
         "       informar_animais_mortos, coalesce(ativa_alcada_compra, 0) ativa_alcada_compra,",
         "       coalesce(empenho_transferencia, 0) empenho_transferencia", "  FROM vorta_pec.parametros",
         " WHERE codigo_empresa = :CODIGO_EMPRESA"});
    // The session user's rights, by the user name itself.
    Q_Funcionario = consulta(this, "Q_Funcionario",
                             {"SELECT permite_alterar_precos_lote, cancelar_ordem_compra_gado,",
                              "       altera_tab_desconto_gado, permissao_ordem_compra_gado",
                              "  FROM vorta_rh.funcionario", " WHERE username = :USERNAME"});
    // The order's slaughter lots. A dead-weight order's lot whose slaughter
    // started with no heads received is left out; an order without a weight
    // type lists none.
    Q_LoteAbate = consulta(
        this, "Q_LoteAbate",
        {"SELECT l.id_lote_abate, l.numero_lote, l.sequencia, l.data, l.data_inicio, l.data_fim,",
         "       l.id_ordem_compra_gado, substr(vorta_pec_pkg_lote_abate.currais(l.id_lote_abate), 1, 40) "
         "curral,",
         "       o.peso_morto,",
         "       substr(vorta_pec_pkg_especie_gado.especie_gado(o.id_ordem_compra_gado, NULL, "
         "l.id_lote_abate),",
         "              1, 200) especie,",
         "       coalesce(coalesce(substr(vorta_pec_pkg_lote_abate.nome_pecuarista_lote(l.id_lote_abate), 1, "
         "200),",
         "                         CASE WHEN o.id_entidade_proprietario IS NULL THEN ass.nome END),",
         "                coalesce(substr(vorta_pec_pkg_lote_abate.nome_pecuarista(o.id_ordem_compra_gado), "
         "1, 200),",
         "                         CASE WHEN o.id_entidade_proprietario IS NULL THEN ass.nome END),",
         "                pro.nome) pecuarista,",
         "       ass.nome assessor,",
         "       coalesce(substr(vorta_pec_pkg_lote_abate.propriedade_rural_lote(l.id_lote_abate), 1, 200),",
         "                substr(vorta_pec_pkg_lote_abate.propriedade_rural(o.id_ordem_compra_gado), 1, "
         "200)) procedencia,",
         "       rec.cidade, rec.uf, rec.nomeuf, rec.propriedade_rural, q.quantidade,",
         "       CASE WHEN EXISTS (SELECT 1 FROM vorta_pec.carcaca_pesagem cp WHERE cp.id_lote_abate = "
         "l.id_lote_abate)",
         "            THEN 'ABATIDO' ELSE 'CURRAL' END situacao,",
         "       (SELECT sum(i.quantidade) FROM vorta_pec.item_ordem_compra_gado i",
         "         WHERE i.id_ordem_compra_gado = o.id_ordem_compra_gado) quantidade_prevista,",
         "       o.situacao situacao_oc,",
         "       CASE WHEN EXISTS (SELECT 1 FROM vorta_pec.acerto_lote al",
         "                           JOIN vorta_pec.acerto a ON a.id_acerto = al.id_acerto",
         "                          WHERE al.id_lote_abate = l.id_lote_abate",
         "                            AND a.encerrado = 1 AND coalesce(a.cancelado, 0) = 0) THEN 1 ELSE 0 "
         "END existe_acerto,",
         "       l.data_encerramento, l.usuario_encerramento, l.observacoes_acerto, l.habilitado_ue,",
         "       coalesce(l.data_liberacao_fat, l.data_liberacao_fat_wf) data_liberacao_fat,",
         "       coalesce(rec.habilitado_ue, po.habilitado_ue) propriedade_habilitado_ue,",
         "       vorta_pec_pkg_lote_abate.quantidade_graxaria(l.id_lote_abate) quantidade_graxaria,",
         "       coalesce(l.situacao, 'A') situacao_lote,",
         "       CASE WHEN coalesce(l.situacao, 'A') = 'C' THEN 'Sim' ELSE 'Não' END "
         "situacao_lote_descricao,",
         "       l.data_fechamento",
         "  FROM vorta_pec.lote_abate l",
         "  JOIN vorta_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado",
         "  LEFT JOIN vorta_ven.entidade ass ON ass.id_entidade = o.id_entidade_acessor",
         "  LEFT JOIN vorta_ven.entidade pro ON pro.id_entidade = o.id_entidade_proprietario",
         "  LEFT JOIN vorta_pec.propriedade_rural po ON po.id_propriedade_rural = o.id_propriedade_rural",
         "  LEFT JOIN LATERAL (SELECT ci.descricao cidade, ci.uf, es.nome nomeuf, pr.descricao "
         "propriedade_rural,",
         "                            pr.habilitado_ue",
         "                       FROM vorta_pec.lote_abate_curral lac",
         "                       JOIN vorta_pec.item_recebimento_gado irg",
         "                         ON irg.id_item_recebimento_gado = lac.id_item_recebimento_gado",
         "                       JOIN vorta_pec.recebimento_gado rg ON rg.id_recebimento_gado = "
         "irg.id_recebimento_gado",
         "                       JOIN vorta_pec.propriedade_rural pr ON pr.id_propriedade_rural = "
         "rg.id_propriedade_rural",
         "                       LEFT JOIN vorta_fin.cep c ON c.cep = pr.cep",
         "                       LEFT JOIN vorta_fin.cidade ci ON ci.id_cidade = c.codigo_cidade",
         "                       LEFT JOIN vorta_mat.estado es ON es.uf = ci.uf",
         "                      WHERE lac.id_lote_abate = l.id_lote_abate",
         "                      ORDER BY rg.id_recebimento_gado LIMIT 1) rec ON true",
         "  LEFT JOIN LATERAL (SELECT sum(lac.quantidade) quantidade FROM vorta_pec.lote_abate_curral lac",
         "                       JOIN vorta_pec.item_recebimento_gado irg",
         "                         ON irg.id_item_recebimento_gado = lac.id_item_recebimento_gado",
         "                       JOIN vorta_pec.recebimento_gado rg ON rg.id_recebimento_gado = "
         "irg.id_recebimento_gado",
         "                      WHERE lac.id_lote_abate = l.id_lote_abate",
         "                        AND rg.id_ordem_compra_gado = o.id_ordem_compra_gado) q ON true",
         " WHERE l.id_ordem_compra_gado = :ID_ORDEM_COMPRA",
         "   AND (o.peso_morto = 0",
         "        OR (o.peso_morto = 1 AND NOT (l.data_inicio IS NOT NULL AND coalesce(q.quantidade, 1) <= "
         "0)))",
         " ORDER BY l.sequencia, l.id_lote_abate"});
    DS_LoteAbate = new db::DataSource(Q_LoteAbate, this);
    Q_LoteAbatePreco =
        consulta(this, "Q_LoteAbatePreco",
                 {"SELECT * FROM vorta_pec.lote_abate_preco WHERE id_lote_abate = :ID_LOTE_ABATE"});
    Q_LoteAbateNegociacao = consulta(this, "Q_LoteAbateNegociacao",
                                     {"SELECT l.id_lote_abate, l.numero_lote FROM vorta_pec.lote_abate l",
                                      " WHERE l.id_ordem_compra_gado = :id_ordem_compra"});
    Q_Consulta_Acerto = consulta(this, "Q_Consulta_Acerto",
                                 {"SELECT a.encerrado", "  FROM vorta_pec.acerto a",
                                  "  JOIN vorta_pec.acerto_lote al ON al.id_acerto = a.id_acerto",
                                  " WHERE al.id_lote_abate = :ID_LOTE_ABATE",
                                  "   AND a.encerrado = 1 AND coalesce(a.cancelado, 0) = 0"});
    Q_Forma_Pagamento = consulta(this, "Q_Forma_Pagamento",
                                 {"SELECT f.* FROM vorta_pec.forma_pagamento_ordem_compra f",
                                  " WHERE f.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO",
                                  " ORDER BY f.data, f.id_forma_pagamento_ordem_compra"});
    DS_Forma_Pagamento = new db::DataSource(Q_Forma_Pagamento, this);
    Q_Item_Ordem_Compra_Gado = consulta(
        this, "Q_Item_Ordem_Compra_Gado",
        {"SELECT i.id_item_ordem_compra_gado, i.id_especie_gado \"Código\", e.descricao \"Espécie\",",
         "       i.quantidade \"Quantidade\", i.peso_medio \"Peso Médio\", i.valor_arroba \"Valor\",",
         "       i.situacao", "  FROM vorta_pec.item_ordem_compra_gado i",
         "  JOIN vorta_pec.especie_gado e ON e.id_especie_gado = i.id_especie_gado",
         " WHERE i.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO", " ORDER BY i.id_item_ordem_compra_gado"});
    DS_Item_Ordem_Compra_Gado = new db::DataSource(Q_Item_Ordem_Compra_Gado, this);
    QNegociacaoEspecie =
        consulta(this, "QNegociacaoEspecie",
                 {"SELECT e.id_especie_gado, e.descricao, CAST(NULL AS numeric) valor_negociado",
                  "  FROM vorta_pec.especie_gado e WHERE 1 = 0 AND :ID_ORDEM_COMPRA_GADO = 0"});
    DS_NegociacaoEspecie = new db::DataSource(QNegociacaoEspecie, this);
    Q_ContratoVenda = consulta(
        this, "Q_ContratoVenda",
        {"SELECT c.id_contrato, c.numero_contrato, c.valor, i.descricao moeda, i.mascara mascara_moeda,",
         "       cl.nome cliente, r.nome representante", "  FROM vorta_pec.ordem_compra_gado_contrato oc",
         "  JOIN vorta_pcp.contrato c ON c.id_contrato = oc.id_contrato",
         "  LEFT JOIN vorta_fin.indice i ON i.codigo_indice = c.codigo_indice",
         "  LEFT JOIN vorta_fin.cliente cl ON cl.codigo_cliente = c.codigo_cliente",
         "  LEFT JOIN vorta_fin.representante r ON r.codigo_representante = c.codigo_representante",
         " WHERE oc.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO", " ORDER BY c.id_contrato"});
    Q_Entidade = consulta(this, "Q_Entidade",
                          {"SELECT id_entidade, codigo_entidade, nome FROM vorta_ven.entidade",
                           " WHERE codigo_entidade = :ENTIDADE"});
    Q_Tipo_Entidade =
        consulta(this, "Q_Tipo_Entidade",
                 {"SELECT (SELECT t.id_tipo_entidade FROM vorta_ven.tipo_entidade t",
                  "         WHERE t.codigo_tipo_entidade = :CODIGO_TIPO_ASSESSOR) \"Assessor\",",
                  "       (SELECT t.id_tipo_entidade FROM vorta_ven.tipo_entidade t",
                  "         WHERE t.codigo_tipo_entidade = :CODIGO_TIPO_POPRIETARIO) \"Proprietario\"",
                  "  FROM dual"});
    Q_PropriedadeRural = consulta(this, "Q_PropriedadeRural",
                                  {"SELECT roteiro FROM vorta_pec.propriedade_rural",
                                   " WHERE id_propriedade_rural = :ID_PROPRIEDADE_RURAL"});
    DS_PropriedadeRural = new db::DataSource(Q_PropriedadeRural, this);
    liga(cxDBRoteiro, DS_PropriedadeRural, "ROTEIRO");
    Q_RetornaKM =
        consulta(this, "Q_RetornaKM",
                 {"SELECT vorta_pec_pkg_propriedade_rural_distanc.distancia_propriedade_rural(",
                  "         :ID_PROPRIEDADE_RURAL, :codigo_empresa, 'T') distancia_terra,",
                  "       vorta_pec_pkg_propriedade_rural_distanc.distancia_propriedade_rural(",
                  "         :ID_PROPRIEDADE_RURAL, :codigo_empresa, 'A') distancia_asfalto", "  FROM dual"});
    // Slaughter weight and heads of the order's carcass weighings.
    Q_TotaisNegociacaoPesoVivo = consulta(
        this, "Q_TotaisNegociacaoPesoVivo",
        {"SELECT t.*,", "       CASE WHEN CAST(:PESO_ORIGEM AS numeric) = 0 THEN 0",
         "            ELSE t.peso_abate / CAST(:PESO_ORIGEM AS numeric) * 100 END rendimento_real,",
         "       round((CAST(:PESO_ORIGEM AS numeric) - coalesce(t.peso_liquido_balancao, 0)) / t.cabecas, "
         "2)",
         "         quebra_peso_viagem_cb,",
         "       round((CAST(:PESO_ORIGEM AS numeric) * round(CAST(:RENDIMENTO_NEGOCIADO AS numeric) / 100, "
         "2)",
         "              - t.peso_abate) / t.cabecas, 2) quebra_sobra_cb",
         "  FROM (SELECT sum(coalesce(cp.peso1, 0) + coalesce(cp.peso2, 0)) peso_abate,",
         "               count(*) cabecas, max(o.peso_liquido_balancao) peso_liquido_balancao",
         "          FROM vorta_pec.carcaca_pesagem cp",
         "          JOIN vorta_pec.lote_abate l ON l.id_lote_abate = cp.id_lote_abate",
         "          JOIN vorta_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado",
         "         WHERE o.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO",
         "         GROUP BY o.id_ordem_compra_gado) t"});
    Q_Empresa = consulta(this, "Q_Empresa",
                         {"SELECT codigo_empresa, razao_social FROM vorta_fis.empresa",
                          " WHERE codigo_empresa = :CODIGO_EMPRESA"});

    // "Recebimento"
    Q_Recebimento = consulta(
        this, "Q_Recebimento",
        {"SELECT r.id_recebimento_gado \"Número\", r.data_emissao \"Data\",",
         "       coalesce(o.procedencia, e.nome || ' - ' || pr.descricao) \"Procedencia\",",
         "       r.sequencial_transportadora, t.razao_social razao_social_transportadora,",
         "       r.placa_caminhao, r.conferente \"Conferente\", substr(r.observacao, 1, 100) \"Observação\",",
         "       r.id_recebimento_gado, r.id_ordem_compra_gado,",
         "       (SELECT sum(i.quantidade) FROM vorta_pec.item_recebimento_gado i",
         "         WHERE i.id_recebimento_gado = r.id_recebimento_gado) quantidade",
         "  FROM vorta_pec.recebimento_gado r",
         "  JOIN vorta_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = r.id_ordem_compra_gado",
         "  LEFT JOIN vorta_ven.entidade e ON e.id_entidade = r.id_entidade_proprietario",
         "  LEFT JOIN vorta_pec.propriedade_rural pr ON pr.id_propriedade_rural = r.id_propriedade_rural",
         "  LEFT JOIN vorta_ven.transportadora t ON t.sequencial_transportadora = "
         "r.sequencial_transportadora",
         " WHERE r.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO", " ORDER BY r.id_recebimento_gado"});
    DS_Recebimento = new db::DataSource(Q_Recebimento, this);
    Q_GadoRecebido = consulta(
        this, "Q_GadoRecebido",
        {"SELECT i.id_recebimento_gado \"Código\", e.descricao \"Espécie Gado\", i.id_especie_gado,",
         "       sum(i.quantidade) \"Quantidade\"", "  FROM vorta_pec.item_recebimento_gado i",
         "  JOIN vorta_pec.especie_gado e ON e.id_especie_gado = i.id_especie_gado",
         "  LEFT JOIN vorta_pec.raca ra ON ra.id_raca = i.id_raca",
         " WHERE i.id_recebimento_gado = :ID_RECEBIMENTO_GADO",
         " GROUP BY i.id_recebimento_gado, e.descricao, i.id_especie_gado", " ORDER BY e.descricao"});
    DS_GadoRecebido = new db::DataSource(Q_GadoRecebido, this);
    {
        auto* grupo = place(new QGroupBox(QStringLiteral("Recebimento / Procedência"), TabSheet9),
                            "gbRecebimento", 8, 4, 960, 220);
        DBGrid16 = place(new ui::DBGrid(grupo), "DBGrid16", 8, 20, 944, 192);
        DBGrid16->setDataSource(DS_Recebimento);
        DBGrid16->setReadOnly(true);
        DBGrid16->setColumns({{QStringLiteral("Número")},
                              {QStringLiteral("Data")},
                              {QStringLiteral("Procedencia"), QStringLiteral("Procedência"), 240},
                              {QStringLiteral("sequencial_transportadora"), QStringLiteral("Transportadora")},
                              {QStringLiteral("razao_social_transportadora"), QStringLiteral(" "), 220},
                              {QStringLiteral("placa_caminhao"), QStringLiteral("Placa")},
                              {QStringLiteral("Conferente")},
                              {QStringLiteral("quantidade"), QStringLiteral("Quantidade")}});
        auto* gado = place(new QGroupBox(QStringLiteral("Gado Recebido"), TabSheet9), "gbGadoRecebido", 8,
                           230, 480, 160);
        DBGrid17 = place(new ui::DBGrid(gado), "DBGrid17", 8, 20, 464, 132);
        DBGrid17->setDataSource(DS_GadoRecebido);
        DBGrid17->setReadOnly(true);
        DBGrid17->setColumns(
            {{QStringLiteral("Código")}, {QStringLiteral("Espécie Gado")}, {QStringLiteral("Quantidade")}});
    }
    Q_PecuaristaCartaoAssinatura = consulta(
        this, "Q_PecuaristaCartaoAssinatura",
        {"SELECT a.data_vigencia, a.cartao_assinatura_nome, a.cartao_assinatura_arquivo, a.id_pecuarista,",
         "       p.id_entidade", "  FROM vorta_pec.pecuarista_assinatura a",
         "  JOIN vorta_pec.pecuarista p ON a.id_pecuarista = p.id_pecuarista",
         " WHERE p.id_entidade = :id_entidade_proprietario",
         " ORDER BY a.data_inclusao DESC, a.id_pecuarista_assinatura DESC", " LIMIT 1"});

    // "Preços Negociados"
    QWidget* pn = TabSheetPrecosNegociados;
    pnlPrecoNegociadoDiasPrazo = place(new ui::Panel(pn), "pnlPrecoNegociadoDiasPrazo", 8, 6, 300, 28);
    label(pnlPrecoNegociadoDiasPrazo, "lblPrazoPagamento", QStringLiteral("Prazo Pagamento"), 0, 6);
    DBEdit5 = liga(place(new ui::DBEdit(pnlPrecoNegociadoDiasPrazo), "DBEdit5", 110, 2, 60, 24), source,
                   "DIAS_PRAZO_NEGOCIADO");
    label(pnlPrecoNegociadoDiasPrazo, "lblDias", QStringLiteral("dias"), 176, 6);
    cxGridPrecoNegociado = place(new ui::CxGrid(pn), "cxGridPrecoNegociado", 8, 38, 700, 140);
    cxGridDBTableView1 = cxGridPrecoNegociado->createTableView(QStringLiteral("cxGridDBTableView1"));
    cxGridDBTableView1->setDataSource(DS_NegociacaoEspecie);
    cxGridDBTableView1->setReadOnly(false);
    cxGridDBTableView1->setColumns({{.name = QStringLiteral("cxGridDBTableView1Descricao"),
                                     .fieldName = QStringLiteral("DESCRICAO"),
                                     .caption = QStringLiteral("Espécie"),
                                     .width = 200,
                                     .editable = false},
                                    {.name = QStringLiteral("cxGridDBTableView1ValorNegociado"),
                                     .fieldName = QStringLiteral("VALOR_NEGOCIADO"),
                                     .caption = QStringLiteral("Valor Negociado"),
                                     .width = 120}});
    cxButtonAlteraPrecoNegociado = botao(pn, "cxButtonAlteraPrecoNegociado", QStringLiteral("Alterar Preço"),
                                         QStringLiteral("Alterar Preço Negociado"), 716, 38, 120, 26);

    // "&Itens"
    DBGrid13 = place(new ui::DBGrid(tabItens), "DBGrid13", 8, 6, 820, 170);
    DBGrid13->setDataSource(DS_Item_Ordem_Compra_Gado);
    DBGrid13->setReadOnly(true);
    SpeedButton6 = botao(tabItens, "SpeedButton6", QStringLiteral("Incluir"), QStringLiteral("Inclui Item"),
                         836, 6, 100, 26);
    SpeedButton11 = botao(tabItens, "SpeedButton11", QStringLiteral("Alterar"), QStringLiteral("Altera Item"),
                          836, 36, 100, 26);
    SpeedButton13 = botao(tabItens, "SpeedButton13", QStringLiteral("Excluir"), QStringLiteral("Exclui Item"),
                          836, 66, 100, 26);

    // "Forma de Pagamento"
    grd_FormaPagamento = place(new ui::DBGrid(tabFormaPagamento), "grd_FormaPagamento", 8, 6, 820, 170);
    grd_FormaPagamento->setDataSource(DS_Forma_Pagamento);
    SpeedButton15 = botao(tabFormaPagamento, "SpeedButton15", QStringLiteral("Incluir"),
                          QStringLiteral("Inclui Forma de Pagamento"), 836, 6, 100, 26);
    SpeedButton16 = botao(tabFormaPagamento, "SpeedButton16", QStringLiteral("Excluir"),
                          QStringLiteral("Exclui Forma de Pagamento"), 836, 36, 100, 26);

    // "Transporte"
    VuviveDBRadioGroup1 =
        liga(place(new ui::DBRadioGroup(tabTransporte), "VuviveDBRadioGroup1", 8, 6, 200, 82), source,
             "Tipo Frete");
    VuviveDBRadioGroup1->setTitle(QStringLiteral("Frete a Cargo"));
    VuviveDBRadioGroup1->setItems({QStringLiteral("Comprador"), QStringLiteral("Produtor")});
    VuviveDBRadioGroup1->setValues({QStringLiteral("C"), QStringLiteral("P")});
    label(tabTransporte, "lblTransportadora", QStringLiteral("Transportadora"), 220, 14);
    DBEdit6 = liga(place(new ui::DBEdit(tabTransporte), "DBEdit6", 310, 10, 70, 24), source,
                   "Código Transportadora");
    b_transportadora =
        pesquisa(tabTransporte, "b_transportadora", QStringLiteral("Pesquisa Transportadoras"), 382, 10);
    DBText13 = liga(place(new ui::DBText(tabTransporte), "DBText13", 410, 14, 400, 18), source,
                    "Razão Social Transportadora");

    // "&Tabela de Descontos"
    btnIncluirTabelaDesconto = botao(tabTabelaDesconto, "btnIncluirTabelaDesconto", QStringLiteral("Incluir"),
                                     QStringLiteral("Incluir Itens Tabela Desconto"), 836, 6, 100, 26);
    btnAlterarTabelaDesconto = botao(tabTabelaDesconto, "btnAlterarTabelaDesconto", QStringLiteral("Alterar"),
                                     QStringLiteral("Altera Itens Tabela Desconto"), 836, 36, 100, 26);

    // "Adiantamentos"
    DBGrid15 = place(new ui::DBGrid(TabSheet5), "DBGrid15", 8, 6, 820, 380);
    SpeedButton8 = botao(TabSheet5, "SpeedButton8", QStringLiteral("Imprimir Recibo"),
                         QStringLiteral("Imprimir Recibo"), 836, 6, 120, 26);

    // "Lotes Abate"
    cxGrid2 = place(new ui::CxGrid(TabSheet12), "cxGrid2", 8, 6, 820, 170);
    cxGrid2DBTableView1 = cxGrid2->createTableView(QStringLiteral("cxGrid2DBTableView1"));
    cxGrid2DBTableView1->setDataSource(DS_LoteAbate);
    PageControlPrecosLote = place(new ui::PageControl(TabSheet12), "PageControlPrecosLote", 8, 182, 820, 200);
    TabSheetPesoMorto = aba(PageControlPrecosLote, "TabSheetPesoMorto", QStringLiteral("Carcaças Abatidas"));
    TabSheetPesoVivo = aba(PageControlPrecosLote, "TabSheetPesoVivo", QStringLiteral("Peso Vivo"));
    cxGrid1 = place(new ui::CxGrid(TabSheetPesoMorto), "cxGrid1", 4, 4, 800, 160);
    cxGrid1DBTableView1 = cxGrid1->createTableView(QStringLiteral("cxGrid1DBTableView1"));
    btnAcerto = botao(TabSheet12, "btnAcerto", QStringLiteral("Acerto"), QStringLiteral("Gera Acerto"), 836,
                      6, 100, 26);
    SpeedButton3 = botao(TabSheet12, "SpeedButton3", QStringLiteral("Romaneio"),
                         QStringLiteral("Imprime Romaneio"), 836, 36, 100, 26);

    // "Contas Bancárias"
    btn_NovoContaBancaria =
        botao(tabContaBancaria, "btn_NovoContaBancaria", QStringLiteral("Incluir"),
              QStringLiteral("Inclui Conta Bancária na Ordem de Compra"), 836, 6, 100, 26);
    btn_ExcluiContaBancaria =
        botao(tabContaBancaria, "btn_ExcluiContaBancaria", QStringLiteral("Excluir"),
              QStringLiteral("Exclui Conta Bancária da Ordem de Compra"), 836, 36, 100, 26);

    // "API Integração"
    label(tabApiIntegracao, "lblOrdemCompraOrigem", QStringLiteral("Ordem Compra Origem"), 8, 14);
    edtIdOrdemCompraIntegracao =
        liga(place(new ui::DBEdit(tabApiIntegracao), "edtIdOrdemCompraIntegracao", 140, 10, 120, 24), source,
             "ID_ORDEM_COMPRA_INTEGRACAO");

    // "Observação"
    const struct {
        ui::DBMemo** memo;
        const char* nome;
        const char* campo;
        const char* caption;
    } notas[] = {
        {&edtObsRendimento, "edtObsRendimento", "Observação Recebimento", "Recebimento"},
        {&edtObsGeral, "edtObsGeral", "Observação", "Geral"},
        {&edtObsTransporte, "edtObsTransporte", "OBSERVACAO_TRANSPORTE", "Transporte"},
    };
    i = 0;
    for (const auto& n : notas) {
        auto* l = new ui::Label(QString::fromUtf8(n.caption), TabSheet3);
        l->move(8 + i * 320, 6);
        *n.memo = liga(place(new ui::DBMemo(TabSheet3), n.nome, 8 + i * 320, 24, 310, 200), source, n.campo);
        ++i;
    }

    CriaLotes(source);
    CriaFinanceiro();

    ClientLayout->addWidget(pnlCabecalho);
    ClientLayout->addWidget(PageControl2, 1);
    DBEdit1->setFocus();
}
