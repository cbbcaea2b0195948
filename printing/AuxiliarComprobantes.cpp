/*
 * Fills the per-station print table for every document chosen by GeneraAuxiliarComprobantes. It
 * builds a ContextoImpresion and opens the documents with the condition from CondicionSeleccion.
 * It first clears this station's rows, then runs ImprimeDocumento on each document in turn.
 * ImprimeDocumento calls the row steps in a fixed order. Every statement goes through ctx.Paso, so
 * one handler decides whether to retry, skip or leave. After a leave, no further step, move or
 * close runs.
 */
#include "printing/AuxiliarComprobantes.h"

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/Textos.h"
#include "printing/ContextoImpresion.h"
#include "printing/PasosComprobante.h"
#include "startup/Configuracion.h"
#include "startup/Formatos.h"
#include "startup/SentenciasSQL.h"

namespace qz {
namespace {

// A complement bound written as the number it holds.
QString NumeroDeTexto(const QString& texto) {
    // The bound goes in with up to 15 significant digits, so 3 is written as "3".
    return QString::number(ValorNumerico(texto), 'g', 15);
}

void BorraAuxiliarEstacion(ContextoImpresion& ctx) {
    // Only rows carrying this station's text are removed, so other stations' print jobs stay.
    ctx.Paso([&] { ctx.Filas.BorraFilasEstacion(ContextoImpresion::Estacion()); });
}

// Key texts and condition of the document the recordset stands on.
void TomaClave(ContextoImpresion& ctx) {
    // The same 4/8/1 split is used for the rows' key. The condition is built last, because it
    // reads Comprobante(), which joins these three.
    const QString id = Campo(ctx.Documento, QStringLiteral("IdComprobante")).trimmed();
    ctx.Sucursal = id.mid(0, 4);
    ctx.Numero = id.mid(4, 8);
    ctx.Letra = id.mid(12, 1);
    ctx.Complemento = Campo(ctx.Documento, QStringLiteral("IdComplemento"));
    ctx.FiltroDocumento = CondicionDocumento(ctx.Conexion, ctx.TC, ctx.Comprobante(), ctx.Complemento);
}

bool ImprimePendientes(const ContextoImpresion& ctx) {
    // Both tests ignore case, so a type of "rm" with RETAIL "si" also prints pending supplies.
    return EsIgual(ctx.TC, "RM") && EsIgual(Cfg(QStringLiteral("RETAIL")), "SI");
}

void ImprimeDocumento(ContextoImpresion& ctx) {
    // Each step runs its own statements under the run's handler.
    using Paso = void (*)(ContextoImpresion&);
    CalculaImporteEnLetras(ctx);
    // When the key cannot be taken, none of the row steps runs for this document.
    if (!ctx.Paso([&] { TomaClave(ctx); })) return;
    for (Paso paso : {AgregaEncabezado, AgregaTareas, AgregaInsumos}) {
        // Salio is checked before every step, so once a step leaves the run, the later ones are
        // not tried.
        if (ctx.Salio()) return;
        paso(ctx);
    }
    bool pendientes = false;
    // A failure here that is passed over leaves pendientes false, so the pending-supply rows are
    // skipped.
    ctx.Paso([&] { pendientes = ImprimePendientes(ctx); });
    if (pendientes && !ctx.Salio()) AgregaInsumosPendientes(ctx);
    for (Paso paso : {AgregaOtrosConceptos, AgregaPieDePagina, AgregaImporteEnLetras}) {
        if (ctx.Salio()) return;
        paso(ctx);
    }
}

}  // namespace

QString CondicionSeleccion(const QString& tc, const QString& sucursalDesde, const QString& numeroDesde,
                           const QString& letraDesde, const QString& idComplementoDesde,
                           const QString& sucursalHasta, const QString& numeroHasta,
                           const QString& letraHasta, const QString& idComplementoHasta,
                           const QString& listaId, const QString& listaIdComprobante) {
    // The lists are built by the callers as SQL (quoted numbers, ids) and go in as they stand.
    const QString delTipo = QStringLiteral(" WHERE TC = ") + TextoSQL(tc);
    // The number list wins even if it is only blanks. The id list is used only when it holds more
    // than blanks.
    if (!listaIdComprobante.isEmpty())
        return delTipo + QStringLiteral(" AND IdComprobante IN ( ") + listaIdComprobante + QLatin1Char(')');
    if (!listaId.trimmed().isEmpty())
        return delTipo + QStringLiteral(" AND ID IN(") + listaId + QLatin1Char(')');

    // For example, "0001" + "00001234" + "A" gives "000100001234A" as the lower bound.
    const QString desde = (sucursalDesde + numeroDesde + letraDesde).trimmed();
    const QString hasta = (sucursalHasta + numeroHasta + letraHasta).trimmed();
    QString tope;
    if (!desde.isEmpty() || !hasta.isEmpty()) {
        // Only the first document given: the range is that one document.
        const bool soloDesde = hasta.isEmpty();
        tope = QStringLiteral(" AND IDCOMPROBANTE <= ") + TextoSQL(soloDesde ? desde : hasta) +
               QStringLiteral(" AND IDCOMPLEMENTO <= ") +
               NumeroDeTexto(soloDesde ? idComplementoDesde : idComplementoHasta);
    }
    return delTipo + QStringLiteral(" AND IDCOMPROBANTE >= ") + TextoSQL(desde) +
           QStringLiteral(" AND IDCOMPLEMENTO >= ") + idComplementoDesde + tope;
}

void GeneraAuxiliarComprobantes(QString& tc, QString& sucursalDesde, QString& numeroDesde,
                                QString& letraDesde, QString& idComplementoDesde, std::int16_t& lineasSeccion,
                                QString& sucursalHasta, QString& numeroHasta, QString& letraHasta,
                                QString& idComplementoHasta, QString& listaId, QString& listaIdComprobante,
                                QString& filtroTarea) {
    // The context gets the type as passed, and ctx.TC is overwritten once the type is put in its
    // stored form. The rows carry that stored form.
    ContextoImpresion ctx(gConexion(), tc, lineasSeccion, filtroTarea);
    // If this fails and is passed over, the flag stays false.
    ctx.Paso([&] { ctx.OcultaImportesOT = EsIgual(Cfg(QStringLiteral("NoMostrarImportesEnOT")), "SI"); });
    tc = gUtil().FormatoCodigo(tc, 4);
    ctx.TC = tc;
    const QString condicion =
        CondicionSeleccion(tc, sucursalDesde, numeroDesde, letraDesde, idComplementoDesde, sucursalHasta,
                           numeroHasta, letraHasta, idComplementoHasta, listaId, listaIdComprobante);
    // If this opening fails, Documento stays empty, and SinFilas then ends the walk at once.
    ctx.Paso([&] { ctx.Datos.AbreComprobantes(condicion, ctx.Documento); });
    // The old rows are cleared before any new row is written, including when no document matches.
    BorraAuxiliarEstacion(ctx);
    if (ctx.Salio()) return;
    while (!SinFilas(ctx.Documento) && !AlFinal(ctx.Documento) && !ctx.Salio()) {
        ImprimeDocumento(ctx);
        ctx.Paso([&] { ctx.Documento->MoveNext(); });
    }
    // After a leave, the recordset is not closed and gCamposValores is not cleared here.
    if (ctx.Salio()) return;
    ctx.Cierra(ctx.Documento);
    gCamposValores.clear();
}

}  // namespace qz
