#include "platform/services/ReporteDatos.h"

#include <QRegularExpression>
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
// A server's statement names every form (SQL Server) or every range (Oracle,
// one per case of a text's first letters) of each link: fewer links a query.
constexpr int kPorLoteServidor = 100;
// Letters of a text whose cases Oracle's ranges spell out: at most 2^this
// ranges a text and count of blanks.
constexpr int kLetrasRango = 2;

// Every form a text linked to one of `textos` takes to the collation QZ (or
// to SQL Server's), which already ignores case and trailing blanks: the text
// after each count of leading blanks the column holds, none included.
QStringList Formas(const QSet<QString>& textos, std::vector<int> blancos) {
    blancos.push_back(0);
    QSet<QString> r;
    for (const QString& t : textos)
        for (const int n : blancos) r.insert(QString(n, QLatin1Char(' ')) + t);
    return LiteralesTexto(r);
}

// The text just past every text that begins with `prefijo` (ASCII), in
// binary order.
QString Siguiente(QString prefijo) {
    prefijo.back() = QChar(prefijo.back().unicode() + 1);
    return prefijo;
}

// Oracle's ranges of the texts linked to one of `textos` (upper-cased): after
// each count of leading blanks the column holds, the text's start before its
// third letter in each case of its letters, and whatever follows (the rest
// of the text in any case, trailing blanks). A text of blanks alone is a
// range of its own: every text that sorts before '!'.
std::vector<std::pair<QString, QString>> Rangos(const QSet<QString>& textos, std::vector<int> blancos) {
    blancos.push_back(0);
    QSet<QString> prefijos;
    bool vacio = false;
    for (const QString& t : textos) {
        if (t.isEmpty()) {
            vacio = true;
            continue;
        }
        qsizetype fin = 0;
        for (int letras = 0; fin < t.size(); ++fin)
            if (t[fin].isLetter() && ++letras > kLetrasRango) break;
        QStringList casos{QString()};
        for (const QChar c : t.left(fin)) {
            QStringList mas;
            for (const QString& caso : casos) {
                mas << caso + c.toUpper();
                if (c.toLower() != c.toUpper()) mas << caso + c.toLower();
            }
            casos = mas;
        }
        for (const int n : blancos)
            for (const QString& caso : casos) prefijos.insert(QString(n, QLatin1Char(' ')) + caso);
    }
    std::vector<std::pair<QString, QString>> r;
    if (vacio) r.emplace_back(QString(), TextoSQL(QStringLiteral("!")));
    for (const QString& p : Ordenados(prefijos)) r.emplace_back(TextoSQL(p), TextoSQL(Siguiente(p)));
    return r;
}

QStringList NoVacios(const QSet<QString>& textos) {
    QSet<QString> r = textos;
    r.remove(QString());
    return LiteralesTexto(r);
}

bool EsEntero(int tipo) {
    switch (tipo) {
        case ado::adTinyInt:
        case ado::adUnsignedTinyInt:
        case ado::adSmallInt:
        case ado::adInteger:
        case ado::adBigInt:
            return true;
        default:
            return false;
    }
}

// The numbers a link to a numeric column may be, as literals: the
// whole-number values, and the texts that are a number as the column's
// values read. A whole number reads with its digits alone ("012", "+12" or
// "12.0" link none of them); another number may read as any plain decimal,
// and a number written otherwise ("1e+20") leaves the batch's field to the
// trimmed comparison (none). A text that is no number links none.
std::optional<QStringList> Numeros(const QSet<QString>& textos, const QSet<QString>& numeros, bool entero) {
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    QSet<QString> r = numeros;
    for (const QString& t : textos) {
        bool ok = false;
        const qlonglong n = t.toLongLong(&ok);
        if (ok && QString::number(n) == t) {
            r.insert(t);
        } else if (!entero) {
            if (decimal.match(t).hasMatch()) {
                r.insert(t);
                continue;
            }
            t.toDouble(&ok);
            if (ok) return std::nullopt;
        }
    }
    return Ordenados(r);
}

// What one print learns of the link columns once: on a server their types;
// the counts of leading blanks of a whole column (those among the rows of a
// condition are read with each batch).
struct Lectura {
    MotorReporte motor;
    QHash<QString, std::vector<int>> blancos;
    QHash<QString, int> tipos;
};

std::vector<int> Blancos(const Definicion& d, const QString& campo, const QString& condicion, Lectura& l) {
    if (!condicion.isEmpty()) return BlancosInicialesReporte(gConexion(), l.motor, d, campo, condicion);
    auto it = l.blancos.constFind(campo);
    if (it == l.blancos.cend())
        it = l.blancos.insert(campo, BlancosInicialesReporte(gConexion(), l.motor, d, campo, {}));
    return *it;
}

int Tipo(const Definicion& d, const QString& campo, Lectura& l) {
    auto it = l.tipos.constFind(campo);
    if (it == l.tipos.cend()) it = l.tipos.insert(campo, TipoCampoReporte(gConexion(), d, campo));
    return *it;
}

// One field's condition in a batch, `antes` the fields before it. Texts are
// compared by their forms (ranges on Oracle), which the field's index serves;
// the counts of leading blanks are read among the rows the fields before it
// select, so that an index over several link fields in their order serves
// those reads too. On a server a numeric column is compared with numbers.
// Any other column, or past the bound of counts, is compared trimmed.
QString CondicionCampo(const Definicion& d, const Lote& lote, size_t k, const QString& campo,
                       const QString& antes, Lectura& l) {
    const QStringList numeros = Ordenados(lote.numeros[k]);
    const QSet<QString>& textos = lote.textos[k];
    const bool nulos = lote.nulos[k];
    const bool servidor = l.motor != MotorReporte::Embebido;
    const int tipo = servidor ? Tipo(d, campo, l) : 0;
    if (servidor && ClsConexion::EsNumerico(tipo))
        if (const auto numerosLote = Numeros(textos, lote.numeros[k], EsEntero(tipo)))
            return CondicionNumerosReporte(campo, *numerosLote, nulos);
    if (!servidor || ClsConexion::EsTexto(tipo)) {
        const std::vector<int> blancos = textos.isEmpty() ? std::vector<int>() : Blancos(d, campo, antes, l);
        if (blancos.size() <= kMaxBlancosIniciales) switch (l.motor) {
                case MotorReporte::Embebido:
                    return CondicionFormasReporte(campo, Formas(textos, blancos), numeros, nulos);
                case MotorReporte::SqlServer:
                    return CondicionFormasServidor(campo, Formas(textos, blancos), nulos);
                case MotorReporte::Oracle:
                    return CondicionRangosReporte(campo, Rangos(textos, blancos), NoVacios(textos),
                                                  textos.contains(QString()), nulos);
            }
    }
    return CondicionValoresReporte(campo, LiteralesTexto(textos), numeros, nulos);
}

QString Condicion(const Definicion& d, const Lote& lote, const Vinculos& vinculos,
                  const std::vector<bool>& expresable, Lectura& l) {
    QStringList partes;
    for (size_t k = 0; k < vinculos.size(); ++k)
        if (expresable[k])
            partes << CondicionCampo(d, lote, k, vinculos[k].second, partes.join(QStringLiteral(" AND ")), l);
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
    return LeeFilasVinculadas(d, principal, vinculos, porLote, MotorDeReporte(gConexion()));
}

Filas LeeFilasVinculadas(const Definicion& d, const Filas& principal, const Vinculos& vinculos, int porLote,
                         MotorReporte motor) {
    const QStringList suyos = CamposSub(vinculos);
    if (motor != MotorReporte::Embebido) porLote = std::min(porLote, kPorLoteServidor);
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
    Lectura lectura{motor, {}, {}};
    for (const Lote& lote : lotes.lotes)
        AgregaVinculadas(LeeFilas(d, {Condicion(d, lote, vinculos, lotes.expresable, lectura), {}}, suyos),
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
