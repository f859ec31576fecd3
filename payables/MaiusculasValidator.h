#pragma once

#include <QValidator>

// Turns what is typed into upper case as it is typed, for the register's
// names stored in capitals.
class MaiusculasValidator : public QValidator {
    Q_OBJECT
public:
    explicit MaiusculasValidator(QObject* parent) : QValidator(parent) {}
    State validate(QString& input, int& /*pos*/) const override {
        input = input.toUpper();
        return Acceptable;
    }
};
