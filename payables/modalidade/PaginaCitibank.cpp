/*
 * Citibank's tab: slip events go to the base page's common steps, while the branch edit has its
 * own lookup and name label. Both the search and the label use the list from ListaFiliaisCitiBank,
 * and the chosen code lives in CODIGO_FILIAL of the dialog's modality query. liga needs the branch
 * controls to exist already.
 */
#include "PaginaCitibank.h"
#include "ModalidadeAtual.h"
#include "payables/Modalidade_CodBarras.h"
#include "payables/Modalidade_FormaLancamento.h"

#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

TPaginaCitibank::TPaginaCitibank(ui::PageControl* paginas)
    : TPaginaBanco(paginas, QStringLiteral("CitiBank"), QStringLiteral("TabCitibank"),
                   QStringLiteral("pgFormaLancCtb")),
      pgFormaLancCtb(Subpaginas), TabCreditoCCCtb(subpagina(QStringLiteral("TabCreditoCCCtb"),
                                                            QStringLiteral("Crédito em Conta Corrente"))),
      TabDupBancariaCtb(subpagina(QStringLiteral("TabDupBancariaCtb"),
                                  QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"))) {}

void TPaginaCitibank::liga(ModalidadeAtual& dialogo) {
    TPaginaBanco::liga(dialogo);
    Boleto.codigo->onExit = [this] { edtCodBarCtbExit(); };
    Boleto.tipo->onExit = [this] { dbtTipoCodBarCtbExit(); };
    Boleto.leiaute->onClick = [this] { rgTipoLayoutCtbClick(); };
    FormaLancamento->onChange = [this] { dbFormaLancamentoCtbChange(); };
    dbeFilialCitiBank->onExit = [this] { dbeFilialCitiBankExit(); };
    dbeFilialCitiBank->onSearch = [this] { dbeFilialCitiBankKeyDown(); };
    psqFilialCitiBank->onClick = [this] { psqFilialCitiBankClick(); };
}

void TPaginaCitibank::leitorMudou(bool aceso) {
    ComLed6Change(aceso);
}

void TPaginaCitibank::edtCodBarCtbExit() {
    saidaCodigo();
}

void TPaginaCitibank::dbtTipoCodBarCtbExit() {
    saidaTipo();
}

void TPaginaCitibank::rgTipoLayoutCtbClick() {
    leiauteBoleto();
}

void TPaginaCitibank::dbFormaLancamentoCtbChange() {
    dialogo().mudaCombo(formalancamento::Combo::Citibank, FormaLancamento);
}

void TPaginaCitibank::dbeFilialCitiBankExit() {
    db::Query& m = dialogo().modalidade();
    // The code is read from the row and not from the edit. With no code the label is cleared and
    // the database is not queried.
    if (m.field(u"CODIGO_FILIAL").asText().isEmpty()) {
        lblFilialCitiBank->clear();
        return;
    }
    db::Query q;
    // The shared list is wrapped as a subquery and filtered by its quoted alias, so the list must
    // keep the column names Código and Filial exactly, accents and case included.
    q.sql().setText(QStringLiteral("select /*PRG #6018 */ * from (\n") + ListaFiliaisCitiBank() +
                    QStringLiteral("\n) filiais where \"Código\" = :codigo_filial"));
    q.param(u"codigo_filial").setText(m.field(u"CODIGO_FILIAL").asText());
    q.open();
    // A code that the list does not hold gives a blank label and no message.
    lblFilialCitiBank->setCaption(q.isEmpty() ? QString() : q.field(u"Filial").asText());
}

void TPaginaCitibank::dbeFilialCitiBankKeyDown() {
    psqFilialCitiBank->click();
}

void TPaginaCitibank::psqFilialCitiBankClick() {
    // The edit takes the focus before the search opens, so leaving it afterwards runs
    // dbeFilialCitiBankExit, which refreshes the branch name.
    dbeFilialCitiBank->setFocus();
    const db::Value filial = dialogo().pesquisa(ListaFiliaisCitiBank(), 1, false);
    // A cancelled search returns null and keeps the old code; outside editing a pick is ignored.
    if (!filial.isNull() && dialogo().editando())
        dialogo().modalidade().field(u"CODIGO_FILIAL").setText(filial.asText());
}

void TPaginaCitibank::ComLed6Change(bool aceso) {
    legendaLeitor(Boleto.rotuloLuz, aceso);
}
