/*
 * Asks for a format and a target file, then passes the caller's report or query to a report form
 * that the dialog creates for itself. While the dialog exists, the global F_Print_Form5 is pointed
 * at that form; destruction puts the former one back. The caller sets ppRelatorio for PDF or
 * Q_Registro for Excel before confirming, otherwise B_LocalizaClick throws.
 */
#include "U_RelatorioExportar.h"

#include "C_Print_Form5.h"
#include "Exportacao.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "runtime/Modulo.h"

#include <stdexcept>

ui::FormPointer<TF_RelatorioExportar> F_RelatorioExportar;

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* owner) : TCF_RelatorioExportar(owner) {
    b_arquivo->onClick = [this] { b_arquivoClick(); };
    FormCreate();
}

TF_RelatorioExportar::~TF_RelatorioExportar() {
    FormDestroy();
}

void TF_RelatorioExportar::FormCreate() {
    // Taken before the global is overwritten below, since FormDestroy needs it.
    anterior_ = F_Print_Form5;
    relatorio_ = new TF_Print_Form5(runtime::Application());
    F_Print_Form5 = relatorio_;
}

void TF_RelatorioExportar::FormShow() {
    TCF_RelatorioExportar::FormShow();
    // Runs at each showing, so a format picked earlier is not kept.
    cxComboFormaExportar->setItemIndex(cxComboFormaExportar->findText(QStringLiteral("Excel")));
}

void TF_RelatorioExportar::FormDestroy() {
    // The global goes back to the report form it named before this dialog.
    if (F_Print_Form5 == relatorio_)
        F_Print_Form5 = anterior_;
    // The QPointer turns null if the form was destroyed first, and deleting null does nothing.
    delete relatorio_;
}

void TF_RelatorioExportar::b_arquivoClick() {
    if (SaveDialog1->execute())
        caminho->setText(SaveDialog1->fileName());
}

void TF_RelatorioExportar::B_LocalizaClick() {
    TCF_RelatorioExportar::B_LocalizaClick();
    // A path made only of blanks counts as missing.
    if (caminho->text().trimmed().isEmpty()) {
        ui::messageDlg(
            QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"),
            ui::MsgType::Information, ui::Ok);
        caminho->setFocus();
        return;
    }
    if (!relatorio_)
        throw std::logic_error("the export dialog has lost its report form");
    const QString formato = cxComboFormaExportar->text();
    if (formato == QLatin1String("PDF")) {
        if (!ppRelatorio)
            throw std::logic_error("no report was given to export");
        relatorio_->exportar_pdf(*ppRelatorio, framework::pdfFileName(caminho->text()));
    } else if (formato == QLatin1String("Excel")) {
        if (!Q_Registro)
            throw std::logic_error("no query was given to export");
        relatorio_->exportar_excel2(*Q_Registro, caminho->text());
    }
}

VORTA_FORM(TF_RelatorioExportar) {
    return new TF_RelatorioExportar(owner);
}
