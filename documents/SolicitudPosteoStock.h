#pragma once
// What the stock posting of a document is asked and what it answers, so that
// the posting runs (and is tested) without showing a box: the request holds
// the call's values and how a failing step is answered; the result what was
// posted, the statements handed back, the parameters as the posting left them
// and what the user must be told. ClsCmnCptes::ActualizaStock gathers the
// request and shows the result.
#include <QString>
#include <cstdint>
#include <vector>

#include "documents/SolicitudAsientoStock.h"
#include "platform/services/ErrorAnswer.h"

namespace qz {

class FlexGrid;

struct SolicitudPosteoStock {
    FlexGrid* grilla = nullptr;  // the articles grid; some cells are written back
    QString TC, SucNroLetra, IdComplemento, Fecha;
    // Prepared by the posting (SQL literals, "NULL", or "ELDELGRID" kept); the result hands them back.
    QString IdDeposito, IdDepositoDestino, IdMotivoStock, TcOrigen, ComprobanteOrigen, LoteFijo;
    bool EsTransferencia = false;
    QString Cuenta = QStringLiteral("PorDefault");
    bool GeneraSentenciaSQL = false;  // collect the statements instead of running them
    QString IdTecnico = QStringLiteral("Null");
    QString Aduana, LoteOrigen;
    std::int16_t SignoRemota = 0;
    bool MuestraCartel = false;  // the progress window
    QString IdVendedor;
    float SecuenciaFija = 0;
    QString ArtMoneda = QStringLiteral("   1");
    double ArtCotizacion = 1;
    // The answer to a failing step of the posting, and to one of its entries:
    // 4 retry, 5 the next step, any other leaves and the posting fails.
    // Without one the posting leaves at its first failure.
    ErrorReporter Responde;
    ErrorReporter RespondeAsiento;
    // Told at once what a read found for the user, the posting's and its
    // entries' (the adapter shows it), so it comes before any later box of the
    // posting. Without one it is only kept in the result.
    Avisador Avisa;
};

struct ResultadoPosteoStock {
    // True when the posting failed: nothing of it stays (run at once, its
    // transaction went back) and nothing is handed over.
    bool fallido = false;
    QString motivoFalla;  // the message of what ended it ("" when it ended well)
    // Collected: CR + each statement, for the caller's SQLTemp. Run at once
    // nothing is handed over. "" when the posting failed.
    QString sentencias;
    // What the user must be told, in order, after the posting.
    std::vector<AvisoOperador> avisosPendientes;
    // What the reads asked found for the user, in order (a type missing from
    // the type table, also for an entry): the posting goes on; each was told
    // through the request's Avisa as it came, never again after the posting.
    std::vector<AvisoOperador> avisosDados;
    // The parameters as the posting left them.
    QString IdDeposito, IdDepositoDestino, IdMotivoStock, TcOrigen, ComprobanteOrigen, LoteFijo;
    // What was posted: the movement rows written or collected, and the
    // generated inputs document ("" when none).
    int movimientos = 0;
    QString comprobanteInsumos;
};

}  // namespace qz
