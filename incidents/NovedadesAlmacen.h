#pragma once
// The reads and writes of the incident form: users, statuses, the next
// incident number, the equipment's counters, the code look-ups of the field
// checks and the account's alert; the statements of a save (entry, memo, the
// equipment's counters) and the calendar's reminder, on the connection it is
// given. Every typed value reaches SQL only as a literal. No widgets.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

#include "incidents/NovedadesGrabacion.h"

namespace qz {

class ClsConexion;

inline const QString kTablaNovedades = QStringLiteral("MV_AGENDANOVEDADES");

// A row of the status list: the code at width 4, its description and the
// colour of V_TA_STATUS.Color (&HBBGGRR; none when the column is blank).
struct EstadoNovedad {
    QString Codigo;
    QString Descripcion;
    std::optional<long> Color;
};

// The equipment's counters and account, as texts of v_ma_mantenimientos.
struct ContadoresEquipo {
    QString HsActuales, HsMantenimiento, HsSemanales, FhProximoMantenimiento, FhUltimoMantenimiento,
        HsMantenimientoEsp, FhProximoMantenimientoEsp, FhUltimoMantenimientoEsp, Cuenta;
};

// An account by its code or, failing that, its optional code.
struct CuentaNovedad {
    QString Codigo;
    QString Descripcion;
};

// A stored entry as the loading shows it: texts (Null as ""), FECHAHORA as a
// date and time, PARA as stored (Null stays Null).
struct NovedadLeida {
    QVariant FechaHora;
    QString Cuenta, IdTarea, Numero, CodigoEstado, Detalle, Inicio, Fin, Tiempo, CodigoMant, Prioridad;
    QVariant Para;
    bool operator==(const NovedadLeida&) const = default;
};

// The memo call, a line break first: sender, recipient (not trimmed), the
// subject with the priority's caption, and the detail (over 255 characters:
// its first 240, fewer when a character would be cut there, and " ...").
QString SentenciaMemo(const QString& remitente, const QString& destinatario, int prioridad,
                      const QString& detalle);

// The equipment list of the look-up of box CodigoMant: description, code,
// plate, serial and model, only the account's when `cuenta` is not blank.
QString ConsultaEquiposNovedad(const QString& cuenta);

// A reminder of the calendar (CalendarEvents): a zero-length appointment at
// FechaHora, read as typed dates are read (day first), reminded 15 minutes before.
struct EventoAgenda {
    QString Asunto, Cuerpo, FechaHora, TipoComprobante, NumeroComprobante, CodigoMantenimiento, Cuenta;
};

class NovedadesAlmacen {
public:
    explicit NovedadesAlmacen(ClsConexion& conexion) : conexion_(conexion) {}

    // The users an incident can be assigned to (not groups), trimmed, by name.
    QStringList UsuariosNovedades();
    // The characters the assignee's name may have: the narrower of the entry's
    // PARA and the memo's recipient, as their tables declare them; 0 when
    // neither tells its width.
    long AnchoAsignado();
    // Every status, by description.
    std::vector<EstadoNovedad> EstadosNovedades();
    // The business unit's highest incident number plus one, trimmed: "1" for a
    // unit without incidents. Failures are raised.
    QString SiguienteNumeroNovedad(const QString& unegocio);
    // Nothing when no equipment has that code (compared at its stored width).
    std::optional<ContadoresEquipo> LeeContadoresEquipo(const QString& codigo);
    std::optional<CuentaNovedad> BuscaCuentaNovedad(const QString& texto);
    // The code of one equipment of the account ("" when it has none), trimmed.
    QString EquipoDeCuenta(const QString& cuenta);
    // The description of a task usable for incidents (HABILITARPARA holds "N"),
    // the code at width 4; nothing when there is none.
    std::optional<QString> DescripcionTareaNovedad(const QString& codigo);
    // The description of a status, the code at width 4; nothing when there is none.
    std::optional<QString> DescripcionEstadoNovedad(const QString& codigo);
    // The account of an equipment; nothing when the equipment does not exist.
    std::optional<QString> CuentaDeEquipo(const QString& codigo);
    // The message of the account's first active alert; nothing when it has none.
    // A Null message reads as "".
    std::optional<QString> AlertaActivaCuenta(const QString& cuenta);
    // Whether the status's row in v_ta_status has tipo "F" (any case).
    bool EsEstadoFinal(const QString& codigoEstado);
    // Whether an entry has that ID; an ID that is no whole number has none.
    bool ExisteNovedad(const QString& id);
    // Whether the business unit has an entry of that number.
    bool ExisteNumeroNovedad(const QString& numero, const QString& unegocio);
    // Nothing when no entry has that ID (an ID that is no whole number has none).
    std::optional<NovedadLeida> LeeNovedad(const QString& id);

    // The entry's statement: UPDATE " WHERE ID = " + id when `existe`, else the
    // INSERT. PRIORIDAD is 4 when the status is a final one.
    QString SentenciaNovedad(const DatosNovedad& d, bool existe, const QString& id);
    // Writes the equipment's counters at once (blank hours 0, blank dates
    // NULL); an hour that is no number raises error 13.
    void GrabaContadoresEquipo(const ContadoresNovedad& c, const QString& codigoMant);
    // Writes the reminder at once, in the caller's transaction when there is
    // one, as the connection's user; a date and time that is none raises
    // error 13 and writes nothing.
    void GrabaEventoAgenda(const EventoAgenda& e);

private:
    template <class Fn>
    void Consulta(const QString& sql, Fn&& leer);

    ClsConexion& conexion_;
};

}  // namespace qz
