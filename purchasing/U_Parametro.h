#pragma once

#include "C_Parametro.h"
#include "platform/ui/FormPointer.h"

// The purchase-order parameters of the companies: new, change and delete all
// go through the record dialog, created for the call and released after it.
class TF_Parametro : public TCF_Parametro {
    Q_OBJECT
public:
    explicit TF_Parametro(QWidget* owner);
    ~TF_Parametro() override;

    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_LocalizaClick() override;

    enum class Operacao { Novo, Altera, Exclui };
    // The one handler behind the three buttons and the grid's double click.
    void Manutencao(Operacao operacao);

protected:
    void FormShow() override;
    void MainTableAfterInsert();
    void MainTableBeforePost();
};

extern ui::FormPointer<TF_Parametro> F_Parametro;
