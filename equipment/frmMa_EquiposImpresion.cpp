// The equipment form's printed maintenance sheet: the question, the printer
// dialog and the reports page's choices; the sheet itself is FichaMantenimiento.
#include <QCheckBox>

#include "equipment/FichaMantenimiento.h"
#include "equipment/frmMa_Equipos.h"
#include "platform/controls/SSTab.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Impresora.h"

namespace qz {

namespace {
// Index of the reports tab in SSTab1, whose check boxes and date ranges choose the parts of the
// sheet.
constexpr int kPaginaReportes = 6;

// Only a fully checked box counts; a partly checked one counts as unchecked.
bool Marcada(const QCheckBox& casilla) {
    return casilla.checkState() == Qt::Checked;
}
}  // namespace

void frmMa_Equipos::ImprimeFichaMantenimiento() {
    // The page length is the printer's before the dialog changes it.
    const auto LimiteInferior = static_cast<float>(Printer().ScaleTop() + Printer().ScaleHeight() - 1000);
    // Away from the reports page the user is first taken there and asked; No, which is the default
    // button, cancels the print.
    if (SSTab1->Tab() != kPaginaReportes) {
        SSTab1->setTab(kPaginaReportes);
        if (MsgBox(QString::fromUtf8("Recuerde configurar las opciones de impresión!!!\r\n"
                                     "¿Desea imprimir con la configuración actual?"),
                   vbInformation | vbYesNo | vbDefaultButton2, QStringLiteral("Aviso al Usuario")) == vbNo)
            return;
    }
    ClsDialogo& dialogo = Dialogo();
    dialogo.MostrarImpresora();
    // Any result other than 1 ends the print without building the options.
    if (dialogo.ResultadoDialogo != 1) return;

    OpcionesFicha o;
    o.Codigo = Campo(QStringLiteral("codigo")).Text();
    o.Ficha = Marcada(*chkFicha);
    o.Crono = Marcada(*chkCrono);
    o.Historial = Marcada(*chkHistorial);
    o.Tareas = Marcada(*chkTareas);
    o.Insumos = Marcada(*chkInsumos);
    o.HisDesde = Campo(QStringLiteral("HisDesde")).Text();
    o.HisHasta = Campo(QStringLiteral("HisHasta")).Text();
    o.TareasDesde = Campo(QStringLiteral("TareasDesde")).Text();
    o.TareasHasta = Campo(QStringLiteral("TareasHasta")).Text();
    o.InsumosDesde = Campo(QStringLiteral("InsumosDesde")).Text();
    o.InsumosHasta = Campo(QStringLiteral("InsumosHasta")).Text();
    // The sheet formats minutes with this form's ObtieneHora2, so the callback keeps a pointer to
    // the form.
    o.TextoMinutos = [this](const QVariant& minutos) { return ObtieneHora2(minutos); };
    FichaMantenimiento(Printer(), std::move(o), LimiteInferior).ImprimeFichaMantenimiento();
}

}  // namespace qz
