#pragma once
// The suite's progress window: a caption, two lines of text and a Cancel
// button, shown without holding the rest of the program while a long task
// runs. The task passes a flag of its own; the user cancelling (the button or
// closing the window) sets that flag to -1, which the task reads at its next
// update to stop. Each update lets the event loop run, so the button answers.
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace qz {

class VentanaProgreso : public QWidget {
public:
    VentanaProgreso();
    QLabel* Texto1 = nullptr;
    QLabel* Texto2 = nullptr;
    QPushButton* cmdCancelar = nullptr;
    int* Bandera = nullptr;  // the running task's flag, while it runs
    // Whether the user has asked the task to stop since the window was shown.
    bool Cancelado = false;
    void Cancela();

protected:
    void closeEvent(QCloseEvent* e) override;
};

class ClsProgreso {
public:
    ClsProgreso() = default;
    ClsProgreso(const ClsProgreso&) = delete;
    ClsProgreso& operator=(const ClsProgreso&) = delete;
    ~ClsProgreso();

    // Shows the window with the caption; `Bandera` is the task's flag until
    // the window closes (it must outlive the window). A task that cannot be
    // stopped shows it without the Cancel button.
    void MostrarProgreso(const QString& Caption, int& Bandera, bool PuedeCancelar = true);
    // New texts, then the event loop runs once and the dialog service sees the
    // window; a cancel asked for since the window was shown sets the flag to -1.
    void ActualizarProgreso(int& Bandera, const QString& Caption, const QString& Texto1 = QString(),
                            const QString& Texto2 = QString());
    // Closes the window without touching the task's flag.
    void CerrarProgreso();

    // The window until CerrarProgreso (the user's close only hides it).
    VentanaProgreso* Ventana() const { return ventana_; }

private:
    friend ClsProgreso& gProgreso();  // frees the window when the application ends
    QPointer<VentanaProgreso> ventana_;
    QPointer<QWidget> previa_;  // the active window when it was shown
};

// The suite's one progress window service, made on first use and never
// destroyed (see ClsProgreso.cpp).
ClsProgreso& gProgreso();

}  // namespace qz
