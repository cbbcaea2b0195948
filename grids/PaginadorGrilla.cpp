/*
 * Does the paging arithmetic and keeps the page keys. Prepara builds the key query and reuses the
 * stored list when the same query (firma_) already covers the rows asked for. Otherwise it reads
 * the keys beside the main connection on SQLite (LeeAparte), or on the main connection with a
 * LIMIT. Toma stores a readable list, and Descartadas bars the query until Invalida clears it.
 * Literales then turns a window of the stored keys into the literals a page statement names its
 * rows by.
 */
#include "grids/PaginadorGrilla.h"

#include <algorithm>
#include <memory>

#include "platform/data/SqliteSideRead.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/LecturaSQL.h"
#include "platform/services/LiteralesSQL.h"

namespace qz {

QString LiteralClave(const QVariant& clave) {
    if (clave.isNull()) return QStringLiteral("NULL");
    // The stored-text type is tested before the type switch because its bytes, not a converted
    // string, must reach the literal. Any type not listed falls back to text.
    if (clave.metaType() == QMetaType::fromType<ado::StoredText>())
        return TextoExactoSQL(clave.value<ado::StoredText>().Bytes);
    switch (clave.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
            return NumeroExactoSQL(clave);
        case QMetaType::QByteArray:
            return BlobSQL(clave.toByteArray());
        case QMetaType::QDateTime:
        case QMetaType::QDate:
            return FechaSQL(clave.toDateTime());
        default:
            return TextoExactoSQL(clave.toString());
    }
}

ado::RecordsetPtr LeeClaves(const QString& consulta) {
    ClsConexion& conexion = gConexion();
    const ado::ConnectionPtr c = conexion.Conexion();
    if (!c) return AbreLectura(conexion, consulta);
    // The as-stored mode lives only for this open. With no connection the read goes ahead without
    // it.
    const ado::ValuesAsStored comoEstan(*c);
    return AbreLectura(conexion, consulta);
}

bool ClaveExacta(const QVariant& clave) {
    const int tipo = clave.typeId();
    // QTime is excluded along with dates, so any temporal key makes the list unusable.
    return !clave.isNull() && tipo != QMetaType::QDateTime && tipo != QMetaType::QDate &&
           tipo != QMetaType::QTime;
}

bool ClavesDeUnaClase(const QString& tabla, const QString& clave) {
    try {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(TextoClasesDeClaves(tabla, clave), rs);
        // An empty result gives false without reading fields. Both ends are compared as text.
        const bool una = !rs->EOF_() && rs->Fields(0).Value().toString() == rs->Fields(1).Value().toString();
        gConexion().CerrarRecordset(rs);
        return una;
    } catch (const VbError&) {
        return false;
    }
}

int CuentaPaginas(long total, long pagesize) {
    if (total <= 0) return 0;
    if (pagesize < 1) return 1;
    // The sum is taken in 64 bits so that a total near the long limit cannot overflow. For
    // example, total 101 and page size 25 give (101 + 24) / 25 = 5; a total of 0 gives 0; a page
    // size of 0 gives 1.
    return static_cast<int>((static_cast<long long>(total) + pagesize - 1) / pagesize);
}

QStringList TextosPaginas(int paginas) {
    QStringList textos;
    // A count of zero or less yields an empty list, and the reserve never goes negative.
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
    claves_.reset();
}

bool ClavesPaginas::Prepara(const QString& sql, const QString& clave, const QString& condicion,
                            const QString& orderBy, long long hasta, const EsperaLectura& espera,
                            long long filas) {
    // This is cleared at each call, so it reports on the last Prepara only.
    detenida_ = false;
    const QString consulta = ConsultaClaves(sql, clave, condicion, orderBy);
    // A discarded query returns false at once without reading again. A different query goes on.
    if (descartadas_ && consulta == firma_) return false;
    const bool mismas = listas_ && consulta == firma_;
    // For example, an incomplete list of 200 keys with hasta 150 returns true. With hasta 250 the
    // limit becomes max(250, 400) = 400, and the keys are read again from the start.
    if (mismas && (completas_ || (hasta > 0 && hasta <= Cantidad()))) return true;
    if (mismas && hasta > 0) hasta = std::max(hasta, 2 * Cantidad());
    // A side read is tried only for a full read when a wait is given. A nullopt falls through to
    // the main connection.
    if (hasta < 1 && espera)
        if (const std::optional<bool> leidas = LeeAparte(consulta, espera, filas)) return *leidas;
    std::vector<QVariant> claves;
    try {
        ado::RecordsetPtr rs =
            LeeClaves(hasta > 0 ? consulta + QStringLiteral(" LIMIT ") + QString::number(hasta) : consulta);
        if (rs->FieldCount() < 1) {
            Invalida();
            return false;
        }
        // RecordCount can be negative, so the reserve is floored at 0.
        claves.reserve(static_cast<size_t>(std::max(0L, rs->RecordCount())));
        for (; !rs->EOF_(); rs->MoveNext()) claves.push_back(rs->Fields(0).Value());
        gConexion().CerrarRecordset(rs);
    } catch (const VbError&) {
        // An order or condition the table cannot take: the page statement
        // goes without keys and reports the failure itself.
        Invalida();
        return false;
    }
    // Fewer keys than the LIMIT means the statement ran out. LIMIT 400 returning 350 is complete;
    // returning exactly 400 is not.
    const bool completas = hasta < 1 || static_cast<long long>(claves.size()) < hasta;
    return Toma(consulta, std::move(claves), completas);
}

std::optional<bool> ClavesPaginas::LeeAparte(const QString& consulta, const EsperaLectura& espera,
                                             long long filas) {
    if (DialectoConexion() != Dialecto::Sqlite) return std::nullopt;
    ClsConexion& conexion = gConexion();
    const ado::ConnectionPtr c = conexion.Conexion();
    if (!c) return std::nullopt;
    const std::unique_ptr<ado::SqliteSideRead> lectura =
        ado::SqliteSideRead::Start(*c, conexion.ResuelveNombres(consulta), filas);
    if (!lectura) return std::nullopt;
    if (!espera([&lectura] { return lectura->Done(); })) {
        // Stopped: the read ends with the reader, the keys stay as they were.
        detenida_ = true;
        // The flag is set and false is returned, leaving the stored list untouched.
        return false;
    }
    // Refused beside it: the main connection reads them, and reports a failure itself.
    if (lectura->Failed()) return std::nullopt;
    // A date-time key loses its fraction of a second in the statement.
    if (lectura->Dated()) return Descartadas(consulta);
    std::vector<QVariant>& claves = lectura->Values();
    // The side read has no limit, so the list is complete.
    return Toma(consulta, std::move(claves), true);
}

bool ClavesPaginas::Toma(const QString& consulta, std::vector<QVariant> claves, bool completas) {
    std::shared_ptr<const std::vector<QVariant>> antes;
    // The old list is kept only for the same query, to compare the new one against it.
    if (listas_ && consulta == firma_) antes = claves_;
    // A Null key names no row, a date-time loses its fraction of a second
    // in the statement: such pages are read by their position.
    if (!std::all_of(claves.begin(), claves.end(), ClaveExacta)) return Descartadas(consulta);
    Invalida();
    firma_ = consulta;
    claves_ = std::make_shared<const std::vector<QVariant>>(std::move(claves));
    listas_ = true;
    completas_ = completas;
    // The longer list does not begin as the shorter did: rows came or went meanwhile.
    desfasadas_ = antes && (claves_->size() < antes->size() ||
                            !std::equal(antes->begin(), antes->end(), claves_->begin()));
    return true;
}

bool ClavesPaginas::Descartadas(const QString& consulta) {
    Invalida();
    firma_ = consulta;
    descartadas_ = true;
    return false;
}

QStringList ClavesPaginas::Literales(long long desde, long long cuantos) const {
    QStringList literales;
    const long long inicio = std::max(0LL, desde);
    // For example, 100 keys with desde 95 and cuantos 10 give rows 95 to 99, five literals. With
    // no list, Cantidad is 0 and the loop is empty.
    const long long fin = std::min(Cantidad(), inicio + std::max(0LL, cuantos));
    for (long long i = inicio; i < fin; ++i) literales << LiteralClave((*claves_)[i]);
    return literales;
}

}  // namespace qz
