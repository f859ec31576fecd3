/*
 * Builds the printed "Romaneio Abate" of one slaughter lot, from the SQL to the page layout. Four
 * queries take the same :id_lote_abate: QRelatorio gives a row per animal and serves the title,
 * detail and summary bands, and the other three each feed a section of their own. The constructor
 * creates the queries, then montaRelatorio lays out the bands that point at them. Figures of the
 * whole lot are repeated on the QRelatorio rows, so a band can print them from whichever row is
 * current. SQL aliases and layout field names are tied by name and must be renamed together.
 */
#include "C_OrdemCompraDetalheRomaneioAbate.h"
#include "DadosRomaneio.h"
#include "ElementosRelatorio.h"
#include "ValorLote.h"

#include "platform/db/Query.h"
#include "platform/report/Report.h"

namespace {

// A number as the ERP writes it into a text: no trailing zeros, decimal comma
// ("45", "12,5").
QString comoTexto(const QString& expressao) {
    // The trimming goes in two steps, zeros first and then the point. 40 comes out of to_char as
    // "40.", whose point shields the zero from the first rtrim, and the second leaves "40";
    // trimming both characters at once would give "4". 12.50 becomes "12.5" and then "12,5". The 0
    // before the point in the format keeps a leading zero, so 0.5 reads "0,5". A null expression
    // stays null, also after a unit is appended, so callers supply an ELSE 0.
    return QStringLiteral("replace(rtrim(rtrim(to_char(%1, 'FM999999999990.99'), '0'), '.'), '.', ',')")
        .arg(expressao);
}

// Works in two layers. The inner select lists the animals and adds the lot's heads and weights
// with window functions, which keep the rows where a GROUP BY would fold them; the outer one
// derives yields, averages and losses from those sums. The two halves of the UNION ALL match by
// position, so a column added to the weighings needs its counterpart, if only a NULL, at the same
// place among the sanitary-slaughter animals.
QStringList sqlRelatorio() {
    // The farm's weight less the lot's discount, with nulls as zero, so the result is a number
    // even for a lot without a farm weight. It can be zero or less, which is why the yield tests
    // it before dividing.
    const QString fazendaLiquido =
        QStringLiteral("(coalesce(x.peso_fazenda, 0) - coalesce(x.desconto_quilos_lote, 0))");
    // The two yields use different carcass weights. With 5000 kg of carcasses, 200 of them with
    // graxaria = 1, a plant net weight of 9000 gives 4800 / 9000, "53,33 %", while a farm net
    // weight of 10000 gives 5000 / 10000, "50 %". The loss compares gross weights: 10200 at the
    // farm and 9690 at the plant make 510, "5 %", and without a farm weight it is 0. Dividing by
    // cabecas needs no test, because the window counts at least the row it stands on.
    return {
        "/*PRG# 3362*/",
        "SELECT x.data_abate, x.sequencia, x.numero_lote, x.id_lote_abate, x.id_ordem_compra_gado,",
        "       x.codigo_fornecedor, x.nome_fornecedor, x.codigo_assessor, x.nome_assessor,",
        "       x.procedencia, x.notas_produtor, x.gtas, x.sequencia_abate, x.sexo, x.idade, x.tipificacao,",
        "       x.classificacao_pesagem, x.destino, x.qualidade, x.ocorrencia, x.camara, x.peso_carcaca,",
        "       coalesce(x.peso_fazenda, 0) peso_propriedade_bruto,",
        "       " + fazendaLiquido + " peso_propriedade_liquido,",
        "       x.balancao_lote_bruto peso_frigorifico_bruto, x.balancao_lote_liquido "
        "peso_frigorifico_liquido,",
        "       CASE WHEN coalesce(x.peso_fazenda, 0) > 0 THEN x.peso_fazenda - "
        "coalesce(x.balancao_lote_bruto, 0)"
        " ELSE 0 END quebra,",
        "       x.cabecas, x.peso_carcacas, x.peso_carcacas peso_carcacas_liquido, x.peso_graxaria,",
        "       " +
            comoTexto("CASE WHEN coalesce(x.balancao_lote_liquido, 0) > 0"
                      " THEN round(x.peso_sem_graxaria / x.balancao_lote_liquido * 100, 2) ELSE 0 END") +
            " || ' %' rendimento_frigorifico,",
        // The farm's net weight divides: without it there is no yield.
        "       " +
            comoTexto("CASE WHEN " + fazendaLiquido + " > 0 THEN round(x.peso_carcacas / " + fazendaLiquido +
                      " * 100, 2) ELSE 0 END") +
            " || ' %' rendimento_propriedade,",
        "       round(" + fazendaLiquido + " / x.cabecas, 2) media_propriedade,",
        "       round(x.balancao_lote_liquido / x.cabecas, 2) media_frigorifico,",
        "       round(x.peso_carcacas / x.cabecas, 2) media_abate,",
        "       round(CASE WHEN coalesce(x.peso_fazenda, 0) > 0"
        " THEN x.peso_fazenda - coalesce(x.balancao_lote_bruto, 0) ELSE 0 END / x.cabecas, 2) media_quebra,",
        "       " +
            comoTexto("CASE WHEN coalesce(x.peso_fazenda, 0) > 0 THEN round((x.peso_fazenda -"
                      " coalesce(x.balancao_lote_bruto, 0)) / x.peso_fazenda * 100, 2) ELSE 0 END") +
            " || ' %' percentual_quebra",
        "  FROM (SELECT l.data data_abate, l.sequencia, l.numero_lote, l.id_lote_abate, "
        "oc.id_ordem_compra_gado,",
        "               lpad(CAST(epec.codigo_entidade AS varchar), 8, '0') codigo_fornecedor,",
        "               concat(lpad(CAST(epec.codigo_entidade AS varchar), 8, '0'), ' - ', epec.nome) "
        "nome_fornecedor,",
        "               lpad(CAST(eass.codigo_entidade AS varchar), 8, '0') codigo_assessor,",
        "               concat(lpad(CAST(eass.codigo_entidade AS varchar), 8, '0'), ' - ', eass.nome) "
        "nome_assessor,",
        "               substr(vorta_pec_pkg_lote_abate.propriedade_rural_lote(l.id_lote_abate), 1, 200) "
        "procedencia,",
        "               vorta_pec_pkg_lote_abate.notas_fiscais(l.id_lote_abate) notas_produtor,",
        "               vorta_pec_pkg_registro_abate.gta_lote_abate(oc.id_ordem_compra_gado, "
        "l.id_lote_abate, 0)"
        " gtas,",
        "               a.sequencia_abate, a.ordem,",
        "               CASE WHEN a.id_registro_abate IS NULL THEN NULL",
        "                    WHEN a.sexo = 'F' THEN 'FÊMEA' ELSE 'MACHO' END sexo,",
        "               CASE WHEN i.id_idade IS NOT NULL THEN concat(i.codigo, ' - ', i.descricao) END "
        "idade,",
        "               tc.descricao tipificacao, coalesce(cl.descricao, a.classe_sanitario) "
        "classificacao_pesagem,",
        "               tg.descricao destino,",
        "               CASE WHEN q.id_qualidade_carcaca IS NOT NULL",
        "                    THEN concat(q.id_qualidade_carcaca, ' - ', q.descricao) END qualidade,",
        "               CASE WHEN EXISTS (SELECT 1 FROM vorta_pec.registro_abate_ocorrencia rao",
        "                                  WHERE rao.id_registro_abate = a.id_registro_abate)",
        "                    THEN 'Sim' ELSE 'Não' END ocorrencia,",
        "               CASE WHEN cm.id_camara IS NOT NULL THEN concat(cm.codigo, ' - ', cm.descricao) END "
        "camara,",
        "               a.peso peso_carcaca,",
        "               l.peso_fazenda, v.desconto_quilos_lote, v.balancao_lote_bruto, "
        "v.balancao_lote_liquido,",
        "               count(*) OVER (PARTITION BY l.id_lote_abate) cabecas,",
        "               sum(a.peso) OVER (PARTITION BY l.id_lote_abate) peso_carcacas,",
        "               coalesce(sum(CASE WHEN tg.graxaria = 1 THEN a.peso END)",
        "                        OVER (PARTITION BY l.id_lote_abate), 0) peso_graxaria,",
        "               coalesce(sum(CASE WHEN coalesce(tg.graxaria, 0) <> 1 THEN a.peso END)",
        "                        OVER (PARTITION BY l.id_lote_abate), 0) peso_sem_graxaria",
        // Every animal of the lot: each weighing, with what the slaughter line
        // recorded of it where it did, and each sanitary-slaughter animal at
        // its average weight; so the heads and weights are the lot's.
        "          FROM (SELECT cp.id_lote_abate, cp.id_carcaca_pesagem, r.id_registro_abate, "
        "r.sequencia_abate,",
        "                       r.sexo, r.id_idade, r.id_tipificacao_carcaca,",
        "                       coalesce(r.id_tipificacao, cp.id_tipificacao_gado) id_tipificacao,",
        "                       coalesce(r.id_qualidade, cp.id_qualidade_carcaca) id_qualidade,",
        "                       r.id_endereco_almoxarifado, cp.id_classificacao_pesagem, "
        "CAST(NULL AS varchar) classe_sanitario,",
        "                       coalesce(cp.peso1, 0) + coalesce(cp.peso2, 0) peso, cp.id_carcaca_pesagem "
        "ordem",
        "                  FROM vorta_pec.carcaca_pesagem cp",
        "                  LEFT JOIN vorta_pec.registro_abate r ON r.id_carcaca_pesagem = "
        "cp.id_carcaca_pesagem",
        "                 WHERE cp.id_lote_abate = :id_lote_abate",
        "                UNION ALL",
        "                SELECT s.id_lote_abate, NULL, NULL, NULL, NULL, NULL, NULL, s.id_tipificacao_gado,",
        "                       s.id_qualidade_carcaca, NULL, NULL, '" + slaughter::LinhaSanitario +
            "', coalesce(s.peso_medio, 0),",
        "                       1e12 + s.id_abate_sanitario",
        "                  FROM vorta_pec.abate_sanitario s",
        "                 WHERE s.id_lote_abate = :id_lote_abate) a",
        "          JOIN vorta_pec.lote_abate l ON l.id_lote_abate = a.id_lote_abate",
        "          JOIN vorta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = l.id_ordem_compra_gado",
        "          JOIN vorta_ven.entidade epec ON epec.id_entidade = oc.id_entidade_proprietario",
        "          LEFT JOIN vorta_ven.entidade eass ON eass.id_entidade = oc.id_entidade_acessor",
        "          LEFT JOIN vorta_pec.classificacao_pesagem cl ON cl.id_classificacao_pesagem = "
        "a.id_classificacao_pesagem",
        // The plant's scale weights are the lot's, the same on every weighing.
        "          LEFT JOIN (SELECT DISTINCT ON (vb.id_lote_abate) vb.*",
        "                       FROM vorta_pec.v_carcaca_pesagem_balancao vb",
        "                      WHERE vb.id_lote_abate = :id_lote_abate",
        "                      ORDER BY vb.id_lote_abate, vb.id_carcaca_pesagem) v ON v.id_lote_abate = "
        "l.id_lote_abate",
        "          LEFT JOIN vorta_pec.idade i ON i.id_idade = a.id_idade",
        "          LEFT JOIN vorta_pec.tipificacao_carcaca tc ON tc.id_tipificacao_carcaca = "
        "a.id_tipificacao_carcaca",
        "          LEFT JOIN vorta_pec.tipificacao_gado tg ON tg.id_tipificacao_gado = a.id_tipificacao",
        "          LEFT JOIN vorta_pec.qualidade_carcaca q ON q.id_qualidade_carcaca = a.id_qualidade",
        "          LEFT JOIN vorta_mat.endereco_almoxarifado ea"
        " ON ea.id_endereco_almoxarifado = a.id_endereco_almoxarifado",
        "          LEFT JOIN vorta_mat.camara cm ON cm.id_camara = ea.id_camara) x",
        // The slaughter line's order, then the weighings it did not record,
        // then the sanitary-slaughter animals.
        " ORDER BY x.id_lote_abate, x.sequencia_abate NULLS LAST, x.ordem",
    };
}

// One row per occurrence, not per animal: an animal with two of them appears twice under the same
// sequence. The filter asks for occurrence codes with desconto_quilo above zero, whereas the "Sim"
// in the animal list comes from any recorded occurrence. An animal can therefore show "Sim" there
// and have no line here.
QStringList sqlOcorrencias() {
    return {
        "/*PRG# 3362*/",
        "SELECT r.sequencia_abate, e.descricao descricao_especie, t.descricao, o.codigo, rao.desconto_quilos",
        "  FROM vorta_pec.registro_abate r",
        "  JOIN vorta_pec.registro_abate_ocorrencia rao ON rao.id_registro_abate = r.id_registro_abate",
        "  JOIN vorta_pec.ocorrencia_qualidade o ON o.id_ocorrencia_qualidade = rao.id_ocorrencia_qualidade",
        "  JOIN vorta_pec.tipo_ocorrencia_qualidade t",
        "    ON t.id_tipo_ocorrencia_qualidade = o.id_tipo_ocorrencia_qualidade",
        "  JOIN vorta_pec.especie_gado e ON e.id_especie_gado = r.id_especie",
        " WHERE r.id_lote_abate = :id_lote_abate",
        "   AND o.desconto_quilo > 0",
        " ORDER BY r.sequencia_abate, o.codigo",
    };
}

// The lot's price rows with heads, then its sanitary-slaughter animals (no
// price row holds them) per species, destination and quality: the summary
// counts the animals the list shows.
QStringList sqlResumoAbate() {
    // The outer select is there for the ordering: PostgreSQL accepts only output columns, not
    // expressions such as IS NULL, in the ORDER BY of a bare UNION. False sorts before true, so
    // within a species and destination the price rows come first and the sanitary ones, which have
    // no class id, follow. Three sanitary animals of 200, 210 and 190 kg with the same species,
    // destination and quality become one line of 3 heads and 600 kg.
    return {
        "/*PRG# 3362*/",
        "SELECT r.* FROM (",
        "SELECT e.id_especie_gado, e.descricao, i.codigo codigo_idade, i.descricao descricao_idade,",
        "       q.id_qualidade_carcaca, q.descricao descricao_qualidade,",
        "       cl.id_classificacao_pesagem, cl.descricao descricao_classificacao,",
        "       d.id_tipificacao_gado id_destino, d.descricao descricao_destino, lap.quantidade, "
        "lap.peso_liquido",
        "  FROM vorta_pec.lote_abate_preco lap",
        "  JOIN vorta_pec.classificacao_pesagem cl ON cl.id_classificacao_pesagem = "
        "lap.id_classificacao_pesagem",
        "  JOIN vorta_pec.especie_gado e ON e.id_especie_gado = cl.id_especie_gado",
        "  JOIN vorta_pec.qualidade_carcaca q ON q.id_qualidade_carcaca = lap.id_qualidade_carcaca",
        "  JOIN vorta_pec.tipificacao_gado d ON d.id_tipificacao_gado = lap.id_tipificacao_gado",
        "  LEFT JOIN vorta_pec.idade i ON i.id_idade = lap.id_idade",
        " WHERE lap.id_lote_abate = :id_lote_abate",
        // A row the reclassification left without heads is no line of the summary.
        "   AND lap.tipo_peso = 'M' AND lap.quantidade > 0",
        " UNION ALL",
        "SELECT e.id_especie_gado, e.descricao, NULL, NULL, q.id_qualidade_carcaca, q.descricao, NULL,",
        "       '" + slaughter::LinhaSanitario + "', d.id_tipificacao_gado, d.descricao, count(*),",
        "       sum(coalesce(s.peso_medio, 0))",
        "  FROM vorta_pec.abate_sanitario s",
        "  JOIN vorta_pec.especie_gado e ON e.id_especie_gado = s.id_especie_gado",
        "  LEFT JOIN vorta_pec.qualidade_carcaca q ON q.id_qualidade_carcaca = s.id_qualidade_carcaca",
        "  LEFT JOIN vorta_pec.tipificacao_gado d ON d.id_tipificacao_gado = s.id_tipificacao_gado",
        " WHERE s.id_lote_abate = :id_lote_abate",
        " GROUP BY e.id_especie_gado, e.descricao, q.id_qualidade_carcaca, q.descricao, "
        "d.id_tipificacao_gado,",
        "          d.descricao) r",
        " ORDER BY r.descricao, r.descricao_destino, r.id_classificacao_pesagem IS NULL, "
        "r.descricao_classificacao,",
        "          r.codigo_idade, r.descricao_qualidade",
    };
}

// The purchase unit as the screens show it: the arroba as "@".
QStringList sqlNegociacao() {
    // The second argument is 1 when the purchase unit is 'KG' and 15, the kilos of an arroba, in
    // the other cases. That includes a company without a row in parametro_ordem_compra_gado, whose
    // unit is null after the LEFT JOIN.
    const QString valor = slaughter::sqlValorLinha(
        QStringLiteral("lap"), QStringLiteral("CASE WHEN pocg.unidade_compra = 'KG' THEN 1 ELSE 15 END"));
    // Handed to the Funrural expression below; the inner select calls the same function for its
    // aliquota column, so the printed rate is the one used in the calculation.
    const QString aliquota =
        QStringLiteral("vorta_pec_pkg_parametros.aliquta_funrural_pecuarista(oc.id_ordem_compra_gado)");
    // The inner select groups the price rows by species of the invoice, destination and unit
    // price, so one species at two prices gives two lines. The outer one takes the deductions off:
    // 10 heads at a fee of 2.50 make 25.00, and a gross value of 50000.00 with 750.00 of Funrural
    // leaves 49225.00. A purchase by dead weight reads the 'M' price rows, one by live weight the
    // 'V' rows. Unless the company has agrupar_itens_valor_unitario = 1, the query returns
    // nothing.
    return {
        "/*PRG# 3362*/",
        "SELECT n.descricao_negociacao, n.unidade_compra, n.descricao_especie, n.destino,",
        "       n.quantidade_cabeca, n.peso_bruto, n.desconto_peso, n.peso_liquido, n.valor_unitario,",
        "       n.valor_bruto, n.valor_funrural,",
        "       round(n.quantidade_cabeca * n.fundesa, 2) valor_fundesa,",
        // The fee and the rate with the decimal comma of every printed figure.
        "       'R$ ' || replace(to_char(n.fundesa, 'FM999990.00'), '.', ',') fundesa_cabeca,",
        "       replace(to_char(n.aliquota, 'FM999990.00'), '.', ',') || '%' aliquota_funrural,",
        "       n.valor_bruto - n.valor_funrural - round(n.quantidade_cabeca * n.fundesa, 2) valor_liquido",
        "  FROM (SELECT concat('Negociação ', CASE WHEN oc.peso_morto = 1 THEN 'Peso de Carcaça (Morto)'",
        "                                          ELSE 'Peso Vivo' END) descricao_negociacao,",
        "               CASE WHEN pocg.unidade_compra = 'A' THEN '@' ELSE pocg.unidade_compra END "
        "unidade_compra,",
        "               en.descricao descricao_especie, d.descricao destino,",
        "               sum(lap.quantidade) quantidade_cabeca, sum(lap.peso) peso_bruto,",
        "               sum(lap.desconto_peso) desconto_peso, sum(lap.peso_liquido) peso_liquido,",
        "               lap.valor_unitario,",
        // Each price row's value and Funrural in cents, as every figure of the lot has them.
        "               sum(" + valor + ") valor_bruto,",
        "               sum(" + slaughter::sqlFunruralLinha(valor, aliquota) + ") valor_funrural,",
        "               vorta_pec_pkg_parametros.aliquta_funrural_pecuarista(oc.id_ordem_compra_gado) "
        "aliquota,",
        "               vorta_pec_pkg_parametros.valor_fundesa_cabeca(oc.id_ordem_compra_gado,"
        " lap.id_especie_gado_nota) fundesa",
        "          FROM vorta_pec.lote_abate_preco lap",
        "          JOIN vorta_pec.lote_abate l ON l.id_lote_abate = lap.id_lote_abate",
        "          JOIN vorta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = l.id_ordem_compra_gado",
        "          JOIN vorta_pec.parametros pa ON pa.codigo_empresa = oc.codigo_empresa",
        "          LEFT JOIN vorta_pec.parametro_ordem_compra_gado pocg ON pocg.codigo_empresa = "
        "oc.codigo_empresa",
        "          JOIN vorta_pec.especie_gado en ON en.id_especie_gado = lap.id_especie_gado_nota",
        "          LEFT JOIN vorta_pec.tipificacao_gado d ON d.id_tipificacao_gado = lap.id_tipificacao_gado",
        "         WHERE lap.id_lote_abate = :id_lote_abate",
        "           AND lap.peso > 0",
        "           AND lap.tipo_peso = CASE WHEN oc.peso_morto = 1 THEN 'M' ELSE 'V' END",
        "           AND pa.agrupar_itens_valor_unitario = 1",
        "         GROUP BY lap.id_especie_gado_nota, en.descricao, lap.valor_unitario, "
        "lap.id_tipificacao_gado, "
        "d.descricao,",
        "                  oc.id_ordem_compra_gado, oc.peso_morto, pocg.unidade_compra) n",
        " ORDER BY n.descricao_especie, n.destino, n.valor_unitario",
    };
}

using slaughter::elementos::campo;
using slaughter::elementos::consulta;
using slaughter::elementos::fonte;
using slaughter::elementos::rotulo;

// Printable width in millimetres. Rules, boxes and the side margins are computed from it, but the
// column tables below hold plain positions and have to be refitted by hand when it changes.
constexpr double Largura = 197.3;
// Thousands separator and two decimals; it is also the default format of soma, so it must stay
// declared above it.
const QString Valor = QStringLiteral("#,##0.00");

// A text wider than its column ("MORTO EM VIAGEM" as a destination) goes on
// in the next line of its row instead of being cut.
void quebraTexto(report::DataField* f, bool texto) {
    // The two flags go together: wrapping without stretching would leave the second line outside
    // the field's fixed height. Numbers get neither and stay on one line.
    f->wordWrap = f->stretch = texto;
}

// Adds a bold total of the column nome to a band. The field is returned because the sections still
// have to point it at their own query, while the report's summary uses it as it comes.
report::CalcField* soma(report::Band& banda, const QString& nome, const QRectF& caixa, double pontos,
                        const QString& formato = Valor) {
    // The name comes from the column alone, so SomaPESO_LIQUIDO exists both in the slaughter
    // summary and in the negotiation; a search by name has to start from the right band.
    auto* c = banda.add<report::CalcField>(QStringLiteral("Soma") + nome, caixa);
    c->fieldName = nome;
    c->displayFormat = formato;
    c->font = fonte(pontos, true);
    c->alignment = Qt::AlignRight | Qt::AlignVCenter;
    return c;
}

void regua(report::Band& banda, double y, double esquerda = 0, double largura = Largura) {
    // A height of zero makes the line horizontal.
    banda.add<report::Line>({}, {esquerda, y, largura, 0});
}

// A framed cell of the summary grid.
void celula(report::Band& banda, const QRectF& caixa) {
    banda.add<report::Shape>({}, caixa);
}

// A column of a listed section: heading, field, left, width, alignment,
// format (empty: as the field shows it), totalled.
struct Coluna {
    // Read as UTF-8 because headings carry accents, unlike the column name below, which is plain
    // ASCII and read as Latin-1.
    const char* titulo;
    const char* campo;
    // In millimetres from the left edge of the band. Heading, value and total share them, which
    // keeps the three aligned.
    double esquerda, largura;
    bool direita;
    // Chooses two decimals and a single line. It is separate from direita because head counts are
    // right-aligned but are whole numbers.
    bool numero;
    // Adds a sum to the closing band, with two decimals when numero is set and as a whole number
    // otherwise.
    bool total;
};

// A listed section: the boxed bold title, the headings between rules, a 6 pt
// line per row and the bold totals; kept on one page.
report::Section& secao(report::Report& r, const QString& nome, db::Query* dados, const QString& titulo,
                       std::initializer_list<Coluna> colunas, report::Label** rotuloTitulo = nullptr) {
    report::Section& s = r.addSection(nome);
    // The section runs through its own query, independently of the animal rows of the main report.
    s.dataSet = dados;
    s.keepTogether = true;
    report::Band& cabecalho = s.header();
    cabecalho.name = nome + QStringLiteral("Titulo");
    // Holds, from top to bottom, the title box from 3 to 8, a rule at 9, the headings from 9.4 to
    // 12.6 and a rule at 14.6. The gap under the headings is where the negotiation section puts
    // its extra line.
    cabecalho.height = 15;
    cabecalho.add<report::Shape>({}, {0, 3, Largura, 5});
    report::Label* t = rotulo(cabecalho, {1, 3, Largura - 2, 5}, titulo, 9, Qt::AlignLeft, true);
    // Optional result for callers that need the title label afterwards; null means it is not
    // wanted.
    if (rotuloTitulo)
        *rotuloTitulo = t;
    regua(cabecalho, 9);
    regua(cabecalho, 14.6);
    report::Band& detalhe = s.detail();
    // As high as one line of 6 pt text; fields that wrap stretch beyond it.
    detalhe.height = 2.6;
    report::Band& totais = s.summary();
    totais.height = 5;
    regua(totais, 0.5);
    // The list is used up inside this call. That matters because the array behind an
    // initializer_list passed as an argument ends with the calling statement, so the report must
    // not keep references to it.
    for (const Coluna& c : colunas) {
        const Qt::Alignment a = c.direita ? Qt::AlignRight : Qt::AlignLeft;
        rotulo(cabecalho, {c.esquerda, 9.4, c.largura, 3.2}, QString::fromUtf8(c.titulo), 7, a, true);
        quebraTexto(campo(detalhe, dados, QString::fromLatin1(c.campo), {c.esquerda, 0, c.largura, 2.6}, 6, a,
                          c.numero ? Valor : QString()),
                    !c.numero);
        // The total has to add up the section's query, hence the data set assigned to the field
        // that soma returns.
        if (c.total)
            soma(totais, QString::fromLatin1(c.campo), {c.esquerda, 1, c.largura, 3}, 6,
                 c.numero ? Valor : QStringLiteral("#,##0"))
                ->dataSet = dados;
    }
    return s;
}

} // namespace

// The queries are created in the initialiser list because the layout stores pointers to them while
// it is built. The report object belongs to relatorio_; ppReport is a plain pointer to the same
// object.
TCF_OrdemCompraDetalheRomaneioAbate::TCF_OrdemCompraDetalheRomaneioAbate(QWidget* owner)
    : TF_Print_Form5(owner), QRelatorio(consulta(this, "QRelatorio", sqlRelatorio())),
      Q_Ocorrencias(consulta(this, "Q_Ocorrencias", sqlOcorrencias())),
      Q_ResumoAbate(consulta(this, "Q_ResumoAbate", sqlResumoAbate())),
      Q_Negociacao(consulta(this, "Q_Negociacao", sqlNegociacao())),
      relatorio_(std::make_unique<report::Report>()) {
    setObjectName(QStringLiteral("F_OrdemCompraDetalheRomaneioAbate"));
    setWindowTitle(QStringLiteral("Romaneio Abate"));
    // Must come before montaRelatorio, which reaches the report through this pointer.
    ppReport = relatorio_.get();
    montaRelatorio();
}

// Defaulted here, where report::Report is a complete type, because destroying the unique_ptr has
// to delete it.
TCF_OrdemCompraDetalheRomaneioAbate::~TCF_OrdemCompraDetalheRomaneioAbate() = default;

// Sets up page and data set, then calls the parts in a fixed order. montaTitulo goes first because
// it sets ppTitleBand1, on which montaAnimais then places the column headings.
void TCF_OrdemCompraDetalheRomaneioAbate::montaRelatorio() {
    report::Report& r = *ppReport;
    r.title = QStringLiteral("Romaneio Abate");
    r.page.paper = QPageSize::A4;
    r.page.orientation = report::Orientation::Portrait;
    // Centres the printable width on A4, which is 210 mm wide: (210 - 197.3) / 2 = 6.35 mm, used
    // for top and bottom as well.
    const double margem = (210.0 - Largura) / 2;
    r.page.margins = QMarginsF(margem, margem, margem, margem);
    r.setDataSet(QRelatorio);
    montaTitulo(r);
    montaAnimais(r);
    montaResumo(r);
    montaSecoes(r);
    montaRodape(r);
}

// The title band, first page only: the logo, the title, the lot and its parties.
void TCF_OrdemCompraDetalheRomaneioAbate::montaTitulo(report::Report& r) {
    // The band is shared with montaAnimais: this method fills it down to the rule at 40.5, and the
    // rest of the 45.2 holds the headings of the animal list.
    ppTitleBand1 = &r.titleBand();
    ppTitleBand1->name = QStringLiteral("ppTitleBand1");
    ppTitleBand1->height = 45.2;
    report::Band& t = *ppTitleBand1;
    ppImageLogo = t.add<report::Image>(QStringLiteral("ppImageLogo"), {0, 0, 48.2, 16.4});
    // Keeps the logo's proportions inside the 48.2 by 16.4 mm box, which ends above the rule at
    // 18.
    ppImageLogo->scale = report::Image::Scale::Proportional;
    rotulo(t, {Largura - 90, 2, 90, 8}, QStringLiteral("Romaneio Abate"), 16, Qt::AlignRight, true);
    regua(t, 18.0);
    // Both blocks print columns of QRelatorio that belong to the lot and not to the animal, so it
    // does not matter which row is current when the band is printed.
    const struct {
        const char* rotulo;
        const char* campo;
        bool negrito;
    } esquerda[] = {{"Data Abate", "DATA_ABATE", true},
                    {"Ordem de Compra", "ID_ORDEM_COMPRA_GADO", false},
                    {"Lote", "NUMERO_LOTE", false},
                    {"Sequência", "SEQUENCIA", false}},
      meio[] = {{"Fornecedor", "NOME_FORNECEDOR", false},
                {"Município", "PROCEDENCIA", false},
                {"Assessor Pecuário", "NOME_ASSESSOR", false},
                {"NF Produtor", "NOTAS_PRODUTOR", false},
                {"GTA", "GTAS", false}};
    // Both blocks start here and go down 4.3 mm per row. The five rows of the middle block end at
    // 18.8 + 4 * 4.3 + 4 = 40.0, just above the rule at 40.5, so another row would need the rule,
    // the headings and the band height moved.
    double y = 18.8;
    for (const auto& c : esquerda) {
        rotulo(t, {0, y, 24.6, 4}, QString::fromUtf8(c.rotulo), 7, Qt::AlignRight, true);
        // The bold flag also selects the date format, so a second bold row would be formatted as a
        // date too. The value box reaches to 65.1 and runs under the middle captions, which start
        // at 42 and are right-aligned; values in this block have to stay short.
        campo(t, QRelatorio, QString::fromLatin1(c.campo), {25.1, y, 40, 4}, 8, Qt::AlignLeft,
              c.negrito ? QStringLiteral("dd/mm/yyyy") : QString(), c.negrito);
        y += 4.3;
    }
    y = 18.8;
    for (const auto& c : meio) {
        rotulo(t, {42, y, 27.1, 4}, QString::fromUtf8(c.rotulo), 8, Qt::AlignRight, true);
        campo(t, QRelatorio, QString::fromLatin1(c.campo), {69.9, y, 103.5, 4}, 8);
        y += 4.3;
    }
    regua(t, 40.5);
}

// Animal lines: headings on the title band, values on the detail band.
void TCF_OrdemCompraDetalheRomaneioAbate::montaAnimais(report::Report& r) {
    // The headings sit on the title band, so they are printed once, on the first page, and later
    // pages continue with the values alone.
    report::Band& t = *ppTitleBand1;
    // Positions in millimetres, from left to right without overlap; the last column ends at 174.6
    // + 22.7 = 197.3, the full printable width. Widening one column means taking the space from
    // another.
    const struct {
        double esquerda, largura;
        const char* titulo;
        const char* campo;
        Qt::Alignment alinhamento;
        bool numero;
    } animais[] = {
        {0.5, 7, "Seq.", "SEQUENCIA_ABATE", Qt::AlignHCenter, false},
        {8.2, 9.5, "Peso", "PESO_CARCACA", Qt::AlignRight, true},
        {18.8, 11.5, "Sexo", "SEXO", Qt::AlignLeft, false},
        {30.7, 23, "Idade", "IDADE", Qt::AlignLeft, false},
        {54.2, 30.5, "Tipificação", "TIPIFICACAO", Qt::AlignLeft, false},
        {85.2, 31, "Qualidade", "QUALIDADE", Qt::AlignLeft, false},
        {116.7, 23, "Classificação", "CLASSIFICACAO_PESAGEM", Qt::AlignLeft, false},
        {140.0, 15, "Ocorrência", "OCORRENCIA", Qt::AlignHCenter, false},
        {155.8, 18.5, "Destino", "DESTINO", Qt::AlignLeft, false},
        {174.6, 22.7, "Câmara", "CAMARA", Qt::AlignLeft, false},
    };
    report::Band& detalhe = r.detail();
    detalhe.name = QStringLiteral("ppDetailBand1");
    detalhe.height = 2.6;
    // Heading and value take left edge, width and alignment from the same entry, so they cannot
    // drift apart.
    for (const auto& c : animais) {
        rotulo(t, {c.esquerda, 41.1, c.largura, 3.5}, QString::fromUtf8(c.titulo), 7, c.alinhamento, true);
        report::DataField* f =
            campo(detalhe, QRelatorio, QString::fromLatin1(c.campo), {c.esquerda, 0, c.largura, 2.6}, 6,
                  c.alinhamento, c.numero ? Valor : QString());
        // Texts may run over several lines and make the row higher; the weight stays on one line.
        quebraTexto(f, !c.numero);
    }
    // Closes the headings, which end at 41.1 + 3.5 = 44.6, within the band's 45.2.
    regua(t, 45.0);
}

// Summary: the carcass weight and the "Resumo" grid of weights and yields.
void TCF_OrdemCompraDetalheRomaneioAbate::montaResumo(report::Report& r) {
    report::Band& resumo = r.summary();
    resumo.name = QStringLiteral("ppSummaryBand1");
    resumo.height = 34;
    regua(resumo, 0.4);
    // Same left edge and width as the "Peso" column of the animal list, so the total stands under
    // the weights it adds up.
    soma(resumo, QStringLiteral("PESO_CARCACA"), {8.2, 0.8, 9.5, 3}, 6);
    // The grid is computed from these five measures: a caption column of 30 and five of 25 make it
    // 155 mm wide. The heading row starts at 10.4, directly under the "Resumo" box, and with four
    // more rows of 4.2 the grid ends at 31.4, within the band height of 34.
    const double x0 = 0, rotuloLargura = 30, coluna = 25, linha = 4.2, topo = 10.4;
    const double largura = rotuloLargura + 5 * coluna;
    resumo.add<report::Shape>({}, {x0, 5.6, largura, 4.8});
    rotulo(resumo, {x0, 5.6, largura, 4.8}, QStringLiteral("Resumo"), 9, Qt::AlignHCenter, true);
    const char* colunas[] = {"Propriedade", "Frigorífico", "Quebra", "Peso Carcaça", "Cabeças"};
    // The headings run over five columns, while the rows below fill four; the fifth, "Cabeças",
    // gets a single tall cell at the end.
    for (int c = 0; c < 5; ++c) {
        const QRectF caixa(x0 + rotuloLargura + c * coluna, topo, coluna, linha);
        celula(resumo, caixa);
        rotulo(resumo, caixa, QString::fromUtf8(colunas[c]), 7, Qt::AlignHCenter, true);
    }
    // The empty corner cell above the row captions.
    celula(resumo, {x0, topo, rotuloLargura, linha});
    // One entry per row, its fields in the order of the headings. The yield row has numeros false
    // because the SQL already delivers those values as texts with comma and percent sign, on which
    // a number format has no use.
    const struct {
        const char* rotulo;
        const char* campos[4]; // Propriedade, Frigorífico, Quebra, Peso Carcaça; null: empty
        bool numeros;
    } linhas[] = {
        {"Peso Balança", {"PESO_PROPRIEDADE_BRUTO", "PESO_FRIGORIFICO_BRUTO", "QUEBRA", nullptr}, true},
        {"Peso Liquido",
         {"PESO_PROPRIEDADE_LIQUIDO", "PESO_FRIGORIFICO_LIQUIDO", nullptr, "PESO_CARCACAS_LIQUIDO"},
         true},
        {"Média Peso Liquido",
         {"MEDIA_PROPRIEDADE", "MEDIA_FRIGORIFICO", "MEDIA_QUEBRA", "MEDIA_ABATE"},
         true},
        {"Rendimento/Quebra",
         {"RENDIMENTO_PROPRIEDADE", "RENDIMENTO_FRIGORIFICO", "PERCENTUAL_QUEBRA", nullptr},
         false},
    };
    for (int l = 0; l < 4; ++l) {
        // The + 1 skips the heading row: the first row starts at 14.6 and the fourth at 27.2.
        const double yl = topo + (l + 1) * linha;
        celula(resumo, {x0, yl, rotuloLargura, linha});
        rotulo(resumo, {x0 + 1, yl, rotuloLargura - 2, linha}, QString::fromUtf8(linhas[l].rotulo), 7,
               Qt::AlignLeft, true);
        for (int c = 0; c < 4; ++c) {
            const QRectF caixa(x0 + rotuloLargura + c * coluna, yl, coluna, linha);
            // The frame is drawn before the test, so a cell without a field still shows as an
            // empty box.
            celula(resumo, caixa);
            if (linhas[l].campos[c])
                campo(resumo, QRelatorio, QString::fromLatin1(linhas[l].campos[c]),
                      caixa.adjusted(1, 0, -1, 0), 7, Qt::AlignRight, linhas[l].numeros ? Valor : QString());
        }
    }
    // The heads in one cell over the four rows.
    const QRectF cabecas(x0 + rotuloLargura + 4 * coluna, topo + linha, coluna, 4 * linha);
    // Starts at 0 + 30 + 4 * 25 = 130, under the fifth heading, and is 4 * 4.2 = 16.8 high, level
    // with the bottom of the other columns.
    celula(resumo, cabecas);
    campo(resumo, QRelatorio, QStringLiteral("CABECAS"), cabecas, 10, Qt::AlignHCenter, QString(), true);
}

// The three sections below, each kept together.
void TCF_OrdemCompraDetalheRomaneioAbate::montaSecoes(report::Report& r) {
    // Each column entry gives heading, field, left edge, width, then the flags right-aligned, two
    // decimals, totalled. Only the discount is summed here; sequence, species and codes have no
    // meaningful total.
    secao(r, QStringLiteral("ppOcorrencias"), Q_Ocorrencias, QStringLiteral("Ocorrências Abate"),
          {{"Seq.", "SEQUENCIA_ABATE", 0.5, 10, false, false, false},
           {"Espécie", "DESCRICAO_ESPECIE", 12, 40, false, false, false},
           {"Ocorrência", "CODIGO", 54, 20, false, false, false},
           {"Descrição", "DESCRICAO", 76, 80, false, false, false},
           {"Desconto (Kg)", "DESCONTO_QUILOS", 160, 37, true, true, true}});
    // The heads are right-aligned and totalled but not marked as a number with decimals, so they
    // print and add up as whole animals. The last column ends at 171 + 26.3 = 197.3.
    secao(r, QStringLiteral("ppResumoAbate"), Q_ResumoAbate, QStringLiteral("Resumo do Abate"),
          {{"Espécie", "DESCRICAO", 0.5, 30, false, false, false},
           {"Destino", "DESCRICAO_DESTINO", 31, 30, false, false, false},
           {"Classificação", "DESCRICAO_CLASSIFICACAO", 62, 35, false, false, false},
           {"Idade", "DESCRICAO_IDADE", 98, 30, false, false, false},
           {"Qualidade", "DESCRICAO_QUALIDADE", 129, 25, false, false, false},
           {"Cabeças", "QUANTIDADE", 155, 15, true, false, true},
           {"Peso", "PESO_LIQUIDO", 171, 26.3, true, true, true}});
    // The title is passed empty and its label handed back through ppLabelNegociacao, so the
    // caption can be set once the kind of negotiation is known. The unit price is the one figure
    // without a total, since a sum of prices per unit would say nothing. Widths are tight: the
    // last column ends at 175.5 + 21.8 = 197.3.
    report::Section& negociacao = secao(r, QStringLiteral("ppNegociacao"), Q_Negociacao, QString(),
                                        {{"Espécie", "DESCRICAO_ESPECIE", 0.5, 20, false, false, false},
                                         {"Destino", "DESTINO", 21, 19, false, false, false},
                                         {"Cabeças", "QUANTIDADE_CABECA", 40.5, 12, true, false, true},
                                         {"Peso Bruto", "PESO_BRUTO", 53, 16, true, true, true},
                                         {"Ocorrências (Kg)", "DESCONTO_PESO", 69.5, 21, true, true, true},
                                         {"Peso Líquido", "PESO_LIQUIDO", 91, 17, true, true, true},
                                         {"Valor", "VALOR_UNITARIO", 108.5, 15, true, true, false},
                                         {"Total Bruto", "VALOR_BRUTO", 124, 19, true, true, true},
                                         {"Funrural", "VALOR_FUNRURAL", 143.5, 16, true, true, true},
                                         {"Fundesa", "VALOR_FUNDESA", 160, 15, true, true, true},
                                         {"Valor Líquido", "VALOR_LIQUIDO", 175.5, 21.8, true, true, true}},
                                        &ppLabelNegociacao);
    // The section's header doubles as ppTitleBand2, replacing the name secao gave it.
    ppTitleBand2 = &negociacao.header();
    ppTitleBand2->name = QStringLiteral("ppTitleBand2");
    ppLabelNegociacao->name = QStringLiteral("ppLabelNegociacao");
    // secao does not return the heading labels, so the one over the unit price is looked up by its
    // text. The comparison is exact, which keeps "Valor Líquido" out. Whoever renames that heading
    // in the column list has to change it here too, because the pointer is used right after the
    // loop.
    for (const auto& e : ppTitleBand2->elements())
        if (auto* l = dynamic_cast<report::Label*>(e.get()); l && l->caption == QLatin1String("Valor"))
            ppLabelValorUnitario = l;
    ppLabelValorUnitario->name = QStringLiteral("ppLabelValorUnitario");
    // The rate and the fee under their headings.
    ppTitleBand2->height = 17;
    // Left edge and width repeat those of the Funrural column, and the fee below does the same
    // with Fundesa. At 12.4 with a height of 2.2 the line fits exactly between the headings and
    // the rule at 14.6. Both values arrive as finished texts, so no format is passed.
    campo(*ppTitleBand2, Q_Negociacao, QStringLiteral("ALIQUOTA_FUNRURAL"), {143.5, 12.4, 16, 2.2}, 5,
          Qt::AlignRight);
    campo(*ppTitleBand2, Q_Negociacao, QStringLiteral("FUNDESA_CABECA"), {160, 12.4, 15, 2.2}, 5,
          Qt::AlignRight);
}

// Lays out one line of product name, user, issue time and page number, repeated at the foot of the
// pages. The positions are fixed and end at 182 + 15.3 = 197.3, the printable width.
void TCF_OrdemCompraDetalheRomaneioAbate::montaRodape(report::Report& r) {
    report::Band& rodape = r.pageFooter();
    rodape.name = QStringLiteral("ppFooterBand1");
    rodape.height = 6;
    regua(rodape, 0.5);
    rotulo(rodape, {0, 1.2, 60, 4}, QStringLiteral("DORVALIS Software"), 8);
    // Created without text; the pointer is kept so that the user can be filled in later without
    // searching the band.
    ppLabelUsuario = rotulo(rodape, {79.4, 1.2, 40, 4}, QString(), 8);
    ppLabelUsuario->name = QStringLiteral("ppLabelUsuario");
    rotulo(rodape, {122, 1.2, 14, 4}, QStringLiteral("Emissão:"), 8, Qt::AlignRight);
    auto* emissao =
        rodape.add<report::SystemField>(QStringLiteral("ppSystemVariableEmissao"), {137, 1.2, 30, 4});
    emissao->kind = report::SystemField::Kind::DateTime;
    // In this notation mm is the month and nn the minutes, unlike in Qt's own formats.
    emissao->displayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
    // System fields are added to the band directly and not through rotulo or campo, so font and
    // alignment have to be set by hand to match the labels next to them.
    emissao->font = fonte(8, false);
    rotulo(rodape, {170, 1.2, 12, 4}, QStringLiteral("Pag.:"), 8, Qt::AlignRight);
    auto* pagina =
        rodape.add<report::SystemField>(QStringLiteral("ppSystemVariablePagina"), {182, 1.2, 15.3, 4});
    pagina->kind = report::SystemField::Kind::PageNumber;
    pagina->font = fonte(8, false);
    // Right-aligned to end at the margin, in line with the right edge of the tables above.
    pagina->alignment = Qt::AlignRight | Qt::AlignVCenter;
}
