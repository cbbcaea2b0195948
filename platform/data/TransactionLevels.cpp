/*
 * Keeps the levels as two counts, open and undone, plus a mask in which bit k marks level k + 1 as
 * the program's. Every change cuts the mask with UpTo to the levels still open or undone, so no
 * bit outlives its level.
 */
#include "platform/data/TransactionLevels.h"

#include <QString>
#include <algorithm>

#include "platform/data/DbBackend.h"
#include "platform/data/VbError.h"

namespace qz::ado {
namespace {

// Levels outside 1 to 64 give no bit, so they never count as the program's.
std::uint64_t Bit(int level) {
    return level >= 1 && level <= 64 ? std::uint64_t{1} << (level - 1) : 0;
}

// The bits of levels 1 to `levels`, the others cleared.
std::uint64_t UpTo(std::uint64_t bits, int levels) {
    if (levels <= 0) return 0;
    // At 64 or more the mask stays whole, since a 64-bit shift by 64 is undefined; 2 levels keep
    // bits 0b11.
    return levels >= 64 ? bits : bits & ((std::uint64_t{1} << levels) - 1);
}

}  // namespace

DbFailure ProgramLevelEndRefusal() {
    return DbFailure{{ErrorItem{kErrStatementRefused,
                                0,
                                QStringLiteral("El lote trae un COMMIT que terminaría la transacción que el "
                                               "programa tiene abierta: no se ejecutó desde ese COMMIT, y la "
                                               "transacción sigue abierta con lo que el lote hizo antes."),
                                QStringLiteral("ADODB.Connection"),
                                {}}}};
}

bool TransactionLevels::ByProgram(int level) const {
    return (byProgram_ & Bit(level)) != 0;
}

void TransactionLevels::Begun(bool byDriver) {
    if (!Held()) {
        driverOuter_ = byDriver;
        workDone_ = false;
    }
    ++open_;
    // Bits above the previous top are cleared before the new level's bit is set, so no bit left
    // from an earlier level at that depth survives.
    byProgram_ = UpTo(byProgram_, open_ - 1) | Bit(open_);
}

void TransactionLevels::BegunByProgram() {
    byProgram_ |= Bit(open_);
}

void TransactionLevels::StatementLeaves(int open, bool rollsBack) {
    if (rollsBack && open_ > 0) {
        EngineEnded(open_);
        LetGoUndoneByStatement();
        return;
    }
    // With 3 open and `open` 1, levels 2 and 3 lose their bits; a negative count leaves none open.
    byProgram_ = UpTo(byProgram_, std::min(open, open_));
    open_ = std::max(open, 0);
}

bool TransactionLevels::ProgramBeganFrom(int level) const {
    for (int l = std::max(level, 1); l <= open_; ++l)
        if (ByProgram(l)) return true;
    return false;
}

void TransactionLevels::Ran() {
    if (driverOuter_ && open_ > 0) workDone_ = true;
}

bool TransactionLevels::Ended() {
    if (open_ <= 0) return false;
    byProgram_ = UpTo(byProgram_, --open_);
    return open_ == 0 && undone_ == 0;
}

void TransactionLevels::EngineEnded(int heldBefore) {
    // Only levels actually open can be undone: heldBefore 5 with 3 open gives 3 undone.
    undone_ = std::clamp(heldBefore, 0, open_);
    inDoubt_ = false;
    open_ = 0;
    byProgram_ = UpTo(byProgram_, undone_);
}

void TransactionLevels::EndedByStatement(int heldBefore) {
    EngineEnded(heldBefore);
    inDoubt_ = undone_ > 0;
}

void TransactionLevels::LetGoUndone() {
    if (undone_ > 0) byProgram_ = UpTo(byProgram_, --undone_);
    inDoubt_ = inDoubt_ && undone_ > 0;
}

void TransactionLevels::LetGoUndoneByStatement() {
    while (undone_ > 0 && !ByProgram(undone_)) --undone_;
    byProgram_ = UpTo(byProgram_, undone_);
    inDoubt_ = inDoubt_ && undone_ > 0;
}

}  // namespace qz::ado
