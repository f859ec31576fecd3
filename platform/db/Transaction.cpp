#include "Transaction.h"

#include "Database.h"
#include "Error.h"

#include <libpq-fe.h>

namespace db {

namespace {
const char* const Joined = "SAVEPOINT vorta_work";
const char* const JoinedDone = "RELEASE SAVEPOINT vorta_work";
const char* const JoinedUndo = "ROLLBACK TO SAVEPOINT vorta_work; RELEASE SAVEPOINT vorta_work";
} // namespace

Transaction::Transaction(Database& database, Database::Begin when)
    : database_(database), owns_(!database.inTransaction()),
      // Joining one that has written nothing yet begins nothing: everything
      // it will hold until this unit ends is this unit's own.
      beforeFirstWrite_(!owns_ && database.waitingForFirstWrite()) {
    if (owns_)
        database_.startTransaction(when);
    else if (!beforeFirstWrite_)
        database_.command(Joined);
}

Transaction::~Transaction() {
    // Work that a save inside it already committed has nothing left to undo.
    if (ended_ || !database_.isConnected() || !database_.inTransaction())
        return;
    try {
        if (owns_) {
            if (database_.inTransaction())
                database_.rollback();
        } else if (beforeFirstWrite_) {
            database_.rollbackToFirstWrite();
        } else {
            database_.command(JoinedUndo);
        }
    } catch (...) {
        // Undoing runs while an error is on its way; that error is the one to report.
    }
}

void Transaction::commit() {
    ended_ = true;
    if (database_.connectionLost())
        throw ConnectionLost(PQerrorMessage(database_.handle()), "COMMIT");
    if (!database_.inTransaction())
        return;
    if (owns_)
        database_.commit();
    else if (!beforeFirstWrite_)
        database_.command(JoinedDone);
}

} // namespace db
