#include "U_OrdemCompra.h"
#include "U_OrdemCompraFecharPrevisaoEscala.h"
#include "U_OrdemCompraReprogramar.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

#include <memory>

namespace {

// The calendar searches again once the dialog is gone, also after a failure.
struct BuscaAoSair {
    TF_OrdemCompra& calendario;
    ~BuscaAoSair() {
        try {
            calendario.B_LocalizaClick();
        } catch (...) {
        }
    }
};

} // namespace

void TF_OrdemCompra::btnFecharPrevisaoClick() {
    BuscaAoSair busca{*this};
    auto dialogo = std::make_unique<TF_OrdemCompraFecharPrevisaoEscala>(this);
    if (MainTable->isOpen() && !MainTable->isEmpty()) {
        dialogo->vDataAbate = MainTable->field(u"Data Abate").asDateTime().date();
        dialogo->vIdLinhaProducao = static_cast<double>(MainTable->field(u"ID_LINHA_PRODUCAO").asInteger());
    }
    dialogo->btnFechar->setCaption(btnFecharPrevisao->caption());
    dialogo->btnFechar->setHint(btnFecharPrevisao->hint());
    ui::execModal(*dialogo);
}

void TF_OrdemCompra::btnReprogramarClick() {
    BuscaAoSair busca{*this};
    auto dialogo = std::make_unique<TF_OrdemCompraReprogramar>(this, static_cast<double>(OrdemAtual()));
    ui::execModal(*dialogo);
}
