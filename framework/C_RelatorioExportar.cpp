/*
 * Builds the export dialog on top of its base form: a format list, a path edit with a "..." button
 * and a save dialog, placed in the inherited client area. The export itself is not done here.
 */
#include "C_RelatorioExportar.h"

#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

#include <QGridLayout>

TCF_RelatorioExportar::TCF_RelatorioExportar(QWidget* owner)
    : TF_Consult_Form5(owner), Label1(new ui::Label(QStringLiteral("Formato"), ClientArea)),
      cxComboFormaExportar(new ui::ComboBox(ClientArea)),
      Label2(new ui::Label(QStringLiteral("Caminho"), ClientArea)), caminho(new ui::Edit(ClientArea)),
      b_arquivo(new ui::PushButton(QStringLiteral("..."), ClientArea)),
      SaveDialog1(new ui::SaveDialog(this)) {
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    setWindowTitle(QStringLiteral("Exportar"));
    resize(489, 168);
    // The base form's B_Localiza serves as the save button here, so its caption and hint are
    // replaced.
    B_Localiza->setCaption(QStringLiteral("&Salvar"));
    B_Localiza->setHint(QStringLiteral("Salvar"));
    b_detalhe->hide();
    b_imprime->hide();

    Label1->setObjectName(QStringLiteral("Label1"));
    cxComboFormaExportar->setObjectName(QStringLiteral("cxComboFormaExportar"));
    cxComboFormaExportar->setItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
    Label2->setObjectName(QStringLiteral("Label2"));
    caminho->setObjectName(QStringLiteral("caminho"));
    b_arquivo->setObjectName(QStringLiteral("b_arquivo"));
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->options.defaultExt = QStringLiteral("xlsx");

    auto* grade = new QGridLayout;
    grade->addWidget(Label1, 0, 0);
    grade->addWidget(cxComboFormaExportar, 0, 1);
    grade->addWidget(Label2, 1, 0);
    grade->addWidget(caminho, 1, 1);
    grade->addWidget(b_arquivo, 1, 2);
    // Extra window width goes to the format list and the path edit, not to the captions or the
    // button.
    grade->setColumnStretch(1, 1);
    ClientLayout->addLayout(grade);
    // Takes the spare height below the grid, so the rows stay at the top.
    ClientLayout->addStretch(1);
}
