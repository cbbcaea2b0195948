/*
 * Gives the current time from a replaceable function, or the system clock when none is set, and
 * points TZ at the zone file.
 */
#include "platform/data/Clock.h"

#include <QFile>
#include <ctime>

namespace qz {
namespace {
std::function<QDateTime()>& clockFn() {
    static std::function<QDateTime()> fn;
    return fn;
}
}  // namespace

QDateTime Now() {
    return clockFn() ? clockFn()() : QDateTime::currentDateTime();
}
QDate Today() {
    return Now().date();
}
void SetClock(std::function<QDateTime()> clock) {
    clockFn() = std::move(clock);
}

void PreparaZonaHoraria() {
    if (qEnvironmentVariableIsSet("TZ") || !QFile::exists(QStringLiteral("/etc/localtime"))) return;
    // The leading colon names a zone file; tzset reads it now.
    qputenv("TZ", ":/etc/localtime");
    tzset();
}

}  // namespace qz
