#pragma once
// Files named for a case-blind file system: report files are written
// ".rpt" and ".RPT", in any case, by the settings that name them.
#include <QString>

namespace qz {

// The file that exists in its folder under the path's name compared without
// regard to case ("/" and "\" both separate), with its real name; "" when none.
QString ArchivoEnCarpeta(const QString& ruta);

}  // namespace qz
