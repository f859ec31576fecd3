/*
 * Opens the save, open, print and colour dialogs with the language set to Portuguese and fails if
 * a listed English word is left in the text they show. Each parameter supplies a function that
 * builds one dialog for a temporary folder. The test body sets the language first, prepares the
 * folder, shows the dialog, waits for the file list and unfolds extra options. Only then does
 * textsOf collect the strings, which englishIn searches for the words. File dialogs are also
 * checked for Brazilian date and size formats, and each dialog is saved as a screenshot.
 */
#include "fixtures/Screenshot.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LanguageDispatcher.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Every text a user can read in a dialog: captions, hints, list and header
// entries, window titles.
QStringList textsOf(QWidget& dialog) {
    QStringList texts{dialog.windowTitle()};
    // Skips empty texts and removes the mnemonic marker. Left in, a marker inside a word would
    // hide it from the search: "Sa&ve" would not match "Save".
    auto add = [&](const QString& t) {
        if (!t.isEmpty())
            texts << QString(t).remove(u'&');
    };
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        // isVisibleTo ignores whether the dialog itself is on screen and leaves out the parts that
        // the dialog has hidden.
        if (!w->isVisibleTo(&dialog))
            continue;
        add(w->toolTip());
        // A widget is at most one of these kinds, hence the else chain. For a line edit the
        // placeholder is taken and not the content, which is input and not wording of the dialog.
        if (auto* l = qobject_cast<QLabel*>(w))
            add(l->text());
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            add(b->text());
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            add(g->title());
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            add(e->placeholderText());
        else if (auto* t = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i)
                add(t->tabText(i));
        // All entries are read, not just the current one, since the user sees them on opening the
        // list.
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i)
                add(c->itemText(i));
        // A view may have no model. The root index matters for the file dialog, whose model covers
        // the file system while the view shows one folder of it.
        if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model()) {
            const QAbstractItemModel& m = *v->model();
            const QModelIndex root = v->rootIndex();
            for (int c = 0; c < m.columnCount(root); ++c)
                add(m.headerData(c, Qt::Horizontal).toString());
            // Only the direct children of the root are read, so nothing inside a subfolder is
            // collected.
            for (int r = 0; r < m.rowCount(root); ++r)
                for (int c = 0; c < m.columnCount(root); ++c)
                    add(m.index(r, c, root).data().toString());
        }
    }
    return texts;
}

// English words of Qt's own dialogs that a Portuguese user must not meet
// ("Sat:", "Val:" and "HTML:" of the colour dialog are Portuguese as well).
const QStringList englishWords = {"Folder",
                                  "Dec",
                                  "Cancel",
                                  "Open",
                                  "Save",
                                  "File name",
                                  "Files of type",
                                  "Look in",
                                  "Name",
                                  "Size",
                                  "Type",
                                  "Date Modified",
                                  "Back",
                                  "Forward",
                                  "Parent Directory",
                                  "Create New Folder",
                                  "List View",
                                  "Detail View",
                                  "Computer",
                                  "Print",
                                  "Printer",
                                  "Properties",
                                  "Options",
                                  "Copies",
                                  "Pages",
                                  "Location",
                                  "Output file",
                                  "Collate",
                                  "Reverse",
                                  "All",
                                  "Current Page",
                                  "Selection",
                                  "Hue",
                                  "Red",
                                  "Green",
                                  "Blue",
                                  "Alpha channel",
                                  "document",
                                  "Basic colors",
                                  "Custom colors",
                                  "Pick Screen Color",
                                  "Add to Custom Colors",
                                  "Select Color",
                                  "Print range",
                                  "Page Setup",
                                  "Advanced",
                                  "Duplex Printing",
                                  "Color Mode",
                                  "Color",
                                  "Grayscale",
                                  "Paper",
                                  "Orientation",
                                  "Portrait",
                                  "Landscape",
                                  "Margins",
                                  "Page size",
                                  "Width",
                                  "Height",
                                  "Preview",
                                  "Pages per sheet",
                                  "Page order"};

// Returns one line for each pair of word and text that match, giving the full text so that a
// failure shows where the word stands. An empty list means that none was found.
QStringList englishIn(const QStringList& texts) {
    QStringList found;
    for (const QString& word : englishWords) {
        // The word must be bounded by a non-word character or an end of the text, and case counts.
        // "Copies" is found in "Copies:", but "Dec" is not found in "Decimal".
        const QRegularExpression whole(
            QStringLiteral("(^|[^\\w])%1($|[^\\w])").arg(QRegularExpression::escape(word)));
        for (const QString& t : texts)
            if (whole.match(t).hasMatch())
                found << word + QStringLiteral(" in \"") + t + u'"';
    }
    return found;
}

// One dialog to test: what names it in the test name, the printed parameter and the screenshot
// file, and open builds it for the folder it is given. The caller owns the result.
struct DialogCase {
    const char* what;
    std::function<std::unique_ptr<QDialog>(const QString& dir)> open;
    friend std::ostream& operator<<(std::ostream& o, const DialogCase& c) { return o << c.what; }
};

class QtDialogs : public ::testing::TestWithParam<DialogCase> {};

TEST_P(QtDialogs, SpeakPortugueseWithBrazilianDates) {
    ui::LanguageDispatcher dispatcher;
    // The language must be set before the dialog is built below, so that it is created with
    // Portuguese texts.
    dispatcher.setActiveLanguage(1);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("romaneio.pdf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 1536 bytes are 1.5 times 1024, so the size column has a fraction to show and the decimal
    // comma can be checked as "1,50 KiB".
    file.write(QByteArray(1536, 'x'));
    file.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pasta")));

    std::unique_ptr<QDialog> dialog = GetParam().open(dir.path());
    dialog->show();
    if (auto* files = qobject_cast<QFileDialog*>(dialog.get())) {
        // The folder's entries are read by a thread of the dialog's model.
        auto* view = files->findChild<QAbstractItemView*>(QStringLiteral("treeView"));
        // The view is looked up by the object name that Qt's own dialog gives it. The assertion
        // stops the test here, because the wait below would otherwise use a null pointer.
        ASSERT_TRUE(view);
        // The two rows are romaneio.pdf and the folder pasta. Without the wait the list could
        // still be empty when the texts are read.
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) == 2; }));
        // Detail mode shows the tree view with its size and date columns. In list mode that view
        // is hidden and textsOf would skip it.
        files->setViewMode(QFileDialog::Detail);
    }
    // The print dialog's options too.
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
        if (b->text().endsWith(QStringLiteral(">>")))
            b->click();
    // Lets the events caused by the clicks and the change of view be handled before the texts are
    // read.
    QApplication::processEvents();
    const QStringList texts = textsOf(*dialog);
    if (qobject_cast<QFileDialog*>(dialog.get())) {
        // The expected date is formatted with an explicit locale, so it does not depend on the
        // settings of the machine running the test.
        const QString modified = QLocale(QLocale::Portuguese, QLocale::Brazil)
                                     .toString(QFileInfo(file).lastModified(), QLocale::ShortFormat);
        // Checks the expected value itself: a format without slashes would not be the Brazilian
        // one, even if the dialog showed the same string.
        EXPECT_TRUE(modified.contains(u'/')) << modified.toStdString();
        EXPECT_TRUE(texts.contains(modified)) << "the date as in Brazil: " << modified.toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("1,50 KiB"))) << "the size with the decimal comma";
    }
    // Comparing the joined string with an empty one makes a failure print every match, followed by
    // all the texts collected.
    EXPECT_EQ(englishIn(texts).join(u'\n').toStdString(), "") << texts.join(u'|').toStdString();
    EXPECT_TRUE(
        fixtures::screenshot(*dialog, QStringLiteral("dialogo-qt-") + QString::fromLatin1(GetParam().what)));
    dialog->hide();
}

// The printer is created on first use, when the application object already exists; a global would
// be built before main. The print dialog only keeps a pointer to it, so it has to outlive the
// dialog, which a static does.
QPrinter& printer() {
    static QPrinter p;
    return p;
}

INSTANTIATE_TEST_SUITE_P(
    Language, QtDialogs,
    ::testing::Values(DialogCase{"save",
                                 [](const QString& dir) {
                                     auto d = ui::createFileDialog(nullptr, QStringLiteral("Salvar como PDF"),
                                                                   dir);
                                     // A native dialog has no Qt child widgets whose text could be
                                     // read. Qt wants this option set before the other properties,
                                     // so it comes first.
                                     d->setOption(QFileDialog::DontUseNativeDialog);
                                     d->setAcceptMode(QFileDialog::AcceptSave);
                                     d->setNameFilter(QStringLiteral("PDF (*.pdf)"));
                                     return std::unique_ptr<QDialog>(std::move(d));
                                 }},
                      DialogCase{"open",
                                 [](const QString& dir) {
                                     // No title is passed, so whatever title the dialog shows is
                                     // checked like its other texts.
                                     auto d = ui::createFileDialog(nullptr, QString(), dir);
                                     d->setOption(QFileDialog::DontUseNativeDialog);
                                     d->setAcceptMode(QFileDialog::AcceptOpen);
                                     d->setFileMode(QFileDialog::ExistingFile);
                                     return std::unique_ptr<QDialog>(std::move(d));
                                 }},
                      DialogCase{"print",
                                 [](const QString&) {
                                     return std::unique_ptr<QDialog>(new QPrintDialog(&printer()));
                                 }},
                      DialogCase{"colour",
                                 [](const QString&) {
                                     auto d = std::make_unique<QColorDialog>();
                                     d->setOption(QColorDialog::DontUseNativeDialog);
                                     return std::unique_ptr<QDialog>(std::move(d));
                                 }}),
    [](const auto& c) { return std::string(c.param.what); });

} // namespace
