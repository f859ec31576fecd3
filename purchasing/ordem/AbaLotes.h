#pragma once

#include "platform/db/Decimal.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

class QCheckBox;
class TF_OrdemCompraDetalhe;
class TLotesGrade;
class TLotesPrecos;
class TLotesTotais;

namespace db {
class DataSource;
class Query;
} // namespace db

namespace ui {
class CxGrid;
class CxGridBandedTableView;
class CxGridTableView;
class DBMemo;
class DBText;
class Label;
class MenuItem;
class SpeedButton;
} // namespace ui

// The order detail's "Lotes Abate" tab, made of three parts: the grid of
// the order's slaughter lots with the buttons of the focused lot and the
// negotiation per lot (TLotesGrade), the focused lot's price rows on the
// weight-type pages (TLotesPrecos), and its totals with the bonuses
// (TLotesTotais). The tab builds them, ties what one part's event asks of
// another, and offers the form and the other tabs what they use.
class TAbaLotes : public QObject {
    Q_OBJECT
public:
    explicit TAbaLotes(TF_OrdemCompraDetalhe& detalhe);

    TLotesGrade& grade() { return *grade_; }
    TLotesPrecos& precos() { return *precos_; }
    TLotesTotais& totais() { return *totais_; }

private:
    TF_OrdemCompraDetalhe& d_;
    TLotesGrade* grade_;
    TLotesPrecos* precos_;
    TLotesTotais* totais_;

public:
    // What the form and the other tabs reach of the parts, under the
    // design's names.
    ui::CxGrid*& cxGrid2;
    ui::CxGridTableView*& cxGrid2DBTableView1;
    ui::SpeedButton*& SpeedButton39;
    ui::SpeedButton*& SpeedButton1;
    ui::SpeedButton*& SpeedButton2;
    ui::SpeedButton*& SpeedButton3;
    ui::SpeedButton*& SpeedButton4;
    ui::SpeedButton*& SpeedButton5;
    QCheckBox*& cbxReciboUnico;
    ui::SpeedButton*& b_LiberaFaturamento;
    ui::DBMemo*& DBMemo2;
    ui::CxGridBandedTableView*& cxGrid6DBBandedTableView1;
    ui::SpeedButton*& bNegociacaoPesoVivoLote;
    ui::MenuItem*& Visualizar1;
    db::Query*& Q_LoteAbate;
    db::DataSource*& DS_LoteAbate;
    db::Query*& Q_LoteAbateNegociacao;
    bool& liberado_faturamento;
    std::function<void(bool reciboUnico)>& AbreRelatorioAcerto;
    std::function<void()>& ImprimeRomaneioLayoutH;
    std::function<void()>& ImprimeRomaneioLayoutM;

    ui::CxGrid*& cxGrid1;
    ui::CxGridBandedTableView*& cxGrid1DBBandedTableView1;
    db::Query*& Q_LoteAbatePreco;
    bool& login_alteracao_LoteAbatePreco;
    bool& permite_alterar_precos_lote;
    double& quantidade_inicial;
    double& quantidade_anterior;
    std::function<bool(std::int64_t id_lote_abate_preco)>& PedeJustificativa;

    ui::Label*& lblFunrural;
    ui::Label*& lblCarcacasSemPreco;
    ui::DBText*& DBText15;
    ui::DBText*& DBText19;
    ui::DBText*& DBText20;
    ui::DBText*& DBTextValorComissao;
    db::Query*& Q_AdiantamentoAcerto;
    db::Query*& Q_TotalLAPreco;

    // --- the lots --------------------------------------------------------------
    void AbreLotes();
    // The focused lot's prices, totals, buttons and warning, read again.
    void cxGrid2DBTableView1FocusedRecordChanged();
    // Posts and applies a pending lot or lot-price row.
    void GravaLotePendente();
    // The negotiation's controls follow the focused lot's release.
    void liberaDadosNegociacao(bool libera);
    bool validarLoteEncerradoComNegociacaoOC();
    int LancarLoteAbatePreco(std::int64_t v_idOrdemCompraGado);
    void SpeedButton4Click();
    // What the show arranges on the tab.
    void DefineAtalhoVisualizar(const QString& funcao);
    void ExibeBonus(bool programaBonus);
    void ExibeFunrural();

    // --- lot prices --------------------------------------------------------------
    void AbrePrecosLote();
    void AplicaRegrasColunas(bool relogin);
    void LembraQuantidadeAnterior();
    bool PermiteAlterarPrecosLote(const QString& usuario);
    // The row's Funrural, which the prices work out as a decimal.
    db::Decimal CalculaFunrural();
    bool precoRecusado() const;
    void cxGrid1DBBandedTableView1CLASSIFICACAOPropertiesButtonClick();
    void cxGrid1DBBandedTableView1TIPIFICACAOPropertiesButtonClick();
    void cxGrid1DBBandedTableView1DESCRICAOPropertiesButtonClick();

    // --- totals ------------------------------------------------------------------
    void AbreTotaisLote();

private:
    void monta(db::DataSource* source);
    void liga();
};
