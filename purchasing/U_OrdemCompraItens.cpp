/*
 * Runs the item dialog over the current row of the detail form's item list, which it edits in
 * place through Detalhe. FormShow decides from the order, the item's state and the company
 * parameters which fields can be seen and changed. Leaving the species or breed code validates it
 * and fills in the dependent fields; the search buttons set a code and then call the same exit
 * handlers. Saving also writes the order's totals through OnCommit, and Grava then tells Detalhe
 * whether that held.
 */
#include "U_OrdemCompraItens.h"

#include "ConsultaOrdemCompra.h"
#include "U_SituacaoOrdemCompra.h"
#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Menus.h"
#include "runtime/U_VORTA.h"

ui::FormPointer<TF_OrdemCompraItens> F_OrdemCompraItens;

namespace {

// Skips a control that is hidden or disabled, as DBEdit5 is when FormShow has locked the item.
void foca(QWidget* w) {
    if (w->isVisible() && w->isEnabled())
        w->setFocus();
}

} // namespace

// The dialog keeps a reference to detalhe and binds its controls to that object's data source, so
// detalhe must outlive it.
TF_OrdemCompraItens::TF_OrdemCompraItens(QWidget* owner, OrdemCompraAtual& detalhe)
    : TCF_OrdemCompraItens(owner, &detalhe.fonteItens()), Detalhe(detalhe) {
    DBEdit1->onExit = [this] { DBEdit1Exit(); };
    DBEdit5->onExit = [this] { DBEdit5Exit(); };
    SpeedButton12->onClick = [this] { SpeedButton12Click(); };
    b_raca->onClick = [this] { b_racaClick(); };
    // Saving or deleting an item writes the order's totals and instalments
    // in the same transaction.
    OnCommit = [this](int) { Detalhe.gravaTotaisComItem(); };
    // F3 in a code clicks its search button when that is enabled.
    DBEdit1->onSearch = [this] {
        if (SpeedButton12->isEnabled())
            SpeedButton12->click();
    };
    DBEdit5->onSearch = [this] {
        if (b_raca->isEnabled())
            b_raca->click();
    };
}

// Both parameters must match. The price of an item then comes from the order's negotiated prices:
// FormShow disables the unit price field and DBEdit1Exit fills the price in.
bool TF_OrdemCompraItens::precoPorOrdem() {
    return Detalhe.ParametroCompra(u"VALIDAR_COTA_OC") == 2 &&
           Detalhe.ParametroCompra(u"informar_preco_tabela_oc") == 1;
}

// Asked of the data source at each call and not kept, so the handlers work on the data set it has
// at that moment.
db::Query& TF_OrdemCompraItens::item() {
    return *Detalhe.fonteItens().dataSet();
}

void TF_OrdemCompraItens::FormShow() {
    TCF_OrdemCompraItens::FormShow();
    db::Query& o = Detalhe.ordem();
    db::Query& i = item();

    // 1.
    const QString unidade = Detalhe.ParametroCompraTexto(u"UNIDADE_COMPRA");
    // The unit "A" is shown as "@"; any other unit is shown as it is configured.
    Label7->setText(unidade == QLatin1String("A") ? QStringLiteral("@") : unidade);
    Label7->adjustSize();

    // 2.
    Detalhe.comissaoAssessor(o.field(u"Código Assessor").asText(), Comissao);
    lblComissao->setVisible(Comissao.utiliza == 1);
    DBEdit6->setVisible(Comissao.utiliza == 1);

    // 3.
    const bool inclui = Detalhe.habilitaBotaoInclui();
    // Two cases lock the item, and both need the Edit state, so a new item is never locked: a
    // closed order with ID_MODIFICA_OC above zero, or inclui with VALIDAR_ESPECIE_NEGOCIADA_OC at
    // 0. The parameter row is tested for being open and not empty before its field is read.
    const bool bloqueado =
        (i.state() == db::Query::State::Edit && o.field(u"Situação").asText() == SituacaoFechada &&
         o.field(u"ID_MODIFICA_OC").asDecimal() > db::Decimal(0)) ||
        (inclui && Detalhe.parametros().isOpen() && !Detalhe.parametros().isEmpty() &&
         Detalhe.parametros().field(u"VALIDAR_ESPECIE_NEGOCIADA_OC").asInteger() == 0 &&
         i.state() == db::Query::State::Edit);
    if (bloqueado) {
        // DBEdit2 is not in this list, so the lock leaves it as it was.
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit5, b_raca, DBEdit1, SpeedButton12, DBEdit3,
                                                          B_Novo, DBEdit6})
            w->setEnabled(false);
        Novo1->setEnabled(false);
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit5, DBEdit1, DBEdit2, DBEdit3, b_raca,
                                                          SpeedButton12, B_Novo})
            w->setEnabled(true);
        Novo1->setEnabled(true);
        // The rate needs both flags: a commission type in use and permission to change its rate.
        DBEdit6->setEnabled(Comissao.utiliza == 1 && Comissao.permite_alterar_aliquota == 1);
    }

    // 4.
    const bool justifica = inclui && (!i.field(u"JUSTIFICATIVA").asText().trimmed().isEmpty() ||
                                      i.state() == db::Query::State::Insert);
    lblJustificativa->setVisible(justifica);
    mmJustificativa->setVisible(justifica);
    resize(width(), justifica ? 344 : 256);

    // 5.
    DBEditValorUnitario->setEnabled(!precoPorOrdem());
    foca(DBEdit5);
}

// Validates the species code and fills the description, the commission rate and the price that
// depend on it. A zero or null code only clears the description. The lines after each ui::recusa
// rely on its not returning, so the row is put right and the focus set before it is called.
void TF_OrdemCompraItens::DBEdit1Exit() {
    db::Query& i = item();
    if (!i.isEditing())
        return;
    const db::Field& codigo = i.field(u"Código");
    if (ordemcompra::zeroOuNulo(codigo)) {
        i.field(u"Espécie do Gado").clear();
        return;
    }
    auto q = ordemcompra::consulta(QStringLiteral("/*PRG# 3362*/"),
                                   {QStringLiteral("SELECT descricao, ativo FROM vorta_pec.especie_gado"),
                                    QStringLiteral(" WHERE id_especie_gado = :especie")});
    q->param(u"especie").setValue(codigo.value());
    q->open();
    if (q->isEmpty()) {
        // Refused here, not first at the save.
        i.field(u"Código").setValue(codigo.oldValue());
        i.field(u"Espécie do Gado").setValue(i.field(u"Espécie do Gado").oldValue());
        foca(DBEdit1);
        ui::recusa(QStringLiteral("Atenção: Espécie não cadastrada!"));
    }
    if (q->field(u"ativo").asInteger() == 0) {
        // Unlike an unknown code, an inactive one stays in the row; only its description is
        // cleared.
        i.field(u"Espécie do Gado").clear();
        foca(DBEdit1);
        ui::recusa(QStringLiteral("Atenção! Esta espécie ") + q->field(u"descricao").asText() +
                       QStringLiteral(" está inativado no sistema!"),
                   ui::MsgType::Information);
    }
    i.field(u"Espécie do Gado").setValue(q->field(u"descricao").value());
    // Only a rate of zero is filled in, so one already entered survives a second exit from the
    // field.
    if (Comissao.utiliza == 1 && i.field(u"ALIQUOTA_COMISSAO").asDecimal().isZero())
        i.field(u"ALIQUOTA_COMISSAO")
            .setDecimal(Detalhe.aliquotaComissao(Comissao.idEspecieComissao, codigo.asInteger()));
    // The negotiated price replaces what the item had: with species 3 negotiated at 310, the
    // item's Valor Arroba becomes 310. A species without a negotiated price is refused.
    if (precoPorOrdem()) {
        db::Query& precos = Detalhe.precosNegociados();
        if (!precos.locate(QStringLiteral("id_especie_gado"), {codigo.value()}))
            ui::recusa(QStringLiteral("Atenção! Espécie não informada em \"Preços Negociados\""));
        i.field(u"Valor Arroba").setValue(precos.field(u"VALOR_NEGOCIADO").value());
    }
}

// The description is looked up first and becomes null for a text that is no number. An empty code
// ends there and is accepted. "12x", or a number without an id_raca, puts the old code and
// description back and is refused.
void TF_OrdemCompraItens::DBEdit5Exit() {
    db::Query& i = item();
    if (!i.isEditing())
        return;
    bool numero = false;
    const QString texto = i.field(u"CODIGO_RACA").asText().trimmed();
    const qlonglong codigo = texto.toLongLong(&numero);
    i.field(u"DESCRICAO_RACA")
        .setValue(numero ? BuscaValor(QStringLiteral("vorta_pec.raca"), QStringLiteral("descricao"),
                                      QStringLiteral("codigo_raca"), QString(),
                                      db::Value(static_cast<std::int64_t>(codigo)))
                         : db::Value());
    if (!texto.isEmpty() && (!numero || BuscaValor(QStringLiteral("vorta_pec.raca"),
                                                   QStringLiteral("id_raca"), QStringLiteral("codigo_raca"),
                                                   QString(), db::Value(static_cast<std::int64_t>(codigo)))
                                            .isNull())) {
        for (const char16_t* campo : {u"CODIGO_RACA", u"DESCRICAO_RACA"})
            i.field(campo).setValue(i.field(campo).oldValue());
        foca(DBEdit5);
        ui::recusa(QStringLiteral("Atenção: Raça não cadastrada!"));
    }
}

void TF_OrdemCompraItens::SpeedButton12Click() {
    foca(DBEdit1);
    const db::Value v = Detalhe.Pesquisa(pedidoLista(QStringLiteral(
        "SELECT id_especie_gado \"Código\", descricao \"Descrição\" FROM vorta_pec.especie_gado"
        " WHERE ativo = 1")));
    // A null result means nothing was chosen, and the row is left as it is.
    if (v.isNull())
        return;
    db::Query& i = item();
    if (i.state() == db::Query::State::Browse)
        i.edit();
    i.field(u"Código").setValue(v);
    // Reads the code from the row, so it must follow setValue; it gives a picked code the same
    // checks as a typed one.
    DBEdit1Exit();
}

void TF_OrdemCompraItens::b_racaClick() {
    foca(DBEdit5);
    const db::Value v = Detalhe.Pesquisa(pedidoLista(
        QStringLiteral("SELECT codigo_raca \"Código\", descricao \"Descrição\" FROM vorta_pec.raca")));
    if (v.isNull())
        return;
    db::Query& i = item();
    // A row that is only being browsed must enter the edit state before its field can be set; one
    // already in Edit or Insert goes on as it is.
    if (i.state() == db::Query::State::Browse)
        i.edit();
    i.field(u"CODIGO_RACA").setValue(v);
    DBEdit5Exit();
}

// The focus moves first, so a field that loses it is checked against the item at hand before the
// base class handles the click.
void TF_OrdemCompraItens::B_NovoClick() {
    foca(DBEdit5);
    TCF_OrdemCompraItens::B_NovoClick();
}

// Each save reports its outcome to Detalhe once: false when the base class throws, whatever the
// exception, and true after it returns. The exception goes on to the caller, so a failed save is
// not taken for a finished one.
void TF_OrdemCompraItens::Grava() {
    try {
        TCF_OrdemCompraItens::Grava();
    } catch (...) {
        Detalhe.confirmaTotaisComItem(false);
        throw;
    }
    Detalhe.confirmaTotaisComItem(true);
}

VORTA_FORM(TF_OrdemCompraItens) {
    return new TF_OrdemCompraItens(owner, OrdemCompraParaDialogos(owner));
}
