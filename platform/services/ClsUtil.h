#pragma once
// The suite's utility component: text, number and path conversions, the
// enciphering of INI values and the forms' error dialog.
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/data/VbError.h"

namespace qz {

namespace ado {
class Field;
class Recordset;
}  // namespace ado

class ClsUtil {
public:
    // Null and empty give "".
    QString ValorATexto(const QVariant& value) const;
    // The number a text holds, as currency (four decimals); "" and non-numbers give 0.
    // `ok`, when given, tells a text that holds no number from one that reads as 0
    // (a blank text reads as 0).
    double TextoAMoneda(const QString& text, bool* ok = nullptr) const;
    // The same reading as a floating number, without the rounding to four decimals.
    double TextoADoble(const QString& text, bool* ok = nullptr) const;
    // Whether the value equals one of the list, without regard to case.
    bool EstaEnLista(const QString& value, const QStringList& list) const;
    QString RecortaTexto(const QString& text, int length) const;
    // The text left-aligned in exactly `width` characters: padded with blanks or cut.
    QString AjustaAncho(const QString& text, int width) const;
    QString QuitaCaracteres(const QString& text, const QString& c1, const QString& c2 = {},
                            const QString& c3 = {}) const;
    // The text without any occurrence of one or two characters (the first of each).
    QString ExtraeToken(const QString& text, const QString& c1, const QString& c2 = {}) const;
    // A free text for an SQL string literal: returned as it is. Doubling the
    // apostrophes here would make a text saved through a recordset grow on every
    // save and spoil RTF's "\'xx" escapes; the literal itself is FormatoSQL's job.
    QString TextoParaSQL(const QString& text) const;
    QString Reemplazar(const QString& text, const QString& find, const QString& replacement) const;
    int CantidadPalabras(const QString& text) const;
    QString FormatoCodigo(const QString& code, int width) const;
    // A fixed-width field's text without its trailing blanks and NULs.
    QString LimpiaCadenaFija(const QString& text) const;
    QString NormalizaRuta(const QString& folder) const;
    // Joins a folder and a file name with exactly one separator ("/" or "\" both count).
    QString UneRuta(const QString& folder, const QString& file) const;
    QString Encripta(const QString& text) const;
    QString Desencripta(const QString& text) const;
    // The calendar dialog (through the dialog service): the chosen date as
    // "dd/mm/yyyy", "" when nothing was chosen.
    QString PideFecha() const;
    // The forms' error dialog; returns the error answer.
    int ManejaError(const VbError& error, int style = 18, const QString& routine = QString()) const;
};

ClsUtil& gUtil();

// A number taken as a currency amount: four decimals, a half going to the even
// unit, as the currency type converts. Every amount the program rounds to
// money goes through here, so one document never rounds two ways.
double RedondeaMoneda(double valor);

// The width at which article and equipment codes are stored.
constexpr int kAnchoCodigoMaestro = 25;

// A code as it is written and as it is looked up: trimmed, then brought to
// its width by FormatoCodigo. One rule for both, or a digit code written
// right-aligned is never found again by the code the user types.
QString CodigoAlmacenado(const QString& codigo, int ancho);

// A value that holds nothing: invalid or Null.
bool EsNulo(const QVariant& valor);
// A column of the current row as ValorATexto writes it ("" for Null).
QString TextoDeCampo(const ado::Field& campo);
QString TextoDeCampo(ado::Recordset& rs, const QString& columna);
// A column of the current row as a number (Null reads as 0).
double NumeroDeCampo(ado::Recordset& rs, const QString& columna);

}  // namespace qz
