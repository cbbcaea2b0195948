// The field boxes of the daily task entry: focus colours, the confirming keys,
// the key filter, the completion of typed hours and the mouse.
#include "grids/CompletaHoras.h"
#include "platform/controls/ClsControles.h"
#include "platform/controls/UtilVek.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/Textos.h"
#include "worklog/frmMVDiarios.h"

namespace qz {
namespace {

constexpr long kColorConFoco = 0xFFFF00;
constexpr long kColorSinFoco = 0xFFFFFF;

}  // namespace

void frmMVDiarios::TxtFields_GotFocus(int Index) {
    PasaPorAlto([&] {
        CampoTexto& caja = (*TxtFields)(Index);
        e_.CampoActual = &caja;
        UtilVek1->setConsultaenabled(!caja.Tag.trimmed().isEmpty());
        caja.SetBackColor(kColorConFoco);
    });
}

void frmMVDiarios::TxtFields_LostFocus(int Index) {
    (*TxtFields)(Index).SetBackColor(kColorSinFoco);
}

void frmMVDiarios::TxtFields_KeyDown(int Index, int& KeyCode, int) {
    if (!gControles().EsTeclaNavegacion(KeyCode)) return;
    CampoTexto& caja = (*TxtFields)(Index);
    CampoValida(caja);
    // A check that sent the focus on itself (the order's key to the technician, the
    // technician to the entries grid) has moved it for this key.
    const bool movida = window()->focusWidget() != &caja;
    if (e_.HayError || movida)
        KeyCode = 0;  // the focus stays where the check left it
    else if (!EsIgual(caja.DataField, "Observaciones"))
        gControles().NavegaTecla(KeyCode, &caja);
}

void frmMVDiarios::TxtFields_KeyPress(int Index, int& KeyAscii) {
    if (KeyAscii == vbKeyEscape) return;
    gControles().FiltraTecla((*TxtFields)(Index), KeyAscii);
}

void frmMVDiarios::TxtFields_KeyUp(int Index, int&, int) {
    CampoTexto& caja = (*TxtFields)(Index);
    if (EsIgual(caja.DataField, "TiempoEstimado")) CompletaHoras(caja);
}

// Any button makes the box the current one, the box the lookups work on; the
// right button runs its lookup, whose failures are reported as CONSULTAR's.
void frmMVDiarios::TxtFields_MouseDown(int Index, int Button, int, double, double) {
    e_.CampoActual = &(*TxtFields)(Index);
    if (Button == 2) UtilVek1_Click(QStringLiteral("CONSULTAR"));
}

}  // namespace qz
