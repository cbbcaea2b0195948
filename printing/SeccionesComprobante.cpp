#include "platform/services/LiteralesSQL.h"
#include "printing/PasosComprobante.h"

namespace qz {

void AgregaTituloSeccion(ContextoImpresion& ctx, const QString& titulo) {
    // Integer division truncates toward zero, as the heading's middle row is counted.
    const int medio = ctx.LineasSeccion / 2;
    int fila = 0;
    do {
        if (fila == medio) {
            ctx.Ejecuta(
                QStringLiteral("INSERT INTO Aux_MV_Cpte (Usuario, TC , IdComprobante , IdComplemento , "
                               "Tipo , Seccion) VALUES (") +
                ctx.ClaveEntreComillas() + QStringLiteral(",'M',") + TextoSQL(titulo) + QLatin1Char(')'));
        } else {
            AgregaLineaBlanco(ctx);
        }
        ++fila;
    } while (fila < ctx.LineasSeccion && !ctx.Salio());
}

void AgregaLineaBlanco(ContextoImpresion& ctx) {
    ctx.Ejecuta(
        QStringLiteral("INSERT INTO Aux_MV_Cpte(Usuario,TC,IdComprobante,IdComplemento,Tipo) VALUES (") +
        ctx.ClaveEntreComillas() + QStringLiteral(",'3')"));
}

void AgregaLineaLotes(ContextoImpresion& ctx, const QString& lotes) {
    ctx.Ejecuta(QStringLiteral(
                    "INSERT INTO Aux_MV_Cpte(Usuario,TC,IdComprobante,IdComplemento,Tipo,SECCION) VALUES (") +
                ctx.ClaveEntreComillas() + QStringLiteral(",'ZZ',") + TextoSQL(lotes) + QLatin1Char(')'));
}

}  // namespace qz
