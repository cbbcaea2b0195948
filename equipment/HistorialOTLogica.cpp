/*
 * Turns the history pages' fixed layout and their field values into widths and texts. Four static
 * tables describe the columns of each grid. AnchosOT turns one table into whole-twip widths for a
 * given grid, button and date width. The remaining functions each format one value: a cell, a
 * schedule's periodicity, the total, or a minutes count as hours and minutes. Null and non-numeric
 * input raises the runtime errors from VbError, all under this form's name. The only state kept
 * between calls is the tables, which are built on first use.
 */
#include "equipment/HistorialOTLogica.h"

#include <algorithm>
#include <cmath>

#include "platform/data/VbError.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Textos.h"
#include "startup/Formatos.h"

namespace qz {

namespace {

// The source name carried by every error raised in this file.
const QString kOrigen = QStringLiteral("frmMa_Equipos");

// The number a Variant holds, read as the runtime converts it to a number.
double NumeroVariant(const QVariant& valor) {
    // A Null or empty Variant is refused before any conversion, so the caller sees the
    // invalid-use-of-Null error rather than a zero.
    if (!valor.isValid() || valor.isNull()) throw InvalidUseOfNullError(kOrigen);
    // Text goes through NumeroEstricto, so the text rules decide what counts as a number. Other
    // types use QVariant's own conversion, and a failed conversion raises the type-mismatch error.
    if (valor.typeId() == QMetaType::QString) return NumeroEstricto(valor.toString());
    bool ok = false;
    const double numero = valor.toDouble(&ok);
    if (!ok) throw TypeMismatchError(kOrigen);
    return numero;
}

}  // namespace

const std::vector<ColumnaOT>& ColumnasOT(GrillaOT grilla) {
    // Fields in order: heading, porcentaje, ajuste, alineada, fecha, cede. Each table is built
    // once and returned by reference, so a caller may keep the reference. Each table has exactly
    // one column with cede set.
    static const std::vector<ColumnaOT> pendientes{
        {QStringLiteral("Orden de Trabajo"), 20, -200, true},
        {QStringLiteral("Inicio"), 12, 0, true, true},
        {QStringLiteral("Concepto"), 30, -300, false, false, true},
        {QStringLiteral("Cliente"), 20, 300, false},
        {QStringLiteral("Periodicidad"), -1, 0, false},
    };
    static const std::vector<ColumnaOT> finalizadas{
        {QStringLiteral("Orden de trabajo"), 20, -800, true},
        {QStringLiteral("Inicio"), 12, -200, true, true},
        {QStringLiteral("Final"), 12, -200, true, true},
        {QStringLiteral("Concepto"), 30, -200, false, false, true},
        {QStringLiteral("Cliente"), 20, 450, false},
        {QStringLiteral("HS"), 10, -100, false},
        {QStringLiteral("KM"), 10, -100, false},
    };
    static const std::vector<ColumnaOT> tareas{
        {QStringLiteral("Fecha"), 15, 0, true, true},
        {QStringLiteral("Descripción"), 50, 0, false, false, true},
        {QStringLiteral("Tiempo"), 15, 0, false},
        {QStringLiteral("Observaciones"), 50, 0, false},
        {QStringLiteral("Cliente"), 25, 0, false},
        {QStringLiteral("Orden de Trabajo"), 20, 0, true},
        {QStringLiteral("Técnico"), 20, 0, false},
    };
    static const std::vector<ColumnaOT> insumos{
        {QStringLiteral("Fecha"), 15, 0, true, true},
        {QStringLiteral("Orden de Trabajo"), 20, 0, true},
        {QStringLiteral("Descripción"), 50, 0, false, false, true},
        {QStringLiteral("Cantidad"), 10, 0, false},
    };
    switch (grilla) {
        case GrillaOT::Pendientes:
            return pendientes;
        case GrillaOT::Finalizadas:
            return finalizadas;
        case GrillaOT::Tareas:
            return tareas;
        case GrillaOT::Insumos:
            // Insumos falls through to the return below, which also answers any value outside the
            // enum.
            break;
    }
    return insumos;
}

std::vector<int> AnchosOT(GrillaOT grilla, double anchoGrilla, double anchoBoton, double anchoFecha) {
    const std::vector<ColumnaOT>& columnas = ColumnasOT(grilla);
    std::vector<int> anchos;
    for (const ColumnaOT& c : columnas) {
        // Example on a 10000-twip grid: pending Inicio gives 10000 × 12 / 100 + 0 = 1200; pending
        // Concepto gives 3000 − 300 = 2700. Periodicidad (-1) takes the button's width instead.
        const double ancho = c.porcentaje < 0 ? anchoBoton : anchoGrilla * c.porcentaje / 100.0 + c.ajuste;
        anchos.push_back(static_cast<int>(std::nearbyint(ancho)));  // halves to even
    }
    // With the default anchoFecha of 0, every width is at least 0, so no date column grows.
    const int minimo = static_cast<int>(std::ceil(anchoFecha));
    int falta = 0;
    for (size_t i = 0; i < columnas.size(); ++i) {
        if (!columnas[i].fecha || anchos[i] >= minimo) continue;
        // Example for Finalizadas on 10000 twips: Inicio and Final are each 1200 − 200 = 1000.
        // With anchoFecha 1400.2 the minimum is 1401, each column grows by 401, and falta is 802.
        falta += minimo - anchos[i];
        anchos[i] = minimo;
    }
    for (size_t i = 0; i < columnas.size(); ++i)
        if (columnas[i].cede) anchos[i] = std::max(anchos[i] - falta, anchos[i] / 2);
    return anchos;
}

QString PeriodicidadOT(const QVariant& Frecuencia, const QVariant& cada, const QVariant& soloDiasLaborables) {
    // The working-days flag overrides the frequency. A Null flag counts as not set.
    if (!EsNulo(soloDiasLaborables) && soloDiasLaborables.toBool()) return QStringLiteral("Días Laborables");
    QString unidad;
    const QString frecuencia = EsNulo(Frecuencia) ? QString() : Frecuencia.toString();
    // A Null or unknown frequency leaves the unit empty, so the text ends at the count.
    if (EsIgual(frecuencia, "D"))
        unidad = QStringLiteral(" días");
    else if (EsIgual(frecuencia, "S"))
        unidad = QStringLiteral(" semanas");
    else if (EsIgual(frecuencia, "M"))
        unidad = QStringLiteral(" meses");
    else if (EsIgual(frecuencia, "A"))
        unidad = QStringLiteral(" años");
    // Example: Frecuencia "S" and cada 2 give "Cada 2 semanas". A Null cada still goes through
    // ValorATexto.
    return QStringLiteral("Cada ") + gUtil().ValorATexto(cada) + unidad;
}

QString TotalOT(std::int64_t cantidad) {
    return QStringLiteral("Total:  ") + QString::number(cantidad);
}

QString TextoCeldaOT(const QVariant& valor, bool vacioSiNulo) {
    // The Null check applies only where the column forbids an empty cell; otherwise ValorATexto
    // renders the Null.
    if (EsNulo(valor) && !vacioSiNulo) throw InvalidUseOfNullError(kOrigen);
    return gUtil().ValorATexto(valor);
}

QString ObtieneHora2(const QVariant& Minutos, std::int32_t* Horas, std::int32_t* lMinutos) {
    // The division works on 32-bit whole numbers: a count beyond them overflows.
    const std::int32_t minutos = EnteroPar<std::int32_t>(NumeroVariant(Minutos));
    // Example: 125 minutes gives "02:05", with horas 2 and resto 5.
    int horas = 0, resto = 0;
    const QString texto = MinutosAHoraCon(minutos, QStringLiteral(":"), &horas, &resto);
    // Either out-pointer may be null; the text is returned in every case.
    if (Horas) *Horas = horas;
    if (lMinutos) *lMinutos = resto;
    return texto;
}

}  // namespace qz
