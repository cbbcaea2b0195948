#pragma once
// The article a user typed or a scanner sent: an optional quantity ("3*") and
// batch ("123A") before the code, then the code tried as the article code,
// as each of the article's bar codes and as a supplier's own code.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/data/Ado.h"

namespace qz {

// True when an article was found (and not refused for its business unit).
// `codigo` loses its prefixes and, on success, becomes the stored IdArticulo;
// `rs` comes back holding the last query's rows (the article's row on success,
// with UDBASE, its base unit); `soloLectura` opens them forward-only and
// read-only; `codigoBarraPrimero` tries the main bar code before the article
// code, and is turned off for a code of 3 characters or fewer; `descripcion`
// is set only when a row was found; `unidadBase` is the unit of the last query
// that returned a row ("" when none did); a non-blank `cuentaProveedor` (and
// `listaPrecios`, a purchase list) lets the supplier's code be tried last;
// `cantidad` and `lote` take the prefixes; `precio` is left as it is. In a
// sales program, an article of another business unit than the user's is
// refused with a message (`modoUNegocio` 0) or flagged by setting it to 2
// (from 1), except on the types "FP", "NCFP" and "NP". A failure goes to the
// shared error dialog, whose answer retries, skips or leaves with False.
bool BuscaArticulo(QString& codigo, ado::RecordsetPtr& rs, const bool& soloLectura, bool& codigoBarraPrimero,
                   QString& descripcion, const QString& cuentaProveedor, QString& unidadBase,
                   const QString& listaPrecios, double& cantidad, double& precio, QString& lote,
                   const QString& tipoComprobante, std::int16_t& modoUNegocio);

// The same lookup (read only, article code first, no supplier) answered by an
// article row read beforehand: `filaPorCodigo` gives the row for the code the
// first query would send, or nullptr when it cannot tell. Empty when the
// lookup must run itself: no such row, a quantity or batch in the code, or a
// Null code or description (which the lookup reports).
std::optional<bool> BuscaArticuloLeido(QString& codigo, ado::RecordsetPtr& rs, const QString& tipoComprobante,
                                       std::int16_t& modoUNegocio,
                                       const std::function<ado::RecordsetPtr(const QString&)>& filaPorCodigo);

}  // namespace qz
