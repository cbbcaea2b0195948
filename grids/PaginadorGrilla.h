#pragma once
// The data grid's paging arithmetic and its page keys: how many pages a row
// count gives, the texts of the page list, the dialect of the main connection,
// and, for the embedded engine, the keys of the rows in page order, as far as
// the pages asked for, so that a page is fetched by its own keys whatever its
// number.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "grids/AnalisisConsulta.h"
#include "platform/data/Ado.h"

namespace qz {

// Pages of `pagesize` rows for `total` rows; a page size below 1 puts every
// row on one page. Counted in 32 bits.
int CuentaPaginas(long total, long pagesize);
// "1" to the last page, in order.
QStringList TextosPaginas(int paginas);
// A key as a literal of its value's own kind (a number, a text, a blob),
// whatever its column declares, that names that same value (a Null key as
// NULL, which names no row).
QString LiteralClave(const QVariant& clave);
// Opens `consulta`, a read of keys, on the main connection with each value
// as the engine stores it (ado::ValuesAsStored), whatever its column
// declares: its literal then names that same value.
ado::RecordsetPtr LeeClaves(const QString& consulta);
// The key's literal finds its row: it is not Null, nor a date-time, whose
// statement text keeps whole seconds only.
bool ClaveExacta(const QVariant& clave);
// The keys of table `tabla` in column `clave` are all of one kind (numbers,
// texts or blobs), asked of the engine at the two ends of the key's order: a
// text and a blob of the same bytes are read alike, so that a literal of one
// would name the other. False when it cannot be told.
bool ClavesDeUnaClase(const QString& tabla, const QString& clave);
// The dialect of the page statement on the main connection: Oracle when the
// connection says it is (ClsConexion::EsOracle), the embedded form on the
// embedded engine, else SQL Server.
Dialecto DialectoConexion();

// Waits for a read that runs beside the window until `lista` says it has
// ended, letting events run; false when the user stopped it.
using EsperaLectura = std::function<bool(const std::function<bool()>& lista)>;

// The keys of the rows of the paged table, in page order, for one condition
// and order, from the first row to the last page asked for. Collected at the
// first page load after each count; a page load with another condition or
// order collects them again.
class ClavesPaginas {
public:
    void Invalida();
    // Makes the keys for this statement ready, at least the first `hasta`
    // (every key when `hasta` < 1); false when they cannot be read (the page
    // statement then goes without them). A page needs the keys up to its own:
    // the rows after it are not read. A list too short is read again from its
    // start at least twice as long, so that paging on page by page reads each
    // key a few times at most.
    // Every key of another order is sorted at once: on the embedded file it
    // is read beside the main connection while `espera` waits for it, and a
    // read the user stops leaves the keys as they were (Detenida()).
    // `filas`, the rows counted for the condition, sizes a read beside it.
    bool Prepara(const QString& sql, const QString& clave, const QString& condicion, const QString& orderBy,
                 long long hasta = 0, const EsperaLectura& espera = {}, long long filas = 0);
    // The last Prepara was stopped by the user before its keys were read.
    bool Detenida() const { return detenida_; }
    // The keys of rows [desde, desde + cuantos) as SQL literals.
    QStringList Literales(long long desde, long long cuantos) const;
    long long Cantidad() const { return claves_ ? static_cast<long long>(claves_->size()) : 0; }
    // Every key of the statement is listed (its list is the rows at the moment one statement read them).
    bool Completas() const { return listas_ && completas_; }
    // The keys do not name one row each (a Null key, a key repeated): pages of
    // this statement go without them until the next count.
    void Descarta() { descartadas_ = true; }
    // The list read again longer did not begin as it was: rows came or went
    // since the pages read from it.
    bool Desfasadas() const { return desfasadas_; }

private:
    // The keys read beside the main connection, when they can be: nullopt
    // when they cannot (the main connection reads them), else Prepara's answer.
    std::optional<bool> LeeAparte(const QString& consulta, const EsperaLectura& espera, long long filas);
    // The keys just read become the list for `consulta`; false when they do
    // not name one row each.
    bool Toma(const QString& consulta, std::vector<QVariant> claves, bool completas);
    // No list for `consulta` until the next count: its pages are read by
    // their position. Always false, Prepara's answer.
    bool Descartadas(const QString& consulta);

    QString firma_;
    bool listas_ = false;
    bool completas_ = false;  // every key of the statement is listed
    bool descartadas_ = false;
    bool desfasadas_ = false;
    bool detenida_ = false;
    // Shared, never changed once read: a copy of the grid's state costs no copy of the keys.
    std::shared_ptr<const std::vector<QVariant>> claves_;
};

}  // namespace qz
