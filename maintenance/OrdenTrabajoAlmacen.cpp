/*
 * Reads and writes work orders (TC 'OT') and their tasks: headers in V_MV_CPTE, tasks in
 * V_MV_CPTETAREAS, task types in V_TA_TAREAS and closing journal rows in V_MV_DIARIOS. The free
 * functions build WHERE conditions that callers hand back to LeeCabecera, LeeEquipo, FinalizaOrden
 * and the MarcaInicio/MarcaFin/BorraFin/AbreTarea group, which splice them in as given. Most reads
 * go through ParaCadaFila or ConPrimeraFila, which open a recordset on the store's connection,
 * pass rows to a lambda and close it. Each write runs as one statement, at once.
 */
#include "maintenance/OrdenTrabajoAlmacen.h"

#include <QStringList>

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/SentenciasSQL.h"

namespace qz {
namespace {

// A NULL column counts as false, so a header whose Anulada or Finalizada was never set reads as
// neither.
bool Verdadero(ado::Recordset& rs, const char* columna) {
    ado::Field campo = rs.Fields(QString::fromLatin1(columna));
    return !campo.IsNull() && campo.Value().toBool();
}
// The equipment code, km and hours of an order row, shared by LeeCabecera and LeeEquipo.
EquipoOT Equipo(ado::Recordset& rs) {
    return {TextoDeCampo(rs, "CodigoMant"), NumeroDeCampo(rs, "km"), NumeroDeCampo(rs, "Hs")};
}

// Calls fila once per row in the order the query returns them, always on the same recordset moved
// forward, then closes it.
template <class Fn>
void ParaCadaFila(ClsConexion& cn, const QString& sql, Fn&& fila) {
    ado::RecordsetPtr rs;
    cn.AbrirRecordsetSQL(sql, rs);
    for (; !rs->EOF_(); rs->MoveNext()) fila(*rs);
    cn.CerrarRecordset(rs);
}
// Only the first row reaches fila. An empty result leaves the caller's default, which is how the
// readers return nullopt, an empty EquipoOT or false.
template <class Fn>
void ConPrimeraFila(ClsConexion& cn, const QString& sql, Fn&& fila) {
    ado::RecordsetPtr rs;
    cn.AbrirRecordsetSQL(sql, rs);
    if (!rs->EOF_()) fila(*rs);
    cn.CerrarRecordset(rs);
}

// A row id chooses the task only together with a task code; no task code
// means every task of the order.
QString SeleccionTareas(const QString& idComprobante, const QString& idComplemento, const QString& idTarea,
                        const QString& id) {
    const QString desde = QStringLiteral("SELECT * FROM V_MV_CPTETAREAS with(nolock) WHERE ");
    // With both a task code and a row id, the id alone selects. For example, idTarea "12" and id
    // "57" give "... WHERE id = 57", whatever order was passed.
    if (!idTarea.trimmed().isEmpty() && !id.trimmed().isEmpty())
        return desde + QStringLiteral("id = ") + NumeroSQL(id);
    const QString deLaOrden = desde + QStringLiteral("TC = 'OT' AND IDCOMPROBANTE =") +
                              TextoSQL(idComprobante) + QStringLiteral(" AND IdComplemento = ") +
                              NumeroSQL(idComplemento);
    // Without a task code, all tasks of the order, grouped by task and then by row id.
    if (idTarea.trimmed().isEmpty()) return deLaOrden + QStringLiteral(" ORDER BY IDTAREA, ID");
    return deLaOrden + QStringLiteral(" AND IDTAREA = ") + CodigoSQL(idTarea, 4) +
           QStringLiteral(" ORDER BY ID");
}

// The progress window's condition; the number goes in as a literal, whatever was typed.
QString DeLaOrden(const QString& sucNroLetra) {
    return QStringLiteral(" WHERE TC = 'OT' AND IDCOMPROBANTE = ") + TextoSQL(sucNroLetra) +
           QStringLiteral(" ");
}

}  // namespace

QString CondicionOrden(const QString& tc, const QString& idComprobante, const QString& idComplemento) {
    // Starts with a space because LeeCabecera appends it right after "WHERE"; the type and number
    // are trimmed first.
    return QStringLiteral(" IDCOMPROBANTE = ") + TextoSQL(idComprobante.trimmed()) +
           QStringLiteral(" AND IDCOMPLEMENTO = ") + NumeroSQL(idComplemento) + QStringLiteral(" AND TC =") +
           CodigoSQL(tc.trimmed(), 4);
}

QString CondicionOT(const QString& idComprobante) {
    // Has no leading space: it is meant to follow "WHERE " as LeeEquipo and FinalizaOrden write
    // it.
    return QStringLiteral("idcomprobante = ") + TextoSQL(idComprobante) + QStringLiteral(" AND TC = 'OT'");
}

QString DondeTareaOT(const QString& comprobante, const QString& complemento, const QString& tarea) {
    // Carries its own leading " where", so MarcaInicio, MarcaFin, BorraFin and AbreTarea append it
    // straight after their SET clause or table name.
    return QStringLiteral(" where TC = 'OT' AND IDCOMPROBANTE =") + TextoSQL(comprobante) +
           QStringLiteral(" AND IdComplemento = ") + NumeroSQL(complemento) +
           QStringLiteral(" AND  IDTAREA = ") + TextoSQL(tarea);
}

std::optional<CabeceraOT> OrdenTrabajoAlmacen::LeeCabecera(const QString& condicion) {
    std::optional<CabeceraOT> cabecera;
    // "WHERE" has no trailing space, so condicion must start with one, as CondicionOrden does.
    ConPrimeraFila(conexion_, QStringLiteral("SELECT * FROM V_MV_CPTE with(nolock) WHERE") + condicion,
                   [&](ado::Recordset& rs) {
                       cabecera = CabeceraOT{Verdadero(rs, "Anulada"),      Verdadero(rs, "Finalizada"),
                                             TextoDeCampo(rs, "Cuenta"),    TextoDeCampo(rs, "Matricula"),
                                             TextoDeCampo(rs, "IdTecnico"), Equipo(rs)};
                   });
    return cabecera;
}

EquipoOT OrdenTrabajoAlmacen::LeeEquipo(const QString& condicion) {
    EquipoOT equipo;
    ConPrimeraFila(conexion_, QStringLiteral("select * from V_MV_CPTE  WHERE ") + condicion,
                   [&](ado::Recordset& rs) { equipo = Equipo(rs); });
    return equipo;
}

std::vector<TareaOT> OrdenTrabajoAlmacen::LeeTareas(const QString& idComprobante,
                                                    const QString& idComplemento, const QString& idTarea,
                                                    const QString& id) {
    std::vector<TareaOT> tareas;
    ParaCadaFila(
        conexion_, SeleccionTareas(idComprobante, idComplemento, idTarea, id), [&](ado::Recordset& rs) {
            // The next-to-last field tells whether FechaRealFin is set, so a finished task is
            // distinguished from the text of its date alone.
            tareas.push_back(
                {TextoDeCampo(rs, "id"), TextoDeCampo(rs, "IdTarea"), TextoDeCampo(rs, "Descripcion"),
                 TextoDeCampo(rs, "descripcionadicional"), TextoDeCampo(rs, "Horas"),
                 TextoDeCampo(rs, "Usuario"), TextoDeCampo(rs, "idtecnico2"),
                 TextoDeCampo(rs, "FHPRESENTACION"), TextoDeCampo(rs, "FHEMISION"),
                 TextoDeCampo(rs, "NROEXP"), TextoDeCampo(rs, "FhEntrega"),
                 !rs.Fields(QStringLiteral("FechaRealFin")).IsNull(), TextoDeCampo(rs, "FechaRealFin")});
        });
    return tareas;
}

std::optional<TipoTarea> OrdenTrabajoAlmacen::LeeTipoTarea(const QString& idTarea) {
    std::optional<TipoTarea> tipo;
    ConPrimeraFila(
        conexion_,
        QStringLiteral("SELECT * FROM V_TA_TAREAS  with(nolock)  WHERE IDTAREA=") + CodigoSQL(idTarea, 4),
        [&](ado::Recordset& rs) {
            // The four flags are filled in column order (presentation, emission, expedient number,
            // delivery) as raw values.
            tipo = TipoTarea{TextoDeCampo(rs, "IdTarea"), TextoDeCampo(rs, "Descripcion"), {}};
            const char* columnas[] = {"PIDEFHPRESENTACION", "PIDEFHEMISION", "PIDENROEXP", "PIDEFHENTREGA"};
            for (int i = 0; i < 4; ++i)
                tipo->banderas[i] = rs.Fields(QString::fromLatin1(columnas[i])).Value();
        });
    return tipo;
}

bool OrdenTrabajoAlmacen::QuedanTareasAbiertas(const QString& tc, const QString& idComprobante) {
    bool quedan = false;
    // True as soon as one task has no FechaRealFin. IdComplemento is not in the condition, so
    // every complement of that order number counts.
    ConPrimeraFila(conexion_,
                   QStringLiteral("SELECT * FROM V_MV_CPTETAREAS with(nolock) WHERE TC=") + TextoSQL(tc) +
                       QStringLiteral(" AND IDCOMPROBANTE=") + TextoSQL(idComprobante) +
                       QStringLiteral(" AND FechaRealFin IS NULL"),
                   [&](ado::Recordset&) { quedan = true; });
    return quedan;
}

// For example, a largest IDDiario of 41 gives 42, and an empty table gives 1.
double OrdenTrabajoAlmacen::ProximoDiario() {
    // The largest number reads 0 on an empty table.
    return conexion_.ObtieneMaximo(QStringLiteral("V_MV_DIARIOS"), QStringLiteral("IDDiario")).toDouble() + 1;
}

void OrdenTrabajoAlmacen::AgregaDiario(const DiarioCierre& d) {
    const QString texto = QStringLiteral("'"), cifra = QStringLiteral("@");
    // Up to 15 significant digits, so a journal number below 1e15 is written in full, without
    // exponent form.
    AgregaCampoValor(QStringLiteral("IdDiario"), QString::number(d.numero, 'g', 15), cifra, true);
    AgregaCampoValor(QStringLiteral("TC"), QStringLiteral("OT"), texto, false);
    AgregaCampoValor(QStringLiteral("IdComprobante"), d.idComprobante, texto, false);
    AgregaCampoValor(QStringLiteral("IdComplemento"), d.idComplemento, cifra, false);
    // The one date fills Fecha, FechaInicio and FechaFin alike.
    for (const char* columna : {"Fecha", "FechaInicio", "FechaFin"})
        AgregaCampoValor(QString::fromLatin1(columna), d.fecha, texto, false);
    AgregaCampoValor(QStringLiteral("Cuenta"), d.cuenta, texto, false);
    AgregaCampoValor(QStringLiteral("Matricula"), d.matricula, texto, false);
    AgregaCampoValor(QStringLiteral("IdTecnico"), d.idTecnico, texto, false);
    AgregaCampoValor(QStringLiteral("idtecnico2"), d.idTecnico2, texto, false);
    AgregaCampoValor(QStringLiteral("IdTarea"), d.idTarea, texto, false);
    AgregaCampoValor(QStringLiteral("Descripcion"), d.descripcion, texto, false);
    AgregaCampoValor(QStringLiteral("Usuario"), d.usuario, texto, false);
    AgregaCampoValor(QStringLiteral("Observaciones"), d.observaciones, texto, false);
    // Empty minutes are sent as the literal NULL, marked as a number, rather than as an empty
    // value.
    AgregaCampoValor(QStringLiteral("Minutos"), d.minutos.isEmpty() ? QStringLiteral("NULL") : d.minutos,
                     cifra, false);
    QStringList sentencias;
    QString sinCondicion;
    // Builds from the gCamposValores the calls above filled; only the last statement added to
    // sentencias is executed.
    ArmaSentenciaSQL(gCamposValores, sentencias, QStringLiteral("V_MV_DIARIOS"), false, sinCondicion, false);
    conexion_.EjecutarSQL(sentencias.constLast());
}

void OrdenTrabajoAlmacen::MarcaFinTarea(const QString& id, const QString& fecha) {
    // Sets the end date whether or not one was already stored.
    conexion_.EjecutarSQL(QStringLiteral("UPDATE V_MV_CPTETAREAS SET FechaRealFin = ") + TextoSQL(fecha) +
                          QStringLiteral(" where id = ") + NumeroSQL(id));
}

void OrdenTrabajoAlmacen::FinalizaOrden(const QString& condicion, const QString& sello) {
    // condicion follows " WHERE ", so it must not bring its own WHERE; CondicionOT fits.
    conexion_.EjecutarSQL(QStringLiteral("UPDATE V_MV_CPTE SET FINALIZADA = 1 , FechaFinalizacion =") +
                          TextoSQL(sello) + QStringLiteral(" WHERE ") + condicion);
}

QString OrdenTrabajoAlmacen::CodigoEquipo(const QString& idComprobante, const QString& idComplemento) {
    ado::RecordsetPtr orden;
    conexion_.AbrirRecordsetSQL(
        QStringLiteral("Select * from v_mv_cpte where tc = 'OT' and idcomprobante = ") +
            TextoSQL(idComprobante) + QStringLiteral(" and idcomplemento = ") + TextoSQL(idComplemento),
        orden, conexion_.Conexion(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    // An order that does not exist gives an empty code, the same as an order with no equipment
    // code.
    if (orden->EOF_()) return QString();
    return gUtil().ValorATexto(orden->Fields(QStringLiteral("CodigoMant")).Value());
}

void OrdenTrabajoAlmacen::MarcaInicio(const QString& donde, const QString& fechaHora) {
    // The "is Null" guard keeps the first start time: calling this again on a started task changes
    // nothing.
    conexion_.EjecutarSQL(QStringLiteral("UPDATE V_MV_CPTETAREAS SET FechaRealInicio = ") +
                          TextoSQL(fechaHora) + donde + QStringLiteral(" and FechaRealInicio is Null"));
}

void OrdenTrabajoAlmacen::MarcaFin(const QString& donde, const QString& fin) {
    // A blank or whitespace-only end clears the date, as BorraFin does.
    const QString valor = fin.trimmed().isEmpty() ? QStringLiteral("null") : TextoSQL(fin);
    conexion_.EjecutarSQL(QStringLiteral("UPDATE V_MV_CPTETAREAS SET FechaRealFin = ") + valor + donde +
                          QStringLiteral(" "));
}

void OrdenTrabajoAlmacen::BorraFin(const QString& donde) {
    conexion_.EjecutarSQL(QStringLiteral("UPDATE V_MV_CPTETAREAS SET FechaRealFin = null") + donde +
                          QStringLiteral(" "));
}

void OrdenTrabajoAlmacen::AbreTarea(const QString& donde, ado::RecordsetPtr& rs) {
    // A dynamic recordset with optimistic locking on the connection, so the caller can change the
    // selected task rows through rs.
    conexion_.AbrirRecordsetSQL(QStringLiteral("select * from v_mv_cptetareas") + donde + QStringLiteral(" "),
                                rs, conexion_.Conexion(), ado::adOpenDynamic, ado::adLockOptimistic);
}

std::optional<QString> OrdenTrabajoAlmacen::MinutosPlanificados(const QString& sucNroLetra) {
    std::optional<QString> minutos;
    // SUM without GROUP BY always returns one row, so the result is present even for an order with
    // no tasks.
    ConPrimeraFila(conexion_,
                   QStringLiteral("SELECT SUM(Horas) AS HORAS FROM V_MV_CPTETAREAS") + DeLaOrden(sucNroLetra),
                   [&](ado::Recordset& rs) { minutos = TextoDeCampo(rs, "Horas"); });
    return minutos;
}

// A null QVariant when no header matches; otherwise FechaEstFin's stored value, which may itself
// be null.
QVariant OrdenTrabajoAlmacen::FechaEstimadaFin(const QString& sucNroLetra) {
    QVariant fecha;
    ConPrimeraFila(conexion_, QStringLiteral("SELECT * FROM V_MV_CPTE") + DeLaOrden(sucNroLetra),
                   [&](ado::Recordset& rs) { fecha = rs.Fields(QStringLiteral("FechaEstFin")).Value(); });
    return fecha;
}

}  // namespace qz
