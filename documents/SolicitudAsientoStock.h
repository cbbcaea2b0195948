#pragma once
// What the accounting entry of a stock movement is asked and what it answers,
// so that the entry is built without showing anything: the request holds the
// movement and how a failing step is answered; the result the statements, the
// values the call writes back and what the operator must be told.
// ClsCmnCptes::GeneraAsientoStock gathers the request and shows the result.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "documents/AvisoOperador.h"
#include "platform/services/ErrorAnswer.h"

namespace qz {

class FlexGrid;

struct SolicitudAsientoStock {
    FlexGrid* grilla = nullptr;  // the articles grid; its current row moves while it is read
    QString motivo, TC, suc, Nro, Letra, Fecha;
    std::int16_t TipoMov = 0;
    std::int32_t SoloRegistro = 0;  // 0 the whole grid, n its row n alone
    std::int16_t Secuencia = 1;     // the first line's number
    // The answer to a failing step: 4 retry, 5 the next step, any other leaves
    // with no statement. Without one the entry leaves at its first failure.
    ErrorReporter Responde;
    // Told at once what a read found for the operator (the adapter shows it),
    // so it comes before any later box of the entry. Without one it is only
    // kept in the result.
    Avisador Avisa;
};

struct ResultadoAsientoStock {
    // Each statement after CR LF; "" when the movement makes none or a step stopped it.
    QString sentencias;
    // A failure not mended by a retry (left, or passed over so the entry may
    // lack a part), or a registration type or entry number that could not be read.
    bool fallido = false;
    QString motivoFalla;  // the message of the failure that left ("" when none left)
    // What the operator must be told after the call (a stop with its reason);
    // none when nothing stopped it.
    std::optional<AvisoOperador> avisoPendiente;
    // What the reads asked found for the operator, in order (a type missing
    // from the type table, every book of the cost entry's type used up): the
    // entry goes on; each was told through the request's Avisa as it came.
    std::vector<AvisoOperador> avisosDados;
    // Written back: the motive without apostrophes (or the configured one),
    // for cost of goods sold the key of its "CMV" entry, the side once it is
    // chosen, the line after the last one numbered.
    QString motivo, TC, suc, Nro, Letra;
    std::optional<bool> esDebito;
    std::int16_t secuencia = 1;
    // The lines written: the entry number and how many statements.
    double numeroAsiento = 0;
    int lineas = 0;
};

// The adapters' side (ClsCmnCptesAsientoStock.cpp): the entry's answer to a
// failure, the engine's error box without a routine name.
ErrorReporter RespuestaAsientoStock();

}  // namespace qz
