#pragma once

#include "platform/db/Value.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace framework {

// A report's PDF on its way into the database: written by `escreve` into the
// process's private temporary directory under `nome`, read back and deleted,
// also when anything fails. Throws db::Error when the file cannot be read.
QByteArray pdfTemporario(const QString& nome, const std::function<void(const QString& arquivo)>& escreve);

// Stores a PDF in the workflow attachments of a document (its base table and
// key) for the approvers. With substitui the document's earlier attachments
// are deleted in the same step: when the insert fails they are kept. Runs in
// the caller's transaction when there is one (under a savepoint), else in one
// of its own.
void gravaAnexoWorkflow(int tabelaBase, const db::Value& chave, const QString& nome, const QByteArray& pdf,
                        bool substitui);

} // namespace framework
