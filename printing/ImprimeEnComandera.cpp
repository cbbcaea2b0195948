#include "printing/ComanderasTicket.h"

namespace qz {

// First cut: the ticket itself is written further on.
void ImprimeEnComandera(QString&, QString&, QString&, bool&, bool&) {}

}  // namespace qz
