#pragma once
// The print settings of a document type and letter: printer, copies, lines
// of the form and default destination, a station's own row before the row
// that serves every station (USUARIO NULL).
#include <QString>
#include <cstdint>

namespace qz {

class ClsConexion;

// The station text of the print settings and the print table: machine name,
// "|" and Windows user, as the station component reports them.
QString TextoEstacion();

// No row: printer "" and copies 0; lines and destination keep what the caller
// put in them. A blank station comes back as TextoEstacion(). Failures are
// reported as "ObtieneImpresoraComprobante"; a leaving answer keeps what was
// written so far. Read on the connection given.
void ObtieneImpresoraComprobante(ClsConexion& cn, const QString& TC, const QString& Letra, QString& Impresora,
                                 std::int16_t& CantCopias, std::int16_t& CantLineas, QString& DestinoDefault,
                                 QString& Estacion);

}  // namespace qz
