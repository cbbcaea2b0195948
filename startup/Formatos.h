#pragma once
// Value, date and time helpers shared by every subsystem: the text-to-Boolean
// rule, the date and time format texts and the one formatter that applies
// them, money texts, the hours-and-minutes text, typed field assignment, the
// working date and a wait that keeps the user interface alive.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/data/Ado.h"
#include "platform/data/VbError.h"

class QAbstractItemModel;

namespace qz {

// ---- Texts and numbers ----------------------------------------------------

// "TRUE"/"VERDADERO"/"1"/"SI"/"S" (default False) or "FALSE"/"FALSO"/"0"/"NO"/"N"
// (default True) turn the default over; the text is upper-cased, not trimmed.
bool ValorLogico(const QString& texto, bool porDefecto);

// The leading number of a text, read as a number literal is ("." decimal
// point, blanks skipped, 0 when there is none).
double ValorNumerico(const QString& texto);

// The strict reading of a number (as the system's number format reads one,
// see LeeNumero): a text that is not a number raises 13 (type mismatch).
// The other two readings are ValorNumerico above and gUtil().TextoADoble.
double NumeroEstricto(const QString& texto);

// The program's conversion to a whole number: the nearest one, halves to the
// even one; a value outside the type's range raises 6 (overflow).
template <class Entero>
Entero EnteroPar(double valor) {
    const double r = std::nearbyint(valor);
    // The bound above is max + 1, which a double holds exactly (max itself it
    // may not: for 64 bits it rounds up to 2^63, which no such type holds).
    if (!(r >= static_cast<double>(std::numeric_limits<Entero>::min()) &&
          r < static_cast<double>(std::numeric_limits<Entero>::max() / 2 + 1) * 2.0))
        throw OverflowError(QStringLiteral("Formatos"));
    return static_cast<Entero>(r);
}

// A number through a mask of "#", "0", "," and ".": "0" forces a digit, ","
// groups thousands, the count of "0" after "." fixes the decimals. Uses the
// locale's decimal and thousands separators.
QString FormateaNumero(double valor, const QString& mascara);

// Amount text with a count of decimals: -3 the text unchanged, -1 the
// configured count, 0 the locale's currency digits, -2 none. Ties round to even.
QString FmtMoneda(const QString& monto, int decimales, bool miles);

// ---- Dates and times ------------------------------------------------------

// The format texts of stored stamps and SQL literals (day first, two-digit year, 24 h).
QString FormatoFechaHora();  // "dd/mm/yy hh:mm"
QString FormatoFecha();      // "dd/mm/yy"
QString FormatoHora();       // "hh:mm"

// The one date formatter: applies a format text of d, dd, m, mm, yy, yyyy, h,
// hh, n, nn, s, ss ("mm" after an hour is minutes), "/" and ":" standing for
// the date and time separators.
QString FormateaFecha(const QDateTime& fecha, const QString& formato);

// Reads a date, a date and time, or a time of day as the program writes and
// users type them (day first; also the database's "yyyy-mm-dd hh:mm:ss").
// Two-digit years 00-49 are 20xx, as the database reads them. Invalid when the
// text is none of these.
QDateTime LeeFecha(const QString& texto);
inline bool EsFechaValida(const QString& texto) {
    return LeeFecha(texto).isValid();
}

// Whether the database can store the day: a server's datetime runs from the
// year 1753 to 9999, so a date the program writes stays within them.
bool EsFechaGuardable(const QDate& fecha);

// The database server's date and time; the configured day or the local time
// when the server gives none.
QDateTime FechaOperativa();

// ---- Hours and minutes ----------------------------------------------------

// Minutes of a time text: a time of day, the two texts when it is blank, else
// hours and minutes split on the first ":" (whatever the configured separator).
double HoraAMinutos(const QString& hora, const QString& horas, const QString& minutos, bool soloTexto);

// Whole minutes as the hours-and-minutes text with the configured separator
// ("." gives decimal hours and leaves the out arguments untouched). A fraction
// of a minute halves to the even minute; a negative count shows its sign on
// each part ("-01:-30"), unlike the reports (see HorasYMinutos).
QString MinutosAHora(double minutos, int* horas = nullptr, int* resto = nullptr);
// The configured separator of hours and minutes (":" when none is set).
QString SeparadorHora();
// The same text with a separator read once beforehand, for a list of many times.
QString MinutosAHoraCon(double minutos, const QString& separador, int* horas = nullptr, int* resto = nullptr);

// ---- Records and lookups --------------------------------------------------

// Stores a text into a field by the field's type; brackets leave the name.
void AsignaValorCampo(ado::Recordset& rs, QString& campo, const QString& valor);

// The status code of kind "F" (final).
QString CodigoEstadoFinal();

// ---- Waiting and the system time ------------------------------------------

// Waits `milisegundos` of elapsed time while window events keep running.
void Espera(int milisegundos);

struct HoraSistema {
    short wYear = 0, wMonth = 0, wDayOfWeek = 0, wDay = 0, wHour = 0, wMinute = 0, wSecond = 0,
          wMilliseconds = 0;
};
// The present time in UTC (day of week 0 = Sunday).
void LeeHoraSistema(HoraSistema& hora);

// ---- Lists, grids and files -----------------------------------------------

struct NombreValor {
    QString Nombre;
    QString Valor;
};
// Names with a value each, filled by the document engine.
extern std::vector<NombreValor> gListaNombres;
// First index whose name (characters 255 and 0 removed, trimmed) equals the
// trimmed name without regard to case; -1 when none.
int IndiceNombre(const QString& nombre);

// Empties the cells of a grid row from `primeraColumna` to the last column.
void LimpiaFilaGrilla(QAbstractItemModel& grilla, int fila, int primeraColumna);

// The text without the characters 0, 255 and line feed, trimmed.
QString LimpiaTexto(const QString& texto);

// True when the file can be opened for reading.
bool ExisteArchivo(const QString& ruta);

// Position (from 1) of the first column whose trimmed header equals the
// trimmed text without regard to case; the column count plus 1 when none.
int IndiceColumnaListView(const QString& encabezado, const QAbstractItemModel& lista);

// First index from `inicio` whose element equals the text without regard to case; -1 when none.
int BuscaEnArray(const QStringList& lista, const QString& texto, int inicio);

}  // namespace qz
