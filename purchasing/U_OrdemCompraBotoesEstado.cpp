// The calendar's state buttons.
#include "U_OrdemCompra.h"

#include "U_OrdemCompraDetalhe.h"
#include "U_OrdemCompraEstados.h"
#include "U_OrdemCompraRegistro.h"
#include "U_OrdemCompraRegras.h"
#include "U_SituacaoOrdemCompra.h"
#include "framework/U_LoginOrdemCompra.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

#include <memory>

namespace {

// A detail form the user never sees, owned by the calendar, for one click;
// it goes (its refresh flag cleared) however the click ends.
class DetalheOculto {
public:
    // Publishes the hidden form through the global F_OrdemCompraDetalhe, so code that goes through
    // that global during the click reaches this form.
    explicit DetalheOculto(TF_OrdemCompra& calendario)
        : form_(new TF_OrdemCompraDetalhe(&calendario, *calendario.Regras)) {
        F_OrdemCompraDetalhe = form_.get();
    }
    // The body runs before form_ is destroyed, so the flag is cleared on a form that still exists.
    ~DetalheOculto() { form_->v_atualizando_situacao = false; }
    DetalheOculto(const DetalheOculto&) = delete;
    DetalheOculto& operator=(const DetalheOculto&) = delete;
    TF_OrdemCompraDetalhe* operator->() { return form_.get(); }

private:
    // The calendar is the form's Qt parent, but this pointer deletes it when the click ends. A
    // destroyed QObject leaves its parent's list, so the calendar does not delete it a second
    // time.
    std::unique_ptr<TF_OrdemCompraDetalhe> form_;
};

} // namespace

void TF_OrdemCompra::ligaEstados() {
    SpeedButton1->onClick = [this] { SpeedButton1Click(); };
    SpeedButton2->onClick = [this] { SpeedButton2Click(); };
    SpeedButton3->onClick = [this] { SpeedButton3Click(); };
    SpeedButton4->onClick = [this] { SpeedButton4Click(); };
}

void TF_OrdemCompra::fecharOrdemCompraGado() {
    estadoordem::fecharOrdemCompraGado(*Regras);
}

void TF_OrdemCompra::validaFormaPagamento(std::int64_t idOrdemCompraGado) {
    estadoordem::validaFormaPagamento(*Regras, idOrdemCompraGado);
}

bool TF_OrdemCompra::ValidaPlanejamentos() {
    return estadoordem::ValidaPlanejamentos(MainTable->field(u"Número Ordem Compra").asInteger());
}

bool TF_OrdemCompra::validarParametrizacaoAprovacaoPrecoAcimaTabela() {
    return estadoordem::validarParametrizacaoAprovacaoPrecoAcimaTabela(EmpresaSelecionada());
}

bool TF_OrdemCompra::VerificaSituacao(bool recebimentoBloqueia) {
    return Regras->VerificaSituacao(recebimentoBloqueia);
}

// One button closes and reopens the order. Fechar makes the change, and the state read back
// afterwards, not the one before the click, decides which follow-up runs.
void TF_OrdemCompra::SpeedButton1Click() {
    db::Query& ordem = *MainTable;
    // A shortcut may reach a button while no card is picked.
    if (!TemOrdemAtual())
        return;
    // Only an order already closed, whose click would undo the closing, has its plannings checked.
    // The check comes before the hidden form is built, so a refusal changes nothing.
    if (ordem.field(u"Situação").asText() == SituacaoFechada && !ValidaPlanejamentos())
        return;
    DetalheOculto detalhe(*this);
    // This returns nothing to test, so it can stop the click only by throwing. The hidden form
    // then goes with the unwinding.
    validaFormaPagamento(ordem.field(u"Número Ordem Compra").asInteger());
    if (!detalhe->Fechar(ordem))
        return;
    // Both the company's parameter and the order's own flag must be 1; the value matters only in
    // the closing branch, where it adds the PDF.
    const bool mercadoFuturo = Regras->ParametroCompra(u"ACEITE_NEGOCIACAO_FUTURA") == 1 &&
                               ordem.field(u"NEGOCIACAO_MERCADO_FUTURO").asInteger() == 1;
    if (ordem.field(u"Situação").asText() != SituacaoPendente) {
        // A refused parametrization leaves the order closed without the rest.
        if (!validarParametrizacaoAprovacaoPrecoAcimaTabela())
            return;
        fecharOrdemCompraGado();
        gerarAnexoParaAprovacao();
        if (mercadoFuturo)
            gravaPDFOrdemCompra(ordem.field(u"ID_ORDEM_COMPRA_GADO").asInteger());
        AtivaBotoes(ordem);
    } else {
        // Reached when Fechar left the order pending, that is, when the closing was undone.
        estadoordem::ReiniciaMercadoFuturo(*Regras, ordem);
        AtivaBotoes(ordem);
    }
}

void TF_OrdemCompra::SpeedButton2Click() {
    db::Query& ordem = *MainTable;
    if (!TemOrdemAtual())
        return;
    DetalheOculto detalhe(*this);
    // The state and its text are the procedure's, read back with the order;
    // the follow-up stores the closing stamps it clears, nothing else.
    if (detalhe->Cancelar(ordem))
        Regras->Registro.GravaCampos(estadoordem::SemFechamento());
    // Refreshed even when Cancelar answered false, so the buttons match the row in either case.
    AtivaBotoes(ordem);
}

void TF_OrdemCompra::SpeedButton3Click() {
    db::Query& ordem = *MainTable;
    if (!TemOrdemAtual())
        return;
    DetalheOculto detalhe(*this);
    // The procedure's state and its text come back with the order.
    detalhe->Calcular(ordem);
    AtivaBotoes(ordem);
}

// The permission is checked for the user who signs in here, not for the session's user, so
// somebody else can approve at this screen.
void TF_OrdemCompra::SpeedButton4Click() {
    db::Query& ordem = *MainTable;
    if (!TemOrdemAtual())
        return;
    std::unique_ptr<TF_LoginOrdemCompra> login(new TF_LoginOrdemCompra(this));
    if (!login->Confere()) {
        ui::messageDlg(QStringLiteral("Usuário e Senha não conferem!"), ui::MsgType::Warning, ui::Ok);
        return;
    }
    if (!estadoordem::PermissaoAprovacao(login->current_user, EmpresaSelecionada())) {
        ui::messageDlg(QStringLiteral("Usuário sem permissão para esta operação!"), ui::MsgType::Warning,
                       ui::Ok);
        return;
    }
    DetalheOculto detalhe(*this);
    if (detalhe->Aprovar(ordem)) {
        const std::int64_t id = ordem.field(u"Número Ordem Compra").asInteger();
        // The direction is read from the result. If the order is no longer closed, it was approved
        // and "AP" is logged; if it is back to closed, the approval was undone, so the closing
        // stamps are written again and "CA" is logged.
        const bool aprovada = ordem.field(u"Situação").asText() != SituacaoFechada;
        if (!aprovada)
            Regras->Registro.GravaCampos(estadoordem::CarimboFechamento());
        InsereLog(aprovada ? QStringLiteral("AP") : QStringLiteral("CA"), id);
    }
    AtivaBotoes(ordem);
}
