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
void QzDbGrid::cmdColumnas_Click() {
    FrmCampos frm(this);
    PasaPorAlto([&] { frm.gCampos = CamposParaSelector(modelo_.ListaCampos(), modelo_.PrimaryKey()); });
    PasaPorAlto([&] {
        frm.gOrdinalSel = ordinalSel_;
        frm.gCamposSel = modelo_.ListaCamposSel();
    });
    PasaPorAlto([&] {
        frm.Form_Load();
        ShowModal(frm);
    });
    if (frm.Cancelar) return;

    SetCamposSel(QString());
    modelo_.SetListaCamposSel(QString());
    // No column chosen: no choice, the grid shows every column again.
    if (!frm.gCamposSel.isEmpty()) {
        std::vector<ColumnaConsulta> columnas;
        PasaPorAlto([&] { columnas = modelo_.ColumnasElegidas(frm.gCamposSel); });
        PasaPorAlto([&] {
            const ListasElegidas listas =
                ArmaListasElegidas(columnas, modelo_.PrimaryKey(), modelo_.FormatDate());
            SetCamposSel(listas.CamposSel);
            modelo_.SetListaCamposSel(listas.ListaCamposSel);
        });
    }
    PasaPorAlto([&] { SetOrdinalSel(frm.gOrdinalSel); });
    PasaPorAlto([&] { CargarCampos(); });
    if (!cmdColumnas->isHidden()) PasaPorAlto([&] { GrabaCampos(); });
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
                return vbIgnore;
            });
    // A choice naming a column the query no longer has would leave every
    // page unpaged and every search failing: every column is shown instead.
    if (fallo || (guardada && !SeleccionVigente(*guardada, modelo_.ListaCampos())))
        SetCamposSel(QString());
    else if (guardada)
        SetCamposSel(*guardada);
}

void QzDbGrid::GrabaCampos() {
    PasaPorAlto([&] { modelo_.GrabaSeleccionGuardada(NombreEnPrograma()); });
}

}  // namespace qz
