// The equipment form's field lookups and the events of its field boxes: the
// box that last had the focus, its colour, the lookup button, the key filter
// and the check and move on navigation keys.
#include "equipment/EquiposAlmacen.h"
#include "equipment/frmMa_Equipos.h"
#include "grids/ConsultaLike.h"
#include "platform/controls/ClsControles.h"
#include "platform/controls/UtilVek.h"
#include "platform/services/ArchivoEnCarpeta.h"
#include "platform/services/ClsConsultas.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/Textos.h"
#include "startup/ErrorLog.h"
#include "startup/TablasCodigo.h"

namespace qz {
namespace {

constexpr long kColorConFoco = 0xFFFF00;  // cyan, as a BGR value
constexpr long kColorSinFoco = 0xFFFFFF;
constexpr int kComentarios = 6;  // the comments box keeps the focus on Enter
constexpr int kBotonDerecho = 2;

// The search definitions the start-up writes next to the program; the name is
// matched without regard to case, as the file systems of old did.
QString ArchivoDeConsultas() {
    const QString ruta = gUtil().NormalizaRuta(CarpetaPrograma()) + QStringLiteral("CONSULTAS.VKD");
    const QString real = ArchivoEnCarpeta(ruta);
    return real.isEmpty() ? ruta : real;
}

// A search of the search component over a statement or a table; the chosen row's key.
QString Busca(const QString& clave, const QString& fuente, bool marca = false) {
    ClsConsultas& c = gConsultas();
    c.CampoClave = clave;
    c.MostrarBusqueda(fuente, nullptr, QString(), QString(), QString(), QString(), marca ? 1 : 0, QString());
    return c.ValorElegido();
}

bool TieneConsulta(const CampoTexto& campo) {
    return !campo.Tag.trimmed().isEmpty();
}

}  // namespace

void frmMa_Equipos::ConectaCampos() {
    connect(TxtFields, &ArregloCampos::GotFocus, this, [this](int i) { TxtFields_GotFocus(i); });
    connect(TxtFields, &ArregloCampos::LostFocus, this, [this](int i) { TxtFields_LostFocus(i); });
    connect(TxtFields, &ArregloCampos::KeyPress, this,
            [this](int i, int& KeyAscii) { TxtFields_KeyPress(i, KeyAscii); });
    connect(TxtFields, &ArregloCampos::MouseDown, this,
            [this](int i, int b, int s, double x, double y) { TxtFields_MouseDown(i, b, s, x, y); });
    // The right button of a box with a lookup opens the lookup, not the edit menu.
    for (CampoTexto* campo : TxtFields->Elementos())
        if (TieneConsulta(*campo)) campo->setContextMenuPolicy(Qt::PreventContextMenu);
}

void frmMa_Equipos::ConsultarCampoEquipo() {
    RunStep(
        [this] {
            CampoTexto& campo = (*TxtFields)(CampoActual);
            if (!TieneConsulta(campo)) return;
            gConsultas().UsaConexionConsultas = true;
            gConsultas().ArchivoConsultas = ArchivoDeConsultas();
            QString valor;
            if (!ValorConsultado(campo, valor)) return;
            campo.SetText(valor);
            int tecla = vbKeyReturn;
            TxtFields_KeyDown(CampoActual, tecla, 0);
        },
        [](const VbError& e) { return gUtil().ManejaError(e, 18, QStringLiteral("ConsultarCampoEquipo")); });
}

bool frmMa_Equipos::ValorConsultado(const CampoTexto& campo, QString& valor) {
    // The lookup name is compared as it stands, only without regard to case.
    const QString& tag = campo.Tag;
    if (EsIgual(tag, "Zona")) {
        valor = Busca(QStringLiteral("zona"), ConsultaZonas());
    } else if (EsIgual(tag, "V_TA_TIPOACEITES")) {
        valor = Busca(QStringLiteral("Codigo"), ConsultaTiposAceite());
    } else if (EsIgual(tag, "FECHA")) {
        valor = gUtil().PideFecha();
        return !valor.trimmed().isEmpty();
    } else if (EsIgual(tag, "V_MA_MANTENIMIENTOS")) {
        valor = Busca(QStringLiteral("Codigo"), QStringLiteral("v_ma_mantenimientos"));
    } else if (EsIgual(tag, "V_ta_familias")) {
        valor = Busca(QStringLiteral("IDFAMILIA"), ConsultaFamilias(), true);
    } else if (EsIgual(tag, "VT_CLIENTES")) {
        QString texto;
        SubConsultaLike(QStringLiteral("VT_Clientes"), texto, valor);
    } else {
        QString descripcion, extra;
        ObtieneCamposConsulta(tag, descripcion, valor, extra, true);
    }
    valor = valor.trimmed();
    return !valor.isEmpty();
}

void frmMa_Equipos::TxtFields_GotFocus(int Index) {
    CampoActual = Index;
    CampoTexto& campo = (*TxtFields)(Index);
    UtilVek1->SetHabilitado(QStringLiteral("CONSULTAR"), TieneConsulta(campo));
    campo.SetBackColor(kColorConFoco);
}

void frmMa_Equipos::TxtFields_LostFocus(int Index) {
    (*TxtFields)(Index).SetBackColor(kColorSinFoco);
}

void frmMa_Equipos::TxtFields_KeyDown(int Index, int& KeyCode, int) {
    CampoTexto& campo = (*TxtFields)(Index);
    if (gControles().EsTeclaNavegacion(KeyCode)) {
        CampoValida(Index, campo);
        if (Index != kComentarios && !HayError) gControles().NavegaTecla(KeyCode, &campo);
    }
    // The key may have moved the focus on: the lookup follows the box the user is in now.
    UtilVek1->SetHabilitado(QStringLiteral("CONSULTAR"), TieneConsulta((*TxtFields)(CampoActual)));
}

void frmMa_Equipos::TxtFields_KeyPress(int Index, int& KeyAscii) {
    if (KeyAscii == vbKeyEscape) return;
    gControles().FiltraTecla((*TxtFields)(Index), KeyAscii);
}

void frmMa_Equipos::TxtFields_MouseDown(int Index, int Button, int, double, double) {
    CampoActual = Index;
    if (Button == kBotonDerecho) ConsultarCampoEquipo();
}

}  // namespace qz
