#pragma once

#include "C_Banco.h"
#include "platform/ui/FormPointer.h"

// The bank register: lists the banks and opens the bank detail to create,
// change or delete one.
class TF_Banco : public TCF_Banco {
    Q_OBJECT
public:
    explicit TF_Banco(QWidget* owner);
    ~TF_Banco() override;

    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_LocalizaClick() override;

protected:
    void FormCreate();
    void FormDestroy();
    void MainTableBeforePost();
};

extern ui::FormPointer<TF_Banco> F_Banco;
