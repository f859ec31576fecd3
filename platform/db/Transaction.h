#pragma once

namespace db {

class Database;

// A unit of work, as libpqxx's work: it begins a transaction when none is
// open and then owns it, or joins the one its caller holds. commit() ends it:
// an owned transaction is committed, a joined one leaves its work to the
// caller's commit. Ended any other way (an exception), it undoes only what it
// did: an owned transaction is rolled back; in a joined one the work since it
// joined is undone and the caller's work before it stays.
class Transaction {
public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    bool owns() const { return owns_; }

private:
    Database& database_;
    bool owns_ = false;
    bool ended_ = false;
};

} // namespace db
