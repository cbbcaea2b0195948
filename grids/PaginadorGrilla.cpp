#include "grids/PaginadorGrilla.h"

#include <algorithm>

#include "platform/services/ClsConexion.h"
#include "platform/services/LiteralesSQL.h"

namespace qz {

QString LiteralClave(const QVariant& clave, bool numerica) {
    if (numerica) return NumeroSQL(clave);
    if (clave.typeId() == QMetaType::QDateTime || clave.typeId() == QMetaType::QDate)
        return FechaSQL(clave.toDateTime());
    return TextoSQL(clave.toString());
}

int CuentaPaginas(long total, long pagesize) {
    if (total <= 0) return 0;
    if (pagesize < 1) return 1;
    return static_cast<int>((static_cast<long long>(total) + pagesize - 1) / pagesize);
}

QStringList TextosPaginas(int paginas) {
    QStringList textos;
    textos.reserve(std::max(0, paginas));
    for (int p = 1; p <= paginas; ++p) textos << QString::number(p);
    return textos;
}

Dialecto DialectoConexion() {
    ClsConexion& c = gConexion();
    if (c.EsOracle()) return Dialecto::Oracle;
    if (c.Conexion() && c.Conexion()->Engine() == QLatin1String("SQLite")) return Dialecto::Sqlite;
    return Dialecto::SqlServer;
}

void ClavesPaginas::Invalida() {
    listas_ = false;
    completas_ = false;
    descartadas_ = false;
    firma_.clear();
    claves_.clear();
}

bool ClavesPaginas::Prepara(const QString& sql, const QString& clave, const QString& condicion,
                            const QString& orderBy, long long hasta) {
    const QString consulta = ConsultaClaves(sql, clave, condicion, orderBy);
    if (descartadas_ && consulta == firma_) return false;
    const bool mismas = listas_ && consulta == firma_;
    if (mismas && (completas_ || (hasta > 0 && hasta <= Cantidad()))) return true;
    if (mismas && hasta > 0) hasta = std::max(hasta, 2 * Cantidad());
    Invalida();
    try {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(
            hasta > 0 ? consulta + QStringLiteral(" LIMIT ") + QString::number(hasta) : consulta, rs);
        if (rs->FieldCount() < 1) return false;
        numericas_ = ClsConexion::EsNumerico(rs->Fields(0).Type());
        claves_.reserve(static_cast<size_t>(std::max(0L, rs->RecordCount())));
        for (; !rs->EOF_(); rs->MoveNext()) claves_.push_back(rs->Fields(0).Value());
        gConexion().CerrarRecordset(rs);
    } catch (const VbError&) {
        // An order or condition the table cannot take: the page statement
        // goes without keys and reports the failure itself.
        claves_.clear();
        return false;
    }
    firma_ = consulta;
    listas_ = true;
    completas_ = hasta < 1 || Cantidad() < hasta;
    return true;
}

QStringList ClavesPaginas::Literales(long long desde, long long cuantos) const {
    QStringList literales;
    const long long inicio = std::max(0LL, desde);
    const long long fin = std::min(Cantidad(), inicio + std::max(0LL, cuantos));
    for (long long i = inicio; i < fin; ++i) literales << LiteralClave(claves_[i], numericas_);
    return literales;
}

}  // namespace qz
