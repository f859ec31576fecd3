/*
 * Does exact decimal arithmetic on a signed 128-bit integer paired with a count of fraction
 * digits, so 12.50 is held as 1250 with scale 2. Parsing and arithmetic keep the integer within 38
 * digits and the scale within 0 to 38; the two-argument constructor does not check this, so code
 * that builds a result must guarantee it first. Scaling up goes through checkedScaleUp or a bound
 * test of its own, because the 128-bit type has little room above 38 digits. Results that cannot
 * be held are reported by throwing ConversionError, not by wrapping.
 */
#include "Decimal.h"

#include "Error.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>

namespace db {

namespace {

// The __extension__ mark keeps pedantic builds from warning about __int128, which is not standard
// C++.
__extension__ typedef __int128 Int;

constexpr Int maxMagnitude() {
    return Decimal::maxMagnitude();
}

// Callers must keep n at 38 or less: 10^38 still fits in a signed 128-bit integer, whose limit is
// about 1.7 * 10^38, but 10^39 does not.
Int pow10(int n) {
    Int v = 1;
    for (int i = 0; i < n; ++i)
        v *= 10;
    return v;
}

// Goes through conversionError so that the message follows the current language and the error
// keeps its kind and text, which ConversionError::naming needs to add a field caption.
[[noreturn]] void fail(std::string_view text) {
    throw conversionError(Conversion::Number, std::string(text));
}

} // namespace

Decimal Decimal::parse(QStringView text) {
    const QByteArray latin = text.toLatin1();
    return parse(latin.constData(), static_cast<std::size_t>(latin.size()));
}

Decimal Decimal::parse(const char* text, std::size_t length) {
    std::string_view s(text, length);
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        negative = s[i++] == '-';
    Int unscaled = 0;
    int scale = 0;
    int digits = 0;
    bool seenDigit = false, seenPoint = false;
    // Collects the digits as one integer and counts those after the point: "0.05" skips the first
    // zero, then takes 0 and 5, giving 5 with scale 2. Zeros after the point must be counted, or
    // 0.05 would read as 0.5. Any other character ends the loop and is accepted below only as the
    // start of an exponent.
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            seenDigit = true;
            if (unscaled == 0 && c == '0' && !seenPoint)
                continue; // leading zeros carry no digits
            if (++digits > MaxDigits) {
                if (seenPoint)
                    continue; // extra fraction digits beyond what we keep are cut
                fail(s);
            }
            unscaled = unscaled * 10 + (c - '0');
            if (seenPoint)
                ++scale;
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    if (!seenDigit)
        fail(s);
    if (i < s.size()) {
        if (s[i] != 'e' && s[i] != 'E')
            fail(s);
        ++i;
        bool expNegative = false;
        if (i < s.size() && (s[i] == '-' || s[i] == '+'))
            expNegative = s[i++] == '-';
        if (i == s.size())
            fail(s);
        int exponent = 0;
        for (; i < s.size(); ++i) {
            // The bound is tested before another digit is added, so the exponent stays below 10010
            // and cannot overflow an int however long the text is.
            if (s[i] < '0' || s[i] > '9' || exponent > 1000)
                fail(s);
            exponent = exponent * 10 + (s[i] - '0');
        }
        // The exponent moves the point where it can: "1.25e1" goes from scale 2 to 1, which is
        // 12.5. Once the fraction digits are used up the integer itself grows: "1.5e3" becomes 15
        // * 10^2 with scale 0.
        if (expNegative) {
            scale += exponent;
        } else if (exponent <= scale) {
            scale -= exponent;
        } else {
            unscaled = checkedScaleUp(unscaled, exponent - scale);
            scale = 0;
        }
        if (scale > MaxDigits)
            fail(s);
    }
    return Decimal(negative ? -unscaled : unscaled, scale);
}

void Decimal::outOfRange() {
    throw ConversionError("number out of range");
}

Decimal Decimal::fromDouble(double value) {
    if (!std::isfinite(value))
        throw ConversionError("not a finite number");
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return parse(buffer, std::char_traits<char>::length(buffer)).normalized();
}

// Returns value * 10^places or throws. Zero leaves first since it fits at any scale, so "0e999"
// parses as 0. The limit is divided by the factor instead of multiplying and looking afterwards,
// because the product could already have overflowed.
Decimal::Int Decimal::checkedScaleUp(Int value, int places) {
    if (value == 0)
        return 0;
    // Check before computing the factor: 10^places itself overflows past 38.
    if (places > MaxDigits)
        throw ConversionError("number out of range");
    const Int factor = pow10(places);
    const Int magnitude = value < 0 ? -value : value;
    if (magnitude > maxMagnitude() / factor)
        throw ConversionError("number out of range");
    return value * factor;
}

QString Decimal::toString() const {
    Int magnitude = unscaled_ < 0 ? -unscaled_ : unscaled_;
    char buffer[MaxDigits + 4];
    int pos = 0;
    // Digits are produced from the last to the first and then written out backwards. The padding
    // below guarantees a digit before the point: 5 with scale 2 is stored as 5, 0, 0 and comes out
    // as 0.05.
    do {
        buffer[pos++] = static_cast<char>('0' + static_cast<int>(magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    while (pos <= scale_)
        buffer[pos++] = '0';
    QString out;
    out.reserve(pos + 2);
    if (unscaled_ < 0)
        out += QLatin1Char('-');
    for (int i = pos - 1; i >= 0; --i) {
        out += QLatin1Char(buffer[i]);
        if (i == scale_ && i != 0)
            out += QLatin1Char('.');
    }
    return out;
}

double Decimal::toDouble() const {
    return std::strtod(toString().toLatin1().constData(), nullptr);
}

std::int64_t Decimal::toInt64() const {
    // The comparison is made in 128 bits, before the cast, so a value past the 64-bit range throws
    // instead of being cut.
    const Int whole = roundHalfEven(0).unscaled_;
    if (whole > std::numeric_limits<std::int64_t>::max() || whole < std::numeric_limits<std::int64_t>::min())
        throw ConversionError(toString().toStdString() + " is out of the integer range");
    return static_cast<std::int64_t>(whole);
}

// Shared by both rounding modes, which differ only on an exact half. For 2.5 to 0 places the
// quotient is 2 with remainder 5 and rest 5: half-even stays at 2, half away from zero gives 3.
// The remainder is made positive so one test serves both signs. Negative places work too: 1250 to
// -2 gives 12 or 13, scaled back to 1200 or 1300.
Decimal Decimal::rounded(int places, bool halfEven) const {
    if (places >= scale_)
        return *this;
    const int cut = scale_ - places;
    if (cut > MaxDigits)
        return Decimal(); // every digit is below the rounding place and under one half of it
    const Int factor = pow10(cut);
    Int quotient = unscaled_ / factor;
    const Int remainder = unscaled_ < 0 ? -(unscaled_ % factor) : unscaled_ % factor;
    // remainder against what is left to the next unit, not 2 * remainder against
    // the factor: that doubling overflows with 38 digits cut.
    const Int rest = factor - remainder;
    const bool up = remainder > rest || (remainder == rest && (!halfEven || quotient % 2 != 0));
    if (up)
        quotient += unscaled_ < 0 ? -1 : 1;
    if (places < 0) // rounding to tens, hundreds...: the value keeps its magnitude
        return Decimal(checkedScaleUp(quotient, -places), 0);
    return Decimal(quotient, places);
}

Decimal Decimal::roundHalfEven(int places) const {
    return rounded(places, true);
}
Decimal Decimal::roundHalfAwayFromZero(int places) const {
    return rounded(places, false);
}

// Integer division already drops toward zero, so -1.29 to one place is -129 / 10 = -12, that is
// -1.2. Negative places are treated as 0.
Decimal Decimal::truncated(int places) const {
    places = std::max(places, 0);
    if (places >= scale_)
        return *this;
    return Decimal(unscaled_ / pow10(scale_ - places), places);
}

Decimal Decimal::quotient(const Decimal& a, const Decimal& b, int places) {
    if (b.unscaled_ == 0)
        fail("division by zero");
    if (places < 0 || places > MaxDigits)
        fail("number out of range");
    // a / b * 10^places = ua * 10^(sb + places - sa) / ub, on magnitudes; the
    // remainder decides the half exactly.
    const int exponent = b.scale_ + places - a.scale_;
    const Int x = a.unscaled_ < 0 ? -a.unscaled_ : a.unscaled_;
    const Int y = b.unscaled_ < 0 ? -b.unscaled_ : b.unscaled_;
    // A negative exponent scales the divisor instead of shrinking the numerator, which would lose
    // digits the remainder needs. For 1 / 8 to 2 places, 100 / 8 leaves quotient 12 and remainder
    // 4; 4 reaches the other half, so the result is 0.13.
    const Int numerator = exponent >= 0 ? checkedScaleUp(x, exponent) : x;
    const Int denominator = exponent >= 0 ? y : checkedScaleUp(y, -exponent);
    Int q = numerator / denominator;
    const Int remainder = numerator % denominator;
    if (remainder != 0 && remainder >= denominator - remainder)
        ++q;
    const bool negative = (a.unscaled_ < 0) != (b.unscaled_ < 0);
    return Decimal(negative ? -q : q, places);
}

Decimal Decimal::normalized() const {
    Decimal d = *this;
    // Stopping at scale 0 keeps 100 from turning into 1, and also ends the loop for zero.
    while (d.scale_ > 0 && d.unscaled_ % 10 == 0) {
        d.unscaled_ /= 10;
        --d.scale_;
    }
    return d;
}

Decimal Decimal::operator-() const {
    return Decimal(-unscaled_, scale_);
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    // The result takes the larger scale: 1.5 + 0.25 is 150 + 25 = 175 with scale 2.
    const int scale = std::max(a.scale_, b.scale_);
    // Two 38-digit terms can pass even the 128 bits.
    Decimal::Int sum = 0;
    if (__builtin_add_overflow(Decimal::checkedScaleUp(a.unscaled_, scale - a.scale_),
                               Decimal::checkedScaleUp(b.unscaled_, scale - b.scale_), &sum) ||
        sum > maxMagnitude() || sum < -maxMagnitude())
        throw ConversionError("number out of range");
    return Decimal(sum, scale);
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    return a + (-b);
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    const Decimal::Int limit = maxMagnitude();
    const Decimal::Int x = a.unscaled_ < 0 ? -a.unscaled_ : a.unscaled_;
    const Decimal::Int y = b.unscaled_ < 0 ? -b.unscaled_ : b.unscaled_;
    // Dividing the limit by one factor tests the product without computing it; x must be nonzero
    // for that division.
    if (x != 0 && y > limit / x)
        throw ConversionError("number out of range");
    Decimal product(a.unscaled_ * b.unscaled_, a.scale_ + b.scale_);
    // The scales add up, so the product can briefly carry up to 76 decimals; rounding brings it
    // back within the permitted scale.
    return product.scale_ > Decimal::MaxDigits ? product.roundHalfEven(Decimal::MaxDigits) : product;
}

// Orders by value, not by representation, so 1.0 and 1.00 are equal. For 1.5 against 1.45, 15 is
// scaled to 150 and compared with 145.
int Decimal::compare(const Decimal& a, const Decimal& b) {
    // Not through a - b: that overflows for large values of opposite signs.
    const auto sign = [](Int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); };
    if (sign(a.unscaled_) != sign(b.unscaled_))
        return sign(a.unscaled_) < sign(b.unscaled_) ? -1 : 1;
    // Same sign: bring the one with fewer decimals to the other's scale. When
    // that does not fit in 38 digits its magnitude is the larger one.
    const bool aUp = a.scale_ < b.scale_;
    const Decimal& low = aUp ? a : b;
    const Decimal& high = aUp ? b : a;
    const Int lowMagnitude = low.unscaled_ < 0 ? -low.unscaled_ : low.unscaled_;
    const int places = high.scale_ - low.scale_;
    int magnitudeOrder = 0; // of |low| against |high|
    // The test on places comes first so that pow10 is not called beyond its range.
    if (places > MaxDigits || lowMagnitude > maxMagnitude() / pow10(places)) {
        magnitudeOrder = lowMagnitude == 0 ? 0 : 1;
    } else {
        const Int scaled = lowMagnitude * pow10(places);
        const Int highMagnitude = high.unscaled_ < 0 ? -high.unscaled_ : high.unscaled_;
        magnitudeOrder = scaled < highMagnitude ? -1 : (scaled > highMagnitude ? 1 : 0);
    }
    // Among negatives the larger magnitude is the smaller number, hence the flip; the next line
    // flips again when the scaled operand was b.
    const int lowVsHigh = sign(low.unscaled_) < 0 ? -magnitudeOrder : magnitudeOrder;
    return aUp ? lowVsHigh : -lowVsHigh;
}

std::ostream& operator<<(std::ostream& os, const Decimal& d) {
    return os << d.toString().toStdString();
}

} // namespace db
