// The grid's column chooser and the user's stored choice: the "Columnas"
// button opens FrmCampos, turns the chosen columns into the grid's lists,
// stores them and reloads the page; a load reads the stored choice back.
#include <QPushButton>

#include "grids/FrmCampos.h"
#include "grids/QzDbGrid.h"
#include "grids/SeleccionCampos.h"
#include "platform/controls/QtDialogService.h"
#include "platform/services/ErrorAnswer.h"

namespace qz {
namespace {

template <class Fn>
void Silencioso(Fn&& paso) {
    RunStep(std::forward<Fn>(paso), GoOnSilently);
}

}  // namespace

void QzDbGrid::cmdColumnas_Click() {
    FrmCampos frm(this);
    Silencioso([&] { frm.gCampos = CamposParaSelector(modelo_.ListaCampos(), modelo_.PrimaryKey()); });
    Silencioso([&] {
        frm.gOrdinalSel = ordinalSel_;
        frm.gCamposSel = modelo_.ListaCamposSel();
    });
    Silencioso([&] {
        frm.Form_Load();
        ShowModal(frm);
    });
    if (frm.Cancelar) return;

    SetCamposSel(QString());
    modelo_.SetListaCamposSel(QString());
    // No column chosen: no choice, the grid shows every column again.
    if (!frm.gCamposSel.isEmpty()) {
        std::vector<ColumnaConsulta> columnas;
        Silencioso([&] { columnas = modelo_.ColumnasElegidas(frm.gCamposSel); });
        Silencioso([&] {
            const ListasElegidas listas =
                ArmaListasElegidas(columnas, modelo_.PrimaryKey(), modelo_.FormatDate());
            SetCamposSel(listas.CamposSel);
            modelo_.SetListaCamposSel(listas.ListaCamposSel);
        });
    }
    Silencioso([&] { SetOrdinalSel(frm.gOrdinalSel); });
    Silencioso([&] { CargarCampos(); });
    if (!cmdColumnas->isHidden()) Silencioso([&] { GrabaCampos(); });
    SetOrdenSent(0);
    CargarGrid();
}

// The host window and the grid's name: the two hosts of the program keep
// separate choices. The command line is no part of it: it carries the password.
QString QzDbGrid::NombreEnPrograma() const {
    const QWidget* host = window();
    return host == this ? objectName() : host->objectName() + QLatin1Char('.') + objectName();
}

void QzDbGrid::LeerCampos() {
    std::optional<QString> guardada;
    bool fallo = false;
    RunStep([&] { guardada = modelo_.LeeSeleccionGuardada(NombreEnPrograma()); },
            [&](const VbError&) {
                fallo = true;
                return 5;
            });
    // A choice naming a column the query no longer has would leave every
    // page unpaged and every search failing: every column is shown instead.
    if (fallo || (guardada && !SeleccionVigente(*guardada, modelo_.ListaCampos())))
        SetCamposSel(QString());
    else if (guardada)
        SetCamposSel(*guardada);
}

void QzDbGrid::GrabaCampos() {
    Silencioso([&] { modelo_.GrabaSeleccionGuardada(NombreEnPrograma()); });
}

}  // namespace qz
