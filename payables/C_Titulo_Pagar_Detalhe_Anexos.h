#pragma once

#include "framework/C_DetailGrid5.h"
#include "framework/C_Form.h"

namespace db {
class DataSource;
class Query;
} // namespace db
namespace ui {
class DBEdit;
class DBGrid;
class DBMemo;
class SpeedButton;
} // namespace ui

// One file attached to a payable title as designed: the file chosen and its
// description. It edits the title detail's attachment list in place.
class TCF_Titulo_Pagar_Detalhe_Anexos : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // source: the detail's attachment list.
    TCF_Titulo_Pagar_Detalhe_Anexos(QWidget* owner, db::DataSource* source);

    // Made the first time the dialog opens.
    ui::DBEdit* edtArquivo = nullptr;
    ui::SpeedButton* B_Anexo = nullptr;
    ui::DBMemo* edtDescricao = nullptr;

private:
    void montaComponentes(db::DataSource* source);
};

// Everything attached to an entry invoice and to the titles that pay it, read only.
class TCF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TCF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(QWidget* owner);

    db::Query* Q_NotaEntradaAnexos;
    db::DataSource* DS_NotaEntradaAnexos;
    ui::DBGrid* cxGrid1DBTableView1;
};
