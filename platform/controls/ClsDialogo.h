#pragma once
// The suite's common-dialog component: the font and colour choosers, shown
// through the dialog service. Each starts on the values held here and leaves
// the chosen ones in them.
#include <QColor>
#include <QString>

namespace qz {

class ClsDialogo {
public:
    QColor Color = Qt::black;
    QString NombreFuente;
    double TamanoFuente = 0;

    // False when the user cancels; the values are then left as they were.
    bool MostrarFuente();
    bool MostrarColor();
};

}  // namespace qz
