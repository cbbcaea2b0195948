#pragma once
// The statements of the daily entries' histories over VT_MV_DIARIOS_DESCRIP:
// an order's entries, or one technician's entries on it.
#include <QString>
#include <optional>

namespace qz {

// The order number goes in as a text literal; a complement that is not a
// whole number is refused as the database refuses a statement (error raised).
// Without `tecnico` the whole order's history; with one (empty included), only
// that technician's entries.
QString SentenciaHistorial(const QString& numero, const QString& complemento,
                           const std::optional<QString>& tecnico = std::nullopt);

}  // namespace qz
