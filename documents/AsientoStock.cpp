/*
 * Values a stock entry with integer arithmetic: amounts are int64 ten-thousandths, and every
 * product is rounded back to that scale. EligeMotivoAsiento picks the price column, motive source
 * and side. ArticulosAsiento sums quantity times that price per article code, ImportesPorCuenta
 * groups those sums by the accounts the caller lists, and ArmaLineasAsiento turns the account sums
 * into balanced, numbered lines. Each function's output is the next one's input; no state is
 * shared.
 */
#include "documents/AsientoStock.h"

#include <cmath>

#include "documents/ColumnasGrillasCpte.h"
#include "platform/services/ClsUtil.h"

namespace qz {

namespace {

constexpr ImporteAsiento kEscala = 10000;

// A product of two four-decimal amounts, rounded back to four decimals.
ImporteAsiento Producto(ImporteAsiento a, ImporteAsiento b) {
    // The product carries eight decimals and is divided back to four. For example, 2.5 (25000)
    // times 1.2345 (12345) is 30862.5 after the division, and llround, rounding half away from
    // zero, gives 30863, that is 3.0863.
    const long double p = static_cast<long double>(a) * static_cast<long double>(b) / kEscala;
    return static_cast<ImporteAsiento>(std::llround(p));
}

ImporteAsiento ImporteDeCelda(const GrillaTextos& grilla, std::int32_t fila, int columna) {
    return AImporteAsiento(gUtil().TextoAMoneda(grilla.TextMatrix(fila, columna)));
}

void Suma(std::vector<ArticuloAsiento>& articulos, const QString& codigo, ImporteAsiento importe) {
    // A linear search that ignores case keeps the first spelling of a code and the order of first
    // appearance; an unseen code is appended.
    for (ArticuloAsiento& a : articulos) {
        if (a.codigo.compare(codigo, Qt::CaseInsensitive) == 0) {
            a.importe += importe;
            return;
        }
    }
    articulos.push_back({codigo, importe});
}

}  // namespace

ImporteAsiento AImporteAsiento(double valor) {
    // For example, 12.5 becomes 125000.
    return static_cast<ImporteAsiento>(std::llround(static_cast<long double>(valor) * kEscala));
}

QString TextoImporteAsiento(ImporteAsiento importe) {
    return QString::number(static_cast<double>(importe) / kEscala, 'g', 15);
}

bool EsGrillaDiferencias(const QString& nombreGrilla) {
    return nombreGrilla.compare(QLatin1String("MSFlexGridDif"), Qt::CaseInsensitive) == 0;
}

bool TipoSinAsientoDeStock(const QString& TC, std::int16_t tipoMov) {
    // The first list counts only when the kind is not cost of goods sold (99); the second counts
    // for every kind.
    if (tipoMov != 99 && gUtil().EstaEnLista(TC, {"FC", "TK", "FKFC", "FP", "NC", "NCP", "ND"})) return true;
    return gUtil().EstaEnLista(TC, {"FCC", "FPC", "NCC", "NCCP", "NDC"});
}

EleccionMotivo EligeMotivoAsiento(std::int16_t tipoMov, const QString& TC, bool grillaDiferencias) {
    // A configured motive on the ordinary grid; the caller's, on the other side, on the differences grid.
    auto porClave = [grillaDiferencias](std::int16_t columna, const char* clave, bool debito) {
        if (grillaDiferencias) return EleccionMotivo{columna, OrigenMotivo::DelLlamador, QString(), !debito};
        return EleccionMotivo{columna, OrigenMotivo::Clave, QString::fromLatin1(clave), debito};
    };
    // Kinds 1 to 5 follow the grid through porClave, and 99 decides by document type alone. Any
    // other kind falls through to the type checks below.
    switch (tipoMov) {
        case 1:
            return porClave(colart::CostoUnitario, "MotivoStockRemito", true);
        case 2:
            return porClave(colart::CostoUnitario, "MotivoStockComodato", true);
        case 3:
            return porClave(colart::CostoUnitario, "MotivoStockTransferencias", true);
        case 4:
            return porClave(colart::CostoUnitario, "MotivoStockTransferencias", false);
        case 5:
            return porClave(colart::PrecioSinIVA, "MotivoStockRecepcionOC", false);
        case 99:
            if (gUtil().EstaEnLista(TC, {"FC", "TK", "TKFC", "FP", "ND"}))
                return {colart::CostoUnitario, OrigenMotivo::DelLlamador, {}, true};
            if (gUtil().EstaEnLista(TC, {"NC", "NCFP"}))
                return {colart::CostoUnitario, OrigenMotivo::DelLlamador, {}, false};
            return {colart::CostoUnitario, OrigenMotivo::SinAsiento, {}, false};
        default:
            break;
    }
    // The types are checked in this order. A type in none of the lists gets PorSigno, which leaves
    // the side to the caller.
    if (gUtil().EstaEnLista(TC, {"RMC"}))
        return porClave(colart::PrecioSinIVA, "MotivoStockRecepcionOC", false);
    if (gUtil().EstaEnLista(TC, {"IR", "AJP", "SI"}))
        return {colart::CostoUnitario, OrigenMotivo::DelLlamador, {}, false};
    if (gUtil().EstaEnLista(TC, {"VS", "AJN"}))
        return {colart::CostoUnitario, OrigenMotivo::DelLlamador, {}, true};
    return {colart::CostoUnitario, OrigenMotivo::PorSigno, {}, false};
}

std::vector<ArticuloAsiento> ArticulosAsiento(const GrillaTextos& grilla, std::int32_t soloRegistro,
                                              std::int16_t columnaPrecio,
                                              const std::function<void(std::int32_t)>& haceActual) {
    std::vector<ArticuloAsiento> articulos;
    auto lee = [&](std::int32_t fila) {
        const QString celda = grilla.TextMatrix(fila, colart::IdArticulo);
        const ImporteAsiento importe = Producto(ImporteDeCelda(grilla, fila, colart::Cantidad),
                                                ImporteDeCelda(grilla, fila, columnaPrecio));
        if (celda.trimmed().isEmpty()) return;  // no article: no line takes its amount
        Suma(articulos, gUtil().FormatoCodigo(celda, 25), importe);
    };
    // A positive row number reads that row alone without calling haceActual. Zero or a negative
    // value scans every row from 1, skipping row 0.
    if (soloRegistro > 0) {
        lee(soloRegistro);
        return articulos;
    }
    for (std::int32_t fila = 1; fila < grilla.Rows(); ++fila) {
        if (haceActual) haceActual(fila);
        lee(fila);
    }
    return articulos;
}

std::vector<CuentaAsiento> ImportesPorCuenta(const QStringList& cuentas,
                                             const std::vector<ArticuloAsiento>& articulos,
                                             const std::function<QString(const QString&)>& cuentaDe) {
    std::vector<QString> delArticulo;
    delArticulo.reserve(articulos.size());
    for (const ArticuloAsiento& a : articulos) delArticulo.push_back(cuentaDe(a.codigo));
    std::vector<CuentaAsiento> resultado;
    // The result follows `cuentas` one for one, zeros included. An article whose account is not
    // listed adds to none.
    for (const QString& cuenta : cuentas) {
        CuentaAsiento c{cuenta, 0};
        for (std::size_t i = 0; i < articulos.size(); ++i)
            if (delArticulo[i].compare(cuenta, Qt::CaseInsensitive) == 0) c.importe += articulos[i].importe;
        resultado.push_back(c);
    }
    return resultado;
}

LineasAsiento ArmaLineasAsiento(const QString& cuentaMotivo, bool esDebito, std::int32_t secuencia,
                                const std::vector<CuentaAsiento>& cuentas) {
    LineasAsiento r;
    // Example with esDebito true and accounts 100 and -30: the total is 70, so the motive line is
    // 70 debit at secuencia. Then 100 credit goes at secuencia+1 and 30 debit at secuencia+2, so
    // debits and credits are both 100.
    for (const CuentaAsiento& c : cuentas) r.total += c.importe;
    std::int32_t numero = secuencia;
    // A negative total (more returned than moved) turns the motive line too, so
    // that it still balances the article lines turned onto its usual side.
    const bool motivoTurnado = r.total < 0;
    // With a single account at -50, the total is -50. The motive line becomes 50 on the other
    // side, and the account line becomes 50 turned onto the motive's usual side.
    if (motivoTurnado) r.total = -r.total;
    if (r.total > 0)
        r.lineas.push_back({cuentaMotivo, numero, r.total, motivoTurnado ? !esDebito : esDebito});
    for (const CuentaAsiento& c : cuentas) {
        ++numero;
        // A negative amount (a return) goes, turned, to the motive's side.
        const bool turnada = c.importe < 0;
        const ImporteAsiento importe = turnada ? -c.importe : c.importe;
        if (importe > 0) r.lineas.push_back({c.cuenta, numero, importe, turnada ? esDebito : !esDebito});
    }
    // Skipped zero lines still use their numbers. In the 100/-30 example, siguiente is
    // secuencia+3.
    r.siguiente = numero + 1;
    return r;
}

}  // namespace qz
