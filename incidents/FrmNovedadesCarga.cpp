// The loading of a stored entry into the incident window.
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include "incidents/FrmNovedades.h"
#include "incidents/NovedadesAlmacen.h"
#include "platform/controls/CampoTexto.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/ErrorAnswer.h"
#include "startup/Formatos.h"

namespace qz {
namespace {

// A date or time as the format gives it; a text that is none stays as it is.
QString Formato(const QVariant& valor, const char* formato) {
    const QString texto = gUtil().ValorATexto(valor);
    // A QDateTime value is formatted directly; any other value goes to LeeFecha as text, and if
    // that gives no valid moment the text comes back unchanged, so a text that reads as no date
    // shows as written.
    const QDateTime momento = valor.typeId() == QMetaType::QDateTime ? valor.toDateTime() : LeeFecha(texto);
    return momento.isValid() ? FormateaFecha(momento, QString::fromLatin1(formato)) : texto;
}

}  // namespace

void FrmNovedades::LeerNovedad() {
    // An invalid property value is passed over; anything else goes to the error dialog.
    ErrorAnswer pasos([](const VbError& e) {
        if (e.Number == kErrInvalidPropertyValue) return int{vbIgnore};
        return gUtil().ManejaError(e, 18, QString());
    });
    std::optional<NovedadLeida> n;
    pasos.Step([&] { n = NovedadesAlmacen(gConexion()).LeeNovedad(Id); });
    // When no entry comes back, n stays empty and no box or label is touched.
    if (!n) return;
    // The save writes the entry back only while it is still stored as read.
    novedadLeida_ = std::make_unique<NovedadLeida>(*n);
    // Writes a code box and then sends Enter to it through TxtFields_KeyDown, so the stored code
    // gets the same lookup a user's Enter gives it; tecla is a variable because the handler takes
    // the key by reference.
    auto conEnter = [this](const char* campo, const QString& texto) {
        CampoTexto& caja = CampoSinCarga(campo);
        caja.SetText(texto);
        int tecla = vbKeyReturn;
        TxtFields_KeyDown(caja.Index, tecla, 0);
    };
    // Each field has its own Step, so the handler's answer to a failure, such as ignoring an
    // invalid property value, applies to that field alone.
    pasos.Step([&] { CampoSinCarga("Fecha").SetText(Formato(n->FechaHora, "dd/mm/yyyy")); });
    pasos.Step([&] { CampoSinCarga("Hora").SetText(Formato(n->FechaHora, "hh:mm:ss")); });
    pasos.Step([&] { conEnter("Cuenta", n->Cuenta); });
    pasos.Step([&] { conEnter("IdTarea", n->IdTarea.trimmed()); });
    pasos.Step([&] { CampoSinCarga("Numero").SetText(n->Numero.trimmed()); });
    pasos.Step([&] { conEnter("CodigoEstado", n->CodigoEstado.trimmed()); });
    pasos.Step([&] { CampoSinCarga("Detalle").SetText(n->Detalle); });
    pasos.Step([&] { c_.lblInicio->setText(Formato(n->Inicio, "hh:mm:ss")); });
    pasos.Step([&] { c_.lblFin->setText(Formato(n->Fin, "hh:mm:ss")); });
    pasos.Step([&] { c_.lblTimer->setText(Formato(n->Tiempo, "hh:mm:ss")); });
    pasos.Step([&] {
        CampoSinCarga("CodigoMant").SetText(n->CodigoMant.trimmed());
        // The member is kept in step with the box because the last step reads it to decide whether
        // to show the equipment's counters.
        CodigoMant = n->CodigoMant.trimmed();
    });
    pasos.Step([&] {
        // A null Para, or a name matching no item of the list in any case, leaves the assignee as
        // it was.
        if (n->Para.isNull()) return;
        const QString para = n->Para.toString();
        for (int i = 0; i < c_.cboUsuarios->count(); ++i) {
            if (c_.cboUsuarios->itemText(i).compare(para, Qt::CaseInsensitive) == 0) {
                c_.cboUsuarios->setCurrentIndex(i);
                return;
            }
        }
    });
    pasos.Step([&] {
        const QString p = n->Prioridad.trimmed();
        // 1, 2 and 3 check Alta, Intermedia and Baja; any other value, blank included, checks the
        // hidden Finalizado.
        QRadioButton* opcion = p == QLatin1String("1")   ? c_.optPri1
                               : p == QLatin1String("2") ? c_.optPri2
                               : p == QLatin1String("3") ? c_.optPri3
                                                         : c_.optPri4;
        opcion->setChecked(true);
    });
    pasos.Step([&] {
        if (CodigoMant.trimmed().isEmpty()) return;
        // false: the equipment's account is not written into Cuenta, so the box keeps the account
        // stored with the entry.
        MuestraContadoresEquipo(false);
    });
}

}  // namespace qz
