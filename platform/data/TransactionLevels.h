#pragma once
// The levels of a connection's transaction as the program holds them, in one
// value for every back end: how many are open, whether the outermost is the
// driver's transaction (ODBC: autocommit off until SQLEndTran) or a
// statement's, and those whose transaction the engine ended by itself (a
// deadlock victim, a trigger's RAISE(ROLLBACK), a lost session), which the
// program still has to let go of, one rollback each, before anything more runs.
namespace qz::ado {

class TransactionLevels {
public:
    int Open() const { return open_; }
    // The embedded rewrite counts the levels its own BEGIN, COMMIT and
    // ROLLBACK statements open and close, in this same count.
    int& OpenForRewrite() { return open_; }
    bool DriverHoldsOuter() const { return driverOuter_; }
    int Undone() const { return undone_; }
    // Any level open or undone: while none is, the driver's transaction has
    // nothing left to keep.
    bool Held() const { return open_ > 0 || undone_ > 0; }

    // A level begun; the first one (with none undone) says who holds it.
    void Begun(bool byDriver);
    // A level ended by its commit or rollback; true when it was the outermost.
    bool Ended();
    // The engine no longer holds the transaction: the `heldBefore` levels the
    // program had before the failing statement are undone, none is open. The
    // driver's transaction stays until the connection ends it.
    void EngineEnded(int heldBefore);
    // One undone level let go by the program's rollback.
    void LetGoUndone();
    // The driver's transaction ended (or the connection closed): no level.
    void Clear() { *this = TransactionLevels{}; }

private:
    int open_ = 0;
    int undone_ = 0;
    bool driverOuter_ = false;
};

}  // namespace qz::ado
