// The lots tab of the order detail: its three parts built in the order of
// the tab's controls, and the focused lot's change, which all three follow.
#include "AbaLotes.h"
#include "AbaLotesGrade.h"
#include "AbaLotesPrecos.h"
#include "AbaLotesTotais.h"

#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CxGrid.h"
#include "purchasing/U_OrdemCompraDetalhe.h"
#include "purchasing/U_OrdemCompraRegistro.h"
#include "purchasing/U_OrdemCompraRegras.h"
#include "purchasing/ordem/RomaneioOrdem.h"
#include "slaughter/Romaneio.h"

#include <QVBoxLayout>

TAbaLotes::TAbaLotes(TF_OrdemCompraDetalhe& detalhe)
    : QObject(&detalhe), d_(detalhe), grade_(new TLotesGrade(detalhe, *this)),
      precos_(new TLotesPrecos(detalhe, *this)), totais_(new TLotesTotais(detalhe, *this)),
      cxGrid2(grade_->cxGrid2), cxGrid2DBTableView1(grade_->cxGrid2DBTableView1),
      SpeedButton39(grade_->SpeedButton39), SpeedButton1(grade_->SpeedButton1),
      SpeedButton2(grade_->SpeedButton2), SpeedButton3(grade_->SpeedButton3),
      SpeedButton4(grade_->SpeedButton4), SpeedButton5(grade_->SpeedButton5),
      cbxReciboUnico(grade_->cbxReciboUnico), b_LiberaFaturamento(grade_->b_LiberaFaturamento),
      DBMemo2(grade_->DBMemo2), cxGrid6DBBandedTableView1(grade_->cxGrid6DBBandedTableView1),
      bNegociacaoPesoVivoLote(grade_->bNegociacaoPesoVivoLote), Visualizar1(grade_->Visualizar1),
      Q_LoteAbate(grade_->Q_LoteAbate), DS_LoteAbate(grade_->DS_LoteAbate),
      Q_LoteAbateNegociacao(grade_->Q_LoteAbateNegociacao),
      liberado_faturamento(grade_->liberado_faturamento), AbreRelatorioAcerto(grade_->AbreRelatorioAcerto),
      ImprimeRomaneioLayoutH(grade_->ImprimeRomaneioLayoutH),
      ImprimeRomaneioLayoutM(grade_->ImprimeRomaneioLayoutM), cxGrid1(precos_->cxGrid1),
      cxGrid1DBBandedTableView1(precos_->cxGrid1DBBandedTableView1),
      Q_LoteAbatePreco(precos_->Q_LoteAbatePreco),
      login_alteracao_LoteAbatePreco(precos_->login_alteracao_LoteAbatePreco),
      permite_alterar_precos_lote(precos_->permite_alterar_precos_lote),
      quantidade_inicial(precos_->quantidade_inicial), quantidade_anterior(precos_->quantidade_anterior),
      PedeJustificativa(precos_->PedeJustificativa), lblFunrural(totais_->lblFunrural),
      lblCarcacasSemPreco(totais_->lblCarcacasSemPreco), DBText15(totais_->DBText15),
      DBText19(totais_->DBText19), DBText20(totais_->DBText20),
      DBTextValorComissao(totais_->DBTextValorComissao), Q_AdiantamentoAcerto(totais_->Q_AdiantamentoAcerto),
      Q_TotalLAPreco(totais_->Q_TotalLAPreco) {
    monta(d_.Calendario.Registro.DS_MainTable);
    liga();
}

// The statements first, then the controls in the order the focus follows them.
void TAbaLotes::monta(db::DataSource* source) {
    grade_->criaConsultas();
    precos_->criaConsultas();
    totais_->criaConsultas();
    grade_->criaGrade();
    precos_->criaGrade();
    grade_->criaBotaoRomaneio();
    grade_->montaColunas();
    precos_->montaColunas();
    QVBoxLayout* botoes = grade_->montaBotoes();
    totais_->monta(source);
    grade_->montaPagina(botoes, totais_->pnlTotaisLote, totais_->lblCarcacasSemPreco);
    grade_->montaNegociacao();
    grade_->criaAtalhoVisualizar();
}

void TAbaLotes::liga() {
    grade_->liga();
    precos_->liga();
    totais_->liga();
    cxGrid2DBTableView1->onFocusedRecordChanged = [this] { cxGrid2DBTableView1FocusedRecordChanged(); };
    // "Altera Preços" stands among the lot buttons and changes the prices.
    SpeedButton1->onClick = [this] { precos_->SpeedButton1Click(); };
}

void TAbaLotes::cxGrid2DBTableView1FocusedRecordChanged() {
    const bool lote = grade_->temLote();
    const db::Value id = grade_->loteAtual();

    // 1. The packing list's weighings.
    const bool cabecalho = lote && d_.romaneio().dados->abreCabecalho(id.asInteger());

    // 2, 3.
    totais_->AbreAdiantamento(id);
    if (Q_LoteAbate->isOpen())
        precos_->AbrePrecosLote();

    // Weighed carcasses the prices leave out are said on the tab.
    totais_->MostraCarcacasSemPreco(lote ? TLotesGrade::avisoCarcacasSemPreco(id) : QString());

    // 4. The print button only for a lot whose packing list has a header.
    grade_->AtivaBotoesLote();
    SpeedButton3->setEnabled(cabecalho);

    // 5.
    precos_->AbreCabecasLote(id);
    totais_->AbreTotaisLote();

    // 6.
    precos_->LembraQuantidadeInicial();

    // 7.
    grade_->HabilitaColunaUE();
}

void TAbaLotes::AbreLotes() {
    grade_->AbreLotes();
}

void TAbaLotes::GravaLotePendente() {
    grade_->GravaLotePendente();
}

void TAbaLotes::liberaDadosNegociacao(bool libera) {
    grade_->liberaDadosNegociacao(libera);
}

bool TAbaLotes::validarLoteEncerradoComNegociacaoOC() {
    return grade_->validarLoteEncerradoComNegociacaoOC();
}

int TAbaLotes::LancarLoteAbatePreco(std::int64_t v_idOrdemCompraGado) {
    return grade_->LancarLoteAbatePreco(v_idOrdemCompraGado);
}

void TAbaLotes::SpeedButton4Click() {
    grade_->SpeedButton4Click();
}

void TAbaLotes::DefineAtalhoVisualizar(const QString& funcao) {
    grade_->DefineAtalhoVisualizar(funcao);
}

void TAbaLotes::ExibeBonus(bool programaBonus) {
    grade_->ExibeBonus(programaBonus);
    totais_->ExibeBonus(programaBonus);
}

void TAbaLotes::ExibeFunrural() {
    precos_->ExibeColunaFunrural();
    totais_->ExibeFunrural();
}

void TAbaLotes::AbrePrecosLote() {
    precos_->AbrePrecosLote();
}

void TAbaLotes::AplicaRegrasColunas(bool relogin) {
    precos_->AplicaRegrasColunas(relogin);
}

void TAbaLotes::LembraQuantidadeAnterior() {
    precos_->LembraQuantidadeAnterior();
}

bool TAbaLotes::PermiteAlterarPrecosLote(const QString& usuario) {
    return precos_->PermiteAlterarPrecosLote(usuario);
}

db::Decimal TAbaLotes::CalculaFunrural() {
    return precos_->CalculaFunrural();
}

bool TAbaLotes::precoRecusado() const {
    return precos_->precoRecusado();
}

void TAbaLotes::cxGrid1DBBandedTableView1CLASSIFICACAOPropertiesButtonClick() {
    precos_->cxGrid1DBBandedTableView1CLASSIFICACAOPropertiesButtonClick();
}

void TAbaLotes::cxGrid1DBBandedTableView1TIPIFICACAOPropertiesButtonClick() {
    precos_->cxGrid1DBBandedTableView1TIPIFICACAOPropertiesButtonClick();
}

void TAbaLotes::cxGrid1DBBandedTableView1DESCRICAOPropertiesButtonClick() {
    precos_->cxGrid1DBBandedTableView1DESCRICAOPropertiesButtonClick();
}

void TAbaLotes::AbreTotaisLote() {
    totais_->AbreTotaisLote();
}
