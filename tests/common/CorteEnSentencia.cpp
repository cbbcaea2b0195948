/*
 * Runs a save in a child copy of this test program and kills it at chosen statements, then checks
 * in the parent what each kill left in the file. In the child, CorteHijo hooks a statement trace
 * onto every SQLite connection, counts each statement of the save as it starts, notes whether each
 * was a plain read, and sends SIGKILL to itself at the number the parent passed in the
 * environment. In the parent, RecorreCortes runs the whole save once without a kill to learn the
 * count and the after state. It then reruns the child on a fresh copy of the base for each chosen
 * kill point and sorts each result as before, after or partial. The two processes share only
 * environment variables, the copied file and a small count file.
 */
#include "common/CorteEnSentencia.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <strings.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/RespuestaSinPersona.h"
#include "platform/data/Ado.h"
#include "platform/data/Clock.h"
#include "platform/data/OdbcBackend.h"
#include "platform/data/SqliteFunctions.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/Dialogs.h"

namespace qz::test {
namespace {

// Environment variable names the parent sets and the child reads: the copy to open, the statement
// to die at, the count file to write, and whether to go through ODBC.
constexpr char kArchivo[] = "QZ_CORTE_ARCHIVO";
constexpr char kEn[] = "QZ_CORTE_EN";
constexpr char kCuenta[] = "QZ_CORTE_CUENTA";
constexpr char kOdbc[] = "QZ_CORTE_ODBC";

// Read by the trace callback: counting starts only after prepara returns, so prepara's statements
// neither count nor can be killed.
std::atomic<bool> gContando{false};
std::atomic<int> gSentencias{0};
// Zero never matches, because the counter is incremented before the comparison and starts at 1;
// that is how the parent asks for a whole run.
int gCorteEn = 0;
// One letter per statement counted: 'l' a plain read, 'e' anything else.
QByteArray gClases;

// Transaction control is classed as a write even though sqlite3_stmt_readonly reports such
// statements as read-only, since a COMMIT is where the file changes. Leading whitespace is skipped
// and the keyword is compared without case, so "  commit" matches.
bool EsDeTransaccion(const char* sql) {
    while (*sql == ' ' || *sql == '\n' || *sql == '\t' || *sql == '\r') ++sql;
    for (const char* palabra : {"BEGIN", "COMMIT", "END", "ROLLBACK", "SAVEPOINT", "RELEASE"})
        if (::strncasecmp(sql, palabra, std::strlen(palabra)) == 0) return true;
    return false;
}

// Every statement the engine starts, on every connection the child opens;
// the statements of a trigger's body (shown as "-- ...") are part of theirs.
int AlEmpezar(unsigned, void*, void* sentencia, void* texto) {
    if (!gContando) return 0;
    const char* sql = static_cast<const char*>(texto);
    // Trigger body lines are not counted, so one INSERT that fires a trigger is a single kill
    // point.
    if (sql && sql[0] == '-' && sql[1] == '-') return 0;
    // The kill comes before the statement's letter is appended, and a killed child never writes
    // counts; only the unkilled run's letters reach the parent.
    if (++gSentencias == gCorteEn) ::kill(::getpid(), SIGKILL);
    // A statement whose text is missing is classed as a write.
    const bool lectura =
        sqlite3_stmt_readonly(static_cast<sqlite3_stmt*>(sentencia)) && sql && !EsDeTransaccion(sql);
    gClases.append(lectura ? 'l' : 'e');
    return 0;
}

// Installed through sqlite3_auto_extension, it attaches the statement trace to each connection
// opened afterwards in this process.
int AlAbrir(sqlite3* db, const char**, const sqlite3_api_routines*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, AlEmpezar, nullptr);
    return SQLITE_OK;
}

QString TextoDe(sqlite3_stmt* s, int i) {
    if (sqlite3_column_type(s, i) == SQLITE_NULL) return QStringLiteral("<null>");
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)));
}

// Runs the child on a copy of `base` with the kill at statement `en`; the
// copy is left in `copia`.
bool CorreHijo(const QString& base, const QString& copia, int en, const QString& cuenta, bool porOdbc) {
    // A killed child leaves its log and shared memory beside the file: a
    // fresh copy must not replay them.
    for (const char* resto : {"", "-wal", "-shm", "-journal"}) QFile::remove(copia + QLatin1String(resto));
    // QFile::copy refuses to overwrite an existing file, so the removal above is also what lets
    // each run copy again.
    if (!QFile::copy(base, copia)) return false;
    std::vector<std::pair<QString, QString>> variables{{QString::fromLatin1(kArchivo), copia},
                                                       {QString::fromLatin1(kEn), QString::number(en)},
                                                       {QString::fromLatin1(kCuenta), cuenta}};
    if (porOdbc) variables.emplace_back(QString::fromLatin1(kOdbc), QStringLiteral("1"));
    return CorreEstaPruebaEnHijo(variables);
}

// The file with the program's own functions and collation, which its schema names.
int Abre(const QString& archivo, sqlite3** db) {
    // Opened without SQLITE_OPEN_CREATE: a missing file fails instead of yielding an empty
    // database.
    const int rc = sqlite3_open_v2(archivo.toUtf8().constData(), db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) RegisterSqliteFunctions(*db);
    return rc;
}

QString Integridad(const QString& archivo) {
    sqlite3* db = nullptr;
    QString resultado = QStringLiteral("no se abre");
    if (Abre(archivo, &db) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            resultado = TextoDe(s, 0);
        else
            resultado = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(s);
    }
    // sqlite3_open_v2 hands back a handle even when opening fails, so the handle is closed on both
    // paths; closing a null handle does nothing.
    sqlite3_close(db);
    return resultado;
}

}  // namespace

// Runs the child synchronously for up to 60 seconds, with its standard output thrown away and its
// errors shown here. A SIGKILL ends it as QProcess::CrashExit, which is what `cortado` reports.
bool CorreEstaPruebaEnHijo(const std::vector<std::pair<QString, QString>>& variables, bool* cortado) {
    QProcess hijo;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    for (const auto& [nombre, valor] : variables) entorno.insert(nombre, valor);
    // The child runs this one test whatever shard the parent was given.
    entorno.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    entorno.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    hijo.setProcessEnvironment(entorno);
    hijo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    hijo.setStandardOutputFile(QProcess::nullDevice());
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    hijo.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=") + QString::fromUtf8(info->test_suite_name()) +
                QLatin1Char('.') + QString::fromUtf8(info->name())});
    const bool termino = hijo.waitForFinished(60000);
    if (cortado) *cortado = termino && hijo.exitStatus() == QProcess::CrashExit;
    return termino;
}

bool EsHijoDeCorte() {
    return qEnvironmentVariableIsSet(kArchivo);
}

void CorteHijo(const std::function<void()>& prepara, const std::function<void()>& graba) {
    // The target and the hook are set before the connection below is opened, so its statements are
    // traced from the start.
    gCorteEn = qEnvironmentVariableIntValue(kEn);
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(AlAbrir));
    SetClock([] { return QDateTime(QDate(2024, 6, 14), QTime(10, 30, 0)); });
    SetDialogService(std::make_unique<RespuestaSinPersona>(vbRetry));
    {
        const QString archivo = qEnvironmentVariable(kArchivo);
        auto conn = qEnvironmentVariableIsSet(kOdbc)
                        ? ado::Connection::OpenOdbc(ado::SqliteOdbcConnectionString(archivo))
                        : ado::Connection::OpenSqlite(archivo);
        gConexion().Desconectar();
        gConexion().Adjuntar(conn, QStringLiteral("SQLITE"), QStringLiteral("TEST"));
        gConexion().Usuario = QStringLiteral("tester");
        gConexion().CarpetaDatos = QFileInfo(qEnvironmentVariable(kArchivo)).path();
        // A save that throws still falls through to write its counts, so a whole run still reports
        // the statements it sent.
        try {
            if (prepara) prepara();
            gContando = true;
            graba();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "la grabación falló: %s\n", e.what());
        }
        // Counting stops before Desconectar, so nothing run while closing the connection is a kill
        // point.
        gContando = false;
        gConexion().Desconectar();
    }
    // The count file holds the number on its first line, then one letter per counted statement, as
    // RecorreCortes reads them back.
    QFile cuenta(qEnvironmentVariable(kCuenta));
    if (cuenta.open(QIODevice::WriteOnly))
        cuenta.write(QByteArray::number(gSentencias.load()) + '\n' + gClases);
    cuenta.close();
    std::fflush(nullptr);
    // _Exit skips destructors and the rest of the gtest run, which the child must not go on with;
    // stdio is flushed first because _Exit does not flush it.
    std::_Exit(0);
}

void CorteHijo(const std::function<void()>& graba) {
    CorteHijo({}, graba);
}

// A missing table reads as "no existe" instead of failing, and rows are sorted so row order never
// counts as a difference. For table t with rows (1,'a') and (2,NULL), the result is "t:", "1|a",
// "2|<null>".
QStringList VolcadoTablas(const QString& archivo, const QStringList& tablas) {
    QStringList volcado;
    sqlite3* db = nullptr;
    if (Abre(archivo, &db) != SQLITE_OK) {
        sqlite3_close(db);
        return {QStringLiteral("no se abre")};
    }
    for (const QString& tabla : tablas) {
        QStringList filas;
        sqlite3_stmt* s = nullptr;
        const QByteArray sql = (QStringLiteral("SELECT * FROM ") + tabla).toUtf8();
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr) != SQLITE_OK) {
            filas << QStringLiteral("no existe");
        } else {
            while (sqlite3_step(s) == SQLITE_ROW) {
                QStringList celdas;
                for (int i = 0; i < sqlite3_column_count(s); ++i) celdas << TextoDe(s, i);
                filas << celdas.join(QLatin1Char('|'));
            }
        }
        sqlite3_finalize(s);
        filas.sort();
        volcado << tabla + QLatin1Char(':') << filas;
    }
    sqlite3_close(db);
    return volcado;
}

// Each kill point costs one child process and one fresh copy of `base`; the count from the first
// whole run bounds the loop.
ResumenCortes RecorreCortes(const QString& base, const QStringList& tablas, int cada, bool porOdbc) {
    ResumenCortes resumen;
    QElapsedTimer reloj;
    reloj.start();
    QTemporaryDir carpeta;
    const QString copia = carpeta.filePath(QStringLiteral("corte.db"));
    const QString cuenta = carpeta.filePath(QStringLiteral("cuenta.txt"));
    {  // the base may still be open in this process: its log goes into the file the children copy
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(base.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
            sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    // The before state is read from the base itself, which no child ever writes.
    const QStringList antes = VolcadoTablas(base, tablas);
    if (!CorreHijo(base, copia, 0, cuenta, porOdbc)) {
        ADD_FAILURE() << "la grabación entera no terminó";
        return resumen;
    }
    QByteArray clases;
    QFile leida(cuenta);
    if (leida.open(QIODevice::ReadOnly)) {
        // A missing or unreadable count file leaves sentencias at 0, which the check below reports
        // and which leaves the loop empty.
        resumen.sentencias = leida.readLine().trimmed().toInt();
        clases = leida.readAll();
    }
    const QStringList despues = VolcadoTablas(copia, tablas);
    EXPECT_GT(resumen.sentencias, 0) << "la grabación no envió ninguna sentencia";
    EXPECT_NE(antes, despues) << "la grabación entera no cambió nada";
    for (int en = 1; en <= resumen.sentencias; ++en) {
        // A read writes nothing: the kill after it leaves what the kill before it left.
        if (en > 1 && en - 2 < clases.size() && clases.at(en - 2) == 'l') continue;
        // With cada 10 and 25 statements, the points tried are 1, 11, 21 and 25, less any that
        // follow a read.
        if (cada > 1 && (en - 1) % cada != 0 && en != resumen.sentencias) continue;
        ++resumen.cortes;
        if (!CorreHijo(base, copia, en, cuenta, porOdbc)) {
            ADD_FAILURE() << "el hijo cortado en la sentencia " << en << " no terminó";
            continue;
        }
        EXPECT_EQ(Integridad(copia).toStdString(), "ok") << "corte en la sentencia " << en;
        const QStringList estado = VolcadoTablas(copia, tablas);
        if (estado == antes) {
            ++resumen.antes;
        } else if (estado == despues) {
            ++resumen.despues;
        } else {
            ++resumen.parciales;
            ADD_FAILURE() << "corte en la sentencia " << en << " de " << resumen.sentencias
                          << ": ni antes ni después\n"
                          << estado.join(QLatin1Char('\n')).toStdString();
        }
    }
    // The kill at the commit itself leaves the state before: a save that is
    // one transaction has no kill point that leaves it after.
    EXPECT_GT(resumen.antes, 0);
    std::printf("%d sentencias, %d cortes: %d antes, %d después, %lld ms\n", resumen.sentencias,
                resumen.cortes, resumen.antes, resumen.despues, static_cast<long long>(reloj.elapsed()));
    return resumen;
}

}  // namespace qz::test
