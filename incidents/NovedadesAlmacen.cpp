/*
 * Builds and runs the SQL behind the incident window: the incident row, the equipment's counters,
 * a calendar event and an admin memo, plus reads of users, statuses, accounts, equipment, tasks
 * and alerts. Statements are assembled as text from the literal helpers (TextoSQL, NumeroSQL,
 * CodigoSQL, FechaSQL). Every read in NovedadesAlmacen goes through Consulta, which opens a record
 * set, hands it to a lambda and closes it whether the lambda returns or throws. SentenciaNovedad
 * fills the shared gCamposValores list through AgregaCampoValor before ArmaSentenciaSQL turns it
 * into one INSERT or UPDATE.
 */
#include "incidents/NovedadesAlmacen.h"

#include <QTextBoundaryFinder>
#include <algorithm>

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/TablasAlmacen.h"
#include "startup/AjustesGlobales.h"
#include "startup/Formatos.h"
#include "startup/Globales.h"
#include "startup/SentenciasSQL.h"
#include "startup/TablasCodigo.h"

namespace qz {
namespace {

// At most `largo` UTF-16 units of the text, cut where a character ends: an
// emoji, a letter with its accent, stay whole or go whole.
QString InicioEntero(const QString& texto, qsizetype largo) {
    // A text that already fits comes back unchanged, with no boundary search.
    if (texto.size() <= largo) return texto;
    QTextBoundaryFinder limites(QTextBoundaryFinder::Grapheme, texto);
    // If unit `largo` would split a character, step back to where that character starts. Example:
    // with largo 240 and a surrogate pair at units 239–240, position 240 is no boundary, so the
    // cut falls at 239.
    limites.setPosition(largo);
    if (!limites.isAtBoundary()) limites.toPreviousBoundary();
    // The max keeps the length passed to left() at zero or more whatever position the finder
    // reports.
    return texto.left(std::max<qsizetype>(limites.position(), 0));
}

// Equipment codes are quoted at kAnchoCodigoMaestro, the same width the counter update and the
// calendar event use for them.
QString CodigoEquipoSQL(const QString& codigo) {
    return CodigoSQL(codigo, kAnchoCodigoMaestro);
}

// The ID as a number literal; nothing for a text that is no whole number.
std::optional<QString> IdSQL(const QString& id) {
    // The text is trimmed before parsing, so " 12 " passes while "", "12a" or "1.5" give nothing
    // and the callers skip their query.
    bool ok = false;
    id.trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return NumeroSQL(id.trimmed());
}

// A date for the equipment's row: blank is NULL (an empty text would be 1900-01-01 on a server).
QString FechaEquipo(const QString& fecha) {
    return fecha.trimmed().isEmpty() ? QStringLiteral("NULL") : TextoSQL(fecha);
}

// Writes all nine counters in one UPDATE. Numbers go through NumeroSQL and dates through
// FechaEquipo, and the row is picked by the trimmed code.
QString SentenciaEquipoNovedad(const ContadoresNovedad& c, const QString& codigoMant) {
    return QStringLiteral("UPDATE V_MA_MANTENIMIENTOS SET HsActuales = ") + NumeroSQL(c.HsActuales) +
           QStringLiteral(", HsSemanales =") + NumeroSQL(c.HsSemanales) +
           QStringLiteral(", HsMantenimiento =") + NumeroSQL(c.HsMantenimiento) +
           QStringLiteral(",FhUltimoMantenimiento =") + FechaEquipo(c.FhUltimoMantenimiento) +
           QStringLiteral(",FhProximoMantenimiento=") + FechaEquipo(c.FhProximoMantenimiento) +
           QStringLiteral(",FhProximoMantenimientoEsp=") + FechaEquipo(c.FhProximoMantenimientoEsp) +
           QStringLiteral(",FhUltimoMantenimientoEsp =") + FechaEquipo(c.FhUltimoMantenimientoEsp) +
           QStringLiteral(", HsMantenimientoEsp =") + NumeroSQL(c.HsMantenimientoEsp) +
           QStringLiteral(" WHERE CODIGO = ") + CodigoSQL(codigoMant.trimmed(), kAnchoCodigoMaestro);
}

QString SentenciaEventoAgenda(const QString& usuario, const EventoAgenda& e) {
    // An unreadable FechaHora throws TypeMismatchError naming Rt_Agenda before any SQL text is
    // built.
    const QDateTime momento = LeeFecha(e.FechaHora.trimmed());
    if (!momento.isValid()) throw TypeMismatchError(QStringLiteral("Rt_Agenda"));
    // The same instant is written as both the start and the end of the event.
    const QString fecha = FechaSQL(momento);
    return QStringLiteral(
               "INSERT INTO CalendarEvents (NombreAgenda, Subject, Body, StartDateTime, EndDateTime, "
               "IsReminder, "
               "ReminderMinutesBeforeStart, RecurrenceState, BusyStatus, location, ImportanceLevel, LabelID, "
               "ScheduleID, RecurrencePatternID, IsRecurrenceExceptionDeleted, IsAllDayEvent, IsMeeting, "
               "IsPrivate, RemainderSoundFile, CustomPropertiesXMLData, CustomIconsIDs, tc, IdComprobante, "
               "Mantenimiento, Cuenta) VALUES(") +
           TextoSQL(usuario) + QStringLiteral(", ") + TextoSQL(e.Asunto) + QStringLiteral(", ") +
           TextoSQL(e.Cuerpo) + QStringLiteral(", ") + fecha + QStringLiteral(", ") + fecha +
           QStringLiteral(", 1, 15, 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, '', '', ") +
           TextoSQL(e.TipoComprobante) + QStringLiteral(", ") + TextoSQL(e.NumeroComprobante) +
           QStringLiteral(", ") + CodigoSQL(e.CodigoMantenimiento.trimmed(), kAnchoCodigoMaestro) +
           QStringLiteral(", ") + TextoSQL(e.Cuenta) + QStringLiteral(");");
}

// Type markers for AgregaCampoValor: kTexto for the text columns, kNumero for PRIORIDAD and
// Numero.
const QString kTexto = QStringLiteral("'");
const QString kNumero = QStringLiteral("@");

}  // namespace

QString SentenciaMemo(const QString& remitente, const QString& destinatario, int prioridad,
                      const QString& detalle) {
    // A detail over 255 units is cut to at most 240 whole characters plus " ...". A 300-unit
    // detail becomes at most 244 units, while one of exactly 255 is kept whole.
    const QString texto =
        detalle.size() > 255 ? InicioEntero(detalle, 240) + QStringLiteral(" ...") : detalle;
    // The statement starts with a line break; the subject carries the priority's caption.
    return QStringLiteral("\r\nexec QZ_ENVIAR_MEMO_ADMIN ") + TextoSQL(remitente) + QStringLiteral(", ") +
           TextoSQL(destinatario) + QStringLiteral(" , ") +
           TextoSQL(QStringLiteral("Nueva Novedad (Prioridad: ") + CaptionPrioridad(prioridad) +
                    QStringLiteral(")")) +
           QStringLiteral(",") + TextoSQL(texto);
}

QString ConsultaEquiposNovedad(const QString& cuenta) {
    const QString select =
        QStringLiteral("select descripcion,  codigo, matricula, serie, modelo from  v_ma_mantenimientos");
    // A blank account lists every equipment; otherwise only the trimmed account's equipment is
    // listed.
    const QString filtro = cuenta.trimmed().isEmpty()
                               ? QString()
                               : QStringLiteral(" where cuenta = ") + TextoSQL(cuenta.trimmed());
    return select + filtro + QStringLiteral(" order by descripcion");
}

QString NovedadesAlmacen::SentenciaNovedad(const DatosNovedad& d, bool existe, const QString& id) {
    // The status code is formatted to four characters before it is checked and stored.
    const QString codigoEstado = gUtil().FormatoCodigo(d.CodigoEstado.trimmed(), 4);
    // A final status forces priority 4 whatever priority the caller chose; the check is a database
    // read through EsEstadoFinal.
    const int prioridad = EsEstadoFinal(codigoEstado) ? 4 : d.Prioridad;
    // FECHAHORA is the only call that passes true.
    AgregaCampoValor(QStringLiteral("FECHAHORA"), FechaHoraNovedad(d.Fecha, d.Hora), kTexto, true);
    AgregaCampoValor(QStringLiteral("USUARIO"), gUsuario, kTexto, false);
    AgregaCampoValor(QStringLiteral("IDTAREA"), gUtil().FormatoCodigo(d.IdTarea, 4), kTexto, false);
    AgregaCampoValor(QStringLiteral("CUENTA"), d.Cuenta, kTexto, false);
    AgregaCampoValor(QStringLiteral("DETALLE"), d.Detalle, kTexto, false);
    AgregaCampoValor(QStringLiteral("ADJUNTO"), QString(), kTexto, false);
    AgregaCampoValor(QStringLiteral("INICIO"), d.Inicio, kTexto, false);
    AgregaCampoValor(QStringLiteral("FIN"), d.Fin, kTexto, false);
    AgregaCampoValor(QStringLiteral("PRIORIDAD"), QString::number(prioridad), kNumero, false);
    AgregaCampoValor(QStringLiteral("PARA"), d.Para.trimmed(), kTexto, false);
    AgregaCampoValor(QStringLiteral("TIEMPO"), d.Tiempo, kTexto, false);
    AgregaCampoValor(QStringLiteral("CodigoEstado"), codigoEstado, kTexto, false);
    AgregaCampoValor(QStringLiteral("Numero"), d.Numero, kNumero, false);
    AgregaCampoValor(QStringLiteral("Unegocio"), gUNegocio, kTexto, false);
    // The equipment code is stored at the master-code width through CodigoAlmacenado.
    AgregaCampoValor(QStringLiteral("CodigoMant"), CodigoAlmacenado(d.CodigoMant, kAnchoCodigoMaestro),
                     kTexto, false);
    QStringList sentencias;
    // With `existe` the statement is an UPDATE limited to this ID; without it there is no
    // condition, for the INSERT.
    QString condicion = existe ? QStringLiteral(" WHERE ID = ") + NumeroSQL(id) : QString();
    ArmaSentenciaSQL(gCamposValores, sentencias, kTablaNovedades, existe, condicion, false);
    // Only the first built statement is returned, and an empty string when ArmaSentenciaSQL built
    // none.
    return sentencias.isEmpty() ? QString() : sentencias.front();
}

void NovedadesAlmacen::GrabaContadoresEquipo(const ContadoresNovedad& c, const QString& codigoMant) {
    conexion_.EjecutarSQL(SentenciaEquipoNovedad(c, codigoMant));
}

void NovedadesAlmacen::GrabaEventoAgenda(const EventoAgenda& e) {
    conexion_.EjecutarSQL(SentenciaEventoAgenda(conexion_.Usuario, e));
}

// Opens a read-only record set; `leer` runs on it while it is open.
template <class Fn>
void NovedadesAlmacen::Consulta(const QString& sql, Fn&& leer) {
    ado::RecordsetPtr rs;
    conexion_.AbrirRecordsetSQL(sql, rs);
    // The record set is closed on both paths: after `leer` returns, and before the rethrow when it
    // throws.
    try {
        leer(*rs);
    } catch (...) {
        conexion_.CerrarRecordset(rs);
        throw;
    }
    conexion_.CerrarRecordset(rs);
}

QStringList NovedadesAlmacen::UsuariosNovedades() {
    QStringList nombres;
    Consulta(QStringLiteral("SELECT * FROM TA_USUARIOS WHERE ESGRUPO = 0 OR ESGRUPO IS NULL ORDER BY NOMBRE"),
             [&](ado::Recordset& rs) {
                 // Names are trimmed; groups are left out by the ESGRUPO filter, and a NULL flag
                 // counts as a user.
                 for (; !rs.EOF_(); rs.MoveNext()) nombres << TextoDeCampo(rs, "Nombre").trimmed();
             });
    return nombres;
}

// The result is the narrowest positive text width of the two columns, so a value fits both.
// Example: PARA 50 and DESTINATARIO 30 give 30. An unknown or zero width is ignored, and 0 comes
// back when neither column is known.
long NovedadesAlmacen::AnchoAsignado() {
    long ancho = 0;
    const std::pair<QString, QString> columnas[] = {
        {kTablaNovedades, QStringLiteral("PARA")},
        {QStringLiteral("MV_MEMOS"), QStringLiteral("DESTINATARIO")}};
    for (const auto& [tabla, columna] : columnas) {
        const long este = AnchosTexto(conexion_, tabla).value(columna, 0);
        if (este > 0 && (ancho == 0 || este < ancho)) ancho = este;
    }
    return ancho;
}

std::vector<EstadoNovedad> NovedadesAlmacen::EstadosNovedades() {
    std::vector<EstadoNovedad> estados;
    Consulta(QStringLiteral("SELECT * FROM V_TA_STATUS ORDER BY DESCRIPCION"), [&](ado::Recordset& rs) {
        for (; !rs.EOF_(); rs.MoveNext()) {
            // Status codes are formatted to four characters, as SentenciaNovedad stores them.
            EstadoNovedad e{gUtil().FormatoCodigo(TextoDeCampo(rs, "CODIGOESTADO"), 4),
                            TextoDeCampo(rs, "Descripcion"),
                            {}};
            // Color stays empty when the field's text is not a whole number.
            bool ok = false;
            const long color = TextoDeCampo(rs, "Color").trimmed().toLong(&ok);
            if (ok) e.Color = color;
            estados.push_back(e);
        }
    });
    return estados;
}

QString NovedadesAlmacen::SiguienteNumeroNovedad(const QString& unegocio) {
    QString numero = QStringLiteral("0");
    // The read uses with(nolock) and is limited to the given business unit's incidents.
    Consulta(QStringLiteral(
                 "Select max(numero) as ultimo from mv_agendanovedades with(nolock) where unegocio = ") +
                 TextoSQL(unegocio),
             [&](ado::Recordset& rs) {
                 // With no row the number stays "0"; otherwise it is the last one plus one with no
                 // decimals, so 41 gives "42".
                 if (rs.EOF_()) return;
                 const double ultimo = gUtil().TextoAMoneda(TextoDeCampo(rs, "ultimo"));
                 numero = QString::number(ultimo + 1, 'f', 0);
             });
    return numero;
}

std::optional<ContadoresEquipo> NovedadesAlmacen::LeeContadoresEquipo(const QString& codigo) {
    std::optional<ContadoresEquipo> c;
    Consulta(QStringLiteral("SELECT * FROM v_ma_mantenimientos WHERE codigo = ") + CodigoEquipoSQL(codigo),
             [&](ado::Recordset& rs) {
                 // An unknown equipment code leaves the result empty.
                 if (rs.EOF_()) return;
                 c = ContadoresEquipo{TextoDeCampo(rs, "HsActuales"),
                                      TextoDeCampo(rs, "HsMantenimiento"),
                                      TextoDeCampo(rs, "HsSemanales"),
                                      TextoDeCampo(rs, "FhProximoMantenimiento"),
                                      TextoDeCampo(rs, "FhUltimoMantenimiento"),
                                      TextoDeCampo(rs, "HsMantenimientoEsp"),
                                      TextoDeCampo(rs, "FhProximoMantenimientoEsp"),
                                      TextoDeCampo(rs, "FhUltimoMantenimientoEsp"),
                                      TextoDeCampo(rs, "Cuenta")};
             });
    return c;
}

std::optional<CuentaNovedad> NovedadesAlmacen::BuscaCuentaNovedad(const QString& texto) {
    QString codigo = texto;
    ado::RecordsetPtr rs;
    bool porOpcional = false;
    // The record set is closed whether or not the account was found.
    const bool hallada = ObtieneCuenta(codigo, &rs, true, porOpcional);
    std::optional<CuentaNovedad> cuenta;
    // The account code is taken from `codigo` as it stands after ObtieneCuenta, with the
    // description from the found row.
    if (hallada) cuenta = CuentaNovedad{codigo, TextoDeCampo(*rs, "Descripcion")};
    conexion_.CerrarRecordset(rs);
    return cuenta;
}

QString NovedadesAlmacen::EquipoDeCuenta(const QString& cuenta) {
    // Returns the trimmed code of an equipment whose account matches; the condition repeats the
    // account as a literal.
    return conexion_
        .ObtieneDescripcion(QStringLiteral("v_ma_mantenimientos"), cuenta, QStringLiteral("codigo"),
                            QStringLiteral("cuenta"), ado::adVarWChar,
                            QStringLiteral(" cuenta = ") + TextoSQL(cuenta) + QStringLiteral(" "))
        .trimmed();
}

std::optional<QString> NovedadesAlmacen::DescripcionTareaNovedad(const QString& codigo) {
    ado::RecordsetPtr rs;
    // Only tasks whose HABILITARPARA contains 'N' are found; the code is searched formatted to
    // four characters.
    const QString condicion = QStringLiteral(" IDTAREA = ") + CodigoSQL(codigo, 4) +
                              QStringLiteral(" AND CHARINDEX('N',HABILITARPARA)>0");
    if (!conexion_.BuscarRegistro(QStringLiteral("V_TA_TAREAS"), gUtil().FormatoCodigo(codigo, 4),
                                  QStringLiteral("IDTAREA"), &rs, ado::adVarWChar, condicion))
        return std::nullopt;
    return TextoDeCampo(*rs, "Descripcion");
}

std::optional<QString> NovedadesAlmacen::DescripcionEstadoNovedad(const QString& codigo) {
    ado::RecordsetPtr rs;
    // The status is searched by its four-character code, with no further condition.
    if (!conexion_.BuscarRegistro(QStringLiteral("V_TA_STATUS"), gUtil().FormatoCodigo(codigo, 4),
                                  QStringLiteral("CodigoEstado"), &rs, ado::adVarWChar))
        return std::nullopt;
    return TextoDeCampo(*rs, "Descripcion");
}

std::optional<QString> NovedadesAlmacen::CuentaDeEquipo(const QString& codigo) {
    std::optional<QString> cuenta;
    Consulta(
        QStringLiteral("SELECT Cuenta FROM v_ma_mantenimientos WHERE Codigo = ") + CodigoEquipoSQL(codigo),
        [&](ado::Recordset& rs) {
            if (!rs.EOF_()) cuenta = TextoDeCampo(rs, "Cuenta");
        });
    return cuenta;
}

std::optional<QString> NovedadesAlmacen::AlertaActivaCuenta(const QString& cuenta) {
    std::optional<QString> mensaje;
    Consulta(QStringLiteral("SELECT * FROM MV_ALERTA  with(nolock)  WHERE CUENTA = ") + TextoSQL(cuenta) +
                 QStringLiteral(" AND ACTIVO = 1"),
             [&](ado::Recordset& rs) {
                 // Only the first active alert's message is taken when the account has several.
                 if (!rs.EOF_()) mensaje = TextoDeCampo(rs, "Mensaje");
             });
    return mensaje;
}

bool NovedadesAlmacen::EsEstadoFinal(const QString& codigoEstado) {
    // Reads the status's `tipo` by its four-character code.
    const QString tipo = conexion_.ObtieneDescripcion(
        QStringLiteral("v_ta_status"), gUtil().FormatoCodigo(codigoEstado, 4), QStringLiteral("tipo"),
        QStringLiteral("CodigoEstado"), ado::adVarWChar, QString(), true, false);
    // Only a `tipo` of "F" counts as final, compared trimmed and without regard to case.
    return tipo.trimmed().compare(QLatin1String("F"), Qt::CaseInsensitive) == 0;
}

bool NovedadesAlmacen::ExisteNovedad(const QString& id) {
    const std::optional<QString> literal = IdSQL(id);
    // An ID that is no whole number counts as not existing, and no query runs.
    if (!literal) return false;
    bool existe = false;
    Consulta(QStringLiteral("SELECT ID FROM MV_AGENDANOVEDADES WHERE ID = ") + *literal,
             [&](ado::Recordset& rs) { existe = !rs.EOF_(); });
    return existe;
}

bool NovedadesAlmacen::ExisteNumeroNovedad(const QString& numero, const QString& unegocio) {
    bool existe = false;
    // Numbers are unique per business unit, so both the number and the unit are matched.
    Consulta(QStringLiteral("SELECT ID FROM MV_AGENDANOVEDADES WHERE numero = ") + NumeroSQL(numero) +
                 QStringLiteral(" AND unegocio = ") + TextoSQL(unegocio),
             [&](ado::Recordset& rs) { existe = !rs.EOF_(); });
    return existe;
}

std::optional<NovedadLeida> NovedadesAlmacen::LeeNovedad(const QString& id) {
    const std::optional<QString> literal = IdSQL(id);
    // A non-numeric ID returns nothing without reading the table.
    if (!literal) return std::nullopt;
    std::optional<NovedadLeida> n;
    Consulta(QStringLiteral("SELECT * FROM MV_AGENDANOVEDADES WHERE ID = ") + *literal,
             [&](ado::Recordset& rs) {
                 if (rs.EOF_()) return;
                 NovedadLeida l;
                 // FechaHora keeps the field's raw value instead of text from TextoDeCampo.
                 l.FechaHora = rs.Fields(QStringLiteral("FechaHora")).Value();
                 l.Cuenta = TextoDeCampo(rs, "Cuenta");
                 l.IdTarea = TextoDeCampo(rs, "IdTarea");
                 l.Numero = TextoDeCampo(rs, "Numero");
                 l.CodigoEstado = TextoDeCampo(rs, "CODIGOESTADO");
                 l.Detalle = TextoDeCampo(rs, "Detalle");
                 l.Inicio = TextoDeCampo(rs, "Inicio");
                 l.Fin = TextoDeCampo(rs, "Fin");
                 l.Tiempo = TextoDeCampo(rs, "Tiempo");
                 l.CodigoMant = TextoDeCampo(rs, "CodigoMant");
                 l.Prioridad = TextoDeCampo(rs, "Prioridad");
                 // Para is also kept as the raw field value.
                 l.Para = rs.Fields(QStringLiteral("Para")).Value();
                 n = l;
             });
    return n;
}

}  // namespace qz
