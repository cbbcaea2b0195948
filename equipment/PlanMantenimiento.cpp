#include "equipment/PlanMantenimiento.h"

#include "platform/data/Ado.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/Dialogs.h"
#include "startup/Formatos.h"

namespace qz {

namespace {

// Asks, runs the statement and reports. The statement's failure is read from
// the connection's error list, or from the failure itself when the list has none.
void CompletaEquipos(const QString& pregunta, const QString& sentencia) {
    if (MsgBox(pregunta, vbYesNo | vbDefaultButton1 | vbInformation, QStringLiteral("Aviso al Operador")) !=
        vbYes)
        return;
    const ado::ConnectionPtr conexion = gConexion().Conexion();
    if (conexion) conexion->errors().Clear();
    QString falla;
    bool fallo = false;
    try {
        gConexion().EjecutarSQL(sentencia);
    } catch (const VbError& e) {
        fallo = true;
        falla = e.Description;
    }
    if (conexion && conexion->errors().Count() > 0) {
        if (!fallo) falla = conexion->errors().Item(0).Description;
        fallo = true;
    }
    MsgBox(fallo ? QStringLiteral("Error ") + falla : QStringLiteral("Proceso Finalizado"), vbOKOnly);
}

}  // namespace

QString SentenciaCompletaCliente() {
    return QStringLiteral("update v_ma_mantenimientos ") +
           QStringLiteral(" set cuenta = (select top 1 cuenta from v_mv_cpte where codigomant = codigo )") +
           QStringLiteral(" where cuenta is null or cuenta = ''");
}

QString SentenciaCompletaUltimaVisita() {
    return QStringLiteral("update v_ma_mantenimientos") +
           QStringLiteral(
               " set FhUltimoMantenimiento = (select max(fecha)  from v_mv_cpte where codigomant = codigo "
               "and "
               "substring(idcomprobante,1,4) = '0010') ");
}

void CompletaClienteEquipos() {
    CompletaEquipos(
        QStringLiteral("Este proceso completa el Codigo de Cliente, en todos los mantenimientos sin "
                       "cliente informado, buscando en las ultimas OT"),
        SentenciaCompletaCliente());
}

void CompletaUltimaVisitaEquipos() {
    CompletaEquipos(QStringLiteral("Este proceso completa la fecha de la Ultima Visita, en todos los "
                                   "mantenimientos, obteniendo la fecha de la ultima OT"),
                    SentenciaCompletaUltimaVisita());
}

}  // namespace qz
