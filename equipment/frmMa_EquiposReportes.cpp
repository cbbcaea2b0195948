// The equipment form's reports page: the parts' check boxes and their date
// ranges, the two outputs, and "REPORTE" on screen (the equipment history
// report through the report component).
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

#include "equipment/ImpresionTareasLogica.h"
#include "equipment/SeguimientoEquipo.h"
#include "equipment/frmMa_Equipos.h"
#include "platform/controls/ClsControles.h"
#include "platform/services/ClsReporte.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/ErrorAnswer.h"
#include "printing/ReportesArchivo.h"
#include "startup/Globales.h"

namespace qz {

void frmMa_Equipos::ConectaReportes() {
    // A Click comes with every change of the tick, by code too; ticking a
    // ticked box changes nothing and raises nothing.
    connect(chkHistorial, &QCheckBox::toggled, this, [this] { chkHistorial_Click(); });
    connect(chkTareas, &QCheckBox::toggled, this, [this] { chkTareas_Click(); });
    connect(chkInsumos, &QCheckBox::toggled, this, [this] { chkInsumos_Click(); });
    // An option's Click comes when it becomes the selected one. Nothing traps
    // there: a failure stops at the event, as with any untrapped handler.
    connect(optImpresora, &QRadioButton::toggled, this, [this](bool activo) {
        if (activo) PasaPorAlto([this] { optImpresora_Click(); });
    });
    connect(optPantalla, &QRadioButton::toggled, this, [this](bool activo) {
        if (activo) PasaPorAlto([this] { optPantalla_Click(); });
    });
}

void frmMa_Equipos::chkHistorial_Click() {
    RangoFechas_Click(*chkHistorial, "HisDesde", "HisHasta");
}

void frmMa_Equipos::chkTareas_Click() {
    RangoFechas_Click(*chkTareas, "TareasDesde", "TareasHasta");
}

void frmMa_Equipos::chkInsumos_Click() {
    RangoFechas_Click(*chkInsumos, "InsumosDesde", "InsumosHasta");
}

void frmMa_Equipos::optImpresora_Click() {
    seguimiento_->HabilitaOpcionesReporte(true);
}

void frmMa_Equipos::optPantalla_Click() {
    seguimiento_->HabilitaOpcionesReporte(false);
}

// Every step that fails (the focus while the page is not on show) is passed over.
void frmMa_Equipos::RangoFechas_Click(const QCheckBox& casilla, const char* desde, const char* hasta) {
    ErrorAnswer pasos(GoOnSilently);
    auto caja = [this](const char* columna) -> CampoTexto& {
        return (*TxtFields)(gControles().IndiceCampo(QString::fromLatin1(columna), *TxtFields));
    };
    if (casilla.checkState() == Qt::Checked) {
        pasos.Step([&] { caja(desde).setEnabled(true); });
        pasos.Step([&] { caja(hasta).setEnabled(true); });
        pasos.Step([&] { caja(desde).SetFocus(); });
    } else {
        pasos.Step([&] { caja(desde).SetText(QString()); });
        pasos.Step([&] { caja(desde).setEnabled(false); });
        pasos.Step([&] { caja(hasta).SetText(QString()); });
        pasos.Step([&] { caja(hasta).setEnabled(false); });
    }
}

// A closed frame keeps its controls' own states: they show again as they were
// when the frame opens.
void frmMa_Equipos::HabilitaOpcionesReporte(bool Habilitar) {
    chkFicha->setEnabled(false);
    if (!Habilitar)
        for (QCheckBox* casilla : {chkCrono, chkFicha, chkHistorial, chkInsumos, chkTareas})
            casilla->setCheckState(Qt::Checked);
    for (QGroupBox* marco : {Frame2, Frame3, Frame4, Frame5, Frame6}) marco->setEnabled(Habilitar);
}

// The report is asked for with the code on show only: the ticks and dates of
// the page are the printed sheet's. A failure is told by name and leaves the
// window as it was.
void frmMa_Equipos::ReporteHistorialEquipo() {
    RunStep(
        [this] {
            const QString codigo = gUtil().FormatoCodigo(Campo(QStringLiteral("CODIGO")).Text(), 25);
            ClsReporte& reporte = gReporte();
            reporte.OpcionReporteA = false;
            reporte.OpcionReporteB = true;
            reporte.OpcionReporteC = true;
            const QString archivo = NombreReporte(QString::fromLatin1(kReporteHistorial), gClaveEstacion);
            const QStringList orden{QString()};
            reporte.ImprimirReporte(
                archivo, orden, FormulaHistorialEquipo(codigo), gCadenaODBC, QString(), QString(), QString(),
                QString(), QString(), QString::fromLatin1(kSubreportesHistorial[0]),
                QString::fromLatin1(kSubreportesHistorial[1]), QString::fromLatin1(kSubreportesHistorial[2]));
            reporte.AjusteFinalReporte = 10;
        },
        [](const VbError& e) {
            return gUtil().ManejaError(e, 18, QStringLiteral("ReporteHistorialEquipo"));
        });
}

}  // namespace qz
