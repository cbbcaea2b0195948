#pragma once
// The one source of "now" for the program and for SQL's getDate(); tests replace it.
#include <QDateTime>
#include <functional>

namespace qz {

QDateTime Now();
QDate Today();
// Replaces the clock; an empty function restores the system clock.
void SetClock(std::function<QDateTime()> clock);

// Process set-up the clock needs: with TZ unset the C library looks at the
// zone file again for every local time it computes, which dominates reading
// dates from the database. Call once, before any thread starts.
void PreparaZonaHoraria();

}  // namespace qz
