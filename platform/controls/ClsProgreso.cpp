#include "platform/controls/ClsProgreso.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/services/Dialogs.h"

namespace qz {

VentanaProgreso::VentanaProgreso() : QWidget(nullptr, Qt::Dialog) {
    setObjectName(QStringLiteral("frmProgreso"));
    setWindowModality(Qt::NonModal);
    // The window the user works in keeps the focus while the task runs.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* capa = new QVBoxLayout(this);
    Texto1 = new QLabel(this);
    Texto2 = new QLabel(this);
    Texto1->setMinimumWidth(320);
    capa->addWidget(Texto1);
    capa->addWidget(Texto2);
    // The length of the task is not known: the bar only shows that it runs.
    auto* barra = new QProgressBar(this);
    barra->setRange(0, 0);
    barra->setTextVisible(false);
    capa->addWidget(barra);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    botones->addWidget(cmdCancelar);
    capa->addLayout(botones);
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { Cancela(); });
}

void VentanaProgreso::Cancela() {
    Cancelado = true;
    if (Bandera) *Bandera = -1;
}

void VentanaProgreso::closeEvent(QCloseEvent* e) {
    Cancela();
    Bandera = nullptr;
    QWidget::closeEvent(e);
}

ClsProgreso::~ClsProgreso() {
    // A window left open goes with its object while the application stands.
    if (ventana_ && QApplication::instance()) delete ventana_.data();
}

void ClsProgreso::MostrarProgreso(const QString& Caption, int& Bandera, bool PuedeCancelar) {
    if (!ventana_) {
        previa_ = QApplication::activeWindow();
        ventana_ = new VentanaProgreso();
    }
    ventana_->Bandera = &Bandera;
    ventana_->Cancelado = false;
    ventana_->cmdCancelar->setVisible(PuedeCancelar);
    ventana_->setWindowTitle(Caption);
    ventana_->show();
}

void ClsProgreso::ActualizarProgreso(int& Bandera, const QString& Caption, const QString& Texto1,
                                     const QString& Texto2) {
    if (!ventana_) return;
    ventana_->Bandera = &Bandera;
    if (!Caption.isEmpty()) ventana_->setWindowTitle(Caption);
    ventana_->Texto1->setText(Texto1);
    ventana_->Texto2->setText(Texto2);
    QCoreApplication::processEvents();
    if (ventana_) Dialogs().ProgresoActualizado(*ventana_);
    // The window may have gone while the event loop ran.
    if (ventana_ && ventana_->Cancelado) Bandera = -1;
}

void ClsProgreso::CerrarProgreso() {
    if (!ventana_) return;
    ventana_->Bandera = nullptr;  // closing by code is no request to stop
    delete ventana_.data();
    // The window the user worked in gets the focus back (some platforms
    // activate every window shown).
    if (previa_ && !QApplication::activeWindow()) previa_->activateWindow();
    previa_.clear();
}

ClsProgreso& gProgreso() {
    // Never destroyed: a program ended by exit() (its close during start-up)
    // runs the destructors of statics after Qt's own are gone, and a window
    // deleted then crashes. A window still there when the application itself
    // ends goes first thing in its destructor.
    static ClsProgreso* const progreso = [] {
        qAddPostRoutine([] { delete gProgreso().ventana_.data(); });
        return new ClsProgreso;
    }();
    return *progreso;
}

}  // namespace qz
