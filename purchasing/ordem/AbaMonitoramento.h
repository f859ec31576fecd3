#pragma once

#include <QObject>
#include <QString>
#include <functional>

class TF_OrdemCompraDetalhe;

namespace db {
class DataSource;
class Query;
class UpdateSql;
} // namespace db

namespace ui {
class CxGrid;
class CxGridBandedTableView;
class SpeedButton;
} // namespace ui

// The order detail's "Monitoramento" tab: socio-environmental monitoring
// requests about the order's property or its receiving property, their
// consults, the request list and the answer's details, and the request
// buttons beside the monitoring numbers of "Geral" and "Propriedade
// Recebimento".
class TAbaMonitoramento : public QObject {
    Q_OBJECT
public:
    explicit TAbaMonitoramento(TF_OrdemCompraDetalhe& detalhe);

    ui::SpeedButton* btnIntegracaoNicePlanet = nullptr; // "Geral", the order's property
    ui::SpeedButton* btnSolicitacaoReceb = nullptr;     // "Propriedade Recebimento"
    ui::SpeedButton* bNovaSolicitacao = nullptr;        // "Monitoramento"
    ui::SpeedButton* btnAtualizaSolicitacao = nullptr;  // "Monitoramento"
    ui::CxGrid* grdSolicitacao = nullptr;
    ui::CxGridBandedTableView* grdSolicitacaoDBBandedTableView1 = nullptr;
    ui::CxGrid* grdMonitoramento = nullptr;
    ui::CxGridBandedTableView* grdMonitoramentoDBBandedTableView1 = nullptr;
    db::Query* Q_OrdemCompraMonitoramento = nullptr;
    db::UpdateSql* UpdateSQLOrdemCompraMonitoramento = nullptr;
    db::DataSource* DS_OrdemCompraMonitoramento = nullptr;
    db::Query* Q_Monitoramento = nullptr;
    db::DataSource* DS_Monitoramento = nullptr;
    // Opens a result link outside the system; tests put their own in its place.
    std::function<bool(const QString& endereco)> AbreEndereco;

    // The monitoring number panel, the receiving property's page and this tab
    // by the company's integration and the order's state; with the
    // integration, the order's requests are read.
    void ConfiguraMonitoramento();
    // Request or consult, by the button clicked.
    void btnIntegracaoNicePlanetClick(QObject* Sender);
    void btnAtualizaSolicitacaoClick();
    // Puts the order's properties in the work list (key 25) and reopens the
    // request list for the order.
    void AbreSolicitacoesMonitoramento();
    // The result link of the current monitoring row, when it is a web address.
    void grdMonitoramentoLinkClick();
    void Q_OrdemCompraMonitoramentoAfterInsert();
    void Q_OrdemCompraMonitoramentoAfterPost();
    void Q_OrdemCompraMonitoramentoAfterScroll();

private:
    // The tab's layout; its controls take their places as they are made.
    void monta();
    void CriaMonitoramento();
    void criaBotoesMonitoramento();
    void criaConsultaSolicitacoes();
    void criaConsultaMonitoramento();
    void montaGradesMonitoramento();
    void AtualizaBotoesMonitoramento();

    TF_OrdemCompraDetalhe& d_;
};
