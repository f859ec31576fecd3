/*
 * Edits one bank together with the slices of its slip field map. banco() is the register's current
 * row, and the cheque layout and slip procedure dialogs receive the same DS_Banco, so pending
 * changes are stored before they open. The map lives in Q_Config_Boleto, filtered by the bank's
 * code and edited through F_BancoConfigBoleto. Its event handlers give a new slice its key, bank
 * and order, and refuse a column that the map may not write.
 */
#include "U_BancoDetalhe.h"

#include "U_Banco.h"
#include "U_BancoConfigBoleto.h"
#include "U_BancoCopiaConfigBoleto.h"
#include "U_BancoDetalheCheque.h"
#include "U_BancoNomeProcedureBoleto.h"
#include "framework/U_PesquisaGlobal5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menus.h"
#include "runtime/U_VORTA.h"

#include <memory>

ui::FormPointer<TF_BancoDetalhe> F_BancoDetalhe;

TF_BancoDetalhe::TF_BancoDetalhe(TF_Banco* registro) : TCF_BancoDetalhe(registro, registro->DS_MainTable) {
    DBEdit4->onExit = [this] { DBEdit4Exit(); };
    DBEdit4->onSearch = [this] { b_conta->click(); };
    b_conta->onClick = [this] { b_contaClick(); };
    // The cheque button shares B_GravaClick: opening the layout is part of saving here.
    B_Cheque->onClick = [this] { B_GravaClick(); };
    B_Boleto->onClick = [this] { B_BoletoClick(); };
    SpeedButton2->onClick = [this] { SpeedButton2Click(); };
    SpeedButton3->onClick = [this] { SpeedButton3Click(); };
    SpeedButton4->onClick = [this] { SpeedButton4Click(); };
    SpeedButton6->onClick = [this] { SpeedButton6Click(); };
    Adiciona1->onClick = [this] { SpeedButton2Click(); };
    Modifica1->onClick = [this] { SpeedButton3Click(); };
    Exclui1->onClick = [this] { SpeedButton4Click(); };
    DBGrid1->onDblClick = [this] { SpeedButton3->click(); };
    // Attached to the query and not to the editor, so the defaults and the check apply however a
    // row is inserted or posted.
    Q_Config_Boleto->afterInsert = [this](db::Query&) { Q_Config_BoletoAfterInsert(); };
    Q_Config_Boleto->beforePost = [this](db::Query&) { Q_Config_BoletoBeforePost(); };
    F_BancoConfigBoleto = new TF_BancoConfigBoleto(this);
}

TF_BancoDetalhe::~TF_BancoDetalhe() {
    delete F_BancoConfigBoleto;
}

db::Query& TF_BancoDetalhe::banco() const {
    return *DS_Banco->dataSet();
}

void TF_BancoDetalhe::FormShow() {
    TCF_BancoDetalhe::FormShow();
    // One dialog serves whichever bank is current, so the map is read again at each showing.
    AbreConfigBoleto();
    PageControl1->setCurrentWidget(TabSheet1);
}

void TF_BancoDetalhe::DBEdit4Exit() {
    db::Query& q = banco();
    if (!q.isEditing())
        return;
    const auto conta =
        ContaCorrenteDoBanco(q.field(u"CODIGO_BANCO").value(), q.field(u"NUMERO_CONTA").value());
    // Only the name shown is set here, and emptied when no account has the number; the account's
    // key is found by the register when the row is posted.
    q.field(u"NOME_CONTA_CORRENTE").setValue(conta ? conta->nome : db::Value());
}

void TF_BancoDetalhe::b_contaClick() {
    DBEdit4->setFocus();
    // The lookup takes a statement text: only a whole number read from the
    // code reaches it; anything else matches no agency.
    bool numero = false;
    const qlonglong codigo = DBEdit1->text().trimmed().toLongLong(&numero);
    // A comparison with NULL is never true in SQL: code "33" lists the accounts of bank 33, while
    // "33x" or an empty code gives an empty list.
    const QString banco_ = numero ? QString::number(codigo) : QStringLiteral("NULL");
    const QString sql =
        QStringLiteral("SELECT C.NOME \"Conta Corrente\", C.NUMERO_CONTA \"Número Conta\"\n"
                       "  FROM VORTA_FIN.Conta_Corrente C\n"
                       "  JOIN VORTA_FIN.Agencia A ON A.Sequencial_Agencia = C.Sequencial_Agencia\n"
                       " WHERE A.Codigo_Banco = %1")
            .arg(banco_);
    const db::Value conta = PesquisaGlobal5({.sql = sql, .resultado = 2});
    if (conta.isNull())
        return;
    db::Query& q = banco();
    // Needed for DBEdit4Exit too, which returns at once when the row is not in editing and would
    // leave the old name beside the new number.
    if (!q.isEditing())
        q.edit();
    q.field(u"NUMERO_CONTA").setValue(conta);
    DBEdit4Exit();
}

void TF_BancoDetalhe::B_GravaClick() {
    ExecutaOnExit();
    Grava();
    db::Query& q = banco();
    if (q.isEditing()) {
        Grava();
        Altera();
    }
    // The dialog closes once the layout is gone, so that what was typed there
    // meets the close question.
    try {
        // Local to the try block, so the layout is destroyed before either close() below is
        // reached.
        const auto cheque = std::make_unique<TF_BancoDetalheCheque>(this, DS_Banco);
        ui::execModal(*cheque);
    } catch (...) {
        // A failure in the layout also closes this dialog, and then goes on to the caller.
        close();
        throw;
    }
    close();
}

void TF_BancoDetalhe::B_BoletoClick() {
    if (banco().isEditing()) {
        Grava();
        Altera();
    }
    // Unlike the cheque layout, this dialog returns to the bank, which stays open.
    const auto boleto = std::make_unique<TF_BancoNomeProcedureBoleto>(this, DS_Banco);
    ui::execModal(*boleto);
}

// The map -------------------------------------------------------------------------

void TF_BancoDetalhe::AbreConfigBoleto() {
    Q_Config_Boleto->close();
    // Set between close and open, since the query reads its parameter when it opens.
    Q_Config_Boleto->param(u"codigo_banco").setValue(banco().field(u"CODIGO_BANCO").value());
    Q_Config_Boleto->open();
}

void TF_BancoDetalhe::gravaBanco() {
    if (banco().isEditing()) {
        Grava();
        Altera();
    }
}

void TF_BancoDetalhe::SpeedButton2Click() {
    // The bank comes first: the slice copies its CODIGO_BANCO on insertion, which should be that
    // of a stored row.
    gravaBanco();
    AbreConfigBoleto();
    F_BancoConfigBoleto->NovoRegistro(*Q_Config_Boleto);
}

void TF_BancoDetalhe::SpeedButton3Click() {
    gravaBanco();
    // The bank has been stored by now even if the map is empty and there is no slice to open.
    if (Q_Config_Boleto->isEmpty())
        return;
    F_BancoConfigBoleto->AlteraRegistro(*Q_Config_Boleto);
}

void TF_BancoDetalhe::SpeedButton4Click() {
    gravaBanco();
    if (Q_Config_Boleto->isEmpty())
        return;
    F_BancoConfigBoleto->ExcluiRegistro(*Q_Config_Boleto, true, 0);
    // Read again whether the deletion was confirmed or not, so the grid shows what the table
    // holds.
    AbreConfigBoleto();
}

void TF_BancoDetalhe::SpeedButton6Click() {
    const auto copia = std::make_unique<TF_BancoCopiaConfigBoleto>(this);
    F_BancoCopiaConfigBoleto = copia.get();
    // B_OkClick reads the source's code back from this label, so it must be filled before the
    // dialog runs. The map on screen needs no reopening afterwards, as a copy onto the same bank
    // is refused.
    copia->L_BancoOrigem->setText(banco().field(u"CODIGO_BANCO").asText());
    copia->L_NomeBancoOrigem->setText(banco().field(u"NOME").asText());
    ui::execModal(*copia);
}

void TF_BancoDetalhe::Q_Config_BoletoAfterInsert() {
    db::Query& q = *Q_Config_Boleto;
    q.field(u"SEQUENCIAL_CONFIG_BOLETO")
        .setInteger(ProximoSequencial(QStringLiteral("VORTA_FIN.SQ_CONFIG_BOLETO")));
    // A new slice starts as bar code, the tipo 0 of the copy dialog.
    q.field(u"TIPO").setInteger(0);
    q.field(u"CODIGO_BANCO").setValue(banco().field(u"CODIGO_BANCO").value());
    // The order runs over the maps of every bank.
    const auto ordem =
        AbreConsulta(QStringLiteral("SELECT coalesce(max(ordem), -1) + 1 FROM Vorta_Fin.Config_Boleto"));
    // With no rows at all max is null and the order starts at -1 + 1 = 0; after a largest order of
    // 7 it is 8.
    q.field(u"ORDEM").setValue(ordem->fieldAt(0).value());
}

// Scanned text reaches only the columns a slice may write.
void TF_BancoDetalhe::Q_Config_BoletoBeforePost() {
    // Leaving the name field only warns, so an invalid name can still get this far; here the post
    // itself is refused.
    if (CampoMapaValido(Q_Config_Boleto->field(u"NOME_CAMPO").asText()))
        return;
    ui::recusa(QStringLiteral("Nome de Campo Inválido!"), ui::MsgType::Error);
}

// The first bank, opened from the bank list.
VORTA_FORM(TF_BancoDetalhe) {
    auto* lista = new TF_Banco(owner);
    lista->MainTable->open();
    // The click opens the detail by itself, so no form is returned.
    lista->B_AlteraClick();
    return nullptr;
}

// Opened from the first bank's detail.
VORTA_FORM(TF_BancoDetalheCheque) {
    // The list is created first because its constructor sets F_BancoDetalhe, used below as owner
    // and source of the row.
    auto* lista = new TF_Banco(owner);
    lista->MainTable->open();
    return new TF_BancoDetalheCheque(F_BancoDetalhe, F_BancoDetalhe->DS_Banco);
}

VORTA_FORM(TF_BancoNomeProcedureBoleto) {
    auto* lista = new TF_Banco(owner);
    // The list must be open, since the dialog edits its current row through DS_Banco.
    lista->MainTable->open();
    return new TF_BancoNomeProcedureBoleto(F_BancoDetalhe, F_BancoDetalhe->DS_Banco);
}
