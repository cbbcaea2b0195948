#pragma once
// Storage of the per-station print table Aux_MV_Cpte (the rows a document
// prints, written one statement per row, so that a row passed over after a
// failure leaves the others) and of the report mapping TA_REPORTES. Every
// value goes in as a literal; the statements run on the connection it is given.
#include <QString>
#include <QStringList>
#include <optional>

#include "startup/SentenciasSQL.h"

namespace qz {

class ClsConexion;

// The key every row of a document carries: station, type, branch + number +
// letter and complement, as the print run holds them.
struct ClaveFilaImpresion {
    QString estacion, tc, comprobante, complemento;
};

class ImpresionAlmacen {
public:
    explicit ImpresionAlmacen(ClsConexion& conexion) : conexion_(conexion) {}

    // Deletes the rows of the station (trimmed); other stations keep theirs.
    void BorraFilasEstacion(const QString& estacion);
    // The header row (kind "") with the header observation.
    void InsertaEncabezado(const ClaveFilaImpresion& clave, const QString& encabezado);
    // The footer row (kind "") with the footer observation.
    void InsertaPieDePagina(const ClaveFilaImpresion& clave, const QString& pie);
    // The title row of a section heading (kind "M").
    void InsertaTituloSeccion(const ClaveFilaImpresion& clave, const QString& titulo);
    // A filler row of a section heading (kind "3").
    void InsertaLineaBlanco(const ClaveFilaImpresion& clave);
    // The closing row of the supply section (kind "ZZ") with the lots text.
    void InsertaLineaLotes(const ClaveFilaImpresion& clave, const QString& lotes);
    // One row from its column and literal pairs ("INSERT INTO AUX_MV_CPTE "
    // and the pairs).
    void InsertaFila(const ListaCamposValores& pares);
    // Sets the amount in words (after one blank) on every row of the document
    // for the station (trimmed); the complement goes in as it stands.
    void PoneImporteEnLetras(const ClaveFilaImpresion& clave, const QString& importeEnLetras);

    // Archivo to Archivo4 of the TA_REPORTES row named `nombre` (trimmed);
    // nothing when there is none.
    std::optional<QStringList> ArchivosReporte(const QString& nombre);
    // The same of the first row named "OPG-X" or "PG-X", the payment orders'
    // stand-in for a missing "LiqOpg".
    std::optional<QStringList> ArchivosReporteOrdenPago();

private:
    // A row of the document's key ("INSERT INTO Aux_MV_Cpte" and the column
    // list as given) of kind `tipo`, with `valor` as a literal after it when
    // there is one.
    void InsertaFilaDeClave(const char* columnas, const ClaveFilaImpresion& clave, const char* tipo,
                            const QString* valor);
    std::optional<QStringList> ArchivosDe(const QString& sql);

    ClsConexion& conexion_;
};

}  // namespace qz
