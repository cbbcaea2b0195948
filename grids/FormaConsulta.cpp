#include "grids/FormaConsulta.h"

#include "grids/AnalisisConsulta.h"
#include "platform/data/SqlDialectPasses.h"
#include "platform/data/SqlTokenizer.h"

namespace qz {
namespace {

const sql::Token& En(const sql::Tokens& t, int i) {
    return t[static_cast<size_t>(i)];
}

// The words of `sql`: the grid asks of the same SQL at every page load, so
// the last one read is kept.
const sql::Tokens& Palabras(const QString& sql) {
    thread_local QString leida;
    thread_local sql::Tokens palabras;
    if (leida.isNull() || leida != sql) {
        palabras = sql::Tokenize(sql);
        leida = sql;
    }
    return palabras;
}

// The first significant token after `i` is the word `palabra`.
bool Sigue(const sql::Tokens& t, int i, std::string_view palabra) {
    const int k = sql::NextSig(t, i);
    return k >= 0 && sql::IsWord(En(t, k), palabra);
}

}  // namespace

QString SinComentarios(const QString& sql) {
    if (!sql.contains(QLatin1String("--")) && !sql.contains(QLatin1String("/*"))) return sql;
    sql::Tokens t = sql::Tokenize(sql);
    for (sql::Token& p : t)
        if (p.kind == sql::TokenKind::Comment) p.text = QStringLiteral(" ");
    return sql::Join(t);
}

int PosPropia(const QString& sql, std::string_view palabra, std::string_view siguiente, int desde) {
    const sql::Tokens& t = Palabras(sql);
    int nivel = 0;
    qsizetype pos = 0;
    for (int i = 0; i < static_cast<int>(t.size()); pos += En(t, i).text.size(), ++i) {
        const sql::Token& p = En(t, i);
        if (sql::IsSymbol(p, "("))
            ++nivel;
        else if (sql::IsSymbol(p, ")"))
            --nivel;
        else if (nivel == 0 && pos >= desde && sql::IsWord(p, palabra) &&
                 (siguiente.empty() || Sigue(t, i, siguiente)))
            return static_cast<int>(pos);
    }
    return -1;
}

int PosOrden(const QString& sql, int desde) {
    return PosPropia(sql, "ORDER", "BY", desde);
}

SinPaginas PorQueNoSePagina(const QString& sql) {
    if (SeMuestraEntera(sql)) return SinPaginas::Ninguno;
    const sql::Tokens& t = Palabras(sql);
    const int primera = sql::FirstSig(t);
    if (primera < 0) return SinPaginas::Ninguno;
    if (sql::IsWord(En(t, primera), "WITH")) return SinPaginas::With;
    for (const char* union_ : {"UNION", "EXCEPT", "INTERSECT"})
        if (sql::pass::FindTopLevelWord(t, union_) >= 0) return SinPaginas::VariasConsultas;
    if (sql::IsWord(En(t, primera), "SELECT") && (Sigue(t, primera, "DISTINCT") || Sigue(t, primera, "TOP")))
        return SinPaginas::Recortada;
    if (sql::pass::FindTopLevelWord(t, "LIMIT") >= 0 || sql::pass::FindTopLevelWord(t, "OFFSET") >= 0)
        return SinPaginas::Recortada;
    const int desde = sql::pass::FindTopLevelWord(t, "FROM");
    const int tabla = desde < 0 ? -1 : sql::NextSig(t, desde);
    if (tabla >= 0 && sql::IsSymbol(En(t, tabla), "(")) return SinPaginas::Subconsulta;
    // Up to the clause after the FROM's tables, a comma outside parentheses starts another table.
    int nivel = 0;
    for (int i = tabla < 0 ? static_cast<int>(t.size()) : tabla; i < static_cast<int>(t.size()); ++i) {
        const sql::Token& p = En(t, i);
        if (sql::IsSymbol(p, "(")) ++nivel;
        if (sql::IsSymbol(p, ")")) --nivel;
        if (nivel != 0) continue;
        if (sql::IsWord(p, "WHERE") || sql::IsWord(p, "ORDER") || sql::IsWord(p, "GROUP")) break;
        if (sql::IsSymbol(p, ",")) return SinPaginas::VariasTablas;
    }
    return SinPaginas::Ninguno;
}

QString NombrePaginacion(const QString& sql) {
    const QString paginacion = QStringLiteral("Paginacion");
    const sql::Tokens& t = Palabras(sql);
    const int desde = sql::pass::FindTopLevelWord(t, "FROM");
    const int nombre = desde < 0 ? -1 : sql::NextSig(t, desde);
    if (nombre < 0 || !sql::IsName(En(t, nombre))) return paginacion;
    const int fin = sql::NameEnd(t, nombre);
    const sql::Token& ultima = En(t, fin - 1);
    const QString tabla = sql::NameOf(ultima);
    for (int i = 0; i < static_cast<int>(t.size()); ++i) {
        if ((i >= nombre && i < fin) || !sql::IsName(En(t, i))) continue;
        // A column named by the table: the name, not a part of a longer one.
        const int antes = sql::PrevSig(t, i), despues = sql::NextSig(t, i);
        if (despues >= 0 && sql::IsSymbol(En(t, despues), ".") &&
            !(antes >= 0 && sql::IsSymbol(En(t, antes), ".")) &&
            sql::NameOf(En(t, i)).compare(tabla, Qt::CaseInsensitive) == 0)
            return ultima.text;
    }
    return paginacion;
}

}  // namespace qz
