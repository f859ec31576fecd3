#include "Transaction.h"

#include "Database.h"

namespace db {

namespace {
const char* const Joined = "SAVEPOINT vorta_work";
const char* const JoinedDone = "RELEASE SAVEPOINT vorta_work";
const char* const JoinedUndo = "ROLLBACK TO SAVEPOINT vorta_work; RELEASE SAVEPOINT vorta_work";
} // namespace

Transaction::Transaction(Database& database) : database_(database), owns_(!database.inTransaction()) {
    if (owns_)
        database_.startTransaction();
    else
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
        } else {
            database_.command(JoinedUndo);
        }
    } catch (...) {
        // Undoing runs while an error is on its way; that error is the one to report.
    }
}

void Transaction::commit() {
    ended_ = true;
    if (!database_.inTransaction())
        return;
    if (owns_)
        database_.commit();
    else
        database_.command(JoinedDone);
}

} // namespace db
