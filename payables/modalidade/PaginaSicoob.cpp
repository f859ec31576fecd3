/*
 * Creates SICOOB's page with four sub-pages and routes its events. It wires slip controls, bill
 * and tax controls, the payment code, the payment modality and the FGTS box. Handlers for bar
 * codes and layouts go to TPaginaBanco's helpers, while modality and FGTS changes go straight to
 * the dialog. A reader change updates the light labels of both bar-code sets.
 */
#include "PaginaSicoob.h"
#include "ModalidadeAtual.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

TPaginaSicoob::TPaginaSicoob(ui::PageControl* paginas)
    : TPaginaBanco(paginas, QStringLiteral("SICOOB"), QStringLiteral("TbSSicoob"),
                   QStringLiteral("PgCSicoob")),
      PgCSicoob(Subpaginas), TbSCreditoCCSicoob(subpagina(QStringLiteral("TbSCreditoCCSicoob"),
                                                          QStringLiteral("Crédito em Conta Corrente"))),
      TbSDupBancariaSicoob(subpagina(QStringLiteral("TbSDupBancariaSicoob"),
                                     QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"))),
      TbSContasTributosComCodigoBarrasSicoob(
          subpagina(QStringLiteral("TbSContasTributosComCodigoBarrasSicoob"),
                    QStringLiteral("Contas e Tributos com Código de Barras"))),
      TbSTributoSicoob(subpagina(QStringLiteral("TbSTributoSicoob"), QStringLiteral("Tributo"))) {}

// All the inherited controls named here are dereferenced unchecked, so they must be built first.
// The lambdas keep this, which ties their use to the page's lifetime.
void TPaginaSicoob::liga(ModalidadeAtual& dialogo) {
    TPaginaBanco::liga(dialogo);
    Boleto.codigo->onExit = [this] { EdtCodBarraSicoobExit(); };
    Boleto.tipo->onExit = [this] { DBEdTipoCodBarSicoobExit(); };
    Boleto.leiaute->onClick = [this] { RdGTipoLayoutSicoobClick(); };
    Arrecadacao.codigo->onExit = [this] { EdtCodBarraSicoobCtaTriComCodigoBarraExit(); };
    // Leaving the first block runs saidaBloco1, a different helper from the one for the whole bar
    // code above.
    Arrecadacao.blocos[0]->onExit = [this] { EdtLinDig1SicoobCtaTriComCodigoBarraExit(); };
    Arrecadacao.leiaute->onClick = [this] { RdGTipoLayoutTributosSicoobClick(); };
    CodigoPagamento->onExit = [this] { Edt_CodigoPagamentoSicoobExit(); };
    CodigoPagamento->onSearch = [this] { Edt_CodigoPagamentoSicoobKeyDown(); };
    PesquisaCodigoPagamento->onClick = [this] { SpBCodigoPagamentoSicoobClick(); };
    ModalidadePagamento->onChange = [this] { DBLkC_ModalidadeSicoobChange(); };
    PagamentoFGTS->onClick = [this] { CkBPgtoFGTSSicoobPropertiesChange(); };
}

// One reader state feeds two labels, one for slips and one for bills and taxes, so both have to be
// refreshed to show the same thing.
void TPaginaSicoob::leitorMudou(bool aceso) {
    ComLedSicoobChange(aceso);
    ComLedCtoSicoobChange(aceso);
}

void TPaginaSicoob::EdtCodBarraSicoobExit() {
    saidaCodigo();
}

void TPaginaSicoob::DBEdTipoCodBarSicoobExit() {
    saidaTipo();
}

void TPaginaSicoob::RdGTipoLayoutSicoobClick() {
    leiauteBoleto();
}

void TPaginaSicoob::EdtCodBarraSicoobCtaTriComCodigoBarraExit() {
    saidaArrecadacao();
}

void TPaginaSicoob::EdtLinDig1SicoobCtaTriComCodigoBarraExit() {
    saidaBloco1();
}

void TPaginaSicoob::RdGTipoLayoutTributosSicoobClick() {
    leiauteArrecadacao();
}

// The exit, key and search handlers all pass false, as on Itaú's page; a change to one should be
// made in all three.
void TPaginaSicoob::Edt_CodigoPagamentoSicoobExit() {
    dialogo().checaCodigoPagamento(false);
}

void TPaginaSicoob::Edt_CodigoPagamentoSicoobKeyDown() {
    teclaCodigoPagamento(false);
}

void TPaginaSicoob::SpBCodigoPagamentoSicoobClick() {
    dialogo().pesquisaCodigoPagamento(CodigoPagamento, false);
}

// The dialog receives the modality control itself, through the same call Safra's page uses.
void TPaginaSicoob::DBLkC_ModalidadeSicoobChange() {
    dialogo().modalidadeNovoBanco(ModalidadePagamento);
}

void TPaginaSicoob::CkBPgtoFGTSSicoobPropertiesChange() {
    dialogo().PagamentoFGTSAlterado();
}

void TPaginaSicoob::ComLedSicoobChange(bool aceso) {
    legendaLeitor(Boleto.rotuloLuz, aceso);
}

void TPaginaSicoob::ComLedCtoSicoobChange(bool aceso) {
    legendaLeitor(Arrecadacao.rotuloLuz, aceso);
}
