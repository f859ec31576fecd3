/*
 * Runs the bank register and holds the account search that the bank detail also uses. The form
 * creates the detail its buttons hand MainTable to, and deletes it on its own way out. A post of
 * MainTable first passes MainTableBeforePost, which checks the procedure name and turns the typed
 * account number into the key that is stored.
 */
#include "U_Banco.h"

#include "U_BancoDetalhe.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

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

// Called from the destructor body, so the detail goes while MainTable, whose row it edits, still
// exists.
void TF_Banco::FormDestroy() {
    delete F_BancoDetalhe;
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
    // An open query keeps the rows it read; closing it first makes open() run the statement again.
    MainTable->close();
    MainTable->open();
}

// The default account is typed by its number and found among the accounts of
// the bank's own agencies (the number alone may belong to several banks). An
// emptied number unlinks the account; a number of no account leaves the key
// as it was.
void TF_Banco::MainTableBeforePost() {
    if (!ValidaNomeProcedimento(MainTable->field(u"PROCEDURE_IMPRIME_BOLETO").asText())) {
        ui::recusa(MensagemNomeProcedimento);
    }
    // The number decides and the key follows it: the key is worked out again at each post, even
    // when only other fields changed.
    const db::Value numero = MainTable->field(u"NUMERO_CONTA").value();
    if (numero.asText().trimmed().isEmpty()) {
        MainTable->field(u"SEQUENCIAL_CONTA_CORRENTE").clear();
        return;
    }
    const auto conta = ContaCorrenteDoBanco(MainTable->field(u"CODIGO_BANCO").value(), numero);
    if (conta)
        MainTable->field(u"SEQUENCIAL_CONTA_CORRENTE").setValue(conta->sequencial);
}

std::optional<ContaCorrente> ContaCorrenteDoBanco(const db::Value& banco, const db::Value& numero) {
    db::Query conta;
    conta.setDatabaseName(QStringLiteral("data_base"));
    conta.sql().setLines(
        {QStringLiteral("SELECT c.sequencial_conta_corrente, c.nome"),
         QStringLiteral("  FROM vorta_fin.conta_corrente c"),
         QStringLiteral("  JOIN vorta_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia"),
         QStringLiteral(" WHERE a.codigo_banco = CAST(:banco AS numeric)"),
         QStringLiteral("   AND c.numero_conta = :numero_conta"),
         QStringLiteral(" ORDER BY c.sequencial_conta_corrente")});
    // A code that is not a number belongs to no bank.
    bool inteiro = false;
    // The whole trimmed text must be a number: " 33 " gives 33, while "33x" or an empty code
    // returns no account before the statement runs.
    const qlonglong codigo = banco.asText().trimmed().toLongLong(&inteiro);
    if (!inteiro)
        return std::nullopt;
    conta.param(u"banco").setValue(db::Value(static_cast<std::int64_t>(codigo)));
    conta.param(u"numero_conta").setText(numero.asText());
    conta.open();
    // One number may exist at several agencies of the bank; the ORDER BY makes the choice among
    // them the same on each call.
    if (conta.isEmpty())
        return std::nullopt;
    return ContaCorrente{conta.fieldAt(0).value(), conta.fieldAt(1).value()};
}

bool ValidaNomeProcedimento(const QString& nome) {
    if (nome.isEmpty())
        return true;
    // split keeps empty parts, so "a..b" and ".a" are refused in the loop below, and "a.b.c.d" by
    // its count of four.
    const QStringList partes = nome.split(QLatin1Char('.'));
    if (partes.size() > 3)
        return false;
    // Compared by range because QChar::isLetter would also accept accented letters such as "ç".
    const auto letra = [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    for (const QString& parte : partes) {
        if (parte.isEmpty() || !(letra(parte[0]) || parte[0] == u'_'))
            return false;
        for (const QChar c : parte)
            if (!(letra(c) || (c >= u'0' && c <= u'9') || c == u'_' || c == u'$' || c == u'#'))
                return false;
    }
    return true;
}

const QString MensagemNomeProcedimento =
    QStringLiteral("Nome de procedimento inválido! Informe nome, esquema.nome ou esquema.pacote.nome.");

VORTA_FORM(TF_Banco) {
    return new TF_Banco(owner);
}
