// The payment-modality dialog's tax pages: the social-security payment code
// and the FGTS payments.
#include "Modalidade_Tributos.h"
#include "U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>
#include <string_view>

namespace {

// The social-security (GPS) payment codes of the published code table, by
// the document type that identifies the payer.
struct CodigoGPS {
    // Goes into the generated SQL without quotes, so the column stays numeric: 6440 is written as
    // plain 6440.
    int codigo;
    // One-digit key kept as text. The descriptions show what it groups: 1 goes with DEBCAD, 3 with
    // CNPJ, 6 with CEI, 7 with NIT/PIS/PASEP, 8 with NB. It is also the only sort key of the
    // generated list.
    const char* tipo;
    const char* descricao;
};

// clang-format off
const CodigoGPS codigosGPS[] = {
    {1201, "1", "Contribuinte Individual - DEBCAD (Preenchimento exclusivo pelo INSS)"},
    {3204, "1", "Débito - DEBCAD (Preenchimento exclusivo pelo INSS)"},
    {4006, "1", "Pagamento de Débito DEBCAD (Preenchimento exclusivo pelo INSS)"},
    {6440, "1", "Depósito Judicial - DEBCAD"},
    {6009, "2", "Dívida Ativa - Referência"},
    {6106, "2", "Dívida Ativa - Referência"},
    {6203, "2", "Dívida Ativa - Referência"},
    {6300, "2", "Dívida Ativa - Referência"},
    {8001, "2", "Recolhimento Previdenciário - Referência"},
    {8109, "2", "Recolhimento Previdenciário - Referência"},
    {8133, "2", "Recolhimento Previdenciário - Referência"},
    {8141, "2", "Recolhimento Previdenciário - Referência"},
    {8150, "2", "Recolhimento Previdenciário - Referência"},
    {8168, "2", "Recolhimento Previdenciário - Referência"},
    {8176, "2", "Recolhimento Previdenciário - Referência"},
    {8206, "2", "Recolhimento Previdenciário - Referência"},
    {8257, "2", "Recolhimento Previdenciário - Referência"},
    {2003, "3", "Simples - CNPJ"},
    {2011, "3", "Simples - CNPJ"},
    {2020, "3", "Simples - CNPJ"},
    {2100, "3", "Empresas em Geral CNPJ"},
    {2119, "3", "Empresas em Geral - CNPJ - Recolhimento exclusivo para Outras Entidades (SESC, SESI, SENAI, etc.)"},
    {2305, "3", "Entidades Filantrópicas com Isenção Total ou Parcial - CNPJ"},
    {2402, "3", "Órgãos do Poder Público - CNPJ"},
    {2437, "3", "Órgãos do Poder Público - CNPJ"},
    {2445, "3", "Órgãos do Poder Público - CNPJ"},
    {2500, "3", "Recolhimento sobre Receita Bruta de Espetáculos Desportivos - CNPJ"},
    {2607, "3", "Recolhimento sobre a Comercialização de Produto Rural CNPJ"},
    {2615, "3", "Recolhimento sobre a Comercialização de Produto Rural CNPJ - Recolhimento exclusivo para o SENAR"},
    {2631, "3", "Contribuição Retida sobre NF/Fatura da Empresa Prestadora de Serviço - CNPJ"},
    {2640, "3", "Contribuição Retida sobre NF/Fatura da Prestadora de Serviço - CNPJ (uso exclusivo do Órgão do Poder Público contratante)"},
    {2909, "3", "Reclamatória Trabalhista - CNPJ"},
    {2917, "3", "Reclamatória Trabalhista - CNPJ - Recolhimento exclusivo para Outras Entidades (SESC, SESI, SENAI, etc.)"},
    {3000, "3", "Recolhimento Previdenciário - CNPJ"},
    {4103, "3", "Pagamento de Débito - CNPJ"},
    {4316, "3", "Pagamento de Débito - CNPJ"},
    {5037, "3", "Recolhimento Previdenciário - CNPJ"},
    {5045, "3", "Recolhimento Previdenciário - CNPJ"},
    {5053, "3", "Recolhimento Previdenciário - CNPJ"},
    {5061, "3", "Recolhimento Previdenciário - CNPJ"},
    {5088, "3", "Recolhimento Previdenciário - CNPJ"},
    {5096, "3", "Recolhimento Previdenciário - CNPJ"},
    {5100, "3", "Recolhimento Previdenciário - CNPJ"},
    {5118, "3", "Recolhimento Previdenciário - CNPJ"},
    {5126, "3", "Recolhimento Previdenciário - CNPJ"},
    {5134, "3", "Recolhimento Previdenciário - CNPJ"},
    {6408, "3", "Depósito Judicial - CNPJ"},
    {2208, "6", "Empresas em Geral CEI"},
    {2216, "6", "Empresas em Geral - CEI - Recolhimento exclusivo para Outras Entidades (SESC, SESI, SENAI, etc.)"},
    {2321, "6", "Entidades Filantrópicas com Isenção Total ou Parcial - CEI"},
    {2429, "6", "Órgãos do Poder Público - CEI"},
    {2658, "6", "Contribuição Retida sobre NF/Fatura da Empresa Prestadora de Serviço - CEI"},
    {2682, "6", "Contribuição Retida sobre NF/Fatura da Prestadora de Serviço - CEI (uso exclusivo do Órgão do Poder Público contratante)"},
    {2704, "6", "Recolhimento sobre a Comercialização de Produto Rural - CEI"},
    {2712, "6", "Recolhimento sobre a Comercialização de Produto Rural - CEI - Recolhimento exclusivo para o SENAR"},
    {2801, "6", "Reclamatória Trabalhista - CEI"},
    {2810, "6", "Reclamatória Trabalhista - CEI - Recolhimento exclusivo para Outras Entidades (SESC, SESI, SENAI, etc.)"},
    {3107, "6", "Recolhimento Previdenciário - CEI"},
    {6432, "6", "Depósito Judicial - CEI"},
    {1007, "7", "Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP"},
    {1104, "7", "Contribuinte Individual - Recolhimento Trimestral - NIT/PIS/PASEP"},
    {1120, "7", "Contribuinte Individual - Recolhimento Mensal - Com dedução de 45% (Lei 9.876/99) - NIT/PIS/PASEP"},
    {1147, "7", "Contribuinte Individual - Recolhimento Trimestral - Com dedução de 45% (Lei 9.876/99) - NIT/PIS/PASEP"},
    {1406, "7", "Facultativo - Recolhimento Mensal - NIT/PIS/PASEP"},
    {1457, "7", "Facultativo - Recolhimento Trimestral - NIT/PIS/PASEP"},
    {1503, "7", "Segurado Especial - Recolhimento Mensal - NIT/PIS/PASEP"},
    {1554, "7", "Segurado Especial - Recolhimento Trimestral - NIT/PIS/PASEP"},
    {1600, "7", "Empregado Doméstico - Recolhimento Mensal - NIT/PIS/PASEP"},
    {1651, "7", "Empregado Doméstico - Recolhimento Trimestral - NIT/PIS/PASEP"},
    {1708, "7", "Reclamatória Trabalhista - NIT/PIS/PASEP"},
    {6467, "7", "Depósito Judicial - NIT/PIS/PASEP"},
    {6459, "8", "Depósito Judicial - NB"},
    {9008, "8", "Devolução de Benefício NB (Preenchimento exclusivo pelo INSS)"},
    {9016, "8", "Devolução de Benefício - NB"},
    {4200, "9", "Pagamento de Débito - Nº do Título de Cobrança (Preenchimento exclusivo pelo INSS)"},
    {4308, "9", "Pagamento de Débito - Nº do Título de Cobrança (Preenchimento exclusivo pelo INSS)"},
};
// clang-format on

} // namespace

// Turns the constant table into a query that reads no stored table: each code becomes a one-row
// SELECT from dual, the rows are joined with UNION ALL, and an outer SELECT sorts them. The sort
// covers the document type alone, so the order of codes within one type is left to the database.
QString ListaCodigosGPS() {
    QStringList linhas;
    for (const CodigoGPS& c : codigosGPS) {
        // Doubling apostrophes keeps a description inside its SQL literal: a text such as d'água
        // would go out as d''água. Undoubled, it would end the literal early and break the whole
        // union.
        const QString descricao = QString::fromUtf8(c.descricao).replace(u'\'', QStringLiteral("''"));
        // The number is filled in first, then both texts in one two-argument arg call. That call
        // replaces %2 and %3 in a single pass, so a percent sign followed by a digit inside a
        // description is not taken for a place marker. For 6440 the row carries 6440, 'Depósito
        // Judicial - DEBCAD' and '1'.
        linhas << QStringLiteral("SELECT /*PRG #6018 */ %1 \"Código\", CAST('%2' AS varchar) \"Descrição\", "
                                 "CAST('%3' AS varchar) \"Tipo documento\" FROM dual")
                      .arg(c.codigo)
                      .arg(descricao, QLatin1String(c.tipo));
    }
    return QStringLiteral("SELECT g.* FROM (\n") + linhas.join(QStringLiteral("\nUNION ALL\n")) +
           QStringLiteral("\n) g ORDER BY \"Tipo documento\"");
}

// Brings the parameter id and description in line with the payment code in the row. A match fills
// both, an emptied, unknown or non-numeric code clears both, and a database error other than a
// lost connection leaves them alone. The hsbc flag silences the not-found message and nothing
// else.
void TF_Titulo_Pagar_Detalhe_Modalidade::checaCodigoPagamento(bool hsbc) {
    if (!editando())
        return;
    db::Query& m = modalidade();
    const auto limpa = [&m] {
        m.field(u"ID_PARAMETRO_PAGAMENTO_INSS").clear();
        m.field(u"DESCRICAO_PARAMETRO_PAG_INSS").clear();
    };
    std::int64_t codigo = 0;
    // Needed beside codigo because a failed conversion leaves codigo at 0, which would otherwise
    // pass for an emptied field and skip the warning.
    bool numero = true;
    try {
        codigo = m.field(u"CODIGO_PARAMETRO_PAG_INSS").asInteger();
    } catch (const db::ConversionError&) {
        numero = false;
    }
    // An emptied code leaves no parameter behind.
    if (numero && codigo == 0) {
        limpa();
        return;
    }
    bool achou = false;
    try {
        db::Query q;
        q.sql().setLines({QStringLiteral("SELECT /*PRG #6018 */ ID_PARAMETRO_PAGAMENTO_INSS, DESCRICAO "),
                          QStringLiteral("  FROM VORTA_RH.PARAMETRO_PAGAMENTO_INSS "),
                          QStringLiteral(" WHERE CODIGO = :CODIGO_PARAMETRO_PAG_INSS")});
        // Binds the digits of the parsed integer, not the typed text, so 2100 is searched as
        // "2100". After a failed conversion this binds 0, but the query is then not opened.
        q.param(u"CODIGO_PARAMETRO_PAG_INSS").setText(QString::number(codigo));
        if (numero)
            q.open();
        // Only the first row is read; a code without a row leaves achou false and falls through to
        // the clearing below.
        if (numero && !q.isEmpty()) {
            m.field(u"ID_PARAMETRO_PAGAMENTO_INSS").setValue(q.field(u"ID_PARAMETRO_PAGAMENTO_INSS").value());
            m.field(u"DESCRICAO_PARAMETRO_PAG_INSS").setValue(q.field(u"DESCRICAO").value());
            achou = true;
        }
    } catch (const db::ConnectionLost&) {
        // Handlers are tried in order, so this one stays ahead of the general one below, which
        // ends the check quietly.
        throw; // the session is gone: no failure of this step
    } catch (const db::Error&) {
        // The row stays as it was.
        return;
    }
    if (achou)
        return;
    // Reached by a number without a match and by text that is no number. The id of an earlier code
    // has to go, or the row would pair the new code with the old parameter.
    limpa();
    if (!hsbc)
        ui::messageDlg(QStringLiteral("Atenção! \nCódigo de Pagamento não localizado!"), ui::MsgType::Error,
                       ui::Ok);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::pesquisaCodigoPagamento(ui::DBEdit* codigo, bool hsbc) {
    codigo->setFocus();
    // The description is cut to 250 characters for the search list only; checaCodigoPagamento
    // reads the full text for the row.
    const db::Value escolhido = pesquisa(
        QStringLiteral("SELECT /*PRG #6018 */ codigo \"Código\", substr(descricao, 1, 250) \"Descrição\"\n"
                       "FROM VORTA_RH.PARAMETRO_PAGAMENTO_INSS WHERE \n"
                       "upper(descricao) Like :WordSearch"),
        1, true, {});
    // The edit state is tested after the search, so the list can be opened on a row that is not
    // being edited; the choice is then dropped, as a null result is.
    if (escolhido.isNull() || !editando())
        return;
    // The code has to be in the row before the check, which reads it back from this field and
    // takes no code as an argument.
    modalidade().field(u"CODIGO_PARAMETRO_PAG_INSS").setValue(escolhido);
    checaCodigoPagamento(hsbc);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PagamentoFGTSAlterado() {
    if (!MainTable || !editando())
        return;
    db::Query& m = modalidade();
    // Only a row being inserted gets this preset. An existing row keeps its TIPO_CONTRIBUINTE, and
    // taking the mark away does not bring the former value back.
    if (m.state() == db::Query::State::Insert && m.field(u"PAGAMENTO_FGTS").asInteger() == 1)
        m.field(u"TIPO_CONTRIBUINTE").setText(QStringLiteral("2"));
    MostraFormaLancamento();
}

// The tax pages' handlers: each runs the shared rule with its own page's controls.
