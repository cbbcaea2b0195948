#pragma once
// The one source of "now" for the program and for SQL's getDate(); tests replace it.
#include <QDateTime>
#include <functional>

namespace qz {

QDateTime Now();
QDate Today();
// Replaces the clock; an empty function restores the system clock.
void SetClock(std::function<QDateTime()> clock);

}  // namespace qz
