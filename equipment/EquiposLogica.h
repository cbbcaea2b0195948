#pragma once
// The equipment form's rules that need no window: the code it proposes, the
// row limit of the task list, the related-files text and the key of the data
// sheet's stored query. Its reads and writes are equipment/EquiposAlmacen.
#include <QString>
#include <QStringList>

namespace qz {

// The equipment table as the form names it.
inline const QString kTablaEquipos = QStringLiteral("V_MA_Mantenimientos");

// The type code of a text key for the connection component's look-ups.
constexpr int kClaveTexto = 8;

// The next code after the largest stored one: its leading digits read as a
// number, plus 1 ("0012" gives 13; "", Null or no leading digit gives 1).
long CodigoPropuesto(const QString& ultimoCodigo);

// The task list's row limit at load: "500" when the box's trimmed text reads
// as 0 (blank, zero or no number), else the text unchanged.
QString TopInicial(const QString& top);

// The related files of the stored text: split at each ";" of the cleaned text
// (characters 0, 10 and 255 removed, trimmed), each part without the blanks
// that follow its separator; the last part runs to the end of the stored text.
QStringList PartesArchivos(const QString& archivos);
// The stored text of the related files: their paths joined by "; ".
QString TextoArchivos(const QStringList& rutas);

// The key of the stored data-sheet query of a user.
QString ClaveConsultaPlanilla(const QString& usuario);

}  // namespace qz
