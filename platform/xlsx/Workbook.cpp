/*
 * Collects sheets, cells and formats in a libxlsxwriter workbook, which save() closes into a
 * temporary file and then renames over the target. Worksheets hold plain pointers into the
 * library's workbook, so they may be written to only until save() frees it. Library error codes
 * and out-of-range rows or columns are turned into Error.
 */
#include "Workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <xlsxwriter.h>

namespace xlsx {

namespace {

void check(lxw_error error, const char* what) {
    if (error != LXW_NO_ERROR)
        throw Error(std::string(what) + ": " + lxw_strerror(error));
}

// Checked before the cast, since a negative int would turn into a huge unsigned row.
lxw_row_t rowOf(int row) {
    if (row < 0 || row >= LXW_ROW_MAX)
        throw Error("row out of range: " + std::to_string(row));
    return static_cast<lxw_row_t>(row);
}

// The library's column type has 16 bits, so an unchecked 65536 would wrap round to column 0.
lxw_col_t columnOf(int column) {
    if (column < 0 || column >= LXW_COL_MAX)
        throw Error("column out of range: " + std::to_string(column));
    return static_cast<lxw_col_t>(column);
}

// Beside the target, so that the finished file can take its place in one step.
QString temporaryBeside(const QString& path) {
    // For report.xlsx this gives .report.xlsx. followed by 16 hex digits and .tmp; the random part
    // keeps two writers of the same target apart.
    const QFileInfo target(path);
    return target.dir().filePath(
        QStringLiteral(".%1.%2.tmp")
            .arg(target.fileName())
            .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0')));
}

} // namespace

// --- Worksheet ------------------------------------------------------------------

void Worksheet::writeNumber(int row, int column, double value) {
    if (!std::isfinite(value))
        throw Error("a cell cannot hold " + std::to_string(value));
    check(worksheet_write_number(sheet_, rowOf(row), columnOf(column), value, nullptr), "writing a number");
}

void Worksheet::writeInteger(int row, int column, std::int64_t value) {
    // 9007199254740992 (2^53) still goes in as a number, while 9007199254740993, which no double
    // can represent, becomes text.
    constexpr std::int64_t exact = std::int64_t{1} << 53;
    if (value > exact || value < -exact)
        writeText(row, column, QString::number(value));
    else
        writeNumber(row, column, static_cast<double>(value));
}

void Worksheet::writeDateTime(int row, int column, const QDateTime& value, const QString& numberFormat) {
    if (!holdsDate(value))
        throw Error("a cell cannot hold the date " + value.toString(Qt::ISODate).toStdString());
    const QDate d = value.date();
    const QTime t = value.time();
    // Milliseconds travel as a fraction of the seconds: 5 s and 250 ms become 5.25.
    lxw_datetime dt{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
    check(worksheet_write_datetime(sheet_, rowOf(row), columnOf(column), &dt,
                                   book_->numberFormat(numberFormat)),
          "writing a date");
}

void Worksheet::writeText(int row, int column, const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    check(worksheet_write_string(sheet_, rowOf(row), columnOf(column), utf8.constData(), nullptr),
          "writing a text");
}

void Worksheet::setColumnWidth(int column, double width) {
    const lxw_col_t c = columnOf(column);
    check(worksheet_set_column(sheet_, c, c, width, nullptr), "setting a column width");
}

bool Worksheet::holdsDate(const QDateTime& value) {
    return value.isValid() && value.date().year() >= 1900 && value.date().year() <= 9999;
}

// --- Workbook -------------------------------------------------------------------

Workbook::Workbook(QString path)
    : path_(std::move(path)), temporary_(temporaryBeside(path_)),
      book_(workbook_new(QFile::encodeName(temporary_).constData())) {
    if (!book_)
        throw Error("cannot create a workbook");
}

Workbook::~Workbook() {
    // Null once save() has handed the workbook to workbook_close(), which frees it; freeing it
    // here as well would be a double free.
    if (book_)
        lxw_workbook_free(book_);
}

// The gate for whatever needs the library's workbook: after save() it throws instead of passing on
// a null pointer.
lxw_workbook* Workbook::open() const {
    if (!book_)
        throw Error("the workbook was already written");
    return book_;
}

Worksheet& Workbook::addWorksheet(const QString& name) {
    lxw_workbook* book = open();
    const QByteArray utf8 = name.toUtf8();
    if (!name.isEmpty())
        check(workbook_validate_sheet_name(book, utf8.constData()), "naming a worksheet");
    lxw_worksheet* sheet = workbook_add_worksheet(book, name.isEmpty() ? nullptr : utf8.constData());
    if (!sheet)
        throw Error("cannot add a worksheet");
    // Reads back the name the library chose, so that name() is right for default sheets too.
    const QString actual = name.isEmpty() ? QString::fromUtf8(sheet->name) : name;
    // Each sheet is allocated on its own, so references returned earlier stay valid when the
    // vector grows.
    sheets_.push_back(std::unique_ptr<Worksheet>(new Worksheet(*this, sheet, actual)));
    return *sheets_.back();
}

lxw_format* Workbook::numberFormat(const QString& format) {
    // One library format per distinct format string, however many cells use it; the pointers
    // belong to the workbook and are not freed here.
    if (auto it = formats_.find(format); it != formats_.end())
        return it->second;
    lxw_format* f = workbook_add_format(open());
    if (!f)
        throw Error("cannot add a cell format");
    format_set_num_format(f, format.toUtf8().constData());
    formats_.emplace(format, f);
    return f;
}

void Workbook::save() {
    lxw_workbook* book = open();
    // Closing writes the file and frees the workbook, whatever its outcome.
    book_ = nullptr;
    const lxw_error error = workbook_close(book);
    const QByteArray temporary = QFile::encodeName(temporary_);
    const std::string falha = "Não foi possível gravar o arquivo " + path_.toStdString() + ": ";
    if (error != LXW_NO_ERROR) {
        std::remove(temporary.constData());
        throw Error(falha + lxw_strerror(error));
    }
    if (std::rename(temporary.constData(), QFile::encodeName(path_).constData()) != 0) {
        // Taken before std::remove(), which may overwrite errno.
        const std::string reason = std::strerror(errno);
        std::remove(temporary.constData());
        throw Error(falha + reason);
    }
}

} // namespace xlsx
