/*
 * Tests the serial layer from plain functions up to a port reading a pseudo-terminal. Packet
 * cutting, device names and the dialog's name list are checked directly. The port tests share a
 * fixture: bytes sent into one end of a terminal pair reach the port, pass through its splitter
 * and arrive at the packet hook, which adds them to a list. Those tests open the port, send, wait
 * in receive(), which runs the event loop, and look at the list last.
 */
#include "fixtures/PtyPair.h"
#include "platform/serial/PacketSplitter.h"
#include "platform/serial/Port.h"
#include "platform/serial/SetupDialog.h"
#include "platform/ui/ExceptionGuard.h"

#include <QComboBox>
#include <QFile>
#include <QScopeGuard>
#include <QSerialPortInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<std::string> texts(const std::vector<QString>& packets) {
    std::vector<std::string> r;
    for (const QString& p : packets)
        r.push_back(p.toStdString());
    return r;
}

struct SplitCase {
    const char* what;
    std::vector<QByteArray> reads;
    QByteArray start;
    std::vector<std::string> packets;
    friend std::ostream& operator<<(std::ostream& o, const SplitCase& c) { return o << c.what; }
};

class PacketSplitterTest : public ::testing::TestWithParam<SplitCase> {};

// An unfinished tail has to survive from one feed() to the next, even when the stop string itself
// is cut: of "12", "34\r", "\n56", "7\r\n", the third read completes 1234 and the fourth completes
// 567.
TEST_P(PacketSplitterTest, CutsAtTheStopString) {
    serial::PacketSplitter s;
    s.setStopString("\r\n");
    s.setStartString(GetParam().start);
    std::vector<QString> all;
    for (const QByteArray& r : GetParam().reads)
        for (const QString& p : s.feed(r))
            all.push_back(p);
    EXPECT_EQ(texts(all), GetParam().packets);
}

// With # as start string, text ahead of it is dropped: "xx#12" gives 12, "34" has no # before its
// stop string and gives nothing, and "#5" gives 5. A stop string on its own gives an empty packet
// rather than none.
INSTANTIATE_TEST_SUITE_P(
    Serial, PacketSplitterTest,
    ::testing::Values(SplitCase{"one packet", {"1234\r\n"}, {}, {"1234"}},
                      SplitCase{"split across reads", {"12", "34\r", "\n56", "7\r\n"}, {}, {"1234", "567"}},
                      SplitCase{"two in one read", {"1\r\n2\r\n"}, {}, {"1", "2"}},
                      SplitCase{"unfinished waits", {"123\r\n45"}, {}, {"123"}},
                      SplitCase{"a lone carriage return stays", {"12\r34\r\n"}, {}, {"12\r34"}},
                      SplitCase{"blanks kept for the reader to trim", {"  9 \r\n"}, {}, {"  9 "}},
                      SplitCase{"empty packet", {"\r\n"}, {}, {""}},
                      SplitCase{"start string", {"xx#12\r\n", "34\r\n#5\r\n"}, "#", {"12", "5"}}));

// A new splitter has no stop string of its own, so even a line that looks complete stays
// unfinished.
TEST(PacketSplitter, NoStopStringNoPacket) {
    serial::PacketSplitter s;
    EXPECT_TRUE(s.feed("12\r\n").empty());
}

struct NameCase {
    const char* name;
    const char* path;
    friend std::ostream& operator<<(std::ostream& o, const NameCase& c) { return o << c.name; }
};

class DevicePathTest : public ::testing::TestWithParam<NameCase> {};

// COM names count from 1 and ttyS devices from 0, so the number drops by one: com10 becomes
// /dev/ttyS9. Case and surrounding blanks do not matter, and a device path passes through
// unchanged.
TEST_P(DevicePathTest, ComNamesAreTheFirstSerialPorts) {
    EXPECT_EQ(serial::devicePath(QString::fromLatin1(GetParam().name)).toStdString(), GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(Serial, DevicePathTest,
                         ::testing::Values(NameCase{"COM1", "/dev/ttyS0"}, NameCase{"COM2", "/dev/ttyS1"},
                                           NameCase{"com10", "/dev/ttyS9"}, NameCase{" COM3 ", "/dev/ttyS2"},
                                           NameCase{"/dev/null", "/dev/null"}));

TEST(DevicePath, RefusesWhatIsNoDevice) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("arquivo")));
    // Opening for writing creates the file, so its path is refused for being a regular file and
    // not for being missing.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    for (const QString& name : {file.fileName(), dir.path(), dir.filePath(QStringLiteral("nada")), QString(),
                                QStringLiteral("COM0"), QStringLiteral("COM"), QStringLiteral("ttyS0"),
                                QStringLiteral("COM1; rm -rf /")})
        EXPECT_THROW(serial::devicePath(name), serial::Error) << name.toStdString();
}

// pty is declared before port, so the port is destroyed first, while the terminal pair still
// exists.
class PortTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!pty.ready())
            GTEST_SKIP() << "socat is not available";
        serial::Settings s;
        s.portName = pty.portEnd();
        s.flowControl = serial::FlowControl::None;
        // The port is set up but left closed, so a test can still change its settings or its hook
        // before open().
        port.setSettings(s);
        port.onPacket = [this](const QString& p) { packets.push_back(p.toStdString()); };
        port.packets().setStopString("\r\n");
    }

    // Runs the event loop until at least n packets are in, or returns false after 10 seconds.
    // Extra packets do not fail here, so compare the whole list where the exact count matters.
    bool receive(std::size_t n) {
        return QTest::qWaitFor([&] { return packets.size() >= n; }, 10000);
    }

    PtyPair pty;
    serial::Port port;
    std::vector<std::string> packets;
};

TEST_F(PortTest, DeliversPacketsSplitAcrossReads) {
    QSignalSpy connected(&port, &serial::Port::connectedChanged);
    port.open();
    ASSERT_TRUE(port.isOpen());
    ASSERT_EQ(connected.count(), 1);
    EXPECT_TRUE(connected.at(0).at(0).toBool());

    // Both the number and the stop string are cut between sends. The leading blanks stay in the
    // packet, as nothing on the way trims them.
    pty.send("  8269000000");
    pty.send("17\r");
    pty.send("\n4567\r\n");
    ASSERT_TRUE(receive(2));
    EXPECT_EQ(packets, (std::vector<std::string>{"  826900000017", "4567"}));

    port.close();
    EXPECT_FALSE(port.isOpen());
    ASSERT_EQ(connected.count(), 2);
    EXPECT_FALSE(connected.at(1).at(0).toBool());
}

// A hook that throws is shown like any control's and leaves the port reading.
TEST_F(PortTest, AHookThatThrowsGoesToTheGuard) {
    std::vector<std::string> shown;
    ui::setExceptionHandler([&](QObject* sender, std::exception_ptr error) {
        EXPECT_EQ(sender, &port);
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            shown.emplace_back(e.what());
        }
    });
    // The handler would outlive this test, and it refers to the local list. The scope guard clears
    // it on every way out, including a failed ASSERT, which returns early.
    const auto reset = qScopeGuard([] { ui::setExceptionHandler({}); });
    port.onPacket = [this](const QString& p) {
        if (p == u"mau")
            throw std::runtime_error("pacote recusado");
        packets.push_back(p.toStdString());
    };
    port.open();
    // Both packets go in one send, so 12 arrives only if the exception thrown for mau did not take
    // the rest of the data with it.
    pty.send("mau\r\n12\r\n");
    ASSERT_TRUE(receive(1));
    EXPECT_EQ(shown, (std::vector<std::string>{"pacote recusado"}));
    EXPECT_EQ(packets, (std::vector<std::string>{"12"}));
    EXPECT_TRUE(port.isOpen());
}

TEST_F(PortTest, RefusesWhatItCannotSetUp) {
    serial::Settings s = port.settings();
    // setSettings() takes this value without complaint; the refusal comes from open().
    s.stopBits = serial::StopBits::OneAndHalf;
    port.setSettings(s);
    EXPECT_THROW(port.open(), serial::Error);
    EXPECT_FALSE(port.isOpen());

    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("arquivo")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    s.stopBits = serial::StopBits::Two;
    s.portName = file.fileName();
    port.setSettings(s);
    EXPECT_THROW(port.open(), serial::Error);
    // /dev/null is a device but no terminal.
    s.portName = QStringLiteral("/dev/null");
    port.setSettings(s);
    EXPECT_THROW(port.open(), serial::Error);
    EXPECT_FALSE(port.isOpen());
}

struct SettingCase {
    const char* what;
    serial::Settings settings;
    friend std::ostream& operator<<(std::ostream& o, const SettingCase& c) { return o << c.what; }
};

// Takes its parameter through WithParamInterface because PortTest already derives from
// testing::Test, and TestWithParam would add that base a second time.
class PortSettingTest : public PortTest, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(PortSettingTest, OpensAndReads) {
    // The case replaces all the settings made in SetUp. Its port name is filled in here, since the
    // pair's path is known only at run time; the stop string belongs to the splitter and stays in
    // force.
    serial::Settings s = GetParam().settings;
    s.portName = pty.portEnd();
    port.setSettings(s);
    port.open();
    pty.send("12\r\n");
    ASSERT_TRUE(receive(1));
    EXPECT_EQ(packets.front(), "12");
}

serial::Settings with(int baud, int bits, serial::StopBits stop, serial::Parity parity,
                      serial::FlowControl flow) {
    serial::Settings s;
    s.baudRate = baud;
    s.dataBits = bits;
    s.stopBits = stop;
    s.parity = parity;
    s.flowControl = flow;
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Serial, PortSettingTest,
    ::testing::Values(SettingCase{"2400", with(2400, 8, serial::StopBits::One, serial::Parity::None,
                                               serial::FlowControl::None)},
                      SettingCase{"38400 two stop bits",
                                  with(38400, 8, serial::StopBits::Two, serial::Parity::None,
                                       serial::FlowControl::None)},
                      // A pseudo-terminal takes neither fewer data bits nor even parity.
                      SettingCase{"odd", with(9600, 8, serial::StopBits::One, serial::Parity::Odd,
                                              serial::FlowControl::None)},
                      SettingCase{"hardware flow", with(9600, 8, serial::StopBits::One, serial::Parity::None,
                                                        serial::FlowControl::Hardware)},
                      SettingCase{"software flow", with(9600, 8, serial::StopBits::One, serial::Parity::None,
                                                        serial::FlowControl::Software)}));

TEST(SetupDialog, OffersTheSystemsPortsByTheirDeviceNames) {
    QStringList system;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        system << info.systemLocation();
    // With parentheses instead of braces this line would declare a function.
    serial::SetupDialog dialog{serial::Settings()};
    QStringList offered;
    for (int i = 0; i < dialog.portName->count(); ++i)
        offered << dialog.portName->itemText(i);
    for (const QString& name : offered)
        EXPECT_TRUE(name.startsWith(QStringLiteral("/dev/"))) << name.toStdString() << " is no device name";
    // Order does not matter, but duplicates do: only the system's list drops them, so a name
    // offered twice fails. On a machine without ports both lists are empty and the test passes.
    offered.sort();
    system.sort();
    system.removeDuplicates();
    EXPECT_EQ(offered, system);
}

struct ShownCase {
    const char* setting;
    const char* shown;
    friend std::ostream& operator<<(std::ostream& o, const ShownCase& c) { return o << c.setting; }
};

class SetupDialogName : public ::testing::TestWithParam<ShownCase> {};

// A setting kept in the old "COMn" form shows the device it opens and comes
// back as that device; other names come back as they were set.
TEST_P(SetupDialogName, ShowsTheDeviceASettingOpens) {
    serial::Settings s;
    s.portName = QString::fromLatin1(GetParam().setting);
    serial::SetupDialog dialog(s);
    EXPECT_EQ(dialog.portName->currentText().toStdString(), GetParam().shown);
    EXPECT_EQ(dialog.settings().portName.toStdString(), GetParam().shown);
}

// The bare ttyS0 comes back as it was, although devicePath() refuses it: the dialog does not check
// the names it is given.
INSTANTIATE_TEST_SUITE_P(Serial, SetupDialogName,
                         ::testing::Values(ShownCase{"COM1", "/dev/ttyS0"}, ShownCase{"com3", "/dev/ttyS2"},
                                           ShownCase{"/dev/ttyUSB0", "/dev/ttyUSB0"},
                                           ShownCase{"ttyS0", "ttyS0"}));

// The name a user types for a port the list does not hold (a link to a
// device) opens that port.
TEST_F(PortTest, OpensThePortTypedInTheSetupDialog) {
    serial::SetupDialog dialog(port.settings());
    // This relies on the box being editable; a fixed list would ignore text that matches no item.
    dialog.portName->setCurrentText(pty.portEnd());
    serial::Settings s = dialog.settings();
    s.flowControl = serial::FlowControl::None;
    port.setSettings(s);
    port.open();
    pty.send("34\r\n");
    ASSERT_TRUE(receive(1));
    EXPECT_EQ(packets.front(), "34");
}

} // namespace
