// The work-order and equipment stores read and write on the connection they
// are given: a second database holds the rows, the program's own stays as it was.
#include <gtest/gtest.h>

#include "common/TempDb.h"
#include "maintenance/MantenimientoEquipoAlmacen.h"
#include "maintenance/OrdenTrabajoAlmacen.h"
#include "platform/services/ClsConexion.h"

namespace qz::test {
namespace {

// The fixture fills a second database, OTRA, with one work order, '001000000009X' complement 0,
// that is neither annulled nor finished. The order has account C1 and equipment EQ9, and its
// single task has 90 in HORAS and no real end date. The fixture also adds the maintenance row of
// EQ9, with HsActuales '100'. It then attaches that database to its own connection, so stores
// built on conexion reach these rows while gConexion() stays on the program's database.
class OtraConexionTest : public ::testing::Test {
protected:
    OtraConexionTest() {
        // VT_MANTENIMIENTOS_PRO is a plain view over V_MA_MANTENIMIENTOS, so reading through the
        // view or writing to the table reaches the same EQ9 row.
        otra.Exec(QStringLiteral(
            "CREATE TABLE V_MV_CPTE (TC NVARCHAR(4), IDCOMPROBANTE NVARCHAR(13), IDCOMPLEMENTO INT, "
            "ANULADA INT, FINALIZADA INT, FECHAFINALIZACION NVARCHAR(20), CUENTA NVARCHAR(10), "
            "MATRICULA NVARCHAR(10), IDTECNICO NVARCHAR(4), CODIGOMANT NVARCHAR(25), KM FLOAT, HS FLOAT);"
            "CREATE TABLE V_MV_CPTETAREAS (ID INTEGER PRIMARY KEY, TC NVARCHAR(4), IDCOMPROBANTE "
            "NVARCHAR(13), "
            "IDCOMPLEMENTO INT, IDTAREA NVARCHAR(4), DESCRIPCION NVARCHAR(50), DESCRIPCIONADICIONAL "
            "NVARCHAR(50), "
            "HORAS INT, USUARIO NVARCHAR(10), IDTECNICO2 NVARCHAR(4), FHPRESENTACION NVARCHAR(20), "
            "FHEMISION NVARCHAR(20), NROEXP NVARCHAR(20), FHENTREGA NVARCHAR(20), FECHAREALFIN NVARCHAR(20));"
            "CREATE TABLE V_MA_MANTENIMIENTOS (CODIGO NVARCHAR(25), HSACTUALES NVARCHAR(10), "
            "TULTMANTENIMIENTO NVARCHAR(20), FHULTIMOMANTENIMIENTO NVARCHAR(20), ULTIMASECUENCIA "
            "NVARCHAR(10));"
            "CREATE VIEW VT_MANTENIMIENTOS_PRO AS SELECT * FROM V_MA_MANTENIMIENTOS;"
            "INSERT INTO V_MV_CPTE VALUES ('OT','001000000009X',0,0,0,NULL,'C1','M1','0001','EQ9',0,150);"
            "INSERT INTO V_MV_CPTETAREAS (TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDTAREA,HORAS) "
            "VALUES ('OT','001000000009X',0,'0001',90);"
            "INSERT INTO V_MA_MANTENIMIENTOS VALUES ('EQ9','100','MP','10/01/2024','0')"));
        // The members are built in declaration order before this body runs, so otra already holds
        // the tables when conexion attaches it under the name OTRA.
        conexion.Adjuntar(otra.conn, QStringLiteral("SQLITE"), QStringLiteral("OTRA"));
    }

    ProgramDb programa{true};
    TempDb otra{QStringLiteral("OTRA")};
    ClsConexion conexion;
    const QString orden = QStringLiteral("001000000009X");
};

TEST_F(OtraConexionTest, WorkOrderStoreReadsAndStampsItsOwnDatabase) {
    OrdenTrabajoAlmacen almacen(conexion);
    // The condition text is built on the program's connection and then used on the other one. Its
    // text has to pick the same header row in OTRA.
    const QString condicion = CondicionOrden(gConexion(), QStringLiteral("OT"), orden, QStringLiteral("0"));
    const auto cabecera = almacen.LeeCabecera(condicion);
    ASSERT_TRUE(cabecera);
    EXPECT_EQ(cabecera->cuenta, "C1");
    EXPECT_EQ(almacen.LeeEquipo(condicion).codigo, "EQ9");
    EXPECT_EQ(almacen.CodigoEquipo(orden, QStringLiteral("0")), "EQ9");
    // The planned minutes come back as the task's HORAS value, 90, in text form.
    EXPECT_EQ(almacen.MinutosPlanificados(orden), QStringLiteral("90"));
    const auto tareas = almacen.LeeTareas(orden, QStringLiteral("0"), QString(), QString());
    ASSERT_EQ(tareas.size(), 1u);
    // The only task starts with FECHAREALFIN null, so the order counts as having an open task.
    // Stamping that task with a date leaves none open.
    EXPECT_TRUE(almacen.QuedanTareasAbiertas(QStringLiteral("OT"), orden));
    almacen.MarcaFinTarea(tareas[0].id, QStringLiteral("15/03/2024"));
    EXPECT_FALSE(almacen.QuedanTareasAbiertas(QStringLiteral("OT"), orden));
    // The program's own connection finds no header, which shows that every read and stamp above
    // touched OTRA only.
    EXPECT_FALSE(OrdenTrabajoAlmacen(gConexion()).LeeCabecera(condicion));
}

TEST_F(OtraConexionTest, NextDailyEntryIsOneOnAnEmptyOrNullTableElseTheLargestPlusOne) {
    // V_MV_DIARIOS is created only in this test, on the other database, after the fixture has
    // attached it.
    otra.Exec(QStringLiteral("CREATE TABLE V_MV_DIARIOS (IDDIARIO INT, TC NVARCHAR(4))"));
    OrdenTrabajoAlmacen almacen(conexion);
    EXPECT_EQ(almacen.ProximoDiario(), 1);
    otra.Exec(QStringLiteral("INSERT INTO V_MV_DIARIOS VALUES (NULL, 'OT')"));
    // A single row with IDDIARIO NULL still yields 1, so a null maximum counts as an empty table.
    EXPECT_EQ(almacen.ProximoDiario(), 1);
    otra.Exec(QStringLiteral(
        "INSERT INTO V_MV_DIARIOS VALUES (41, 'OT'); INSERT INTO V_MV_DIARIOS VALUES (7, 'OT')"));
    // Rows 41 and 7 give 42. The result is the largest value plus one, not the row count plus one
    // and not the last inserted plus one.
    EXPECT_EQ(almacen.ProximoDiario(), 42);
}

TEST_F(OtraConexionTest, EquipmentStoreReadsAndWritesItsOwnDatabase) {
    MantenimientoEquipoAlmacen almacen(conexion);
    EXPECT_EQ(almacen.Dato(QStringLiteral("EQ9"), QStringLiteral("HsActuales")), "100");
    EXPECT_FALSE(almacen.Envia(SentenciaRegistraMantenimiento(
        gConexion(), QStringLiteral("EQ9"), QStringLiteral("300"), QStringLiteral("MP Comun"),
        QStringLiteral("15/03/2024"), QStringLiteral("2"), false)));
    // Envia must give false here, and the progress read back must hold the hours 300 and the date
    // just sent, so the update reached OTRA.
    const auto avance = almacen.LeeAvance(QStringLiteral("EQ9"));
    ASSERT_TRUE(avance);
    EXPECT_EQ(avance->horas, "300");
    EXPECT_EQ(avance->fecha, "15/03/2024");
    // The program's own database has no EQ9 row, so LeeAvance on gConexion() finds nothing.
    EXPECT_FALSE(MantenimientoEquipoAlmacen(gConexion()).LeeAvance(QStringLiteral("EQ9")));
}

}  // namespace
}  // namespace qz::test
