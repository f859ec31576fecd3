#include "PaginaBradesco.h"
#include "ModalidadeAtual.h"
#include "payables/Modalidade_CodBarras.h"
#include "payables/Modalidade_FormaLancamento.h"

#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

TPaginaBradesco::TPaginaBradesco(ui::PageControl* paginas)
    : TPaginaBanco(paginas, QStringLiteral("Bradesco"), QStringLiteral("TabBradesco"),
                   QStringLiteral("PageControl2")),
      PageControl2(Subpaginas),
      TabSheet_cc(subpagina(QStringLiteral("TabSheet_cc"), QStringLiteral("Crédito em Conta Corrente"))),
      TabSheet_doc(
          subpagina(QStringLiteral("TabSheet_doc"), QStringLiteral("DOC - Documento de Ordem de Crédito"))),
      TabSheet_terceiro(subpagina(QStringLiteral("TabSheet_terceiro"), QStringLiteral("Título de Terceiro"))),
      TabSheet_ChequeOp(subpagina(QStringLiteral("TabSheet_ChequeOp"), QStringLiteral("Cheque OP"))),
      TabDDA(subpagina(QStringLiteral("TabDDA"), QStringLiteral("Rastreamento de Títulos (DDA)"))) {}

void TPaginaBradesco::liga(ModalidadeAtual& dialogo) {
    TPaginaBanco::liga(dialogo);
    Boleto.codigo->onExit = [this] { ed_Codigo_BarraExit(); };
    Boleto.tipo->onExit = [this] { dbtTipoCodBarExit(); };
    Boleto.leiaute->onClick = [this] { rg_Linha_BarraClick(); };
    FormaLancamento->onChange = [this] { DBComboBox1Change(); };
    FormaLancamento->onKeyDown = [this](QKeyEvent& tecla) { return DBComboBox1KeyDown(tecla); };
}

void TPaginaBradesco::leitorMudou(bool aceso) {
    ComLed1Change(aceso);
}

void TPaginaBradesco::ed_Codigo_BarraExit() {
    saidaCodigo();
}

void TPaginaBradesco::dbtTipoCodBarExit() {
    saidaTipo();
}

// The label follows the choice; a slip whose bank is typed is checked
// first, which reloads the field grid.
void TPaginaBradesco::rg_Linha_BarraClick() {
    ui::RadioGroup* r = Boleto.leiaute;
    if (ui::Label* l = Boleto.rotuloLeiaute; l && r->itemIndex() >= 0)
        l->setCaption(r->items().at(r->itemIndex()));
    if (!dialogo().editando() || dialogo().modalidade().field(u"CODIGO_BANCO_FORNECEDOR").isNull())
        dialogo().CarregaGridCamposBoleto();
    else
        dialogo().SlipBankCheck(Boleto.bancoForn);
}

void TPaginaBradesco::DBComboBox1Change() {
    dialogo().mudaCombo(formalancamento::Combo::Bradesco, FormaLancamento);
}

// Chosen with the mouse only: every key, pressed or typed, is swallowed.
bool TPaginaBradesco::DBComboBox1KeyDown(QKeyEvent&) {
    return true;
}

void TPaginaBradesco::ComLed1Change(bool aceso) {
    legendaLeitor(Boleto.rotuloLuz, aceso);
}
