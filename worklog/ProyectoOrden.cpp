/*
 * Reads what the work-order progress window shows: the planned minutes and estimated end from the
 * order store, the minutes per technician from the entries store with each name looked up in
 * V_TA_TECNICOS, and the texts for a share and for the days to delivery.
 */
#include "worklog/ProyectoOrden.h"

#include <QLocale>
#include <cmath>

#include "maintenance/OrdenTrabajoAlmacen.h"
#include "platform/data/Clock.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "startup/Formatos.h"
#include "worklog/DiariosAlmacen.h"

namespace qz {

std::int32_t MinutosPlanificados(const QString& sucNroLetra) {
    const std::optional<QString> horas = OrdenTrabajoAlmacen(gConexion()).MinutosPlanificados(sucNroLetra);
    // The planned value arrives as text and goes through TextoAMoneda before its integer
    // conversion; when the store has none, the result is 0.
    return horas ? EnteroPar<std::int32_t>(gUtil().TextoAMoneda(*horas)) : 0;
}

QVariant FechaEstimadaFin(const QString& sucNroLetra) {
    return OrdenTrabajoAlmacen(gConexion()).FechaEstimadaFin(sucNroLetra);
}

std::vector<TrabajoTecnico> MinutosPorTecnico(const QString& sucNroLetra) {
    std::vector<TrabajoTecnico> filas;
    for (const MinutosTecnico& m : DiariosAlmacen(gConexion()).MinutosPorTecnico(sucNroLetra)) {
        TrabajoTecnico t;
        t.Minutos = EnteroPar<std::int32_t>(m.minutos);
        t.IdTecnico = m.idTecnico.trimmed();
        filas.push_back(t);
    }
    // The names are filled in a second pass, one ObtieneDescripcion call per technician, after all
    // rows from the store are built.
    for (TrabajoTecnico& t : filas)
        t.Nombre =
            gConexion()
                .ObtieneDescripcion(QStringLiteral("V_TA_TECNICOS"), t.IdTecnico, QStringLiteral("Nombre"),
                                    QStringLiteral("IdTecnico"), 8, QString(), true, false)
                .trimmed();
    return filas;
}

QString TextoPorcentaje(double porcentaje) {
    // nearbyint under the default rounding mode rounds halves to even: 0.125 × 100 = 12.5 gives
    // 12, so the share is 0.12.
    const double redondeado = std::nearbyint(porcentaje * 100.0) / 100.0;
    QLocale sistema;  // its decimal mark, but no thousands mark: "1166,67", not "1.166,67"
    sistema.setNumberOptions(sistema.numberOptions() | QLocale::OmitGroupSeparator);
    // With FloatingPointShortest the fewest digits needed are written: 50.0 gives "50" and 12.5
    // gives "12,5" where the system's decimal mark is a comma.
    return sistema.toString(redondeado, 'f', QLocale::FloatingPointShortest);
}

QString TextoDiasEntrega(const QVariant& fechaEstFin) {
    QString dias, fecha;
    if (!fechaEstFin.isNull() && fechaEstFin.isValid()) {
        const QDate fin = fechaEstFin.toDateTime().date();
        // Only the date part counts; a past end gives a negative count, and a Null or invalid
        // value leaves both the days and the date empty in the legend.
        dias = QString::number(Today().daysTo(fin));
        fecha = gUtil().ValorATexto(fechaEstFin);
    }
    return dias + QStringLiteral(" dias para la entrega (") + fecha + QStringLiteral(")");
}

}  // namespace qz
