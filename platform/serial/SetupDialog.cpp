/*
 * Shows one Settings value in a row of combo boxes and builds a new one from them on request. The
 * constructor turns each setting into a list index, and settings() turns the index back, so both
 * must agree on the order of every list. The widgets hold the only state: nothing is written to
 * the caller's settings, and no port is opened.
 */
#include "SetupDialog.h"

#include <QCollator>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSerialPortInfo>
#include <algorithm>

namespace serial {

namespace {

// Items must be in the order the caller's index counts them; an index of -1 leaves the box without
// a choice.
QComboBox* lista(QWidget* parent, const char* name, const QStringList& items, int current) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(items);
    c->setCurrentIndex(current);
    return c;
}

// The serial ports this system has, by their device names, in natural order
// (ttyS2 before ttyS10).
QStringList systemPorts() {
    QStringList ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports << info.systemLocation();
    QCollator natural;
    natural.setNumericMode(true);
    std::sort(ports.begin(), ports.end(), natural);
    ports.removeDuplicates();
    return ports;
}

// The position in this list is the index of the baudRate box in both directions, so the box and
// settings() must both go by it.
const QList<int> rates = {2400, 4800, 9600, 14400, 19200, 38400, 57600, 115200};

} // namespace

SetupDialog::SetupDialog(const Settings& s, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SetupDialog"));
    setWindowTitle(QStringLiteral("Configuração da Porta Serial"));
    portName = new QComboBox(this);
    portName->setObjectName(QStringLiteral("portName"));
    portName->setEditable(true);
    portName->addItems(systemPorts());
    // A "COMn" setting shows the device it opens; any other name as it is.
    QString current = s.portName.trimmed();
    // Names that begin with a slash skip devicePath(), which would replace a link by its target.
    try {
        if (!current.startsWith(u'/'))
            current = devicePath(current);
    } catch (const Error&) { // NOLINT(bugprone-empty-catch): a name that maps to no device is shown as typed
    }
    // The box is editable, so a name missing from the list still appears, as typed text.
    portName->setCurrentText(current);

    QStringList rateTexts;
    for (int r : rates)
        rateTexts << QString::number(r);
    // A rate outside the list gives index -1, and settings() then reads back 9600.
    baudRate = lista(this, "baudRate", rateTexts, static_cast<int>(rates.indexOf(s.baudRate)));
    dataBits = lista(this, "dataBits",
                     {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")},
                     s.dataBits - 5);
    stopBits = lista(this, "stopBits", {QStringLiteral("1"), QStringLiteral("2")},
                     s.stopBits == StopBits::One ? 0 : 1);
    parity = lista(this, "parity",
                   {QStringLiteral("Nenhum"), QStringLiteral("Par"), QStringLiteral("Ímpar"),
                    QStringLiteral("Marca"), QStringLiteral("Espaço")},
                   static_cast<int>(s.parity));
    flowControl = lista(this, "flowControl",
                        {QStringLiteral("Nenhum"), QStringLiteral("Hardware"), QStringLiteral("Software")},
                        static_cast<int>(s.flowControl));

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Porta"), portName);
    form->addRow(QStringLiteral("Bits por segundo"), baudRate);
    form->addRow(QStringLiteral("Bits de dados"), dataBits);
    form->addRow(QStringLiteral("Bits de parada"), stopBits);
    form->addRow(QStringLiteral("Paridade"), parity);
    form->addRow(QStringLiteral("Controle de fluxo"), flowControl);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

Settings SetupDialog::settings() const {
    Settings s;
    s.portName = portName->currentText().trimmed();
    s.baudRate = rates.value(baudRate->currentIndex(), 9600);
    // The list starts at 5 data bits, so index 3 stands for 8.
    s.dataBits = dataBits->currentIndex() + 5;
    s.stopBits = stopBits->currentIndex() == 0 ? StopBits::One : StopBits::Two;
    // These casts hold only while the texts in the boxes follow the order of the enumerators.
    s.parity = static_cast<Parity>(parity->currentIndex());
    s.flowControl = static_cast<FlowControl>(flowControl->currentIndex());
    return s;
}

} // namespace serial
