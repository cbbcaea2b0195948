// The column models of a document window's line grids (InicializaGrids).
#include <QLineEdit>

#include "documents/CantidadesGrilla.h"
#include "documents/ClaveComprobante.h"
#include "documents/ClsCmnCptes.h"
#include "documents/ColumnasGrillasCpte.h"
#include "documents/TiposComprobanteAlmacen.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/MedidorTexto.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Textos.h"
#include "startup/AjustesGlobales.h"
#include "startup/Configuracion.h"

namespace qz {

namespace {

// What the layout depends on, worked out once per call; each key is read
// only where it matters, in the order the layout uses them.
struct Contexto {
    QString sistema;
    bool stock = false;
    bool muestraDeposito = false;
    bool ocultaImportes = false;
    bool madera = false;
    QString nombreArticulos;
    // Read only with an articles grid.
    bool preciosPorItem = false;
    bool udEquiv = false;
    bool descuentoVentas = false;
    bool descuentoCompras = false;
    bool transporteCombustibles = false;
};

// Reads each setting once and folds in the document type. Deposit display comes from
// PideDepositoEnCptes, then the type overrides it: OP always hides amounts, OT hides them when
// NoMostrarImportesEnOT says so and never shows the deposit, and PR never shows it. For example,
// OT with that key set gives ocultaImportes true and muestraDeposito false. The articles keys
// after the early return are read only for an articles grid, so without one they stay false.
Contexto LeeContexto(const QString& tc, bool conArticulos) {
    Contexto c;
    // A type without a row has no system.
    c.sistema = TiposComprobanteAlmacen(gConexion()).SistemaDelTipo(tc).trimmed();
    c.stock = EsIgual(c.sistema, "STOCK");
    const bool ventas = EsIgual(c.sistema, "VENTAS");
    c.muestraDeposito = CfgSI(QStringLiteral("PideDepositoEnCptes"));
    if (EsIgual(tc, tipo::OP)) {
        c.ocultaImportes = true;
    } else if (EsIgual(tc, tipo::OT)) {
        c.ocultaImportes = CfgSI(QStringLiteral("NoMostrarImportesEnOT"));
        c.muestraDeposito = false;
    } else if (EsIgual(tc, tipo::PR)) {
        c.muestraDeposito = false;
    }
    c.madera = ventas && gMaderera;
    const QString nombre = Cfg(QStringLiteral("NombreArticulos"));
    // A blank NombreArticulos gives "Código" as the heading of the article column; any other value
    // goes through TipoNombrePropio.
    c.nombreArticulos = nombre.trimmed().isEmpty() ? QStringLiteral("Código") : TipoNombrePropio(nombre);
    if (!conArticulos) return c;
    c.preciosPorItem = CfgSI(QStringLiteral("V_ListaPreciosPorItemArticulos")) && ventas;
    c.udEquiv = CfgSI(QStringLiteral("ConfirmaUDEquiv"));
    // A stock type never reads the discount or fuel-transport keys, so its layout never narrows
    // columns for a discount or shows ITC.
    if (!c.stock) {
        c.descuentoVentas = CfgSI(QStringLiteral("V_DescuentoPorArticulos")) && ventas;
        c.descuentoCompras = EsIgual(Cfg(QStringLiteral("ComprasDescuentoPorArticulo")).trimmed(), "SI") &&
                             EsIgual(c.sistema, tipo::kSistemaCompras);
        c.transporteCombustibles = CfgSI(QStringLiteral("TransporteCombustibles"));
    }
    return c;
}

// The steps write through these, so each reads as the layout says it.
class DisposicionGrilla {
public:
    // Holds references to the grid and the measurer, so it must not outlive either. Widths come
    // from the measurer's font: X(n) is the width of n 'X' characters, so X(15) measures
    // "XXXXXXXXXXXXXXX".
    DisposicionGrilla(FlexGrid& g, const MedidorTexto& obj) : g_(g), obj_(obj) {}
    double X(int n) const { return obj_.TextWidth(QString(n, QLatin1Char('X'))); }
    double Medida(const char* texto) const { return obj_.TextWidth(QString::fromLatin1(texto)); }
    void Columna(int col, const QString& encabezado, double ancho) {
        g_.SetTextArray(col, encabezado);
        g_.SetColWidth(col, ancho);
    }
    void Modelo(const ColumnaModelo& m) {
        Columna(m.Col, QString::fromUtf8(m.Encabezado), X(m.AnchoX));
        if (m.Izquierda) g_.SetColAlignment(m.Col, flexAlignLeftCenter);
    }
    void Modelos(std::span<const ColumnaModelo> ms) {
        for (const ColumnaModelo& m : ms) Modelo(m);
    }
    void Ancho(int col, double ancho) { g_.SetColWidth(col, ancho); }
    double Ancho(int col) const { return g_.ColWidth(col); }
    // Adds to the current width; a negative value narrows the column, as the per-item price and
    // discount steps do.
    void Suma(int col, double ancho) { g_.SetColWidth(col, g_.ColWidth(col) + ancho); }
    // `destino` takes the widths of the columns, which are hidden.
    void Cede(int destino, std::initializer_list<int> columnas) {
        for (int c : columnas) {
            Suma(destino, Ancho(c));
            Ancho(c, 0);
        }
    }
    // Every layout calls this before writing any column, because the column count must exist
    // before widths or headers are set.
    void Prepara(int filas, int columnas) {
        g_.Clear();
        g_.SetRows(filas);
        g_.SetCols(columnas);
    }

private:
    FlexGrid& g_;
    const MedidorTexto& obj_;
};

// The two cedes run after the visible model and before the hidden one. An OT with hidden amounts
// therefore folds Importe, Total and Cantidad into the description.
void Tareas(FlexGrid& g, QLineEdit& txtEdit, const MedidorTexto& obj, const Contexto& c, const QString& tc) {
    DisposicionGrilla d(g, obj);
    d.Prepara(2, coltar::kColumnas);
    d.Modelos(ModeloTareasVisibles());
    if (c.ocultaImportes) d.Cede(coltar::Descripcion, {coltar::Importe, coltar::Total});
    if (c.ocultaImportes && EsIgual(tc.trimmed(), tipo::OT)) d.Cede(coltar::Descripcion, {coltar::Cantidad});
    d.Modelos(ModeloTareasOcultas());
    // Left without width or header by the model: hidden, as their neighbours.
    d.Columna(21, QString(), 0);
    d.Columna(22, QString(), 0);
    g.Refresh();
    txtEdit.setVisible(false);
}

// Steps 4.2 to 4.7 of the articles layout: the columns that show.
void ArticulosVisibles(DisposicionGrilla& d, const Contexto& c) {
    using namespace colart;
    d.Columna(IdArticulo, c.nombreArticulos, d.X(15));
    // The stock layout gives the description 10X more, since it has no discount or TOTAL column.
    d.Columna(Descripcion, QStringLiteral("Descripción"), d.X(c.stock ? 39 : 29));
    d.Columna(ListaPrecio, QStringLiteral("Lista"), 0);
    // Per-item prices move width without changing the sum: IdArticulo, Descripcion and Lista go
    // from 15X+29X+0 to 14X+26X+4X, still 44X.
    if (c.preciosPorItem) {
        d.Suma(IdArticulo, -d.X(1));
        d.Suma(Descripcion, -d.X(3));
        d.Ancho(ListaPrecio, d.X(4));
    }
    d.Columna(Unidad, QStringLiteral("UD"), d.X(4));
    d.Columna(Cantidad, QStringLiteral("Cant."), d.X(6));
    // Equivalent-unit columns are zeroed first, so they have no width unless ConfirmaUDEquiv is
    // set.
    d.Ancho(UnidadEquiv, 0);
    d.Ancho(CantidadEquiv, 0);
    if (c.udEquiv) {
        d.Columna(UnidadEquiv, QStringLiteral("UDEquiv"), d.X(7));
        d.Columna(CantidadEquiv, QStringLiteral("Cant. Equiv"), d.X(9));
    }
    d.Columna(Deposito, QStringLiteral("Dep."), c.muestraDeposito ? d.X(4) : 0);
    d.Columna(Importe, QStringLiteral("Importe"), d.X(11));
    if (c.stock) {
        d.Columna(PorcDto, QString(), 0);
    } else {
        d.Columna(PorcDto, QStringLiteral("% Dto."), 0);
        // Each flag that is set takes 1X from Importe, 1X from IdArticulo and 3X from Descripcion.
        // PorcDto is set, not added to, so it stays 5X however many flags apply.
        for (const bool descuento : {c.descuentoVentas, c.descuentoCompras}) {
            if (!descuento) continue;
            d.Suma(Importe, -d.X(1));
            d.Suma(IdArticulo, -d.X(1));
            d.Suma(Descripcion, -d.X(3));
            d.Ancho(PorcDto, d.X(5));
        }
    }
    d.Columna(Total, QStringLiteral("Total"), 0);
    // Total is always zero-width; only TotalVisible shows the total, at 10X outside stock.
    d.Columna(TotalVisible, c.stock ? QString() : QStringLiteral("TOTAL"), c.stock ? 0 : d.X(10));
}

// Steps 4.8 to 4.15: hidden amounts, hidden columns, taxes, series and lots,
// the stock layout and wood mode.
void ArticulosResto(DisposicionGrilla& d, const Contexto& c, const QString& tc) {
    using namespace colart;
    // This runs before the stock branch below, which reads Importe's width. If the amounts were
    // already ceded here, that width is 0 and the description only loses the 480.
    if (c.ocultaImportes) d.Cede(Descripcion, {Importe, Total, TotalVisible});
    d.Modelos(ArticulosOcultos16y17());
    if (c.stock) {
        d.Columna(Impuestos, QString(), 0);
    } else {
        d.Columna(Impuestos, QStringLiteral("Impuestos"), d.X(10));
        d.Columna(ITC, QStringLiteral("ITC"), c.transporteCombustibles ? d.X(10) : 0);
    }
    d.Modelos(ArticulosOcultos19y20());
    if (EsIgual(tc, tipo::DVPE)) {
        d.Columna(NroSerie, QStringLiteral("Nro. Serie"), d.Medida("Nro. de Serie"));
        d.Columna(NroLote, QStringLiteral("Nro. Lote"), d.Medida("Nro. de Lote"));
    } else {
        d.Columna(NroSerie, QStringLiteral("AuxNroSerie"), 0);
        d.Columna(NroLote, QStringLiteral("AuxNroLote"), 0);
    }
    d.Ancho(RestoPorAplicar, 0);
    // The stock branch works from the widths left so far. For example, with Importe at 11X the
    // description gains 11X less 480, Importe and Total drop to 0, and Unidad and Cantidad widen
    // by 4X and 7X.
    if (c.stock) {
        // A third of an inch off the description: the stock layout's own.
        d.Suma(Descripcion, d.Ancho(Importe) - 480);
        d.Ancho(Importe, 0);
        d.Cede(Descripcion, {Total});
        d.Suma(Unidad, d.X(4));
        d.Suma(Cantidad, d.X(7));
        // Left without width or header by the model: hidden, as its neighbours.
        d.Columna(ITC, QString(), 0);
    }
    d.Modelos(ArticulosOcultosRestantes());
    // In wood mode the Coeficiente column is headed "Largo", and the price moves from Importe to
    // ImporteUnidad, so Importe is zeroed. Outside wood mode only four of these columns are zeroed
    // here.
    if (c.madera) {
        d.Columna(Espesor, QStringLiteral("Espesor"), d.X(7));
        d.Columna(Ancho, QStringLiteral("Ancho"), d.X(7));
        d.Columna(Coeficiente, QStringLiteral("Largo"), d.X(7));
        d.Columna(UnidadPrecio, QStringLiteral("UD"), d.X(4));
        d.Columna(ImporteUnidad, QStringLiteral("Importe"), d.X(9));
        d.Ancho(Importe, 0);
        d.Columna(MetrosMadera, QStringLiteral("ML/M2"), d.X(10));
    } else {
        for (const int col : {Espesor, Ancho, UnidadPrecio, ImporteUnidad}) d.Ancho(col, 0);
    }
}

// The two left alignments are set between the visible and the remaining steps. The editor is
// optional here, unlike the editors of the task and other-concepts grids.
void Articulos(FlexGrid& g, QLineEdit* txtEdit2, const MedidorTexto& obj, const Contexto& c,
               const QString& tc) {
    DisposicionGrilla d(g, obj);
    d.Prepara(2, colart::kColumnas);
    ArticulosVisibles(d, c);
    g.SetColAlignment(colart::IdArticulo, flexAlignLeftCenter);
    g.SetColAlignment(colart::Descripcion, flexAlignLeftCenter);
    ArticulosResto(d, c, tc);
    g.Refresh();
    if (txtEdit2) txtEdit2->setVisible(false);
}

// Columns 4 and 5 are hidden after the cede, so their widths never pass to Detalle.
void OtrosConceptos(FlexGrid& g, QLineEdit& txtEdit3, const MedidorTexto& obj, const Contexto& c) {
    txtEdit3.setText(QString());
    DisposicionGrilla d(g, obj);
    d.Prepara(2, coloc::kColumnas);
    d.Modelos(ModeloOtrosConceptos());
    if (c.ocultaImportes) d.Cede(coloc::Detalle, {coloc::ImporteSinIva, coloc::Importe});
    d.Columna(5, QString(), 0);
    d.Columna(4, QString(), 0);
    // Left without width or header by the model: hidden, as its neighbours.
    d.Columna(6, QString(), 0);
}

// Five rows and the model only; there is no editor to hide.
void Resumen(FlexGrid& g, const MedidorTexto& obj) {
    DisposicionGrilla d(g, obj);
    d.Prepara(5, colres::kColumnas);
    d.Modelos(ModeloResumen());
}

}  // namespace

// Grids are laid out in order 1 to 4, each only when given. A missing editor for grid 1 or 3
// throws before that grid is touched, but after any earlier grid is already laid out. The context
// reads the articles keys only when MSFlexGrid2 is present.
void ClsCmnCptes::InicializaGrids(FlexGrid* MSFlexGrid1, FlexGrid* MSFlexGrid2, FlexGrid* MSFlexGrid3,
                                  QLineEdit* TxtEdit, QLineEdit* txtEdit2, QLineEdit* txtEdit3,
                                  const MedidorTexto& Obj, const QString& TC, FlexGrid* MSFlexGrid4) const {
    const Contexto c = LeeContexto(TC, MSFlexGrid2 != nullptr);
    if (MSFlexGrid1) {
        if (!TxtEdit) throw ObjectNotSetError(QStringLiteral("ClsCmnCptes"));
        Tareas(*MSFlexGrid1, *TxtEdit, Obj, c, TC);
    }
    if (MSFlexGrid2) Articulos(*MSFlexGrid2, txtEdit2, Obj, c, TC);
    if (MSFlexGrid3) {
        if (!txtEdit3) throw ObjectNotSetError(QStringLiteral("ClsCmnCptes"));
        OtrosConceptos(*MSFlexGrid3, *txtEdit3, Obj, c);
    }
    if (MSFlexGrid4) Resumen(*MSFlexGrid4, Obj);
}

}  // namespace qz
