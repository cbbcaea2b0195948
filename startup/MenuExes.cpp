/*
 * Starts another program of the suite, passing the current login as one parameter-string argument.
 * MenuExes first checks every value with RevisaCadenaParametrosMenu, then builds the string with
 * CadenaParametrosMenu and resolves the path with ProgramaDelComando. It then confirms the file
 * exists and starts it detached. Each step runs inside an ErrorAnswer, whose handler shows a
 * raised VbError through MensajeError, and Left() ends the sequence. All values come from the main
 * connection gConexion() and the globals gUsuario and gCaja.
 */
#include "startup/MenuExes.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include "platform/services/ClsConexion.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "startup/CadenaParametros.h"
#include "startup/ErrorLog.h"
#include "startup/Globales.h"

namespace qz {
namespace {

const QString kPrefijoShell = QStringLiteral("SHELL:");

// A name holding either kind of slash keeps its own folder; only a bare name is joined to the
// program folder.
bool TieneCarpeta(const QString& ruta) {
    return ruta.contains(QLatin1Char('\\')) || ruta.contains(QLatin1Char('/'));
}

// The suite's other programs need not be installed beside this one: a missing
// one is told plainly, once, under the running program's name.
bool AvisaSiNoEstaInstalado(const QString& programa) {
    const QFileInfo archivo(programa);
    // Returns true after warning, so the caller stops before anything is started.
    if (archivo.exists()) return false;
    MsgBox(
        QStringLiteral("El programa \"%1\" no está instalado.").arg(archivo.fileName()) +
            QStringLiteral("\r\n") +
            QStringLiteral("Esta opción lo abre, pero es uno de los otros programas del sistema de gestión, "
                           "que no forman parte de este sistema (se lo buscó en %1).")
                .arg(QDir::toNativeSeparators(archivo.absolutePath())),
        vbOKOnly + vbCritical, NombreEjecutable());
    return true;
}

void AvisaNoImplementada() {
    MsgBox(QStringLiteral("Opcion no Implementada!") + QLatin1Char('\r') +
               QStringLiteral("Comuniquese con su proveedor de sistemas"),
           vbCritical, QStringLiteral("Atención"));
}

}  // namespace

QString CadenaParametrosMenu(const QString& parametroAdicional) {
    const ClsConexion& cn = gConexion();
    // Items are joined by "; " after a leading " ; "; the marker item comes between the extra
    // parameter and the logged user and is not among the values checked for transport.
    return QStringLiteral(" ; @server=") + cn.Servidor + QStringLiteral("; @dbname=") + cn.BaseDeDatos +
           QStringLiteral("; @usuario=") + cn.Usuario + QStringLiteral("; @Password=") + cn.Password +
           QStringLiteral("; @ParametroAdicional=") + parametroAdicional + QStringLiteral("; ") +
           kMarcaParametros + QStringLiteral(" ; @UsuarioLogeado = ") + gUsuario +
           QStringLiteral("; @Caja=") + gCaja + QStringLiteral(";");
}

QString RevisaCadenaParametrosMenu(const QString& parametroAdicional) {
    const ClsConexion& cn = gConexion();
    const std::pair<const char*, QString> items[] = {{"@server", cn.Servidor},
                                                     {"@dbname", cn.BaseDeDatos},
                                                     {"@usuario", cn.Usuario},
                                                     {"@Password", cn.Password},
                                                     {"@ParametroAdicional", parametroAdicional},
                                                     {"@UsuarioLogeado", gUsuario},
                                                     {"@Caja", gCaja}};
    // The first value that cannot be carried decides the message, so later values are not checked.
    for (const auto& [item, valor] : items) {
        const QString motivo = MotivoNoTransportable(valor);
        if (!motivo.isEmpty())
            return QStringLiteral("No se puede abrir el programa: el valor de ") + QLatin1String(item) +
                   QStringLiteral(" no puede ") + motivo + QStringLiteral(" en la cadena de parámetros.");
    }
    return {};
}

QString ProgramaDelComando(const QString& comando, const QString& carpetaPrograma) {
    // Example: "shell:Ventas.exe" with folder "C:\App\" gives "C:\App\Ventas.exe", while
    // "SHELL:D:/x/y.exe" gives "D:/x/y.exe".
    const QString nombre =
        comando.startsWith(kPrefijoShell, Qt::CaseInsensitive) ? comando.mid(kPrefijoShell.size()) : comando;
    // The folder is joined with no separator added, so carpetaPrograma must already end in one.
    return TieneCarpeta(nombre) ? nombre : carpetaPrograma + nombre;
}

void MenuExes(const QString& comando, const QString& parametroAdicional, std::int32_t& idTarea) {
    ErrorAnswer pasos([](const VbError& e) { return MensajeError(e, 18, QStringLiteral("MenuExes")); });
    QString parametros;
    QString programa;
    QString motivo;
    pasos.Step([&] { motivo = RevisaCadenaParametrosMenu(parametroAdicional); });
    // A check that threw has already been reported by the error handler, so nothing is started.
    if (pasos.Left()) return;
    if (!motivo.isEmpty()) {
        MsgBox(motivo, vbExclamation, QStringLiteral("Atención"));
        return;
    }
    pasos.Step([&] { parametros = CadenaParametrosMenu(parametroAdicional); });
    pasos.Step([&] { programa = ProgramaDelComando(comando, CarpetaPrograma()); });
    // The missing-program notice comes after the string and path are built, so a build failure is
    // reported first.
    if (pasos.Left() || AvisaSiNoEstaInstalado(programa)) return;
    pasos.Step([&] {
        // An argument list, not a command line: nothing in the values is ever run.
        qint64 pid = 0;
        // A start that reports success with pid 0 is treated as failed and raises error 53 for the
        // error dialog; idTarea is written only after a real start.
        if (!QProcess::startDetached(programa, QStringList{parametros}, QString(), &pid) || pid == 0)
            throw VbError(53, QStringLiteral("No se encontró el archivo: ") + programa, AppTitle());
        idTarea = static_cast<std::int32_t>(pid);
    });
    pasos.Step([&] {
        // idTarea can be 0 here only when no process id was written into it, because a started
        // process always leaves a nonzero id.
        if (idTarea == 0) AvisaNoImplementada();
    });
}

}  // namespace qz
