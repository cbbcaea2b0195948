#pragma once
// The suite's dialog component: the common dialogs a form keeps one object
// of, set through its members before each dialog and read back after it.
// Every dialog is shown through the dialog service.
#include <QColor>
#include <QString>
#include <QStringList>

#include "platform/services/Dialogs.h"

namespace qz {

class ClsDialogo {
public:
    // ---- The open-file dialog
    // Filters as "Name|*.a;*.b|Other|*.c": name and patterns in turns.
    QString FiltroArchivos;
    QString Titulo;
    // The filter shown first, from 1.
    int IndiceFiltro = 1;
    // True: only an existing file can be chosen.
    bool OpcionAbrir = false;
    // After MostrarAbrir: the chosen file's full path, "" when cancelled
    // (whatever an earlier dialog chose), and whether it was cancelled.
    QString NombreArchivo;
    bool Cancelado = false;

    void MostrarAbrir();

    // The dialog's filters in the Qt form, "Name (*.a *.b)"; a name without
    // patterns is dropped.
    static QStringList FiltrosQt(const QString& filtroArchivos);
    // Shows the open-file dialog "DialogoArchivo" through the service's
    // ShowModal; the chosen path, "" when cancelled. Patterns match in any case.
    static QString EligeArchivo(const SolicitudArchivo& solicitud);

    // ---- The font and colour dialogs (ClsDialogoFuente.cpp): each starts on
    // the values held here and leaves the chosen ones in them.
    QColor Color = Qt::black;
    QString NombreFuente;
    double TamanoFuente = 0;
    // False when the user cancels; the values are then left as they were.
    bool MostrarFuente();
    bool MostrarColor();

    // ---- The printer dialog (ClsDialogoImpresora.cpp): "DialogoImpresora"
    // sets up the installed system printer (a stand-in printer only answers).
    // ResultadoDialogo is then 1 when the user accepted it, 0 otherwise.
    long ResultadoDialogo = 0;
    void MostrarImpresora();
};

}  // namespace qz
