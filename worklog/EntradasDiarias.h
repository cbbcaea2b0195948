#pragma once
// The daily entries of a work order as the entry form lists and reopens them:
// the cell texts of a stored row and the closing data (finish date, hours,
// km) of one stored entry. The rows come from worklog/DiariosAlmacen.
#include <QString>
#include <QStringList>

#include "platform/data/Ado.h"

namespace qz {

// A column's value as text where the entry cannot do without it: a Null
// raises 94 (invalid use of Null).
QString TextoRequerido(ado::Recordset& rs, const char* columna);
// A column's value as text, a Null giving "".
QString TextoNulable(ado::Recordset& rs, const char* columna);
// The stored minutes as the hours text with the given separator; a Null raises 94.
QString TiempoDeEntrada(ado::Recordset& rs, const QString& separador);

struct CierreEntrada {
    QString FechaFin, Hs, km;  // null-safe texts
};
// The closing data of the entry in `rs`.
CierreEntrada CierreDe(ado::Recordset& rs);

// The columns of the entry in `rs` that its save writes, as texts: what the
// save compares with the entry the form showed.
QStringList FotoEntrada(ado::Recordset& rs);

}  // namespace qz
