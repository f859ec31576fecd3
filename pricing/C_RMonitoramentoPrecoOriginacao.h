#pragma once

#include "framework/C_Print_Form5.h"

#include <memory>

class TNumEdit;

namespace db {
class DataSource;
class Query;
} // namespace db

namespace report {
class Band;
class DataField;
class Image;
class Label;
class Report;
} // namespace report

namespace ui {
class DateEdit;
class DBLookupComboBox;
class Label;
class RadioGroup;
class SpeedButton;
} // namespace ui

// The parameters of the price monitoring report (company, slaughter dates,
// supplier, price situation), its query and its landscape report.
class TCF_RMonitoramentoPrecoOriginacao : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TCF_RMonitoramentoPrecoOriginacao(QWidget* owner);
    ~TCF_RMonitoramentoPrecoOriginacao() override;

    ui::Label* lblEmpresa;
    ui::DBLookupComboBox* DBLookupComboEmpresa;
    ui::Label* lblDataAbate;
    ui::DateEdit* cxDataAbateInicial;
    ui::Label* lblDataAbateA;
    ui::DateEdit* cxDataAbateFinal;
    ui::Label* lblFornecedorTitulo;
    TNumEdit* edtFornecedor;
    ui::SpeedButton* btnFornecedor;
    ui::Label* lblFornecedor;
    ui::RadioGroup* RdClassificacao;

    db::Query* Q_Empresa;
    db::DataSource* DS_Empresa;
    db::Query* Q_Relatorio;

    report::Report* ppRelatorio;
    report::Band* ppHeaderBand2;
    report::Image* ppImageLogo;
    report::Label* ppLabelUsuario;
    report::Label* ppLabelPrazo;
    report::DataField* ppDBTextPrazo;
    report::Label* ppLabelJustificativa;
    report::DataField* ppDBMemoJustificativa;
    // The mark of a cancelled order, under its number.
    report::DataField* ppDBTextCancelada;

    // The price situation of each item of RdClassificacao, in order.
    static QString situacaoDoItem(int item);

private:
    void montaRelatorio();
    std::unique_ptr<report::Report> relatorio_;
};
