/*
 * Builds a form of report parameters, the SQL of two queries and the page layout of a report that
 * sets the price negotiated for cattle against the price table. The constructor does all the
 * assembly in one pass: widgets, grid layout, company lookup, report SQL, then montaRelatorio,
 * which hooks the layout to Q_Relatorio. The column aliases in the SQL are the link between query
 * and layout, which asks for the same names in upper case. One table of situations feeds both the
 * radio items and the codes the SQL compares, so the two stay in step.
 */
#include "C_RMonitoramentoPrecoOriginacao.h"

#include "RelatorioOriginacao.h"
#include "framework/NumEdit.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace {

// texto holds accented characters and is read as UTF-8; codigo is plain ASCII, so reading it as
// Latin-1 gives the same text. The codes are the values that the :situacao parameter is compared
// with in Q_Relatorio.
struct ItemSituacao {
    const char* texto;
    const char* codigo;
};
// "Ambos" stands for every item.
constexpr ItemSituacao Situacoes[] = {
    {"Acima da Tolerância", "AM"},
    {"Dentro da Tolerância", "DM"},
    {"Preço de Tabela", "PO"},
    {"Ambos", "AB"},
};

} // namespace

// Turns a radio position into the code for the query by indexing the same array that filled the
// radio group. Item 2, "Preço de Tabela", gives "PO".
QString TCF_RMonitoramentoPrecoOriginacao::situacaoDoItem(int item) {
    // Rejects positions outside the array before it is indexed: -1, as for a group with nothing
    // selected, or 4, one past the last entry, gives an empty string, which matches none of the
    // codes.
    if (item < 0 || item >= static_cast<int>(std::size(Situacoes)))
        return {};
    return QString::fromLatin1(Situacoes[item].codigo);
}

// The widgets are created on ClientArea, which belongs to the base class and so exists before
// these initialisers run. Members are initialised in the order the class declares them, not the
// order written here; Q_Empresa must stay declared ahead of DS_Empresa, which takes it as a
// constructor argument.
TCF_RMonitoramentoPrecoOriginacao::TCF_RMonitoramentoPrecoOriginacao(QWidget* owner)
    : TF_Print_Form5(owner), lblEmpresa(new ui::Label(QStringLiteral("Empresa"), ClientArea)),
      DBLookupComboEmpresa(new ui::DBLookupComboBox(ClientArea)),
      lblDataAbate(new ui::Label(QStringLiteral("Data Abate"), ClientArea)),
      cxDataAbateInicial(new ui::DateEdit(ClientArea)),
      lblDataAbateA(new ui::Label(QStringLiteral("à"), ClientArea)),
      cxDataAbateFinal(new ui::DateEdit(ClientArea)),
      lblFornecedorTitulo(new ui::Label(QStringLiteral("Fornecedor"), ClientArea)),
      edtFornecedor(new TNumEdit(ClientArea)),
      btnFornecedor(
          new ui::SpeedButton(QStringLiteral("..."), QStringLiteral("Pesquisar fornecedor"), ClientArea)),
      lblFornecedor(new ui::Label(QStringLiteral("<Todos>"), ClientArea)),
      RdClassificacao(new ui::RadioGroup(ClientArea)), Q_Empresa(new db::Query(this)),
      DS_Empresa(new db::DataSource(Q_Empresa, this)), Q_Relatorio(new db::Query(this)) {
    setObjectName(QStringLiteral("F_RMonitoramentoPrecoOriginacao"));
    setWindowTitle(QStringLiteral("ABT072 - Monitoramento Negociação x Tabela de Preços Matéria-Prima"));
    setFixedSize(560, 250);

    lblEmpresa->setObjectName(QStringLiteral("lblEmpresa"));
    DBLookupComboEmpresa->setObjectName(QStringLiteral("DBLookupComboEmpresa"));
    lblDataAbate->setObjectName(QStringLiteral("lblDataAbate"));
    cxDataAbateInicial->setObjectName(QStringLiteral("cxDataAbateInicial"));
    lblDataAbateA->setObjectName(QStringLiteral("lblDataAbateA"));
    cxDataAbateFinal->setObjectName(QStringLiteral("cxDataAbateFinal"));
    for (ui::DateEdit* d : {cxDataAbateInicial, cxDataAbateFinal})
        d->setFixedWidth(110);
    lblFornecedorTitulo->setObjectName(QStringLiteral("lblFornecedorTitulo"));
    edtFornecedor->setObjectName(QStringLiteral("edtFornecedor"));
    edtFornecedor->setDecimals(0);
    edtFornecedor->setShowSeparator(true);
    edtFornecedor->setAlignment(TNumEdit::taRightJustify);
    edtFornecedor->setValue(0);
    edtFornecedor->setFixedWidth(110);
    btnFornecedor->setObjectName(QStringLiteral("btnFornecedor"));
    lblFornecedor->setObjectName(QStringLiteral("lblFornecedor"));
    RdClassificacao->setObjectName(QStringLiteral("RdClassificacao"));
    RdClassificacao->setTitle(QStringLiteral("Preços"));
    QStringList itens;
    // The items are added in array order because situacaoDoItem maps a position straight back to
    // the array. Sorting or filtering them here would pair a text with another entry's code.
    for (const ItemSituacao& s : Situacoes)
        itens << QString::fromUtf8(s.texto);
    RdClassificacao->setItems(itens);
    RdClassificacao->setColumns(2);
    // The form starts on "Acima da Tolerância" (AM), not on "Ambos".
    RdClassificacao->setItemIndex(0);

    auto* grade = new QGridLayout;
    grade->setHorizontalSpacing(6);
    grade->addWidget(lblEmpresa, 0, 0);
    // Spans columns 1 to 4, so the combo box runs the full width beside its label while the dates
    // below take one column apiece.
    grade->addWidget(DBLookupComboEmpresa, 0, 1, 1, 4);
    grade->addWidget(lblDataAbate, 1, 0);
    grade->addWidget(cxDataAbateInicial, 1, 1);
    grade->addWidget(lblDataAbateA, 1, 2);
    grade->addWidget(cxDataAbateFinal, 1, 3);
    grade->addWidget(lblFornecedorTitulo, 2, 0);
    // The supplier's edit, button and name have a row layout of their own, so they sit 4 pixels
    // apart instead of being spread over the columns that the dates use.
    auto* fornecedor = new QHBoxLayout;
    fornecedor->setSpacing(4);
    fornecedor->addWidget(edtFornecedor);
    fornecedor->addWidget(btnFornecedor);
    fornecedor->addWidget(lblFornecedor, 1);
    grade->addLayout(fornecedor, 2, 1, 1, 4);
    grade->addWidget(RdClassificacao, 3, 0, 1, 5);
    // Column 4 holds no date widget and takes the spare width, which keeps the two dates and the
    // "à" between them together at the left.
    grade->setColumnStretch(4, 1);
    ClientLayout->addLayout(grade);
    ClientLayout->addStretch(1);
    // Each call places its second widget right after its first, so the calls have to form a chain
    // in this order. The supplier search button is not part of the chain.
    setTabOrder(DBLookupComboEmpresa, cxDataAbateInicial);
    setTabOrder(cxDataAbateInicial, cxDataAbateFinal);
    setTabOrder(cxDataAbateFinal, edtFornecedor);
    setTabOrder(edtFornecedor, RdClassificacao);

    // Only the companies the user may work in.
    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
    Q_Empresa->sql().add(QStringLiteral("SELECT e.codigo_empresa \"Código\","));
    // Pads the code to two digits for the list, so company 7 reads "(07) - " followed by its name.
    Q_Empresa->sql().add(
        QStringLiteral("       concat('(', lpad(CAST(e.codigo_empresa AS varchar), 2, '0'), ') - ',"));
    Q_Empresa->sql().add(QStringLiteral("              e.razao_social) \"Razão Social\""));
    Q_Empresa->sql().add(QStringLiteral("  FROM vorta_fis.empresa e"));
    Q_Empresa->sql().add(QStringLiteral(" WHERE vorta.permissao_empresa(e.codigo_empresa) = 1"));
    Q_Empresa->sql().add(QStringLiteral(" ORDER BY e.codigo_empresa"));
    DS_Empresa->setObjectName(QStringLiteral("DS_Empresa"));
    DBLookupComboEmpresa->setListSource(DS_Empresa);
    // Key and list field must repeat the quoted aliases of the SELECT exactly, accents and
    // capitals included.
    DBLookupComboEmpresa->setKeyField(QStringLiteral("Código"));
    DBLookupComboEmpresa->setListField(QStringLiteral("Razão Social"));

    // The items of the company's orders slaughtered in the period, next to the
    // price of the table each order was negotiated under. Orders without a
    // table, and species the table lacks, are left out.
    Q_Relatorio->setObjectName(QStringLiteral("Q_Relatorio"));
    const QStringList sql = {
        QStringLiteral("SELECT oc.data_abate,"),
        QStringLiteral("       oc.id_ordem_compra_gado,"),
        QStringLiteral("       e.codigo_entidade fornecedor_codigo,"),
        QStringLiteral("       e.nome fornecedor_nome,"),
        QStringLiteral("       eg.id_especie_gado especie_codigo,"),
        QStringLiteral("       eg.descricao especie_descricao,"),
        QStringLiteral("       ioc.valor_arroba valor_negociado,"),
        QStringLiteral("       ioc.quantidade,"),
        QStringLiteral("       pi.valor_base valor_tabela,"),
        QStringLiteral("       pi.valor_margem_negociacao valor_tolerancia,"),
        QStringLiteral("       ioc.valor_arroba - pi.valor_base diferenca_negociacao,"),
        QStringLiteral("       concat(emp.codigo_empresa, ' - ', emp.razao_social) p_empresa,"),
        QStringLiteral("       concat(to_char(CAST(:data_inicial AS timestamp), 'DD/MM/YYYY'), ' à ',"),
        QStringLiteral("              to_char(CAST(:data_final AS timestamp), 'DD/MM/YYYY')) p_data_abate,"),
        QStringLiteral("       concat(CAST(:codigo_entidade AS numeric), ' - ',"),
        QStringLiteral("              CASE WHEN CAST(:codigo_entidade AS numeric) = 0 THEN '<Todos>'"),
        QStringLiteral("                   ELSE e.nome END) p_fornecedor,"),
        QStringLiteral("       CASE WHEN ioc.situacao = 'AM' THEN oc.justificativa_acima_tabela END"),
        QStringLiteral("         justificativa_acima_tabela,"),
        QStringLiteral("       CASE CAST(:situacao AS varchar)"),
        QStringLiteral("         WHEN 'AB' THEN 'Ambos'"),
        QStringLiteral("         WHEN 'PO' THEN 'Preço de tabela'"),
        QStringLiteral("         WHEN 'AM' THEN 'Acima da Tolerância'"),
        QStringLiteral("         WHEN 'DM' THEN 'Dentro da Tolerância' END p_situacao,"),
        QStringLiteral("       oc.dias_prazo_negociado,"),
        // A cancelled order is listed as the others, and marked.
        QStringLiteral("       CASE WHEN oc.situacao = 'CA' THEN 'Cancelada' END situacao_ordem"),
        QStringLiteral("  FROM vorta_pec.ordem_compra_gado oc"),
        QStringLiteral("  JOIN vorta_pec.item_ordem_compra_gado ioc"),
        QStringLiteral("    ON ioc.id_ordem_compra_gado = oc.id_ordem_compra_gado"),
        QStringLiteral("  JOIN vorta_ven.entidade e ON e.id_entidade = oc.id_entidade_proprietario"),
        QStringLiteral(
            "  JOIN vorta_pec.preco_originacao po ON po.id_preco_originacao = oc.id_preco_originacao"),
        QStringLiteral("  JOIN vorta_pec.preco_originacao_item pi"),
        QStringLiteral("    ON pi.id_preco_originacao = po.id_preco_originacao"),
        QStringLiteral("   AND pi.id_especie_gado = ioc.id_especie_gado"),
        QStringLiteral("  JOIN vorta_pec.especie_gado eg ON eg.id_especie_gado = ioc.id_especie_gado"),
        QStringLiteral("  JOIN vorta_fis.empresa emp ON emp.codigo_empresa = oc.codigo_empresa"),
        QStringLiteral(" WHERE oc.codigo_empresa = :codigo_empresa"),
        QStringLiteral("   AND vorta.permissao_empresa(oc.codigo_empresa) = 1"),
        // Whole days: a slaughter time on the last day still counts.
        QStringLiteral("   AND oc.data_abate >= CAST(:data_inicial AS timestamp)"),
        QStringLiteral("   AND oc.data_abate < CAST(:data_final AS timestamp) + interval '1 day'"),
        QStringLiteral(
            "   AND (CAST(:codigo_entidade AS numeric) = 0 OR e.codigo_entidade = :codigo_entidade)"),
        QStringLiteral("   AND (CAST(:situacao AS varchar) = 'AB' OR ioc.situacao = :situacao)"),
        QStringLiteral(" ORDER BY oc.data_abate, oc.id_ordem_compra_gado, eg.id_especie_gado"),
    };
    // The lines go in one by one and in order. Parameters are named, so one that occurs several
    // times, such as :codigo_entidade, stands for the same value throughout.
    for (const QString& linha : sql)
        Q_Relatorio->sql().add(linha);

    // Comes last because the layout takes Q_Relatorio as its data set.
    montaRelatorio();
}

// Defaulted here and not in the header, where report::Report is just a forward declaration:
// destroying the unique_ptr needs the complete type.
TCF_RMonitoramentoPrecoOriginacao::~TCF_RMonitoramentoPrecoOriginacao() = default;

// A4 landscape, 284.3 mm between the margins; 7 pt unless said otherwise.
void TCF_RMonitoramentoPrecoOriginacao::montaRelatorio() {
    // relatorio_ owns the report and ppRelatorio is a plain pointer to it, which must not be
    // deleted. Running this method again would destroy the first report and leave pointers taken
    // from it dangling.
    relatorio_ = std::make_unique<report::Report>();
    ppRelatorio = relatorio_.get();
    ppRelatorio->setDataSet(Q_Relatorio);
    // The header height of 47.4 mm has to hold everything placed below, down to the closing rule
    // at 47.1.
    const pricing::Moldura moldura = pricing::moldaRelatorio(
        *ppRelatorio, report::Orientation::Landscape,
        QStringLiteral("Monitoramento Negociação x Tabela de Preços Matéria-Prima"), 47.4);
    ppImageLogo = moldura.logotipo;
    ppLabelUsuario = moldura.usuario;
    ppHeaderBand2 = &ppRelatorio->pageHeader();
    report::Band& cabecalho = *ppHeaderBand2;
    // Read after moldaRelatorio, which sets the paper, orientation and margins that this width
    // depends on.
    const double largura = ppRelatorio->page.printableWidth();
    constexpr double P = 7;
    using pricing::campo;
    using pricing::rotulo;

    // The report's number in a frame at the right, under the rule.
    cabecalho.add<report::Shape>(QStringLiteral("ppShapeCodigo"), {largura - 24, 20, 24, 7});
    // Uses the same rectangle as the frame, so the number is centred in it; its left edge is 284.3
    // - 24 = 260.3 mm.
    rotulo(cabecalho, {largura - 24, 20, 24, 7}, QStringLiteral("ABT072"), 10, Qt::AlignCenter, true);

    // The parameters as the query read them.
    const struct {
        const char* rotulo;
        const char* campo;
    } parametros[] = {{"Empresa:", "P_EMPRESA"},
                      {"Data Abate:", "P_DATA_ABATE"},
                      {"Fornecedor:", "P_FORNECEDOR"},
                      {"Situação:", "P_SITUACAO"}};
    // Four rows at a step of 4.2 start at 19.8, 24.0, 28.2 and 32.4. The last ends at 36.4, just
    // above the rule at 37.6, so a fifth row would cross it.
    double y = 19.8;
    for (const auto& p : parametros) {
        rotulo(cabecalho, {0, y, 17, 4}, QString::fromUtf8(p.rotulo), P, Qt::AlignRight)
            ->font.setItalic(true);
        campo(cabecalho, QString::fromLatin1(p.campo), {19, y, 150, 4}, P);
        y += 4.2;
    }
    cabecalho.add<report::Line>({}, {0, 37.6, largura, 0});

    // Columns: heading, field, left, width, right-aligned, format.
    const QString valor = QString::fromLatin1(pricing::FormatoValor);
    // Positions are in millimetres from the left margin and are set by hand, so widening a column
    // means moving those after it. The four money columns have to stay within the "Valores" frame,
    // from 136.8 to 191.5; the last one ends at 177 + 13.8 = 190.8.
    const struct {
        const char* titulo;
        const char* campo;
        double esquerda, largura;
        bool direita;
        QString formato;
    } colunas[] = {
        // Two millimetres at least between one heading's text and the next,
        // or readers run them into one word.
        {"Data Abate", "DATA_ABATE", 0, 13, false, QStringLiteral("dd/mm/yyyy")},
        {"Ordem Compra", "ID_ORDEM_COMPRA_GADO", 15, 18, true, {}},
        {"Fornecedor", "FORNECEDOR_CODIGO", 35, 14, true, {}},
        {"Razão Social", "FORNECEDOR_NOME", 51, 37, false, {}},
        {"Espécie", "ESPECIE_CODIGO", 89, 9.5, true, {}},
        {"Descrição", "ESPECIE_DESCRICAO", 100.5, 22, false, {}},
        {"Cabeças", "QUANTIDADE", 124, 10.5, true, {}},
        {"Negociado", "VALOR_NEGOCIADO", 137.4, 12.6, true, valor},
        {"Tabela", "VALOR_TABELA", 150.5, 13, true, valor},
        {"Diferença", "DIFERENCA_NEGOCIACAO", 164, 12.5, true, valor},
        {"Tolerância", "VALOR_TOLERANCIA", 177, 13.8, true, valor},
    };
    report::Band& detalhe = ppRelatorio->detail();
    detalhe.name = QStringLiteral("ppDetailBand1");
    // Exactly one line of text: fields start at 0.3 and are 3.4 high.
    detalhe.height = 3.7;
    // A row that grew with its names or justification goes whole to the next
    // page rather than leaving its end, or the "Cancelada" under its number,
    // above another order's row.
    detalhe.keepTogether = true;
    // Leaves the headings between the line under "Valores" at 42.7 and the closing rule at 47.1,
    // as they end at 43.2 + 3.6 = 46.8.
    constexpr double TopoTitulos = 43.2;
    for (const auto& c : colunas) {
        // Heading and value share left edge, width and alignment, so a column stays aligned
        // between the page header and the rows.
        const Qt::Alignment a = c.direita ? Qt::AlignRight : Qt::AlignLeft;
        rotulo(cabecalho, {c.esquerda, TopoTitulos, c.largura, 3.6}, QString::fromUtf8(c.titulo), P, a, true);
        report::DataField* f =
            campo(detalhe, QString::fromLatin1(c.campo), {c.esquerda, 0.3, c.largura, 3.4}, P, a, c.formato);
        // Names print whole: a long one goes on over the next lines and the
        // row grows with it.
        if (QLatin1String(c.campo) == QLatin1String("FORNECEDOR_NOME") ||
            QLatin1String(c.campo) == QLatin1String("ESPECIE_DESCRICAO")) {
            f->wordWrap = true;
            f->stretch = true;
        }
    }
    // "Cancelada" under the number of a cancelled order.
    ppDBTextCancelada =
        campo(detalhe, QStringLiteral("SITUACAO_ORDEM"), {15, 3.7, 18, 3.4}, P, Qt::AlignRight);
    ppDBTextCancelada->name = QStringLiteral("ppDBTextCancelada");
    ppDBTextCancelada->font.setItalic(true);
    ppDBTextCancelada->wordWrap = true;
    // The field starts at 3.7, which is the band's own height, so it lies below an ordinary row
    // and needs the row to grow. For orders that are not cancelled the query returns null here.
    ppDBTextCancelada->stretch = true;
    // "Valores" over the four money columns.
    cabecalho.add<report::Shape>(QStringLiteral("ppShapeValores"), {136.8, 38.6, 54.7, 8.6});
    rotulo(cabecalho, {136.8, 38.9, 54.7, 3.6}, QStringLiteral("Valores"), P, Qt::AlignCenter, true);
    cabecalho.add<report::Line>({}, {136.8, 42.7, 54.7, 0});

    // "Prazo" and "Justificativa": placed when the report is produced.
    ppLabelPrazo =
        rotulo(cabecalho, {192, TopoTitulos, 10, 3.6}, QStringLiteral("Prazo"), P, Qt::AlignRight, true);
    ppLabelPrazo->name = QStringLiteral("ppLabelPrazo");
    ppDBTextPrazo = campo(detalhe, QStringLiteral("DIAS_PRAZO_NEGOCIADO"), {192, 0.3, 10, 3.4}, P,
                          Qt::AlignRight, QStringLiteral("0 dias"));
    ppDBTextPrazo->name = QStringLiteral("ppDBTextPrazo");
    // 7.5939 inches is about 192.9 mm, inside the 192 to 202 taken by "Prazo", so the two columns
    // cannot both print at these starting positions. With its 3.5413 inches the column ends near
    // 282.8, within the 284.3 available.
    ppLabelJustificativa =
        rotulo(cabecalho, {report::fromInches(7.5939), TopoTitulos, report::fromInches(3.5413), 3.6},
               QStringLiteral("Justificativa"), P, Qt::AlignLeft, true);
    ppLabelJustificativa->name = QStringLiteral("ppLabelJustificativa");
    ppDBMemoJustificativa = campo(detalhe, QStringLiteral("JUSTIFICATIVA_ACIMA_TABELA"),
                                  {report::fromInches(7.5939), 0.3, report::fromInches(3.5413), 3.4}, P);
    ppDBMemoJustificativa->name = QStringLiteral("ppDBMemoJustificativa");
    ppDBMemoJustificativa->wordWrap = true;
    // A long justification wraps and lengthens the row instead of being cut at one line.
    ppDBMemoJustificativa->stretch = true;
    cabecalho.add<report::Line>({}, {0, 47.1, largura, 0});
}
