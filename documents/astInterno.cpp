/*
 * Helpers the numbering procedures share: read-only forward lists on a given or the program's
 * connection, a guard turning a null list into an error, zero-padded numbers and an error answer
 * bound to a routine's name.
 */
#include "documents/astInterno.h"

#include "platform/services/ClsConexion.h"
#include "startup/Formatos.h"

namespace qz::ast {

void AbreEn(ClsConexion& cn, const QString& sql, ado::RecordsetPtr& rs) {
    cn.AbrirRecordsetSQL(sql, rs, cn.Conexion(), ado::adOpenForwardOnly, ado::adLockReadOnly);
}

void Abre(const QString& sql, ado::RecordsetPtr& rs) {
    AbreEn(gConexion(), sql, rs);
}

ado::Recordset& Lista(const ado::RecordsetPtr& rs) {
    if (!rs) throw ObjectNotSetError(QStringLiteral("ast"));
    return *rs;
}

QString EnDigitos(double valor, int digitos) {
    // The pattern holds one "0" per digit, so 42 at 6 digits gives "000042".
    return FormateaNumero(valor, QString(digitos, QLatin1Char('0')));
}

QString EnDigitos(const QString& texto, int digitos) {
    return EnDigitos(ValorNumerico(texto), digitos);
}

ErrorReporter Reportero(const QString& rutina) {
    return [rutina](const VbError& e) { return gConexion().ControlaError(e, 18, rutina); };
}

}  // namespace qz::ast
