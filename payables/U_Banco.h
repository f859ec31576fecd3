#pragma once

#include "C_Banco.h"
#include "platform/db/Value.h"
#include "platform/ui/FormPointer.h"

#include <optional>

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

// A default account of a bank: the account with that number at one of the
// bank's agencies (the first by key), if any.
struct ContaCorrente {
    db::Value sequencial;
    db::Value nome;
};
std::optional<ContaCorrente> ContaCorrenteDoBanco(const db::Value& banco, const db::Value& numero);

// The slip procedure's name, which other parts of the ERP call: empty, or
// name, schema.name or schema.package.name, each part a letter or "_" then
// letters, digits, "_", "$" or "#".
bool ValidaNomeProcedimento(const QString& nome);
extern const QString MensagemNomeProcedimento;
