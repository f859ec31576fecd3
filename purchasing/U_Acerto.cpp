/*
 * Shows an order's settlements and lets the user edit one settlement and its payment forms. The
 * list TF_Acerto creates the detail form, which works on the list's own MainTable; the detail
 * opens TF_AcertoDetalheItem for one payment form, which edits the detail's Q_FormaPagamento. The
 * item fills in due date, commitment and amount as its fields are left, Q_FormaPagamentoBeforePost
 * checks the row before it is stored, and closing the detail compares the forms' sum with the
 * settlement's net. The list has to exist first, since both other forms hold references to it.
 */
#include "U_Acerto.h"

#include "ConsultaOrdemCompra.h"
#include "U_OrdemCompraAdiantamento.h"
#include "framework/U_PesquisaGlobal5.h"
#include "framework/ValorCampo.h"
#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/Format.h"
#include "platform/db/Money.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "runtime/U_VORTA.h"

#include <QScopeGuard>
#include <memory>

// F_AcertoDetalhe is set by the list's constructor. F_AcertoDetalheItem is set while
// SpeedButton1Click runs, so Q_FormaPagamentoBeforePost tests it before use.
ui::FormPointer<TF_Acerto> F_Acerto;
ui::FormPointer<TF_AcertoDetalhe> F_AcertoDetalhe;
ui::FormPointer<TF_AcertoDetalheItem> F_AcertoDetalheItem;

namespace {

// Puts the same program mark on the small statements run from these forms.
std::unique_ptr<db::Query> consulta(std::initializer_list<QString> linhas) {
    return ordemcompra::consulta(QStringLiteral("/*PRG# 3362*/"), linhas);
}

using ordemcompra::vazio;

// Shared by the grids and by the question in FormClose, so that the user reads the same figures in
// both.
const QString FormatoValor = QStringLiteral("##,###,##0.00");

} // namespace

// --- the list -----------------------------------------------------------------------

TF_Acerto::TF_Acerto(QWidget* owner) : TCF_Acerto(owner) {
    MainTable->beforeOpen = [this](db::Query&) { MainTableBeforeOpen(); };
    MainTable->afterOpen = [this](db::Query&) { MainTableAfterOpen(); };
    DBGrid1->onDblClick = [this] { DBGrid1DblClick(); };
    // The formats hold before the first open, for the controls reading it.
    Formatos();
    F_AcertoDetalhe = new TF_AcertoDetalhe(*this);
}

TF_Acerto::~TF_Acerto() {
    // The detail holds a reference to this list and uses its MainTable, so it goes first, while
    // the list's members still exist.
    delete F_AcertoDetalhe;
}

void TF_Acerto::MainTableBeforeOpen() {
    // Bound at each open, so FIdOrdemCompraGado has to be set before MainTable is opened or
    // reopened.
    MainTable->param(u"ID_ORDEM_COMPRA_GADO").setInteger(FIdOrdemCompraGado);
}

void TF_Acerto::MainTableAfterOpen() {
    TCF_Acerto::MainTableAfterOpen();
    Formatos();
}

void TF_Acerto::Formatos() {
    for (const char16_t* campo : {u"valor_bruto", u"icms_origem", u"valor_adiantamento", u"valor_liquido",
                                  u"valor_despesas", u"valor_funrural", u"valor_irrf", u"valor_csll"})
        MainTable->fieldOptions(campo).displayFormat = FormatoValor;
    // The rate keeps four decimals; with the two of the amounts, 1.2345 would show as a rounded
    // rate.
    MainTable->fieldOptions(u"aliquota_funrural").displayFormat = QStringLiteral("##,###,##0.0000");
}

void TF_Acerto::FormShow() {
    TCF_Acerto::FormShow();
    // Closed first so that the query runs again with the company of the list's current row, or
    // with null when the list is empty. DBEdit1Exit later takes the commitment of transfers from
    // it.
    Q_Parametros->close();
    Q_Parametros->param(u"CODIGO_EMPRESA")
        .setValue(MainTable->isEmpty() ? db::Value() : MainTable->field(u"Empresa").value());
    Q_Parametros->open();
}

void TF_Acerto::B_AlteraClick() {
    if (!MainTable->isOpen() || MainTable->isEmpty())
        return;
    // The detail edits the list's own dataset, not a copy, so the row that is current here is the
    // one changed.
    F_AcertoDetalhe->AlteraRegistro(*MainTable);
}

void TF_Acerto::DBGrid1DblClick() {
    B_AlteraClick();
}

// --- one settlement -----------------------------------------------------------------

TF_AcertoDetalhe::TF_AcertoDetalhe(TF_Acerto& lista)
    : TCF_AcertoDetalhe(&lista, lista.DS_MainTable), lista_(lista) {
    // The three buttons share one handler, which tells them apart by the sender.
    for (ui::SpeedButton* b : {SpeedButton1, SpeedButton2, SpeedButton3})
        b->onClick = [this, b] { SpeedButton1Click(b); };
    // A double click on a payment form acts as SpeedButton2, which edits it.
    DBGrid2->onDblClick = [this] { SpeedButton1Click(SpeedButton2); };
    Q_FormaPagamento->afterOpen = [this](db::Query&) { Q_FormaPagamentoAfterOpen(); };
    // Called by hand once so that the formats also hold before the first open.
    Q_FormaPagamentoAfterOpen();
    Q_FormaPagamento->beforePost = [this](db::Query&) { Q_FormaPagamentoBeforePost(); };
    Q_FormaPagamento->afterInsert = [this](db::Query& q) {
        // A new form belongs to this settlement and is listed ('C').
        q.field(u"id_acerto_forma_pagamento")
            .setInteger(ProximoSequencial(QStringLiteral("VORTA_PEC.SQ_ACERTO_FORMA_PAGAMENTO")));
        q.field(u"id_acerto").setValue(lista_.MainTable->field(u"id_acerto").value());
        q.field(u"situacao_pagamento").setText(QStringLiteral("C"));
    };
}

void TF_AcertoDetalhe::FormShow() {
    TCF_AcertoDetalhe::FormShow();
    AbreFormasPagamento();
}

void TF_AcertoDetalhe::AbreFormasPagamento() {
    Q_FormaPagamento->close();
    // The payment forms are those of the list's current settlement; the query is closed and
    // reopened to take the new id.
    Q_FormaPagamento->param(u"ID_ACERTO").setValue(lista_.MainTable->field(u"id_acerto").value());
    Q_FormaPagamento->open();
}

void TF_AcertoDetalhe::Q_FormaPagamentoAfterOpen() {
    for (const char16_t* campo : {u"percentagem", u"valor"})
        Q_FormaPagamento->fieldOptions(campo).displayFormat = FormatoValor;
}

void TF_AcertoDetalhe::Q_FormaPagamentoBeforePost() {
    db::Query& q = *Q_FormaPagamento;
    // A form without a title kind would be stored and become no title.
    if (q.field(u"sequencial_especie_titulo").isNull())
        framework::recusaCampo(
            F_AcertoDetalheItem ? F_AcertoDetalheItem->DBLookupComboBox1 : nullptr,
            QStringLiteral("Espécie Título é um campo obrigatório. Por favor, verifique!"));
    // The account check depends on the item form, whose FormShow reads plano_contas_unificado. It
    // applies when that flag is 1, and a blank code passes.
    if (F_AcertoDetalheItem && F_AcertoDetalheItem->plano_contas_unificado == 1 &&
        !vazio(q.field(u"codigo_empenho")) &&
        !ContaContabilValida(q.field(u"codigo_empenho").value(), lista_.MainTable->field(u"Empresa").value()))
        ordemcompra::recusa(
            QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no "
                           "Módulo Financeiro! É necessário configurá-la no cadastro de Plano de "
                           "Contas! "),
            ui::MsgType::Error);
}

// The base class decides first; if it has already refused the close, or there is no settlement to
// compare, nothing is asked.
void TF_AcertoDetalhe::FormClose(bool& accept) {
    TCF_AcertoDetalhe::FormClose(accept);
    if (!accept || !lista_.MainTable->isOpen() || lista_.MainTable->isEmpty())
        return;
    // Sums the stored forms in situation 'C', the same condition DBEdit3Exit uses for the other
    // forms.
    auto f = consulta({QStringLiteral("SELECT count(*) formas, coalesce(sum(valor), 0) valor"),
                       QStringLiteral("  FROM vorta_pec.acerto_forma_pagamento"),
                       QStringLiteral(" WHERE id_acerto = :id_acerto AND situacao_pagamento = 'C'")});
    f->param(u"id_acerto").setValue(lista_.MainTable->field(u"id_acerto").value());
    f->open();
    const db::Field& liquido = lista_.MainTable->field(u"valor_liquido");
    const db::Decimal formas = f->field(u"valor").asDecimal();
    // No question when there are no forms, no net, or an exact match. With a net of 1000.00, forms
    // of 600.00 and 400.00 close at once, while 600.00 and 300.00 bring up the question.
    if (f->field(u"formas").asInteger() == 0 || liquido.isNull() || formas == liquido.asDecimal())
        return;
    const QString texto =
        QStringLiteral("As formas de pagamento somam %1 e o valor líquido do acerto é %2. Deseja sair assim "
                       "mesmo?")
            .arg(db::formatNumber(FormatoValor, formas), db::formatNumber(FormatoValor, liquido.asDecimal()));
    // An answer other than Yes keeps the form open.
    if (ui::messageDlg(texto, ui::MsgType::Confirmation, ui::Yes | ui::No) != ui::mrYes)
        accept = false;
}

void TF_AcertoDetalhe::SpeedButton1Click(QObject* Sender) {
    // SpeedButton1 stands for all three actions: the grid's double click arrives here without a
    // button that could be disabled.
    if (!SpeedButton1->isEnabled())
        return;
    db::Query& acerto = *lista_.MainTable;
    // A settlement still being inserted goes through Grava and Altera before the item opens,
    // because a payment form carries the settlement's id_acerto.
    if (acerto.state() == db::Query::State::Insert) {
        Grava();
        Altera();
    }
    F_AcertoDetalheItem = new TF_AcertoDetalheItem(*this, lista_);
    // Runs on a normal return and on an exception alike: it destroys the item form, reloads the
    // payment forms and puts the settlement back into editing.
    const auto libera = qScopeGuard([this] {
        delete F_AcertoDetalheItem;
        // The guard runs in a destructor, and an exception leaving it would terminate the program,
        // so a failed reload stops here.
        try {
            AbreFormasPagamento();
            if (MainTable && MainTable->isOpen() && !MainTable->isEditing())
                MainTable->edit();
        } catch (...) { // NOLINT(bugprone-empty-catch): the item dialog's own error is the one to report
        }
    });
    // SpeedButton1 adds, SpeedButton3 deletes, and any other sender edits. Deleting and editing
    // need a current row, so an empty list does nothing.
    if (Sender == SpeedButton1)
        F_AcertoDetalheItem->NovoRegistro(*Q_FormaPagamento);
    else if (Sender == SpeedButton3) {
        if (!Q_FormaPagamento->isEmpty())
            F_AcertoDetalheItem->ExcluiRegistro(*Q_FormaPagamento, true, 0);
    } else if (!Q_FormaPagamento->isEmpty())
        F_AcertoDetalheItem->AlteraRegistro(*Q_FormaPagamento);
}

// --- one payment form ---------------------------------------------------------------

TF_AcertoDetalheItem::TF_AcertoDetalheItem(TF_AcertoDetalhe& acerto, TF_Acerto& lista)
    : TCF_DetalheAcertoFormaPagamento(&acerto, acerto.DS_FormaPagamento), acerto_(acerto), lista_(lista) {
    DBEdit1->onExit = [this] { DBEdit1Exit(); };
    DBEdit1->onSearch = [this] { SpeedButton12Click(); };
    SpeedButton12->onClick = [this] { SpeedButton12Click(); };
    DBEdit3->onExit = [this] { DBEdit3Exit(); };
    DBEdit2->onExit = [this] { DBEdit2Exit(); };
    DBEdit2->onSearch = [this] { SpeedButton1Click(); };
    SpeedButton1->onClick = [this] { SpeedButton1Click(); };
}

db::Query& TF_AcertoDetalheItem::forma() const {
    return *acerto_.Q_FormaPagamento;
}

// Written once with ties to the even cent (0.125 to 0.12); money's one
// rounding rule, the server's, so that a settlement's figure worked out here
// is the cent its SQL works out.
db::Decimal TF_AcertoDetalheItem::Redonda(const db::Decimal& VR, int casas) {
    // The money rule applies to two places; any other number of places rounds ties away from zero.
    return casas == 2 ? db::roundMoney(VR) : VR.roundHalfAwayFromZero(casas);
}

// The due date is open for typing under payment form code 99; for other known codes it is worked
// out from the form's days and locked.
void TF_AcertoDetalheItem::travaVencimento(bool trava) {
    cxDBDateEdit1->setReadOnly(trava);
    cxDBDateEdit1->setEnabled(!trava);
}

void TF_AcertoDetalheItem::FormShow() {
    TCF_DetalheAcertoFormaPagamento::FormShow();
    db::Query& q = forma();
    Q_Especie_Titulo->close();
    Q_Especie_Titulo->open();
    // Places the title kind list on the kind the payment form already has.
    Q_Especie_Titulo->locate(QStringLiteral("sequencial_especie_titulo"),
                             {q.field(u"sequencial_especie_titulo").value()});
    // formaAplicada_ holds the code whose due date and commitment are already in the row. It is
    // null for a new row, so the first code typed takes effect; an existing row starts with its
    // stored code, so passing through the field leaves its date alone.
    formaAplicada_ = db::Value();
    if (q.state() != db::Query::State::Insert) {
        formaAplicada_ = q.field(u"codigo_forma_pagamento").value();
        travaVencimento(q.field(u"codigo_forma_pagamento").asInteger() != 99);
    }
    const db::Value plano = LeConfiguracao(QStringLiteral("plano_contas_unificado"));
    // A missing setting counts as 0, which leaves the account check off.
    plano_contas_unificado = plano.isNull() ? 0 : static_cast<int>(plano.asInteger());
    lblEmpenho->setText(plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil")
                                                    : QStringLiteral("Empenho"));
}

// Applies a payment form code to the row: description, due date, days and commitment. Leaving the
// field with a null or zero code changes nothing.
void TF_AcertoDetalheItem::DBEdit1Exit() {
    db::Query& q = forma();
    const db::Field& codigo = q.field(u"codigo_forma_pagamento");
    if (ordemcompra::zeroOuNulo(codigo))
        return;
    // Only a new form of payment re-dates the due date and resets the commitment.
    if (!formaAplicada_.isNull() && codigo.asInteger() == formaAplicada_.asInteger())
        return;
    formaAplicada_ = codigo.value();
    if (!q.isEditing())
        q.edit();
    // The server works out the due date from its own current date: 30 days counted from 10 March
    // give 09/04.
    auto f = consulta(
        {QStringLiteral("SELECT descricao, dias,"),
         QStringLiteral("       to_char(current_date + CAST(dias AS integer), 'DD/MM/YYYY') vencimento"),
         QStringLiteral("  FROM vorta_mat.forma_pagamento WHERE codigo_forma_pagamento = :codigo")});
    f->param(u"codigo").setValue(codigo.value());
    f->open();
    // An unknown code clears the description, and further down the days too, but leaves the due
    // date and its lock as they were.
    q.field(u"Forma Pagamento").setValue(f->isEmpty() ? db::Value() : f->field(u"descricao").value());
    if (codigo.asInteger() != 99) {
        if (!f->isEmpty()) {
            q.field(u"data").setValue(f->field(u"vencimento").value());
            travaVencimento(true);
            // The date is locked now, so the focus moves on to the title kind.
            DBLookupComboBox1->setFocus();
        }
    } else {
        travaVencimento(false);
    }
    const db::Value dias = f->isEmpty() ? db::Value() : f->field(u"dias").value();
    q.field(u"dias").setValue(dias);
    db::Value empenho;
    // A transfer takes its commitment from the company's parameters, or null without them; other
    // settlements take one of two settings according to the days.
    if (lista_.MainTable->field(u"compra_transferencia").asInteger() != 0) {
        empenho = lista_.Q_Parametros->isOpen() && !lista_.Q_Parametros->isEmpty()
                      ? lista_.Q_Parametros->field(u"empenho_transferencia").value()
                      : db::Value();
    } else {
        // More than 10 days counts as a term: 10 days still give EMPENHO_A_VISTA and 11 give
        // EMPENHO_A_PRAZO. Null days count as no term.
        const bool prazo = !dias.isNull() && dias.asInteger() > 10;
        empenho =
            LeConfiguracao(prazo ? QStringLiteral("EMPENHO_A_PRAZO") : QStringLiteral("EMPENHO_A_VISTA"));
    }
    q.field(u"codigo_empenho").setValue(empenho);
    // Keeps the description in step with the code just set, and clears it along with a null code.
    q.field(u"Empenho")
        .setValue(empenho.isNull()
                      ? db::Value()
                      : BuscaValor(QStringLiteral("vorta_ger.empenho"), QStringLiteral("descricao"),
                                   QStringLiteral("codigo_empenho"), QString(), empenho));
}

void TF_AcertoDetalheItem::SpeedButton12Click() {
    const db::Value codigo = acerto_.Pesquisa(
        {.sql = QStringLiteral("SELECT codigo_forma_pagamento \"Código\", descricao \"Descrição\""
                               " FROM vorta_mat.forma_pagamento"),
         .campoPadrao = 2});
    // A null answer means nothing was chosen, and the row stays as it is.
    if (codigo.isNull())
        return;
    db::Query& q = forma();
    if (!q.isEditing())
        q.edit();
    q.field(u"codigo_forma_pagamento").setValue(codigo);
    // The code was set from here and not by leaving the field, so the exit handler is called
    // directly. Choosing the code already applied changes nothing more.
    DBEdit1Exit();
}

// Works out the amount from the percentage when the amount is null or zero. An amount already
// there stands, even if the percentage changes.
void TF_AcertoDetalheItem::DBEdit3Exit() {
    db::Query& q = forma();
    if (!q.field(u"valor").isNull() && !q.field(u"valor").asDecimal().isZero())
        return;
    if (q.field(u"percentagem").isNull())
        return;
    if (!q.isEditing())
        q.edit();
    const db::Decimal liquido = lista_.MainTable->field(u"valor_liquido").isNull()
                                    ? db::Decimal()
                                    : lista_.MainTable->field(u"valor_liquido").asDecimal();
    // The form that completes 100 % takes what the others leave of the net,
    // so that the forms, and the titles made of them, add up to it.
    auto outras = consulta({QStringLiteral("SELECT coalesce(sum(percentagem), 0) percentagem,"
                                           " coalesce(sum(valor), 0) valor"),
                            QStringLiteral("  FROM vorta_pec.acerto_forma_pagamento"),
                            QStringLiteral(" WHERE id_acerto = :id_acerto AND situacao_pagamento = 'C'"),
                            QStringLiteral("   AND id_acerto_forma_pagamento <> :id_forma")});
    outras->param(u"id_acerto").setValue(lista_.MainTable->field(u"id_acerto").value());
    outras->param(u"id_forma").setValue(q.field(u"id_acerto_forma_pagamento").value());
    outras->open();
    const db::Decimal percentagem = q.field(u"percentagem").asDecimal();
    // With a net of 100.01 and two forms of 50 %, the first is 50.005, rounded to 50.00, and the
    // second takes the remaining 50.01. Rounding both would give 100.00, one cent short.
    if (outras->field(u"percentagem").asDecimal() + percentagem == db::Decimal(100))
        q.field(u"valor").setDecimal(liquido - outras->field(u"valor").asDecimal());
    else
        q.field(u"valor").setDecimal(Redonda(percentagem * liquido * db::Decimal::parse(u"0.01"), 2));
}

// Refreshes the commitment's description first, then checks that the commitment is active and
// enabled for finance.
void TF_AcertoDetalheItem::DBEdit2Exit() {
    db::Query& q = forma();
    const db::Field& codigo = q.field(u"codigo_empenho");
    if (!ordemcompra::zeroOuNulo(codigo))
        q.field(u"Empenho")
            .setValue(BuscaValor(QStringLiteral("vorta_ger.empenho"), QStringLiteral("descricao"),
                                 QStringLiteral("codigo_empenho"), QString(), codigo.value()));
    // A blank field is no error here: the commitment may stay empty.
    if (DBEdit2->text().trimmed().isEmpty())
        return;
    auto e = consulta({QStringLiteral("SELECT ativo, tipo_empenho_financeiro FROM vorta_ger.empenho"),
                       QStringLiteral(" WHERE codigo_empenho = :codigo")});
    e->param(u"codigo").setValue(codigo.value());
    e->open();
    if (e->isEmpty())
        return;
    // Both refusals pass DBEdit2 as the control concerned.
    const auto recusa = [this](const QString& texto) {
        ui::recusa(texto, ui::MsgType::Warning, {}, DBEdit2);
    };
    if (e->field(u"ativo").asInteger() == 0)
        recusa(QStringLiteral("Empenho Desativado!!"));
    if (e->field(u"tipo_empenho_financeiro").asInteger() == 0)
        recusa(QStringLiteral("Empenho não ativado para Financeiro!!"));
}

// Offers commitments that DBEdit2Exit would accept, as both require ativo and
// tipo_empenho_financeiro, further limited to the configured group.
void TF_AcertoDetalheItem::SpeedButton1Click() {
    const QString empresa = QString::number(lista_.MainTable->field(u"Empresa").asInteger());
    QString sql =
        QStringLiteral("SELECT e.codigo_empenho \"Código\", e.descricao \"Descrição\""
                       "  FROM vorta_ger.empenho e"
                       " WHERE e.codigo_grupo_empenho = (SELECT grupo_empenho FROM vorta.config_vorta)"
                       "   AND e.ativo = 1 AND e.tipo_empenho_financeiro = 1");
    // With the unified plan the code must also be an account of this company, or of a company that
    // has it as a branch, and have no child accounts. arg fills both %1 marks, and its value comes
    // from an integer, so it holds nothing but a number.
    if (plano_contas_unificado == 1)
        sql += QStringLiteral(
                   " AND EXISTS (SELECT 1 FROM vorta_fis.conta_contabil c WHERE c.conta = e.codigo_empenho"
                   " AND (c.codigo_empresa = %1 OR c.codigo_empresa IN (SELECT f.codigo_empresa"
                   " FROM vorta_fis.filial f WHERE f.codigo_empresa_filial = %1))"
                   " AND vorta_fis_pkg_conta_contabil.possui_filhos(c.codigo_empresa, c.conta) = 0)")
                   .arg(empresa);
    const db::Value codigo = acerto_.Pesquisa({.sql = sql, .campoPadrao = 2});
    if (codigo.isNull())
        return;
    db::Query& q = forma();
    if (!q.isEditing())
        q.edit();
    q.field(u"codigo_empenho").setValue(codigo);
    // Run directly, as in SpeedButton12Click, to fetch the description and check the chosen code.
    DBEdit2Exit();
}

VORTA_FORM(TF_Acerto) {
    return new TF_Acerto(owner);
}

// The statement and its payment item, opened over the statement list.
VORTA_FORM(TF_AcertoDetalhe) {
    // The list's constructor creates the detail and stores it in F_AcertoDetalhe, so the list has
    // to be built before the return.
    new TF_Acerto(owner);
    return F_AcertoDetalhe;
}

VORTA_FORM(TF_AcertoDetalheItem) {
    // Built in a statement of its own, since F_AcertoDetalhe is dereferenced on the next line and
    // is set by this constructor.
    auto* lista = new TF_Acerto(owner);
    return new TF_AcertoDetalheItem(*F_AcertoDetalhe, *lista);
}
