/*
 * Works out how much of the loaded article line later documents already took (CantAplicada) and
 * how much is pending (CantPendiente), then writes the quantity columns of the grid's last row
 * from them. CantidadesOrigen picks one rule by document type, purchase flag and the header's
 * delivery run, so it must run before the two writers. Every read runs as a Paso or Si of the
 * shared error answer. Termino follows the tests because Si also returns false once the load has
 * ended.
 */
#include "documents/CantidadesOrigen.h"

#include <QCoreApplication>
#include <optional>

#include "documents/CargaCptesAlmacen.h"
#include "documents/ClaveComprobante.h"
#include "documents/ClsCmnCptes.h"
#include "documents/ColumnasGrillasCpte.h"
#include "documents/NumeroCelda.h"
#include "documents/ProgramasSuite.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/Textos.h"

namespace qz {

namespace {

// A Null or non-numeric Cantidad throws, failing the caller's step.
double CantidadLinea(CargaComprobante& c) {
    return NumeroCampo(*c.Articulos, "Cantidad");
}

// The header's delivery run; a Null one matches no rule.
std::optional<double> Reparto(CargaComprobante& c) {
    const ado::Field f = ConsultaCarga(c.Cabecera).Fields(QStringLiteral("IdReparto"));
    if (f.IsNull()) return std::nullopt;
    return ValorNumerico(f.Text());
}

// A Null run equals neither -1 nor 0, so no run rule applies and both quantities stay 0.
bool RepartoEs(CargaComprobante& c, double valor) {
    const std::optional<double> r = Reparto(c);
    return r && *r == valor;
}

// Pending never exceeds the line quantity: a line of 10 with 12 pending becomes 10.
void Tope(CargaComprobante& c) {
    c.Paso([&] {
        const double cantidad = CantidadLinea(c);
        if (c.CantPendiente > cantidad) c.CantPendiente = cantidad;
    });
}

// What is still to deliver of the article, capped, and the rest as applied.
void PendienteDeReparto(ClsCmnCptes& motor, CargaComprobante& c) {
    c.Paso([&] {
        c.CantPendiente = motor.CantRepartoPend(c.TC, c.SucNroLetra, TextoCampo(*c.Articulos, "IdArticulo"));
    });
    Tope(c);
    // A quantity of 10 with 4 still to deliver gives 6 applied.
    c.Paso([&] { c.CantAplicada = CantidadLinea(c) - c.CantPendiente; });
}

bool EsTipo(const QString& tc, const QString& a, const QString& b) {
    return EsIgual(tc, a) || EsIgual(tc, b);
}

// An order or delivery note with partial deliveries.
void ReglaEntregaParcial(ClsCmnCptes& motor, CargaComprobante& c) {
    // Run -1 takes the engine's pending quantity, and the delivered amount comes back through
    // entregado.
    if (c.Si([&] { return RepartoEs(c, -1); })) {
        double entregado = 0;
        c.Paso([&] {
            c.CantPendiente = motor.CantRepartoPend(c.TC, c.SucNroLetra,
                                                    TextoCampo(*c.Articulos, "IdArticulo"), &entregado);
        });
        // A returned quantity of a delivery note: nothing was delivered of it.
        if (c.Si([&] { return EsIgual(c.TC, tipo::RM) && CantidadLinea(c) < 0 && c.CantPendiente == 0; })) {
            // Pending becomes the negative line quantity, so the returned amount stays on the row.
            c.Paso([&] { c.CantAplicada = 0; });
            c.Paso([&] { c.CantPendiente = CantidadLinea(c); });
        } else if (c.Si([&] { return EsCargaDocs(); })) {
            // The document-entry program applies what was delivered, uncapped.
            c.Paso([&] { c.CantAplicada = entregado; });
        } else {
            Tope(c);
            c.Paso([&] { c.CantAplicada = CantidadLinea(c) - c.CantPendiente; });
        }
        return;
    }
    // A false from Si can also mean the load ended, so the view query is not reached after that.
    if (c.Termino()) return;
    // The view's first row is read without a test: a line without one fails.
    ado::RecordsetPtr aplicacion;
    c.Paso([&] {
        // Otherwise only the applied quantity is read, from the application query for this
        // document and article; pending stays 0.
        gConexion().AbrirRecordsetSQL(
            SentenciaAplicacion(gConexion(), c.SucNroLetra, TextoCampo(*c.Articulos, "IdArticulo")),
            aplicacion);
    });
    c.Paso([&] {
        c.CantAplicada = gUtil().TextoAMoneda(TextoCampo(ConsultaCarga(aplicacion), "CantidadAplicada"));
    });
    c.Paso([&] { gConexion().CerrarRecordset(aplicacion); });
    c.Paso([] { QCoreApplication::processEvents(); });
}

// An invoice: the stored quantity, or what is still to deliver of a delivery run.
void ReglaFactura(ClsCmnCptes& motor, CargaComprobante& c) {
    // Pending starts as the stored quantity; run -1 replaces it and sets applied.
    c.Paso([&] { c.CantPendiente = CantidadLinea(c); });
    if (c.Si([&] { return RepartoEs(c, -1); })) PendienteDeReparto(motor, c);
}

// A prepared order: the prepared quantity is applied.
void ReglaPreparado(CargaComprobante& c) {
    // A quantity of 10 with 7 prepared gives pending 3 and applied 7.
    if (c.Si([&] { return !CampoNulo(*c.Articulos, "Cantidadpreparada"); })) {
        c.Paso([&] { c.CantPendiente = CantidadLinea(c) - NumeroCampo(*c.Articulos, "Cantidadpreparada"); });
        Tope(c);
        c.Paso([&] { c.CantAplicada = NumeroCampo(*c.Articulos, "Cantidadpreparada"); });
    } else {
        c.Paso([&] { c.CantPendiente = CantidadLinea(c); });
    }
}

// Outside a delivery run: what is to invoice, else what is prepared.
void ReglaSinReparto(CargaComprobante& c) {
    const auto aFacturar = [&] {
        return gUtil().TextoAMoneda(TextoCampo(*c.Articulos, "CANTIDADAFACTURAR"));
    };
    // A quantity of 10 with 4 to invoice and 7 prepared gives applied 6 and pending 3; with
    // nothing to invoice, the line falls to the prepared rule.
    if (c.Si([&] { return !CampoNulo(*c.Articulos, "Cantidadpreparada") && aFacturar() > 0; })) {
        c.Paso([&] { c.CantAplicada = CantidadLinea(c) - aFacturar(); });
        c.Paso([&] { c.CantPendiente = CantidadLinea(c) - NumeroCampo(*c.Articulos, "Cantidadpreparada"); });
    } else if (c.Si([&] { return !CampoNulo(*c.Articulos, "Cantidadpreparada"); })) {
        ReglaPreparado(c);
    } else {
        c.Paso([&] { c.CantPendiente = CantidadLinea(c); });
        c.Paso([&] { c.CantAplicada = 0; });
    }
}

}  // namespace

bool EsCargaDocs() {
    return EsProgramaEnCurso(gProgramasSuite().CargaDocumentos);
}

// Both values are reset first, so purchases and lines no rule matches leave 0.
void CantidadesOrigen(ClsCmnCptes& motor, CargaComprobante& c) {
    c.CantAplicada = 0;
    c.CantPendiente = 0;
    const QString tc = c.TC.trimmed();
    if (c.Si([&] {
            return !c.Compras && EsTipo(tc, tipo::RM, tipo::NP) && c.EntregaParcialRemito &&
                   !c.DescargaStockRemitos;
        }))
        return ReglaEntregaParcial(motor, c);
    if (c.Termino()) return;
    if (c.Si([&] { return !c.Compras && EsTipo(tc, tipo::FP, tipo::FC); })) return ReglaFactura(motor, c);
    // Purchase documents stop here.
    if (c.Termino() || c.Si([&] { return c.Compras; }) || c.Termino()) return;
    // Every run -1 header without stock discharge returns here, so the prepared-order rule below
    // only runs when DescargaStockRemitos is on.
    if (c.Si([&] { return RepartoEs(c, -1) && !c.DescargaStockRemitos; }))
        return PendienteDeReparto(motor, c);
    if (c.Termino()) return;
    if (c.Si([&] { return RepartoEs(c, -1) && EsIgual(c.TC, tipo::PR); })) return ReglaPreparado(c);
    if (c.Termino()) return;
    if (c.Si([&] { return RepartoEs(c, 0); })) ReglaSinReparto(c);
}

void EscribeCantidadOrigen(CargaComprobante& c, FlexGrid& g) {
    using colart::Cantidad;
    // Nothing here turns negative mode off again.
    if (c.Si([&] { return EsIgual(c.TC, tipo::RM) && EsTipo(c.CpteDestino, tipo::NC, tipo::NCFP); }))
        c.Paso([&] { c.InvierteSigno = true; });
    if (c.Si([&] { return c.InvierteSigno; })) {
        // A quantity of 10 with 4 applied makes applied -4 and the cell -10 - (-4) = -6, with no
        // zero clamp.
        c.Paso([&] { c.CantAplicada = -c.CantAplicada; });
        c.Celda(g, Cantidad, [&] { return NumeroCelda(-CantidadLinea(c) - c.CantAplicada); });
        return;
    }
    if (c.Termino()) return;
    // The document-entry program shows the pending quantity, the others the quantity less what was
    // applied; an ignored failure of the return test below counts as yes and keeps the sign.
    if (c.Si([&] { return EsCargaDocs(); }))
        c.Celda(g, Cantidad, [&] { return NumeroCelda(c.CantPendiente); });
    else
        c.Celda(g, Cantidad, [&] { return NumeroCelda(CantidadLinea(c) - c.CantAplicada); });
    // Below 0 shows "0", but a returned quantity of a delivery note keeps its sign.
    if (c.Si([&] { return gUtil().TextoAMoneda(g.TextMatrix(g.Rows() - 1, Cantidad)) < 0; }) &&
        !c.Si([&] { return EsIgual(c.TC, tipo::RM) && CantidadLinea(c) < 0 && c.CantAplicada == 0; }) &&
        !c.Termino())
        c.Celda(g, Cantidad, [] { return QStringLiteral("0"); });
}

void EscribeCantidadEquivOrigen(CargaComprobante& c, FlexGrid& g) {
    // The document-entry program writes the pending quantity; the others copy CantidadUd's trimmed
    // text.
    if (c.Si([&] { return EsCargaDocs(); }))
        c.Celda(g, colart::CantidadEquiv, [&] { return NumeroCelda(c.CantPendiente); });
    else
        c.Celda(g, colart::CantidadEquiv, [&] { return TextoCampo(*c.Articulos, "CantidadUd").trimmed(); });
}

}  // namespace qz
