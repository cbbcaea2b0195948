#include "grids/RecorridoGrilla.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cmath>

#include "grids/AnalisisConsulta.h"
#include "grids/PaginadorGrilla.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/LecturaSQL.h"

namespace qz {
namespace {

// The fewest rows a step covers, however slow its rows.
constexpr long long kFilasMinimasPaso = 256;

// `a` and `b` are the same key: of one kind (a number, a text, a blob) and
// equal. The order of keys is the engine's alone (the column's collation):
// keys read in order are compared only for being the same.
bool MismaClave(const QVariant& a, const QVariant& b) {
    const auto clase = [](const QVariant& v) {
        switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Double:
                return 0;
            case QMetaType::QByteArray:
                return 1;
            default:
                return 2;
        }
    };
    if (clase(a) != clase(b)) return false;
    if (clase(a) != 0) return a == b;
    const bool realA = a.typeId() == QMetaType::Double, realB = b.typeId() == QMetaType::Double;
    if (realA && realB) return a.toDouble() == b.toDouble();
    if (!realA && !realB) return a.toLongLong() == b.toLongLong();
    // A whole number and a real: equal when the real is that whole number.
    const double d = realA ? a.toDouble() : b.toDouble();
    const long long n = realA ? b.toLongLong() : a.toLongLong();
    return d >= -9.2233720368547758e18 && d < 9.2233720368547758e18 && static_cast<long long>(d) == n &&
           std::trunc(d) == d;
}

// The keys a statement read, in its order; nullopt when one does not name
// exactly one row (a Null, a date-time that loses its fraction).
std::optional<std::vector<QVariant>> ClavesLeidas(const QString& consulta) {
    const ado::RecordsetPtr rs = LeeClaves(consulta);
    std::vector<QVariant> claves;
    for (; !rs->EOF_(); rs->MoveNext()) claves.push_back(rs->Fields(0).Value());
    if (!std::all_of(claves.begin(), claves.end(), ClaveExacta)) return std::nullopt;
    return claves;
}

}  // namespace

std::optional<TablaRecorrible> Recorrible(const QString& sql, const QString& clave) {
    const ado::ConnectionPtr c = gConexion().Conexion();
    if (!c || DialectoConexion() != Dialecto::Sqlite || !LeeUnaTabla(sql)) return std::nullopt;
    TablaRecorrible t{TablaPaginada(sql), clave.trimmed()};
    try {
        const std::vector<ado::ColumnInfo> columnas = c->TableColumns(t.tabla);
        const auto esClave = [](const ado::ColumnInfo& col) { return col.IsKey; };
        const auto columna = std::find_if(columnas.begin(), columnas.end(), esClave);
        if (std::count_if(columnas.begin(), columnas.end(), esClave) != 1 ||
            columna->Name.compare(NombreSinCorchetes(t.clave), Qt::CaseInsensitive) != 0)
            return std::nullopt;
        // A date-time key's literal keeps whole seconds only: it would not find its row.
        if (ClsConexion::EsFecha(columna->Type)) return std::nullopt;
        if (AbreLectura(gConexion(), TextoClaveNula(t.tabla, t.clave))->Fields(0).Value().toLongLong() != 0)
            return std::nullopt;
        AbreLectura(gConexion(), TextoTramo(t.tabla, t.clave, QString(), 1));  // a table with a rowid
    } catch (const VbError&) {
        return std::nullopt;
    }
    return t;
}

// ---- Known positions ------------------------------------------------------------------------

void AnclasClaves::Invalida(const QString& condicion) {
    comunes_.reset();
    propias_.clear();
    condicion_ = condicion;
    desfasadas_ = false;
}

void AnclasClaves::Agrega(long long posicion, const QVariant& clave) {
    if (posicion <= 0 || clave.isNull()) return;
    if (comunes_ && comunes_.use_count() > 1) {
        propias_[posicion] = clave;
        return;
    }
    Asienta();
    if (!comunes_) comunes_ = std::make_shared<Mapa>();
    (*comunes_)[posicion] = clave;
}

void AnclasClaves::Asienta() {
    if (propias_.empty() || (comunes_ && comunes_.use_count() > 1)) return;
    if (!comunes_) {
        comunes_ = std::make_shared<Mapa>(std::move(propias_));
    } else {
        for (auto& [posicion, clave] : propias_) (*comunes_)[posicion] = std::move(clave);
    }
    propias_.clear();
}

long long AnclasClaves::Conocidas() const {
    long long n = comunes_ ? static_cast<long long>(comunes_->size()) : 0;
    for (const auto& a : propias_)
        if (!comunes_ || !comunes_->count(a.first)) ++n;
    return n;
}

std::optional<AnclasClaves::Ancla> AnclasClaves::Desde(long long p) const {
    std::optional<Ancla> r;
    const auto mira = [&](const Mapa& m, bool gana) {
        const auto a = m.lower_bound(p);
        if (a != m.end() && (!r || a->first < r->first || (gana && a->first == r->first))) r = *a;
    };
    if (comunes_) mira(*comunes_, false);
    mira(propias_, true);
    return r;
}

std::optional<AnclasClaves::Ancla> AnclasClaves::Hasta(long long p) const {
    std::optional<Ancla> r;
    const auto mira = [&](const Mapa& m, bool gana) {
        auto a = m.upper_bound(p);
        if (a == m.begin()) return;
        --a;
        if (!r || a->first > r->first || (gana && a->first == r->first)) r = *a;
    };
    if (comunes_) mira(*comunes_, false);
    mira(propias_, true);
    return r;
}

std::optional<QVariant> AnclasClaves::En(long long p) const {
    if (const auto a = propias_.find(p); a != propias_.end()) return a->second;
    if (comunes_)
        if (const auto a = comunes_->find(p); a != comunes_->end()) return a->second;
    return std::nullopt;
}

std::optional<QStringList> AnclasClaves::Lee(const TablaRecorrible& t, const QString& condicion,
                                             long long desde, long long cuantas, long long total) {
    if (condicion != condicion_) Invalida(condicion);
    if (total >= 0) cuantas = std::min(cuantas, total - desde);
    if (cuantas <= 0 || desde < 0) return QStringList();
    const long long fin = desde + cuantas;
    // From the nearest known position: before the page forward, after it backward.
    // The last row is reached by the last key counted, not by the count:
    // rows added after it since do not move the pages.
    long long distancia = desde, posicion = 0;
    bool adelante = true;
    QVariant ancla;
    if (const auto siguiente = Desde(fin); siguiente && siguiente->first - fin < distancia) {
        distancia = siguiente->first - fin;
        std::tie(posicion, ancla) = *siguiente;
        adelante = false;
    }
    if (const auto anterior = Hasta(desde); anterior && desde - anterior->first < distancia) {
        std::tie(posicion, ancla) = *anterior;
        adelante = true;
    }
    // With the key on the near side of the page (unless it is the one read
    // from) and the one on the far side, to check against what is known.
    const long long salto = adelante ? desde - posicion : posicion - fin;
    const long long antes = salto > 0 ? 1 : 0;
    const QString literal = ancla.isValid() ? LiteralClave(ancla) : QString();
    std::optional<std::vector<QVariant>> leidasEn = ClavesLeidas(
        TextoClavesDesde(t.tabla, t.clave, condicion, literal, adelante, cuantas + antes + 1, salto - antes));
    if (!leidasEn) return std::nullopt;
    std::vector<QVariant>& claves = *leidasEn;
    const auto leidas = static_cast<long long>(claves.size());
    long long primera = 0;  // the position of the first key read, in key order
    bool alFinal = false;
    if (adelante) {
        primera = desde - antes + 1;
        alFinal = leidas < cuantas + antes + 1;
    } else {
        std::reverse(claves.begin(), claves.end());
        primera = fin + antes - leidas + 1;
    }
    bool concuerdan = Concuerdan(primera, claves, alFinal);
    if (adelante) {
        // A page short of its rows, or a row past the last counted: rows went or came.
        concuerdan = concuerdan && leidas >= cuantas + antes && !(total >= 0 && fin >= total && !alFinal);
    } else {
        concuerdan = concuerdan && leidas == cuantas + antes + (desde > 0 ? 1 : 0);
    }
    if (!concuerdan) {
        std::optional<QStringList> quedan =
            EntreVecinas(t, condicion, desde, cuantas, total >= 0 && fin >= total);
        desfasadas_ = desfasadas_ || !quedan;
        return quedan;
    }
    const auto pagina = claves.begin() + (desde + 1 - primera);
    Agrega(desde + 1, *pagina);
    Agrega(fin, *(pagina + (cuantas - 1)));
    QStringList literales;
    literales.reserve(static_cast<qsizetype>(cuantas));
    for (auto c = pagina; c != pagina + cuantas; ++c) literales << LiteralClave(*c);
    return literales;
}

std::optional<QStringList> AnclasClaves::EntreVecinas(const TablaRecorrible& t, const QString& condicion,
                                                      long long desde, long long cuantas, bool ultima) const {
    const std::optional<QVariant> antes = desde > 0 ? En(desde) : std::nullopt;
    const std::optional<QVariant> despues = En(desde + cuantas + 1);
    const bool desdeArriba = desde == 0 || antes;
    if (!desdeArriba && !despues) return std::nullopt;
    const QString tras = antes ? LiteralClave(*antes) : QString();
    const QString hasta = despues ? LiteralClave(*despues) : QString();
    std::optional<std::vector<QVariant>> leidasEn =
        ClavesLeidas(TextoClavesEntre(t.tabla, t.clave, condicion, tras, hasta, !desdeArriba, cuantas + 1));
    if (!leidasEn) return std::nullopt;
    std::vector<QVariant>& claves = *leidasEn;
    // Bounded both ways (or the last page), more than a page between them: rows were added there.
    if (static_cast<long long>(claves.size()) > cuantas && desdeArriba && (despues || ultima))
        return std::nullopt;
    if (static_cast<long long>(claves.size()) > cuantas) claves.resize(static_cast<size_t>(cuantas));
    if (!desdeArriba) std::reverse(claves.begin(), claves.end());
    QStringList literales;
    for (const QVariant& c : claves) literales << LiteralClave(c);
    return literales;
}

bool AnclasClaves::Concuerdan(long long primera, const std::vector<QVariant>& claves, bool alFinal) const {
    // (p, k): the row at p has key k (every position kept is a row's key).
    const long long ultima = primera + static_cast<long long>(claves.size()) - 1;
    for (auto a = Desde(primera); a; a = Desde(a->first + 1)) {
        if (a->first > ultima) return !alFinal;
        if (!MismaClave(a->second, claves[static_cast<size_t>(a->first - primera)])) return false;
    }
    return true;
}

// ---- The walk -------------------------------------------------------------------------------

RecorridoClaves::RecorridoClaves(TablaRecorrible tabla, QString condicion, bool conClaves, bool porFilas)
    : tabla_(std::move(tabla)),
      condicion_(std::move(condicion)),
      conClaves_(conClaves),
      porFilasPedido_(porFilas),
      porFilas_(porFilas && !condicion_.trimmed().isEmpty()) {}

std::shared_ptr<RecorridoClaves> RecorridoClaves::DeNuevo() const {
    return std::make_shared<RecorridoClaves>(tabla_, condicion_, conClaves_, porFilasPedido_);
}

void RecorridoClaves::Avanza(int milisegundos, long long hasta, AnclasClaves& anclas) {
    QElapsedTimer reloj;
    reloj.start();
    // A turn of another length: steps sized for the last one are scaled to it.
    if (presupuesto_ > 0 && milisegundos != presupuesto_)
        filasPaso_ = std::clamp(filasPaso_ * milisegundos / presupuesto_,
                                std::min(kFilasMinimasPaso, maximo_), maximo_);
    presupuesto_ = milisegundos;
    const bool filtra = conClaves_ || !condicion_.trimmed().isEmpty();
    while (!terminado_ && !(hasta > 0 && encontradas_ > hasta)) {
        // No more rows found than asked: walked by the key, the rows found
        // are read up to that (every row walked is found without a
        // condition); in the table's order no more rows are walked than that
        // when fewer are wanted than a step covers at least (when more are,
        // a step may find more: the page list takes what was asked).
        const long long falta = hasta + 1 - encontradas_;
        long long filas = filasPaso_, limite = 0;
        if (hasta > 0 && (!filtra || (porFilas_ && falta < kFilasMinimasPaso)))
            filas = std::min(filas, falta);
        if (hasta > 0 && filtra && !porFilas_) limite = falta;
        const qint64 antes = reloj.nsecsElapsed();
        const bool enOrdenDeTabla = porFilas_;
        if (porFilas_)
            PasoPorFilas(filas);
        else
            Paso(filas, limite, anclas);
        const qint64 paso = std::max<qint64>(1, reloj.nsecsElapsed() - antes);
        const double objetivo = milisegundos * 1e6;
        if (enOrdenDeTabla && !porFilas_)
            // Turned to the key: a row read by its key costs several read in
            // the table's order, so steps are sized again from a first one.
            filasPaso_ = std::min(kFilasPrimerPaso, maximo_);
        else
            filasPaso_ = std::clamp(static_cast<long long>(static_cast<double>(filas) * objetivo / paso),
                                    std::min(kFilasMinimasPaso, maximo_), maximo_);
        if (unoPorVuelta_ || reloj.nsecsElapsed() >= milisegundos * 1000000LL) break;
    }
}

// A step in key order: the next rows' keys from the key's index, then those
// of them under the condition.
void RecorridoClaves::Paso(long long filas, long long limite, AnclasClaves& anclas) {
    const bool cuenta = !conClaves_ && condicion_.trimmed().isEmpty();
    if (cuenta) {
        PasoContando(filas, anclas);
        return;
    }
    const ado::RecordsetPtr tramo = LeeClaves(TextoTramo(tabla_.tabla, tabla_.clave, desde_, filas));
    const long long leidas = tramo->Fields(0).Value().toLongLong();
    if (leidas == 0) {
        terminado_ = true;
        return;
    }
    const QVariant ultima = tramo->Fields(1).Value();
    RangoTramo rango{desde_, LiteralClave(ultima), {}, {}};
    const long long primeraFila = tramo->Fields(2).Value().toLongLong();
    const long long ultimaFila = tramo->Fields(3).Value().toLongLong();
    if (ultimaFila - primeraFila + 1 == leidas) {
        rango.primeraFila = QString::number(primeraFila);
        rango.ultimaFila = QString::number(ultimaFila);
    }
    // The position kept is that of the last row found, with its key: the
    // last key walked past may be a row the condition leaves out.
    QVariant hallada;
    if (!conClaves_ && limite < 1) {
        const ado::RecordsetPtr rs =
            LeeClaves(TextoEncontradas(tabla_.tabla, tabla_.clave, condicion_, rango, true));
        encontradas_ += rs->Fields(0).Value().toLongLong();
        hallada = rs->Fields(1).Value();
    } else {
        const ado::RecordsetPtr rs =
            LeeClaves(TextoEncontradas(tabla_.tabla, tabla_.clave, condicion_, rango, false, limite));
        long long halladas = 0;
        QVariant clave;
        for (; !rs->EOF_(); rs->MoveNext(), ++halladas) {
            clave = rs->Fields(0).Value();
            if (conClaves_) claves_.push_back(clave);
        }
        encontradas_ += halladas;
        // Stopped at the rows asked for: the walk goes on after the last one found.
        if (limite > 0 && halladas >= limite) {
            if (SigueTras(clave)) anclas.Agrega(encontradas_, clave);
            return;
        }
        hallada = clave;
    }
    if (!SigueTras(ultima)) return;
    anclas.Agrega(encontradas_, hallada);
    if (leidas < filas) terminado_ = true;
}

bool RecorridoClaves::SigueTras(const QVariant& ultima) {
    const QString literal = LiteralClave(ultima);
    if (!ClaveExacta(ultima) || (!desde_.isEmpty() && literal == desde_)) {
        atascado_ = terminado_ = true;
        return false;
    }
    desde_ = literal;
    return true;
}

// A step of a count without a condition: the key `filas` rows on, skipped
// to in the key's index; the rest, when fewer, counted.
void RecorridoClaves::PasoContando(long long filas, AnclasClaves& anclas) {
    const ado::RecordsetPtr tras = LeeClaves(TextoClaveTras(tabla_.tabla, tabla_.clave, desde_, filas));
    QVariant ultima;
    if (!tras->EOF_()) {
        ultima = tras->Fields(0).Value();
        encontradas_ += filas;
    } else {
        const ado::RecordsetPtr resto = LeeClaves(TextoCuentaTras(tabla_.tabla, tabla_.clave, desde_));
        encontradas_ += resto->Fields(0).Value().toLongLong();
        ultima = resto->Fields(1).Value();
        terminado_ = true;
    }
    if (!ultima.isValid() || !SigueTras(ultima)) return;
    anclas.Agrega(encontradas_, ultima);
}

// A step in the table's own order, as a scan reads it: the rows under the
// condition among the next `filas` rowids, counted, or their keys kept in key
// order. While each step's first key comes after the last key before it, the
// keys found are in key order; the first that does not starts the walk again
// by the key.
void RecorridoClaves::PasoPorFilas(long long filas) {
    if (!filaMaxima_) {
        const ado::RecordsetPtr extremos = AbreLectura(gConexion(), TextoExtremosFilas(tabla_.tabla));
        const QVariant minima = extremos->Fields(0).Value(), maxima = extremos->Fields(1).Value();
        if (minima.isNull() || maxima.isNull()) {
            terminado_ = true;
            return;
        }
        filaMaxima_ = maxima.toLongLong();
        fila_ = minima.toLongLong();
    }
    const long long maxima = *filaMaxima_;
    if (saltaHueco_) {
        const QVariant siguiente =
            AbreLectura(gConexion(), TextoFilaSiguiente(tabla_.tabla, fila_))->Fields(0).Value();
        if (siguiente.isNull() || siguiente.toLongLong() > maxima) {
            terminado_ = true;
            return;
        }
        fila_ = std::max(fila_, siguiente.toLongLong());
    }
    // Rowids span the whole 64-bit range: the distance to the last is unsigned.
    const auto paso = static_cast<unsigned long long>(std::max(1LL, filas));
    const long long hasta =
        paso > static_cast<unsigned long long>(maxima) - static_cast<unsigned long long>(fila_)
            ? maxima
            : fila_ + static_cast<long long>(paso - 1);
    long long halladas = 0;
    if (!conClaves_) {
        halladas = AbreLectura(gConexion(), TextoCuentaPorFila(tabla_.tabla, condicion_, fila_, hasta))
                       ->Fields(0)
                       .Value()
                       .toLongLong();
    } else {
        const QString ultima = ultimaClave_.isValid() ? LiteralClave(ultimaClave_) : QString();
        const ado::RecordsetPtr rs =
            LeeClaves(TextoEncontradasPorFila(tabla_.tabla, tabla_.clave, condicion_, fila_, hasta, ultima));
        if (!rs->EOF_() && rs->Fields(1).Value().toLongLong() == 0) {
            // Keys out of the key order: the walk goes by the key from the first row.
            porFilas_ = false;
            claves_.clear();
            encontradas_ = 0;
            return;
        }
        for (; !rs->EOF_(); rs->MoveNext(), ++halladas) claves_.push_back(rs->Fields(0).Value());
        if (!claves_.empty()) ultimaClave_ = claves_.back();
    }
    encontradas_ += halladas;
    // Rows deleted leave rowids unused: after a step that found nothing the
    // next starts at the next row there is.
    saltaHueco_ = halladas == 0;
    if (hasta >= maxima)
        terminado_ = true;
    else
        fila_ = hasta + 1;
}

QStringList RecorridoClaves::Literales(long long desde, long long cuantas) const {
    QStringList literales;
    const long long inicio = std::max(0LL, desde);
    const long long fin = std::min(static_cast<long long>(claves_.size()), inicio + std::max(0LL, cuantas));
    for (long long i = inicio; i < fin; ++i) literales << LiteralClave(claves_[static_cast<size_t>(i)]);
    return literales;
}

}  // namespace qz
