// The steps of one loaded article row after its quantity columns, in the
// order the load runs them: unit price and price with VAT, discount, list,
// on-loan mark and deposit; the article's master data; coefficient, base unit
// and presentation; cost, taxes and totals with the price-list test; lots and
// origin; exempt mark, VAT rate and visible total (or the purchase prices);
// quantity still to apply and document number; wood mode; the row's units.
// The last write of a cell wins: several cells are written twice.
#include "documents/CargaFilaArticulo.h"

#include "documents/CantidadesOrigen.h"
#include "documents/ColumnasGrillasCpte.h"
#include "documents/FilaArticulo.h"
#include "documents/FilaArticuloAlmacen.h"
#include "documents/LeidosCarga.h"
#include "documents/NumeroCelda.h"
#include "documents/Stock.h"
#include "documents/ast.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Textos.h"
#include "startup/AjustesGlobales.h"
#include "startup/Configuracion.h"
#include "startup/Formatos.h"

namespace qz {

namespace {

using namespace colart;

// The text of cells that do not apply in wood mode.
constexpr long kBlanco = 0xFFFFFF;

class Fila {
public:
    Fila(CargaComprobante& c, double piva)
        : c_(c), piva_(piva), g_(*c.MSFlexGrid2), l_(*c.Articulos), h_(*c.Cabecera), almacen_(gConexion()) {}

    void Completa() {
        Precios();
        if (!c_.EsCompras) Venta();
        Maestro();
        Unidades();
        Importes();
        if (!EsIgual(c_.TC.trimmed(), "NP")) Lotes();
        Celda(EsExento, [&] { return Marca(l_, "Exento"); });
        if (c_.EsCompras)
            Compra();
        else
            AlicuotaYTotal();
        Celda(RestoPorAplicar, [&] { return RestoPorAplicarTexto(); });
        Celda(NroCpteCargado, [&] { return c_.SucNroLetra.trimmed(); });
        if (!c_.EsCompras && gMaderera) Madera();
        c_.Paso([&] { g_.SetRow(g_.Rows() - 1); });
        c_.Paso([&] {
            stock::EquivalenciaLeida leida;
            if (c_.Leidos)
                leida = [l = c_.Leidos.get()](const QString& articulo, const QString& de, const QString& a) {
                    return l->Equivalencia(articulo, de, a);
                };
            stock::RecalculaUnidadesFilaConEquivalencias(g_, leida);
        });
    }

private:
    QVariant Valor(ado::Recordset& rs, const char* campo) {
        return rs.Fields(QString::fromLatin1(campo)).Value();
    }
    // The null-safe text of a field, as stored and trimmed.
    QString Crudo(ado::Recordset& rs, const char* campo) { return TextoCampo(rs, campo); }
    QString Texto(ado::Recordset& rs, const char* campo) { return Crudo(rs, campo).trimmed(); }
    QString Marca(ado::Recordset& rs, const char* campo) {
        const QVariant v = Valor(rs, campo);
        return !v.isNull() && v.isValid() && VerdadCampo(v) ? QStringLiteral("-1") : QStringLiteral("0");
    }
    // An amount of the line: converted by the header's rate, or as stored.
    QString Importe(const char* campo) {
        if (!c_.ConvertirMoneda) return Texto(l_, campo);
        return NumeroCelda(ProductoTextos(Crudo(l_, campo), Crudo(h_, "Cotizacion")));
    }
    int FilaActual() const { return g_.Rows() - 1; }
    void Celda(int col, const std::function<QString()>& valor) { c_.Celda(g_, col, valor); }
    QString Leida(int col) const { return g_.TextMatrix(FilaActual(), col); }
    // A cell made current and its text turned white.
    void Blanquea(int fila, int col) {
        c_.Paso([&] {
            g_.SetCol(col);
            g_.SetRow(fila);
            g_.SetCellForeColor(kBlanco);
        });
    }

    // Unit price, and the price with VAT of a non-exempt line on a letter "B" invoice.
    void Precios() {
        Celda(colart::Importe, [&] { return Importe("Importe"); });
        if (!c_.Si([&] { return !CampoNulo(l_, "Exento") && !VerdadCampo(Valor(l_, "Exento")); })) return;
        QString condicion, letra;
        c_.Paso([&] { condicion = ClaveCarga(c_.Leidos.get(), QStringLiteral("CONDIVA")); });
        c_.Paso([&] {
            QString cuenta = Crudo(h_, "CondicionIva");
            letra = ast::LetraComprobante(condicion, cuenta);
        });
        if (c_.Si([&] { return letra == QLatin1String("B"); }))
            Celda(PrecioConIVA, [&] { return Importe("Importe"); });
    }

    // Discount, list, on-loan mark and deposit of a sales-side line.
    void Venta() {
        Celda(PorcDto, [&] { return Texto(l_, "PorcDto"); });
        Celda(ListaPrecio, [&] { return Texto(l_, "IdLista"); });
        Celda(EnComodato, [&] { return MarcaEnComodato(Texto(h_, "EnComodato")); });
        if (c_.PideDepositoEnCptes) Celda(Deposito, [&] { return Texto(l_, "IdDeposito"); });
    }

    // The article's lookup into the load's master recordset, closed at the end.
    void Maestro() {
        ado::RecordsetPtr& rs = c_.Articulo;
        bool hallado = false;
        c_.Paso([&] {
            std::int16_t modo = 1;
            hallado = BuscaArticuloCarga(c_.Leidos.get(),
                                         gUtil().FormatoCodigo(Texto(l_, "IdArticulo"), kAnchoCodigoMaestro),
                                         rs, modo);
        });
        if (hallado && rs && !c_.Termino()) DatosMaestro(*rs);
        c_.Paso([&] { gConexion().CerrarRecordset(rs); });
    }

    void DatosMaestro(ado::Recordset& m) {
        Celda(PideSerie, [&] { return MarcaTextoVacio(Valor(m, "UsaSerie")); });
        Celda(PideLote, [&] { return MarcaTextoVacio(Valor(m, "UsaLote")); });
        if (c_.Si([&] { return gAsignacionAutomaticaDeLoteING; }))
            Celda(PideLote, [] { return QStringLiteral("-1"); });
        Celda(Perecedero, [&] { return MarcaTextoVacio(Valor(m, "Perecedero")); });
        Celda(Coeficiente, [] { return QStringLiteral("1"); });
        Celda(TipoCoeficiente, [] { return QStringLiteral("*"); });
        Celda(PideTalle, [&] { return MarcaNuloEsNo(Valor(m, "UsaTalle")); });
        Celda(PideEquivalencia, [&] { return MarcaNuloEsNo(Valor(m, "PideEquivalencia")); });
        Celda(Pesable, [&] { return MarcaNuloEsNo(Valor(m, "Pesable")); });
        Celda(Presentacion, [&] { return Texto(m, "Presentacion"); });
        Celda(CodigoBarras, [&] { return Texto(m, "CodigoBarra"); });
        Celda(DescripcionTipo, [&] {
            const QString tipo = Crudo(m, "IdTipo");
            if (c_.Leidos)
                if (const std::optional<QString> leida = c_.Leidos->DescripcionTipo(tipo)) return *leida;
            return almacen_.DescripcionTipoArticulo(tipo);
        });
        Celda(CuentaContable, [&] { return Texto(m, "cuentacontable"); });
        // The article's VAT rate; a zero rate (or one that is no number,
        // when the failure is ignored) gives the general rate.
        Celda(TasaIVA, [&] { return Crudo(m, "TasaIVA"); });
        if (c_.Si([&] { return NumeroEstricto(Leida(TasaIVA)) == 0; }))
            Celda(TasaIVA, [&] { return NumeroCelda(piva_); });
    }

    // Coefficient, base unit and the line's own presentation.
    void Unidades() {
        const char* equivalencia = c_.EsCompras ? "Equiv_UDBase" : "CantidadUd";
        if (c_.Si([&] { return CampoNulo(l_, equivalencia); }))
            Celda(Coeficiente, [] { return QStringLiteral("1"); });
        else if (c_.Si([&] { return UnidadesDifieren(Valor(l_, "IdUnidadBase"), Valor(l_, "IdUnidad")); }))
            Celda(Coeficiente, [&] { return Texto(l_, equivalencia); });
        if (c_.Si([&] { return !CampoNulo(l_, "IdUnidadBase"); }))
            Celda(UnidadBase, [&] { return Texto(l_, "IdUnidadBase"); });
        else
            Celda(UnidadBase, [&] { return Leida(Unidad); });
        if (c_.Si([&] { return !CampoNulo(l_, "Presentacion"); }))
            Celda(Presentacion, [&] { return Texto(l_, "Presentacion"); });
    }

    // Cost, price without VAT, taxes, fuel tax and total; then, on a sales
    // list without conversion, the list's VAT test.
    void Importes() {
        Celda(CostoUnitario, [&] { return Importe("Costo"); });
        Celda(PrecioSinIVA, [&] { return Importe("Importe_S_IVA"); });
        Celda(Impuestos, [&] { return Importe("Impuestos"); });
        Celda(ITC, [&] {
            if (!c_.ConvertirMoneda) return Texto(l_, "iTC");
            return NumeroCelda(gUtil().TextoAMoneda(Crudo(l_, "iTC")) *
                               NumeroEstricto(Crudo(h_, "Cotizacion")));
        });
        Celda(Total, [&] { return Importe("Total"); });
        if (c_.ConvertirMoneda || c_.EsCompras) return;
        if (c_.Si([&] { return !CampoNulo(l_, "IdLista"); })) ListaConIVA();
    }

    void ListaConIVA() {
        ado::RecordsetPtr rs;
        c_.Paso([&] {
            std::optional<ado::RecordsetPtr> leida;
            if (c_.Leidos) leida = c_.Leidos->ListaConIVA(Crudo(l_, "IdArticulo"), Crudo(l_, "IdLista"));
            if (leida)
                rs = *leida;
            else
                gConexion().AbrirRecordsetSQL(
                    SentenciaListaConIVA(gConexion(), Crudo(l_, "IdArticulo"), Crudo(l_, "IdLista")), rs);
        });
        Celda(colart::ListaConIVA, [&] {
            if (!rs || rs->EOF_()) return QStringLiteral("0");
            return Marca(*rs, "CONIVA");
        });
        if (c_.Si([&] {
                return UsaTotalConIVA(Leida(colart::ListaConIVA) == QLatin1String("-1"),
                                      Valor(l_, "Importe_S_IVA"), Valor(l_, "Importe"),
                                      Valor(l_, "TotalFinal"), Valor(l_, "Total"));
            })) {
            Celda(Total, [&] { return Texto(l_, "TotalFinal"); });
            Celda(colart::Importe, [&] {
                const double cantidad = NumeroEstricto(Crudo(l_, "Cantidad"));
                if (cantidad == 0) throw DivisionByZeroError(QStringLiteral("AsignarDatosComprobante"));
                return FmtMoneda(NumeroCelda(NumeroEstricto(Crudo(l_, "TotalFinal")) / cantidad), -1, true);
            });
        }
        if (rs) c_.Paso([&] { gConexion().CerrarRecordset(rs); });
    }

    void Lotes() {
        Celda(NroLote, [&] { return Texto(l_, "Nro_Lote"); });
        Celda(NroSerie, [&] { return Texto(l_, "Nro_Serie"); });
        Celda(LoteAduana, [&] { return Texto(l_, "ControladoPor"); });
        Celda(LoteOrigen, [&] { return Texto(l_, "IdOrigen"); });
    }

    QString Visible() {
        return TotalVisibleFila(Leida(Total), Leida(Impuestos), Leida(Cantidad), Leida(ITC));
    }

    void AlicuotaYTotal() {
        if (c_.Si([&] { return gUtil().TextoAMoneda(Crudo(l_, "AlicIVA")) > 0; }))
            Celda(TasaIVA, [&] { return Texto(l_, "AlicIVA"); });
        Celda(colart::TotalVisible, [&] { return Visible(); });
    }

    // List price, visible total and the supplier's own code of a purchase line.
    void Compra() {
        if (c_.Si([&] { return !CampoNulo(l_, "Precio_Lista"); }))
            Celda(PrecioLista, [&] {
                if (!c_.ConvertirMoneda) return Crudo(l_, "Precio_Lista");
                return NumeroCelda(ProductoTextos(Crudo(l_, "Precio_Lista"), Crudo(h_, "Cotizacion")));
            });
        Celda(colart::TotalVisible, [&] { return Visible(); });
        Celda(CodigoProveedor, [&] { return Crudo(l_, "CodigoArtProveedor"); });
    }

    QString RestoPorAplicarTexto() {
        if (EsCargaDocs()) return NumeroCelda(c_.CantPendiente).trimmed();
        return NumeroCelda(NumeroEstricto(Crudo(l_, "Cantidad")) - c_.CantAplicada).trimmed();
    }

    // Measures, price unit and amount per unit; then the merge.
    void Madera() {
        QString marca;
        c_.Paso([&] {
            const QString articulo = Crudo(l_, "IdArticulo");
            std::optional<QString> leida;
            if (c_.Leidos) leida = c_.Leidos->PideMedidas(articulo);
            marca = (leida ? *leida : almacen_.MarcaPideMedidas(articulo)).trimmed();
        });
        Celda(colart::PideMedidas,
              [&] { return PideMedidasArticulo(marca) ? QStringLiteral("1") : QStringLiteral("0"); });
        const int fila = FilaActual();
        if (c_.Si([&] { return PideMedidasArticulo(marca); })) {
            Celda(Espesor, [&] { return Texto(l_, "Espesor"); });
            Celda(Ancho, [&] { return Texto(l_, "Ancho"); });
            Celda(UnidadGuardada, [&] { return Texto(l_, "IdUnidad"); });
            if (c_.Si([&] { return EsIgual(Leida(Unidad), gMadTiras); }))
                Celda(Coeficiente, [&] { return Texto(l_, "Equiv_UDBase"); });
            else
                Blanquea(fila, Coeficiente);
        } else {
            for (int col : {Espesor, Ancho, Coeficiente}) Blanquea(fila, col);
        }
        Celda(UnidadPrecio, [&] { return Texto(l_, "Ud_Pr"); });
        Celda(ImporteUnidad, [&] { return Importe("Importe_Ud"); });
        // The whole merge is one step: a failed division leaves both rows whole.
        c_.Paso([&] {
            GrillaFilaDe<FlexGrid> grilla(g_);
            const std::int32_t igual = FilaIgualMadera(grilla);
            if (igual > 0) FusionaFilaMadera(grilla, igual);
        });
    }

    CargaComprobante& c_;
    double piva_;
    FlexGrid& g_;
    ado::Recordset& l_;
    ado::Recordset& h_;
    FilaArticuloAlmacen almacen_;
};

}  // namespace

void RellenaFilaArticulo(CargaComprobante& c, double porcentajeIVA) {
    if (!c.MSFlexGrid2 || !c.Articulos || !c.Cabecera) {
        c.Paso([] { throw ObjectNotSetError(QStringLiteral("AsignarDatosComprobante")); });
        return;
    }
    Fila(c, porcentajeIVA).Completa();
}

}  // namespace qz
