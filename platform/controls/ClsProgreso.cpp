#include "platform/controls/ClsProgreso.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace qz {

VentanaProgreso::VentanaProgreso() : QWidget(nullptr, Qt::Dialog) {
    setObjectName(QStringLiteral("frmProgreso"));
    auto* capa = new QVBoxLayout(this);
    Texto1 = new QLabel(this);
    Texto2 = new QLabel(this);
    Texto1->setMinimumWidth(320);
    capa->addWidget(Texto1);
    capa->addWidget(Texto2);
}

void VentanaProgreso::closeEvent(QCloseEvent* e) {
    if (Bandera) *Bandera = -1;
    Bandera = nullptr;
    QWidget::closeEvent(e);
}

ClsProgreso::~ClsProgreso() {
    // A window left open at the end of the program goes with the application.
    if (ventana_ && QApplication::instance()) delete ventana_.data();
}

void ClsProgreso::MostrarProgreso(const QString& Caption, int& Bandera) {
    if (!ventana_) ventana_ = new VentanaProgreso();
    ventana_->Bandera = &Bandera;
    ventana_->setWindowTitle(Caption);
    ventana_->show();
}

void ClsProgreso::ActualizarProgreso(int& Bandera, const QString& Caption, const QString& Texto1,
                                     const QString& Texto2) {
    if (!ventana_) return;
    ventana_->Bandera = &Bandera;
    ventana_->setWindowTitle(Caption);
    ventana_->Texto1->setText(Texto1);
    ventana_->Texto2->setText(Texto2);
}

void ClsProgreso::CerrarProgreso() {
    if (!ventana_) return;
    ventana_->Bandera = nullptr;  // closing by code is no request to stop
    delete ventana_.data();
}

ClsProgreso& gProgreso() {
    static ClsProgreso progreso;
    return progreso;
}

}  // namespace qz
