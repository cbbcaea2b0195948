// The grid's column chooser and the user's stored choice: the "Columnas"
// button opens FrmCampos, turns the chosen columns into the grid's lists,
// stores them and reloads the page; a load reads the stored choice back.
#include <QPushButton>

#include "grids/FrmCampos.h"
#include "grids/QzDbGrid.h"
#include "grids/SeleccionCampos.h"
#include "platform/services/ClsConexion.h"
#include "platform/controls/QtDialogService.h"
#include "platform/services/ErrorAnswer.h"
#include "startup/ErrorLog.h"

namespace qz {
namespace {

template <class Fn>
void Silencioso(Fn&& paso) {
    RunStep(std::forward<Fn>(paso), GoOnSilently);
}

// The columns of the probe of the chosen ones; none when it cannot be opened.
std::vector<ColumnaConsulta> ColumnasElegidas(const QString& sonda) {
    std::vector<ColumnaConsulta> columnas;
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(sonda, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, 1);
    for (int i = 0; i < rs->FieldCount(); ++i) columnas.push_back({rs->Column(i).Name, rs->Column(i).Type});
    gConexion().CerrarRecordset(rs);
    return columnas;
}

}  // namespace

void QzDbGrid::cmdColumnas_Click() {
    FrmCampos frm(this);
    Silencioso([&] { frm.gCampos = CamposParaSelector(listaCampos_, primaryKey_); });
    Silencioso([&] {
        frm.gOrdinalSel = ordinalSel_;
        frm.gCamposSel = listaCamposSel_;
    });
    Silencioso([&] {
        frm.Form_Load();
        ShowModal(frm);
    });
    if (frm.Cancelar) return;

    SetCamposSel(QString());
    listaCamposSel_.clear();
    // No column chosen: no choice, the grid shows every column again.
    if (!frm.gCamposSel.isEmpty()) {
        std::vector<ColumnaConsulta> columnas;
        Silencioso([&] {
            columnas = ColumnasElegidas(QStringLiteral("SELECT TOP 1 ") +
                                        AplicaEquivalencias(equivalencias_, frm.gCamposSel) +
                                        QStringLiteral(" FROM ") + tablaConsulta_);
        });
        Silencioso([&] {
            const ListasElegidas listas = ArmaListasElegidas(columnas, primaryKey_, formatDate_);
            SetCamposSel(listas.CamposSel);
            listaCamposSel_ = listas.ListaCamposSel;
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
    RunStep(
        [&] {
            guardada = LeeSeleccionGuardada(
                ClaveDeSeleccion(NombreEjecutable(), NombreEnPrograma(), gConexion().Usuario));
        },
        [&](const VbError&) {
            fallo = true;
            return 5;
        });
    if (fallo)
        SetCamposSel(QString());
    else if (guardada)
        SetCamposSel(*guardada);
}

void QzDbGrid::GrabaCampos() {
    Silencioso([&] {
        GrabaSeleccionGuardada(ClaveDeSeleccion(NombreEjecutable(), NombreEnPrograma(), gConexion().Usuario),
                               camposSel_);
    });
}

}  // namespace qz
