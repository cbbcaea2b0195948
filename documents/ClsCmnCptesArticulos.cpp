// The article lines of a stored document's load: which lines are loaded and
// into which row of the articles grid, the lines of one printed sheet, the
// several-sheets warning, and each row's first columns and quantities; the
// rest of the row is RellenaFilaArticulo's (CargaFilaArticulo.h).
#include "documents/BuscaArticulo.h"
#include "documents/CantidadesOrigen.h"
#include "documents/CargaComprobante.h"
#include "documents/CargaFilaArticulo.h"
#include "documents/ClaveComprobante.h"
#include "documents/ClsCmnCptes.h"
#include "documents/ColumnasGrillasCpte.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Textos.h"
#include "startup/Configuracion.h"

namespace qz {

namespace {

// The sheets an order of `registros` lines needs at `porHoja` lines a sheet.
std::int32_t Hojas(long registros, std::int16_t porHoja) {
    return static_cast<std::int32_t>(registros / porHoja + (registros % porHoja > 0 ? 1 : 0));
}

// An order invoiced over several sheets is announced and named to the caller;
// any other load clears the names.
void ChequeaHojas(ClsCmnCptes& motor, CargaComprobante& c, ado::Recordset& rs) {
    if (c.Si([&] {
            return EsIgual(c.TC, tipo::NP) &&
                   (EsIgual(c.CpteDestino, tipo::FC) || EsIgual(c.CpteDestino, tipo::FP)) &&
                   rs.RecordCount() > c.CantLineas && c.CantLineas != 9999 && c.CantLineas != 0;
        })) {
        c.Paso([&] { motor.NPP_Cliente = TextoCampo(ConsultaCarga(c.Cabecera), "Cuenta"); });
        c.Paso([&] { motor.NPP_IDCpte = TextoCampo(ConsultaCarga(c.Cabecera), "IdComprobante"); });
        std::int32_t hojas = 0;
        c.Paso([&] { hojas = Hojas(rs.RecordCount(), c.CantLineas); });
        c.Paso([&] {
            MsgBox(QStringLiteral("Recuerde que para facturar este pedido completo necesita %1 Hojas (El "
                                  "sistema tiene configurado %2 por hoja)")
                       .arg(hojas)
                       .arg(c.CantLineas),
                   vbInformation, QStringLiteral("Aviso al operador"));
        });
        return;
    }
    if (c.Termino()) return;
    c.Paso([&] { motor.NPP_Cliente.clear(); });
    c.Paso([&] { motor.NPP_IDCpte.clear(); });
}

// A line received in full (RECEPCION -999) of an order invoiced in parts.
bool LineaRecibida(ClsCmnCptes& motor, ado::Recordset& rs) {
    const ado::Field f = rs.Fields(QStringLiteral("RECEPCION"));
    return !f.IsNull() && NumeroEstricto(f.Text().trimmed()) == -999 && !motor.NPP_Cliente.isEmpty();
}

enum class Registro { Cargar, Saltar, Limite, Fin };

// Steps 1 to 5 of a record: whether it is loaded, skipped, or the sheet is full.
Registro Admite(ClsCmnCptes& motor, CargaComprobante& c, FlexGrid& g, ado::Recordset& rs, bool& primero) {
    const auto fin = [&](Registro r) { return c.Termino() ? Registro::Fin : r; };
    if (c.Si([&] { return LineaRecibida(motor, rs); }) || c.Termino()) return fin(Registro::Saltar);
    if (c.Si([&] { return c.EstadoUnegArticulo == 2; })) primero = true;
    if (primero) {
        primero = false;
    } else if (c.Si([&] { return EsCargaDocs() && motor.ExisteEnGrid(&g, TextoCampo(rs, "IdArticulo")); }) ||
               c.Termino()) {
        return fin(Registro::Saltar);
    } else {
        c.Paso([&] { g.SetRows(g.Rows() + 1); });
    }
    c.Paso([&] { c.NroLineaCarga = EnteroPar<std::int16_t>(c.NroLineaCarga + 1.0); });
    if (c.Si([&] { return c.NroLineaCarga > c.CantLineas && c.CantLineas > 0; }))
        return fin(Registro::Limite);
    return fin(Registro::Cargar);
}

// Step 4 of the row block: the article's lookup. False when the article is
// of another business unit and the row is kept empty for the next line.
bool BuscaArticuloFila(CargaComprobante& c) {
    c.Paso([&] { c.EstadoUnegArticulo = 1; });
    c.ArticuloEncontrado = false;
    c.Paso([&] {
        QString codigo =
            gUtil().FormatoCodigo(TextoCampo(*c.Articulos, "IdArticulo").trimmed(), kAnchoCodigoMaestro);
        bool barraPrimero = false;
        QString descripcion, unidad, lote;
        double cantidad = 0, precio = 0;
        c.ArticuloEncontrado =
            BuscaArticulo(codigo, c.Articulo, true, barraPrimero, descripcion, QString(), unidad, QString(),
                          cantidad, precio, lote, QString(), c.EstadoUnegArticulo);
    });
    if (c.Si([&] {
            return c.ArticuloEncontrado && c.EstadoUnegArticulo == 2 && !EsIgual(c.CpteDestino, tipo::FP) &&
                   !EsIgual(c.CpteDestino, tipo::NCFP);
        })) {
        c.Paso([&] {
            if (c.NroLineaCarga > 0) --c.NroLineaCarga;
        });
        return false;
    }
    return !c.Termino();
}

}  // namespace

void ClsCmnCptes::CargaArticulosComprobante(CargaComprobante& c) {
    FlexGrid* grilla = nullptr;
    ado::Recordset* consulta = nullptr;
    c.Paso([&] {
        grilla = &GrillaCarga(c.MSFlexGrid2);
        consulta = &ConsultaCarga(c.Articulos);
    });
    if (!grilla || !consulta || c.Termino()) return;
    FlexGrid& g = *grilla;
    ado::Recordset& rs = *consulta;
    c.NroLineaCarga = 0;
    if (c.Si([&] { return rs.BOF(); }) || c.Termino()) return;
    bool primero = true;
    ChequeaHojas(*this, c, rs);
    for (;;) {
        bool fin = false;
        // A failed end test or move, ignored, ends the loop: going on would
        // load the same record for ever.
        if (!c.Paso([&] { fin = rs.EOF_(); }) || c.Pasos.Last() == StepResult::Ignored || fin) break;
        const Registro r = Admite(*this, c, g, rs, primero);
        if (r == Registro::Fin) return;
        if (r == Registro::Limite) break;
        if (r == Registro::Cargar) CargaFilaArticulo(c, g);
        if (c.Termino()) return;
        if (!c.Paso([&] { rs.MoveNext(); }) || c.Pasos.Last() == StepResult::Ignored) break;
    }
    if (!c.Termino()) c.Paso([&] { g.SetRows(g.Rows() + 1); });
}

void ClsCmnCptes::CargaFilaArticulo(CargaComprobante& c, FlexGrid& g) {
    using namespace colart;
    ado::Recordset& rs = *c.Articulos;
    c.Paso([&] { c.PideDepositoEnCptes = EsIgual(Cfg(QStringLiteral("PideDepositoEnCptes")), "SI"); });
    // The first line never overwrites one the grid held; a reused row is empty.
    if (c.Si([&] { return !g.TextMatrix(g.Rows() - 1, IdArticulo).trimmed().isEmpty(); }))
        c.Paso([&] { g.SetRows(g.Rows() + 1); });
    CantidadesOrigen(*this, c);
    if (!BuscaArticuloFila(c)) return;
    const std::pair<int, const char*> primeras[] = {{IdArticulo, "IdArticulo"},
                                                    {Descripcion, "Descripcion"},
                                                    {Unidad, "IdUnidad"},
                                                    {UnidadGuardada, "IdUnidad"},
                                                    {SecuenciaOrigen, "Secuencia"}};
    // The field goes into the lambda by an init-capture: clang before 16 refuses
    // to capture a structured binding.
    for (const auto& [col, campo] : primeras)
        c.Celda(g, col, [&rs, nombre = campo] { return TextoCampo(rs, nombre).trimmed(); });
    EscribeCantidadOrigen(c, g);
    c.Celda(g, UnidadEquiv, [&] { return TextoCampo(rs, "IdUnidadBase").trimmed(); });
    EscribeCantidadEquivOrigen(c, g);
    if (!c.Termino()) RellenaFilaArticulo(c, piva_);
}

}  // namespace qz
