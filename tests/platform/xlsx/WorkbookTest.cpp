/*
 * Tests writing spreadsheets by saving them to a temporary folder and reading the file back with a
 * separate reader. The tests cover the kind and value of each cell, the errors raised for bad
 * input or a failed save, and what is left in the folder. A path is touched only by save: a book
 * dropped without it leaves an existing file as it was.
 */
#include "platform/xlsx/Workbook.h"
#include "fixtures/Printers.h"
#include "fixtures/XlsxReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using fixtures::XlsxReader;
using Kind = XlsxReader::Cell::Kind;

namespace {

class WorkbookTest : public ::testing::Test {
protected:
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Hidden files are included so that a leftover temporary file with a leading dot would be
    // noticed.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
    QTemporaryDir dir;
};

TEST_F(WorkbookTest, CellsOfEveryKindReadBackAsWritten) {
    const QString path = file("cells.xlsx");
    {
        // The inner block destroys the book before the reader opens the same path.
        xlsx::Workbook book(path);
        xlsx::Worksheet& sheet = book.addWorksheet(QStringLiteral("Relatório"));
        sheet.writeNumber(0, 0, 12.5);
        sheet.writeInteger(0, 1, 42);
        // Beyond a double's precision a whole number keeps its digits as text.
        sheet.writeInteger(0, 2, 9007199254740993);
        sheet.writeDateTime(1, 0, QDateTime(QDate(2024, 2, 1), QTime(10, 30)),
                            QStringLiteral("dd/mm/yyyy hh:mm:ss"));
        sheet.writeText(1, 1, QStringLiteral("Açougue Três Irmãos"));
        sheet.writeText(1, 2, QString());
        sheet.setColumnWidth(3, 20);
        // The second sheet is called Sheet2 even though the first has a name of its own.
        EXPECT_EQ(book.addWorksheet().name(), "Sheet2");
        book.save();
    }
    const XlsxReader read(path);
    EXPECT_EQ(read.sheetNames(), (QStringList{"Relatório", "Sheet2"}));
    // Writing takes row and column from zero, the reader takes cell names: row 0, column 1 is B1,
    // and row 1, column 0 is A2.
    EXPECT_EQ(read.cell("A1")->kind, Kind::Number);
    EXPECT_EQ(read.cell("A1")->number, 12.5);
    EXPECT_EQ(read.cell("B1")->number, 42);
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold; as a number it
    // would read back ending in 992.
    EXPECT_EQ(read.cell("C1")->kind, Kind::Text);
    EXPECT_EQ(read.cell("C1")->text, "9007199254740993");
    EXPECT_EQ(read.cell("A2")->kind, Kind::DateTime);
    EXPECT_DOUBLE_EQ(read.cell("A2")->number, fixtures::excelSerial(2024, 2, 1, 10, 30));
    EXPECT_EQ(read.cell("A2")->format, "dd/mm/yyyy hh:mm:ss");
    EXPECT_EQ(read.cell("B2")->text, "Açougue Três Irmãos");
    EXPECT_FALSE(read.cell("C2")) << "an empty text leaves the cell empty";
    // The cast drops any fraction, so only the whole part of the stored width is compared.
    EXPECT_EQ(static_cast<int>(*read.columnWidth(3)), 20);
    EXPECT_FALSE(read.columnWidth(0));
}

TEST_F(WorkbookTest, FailuresAreExceptionsAndLeaveNoFileBehind) {
    // The folder does not exist, yet creating the book and adding sheets work. The path matters
    // only when save is called.
    xlsx::Workbook book(file("nao-existe/planilha.xlsx"));
    EXPECT_THROW(book.addWorksheet(QStringLiteral("a/b")), xlsx::Error);
    xlsx::Worksheet& sheet = book.addWorksheet();
    EXPECT_THROW(sheet.writeText(-1, 0, QStringLiteral("x")), xlsx::Error);
    EXPECT_THROW(sheet.writeDateTime(0, 0, QDateTime(QDate(1899, 12, 1), QTime(0, 0)), "dd/mm/yyyy"),
                 xlsx::Error);
    EXPECT_THROW(book.save(), xlsx::Error);
    EXPECT_THROW(book.save(), xlsx::Error) << "a workbook is written once";
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(WorkbookTest, AnExistingFileIsReplacedOnlyBySaving) {
    const QString path = file("antiga.xlsx");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("antiga");
    }
    {
        xlsx::Workbook unsaved(path);
        unsaved.addWorksheet().writeText(0, 0, QStringLiteral("nova"));
    }
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "antiga");
    // Closed before the save below, since some systems refuse to replace an open file.
    old.close();
    xlsx::Workbook book(path);
    book.addWorksheet().writeText(0, 0, QStringLiteral("nova"));
    book.save();
    EXPECT_EQ(XlsxReader(path).cell("A1")->text, "nova");
    EXPECT_EQ(entries(), QStringList{"antiga.xlsx"}) << "no temporary file stays";
}

} // namespace
