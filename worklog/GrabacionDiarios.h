#pragma once
// The save and the delete of daily entries: every write of a run in one
// transaction of the main connection, the scheduler's recording of the running
// hours reported on the order included (it runs last, before the commit, and
// only when the entry was stored). A new entry takes its number inside the
// transaction.
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/data/Ado.h"
#include "worklog/EstadoDiarios.h"

namespace qz {

// A field box as the run reads it: its place, its look-up and bound column
// (both named by the conversion message) and its text.
struct CajaDiario {
    int Index = 0;
    QString Tag, DataField, Text;
};

// The boxes of the form the run reads, and the remarks and kind chosen.
struct EntradaDiario {
    CajaDiario IdDiario;  // box 0, named when no box's value applies to a failure
    CajaDiario Fecha, Sucursal, Numero, Letra, Cuenta, Matricula, IdTecnico, IdComplemento, IdTarea,
        Descripcion, TiempoEstimado, FechaRealFin, FhPresentacion, FhEmision, NroExp, FhEntrega, Km, Hs;
    QString TextRTF;          // the remarks, as the rich-text box holds them
    bool MPCompleto = false;  // "MP Completo" chosen; otherwise "MP Comun"
};

// Puts the focus back on the box a failure names.
using EnfocaCaja = std::function<void(const CajaDiario&)>;

// The scheduler the run feeds: equipment code, date text, hours, sequence-only
// flag and kind (overwritten), as ActualizaMantenimiento takes them.
using Programador = std::function<void(const QString&, const QString&, int, bool, QString&)>;

// The columns of a daily entry that its save writes (the finish date
// included), in the order it writes them: what the row check compares.
QStringList ColumnasGrabadasDiario();

// One run: deletes (EsBaja) the loaded entry or every entry of the order, or
// saves the entry. A loaded entry whose stored columns are no longer those the
// form showed (`EntradaMostrada`) is refused with the row-changed error and
// nothing is written. Sets HayError on a failure passed over or left (one that
// "Reintentar" carried on to the commit is none, nor a commit the server stored
// before its session was lost: told so, the run ends as stored), RegistroCargado
// False after each commit and EsNuevo True when no stored entry was loaded. Without a
// `programador` the scheduler is ActualizaMantenimiento.
// `rsTablaActiva` is reopened on the entries worked on and stays open.
void GrabaDiarios(EstadoDiarios& estado, ado::RecordsetPtr& rsTablaActiva, const EntradaDiario& entrada,
                  const EnfocaCaja& enfoca, const Programador& programador = {});

}  // namespace qz
