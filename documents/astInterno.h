#pragma once
// What the numbering module's procedures share: SQL literals, the lists they
// open, numbers written with a fixed count of digits and their error answer.
#include <QString>

#include "platform/data/Ado.h"
#include "platform/services/ErrorAnswer.h"

namespace qz {
class ClsConexion;
}

namespace qz::ast {

// Opens a forward-only, read-only list on the connection given; Abre on the live one.
void AbreEn(ClsConexion& cn, const QString& sql, ado::RecordsetPtr& rs);
void Abre(const QString& sql, ado::RecordsetPtr& rs);

// The list an open filled. One whose open failed and was passed over (answer
// 5) is no list: an unset object (91), one more failure to answer.
ado::Recordset& Lista(const ado::RecordsetPtr& rs);

// A number with `digitos` digits and leading zeros; a text is read by its leading number.
QString EnDigitos(double valor, int digitos);
QString EnDigitos(const QString& texto, int digitos);

// The largest entry NUMERO of MV_ASIENTOS for the type, branch and letter, as
// "ULTIMO" (read-only list on the connection given).
void AbreUltimoNumeroAsentado(ClsConexion& cn, const QString& TC, const QString& Sucursal,
                              const QString& Letra, ado::RecordsetPtr& rs);

// The connection component's error answer under the routine's name.
ErrorReporter Reportero(const QString& rutina);

}  // namespace qz::ast
