#include "startup/ErrorLog.h"

#include <unistd.h>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtGlobal>

#include "platform/data/Clock.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsEstacion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/Textos.h"
#include "startup/ErrorLogAlmacen.h"
#include "startup/Formatos.h"

namespace qz {
namespace {

QString FechaHoraTexto() {
    return FormateaFecha(Now(), FormatoFechaHora());
}

// A message of several lines keeps the log at one line per answer.
QString EnUnaLinea(const QString& texto) {
    static const QRegularExpression saltos(QStringLiteral("[ \t]*[\r\n]+[ \t]*"));
    return QString(texto).replace(saltos, QStringLiteral(" ")).trimmed();
}

QString QuitaBlancosFinales(QString text) {
    while (text.endsWith(QLatin1Char(' '))) text.chop(1);
    return text;
}

// Opens for appending, writes one line and closes; false when it could not.
// The logs are their owner's alone: a new file is made so, and one of ours
// with wider rights is tightened before anything more goes in. A log another
// user owns (the program folder's, shared by an installation) is written as
// its owner left it: only the owner may change its rights.
bool AgregaLinea(const QString& ruta, const QString& linea) {
    const QFileDevice::Permissions soloDueno = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QFile file(ruta);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append, soloDueno)) return false;
    if (QFileInfo(file).ownerId() == static_cast<uint>(geteuid()) && !file.setPermissions(soloDueno))
        return false;
    const QByteArray bytes = (linea + kCrLf).toUtf8();
    return file.write(bytes) == bytes.size();
}

// The next ";" from `i`, or the end of the text.
qsizetype HastaPuntoYComa(const QString& t, qsizetype i) {
    const qsizetype puntoYComa = t.indexOf(QLatin1Char(';'), i);
    return puntoYComa < 0 ? t.size() : puntoYComa;
}

// Where a value that starts at `i` ends: a braced ODBC value ("}}" inside it is
// one "}") or a quoted one after its closing mark, any other at the next ";".
qsizetype FinValor(const QString& t, qsizetype i) {
    const QChar abre = i < t.size() ? t[i] : QChar();
    QChar cierre = abre;
    if (abre == QLatin1Char('{'))
        cierre = QLatin1Char('}');
    else if (abre != QLatin1Char('"') && abre != QLatin1Char('\''))
        return HastaPuntoYComa(t, i);
    for (qsizetype j = i + 1; j < t.size(); ++j) {
        if (t[j] != cierre) continue;
        if (j + 1 < t.size() && t[j + 1] == cierre)
            ++j;  // doubled: part of the value
        else
            return j + 1;
    }
    return t.size();
}

QString DescripcionProveedor(const ado::ErrorItem& item) {
    return QStringLiteral("Descripcion del Error: ") + QString::number(item.NativeError) +
           QStringLiteral(" - ") + item.Description;
}

// The save routine's own messages: stop icon, OK only; the provider's errors are
// cleared so that the next save starts clean.
int AvisoProveedor(ado::Errors& errores, const QString& texto, const QString& titulo) {
    MsgBox(texto, vbCritical | vbOKOnly, titulo);
    errores.Clear();
    return 0;
}

}  // namespace

QString MensajeConversion(const QString& campo) {
    return QStringLiteral("Verifique las siguientes opciones: ") + kCrLf + kCrLf +
           QStringLiteral("1) Ha ingresado letras donde debe ingresar numeros") + kCrLf + kCrLf +
           QStringLiteral("2) Debe ingresar una fecha y el formato es incorrecto") + kCrLf + kCrLf +
           QStringLiteral("En el campo: ") + campo;
}

QString NombreEjecutable() {
    const QString path = QCoreApplication::applicationFilePath();
    return path.isEmpty() ? AppTitle() : QFileInfo(path).completeBaseName();
}

QString CarpetaPrograma() {
    return gUtil().NormalizaRuta(QCoreApplication::applicationDirPath());
}

QString QuitaPassword(const QString& texto) {
    // The parameter string's reader takes "@Password" up to its ";" with or without
    // "="; the connection texts' keys are items only when "=" follows.
    static const QRegularExpression clave(QStringLiteral("(@password)|(?:password|pwd)\\s*="),
                                          QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype desde = 0;
    for (auto m = clave.match(texto); m.hasMatch(); m = clave.match(texto, desde)) {
        const bool parametro = m.hasCaptured(1);
        qsizetype inicio = m.capturedEnd();
        while (inicio < texto.size() &&
               (texto[inicio].isSpace() || (parametro && texto[inicio] == QLatin1Char('='))))
            ++inicio;
        out += texto.mid(desde, inicio - desde) + QStringLiteral("***");
        desde = parametro ? HastaPuntoYComa(texto, inicio) : FinValor(texto, inicio);
    }
    return out + texto.mid(desde);
}

QString RutaQzErr() {
    return gUtil().UneRuta(gEstacion().CarpetaTemporal(), QStringLiteral("QZERR.LOG"));
}

namespace {
// The button's caption; a failure that no box showed says so rather than leave the answer blank.
QString PalabraRespuesta(int respuesta) {
    return respuesta == 0 ? QStringLiteral("(no se mostró aviso)") : TextoBoton(respuesta);
}
}  // namespace

void EscribeLineaQzErr(const QString& rutina, const QString& mensaje, int respuesta) {
    const QDateTime ahora = Now();
    const QString textoRutina =
        rutina.isEmpty() ? QString() : QStringLiteral("- ") + QuitaBlancosFinales(rutina);
    const QString linea = FormateaFecha(ahora, QStringLiteral("mm-dd-yyyy")) + QLatin1Char(' ') +
                          FormateaFecha(ahora, QStringLiteral("hh:mm:ss")) + QStringLiteral(" Rutina: ") +
                          textoRutina + QStringLiteral(" Mensaje ") + EnUnaLinea(QuitaPassword(mensaje)) +
                          QStringLiteral(" Respondió : ") + PalabraRespuesta(respuesta);
    // The answer must reach the caller even when the log cannot be written.
    const QString ruta = RutaQzErr();
    if (!AgregaLinea(ruta, linea)) qWarning("QZERR.LOG no se pudo escribir: %s", qPrintable(ruta));
}

// Every answered error box, whichever component shows it, is a line of
// QZERR.LOG: set wherever this file is part of the program.
[[maybe_unused]] const bool kRegistroRespuestas = (SetErrorAnswerLog(&EscribeLineaQzErr), true);

int MensajeError(const VbError& error, int estilo, const QString& rutina) {
    return ComponentErrorDialog(error, estilo, rutina);
}

int MensajeErrorAdo(const VbError& error, const QString& campo) {
    if (error.Number == kErrWrongType) {
        MsgBox(MensajeConversion(campo), vbCritical | vbOKOnly,
               QStringLiteral("Error en conversion de datos"));
        return 0;
    }
    const ado::ConnectionPtr conexion = gConexion().Conexion();
    if (conexion && conexion->errors().Count() > 0) {
        ado::Errors& errores = conexion->errors();
        const ado::ErrorItem primero = errores.Item(0);
        switch (primero.NativeError) {
            case 1010:
                return AvisoProveedor(errores, MensajeConversion(campo),
                                      QStringLiteral("Error en conversion de datos "));
            case ado::kNativeNullNotAllowed:
                return AvisoProveedor(errores, DescripcionProveedor(primero),
                                      QStringLiteral("Error en conversion de datos - NULOS NO PERMITIDO"));
            case ado::kNativeDuplicateKey:
            case ado::kNativeDuplicateIndexRow:
                return AvisoProveedor(
                    errores,
                    DescripcionProveedor(primero) + kCrLf + kCrLf +
                        QStringLiteral("La grabacion se ha cancelado... Cambie el campo principal "
                                       "e intente grabar nuevamente"),
                    QStringLiteral("Clave Duplicada"));
            default:
                break;
        }
    }
    const int respuesta = MensajeError(error, 18, QStringLiteral("Actualizar Datos"));
    return (respuesta == vbAbort || respuesta == vbRetry || respuesta == vbIgnore) ? respuesta : 0;
}

void GrabaAuxErr(ClsConexion& cn, const QString& sql, QString& proceso, long error,
                 const QString& textoError) {
    // A row that cannot be written is simply missing: the caller is never disturbed.
    ErrorAnswer pasos(GoOnSilently);
    pasos.Step([&] {
        if (proceso.trimmed().isEmpty()) proceso = NombreEjecutable();
    });
    FilaAuxErr fila;
    fila.Proceso = proceso;
    fila.Error = error;
    fila.SQL = sql;
    pasos.Step([&] { fila.Fecha = FechaHoraTexto(); });
    pasos.Step([&] { fila.Descripcion = gUtil().RecortaTexto(textoError, 250); });
    pasos.Step([&] { fila.PC = gEstacion().NombreMaquina(); });
    fila.Usuario = cn.Usuario;
    AgregaFilaAuxErr(cn, fila);
}

void GrabaAuxErr(const QString& sql, QString& proceso, long error, const QString& textoError) {
    GrabaAuxErr(gConexion(), sql, proceso, error, textoError);
}

void GrabaEventoLog(const QString& mensaje) {
    // The three values are separated by a tab; nothing reads the file back.
    const QString linea = FechaHoraTexto() + QLatin1Char('\t') + NombreEjecutable() + QLatin1Char('\t') +
                          QuitaPassword(mensaje);
    AgregaLinea(gUtil().UneRuta(CarpetaPrograma(), QStringLiteral("EVENTVS.LOG")), linea);
}

}  // namespace qz
