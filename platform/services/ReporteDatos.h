#pragma once
// The rows of a report: one query over the definition's tables, through the
// main connection, with the record selection of the print.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

#include "platform/services/ReporteDefinicion.h"
#include "platform/services/SeleccionRegistros.h"
#include "platform/services/TablasAlmacen.h"

namespace qz::reporte {

struct Filas {
    QStringList campos;  // TABLA.CAMPO upper-cased, one per column
    std::vector<std::vector<QVariant>> filas;

    int Columna(const QString& campo) const { return campos.indexOf(campo.trimmed().toUpper()); }
    // Null (an invalid QVariant) for a field the query did not read.
    QVariant Valor(size_t fila, const QString& campo) const;
};

// The SELECT of a definition. `extra`: fields to read besides those the
// definition names (a sub-report's link fields).
QString SentenciaReporte(const Definicion& d, const SeleccionSQL& seleccion, const QStringList& extra = {});
Filas LeeFilas(const Definicion& d, const SeleccionSQL& seleccion, const QStringList& extra = {});

// The links of a sub-report: pairs (field of the main report, field of the sub-report).
using Vinculos = std::vector<std::pair<QString, QString>>;

// A link is one rule, here and in IndiceVinculos: the values' texts without
// the blanks at their ends and without regard to case (a digit code stored
// right-aligned links the code as typed), a null only equal to a null.

// The rows of a sub-report linked to some row of `principal` by that rule:
// its query selects them by the values of the link fields (as literals, at
// most `porLote` distinct links a query, 100 on a server, compared on the
// server as the rule compares them or more widely), so its cost follows the
// rows printed: the link columns' indexes find them. A text column is read by
// each text after every count of leading blanks the column holds: the
// embedded engine's collation QZ, and SQL Server's (case-insensitive in the
// program's databases, trailing blanks aside in '='), compare those forms as
// the rule does; Oracle compares texts as they are, so it reads the ranges of
// the forms' starts in each case of their first two letters, and compares
// the text without outer blanks, upper-cased, within them. On a server a
// numeric column is read by the numbers a link may be.
// Rows come in the definition's order among those of the same link.
Filas LeeFilasVinculadas(const Definicion& d, const Filas& principal, const Vinculos& vinculos,
                         int porLote = 500);
// The same written for `motor`, whatever the connection's engine (the
// embedded engine runs each server's statements).
Filas LeeFilasVinculadas(const Definicion& d, const Filas& principal, const Vinculos& vinculos, int porLote,
                         MotorReporte motor);

// A sub-report's rows by the values of its link fields, by the rule above,
// found without scanning them.
class IndiceVinculos {
public:
    IndiceVinculos(const Filas& sub, const Vinculos& vinculos);
    // The rows linked to row `fila` of `principal`, in their order.
    const std::vector<size_t>& Vinculadas(const Filas& principal, size_t fila) const;
    const Vinculos& Campos() const { return vinculos_; }

private:
    Vinculos vinculos_;
    QHash<QString, std::vector<size_t>> filas_;
};

}  // namespace qz::reporte
