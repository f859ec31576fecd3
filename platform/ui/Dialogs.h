#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QDialog;
class QFileDialog;
class QMessageBox;
class QWidget;

namespace db {
class Database;
}

namespace ui {

enum class MsgType { Warning, Error, Information, Confirmation };

// Buttons of a message dialog and the modal results they give.
enum Button : int { Ok = 0x1, Cancel = 0x2, Yes = 0x4, No = 0x8 };
using Buttons = int;
enum ModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

struct Message {
    QString text;
    MsgType type = MsgType::Information;
    Buttons buttons = Ok;
    QString caption; // empty: the kind's standard caption
};

// What a dialog that asks for a file to save to starts with.
struct FileDialogOptions {
    QString title;
    QString filter;     // name filters separated by ";;" ("Planilhas (*.xlsx)")
    QString defaultExt; // added, without its dot, to a name typed without one
    QString fileName;
    QString initialDir;
};

// Qt's file dialog, its dates and sizes written in the default locale.
std::unique_ptr<QFileDialog> createFileDialog(QWidget* parent, const QString& title, const QString& dir = {},
                                              const QString& filter = {});

// Which application of the desktop opens a document.
enum class DocumentApp { Default, OfficeSuite };

// The one way message dialogs and modal forms reach the screen. Tests put a
// scripted seam in its place to answer questions and to act while a form is
// modal.
class Seam {
public:
    virtual ~Seam() = default;
    virtual int message(const Message& message) = 0;
    virtual int runModal(QDialog& form) = 0;
    // The file the user chose; empty when the dialog was cancelled.
    virtual QString saveFileName(const FileDialogOptions& options);
    // The existing file the user chose to read; empty when cancelled.
    virtual QString openFileName(const FileDialogOptions& options);
    // Hands a document to an application of the desktop, which runs on its
    // own; false when it could not be started.
    virtual bool openDocument(const QString& path, DocumentApp app);
};

// The seam in use; the real one by default.
Seam& seam();
// Replaces the seam (null restores the real one); returns the previous one.
std::shared_ptr<Seam> setSeam(std::shared_ptr<Seam> seam);

// The box the screen shows for a message, not shown yet; its standard buttons
// speak the interface language. Over a parent it opens centred on it, and
// above it when the parent stays on top.
std::unique_ptr<QMessageBox> createMessageBox(const Message& message, QWidget* parent = nullptr);

// The library's window the user works in, which messages and dialogs belong
// to: the active one, else the modal one on top; null when none is shown.
QWidget* activeWindow();
// Puts a window about to open centred over the caller's window (over the
// screen without one) and wholly inside the screen's available area, made
// smaller when it is bigger than that area.
void placeOver(QWidget& window, const QWidget* caller);
// Controls of a window made the first time it opens (before it is placed,
// shown or laid out), in the order given: a dialog most uses of its owner
// never open costs its controls only when it does.
void buildOnFirstOpen(QWidget& window, std::function<void()> build);
// Makes now what buildOnFirstOpen left for the window; nothing once made.
// Placing and opening a window call it; a window shown otherwise calls it
// when it becomes visible.
void buildForOpening(QWidget& window);
// What a form about to open takes from the window that opens it: its place,
// unless the form was put somewhere already, and staying on top when the
// caller does.
void prepareToOpen(QWidget& form);

int messageDlg(const QString& text, MsgType type, Buttons buttons);
// A message box with its own caption ("Atenção", ".:: Advertência ::.").
int messageBox(const QString& text, const QString& caption, MsgType type, Buttons buttons);
// Tells why the operation cannot go on and ends it (db::Abort, which the
// event guard ends silently): the caption is the type's own when empty; the
// focus moves to the control when it can take it.
[[noreturn]] void recusa(const QString& texto, MsgType tipo = MsgType::Warning, const QString& titulo = {},
                         QWidget* foco = nullptr);

// No message waits for the user while a unit of work (a save, a deletion)
// holds a transaction open on the server: the rows it wrote and locked would
// wait with the user, and every other user behind them. Inside the unit a
// notice (a message with only an OK button, a refusal's among them) raised
// while its transaction is open is kept and shown, in the order raised, once
// the unit has ended: after the rollback of a refused save, after the commit
// of a stored one; a refusal's focus moves after its notice. A notice raised
// while the transaction has not begun (the checks before the first write) is
// shown at once. A question cannot wait for its answer: a unit asks it
// before its first write or after its commit.
class NoticesAfterTransaction {
public:
    explicit NoticesAfterTransaction(db::Database& database);
    // Shows what is still kept (a unit left without release()).
    ~NoticesAfterTransaction();
    NoticesAfterTransaction(const NoticesAfterTransaction&) = delete;
    NoticesAfterTransaction& operator=(const NoticesAfterTransaction&) = delete;

    // The unit's transaction has ended: shows what was kept, unless an
    // enclosing unit's transaction is still open, whose release shows it.
    void release();
    db::Database& database() const { return database_; }

private:
    db::Database& database_;
    NoticesAfterTransaction* outer_;
    bool released_ = false;
};

int execModal(QDialog& form);
// The forms execModal shows now, the outermost first.
std::vector<QDialog*> openModalForms();
QString saveFileName(const FileDialogOptions& options);
QString openFileName(const FileDialogOptions& options);
bool openDocument(const QString& path, DocumentApp app);

// The save dialog component of a form: its settings stay between runs and
// the chosen file name is kept in options.fileName.
class SaveDialog : public QObject {
    Q_OBJECT
public:
    explicit SaveDialog(QObject* parent = nullptr) : QObject(parent) {}
    FileDialogOptions options;
    QString fileName() const { return options.fileName; }
    // True when the user chose a file.
    bool execute();
};

} // namespace ui
