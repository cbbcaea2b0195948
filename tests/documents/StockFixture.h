/*
 * Builds StockTest, a fixture over NumeracionTest that puts articles, unit equivalences, inputs
 * and stock movements straight into the program database. Each helper clears the statement log
 * after its insert, so a test's Enviadas() holds only what the routine under test sent. Movimiento
 * describes one V_MV_STOCK row, with defaults for the warehouse and the unit. The stock and unit
 * globals are copied when the fixture is built and written back in its destructor, so a test may
 * change them freely.
 */
#pragma once
// A program database with articles, unit equivalences, inputs and stock
// movements made to measure, and the stock settings put back after each test.
#include "NumeracionFixture.h"
#include "documents/Stock.h"
#include "startup/AjustesGlobales.h"

namespace qz::test {

// A stock movement; the balances are the sums of these.
struct Movimiento {
    // Each member initialised, so that a case names only the members it sets.
    QString articulo{};
    // Warehouse codes are stored right-aligned to four characters, so the default is "   1", not
    // "1".
    QString deposito = QStringLiteral("   1");
    QString unidad = QStringLiteral("UN");
    QString lote{};  // "" stores Null
    // Serie and posicion also go through LitONull, so an empty one is stored as NULL.
    QString serie{};
    QString posicion{};
    // Only the kilogram-mode balances read this: they sum CantidadUd, not CANTIDAD.
    // ControlStockTest relies on this when a box of 2 carries 24 here.
    double cantidad = 0;
    double cantidadUd = 0;
};

class StockTest : public NumeracionTest {
protected:
    // Puts back the globals saved in the member initialisers, so a test that switches kilogram
    // mode or the reference units leaves none of it to the next test.
    ~StockTest() override {
        gUsaStockUdKg = kg_;
        gUnidadMedidaBL = bl_;
        gUnidadMedidaM3 = m3_;
        gUnidadMedidaKG = kgUnidad_;
        gUNegocio = unegocio_;
    }

    // An empty value becomes the SQL word NULL rather than an empty literal, which lets the
    // fixtures tell a NULL lot or series apart from ''.
    static QString LitONull(const QString& v) { return v.isEmpty() ? QStringLiteral("NULL") : Lit(v); }

    // The serie and lote flags are stored as 1/0. An empty unit is stored as NULL, which gives an
    // article with no base unit.
    void Articulo(const QString& codigo, const QString& unidad, bool serie = false, bool lote = false) {
        Exec(QStringLiteral(
                 "INSERT INTO V_MA_ARTICULOS (IDARTICULO,IDUNIDAD,USASERIE,USALOTE) VALUES (%1,%2,%3,%4)")
                 .arg(Lit(codigo), LitONull(unidad))
                 .arg(serie ? 1 : 0)
                 .arg(lote ? 1 : 0));
        enviadas.clear();
    }
    // NumeroSQL writes the coefficient for SQL, and the tests feed it fractions such as 0.5 and
    // 0.87.
    void Equivalencia(const QString& articulo, const QString& de, const QString& a, double coeficiente) {
        Exec(QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO,IDUNIDAD,IDUNIDAD_EQUIV,COEFICIENTE) VALUES "
                            "(%1,%2,%3,%4)")
                 .arg(Lit(articulo), Lit(de), Lit(a), NumeroSQL(coeficiente)));
        enviadas.clear();
    }
    void Insumo(const QString& articulo, const QString& insumo, const QString& unidad, double cantidad) {
        Exec(QStringLiteral(
                 "INSERT INTO V_MA_INSUMOS (IDARTICULO,IDARTICULOINSUMO,IDUNIDADINSUMO,CANTIDAD) VALUES "
                 "(%1,%2,%3,%4)")
                 .arg(Lit(articulo), Lit(insumo), Lit(unidad), NumeroSQL(cantidad)));
        enviadas.clear();
    }
    // QString::arg takes at most nine string arguments in one call, so the tenth value,
    // cantidadUd, goes through a second arg. Several movements share the default type and key, so
    // a test tells them apart by article, warehouse, lot or series.
    void Mueve(const Movimiento& m, const QString& tc = QStringLiteral("IR"),
               const QString& clave = QStringLiteral("000100000001X")) {
        Exec(QStringLiteral(
                 "INSERT INTO V_MV_STOCK (TC,IDCOMPROBANTE,IDARTICULO,IDDEPOSITO,IDUNIDAD,NROLOTE,NROSERIE,"
                 "IDPOSICION,CANTIDAD,CANTIDADUD) VALUES (%1,%2,%3,%4,%5,%6,%7,%8,%9,%10)")
                 .arg(Lit(tc), Lit(clave), Lit(m.articulo), Lit(m.deposito), Lit(m.unidad), LitONull(m.lote),
                      LitONull(m.serie), LitONull(m.posicion), NumeroSQL(m.cantidad))
                 .arg(NumeroSQL(m.cantidadUd)));
        enviadas.clear();
    }

private:
    // These initialisers run when the fixture is built, before any test body changes the globals.
    bool kg_ = gUsaStockUdKg;
    QString bl_ = gUnidadMedidaBL, m3_ = gUnidadMedidaM3, kgUnidad_ = gUnidadMedidaKG, unegocio_ = gUNegocio;
};

}  // namespace qz::test
