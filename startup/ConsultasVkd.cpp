#include "startup/ConsultasVkd.h"

// Placeholder body; the search-definition file replaces it.
namespace qz {
void CreaConsultasDefault(const QString&) {}
}  // namespace qz
