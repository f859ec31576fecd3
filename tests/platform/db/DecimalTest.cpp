/*
 * Exercises db::Decimal and the money helpers without a server: parsing and printing, rounding,
 * arithmetic, comparison, division and conversion to machine numbers. Most figures enter as text
 * through dec(), so no binary float blurs an expected digit. Where the number of decimals matters
 * a test compares toString(), because == between decimals looks at the value alone. Results that
 * would need more than 38 digits are expected to throw ConversionError instead of being shortened.
 */
#include "DbTestSupport.h"

#include "platform/db/Error.h"
#include "platform/db/Money.h"

#include <limits>

namespace {

using db::ConversionError;
using db::Decimal;
using dbtest::dec;

// The two texts differ where reading normalizes the input: a plus sign, outer blanks, leading
// zeros or an exponent.
struct FormatCase {
    const char* text;
    const char* printed;
    // GoogleTest finds this by argument-dependent lookup, so a failing case is shown by its text
    // and not as the raw bytes of the struct.
    friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.text; }
};

class DecimalParseTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DecimalParseTest, ReadsAndPrintsEveryDigit) {
    const Decimal d = dec(GetParam().text);
    EXPECT_EQ(d.toString().toStdString(), GetParam().printed);
    // Reading the printed form again must give the same value, so printing may not drop a digit.
    EXPECT_EQ(dec(GetParam().printed), d);
}

// Zeros after the point are kept (-0.50), zeros before the number are not (007.5). An exponent
// moves the point: 1.5E-2 becomes 0.015 and 1e3 becomes 1000 with no decimals. The long cases sit
// at the limit, 38 whole digits and 38 decimals.
INSTANTIATE_TEST_SUITE_P(
    Texts, DecimalParseTest,
    ::testing::Values(
        FormatCase{"0", "0"}, FormatCase{"-0.50", "-0.50"}, FormatCase{"+3.10", "3.10"},
        FormatCase{" 7 ", "7"}, FormatCase{"007.5", "7.5"}, FormatCase{".25", "0.25"},
        FormatCase{"0.001", "0.001"},
        FormatCase{"12345678901234567890.123456789", "12345678901234567890.123456789"},
        FormatCase{"-99999999999999999999999999999999999999", "-99999999999999999999999999999999999999"},
        FormatCase{"0.00000000000000000000000000000000000001", "0.00000000000000000000000000000000000001"},
        FormatCase{"1e3", "1000"}, FormatCase{"1.5E-2", "0.015"}, FormatCase{"-2.5e+1", "-25"}));

class DecimalRejectTest : public ::testing::TestWithParam<const char*> {};

TEST_P(DecimalRejectTest, ThrowsConversionError) {
    EXPECT_THROW(dec(GetParam()), ConversionError);
}

// 1e38 looks short but is a one followed by 38 zeros, 39 digits in all, so it is refused like the
// number written out.
INSTANTIATE_TEST_SUITE_P(Texts, DecimalRejectTest,
                         ::testing::Values("", " ", "abc", "-", ".", "1.2.3", "--1", "12a", "1e", "1e+",
                                           "1e3x", "NaN",
                                           "100000000000000000000000000000000000000", // 39 digits
                                           "1e38", "1e100", "1e-100"));

// A negative places rounds to the left of the point: 25 at -1 gives 20 to even and 30 away from
// zero.
struct RoundCase {
    const char* value;
    int places;
    const char* halfEven;
    const char* halfAway;
    friend void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.value << " to " << c.places; }
};

class DecimalRoundTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(DecimalRoundTest, RoundsHalfToEvenOrAwayFromZero) {
    const RoundCase& c = GetParam();
    EXPECT_EQ(dec(c.value).roundHalfEven(c.places).toString().toStdString(), c.halfEven);
    EXPECT_EQ(dec(c.value).roundHalfAwayFromZero(c.places).toString().toStdString(), c.halfAway);
}

// 2.345 is a tie after an even 4, so the two rules part: 2.34 and 2.35. 2.355 is a tie after an
// odd 5, and both give 2.36. One digit off the tie, as in 2.3449 or 2.3451, the rules agree again.
// 1.2 at two places stays 1.2, so rounding adds no zeros, and -0.5 to even prints 0 without a
// sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalRoundTest,
    ::testing::Values(RoundCase{"2.345", 2, "2.34", "2.35"}, RoundCase{"2.355", 2, "2.36", "2.36"},
                      RoundCase{"-2.345", 2, "-2.34", "-2.35"}, RoundCase{"-2.355", 2, "-2.36", "-2.36"},
                      RoundCase{"2.3449", 2, "2.34", "2.34"}, RoundCase{"2.3451", 2, "2.35", "2.35"},
                      RoundCase{"2.5", 0, "2", "3"}, RoundCase{"3.5", 0, "4", "4"},
                      RoundCase{"-0.5", 0, "0", "-1"}, RoundCase{"1.2", 2, "1.2", "1.2"},
                      RoundCase{"25", -1, "20", "30"}, RoundCase{"0.4", -3, "0", "0"},
                      // 38 digits below the rounding place
                      RoundCase{"0.99999999999999999999999999999999999999", 0, "1", "1"},
                      RoundCase{"0.50000000000000000000000000000000000000", 0, "0", "1"}));

TEST(DecimalTest, AddsSubtractsAndMultipliesExactly) {
    EXPECT_EQ(dec("0.1") + dec("0.2"), dec("0.3"));
    // The sum ends in .123456790; it equals the shorter literal because a trailing zero does not
    // change the value.
    EXPECT_EQ(dec("12345678901234567890.123456789") + dec("0.000000001"),
              dec("12345678901234567890.12345679"));
    EXPECT_EQ(dec("12345678901234567890.123456789") * dec("2"), dec("24691357802469135780.246913578"));
    // Compared as text to pin the scale too: one decimal times one decimal gives two.
    EXPECT_EQ((dec("1.5") * dec("1.5")).toString(), QStringLiteral("2.25"));
    EXPECT_EQ(dec("10") - dec("0.01"), dec("9.99"));
    EXPECT_EQ(-dec("3.10"), dec("-3.1"));
    EXPECT_EQ(Decimal(7) * dec("-0.5"), dec("-3.5"));
}

TEST(DecimalTest, ComparesByValueNotByScale) {
    EXPECT_EQ(dec("1.50"), dec("1.5"));
    EXPECT_LT(dec("-1"), dec("0.5"));
    EXPECT_LT(dec("0.05"), dec("0.5"));
    EXPECT_GT(dec("-0.05"), dec("-0.5"));
    EXPECT_LT(dec("99999999999999999999999999999999999998"), dec("99999999999999999999999999999999999999"));
    // Far apart values of opposite sign, and values that only fit at different scales
    const Decimal big = dec("99999999999999999999999999999999999999");
    // Both sides are at the 38-digit limit, so a comparison that subtracted one from the other
    // would overflow.
    EXPECT_LT(-big, big);
    // At the common scale of 38 decimals the large value would need 76 digits, so the order cannot
    // come from simply rescaling both sides.
    EXPECT_GT(big, dec("0.00000000000000000000000000000000000001"));
    EXPECT_LT(-big, dec("-0.00000000000000000000000000000000000001"));
}

// The quotient is compared as text, so it must carry exactly the asked number of decimals: 135000
// / 15 at two places is 9000.00, not 9000.
struct QuotientCase {
    const char *a, *b;
    int places;
    const char* quotient;
    friend void PrintTo(const QuotientCase& c, std::ostream* os) { *os << c.a << " / " << c.b; }
};

class DecimalQuotientTest : public ::testing::TestWithParam<QuotientCase> {};

// The exact quotient rounded a half away from zero, as the server rounds its
// own: no float on the way, so a half is a half.
TEST_P(DecimalQuotientTest, DividesExactlyAndRoundsAHalfAwayFromZero) {
    const QuotientCase& c = GetParam();
    EXPECT_EQ(Decimal::quotient(dec(c.a), dec(c.b), c.places).toString().toStdString(), c.quotient);
}

// 61728.5 / 100 is 617.285, a true tie, and goes to 617.29; with either operand negative it goes
// to -617.29. 1 / 16 is 0.0625 and gives 0.063 at three places. 0.0049999 stays below the tie and
// gives 0.00.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalQuotientTest,
    ::testing::Values(QuotientCase{"135000", "15", 2, "9000.00"}, QuotientCase{"166720", "15", 2, "11114.67"},
                      QuotientCase{"61728.5", "100", 2, "617.29"},
                      QuotientCase{"-61728.5", "100", 2, "-617.29"},
                      QuotientCase{"61728.5", "-100", 2, "-617.29"}, QuotientCase{"1", "3", 2, "0.33"},
                      QuotientCase{"2", "3", 2, "0.67"}, QuotientCase{"1", "8", 4, "0.1250"},
                      QuotientCase{"1", "16", 3, "0.063"}, QuotientCase{"0.001", "0.3", 2, "0.00"},
                      QuotientCase{"0.005", "1", 2, "0.01"}, QuotientCase{"0.0049999", "1", 2, "0.00"},
                      QuotientCase{"7", "0.25", 0, "28"}, QuotientCase{"0", "7", 2, "0.00"}));

// One rule for money: the cent, a half away from zero, whatever the way in.
TEST(DecimalTest, MoneyIsRoundedToTheCentAHalfAwayFromZero) {
    EXPECT_EQ(db::roundMoney(dec("0.125")), dec("0.13"));
    EXPECT_EQ(db::roundMoney(dec("0.375")), dec("0.38"));
    EXPECT_EQ(db::roundMoney(dec("-0.125")), dec("-0.13"));
    EXPECT_EQ(db::roundMoney(dec("617.2849")), dec("617.28"));
    EXPECT_EQ(db::moneyQuotient(dec("3862.50"), dec("15")), dec("257.50"));
    // The rate is a percentage: 1234.57 * 50 / 100 is 617.285, which rounds to 617.29.
    EXPECT_EQ(db::moneyAtRate(dec("1234.57"), dec("50")), dec("617.29"));
    EXPECT_EQ(db::moneyAtRate(dec("36790"), dec("1.5")), dec("551.85"));
    EXPECT_EQ(db::moneyAtRate(dec("1"), dec("12.5")), dec("0.13"));
    EXPECT_THROW(db::moneyQuotient(dec("1"), dec("0")), ConversionError);
    // Two decimals on top of 38 whole digits would need 40.
    EXPECT_THROW(Decimal::quotient(dec("99999999999999999999999999999999999999"), dec("1"), 2),
                 ConversionError);
}

TEST(DecimalTest, TruncatesTowardZero) {
    EXPECT_EQ(dec("12.7").truncated(0), Decimal(12));
    EXPECT_EQ(dec("-12.7").truncated(0), Decimal(-12));
    EXPECT_EQ(dec("1.239").truncated(2), dec("1.23"));
    // Asking for more decimals than the value has leaves the value as it is.
    EXPECT_EQ(dec("5").truncated(2), Decimal(5));
    EXPECT_EQ(dec("0.00000000000000000000000000000000000009").truncated(0), Decimal(0));
}

TEST(DecimalTest, OverflowThrows) {
    const Decimal big = dec("99999999999999999999999999999999999999");
    EXPECT_THROW(big + Decimal(1), ConversionError);
    EXPECT_THROW(-big - Decimal(1), ConversionError);
    EXPECT_THROW(big + big, ConversionError);
    EXPECT_THROW(big * Decimal(10), ConversionError);
    EXPECT_THROW(dec("12345678901234567890") * dec("12345678901234567890"), ConversionError);
    // Rounding 38 nines to the tens carries into a 39th digit, so rounding can overflow as well.
    EXPECT_THROW(dec("99999999999999999999999999999999999999").roundHalfEven(-1), ConversionError);
    // The result decides, not the size of the operands: one less than the limit still fits.
    EXPECT_EQ(big + dec("-1"), dec("99999999999999999999999999999999999998"));
}

TEST(DecimalTest, ConvertsToAndFromMachineNumbers) {
    // Conversion to an integer rounds a half to even, so 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(dec("2.5").toInt64(), 2);
    EXPECT_EQ(dec("3.5").toInt64(), 4);
    // The negative range reaches one further than the positive, so the same digits without the
    // sign are refused below.
    EXPECT_EQ(dec("-9223372036854775808").toInt64(), std::numeric_limits<std::int64_t>::min());
    EXPECT_THROW(dec("9223372036854775808").toInt64(), ConversionError);
    EXPECT_DOUBLE_EQ(dec("0.1").toDouble(), 0.1);
    EXPECT_EQ(Decimal::fromDouble(0.1), dec("0.1"));
    // The double sum is 0.30000000000000004; fromDouble must leave that binary noise out.
    EXPECT_EQ(Decimal::fromDouble(0.1 + 0.2).toString(), QStringLiteral("0.3"));
    EXPECT_EQ(Decimal::fromDouble(-1234.5).toString(), QStringLiteral("-1234.5"));
    EXPECT_EQ(Decimal::fromDouble(1e20).toString(), QStringLiteral("100000000000000000000"));
    EXPECT_THROW(Decimal::fromDouble(std::numeric_limits<double>::quiet_NaN()), ConversionError);
    EXPECT_THROW(Decimal::fromDouble(std::numeric_limits<double>::infinity()), ConversionError);
}

} // namespace
