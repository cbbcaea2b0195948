#pragma once
// Rows read at once to answer many look-ups by key that would otherwise each
// send a query of their own. A look-up is answered from the rows only where
// the server could not answer otherwise: the reads took every row the server
// would take for the key (the caller makes sure of that), and a row counts as
// the server's when its key is the same text. A row whose key differs only in
// case, accents or trailing blanks, which a server may take as equal, leaves
// the look-up to the server.
#include <QHash>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "platform/data/Ado.h"

namespace qz {

class FilasLeidas {
public:
    // Nothing read: every look-up goes to the server.
    FilasLeidas() = default;
    // Rows looked up by the columns `claves`, from the open recordsets of one
    // or more reads of the same columns.
    FilasLeidas(std::vector<ado::RecordsetPtr> lecturas, const QStringList& claves);

    bool Leidas() const { return !lecturas_.empty(); }

    // A row: which read, and its position there (from 1).
    using Fila = std::pair<size_t, long>;

    // What the server gives for a key: `alServidor` when these rows cannot
    // tell; else the first row it gives, or none. Several rows for the key
    // answer only when they hold the same values in `columnas` (what the
    // caller reads of them); with no columns named, only one row answers.
    struct Respuesta {
        bool alServidor = true;
        std::optional<Fila> fila;
    };
    Respuesta Busca(const QStringList& clave, const QStringList& columnas = {}) const;

    // The null-safe text of a column of a row, as a field's text reads.
    QString Texto(Fila fila, const QString& columna) const;
    // A read-only recordset holding that row alone, with the read's columns.
    ado::RecordsetPtr UnaFila(Fila fila) const;

private:
    ado::Recordset& En(Fila fila) const;

    std::vector<ado::RecordsetPtr> lecturas_;
    QStringList claves_;
    QHash<QString, std::vector<Fila>> indice_;
};

}  // namespace qz
