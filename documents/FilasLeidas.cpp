/*
 * Indexes the rows of recordsets that are already open by a folded key, so they can be looked up
 * without a query. The constructor walks each recordset once and maps every non-null key, folded
 * by Pliega, to its position: the recordset index and a 1-based row number. Busca then rechecks
 * the exact texts, and when several rows share the key it requires them to agree on the columns
 * asked for. En moves the stored recordset to a position, so each read changes that recordset's
 * current row.
 */
#include "documents/FilasLeidas.h"

#include "platform/data/DbBackend.h"

namespace qz {

namespace {

// A key part as a lenient server compares it: without trailing blanks,
// accents or case.
QString PliegaParte(const QString& texto) {
    // Only trailing spaces are dropped. NFKD then splits accented letters so their non-spacing
    // marks can be removed, and case folding follows: "Ñandú  " folds to "nandu".
    qsizetype n = texto.size();
    while (n > 0 && texto[n - 1] == QLatin1Char(' ')) --n;
    const QString descompuesto = texto.left(n).normalized(QString::NormalizationForm_KD);
    QString sinMarcas;
    sinMarcas.reserve(descompuesto.size());
    for (const QChar ch : descompuesto)
        if (ch.category() != QChar::Mark_NonSpacing) sinMarcas += ch;
    return sinMarcas.toCaseFolded();
}

QString Pliega(const QStringList& clave) {
    QStringList partes;
    for (const QString& p : clave) partes << PliegaParte(p);
    // Parts are joined with the separator 0x1F, which keeps ("a","bc") apart from ("ab","c").
    return partes.join(QChar(0x1F));
}

}  // namespace

FilasLeidas::FilasLeidas(std::vector<ado::RecordsetPtr> lecturas, const QStringList& claves)
    : lecturas_(std::move(lecturas)), claves_(claves) {
    for (size_t l = 0; l < lecturas_.size(); ++l) {
        ado::Recordset& rs = *lecturas_[l];
        long n = 0;
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
            // n counts from 1, matching the absolute positions that En sets.
            ++n;
            QStringList clave;
            bool nula = false;
            for (const QString& c : claves_) {
                const ado::Field f = rs.Fields(c);
                // A Null key equals nothing.
                nula = nula || f.IsNull();
                clave << f.Text();
            }
            if (!nula) indice_[Pliega(clave)].push_back({l, n});
        }
    }
}

ado::Recordset& FilasLeidas::En(Fila fila) const {
    ado::Recordset& rs = *lecturas_[fila.first];
    rs.SetAbsolutePosition(fila.second);
    return rs;
}

FilasLeidas::Respuesta FilasLeidas::Busca(const QStringList& clave, const QStringList& columnas) const {
    if (!Leidas()) return {};
    const auto it = indice_.constFind(Pliega(clave));
    // A folded key with no rows gives {false, nullopt}; the other early exits give the default
    // Respuesta.
    if (it == indice_.constEnd()) return {false, std::nullopt};
    const std::vector<Fila>& filas = *it;
    for (const Fila& f : filas) {
        ado::Recordset& rs = En(f);
        // If any indexed row's exact text differs from the key asked for, for example only in case
        // or accents, the whole lookup gives the default answer. `clave` needs at least as many
        // parts as claves_.
        for (int i = 0; i < claves_.size(); ++i)
            if (rs.Fields(claves_[i]).Text() != clave[i]) return {};
    }
    // When several rows match, an empty column list gives the default answer. Otherwise each
    // listed column must hold the same value in every row, and then the first row is returned.
    if (filas.size() > 1) {
        if (columnas.isEmpty()) return {};
        for (const QString& c : columnas) {
            const QVariant primero = En(filas.front()).Fields(c).Value();
            for (const Fila& f : filas)
                if (En(f).Fields(c).Value() != primero) return {};
        }
    }
    return {false, filas.front()};
}

QString FilasLeidas::Texto(Fila fila, const QString& columna) const {
    return En(fila).Fields(columna).Text();
}

ado::RecordsetPtr FilasLeidas::UnaFila(Fila fila) const {
    ado::Recordset& rs = En(fila);
    ado::ResultSet una;
    una.HasColumns = true;
    std::vector<QVariant> valores;
    for (int i = 0; i < rs.FieldCount(); ++i) {
        una.Columns.push_back(rs.Column(i));
        valores.push_back(rs.Fields(i).Value());
    }
    // Copies the current row's columns and values into a new single-row result, so the copy does
    // not move with later calls to En.
    una.Rows = ado::RowStore(una.Columns.size());
    una.Rows.AppendRow(valores);
    return std::make_shared<ado::Recordset>(nullptr, std::move(una), ado::adOpenForwardOnly,
                                            ado::adLockReadOnly);
}

}  // namespace qz
