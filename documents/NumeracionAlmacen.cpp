#include "documents/NumeracionAlmacen.h"

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/Formatos.h"

namespace qz {

namespace {

QString Condicion(const FiltroLibros& filtro) {
    switch (filtro.por) {
        case FiltroLibros::Por::Letra:
            return QStringLiteral(" AND (LETRAs LIKE(") +
                   TextoSQL(QStringLiteral("%") + filtro.valor + QStringLiteral("%")) + QStringLiteral(")) ");
        case FiltroLibros::Por::Sucursal:
            return QStringLiteral(" AND A_SUC_DEFAULT = ") + TextoSQL(filtro.valor);
        case FiltroLibros::Por::Nada:
            break;
    }
    return QString();
}

QString DelTipo(const QString& tc) {
    return QStringLiteral(" WHERE TC = ") + TextoSQL(tc);
}

}  // namespace

QString SentenciaUltimoNumero(const QString& letra, const QString& numero, const QString& tc,
                              std::int16_t talonario, bool libroDeLaSuite) {
    return QStringLiteral(" UPDATE V_TA_CPTE SET ") + letra + QStringLiteral("_ULTIMO_NRO = ") + numero +
           QStringLiteral(" WHERE CODIGO = ") + TextoSQL(gUtil().FormatoCodigo(tc, 4)) +
           (libroDeLaSuite ? QStringLiteral(" AND TALONARIO =") : QStringLiteral(" AND TALONARIO=")) +
           QString::number(talonario);
}

QString SentenciaControlNumero(const QString& codigo, const QString& sucursal, const QString& numero,
                               const QString& letra) {
    return QStringLiteral("\r\n INSERT INTO V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA) VALUES (") +
           TextoSQL(codigo) + QStringLiteral(",") + TextoSQL(sucursal) + QStringLiteral(",") +
           TextoSQL(numero) + QStringLiteral(",") + TextoSQL(letra) + QStringLiteral(")\r\n");
}

void NumeracionAlmacen::Abre(const QString& sql, ado::RecordsetPtr& rs) {
    conexion_.AbrirRecordsetSQL(sql, rs, conexion_.Conexion(), ado::adOpenForwardOnly, ado::adLockReadOnly);
}

void NumeracionAlmacen::AbreEditable(const QString& sql, ado::RecordsetPtr& rs) {
    conexion_.AbrirRecordsetSQL(sql, rs, conexion_.Conexion(), ado::adOpenDynamic, ado::adLockOptimistic);
}

void NumeracionAlmacen::AbreLibrosFiltrados(const QString& codigo, const FiltroLibros& filtro,
                                            ado::RecordsetPtr& rs) {
    Abre(QStringLiteral("SELECT * FROM V_TA_CPTE  WHERE CODIGO = ") + TextoSQL(codigo) + QStringLiteral(" ") +
             Condicion(filtro),
         rs);
}

void NumeracionAlmacen::AbreLibrosEnOrden(const QString& codigo, const FiltroLibros& filtro,
                                          const QString& unegocio, ado::RecordsetPtr& rs) {
    if (unegocio.trimmed().isEmpty())
        return Abre(QStringLiteral("SELECT * FROM V_TA_CPTE   WHERE CODIGO = ") + TextoSQL(codigo) +
                        Condicion(filtro) + QStringLiteral(" ORDER BY TALONARIO"),
                    rs);
    Abre(QStringLiteral("SELECT * FROM V_TA_CPTE WHERE  CODIGO = ") + TextoSQL(codigo) +
             QStringLiteral(" AND UNEGOCIO = ") + TextoSQL(gUtil().FormatoCodigo(unegocio, 4)) +
             Condicion(filtro) + QStringLiteral("  ORDER BY TALONARIO"),
         rs);
}

void NumeracionAlmacen::AbreLibrosDelTipo(const QString& codigo, ado::RecordsetPtr& rs) {
    Abre(QStringLiteral("SELECT * FROM V_TA_CPTE  WHERE CODIGO = ") + TextoSQL(codigo) +
             QStringLiteral(" ORDER BY TALONARIO"),
         rs);
}

void NumeracionAlmacen::AbreLibrosDeSucursal(const QString& codigo, const QString& L, const QString& sucursal,
                                             ado::RecordsetPtr& rs) {
    Abre(QStringLiteral("Select * from v_ta_cpte  with(nolock)  where codigo = ") + TextoSQL(codigo) +
             QStringLiteral(" and ") + L + QStringLiteral("_SUC_DEFAULT = ") +
             NumeroSQL(gUtil().TextoAMoneda(sucursal)),
         rs);
}

void NumeracionAlmacen::AbreLibro(const QString& codigo, std::int16_t talonario, ado::RecordsetPtr& rs) {
    Abre(QStringLiteral("SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO = ") + TextoSQL(codigo) +
             QStringLiteral(" and Talonario = ") + QString::number(talonario),
         rs);
}

void NumeracionAlmacen::AbreTipo(const QString& codigo, ado::RecordsetPtr& rs) {
    Abre(QStringLiteral("SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO = ") + TextoSQL(codigo), rs);
}

void NumeracionAlmacen::AbreLibroEditable(const QString& codigo, std::int16_t talonario,
                                          ado::RecordsetPtr& rs) {
    AbreEditable(QStringLiteral("SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO = ") + TextoSQL(codigo) +
                     QStringLiteral(" AND TALONARIO =") + QString::number(talonario),
                 rs);
}

void NumeracionAlmacen::AbreLibroSuiteEditable(const QString& codigo, const QString& sistema,
                                               std::int16_t talonario, ado::RecordsetPtr& rs) {
    AbreEditable(QStringLiteral("SELECT * FROM TA_Comprobantes WHERE CODIGO = ") + TextoSQL(codigo) +
                     QStringLiteral(" AND SISTEMA = ") + TextoSQL(sistema.trimmed()) +
                     QStringLiteral(" AND TALONARIO = ") + QString::number(talonario),
                 rs);
}

bool NumeracionAlmacen::EsExterno(const QString& tc) {
    const QString externo =
        conexion_.ObtieneDescripcion(QStringLiteral("V_TA_CPTE"), tc, QStringLiteral("EXTERNO"),
                                     QStringLiteral("CODIGO"), 8, QString(), true, false);
    return !externo.isEmpty() && ValorLogico(externo, true);
}

void NumeracionAlmacen::AbreComprobanteGuardado(const QString& tabla, const QString& tc, const QString& clave,
                                                ado::RecordsetPtr& rs) {
    Abre(QStringLiteral("SELECT * From ") + tabla + QStringLiteral("  with(nolock) ") + DelTipo(tc) +
             QStringLiteral(" AND IDCOMPROBANTE = ") + TextoSQL(clave),
         rs);
}

void NumeracionAlmacen::AbreUltimaClave(const QString& tabla, const QString& tc, const QString& sucursal,
                                        const QString& letra, ado::RecordsetPtr& rs) {
    Abre(QStringLiteral("SELECT MAX(idcomprobante) AS ULTIMO From ") + tabla + DelTipo(tc) +
             QStringLiteral(" AND SUBSTRING(IDCOMPROBANTE,1,4)= ") + TextoSQL(sucursal) +
             QStringLiteral(" AND SUBSTRING(IDCOMPROBANTE,13,1) = ") + TextoSQL(letra),
         rs);
}

void NumeracionAlmacen::AbreUltimoNumeroOC(const QString& tc, const QString& sucursal, const QString& letra,
                                           ado::RecordsetPtr& rs) {
    Abre(QStringLiteral("SELECT MAX(NUMERO) AS ULTIMO From C_MV_CPTE  with(nolock)") + DelTipo(tc) +
             QStringLiteral(" AND SUCURSAL = ") + TextoSQL(sucursal) + QStringLiteral(" AND NUMERO < ") +
             TextoSQL(QStringLiteral("99999999")) + QStringLiteral(" AND LETRA = ") + TextoSQL(letra) +
             QStringLiteral(" "),
         rs);
}

void NumeracionAlmacen::BorraControl(const QString& tc, const QString& sucursal, const QString& numero,
                                     const QString& letra) {
    conexion_.EjecutarSQL(QStringLiteral("DELETE V_MV_CTROL_CPTE") + DelTipo(tc) +
                          QStringLiteral(" AND SUCURSAL = ") + TextoSQL(sucursal) +
                          QStringLiteral(" AND NUMERO = ") + TextoSQL(numero) +
                          QStringLiteral(" AND LETRA = ") + TextoSQL(letra));
}

}  // namespace qz
