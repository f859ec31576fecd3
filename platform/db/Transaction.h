#pragma once

#include "Database.h"

namespace db {

// A unit of work, as libpqxx's work: it begins a transaction when none is
// open and then owns it, or joins the one its caller holds. commit() ends it:
// an owned transaction is committed, a joined one leaves its work to the
// caller's commit; on a session that ended under it, commit() raises
// ConnectionLost whatever was caught on the way, so lost work never passes
// for saved. Ended any other way (an exception), it undoes only what it did:
// an owned transaction is rolled back; in a joined one the work since it
// joined is undone and the caller's work before it stays. Joining one begun
// at its first write that has written nothing yet sends nothing: whatever
// it writes is its own, and undone it leaves the caller's transaction
// waiting for its first write again.
class Transaction {
public:
    explicit Transaction(Database& database, Database::Begin when = Database::Begin::Now);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    bool owns() const { return owns_; }

private:
    Database& database_;
    bool owns_ = false;
    bool beforeFirstWrite_ = false;
    bool ended_ = false;
};

} // namespace db
