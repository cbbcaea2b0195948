/*
 * Reads motives and article accounts on the connection given at construction, and returns INSERT
 * and UPDATE statements for MV_ASIENTOS lines as text. PrimeraFila and the explicit loop close
 * every recordset they open before returning. CondicionLinea keys a line by document TC, branch,
 * number, letter, account and side. ExisteLineaAsiento and SentenciaSumaAsiento both use it, so
 * the existence check and the adding UPDATE match the same row. The statement builders also read
 * the business unit, till and user globals and the current time.
 */
#include "documents/AsientoStockAlmacen.h"

#include "platform/data/Clock.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LecturaSQL.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/AjustesGlobales.h"
#include "startup/Formatos.h"
#include "startup/Globales.h"
#include "startup/SentenciasSQL.h"

namespace qz {

namespace {

// A blank date becomes NULL. Text that LeeFecha cannot read throws TypeMismatchError before any
// statement is built.
QString FechaAsiento(const QString& fecha) {
    if (fecha.trimmed().isEmpty()) return QStringLiteral("NULL");
    const QDateTime leida = LeeFecha(fecha);
    if (!leida.isValid()) throw TypeMismatchError(QStringLiteral("ClsCmnCptes"));
    return FechaSQL(leida);
}

// D is debit and H is credit, the values stored in [DEBE-HABER].
QString Lado(const LineaAsiento& l) {
    return l.debe ? QStringLiteral("D") : QStringLiteral("H");
}

QString UnidadNegocio() {
    // The word Null (any case) stands for no business unit and goes in bare.
    if (gUNegocio.compare(QLatin1String("Null"), Qt::CaseInsensitive) == 0) return gUNegocio;
    return TextoSQL(gUNegocio);
}

// A blank till becomes NULL; otherwise it becomes a width-4 code literal.
QString LiteralCaja() {
    const QString caja = gCaja.trimmed();
    return caja.isEmpty() ? QStringLiteral("NULL") : CodigoSQL(caja, 4);
}

// Only TC goes in at code width; branch, number, letter, account and side go in as plain text
// literals.
QString CondicionLinea(const CabeceraAsiento& c, const LineaAsiento& l) {
    return QStringLiteral(" WHERE TC = ") + CodigoSQL(c.TC, 4) + QStringLiteral(" AND SUCURSAL = ") +
           TextoSQL(c.suc) + QStringLiteral(" AND NUMERO = ") + TextoSQL(c.Nro) +
           QStringLiteral(" AND LETRA = ") + TextoSQL(c.Letra) + QStringLiteral(" AND CUENTA = ") +
           TextoSQL(l.cuenta) + QStringLiteral(" AND [DEBE-HABER] = ") + TextoSQL(Lado(l));
}

}  // namespace

template <class Fn>
bool AsientoStockAlmacen::PrimeraFila(const QString& sql, Fn&& lee) {
    // A null recordset counts as no row. lee sees only the first row, and the recordset is closed
    // whether a row was found or not.
    ado::RecordsetPtr rs = AbreLectura(conexion_, sql);
    const bool hay = rs && !rs->EOF_();
    if (hay) lee(rs);
    conexion_.CerrarRecordset(rs);
    return hay;
}

std::optional<MotivoAsiento> AsientoStockAlmacen::LeeMotivoAsiento(bool costoMercaderia,
                                                                   const QString& motivo) {
    // Both queries take the motive at width 4; only the tables and the account column differ.
    const QString literal = CodigoSQL(motivo, 4);
    const QString sql =
        costoMercaderia
            ? QStringLiteral(
                  "SELECT V_TA_MotivoVta.IdMotivoVta, V_TA_MotivoVta.Descripcion, "
                  "V_TA_Input_Ventas.COSTO_MERCADERIA FROM V_TA_Input_Ventas INNER JOIN "
                  "V_TA_MotivoVta ON V_TA_Input_Ventas.IdMotivoVta = V_TA_MotivoVta.IdMotivoVta "
                  "WHERE V_TA_MotivoVta.IdMotivoVta = ") +
                  literal
            : QStringLiteral(
                  "SELECT CUENTACONTABLE, Descripcion FROM V_TA_MOTIVOSTOCK WHERE IDMOTIVOSTOCK = ") +
                  literal;
    MotivoAsiento m;
    const bool hay = PrimeraFila(sql, [&](ado::RecordsetPtr& rs) {
        // Only the account is trimmed; the description is returned as stored.
        m.cuenta = TextoDeCampo(*rs, costoMercaderia ? QStringLiteral("COSTO_MERCADERIA")
                                                     : QStringLiteral("cuentacontable"))
                       .trimmed();
        m.descripcion = TextoDeCampo(*rs, QStringLiteral("Descripcion"));
    });
    if (!hay) return std::nullopt;
    return m;
}

QStringList AsientoStockAlmacen::CuentasDeArticulos(const QStringList& codigos) {
    // ArmaCondicionOr builds the alternatives from the codes with OR between them and a quote
    // mark. GROUP BY then returns each account once.
    const QString condicion = ArmaCondicionOr(QStringLiteral(" idarticulo "), QStringLiteral("="), codigos,
                                              QStringLiteral(" OR "), QStringLiteral("'"), false, false);
    ado::RecordsetPtr rs;
    // Opened forward-only and read-only on the connection's own handle.
    conexion_.AbrirRecordsetSQL(
        QStringLiteral("select cuentacontableC from v_ma_articulos where (") + condicion +
            QStringLiteral(") and not cuentacontableC is null group by cuentacontableC"),
        rs, conexion_.Conexion(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    QStringList cuentas;
    for (; rs && !rs->EOF_(); rs->MoveNext()) cuentas << TextoDeCampo(*rs, QStringLiteral("cuentacontableC"));
    conexion_.CerrarRecordset(rs);
    return cuentas;
}

QString AsientoStockAlmacen::CuentaDeArticulo(const QString& codigo) {
    QString cuenta;
    // The code goes in as plain text, not at width 25. With no row, the account stays empty.
    PrimeraFila(
        QStringLiteral("select cuentacontableC, costo from v_ma_articulos where idarticulo=") +
            TextoSQL(codigo),
        [&](ado::RecordsetPtr& rs) { cuenta = TextoDeCampo(*rs, QStringLiteral("cuentacontableC")); });
    return cuenta;
}

QString SentenciaInsertAsiento(const CabeceraAsiento& c, const LineaAsiento& l) {
    // The date is read once, so Fecha and FechaSubDiario carry the same literal; a bad date throws
    // here.
    const QString fecha = FechaAsiento(c.fecha);
    // Secuencia goes in as a text literal, and Moneda and Cotizacion are fixed. Amounts pass
    // through TextoImporteAsiento, so 125000 becomes an Importe of 12.5; CABImporte carries the
    // header total.
    ListaCamposValores campos{
        {QStringLiteral("Cuenta"), TextoSQL(l.cuenta)},
        {QStringLiteral("Secuencia"), TextoSQL(QString::number(l.secuencia))},
        {QStringLiteral("Mes_Operativo"), TextoSQL(c.mesOperativo)},
        {QStringLiteral("[Numero Asiento]"), TextoSQL(c.numeroAsiento)},
        {QStringLiteral("Fecha"), fecha},
        {QStringLiteral("FechaSubDiario"), fecha},
        {QStringLiteral("Detalle"), TextoSQL(c.detalle)},
        {QStringLiteral("TC"), TextoSQL(c.TC)},
        {QStringLiteral("SUCURSAL"), TextoSQL(c.suc)},
        {QStringLiteral("NUMERO"), TextoSQL(c.Nro)},
        {QStringLiteral("LETRA"), TextoSQL(c.Letra)},
        {QStringLiteral("PERIODO"), TextoSQL(c.periodo)},
        {QStringLiteral("Tipo_Reg"), TextoSQL(c.tipoReg)},
        {QStringLiteral("[DEBE-HABER]"), TextoSQL(Lado(l))},
        {QStringLiteral("FechaHora_Grabacion"), FechaSQL(Now())},
        {QStringLiteral("USUARIO_LOGEADO"), TextoSQL(gUsuario)},
        {QStringLiteral("Importe"), NumeroSQL(TextoImporteAsiento(l.importe))},
        {QStringLiteral("Moneda"), QStringLiteral("'   1'")},
        {QStringLiteral("Cotizacion"), QStringLiteral("1")},
        {QStringLiteral("CABImporte"), NumeroSQL(TextoImporteAsiento(c.total))},
        {QStringLiteral("CABCuenta"), TextoSQL(c.cabCuenta.trimmed())},
        {QStringLiteral("CABNombre"), TextoSQL(c.cabNombre)},
        {QStringLiteral("Unegocio"), UnidadNegocio()},
        {QStringLiteral("IdCajas"), LiteralCaja()},
    };
    // The origin columns go in as a pair only when tcOrigen is set. A missing cpteOrigen gives an
    // empty text.
    if (c.tcOrigen) {
        campos.push_back({QStringLiteral("TC_ORIGEN"), CodigoSQL(c.tcOrigen->trimmed(), 4)});
        campos.push_back({QStringLiteral("CPTE_ORIGEN"), TextoSQL(c.cpteOrigen.value_or(QString()))});
    }
    QString sentencia = QStringLiteral("INSERT INTO MV_ASIENTOS ");
    ArmaValuesInsert(sentencia, campos, true);
    return sentencia;
}

bool AsientoStockAlmacen::ExisteLineaAsiento(const CabeceraAsiento& c, const LineaAsiento& l) {
    // Any matching row makes the result true; the row itself is not read.
    return PrimeraFila(QStringLiteral("SELECT * FROM MV_ASIENTOS  with(nolock) ") + CondicionLinea(c, l),
                       [](ado::RecordsetPtr&) {});
}

QString SentenciaSumaAsiento(const CabeceraAsiento& c, const LineaAsiento& l) {
    // Adds to the stored amount instead of replacing it; an amount of 30000 adds 3.
    return QStringLiteral("UPDATE MV_ASIENTOS SET IMPORTE = IMPORTE + ") +
           NumeroSQL(TextoImporteAsiento(l.importe)) + CondicionLinea(c, l);
}

}  // namespace qz
