#include "platform/services/LiteralesSQL.h"
#include "platform/services/Textos.h"
#include "printing/PasosComprobante.h"
#include "startup/Formatos.h"
#include "startup/SentenciasSQL.h"

namespace qz {
namespace {

// Where a task line's remark and amounts come from.
struct OrigenTareas {
    const char* remark;
    bool conImportes;  // planned tasks carry rates and totals, daily entries "0"
    const char* minutos;
};
const OrigenTareas kPlanificadas{"descripcionadicional", true, "Horas"};
const OrigenTareas kDiarios{"Observaciones", false, "Minutos"};

QString TituloTareas(const QString& tc) {
    const QString tipo = tc.trimmed();
    return EsIgual(tipo, "PR") || EsIgual(tipo, "OT") ? QStringLiteral("Detalles de Tareas a Realizar")
                                                      : QStringLiteral("Detalles de Tareas Realizadas");
}

// The description alone, or a rich-text block with the remark under it. The
// remark is the stored text; its literal is made here, once, so that an
// apostrophe in it (RTF's "\'" escapes too) cannot end the literal.
QString Descripcion(const QString& descripcion, const QString& remark) {
    if (remark.trimmed().isEmpty()) return TextoSQL(descripcion.trimmed());
    return TextoSQL(QStringLiteral("{\\rtf1\\ansi\\deff0 ") + descripcion.trimmed() +
                    QStringLiteral("\r\n ") + remark);
}

QString Horas(const ContextoImpresion& ctx, const QString& minutos) {
    // The type as formatted, untrimmed: a code padded past "OT" shows its hours.
    if (EsIgual(ctx.TC, "OT") && ctx.OcultaImportesOT) return TextoSQL(QStringLiteral("      "));
    return TextoSQL(MinutosAHora(NumeroEstricto(minutos)));
}

QString Importe(const ado::RecordsetPtr& rs, const char* columna) {
    return TextoSQL(FmtMoneda(Campo(rs, QString::fromLatin1(columna)), -1, true));
}

// One "TA" row; each value is a statement of its own, so that a value passed
// over after a failure leaves its column to the table's default.
void AgregaFila(ContextoImpresion& ctx, const ado::RecordsetPtr& rs, const OrigenTareas& origen) {
    ctx.IniciaFila(QStringLiteral("TA"));
    const auto par = [&](const char* columna, auto valor) {
        ctx.Paso([&] { gCamposValores.push_back({QString::fromLatin1(columna), valor()}); });
    };
    par("Columna1", [&] { return TextoSQL(Campo(rs, QStringLiteral("IdTarea")).trimmed()); });
    par("Columna2", [&] {
        return Descripcion(Campo(rs, QStringLiteral("Descripcion")),
                           Campo(rs, QString::fromLatin1(origen.remark)));
    });
    par("Columna3", [] { return TextoSQL(QStringLiteral(" ")); });
    par("Columna4", [&] { return Horas(ctx, Campo(rs, QString::fromLatin1(origen.minutos))); });
    const QString cero = TextoSQL(QStringLiteral("0"));
    par("Columna5", [&] { return origen.conImportes ? Importe(rs, "ValorHora") : cero; });
    par("Columna6", [&] { return origen.conImportes ? Importe(rs, "Total") : cero; });
    par("Columna7", [&] { return origen.conImportes ? Importe(rs, "valorHora_S_Iva") : cero; });
    ctx.InsertaFila();
}

void AgregaFilas(ContextoImpresion& ctx, ado::RecordsetPtr& rs, const OrigenTareas& origen) {
    while (!ctx.Salio() && !AlFinal(rs)) {
        AgregaFila(ctx, rs, origen);
        ctx.Paso([&] { rs->MoveNext(); });
    }
}

}  // namespace

void AgregaTareas(ContextoImpresion& ctx) {
    const bool unaTarea = !ctx.FiltroTarea.trimmed().isEmpty();
    ado::RecordsetPtr rs;
    ctx.Paso([&] { ctx.Datos.AbreTareas(ctx.FiltroDocumento, ctx.FiltroTarea, rs); });
    if (ctx.Salio()) return;
    if (!SinFilas(rs)) {
        AgregaTituloSeccion(ctx, TituloTareas(ctx.TC));
        AgregaFilas(ctx, rs, kPlanificadas);
    } else if (unaTarea) {
        // The task was not planned: its daily work is printed instead.
        ctx.Paso([&] { ctx.Datos.AbreDiariosTarea(ctx.FiltroDocumento, ctx.FiltroTarea, rs); });
        if (ctx.Salio()) return;
        AgregaTituloSeccion(ctx, TituloTareas(ctx.TC));
        AgregaFilas(ctx, rs, kDiarios);
    }
    ctx.Cierra(rs);
}

}  // namespace qz
