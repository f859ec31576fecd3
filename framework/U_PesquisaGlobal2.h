#pragma once

#include "C_PesquisaGlobal2.h"
#include "platform/ui/FormPointer.h"

// The lookup of the middle generation: as the current one, without an order
// of the caller's and without choosing a row by itself.
class TF_PesquisaGlobal2 : public TCF_PesquisaGlobal2 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* owner);

    // The value of column ResultField (from 1) of the chosen row; null when cancelled.
    db::Value Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

    void B_PesquisaClick();

protected:
    void FormShow() override;
    void pesquisa() override { B_PesquisaClick(); }
};

extern ui::FormPointer<TF_PesquisaGlobal2> F_PesquisaGlobal2;
