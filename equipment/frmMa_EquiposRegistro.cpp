// The equipment record on the form: its display, the switch between code
// entry and the record, and the clear of the record part.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>

#include "equipment/ComplementosEquipo.h"
#include "equipment/EquiposAlmacen.h"
#include "equipment/EquiposLogica.h"
#include "equipment/SeguimientoEquipo.h"
#include "equipment/frmMa_Equipos.h"
#include "platform/controls/ClsControles.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/ListView.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSTab.h"
#include "platform/controls/UtilVek.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsImagen.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/ErrorAnswer.h"
#include "startup/Formatos.h"

namespace qz {
void frmMa_Equipos::MuestraEquipo() {
    // The record's boxes filled are the equipment as called up, nothing typed.
    // Its lists (the task list behind "Cargando Datos") load after that with
    // the boxes open: what the user types meanwhile is theirs, and a close then
    // asks as at any other time. The form, closed during the load, goes once
    // the load is over.
    {
        const QScopedValueRollback<int> enCurso(cargasEnCurso_, cargasEnCurso_ + 1);
        {
            const auto carga = cambios_.Cargando();
            CargaEquipo();
        }
        CargaListasEquipo();
    }
    if (cerrada_ && cargasEnCurso_ == 0) deleteLater();
}

// Each step that fails leaves its part of the form as it was; the rest still runs.
void frmMa_Equipos::CargaEquipo() {
    ado::Recordset& rs = *RsEquipos;
    EsModificacion = true;
    avisoHecho_.clear();
    PasaPorAlto([&] { gControles().MostrarRegistro(*TxtFields, rs); });
    PasaPorAlto([&] {
        const QString cuenta = TextoDeCampo(rs, "Cuenta").trimmed();
        if (!cuenta.isEmpty())
            LblCuenta->setText(
                EquiposAlmacen(gConexion()).Descripcion(QStringLiteral("MA_CUENTAS"), cuenta, "CODIGO"));
    });
    PasaPorAlto([&] {
        lblDesc[0]->setText(EquiposAlmacen(gConexion())
                                .Descripcion("V_TA_TIPOARTICULO", TextoDeCampo(rs, "IdTipo"), "IDTIPO"));
    });
    // The family's name too, so that no label of the shown equipment is left from the one before.
    PasaPorAlto([&] {
        lblDesc[1]->setText(EquiposAlmacen(gConexion())
                                .Descripcion("V_TA_FAMILIAS", TextoDeCampo(rs, "IdFamilia"), "IDFAMILIA"));
    });
    PasaPorAlto([&] {
        lblDesc[2]->setText(EquiposAlmacen(gConexion())
                                .Descripcion("V_TA_TIPOACEITES", TextoDeCampo(rs, "Aceite"), "CODIGO"));
    });
    PasaPorAlto([&] {
        lblDesc[3]->setText(
            EquiposAlmacen(gConexion())
                .Descripcion("MA_PROGRAMACION_MANTENIMIENTO", TextoDeCampo(rs, "idMantenimiento"), "CODIGO"));
    });
    PasaPorAlto([&] {
        const QString zona = TextoDeCampo(rs, "Zona").trimmed();
        Campo(QStringLiteral("Zona"))
            .SetText(!zona.isEmpty() ? zona
                                     : gConexion().ObtieneDescripcion(
                                           QStringLiteral("MA_CUENTASADIC"),
                                           TextoDeCampo(rs, "Cuenta").trimmed(), QStringLiteral("ZONA"),
                                           QStringLiteral("CODIGO"), kClaveTexto, QString(), true, false));
    });
    PasaPorAlto([&] {
        if (!ConvImagen) ConvImagen = std::make_unique<ClsImagen>();
        const QVariant imagen = rs.Fields(QStringLiteral("Imagen")).Value();
        // A picture this form cannot show is still this equipment's: the box keeps its
        // bytes unshown, so a save writes them back instead of nothing or the photo before.
        Picture1->setPicture(Imagen{imagen.isNull() ? QByteArray() : imagen.toByteArray(), QImage()});
        Picture1->setPicture(ConvImagen->CampoAImagen(imagen));
    });
    PasaPorAlto([&] {
        EstadoSuspendido = rs.Fields(QStringLiteral("FhSuspendido")).Value().isNull() ? 0 : 1;
        ChkMantSuspendido->setChecked(EstadoSuspendido == 1);
    });
    PasaPorAlto([&] {
        const QVariant garantia = rs.Fields(QStringLiteral("Garantia")).Value();
        ChkGarantia->setChecked(!garantia.isNull() && garantia.toBool());
    });
    PasaPorAlto([&] { complementos_->AsignarPersonalizados(*MSFlexGrid1, &rs); });
    PasaPorAlto([&] { MuestraArchivos(); });
}

void frmMa_Equipos::CargaListasEquipo() {
    PasaPorAlto([this] { seguimiento_->CargaOTPendientes(); });
    PasaPorAlto([this] { seguimiento_->CargaOTFinalizadas(); });
    PasaPorAlto([this] { seguimiento_->CargaTareasOT(); });
    PasaPorAlto([this] { seguimiento_->CargaInsumosOT(); });
    PasaPorAlto([this] { seguimiento_->CargarListTareas(false); });
    PasaPorAlto([this] { RotulosCuenta(); });
}

void frmMa_Equipos::RotulosCuenta() {
    const QString cuenta = Campo(QStringLiteral("CUENTA")).Text().trimmed();
    LblCuenta->setText(
        cuenta.isEmpty()
            ? QStringLiteral("..")
            : EquiposAlmacen(gConexion()).Descripcion(QStringLiteral("MA_CUENTAS"), cuenta, "CODIGO"));
    LblCuenta2->setText(LblCuenta->text());
}

void frmMa_Equipos::ValidaCodigo() {
    HayError = false;
    const QString valor = (*TxtFields)(0).Text().trimmed();
    if (valor.isEmpty()) {
        HayError = true;
        return;
    }
    const QString codigo = CodigoAlmacenado(valor, kAnchoCodigoMaestro);
    if (Grabando && codigo == codigoMostrado_ && RsEquipos && RsEquipos->State() == ado::adStateOpen) {
        ConservaEquipoMostrado();
        return;
    }
    if (!Grabando) {
        // Known again once the fetch below has filled the record set.
        codigoMostrado_.clear();
        seguimiento_->InicializaGridsOT();
    } else if (!ConfirmaReemplazo(codigo)) {
        HayError = true;
        return;
    }
    if (gConexion().BuscarRegistro(NombreTabla, codigo, QStringLiteral("Codigo"), &RsEquipos, kClaveTexto)) {
        EsNuevo = false;
        EsModificacion = true;
        if (!Grabando) MuestraEquipo();
        cmdPeriodicidad->setEnabled(true);
    } else {
        if (!chkValores->isChecked() && !Grabando) {
            InicializaDetalle();
            complementos_->AsignarPersonalizados(*MSFlexGrid1, RsEquipos.get());
        }
        // A new row has no suspension date to keep: a tick kept from the
        // equipment shown before is stored as a suspension from today.
        EstadoSuspendido = 0;
        EsNuevo = true;
        EsModificacion = false;
        cmdPeriodicidad->setEnabled(false);
    }
    if (!Grabando) codigoMostrado_ = codigo;
    DetalleOn(true);
}

// The save of the equipment on show keeps the record set the form was filled
// from: its update then compares with the row as the user saw it, so a change
// another station made since is refused, not written over with the form's
// older values. Fetched again here, the row would pass for the one shown.
void frmMa_Equipos::ConservaEquipoMostrado() {
    ado::Recordset& rs = *RsEquipos;
    // What a save that failed half-way left pending is written anew by this one.
    if (rs.EditMode() != ado::adEditNone) rs.CancelUpdate();
    const bool guardado = !rs.BOF() && !rs.EOF_();
    EsNuevo = !guardado;
    EsModificacion = guardado;
    cmdPeriodicidad->setEnabled(guardado);
    DetalleOn(true);
}

bool frmMa_Equipos::ConfirmaReemplazo(const QString& codigo) {
    // Asked before the record set moves, so a No leaves the form on the equipment it shows.
    if (codigo == codigoMostrado_) return true;
    ado::RecordsetPtr otro;
    if (!gConexion().BuscarRegistro(NombreTabla, codigo, QStringLiteral("Codigo"), &otro, kClaveTexto))
        return true;
    return MsgBox(QStringLiteral("El equipo %1 ya existe. ¿Desea reemplazarlo?").arg(codigo.trimmed()),
                  vbYesNo | vbExclamation | vbDefaultButton2, QString::fromUtf8("Atención!")) == vbYes;
}

void frmMa_Equipos::MuestraArchivos() {
    LvwArchivos->ClearItems();
    const QVariant valor = RsEquipos->Fields(QStringLiteral("Archivos")).Value();
    const QString archivos = gUtil().ValorATexto(valor);
    if (archivos.trimmed().isEmpty()) return;
    for (const QString& ruta : PartesArchivos(archivos))
        LvwArchivos->AddItem(QString(), ruta, kIconoArchivo, kIconoArchivo);
}

QString frmMa_Equipos::ArchivosRelacionados() const {
    QStringList rutas;
    for (int i = 1; i <= LvwArchivos->ItemCount(); ++i) rutas << LvwArchivos->Item(i)->Text();
    return TextoArchivos(rutas);
}

void frmMa_Equipos::DetalleOn(bool Off) {
    for (CampoTexto* campo : TxtFields->Elementos()) campo->setEnabled(Off);
    if (!Off) (*TxtFields)(0).setEnabled(true);
    for (const char* palabra : {"GRABAR", "CANCELAR", "BORRAR", "REPORTE"})
        UtilVek1->SetHabilitado(QString::fromLatin1(palabra), Off);
    for (const char* palabra : {"NUEVO", "CERRAR"})
        UtilVek1->SetHabilitado(QString::fromLatin1(palabra), !Off);
    FrmFoto->setEnabled(Off);
    for (int pagina = 1; pagina <= 6; ++pagina) SSTab1->setTabEnabled(pagina, Off);
    // Each report's check box enables its own date range.
    for (const char* fecha :
         {"HisDesde", "HisHasta", "TareasDesde", "TareasHasta", "InsumosDesde", "InsumosHasta"})
        Campo(QString::fromLatin1(fecha)).setEnabled(false);
    seguimiento_->HabilitaOpcionesReporte(false);
}

// The names beside the coded boxes and the customer box, the user-defined values
// and the warranty and suspension ticks belong to the record too: none of them
// may stay for the next equipment.
void frmMa_Equipos::InicializaDetalle() {
    gControles().LimpiarControles(*this, 1);
    LblCuenta->clear();
    ChkGarantia->setChecked(false);
    ChkMantSuspendido->setChecked(false);
    EstadoSuspendido = 0;
    for (QLabel* descripcion : lblDesc) descripcion->clear();
    for (int fila = 1; fila < MSFlexGrid1->Rows(); ++fila) MSFlexGrid1->SetTextMatrix(fila, 1, QString());
    Picture1->Cls();
}

void frmMa_Equipos::VerRelacion() {}

}  // namespace qz
