/*
 * Assembles the follow-up task list's SELECT from pieces chosen by the option buttons, and runs it
 * and two small lookups on the held connection. SentenciaListaTareas joins the TOP clause, Cuerpo,
 * the priority list, the equipment filter, the date bounds and Final, in that order. Cuerpo opens
 * a parenthesis in the WHERE clause that the main function closes after the priority list.
 * Realizadas picks the view of the body and of the date bounds, while Final looks at Pendientes
 * and Finalizadas, so each flag is used as it stands.
 */
#include "equipment/ListaTareasAlmacen.h"

#include <cmath>

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LecturaSQL.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/Formatos.h"

namespace qz {

namespace {

// Width to which a status code is brought in the catalogue query.
constexpr int kAnchoCodigoEstado = 4;

}  // namespace

QString ClausulaTop(const QString& top) {
    QString texto = top.trimmed();
    // Only a text with no point has its comma taken as the decimal point, so "2,5" reads as 2.5
    // and then falls to the default.
    if (!texto.contains(u'.')) texto.replace(u',', u'.');
    const double n = ValorNumerico(texto);
    // Example: "250" gives " TOP 250", while "0", "2.5" or "-3" give the default. The default
    // keeps two trailing blanks and the chosen clause has none; Cuerpo begins with a blank, so
    // both join correctly.
    if (!(n >= 1 && n <= kMaximoFilasTareas && n == std::trunc(n))) return QStringLiteral(" TOP 500  ");
    // The cast makes the count print as plain digits, because QString::number of a double near the
    // limit would print in exponent form.
    return QStringLiteral(" TOP ") + QString::number(static_cast<qint64>(n));
}

QString FiltroFechasTareas(const OpcionesTareas& o, const QString& desde, const QString& hasta) {
    // Only Realizadas picks the filtered column; Pendientes and Finalizadas do not affect the
    // bounds.
    const QString columna = o.Realizadas ? QStringLiteral("V_MV_DIARIOS.FECHA")
                                         : QStringLiteral("V_MV_CpteTareas.FechaEstInicio");
    // A text that reads as a date holds no apostrophe: the literal is the text as typed.
    QString filtro;
    // A bound that does not read as a date is left out, so both bounds may be missing and the list
    // is then unfiltered by date.
    if (EsFechaValida(desde))
        filtro += QStringLiteral(" AND ") + columna + QStringLiteral(">=") + TextoSQL(desde) + u' ';
    if (EsFechaValida(hasta))
        filtro += QStringLiteral(" AND ") + columna + QStringLiteral("<=") + TextoSQL(hasta) + u' ';
    return filtro;
}

namespace {

// Pieces 3 to 13: the columns, the joins and the opening of the condition.
QString Cuerpo(bool realizadas) {
    // The same view name is reused in every join condition, so the body and its joins always name
    // one table.
    const QString t = realizadas ? QStringLiteral("dbo.V_MV_DIARIOS") : QStringLiteral("dbo.V_MV_CpteTareas");
    QString s = realizadas ? QStringLiteral(" dbo.V_MV_Diarios.*, dbo.V_TA_Tecnicos.Nombre AS Tecnico, ")
                           : QStringLiteral(" dbo.V_MV_CpteTareas.*, dbo.V_TA_Tecnicos.Nombre AS Tecnico,  ");
    s += QStringLiteral("dbo.V_MV_Cpte.CUENTA AS Cuenta,   dbo.V_MV_Cpte.NOMBRE AS Nombre, ");
    s += QStringLiteral("dbo.V_MV_Cpte.COMENTARIOS AS Comentarios, dbo.V_MV_Cpte.MATRICULA  ");
    s += QStringLiteral("FROM ") + t + QStringLiteral(" LEFT OUTER JOIN  ");
    s += QStringLiteral("dbo.V_MV_Cpte ON ") + t + QStringLiteral(".TC = dbo.V_MV_Cpte.TC AND ");
    s += t + QStringLiteral(".IdComprobante = dbo.V_MV_Cpte.IdComprobante ");
    s += QStringLiteral("AND  ") + t + QStringLiteral(".IdComplemento = dbo.V_MV_Cpte.IdComplemento ");
    s += QStringLiteral(" LEFT OUTER JOIN ");
    s += QStringLiteral("dbo.V_TA_Tecnicos ON ");
    s += t + QStringLiteral(".IdTecnico = dbo.V_TA_Tecnicos.IdTecnico");
    // The parenthesis opened here is closed in SentenciaListaTareas, right after the priority
    // list.
    s += realizadas ? QStringLiteral(" WHERE (dbo.V_MV_DIARIOS.TC = N'OT' AND PRIORIDAD IN ")
                    : QStringLiteral(" WHERE (V_MV_CpteTareas.TC = N'OT' AND PRIORIDAD IN ");
    return s;
}

// Pieces 19 to 22: pending, else finished, else the work entries' order.
QString Final(const OpcionesTareas& o) {
    // Pendientes is checked before Finalizadas, and either one takes precedence over the work
    // entries' ordering.
    if (o.Pendientes)
        return QStringLiteral(
            " and (V_MV_CpteTareas.FechaRealFin IS NULL)  ORDER BY V_MV_CpteTareas.FECHAESTINICIO, "
            "V_MV_CPTETAREAS.IDCOMPROBANTE");
    if (o.Finalizadas)
        return QStringLiteral(
            " and NOT V_MV_CpteTareas.FechaRealFin IS NULL  ORDER BY V_MV_CpteTareas.FECHAESTINICIO, "
            "V_MV_CPTETAREAS.IDCOMPROBANTE");
    // Reached only when neither of the first two buttons is set; the newest entries come first.
    return QStringLiteral(" ORDER BY V_MV_DIARIOS.FECHA desc,V_MV_DIARIOS.IDCOMPROBANTE");
}

}  // namespace

QString SentenciaListaTareas(const OpcionesTareas& o, const QString& top, const QString& desde,
                             const QString& hasta, const QString& codigo) {
    // CodigoSQL widens the code to kAnchoCodigoMaestro and makes it a literal. The date filter and
    // the final piece follow it.
    return QStringLiteral("SELECT ") + ClausulaTop(top) + Cuerpo(o.Realizadas) +
           QStringLiteral("('0','1','2','3','4')") + QStringLiteral(") AND ANULADA=0 and codigomant = ") +
           CodigoSQL(codigo, kAnchoCodigoMaestro) + FiltroFechasTareas(o, desde, hasta) + Final(o);
}

ado::RecordsetPtr ListaTareasAlmacen::AbreListaTareas(const QString& sql) {
    return AbreLectura(conexion_, sql);
}

QString ConsultaEstadoTarea(const QString& codigo) {
    return QStringLiteral("select * from v_ta_status (nolock) where codigoestado = ") +
           CodigoSQL(codigo.trimmed(), kAnchoCodigoEstado);
}

std::optional<EstadoCatalogo> ListaTareasAlmacen::LeeEstadoCatalogo(const QString& codigo) {
    ado::RecordsetPtr rs = AbreListaTareas(ConsultaEstadoTarea(codigo));
    std::optional<EstadoCatalogo> estado;
    // Only the first row is read, and no row leaves the result empty.
    if (!rs->EOF_()) {
        estado = EstadoCatalogo{gUtil().ValorATexto(rs->Fields(QStringLiteral("Descripcion")).Value()),
                                gUtil().ValorATexto(rs->Fields(QStringLiteral("Color")).Value())};
    }
    conexion_.CerrarRecordset(rs);
    return estado;
}

QString ListaTareasAlmacen::NombreTecnicoTarea(const QString& idTecnico) {
    // This delegates to the connection's description lookup: column nombre of v_ta_tecnicos,
    // searched by IdTecnico.
    return conexion_.ObtieneDescripcion(QStringLiteral("v_ta_tecnicos"), idTecnico, QStringLiteral("nombre"),
                                        QStringLiteral("IdTecnico"), 8, QString(), true, false);
}

}  // namespace qz
