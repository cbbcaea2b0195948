#pragma once
// The SQL literals of the program. A value reaches a statement only through
// one of these; all of them are made by the connection's FormatoSQL.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace qz {

// A quoted text, apostrophes doubled (never dropped).
QString TextoSQL(const QString& texto);
// The same, or the word NULL for a blank text (an optional code or name).
QString TextoONuloSQL(const QString& texto);
// A bare number. Null and "" give 0; anything that is not a finite number
// ("inf", "nan", "1e999", any other text) raises error 13.
QString NumeroSQL(const QVariant& numero);
// The code brought to its stored width by FormatoCodigo, then quoted (a
// master code trimmed first: CodigoAlmacenado in ClsUtil.h).
QString CodigoSQL(const QString& codigo, int ancho);
// A quoted date, day first as the server reads its date texts; a time of day
// other than midnight is kept.
QString FechaSQL(const QDate& fecha);
QString FechaSQL(const QDateTime& fecha);

}  // namespace qz
