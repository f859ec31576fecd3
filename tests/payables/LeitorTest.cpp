/*
 * Checks how ConfiguracaoLeitor lays a ParametroLeitor row over serial settings, without opening a
 * port. The tests start from the usable row that linha() returns and change at most one column of
 * it at a time, so a failure points at that column. The mapping cases change the row and the
 * expected settings side by side, with fallbacks written out as plain values. The last test holds
 * the values that are refused with serial::Error.
 */
#include "payables/LeitorCodBar.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// A row that maps without any fallback. It differs from the default settings in port, rate, data
// bits and flow control, so a skipped column shows: a rate left alone would give 9600 where 19200
// is expected.
ParametroLeitor linha() {
    ParametroLeitor p;
    p.porta_leitor = QStringLiteral("COM1");
    p.bits_segundos_leitor = db::Decimal(19200);
    p.bits_dados_leitor = db::Decimal(7);
    p.Bits_Parada_leitor = db::Decimal(1);
    p.Paridade_leitor = QStringLiteral("Nenhum");
    p.Controle_Fluxo_leitor = QStringLiteral("Nenhum");
    return p;
}

struct MapeamentoCase {
    const char* what;
    std::function<void(ParametroLeitor&)> row;
    // Makes the matching change to the expected settings. A fallback appears here as the port's
    // own value, such as 9600 for a rate of 115200.
    std::function<void(serial::Settings&)> expected;
    // GoogleTest prints a failing case through this operator; without it the parameter would
    // appear as raw bytes.
    friend std::ostream& operator<<(std::ostream& o, const MapeamentoCase& c) { return o << c.what; }
};

class ConfiguracaoLeitorTest : public ::testing::TestWithParam<MapeamentoCase> {};

// Over the settings a fresh dialog's port has: COM2, 9600, 8 bits, one stop
// bit, no parity, hardware flow control.
TEST_P(ConfiguracaoLeitorTest, MapsTheRowOverThePortsSettings) {
    ParametroLeitor p = linha();
    GetParam().row(p);
    // Starts from the same defaults the mapping is given, so a setting not assigned below is
    // expected to come through unchanged.
    serial::Settings expected;
    expected.portName = QStringLiteral("COM1");
    expected.baudRate = 19200;
    expected.dataBits = 7;
    expected.stopBits = serial::StopBits::One;
    expected.parity = serial::Parity::None;
    expected.flowControl = serial::FlowControl::None;
    GetParam().expected(expected);
    EXPECT_EQ(ConfiguracaoLeitor(serial::Settings(), p), expected);
}

// Neither assignment may hold a comma outside parentheses, because the preprocessor would split
// the argument there. The casts to void in the first case mean no change.
#define CASE(what, row, expected)                                                                            \
    MapeamentoCase {                                                                                         \
        what, [](ParametroLeitor& p) { row; }, [](serial::Settings& s) { expected; }                         \
    }

// Unsupported rates and data bits keep the port's value, but stop bits and parity do not: 0 or
// null stop bits give Two, and a null parity gives Space. Case matters, as "Par" is Even and "par"
// is Space.
INSTANTIATE_TEST_SUITE_P(
    Leitor, ConfiguracaoLeitorTest,
    ::testing::Values(
        CASE("the row as it is", (void)p, (void)s),
        CASE("115200 keeps 9600", p.bits_segundos_leitor = db::Decimal(115200), s.baudRate = 9600),
        CASE("2400", p.bits_segundos_leitor = db::Decimal(2400), s.baudRate = 2400),
        CASE("38400", p.bits_segundos_leitor = db::Decimal(38400), s.baudRate = 38400),
        CASE("no rate keeps 9600", p.bits_segundos_leitor = db::Value(), s.baudRate = 9600),
        CASE("a rate as text", p.bits_segundos_leitor = QStringLiteral("4800"), s.baudRate = 4800),
        CASE("5 data bits", p.bits_dados_leitor = db::Decimal(5), s.dataBits = 5),
        CASE("9 data bits keep 8", p.bits_dados_leitor = db::Decimal(9), s.dataBits = 8),
        CASE("two stop bits", p.Bits_Parada_leitor = db::Decimal(2), s.stopBits = serial::StopBits::Two),
        CASE("0 stop bits are two", p.Bits_Parada_leitor = db::Decimal(0),
             s.stopBits = serial::StopBits::Two),
        CASE("no stop bits are two", p.Bits_Parada_leitor = db::Value(), s.stopBits = serial::StopBits::Two),
        CASE("Par is even", p.Paridade_leitor = QStringLiteral("Par"), s.parity = serial::Parity::Even),
        CASE("Ímpar is odd", p.Paridade_leitor = QStringLiteral("Ímpar"), s.parity = serial::Parity::Odd),
        CASE("Marca is mark", p.Paridade_leitor = QStringLiteral("Marca"), s.parity = serial::Parity::Mark),
        CASE("anything else is space", p.Paridade_leitor = QStringLiteral("par"),
             s.parity = serial::Parity::Space),
        CASE("no parity text is space", p.Paridade_leitor = QString(), s.parity = serial::Parity::Space),
        CASE("Hardware", p.Controle_Fluxo_leitor = QStringLiteral("Hardware"),
             s.flowControl = serial::FlowControl::Hardware),
        CASE("Software", p.Controle_Fluxo_leitor = QStringLiteral("Software"),
             s.flowControl = serial::FlowControl::Software),
        CASE("empty flow keeps the port's", p.Controle_Fluxo_leitor = QString(),
             s.flowControl = serial::FlowControl::Hardware),
        CASE("a device path", p.porta_leitor = QStringLiteral("/dev/null"),
             s.portName = QStringLiteral("/dev/null"))));

#undef CASE

TEST(ConfiguracaoLeitor, RefusesWhatItCannotUse) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("porta")));
    // Opening for writing creates the file, so its name is an existing path that is not a serial
    // device.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Each call begins with a fresh row, so one refused column cannot hide the next.
    const auto refused = [](const std::function<void(ParametroLeitor&)>& row) {
        ParametroLeitor p = linha();
        row(p);
        EXPECT_THROW(ConfiguracaoLeitor(serial::Settings(), p), serial::Error);
    };
    refused([](ParametroLeitor& p) { p.Bits_Parada_leitor = db::Decimal::parse(u"1.5"); });
    refused([&](ParametroLeitor& p) { p.porta_leitor = file.fileName(); });
    // An empty port name is refused, unlike an empty flow control, which falls back to the port's
    // own.
    refused([](ParametroLeitor& p) { p.porta_leitor = QString(); });
    refused([](ParametroLeitor& p) { p.porta_leitor = QStringLiteral("LPT1"); });
}

} // namespace
