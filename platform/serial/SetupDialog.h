#pragma once

#include "Port.h"

#include <QDialog>

class QComboBox;

namespace serial {

// The port setup a user adjusts by hand: name, rate, data bits, stop bits,
// parity and flow control. The ports offered are the ones the system has; a
// name typed or set elsewhere is taken as well. What is chosen is handed
// back, not stored.
class SetupDialog : public QDialog {
    Q_OBJECT
public:
    SetupDialog(const Settings& settings, QWidget* parent = nullptr);

    Settings settings() const;

    QComboBox* portName;
    QComboBox* baudRate;
    QComboBox* dataBits;
    QComboBox* stopBits;
    QComboBox* parity;
    QComboBox* flowControl;
};

} // namespace serial
