/*
 * Asks for a payment date and prints the receipts suppliers sign for the selected payable titles,
 * in six layouts served by four reports. Construction builds the prompt and the queries;
 * MontaRelatorios later fills the reports with bands that point at those queries. Except in the
 * default layout, Q_Recibo drives the print: band handlers read its current row, run the payment
 * queries for that supplier and write the captions. Layout, the date and the selection in
 * vorta.clausula_in must be set before the queries open, and MontaRelatorios must run before
 * CarregaLogotipo.
 */
#include "U_Titulo_Pagar_DataPagamento.h"

#include "Extenso.h"
#include "U_Titulo_Pagar.h"
#include "framework/Verificacoes.h"
#include "platform/db/Format.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "runtime/U_VORTA.h"

#include <QHBoxLayout>
#include <QImage>
#include <QVBoxLayout>
#include <memory>
#include <vector>

namespace {

// The form passed as owner becomes the query's parent and the caller keeps a plain pointer. The
// query is left closed here, with its parameters still to be filled before it opens.
db::Query* novaConsulta(QObject* owner, const QString& nome, const QStringList& linhas) {
    auto* q = new db::Query(owner);
    q->setObjectName(nome);
    for (const QString& l : linhas)
        q->sql().add(l);
    return q;
}

// Places a fixed text at g, which is relative to the band. Callers that compute the text while
// printing pass an empty string and keep the returned pointer to set caption later.
report::Label* rotulo(report::Band& b, const QString& nome, const QString& texto, QRectF g,
                      bool negrito = false) {
    auto* l = b.add<report::Label>(nome, g);
    l->caption = texto;
    l->font.setBold(negrito);
    return l;
}

// Places a column of q at g. The query pointer is stored in the element, so q must already have
// been created when a layout is built.
report::DataField* campo(report::Band& b, const QString& nome, db::Query* q, const QString& f, QRectF g,
                         const QString& formato = {}) {
    auto* d = b.add<report::DataField>(nome, g);
    d->dataSet = q;
    d->fieldName = f;
    d->displayFormat = formato;
    // A '#' marks a numeric format, so amounts line up on the right; fields without a format keep
    // their default alignment.
    if (!formato.isEmpty() && formato.contains(u'#'))
        d->alignment = Qt::AlignRight | Qt::AlignTop;
    return d;
}

// Two sections parted by a semicolon: the first for positive amounts, the second puts a minus
// before negative ones. Both group thousands and show two decimals, so zero prints with its
// decimals instead of blank.
const QString valorFormato = QStringLiteral("#,0.00;-#,0.00");

// Adds an empty image frame that scales its picture in proportion. The picture arrives later
// through CarregaLogotipo, which reaches only the frames the layouts have put in logotipos_.
report::Image* logotipo(report::Band& b, const QString& nome, QRectF g) {
    auto* i = b.add<report::Image>(nome, g);
    i->scale = report::Image::Scale::Proportional;
    return i;
}

// The paying company's block, dy down the band; names end in the copy's suffix.
std::vector<report::Element*> blocoEmpresa(report::Band& b, db::Query* q, double dy, const QString& sufixo) {
    // The y values in the table are those of the first copy, and dy moves the whole block. With dy
    // = 134, the second copy of layout B, the company name goes from 16 to 150. The suffix goes on
    // each element name so that the two copies do not share names.
    std::vector<report::Element*> todos;
    const struct {
        const char* texto;
        const char* campo;
        double y;
    } empresa[] = {{"Empresa", "RAZAO_SOCIAL", 16},
                   {"Filial", "FILIAL", 21},
                   {"Endereço", "ENDERECO", 26},
                   {"Fone/Fax", "FAX", 31},
                   {"Inscr. Est.", "INSCRICAO_ESTADUAL_FORMATADO", 36}};
    // Captions are read as UTF-8 because some carry accents; column names are plain ASCII, so
    // Latin-1 does for them. The column name also forms the element names, which makes a column
    // usable once per suffix in this table.
    for (const auto& e : empresa) {
        todos.push_back(rotulo(b,
                               QStringLiteral("LabelEmpresa_%1").arg(QString::fromLatin1(e.campo)) + sufixo,
                               QString::fromUtf8(e.texto), {4, e.y + dy, 24, 5}));
        todos.push_back(campo(b, QStringLiteral("CampoEmpresa_%1").arg(QString::fromLatin1(e.campo)) + sufixo,
                              q, QString::fromLatin1(e.campo), {28, e.y + dy, 120, 5}));
    }
    // The CNPJ sits on the row of the last table entry, at y = 36, so moving that row means moving
    // these two elements as well.
    todos.push_back(
        rotulo(b, QStringLiteral("LabelCNPJ") + sufixo, QStringLiteral("CNPJ"), {120, 36 + dy, 12, 5}));
    todos.push_back(campo(b, QStringLiteral("CampoEmpresaCNPJ") + sufixo, q, QStringLiteral("CGC_FORMATADO"),
                          {132, 36 + dy, 58, 5}));
    return todos;
}

// The supplier's signature block, from y down the band.
std::vector<report::Element*> blocoAssinatura(report::Band& b, db::Query* q, double y,
                                              const QString& sufixo) {
    // Five rows, 5 apart, start at y. With y = 104 they stand at 104, 109, 114, 119 and 124, and
    // the block ends at 129; a band that holds it needs at least 25 free below y.
    std::vector<report::Element*> todos;
    const struct {
        const char* texto;
        const char* campo;
    } assinatura[] = {{"Assinatura", nullptr},
                      {"Nome", "RAZAO_SOCIAL_FORNECEDOR"},
                      {"Endereço", "ENDERECO_FORNECEDOR"},
                      {"Cidade", "CIDADE_UF_FORNECEDOR"},
                      {"CPF/CNPJ:", "CNPJ"}};
    for (const auto& a : assinatura) {
        todos.push_back(rotulo(b, QStringLiteral("LabelAss_%1").arg(QString::fromUtf8(a.texto)) + sufixo,
                               QString::fromUtf8(a.texto), {4, y, 24, 5}));
        // The first row has no column: it gets its caption alone and leaves the space beside it
        // for the signature.
        if (a.campo)
            todos.push_back(campo(b, QStringLiteral("CampoAss_%1").arg(QString::fromLatin1(a.campo)) + sufixo,
                                  q, QString::fromLatin1(a.campo), {28, y, 66, 5}));
        y += 5;
    }
    return todos;
}

} // namespace

// The four reports are created empty here. Their bands wait for MontaRelatorios, so opening the
// prompt does not pay for building layouts that may not be printed.
TF_Titulo_Pagar_DataPagamento::TF_Titulo_Pagar_DataPagamento(QWidget* owner)
    : TFilter(owner), Label_DataPagamento(new ui::Label(QStringLiteral("Data Pagamento"), ClientArea)),
      DataPagamento(new ui::DateEdit(ClientArea)), ppReport4(std::make_unique<report::Report>()),
      ppReport1(std::make_unique<report::Report>()), ppReport3(std::make_unique<report::Report>()),
      ppRLayout_F(std::make_unique<report::Report>()) {
    // Runs the steps of Passos() on this object. The layouts copy the query pointers these steps
    // assign, so a new query belongs in Passos() and not in Layouts().
    framework::executaEmOrdem(Passos(), *this);
}

std::span<const TF_Titulo_Pagar_DataPagamento::Passo> TF_Titulo_Pagar_DataPagamento::Passos() {
    using F = TF_Titulo_Pagar_DataPagamento;
    // The table is static because the returned span only points at it; a local array would be gone
    // once the function returned. The text beside each member pointer is the step's name.
    static const Passo passos[] = {{"MontaPrompt", &F::MontaPrompt},
                                   {"CriaConsultasEmpresa", &F::CriaConsultasEmpresa},
                                   {"CriaConsultaRecibo", &F::CriaConsultaRecibo},
                                   {"CriaConsultaHistorico", &F::CriaConsultaHistorico},
                                   {"CriaConsultaPagamento", &F::CriaConsultaPagamento},
                                   {"CriaConsultaFormaPagamento", &F::CriaConsultaFormaPagamento},
                                   {"CriaConsultaReciboLayoutA", &F::CriaConsultaReciboLayoutA}};
    return passos;
}

std::span<const TF_Titulo_Pagar_DataPagamento::Passo> TF_Titulo_Pagar_DataPagamento::Layouts() {
    using F = TF_Titulo_Pagar_DataPagamento;
    // Four builders cover six layouts: MontaLayoutB also serves C and E, which differ from B in
    // what its print handler shows. The order is free, since each builder fills a report of its
    // own.
    static const Passo layouts[] = {{"MontaLayoutA", &F::MontaLayoutA},
                                    {"MontaLayoutB", &F::MontaLayoutB},
                                    {"MontaLayoutD", &F::MontaLayoutD},
                                    {"MontaLayoutF", &F::MontaLayoutF}};
    return layouts;
}

// Builds the bands on the first call and does nothing afterwards. A second build would put another
// set of elements on the same bands and list the logo frames twice in logotipos_.
void TF_Titulo_Pagar_DataPagamento::MontaRelatorios() {
    if (relatoriosMontados_)
        return;
    relatoriosMontados_ = true;
    framework::executaEmOrdem(Layouts(), *this);
}

// The prompt: the date the receipts are made for.
void TF_Titulo_Pagar_DataPagamento::MontaPrompt() {
    setObjectName(QStringLiteral("F_Titulo_Pagar_DataPagamento"));
    setWindowTitle(QStringLiteral("Informe a data"));
    DataPagamento->setObjectName(QStringLiteral("DataPagamento"));
    // The row layout starts without a parent and ClientLayout takes ownership of it in addLayout.
    // The label and the date editor already belong to ClientArea.
    auto* linha = new QHBoxLayout;
    linha->addWidget(Label_DataPagamento);
    linha->addWidget(DataPagamento);
    ClientLayout->addLayout(linha);
}

// The paying company as the receipts' heading and signature show it.
void TF_Titulo_Pagar_DataPagamento::CriaConsultasEmpresa() {
    // The aliases do not mean what they say: filial carries the street address and district, and
    // endereco carries the city and postal code. The bands print them under those names, and
    // layout F joins the two into one line. concat_ws skips a null part together with its comma,
    // while concat keeps its separator even when a part is null. The :empresa parameter has to be
    // set before opening.
    Q_Empresa_Report = novaConsulta(
        this, QStringLiteral("Q_Empresa_Report"),
        {QStringLiteral("SELECT e.razao_social, e.uf, concat_ws(', ', e.endereco, e.bairro) filial,"),
         QStringLiteral("       concat(e.cidade, '-', e.cep) endereco, e.cidade, concat(e.cidade, '/', e.uf) "
                        "cidade_uf,"),
         QStringLiteral("       e.telefone fax, e.cgc,"),
         // Fourteen digits are a legal entity's CNPJ, anything else a person's CPF.
         QStringLiteral(
             "       CASE WHEN length(vorta.so_numero(e.cgc)) = 14 THEN vorta.formata_cnpj(e.cgc)"),
         QStringLiteral("            ELSE vorta.formata_cpf(e.cgc) END cgc_formatado, e.inscricao_estadual,"),
         QStringLiteral(
             "       vorta.formata_rg_inscricao(e.inscricao_estadual) inscricao_estadual_formatado"),
         QStringLiteral("  FROM vorta_fis.empresa e WHERE e.codigo_empresa = :empresa")});
    Q_Firma = novaConsulta(this, QStringLiteral("Q_Firma"),
                           {QStringLiteral("SELECT e.razao_social, e.endereco, e.cidade, e.telefone, e.cgc,"
                                           " e.inscricao_estadual FROM vorta_fis.empresa e"
                                           " WHERE e.codigo_empresa = :empresa")});
}

// One row per supplier and liquidation state of the selected titles.
void TF_Titulo_Pagar_DataPagamento::CriaConsultaRecibo() {
    // The join with clausula_in under key 0 is what limits the rows to the selection; a title
    // listed there twice would count twice in the sums and lists. The string_agg lists share one
    // order, so numbers, issue dates and due dates match by position, while blank observations are
    // dropped. A supplier with both open and settled titles gets two rows, told apart by
    // baixa_liquidada. Sorting by supplier name and code keeps those rows adjacent, as the groups
    // of layouts D and F need.
    Q_Recibo = novaConsulta(
        this, QStringLiteral("Q_Recibo"),
        {QStringLiteral(
             "SELECT concat(extract(day FROM coalesce(CAST(:data AS timestamp), current_date)), ' de ',"),
         QStringLiteral(
             "         (ARRAY['janeiro','fevereiro','março','abril','maio','junho','julho','agosto',"),
         QStringLiteral("                'setembro','outubro','novembro','dezembro'])[extract(month FROM"),
         QStringLiteral("           coalesce(CAST(:data AS timestamp), current_date))], ' de ',"),
         QStringLiteral(
             "         extract(year FROM coalesce(CAST(:data AS timestamp), current_date))) atual_emissao,"),
         QStringLiteral("       min(t.codigo_empresa) codigo_empresa, f.tipo_pessoa, t.codigo_fornecedor,"),
         QStringLiteral(
             "       f.razao_social razao_social_fornecedor, f.endereco endereco_fornecedor, f.uf,"),
         QStringLiteral("       f.cidade cidade_fornecedor, f.telefone fone, f.codigo_banco,"),
         QStringLiteral("       concat_ws('/', f.cidade, f.uf) cidade_uf_fornecedor,"),
         QStringLiteral("       CASE WHEN f.tipo_pessoa = 'F' THEN vorta.formata_cpf(f.cgc)"),
         QStringLiteral("            ELSE vorta.formata_cnpj(f.cgc) END cnpj,"),
         QStringLiteral("       concat_ws('-', f.codigo_agencia, f.digito_agencia) codigo_agencia,"),
         QStringLiteral("       concat_ws('-', f.conta_corrente_fornecedor, f.digito_conta_corrente) "
                        "conta_corrente_fornecedor,"),
         QStringLiteral("       min(e.razao_social) razao_social_empresa, min(e.cidade) cidade_empresa,"),
         QStringLiteral(
             "       sum(vorta_fin.valor_liquido_pagar(t.sequencial_titulo_pagar)) valor_liquido,"),
         QStringLiteral(
             "       string_agg(t.numero_titulo, ', ' ORDER BY t.sequencial_titulo_pagar) numero_titulo,"),
         QStringLiteral("       string_agg(to_char(t.data_emissao, 'DD/MM/YYYY'), ', '"),
         QStringLiteral("                  ORDER BY t.sequencial_titulo_pagar) emissao,"),
         QStringLiteral("       string_agg(to_char(t.data_vencimento, 'DD/MM/YYYY'), ', '"),
         QStringLiteral("                  ORDER BY t.sequencial_titulo_pagar) vencimento,"),
         QStringLiteral("       string_agg(nullif(trim(t.observacao), ''), ' / '"),
         QStringLiteral("                  ORDER BY t.sequencial_titulo_pagar) observacao,"),
         QStringLiteral("       sum(t.valor) valor_total, sum(t.valor) valor_titulo,"),
         QStringLiteral("       CASE WHEN t.data_baixa IS NULL THEN 0 ELSE 1 END baixa_liquidada,"),
         QStringLiteral("       CAST(:LISTA_VALOR_LIQUIDADO AS varchar) lista_valor_liquidado"),
         QStringLiteral("  FROM vorta_fin.titulo_pagar t"),
         QStringLiteral("  JOIN vorta.clausula_in c ON c.chave = 0 AND c.numero = t.sequencial_titulo_pagar"),
         QStringLiteral("  JOIN vorta_fis.empresa e ON e.codigo_empresa = t.codigo_empresa"),
         QStringLiteral("  LEFT JOIN vorta_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor"),
         QStringLiteral(
             " WHERE t.codigo_empresa IN (SELECT p.codigo_empresa FROM vorta.empresas_permitidas p)"),
         // Layouts C and D: only titles with a payment on the day.
         QStringLiteral(
             "   AND (CAST(:layout AS varchar) NOT IN ('LAYOUT_C', 'LAYOUT_D') OR EXISTS (SELECT 1"),
         QStringLiteral(
             "        FROM (SELECT sequencial_titulo_pagar, data_pagamento FROM vorta_fin.pagamento_titulo"),
         QStringLiteral("              UNION ALL SELECT sequencial_titulo_pagar, data FROM "
                        "vorta_fin.pagamento_fatura) pg"),
         QStringLiteral("       WHERE pg.sequencial_titulo_pagar = t.sequencial_titulo_pagar"),
         QStringLiteral("         AND date_trunc('day', pg.data_pagamento) = CAST(:data AS timestamp)))"),
         QStringLiteral(
             " GROUP BY t.codigo_fornecedor, f.tipo_pessoa, f.razao_social, f.cgc, f.codigo_banco,"),
         QStringLiteral("          f.endereco, f.uf, f.cidade, f.telefone,"),
         QStringLiteral("          f.codigo_agencia, f.digito_agencia, f.conta_corrente_fornecedor, "
                        "f.digito_conta_corrente,"),
         QStringLiteral("          CASE WHEN t.data_baixa IS NULL THEN 0 ELSE 1 END"),
         QStringLiteral(" ORDER BY f.razao_social, t.codigo_fornecedor")});
    // Parameters are filled as the query opens, so Layout, the date and v_lista_valor_liquidado
    // are read at that moment. Changing them while the query is open has no effect until it is
    // closed and opened again.
    Q_Recibo->beforeOpen = [this](db::Query& q) {
        const QDate d = data_pagamento();
        // Midnight matters: the SQL compares :data with payment dates cut to the day. The day also
        // becomes atual_emissao in words, so 5 March 2024 gives "5 de março de 2024", the month
        // name being element 3 of an array that counts from 1. Where :data is null the heading
        // falls back to current_date, but the filter of layouts C and D then matches nothing.
        q.param(u"data").setDateTime(d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime());
        // This text does not filter anything; the query hands it back unchanged in the column
        // lista_valor_liquidado.
        q.param(u"LISTA_VALOR_LIQUIDADO").setText(v_lista_valor_liquidado);
        // The SQL tests this value itself: C and D keep titles with a payment on the day, while
        // the other layouts take the selected titles whatever their payments.
        q.param(u"layout").setText(Layout);
    };
}

// The band supplier's payments of the day (layouts C and D).
void TF_Titulo_Pagar_DataPagamento::CriaConsultaHistorico() {
    // One row per payment of the day, ordered by date, then title payments before invoice
    // payments, then id. total_valor_liquido is a window sum repeated on every row, so the first
    // row is enough to read the day's total. qtd_baixas, in contrast, counts the title's payments
    // of all days, which is how FrasePagamento tells a single payment from the last of several.
    // The amount in descricao also depends on all days: a title paid once shows none. The
    // translate swaps separators, turning 1,234.50 into 1.234,50.
    Q_HistoricoPagamento = novaConsulta(
        this, QStringLiteral("Q_HistoricoPagamento"),
        // Payments and invoice payments alike; an invoice payment has no document or bank of its own.
        {QStringLiteral("WITH /*PRG #4044*/ pg AS ("),
         QStringLiteral(
             "  SELECT 1 origem, id_pagamento_titulo id, sequencial_titulo_pagar, codigo_tipo_baixa,"),
         QStringLiteral("         data_pagamento, valor_liquido, documento, codigo_banco"),
         QStringLiteral("    FROM vorta_fin.pagamento_titulo"), QStringLiteral("  UNION ALL"),
         QStringLiteral("  SELECT 2, id_pagamento_fatura, sequencial_titulo_pagar, codigo_tipo_baixa, data,"),
         QStringLiteral("         valor_liquido, CAST(NULL AS varchar), CAST(NULL AS numeric)"),
         QStringLiteral("    FROM vorta_fin.pagamento_fatura)"),
         QStringLiteral("SELECT p.data_pagamento, t.data_baixa,"),
         QStringLiteral("       sum(p.valor_liquido) OVER () total_valor_liquido,"),
         QStringLiteral("       (SELECT count(*) FROM pg p2"),
         QStringLiteral(
             "          JOIN vorta_fin.tipo_baixa b2 ON b2.codigo_tipo_baixa = p2.codigo_tipo_baixa"),
         QStringLiteral(
             "         WHERE p2.sequencial_titulo_pagar = t.sequencial_titulo_pagar AND b2.pagar = 1"),
         QStringLiteral("           AND b2.tipo IN ('B', 'C', 'D')) qtd_baixas,"),
         QStringLiteral(
             "       t.sequencial_titulo_pagar, concat('Título No. ', t.numero_titulo, ': ') numero_titulo,"),
         QStringLiteral("       t.observacao,"),
         // The payment as the history line tells it: type, document and bank, and its amount
         // when the title was paid more than once.
         QStringLiteral("       concat(b.descricao,"),
         QStringLiteral(
             "              CASE WHEN b.codigo_tipo_baixa <> 29 THEN concat(' Nº ', p.documento) END,"),
         QStringLiteral("              CASE WHEN p.codigo_banco IS NOT NULL THEN concat(' do Banco ', "
                        "p.codigo_banco, ' - ', bc.nome) END,"),
         QStringLiteral("              CASE WHEN (SELECT count(*) FROM pg p3"),
         QStringLiteral(
             "                          WHERE p3.sequencial_titulo_pagar = t.sequencial_titulo_pagar) > 1"),
         QStringLiteral("                   THEN concat(' no valor de ', coalesce(i.cifra, 'R$'),"),
         QStringLiteral("                               translate(to_char(p.valor_liquido, "
                        "'FM99,999,990.00'), ',.', '.,')) "
                        "END) descricao"),
         QStringLiteral("  FROM pg p"),
         QStringLiteral("  LEFT JOIN vorta_fin.banco bc ON bc.codigo_banco = p.codigo_banco"),
         QStringLiteral("  JOIN vorta_fin.tipo_baixa b ON b.codigo_tipo_baixa = p.codigo_tipo_baixa"),
         QStringLiteral(
             "  JOIN vorta_fin.titulo_pagar t ON t.sequencial_titulo_pagar = p.sequencial_titulo_pagar"),
         QStringLiteral("  LEFT JOIN vorta_fin.indice i ON i.codigo_indice = t.codigo_indice"),
         QStringLiteral("  JOIN vorta.clausula_in c ON c.chave = 0 AND c.numero = t.sequencial_titulo_pagar"),
         QStringLiteral(
             " WHERE t.codigo_fornecedor = :fornecedor AND b.pagar = 1 AND b.tipo IN ('B', 'C', 'D')"),
         QStringLiteral("   AND date_trunc('day', p.data_pagamento) = CAST(:data AS timestamp)"),
         QStringLiteral(" ORDER BY p.data_pagamento, p.origem, p.id")});
}

// What was paid of a supplier's selected titles.
void TF_Titulo_Pagar_DataPagamento::CriaConsultaPagamento() {
    // The sum has no date limit, so it covers whatever was paid of the supplier's selected titles.
    // An occurrence amount is stored as text: the pattern admits digits with one optional comma or
    // dot and a leading minus, so "12,50" becomes 12.50 and "1.234,50" is left out before the cast
    // could fail on it. As an aggregate without GROUP BY it returns one row even when nothing
    // matches, and coalesce makes that row zero.
    Q_Pagamento = novaConsulta(
        this, QStringLiteral("Q_Pagamento"),
        // Payments, invoice payments and the amounts occurrences settled; a
        // reversal counts its reversed and its generated movement, which cancel.
        {QStringLiteral("SELECT coalesce(sum(x.valor), 0) valor_pago FROM ("),
         QStringLiteral(
             "  SELECT p.valor_liquido valor, p.sequencial_titulo_pagar FROM vorta_fin.pagamento_titulo p"),
         QStringLiteral("  UNION ALL"),
         QStringLiteral(
             "  SELECT f.valor_liquido, f.sequencial_titulo_pagar FROM vorta_fin.pagamento_fatura f"),
         QStringLiteral("  UNION ALL"),
         QStringLiteral("  SELECT -e.valor_liquido, e.sequencial_titulo_pagar FROM "
                        "vorta_fin.estorno_pagamento_titulo e"),
         QStringLiteral("  UNION ALL"),
         QStringLiteral(
             "  SELECT e.valor_liquido, e.sequencial_titulo_pagar FROM vorta_fin.estorno_pagamento_titulo e"),
         QStringLiteral("  UNION ALL"),
         QStringLiteral(
             "  SELECT CAST(replace(h.complemento, ',', '.') AS numeric), h.sequencial_titulo_pagar"),
         QStringLiteral("    FROM vorta_fin.historico_ocorrencia h"),
         QStringLiteral(
             "    JOIN vorta_fin.ocorrencia_pagar o ON o.id_ocorrencia_pagar = h.id_ocorrencia_pagar"),
         QStringLiteral("   WHERE o.complemento = 1 AND o.tipo_complemento = 'N' AND o.atualiza_titulo = 1"),
         QStringLiteral(
             "     AND o.campo_modificacao = 'A' AND h.complemento ~ '^-?[0-9]+([.,][0-9]+)?$') x"),
         QStringLiteral(
             "  JOIN vorta_fin.titulo_pagar t ON t.sequencial_titulo_pagar = x.sequencial_titulo_pagar"),
         QStringLiteral("  JOIN vorta.clausula_in c ON c.chave = 0 AND c.numero = t.sequencial_titulo_pagar"),
         QStringLiteral(" WHERE t.codigo_fornecedor = :fornecedor")});
}

// The payment lines of a supplier's selected titles (layout F).
void TF_Titulo_Pagar_DataPagamento::CriaConsultaFormaPagamento() {
    // The columns come out as finished text with their captions inside, such as "Data:
    // 05/03/2024", so layout F needs neither labels nor formats for them. rpad pads or cuts the
    // type to 30 characters and the document to 35. The cross join with 0 and 1 doubles each
    // reversal: a reversed payment of 100 yields one line of 100,00 with the original movement and
    // one of -100,00 marked "Estorno". Sorting uses x.data, the real date, and not the text column
    // of the same name.
    Q_FormaPagamento = novaConsulta(
        this, QStringLiteral("Q_FormaPagamento"),
        {QStringLiteral(
             "SELECT concat('Tipo: ', rpad(x.tipo, 30)) tipo, concat('Documento: ', rpad(x.documento, 35))"
             " documento,"),
         QStringLiteral("       concat('Data: ', to_char(x.data, 'DD/MM/YYYY')) data,"),
         QStringLiteral(
             "       concat('Valor : ', translate(to_char(x.valor, 'FM99,999,990.00'), ',.', '.,')) valor"),
         QStringLiteral(
             "  FROM (SELECT b.descricao tipo, coalesce(p.documento, '') documento, p.data_pagamento data,"),
         QStringLiteral("               p.valor_liquido valor, p.sequencial_titulo_pagar"),
         QStringLiteral("          FROM vorta_fin.pagamento_titulo p"),
         QStringLiteral("          JOIN vorta_fin.tipo_baixa b ON b.codigo_tipo_baixa = p.codigo_tipo_baixa"),
         QStringLiteral("        UNION ALL"),
         QStringLiteral("        SELECT b.descricao, '', f.data, f.valor_liquido, f.sequencial_titulo_pagar"),
         QStringLiteral("          FROM vorta_fin.pagamento_fatura f"),
         QStringLiteral(
             "          LEFT JOIN vorta_fin.tipo_baixa b ON b.codigo_tipo_baixa = f.codigo_tipo_baixa"),
         // A reversal shows the payment it took back and its own movement.
         QStringLiteral("        UNION ALL"),
         QStringLiteral(
             "        SELECT CASE s.estorno WHEN 0 THEN coalesce(b.descricao, '') ELSE 'Estorno' END,"),
         QStringLiteral("               coalesce(m.documento, ''), m.data,"),
         QStringLiteral(
             "               CASE s.estorno WHEN 0 THEN r.valor_liquido ELSE -r.valor_liquido END,"),
         QStringLiteral("               r.sequencial_titulo_pagar"),
         QStringLiteral("          FROM vorta_fin.estorno_pagamento_titulo r"),
         QStringLiteral("          CROSS JOIN (VALUES (0), (1)) s (estorno)"),
         QStringLiteral("          JOIN vorta_fin.movimento_bancario m ON m.sequencial_movimento_bancario ="),
         QStringLiteral("               CASE s.estorno WHEN 0 THEN r.id_movimento_estornado ELSE "
                        "r.id_movimento_gerado END"),
         QStringLiteral(
             "          LEFT JOIN vorta_fin.tipo_baixa b ON b.codigo_tipo_baixa = r.codigo_tipo_baixa"),
         QStringLiteral("        UNION ALL"),
         QStringLiteral("        SELECT o.descricao, '(OCOR.)', h.data, CAST(replace(h.complemento, ',', "
                        "'.') AS numeric),"),
         QStringLiteral("               h.sequencial_titulo_pagar"),
         QStringLiteral("          FROM vorta_fin.historico_ocorrencia h"),
         QStringLiteral(
             "          JOIN vorta_fin.ocorrencia_pagar o ON o.id_ocorrencia_pagar = h.id_ocorrencia_pagar"),
         QStringLiteral(
             "         WHERE o.complemento = 1 AND o.tipo_complemento = 'N' AND o.atualiza_titulo = 1"),
         QStringLiteral(
             "           AND o.campo_modificacao = 'A' AND h.complemento ~ '^-?[0-9]+([.,][0-9]+)?$') x"),
         QStringLiteral(
             "  JOIN vorta_fin.titulo_pagar t ON t.sequencial_titulo_pagar = x.sequencial_titulo_pagar"),
         QStringLiteral("  JOIN vorta.clausula_in c ON c.chave = 0 AND c.numero = t.sequencial_titulo_pagar"),
         QStringLiteral(" WHERE t.codigo_fornecedor = :fornecedor"),
         QStringLiteral(" ORDER BY x.data, x.sequencial_titulo_pagar")});
    // The supplier comes from the row Q_Recibo stands on, so Q_Recibo must be open and on the
    // receipt's row when this query opens. The query has to be opened anew for the next receipt,
    // or it would keep the former supplier's lines.
    Q_FormaPagamento->beforeOpen = [this](db::Query& q) {
        q.param(u"fornecedor").setValue(Q_Recibo->field(u"CODIGO_FORNECEDOR").value());
    };
}

// The receipt of one title a page (layout A).
void TF_Titulo_Pagar_DataPagamento::CriaConsultaReciboLayoutA() {
    // One row per title. Ten days late with a daily interest of 1.50, an interest value of 5 and a
    // fine of 20 gives acrescimos of 40.00; valor_juros is added even when nothing is late. For
    // 1000.00 with a discount of 2 of type 'P', paid five days early at 0.50 a day, descontos is
    // 20 + 2.50 = 22.50. A null data_desconto sets no limit to the discount. Days count from
    // current_date, not from the prompt's date, and valor_liquido comes from its own database
    // function.
    Q_Recibo_layoutA = novaConsulta(
        this, QStringLiteral("Q_Recibo_layoutA"),
        {QStringLiteral("SELECT v.valor, v.numero_titulo,"),
         // Late: the daily interest for the days late, the interest value and
         // the fine once; the discount once, by its type, while it applies.
         QStringLiteral("       round(greatest(current_date - CAST(v.data_vencimento_original AS date), 0)"),
         QStringLiteral("             * coalesce(v.mora_diaria, 0) + coalesce(v.valor_juros, 0)"),
         QStringLiteral("             + CASE WHEN current_date > CAST(v.data_vencimento_original AS date)"),
         QStringLiteral("                    THEN coalesce(v.multa, 0) ELSE 0 END, 2) acrescimos,"),
         QStringLiteral("       round(coalesce(v.abatimento, 0)"),
         QStringLiteral("             + CASE WHEN v.data_desconto IS NULL OR current_date <= "
                        "CAST(v.data_desconto AS date)"),
         QStringLiteral("                    THEN CASE WHEN v.tipo_desconto = 'P'"),
         QStringLiteral("                              THEN v.valor * coalesce(v.desconto, 0) / 100"),
         QStringLiteral("                              ELSE coalesce(v.desconto, 0) END ELSE 0 END"),
         QStringLiteral(
             "             + greatest(CAST(v.data_vencimento_original AS date) - current_date, 0)"),
         QStringLiteral("               * coalesce(v.desconto_diario, 0), 2) descontos,"),
         QStringLiteral("       vorta_fin.valor_liquido_pagar(v.sequencial_titulo_pagar) valor_liquido,"),
         QStringLiteral("       v.razao_social, f.endereco, f.cidade, f.uf, f.telefone fone,"),
         QStringLiteral("       CASE WHEN f.tipo_pessoa = 'F' THEN vorta.formata_cpf(f.cgc)"),
         QStringLiteral("            ELSE vorta.formata_cnpj(f.cgc) END cgc, v.codigo_banco_f codigo_banco,"),
         QStringLiteral("       concat_ws('-', v.codigo_agencia_f, v.digito_agencia_f) codigo_agencia,"),
         QStringLiteral(
             "       concat_ws('-', v.conta_corrente_f, v.digito_conta_corrente_f) conta_corrente,"),
         QStringLiteral(
             "       concat(upper(v.cidade_empresa), ', ', to_char(v.data_vencimento, 'DD/MM/YYYY'))"),
         QStringLiteral("         data_vencimento_desc,"),
         QStringLiteral("       concat('Recebemos de ', upper(v.razao_social_empresa)) recebemos_de"),
         QStringLiteral("  FROM vorta_fin.v_titulo_pagar v"),
         QStringLiteral("  JOIN vorta.clausula_in c ON c.chave = 0 AND c.numero = v.sequencial_titulo_pagar"),
         QStringLiteral("  LEFT JOIN vorta_mat.fornecedor f ON f.codigo_fornecedor = v.codigo_fornecedor"),
         QStringLiteral(
             " WHERE v.codigo_empresa IN (SELECT p.codigo_empresa FROM vorta.empresas_permitidas p)"),
         QStringLiteral(" ORDER BY v.numero_titulo, v.sequencial_titulo_pagar")});
}

// Picks the report for Layout without building it, so MontaRelatorios must have run for its bands
// to exist.
report::Report& TF_Titulo_Pagar_DataPagamento::Relatorio() {
    if (Layout == u"LAYOUT_D")
        return *ppReport3;
    if (Layout == u"LAYOUT_F")
        return *ppRLayout_F;
    // These three share one report, whose print handler checks Layout again to show or hide their
    // differences.
    if (Layout == u"LAYOUT_B" || Layout == u"LAYOUT_C" || Layout == u"LAYOUT_E")
        return *ppReport1;
    // Every other value lands here, an empty or unknown one included, and prints layout A.
    return *ppReport4;
}

// Call it after MontaRelatorios: on an empty logotipos_ it would fill nothing, and the flag would
// keep a later call from trying again.
void TF_Titulo_Pagar_DataPagamento::CarregaLogotipo() {
    if (logotipoCarregado_)
        return;
    logotipoCarregado_ = true;
    const std::unique_ptr<QImage> logo = LogotipoEmpresa();
    // With no logo the frames stay empty and the receipts print without one; the lookup is not
    // repeated.
    if (!logo)
        return;
    // One picture serves the frames of all layouts, both copies included, whichever layout is
    // printed.
    for (report::Image* i : logotipos_)
        i->picture = *logo;
}

// Reads the day's payments of the supplier on the current Q_Recibo row and sets both arguments,
// whatever they held before. It leaves Q_HistoricoPagamento open, because the handlers of layouts
// C and D walk its rows right after this call.
void TF_Titulo_Pagar_DataPagamento::LeHistorico(db::Decimal& total, QString& frase) {
    // Closing first forces a new run with the new supplier; otherwise the rows of the previous
    // receipt would remain.
    Q_HistoricoPagamento->close();
    Q_HistoricoPagamento->param(u"fornecedor").setValue(Q_Recibo->field(u"CODIGO_FORNECEDOR").value());
    const QDate dia = data_pagamento();
    // Midnight again, since the SQL compares the day with payment dates truncated to the day.
    Q_HistoricoPagamento->param(u"data").setDateTime(dia.isValid() ? QDateTime(dia, QTime(0, 0))
                                                                   : QDateTime());
    Q_HistoricoPagamento->open();
    db::Query& h = *Q_HistoricoPagamento;
    // Any row would do for the total, as the window sum repeats on each; without rows it is zero.
    total = h.isEmpty() ? db::Decimal() : h.field(u"total_valor_liquido").asDecimal();
    // The phrase follows the first row, so with several titles paid that day the earliest payment
    // in the query's order decides it. Without rows it is empty, and the caption it feeds prints
    // blank.
    frase = h.isEmpty()
                ? QString()
                : FrasePagamento(static_cast<int>(h.field(u"qtd_baixas").asInteger()),
                                 h.field(u"data_baixa").isNull() ? QDate()
                                                                 : h.field(u"data_baixa").asDateTime().date(),
                                 h.field(u"data_pagamento").asDateTime().date());
}

// Deleting a report through unique_ptr needs the full type of report::Report, which is known at
// this point.
TF_Titulo_Pagar_DataPagamento::~TF_Titulo_Pagar_DataPagamento() = default;

// An invalid date keeps the dialog open and returns the focus to the editor; accept() runs only
// once the check has passed.
void TF_Titulo_Pagar_DataPagamento::B_OKClick() {
    if (!DataPagamento->date().isValid()) {
        ui::messageDlg(QStringLiteral("Informe uma data válida !"), ui::MsgType::Error, ui::Ok);
        DataPagamento->setFocus();
        return;
    }
    accept();
}

// Narrows the editor's date to 1 January 1970 up to 3650 days after today, both ends included.
// Anything else comes back as a null QDate, so callers test isValid() before they build a
// timestamp from it.
QDate TF_Titulo_Pagar_DataPagamento::data_pagamento() const {
    const QDate d = DataPagamento->date();
    if (!d.isValid() || d < QDate(1970, 1, 1) || d > QDate::currentDate().addDays(3650))
        return {};
    return d;
}

// Chooses the wording from the title's payment count, its settlement date and the payment's date.
// For a title settled on 10 May with three payments, the one made on 10 May is "final" and one
// made on 3 May is "parcial"; with a count of one, settled the same day, it is "total". A count of
// zero or less gives no phrase.
QString TF_Titulo_Pagar_DataPagamento::FrasePagamento(int qtdBaixas, const QDate& dataBaixa,
                                                      const QDate& dataPagamento) {
    if (qtdBaixas <= 0)
        return {};
    // A title still open has a null settlement date, so its payments count as partial however many
    // there are.
    const bool liquidou = dataBaixa.isValid() && dataBaixa == dataPagamento;
    if (!liquidou)
        return QStringLiteral("referente ao pagamento parcial do(s):");
    return qtdBaixas == 1 ? QStringLiteral("referente ao pagamento total do(s):")
                          : QStringLiteral("referente ao pagamento final do(s):");
}

// The amount depends on the supplier and the selection, not on the day or on whether the titles
// are settled. Each call runs the query again.
db::Decimal TF_Titulo_Pagar_DataPagamento::ValorPago(const db::Value& fornecedor) {
    Q_Pagamento->close();
    Q_Pagamento->param(u"fornecedor").setValue(fornecedor);
    Q_Pagamento->open();
    // Read without a check for rows because the aggregate returns exactly one, with zero when
    // nothing was paid.
    return Q_Pagamento->field(u"valor_pago").asDecimal();
}

// The one layout that does not use Q_Recibo: each title row of Q_Recibo_layoutA fills one detail
// band, without groups or copies. Most values are bound fields, so the print handler has just the
// words to compute.
void TF_Titulo_Pagar_DataPagamento::MontaLayoutA() {
    report::Report& r = *ppReport4;
    r.title = QStringLiteral("Recibo");
    r.setDataSet(Q_Recibo_layoutA);
    report::Band& d = r.detail();
    d.height = 120;
    // rotulo returns the label, which lets the title's size be changed in the same statement after
    // the bold was set.
    rotulo(d, QStringLiteral("LabelRecibo"), QStringLiteral("R E C I B O"), {70, 4, 60, 8}, true)
        ->font.setPointSize(14);
    // Registering the frame is what gets it a picture later; a frame left out of logotipos_ would
    // stay blank.
    logotipos_.push_back(logotipo(d, QStringLiteral("ImageLogo"), {4, 2, 40, 14}));
    const struct {
        const char* texto;
        const char* campo;
    } linhas[] = {{"VALOR .....................", "VALOR"},
                  {"ACRÉSCIMOS..........", "ACRESCIMOS"},
                  {"DESCONTOS...........", "DESCONTOS"},
                  {"LÍQUIDO...................", "VALOR_LIQUIDO"}};
    double y = 18;
    // Rows start at 18 and step by 6, giving 18, 24, 30 and 36. The last ends at 41, clear of the
    // amount in words at 44; a fifth row would run into it.
    for (const auto& l : linhas) {
        rotulo(d, QStringLiteral("Label_%1").arg(QString::fromLatin1(l.campo)), QString::fromUtf8(l.texto),
               {110, y, 40, 5});
        rotulo(d, QStringLiteral("LabelRS_%1").arg(QString::fromLatin1(l.campo)), QStringLiteral("R$"),
               {150, y, 8, 5});
        // The shared format brings right alignment through campo, so the four amounts stand in one
        // column.
        campo(d, QStringLiteral("Campo_%1").arg(QString::fromLatin1(l.campo)), Q_Recibo_layoutA,
              QString::fromLatin1(l.campo), {158, y, 30, 5}, valorFormato);
        y += 6;
    }
    rotulo(d, QStringLiteral("LabelImportancia"), QStringLiteral("A Importância de :"), {4, 44, 40, 5});
    auto* extenso = rotulo(d, QStringLiteral("LabelExtenso"), QString(), {44, 44, 146, 10});
    extenso->wordWrap = true;
    // The words change with each title, so they are made as the band prints, when the query is on
    // that title's row. They spell out VALOR, the first of the four amounts. The captured label
    // pointer must stay valid as long as the handler can run.
    d.beforePrint = [this, extenso](report::Band&) {
        extenso->caption = QStringLiteral("(") +
                           payables::Extenso(Q_Recibo_layoutA->field(u"VALOR").asDecimal()) +
                           QStringLiteral(")");
    };
    rotulo(d, QStringLiteral("LabelReferente"), QStringLiteral("Referente a:"), {4, 56, 30, 5});
    campo(d, QStringLiteral("CampoNumero"), Q_Recibo_layoutA, QStringLiteral("NUMERO_TITULO"),
          {34, 56, 80, 5});
    const struct {
        const char* texto;
        const char* campo;
        double x;
    } banco[] = {{"BANCO", "CODIGO_BANCO", 4},
                 {"AGENCIA", "CODIGO_AGENCIA", 50},
                 {"C/ CORRENTE", "CONTA_CORRENTE", 100}};
    // Each label is 24 wide and its field starts right after it: columns 4, 50 and 100 put the
    // fields at 28, 74 and 124. A field is 22 wide, so the first ends exactly where the next label
    // begins.
    for (const auto& b : banco) {
        rotulo(d, QStringLiteral("Label_%1").arg(QString::fromLatin1(b.campo)), QString::fromLatin1(b.texto),
               {b.x, 64, 24, 5});
        campo(d, QStringLiteral("Campo_%1").arg(QString::fromLatin1(b.campo)), Q_Recibo_layoutA,
              QString::fromLatin1(b.campo), {b.x + 24, 64, 22, 5});
    }
    campo(d, QStringLiteral("CampoRazao"), Q_Recibo_layoutA, QStringLiteral("RAZAO_SOCIAL"), {4, 74, 120, 5});
    campo(d, QStringLiteral("CampoEndereco"), Q_Recibo_layoutA, QStringLiteral("ENDERECO"), {4, 80, 120, 5});
    campo(d, QStringLiteral("CampoCidade"), Q_Recibo_layoutA, QStringLiteral("CIDADE"), {4, 86, 80, 5});
    campo(d, QStringLiteral("CampoUF"), Q_Recibo_layoutA, QStringLiteral("UF"), {86, 86, 10, 5});
    rotulo(d, QStringLiteral("LabelCnpj"), QStringLiteral("CNPJ/CPF:"), {100, 86, 20, 5});
    campo(d, QStringLiteral("CampoCnpj"), Q_Recibo_layoutA, QStringLiteral("CGC"), {120, 86, 50, 5});
    rotulo(d, QStringLiteral("LabelFone"), QStringLiteral("FONE:"), {100, 80, 14, 5});
    campo(d, QStringLiteral("CampoFone"), Q_Recibo_layoutA, QStringLiteral("FONE"), {120, 80, 50, 5});
    campo(d, QStringLiteral("CampoRecebemos"), Q_Recibo_layoutA, QStringLiteral("RECEBEMOS_DE"),
          {4, 96, 186, 5});
    campo(d, QStringLiteral("CampoData"), Q_Recibo_layoutA, QStringLiteral("DATA_VENCIMENTO_DESC"),
          {4, 104, 186, 5});
}

// Puts both copies of a receipt in a single detail band and sets what differs between layouts B, C
// and E at print time. The bands are built once for all three, so a choice by Layout made here,
// outside the handler, would stick for later prints.
void TF_Titulo_Pagar_DataPagamento::MontaLayoutB() {
    report::Report& r = *ppReport1;
    r.title = QStringLiteral("Recibo");
    r.setDataSet(Q_Recibo);
    report::Band& d = r.detail();
    // Two copies a page ("1ª Via", "2ª Via").
    const double altura = 130;
    // Two copies of 130 with a gap of 4 give 264.
    d.height = 2 * altura + 4;
    // Both copies must land on the same page, so the band may not be split.
    d.keepTogether = true;
    // Collects the elements of one copy that the print handler rewrites, so that the handler can
    // treat both copies in one loop.
    struct Via {
        report::Label* valor;
        report::Label* declaracao;
        report::Label* local;
        report::Label* referente;
        report::Label* vencimentos;
        report::DataField* campoVencimentos;
        report::Label* fecho;
        report::Label* formas;
        // Layout C: the heading and four lines of title number and observation.
        report::Label* observacoes;
        std::vector<std::pair<report::Label*, report::Label*>> linhasObservacao;
        std::vector<report::Element*> todos;
    };
    // The handler runs long after this method has returned, so the list is shared with it; a
    // reference to a local vector would dangle.
    auto vias = std::make_shared<std::vector<Via>>();
    for (int n = 0; n < 2; ++n) {
        // The first copy has dy = 0 and the second 134, the height of one copy plus the gap.
        const double dy = n * (altura + 4);
        const QString sufixo = n == 0 ? QString() : QStringLiteral("_2");
        Via v;
        // Coordinates in the calls are those of the first copy; this helper adds the shift and the
        // name suffix. Elements made without it, like the logo and the two blocks, must get dy and
        // sufixo by hand.
        const auto rot = [&](const QString& nome, const QString& texto, QRectF g, bool negrito = false) {
            auto* l = rotulo(d, nome + sufixo, texto, g.translated(0, dy), negrito);
            v.todos.push_back(l);
            return l;
        };
        const auto cam = [&](const QString& nome, db::Query* q, const QString& f, QRectF g) {
            auto* c = campo(d, nome + sufixo, q, f, g.translated(0, dy));
            v.todos.push_back(c);
            return c;
        };
        rot(QStringLiteral("LabelVia"), n == 0 ? QStringLiteral("1ª Via") : QStringLiteral("2ª Via"),
            {170, 2, 20, 5});
        v.valor = rot(QStringLiteral("LabelValorPago"), QString(), {150, 10, 40, 6}, true);
        v.declaracao = rot(QStringLiteral("LabelDeclaracao"), QString(), {4, 40, 186, 10});
        v.observacoes =
            rot(QStringLiteral("LabelObservacoes"), QStringLiteral("Observações:"), {4, 50, 30, 3.5});
        for (int i = 0; i < 4; ++i) {
            // The lines stand at 53.5, 56.5, 59.5 and 62.5 and the last ends at 65.5, just above
            // the phrase at 66. A fifth line would overlap it, which is why the print handler
            // stops at four observations.
            const double y = 53.5 + i * 3;
            auto* numero = rot(QStringLiteral("LabelObsTitulo%1").arg(i + 1), QString(), {4, y, 26, 3});
            auto* texto = rot(QStringLiteral("LabelObs%1").arg(i + 1), QString(), {30, y, 160, 3});
            numero->font.setPointSize(7);
            texto->font.setPointSize(7);
            v.linhasObservacao.emplace_back(numero, texto);
        }
        v.declaracao->wordWrap = true;
        rot(QStringLiteral("LabelRecibo"), QStringLiteral("  Recibo"), {4, 2, 60, 8}, true)
            ->font.setPointSize(14);
        auto* logo =
            logotipo(d, QStringLiteral("ImageLogo") + sufixo, QRectF(64, 1, 40, 14).translated(0, dy));
        v.todos.push_back(logo);
        logotipos_.push_back(logo);
        rot(QStringLiteral("LabelValorRecebido"), QStringLiteral("Valor Recebido"), {120, 4, 30, 5});
        rot(QStringLiteral("LabelRS"), QStringLiteral("R$"), {142, 10, 8, 6});
        // The block takes dy as a shift of its own, whereas blocoAssinatura below takes a finished
        // y, hence 104 + dy there.
        for (report::Element* e : blocoEmpresa(d, Q_Empresa_Report, dy, sufixo))
            v.todos.push_back(e);
        v.referente = rot(QStringLiteral("LabelReferente"), QString(), {4, 66, 80, 5});
        rot(QStringLiteral("LabelTitulos"), QStringLiteral("Título(s):"), {4, 72, 24, 5});
        cam(QStringLiteral("CampoTitulos"), Q_Recibo, QStringLiteral("NUMERO_TITULO"), {28, 72, 162, 5});
        rot(QStringLiteral("LabelEmissoes"), QStringLiteral("Emissão(ões):"), {4, 78, 24, 5});
        cam(QStringLiteral("CampoEmissoes"), Q_Recibo, QStringLiteral("EMISSAO"), {28, 78, 162, 5});
        v.vencimentos =
            rot(QStringLiteral("LabelVencimentos"), QStringLiteral("Vencimento(s):"), {4, 82, 24, 4});
        v.campoVencimentos =
            cam(QStringLiteral("CampoVencimentos"), Q_Recibo, QStringLiteral("VENCIMENTO"), {28, 82, 162, 4});
        v.fecho = rot(QStringLiteral("LabelFecho"), QString(), {4, 86, 186, 10});
        v.fecho->wordWrap = true;
        v.local = rot(QStringLiteral("LabelLocal"), QString(), {4, 98, 186, 5});
        v.formas = rot(QStringLiteral("LabelFormas"), QString(), {96, 104, 94, 24});
        v.formas->wordWrap = true;
        for (report::Element* e : blocoAssinatura(d, Q_Recibo, 104 + dy, sufixo))
            v.todos.push_back(e);
        // v is empty after the move, so rot and cam, which refer to it, must not be used past this
        // point in the pass. The element pointers keep their value in the list.
        vias->push_back(std::move(v));
    }
    // Runs for each Q_Recibo row. It first gathers the amounts and texts from the queries, then
    // writes them to both copies, so the two cannot differ.
    d.beforePrint = [this, vias](report::Band&) {
        const QString fecho = QStringLiteral("Por ser verdade, firmo o presente recibo, dando ampla, geral e "
                                             "irrevogável quitação, nada mais tendo a receber. ");
        // The neutral wording stands for layouts B and E; layout C replaces it with the phrase
        // from the history, which may be empty.
        QString referente = QStringLiteral("referente ao pagamento do(s):");
        // The amount is what was paid to the band's supplier, in figures and in words.
        db::Decimal pago = ValorPago(Q_Recibo->field(u"CODIGO_FORNECEDOR").value());
        // LeHistorico also opens the day's rows that the two loops below walk, so it must come
        // before them. Its total takes the place of the undated sum from ValorPago.
        if (Layout == u"LAYOUT_C") {
            // The day's total paid, and the phrase from the first payment of the day.
            LeHistorico(pago, referente);
        }
        v_valor_titulo = pago;
        // How it was paid: up to four lines of the day's history (C).
        QStringList formas;
        if (Layout == u"LAYOUT_C") {
            db::Query& h = *Q_HistoricoPagamento;
            // first() takes the query back to its start, and the limit of four bounds the text to
            // the space of the label.
            for (h.first(); !h.eof() && formas.size() < 4; h.next())
                formas << h.field(u"descricao").asText();
        }
        // Layout C: up to four observations of the day's payments, the title's number beside
        // the first of each title.
        std::vector<std::pair<QString, QString>> observacoes;
        if (Layout == u"LAYOUT_C") {
            db::Query& h = *Q_HistoricoPagamento;
            db::Value anterior;
            // Walks the same rows a second time, on its own count: blank observations are skipped
            // and do not use up one of the four lines.
            for (h.first(); !h.eof() && observacoes.size() < 4; h.next()) {
                const QString obs = h.field(u"observacao").asText().trimmed();
                if (obs.isEmpty())
                    continue;
                const db::Value titulo = h.field(u"sequencial_titulo_pagar").value();
                // Two observations of title 10 followed by one of title 11 give the numbers 10,
                // blank, 11. The rows are ordered by payment date, not by title, so a title that
                // returns after another one shows its number again.
                observacoes.emplace_back(
                    anterior.isNull() || anterior != titulo ? h.field(u"numero_titulo").asText() : QString(),
                    obs);
                anterior = titulo;
            }
        }
        // Without lines the heading is dropped as well, which leaves the label blank in layouts B
        // and E.
        const QString textoFormas =
            formas.isEmpty() ? QString()
                             : QStringLiteral("Através das formas de pagamento:\n") + formas.join(u'\n');
        for (std::size_t n = 0; n < vias->size(); ++n) {
            Via& v = (*vias)[n];
            // Due dates belong to layout E alone. Visibility is set on every print, since the same
            // elements serve the other two layouts.
            v.vencimentos->visible = v.campoVencimentos->visible = Layout == u"LAYOUT_E";
            v.fecho->caption = fecho;
            v.formas->caption = textoFormas;
            v.observacoes->visible = Layout == u"LAYOUT_C";
            // Lines beyond the observations found are cleared explicitly. The labels live on from
            // one receipt to the next, so they would otherwise repeat the previous supplier's
            // text.
            for (std::size_t i = 0; i < v.linhasObservacao.size(); ++i) {
                auto [numero, texto] = v.linhasObservacao[i];
                numero->caption = i < observacoes.size() ? observacoes[i].first : QString();
                texto->caption = i < observacoes.size() ? observacoes[i].second : QString();
            }
            v.referente->caption = referente;
            v.valor->caption = db::formatNumber(valorFormato, pago);
            // Figures and words come from the same amount, so they agree with each other and with
            // the value at the top of the copy. Q_Empresa_Report must be open by now.
            v.declaracao->caption =
                QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da firma ") +
                Q_Empresa_Report->field(u"RAZAO_SOCIAL").asText() +
                QStringLiteral(" a importância líquida de R$") + db::formatNumber(valorFormato, pago) +
                QStringLiteral(" (") + payables::Extenso(pago) + QStringLiteral(")");
            v.local->caption = Q_Empresa_Report->field(u"CIDADE").asText() + QStringLiteral(", ") +
                               Q_Recibo->field(u"ATUAL_EMISSAO").asText();
        }
    };
}

// Prints a single copy per supplier, built from a group: the header takes the company, the
// declaration and the titles, the detail the payments, and the footer the closing and the
// signature. Unlike layout C, it lists every payment of the day.
void TF_Titulo_Pagar_DataPagamento::MontaLayoutD() {
    report::Report& r = *ppReport3;
    r.title = QStringLiteral("Recibo");
    r.setDataSet(Q_Recibo);
    // Q_Recibo can give two rows for a supplier, one for open and one for settled titles. Grouping
    // by supplier puts them on one receipt, which relies on the query returning them next to each
    // other.
    report::Group& g = r.addGroup(QStringLiteral("GrupoFornecedor"), QStringLiteral("CODIGO_FORNECEDOR"));
    g.startNewPage = true;

    // Header: the company, the declaration with the day's total and its words, the phrase, the titles.
    report::Band& h = g.header;
    h.height = 74;
    rotulo(h, QStringLiteral("LabelVia"), QStringLiteral("1ª Via"), {170, 2, 20, 5});
    rotulo(h, QStringLiteral("LabelRecibo"), QStringLiteral("  Recibo"), {4, 2, 60, 8}, true)
        ->font.setPointSize(14);
    logotipos_.push_back(logotipo(h, QStringLiteral("ImageLogo"), {64, 1, 40, 14}));
    rotulo(h, QStringLiteral("LabelValorRecebido"), QStringLiteral("Valor Recebido"), {120, 4, 30, 5});
    rotulo(h, QStringLiteral("LabelRS"), QStringLiteral("R$"), {142, 10, 8, 6});
    auto* valor = rotulo(h, QStringLiteral("LabelValorPago"), QString(), {150, 10, 40, 6}, true);
    // A single copy needs neither shift nor suffix.
    blocoEmpresa(h, Q_Empresa_Report, 0, QString());
    auto* declaracao = rotulo(h, QStringLiteral("LabelDeclaracao"), QString(), {4, 42, 186, 10});
    declaracao->wordWrap = true;
    auto* referente = rotulo(h, QStringLiteral("LabelReferente"), QString(), {4, 54, 80, 5});
    rotulo(h, QStringLiteral("LabelTitulos"), QStringLiteral("Título(s):"), {4, 60, 24, 5});
    campo(h, QStringLiteral("CampoTitulos"), Q_Recibo, QStringLiteral("NUMERO_TITULO"), {28, 60, 162, 5});
    rotulo(h, QStringLiteral("LabelEmissoes"), QStringLiteral("Emissão(ões):"), {4, 66, 24, 5});
    campo(h, QStringLiteral("CampoEmissoes"), Q_Recibo, QStringLiteral("EMISSAO"), {28, 66, 162, 5});

    // Detail: every payment of the day, once a supplier (its rows split by liquidation).
    report::Band& d = r.detail();
    d.height = 10;
    auto* formas = rotulo(d, QStringLiteral("LabelFormas"), QString(), {4, 1, 186, 8});
    formas->wordWrap = true;
    // The number of payment lines has no limit here, so the label grows beyond its height of 8 as
    // needed.
    formas->stretch = true;
    // Shared by the header and detail handlers, which both outlive this method, so it cannot be a
    // plain local variable.
    auto primeira = std::make_shared<bool>(true);

    // Does the reading for the whole group: one call of LeHistorico supplies the amount, the
    // phrase and the payment lines. It also writes the caption of a label in the detail band,
    // which therefore must print after the header.
    h.beforePrint = [this, valor, declaracao, referente, formas, primeira](report::Band&) {
        db::Decimal total;
        QString frase;
        LeHistorico(total, frase);
        v_valor_titulo = total;
        valor->caption = db::formatNumber(valorFormato, total);
        declaracao->caption =
            QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da firma ") +
            Q_Empresa_Report->field(u"RAZAO_SOCIAL").asText() +
            QStringLiteral(" a importância líquida de R$") + db::formatNumber(valorFormato, total) +
            QStringLiteral(" (") + payables::Extenso(total) + QStringLiteral(")");
        referente->caption = frase;
        QStringList linhas;
        db::Query& q = *Q_HistoricoPagamento;
        // LeHistorico has left the query open on this supplier's rows, so this loop needs no new
        // run.
        for (q.first(); !q.eof(); q.next())
            linhas << q.field(u"descricao").asText();
        formas->caption = linhas.isEmpty()
                              ? QString()
                              : QStringLiteral("Através das formas de pagamento:\n") + linhas.join(u'\n');
        *primeira = true;
    };
    // For a supplier with two rows, the header sets the flag, the first detail prints and clears
    // it, and the second is hidden. Without this the same payment list would appear twice.
    d.beforePrint = [primeira](report::Band& b) {
        b.visible = *primeira;
        *primeira = false;
    };

    // Footer: the closing, place and date, and the signature.
    report::Band& f = g.footer;
    f.height = 52;
    auto* fecho = rotulo(f, QStringLiteral("LabelFecho"),
                         QStringLiteral("Por ser verdade, firmo o presente recibo, dando ampla, geral e "
                                        "irrevogável quitação, nada mais tendo a receber. "),
                         {4, 4, 186, 10});
    fecho->wordWrap = true;
    auto* local = rotulo(f, QStringLiteral("LabelLocal"), QString(), {4, 16, 186, 5});
    // Starting at 24, the block ends at 49, inside the footer's height of 52.
    blocoAssinatura(f, Q_Recibo, 24, QString());
    // ATUAL_EMISSAO depends on the date parameter and not on the supplier, so whichever row is
    // current here gives the same text.
    f.beforePrint = [this, local](report::Band&) {
        local->caption = Q_Empresa_Report->field(u"CIDADE").asText() + QStringLiteral(", ") +
                         Q_Recibo->field(u"ATUAL_EMISSAO").asText();
    };
}

// Each Q_Recibo row becomes a receipt in two copies. The detail band is the first copy, with the
// payment lines as a sub-report under it, and a further sub-report carries the second copy with
// payment lines of its own.
void TF_Titulo_Pagar_DataPagamento::MontaLayoutF() {
    report::Report& r = *ppRLayout_F;
    r.title = QStringLiteral("Recibo");
    r.setDataSet(Q_Recibo);
    // One receipt a page: a supplier's liquidated and open titles get one each.
    report::Group& g = r.addGroup(QStringLiteral("GrupoRecibo"), QString());
    // No single column tells the receipts apart, so the key joins two: supplier 15 yields "15|0"
    // for open titles and "15|1" for settled ones.
    g.expression = [](db::Query& q) {
        return db::Value(q.field(u"CODIGO_FORNECEDOR").asText() + u'|' +
                         q.field(u"BAIXA_LIQUIDADA").asText());
    };
    g.startNewPage = true;

    // What both copies print: the amount paid and the closing chosen by the liquidation.
    report::Band& primeira = r.detail();
    // Must be assigned before CopiaLayoutF runs on this band, because that method keeps the
    // present handler and calls it from its own. Set afterwards, it would replace the one that
    // writes the captions.
    primeira.beforePrint = [this](report::Band&) {
        v_valor_titulo = ValorPago(Q_Recibo->field(u"CODIGO_FORNECEDOR").value());
    };
    // Builds copy n on any band: the payment lines hang below the band as a sub-report, and
    // CopiaLayoutF fills both. The two copies thus share one definition and one query.
    const auto via = [this](report::Band& cabecalho, int n) {
        const QString sufixo = n == 1 ? QString() : QStringLiteral("_%1").arg(n);
        report::Section& formas = cabecalho.addSubReport(QStringLiteral("FormasPagamento") + sufixo);
        // Q_FormaPagamento takes its supplier from Q_Recibo as it opens, so no parameter is passed
        // here.
        formas.dataSet = Q_FormaPagamento;
        CopiaLayoutF(cabecalho, formas, n);
        return &formas;
    };
    via(primeira, 1);
    // The second copy is a report of its own below the first, on the next page when it does not fit.
    report::Section& segunda = primeira.addSubReport(QStringLiteral("SegundaVia"));
    segunda.keepTogether = true;
    // The second copy computes no amount; it prints the v_valor_titulo that the first copy's band
    // has set, so it has to print after that band.
    via(segunda.header(), 2);
}

// Fills one copy in three places: h for the part above the payments, the detail of formas for one
// line per payment, and its summary for the closing. Copy 1 keeps plain element names and copy 2
// adds "_2". Positions need no shift, since each copy has its own bands.
void TF_Titulo_Pagar_DataPagamento::CopiaLayoutF(report::Band& h, report::Section& formas, int n) {
    const QString sufixo = n == 1 ? QString() : QStringLiteral("_%1").arg(n);
    const auto rot = [&](report::Band& b, const QString& nome, const QString& texto, QRectF g,
                         bool negrito = false) { return rotulo(b, nome + sufixo, texto, g, negrito); };
    const auto cam = [&](report::Band& b, const QString& nome, db::Query* q, const QString& f, QRectF g) {
        return campo(b, nome + sufixo, q, f, g);
    };

    // Above the payment lines: the company, the declaration and the titles.
    h.height = 61;
    rot(h, QStringLiteral("LabelRecibo"), QStringLiteral("  Recibo"), {4, 2, 60, 8}, true)
        ->font.setPointSize(14);
    logotipos_.push_back(logotipo(h, QStringLiteral("ImageLogo") + sufixo, {64, 0, 40, 13}));
    rot(h, QStringLiteral("LabelVia"), QStringLiteral("%1ª Via").arg(n), {170, 0, 20, 4});
    rot(h, QStringLiteral("LabelValorRecebido"), QStringLiteral("Valor Recebido"), {120, 3, 30, 4});
    rot(h, QStringLiteral("LabelRS"), QStringLiteral("R$"), {142, 8, 8, 5});
    auto* valor = rot(h, QStringLiteral("LabelValorPago"), QString(), {150, 8, 40, 5}, true);
    rot(h, QStringLiteral("LabelEmpresa"), QStringLiteral("Empresa"), {4, 14, 28, 4});
    cam(h, QStringLiteral("CampoEmpresa"), Q_Empresa_Report, QStringLiteral("RAZAO_SOCIAL"),
        {32, 14, 158, 4});
    rot(h, QStringLiteral("LabelEndereco"), QStringLiteral("Endereço"), {4, 18, 28, 4});
    // A label rather than a bound field, because its text is joined from two columns when the band
    // prints.
    auto* endereco = rot(h, QStringLiteral("CampoEndereco"), QString(), {32, 18, 158, 4});
    rot(h, QStringLiteral("LabelInscricao"), QStringLiteral("Inscrição Estadual"), {4, 22, 28, 4});
    cam(h, QStringLiteral("CampoInscricao"), Q_Empresa_Report, QStringLiteral("INSCRICAO_ESTADUAL_FORMATADO"),
        {32, 22, 60, 4});
    rot(h, QStringLiteral("LabelCNPJ"), QStringLiteral("CNPJ"), {120, 22, 12, 4});
    cam(h, QStringLiteral("CampoCNPJ"), Q_Empresa_Report, QStringLiteral("CGC_FORMATADO"), {132, 22, 58, 4});
    rot(h, QStringLiteral("LabelFone"), QStringLiteral("Fone/Fax"), {4, 26, 28, 4});
    cam(h, QStringLiteral("CampoFone"), Q_Empresa_Report, QStringLiteral("FAX"), {32, 26, 158, 4});
    auto* declaracao = rot(h, QStringLiteral("LabelDeclaracao"), QString(), {4, 31, 186, 8});
    declaracao->wordWrap = true;
    rot(h, QStringLiteral("LabelReferente"), QStringLiteral("referente ao pagamento do(s):"), {4, 40, 80, 4});
    rot(h, QStringLiteral("LabelTitulos"), QStringLiteral("Título(s):"), {4, 44, 28, 4});
    cam(h, QStringLiteral("CampoTitulos"), Q_Recibo, QStringLiteral("NUMERO_TITULO"), {32, 44, 158, 4});
    rot(h, QStringLiteral("LabelEmissao"), QStringLiteral("Data de Emissão:"), {4, 48, 28, 4});
    cam(h, QStringLiteral("CampoEmissao"), Q_Recibo, QStringLiteral("EMISSAO"), {32, 48, 158, 4});
    rot(h, QStringLiteral("LabelObservacao"), QStringLiteral("Observação:"), {4, 52, 28, 4});
    cam(h, QStringLiteral("CampoObservacao"), Q_Recibo, QStringLiteral("OBSERVACAO"), {32, 52, 158, 4});
    rot(h, QStringLiteral("LabelFormas"), QStringLiteral("Através das formas de Pagamento:"), {4, 57, 80, 4},
        true);
    // On the first copy this is the handler that computes v_valor_titulo; on the second it may be
    // empty, hence the test before the call.
    const auto anterior = h.beforePrint;
    h.beforePrint = [this, anterior, valor, endereco, declaracao](report::Band& b) {
        // The earlier handler goes first so that the amount below belongs to the current receipt
        // and not to the one before.
        if (anterior)
            anterior(b);
        const QString pago = db::formatNumber(valorFormato, v_valor_titulo);
        valor->caption = pago;
        // The street and number, then the city and postal code.
        QStringList partes;
        // Blank parts are left out before joining, so a missing one does not leave a stray " - "
        // at either end.
        for (const char16_t* f : {u"FILIAL", u"ENDERECO"})
            if (const QString t = Q_Empresa_Report->field(f).asText().trimmed(); !t.isEmpty())
                partes << t;
        endereco->caption = partes.join(QStringLiteral(" - "));
        declaracao->caption =
            QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da empresa ") +
            Q_Empresa_Report->field(u"RAZAO_SOCIAL").asText() +
            QStringLiteral(" a importância líquida de R$") + pago + QStringLiteral(" (") +
            payables::Extenso(v_valor_titulo) + QStringLiteral(")");
    };

    // One line a payment: type, document, date and amount.
    report::Band& linha = formas.detail();
    linha.height = 4;
    cam(linha, QStringLiteral("CampoTipo"), Q_FormaPagamento, QStringLiteral("TIPO"), {8, 0, 56, 4});
    cam(linha, QStringLiteral("CampoDocumento"), Q_FormaPagamento, QStringLiteral("DOCUMENTO"),
        {64, 0, 60, 4});
    cam(linha, QStringLiteral("CampoData"), Q_FormaPagamento, QStringLiteral("DATA"), {124, 0, 28, 4});
    cam(linha, QStringLiteral("CampoValor"), Q_FormaPagamento, QStringLiteral("VALOR"), {152, 0, 38, 4});

    // Below them: the closing, place and date, and the supplier's signature.
    report::Band& f = formas.summary();
    f.height = 42;
    auto* fecho = rot(f, QStringLiteral("LabelFecho"), QString(), {4, 1, 186, 7});
    fecho->wordWrap = true;
    auto* local = rot(f, QStringLiteral("LabelLocal"), QString(), {4, 9, 186, 4});
    // From 14 the five rows end at 39, just above the cutting line at 40.
    blocoAssinatura(f, Q_Recibo, 14, sufixo);
    auto* corte = f.add<report::Line>(QStringLiteral("LinhaCorte") + sufixo, {0, 40, 190, 2});
    // The line parts the first copy from the second, so the second does not need it.
    corte->visible = n == 1;
    // The closing is set per receipt because the group key separates settled titles from open
    // ones. Only a receipt for open titles, with the flag at "0", gets the short form; the other
    // text declares full discharge, which would be wrong while a balance may remain.
    f.beforePrint = [this, fecho, local](report::Band&) {
        fecho->caption =
            Q_Recibo->field(u"BAIXA_LIQUIDADA").asText() != u"0"
                ? QStringLiteral("Por ser verdade, firmo o presente recibo, dando ampla, geral e "
                                 "irrevogável quitação, nada mais tendo a receber. ")
                : QStringLiteral("Por ser verdade, firmo o presente recibo. ");
        // Takes the city together with its state, where the other layouts built on Q_Recibo print
        // the city alone.
        local->caption = Q_Empresa_Report->field(u"CIDADE_UF").asText() + QStringLiteral(", ") +
                         Q_Recibo->field(u"ATUAL_EMISSAO").asText();
    };
}

// The payment-date filter of the title list.
VORTA_FORM(TF_Titulo_Pagar_DataPagamento) {
    // The title list has to be opened first, since the filter returned here is a member of that
    // form and F_Titulo_Pagar is read only after the call. The filter is not created here, so the
    // caller gets the list's own instance.
    AbreListaTitulos(owner);
    return F_Titulo_Pagar->F_Titulo_Pagar_DataPagamento;
}
