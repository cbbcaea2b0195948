/*
 * Lee reads, in batches, the master rows, the article types, the price lists and the unit
 * equivalences for the codes on the open lines, and keeps each result as a FilasLeidas. For
 * article look-ups, only codes that Lee put in codigos_ are answered from these reads. For any
 * other code, or when a FilasLeidas answer is marked alServidor, the method returns nullopt or
 * nullptr and the caller runs its own query. Clave caches configuration keys for the load.
 * ClaveCarga and BuscaArticuloCarga call Cfg and BuscaArticulo directly when no LeidosCarga is
 * given.
 */
#include "documents/LeidosCarga.h"

#include "documents/BuscaArticulo.h"
#include "documents/CargaComprobante.h"
#include "documents/CargaCptesAlmacen.h"
#include "platform/data/VbError.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "startup/Configuracion.h"

namespace qz {

namespace {

// FormatoCodigo pads unit and price-list codes to this width before they are used as look-up keys.
constexpr int kAnchoUnidad = 4;

// Codes per read: a statement's IN list stays well within what servers take.
constexpr qsizetype kCodigosPorLectura = 5000;

// The rows of the reads of `codigos`, a part of them at a time, keyed by
// `claves`; none when a read failed.
FilasLeidas Lectura(QString (*sentencia)(const ClsConexion&, const QStringList&), const QStringList& codigos,
                    const QStringList& claves) {
    try {
        std::vector<ado::RecordsetPtr> lecturas;
        // The codes are read in slices of kCodigosPorLectura. For example, 12000 codes give slices
        // starting at 0, 5000 and 10000, so three statements run, and all of their recordsets go
        // into one FilasLeidas.
        for (qsizetype i = 0; i < codigos.size(); i += kCodigosPorLectura) {
            ado::RecordsetPtr rs;
            gConexion().AbrirRecordsetSQL(sentencia(gConexion(), codigos.mid(i, kCodigosPorLectura)), rs);
            lecturas.push_back(rs);
        }
        return FilasLeidas(std::move(lecturas), claves);
    } catch (const VbError&) {
        // The lines ask the server one by one, and report there.
        if (ado::ConnectionPtr conn = gConexion().Conexion()) conn->errors().Clear();
        return {};
    }
}

// This adapts the types statement, which takes no codes, to Lectura's signature. Lee passes it one
// empty code so that exactly one read runs.
QString SentenciaTipos(const ClsConexion&, const QStringList&) {
    return SentenciaTiposArticulo();
}

// The codes of the lines, as stored and as the article lookup sends them.
QStringList CodigosLineas(ado::Recordset& lineas) {
    // The cursor position is saved so the walk can put it back. A position below 1 means there was
    // no current row, so nothing is restored.
    const long posicion = lineas.AbsolutePosition();
    QStringList codigos;
    QSet<QString> vistos;
    for (long f = 1; f <= lineas.RecordCount(); ++f) {
        lineas.SetAbsolutePosition(f);
        const QString crudo = TextoCampo(lineas, "IdArticulo");
        // Each code is added twice, once raw and once formatted to the master width, so that both
        // forms are read. The vistos set keeps each form only once; a raw code that is already in
        // formatted form adds a single entry.
        for (const QString& c : {crudo, gUtil().FormatoCodigo(crudo.trimmed(), kAnchoCodigoMaestro)})
            if (!vistos.contains(c)) {
                vistos.insert(c);
                codigos << c;
            }
    }
    if (posicion >= 1) lineas.SetAbsolutePosition(posicion);
    return codigos;
}

// What a look-up answered from rows hands on: the row alone, or none.
std::optional<ado::RecordsetPtr> FilaDe(const FilasLeidas& filas, const FilasLeidas::Respuesta& r) {
    // There are three outcomes: nullopt leaves the query to the caller, a null pointer means the
    // reads prove there is no row, and otherwise the single matching row is returned.
    if (r.alServidor) return std::nullopt;
    if (!r.fila) return ado::RecordsetPtr();
    return filas.UnaFila(*r.fila);
}

}  // namespace

void LeidosCarga::Lee(ado::Recordset& lineas, bool listas) {
    QStringList codigos;
    try {
        codigos = CodigosLineas(lineas);
    } catch (const VbError&) {
        return;  // the lines' own walk meets the failure and reports it
    }
    // codigos_ only grows, so codes from an earlier call to Lee stay counted as read.
    for (const QString& c : codigos) codigos_.insert(c);
    // The master rows and equivalences are read only for the collected codes. The types are read
    // whole, and the price lists only when `listas` is set.
    maestro_ = Lectura(SentenciaMaestroCodigos, codigos, {QStringLiteral("IDARTICULO")});
    tipos_ = Lectura(SentenciaTipos, {QString()}, {QStringLiteral("IdTipo")});
    if (listas)
        listas_ = Lectura(SentenciaListasCodigos, codigos,
                          {QStringLiteral("IDARTICULO"), QStringLiteral("IDLISTA")});
    equivalencias_ =
        Lectura(SentenciaEquivalenciasCodigos, codigos,
                {QStringLiteral("IdArticulo"), QStringLiteral("IDUNIDAD"), QStringLiteral("IDUNIDAD_EQUIV")});
}

// Cfg is memoized per key for the life of this object. The first call for a key reads it, and
// later calls return the stored value.
QString LeidosCarga::Clave(const QString& clave) {
    const auto it = claves_.constFind(clave);
    if (it != claves_.constEnd()) return *it;
    const QString valor = Cfg(clave);
    claves_.insert(clave, valor);
    return valor;
}

ado::RecordsetPtr LeidosCarga::FilaMaestro(const QString& codigo) const {
    // A code outside codigos_ was never read, so finding no row for it proves nothing.
    if (!codigos_.contains(codigo)) return nullptr;
    const FilasLeidas::Respuesta r = maestro_.Busca({codigo});
    // No row by code: the lookup goes on with the bar codes, on the server.
    if (r.alServidor || !r.fila) return nullptr;
    return maestro_.UnaFila(*r.fila);
}

std::optional<QString> LeidosCarga::DescripcionTipo(const QString& idTipo) const {
    const QString columna = QStringLiteral("Descripcion");
    // There is no codigos_ check here because the types were read whole, so a missing row really
    // means there is no such type.
    const FilasLeidas::Respuesta r = tipos_.Busca({idTipo}, {columna});
    if (r.alServidor) return std::nullopt;
    return r.fila ? tipos_.Texto(*r.fila, columna) : QString();
}

std::optional<QString> LeidosCarga::PideMedidas(const QString& idArticulo) const {
    if (!codigos_.contains(idArticulo)) return std::nullopt;
    const QString columna = QStringLiteral("PIDEMEDIDAS");
    const FilasLeidas::Respuesta r = maestro_.Busca({idArticulo}, {columna});
    if (r.alServidor) return std::nullopt;
    return r.fila ? maestro_.Texto(*r.fila, columna) : QString();
}

std::optional<ado::RecordsetPtr> LeidosCarga::ListaConIVA(const QString& idArticulo,
                                                          const QString& idLista) const {
    if (!codigos_.contains(idArticulo)) return std::nullopt;
    // The article is used as given, and only the list is formatted to kAnchoUnidad. Equivalencia,
    // by contrast, also reformats the article.
    return FilaDe(listas_, listas_.Busca({idArticulo, gUtil().FormatoCodigo(idLista, kAnchoUnidad)},
                                         {QStringLiteral("CONIVA")}));
}

std::optional<ado::RecordsetPtr> LeidosCarga::Equivalencia(const QString& idArticulo, const QString& de,
                                                           const QString& a) const {
    // The article is formatted to the master width before the codigos_ check because codigos_
    // holds that form as well.
    const QString codigo = gUtil().FormatoCodigo(idArticulo.trimmed(), kAnchoCodigoMaestro);
    if (!codigos_.contains(codigo)) return std::nullopt;
    return FilaDe(equivalencias_,
                  equivalencias_.Busca({codigo, gUtil().FormatoCodigo(de.trimmed(), kAnchoUnidad),
                                        gUtil().FormatoCodigo(a.trimmed(), kAnchoUnidad)}));
}

QString ClaveCarga(LeidosCarga* leidos, const QString& clave) {
    return leidos ? leidos->Clave(clave) : Cfg(clave);
}

bool BuscaArticuloCarga(const LeidosCarga* leidos, QString codigo, ado::RecordsetPtr& rs,
                        std::int16_t& modoUNegocio) {
    // BuscaArticuloLeido answers from FilaMaestro when it can. If it returns an empty optional, or
    // if there is no leidos, the full BuscaArticulo runs instead.
    if (leidos) {
        const std::optional<bool> hallado =
            BuscaArticuloLeido(codigo, rs, QString(), modoUNegocio,
                               [&](const QString& clave) { return leidos->FilaMaestro(clave); });
        if (hallado) return *hallado;
    }
    // These locals only fill BuscaArticulo's out parameters; their values are thrown away.
    bool barraPrimero = false;
    QString descripcion, unidad, lote;
    double cantidad = 0, precio = 0;
    return BuscaArticulo(codigo, rs, true, barraPrimero, descripcion, QString(), unidad, QString(), cantidad,
                         precio, lote, QString(), modoUNegocio);
}

}  // namespace qz
