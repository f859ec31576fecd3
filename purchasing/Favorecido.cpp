#include "Favorecido.h"

#include "ConsultaOrdemCompra.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "runtime/U_VORTA.h"

namespace favorecido {

namespace {

std::unique_ptr<db::Query> consulta(std::initializer_list<QString> linhas) {
    return ordemcompra::consulta(QStringLiteral("/*PRG# 3362*/"), linhas);
}

} // namespace

QString SqlBancos() {
    return QStringLiteral(
        " select /*PRG# 3357*/ codigo_banco \"Banco\", nome \"Nome\" from vorta_fin.banco ");
}

QString SqlContas(const db::Value& entidade, bool idConta) {
    // The entity is a key read from the order row, never typed: a number.
    const QString id = QString::number(entidade.isNull() ? 0 : entidade.asInteger());
    const QString fornecedorId = idConta ? QStringLiteral(", c2.id_conta_corrente_entidade")
                                         : QStringLiteral(", CAST(NULL AS numeric)");
    const QString fornecedorJoin =
        idConta ? QStringLiteral(
                      " LEFT JOIN vorta_fin.conta_corrente_entidade c2 ON c2.id_entidade = f.id_entidade"
                      " AND c2.codigo_banco = f.codigo_banco AND coalesce(c2.ativa, 1) = 1")
                : QString();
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
               " AND r.agencia = CAST(f.codigo_agencia AS varchar)"
               " AND coalesce(r.digito_agencia, '-') = coalesce(f.digito_agencia, '-')"
               " AND r.conta = f.conta_corrente_fornecedor"
               " AND coalesce(r.digito_conta, '-') = coalesce(f.digito_conta_corrente, '-'))) t")
        .arg(id, fornecedorId, fornecedorJoin);
}

db::Value NomeBanco(const db::Value& banco) {
    if (banco.isNull())
        return {};
    return BuscaValor(QStringLiteral("vorta_fin.banco"), QStringLiteral("nome"),
                      QStringLiteral("codigo_banco"), QString(), banco);
}

void SaiBanco(db::Query& q, const QString& banco, const QString& nome) {
    const db::Field& codigo = q.field(banco);
    if (ordemcompra::zeroOuNulo(codigo)) {
        ui::messageDlg(QStringLiteral("Este Banco não existe!"), ui::MsgType::Error, ui::Ok);
        return;
    }
    q.field(nome).setValue(NomeBanco(codigo.value()));
}

void AplicaMascara(ui::Label* rotulo, ui::DBEdit* edit, const QString& tipoPessoa) {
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

std::int64_t ContaRegistro(const db::Value& entidade, const db::Value& banco, const db::Value& conta,
                           const db::Value& agencia) {
    auto q =
        consulta({QStringLiteral("SELECT id_conta_corrente_entidade FROM vorta_fin.conta_corrente_entidade"),
                  QStringLiteral(" WHERE id_entidade = :entidade AND codigo_banco = :banco"),
                  QStringLiteral("   AND conta = :conta AND agencia = :agencia"),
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

bool ContaAtiva(const db::Value& entidade, const db::Value& banco, const QString& agencia,
                const QString& conta) {
    auto q = consulta({QStringLiteral("SELECT 1 FROM vorta_fin.conta_corrente_entidade"),
                       QStringLiteral(" WHERE id_entidade = :entidade AND codigo_banco = :banco"),
                       QStringLiteral("   AND agencia = :agencia AND conta = :conta AND ativa = 0")});
    q->param(u"entidade").setValue(entidade);
    q->param(u"banco").setValue(banco);
    q->param(u"agencia").setText(agencia);
    q->param(u"conta").setText(conta);
    q->open();
    return q->isEmpty();
}

} // namespace favorecido
