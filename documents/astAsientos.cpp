// Accounting entries of documents: whether a document has one, the entries
// of a document to print, the registration type of a document type and the
// next entry number, each on the connection it is given.
#include "documents/ast.h"
#include "documents/astInterno.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/Formatos.h"

namespace qz::ast {

namespace {

// Four blanks stand for no registration type: both a type without a row and a subdiario code
// missing from MA_SUBDIARIOS return them.
const QString kSinTipo = QStringLiteral("    ");

}  // namespace

// TC is formatted at width 4 but Sucursal, Numero and Letra go into the query as passed, so they
// only match rows when the caller gives them as stored.
bool ObtieneAsientoComprobante(ClsConexion& cn, QString& TC, QString& Sucursal, QString& Numero,
                               QString& Letra, QString& Asiento, QString& Cuenta, bool SinBloqueo) {
    // Purchase orders are never posted.
    if (TC.compare(QLatin1String("OC"), Qt::CaseInsensitive) == 0) return false;
    const ClsUtil& u = gUtil();
    // An empty Cuenta adds no condition, so any entry line of the document matches; otherwise only
    // lines of that account count.
    const QString cuenta =
        Cuenta.isEmpty() ? QString() : QStringLiteral(" AND CUENTA = ") + TextoSQL(cn, Cuenta);
    // With SinBloqueo the read adds with(nolock) and does not wait on rows locked by writers; the
    // proposal check passes true.
    const QString sql = (SinBloqueo ? QStringLiteral("SELECT * FROM MV_ASIENTOS  with(nolock)  WHERE TC = ")
                                    : QStringLiteral("SELECT * FROM MV_ASIENTOS WHERE TC = ")) +
                        TextoSQL(cn, u.FormatoCodigo(TC, 4)) + QStringLiteral(" AND SUCURSAL = ") +
                        TextoSQL(cn, Sucursal) + QStringLiteral(" AND NUMERO = ") + TextoSQL(cn, Numero) +
                        QStringLiteral(" AND LETRA = ") + TextoSQL(cn, Letra) + cuenta;
    ado::RecordsetPtr rs;
    AbreEn(cn, sql, rs);
    // No matching row leaves Asiento as it was.
    if (rs->EOF_()) return false;
    // Only the first row is read; month 3 and entry 152 give "03 - 000152".
    Asiento = EnDigitos(u.ValorATexto(rs->Fields(QStringLiteral("Mes_Operativo")).Value()), 2) +
              QStringLiteral(" - ") +
              EnDigitos(u.ValorATexto(rs->Fields(QStringLiteral("NUMERO ASIENTO")).Value()), 6);
    return true;
}

// MAX gives one row even when nothing matches, with ULTIMO then Null, so callers must test IsNull
// as well as EOF.
void AbreUltimoNumeroAsentado(ClsConexion& cn, const QString& TC, const QString& Sucursal,
                              const QString& Letra, ado::RecordsetPtr& rs) {
    AbreEn(cn,
           QStringLiteral("SELECT MAX(NUMERO) AS ULTIMO From MV_ASIENTOS with(nolock) WHERE TC = ") +
               TextoSQL(cn, TC) + QStringLiteral(" AND SUCURSAL= ") + TextoSQL(cn, Sucursal) +
               QStringLiteral(" AND LETRA = ") + TextoSQL(cn, Letra),
           rs);
}

// IdComprobante packs the key: characters 1 to 4 are the branch, 5 to 12 the number, 13 the
// letter; "000100001234A" gives "0001", "00001234", "A".
std::vector<AsientoDeComprobante> AsientosDelComprobante(ClsConexion& conexion, const QString& TC,
                                                         const QString& IdComprobante, const QString& Fecha) {
    const ClsConexion& cn = conexion;
    // GROUP BY folds the lines of one entry into a single row, so each entry appears once whatever
    // count of account lines it holds.
    const QString sql =
        QStringLiteral(
            "SELECT TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO],MES_OPERATIVO,PERIODO FROM "
            "@ADMIN_MV_ASIENTOS with(nolock) WHERE TC=") +
        TextoSQL(cn, TC) + QStringLiteral(" AND SUCURSAL=") + TextoSQL(cn, IdComprobante.mid(0, 4)) +
        QStringLiteral(" AND NUMERO=") + TextoSQL(cn, IdComprobante.mid(4, 8)) +
        QStringLiteral(" AND LETRA=") + TextoSQL(cn, IdComprobante.mid(12, 1)) +
        QStringLiteral(" AND FECHA=") + TextoSQL(cn, Fecha) +
        QStringLiteral(" GROUP BY TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO],MES_OPERATIVO,PERIODO");
    const ClsUtil& u = gUtil();
    std::vector<AsientoDeComprobante> asientos;
    ado::RecordsetPtr rs;
    conexion.AbrirRecordsetSQL(sql, rs);
    // Every row is read in order; no match gives an empty vector.
    for (; !rs->EOF_(); rs->MoveNext()) {
        const auto texto = [&](const char* campo) {
            return u.ValorATexto(rs->Fields(QString::fromLatin1(campo)).Value());
        };
        asientos.push_back({texto("Mes_Operativo"), texto("numero asiento"), texto("Periodo")});
    }
    conexion.CerrarRecordset(rs);
    return asientos;
}

// Two reads in order: the type's row in MA_SUBDIARIOSCOMPROBANTES gives a subdiario code, which
// counts only when MA_SUBDIARIOS holds that code. Without a reporter, Relanza lets a failing step
// reach the caller.
QString ObtieneTipoRegCont(ClsConexion& cn, QString& TC, const ErrorReporter& responde) {
    const ClsUtil& u = gUtil();
    ErrorAnswer pasos(responde ? responde : Relanza);
    QString resultado;
    ado::RecordsetPtr tipos, subdiarios;
    pasos.Step([&] {
        AbreEn(cn,
               QStringLiteral("SELECT * FROM MA_SUBDIARIOSCOMPROBANTES  with(nolock)  WHERE TC = ") +
                   TextoSQL(cn, u.FormatoCodigo(TC.trimmed(), 4)),
               tipos);
    });
    pasos.Step([&] {
        // If the first open failed and was passed over, Lista fails here instead of a null list
        // being read.
        if (Lista(tipos).EOF_()) {
            resultado = kSinTipo;
            return;
        }
        const QVariant subdiario = tipos->Fields(QStringLiteral("Subdiario")).Value();
        AbreEn(cn,
               QStringLiteral("SELECT * FROM MA_SUBDIARIOS  with(nolock)  WHERE CODIGO = ") +
                   TextoSQL(cn, u.ValorATexto(subdiario)),
               subdiarios);
        // The code is returned as read, not trimmed.
        resultado = subdiarios->EOF_() ? kSinTipo : u.ValorATexto(subdiario);
    });
    return resultado;
}

namespace {

// The largest entry number of a month, registration type and period.
QString SentenciaUltimoAsiento(const ClsConexion& cn, const QVariant& Mes, const QVariant& Periodo,
                               const QVariant& TipoReg) {
    const ClsUtil& u = gUtil();
    const QString mes = u.ValorATexto(Mes);
    // Periodo is read by its leading number and written with up to 15 significant digits, so
    // "12.0" goes into the query as 12, bare like the month.
    const QString periodo = QString::number(ValorNumerico(u.ValorATexto(Periodo)), 'g', 15);
    const QString tipo = u.ValorATexto(TipoReg).trimmed();
    // Entries without a type carry either nothing or character 255 and "RS".
    const QString delTipo =
        tipo.isEmpty()
            ? QStringLiteral(" AND (TIPO_REG = ") + TextoSQL(cn, QChar(0xFF) + QStringLiteral("RS")) +
                  QStringLiteral(" OR TIPO_REG = ") + TextoSQL(cn, QString()) + QStringLiteral(")")
            : QStringLiteral(" AND TIPO_REG = ") + TextoSQL(cn, tipo);
    // MES_OPERATIVO and PERIODO are compared unquoted, as numbers; only TIPO_REG is a quoted
    // literal.
    return QStringLiteral(
               "SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] FROM @ADMIN_MV_ASIENTOS WITH(NOLOCK) "
               "WHERE MES_OPERATIVO = ") +
           mes + delTipo + QStringLiteral(" AND PERIODO = ") + periodo;
}

// One more than the number the read found; 1 when there is none.
std::int32_t SiguienteAsiento(ado::Recordset& rs) {
    // An empty list or a Null maximum, when no entry has that month, period and type, makes
    // numbering start at 1.
    const QVariant ultimo = rs.EOF_() ? QVariant() : rs.Fields(QStringLiteral("Nro_Asiento")).Value();
    // A maximum of 41 gives 42.
    return ultimo.isNull() || !ultimo.isValid() ? 1 : EnteroPar<std::int32_t>(ultimo.toDouble() + 1);
}

}  // namespace

// Four steps in order: build the query, open it, read the next number, close. A failure passed
// over before the read leaves the result at 0.
std::int32_t ProximoNumeroAsiento(ClsConexion& cn, const QVariant& Mes, const QVariant& Periodo,
                                  const QVariant& TipoReg, const ErrorReporter& responde) {
    ErrorAnswer pasos(responde ? responde : Relanza);
    std::int32_t siguiente = 0;
    QString sql;
    ado::RecordsetPtr rs;
    pasos.Step([&] { sql = SentenciaUltimoAsiento(cn, Mes, Periodo, TipoReg); });
    // Opened on the connection's own handle without AbreEn's forward-only, read-only options.
    pasos.Step([&] { cn.AbrirRecordsetSQL(sql, rs, cn.Conexion()); });
    pasos.Step([&] { siguiente = SiguienteAsiento(Lista(rs)); });
    pasos.Step([&] { cn.CerrarRecordset(rs); });
    return siguiente;
}

}  // namespace qz::ast
