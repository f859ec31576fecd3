#pragma once

#include <QFrame>

// A light beside a bar-code edit: lit (green) while the reader's port is open.
class LuzLeitor : public QFrame {
    Q_OBJECT
public:
    explicit LuzLeitor(QWidget* parent = nullptr);
    bool aceso() const { return aceso_; }
    void acende(bool aceso);

private:
    bool aceso_ = false;
};
