// The calendar's two reports of the current order and their queries.
#include "C_OrdemCompra.h"

#include "framework/Consulta.h"
#include "framework/RelatorioPadrao.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"

#include <utility>

using framework::campo;
using framework::consulta;
using framework::rotulo;

namespace {

// The font size of the ordinary text in both reports. Titles and the page footer pass their own
// sizes.
constexpr double Pontos = 8;
constexpr double Linha = 4.4; // one line of the party block, mm
constexpr double AlturaTexto = 3.8;
constexpr const char* Valor = "#,##0.00";
// Heads are whole animals.
constexpr const char* Cabecas = "#,##0";
const QColor Cinza(0xE4, 0xE4, 0xE4);

const Qt::Alignment Direita = Qt::AlignRight | Qt::AlignVCenter;
const Qt::Alignment Esquerda = Qt::AlignLeft | Qt::AlignVCenter;

// Places a fixed text with the shared height and font size, so callers give only position and
// width. The label is returned because colunas collects its column titles.
report::Label* titulo(report::Band& banda, double x, double y, double largura, const QString& texto,
                      Qt::Alignment alinhamento = Esquerda) {
    return rotulo(banda, {x, y, largura, AlturaTexto}, texto, Pontos, alinhamento, true);
}

// Like campo, but also sets the field's data set. A null q leaves the field without one of its
// own; colunas relies on this for rows that belong to the data set of the report or section.
report::DataField* dado(report::Band& banda, db::Query* q, const QString& nome, double x, double y,
                        double largura, Qt::Alignment alinhamento = Esquerda, const QString& formato = {}) {
    auto* f = campo(banda, nome, {x, y, largura, AlturaTexto}, Pontos, alinhamento, formato);
    f->dataSet = q;
    return f;
}

// The company block of the page header, the same on both reports.
void cabecalhoEmpresa(report::Band& banda, db::Query* q, report::Image*& logo, double largura) {
    banda.height = 27;
    // Written through the reference, so the caller's own member receives the image. Both callers
    // rename it afterwards, because the name given here is the same for both reports.
    logo = banda.add<report::Image>(QStringLiteral("ppImage"), {0, 0, 34, 19});
    logo->scale = report::Image::Scale::Proportional;
    const struct {
        const char* rotulo;
        const char* campo;
    } linhas[] = {{"Empresa:", "RAZAO_SOCIAL"},
                  {"Endereço:", "EnderecoEmpresa"},
                  {"Município:", "cidadeEmpresa"},
                  {"Fone/Fax:", "FoneFax"},
                  {"CNPJ / I.E.", "CNPJ_INSCRICAO"}};
    // Five lines from 1 mm in steps of 4.4 start at 1, 5.4, 9.8, 14.2 and 18.6. The last ends at
    // 22.4, just above the rule at 24, so a sixth line would cross it.
    double y = 1;
    for (const auto& l : linhas) {
        titulo(banda, 38, y, 19, QString::fromUtf8(l.rotulo));
        dado(banda, q, QString::fromUtf8(l.campo), 58, y, 80);
        y += Linha;
    }
    banda.add<report::Line>({}, {0, 24, largura, 0})->penWidth = 0.4;
}

// The parties, places and notes of the order: the group header of both reports.
double blocoPartes(report::Band& banda, double largura) {
    // Top of row n in millimetres: row 0 is at 1, row 2 at 1 + 2 * 4.4 = 9.8. The rows below share
    // this formula, so changing Linha moves the whole block and the returned height with it.
    const auto linha = [](int n) { return 1 + n * Linha; };
    titulo(banda, 0, linha(0), 24, QStringLiteral("Emissão:"));
    // Fields of this block are given no data set of their own, unlike those of the company header.
    // They depend on the one the report is given through setDataSet.
    campo(banda, QStringLiteral("data_emissao"), {25, linha(0), 25, AlturaTexto}, Pontos, Esquerda,
          QStringLiteral("dd/mm/yyyy"));
    titulo(banda, 150, linha(0), 18, QStringLiteral("KM Total:"));
    campo(banda, QStringLiteral("km_frete"), {168, linha(0), 22, AlturaTexto}, Pontos, Direita,
          QString::fromUtf8(Valor));
    // Three rows of the same shape: title, code, name. The query already pads the codes with zeros
    // to eight digits, so they arrive as text and need no display format.
    const struct {
        const char* rotulo;
        const char* codigo;
        const char* nome;
    } partes[] = {{"Assessor:", "id_entidade_acessor", "Nome_Assessor"},
                  {"Pecuarista:", "id_entidade_proprietario", "Nome_pecuarista"},
                  {"Propriedade:", "Id_Propriedade_Rural", "descricao_propriedade_rural"}};
    // Row 0 holds the issue date. The loop uses rows 1 to 3 and leaves n at 4 for the address row,
    // so another party added to the array pushes the rest down by itself.
    int n = 1;
    for (const auto& p : partes) {
        titulo(banda, 0, linha(n), 24, QString::fromUtf8(p.rotulo));
        campo(banda, QString::fromUtf8(p.codigo), {25, linha(n), 17, AlturaTexto}, Pontos, Esquerda);
        campo(banda, QString::fromUtf8(p.nome), {43, linha(n), 147, AlturaTexto}, Pontos, Esquerda);
        ++n;
    }
    titulo(banda, 0, linha(n), 24, QStringLiteral("Endereço:"));
    campo(banda, QStringLiteral("endereco"), {25, linha(n), 85, AlturaTexto}, Pontos, Esquerda);
    // "CPF:" over a natural person's document, "CNPJ:" over a company's.
    campo(banda, QStringLiteral("ROTULO_CPF_CNPJ"), {112, linha(n), 11, AlturaTexto}, Pontos, Esquerda)
        ->font.setBold(true);
    // The query takes the rural property's own CNPJ first. Failing that, it takes the registered
    // CNPJ if the entity type is 'F' and the producer's register says there is one, and otherwise
    // the register's document, then the entity's. The label beside it counts digits: 11 gives
    // "CPF:", while other lengths, and a missing document, give "CNPJ:".
    campo(banda, QStringLiteral("CPF_CNPJ"), {123, linha(n), 33, AlturaTexto}, Pontos, Esquerda);
    titulo(banda, 157, linha(n), 8, QStringLiteral("I.E.:"));
    campo(banda, QStringLiteral("inscricao_produtor"), {165, linha(n), 25, AlturaTexto}, Pontos, Esquerda);
    ++n;
    titulo(banda, 0, linha(n), 24, QStringLiteral("Cep:"));
    campo(banda, QStringLiteral("cep"), {25, linha(n), 20, AlturaTexto}, Pontos, Esquerda);
    titulo(banda, 46, linha(n), 13, QStringLiteral("Cidade:"));
    campo(banda, QStringLiteral("descricao_cidade"), {59, linha(n), 38, AlturaTexto}, Pontos, Esquerda);
    titulo(banda, 98, linha(n), 6, QStringLiteral("UF:"));
    campo(banda, QStringLiteral("uf"), {104, linha(n), 7, AlturaTexto}, Pontos, Esquerda);
    titulo(banda, 112, linha(n), 11, QStringLiteral("Fone:"));
    campo(banda, QStringLiteral("fone"), {123, linha(n), 33, AlturaTexto}, Pontos, Esquerda);
    titulo(banda, 157, linha(n), 8, QStringLiteral("Fax:"));
    campo(banda, QStringLiteral("fax"), {165, linha(n), 25, AlturaTexto}, Pontos, Esquerda);
    ++n;
    titulo(banda, 0, linha(n), 24, QStringLiteral("Transportadora:"));
    campo(banda, QStringLiteral("sequencial_transportadora"), {25, linha(n), 17, AlturaTexto}, Pontos,
          Esquerda);
    campo(banda, QStringLiteral("razao_transportadora"), {43, linha(n), 68, AlturaTexto}, Pontos, Esquerda);
    titulo(banda, 112, linha(n), 25, QStringLiteral("Qtde. Veículos:"));
    campo(banda, QStringLiteral("quantidade_caminhao"), {137, linha(n), 10, AlturaTexto}, Pontos, Esquerda);
    titulo(banda, 148, linha(n), 11, QStringLiteral("Frete:"));
    campo(banda, QStringLiteral("TipoFrete"), {159, linha(n), 31, AlturaTexto}, Pontos, Esquerda);
    ++n;
    // The two note boxes side by side.
    const double topo = linha(n) + 1.5, meio = largura / 2;
    // With a width of 190, meio is 95: the boxes start at 0 and 96 and are 94 wide, which leaves a
    // gap of 2 mm and ends the second exactly at the right edge.
    const struct {
        const char* rotulo;
        const char* campo;
        double x;
    } caixas[] = {{"Observações Gerais", "observacao", 0},
                  {"Observações Recebimento", "observacao_recebimento", meio + 1}};
    for (const auto& c : caixas) {
        const double w = meio - 1;
        auto* moldura = banda.add<report::Shape>({}, {c.x, topo, w, 19});
        moldura->penWidth = 0.25;
        auto* faixa = rotulo(banda, {c.x, topo, w, AlturaTexto + 0.6}, QString::fromUtf8(c.rotulo), Pontos,
                             Qt::AlignCenter, true);
        faixa->background = Cinza;
        // Starts 5 mm below the top of the frame, clear of the 4.4 mm title strip, and ends at
        // 18.5 inside the 19 mm frame.
        auto* nota = campo(banda, QString::fromUtf8(c.campo), {c.x + 1, topo + 5, w - 2, 13.5}, Pontos);
        nota->wordWrap = true;
        nota->alignment = Qt::AlignLeft | Qt::AlignTop;
    }
    // The first free position below the boxes. With seven rows above, topo is 1 + 7 * 4.4 + 1.5 =
    // 33.3, so the result is 33.3 + 19 + 2 = 54.3. Callers use it as the band height or as the
    // place of the next element.
    return topo + 19 + 2;
}

// One column of a table, described once for both its title and its field so that the two stay
// aligned. The pointers are to string literals and are not owned.
struct Coluna {
    const char* titulo;
    const char* campo;
    // In millimetres, used unchanged for the title and for the field under it.
    double x, largura;
    // Aligns title and field to the right. It does not format the number; that takes formato,
    // which when null leaves the field without a display format.
    bool numero;
    const char* formato = nullptr;
};

// Column titles on a grey strip at y, and the detail fields.
std::vector<report::Label*> colunas(report::Band& titulos, double y, report::Band& detalhe,
                                    const std::vector<Coluna>& cs, double largura,
                                    db::Query* dados = nullptr) {
    // The strip is 0.8 mm higher than the text, and the titles start 0.4 mm down, so they sit in
    // its middle.
    auto* faixa = titulos.add<report::Shape>({}, {0, y, largura, AlturaTexto + 0.8});
    faixa->penWidth = 0;
    faixa->fill = Cinza;
    std::vector<report::Label*> rotulos{};
    // Fields start at 0.3 mm, which leaves 0.3 mm above and below the text. This sets the height
    // of the caller's detail band, so a different height must be set after calling colunas.
    detalhe.height = AlturaTexto + 0.6;
    for (const Coluna& c : cs) {
        rotulos.push_back(titulo(titulos, c.x, y + 0.4, c.largura, QString::fromUtf8(c.titulo),
                                 c.numero ? Direita : Esquerda));
        auto* f = dado(detalhe, dados, QString::fromUtf8(c.campo), c.x, 0.3, c.largura,
                       c.numero ? Direita : Esquerda, c.formato ? QString::fromUtf8(c.formato) : QString());
        (void)f;
    }
    return rotulos;
}

// A sub-report after the order: a title, its columns and its rows.
report::Section& subRelatorio(report::Report& r, const QString& nome, db::Query* dados, const QString& texto,
                              const std::vector<Coluna>& cs, report::Label** rotuloTitulo = nullptr) {
    // Read from the report's page, so the paper has to be chosen before a sub-report is added.
    const double largura = r.page.printableWidth();
    report::Section& s = r.addSection(nome);
    // The section carries the query for its rows. That is why colunas is called below without one
    // and its fields stay without a data set of their own.
    s.dataSet = dados;
    s.header().height = 7;
    // The title ends at 2.5 + 4.2 = 6.7 mm, within the 7 mm header. Its label is handed out only
    // when the caller passes rotuloTitulo, and otherwise cannot be reached from the returned
    // section.
    auto* t = rotulo(s.header(), {0, 2.5, largura, 4.2}, texto, 9, Esquerda, true);
    if (rotuloTitulo)
        *rotuloTitulo = t;
    s.columnHeader().height = AlturaTexto + 1.2;
    colunas(s.columnHeader(), 0, s.detail(), cs, largura);
    return s;
}

// Adds the page footer: system name, print time, user and page number. It is filled from the left
// at fixed positions, the last ending at 175 + 15 = 190 mm, so a wider text needs its neighbours
// moved.
void rodape(report::Report& r, db::Query* q, const QString& sistema) {
    const double largura = r.page.printableWidth();
    report::Band& b = r.pageFooter();
    b.height = 6;
    b.add<report::Line>({}, {0, 0.5, largura, 0});
    const double y = 1.6, h = 3.5;
    rotulo(b, {0, y, 40, h}, sistema, 7);
    rotulo(b, {52, y, 15, h}, QStringLiteral("Emissão"), 7, Esquerda, true);
    auto* hora = b.add<report::SystemField>(QStringLiteral("ppSystemVariableHora"), {67, y, 25, h});
    hora->kind = report::SystemField::Kind::DateTime;
    // In this notation mm is the month and nn the minutes, so the time part must keep nn.
    hora->displayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
    hora->font.setPointSizeF(7);
    rotulo(b, {96, y, 13, h}, QStringLiteral("Usuário:"), 7, Esquerda, true);
    auto* usuario = campo(b, QStringLiteral("usuario"), {109, y, 40, h}, 7);
    // The user name is a column of the report query, session_user trimmed and in capitals, so the
    // page footer needs q to show it.
    usuario->dataSet = q;
    rotulo(b, {160, y, 14, h}, QStringLiteral("Página:"), 7, Direita, true);
    auto* pagina = b.add<report::SystemField>(QStringLiteral("ppSystemVariablePagina"), {175, y, 15, h});
    pagina->kind = report::SystemField::Kind::PageNumber;
    pagina->font.setPointSizeF(7);
}

// Built once, on the first call, and kept until the program ends, so the returned reference stays
// valid. Both reports use this same list.
const std::vector<Coluna>& colunasAdiantamento() {
    static const std::vector<Coluna> cs{
        {"Data", "DATA_PAGAMENTO", 0, 20, false, "dd/mm/yyyy"},
        {"Tipo", "TIPO", 21, 22, false},
        {"Favorecido", "FAVORECIDO", 44, 50, false},
        {"Banco", "NOME_BANCO", 95, 35, false},
        {"Agência", "AGENCIA", 131, 14, false},
        {"Conta Corrente", "CONTA_CORRENTE", 146, 22, false},
        {"Valor", "VALOR", 168, 22, true, Valor},
    };
    return cs;
}

// Adds the advances with their total to either report. The section name comes from the caller
// because each report has its own; the query is shared.
report::Section& adiantamentos(report::Report& r, db::Query* dados, const QString& nome) {
    report::Section& s = subRelatorio(r, nome, dados, QStringLiteral("Adiantamentos"), colunasAdiantamento());
    s.summary().height = 5.5;
    s.summary().add<report::Line>({}, {130, 0.5, 60, 0});
    titulo(s.summary(), 120, 1.2, 46, QStringLiteral("Total Adiantamento"), Direita);
    // Has the position and width of the "Valor" column, 168 and 22, so the total stands under the
    // amounts. Moving that column in colunasAdiantamento means moving this as well.
    auto* total = s.summary().add<report::CalcField>(QStringLiteral("ppDBCalcTotalAdiantamento"),
                                                     {168, 1.2, 22, AlturaTexto});
    total->fieldName = QStringLiteral("VALOR");
    total->displayFormat = QString::fromUtf8(Valor);
    total->alignment = Direita;
    total->font.setBold(true);
    return s;
}

// The order's head count and total under its items: the head count under
// the quantity column.
void totaisDaOrdem(report::Band& banda, double largura, std::pair<double, double> cabecas, double xTotal) {
    // Both totals are columns of Q_Relatorio, computed there over the whole order, so the band
    // adds nothing up itself. The pair cabecas is the position and width of the quantity column.
    // xTotal is chosen so that the 32 mm field ends with the item value column: 158 + 32 = 168 +
    // 22 = 190 in the order report.
    banda.height = 6;
    banda.add<report::Line>({}, {0, 0.5, largura, 0});
    titulo(banda, 0, 1.3, 30, QStringLiteral("Totais"));
    campo(banda, QStringLiteral("Quantidade_Cabecas"), {cabecas.first, 1.3, cabecas.second, AlturaTexto},
          Pontos, Direita, QString::fromUtf8(Cabecas))
        ->font.setBold(true);
    campo(banda, QStringLiteral("valor_total"), {xTotal, 1.3, 32, AlturaTexto}, Pontos, Direita,
          QString::fromUtf8(Valor))
        ->font.setBold(true);
}

} // namespace

// Defined here, where Report.h is included, because a std::unique_ptr needs the complete
// report::Report type at the point where it destroys it.
TCF_OrdemCompra::~TCF_OrdemCompra() = default;

// The queries come first: the two builders store their pointers in bands, fields and sections, and
// would otherwise store pointers that are not set yet. The builders do not depend on each other.
void TCF_OrdemCompra::criaRelatorios() {
    criaConsultasRelatorio();
    montaRelatorioOrdem();
    montaRelatorioAnexo();
}

// Creates the four queries with this form as their owner. They all take the key of the order as
// :id_ordem_compra_gado, and none is opened here, so the same key must be set on each of them
// before a report runs.
void TCF_OrdemCompra::criaConsultasRelatorio() {
    // One row per item, with the order, company and producer repeated on each. Items join
    // strictly, so an order without items gives no row; assessor and carrier may be missing.
    // sum(...) OVER () puts the order's totals on every row: items of 10 * 15 * 300 = 45000 and 5
    // * 16 * 300 = 24000 both show valor_total 69000 and 15 heads. A join that matched an item
    // twice would count it twice, and LIMIT 1 keeps the pecuarista lookup to a single row.
    Q_Relatorio = consulta(
        this, "Q_Relatorio",
        {"SELECT /*PRG# 3362*/ emp.razao_social fornecedor, emp.razao_social,",
         "       concat_ws(', ', emp.endereco, emp.numero) \"EnderecoEmpresa\",",
         "       concat_ws(' - ', emp.cidade, emp.uf) \"cidadeEmpresa\",",
         "       concat_ws(' / ', emp.telefone, emp.fax) \"FoneFax\",",
         "       concat(vorta.formata_cnpj(vorta.so_numero(emp.cgc)), ' / ', emp.inscricao_estadual) "
         "\"CNPJ_INSCRICAO\",",
         "       emp.smtp host_smtp, emp.porta porta_smtp, emp.possui_conexao_segura_ssl, emp.smtp "
         "host_pop3,",
         "       emp.pop3 porta_pop3, emp.porta_internet, emp.e_mail_comprador, "
         "emp.utiliza_autenticacao_servidor,",
         "       emp.gravar_senha_autenticacao, emp.senha_autenticacao,",
         "       trim(upper(session_user)) usuario,",
         "       o.id_ordem_compra_gado, o.codigo_empresa, o.data_emissao,",
         "       vorta_pec_pkg_propriedade_rural_distanc.distancia_propriedade_rural(o.id_propriedade_rural,",
         "         o.codigo_empresa, 'T') + "
         "vorta_pec_pkg_propriedade_rural_distanc.distancia_propriedade_rural(",
         "         o.id_propriedade_rural, o.codigo_empresa, 'A') km_frete,",
         "       o.data_compra, o.data_embarque, o.data_abate,",
         "       CASE WHEN o.peso_morto = 1 THEN 'Morto' ELSE 'Vivo' END \"TipoPeso\",",
         "       o.observacao, o.observacao_recebimento, o.quantidade_caminhao, "
         "o.justificativa_acima_tabela,",
         "       CASE WHEN o.tipo_frete = 'C' THEN 'A Cargo do Comprador' ELSE 'A Cargo do Produtor' END "
         "\"TipoFrete\",",
         "       to_char(o.id_entidade_acessor, 'FM00000000') id_entidade_acessor,",
         "       to_char(o.id_entidade_proprietario, 'FM00000000') id_entidade_proprietario,",
         "       to_char(o.id_propriedade_rural, 'FM00000000') \"Id_Propriedade_Rural\",",
         "       to_char(o.sequencial_transportadora, 'FM00000000') sequencial_transportadora,",
         "       ass.nome \"Nome_Assessor\", pec.nome \"Nome_pecuarista\", pec.email e_mail_pecuarista,",
         "       pr.descricao descricao_propriedade_rural, t.razao_social razao_transportadora,",
         "       doc.cpf_cnpj \"CPF_CNPJ\",",
         "       CASE WHEN length(vorta.so_numero(doc.cpf_cnpj)) = 11 THEN 'CPF:' ELSE 'CNPJ:' END",
         "         \"ROTULO_CPF_CNPJ\",",
         "       pr.inscricao_produtor, concat_ws(', ', pr.endereco, pr.numero) endereco, pr.cep,",
         "       cid.descricao descricao_cidade, cid.uf, pec.telefone fone, pec.fax,",
         "       esp.descricao descricao_especie, i.quantidade, i.peso_medio, i.valor_pauta, i.valor_arroba,",
         "       i.peso_medio * i.valor_arroba * i.quantidade \"ValorItem\",",
         "       sum(i.peso_medio * i.valor_arroba * i.quantidade) OVER () valor_total,",
         "       sum(i.quantidade) OVER () \"Quantidade_Cabecas\",",
         "       par.aprovacao_ordem_compra, poc.termo_de_aceite,",
         "       poi.valor_base valor_tabela_preco, poi.valor_margem_negociacao valor_tabela_tolerancia",
         "  FROM vorta_pec.ordem_compra_gado o",
         "  JOIN vorta_fis.empresa emp ON emp.codigo_empresa = o.codigo_empresa",
         "  JOIN vorta_ven.entidade pec ON pec.id_entidade = o.id_entidade_proprietario",
         "  JOIN vorta_pec.propriedade_rural pr ON pr.id_propriedade_rural = o.id_propriedade_rural",
         "  JOIN vorta_pec.item_ordem_compra_gado i ON i.id_ordem_compra_gado = o.id_ordem_compra_gado",
         "  JOIN vorta_pec.especie_gado esp ON esp.id_especie_gado = i.id_especie_gado",
         "  JOIN vorta_pec.parametros par ON par.codigo_empresa = o.codigo_empresa",
         "  LEFT JOIN vorta_pec.parametro_ordem_compra_gado poc ON poc.codigo_empresa = o.codigo_empresa",
         "  LEFT JOIN vorta_ven.entidade ass ON ass.id_entidade = o.id_entidade_acessor",
         "  LEFT JOIN vorta_ven.transportadora t ON t.sequencial_transportadora = "
         "o.sequencial_transportadora",
         "  LEFT JOIN vorta_fin.cep cp ON cp.cep = pr.cep",
         "  LEFT JOIN vorta_fin.cidade cid ON cid.id_cidade = cp.codigo_cidade",
         "  LEFT JOIN LATERAL (SELECT p.possui_cnpj, p.cnpj, p.cpf_cnpj FROM vorta_pec.pecuarista p",
         "                      WHERE p.id_entidade = o.id_entidade_proprietario",
         "                      ORDER BY p.id_pecuarista LIMIT 1) reg ON true",
         "  CROSS JOIN LATERAL (SELECT coalesce(pr.cnpj_propriedade,",
         "                        CASE WHEN pec.tipo_entidade = 'F' AND reg.possui_cnpj = 1 THEN reg.cnpj",
         "                             ELSE coalesce(reg.cpf_cnpj, pec.cpf_cnpj) END) cpf_cnpj) doc",
         "  LEFT JOIN vorta_pec.preco_originacao_item poi ON poi.id_preco_originacao = o.id_preco_originacao",
         "                                              AND poi.id_especie_gado = i.id_especie_gado",
         " WHERE o.id_ordem_compra_gado = :id_ordem_compra_gado",
         " ORDER BY o.id_ordem_compra_gado, i.id_item_ordem_compra_gado"});
    // Every advance is listed, also one whose bank is not in the register.
    Q_RelatorioAdiantamento = consulta(
        this, "Q_RelatorioAdiantamento",
        {"SELECT /*PRG# 3362*/ a.data_pagamento, a.tipo, a.favorecido, a.codigo_banco, b.nome nome_banco,",
         "       a.agencia, a.conta_corrente, a.valor,",
         "       CASE WHEN a.deduz_acerto_final = 0 THEN 'Não' ELSE 'Sim' END \"Deduzir\"",
         "  FROM vorta_pec.adiantamento_compra_gado a",
         "  LEFT JOIN vorta_fin.banco b ON b.codigo_banco = a.codigo_banco",
         " WHERE a.id_ordem_compra_gado = :id_ordem_compra_gado",
         " ORDER BY a.data_pagamento, a.id_adiantamento_compra_gado"});
    // One row per negotiated species, ordered by species key. label_precos_negociados is the same
    // on each row because it depends on the order alone: 30 days give "Preços Negociados com Prazo
    // Mínimo de 30 dias", while zero or null days fall to the ELSE and give the plain "Preços
    // Negociados".
    QNegociacaoEspecie = consulta(
        this, "QNegociacaoEspecie",
        {"SELECT n.id_preco_originacao_item_oc, n.valor_tabela, n.valor_negociado, pi.unidade_compra,",
         "       pi.valor_margem_negociacao, pi.id_especie_gado, e.descricao,",
         "       CASE WHEN o.dias_prazo_negociado > 0",
         "            THEN concat('Preços Negociados com Prazo Mínimo de ', o.dias_prazo_negociado, ' dias')",
         "            ELSE 'Preços Negociados' END label_precos_negociados",
         "  FROM vorta_pec.preco_originacao_item_oc n",
         "  JOIN vorta_pec.preco_originacao_item pi ON pi.id_preco_originacao_item = "
         "n.id_preco_originacao_item",
         "  JOIN vorta_pec.especie_gado e ON e.id_especie_gado = pi.id_especie_gado",
         "  JOIN vorta_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = n.id_ordem_compra_gado",
         " WHERE n.id_ordem_compra_gado = :id_ordem_compra_gado", " ORDER BY pi.id_especie_gado"});
    // The left joins keep a payment line even when its form or title species is not found, and nvl
    // shows a missing instalment value as 0. Lines are ordered by the days of the payment form,
    // then by date. The accented, quoted aliases are the names the report columns must use.
    Q_Forma_Pagamento = consulta(
        this, "Q_Forma_Pagamento",
        {"SELECT /*PRG# 3362*/ f.codigo_forma_pagamento \"Código\", fp.descricao \"Descrição\", f.data "
         "\"Data\",",
         "       f.porcentagem \"Percentual\", et.codigo_especie especie_titulo,",
         "       nvl(f.valor_parcela, 0) valor_parcela", "  FROM vorta_pec.forma_pagamento_ordem_compra f",
         "  LEFT JOIN vorta_mat.forma_pagamento fp ON fp.codigo_forma_pagamento = f.codigo_forma_pagamento",
         "  LEFT JOIN vorta_fin.especie_titulo et ON et.sequencial_especie_titulo = "
         "f.sequencial_especie_titulo",
         " WHERE f.id_ordem_compra_gado = :id_ordem_compra_gado", " ORDER BY fp.dias, f.data"});
}

// Builds the order report from top to bottom: company header, party block with the item titles,
// item rows, totals, advances and acceptance term. It only describes the layout; no data is read
// here.
void TCF_OrdemCompra::montaRelatorioOrdem() {
    relatorio_ = std::make_unique<report::Report>();
    // relatorio_ owns the report and the pp pointers only point into it, so they are valid just as
    // long as it is not replaced or reset.
    ppReport1 = relatorio_.get();
    report::Report& r = *ppReport1;
    r.title = QStringLiteral("Ordem de Compra");
    r.page.paper = QPageSize::A4;
    // Taken after the paper is set, since the printable width depends on it.
    const double largura = r.page.printableWidth();
    r.setDataSet(Q_Relatorio);
    ppHeaderBand1 = &r.pageHeader();
    ppHeaderBand1->name = QStringLiteral("ppHeaderBand1");
    cabecalhoEmpresa(*ppHeaderBand1, Q_Relatorio, ppImage1, largura);
    // Possible only after cabecalhoEmpresa, which is what creates the image and stores it in
    // ppImage1.
    ppImage1->name = QStringLiteral("ppImage1");
    ppLabelTitulo =
        rotulo(*ppHeaderBand1, {120, 0, 70, 7}, QStringLiteral("Ordem de Compra "), 13, Direita, true);
    ppLabelTitulo->name = QStringLiteral("ppLabelTitulo");

    // Grouped by the order key. The query is limited to one order, so the group opens once, before
    // the first item, and its footer follows the last.
    report::Group& ordem = r.addGroup(QStringLiteral("ppGroup1"), QStringLiteral("id_ordem_compra_gado"));
    ordem.header.name = QStringLiteral("ppGroupHeaderBand1");
    // The height used by the party block, 54.3 mm at present. The item titles start there, in the
    // same band, while their fields go into the report's detail.
    const double itens = blocoPartes(ordem.header, largura);
    colunas(ordem.header, itens, r.detail(),
            {{"Espécie do Gado", "descricao_especie", 0, 68, false},
             {"Quantidade", "quantidade", 70, 22, true, Cabecas},
             {"Média de Peso", "peso_medio", 94, 24, true, Valor},
             {"Valor Pauta", "valor_pauta", 120, 22, true, Valor},
             {"Valor Arroba", "valor_arroba", 144, 22, true, Valor},
             {"Valor Item", "ValorItem", 168, 22, true, Valor}},
            largura);
    // 54.3 + 3.8 + 1.2 = 59.3 mm, enough for the 4.6 mm title strip that starts at 54.3. The
    // height must follow the value returned by blocoPartes; a fixed number would cut off the
    // titles if that block grew.
    ordem.header.height = itens + AlturaTexto + 1.2;
    ordem.footer.name = QStringLiteral("ppGroupFooterBand1");
    totaisDaOrdem(ordem.footer, largura, {70, 22}, 158);
    // Keeps the address of a section that the report owns. Another section is added just below, so
    // this relies on the report not moving its existing sections when it grows.
    ppSubReportAdiantamento =
        &adiantamentos(r, Q_RelatorioAdiantamento, QStringLiteral("ppSubReportAdiantamento"));
    // The acceptance term closes the document.
    report::Section& termo = r.addSection(QStringLiteral("ppSummaryBand1"));
    termo.detail().height = 8;
    auto* aceite =
        campo(termo.detail(), QStringLiteral("termo_de_aceite"), {0, 4, largura, AlturaTexto}, Pontos);
    // The section is given no data set here, so the field names the query itself.
    aceite->dataSet = Q_Relatorio;
    aceite->wordWrap = true;
    // The length of the term is up to each company's parameters, so the field has to grow beyond
    // its single line of 3.8 mm.
    aceite->stretch = true;
    rodape(r, Q_Relatorio, QStringLiteral("DORVALIS Software"));
}

// The attachment report for the approvers.
void TCF_OrdemCompra::montaRelatorioAnexo() {
    relatorioAnexo_ = std::make_unique<report::Report>();
    ppReportAnexo = relatorioAnexo_.get();
    report::Report& a = *ppReportAnexo;
    a.title = QStringLiteral("Ordem de Compra");
    a.page.paper = QPageSize::A4;
    const double largura = a.page.printableWidth();
    a.setDataSet(Q_Relatorio);
    a.pageHeader().name = QStringLiteral("ppHeaderBand2");
    // Same header as the order report, but with the image stored in ppImageAnexo, so that each
    // report keeps its own logo to fill.
    cabecalhoEmpresa(a.pageHeader(), Q_Relatorio, ppImageAnexo, largura);
    ppImageAnexo->name = QStringLiteral("ppImageAnexo");
    rotulo(a.pageHeader(), {108, 0, 56, 7}, QStringLiteral("Ordem de Compra Nº"), 13, Direita, true);
    // The order number is a field beside the title, in the page header, so it is repeated on each
    // page. It needs the query set on it explicitly, as the other header fields do.
    auto* chave =
        campo(a.pageHeader(), QStringLiteral("id_ordem_compra_gado"), {165, 0, 25, 7}, 13, Esquerda);
    chave->dataSet = Q_Relatorio;
    chave->font.setBold(true);

    report::Group& partes = a.addGroup(QStringLiteral("ppGroup2"), QStringLiteral("id_ordem_compra_gado"));
    partes.header.name = QStringLiteral("ppGroupHeaderBand3");
    partes.header.height = blocoPartes(partes.header, largura);
    // Has the same key as ppGroup2, so both open together: first the parties, then this band with
    // the justification and the item titles. Keeping them in separate bands lets the height of one
    // change without touching the other.
    report::Group& justificativa =
        a.addGroup(QStringLiteral("ppGroup3"), QStringLiteral("id_ordem_compra_gado"));
    ppGroupHeaderBand2 = &justificativa.header;
    ppGroupHeaderBand2->name = QStringLiteral("ppGroupHeaderBand2");
    // The box is 17 mm high and the item titles start at 19, which leaves 2 mm between them. The
    // memo inside ends at 5 + 11.5 = 16.5.
    ppShapeJustificativa =
        ppGroupHeaderBand2->add<report::Shape>(QStringLiteral("ppShapeJustificativa"), {0, 0, largura, 17});
    ppLabelJustificativa =
        rotulo(*ppGroupHeaderBand2, {0, 0, largura, AlturaTexto + 0.6},
               QStringLiteral("Justificativa Negociação Acima da Tolerância da Tabela de Preços"), Pontos,
               Qt::AlignCenter, true);
    ppLabelJustificativa->name = QStringLiteral("ppLabelJustificativa");
    ppLabelJustificativa->background = Cinza;
    // Written in capitals while the query has the column in lower case, so finding the field has
    // to ignore case. The same holds for several columns below.
    ppDBMemoJustificativa = campo(*ppGroupHeaderBand2, QStringLiteral("JUSTIFICATIVA_ACIMA_TABELA"),
                                  {1, 5, largura - 2, 11.5}, Pontos);
    ppDBMemoJustificativa->name = QStringLiteral("ppDBMemoJustificativa");
    ppDBMemoJustificativa->wordWrap = true;
    ppDBMemoJustificativa->alignment = Qt::AlignLeft | Qt::AlignTop;
    // The titles are kept in column order, so index 0 is "Espécie do Gado" and index 5 "Valor
    // Tabela". Inserting a column shifts the indexes for code that uses them.
    ppTitulosItensAnexo = colunas(*ppGroupHeaderBand2, 19, a.detail(),
                                  {{"Espécie do Gado", "descricao_especie", 0, 48, false},
                                   {"Quantidade", "quantidade", 49, 19, true, Cabecas},
                                   {"Média de Peso", "peso_medio", 69, 22, true, Valor},
                                   {"Valor Unitário", "VALOR_ARROBA", 92, 22, true, Valor},
                                   {"Valor Item", "ValorItem", 115, 27, true, Valor},
                                   {"Valor Tabela", "VALOR_TABELA_PRECO", 143, 22, true, Valor},
                                   {"Tolerância", "VALOR_TABELA_TOLERANCIA", 166, 24, true, Valor}},
                                  largura);
    // 19 + 3.8 + 1.2 = 24 mm: the justification box, the gap and the title strip. The 19 is the
    // same offset passed to colunas above, and the two must change together.
    ppGroupHeaderBand2->height = 19 + AlturaTexto + 1.2;
    // Another name for the outer group, ppGroup2: the totals go into its footer, and ppGroup3 gets
    // none.
    report::Group& totais = partes;
    totais.footer.name = QStringLiteral("ppGroupFooterBand2");
    // Follows the narrower columns of this report: heads at 49 with width 19, and a total that
    // ends at 110 + 32 = 142, the same edge as "Valor Item" at 115 + 27.
    totaisDaOrdem(totais.footer, largura, {49, 19}, 110);
    // Uses the same query object as the order report, so the two reports share one position in its
    // rows and are not independent of each other.
    adiantamentos(a, Q_RelatorioAdiantamento, QStringLiteral("ppSubReportAdiantamentoAnexo"));
    // The last argument receives the label of the section title, so its text can still be changed
    // after the report is built. The fixed title given here is the one without a minimum term.
    subRelatorio(a, QStringLiteral("ppSubReportNegociacao"), QNegociacaoEspecie,
                 QStringLiteral("Preços Negociados"),
                 {{"Espécie", "ID_ESPECIE_GADO", 0, 16, false},
                  {"Descrição", "DESCRICAO", 17, 80, false},
                  {"Valor Tabela", "VALOR_TABELA", 100, 28, true, Valor},
                  {"Valor Negociado", "VALOR_NEGOCIADO", 130, 30, true, Valor},
                  {"Tolerância", "VALOR_MARGEM_NEGOCIACAO", 162, 28, true, Valor}},
                 &ppLabelPrecosNegociados);
    ppLabelPrecosNegociados->name = QStringLiteral("ppLabelPrecosNegociados");
    // The names "Código", "Descrição", "Data" and "Percentual" are the quoted aliases of
    // Q_Forma_Pagamento, accents included; renaming one there would leave its column here without
    // a field.
    subRelatorio(a, QStringLiteral("ppSubReportFormaPagamento"), Q_Forma_Pagamento,
                 QStringLiteral("Formas de Pagamento"),
                 {{"Código", "Código", 0, 16, false},
                  {"Descrição", "Descrição", 17, 60, false},
                  {"Espécie", "ESPECIE_TITULO", 78, 20, false},
                  {"Vencimento Prev.", "Data", 99, 28, false, "dd/mm/yyyy"},
                  {"Valor Parcela", "VALOR_PARCELA", 128, 32, true, Valor},
                  {"Percentual", "Percentual", 162, 28, true, "0.00 %"}});
    rodape(a, Q_Relatorio, QStringLiteral("Dorvalis SOFTWARE"));
}
