#include "Dialogs.h"

#include "InterfaceLanguage.h"
#include "platform/db/Error.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

namespace ui {

namespace {

QString defaultCaption(MsgType t) {
    switch (t) {
    case MsgType::Warning:
        return QStringLiteral("Aviso");
    case MsgType::Error:
        return QStringLiteral("Erro");
    case MsgType::Information:
        return QStringLiteral("Informação");
    case MsgType::Confirmation:
        return QStringLiteral("Confirmação");
    }
    return {};
}

// QFileSystemModel writes dates and sizes in the system's locale, which a
// console session leaves at C ("18 Dec 2026"); the dialog's lists show them
// in the default one, like every other date of the library.
class DefaultLocaleFiles : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == 1 && !files->isDir(source))
            return QLocale().formattedDataSize(files->size(source));
        if (index.column() == 3)
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }
};

class ScreenSeam : public Seam {
public:
    int message(const Message& m) override {
        const std::unique_ptr<QMessageBox> box = createMessageBox(m);
        switch (box->exec()) {
        case QMessageBox::Yes:
            return mrYes;
        case QMessageBox::No:
            return mrNo;
        case QMessageBox::Ok:
            return mrOk;
        default:
            return mrCancel;
        }
    }

    int runModal(QDialog& form) override { return form.exec(); }
};

std::shared_ptr<Seam>& current() {
    static std::shared_ptr<Seam> s = std::make_shared<ScreenSeam>();
    return s;
}

} // namespace

QString Seam::saveFileName(const FileDialogOptions& options) {
    const auto dialog =
        createFileDialog(QApplication::activeWindow(), options.title, options.initialDir, options.filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // The callers ask about replacing a file themselves.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setDefaultSuffix(options.defaultExt);
    if (!options.fileName.isEmpty())
        dialog->selectFile(options.fileName);
    if (dialog->exec() != QDialog::Accepted)
        return {};
    return dialog->selectedFiles().value(0);
}

QString Seam::openFileName(const FileDialogOptions& options) {
    const auto dialog =
        createFileDialog(QApplication::activeWindow(), options.title, options.initialDir, options.filter);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    if (dialog->exec() != QDialog::Accepted)
        return {};
    return dialog->selectedFiles().value(0);
}

bool Seam::openDocument(const QString& path, DocumentApp app) {
    // Always an absolute path: the application must not read it as an option.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (app == DocumentApp::Default)
        return QDesktopServices::openUrl(QUrl::fromLocalFile(absolute));
    for (const char* program : {"soffice", "libreoffice"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(program));
        if (!found.isEmpty())
            return QProcess::startDetached(found, {absolute});
    }
    return false;
}

std::unique_ptr<QFileDialog> createFileDialog(QWidget* parent, const QString& title, const QString& dir,
                                              const QString& filter) {
    auto dialog = std::make_unique<QFileDialog>(parent, title, dir, filter);
    dialog->setProxyModel(new DefaultLocaleFiles(dialog.get()));
    return dialog;
}

std::unique_ptr<QMessageBox> createMessageBox(const Message& m) {
    auto box = std::make_unique<QMessageBox>();
    switch (m.type) {
    case MsgType::Warning:
        box->setIcon(QMessageBox::Warning);
        break;
    case MsgType::Error:
        box->setIcon(QMessageBox::Critical);
        break;
    case MsgType::Information:
        box->setIcon(QMessageBox::Information);
        break;
    case MsgType::Confirmation:
        box->setIcon(QMessageBox::Question);
        break;
    }
    box->setWindowTitle(m.caption.isEmpty() ? defaultCaption(m.type) : m.caption);
    box->setText(m.text);
    // The standard buttons the message asks for, captioned in the interface
    // language; the box lays them out by their roles.
    const std::pair<Button, QMessageBox::StandardButton> standard[] = {
        {Yes, QMessageBox::Yes}, {No, QMessageBox::No}, {Ok, QMessageBox::Ok}, {Cancel, QMessageBox::Cancel}};
    for (const auto& [button, qtButton] : standard)
        if (m.buttons & button)
            box->addButton(qtButton)->setText(buttonCaption(button));
    return box;
}

Seam& seam() {
    return *current();
}

std::shared_ptr<Seam> setSeam(std::shared_ptr<Seam> s) {
    std::shared_ptr<Seam> previous = current();
    current() = s ? std::move(s) : std::make_shared<ScreenSeam>();
    return previous;
}

int messageDlg(const QString& text, MsgType type, Buttons buttons) {
    return seam().message(Message{text, type, buttons, {}});
}

int messageBox(const QString& text, const QString& caption, MsgType type, Buttons buttons) {
    return seam().message(Message{text, type, buttons, caption});
}

void recusa(const QString& texto, MsgType tipo, const QString& titulo, QWidget* foco) {
    if (titulo.isEmpty())
        messageDlg(texto, tipo, Ok);
    else
        messageBox(texto, titulo, tipo, Ok);
    if (foco && foco->isEnabled() && foco->isVisible() && foco->focusPolicy() != Qt::NoFocus)
        foco->setFocus();
    throw db::Abort();
}

int execModal(QDialog& form) {
    return seam().runModal(form);
}

QString saveFileName(const FileDialogOptions& options) {
    return seam().saveFileName(options);
}

QString openFileName(const FileDialogOptions& options) {
    return seam().openFileName(options);
}

bool openDocument(const QString& path, DocumentApp app) {
    return seam().openDocument(path, app);
}

bool SaveDialog::execute() {
    const QString chosen = saveFileName(options);
    if (chosen.isEmpty())
        return false;
    options.fileName = chosen;
    return true;
}

} // namespace ui
