/*
 * Runs the occurrence history of a payable title: the buttons and grid of the detail's tab, and
 * the dialog that edits one history row. Both work on the detail's Q_HistoricoOcorrencia, whose
 * insert, post and delete events are handled here, and on the current row of the title browser.
 * Adding and deleting follow one path: a pending title is saved, the row is changed, then the
 * title is reloaded, put back in edit and the list reopened. In the dialog, leaving the kind's
 * code looks the kind up and prepares the complement box, whose text is copied into the row as it
 * changes.
 */
#include "U_Titulo_Pagar_Detalhe_Ocorrencia.h"

#include "Consulta.h"
#include "U_Titulo_Pagar.h"
#include "U_Titulo_Pagar_Detalhe.h"
#include "framework/U_PesquisaGlobal.h"
#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/ControlState.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Menus.h"
#include "runtime/Rotinas.h"
#include "runtime/U_VORTA.h"
#include "titulo/PaginaOcorrencias.h"

#include <QAbstractItemView>
#include <QDate>

ui::FormPointer<TF_Titulo_Pagar_Detalhe_Ocorrencia> F_Titulo_Pagar_Detalhe_Ocorrencia;

namespace {

using payables::consulta;
using payables::vazio;

// Starts from the widget's own palette and replaces only the Base role, so its other colours stay
// as they were.
void cor(QWidget* w, QRgb c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, QColor(c));
    w->setPalette(p);
}

} // namespace

TF_Titulo_Pagar_Detalhe_Ocorrencia::TF_Titulo_Pagar_Detalhe_Ocorrencia(TF_Titulo_Pagar_Detalhe* detalhe,
                                                                       TF_Titulo_Pagar* titulos)
    : TCF_Titulo_Pagar_Detalhe_Ocorrencia(detalhe, detalhe->Ocorrencias->DS_HistoricoOcorrencia),
      detalhe_(detalhe), titulos_(titulos) {
    MainTable = detalhe->Ocorrencias->Q_HistoricoOcorrencia;
    // The dialog's controls are wired only when it first opens, so the code that may run earlier
    // tests DBEdit1 and VuviveMaskEdit1 for null before using them.
    ui::buildOnFirstOpen(*this, [this] { ligaComponentes(); });

    db::Query& q = lista();
    // Attached here and not in ligaComponentes, because a row can be deleted from the tab before
    // the dialog has ever been opened, and the delete rules must hold then too.
    q.afterInsert = [this](db::Query&) { Q_HistoricoOcorrenciaAfterInsert(); };
    q.beforePost = [this](db::Query&) { Q_HistoricoOcorrenciaBeforePost(); };
    q.beforeDelete = [this](db::Query&) { Q_HistoricoOcorrenciaBeforeDelete(); };

    detalhe->Ocorrencias->b_add_ocorrencia->onClick = [this] { b_add_ocorrenciaClick(); };
    detalhe->Ocorrencias->b_del_ocorrencia->onClick = [this] { b_del_ocorrenciaClick(); };
    // The menu items ask the matching button whether it is enabled, so whatever disables the
    // button also stops its menu item.
    detalhe->Ocorrencias->Adiciona2->onClick = [this] {
        if (detalhe_->Ocorrencias->b_add_ocorrencia->isEnabled())
            b_add_ocorrenciaClick();
    };
    detalhe->Ocorrencias->Exclui2->onClick = [this] {
        if (detalhe_->Ocorrencias->b_del_ocorrencia->isEnabled())
            b_del_ocorrenciaClick();
    };
    detalhe->Ocorrencias->AoMontarGrade([this](ui::DBGrid& grade) {
        ui::on(&grade, &QAbstractItemView::clicked, this,
               [this](const QModelIndex& i) { MostraObservacao(i.column()); });
    });
}

TF_Titulo_Pagar_Detalhe_Ocorrencia::~TF_Titulo_Pagar_Detalhe_Ocorrencia() = default;

void TF_Titulo_Pagar_Detalhe_Ocorrencia::ligaComponentes() {
    FirstTabField = VuviveDBDateTimeEdit1;
    DBEdit1->onExit = [this] { DBEdit1Exit(); };
    // The search goes through the button, so a disabled b_ocorrencia also blocks the search from
    // the field.
    DBEdit1->onSearch = [this] {
        if (b_ocorrencia->isEnabled())
            b_ocorrencia->click();
    };
    b_ocorrencia->onClick = [this] { b_ocorrenciaClick(); };
    // The complement is typed here and copied, without the mask's literals, into the row.
    ui::on(VuviveMaskEdit1, &QLineEdit::textChanged, this, [this](const QString& texto) {
        db::Query& q = lista();
        // The box also changes when the code resets it, for instance in FormShow; a row that is
        // not being edited must not be written then.
        if (!q.isEditing())
            return;
        // With the date mask on, 05/03/2024 is stored as 05032024. A mask with nothing typed
        // leaves only its slashes, so no digits remain and the column becomes null, which the
        // check before posting refuses.
        QString valor = texto;
        if (complementoData_)
            valor = SomenteNumeros(texto);
        q.field(u"COMPLEMENTO").setValue(valor.isEmpty() ? db::Value() : db::Value(valor));
    });
    // Made while the detail's view-only lock may hold: locked with its others.
    detalhe_->travaComoOsOutros(ClientArea);
}

db::Query& TF_Titulo_Pagar_Detalhe_Ocorrencia::titulo() const {
    return *titulos_->Q_TituloPagar;
}

db::Query& TF_Titulo_Pagar_Detalhe_Ocorrencia::lista() const {
    return *detalhe_->Ocorrencias->Q_HistoricoOcorrencia;
}

// The title's key is read afresh each time, so the title query must already stand on the wanted
// row; after a change, call this once the title has been reloaded.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::reabre() {
    db::Query& q = lista();
    q.close();
    q.param(u"sequencial_titulo_pagar").setValue(titulo().field(u"SEQUENCIAL_TITULO_PAGAR").value());
    q.open();
}

// Reads the settings of one occurrence kind, along with the current permission for it. The result
// is null when the id matches no kind, which includes a null id, so callers must test it before
// reading a field.
std::unique_ptr<db::Query> TF_Titulo_Pagar_Detalhe_Ocorrencia::tipo(const db::Value& id) const {
    auto k = consulta(QStringLiteral(
        "SELECT /*PRG #4044*/ o.descricao, o.complemento, o.tipo_complemento, o.campo_modificacao,"
        "       o.atualiza_titulo, vorta_fin_pkg_ocorrencia_pagar.permissao_usuario(o.id_ocorrencia_pagar) "
        "permissao"
        "  FROM vorta_fin.ocorrencia_pagar o WHERE o.id_ocorrencia_pagar = :id"));
    k->param(u"id").setValue(id);
    k->open();
    if (k->isEmpty())
        return nullptr;
    return k;
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::semPermissao(const QString& descricao) {
    // The focus moves before the refusal because nothing after ui::recusa is expected to run. The
    // post event also comes through here, when the field may be missing or hidden.
    if (DBEdit1 && DBEdit1->isVisible() && DBEdit1->isEnabled())
        DBEdit1->setFocus();
    ui::recusa(QStringLiteral("Operação não permitida! Usuário: \"") + UsuarioAtual() +
                   QStringLiteral("\", não tem permissão na oocorrencia a pagar: \"") + descricao +
                   QStringLiteral("\".  Por favor, verifique!"),
               ui::MsgType::Error);
}

// The detail's tab -----------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Ocorrencia::b_add_ocorrenciaClick() {
    db::Query& t = titulo();
    // A new title, or an edited one with no DATA_BAIXA, is saved first: the history row takes its
    // key from the title, and the reload below would otherwise meet unsaved edits. Grava ends the
    // edit, so it is opened again.
    if (t.state() == db::Query::State::Insert || (t.isEditing() && t.field(u"DATA_BAIXA").isNull())) {
        detalhe_->Grava();
        t.edit();
    }
    NovoRegistro(lista());
    // A kind can be set to update the title, so the title is read again after the dialog closes,
    // and only then is the list reopened with its key.
    detalhe_->RecarregaTitulo();
    if (!t.isEditing())
        t.edit();
    reabre();
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::b_del_ocorrenciaClick() {
    db::Query& q = lista();
    if (!q.isOpen() || q.isEmpty())
        return;
    auto f =
        consulta(QStringLiteral("SELECT /*PRG #4044*/ permite_excluir_ocorrencia FROM vorta_rh.funcionario"
                                " WHERE username = upper(trim(session_user))"));
    f->open();
    // Permission must be granted outright: a user with no employee row, a null flag or a zero flag
    // is refused alike.
    if (f->isEmpty() || f->field(u"permite_excluir_ocorrencia").isNull() ||
        f->field(u"permite_excluir_ocorrencia").asInteger() == 0)
        ui::recusa(QStringLiteral("Usuário não possui permissão para excluir a Ocorrência !"),
                   ui::MsgType::Information);
    // A kind that can no longer be found does not block the deletion; only an explicit zero does.
    auto k = tipo(q.field(u"ID_OCORRENCIA_PAGAR").value());
    if (k && k->field(u"permissao").asInteger() == 0)
        ui::recusa(QStringLiteral("Operação não permitida! Usuário: \"") + UsuarioAtual() +
                       QStringLiteral("\", não tem permissão na Ocorrência à pagar.  Por favor, verifique!"),
                   ui::MsgType::Error);
    db::Query& t = titulo();
    if (t.isEditing() && t.field(u"DATA_BAIXA").isNull()) {
        detalhe_->Grava();
        t.edit();
    }
    // Null, zero and negative ids all count as having no logistics occurrence behind the row.
    if (!q.field(u"ID_OCORRENCIA_LOGISTICA").isNull() && q.field(u"ID_OCORRENCIA_LOGISTICA").asInteger() > 0)
        ui::recusa(
            QStringLiteral("Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (") +
                q.field(u"ID_OCORRENCIA_LOGISTICA").asText() +
                QStringLiteral("). Por favor, efetue a exclusão pela tela de Ocorrência de Logística."),
            ui::MsgType::Information);
    // The delete event can refuse by exception. It is held back so that the title is still
    // reloaded, put in edit and the list reopened, then thrown again at the end so that the caller
    // still sees the failure.
    std::exception_ptr falhou;
    try {
        ExcluiRegistro(q);
    } catch (...) {
        falhou = std::current_exception();
    }
    detalhe_->RecarregaTitulo();
    if (!t.isEditing())
        t.edit();
    reabre();
    if (falhou)
        std::rethrow_exception(falhou);
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::MostraObservacao(int coluna) {
    db::Query& q = lista();
    // Columns count from zero, so only a click on the fifth one opens the note, and only when the
    // row has text to show.
    if (coluna != 4 || !q.isOpen() || q.isEmpty() || vazio(q.field(u"OBSERVACAO_MOSTRAR")))
        return;
    TF_Titulo_Pagar_Ocorrencia nota(detalhe_);
    nota.mObservacao->appendPlainText(q.field(u"OBSERVACAO_MOSTRAR").asText());
    ui::execModal(nota);
}

// The dialog ---------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Ocorrencia::FormShow() {
    FirstTabField = VuviveDBDateTimeEdit1;
    TF_DetailGrid2::FormShow();
    db::Query& q = lista();
    // A new row is dated with the server's day at midnight, not the workstation's clock. The date
    // box is then disabled for every row, new or old.
    if (q.state() == db::Query::State::Insert)
        q.field(u"DATA").setDateTime(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
    VuviveDBDateTimeEdit1->setEnabled(false);
    // The dialog is reused, so what the last row left behind is cleared. Without resetting
    // tipoCarregado_, a second row of the same kind would look already loaded and its complement
    // box would never be prepared.
    complementoData_ = false;
    tipoCarregado_.reset();
    VuviveMaskEdit1->setInputMask(QString());
    VuviveMaskEdit1->clear();
    VuviveMaskEdit1->setEnabled(true);
    if (DBEdit1->isEnabled())
        DBEdit1->setFocus();
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::B_NovoClick() {
    if (DBEdit1->isEnabled() && DBEdit1->isVisible())
        DBEdit1->setFocus();
    TF_DetailGrid2::B_NovoClick();
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::b_ocorrenciaClick() {
    DBEdit1->setFocus();
    // Lists only the kinds the user may use. ResultField 2 picks the second column, the code,
    // which goes into ID_OCORRENCIA_PAGAR below.
    F_PesquisaGlobal->Query->sql().setText(
        QStringLiteral("SELECT /*PRG #4044*/ o.descricao \"Descrição\", o.id_ocorrencia_pagar \"Código\""
                       "  FROM vorta_fin.ocorrencia_pagar o"
                       " WHERE upper(o.descricao) LIKE :WordSearch"
                       "   AND vorta_fin_pkg_ocorrencia_pagar.permissao_usuario(o.id_ocorrencia_pagar) = 1"
                       " ORDER BY o.descricao"));
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const db::Value escolhido = F_PesquisaGlobal->Open();
    // Nothing chosen leaves the row untouched, without even putting it in edit.
    if (escolhido.isNull())
        return;
    db::Query& q = lista();
    if (!q.isEditing())
        q.edit();
    q.field(u"ID_OCORRENCIA_PAGAR").setValue(escolhido);
    // The focus is already on the field and the code was set by program, so the exit handler is
    // called directly to load the new kind.
    DBEdit1Exit();
}

// Loads the kind whose code is in the row and sets up the complement box for it: a date, a text,
// or a fixed "." that cannot be changed. An unknown code leaves the box as it was and only clears
// the description.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::DBEdit1Exit() {
    db::Query& q = lista();
    if (!q.isEditing())
        return;
    // Leaving the kind again without changing it keeps what was typed.
    const QString id = q.field(u"ID_OCORRENCIA_PAGAR").asText();
    if (tipoCarregado_ && *tipoCarregado_ == id)
        return;
    auto k = tipo(q.field(u"ID_OCORRENCIA_PAGAR").value());
    if (k) {
        // The date flag and the mask of the previous kind go first; otherwise a "." or a title
        // number set below would be forced into the date mask or reduced to digits.
        complementoData_ = false;
        VuviveMaskEdit1->setInputMask(QString());
        // A refusal leaves before tipoCarregado_ is updated, so the next exit checks the same code
        // again.
        if (k->field(u"permissao").asInteger() == 0)
            semPermissao(k->field(u"descricao").asText());
        if (!k->field(u"complemento").isNull() && k->field(u"complemento").asInteger() == 1) {
            VuviveMaskEdit1->setEnabled(true);
            cor(VuviveMaskEdit1, ui::clWhite);
            const QString tipoComplemento = k->field(u"tipo_complemento").asText();
            const QString campo = k->field(u"campo_modificacao").asText();
            if (tipoComplemento == u"D") {
                complementoData_ = true;
                // Each 9 takes one digit and the underscore marks an empty place. The row receives
                // the digits alone, which the post check expects to be eight.
                VuviveMaskEdit1->setInputMask(QStringLiteral("99/99/9999;_"));
            } else if (tipoComplemento == u"C") {
                // The title's number, or its bank number, is offered as a starting text that can
                // still be edited; G takes no text and is locked on ".".
                if (campo == u"U")
                    VuviveMaskEdit1->setText(titulo().field(u"NUMERO_TITULO").asText());
                else if (campo == u"R")
                    VuviveMaskEdit1->setText(titulo().field(u"NUMERO_TITULO_BANCO").asText());
                else if (campo == u"G") {
                    VuviveMaskEdit1->setText(QStringLiteral("."));
                    VuviveMaskEdit1->setEnabled(false);
                    cor(VuviveMaskEdit1, ui::clMenu);
                }
            } else if (tipoComplemento == u"V") {
                VuviveMaskEdit1->setText(QStringLiteral("."));
                // Written straight to the row as well, since the box sends no change signal when
                // it already shows ".", as after another kind of this sort. The "." also satisfies
                // the rule that a complement may not be empty.
                q.field(u"COMPLEMENTO").setText(QStringLiteral("."));
                VuviveMaskEdit1->setEnabled(false);
            }
        } else {
            VuviveMaskEdit1->setText(QStringLiteral("."));
            q.field(u"COMPLEMENTO").setText(QStringLiteral("."));
            VuviveMaskEdit1->setEnabled(false);
            cor(VuviveMaskEdit1, ui::clMenu);
        }
    }
    q.field(u"DESCRICAO_OCORRENCIA").setValue(k ? k->field(u"descricao").value() : db::Value());
    // Set last, once the kind has been fully applied, so that only a completed load is skipped
    // next time.
    tipoCarregado_ = id;
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::Q_HistoricoOcorrenciaAfterInsert() {
    db::Query& q = lista();
    q.field(u"ID_HISTORICO_OCORRENCIA")
        .setInteger(ProximoSequencial(QStringLiteral("vorta_fin.sq_historico_ocorrencia")));
    q.field(u"SEQUENCIAL_TITULO_PAGAR").setValue(titulo().field(u"SEQUENCIAL_TITULO_PAGAR").value());
    q.field(u"USUARIO").setText(UsuarioAtual());
    // The clock is read once for both columns: at 14:30:05, DATA gets that day at 00:00 and
    // DATA_CRIACAO keeps 14:30:05, which the deletion order relies on.
    const QDateTime agora = DataHoraServidor();
    q.field(u"DATA").setDateTime(QDateTime(agora.date(), QTime(0, 0)));
    q.field(u"DATA_CRIACAO").setDateTime(agora);
}

// Checks the row again whatever was done in the dialog, since the code may have changed without a
// completed exit. The order is permission, then a filled complement, then a valid date.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::Q_HistoricoOcorrenciaBeforePost() {
    db::Query& q = lista();
    auto k = tipo(q.field(u"ID_OCORRENCIA_PAGAR").value());
    if (k && k->field(u"permissao").asInteger() == 0)
        semPermissao(k->field(u"descricao").asText());
    if (vazio(q.field(u"COMPLEMENTO"))) {
        if (DBEdit1 && DBEdit1->isVisible() && DBEdit1->isEnabled())
            DBEdit1->setFocus();
        ui::recusa(QStringLiteral("Por Favor informe o Complemento!"), ui::MsgType::Warning);
    }
    // A date complement is stored as its eight digits, and must be a day of the calendar.
    if (k && k->field(u"complemento").asInteger() == 1 && k->field(u"tipo_complemento").asText() == u"D") {
        const QString digitos = q.field(u"COMPLEMENTO").asText();
        // The length test stops short entries, and the calendar test stops full ones: 31022024 has
        // eight digits but is no day, while 29022024 passes.
        if (digitos.size() != 8 || !QDate::fromString(digitos, QStringLiteral("ddMMyyyy")).isValid()) {
            if (VuviveMaskEdit1 && VuviveMaskEdit1->isVisible() && VuviveMaskEdit1->isEnabled())
                VuviveMaskEdit1->setFocus();
            ui::recusa(QStringLiteral("Por Favor informe uma data válida no Complemento!"),
                       ui::MsgType::Warning);
        }
    }
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::Q_HistoricoOcorrenciaBeforeDelete() {
    db::Query& q = lista();
    // All three marks must be present for the row to count as generated by the due-date rule; one
    // that lacks any of them goes on to the next check.
    if (!q.field(u"SEQUENCIAL_NOTA_ENTRADA").isNull() && q.field(u"ORIGEM").asText() == u"A" &&
        q.field(u"OBSERVACAO").asText().left(5) == u"(CVF)")
        ui::recusa(QStringLiteral(
                       "Operação não Permitida. A Ocorrência foi gerada automaticamente conforme Regra de "
                       "Vencimento em dias Fixo. Por favor verifique."),
                   ui::MsgType::Error);
    auto k = tipo(q.field(u"ID_OCORRENCIA_PAGAR").value());
    // Kinds that do not update the title may be deleted in any order, so the search for the newest
    // row is skipped.
    if (!k || k->field(u"atualiza_titulo").isNull() || k->field(u"atualiza_titulo").asInteger() != 1)
        return;
    // Creation times are kept to the second: the key orders two of the same second.
    auto u = consulta(
        QStringLiteral("SELECT /*PRG #4044*/ h.id_historico_ocorrencia FROM vorta_fin.historico_ocorrencia h"
                       "  JOIN vorta_fin.ocorrencia_pagar o ON o.id_ocorrencia_pagar = h.id_ocorrencia_pagar"
                       " WHERE h.sequencial_titulo_pagar = :chave AND o.atualiza_titulo = 1"
                       " ORDER BY h.data_criacao DESC NULLS LAST, h.id_historico_ocorrencia DESC LIMIT 1"));
    u->param(u"chave").setValue(q.field(u"SEQUENCIAL_TITULO_PAGAR").value());
    u->open();
    // Only the newest title-updating row of the title may go. With rows 10 and 11 updating and a
    // later 12 that does not, 11 can be deleted and 10 is refused until 11 is gone.
    if (!u->isEmpty() &&
        u->field(u"id_historico_ocorrencia").asText() != q.field(u"ID_HISTORICO_OCORRENCIA").asText())
        ui::recusa(QStringLiteral(
                       "Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do "
                       "titulo devem ser excluídas de acordo com a ordem de criação das mesmas, a última "
                       "criada deverá ser a primeira a ser excluída."),
                   ui::MsgType::Error);
}

// The title list is opened before F_Titulo_Pagar_Detalhe is read, as the new note window takes
// that form as its owner.
VORTA_FORM(TF_Titulo_Pagar_Ocorrencia) {
    AbreListaTitulos(owner);
    return new TF_Titulo_Pagar_Ocorrencia(F_Titulo_Pagar_Detalhe);
}

// A tab of the title detail, built with it.
VORTA_FORM(TF_Titulo_Pagar_Detalhe_Ocorrencia) {
    // Hands back the existing dialog instead of making another: a second one would replace the
    // query events and button handlers that the first has set.
    AbreListaTitulos(owner);
    return F_Titulo_Pagar_Detalhe_Ocorrencia;
}
