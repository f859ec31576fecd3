#include "C_DetailGrid2.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Translations.h"

namespace {

// What was typed into the focused control and is not in its field yet.
void escreveDigitado(QWidget* focused) {
    if (auto* handling = dynamic_cast<ui::FocusHandling*>(focused))
        handling->updateRecord();
}

} // namespace

TF_DetailGrid2::TF_DetailGrid2(QWidget* owner) : TF_DetailGrid5(owner) {
    B_Novo->setHint(QStringLiteral("Grava e insere um novo registro"));
    B_Grava->setHint(QStringLiteral("Grava e fecha a tela"));
    B_Sair->setHint(QStringLiteral("Fechar a tela"));
    Modifica1->setShortCut(QStringLiteral("Alt+Enter"));
    // These dialogs ask in Portuguese whatever the module's language.
    translations()->addString(QStringLiteral("IDS_0"), {QStringLiteral("Deseja excluir registro?")});
    translations()->addString(QStringLiteral("IDS_1"),
                              {QStringLiteral("Dados alterados. Deseja gravar o registro?")});
    // The descendant names the control that takes the focus first.
    FirstTabField = nullptr;
}

void TF_DetailGrid2::Novo() {
    TF_DetailGrid5::Novo();
}

void TF_DetailGrid2::Grava() {
    ExecutaOnExit();
    TF_DetailGrid5::Grava();
}

void TF_DetailGrid2::ExcluiRegistro(db::Query& MTable) {
    TF_DetailGrid5::ExcluiRegistro(MTable, true, ui::mrNo);
}

void TF_DetailGrid2::ExecutaOnExit() {
    QWidget* focused = focusWidget();
    if (qobject_cast<ui::DBLineEdit*>(focused)) {
        ui::runExit(focused);
        return;
    }
    // What was typed still counts when the row is judged or saved.
    escreveDigitado(focused);
}

void TF_DetailGrid2::beforeCloseQuestion() {
    escreveDigitado(focusWidget());
}

void TF_DetailGrid2::B_NovoClick() {
    requireInsert();
    Grava();
    Novo();
    runShowHandler();
}

void TF_DetailGrid2::B_GravaClick() {
    Grava();
    close();
}
