#include "C_ParametroDetalhe.h"
#include "framework/Posicionamento.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FocusHandling.h"
#include "platform/ui/ListBox.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

using framework::label;
using framework::place;

// A check box storing 1 when ticked and 0 when not.
ui::DBCheckBox* caixa(QWidget* parent, db::DataSource* source, const char* name, const char* field,
                      const QString& caption, int left, int top, int width) {
    auto* c = place(new ui::DBCheckBox(parent), name, left, top, width, 20);
    c->setText(caption);
    c->setValueChecked(QStringLiteral("1"));
    c->setValueUnchecked(QStringLiteral("0"));
    c->setDataSource(source);
    c->setDataField(QString::fromLatin1(field));
    return c;
}

template <class Control> Control* ligado(Control* control, db::DataSource* source, const char* field) {
    control->setDataSource(source);
    control->setDataField(QString::fromLatin1(field));
    return control;
}

ui::SpeedButton* pesquisa(QWidget* parent, const char* name, int left, int top) {
    auto* b = place(new ui::SpeedButton(QStringLiteral("..."), QStringLiteral("Pesquisa"), parent), name,
                    left, top, 24, 24);
    return b;
}

// An unbound look-up list over its own query.
void lista(db::Query* query, const char* name, const QStringList& sql, ui::DBLookupComboBox* combo,
           db::DataSource* source, const char* keyField, const char* listField) {
    query->setObjectName(QString::fromLatin1(name));
    query->setDatabaseName(QStringLiteral("Data_Base"));
    query->sql().setLines(sql);
    combo->setListSource(source);
    combo->setKeyField(QString::fromLatin1(keyField));
    combo->setListField(QString::fromLatin1(listField));
}

} // namespace

void TParametroGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    ui::DBGrid::currentChanged(current, previous);
    if (previous.isValid() && current.isValid() && previous.row() == current.row() &&
        previous.column() != current.column() && onColExit)
        ui::guard(this, [&] { onColExit(previous.column()); });
}

void TParametroGrid::focusInEvent(QFocusEvent* event) {
    ui::DBGrid::focusInEvent(event);
    if (onEnter && event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        ui::guard(this, [this] { onEnter(); });
}

void TParametroGrid::keyPressEvent(QKeyEvent* event) {
    if (onSearch && ui::isSearchKey(*event)) {
        ui::guard(this, [this] { onSearch(); });
        return;
    }
    ui::DBGrid::keyPressEvent(event);
}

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

    // --- upper panel --------------------------------------------------------------
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(300);
    lblEmpresa = label(Panel1, "lblEmpresa", QStringLiteral("Empresa"), 10, 12);
    DBLookupComboBoxEmpresa =
        place(new ui::DBLookupComboBox(Panel1), "DBLookupComboBoxEmpresa", 10, 28, 420, 24);
    lblEspecieTitulo =
        label(Panel1, "lblEspecieTitulo", QStringLiteral("Espécie do Título à Pagar"), 440, 12);
    DBLookupComboBoxEspecieTitulo =
        place(new ui::DBLookupComboBox(Panel1), "DBLookupComboBoxEspecieTitulo", 440, 28, 160, 24);
    lblUnidadeCompra = label(Panel1, "lblUnidadeCompra", QStringLiteral("Unidade Compra"), 610, 12);
    DBComboBoxUnidadeCompra =
        ligado(place(new ui::DBComboBox(Panel1), "DBComboBoxUnidadeCompra", 610, 28, 90, 24), source,
               "UNIDADE_COMPRA");
    DBComboBoxUnidadeCompra->setItems({QStringLiteral("@"), QStringLiteral("KG")});

    grbNotasFrete =
        place(new QGroupBox(QStringLiteral("Notas de Frete"), Panel1), "grbNotasFrete", 10, 58, 690, 56);
    lblCategoriaEntrada =
        label(grbNotasFrete, "lblCategoriaEntrada", QStringLiteral("Categoria Entrada"), 8, 26);
    DBLookupComboBoxCategoria =
        place(new ui::DBLookupComboBox(grbNotasFrete), "DBLookupComboBoxCategoria", 122, 22, 190, 24);
    lblNaturezaOperacao =
        label(grbNotasFrete, "lblNaturezaOperacao", QStringLiteral("Natureza Operação"), 324, 26);
    DBEdit3 = ligado(place(new ui::DBEdit(grbNotasFrete), "DBEdit3", 446, 22, 60, 24), source,
                     "NATUREZA_OPERACAO_CT");
    SpeedButton12 = pesquisa(grbNotasFrete, "SpeedButton12", 508, 22);
    DBTextNaturezaOperacao =
        ligado(place(new ui::DBText(grbNotasFrete), "DBTextNaturezaOperacao", 536, 26, 150, 18), source,
               "Natureza Operacao");

    // The switches of the upper panel, in two columns.
    const int e = 10, d = 450, w = 430;
    chkVisualizaCompraTransferencia =
        caixa(Panel1, source, "chkVisualizaCompraTransferencia", "VISUALIZA_COMPRA_TRANSFERENCIA",
              QStringLiteral("Visualizar Compra/Transferência"), e, 122, w);
    chkUtilizaLiberacaoPreco =
        caixa(Panel1, source, "chkUtilizaLiberacaoPreco", "UTILIZA_LIBERACAO_PRECO",
              QStringLiteral("Utiliza Liberação Preço para Valores Maiores que o Negociado"), e, 144, w);
    chkProgramaBonus = caixa(Panel1, source, "chkProgramaBonus", "PROGRAMA_BONUS",
                             QStringLiteral("Habilitar Programa Bônus Fidelidade/Qualidade"), e, 166, w);
    chkValidaCadastroAmbiental =
        caixa(Panel1, source, "chkValidaCadastroAmbiental", "VALIDA_CADAST_AMBIENTAL_RURAL",
              QStringLiteral("Validar Cadastro Ambiental Rural"), e, 188, w);
    chkInformarComprador =
        caixa(Panel1, source, "chkInformarComprador", "INFORMAR_COMPRADOR_OC",
              QStringLiteral("Informar Funcionário Comprador na Ordem de Compra"), e, 210, w);
    chkControleDesconto =
        caixa(Panel1, source, "chkControleDesconto", "CONTROLE_DESCONTO",
              QStringLiteral("Habilitar Controle de Tabela de Desconto Negociada"), e, 232, w);
    chkContaBancariaFavorecido =
        caixa(Panel1, source, "chkContaBancariaFavorecido", "CONTA_BANCARIA_FAVORECIDO",
              QStringLiteral("Infomar Contas Bancárias do Favorecido"), e, 254, w);
    chkUtilizaFechamentoPrevisao =
        caixa(Panel1, source, "chkUtilizaFechamentoPrevisao", "UTILIZA_FECHAMENTO_PREVISAO",
              QStringLiteral("Utilizar Fechamento de Previsão Abate na Ordem de Compra"), e, 276, w);
    chkVisualizaNegociacaoPesoVivo =
        caixa(Panel1, source, "chkVisualizaNegociacaoPesoVivo", "VISUALIZA_NEGOCIACAO_PESO_VIVO",
              QStringLiteral("Visualiza Negociação Peso Vivo"), d, 122, w);
    chkNegociacaoPesoVivoLote =
        caixa(Panel1, source, "chkNegociacaoPesoVivoLote", "NEGOCIACAO_PESO_VIVO_LOTE",
              QStringLiteral("Segmentar Negociação por Lote"), d + 20, 144, w - 20);
    chkSegmentarAcertoVivoDestino =
        caixa(Panel1, source, "chkSegmentarAcertoVivoDestino", "SEGMENTAR_ACERTO_VIVO_DESTINO",
              QStringLiteral("Segmentar Acerto Peso Vivo por Destino Abate"), d + 20, 166, w - 20);
    chkAcertoPorIdadeAnimal =
        caixa(Panel1, source, "chkAcertoPorIdadeAnimal", "ACERTO_POR_IDADE_ANIMAL",
              QStringLiteral("Realizar Acerto de Peso Morto por Idade do Animal"), d, 188, w);
    chkWorkflowTabelaPreco =
        caixa(Panel1, source, "chkWorkflowTabelaPreco", "WORKFLOW_TABELA_PRECO",
              QStringLiteral("Utiliza Workflow para Aprovação de Tabela de Preços"), d, 210, w);
    chkInformarGuiaRecolhimento =
        caixa(Panel1, source, "chkInformarGuiaRecolhimento", "INFORMAR_GUIA_RECOLHIMENTO",
              QStringLiteral("Informar Guia de Recolhimento do ICMS"), d, 232, w);

    ClientLayout->addWidget(Panel1);
    ClientLayout->addWidget(PageControl1, 1);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    // --- payment split --------------------------------------------------------------
    tsFormaPagamento = new ui::TabSheet(PageControl1, QStringLiteral("Forma de Pagamento"));
    tsFormaPagamento->setObjectName(QStringLiteral("tsFormaPagamento"));
    Panel2 = place(new ui::Panel(tsFormaPagamento), "Panel2", 0, 0, 32, 80);
    Panel2->setFixedWidth(32);
    SpeedButton4 =
        place(new ui::SpeedButton(QStringLiteral("+"), QStringLiteral("Inclui Forma de Pagamento"), Panel2),
              "SpeedButton4", 4, 4, 24, 24);
    SpeedButton6 =
        place(new ui::SpeedButton(QStringLiteral("-"), QStringLiteral("Exclui Forma de Pagamento"), Panel2),
              "SpeedButton6", 4, 32, 24, 24);
    DBGrid1 = new TParametroGrid(tsFormaPagamento);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DS_Pagamento);
    DBGrid1->setReadOnly(false);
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
         .width = 110,
         .readOnly = true},
        {.fieldName = QStringLiteral("PORCENTAGEM"), .caption = QStringLiteral("Porcentagem"), .width = 110},
    });
    auto* split = new QHBoxLayout(tsFormaPagamento);
    split->setContentsMargins(4, 4, 4, 4);
    split->addWidget(DBGrid1, 1);
    split->addWidget(Panel2);

    // --- pricing ----------------------------------------------------------------------
    tsPrecificacao = new ui::TabSheet(PageControl1, QStringLiteral("Precificação do Gado"));
    tsPrecificacao->setObjectName(QStringLiteral("tsPrecificacao"));
    PageControl2 = new ui::PageControl(tsPrecificacao);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    auto* precos = new QVBoxLayout(tsPrecificacao);
    precos->setContentsMargins(4, 4, 4, 4);
    precos->addWidget(PageControl2);
    tsGeral = new ui::TabSheet(PageControl2, QStringLiteral("Geral"));
    tsGeral->setObjectName(QStringLiteral("tsGeral"));
    cxDBRadioGroupValidacaoPreco =
        ligado(place(new ui::CxDBRadioGroup(tsGeral), "cxDBRadioGroupValidacaoPreco", 10, 8, 520, 56), source,
               "VALIDAR_COTA_OC");
    cxDBRadioGroupValidacaoPreco->setTitle(QStringLiteral("Validação Preço"));
    cxDBRadioGroupValidacaoPreco->setColumns(3);
    cxDBRadioGroupValidacaoPreco->setItems({QStringLiteral("Desativada"), QStringLiteral("Cota Compra Gado"),
                                            QStringLiteral("Tabela de Preços")});
    cxDBRadioGroupValidacaoPreco->setValues({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    rgDataValidacaoCota = ligado(place(new ui::DBRadioGroup(tsGeral), "rgDataValidacaoCota", 10, 72, 260, 56),
                                 source, "COTA_ABATE_DATA_DIGITACAO");
    rgDataValidacaoCota->setTitle(QStringLiteral("Data para validação"));
    rgDataValidacaoCota->setColumns(2);
    rgDataValidacaoCota->setItems({QStringLiteral("Data Abate"), QStringLiteral("Data Digitação")});
    rgDataValidacaoCota->setValues({QStringLiteral("0"), QStringLiteral("1")});
    rgMetodoValidacaoCota =
        ligado(place(new ui::DBRadioGroup(tsGeral), "rgMetodoValidacaoCota", 280, 72, 450, 56), source,
               "VALIDAR_COTA_METODO");
    rgMetodoValidacaoCota->setTitle(QStringLiteral("Método"));
    rgMetodoValidacaoCota->setColumns(2);
    rgMetodoValidacaoCota->setItems(
        {QStringLiteral("Na gravação Ordem Compra"), QStringLiteral("Na Liberação Faturamento")});
    rgMetodoValidacaoCota->setValues({QStringLiteral("G"), QStringLiteral("F")});
    lblNoFechamento =
        label(tsGeral, "lblNoFechamento", QStringLiteral("No fechamento da Ordem de Compra"), 290, 72);
    lblNoFechamento->setFixedHeight(18);
    lblNoFechamento->hide();
    chkAprovacaoAutomatica =
        caixa(tsGeral, source, "chkAprovacaoAutomatica", "APROVACAO_PRECO_ACIMA_WF",
              QStringLiteral("Aprovar Automaticamente O.C. com Preços dentro da Tolerância"), 10, 138, 520);
    chkPrecificacaoOrdemCompra =
        caixa(tsGeral, source, "chkPrecificacaoOrdemCompra", "INFORMAR_PRECO_TABELA_OC",
              QStringLiteral("Ativar precificação por Ordem de Compra"), 10, 162, 520);
    chkPrecificacaoOrdemCompra->setToolTip(
        QStringLiteral("Ativando este parâmetro será possível informar o preço de todas as espécies da "
                       "tabela por ordem de compra"));

    // --- monitoring -----------------------------------------------------------------
    tsNicePlanet = new ui::TabSheet(PageControl1, QStringLiteral("Integração Nice Planet"));
    tsNicePlanet->setObjectName(QStringLiteral("tsNicePlanet"));
    chkUtilizaNicePlanet =
        caixa(tsNicePlanet, source, "chkUtilizaNicePlanet", "UTILIZA_INTEGRACAO_NICEPLANET",
              QStringLiteral("Utiliza Integração Nice Planet"), 10, 8, 400);
    lblApi = label(tsNicePlanet, "lblApi", QStringLiteral("Api"), 10, 38);
    DBEditNicePlanetAPI = ligado(place(new ui::DBEdit(tsNicePlanet), "DBEditNicePlanetAPI", 110, 34, 70, 24),
                                 source, "NICEPLANET_ID_API");
    bNicePlanetApi = pesquisa(tsNicePlanet, "bNicePlanetApi", 182, 34);
    DBTextNicePlanetNomeAPI =
        ligado(place(new ui::DBText(tsNicePlanet), "DBTextNicePlanetNomeAPI", 212, 38, 400, 18), source,
               "NICEPLANET_NOME_API");
    chkNotificacaoPropriedadeBloqueada =
        caixa(tsNicePlanet, source, "chkNotificacaoPropriedadeBloqueada", "UTILIZA_NOTIFICACAO_PROP_BLOQ",
              QStringLiteral("Utiliza Notificação Propriedade Bloqueada"), 10, 68, 400);
    lblAutoTextoPropriedade =
        label(tsNicePlanet, "lblAutoTextoPropriedade", QStringLiteral("Auto Texto"), 10, 98);
    edtAutoTextoPropriedadeBloqueada =
        ligado(place(new ui::DBEdit(tsNicePlanet), "edtAutoTextoPropriedadeBloqueada", 110, 94, 70, 24),
               source, "ID_AUTO_TEXTO_PROPRIEDADE");
    btnAutoTextoPropriedadeBloqueada = pesquisa(tsNicePlanet, "btnAutoTextoPropriedadeBloqueada", 182, 94);
    DBTextAutoTextoPropriedade =
        ligado(place(new ui::DBText(tsNicePlanet), "DBTextAutoTextoPropriedade", 212, 98, 400, 18), source,
               "DESCRICAO_AUTO_TEXTO_PROP");
    lblDestinatarios = label(tsNicePlanet, "lblDestinatarios", QStringLiteral("Destinatário(s)"), 10, 128);
    DBMemoDestinatarios =
        ligado(place(new ui::DBMemo(tsNicePlanet), "DBMemoDestinatarios", 110, 124, 600, 60), source,
               "EMAIL_DEST_BLOQ_PROPRIEDADE");
    DBMemoDestinatarios->setToolTip(
        QStringLiteral("Informar os e-mails dos destinatários separados por ponto e vírgual (;)."));

    // --- cattle receiving -------------------------------------------------------------
    tsRecebimento = new ui::TabSheet(PageControl1, QStringLiteral("Recebimento Gado"));
    tsRecebimento->setObjectName(QStringLiteral("tsRecebimento"));
    rgExibicaoAssessor =
        ligado(place(new ui::DBRadioGroup(tsRecebimento), "rgExibicaoAssessor", 10, 8, 300, 70), source,
               "EXIBICAO_ASSESSOR_RECEBIMENTO");
    rgExibicaoAssessor->setTitle(QStringLiteral("Assessor Pecuário"));
    rgExibicaoAssessor->setItems({QStringLiteral("Razão Social"), QStringLiteral("Nome Fantasia")});
    rgExibicaoAssessor->setValues({QStringLiteral("R"), QStringLiteral("F")});

    // --- future-market acceptance -------------------------------------------------------
    tsMercadoFuturo = new ui::TabSheet(PageControl1, QStringLiteral("Negociação Mercado Futuro"));
    tsMercadoFuturo->setObjectName(QStringLiteral("tsMercadoFuturo"));
    chkAceiteNegociacaoFutura =
        caixa(tsMercadoFuturo, source, "chkAceiteNegociacaoFutura", "ACEITE_NEGOCIACAO_FUTURA",
              QStringLiteral("Utiliza Aceite do Fornecdor para Negociações no Mercado Futuro"), 10, 8, 520);
    lblAutoTextoAceite = label(tsMercadoFuturo, "lblAutoTextoAceite", QStringLiteral("Auto Texto"), 10, 38);
    edtAutoTextoAceiteFornecedor =
        ligado(place(new ui::DBEdit(tsMercadoFuturo), "edtAutoTextoAceiteFornecedor", 130, 34, 70, 24),
               source, "ID_AUTO_TEXTO_ACEITE_OC");
    btnAutoTextoAceiteFornecedor = pesquisa(tsMercadoFuturo, "btnAutoTextoAceiteFornecedor", 202, 34);
    DBTextAutoTextoAceite =
        ligado(place(new ui::DBText(tsMercadoFuturo), "DBTextAutoTextoAceite", 232, 38, 400, 18), source,
               "NOME_AUTO_TEXTO_ACEITE_OC");
    lblUrlCriptografia =
        label(tsMercadoFuturo, "lblUrlCriptografia", QStringLiteral("URL Criptografia"), 10, 68);
    DBEditUrlCriptografia =
        ligado(place(new ui::DBEdit(tsMercadoFuturo), "DBEditUrlCriptografia", 130, 64, 580, 24), source,
               "URL_CRIPTOGRAFIA_ACEITE_OC");
    lblUrlAplicacaoWeb =
        label(tsMercadoFuturo, "lblUrlAplicacaoWeb", QStringLiteral("URL Aplicação WEB"), 10, 98);
    DBEditUrlAplicacaoWeb =
        ligado(place(new ui::DBEdit(tsMercadoFuturo), "DBEditUrlAplicacaoWeb", 130, 94, 580, 24), source,
               "URL_PROCESSO_WEB_ACEITE_OC");
    lblTermoAceite = label(tsMercadoFuturo, "lblTermoAceite", QStringLiteral("Termo de Aceite"), 10, 128);
    DBMemoTermoAceite = ligado(place(new ui::DBMemo(tsMercadoFuturo), "DBMemoTermoAceite", 130, 124, 580, 80),
                               source, "TERMO_DE_ACEITE");

    // --- lists ---------------------------------------------------------------------
    lista(Q_Empresa, "Q_Empresa",
          {QStringLiteral("SELECT e.codigo_empresa,"),
           QStringLiteral(
               "       concat('(', to_char(e.codigo_empresa, '09'), ') ', e.razao_social) razao_social"),
           QStringLiteral("  FROM vorta_fis.empresa e"),
           QStringLiteral(" WHERE vorta.permissao_empresa(e.codigo_empresa) = 1"),
           QStringLiteral(" ORDER BY 2")},
          DBLookupComboBoxEmpresa, DS_Empresa, "CODIGO_EMPRESA", "RAZAO_SOCIAL");
    lista(Q_EspecieTitulo, "Q_EspecieTitulo",
          {QStringLiteral("SELECT sequencial_especie_titulo, codigo_especie, descricao"),
           QStringLiteral("  FROM vorta_fin.especie_titulo"), QStringLiteral(" ORDER BY codigo_especie")},
          DBLookupComboBoxEspecieTitulo, DS_EspecieTitulo, "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE");
    lista(Q_Categoria, "Q_Categoria",
          {QStringLiteral("SELECT sequencial_categoria_entrada, descricao"),
           QStringLiteral("  FROM vorta_mat.categoria_nota_entrada"), QStringLiteral(" WHERE ativa = 1"),
           QStringLiteral(" ORDER BY descricao")},
          DBLookupComboBoxCategoria, DS_Categoria, "SEQUENCIAL_CATEGORIA_ENTRADA", "DESCRICAO");

    // The split of the parameter row, written row by row.
    Q_Pagamento->setObjectName(QStringLiteral("Q_Pagamento"));
    Q_Pagamento->setDatabaseName(QStringLiteral("Data_Base"));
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
    Q_Pagamento->sql().add(QStringLiteral("  LEFT JOIN vorta_mat.forma_pagamento fp"));
    Q_Pagamento->sql().add(QStringLiteral("    ON fp.codigo_forma_pagamento = pf.codigo_forma_pagamento"));
    Q_Pagamento->sql().add(QStringLiteral("  LEFT JOIN vorta_fin.especie_titulo et"));
    Q_Pagamento->sql().add(
        QStringLiteral("    ON et.sequencial_especie_titulo = pf.sequencial_especie_titulo"));
    Q_Pagamento->sql().add(
        QStringLiteral(" WHERE pf.id_parametro_ordem_compra_gado = :id_parametro_ordem_compra_gado"));
    Q_Pagamento->sql().add(QStringLiteral(" ORDER BY pf.id_parametro_forma_pagamento"));
    Q_Pagamento->fieldOptions(u"CODIGO_FORMA_PAGAMENTO").displayLabel = QStringLiteral("Código");
    Q_Pagamento->fieldOptions(u"DESCRICAO").displayLabel = QStringLiteral("Descrição");
    Q_Pagamento->fieldOptions(u"DIAS").displayLabel = QStringLiteral("Quantidade Dias");
    Q_Pagamento->fieldOptions(u"ESPECIE_TITULO").displayLabel = QStringLiteral("Espécie");
    Q_Pagamento->fieldOptions(u"PORCENTAGEM").displayLabel = QStringLiteral("Porcentagem");
    Q_Pagamento->fieldOptions(u"PORCENTAGEM").displayFormat = QStringLiteral("##,###,##0.00%");
    UpdateSQL1->insertSql()
        << QStringLiteral("/*PRG# 3381*/")
        << QStringLiteral("INSERT INTO vorta_pec.parametro_forma_pagamento")
        << QStringLiteral("  (id_parametro_forma_pagamento, id_parametro_ordem_compra_gado,")
        << QStringLiteral("   codigo_forma_pagamento, porcentagem, sequencial_especie_titulo)")
        << QStringLiteral("VALUES")
        << QStringLiteral("  (:id_parametro_forma_pagamento, :id_parametro_ordem_compra_gado,")
        << QStringLiteral("   :codigo_forma_pagamento, :porcentagem, :sequencial_especie_titulo)");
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
    Q_Porcentagem->setDatabaseName(QStringLiteral("Data_Base"));
    Q_Porcentagem->sql().add(QStringLiteral("SELECT coalesce(sum(porcentagem), 0) total"));
    Q_Porcentagem->sql().add(QStringLiteral("  FROM vorta_pec.parametro_forma_pagamento"));
    Q_Porcentagem->sql().add(
        QStringLiteral(" WHERE id_parametro_ordem_compra_gado = :id_parametro_ordem_compra_gado"));
}
