#pragma once
// A program database set up for the accounting entry of stock: the posting
// switch, motives, articles with their accounts, registration types, and an
// articles grid to fill; the globals the entry reads are put back after each test.
#include <QStringList>
#include <memory>

#include "FormularioCpte.h"
#include "NumeracionFixture.h"
#include "documents/ClsCmnCptes.h"
#include "documents/ColumnasGrillasCpte.h"
#include "startup/AjustesGlobales.h"
#include "startup/Globales.h"

namespace qz::test {

class AsientoStockTest : public NumeracionTest {
protected:
    AsientoStockTest() {
        gPeriodo = 2024;
        gUNegocio = QStringLiteral("   1");
        gCaja = QStringLiteral("2");
        grilla->SetCols(colart::kColumnas);
        grilla->SetRows(1);
    }
    ~AsientoStockTest() override {
        gPeriodo = periodo_;
        gUNegocio = unegocio_;
        gCaja = caja_;
    }

    void Config(const QString& clave, const QString& valor) {
        Exec(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE,VALOR) VALUES (%1,%2)")
                 .arg(Lit(clave), Lit(valor)));
        enviadas.clear();
    }
    void Motivo(const QString& codigo, const QString& descripcion, const QString& cuenta) {
        Exec(QStringLiteral("INSERT INTO V_TA_MOTIVOSTOCK (IDMOTIVOSTOCK,DESCRIPCION,CUENTACONTABLE) VALUES "
                            "(%1,%2,%3)")
                 .arg(Lit(codigo), Lit(descripcion), cuenta.isNull() ? QStringLiteral("NULL") : Lit(cuenta)));
        enviadas.clear();
    }
    void Articulo(const QString& codigo, const QString& cuenta) {
        Exec(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO,CUENTACONTABLEC) VALUES (%1,%2)")
                 .arg(Lit(codigo), cuenta.isNull() ? QStringLiteral("NULL") : Lit(cuenta)));
        enviadas.clear();
    }
    void Subdiario(const QString& tc, const QString& subdiario) {
        Exec(QStringLiteral("INSERT INTO MA_SUBDIARIOS (CODIGO) VALUES (%1)").arg(Lit(subdiario)));
        Exec(QStringLiteral("INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC,SUBDIARIO) VALUES (%1,%2)")
                 .arg(Lit(tc), Lit(subdiario)));
        enviadas.clear();
    }
    // The usual set-up: the switch on, the delivery-note motive "   7" with
    // account 5.1.01, articles A (1.1.5) and B (1.1.6), registration type STK for RM.
    void Basico() {
        Config(QStringLiteral("AsientosXStock"), QStringLiteral("si"));
        Config(QStringLiteral("MotivoStockRemito"), QStringLiteral("   7"));
        Motivo(QStringLiteral("   7"), QStringLiteral("Salida por remito"), QStringLiteral("5.1.01"));
        Articulo(QStringLiteral("A"), QStringLiteral("1.1.5"));
        Articulo(QStringLiteral("B"), QStringLiteral("1.1.6"));
        Subdiario(QStringLiteral("RM"), QStringLiteral("STK"));
        cptes = std::make_unique<ClsCmnCptes>();
    }
    // A grid row: code, quantity (column 7), cost (column 38), price (column 17).
    void Fila(const QString& codigo, const QString& cantidad, const QString& costo,
              const QString& precio = QString()) {
        const int r = grilla->Rows();
        grilla->SetRows(r + 1);
        grilla->SetTextMatrix(r, 0, codigo);
        grilla->SetTextMatrix(r, 7, cantidad);
        grilla->SetTextMatrix(r, 38, costo);
        grilla->SetTextMatrix(r, 17, precio);
    }
    void Ejemplo() {
        Fila(QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("10"));
        Fila(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("10"));
        Fila(QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("5"));
    }

    // The call with the usual key of an RM; what it writes back is kept.
    QString Genera(std::int16_t tipoMov = 1, std::int32_t soloRegistro = 0) {
        return cptes->GeneraAsientoStock(grilla, motivo, tc, suc, nro, letra, fecha, esDebito, tipoMov,
                                         soloRegistro, &secuencia);
    }
    // The stored lines: account, line, side and amount, in line order.
    QStringList Lineas(const QString& donde = QStringLiteral("1=1")) {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(QStringLiteral("SELECT * FROM MV_ASIENTOS WHERE ") + donde +
                                          QStringLiteral(" ORDER BY SECUENCIA, ID"),
                                      rs, gConexion().Conexion());
        QStringList lineas;
        for (; !rs->EOF_(); rs->MoveNext())
            lineas << QStringLiteral("%1 %2 %3 %4")
                          .arg(rs->Fields(QStringLiteral("CUENTA")).Value().toString(),
                               rs->Fields(QStringLiteral("SECUENCIA")).Value().toString(),
                               rs->Fields(QStringLiteral("DEBE-HABER")).Value().toString(),
                               rs->Fields(QStringLiteral("IMPORTE")).Value().toString());
        return lineas;
    }

    std::unique_ptr<ClsCmnCptes> cptes = std::make_unique<ClsCmnCptes>();
    std::unique_ptr<FormularioCpte> formulario = std::make_unique<FormularioCpte>();
    FlexGrid* const grilla = formulario->MSFlexGrid2;  // the articles grid
    QString motivo = QStringLiteral("X"), tc = QStringLiteral("RM"), suc = QStringLiteral("0001"),
            nro = QStringLiteral("00000042"), letra = QStringLiteral("R"),
            fecha = QStringLiteral("15/03/2024");
    bool esDebito = false;
    std::int16_t secuencia = 1;

private:
    std::int16_t periodo_ = gPeriodo;
    QString unegocio_ = gUNegocio, caja_ = gCaja;
};

}  // namespace qz::test
