#include "grids/PaginadorGrilla.h"

#include <algorithm>

#include "platform/services/ClsConexion.h"
#include "platform/services/LiteralesSQL.h"

namespace qz {

QString LiteralClave(const QVariant& clave, bool numerica) {
    if (clave.isNull()) return QStringLiteral("NULL");
    if (numerica) return NumeroExactoSQL(clave);
    if (clave.typeId() == QMetaType::QDateTime || clave.typeId() == QMetaType::QDate)
        return FechaSQL(clave.toDateTime());
    return TextoSQL(clave.toString());
}

bool ClaveExacta(const QVariant& clave) {
    const int tipo = clave.typeId();
    return !clave.isNull() && tipo != QMetaType::QDateTime && tipo != QMetaType::QDate &&
           tipo != QMetaType::QTime;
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
    desfasadas_ = false;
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
    std::vector<QVariant> antes;
    if (mismas) antes.swap(claves_);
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
        // A Null key names no row, a date-time loses its fraction of a second
        // in the statement: such pages are read by their position.
        if (!std::all_of(claves_.begin(), claves_.end(), ClaveExacta)) {
            claves_.clear();
            firma_ = consulta;
            descartadas_ = true;
            return false;
        }
    } catch (const VbError&) {
        // An order or condition the table cannot take: the page statement
        // goes without keys and reports the failure itself.
        claves_.clear();
        return false;
    }
    firma_ = consulta;
    listas_ = true;
    completas_ = hasta < 1 || Cantidad() < hasta;
    // The longer list does not begin as the shorter did: rows came or went meanwhile.
    desfasadas_ = claves_.size() < antes.size() || !std::equal(antes.begin(), antes.end(), claves_.begin());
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
