#pragma once
// The field checks of the incident form and its look-up lists, as plain
// functions over the boxes' texts: the form shows what they decide.
#include <QString>
#include <functional>
#include <optional>

namespace qz {

class ClsConexion;

// What the form holds besides the checked box.
struct ContextoNovedad {
    bool ObligatorioMantenimiento = false;
    QString CodigoMant;      // text of box CodigoMant
    QString Cuenta;          // text of box Cuenta
    bool ConEquipo = false;  // the entry is of an equipment (the form's CodigoMant)
    // What the opener read from the file of the account, while box Cuenta
    // shows the one the opener wrote in instead: changed on its form and not
    // saved there. None otherwise.
    std::optional<QString> CuentaLeidaSinGrabar;
};

// What a check decided. Each optional is set only when the form must change it.
struct ResultadoCampoNovedad {
    bool Rechazado = false;
    QString Mensaje;                    // the refusal's message
    std::optional<QString> Etiqueta;    // the box's description label
    std::optional<QString> Texto;       // the box's own text (the account's main code)
    std::optional<QString> Titulo;      // the window caption
    std::optional<QString> CodigoMant;  // box CodigoMant (an equipment of the account)
    std::optional<QString> Alerta;      // the account whose alert is to be shown
};

// Checks one box by its DataField (any case): Fecha, Cuenta, IdTarea,
// CodigoEstado and CodigoMant; any other box is accepted untouched. The codes
// are looked up on `conexion`. A blank equipment is refused when it is
// required, and also on an entry of an equipment: the entry stays on one.
ResultadoCampoNovedad ValidaCampoNovedad(ClsConexion& conexion, const QString& dataField,
                                         const QString& texto, const ContextoNovedad& contexto);

// A box whose text the save could not store, and the message that names it.
struct CajaRechazada {
    QString DataField;
    QString Mensaje;
};
// The number, date and time boxes the save writes, each read as its column
// takes it, in the window's focus order: a date day first without a time and
// within the database's dates, a time of day "hh:mm" or "hh:mm:ss", hours and
// the entry's number within a whole number of 32 bits and not below zero. A
// blank box passes.
// The equipment's counters only `conContadores` (only then are they written).
// `texto` gives a box's text by its DataField. Nothing when every box passes.
std::optional<CajaRechazada> CajaNoGrabable(const std::function<QString(const QString&)>& texto,
                                            bool conContadores);

// The name the messages give a box the save writes or a code box (its DataField for any other).
QString NombreCajaNovedad(const QString& dataField);

// The look-up of a box by its trimmed Tag (any case).
struct BusquedaNovedad {
    enum class Tipo { Ninguna, Fecha, Lista };
    Tipo tipo = Tipo::Ninguna;
    QString Origen;        // table or SELECT of the list
    QString Clave;         // the column whose value comes back
    QString Condicion;     // the table's condition
    bool Recorta = false;  // the chosen value is trimmed
};
// "FECHA": the calendar; "Cuentas", "Tareas", "mantenimiento": a list (the
// equipment of the account in box Cuenta when it is not blank); any other: none.
BusquedaNovedad BusquedaPorTag(const QString& tag, const QString& cuenta);

}  // namespace qz
