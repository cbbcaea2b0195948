#include "maintenance/FinalizaTareaOT.h"

#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

#include "maintenance/EstadoTareas.h"
#include "maintenance/V_MA_MANT.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/Configuracion.h"
#include "startup/Formatos.h"
#include "startup/SentenciasSQL.h"

namespace qz {
namespace {

// What the closing reads of the order's header.
struct Cabecera {
    bool anulada = false, finalizada = false;
    QString cuenta, matricula, idTecnico;
};

// The order being closed, with the condition that selects its header.
struct Orden {
    const QString &tc, &idComprobante, &idComplemento;
    QString condicion;
};

// A task row, every value as text ("" for Null).
struct Tarea {
    QString id, idTarea, descripcion, adicional, horas, usuario, idTecnico2;
    QString fhPresentacion, fhEmision, nroExp, fhEntrega;
    bool cerrada = false;
    QString fechaRealFin;
};

// A column of the task that a flag of its type asks for.
struct Requisito {
    const char* bandera;
    QString Tarea::*valor;
    bool esFecha;
    const char* mensaje;
};
const Requisito kRequisitos[] = {
    {"PIDEFHPRESENTACION", &Tarea::fhPresentacion, true,
     "Debe completar la fecha de presentación de la tarea "},
    {"PIDEFHEMISION", &Tarea::fhEmision, true, "Debe completar la fecha de emisión de la tarea "},
    {"PIDENROEXP", &Tarea::nroExp, false, "Debe completar el número de expediente de la tarea "},
    {"PIDEFHENTREGA", &Tarea::fhEntrega, true, "Debe completar la fecha de entrega de la tarea "},
};

QString Texto(ado::Recordset& rs, const char* columna) {
    return gUtil().ValorATexto(rs.Fields(QString::fromLatin1(columna)).Value());
}
bool Verdadero(ado::Recordset& rs, const char* columna) {
    ado::Field campo = rs.Fields(QString::fromLatin1(columna));
    return !campo.IsNull() && campo.Value().toBool();
}
// Null reads as 0.
double Numero(ado::Recordset& rs, const char* columna) {
    ado::Field campo = rs.Fields(QString::fromLatin1(columna));
    return campo.IsNull() ? 0.0 : campo.Value().toDouble();
}

template <class Fn>
void ParaCadaFila(const QString& sql, Fn&& fila) {
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(sql, rs);
    for (; !rs->EOF_(); rs->MoveNext()) fila(*rs);
    gConexion().CerrarRecordset(rs);
}
template <class Fn>
void ConPrimeraFila(const QString& sql, Fn&& fila) {
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(sql, rs);
    if (!rs->EOF_()) fila(*rs);
    gConexion().CerrarRecordset(rs);
}

QString CondicionOrden(const QString& tc, const QString& idComprobante, const QString& idComplemento) {
    return QStringLiteral(" IDCOMPROBANTE = ") + TextoSQL(idComprobante.trimmed()) +
           QStringLiteral(" AND IDCOMPLEMENTO = ") + NumeroSQL(idComplemento) + QStringLiteral(" AND TC =") +
           CodigoSQL(tc.trimmed(), 4);
}

std::optional<Cabecera> LeeCabecera(const QString& condicion) {
    std::optional<Cabecera> cabecera;
    ConPrimeraFila(
        QStringLiteral("SELECT * FROM V_MV_CPTE with(nolock) WHERE") + condicion, [&](ado::Recordset& rs) {
            cabecera = Cabecera{Verdadero(rs, "Anulada"), Verdadero(rs, "Finalizada"), Texto(rs, "Cuenta"),
                                Texto(rs, "Matricula"), Texto(rs, "IdTecnico")};
        });
    return cabecera;
}

bool Rechazada(const Cabecera& cabecera, QString& mensaje) {
    if (cabecera.anulada)
        mensaje = QStringLiteral("La Orden de Trabajo informada fue anulada previamente!!!");
    if (cabecera.finalizada)
        mensaje = QStringLiteral("La Orden de Trabajo informada fue finalizada, no se pueden cargar datos");
    return cabecera.anulada || cabecera.finalizada;
}

// A row id chooses the task only together with a task code; no task code
// means every task of the order.
QString SeleccionTareas(const Orden& orden, const QString& idTarea, const QString& id) {
    const QString desde = QStringLiteral("SELECT * FROM V_MV_CPTETAREAS with(nolock) WHERE ");
    if (!idTarea.trimmed().isEmpty() && !id.trimmed().isEmpty())
        return desde + QStringLiteral("id = ") + NumeroSQL(id);
    const QString deLaOrden = desde + QStringLiteral("TC = 'OT' AND IDCOMPROBANTE =") +
                              TextoSQL(orden.idComprobante) + QStringLiteral(" AND IdComplemento = ") +
                              NumeroSQL(orden.idComplemento);
    if (idTarea.trimmed().isEmpty()) return deLaOrden + QStringLiteral(" ORDER BY IDTAREA, ID");
    return deLaOrden + QStringLiteral(" AND IDTAREA = ") + CodigoSQL(idTarea, 4) +
           QStringLiteral(" ORDER BY ID");
}

std::vector<Tarea> LeeTareas(const QString& sql) {
    std::vector<Tarea> tareas;
    ParaCadaFila(sql, [&](ado::Recordset& rs) {
        tareas.push_back({Texto(rs, "id"), Texto(rs, "IdTarea"), Texto(rs, "Descripcion"),
                          Texto(rs, "descripcionadicional"), Texto(rs, "Horas"), Texto(rs, "Usuario"),
                          Texto(rs, "idtecnico2"), Texto(rs, "FHPRESENTACION"), Texto(rs, "FHEMISION"),
                          Texto(rs, "NROEXP"), Texto(rs, "FhEntrega"),
                          !rs.Fields(QStringLiteral("FechaRealFin")).IsNull(), Texto(rs, "FechaRealFin")});
    });
    return tareas;
}

// A flag asks only when it holds a true value.
bool Pide(ado::Recordset& tipo, const char* bandera) {
    return !Texto(tipo, bandera).isEmpty() && Verdadero(tipo, bandera);
}

bool Cumple(const QString& valor, bool esFecha) {
    return esFecha ? EsFechaValida(valor) : !valor.trimmed().isEmpty();
}

// One line per datum that the task's type asks for and the task lacks.
QString DatosFaltantes(const Tarea& tarea) {
    QString mensaje;
    ConPrimeraFila(QStringLiteral("SELECT * FROM V_TA_TAREAS  with(nolock)  WHERE IDTAREA=") +
                       CodigoSQL(tarea.idTarea, 4),
                   [&](ado::Recordset& tipo) {
                       for (const Requisito& r : kRequisitos) {
                           if (!Pide(tipo, r.bandera) || Cumple(tarea.*(r.valor), r.esFecha)) continue;
                           mensaje += QStringLiteral("\r\n") + QString::fromUtf8(r.mensaje) +
                                      Texto(tipo, "IdTarea") + QLatin1Char(' ') + Texto(tipo, "Descripcion");
                       }
                   });
    return mensaje;
}

// Read inside the closing's transaction, so that a number is only taken
// together with the entry that uses it.
double ProximoDiario() {
    double numero = 1;
    ConPrimeraFila(QStringLiteral("SELECT MAX(IDDiario) AS IDDIARIO FROM V_MV_DIARIOS"),
                   [&](ado::Recordset& rs) {
                       if (!rs.Fields(0).IsNull()) numero = rs.Fields(0).Value().toDouble() + 1;
                   });
    return numero;
}

QString InsertDiario(const Orden& orden, const Cabecera& cabecera, const Tarea& tarea, const QString& fecha,
                     double numero) {
    const QString texto = QStringLiteral("'"), cifra = QStringLiteral("@");
    AgregaCampoValor(QStringLiteral("IdDiario"), QString::number(numero, 'g', 15), cifra, true);
    AgregaCampoValor(QStringLiteral("TC"), QStringLiteral("OT"), texto, false);
    AgregaCampoValor(QStringLiteral("IdComprobante"), orden.idComprobante.trimmed(), texto, false);
    AgregaCampoValor(QStringLiteral("IdComplemento"), orden.idComplemento, cifra, false);
    for (const char* columna : {"Fecha", "FechaInicio", "FechaFin"})
        AgregaCampoValor(QString::fromLatin1(columna), fecha, texto, false);
    AgregaCampoValor(QStringLiteral("Cuenta"), cabecera.cuenta, texto, false);
    AgregaCampoValor(QStringLiteral("Matricula"), cabecera.matricula, texto, false);
    AgregaCampoValor(QStringLiteral("IdTecnico"), cabecera.idTecnico, texto, false);
    AgregaCampoValor(QStringLiteral("idtecnico2"), tarea.idTecnico2, texto, false);
    AgregaCampoValor(QStringLiteral("IdTarea"), tarea.idTarea, texto, false);
    AgregaCampoValor(QStringLiteral("Descripcion"), tarea.descripcion, texto, false);
    AgregaCampoValor(QStringLiteral("Usuario"), tarea.usuario, texto, false);
    AgregaCampoValor(QStringLiteral("Observaciones"), tarea.adicional, texto, false);
    AgregaCampoValor(QStringLiteral("Minutos"), tarea.horas.isEmpty() ? QStringLiteral("NULL") : tarea.horas,
                     cifra, false);
    QStringList sentencias;
    QString sinCondicion;
    ArmaSentenciaSQL(gCamposValores, sentencias, QStringLiteral("V_MV_DIARIOS"), false, sinCondicion, false);
    return sentencias.constLast();
}

void ExigeFecha(const QString& fecha) {
    if (!EsFechaValida(fecha)) throw TypeMismatchError(AppTitle());
}

// The daily entry and the end stamp are stored together or not at all, so
// that a retry after a failure cannot leave a second entry for the task.
void CierraTarea(const Orden& orden, const Cabecera& cabecera, const Tarea& tarea, const QString& fecha) {
    ExigeFecha(fecha);
    const ado::ConnectionPtr conexion = gConexion().Conexion();
    if (!conexion) throw ObjectNotSetError(AppTitle());
    ado::TransactionGuard transaccion(*conexion);
    gConexion().EjecutarSQL(InsertDiario(orden, cabecera, tarea, fecha, ProximoDiario()));
    gConexion().EjecutarSQL(QStringLiteral("UPDATE V_MV_CPTETAREAS SET FechaRealFin = ") + TextoSQL(fecha) +
                            QStringLiteral(" where id = ") + NumeroSQL(tarea.id));
    transaccion.Commit();
}

// False when the closing stops here: the task lacks its data (the reason in
// `mensaje`) or an error was answered with leave.
bool CierraSiAbierta(ErrorAnswer& pasos, const Orden& orden, const Cabecera& cabecera, const Tarea& tarea,
                     const QString& fecha, QString& mensaje) {
    if (tarea.cerrada)
        return pasos.Step([&] {
            MsgBox(QStringLiteral("La tarea ya se encuenta finalizada, fecha de finalizacion:") +
                       tarea.fechaRealFin,
                   vbOKOnly);
        });
    mensaje.clear();
    if (!pasos.Step([&] { mensaje = DatosFaltantes(tarea); })) return false;
    if (!mensaje.isEmpty()) return false;
    return pasos.Step([&] { CierraTarea(orden, cabecera, tarea, fecha); });
}

void FinalizaOrden(const Orden& orden, const QString& fecha) {
    gConexion().EjecutarSQL(QStringLiteral("UPDATE V_MV_CPTE SET FINALIZADA = 1 , FechaFinalizacion =") +
                            TextoSQL(SelloFechaHora(fecha)) + QStringLiteral(" WHERE ") + orden.condicion);
}

void GrabaEstadoFinal(const Orden& orden) {
    double numero = 0;
    QString observacion, fechaDelEstado;
    GrabaEstado(numero, orden.idComprobante, QString(), CodigoEstadoFinal(), QString(), observacion,
                QStringLiteral("OT"), 0, fechaDelEstado);
}

// A maintenance is recorded when the order names its equipment and carries
// kilometres or running hours; Null reads as empty and 0.
void RegistraMantenimiento(const Orden& orden, const QString& fecha) {
    QString codigo;
    double km = 0, hs = 0;
    ConPrimeraFila(QStringLiteral("select * from V_MV_CPTE  WHERE ") + orden.condicion,
                   [&](ado::Recordset& rs) {
                       codigo = Texto(rs, "CodigoMant");
                       km = Numero(rs, "km");
                       hs = Numero(rs, "Hs");
                   });
    if (codigo.trimmed().isEmpty() || !(km > 0 || hs > 0)) return;
    QString tipo;
    ActualizaMantenimiento(codigo, fecha, EnteroPar<int>(hs), false, tipo);
}

bool QuedanTareasAbiertas(const Orden& orden) {
    bool quedan = false;
    ConPrimeraFila(QStringLiteral("SELECT * FROM V_MV_CPTETAREAS with(nolock) WHERE TC=") +
                       TextoSQL(orden.tc) + QStringLiteral(" AND IDCOMPROBANTE=") +
                       TextoSQL(orden.idComprobante) + QStringLiteral(" AND FechaRealFin IS NULL"),
                   [&](ado::Recordset&) { quedan = true; });
    return quedan;
}

bool MantieneAbierta() {
    return Cfg(QStringLiteral("OTNoFinalizarConTarea")).compare(QLatin1String("SI"), Qt::CaseInsensitive) ==
           0;
}

}  // namespace

bool FinalizaTareaOT(const QString& tc, const QString& idComprobante, const QString& idComplemento,
                     QString& mensaje, const QString& idTarea, const QString& id, QString& fecha) {
    ErrorAnswer pasos([](const VbError& error) { return gUtil().ManejaError(error); });
    Orden orden{tc, idComprobante, idComplemento, QString()};
    std::optional<Cabecera> cabecera;
    if (!pasos.Step([&] {
            if (fecha.isEmpty()) fecha = FormateaFecha(FechaOperativa(), FormatoFecha());
        }) ||
        !pasos.Step([&] { orden.condicion = CondicionOrden(tc, idComprobante, idComplemento); }) ||
        !pasos.Step([&] { cabecera = LeeCabecera(orden.condicion); }))
        return false;
    if (!cabecera) {
        mensaje = QStringLiteral("La Orden de Trabajo informada es inexistente!");
        return false;
    }
    if (id.trimmed().isEmpty() && Rechazada(*cabecera, mensaje)) return false;

    // The whole closing is one transaction: a failure (or a killed program)
    // after the order is marked finished would otherwise leave its status and
    // maintenance missing for good, since a repeat is refused as finished.
    std::optional<ado::TransactionGuard> transaccion;
    if (!pasos.Step([&] {
            const ado::ConnectionPtr conexion = gConexion().Conexion();
            if (!conexion) throw ObjectNotSetError(AppTitle());
            transaccion.emplace(*conexion);
        }) ||
        !transaccion)  // a begin that failed, even ignored: the closing could not be kept whole
        return false;
    // Ends the closing: what was done is kept, except after an error the
    // user answered with leave, which undoes the whole closing.
    auto termina = [&](bool resultado, bool guarda) {
        if (guarda && transaccion && !pasos.Step([&] { transaccion->Commit(); })) return false;
        return resultado;
    };
    std::vector<Tarea> tareas;
    if (!pasos.Step([&] { tareas = LeeTareas(SeleccionTareas(orden, idTarea, id)); })) return false;
    for (const Tarea& tarea : tareas)
        if (!CierraSiAbierta(pasos, orden, *cabecera, tarea, fecha, mensaje))
            return termina(false, !pasos.Left());  // a task without its data keeps those closed before

    if (idTarea.trimmed().isEmpty())
        return termina(pasos.Step([&] { FinalizaOrden(orden, fecha); }) && pasos.Step([&] {
            GrabaEstadoFinal(orden);
        }) && pasos.Step([&] { RegistraMantenimiento(orden, fecha); }),
                       !pasos.Left());

    bool quedan = true;
    if (!pasos.Step([&] { quedan = QuedanTareasAbiertas(orden); })) return false;
    if (quedan) return termina(true, true);
    return termina(pasos.Step([&] {
        if (!MantieneAbierta()) FinalizaOrden(orden, fecha);
    }) && pasos.Step([&] { GrabaEstadoFinal(orden); }),
                   !pasos.Left());
}

}  // namespace qz
