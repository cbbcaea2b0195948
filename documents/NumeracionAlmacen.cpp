/*
 * Builds the SQL for document books (V_TA_CPTE and TA_Comprobantes), stored document keys and the
 * number control rows in V_MV_CTROL_CPTE. Read-only lists go through Abre as forward-only cursors,
 * while single books meant for writing go through AbreEditable with dynamic, optimistic cursors.
 * SentenciaUltimoNumero and SentenciaControlNumero return text for the caller to batch.
 * BorraControl is the one method that runs a statement on its own.
 */
#include "documents/NumeracionAlmacen.h"

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/Formatos.h"

namespace qz {

namespace {

// The Letra filter wraps the value in % signs, so "A" gives " AND (LETRAs LIKE('%A%')) " and
// matches any LETRAS containing A. Nada adds nothing.
QString Condicion(const ClsConexion& cn, const FiltroLibros& filtro) {
    switch (filtro.por) {
        case FiltroLibros::Por::Letra:
            return QStringLiteral(" AND (LETRAs LIKE(") +
                   TextoSQL(cn, QStringLiteral("%") + filtro.valor + QStringLiteral("%")) +
                   QStringLiteral(")) ");
        case FiltroLibros::Por::Sucursal:
            return QStringLiteral(" AND A_SUC_DEFAULT = ") + TextoSQL(cn, filtro.valor);
        case FiltroLibros::Por::Nada:
            break;
    }
    return QString();
}

// This starts the WHERE clause, so every caller appends its further conditions with " AND".
QString DelTipo(const ClsConexion& cn, const QString& tc) {
    return QStringLiteral(" WHERE TC = ") + TextoSQL(cn, tc);
}

}  // namespace

// The letter is pasted into the column name and the number is pasted unquoted. For example, letter
// "B", number "57" and book 2 give "SET B_ULTIMO_NRO = 57 ... AND TALONARIO=2".
QString SentenciaUltimoNumero(const ClsConexion& cn, const QString& letra, const QString& numero,
                              const QString& tc, std::int16_t talonario, bool libroDeLaSuite) {
    return QStringLiteral(" UPDATE V_TA_CPTE SET ") + letra + QStringLiteral("_ULTIMO_NRO = ") + numero +
           QStringLiteral(" WHERE CODIGO = ") + TextoSQL(cn, gUtil().FormatoCodigo(tc, 4)) +
           (libroDeLaSuite ? QStringLiteral(" AND TALONARIO =") : QStringLiteral(" AND TALONARIO=")) +
           QString::number(talonario);
}

QString SentenciaControlNumero(const ClsConexion& cn, const QString& codigo, const QString& sucursal,
                               const QString& numero, const QString& letra) {
    // Each value is quoted as given. The line breaks on both sides keep the row on its own line
    // when it is appended to other statements.
    return QStringLiteral("\r\n INSERT INTO V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA) VALUES (") +
           TextoSQL(cn, codigo) + QStringLiteral(",") + TextoSQL(cn, sucursal) + QStringLiteral(",") +
           TextoSQL(cn, numero) + QStringLiteral(",") + TextoSQL(cn, letra) + QStringLiteral(")\r\n");
}

void NumeracionAlmacen::Abre(const QString& sql, ado::RecordsetPtr& rs) {
    // Forward-only and read-only is enough for lists that are walked once.
    conexion_.AbrirRecordsetSQL(sql, rs, conexion_.Conexion(), ado::adOpenForwardOnly, ado::adLockReadOnly);
}

void NumeracionAlmacen::AbreEditable(const QString& sql, ado::RecordsetPtr& rs) {
    // A dynamic cursor with optimistic locking lets the caller change the book's row and save it.
    conexion_.AbrirRecordsetSQL(sql, rs, conexion_.Conexion(), ado::adOpenDynamic, ado::adLockOptimistic);
}

void NumeracionAlmacen::AbreLibrosFiltrados(const QString& codigo, const FiltroLibros& filtro,
                                            ado::RecordsetPtr& rs) {
    // No ORDER BY is given, so the rows come in the database's order.
    Abre(QStringLiteral("SELECT * FROM V_TA_CPTE  WHERE CODIGO = ") + TextoSQL(conexion_, codigo) +
             QStringLiteral(" ") + Condicion(conexion_, filtro),
         rs);
}

void NumeracionAlmacen::AbreLibrosEnOrden(const QString& codigo, const FiltroLibros& filtro,
                                          const QString& unegocio, ado::RecordsetPtr& rs) {
    // A blank business unit drops the UNEGOCIO condition altogether.
    if (unegocio.trimmed().isEmpty())
        return Abre(QStringLiteral("SELECT * FROM V_TA_CPTE   WHERE CODIGO = ") +
                        TextoSQL(conexion_, codigo) + Condicion(conexion_, filtro) +
                        QStringLiteral(" ORDER BY TALONARIO"),
                    rs);
    Abre(QStringLiteral("SELECT * FROM V_TA_CPTE WHERE  CODIGO = ") + TextoSQL(conexion_, codigo) +
             QStringLiteral(" AND UNEGOCIO = ") + TextoSQL(conexion_, gUtil().FormatoCodigo(unegocio, 4)) +
             Condicion(conexion_, filtro) + QStringLiteral("  ORDER BY TALONARIO"),
         rs);
}

void NumeracionAlmacen::AbreLibrosDelTipo(const QString& codigo, ado::RecordsetPtr& rs) {
    Abre(QStringLiteral("SELECT * FROM V_TA_CPTE  WHERE CODIGO = ") + TextoSQL(conexion_, codigo) +
             QStringLiteral(" ORDER BY TALONARIO"),
         rs);
}

void NumeracionAlmacen::AbreLibrosDeSucursal(const QString& codigo, const QString& L, const QString& sucursal,
                                             ado::RecordsetPtr& rs) {
    // L is pasted into the column name, so "A" reads A_SUC_DEFAULT. The branch passes through
    // TextoAMoneda, so "0001" matches the number 1.
    Abre(QStringLiteral("Select * from v_ta_cpte  with(nolock)  where codigo = ") +
             TextoSQL(conexion_, codigo) + QStringLiteral(" and ") + L + QStringLiteral("_SUC_DEFAULT = ") +
             NumeroSQL(conexion_, gUtil().TextoAMoneda(sucursal)),
         rs);
}

void NumeracionAlmacen::AbreLibro(const QString& codigo, std::int16_t talonario, ado::RecordsetPtr& rs) {
    Abre(QStringLiteral("SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO = ") +
             TextoSQL(conexion_, codigo) + QStringLiteral(" and Talonario = ") + QString::number(talonario),
         rs);
}

void NumeracionAlmacen::AbreTipo(const QString& codigo, ado::RecordsetPtr& rs) {
    Abre(QStringLiteral("SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO = ") +
             TextoSQL(conexion_, codigo),
         rs);
}

void NumeracionAlmacen::AbreLibroEditable(const QString& codigo, std::int16_t talonario,
                                          ado::RecordsetPtr& rs) {
    AbreEditable(QStringLiteral("SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO = ") +
                     TextoSQL(conexion_, codigo) + QStringLiteral(" AND TALONARIO =") +
                     QString::number(talonario),
                 rs);
}

void NumeracionAlmacen::AbreLibroSuiteEditable(const QString& codigo, const QString& sistema,
                                               std::int16_t talonario, ado::RecordsetPtr& rs) {
    // The suite's table is narrowed further by the trimmed system name.
    AbreEditable(QStringLiteral("SELECT * FROM TA_Comprobantes WHERE CODIGO = ") +
                     TextoSQL(conexion_, codigo) + QStringLiteral(" AND SISTEMA = ") +
                     TextoSQL(conexion_, sistema.trimmed()) + QStringLiteral(" AND TALONARIO = ") +
                     QString::number(talonario),
                 rs);
}

bool NumeracionAlmacen::EsExterno(const QString& tc) {
    const QString externo =
        conexion_.ObtieneDescripcion(QStringLiteral("V_TA_CPTE"), tc, QStringLiteral("EXTERNO"),
                                     QStringLiteral("CODIGO"), 8, QString(), true, false);
    // An empty EXTERNO reads false before ValorLogico is asked.
    return !externo.isEmpty() && ValorLogico(externo, true);
}

void NumeracionAlmacen::AbreComprobanteGuardado(const QString& tabla, const QString& tc, const QString& clave,
                                                ado::RecordsetPtr& rs) {
    // The table name is pasted as given, so it must be a table name and not a value.
    Abre(QStringLiteral("SELECT * From ") + tabla + QStringLiteral("  with(nolock) ") +
             DelTipo(conexion_, tc) + QStringLiteral(" AND IDCOMPROBANTE = ") + TextoSQL(conexion_, clave),
         rs);
}

void NumeracionAlmacen::AbreUltimaClave(const QString& tabla, const QString& tc, const QString& sucursal,
                                        const QString& letra, ado::RecordsetPtr& rs) {
    // Uses the same key layout as the stock keys: the branch in characters 1–4 and the letter in
    // character 13.
    Abre(QStringLiteral("SELECT MAX(idcomprobante) AS ULTIMO From ") + tabla + DelTipo(conexion_, tc) +
             QStringLiteral(" AND SUBSTRING(IDCOMPROBANTE,1,4)= ") + TextoSQL(conexion_, sucursal) +
             QStringLiteral(" AND SUBSTRING(IDCOMPROBANTE,13,1) = ") + TextoSQL(conexion_, letra),
         rs);
}

void NumeracionAlmacen::AbreUltimoNumeroOC(const QString& tc, const QString& sucursal, const QString& letra,
                                           ado::RecordsetPtr& rs) {
    // The "99999999" bound is compared as a quoted text, which keeps the reserved number out of
    // the MAX.
    Abre(QStringLiteral("SELECT MAX(NUMERO) AS ULTIMO From C_MV_CPTE  with(nolock)") +
             DelTipo(conexion_, tc) + QStringLiteral(" AND SUCURSAL = ") + TextoSQL(conexion_, sucursal) +
             QStringLiteral(" AND NUMERO < ") + TextoSQL(conexion_, QStringLiteral("99999999")) +
             QStringLiteral(" AND LETRA = ") + TextoSQL(conexion_, letra) + QStringLiteral(" "),
         rs);
}

void NumeracionAlmacen::BorraControl(const QString& tc, const QString& sucursal, const QString& numero,
                                     const QString& letra) {
    // Runs at once instead of being returned as text like the control row's INSERT.
    conexion_.EjecutarSQL(QStringLiteral("DELETE V_MV_CTROL_CPTE") + DelTipo(conexion_, tc) +
                          QStringLiteral(" AND SUCURSAL = ") + TextoSQL(conexion_, sucursal) +
                          QStringLiteral(" AND NUMERO = ") + TextoSQL(conexion_, numero) +
                          QStringLiteral(" AND LETRA = ") + TextoSQL(conexion_, letra));
}

}  // namespace qz
