/*
 * Builds the detail form of a raw-material purchase order: a header with the order's state, origin
 * and people, and below it nested pages for negotiation, transport, lots, integration and notes.
 * The constructor runs the building methods in a fixed order, because each parents its controls to
 * panels or pages that an earlier one created. Most controls are bound to the data source passed
 * in, so they follow the order's current row; the route comes from a query of its own. Helpers
 * such as nome, liga and estreito hand back the widget they receive, which is why creation, naming
 * and binding are nested in one expression.
 */
#include "C_OrdemCompraDetalhe.h"
#include "ordem/Montagem.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ListBox.h"

#include <QApplication>
#include <QChildEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <vector>

using namespace ordem;

namespace {

// Creates a page and names it in one step, so montaAbas can store the result straight into its
// member.
ui::TabSheet* aba(ui::PageControl* pages, const char* n, const QString& caption) {
    return nome(new ui::TabSheet(pages, caption), n);
}

} // namespace

// Only the four tool buttons are made in the initialiser list; the other controls are assigned by
// the methods called in the body. A method may therefore use a member only after the call that
// sets it.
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
        // Uses the button's own style, so the glyph follows the desktop's look. btnModificar is
        // not in the list and keeps its plain form.
        b->setIcon(b->style()->standardIcon(QStyle::SP_DialogApplyButton));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // Measured after the icon and the button style are set, since both change the size hint. A
        // hint of 80 is raised to 96, while one of 120 stays, so short captions get an even width
        // and long ones are not cut.
        b->resize(std::max(b->sizeHint().width(), 96), b->height());
    }
    setObjectName(QStringLiteral("F_OrdemCompraDetalhe"));
    setWindowTitle(QStringLiteral("Detalhe das Ordens de Compra de Matéria Prima"));

    // Comes first because it also creates the route memo, which criaConsultas binds later.
    montaCabecalho(source);
    // Must run before the methods that fill the pages: they parent their controls to TabGeral,
    // TabPesoVivo, tabTransporte and the other pages made here.
    montaAbas();
    montaGeral(source);
    montaPesoVivo(source);
    montaPropriedadeRecebimento(source);
    // Needs the route memo from montaCabecalho, but none of the pages, as the other queries are
    // not bound to a control here.
    criaConsultas();
    montaTransporte(source);
    montaLotesAbate();
    montaApiIntegracao(source);
    montaObservacao(source);
    // Has to stay after the other building calls: it copies the control pointers into a table as
    // it runs, up to the transport note that montaObservacao creates just before.
    nomeiaCampos();

    // The packing lists' printer.
    RDprint1 = new textprint::TextPrinter(this);
    RDprint1->setObjectName(QStringLiteral("RDprint1"));

    ClientLayout->addWidget(pnlCabecalho);
    // The stretch gives the pages the height left over by the header, whose size policy keeps it
    // from growing.
    ClientLayout->addWidget(PageControl2, 1);
    // The size that shows the header, the lots' grids and their totals on a
    // 1366x768 screen.
    resize(std::max(sizeHint().width(), 1280), 700);
    // The adviser's code is the header's first input, so typing can start there.
    DBEdit1->setFocus();
}

void TCF_OrdemCompraDetalhe::montaCabecalho(db::DataSource* source) {
    // The panel is created first because the builders called below use pnlCabecalho as the parent
    // of their controls.
    pnlCabecalho = nome(new ui::Panel(ClientArea), "pnlCabecalho");
    QGridLayout* topo = montaSituacao(source);
    QGridLayout* esq = montaProcedencia(source);
    QGridLayout* dir = montaResponsaveis(source);
    // Row 5 is the first one free in the grid from montaProcedencia, which fills rows 0 to 4. The
    // call comes after montaResponsaveis, though the panel sits on the left, because Qt's default
    // tab order follows the creation of the widgets.
    esq->addWidget(montaOrdemRecebimento(source), 5, 0, 1, 4);
    auto* cabecalho = new QGridLayout(pnlCabecalho);
    cabecalho->setContentsMargins(8, 6, 8, 6);
    cabecalho->setHorizontalSpacing(16);
    // The partial grids were made without a parent; adding them here hands them over to the
    // header's layout. The state strip spans both columns, above the origin on the left and the
    // people on the right.
    cabecalho->addLayout(topo, 0, 0, 1, 2);
    cabecalho->addLayout(esq, 1, 0);
    cabecalho->addLayout(dir, 1, 1);
    // The left side gets five parts of the width to the right side's four: of 900 pixels, about
    // 500 and 400, as long as the minimum widths allow it.
    cabecalho->setColumnStretch(0, 5);
    cabecalho->setColumnStretch(1, 4);
    // With Maximum the panel can shrink but not grow past its size hint, so extra height goes to
    // the pages below.
    pnlCabecalho->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

// Caption over value; a closing and an approval show their user beside their
// date.
QGridLayout* TCF_OrdemCompraDetalhe::montaSituacao(db::DataSource* source) {
    QWidget* h = pnlCabecalho;
    DBTextNumero = liga(nome(new ui::DBText(h), "DBTextNumero"), source, "Número Ordem Compra");
    // Copied from the label's own font so that only the weight changes. The situation reuses it,
    // which makes the number and the situation stand out from the other values.
    QFont negrito = DBTextNumero->font();
    negrito.setBold(true);
    DBTextNumero->setFont(negrito);
    DBTextAbertura = liga(nome(new ui::DBText(h), "DBTextAbertura"), source, "Data");
    DBTextSituacao = liga(nome(new ui::DBText(h), "DBTextSituacao"), source, "Descrição Situação");
    DBTextSituacao->setFont(negrito);
    DBTextFechamento = liga(nome(new ui::DBText(h), "DBTextFechamento"), source, "DATA_FECHAMENTO");
    DBTextUsuarioFechamento =
        liga(nome(new ui::DBText(h), "DBTextUsuarioFechamento"), source, "USUARIO_FECHAMENTO");
    DBTextAprovacao = liga(nome(new ui::DBText(h), "DBTextAprovacao"), source, "DATA_APROVACAO");
    DBTextUsuarioAprovacao =
        liga(nome(new ui::DBText(h), "DBTextUsuarioAprovacao"), source, "USUARIO_APROVACAO");
    DBTextComprador = liga(nome(new ui::DBText(h), "DBTextComprador"), source, "Comprador");
    // This label is kept in a member, unlike the other captions, so it is made here and handed to
    // the table below ready for use.
    lblValidadeOc = rotulo(h, "lblValidadeOc", QStringLiteral("Validade"));
    DBTextValidade = liga(nome(new ui::DBText(h), "DBTextValidade"), source, "DATA_VALIDADE");
    auto* topo = new QGridLayout;
    topo->setHorizontalSpacing(16);
    topo->setVerticalSpacing(2);
    const struct {
        const char* nome;
        const char* caption;
        std::vector<QWidget*> valores;
        // A caption that already exists. When it is set, nome and caption are null and the loop
        // must not read them; when it is null, the loop makes the label from those two.
        QWidget* rotuloPronto;
    } colunas[] = {
        {"lblNumero", "Número", {DBTextNumero}, nullptr},
        {"lblAbertura", "Abertura", {DBTextAbertura}, nullptr},
        {"lblSituacao", "Situação", {DBTextSituacao}, nullptr},
        {"lblFechamento", "Fechamento", {DBTextFechamento, DBTextUsuarioFechamento}, nullptr},
        {"lblAprovacao", "Aprovação", {DBTextAprovacao, DBTextUsuarioAprovacao}, nullptr},
        {"lblComprador", "Comprador", {DBTextComprador}, nullptr},
        {nullptr, nullptr, {DBTextValidade}, lblValidadeOc},
    };
    int c = 0;
    for (const auto& col : colunas) {
        QWidget* cap =
            col.rotuloPronto ? col.rotuloPronto : rotulo(h, col.nome, QString::fromUtf8(col.caption));
        // Each entry takes one grid column, with the caption in row 0 and its values in row 1.
        topo->addWidget(cap, 0, c);
        auto* valores = new QHBoxLayout;
        valores->setSpacing(8);
        for (QWidget* v : col.valores)
            valores->addWidget(v);
        // Pushes the values to the left, so a user name stays right beside its date instead of
        // spreading over the column.
        valores->addStretch(1);
        topo->addLayout(valores, 1, c);
        ++c;
    }
    // After the seven entries c is 7, the first column with nothing in it. It takes the spare
    // width, which keeps columns 0 to 6 together on the left. Because it uses the counter, an
    // added entry needs no change here.
    topo->setColumnStretch(c, 1);
    return topo;
}

// Who and where, on the left.
QGridLayout* TCF_OrdemCompraDetalhe::montaProcedencia(db::DataSource* source) {
    QWidget* h = pnlCabecalho;
    auto* esq = new QGridLayout;
    esq->setHorizontalSpacing(6);
    esq->setVerticalSpacing(4);
    // Builds one row of four cells: caption, code, search button and the description of that code.
    // The edit, button and text come in as references to the pointers, so the call itself sets the
    // members. The other names are captured by reference as well, which is fine because the lambda
    // is used only while this method runs.
    const auto codigo = [&](int row, const char* nomeRotulo, const char* caption, ui::DBEdit*& edit,
                            const char* nomeEdit, const char* campo, ui::SpeedButton*& botaoPesquisa,
                            const char* nomeBotao, const char* dica, ui::DBText*& texto,
                            const char* nomeTexto, const char* campoTexto) {
        esq->addWidget(rotulo(h, nomeRotulo, QString::fromUtf8(caption)), row, 0);
        edit = liga(estreito(nome(new ui::DBEdit(h), nomeEdit), 80), source, campo);
        esq->addWidget(edit, row, 1);
        botaoPesquisa = pesquisa(h, nomeBotao, QString::fromUtf8(dica));
        esq->addWidget(botaoPesquisa, row, 2);
        texto = elastico(liga(nome(new ui::DBText(h), nomeTexto), source, campoTexto), 200);
        esq->addWidget(texto, row, 3);
    };
    codigo(0, "lblAssessor", "Assessor Pecuário", DBEdit1, "DBEdit1", "Código Assessor", SpeedButton12,
           "SpeedButton12", "Pesquisa Acessores", DBText3, "DBText3", "Assessor Pecuário");
    codigo(1, "lblPecuarista", "Pecuarista", DBEdit2, "DBEdit2", "Código Pecuarista", SpeedButton9,
           "SpeedButton9", "Pesquisa Proprietários", DBText4, "DBText4", "Pecuarista");
    codigo(2, "lblPropriedade", "Propriedade Rural", DBEdit3, "DBEdit3", "ID_PROPRIEDADE_RURAL",
           SpeedButton10, "SpeedButton10", "Pesquisa Propriedades Rurais", DBText5, "DBText5",
           "Propriedade Rural");
    esq->addWidget(rotulo(h, "lblCidade", QStringLiteral("Cidade")), 3, 0);
    DBText6 = liga(nome(new ui::DBText(h), "DBText6"), source, "Cidade");
    DBText24 = liga(nome(new ui::DBText(h), "DBText24"), source, "UF");
    LbCar = rotulo(h, "LbCar", QStringLiteral("CAR"));
    DBCar = liga(nome(new ui::DBText(h), "DBCar"), source, "NUMERO_CAR");
    // Lets the number be marked and copied with the mouse, which a plain text label does not
    // offer.
    DBCar->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A CAR number whole at the form's size (state, town, 32 hex digits).
    elastico(DBCar,
             DBCar->fontMetrics().horizontalAdvance(QStringLiteral("MT-5102702-") + QString(32, u'D')));
    auto* cidade = linha({DBText6, DBText24}, false);
    cidade->addSpacing(12);
    cidade->addWidget(LbCar);
    cidade->addWidget(DBCar, 1);
    // Spans columns 1 to 3, so the town starts under the codes above and the CAR number can run to
    // the right edge.
    esq->addLayout(cidade, 3, 1, 1, 3);
    esq->addWidget(rotulo(h, "lblKmAsfalto", QStringLiteral("KM Asfalto")), 4, 0);
    DBText7 = liga(nome(new ui::DBText(h), "DBText7"), source, "Distância Asfalto");
    DBText40 = liga(nome(new ui::DBText(h), "DBText40"), source, "Distância Terra");
    DBText39 = liga(nome(new ui::DBText(h), "DBText39"), source, "Distância Total");
    // Keeps the three distances in place while the order has none, since an empty text would
    // otherwise shrink and pull the next caption to the left.
    for (ui::DBText* km : {DBText7, DBText40, DBText39})
        km->setMinimumWidth(60);
    esq->addLayout(linha({DBText7, rotulo(h, "lblKmTerra", QStringLiteral("KM Terra")), DBText40,
                          rotulo(h, "lblKmTotal", QStringLiteral("KM Total")), DBText39}),
                   4, 1, 1, 3);
    // Column 3 holds the descriptions, the part that gains from extra width; codes and buttons
    // keep their size.
    esq->setColumnStretch(3, 1);
    return esq;
}

// The route and the slaughter's and the order's people, on the right.
QGridLayout* TCF_OrdemCompraDetalhe::montaResponsaveis(db::DataSource* source) {
    QWidget* h = pnlCabecalho;
    auto* dir = new QGridLayout;
    dir->setSpacing(4);
    dir->addWidget(rotulo(h, "lblRoteiro", QStringLiteral("Roteiro")), 0, 0);
    // Not bound to source like the neighbouring controls: the text belongs to the rural property,
    // and criaConsultas binds it once the property's query exists.
    cxDBRoteiro = nome(new ui::CxDBMemo(h), "cxDBRoteiro");
    // Shown only for reading, because the route is a field of the property and not of this order.
    cxDBRoteiro->setReadOnly(true);
    cxDBRoteiro->setMinimumHeight(48);
    cxDBRoteiro->setMaximumHeight(72);
    dir->addWidget(cxDBRoteiro, 1, 0);
    PNL_ResponsavelAbate = nome(new ui::Panel(h), "PNL_ResponsavelAbate");
    QWidget* ra = PNL_ResponsavelAbate;
    auto* lblResponsavel = rotulo(ra, "lblResponsavelAbate", QStringLiteral("Responsável Abate"));
    DBEDT_ResponsavelAbate = liga(estreito(nome(new ui::DBEdit(ra), "DBEDT_ResponsavelAbate"), 70), source,
                                  "CODIGO_RESPONSAVEL_ABATE");
    BTN_ResponsavelAbate = pesquisa(ra, "BTN_ResponsavelAbate", QStringLiteral("Pesquisa Responsável Abate"));
    DBTXT_ResponsavelAbate =
        elastico(liga(nome(new ui::DBText(ra), "DBTXT_ResponsavelAbate"), source, "RESPONSAVEL_ABATE"));
    emLinha(ra, {lblResponsavel, DBEDT_ResponsavelAbate, BTN_ResponsavelAbate, DBTXT_ResponsavelAbate},
            false);
    dir->addWidget(PNL_ResponsavelAbate, 2, 0);
    Panel5 = nome(new ui::Panel(h), "Panel5");
    auto* lblCompradorOc = rotulo(Panel5, "lblCompradorOc", QStringLiteral("Comprador"));
    DBEdit7 = liga(estreito(nome(new ui::DBEdit(Panel5), "DBEdit7"), 70), source, "Código Funcionário");
    SpeedButton14 = pesquisa(Panel5, "SpeedButton14", QStringLiteral("Pesquisa Compradores"));
    DBText26 = elastico(liga(nome(new ui::DBText(Panel5), "DBText26"), source, "Comprador Ordem Compra"));
    emLinha(Panel5, {lblCompradorOc, DBEdit7, SpeedButton14, DBText26}, false);
    dir->addWidget(Panel5, 3, 0);
    // The two codes line up.
    const int largura = std::max(lblResponsavel->sizeHint().width(), lblCompradorOc->sizeHint().width());
    // With hints of 110 and 60 pixels both captions become 110 wide, so the edits start at the
    // same place although they sit in separate panels with separate layouts.
    lblResponsavel->setMinimumWidth(largura);
    lblCompradorOc->setMinimumWidth(largura);
    dir->setRowStretch(4, 1);
    return dir;
}

// The receiving order, last in the tab order as on the design.
ui::Panel* TCF_OrdemCompraDetalhe::montaOrdemRecebimento(db::DataSource* source) {
    // Parented to the header panel but not placed here; the panel is returned so that
    // montaCabecalho can put it under the origin's rows.
    pnlOrdemRecebimento = nome(new ui::Panel(pnlCabecalho), "pnlOrdemRecebimento");
    QWidget* o = pnlOrdemRecebimento;
    DBEditOrdemRecebimento =
        liga(estreito(nome(new ui::DBEdit(o), "DBEditOrdemRecebimento"), 70), source, "ID_ORDEM_RECEBIMENTO");
    bPesquisaOrdemRecebimento =
        pesquisa(o, "bPesquisaOrdemRecebimento", QStringLiteral("Pesquisa Ordem Recebimento"));
    DBTextOrdemRecebimento = elastico(
        liga(nome(new ui::DBText(o), "DBTextOrdemRecebimento"), source, "PROCEDENCIA_ORDEM_RECEBIMENTO"));
    b_vincularOrdemRecebimento =
        botao(o, "b_vincularOrdemRecebimento", QStringLiteral("Vincular Recebimento"), QString());
    emLinha(o,
            {rotulo(o, "lblOrdemRecebimento", QStringLiteral("Ordem Recebimento")), DBEditOrdemRecebimento,
             bPesquisaOrdemRecebimento, DBTextOrdemRecebimento, b_vincularOrdemRecebimento},
            false);
    return pnlOrdemRecebimento;
}

void TCF_OrdemCompraDetalhe::montaAbas() {
    // The pages are nested: PageControl2 is the outer set, and its negotiation page holds two
    // further sets, PageControl1 above and pageControlItens below. When adding a page, the first
    // argument of aba decides which set it joins.
    PageControl2 = new ui::PageControl(ClientArea);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    TabSheet2 = aba(PageControl2, "TabSheet2", QStringLiteral("Negociação"));
    PageControl1 = nome(new ui::PageControl(TabSheet2), "PageControl1");
    TabGeral = aba(PageControl1, "TabGeral", QStringLiteral("Geral"));
    TabPesoVivo = aba(PageControl1, "TabPesoVivo", QStringLiteral("Peso Vivo"));
    tbPropriedadeRecebimento =
        aba(PageControl1, "tbPropriedadeRecebimento", QStringLiteral("Propriedade Recebimento"));
    // Has the same caption as TabPesoVivo, so the two can only be told apart by member or object
    // name, not by the text on the tab. The live-weight figures built by montaPesoVivo go to
    // TabPesoVivo.
    TabPesoVivoLote = aba(PageControl1, "TabPesoVivoLote", QStringLiteral("Peso Vivo"));
    pageControlItens = nome(new ui::PageControl(TabSheet2), "pageControlItens");
    TabSheetPrecosNegociados =
        aba(pageControlItens, "TabSheetPrecosNegociados", QStringLiteral("Preços Negociados"));
    tabItens = aba(pageControlItens, "tabItens", QStringLiteral("&Itens"));
    tabFormaPagamento = aba(pageControlItens, "tabFormaPagamento", QStringLiteral("Forma de Pagamento"));
    tabTransporte = aba(pageControlItens, "tabTransporte", QStringLiteral("Transporte"));
    tabTabelaDesconto = aba(pageControlItens, "tabTabelaDesconto", QStringLiteral("&Tabela de Descontos"));
    {
        auto* negociacao = new QVBoxLayout(TabSheet2);
        negociacao->setContentsMargins(4, 4, 4, 4);
        // The general page sets the height of the upper pages (the lots'
        // negotiation grid scrolls in it); the items' grids take the rest.
        PageControl1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        negociacao->addWidget(PageControl1);
        // Guards the items' grids on a low window, where the upper pages could otherwise squeeze
        // them to almost nothing.
        pageControlItens->setMinimumHeight(170);
        negociacao->addWidget(pageControlItens, 1);
    }
    TabSheet5 = aba(PageControl2, "TabSheet5", QStringLiteral("Adiantamentos"));
    TabSheet9 = aba(PageControl2, "TabSheet9", QStringLiteral("Recebimento"));
    TabSheet12 = aba(PageControl2, "TabSheet12", QStringLiteral("Lotes Abate"));
    tabContaBancaria = aba(PageControl2, "tabContaBancaria", QStringLiteral("Contas Bancárias"));
    tabApiIntegracao = aba(PageControl2, "tabApiIntegracao", QStringLiteral("API Integração"));
    TabSheet3 = aba(PageControl2, "TabSheet3", QStringLiteral("Observação"));
    tabMonitoramento = aba(PageControl2, "tabMonitoramento", QStringLiteral("Monitoramento"));
    TbS_GuiaRecolhimentoICMS =
        aba(PageControl2, "TbS_GuiaRecolhimentoICMS", QStringLiteral("Guia Recolhimento ICMS"));
}

void TCF_OrdemCompraDetalhe::montaGeral(db::DataSource* source) {
    QWidget* g = TabGeral;
    // Built first so that the dates are created, and by Qt's default reached with Tab, ahead of
    // the groups and switches below. The returned layout is placed at the end with the rest.
    QGridLayout* datas = montaDatas(source);

    pnlTipoAbate = nome(new ui::Panel(g), "pnlTipoAbate");
    cxDBRadioGroup1 =
        liga(nome(new ui::CxDBRadioGroup(pnlTipoAbate), "cxDBRadioGroup1"), source, "TIPO_ABATE");
    cxDBRadioGroup1->setTitle(QStringLiteral("Tipo Abate"));
    cxDBRadioGroup1->setItems({QStringLiteral("Próprio"), QStringLiteral("Terceiros")});
    // Items and values pair by position: "Próprio" stores "P" and "Terceiros" stores "T".
    cxDBRadioGroup1->setValues({QStringLiteral("P"), QStringLiteral("T")});
    emLinha(pnlTipoAbate, {cxDBRadioGroup1}, false);
    cxDBRadioGroupNegociacao =
        liga(nome(new ui::CxDBRadioGroup(g), "cxDBRadioGroupNegociacao"), source, "Peso Morto");
    cxDBRadioGroupNegociacao->setTitle(QStringLiteral("Negociação"));
    cxDBRadioGroupNegociacao->setItems(
        {QStringLiteral("Peso de Carcaça (Morto)"), QStringLiteral("Peso Vivo")});
    // The field is a flag for carcass weight, so the first choice stores "1" and the live weight
    // stores "0". Reordering the items without the values would swap the two meanings.
    cxDBRadioGroupNegociacao->setValues({QStringLiteral("1"), QStringLiteral("0")});

    DBCheckBox2 = caixa(g, "DBCheckBox2", QStringLiteral("Pesar no Balanção"), source, "Pesar Balança");
    DBCheckBox4 = caixa(g, "DBCheckBox4", QStringLiteral("Funrural Livre"), source, "Funrural");
    DBCheckBox1 =
        caixa(g, "DBCheckBox1", QStringLiteral("Compra/Transferência"), source, "COMPRA_TRANSFERENCIA");
    DBCheckRastreado = caixa(g, "DBCheckRastreado", QStringLiteral("Rastreado"), source, "RASTREADO");
    DBCheckRastreado->setToolTip(QStringLiteral("Preenchido automaticamente conforme Procedência"));
    DBCheckBox5 = caixa(g, "DBCheckBox5", QStringLiteral("Participa Programa Bônus Fidelidade/Qualidade"),
                        source, "PARTICIPA_PROGRAMA_BONUS");
    DBCheckDesconsideraDespesaAcessoria =
        caixa(g, "DBCheckDesconsideraDespesaAcessoria", QStringLiteral("Desconsidera Despesas Acessórias"),
              source, "DESCONSIDERA_DESPESA_ACESSORIA");
    DBCheckDesconsideraDespesaAcessoria->setToolTip(
        QStringLiteral("Utilizado para considerar ou não o ICMS e ICMS de Frete como despesas acessórias."));

    // This call and the next create the group box and the two panels that the layout below places,
    // so they must come before it.
    montaMercadoFuturo(source);
    montaCartaoETac(source);

    auto* geral = new QGridLayout(g);
    geral->setContentsMargins(8, 6, 8, 6);
    geral->addLayout(datas, 0, 0);
    geral->addWidget(pnlTipoAbate, 0, 1, Qt::AlignTop);
    geral->addWidget(cxDBRadioGroupNegociacao, 0, 2, Qt::AlignTop);
    // Spans rows 0 to 2, which puts the group beside the dates and both rows of switches without
    // making any of them taller.
    geral->addWidget(gbNegociacaoMercadoFuturo, 0, 3, 3, 1, Qt::AlignTop);
    geral->addLayout(linha({DBCheckBox2, DBCheckBox4, DBCheckBox1, DBCheckRastreado}), 1, 0, 1, 3);
    geral->addLayout(linha({DBCheckBox5, DBCheckDesconsideraDespesaAcessoria}), 2, 0, 1, 3);
    // Monitoring number and card warning share row 3 across all four columns.
    geral->addLayout(linha({pnlNumeroMonitoramentoTac, pnlCartaoAssinatura}), 3, 0, 1, 4);
    geral->setColumnStretch(0, 1);
    // Row 4 is empty and takes the spare height, so the controls stay together at the top of the
    // page.
    geral->setRowStretch(4, 1);
}

// The dates, the currency and the procedence.
QGridLayout* TCF_OrdemCompraDetalhe::montaDatas(db::DataSource* source) {
    QWidget* g = TabGeral;
    VuviveDBDateTimeEdit1 =
        liga(nome(new ui::CxDBDateEdit(g), "VuviveDBDateTimeEdit1"), source, "Data Embarque");
    VuviveDBDateTimeEdit2 =
        liga(nome(new ui::CxDBDateEdit(g), "VuviveDBDateTimeEdit2"), source, "Data Abate");
    DBEdit4 = liga(estreito(nome(new ui::DBEdit(g), "DBEdit4"), 60), source, "Código Moeda");
    b_moeda = pesquisa(g, "b_moeda", QStringLiteral("Pesquisa Moedas"));
    DBText12 = elastico(liga(nome(new ui::DBText(g), "DBText12"), source, "Descrição Moeda"));
    DBEdt_Procedencia = liga(estreito(nome(new ui::DBEdit(g), "DBEdt_Procedencia"), 60), source, "SIGLA");
    b_destino_abate = pesquisa(g, "b_destino_abate", QStringLiteral("Pesquisa Procedências"));
    DBTProcedencia =
        elastico(liga(nome(new ui::DBText(g), "DBTProcedencia"), source, "DESCRICAO_DESTINO_ABATE"));
    auto* datas = new QGridLayout;
    datas->setHorizontalSpacing(6);
    datas->addWidget(rotulo(g, "lblEmbarque", QStringLiteral("Embarque")), 0, 0);
    // Both dates share row 0 over columns 1 to 3, while the currency and the procedence below use
    // those columns for code, button and description.
    datas->addLayout(
        linha({VuviveDBDateTimeEdit1, rotulo(g, "lblAbate", QStringLiteral("Abate")), VuviveDBDateTimeEdit2}),
        0, 1, 1, 3);
    datas->addWidget(rotulo(g, "lblMoeda", QStringLiteral("Moeda")), 1, 0);
    datas->addWidget(DBEdit4, 1, 1);
    datas->addWidget(b_moeda, 1, 2);
    datas->addWidget(DBText12, 1, 3);
    datas->addWidget(rotulo(g, "lblProcedencia", QStringLiteral("Procedência")), 2, 0);
    datas->addWidget(DBEdt_Procedencia, 2, 1);
    datas->addWidget(b_destino_abate, 2, 2);
    datas->addWidget(DBTProcedencia, 2, 3);
    datas->setColumnStretch(3, 1);
    // Row 3 holds nothing and absorbs the extra height when the groups beside this grid are taller
    // than its three rows.
    datas->setRowStretch(3, 1);
    return datas;
}

// The future-market negotiation and the producer's answer.
void TCF_OrdemCompraDetalhe::montaMercadoFuturo(db::DataSource* source) {
    QWidget* g = TabGeral;
    gbNegociacaoMercadoFuturo =
        nome(new QGroupBox(QStringLiteral("Mercado Futuro"), g), "gbNegociacaoMercadoFuturo");
    ckbNegociacaoMercadoFuturo =
        caixa(gbNegociacaoMercadoFuturo, "ckbNegociacaoMercadoFuturo",
              QStringLiteral("Negociação Mercado Futuro"), source, "NEGOCIACAO_MERCADO_FUTURO");
    DBTextSituacaoMercadoFuturo =
        liga(nome(new ui::DBText(gbNegociacaoMercadoFuturo), "DBTextSituacaoMercadoFuturo"), source,
             "DESCR_SIT_NEGOCIACAO_M_FUTURO");
    // The producer's reason when he refused the future-market negotiation.
    edtJustificativaMercadoFuturo =
        liga(nome(new ui::DBMemo(gbNegociacaoMercadoFuturo), "edtJustificativaMercadoFuturo"), source,
             "JUSTIFICA_RECUSA_NEGOCIACAO");
    edtJustificativaMercadoFuturo->setReadOnly(true);
    // The memo may be between 36 and 48 pixels high, so a long reason scrolls inside it instead of
    // stretching the general page, whose height sets that of the upper pages.
    edtJustificativaMercadoFuturo->setMinimumHeight(36);
    edtJustificativaMercadoFuturo->setMaximumHeight(48);
    auto* futuro = new QVBoxLayout(gbNegociacaoMercadoFuturo);
    futuro->setContentsMargins(8, 4, 8, 6);
    futuro->setSpacing(4);
    futuro->addWidget(ckbNegociacaoMercadoFuturo);
    futuro->addWidget(DBTextSituacaoMercadoFuturo);
    futuro->addWidget(edtJustificativaMercadoFuturo);
}

// The signature card's warning and the monitoring number, under the switches.
void TCF_OrdemCompraDetalhe::montaCartaoETac(db::DataSource* source) {
    QWidget* g = TabGeral;
    pnlCartaoAssinatura = nome(new ui::Panel(g), "pnlCartaoAssinatura");
    // A child widget normally lets its parent show through; with this the panel paints its own
    // palette background, so a warning colour set in the palette becomes visible.
    pnlCartaoAssinatura->setAutoFillBackground(true);
    lblCartaoAssinatura =
        rotulo(pnlCartaoAssinatura, "lblCartaoAssinatura",
               QStringLiteral("Cartão de Assinatura não anexado ao Cadastro de Pecuarista"));
    emLinha(pnlCartaoAssinatura, {lblCartaoAssinatura}, false);
    // Works only after emLinha, which gives the panel its layout; before that call layout() would
    // return null.
    pnlCartaoAssinatura->layout()->setContentsMargins(6, 4, 6, 4);
    bVisualizarCartaoAssinatura =
        addToolButton(QStringLiteral("bVisualizarCartaoAssinatura"), QStringLiteral("&Cartão Assinatura"),
                      QStringLiteral("Visualizar Cartão de Assinatura"));
    // Starts out of sight. The button is created here rather than in the constructor's list, so it
    // joins the tool bar after the four state buttons.
    bVisualizarCartaoAssinatura->hide();
    pnlNumeroMonitoramentoTac = nome(new ui::Panel(g), "pnlNumeroMonitoramentoTac");
    DBEdtNumeroTAC = liga(estreito(nome(new ui::DBEdit(pnlNumeroMonitoramentoTac), "DBEdtNumeroTAC"), 160),
                          source, "NUMERO_MONITORAMENTO_TAC");
    emLinha(pnlNumeroMonitoramentoTac,
            {rotulo(pnlNumeroMonitoramentoTac, "lblNumeroTAC", QStringLiteral("Nº Monitoramento TAC")),
             DBEdtNumeroTAC});
    // The request button the monitoring adds goes after the number.
    acolhe(pnlNumeroMonitoramentoTac, QStringLiteral("btnIntegracaoNicePlanet"), [this](QWidget* b) {
        // Index 0 is the caption and 1 the number, so 2 is the place right after the number. The
        // cast relies on emLinha having installed a QHBoxLayout; with another kind of layout on
        // this panel the call would be undefined. The layout is looked up when the callback runs,
        // not when it is registered.
        static_cast<QHBoxLayout*>(pnlNumeroMonitoramentoTac->layout())->insertWidget(2, b);
    });
}

void TCF_OrdemCompraDetalhe::montaPesoVivo(db::DataSource* source) {
    const struct {
        // The address of the member, not its value, because the edit does not exist yet: the loop
        // creates it and stores it through this pointer.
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
    {
        auto* vivo = new QGridLayout(TabPesoVivo);
        vivo->setContentsMargins(8, 8, 8, 8);
        vivo->setHorizontalSpacing(12);
        int i = 0;
        for (const auto& p : pesos) {
            // Four figures go in each block, and a block is three columns wide: caption, edit and
            // gap. Entries 0 to 3 start at column 0 and entries 4 to 7 at column 3. Entry 5, for
            // example, gets row 1 with its caption in column 3 and its edit in column 4.
            const int coluna = (i / 4) * 3;
            vivo->addWidget(new ui::Label(QString::fromUtf8(p.caption), TabPesoVivo), i % 4, coluna);
            *p.edit = liga(estreito(nome(new ui::DBEdit(TabPesoVivo), p.nome), 120), source, p.campo);
            (*p.edit)->setAlignment(Qt::AlignRight);
            // Captions the edit from the same text as its label, which is why these figures are
            // absent from the list in nomeiaCampos.
            ui::captionFields(QString::fromUtf8(p.caption), {*p.edit});
            vivo->addWidget(*p.edit, i % 4, coluna + 1);
            ++i;
        }
        // Column 2 is the gap between the two blocks. Column 5, after the second block's edits, is
        // empty and takes the spare width. A ninth entry would start a third block at column 6,
        // and these column numbers would have to be checked again.
        vivo->setColumnMinimumWidth(2, 40);
        vivo->setColumnStretch(5, 1);
        vivo->setRowStretch(4, 1);
    }
    // Set after the loop, since the edits do not exist before it. These four figures can only be
    // read; the other four are left as they were created.
    edtPesoLiquidoBalancao->setReadOnly(true);
    edtRendimentoReal->setReadOnly(true);
    edtPesoViagemCB->setReadOnly(true);
    edtSobraCab->setReadOnly(true);
}

void TCF_OrdemCompraDetalhe::montaPropriedadeRecebimento(db::DataSource* source) {
    // Follows the header's pattern of code, search button and description, but on the receiving
    // side's own fields, so this producer and property can differ from the ones in the header.
    QWidget* r = tbPropriedadeRecebimento;
    edtPecuaristaReceb =
        liga(estreito(nome(new ui::DBEdit(r), "edtPecuaristaReceb"), 80), source, "CODIGO_ENTIDADE_RECEB");
    btnPecuaristaReceb = pesquisa(r, "btnPecuaristaReceb", QStringLiteral("Pesquisa Proprietários"));
    txtPecuaristaReceb =
        elastico(liga(nome(new ui::DBText(r), "txtPecuaristaReceb"), source, "NOME_ENTIDADE_RECEB"));
    edtPropriedadeReceb = liga(estreito(nome(new ui::DBEdit(r), "edtPropriedadeReceb"), 80), source,
                               "ID_PROPRIEDADE_RURAL_RECEB");
    btnPropriedadeReceb = pesquisa(r, "btnPropriedadeReceb", QStringLiteral("Pesquisa Propriedades Rurais"));
    txtPropriedadeSec =
        elastico(liga(nome(new ui::DBText(r), "txtPropriedadeSec"), source, "DESC_PROPRIEDADE_RECEBIMENTO"));
    edtMonitTacReceb =
        liga(estreito(nome(new ui::DBEdit(r), "edtMonitTacReceb"), 160), source, "NUMERO_MONIT_TAC_RECEB");
    auto* receb = new QGridLayout(r);
    receb->setHorizontalSpacing(6);
    receb->setContentsMargins(8, 8, 8, 8);
    receb->addWidget(rotulo(r, "lblPecuaristaReceb", QStringLiteral("Pecuarista")), 0, 0);
    receb->addWidget(edtPecuaristaReceb, 0, 1);
    receb->addWidget(btnPecuaristaReceb, 0, 2);
    receb->addWidget(txtPecuaristaReceb, 0, 3);
    receb->addWidget(rotulo(r, "lblPropriedadeReceb", QStringLiteral("Propriedade Rural")), 1, 0);
    receb->addWidget(edtPropriedadeReceb, 1, 1);
    receb->addWidget(btnPropriedadeReceb, 1, 2);
    receb->addWidget(txtPropriedadeSec, 1, 3);
    receb->addWidget(rotulo(r, "lblMonitTacReceb", QStringLiteral("Nº Monitoramento TAC")), 2, 0);
    // Kept in a variable because the callback below adds to it. Once added to the page's grid, the
    // row belongs to that grid and lives as long as the page does.
    auto* tac = linha({edtMonitTacReceb});
    receb->addLayout(tac, 2, 1, 1, 3);
    receb->setColumnStretch(3, 1);
    receb->setRowStretch(3, 1);
    // The number is at index 0, so 1 puts the button right after it. The lambda copies the
    // pointer, as the local variable is gone by the time a button may arrive.
    acolhe(r, QStringLiteral("btnSolicitacaoReceb"), [tac](QWidget* b) { tac->insertWidget(1, b); });
}

void TCF_OrdemCompraDetalhe::criaConsultas() {
    // Only the last two settings are turned from null into 0. The others come as stored, so a
    // reader must allow for null in them, and a company without a row gives an empty result.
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
    // Returns rows only for a lot that is in a closed settlement which is not cancelled, and a
    // null cancelado counts as not cancelled. Whether the result is empty is therefore the whole
    // answer.
    Q_Consulta_Acerto = consulta(this, "Q_Consulta_Acerto",
                                 {"SELECT a.encerrado", "  FROM vorta_pec.acerto a",
                                  "  JOIN vorta_pec.acerto_lote al ON al.id_acerto = a.id_acerto",
                                  " WHERE al.id_lote_abate = :ID_LOTE_ABATE",
                                  "   AND a.encerrado = 1 AND coalesce(a.cancelado, 0) = 0"});
    // The left joins keep a contract in the list when its currency, client or representative is
    // not found; those fields are then null.
    Q_ContratoVenda = consulta(
        this, "Q_ContratoVenda",
        {"SELECT c.id_contrato, c.numero_contrato, c.valor, i.descricao moeda, i.mascara mascara_moeda,",
         "       cl.nome cliente, r.nome representante", "  FROM vorta_pec.ordem_compra_gado_contrato oc",
         "  JOIN vorta_pcp.contrato c ON c.id_contrato = oc.id_contrato",
         "  LEFT JOIN vorta_fin.indice i ON i.codigo_indice = c.codigo_indice",
         "  LEFT JOIN vorta_fin.cliente cl ON cl.codigo_cliente = c.codigo_cliente",
         "  LEFT JOIN vorta_fin.representante r ON r.codigo_representante = c.codigo_representante",
         " WHERE oc.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO", " ORDER BY c.id_contrato"});
    // Looks the entity up by its code, the number people type, and returns the internal id along
    // with the name.
    Q_Entidade = consulta(this, "Q_Entidade",
                          {"SELECT id_entidade, codigo_entidade, nome FROM vorta_ven.entidade",
                           " WHERE codigo_entidade = :ENTIDADE"});
    // Each id comes from a subquery of its own, so there is one row with both, and a code that is
    // not found gives null instead of losing the row. The quoted aliases keep their capitals. The
    // second parameter has to be set with the exact spelling used here, CODIGO_TIPO_POPRIETARIO.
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
    // The memo's own source, apart from the order's. The route changes only when this query is
    // opened for another property, not when the order's row moves.
    DS_PropriedadeRural = new db::DataSource(Q_PropriedadeRural, this);
    liga(cxDBRoteiro, DS_PropriedadeRural, "ROTEIRO");
    Q_Empresa = consulta(this, "Q_Empresa",
                         {"SELECT codigo_empresa, razao_social FROM vorta_fis.empresa",
                          " WHERE codigo_empresa = :CODIGO_EMPRESA"});

    // Picks the signature included last, and the higher id when two have the same inclusion date.
    // The validity date is returned but plays no part in the choice, so it is up to the reader to
    // look at it. A producer without a signature gives no row.
    Q_PecuaristaCartaoAssinatura = consulta(
        this, "Q_PecuaristaCartaoAssinatura",
        {"SELECT a.data_vigencia, a.cartao_assinatura_nome, a.cartao_assinatura_arquivo, a.id_pecuarista,",
         "       p.id_entidade", "  FROM vorta_pec.pecuarista_assinatura a",
         "  JOIN vorta_pec.pecuarista p ON a.id_pecuarista = p.id_pecuarista",
         " WHERE p.id_entidade = :id_entidade_proprietario",
         " ORDER BY a.data_inclusao DESC, a.id_pecuarista_assinatura DESC", " LIMIT 1"});
}

void TCF_OrdemCompraDetalhe::montaTransporte(db::DataSource* source) {
    VuviveDBRadioGroup1 =
        liga(nome(new ui::DBRadioGroup(tabTransporte), "VuviveDBRadioGroup1"), source, "Tipo Frete");
    VuviveDBRadioGroup1->setTitle(QStringLiteral("Frete a Cargo"));
    VuviveDBRadioGroup1->setItems({QStringLiteral("Comprador"), QStringLiteral("Produtor")});
    // Paired by position with the items: "C" when the buyer pays the freight, "P" when the
    // producer does.
    VuviveDBRadioGroup1->setValues({QStringLiteral("C"), QStringLiteral("P")});
    DBEdit6 =
        liga(estreito(nome(new ui::DBEdit(tabTransporte), "DBEdit6"), 70), source, "Código Transportadora");
    b_transportadora =
        pesquisa(tabTransporte, "b_transportadora", QStringLiteral("Pesquisa Transportadoras"));
    DBText13 = elastico(
        liga(nome(new ui::DBText(tabTransporte), "DBText13"), source, "Razão Social Transportadora"));
    auto* transporte = new QGridLayout(tabTransporte);
    transporte->setContentsMargins(8, 6, 8, 6);
    transporte->setHorizontalSpacing(8);
    // The group is taller than one line, so it spans rows 0 and 1 while the carrier stays in row
    // 0. Row 1 also takes the spare height, which keeps the carrier at the top.
    transporte->addWidget(VuviveDBRadioGroup1, 0, 0, 2, 1, Qt::AlignTop);
    transporte->addWidget(rotulo(tabTransporte, "lblTransportadora", QStringLiteral("Transportadora")), 0, 1);
    transporte->addWidget(DBEdit6, 0, 2);
    transporte->addWidget(b_transportadora, 0, 3);
    transporte->addWidget(DBText13, 0, 4);
    transporte->setColumnMinimumWidth(0, 200);
    transporte->setColumnStretch(4, 1);
    transporte->setRowStretch(1, 1);
}

// The prices' pages; the lots lay out the rest.
void TCF_OrdemCompraDetalhe::montaLotesAbate() {
    PageControlPrecosLote = nome(new ui::PageControl(TabSheet12), "PageControlPrecosLote");
    TabSheetPesoMorto = aba(PageControlPrecosLote, "TabSheetPesoMorto", QStringLiteral("Carcaças Abatidas"));
    TabSheetPesoVivo = aba(PageControlPrecosLote, "TabSheetPesoVivo", QStringLiteral("Peso Vivo"));
    // The prices' grid moves to the page of the weight type shown.
    for (QWidget* pagina :
         {static_cast<QWidget*>(TabSheetPesoMorto), static_cast<QWidget*>(TabSheetPesoVivo)}) {
        auto* l = new QVBoxLayout(pagina);
        l->setContentsMargins(4, 4, 4, 4);
        // The same name is registered on both pages, so whichever page receives the grid puts it
        // in its own layout and the grid fills that page. The layout pointer is copied into the
        // lambda because the loop variable ends with each turn.
        acolhe(pagina, QStringLiteral("cxGrid1"), [l](QWidget* grade) { l->addWidget(grade); });
    }
    btnAcerto = botao(TabSheet12, "btnAcerto", QStringLiteral("Acerto"), QStringLiteral("Gera Acerto"));
}

void TCF_OrdemCompraDetalhe::montaApiIntegracao(db::DataSource* source) {
    edtIdOrdemCompraIntegracao =
        liga(estreito(nome(new ui::DBEdit(tabApiIntegracao), "edtIdOrdemCompraIntegracao"), 120), source,
             "ID_ORDEM_COMPRA_INTEGRACAO");
    auto* api = new QVBoxLayout(tabApiIntegracao);
    api->setContentsMargins(8, 8, 8, 8);
    api->addLayout(
        linha({rotulo(tabApiIntegracao, "lblOrdemCompraOrigem", QStringLiteral("Ordem Compra Origem")),
               edtIdOrdemCompraIntegracao}));
    // Keeps the single row at the top of the page.
    api->addStretch(1);
}

// What a refused value of the order names its field by.
void TCF_OrdemCompraDetalhe::nomeiaCampos() {
    // The producer, the rural property and the monitoring number each appear twice, once for the
    // order and once for the receiving side, with the same caption for both controls. The
    // live-weight edits are not listed, as montaPesoVivo captions them itself.
    const std::pair<const char*, QWidget*> rotulos[] = {
        {"Assessor Pecuário", DBEdit1},
        {"Pecuarista", DBEdit2},
        {"Propriedade Rural", DBEdit3},
        {"Responsável Abate", DBEDT_ResponsavelAbate},
        {"Comprador", DBEdit7},
        {"Ordem Recebimento", DBEditOrdemRecebimento},
        {"Embarque", VuviveDBDateTimeEdit1},
        {"Abate", VuviveDBDateTimeEdit2},
        {"Moeda", DBEdit4},
        {"Procedência", DBEdt_Procedencia},
        {"Tipo Abate", cxDBRadioGroup1},
        {"Negociação", cxDBRadioGroupNegociacao},
        {"Nº Monitoramento TAC", DBEdtNumeroTAC},
        {"Pecuarista", edtPecuaristaReceb},
        {"Propriedade Rural", edtPropriedadeReceb},
        {"Nº Monitoramento TAC", edtMonitTacReceb},
        {"Transportadora", DBEdit6},
        {"Frete a Cargo", VuviveDBRadioGroup1},
        {"Ordem Compra Origem", edtIdOrdemCompraIntegracao},
        {"Observação Transporte", edtObsTransporte},
    };
    // Inside this loop rotulo is the caption of the pair and hides the helper function of the same
    // name.
    for (const auto& [rotulo, controle] : rotulos)
        ui::captionFields(QString::fromUtf8(rotulo), {controle});
    // The switches are captioned with the text they already show, so the two cannot drift apart
    // when a text is changed.
    for (ui::DBCheckBox* caixa : {DBCheckBox2, DBCheckBox4, DBCheckBox1, DBCheckRastreado, DBCheckBox5,
                                  DBCheckDesconsideraDespesaAcessoria, ckbNegociacaoMercadoFuturo})
        ui::captionFields(caixa->text(), {caixa});
}

void TCF_OrdemCompraDetalhe::montaObservacao(db::DataSource* source) {
    const struct {
        // Points to the member that the loop fills. Go by the field and not by the member's name:
        // edtObsRendimento holds the receiving note.
        ui::DBMemo** memo;
        const char* nome;
        const char* campo;
        const char* caption;
    } notas[] = {
        {&edtObsRendimento, "edtObsRendimento", "Observação Recebimento", "Recebimento"},
        {&edtObsGeral, "edtObsGeral", "Observação", "Geral"},
        {&edtObsTransporte, "edtObsTransporte", "OBSERVACAO_TRANSPORTE", "Transporte"},
    };
    auto* obs = new QGridLayout(TabSheet3);
    obs->setContentsMargins(8, 6, 8, 6);
    int i = 0;
    for (const auto& n : notas) {
        obs->addWidget(new ui::Label(QString::fromUtf8(n.caption), TabSheet3), 0, i);
        *n.memo = liga(nome(new ui::DBMemo(TabSheet3), n.nome), source, n.campo);
        obs->addWidget(*n.memo, 1, i);
        // Each note gets the same stretch, so the three columns share the width equally.
        obs->setColumnStretch(i, 1);
        ++i;
    }
    // Row 0 holds the captions and keeps its height; the memos in row 1 take the rest of the page.
    obs->setRowStretch(1, 1);
}
