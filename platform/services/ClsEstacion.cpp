#include "platform/services/ClsEstacion.h"

#include <QDesktopServices>
#include <QDir>
#include <QSysInfo>
#include <QUrl>

#include "platform/services/ClsUtil.h"

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace qz {

ClsEstacion& gEstacion() {
    static ClsEstacion instance;
    return instance;
}

QString ClsEstacion::NombreMaquina() const {
    return QSysInfo::machineHostName();
}

QString ClsEstacion::UsuarioWindows() const {
#ifdef Q_OS_UNIX
    // The account of the process, not what the environment claims.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
#endif
    for (const char* name : {"USERNAME", "USER", "LOGNAME"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty()) return value;
    }
    return {};
}

QString ClsEstacion::CarpetaTemporal() const {
    const QString temp = qEnvironmentVariable("TEMP").trimmed();
    return gUtil().NormalizaRuta(temp.isEmpty() ? QDir::tempPath() : temp);
}

bool ClsEstacion::AbrirArchivo(const QString& ruta) const {
    QString path = ruta.trimmed();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace qz
