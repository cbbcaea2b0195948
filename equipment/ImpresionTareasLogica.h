#pragma once
// The texts of the task list's printing and of the equipment history report:
// a row key's work-order parts, the rich-text print's headers and row lines,
// the report's names and its selection formula. No widgets, no database.
#include <QString>
#include <QStringList>

namespace qz {

// The history report's name in TA_REPORTES and its three sub-reports, in the
// order the report component takes them (finished orders, daily entries, supplies).
inline constexpr const char* kReporteHistorial = "RP_HISTORIALEQUIPOS";
inline constexpr const char* kSubreportesHistorial[3] = {"RP_HistorialEquiposSub", "RP_TareasEquipos",
                                                         "RP_InsumosTareas"};

// "{V_MA_MANTENIMIENTOS.CODIGO}= '" + code + "'", the code's apostrophes
// doubled so that the code stays one literal of the formula.
QString FormulaHistorialEquipo(const QString& codigo);

// A task-list row key: the type in 4 characters, then branch (4), number (8)
// and letter (1) of the work order, a blank and the row's Id.
struct OrdenDeFila {
    QString sucursal, numero, letra;
};
OrdenDeFila OrdenDeClave(const QString& clave);

// "Equipo: " and the trimmed texts (code, plate, model, serial, description) one blank apart.
QString EncabezadoEquipo(const QStringList& textos);
// "Cliente: " + the trimmed account + " " + the trimmed account name.
QString EncabezadoCliente(const QString& cuenta, const QString& nombre);
// A row of the printed list: CR LF, "FECHA: " date " TAREA: " task " " description, CR LF.
QString LineaTareaImpresa(const QString& fecha, const QString& tarea, const QString& descripcion);

}  // namespace qz
