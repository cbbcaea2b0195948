#include "platform/services/ClsConexion.h"
#include "platform/services/LiteralesSQL.h"
#include "printing/PasosComprobante.h"

namespace qz {

void AgregaEncabezado(ContextoImpresion& ctx) {
    if (!ctx.FiltroTarea.isEmpty()) return;
    ado::RecordsetPtr& rs = ctx.Observaciones;
    if (!ctx.Abre(QStringLiteral("SELECT * FROM V_MV_CPTE_Observ ") + ctx.FiltroDocumento +
                      QStringLiteral(" AND Tipo_Obs = 'EN' "),
                  rs))
        return;
    // Only the first header observation prints; without one the header holds ".".
    QString encabezado = QStringLiteral(".");
    if (!ctx.Paso([&] {
            if (!SinFilas(rs)) encabezado = Campo(rs, QStringLiteral("Observacion"));
        }))
        return;
    ctx.Ejecuta(QStringLiteral("INSERT INTO Aux_MV_Cpte (Usuario,TC,IdComprobante,IdComplemento,Tipo,"
                               "Encabezado ) VALUES (") +
                ctx.ClaveEntreComillas() + QStringLiteral(",'',") + TextoSQL(encabezado) + QLatin1Char(')'));
}

}  // namespace qz
