#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

class QCheckBox;
class QDate;
class QVBoxLayout;
class QWidget;
class TAbaLotes;
class TF_OrdemCompraDetalhe;

namespace db {
class DataSource;
class Query;
class UpdateSql;
class Value;
} // namespace db

namespace ui {
class CxGrid;
class CxGridBandedTableView;
class CxGridTableView;
class DBMemo;
class MenuItem;
class SpeedButton;
} // namespace ui

// The lots tab's grid of the order's slaughter lots with the buttons of the
// focused lot: the slaughter schedule, the carcass weighing, the packing
// list, the reclassification, the settlement print, the invoicing release of
// a lot, and the live-weight negotiation per lot ("Peso Vivo" of the
// negotiation pages).
class TLotesGrade : public QObject {
    Q_OBJECT
public:
    TLotesGrade(TF_OrdemCompraDetalhe& detalhe, TAbaLotes& aba);

    // The tab builds its parts step by step, in the order of its controls.
    void criaConsultas();
    void criaGrade();
    void criaBotaoRomaneio();
    void montaColunas();
    QVBoxLayout* montaBotoes();
    // The lots over the prices' pages, the totals and the note under them,
    // the buttons beside.
    void montaPagina(QVBoxLayout* botoes, QWidget* totais, QWidget* aviso);
    void montaNegociacao();
    void criaAtalhoVisualizar();
    void liga();

    ui::CxGrid* cxGrid2;
    ui::CxGridTableView* cxGrid2DBTableView1;
    ui::SpeedButton* SpeedButton39; // "Cadastrar Escala de Abate"
    ui::SpeedButton* SpeedButton1;  // "Altera Preços do Lote "
    ui::SpeedButton* SpeedButton2;  // "Gera Pesagem das Carcaças", hidden until "Visualizar Tudo"
    ui::SpeedButton* SpeedButton3;  // "Imprime Romaneio de Abate"
    ui::SpeedButton* SpeedButton4;  // "Alterar Classificação"
    ui::SpeedButton* SpeedButton5;  // "Imprimir Acerto"
    QCheckBox* cbxReciboUnico;
    ui::SpeedButton* b_LiberaFaturamento;
    ui::DBMemo* DBMemo2;
    // "Peso Vivo" of the negotiation pages, per lot.
    ui::CxGrid* cxGrid6;
    ui::CxGridBandedTableView* cxGrid6DBBandedTableView1;
    ui::SpeedButton* bNegociacaoPesoVivoLote;
    ui::MenuItem* Visualizar1;

    db::Query* Q_LoteAbate;
    db::DataSource* DS_LoteAbate;
    db::UpdateSql* Upd_LoteAbate_obsAcerto;
    db::Query* Q_LoteAbateNegociacao;
    db::DataSource* DS_LoteAbateNegociacao;
    db::UpdateSql* UPDSQL_LoteAbateNefociacao;
    db::Query* Q_VerificaAcerto;
    db::Query* Q_AcertoLote;

    // The lot last clicked while exactly one lot row was selected.
    std::int64_t id_lote_abate = 0;
    // The invoicing-release button releases (true) or undoes (false).
    bool liberado_faturamento = false;

    // A lot row is on show; its key (null without one).
    bool temLote() const;
    db::Value loteAtual() const;
    // The order's slaughter lots.
    void AbreLotes();
    // The lot buttons for the focused lot.
    void AtivaBotoesLote();
    // The European Union flag is editable for a lot of an enabled property.
    void HabilitaColunaUE();
    // Posts and applies a pending lot or lot-price row.
    void GravaLotePendente();
    // The negotiation's controls follow the focused lot's release.
    void liberaDadosNegociacao(bool libera);
    // What the show arranges on the grid.
    void DefineAtalhoVisualizar(const QString& funcao);
    void ExibeBonus(bool programaBonus);
    // "Atenção! N carcaças pesadas sem preço no lote X" when the lot's prices
    // pay fewer carcasses of a weight class than were weighed, else empty.
    static QString avisoCarcacasSemPreco(const db::Value& lote);

    // Releases the focused lot for invoicing, or undoes its release, by
    // liberado_faturamento; the checks refuse with their message.
    void b_LiberaFaturamentoClick();
    void LiberaFaturamento(const db::Value& lote);
    void DesfazLiberacaoFaturamento(const db::Value& lote);
    // The checks of the release; each refuses with its message.
    void ConfereDescontosNegociados(const db::Value& ordem);
    void ConferePrecosDoLote(const db::Value& lote, bool pesoMorto);
    void ConfereQuantidadesVivoMorto(const db::Value& lote);
    // Releases the lot (true) or undoes its release, refused when another
    // session did it first.
    void MudaLiberacaoFaturamento(const db::Value& lote, bool libera);
    bool VerificaCurralNaoAlocado(std::int64_t idOrdemCompraGado, std::int64_t codigoEmpresa,
                                  const QDate& dataAbate);
    bool VerificaLoteEncerrado(std::int64_t idLoteAbate);
    void cxGrid2DBTableView1CellClick();
    void cxGrid2DBTableView1HABILITADO_UEPropertiesEditValueChanged();
    void Q_LoteAbateAfterPost();
    void SpeedButton39Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void Visualizar1Click();
    bool validarLoteEncerradoComNegociacaoOC();
    int LancarLoteAbatePreco(std::int64_t v_idOrdemCompraGado);
    void bNegociacaoPesoVivoLoteClick();
    void Q_LoteAbateNegociacaoBeforePost();
    void Q_LoteAbateNegociacaoAfterPost();
    // The dialogs of the lot buttons that belong to the schedule, the
    // reclassification and the settlement report; the lot buttons reread
    // the lots and prices after them.
    std::function<void()> AbreEscalaAbate;
    std::function<void()> AbreReclassificacao;
    std::function<void(bool reciboUnico)> AbreRelatorioAcerto;
    // The packing lists of LAYOUT_H and LAYOUT_M are reports of the form.
    std::function<void()> ImprimeRomaneioLayoutH;
    std::function<void()> ImprimeRomaneioLayoutM;

private:
    void criaConsultaLotes();
    void criaGravacaoLotes();
    void criaConsultaNegociacao();
    void criaConsultasAcerto();

    TF_OrdemCompraDetalhe& d_;
    TAbaLotes& aba_;
};
