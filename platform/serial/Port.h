#pragma once

#include "PacketSplitter.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

class QSerialPort;

namespace serial {

// A port that cannot be named, set up or opened.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class StopBits { One, OneAndHalf, Two };
enum class Parity { None, Even, Odd, Mark, Space };
enum class FlowControl { None, Hardware, Software };

struct Settings {
    QString portName = QStringLiteral("COM2");
    int baudRate = 9600;
    int dataBits = 8;
    StopBits stopBits = StopBits::One;
    Parity parity = Parity::None;
    FlowControl flowControl = FlowControl::Hardware;
    friend bool operator==(const Settings&, const Settings&) = default;
};

// The device a port name stands for: "COMn" is /dev/ttyS(n-1); any other
// name must lead to a character device (links followed). Throws Error.
QString devicePath(const QString& portName);

// A serial port read on the thread that owns it: its bytes are cut into
// packets, each handed to onPacket. Closed when created and when destroyed.
class Port : public QObject {
    Q_OBJECT
public:
    explicit Port(QObject* parent = nullptr);
    ~Port() override;

    const Settings& settings() const { return settings_; }
    // New settings take effect at the next open.
    void setSettings(const Settings& settings) { settings_ = settings; }
    PacketSplitter& packets() { return splitter_; }

    // Throws Error with the reason when the port cannot be opened as set.
    void open();
    void close();
    bool isOpen() const;

    std::function<void(const QString& packet)> onPacket;

signals:
    // Opened (true) or closed (false).
    void connectedChanged(bool connected);

private:
    void readBytes();

    Settings settings_;
    PacketSplitter splitter_;
    std::unique_ptr<QSerialPort> port_;
};

} // namespace serial
