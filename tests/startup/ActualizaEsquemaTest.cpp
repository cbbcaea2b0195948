// A file made by an earlier program opens upgraded in one transaction, every
// row kept and no demo row added; a file of a later version is refused with
// nothing changed; a step that fails or a start killed midway leaves the file
// as it was, and the next start upgrades it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>

#include "common/ArchivoAnterior.h"
#include "common/CorteEnEscritura.h"
#include "common/CorteEnSentencia.h"
#include "common/GrabacionCortada.h"
#include "common/TempDb.h"
#include "common/TopeDeMemoria.h"
#include "platform/data/Clock.h"
#include "platform/data/SqliteFunctions.h"
#include "platform/data/VbError.h"
#include "platform/services/ClsConexion.h"
#include "startup/ActualizaEsquema.h"
#include "startup/BaseEmbebida.h"
#include "startup/EsquemaAlmacen.h"

namespace qz::test {
namespace {

// Runs SQL on the file directly, with the program's collation and functions.
QString Directo(const QString& archivo, const QByteArray& sql) {
    sqlite3* db = nullptr;
    QString error;
    if (sqlite3_open_v2(archivo.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) == SQLITE_OK) {
        RegisterSqliteFunctions(db);
        char* mensaje = nullptr;
        if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &mensaje) != SQLITE_OK)
            error = QString::fromUtf8(mensaje);
        sqlite3_free(mensaje);
    } else {
        error = QStringLiteral("no se abre");
    }
    sqlite3_close(db);
    return error;
}

// The first column of each row of `sql`, read from the file opened read-only.
QStringList LeeSoloLectura(const QString& archivo, const QByteArray& sql) {
    sqlite3* db = nullptr;
    QStringList filas;
    if (sqlite3_open_v2(archivo.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        RegisterSqliteFunctions(db);
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr) == SQLITE_OK)
            while (sqlite3_step(s) == SQLITE_ROW)
                filas << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        else
            filas << QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(s);
    } else {
        filas << QStringLiteral("no se abre");
    }
    sqlite3_close(db);
    return filas;
}

QByteArray Bytes(const QString& archivo) {
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// type|name -> the object's SQL, of the program's objects.
std::map<QString, QString> Objetos(ado::Connection& conn) {
    std::map<QString, QString> out;
    auto rs = conn.Execute(
        QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite%'"));
    for (; !rs->EOF_(); rs->MoveNext())
        out[rs->Fields(0).Text() + QLatin1Char('|') + rs->Fields(1).Text().toUpper()] = rs->Fields(2).Text();
    return out;
}

std::map<QString, long> FilasPorTabla(ado::Connection& conn) {
    std::map<QString, long> out;
    for (const auto& [clave, sql] : Objetos(conn)) {
        if (!clave.startsWith(QStringLiteral("table|"))) continue;
        const QString tabla = clave.mid(6);
        out[tabla] = conn.Execute(QStringLiteral("SELECT COUNT(*) FROM ") + tabla)->Fields(0).Value().toInt();
    }
    return out;
}

QStringList Columnas(ado::Connection& conn, const QString& tabla) {
    QStringList out;
    for (const ado::ColumnInfo& c : conn.TableColumns(tabla)) out << c.Name.toUpper();
    out.sort();
    return out;
}

class ActualizaEsquemaTest : public ::testing::Test {
protected:
    ActualizaEsquemaTest() {
        SetClock([] { return QDateTime(QDate(2024, 6, 14), QTime(10, 30, 5)); });
    }
    ~ActualizaEsquemaTest() override { SetClock({}); }
    TempFolder carpeta;
    const QString anterior = carpeta.File(QStringLiteral("ANTERIOR.db"));
    // The copy the upgrade makes first, at the test's clock.
    const QString copia = carpeta.File(QStringLiteral("ANTERIOR.copia-v0-20240614-103005.db"));
};

TEST_F(ActualizaEsquemaTest, UnArchivoAnteriorQuedaComoUnoNuevoConSusFilas) {
    HazArchivoAnterior(anterior);
    auto conn = ado::Connection::OpenSqlite(anterior, false);
    EXPECT_EQ(VersionDelArchivo(*conn), 0);
    const std::map<QString, long> antes = FilasPorTabla(*conn);
    ASSERT_TRUE(ExisteColumna(*conn, QStringLiteral("V_MV_DIARIOS"), QStringLiteral("CODIGOMANT")));
    ASSERT_FALSE(ExisteObjeto(*conn, QStringLiteral("index"), QStringLiteral("IX_V_MV_STOCK_ORIGEN")));

    PreparaBaseEmbebida(*conn, true);  // even under the demo's name: no demo row goes in

    EXPECT_EQ(VersionDelArchivo(*conn), kVersionEsquema);
    auto nueva = CopiaBaseDelPrograma(carpeta.File(QStringLiteral("NUEVA.db")));
    const std::map<QString, QString> esperados = Objetos(*nueva);
    const std::map<QString, QString> hechos = Objetos(*conn);
    for (const auto& [clave, sql] : esperados) {
        const auto hecho = hechos.find(clave);
        if (hecho == hechos.end()) {
            ADD_FAILURE() << "missing: " << clave.toStdString();
            continue;
        }
        if (clave.startsWith(QStringLiteral("table|")))
            EXPECT_EQ(Columnas(*conn, clave.mid(6)), Columnas(*nueva, clave.mid(6))) << clave.toStdString();
        else
            EXPECT_EQ(hecho->second.simplified(), sql.simplified()) << clave.toStdString();
    }
    const std::map<QString, long> despues = FilasPorTabla(*conn);
    const std::map<QString, long> deUnaNueva = FilasPorTabla(*nueva);
    for (const auto& [tabla, filas] : despues) {
        const auto antesDe = antes.find(tabla);
        EXPECT_EQ(filas, antesDe != antes.end() ? antesDe->second : deUnaNueva.at(tabla))
            << tabla.toStdString();
    }
    // The customer's daily entry is read as it was stored.
    auto diario = conn->Execute(QStringLiteral("SELECT IDDIARIO, MINUTOS FROM V_MV_DIARIOS"));
    ASSERT_FALSE(diario->EOF_());
    EXPECT_EQ(diario->Fields(1).Value().toInt(), 90);

    // Opened again: of this version, nothing more to do.
    const std::map<QString, QString> unaVez = Objetos(*conn);
    PreparaBaseEmbebida(*conn, false);
    EXPECT_EQ(Objetos(*conn), unaVez);
}

// A program killed after two saves left them only in the -wal: the copy made
// before the upgrade holds them (a copy of the file alone would not), is
// sound, and is of the version before. A second upgrade at the same second
// never writes over the first copy.
TEST_F(ActualizaEsquemaTest, LaCopiaPreviaTieneLoQueEstabaEnElWal) {
    HazArchivoAnterior(anterior);
    GrabaYSeCorta(anterior,
                  "UPDATE V_MV_DIARIOS SET MINUTOS = 120 WHERE IDDIARIO = 1; "
                  "INSERT INTO TA_CONFIGURACION VALUES ('EnElWal', 'SI', NULL, 'PRUEBA', NULL);");
    auto conn = ado::Connection::OpenSqlite(anterior, false);
    PreparaBaseEmbebida(*conn, false);
    EXPECT_EQ(VersionDelArchivo(*conn), kVersionEsquema);
    conn->Close();

    ASSERT_TRUE(QFile::exists(copia))
        << QDir(carpeta.Path()).entryList().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(LeeSoloLectura(copia, "PRAGMA integrity_check"), QStringList{QStringLiteral("ok")});
    EXPECT_EQ(LeeSoloLectura(copia, "PRAGMA user_version"), QStringList{QStringLiteral("0")});
    EXPECT_EQ(LeeSoloLectura(copia, "SELECT MINUTOS FROM V_MV_DIARIOS WHERE IDDIARIO = 1"),
              QStringList{QStringLiteral("120.0")});
    EXPECT_EQ(LeeSoloLectura(copia, "SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'EnElWal'"),
              QStringList{QStringLiteral("SI")});
    EXPECT_EQ(LeeSoloLectura(copia,
                             "SELECT COUNT(*) FROM pragma_table_info('V_MV_DIARIOS') WHERE name = "
                             "'CODIGOMANT'"),
              QStringList{QStringLiteral("1")});

    const QByteArray primera = Bytes(copia);
    HazArchivoAnterior(carpeta.File(QStringLiteral("OTRO.db")));
    ASSERT_TRUE(QFile::remove(anterior));
    for (const char* resto : {"-wal", "-shm"}) QFile::remove(anterior + QLatin1String(resto));
    ASSERT_TRUE(QFile::rename(carpeta.File(QStringLiteral("OTRO.db")), anterior));
    conn = ado::Connection::OpenSqlite(anterior, false);
    PreparaBaseEmbebida(*conn, false);
    conn->Close();
    EXPECT_TRUE(Bytes(copia) == primera) << "an earlier copy was written over";
    EXPECT_EQ(LeeSoloLectura(carpeta.File(QStringLiteral("ANTERIOR.copia-v0-20240614-103005-2.db")),
                             "SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'EnElWal'"),
              QStringList());
}

// The copies of ANTERIOR beside it that a reader or a restore takes for one.
QStringList Copias(const TempFolder& carpeta) {
    return QDir(carpeta.Path())
        .entryList({QStringLiteral("ANTERIOR.copia-v*.db")}, QDir::Files | QDir::System);
}

// What the upgrade was refused for, or "" when it went through.
QString Arranca(const QString& archivo, const std::function<void(ado::Connection&)>& antes = {}) {
    auto conn = ado::Connection::OpenSqlite(archivo, false);
    if (antes) antes(*conn);
    QString porque;
    try {
        PreparaBaseEmbebida(*conn, false);
    } catch (const VbError& e) {
        porque = e.Description;
    }
    conn->Close();
    return porque;
}

// The process may write no file past this size: a disk with no more room.
class TopeDeArchivo {
public:
    explicit TopeDeArchivo(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &antes_);
        senal_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit tope = antes_;
        tope.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &tope);
    }
    ~TopeDeArchivo() {
        ::setrlimit(RLIMIT_FSIZE, &antes_);
        ::signal(SIGXFSZ, senal_);
    }
    TopeDeArchivo(const TopeDeArchivo&) = delete;
    TopeDeArchivo& operator=(const TopeDeArchivo&) = delete;

private:
    rlimit antes_{};
    sighandler_t senal_;
};

// A file the copy cannot be made of, or that cannot be written: no upgrade,
// nothing left beside it (no copy, no journal, no unfinished copy), and the
// box says what happened, in Spanish.
struct SinCopia {
    const char* nombre;
    const char* archivo;
    const char* empieza;  // how the box begins
    const char* motivo;   // what it says happened
    std::function<void(ado::Connection&, std::optional<TopeDeArchivo>&, qint64 tamano)> provoca;
};

void PrintTo(const SinCopia& c, std::ostream* os) {
    *os << c.nombre;
}

class CopiaQueNoSeHace : public ActualizaEsquemaTest, public ::testing::WithParamInterface<SinCopia> {};

TEST_P(CopiaQueNoSeHace, NoSeActualizaYNoDejaNada) {
    const SinCopia& caso = GetParam();
    const QString archivo = carpeta.File(QString::fromUtf8(caso.archivo));
    HazArchivoAnterior(archivo);
    const QByteArray antes = Bytes(archivo);
    std::optional<TopeDeArchivo> tope;
    const QString porque =
        Arranca(archivo, [&](ado::Connection& conn) { caso.provoca(conn, tope, antes.size()); });
    tope.reset();
    EXPECT_TRUE(porque.startsWith(QString::fromUtf8(caso.empieza))) << porque.toStdString();
    EXPECT_TRUE(porque.contains(QString::fromUtf8(caso.motivo))) << porque.toStdString();
    EXPECT_TRUE(porque.contains(QStringLiteral("quedó como estaba"))) << porque.toStdString();
    EXPECT_TRUE(Bytes(archivo) == antes) << "the file was changed";
    EXPECT_EQ(QDir(carpeta.Path()).entryList(QDir::Files | QDir::System),
              QStringList{QFileInfo(archivo).fileName()});
    auto conn = ado::Connection::OpenSqlite(archivo, false);
    EXPECT_EQ(VersionDelArchivo(*conn), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CopiaQueNoSeHace,
    ::testing::Values(
        // The copy's name is longer than a file name may be, the file's own is not.
        SinCopia{
            "NombreLargo",
            "LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL"
            "LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL"
            "LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL.db",
            "No se pudo hacer la copia de la base de datos", "el nombre del archivo es demasiado largo",
            [](ado::Connection&, std::optional<TopeDeArchivo>&, qint64) {}},
        SinCopia{"SinLugar", "ANTERIOR.db", "No se pudo hacer la copia de la base de datos",
                 "no queda lugar en el disco",
                 [](ado::Connection&, std::optional<TopeDeArchivo>& tope, qint64 tamano) {
                     tope.emplace(tamano / 2);
                 }},
        // The tests run as root, whom a file's permissions do not stop: the
        // connection is made read-only, and the engine refuses as for such a file.
        SinCopia{"NoSePuedeEscribir", "ANTERIOR.db", "La base de datos", "no se puede escribir en ella",
                 [](ado::Connection& conn, std::optional<TopeDeArchivo>&, qint64) {
                     conn.Execute(QStringLiteral("PRAGMA query_only = ON"));
                 }}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Five starts whose upgrade fails every time (a user's own index on the
// column a step drops), on a file whose saves sat in its -wal, leave one copy,
// which each refusal names; a save in between gives one copy more.
TEST_F(ActualizaEsquemaTest, ArranquesQueFallanNoCopianOtraVezLoMismo) {
    HazArchivoAnterior(anterior);
    ASSERT_EQ(Directo(anterior, "CREATE INDEX IX_DEL_USUARIO ON V_MV_DIARIOS (CODIGOMANT)"), QString());
    GrabaYSeCorta(anterior, "UPDATE V_MV_DIARIOS SET MINUTOS = 120 WHERE IDDIARIO = 1;");
    for (int arranque = 1; arranque <= 5; ++arranque) {
        const QString porque = Arranca(anterior);
        EXPECT_TRUE(porque.startsWith(QStringLiteral("Falló el paso 1"))) << porque.toStdString();
        EXPECT_TRUE(porque.endsWith(QStringLiteral("\"%1\".").arg(copia))) << porque.toStdString();
    }
    EXPECT_EQ(Copias(carpeta), QStringList{QFileInfo(copia).fileName()});
    EXPECT_EQ(LeeSoloLectura(copia, "SELECT MINUTOS FROM V_MV_DIARIOS"),
              QStringList{QStringLiteral("120.0")});

    ASSERT_EQ(Directo(anterior, "UPDATE V_MV_DIARIOS SET MINUTOS = 150"), QString());
    const QString segunda = carpeta.File(QStringLiteral("ANTERIOR.copia-v0-20240614-103005-2.db"));
    for (int arranque = 1; arranque <= 2; ++arranque)
        EXPECT_TRUE(Arranca(anterior).endsWith(QStringLiteral("\"%1\".").arg(segunda)));
    EXPECT_EQ(Copias(carpeta).size(), 2);
    EXPECT_EQ(LeeSoloLectura(segunda, "SELECT MINUTOS FROM V_MV_DIARIOS"),
              QStringList{QStringLiteral("150.0")});

    // Its index dropped, the file changed once more: the start that upgrades
    // it copies it and says which copy holds it.
    ASSERT_EQ(Directo(anterior, "DROP INDEX IX_DEL_USUARIO"), QString());
    auto conn = ado::Connection::OpenSqlite(anterior, false);
    EXPECT_EQ(PreparaBaseEmbebida(*conn, false),
              carpeta.File(QStringLiteral("ANTERIOR.copia-v0-20240614-103005-3.db")));
    EXPECT_EQ(VersionDelArchivo(*conn), kVersionEsquema);
    conn->Close();
    EXPECT_EQ(Copias(carpeta).size(), 3);
}

// A copy whose name carries a time later than the clock (made while the clock
// was ahead) hides no later copy: starts that fail again on the file as it is
// find the copy made last, and make no other.
TEST_F(ActualizaEsquemaTest, UnaCopiaConHoraPosteriorNoHaceCopiarCadaVez) {
    HazArchivoAnterior(anterior);
    ASSERT_EQ(Directo(anterior, "CREATE INDEX IX_DEL_USUARIO ON V_MV_DIARIOS (CODIGOMANT)"), QString());
    SetClock([] { return QDateTime(QDate(2025, 6, 14), QTime(10, 30, 5)); });
    EXPECT_TRUE(Arranca(anterior).startsWith(QStringLiteral("Falló el paso 1")));
    SetClock([] { return QDateTime(QDate(2024, 6, 14), QTime(10, 30, 5)); });
    ASSERT_EQ(Directo(anterior, "UPDATE V_MV_DIARIOS SET MINUTOS = 150"), QString());
    for (int arranque = 1; arranque <= 3; ++arranque) {
        const QString porque = Arranca(anterior);
        EXPECT_TRUE(porque.endsWith(QStringLiteral("\"%1\".").arg(copia))) << porque.toStdString();
    }
    EXPECT_EQ(Copias(carpeta).size(), 2);
    EXPECT_EQ(LeeSoloLectura(copia, "SELECT MINUTOS FROM V_MV_DIARIOS"),
              QStringList{QStringLiteral("150.0")});
}

// The copy keeps the file's permissions, and a name taken by a link that
// leads nowhere is left to it: the copy takes the next name.
TEST_F(ActualizaEsquemaTest, LaCopiaTomaLosPermisosDelArchivoYUnNombreLibre) {
    for (const QFileDevice::Permissions permisos :
         {QFileDevice::ReadOwner | QFileDevice::WriteOwner,
          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup}) {
        SCOPED_TRACE(static_cast<int>(permisos));
        TempFolder otra;
        const QString archivo = otra.File(QStringLiteral("ANTERIOR.db"));
        HazArchivoAnterior(archivo);
        ASSERT_TRUE(QFile::setPermissions(archivo, permisos));
        const QString enlace = otra.File(QFileInfo(copia).fileName());
        ASSERT_TRUE(QFile::link(otra.File(QStringLiteral("NINGUNO.db")), enlace));
        EXPECT_EQ(Arranca(archivo), QString());
        const QString segunda = otra.File(QStringLiteral("ANTERIOR.copia-v0-20240614-103005-2.db"));
        // Owner, group and others (Qt's "user" flags repeat the owner's).
        EXPECT_EQ(static_cast<int>(QFileInfo(segunda).permissions()) & 0x7077,
                  static_cast<int>(permisos) & 0x7077);
        EXPECT_EQ(LeeSoloLectura(segunda, "PRAGMA user_version"), QStringList{QStringLiteral("0")});
        EXPECT_EQ(QFileInfo(enlace).symLinkTarget(), otra.File(QStringLiteral("NINGUNO.db")));
        EXPECT_FALSE(QFile::exists(otra.File(QStringLiteral("NINGUNO.db"))));
    }
}

// A start killed at the writes of its copy leaves nothing a reader or a
// restore takes for a copy but a whole one; the next start copies and upgrades,
// and one copy is left.
TEST_F(ActualizaEsquemaTest, UnaCopiaCortadaNoSeTomaPorUnaCopia) {
    if (EsHijoDeCorteEnEscritura()) CorteEnEscrituraHijo([](const QString& archivo) { Arranca(archivo); });
    HazArchivoAnterior(anterior);
    const QStringList tablas{QStringLiteral("sqlite_master"), QStringLiteral("pragma_user_version"),
                             QStringLiteral("V_MV_DIARIOS"), QStringLiteral("TA_CONFIGURACION")};
    const QStringList antes = VolcadoTablas(anterior, tablas);
    const QString sinTerminar = QStringLiteral(".copia-sin-terminar");
    int escrituras = 0;
    {
        TempFolder entera;
        ASSERT_TRUE(QFile::copy(anterior, entera.File(QStringLiteral("ANTERIOR.db"))));
        escrituras = CorreCortadoEnEscritura(entera.File(QStringLiteral("ANTERIOR.db")), sinTerminar, 0);
        ASSERT_GT(escrituras, 0);
        ASSERT_EQ(Copias(entera).size(), 1);
    }
    int cortes = 0;
    for (int en = 1; en <= escrituras; ++en) {
        // The first and last writes (the header, the sync, the close) each, the
        // pages between every tenth: a child per write took a minute and a half.
        if (en > 4 && en <= escrituras - 4 && en % 10 != 0) continue;
        ++cortes;
        SCOPED_TRACE(en);
        TempFolder cortada;
        const QString archivo = cortada.File(QStringLiteral("ANTERIOR.db"));
        ASSERT_TRUE(QFile::copy(anterior, archivo));
        ASSERT_EQ(CorreCortadoEnEscritura(archivo, sinTerminar, en), en);
        EXPECT_EQ(QDir(cortada.Path()).entryList({QStringLiteral("*-journal")}, QDir::Files), QStringList());
        for (const QString& copiaDejada : Copias(cortada))
            EXPECT_EQ(VolcadoTablas(cortada.File(copiaDejada), tablas), antes) << copiaDejada.toStdString();

        EXPECT_EQ(Arranca(archivo), QString());
        const QStringList copias = Copias(cortada);
        ASSERT_EQ(copias.size(), 1);
        EXPECT_EQ(VolcadoTablas(cortada.File(copias.front()), tablas), antes);
        EXPECT_EQ(QDir(cortada.Path()).entryList({QStringLiteral("*") + sinTerminar}, QDir::Files),
                  QStringList());
    }
    std::printf("%d escrituras de la copia, %d cortes\n", escrituras, cortes);
}

TEST_F(ActualizaEsquemaTest, UnArchivoDeUnaVersionPosteriorSeRechazaSinCambiarlo) {
    const QString archivo = carpeta.File(QStringLiteral("POSTERIOR.db"));
    CopiaBaseDelPrograma(archivo)->Close();
    ASSERT_EQ(Directo(archivo, "PRAGMA user_version = " + QByteArray::number(kVersionEsquema + 1)),
              QString());
    const QByteArray antes = Bytes(archivo);
    auto conn = ado::Connection::OpenSqlite(archivo, false);
    try {
        PreparaBaseEmbebida(*conn, false);
        ADD_FAILURE() << "a file of a later version was taken";
    } catch (const VbError& e) {
        EXPECT_TRUE(e.Description.contains(QStringLiteral("versión %1 del esquema").arg(kVersionEsquema + 1)))
            << e.Description.toStdString();
        EXPECT_TRUE(e.Description.contains(QStringLiteral("hasta la versión %1").arg(kVersionEsquema)))
            << e.Description.toStdString();
        EXPECT_TRUE(e.Description.contains(QStringLiteral("No se cambió nada")))
            << e.Description.toStdString();
    }
    conn->Close();
    EXPECT_TRUE(Bytes(archivo) == antes) << "the refused file was changed";
}

TEST_F(ActualizaEsquemaTest, UnPasoQueFallaDejaElArchivoComoEstabaYLoDice) {
    HazArchivoAnterior(anterior);
    const QByteArray antes = Bytes(anterior);
    auto conn = ado::Connection::OpenSqlite(anterior, false);
    std::vector<PasoActualizacion> pasos = PasosActualizacion();
    pasos.push_back({kVersionEsquema, QStringLiteral("un paso de prueba"), [](ado::Connection& c) {
                         c.Execute(QStringLiteral("CREATE TABLE T_PASO (A INT)"));
                         c.Execute(QStringLiteral("INSERT INTO T_NO_EXISTE VALUES (1)"));
                     }});
    try {
        ActualizaBaseEmbebida(*conn, pasos);
        ADD_FAILURE() << "a failing step went through";
    } catch (const VbError& e) {
        EXPECT_TRUE(e.Description.startsWith(
            QStringLiteral("Falló el paso %1 de la actualización de la base de datos (un paso de prueba)")
                .arg(kVersionEsquema)))
            << e.Description.toStdString();
        EXPECT_TRUE(e.Description.contains(QStringLiteral("quedó como estaba")))
            << e.Description.toStdString();
        // Where the copy made before the upgrade is.
        EXPECT_TRUE(e.Description.endsWith(QStringLiteral("\"%1\".").arg(copia)))
            << e.Description.toStdString();
    }
    EXPECT_EQ(VersionDelArchivo(*conn), 0);
    EXPECT_TRUE(ExisteColumna(*conn, QStringLiteral("V_MV_DIARIOS"), QStringLiteral("CODIGOMANT")));
    conn->Close();
    EXPECT_TRUE(Bytes(anterior) == antes) << "the failed upgrade changed the file";
    // The next start, with the program's own steps, upgrades it.
    conn = ado::Connection::OpenSqlite(anterior, false);
    PreparaBaseEmbebida(*conn, false);
    EXPECT_EQ(VersionDelArchivo(*conn), kVersionEsquema);
}

// A start whose upgrade runs out of the engine's memory (a step that rewrites
// a large table, its pages held until the commit) says so in Spanish, leaves
// the file as it was, and the next start with memory enough upgrades it.
TEST_F(ActualizaEsquemaTest, UnPasoSinMemoriaLoDiceEnCastellano) {
    HazArchivoAnterior(anterior);
    ASSERT_EQ(Directo(anterior,
                      "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
                      "INSERT INTO V_MV_DIARIOS (IDDIARIO, TC, IDCOMPROBANTE, CODIGOMANT, OBSERVACIONES) "
                      "SELECT i, 'OT', '000100000042X', 'CMP-100', hex(randomblob(2000)) FROM n"),
              QString());
    QString porque;
    {
        const TopeDeMemoria tope(12 << 20);
        porque = Arranca(anterior);
    }
    EXPECT_TRUE(porque.startsWith(QStringLiteral("Falló el paso 1"))) << porque.toStdString();
    EXPECT_TRUE(porque.contains(QStringLiteral("No alcanzó la memoria"))) << porque.toStdString();
    EXPECT_FALSE(porque.contains(QStringLiteral("out of memory"))) << porque.toStdString();
    EXPECT_TRUE(porque.contains(QStringLiteral("quedó como estaba"))) << porque.toStdString();
    auto conn = ado::Connection::OpenSqlite(anterior, false);
    EXPECT_EQ(VersionDelArchivo(*conn), 0);
    EXPECT_TRUE(ExisteColumna(*conn, QStringLiteral("V_MV_DIARIOS"), QStringLiteral("CODIGOMANT")));
    EXPECT_EQ(conn->Execute(QStringLiteral("SELECT COUNT(*) FROM V_MV_DIARIOS"))->Fields(0).Value().toInt(),
              4000);
    PreparaBaseEmbebida(*conn, false);
    EXPECT_EQ(VersionDelArchivo(*conn), kVersionEsquema);
}

// Killed along the upgrade (every eighth statement and the last: it is one
// transaction, and a child per statement took minutes): the file is as
// before, and upgraded whole by the start that runs it to its end.
TEST_F(ActualizaEsquemaTest, UnArranqueCortadoDejaElArchivoComoEstaba) {
    if (EsHijoDeCorte()) CorteHijo([] { PreparaBaseEmbebida(*gConexion().Conexion(), false); });
    HazArchivoAnterior(anterior);
    const ResumenCortes r =
        RecorreCortes(anterior,
                      {QStringLiteral("sqlite_master"), QStringLiteral("pragma_user_version"),
                       QStringLiteral("V_MV_DIARIOS"), QStringLiteral("V_MA_MANTENIMIENTOS")},
                      8);
    EXPECT_EQ(r.despues, 0) << "only the whole start leaves the file upgraded";
}

// A server's database is checked against the version its administrator's
// script writes: none or an earlier one names the script, a later one is refused too.
TEST_F(ActualizaEsquemaTest, LaVersionDeUnServidorSeLeeDeSuConfiguracion) {
    auto conn = CopiaBaseDelPrograma(carpeta.File(QStringLiteral("SERVIDOR.db")));
    const QString sinFila = RevisaVersionServidor(*conn);
    EXPECT_TRUE(sinFila.contains(QStringLiteral("versión 0 del esquema"))) << sinFila.toStdString();
    EXPECT_TRUE(sinFila.contains(QStringLiteral("schema/servidor/actualiza_esquema.sql")))
        << sinFila.toStdString();
    conn->Execute(
        QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR, GRUPO) VALUES ('VersionEsquema', '%1', "
                       "'BaseDeDatos')")
            .arg(kVersionEsquema));
    EXPECT_EQ(RevisaVersionServidor(*conn), QString());
    conn->Execute(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '%1' WHERE CLAVE = 'VersionEsquema'")
                      .arg(kVersionEsquema + 1));
    const QString posterior = RevisaVersionServidor(*conn);
    EXPECT_TRUE(posterior.contains(QStringLiteral("versión %1 del esquema").arg(kVersionEsquema + 1)))
        << posterior.toStdString();
    EXPECT_TRUE(posterior.contains(QStringLiteral("hasta la versión %1").arg(kVersionEsquema)))
        << posterior.toStdString();
}

}  // namespace
}  // namespace qz::test
