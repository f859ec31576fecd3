#pragma once

#include "platform/db/Value.h"

#include <QString>
#include <functional>

namespace db {
class Query;
}
namespace ui {
class DBEdit;
class Label;
} // namespace ui

// The payee's bank data that the advances and the payee accounts share: the
// register of entities' accounts and the supplier's own account.
namespace favorecido {

// A payee's bank account as a line or an advance holds it.
struct Conta {
    db::Value banco;
    QString agencia;
    QString digitoAgencia;
    QString conta;
    QString digitoConta;
    db::Value tipoConta;
    QString nome;
    QString cnpjCpf;
    QString tipoPessoa;
    QString tipo; // the advance's kind; empty for a payee line
};

// A branch is one to six digits (the supplier's branch code).
bool AgenciaValida(const QString& agencia);
// The bank must exist, then name, branch and account be given, the branch
// valid; each refusal shows its message and ends the post.
void ExigeConta(const Conta& c);
// The owner's account in the register: the existing one gets the document
// when one is given; a missing one is registered active (with the kind and
// type) when registra allows it. The account's key, 0 when not registered.
std::int64_t GravaRegistro(const db::Value& entidade, const Conta& c, const std::function<bool()>& registra);
// The owner's supplier row, when there is one, takes the account.
void AtualizaFornecedor(const db::Value& entidade, const Conta& c);

// The bank lookup's statement.
QString SqlBancos();
// The owner's active register accounts, numbered "Seq", then the supplier's
// own account when the register has no account with its bank, branch and
// account (with idConta: once for each active account at the same bank, with
// that account's "ID Conta Corrente").
QString SqlContas(const db::Value& entidade, bool idConta);
// The name of the bank, null when there is none.
db::Value NomeBanco(const db::Value& banco);
// Leaving a bank code: 0 or nothing is refused with "Este Banco não existe!".
void SaiBanco(db::Query& q, const QString& banco, const QString& nome);
// The CNPJ/CPF label and mask of a person type ('J' or 'F').
void AplicaMascara(ui::Label* rotulo, ui::DBEdit* edit, const QString& tipoPessoa);
// The mask of an entity's own type.
QString TipoEntidade(const db::Value& idEntidade);
// The owner's first register account with the bank, account and branch; 0 when none.
std::int64_t ContaRegistro(const db::Value& entidade, const db::Value& banco, const db::Value& conta,
                           const db::Value& agencia);
// Writes the person type on one register row.
void GravaTipoPessoa(std::int64_t conta, const QString& tipo);
// True unless the entity's register account is inactive (ativa 0).
bool ContaAtiva(const db::Value& entidade, const db::Value& banco, const QString& agencia,
                const QString& conta);

} // namespace favorecido
