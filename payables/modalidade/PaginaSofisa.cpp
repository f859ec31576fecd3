/*
 * Builds the Sofisa tab with its five sub-pages and routes the events of its controls to code
 * shared by the bank pages or to the dialog. The constructor makes only the tabs, and montaPix
 * lays the PIX controls and keeps them. liga then attaches the handlers; it follows the control
 * pointers without testing them, so the controls must exist before it runs. Bar code and layout
 * events end in inherited methods, while payment code and modality events reach the dialog,
 * directly or through teclaCodigoPagamento.
 */
#include "PaginaSofisa.h"
#include "ModalidadeAtual.h"
#include "Montagem.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

#include <QVBoxLayout>

using namespace montagem;

// The base is constructed first, so Subpaginas is already set when pgcSofisaTipoDocumentos copies
// it. The sub-pages are then made in the order the header declares them, whatever the order
// written here.
TPaginaSofisa::TPaginaSofisa(ui::PageControl* paginas)
    : TPaginaBanco(paginas, QStringLiteral("Sofisa"), QStringLiteral("tabSofisa"),
                   QStringLiteral("pgcSofisaTipoDocumentos")),
      pgcSofisaTipoDocumentos(Subpaginas),
      tabSofisaContaCorrente(
          subpagina(QStringLiteral("tabSofisaContaCorrente"), QStringLiteral("Crédito em Conta Corrente"))),
      tabSofisaTT(subpagina(QStringLiteral("tabSofisaTT"),
                            QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"))),
      tabSofisaContasTributosComCodigoBarras(
          subpagina(QStringLiteral("tabSofisaContasTributosComCodigoBarras"),
                    QStringLiteral("Contas e Tributos com Código de Barras"))),
      tabSofisaTributo(subpagina(QStringLiteral("tabSofisaTributo"), QStringLiteral("Tributo"))),
      tabSofisaPIX(subpagina(QStringLiteral("tabSofisaPIX"), QStringLiteral("PIX"))) {}

void TPaginaSofisa::montaPix(db::DataSource* ds) {
    const ChavePix pix = linhasPix(tabSofisaPIX, ds, "ckb_Sofisa_tipo_chave_pix", "edt_Sofisa_chave_pix",
                                   "edt_sofisa_pix_qrcode");
    ckb_Sofisa_tipo_chave_pix = pix.tipo;
    edt_Sofisa_chave_pix = pix.chave;
    // The key type and key memo are held twice, under the page's names and under the inherited
    // ones, so both names reach the same controls. The QR code edit is kept only under the page's
    // name.
    TipoChavePix = pix.tipo;
    MemoChavePix = pix.chave;
    edt_sofisa_pix_qrcode = pix.qrcode;
}

void TPaginaSofisa::liga(ModalidadeAtual& dialogo) {
    // The base goes first: where both set the same event, the assignment below is the one that
    // stays.
    TPaginaBanco::liga(dialogo);
    Boleto.codigo->onExit = [this] { edtSofisaCodBarraTTExit(); };
    Boleto.tipo->onExit = [this] { edtSofisaTipoCodBarraTTExit(); };
    Boleto.leiaute->onClick = [this] { rgpSofisaTipoLayoutClick(); };
    Arrecadacao.codigo->onExit = [this] { EdtCodBarraSofisaCtaTriComCodigoBarraExit(); };
    // Only the first block of the typed line gets an exit handler here.
    Arrecadacao.blocos[0]->onExit = [this] { EdtLinDig1SofisaCtaTriComCodigoBarraExit(); };
    Arrecadacao.leiaute->onClick = [this] { RdGTipoLayoutTributosSofisaClick(); };
    CodigoPagamento->onExit = [this] { edtSofisaTributoCodPagamentoExit(); };
    CodigoPagamento->onSearch = [this] { edtSofisaTributoCodPagamentoKeyDown(); };
    PesquisaCodigoPagamento->onClick = [this] { btnSofisaTributoCodPagamentoClick(); };
    ModalidadePagamento->onChange = [this] { cmbSofisaModalidadeChange(); };
}

void TPaginaSofisa::edtSofisaCodBarraTTExit() {
    saidaCodigo();
}

void TPaginaSofisa::edtSofisaTipoCodBarraTTExit() {
    saidaTipo();
}

void TPaginaSofisa::rgpSofisaTipoLayoutClick() {
    leiauteBoleto();
}

void TPaginaSofisa::EdtCodBarraSofisaCtaTriComCodigoBarraExit() {
    saidaArrecadacao();
}

void TPaginaSofisa::EdtLinDig1SofisaCtaTriComCodigoBarraExit() {
    saidaBloco1();
}

void TPaginaSofisa::RdGTipoLayoutTributosSofisaClick() {
    leiauteArrecadacao();
}

void TPaginaSofisa::edtSofisaTributoCodPagamentoExit() {
    dialogo().checaCodigoPagamento(false);
}

void TPaginaSofisa::edtSofisaTributoCodPagamentoKeyDown() {
    teclaCodigoPagamento(false);
}

void TPaginaSofisa::btnSofisaTributoCodPagamentoClick() {
    dialogo().pesquisaCodigoPagamento(CodigoPagamento, false);
}

void TPaginaSofisa::cmbSofisaModalidadeChange() {
    dialogo().modalidadeNovoBanco(ModalidadePagamento);
}
