#pragma once
// The data grid's walk over its table in key order, on the embedded engine: a
// count or a search runs a step at a time, each short, so that the window
// answers between steps and the user may stop it; and the positions it learns
// on the way (how many rows come up to a key) let a page be read from the
// nearest known key instead of from the first row.
//
// Only a table whose key names its rows one each is walked (its one-column
// primary key, no Null in it), and only for an SQL that reads that table's
// rows one each (LeeUnaTabla). Every other query keeps the grid's other ways.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace qz {

// The table walked and its key.
struct TablaRecorrible {
    QString tabla, clave;
};

// Whether the grid's SQL, paged by `clave`, can be walked on the main connection.
std::optional<TablaRecorrible> Recorrible(const QString& sql, const QString& clave);

// Known positions in key order under one condition: (p, k) says that the
// p-th row under it has key k (a row's own key, never one the condition
// leaves out). A page is read from the nearest one, forward or backward, or
// from either end.
// They grow by a few at each step of a walk, and the grid's value holding
// them is copied at every step (its draft): a copy shares the positions known
// when it was made and holds only those it learns after, its own, so that a
// copy costs what its step changes, never what the walk knows.
class AnclasClaves {
public:
    // Forgets every position; those told from now on are under `condicion`.
    void Invalida(const QString& condicion = QString());
    void Agrega(long long posicion, const QVariant& clave);
    // The keys of rows [desde, desde + cuantas) under `condicion` as literals,
    // fewer past `total` when it is known (-1: it is not); nullopt when the
    // table no longer holds them all, or they do not all name their row.
    // The key before the page and the one after it are read too: when they
    // or the page's own disagree with a known position, rows came or went
    // since the positions were learnt. Rows gone: the page is what is left
    // between the pages around it, as shown, so that a walk shows no row
    // twice. Rows added: nullopt, and Desfasadas() tells so until the next
    // Invalida (the pages are counted again).
    std::optional<QStringList> Lee(const TablaRecorrible& t, const QString& condicion, long long desde,
                                   long long cuantas, long long total);
    bool Desfasadas() const { return desfasadas_; }
    // The positions known.
    long long Conocidas() const;
    // The positions of its own, learnt since it was copied: what a copy of it copies.
    long long Propias() const { return static_cast<long long>(propias_.size()); }
    // Positions stored so far by every value of this kind, copies included:
    // what a copy adds to it is what it copied.
    static long long Guardadas() { return guardadas_; }
    // Its own positions join the shared ones once no other copy shares them
    // (the value before it was dropped): the next copy copies none of them.
    void Asienta();

private:
    // Counts the positions it stores (Guardadas), each made in place, in a
    // node of its own or in one a map reuses.
    template <typename T>
    struct Contado {
        using value_type = T;
        Contado() = default;
        template <typename U>
        Contado(const Contado<U>&) {}
        T* allocate(std::size_t n) { return std::allocator<T>().allocate(n); }
        void deallocate(T* p, std::size_t n) { std::allocator<T>().deallocate(p, n); }
        template <typename U, typename... A>
        void construct(U* p, A&&... a) {
            ++guardadas_;
            ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
        }
        template <typename U>
        bool operator==(const Contado<U>&) const {
            return true;
        }
    };
    using Mapa =
        std::map<long long, QVariant, std::less<long long>, Contado<std::pair<const long long, QVariant>>>;
    static inline long long guardadas_ = 0;
    using Ancla = std::pair<long long, QVariant>;
    // The known position nearest to `p`, at it or after (Desde), at it or
    // before (Hasta), or at it (En).
    std::optional<Ancla> Desde(long long p) const;
    std::optional<Ancla> Hasta(long long p) const;
    std::optional<QVariant> En(long long p) const;
    // The keys read, the first at `primera`, agree with the known positions
    // (`alFinal`: the table has no row after the last of them).
    bool Concuerdan(long long primera, const std::vector<QVariant>& claves, bool alFinal) const;
    // The keys between the last key of the page before and the first of the
    // page after (none after the `ultima` page), as far as they are known;
    // nullopt when neither is, or more than a page's rows lie between them.
    std::optional<QStringList> EntreVecinas(const TablaRecorrible& t, const QString& condicion,
                                            long long desde, long long cuantas, bool ultima) const;

    bool desfasadas_ = false;
    QString condicion_;
    // Shared with the copies made since they were learnt: written only while
    // no copy shares them.
    std::shared_ptr<Mapa> comunes_;
    // Learnt while a copy shares the rest; over the shared ones at the same place.
    Mapa propias_;
};

// The rows of a table under a condition, counted in key order a step at a
// time; with `conClaves`, their keys kept in that order too (the rows a search
// found). Each step reads the next rows' keys from the key's index alone, and
// then the rows among them that meet the condition: by their rowid when the
// rowids of those rows run without a gap (the table's own order, as a scan
// reads it), else by the key.
// With `porFilas` (a search) and a condition, the walk goes in the table's own
// order instead, as one scan would: it counts, or keeps the keys while what
// it finds comes in key order (a table filled in key order), their pages
// waiting for its end; else it walks again by the key.
class RecorridoClaves {
public:
    // The rows of a walk's first step, before its steps are sized to their time.
    static constexpr long long kFilasPrimerPaso = 4096;
    RecorridoClaves(TablaRecorrible tabla, QString condicion, bool conClaves, bool porFilas);
    // The same walk made anew, to go again from the first row (the file
    // changed under this one).
    std::shared_ptr<RecorridoClaves> DeNuevo() const;
    // Steps for about `milisegundos`, until more than `hasta` rows are found
    // (when above 0), or until the end. Steps by the key tell `anclas` where
    // they ended.
    void Avanza(int milisegundos, long long hasta, AnclasClaves& anclas);
    bool Terminado() const { return terminado_; }
    // A step ended where the last began: the key's literal did not name the
    // key read (the walk then ends, its count and keys worth nothing).
    bool Atascado() const { return atascado_; }
    long long Encontradas() const { return encontradas_; }
    bool ConClaves() const { return conClaves_; }
    const QString& Condicion() const { return condicion_; }
    // How many of the kept keys are in their place for good: every one kept
    // by the key, those of a walk in the table's order once it has ended.
    long long Finales() const {
        return porFilas_ && !terminado_ ? 0 : static_cast<long long>(claves_.size());
    }
    // The kept keys of rows [desde, desde + cuantas), as literals.
    QStringList Literales(long long desde, long long cuantas) const;
    // Steps cover this many rows at most, one step a call of Avanza (tests
    // set a few, to see what happens between steps).
    void SetFilasPorPaso(long long filas) {
        maximo_ = filasPaso_ = std::max(1LL, filas);
        unoPorVuelta_ = true;
    }
    // The rows the next step covers.
    long long FilasPorPaso() const { return filasPaso_; }

private:
    void Paso(long long filas, long long limite, AnclasClaves& anclas);
    void PasoContando(long long filas, AnclasClaves& anclas);
    void PasoPorFilas(long long filas);
    // Goes on after key `ultima`; false, and the walk ends stuck, when its
    // literal is where the walk already was.
    bool SigueTras(const QVariant& ultima);

    TablaRecorrible tabla_;
    QString condicion_;
    bool conClaves_;
    bool porFilasPedido_;  // as it was made
    bool porFilas_;
    bool terminado_ = false;
    bool atascado_ = false;
    long long encontradas_ = 0;
    QString desde_;  // the last key walked past, as a literal ("" before the first)
    // Grows a block at a time: a vector of a million keys would stop the window to move them all.
    std::deque<QVariant> claves_;
    long long fila_ = 0;  // the first rowid not walked yet, in the table's order (set by the first step)
    std::optional<long long> filaMaxima_;  // the greatest rowid as the walk began, once read
    QVariant ultimaClave_;                 // the greatest key found so far, in the table's order
    bool saltaHueco_ = false;              // the last step in the table's order found nothing
    long long filasPaso_ = kFilasPrimerPaso;
    long long maximo_ = 65536;
    int presupuesto_ = 0;  // the milliseconds of the last turn, which steps are sized to
    bool unoPorVuelta_ = false;
};

}  // namespace qz
