#pragma once

#include <QDialog>

// Lookup dialog; its searching arrives with the lookup screens.
class TF_PesquisaGlobal2 : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* owner) : QDialog(owner) {
        setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    }
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
