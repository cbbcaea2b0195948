#pragma once
// The programme editor's lookups and field checks, without widgets: which
// search list a field's Tag opens, and what a field's DataField checks.
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

#include "maintenance/ProgramaAlmacen.h"

namespace qz {

// Messages of the checks and lookups.
inline const QString kMsgTablaNoExiste = QStringLiteral("La Tabla Informada no existe");
inline const QString kMsgIngreseTabla = QStringLiteral("Debe ingresar la tabla");
inline const QString kMsgCampoNoExiste = QStringLiteral("El campo ingresado no existe");
inline const QString kMsgHorasDesde =
    QStringLiteral("La cantidad de horas desde no pueden ser mayor a la cantidad de horas hasta");
inline const QString kMsgHorasHasta =
    QStringLiteral("La cantidad de horas Hasta no pueden ser menor a la cantidad de horas desde");
inline const QString kMsgSeleccioneTabla = QStringLiteral("Debe Seleccionar una Tabla");
inline const QString kMsgCodigoNoExiste = QStringLiteral("El codigo ingresado no existe");

// A search list: its statement, the column whose value comes back, and the
// DataField of the field that receives the choice.
struct BusquedaPrograma {
    QString sql;
    QString campoClave;
    QString destino;
};

// The search list a lookup Tag opens ("Codigo", "Tablas", "Campo", without
// regard to case); nothing for any other Tag. `tabla` is the table field's
// text, which the column list takes as a literal.
std::optional<BusquedaPrograma> BusquedaDeTag(const QString& tag, const QString& tabla);

// Whether a Tag names the column list, which needs a table first.
bool EsBusquedaDeCampo(const QString& tag);

// The check of one field by its DataField (trimmed, without regard to case):
// "Codigo" a text that reads as a number, "Tabla" a table that exists, "Campo"
// a table given and a column of it, "HsDesde" / "HsHasta" hours not below zero
// and against the other column of the step line. An empty text passes. Every other field
// has no check here.
struct Verificacion {
    QString mensaje;           // empty: the field is valid
    bool focoEnTabla = false;  // the table field takes the focus before the message
};
struct LineaHoras {
    QString desde, hasta;  // columns 1 and 2 of the grid's current line, as the grid holds them
};
Verificacion VerificaCampo(const QString& dataField, const QString& texto, const QString& tabla,
                           const LineaHoras& linea);

// Hours and periods of a step ("Hs Desde", "Hs Hasta", "Cada Hs", "Cada Mes")
// count up from zero: the message naming the first one below zero, with its
// line (1 for the first under the header); empty when there is none.
QString PasoNegativo(const std::vector<LineaPaso>& lineas);

// The length limit of each header box that has one (DataField "Desc",
// "Tabla", "Campo", "Valor"): the declared size of the column the save writes
// it into, from the columns' sizes by name in upper case; a column with no
// size gives none.
QHash<QString, int> LargosDeCabecera(const QHash<QString, long>& anchos);

// A text the save would write into a column too short for it, with the
// columns' sizes by name in upper case as the table declares them: the first
// one in the form's order (the description, table, column and value fields,
// then the step lines the save writes, column by column), its message naming
// the field ("Valor", or a step's heading and line: "Mantenimiento (línea 2)")
// and its length. A field gives its DataField, a step its grid line and
// column. Nothing when every text fits.
struct TextoLargoPrograma {
    QString mensaje;
    QString dataField;
    int fila = 0;
    int columna = 0;
};
std::optional<TextoLargoPrograma> TextoLargoDelPrograma(const CabeceraPrograma& cabecera,
                                                        const std::vector<LineaPaso>& lineas,
                                                        const QHash<QString, long>& anchos);

}  // namespace qz
