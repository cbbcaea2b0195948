#pragma once
// Whether a typed value fits the column it is stored in, by the column's ADO
// type: the forms check it before a save, so that a value the table cannot
// hold is refused by name instead of coming back as the database's error.
#include <QString>
#include <QtGlobal>
#include <optional>

namespace qz {

// The numbers a column takes. The integer kinds up to 32 bits take the whole
// numbers of their size; the others (float, real, money, decimal) the amounts
// the program reads its numbers as (TextoAMoneda: four decimals over 64 bits),
// which a message names by their whole part; a 64-bit integer takes the whole
// numbers of that range.
struct RangoNumerico {
    qint64 minimo = 0;
    qint64 maximo = 0;
    bool entero = false;
};

// The range of a number column of that ADO type; none for a column of no number.
std::optional<RangoNumerico> RangoDeColumna(int tipoAdo);

// Whether the number lies in the range, and is whole when the range asks it.
bool CabeEnRango(const RangoNumerico& rango, double valor);

// What a number of the range is, as a message names it:
// "un número entero entre -2147483648 y 2147483647".
QString NumeroDelRango(const RangoNumerico& rango);

// What a typed value must be to fit its column of that ADO type: "" when it
// fits (a blank value always does: it stores Null or is left out), else the
// kind the message names ("un número", the number of the range, "una fecha",
// "Sí o No (1 o 0)"; a date the database cannot store "una fecha del
// 01/01/1753 al 31/12/9999"). Numbers are read as the save reads them (LeeNumero).
QString TipoQueNoCabe(int tipoAdo, const QString& valor);

// How many characters a text column counts of a text, as the servers count
// them: UTF-16 units, the trailing blanks they drop left out.
qsizetype LargoEnColumna(const QString& texto);
// The refusal of a text longer than its text column of `ancho` characters, in
// the user's words, naming the field and the column's length: "El campo "X"
// admite hasta 50 caracteres y tiene 300; no se grabó nada." Nothing when the
// text fits or the column has no size (0 or less).
std::optional<QString> TextoQueNoCabe(const QString& campo, const QString& texto, long ancho);

// The refusal of a date the database cannot store (a server's datetime runs
// from 1753 to 9999), naming the field and the date as read: "El campo "X"
// admite fechas del 01/01/1753 al 31/12/9999 y tiene 31/12/1752; no se grabó
// nada." Nothing when the date fits, or when the text is no date at all (the
// box's own check names that).
std::optional<QString> FechaQueNoCabe(const QString& campo, const QString& texto);

}  // namespace qz
