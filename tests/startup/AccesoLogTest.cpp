// The access log: one row per start-up call, the exit stamp on the latest one only.
#include <gtest/gtest.h>

#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "platform/data/Clock.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsEstacion.h"
#include "startup/AccesoLog.h"
#include "startup/ErrorLog.h"
#include "startup/Globales.h"

using namespace qz;

namespace {

// The columns of one Control_Acceso row as read back by Filas; an EGRESO that was never set is
// read as an invalid QDateTime.
struct Fila {
    long id = 0;
    QString maquina, usuario, formulario, tarea, nombreUsuario;
    QDateTime ingreso, egreso;
};

// Reads every access row through the global connection in Id order, so index 0 is the earliest
// insert.
std::vector<Fila> Filas() {
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(QStringLiteral("SELECT * FROM Control_Acceso ORDER BY Id"), rs);
    std::vector<Fila> filas;
    for (; !rs->EOF_(); rs->MoveNext()) {
        Fila f;
        f.id = rs->Fields(QStringLiteral("Id")).Value().toInt();
        f.maquina = rs->Fields(QStringLiteral("Maquina")).Text();
        f.usuario = rs->Fields(QStringLiteral("Usuario")).Text();
        f.formulario = rs->Fields(QStringLiteral("Formulario")).Text();
        f.tarea = rs->Fields(QStringLiteral("Tarea")).Text();
        f.nombreUsuario = rs->Fields(QStringLiteral("NombreUsuario")).Text();
        f.ingreso = rs->Fields(QStringLiteral("Ingreso")).Value().toDateTime();
        f.egreso = rs->Fields(QStringLiteral("EGRESO")).Value().toDateTime();
        filas.push_back(f);
    }
    return filas;
}

// Fixture: clears the access id and adjusted user name, and drives the clock from the member
// ahora, so tests move time by assigning to it.
class Acceso : public ::testing::Test {
protected:
    void SetUp() override {
        gIdAcceso = 0;
        gUsuario.clear();
        // The lambda reads ahora on every call, so later changes to it are seen by the code under
        // test.
        SetClock([this] { return ahora; });
    }
    // An empty function gives the default clock back to later tests.
    void TearDown() override { SetClock({}); }
    // Grants the user the menu entry clave, whose Proceso and Nombre are what task lookup matches
    // and records. Values are inserted with arg and no quoting.
    void DaDerecho(const QString& usuario, const QString& proceso, const QString& nombre,
                   const QString& clave) {
        gConexion().EjecutarSQL(
            QStringLiteral("INSERT INTO TA_MENU (Clave, Proceso, Nombre) VALUES ('%1', '%2', '%3');"
                           "INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('%4', '%1')")
                .arg(clave, proceso, nombre, usuario));
    }
    // Starting instant. The first test moves it 600 s and expects 08:25 as Ingreso.
    QDateTime ahora{QDate(2024, 3, 5), QTime(8, 15)};
    test::ProgramDb db;
    test::ScopedDialogs dialogos;
};

// Two starts give two rows and gIdAcceso points to the second. Machine, user, program and task are
// stored in upper case, and the Proceso match ignores its folder and .exe. The exit at 17:40:59 is
// stored as 17:40, and the later call a day on leaves it as it is.
TEST_F(Acceso, DosArranquesDosFilasYElEgresoSoloEnLaUltimaUnaVez) {
    DaDerecho(QStringLiteral("tester"),
              QStringLiteral("C:\\suite\\") + NombreEjecutable() + QStringLiteral(".exe"),
              QStringLiteral("Mantenimiento de Equipos"), QStringLiteral("M1"));
    RegistraAcceso(gConexion());
    ahora = ahora.addSecs(600);
    RegistraAcceso(gConexion());
    auto filas = Filas();
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(gIdAcceso, filas[1].id);
    const Fila& f = filas[1];
    EXPECT_EQ(f.maquina, gEstacion().NombreMaquina().trimmed().toUpper());
    EXPECT_EQ(f.usuario, QStringLiteral("TESTER"));
    EXPECT_EQ(f.nombreUsuario, QStringLiteral("tester"));
    EXPECT_EQ(f.formulario, NombreEjecutable().toUpper());
    EXPECT_EQ(f.tarea, QStringLiteral("MANTENIMIENTO DE EQUIPOS"));
    EXPECT_EQ(f.ingreso, QDateTime(QDate(2024, 3, 5), QTime(8, 25)));
    EXPECT_FALSE(f.egreso.isValid());

    ahora = QDateTime(QDate(2024, 3, 5), QTime(17, 40, 59));
    RegistraEgreso(gConexion());
    ahora = ahora.addDays(1);
    RegistraEgreso(gConexion());  // already stamped: nothing changes
    filas = Filas();
    EXPECT_FALSE(filas[0].egreso.isValid());
    EXPECT_EQ(filas[1].egreso, QDateTime(QDate(2024, 3, 5), QTime(17, 40)));
}

// The trigger inserts a row from another station during our insert, so the largest Id is not ours;
// gIdAcceso must still be filas[0].
TEST_F(Acceso, ElIdEsElDeLaFilaDeEstaLlamadaNoElMayor) {
    // Another station's row lands right after ours, inside the same insert.
    gConexion().Conexion()->backend().Run(QStringLiteral(
        "CREATE TRIGGER OTRA_ESTACION AFTER INSERT ON Control_Acceso WHEN NEW.Maquina <> 'OTRA' "
        "BEGIN INSERT INTO Control_Acceso (Maquina) VALUES ('OTRA'); END"));
    RegistraAcceso(gConexion());
    const auto filas = Filas();
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[1].maquina, QStringLiteral("OTRA"));
    EXPECT_EQ(gIdAcceso, filas[0].id);
}

// Without a grant the task stays empty; a user named like the database gets the program name,
// matching TareaPorOmision below.
TEST_F(Acceso, SinDerechoLaTareaQuedaVaciaSalvoParaElUsuarioDeLaBase) {
    DaDerecho(QStringLiteral("otro"), NombreEjecutable(), QStringLiteral("Ajena"), QStringLiteral("M1"));
    RegistraAcceso(gConexion());
    gConexion().Usuario = QStringLiteral("test");  // named like the database
    RegistraAcceso(gConexion());
    const auto filas = Filas();
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0].tarea, QString());
    EXPECT_EQ(filas[1].tarea, NombreEjecutable().toUpper());
}

// The apostrophe is kept in both stored columns, but gUsuario holds the name without it: O'Neil
// becomes ONeil.
TEST_F(Acceso, UnNombreConApostrofoSeGuardaEnteroYElAjusteQuedaSinEl) {
    gConexion().Usuario = QStringLiteral("O'Neil");
    RegistraAcceso(gConexion());
    const auto filas = Filas();
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0].usuario, QStringLiteral("O'NEIL"));
    EXPECT_EQ(filas[0].nombreUsuario, QStringLiteral("O'Neil"));
    EXPECT_EQ(gUsuario, QStringLiteral("ONeil"));
}

// Respaldo is stored without a task even though a grant exists for it; ventas2 is folded to
// VENTAS.
TEST_F(Acceso, UnProgramaSinTareaNoLaBusca) {
    DaDerecho(QStringLiteral("tester"), QStringLiteral("respaldo"), QStringLiteral("Respaldo"),
              QStringLiteral("R1"));
    RegistraAcceso(gConexion(), QStringLiteral("Respaldo"));
    RegistraAcceso(gConexion(), QStringLiteral("ventas2"));
    const auto filas = Filas();
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0].formulario, QStringLiteral("RESPALDO"));
    EXPECT_EQ(filas[0].tarea, QString());
    EXPECT_EQ(filas[1].formulario, QStringLiteral("VENTAS"));
}

// Dropping the table makes the insert fail. The error is shown once and the earlier id is kept
// rather than reset.
TEST_F(Acceso, UnaFilaRechazadaSeMuestraYConservaElId) {
    RegistraAcceso(gConexion());
    const long previo = gIdAcceso;
    ASSERT_GT(previo, 0);
    gConexion().EjecutarSQL(QStringLiteral("DROP TABLE Control_Acceso"));
    dialogos->ExpectMsgBox(vbOK);
    RegistraAcceso(gConexion());
    EXPECT_EQ(gIdAcceso, previo);
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_EQ(dialogos->Shown()[0].title, QStringLiteral("Aviso al Operador!"));
}

// CierraSesion stamps the exit and then disconnects, so the same database file is attached again
// to read the stamp.
TEST_F(Acceso, CierraSesionSellaLaSalidaYSueltaLaConexion) {
    RegistraAcceso(gConexion());
    const QString archivo = db.folder.File(QStringLiteral("TEST.db"));
    CierraSesion(gConexion());
    EXPECT_FALSE(gConexion().Conectado());
    gConexion().Adjuntar(ado::Connection::OpenSqlite(archivo), QStringLiteral("SQLITE"),
                         QStringLiteral("TEST"));
    EXPECT_EQ(Filas().at(0).egreso, ahora);
}

// With gIdAcceso at 0 no row is stamped, even though one exists.
TEST_F(Acceso, SinFilaElEgresoNoCambiaNada) {
    RegistraAcceso(gConexion());
    gIdAcceso = 0;
    RegistraEgreso(gConexion());
    EXPECT_FALSE(Filas().at(0).egreso.isValid());
}

// The exit stamp goes to the connection passed in, for the row whose ID equals gIdAcceso; the main
// database's row stays unstamped.
TEST_F(Acceso, ElEgresoSeSellaEnLaConexionQueRecibe) {
    RegistraAcceso(gConexion());
    test::TempDb otra(QStringLiteral("OTRA"));
    otra.Exec(QStringLiteral("CREATE TABLE CONTROL_ACCESO (ID INT, EGRESO DATETIME)"));
    otra.Exec(QStringLiteral("INSERT INTO CONTROL_ACCESO VALUES (%1, NULL)").arg(gIdAcceso));
    ClsConexion conexion;
    conexion.Adjuntar(otra.conn, QStringLiteral("SQLITE"), QStringLiteral("OTRA"));
    RegistraEgreso(conexion);
    ado::RecordsetPtr rs;
    conexion.AbrirRecordsetSQL(QStringLiteral("SELECT EGRESO FROM CONTROL_ACCESO"), rs);
    EXPECT_EQ(rs->Fields(0).Value().toDateTime(), ahora);
    conexion.CerrarRecordset(rs);
    EXPECT_FALSE(Filas().at(0).egreso.isValid());
}

// Both the row and the task lookup use the connection passed in: the id follows the existing 41,
// the task comes from that database's menu, and gUsuario takes that connection's user.
TEST_F(Acceso, LaFilaSeEscribeEnLaConexionQueRecibe) {
    DaDerecho(QStringLiteral("tester"), NombreEjecutable(), QStringLiteral("Propia"), QStringLiteral("M1"));
    test::TempDb otra(QStringLiteral("OTRA"));
    otra.Exec(QStringLiteral(
        "CREATE TABLE Control_Acceso (Id INT IDENTITY(1,1) PRIMARY KEY, Maquina NVARCHAR(100), "
        "Usuario NVARCHAR(50), Formulario NVARCHAR(100), Tarea NVARCHAR(100), Ingreso DATETIME, "
        "NombreUsuario NVARCHAR(50), EGRESO DATETIME)"));
    otra.Exec(QStringLiteral("INSERT INTO Control_Acceso (Id, Maquina) VALUES (41, 'OTRA')"));
    otra.Exec(
        QStringLiteral("CREATE TABLE TA_MENU (Clave NVARCHAR(20), Proceso NVARCHAR(255), "
                       "Nombre NVARCHAR(100))"));
    otra.Exec(QStringLiteral("CREATE TABLE TA_TAREAS (USUARIO NVARCHAR(50), TAREA NVARCHAR(20))"));
    otra.Exec(QStringLiteral("INSERT INTO TA_MENU VALUES ('M9', '%1', 'De la otra base');"
                             "INSERT INTO TA_TAREAS VALUES ('ajeno', 'M9')")
                  .arg(NombreEjecutable()));
    ClsConexion conexion;
    conexion.Adjuntar(otra.conn, QStringLiteral("SQLITE"), QStringLiteral("OTRA"));
    conexion.Usuario = QStringLiteral("ajeno");
    RegistraAcceso(conexion);
    EXPECT_TRUE(Filas().empty());
    EXPECT_EQ(gIdAcceso, 42);
    EXPECT_EQ(gUsuario, QStringLiteral("ajeno"));
    ado::RecordsetPtr rs;
    conexion.AbrirRecordsetSQL(
        QStringLiteral("SELECT Usuario, Tarea, Ingreso FROM Control_Acceso WHERE Id = 42"), rs);
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(rs->Fields(0).Text(), QStringLiteral("AJENO"));
    EXPECT_EQ(rs->Fields(1).Text(), QStringLiteral("DE LA OTRA BASE"));
    EXPECT_EQ(rs->Fields(2).Value().toDateTime(), ahora);
    conexion.CerrarRecordset(rs);
}

// A name starting with ventas folds to VENTAS; Respaldo sets sinTarea, and each call resets the
// flag. kx400mq gets Menu Principal; a user matching the database name regardless of case, or
// Administrador General, gets the executable; any other user gets an empty task.
TEST(AccesoNombres, PliegueYTareaPorOmision) {
    bool sinTarea = true;
    EXPECT_EQ(PliegaNombrePrograma(QStringLiteral("ventasPOS"), sinTarea), QStringLiteral("VENTAS"));
    EXPECT_FALSE(sinTarea);
    EXPECT_EQ(PliegaNombrePrograma(QStringLiteral("mantenimiento"), sinTarea),
              QStringLiteral("mantenimiento"));
    EXPECT_FALSE(sinTarea);
    PliegaNombrePrograma(QStringLiteral("Respaldo"), sinTarea);
    EXPECT_TRUE(sinTarea);

    const QString exe = QStringLiteral("mantenimiento");
    EXPECT_EQ(TareaPorOmision(QStringLiteral("kx400mq"), QStringLiteral("pepe"), QStringLiteral("DB")),
              QStringLiteral("Menu Principal"));
    EXPECT_EQ(TareaPorOmision(exe, QStringLiteral("empresa"), QStringLiteral("EMPRESA")), exe);
    EXPECT_EQ(TareaPorOmision(exe, QStringLiteral("Administrador General"), QStringLiteral("DB")), exe);
    EXPECT_EQ(TareaPorOmision(exe, QStringLiteral("pepe"), QStringLiteral("DB")), QString());
}

}  // namespace
