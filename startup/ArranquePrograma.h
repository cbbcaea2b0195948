#pragma once
// The one start of every program of the suite: the command line is the
// parameter string, the start-up form's Load runs the session (login,
// database, error answers), and the window lives as long as the starter.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <utility>

#include "startup/IniciaSesion.h"

namespace qz {

// A program's start-up form: how it is made and how it loads.
struct FormularioInicio {
    // Makes the window, not loaded yet.
    std::function<QWidget*()> Crea;
    // Its Load, which runs the session on the parameter string.
    std::function<ResultadoSesion(QWidget&)> Carga;
};

class ArranquePrograma {
public:
    explicit ArranquePrograma(FormularioInicio forma) : forma_(std::move(forma)) {}
    // The window goes with the starter, unless its own close took it before.
    ~ArranquePrograma();
    ArranquePrograma(const ArranquePrograma&) = delete;
    ArranquePrograma& operator=(const ArranquePrograma&) = delete;

    // Shows the start-up form on the parameter string. Returns 0 when the
    // program runs on, or the exit code when start-up ended it.
    int Arranca(const QString& cadenaParametros);
    // The start-up form; null before the start, after a start without a
    // connection and once its close has deleted it.
    QWidget* Ventana() const { return ventana_; }

private:
    FormularioInicio forma_;
    QPointer<QWidget> ventana_;
};

}  // namespace qz
