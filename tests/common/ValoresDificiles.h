#pragma once
// Values that a text carrying them could misread: separators, braces, quotes,
// blanks at the ends and inside, "@" and the parameter string's own tokens,
// "%1" (a Qt placeholder) and letters outside ASCII. Logins and parameter
// strings are tried over all of them.
namespace qz::test {

inline constexpr const char* kValoresDificiles[] = {
    "",
    "Clave.1234",
    "a=b",
    "a;b",
    " pad ",
    "pad ",
    "\tx",
    "x;@Caja=9",
    "x; @UsuarioLogeado=sa",
    "{x}",
    "a}b{",
    "}}{{",
    "{",
    "}",
    "O'Neil",
    "comillas \"dobles\"",
    "con espacio",
    "@",
    "soporte@planta.com",
    "x@caja",
    "@MENU",
    "x@UsuarioLogeado",
    "@Usuariox",
    "%1 %2",
    "ñandú",
    "a=b;c={d}",
    "'; DROP TABLE X --",
};

}  // namespace qz::test
