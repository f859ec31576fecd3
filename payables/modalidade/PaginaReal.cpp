/*
 * Creates Banco Real's page with four sub-pages and routes its events. liga connects the controls
 * to the handlers below, which pass them to TPaginaBanco's helpers or to the dialog. The page has
 * two separate bank fields, the payee's bank for credits and the slip's bank, each with its own
 * check.
 */
#include "PaginaReal.h"
#include "ModalidadeAtual.h"
#include "payables/Modalidade_FormaLancamento.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

TPaginaReal::TPaginaReal(ui::PageControl* paginas)
    : TPaginaBanco(paginas, QStringLiteral("Banco Real"), QStringLiteral("TabReal"),
                   QStringLiteral("pgFormaLancReal")),
      pgFormaLancReal(Subpaginas), TabCreditoCCReal(subpagina(QStringLiteral("TabCreditoCCReal"),
                                                              QStringLiteral("Crédito em Conta Corrente"))),
      TabDupBancariaReal(subpagina(QStringLiteral("TabDupBancariaReal"),
                                   QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"))),
      TabTributoReal(subpagina(QStringLiteral("TabTributoReal"), QStringLiteral("Tributo"))),
      TabIpvaReal(subpagina(QStringLiteral("TabIpvaReal"), QStringLiteral("Ipva"))) {}

// dbeCodBancoFornReal starts as null in the header and is dereferenced here, so it must be
// assigned before this call, like the inherited controls.
void TPaginaReal::liga(ModalidadeAtual& dialogo) {
    TPaginaBanco::liga(dialogo);
    Boleto.codigo->onExit = [this] { edtCodBarRealExit(); };
    Boleto.tipo->onExit = [this] { dbtTipoCodBarRealExit(); };
    Boleto.leiaute->onClick = [this] { rgTipoLayoutRealClick(); };
    PagamentoFGTS->onClick = [this] { ckPagFGTSRealPropertiesChange(); };
    FormaLancamento->onChange = [this] { dbFormaLancamentoRealChange(); };
    dbeCodBancoFornReal->onExit = [this] { dbeCodBancoFornRealExit(); };
    // A search from the field acts as a click on the search button, but only while that button is
    // enabled, so the keyboard cannot get past a disabled search.
    dbeCodBancoFornReal->onSearch = [this] {
        if (PesquisaBancoCredito->isEnabled())
            PesquisaBancoCredito->click();
    };
    Boleto.bancoForn->onExit = [this] { dbtCodBancoFornRealExit(); };
    Boleto.pesquisaBanco->onClick = [this] { psqBancoRealClick(); };
}

void TPaginaReal::TabRealShow() {
    fonteNormal({rgTipoPessoaReal});
}

void TPaginaReal::leitorMudou(bool aceso) {
    ComLed4Change(aceso);
}

void TPaginaReal::edtCodBarRealExit() {
    saidaCodigo();
}

void TPaginaReal::dbtTipoCodBarRealExit() {
    saidaTipo();
}

void TPaginaReal::rgTipoLayoutRealClick() {
    leiauteBoleto();
}

void TPaginaReal::ckPagFGTSRealPropertiesChange() {
    dialogo().PagamentoFGTSAlterado();
}

void TPaginaReal::dbFormaLancamentoRealChange() {
    dialogo().mudaCombo(formalancamento::Combo::Real, FormaLancamento);
}

// The credit bank goes through bancoCredito with the Branda rule, whereas the slip's bank below
// goes through SlipBankCheck.
void TPaginaReal::dbeCodBancoFornRealExit() {
    dialogo().bancoCredito(dbeCodBancoFornReal, RegraBancoCredito::Branda);
}

void TPaginaReal::dbtCodBancoFornRealExit() {
    dialogo().SlipBankCheck(Boleto.bancoForn);
}

// Boleto.membro is dereferenced, so it must be set before the button can be clicked.
void TPaginaReal::psqBancoRealClick() {
    dialogo().pesquisaBancoBoleto(*Boleto.membro);
}

void TPaginaReal::ComLed4Change(bool aceso) {
    legendaLeitor(Boleto.rotuloLuz, aceso);
}
