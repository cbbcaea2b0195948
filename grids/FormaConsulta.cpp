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
// the last two read are kept (the SQL's and that of a text built from it,
// such as a count's, asked of in turn).
const sql::Tokens& Palabras(const QString& sql) {
    struct Leida {
        QString texto;
        sql::Tokens palabras;
    };
    thread_local Leida leidas[2];
    thread_local int ultima = 0;
    for (int i : {ultima, 1 - ultima})
        if (!leidas[i].texto.isNull() && leidas[i].texto == sql) {
            ultima = i;
            return leidas[i].palabras;
        }
    ultima = 1 - ultima;
    leidas[ultima].palabras = sql::Tokenize(sql);
    leidas[ultima].texto = sql;
    return leidas[ultima].palabras;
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

QString TextoDeLaConsulta(const QString& sql) {
    QString texto = SinComentarios(sql);
    if (!texto.contains(QLatin1Char(';'))) return texto;
    sql::Tokens t = sql::Tokenize(texto);
    for (int i = sql::LastSig(t); i >= 0 && sql::IsSymbol(En(t, i), ";"); i = sql::PrevSig(t, i))
        t[static_cast<size_t>(i)].text = QStringLiteral(" ");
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

bool TienePalabra(const QString& sql, std::string_view palabra, std::string_view siguiente) {
    const sql::Tokens& t = Palabras(sql);
    for (int i = 0; i < static_cast<int>(t.size()); ++i)
        if (sql::IsWord(En(t, i), palabra) && (siguiente.empty() || Sigue(t, i, siguiente))) return true;
    return false;
}

bool EligeSusPrimeras(const QString& sql) {
    const sql::Tokens& t = Palabras(sql);
    for (int i = 0; i < static_cast<int>(t.size()); ++i) {
        if (!sql::IsWord(En(t, i), "SELECT")) continue;
        int k = sql::NextSig(t, i);
        if (k >= 0 && sql::IsWord(En(t, k), "DISTINCT")) k = sql::NextSig(t, k);
        if (k >= 0 && sql::IsWord(En(t, k), "TOP")) return true;
    }
    return false;
}

namespace {
// A statement follows a ";" of the SQL's (one that ends it follows none).
bool SentenciaTrasPuntoYComa(const sql::Tokens& t) {
    for (int i = 0; i < static_cast<int>(t.size()); ++i)
        if (sql::IsSymbol(En(t, i), ";") && sql::NextSig(t, i) >= 0 &&
            !sql::IsSymbol(En(t, sql::NextSig(t, i)), ";"))
            return true;
    return false;
}
}  // namespace

bool LlamaProcedimiento(const QString& sql) {
    return TienePalabra(sql, "EXEC") || TienePalabra(sql, "EXECUTE");
}

bool NoEsUnaTablaDeFilas(const QString& sql) {
    return LlamaProcedimiento(sql) || SentenciaTrasPuntoYComa(Palabras(sql));
}

QString TablaDelFrom(const QString& sql) {
    const sql::Tokens& t = Palabras(sql);
    const int desde = sql::pass::FindTopLevelWord(t, "FROM");
    const int nombre = desde < 0 ? -1 : sql::NextSig(t, desde);
    if (nombre < 0 || !sql::IsName(En(t, nombre))) return QString();
    return sql::Join(t, nombre, sql::NameEnd(t, nombre));
}

SinPaginas PorQueNoSePagina(const QString& sql) {
    if (SeMuestraEntera(sql)) return SinPaginas::Ninguno;
    const sql::Tokens& t = Palabras(sql);
    const int primera = sql::FirstSig(t);
    if (primera < 0) return SinPaginas::Ninguno;
    if (SentenciaTrasPuntoYComa(t)) return SinPaginas::VariasSentencias;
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

QString MotivoSinPaginas(SinPaginas motivo) {
    switch (motivo) {
        case SinPaginas::With:
            return QStringLiteral("empieza con WITH");
        case SinPaginas::VariasConsultas:
            return QStringLiteral("une varias consultas (UNION, EXCEPT o INTERSECT)");
        case SinPaginas::Recortada:
            return QStringLiteral("elige o limita sus filas (DISTINCT, TOP, LIMIT)");
        case SinPaginas::Subconsulta:
            return QStringLiteral("lee sus filas de una subconsulta");
        case SinPaginas::VariasTablas:
            return QStringLiteral("lee de varias tablas separadas por comas");
        case SinPaginas::VariasSentencias:
            return QStringLiteral("tiene varias sentencias separadas por punto y coma");
        case SinPaginas::Ninguno:
            break;
    }
    return QString();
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
