#pragma once
// The embedded back end's literal-to-parameter shaping fed outside SQL: each
// statement is run as written on one small in-memory database and as shaped
// (its literals bound) on a twin of it, as the back end runs it; both give the
// same columns, rows and errors, and leave the same tables.
#include <sqlite3.h>

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "platform/data/SqliteLiterals.h"

namespace qz::fuzz {

// A few tables of every affinity, with texts that read as numbers and numbers
// that compare as texts, so that a bound value and its literal could part.
inline constexpr const char* kTablasLiterales =
    "CREATE TABLE T (ID INTEGER PRIMARY KEY, CODIGO TEXT, VALOR REAL, N INTEGER, F);"
    "CREATE TABLE U (CODIGO TEXT COLLATE NOCASE, CANT NUMERIC, FECHA TEXT);"
    "INSERT INTO T VALUES (1, 'EQ-1', 1.5, 5, '5'), (2, 'eq-2', NULL, -3, 5), (3, '10', 10.0, 10, X'41'),"
    " (4, NULL, 0, 9223372036854775807, 'a''b');"
    "INSERT INTO U VALUES ('EQ-1', '5', '2024-01-02'), ('x', 2.5, NULL), ('10', 10, '10');";

// An in-memory database of those tables; a runaway statement (a recursive
// query, a huge text) is cut short and says so. Made once: each input runs
// in a transaction undone after it (made anew when a statement ended it).
class BaseLiterales {
public:
    BaseLiterales() { Abre(); }
    ~BaseLiterales() { sqlite3_close_v2(db_); }
    BaseLiterales(const BaseLiterales&) = delete;
    BaseLiterales& operator=(const BaseLiterales&) = delete;

    sqlite3* db() { return db_; }
    bool Cortada() const { return pasos_ > 200; }
    void Empieza() {
        pasos_ = 0;
        sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    }
    void Deshace() {
        if (sqlite3_get_autocommit(db_) ||
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK)
            Abre();
    }

private:
    void Abre() {
        sqlite3_close_v2(db_);
        sqlite3_open(":memory:", &db_);
        sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, 100000);
        sqlite3_progress_handler(
            db_, 1000, [](void* pasos) { return ++*static_cast<int*>(pasos) > 200 ? 1 : 0; }, &pasos_);
        sqlite3_exec(db_, kTablasLiterales, nullptr, nullptr, nullptr);
    }

    sqlite3* db_ = nullptr;
    int pasos_ = 0;
};

// One value as a text that tells its type apart.
inline QString ValorLiterales(sqlite3_stmt* s, int i) {
    switch (sqlite3_column_type(s, i)) {
        case SQLITE_INTEGER:
            return QStringLiteral("i:") + QString::number(sqlite3_column_int64(s, i));
        case SQLITE_FLOAT:
            return QStringLiteral("r:") + QString::number(sqlite3_column_double(s, i), 'g', 17);
        case SQLITE_NULL:
            return QStringLiteral("null");
        default: {
            const char* t = static_cast<const char*>(sqlite3_column_blob(s, i));
            const QByteArray b(t, sqlite3_column_bytes(s, i));
            return (sqlite3_column_type(s, i) == SQLITE_TEXT ? QStringLiteral("t:") : QStringLiteral("b:")) +
                   QString::fromLatin1(b.toHex());
        }
    }
}

// Steps a prepared statement to its end: its columns, its rows, its error.
// False on the error, which stops the text as the back end's failure does.
inline bool PasosLiterales(sqlite3* db, sqlite3_stmt* s, QStringList& salida) {
    QStringList columnas;
    for (int i = 0; i < sqlite3_column_count(s); ++i)
        columnas << QString::fromUtf8(sqlite3_column_name(s, i));
    salida << QStringLiteral("columnas ") + columnas.join(QLatin1Char('|'));
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        QStringList fila;
        for (int i = 0; i < sqlite3_column_count(s); ++i) fila << ValorLiterales(s, i);
        salida << fila.join(QLatin1Char('|'));
    }
    if (rc == SQLITE_DONE) return true;
    salida << QStringLiteral("error %1 %2").arg(rc).arg(QString::fromUtf8(sqlite3_errmsg(db)));
    return false;
}

// The statement as written: every statement the engine reads in [begin, end).
inline bool EscritaLiterales(sqlite3* db, const char* begin, const char* end, QStringList& salida) {
    const QByteArray texto(begin, end - begin);
    const char* tail = texto.constData();
    const char* fin = tail + texto.size();
    while (tail < fin) {
        sqlite3_stmt* s = nullptr;
        const int rc = sqlite3_prepare_v2(db, tail, static_cast<int>(fin - tail) + 1, &s, &tail);
        if (rc != SQLITE_OK) {
            salida << QStringLiteral("error %1 %2").arg(rc).arg(QString::fromUtf8(sqlite3_errmsg(db)));
            return false;
        }
        if (!s) continue;
        const bool bien = PasosLiterales(db, s, salida);
        sqlite3_finalize(s);
        if (!bien) return false;
    }
    return true;
}

// A real literal as the back end binds it: the engine's reading of its text.
inline double RealLiterales(sqlite3* db, const QByteArray& escrito) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT CAST(?1 AS REAL)", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, escrito.constData(), static_cast<int>(escrito.size()), SQLITE_STATIC);
    const double valor = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_double(s, 0) : 0;
    sqlite3_finalize(s);
    return valor;
}

// The statement as shaped, bound as the back end binds it; as written when
// the engine will not prepare the shaped text (the back end does the same).
inline bool FormadaLiterales(sqlite3* db, const ado::SqliteStatementShape& forma, QStringList& salida) {
    sqlite3_stmt* s = nullptr;
    const char* tail = nullptr;
    const int rc =
        sqlite3_prepare_v2(db, forma.text.constData(), static_cast<int>(forma.text.size()) + 1, &s, &tail);
    if (rc != SQLITE_OK || !s || !QByteArray(tail).trimmed().isEmpty() ||
        sqlite3_bind_parameter_count(s) != static_cast<int>(forma.literals.size())) {
        sqlite3_finalize(s);
        return EscritaLiterales(db, forma.begin, forma.end, salida);
    }
    for (size_t i = 0; i < forma.literals.size(); ++i) {
        const ado::SqliteLiteral& l = forma.literals[i];
        const int en = static_cast<int>(i) + 1;
        if (l.kind == ado::SqliteLiteral::Kind::Text)
            sqlite3_bind_text(s, en, l.value.constData(), static_cast<int>(l.value.size()), SQLITE_STATIC);
        else if (l.kind == ado::SqliteLiteral::Kind::Real)
            sqlite3_bind_double(s, en, RealLiterales(db, l.value));
        else
            sqlite3_bind_int64(s, en, l.integer);
    }
    const bool bien = PasosLiterales(db, s, salida);
    sqlite3_finalize(s);
    return bien;
}

// Every row of the tables, in row order.
inline QStringList TablasLiterales(sqlite3* db) {
    QStringList salida;
    for (const char* consulta : {"SELECT * FROM T ORDER BY rowid", "SELECT * FROM U ORDER BY rowid"}) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, consulta, -1, &s, nullptr);
        if (s) PasosLiterales(db, s, salida);
        sqlite3_finalize(s);
    }
    return salida;
}

// The clock and the random numbers would part the twins on their own.
inline bool DependeDelMomento(const QByteArray& texto) {
    static const QRegularExpression funciones(
        QStringLiteral("\\b(random|randomblob|date|time|datetime|julianday|unixepoch|strftime|timediff|"
                       "current_date|current_time|current_timestamp)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return funciones.match(QString::fromUtf8(texto)).hasMatch();
}

inline QString EntradaLiterales(const QByteArray& datos) {
    // The back end refuses a text with a NUL before it shapes it.
    const QByteArray texto = datos.left(datos.indexOf('\0') < 0 ? datos.size() : datos.indexOf('\0'));
    std::vector<ado::SqliteStatementShape> formas;
    if (DependeDelMomento(texto) || !ado::ShapeSqliteStatements(texto, formas)) return {};
    static BaseLiterales escrita;
    static BaseLiterales formada;
    struct Deshace {
        ~Deshace() {
            escrita.Deshace();
            formada.Deshace();
        }
    } deshace;
    escrita.Empieza();
    formada.Empieza();
    for (const ado::SqliteStatementShape& forma : formas) {
        QStringList a;
        QStringList b;
        const bool bienA = EscritaLiterales(escrita.db(), forma.begin, forma.end, a);
        const bool bienB = FormadaLiterales(formada.db(), forma, b);
        if (escrita.Cortada() || formada.Cortada()) return {};
        if (a != b)
            return QStringLiteral("la sentencia %1 da distinto formada (%2):\n%3\n---\n%4")
                .arg(QString::fromUtf8(forma.begin, forma.end - forma.begin), QString::fromUtf8(forma.text),
                     a.join(QLatin1Char('\n')), b.join(QLatin1Char('\n')));
        if (!bienA || !bienB) break;
    }
    if (TablasLiterales(escrita.db()) != TablasLiterales(formada.db()))
        return QStringLiteral("las tablas quedan distintas tras: ") + QString::fromUtf8(texto);
    return {};
}

}  // namespace qz::fuzz
