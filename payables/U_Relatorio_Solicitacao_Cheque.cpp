/*
 * Prints a list of payable titles with the amount, the interest for late days and the discount,
 * the last two computed by the database. The constructor writes a one-title statement and lays out
 * the bands of QuickRep1 over Query1. SelecionaTitulos replaces that statement with one taking a
 * list of keys. Both statements share one column fragment, so the computed fields the bands name
 * exist in either. Neither opens the query: the caller picks the titles, opens Query1 and then
 * generates the report.
 */
#include "U_Relatorio_Solicitacao_Cheque.h"

#include "platform/db/Query.h"

namespace {

// Null inputs count as 0, and greatest(..., 0) stops a title not yet due from earning negative
// interest. With mora_diaria 1.50 and 4 days late, valor_mora is 6.00. A discount of type 'V' is
// an amount; other types are a percentage, so 5 on a valor of 200 gives 10.00.
const char* const colunasMoraDesconto =
    "       round(coalesce(v.mora_diaria, 0) * greatest(current_date - CAST(v.data_vencimento AS date), 0), "
    "2) "
    "valor_mora,"
    "       CASE WHEN v.tipo_desconto = 'V' THEN coalesce(v.desconto, 0)"
    "            ELSE round(v.valor * coalesce(v.desconto, 0) / 100, 2) END valor_desconto";

} // namespace

TF_Relatorio_Solicitacao_Cheque::TF_Relatorio_Solicitacao_Cheque(QObject* owner)
    : QObject(owner), Query1(new db::Query(this)), QuickRep1(std::make_unique<report::Report>()) {
    setObjectName(QStringLiteral("F_Relatorio_Solicitacao_Cheque"));
    Query1->setObjectName(QStringLiteral("Query1"));
    Query1->sql().add(QStringLiteral("SELECT /*PRG# 3895*/ v.*,"));
    Query1->sql().add(QString::fromLatin1(colunasMoraDesconto));
    Query1->sql().add(QStringLiteral("  FROM vorta_fin.v_titulo_pagar v"));
    Query1->sql().add(QStringLiteral(" WHERE v.sequencial_titulo_pagar = :SEQUENCIAL_TITULO_PAGAR"));

    report::Report& r = *QuickRep1;
    r.title = QStringLiteral("Solicitação de Cheque");
    r.setDataSet(Query1);
    r.printIfEmpty = false;
    auto* titulo = r.titleBand().add<report::Label>(QStringLiteral("QRLabelTitulo"), {0, 0, 190, 8});
    titulo->caption = QStringLiteral("Solicitação de Cheque");
    titulo->font.setPointSize(14);
    titulo->font.setBold(true);
    r.titleBand().height = 12;

    struct Coluna {
        const char* campo;
        const char* titulo;
        double x, largura;
        bool valor;
    };
    // Each column starts one unit after the previous one ends (0+16, then 17), and the last ends
    // at 168+22 = 190, the width of the title label. Widening one means shifting those to its
    // right.
    const Coluna colunas[] = {{"SEQUENCIAL_TITULO_PAGAR", "Chave", 0, 16, false},
                              {"NUMERO_TITULO", "Número", 17, 22, false},
                              {"RAZAO_SOCIAL", "Fornecedor", 40, 62, false},
                              {"DATA_VENCIMENTO", "Vencimento", 103, 20, false},
                              {"VALOR", "Valor", 124, 22, true},
                              {"VALOR_MORA", "Mora", 147, 20, true},
                              {"VALOR_DESCONTO", "Desconto", 168, 22, true}};
    for (const Coluna& c : colunas) {
        const QString campo = QString::fromLatin1(c.campo);
        auto* cab =
            r.columnHeader().add<report::Label>(QStringLiteral("QRLabel_") + campo, {c.x, 0, c.largura, 5});
        cab->caption = QString::fromUtf8(c.titulo);
        cab->font.setBold(true);
        auto* f =
            r.detail().add<report::DataField>(QStringLiteral("QRDBText_") + campo, {c.x, 0, c.largura, 5});
        f->fieldName = campo;
        if (c.valor) {
            f->displayFormat = QStringLiteral("#,##0.00");
            f->alignment = Qt::AlignRight | Qt::AlignTop;
            cab->alignment = Qt::AlignRight | Qt::AlignTop;
        } else if (campo == u"DATA_VENCIMENTO") {
            f->displayFormat = QStringLiteral("dd/mm/yyyy");
        }
    }
    r.columnHeader().height = 6;
    r.detail().height = 5;
    // Position 124 and width 22 repeat those of the VALOR column, so the sum stands under its
    // amounts. Change both together.
    auto* total = r.summary().add<report::CalcField>(QStringLiteral("QRExprTotal"), {124, 1, 22, 5});
    total->kind = report::CalcField::Kind::Sum;
    total->fieldName = QStringLiteral("VALOR");
    total->displayFormat = QStringLiteral("#,##0.00");
    total->alignment = Qt::AlignRight | Qt::AlignTop;
    r.summary().height = 7;
}

TF_Relatorio_Solicitacao_Cheque::~TF_Relatorio_Solicitacao_Cheque() = default;

// Leaves Query1 closed with the new statement, so the caller must open it. For "12,7" the rows
// come as 7 and 12, because the order is by key and not by place in the list. A repeated key still
// gives one row, since ANY tests membership.
void TF_Relatorio_Solicitacao_Cheque::SelecionaTitulos(const QString& chaves) {
    Query1->close();
    Query1->sql().clear();
    Query1->sql().add(QStringLiteral("SELECT /*PRG# 3895*/ v.*,"));
    Query1->sql().add(QString::fromLatin1(colunasMoraDesconto));
    Query1->sql().add(QStringLiteral("  FROM vorta_fin.v_titulo_pagar v"));
    // The keys go in as one bound text, never into the statement.
    Query1->sql().add(
        QStringLiteral(" WHERE v.sequencial_titulo_pagar = ANY (CAST(string_to_array(:chaves, ',')"
                       " AS numeric[]))"));
    Query1->sql().add(QStringLiteral(" ORDER BY v.sequencial_titulo_pagar"));
    Query1->param(u"chaves").setText(chaves);
}
