/*
 * Reads what is stored about a document type on the connection given at construction: SISTEMA and
 * the sign columns from V_TA_CPTE, and the printed form's line count from TA_CONFIG_IMP_CPTE. Each
 * method opens one list, reads only its first row and closes the list before returning.
 */
#include "documents/TiposComprobanteAlmacen.h"

#include "platform/data/Ado.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LecturaSQL.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/Formatos.h"

namespace qz {

QString TiposComprobanteAlmacen::SistemaDelTipo(const QString& tc) {
    ado::RecordsetPtr rs;
    conexion_.AbrirRecordsetSQL(QStringLiteral("SELECT SISTEMA FROM V_TA_CPTE with(nolock) WHERE CODIGO = ") +
                                    CodigoSQL(conexion_, tc.trimmed(), 4),
                                rs);
    const QString sistema = rs->EOF_() ? QString() : rs->Fields(0).Text();
    conexion_.CerrarRecordset(rs);
    return sistema;
}

std::optional<SignosTipo> TiposComprobanteAlmacen::SignosDelTipo(const QString& TC) {
    ado::RecordsetPtr rs;
    conexion_.AbrirRecordsetSQL(QStringLiteral("SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO=") +
                                    CodigoSQL(conexion_, TC.trimmed(), 4),
                                rs, conexion_.Conexion(), ado::adOpenForwardOnly, ado::adLockReadOnly);
    std::optional<SignosTipo> signos;
    // On a freshly opened list BOF holds only when it has no rows, so a null list or a type
    // without a row leaves the result empty.
    if (rs && !rs->BOF()) {
        const ado::Field signo = rs->Fields(QStringLiteral("Signo"));
        // A Null Signo becomes nullopt, so it stays apart from a stored 0.
        signos = SignosTipo{signo.IsNull() ? std::nullopt : std::optional<int>(signo.Value().toInt()),
                            gUtil().ValorATexto(rs->Fields(QStringLiteral("ES")).Value())};
    }
    conexion_.CerrarRecordset(rs);
    return signos;
}

std::int16_t TiposComprobanteAlmacen::LineasDelFormulario(const QString& tc, const QString& letra) {
    const QString sql = QStringLiteral("SELECT CANTLINEAS FROM TA_CONFIG_IMP_CPTE WHERE TC=") +
                        TextoSQL(conexion_, tc) + QStringLiteral(" AND LETRA=") + TextoSQL(conexion_, letra) +
                        QStringLiteral(" ORDER BY ID");
    ado::RecordsetPtr rs = AbreLectura(conexion_, sql);
    std::int16_t lineas = 0;
    // Only the first row by ID counts; its value is read as text, parsed as an amount and narrowed
    // to int16.
    if (!rs->EOF_())
        lineas = EnteroPar<std::int16_t>(
            gUtil().TextoAMoneda(gUtil().ValorATexto(rs->Fields("CANTLINEAS").Value())));
    conexion_.CerrarRecordset(rs);
    return lineas;
}

}  // namespace qz
