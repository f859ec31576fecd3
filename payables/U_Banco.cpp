#include "U_Banco.h"

#include "U_BancoDetalhe.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"

ui::FormPointer<TF_Banco> F_Banco;

TF_Banco::TF_Banco(QWidget* owner) : TCF_Banco(owner) {
    MainTable->beforePost = [this](db::Query&) { MainTableBeforePost(); };
    DBGrid1->onDblClick = [this] { B_Altera->click(); };
    DBGrid1->onTitleClick = [this](ui::GridColumn& c) { CliqueTitulo(c); };
    FormCreate();
}

TF_Banco::~TF_Banco() {
    FormDestroy();
}

void TF_Banco::FormCreate() {
    F_BancoDetalhe = new TF_BancoDetalhe(this);
}

void TF_Banco::FormDestroy() {
    delete F_BancoDetalhe;
    F_BancoDetalhe = nullptr;
}

void TF_Banco::B_NovoClick() {
    F_BancoDetalhe->NovoRegistro(*MainTable);
}

void TF_Banco::B_AlteraClick() {
    TCF_Banco::B_AlteraClick();
    F_BancoDetalhe->AlteraRegistro(*MainTable);
}

void TF_Banco::B_ExcluiClick() {
    TCF_Banco::B_ExcluiClick();
    F_BancoDetalhe->ExcluiRegistro(*MainTable, true, 0);
}

void TF_Banco::B_LocalizaClick() {
    TCF_Banco::B_LocalizaClick();
    MainTable->close();
    MainTable->open();
}

// The default account is typed by its number; the bank keeps its key. A
// number of no account leaves the key as it was.
void TF_Banco::MainTableBeforePost() {
    db::Query conta;
    conta.setDatabaseName(QStringLiteral("data_base"));
    conta.sql().setLines({QStringLiteral("SELECT sequencial_conta_corrente"),
                          QStringLiteral("  FROM vorta_fin.conta_corrente"),
                          QStringLiteral(" WHERE numero_conta = :numero_conta")});
    conta.param(u"numero_conta").setValue(MainTable->field(u"NUMERO_CONTA").value());
    conta.open();
    if (!conta.isEmpty())
        MainTable->field(u"SEQUENCIAL_CONTA_CORRENTE")
            .setValue(conta.field(u"sequencial_conta_corrente").value());
}
