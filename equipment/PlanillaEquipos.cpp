#include "equipment/PlanillaEquipos.h"

#include "equipment/EquiposLogica.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ErrorAnswer.h"
#include "startup/Configuracion.h"
#include "startup/Globales.h"

namespace qz {

QString ConsultaGuardada() {
    return Cfg(ClaveConsultaPlanilla(gUsuario));
}

void GuardaConsultaPlanilla(const QString& texto) {
    GrabaDfg(ClaveConsultaPlanilla(gUsuario), texto, QString(), false, QStringLiteral("DATOS"), true);
}

PruebaSentencia ProbarSentencia(const QString& sql) {
    ado::RecordsetPtr rs;
    long long afectados = 0;
    PruebaSentencia prueba;
    try {
        gConexion().EjecutarSQL(sql, &afectados, &rs);
    } catch (...) {
        // A refusal is read from the connection's error list below; a failure
        // that left no entry there (no connection) is told by itself.
        prueba.Correcta = false;
        prueba.Error = AsVbError(std::current_exception()).Description;
    }
    if (const ado::ConnectionPtr conexion = gConexion().Conexion();
        conexion && conexion->errors().Count() > 0) {
        prueba.Correcta = false;
        prueba.Error = conexion->errors().Item(0).Description;
    }
    if (rs) gConexion().CerrarRecordset(rs);
    rs.reset();
    return prueba;
}

}  // namespace qz
