#include "DbTestSupport.h"

#include "platform/db/Money.h"

#include <vector>

namespace {

using dbtest::dec;

// A figure worked out in the code and the same figure worked out in the SQL
// land on the same cent: db::roundMoney against the server's own
// round(x::numeric, 2), over the cents' edges.
class MoneyRoundingTest : public dbtest::ServerTest {
protected:
    std::string server(const std::string& sqlExpression) {
        return sql("SELECT (" + sqlExpression + ")::text");
    }
};

TEST_F(MoneyRoundingTest, RoundsToTheCentAsTheServerDoes) {
    const std::vector<const char*> amounts = {
        // Halves of a cent, each side of an even and an odd cent.
        "0.005", "0.015", "0.025", "0.035", "0.045", "0.055", "0.125", "0.375", "10.005", "10.015", "10.025",
        // Just under and over a half.
        "0.0049999", "0.0050001", "0.01499999999", "2.6749", "2.6751",
        // Inexact in binary: a double holds 1.00499... and 2.67499...
        "1.005", "2.675", "1.115", "8.345", "1.4999", "1234.565", "0.285", "4.015",
        // Negative: away from zero too.
        "-0.005", "-0.015", "-0.025", "-1.005", "-2.675", "-0.0049", "-10.125",
        // Whole, already to the cent, zero.
        "0", "7", "-7", "0.10", "19.99", "0.000",
        // Large: past a double's 15 digits, up to the digits a decimal keeps.
        "9999999999999.995", "123456789012345678.125", "-123456789012345678.135",
        "99999999999999999999999999999999999.995", "0.00000000000000000000000000000000000005"};
    for (const char* text : amounts) {
        const db::Decimal rounded = db::roundMoney(dec(text));
        EXPECT_EQ(rounded.toString().toStdString(), server(std::string("round(") + text + "::numeric, 2)"))
            << text;
        EXPECT_EQ(rounded.scale(), 2) << text;
    }
}

// An amount that came in as a float (a typed number, a float column) is
// taken at the digits it shows, then rounded as the server rounds the text.
TEST_F(MoneyRoundingTest, AFloatIsRoundedAtTheDigitsItShows) {
    for (const double amount : {1.005, 2.675, 1.115, 8.345, -1.005, 0.285}) {
        const db::Decimal shown = db::Decimal::fromDouble(amount);
        EXPECT_EQ(db::roundMoney(shown).toString().toStdString(),
                  server("round(" + shown.toString().toStdString() + "::numeric, 2)"))
            << amount;
    }
}

// The share at a rate and the quotient, as the SQL of the lots writes them
// (round(v * a / 100, 2), round(v / 15, 2)).
TEST_F(MoneyRoundingTest, RateAndQuotientLandOnTheServersCent) {
    struct Case {
        const char* amount;
        const char* rate;
    };
    for (const Case c : {Case{"1234.57", "50"}, Case{"36790", "1.5"}, Case{"1", "12.5"}, Case{"0.10", "5"},
                         Case{"333.33", "2.3"}, Case{"-1234.57", "50"}, Case{"12345.67", "1.2"}}) {
        EXPECT_EQ(db::moneyAtRate(dec(c.amount), dec(c.rate)).toString().toStdString(),
                  server(std::string("round(") + c.amount + "::numeric * " + c.rate + " / 100, 2)"))
            << c.amount << " at " << c.rate;
    }
    for (const char* amount : {"3862.50", "0.075", "0.225", "100", "-0.075", "4567.89"}) {
        EXPECT_EQ(db::moneyQuotient(dec(amount), db::Decimal(15)).toString().toStdString(),
                  server(std::string("round(") + amount + "::numeric / 15, 2)"))
            << amount;
    }
}

} // namespace
