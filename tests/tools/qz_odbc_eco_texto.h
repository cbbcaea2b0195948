#pragma once
// The test ODBC driver's reading of a statement's text: what an engine takes
// for its words, apart from the driver's state.
#include <string>
#include <vector>

namespace eco_texto {

// The text begins with SELECT (after blanks).
bool EsSelect(const std::string& texto);
std::string Mayusculas(std::string texto);
// The text outside its quoted literals and comments, in capitals, each of them
// a blank: what an engine parses as words and symbols.
std::string Codigo(const std::string& texto);
bool EsDePalabra(char c);
// Whether `palabra` stands as a word of `codigo` (at `soloAlInicio`, its first word only).
bool TienePalabra(const std::string& codigo, const std::string& palabra, bool soloAlInicio = false);
// SQL Server's dynamic SQL laid out where it runs: EXEC('...'), EXEC(@v) of
// a variable given a literal in the text (DECLARE @v ... = '...' or SET @v =
// '...'), sp_executesql's statement and Oracle's EXECUTE IMMEDIATE of a
// literal become the code they hold.
std::string Desplegado(const std::string& texto);
// The words of `codigo`, in order.
std::vector<std::string> Palabras(const std::string& codigo);

}  // namespace eco_texto
