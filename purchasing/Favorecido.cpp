/*
 * Reads, checks and writes payees' bank accounts, which live in two places: the register of
 * entities' accounts and the bank columns of the supplier row. Branch and account numbers are
 * matched between them through one SQL comparison that ignores leading zeros. For a save,
 * ExigeConta has to come before the writes, since the supplier update casts the branch to a
 * number; GravaRegistro then finds or creates the register row and AtualizaFornecedor copies the
 * account to the supplier. No function here opens a db::Transaction, so grouping the writes is up
 * to the caller.
 */
#include "Favorecido.h"

#include "ConsultaOrdemCompra.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "runtime/U_VORTA.h"

#include <QRegularExpression>

namespace favorecido {

namespace {

// Hides the shared helper's name inside this namespace so that the statements built through it
// carry the same program mark.
std::unique_ptr<db::Query> consulta(std::initializer_list<QString> linhas) {
    return ordemcompra::consulta(QStringLiteral("/*PRG# 3362*/"), linhas);
}

// A branch or an account number is the same one whatever zeros lead it and
// whichever column keeps it: the register keeps the branch as text ("0123"),
// the supplier as a number (123). Every comparison of them goes through here.
QString mesmoNumero(const QString& a, const QString& b) {
    // Both arguments are spliced in as SQL text, so pass column names or parameter placeholders,
    // never values. '0123' and 123 both become '123'. A null on either side makes the comparison
    // null, which counts as no match.
    return QStringLiteral("ltrim(trim(CAST(%1 AS varchar)), '0') = ltrim(trim(CAST(%2 AS varchar)), '0')")
        .arg(a, b);
}

} // namespace

QString SqlBancos() {
    return QStringLiteral(
        " select /*PRG# 3357*/ codigo_banco \"Banco\", nome \"Nome\" from vorta_fin.banco ");
}

// Builds one list from two sources with UNION ALL. The column ordem is 1 for register rows and 2
// for the supplier's, so "Seq" numbers the register accounts first. A null entity becomes key 0.
QString SqlContas(const db::Value& entidade, bool idConta) {
    // The entity is a key read from the order row, never typed: a number.
    const QString id = QString::number(entidade.isNull() ? 0 : entidade.asInteger());
    // Both halves of the union need the same number of columns, so without idConta a typed null
    // fills the place of "ID Conta Corrente".
    const QString fornecedorId = idConta ? QStringLiteral(", c2.id_conta_corrente_entidade")
                                         : QStringLiteral(", CAST(NULL AS numeric)");
    // The join matches on entity and bank only, so a supplier with two active accounts at that
    // bank comes out twice, each time with another account key. Being a left join, it still gives
    // one row when there is none.
    const QString fornecedorJoin =
        idConta ? QStringLiteral(
                      " LEFT JOIN vorta_fin.conta_corrente_entidade c2 ON c2.id_entidade = f.id_entidade"
                      " AND c2.codigo_banco = f.codigo_banco AND coalesce(c2.ativa, 1) = 1")
                : QString();
    // A null ativa counts as active. The NOT EXISTS does not look at ativa, so an inactive
    // register account with the same numbers also keeps the supplier's row out. A missing check
    // digit is compared as '-', so null and '-' are the same digit. The arguments go in through
    // one arg call, which fills both uses of %1 and does not rescan the inserted text for place
    // marks.
    return QStringLiteral(
               "SELECT row_number() OVER (ORDER BY t.ordem, t.id) \"Seq\", t.* FROM ("
               " SELECT 1 ordem, c.id_conta_corrente_entidade id, c.codigo_banco \"Banco\", b.nome "
               "\"Descrição\","
               " c.agencia \"Agência\", c.digito_agencia \"Dígito Agência\", c.conta \"Conta\","
               " c.digito_conta \"Dígito Conta\", c.nome \"Favorecido\", coalesce(c.cnpj_cpf_favorecido, "
               "e.cpf_cnpj) \"CNPJ/CPF\","
               " c.id_entidade \"Código Favorecido\", c.tipo_conta \"Tipo Conta\","
               " c.tipo_pessoa_favorecido \"Tipo Pessoa\", c.id_conta_corrente_entidade \"ID Conta Corrente\""
               " FROM vorta_fin.conta_corrente_entidade c"
               " LEFT JOIN vorta_fin.banco b ON b.codigo_banco = c.codigo_banco"
               " JOIN vorta_ven.entidade e ON e.id_entidade = c.id_entidade"
               " WHERE c.id_entidade = %1 AND coalesce(c.ativa, 1) = 1"
               " UNION ALL"
               " SELECT 2, f.codigo_fornecedor, f.codigo_banco, b.nome, CAST(f.codigo_agencia AS varchar),"
               " f.digito_agencia, f.conta_corrente_fornecedor, f.digito_conta_corrente, f.razao_social, "
               "f.cgc,"
               " f.id_entidade, CAST(CASE WHEN f.tipo_conta = '2' THEN 2 ELSE 1 END AS numeric), 'J'%2"
               " FROM vorta_mat.fornecedor f"
               " LEFT JOIN vorta_fin.banco b ON b.codigo_banco = f.codigo_banco%3"
               " WHERE f.id_entidade = %1 AND f.codigo_banco IS NOT NULL"
               " AND NOT EXISTS (SELECT 1 FROM vorta_fin.conta_corrente_entidade r"
               " WHERE r.id_entidade = f.id_entidade AND r.codigo_banco = f.codigo_banco"
               " AND %4"
               " AND coalesce(r.digito_agencia, '-') = coalesce(f.digito_agencia, '-')"
               " AND %5"
               " AND coalesce(r.digito_conta, '-') = coalesce(f.digito_conta_corrente, '-'))) t")
        .arg(id, fornecedorId, fornecedorJoin,
             mesmoNumero(QStringLiteral("r.agencia"), QStringLiteral("f.codigo_agencia")),
             mesmoNumero(QStringLiteral("r.conta"), QStringLiteral("f.conta_corrente_fornecedor")));
}

// ExigeConta also uses this as its test that the bank exists, so a null result must keep meaning
// that no bank was found.
db::Value NomeBanco(const db::Value& banco) {
    if (banco.isNull())
        return {};
    return BuscaValor(QStringLiteral("vorta_fin.banco"), QStringLiteral("nome"),
                      QStringLiteral("codigo_banco"), QString(), banco);
}

// Only an empty or zero code brings up the message, and the name field is then left as it was.
// Another code just has its name looked up; it is ExigeConta that refuses an unknown bank at the
// post.
void SaiBanco(db::Query& q, const QString& banco, const QString& nome) {
    const db::Field& codigo = q.field(banco);
    if (ordemcompra::zeroOuNulo(codigo)) {
        ui::messageDlg(QStringLiteral("Este Banco não existe!"), ui::MsgType::Error, ui::Ok);
        return;
    }
    q.field(nome).setValue(NomeBanco(codigo.value()));
}

void AplicaMascara(ui::Label* rotulo, ui::DBEdit* edit, const QString& tipoPessoa) {
    // Anything other than exactly "F", an empty type included, is treated as a company and gets
    // the CNPJ label and mask.
    const bool juridica = tipoPessoa != QLatin1String("F");
    rotulo->setText(juridica ? QStringLiteral("CNPJ") : QStringLiteral("CPF"));
    const db::Value mascara =
        LeConfiguracao(juridica ? QStringLiteral("MASCARA_CNPJ") : QStringLiteral("MASCARA_CPF"));
    // The mask guides the typing; what is stored is what was typed.
    edit->setPlaceholderText(mascara.isNull() ? QString() : mascara.asText());
}

QString TipoEntidade(const db::Value& idEntidade) {
    if (idEntidade.isNull())
        return {};
    return BuscaValor(QStringLiteral("vorta_ven.entidade"), QStringLiteral("tipo_entidade"),
                      QStringLiteral("id_entidade"), QString(), idEntidade)
        .asText();
}

// The lowest key wins when several rows match. Check digits and ativa are not compared, so an
// inactive account is found as well. Conta and agencia are bound as text to suit the comparison,
// which casts both sides to varchar.
std::int64_t ContaRegistro(const db::Value& entidade, const db::Value& banco, const db::Value& conta,
                           const db::Value& agencia) {
    auto q = consulta(
        {QStringLiteral("SELECT id_conta_corrente_entidade FROM vorta_fin.conta_corrente_entidade"),
         QStringLiteral(" WHERE id_entidade = :entidade AND codigo_banco = :banco"),
         QStringLiteral("   AND ") + mesmoNumero(QStringLiteral("conta"), QStringLiteral(":conta")),
         QStringLiteral("   AND ") + mesmoNumero(QStringLiteral("agencia"), QStringLiteral(":agencia")),
         QStringLiteral(" ORDER BY id_conta_corrente_entidade")});
    q->param(u"entidade").setValue(entidade);
    q->param(u"banco").setValue(banco);
    q->param(u"conta").setText(conta.asText());
    q->param(u"agencia").setText(agencia.asText());
    q->open();
    return q->isEmpty() ? 0 : q->field(u"id_conta_corrente_entidade").asInteger();
}

void GravaTipoPessoa(std::int64_t conta, const QString& tipo) {
    auto q = consulta({QStringLiteral("UPDATE vorta_fin.conta_corrente_entidade"),
                       QStringLiteral("   SET tipo_pessoa_favorecido = :tipo"),
                       QStringLiteral(" WHERE id_conta_corrente_entidade = :conta")});
    q->param(u"tipo").setText(tipo);
    q->param(u"conta").setInteger(conta);
    q->exec();
}

// Looks for a matching row with ativa 0 and answers true when there is none. An account that is
// not registered, or whose ativa is null, therefore passes, while one inactive row among
// duplicates is enough for false.
bool ContaAtiva(const db::Value& entidade, const db::Value& banco, const QString& agencia,
                const QString& conta) {
    auto q = consulta(
        {QStringLiteral("SELECT 1 FROM vorta_fin.conta_corrente_entidade"),
         QStringLiteral(" WHERE id_entidade = :entidade AND codigo_banco = :banco"),
         QStringLiteral("   AND ") + mesmoNumero(QStringLiteral("agencia"), QStringLiteral(":agencia")),
         QStringLiteral("   AND ") + mesmoNumero(QStringLiteral("conta"), QStringLiteral(":conta")),
         QStringLiteral("   AND ativa = 0")});
    q->param(u"entidade").setValue(entidade);
    q->param(u"banco").setValue(banco);
    q->param(u"agencia").setText(agencia);
    q->param(u"conta").setText(conta);
    q->open();
    return q->isEmpty();
}

// Outer blanks are ignored: " 0123 " passes, while "1234-5", "1234567" and an empty text fail.
bool AgenciaValida(const QString& agencia) {
    // The supplier keeps its branch as a number of up to six digits.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,6}$"));
    return digitos.match(agencia.trimmed()).hasMatch();
}

// The order decides which message the user sees. The empty branch is tested before its format
// because AgenciaValida would refuse it too, with the less fitting message.
void ExigeConta(const Conta& c) {
    if (NomeBanco(c.banco).isNull())
        ordemcompra::recusa(QStringLiteral("ATENÇÃO: Banco Inexistente ou não informado! "));
    if (c.nome.trimmed().isEmpty())
        ordemcompra::recusa(QStringLiteral("ATENÇÃO: Nome do Favorecido não informado! "));
    if (c.agencia.trimmed().isEmpty())
        ordemcompra::recusa(QStringLiteral("ATENÇÃO: Agência do Favorecido não informada! "));
    if (!AgenciaValida(c.agencia))
        ordemcompra::recusa(QStringLiteral(
            "ATENÇÃO: Agência do Favorecido inválida! Informe somente números, até 6 dígitos. "));
    if (c.conta.trimmed().isEmpty())
        ordemcompra::recusa(QStringLiteral("ATENÇÃO: Conta Corrente do Favorecido não informada! "));
}

// Registra is asked only when no account matches, and nothing is written when it answers false.
// For an account already registered, only the document can change: a different name, digit or type
// in c is not stored.
std::int64_t GravaRegistro(const db::Value& entidade, const Conta& c, const std::function<bool()>& registra) {
    std::int64_t id = ContaRegistro(entidade, c.banco, db::Value(c.conta), db::Value(c.agencia));
    if (id > 0) {
        // An empty document must not wipe the one already registered.
        if (!c.cnpjCpf.trimmed().isEmpty()) {
            auto u = consulta({QStringLiteral("UPDATE vorta_fin.conta_corrente_entidade"),
                               QStringLiteral("   SET cnpj_cpf_favorecido = :cnpj"),
                               QStringLiteral(" WHERE id_conta_corrente_entidade = :conta")});
            u->param(u"cnpj").setText(c.cnpjCpf);
            u->param(u"conta").setInteger(id);
            u->exec();
        }
        return id;
    }
    if (!registra())
        return 0;
    // The key is drawn only after registra has agreed, so a refusal uses up no sequence number.
    id = ProximoSequencial(QStringLiteral("VORTA_FIN.SQ_CONTA_CORRENTE_ENTIDADE"));
    auto i = consulta(
        {QStringLiteral(
             "INSERT INTO vorta_fin.conta_corrente_entidade (id_conta_corrente_entidade, codigo_banco,"),
         QStringLiteral("  id_entidade, conta, agencia, nome, ativa, tipo, cnpj_cpf_favorecido, "
                        "tipo_pessoa_favorecido,"),
         QStringLiteral("  digito_agencia, digito_conta, tipo_conta)"),
         QStringLiteral(
             "VALUES (:id, :banco, :entidade, :conta, :agencia, :nome, 1, :tipo, :cnpj, :tipo_pessoa,"),
         QStringLiteral("  :digito_agencia, :digito_conta, :tipo_conta)")});
    i->param(u"id").setInteger(id);
    i->param(u"banco").setValue(c.banco);
    i->param(u"entidade").setValue(entidade);
    i->param(u"conta").setText(c.conta);
    i->param(u"agencia").setText(c.agencia);
    i->param(u"nome").setText(c.nome);
    i->param(u"tipo").setText(c.tipo);
    i->param(u"cnpj").setText(c.cnpjCpf);
    i->param(u"tipo_pessoa").setText(c.tipoPessoa);
    i->param(u"digito_agencia").setText(c.digitoAgencia);
    i->param(u"digito_conta").setText(c.digitoConta);
    i->param(u"tipo_conta").setValue(c.tipoConta);
    i->exec();
    return id;
}

// The update goes by entity, so it touches no row, without an error, when the entity is not a
// supplier. The cast stores branch "0123" as 123 and fails on text that is not a number, which is
// why AgenciaValida must have passed before.
void AtualizaFornecedor(const db::Value& entidade, const Conta& c) {
    auto f = consulta(
        {QStringLiteral("UPDATE vorta_mat.fornecedor"),
         QStringLiteral("   SET codigo_banco = :banco, conta_corrente_fornecedor = :conta,"),
         QStringLiteral("       codigo_agencia = CAST(:agencia AS numeric),"),
         QStringLiteral("       digito_conta_corrente = :digito_conta, digito_agencia = :digito_agencia,"),
         QStringLiteral("       tipo_conta = :tipo_conta"),
         QStringLiteral(" WHERE id_entidade = :entidade")});
    f->param(u"banco").setValue(c.banco);
    f->param(u"conta").setText(c.conta);
    f->param(u"agencia").setText(c.agencia);
    f->param(u"digito_conta").setText(c.digitoConta);
    f->param(u"digito_agencia").setText(c.digitoAgencia);
    // The supplier keeps the account type as text; SqlContas reads '2' back as 2 and anything
    // else, null included, as 1.
    f->param(u"tipo_conta").setText(c.tipoConta.isNull() ? QString() : c.tipoConta.asText());
    f->param(u"entidade").setValue(entidade);
    f->exec();
}

} // namespace favorecido
