#include "Port.h"

#include "platform/ui/ExceptionGuard.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPort>
#include <sys/stat.h>

namespace serial {

QString devicePath(const QString& portName) {
    static const QRegularExpression com(QStringLiteral("^COM([1-9][0-9]{0,2})$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QString name = portName.trimmed();
    if (const QRegularExpressionMatch m = com.match(name); m.hasMatch())
        return QStringLiteral("/dev/ttyS%1").arg(m.captured(1).toInt() - 1);
    // Only a device: a stored name must not lead the port to a file.
    const QString target = QFileInfo(name).canonicalFilePath();
    struct stat st {};
    if (name.isEmpty() || !name.startsWith(u'/') || target.isEmpty() ||
        ::stat(target.toLocal8Bit().constData(), &st) != 0 || !S_ISCHR(st.st_mode))
        throw Error("'" + name.toStdString() + "' is not a serial device");
    return target;
}

Port::Port(QObject* parent) : QObject(parent) {}

Port::~Port() = default;

bool Port::isOpen() const {
    return port_ && port_->isOpen();
}

void Port::close() {
    if (!isOpen())
        return;
    port_->close();
    // Closing may come from the port's own signal: it goes when that returns.
    port_.release()->deleteLater();
    splitter_.clear();
    emit connectedChanged(false);
}

void Port::open() {
    close();
    if (settings_.stopBits == StopBits::OneAndHalf)
        throw Error("one and a half stop bits are not available on this system");
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(devicePath(settings_.portName));
    if (!port->open(QIODevice::ReadWrite))
        throw Error("cannot open " + port->portName().toStdString() + ": " +
                    port->errorString().toStdString());

    static constexpr QSerialPort::Parity parities[] = {QSerialPort::NoParity, QSerialPort::EvenParity,
                                                       QSerialPort::OddParity, QSerialPort::MarkParity,
                                                       QSerialPort::SpaceParity};
    static constexpr QSerialPort::FlowControl flows[] = {
        QSerialPort::NoFlowControl, QSerialPort::HardwareControl, QSerialPort::SoftwareControl};
    const bool set = port->setBaudRate(settings_.baudRate) &&
                     port->setDataBits(static_cast<QSerialPort::DataBits>(settings_.dataBits)) &&
                     port->setStopBits(settings_.stopBits == StopBits::One ? QSerialPort::OneStop
                                                                           : QSerialPort::TwoStop) &&
                     port->setParity(parities[static_cast<int>(settings_.parity)]) &&
                     port->setFlowControl(flows[static_cast<int>(settings_.flowControl)]);
    if (!set)
        throw Error("cannot set up " + port->portName().toStdString() + ": " +
                    port->errorString().toStdString());

    // What the device sent while nobody listened is not for this opening.
    port->clear(QSerialPort::Input);
    connect(port.get(), &QSerialPort::readyRead, this, &Port::readBytes);
    // A device that goes away closes the port, so the lights go out.
    connect(port.get(), &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        if (e == QSerialPort::ResourceError)
            QMetaObject::invokeMethod(this, &Port::close, Qt::QueuedConnection);
    });
    splitter_.clear();
    port_ = std::move(port);
    emit connectedChanged(true);
}

void Port::readBytes() {
    if (!port_)
        return;
    for (const QString& packet : splitter_.feed(port_->readAll())) {
        // Like every control's hook: what it throws is shown, never left to Qt.
        if (onPacket)
            ui::guard(this, [&] { onPacket(packet); });
        // A handler may close the port.
        if (!port_)
            return;
    }
}

} // namespace serial
