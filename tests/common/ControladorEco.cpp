/*
 * Lets a test see what the program sends an ODBC driver by running the same test again in a child
 * process. In that child, both driver names point to the echo driver. The parent writes
 * odbcinst.ini and any row or column files into a temporary folder. It passes their paths and the
 * chosen behaviours as environment variables, runs the child filtered to the current test, and
 * reads back the NUL-separated texts the driver wrote. The other helpers read that record:
 * refusals, stored writes and schema objects, plus a parser for connection texts as a driver
 * splits them.
 */
#include "common/ControladorEco.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include "common/TempDb.h"
#include "platform/data/Ado.h"
#include "platform/services/ClsConexion.h"

namespace qz::test {
namespace {

// Its presence in the environment marks the child, and its value is the file where the driver
// writes what it receives.
constexpr char kArchivo[] = "QZ_ODBC_ECO_FILE";

// Suite and test name as gtest_filter takes them, such as "Suite.Test"; valid only while a test
// runs.
QString NombreDeLaPrueba() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return QString::fromUtf8(info->test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(info->name());
}

// The driver list of the child: the two drivers the connection component names.
bool EscribeDrivers(const QString& carpeta) {
    // The echo driver must sit next to the test executable; without it the test fails here rather
    // than in the child.
    const QString driver =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("qz_odbc_eco.so"));
    if (!QFile::exists(driver)) {
        ADD_FAILURE() << "no driver at " << driver.toStdString();
        return false;
    }
    QFile ini(QDir(carpeta).filePath(QStringLiteral("odbcinst.ini")));
    if (!ini.open(QIODevice::WriteOnly)) return false;
    // Both names get the same library, so the child connects to the echo driver through either
    // engine's driver name.
    for (const char* nombre : {"Oracle", "FreeTDS"})
        ini.write(QStringLiteral("[%1]\nDriver=%2\n\n").arg(QLatin1String(nombre), driver).toUtf8());
    return true;
}

}  // namespace

bool EsHijoEco() {
    return qEnvironmentVariableIsSet(kArchivo);
}

QStringList TextosRecibidos(const DriversEco& drivers) {
    TempFolder carpeta;
    if (!EscribeDrivers(carpeta.Path())) return {};
    // The folder and everything in it go away when this function returns, after the record has
    // been read.
    const QString recibidos = carpeta.File(QStringLiteral("recibidos.bin"));
    QProcess hijo;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("ODBCSYSINI"), carpeta.Path());
    entorno.insert(QString::fromLatin1(kArchivo), recibidos);
    // Each behaviour is passed only when set, so an absent variable leaves the driver's default of
    // refusing the connection.
    if (drivers.aceptan) entorno.insert(QStringLiteral("QZ_ODBC_ECO_ACEPTA"), QStringLiteral("1"));
    if (!drivers.fallan.isEmpty()) entorno.insert(QStringLiteral("QZ_ODBC_ECO_FALLA"), drivers.fallan);
    if (!drivers.motor.isEmpty()) entorno.insert(QStringLiteral("QZ_ODBC_ECO_MOTOR"), drivers.motor);
    if (!drivers.victima.isEmpty()) entorno.insert(QStringLiteral("QZ_ODBC_ECO_VICTIMA"), drivers.victima);
    if (!drivers.condena.isEmpty()) entorno.insert(QStringLiteral("QZ_ODBC_ECO_CONDENA"), drivers.condena);
    if (!drivers.perdida.isEmpty()) entorno.insert(QStringLiteral("QZ_ODBC_ECO_PERDIDA"), drivers.perdida);
    if (drivers.cuenta) entorno.insert(QStringLiteral("QZ_ODBC_ECO_CUENTA"), QStringLiteral("1"));
    if (!drivers.commitPerdido.isEmpty())
        entorno.insert(QStringLiteral("QZ_ODBC_ECO_COMMIT_PERDIDO"), drivers.commitPerdido);
    if (drivers.fila) {
        QFile fila(carpeta.File(QStringLiteral("fila.bin")));
        // A short write counts as a failure too, since the driver would read a cut row.
        if (!fila.open(QIODevice::WriteOnly) || fila.write(*drivers.fila) != drivers.fila->size()) {
            ADD_FAILURE() << "the row of the drivers could not be written";
            return {};
        }
        entorno.insert(QStringLiteral("QZ_ODBC_ECO_FILA"), fila.fileName());
    }
    if (!drivers.columnas.isEmpty()) {
        QFile columnas(carpeta.File(QStringLiteral("columnas.txt")));
        if (!columnas.open(QIODevice::WriteOnly) ||
            columnas.write(drivers.columnas.join(QLatin1Char('\n')).toUtf8() + '\n') < 0) {
            ADD_FAILURE() << "the columns of the drivers could not be written";
            return {};
        }
        entorno.insert(QStringLiteral("QZ_ODBC_ECO_COLUMNAS"), columnas.fileName());
    }
    // The child runs this one test whatever shard the parent was given.
    entorno.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    entorno.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    hijo.setProcessEnvironment(entorno);
    // The child's output goes to the parent's, so its own failures show above the parent's
    // message.
    hijo.setProcessChannelMode(QProcess::ForwardedChannels);
    hijo.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=") + NombreDeLaPrueba()});
    // Waits up to 120 seconds. A timeout, crash or nonzero exit fails the test, yet whatever
    // record the child wrote is still read.
    const bool termino = hijo.waitForFinished(120000);
    EXPECT_TRUE(termino && hijo.exitStatus() == QProcess::NormalExit && hijo.exitCode() == 0)
        << "the child failed (its output is above)";
    QFile f(recibidos);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList textos;
    // Each text ends with a NUL, so "a\0b\0" splits into "a", "b" and an empty last piece.
    for (const QByteArray& parte : f.readAll().split('\0')) textos << QString::fromUtf8(parte);
    // An empty record splits into one empty piece, so it yields an empty list.
    textos.removeLast();  // after the last NUL
    return textos;
}

QStringList RechazosRecibidos(const QStringList& recibidos) {
    QStringList rechazos;
    // Starts at 1 because each refusal is paired with the text just before it, the statement
    // refused. For example, "INSERT INTO T VALUES (1)" then "! 547" gives "547 <- INSERT INTO T
    // VALUES (1)".
    for (qsizetype i = 1; i < recibidos.size(); ++i)
        if (recibidos[i].startsWith(QLatin1String("! ")))
            rechazos << recibidos[i].mid(2) + QStringLiteral(" <- ") +
                            recibidos[i - 1].trimmed().left(30).trimmed();
    return rechazos;
}

void ConectaEco(const char* driver) {
    // Closes any current main connection before attaching one opened on the echo driver with
    // SERVER=eco.
    gConexion().Desconectar();
    gConexion().Adjuntar(
        ado::Connection::OpenOdbc(QStringLiteral("DRIVER={%1};SERVER=eco;").arg(QLatin1String(driver))),
        QStringLiteral("eco"), QStringLiteral("ECO"));
}

std::string RechazosDelGuardado(DriversEco drivers) {
    // The save must reach the server, so the drivers take the connection whatever the caller set.
    drivers.aceptan = true;
    const QStringList recibidos = TextosRecibidos(drivers);
    const std::string todo = recibidos.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(recibidos.contains(QStringLiteral("SQLSetConnectAttr AUTOCOMMIT OFF"))) << todo;
    // Only the last commit matters: a rollback after it fails the check, while earlier rollbacks
    // are allowed.
    const qsizetype fin = recibidos.lastIndexOf(QStringLiteral("SQLEndTran COMMIT"));
    EXPECT_GE(fin, 0) << todo;
    EXPECT_FALSE(fin >= 0 && recibidos.mid(fin).contains(QStringLiteral("SQLEndTran ROLLBACK"))) << todo;
    return RechazosRecibidos(recibidos).join(QLatin1Char('\n')).toStdString();
}

std::string RechazosDelGuardado(const char* motor) {
    DriversEco drivers;
    drivers.motor = QString::fromLatin1(motor);
    return RechazosDelGuardado(drivers);
}

// Read in the child from the variables the parent sets for victima and condena, so the test body
// can tell which walk it is in.
bool HayVictima() {
    return qEnvironmentVariableIsSet("QZ_ODBC_ECO_VICTIMA") ||
           qEnvironmentVariableIsSet("QZ_ODBC_ECO_CONDENA");
}

int GrabadasEnElServidor(const QStringList& recibidos) {
    int n = 0;
    for (const QString& r : recibidos)
        if (r.startsWith(QLatin1String("= grabadas "))) n += r.mid(11).toInt();
    return n;
}

QStringList EsquemaEnElServidor(const QStringList& recibidos) {
    QStringList objetos;
    for (const QString& r : recibidos)
        if (r.startsWith(QLatin1String("= esquema "))) objetos << r.mid(10);
    return objetos;
}

void GuardadoEnteroONada(DriversEco drivers) {
    drivers.aceptan = true;
    drivers.cuenta = true;
    drivers.motor = QStringLiteral("sqlserver");
    auto grabadas = [](const QStringList& recibidos) {
        QStringList lineas;
        for (const QString& r : recibidos)
            if (r.startsWith(QLatin1String("= grabadas "))) lineas << r;
        return lineas;
    };
    // The reference run clears victima and condena; its two walks must each commit, with equal
    // counts.
    DriversEco limpios = drivers;
    limpios.victima.clear();
    limpios.condena.clear();
    const QStringList enteros = grabadas(TextosRecibidos(limpios));
    ASSERT_EQ(enteros.size(), 2) << enteros.join(u'\n').toStdString();
    EXPECT_EQ(enteros.front(), enteros.back());
    const QStringList recibidos = TextosRecibidos(drivers);
    // Exactly one refusal holding "! 1205" or "! 547" must appear in the whole record, counted by
    // substring match.
    EXPECT_TRUE(recibidos.filter(QStringLiteral("! 1205")).size() +
                    recibidos.filter(QStringLiteral("! 547")).size() ==
                1)
        << "the chosen statement was not run: " << recibidos.join(u'\n').toStdString();
    // Only one commit may be stored, and it must equal the reference line: the first walk stores
    // nothing.
    EXPECT_EQ(grabadas(recibidos), QStringList{enteros.front()}) << recibidos.join(u'\n').toStdString();
}

// Walks the text item by item, with i always at the start of a key. For example,
// "DRIVER={a}}b};SERVER= x " gives (DRIVER, "a}b") and (SERVER, "x"); keys are kept as written.
ItemsOdbc LeeTextoOdbc(const QString& t) {
    ItemsOdbc items;
    qsizetype i = 0;
    while (i < t.size()) {
        const qsizetype igual = t.indexOf(QLatin1Char('='), i);
        // Text left without "=" fails the test and ends parsing, keeping the items read so far.
        if (igual < 0) {
            ADD_FAILURE() << "an item without \"=\" in " << t.toStdString();
            break;
        }
        const QString clave = t.mid(i, igual - i);
        i = igual + 1;
        QString valor;
        if (i < t.size() && t[i] == QLatin1Char('{')) {
            for (++i;; ++i) {
                if (i >= t.size()) {
                    ADD_FAILURE() << "a brace never closed in " << t.toStdString();
                    return items;
                }
                if (t[i] != QLatin1Char('}')) {
                    valor += t[i];
                } else if (i + 1 < t.size() && t[i + 1] == QLatin1Char('}')) {
                    valor += t[++i];
                } else {
                    ++i;
                    break;
                }
            }
            // After the closing brace only ";" or the end may follow. Anything else fails the test
            // and is skipped up to the next ";", and the value read is kept.
            if (i < t.size() && t[i] != QLatin1Char(';')) {
                ADD_FAILURE() << "text after a brace in " << t.toStdString();
                const qsizetype fin = t.indexOf(QLatin1Char(';'), i);
                i = fin < 0 ? t.size() : fin;
            }
        } else {
            // Without braces, the value runs to the next ";" or the end and is trimmed.
            const qsizetype fin = t.indexOf(QLatin1Char(';'), i);
            valor = t.mid(i, fin < 0 ? -1 : fin - i).trimmed();
            i = fin < 0 ? t.size() : fin;
        }
        items.emplace_back(clave, valor);
        // When no ";" follows, this steps past the end and the loop stops; a trailing ";" adds no
        // empty item.
        ++i;  // the ";"
    }
    return items;
}

}  // namespace qz::test
