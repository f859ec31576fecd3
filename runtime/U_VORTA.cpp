/*
 * Serves the screens with database lookups, SQL text editing and small value checks. The database
 * helpers name their query on the shared connection, bind the values and run at once, so they see
 * the session's company, role and pending changes. Table and column names cannot be bound, so the
 * lookups pass them through identificador before pasting them into the statement.
 * GravaLogAuditoria also commits the session's transaction, and it relies on LeConfiguracao and
 * UsuarioAtual to decide whether to write. The SQL text helpers rewrite a query that the caller
 * owns.
 */
#include "U_VORTA.h"

#include "platform/db/Error.h"
#include "platform/db/Identifier.h"

#include <QSysInfo>

bool LogAuditoriaAtivo = false;

namespace {

const QString BaseDados = QStringLiteral("Data_Base");

// Trimmed, checked and ready to be pasted into a statement.
QString identificador(const QString& texto, const char* argumento) {
    // Callers must paste the returned copy and not their argument, because the check ran on the
    // trimmed text.
    QString nome = texto.trimmed();
    db::requireIdentifier(nome, argumento);
    return nome;
}

// "SELECT <colunas> FROM <tabela> WHERE <chave> = :1" and the condition as a
// second line, as the lookups share it.
void montaBusca(db::Query& q, const QString& colunas, const QString& Tabela, const QString& Chave,
                const QString& Condicao) {
    // The column list is pasted as given, so callers run each name through identificador first;
    // the table and the key are checked here. The only parameter is named "1", and the caller
    // binds it.
    q.sql().add(QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM ") +
                identificador(Tabela, "Tabela") + QStringLiteral(" WHERE ") + identificador(Chave, "Chave") +
                QStringLiteral(" = :1"));
    // The parentheses keep an OR inside the condition from escaping the key: "a = 1 OR b = 2"
    // becomes "AND (a = 1 OR b = 2)", which still requires the key to match.
    if (!Condicao.isEmpty())
        q.sql().add(QStringLiteral("AND (") + Condicao + QLatin1Char(')'));
}

// Whether a configuration value equals the number 0; null, a blob or a text
// that is no number do not.
bool igualAZero(const db::Value& v) {
    // GravaLogAuditoria takes 0 as "audit on", so whatever cannot be read as a number answers
    // false and nothing is written.
    switch (v.type()) {
    case db::DataType::Integer:
    case db::DataType::Decimal:
    case db::DataType::Float:
    case db::DataType::Boolean:
        return v.asDecimal().isZero();
    case db::DataType::Text:
        try {
            // Blank text is ruled out before the conversion, so an empty setting does not depend
            // on how asDecimal treats it.
            return !v.asText().trimmed().isEmpty() && v.asDecimal().isZero();
        } catch (const db::ConversionError&) {
            return false;
        }
    case db::DataType::Null:
    case db::DataType::DateTime:
    case db::DataType::Blob:
        break;
    }
    return false;
}

// The result is one of three fixed literals, which is why InsereClausulaIn pastes it without an
// identifier check. A new data type must be given a column here or it ends in the throw.
const char* colunaClausulaIn(const db::Value& v) {
    switch (v.type()) {
    case db::DataType::Integer:
    case db::DataType::Decimal:
    case db::DataType::Float:
        return "numero";
    case db::DataType::DateTime:
        return "data";
    case db::DataType::Text:
        return "caracter";
    case db::DataType::Null:
    case db::DataType::Blob:
    case db::DataType::Boolean:
        break;
    }
    throw db::Error("Tipo de dado inválido!");
}

} // namespace

db::Value BuscaValor(const QString& Tabela, const QString& Campo, const QString& Chave,
                     const QString& Condicao, const db::Value& Valor) {
    db::Query q;
    q.setDatabaseName(BaseDados);
    montaBusca(q, identificador(Campo, "Campo"), Tabela, Chave, Condicao);
    // As text, so that the server converts the key to the column's type, be it a
    // number or a text. A date-time keeps its type: its text form would depend
    // on the session's date style.
    if (Valor.type() == db::DataType::DateTime)
        q.param(u"1").setValue(Valor);
    else
        q.param(u"1").setText(Valor.asText());
    q.open();
    // A row whose column is null and no row at all both come back as null; a caller that must tell
    // them apart needs another query.
    return q.eof() ? db::Value() : q.fieldAt(0).value();
}

std::unique_ptr<db::Params> BuscaRegistro(const QString& Tabela, const QString& Campos, const QString& Chave,
                                          const QString& Condicao, const db::Value& Valor) {
    QStringList colunas;
    // Spaces around a name are trimmed, so "a, b" works. Empty pieces are kept by the split, so
    // "a,,b" sends an empty name to the identifier check.
    for (const QString& campo : Campos.split(QLatin1Char(',')))
        colunas << identificador(campo, "Campos");
    db::Query q;
    q.setDatabaseName(BaseDados);
    montaBusca(q, colunas.join(QStringLiteral(", ")), Tabela, Chave, Condicao);
    q.param(u"1").setValue(Valor);
    q.open();
    if (q.eof())
        return nullptr;
    // The names come from the opened result, not from Campos, so parameter i and column i line up
    // by position when the texts are copied below.
    QStringList nomes;
    for (int i = 0; i < q.fieldCount(); ++i)
        nomes << q.fieldAt(i).name();
    auto registro = std::make_unique<db::Params>(nomes);
    for (int i = 0; i < q.fieldCount(); ++i)
        (*registro)[i].setText(q.fieldAt(i).asText());
    return registro;
}

db::Value LeConfiguracao(const QString& Coluna) {
    db::Query q;
    q.setDatabaseName(BaseDados);
    q.sql().add(QStringLiteral("SELECT ") + identificador(Coluna, "Coluna") +
                QStringLiteral(" FROM vorta.config_vorta"));
    q.open();
    // Null means either an empty table or a null column.
    return q.eof() ? db::Value() : q.fieldAt(0).value();
}

db::Value EmpresaAtual() {
    db::Query q;
    q.setDatabaseName(BaseDados);
    q.sql().add(QStringLiteral("SELECT vorta_pkg_vorta.get_empresa() AS empresa FROM dual"));
    q.open();
    return db::Value(q.field(u"EMPRESA").asInteger());
}

QString NomeEmpresa(std::int64_t codigo_empresa) {
    if (codigo_empresa <= 0)
        return QStringLiteral("<Todas>");
    db::Query q;
    q.setDatabaseName(BaseDados);
    q.sql().add(
        QStringLiteral("SELECT razao_social AS nome FROM vorta_fis.empresa WHERE codigo_empresa = :empresa"));
    q.param(u"empresa").setInteger(codigo_empresa);
    q.open();
    // Upper-cased here and not in SQL, so accented letters follow Qt's Unicode rules whatever the
    // database's locale.
    return q.eof() ? QString() : q.field(u"NOME").asText().toUpper();
}

// The order of the handlers matters: they are tried from top to bottom, so the one for a lost
// connection must stay above the general one, which would turn it into a missing logo.
std::unique_ptr<QImage> LogotipoEmpresa() {
    // Reports print without a logo rather than fail.
    try {
        db::Query q;
        q.setDatabaseName(BaseDados);
        q.sql().add(QStringLiteral("SELECT logotipo FROM vorta_fis.empresa"));
        q.sql().add(QStringLiteral(" WHERE codigo_empresa = vorta_pkg_vorta.get_empresa()"));
        q.open();
        if (q.eof() || q.field(u"LOGOTIPO").isNull())
            return nullptr;
        auto imagem = std::make_unique<QImage>();
        // Qt detects the image format from the bytes; a blob it cannot decode counts as no logo.
        if (!imagem->loadFromData(q.field(u"LOGOTIPO").asBlob()))
            return nullptr;
        return imagem;
    } catch (const db::ConnectionLost&) {
        throw; // the session is gone: no failure of this step
    } catch (const std::exception&) {
        return nullptr;
    }
}

QString UsuarioAtual() {
    db::Query q;
    q.setDatabaseName(BaseDados);
    // session_user stays the login after SET ROLE, where current_user would give the role. The
    // alias is quoted because USER is a reserved word. GravaLogAuditoria compares the result with
    // an upper-case name, so upper() must stay.
    q.sql().add(QStringLiteral("SELECT upper(session_user) AS \"USER\" FROM dual"));
    q.open();
    return q.field(u"USER").asText();
}

std::int64_t CodigoUsuarioAtual() {
    db::Query q;
    q.setDatabaseName(BaseDados);
    q.sql().add(QStringLiteral("SELECT uid() AS \"CODIGO_USER\" FROM dual"));
    q.open();
    return q.field(u"CODIGO_USER").asInteger();
}

QDateTime DataHoraServidor() {
    db::Query q;
    q.setDatabaseName(BaseDados);
    // Taken from the server, so that stations whose clocks differ agree on the time.
    q.sql().add(QStringLiteral("SELECT sysdate() \"Data\" FROM dual"));
    q.open();
    return q.field(u"Data").asDateTime();
}

std::int64_t ProximoSequencial(const QString& sequencia) {
    const QString nome = sequencia.trimmed();
    // The identifier check sits inside the try, so a malformed name ends in the same message as a
    // missing sequence. The name is declared outside because the handler needs it.
    try {
        db::requireIdentifier(nome, "sequence name");
        db::Query q;
        q.setDatabaseName(BaseDados);
        // The cast to regclass lets the name be bound as a parameter; a sequence that does not
        // exist fails in the cast. A number drawn with nextval is not given back by a rollback, so
        // gaps are normal.
        q.sql().add(QStringLiteral("SELECT nextval(CAST(:sequencia AS regclass)) AS sequencial FROM dual"));
        q.param(u"sequencia").setText(nome);
        q.open();
        return q.field(u"SEQUENCIAL").asInteger();
    } catch (const db::ConnectionLost&) {
        throw; // not the sequence's fault: the user must learn the connection is gone
    } catch (const db::Error& e) {
        // The user reads one message whatever went wrong; the server's own is
        // kept for the technical view.
        throw db::Error("Sequence " + nome.toStdString() + " não existe!", e.sqlState(), e.what(),
                        e.statement());
    }
}

// The tests run from cheapest to dearest and stop at the first that fails: with the flag on and
// the setting at 1, the user is not even queried. Both queries run before the try, so their errors
// reach the caller, unlike those of the insert.
void GravaLogAuditoria(const QString& Observacao, const QString& Acao, const QString& Formulario) {
    // The flag first: until a browse form exists nothing is written, and no
    // statement need run to know it.
    if (!LogAuditoriaAtivo || !igualAZero(LeConfiguracao(QStringLiteral("ativa_log_auditoria"))) ||
        UsuarioAtual() == QLatin1String("VORTA"))
        return;
    // The audit row commits whatever the session holds pending. A failed
    // insert skips the commit; neither failure reaches the user.
    try {
        db::Query q;
        q.setDatabaseName(BaseDados);
        q.sql().add(QStringLiteral("INSERT INTO vorta.log_vorta (usuario, data, form, action, observacao)"));
        q.sql().add(QStringLiteral("  VALUES (upper(session_user), sysdate(), :form, :action, :log)"));
        q.param(u"form").setText(Formulario);
        q.param(u"action").setText(Acao);
        q.param(u"log").setText(Observacao);
        q.exec();
        // Nothing is left to commit when the insert ran outside a transaction.
        if (q.database().inTransaction())
            q.database().commit();
    } catch (const db::ConnectionLost&) {
        throw;                   // the session is gone: no failure of this step
    } catch (const db::Error&) { // NOLINT(bugprone-empty-catch): the audit must not stop the user's work
    }
}

// Run this before filling a key again, or the values left from the previous use join the new list.
void LimpaClausulaIn(std::int64_t Chave) {
    db::Query q;
    q.setDatabaseName(BaseDados);
    q.sql().add(QStringLiteral("DELETE FROM vorta.clausula_in WHERE chave = :Chave"));
    q.param(u"Chave").setInteger(Chave);
    q.exec();
}

void InsereClausulaIn(std::int64_t Chave, const db::Value& Valor) {
    // Chosen before the query exists, so an unsupported type throws without touching the table.
    // The integer 5 goes to the column "numero" and leaves the row's other value columns unset.
    const char* coluna = colunaClausulaIn(Valor);
    db::Query q;
    q.setDatabaseName(BaseDados);
    q.sql().add(QStringLiteral("INSERT INTO vorta.clausula_in ( chave , ") + QLatin1String(coluna) +
                QStringLiteral(" )"));
    q.sql().add(QStringLiteral("VALUES ( :CHAVE , :DADOS )"));
    q.param(u"CHAVE").setInteger(Chave);
    q.param(u"DADOS").setValue(Valor);
    q.exec();
}

// The statement is opened at once, leaving no moment to bind values, so it must come complete. If
// opening throws, the unique_ptr frees the query.
std::unique_ptr<db::Query> AbreConsulta(const QString& sql) {
    auto q = std::make_unique<db::Query>();
    q->setDatabaseName(QStringLiteral("data_base"));
    q->sql().clear();
    q->sql().add(sql);
    q->open();
    return q;
}

int EntidadeAtiva(std::int64_t id_entidade) {
    db::Query q;
    q.setDatabaseName(BaseDados);
    q.sql().add(QStringLiteral(" select ativa "));
    q.sql().add(QStringLiteral("   from vorta_ven.entidade "));
    q.sql().add(QStringLiteral("  where id_entidade = :id_entidade "));
    q.param(u"id_entidade").setInteger(id_entidade);
    q.open();
    // A missing entity reads the same as one whose ativa is 0.
    return q.eof() ? 0 : static_cast<int>(q.field(u"ativa").asInteger());
}

bool ExisteRecursoIntegracao(const QString& nomeApi, const QString& NomeRecurso) {
    db::Query q;
    q.setDatabaseName(BaseDados);
    q.sql().add(QStringLiteral("select 1 as existe"));
    q.sql().add(QStringLiteral("  from vorta_mat.integracao_api ia, vorta_mat.integracao_recurso ir"));
    // The resource must match whole and the API only in part: "frete" finds an API named "API
    // Frete Sul". The casts give the bound parameters a definite type for upper().
    q.sql().add(QStringLiteral(" where upper(ir.nome_recurso) = upper(CAST(:NomeRecurso AS varchar))"));
    q.sql().add(QStringLiteral("   and ir.id_integracao_api = ia.id_integracao_api"));
    q.sql().add(QStringLiteral("   and upper(ia.nome) like '%' || upper(CAST(:nomeApi AS varchar)) || '%'"));
    q.sql().add(QStringLiteral("   and ia.url is not null"));
    q.param(u"NomeRecurso").setText(NomeRecurso);
    q.param(u"nomeApi").setText(nomeApi);
    q.open();
    // Only the presence of a row counts, so several matching APIs do no harm.
    return !q.eof();
}

int VerificaLiberacaoVencimento(std::int64_t codigo_empresa, std::int64_t codigo_fornecedor,
                                const QString& numero_titulo, const QString& usuario_liberado,
                                const QDateTime& data_vencimento) {
    db::Query q;
    q.setDatabaseName(BaseDados);
    q.sql().add(QStringLiteral("SELECT vorta_fin_pkg_titulo_pagar.liberacaovencimentopagar("));
    q.sql().add(QStringLiteral("  :codigo_empresa, :codigo_fornecedor, :numero_titulo, :usuario_liberado,"));
    q.sql().add(QStringLiteral("  :data_vencimento) AS liberacao"));
    q.sql().add(QStringLiteral("  FROM vorta.dual"));
    q.param(u"codigo_empresa").setInteger(codigo_empresa);
    q.param(u"codigo_fornecedor").setInteger(codigo_fornecedor);
    q.param(u"numero_titulo").setText(numero_titulo);
    q.param(u"usuario_liberado").setText(usuario_liberado);
    q.param(u"data_vencimento").setDateTime(data_vencimento);
    q.open();
    // The rule lives in the database package; its answer is passed on uninterpreted, only narrowed
    // to int.
    return static_cast<int>(q.field(u"liberacao").asInteger());
}

// --- SQL text ----------------------------------------------------------------

void AlternaSecoesSQL(db::Query& query, const QStringList& secoes, bool Ativa) {
    QString texto = query.sql().text();
    for (const QString& nome : secoes) {
        const QString ativaAbre = QStringLiteral("/*") + nome + QStringLiteral("(I)*/");
        const QString ativaFecha = QStringLiteral("/*") + nome + QStringLiteral("(F)*/");
        const QString inativaAbre = QStringLiteral("/*") + nome + QStringLiteral("(R)");
        const QString inativaFecha = nome + QStringLiteral("(R)*/");
        // The markers of the opposite state are searched for and those of the wanted state
        // written, so a section already in the wanted state is not found and its colons are not
        // changed twice.
        const QString& abre = Ativa ? inativaAbre : ativaAbre;
        const QString& fecha = Ativa ? inativaFecha : ativaFecha;
        const QString& novoAbre = Ativa ? ativaAbre : inativaAbre;
        const QString& novoFecha = Ativa ? ativaFecha : inativaFecha;
        // The closing marker is looked for after the opening one, and the search
        // goes on after each section: a stray or reversed marker is left alone
        // instead of being matched backwards.
        qsizetype de = 0;
        for (;;) {
            const qsizetype inicio = texto.indexOf(abre, de);
            if (inicio < 0)
                break;
            const qsizetype corpo = inicio + abre.size();
            const qsizetype fim = texto.indexOf(fecha, corpo);
            // An opening marker without its closing one ends the work for this name only; the next
            // name still gets its turn.
            if (fim < 0)
                break;
            // A cast survives the round trip: "x::int" becomes "x::::int" when switched off, and
            // the replacement, going left to right in pairs, restores "x::int".
            QString meio = texto.mid(corpo, fim - corpo);
            // Inside a comment a parameter would still be seen; doubled colons are not.
            if (Ativa)
                meio.replace(QStringLiteral("::"), QStringLiteral(":"));
            else
                meio.replace(QStringLiteral(":"), QStringLiteral("::"));
            const QString secao = novoAbre + meio + novoFecha;
            // The replaced length runs from the start of the opening marker to the end of the
            // closing one.
            texto.replace(inicio, fim + fecha.size() - inicio, secao);
            // Measured with the new section's size, because doubling or halving colons changes the
            // length and the old end position would no longer fit.
            de = inicio + secao.size();
        }
    }
    query.sql().setText(texto);
}

QString SubstituiTexto(const QString& texto, const QString& antigo, const QString& novo) {
    // Qt matches an empty string at every position, so without this test "abc" with "-" would
    // become "-a-b-c-".
    if (antigo.isEmpty())
        return texto;
    QString resultado = texto;
    return resultado.replace(antigo, novo, Qt::CaseSensitive);
}

void SubstituiTextoSQL(db::Query& query, const QString& antigo, const QString& novo) {
    // Each line is handled alone, so an antigo that spans a line break is not found.
    QStringList linhas = query.sql().lines();
    for (QString& linha : linhas)
        linha = SubstituiTexto(linha, antigo, novo);
    query.sql().setLines(linhas);
}

// --- Workstation and values --------------------------------------------------

QString NomeEstacao() {
    // A ClientName of "recepcao" gives "RECEPCAO". "PC1" has fewer than four characters, so the
    // computer's name is used: "financeiro-matriz-02" is cut to "FINANCEIRO-MATR". Changing these
    // tests changes the key under which a station finds its settings.
    const QString cliente = qEnvironmentVariable("ClientName");
    const QString limpo = cliente.trimmed();
    // What terminal clients are known to report when they have no real name.
    const bool semNome = limpo.isEmpty() || limpo == QLatin1String("Console") ||
                         limpo == QLatin1String("MS Sans Serif") || limpo.size() < 4 ||
                         cliente.contains(QLatin1Char('?')) || cliente.contains(QChar(0x00FF));
    // Station settings were keyed by names of at most 15 characters.
    return (semNome ? QSysInfo::machineHostName().left(15) : cliente).toUpper();
}

bool ValidaEmail(const QString& email) {
    // Blank counts as valid, so a caller that requires an address must test for that itself.
    if (email.trimmed().isEmpty())
        return true;
    const qsizetype arroba = email.indexOf(QLatin1Char('@'));
    if (arroba < 0)
        return false;
    const QString local = email.left(arroba);
    const QString dominio = email.mid(arroba + 1);
    // "a.com" has five characters and passes; "a.co" has four and fails.
    if (local.isEmpty() || dominio.size() < 5)
        return false;
    const qsizetype ponto = dominio.indexOf(QLatin1Char('.'));
    // Counts what follows the first dot: "ab.co" gives 5 - 2 - 1 = 2 and passes, "abcd.e" gives 6
    // - 4 - 1 = 1 and fails.
    if (ponto < 0 || dominio.size() - ponto - 1 < 2)
        return false;
    return CaracteresValidosEmail(local) && CaracteresValidosEmail(dominio);
}

bool CaracteresValidosEmail(const QString& texto) {
    // Plain ranges are used because QChar's own letter test would also accept accented letters. An
    // empty text passes, which is why ValidaEmail tests the lengths first.
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        const bool valido = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
                            (u >= u'0' && u <= u'9') || u == u'-' || u == u'.' || u == u'_';
        if (!valido)
            return false;
    }
    return true;
}

// Unlike the ?: operator, both values are computed before the call, so neither argument may depend
// on the condition to be valid.
db::Value IIf(const db::Value& condicao, const db::Value& a, const db::Value& b) {
    return condicao.asBoolean() ? a : b;
}

namespace {

bool isNumber(const db::Value& v) {
    return v.type() == db::DataType::Integer || v.type() == db::DataType::Decimal ||
           v.type() == db::DataType::Float;
}

} // namespace

bool RegistroAlterado(db::Query* query) {
    // The order matters: the pointer is tested before it is used, and the fields are read only
    // once there is a row.
    if (!query || !query->isOpen() || query->isEmpty())
        return false;
    // Outside Edit and Insert only a modified blob can report a change.
    const db::Query::State state = query->state();
    for (int i = 0; i < query->fieldCount(); ++i) {
        db::Field& f = query->fieldAt(i);
        if (f.dataType() == db::DataType::Blob) {
            // A blob goes by its modified flag in any state, so its contents are not compared.
            if (f.isModified())
                return true;
        } else if (state == db::Query::State::Edit) {
            // Numbers compare as the original's canonical number text did:
            // 10.5 typed over a stored 10.50 is no change.
            const db::Value now = f.newValue(), before = f.oldValue();
            // Both sides must be non-null numbers; otherwise the texts are compared, so clearing a
            // field that held 5 counts as a change.
            const bool numbers = !now.isNull() && !before.isNull() && isNumber(now) && isNumber(before);
            if (numbers ? now.asDecimal() != before.asDecimal() : now.asText() != before.asText())
                return true;
        } else if (state == db::Query::State::Insert) {
            // A new row has no old values to compare with, so any filled field counts, whether
            // typed or set by code.
            if (!f.isNull())
                return true;
        }
    }
    return false;
}
