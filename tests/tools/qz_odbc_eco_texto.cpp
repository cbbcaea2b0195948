#include "qz_odbc_eco_texto.h"

#include <cctype>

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
