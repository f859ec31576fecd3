#include "PaginaItau.h"
#include "ModalidadeAtual.h"
#include "payables/Modalidade_CodBarras.h"
#include "payables/Modalidade_FormaLancamento.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

TPaginaItau::TPaginaItau(ui::PageControl* paginas)
    : TPaginaBanco(paginas, QStringLiteral("Itaú"), QStringLiteral("TabItau"),
                   QStringLiteral("pgFormaLancItau")),
      pgFormaLancItau(Subpaginas), TabCreditoCCItau(subpagina(QStringLiteral("TabCreditoCCItau"),
                                                              QStringLiteral("Crédito em Conta Corrente"))),
      TabDupBancariaItau(subpagina(QStringLiteral("TabDupBancariaItau"),
                                   QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"))),
      TabTributoItau(subpagina(QStringLiteral("TabTributoItau"), QStringLiteral("Tributo"))),
      TabIpvaItau(subpagina(QStringLiteral("TabIpvaItau"), QStringLiteral("Ipva"))),
      tbPIX(subpagina(QStringLiteral("tbPIX"), QStringLiteral("Pix"))) {}

void TPaginaItau::liga(ModalidadeAtual& dialogo) {
    TPaginaBanco::liga(dialogo);
    Boleto.codigo->onExit = [this] { edtCodBarItauExit(); };
    Boleto.tipo->onExit = [this] { dbtTipoCodBarItauExit(); };
    Boleto.leiaute->onClick = [this] { rgTipoLayoutItauClick(); };
    CodigoPagamento->onExit = [this] { dbtCodigoPagamentoItauExit(); };
    CodigoPagamento->onSearch = [this] { dbtCodigoPagamentoItauKeyDown(); };
    PesquisaCodigoPagamento->onClick = [this] { psqCodigoPagamentoItauClick(); };
    FormaLancamento->onChange = [this] { dbFormaLancamentoItauChange(); };
}

void TPaginaItau::leitorMudou(bool aceso) {
    ComLed7Change(aceso);
}

void TPaginaItau::edtCodBarItauExit() {
    saidaCodigo();
}

void TPaginaItau::dbtTipoCodBarItauExit() {
    saidaTipo();
}

void TPaginaItau::rgTipoLayoutItauClick() {
    leiauteBoleto();
}

void TPaginaItau::dbtCodigoPagamentoItauExit() {
    dialogo().checaCodigoPagamento(false);
}

void TPaginaItau::dbtCodigoPagamentoItauKeyDown() {
    teclaCodigoPagamento(false);
}

void TPaginaItau::psqCodigoPagamentoItauClick() {
    dialogo().pesquisaCodigoPagamento(CodigoPagamento, false);
}

void TPaginaItau::dbFormaLancamentoItauChange() {
    dialogo().mudaCombo(formalancamento::Combo::Itau, FormaLancamento);
}

void TPaginaItau::ComLed7Change(bool aceso) {
    legendaLeitor(Boleto.rotuloLuz, aceso);
}
