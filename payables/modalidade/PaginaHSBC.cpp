#include "PaginaHSBC.h"
#include "ModalidadeAtual.h"
#include "payables/Modalidade_CodBarras.h"
#include "payables/Modalidade_FormaLancamento.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

TPaginaHSBC::TPaginaHSBC(ui::PageControl* paginas)
    : TPaginaBanco(paginas, QStringLiteral("HSBC"), QStringLiteral("TabHSBC"),
                   QStringLiteral("PageControl3")),
      PageControl3(Subpaginas),
      TabSheet1(subpagina(QStringLiteral("TabSheet1"), QStringLiteral("Crédito em Conta Corrente"))),
      TabSheet2(subpagina(QStringLiteral("TabSheet2"),
                          QStringLiteral("Liquidação de Títulos em Carteira de Cobrança no HSBC"))) {}

void TPaginaHSBC::liga(ModalidadeAtual& dialogo) {
    TPaginaBanco::liga(dialogo);
    Boleto.codigo->onExit = [this] { edtCodBarHSBCExit(); };
    Boleto.tipo->onExit = [this] { dbtTipoCodBarHSBCExit(); };
    Boleto.leiaute->onClick = [this] { rgTipoLayoutHSBCClick(); };
    CodigoPagamento->onExit = [this] { DBEdit11Exit(); };
    CodigoPagamento->onSearch = [this] { DBEdit11KeyDown(); };
    PesquisaCodigoPagamento->onClick = [this] { SpeedButton9Click(); };
    FormaLancamento->onChange = [this] { DBComboBox2Change(); };
    FormaLancamento->onKeyDown = [this](QKeyEvent& tecla) { return DBComboBox2KeyDown(tecla); };
}

void TPaginaHSBC::leitorMudou(bool aceso) {
    ComLed2Change(aceso);
}

void TPaginaHSBC::edtCodBarHSBCExit() {
    saidaCodigo();
}

void TPaginaHSBC::dbtTipoCodBarHSBCExit() {
    saidaTipo();
}

void TPaginaHSBC::rgTipoLayoutHSBCClick() {
    leiauteBoleto();
}

void TPaginaHSBC::DBEdit11Exit() {
    dialogo().checaCodigoPagamento(true);
}

void TPaginaHSBC::DBEdit11KeyDown() {
    teclaCodigoPagamento(true);
}

void TPaginaHSBC::SpeedButton9Click() {
    dialogo().pesquisaCodigoPagamento(CodigoPagamento, true);
}

void TPaginaHSBC::DBComboBox2Change() {
    dialogo().mudaCombo(formalancamento::Combo::HSBC, FormaLancamento);
}

// Chosen with the mouse only: every key, pressed or typed, is swallowed.
bool TPaginaHSBC::DBComboBox2KeyDown(QKeyEvent&) {
    return true;
}

void TPaginaHSBC::ComLed2Change(bool aceso) {
    legendaLeitor(Boleto.rotuloLuz, aceso);
}
