#pragma once

#include <QString>
#include <compare>
#include <cstdint>
#include <iosfwd>

namespace db {

// An exact decimal number: an integer of up to 38 digits and a scale (digits
// after the point). Amounts read from numeric columns keep every digit.
class Decimal {
public:
    static constexpr int MaxDigits = 38;

    __extension__ typedef __int128 Int;

    Decimal() = default;
    Decimal(std::int64_t value) : unscaled_(value) {} // NOLINT: integers are decimals
    // 10^38 - 1, the largest magnitude kept.
    static constexpr Int maxMagnitude() {
        Int v = 1;
        for (int i = 0; i < MaxDigits; ++i)
            v *= 10;
        return v - 1;
    }
    // unscaled / 10^scale, for a reader that takes the digits apart itself;
    // throws ConversionError past MaxDigits digits or a scale outside 0..MaxDigits.
    static Decimal fromUnscaled(Int unscaled, int scale) {
        constexpr Int most = maxMagnitude();
        if (scale < 0 || scale > MaxDigits || unscaled > most || unscaled < -most)
            outOfRange();
        return Decimal(unscaled, scale);
    }

    // Parses "123", "-0.50", "1e3" style texts as PostgreSQL prints them; throws
    // ConversionError on anything else or on more than MaxDigits digits.
    static Decimal parse(QStringView text);
    static Decimal parse(const char* text, std::size_t length);
    // Nearest decimal with at most 15 significant digits, as a float is shown.
    static Decimal fromDouble(double value);

    QString toString() const;
    double toDouble() const;
    // Whole part after rounding half to even.
    std::int64_t toInt64() const;

    int scale() const { return scale_; }
    bool isZero() const { return unscaled_ == 0; }
    bool isNegative() const { return unscaled_ < 0; }

    // The same number without trailing zeros after the point ("99.9", "100").
    Decimal normalized() const;

    // Rounds to the given number of decimal places.
    Decimal roundHalfEven(int places) const;
    Decimal roundHalfAwayFromZero(int places) const;
    // The digits past the given places (0 or more) dropped, toward zero.
    Decimal truncated(int places) const;
    // a / b to the given places, a half away from zero, from the exact
    // quotient; throws ConversionError for a zero divisor or out of range.
    static Decimal quotient(const Decimal& a, const Decimal& b, int places);

    Decimal operator-() const;
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b) { return compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
        return compare(a, b) <=> 0;
    }

private:
    [[noreturn]] static void outOfRange();
    Decimal(Int unscaled, int scale) : unscaled_(unscaled), scale_(scale) {}
    static int compare(const Decimal& a, const Decimal& b);
    static Int checkedScaleUp(Int value, int places);
    Decimal rounded(int places, bool halfEven) const;

    Int unscaled_ = 0;
    int scale_ = 0;
};

// The number as toString() writes it (test failures, logs).
std::ostream& operator<<(std::ostream& os, const Decimal& d);

} // namespace db
