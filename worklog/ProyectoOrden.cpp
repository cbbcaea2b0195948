#include "worklog/ProyectoOrden.h"

#include <QLocale>
#include <cmath>

#include "platform/data/Clock.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/Formatos.h"

namespace qz {
namespace {

// The order's condition; the number goes in as a literal, whatever was typed.
QString DeLaOrden(const QString& sucNroLetra) {
    return QStringLiteral(" WHERE TC = 'OT' AND IDCOMPROBANTE = ") + TextoSQL(sucNroLetra) +
           QStringLiteral(" ");
}

ado::RecordsetPtr Abre(const QString& sql) {
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, 1, 1);
    return rs;
}

}  // namespace

std::int32_t MinutosPlanificados(const QString& sucNroLetra) {
    ado::RecordsetPtr rs =
        Abre(QStringLiteral("SELECT SUM(Horas) AS HORAS FROM V_MV_CPTETAREAS") + DeLaOrden(sucNroLetra));
    std::int32_t p = 0;
    if (!rs->EOF_())
        p = EnteroPar<std::int32_t>(gUtil().TextoAMoneda(gUtil().ValorATexto(rs->Fields("Horas").Value())));
    gConexion().CerrarRecordset(rs);
    return p;
}

QVariant FechaEstimadaFin(const QString& sucNroLetra) {
    ado::RecordsetPtr rs = Abre(QStringLiteral("SELECT * FROM V_MV_CPTE") + DeLaOrden(sucNroLetra));
    QVariant fecha;
    if (!rs->EOF_()) fecha = rs->Fields("FechaEstFin").Value();
    gConexion().CerrarRecordset(rs);
    return fecha;
}

std::vector<TrabajoTecnico> MinutosPorTecnico(const QString& sucNroLetra) {
    ado::RecordsetPtr rs =
        Abre(QStringLiteral(" SELECT IDTecnico, SUM(MINUTOS) AS Minutos From V_MV_Diarios ") +
             DeLaOrden(sucNroLetra) + QStringLiteral("GROUP BY IDTecnico"));
    std::vector<TrabajoTecnico> filas;
    for (; !rs->EOF_(); rs->MoveNext()) {
        TrabajoTecnico t;
        t.Minutos = EnteroPar<std::int32_t>(rs->Fields("Minutos").Value().toDouble());
        t.IdTecnico = gUtil().ValorATexto(rs->Fields("IdTecnico").Value()).trimmed();
        filas.push_back(t);
    }
    gConexion().CerrarRecordset(rs);
    for (TrabajoTecnico& t : filas)
        t.Nombre =
            gConexion()
                .ObtieneDescripcion(QStringLiteral("V_TA_TECNICOS"), t.IdTecnico, QStringLiteral("Nombre"),
                                    QStringLiteral("IdTecnico"), 8, QString(), true, false)
                .trimmed();
    return filas;
}

QString TextoPorcentaje(double porcentaje) {
    const double redondeado = std::nearbyint(porcentaje * 100.0) / 100.0;
    QLocale sistema;  // its decimal mark, but no thousands mark: "1166,67", not "1.166,67"
    sistema.setNumberOptions(sistema.numberOptions() | QLocale::OmitGroupSeparator);
    return sistema.toString(redondeado, 'f', QLocale::FloatingPointShortest);
}

QString TextoDiasEntrega(const QVariant& fechaEstFin) {
    QString dias, fecha;
    if (!fechaEstFin.isNull() && fechaEstFin.isValid()) {
        const QDate fin = fechaEstFin.toDateTime().date();
        dias = QString::number(Today().daysTo(fin));
        fecha = gUtil().ValorATexto(fechaEstFin);
    }
    return dias + QStringLiteral(" dias para la entrega (") + fecha + QStringLiteral(")");
}

}  // namespace qz
