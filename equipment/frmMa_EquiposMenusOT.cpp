// The actions on an order of the work-order history: the popup menu of the
// pending and finished grids, and the Periodicidad button.
#include "equipment/AccionesOT.h"
#include "equipment/FrmMenus.h"
#include "equipment/frmMa_Equipos.h"
#include "maintenance/FinalizaTareaOT.h"
#include "maintenance/OrdenTrabajoAlmacen.h"
#include "platform/controls/FlexGrid.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/LecturaSQL.h"
#include "startup/Formatos.h"
#include "startup/MenuExes.h"
#include "worklog/frmMVDiarios.h"

namespace qz {

namespace {

const QString kMenuOT = QStringLiteral("MNU_EmergenteXII");

ErrorReporter Reporta(const char* rutina) {
    return [rutina](const VbError& e) { return gUtil().ManejaError(e, 18, QString::fromLatin1(rutina)); };
}

// The entries whose word no grid of this program acts on show greyed, in
// their places: choosing one would do nothing without a word.
void GrisaSinAccion(FrmMenus::Entrada& menu) {
    for (FrmMenus::Entrada& e : menu.Entradas)
        e.Enabled = e.Respuesta.isEmpty() || AccionDeRespuesta(e.Respuesta) != AccionOT::Ninguna;
}

// A right click acts on the row under the pointer: it becomes the current
// row first (a click outside the rows keeps the current one).
void FilaBajoElPuntero(FlexGrid& grilla, int Button) {
    if (Button != 2) return;
    const int fila = grilla.MouseRow();
    if (fila >= grilla.FixedRows() && fila < grilla.Rows() && fila != grilla.Row()) grilla.SetRow(fila);
}

}  // namespace

void frmMa_Equipos::ConectaMenusOT() {
    connect(MSFlexGrid2, &FlexGrid::MouseDown, this, [this](int Button, int Shift, double X, double Y) {
        MSFlexGrid2_MouseDown(Button, Shift, X, Y);
    });
    connect(MSFlexGrid3, &FlexGrid::MouseDown, this, [this](int Button, int Shift, double X, double Y) {
        MSFlexGrid3_MouseDown(Button, Shift, X, Y);
    });
}

void frmMa_Equipos::LanzaPrograma(const QString& comando, const QString& extra) {
    std::int32_t tarea = 0;
    if (Lanzador)
        Lanzador(comando, extra, tarea);
    else
        MenuExes(comando, extra, tarea);
}

// The reply of the work-order menu popped up over the form; "" when nothing was chosen.
QString frmMa_Equipos::PideAccionOT(ErrorAnswer& trampa) {
    QString respuesta;
    trampa.Step([] { FrmMenus::Instancia().PRespuesta.clear(); });
    trampa.Step([] { GrisaSinAccion(FrmMenus::Instancia().Menu(kMenuOT)); });
    trampa.Step([] { FrmMenus::Instancia().Emergente(kMenuOT); });
    trampa.Step([&] { respuesta = FrmMenus::Instancia().PRespuesta; });
    return respuesta;
}

void frmMa_Equipos::MSFlexGrid2_MouseDown(int Button, int /*Shift*/, double /*X*/, double /*Y*/) {
    ErrorAnswer trampa(Reporta("MSFlexGrid2_MouseDown"));
    trampa.Step([&] { FilaBajoElPuntero(*MSFlexGrid2, Button); });
    // The current row's order.
    QString orden;
    ClaveOT clave;
    trampa.Step([&] {
        orden = MSFlexGrid2->TextMatrix(MSFlexGrid2->Row(), 0);
        clave = PartesOT(orden);
    });
    if (Button != 2) return;
    const QString respuesta = PideAccionOT(trampa);
    switch (AccionDeRespuesta(respuesta)) {
        case AccionOT::EditarOrden:
            trampa.Step([&] { LanzaPrograma(ComandoOrdenes(), ExtraEditarOrden(orden)); });
            trampa.Step([&] { Recargar(); });
            break;
        case AccionOT::NuevaOrden:
            trampa.Step([&] { LanzaPrograma(ComandoOrdenes(), ExtraNuevaOrden()); });
            trampa.Step([&] { Recargar(); });
            break;
        case AccionOT::FinalizarOrden:
            FinalizaOrden(trampa, orden);
            break;
        case AccionOT::CargarTareasDiarias:
            AbreTareasDiarias(trampa, clave);
            break;
        case AccionOT::Ninguna:
            break;
    }
}

void frmMa_Equipos::FinalizaOrden(ErrorAnswer& trampa, const QString& orden) {
    int respuesta = vbNo;
    trampa.Step([&] {
        respuesta = MsgBox(QStringLiteral("Confirma Finalizar la OT ") + orden,
                           vbYesNo + vbQuestion + vbDefaultButton1, QStringLiteral("Atención"));
    });
    if (trampa.Left() || respuesta != vbYes) return;
    // The closing may record a maintenance on the equipment on show.
    bool cerrada = false;
    EscribePorElProgramador([&] {
        cerrada = CierraOrden(trampa, orden);
        return cerrada;
    });
    if (cerrada) trampa.Step([&] { Recargar(); });
}

bool frmMa_Equipos::CierraOrden(ErrorAnswer& trampa, const QString& orden) {
    QString mensaje, fecha;
    bool finalizada = false;
    trampa.Step([&] {
        finalizada = FinalizaTareaOT(QStringLiteral("OT"), orden, QStringLiteral("0"), mensaje, QString(),
                                     QString(), fecha);
    });
    if (trampa.Left()) return false;
    if (!finalizada) {
        // Without a reason the closing was given up in its own error box: nothing more to say.
        if (!mensaje.trimmed().isEmpty())
            trampa.Step(
                [&] { MsgBox(mensaje, vbOKOnly + vbInformation, QStringLiteral("AVISO AL OPERADOR")); });
        return false;
    }
    trampa.Step([&] {
        OrdenTrabajoAlmacen(gConexion())
            .FinalizaOrden(CondicionOT(gConexion(), orden),
                           FormateaFecha(FechaOperativa(), FormatoFechaHora()));
    });
    trampa.Step([&] {
        if (const auto error = PrimerError(gConexion())) MsgBox(error->Description);
    });
    return true;
}

void frmMa_Equipos::AbreTareasDiarias(ErrorAnswer& trampa, const ClaveOT& clave) {
    // The daily entry's own window, modeless and without owner; it stays loaded.
    // Marked as opened from here before it shows, so that it takes the order
    // written below and not this program's start parameter.
    frmMVDiarios* diarios = nullptr;
    trampa.Step([&] { diarios = &frmMVDiarios::Instancia(); });
    if (!diarios) return;
    trampa.Step([&] { diarios->llamadainterna = true; });
    // Its saves may record the hours of an order of the equipment on show.
    trampa.Step([&] {
        connect(diarios, &frmMVDiarios::GrabacionIniciada, this, &frmMa_Equipos::AntesDelDiario,
                Qt::UniqueConnection);
        connect(diarios, &frmMVDiarios::GrabacionTerminada, this, &frmMa_Equipos::TrasElDiario,
                Qt::UniqueConnection);
    });
    trampa.Step([&] {
        diarios->show();
        diarios->raise();
        diarios->activateWindow();
    });
    trampa.Step([&] { diarios->Campo("SUCURSAL").SetText(clave.Sucursal); });
    trampa.Step([&] { diarios->Campo("NUMERO").SetText(clave.Numero); });
    trampa.Step([&] { diarios->Campo("LETRA").SetText(clave.Letra); });
    trampa.Step([&] { diarios->Campo("IdComplemento").SetText(QStringLiteral("0")); });
    trampa.Step([&] { diarios->CampoValida(diarios->Campo("letra")); });
}

void frmMa_Equipos::MSFlexGrid3_MouseDown(int Button, int /*Shift*/, double /*X*/, double /*Y*/) {
    ErrorAnswer trampa(Reporta("MSFlexGrid3_MouseDown"));
    trampa.Step([&] { FilaBajoElPuntero(*MSFlexGrid3, Button); });
    trampa.Step([&] { (void)MSFlexGrid3->TextMatrix(MSFlexGrid3->Row(), 0); });
    if (Button != 2) return;
    const QString respuesta = PideAccionOT(trampa);
    switch (AccionDeRespuesta(respuesta)) {
        case AccionOT::EditarOrden:
        case AccionOT::FinalizarOrden:
        case AccionOT::CargarTareasDiarias:
            trampa.Step([] {
                MsgBox(QStringLiteral("La orden se encuentra finalizada!"), vbOKOnly + vbInformation,
                       QStringLiteral("Atencion"));
            });
            break;
        case AccionOT::NuevaOrden:
        case AccionOT::Ninguna:
            break;
    }
}

void frmMa_Equipos::cmdPeriodicidad_Click() {
    ErrorAnswer trampa(Reporta("cmdPeriodicidad_Click"));
    trampa.Step([&] { lRecargarOT = true; });
    trampa.Step([&] {
        LanzaPrograma(ComandoCronograma(), MSFlexGrid2->TextMatrix(MSFlexGrid2->Row(), 0).trimmed());
    });
    trampa.Step([&] { MSFlexGrid2->SetFocus(); });
}

}  // namespace qz
