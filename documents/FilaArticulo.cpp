/*
 * Implements the row helpers of FilaArticulo.h from cell texts and field values alone. Errors are
 * raised as the numbered errors under the origin AsignarDatosComprobante, which the cell-number
 * readers share through kOrigen. The wood-mode pair works on a GrillaFila. FilaIgualMadera finds
 * an earlier row equal to the last one, and FusionaFilaMadera, given that row, folds the last row
 * into it and shrinks the grid by one.
 */
#include "documents/FilaArticulo.h"

#include <cmath>

#include "documents/ColumnasGrillasCpte.h"
#include "documents/NumeroCelda.h"
#include "platform/data/VbError.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Textos.h"
#include "startup/Formatos.h"

namespace qz {

namespace {

const QString kOrigen = QStringLiteral("AsignarDatosComprobante");

double MonedaCelda(const QString& texto) {
    return MonedaDeCelda(texto, kOrigen);
}

double DobleCelda(const QString& texto) {
    return DobleDeCelda(texto, kOrigen);
}

bool IgualesCelda(const GrillaFila& g, std::int32_t a, std::int32_t b, int col) {
    return EsIgual(g.TextMatrix(a, col).trimmed(), g.TextMatrix(b, col).trimmed());
}

}  // namespace

// Null or an invalid variant raises before any type test. Boolean and numeric types are read
// directly. Anything else becomes trimmed text, which is tried as a word and then as a number: " 2
// " gives true, while "abc" raises the type mismatch.
bool VerdadCampo(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull()) throw InvalidUseOfNullError(kOrigen);
    switch (valor.typeId()) {
        case QMetaType::Bool:
            return valor.toBool();
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            return valor.toDouble() != 0;
        default:
            break;
    }
    const QString t = valor.toString().trimmed();
    if (EsIgual(t, "Verdadero") || EsIgual(t, "True")) return true;
    if (EsIgual(t, "Falso") || EsIgual(t, "False")) return false;
    if (const std::optional<double> n = LeeNumero(t)) return *n != 0;
    throw TypeMismatchError(kOrigen);
}

QString MarcaTextoVacio(const QVariant& valor) {
    // A value whose text form is blank gives "0" before VerdadCampo is reached, so blank text
    // never raises. "-1" is the true mark.
    if (gUtil().ValorATexto(valor).trimmed().isEmpty()) return QStringLiteral("0");
    return VerdadCampo(valor) ? QStringLiteral("-1") : QStringLiteral("0");
}

QString MarcaNuloEsNo(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull()) return QStringLiteral("0");
    return VerdadCampo(valor) ? QStringLiteral("-1") : QStringLiteral("0");
}

// The comparison is exact, so " 1" or "01" gives "0".
QString MarcaEnComodato(const QString& texto) {
    return texto == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
}

bool UnidadesDifieren(const QVariant& unidadBase, const QVariant& unidad) {
    if (!unidadBase.isValid() || unidadBase.isNull() || !unidad.isValid() || unidad.isNull()) return false;
    return !EsIgual(unidadBase.toString(), unidad.toString());
}

double ProductoTextos(const QString& a, const QString& b) {
    return NumeroEstricto(a) * NumeroEstricto(b);
}

QString TotalVisibleFila(const QString& total, const QString& impuestos, const QString& cantidad,
                         const QString& itc) {
    // The first sum passes through its cell text before the fuel tax is added. For example, total
    // 100, taxes 2.5 and quantity 3 give the text of 107.5; with itc 1 the result is the text of
    // 110.5.
    const double q = DobleCelda(cantidad);
    const QString primero = NumeroCelda(MonedaCelda(total) + MonedaCelda(impuestos) * q);
    return NumeroCelda(NumeroEstricto(primero) + MonedaCelda(itc) * q);
}

bool UsaTotalConIVA(bool listaConIVA, const QVariant& importeSinIVA, const QVariant& importe,
                    const QVariant& totalFinal, const QVariant& total) {
    if (!listaConIVA) return false;
    for (const QVariant* v : {&importeSinIVA, &importe, &totalFinal, &total})
        if (!v->isValid() || v->isNull()) return false;
    // True only when the amounts with and without VAT are equal and the final total's magnitude
    // exceeds the total's. For example, 50 and 50 with totals 121 and 100 give true.
    return importeSinIVA.toDouble() == importe.toDouble() &&
           std::fabs(totalFinal.toDouble()) > std::fabs(total.toDouble());
}

bool PideMedidasArticulo(const QString& marca) {
    // An empty mark is replaced by "FALSO" before ValorLogico is called, with true as its second
    // argument.
    return ValorLogico(marca.isEmpty() ? QStringLiteral("FALSO") : marca, true);
}

std::int32_t FilaIgualMadera(const GrillaFila& g) {
    using namespace colart;
    // The last row is the candidate. Rows 1 to Rows-2 are searched and row 0 is skipped, so a grid
    // of two rows has nothing to compare.
    const std::int32_t r = g.Rows() - 1;
    if (g.TextMatrix(r, IdArticulo).trimmed() == QLatin1String("*")) return -1;
    for (std::int32_t i = 1; i <= g.Rows() - 2; ++i) {
        bool igual = true;
        for (int col : {IdArticulo, Unidad, Espesor, Ancho, ImporteUnidad})
            igual = igual && IgualesCelda(g, i, r, col);
        if (igual) return i;
    }
    return -1;
}

void FusionaFilaMadera(GrillaFila& g, std::int32_t i) {
    using namespace colart;
    const std::int32_t r = g.Rows() - 1;
    auto M = [&](std::int32_t fila, int col) { return MonedaCelda(g.TextMatrix(fila, col)); };
    const double qiD = DobleCelda(g.TextMatrix(i, Cantidad)), qrD = DobleCelda(g.TextMatrix(r, Cantidad));
    const double qi = M(i, Cantidad), qr = M(r, Cantidad);
    // Both readings of the quantities are checked. The length is averaged by the plain-number
    // quantities, and the other averages use the money ones.
    if (qiD + qrD == 0 || qi + qr == 0) throw DivisionByZeroError(kOrigen);
    // A quantity-weighted mean: prices 10 and 20 with quantities 1 and 3 give (10 + 60) / 4 =
    // 17.5.
    const auto promedio = [&](int col) { return (M(i, col) * qi + M(r, col) * qr) / (qi + qr); };

    // Everything is worked out first, so a failure leaves both rows whole.
    const QString largo = NumeroCelda(
        (DobleCelda(g.TextMatrix(i, Coeficiente)) * qiD + DobleCelda(g.TextMatrix(r, Coeficiente)) * qrD) /
        (qiD + qrD));
    const QString importe = NumeroCelda(RedondeaMoneda(promedio(Importe)));
    const std::pair<int, QString> nuevos[] = {
        {Coeficiente, largo},
        {LargoAnt, NumeroCelda(MonedaCelda(largo))},
        {CantidadEquiv, NumeroCelda(RedondeaMoneda(M(r, CantidadEquiv) + M(i, CantidadEquiv)))},
        {Importe, importe},
        {Total, NumeroCelda(RedondeaMoneda(M(r, Total) + M(i, Total)))},
        {Cantidad, NumeroCelda(RedondeaMoneda(qi + qr))},
        {CostoUnitario, NumeroCelda(promedio(CostoUnitario))},
        {Impuestos, NumeroCelda(promedio(Impuestos))},
        {ITC, NumeroCelda(promedio(ITC))},
        {colart::TotalVisible,
         NumeroCelda(RedondeaMoneda(M(r, colart::TotalVisible) + M(i, colart::TotalVisible)))},
        {PrecioSinIVA, importe},
    };
    for (const auto& [col, texto] : nuevos) g.SetTextMatrix(i, col, texto);
    // The last row is removed only after row i holds the merged values, so `destino` must lie
    // below the last row.
    g.SetRows(r);
}

}  // namespace qz
