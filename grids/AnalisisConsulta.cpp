#include "grids/AnalisisConsulta.h"

#include <algorithm>
#include <cmath>

#include <QRegularExpression>

#include "grids/FormaConsulta.h"

#include "platform/data/SqlDialectPasses.h"
#include "platform/data/SqlTokenizer.h"
#include "startup/Formatos.h"

namespace qz {
namespace {

constexpr auto CI = Qt::CaseInsensitive;

int Pos(const QString& s, const QString& que, int desde = 0) {
    return static_cast<int>(s.indexOf(que, desde, CI));
}
bool Tiene(const QString& s, const QString& que) {
    return s.contains(que, CI);
}

// The walk over the result's columns shared by both column lists.
struct Recorrido {
    bool seleccion;  // a column choice is active
    int formatDate;
    ListasCampos listas;

    void Fecha(const QString& nombre) {
        QString& campos = listas.Campos;
        const QString fmt = QString::number(formatDate);
        listas.ListaCampos += (listas.ListaCampos.isEmpty() ? QStringLiteral("[") : QStringLiteral(",[")) +
                              nombre + QLatin1Char(']');
        if (seleccion)
            campos += (campos.isEmpty() ? QStringLiteral("convert(nvarchar,[")
                                        : QStringLiteral(",convert(nvarchar,[")) +
                      nombre + QStringLiteral("],") + fmt + QStringLiteral(") as [") + nombre +
                      QLatin1Char(']');
        else
            campos += (campos.isEmpty() ? QStringLiteral(" CONVERT(NVARCHAR,[")
                                        : QStringLiteral(", CONVERT(NVARCHAR,[")) +
                      nombre + QStringLiteral("],") + fmt + QStringLiteral(") AS [") + nombre +
                      QLatin1Char(']');
    }
    void Simple(const QString& nombre) {
        for (QString* l : {&listas.Campos, &listas.ListaCampos})
            *l += (l->isEmpty() ? QStringLiteral("[") : QStringLiteral(", [")) + nombre + QLatin1Char(']');
    }
    void Columnas(const std::vector<ColumnaConsulta>& columnas) {
        for (const auto& c : columnas) {
            if (c.Tipo == 203 || c.Tipo == 205) continue;
            if (!seleccion) listas.CamposBusqueda << c.Nombre;
            if (c.Tipo == 135) {
                if (!seleccion) listas.CamposFecha += QLatin1Char('|') + c.Nombre + QLatin1Char('|');
                Fecha(c.Nombre);
            } else {
                Simple(c.Nombre);
            }
        }
    }
    // The test looks for a column named ID, whatever the key is called.
    void Clave(const QString& primaryKey) {
        const bool tieneId = Tiene(listas.ListaCampos, QStringLiteral("[ID],")) ||
                             (!seleccion && Tiene(listas.ListaCampos, QStringLiteral(", [ID]")));
        if (tieneId) return;
        const QString clave = primaryKey.isEmpty() ? QStringLiteral("ID") : primaryKey;
        for (QString* l : {&listas.Campos, &listas.ListaCampos})
            *l += (l->isEmpty() ? QString() : QStringLiteral(", ")) + clave;
    }
};

}  // namespace

// ---- Alias pairs -------------------------------------------------------------------

namespace {

bool Igual(const QString& a, const QString& b) {
    return a.compare(b, CI) == 0;
}

// The expression a page statement reads an item by: a name alone as a
// column of the page's rows, anything else whole in parentheses.
QString ExpresionDePagina(const ElementoSeleccion& e) {
    if (e.columna.isEmpty()) return QLatin1Char('(') + e.expresion + QLatin1Char(')');
    const bool calificada = sql::Tokenize(e.expresion).size() > 1;
    return calificada ? e.expresion : QLatin1Char('[') + e.columna + QLatin1Char(']');
}

// The item read as a column of the result named `nombre`; nothing when the
// engine named it otherwise than the SQL says.
std::optional<ColumnaDeLista> ColumnaDe(const ElementoSeleccion& e, const QString& nombre) {
    if (!e.alias.isEmpty() && !Igual(e.alias, nombre)) return std::nullopt;
    if (!e.columna.isEmpty() && (e.alias.isEmpty() || Igual(e.alias, e.columna))) {
        if (!Igual(e.columna, nombre)) return std::nullopt;
        return ColumnaDeLista{nombre, QString()};
    }
    if (nombre.trimmed().isEmpty()) return std::nullopt;
    return ColumnaDeLista{nombre, ExpresionDePagina(e)};
}

}  // namespace

std::optional<std::vector<ColumnaDeLista>> ColumnasDeLaLista(const QString& sql, const QStringList& nombres) {
    const std::vector<ElementoSeleccion> lista = ListaDeSeleccion(sql);
    if (lista.empty()) return std::nullopt;
    const auto estrellas =
        std::count_if(lista.begin(), lista.end(), [](const auto& e) { return e.estrella; });
    // The columns of a "*": what the others leave of the result.
    const qsizetype deLaEstrella = nombres.size() - static_cast<qsizetype>(lista.size()) + estrellas;
    if (estrellas > 1 || deLaEstrella < 0 || (estrellas == 0 && deLaEstrella != 0)) return std::nullopt;
    std::vector<ColumnaDeLista> columnas;
    qsizetype n = 0;
    for (const ElementoSeleccion& e : lista) {
        if (e.estrella) {
            for (qsizetype k = 0; k < deLaEstrella; ++k) columnas.push_back({nombres[n++], QString()});
            continue;
        }
        const std::optional<ColumnaDeLista> c = ColumnaDe(e, nombres[n++]);
        if (!c) return std::nullopt;
        columnas.push_back(*c);
    }
    // A page statement names a column by its name: one name, one column.
    for (size_t i = 0; i < columnas.size(); ++i)
        for (size_t j = i + 1; j < columnas.size(); ++j)
            if (Igual(columnas[i].Nombre, columnas[j].Nombre) &&
                !(columnas[i].Expresion.isEmpty() && columnas[j].Expresion.isEmpty()))
                return std::nullopt;
    return columnas;
}

TablaEquivalencias EquivalenciasDe(const std::vector<ColumnaDeLista>& columnas) {
    TablaEquivalencias tabla;
    for (const ColumnaDeLista& c : columnas)
        if (!c.Expresion.isEmpty())
            tabla.push_back({c.Expresion, QLatin1Char('[') + c.Nombre + QLatin1Char(']')});
    tabla.emplace_back();
    return tabla;
}

TablaEquivalencias CargaEquivalencias(const QString& sql, const QStringList& nombres) {
    if (const auto columnas = nombres.isEmpty() ? std::nullopt : ColumnasDeLaLista(sql, nombres))
        return EquivalenciasDe(*columnas);
    // Without the result's columns: the items the SQL names itself.
    TablaEquivalencias tabla;
    for (const ElementoSeleccion& e : ListaDeSeleccion(sql))
        if (!e.alias.isEmpty() && !Igual(e.alias, e.columna))
            tabla.push_back({ExpresionDePagina(e), QLatin1Char('[') + e.alias + QLatin1Char(']')});
    tabla.emplace_back();
    return tabla;
}

QString OrdenSobreLaTabla(const QString& orden, const std::vector<ColumnaDeLista>& columnas) {
    sql::Tokens t = sql::Tokenize(orden);
    const int por = sql::pass::FindTopLevelWord(t, "ORDER");
    const int by = por < 0 ? -1 : sql::NextSig(t, por);
    if (by < 0 || !sql::IsWord(t[static_cast<size_t>(by)], "BY")) return orden;
    // The first token after BY, then each after a comma outside parentheses.
    int i = sql::NextSig(t, by);
    const auto columnaDe = [&](const sql::Token& p) -> const ColumnaDeLista* {
        if (p.kind == sql::TokenKind::Number) {
            bool ok = false;
            const qsizetype n = p.text.toLongLong(&ok);
            return ok && n >= 1 && n <= static_cast<qsizetype>(columnas.size())
                       ? &columnas[static_cast<size_t>(n - 1)]
                       : nullptr;
        }
        if (!sql::IsName(p)) return nullptr;
        for (const ColumnaDeLista& c : columnas)
            if (!c.Expresion.isEmpty() && Igual(c.Nombre, sql::NameOf(p))) return &c;
        return nullptr;
    };
    for (int nivel = 0; i >= 0 && i < static_cast<int>(t.size());) {
        // A term that is a position or an alias alone, then at most its direction or collation.
        const int sigue = sql::NextSig(t, i);
        bool sola = sigue < 0;
        if (!sola) {
            const sql::Token& p = t[static_cast<size_t>(sigue)];
            sola = sql::IsSymbol(p, ",") || sql::IsWord(p, "ASC") || sql::IsWord(p, "DESC") ||
                   sql::IsWord(p, "COLLATE") || sql::IsWord(p, "NULLS");
        }
        sql::Token& termino = t[static_cast<size_t>(i)];
        if (const ColumnaDeLista* c = sola ? columnaDe(termino) : nullptr)
            termino.text =
                c->Expresion.isEmpty() ? QLatin1Char('[') + c->Nombre + QLatin1Char(']') : c->Expresion;
        // On to the next term.
        for (; i >= 0 && i < static_cast<int>(t.size()); i = sql::NextSig(t, i)) {
            const sql::Token& p = t[static_cast<size_t>(i)];
            if (sql::IsSymbol(p, "(")) ++nivel;
            if (sql::IsSymbol(p, ")")) --nivel;
            if (nivel == 0 && sql::IsSymbol(p, ",")) break;
        }
        if (i >= 0) i = sql::NextSig(t, i);
    }
    return sql::Join(t);
}

QString EquiCampo(const TablaEquivalencias& tabla, const QString& campo, bool equivalencia) {
    for (const auto& par : tabla) {
        const QString& buscado = equivalencia ? par.Expresion : par.Alias;
        if (campo.compare(buscado, CI) == 0) return equivalencia ? par.Alias : par.Expresion;
    }
    return campo;
}

QString AplicaEquivalencias(const TablaEquivalencias& tabla, const QString& lista) {
    QStringList items = lista.split(QStringLiteral(", "));
    for (QString& item : items) {
        for (const auto& par : tabla) {
            if (par.Alias.isEmpty()) continue;
            if (Igual(item.trimmed(), par.Alias)) {
                item.replace(par.Alias, par.Expresion + QStringLiteral(" as ") + par.Alias, CI);
                break;
            }
            // A date column converted to text: the expression converted under its alias.
            const QString convertida = QLatin1Char(',') + par.Alias + QLatin1Char(',');
            const int p = Pos(item, convertida);
            if (p >= 0 && Tiene(item, QStringLiteral("as ") + par.Alias)) {
                item.replace(p + 1, static_cast<int>(par.Alias.size()), par.Expresion);
                break;
            }
        }
    }
    return items.join(QStringLiteral(", "));
}

// ---- What the SQL is ---------------------------------------------------------------

// Read as words, on whatever line they stand: a JOIN or a GROUP BY in a
// name, a quoted text or a comment is none.
bool UneOAgrupa(const QString& sql) {
    return TienePalabra(sql, "JOIN") || TienePalabra(sql, "GROUP", "BY") || PliegaFilas(sql);
}

bool SeMuestraEntera(const QString& sql) {
    return LlamaProcedimiento(sql) || UneOAgrupa(sql);
}

namespace {
// The word that starts at `inicio`, up to the next blank or line break.
QString PalabraDesde(const QString& sql, int inicio) {
    int fin = inicio;
    while (fin < sql.size() && !sql.at(fin).isSpace()) ++fin;
    return sql.mid(inicio, fin - inicio).trimmed();
}
}  // namespace

QString TablaConsulta(const QString& sql) {
    return PosPropia(sql, "FROM") < 0 ? PalabraDesde(sql, 5) : TablaPaginada(sql);
}

QString TablaPaginada(const QString& sql) {
    // The SQL's own FROM: never one inside a subquery, a quoted text or a
    // longer name; its table's whole name, a bracketed one with blanks too.
    const QString tabla = TablaDelFrom(sql);
    if (!tabla.isEmpty()) return tabla;
    const int p = PosPropia(sql, "FROM");
    if (p < 0) return PalabraDesde(sql, 4);
    int inicio = p + 4;
    while (inicio < sql.size() && sql.at(inicio).isSpace()) ++inicio;
    return PalabraDesde(sql, inicio);
}

QString TextoSonda(const QString& sql, Dialecto dialecto) {
    if (EligeSusPrimeras(sql)) return sql;
    const int orden = PosOrden(sql);
    if (dialecto == Dialecto::Oracle && orden < 0) return sql;
    // One row is enough to learn the columns: the first SELECT (past a
    // DISTINCT) takes TOP 1, whatever the order.
    const QString sonda = orden < 0 ? sql : sql.left(orden);
    static const QRegularExpression inicio(QStringLiteral("^(\\s*SELECT\\s+(DISTINCT\\s+)?)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = inicio.match(sonda);
    if (!m.hasMatch() || TienePalabra(sql, "UNION")) return sonda;
    return m.captured(1) + QStringLiteral("TOP 1 ") + sonda.mid(m.capturedEnd(1));
}

// ---- Column lists ------------------------------------------------------------------

ListasCampos ArmaListasCampos(const std::vector<ColumnaConsulta>& columnas, const QString& primaryKey,
                              int formatDate) {
    Recorrido r{false, formatDate, {}};
    r.listas.CamposBusqueda << QStringLiteral("Todos");
    r.Columnas(columnas);
    r.Clave(primaryKey);
    return r.listas;
}

ListasCampos ArmaListasCamposSeleccion(const std::vector<ColumnaConsulta>& columnas,
                                       const QString& primaryKey, int formatDate,
                                       const QString& listaCamposSel) {
    Recorrido r{true, formatDate, {}};
    r.Columnas(columnas);
    r.Clave(primaryKey);
    // The chosen columns, without the key that closes the choice.
    QStringList& busqueda = r.listas.CamposBusqueda;
    busqueda << QStringLiteral("Todos");
    QString copia =
        QString(listaCamposSel).replace(QStringLiteral(", "), QStringLiteral("|")) + QLatin1Char('|');
    while (!copia.trimmed().isEmpty()) {
        const int barra = static_cast<int>(copia.indexOf(QLatin1Char('|')));
        busqueda << copia.left(barra).remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        copia = copia.mid(barra + 1);
    }
    busqueda.removeLast();
    return r.listas;
}

bool EsCampoFecha(const QString& camposFecha, const QString& nombre) {
    return Tiene(camposFecha, QLatin1Char('|') + nombre + QLatin1Char('|'));
}

// ---- WHERE, count and ORDER BY -------------------------------------------------------

namespace {
// `texto` with the SQL's own condition, from its WHERE at `donde` to the
// end, whole in parentheses: the search filter joined after it holds for all
// of it, an OR in it included. A line comment at its end stops at the line
// break before the parenthesis.
QString CondicionEntera(const QString& texto, int donde) {
    const int where = donde + 5;
    return texto.left(where) + QStringLiteral(" (") + texto.mid(where) + QStringLiteral("\n)");
}

// Where the SQL's own WHERE starts, or -1.
int PosWhere(const QString& sql) {
    return PosPropia(sql, "WHERE");
}
}  // namespace

QString ArmaCondicionFiltro(const QString& sql, const QString& filtro) {
    const int donde = PosWhere(sql);
    if (donde < 0) return filtro.isEmpty() ? QString() : QStringLiteral(" where ") + filtro;
    const int orden = PosOrden(sql, donde);
    QString condicion = orden < 0 ? sql.mid(donde) : sql.mid(donde, orden - donde);
    if (!filtro.isEmpty()) condicion = CondicionEntera(condicion, 0) + QStringLiteral(" AND ") + filtro;
    return condicion;
}

QString TextoConteo(const QString& sql, const QString& filtro, const QString& listaColumnas) {
    const int orden = PosOrden(sql);
    if (filtro.isEmpty()) return orden < 0 ? sql : sql.left(orden);
    int donde = PosWhere(sql);
    const bool conWhere = donde >= 0;
    QString base;
    if (orden >= 0) {
        base = sql.left(orden);
        if (donde >= orden) donde = -1;
    } else {
        // From the SQL's own FROM, on whatever line it stands.
        const int desde = std::max(0, PosPropia(sql, "FROM"));
        const QString inicio = QStringLiteral("SELECT ") + listaColumnas + QLatin1Char(' ');
        base = inicio + sql.mid(desde);
        if (conWhere) donde = donde < desde ? -1 : donde - desde + static_cast<int>(inicio.size());
    }
    if (!conWhere) return base + QStringLiteral(" where ") + filtro;
    // The SQL's own condition, where ArmaCondicionFiltro takes it, whole.
    return (donde < 0 ? base : CondicionEntera(base, donde)) + QStringLiteral(" and ") + filtro;
}

QString TextoCuenta(Dialecto dialecto, const QString& texto, long long tope) {
    // A procedure call or several statements cannot be read as a table; a
    // line comment at the end stops at the line break before the parenthesis.
    if (dialecto != Dialecto::Sqlite || NoEsUnaTablaDeFilas(texto)) return texto;
    if (tope < 1) return QStringLiteral("SELECT COUNT(*) FROM (") + texto + QStringLiteral("\n) AS Conteo");
    // Wrapped once more, so that a LIMIT of the text's own stays its own.
    return QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM (") + texto +
           QStringLiteral("\n) AS Filas LIMIT ") + QString::number(tope + 1) + QStringLiteral(") AS Conteo");
}

QString ArmaOrden(const QString& sql, const QString& orderBy, int ordenSent, int order,
                  const QString& campo) {
    if (ordenSent == 3) return orderBy;
    if (ordenSent == 0) {
        // The SQL's own ORDER BY, never a subquery's, as written to its end,
        // on whatever line it stands and however its words are spaced.
        const int p = PosOrden(sql);
        return p < 0 ? QString() : QLatin1Char(' ') + sql.mid(p);
    }
    const QString sentido = ordenSent == 1 ? QStringLiteral(" Asc ") : QStringLiteral(" Desc ");
    if (order == 1 || orderBy.trimmed().isEmpty()) return QStringLiteral(" Order by ") + campo + sentido;
    // Several columns: the column leaves the list and comes back last, in its new direction.
    QString resultado = orderBy;
    for (const QString& dir : {QStringLiteral("Asc"), QStringLiteral("Desc")}) {
        const QString t = campo + QLatin1Char(' ') + dir;
        for (const QString& quita :
             {t + QStringLiteral(" ,"), QStringLiteral(", ") + t + QLatin1Char(' '), QStringLiteral(", ") + t,
              QLatin1Char(' ') + t + QLatin1Char(' '), QLatin1Char(' ') + t})
            resultado.replace(quita, QString(), CI);
    }
    const bool soloEncabezado = resultado.trimmed() == QLatin1String("Order by");
    return resultado + (soloEncabezado ? QStringLiteral(" ") : QStringLiteral(", ")) + campo + sentido;
}

// ---- The page statement ----------------------------------------------------------------

long long FilasASaltar(const QString& paginaTexto, long long pagesize, long long ultimaPagina) {
    const double ultima = static_cast<double>(std::max(ultimaPagina, 1LL));
    const double leida = ValorNumerico(paginaTexto);
    const double pagina = std::isnan(leida) ? 0.0 : std::clamp(leida, 0.0, ultima);  // an infinite text too
    // Beyond what a count of rows can reach only through an absurd page size.
    constexpr double kTope = 9.0e18;
    const double n = static_cast<double>(pagesize);
    return std::llround(std::clamp(std::round(pagina * n) - n, -kTope, kTope));
}

QString ArmaSentenciaPagina(const QString& lista, const QString& desde, const QString& condicion,
                            const QString& orden) {
    return QStringLiteral("SELECT ") + QLatin1Char(' ') + lista + QLatin1Char(' ') + desde + condicion +
           QLatin1Char(' ') + orden;
}

QString OrdenDePagina(Dialecto dialecto, const QString& orderBy, const QString& clave) {
    if (dialecto == Dialecto::SqlServer) return orderBy;
    if (orderBy.trimmed().isEmpty()) return QStringLiteral(" ORDER BY ") + clave;
    return orderBy + QStringLiteral(", ") + clave;
}

namespace {
// The terms of an ORDER BY text after its keyword, split at the commas that
// stand outside brackets, quotes and parentheses.
QStringList TerminosDeOrden(const QString& terminos) {
    QStringList partes;
    QString actual;
    int parentesis = 0;
    QChar cierre;
    for (const QChar ch : terminos) {
        if (!cierre.isNull()) {
            if (ch == cierre) cierre = QChar();
        } else if (ch == QLatin1Char('[')) {
            cierre = QLatin1Char(']');
        } else if (ch == QLatin1Char('"') || ch == QLatin1Char('\'')) {
            cierre = ch;
        } else if (ch == QLatin1Char('(')) {
            ++parentesis;
        } else if (ch == QLatin1Char(')')) {
            --parentesis;
        } else if (ch == QLatin1Char(',') && parentesis == 0) {
            partes << actual;
            actual.clear();
            continue;
        }
        actual += ch;
    }
    partes << actual;
    return partes;
}
}  // namespace

QString OrdenSobrePaginacion(Dialecto dialecto, const QString& orderBy, const QString& clave,
                             const QString& nombre) {
    const QString orden = OrdenDePagina(dialecto, orderBy, clave);
    static const QRegularExpression encabezado(QStringLiteral("^\\s*ORDER\\s+BY\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = encabezado.match(orden);
    if (!m.hasMatch()) return orden;
    // A bare column name, bracketed, quoted or plain, then at most its direction.
    static const QRegularExpression columna(
        QStringLiteral("^(\\s*)(\\[[^\\]]+\\]|\"[^\"]+\"|[A-Za-z_][\\w$#@]*)(\\s+(ASC|DESC))?(\\s*)$"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList terminos = TerminosDeOrden(orden.mid(m.capturedEnd()));
    for (QString& t : terminos) {
        const QRegularExpressionMatch c = columna.match(t);
        if (c.hasMatch()) t.insert(c.capturedStart(2), nombre + QLatin1Char('.'));
    }
    return orden.left(m.capturedEnd()) + terminos.join(QLatin1Char(','));
}

QString ConsultaClaves(const QString& sql, const QString& clave, const QString& condicion,
                       const QString& orderBy) {
    return QStringLiteral("SELECT ") + clave + QStringLiteral(" FROM ") + TablaPaginada(sql) +
           QLatin1Char(' ') + condicion + QLatin1Char(' ') + OrdenDePagina(Dialecto::Sqlite, orderBy, clave);
}

QString TextoClavesPorPosicion(const QString& sql, const QString& clave, const QString& condicion,
                               const QString& orderBy, long long cuantas, long long saltar) {
    return QStringLiteral("SELECT +") + clave + QStringLiteral(" FROM ") + TablaPaginada(sql) +
           QLatin1Char(' ') + condicion + QLatin1Char(' ') + OrdenDePagina(Dialecto::Sqlite, orderBy, clave) +
           QStringLiteral(" LIMIT ") + QString::number(cuantas) + QStringLiteral(" OFFSET ") +
           QString::number(std::max(0LL, saltar));
}

// ---- The walk in key order ---------------------------------------------------------------

bool LeeUnaTabla(const QString& sql) {
    static const QRegularExpression forma(
        QStringLiteral("^\\s*SELECT\\s+(?!DISTINCT\\b|TOP\\b)(.*?)\\s+FROM\\s+(\\[[^\\]]+\\]|[\\w.#]+)"
                       "\\s*(\\bWHERE\\b.*?)?\\s*(\\bORDER\\s+BY\\b.*)?$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = forma.match(sql);
    if (!m.hasMatch() || SeMuestraEntera(sql)) return false;
    // One more SELECT, a union or a procedure anywhere may change the rows.
    static const QRegularExpression otra(QStringLiteral("\\b(SELECT|UNION|EXCEPT|INTERSECT)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    // Rows folded or cut anywhere (an aggregate, a window, a grouping in any
    // spacing, a limit) are not the table's rows one each either.
    static const QRegularExpression pliega(
        QStringLiteral("\\b(COUNT|SUM|AVG|MIN|MAX|TOTAL|GROUP_CONCAT|STRING_AGG)\\s*\\(|"
                       "\\b(OVER|HAVING|LIMIT|OFFSET|DISTINCT)\\b|\\bGROUP\\s+BY\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return !otra.match(sql, m.capturedStart(2)).hasMatch() && !otra.match(m.captured(1)).hasMatch() &&
           !pliega.match(sql).hasMatch() && !sql.contains(QLatin1Char(';'));
}

QString CondicionSinWhere(const QString& condicionFiltro) {
    // Read as words: only a leading WHERE goes, never the same letters in a
    // name or a quoted text.
    const sql::Tokens palabras = sql::Tokenize(condicionFiltro);
    const int primera = sql::FirstSig(palabras);
    if (primera < 0 || !sql::IsWord(palabras[static_cast<size_t>(primera)], "WHERE"))
        return condicionFiltro.trimmed();
    return sql::Join(palabras, primera + 1).trimmed();
}

QString NombreSinCorchetes(const QString& nombre) {
    const QString n = nombre.trimmed();
    return n.startsWith(QLatin1Char('[')) && n.endsWith(QLatin1Char(']')) ? n.mid(1, n.size() - 2) : n;
}

namespace {
// `orderBy` orders by the key alone, in the direction asked.
bool OrdenaPorClaveEn(const QString& orderBy, const QString& clave, bool descendente) {
    const QString o = orderBy.simplified();
    if (o.isEmpty()) return !descendente;
    static const QRegularExpression forma(
        QStringLiteral("^ORDER BY\\s+(\\[[^\\]]+\\]|\\S+)(\\s+(ASC|DESC))?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = forma.match(o);
    if (!m.hasMatch()) return false;
    const bool desc = m.captured(3).compare(QLatin1String("DESC"), CI) == 0;
    return desc == descendente &&
           NombreSinCorchetes(m.captured(1)).compare(NombreSinCorchetes(clave), CI) == 0;
}
}  // namespace

bool OrdenaPorClave(const QString& orderBy, const QString& clave) {
    return OrdenaPorClaveEn(orderBy, clave, false);
}

bool OrdenaPorClaveDescendente(const QString& orderBy, const QString& clave) {
    return OrdenaPorClaveEn(orderBy, clave, true);
}

QString TextoSinFilas(const QString& texto) {
    return QStringLiteral("SELECT * FROM (") + texto + QStringLiteral("\n) AS Vacia WHERE 1=0");
}

QString TextoClasesDeClaves(const QString& tabla, const QString& clave) {
    // Each end alone in its query: the engine reads a lone MIN or MAX from the key's index.
    const QString extremo = QStringLiteral(
        "(SELECT CASE typeof(m) WHEN 'real' THEN 'integer' ELSE typeof(m) END FROM (SELECT %1(%2) AS m FROM "
        "%3))");
    return QStringLiteral("SELECT ") + extremo.arg(QStringLiteral("MIN"), clave, tabla) +
           QStringLiteral(", ") + extremo.arg(QStringLiteral("MAX"), clave, tabla);
}

QString TextoClaveNula(const QString& tabla, const QString& clave) {
    return QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM ") + tabla + QStringLiteral(" WHERE ") +
           clave + QStringLiteral(" IS NULL LIMIT 1) AS Nulas");
}

namespace {
// The key read as the engine holds it: an expression has no declared type,
// so its values keep their own kind (a fraction in an INT column, a number in
// a column of no type), which a literal must name.
QString ClaveComoEsta(const QString& clave) {
    return QLatin1Char('+') + clave;
}

QString TrasClave(const QString& clave, const QString& desde) {
    return desde.isEmpty() ? QString() : QStringLiteral(" WHERE ") + clave + QStringLiteral(" > ") + desde;
}
}  // namespace

QString TextoTramo(const QString& tabla, const QString& clave, const QString& desde, long long filas) {
    return QStringLiteral("SELECT COUNT(*), MAX(") + clave +
           QStringLiteral("), MIN(rowid), MAX(rowid) FROM (SELECT ") + clave +
           QStringLiteral(", rowid FROM ") + tabla + TrasClave(clave, desde) + QStringLiteral(" ORDER BY ") +
           clave + QStringLiteral(" LIMIT ") + QString::number(filas) + QStringLiteral(") AS Tramo");
}

QString TextoClaveTras(const QString& tabla, const QString& clave, const QString& desde, long long filas) {
    return QStringLiteral("SELECT ") + ClaveComoEsta(clave) + QStringLiteral(" FROM ") + tabla +
           TrasClave(clave, desde) + QStringLiteral(" ORDER BY ") + clave +
           QStringLiteral(" LIMIT 1 OFFSET ") + QString::number(std::max(0LL, filas - 1));
}

QString TextoCuentaTras(const QString& tabla, const QString& clave, const QString& desde) {
    return QStringLiteral("SELECT COUNT(*), MAX(") + clave + QStringLiteral(") FROM ") + tabla +
           TrasClave(clave, desde);
}

// Each in a query of its own: the engine reads a lone MIN or MAX from the
// end of the rowid's order, but scans the table for the two together.
QString TextoExtremosFilas(const QString& tabla) {
    return QStringLiteral("SELECT (SELECT MIN(rowid) FROM ") + tabla +
           QStringLiteral("), (SELECT MAX(rowid) FROM ") + tabla + QLatin1Char(')');
}

QString TextoFilaSiguiente(const QString& tabla, long long fila) {
    return QStringLiteral("SELECT MIN(rowid) FROM ") + tabla + QStringLiteral(" WHERE rowid >= ") +
           QString::number(fila);
}

namespace {
QString RangoFilas(const QString& condicion, long long desdeFila, long long hastaFila) {
    return QStringLiteral(" WHERE rowid >= ") + QString::number(desdeFila) +
           QStringLiteral(" AND rowid <= ") + QString::number(hastaFila) +
           (condicion.trimmed().isEmpty() ? QString()
                                          : QStringLiteral(" AND (") + condicion + QLatin1Char(')'));
}
}  // namespace

QString TextoCuentaPorFila(const QString& tabla, const QString& condicion, long long desdeFila,
                           long long hastaFila) {
    return QStringLiteral("SELECT COUNT(*) FROM ") + tabla + RangoFilas(condicion, desdeFila, hastaFila);
}

QString TextoEncontradasPorFila(const QString& tabla, const QString& clave, const QString& condicion,
                                long long desdeFila, long long hastaFila, const QString& ultima) {
    const QString despues = ultima.isEmpty() ? QStringLiteral("1")
                                             : QStringLiteral("CASE WHEN ") + clave + QStringLiteral(" > ") +
                                                   ultima + QStringLiteral(" THEN 1 ELSE 0 END");
    return QStringLiteral("SELECT ") + ClaveComoEsta(clave) + QStringLiteral(", ") + despues +
           QStringLiteral(" FROM ") + tabla + RangoFilas(condicion, desdeFila, hastaFila) +
           QStringLiteral(" ORDER BY ") + clave;
}

QString TextoEncontradas(const QString& tabla, const QString& clave, const QString& condicion,
                         const RangoTramo& rango, bool soloCuenta, long long limite) {
    QString donde;
    if (!rango.primeraFila.isEmpty()) {
        donde =
            QStringLiteral("rowid BETWEEN ") + rango.primeraFila + QStringLiteral(" AND ") + rango.ultimaFila;
    } else {
        if (!rango.desde.isEmpty())
            donde = clave + QStringLiteral(" > ") + rango.desde + QStringLiteral(" AND ");
        donde += clave + QStringLiteral(" <= ") + rango.hasta;
    }
    if (!condicion.trimmed().isEmpty()) donde += QStringLiteral(" AND (") + condicion + QLatin1Char(')');
    if (soloCuenta)
        return QStringLiteral("SELECT COUNT(*), MAX(") + clave + QStringLiteral(") FROM ") + tabla +
               QStringLiteral(" WHERE ") + donde;
    return QStringLiteral("SELECT ") + ClaveComoEsta(clave) + QStringLiteral(" FROM ") + tabla +
           QStringLiteral(" WHERE ") + donde + QStringLiteral(" ORDER BY ") + clave +
           (limite > 0 ? QStringLiteral(" LIMIT ") + QString::number(limite) : QString());
}

QString TextoClavesDesde(const QString& tabla, const QString& clave, const QString& condicion,
                         const QString& ancla, bool adelante, long long cuantas, long long saltar) {
    QStringList partes;
    if (!ancla.isEmpty())
        partes << clave + (adelante ? QStringLiteral(" > ") : QStringLiteral(" <= ")) + ancla;
    if (!condicion.trimmed().isEmpty()) partes << QLatin1Char('(') + condicion + QLatin1Char(')');
    return QStringLiteral("SELECT ") + ClaveComoEsta(clave) + QStringLiteral(" FROM ") + tabla +
           (partes.isEmpty() ? QString() : QStringLiteral(" WHERE ") + partes.join(QStringLiteral(" AND "))) +
           QStringLiteral(" ORDER BY ") + clave + (adelante ? QString() : QStringLiteral(" DESC")) +
           QStringLiteral(" LIMIT ") + QString::number(cuantas) + QStringLiteral(" OFFSET ") +
           QString::number(saltar);
}

QString TextoClavesEntre(const QString& tabla, const QString& clave, const QString& condicion,
                         const QString& desde, const QString& hasta, bool desdeElFinal, long long cuantas) {
    QStringList partes;
    if (!desde.isEmpty()) partes << clave + QStringLiteral(" > ") + desde;
    if (!hasta.isEmpty()) partes << clave + QStringLiteral(" < ") + hasta;
    if (!condicion.trimmed().isEmpty()) partes << QLatin1Char('(') + condicion + QLatin1Char(')');
    return QStringLiteral("SELECT ") + ClaveComoEsta(clave) + QStringLiteral(" FROM ") + tabla +
           (partes.isEmpty() ? QString() : QStringLiteral(" WHERE ") + partes.join(QStringLiteral(" AND "))) +
           QStringLiteral(" ORDER BY ") + clave + (desdeElFinal ? QStringLiteral(" DESC") : QString()) +
           QStringLiteral(" LIMIT ") + QString::number(cuantas);
}

namespace {

QString NombreDePagina(const DatosPagina& d) {
    return d.nombre.isEmpty() ? NombrePaginacion(d.sql) : d.nombre;
}

// The embedded engine reads the page's own keys, collected once per condition
// and order; without them, the rows after the earlier pages in a full order.
QString FormaEmbebida(const DatosPagina& d, const QString& tabla, long long saltar) {
    const QString& k = d.primaryKey;
    const QString cierre = QStringLiteral(") AS ") + NombreDePagina(d) + QLatin1Char(' ');
    if (d.conClaves) {
        const QString filtro = d.claves.isEmpty() ? QStringLiteral("1=0")
                                                  : k + QStringLiteral(" IN (") +
                                                        d.claves.join(QLatin1Char(',')) + QLatin1Char(')');
        return QStringLiteral(" FROM (SELECT * FROM ") + tabla + QStringLiteral(" WHERE ") + filtro + cierre;
    }
    return QStringLiteral(" FROM (SELECT * FROM ") + tabla + QLatin1Char(' ') + d.condicion +
           QLatin1Char(' ') + OrdenDePagina(Dialecto::Sqlite, d.orderBy, k) + QStringLiteral(" LIMIT ") +
           QString::number(d.pagesize) + QStringLiteral(" OFFSET ") + QString::number(std::max(0LL, saltar)) +
           cierre;
}

// What both server forms repeat of the condition inside the page: the
// search filter and the SQL's own condition, each joined with " and ". The
// filter goes whatever the search mode is now: one left from an all-pages
// search holds for the statement around the page too, and the page must
// not be short of its rows. The SQL's condition goes whole, in parentheses, only
// its WHERE taken off: an OR in it stays within it, and a text holding the
// same letters stays as written. A line comment at its end stops at the line
// break before the parenthesis.
QString CondicionRepetida(const DatosPagina& d) {
    const QString& f = d.filtro;
    QString r;
    if (!f.isEmpty()) r += QStringLiteral(" and ") + f;
    const QString propia = CondicionSinWhere(ArmaCondicionFiltro(d.sql, QString()));
    if (!propia.isEmpty()) r += QStringLiteral(" and (") + propia + QStringLiteral("\n)");
    return r;
}

// Oracle numbers rows (ROWNUM) as it reads them, before the query that
// numbers them sorts them: the rows skipped and the page are each numbered
// outside a query that sorts them first, by the order with the key last
// (tied rows fall on the same side of a page's edge in both).
QString FormaOracle(const DatosPagina& d, const QString& t, long long saltar) {
    const QString& k = d.primaryKey;
    const QString o = OrdenDePagina(Dialecto::Oracle, d.orderBy, k);
    const QString saltadas = QStringLiteral("SELECT ") + k + QStringLiteral(" FROM (SELECT ") + k +
                             QStringLiteral(" FROM ") + t + QLatin1Char(' ') + d.condicion +
                             QLatin1Char(' ') + o + QStringLiteral(") WHERE ROWNUM<=") +
                             QString::number(saltar);
    const QString filas = QStringLiteral("SELECT *  FROM ") + t + QStringLiteral(" WHERE ") + k +
                          QStringLiteral(" NOT IN (") + saltadas + QStringLiteral(") ") +
                          CondicionRepetida(d) + QLatin1Char(' ') + o;
    return QStringLiteral(" FROM (SELECT * FROM (") + filas + QStringLiteral(") WHERE ROWNUM<=") +
           QString::number(d.pagesize) + QStringLiteral(")  ") + NombreDePagina(d) + QLatin1Char(' ');
}

}  // namespace

QString SentenciaDePagina(Dialecto dialecto, const DatosPagina& d, const QString& lista,
                          const QString& escrita) {
    if (SeMuestraEntera(d.sql)) return escrita;
    return ArmaSentenciaPagina(lista, ArmaConsultaPaginada(dialecto, d), d.condicion,
                               OrdenSobrePaginacion(dialecto, d.orderBy, d.primaryKey, NombreDePagina(d)));
}

QString ArmaConsultaPaginada(Dialecto dialecto, const DatosPagina& d) {
    if (UneOAgrupa(d.sql)) return QString();
    const QString t = TablaPaginada(d.sql);
    const long long saltar = FilasASaltar(d.paginaTexto, d.pagesize, d.ultimaPagina);
    switch (dialecto) {
        case Dialecto::Sqlite:
            return FormaEmbebida(d, t, saltar);
        case Dialecto::Oracle:
            return FormaOracle(d, t, saltar);
        case Dialecto::SqlServer:
            break;
    }
    const QString& k = d.primaryKey;
    const QString& o = d.orderBy;
    return QStringLiteral(" FROM (SELECT TOP ") + QString::number(d.pagesize) + QStringLiteral(" *  FROM ") +
           t + QStringLiteral(" WHERE ") + k + QStringLiteral(" NOT IN (SELECT TOP ") +
           QString::number(saltar) + QLatin1Char(' ') + k + QStringLiteral(" FROM ") + t + QLatin1Char(' ') +
           d.condicion + QLatin1Char(' ') + o + QStringLiteral(") ") + CondicionRepetida(d) +
           QLatin1Char(' ') + o + QStringLiteral(") AS ") + NombreDePagina(d) + QLatin1Char(' ');
}

}  // namespace qz
