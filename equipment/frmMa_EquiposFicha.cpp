// The equipment form's data sheet (page 7) and the editor of its stored
// query (page 8).
#include <QLabel>
#include <QPlainTextEdit>

#include "equipment/ComplementosEquipo.h"
#include "equipment/EquiposAlmacen.h"
#include "equipment/PlanillaEquipos.h"
#include "equipment/frmMa_Equipos.h"
#include "grids/QzDbGrid.h"
#include "platform/controls/ControlVb.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/SSTab.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ErrorAnswer.h"

namespace qz {
namespace {

constexpr long kVerde = 0x00FF00;
constexpr long kRojo = 255;

// Gives the label the background colour passed in while keeping its current text colour, then sets
// its text.
void Pinta(QLabel& rotulo, const QString& texto, long fondo) {
    ColoresVb(rotulo, fondo, rotulo.palette().color(QPalette::WindowText));
    rotulo.setText(texto);
}

}  // namespace

// With text in cuenta2 the grid lists that customer's equipment; with none it runs the stored
// query, after ConsultaPlanilla has turned it into the grid's SQL.
void frmMa_Equipos::CargaTabCuentas() {
    const QString cuenta = Campo(QStringLiteral("cuenta2")).Text().trimmed();
    // With rows on show and no customer typed the grid keeps its rows, page and order.
    if (QzDbGrid1->MsFlexGrid->Rows() >= 3 && cuenta.isEmpty()) return;
    // The stored query is read even when a customer is typed, though only one of the two
    // statements is used.
    const QString guardada = ConsultaPlanilla(ConsultaGuardada());
    QzDbGrid& grilla = *QzDbGrid1;
    grilla.SetConString(gConexion().CadenaConexion());
    grilla.SetPrimaryKey(QStringLiteral("Codigo"));
    grilla.SetPagesize(5000);
    grilla.SetSQL(cuenta.isEmpty() ? guardada : ConsultaEquiposCliente(cuenta));
    grilla.pColorIntercalado = true;
    grilla.SetColumnas(false);
    grilla.LoadQzDBGrid();
}

// Each step runs in its own PasaPorAlto and its result is ignored, so a failing step does not keep
// the following ones from running.
void frmMa_Equipos::EDITAR() {
    PasaPorAlto([this] { SSTab1->setTab(0); });
    PasaPorAlto([this] {
        const FlexGrid& interna = *QzDbGrid1->MsFlexGrid;
        (*TxtFields)(0).SetText(interna.TextMatrix(interna.Row(), 1));
    });
    PasaPorAlto([this] { CampoValida(0, (*TxtFields)(0)); });
    PasaPorAlto([this] { (*TxtFields)(1).SetFocus(); });
}

// The saved notice stays hidden until the next save.
void frmMa_Equipos::CargaConfiguracion() {
    LblDescGuardado->hide();
    TxtConsultaSQL->setPlainText(ConsultaPlanilla(ConsultaGuardada()));
}

void frmMa_Equipos::CmdBuscar_Click() {
    CargaTabCuentas();
}

// The notice is hidden first so it shows only once GuardaConsultaPlanilla has returned.
void frmMa_Equipos::CmdGuardarSQL_Click() {
    LblDescGuardado->hide();
    GuardaConsultaPlanilla(TxtConsultaSQL->toPlainText());
    LblDescGuardado->show();
}

void frmMa_Equipos::CmdProbar_Click() {
    const QString sql = TxtConsultaSQL->toPlainText();
    // A blank query leaves the last result and error text on show.
    if (sql.trimmed().isEmpty()) return;
    const PruebaSentencia prueba = EquiposAlmacen(gConexion()).ProbarSentencia(sql);
    if (prueba.Correcta) {
        Pinta(*LblDescError, QStringLiteral("Correcto"), kVerde);
        LblErrorSql->clear();
    } else {
        Pinta(*LblDescError, QStringLiteral("Error"), kRojo);
        LblErrorSql->setText(prueba.Error);
    }
    // Repainted now so the result shows without waiting for the event loop.
    LblDescError->repaint();
    LblErrorSql->repaint();
}

}  // namespace qz
