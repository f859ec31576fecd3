#include "ConsultaOrdemCompra.h"
#include "U_OrdemCompraDetalhe.h"
#include "U_OrdemCompraRegras.h"
#include "ordem/AbaLotes.h"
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

bool pergunta(const QString& texto) {
    return ui::messageDlg(texto, ui::MsgType::Confirmation, ui::Yes | ui::No) == ui::mrYes;
}

} // namespace

void TF_OrdemCompraDetalhe::CriaBotoesSituacaoLote() {
    const auto cria = [this](const char* nome, const QString& texto, const QString& dica, int y) {
        auto* b = new ui::SpeedButton(texto, dica, TabSheet12);
        b->setObjectName(QLatin1String(nome));
        b->setGeometry(836, y, 150, 26);
        b->hide();
        return b;
    };
    btnCancelaLote = cria("btnCancelaLote", QStringLiteral("Cancelar Lote"),
                          QStringLiteral("Cancelar o Lote para o faturamento"), 304);
    btnRetornaLote = cria("btnRetornaLote", QStringLiteral("Retornar Lote"),
                          QStringLiteral("Retornar o Lote para o faturamento"), 304);
    btnCancelaLote->onClick = [this] { btnCancelaLoteClick(); };
    btnRetornaLote->onClick = [this] { btnRetornaLoteClick(); };
}

void TF_OrdemCompraDetalhe::HabilitaBotoesLoteAlcada() {
    if (!btnCancelaLote)
        return;
    btnCancelaLote->hide();
    btnRetornaLote->hide();
    if (!lotes().Q_LoteAbate->isOpen() || lotes().Q_LoteAbate->isEmpty() || MainTable->isEmpty())
        return;
    auto q = ordemcompra::consulta(
        Programa, {QStringLiteral("SELECT coalesce(p.ativa_alcada_compra, 0) ativa_alcada_compra,"),
                   QStringLiteral("       coalesce(l.situacao, 'A') situacao,"),
                   QStringLiteral("       (SELECT count(*) FROM vorta_pec.lote_abate_preco lp"),
                   QStringLiteral("         WHERE lp.id_lote_abate = l.id_lote_abate) precos"),
                   QStringLiteral("  FROM vorta_pec.lote_abate l"),
                   QStringLiteral("  LEFT JOIN vorta_pec.parametros p ON p.codigo_empresa = :empresa"),
                   QStringLiteral(" WHERE l.id_lote_abate = :lote")});
    q->param(u"empresa").setValue(MainTable->field(u"Empresa").value());
    q->param(u"lote").setValue(lotes().Q_LoteAbate->field(u"ID_LOTE_ABATE").value());
    q->open();
    if (q->isEmpty() || q->field(u"ativa_alcada_compra").asInteger() != 1)
        return;
    const bool livre =
        lotes().Q_LoteAbate->field(u"QUANTIDADE").asInteger() == 0 && q->field(u"precos").asInteger() == 0;
    ui::SpeedButton* botao =
        q->field(u"situacao").asText() == QLatin1String("C") ? btnRetornaLote : btnCancelaLote;
    botao->show();
    botao->setEnabled(livre);
}

void TF_OrdemCompraDetalhe::MudaSituacaoLote(const QString& texto, const QString& situacao) {
    if (lotes().Q_LoteAbate->isEmpty())
        return;
    if (!pergunta(texto + lotes().Q_LoteAbate->field(u"NUMERO_LOTE").asText() + QStringLiteral("?")))
        return;
    auto q = ordemcompra::consulta(Programa,
                                   {QStringLiteral("UPDATE vorta_pec.lote_abate SET situacao = :situacao"),
                                    QStringLiteral(" WHERE id_lote_abate = :lote")});
    q->param(u"situacao").setText(situacao);
    q->param(u"lote").setValue(lotes().Q_LoteAbate->field(u"ID_LOTE_ABATE").value());
    q->exec();
    const QString estado = MainTable->field(u"Situação").asText();
    if (estado != QLatin1String("PE") && estado != QLatin1String("CA")) {
        auto saldo = ordemcompra::consulta(
            Programa, {QStringLiteral("CALL vorta_pec_pkg_alcada_compra_diaria.reprocessa_saldo_pela_oc("
                                      ":P_CODIGO_EMPRESA, :P_ID_ORDEM_COMPRA_GADO)")});
        saldo->param(u"P_CODIGO_EMPRESA").setValue(MainTable->field(u"Empresa").value());
        saldo->param(u"P_ID_ORDEM_COMPRA_GADO").setValue(MainTable->field(u"Número Ordem Compra").value());
        saldo->exec();
    }
    db::Database& base = q->database();
    if (base.inTransaction())
        base.commit();
    lotes().AbreLotes();
}

void TF_OrdemCompraDetalhe::btnCancelaLoteClick() {
    MudaSituacaoLote(QStringLiteral("Confirma o cancelamento do Lote "), QStringLiteral("C"));
}

void TF_OrdemCompraDetalhe::btnRetornaLoteClick() {
    MudaSituacaoLote(QStringLiteral("Confirma o retono do Lote "), QStringLiteral("A"));
}
