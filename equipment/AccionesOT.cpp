/*
 * Builds the command strings and extra parameters that the work-order grids hand to other
 * programs, maps a reply word to its action, and cuts an order number into its key parts.
 */
#include "equipment/AccionesOT.h"

#include <array>

#include "platform/services/Textos.h"

namespace qz {

QString ComandoOrdenes() {
    return QStringLiteral("shell:") + kProgramaOrdenes;
}

QString ComandoCronograma() {
    return QStringLiteral("SHELL:") + kProgramaCronograma;
}

QString ExtraEditarOrden(const QString& idComprobante) {
    return QStringLiteral("@Opcion:frmmvotrabajo/modificacion|@NroComprobante") + idComprobante +
           QStringLiteral("|");
}

QString ExtraNuevaOrden() {
    return QStringLiteral("@Opcion:frmmvotrabajo|");
}

AccionOT AccionDeRespuesta(const QString& respuesta) {
    // In the order the grids compare them: the first match acts.
    static const std::array<std::pair<const char*, AccionOT>, 4> palabras{
        {{"EditarOrden", AccionOT::EditarOrden},
         {"NuevaOrden", AccionOT::NuevaOrden},
         {"FinalizarOrden", AccionOT::FinalizarOrden},
         {"CargarTareasDiarias", AccionOT::CargarTareasDiarias}}};
    // Words are compared with EsIgual in array order, so the first that matches decides; a reply
    // that matches none gives Ninguna.
    for (const auto& [palabra, accion] : palabras)
        if (EsIgual(respuesta, palabra)) return accion;
    return AccionOT::Ninguna;
}

ClaveOT PartesOT(const QString& idComprobante) {
    // mid stops at the string's end: "0001000000" gives branch "0001", number "000000" and an
    // empty letter.
    return {idComprobante.mid(0, 4), idComprobante.mid(4, 8), idComprobante.mid(12, 1)};
}

}  // namespace qz
