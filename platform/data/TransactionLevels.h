#pragma once
// The levels of a connection's transaction as the program holds them, in one
// value for every back end: how many are open, whether the outermost is the
// driver's transaction (ODBC: autocommit off until SQLEndTran) or a
// statement's, which were begun by the program's BeginTrans and which by a
// statement's own text, whether any statement ran in the driver's
// transaction, and those whose transaction the engine ended by itself (a
// deadlock victim, a trigger's RAISE(ROLLBACK), a full disk at the commit, a
// lost session), which the program still has to let go of, one rollback
// each, before anything more runs. Each change follows an answer of the
// engine: a statement it took, or what it says it holds after a refusal.
#include <cstdint>

namespace qz::ado {

struct DbFailure;

// A statement of the caller's that would end a level the program began: its
// work before it stays in the level, for the program's own end.
DbFailure ProgramLevelEndRefusal();

class TransactionLevels {
public:
    int Open() const { return open_; }
    bool DriverHoldsOuter() const { return driverOuter_; }
    int Undone() const { return undone_; }
    // Any level open or undone: while none is, the driver's transaction has
    // nothing left to keep.
    bool Held() const { return open_ > 0 || undone_ > 0; }
    // A statement ran in the driver's transaction since it began (a server
    // that answers it holds none before any did has lost nothing).
    bool WorkDone() const { return workDone_; }
    // The undone levels were ended by a statement of the caller's whose
    // outcome only the engine knew (its own commit, or a rollback): what it
    // stored may stay stored.
    bool InDoubt() const { return inDoubt_; }

    // A level the program began (BeginTrans), taken by the engine; the first
    // one (with none undone) says who holds it.
    void Begun(bool byDriver);
    // The innermost level, begun by the statement BeginTrans sent, is the
    // program's (it is let go by RollbackTrans, not by a statement's ROLLBACK).
    void BegunByProgram();
    // The levels a statement the engine took leaves, as the embedded
    // rewrite counts its BEGIN, COMMIT and ROLLBACK statements; those it
    // opens are the statement's own. A statement's ROLLBACK (`rollsBack`)
    // undoes every level: those the program began stay undone until it lets
    // go of them, so that its commit says nothing was stored.
    void StatementLeaves(int open, bool rollsBack);
    // Whether a statement the rewrite counted, leaving `open` levels, would
    // end one the program began (a ROLLBACK of every level is told undone).
    bool WouldEndProgramLevel(int open, bool rollsBack) const {
        return !rollsBack && open < open_ && ProgramBeganFrom(open + 1);
    }
    // Whether the program began any of the open levels from `level` in
    // (level 1 the outermost).
    bool ProgramBeganFrom(int level) const;
    // A statement the engine took: work done in the driver's transaction.
    void Ran();
    // A level ended by its commit or rollback; true when it was the outermost.
    bool Ended();
    // The engine no longer holds the transaction: the `heldBefore` levels the
    // program had before the failing statement are undone, none is open. The
    // driver's transaction stays until the connection ends it.
    void EngineEnded(int heldBefore);
    // The engine holds no transaction after a statement of the caller's that
    // ran: the `heldBefore` levels are undone, in doubt.
    void EndedByStatement(int heldBefore);
    // One undone level let go by the program's rollback.
    void LetGoUndone();
    // A statement's own ROLLBACK: it lets go of the undone levels statements
    // began, innermost first, up to one the program began.
    void LetGoUndoneByStatement();
    // The driver's transaction ended (or the connection closed): no level.
    void Clear() { *this = TransactionLevels{}; }

private:
    bool ByProgram(int level) const;

    int open_ = 0;
    int undone_ = 0;
    bool driverOuter_ = false;
    bool workDone_ = false;
    bool inDoubt_ = false;
    // Bit k set: level k + 1 was begun by the program (levels past 64 count
    // as a statement's).
    std::uint64_t byProgram_ = 0;
};

}  // namespace qz::ado
