// The equipment form's follow-up page under the user's hand: the bars of the
// task list and of the incident list, and the task list's sort and line click.
#include "equipment/SeguimientoEquipo.h"
#include "equipment/frmMa_Equipos.h"
#include "grids/ExportaPlanilla.h"
#include "platform/controls/ListView.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/Textos.h"

namespace qz {
void frmMa_Equipos::TbarToolsTareas_ButtonClick(const QString& Key) {
    if (EsIgual(Key, "Refresh"))
        seguimiento_->CargarListTareas(false);
    else if (EsIgual(Key, "Imprimir"))
        seguimiento_->Imprimir();
    else if (EsIgual(Key, "Excel"))
        ExportarListView(*LvwDiario, false, true);
}

// Neither procedure traps its failures: the bar reports them by the routine's name.
void frmMa_Equipos::Toolbar3_ButtonClick(const QString& Key) {
    const auto reporta = [](const char* rutina) {
        return [rutina](const VbError& e) {
            return gUtil().ManejaError(e, vbCritical, QString::fromLatin1(rutina));
        };
    };
    if (EsIgual(Key, "Nuevo"))
        RunStep([this] { seguimiento_->NuevaNov(); }, reporta("NuevaNov"));
    else if (EsIgual(Key, "Edit"))
        RunStep([this] { seguimiento_->ModificaNov(); }, reporta("ModificaNov"));
}

int frmMa_Equipos::IndiceColumnaLvwDiario(const QString& Encabezado) const {
    const QString buscado = Encabezado.trimmed();
    for (int i = 1; i <= LvwDiario->ColumnHeaderCount(); ++i)
        if (LvwDiario->ColumnHeaderText(i).trimmed().compare(buscado, Qt::CaseInsensitive) == 0) return i;
    return 0;
}

void frmMa_Equipos::LvwDiario_ColumnClick(int Columna) {
    LvwDiario->setSorted(true);
    LvwDiario->setSortKey(Columna - 1);
    // The direction flips on every click, whichever column was sorted before.
    LvwDiario->setSortOrder(LvwDiario->SortOrder() == ListView::lvwAscending ? ListView::lvwDescending
                                                                             : ListView::lvwAscending);
}

void frmMa_Equipos::LvwDiario_ItemClick(ListItem* Item) {
    const int columna = IndiceColumnaLvwDiario(QStringLiteral("ID"));
    // The loader always builds an "ID" column after the first; without one a
    // line has no row to show.
    if (!Item || columna < 2) return;
    seguimiento_->MuestraObservacionesTarea(Item->SubItems(columna - 1), false);
}

}  // namespace qz
