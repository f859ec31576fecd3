#pragma once

#include <QDateTime>
#include <QString>

// Rules of the report exports that do not depend on a form.
namespace framework {

// How a cell whose value is known only as text lands in a spreadsheet.
struct TextCell {
    enum class Kind { Text, Number, DateTime };
    Kind kind = Kind::Text;
    double number = 0;
    QDateTime dateTime;
};

// A text that reads as a number in the workstation's settings ("12,5",
// "-3", no thousand separators) is a number, one that reads as a date
// ("01/02/2024", optionally with the time) a date-time, anything else text.
// Numbers with a leading zero or more than 15 significant digits stay text:
// codes, CPF/CNPJ and bar codes keep every digit.
TextCell textCell(const QString& text);

// The number format a date-time cell is shown with: the date alone at midnight.
QString dateTimeFormat(const QDateTime& value);

// The file name of a PDF export: ".pdf" is added unless the name already ends
// in it, in any case.
QString pdfFileName(const QString& path);

} // namespace framework
