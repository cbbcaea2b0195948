#include "platform/services/ClsReporte.h"

namespace qz {

ClsReporte& gReporte() {
    static ClsReporte instance;
    return instance;
}

}  // namespace qz
