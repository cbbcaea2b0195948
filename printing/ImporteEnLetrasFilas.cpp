#include "platform/services/LiteralesSQL.h"
#include "printing/PasosComprobante.h"

namespace qz {

void AgregaImporteEnLetras(ContextoImpresion& ctx) {
    // Every row written for the document so far, task filter or not, gets
    // the wording after one blank.
    ctx.Ejecuta(QStringLiteral("UPDATE AUX_MV_CPTE SET IMPORTEENLETRAS = ") +
                TextoSQL(QLatin1Char(' ') + ctx.ImporteEnLetrasDocumento) +
                QStringLiteral(" WHERE USUARIO = ") + TextoSQL(ContextoImpresion::Estacion().trimmed()) +
                QStringLiteral(" AND TC = ") + CodigoSQL(ctx.TC, 4) +
                QStringLiteral(" AND IDCOMPROBANTE = ") + TextoSQL(ctx.Comprobante()) +
                QStringLiteral(" AND IDCOMPLEMENTO = ") + ctx.Complemento);
}

}  // namespace qz
