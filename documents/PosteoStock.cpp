/*
 * Implements the posting's shared state. Every failure and notice goes into the caller's
 * ResultadoPosteoStock, which the object holds by reference, so all follow-ups write into one
 * result. Collected statements are added to its text, and immediate ones run on gConexion, where a
 * database refusal ends the posting. TipoMovimientoStock picks a collected entry's movement kind
 * from the document type and its origin.
 */
#include "documents/PosteoStock.h"

#include "documents/AsientoStock.h"
#include "platform/data/Ado.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/LecturaSQL.h"
#include "platform/services/Textos.h"

namespace qz {

// Queues a critical notice and marks the result failed. The message also becomes motivoFalla, so a
// later failure replaces the reason while the notices keep adding up.
void FallaConAviso(ResultadoPosteoStock& resultado, const QString& mensaje, const QString& titulo) {
    resultado.avisosPendientes.push_back(AvisoOperador{mensaje, titulo, true});
    resultado.motivoFalla = mensaje;
    resultado.fallido = true;
}

PosteoStock::PosteoStock(FlexGrid& grid, GrillaStock& grilla, const PreparacionStock& prep, bool collected,
                         ResultadoPosteoStock& resultado)
    : Grid(grid), Grilla(grilla), Prep(prep), Collected(collected), resultado_(resultado) {}

void PosteoStock::Agrega(const QString& sentencia) {
    // Each statement is preceded by CR, character 13: Agrega("A") then Agrega("B") gives CR A CR
    // B.
    resultado_.sentencias += QChar(13) + sentencia;
}

bool PosteoStock::Ejecuta(const QString& sentencia) {
    // Only the database's refusal ends the posting here; anything else
    // goes to the posting's error handler.
    const std::optional<QString> falla = EjecutaLeyendoError(gConexion(), sentencia);
    // An empty optional means the batch ran without a database error.
    if (!falla) return true;
    FallaConAviso(resultado_, *falla);
    return false;
}

bool PosteoStock::FallaAsiento() {
    FallaConAviso(resultado_, QStringLiteral("No se pudo generar el asiento contable del stock. No se "
                                             "grabó el stock del comprobante."));
    return false;
}

std::int16_t TipoMovimientoStock(const QString& TC, const QString& tcOrigen, bool hayComodato,
                                 const QString& cuentaCtroDist, const QString& cuentaMovimiento) {
    // The origin type may come as a literal ('OC') after rows taken from the grid.
    const QString origen = QString(tcOrigen).remove(QLatin1Char('\'')).trimmed();
    const QString tc = TC.trimmed();
    if (EsIgual(tc, "IR") && EsIgual(origen, "OC")) return tipomov::RecepcionOC;
    if (EsIgual(tc, "RMC")) return tipomov::RecepcionOC;
    if (EsIgual(tc, "IR") && EsIgual(origen, "RM")) return tipomov::TransferenciaEntrada;
    // From here the type is RM, and an on-loan line wins over the account comparison.
    if (!EsIgual(tc, "RM")) return tipomov::PorTipo;
    if (hayComodato) return tipomov::Comodato;
    return EsIgual(cuentaCtroDist, cuentaMovimiento) ? tipomov::TransferenciaSalida : tipomov::Remito;
}

}  // namespace qz
