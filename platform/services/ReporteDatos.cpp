#include "platform/services/ReporteDatos.h"

#include "platform/services/ClsConexion.h"

namespace qz::reporte {
namespace {

// Names were checked as identifiers when the definition was read.
QString Nombre(const QString& campo) {
    const int punto = campo.indexOf(QLatin1Char('.'));
    return QLatin1Char('[') + campo.left(punto).trimmed() + QStringLiteral("].[") +
           campo.mid(punto + 1).trimmed() + QLatin1Char(']');
}

QString Desde(const Definicion& d) {
    QString r = QStringLiteral(" FROM [") + d.tabla + QLatin1Char(']');
    for (const auto& u : d.uniones) {
        r += (u.izquierda ? QStringLiteral(" LEFT JOIN [") : QStringLiteral(" INNER JOIN [")) + u.tabla +
             QStringLiteral("] ON ");
        QStringList condiciones;
        for (const auto& p : u.campos)
            condiciones << Nombre(p.first) + QStringLiteral(" = ") + Nombre(p.second);
        r += condiciones.join(QStringLiteral(" AND "));
    }
    return r;
}

QString Orden(const Definicion& d, const SeleccionSQL& seleccion) {
    if (!seleccion.OrderBy.trimmed().isEmpty()) return seleccion.OrderBy;
    QStringList r;
    for (const auto& o : d.orden)
        r << Nombre(o.campo) + (o.descendente ? QStringLiteral(" DESC") : QString());
    return r.join(QStringLiteral(", "));
}

QStringList Columnas(const Definicion& d, const QStringList& extra) {
    QStringList campos = d.Campos();
    for (const QString& c : extra)
        if (!campos.contains(c.toUpper())) campos << c.toUpper();
    return campos;
}

bool Iguales(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    return a.toString().trimmed().compare(b.toString().trimmed(), Qt::CaseInsensitive) == 0;
}

}  // namespace

QVariant Filas::Valor(size_t fila, const QString& campo) const {
    const int c = Columna(campo);
    return (c < 0 || fila >= filas.size()) ? QVariant() : filas[fila][static_cast<size_t>(c)];
}

QString SentenciaReporte(const Definicion& d, const SeleccionSQL& seleccion, const QStringList& extra) {
    const QStringList campos = Columnas(d, extra);
    QStringList columnas;
    for (int i = 0; i < campos.size(); ++i)
        columnas << Nombre(campos[i]) + QStringLiteral(" AS c") + QString::number(i);
    if (columnas.isEmpty()) columnas << QStringLiteral("1 AS c0");
    QString sql = QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", ")) + Desde(d);
    if (!seleccion.Where.trimmed().isEmpty()) sql += QStringLiteral(" WHERE ") + seleccion.Where;
    const QString orden = Orden(d, seleccion);
    if (!orden.isEmpty()) sql += QStringLiteral(" ORDER BY ") + orden;
    return sql;
}

Filas LeeFilas(const Definicion& d, const SeleccionSQL& seleccion, const QStringList& extra) {
    Filas r;
    r.campos = Columnas(d, extra);
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(SentenciaReporte(d, seleccion, extra), rs);
    for (; !rs->EOF_(); rs->MoveNext()) {
        std::vector<QVariant> fila;
        for (int i = 0; i < r.campos.size(); ++i) fila.push_back(rs->Fields(i).Value());
        r.filas.push_back(std::move(fila));
    }
    gConexion().CerrarRecordset(rs);
    return r;
}

std::vector<size_t> FilasVinculadas(const Filas& sub, const Filas& principal, size_t fila,
                                    const std::vector<std::pair<QString, QString>>& vinculos) {
    std::vector<size_t> r;
    for (size_t i = 0; i < sub.filas.size(); ++i) {
        bool coincide = true;
        for (const auto& [suyo, delSub] : vinculos)
            coincide = coincide && Iguales(principal.Valor(fila, suyo), sub.Valor(i, delSub));
        if (coincide) r.push_back(i);
    }
    return r;
}

}  // namespace qz::reporte
