/*
 * Builds Itaú's page with its five sub-pages, fills the PIX one and routes the page's events.
 * montaPix binds the PIX controls to the data source and also publishes the key controls through
 * inherited pointers. liga attaches handlers to the slip, payment-code and form-of-payment
 * controls, which must exist by then. Those handlers hold no logic of their own and call either
 * TPaginaBanco's helpers or the dialog.
 */
#include "PaginaItau.h"
#include "ModalidadeAtual.h"
#include "Montagem.h"
#include "payables/Modalidade_FormaLancamento.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

#include <QVBoxLayout>

using namespace montagem;

// Members are initialised in the order the header declares them, so that order, not this list,
// decides the sequence in which the sub-pages are created.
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

// Creates the controls first and arranges them in rows at the end, so the order on screen follows
// the linha calls. Call it once, as a repeat would add a second set.
void TPaginaItau::montaPix(db::DataSource* ds) {
    cxTipoChave = escolha(tbPIX, "cxTipoChave", QStringLiteral("Tipo de Chave"), ds, "TIPO_CHAVE",
                          tiposChave(), codigosChave());
    memoChave = memo(tbPIX, "memoChave", ds, "CHAVE_PIX");
    // The same two controls under their inherited names, for code that knows the page only as a
    // TPaginaBanco.
    TipoChavePix = cxTipoChave;
    MemoChavePix = memoChave;
    memoQRCode = memo(tbPIX, "memoQRCode", ds, "PIX_QRCODE");
    // Position pairs caption and code: Conta Pagamento sits in the middle and stores 02, Conta
    // Poupança stores 03.
    rgTipoConta = escolha(tbPIX, "rgTipoConta", QStringLiteral("Tipo de Conta"), ds, "TIPO_CONTA",
                          {QStringLiteral("Conta Corrente"), QStringLiteral("Conta Pagamento"),
                           QStringLiteral("Conta Poupança")},
                          {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")});
    // Eleven captions and eleven codes matched by position, with gaps in the numbering: Salários
    // stores 30 and Diversos 98. An entry added to one list needs its partner at the same place in
    // the other.
    cxDBRG_itau_pix = escolha(
        tbPIX, "cxDBRG_itau_pix", QStringLiteral("Finalidade"), ds, "FINALIDADE_DOC",
        {QStringLiteral("Dividendos"), QStringLiteral("Debêntures "), QStringLiteral("Fornecedores"),
         QStringLiteral("Tributos"), QStringLiteral("Salários"), QStringLiteral("Fundos De Investimentos"),
         QStringLiteral("Sinistros De Seguros"), QStringLiteral("Despesas Viajante Em Trânsito"),
         QStringLiteral("Representantes Autorizados"), QStringLiteral("Benefícios"),
         QStringLiteral("Diversos")},
        {QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("20"), QStringLiteral("22"),
         QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("50"), QStringLiteral("60"),
         QStringLiteral("80"), QStringLiteral("90"), QStringLiteral("98")},
        4);
    linha(tbPIX, QString(), {cxTipoChave, rgTipoConta});
    linha(tbPIX, QStringLiteral("Chave"), {memoChave});
    linha(tbPIX, QStringLiteral("QR-Code"), {memoQRCode});
    linha(tbPIX, QString(), {cxDBRG_itau_pix});
}

// Every control used here is dereferenced without a test, so all of them have to be built before
// the call.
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

// Passes false, as the key and search handlers below do; HSBC's counterparts pass true.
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
