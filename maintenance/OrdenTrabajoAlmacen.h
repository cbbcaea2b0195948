#pragma once
// Storage of a work order as its closing, the daily entry and the progress
// window read and stamp it: the order's header (V_MV_CPTE), its task rows
// (V_MV_CPTETAREAS), the additional data a task's type asks for
// (V_TA_TAREAS) and the daily entry the closing of a task leaves
// (V_MV_DIARIOS). Every value goes in through the literal makers; the
// statements run on the connection the store is given and failures reach
// the caller.
#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>

#include "platform/data/Ado.h"

namespace qz {

class ClsConexion;

// The header row of the order: number as a literal, complement as a number,
// type brought to the code width.
QString CondicionOrden(const ClsConexion& cn, const QString& tc, const QString& idComprobante,
                       const QString& idComplemento);

// Every header of the work order ("OT") with that number as a literal,
// whatever its complement.
QString CondicionOT(const ClsConexion& cn, const QString& idComprobante);

// The equipment the order names and the kilometres and hours it carries (Null as "" and 0).
struct EquipoOT {
    QString codigo;
    double km = 0, hs = 0;
};

// What the closing reads of the order's header.
struct CabeceraOT {
    bool anulada = false, finalizada = false;
    QString cuenta, matricula, idTecnico;
    EquipoOT equipo;
};

// A task row, every value as text ("" for Null).
struct TareaOT {
    QString id, idTarea, descripcion, adicional, horas, usuario, idTecnico2;
    QString fhPresentacion, fhEmision, nroExp, fhEntrega;
    bool cerrada = false;
    QString fechaRealFin;
};

// A task type: its code and description, and its four additional-data flags
// in the order presentation date, issue date, file number, delivery date,
// each as stored (Null kept).
struct TipoTarea {
    QString idTarea, descripcion;
    std::array<QVariant, 4> banderas;
};

// The daily entry the closing of a task leaves.
struct DiarioCierre {
    double numero = 0;
    QString idComprobante, idComplemento, fecha, cuenta, matricula, idTecnico, idTecnico2, idTarea,
        descripcion, usuario, observaciones, minutos;
};

// The task row of order `comprobante` / `complemento` ("OT") with that task
// code, as the daily entry addresses it: the code taken as given.
QString DondeTareaOT(const ClsConexion& cn, const QString& comprobante, const QString& complemento,
                     const QString& tarea);

class OrdenTrabajoAlmacen {
public:
    explicit OrdenTrabajoAlmacen(ClsConexion& conexion) : conexion_(conexion) {}

    // ---- The closing --------------------------------------------------------
    // The header the condition selects, with its equipment; none when there is no order.
    std::optional<CabeceraOT> LeeCabecera(const QString& condicion);
    // The equipment alone, as the daily entry reads it; an empty code when none.
    EquipoOT LeeEquipo(const QString& condicion);
    // The tasks to close: the single row `id` when a task code and a row id
    // are given; else the order's ("OT") tasks with that code, or all of them
    // without a code (by task code, then row).
    std::vector<TareaOT> LeeTareas(const QString& idComprobante, const QString& idComplemento,
                                   const QString& idTarea, const QString& id);
    // The task type of the code, brought to the code width; none when unknown.
    std::optional<TipoTarea> LeeTipoTarea(const QString& idTarea);
    // Whether a task of the order is still without its end date.
    bool QuedanTareasAbiertas(const QString& tc, const QString& idComprobante);
    // The largest daily entry number plus one; 1 for the first.
    double ProximoDiario();
    void AgregaDiario(const DiarioCierre& diario);
    // Stamps the end date of the task row `id`.
    void MarcaFinTarea(const QString& id, const QString& fecha);
    // Marks the headers the condition selects finalized, with the stamp
    // ("dd/mm/yy hh:mm"): the closing's own order, or CondicionOT's.
    void FinalizaOrden(const QString& condicion, const QString& sello);

    // ---- The daily entry ----------------------------------------------------
    // The equipment code of the order ("OT") with that number and complement;
    // "" when there is none. Read on the main connection, inside the save.
    QString CodigoEquipo(const QString& idComprobante, const QString& idComplemento);
    // The task row's stamps: the start date where it has none yet, the end
    // date ("null" clears it).
    void MarcaInicio(const QString& donde, const QString& fechaHora);
    void MarcaFin(const QString& donde, const QString& fin);
    void BorraFin(const QString& donde);
    // The task rows `donde` selects, open for editing.
    void AbreTarea(const QString& donde, ado::RecordsetPtr& rs);

    // ---- The progress window --------------------------------------------------
    // The sum of the planned minutes of the order's task lines as text ("" for
    // Null), none when no row came back; the header's estimated end (Null when
    // there is no header or no date).
    std::optional<QString> MinutosPlanificados(const QString& sucNroLetra);
    QVariant FechaEstimadaFin(const QString& sucNroLetra);

private:
    ClsConexion& conexion_;
};

}  // namespace qz
