// Transaction: one level of the engine's nested transactions, held by the code that opened it.
//
// Construction begins a level (BeginTrans). commit() ends that level; if it is never committed,
// the destructor undoes that level and nothing else: a caller's outer level stays open with its
// work, and the caller decides what to do with it. Levels opened inside this one and left open
// end with it. A level already ended by the engine (a failed outermost commit rolls back the
// whole transaction) is not touched again.
#pragma once

namespace qzdb {

class Database;

class Transaction {
public:
    // Begins a level; raises the engine's errors (the write lock, 3003 nested too deep).
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Ends this level keeping its work (durable when it is the outermost one). Raises the
    // engine's error when that fails; the level is then undone (at once by the engine for the
    // outermost level, by the destructor for an inner one).
    void commit();
    // Undoes this level now; does nothing once the level has ended.
    void rollback();
    // Whether this level is still open.
    bool active() const;

private:
    Database* db_;
    int level_;
    bool ended_ = false;
};

}  // namespace qzdb
