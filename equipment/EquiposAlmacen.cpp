/*
 * Composes the SQL for the equipment form's reads and writes and runs it on the ClsConexion the
 * store holds by reference. The free functions build the statements. Typed values pass through
 * TextoSQL as literals, and equipment codes pass through CodigoAlmacenado at kAnchoCodigoMaestro
 * so they match their stored, widened form. Table and column names are spliced in as given.
 * EquiposAlmacen's methods hand each text to the connection and turn the outcome into a code, an
 * optional row, an optional error text or a PruebaSentencia.
 */
#include "equipment/EquiposAlmacen.h"

#include <algorithm>

#include "equipment/EquiposLogica.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/LecturaSQL.h"
#include "platform/services/LiteralesSQL.h"

namespace qz {

QString SentenciaAbrirRecordset(const QString& tabla) {
    // TOP 1 keeps the set to at most one row while still giving it every column; "(nolock)" is the
    // SQL Server hint that reads without taking shared locks.
    return QStringLiteral("SELECT TOP 1 * FROM ") + tabla + QStringLiteral(" (nolock)");
}

QString SentenciaAsignaPrograma(const ClsConexion& cn, const QString& programa, const QString& codigo) {
    // Both values go in as literals, and the code is widened first so that it finds the row under
    // its stored form.
    return QStringLiteral("UPDATE V_MA_MANTENIMIENTOS SET IDMANTENIMIENTO = ") + TextoSQL(cn, programa) +
           QStringLiteral(" WHERE CODIGO=") + TextoSQL(cn, CodigoAlmacenado(codigo, kAnchoCodigoMaestro));
}

QString CondicionDuplicado(const ClsConexion& cn, const QString& codigo, const QString& columna,
                           const QString& valor) {
    // The first clause leaves out the equipment's own row; `columna` is inserted as written, so it
    // must be a real column name.
    return QStringLiteral(" Codigo <> ") + TextoSQL(cn, CodigoAlmacenado(codigo, kAnchoCodigoMaestro)) +
           QStringLiteral(" AND ") + columna + QStringLiteral("=") + TextoSQL(cn, valor);
}

QString SentenciaCompletaCliente() {
    // The subquery's `codigo` is the outer row's, so each equipment looks only at its own
    // documents; with TOP 1 and no ORDER BY, which document's account is taken is not fixed.
    return QStringLiteral("update v_ma_mantenimientos ") +
           QStringLiteral(" set cuenta = (select top 1 cuenta from v_mv_cpte where codigomant = codigo )") +
           QStringLiteral(" where cuenta is null or cuenta = ''");
}

QString SentenciaCompletaUltimaVisita() {
    // There is no WHERE, so every row is rewritten, and a row with no matching document gets the
    // NULL that MAX gives over no rows.
    return QStringLiteral("update v_ma_mantenimientos") +
           QStringLiteral(
               " set FhUltimoMantenimiento = (select max(fecha)  from v_mv_cpte where codigomant = codigo "
               "and "
               "substring(idcomprobante,1,4) = '0010') ");
}

QString ConsultaPlanilla(const QString& guardada) {
    return guardada.trimmed().isEmpty() ? QStringLiteral("SELECT * FROM VT_MANTENIMIENTOS") : guardada;
}

QString ConsultaEquiposCliente(const ClsConexion& cn, const QString& cuenta) {
    return QStringLiteral("SELECT * FROM vt_mantenimientos where cuenta = ") + TextoSQL(cn, cuenta.trimmed());
}

QString ConsultaTablaCompleta(const QString& tabla) {
    return QStringLiteral("SELECT * FROM ") + tabla;
}

QString ConsultaZonas() {
    return QStringLiteral("select zona from ma_cuentasadic group by zona");
}

QString ConsultaTiposAceite() {
    return QStringLiteral("SELECT Codigo,Descripcion FROM V_TA_TIPOACEITES");
}

QString ConsultaFamilias() {
    return QStringLiteral("SELECT IDFAMILIA,DESCRIPCION FROM V_TA_FAMILIAS ORDER BY IDFAMILIA");
}

long EquiposAlmacen::CodigoLibre(const QString& tabla) {
    const QString columna = QStringLiteral("Codigo");
    // The last code by the connection's order; for example, "A7" has no leading digit and proposes
    // 1.
    long codigo = CodigoPropuesto(conexion_.ObtieneUltimoCodigo(tabla, columna, kClaveTexto, QString()));
    // Digit codes are stored right-aligned (led by blanks): a letter or zero-led
    // code sorts above all of them, so their own largest is asked for apart.
    const QString alineado =
        conexion_.ObtieneUltimoCodigo(tabla, columna, kClaveTexto, QStringLiteral("Codigo LIKE ' %'"));
    // For example, a last code of "A7" gives 1 and a last aligned code of "  41" gives 42, so 42
    // is kept.
    codigo = std::max(codigo, CodigoPropuesto(alineado));
    // Steps past each stored code, looking each candidate up in its widened form; the loop ends at
    // the first number not stored.
    while (conexion_.BuscarRegistro(tabla, CodigoAlmacenado(QString::number(codigo), kAnchoCodigoMaestro),
                                    columna, nullptr, kClaveTexto))
        ++codigo;
    return codigo;
}

void EquiposAlmacen::AbreRegistros(const QString& tabla, ado::RecordsetPtr& rs) {
    conexion_.AbrirRecordsetSQL(SentenciaAbrirRecordset(tabla), rs, conexion_.Conexion(), ado::adOpenDynamic,
                                ado::adLockOptimistic, true, true);
}

void EquiposAlmacen::AsignaPrograma(const QString& programa, const QString& codigo) {
    conexion_.EjecutarSQL(SentenciaAsignaPrograma(conexion_, programa, codigo));
}

QString EquiposAlmacen::Descripcion(const QString& tabla, const QString& clave, const QString& columnaClave) {
    return conexion_.ObtieneDescripcion(tabla, clave, QStringLiteral("DESCRIPCION"), columnaClave,
                                        kClaveTexto, QString(), true, false);
}

std::optional<std::vector<QVariant>> EquiposAlmacen::LeeColumnasEquipo(const QString& codigo,
                                                                       const QStringList& columnas) {
    ado::RecordsetPtr rs;
    conexion_.AbrirRecordsetSQL(QStringLiteral("SELECT ") + columnas.join(QLatin1Char(',')) +
                                    QStringLiteral(" FROM V_MA_MANTENIMIENTOS WHERE Codigo = ") +
                                    TextoSQL(conexion_, CodigoAlmacenado(codigo, kAnchoCodigoMaestro)),
                                rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);
    std::optional<std::vector<QVariant>> valores;
    // A missing set and an empty one both give no value, which is how a missing equipment differs
    // from one whose columns are all Null.
    if (rs && !rs->EOF_()) {
        valores.emplace();
        // The values follow the SELECT order, so index i belongs to columnas[i].
        for (int i = 0; i < rs->FieldCount(); ++i) valores->push_back(rs->Fields(i).Value());
    }
    if (rs) conexion_.CerrarRecordset(rs);
    return valores;
}

bool EquiposAlmacen::OtroEquipoConValor(const QString& codigo, const QString& columna, const QString& valor) {
    // True when a row other than `codigo`'s holds `valor` in `columna`; the extra condition is
    // what excludes the equipment's own row.
    return conexion_.BuscarRegistro(QStringLiteral("v_ma_mantenimientos"), valor, columna, nullptr,
                                    kClaveTexto, CondicionDuplicado(conexion_, codigo, columna, valor), true);
}

std::optional<QString> EquiposAlmacen::CompletaClientes() {
    return Ejecuta(SentenciaCompletaCliente());
}

std::optional<QString> EquiposAlmacen::CompletaUltimasVisitas() {
    return Ejecuta(SentenciaCompletaUltimaVisita());
}

// The statement's failure is read from the connection's error list, or from
// the failure itself when the list has none.
std::optional<QString> EquiposAlmacen::Ejecuta(const QString& sentencia) {
    try {
        return EjecutaLeyendoError(conexion_, sentencia);
    } catch (const VbError& e) {
        return e.Description;
    }
}

PruebaSentencia EquiposAlmacen::ProbarSentencia(const QString& sql) {
    ado::RecordsetPtr rs;
    long long afectados = 0;
    PruebaSentencia prueba;
    try {
        conexion_.EjecutarSQL(sql, &afectados, &rs);
    } catch (...) {
        // A refusal is read from the connection's error list below; a failure
        // that left no entry there (no connection) is told by itself.
        prueba.Correcta = false;
        // Any exception is turned into a VbError to get its text.
        prueba.Error = AsVbError(std::current_exception()).Description;
    }
    // Checked after a success too; when both exist, the list's first entry overrides the
    // exception's text.
    if (const auto error = PrimerError(conexion_)) {
        prueba.Correcta = false;
        prueba.Error = error->Description;
    }
    // A record set the statement returned is closed and the pointer cleared before returning.
    if (rs) conexion_.CerrarRecordset(rs);
    rs.reset();
    return prueba;
}

}  // namespace qz
