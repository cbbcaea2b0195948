#include "documents/PosteoStock.h"

#include "platform/data/Ado.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/LecturaSQL.h"
#include "platform/services/Textos.h"

namespace qz {

void FallaConAviso(ResultadoPosteoStock& resultado, const QString& mensaje, const QString& titulo) {
    resultado.avisos.push_back(AvisoOperador{mensaje, titulo, true});
    resultado.falla = mensaje;
    resultado.hayError = true;
}

PosteoStock::PosteoStock(FlexGrid& grid, GrillaStock& grilla, const PreparacionStock& prep, bool collected,
                         ResultadoPosteoStock& resultado)
    : Grid(grid), Grilla(grilla), Prep(prep), Collected(collected), resultado_(resultado) {}

void PosteoStock::Agrega(const QString& sentencia) {
    resultado_.sentencias += QChar(13) + sentencia;
}

bool PosteoStock::Ejecuta(const QString& sentencia) {
    // Only the database's refusal ends the posting here; anything else
    // goes to the posting's error handler.
    const std::optional<QString> falla = EjecutaLeyendoError(gConexion(), sentencia);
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
    if (EsIgual(tc, "IR") && EsIgual(origen, "OC")) return 5;
    if (EsIgual(tc, "RMC")) return 5;
    if (EsIgual(tc, "IR") && EsIgual(origen, "RM")) return 4;
    if (!EsIgual(tc, "RM")) return 0;
    if (hayComodato) return 2;
    return EsIgual(cuentaCtroDist, cuentaMovimiento) ? 3 : 1;
}

}  // namespace qz
