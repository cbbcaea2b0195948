#include "qz_odbc_eco_texto.h"

#include <cctype>
#include <regex>

namespace eco_texto {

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
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '@' || c == '#' || c == '$';
}

// Whether `palabra` stands as a word of `codigo` (at `soloAlInicio`, its first word only).
bool TienePalabra(const std::string& codigo, const std::string& palabra, bool soloAlInicio) {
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

// A literal's value, its doubled quotes made single.
std::string Valor(const std::string& literal) {
    return std::regex_replace(literal, std::regex("''"), "'");
}

const char kLiteral[] = "N?'((?:[^']|'')*)'";

}  // namespace

std::string Desplegado(const std::string& texto) {
    const auto icase = std::regex::ECMAScript | std::regex::icase;
    std::string r = texto;
    std::smatch m;
    // A variable run: its value, when the text gives it one.
    const std::regex variable("EXEC(?:UTE)?\\s*\\(\\s*(@\\w+)\\s*\\)", icase);
    while (std::regex_search(r, m, variable)) {
        const std::regex dada("(?:DECLARE|SET)\\s+" + m[1].str() + "\\b[^=']*=\\s*" + kLiteral, icase);
        std::smatch v;
        const std::string valor = std::regex_search(r, v, dada) ? Valor(v[1].str()) : std::string();
        r = m.prefix().str() + " " + valor + " " + m.suffix().str();
    }
    for (const char* forma :
         {"EXEC(?:UTE)?\\s*\\(\\s*%\\s*\\)", "EXEC(?:UTE)?\\s+(?:\\w+\\.)*sp_executesql\\s+%",
          "EXECUTE\\s+IMMEDIATE\\s+%"}) {
        std::string patron(forma);
        patron.replace(patron.find('%'), 1, kLiteral);
        const std::regex dinamico(patron, icase);
        while (std::regex_search(r, m, dinamico))
            r = m.prefix().str() + " " + Valor(m[1].str()) + " " + m.suffix().str();
    }
    return r;
}

std::vector<std::string> Palabras(const std::string& codigo) {
    std::vector<std::string> r;
    for (size_t i = 0; i < codigo.size();) {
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
