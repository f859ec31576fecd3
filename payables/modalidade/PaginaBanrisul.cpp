#include "PaginaBanrisul.h"
#include "ModalidadeAtual.h"
#include "payables/Modalidade_CodBarras.h"
#include "payables/Modalidade_FormaLancamento.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

TPaginaBanrisul::TPaginaBanrisul(ui::PageControl* paginas)
    : TPaginaBanco(paginas, QStringLiteral("Banrisul"), QStringLiteral("tabBanrisul"),
                   QStringLiteral("pgcBanrisulTipoDocumentos")),
      pgcBanrisulTipoDocumentos(Subpaginas),
      tabBanrisulContaCorrente(
          subpagina(QStringLiteral("tabBanrisulContaCorrente"), QStringLiteral("Crédito em Conta Corrente"))),
      tabBanrisulTT(subpagina(QStringLiteral("tabBanrisulTT"),
                              QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"))),
      tabBanrisulContasTributosComCodigoBarras(
          subpagina(QStringLiteral("tabBanrisulContasTributosComCodigoBarras"),
                    QStringLiteral("Contas e Tributos com Código de Barras"))),
      tabBanrisulTributo(subpagina(QStringLiteral("tabBanrisulTributo"), QStringLiteral("Tributo"))) {}

void TPaginaBanrisul::liga(ModalidadeAtual& dialogo) {
    TPaginaBanco::liga(dialogo);
    Boleto.codigo->onExit = [this] { edtBanrisulCodBarraTTExit(); };
    Boleto.tipo->onExit = [this] { edtBanrisulTipoCodBarraTTExit(); };
    Boleto.leiaute->onClick = [this] { rgpBanrisulTipoLayoutClick(); };
    Arrecadacao.codigo->onExit = [this] { EdtCodBarraBanrisulCtaTriComCodigoBarraExit(); };
    Arrecadacao.blocos[0]->onExit = [this] { EdtLinDig1BanrisulCtaTriComCodigoBarraExit(); };
    Arrecadacao.leiaute->onClick = [this] { RdGTipoLayoutTributosBanrisulClick(); };
    CodigoPagamento->onExit = [this] { edtBanrisulTributoCodPagamentoExit(); };
    CodigoPagamento->onSearch = [this] { edtBanrisulTributoCodPagamentoKeyDown(); };
    PesquisaCodigoPagamento->onClick = [this] { btnBanrisulTributoCodPagamentoClick(); };
    ModalidadePagamento->onChange = [this] { cmbBanrisulModalidadeChange(); };
}

void TPaginaBanrisul::edtBanrisulCodBarraTTExit() {
    saidaCodigo();
}

void TPaginaBanrisul::edtBanrisulTipoCodBarraTTExit() {
    saidaTipo();
}

void TPaginaBanrisul::rgpBanrisulTipoLayoutClick() {
    leiauteBoleto();
}

void TPaginaBanrisul::EdtCodBarraBanrisulCtaTriComCodigoBarraExit() {
    saidaArrecadacao();
}

void TPaginaBanrisul::EdtLinDig1BanrisulCtaTriComCodigoBarraExit() {
    saidaBloco1();
}

void TPaginaBanrisul::RdGTipoLayoutTributosBanrisulClick() {
    leiauteArrecadacao();
}

void TPaginaBanrisul::edtBanrisulTributoCodPagamentoExit() {
    dialogo().checaCodigoPagamento(false);
}

void TPaginaBanrisul::edtBanrisulTributoCodPagamentoKeyDown() {
    teclaCodigoPagamento(false);
}

void TPaginaBanrisul::btnBanrisulTributoCodPagamentoClick() {
    dialogo().pesquisaCodigoPagamento(CodigoPagamento, false);
}

void TPaginaBanrisul::cmbBanrisulModalidadeChange() {
    dialogo().modalidadeNovoBanco(ModalidadePagamento);
}
