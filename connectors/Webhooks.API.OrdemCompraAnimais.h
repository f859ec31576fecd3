#pragma once

#include "platform/db/Query.h"

#include <QObject>
#include <QString>

// Publishes one livestock purchase order to the webhook API as the document
// "OrdemCompraAnimais": "insert" when the order is approved, "delete" when the
// approval is undone. Runs inside the approval's transaction and reads its
// uncommitted state; the connector logs through a connection of its own.
class TOrdemCompraAnimais : public QObject {
    Q_OBJECT
public:
    explicit TOrdemCompraAnimais(QObject* owner = nullptr);

    db::Query* TDadosOrdemCompraAnimais;
    db::Query* TFormaPagamentoOrdemCompraAnimais;
    db::Query* TItemOrdemCompraAnimal;

    // "OK" when the reply's status is "OK" or publishing is not configured;
    // otherwise the failure's text or the reply as the connector returned it.
    QString Post_OrdemCompraAnimais(const QString& AId_OrdemCompraAnimais, const QString& AOperacao,
                                    const QString& AJsonRetorno);
};

// The publisher the caller creates for one call and frees after it.
extern TOrdemCompraAnimais* OrdemCompraAnimais;
