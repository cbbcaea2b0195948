#include "platform/services/ReporteDatos.h"

#include <QSet>
#include <algorithm>
#include <optional>

#include "platform/services/ClsConexion.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/TablasAlmacen.h"

namespace qz::reporte {
namespace {

QStringList Columnas(const Definicion& d, const QStringList& extra) {
    QStringList campos = d.Campos();
    for (const QString& c : extra)
        if (!campos.contains(c.toUpper())) campos << c.toUpper();
    return campos;
}

// A text without the blanks at its ends (the padding of a right-aligned code,
// of a fixed-width column); other white space is part of the value.
QString SinBlancosExteriores(const QString& t) {
    qsizetype i = 0, n = t.size();
    while (i < n && t[i] == QLatin1Char(' ')) ++i;
    while (n > i && t[n - 1] == QLatin1Char(' ')) --n;
    return t.mid(i, n - i);
}

// The one rule of a link: two values link when both are null or their texts
// match without their outer blanks and in any case (a digit code stored
// right-aligned links the code as typed). The key of a value is that text
// folded, a null its own mark.
QString ClaveValor(const QVariant& v) {
    if (v.isNull()) return QStringLiteral("\x01");
    return QLatin1Char('\x02') + SinBlancosExteriores(v.toString()).toCaseFolded();
}

std::vector<int> Indices(const Filas& f, const Vinculos& vinculos, bool delSub) {
    std::vector<int> r;
    for (const auto& [suyo, delOtro] : vinculos) r.push_back(f.Columna(delSub ? delOtro : suyo));
    return r;
}

QString Clave(const Filas& f, size_t fila, const std::vector<int>& columnas) {
    QString r;
    for (const int c : columnas) {
        r += c < 0 ? ClaveValor({}) : ClaveValor(f.filas[fila][static_cast<size_t>(c)]);
        r += QLatin1Char('\x1f');
    }
    return r;
}

// What the query compares of a link value, so that it reads every row the
// rule links: its text without outer blanks and upper-cased (not yet a
// literal), against the column's text made the same way on the server; a
// whole number also as a number. A text beyond ASCII (whose case the
// embedded engine does not fold) or any other kind (a date, a decimal)
// leaves its field out of the condition: the rows read are then more, never
// fewer, and the keys choose among them.
struct Literales {
    QString texto;
    std::optional<QString> numero;
};

bool EsAscii(const QString& t) {
    return std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

std::optional<Literales> Literal(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::QString: {
            const QString t = SinBlancosExteriores(v.toString());
            if (!EsAscii(t)) return std::nullopt;
            return Literales{t.toUpper(), std::nullopt};
        }
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return Literales{v.toString(), NumeroExactoSQL(v)};
        default:
            return std::nullopt;
    }
}

// The links of one query: their keys and, per field, the values to select.
struct Lote {
    QSet<QString> claves;
    std::vector<QSet<QString>> textos;
    std::vector<QSet<QString>> numeros;
    std::vector<bool> nulos;
};

struct Lotes {
    std::vector<Lote> lotes;
    std::vector<bool> expresable;  // per field: every value of it has a literal
};

Lotes ArmaLotes(const Filas& principal, const Vinculos& vinculos, int porLote) {
    const std::vector<int> columnas = Indices(principal, vinculos, false);
    const size_t campos = vinculos.size();
    Lotes r{{}, std::vector<bool>(campos, true)};
    QHash<QString, size_t> delLote;
    for (size_t i = 0; i < principal.filas.size(); ++i) {
        const QString clave = Clave(principal, i, columnas);
        auto it = delLote.constFind(clave);
        if (it == delLote.cend()) {
            if (r.lotes.empty() || r.lotes.back().claves.size() >= porLote)
                r.lotes.push_back({{},
                                   std::vector<QSet<QString>>(campos),
                                   std::vector<QSet<QString>>(campos),
                                   std::vector<bool>(campos, false)});
            it = delLote.insert(clave, r.lotes.size() - 1);
            r.lotes.back().claves.insert(clave);
        }
        Lote& lote = r.lotes[*it];
        for (size_t k = 0; k < campos; ++k) {
            const QVariant v =
                columnas[k] < 0 ? QVariant() : principal.filas[i][static_cast<size_t>(columnas[k])];
            if (v.isNull()) {
                lote.nulos[k] = true;
            } else if (const auto literal = Literal(v)) {
                lote.textos[k].insert(literal->texto);
                if (literal->numero) lote.numeros[k].insert(*literal->numero);
            } else {
                r.expresable[k] = false;
            }
        }
    }
    return r;
}

// Sorted: the same links give the same statement.
QStringList Ordenados(const QSet<QString>& valores) {
    QStringList r(valores.cbegin(), valores.cend());
    r.sort();
    return r;
}

QStringList LiteralesTexto(const QSet<QString>& textos) {
    QStringList r;
    for (const QString& t : Ordenados(textos)) r << TextoSQL(t);
    return r;
}

// More leading-blank counts than this in a column and its forms would swell
// each statement: the column is then compared trimmed.
constexpr size_t kMaxBlancosIniciales = 32;

// Every form a text linked to one of `textos` takes to the collation QZ,
// which already ignores case and trailing blanks: the text after each count
// of leading blanks the column holds, none included.
QStringList Formas(const QSet<QString>& textos, std::vector<int> blancos) {
    blancos.push_back(0);
    QSet<QString> r;
    for (const QString& t : textos)
        for (const int n : blancos) r.insert(QString(n, QLatin1Char(' ')) + t);
    return LiteralesTexto(r);
}

// The counts of leading blanks of a field among the rows `condicion`
// selects; those of the whole column (no condition) read once per print.
using BlancosLeidos = QHash<QString, std::vector<int>>;

std::vector<int> Blancos(const Definicion& d, const QString& campo, const QString& condicion,
                         BlancosLeidos& leidos) {
    if (!condicion.isEmpty()) return BlancosInicialesReporte(d, campo, condicion);
    auto it = leidos.constFind(campo);
    if (it == leidos.cend()) it = leidos.insert(campo, BlancosInicialesReporte(d, campo, {}));
    return *it;
}

// A batch's condition. On the embedded engine a field is compared by the
// forms of its texts, which its index serves; the counts of leading blanks
// are read among the rows the fields before it select, so that an index over
// several link fields in their order serves those reads too. On a server, or
// past the bound, the field is compared trimmed.
QString Condicion(const Definicion& d, const Lote& lote, const Vinculos& vinculos,
                  const std::vector<bool>& expresable, BlancosLeidos& leidos) {
    const bool embebida = gConexion().EsEmbebida();
    QStringList partes;
    for (size_t k = 0; k < vinculos.size(); ++k) {
        if (!expresable[k]) continue;
        const QString& campo = vinculos[k].second;
        const QStringList numeros = Ordenados(lote.numeros[k]);
        std::vector<int> blancos;
        if (embebida && !lote.textos[k].isEmpty())
            blancos = Blancos(d, campo, partes.join(QStringLiteral(" AND ")), leidos);
        partes << (embebida && blancos.size() <= kMaxBlancosIniciales
                       ? CondicionFormasReporte(campo, Formas(lote.textos[k], std::move(blancos)), numeros,
                                                lote.nulos[k])
                       : CondicionValoresReporte(campo, LiteralesTexto(lote.textos[k]), numeros,
                                                 lote.nulos[k]));
    }
    return partes.join(QStringLiteral(" AND "));
}

// A row may meet every field's list without its links being one main row's:
// only the rows of the links asked for are kept, once each.
void AgregaVinculadas(Filas parte, const Vinculos& vinculos, const QSet<QString>& claves, Filas& r) {
    const std::vector<int> columnas = Indices(parte, vinculos, true);
    for (size_t j = 0; j < parte.filas.size(); ++j)
        if (claves.contains(Clave(parte, j, columnas))) r.filas.push_back(std::move(parte.filas[j]));
}

QStringList CamposSub(const Vinculos& vinculos) {
    QStringList r;
    for (const auto& v : vinculos) r << v.second;
    return r;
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

Filas LeeFilasVinculadas(const Definicion& d, const Filas& principal, const Vinculos& vinculos, int porLote) {
    const QStringList suyos = CamposSub(vinculos);
    // Without links every row is linked to every main row.
    if (vinculos.empty()) return LeeFilas(d, {}, suyos);
    const Lotes lotes = ArmaLotes(principal, vinculos, porLote);
    Filas r;
    r.campos = Columnas(d, suyos);
    if (std::find(lotes.expresable.begin(), lotes.expresable.end(), true) == lotes.expresable.end()) {
        // No field the server can compare: every row read once, the main rows' links kept.
        QSet<QString> claves;
        for (const Lote& lote : lotes.lotes) claves.unite(lote.claves);
        AgregaVinculadas(LeeFilas(d, {}, suyos), vinculos, claves, r);
        return r;
    }
    BlancosLeidos leidos;
    for (const Lote& lote : lotes.lotes)
        AgregaVinculadas(LeeFilas(d, {Condicion(d, lote, vinculos, lotes.expresable, leidos), {}}, suyos),
                         vinculos, lote.claves, r);
    return r;
}

IndiceVinculos::IndiceVinculos(const Filas& sub, const Vinculos& vinculos) : vinculos_(vinculos) {
    const std::vector<int> columnas = Indices(sub, vinculos, true);
    for (size_t i = 0; i < sub.filas.size(); ++i) filas_[Clave(sub, i, columnas)].push_back(i);
}

const std::vector<size_t>& IndiceVinculos::Vinculadas(const Filas& principal, size_t fila) const {
    static const std::vector<size_t> ninguna;
    const auto it = filas_.constFind(Clave(principal, fila, Indices(principal, vinculos_, false)));
    return it == filas_.cend() ? ninguna : *it;
}

}  // namespace qz::reporte
