/*
 * Builds a modal dialog on the stack, runs it through execModal and turns the result code into the
 * returned text. The button callbacks only end the dialog; the text is read afterwards, while the
 * edit box still exists as a child of the dialog.
 */
#include "InputBox.h"

#include "Controls.h"
#include "Dialogs.h"
#include "InterfaceLanguage.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ui {

QString inputBox(const QString& caption, const QString& prompt, const QString& defaultValue) {
    QDialog box(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    box.setObjectName(QStringLiteral("InputBox"));
    box.setWindowTitle(caption);
    auto* label = new Label(prompt, &box);
    auto* edit = new Edit(&box);
    edit->setObjectName(QStringLiteral("Edit"));
    edit->setText(defaultValue);
    edit->selectAll();
    auto* ok = new PushButton(buttonCaption(Ok), &box);
    ok->setObjectName(QStringLiteral("B_OK"));
    auto* cancel = new PushButton(buttonCaption(Cancel), &box);
    cancel->setObjectName(QStringLiteral("B_Cancel"));
    // Enter in the edit box confirms, as a prompt's default button does.
    ok->setDefault(true);
    ok->onClick = [&box] { box.done(mrOk); };
    cancel->onClick = [&box] { box.done(mrCancel); };
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addLayout(buttons);
    box.resize(320, box.sizeHint().height());
    edit->setFocus();
    // Any result but mrOk drops what was typed. An edit box emptied and confirmed returns an empty
    // string, and a caller cannot tell Cancel from OK on an unchanged text.
    return execModal(box) == mrOk ? edit->text() : defaultValue;
}

} // namespace ui
