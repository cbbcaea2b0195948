/*
 * Answers questions about the machine and user running the program, and opens files through a
 * replaceable opener that defaults to the desktop. gEstacion holds one shared instance. The opener
 * lives in a function-local static shared by every instance, so SetAbridor affects all callers
 * until it is replaced again.
 */
#include "platform/services/ClsEstacion.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <QUrl>
#include <utility>

#include "platform/services/ClsIni.h"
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
    // Reached when the account lookup gives no name, or on systems without it. The first non-empty
    // of the three variables wins; when all are empty the result is "".
    for (const char* name : {"USERNAME", "USER", "LOGNAME"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty()) return value;
    }
    return {};
}

QString ClsEstacion::CarpetaTemporal() const {
    const QString temp = qEnvironmentVariable("TEMP").trimmed();
    if (!temp.isEmpty()) return gUtil().NormalizaRuta(temp);
    // Never the system's shared folder: the error log and the scripts left here are
    // the user's alone.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR").trimmed();
    // A runtime folder is taken only if it exists and can be written, so files left there can
    // actually be created.
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir() && QFileInfo(runtime).isWritable())
        return gUtil().NormalizaRuta(runtime);
    const QString datos = gIni().Carpeta();
    QDir().mkpath(datos);
    return gUtil().NormalizaRuta(datos);
}

namespace {

ClsEstacion::Abridor& AbridorActual() {
    static ClsEstacion::Abridor abridor;
    return abridor;
}

}  // namespace

// std::exchange installs the new opener and hands back the old one in one step, so a test can put
// it back afterwards.
ClsEstacion::Abridor ClsEstacion::SetAbridor(Abridor abridor) {
    return std::exchange(AbridorActual(), std::move(abridor));
}

bool ClsEstacion::AbrirArchivo(const QString& ruta) const {
    QString path = ruta.trimmed();
    // Backslashes become slashes before the file URL is built, so stored paths written in either
    // style name the same file.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QUrl url = QUrl::fromLocalFile(path);
    const Abridor& abre = AbridorActual();
    return abre ? abre(url) : QDesktopServices::openUrl(url);
}

bool ClsEstacion::EjecutarArchivo(long, const QString&, const QString& archivo, const QString&,
                                  const QString&, int) const {
    return AbrirArchivo(archivo);
}

}  // namespace qz
