/*
 * Copies the slip field map of one bank to another, for the bar code slices (tipo 0), the "Linha
 * Digitável" slices (tipo 1) or both. The bank detail fills in the source labels before showing
 * the dialog; the destination is typed or looked up in NumEdit1. B_OkClick settles its refusals
 * and questions first, and only then deletes the destination's rows of the chosen kinds and
 * inserts the source's.
 */
#include "U_BancoCopiaConfigBoleto.h"

#include "U_Banco.h"
#include "U_BancoDetalhe.h"
#include "framework/NumEdit.h"
#include "framework/U_PesquisaGlobal5.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "runtime/U_VORTA.h"

#include <QScopeGuard>

ui::FormPointer<TF_BancoCopiaConfigBoleto> F_BancoCopiaConfigBoleto;

namespace {

// Drops a fraction, 33.9 giving 33, so that the name shown and the copy itself work from the same
// whole code.
std::int64_t codigo(const db::Decimal& valor) {
    return valor.truncated(0).toInt64();
}

// Rows of a bank's map of the given kinds (99: both).
std::int64_t conta(const QString& banco, int tipo) {
    db::Query q;
    // With tipo 99 the first comparison holds for each row and the kind no longer matters; with 0
    // or 1 only the second can hold. The DELETE in B_OkClick repeats this condition, so the rows
    // counted there are the rows replaced.
    q.sql().setLines(
        {QStringLiteral("SELECT count(*) FROM vorta_fin.config_boleto"),
         QStringLiteral(" WHERE codigo_banco = CAST(:banco AS numeric)"),
         QStringLiteral("   AND (CAST(:tipo AS numeric) = 99 OR tipo = CAST(:tipo AS numeric))")});
    q.param(u"banco").setText(banco);
    q.param(u"tipo").setInteger(tipo);
    q.open();
    return q.fieldAt(0).asInteger();
}

} // namespace

TF_BancoCopiaConfigBoleto::TF_BancoCopiaConfigBoleto(QWidget* owner) : TCF_BancoCopiaConfigBoleto(owner) {
    CheckBox1->setChecked(true);
    CheckBox2->setChecked(true);
    B_Ok->onClick = [this] { B_OkClick(); };
    B_Cancel->onClick = [this] { B_CancelClick(); };
    b_banco->onClick = [this] { b_bancoClick(); };
    NumEdit1->OnExit = [this](QObject*) { NumEdit1Exit(); };
    NumEdit1->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers shift) {
        // Only F3 alone opens the lookup; with a modifier the key passes on unchanged.
        if (key == Qt::Key_F3 && shift == Qt::NoModifier) {
            key = 0;
            b_banco->click();
        }
    };
}

TF_BancoCopiaConfigBoleto::~TF_BancoCopiaConfigBoleto() {}

void TF_BancoCopiaConfigBoleto::showEvent(QShowEvent* event) {
    TCF_BancoCopiaConfigBoleto::showEvent(event);
    CheckBox1->setFocus();
}

void TF_BancoCopiaConfigBoleto::NumEdit1Exit() {
    const std::int64_t banco = codigo(NumEdit1->Value());
    // Code 0 stands for no bank: the name is emptied without a search.
    Label36->setText(banco == 0 ? QString()
                                : BuscaValor(QStringLiteral("VORTA_FIN.BANCO"), QStringLiteral("NOME"),
                                             QStringLiteral("CODIGO_BANCO"), QString(), db::Value(banco))
                                      .asText());
}

void TF_BancoCopiaConfigBoleto::b_bancoClick() {
    // resultado 2 asks for the second column, the code, because the value goes into NumEdit1 as a
    // number.
    const db::Value banco =
        PesquisaBanco({.sql = QStringLiteral("SELECT NOME \"Nome\", CODIGO_BANCO \"CÓDIGO\"\n"
                                             "  FROM VORTA_FIN.BANCO"),
                       .resultado = 2});
    if (banco.isNull())
        return;
    NumEdit1->setValue(banco.asInteger());
    // The exit handler is called directly to show the name of the bank just picked.
    NumEdit1Exit();
}

void TF_BancoCopiaConfigBoleto::B_CancelClick() {
    close();
}

void TF_BancoCopiaConfigBoleto::B_OkClick() {
    const QString origem = L_BancoOrigem->text();
    // Formatted as plain digits, to be compared with the label's text and bound as the
    // destination's code.
    const QString destino = QString::number(codigo(NumEdit1->Value()));
    if (origem == destino) {
        ui::recusa(QStringLiteral("Não é permitido fazer a copia para o mesmo banco!"), ui::MsgType::Error,
                   {}, NumEdit1);
    }
    // Nothing is deleted unless something is copied.
    if (!CheckBox1->isChecked() && !CheckBox2->isChecked()) {
        ui::recusa(QStringLiteral("Selecione o tipo de configuração a copiar!"));
    }
    // The position in this array is the tipo stored in the table: 0 for CheckBox1, 1 for
    // CheckBox2.
    const std::pair<ui::CheckBox*, const char*> tipos[] = {
        {CheckBox1,
         "O Banco Origem não possui configurações para Código de Barras! Deseja continuar mesmo assim?"},
        {CheckBox2,
         "O Banco Origem não possui configurações para Linha Digitável! Deseja continuar mesmo assim?"}};
    for (int tipo = 0; tipo < 2; ++tipo) {
        const auto& [marca, pergunta] = tipos[tipo];
        // A kind that is not ticked, or that the source does have, needs no question.
        if (!marca->isChecked() || conta(origem, tipo) > 0)
            continue;
        if (ui::messageDlg(QString::fromUtf8(pergunta), ui::MsgType::Confirmation, ui::Yes | ui::No) !=
            ui::mrYes)
            throw db::Abort();
        // "No" gives up the whole copy; "Yes" goes on without this kind, so the destination keeps
        // its own rows of it. With both ticked and a source that has only bar code rows, tipo
        // becomes 0 below and the destination's rows of tipo 1 are not deleted.
        marca->setChecked(false);
    }
    // Tested again because the loop may have unticked both. Without this, tipo would fall through
    // to 1 and the destination's rows of that kind would be deleted with nothing to replace them.
    if (!CheckBox1->isChecked() && !CheckBox2->isChecked()) {
        ui::recusa(QStringLiteral("Selecione o tipo de configuração a copiar!"));
    }
    const int tipo = CheckBox1->isChecked() && CheckBox2->isChecked() ? 99 : (CheckBox1->isChecked() ? 0 : 1);
    // Counts only the kinds being copied, so rows of the other kind in the destination raise no
    // question.
    const bool substitui = conta(destino, tipo) > 0;
    if (substitui &&
        ui::messageDlg(QStringLiteral("O Banco Destino já possui configurações! Deseja regravá-las?"),
                       ui::MsgType::Confirmation, ui::Yes | ui::No) != ui::mrYes)
        throw db::Abort();

    {
        db::Transaction transacao(Q_Config->database());
        // Closed however the copy ends.
        const auto fecha = qScopeGuard([this] { Q_Config->close(); });
        if (substitui) {
            // The delete may come before the source is read because the two banks were found to
            // differ above.
            db::Query apaga;
            apaga.sql().setLines(
                {QStringLiteral(
                     "DELETE FROM vorta_fin.config_boleto WHERE codigo_banco = CAST(:banco AS numeric)"),
                 QStringLiteral("   AND (CAST(:tipo AS numeric) = 99 OR tipo = CAST(:tipo AS numeric))")});
            apaga.param(u"banco").setText(destino);
            apaga.param(u"tipo").setInteger(tipo);
            apaga.exec();
        }
        // The query may still hold an earlier result; it is closed so that the new parameters take
        // effect on open.
        Q_Config->close();
        Q_Config->param(u"codigo_banco").setText(origem);
        Q_Config->param(u"tipo").setInteger(tipo);
        Q_Config->open();
        db::Query insere;
        insere.sql().setLines(
            {QStringLiteral(
                 "INSERT INTO vorta_fin.config_boleto (ordem, codigo_banco, nome_campo, posicao, tamanho,"
                 " descricao, tipo)"),
             QStringLiteral("VALUES (CAST(:ordem AS numeric), CAST(:banco AS numeric), :nome_campo,"
                            " CAST(:posicao AS numeric), CAST(:tamanho AS numeric), :descricao,"
                            " CAST(:tipo AS numeric))")});
        for (Q_Config->first(); !Q_Config->eof(); Q_Config->next()) {
            insere.param(u"ordem").setValue(Q_Config->field(u"ordem").value());
            // Only the bank differs from the source row; the order, position and size are copied
            // as they are, so the slices keep their sequence.
            insere.param(u"banco").setText(destino);
            insere.param(u"nome_campo").setValue(Q_Config->field(u"nome_campo").value());
            insere.param(u"posicao").setValue(Q_Config->field(u"posicao").value());
            insere.param(u"tamanho").setValue(Q_Config->field(u"tamanho").value());
            insere.param(u"descricao").setValue(Q_Config->field(u"descricao").value());
            insere.param(u"tipo").setValue(Q_Config->field(u"tipo").value());
            insere.exec();
        }
        // Reached only after the last insert; an error in the loop leaves the block before it.
        transacao.commit();
    }
    // Shown outside the block, so the transaction is over before the message waits for the user.
    ui::messageDlg(QStringLiteral("Copia Efetuada!"), ui::MsgType::Information, ui::Ok);
}

VORTA_FORM(TF_BancoCopiaConfigBoleto) {
    // Creating the list also creates the bank detail that F_BancoDetalhe points to, which owns the
    // dialog returned.
    auto* lista = new TF_Banco(owner);
    lista->MainTable->open();
    return new TF_BancoCopiaConfigBoleto(F_BancoDetalhe);
}
