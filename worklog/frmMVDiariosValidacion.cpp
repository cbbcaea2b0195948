// The checks of the daily task entry's field boxes: one box as the user
// confirms it, all of them before a save, the additional data a task asks for
// and the description labels of the coded boxes.
#include <QLabel>
#include <limits>

#include "platform/controls/ClsControles.h"
#include "platform/controls/RichTextBox.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/Textos.h"
#include "startup/Formatos.h"
#include "startup/ValorColumna.h"
#include "worklog/ConsultasValidacion.h"
#include "worklog/OrdenTrabajo.h"
#include "worklog/frmMVDiarios.h"

namespace qz {
namespace {

const QString kAvisoValidacion = QStringLiteral("Aviso al operador...");

// What each description label shows: the box bound to the same column, and
// the column of the box's lookup table the label reads.
struct Relacion {
    const char* dataField;
    const char* tag;
};
const Relacion kRelaciones[] = {{"IDTecnico", "nombre"}, {"cuenta", "descripcion"}};

// The additional data, flag by flag: the label's and the box's bound names.
struct DatoAdicional {
    const char* etiqueta;
    const char* caja;
};
const DatoAdicional kAdicionales[] = {{"FhPres", "FhPresentacion"},
                                      {"FhEmision", "FhEmision"},
                                      {"NroExp", "NroExp"},
                                      {"FhEntrega", "FhEntrega"}};

// A date the database cannot hold, refused by the box's name as the
// equipment master does; any other text passes here.
QString FechaNoGuardable(const QString& t, const char* nombre) {
    return FechaQueNoCabe(QString::fromUtf8(nombre), t).value_or(QString());
}

// An optional date: empty passes; one that is no date gets `mensaje`, one the
// database cannot hold is refused by the box's name.
QString FechaOpcional(const QString& t, const char* mensaje, const char* nombre) {
    if (!t.isEmpty() && !EsFechaValida(t)) return QString::fromUtf8(mensaje);
    return FechaNoGuardable(t, nombre);
}

// Hours and kilometres as the save reads them (TextoAMoneda): the value
// checked is the value stored.
double Cantidad(const QString& t) {
    return gUtil().TextoAMoneda(t);
}

// Hours the scheduler can take: a whole number of 32 bits once rounded.
bool HorasEnRango(const QString& horas) {
    try {
        EnteroPar<int>(gUtil().TextoAMoneda(horas));
        return true;
    } catch (const VbError&) {
        return false;
    }
}

// Kilometres read as the save reads them (TextoAMoneda), against the range of
// the type of the entry's column.
QString KilometrosQueNoCaben(ado::Recordset* registro, const QString& km) {
    std::optional<RangoNumerico> rango;
    PasaPorAlto([&] {
        if (registro) rango = RangoDeColumna(registro->Fields(QStringLiteral("km")).Type());
    });
    if (!rango || CabeEnRango(*rango, gUtil().TextoAMoneda(km))) return QString();
    return QStringLiteral("La cantidad de kilometros ingresada debe ser ") + NumeroDelRango(*rango);
}

// Minutes past 59 are no time: "99:99" would be stored as 6039 minutes.
QString TiempoInvalido(const QString& tiempo) {
    const qsizetype separador = tiempo.indexOf(QLatin1Char(':'));
    if (separador < 0) return QString();
    const double minutos = ValorNumerico(tiempo.mid(separador + 1));
    if (minutos >= 0 && minutos < 60) return QString();
    return QString::fromUtf8(
        "El valor informado para el campo Tiempo es incorrecto: los minutos van de 00 a 59!!!");
}

QString Negativo(const char* nombre) {
    return QString::fromUtf8("El valor informado para el campo \"%1\" no puede ser negativo!!!")
        .arg(QString::fromUtf8(nombre));
}

// Hours and kilometres count up from zero, and are numbers: the message of
// any other text, by the box's name; "" when it passes.
QString CantidadInvalida(const QString& t, const char* nombre) {
    bool esNumero = true;
    const double valor = gUtil().TextoAMoneda(t, &esNumero);
    if (!t.isEmpty() && !esNumero)
        return QString::fromUtf8("El valor informado para el campo \"%1\" no es un número!!!")
            .arg(QString::fromUtf8(nombre));
    return valor < 0 ? Negativo(nombre) : QString();
}

// A time counts up from zero: a minus sign anywhere makes it negative (the
// save would read "-0:30" as thirty minutes).
QString TiempoNegativo(const QString& tiempo) {
    return tiempo.contains(QLatin1Char('-')) ? Negativo("Tiempo") : QString();
}

}  // namespace

void frmMVDiarios::CampoValida(CampoTexto& Texto) {
    e_.HayError = false;
    QString mensaje;
    const StepResult r = RunStep(
        [&] {
            mensaje = ChequeaCampo(Texto);
            if (mensaje.isEmpty() && !Texto.Tag.trimmed().isEmpty()) VerRelacion();
        },
        [&mensaje](const VbError& e) {
            // What stopped it is what the box says (a Null another program
            // stored where an entry needs a value, a refusal of the engine).
            mensaje = e.Description.trimmed();
            return 0;
        });
    if (r == StepResult::Done && mensaje.isEmpty()) return;
    // A check that could not run is no pass: the save must not go on after it.
    e_.HayError = true;
    MsgBox(mensaje, vbInformation | vbOKOnly, kAvisoValidacion);
    PasaPorAlto([&] { Texto.SetFocus(); });
}

// The message of the check the box's column calls for; empty when it passes.
QString frmMVDiarios::ChequeaCampo(CampoTexto& Texto) {
    const QString t = Texto.Text().trimmed();
    const QString& d = Texto.DataField;
    if (EsIgual(d, "FECHA")) {
        if (t.isEmpty()) return QStringLiteral("Debe informar la Fecha!");
        if (!EsFechaValida(t)) return QString::fromUtf8("la Fecha no es válida!");
        return FechaNoGuardable(t, "Fecha");
    } else if (EsIgual(d, "SUCURSAL")) {
        if (t.isEmpty()) return QStringLiteral("Debe Informar el Campo sucursal");
        Texto.SetText(RellenaCeros(t, 4));
    } else if (EsIgual(d, "NUMERO")) {
        if (t.isEmpty()) return QStringLiteral("Debe Informar el Campo Numero");
        Texto.SetText(RellenaCeros(t, 8));
    } else if (EsIgual(d, "LETRA")) {
        return ValidaOrden(Texto);
    } else if (EsIgual(d, "IDTAREA")) {
        return ValidaTarea(t);
    } else if (EsIgual(d, "IDTECNICO")) {
        if (t.isEmpty() || !ExisteTecnico(t))
            return QString::fromUtf8("El Técnico informado no es válido!!!");
        PasaPorAlto([this] { MSFlexGrid1->setFocus(); });
    } else if (EsIgual(d, "HS")) {
        return ValidaHoras(t);
    } else if (EsIgual(d, "KM")) {
        if (Cantidad(t) <= 0 && e_.TareaPideKm)
            return QStringLiteral("Debe informar la cantidad de kilometros");
        if (const QString fuera = KilometrosQueNoCaben(RsTablaActiva.get(), t); !fuera.isEmpty())
            return fuera;
        return CantidadInvalida(t, "Kilometros");
    } else if (EsIgual(d, "TiempoEstimado")) {
        if (const QString negativo = TiempoNegativo(t); !negativo.isEmpty()) return negativo;
        return TiempoInvalido(t);
    } else if (EsIgual(d, "FechaRealFin")) {
        return FechaNoGuardable(t, "Fecha de finalización");
    } else if (EsIgual(d, "FhPresentacion")) {
        return FechaOpcional(t, "El valor informado para el campo fecha de presentación es incorrecto!!!",
                             "Fh Pres");
    } else if (EsIgual(d, "FhEmision")) {
        return FechaOpcional(t, "El valor informado para el cmapo fecha de emisión es incorrecto!!!",
                             "Fh Emisión");
    } else if (EsIgual(d, "FhEntrega")) {
        return FechaOpcional(t, "El valor informado para el campo fecha de entrega es incorrecto!!!",
                             "Fh Entrega");
    }
    return QString();
}

// The complement is the one in its box now; one typed later takes no part.
QString frmMVDiarios::ValidaOrden(CampoTexto& letra) {
    const ClaveOrden clave = ArmaClaveOrden(Campo("SUCURSAL").Text(), Campo("NUMERO").Text(),
                                            letra.Text().trimmed(), Campo("IDCOMPLEMENTO").Text());
    e_.TcOT = clave.TcOT;
    e_.IdComprobanteOT = clave.IdComprobanteOT;
    e_.IdComplementoOT = clave.IdComplementoOT;
    e_.CondicionOT = clave.CondicionOT;
    const std::optional<OrdenTrabajo> orden = LeeOrdenTrabajo(clave);
    if (!orden) {
        Campo("MATRICULA").SetText(QString());
        Campo("CUENTA").SetText(QString());
        lbldesc[1]->setText(QStringLiteral("..."));
        return QStringLiteral("La Orden de Trabajo informada no existe!!!");
    }
    if (orden->Anulada) return QStringLiteral("La Orden de Trabajo informada fue anulada previamente!!!");
    if (orden->Finalizada)
        return QStringLiteral("La Orden de Trabajo informada fue finalizada, no se pueden cargar datos");
    Campo("MATRICULA").SetText(orden->Matricula);
    Campo("CUENTA").SetText(orden->Cuenta);
    // The order's technician is only a default offered as the order is taken:
    // the save stores the technician the box shows, and an order naming none
    // leaves the box as it is.
    if (!e_.Grabando && !orden->IdTecnico.isEmpty()) Campo("IDTecnico").SetText(orden->IdTecnico);
    lbldesc[1]->setText(orden->Nombre);
    e_.EsNuevo = true;
    // The save check re-reads the order but leaves the entries and the mode alone.
    if (!e_.Grabando) {
        DetalleOn(true);
        CargarGrillaDiarios();
        // The header as the order gave it is nothing the user typed.
        cambios_.Marca();
    }
    return QString();
}

void frmMVDiarios::VaciaTarea() {
    for (const char* c : {"Descripcion", "TiempoEstimado", "Observaciones"}) Campo(c).SetText(QString());
    rtxtFields->setTextRTF(QString());
}

// An empty code keeps the task flags; an unknown one clears them.
QString frmMVDiarios::ValidaTarea(const QString& codigo) {
    if (codigo.isEmpty()) {
        VaciaTarea();
        return QString();
    }
    const std::optional<TareaCatalogo> tarea = LeeTarea(codigo);
    if (!tarea) {
        VaciaTarea();
        e_.TareaPideHs = e_.TareaPideKm = false;
        return QString::fromUtf8("El Código Informado no es correcto");
    }
    // During the save check the user's description and remarks stay.
    if (!e_.Grabando) {
        Campo("Descripcion").SetText(tarea->Descripcion);
        Campo("Observaciones").SetText(tarea->DescripcionAdicional);
        rtxtFields->setTextRTF(tarea->DescripcionAdicional);
    }
    e_.TareaPideHs = tarea->PideHs;
    e_.TareaPideKm = tarea->PideKm;
    HabilitarDatosAdicionales(codigo);
    return QString();
}

// The equipment's hours may not go back, whatever the task asks; equal passes.
QString frmMVDiarios::ValidaHoras(const QString& horas) {
    // A negative or unreadable value is told as such, before the hours a task asks for.
    if (const QString invalida = CantidadInvalida(horas, "Hs. Ult. Mantenimiento"); !invalida.isEmpty())
        return invalida;
    if (Cantidad(horas) <= 0 && e_.TareaPideHs) return QStringLiteral("Debe informar la cantidad de horas");
    // After the save the scheduler takes the hours as a whole number: hours it
    // cannot hold are refused here, before anything is written.
    if (!HorasEnRango(horas))
        return QString::fromUtf8("La cantidad de horas ingresadas supera el máximo permitido (%1)")
            .arg(std::numeric_limits<int>::max());
    const std::optional<QString> actuales = HorasActualesEquipo(e_.CondicionOT);
    // The message says the hours the equipment has, so that the user knows the least to type.
    if (actuales && Cantidad(horas) < Cantidad(*actuales))
        return QStringLiteral("La cantidad de horas ingresadas no pueden ser menores a las actuales (%1)")
            .arg(actuales->trimmed());
    return QString();
}

bool frmMVDiarios::Datosvalidos() {
    e_.HayError = false;
    for (CampoTexto* caja : TxtFields->Elementos()) {
        CampoValida(*caja);
        if (e_.HayError) break;
    }
    return !e_.HayError;
}

// A flag that is Null switches its data off and empties it; False switches it
// off and keeps what the box holds.
void frmMVDiarios::HabilitarDatosAdicionales(const QString& IdTarea) {
    const auto banderas = LeeDatosAdicionalesTarea(IdTarea);
    if (!banderas) return;
    for (int i = 0; i < 4; ++i) {
        CampoTexto& caja = Campo(kAdicionales[i].caja);
        const QVariant& bandera = (*banderas)[i];
        const bool pide = !gUtil().ValorATexto(bandera).isEmpty() && bandera.toBool();
        lblLabels[i]->setEnabled(pide);
        caja.setEnabled(pide);
        if (gUtil().ValorATexto(bandera).isEmpty()) caja.SetText(QString());
    }
}

void frmMVDiarios::VerRelacion() {
    for (int l = 0; l < 2; ++l) {
        const QString campoEtiqueta = QString::fromLatin1(kRelaciones[l].dataField);
        for (CampoTexto* caja : TxtFields->Elementos()) {
            const QString tabla = caja->Tag.trimmed();
            if (caja->DataField.trimmed().isEmpty() || tabla.isEmpty() || EsIgual(tabla, "FECHA") ||
                !EsIgual(caja->DataField.trimmed(), campoEtiqueta))
                continue;
            const QString codigo = caja->Text().trimmed();
            if (codigo.isEmpty()) {
                lbldesc[l]->setText(QStringLiteral("..."));
                continue;
            }
            const QString columna =
                EsIgual(campoEtiqueta, "CUENTAPROVEEDOR") ? QStringLiteral("CODIGO") : campoEtiqueta;
            const QString descripcion =
                gConexion().ObtieneDescripcion(caja->Tag, codigo, QString::fromLatin1(kRelaciones[l].tag),
                                               columna, 8, QString(), true, false);
            lbldesc[l]->setText(descripcion);
            if (!descripcion.isEmpty()) continue;
            e_.HayError = true;
            MsgBox(QStringLiteral("Codigo Inexistente, Tabla ") + caja->Tag, vbInformation | vbOKOnly,
                   kAvisoValidacion);
            caja->SetSelStart(0);
            caja->SetSelLength(static_cast<int>(codigo.size()));
        }
    }
}

}  // namespace qz
