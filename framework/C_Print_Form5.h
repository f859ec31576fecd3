#pragma once

#include "C_Form5.h"
#include "platform/ui/FormPointer.h"

#include <functional>
#include <memory>

namespace db {
class Field;
class Query;
} // namespace db

namespace report {
class Report;
}

namespace ui {
class PrintDialog;
}

namespace xlsx {
class Workbook;
}

// The base of every report parameter window: a tool bar to view, print and
// leave above the descendant's parameters, a guard against a second click on
// view or print while the first still runs, the preview, and the exports of a
// query to a spreadsheet and of a report to a PDF file. A descendant sets its
// own size with setFixedSize.
class TF_Print_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget* owner);
    ~TF_Print_Form5() override;

    ui::SpeedButton* B_Visualiza;
    ui::SpeedButton* B_Imprime;
    ui::SpeedButton* B_Exportar;
    ui::SpeedButton* B_Envia;
    ui::SpeedButton* B_Sair;
    ui::PrintDialog* PrintDialog1;
    // The workbook exportar_excel2 is writing; empty between exports.
    std::unique_ptr<xlsx::Workbook> XLS;

    // A guarded click is running.
    bool BotaoClicado = false;
    // The click handlers of view and print that the guard calls.
    std::function<void()> EventoVisualizaFilho;
    std::function<void()> EventoImprimeFilho;

    // Descendants replace these with their report.
    virtual void B_VisualizaClick() {}
    virtual void B_ImprimeClick() {}
    virtual void B_SairClick();
    void B_ConfiguraClick();
    void ToolButton6Click();

    // Shows the report in the preview window.
    void Preview(report::Report& report);

    // The rows of the query as a workbook: the text of each value decides
    // whether its cell is a number, a date or a text.
    void exportar_excel(db::Query& Q_Registro, const QString& caminho, int NumeroTotalColunas);
    // The rows of the query as the sheet "Relatório": the field's type decides
    // the cell's; offers to open the file afterwards.
    void exportar_excel2(db::Query& Q_Registro, const QString& caminho);
    void exportar_pdf(report::Report& ppRelatorio, const QString& caminho);
    // Asks for the format and the file, and exports.
    void exportar_relatorio(db::Query* Q_Registro, report::Report* ppRelatorio, int NumeroTotalColunas);

    // Opens an exported file in a spreadsheet application.
    void AbrePlanilha(const QString& caminho);
    bool AbreNoExcel(const QString& caminho);
    bool AbreNoOpenOffice(const QString& caminho);

protected:
    // Puts the guard around the click handlers bound to view and print. A
    // descendant that binds other handlers calls it again afterwards.
    void FormCreate();
    bool FormKeyPress(QKeyEvent& event) override;

    void VisualizaProtegido();
    void ImprimeProtegido();

private:
    // The guard's handler on a button; a type of its own, so that it is
    // recognised when the guard is installed again.
    struct Protegido {
        TF_Print_Form5* form;
        void (TF_Print_Form5::*wrapper)();
        void operator()() const { (form->*wrapper)(); }
    };
    void protege(ui::SpeedButton* button, std::function<void()> TF_Print_Form5::*evento,
                 void (TF_Print_Form5::*wrapper)());
    void executaProtegido(std::function<void()> handler);
    // False when the file exists and the user keeps it.
    bool sobrescreve(const QString& caminho);
};

extern ui::FormPointer<TF_Print_Form5> F_Print_Form5;
