#include "Dialogs.h"

#include "ExceptionGuard.h"
#include "InterfaceLanguage.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QIdentityProxyModel>
#include <QLayout>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <algorithm>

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

bool staysOnTop(const QWidget* window) {
    return window && (window->window()->windowFlags() & Qt::WindowStaysOnTopHint);
}

class ScreenSeam : public Seam {
public:
    int message(const Message& m) override {
        const std::unique_ptr<QMessageBox> box = createMessageBox(m, activeWindow());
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

std::unique_ptr<QMessageBox> createMessageBox(const Message& m, QWidget* parent) {
    // A parentless box opens wherever the desktop likes, maybe under the
    // stay-on-top window that caused it, and the program looks frozen.
    auto box = std::make_unique<QMessageBox>(parent ? parent->window() : nullptr);
    if (staysOnTop(parent))
        box->setWindowFlag(Qt::WindowStaysOnTopHint);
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

QWidget* activeWindow() {
    QWidget* window = QApplication::activeWindow();
    if (!window || !window->isVisible())
        window = QApplication::activeModalWidget();
    return window && window->isVisible() ? window->window() : nullptr;
}

namespace {

// What a window still has to make of itself before it first opens.
class FirstOpen : public QObject {
public:
    explicit FirstOpen(QWidget& window) : QObject(&window) {}
    std::vector<std::function<void()>> builds;
};

FirstOpen* firstOpen(const QWidget& window) {
    for (QObject* child : window.children())
        if (auto* f = dynamic_cast<FirstOpen*>(child))
            return f;
    return nullptr;
}

} // namespace

void buildOnFirstOpen(QWidget& window, std::function<void()> build) {
    FirstOpen* f = firstOpen(window);
    if (!f)
        f = new FirstOpen(window);
    f->builds.push_back(std::move(build));
}

void buildForOpening(QWidget& window) {
    std::unique_ptr<FirstOpen> f(firstOpen(window));
    if (!f)
        return;
    // Taken off first: what a build shows or places does not build again.
    f->setParent(nullptr);
    for (const std::function<void()>& build : f->builds)
        build();
}

void placeOver(QWidget& window, const QWidget* caller) {
    buildForOpening(window);
    const QWidget* over =
        caller && caller->isVisible() && caller->window() != &window ? caller->window() : nullptr;
    QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    window.ensurePolished();
    if (!window.testAttribute(Qt::WA_Resized))
        window.adjustSize();
    // The size it will show with: its layout may still make it grow to what
    // its controls need.
    if (QLayout* layout = window.layout())
        layout->activate();
    // The frame the desktop adds is known once shown; a window shown before
    // keeps its frame's size.
    const QRect inner = window.geometry(), outer = window.frameGeometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    const QSize room = free.size().shrunkBy(frame);
    if (window.width() > room.width() || window.height() > room.height())
        window.resize(window.size().boundedTo(room).expandedTo(window.minimumSize()));
    QRect area(QPoint(0, 0), window.size().grownBy(frame));
    area.moveCenter(over ? over->frameGeometry().center() : free.center());
    area.moveLeft(
        std::clamp(area.left(), free.left(), std::max(free.left(), free.right() - area.width() + 1)));
    area.moveTop(std::clamp(area.top(), free.top(), std::max(free.top(), free.bottom() - area.height() + 1)));
    // Placed by its inside: the frame, unknown until shown, grows around it.
    window.setGeometry(area.marginsRemoved(frame));
}

namespace {

// A form whose show handlers change its size is placed again once shown, so
// that it stays centred over its caller and on the screen; one moved since
// is left where it is.
class PlaceAgain : public QObject {
public:
    PlaceAgain(QWidget& form, QWidget* caller)
        : QObject(&form), form_(form), caller_(caller), placed_(form.geometry()) {
        form.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object == &form_ && event->type() == QEvent::Show) {
            form_.removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { guard(&form_, [this] { again(); }); });
        }
        return false;
    }

private:
    void again() {
        // The desktop's frame may shift it by a few pixels; more is the user's.
        const bool moved = (form_.geometry().topLeft() - placed_.topLeft()).manhattanLength() > 8;
        // The frame, known now, may push the title bar or the bottom edge off
        // the screen's free area.
        const QScreen* screen = form_.screen();
        const bool outside = screen && !screen->availableGeometry().contains(form_.frameGeometry());
        if (form_.isVisible() && !moved && (form_.size() != placed_.size() || outside))
            placeOver(form_, caller_);
        deleteLater();
    }

    QWidget& form_;
    QPointer<QWidget> caller_;
    QRect placed_;
};

} // namespace

void prepareToOpen(QWidget& form) {
    buildForOpening(form);
    QWidget* caller = activeWindow();
    if (caller == &form)
        caller = nullptr;
    if (!form.testAttribute(Qt::WA_Moved)) {
        placeOver(form, caller);
        new PlaceAgain(form, caller);
    }
    // A dialog opened from a stay-on-top window would open under it.
    if (staysOnTop(caller) && !staysOnTop(&form))
        form.setWindowFlag(Qt::WindowStaysOnTopHint);
}

Seam& seam() {
    return *current();
}

std::shared_ptr<Seam> setSeam(std::shared_ptr<Seam> s) {
    std::shared_ptr<Seam> previous = current();
    current() = s ? std::move(s) : std::make_shared<ScreenSeam>();
    return previous;
}

namespace {

// A notice kept until its unit of work has ended, with the control a
// refusal sends the focus to.
struct KeptNotice {
    Message message;
    QPointer<QWidget> focus;
};

NoticesAfterTransaction*& innermostUnit() {
    static NoticesAfterTransaction* unit = nullptr;
    return unit;
}

std::vector<KeptNotice>& keptNotices() {
    static std::vector<KeptNotice> kept;
    return kept;
}

void moveFocus(QWidget* focus) {
    if (focus && focus->isEnabled() && focus->isVisible() && focus->focusPolicy() != Qt::NoFocus)
        focus->setFocus();
}

int tell(const Message& message, QWidget* focus = nullptr) {
    const NoticesAfterTransaction* unit = innermostUnit();
    if (unit && message.buttons == Ok && unit->database().transactionOpen()) {
        keptNotices().push_back({message, focus});
        return mrOk;
    }
    const int result = seam().message(message);
    moveFocus(focus);
    return result;
}

} // namespace

NoticesAfterTransaction::NoticesAfterTransaction(db::Database& database)
    : database_(database), outer_(innermostUnit()) {
    innermostUnit() = this;
}

NoticesAfterTransaction::~NoticesAfterTransaction() {
    try {
        release();
    } catch (...) {
        // Nothing may leave a destructor; a unit that ends normally has
        // released its notices already.
    }
    innermostUnit() = outer_;
}

void NoticesAfterTransaction::release() {
    if (released_)
        return;
    released_ = true;
    if (outer_ && database_.transactionOpen())
        return;
    // Shown in the order raised; one raised while they are shown joins the end.
    while (!keptNotices().empty()) {
        const KeptNotice notice = keptNotices().front();
        keptNotices().erase(keptNotices().begin());
        seam().message(notice.message);
        moveFocus(notice.focus);
    }
}

int messageDlg(const QString& text, MsgType type, Buttons buttons) {
    return tell(Message{text, type, buttons, {}});
}

int messageBox(const QString& text, const QString& caption, MsgType type, Buttons buttons) {
    return tell(Message{text, type, buttons, caption});
}

void recusa(const QString& texto, MsgType tipo, const QString& titulo, QWidget* foco) {
    tell(Message{texto, tipo, Ok, titulo}, foco);
    throw db::Abort();
}

namespace {

std::vector<QPointer<QDialog>>& modalStack() {
    static std::vector<QPointer<QDialog>> open;
    return open;
}

} // namespace

int execModal(QDialog& form) {
    prepareToOpen(form);
    modalStack().emplace_back(&form);
    const auto pop = qScopeGuard([] { modalStack().pop_back(); });
    return seam().runModal(form);
}

std::vector<QDialog*> openModalForms() {
    std::vector<QDialog*> forms;
    for (const QPointer<QDialog>& f : modalStack())
        if (f)
            forms.push_back(f.data());
    return forms;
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
