/*
 * Builds the SQL text a stored document's load runs. The header, task, article-line and
 * other-concept statements share one WHERE condition and a table prefix: C_ for purchases or V_
 * for sales. Batch statements fetch master, price-list and equivalence rows for many codes in one
 * IN list. CargaCptesAlmacen runs two queries on its own connection: the lines per printed sheet
 * and whether a type belongs to purchases.
 */
#include "documents/CargaCptesAlmacen.h"

#include <QRegularExpression>

#include "documents/ClaveComprobante.h"
#include "platform/data/VbError.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/Textos.h"
#include "startup/Formatos.h"

namespace qz {

// The whole text must match: "12" and "-3" do, while "", "1.5" and " 7" do not.
bool ComplementoEsEntero(const QString& idComplemento) {
    static const QRegularExpression entero(QStringLiteral("^[+-]?[0-9]+$"));
    return entero.match(idComplemento).hasMatch();
}

// The check is needed because IdComplemento goes into the condition as a bare number, unquoted.
void RequiereComplementoEntero(const QString& idComplemento) {
    if (!ComplementoEsEntero(idComplemento))
        throw TypeMismatchError(QStringLiteral("AsignarDatosComprobante"));
}

// NP to FP counts and RM to FP does not; any type to FC counts.
bool EsLlamadaConversion(const QString& tc, const QString& cpteDestino) {
    return EsIgual(cpteDestino, tipo::FC) || (EsIgual(cpteDestino, tipo::FP) && EsIgual(tc, tipo::NP));
}

// The prepared-order flag wins over code order. Converting a prepared order also keeps only lines
// whose quantity reaches the prepared one and that still have something to invoice.
QString ColaArticulos(bool conversion, bool facturaNPPreparadas, bool ordenaPorCodigo, bool esPedido) {
    if (conversion) {
        if (facturaNPPreparadas && esPedido)
            return QStringLiteral(
                " AND ((Cantidad >= Cantidadpreparada AND CANTIDADAFACTURAR  > 0 )) ORDER BY PALLETS ");
        if (facturaNPPreparadas) return QStringLiteral(" ORDER BY ID ");
        if (ordenaPorCodigo) return QStringLiteral(" ORDER BY IDARTICULO");
        if (esPedido) return QStringLiteral(" ORDER BY ID");
        return QStringLiteral(" ORDER BY ID ");
    }
    if (facturaNPPreparadas && esPedido) return QStringLiteral(" ORDER BY  PALLETS ");
    if (facturaNPPreparadas) return QStringLiteral(" ORDER BY ID ");
    if (ordenaPorCodigo) return QStringLiteral(" ORDER BY IDARTICULO ");
    return QStringLiteral(" ORDER BY ID ");
}

// A sales condition raises a type mismatch on a non-integer complement before any text is
// returned; purchases filter by supplier account instead.
QString CondicionComprobante(const ConsultaComprobante& c) {
    QString condicion = QStringLiteral(" WHERE TC = ") + TextoSQL(gUtil().FormatoCodigo(c.TC.trimmed(), 4)) +
                        QStringLiteral(" AND IDCOMPROBANTE = ") + TextoSQL(c.SucNroLetra.trimmed());
    if (c.Compras) return condicion + QStringLiteral(" AND CUENTA = ") + TextoSQL(c.Proveedor);
    RequiereComplementoEntero(c.IdComplemento);
    return condicion + QStringLiteral(" AND IdComplemento = ") + c.IdComplemento;
}

QString PrefijoCarga(bool compras) {
    return compras ? QStringLiteral("C_") : QStringLiteral("V_");
}

namespace {
const QString kOrdenPorId = QStringLiteral(" ORDER BY ID ");
}

QString SentenciaCabecera(const QString& prefijo, const QString& condicion) {
    return QStringLiteral("SELECT * FROM ") + prefijo + QStringLiteral("MV_CPTE  ") + condicion + kOrdenPorId;
}

// whrTareas sits between the condition and ORDER BY, so it is either empty or continues the WHERE.
QString SentenciaTareas(const QString& prefijo, const QString& condicion, const QString& whrTareas) {
    return QStringLiteral("SELECT * FROM ") + prefijo + QStringLiteral("MV_CPTETAREAS  ") + condicion +
           whrTareas + kOrdenPorId;
}

// The cola from ColaArticulos supplies the order and any extra filter.
QString SentenciaArticulos(const QString& prefijo, const QString& condicion, const QString& cola) {
    return QStringLiteral("SELECT * FROM ") + prefijo + QStringLiteral("MV_CPTEINSUMOS  ") + condicion + cola;
}

// Only rows marked 'OC' are read.
QString SentenciaOtrosConceptos(const QString& prefijo, const QString& condicion) {
    return QStringLiteral("SELECT * FROM ") + prefijo + QStringLiteral("MV_CPTE_Observ  ") + condicion +
           QStringLiteral(" AND TIPO_OBS ='OC' ") + kOrdenPorId;
}

// Only delivery-note or order origins are read, with the article code formatted to the master
// width.
QString SentenciaAplicacion(const QString& sucNroLetra, const QString& idArticulo) {
    return QStringLiteral(
               "SELECT CantidadAplicada FROM VT_V_MV_INSUMOS_APLICACION WHERE (TCO_ORIGEN = 'RM' or "
               "TCO_ORIGEN "
               "= 'NP') AND IDCOMPROBANTEORIGEN = ") +
           TextoSQL(sucNroLetra.trimmed()) + QStringLiteral(" AND IDARTICULO = ") +
           TextoSQL(gUtil().FormatoCodigo(idArticulo.trimmed(), kAnchoCodigoMaestro));
}

namespace {
// An IN list of the codes, as literals.
QString ListaCodigos(const QStringList& codigos) {
    // Each code is quoted by TextoSQL, and the codes are comma-joined inside parentheses.
    QStringList literales;
    for (const QString& c : codigos) literales << TextoSQL(c);
    return QStringLiteral("(") + literales.join(QLatin1Char(',')) + QStringLiteral(")");
}
}  // namespace

// IDUNIDAD is aliased UDBASE, the base-unit column that the article lookup's rows carry.
QString SentenciaMaestroCodigos(const QStringList& codigos) {
    return QStringLiteral("SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE IDARTICULO IN ") +
           ListaCodigos(codigos);
}

QString SentenciaTiposArticulo() {
    return QStringLiteral("SELECT IdTipo, Descripcion FROM V_TA_TipoArticulo");
}

// Only lists of type 'V' are read.
QString SentenciaListasCodigos(const QStringList& codigos) {
    return QStringLiteral(
               "SELECT IDARTICULO, IDLISTA, CONIVA FROM  VT_MA_PRECIOS_ARTICULOS WHERE TIPOLISTA = 'V' AND "
               "IDARTICULO IN ") +
           ListaCodigos(codigos);
}

// The nolock hint reads without waiting on locks, uncommitted rows included.
QString SentenciaEquivalenciasCodigos(const QStringList& codigos) {
    return QStringLiteral("SELECT * FROM  S_TA_EQUIV  with(nolock)  WHERE IdArticulo IN ") +
           ListaCodigos(codigos);
}

// LineasPorHoja uses the first row by ID.
QString SentenciaLineasPorHoja(const QString& cpteDestino, const QString& letraDestino) {
    return QStringLiteral("SELECT CANTLINEAS FROM TA_CONFIG_IMP_CPTE WHERE TC=") + TextoSQL(cpteDestino) +
           QStringLiteral(" AND LETRA=") + TextoSQL(letraDestino) + QStringLiteral(" ORDER BY ID");
}

// No row gives 9999, the same as CantLineas' default; otherwise the first column of the first row
// is read as money text and passed through EnteroPar.
std::int16_t CargaCptesAlmacen::LineasPorHoja(const QString& cpteDestino, const QString& letraDestino) {
    ado::RecordsetPtr rs;
    conexion_.AbrirRecordsetSQL(SentenciaLineasPorHoja(cpteDestino, letraDestino), rs);
    std::int16_t lineas = 9999;
    if (!rs->EOF_())
        lineas = EnteroPar<std::int16_t>(gUtil().TextoAMoneda(gUtil().ValorATexto(rs->Fields(0).Value())));
    conexion_.CerrarRecordset(rs);
    return lineas;
}

// The type's SISTEMA value from V_TA_CPTE is compared with kSistemaCompras.
bool CargaCptesAlmacen::TipoEsCompras(const QString& tc) {
    return EsIgual(conexion_.ObtieneDescripcion(QStringLiteral("V_TA_CPTE"), tc, QStringLiteral("SISTEMA"),
                                                QStringLiteral("Codigo"), 8, QString(), true, false),
                   tipo::kSistemaCompras);
}

}  // namespace qz
