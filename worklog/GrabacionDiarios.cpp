#include "worklog/GrabacionDiarios.h"

#include <optional>
#include <vector>

#include "maintenance/OrdenTrabajoAlmacen.h"
#include "maintenance/V_MA_MANT.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "startup/ErrorLog.h"
#include "startup/Formatos.h"
#include "startup/FormularioBase.h"
#include "worklog/DiariosAlmacen.h"
#include "worklog/EntradasDiarias.h"
#include "worklog/OrdenTrabajo.h"

namespace qz {
namespace {

// The provider's conversion failure, answered like a value of the wrong type.
constexpr long kNativeConversion = 1010;

// A date the way the user typed it, as the date it reads; a text that is no
// date is a type mismatch.
QVariant ComoFecha(const QString& texto) {
    const QDateTime fecha = LeeFecha(texto);
    if (!fecha.isValid()) throw TypeMismatchError(QStringLiteral("frmMVDiarios"));
    return fecha;
}

// A date text the provider converts on writing: the date it reads, or a
// value of the wrong type for the column.
QVariant FechaDelTexto(const QString& texto) {
    const QDateTime fecha = LeeFecha(texto);
    if (!fecha.isValid())
        throw VbError(kErrWrongType, QStringLiteral("El valor no es una fecha."),
                      QStringLiteral("frmMVDiarios"));
    return fecha;
}

// The additional dates: the date when the text reads as one, else Null.
QVariant FechaAdicional(const QString& texto) {
    const QDateTime fecha = LeeFecha(texto);
    return fecha.isValid() ? QVariant(fecha) : QVariant();
}

// One column of a row written through a record set, with the box its value comes from.
struct Columna {
    const char* Nombre;
    const CajaDiario* Caja;  // none: no box's value is converted
    std::function<QVariant()> Valor;
};

QVariant Texto(const QString& t) {
    return t;
}

// The columns of a daily entry its save writes, in the table's order, with
// the boxes their values come from. The finish date only when one is given:
// otherwise the stored one stays.
std::vector<Columna> ColumnasEntrada(const EntradaDiario& d, const QString& idDiario,
                                     const QString& comprobante, const QString& complemento, bool conFin) {
    std::vector<Columna> columnas{
        {"IdDiario", &d.IdDiario, [idDiario] { return Texto(idDiario); }},
        {"TC", nullptr, [] { return Texto(QStringLiteral("OT")); }},
        {"IdComprobante", nullptr, [comprobante] { return Texto(comprobante.trimmed()); }},
        {"IdComplemento", &d.IdComplemento, [complemento] { return Texto(complemento); }},
        {"Fecha", &d.Fecha, [&d] { return ComoFecha(d.Fecha.Text); }},
        {"Cuenta", &d.Cuenta, [&d] { return Texto(d.Cuenta.Text); }},
        {"Matricula", &d.Matricula, [&d] { return Texto(d.Matricula.Text); }},
        {"IdTecnico", &d.IdTecnico,
         [&d] { return QVariant(gUtil().FormatoCodigo(d.IdTecnico.Text.trimmed(), 4)); }},
        {"FechaInicio", &d.Fecha, [&d] { return FechaDelTexto(d.Fecha.Text); }},
    };
    if (conFin)
        columnas.push_back(
            {"FechaFin", &d.FechaRealFin, [&d] { return FechaDelTexto(d.FechaRealFin.Text); }});
    const std::vector<Columna> resto{
        {"IdTarea", &d.IdTarea,
         [&d] { return QVariant(gUtil().FormatoCodigo(d.IdTarea.Text.trimmed(), 4)); }},
        {"Descripcion", &d.Descripcion, [&d] { return Texto(d.Descripcion.Text.trimmed()); }},
        {"Observaciones", nullptr, [&d] { return Texto(gUtil().TextoParaSQL(d.TextRTF.trimmed())); }},
        {"Minutos", &d.TiempoEstimado,
         [&d] {
             return QVariant(HoraAMinutos(d.TiempoEstimado.Text.trimmed(), QStringLiteral("HHHH"),
                                          QStringLiteral("MM"), false));
         }},
        {"Hs", &d.Hs, [&d] { return QVariant(gUtil().TextoAMoneda(d.Hs.Text)); }},
        {"km", &d.Km, [&d] { return QVariant(gUtil().TextoAMoneda(d.Km.Text)); }},
        {"FHPRESENTACION", &d.FhPresentacion, [&d] { return FechaAdicional(d.FhPresentacion.Text); }},
        {"FHEMISION", &d.FhEmision, [&d] { return FechaAdicional(d.FhEmision.Text); }},
        {"NROEXP", &d.NroExp, [&d] { return Texto(d.NroExp.Text); }},
        {"FhEntrega", &d.FhEntrega, [&d] { return FechaAdicional(d.FhEntrega.Text); }},
    };
    columnas.insert(columnas.end(), resto.begin(), resto.end());
    return columnas;
}

class Corrida {
public:
    Corrida(ClsConexion& conexion, EstadoDiarios& e, ado::RecordsetPtr& rs, const EntradaDiario& d,
            const EnfocaCaja& enfoca, const Programador& programador)
        : cn_(conexion),
          diarios_(conexion),
          ordenes_(conexion),
          e_(e),
          rs_(rs),
          d_(d),
          enfoca_(enfoca),
          programador_(programador ? programador : Programador(ActualizaMantenimiento)),
          pasos_([this](const VbError& err) { return Maneja(err); }) {}

    void Ejecuta();

private:
    template <class Fn>
    bool Paso(const CajaDiario* caja, Fn&& fn) {
        return pasos_.Step([&] {
            caja_ = caja;
            fn();
        });
    }
    template <class Fn>
    bool Paso(Fn&& fn) {
        return Paso(nullptr, std::forward<Fn>(fn));
    }
    void Escribe(ado::RecordsetPtr& rs, const std::vector<Columna>& columnas);
    void Borra();
    void Graba();
    void GrabaTarea();
    void Programa();
    void Confirma();

    int Maneja(const VbError& err);
    int Responde(const VbError& err);
    void Cancela();
    void Deshace() { tx_.reset(); }
    void Enfoca(const CajaDiario& caja) {
        if (enfoca_) enfoca_(caja);
    }

    ClsConexion& cn_;
    DiariosAlmacen diarios_;
    OrdenTrabajoAlmacen ordenes_;
    EstadoDiarios& e_;
    ado::RecordsetPtr& rs_;
    const EntradaDiario& d_;
    const EnfocaCaja& enfoca_;
    Programador programador_;
    ErrorAnswer pasos_;
    std::optional<ado::TransactionGuard> tx_;
    const CajaDiario* caja_ = nullptr;
    QString comprobante_, complemento_;
    bool guardada_ = true;  // no entry to store counts as stored
};

void Corrida::Ejecuta() {
    const ClaveOrden clave =
        ArmaClaveOrden(d_.Sucursal.Text, d_.Numero.Text, d_.Letra.Text, d_.IdComplemento.Text);
    comprobante_ = clave.IdComprobanteOT;
    complemento_ = clave.IdComplementoOT;
    Paso([&] {
        const ado::ConnectionPtr conexion = cn_.Conexion();
        if (!conexion) throw ObjectClosedError(QStringLiteral("frmMVDiarios"));
        tx_.emplace(*conexion);
    });
    // Without its transaction the run could be neither undone nor kept whole:
    // a begin that failed ends it, also when the failure was ignored.
    if (!tx_) return;
    Paso([&] {
        if (e_.IdRegistro != 0) return;
        e_.RegistroCargado = false;
        e_.EsNuevo = true;
    });
    Paso([&] {
        // Without a loaded entry every entry of the order key, whatever its type or complement.
        if (e_.RegistroCargado)
            diarios_.AbreParaGrabar(e_.IdRegistro, rs_);
        else
            diarios_.AbreOrdenParaGrabar(comprobante_, rs_);
        // The loaded entry is written only while it is as the form showed it:
        // read again here, another station's change since would be overwritten.
        if (e_.RegistroCargado && !e_.EsBaja && e_.EntradaMostrada &&
            (rs_->EOF_() || FotoEntrada(*rs_) != *e_.EntradaMostrada))
            throw RowChangedError(QStringLiteral("frmMVDiarios"));
    });
    // Going on without the entries' rows would work on whatever the record set
    // held before (another order's entry): the run ends there.
    if (pasos_.Left() || pasos_.Last() == StepResult::Ignored) return;
    if (e_.EsBaja) {
        Borra();
        return;
    }
    if (!d_.IdTarea.Text.trimmed().isEmpty()) Graba();
    // The maintenance is recorded in the entry's own transaction, so that a
    // failure or a killed program leaves both or neither; and only for an
    // entry that was stored.
    if (guardada_ && !pasos_.Left()) Programa();
    if (pasos_.Left()) return;
    Confirma();
}

void Corrida::Confirma() {
    Paso([&] {
        if (tx_) tx_->Commit();
    });
    Paso([&] { e_.RegistroCargado = false; });
}

void Corrida::Borra() {
    bool hayFilas = false;
    Paso([&] { hayFilas = !(rs_->BOF() && rs_->EOF_()); });
    for (bool fin = !hayFilas; !fin && !pasos_.Left();) {
        Paso([&] { fin = rs_->EOF_(); });
        if (fin || pasos_.Left()) break;
        QString comprobante, complemento, tarea;
        Paso([&] { comprobante = rs_->Fields(QStringLiteral("IdComprobante")).Text(); });
        Paso([&] { complemento = rs_->Fields(QStringLiteral("IdComplemento")).Text(); });
        Paso([&] { tarea = rs_->Fields(QStringLiteral("IdTarea")).Text(); });
        Paso([&] {
            ordenes_.BorraFin(DondeTareaOT(cn_, comprobante, complemento, gUtil().FormatoCodigo(tarea, 4)));
        });
        // A deleted row leaves the record set, so the next one is already current.
        bool borrada = false;
        Paso([&] {
            rs_->Delete();
            borrada = true;
        });
        if (!borrada && Paso([&] { rs_->MoveNext(); }) && pasos_.Last() == StepResult::Ignored) break;
    }
    Confirma();
}

void Corrida::Escribe(ado::RecordsetPtr& rs, const std::vector<Columna>& columnas) {
    for (const Columna& c : columnas)
        Paso(c.Caja, [&] { rs->Fields(QString::fromLatin1(c.Nombre)) = c.Valor(); });
}

void Corrida::Graba() {
    guardada_ = false;
    // A new entry takes its number under the transaction's write lock: the
    // number the form proposed stays unless another station took it meanwhile.
    QString idDiario = d_.IdDiario.Text;
    if (!e_.RegistroCargado) {
        Paso(&d_.IdDiario, [&] {
            const qlonglong maximo =
                cn_.ObtieneMaximo(QStringLiteral("V_MV_DIARIOS"), QStringLiteral("IDDiario"), ado::adInteger)
                    .toLongLong();
            bool esNumero = false;
            const qlonglong propuesto = idDiario.trimmed().toLongLong(&esNumero);
            if (esNumero && propuesto <= maximo) idDiario = QString::number(maximo + 1);
        });
        Paso([&] { rs_->AddNew(); });
    }
    const bool conFin = !d_.FechaRealFin.Text.trimmed().isEmpty();
    const std::vector<Columna> columnas = ColumnasEntrada(d_, idDiario, comprobante_, complemento_, conFin);
    Escribe(rs_, columnas);
    GrabaTarea();
    // The entry goes last, after its task.
    Paso([&] { rs_->Update(); });
    guardada_ = !pasos_.Left() && pasos_.Last() == StepResult::Done;
}

void Corrida::GrabaTarea() {
    // The key and the task as the boxes hold them now; the task box untrimmed.
    const ClaveOrden clave =
        ArmaClaveOrden(d_.Sucursal.Text, d_.Numero.Text, d_.Letra.Text, d_.IdComplemento.Text);
    const QString tarea = gUtil().FormatoCodigo(d_.IdTarea.Text, 4);
    const QString donde = DondeTareaOT(cn_, clave.IdComprobanteOT, clave.IdComplementoOT, tarea);
    const QString fin = d_.FechaRealFin.Text;
    Paso([&] {
        const QString hoy = FormateaFecha(FechaOperativa(), QStringLiteral("dd/mm/yyyy hh:mm:ss"));
        ordenes_.MarcaInicio(donde, hoy);
    });
    Paso(&d_.FechaRealFin, [&] { ordenes_.MarcaFin(donde, fin); });
    ado::RecordsetPtr rs;
    bool nueva = false;
    Paso([&] {
        ordenes_.AbreTarea(donde, rs);
        nueva = rs->EOF_() && rs->BOF();
    });
    // A read that failed and was passed over leaves no task row to write.
    if (pasos_.Left() || !rs) return;
    const QString observaciones = gUtil().TextoParaSQL(d_.TextRTF.trimmed());
    auto texto = [](const QString& t) { return [t] { return QVariant(t); }; };
    std::vector<Columna> adicionales{
        {"FHPRESENTACION", &d_.FhPresentacion, [&] { return FechaAdicional(d_.FhPresentacion.Text); }},
        {"FHEMISION", &d_.FhEmision, [&] { return FechaAdicional(d_.FhEmision.Text); }},
        {"NROEXP", &d_.NroExp, texto(d_.NroExp.Text)},
        {"FhEntrega", &d_.FhEntrega, [&] { return FechaAdicional(d_.FhEntrega.Text); }},
    };
    if (nueva) {
        Paso([&] { rs->AddNew(); });
        std::vector<Columna> columnas{
            {"TC", nullptr, texto(QStringLiteral("OT"))},
            {"IdComprobante", nullptr, texto(clave.IdComprobanteOT.trimmed())},
            {"IdComplemento", &d_.IdComplemento, texto(clave.IdComplementoOT)},
            {"IdTecnico", &d_.IdTecnico,
             [&] { return gUtil().FormatoCodigo(d_.IdTecnico.Text.trimmed(), 4); }},
            {"FechaEstInicio", &d_.Fecha, [&] { return FechaDelTexto(d_.Fecha.Text); }},
        };
        if (!fin.trimmed().isEmpty())
            columnas.push_back({"FechaREALFin", &d_.FechaRealFin, [&] { return FechaDelTexto(fin); }});
        const std::vector<Columna> resto{
            {"IdTarea", &d_.IdTarea, [&] { return gUtil().FormatoCodigo(d_.IdTarea.Text.trimmed(), 4); }},
            {"Descripcion", &d_.Descripcion, texto(d_.Descripcion.Text.trimmed())},
            {"descripcionadicional", nullptr, texto(observaciones)},
            {"Horas", &d_.TiempoEstimado,
             [&] {
                 return HoraAMinutos(d_.TiempoEstimado.Text.trimmed(), QStringLiteral("HHHH"),
                                     QStringLiteral("MM"), false);
             }},
            {"Hs", &d_.Hs, [&] { return gUtil().TextoAMoneda(d_.Hs.Text); }},
            {"km", &d_.Km, [&] { return gUtil().TextoAMoneda(d_.Km.Text); }},
        };
        columnas.insert(columnas.end(), resto.begin(), resto.end());
        columnas.insert(columnas.end(), adicionales.begin(), adicionales.end());
        Escribe(rs, columnas);
    } else {
        Escribe(rs, adicionales);
    }
    Paso([&] { rs->Update(); });
}

void Corrida::Programa() {
    QString codigo;
    Paso([&] { codigo = ordenes_.CodigoEquipo(comprobante_, complemento_); });
    if (codigo.isEmpty()) return;
    // Every save of an order that names an equipment records a maintenance on it.
    Paso([&] {
        const int horas = EnteroPar<int>(gUtil().TextoAMoneda(d_.Hs.Text));
        QString tipo = d_.MPCompleto ? QStringLiteral("MP Completo") : QStringLiteral("MP Comun");
        programador_(codigo, d_.Fecha.Text, horas, false, tipo);
    });
}

void Corrida::Cancela() {
    if (rs_ && rs_->State() == ado::adStateOpen) rs_->CancelUpdate();
}

int Corrida::Maneja(const VbError& err) {
    AlTerminarProceso(0);
    // A commit the server stored before its session was lost is the run
    // done: its box says so ("Aceptar"), nothing is undone or run again, and
    // the run ends as after its commit.
    if (EsGrabadaSinConexion(err)) {
        gUtil().ManejaError(err, 18, QStringLiteral("Actualizar Datos"));
        return vbIgnore;
    }
    const int respuesta = Responde(err);
    // A retry may still carry the run to its commit: only an answer that
    // passes the step over or leaves makes the run a failed one.
    if (respuesta != 4) e_.HayError = true;
    return respuesta;
}

int Corrida::Responde(const VbError& err) {
    // The box whose value was being converted; box 0 when none was.
    const CajaDiario& caja = caja_ ? *caja_ : d_.IdDiario;
    const QString conversion = MensajeConversion(caja.Tag + QLatin1Char('/') + caja.DataField);
    if (err.Number == kErrWrongType) {
        MsgBox(conversion, vbCritical | vbOKOnly, QStringLiteral("Error en conversion de datos"));
        Enfoca(caja);
        Deshace();
        return 0;
    }
    const ado::ConnectionPtr conexion = cn_.Conexion();
    if (!conexion || conexion->errors().Count() == 0) {
        const int respuesta = gUtil().ManejaError(err, 18, QStringLiteral("Actualizar Datos"));
        if (respuesta == 4 || respuesta == 5) return respuesta;
        Deshace();
        return 0;
    }
    const ado::ErrorItem primero = conexion->errors().Item(0);
    if (primero.NativeError == kNativeConversion) {
        MsgBox(conversion, vbCritical | vbOKOnly, QStringLiteral("Error en conversion de datos "));
    } else if (EsEsperaAgotada(err) || EsFilaCambiada(err) || EsFallaDeArchivo(err) ||
               EsGrabacionIncierta(err)) {
        // The boxes of every save: another station's lock ("Reintentar" or
        // "Cancelar"), a row it changed meanwhile, the file's own fault or a
        // commit of unknown outcome ("Aceptar").
        if (gUtil().ManejaError(err, 18, QStringLiteral("Actualizar Datos")) == vbRetry) return 4;
    } else {
        const int respuesta =
            MsgBox(QStringLiteral("Ha Ocurrido el Siguiente Error: ") + primero.Description +
                       QStringLiteral(", ") + QString::number(primero.NativeError),
                   vbCritical | vbAbortRetryIgnore | vbDefaultButton1, kTituloAviso);
        if (respuesta == vbRetry) return 4;
        if (respuesta == vbIgnore) return 5;
    }
    Cancela();
    conexion->errors().Clear();
    Enfoca(caja);
    Deshace();
    return 0;
}

}  // namespace

QStringList ColumnasGrabadasDiario() {
    static const EntradaDiario ninguna;
    QStringList nombres;
    for (const Columna& c : ColumnasEntrada(ninguna, QString(), QString(), QString(), true))
        nombres << QString::fromLatin1(c.Nombre);
    return nombres;
}

void GrabaDiarios(EstadoDiarios& estado, ado::RecordsetPtr& rsTablaActiva, const EntradaDiario& entrada,
                  const EnfocaCaja& enfoca, const Programador& programador) {
    Corrida(gConexion(), estado, rsTablaActiva, entrada, enfoca, programador).Ejecuta();
}

}  // namespace qz
