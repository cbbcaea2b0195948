/*
 * Builds and runs the SQL of the maintenance programme store, where each step is one row of
 * MA_PROGRAMACION_MANTENIMIENTO carrying the programme's code, its sequence and the
 * programme-level values. Reads either go through LeePasos or walk a recordset row by row, turning
 * each value to text with ValorATexto. A save is a statement list from SentenciasGrabacion that
 * EnviaLote sends as one batch in one transaction. Before sending, EnviaLote compares the sorted
 * full rows of FilasPrograma with the rows the editor loaded, so a change made meanwhile stops the
 * batch. Typed codes pass through CodigoPrograma, which throws on text that holds no number.
 */
#include "maintenance/ProgramaAlmacen.h"

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/LecturaSQL.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/TablasAlmacen.h"
#include "startup/Formatos.h"
#include "startup/TablasCodigo.h"

namespace qz {
namespace {

// The column list every step insert shares; InsertPaso builds its values in exactly this order, so
// a column added here needs its value added there at the same place.
const QString kCabezaInsert = QStringLiteral(
    "INSERT INTO MA_PROGRAMACION_MANTENIMIENTO (Codigo,Secuencia,HsDesde,hsHasta,Mantenimiento,CadaHs,"
    "CadaMes,Condicion,Tabla,Campo,Valor,Descripcion,Activo,Alas) ");

// Columns of a step row in the grid's order (column 0 is the stored sequence).
const std::array<const char*, kColumnasPaso> kCamposPaso{"Secuencia", "HsDesde", "HsHasta",   "Mantenimiento",
                                                         "CadaHs",    "CadaMes", "Condicion", "Alas"};

QString Columna(ado::Recordset& rs, const char* nombre) {
    return gUtil().ValorATexto(rs.Fields(QString::fromLatin1(nombre)).Value());
}

// A row with every column, the columns kept apart by a character no value holds.
QString FilaCompleta(ado::Recordset& rs) {
    QStringList valores;
    // Columns are taken by position, so two reads of the same rows give equal texts only while the
    // table's column order stays the same.
    for (int c = 0; c < rs.FieldCount(); ++c) valores << gUtil().ValorATexto(rs.Fields(c).Value());
    return valores.join(QChar(0x1f));
}

// The stored sequence comes from the caller, not from the line's column 0. Columns 1 to 5 and 7 go
// in trimmed as text literals. Column 6 goes through ValorNumerico into Condicion. The header
// values are repeated on every row, with Activo as a bare 1 or 0.
QString InsertPaso(const ClsConexion& cn, std::int32_t codigo, int secuencia, const CabeceraPrograma& c,
                   const LineaPaso& l) {
    const QStringList valores{NumeroSQL(cn, codigo),
                              NumeroSQL(cn, secuencia),
                              TextoSQL(cn, l[1].trimmed()),
                              TextoSQL(cn, l[2].trimmed()),
                              TextoSQL(cn, l[3].trimmed()),
                              TextoSQL(cn, l[4].trimmed()),
                              TextoSQL(cn, l[5].trimmed()),
                              NumeroSQL(cn, ValorNumerico(l[6])),
                              TextoSQL(cn, c.tabla),
                              TextoSQL(cn, c.campo),
                              TextoSQL(cn, c.valor),
                              TextoSQL(cn, c.descripcion),
                              c.activo ? QStringLiteral("1") : QStringLiteral("0"),
                              TextoSQL(cn, l[7].trimmed())};
    return kCabezaInsert + QStringLiteral(" VALUES (") + valores.join(QLatin1Char(',')) + QLatin1Char(')');
}

// The first error the connection reports for a refused batch, else the failure's own.
QString DescripcionFalla(const ClsConexion& cn, const std::exception_ptr& falla, long* nativo) {
    // The connection's error list is checked before the failure itself, so a refused batch reports
    // the server's first message and native number.
    if (const auto primero = PrimerError(cn)) {
        if (nativo) *nativo = primero->NativeError;
        return primero->Description;
    }
    // A failure with no description still gives text, e.g. "Error 13", so a failed save never
    // returns the empty text that means success.
    const VbError e = AsVbError(falla);
    if (nativo) *nativo = e.NativeError;
    return e.Description.isEmpty() ? QStringLiteral("Error %1").arg(e.Number) : e.Description;
}

// The fields are filled in PasoPrograma's declaration order, so reordering either side swaps
// values silently.
PasoPrograma LeePaso(ado::Recordset& rs) {
    return {Columna(rs, "Secuencia"),     Columna(rs, "HsDesde"), Columna(rs, "HsHasta"),
            Columna(rs, "Mantenimiento"), Columna(rs, "CadaHs"),  Columna(rs, "CadaMes"),
            Columna(rs, "Alas")};
}

// Both the stored code and the given one are trimmed. Callers append AND and ORDER BY clauses, so
// the text must end at this condition.
QString DelPrograma(const ClsConexion& cn, const QString& programa) {
    return QStringLiteral("SELECT * FROM MA_PROGRAMACION_MANTENIMIENTO WHERE LTRIM(RTRIM(CODIGO))=") +
           TextoSQL(cn, programa.trimmed());
}

// The steps a read returns, read only and forward; `primero` stops at the first.
std::vector<PasoPrograma> LeePasos(ClsConexion& conexion, const QString& sql, bool primero = false) {
    ado::RecordsetPtr rs;
    conexion.AbrirRecordsetSQL(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);
    std::vector<PasoPrograma> pasos;
    // With `primero`, the loop stops after the first step. The caller's ORDER BY makes that step
    // the lowest sequence.
    for (; !rs->EOF_() && !(primero && !pasos.empty()); rs->MoveNext()) pasos.push_back(LeePaso(*rs));
    return pasos;
}

std::optional<PasoPrograma> Primero(std::vector<PasoPrograma> pasos) {
    if (pasos.empty()) return std::nullopt;
    return pasos.front();
}

}  // namespace

QString SentenciaListaProgramas() {
    return QStringLiteral(
        "SELECT Codigo,Tabla,Campo,Valor FROM MA_PROGRAMACION_MANTENIMIENTO "
        "GROUP BY CODIGO,Tabla,Campo,Valor");
}

// The whole name comes back: a cut name would be no table at all.
QString SentenciaListaTablasCodigo() {
    return QStringLiteral(
        "SELECT table_name AS Tabla  FROM INFORMATION_SCHEMA.TABLES WHERE "
        "(table_name like '%V_TA_%')");
}

QString SentenciaListaColumnas(const ClsConexion& cn, const QString& tabla) {
    return QStringLiteral(
               "SELECT sc.name as Nombre FROM sys.objects so INNER JOIN sys.columns sc "
               "ON so.[object_id]=sc.[object_id] WHERE so.name=") +
           TextoSQL(cn, tabla);
}

std::vector<PasoPrograma> ProgramaAlmacen::PasosPrograma(const QString& programa) {
    return LeePasos(conexion_, DelPrograma(conexion_, programa) + QStringLiteral(" ORDER BY SECUENCIA"));
}

std::vector<PasoPrograma> ProgramaAlmacen::PasosActivosTras(const QString& programa, double secuencia) {
    return LeePasos(conexion_, DelPrograma(conexion_, programa) +
                                   QStringLiteral(" AND ACTIVO=1 AND SECUENCIA > ") +
                                   NumeroSQL(conexion_, secuencia) + QStringLiteral(" ORDER BY SECUENCIA"));
}

std::optional<PasoPrograma> ProgramaAlmacen::PrimerPeriodico(const QString& programa,
                                                             std::optional<double> despuesDe) {
    // A step counts as periodic when either interval column holds a non-empty text. A Null column
    // fails `<>''` in SQL, so such a step is not periodic.
    QString sql = DelPrograma(conexion_, programa) + QStringLiteral(" AND (CADAHs<>'' OR CadaMes<>'')");
    if (despuesDe) sql += QStringLiteral(" AND SECUENCIA> ") + NumeroSQL(conexion_, *despuesDe);
    return Primero(LeePasos(conexion_, sql + QStringLiteral(" ORDER BY SECUENCIA "), true));
}

std::optional<PasoPrograma> ProgramaAlmacen::PasoDeSecuencia(const QString& programa, double secuencia) {
    // Only the first matching row is kept; a duplicated sequence would hide the other rows.
    return Primero(LeePasos(conexion_,
                            QStringLiteral("SELECT * FROM MA_PROGRAMACION_MANTENIMIENTO WHERE Codigo=") +
                                TextoSQL(conexion_, programa.trimmed()) + QStringLiteral(" AND SECUENCIA=") +
                                NumeroSQL(conexion_, secuencia),
                            true));
}

std::int32_t CodigoPrograma(const QString& texto) {
    bool numero = false;
    const double valor = gUtil().TextoAMoneda(texto, &numero);
    // Read as 0, such a text would load or overwrite programme 0.
    if (!numero) throw TypeMismatchError(QStringLiteral("ProgramaAlmacen"));
    return EnteroPar<std::int32_t>(valor);
}

bool EsCodigoNumerico(const QString& texto) {
    bool numero = false;
    gUtil().TextoAMoneda(texto, &numero);
    return numero;
}

QString ProgramaAlmacen::SiguienteCodigoPrograma() {
    ado::RecordsetPtr rs;
    conexion_.AbrirRecordsetSQL(
        QStringLiteral("SELECT MAX(CODIGO) AS CODIGO FROM MA_PROGRAMACION_MANTENIMIENTO WITH(NOLOCK)"), rs);
    // MAX returns one row even on an empty table, so the empty case also reaches the next line,
    // carrying a Null maximum.
    if (rs->EOF_()) return QStringLiteral("1");
    // A stored maximum of 41 gives "42"; the sum is rounded to a whole number before it becomes
    // text.
    const double siguiente = gUtil().TextoAMoneda(Columna(*rs, "CODIGO")) + 1;
    return QString::number(EnteroPar<long long>(siguiente));
}

bool ProgramaAlmacen::ExistePrograma(const QString& codigoTexto, const ErrorReporter& responde) {
    return ExisteRegistro(conexion_, kTablaProgramas, codigoTexto, QStringLiteral("Codigo"), nullptr, 8,
                          QString(), true, responde);
}

QString SentenciaBorraPrograma(const ClsConexion& cn, const QString& codigoTexto) {
    // The code goes through CodigoPrograma, so non-numeric text throws here and no delete is ever
    // built for code 0.
    return QStringLiteral("DELETE FROM MA_PROGRAMACION_MANTENIMIENTO WHERE CODIGO =") +
           NumeroSQL(cn, CodigoPrograma(codigoTexto));
}

std::optional<ProgramaLeido> ProgramaAlmacen::LeePrograma(const QString& codigoTexto) {
    const std::int32_t codigo = CodigoPrograma(codigoTexto);
    ado::RecordsetPtr rs;
    conexion_.AbrirRecordsetSQL(
        QStringLiteral("SELECT * FROM MA_PROGRAMACION_MANTENIMIENTO WHERE CODIGO = ") +
            NumeroSQL(conexion_, codigo),
        rs);
    // Returning nothing only when no row exists lets callers tell an unknown code from a loaded
    // programme.
    if (rs->EOF_()) return std::nullopt;
    ProgramaLeido p;
    for (; !rs->EOF_(); rs->MoveNext()) {
        LineaPaso linea;
        for (int c = 0; c < kColumnasPaso; ++c) linea[c] = Columna(*rs, kCamposPaso[c]);
        p.pasos.push_back(linea);
        // The header is reassigned on every row, so the returned values are those of the last row
        // the server sent.
        p.cabecera = {Columna(*rs, "Descripcion"), Columna(*rs, "Tabla"), Columna(*rs, "Campo"),
                      Columna(*rs, "Valor"), ValorLogico(Columna(*rs, "activo"), false)};
        // The rows are collected in FilasPrograma's own form and sorted at the end, so EnviaLote
        // can compare them directly with a later read.
        p.filas << FilaCompleta(*rs);
    }
    p.filas.sort();
    return p;
}

QStringList ProgramaAlmacen::FilasPrograma(std::int32_t codigo) {
    ado::RecordsetPtr rs;
    conexion_.AbrirRecordsetSQL(
        QStringLiteral("SELECT * FROM MA_PROGRAMACION_MANTENIMIENTO WHERE CODIGO = ") +
            NumeroSQL(conexion_, codigo),
        rs);
    QStringList filas;
    for (; !rs->EOF_(); rs->MoveNext()) filas << FilaCompleta(*rs);
    // The rows are sorted so that two reads of the same rows compare equal whatever order the
    // server returns them in. EnviaLote's change check depends on this.
    filas.sort();
    return filas;
}

QString SentenciaProgramaAceite(const ClsConexion& cn, const QString& aceite) {
    return QStringLiteral(
               "SELECT * FROM MA_PROGRAMACION_MANTENIMIENTO WHERE TABLA='V_TA_TIPOACEITES' AND "
               "CAMPO='CODIGO' AND LTRIM(RTRIM(VALOR))=") +
           TextoSQL(cn, aceite);
}

QHash<QString, long> ProgramaAlmacen::AnchosPrograma() {
    return AnchosTexto(conexion_, kTablaProgramas);
}

std::optional<QString> ProgramaAlmacen::ProgramaDeAceite(const QString& aceite) {
    // Only the first row's code is used. The recordset is closed on both paths, whether or not a
    // programme matched.
    ado::RecordsetPtr rs = AbreLectura(conexion_, SentenciaProgramaAceite(conexion_, aceite));
    std::optional<QString> codigo;
    if (!rs->EOF_()) codigo = Columna(*rs, "Codigo");
    conexion_.CerrarRecordset(rs);
    return codigo;
}

bool LineaConPaso(const LineaPaso& linea) {
    // Columns 0 (sequence) and 7 ("A las") do not count. A line with only "A las" filled is
    // dropped from the save.
    for (int c = 1; c <= 6; ++c)
        if (!linea[c].trimmed().isEmpty()) return true;
    return false;
}

QStringList SentenciasGrabacion(const ClsConexion& cn, const QString& codigoTexto,
                                const CabeceraPrograma& cabecera, const std::vector<LineaPaso>& lineas,
                                bool cargado) {
    QStringList sentencias;
    // The delete goes first so that the inserts replace the stored programme whole; steps removed
    // in the grid disappear from the table.
    if (cargado && !codigoTexto.trimmed().isEmpty())
        sentencias << QLatin1Char(' ') + SentenciaBorraPrograma(cn, codigoTexto.trimmed());
    const std::int32_t codigo = CodigoPrograma(codigoTexto);
    for (size_t i = 0; i < lineas.size(); ++i)
        if (LineaConPaso(lineas[i]))
            sentencias << InsertPaso(cn, codigo, static_cast<int>(i) + 1, cabecera, lineas[i]);
    return sentencias;
}

QString ProgramaAlmacen::EnviaLote(const QStringList& sentencias, ProgramaVigente* vigente, long* nativo) {
    // The number is reset first, so a successful or changed-row send leaves 0.
    if (nativo) *nativo = 0;
    ClsConexion& cn = conexion_;
    const ado::ConnectionPtr conn = cn.Conexion();
    bool cambiado = false;
    const auto envia = [&]() -> QString {
        try {
            if (!conn) cn.EjecutarSQL(QString());  // raises the closed-connection error
            ado::TransactionGuard transaccion(*conn);
            QStringList ahora;
            try {
                // Read inside the transaction (on the embedded file, under its write lock).
                if (vigente && FilasPrograma(vigente->codigo) != vigente->filas) {
                    cambiado = true;
                    return {};
                }
                cn.EjecutarSQL(sentencias.join(QStringLiteral("\r\n")));
                // The rows are re-read after the batch but before the commit, inside the same
                // transaction, so they are exactly what this save wrote.
                if (vigente) ahora = FilasPrograma(vigente->codigo);
            } catch (...) {
                // Read before the guard rolls back: the rollback empties the error list.
                return DescripcionFalla(cn, std::current_exception(), nativo);
            }
            // A failing commit is caught by the outer handler and reported like any other failure.
            transaccion.Commit();
            // The editor's snapshot is replaced only after the commit, so a failed save keeps the
            // rows it was loaded with for the next comparison.
            if (vigente) vigente->filas = ahora;
            return {};
        } catch (...) {
            return DescripcionFalla(cn, std::current_exception(), nativo);
        }
    };
    const QString error = envia();
    // Raised once the transaction has ended: the caller's error answer gives the
    // row-changed box every form gives, with what to do next.
    if (cambiado) throw RowChangedError(QStringLiteral("ProgramaAlmacen"));
    return error;
}

}  // namespace qz
