/*
 * Checks what a db::Value gives when it is read as a number, text, date, flag or blob, and when
 * two values are compared. Tables pair a value with the results expected of it, and the test
 * bodies call the readers on it, expecting either a result or a ConversionError. Dates given as
 * text go through both Value and parseDateTime, which report failure differently. Null and empty
 * text come up throughout, as they read alike but are not equal.
 */
#include "DbTestSupport.h"

#include "platform/db/Error.h"

#include <optional>

namespace {

using db::ConversionError;
using db::DataType;
using db::Value;
using dbtest::dateTime;
using dbtest::dec;

// What each reading of a value gives; nullopt where the reading throws.
struct ConversionCase {
    const char* name;
    Value value;
    std::optional<std::int64_t> integer;
    // Kept as text and passed to dec only when the reading is expected to succeed; equality
    // ignores the scale, so 2.5 matches a value of 2.50.
    std::optional<const char*> decimal;
    std::optional<double> floating;
    const char* text;
    friend void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }
};

class ValueConversionTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ValueConversionTest, ReadsAsEachType) {
    const ConversionCase& c = GetParam();
    if (c.integer)
        EXPECT_EQ(c.value.asInteger(), *c.integer);
    else
        EXPECT_THROW(c.value.asInteger(), ConversionError);
    if (c.decimal)
        EXPECT_EQ(c.value.asDecimal(), dec(*c.decimal));
    else
        EXPECT_THROW(c.value.asDecimal(), ConversionError);
    if (c.floating)
        EXPECT_DOUBLE_EQ(c.value.asFloat(), *c.floating);
    else
        EXPECT_THROW(c.value.asFloat(), ConversionError);
    EXPECT_EQ(c.value.asText(), QString::fromUtf8(c.text));
}

// Ties round to the even neighbour: 2.50 reads as 2 and -3.5 as -4. Text is stricter, so "12.50"
// has a decimal but no integer. The double 0.1 + 0.2 is 0.30000000000000004, which fifteen digits
// show as 0.3. Blanks around a number are ignored by the numeric readings but kept in asText. A
// time of midnight is left out of a date's text.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueConversionTest,
    ::testing::Values(
        ConversionCase{"Null", Value(), 0, "0", 0.0, ""},
        ConversionCase{"Integer", Value(42), 42, "42", 42.0, "42"},
        ConversionCase{"BigInteger", Value(std::int64_t{9223372036854775807}), 9223372036854775807,
                       "9223372036854775807", 9223372036854775807.0, "9223372036854775807"},
        ConversionCase{"DecimalHalfDown", Value(dec("2.50")), 2, "2.5", 2.5, "2.50"},
        ConversionCase{"DecimalHalfUp", Value(dec("-3.5")), -4, "-3.5", -3.5, "-3.5"},
        ConversionCase{"BigDecimal", Value(dec("12345678901234567890.123456789")), std::nullopt,
                       "12345678901234567890.123456789", 12345678901234567890.123456789,
                       "12345678901234567890.123456789"},
        ConversionCase{"Float", Value(1.25), 1, "1.25", 1.25, "1.25"},
        ConversionCase{"FloatShownWith15Digits", Value(0.1 + 0.2), 0, "0.3", 0.1 + 0.2, "0.3"},
        ConversionCase{"TextNumber", Value(" 42 "), 42, "42", 42.0, " 42 "},
        ConversionCase{"TextFraction", Value("12.50"), std::nullopt, "12.5", 12.5, "12.50"},
        ConversionCase{"EmptyText", Value(""), 0, "0", 0.0, ""},
        ConversionCase{"NotANumber", Value("abc"), std::nullopt, std::nullopt, std::nullopt, "abc"},
        ConversionCase{"DateTime", Value(dateTime(2026, 12, 17, 18, 54, 7)), std::nullopt, std::nullopt,
                       std::nullopt, "17/12/2026 18:54:07"},
        ConversionCase{"Date", Value(dateTime(2026, 12, 17)), std::nullopt, std::nullopt, std::nullopt,
                       "17/12/2026"}),
    dbtest::CaseName());

TEST(ValueTest, NullReadsAsEmptyOfEveryType) {
    const Value v;
    EXPECT_TRUE(v.isNull());
    EXPECT_EQ(v.type(), DataType::Null);
    EXPECT_FALSE(v.asDateTime().isValid());
    EXPECT_TRUE(v.asBlob().isEmpty());
    EXPECT_FALSE(v.asBoolean());
    EXPECT_FALSE(Value("").isNull()); // an empty text is a value; only a parameter binds it as null
}

struct DateCase {
    const char* text;
    QDateTime expected; // invalid: the text is not a date
    friend void PrintTo(const DateCase& c, std::ostream* os) { *os << c.text; }
};

class ValueDateTextTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(ValueDateTextTest, ReadsServerAndScreenDateTexts) {
    const DateCase& c = GetParam();
    const Value v(c.text);
    if (c.expected.isValid())
        EXPECT_EQ(v.asDateTime(), c.expected);
    else
        EXPECT_THROW(v.asDateTime(), ConversionError);
    // On unreadable text asDateTime throws, while parseDateTime returns an invalid QDateTime,
    // which equals the one in the row.
    EXPECT_EQ(db::parseDateTime(QString::fromLatin1(c.text)), c.expected);
}

// Slashed dates put the day first, so 1/2/2026 8:05 is 1 February, 08:05, and 12/17/2026 fails for
// want of a month 17. Fractions end up as milliseconds: .5 gives 500 and .123456 gives 123, while
// seven digits are refused. A day that does not exist, such as 31/02/2026, is refused, not carried
// into March.
INSTANTIATE_TEST_SUITE_P(
    Texts, ValueDateTextTest,
    ::testing::Values(DateCase{"2026-12-17 18:54:07", dateTime(2026, 12, 17, 18, 54, 7)},
                      DateCase{"17/12/2026", dateTime(2026, 12, 17)},
                      DateCase{"17/12/2026 18:54:07", dateTime(2026, 12, 17, 18, 54, 7)},
                      DateCase{"1/2/2026 8:05", dateTime(2026, 2, 1, 8, 5)},
                      DateCase{"2026-12-17", dateTime(2026, 12, 17)},
                      DateCase{"2026-12-17T18:54:07.5", dateTime(2026, 12, 17, 18, 54, 7, 500)},
                      DateCase{"2026-12-17 18:54:07.123456", dateTime(2026, 12, 17, 18, 54, 7, 123)},
                      // a zone is dropped: the wall-clock time counts
                      DateCase{"2026-12-17 18:54:07-03", dateTime(2026, 12, 17, 18, 54, 7)},
                      DateCase{"2026-12-17 18:54:07+05:30", dateTime(2026, 12, 17, 18, 54, 7)},
                      DateCase{"1890-01-01 00:00:00-03:06:28", dateTime(1890, 1, 1)},
                      DateCase{" 2026-12-17\t", dateTime(2026, 12, 17)},
                      DateCase{"2026-12-17 18:54:07.1234567", QDateTime()},
                      DateCase{"0044-03-15 BC", QDateTime()}, DateCase{"31/02/2026", QDateTime()},
                      DateCase{"2026-13-01", QDateTime()}, DateCase{"2026-12-17 25:00:00", QDateTime()},
                      DateCase{"12/17/2026", QDateTime()}, DateCase{"abc", QDateTime()},
                      DateCase{"infinity", QDateTime()}));

// Blank text counts as no date and gives an invalid QDateTime, where "abc" throws.
TEST(ValueTest, EmptyDateTextIsNoDate) {
    EXPECT_FALSE(Value("  ").asDateTime().isValid());
}

TEST(ValueTest, NumbersAreNotDates) {
    EXPECT_THROW(Value(42).asDateTime(), ConversionError);
}

TEST(ValueTest, BlobKeepsZeroBytes) {
    // The length has to be passed: without it the constructor would stop at the first zero byte
    // and keep only "a".
    const QByteArray bytes("a\0b\0", 4);
    EXPECT_EQ(Value(bytes).asBlob(), bytes);
    EXPECT_EQ(Value(bytes).asBlob().size(), 4);
}

struct BooleanCase {
    Value value;
    bool expected;
    // The row has no name of its own, so a failing case is shown by its value.
    friend void PrintTo(const BooleanCase& c, std::ostream* os) { db::PrintTo(c.value, os); }
};

class ValueBooleanTest : public ::testing::TestWithParam<BooleanCase> {};

TEST_P(ValueBooleanTest, ReadsFlags) {
    EXPECT_EQ(GetParam().value.asBoolean(), GetParam().expected);
}

// Letters, words and numbers all serve as flags: S, true, 1 and the text 2 count as true; N, F, 0,
// 0.00, empty text and null as false.
INSTANTIATE_TEST_SUITE_P(Cases, ValueBooleanTest,
                         ::testing::Values(BooleanCase{Value("S"), true}, BooleanCase{Value("N"), false},
                                           BooleanCase{Value("true"), true}, BooleanCase{Value("F"), false},
                                           BooleanCase{Value(""), false}, BooleanCase{Value(1), true},
                                           BooleanCase{Value(0), false},
                                           BooleanCase{Value(dec("0.00")), false},
                                           BooleanCase{Value("2"), true}, BooleanCase{Value(), false}));

// Scale does not matter, type does: 1.50 equals 1.5, but the integer 1 differs from the text "1".
// Null and empty text stay unequal although the conversion table above expects the same results
// for both.
TEST(ValueTest, EqualityComparesTypeAndValue) {
    EXPECT_EQ(Value(dec("1.50")), Value(dec("1.5")));
    EXPECT_NE(Value(1), Value("1"));
    EXPECT_EQ(Value(), Value());
    EXPECT_NE(Value(), Value(""));
}

} // namespace
