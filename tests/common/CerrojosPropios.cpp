#include "common/CerrojosPropios.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QStringList>
#include <QTextStream>

namespace qz::test {

int CerrojosPropios(const QString& archivo) {
    struct stat st {};
    if (::stat(QFile::encodeName(archivo).constData(), &st) != 0) return -1;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly)) return -1;
    const QString pid = QString::number(::getpid());
    const QString inodo = QStringLiteral(":%1").arg(st.st_ino);
    int propios = 0;
    QTextStream in(&locks);
    for (QString linea = in.readLine(); !linea.isNull(); linea = in.readLine()) {
        // "1: POSIX  ADVISORY  READ 1234 fe:00:5678 1073741826 1073742335"; "->" marks a waiter.
        const QStringList campos = linea.simplified().split(QLatin1Char(' '));
        if (campos.size() < 6 || campos.contains(QStringLiteral("->"))) continue;
        if (campos[4] == pid && campos[5].endsWith(inodo)) ++propios;
    }
    return propios;
}

}  // namespace qz::test
