#include "maintenance/FinalizaTareaOT.h"

#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

#include "maintenance/EstadoTareas.h"
#include "maintenance/OrdenTrabajoAlmacen.h"
#include "maintenance/V_MA_MANT.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "startup/Configuracion.h"
#include "startup/Formatos.h"

namespace qz {
namespace {

using Cabecera = CabeceraOT;
using Tarea = TareaOT;

// The order being closed, with the condition that selects its header.
struct Orden {
    ClsConexion& conexion;  // the closing's transaction and its store run on it
    OrdenTrabajoAlmacen& almacen;
    const QString &tc, &idComprobante, &idComplemento;
    QString condicion;
};

// A column of the task that a flag of its type asks for.
struct Requisito {
    int bandera;  // its place among TipoTarea's flags
    QString Tarea::*valor;
    bool esFecha;
    const char* mensaje;
};
const Requisito kRequisitos[] = {
    {0, &Tarea::fhPresentacion, true, "Debe completar la fecha de presentación de la tarea "},
    {1, &Tarea::fhEmision, true, "Debe completar la fecha de emisión de la tarea "},
    {2, &Tarea::nroExp, false, "Debe completar el número de expediente de la tarea "},
    {3, &Tarea::fhEntrega, true, "Debe completar la fecha de entrega de la tarea "},
};

bool Rechazada(const Cabecera& cabecera, QString& mensaje) {
    if (cabecera.anulada)
        mensaje = QStringLiteral("La Orden de Trabajo informada fue anulada previamente!!!");
    if (cabecera.finalizada)
        mensaje = QStringLiteral("La Orden de Trabajo informada fue finalizada, no se pueden cargar datos");
    return cabecera.anulada || cabecera.finalizada;
}

// A flag asks only when it holds a true value.
bool Pide(const QVariant& bandera) {
    return !gUtil().ValorATexto(bandera).isEmpty() && !bandera.isNull() && bandera.toBool();
}

bool Cumple(const QString& valor, bool esFecha) {
    return esFecha ? EsFechaValida(valor) : !valor.trimmed().isEmpty();
}

// One line per datum that the task's type asks for and the task lacks.
QString DatosFaltantes(OrdenTrabajoAlmacen& almacen, const Tarea& tarea) {
    QString mensaje;
    const std::optional<TipoTarea> tipo = almacen.LeeTipoTarea(tarea.idTarea);
    if (!tipo) return mensaje;
    for (const Requisito& r : kRequisitos) {
        if (!Pide(tipo->banderas[r.bandera]) || Cumple(tarea.*(r.valor), r.esFecha)) continue;
        mensaje += QStringLiteral("\r\n") + QString::fromUtf8(r.mensaje) + tipo->idTarea + QLatin1Char(' ') +
                   tipo->descripcion;
    }
    return mensaje;
}

// The entry the closing of the task leaves, numbered inside the closing's
// transaction so that a number is only taken together with the entry that uses it.
DiarioCierre Diario(const Orden& orden, const Cabecera& cabecera, const Tarea& tarea, const QString& fecha) {
    return {orden.almacen.ProximoDiario(),
            orden.idComprobante.trimmed(),
            orden.idComplemento,
            fecha,
            cabecera.cuenta,
            cabecera.matricula,
            cabecera.idTecnico,
            tarea.idTecnico2,
            tarea.idTarea,
            tarea.descripcion,
            tarea.usuario,
            tarea.adicional,
            tarea.horas};
}

void ExigeFecha(const QString& fecha) {
    if (!EsFechaValida(fecha)) throw TypeMismatchError(AppTitle());
}

// The daily entry and the end stamp are stored together or not at all, so
// that a retry after a failure cannot leave a second entry for the task.
void CierraTarea(const Orden& orden, const Cabecera& cabecera, const Tarea& tarea, const QString& fecha) {
    ExigeFecha(fecha);
    const ado::ConnectionPtr conexion = orden.conexion.Conexion();
    if (!conexion) throw ObjectNotSetError(AppTitle());
    ado::TransactionGuard transaccion(*conexion);
    orden.almacen.AgregaDiario(Diario(orden, cabecera, tarea, fecha));
    orden.almacen.MarcaFinTarea(tarea.id, fecha);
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
    if (!pasos.Step([&] { mensaje = DatosFaltantes(orden.almacen, tarea); })) return false;
    if (!mensaje.isEmpty()) return false;
    return pasos.Step([&] { CierraTarea(orden, cabecera, tarea, fecha); });
}

void FinalizaOrden(const Orden& orden, const QString& fecha) {
    orden.almacen.FinalizaOrden(orden.condicion, SelloFechaHora(fecha));
}

void GrabaEstadoFinal(const Orden& orden) {
    double numero = 0;
    QString observacion, fechaDelEstado;
    GrabaEstado(orden.conexion, numero, orden.idComprobante, QString(), CodigoEstadoFinal(), QString(),
                observacion, QStringLiteral("OT"), 0, fechaDelEstado);
}

// A maintenance is recorded when the order names its equipment and carries
// kilometres or running hours; Null reads as empty and 0.
void ProgramaEquipoDeLaOrden(const Cabecera& cabecera, const QString& fecha) {
    const EquipoOT& equipo = cabecera.equipo;
    if (equipo.codigo.trimmed().isEmpty() || !(equipo.km > 0 || equipo.hs > 0)) return;
    QString tipo;
    ActualizaMantenimiento(equipo.codigo, fecha, EnteroPar<int>(equipo.hs), false, tipo);
}

bool QuedanTareasAbiertas(const Orden& orden) {
    return orden.almacen.QuedanTareasAbiertas(orden.tc, orden.idComprobante);
}

bool MantieneAbierta() {
    return Cfg(QStringLiteral("OTNoFinalizarConTarea")).compare(QLatin1String("SI"), Qt::CaseInsensitive) ==
           0;
}

}  // namespace

bool FinalizaTareaOT(const QString& tc, const QString& idComprobante, const QString& idComplemento,
                     QString& mensaje, const QString& idTarea, const QString& id, QString& fecha) {
    ErrorAnswer pasos([](const VbError& error) { return gUtil().ManejaError(error); });
    ClsConexion& cn = gConexion();
    OrdenTrabajoAlmacen almacen(cn);
    Orden orden{cn, almacen, tc, idComprobante, idComplemento, QString()};
    std::optional<Cabecera> cabecera;
    if (!pasos.Step([&] {
            if (fecha.isEmpty()) fecha = FormateaFecha(FechaOperativa(), FormatoFecha());
        }) ||
        !pasos.Step([&] { orden.condicion = CondicionOrden(tc, idComprobante, idComplemento); }) ||
        !pasos.Step([&] { cabecera = almacen.LeeCabecera(orden.condicion); }))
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
            const ado::ConnectionPtr conexion = cn.Conexion();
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
    if (!pasos.Step([&] { tareas = almacen.LeeTareas(idComprobante, idComplemento, idTarea, id); }))
        return false;
    for (const Tarea& tarea : tareas)
        if (!CierraSiAbierta(pasos, orden, *cabecera, tarea, fecha, mensaje))
            return termina(false, !pasos.Left());  // a task without its data keeps those closed before

    if (idTarea.trimmed().isEmpty())
        return termina(pasos.Step([&] { FinalizaOrden(orden, fecha); }) && pasos.Step([&] {
            GrabaEstadoFinal(orden);
        }) && pasos.Step([&] { ProgramaEquipoDeLaOrden(*cabecera, fecha); }),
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
