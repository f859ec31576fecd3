#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// Excel 2007 workbooks written with libxlsxwriter. Rows and columns count
// from 0; nothing reaches the disk before save().
namespace xlsx {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Excel's width of a column nobody has set, in characters.
inline constexpr double DefaultColumnWidth = 8.43;

class Worksheet {
public:
    const QString& name() const { return name_; }

    void writeNumber(int row, int column, double value);
    // Whole numbers beyond a double's 53 bits are written as text: Excel would
    // round them.
    void writeInteger(int row, int column, std::int64_t value);
    // numberFormat as Excel writes it ("dd/mm/yyyy hh:mm:ss").
    void writeDateTime(int row, int column, const QDateTime& value, const QString& numberFormat);
    // An empty text leaves the cell empty.
    void writeText(int row, int column, const QString& value);
    void setColumnWidth(int column, double width);

    // The dates a cell can hold: from 1900 on.
    static bool holdsDate(const QDateTime& value);

private:
    friend class Workbook;
    Worksheet(class Workbook& book, lxw_worksheet* sheet, QString name)
        : book_(&book), sheet_(sheet), name_(std::move(name)) {}
    Workbook* book_;
    lxw_worksheet* sheet_;
    QString name_;
};

class Workbook {
public:
    explicit Workbook(QString path);
    // Without save() nothing is written.
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    const QString& path() const { return path_; }
    // An empty name takes the next default one ("Sheet1", "Sheet2", ...).
    Worksheet& addWorksheet(const QString& name = {});
    Worksheet& worksheet(int index) { return *sheets_.at(static_cast<std::size_t>(index)); }
    int worksheetCount() const { return static_cast<int>(sheets_.size()); }

    // Writes the file. It replaces an existing one only once complete, so a
    // failure leaves what was there. The workbook cannot be written again.
    void save();

private:
    friend class Worksheet;
    lxw_format* numberFormat(const QString& format);
    lxw_workbook* open() const;

    QString path_;
    QString temporary_;
    lxw_workbook* book_;
    std::vector<std::unique_ptr<Worksheet>> sheets_;
    std::map<QString, lxw_format*> formats_;
};

} // namespace xlsx
