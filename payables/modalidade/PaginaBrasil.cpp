/*
 * Banco do Brasil's tab: it creates three sub-pages and routes the events of its controls to the
 * base page's slip steps or to the dialog. liga must run once the slip, FGTS and form-of-payment
 * controls exist, because it sets their events without a null test.
 */
#include "PaginaBrasil.h"
#include "ModalidadeAtual.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ExceptionGuard.h"

TPaginaBrasil::TPaginaBrasil(ui::PageControl* paginas)
    : TPaginaBanco(paginas, QStringLiteral("Banco do Brasil"), QStringLiteral("TabBrasil"),
                   QStringLiteral("pgFormaLancBB")),
      pgFormaLancBB(Subpaginas), TabCreditoCCBB(subpagina(QStringLiteral("TabCreditoCCBB"),
                                                          QStringLiteral("Crédito em Conta Corrente"))),
      TabDupBancariaBB(subpagina(QStringLiteral("TabDupBancariaBB"),
                                 QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"))),
      TabTributoBB(subpagina(QStringLiteral("TabTributoBB"), QStringLiteral("Tributo"))) {}

void TPaginaBrasil::liga(ModalidadeAtual& dialogo) {
    TPaginaBanco::liga(dialogo);
    Boleto.codigo->onExit = [this] { edtCodBarBBExit(); };
    Boleto.tipo->onExit = [this] { dbtTipoCodBarBBExit(); };
    Boleto.leiaute->onClick = [this] { rgTipoLayoutBBClick(); };
    PagamentoFGTS->onClick = [this] { cxDBCheckBox1PropertiesChange(); };
    FormaLancamento->onChange = [this] { dbFormaLancamentoChange(); };
    FormaLancamento->onKeyDown = [this](QKeyEvent& tecla) { return dbFormaLancamentoKeyDown(tecla); };
    // The signal comes when the current sub-page changes, so opening the dialog with the credit
    // sub-page already current does not run TabCreditoCCBBShow through this path.
    ui::on(pgFormaLancBB, &QTabWidget::currentChanged, this, [this] {
        if (pgFormaLancBB->currentWidget() == TabCreditoCCBB)
            TabCreditoCCBBShow();
    });
}

void TPaginaBrasil::TabBrasilShow() {
    fonteNormal({rgTipoPessoaBB});
}

void TPaginaBrasil::TabCreditoCCBBShow() {
    // Both groups start as null in the header and must be assigned before the credit sub-page is
    // first shown.
    fonteNormal({rgCamaraCompensacaoBB, rgTipoServicoBB});
}

void TPaginaBrasil::leitorMudou(bool aceso) {
    ComLed3Change(aceso);
}

void TPaginaBrasil::edtCodBarBBExit() {
    saidaCodigo();
}

void TPaginaBrasil::dbtTipoCodBarBBExit() {
    saidaTipo();
}

void TPaginaBrasil::rgTipoLayoutBBClick() {
    leiauteBoleto();
}

// The tick box itself is not read here; the dialog works out what the change means.
void TPaginaBrasil::cxDBCheckBox1PropertiesChange() {
    dialogo().PagamentoFGTSAlterado();
}

void TPaginaBrasil::dbFormaLancamentoChange() {
    // The row's fields are adjusted first and the form is shown after, so the display is built
    // from the adjusted values. This page calls the two steps directly instead of going through
    // mudaCombo.
    dialogo().AjustaCamposModalidade();
    dialogo().MostraFormaLancamento();
}

// Chosen with the mouse only: every key, pressed or typed, is swallowed.
bool TPaginaBrasil::dbFormaLancamentoKeyDown(QKeyEvent&) {
    return true;
}

void TPaginaBrasil::ComLed3Change(bool aceso) {
    legendaLeitor(Boleto.rotuloLuz, aceso);
}
