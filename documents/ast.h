#pragma once
// The numbering module of the document engine: document books, the proposed
// number of a new document by its type, invoice letters and the numbers of
// accounting entries. Arguments taken by reference are read back by callers.
// Numbers are proposed, never reserved: they are recorded when a document is saved.
#include <QString>
#include <QVariant>
#include <cstdint>
#include <vector>

#include "documents/AvisoOperador.h"
#include "platform/services/ErrorAnswer.h"

namespace qz {
class ClsConexion;
}

namespace qz::ast {

// The book last chosen (or last matched when a number is checked against its
// book); 0 until one is, and never reset.
extern std::int16_t TalonarioEnUso;

// ---- Books ----------------------------------------------------------------

// Chooses the first book of the type (in book order) that has numbers left and
// has not expired on `Fecha` ("" tests no expiry). `Sucursal` or `Letra`
// starting with "*" choose the books by default branch or by letters. On a
// choice: branch in four digits, next number and last number in eight,
// `PermiteModificar`, `TalonarioEnUso`. A type without books gives "1", "1",
// "X"; when every book is used up the user is told and the number stays.
void Obtener_Nro_Comprobante_Contable(QString& TC, QString& Sucursal, QString& Numero, QString& Letra,
                                      bool& PermiteModificar, QString& Fecha, QString& UNegocio,
                                      QString& NumeroHasta);
// The same, the books used up told to `Avisa` instead of a box.
void EligeTalonario(QString& TC, QString& Sucursal, QString& Numero, QString& Letra, bool& PermiteModificar,
                    QString& Fecha, QString& UNegocio, QString& NumeroHasta, const Avisador& Avisa);

// ---- Proposed number by type ------------------------------------------------

// The type whose books `TC` shares (configuration "NUM_" + type), else `TC` as given.
QString ObtieneTcNumeracion(QString TC);

// "C" unless the issuer's condition reads 1; then "A" for a customer's
// condition up to 2, "B" above.
QString LetraComprobante(QString& CondicionEmisor, QString& CondicionCliente);

// The number the type's book offers; with `Verificar` moved past the stored
// documents of the same branch and letter, as the type's store says.
// `Auxiliar` is not used. `TC` comes back as it was passed.
void Obtener_Nro_Comprobante(QString& TC, QString& Sucursal, QString& Numero, QString& Letra,
                             bool& PermiteModificar, bool& Verificar, QString& Auxiliar, QString& UNegocio);
// The same, the books used up told to `Avisa` instead of a box, in their place
// before the check's own answers (the engine's form).
void ProponeNumero(QString& TC, QString& Sucursal, QString& Numero, QString& Letra, bool& PermiteModificar,
                   bool& Verificar, QString& Auxiliar, QString& UNegocio, const Avisador& Avisa);

// ---- Accounting entries -------------------------------------------------------
// Read on the connection given (astAsientos.cpp); the forms without one read
// on the program's connection and answer a failing step with the connection's
// error box under their routine's name (astAsientosPrograma.cpp).

// Whether the document has an accounting entry (with a line of `Cuenta` when
// not ""); `Asiento` then receives "mm - nnnnnn". Purchase orders ("OC") have
// none. Traps nothing.
bool ObtieneAsientoComprobante(ClsConexion& cn, QString& TC, QString& Sucursal, QString& Numero,
                               QString& Letra, QString& Asiento, QString& Cuenta, bool SinBloqueo = false);
bool ObtieneAsientoComprobante(QString& TC, QString& Sucursal, QString& Numero, QString& Letra,
                               QString& Asiento, QString& Cuenta, bool SinBloqueo = false);

// The registration type (sub-journal) of a document type; four blanks when
// none. A failing step goes to `responde`; without one the failure reaches
// the caller.
QString ObtieneTipoRegCont(ClsConexion& cn, QString& TC, const ErrorReporter& responde = nullptr);
QString ObtieneTipoRegCont(QString& TC);

// The next entry number of a month, period and registration type (blank: the
// entries without one). A failing step goes to `responde`; without one the
// failure reaches the caller.
std::int32_t ProximoNumeroAsiento(ClsConexion& cn, const QVariant& Mes, const QVariant& Periodo,
                                  const QVariant& TipoReg, const ErrorReporter& responde = nullptr);
// The posting's public form.
std::int32_t ValidaTCRegistraciones(QVariant& Mes, QVariant& Periodo, QVariant& TipoReg);

// Prints one accounting entry of a document through the report component:
// the plain layout "Asientos" or, with CentroCosto, "AsientoCCosto"; to the
// screen or to the printer.
void ImprimeAsiento(QString& TC, QString& Sucursal, QString& Numero, QString& Letra, QString& Mes,
                    QString& NumeroAsiento, QVariant& Periodo, bool& CentroCosto, bool& EnPantalla);

// One entry of a document as its print names it, each value as text.
struct AsientoDeComprobante {
    QString mesOperativo, numeroAsiento, periodo;
};

// The entries of the document (type; branch, number and letter in one text)
// dated `Fecha`, one per entry, read on the connection given.
std::vector<AsientoDeComprobante> AsientosDelComprobante(ClsConexion& conexion, const QString& TC,
                                                         const QString& IdComprobante, const QString& Fecha);

// ---- Checking and recording a used number -----------------------------------

// Whether `Numero` may be used in a book of the type, branch and letter: letter
// one of A, B, C, E, R, X, M ("" becomes "X"), book configured, range not
// expired on `Fecha` ("" tests no expiry), number within the range. Leaves the
// book holding the number in `TalonarioEnUso`; a refusal's reasons go to
// `Mensaje`, "" when the number passes. Traps nothing.
bool ValidaNumeracionComprobante(QString& TC, QString& Sucursal, QString& Numero, QString& Letra,
                                 QString& Mensaje, QString& Fecha);

// Records `Numero` (the used number plus one) as the next number of the book
// that holds it. With `SoloSentencia` the book is not written: the update and,
// for accounting books, purchase orders or `ForzarControl`, the insert of the
// control row are appended to `Sentencia` for the caller's save script.
void ActualizaNumeracionComprobante(QString& TC, QString& Sistema, QString& Sucursal, QString& Numero,
                                    QString& Letra, bool& SoloSentencia, QString& Sentencia,
                                    bool& ForzarControl, bool& OmitirActualizacion);

}  // namespace qz::ast
