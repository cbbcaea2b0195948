#pragma once
// What the row steps of one print run share: the connection and the stores
// on it, the call's parameters, the current document's key texts and filter,
// and the one failure handler that retries, skips or leaves every statement
// of the run.
#include <QString>
#include <cstdint>

#include "platform/data/Ado.h"
#include "platform/services/ErrorAnswer.h"
#include "printing/DatosImpresionAlmacen.h"
#include "printing/ImpresionAlmacen.h"
#include "startup/SentenciasSQL.h"

namespace qz {

class ClsConexion;

class ContextoImpresion {
public:
    ContextoImpresion(ClsConexion& conexion, QString tc, std::int16_t lineasSeccion, QString filtroTarea);

    // The run's connection, the print table it fills and the documents it reads.
    ClsConexion& Conexion;
    ImpresionAlmacen Filas;
    DatosImpresionAlmacen Datos;

    // Parameters of the call (the type already in its stored form).
    QString TC;
    std::int16_t LineasSeccion;
    QString FiltroTarea;
    // Read once per call: work orders print no hours.
    bool OcultaImportesOT = false;

    // The current document: its row of V_MV_CPTE, key texts and condition.
    ado::RecordsetPtr Documento;
    QString Sucursal, Numero, Letra, Complemento;
    QString FiltroDocumento;
    QString ImporteEnLetrasDocumento;
    ado::RecordsetPtr Observaciones;  // header and footer observation, one recordset for both

    // Runs one statement under the run's handler; false once the run has left.
    template <class Fn>
    bool Paso(Fn&& paso) {
        return errores_.Step(std::forward<Fn>(paso));
    }
    bool Salio() const { return errores_.Left(); }

    // Closes the record set after a walk that was not left.
    void Cierra(ado::RecordsetPtr& rs);

    // The station text as the rows carry it: machine name, "|", Windows user,
    // as reported (neither trimmed nor upper-cased).
    static QString Estacion();
    // Branch, number and letter joined as they stand.
    QString Comprobante() const;
    // The key of the current document's rows.
    ClaveFilaImpresion Clave() const;
    // Starts gCamposValores afresh with the key pairs and the row kind of a
    // field-list row (the complement a bare number).
    void IniciaFila(const QString& tipo) const;
    // Appends one pair to gCamposValores; each value is a statement of its
    // own, so that a value passed over after a failure leaves its column to
    // the table's default.
    template <class Fn>
    void Par(const char* columna, Fn&& valor) {
        Paso([&] { gCamposValores.push_back({QString::fromLatin1(columna), valor()}); });
    }
    // One row of the pairs of gCamposValores, which it empties.
    bool InsertaFila();

private:
    ErrorAnswer errores_;
};

// Whether the recordset holds no row; one that was never opened (its opening
// failed and was passed over) counts as empty.
bool SinFilas(const ado::RecordsetPtr& rs);
bool AlFinal(const ado::RecordsetPtr& rs);
// The field as text ("" for Null).
QString Campo(const ado::RecordsetPtr& rs, const QString& nombre);
// A currency amount (rounded to four decimals) in its plain text form: the
// locale's decimal separator, no grouping, no trailing zeros.
QString TextoMoneda(double monto);

}  // namespace qz
