/*
 * Builds the Unibanco tab with three sub-pages and connects its controls to inherited bar code
 * rules, the dialog's form-of-payment logic and two lookups. liga attaches the handlers once the
 * controls exist. A search key in the code or document type edit presses the lookup button beside
 * it, so key and mouse share one path, which writes the pick into the dialog's current row.
 */
#include "PaginaUnibanco.h"
#include "ModalidadeAtual.h"
#include "payables/Modalidade_FormaLancamento.h"
#include "payables/Modalidade_Tributos.h"

#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

TPaginaUnibanco::TPaginaUnibanco(ui::PageControl* paginas)
    : TPaginaBanco(paginas, QStringLiteral("Unibanco"), QStringLiteral("TabUnibanco"),
                   QStringLiteral("pgFormaLancUnb")),
      pgFormaLancUnb(Subpaginas), TabCreditoCCUnb(subpagina(QStringLiteral("TabCreditoCCUnb"),
                                                            QStringLiteral("Crédito em Conta Corrente"))),
      TabDupBancariaUnb(subpagina(QStringLiteral("TabDupBancariaUnb"),
                                  QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"))),
      TabTributoUnb(subpagina(QStringLiteral("TabTributoUnb"), QStringLiteral("Tributo"))) {}

void TPaginaUnibanco::liga(ModalidadeAtual& dialogo) {
    TPaginaBanco::liga(dialogo);
    Boleto.codigo->onExit = [this] { edtCodBarUnbExit(); };
    Boleto.tipo->onExit = [this] { dbtTipoCodBarUnbExit(); };
    Boleto.leiaute->onClick = [this] { rgTipoLayoutUnbClick(); };
    FormaLancamento->onChange = [this] { dbFormaLancamentoUnbChange(); };
    // The lookup buttons and their edits start as null in the header and are followed here
    // untested, so they must be assigned before liga runs.
    psqCodPagGPSUnb->onClick = [this] { psqCodPagGPSUnbClick(); };
    psqTipoDocUnb->onClick = [this] { psqTipoDocUnbClick(); };
    dbeCodReceitaUnb->onSearch = [this] { dbeCodReceitaUnbKeyDown(); };
    dbeTipoDocUnb->onSearch = [this] { dbeTipoDocUnbKeyDown(); };
}

void TPaginaUnibanco::leitorMudou(bool aceso) {
    ComLed5Change(aceso);
}

void TPaginaUnibanco::edtCodBarUnbExit() {
    saidaCodigo();
}

void TPaginaUnibanco::dbtTipoCodBarUnbExit() {
    saidaTipo();
}

void TPaginaUnibanco::rgTipoLayoutUnbClick() {
    leiauteBoleto();
}

void TPaginaUnibanco::dbFormaLancamentoUnbChange() {
    dialogo().mudaCombo(formalancamento::Combo::Unibanco, FormaLancamento);
}

void TPaginaUnibanco::psqCodPagGPSUnbClick() {
    dbeCodReceitaUnb->setFocus();
    // This lookup and the document type one run over the same list and differ in the number
    // passed: 1 here, 3 there.
    const db::Value codigo = dialogo().pesquisa(ListaCodigosGPS(), 1, false);
    // With nothing picked, or with the row not being edited, the row stays as it was; the lookup
    // does not start an edit itself.
    if (!codigo.isNull() && dialogo().editando())
        dialogo().modalidade().field(u"CODIGO_RECEITA_TRIBUTO").setText(codigo.asText());
}

void TPaginaUnibanco::psqTipoDocUnbClick() {
    dbeTipoDocUnb->setFocus();
    const db::Value tipo = dialogo().pesquisa(ListaCodigosGPS(), 3, false);
    if (!tipo.isNull() && dialogo().editando())
        dialogo().modalidade().field(u"TIPO_DOCUMENTO").setText(tipo.asText());
}

void TPaginaUnibanco::dbeCodReceitaUnbKeyDown() {
    // A hidden button makes the key do nothing, so the lookup is open from the keyboard only where
    // it is open to the mouse.
    if (psqCodPagGPSUnb->isVisible())
        psqCodPagGPSUnb->click();
}

void TPaginaUnibanco::dbeTipoDocUnbKeyDown() {
    if (psqTipoDocUnb->isVisible())
        psqTipoDocUnb->click();
}

void TPaginaUnibanco::ComLed5Change(bool aceso) {
    // Boleto.rotuloLuz is the label that shows the reader's state; leitorMudou brings each change
    // here.
    legendaLeitor(Boleto.rotuloLuz, aceso);
}
