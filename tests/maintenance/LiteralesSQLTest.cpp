// The literal table over the maintenance subsystem: status movements, the
// closing of work orders, the scheduler, the programme store and its checks.
// No value, typed or read back from a row, ends the literal it goes in.
#include <gtest/gtest.h>

#include "ProgramaFixture.h"
#include "common/LiteralesPrueba.h"
#include "maintenance/EstadoTareas.h"
#include "maintenance/FinalizaTareaOT.h"
#include "maintenance/ProgramaAlmacen.h"
#include "maintenance/ProgramaValidacion.h"
#include "maintenance/V_MA_MANT.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/AjustesGlobales.h"
#include "startup/Globales.h"

namespace qz::test {
namespace {

// A two-digit-year date used by GrabaEstado and FinalizaTareaOT; each call gets its own local copy
// named fecha. The scheduler calls instead take the four-digit form "15/03/2024".
const QString kFecha = QStringLiteral("15/03/24");

// Every setup row goes through the shared gConexion() connection; any result of EjecutarSQL is
// discarded.
void Ejecuta(const QString& sql) {
    gConexion().EjecutarSQL(sql);
}

// A piece of equipment under programme 7, coded with the value.
void EquipoLiterales(const QString& codigo) {
    // Only Codigo comes from the argument, through TextoSQL. The other columns are fixed:
    // programme '7', 100 current hours and last sequence '0'.
    Ejecuta(QStringLiteral("INSERT INTO V_MA_MANTENIMIENTOS (Codigo,HsActuales,FhUltimoMantenimiento,"
                           "UltimaSecuencia,IdMantenimiento,tultmantenimiento) VALUES (") +
            TextoSQL(codigo) + QStringLiteral(",100,'10/01/2024','0','7','anterior')"));
}

// A work order and one open task whose texts all hold the value.
void Orden(const QString& numero, const QString& v) {
    // TextoSQL fills both placeholders. %2 appears four times, so CUENTA, MATRICULA, IDTECNICO and
    // CODIGOMANT all carry the value. The order is type 'OT', complement 0, HS 150, neither
    // annulled nor finished.
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,CUENTA,MATRICULA,IDTECNICO,"
                           "CODIGOMANT,KM,HS,ANULADA,FINALIZADA) VALUES ('OT',%1,0,%2,%2,%2,%2,0,150,0,0)")
                .arg(TextoSQL(numero), TextoSQL(v)));
    // Task '0001' is the one the fixture puts in V_TA_TAREAS. Its four text columns hold the
    // value, and HORAS is 90.
    Ejecuta(QStringLiteral(
                "INSERT INTO V_MV_CPTETAREAS (TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDTAREA,DESCRIPCION,"
                "DESCRIPCIONADICIONAL,HORAS,USUARIO,IDTECNICO2) VALUES ('OT',%1,0,'0001',%2,%2,90,%2,%2)")
                .arg(TextoSQL(numero), TextoSQL(v)));
    // The equipment is coded with the same value placed in CODIGOMANT, so the order's maintenance
    // code matches an existing equipment row.
    EquipoLiterales(v);
}

// The message is a throwaway local. The returned flag is ignored by every table entry.
bool Finaliza(const QString& tc, const QString& numero, const QString& complemento, const QString& tarea,
              const QString& id) {
    QString mensaje, fecha = kFecha;
    return FinalizaTareaOT(tc, numero, complemento, mensaje, tarea, id, fecha);
}

// Each entry pairs a test name with a lambda that feeds v into the arguments of one entry point;
// VerificaLiterales runs it. The status-code entry carries a message string as a third field.
const Constructor kConstructores[] = {
    {"ObtieneEstadoTarea", [](const QString& v) { ObtieneEstadoTarea(gConexion(), v, v, v, v.toFloat()); }},
    {"GrabaEstado",
     [](const QString& v) {
         double numero = 0;
         QString observacion = v, fecha = kFecha;
         GrabaEstado(gConexion(), numero, v, v, QStringLiteral("0002"), v, observacion, v, v.toFloat(),
                     fecha);
     }},
    {"GrabaEstado_codigo_de_estado",
     [](const QString& v) {
         double numero = 0;
         QString observacion, fecha = kFecha;
         // Only the status code receives the value. Fixed or empty texts fill the other arguments,
         // so the value reaches the status lookup alone.
         GrabaEstado(gConexion(), numero, QStringLiteral("X"), QString(), v, QString(), observacion,
                     QStringLiteral("OT"), 0, fecha);
     },
     "El estado informado es inexistente"},
    {"FinalizaTareaOT_orden_entera",
     [](const QString& v) {
         // Number and content are both v, so every text read back from the order's rows holds the
         // value. The task and row ids stay empty.
         Orden(v, v);
         Finaliza(QStringLiteral("OT"), v, QStringLiteral("0"), QString(), QString());
     }},
    {"FinalizaTareaOT_tipo", [](const QString& v) { Finaliza(v, v, QStringLiteral("0"), v, QString()); }},
    {"FinalizaTareaOT_complemento",
     [](const QString& v) {
         // Order 'X' holds only the plain text 'x', so the argument under test is the sole carrier
         // of the value.
         Orden(QStringLiteral("X"), QStringLiteral("x"));
         Finaliza(QStringLiteral("OT"), QStringLiteral("X"), v, QString(), QString());
     }},
    {"FinalizaTareaOT_tarea",
     [](const QString& v) {
         Orden(QStringLiteral("X"), QStringLiteral("x"));
         Finaliza(QStringLiteral("OT"), QStringLiteral("X"), QStringLiteral("0"), v, QString());
     }},
    {"FinalizaTareaOT_fila",
     [](const QString& v) {
         Orden(QStringLiteral("X"), QStringLiteral("x"));
         Finaliza(QStringLiteral("OT"), QStringLiteral("X"), QStringLiteral("0"), QStringLiteral("0001"), v);
     }},
    {"ActualizaMantenimiento",
     [](const QString& v) {
         EquipoLiterales(v);
         QString tipo = v;
         // The boolean is the only difference from the next entry, which passes true.
         ActualizaMantenimiento(v, QStringLiteral("15/03/2024"), 100, false, tipo);
     }},
    {"ActualizaMantenimiento_solo_secuencia",
     [](const QString& v) {
         EquipoLiterales(v);
         QString tipo = v;
         ActualizaMantenimiento(v, QStringLiteral("15/03/2024"), 100, true, tipo);
     }},
    {"ObtieneSecuenciaAplicable",
     [](const QString& v) {
         EquipoLiterales(v);
         QString tipo = v, coincidente;
         ObtieneSecuenciaAplicable(v, v, tipo, true, coincidente);
     }},
    {"CalculaProximosMantenimientos",
     [](const QString& v) {
         EquipoLiterales(v);
         QString programa;
         // Run first with an empty programme argument, then with the value, so both inputs are
         // exercised.
         CalculaProximosMantenimientos(v, programa);
         programa = v;
         CalculaProximosMantenimientos(v, programa);
     }},
    {"ObtieneProximaSecuencia",
     [](const QString& v) {
         QString tipo = v, ultimaLeida = v, distancia;
         // The value swaps position between the two calls: first the fixture's kPrograma with v
         // second, then v as the programme with an empty second argument.
         ObtieneProximaSecuencia(kPrograma, v, tipo, v, ultimaLeida, distancia, QStringLiteral("15/03/2024"));
         ObtieneProximaSecuencia(v, QString(), tipo, v, ultimaLeida, distancia, QStringLiteral("15/03/2024"));
     }},
    {"ProgramaAlmacen_lee",
     [](const QString& v) {
         ProgramaAlmacen(gConexion()).ExistePrograma(v);
         // The delete statement is built and handed to Anota rather than run on the connection
         // here.
         Anota(SentenciaBorraPrograma(gConexion(), v));
         ProgramaAlmacen(gConexion()).LeePrograma(v);
     }},
    {"ProgramaAlmacen_graba",
     [](const QString& v) {
         LineaPaso linea;
         // Every field of the step line, and four fields of the header, hold v before the
         // statements are built and sent.
         linea.fill(v);
         const QStringList sentencias =
             SentenciasGrabacion(gConexion(), v, {v, v, v, v, true}, {linea}, true);
         ProgramaAlmacen(gConexion()).EnviaLote(sentencias);
     }},
    {"ProgramaValidacion",
     [](const QString& v) {
         Anota(BusquedaDeTag(QStringLiteral("Campo"), v)->sql);
         // The empty third argument in the first check and v in the second cover both forms.
         VerificaCampo(QStringLiteral("Tabla"), v, QString(), {});
         VerificaCampo(QStringLiteral("Campo"), v, v, {});
     }},
};

class LiteralesSQL : public ProgramaTest, public ::testing::WithParamInterface<Constructor> {
protected:
    // The previous global unit and user are kept in const members before being overwritten, so the
    // destructor can restore them for later tests.
    LiteralesSQL() : unidad_(gUNegocio), usuario_(gUsuario) {
        gUNegocio = QStringLiteral("1");
        gUsuario = QStringLiteral("tester");
        // Status '0002' is the code the GrabaEstado entry passes.
        Ejecuta("INSERT INTO V_TA_STATUS (CODIGOESTADO,DESCRIPCION,TIPO) VALUES ('0002','En curso','C')");
        Ejecuta("INSERT INTO V_TA_STATUS (CODIGOESTADO,DESCRIPCION,TIPO) VALUES ('0004','Finalizada','F')");
        Ejecuta("INSERT INTO V_TA_TAREAS (IDTAREA,DESCRIPCION) VALUES ('0001','Cambio de aceite')");
        // Two programme steps are inserted through the base fixture's Pasos.
        Pasos({{1, "0", "100", "MP Comun", "", "", ""}, {2, "", "", "MP Mensual", "", "1", ""}});
    }
    ~LiteralesSQL() override {
        gUNegocio = unidad_;
        gUsuario = usuario_;
    }

    BaseGrabada grabada{db.folder.File(QStringLiteral("TEST.db"))};
    const QString unidad_, usuario_;
};

// Runs once per table entry.
TEST_P(LiteralesSQL, UnValorNoTerminaSuLiteral) {
    VerificaLiterales(GetParam());
}

// googletest requires parameter names to be unique and made of letters, digits and underscores, so
// every nombre must meet that.
INSTANTIATE_TEST_SUITE_P(Mantenimiento, LiteralesSQL, ::testing::ValuesIn(kConstructores),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace qz::test
