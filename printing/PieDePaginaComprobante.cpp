#include "platform/services/LiteralesSQL.h"
#include "printing/PasosComprobante.h"

namespace qz {

void AgregaPieDePagina(ContextoImpresion& ctx) {
    if (!ctx.FiltroTarea.isEmpty()) return;
    ado::RecordsetPtr& rs = ctx.Observaciones;
    if (!ctx.Abre(QStringLiteral("SELECT * FROM V_MV_CPTE_Observ ") + ctx.FiltroDocumento +
                      QStringLiteral(" AND (Tipo_Obs = 'PP')"),
                  rs))
        return;
    // Without a footer observation there is no footer row; of several the first prints.
    if (SinFilas(rs)) return;
    QString pie;
    if (!ctx.Paso([&] { pie = Campo(rs, QStringLiteral("Observacion")); })) return;
    ctx.Ejecuta(QStringLiteral("INSERT INTO Aux_MV_Cpte (Usuario,TC,IdComprobante,IdComplemento,Tipo,"
                               "PieDePagina) VALUES (") +
                ctx.ClaveEntreComillas() + QStringLiteral(",'',") + TextoSQL(pie) + QLatin1Char(')'));
}

}  // namespace qz
