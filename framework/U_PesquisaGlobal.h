#pragma once

#include <QDialog>

// Lookup dialog; its searching arrives with the lookup screens.
class TF_PesquisaGlobal : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* owner) : QDialog(owner) {
        setObjectName(QStringLiteral("F_PesquisaGlobal"));
    }
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;
