#pragma once
// The suite's report component. Start-up gives it the program folder, where
// the report files are looked for.
#include <QString>

namespace qz {

class ClsReporte {
public:
    QString CarpetaPrograma;
};

ClsReporte& gReporte();

}  // namespace qz
