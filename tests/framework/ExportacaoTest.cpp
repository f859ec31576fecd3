/*
 * Pins down how exported text becomes a typed cell, how a PDF file name gets its ending and which
 * date format a cell receives. The cell cases pass a string through textCell and compare the kind,
 * then the value that belongs to that kind. The functions take plain values, so no database or
 * form is needed.
 */
#include "framework/Exportacao.h"
#include "fixtures/Printers.h"

#include <gtest/gtest.h>

namespace {

using Kind = framework::TextCell::Kind;

// The defaults let a text case name only its kind, since number and dateTime are compared only for
// a cell of the matching kind.
struct TextCase {
    QString text;
    Kind kind;
    double number = 0;
    QDateTime dateTime = {};
    friend std::ostream& operator<<(std::ostream& o, const TextCase& c) { return o << c.text.toStdString(); }
};

class TextCellTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextCellTest, TheTextDecidesTheCell) {
    const TextCase& c = GetParam();
    const framework::TextCell cell = framework::textCell(c.text);
    EXPECT_EQ(cell.kind, c.kind);
    if (c.kind == Kind::Number) {
        EXPECT_DOUBLE_EQ(cell.number, c.number);
    }
    if (c.kind == Kind::DateTime) {
        EXPECT_EQ(cell.dateTime, c.dateTime);
    }
}

// Digits decide between number and code: 15 digits are still a number, 16 are text, as a double
// keeps only 15 decimal digits for certain. A leading zero makes a code, except a single one
// standing alone or before the comma, so "0,05" is 0.05 but "0123,5" is text. Dates are read day
// first, so 01/02/2024 is 1 February, and an impossible day or hour leaves the text as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextCellTest,
    ::testing::Values(
        TextCase{"12,5", Kind::Number, 12.5}, TextCase{"-3", Kind::Number, -3},
        TextCase{" 42 ", Kind::Number, 42}, TextCase{"0", Kind::Number, 0},
        TextCase{"0,05", Kind::Number, 0.05}, TextCase{",5", Kind::Number, 0.5},
        TextCase{"123456789012345", Kind::Number, 123456789012345},
        // Codes keep every digit.
        TextCase{"00123", Kind::Text}, TextCase{"0123,5", Kind::Text},
        TextCase{"1234567890123456", Kind::Text},
        TextCase{"12345678901234567890123456789012345678901234", Kind::Text},
        // Not numbers in the workstation's notation.
        TextCase{"12.5", Kind::Text}, TextCase{"1.234,56", Kind::Text}, TextCase{"1e5", Kind::Text},
        TextCase{"", Kind::Text}, TextCase{"-", Kind::Text}, TextCase{"Nelore", Kind::Text},
        TextCase{"01/02/2024", Kind::DateTime, 0, QDateTime(QDate(2024, 2, 1), QTime(0, 0))},
        TextCase{"1/2/2024 10:30", Kind::DateTime, 0, QDateTime(QDate(2024, 2, 1), QTime(10, 30))},
        TextCase{"01/02/2024 10:30:15", Kind::DateTime, 0, QDateTime(QDate(2024, 2, 1), QTime(10, 30, 15))},
        TextCase{"31/02/2024", Kind::Text}, TextCase{"01/02/1850", Kind::Text},
        TextCase{"2024-02-01", Kind::Text}, TextCase{"01/02/2024 25:00", Kind::Text}));

// The ending is compared without regard to case and with its dot, so "a.PDF" stays and "apdf"
// becomes "apdf.pdf". Another extension is kept and added to, not replaced.
TEST(PdfFileNameTest, PdfIsAddedOnlyWhenTheNameDoesNotEndInIt) {
    const std::pair<QString, QString> cases[] = {
        {"a", "a.pdf"},
        {"a.pdf", "a.pdf"},
        {"a.PDF", "a.PDF"},
        {"/srv/acerto.Pdf", "/srv/acerto.Pdf"},
        {"acerto.xlsx", "acerto.xlsx.pdf"},
        {"a.pdf.bak", "a.pdf.bak.pdf"},
        {"apdf", "apdf.pdf"},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(framework::pdfFileName(path), expected) << path.toStdString();
}

// Midnight counts as having no time, and a single second past it is enough to bring the time into
// the format.
TEST(DateTimeFormatTest, TheTimeShowsOnlyWhenThereIsOne) {
    EXPECT_EQ(framework::dateTimeFormat(QDateTime(QDate(2024, 2, 1), QTime(0, 0))), "dd/mm/yyyy");
    EXPECT_EQ(framework::dateTimeFormat(QDateTime(QDate(2024, 2, 1), QTime(0, 0, 1))), "dd/mm/yyyy hh:mm:ss");
}

} // namespace
