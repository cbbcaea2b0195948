#pragma once
// The six column layouts of the document query's list: per type, six
// headers, each with its text and its width as a number of letters "X"
// (measured in the dialog's font when the headers are built).
#include <QString>
#include <array>

namespace qz {

struct ColumnaConsulta {
    QString Texto;
    int Equis;  // width: the measured width of this many "X"
};

using DisposicionConsulta = std::array<ColumnaConsulta, 6>;

// The layout number (1 to 6) of a type, compared without regard to case.
int NumeroDisposicion(const QString& tc);
// The headers of a layout (1 to 6).
const DisposicionConsulta& ColumnasDisposicion(int numero);

}  // namespace qz
