/*
 * Edits one slice of a bank's slip field map and decides which columns a slice may name. One
 * catalogue query serves both the lookup list and the check of a typed name, so what can be picked
 * is also what is accepted. The row belongs to the bank detail's Q_Config_Boleto, and the detail
 * reads the map again once this form closes.
 */
#include "U_BancoConfigBoleto.h"

#include "U_Banco.h"
#include "U_BancoDetalhe.h"
#include "framework/U_PesquisaGlobal5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

ui::FormPointer<TF_BancoConfigBoleto> F_BancoConfigBoleto;

namespace {

// The columns both tables share, less those the map must never write.
const char* const camposMapa =
    "SELECT upper(t.column_name) \"Nome do Campo\"\n"
    "  FROM information_schema.columns t\n"
    "  JOIN information_schema.columns m ON m.table_schema = 'vorta_fin'\n"
    "   AND m.table_name = 'titulo_pagar_modalidade' AND m.column_name = t.column_name\n"
    " WHERE t.table_schema = 'vorta_fin' AND t.table_name = 'titulo_pagar'\n"
    "   AND t.column_name NOT IN ('id_titulo_pagar_modalidade', 'sequencial_titulo_pagar', 'valor',\n"
    "                             'codigo_banco_modalidade', 'modalidade_pagamento')\n";

} // namespace

// The shared text ends inside its WHERE clause, so a user of it can append the order, as here, or
// a further AND, as CampoMapaValido does.
QString SqlCamposMapa() {
    return QString::fromLatin1(camposMapa) + QStringLiteral(" ORDER BY 1");
}

bool CampoMapaValido(const QString& nome) {
    if (nome.trimmed().isEmpty())
        return false;
    db::Query q;
    // The lookup shows the names in upper case while the comparison is made in lower case, so the
    // typed name is lowered first.
    q.sql().setText(QString::fromLatin1(camposMapa) + QStringLiteral("   AND t.column_name = lower(:nome)"));
    q.param(u"nome").setText(nome);
    q.open();
    return !q.isEmpty();
}

TF_BancoConfigBoleto::TF_BancoConfigBoleto(TF_BancoDetalhe* banco)
    : TCF_BancoConfigBoleto(banco, banco->DS_Config_Boleto), banco_(banco) {
    B_Campo->onClick = [this] { B_CampoClick(); };
    DBEdit2->onSearch = [this] { B_Campo->click(); };
    DBEdit2->onExit = [this] { DBEdit2Exit(); };
}

TF_BancoConfigBoleto::~TF_BancoConfigBoleto() {}

void TF_BancoConfigBoleto::B_CampoClick() {
    DBEdit2->setFocus();
    const db::Value campo = PesquisaCampo({.sql = SqlCamposMapa(), .estilo = pgSingle});
    if (campo.isNull())
        return;
    db::Query& q = *banco_->Q_Config_Boleto;
    // The row has to be in editing before a field is set; one already there is left as it is.
    if (!q.isEditing())
        q.edit();
    q.field(u"NOME_CAMPO").setValue(campo);
}

// The exit itself is not refused: the user is told and put back in the field.
void TF_BancoConfigBoleto::DBEdit2Exit() {
    if (CampoMapaValido(DBEdit2->text()))
        return;
    ui::messageDlg(QStringLiteral("Nome de Campo Inválido!"), ui::MsgType::Error, ui::Ok);
    DBEdit2->setFocus();
}

void TF_BancoConfigBoleto::FormClose(bool& accept) {
    TCF_BancoConfigBoleto::FormClose(accept);
    // A refused close leaves the query alone, since reopening it would drop the row still being
    // edited.
    if (accept)
        banco_->AbreConfigBoleto();
}

// The map editor of the first bank's detail.
VORTA_FORM(TF_BancoConfigBoleto) {
    // The list's constructor creates the bank detail, whose constructor in turn sets
    // F_BancoConfigBoleto, so the pointer is ready on return.
    auto* lista = new TF_Banco(owner);
    lista->MainTable->open();
    return F_BancoConfigBoleto;
}
