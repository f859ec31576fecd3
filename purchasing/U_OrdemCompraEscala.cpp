#include "U_OrdemCompra.h"
#include "U_OrdemCompraFecharPrevisaoEscala.h"
#include "U_OrdemCompraReprogramar.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

#include <QScopeGuard>
#include <memory>

namespace {

// The calendar searches again once the dialog is gone, also after a failure.
auto buscaAoSair(TF_OrdemCompra& calendario) {
    return qScopeGuard([&calendario] {
        try {
            calendario.B_LocalizaClick();
        } catch (...) { // NOLINT(bugprone-empty-catch): the dialog's own error, if any, is the one to report
        }
    });
}

} // namespace

void TF_OrdemCompra::btnFecharPrevisaoClick() {
    // The day and line of the order whose card the user picked.
    if (!TemOrdemAtual())
        return;
    const auto busca = buscaAoSair(*this);
    auto dialogo = std::make_unique<TF_OrdemCompraFecharPrevisaoEscala>(this);
    if (MainTable->isOpen() && !MainTable->isEmpty()) {
        dialogo->vDataAbate = MainTable->field(u"Data Abate").asDateTime().date();
        dialogo->vIdLinhaProducao = MainTable->field(u"ID_LINHA_PRODUCAO").asInteger();
    }
    dialogo->btnFechar->setCaption(btnFecharPrevisao->caption());
    dialogo->btnFechar->setHint(btnFecharPrevisao->hint());
    ui::execModal(*dialogo);
}

void TF_OrdemCompra::btnReprogramarClick() {
    if (!TemOrdemAtual())
        return;
    const auto busca = buscaAoSair(*this);
    auto dialogo = std::make_unique<TF_OrdemCompraReprogramar>(this, OrdemAtual());
    ui::execModal(*dialogo);
}
