#include "equipment/ListaTareasLogica.h"

#include <cmath>

#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/Formatos.h"

namespace qz {

const std::array<ColumnaTareas, kColumnasTareas>& ColumnasTareas() {
    static const std::array<ColumnaTareas, kColumnasTareas> columnas{{
        {"", "", "Prioridad", 500, 1},
        {"Orden Trabajo", "Orden Trabajo", "Orden Trabajo", 1800, 2},
        {"Fh.Est.Inicio", "Fh.Inicio", "Fh.Est.Inicio", 1100, 3},
        {"Fh.Est.Fin", "Fh. Fin", "Fh.Est.Fin", 1100, 4},
        {"Tarea", "Tarea", "Tarea", 800, 5},
        {"Descripcion", "Descripcion", "Descripcion", 2000, 6},
        {"Adicional", "Adicional", "Adicional", 3000, 7},
        {"Responsable", "Responsable", "Responsable", 1100, 8},
        {"Cliente", "Cliente", "Cliente", 2000, 9},
        {"Proyecto", "Proyecto", "Proyecto", 2000, 10},
        {"ID", "ID", "ID", 500, 11},
        {"USUARIO", "USUARIO", "USUARIO", 1500, 12},
        {"Estado", "Estado", "Estado", 1100, 13},
        {"Factura", "Factura", "Factura", 1100, 14},
    }};
    return columnas;
}

bool EsDisenoRealizadas(const OpcionesTareas& o) {
    return !(o.Pendientes || o.Finalizadas);
}

QString CaptionTareas(int columna, bool disenoRealizadas) {
    const ColumnaTareas& c = ColumnasTareas().at(static_cast<std::size_t>(columna));
    return QString::fromLatin1(disenoRealizadas ? c.CaptionB : c.CaptionA);
}

const std::array<int, kColumnasTareas>& OrdenPosicionesTareas() {
    static const std::array<int, kColumnasTareas> orden{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 11, 12, 13};
    return orden;
}

QString ClausulaTop(const QString& top) {
    const double n = ValorNumerico(top.trimmed());
    if (n == 0) return QStringLiteral(" TOP 500  ");
    // The number as the runtime writes one: whole numbers without decimals.
    const QString texto = n == std::trunc(n) && std::fabs(n) < 1e15 ? QString::number(static_cast<qint64>(n))
                                                                    : QString::number(n, 'g', 15);
    return QStringLiteral(" TOP ") + texto;
}

QString FiltroFechasTareas(const OpcionesTareas& o, const QString& desde, const QString& hasta) {
    const QString columna = o.Realizadas ? QStringLiteral("V_MV_DIARIOS.FECHA")
                                         : QStringLiteral("V_MV_CpteTareas.FechaEstInicio");
    // A text that reads as a date holds no apostrophe: the literal is the text as typed.
    QString filtro;
    if (EsFechaValida(desde))
        filtro += QStringLiteral(" AND ") + columna + QStringLiteral(">=") + TextoSQL(desde) + u' ';
    if (EsFechaValida(hasta))
        filtro += QStringLiteral(" AND ") + columna + QStringLiteral("<=") + TextoSQL(hasta) + u' ';
    return filtro;
}

namespace {

// Pieces 3 to 13: the columns, the joins and the opening of the condition.
QString Cuerpo(bool realizadas) {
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
    s += realizadas ? QStringLiteral(" WHERE (dbo.V_MV_DIARIOS.TC = N'OT' AND PRIORIDAD IN ")
                    : QStringLiteral(" WHERE (V_MV_CpteTareas.TC = N'OT' AND PRIORIDAD IN ");
    return s;
}

// Pieces 19 to 22: pending, else finished, else the work entries' order.
QString Final(const OpcionesTareas& o) {
    if (o.Pendientes)
        return QStringLiteral(
            " and (V_MV_CpteTareas.FechaRealFin IS NULL)  ORDER BY V_MV_CpteTareas.FECHAESTINICIO, "
            "V_MV_CPTETAREAS.IDCOMPROBANTE");
    if (o.Finalizadas)
        return QStringLiteral(
            " and NOT V_MV_CpteTareas.FechaRealFin IS NULL  ORDER BY V_MV_CpteTareas.FECHAESTINICIO, "
            "V_MV_CPTETAREAS.IDCOMPROBANTE");
    return QStringLiteral(" ORDER BY V_MV_DIARIOS.FECHA desc,V_MV_DIARIOS.IDCOMPROBANTE");
}

}  // namespace

QString SentenciaListaTareas(const OpcionesTareas& o, const QString& top, const QString& desde,
                             const QString& hasta, const QString& codigo) {
    return QStringLiteral("SELECT ") + ClausulaTop(top) + Cuerpo(o.Realizadas) +
           QStringLiteral("('0','1','2','3','4')") + QStringLiteral(") AND ANULADA=0 and codigomant = ") +
           CodigoSQL(codigo, kAnchoCodigoMaestro) + FiltroFechasTareas(o, desde, hasta) + Final(o);
}

QString ClaveFilaTarea(const QString& tc, const QString& idComprobante, const QString& id) {
    return tc.rightJustified(4, u' ', true) + idComprobante + u' ' + id;
}

QString TextoFilaTarea(const QString& prioridad) {
    return QString(100, u' ') + prioridad;
}

int IconoPrioridad(const QString& prioridad) {
    return static_cast<int>(ValorNumerico(prioridad));
}

QString SinRetornos(const QString& texto) {
    QString t = texto;
    return t.replace(u'\r', u' ');
}

QString TecnicosTarea(const QString& tecnico, const QString& idTecnico2,
                      const std::function<QString(const QString&)>& nombreTecnico) {
    if (tecnico.trimmed().isEmpty()) return nombreTecnico(idTecnico2);
    if (idTecnico2.trimmed().isEmpty()) return tecnico;
    return tecnico + QStringLiteral(" y ") + nombreTecnico(idTecnico2);
}

QString TextoEstado(const QString& codigo, const QString& descripcion) {
    return codigo.trimmed() + u' ' + descripcion;
}

}  // namespace qz
