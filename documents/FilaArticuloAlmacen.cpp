/*
 * Runs FilaArticuloAlmacen's two single-value look-ups through ClsConexion::ObtieneDescripcion
 * with a text key. It also builds, without running it, the query for a price list's CONIVA flag.
 */
#include "documents/FilaArticuloAlmacen.h"

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"

namespace qz {

namespace {
// The key type of both look-ups: a text.
constexpr int kClaveTexto = 8;
}  // namespace

QString FilaArticuloAlmacen::DescripcionTipoArticulo(const QString& idTipo) {
    return conexion_.ObtieneDescripcion(QStringLiteral("V_TA_TipoArticulo"), idTipo,
                                        QStringLiteral("Descripcion"), QStringLiteral("IdTipo"), kClaveTexto,
                                        QString(), true, false);
}

QString FilaArticuloAlmacen::MarcaPideMedidas(const QString& idArticulo) {
    return conexion_.ObtieneDescripcion(QStringLiteral("V_MA_ARTICULOS"), idArticulo,
                                        QStringLiteral("PIDEMEDIDAS"), QStringLiteral("IDARTICULO"),
                                        kClaveTexto, QString(), true, false);
}

// Only rows with TIPOLISTA 'V' match. The list code is formatted to width 4 before quoting; the
// article is quoted as given.
QString SentenciaListaConIVA(const ClsConexion& cn, const QString& idArticulo, const QString& idLista) {
    return QStringLiteral("SELECT CONIVA FROM  VT_MA_PRECIOS_ARTICULOS WHERE IDARTICULO = ") +
           TextoSQL(cn, idArticulo) + QStringLiteral(" AND IDLISTA = ") +
           TextoSQL(cn, gUtil().FormatoCodigo(idLista, 4)) + QStringLiteral(" AND TIPOLISTA = 'V'");
}

}  // namespace qz
