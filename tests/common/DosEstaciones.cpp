/*
 * Runs one test as two stations at once: two children of this test program share one database file
 * and one temporary folder, each numbered 1 or 2 and connected as its own user. A station opens
 * its connection, waits for the other through marker files, and runs the test's work. It then
 * writes every message box it was shown and every line it reported into files the parent reads
 * back. Boxes are answered by script and recorded, and steps between the stations are ordered with
 * Avisa and EsperaAviso, which also go through empty files in the shared folder.
 */
#include "common/DosEstaciones.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "common/RespuestaSinPersona.h"
#include "platform/data/Ado.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/Dialogs.h"

namespace qz::test {
namespace {

// Set by CorreDosEstaciones for each child: the shared database, the shared folder for markers and
// outputs, and the station number.
constexpr char kArchivo[] = "QZ_ESTACION_ARCHIVO";
constexpr char kCarpeta[] = "QZ_ESTACION_CARPETA";
constexpr char kNumero[] = "QZ_ESTACION_NUMERO";

// gCajas keeps every box shown, gNuevas only those since the last CajasNuevas, and gLineas what
// Informa was given.
QStringList gCajas, gNuevas, gLineas;

// Every box is recorded before it is answered. A box saying the row is held by another station is
// retried when it offers retry, so a station waits out the other's lock. Any other box gets the
// base class's answer to its style.
class Respuestas : public RespuestaSinPersona {
public:
    Respuestas() : RespuestaSinPersona(vbCancel) {}
    int MsgBox(const QString& texto, int style, const QString&) override {
        gCajas << texto;
        gNuevas << texto;
        // The low three bits of the style hold the button set.
        const int botones = style & 7;
        if (EsEsperaAgotada(texto) && (botones == vbAbortRetryIgnore || botones == vbRetryCancel))
            return vbRetry;
        return Boton(style);
    }
};

QString NombreDeLaPrueba() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return QString::fromUtf8(info->test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(info->name());
}

QString Marca(const QString& carpeta, int numero) {
    return QDir(carpeta).filePath(QStringLiteral("lista-%1").arg(numero));
}

QString Salida(const QString& carpeta, const char* que, int numero) {
    return QDir(carpeta).filePath(QStringLiteral("%1-%2.txt").arg(QLatin1String(que)).arg(numero));
}

void Escribe(const QString& ruta, const QStringList& lineas) {
    QFile f(ruta);
    // Lines are joined with one control character so a line may hold newlines; Lee splits on the
    // same character.
    if (f.open(QIODevice::WriteOnly)) f.write(lineas.join(QChar(0x1e)).toUtf8());
}

QStringList Lee(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QString texto = QString::fromUtf8(f.readAll());
    // An empty or missing file gives an empty list, not a list with one empty line.
    return texto.isEmpty() ? QStringList() : texto.split(QChar(0x1e));
}

// Both stations begin together: each marks itself ready and waits for the other.
void EsperaALaOtra(const QString& carpeta, int numero) {
    QFile marca(Marca(carpeta, numero));
    if (marca.open(QIODevice::WriteOnly)) marca.close();
    const QDeadlineTimer limite(120000);
    while (!QFile::exists(Marca(carpeta, 3 - numero)) && !limite.hasExpired()) QThread::msleep(5);
}

}  // namespace

bool EsEstacion() {
    return qEnvironmentVariableIsSet(kArchivo);
}

bool EsEsperaAgotada(const QString& caja) {
    return caja.contains(QStringLiteral("ocupada por otro puesto"));
}

bool EsFilaCambiada(const QString& caja) {
    return caja.contains(QStringLiteral("otro usuario la modificó"));
}

void Informa(const QString& linea) {
    gLineas << linea;
}

void Avisa(const QString& paso) {
    // A step marker is never removed, so each step name signals once for the rest of the run.
    QFile marca(QDir(qEnvironmentVariable(kCarpeta)).filePath(QStringLiteral("aviso-") + paso));
    if (marca.open(QIODevice::WriteOnly)) marca.close();
}

// Polls every 5 ms for the other station's marker and returns false after two minutes without it.
bool EsperaAviso(const QString& paso) {
    const QString marca = QDir(qEnvironmentVariable(kCarpeta)).filePath(QStringLiteral("aviso-") + paso);
    const QDeadlineTimer limite(120000);
    while (!QFile::exists(marca)) {
        if (limite.hasExpired()) return false;
        QThread::msleep(5);
    }
    return true;
}

QStringList CajasNuevas() {
    return std::exchange(gNuevas, {});
}

void Estacion(const std::function<void(int)>& trabajo) {
    const QString archivo = qEnvironmentVariable(kArchivo);
    const QString carpeta = qEnvironmentVariable(kCarpeta);
    const int numero = qEnvironmentVariableIntValue(kNumero);
    SetDialogService(std::make_unique<Respuestas>());
    {
        auto conn = ado::Connection::OpenSqlite(archivo);
        gConexion().Desconectar();
        gConexion().Adjuntar(conn, QStringLiteral("SQLITE"), QStringLiteral("TEST"));
        gConexion().Usuario = QStringLiteral("puesto%1").arg(numero);
        gConexion().CarpetaDatos = QFileInfo(archivo).path();
        // The wait comes after the connection is open, so neither station starts its work before
        // both are connected.
        EsperaALaOtra(carpeta, numero);
        try {
            trabajo(numero);
        } catch (const std::exception& e) {
            // An exception ends the work but not the station; TerminaronSinFalla looks for this
            // "falló" prefix.
            gLineas << QStringLiteral("falló: ") + QString::fromUtf8(e.what());
        }
        gConexion().Desconectar();
    }
    Escribe(Salida(carpeta, "cajas", numero), gCajas);
    Escribe(Salida(carpeta, "lineas", numero), gLineas);
    std::fflush(nullptr);
    // Outputs are written only after the connection closes, and _Exit keeps the child from running
    // the rest of the test.
    std::_Exit(0);
}

std::array<InformeEstacion, 2> CorreDosEstaciones(const QString& archivo) {
    std::array<InformeEstacion, 2> informes;
    QTemporaryDir carpeta;
    std::array<std::unique_ptr<QProcess>, 2> hijos;
    // Both children are started before either is waited on, so they run side by side and can meet
    // at EsperaALaOtra.
    for (int i = 0; i < 2; ++i) {
        auto& hijo = hijos[static_cast<size_t>(i)];
        hijo = std::make_unique<QProcess>();
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QString::fromLatin1(kArchivo), archivo);
        entorno.insert(QString::fromLatin1(kCarpeta), carpeta.path());
        entorno.insert(QString::fromLatin1(kNumero), QString::number(i + 1));
        // Each station runs this one test whatever shard the parent was given.
        entorno.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        entorno.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        hijo->setProcessEnvironment(entorno);
        hijo->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        hijo->setStandardOutputFile(QProcess::nullDevice());
        hijo->start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=") + NombreDeLaPrueba()});
    }
    for (int i = 0; i < 2; ++i) {
        QProcess& hijo = *hijos[static_cast<size_t>(i)];
        InformeEstacion& informe = informes[static_cast<size_t>(i)];
        // A station counts as finished only with a normal exit and code 0 within ten minutes. A
        // station still running is killed, and its files are still read, giving empty lists when
        // it wrote none.
        informe.termino =
            hijo.waitForFinished(600000) && hijo.exitStatus() == QProcess::NormalExit && hijo.exitCode() == 0;
        if (!informe.termino) hijo.kill();
        hijo.waitForFinished();
        informe.cajas = Lee(Salida(carpeta.path(), "cajas", i + 1));
        informe.lineas = Lee(Salida(carpeta.path(), "lineas", i + 1));
    }
    // The temporary folder and its outputs are deleted when this returns; the reports already hold
    // their contents.
    return informes;
}

bool TerminaronSinFalla(const std::array<InformeEstacion, 2>& informes) {
    bool bien = true;
    for (const InformeEstacion& informe : informes) {
        const QString lineas = informe.lineas.join(QLatin1Char('\n'));
        EXPECT_TRUE(informe.termino) << lineas.toStdString();
        EXPECT_FALSE(lineas.contains(QStringLiteral("falló"))) << lineas.toStdString();
        bien = bien && informe.termino && !lineas.contains(QStringLiteral("falló"));
    }
    return bien;
}

// Expects exactly five lines. The first and the last two are compared as given; the second and
// third must each hold, after the first space, a single box (boxes split on '~') that reports a
// row another user changed.
void EsperaDosFilasCambiadas(const QStringList& lineas, const QString& mostrado, const QString& deNuevo,
                             const QString& llamado) {
    ASSERT_EQ(lineas.size(), 5) << lineas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lineas[0], mostrado);
    for (int i : {1, 2}) {
        const QStringList cajas = lineas[i].section(QLatin1Char(' '), 1).split(QLatin1Char('~'));
        EXPECT_EQ(cajas.size(), 1) << lineas[i].toStdString();
        EXPECT_TRUE(EsFilaCambiada(cajas[0])) << lineas[i].toStdString();
    }
    EXPECT_EQ(lineas[3], deNuevo);
    EXPECT_EQ(lineas[4], llamado);
}

}  // namespace qz::test
