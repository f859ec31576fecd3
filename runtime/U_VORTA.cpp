#include "U_VORTA.h"

#include "platform/db/Query.h"

QDateTime DataHoraServidor() {
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.sql().add(QStringLiteral("SELECT sysdate() \"Data\" FROM dual"));
    q.open();
    return q.field(u"Data").asDateTime();
}
