/*
 * Turns a report into bytes by way of a temporary file, and stores such bytes as an attachment row
 * of a workflow document. The two functions share no state: the result of pdfTemporario can be
 * passed to gravaAnexoWorkflow as its pdf argument. Both leave nothing half done when a step
 * throws, one through a scope guard and the other through a transaction.
 */
#include "AnexoWorkflow.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "runtime/TempFiles.h"
#include "runtime/U_VORTA.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

namespace framework {

QByteArray pdfTemporario(const QString& nome, const std::function<void(const QString& arquivo)>& escreve) {
    const QString arquivo = QDir(runtime::privateTempDir()).filePath(nome);
    // Set up before `escreve` runs, so a partly written file is removed as well. As `pdf` is
    // declared later it is destroyed, and thereby closed, first; Windows would refuse to delete a
    // file that is still open.
    const auto remove = qScopeGuard([&arquivo] { QFile::remove(arquivo); });
    escreve(arquivo);
    QFile pdf(arquivo);
    if (!pdf.open(QIODevice::ReadOnly))
        throw db::Error("Não foi possível ler o arquivo " + nome.toStdString() + ": " +
                        pdf.errorString().toStdString());
    return pdf.readAll();
}

void gravaAnexoWorkflow(int tabelaBase, const db::Value& chave, const QString& nome, const QByteArray& pdf,
                        bool substitui) {
    db::Query apaga;
    apaga.sql().add(QStringLiteral("DELETE FROM vorta_ger.workflow_anexo"));
    apaga.sql().add(QStringLiteral(" WHERE id_tabela_base = :id_tabela_base AND chave = :chave"));
    apaga.param(u"id_tabela_base").setInteger(tabelaBase);
    apaga.param(u"chave").setValue(chave);

    db::Query anexo;
    anexo.sql().add(QStringLiteral("INSERT INTO vorta_ger.workflow_anexo"));
    anexo.sql().add(
        QStringLiteral("  (id_workflow_anexo, id_tabela_base, chave, data_criacao, usuario_criacao,"));
    anexo.sql().add(QStringLiteral("   nome_anexo, anexo)"));
    anexo.sql().add(QStringLiteral("VALUES"));
    anexo.sql().add(
        QStringLiteral("  (:id_workflow_anexo, :id_tabela_base, :chave, :data_criacao, :usuario_criacao,"));
    anexo.sql().add(QStringLiteral("   :nome_anexo, :anexo)"));
    anexo.param(u"id_tabela_base").setInteger(tabelaBase);
    anexo.param(u"chave").setValue(chave);
    anexo.param(u"nome_anexo").setText(nome);
    anexo.param(u"anexo").setBlob(pdf);

    db::Transaction transacao(anexo.database());
    // The deletion must come before the insert: both use the same table and key, so in the
    // opposite order it would remove the new attachment too.
    if (substitui)
        apaga.exec();
    anexo.param(u"id_workflow_anexo")
        .setInteger(ProximoSequencial(QStringLiteral("vorta_ger.sq_workflow_anexo")));
    anexo.param(u"data_criacao").setDateTime(DataHoraServidor());
    anexo.param(u"usuario_criacao").setText(UsuarioAtual());
    anexo.exec();
    // An exception before this point skips the commit, which is what keeps the earlier
    // attachments.
    transacao.commit();
}

} // namespace framework
