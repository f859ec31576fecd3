#pragma once

#include <QDialog>

// Lookup dialog; its searching arrives with the lookup screens.
class TF_PesquisaGlobal5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* owner) : QDialog(owner) {
        setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    }
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
