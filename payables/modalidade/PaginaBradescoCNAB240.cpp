/*
 * Bradesco's tab for the CNAB 240 layout: it lays the PIX sub-page itself and passes nearly all
 * events on to shared code. liga connects the slip, collection, payment code and PIX controls to
 * small handlers, which call either the base page's common steps or the dialog. montaPix has to
 * run before liga, which uses the PIX key edit without a null test; the other controls wired there
 * must exist by then as well.
 */
#include "PaginaBradescoCNAB240.h"
#include "ModalidadeAtual.h"
#include "Montagem.h"
#include "payables/Modalidade_FormaLancamento.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

#include <QVBoxLayout>

using namespace montagem;

// pgFormaLancBradesco is another name for the base's Subpaginas, which exists before these members
// are initialised. The sub-pages are created in the header's declaration order.
TPaginaBradescoCNAB240::TPaginaBradescoCNAB240(ui::PageControl* paginas)
    : TPaginaBanco(paginas, QStringLiteral("Bradesco"), QStringLiteral("TabBradescoCNAB240"),
                   QStringLiteral("pgFormaLancBradesco")),
      pgFormaLancBradesco(Subpaginas),
      TabCreditoCCBradesco(
          subpagina(QStringLiteral("TabCreditoCCBradesco"), QStringLiteral("Crédito em Conta Corrente"))),
      TabDupBancariaBradesco(subpagina(QStringLiteral("TabDupBancariaBradesco"),
                                       QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"))),
      TabTributoBradesco(subpagina(QStringLiteral("TabTributoBradesco"), QStringLiteral("Tributo"))),
      TabIpvaBradeco(subpagina(QStringLiteral("TabIpvaBradeco"), QStringLiteral("Ipva"))),
      TabContasTributosComCodigoBarras(subpagina(QStringLiteral("TabContasTributosComCodigoBarras"),
                                                 QStringLiteral("Contas e Tributos com Código de Barras"))),
      TabPix(subpagina(QStringLiteral("TabPix"), QStringLiteral("Pix"))) {}

void TPaginaBradescoCNAB240::montaPix(db::DataSource* ds) {
    const ChavePix pix = linhasPix(TabPix, ds, "cxDBRG_tipo_chave_pix", "DBM_chave_pix", "DBM_pix_qrcode");
    cxDBRG_tipo_chave_pix = pix.tipo;
    DBM_chave_pix = pix.chave;
    // The same two controls are stored twice: under this page's own names for its exit check, and
    // in TipoChavePix and MemoChavePix for code that works with PIX keys without knowing the page.
    // Both pairs must point to the same controls.
    TipoChavePix = pix.tipo;
    MemoChavePix = pix.chave;
    DBM_pix_qrcode = pix.qrcode;
    // The account type is stored with two digits, 01 or 02, in the TIPO_CONTA column.
    linha(TabPix, QString(),
          {escolha(TabPix, "cxDBRG_tipo_conta_pix", QStringLiteral("Tipo de Conta"), ds, "TIPO_CONTA",
                   {QStringLiteral("Conta Corrente"), QStringLiteral("Conta Poupança")},
                   {QStringLiteral("01"), QStringLiteral("02")})});
}

// The base is linked first, and this page's handlers are set after it, so an assignment here
// replaces one the base may have made to the same event.
void TPaginaBradescoCNAB240::liga(ModalidadeAtual& dialogo) {
    TPaginaBanco::liga(dialogo);
    Boleto.codigo->onExit = [this] { edtCodBarBradescoExit(); };
    Boleto.tipo->onExit = [this] { dbtTipoCodBarBradescoExit(); };
    Boleto.leiaute->onClick = [this] { rgTipoLayoutBradescoClick(); };
    Arrecadacao.codigo->onExit = [this] { edtCodBarraBradescoCtaTriComCodigoBarraExit(); };
    // Only the first block of the typed line has an exit handler here; blocos must hold at least
    // one edit.
    Arrecadacao.blocos[0]->onExit = [this] { edtLinDig1BradescoCtaTriComCodigoBarraExit(); };
    Arrecadacao.leiaute->onClick = [this] { rgTipoLayoutBradescoCtaTriComCodigoBarraClick(); };
    CodigoPagamento->onExit = [this] { dbtCodigoPagamentoBradescoExit(); };
    CodigoPagamento->onSearch = [this] { dbtCodigoPagamentoBradescoKeyDown(); };
    PesquisaCodigoPagamento->onClick = [this] { psqCodigoPagamentoBradescoClick(); };
    FormaLancamento->onChange = [this] { DBCBFormaLancamentoBradescoChange(); };
    DBM_chave_pix->onExit = [this] { DBM_chave_pixExit(); };
}

void TPaginaBradescoCNAB240::edtCodBarBradescoExit() {
    saidaCodigo();
}

void TPaginaBradescoCNAB240::dbtTipoCodBarBradescoExit() {
    saidaTipo();
}

void TPaginaBradescoCNAB240::rgTipoLayoutBradescoClick() {
    leiauteBoleto();
}

void TPaginaBradescoCNAB240::edtCodBarraBradescoCtaTriComCodigoBarraExit() {
    saidaArrecadacao();
}

void TPaginaBradescoCNAB240::edtLinDig1BradescoCtaTriComCodigoBarraExit() {
    saidaBloco1();
}

void TPaginaBradescoCNAB240::rgTipoLayoutBradescoCtaTriComCodigoBarraClick() {
    leiauteArrecadacao();
}

void TPaginaBradescoCNAB240::dbtCodigoPagamentoBradescoExit() {
    // The false passed here is the same as in the key and search handlers below; the three must
    // agree, as they serve the same payment code edit.
    dialogo().checaCodigoPagamento(false);
}

void TPaginaBradescoCNAB240::dbtCodigoPagamentoBradescoKeyDown() {
    teclaCodigoPagamento(false);
}

void TPaginaBradescoCNAB240::psqCodigoPagamentoBradescoClick() {
    dialogo().pesquisaCodigoPagamento(CodigoPagamento, false);
}

void TPaginaBradescoCNAB240::DBCBFormaLancamentoBradescoChange() {
    // Combo::Bradesco240 keeps this page's forms apart from those of the other Bradesco page,
    // which passes Combo::Bradesco.
    dialogo().mudaCombo(formalancamento::Combo::Bradesco240, FormaLancamento);
}

// The PIX key of the PIX sub-page.
void TPaginaBradescoCNAB240::DBM_chave_pixExit() {
    // The key is checked together with its type, so both controls are handed over. The check runs
    // when the key edit is left, not when the type changes.
    dialogo().ChecaChavePix(cxDBRG_tipo_chave_pix, DBM_chave_pix);
}
