/*
 * Builds the supply section of a printed document. When no task filter is set, it opens the
 * document's supply lines and adds a section heading. Each line then becomes an "IN" row of
 * fifteen columns, plus two more when gMaderera is set; the row is inserted, the server's first
 * error is shown, and the recordset moves on. The lots text of every row is gathered into one
 * string which, if not blank, closes the section as a lots row. Each step runs through ctx.Paso,
 * and ctx.Salio is checked between steps so that a stop ends the section early.
 */
#include "documents/SeriesLotes.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/Textos.h"
#include "printing/PasosComprobante.h"
#include "startup/AjustesGlobales.h"
#include "startup/Configuracion.h"
#include "startup/Formatos.h"

namespace qz {
namespace {

QString TituloInsumos(const QString& tc) {
    const QString tipo = tc.trimmed();
    // Types PR and OT list the materials still to be used; any other type lists the ones used.
    // Padding is trimmed first, so "PR  " counts as PR.
    return EsIgual(tipo, "PR") || EsIgual(tipo, "OT")
               ? QStringLiteral("Insumos - Materiales a Utilizar - Productos")
               : QStringLiteral("Insumos - Materiales Utilizados - Productos");
}

QVariant Valor(const ado::RecordsetPtr& rs, const char* columna) {
    return rs->Fields(QString::fromLatin1(columna)).Value();
}

// A field the VAT rule computes from must hold a value.
double Numero(const ado::RecordsetPtr& rs, const char* columna) {
    const QVariant v = Valor(rs, columna);
    // A null value throws instead of printing as zero, because a zero would give a wrong VAT
    // amount.
    if (EsNulo(v)) throw InvalidUseOfNullError(QString::fromLatin1(columna));
    return v.toDouble();
}

// Retail proformas may carry prices without VAT; they print with it. Each
// condition is looked at only once the earlier ones held (the settings are
// read again for every line).
bool SumaIva(const ContextoImpresion& ctx, const ado::RecordsetPtr& rs) {
    if (!EsIgual(Cfg(QStringLiteral("RETAIL")), "SI")) return false;
    if (!EsIgual(Cfg(QStringLiteral("RobaIvaProforma")), "SI")) return false;
    const QString tc = Campo(rs, QStringLiteral("TC"));
    if (!EsIgual(tc, "FP") && !EsIgual(tc, "NCFP")) return false;
    if (Campo(ctx.Documento, QStringLiteral("CondicionIva")).trimmed() != QLatin1String("1")) return false;
    const QVariant importe = Valor(rs, "Importe"), sinIva = Valor(rs, "Importe_S_IVA"),
                   alicuota = Valor(rs, "AlicIVA");
    // A missing value compares as unknown: the rule does not apply.
    if (EsNulo(importe) || EsNulo(sinIva) || EsNulo(alicuota)) return false;
    // Exact equality of the two amounts marks a price without VAT. For example, Importe 100,
    // Importe_S_IVA 100 and AlicIVA 21 give true, while an AlicIVA of 0 gives false.
    return importe.toDouble() == sinIva.toDouble() && alicuota.toDouble() > 0;
}

QString Moneda(const QString& texto) {
    return TextoSQL(FmtMoneda(texto, -1, true));
}

QString ConIva(const ado::RecordsetPtr& rs, const char* columna) {
    const double monto = Numero(rs, columna);
    // The amount plus its VAT at the line's rate. For example, 100 at AlicIVA 21 gives 100 + 100 *
    // 21 / 100 = 121.
    return Moneda(TextoMoneda(monto + monto * Numero(rs, "AlicIVA") / 100));
}

// The pairs of one "IN" row; gives the line's lots text.
QString ArmaFila(ContextoImpresion& ctx, const ado::RecordsetPtr& rs) {
    const auto vt = [&](const char* columna) { return Campo(rs, QString::fromLatin1(columna)); };
    // The column name is captured by value, so each returned lambda keeps its own column after the
    // outer call ends.
    const auto texto = [&](const char* columna) { return [&, columna] { return TextoSQL(vt(columna)); }; };
    ctx.IniciaFila(QStringLiteral("IN"));
    ctx.Par("Columna1", [&] { return TextoSQL(vt("IdArticulo").trimmed()); });
    ctx.Par("Columna2",
            [&] { return TextoSQL(gUtil().ExtraeToken(vt("Descripcion").trimmed(), QStringLiteral("'"))); });
    ctx.Par("Columna3", texto("IdUnidad"));
    ctx.Par("Columna4", texto("Cantidad"));
    bool iva = false;
    // The check runs as its own step so that a failure goes to the run's handler and iva stays
    // false. It comes before the Columna5 and Columna6 pairs, which read iva.
    ctx.Paso([&] { iva = SumaIva(ctx, rs); });
    ctx.Par("Columna5", [&] { return iva ? ConIva(rs, "Importe") : Moneda(vt("Importe")); });
    ctx.Par("Columna6", [&] { return iva ? ConIva(rs, "Total") : Moneda(vt("Total")); });
    ctx.Par("Columna7", [&] { return Moneda(vt("Importe_S_IVA")); });
    QString lotes;
    // Columna8 prints the lots text trimmed, while the caller receives it untrimmed and trims it
    // itself.
    ctx.Paso([&] {
        QString nroLote = vt("Nro_Lote");
        lotes = Cuenta_Series_Lotes(nroLote, vt("Nro_Serie"));
    });
    ctx.Par("Columna8", [&] { return TextoSQL(lotes.trimmed()); });
    ctx.Par("Columna9", [&] {
        return TextoSQL(gUtil().TextoParaSQL(gUtil().ExtraeToken(vt("Nro_Serie"), QStringLiteral("|"))));
    });
    ctx.Par("Columna10", texto("PorcDto"));
    ctx.Par("Columna11", texto("Impuestos"));
    ctx.Par("Columna12", [&] { return TextoSQL(TextoMoneda(gUtil().TextoAMoneda(vt("ControladoPor")))); });
    ctx.Par("Columna13", texto("CantidadUd"));
    ctx.Par("Columna14", texto("IdUnidadBase"));
    ctx.Par("Columna15", texto("Equiv_UDBase"));
    ctx.Par("CANTIDAD_ORIGEN", [&] { return NumeroSQL(vt("CANTIDAD_ORIGEN")); });
    if (gMaderera) {
        ctx.Par("COLUMNA16", texto("Ud_Pr"));
        ctx.Par("COLUMNA17", [&] { return NumeroSQL(vt("Importe_Ud")); });
    }
    return lotes;
}

// What the server reported about the statement just sent (the data layer
// clears its errors per statement, so an earlier one is never repeated).
void AvisaErroresConexion(ClsConexion& conexion) {
    const ado::Errors& errores = conexion.Conexion()->errors();
    // Only the first of the reported errors is shown.
    if (errores.Count() > 0) MsgBox(errores.Item(0).Description, vbOKOnly);
}

}  // namespace

void AgregaInsumos(ContextoImpresion& ctx) {
    // With a task filter set, the document prints no supply section.
    if (!ctx.FiltroTarea.trimmed().isEmpty()) return;
    QString lotesDocumento;
    ado::RecordsetPtr rs;
    if (!ctx.Paso([&] { ctx.Datos.AbreInsumos(ctx.FiltroDocumento, rs); })) return;
    if (!SinFilas(rs)) {
        AgregaTituloSeccion(ctx, TituloInsumos(ctx.TC));
        while (!ctx.Salio() && !AlFinal(rs)) {
            const QString lotes = ArmaFila(ctx, rs);
            // A stop raised while the row was built returns before the row's lots are kept or the
            // row is inserted.
            if (ctx.Salio()) return;
            // Rows are joined with a space. For example, "L1", "" and "L2" give " L1  L2", which
            // is trimmed to "L1  L2" before it prints.
            lotesDocumento += QLatin1Char(' ') + lotes.trimmed();
            // A failed insert returns without closing the recordset and without the lots row.
            if (!ctx.InsertaFila()) return;
            AvisaErroresConexion(ctx.Conexion);
            ctx.Paso([&] { rs->MoveNext(); });
        }
    }
    // On a stop the recordset is left open and no lots row is added.
    if (ctx.Salio()) return;
    ctx.Cierra(rs);
    lotesDocumento = lotesDocumento.trimmed();
    if (!lotesDocumento.isEmpty()) AgregaLineaLotes(ctx, lotesDocumento);
}

}  // namespace qz
