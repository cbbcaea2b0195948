#pragma once
// The suite's progress window: a caption and two lines of text shown while a
// long task runs. The task passes a flag of its own; the user closing the
// window sets that flag to -1, which the task reads to stop.
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;

namespace qz {

class VentanaProgreso : public QWidget {
public:
    VentanaProgreso();
    QLabel* Texto1 = nullptr;
    QLabel* Texto2 = nullptr;
    int* Bandera = nullptr;  // the running task's flag, while it runs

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
    // the window closes (it must outlive the window).
    void MostrarProgreso(const QString& Caption, int& Bandera);
    void ActualizarProgreso(int& Bandera, const QString& Caption, const QString& Texto1 = QString(),
                            const QString& Texto2 = QString());
    // Closes the window without touching the task's flag.
    void CerrarProgreso();

    // The window until CerrarProgreso (the user's close only hides it).
    VentanaProgreso* Ventana() const { return ventana_; }

private:
    QPointer<VentanaProgreso> ventana_;
};

ClsProgreso& gProgreso();

}  // namespace qz
