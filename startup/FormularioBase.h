#pragma once
// What every form does while it loads: the program's icon and the station's
// command-bar style, and the status bar with its panels.
#include <QString>

class QStatusBar;
class QWidget;

namespace qz {

// Keys (object names) of the status-bar panels.
inline const QString kPanelMensaje = QStringLiteral("MENSAJE");
inline const QString kPanelServidor = QStringLiteral("SERVER");
inline const QString kPanelUsuario = QStringLiteral("USUARIO");
inline const QString kPanelBaseDeDatos = QStringLiteral("BASEDEDATOS");
inline const QString kPanelCaja = QStringLiteral("CAJA");
inline const QString kPanelVersion = QStringLiteral("VERSION");

// Gives the form the program's icon and, unless it is the MDI frame, sets the
// StyleBar of its command bars "UtilVek1", "TBarRep1" and "Util0011" to
// gFlatToolbars; then lets the event loop run once. Missing items are passed over.
void ConfiguraFormulario(QWidget& formulario);

// The utility component's own set-up of a loading window: it is centred over
// its parent window, or on its screen when it has none.
void AlCargarFormulario(QWidget& formulario);

// The utility component's end of a long process: the mouse pointer returns
// to the default (every busy pointer set since is taken back).
void AlTerminarProceso(int estado = 0);

// A status bar with the six panels (QLabel children named by their keys), for
// the forms that show one.
QStatusBar* CreaBarraEstado(QWidget* padre);

// Writes the message into panel "MENSAJE"; the first time (panel "SERVER"
// empty) fills the server, user, database, cash-box and version panels.
void ActualizaBarraEstado(QStatusBar& barra, const QString& mensaje);

}  // namespace qz
