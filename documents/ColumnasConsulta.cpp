/*
 * Maps a document type code to one of six list layouts and returns that layout's six headers and
 * widths. NumeroDisposicion tests the type against fixed groups in order, and ColumnasDisposicion
 * indexes one static table with that number minus one, so the two must be called in that order.
 */
#include "documents/ColumnasConsulta.h"

#include "platform/services/Textos.h"

namespace qz {
int NumeroDisposicion(const QString& tc) {
    // Groups are tested top to bottom, and the first match wins. A type in no group, including an
    // empty one, gets layout 6.
    if (EsUno(tc, {"OT", "FC", "RM", "ND", "NC", "NCFP", "OP", "NP", "FP", "GF"})) return 1;
    if (EsUno(tc, {"FCC", "NCC", "NCCP", "NDC", "RMC", "NCPE", "NDPR"})) return 2;
    if (EsIgual(tc, "PR")) return 3;
    if (EsIgual(tc, "T3")) return 4;
    if (EsIgual(tc, "OC")) return 5;
    return 6;
}

const DisposicionConsulta& ColumnasDisposicion(int numero) {
    static const std::array<DisposicionConsulta, 6> kDisposiciones{{
        {{{"FECHA", 13},
          {"COMPROBANTE", 15},
          {"ID", 8},
          {"NOMBRE", 21},
          {"Referencia", 21},
          {"IMPORTE", 10}}},
        {{{"FECHA", 13},
          {"COMPROBANTE", 15},
          {"PROVEEDOR", 15},
          {"NOMBRE", 21},
          {"CONCEPTO", 21},
          {"IMPORTE", 10}}},
        {{{"FECHA", 13},
          {"COMPROBANTE", 15},
          {"NOMBRE", 21},
          {"ID", 5},
          {"Referencia", 21},
          {"IMPORTE", 10}}},
        {{{QStringLiteral("Nº Int."), 7},
          {"FECHA", 13},
          {"COMPROBANTE", 15},
          {"ID", 4},
          {"FH Envio", 10},
          {"FH Recep", 10}}},
        {{{"FECHA", 13},
          {"PROVEEDOR", 13},
          {"COMPROBANTE", 17},
          {"IMPORTE", 9},
          {"COMENTARIOS", 15},
          {QStringLiteral("Inf. Recepción"), 15}}},
        {{{"FECHA", 13},
          {"COMPROBANTE", 15},
          {"CUENTA", 15},
          {"NOMBRE", 21},
          {"CONCEPTO", 21},
          {"IMPORTE", 10}}},
    }};
    // Numbers run 1 to 6, so layout 3 reads index 2 (the one with an "ID" of width 5). Any other
    // number makes at() throw std::out_of_range.
    return kDisposiciones.at(static_cast<size_t>(numero - 1));
}

}  // namespace qz
