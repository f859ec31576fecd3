// TF_OrdemCompraDetalhe: the modification of an approved order and the future-market flag.
#include "U_OrdemCompraDetalhe.h"

#include "ConsultaOrdemCompra.h"
#include "U_OrdemCompraEstados.h"
#include "U_OrdemCompraRegistro.h"
#include "U_OrdemCompraRegras.h"
#include "U_SituacaoOrdemCompra.h"
#include "framework/U_LoginOrdemCompra.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ControlState.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/ordem/Montagem.h"
#include "runtime/U_VORTA.h"

#include <QColor>
#include <QGroupBox>
#include <QScopeGuard>
#include <memory>

namespace {

using ordem::consulta;

bool existe(std::initializer_list<QString> linhas, const db::Value& id) {
    auto q = consulta(linhas);
    q->param(u"id").setValue(id);
    q->open();
    return !q->isEmpty();
}

} // namespace

bool TF_OrdemCompraDetalhe::ValidaAlteracaoNegociado() {
    db::Query& ordem = *Calendario.Registro.MainTable;
    if (existe({QStringLiteral("select 1 from vorta_pec.acerto"),
                QStringLiteral(" where id_ordem_compra_gado = :id and cancelado = 0")},
               ordem.field(u"Número Ordem Compra").value()))
        ui::recusa(QStringLiteral(
            "Operação não permitida! Já existe(m) acerto(s) relacionado(s) a esta Ordem de Compra!"));
    {
        std::unique_ptr<TF_LoginOrdemCompra> login(new TF_LoginOrdemCompra(this));
        // Only the session's own user may open the order again.
        if (!login->Confere() ||
            login->current_user.trimmed().compare(UsuarioAtual().trimmed(), Qt::CaseInsensitive) != 0)
            throw db::Abort();
    }
    auto direito = consulta({QStringLiteral("select 1 from vorta_rh.funcionario"),
                             QStringLiteral(" where alterar_valor_negociado = 1 and username = :usuario")});
    direito->param(u"usuario").setText(UsuarioAtual());
    direito->open();
    if (direito->isEmpty())
        ui::recusa(QStringLiteral("Usuário sem permissão para alterar o Valor e Prazo Negociado! Verifique "
                                  "as permissões no cadastro de funcionário."));
    return true;
}

void TF_OrdemCompraDetalhe::btnModificarClick() {
    db::Query& ordem = *Calendario.Registro.MainTable;
    const db::Value id = ordem.field(u"Número Ordem Compra").value();
    if (existe({QStringLiteral("select 1 from vorta_pec.recebimento_gado where id_ordem_compra_gado = :id")},
               id)) {
        ui::messageBox(
            QStringLiteral("Operação não permitida. A ordem de compra já possui recebimento, exclua o "
                           "recebimento para modificar!"),
            windowTitle(), ui::MsgType::Error, ui::Ok);
        return;
    }
    ValidaAlteracaoNegociado();

    // The modification's record and the order's new state go together or not
    // at all: a half-started modification must not wait for the next commit.
    try {
        db::Transaction transacao(ordem.database());
        auto log = consulta({QStringLiteral("CALL vorta_pec_pkg_ordem_compra_gado.gera_log_modificao_oc("
                                            "p_id_ordem_compra_gado => :id_ordem_compra_gado)")});
        log->param(u"id_ordem_compra_gado").setValue(id);
        log->exec();
        // The order is read again with the modification record the procedure
        // gave it. Its new state is stored with its history and that record,
        // so a discarded form cannot leave them apart; nothing else of the
        // row goes with it.
        estadoordem::Campos valores;
        if (ordem.field(u"Situação").asText() == SituacaoAprovada) {
            valores = {{QStringLiteral("Situação"), db::Value(SituacaoFechada)}};
            for (auto& c : estadoordem::CarimboFechamento())
                valores.push_back(std::move(c));
            Calendario.Registro.InsereLog(QStringLiteral("CA"), id.asInteger());
        }
        Calendario.Registro.GravaCampos(valores);
        if (!ordem.isEditing())
            ordem.edit();
        AtivaBotoes(ordem);
        transacao.commit();
    } catch (const db::ConnectionLost&) {
        throw; // the session is gone: no failure of this step
    } catch (const std::exception&) {
        if (ordem.isEditing())
            ordem.cancel();
        Calendario.Registro.AtualizaRegistro();
        ordem.edit();
        ui::messageDlg(
            QStringLiteral("Operação Cancelada! Falha ao habilitar Ordem de Compra para modificação."),
            ui::MsgType::Error, ui::Ok);
    }
}

// Shows the negotiation's state; an empty one reads as pending (the row's
// description says so), so looking at an order writes nothing.
void TF_OrdemCompraDetalhe::HabilitaNegociacaoMercadoFuturo(bool AHabilitar) {
    db::Query& ordem = *Calendario.Registro.MainTable;
    if (!AHabilitar) {
        DBTextSituacaoMercadoFuturo->hide();
        edtJustificativaMercadoFuturo->hide();
        return;
    }
    DBTextSituacaoMercadoFuturo->show();
    edtJustificativaMercadoFuturo->show();
    const QString situacao = ordem.field(u"SITUACAO_NEGOCIACAO_M_FUTURO").asText();
    const QColor cor = situacao == QLatin1String("A")   ? QColor(0x9E, 0xBD, 0x79)
                       : situacao == QLatin1String("R") ? QColor(0xBD, 0x71, 0x76)
                                                        : QColor(0xFF, 0xF4, 0x93);
    ui::setColor(DBTextSituacaoMercadoFuturo, cor);
    edtJustificativaMercadoFuturo->setReadOnly(true);
}

// The user ticking the box starts a pending negotiation; unticking it drops
// the negotiation's answer.
void TF_OrdemCompraDetalhe::ckbNegociacaoMercadoFuturoClick() {
    db::Query& ordem = *Calendario.Registro.MainTable;
    const bool marcado = ckbNegociacaoMercadoFuturo->isChecked();
    if (ordem.isEditing()) {
        const bool vazia = ordem.field(u"SITUACAO_NEGOCIACAO_M_FUTURO").asText().isEmpty();
        if (marcado && vazia) {
            ordem.field(u"SITUACAO_NEGOCIACAO_M_FUTURO").setText(QStringLiteral("P"));
            ordem.field(u"DESCR_SIT_NEGOCIACAO_M_FUTURO").setText(QStringLiteral("Pendente"));
            ordem.field(u"RESPOSTA_NEGOCIACAO_M_FUTURO").clear();
            ordem.field(u"JUSTIFICA_RECUSA_NEGOCIACAO").clear();
        } else if (!marcado && !vazia) {
            for (const char16_t* campo : {u"SITUACAO_NEGOCIACAO_M_FUTURO", u"RESPOSTA_NEGOCIACAO_M_FUTURO",
                                          u"DESCR_SIT_NEGOCIACAO_M_FUTURO", u"JUSTIFICA_RECUSA_NEGOCIACAO"})
                ordem.field(campo).clear();
        }
    }
    HabilitaNegociacaoMercadoFuturo(marcado);
}
