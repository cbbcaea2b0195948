#include "platform/data/SqliteFileWatch.h"

#include <sqlite3.h>

#include <algorithm>
#include <vector>

#include "platform/data/SqliteLogReader.h"
#include "platform/data/SqliteLogStarts.h"

namespace qz::ado {
namespace {

// The header's change counter: each save that changes the first page gives
// it the one it read plus one, so it never goes back.
std::uint32_t Counter(const QByteArray& page) {
    if (page.size() < 28) return 0;
    const auto at = [&](int i) { return std::uint32_t{static_cast<unsigned char>(page.at(24 + i))}; };
    return (at(0) << 24) | (at(1) << 16) | (at(2) << 8) | at(3);
}

// Older as a counter that wraps around is.
bool Older(std::uint32_t a, std::uint32_t b) {
    return static_cast<std::int32_t>(a - b) < 0;
}

std::uint32_t Newer(std::uint32_t a, std::uint32_t b) {
    return Older(a, b) ? b : a;
}

// One look; false when a writer began the log anew while it was read (its
// pages and its index were being overwritten, and nothing read tells anything).
bool LookOnce(const SqliteLogReader& log, const QString& file, SqliteFileSeen& seen, QByteArray* start,
              bool& writtenOver) {
    const QByteArray run = log.Salt();
    const std::uint32_t frames = log.Frames();
    const std::uint32_t copied = log.Copied();
    // A checkpoint may have written this far.
    const std::uint32_t reached = std::max(copied, log.Attempted());
    // A file shorter than a page (a new one whose pages are all in the log)
    // reads as zeros past its end (the read fills them itself).
    QByteArray first(log.PageSize(), Qt::Uninitialized);
    const int rc = log.ReadFile(first.data(), log.PageSize(), 0);
    if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ) return true;
    // The log's newest copy of the first page (a save writes it only as it
    // commits), looked for from where the last look in this run left off.
    bool unreadable = false;
    std::uint32_t newest = 0;
    std::uint32_t from = 0;
    if (seen.scannedRun == run && seen.scanned <= frames) {
        newest = seen.newestCopy;
        from = seen.scanned;
    }
    for (std::uint32_t f = frames; f > from; --f) {
        const std::uint32_t page = log.PageOf(f);
        unreadable = unreadable || page == 0;
        if (page == 1) {
            newest = f;
            break;
        }
    }
    // Whether the file's first page is one of the log's copies in (low, high].
    const auto oneOfTheCopies = [&](std::uint32_t low, std::uint32_t high) {
        QByteArray copy;
        for (std::uint32_t f = std::min(high, frames); f > low; --f) {
            if (log.PageOf(f) != 1) continue;
            if (log.ReadFrame(f, &copy) != 1) unreadable = true;
            if (copy == first) return true;
        }
        return false;
    };

    bool over = false;
    QByteArray copy;
    if (newest != 0 && newest <= copied) {
        // The checkpoint that reached the newest copy wrote it (it was the newest then too).
        unreadable = unreadable || log.ReadFrame(newest, &copy) != 1;
        over = first != copy;
    } else {
        // Its header (for its change counter), unless read at the last look.
        if (newest != 0 && (newest != seen.newestCopy || seen.scannedRun != run))
            unreadable = unreadable || log.ReadFrame(newest, &copy, 28) != 1;
        if (seen.looked && seen.run == run) {
            over = first != seen.firstPage && !oneOfTheCopies(seen.copied, std::max(reached, seen.attempted));
        } else {
            // Without the page the run began on, the file is taken as it is:
            // rightly when the log holds nothing to put into any file, or at the
            // first look (what the file holds as it is opened is its own), and
            // otherwise for want of anything that tells.
            const QByteArray began = run == seen.ownRun ? seen.ownStart : LogStartDigest(file, run);
            if (!began.isEmpty()) over = FirstPageDigest(first) != began && !oneOfTheCopies(0, reached);
        }
    }
    if (!over && seen.looked) {
        const std::uint32_t floor =
            seen.run == run ? seen.counter : Newer(seen.counter, seen.counterOnceCopied);
        if (Older(Counter(first), floor)) over = true;
    }
    // A page read while a checkpoint wrote it may be half of each.
    if (unreadable || !log.SameLog(run) || !log.Undisturbed()) return false;
    writtenOver = over;
    if (over) {
        seen.writtenOver = true;
        return true;
    }
    seen.looked = true;
    seen.run = run;
    seen.copied = copied;
    seen.attempted = reached;
    seen.firstPage = first;
    seen.counter = Counter(first);
    if (!copy.isEmpty()) seen.newestCounter = Counter(copy);
    seen.counterOnceCopied = newest == 0 ? seen.counter : Newer(seen.counter, seen.newestCounter);
    seen.scannedRun = run;
    seen.scanned = frames;
    seen.newestCopy = newest;
    // A commit begins a run of the log only once the whole log is copied (or
    // when it is empty): on the file as it is, which no checkpoint writes
    // before more is saved. What the run began on is so known even where the
    // file cannot be vouched for.
    if (start && copied == frames) *start = first;
    return true;
}

}  // namespace

bool LookAtFile(const SqliteLogReader& log, const QString& file, SqliteFileSeen& seen, QByteArray* start) {
    if (seen.writtenOver) return true;
    bool writtenOver = false;
    // A log is begun anew at most once while the checkpoint lock is held
    // (beginning it again needs a checkpoint): a second look reads it whole.
    for (int look = 0; log.Ok() && look < 2; ++look)
        if (LookOnce(log, file, seen, start, writtenOver)) break;
    return writtenOver;
}

void NoteRunBegun(const QString& file, const QByteArray& run, const QByteArray& start, SqliteFileSeen& seen) {
    seen.ownRun = run;
    seen.ownStart = FirstPageDigest(start);
    KeepLogStart(file, run, start);
}

}  // namespace qz::ado
