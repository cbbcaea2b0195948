/*
 * Decides, box by box, what the incident form must refuse or change, looking codes up through a
 * NovedadesAlmacen built on the given connection for each call. ValidaCampoNovedad picks the check
 * by DataField. CajaNoGrabable walks kCajasValor in focus order and stops at the first box the
 * save could not store. NombreCajaNovedad takes its captions from the same table plus the code
 * boxes. BusquedaPorTag maps a box's Tag to the description of its look-up.
 */
#include "incidents/NovedadesValidacion.h"

#include <QRegularExpression>
#include <limits>
#include <utility>

#include "incidents/NovedadesAlmacen.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Textos.h"
#include "startup/Formatos.h"

namespace qz {
namespace {

// The label text shown when a code is blank or not found.
const QString kSinDescripcion = QStringLiteral("...");
const QString kTitulo = QStringLiteral("Novedades");

// Only Rechazado and Mensaje are set, so a plain refusal changes nothing else on the form.
ResultadoCampoNovedad Rechazo(const QString& mensaje) {
    ResultadoCampoNovedad r;
    r.Rechazado = true;
    r.Mensaje = mensaje;
    return r;
}

ResultadoCampoNovedad ValidaFecha(const QString& texto) {
    // Blank is tested first so an empty box gets its own message rather than the format one.
    if (texto.trimmed().isEmpty()) return Rechazo(QStringLiteral("Debe ingresar una fecha!!!"));
    if (!EsFechaValida(texto)) return Rechazo(QStringLiteral("Debe ingresar un formato de fecha válido!!!"));
    return {};
}

ResultadoCampoNovedad ValidaCuenta(NovedadesAlmacen& almacen, const QString& texto,
                                   const ContextoNovedad& c) {
    ResultadoCampoNovedad r;
    // A blank account is not refused: the label and caption are reset to their plain forms and
    // Alerta carries the typed text unchanged.
    if (texto.trimmed().isEmpty()) {
        r.Etiqueta = kSinDescripcion;
        r.Titulo = kTitulo;
        r.Alerta = texto;
        return r;
    }
    const std::optional<CuentaNovedad> cuenta = almacen.BuscaCuentaNovedad(texto);
    if (!cuenta) {
        r = Rechazo(QStringLiteral("La cuenta ingresada es inexistente."));
        r.Etiqueta = kSinDescripcion;
        r.Titulo = kTitulo;
        return r;
    }
    // The account may have been found by its optional code, so Texto puts the main code back in
    // the box, and the caption adds the description.
    r.Etiqueta = cuenta->Descripcion;
    r.Titulo = cuenta->Descripcion + QStringLiteral(" (Novedades)");
    r.Texto = cuenta->Codigo;
    // An equipment is filled in only when one is required and the box is empty; EquipoDeCuenta may
    // give "", which still sets CodigoMant.
    if (c.ObligatorioMantenimiento && c.CodigoMant.trimmed().isEmpty())
        r.CodigoMant = almacen.EquipoDeCuenta(cuenta->Codigo);
    r.Alerta = cuenta->Codigo;
    return r;
}

// Task and status: looked up at width 4, the box keeps the typed text.
ResultadoCampoNovedad ValidaCodigo(NovedadesAlmacen& almacen, const QString& texto,
                                   std::optional<QString> (NovedadesAlmacen::*busca)(const QString&),
                                   const char* mensaje) {
    ResultadoCampoNovedad r;
    if (texto.trimmed().isEmpty()) {
        r.Etiqueta = kSinDescripcion;
        return r;
    }
    // The member pointer lets task and status share one flow; no Texto is set, unlike the account
    // check.
    const std::optional<QString> descripcion = (almacen.*busca)(texto);
    if (!descripcion) {
        r = Rechazo(QString::fromUtf8(mensaje));
        r.Etiqueta = kSinDescripcion;
        return r;
    }
    r.Etiqueta = *descripcion;
    return r;
}

ResultadoCampoNovedad ValidaEquipo(NovedadesAlmacen& almacen, const QString& texto,
                                   const ContextoNovedad& c) {
    if (texto.trimmed().isEmpty()) {
        // A blank equipment passes only when it is neither required nor the entry's own equipment.
        if (c.ObligatorioMantenimiento || c.ConEquipo)
            return Rechazo(QStringLiteral("Debe ingresar el codigo de mantenimiento."));
        return {};
    }
    const std::optional<QString> cuenta = almacen.CuentaDeEquipo(texto);
    if (!cuenta) return Rechazo(QStringLiteral("El codigo de mantenimiento ingresado es inexistente."));
    // This comparison is untrimmed and ignores case; padded codes that differ here fall through to
    // the trimmed checks below.
    if (cuenta->compare(c.Cuenta, Qt::CaseInsensitive) == 0) return {};
    // The difference is only the account changed on the opener's form: saving
    // it there first is what lets the entry be stored.
    if (c.CuentaLeidaSinGrabar && EsIgual(cuenta->trimmed(), c.CuentaLeidaSinGrabar->trimmed()))
        return Rechazo(
            QStringLiteral("El cliente del equipo %1 se cambió a %2 en la ventana Mantenimientos y "
                           "todavía no se grabó (el equipo está grabado con el cliente %3). "
                           "Grabe primero el equipo (F10); después se podrá grabar la novedad.")
                .arg(texto.trimmed(), c.Cuenta.trimmed(), cuenta->trimmed()));
    // Any other mismatch gets the general message naming the stored account.
    return Rechazo(QStringLiteral("El codigo de cliente asociado (") + *cuenta +
                   QStringLiteral(") al mantenimiento es distinto al codigo de cliente ingresado!"));
}

// The kinds of value the save writes from a box.
enum class Clase { Fecha, Hora, Numero };

// A box the save writes, with the name the window shows beside it.
struct CajaValor {
    // Matched with EsIgual by NombreCajaNovedad; `nombre` is the text quoted in every refusal.
    const char* dataField;
    Clase clase;
    const char* nombre;
    bool contador;  // an equipment counter, written only with an equipment
};

// In the window's focus order; the disabled number box last.
const CajaValor kCajasValor[] = {
    {"Fecha", Clase::Fecha, "Fecha", false},
    {"Hora", Clase::Hora, "Hora", false},
    {"FechaNueva", Clase::Fecha, "Fecha de agenda", false},
    {"HoraNueva", Clase::Hora, "Hora de agenda", false},
    {"FhUltimoMantenimiento", Clase::Fecha, "Ultima Visita", true},
    {"HsActuales", Clase::Numero, "Hs.Actuales", true},
    {"HsMantenimiento", Clase::Numero, "Hs. para Mantenimiento", true},
    {"HsSemanales", Clase::Numero, "Hs. Semanales", true},
    {"FhProximoMantenimiento", Clase::Fecha, "Próximo mantenimiento", true},
    {"FhUltimoMantenimientoEsp", Clase::Fecha, "Ultima Visita del mantenimiento completo", true},
    {"HsMantenimientoEsp", Clase::Numero, "Hs. para Mantenimiento completo", true},
    {"FhProximoMantenimientoEsp", Clase::Fecha, "Próximo mantenimiento completo", true},
    {"Numero", Clase::Numero, "Numero", false},
};

// The database's dates (a server's datetime) run from 1753 to 9999.
bool EsFechaSola(const QString& texto) {
    // Any colon means a time part, so a date with a time is refused even when LeeFecha can read
    // it.
    if (texto.contains(QLatin1Char(':'))) return false;
    const QDateTime fecha = LeeFecha(texto);
    return fecha.isValid() && EsFechaGuardable(fecha.date());
}

bool EsHoraDelDia(const QString& texto) {
    // The pattern only admits "h:m" or "h:m:s" with surrounding spaces, so "7:30 pm" fails it;
    // LeeFecha then decides whether the numbers make a time.
    static const QRegularExpression hora(QStringLiteral("^\\s*\\d{1,2}:\\d{1,2}(:\\d{1,2})?\\s*$"));
    return hora.match(texto).hasMatch() && LeeFecha(texto).isValid();
}

// What the scheduler and an INT column take: a whole number of 32 bits once rounded.
std::optional<QString> ProblemaNumero(const QString& texto, const QString& nombre) {
    // A text that is no number is reported before its size; a value EnteroPar<int> refuses with
    // VbError is reported against 2147483647.
    const std::optional<double> numero = LeeNumero(texto);
    if (!numero) return QStringLiteral("El campo \"%1\" debe tener un número; no se grabó nada.").arg(nombre);
    try {
        EnteroPar<int>(*numero);
    } catch (const VbError&) {
        return QStringLiteral("El número del campo \"%1\" supera el máximo permitido (%2); no se grabó nada.")
            .arg(nombre)
            .arg(std::numeric_limits<int>::max());
    }
    return std::nullopt;
}

// Hours and the entry's number count up from zero.
std::optional<QString> NumeroNegativo(const QString& texto, const QString& nombre) {
    const std::optional<double> numero = LeeNumero(texto);
    // A text that is no number passes here, as ProblemaNumero has already refused it; "-1" is
    // refused, "0" passes.
    if (!numero || *numero >= 0) return std::nullopt;
    return QStringLiteral("El campo \"%1\" no puede ser negativo; no se grabó nada.").arg(nombre);
}

std::optional<QString> Problema(const CajaValor& caja, const QString& texto) {
    const QString nombre = QString::fromUtf8(caja.nombre);
    switch (caja.clase) {
        case Clase::Fecha:
            if (EsFechaSola(texto)) return std::nullopt;
            return QStringLiteral(
                       "El campo \"%1\" no tiene una fecha válida (día/mes/año); no se grabó nada.")
                .arg(nombre);
        case Clase::Hora:
            if (EsHoraDelDia(texto)) return std::nullopt;
            return QStringLiteral(
                       "El campo \"%1\" no tiene una hora válida (hh:mm, de 00:00 a 23:59); no se grabó "
                       "nada.")
                .arg(nombre);
        case Clase::Numero:
            if (const std::optional<QString> mensaje = ProblemaNumero(texto, nombre)) return mensaje;
            return NumeroNegativo(texto, nombre);
    }
    // Reached only for a value outside the three kinds.
    return std::nullopt;
}

}  // namespace

std::optional<CajaRechazada> CajaNoGrabable(const std::function<QString(const QString&)>& texto,
                                            bool conContadores) {
    for (const CajaValor& caja : kCajasValor) {
        // Counters are skipped unless an equipment is written, so their boxes cannot block a save
        // without one.
        if (caja.contador && !conContadores) continue;
        const QString campo = QString::fromLatin1(caja.dataField);
        const QString valor = texto(campo);
        // Blank boxes pass; the first failing box in focus order is returned, so the form can name
        // that box and go to it.
        if (valor.trimmed().isEmpty()) continue;
        if (const std::optional<QString> mensaje = Problema(caja, valor))
            return CajaRechazada{campo, *mensaje};
    }
    return std::nullopt;
}

QString NombreCajaNovedad(const QString& dataField) {
    // The written boxes are searched first, then the code boxes; an unknown DataField comes back
    // unchanged.
    for (const CajaValor& caja : kCajasValor)
        if (EsIgual(dataField, caja.dataField)) return QString::fromUtf8(caja.nombre);
    // The code boxes, by the captions beside them.
    const std::pair<const char*, const char*> codigos[] = {{"Cuenta", "Cuenta"},
                                                           {"IdTarea", "Novedad"},
                                                           {"CodigoEstado", "Estado"},
                                                           {"CodigoMant", "Mantenimiento de equipo"}};
    for (const auto& [campo, nombre] : codigos)
        if (EsIgual(dataField, campo)) return QString::fromUtf8(nombre);
    return dataField;
}

ResultadoCampoNovedad ValidaCampoNovedad(ClsConexion& conexion, const QString& dataField,
                                         const QString& texto, const ContextoNovedad& contexto) {
    // The store is built per call, so each check looks up codes on the connection it is given.
    NovedadesAlmacen almacen(conexion);
    if (EsIgual(dataField, "Fecha")) return ValidaFecha(texto);
    if (EsIgual(dataField, "Cuenta")) return ValidaCuenta(almacen, texto, contexto);
    if (EsIgual(dataField, "IdTarea"))
        return ValidaCodigo(almacen, texto, &NovedadesAlmacen::DescripcionTareaNovedad,
                            "La tarea ingresada es inexistente.");
    if (EsIgual(dataField, "CodigoEstado"))
        return ValidaCodigo(almacen, texto, &NovedadesAlmacen::DescripcionEstadoNovedad,
                            "El codigo de estado ingresado es inexistente.");
    if (EsIgual(dataField, "CodigoMant")) return ValidaEquipo(almacen, texto, contexto);
    // Any other DataField gets the default result: not refused and no optional set, so the form
    // leaves the box as it is.
    return {};
}

BusquedaNovedad BusquedaPorTag(const QString& tag, const QString& cuenta) {
    // The tag is trimmed and each comparison goes through EsIgual; an unmatched tag leaves
    // Tipo::Ninguna.
    const QString clave = tag.trimmed();
    BusquedaNovedad b;
    if (EsIgual(clave, "FECHA")) {
        b.tipo = BusquedaNovedad::Tipo::Fecha;
    } else if (EsIgual(clave, "Cuentas")) {
        // Accounts are listed only for views CL or PR and the chosen code is kept untrimmed,
        // unlike tasks and equipment.
        b = {BusquedaNovedad::Tipo::Lista, QStringLiteral("MA_CUENTAS"), QStringLiteral("CODIGO"),
             QStringLiteral(" TIPOVISTA ='CL' OR TIPOVISTA = 'PR'"), false};
    } else if (EsIgual(clave, "Tareas")) {
        // Only tasks whose HABILITARPARA contains "N" are listed, as DescripcionTareaNovedad
        // accepts.
        b = {BusquedaNovedad::Tipo::Lista, QStringLiteral("V_TA_TAREAS"), QStringLiteral("IDTAREA"),
             QStringLiteral(" CHARINDEX('N',HABILITARPARA) > 0"), true};
    } else if (EsIgual(clave, "mantenimiento")) {
        b = {BusquedaNovedad::Tipo::Lista, ConsultaEquiposNovedad(gConexion(), cuenta),
             QStringLiteral("Codigo"), QString(), true};
    }
    return b;
}

}  // namespace qz
