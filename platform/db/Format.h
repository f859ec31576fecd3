#pragma once

#include "Decimal.h"

#include <QChar>
#include <QDateTime>
#include <QString>

namespace db {

// Regional settings of the library: how dates and numbers are written as text.
struct FormatSettings {
    QString shortDateFormat = QStringLiteral("dd/MM/yyyy");
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandSeparator = QLatin1Char('.');
    // What an unquoted "$" of a number format prints.
    QString currencyString = QStringLiteral("R$");
};

FormatSettings& formatSettings();

// A number through a display format of the screens ("#,##0.00", "0 dias",
// "$#,0.00;-$#,0.00", "#0.00;;  -    "):
//   0 a digit, always shown; # a digit, shown when significant;
//   . the decimal separator (the first one); , anywhere: group thousands;
//   ; separates the sections for positive, negative and zero values (an empty
//     or missing section falls back to the first, which then shows the minus);
//   'text' and "text" literally; $ the currency string; anything else literally.
// Rounds half away from zero to the format's decimal places. An empty format
// prints every significant digit with the decimal separator.
QString formatNumber(const QString& format, const Decimal& value);
// The float as the nearest decimal of 15 significant digits.
QString formatNumber(const QString& format, double value);

// A date-time through a display format ("dd/mm/yyyy", "dd/mm/yyyy hh:nn",
// "hh:nn"), letters in any case: d dd (day), ddd dddd (day name), ddddd
// (short date), m mm (month, or minutes right after an hour), mmm mmmm (month
// name), yy yyyy, h hh, n nn, s ss, z zzz, t (hh:nn), tt (hh:nn:ss), am/pm and
// a/p (12-hour clock), c (short date, and the time when there is one);
// / and : the separators; 'text' and "text" literally. An empty format is c.
// An invalid date-time prints as an empty text.
QString formatDateTime(const QString& format, const QDateTime& value);

} // namespace db
