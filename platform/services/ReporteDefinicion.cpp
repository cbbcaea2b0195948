/*
 * Turns a report definition's JSON text into a Definicion and rejects it unless every table and
 * field it names passes the identifier checks. LeeDefinicion reads the file and hands its bytes to
 * LeeDefinicionTexto, which builds a Lector holding the origin and reads the page, data source,
 * fixed bands, group and detail bands in turn. Any malformed value raises VbError through Falla
 * with the invalid-argument code. Valida runs only after everything is read, so one bad name
 * discards the whole definition. Field lists are gathered through AgregaCampo, upper-cased, in
 * order of first appearance.
 */
#include "platform/services/ReporteDefinicion.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageSize>
#include <QRegularExpression>

#include "platform/data/VbError.h"

namespace qz::reporte {
namespace {

const QString kFuente = QStringLiteral("ClsReporte");

[[noreturn]] void Falla(const QString& origen, const QString& que) {
    throw VbError(kErrInvalidArgument,
                  QStringLiteral("Definición de reporte no válida (") + origen + QStringLiteral("): ") + que,
                  kFuente);
}

// Tables allow no spaces, while EsCampo below allows them after the first character, so "NOMBRE
// CLIENTE" is a valid field but not a valid table; neither may start with a digit.
bool EsTabla(const QString& nombre) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(nombre).hasMatch();
}

bool EsCampo(const QString& nombre) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_ ]*$"));
    return re.match(nombre).hasMatch();
}

struct Lector {
    QString origen;

    Fuente LeeFuente(const QJsonObject& o) const {
        Fuente f;
        f.familia = o.value(QLatin1String("familia")).toString(f.familia);
        f.puntos = o.value(QLatin1String("puntos")).toDouble(f.puntos);
        f.negrita = o.value(QLatin1String("negrita")).toBool();
        f.cursiva = o.value(QLatin1String("cursiva")).toBool();
        return f;
    }

    // A missing or blank alignment means left. Any other word, after trimming and lower-casing,
    // fails, and because Falla never returns, the function needs no final return.
    Alineacion LeeAlineacion(const QString& texto) const {
        const QString t = texto.trimmed().toLower();
        if (t.isEmpty() || t == QLatin1String("izquierda")) return Alineacion::Izquierda;
        if (t == QLatin1String("centro")) return Alineacion::Centro;
        if (t == QLatin1String("derecha")) return Alineacion::Derecha;
        Falla(origen, QStringLiteral("alineación ") + texto);
    }

    Elemento LeeElemento(const QJsonObject& o) const {
        Elemento e;
        e.texto = o.value(QLatin1String("texto")).toString();
        e.x = o.value(QLatin1String("x")).toDouble();
        e.y = o.value(QLatin1String("y")).toDouble();
        e.ancho = o.value(QLatin1String("ancho")).toDouble();
        // A missing height becomes 5 mm, but a missing width stays 0 and fails below, with the
        // item's text named in the error.
        e.alto = o.value(QLatin1String("alto")).toDouble(5);
        e.fuente = LeeFuente(o.value(QLatin1String("fuente")).toObject());
        e.alineacion = LeeAlineacion(o.value(QLatin1String("alineacion")).toString());
        e.formatoNumero = o.value(QLatin1String("numero")).toString();
        e.formatoFecha = o.value(QLatin1String("fecha")).toString();
        e.minutos = o.value(QLatin1String("minutos")).toBool();
        e.crece = o.value(QLatin1String("crece")).toBool();
        e.linea = o.value(QLatin1String("linea")).toBool();
        if (e.ancho <= 0) Falla(origen, QStringLiteral("elemento sin ancho: ") + e.texto);
        return e;
    }

    std::vector<std::pair<QString, QString>> LeePares(const QJsonArray& pares) const {
        std::vector<std::pair<QString, QString>> r;
        for (const auto& p : pares) {
            // A non-string element is read as an empty text; for join pairs Valida then rejects
            // it, since CampoDeclarado needs a dot after the first character.
            const QJsonArray par = p.toArray();
            if (par.size() != 2) Falla(origen, QStringLiteral("un vínculo es un par de campos"));
            r.emplace_back(par.at(0).toString(), par.at(1).toString());
        }
        return r;
    }

    Banda LeeBanda(const QJsonValue& valor) const {
        Banda b;
        // A missing or non-object value gives a band with presente false and everything else at
        // its defaults.
        if (!valor.isObject()) return b;
        const QJsonObject o = valor.toObject();
        b.presente = true;
        b.alto = o.value(QLatin1String("alto")).toDouble();
        for (const auto& e : o.value(QLatin1String("elementos")).toArray())
            b.elementos.push_back(LeeElemento(e.toObject()));
        const QJsonObject si = o.value(QLatin1String("si")).toObject();
        b.campoCondicion = si.value(QLatin1String("campo")).toString();
        for (const auto& v : si.value(QLatin1String("valores")).toArray())
            b.valoresCondicion << v.toString().trimmed();
        const QString fila = si.value(QLatin1String("fila")).toString().trimmed();
        // An empty "fila" compares unequal, so it leaves the condition on the band's own row; only
        // "primera", in any case, is accepted as a value.
        b.condicionEnPrimera = fila.compare(QLatin1String("primera"), Qt::CaseInsensitive) == 0;
        if (!fila.isEmpty() && !b.condicionEnPrimera) Falla(origen, QStringLiteral("fila ") + fila);
        for (const auto& s : o.value(QLatin1String("subreportes")).toArray()) {
            const QJsonObject so = s.toObject();
            SubreporteEnBanda sub;
            // A sub-report without "numero" is sub-report 1.
            sub.numero = so.value(QLatin1String("numero")).toInt(1);
            if (sub.numero < 1 || sub.numero > 3) Falla(origen, QStringLiteral("subreporte fuera de 1 a 3"));
            sub.vinculos = LeePares(so.value(QLatin1String("vinculos")).toArray());
            b.subreportes.push_back(sub);
        }
        return b;
    }

    QPageLayout LeePagina(const QJsonObject& o) const {
        // Lower-casing lets "Letter" or "CARTA" match; the size defaults to A4, and any other name
        // fails.
        const QString tamano = o.value(QLatin1String("tamano")).toString(QStringLiteral("A4")).toLower();
        QPageSize::PageSizeId id = QPageSize::A4;
        if (tamano == QLatin1String("carta") || tamano == QLatin1String("letter"))
            id = QPageSize::Letter;
        else if (tamano == QLatin1String("oficio") || tamano == QLatin1String("legal"))
            id = QPageSize::Legal;
        else if (tamano != QLatin1String("a4"))
            Falla(origen, QStringLiteral("tamaño de página ") + tamano);
        const bool horizontal = o.value(QLatin1String("orientacion"))
                                    .toString()
                                    .compare(QLatin1String("horizontal"), Qt::CaseInsensitive) == 0;
        const QJsonObject m = o.value(QLatin1String("margenes")).toObject();
        // Each margin is read in millimetres and defaults to 10 when absent.
        const auto margen = [&](const char* lado) { return m.value(QLatin1String(lado)).toDouble(10); };
        return QPageLayout(
            QPageSize(id), horizontal ? QPageLayout::Landscape : QPageLayout::Portrait,
            QMarginsF(margen("izquierda"), margen("arriba"), margen("derecha"), margen("abajo")),
            QPageLayout::Millimeter);
    }

    void LeeDatos(const QJsonObject& o, Definicion& d) const {
        d.tabla = o.value(QLatin1String("tabla")).toString();
        for (const auto& u : o.value(QLatin1String("uniones")).toArray()) {
            const QJsonObject uo = u.toObject();
            d.uniones.push_back({uo.value(QLatin1String("tabla")).toString(),
                                 uo.value(QLatin1String("izquierda")).toBool(),
                                 LeePares(uo.value(QLatin1String("campos")).toArray())});
        }
        for (const auto& c : o.value(QLatin1String("orden")).toArray()) {
            QString campo = c.toString().trimmed();
            // A leading sign sets the direction: "-CLIENTES.NOMBRE" becomes CLIENTES.NOMBRE
            // descending, while "+CLIENTES.NOMBRE" and "CLIENTES.NOMBRE" are both ascending.
            const bool desc = campo.startsWith(QLatin1Char('-'));
            if (desc || campo.startsWith(QLatin1Char('+'))) campo = campo.mid(1);
            d.orden.push_back({campo, desc});
        }
    }
};

void AgregaCampo(QStringList& campos, const QString& campo) {
    // Trimming and upper-casing first makes " clientes.nombre" and "CLIENTES.NOMBRE" one entry;
    // empty texts are never added.
    const QString c = campo.trimmed().toUpper();
    if (!c.isEmpty() && !campos.contains(c)) campos << c;
}

void CamposDeBanda(const Banda& b, QStringList& campos) {
    for (const auto& e : b.elementos)
        for (const QString& c : CamposDeTexto(e.texto)) AgregaCampo(campos, c);
    AgregaCampo(campos, b.campoCondicion);
    for (const auto& s : b.subreportes)
        for (const auto& v : s.vinculos) AgregaCampo(campos, v.first);
}

std::vector<const Banda*> Bandas(const Definicion& d) {
    // Absent bands are included too; their empty lists and fields add nothing. The pointers stay
    // valid only while d lives.
    std::vector<const Banda*> r{&d.encabezadoReporte, &d.encabezadoPagina, &d.piePagina,
                                &d.pieReporte,        &d.encabezadoGrupo,  &d.pieGrupo};
    for (const auto& b : d.detalle) r.push_back(&b);
    return r;
}

// Every table and field named must be a plain identifier of a declared table.
void Valida(const Definicion& d, const QString& origen) {
    // A missing "tabla" leaves an empty main table, which fails EsTabla here. Tables are checked
    // before fields, so CampoDeclarado compares against valid names.
    const QStringList tablas = d.Tablas();
    for (const QString& t : tablas)
        if (!EsTabla(t)) Falla(origen, QStringLiteral("tabla ") + t);
    QStringList campos = d.Campos();
    for (const auto& u : d.uniones)
        for (const auto& p : u.campos) campos << p.first << p.second;
    for (const QString& c : campos)
        if (!CampoDeclarado(d, c)) Falla(origen, QStringLiteral("campo ") + c);
}

}  // namespace

bool CampoDeclarado(const Definicion& d, const QString& campo) {
    // The split is at the first dot, and the table part is matched in any case. "clientes.Nombre
    // Cliente" passes with table CLIENTES; ".X" fails because the dot is at 0, and "A.B.C" fails
    // because "B.C" holds a dot.
    const int punto = campo.indexOf(QLatin1Char('.'));
    return punto > 0 && d.Tablas().contains(campo.left(punto).trimmed(), Qt::CaseInsensitive) &&
           EsCampo(campo.mid(punto + 1).trimmed());
}

QStringList Definicion::Tablas() const {
    QStringList r{tabla};
    for (const auto& u : uniones) r << u.tabla;
    return r;
}

QStringList Definicion::Campos() const {
    QStringList campos;
    for (const Banda* b : Bandas(*this)) CamposDeBanda(*b, campos);
    AgregaCampo(campos, campoGrupo);
    for (const auto& o : orden) AgregaCampo(campos, o.campo);
    return campos;
}

QStringList CamposDeTexto(const QString& texto) {
    // The part before the dot may not contain '@' or braces, so {@Total} and {Pagina} are not
    // fields. In "{Clientes.Nombre} {@Total}" only CLIENTES.NOMBRE is captured.
    static const QRegularExpression re(QStringLiteral("\\{([^{}@]+\\.[^{}]+)\\}"));
    QStringList r;
    for (auto it = re.globalMatch(texto); it.hasNext();) AgregaCampo(r, it.next().captured(1));
    return r;
}

Definicion LeeDefinicionTexto(const QByteArray& texto, const QString& origen) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(texto, &error);
    // Any document that is not a JSON object fails here, including a valid array.
    if (!doc.isObject()) Falla(origen, error.errorString());
    const QJsonObject o = doc.object();
    const Lector l{origen};
    Definicion d;
    d.titulo = o.value(QLatin1String("titulo")).toString();
    d.pagina = l.LeePagina(o.value(QLatin1String("pagina")).toObject());
    l.LeeDatos(o.value(QLatin1String("datos")).toObject(), d);
    d.encabezadoReporte = l.LeeBanda(o.value(QLatin1String("encabezadoReporte")));
    d.encabezadoPagina = l.LeeBanda(o.value(QLatin1String("encabezadoPagina")));
    d.piePagina = l.LeeBanda(o.value(QLatin1String("piePagina")));
    d.pieReporte = l.LeeBanda(o.value(QLatin1String("pieReporte")));
    const QJsonObject grupo = o.value(QLatin1String("grupo")).toObject();
    d.campoGrupo = grupo.value(QLatin1String("campo")).toString();
    d.encabezadoGrupo = l.LeeBanda(grupo.value(QLatin1String("encabezado")));
    d.pieGrupo = l.LeeBanda(grupo.value(QLatin1String("pie")));
    const QJsonValue detalle = o.value(QLatin1String("detalle"));
    // "detalle" may be an array of bands or a single band object; if it is missing or of another
    // type, there are no detail bands.
    if (detalle.isArray())
        for (const auto& b : detalle.toArray()) d.detalle.push_back(l.LeeBanda(b));
    else if (detalle.isObject())
        d.detalle.push_back(l.LeeBanda(detalle));
    Valida(d, origen);
    return d;
}

Definicion LeeDefinicion(const QString& ruta) {
    QFile archivo(ruta);
    // A missing or unreadable file raises the file-not-found code, and the path becomes the origin
    // named in later errors.
    if (!archivo.open(QIODevice::ReadOnly))
        throw VbError(kErrFileNotFound, QStringLiteral("No se encuentra el reporte ") + ruta, kFuente);
    return LeeDefinicionTexto(archivo.readAll(), ruta);
}

}  // namespace qz::reporte
