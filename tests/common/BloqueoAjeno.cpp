/*
 * Plays another station as a child copy of the test program, talking to it through mark files in a
 * temporary folder. The parent passes the file, the statement and the folder in environment
 * variables. The child opens the database, runs the statement inside a transaction and writes
 * "tomado". It then waits for "suelta" or its own deadline, commits, and writes "soltado" with how
 * it let go. Sostiene, Suelta and ComoSolto read the same marks. A second part records the cursor
 * left each time the data layer reports a lock wait.
 */
#include "common/BloqueoAjeno.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QThread>
#include <utility>

#include "common/ScriptedDialogs.h"
#include "platform/data/Ado.h"
#include "platform/services/Dialogs.h"

namespace qz::test {
namespace {

constexpr char kArchivo[] = "QZ_BLOQUEO_ARCHIVO";
constexpr char kSentencia[] = "QZ_BLOQUEO_SENTENCIA";
constexpr char kCarpeta[] = "QZ_BLOQUEO_CARPETA";
// The child's own deadline in milliseconds: after these 30000 it commits unasked and reports
// "plazo".
constexpr int kPlazoMs = 30000;

// The marks the two processes leave each other in the child's folder.
QString Marca(const QString& carpeta, const char* nombre) {
    return QDir(carpeta).filePath(QString::fromLatin1(nombre));
}

void Escribe(const QString& ruta, const QString& texto) {
    QFile f(ruta + QStringLiteral(".tmp"));
    if (!f.open(QIODevice::WriteOnly)) return;
    f.write(texto.toUtf8());
    f.close();
    // Renamed whole: the other process never reads it half written.
    QFile::rename(ruta + QStringLiteral(".tmp"), ruta);
}

// A missing or unreadable mark reads as an empty string, which is what ComoSolto gives while the
// child still holds.
QString Lee(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

bool EsBloqueoAjeno() {
    return qEnvironmentVariableIsSet(kCarpeta);
}

int SostieneBloqueo() {
    const QString carpeta = qEnvironmentVariable(kCarpeta);
    QString como;
    try {
        // Any exception from opening, beginning or running the statement skips the wait and is
        // reported in the "soltado" mark, so the parent's wait ends without a "tomado".
        auto conexion = ado::Connection::OpenSqlite(qEnvironmentVariable(kArchivo));
        conexion->BeginTrans();
        conexion->Execute(qEnvironmentVariable(kSentencia));
        // Written only after the statement ran, so the parent's constructor returns knowing the
        // write is taken and uncommitted.
        Escribe(Marca(carpeta, "tomado"), QStringLiteral("tomado"));
        const QDeadlineTimer plazo(kPlazoMs);
        while (!QFile::exists(Marca(carpeta, "suelta")) && !plazo.hasExpired()) QThread::msleep(5);
        // Checked again after the loop because the loop may end on the deadline just as the mark
        // appears; this check alone decides "pedido" or "plazo".
        como = QFile::exists(Marca(carpeta, "suelta")) ? QStringLiteral("pedido") : QStringLiteral("plazo");
        conexion->CommitTrans();
    } catch (const std::exception& e) {
        como = QStringLiteral("falló: ") + QString::fromUtf8(e.what());
    }
    Escribe(Marca(carpeta, "soltado"), como);
    // Always 0: the outcome travels in the mark, not in the exit code.
    return 0;
}

BloqueoAjeno::BloqueoAjeno(const QString& archivo, const QString& sentencia) {
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QString::fromLatin1(kArchivo), archivo);
    entorno.insert(QString::fromLatin1(kSentencia), sentencia);
    entorno.insert(QString::fromLatin1(kCarpeta), carpeta_.path());
    hijo_.setProcessEnvironment(entorno);
    hijo_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    hijo_.setStandardOutputFile(QProcess::nullDevice());
    // The child is this same executable with no arguments; EsBloqueoAjeno sees QZ_BLOQUEO_CARPETA
    // in its environment and sends it to SostieneBloqueo instead of the tests.
    hijo_.start(QCoreApplication::applicationFilePath(), {});
    const QDeadlineTimer limite(60000);
    // Stops at the first of these: lock taken, child already let go (it failed), child ended, or
    // 60 seconds. Only the first counts as success below.
    while (!QFile::exists(Marca(carpeta_.path(), "tomado")) &&
           !QFile::exists(Marca(carpeta_.path(), "soltado")) && hijo_.state() != QProcess::NotRunning &&
           !limite.hasExpired())
        QThread::msleep(5);
    EXPECT_TRUE(QFile::exists(Marca(carpeta_.path(), "tomado")))
        << "the other station did not take the lock: " << ComoSolto().toStdString();
}

BloqueoAjeno::~BloqueoAjeno() {
    // A child already ended needs no asking. Otherwise it is asked to commit, and killed only if
    // it still runs after Suelta's 60-second wait.
    if (hijo_.state() == QProcess::NotRunning) return;
    Suelta();
    if (hijo_.state() != QProcess::NotRunning) hijo_.kill();
    hijo_.waitForFinished();
}

// Both marks matter: after "suelta" the child may still be committing, and "soltado" also covers
// its own deadline or a failure.
bool BloqueoAjeno::Sostiene() const {
    return hijo_.state() != QProcess::NotRunning && !QFile::exists(Marca(carpeta_.path(), "suelta")) &&
           !QFile::exists(Marca(carpeta_.path(), "soltado"));
}

void BloqueoAjeno::Suelta() {
    Escribe(Marca(carpeta_.path(), "suelta"), QStringLiteral("suelta"));
    EXPECT_TRUE(hijo_.waitForFinished(60000)) << "the other station did not let go";
}

QString BloqueoAjeno::ComoSolto() const {
    return Lee(Marca(carpeta_.path(), "soltado"));
}

namespace {

QStringList gPunteros;

// Lets the program's wait-cursor handling act first, then records whether the override cursor it
// left is the wait cursor.
void AnotaPuntero(bool esperando) {
    PunteroDeEspera(esperando);
    const QCursor* cursor = QGuiApplication::overrideCursor();
    const bool reloj = cursor && cursor->shape() == Qt::WaitCursor;
    gPunteros << (esperando ? QStringLiteral("espera: ") : QStringLiteral("fin: ")) +
                     (reloj ? QStringLiteral("reloj") : QStringLiteral("normal"));
}

}  // namespace

PunterosDeEspera::PunterosDeEspera() {
    gPunteros.clear();
    ado::SetLockWaitNotice(&AnotaPuntero);
}

PunterosDeEspera::~PunterosDeEspera() {
    ado::SetLockWaitNotice(nullptr);
    gPunteros.clear();
}

QStringList PunterosDeEspera::Nuevos() {
    // exchange hands back the notes and empties the list in one step, so each call sees only the
    // notices since the previous one.
    return std::exchange(gPunteros, {});
}

void EsperaCajaDeBloqueo(ScriptedDialogs& dialogos, int boton, BloqueoAjeno& otra,
                         PunterosDeEspera& punteros) {
    // Checked when the box shows: the lock must still be held, and exactly the wait and end
    // notices must have come since the last call. Only vbRetry makes the other station commit, so
    // the retried save can go through.
    dialogos.ExpectMsgBox(boton, QStringLiteral("ocupada por otro puesto"), [&otra, &punteros, boton] {
        EXPECT_TRUE(otra.Sostiene());
        EXPECT_EQ(punteros.Nuevos(), (QStringList{"espera: reloj", "fin: normal"}));
        if (boton == vbRetry) otra.Suelta();
    });
}

}  // namespace qz::test
