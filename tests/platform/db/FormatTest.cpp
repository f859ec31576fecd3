/*
 * Pins the text that formatNumber and formatDateTime produce for a pattern and a value. Patterns
 * use the comma for grouping and the point for decimals, while the output has them the other way
 * round, with R$ for $ and Portuguese day and month names. Decimals, doubles and date-times each
 * have a table of cases and one parameterized test that compares the whole string. No database is
 * involved.
 */
#include "platform/db/Format.h"
#include "platform/db/Decimal.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>

namespace {

using db::formatDateTime;
using db::formatNumber;

// The value is kept as text and parsed to a decimal, so ties such as 0.125 or -0.005 reach the
// formatter exactly.
struct NumberCase {
    const char* format;
    const char* value;
    const char* shown;
    // GoogleTest prints the parameter with this operator, so a failure names the pattern and the
    // value.
    friend std::ostream& operator<<(std::ostream& os, const NumberCase& c) {
        return os << '"' << c.format << "\" with " << c.value;
    }
};

class FormatNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(FormatNumberTest, ShowsTheDecimalAsTheScreensDo) {
    const NumberCase& c = GetParam();
    EXPECT_EQ(formatNumber(QString::fromUtf8(c.format), db::Decimal::parse(QString::fromLatin1(c.value))),
              QString::fromUtf8(c.shown));
}

// A comma in the whole part turns on grouping by threes wherever it stands, so ,#0 shows
// 1.234.567. Too few places before the point never cut a number: 00000 with 1234567 shows all
// seven digits. The section is chosen after rounding, so 0.001 under #0.00 becomes zero and takes
// the third one. An empty negative section falls back to the first with a minus sign, giving
// -3,00, but a section that is filled in must bring its own sign: ,0.00 there shows -1234.5 as
// 1.234,50.
INSTANTIATE_TEST_SUITE_P(
    Formats, FormatNumberTest,
    ::testing::Values(
        // grouping and decimals
        NumberCase{"#,##0.00", "1234567.891", "1.234.567,89"}, NumberCase{"#,##0.00", "0", "0,00"},
        NumberCase{"#,##0.00", "999.999", "1.000,00"}, NumberCase{"#,##0.00", "-1234.5", "-1.234,50"},
        NumberCase{"##,###,##0.00", "12345678901.5", "12.345.678.901,50"},
        NumberCase{"#,##0.000", "1.23456", "1,235"}, NumberCase{",#0", "1234567", "1.234.567"},
        NumberCase{"###,###0.00", "1234", "1.234,00"},
        // half away from zero, never to even
        NumberCase{"0", "2.5", "3"}, NumberCase{"0", "-2.5", "-3"}, NumberCase{"0.00", "0.125", "0,13"},
        NumberCase{"#,##0.00", "-0.005", "-0,01"},
        // a negative that rounds to zero loses its sign
        NumberCase{"#,##0.00", "-0.004", "0,00"},
        // leading zeros and optional digits
        NumberCase{"00000", "42", "00042"}, NumberCase{"00000", "1234567", "1234567"},
        NumberCase{"000.00", "1.5", "001,50"}, NumberCase{"0.##", "1.5", "1,5"}, NumberCase{"0.##", "2", "2"},
        NumberCase{"0.00##", "1.23456", "1,2346"}, NumberCase{"0.00##", "1.2", "1,20"},
        NumberCase{"##,########,##0.00######", "1234.123456789", "1.234,12345679"}, NumberCase{"#", "0", ""},
        NumberCase{"#.##", "0.5", ",5"},
        // literal text
        NumberCase{"0 dias", "30", "30 dias"}, NumberCase{"CRITERIO-00", "5", "CRITERIO-05"},
        NumberCase{"##,###,##0.00%", "12.5", "12,50%"}, NumberCase{"Total: 0", "3", "Total: 3"},
        NumberCase{"'#'0 \"0,0\"", "7", "#7 0,0"},
        // sections: positive; negative; zero
        NumberCase{"$#,0.00;-$#,0.00", "1234.5", "R$1.234,50"},
        NumberCase{"$#,0.00;-$#,0.00", "-1234.5", "-R$1.234,50"},
        NumberCase{"$#,0.00;-$#,0.00", "0", "R$0,00"}, NumberCase{",0.00;,0.00;,0.00", "-1234.5", "1.234,50"},
        NumberCase{"#0.00;;  -    ", "0", "  -    "}, NumberCase{"#0.00;;  -    ", "0.001", "  -    "},
        NumberCase{"#0.00;;  -    ", "-3", "-3,00"}, NumberCase{"#0.00;;  -    ", "3.456", "3,46"},
        NumberCase{"0.00;(0.00)", "-2", "(2,00)"},
        // no format: every significant digit
        NumberCase{"", "10.500", "10,5"}, NumberCase{"", "-3", "-3"}, NumberCase{"", "0.000", "0"}));

// Unlike the decimal cases, the value is a double and may already be off from the digits written
// here.
struct FloatCase {
    const char* format;
    double value;
    const char* shown;
    friend std::ostream& operator<<(std::ostream& os, const FloatCase& c) {
        return os << '"' << c.format << "\" with " << c.value;
    }
};

class FormatFloatTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FormatFloatTest, ShowsTheFloatAtFifteenDigits) {
    const FloatCase& c = GetParam();
    EXPECT_EQ(formatNumber(QString::fromUtf8(c.format), c.value), QString::fromUtf8(c.shown));
}

// The double nearest 1.005 lies just below it and would round to 1,00; taken at fifteen digits it
// is 1.005 again, a tie that gives 1,01. Not-a-number and infinity are shown as words here,
// whereas Decimal::fromDouble throws for them.
INSTANTIATE_TEST_SUITE_P(Formats, FormatFloatTest,
                         ::testing::Values(FloatCase{"0.00", 0.1 + 0.2, "0,30"},
                                           FloatCase{"0.00", 1.005, "1,01"},
                                           FloatCase{"#,##0.00", -1234.565, "-1.234,57"},
                                           FloatCase{"", 0.1 + 0.2, "0,3"},
                                           FloatCase{"0", std::numeric_limits<double>::quiet_NaN(), "NAN"},
                                           FloatCase{"0", -std::numeric_limits<double>::infinity(), "-INF"}));

struct DateCase {
    const char* format;
    QDateTime value;
    const char* shown;
    friend std::ostream& operator<<(std::ostream& os, const DateCase& c) {
        return os << '"' << c.format << "\" with " << c.value.toString(Qt::ISODateWithMs).toStdString();
    }
};

// The date is fixed so that the cases vary only in time. Day 7 and month 12 differ, which makes a
// swap of the two visible.
QDateTime at(int h, int mi, int s = 0, int ms = 0) {
    return QDateTime(QDate(2026, 12, 7), QTime(h, mi, s, ms)); // a Monday
}

class FormatDateTimeTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(FormatDateTimeTest, ShowsTheDateTimeAsTheScreensDo) {
    const DateCase& c = GetParam();
    EXPECT_EQ(formatDateTime(QString::fromUtf8(c.format), c.value), QString::fromUtf8(c.shown));
}

// Letters count in either case, and a doubled letter pads: h gives 8 where hh gives 08. An am/pm
// or A/P mark switches the hour to twelve-hour form, so 20:30 shows 8:30 pm and ten past midnight
// shows 12. The word 'de' is quoted because its d would otherwise be read as the day. With an
// empty pattern midnight counts as having no time, and an invalid date-time gives an empty text.
INSTANTIATE_TEST_SUITE_P(
    Formats, FormatDateTimeTest,
    ::testing::Values(DateCase{"dd/mm/yyyy", at(8, 5, 3), "07/12/2026"},
                      DateCase{"dd/mm/yyyy hh:nn", at(8, 5, 3), "07/12/2026 08:05"},
                      DateCase{"hh:nn", at(8, 5, 3), "08:05"}, DateCase{"DD/MM/YYYY", at(8, 5), "07/12/2026"},
                      DateCase{"dd/mm/yyyy h:nn", at(8, 5), "07/12/2026 8:05"},
                      DateCase{"mm/dd/yyyy h:nn:ss", at(8, 5, 3), "12/07/2026 8:05:03"},
                      // m right after an hour is the minute
                      DateCase{"hh:mm", at(8, 5), "08:05"}, DateCase{"d/m/yy", at(0, 0), "7/12/26"},
                      DateCase{"dddd, d 'de' mmmm", at(0, 0), "segunda-feira, 7 de dezembro"},
                      DateCase{"ddd dd/mmm", at(0, 0), "seg 07/dez"},
                      DateCase{"h:nn am/pm", at(20, 30), "8:30 pm"}, DateCase{"h A/P", at(0, 10), "12 A"},
                      DateCase{"hh:nn:ss.zzz", at(8, 5, 3, 45), "08:05:03.045"},
                      // no format: the date, and the time only when there is one
                      DateCase{"", at(0, 0), "07/12/2026"}, DateCase{"", at(8, 5, 3), "07/12/2026 08:05:03"},
                      DateCase{"dd/mm/yyyy", QDateTime(), ""}));

} // namespace
