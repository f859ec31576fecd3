/*
 * Builds the detail form of one purchase-order parameter row: codes, lists and switches on an
 * upper panel, and below it tabs for payment terms, cattle pricing, integration, receiving and
 * futures negotiation. The constructor takes the data source of that row and hands it to the monta
 * methods, which bind controls to it by field name. Payment terms have their own query,
 * Q_Pagamento, edited in a TParametroGrid that reports column exits, focus and the search key
 * through callbacks. Once the controls exist, criaListas and criaPagamento supply the SQL for the
 * look-up lists and the payment rows; they prepare these queries but do not open them.
 */
#include "C_ParametroDetalhe.h"
#include "framework/Disposicao.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FocusHandling.h"
#include "platform/ui/ListBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

using framework::largura;
using framework::nomeia;
using framework::rotulo;

// A check box storing 1 when ticked and 0 when not.
ui::DBCheckBox* caixa(QWidget* parent, db::DataSource* source, const char* name, const char* field,
                      const QString& caption) {
    auto* c = nomeia(new ui::DBCheckBox(parent), name);
    c->setText(caption);
    c->setValueChecked(QStringLiteral("1"));
    c->setValueUnchecked(QStringLiteral("0"));
    c->setDataSource(source);
    // The name is read as Latin-1, so field names passed to these helpers should be plain ASCII.
    // In a UTF-8 source, an accented letter such as the one in "Código" would arrive as two wrong
    // characters and match no field.
    c->setDataField(QString::fromLatin1(field));
    return c;
}

// Binds a data control to one field and returns it with its own type, so creation, naming and
// binding fit in one expression whose result can be assigned to a typed member.
template <class Control> Control* ligado(Control* control, db::DataSource* source, const char* field) {
    control->setDataSource(source);
    control->setDataField(QString::fromLatin1(field));
    return control;
}

// Fixes the text shared by the search buttons of this form. The call inside must keep its
// framework:: prefix, since the plain name means this two-argument function.
ui::SpeedButton* pesquisa(QWidget* parent, const char* name) {
    return framework::pesquisa(parent, name, QStringLiteral("Pesquisa"));
}

// A code edit of the given width.
ui::DBEdit* codigo(QWidget* parent, const char* name, int width) {
    // Both helpers return the control they were given, so naming and sizing can be nested. The
    // result is still unbound; callers wrap it in ligado to attach a field.
    return largura(nomeia(new ui::DBEdit(parent), name), width);
}

// An unbound look-up list over its own query.
void lista(db::Query* query, const char* name, const QStringList& sql, ui::DBLookupComboBox* combo,
           db::DataSource* source, const char* keyField, const char* listField) {
    // The query passed here must be the one behind the given data source; the two arrive
    // separately and nothing compares them. The key field is the value the combo stands for, the
    // list field the text it shows. The query is only prepared, so it has to be opened before the
    // list has entries.
    query->setObjectName(QString::fromLatin1(name));
    query->sql().setLines(sql);
    combo->setListSource(source);
    combo->setKeyField(QString::fromLatin1(keyField));
    combo->setListField(QString::fromLatin1(listField));
}

} // namespace

// Tells the form when the user leaves a cell sideways, so that a value just typed can be handled
// before the row is left.
void TParametroGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    ui::DBGrid::currentChanged(current, previous);
    // Only a move within one row counts. Going from row 2, column 0 to row 2, column 4 calls
    // onColExit(0), while going from row 2 to row 3 calls nothing, whatever the columns. An
    // invalid index, as on the first selection or after the model is reset, is skipped too.
    if (previous.isValid() && current.isValid() && previous.row() == current.row() &&
        previous.column() != current.column() && onColExit)
        ui::guard(this, [&] { onColExit(previous.column()); });
}

// Reports that the user has entered the grid, after the base class has done its own focus work.
void TParametroGrid::focusInEvent(QFocusEvent* event) {
    ui::DBGrid::focusInEvent(event);
    // Focus also returns when a pop-up closes or the window becomes active again. Neither is an
    // entry by the user, so both are left out; otherwise onEnter would run again after each menu
    // or switch of window.
    if (onEnter && event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        ui::guard(this, [this] { onEnter(); });
}

// Gives the search key to the form while a cell of the grid has focus.
void TParametroGrid::keyPressEvent(QKeyEvent* event) {
    // With no onSearch set, the key goes on to the base class like any other. With one set, the
    // early return keeps the grid from also acting on it, for instance by starting an edit.
    if (onSearch && ui::isSearchKey(*event)) {
        ui::guard(this, [this] { onSearch(); });
        return;
    }
    ui::DBGrid::keyPressEvent(event);
}

// Members are initialised in the order the class declares them, so each query must be declared
// ahead of its data source: DS_Empresa, for one, is built from the Q_Empresa pointer.
TCF_ParametroDetalhe::TCF_ParametroDetalhe(QWidget* owner, db::DataSource* source)
    : TF_DetailGrid5(owner), Panel1(new ui::Panel(ClientArea)), PageControl1(new ui::PageControl(ClientArea)),
      Q_Empresa(new db::Query(this)), DS_Empresa(new db::DataSource(Q_Empresa, this)),
      Q_EspecieTitulo(new db::Query(this)), DS_EspecieTitulo(new db::DataSource(Q_EspecieTitulo, this)),
      Q_Categoria(new db::Query(this)), DS_Categoria(new db::DataSource(Q_Categoria, this)),
      Q_Pagamento(new db::Query(this)), UpdateSQL1(new db::UpdateSql(this)),
      DS_Pagamento(new db::DataSource(Q_Pagamento, this)), Q_Porcentagem(new db::Query(this)) {
    setObjectName(QStringLiteral("F_ParametroDetalhe"));
    setWindowTitle(QStringLiteral("Detalhe dos Parâmetros para Ordem de Compra"));
    resize(900, 680);

    montaPainelSuperior(source);
    ClientLayout->addWidget(Panel1);
    // The stretch of 1 gives the tabs the height left over by the panel, which keeps its natural
    // size when the form grows.
    ClientLayout->addWidget(PageControl1, 1);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    montaFormaPagamento();
    montaPrecificacao(source);
    montaNicePlanet(source);
    montaRecebimento(source);
    montaMercadoFuturo(source);
    // This must follow montaPainelSuperior, which creates the three combos that criaListas fills;
    // before it, their pointers lead to no control.
    criaListas();
    criaPagamento();
}

// Creates the controls first and places them afterwards. The unit combo is bound to the row, while
// the company and title-kind combos get only a name here and their lists later, in criaListas.
void TCF_ParametroDetalhe::montaPainelSuperior(db::DataSource* source) {
    Panel1->setObjectName(QStringLiteral("Panel1"));
    lblEmpresa = rotulo(Panel1, "lblEmpresa", QStringLiteral("Empresa"));
    DBLookupComboBoxEmpresa = nomeia(new ui::DBLookupComboBox(Panel1), "DBLookupComboBoxEmpresa");
    lblEspecieTitulo = rotulo(Panel1, "lblEspecieTitulo", QStringLiteral("Espécie do Título à Pagar"));
    DBLookupComboBoxEspecieTitulo = nomeia(new ui::DBLookupComboBox(Panel1), "DBLookupComboBoxEspecieTitulo");
    DBLookupComboBoxEspecieTitulo->setMinimumWidth(160);
    lblUnidadeCompra = rotulo(Panel1, "lblUnidadeCompra", QStringLiteral("Unidade Compra"));
    DBComboBoxUnidadeCompra =
        ligado(nomeia(new ui::DBComboBox(Panel1), "DBComboBoxUnidadeCompra"), source, "UNIDADE_COMPRA");
    // '@' is the shown form of the stored letter 'A': the query of TCF_Parametro translates it on
    // reading and its write statements translate it back. An item 'A' here would therefore never
    // match a row that was read.
    DBComboBoxUnidadeCompra->setItems({QStringLiteral("@"), QStringLiteral("KG")});
    // These two calls create the freight group and the check boxes that the layout code below
    // places, so they have to come before it.
    montaNotasFrete(source);
    montaChaves(source);

    auto* superior = new QGridLayout(Panel1);
    superior->addWidget(lblEmpresa, 0, 0);
    superior->addWidget(DBLookupComboBoxEmpresa, 1, 0);
    // Title kind and unit share the right half of the panel. Their own small grid spans rows 0 and
    // 1 of the outer one, which puts both captions level with the company caption and leaves the
    // outer grid at two equal columns.
    auto* especieUnidade = new QGridLayout;
    especieUnidade->addWidget(lblEspecieTitulo, 0, 0);
    especieUnidade->addWidget(DBLookupComboBoxEspecieTitulo, 1, 0);
    especieUnidade->addWidget(lblUnidadeCompra, 0, 1);
    especieUnidade->addWidget(DBComboBoxUnidadeCompra, 1, 1);
    superior->addLayout(especieUnidade, 0, 1, 2, 1);
    superior->addWidget(grbNotasFrete, 2, 0, 1, 2);
    auto* esquerda = new QVBoxLayout;
    // The order in this list is the order on the screen, from top to bottom. A new switch has to
    // be created in montaChaves and added to one of the two columns here.
    for (QWidget* c : {chkVisualizaCompraTransferencia, chkUtilizaLiberacaoPreco, chkProgramaBonus,
                       chkValidaCadastroAmbiental, chkInformarComprador, chkControleDesconto,
                       chkContaBancariaFavorecido, chkUtilizaFechamentoPrevisao})
        esquerda->addWidget(c);
    // The closing stretch takes the height left over, so the shorter of the two columns keeps its
    // boxes together at the top.
    esquerda->addStretch(1);
    auto* direita = new QVBoxLayout;
    direita->addWidget(chkVisualizaNegociacaoPesoVivo);
    // The two lot switches hang under the live-weight switch.
    for (QWidget* c : {chkNegociacaoPesoVivoLote, chkSegmentarAcertoVivoDestino}) {
        auto* recuo = new QHBoxLayout;
        recuo->addSpacing(20);
        recuo->addWidget(c, 1);
        direita->addLayout(recuo);
    }
    for (QWidget* c : {chkAcertoPorIdadeAnimal, chkWorkflowTabelaPreco, chkInformarGuiaRecolhimento})
        direita->addWidget(c);
    direita->addStretch(1);
    superior->addLayout(esquerda, 3, 0);
    superior->addLayout(direita, 3, 1);
    superior->setColumnStretch(0, 1);
    superior->setColumnStretch(1, 1);
}

// Lays the freight settings in a single row. The category combo is filled later by criaListas; the
// operation code is an edit bound to the row, followed by its search button and its name.
void TCF_ParametroDetalhe::montaNotasFrete(db::DataSource* source) {
    grbNotasFrete = nomeia(new QGroupBox(QStringLiteral("Notas de Frete"), Panel1), "grbNotasFrete");
    lblCategoriaEntrada = rotulo(grbNotasFrete, "lblCategoriaEntrada", QStringLiteral("Categoria Entrada"));
    DBLookupComboBoxCategoria = nomeia(new ui::DBLookupComboBox(grbNotasFrete), "DBLookupComboBoxCategoria");
    DBLookupComboBoxCategoria->setMinimumWidth(190);
    lblNaturezaOperacao = rotulo(grbNotasFrete, "lblNaturezaOperacao", QStringLiteral("Natureza Operação"));
    DBEdit3 = ligado(codigo(grbNotasFrete, "DBEdit3", 60), source, "NATUREZA_OPERACAO_CT");
    SpeedButton12 = pesquisa(grbNotasFrete, "SpeedButton12");
    // This field is the quoted alias from the TCF_Parametro query, with its capitals and its
    // space. It is joined in from another table, so typing a new code in DBEdit3 does not by
    // itself change the name beside it.
    DBTextNaturezaOperacao =
        ligado(nomeia(new ui::DBText(grbNotasFrete), "DBTextNaturezaOperacao"), source, "Natureza Operacao");
    DBTextNaturezaOperacao->setMinimumWidth(150);
    auto* frete = framework::fila({lblCategoriaEntrada, DBLookupComboBoxCategoria, lblNaturezaOperacao,
                                   DBEdit3, SpeedButton12, DBTextNaturezaOperacao},
                                  true);
    frete->setContentsMargins(8, 4, 8, 4);
    // Index 1 is the category combo, counted from zero in the list above; it takes the spare
    // width, and adding a control before it would shift the number.
    frete->setStretch(1, 1);
    grbNotasFrete->setLayout(frete);
}

// The switches of the upper panel, laid in two columns.
void TCF_ParametroDetalhe::montaChaves(db::DataSource* source) {
    // Qt's default Tab order follows the order in which widgets are created, so the sequence here
    // also decides how the keyboard moves through the switches. It matches the left column first
    // and then the right one.
    chkVisualizaCompraTransferencia =
        caixa(Panel1, source, "chkVisualizaCompraTransferencia", "VISUALIZA_COMPRA_TRANSFERENCIA",
              QStringLiteral("Visualizar Compra/Transferência"));
    chkUtilizaLiberacaoPreco =
        caixa(Panel1, source, "chkUtilizaLiberacaoPreco", "UTILIZA_LIBERACAO_PRECO",
              QStringLiteral("Utiliza Liberação Preço para Valores Maiores que o Negociado"));
    chkProgramaBonus = caixa(Panel1, source, "chkProgramaBonus", "PROGRAMA_BONUS",
                             QStringLiteral("Habilitar Programa Bônus Fidelidade/Qualidade"));
    chkValidaCadastroAmbiental =
        caixa(Panel1, source, "chkValidaCadastroAmbiental", "VALIDA_CADAST_AMBIENTAL_RURAL",
              QStringLiteral("Validar Cadastro Ambiental Rural"));
    chkInformarComprador = caixa(Panel1, source, "chkInformarComprador", "INFORMAR_COMPRADOR_OC",
                                 QStringLiteral("Informar Funcionário Comprador na Ordem de Compra"));
    chkControleDesconto = caixa(Panel1, source, "chkControleDesconto", "CONTROLE_DESCONTO",
                                QStringLiteral("Habilitar Controle de Tabela de Desconto Negociada"));
    chkContaBancariaFavorecido =
        caixa(Panel1, source, "chkContaBancariaFavorecido", "CONTA_BANCARIA_FAVORECIDO",
              QStringLiteral("Infomar Contas Bancárias do Favorecido"));
    chkUtilizaFechamentoPrevisao =
        caixa(Panel1, source, "chkUtilizaFechamentoPrevisao", "UTILIZA_FECHAMENTO_PREVISAO",
              QStringLiteral("Utilizar Fechamento de Previsão Abate na Ordem de Compra"));
    chkVisualizaNegociacaoPesoVivo =
        caixa(Panel1, source, "chkVisualizaNegociacaoPesoVivo", "VISUALIZA_NEGOCIACAO_PESO_VIVO",
              QStringLiteral("Visualiza Negociação Peso Vivo"));
    chkNegociacaoPesoVivoLote =
        caixa(Panel1, source, "chkNegociacaoPesoVivoLote", "NEGOCIACAO_PESO_VIVO_LOTE",
              QStringLiteral("Segmentar Negociação por Lote"));
    chkSegmentarAcertoVivoDestino =
        caixa(Panel1, source, "chkSegmentarAcertoVivoDestino", "SEGMENTAR_ACERTO_VIVO_DESTINO",
              QStringLiteral("Segmentar Acerto Peso Vivo por Destino Abate"));
    chkAcertoPorIdadeAnimal = caixa(Panel1, source, "chkAcertoPorIdadeAnimal", "ACERTO_POR_IDADE_ANIMAL",
                                    QStringLiteral("Realizar Acerto de Peso Morto por Idade do Animal"));
    chkWorkflowTabelaPreco = caixa(Panel1, source, "chkWorkflowTabelaPreco", "WORKFLOW_TABELA_PRECO",
                                   QStringLiteral("Utiliza Workflow para Aprovação de Tabela de Preços"));
    // The TCF_Parametro query reads a null in this column as 0, so the box starts unticked for
    // rows that never had a value.
    chkInformarGuiaRecolhimento =
        caixa(Panel1, source, "chkInformarGuiaRecolhimento", "INFORMAR_GUIA_RECOLHIMENTO",
              QStringLiteral("Informar Guia de Recolhimento do ICMS"));
}

// Takes no data source, unlike the other tabs, because the grid shows the child rows of
// Q_Pagamento and not fields of the parameter row.
void TCF_ParametroDetalhe::montaFormaPagamento() {
    tsFormaPagamento = new ui::TabSheet(PageControl1, QStringLiteral("Forma de Pagamento"));
    tsFormaPagamento->setObjectName(QStringLiteral("tsFormaPagamento"));
    Panel2 = nomeia(new ui::Panel(tsFormaPagamento), "Panel2");
    SpeedButton4 =
        nomeia(new ui::SpeedButton(QStringLiteral("+"), QStringLiteral("Inclui Forma de Pagamento"), Panel2),
               "SpeedButton4");
    SpeedButton6 =
        nomeia(new ui::SpeedButton(QStringLiteral("-"), QStringLiteral("Exclui Forma de Pagamento"), Panel2),
               "SpeedButton6");
    auto* botoes = new QVBoxLayout(Panel2);
    botoes->setContentsMargins(4, 4, 4, 4);
    for (ui::SpeedButton* b : {SpeedButton4, SpeedButton6})
        botoes->addWidget(b);
    botoes->addStretch(1);
    DBGrid1 = new TParametroGrid(tsFormaPagamento);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The grid is attached before criaPagamento gives the query its SQL; this works because the
    // rows are fetched only when the query is opened.
    DBGrid1->setDataSource(DS_Pagamento);
    DBGrid1->setReadOnly(false);
    // Just the code and the percentage can be typed. Description, kind and days come from joined
    // tables and have no place in the write statements, so they are read-only here and have to be
    // filled from the chosen payment form.
    DBGrid1->setColumns({
        {.fieldName = QStringLiteral("CODIGO_FORMA_PAGAMENTO"),
         .caption = QStringLiteral("Código"),
         .width = 70},
        {.fieldName = QStringLiteral("DESCRICAO"),
         .caption = QStringLiteral("Forma de Pagamento"),
         .width = 260,
         .readOnly = true},
        {.fieldName = QStringLiteral("ESPECIE_TITULO"),
         .caption = QStringLiteral("Espécie"),
         .width = 80,
         .readOnly = true},
        {.fieldName = QStringLiteral("DIAS"),
         .caption = QStringLiteral("Quantidade Dias"),
         .width = 120,
         .readOnly = true},
        {.fieldName = QStringLiteral("PORCENTAGEM"), .caption = QStringLiteral("Porcentagem"), .width = 110},
    });
    auto* split = new QHBoxLayout(tsFormaPagamento);
    split->setContentsMargins(4, 4, 4, 4);
    // Panel2 was created before the grid but is added after it, which puts the two buttons on the
    // right; the grid takes the spare width.
    split->addWidget(DBGrid1, 1);
    split->addWidget(Panel2);
}

// Holds a page control of its own inside the tab, with tsGeral as its page. The groups on it store
// short codes, and their captions can be reworded without touching the data.
void TCF_ParametroDetalhe::montaPrecificacao(db::DataSource* source) {
    tsPrecificacao = new ui::TabSheet(PageControl1, QStringLiteral("Precificação do Gado"));
    tsPrecificacao->setObjectName(QStringLiteral("tsPrecificacao"));
    PageControl2 = new ui::PageControl(tsPrecificacao);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    auto* precos = new QVBoxLayout(tsPrecificacao);
    precos->setContentsMargins(4, 4, 4, 4);
    precos->addWidget(PageControl2);
    tsGeral = new ui::TabSheet(PageControl2, QStringLiteral("Geral"));
    tsGeral->setObjectName(QStringLiteral("tsGeral"));
    cxDBRadioGroupValidacaoPreco = ligado(
        nomeia(new ui::CxDBRadioGroup(tsGeral), "cxDBRadioGroupValidacaoPreco"), source, "VALIDAR_COTA_OC");
    cxDBRadioGroupValidacaoPreco->setTitle(QStringLiteral("Validação Preço"));
    cxDBRadioGroupValidacaoPreco->setColumns(3);
    cxDBRadioGroupValidacaoPreco->setItems({QStringLiteral("Desativada"), QStringLiteral("Cota Compra Gado"),
                                            QStringLiteral("Tabela de Preços")});
    // Items and values are matched by position: "Cota Compra Gado" is second and stores 1, "Tabela
    // de Preços" is third and stores 2. Inserting an item in only one of the lists would shift the
    // meaning of those after it.
    cxDBRadioGroupValidacaoPreco->setValues({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    rgDataValidacaoCota = ligado(nomeia(new ui::DBRadioGroup(tsGeral), "rgDataValidacaoCota"), source,
                                 "COTA_ABATE_DATA_DIGITACAO");
    rgDataValidacaoCota->setTitle(QStringLiteral("Data para validação"));
    rgDataValidacaoCota->setColumns(2);
    rgDataValidacaoCota->setItems({QStringLiteral("Data Abate"), QStringLiteral("Data Digitação")});
    rgDataValidacaoCota->setValues({QStringLiteral("0"), QStringLiteral("1")});
    rgMetodoValidacaoCota =
        ligado(nomeia(new ui::DBRadioGroup(tsGeral), "rgMetodoValidacaoCota"), source, "VALIDAR_COTA_METODO");
    rgMetodoValidacaoCota->setTitle(QStringLiteral("Método"));
    rgMetodoValidacaoCota->setColumns(2);
    rgMetodoValidacaoCota->setItems(
        {QStringLiteral("Na gravação Ordem Compra"), QStringLiteral("Na Liberação Faturamento")});
    // The method is stored as a letter, G for saving the order and F for release to billing,
    // unlike the numeric codes of the two groups above.
    rgMetodoValidacaoCota->setValues({QStringLiteral("G"), QStringLiteral("F")});
    lblNoFechamento = rotulo(tsGeral, "lblNoFechamento", QStringLiteral("No fechamento da Ordem de Compra"));
    // Starts hidden because it shares a layout cell with rgMetodoValidacaoCota. A hidden widget
    // takes no room, so code that shows one has to hide the other or the two are drawn over each
    // other.
    lblNoFechamento->hide();
    chkAprovacaoAutomatica =
        caixa(tsGeral, source, "chkAprovacaoAutomatica", "APROVACAO_PRECO_ACIMA_WF",
              QStringLiteral("Aprovar Automaticamente O.C. com Preços dentro da Tolerância"));
    chkPrecificacaoOrdemCompra =
        caixa(tsGeral, source, "chkPrecificacaoOrdemCompra", "INFORMAR_PRECO_TABELA_OC",
              QStringLiteral("Ativar precificação por Ordem de Compra"));
    chkPrecificacaoOrdemCompra->setToolTip(
        QStringLiteral("Ativando este parâmetro será possível informar o preço de todas as espécies da "
                       "tabela por ordem de compra"));
    auto* geral = new QVBoxLayout(tsGeral);
    geral->addLayout(framework::fila({cxDBRadioGroupValidacaoPreco}));
    auto* cota = new QGridLayout;
    cota->addWidget(rgDataValidacaoCota, 0, 0);
    cota->addWidget(rgMetodoValidacaoCota, 0, 1);
    // The caption takes the method's place, a little in, when the method
    // does not apply (the screen shows one or the other).
    auto* noFechamento = new QHBoxLayout;
    noFechamento->setContentsMargins(10, 0, 0, 0);
    noFechamento->addWidget(lblNoFechamento);
    cota->addLayout(noFechamento, 0, 1, Qt::AlignTop);
    // Column 2 holds nothing and absorbs the extra width, which keeps the two groups side by side
    // at the left.
    cota->setColumnStretch(2, 1);
    geral->addLayout(cota);
    geral->addWidget(chkAprovacaoAutomatica);
    geral->addWidget(chkPrecificacaoOrdemCompra);
    geral->addStretch(1);
}

// Places the integration switch with its API code, and the blocked-property notification with its
// text and recipients. For the API and for the auto text, an edit holds the id while a DBText
// shows the name that the TCF_Parametro query joins in.
void TCF_ParametroDetalhe::montaNicePlanet(db::DataSource* source) {
    tsNicePlanet = new ui::TabSheet(PageControl1, QStringLiteral("Integração Nice Planet"));
    tsNicePlanet->setObjectName(QStringLiteral("tsNicePlanet"));
    chkUtilizaNicePlanet =
        caixa(tsNicePlanet, source, "chkUtilizaNicePlanet", "UTILIZA_INTEGRACAO_NICEPLANET",
              QStringLiteral("Utiliza Integração Nice Planet"));
    lblApi = rotulo(tsNicePlanet, "lblApi", QStringLiteral("Api"));
    DBEditNicePlanetAPI =
        ligado(codigo(tsNicePlanet, "DBEditNicePlanetAPI", 70), source, "NICEPLANET_ID_API");
    bNicePlanetApi = pesquisa(tsNicePlanet, "bNicePlanetApi");
    DBTextNicePlanetNomeAPI = ligado(nomeia(new ui::DBText(tsNicePlanet), "DBTextNicePlanetNomeAPI"), source,
                                     "NICEPLANET_NOME_API");
    // This field is computed in the query from ID_AUTO_TEXTO_PROPRIEDADE and is not among the
    // written columns. A tick without an auto text is therefore read back as 0, and clearing the
    // tick lasts only if the id is cleared as well.
    chkNotificacaoPropriedadeBloqueada =
        caixa(tsNicePlanet, source, "chkNotificacaoPropriedadeBloqueada", "UTILIZA_NOTIFICACAO_PROP_BLOQ",
              QStringLiteral("Utiliza Notificação Propriedade Bloqueada"));
    lblAutoTextoPropriedade = rotulo(tsNicePlanet, "lblAutoTextoPropriedade", QStringLiteral("Auto Texto"));
    edtAutoTextoPropriedadeBloqueada = ligado(codigo(tsNicePlanet, "edtAutoTextoPropriedadeBloqueada", 70),
                                              source, "ID_AUTO_TEXTO_PROPRIEDADE");
    btnAutoTextoPropriedadeBloqueada = pesquisa(tsNicePlanet, "btnAutoTextoPropriedadeBloqueada");
    DBTextAutoTextoPropriedade = ligado(nomeia(new ui::DBText(tsNicePlanet), "DBTextAutoTextoPropriedade"),
                                        source, "DESCRICAO_AUTO_TEXTO_PROP");
    lblDestinatarios = rotulo(tsNicePlanet, "lblDestinatarios", QStringLiteral("Destinatário(s)"));
    // The recipients are one text field, with the addresses separated by semicolons as the hint
    // asks; the control itself takes whatever is typed.
    DBMemoDestinatarios = ligado(nomeia(new ui::DBMemo(tsNicePlanet), "DBMemoDestinatarios"), source,
                                 "EMAIL_DEST_BLOQ_PROPRIEDADE");
    DBMemoDestinatarios->setToolTip(
        QStringLiteral("Informar os e-mails dos destinatários separados por ponto e vírgual (;)."));
    DBMemoDestinatarios->setMinimumHeight(60);
    auto* nice = new QGridLayout(tsNicePlanet);
    nice->addWidget(chkUtilizaNicePlanet, 0, 0, 1, 2);
    // The row number is passed by hand: linha fills rows 1 and 3, while the check boxes take 0 and
    // 2 and the memo 4. A new line in between means renumbering those below it.
    framework::linha(nice, 1, lblApi, {DBEditNicePlanetAPI, bNicePlanetApi, DBTextNicePlanetNomeAPI}, true);
    nice->addWidget(chkNotificacaoPropriedadeBloqueada, 2, 0, 1, 2);
    framework::linha(
        nice, 3, lblAutoTextoPropriedade,
        {edtAutoTextoPropriedadeBloqueada, btnAutoTextoPropriedadeBloqueada, DBTextAutoTextoPropriedade},
        true);
    nice->addWidget(lblDestinatarios, 4, 0, Qt::AlignTop);
    nice->addWidget(DBMemoDestinatarios, 4, 1);
    nice->setColumnStretch(1, 1);
    // Only the memo row stretches, so a taller window gives more room to the addresses and leaves
    // the lines above in place.
    nice->setRowStretch(4, 1);
}

void TCF_ParametroDetalhe::montaRecebimento(db::DataSource* source) {
    tsRecebimento = new ui::TabSheet(PageControl1, QStringLiteral("Recebimento Gado"));
    tsRecebimento->setObjectName(QStringLiteral("tsRecebimento"));
    rgExibicaoAssessor = ligado(nomeia(new ui::DBRadioGroup(tsRecebimento), "rgExibicaoAssessor"), source,
                                "EXIBICAO_ASSESSOR_RECEBIMENTO");
    rgExibicaoAssessor->setTitle(QStringLiteral("Assessor Pecuário"));
    rgExibicaoAssessor->setItems({QStringLiteral("Razão Social"), QStringLiteral("Nome Fantasia")});
    // R stands for the first caption and F for the second, again by position.
    rgExibicaoAssessor->setValues({QStringLiteral("R"), QStringLiteral("F")});
    rgExibicaoAssessor->setMinimumWidth(300);
    auto* recebimento = new QVBoxLayout(tsRecebimento);
    recebimento->addLayout(framework::fila({rgExibicaoAssessor}));
    recebimento->addStretch(1);
}

// Follows the plan of the integration tab: a switch, a text id with its search button and name,
// single-line edits, and a memo in the last row that takes the spare height.
void TCF_ParametroDetalhe::montaMercadoFuturo(db::DataSource* source) {
    tsMercadoFuturo = new ui::TabSheet(PageControl1, QStringLiteral("Negociação Mercado Futuro"));
    tsMercadoFuturo->setObjectName(QStringLiteral("tsMercadoFuturo"));
    chkAceiteNegociacaoFutura =
        caixa(tsMercadoFuturo, source, "chkAceiteNegociacaoFutura", "ACEITE_NEGOCIACAO_FUTURA",
              QStringLiteral("Utiliza Aceite do Fornecdor para Negociações no Mercado Futuro"));
    lblAutoTextoAceite = rotulo(tsMercadoFuturo, "lblAutoTextoAceite", QStringLiteral("Auto Texto"));
    edtAutoTextoAceiteFornecedor = ligado(codigo(tsMercadoFuturo, "edtAutoTextoAceiteFornecedor", 70), source,
                                          "ID_AUTO_TEXTO_ACEITE_OC");
    btnAutoTextoAceiteFornecedor = pesquisa(tsMercadoFuturo, "btnAutoTextoAceiteFornecedor");
    // This name comes from a second join to the auto text table, separate from the one behind
    // DBTextAutoTextoPropriedade, so the two texts can differ within the same parameter row.
    DBTextAutoTextoAceite = ligado(nomeia(new ui::DBText(tsMercadoFuturo), "DBTextAutoTextoAceite"), source,
                                   "NOME_AUTO_TEXTO_ACEITE_OC");
    lblUrlCriptografia = rotulo(tsMercadoFuturo, "lblUrlCriptografia", QStringLiteral("URL Criptografia"));
    DBEditUrlCriptografia = ligado(nomeia(new ui::DBEdit(tsMercadoFuturo), "DBEditUrlCriptografia"), source,
                                   "URL_CRIPTOGRAFIA_ACEITE_OC");
    lblUrlAplicacaoWeb = rotulo(tsMercadoFuturo, "lblUrlAplicacaoWeb", QStringLiteral("URL Aplicação WEB"));
    DBEditUrlAplicacaoWeb = ligado(nomeia(new ui::DBEdit(tsMercadoFuturo), "DBEditUrlAplicacaoWeb"), source,
                                   "URL_PROCESSO_WEB_ACEITE_OC");
    lblTermoAceite = rotulo(tsMercadoFuturo, "lblTermoAceite", QStringLiteral("Termo de Aceite"));
    DBMemoTermoAceite =
        ligado(nomeia(new ui::DBMemo(tsMercadoFuturo), "DBMemoTermoAceite"), source, "TERMO_DE_ACEITE");
    DBMemoTermoAceite->setMinimumHeight(60);
    auto* futuro = new QGridLayout(tsMercadoFuturo);
    futuro->addWidget(chkAceiteNegociacaoFutura, 0, 0, 1, 2);
    framework::linha(futuro, 1, lblAutoTextoAceite,
                     {edtAutoTextoAceiteFornecedor, btnAutoTextoAceiteFornecedor, DBTextAutoTextoAceite},
                     true);
    // The two addresses have no button or name beside them, so the edit is the only control of its
    // line.
    framework::linha(futuro, 2, lblUrlCriptografia, {DBEditUrlCriptografia}, true);
    framework::linha(futuro, 3, lblUrlAplicacaoWeb, {DBEditUrlAplicacaoWeb}, true);
    futuro->addWidget(lblTermoAceite, 4, 0, Qt::AlignTop);
    futuro->addWidget(DBMemoTermoAceite, 4, 1);
    futuro->setColumnStretch(1, 1);
    futuro->setRowStretch(4, 1);
}

// Prepares the three look-up lists of the upper panel. Their combos receive a list, a key and a
// text, but no field of the parameter row, so the chosen key has to be carried to and from that
// row separately.
void TCF_ParametroDetalhe::criaListas() {
    // Only companies the user has permission for are offered, the same test that filters the
    // TCF_Parametro query. Sorting by column 2 sorts the composed text; since the code is padded
    // to two digits, 07 comes before 12, where the bare text 12 would come before 7.
    lista(Q_Empresa, "Q_Empresa",
          {QStringLiteral("SELECT e.codigo_empresa,"),
           QStringLiteral(
               "       concat('(', to_char(e.codigo_empresa, '09'), ') ', e.razao_social) razao_social"),
           QStringLiteral("  FROM vorta_fis.empresa e"),
           QStringLiteral(" WHERE vorta.permissao_empresa(e.codigo_empresa) = 1"),
           QStringLiteral(" ORDER BY 2")},
          DBLookupComboBoxEmpresa, DS_Empresa, "CODIGO_EMPRESA", "RAZAO_SOCIAL");
    // The combo shows the short code of the title kind, but its key is the sequence number, which
    // is what sequencial_especie_titulo refers to in the parameter row.
    lista(Q_EspecieTitulo, "Q_EspecieTitulo",
          {QStringLiteral("SELECT sequencial_especie_titulo, codigo_especie, descricao"),
           QStringLiteral("  FROM vorta_fin.especie_titulo"), QStringLiteral(" ORDER BY codigo_especie")},
          DBLookupComboBoxEspecieTitulo, DS_EspecieTitulo, "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE");
    // Only active categories are listed, so a row that still refers to a deactivated one finds no
    // matching entry in the combo.
    lista(Q_Categoria, "Q_Categoria",
          {QStringLiteral("SELECT sequencial_categoria_entrada, descricao"),
           QStringLiteral("  FROM vorta_mat.categoria_nota_entrada"), QStringLiteral(" WHERE ativa = 1"),
           QStringLiteral(" ORDER BY descricao")},
          DBLookupComboBoxCategoria, DS_Categoria, "SEQUENCIAL_CATEGORIA_ENTRADA", "DESCRICAO");
}

// The split of the parameter row, written row by row.
void TCF_ParametroDetalhe::criaPagamento() {
    // Sets up the payment query with its three write statements, and the separate query that adds
    // up the percentages. Both are tied to the same parameter row by
    // :id_parametro_ordem_compra_gado, which has to be set before either is opened.
    Q_Pagamento->setObjectName(QStringLiteral("Q_Pagamento"));
    // Edits are held in memory until they are applied, and then go through UpdateSQL1. The
    // explicit statements are needed because the SELECT joins three tables, of which only
    // parametro_forma_pagamento is to be written.
    Q_Pagamento->setCachedUpdates(true);
    Q_Pagamento->setUpdateObject(UpdateSQL1);
    Q_Pagamento->sql().add(QStringLiteral("/*PRG# 3381*/"));
    Q_Pagamento->sql().add(
        QStringLiteral("SELECT pf.id_parametro_forma_pagamento, pf.id_parametro_ordem_compra_gado,"));
    Q_Pagamento->sql().add(
        QStringLiteral("       pf.codigo_forma_pagamento, fp.descricao, fp.dias, pf.porcentagem,"));
    Q_Pagamento->sql().add(
        QStringLiteral("       pf.sequencial_especie_titulo, et.codigo_especie especie_titulo"));
    Q_Pagamento->sql().add(QStringLiteral("  FROM vorta_pec.parametro_forma_pagamento pf"));
    // With left joins, a payment row stays visible and can still be corrected when its code or
    // title kind matches nothing; an inner join would hide it.
    Q_Pagamento->sql().add(QStringLiteral("  LEFT JOIN vorta_mat.forma_pagamento fp"));
    Q_Pagamento->sql().add(QStringLiteral("    ON fp.codigo_forma_pagamento = pf.codigo_forma_pagamento"));
    Q_Pagamento->sql().add(QStringLiteral("  LEFT JOIN vorta_fin.especie_titulo et"));
    Q_Pagamento->sql().add(
        QStringLiteral("    ON et.sequencial_especie_titulo = pf.sequencial_especie_titulo"));
    Q_Pagamento->sql().add(
        QStringLiteral(" WHERE pf.id_parametro_ordem_compra_gado = :id_parametro_ordem_compra_gado"));
    // Ordering by the row id gives a stable sequence, so the lines do not change places when a
    // code or a percentage is edited and the list is read again.
    Q_Pagamento->sql().add(QStringLiteral(" ORDER BY pf.id_parametro_forma_pagamento"));
    Q_Pagamento->fieldOptions(u"CODIGO_FORMA_PAGAMENTO").displayLabel = QStringLiteral("Código");
    Q_Pagamento->fieldOptions(u"DESCRICAO").displayLabel = QStringLiteral("Descrição");
    Q_Pagamento->fieldOptions(u"DIAS").displayLabel = QStringLiteral("Quantidade Dias");
    Q_Pagamento->fieldOptions(u"ESPECIE_TITULO").displayLabel = QStringLiteral("Espécie");
    Q_Pagamento->fieldOptions(u"PORCENTAGEM").displayLabel = QStringLiteral("Porcentagem");
    Q_Pagamento->fieldOptions(u"PORCENTAGEM").displayFormat = QStringLiteral("##,###,##0.00%");
    // Both ids are parameters, so a new line needs its own id and that of the parent row before it
    // is applied. The title kind is saved as sequencial_especie_titulo, which the grid does not
    // show; setting only the visible ESPECIE_TITULO would save nothing.
    UpdateSQL1->insertSql()
        << QStringLiteral("/*PRG# 3381*/")
        << QStringLiteral("INSERT INTO vorta_pec.parametro_forma_pagamento")
        << QStringLiteral("  (id_parametro_forma_pagamento, id_parametro_ordem_compra_gado,")
        << QStringLiteral("   codigo_forma_pagamento, porcentagem, sequencial_especie_titulo)")
        << QStringLiteral("VALUES")
        << QStringLiteral("  (:id_parametro_forma_pagamento, :id_parametro_ordem_compra_gado,")
        << QStringLiteral("   :codigo_forma_pagamento, :porcentagem, :sequencial_especie_titulo)");
    // The key is assigned in SET as well, so the WHERE uses the separate :OLD_ parameter to find
    // the row; with one name for both, a changed id would look for a row that does not exist yet.
    UpdateSQL1->modifySql()
        << QStringLiteral("/*PRG# 3381*/") << QStringLiteral("UPDATE vorta_pec.parametro_forma_pagamento")
        << QStringLiteral("   SET id_parametro_forma_pagamento = :id_parametro_forma_pagamento,")
        << QStringLiteral("       id_parametro_ordem_compra_gado = :id_parametro_ordem_compra_gado,")
        << QStringLiteral("       codigo_forma_pagamento = :codigo_forma_pagamento,")
        << QStringLiteral("       porcentagem = :porcentagem,")
        << QStringLiteral("       sequencial_especie_titulo = :sequencial_especie_titulo")
        << QStringLiteral(" WHERE id_parametro_forma_pagamento = :OLD_id_parametro_forma_pagamento");
    UpdateSQL1->deleteSql() << QStringLiteral("/*PRG# 3381*/")
                            << QStringLiteral("DELETE FROM vorta_pec.parametro_forma_pagamento")
                            << QStringLiteral(
                                   " WHERE id_parametro_forma_pagamento = :OLD_id_parametro_forma_pagamento");

    Q_Porcentagem->setObjectName(QStringLiteral("Q_Porcentagem"));
    // A sum over no rows is null in SQL, and coalesce turns it into 0. Stored lines of 60 and 40
    // give 100, and a line with a null percentage adds nothing.
    Q_Porcentagem->sql().add(QStringLiteral("SELECT coalesce(sum(porcentagem), 0) total"));
    Q_Porcentagem->sql().add(QStringLiteral("  FROM vorta_pec.parametro_forma_pagamento"));
    // The sum is taken from the table, not from the rows in the grid. Because Q_Pagamento caches
    // its edits, a percentage just typed counts only after the updates have been applied.
    Q_Porcentagem->sql().add(
        QStringLiteral(" WHERE id_parametro_ordem_compra_gado = :id_parametro_ordem_compra_gado"));
}
