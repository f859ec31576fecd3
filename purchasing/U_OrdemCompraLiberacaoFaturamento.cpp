/*
 * Releases the order's current lot for invoicing, or undoes that release, as part of the order
 * detail form. The button's handler stores pending edits, runs a chain of checks on pens, lot,
 * discounts, prices and commission, and only then changes the lot. Each failed check shows its
 * message and ends the click with db::Abort. MudaLiberacaoFaturamento makes the change under a row
 * lock, and the form's flags, hints and editing rights follow after it succeeds. The shared flag
 * liberado_faturamento picks the direction of the next click.
 */
#include "ConsultaOrdemCompra.h"
#include "U_OrdemCompraDetalhe.h"
#include "U_OrdemCompraRegras.h"
#include "ordem/AbaItens.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListBox.h"

#include <QScopeGuard>
#include <QStringList>

namespace {

const QString Programa = QStringLiteral("/*PRG# 3362*/");

// Never returns: the abort unwinds the whole click, so the checks below need no return after a
// call and the code behind them runs only when they pass.
[[noreturn]] void recusa(const QString& texto) {
    ui::messageBox(texto, QStringLiteral("Atenção"), ui::MsgType::Warning, ui::Ok);
    throw db::Abort();
}

bool pergunta(const QString& texto) {
    return ui::messageDlg(texto, ui::MsgType::Confirmation, ui::Yes | ui::No) == ui::mrYes;
}

} // namespace

// True means a problem: the order has pens without a slaughter lot on that day, and the user has
// been shown the list. Pens are reached through the order's cattle receipts. The ids arrive as
// double and are cut to whole numbers for the query.
bool TF_OrdemCompraDetalhe::VerificaCurralNaoAlocado(double idOrdemCompraGado, double codigoEmpresa,
                                                     const QDate& dataAbate) {
    auto q = ordemcompra::consulta(
        Programa,
        {QStringLiteral("SELECT lc.curral || ' - ' || '( ' || e.descricao || ' )' curral"),
         QStringLiteral("  FROM vorta_pec.lote_abate_curral lc"),
         QStringLiteral("  JOIN vorta_pec.item_recebimento_gado ir"),
         QStringLiteral("    ON ir.id_item_recebimento_gado = lc.id_item_recebimento_gado"),
         QStringLiteral(
             "  JOIN vorta_pec.recebimento_gado r ON r.id_recebimento_gado = ir.id_recebimento_gado"),
         QStringLiteral(
             "  JOIN vorta_pec.ordem_compra_gado c ON c.id_ordem_compra_gado = r.id_ordem_compra_gado"),
         QStringLiteral("  LEFT JOIN vorta_pec.especie_gado e ON e.id_especie_gado = ir.id_especie_gado"),
         QStringLiteral(" WHERE lc.id_lote_abate IS NULL AND c.id_ordem_compra_gado = :ordem"),
         QStringLiteral("   AND c.codigo_empresa = :empresa AND date_trunc('day', c.data_abate) = :dia"),
         QStringLiteral(" ORDER BY lc.curral")});
    q->param(u"ordem").setInteger(static_cast<std::int64_t>(idOrdemCompraGado));
    q->param(u"empresa").setInteger(static_cast<std::int64_t>(codigoEmpresa));
    q->param(u"dia").setDateTime(dataAbate.startOfDay());
    q->open();
    if (q->isEmpty())
        return false;
    QStringList currais;
    // Each row is a ready text, such as "7 - ( Vaca )" for pen 7 and species Vaca, and takes a
    // line of its own in the message.
    for (; !q->eof(); q->next())
        currais << q->field(u"curral").asText();
    ui::messageBox(QStringLiteral("Atenção!\r\rExiste Curral não alocado para o Abate:\r") +
                       currais.join(QLatin1Char('\r')) + QStringLiteral("\r\rVerifique a Escala do Abate!"),
                   QStringLiteral("Atenção"), ui::MsgType::Warning, ui::Ok);
    return true;
}

// True means the lot may go on, the reverse of VerificaCurralNaoAlocado. Both the closing date and
// the closing user must be filled; a lot with only one of them counts as not closed. The message
// is shown here, so the caller only has to abort.
bool TF_OrdemCompraDetalhe::VerificaLoteEncerrado(double idLoteAbate) {
    auto q = ordemcompra::consulta(Programa, {QStringLiteral("SELECT 1 FROM vorta_pec.lote_abate"),
                                              QStringLiteral(" WHERE id_lote_abate = :lote"),
                                              QStringLiteral("   AND data_encerramento IS NOT NULL"),
                                              QStringLiteral("   AND usuario_encerramento IS NOT NULL")});
    q->param(u"lote").setInteger(static_cast<std::int64_t>(idLoteAbate));
    q->open();
    if (!q->isEmpty())
        return true;
    ui::messageBox(
        QStringLiteral("Atenção!! \r\rEste lote não pode ser liberado para o faturamento, pois não foi "
                       "encerrado no Abate."),
        QStringLiteral("Atenção"), ui::MsgType::Warning, ui::Ok);
    return false;
}

void TF_OrdemCompraDetalhe::BloqueiaEdicaoPrecosLote() {
    cxGrid1DBBandedTableView1->setReadOnly(true);
}

// Another session may have released the lot, or undone its release, since
// this form read it: the lot row is locked and read again in the same
// transaction as the change, so two sessions change it once.
void TF_OrdemCompraDetalhe::MudaLiberacaoFaturamento(const db::Value& lote, bool libera) {
    // Either of the two date columns marks the lot as released, hence the nvl. FOR UPDATE keeps
    // other sessions from changing the row until this transaction ends.
    auto trava = ordemcompra::consulta(
        Programa, {QStringLiteral("SELECT nvl(data_liberacao_fat, data_liberacao_fat_wf) data_liberacao_fat"),
                   QStringLiteral("  FROM vorta_pec.lote_abate WHERE id_lote_abate = :lote FOR UPDATE")});
    trava->param(u"lote").setValue(lote);
    // Prepared before the transaction starts, but run only inside it, once the locked row has been
    // checked.
    auto muda = ordemcompra::consulta(
        Programa,
        {libera ? QStringLiteral("CALL vorta_pec_pkg_lote_abate.liberar_faturamento(:id_lote_abate)")
                : QStringLiteral("CALL vorta_pec_pkg_lote_abate.desfazer_liberacao_faturamento("
                                 ":id_lote_abate)")});
    muda->param(u"id_lote_abate").setValue(lote);
    bool feito = false;
    ordemcompra::emTransacao(trava->database(), [&] {
        trava->open();
        // A release needs an empty date and an undo needs a filled one. With libera true and a
        // date already there, isNull() is false, the two differ, and the block ends without the
        // call. A lot that no longer exists ends the same way, and feito stays false.
        if (trava->isEmpty() || trava->field(u"data_liberacao_fat").isNull() != libera)
            return;
        muda->exec();
        feito = true;
    });
    if (feito)
        return;
    // The lots are read again so that the form shows what the other session did. This happens
    // after emTransacao has returned, so the message box does not hold the transaction open. The
    // abort also keeps the caller from switching its flags and hints.
    AbreLotes();
    recusa(
        libera
            ? QStringLiteral("Atenção! Este lote já foi liberado para o faturamento por outro usuário.")
            : QStringLiteral(
                  "Atenção! A liberação deste lote para o faturamento já foi desfeita por outro usuário."));
}

// Handles both directions of the button. The steps are ordered so that nothing is released before
// the last check has passed, and the form is changed only after the database was.
void TF_OrdemCompraDetalhe::b_LiberaFaturamentoClick() {
    vLiberandoFaturamento = true;
    // The guard resets the flag on each way out, the aborts thrown by the checks included.
    const auto fim = qScopeGuard([this] { vLiberandoFaturamento = false; });
    // Most checks below query the database, so edits still pending in the form have to be stored
    // first: the price row, then the order itself.
    if (Q_LoteAbatePreco->state() == db::Query::State::Edit ||
        Q_LoteAbatePreco->state() == db::Query::State::Insert)
        Q_LoteAbatePreco->post();
    if (MainTable->state() == db::Query::State::Edit || MainTable->state() == db::Query::State::Insert) {
        Grava();
        Altera();
    }
    if (Q_LoteAbate->isEmpty())
        return;
    const db::Value lote = Q_LoteAbate->field(u"ID_LOTE_ABATE").value();
    const db::Value ordem = MainTable->field(u"Número Ordem Compra").value();
    const bool pesoMorto = MainTable->field(u"Peso Morto").asInteger() != 0;

    // True here means that the lot can still be released, not that it has been; the else branch
    // undoes a release.
    if (liberado_faturamento) {
        // These two checks come before the question, so the user is not asked about a lot that
        // cannot be released anyway. Their results are opposite: true stops the first, false the
        // second.
        if (VerificaCurralNaoAlocado(ordem.asDecimal().toDouble(),
                                     MainTable->field(u"Empresa").asDecimal().toDouble(),
                                     MainTable->field(u"Data Abate").asDateTime().date()))
            throw db::Abort();
        if (!VerificaLoteEncerrado(lote.asDecimal().toDouble()))
            throw db::Abort();
        if (pergunta(QStringLiteral("Deseja liberar a ordem de compra para o faturamento?"))) {
            // With discount control on, each price row of the order's lots needs a negotiated
            // discount for the same classification, typification and quality. IS NOT DISTINCT FROM
            // lets a null match a null, so a row without a quality is covered by a discount
            // without one. The query goes by order, not by the current lot alone, and the message
            // names only the first combination found.
            if (Calendario.ParametroCompra(u"CONTROLE_DESCONTO") == 1) {
                auto q = ordemcompra::consulta(
                    Programa,
                    {QStringLiteral(
                         "SELECT e.descricao especie, cp.descricao classificacao, t.descricao tipificacao,"),
                     QStringLiteral("       qc.descricao qualidade"),
                     QStringLiteral("  FROM vorta_pec.lote_abate_preco p"),
                     QStringLiteral("  JOIN vorta_pec.lote_abate l ON l.id_lote_abate = p.id_lote_abate"),
                     QStringLiteral("  LEFT JOIN vorta_pec.classificacao_pesagem cp"),
                     QStringLiteral("    ON cp.id_classificacao_pesagem = p.id_classificacao_pesagem"),
                     QStringLiteral("  LEFT JOIN vorta_pec.especie_gado e"),
                     QStringLiteral(
                         "    ON e.id_especie_gado = coalesce(cp.id_especie_gado, p.id_especie_gado)"),
                     QStringLiteral("  LEFT JOIN vorta_pec.tipificacao_gado t ON t.id_tipificacao_gado = "
                                    "p.id_tipificacao_gado"),
                     QStringLiteral("  LEFT JOIN vorta_pec.qualidade_carcaca qc"),
                     QStringLiteral("    ON qc.id_qualidade_carcaca = p.id_qualidade_carcaca"),
                     QStringLiteral(" WHERE l.id_ordem_compra_gado = :ordem"),
                     QStringLiteral(
                         "   AND NOT EXISTS (SELECT 1 FROM vorta_pec.ordem_compra_tabela_desconto o"),
                     QStringLiteral("                     JOIN vorta_pec.tabela_desconto td"),
                     QStringLiteral("                       ON td.id_tabela_desconto = o.id_tabela_desconto"),
                     QStringLiteral(
                         "                    WHERE o.id_ordem_compra_gado = l.id_ordem_compra_gado"),
                     QStringLiteral(
                         "                      AND td.id_classificacao_pesagem IS NOT DISTINCT FROM "
                         "p.id_classificacao_pesagem"),
                     QStringLiteral("                      AND td.id_tipificacao_gado IS NOT DISTINCT FROM "
                                    "p.id_tipificacao_gado"),
                     QStringLiteral("                      AND td.id_qualidade_carcaca IS NOT DISTINCT FROM "
                                    "p.id_qualidade_carcaca)"),
                     QStringLiteral(" ORDER BY 1, 2, 3, 4")});
                q->param(u"ordem").setValue(ordem);
                q->open();
                if (!q->isEmpty())
                    recusa(QStringLiteral(
                               "Operação não permitida! Não existe negociação de desconto cadastrada para "
                               "a \rEspécie: ") +
                           q->field(u"especie").asText() + QStringLiteral("\rClassificação: ") +
                           q->field(u"classificacao").asText() + QStringLiteral("\rTipificação: ") +
                           q->field(u"tipificacao").asText() + QStringLiteral("\rQualidade: ") +
                           q->field(u"qualidade").asText() + QStringLiteral("\rProcesso Interrompido"));
            }
            // Counts the defects of the lot's price rows in one pass. Only rows of the order's
            // weight type, with a quantity above zero and a typification whose graxaria is filled
            // and not 1, are looked at. The price is rounded to cents first, so 0.004 counts as no
            // price; the weight is cut to whole units, so 0.9 counts as no weight. If no row
            // qualifies, the counts are 0 and the checks pass.
            auto precos = ordemcompra::consulta(
                Programa,
                {QStringLiteral(
                     "SELECT count(CASE WHEN coalesce(round(p.valor_unitario, 2), 0) <= 0 THEN 1 END) "
                     "sem_valor,"),
                 QStringLiteral(
                     "       count(CASE WHEN p.id_especie_gado_nota IS NULL THEN 1 END) sem_especie_nota,"),
                 QStringLiteral(
                     "       count(CASE WHEN p.especie_pauta IS NULL THEN 1 END) sem_especie_pauta,"),
                 QStringLiteral("       count(CASE WHEN p.desconto IS NULL THEN 1 END) sem_desconto,"),
                 QStringLiteral(
                     "       count(CASE WHEN coalesce(trunc(p.peso_liquido), 0) <= 0 THEN 1 END) sem_peso,"),
                 QStringLiteral("       (SELECT l.situacao_lote FROM vorta_pec.lote_abate l"),
                 QStringLiteral("         WHERE l.id_lote_abate = :lote) situacao_lote"),
                 QStringLiteral("  FROM vorta_pec.lote_abate_preco p"),
                 QStringLiteral(
                     "  JOIN vorta_pec.tipificacao_gado t ON t.id_tipificacao_gado = p.id_tipificacao_gado"),
                 QStringLiteral(" WHERE p.id_lote_abate = :lote AND p.tipo_peso = :tipo_peso"),
                 QStringLiteral("   AND p.quantidade > 0 AND t.graxaria IS NOT NULL AND t.graxaria <> 1")});
            precos->param(u"lote").setValue(lote);
            precos->param(u"tipo_peso").setText(pesoMorto ? QStringLiteral("M") : QStringLiteral("V"));
            precos->open();
            const auto conta = [&](const char16_t* coluna) { return precos->field(coluna).asInteger() > 0; };
            if (conta(u"sem_valor"))
                recusa(QStringLiteral(
                    "Existe Classificação sem Valor Unitário Preenchido ou Valor Unitário menor ou "
                    "igual a zero.\rProcesso Interrompido"));
            // A price row without this species is refused only when the lot's situation is C; in
            // other situations it passes.
            if (conta(u"sem_especie_nota") && precos->field(u"situacao_lote").asText() == QLatin1String("C"))
                recusa(QStringLiteral(
                    "Existe Classificação sem Espécie Nota Preenchida.\rProcesso Interrompido"));
            if (conta(u"sem_especie_pauta"))
                recusa(QStringLiteral(
                    "Existe Classificação sem Espécie Pauta Preenchida.\rProcesso Interrompido"));
            if (conta(u"sem_desconto"))
                recusa(
                    QStringLiteral("Existe Classificação sem Desconto Preenchido.\rProcesso Interrompido"));
            if (conta(u"sem_peso"))
                recusa(QStringLiteral(
                    "Existe Classificação sem Peso Líquido Preenchido ou Peso Líquido menor ou igual "
                    "a zero.\rProcesso Interrompido"));
            // This loop reads the rows loaded in the form, not the query above, so it also covers
            // rows which that query filters out, such as those without a typification.
            for (int i = 0; i < Q_LoteAbatePreco->recordCount(); ++i) {
                const db::Value pauta =
                    Q_LoteAbatePreco->valueAt(i, Q_LoteAbatePreco->field(u"ESPECIE_PAUTA").index());
                const db::Value abatida =
                    Q_LoteAbatePreco->valueAt(i, Q_LoteAbatePreco->field(u"ID_ESPECIE_GADO").index());
                // Compared only when both species are filled: 3 against 5 is refused, while 3
                // against null passes here.
                if (!pauta.isNull() && !abatida.isNull() && pauta.asInteger() != abatida.asInteger())
                    recusa(QStringLiteral(
                        "Existe Espécie Pauta diferente da Espécie Abatida.\rProcesso Interrompido"));
                if (Q_LoteAbatePreco->valueAt(i, Q_LoteAbatePreco->field(u"TIPIFICACAO").index())
                        .asText()
                        .isEmpty())
                    recusa(QStringLiteral("Tipificação das Pesagens não informada.\rProcesso Interrompido"));
            }
            // For an order by live weight, the heads with dead weight may not exceed the live
            // heads of the same invoice species. With 20 live, 21 dead is refused and 18 passes.
            // Dead rows count only with a weight above zero.
            if (!pesoMorto) {
                auto q = ordemcompra::consulta(
                    Programa,
                    {QStringLiteral("SELECT e.descricao,"),
                     QStringLiteral(
                         "       coalesce(sum(CASE WHEN p.tipo_peso = 'V' THEN p.quantidade END), 0) vivo,"),
                     QStringLiteral(
                         "       coalesce(sum(CASE WHEN p.tipo_peso = 'M' AND p.peso > 0 THEN p.quantidade "
                         "END), 0) morto"),
                     QStringLiteral("  FROM vorta_pec.lote_abate_preco p"),
                     QStringLiteral("  LEFT JOIN vorta_pec.especie_gado e ON e.id_especie_gado = "
                                    "p.id_especie_gado_nota"),
                     QStringLiteral(" WHERE p.id_lote_abate = :lote"),
                     QStringLiteral(" GROUP BY p.id_especie_gado_nota, e.descricao ORDER BY e.descricao")});
                q->param(u"lote").setValue(lote);
                q->open();
                for (; !q->eof(); q->next())
                    if (q->field(u"morto").asInteger() > q->field(u"vivo").asInteger())
                        recusa(QStringLiteral(
                                   "Quantidades divergentes entre peso vivo e peso morto da Espécie ") +
                               q->field(u"descricao").asText() + QStringLiteral(".\rProcesso Interrompido"));
            }
            // The commission is demanded only when its control exists and has not been hidden and
            // the order has the field. A null value is refused; a zero is accepted.
            if (itens().DBE_Comissao && !itens().DBE_Comissao->isHidden() &&
                MainTable->findField(u"VALOR_COMISSAO") && MainTable->field(u"VALOR_COMISSAO").isNull())
                recusa(
                    QStringLiteral("É necessário informar o Valor da Comissão para poder liberar a Ordem de "
                                   "Compra para Faturamento!\rProcesso Interrompido"));
            // No result is read, so this check can stop the release only by throwing; it has to
            // stay ahead of the change below.
            itens().ValidaCotaLiberacaoFaturamento();
            // Throws when another session was first, and then none of the form's state below is
            // touched.
            MudaLiberacaoFaturamento(lote, true);
            login_alteracao_LoteAbatePreco = false;
            BloqueiaEdicaoPrecosLote();
            SpeedButton1->setEnabled(false);
            b_LiberaFaturamento->setHint(
                QStringLiteral("Desfaz Liberação da Ordem de Compra para o Faturamento."));
            // From here on the button undoes the release, in line with the hint just set.
            liberado_faturamento = false;
            liberaDadosNegociacao(false);
            AbreLotes();
            itens().HabilitaValorComissao(false);
        }
    } else if (pergunta(
                   QStringLiteral("Deseja desfazer a liberação da ordem de compra para o faturamento?"))) {
        // The undo runs none of the release checks; its only condition is the one tested under the
        // lock, that the lot is still released.
        MudaLiberacaoFaturamento(lote, false);
        SpeedButton1->setEnabled(true);
        b_LiberaFaturamento->setHint(QStringLiteral("Libera Ordem de Compra para o Faturamento."));
        // Turns the button back to releasing; the hint, the negotiation data and the commission
        // value are switched back with it.
        liberado_faturamento = true;
        AbreLotes();
        liberaDadosNegociacao(true);
        itens().HabilitaValorComissao(true);
    }
    // Also reached when the user answers no to either question, but not after a refusal or for an
    // order without lots.
    AtivaOrdemRecebimento(false);
}
