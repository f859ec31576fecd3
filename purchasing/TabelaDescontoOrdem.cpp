/*
 * Links the company's discount rows to a purchase order and changes the percent of a linked row.
 * consultaGeracao selects the rows that match the filters and are not linked yet; Conta just
 * counts them, while Gera and ConfirmaGeracao hand them to geraLinhas, which runs one Vinculo
 * insert per row and reports progress. Because linked rows drop out of the selection, a generation
 * that broke off can be run again and goes on with what is left.
 */
#include "TabelaDescontoOrdem.h"

#include "ConsultaOrdemCompra.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Value.h"
#include "platform/ui/Dialogs.h"

#include <memory>

namespace tabeladesconto {
namespace {

const QString Programa = QStringLiteral("/*PRG# 8970*/");

// Returns the query already open. empresa and ordem are compared as they stand, 0 included; the
// other four filters are optional. With especie 3 and the rest 0, it selects the company's
// unlinked rows whose weight class belongs to species 3. The species is a column of the weight
// class, hence the join.
std::unique_ptr<db::Query> consultaGeracao(const Filtro& f) {
    auto q = ordemcompra::consulta(
        Programa,
        {QStringLiteral("SELECT t.* FROM vorta_pec.tabela_desconto t"),
         QStringLiteral("  JOIN vorta_pec.classificacao_pesagem c"
                        " ON c.id_classificacao_pesagem = t.id_classificacao_pesagem"),
         QStringLiteral(" WHERE t.codigo_empresa = :empresa"),
         QStringLiteral("   AND (:especie = 0 OR c.id_especie_gado = :especie)"),
         QStringLiteral("   AND (:classificacao = 0 OR t.id_classificacao_pesagem = :classificacao)"),
         QStringLiteral("   AND (:tipificacao = 0 OR t.id_tipificacao_gado = :tipificacao)"),
         QStringLiteral("   AND (:qualidade = 0 OR t.id_qualidade_carcaca = :qualidade)"),
         QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM vorta_pec.ordem_compra_tabela_desconto o"),
         QStringLiteral("                    WHERE o.id_tabela_desconto = t.id_tabela_desconto"),
         QStringLiteral("                      AND o.id_ordem_compra_gado = :ordem)"),
         QStringLiteral(" ORDER BY t.codigo_empresa, c.id_especie_gado, t.id_classificacao_pesagem,"),
         QStringLiteral("          t.id_tipificacao_gado, t.id_qualidade_carcaca")});
    q->param(u"empresa").setInteger(f.empresa);
    q->param(u"especie").setInteger(f.especie);
    q->param(u"classificacao").setInteger(f.classificacao);
    q->param(u"tipificacao").setInteger(f.tipificacao);
    q->param(u"qualidade").setInteger(f.qualidade);
    q->param(u"ordem").setInteger(f.ordem);
    q->open();
    return q;
}

} // namespace

// The percent is stored in the link row itself, so AlteraPercentual can change the order's figure
// and leave the company's row as it was.
std::unique_ptr<db::Query> Vinculo(const db::Value& ordem, const db::Value& tabela,
                                   const db::Value& percentual) {
    auto insere = ordemcompra::consulta(
        Programa,
        {QStringLiteral("INSERT INTO vorta_pec.ordem_compra_tabela_desconto (id_oc_tabela_desconto,"),
         QStringLiteral("  id_tabela_desconto, id_ordem_compra_gado, percentual_desconto, data_criacao,"
                        " usuario_criacao)"),
         QStringLiteral("VALUES (nextval('vorta_pec.sq_ordem_compra_tabela_descont'), :tabela, :ordem,"),
         QStringLiteral("  :percentual, sysdate(), upper(session_user))")});
    insere->param(u"tabela").setValue(tabela);
    insere->param(u"ordem").setValue(ordem);
    insere->param(u"percentual").setValue(percentual);
    return insere;
}

int Conta(const Filtro& filtro) {
    return consultaGeracao(filtro)->recordCount();
}

namespace {

int geraLinhas(db::Query& q, const Filtro& filtro, const Progresso& progresso) {
    // Calling an empty std::function throws, so both callbacks are tested before use.
    if (progresso.inicio)
        progresso.inicio(q.recordCount());
    int linhas = 0;
    for (q.first(); !q.eof(); q.next()) {
        auto insere = Vinculo(db::Value(filtro.ordem), q.field(u"id_tabela_desconto").value(),
                              q.field(u"percentual_desconto").value());
        // The commit comes before the count, so avanca reports rows already stored.
        ordemcompra::executaEConfirma(*insere);
        ++linhas;
        if (progresso.avanca)
            progresso.avanca(linhas);
    }
    return linhas;
}

} // namespace

// The temporary query lives until the full expression ends, so the reference stays valid while
// geraLinhas runs.
int Gera(const Filtro& filtro, const Progresso& progresso) {
    return geraLinhas(*consultaGeracao(filtro), filtro, progresso);
}

// An answer of 0 may mean an empty selection or a declined question.
int ConfirmaGeracao(const Filtro& filtro, const Progresso& progresso) {
    // The rows counted are the rows linked: the question's count is the bar's.
    auto q = consultaGeracao(filtro);
    const int n = q->recordCount();
    if (n == 0) {
        ui::messageBox(QStringLiteral("Não existem registros a serem gerado(s)."), QStringLiteral("Atenção"),
                       ui::MsgType::Warning, ui::Ok);
        return 0;
    }
    if (ui::messageDlg(QStringLiteral("Existem %1 registro(s) a ser(em) gerados. Deseja continuar?").arg(n),
                       ui::MsgType::Confirmation, ui::Yes | ui::No) != ui::mrYes)
        return 0;
    // Passes on the query already counted instead of selecting again after the user's answer.
    return geraLinhas(*q, filtro, progresso);
}

QStringList SqlAlteraPercentual() {
    return {Programa, QStringLiteral("UPDATE vorta_pec.ordem_compra_tabela_desconto"),
            QStringLiteral("   SET percentual_desconto = :PERCENTUAL_DESCONTO, data_alteracao = sysdate(),"),
            QStringLiteral("       usuario_alteracao = upper(session_user)"),
            QStringLiteral(" WHERE id_oc_tabela_desconto = :OLD_ID_OC_TABELA_DESCONTO")};
}

void AlteraPercentual(std::int64_t idOcTabelaDesconto, const QString& percentual) {
    auto q = ordemcompra::consulta(QString(), {});
    // SqlAlteraPercentual already begins with Programa, so consulta gets no lines and the shared
    // statement goes in whole.
    q->sql().setLines(SqlAlteraPercentual());
    q->param(u"PERCENTUAL_DESCONTO").setText(percentual);
    q->param(u"OLD_ID_OC_TABELA_DESCONTO").setInteger(idOcTabelaDesconto);
    ordemcompra::executaEConfirma(*q);
}

} // namespace tabeladesconto
