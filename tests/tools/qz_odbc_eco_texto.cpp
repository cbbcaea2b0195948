/*
 * Turns a statement's text into what the played engine reads. Desplegado replaces each dynamic
 * call whose text can be seen (EXEC('...'), EXEC(@v), EXECUTE IMMEDIATE, sp_executesql) with that
 * text. Codigo then blanks literals and line comments and capitalizes the rest. Palabras and
 * TienePalabra read words from that code. Desplegado must run before Codigo, because Codigo blanks
 * the literals it reads.
 */
#include "qz_odbc_eco_texto.h"

#include <cctype>

namespace eco_texto {

// The match is case-sensitive, so a lowercase select is not taken; text with fewer than six
// characters after the blanks compares unequal.
bool EsSelect(const std::string& texto) {
    size_t i = texto.find_first_not_of(" \t\r\n");
    return i != std::string::npos && texto.compare(i, 6, "SELECT") == 0;
}

std::string Mayusculas(std::string texto) {
    for (char& c : texto) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return texto;
}

// The text outside its quoted literals and comments, in capitals, each of them
// a blank: what an engine parses as words and symbols.
std::string Codigo(const std::string& texto) {
    std::string r;
    for (size_t i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        if (c == '\'') {
            for (++i; i < texto.size(); ++i)
                if (texto[i] == '\'' && !(i + 1 < texto.size() && texto[i + 1] == '\'' && ++i)) break;
            r += ' ';
        } else if (c == '-' && i + 1 < texto.size() && texto[i + 1] == '-') {
            while (i < texto.size() && texto[i] != '\n' && texto[i] != '\r') ++i;
            r += ' ';
        } else {
            r += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return r;
}

bool EsDePalabra(char c) {
    // @, # and $ are word characters, so @@TRANCOUNT and #temp stay single words.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '@' || c == '#' || c == '$';
}

// Whether `palabra` stands as a word of `codigo` (at `soloAlInicio`, its first word only).
bool TienePalabra(const std::string& codigo, const std::string& palabra, bool soloAlInicio) {
    // Searching again from i+1 finds later occurrences after one fails its boundaries, as in
    // "INSERTED INSERT".
    for (size_t i = codigo.find(palabra); i != std::string::npos; i = codigo.find(palabra, i + 1)) {
        const bool antes = i == 0 || !EsDePalabra(codigo[i - 1]);
        const size_t fin = i + palabra.size();
        const bool despues =
            fin >= codigo.size() || !EsDePalabra(codigo[fin]) || !EsDePalabra(palabra.back());
        if (antes && despues && (!soloAlInicio || codigo.find_first_not_of(" \t\r\n") == i)) return true;
    }
    return false;
}

namespace {

size_t Blancos(const std::string& t, size_t i) {
    while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
    return i;
}

// The literal at `i` ('...' or N'...'): its value, and the index past it
// (npos when there is none).
size_t Literal(const std::string& t, size_t i, std::string& valor) {
    // valor is cleared only once a quote is found, so a npos return here leaves it as it was.
    if (i + 1 < t.size() && (t[i] == 'N' || t[i] == 'n') && t[i + 1] == '\'') ++i;
    if (i >= t.size() || t[i] != '\'') return std::string::npos;
    valor.clear();
    for (++i; i < t.size(); ++i) {
        if (t[i] != '\'') {
            valor += t[i];
        } else if (i + 1 < t.size() && t[i + 1] == '\'') {
            valor += '\'';
            ++i;
        } else {
            return i + 1;
        }
    }
    return std::string::npos;
}

// The word at `i` (a dotted name taken whole), in capitals; `fin` past it.
std::string PalabraEn(const std::string& t, size_t i, size_t& fin) {
    fin = i;
    while (fin < t.size() && (EsDePalabra(t[fin]) || t[fin] == '.')) ++fin;
    return Mayusculas(t.substr(i, fin - i));
}

// The literal the text gives the variable `nombre` (DECLARE @v ... = '...' or SET @v = '...').
std::string Dado(const std::string& t, const std::string& nombre) {
    const std::string m = Mayusculas(t);
    // Every occurrence of the name is tried. It must follow DECLARE or SET, and an '=' must come
    // before any quote. Example: DECLARE @S NVARCHAR(9) = N'SELECT 1' gives SELECT 1, read from t
    // with its case kept.
    for (size_t i = m.find(nombre); i != std::string::npos; i = m.find(nombre, i + 1)) {
        size_t antes = i;
        while (antes > 0 && std::isspace(static_cast<unsigned char>(m[antes - 1]))) --antes;
        const bool dada = (antes >= 7 && m.compare(antes - 7, 7, "DECLARE") == 0) ||
                          (antes >= 3 && m.compare(antes - 3, 3, "SET") == 0);
        const size_t igual = m.find_first_of("='", i + nombre.size());
        std::string valor;
        if (dada && igual != std::string::npos && m[igual] == '=' &&
            Literal(t, Blancos(t, igual + 1), valor) != std::string::npos)
            return valor;
    }
    return {};
}

// At `i`, the EXEC whose text can be seen: its code, and `fin` past the call.
bool Dinamico(const std::string& t, size_t i, std::string& codigo, size_t& fin) {
    size_t j;
    const std::string orden = PalabraEn(t, i, j);
    if (orden != "EXEC" && orden != "EXECUTE") return false;
    j = Blancos(t, j);
    if (j < t.size() && t[j] == '(') {
        const size_t k = Blancos(t, j + 1);
        size_t e = Literal(t, k, codigo);
        // For EXEC(@v), the code is the variable's literal, or empty when none is given; e is
        // already past the name, so the call is still taken.
        if (e == std::string::npos && k < t.size() && t[k] == '@') {
            codigo = Dado(t, PalabraEn(t, k, e));
        }
        if (e == std::string::npos) return false;
        e = Blancos(t, e);
        if (e >= t.size() || t[e] != ')') return false;
        fin = e + 1;
        return true;
    }
    size_t k;
    const std::string siguiente = PalabraEn(t, j, k);
    // The name is compared by its suffix, since PalabraEn takes a dotted name whole, as in
    // dbo.sp_executesql.
    const bool sp =
        siguiente.size() >= 13 && siguiente.compare(siguiente.size() - 13, 13, "SP_EXECUTESQL") == 0;
    if (!sp && siguiente != "IMMEDIATE") return false;
    // Only the first literal is taken; any parameters after it stay in the output.
    fin = Literal(t, Blancos(t, k), codigo);
    return fin != std::string::npos;
}

}  // namespace

std::string Desplegado(const std::string& t) {
    std::string r;
    for (size_t i = 0; i < t.size();) {
        std::string codigo;
        size_t fin;
        // A literal is copied unchanged, so an EXEC inside quotes is not expanded.
        if (t[i] == '\'' && (fin = Literal(t, i, codigo)) != std::string::npos) {
            r += t.substr(i, fin - i);
            i = fin;
        } else if ((i == 0 || !EsDePalabra(t[i - 1])) && Dinamico(t, i, codigo, fin)) {
            // The blanks keep the inlined code from joining the words around it.
            r += " " + codigo + " ";
            i = fin;
        } else {
            r += t[i++];
        }
    }
    return r;
}

std::vector<std::string> Palabras(const std::string& codigo) {
    std::vector<std::string> r;
    for (size_t i = 0; i < codigo.size();) {
        // Every other character separates words, so T.C yields T and C.
        if (!EsDePalabra(codigo[i])) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < codigo.size() && EsDePalabra(codigo[j])) ++j;
        r.push_back(codigo.substr(i, j - i));
        i = j;
    }
    return r;
}

}  // namespace eco_texto
