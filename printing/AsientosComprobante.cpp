/*
 * Prints every accounting entry of one stored document. All the entries are fetched first, then
 * each one is sent through a replaceable hook with the branch, number and letter cut from the
 * document id, and is always shown on screen.
 */
#include "documents/ast.h"
#include "platform/services/ClsConexion.h"
#include "printing/ComanderasTicket.h"
#include "printing/ImprimirComprobante.h"

namespace qz {

EnlacesComprobante& EnlacesImpresionComprobante() {
    // The table is built once and returned by reference, so a caller can swap either hook, and
    // every later call uses the swapped one.
    static EnlacesComprobante enlaces{&ast::ImprimeAsiento, &ImprimeEnComandera};
    return enlaces;
}

void ImprimirAsientosComprobante(QString& TC, QString& IdComprobante, QString& Fecha, bool& ConCentroCosto) {
    // All the entries are read before the first prints.
    for (const ast::AsientoDeComprobante& a :
         ast::AsientosDelComprobante(gConexion(), TC, IdComprobante, Fecha)) {
        // The id is split 4/8/1: "000100001234A" gives "0001", "00001234" and "A".
        QString sucursal = IdComprobante.mid(0, 4);
        QString numero = IdComprobante.mid(4, 8);
        QString letra = IdComprobante.mid(12, 1);
        QString mes = a.mesOperativo;
        QString asiento = a.numeroAsiento;
        QVariant periodo = a.periodo;
        bool enPantalla = true;
        EnlacesImpresionComprobante().ImprimeAsiento(TC, sucursal, numero, letra, mes, asiento, periodo,
                                                     ConCentroCosto, enPantalla);
    }
}

}  // namespace qz
