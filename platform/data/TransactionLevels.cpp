#include "platform/data/TransactionLevels.h"

namespace qz::ado {

void TransactionLevels::Begun(bool byDriver) {
    if (!Held()) driverOuter_ = byDriver;
    ++open_;
}

bool TransactionLevels::Ended() {
    if (open_ <= 0) return false;
    return --open_ == 0 && undone_ == 0;
}

void TransactionLevels::EngineEnded(int heldBefore) {
    undone_ = heldBefore > 0 ? heldBefore : 0;
    open_ = 0;
}

void TransactionLevels::LetGoUndone() {
    if (undone_ > 0) --undone_;
}

}  // namespace qz::ado
