#pragma once

#include <QDialog>

// Lookup dialog; its searching arrives with the lookup screens.
class TF_PesquisaGlobal5Report : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* owner) : QDialog(owner) {
        setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    }
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
