// The daily task entry's look-ups by the box's Tag and the header toolbar:
// the technician's and the order's histories and the progress window.
#include <QAction>
#include <QDate>
#include <QStyle>
#include <QToolBar>

#include "documents/ClsCmnCptes.h"
#include "grids/ClsVisorConsultas.h"
#include "platform/controls/ClsControles.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsConsultas.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/Textos.h"
#include "startup/Formatos.h"
#include "startup/TablasCodigo.h"
#include "worklog/DiariosAlmacen.h"
#include "worklog/FrmProyect.h"
#include "worklog/frmMVDiarios.h"

namespace qz {
namespace {

const QString kComplementoHistorial = QStringLiteral(
    "El complemento de la orden de trabajo debe ser un número (0 si la orden no tiene otro): escríbalo "
    "y vuelva a pedir el historial.");

// The search component's list of a table, giving back its `clave` column.
QString BuscaEnTabla(const QString& tabla, const QString& clave) {
    ClsConsultas& c = gConsultas();
    c.CampoClave = clave;
    c.MostrarBusqueda(tabla, nullptr, QString(), QString(), QString(), QString(), false, QString());
    return c.ValorElegido();
}

}  // namespace

// A look-up left without a choice (Escape, closed) keeps the box as it was,
// and nothing is checked.
void frmMVDiarios::ConsultarCampo() {
    if (!e_.CampoActual) return;
    CampoTexto& caja = *e_.CampoActual;
    const QString tag = caja.Tag;
    if (tag.trimmed().isEmpty()) return;
    if (EsIgual(tag, "COMPROBANTES")) {
        ConsultaOrden();
        return;
    }
    const QString elegido = ValorConsultado(tag);
    if (elegido.isEmpty()) return;
    caja.SetText(elegido);
    if (EsIgual(tag, "FECHA") || EsIgual(tag, "V_MV_DIARIOS")) return;
    // The technician's choice is confirmed twice, as the suite has always done.
    if (EsIgual(tag, "V_TA_TECNICOS")) PasaEnter(caja);
    PasaEnter(caja);
}

QString frmMVDiarios::ValorConsultado(const QString& tag) {
    if (EsIgual(tag, "FECHA")) {
        const QString fecha = gUtil().PideFecha();
        return fecha.isEmpty() ? QString() : FormateaFecha(LeeFecha(fecha), QStringLiteral("dd/mm/yyyy"));
    }
    if (EsIgual(tag, "V_MV_DIARIOS")) {
        QString elegido = QStringLiteral("IDDiario");
        gConexion().ConsultaSQL(SentenciaListaDiarios(), elegido, gConexion().CadenaConexion());
        return elegido.trimmed();
    }
    if (EsIgual(tag, "V_TA_TECNICOS"))
        return BuscaEnTabla(QStringLiteral("V_TA_TECNICOS"), QStringLiteral("IDTECNICO"));
    if (EsIgual(tag, "V_TA_TAREAS"))
        return BuscaEnTabla(QStringLiteral("V_TA_TAREAS"), QStringLiteral("IDTAREA"));
    QString descripcion, clave, extra, texto;
    ObtieneCamposConsulta(tag, descripcion, clave, extra, false, QString());
    gConexion().ConsultaTabla(tag, QString(), clave, extra, descripcion, texto);
    return clave;
}

// Acts as Enter typed in the box: the value is checked and, when valid, the
// focus moves on.
void frmMVDiarios::PasaEnter(CampoTexto& caja) {
    int KeyCode = vbKeyReturn;
    if (EsIgual(caja.Name(), "txtedit")) {
        TxtEdit->SetVisible(true);
        TxtEdit->SetFocus();
        editor_->CajaKeyDown(KeyCode, 0);
    } else if (EsIgual(caja.Name(), "txtfields")) {
        TxtFields_KeyDown(caja.Index, KeyCode, 0);
    }
}

// The open work orders' picker fills the four key boxes and checks the order;
// the technician box comes next whatever the check said.
void frmMVDiarios::ConsultaOrden() {
    if (!CmnCptes) CmnCptes = std::make_shared<ClsCmnCptes>();
    QString numero, complemento, proveedor;
    CmnCptes->ConsultaComprobante(QStringLiteral("OT"), numero, QStringLiteral(" (FINALIZADA = 0)"),
                                  &complemento, &proveedor);
    // The picker left without a choice: the key boxes and the focus stay.
    if (numero.trimmed().isEmpty()) return;
    Campo("SUCURSAL").SetText(numero.mid(0, 4));
    Campo("NUMERO").SetText(numero.mid(4, 8));
    Campo("LETRA").SetText(numero.mid(12, 1));
    Campo("idcomplemento").SetText(complemento);
    CampoValida(Campo("LETRA"));
    Campo("IDTecnico").SetFocus();
}

void frmMVDiarios::CreaBotonesToolbar1() {
    const char* consejos[] = {"Ver Historial de la Orden Por Tecnico", "Ver el Historial de la orden",
                              "Proyect"};
    // The stored images are not ours; the style's own pictures stand in for them.
    const QStyle::StandardPixmap imagenes[] = {
        QStyle::SP_FileDialogContentsView, QStyle::SP_FileDialogDetailedView, QStyle::SP_FileDialogInfoView};
    for (int i = 0; i < 3; ++i) {
        QAction* boton = Toolbar1->addAction(style()->standardIcon(imagenes[i]), QString::number(i + 1));
        boton->setObjectName(QStringLiteral("Toolbar1_%1").arg(i + 1));
        boton->setToolTip(QString::fromLatin1(consejos[i]));
        connect(boton, &QAction::triggered, this, [this, i] { Toolbar1_ButtonClick(i + 1); });
    }
}

void frmMVDiarios::Toolbar1_ButtonClick(int Index) {
    ErrorAnswer pasos(
        [](const VbError& e) { return gUtil().ManejaError(e, 18, QStringLiteral("Toolbar1_ButtonClick")); });
    QString tecnico, numero, complemento;
    pasos.Step([&] { tecnico = gUtil().FormatoCodigo(Campo("IdTecnico").Text().trimmed(), 4); });
    pasos.Step([&] { numero = Campo("SUCURSAL").Text() + Campo("NUMERO").Text() + Campo("LETRA").Text(); });
    pasos.Step([&] { complemento = Campo("IDCOMPLEMENTO").Text(); });
    if (pasos.Left()) return;
    if (Index == 1 || Index == 2) {
        if (numero.trimmed().isEmpty()) {
            pasos.Step(
                [] { MsgBox(QStringLiteral("Seleccione una Orden de Trabajo"), vbOKOnly, AppTitle()); });
            return;
        }
        // The statement takes the complement as the box holds it: a blank or
        // a text is no statement the database would take, and the user is
        // told what to type instead.
        if (!ComplementoHistorial(complemento)) {
            pasos.Step([] { MsgBox(kComplementoHistorial, vbOKOnly, AppTitle()); });
            PasaPorAlto([this] { Campo("IDCOMPLEMENTO").SetFocus(); });
            return;
        }
        const bool porTecnico = Index == 1;
        pasos.Step([&] {
            gVisorConsultas().MostrarConsulta(
                SentenciaHistorial(gConexion(), numero, complemento,
                                   porTecnico ? std::optional<QString>(tecnico) : std::nullopt),
                gConexion().CadenaConexion(),
                porTecnico ? QStringLiteral("Historial del Técnico")
                           : QStringLiteral("Historial de la Orden de Trabajo "),
                QString());
        });
    } else if (Index == 3) {
        pasos.Step([&] {
            FrmProyect proyect(this);
            proyect.SucNroLetra = numero;
            proyect.Form_Load();
            Dialogs().ShowModal(proyect);
        });
    }
}

}  // namespace qz
