/*
 * Lists the purchase-order parameter rows and opens a detail dialog to insert, change or delete
 * one. The three buttons and a double-click on the grid all lead to Manutencao, which builds the
 * dialog, hands it MainTable and destroys it afterwards. List and dialog thus work on the same
 * MainTable, whose hooks, set in the constructor, fill in a new row's defaults and send each post
 * to the open dialog's rules.
 */
#include "U_Parametro.h"

#include "U_ParametroDetalhe.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FormRegistry.h"
#include "runtime/U_VORTA.h"

#include <QScopeGuard>

ui::FormPointer<TF_Parametro> F_Parametro;

TF_Parametro::TF_Parametro(QWidget* owner) : TCF_Parametro(owner) {
    MainTable->afterInsert = [this](db::Query&) { MainTableAfterInsert(); };
    MainTable->beforePost = [this](db::Query&) { MainTableBeforePost(); };
    DBGrid1->onTitleClick = [this](ui::GridColumn& column) { CliqueTitulo(column); };
    DBGrid1->onDblClick = [this] { Manutencao(Operacao::Altera); };
}

TF_Parametro::~TF_Parametro() {
    delete F_ParametroDetalhe;
}

void TF_Parametro::FormShow() {
    TCF_Parametro::FormShow();
    // Runs the search at once, so the list is filled when the form appears.
    B_Localiza->click();
}

void TF_Parametro::B_LocalizaClick() {
    TCF_Parametro::B_LocalizaClick();
    // Closing first makes the open run the query again and pick up rows changed since the last
    // search.
    MainTable->close();
    MainTable->open();
}

void TF_Parametro::B_NovoClick() {
    Manutencao(Operacao::Novo);
}

void TF_Parametro::B_AlteraClick() {
    Manutencao(Operacao::Altera);
}

void TF_Parametro::B_ExcluiClick() {
    Manutencao(Operacao::Exclui);
}

void TF_Parametro::Manutencao(Operacao operacao) {
    // Clears a dialog left from before, since the global pointer holds just one and is overwritten
    // on the next line.
    delete F_ParametroDetalhe;
    F_ParametroDetalhe = new TF_ParametroDetalhe(this);
    // The dialog lives for this call only, also when it fails.
    const auto libera = qScopeGuard([] { delete F_ParametroDetalhe.data(); });
    switch (operacao) {
    case Operacao::Novo:
        F_ParametroDetalhe->NovoRegistro(*MainTable);
        break;
    case Operacao::Altera:
        F_ParametroDetalhe->AlteraRegistro(*MainTable);
        break;
    case Operacao::Exclui:
        F_ParametroDetalhe->ExcluiRegistro(*MainTable, true, 0);
        break;
    }
}

void TF_Parametro::MainTableAfterInsert() {
    // The key is set on insert, so the row already has it while the user is still editing.
    MainTable->field(u"id_parametro_ordem_compra_gado")
        .setInteger(ProximoSequencial(QStringLiteral("vorta_pec.sq_parametro_ordem_compra_gado")));
    MainTable->field(u"exibicao_assessor_recebimento").setText(QStringLiteral("R"));
    MainTable->field(u"unidade_compra").setText(QStringLiteral("@"));
    MainTable->field(u"validar_cota_metodo").setText(QStringLiteral("G"));
    // These flags start at 0 instead of null. The rescheduling form, for instance, tests
    // aceite_negociacao_futura against 1, so a new row starts with that refusal off.
    for (const char16_t* campo :
         {u"visualiza_compra_transferencia", u"utiliza_liberacao_preco", u"programa_bonus",
          u"valida_cadast_ambiental_rural", u"informar_comprador_oc", u"controle_desconto",
          u"conta_bancaria_favorecido", u"utiliza_fechamento_previsao", u"utiliza_integracao_niceplanet",
          u"visualiza_negociacao_peso_vivo", u"acerto_por_idade_animal", u"validar_cota_oc",
          u"cota_abate_data_digitacao", u"aprovacao_preco_acima_wf", u"workflow_tabela_preco",
          u"aceite_negociacao_futura", u"informar_guia_recolhimento", u"informar_preco_tabela_oc"})
        MainTable->field(campo).setInteger(0);
}

void TF_Parametro::MainTableBeforePost() {
    // The row's rules read the dialog's lists: only the dialog posts it.
    if (F_ParametroDetalhe)
        F_ParametroDetalhe->GravaParametro();
}

VORTA_FORM(TF_Parametro) {
    return new TF_Parametro(owner);
}
