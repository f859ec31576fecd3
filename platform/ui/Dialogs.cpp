#include "Dialogs.h"

#include <QDialog>
#include <QMessageBox>

namespace ui {

namespace {

class ScreenSeam : public Seam {
public:
    int message(const Message& m) override {
        QMessageBox box;
        switch (m.type) {
        case MsgType::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case MsgType::Error:
            box.setIcon(QMessageBox::Critical);
            break;
        case MsgType::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MsgType::Confirmation:
            box.setIcon(QMessageBox::Question);
            break;
        }
        box.setWindowTitle(m.caption.isEmpty() ? defaultCaption(m.type) : m.caption);
        box.setText(m.text);
        QMessageBox::StandardButtons buttons;
        if (m.buttons & Yes)
            buttons |= QMessageBox::Yes;
        if (m.buttons & No)
            buttons |= QMessageBox::No;
        if (m.buttons & Ok)
            buttons |= QMessageBox::Ok;
        if (m.buttons & Cancel)
            buttons |= QMessageBox::Cancel;
        box.setStandardButtons(buttons);
        switch (box.exec()) {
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

private:
    static QString defaultCaption(MsgType t) {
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
};

std::shared_ptr<Seam>& current() {
    static std::shared_ptr<Seam> s = std::make_shared<ScreenSeam>();
    return s;
}

} // namespace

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

int execModal(QDialog& form) {
    return seam().runModal(form);
}

} // namespace ui
