#include "platform/services/ReporteDatos.h"

#include "platform/services/ClsConexion.h"
#include "platform/services/TablasAlmacen.h"

namespace qz::reporte {
namespace {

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
    return SentenciaFilasReporte(d, Columnas(d, extra), seleccion);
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
