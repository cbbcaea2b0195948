#include "common/CerrojosPropios.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <functional>

namespace qz::test {
namespace {

// Calls `cada` with the fields of each lock held (not waited for) on the
// file; false when the system does not tell.
bool CadaCerrojo(const QString& archivo, const std::function<void(const QStringList& campos)>& cada) {
    struct stat st {};
    if (::stat(QFile::encodeName(archivo).constData(), &st) != 0) return false;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly)) return false;
    const QString inodo = QStringLiteral(":%1").arg(st.st_ino);
    QTextStream in(&locks);
    for (QString linea = in.readLine(); !linea.isNull(); linea = in.readLine()) {
        // "1: POSIX  ADVISORY  READ 1234 fe:00:5678 1073741826 1073742335"; "->" marks a waiter.
        const QStringList campos = linea.simplified().split(QLatin1Char(' '));
        if (campos.size() < 8 || campos.contains(QStringLiteral("->"))) continue;
        if (campos[5].endsWith(inodo)) cada(campos);
    }
    return true;
}

}  // namespace

int CerrojosPropios(const QString& archivo) {
    const QString pid = QString::number(::getpid());
    int propios = 0;
    if (!CadaCerrojo(archivo, [&](const QStringList& campos) { propios += campos[4] == pid ? 1 : 0; }))
        return -1;
    return propios;
}

bool CerrojoDeEscritura(const QString& archivo, pid_t pid, long long byte) {
    bool tomado = false;
    CadaCerrojo(archivo, [&](const QStringList& campos) {
        const long long desde = campos[6].toLongLong();
        // The end is "EOF" for a lock to the file's end.
        const long long hasta = campos[7] == QStringLiteral("EOF") ? byte : campos[7].toLongLong();
        tomado = tomado || (campos[3] == QStringLiteral("WRITE") && campos[4] == QString::number(pid) &&
                            desde <= byte && byte <= hasta);
    });
    return tomado;
}

}  // namespace qz::test
