// The scheduler's recording, the closing of a work order and a task status
// that replaces another, killed at each of their statements: each leaves its
// tables as before or as after, never half written.
#include <gtest/gtest.h>

#include <cstdio>

#include "ProgramaFixture.h"
#include "common/CorteEnSentencia.h"
#include "maintenance/EstadoTareas.h"
#include "maintenance/FinalizaTareaOT.h"
#include "maintenance/V_MA_MANT.h"
#include "startup/AjustesGlobales.h"
#include "startup/Globales.h"

namespace qz::test {
namespace {

// The same code names the equipment created in the constructor and the work order's CODIGOMANT.
const QString kEquipo = QStringLiteral("EQ-1");
const QString kOrden = QStringLiteral("001000000001X");

class CorteMantenimiento : public ProgramaTest {
protected:
    // The globals are saved before being replaced and put back in the destructor, so later tests
    // see them unchanged.
    CorteMantenimiento() {
        unidad_ = gUNegocio;
        usuario_ = gUsuario;
        gUNegocio = QStringLiteral("1");
        gUsuario = QStringLiteral("tester");
        Pasos({{1, "", "", "A", "250"}, {2, "", "", "B", "500"}, {3, "", "", "C", "", "", "1000"}});
        NuevoEquipo(kEquipo, "100", QDate(2024, 3, 10));
    }
    ~CorteMantenimiento() override {
        gUNegocio = unidad_;
        gUsuario = usuario_;
    }
    QString Archivo() const { return db.folder.File(QStringLiteral("TEST.db")); }
    // Runs on the shared connection with no result set.
    static void Ejecuta(const QString& sql) { gConexion().EjecutarSQL(sql); }

private:
    QString unidad_, usuario_;
};

TEST_F(CorteMantenimiento, ElProgramadorRegistraYFechaEnteroONada) {
    // In the child process the lambda is the work to be cut; the parent walks the cuts over the
    // listed tables, each to be found as before or as after.
    if (EsHijoDeCorte())
        CorteHijo([] {
            QString tipo = QStringLiteral("A");
            ActualizaMantenimiento(kEquipo, QStringLiteral("14/06/2024"), 300, false, tipo);
        });
    RecorreCortes(Archivo(), {QStringLiteral("V_MA_MANTENIMIENTOS")});
}

TEST_F(CorteMantenimiento, CerrarUnaOrdenEsEnteroONada) {
    if (EsHijoDeCorte())
        CorteHijo([] {
            QString mensaje, fecha;
            FinalizaTareaOT(QStringLiteral("OT"), kOrden, QStringLiteral("0"), mensaje, QString(), QString(),
                            fecha);
        });
    // Status '0004' is of type 'F', the one the cut child gives the task.
    Ejecuta("INSERT INTO V_TA_STATUS (CODIGOESTADO,DESCRIPCION,TIPO) VALUES ('0004','Finalizada','F')");
    Ejecuta("INSERT INTO V_TA_TAREAS (IDTAREA,DESCRIPCION) VALUES ('0001','Cambio de aceite')");
    // An open, uncancelled order for the equipment at 300 hours, with two tasks of 90 hours each
    // below.
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,CUENTA,MATRICULA,IDTECNICO,"
                           "CODIGOMANT,KM,HS,ANULADA,FINALIZADA) VALUES ('OT',%1,0,'000001','INT-9','0007',"
                           "%2,0,300,0,0)")
                .arg(TextoSQL(kOrden), TextoSQL(kEquipo)));
    for (const char* tarea : {"0001", "0002"})
        Ejecuta(
            QStringLiteral("INSERT INTO V_MV_CPTETAREAS (TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDTAREA,DESCRIPCION,"
                           "HORAS,USUARIO) VALUES ('OT',%1,0,%2,'Tarea',90,'juan')")
                .arg(TextoSQL(kOrden), TextoSQL(QString::fromLatin1(tarea))));
    // The closing is checked across these five tables together, so a cut may not leave one written
    // and another not.
    RecorreCortes(Archivo(), {QStringLiteral("V_MV_DIARIOS"), QStringLiteral("V_MV_CPTETAREAS"),
                              QStringLiteral("V_MV_CPTE"), QStringLiteral("V_MV_STATUS"),
                              QStringLiteral("V_MA_MANTENIMIENTOS")});
}

// A task's status at a sequence replaces the one stored there: the delete and
// the insert go in one batch.
TEST_F(CorteMantenimiento, UnEstadoQueReemplazaEsEnteroONada) {
    // Each call starts from number 0 and the same date, uses the status code as the observation,
    // and writes at sequence 2.
    auto graba = [](const char* estado) {
        double nro = 0;
        QString observacion = QString::fromLatin1(estado), fecha = QStringLiteral("14/06/2024");
        GrabaEstado(gConexion(), nro, kOrden, QStringLiteral("0001"), QString::fromLatin1(estado),
                    QStringLiteral("000001"), observacion, QStringLiteral("OT"), 2, fecha);
    };
    if (EsHijoDeCorte()) CorteHijo([&] { graba("0004"); });
    // Stores "0002" first, so the child's "0004" replaces a stored status and its delete and
    // insert both get cut.
    graba("0002");
    RecorreCortes(Archivo(), {QStringLiteral("V_MV_STATUS")});
}

}  // namespace
}  // namespace qz::test
