#pragma once

#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/Value.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

// Shared routines of every screen. The database ones each run one short-lived
// query on "Data_Base", so they work in the host's session and inside whatever
// transaction it holds; database errors reach the caller unchanged unless
// said otherwise.

// Switched on when a browse form is created; audit rows are written only from
// then on.
extern bool LogAuditoriaAtivo;

// The first row's Campo of Tabela where Chave = Valor (compared as text, so a
// numeric key matches a numeric or a text column), and Condicao when given;
// null when there is no row. Tabela, Campo and Chave must be identifiers
// (db::Error otherwise); Condicao is program text, never user input.
db::Value BuscaValor(const QString& Tabela, const QString& Campo, const QString& Chave,
                     const QString& Condicao, const db::Value& Valor);

// The same lookup for a comma-separated list of columns, with Valor bound as
// it is. One parameter per column, named as the column and holding its text
// (empty for null); null when there is no row.
std::unique_ptr<db::Params> BuscaRegistro(const QString& Tabela, const QString& Campos, const QString& Chave,
                                          const QString& Condicao, const db::Value& Valor);

// A column of the one-row configuration table; null when the table is empty.
db::Value LeConfiguracao(const QString& Coluna);

// The session's working company, as an integer (0 when none was chosen).
db::Value EmpresaAtual();

// The company's legal name in upper case; "<Todas>" for 0 or less; empty when
// the company does not exist.
QString NomeEmpresa(std::int64_t codigo_empresa);

// The working company's logo; null when there is none or it cannot be read.
std::unique_ptr<QImage> LogotipoEmpresa();

// The session's database user, in upper case.
QString UsuarioAtual();
// The session user's numeric id.
std::int64_t CodigoUsuarioAtual();

// The database server's current date and time.
QDateTime DataHoraServidor();

// The next value of a sequence. Any failure, a name that is not an identifier
// included, raises "Sequence <name> não existe!" with the underlying message as
// the error's detail.
std::int64_t ProximoSequencial(const QString& sequencia);

// Writes an audit row and commits the session, when the configuration's
// ativa_log_auditoria is 0, the user is not the schema owner and
// LogAuditoriaAtivo is set. A failure to write or commit is ignored.
void GravaLogAuditoria(const QString& Observacao, const QString& Acao, const QString& Formulario);

// The session's IN-list work table: clear a key, add values under it.
// Numbers, date-times and texts go to their own column; any other value
// raises "Tipo de dado inválido!".
void LimpaClausulaIn(std::int64_t Chave);
void InsereClausulaIn(std::int64_t Chave, const db::Value& Valor);

// A new query on "Data_Base" opened with the statement; the caller owns it.
std::unique_ptr<db::Query> AbreConsulta(const QString& sql);

// The entity's "ativa" column; 0 when there is no such entity.
int EntidadeAtiva(std::int64_t id_entidade);

// Whether an outside-service API whose name contains nomeApi (ignoring case)
// has a URL and a resource named NomeRecurso.
bool ExisteRecursoIntegracao(const QString& nomeApi, const QString& NomeRecurso);

// The payables package's answer on whether the due date of the title was
// released for the user.
int VerificaLiberacaoVencimento(std::int64_t codigo_empresa, std::int64_t codigo_fornecedor,
                                const QString& numero_titulo, const QString& usuario_liberado,
                                const QDateTime& data_vencimento);

// --- SQL text ----------------------------------------------------------------

// Switches the named optional sections of the query's SQL on or off. Active:
// "/*N(I)*/ sql /*N(F)*/"; inactive: "/*N(R) sql N(R)*/", one comment, with
// every colon doubled so that its parameters are not seen. Sets the SQL even
// when nothing changed (which closes the query).
void AlternaSecoesSQL(db::Query& query, const QStringList& secoes, bool Ativa);

// Every occurrence of antigo replaced by novo, left to right, case-sensitive,
// without replacing inside what was put in; an empty antigo changes nothing.
QString SubstituiTexto(const QString& texto, const QString& antigo, const QString& novo);
// SubstituiTexto on each line of the query's SQL.
void SubstituiTextoSQL(db::Query& query, const QString& antigo, const QString& novo);

// --- Workstation and values --------------------------------------------------

// The terminal client's name ("ClientName") or, when that is missing or
// useless, the computer's; upper case. Per-station settings are keyed by it.
QString NomeEstacao();

// An address that is empty, or has a local part and a domain of at least five
// characters with two after its first dot, all of valid characters.
bool ValidaEmail(const QString& email);
// Only A-Z, a-z, 0-9, "-", "." and "_".
bool CaracteresValidosEmail(const QString& texto);

// a when the condition reads as true, otherwise b.
db::Value IIf(const db::Value& condicao, const db::Value& a, const db::Value& b);

// Whether the current row of the query holds a change: a blob set in this
// edit, a field whose text differs from its old one while editing, a field
// with a value while inserting. False for a missing, closed or empty query.
bool RegistroAlterado(db::Query* query);
