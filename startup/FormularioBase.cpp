/*
 * Prepares each form as it loads and keeps its status bar up to date. CreaBarraEstado builds
 * QLabel panels named by the kPanel keys, and ActualizaBarraEstado and PonTexto find them again by
 * those object names, so a panel with another name is silently skipped. ConfiguraFormulario sets
 * the icon and the command-bar style, AlCargarFormulario centres the window, and AlTerminarProceso
 * empties the application's override-cursor stack.
 */
#include "startup/FormularioBase.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QWidget>

#include "startup/BarraEstado.h"
#include "startup/Globales.h"

namespace qz {
namespace {

// findChild searches all descendants and gives null when no panel has that name.
QLabel* Panel(QStatusBar& barra, const QString& clave) {
    return barra.findChild<QLabel*>(clave);
}

// With conAyuda, the tooltip repeats the text, so text cut off in a narrow panel can still be read
// whole.
void PonTexto(QStatusBar& barra, const QString& clave, const QString& texto, bool conAyuda) {
    QLabel* panel = Panel(barra, clave);
    if (!panel) return;
    panel->setText(texto);
    if (conAyuda) panel->setToolTip(texto);
}

// The class name without its namespace.
QString NombreDeTipo(const QWidget& w) {
    // For example, "qz::FrmMdi" gives "FrmMdi"; a name with no colon gives lastIndexOf -1 + 1 = 0,
    // so the whole name is kept.
    const QString nombre = QString::fromLatin1(w.metaObject()->className());
    return nombre.mid(nombre.lastIndexOf(QLatin1Char(':')) + 1);
}

}  // namespace

void ConfiguraFormulario(QWidget& formulario) {
    const QIcon recurso(QStringLiteral(":/ICONTARVEX"));
    // The resource is used only if it actually loaded, which shows as at least one available size.
    if (!recurso.availableSizes().isEmpty()) formulario.setWindowIcon(recurso);
    // Only a form without any icon looks for the file, in the current folder.
    if (formulario.windowIcon().isNull() && QFile::exists(QStringLiteral("tarvex.ico")))
        formulario.setWindowIcon(QIcon(QStringLiteral("tarvex.ico")));
    // The MDI frame returns here, before the command bars are styled and before the event loop
    // runs.
    if (NombreDeTipo(formulario).compare(QLatin1String("FRMMDI"), Qt::CaseInsensitive) == 0) return;
    // setProperty adds "StyleBar" as a dynamic property when the object does not declare one.
    for (const char* barra : {"UtilVek1", "TBarRep1", "Util0011"})
        if (QObject* control = formulario.findChild<QObject*>(QLatin1String(barra)))
            control->setProperty("StyleBar", gFlatToolbars);
    QCoreApplication::processEvents();
}

void AlCargarFormulario(QWidget& formulario) {
    // window() takes the parent's top-level window, so the form is centred over the whole window
    // rather than over an inner widget.
    const QWidget* padre = formulario.parentWidget() ? formulario.parentWidget()->window() : nullptr;
    QRect area;
    if (padre)
        area = padre->frameGeometry();
    else if (const QScreen* pantalla = formulario.screen())
        area = pantalla->availableGeometry();
    // With no parent and no screen the area is empty, and the form stays where it is.
    if (area.isEmpty()) return;
    QRect marco = formulario.frameGeometry();
    marco.moveCenter(area.center());
    formulario.move(marco.topLeft());
}

QStatusBar* CreaBarraEstado(QWidget* padre) {
    // The bar is owned by padre, and each label by the bar. The message panel stretches on the
    // left, and the others sit at the right in list order.
    auto* barra = new QStatusBar(padre);
    for (const QString& clave :
         {kPanelMensaje, kPanelServidor, kPanelUsuario, kPanelBaseDeDatos, kPanelCaja, kPanelVersion}) {
        auto* panel = new QLabel(barra);
        panel->setObjectName(clave);
        if (clave == kPanelMensaje)
            barra->addWidget(panel, 1);
        else
            barra->addPermanentWidget(panel);
    }
    return barra;
}

void ActualizaBarraEstado(QStatusBar& barra, const QString& mensaje) {
    PonTexto(barra, kPanelMensaje, mensaje, false);
    // Filled by an earlier call: only the message changes.
    if (QLabel* servidor = Panel(barra, kPanelServidor); servidor && !servidor->text().isEmpty()) return;
    const DatosBarraEstado datos = LeeDatosBarraEstado();
    PonTexto(barra, kPanelServidor, datos.Servidor, true);
    PonTexto(barra, kPanelUsuario, datos.Usuario, true);
    PonTexto(barra, kPanelBaseDeDatos, datos.BaseDeDatos, true);
    // Without a cash-box value, the CAJA panel keeps whatever text it had.
    if (datos.Caja) PonTexto(barra, kPanelCaja, *datos.Caja, true);
    PonTexto(barra, kPanelVersion, datos.Version, false);
}

}  // namespace qz

namespace qz {

// The argument is unused. The loop pops every stacked cursor, however many busy calls were nested.
void AlTerminarProceso(int) {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

}  // namespace qz
