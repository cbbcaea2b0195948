#pragma once
// The equipment form's rules that need no window: the code it proposes, the
// row limit of the task list, the related-files text, the statement of its
// record set and the data sheet's query.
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

// The code the form proposes: CodigoPropuesto of the largest stored code, or
// of the largest right-aligned digit code when that is larger, moved on past
// every code already stored, so a proposal is never a stored code.
long CodigoLibre(const QString& tabla);

// The task list's row limit at load: "500" when the box's trimmed text reads
// as 0 (blank, zero or no number), else the text unchanged.
QString TopInicial(const QString& top);

// The related files of the stored text: split at each ";" of the cleaned text
// (characters 0, 10 and 255 removed, trimmed), each part without the blanks
// that follow its separator; the last part runs to the end of the stored text.
QStringList PartesArchivos(const QString& archivos);

// The statement that opens the form's record set: one row in the table's shape.
QString SentenciaAbrirRecordset(const QString& tabla);

// The data sheet's query: the stored one, or the default when it is blank.
QString ConsultaPlanilla(const QString& guardada);

// The key of the stored data-sheet query of a user.
QString ClaveConsultaPlanilla(const QString& usuario);

// The maintenance programmes tied to an oil type.
QString SentenciaProgramaAceite(const QString& aceite);
// Gives a stored equipment its programme at once.
QString SentenciaAsignaPrograma(const QString& programa, const QString& codigo);
// Another equipment (code widened to 25) with that value in that column.
QString CondicionDuplicado(const QString& codigo, const QString& columna, const QString& valor);

}  // namespace qz
