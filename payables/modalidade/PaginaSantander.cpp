/*
 * Creates Santander's page with five sub-pages and routes its events. Two sets of bar-code
 * controls are wired side by side: Boleto for slips and Arrecadacao for bills and taxes. Each set
 * has its own exit and layout helpers in TPaginaBanco, so a handler must call the helper of its
 * own set. A change of the form of payment goes to the dialog.
 */
#include "PaginaSantander.h"
#include "ModalidadeAtual.h"
#include "payables/Modalidade_FormaLancamento.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

TPaginaSantander::TPaginaSantander(ui::PageControl* paginas)
    : TPaginaBanco(paginas, QStringLiteral("Santander"), QStringLiteral("TabSantander"),
                   QStringLiteral("pgFormaLancSantander")),
      pgFormaLancSantander(Subpaginas),
      TabCreditoCCSantander(
          subpagina(QStringLiteral("TabCreditoCCSantander"), QStringLiteral("Crédito em Conta Corrente"))),
      TabDupBancariaSantander(subpagina(QStringLiteral("TabDupBancariaSantander"),
                                        QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"))),
      TabTributoSantander(subpagina(QStringLiteral("TabTributoSantander"), QStringLiteral("Tributo"))),
      TabIpvaSantander(subpagina(QStringLiteral("TabIpvaSantander"), QStringLiteral("Ipva"))),
      TabContasTributosComCodigoBarrasSantander(
          subpagina(QStringLiteral("TabContasTributosComCodigoBarrasSantander"),
                    QStringLiteral("Contas e Tributos com Código de Barras"))) {}

// Both control sets and FormaLancamento must be built before this runs. The base goes first, so
// the handlers assigned here replace any it put on the same events.
void TPaginaSantander::liga(ModalidadeAtual& dialogo) {
    TPaginaBanco::liga(dialogo);
    Boleto.codigo->onExit = [this] { edtCodBarSantanderExit(); };
    Boleto.tipo->onExit = [this] { dbtTipoCodBarSantanderExit(); };
    Boleto.leiaute->onClick = [this] { rgTipoLayoutSantanderClick(); };
    Arrecadacao.codigo->onExit = [this] { edtCodBarraSantanderCtaTriComCodigoBarraExit(); };
    // Only the first block of the typed line gets an exit handler here; blocos must therefore hold
    // at least one control.
    Arrecadacao.blocos[0]->onExit = [this] { edtLinDig1SantanderCtaTriComCodigoBarraExit(); };
    Arrecadacao.leiaute->onClick = [this] { rgTipoLayoutSantanderCtaTriComCodigoBarraClick(); };
    FormaLancamento->onChange = [this] { dbFormaLancamentoSantanderChange(); };
}

void TPaginaSantander::leitorMudou(bool aceso) {
    ComLed8Change(aceso);
}

void TPaginaSantander::edtCodBarSantanderExit() {
    saidaCodigo();
}

void TPaginaSantander::dbtTipoCodBarSantanderExit() {
    saidaTipo();
}

void TPaginaSantander::rgTipoLayoutSantanderClick() {
    leiauteBoleto();
}

void TPaginaSantander::edtCodBarraSantanderCtaTriComCodigoBarraExit() {
    saidaArrecadacao();
}

void TPaginaSantander::edtLinDig1SantanderCtaTriComCodigoBarraExit() {
    saidaBloco1();
}

void TPaginaSantander::rgTipoLayoutSantanderCtaTriComCodigoBarraClick() {
    leiauteArrecadacao();
}

// The Combo value tells the dialog which bank's combo changed, since the other bank pages call the
// same method.
void TPaginaSantander::dbFormaLancamentoSantanderChange() {
    dialogo().mudaCombo(formalancamento::Combo::Santander, FormaLancamento);
}

void TPaginaSantander::ComLed8Change(bool aceso) {
    legendaLeitor(Boleto.rotuloLuz, aceso);
}
