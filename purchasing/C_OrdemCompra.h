#pragma once

#include "framework/C_EntryGrid5.h"

#include <memory>
#include <vector>

class QLabel;
class TOrdemCompraRegistro;

namespace report {
class Band;
class DataField;
class Image;
class Label;
class Report;
class Section;
class Shape;
} // namespace report

namespace ui {
class DateEdit;
class DBLookupComboBox;
class DBPeriodSource;
class DBPlanner;
class Label;
class Panel;
class ToolBar;
} // namespace ui

// The purchase-order calendar's components: the order row (MainTable of the
// order record), the production lines, the purchasing parameters, the state
// tool bar with its glyphs, the legend and the day planner.
class TCF_OrdemCompra : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TCF_OrdemCompra(QWidget* owner);

    // The order row every purchasing screen works on; MainTable,
    // DS_MainTable and UPD_MainTable of the browse base are its own.
    TOrdemCompraRegistro* Registro;

    ui::SpeedButton* b_enviar;
    ui::SpeedButton* btnReprogramar;
    ui::SpeedButton* btnFecharPrevisao;

    ui::Panel* Panel_Selecao;
    ui::Label* Label1;
    ui::DBLookupComboBox* DBLookupComboBox1;
    ui::Label* Label2;
    ui::DateEdit* cxDatePeriodo;

    ui::ToolBar* ToolBar2;
    ui::SpeedButton* SpeedButton1;
    ui::SpeedButton* SpeedButton2;
    ui::SpeedButton* SpeedButton3;
    ui::SpeedButton* SpeedButton4;
    // Hidden images holding the state buttons' glyphs.
    QLabel* ImageRetorna;
    QLabel* ImageFechar;
    QLabel* ImageCancelar;
    QLabel* ImageCalcular;
    QLabel* ImageAprovar;
    QLabel* ImageDesfazCalcular;

    ui::Panel* Panel_Legenda;

    ui::DBPlanner* DBPlanner2;
    ui::DBPeriodSource* DBPeriodSource1;

    db::Query* Q_Empresa;
    db::DataSource* DS_Linha;
    db::Query* Q_Parametro_Compra;
    db::Query* Q_Parametros;
    db::Query* Q_Permissao;
    // The search dialog's totals; it supplies the statement.
    db::Query* Q_TotalOrdemCompra;

    // The order printout and the approval attachment: one row per item of
    // the order, its advances, negotiated prices and payment terms.
    db::Query* Q_Relatorio;
    db::Query* Q_RelatorioAdiantamento;
    db::Query* QNegociacaoEspecie;
    db::Query* Q_Forma_Pagamento;
    // The order report (preview, e-mail, future-market acceptance) and the
    // attachment report of the approval workflow, both A4.
    report::Report* ppReport1;
    report::Report* ppReportAnexo;
    report::Image* ppImage1;          // the company logo of the order report
    report::Image* ppImageAnexo;      // and of the attachment
    report::Label* ppLabelTitulo;     // "Ordem de Compra " and the key
    report::Band* ppHeaderBand1;      // the order report's page header
    report::Band* ppGroupHeaderBand2; // the attachment's justification and item titles
    report::Shape* ppShapeJustificativa;
    report::Label* ppLabelJustificativa;
    report::DataField* ppDBMemoJustificativa;
    // The attachment's item titles, moved up when there is no justification.
    std::vector<report::Label*> ppTitulosItensAnexo;
    report::Section* ppSubReportAdiantamento; // the order report's advances
    report::Label* ppLabelPrecosNegociados;   // the negotiated prices' title

private:
    void montaSelecao();
    void montaLegenda();
    void montaPlanejador();
    void criaRelatorios();
    // The reports' statements, then each report's bands.
    void criaConsultasRelatorio();
    void montaRelatorioOrdem();
    void montaRelatorioAnexo();
    std::unique_ptr<report::Report> relatorio_, relatorioAnexo_;

public:
    ~TCF_OrdemCompra() override;
};
