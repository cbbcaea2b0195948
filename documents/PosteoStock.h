#pragma once
// What the writing of a stock posting shares with its follow-ups (the
// movement rows, the discharge of inputs and the accounting entry): the mode,
// the posting's result (statements handed over, failure, what the user is
// told), the parameters the follow-ups read or change, and the one way an
// immediate statement runs and is checked. Nothing here shows a box.
#include <QString>
#include <cstdint>

#include "documents/SolicitudPosteoStock.h"
#include "platform/services/ErrorAnswer.h"

namespace qz {

class FlexGrid;
class GrillaStock;
struct PreparacionStock;

// The posting ends failed with `mensaje` for the user (critical icon, OK).
void FallaConAviso(ResultadoPosteoStock& resultado, const QString& mensaje,
                   const QString& titulo = QStringLiteral("Aviso al operador"));

class PosteoStock {
public:
    PosteoStock(FlexGrid& grid, GrillaStock& grilla, const PreparacionStock& prep, bool collected,
                ResultadoPosteoStock& resultado);

    FlexGrid& Grid;                // the articles grid (the entry reads it)
    GrillaStock& Grilla;           // the same grid as the movements read it
    const PreparacionStock& Prep;  // deposits, type, key, account as prepared
    const bool Collected;          // GeneraSentenciaSQL: collect, run nothing

    // The caller's parameters as they stand after the passes; the discharge
    // may change them (the motive loses its apostrophes, "ELDELGRID" origins).
    QString* IdMotivoStock = nullptr;
    QString* TcOrigen = nullptr;
    // The last movement's account ("NULL" for none) and on-loan flag.
    QString CuentaMovimiento = QStringLiteral("NULL");
    bool HayComodato = false;
    // The sequence counter: the last Secuencia given.
    double Contador = 0;
    // The generated inputs document's number the last discharge run took ("" none).
    QString ComprobanteInsumos;
    // The progress window: updated per movement row when shown.
    bool MuestraCartel = false;
    int* Bandera = nullptr;
    // The posting's answer to a failing step (4 retry, 5 next step, else
    // leave), and its entries' answer.
    ErrorReporter Manejador;
    ErrorReporter RespondeAsiento;
    // What an entry's reads found for the user, told at once (the posting keeps it too).
    Avisador AvisaAlMomento;

    // The statements handed over + CR + the statement: the rows of collected mode.
    void Agrega(const QString& sentencia);
    // Immediate mode: runs the statement (a batch) on gConexion. A database
    // error, raised or left in the connection's errors (cleared first), ends
    // the posting with its first description for the user and gives false.
    // Any other failure is raised.
    bool Ejecuta(const QString& sentencia);
    // A movement whose accounting entry failed is not posted: the posting
    // ends with a message for the user, as when the user leaves a failure.
    bool FallaAsiento();
    // A message of an entry, for the user after the posting.
    void Avisa(const AvisoOperador& aviso) { resultado_.avisosPendientes.push_back(aviso); }
    QString& Sentencias() { return resultado_.sentencias; }
    // One more movement row written or collected.
    void MovimientoEscrito() { resultado_.movimientos += 1; }

private:
    ResultadoPosteoStock& resultado_;
};

// The movement kind of a collected posting's entry, by the first rule that
// holds (texts compared ignoring case; the origin type read without
// apostrophes; the distribution-centre account as configured, untrimmed):
// IR from OC and RMC a purchase-order reception, IR from RM a transfer in, RM
// with a line on loan a loan, RM on the distribution-centre account a transfer
// out, other RM a delivery note, anything else by the type (AsientoStock.h's tipomov).
std::int16_t TipoMovimientoStock(const QString& TC, const QString& tcOrigen, bool hayComodato,
                                 const QString& cuentaCtroDist, const QString& cuentaMovimiento);

}  // namespace qz
