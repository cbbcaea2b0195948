#pragma once
// The SQL literals of the program. A value reaches a statement only through
// one of these; all of them are made by a connection's FormatoSQL. A store
// makes its literals on the connection it was given; the short forms are the
// same makers on the program's connection, for the code that is no store.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace qz {

class ClsConexion;

// A quoted text, apostrophes doubled (never dropped).
QString TextoSQL(const ClsConexion& cn, const QString& texto);
// The same, or the word NULL for a blank text (an optional code or name).
QString TextoONuloSQL(const ClsConexion& cn, const QString& texto);
// A bare number. Null and "" give 0; anything that is not a finite number
// ("inf", "nan", "1e999", any other text) raises error 13.
QString NumeroSQL(const ClsConexion& cn, const QVariant& numero);
// The code brought to its stored width by FormatoCodigo, then quoted (a
// master code trimmed first: CodigoAlmacenado in ClsUtil.h).
QString CodigoSQL(const ClsConexion& cn, const QString& codigo, int ancho);
// A quoted date, day first as the server reads its date texts; a time of day
// other than midnight is kept.
QString FechaSQL(const ClsConexion& cn, const QDate& fecha);
QString FechaSQL(const ClsConexion& cn, const QDateTime& fecha);

// The same on the program's connection (gConexion).
QString TextoSQL(const QString& texto);
QString TextoONuloSQL(const QString& texto);
QString NumeroSQL(const QVariant& numero);
// A number read from the database, to find that same value again: a whole
// number held as one with all its digits, any other finite number with the
// 17 significant digits that read back to it. NumeroSQL's 15 would name
// another value (a key past 10^15, a fraction). The embedded engine reads
// 17 digits below 1e-290 as a neighbour: there such a number is its whole
// significand divided by powers of two, which is exact. An infinity, which
// the embedded engine may hold, there as a number it reads as that infinity
// (9e999, -9e999). The rest as NumeroSQL.
QString NumeroExactoSQL(const QVariant& numero);
// A text read from the database, to find that same value again: TextoSQL,
// but a text holding a NUL, which no statement text may hold, is written on
// the embedded engine as the text of its bytes.
QString TextoExactoSQL(const QString& texto);
// A text stored as these bytes, which are not UTF-8 (another program wrote
// them), to find that same value again: on the embedded engine the text of
// those very bytes; elsewhere TextoSQL of what UTF-8 reads in them.
QString TextoExactoSQL(const QByteArray& bytes);
// Bytes as a blob literal: X'hex' on the embedded engine, 0xhex on a server,
// HEXTORAW('hex') on Oracle.
QString BlobSQL(const QByteArray& bytes);
QString CodigoSQL(const QString& codigo, int ancho);
QString FechaSQL(const QDate& fecha);
QString FechaSQL(const QDateTime& fecha);

}  // namespace qz
