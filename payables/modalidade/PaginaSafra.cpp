/*
 * Creates Safra's page with a credit and a slip sub-page and routes its events to TPaginaBanco's
 * helpers or the dialog. It does not override leitorMudou, so reader changes get the base class's
 * treatment.
 */
#include "PaginaSafra.h"
#include "ModalidadeAtual.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

TPaginaSafra::TPaginaSafra(ui::PageControl* paginas)
    : TPaginaBanco(paginas, QStringLiteral("Safra"), QStringLiteral("tabSafra"),
                   QStringLiteral("pgcSafraTipoDocumentos")),
      pgcSafraTipoDocumentos(Subpaginas),
      tabSafraContaCorrente(
          subpagina(QStringLiteral("tabSafraContaCorrente"), QStringLiteral("Crédito em Conta Corrente"))),
      tabSafraTitulo(subpagina(QStringLiteral("tabSafraTitulo"),
                               QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"))) {}

// The slip controls and ModalidadePagamento must exist already, as they are used without a null
// test.
void TPaginaSafra::liga(ModalidadeAtual& dialogo) {
    TPaginaBanco::liga(dialogo);
    Boleto.codigo->onExit = [this] { edtSafraCodBarraTTExit(); };
    Boleto.tipo->onExit = [this] { edtSafraTipoCodBarraTTExit(); };
    Boleto.leiaute->onClick = [this] { rgpSafraTipoLayoutClick(); };
    ModalidadePagamento->onChange = [this] { cmbSafraModalidadeChange(); };
}

void TPaginaSafra::edtSafraCodBarraTTExit() {
    saidaCodigo();
}

void TPaginaSafra::edtSafraTipoCodBarraTTExit() {
    saidaTipo();
}

void TPaginaSafra::rgpSafraTipoLayoutClick() {
    leiauteBoleto();
}

// This page reacts to the payment modality, as SICOOB does, rather than calling mudaCombo for a
// form-of-payment combo.
void TPaginaSafra::cmbSafraModalidadeChange() {
    dialogo().modalidadeNovoBanco(ModalidadePagamento);
}
