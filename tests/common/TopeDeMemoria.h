#pragma once
// The embedded engine's memory capped for a while: past the cap every
// allocation of the engine fails, as on a machine with no memory left
// (SQLITE_NOMEM). The cap is the whole process's; the limits there were
// before are put back at the end.
#include <sqlite3.h>

namespace qz::test {

class TopeDeMemoria {
public:
    // `libres`: the bytes the engine may take beyond what it holds now.
    explicit TopeDeMemoria(sqlite3_int64 libres)
        : blando_(sqlite3_soft_heap_limit64(-1)),
          duro_(sqlite3_hard_heap_limit64(sqlite3_memory_used() + libres)) {}
    ~TopeDeMemoria() {
        // The hard cap lowered the soft one to it: both as they were.
        sqlite3_hard_heap_limit64(duro_);
        sqlite3_soft_heap_limit64(blando_);
    }
    TopeDeMemoria(const TopeDeMemoria&) = delete;
    TopeDeMemoria& operator=(const TopeDeMemoria&) = delete;

private:
    sqlite3_int64 blando_;
    sqlite3_int64 duro_;
};

}  // namespace qz::test
