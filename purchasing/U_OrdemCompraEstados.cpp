/*
 * Moves a cattle purchase order between its states and answers the checks around those moves.
 * State changes are written through the calendar's Registro, either as a list of fields for
 * GravaCampos or, for an approval, as a procedure call plus a history row. The checks read the
 * database through small tagged queries and report in two ways: validaFormaPagamento refuses
 * through ordemcompra::recusa, while the bool functions return their answer, two of them after
 * showing a warning. fecharOrdemCompraGado does not call any of these checks itself, so whoever
 * closes or reopens an order has to run them first.
 */
#include "U_OrdemCompraEstados.h"

#include "ConsultaOrdemCompra.h"
#include "U_OrdemCompraJustificativaPreco.h"
#include "U_OrdemCompraRegistro.h"
#include "U_OrdemCompraRegras.h"
#include "U_SituacaoOrdemCompra.h"
#include "platform/db/Decimal.h"
#include "platform/db/Format.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "runtime/U_VORTA.h"

#include <QDateTime>
#include <QLocale>
#include <memory>

namespace estadoordem {

namespace {

// Takes the tag as a plain literal so the calls below stay short. Several queries share a tag, so
// a tag alone does not tell which of them ran.
std::unique_ptr<db::Query> consulta(const char* programa, std::initializer_list<QString> linhas) {
    return ordemcompra::consulta(QString::fromLatin1(programa), linhas);
}

// Sets off field and option labels inside messages. It does not escape quotes within the text, so
// it is not meant for building SQL.
QString aspas(const QString& s) {
    return QLatin1Char('"') + s + QLatin1Char('"');
}

} // namespace

// Holds the stamp only, not the state: callers append these two fields to their own list, so that
// Situação and its stamp go out in one GravaCampos call.
Campos CarimboFechamento() {
    // The moment of closing, as the state procedures store it: every road to
    // a closed order leaves the same kind of stamp.
    return {{QStringLiteral("DATA_FECHAMENTO"), db::Value(DataHoraServidor())},
            {QStringLiteral("USUARIO_FECHAMENTO"), db::Value(UsuarioAtual())}};
}

// Names the same two fields as CarimboFechamento, with empty values. A field added to the stamp
// must be added here too, or it would outlive the closing.
Campos SemFechamento() {
    return {{QStringLiteral("DATA_FECHAMENTO"), db::Value()},
            {QStringLiteral("USUARIO_FECHAMENTO"), db::Value()}};
}

// Puts the futures negotiation back to "P" and clears the earlier answer and its refusal reason,
// so no old reply stays beside the new state. The flag is read from ordem but the write goes
// through calendario.Registro, so both must stand on the same order. Without the company parameter
// or the order's own flag, nothing is written.
void ReiniciaMercadoFuturo(TOrdemCompraRegras& calendario, db::Query& ordem) {
    if (calendario.ParametroCompra(u"ACEITE_NEGOCIACAO_FUTURA") != 1 ||
        ordem.field(u"NEGOCIACAO_MERCADO_FUTURO").asInteger() != 1)
        return;
    // The description is worked out from the answer when the order is read.
    calendario.Registro.GravaCampos(
        {{QStringLiteral("SITUACAO_NEGOCIACAO_M_FUTURO"), db::Value(QStringLiteral("P"))},
         {QStringLiteral("RESPOSTA_NEGOCIACAO_M_FUTURO"), db::Value()},
         {QStringLiteral("JUSTIFICA_RECUSA_NEGOCIACAO"), db::Value()}});
}

// Ends in one of three ways: closed with a justification, closed plainly, or approved at once. The
// justification is tested first, so an order that needs one never reaches the automatic approval,
// whatever the parameters say.
void fecharOrdemCompraGado(TOrdemCompraRegras& calendario) {
    db::Query& ordem = *calendario.Registro.MainTable;
    const db::Value id = ordem.field(u"Número Ordem Compra").value();

    // Yields one row when a justification is needed and none otherwise. Either an item in state
    // 'AM' or a negotiated price above table plus margin is enough. With a table price of 300 and
    // a margin of 5, 305 passes and 305.01 asks for a reason; a null margin counts as 0.
    auto justificar = consulta(
        "/*PRG# 3362*/",
        {QStringLiteral("select 1 Justificar"), QStringLiteral("  from dual"),
         QStringLiteral(" where exists (select 1 from vorta_pec.item_ordem_compra_gado i"),
         QStringLiteral("                where i.id_ordem_compra_gado = :id and i.situacao = 'AM')"),
         QStringLiteral("    or exists (select 1 from vorta_pec.preco_originacao_item_oc o"),
         QStringLiteral("                 join vorta_pec.preco_originacao_item p"),
         QStringLiteral("                   on p.id_preco_originacao_item = o.id_preco_originacao_item"),
         QStringLiteral("                where o.id_ordem_compra_gado = :id"),
         QStringLiteral("                  and o.valor_negociado > o.valor_tabela"
                        " + coalesce(p.valor_margem_negociacao, 0))")});
    justificar->param(u"id").setValue(id);
    justificar->open();

    // Each step stores what it sets and nothing else of the row: what the
    // save rules have not passed never goes with a state.
    if (!justificar->isEmpty()) {
        std::unique_ptr<TF_OrdemCompraJustificativaPreco> dialogo(
            new TF_OrdemCompraJustificativaPreco(calendario.Formulario));
        ui::execModal(*dialogo);
        const QString texto = dialogo->MemoJustificativa->toPlainText();
        // Blanks alone count as no justification, but an accepted text is stored as typed,
        // untrimmed. The write below relies on recusa not returning.
        if (texto.trimmed().isEmpty())
            ordemcompra::recusa(
                QStringLiteral("Atenção Informe a Justificativa da Negociação Acima da Tabela de Preços"));
        // Reason, state and stamp travel in one list, so the order is not first stored as closed
        // and only later given its reason.
        Campos valores{{QStringLiteral("JUSTIFICATIVA_ACIMA_TABELA"), db::Value(texto)},
                       {QStringLiteral("Situação"), db::Value(SituacaoFechada)}};
        // The temporary list lives until the loop ends, so its elements can be moved out.
        for (auto& c : CarimboFechamento())
            valores.push_back(std::move(c));
        calendario.Registro.GravaCampos(valores);
        return;
    }

    // Both parameters are required; with either one set differently the order is only closed and
    // waits for a separate approval.
    const bool automatica = calendario.ParametroCompra(u"VALIDAR_COTA_OC") == 2 &&
                            calendario.ParametroCompra(u"APROVACAO_PRECO_ACIMA_WF") == 1;
    if (!automatica) {
        Campos valores{{QStringLiteral("Situação"), db::Value(SituacaoFechada)}};
        for (auto& c : CarimboFechamento())
            valores.push_back(std::move(c));
        calendario.Registro.GravaCampos(valores);
        return;
    }
    // Prices within the table's tolerance approve at once, without a
    // publication to the webhook API. The approval is the procedure's, as
    // the approve button's is, so it carries its day and user; with its
    // history row or not at all.
    {
        db::Transaction transacao(ordem.database());
        calendario.Registro.ExecutaAcao(TOrdemCompraRegistro::Acao::Aprovar, id.asInteger());
        calendario.Registro.InsereLog(QStringLiteral("AP"), id.asInteger());
        transacao.commit();
    }
    // Shown after the transaction's block has ended: no transaction stays open while the user
    // reads, and a failed approval never gets this far.
    ui::messageDlg(QStringLiteral("Ordem de Compra ") + QString::number(id.asInteger()) +
                       QStringLiteral(" aprovada"),
                   ui::MsgType::Information, ui::Ok);
}

// Checks the percentages first, then, for companies that use the daily purchase limit, each
// instalment. It returns normally when the terms pass and leaves through recusa when they do not.
void validaFormaPagamento(TOrdemCompraRegras& calendario, std::int64_t idOrdemCompraGado) {
    auto soma = consulta("/*PRG# 7173*/", {QStringLiteral("select coalesce(sum(porcentagem), 0) soma"),
                                           QStringLiteral("  from vorta_pec.forma_pagamento_ordem_compra"),
                                           QStringLiteral(" where id_ordem_compra_gado = :id")});
    soma->param(u"id").setInteger(idOrdemCompraGado);
    soma->open();
    // The sum always gives one row, and an order without payment terms gives 0 and is refused.
    // Kept as a decimal, 33.33 + 33.33 + 33.34 is exactly 100, which binary floating point would
    // not guarantee.
    const db::Decimal total = soma->field(u"soma").asDecimal();
    if (total < db::Decimal(100))
        ordemcompra::recusa(QStringLiteral("Somente é permitido fazer o fechamento da ordem de compra caso o "
                                           "percentual de pagamento seja igual a 100%! \rPercentual "
                                           "informado na Ordem de Compra: ") +
                                total.normalized().toString() + QStringLiteral("%!"),
                            ui::MsgType::Error);

    // A company chosen on the calendar wins over the order's own. Without that callback the
    // company comes from the current row, which must then be the order being checked.
    const std::int64_t empresa = calendario.EmpresaSelecionada
                                     ? calendario.EmpresaSelecionada()
                                     : calendario.Registro.MainTable->field(u"Empresa").asInteger();
    const db::Value alcada =
        BuscaValor(QStringLiteral("VORTA_PEC.PARAMETROS"), QStringLiteral("ATIVA_ALCADA_COMPRA"),
                   QStringLiteral("CODIGO_EMPRESA"), QString(), db::Value(empresa));
    if (alcada.asInteger() != 1)
        return;
    // The left join keeps instalments whose date has no limit row for the company. Sorting by date
    // makes the refusal below name the earliest instalment marked 'Excedido'.
    auto termos = consulta(
        "/*PRG# 3362*/",
        {QStringLiteral("select f.data Data, f.porcentagem Percentual,"),
         QStringLiteral("       coalesce(f.valor_parcela, 0) VALOR_PARCELA,"),
         QStringLiteral("       coalesce(a.caixa_disponivel, 0) CAIXA_DISPONIVEL,"),
         QStringLiteral("       CASE WHEN coalesce(f.valor_parcela, 0) <= coalesce(f.caixa_disponivel, 0)"),
         QStringLiteral("            THEN 'OK' ELSE 'Excedido' END STATUS_CX"),
         QStringLiteral("  from vorta_pec.forma_pagamento_ordem_compra f"),
         QStringLiteral("  left join vorta_pec.alcada_compra_diaria a"),
         QStringLiteral("         on a.codigo_empresa = :empresa and a.data = f.data"),
         QStringLiteral(" where f.id_ordem_compra_gado = :id"),
         QStringLiteral(" order by f.data, f.id_forma_pagamento_ordem_compra")});
    termos->param(u"empresa").setInteger(empresa);
    termos->param(u"id").setInteger(idOrdemCompraGado);
    termos->open();
    for (termos->first(); !termos->eof(); termos->next()) {
        if (termos->field(u"STATUS_CX").asText() != QLatin1String("Excedido"))
            continue;
        ordemcompra::recusa(
            QStringLiteral("Não foi possível fechar a Ordem de Compra, porque o ") +
            aspas(QStringLiteral("Valor da Parcela")) + QStringLiteral(" com vencimento ") +
            termos->field(u"Data").asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")) +
            QStringLiteral(" excedeu o ") + aspas(QStringLiteral("Caixa Disponível")) +
            QStringLiteral(" para esta data na empresa ") + QString::number(empresa) + QStringLiteral("!\r") +
            QStringLiteral("Valor Parcela: ") +
            db::formatNumber(QStringLiteral(",0.00"), termos->field(u"VALOR_PARCELA").asDecimal()) +
            QStringLiteral(", Caixa Disponível: ") +
            db::formatNumber(QStringLiteral(",0.00"), termos->field(u"CAIXA_DISPONIVEL").asDecimal()));
    }
}

// Tells whether the order may be reopened: one transport plan with an end date is enough to block
// it. The function only warns and returns false, so the caller has to stop.
bool ValidaPlanejamentos(std::int64_t idOrdemCompraGado) {
    auto q = consulta("/*PRG# 3356*/", {QStringLiteral("select count(*) qtd"),
                                        QStringLiteral("  from vorta_pec.transporte_animal"),
                                        QStringLiteral(" where id_ordem_compra_gado = :id"),
                                        QStringLiteral("   and data_encerramento is not null")});
    q->param(u"id").setInteger(idOrdemCompraGado);
    q->open();
    if (q->field(u"qtd").asInteger() == 0)
        return true;
    ui::messageDlg(
        QStringLiteral("ATENÇÃO: Não será possível reabrir esta ordem de compra, pois há planejamento de "
                       "transporte finalizado para a mesma.\rPara realizar essa operação será necessário "
                       "desfazer a finalização do(s) planejamento(s) de transporte desta ordem de compra!"),
        ui::MsgType::Warning, ui::Ok);
    return false;
}

// Searches for the contradictory setup, so an empty result is the good answer. The two parameters
// are those that make fecharOrdemCompraGado approve by itself; together they need order approval
// switched on, and a null there counts as off.
bool validarParametrizacaoAprovacaoPrecoAcimaTabela(std::int64_t empresa) {
    auto q = consulta("/*PRG# 3362*/",
                      {QStringLiteral("select 1 from vorta_pec.parametro_ordem_compra_gado p"),
                       QStringLiteral(" where p.codigo_empresa = :empresa"),
                       QStringLiteral("   and p.aprovacao_preco_acima_wf = 1 and p.validar_cota_oc = 2"),
                       QStringLiteral("   and exists (select 1 from vorta_pec.parametros r"),
                       QStringLiteral("                where r.codigo_empresa = p.codigo_empresa"),
                       QStringLiteral("                  and coalesce(r.aprovacao_ordem_compra, 0) = 0)")});
    q->param(u"empresa").setInteger(empresa);
    q->open();
    if (q->isEmpty())
        return true;
    ui::messageDlg(
        QStringLiteral("Atenção! Está configurada Aprovar Automaticamente O.C. com Preços dentro da "
                       "Tolerância. É ncessário habilitar ") +
            aspas(QStringLiteral("Utiliza Aprovação de Ordens de Compra")) +
            QStringLiteral(" nos Parâmetros de Compra de Matéria-Prima"),
        ui::MsgType::Warning, ui::Ok);
    return false;
}

// Permission is per company: a user listed for one company gets false for another. Case and outer
// blanks are ignored on both sides, so " ana " matches "ANA".
bool PermissaoAprovacao(const QString& usuario, std::int64_t empresa) {
    // Exact (trimmed) names: a pattern would let "ANA" pass as "ANAMARIA".
    auto q =
        consulta("/*PRG# 3356*/", {QStringLiteral("select 1 from vorta_pec.permissao_aprovacao"),
                                   QStringLiteral(" where codigo_empresa = :empresa"),
                                   QStringLiteral("   and upper(trim(usuario)) = upper(trim(:usuario))")});
    q->param(u"empresa").setInteger(empresa);
    q->param(u"usuario").setText(usuario);
    q->open();
    return !q->isEmpty();
}

} // namespace estadoordem
