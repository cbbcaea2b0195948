// The accounting-entry reads in the forms the engine's callers have always
// used: on the program's connection, a failing step answered by the
// connection's error box under the routine's name.
#include "documents/ast.h"
#include "documents/astInterno.h"
#include "platform/services/ClsConexion.h"

namespace qz::ast {

bool ObtieneAsientoComprobante(QString& TC, QString& Sucursal, QString& Numero, QString& Letra,
                               QString& Asiento, QString& Cuenta, bool SinBloqueo) {
    return ObtieneAsientoComprobante(gConexion(), TC, Sucursal, Numero, Letra, Asiento, Cuenta, SinBloqueo);
}

QString ObtieneTipoRegCont(QString& TC) {
    return ObtieneTipoRegCont(gConexion(), TC, Reportero(QStringLiteral("ObtieneTipoRegCont$")));
}

std::int32_t ValidaTCRegistraciones(QVariant& Mes, QVariant& Periodo, QVariant& TipoReg) {
    return ProximoNumeroAsiento(gConexion(), Mes, Periodo, TipoReg,
                                Reportero(QStringLiteral("ValidaTCRegistraciones")));
}

}  // namespace qz::ast
