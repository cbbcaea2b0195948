#pragma once
// The formulas a print hands to a report: texts of the form name = 'value'.
// The name is what stands before the first "=" (trimmed, any case); the value
// is what stands between the first apostrophe after it and the last one of
// the text, taken as it is, so "Empresa='O'Higgins'" gives O'Higgins. An
// empty text, or one without "=", gives no formula.
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace qz::reporte {

struct Formula {
    QString nombre;
    QString valor;
};

std::optional<Formula> LeeFormula(const QString& texto);

// Names upper-cased; a later formula of the same name replaces an earlier one.
using Formulas = QHash<QString, QString>;
Formulas LeeFormulas(const QStringList& textos);

}  // namespace qz::reporte
