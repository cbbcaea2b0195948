// Test helper: an ODBC driver that writes what it is handed. It adds the
// connection text the driver manager hands it, followed by a NUL byte, to the
// file named by QZ_ODBC_ECO_FILE and refuses the connection, so a test reads
// exactly what a real driver would have received.
//
// With QZ_ODBC_ECO_ACEPTA set it takes the connection instead, as the server
// its DRIVER names (Oracle, else SQL Server), and adds every statement it runs
// the same way: its text, then a line per bound parameter, "?n TYPE size".
// A SELECT answers one row of one binary column "Valor", holding the bytes of
// the file QZ_ODBC_ECO_FILA (no row without it); any other statement touches
// one row; the catalogue is empty.
//
// QZ_ODBC_ECO_COLUMNAS names a file of lines "text<TAB>table<TAB>col1,col2,...":
// a SELECT that holds the text (compared in capitals) answers those columns,
// as texts of that table, with no row, as the server answers a save's read of
// rows to write (a record set's columns come from it); a line followed by
// "<TAB>value1,value2,..." answers that one row instead (a value per column,
// empty when not given).
//
// QZ_ODBC_ECO_FALLA holds beginnings of statements separated by "|" (say
// "UPDATE|COMMIT"): a statement that begins with one is written as the others
// and then fails, its diagnostic naming the beginning it matched, as a server
// refuses a statement or a commit of a transaction it can no longer commit.
//
// QZ_ODBC_ECO_MOTOR ("oracle" or "sqlserver") names the engine it plays,
// whatever the DRIVER: a statement that engine refuses (EngineRefusal) is
// written, followed by "! " and why, and then fails, its diagnostic saying why. The driver's transaction
// is written too: "SQLSetConnectAttr AUTOCOMMIT OFF" (or ON) and
// "SQLEndTran COMMIT" (or ROLLBACK); QZ_ODBC_ECO_FALLA may refuse either
// ("SQLEndTran ROLLBACK", "SQLSetConnectAttr AUTOCOMMIT ON"), the transaction
// then left as it was.
//
// Playing SQL Server with QZ_ODBC_ECO_CUENTA set, it follows what the server
// would store (and writes "SQLDisconnect" too): each write
// (INSERT, UPDATE, DELETE, EXEC) waits in the open transaction, a savepoint's
// rollback drops those after it, and a commit (SQLEndTran, or autocommit
// switched on with the transaction open) writes "= grabadas N"; a write in
// autocommit is stored at once ("= grabadas N" once no transaction of
// the text's own holds it); a disconnection drops them. A schema statement
// (CREATE, ALTER, DROP, TRUNCATE) waits in the transaction as a write does,
// and is written "= esquema X" when stored (X: "columna T.C" for a column
// added, "trigger N", else its first three words); a column added twice is
// refused (2705). SELECT
// XACT_STATE() and SELECT @@TRANCOUNT answer the transaction's state, and a
// batch whose last statement is SELECT @@TRANCOUNT AS name answers that one
// result, the count after the batch. It plays SET IMPLICIT_TRANSACTIONS, IF
// @@TRANCOUNT = 0 before BEGIN TRANSACTION, a CATCH block (never reached),
// and dynamic SQL whose text it can see (EXEC of a literal or of a variable
// the batch gives one, sp_executesql); with QZ_ODBC_ECO_BEGIN_PROPIO the
// driver begins a transaction of its own at autocommit off, as FreeTDS does.
// QZ_ODBC_ECO_VICTIMA names beginnings of statements (as QZ_ODBC_ECO_FALLA):
// the first statement that begins with one is the deadlock victim, refused
// with 1205, and the server ends its transaction (its writes dropped,
// @@TRANCOUNT 0). QZ_ODBC_ECO_CONDENA names one the same way: refused under
// XACT_ABORT, it leaves the transaction uncommittable (XACT_STATE() -1):
// every write is refused with 3930, a savepoint's rollback with 3931, a commit
// rolls it back, until a rollback ends it.
//
// Playing Oracle, QZ_ODBC_ECO_CUENTA follows what the server would store the
// same way (its savepoints are SAVEPOINT and ROLLBACK TO SAVEPOINT), but a
// schema statement it takes commits the transaction and itself at once, as
// Oracle does (a column added twice is refused with ORA-01430, a trigger
// written without BEFORE, AFTER or INSTEAD OF with ORA-04071); the
// first statement QZ_ODBC_ECO_VICTIMA names is the deadlock victim, refused
// with ORA-00060 (SQLSTATE 40001), which undoes that statement alone and
// leaves the transaction standing; the first QZ_ODBC_ECO_PERDIDA names loses
// the session, refused with ORA-03113 (SQLSTATE 08S01): the server drops the
// transaction's writes, and every later statement, end of the transaction or
// autocommit switch is refused with ORA-03114 (SQLSTATE 08003).
//
// Playing either engine, QZ_ODBC_ECO_COMMIT_PERDIDO names a SQLSTATE (08S01,
// the link lost; 08007, the connection lost during the transaction): the
// first SQLEndTran COMMIT is stored by the server ("= grabadas N") and its
// answer is lost on the way, refused with that SQLSTATE; the session is lost
// from then on, everything after it refused with SQLSTATE 08003.
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "qz_odbc_eco_estado.h"
#include "qz_odbc_eco_texto.h"

namespace eco {

Conexion gConexion;

void Escribe(const std::string& texto) {
    const char* destino = std::getenv("QZ_ODBC_ECO_FILE");
    if (!destino) return;
    if (std::FILE* f = std::fopen(destino, "ab")) {
        std::fwrite(texto.data(), 1, texto.size(), f);
        std::fputc('\0', f);
        std::fclose(f);
    }
}

std::string Rechazo(const std::string& texto) {
    const char* lista = std::getenv("QZ_ODBC_ECO_FALLA");
    if (!lista) return {};
    const std::string todas(lista);
    const size_t i = texto.find_first_not_of(" \t\r\n");
    if (i == std::string::npos) return {};
    for (size_t desde = 0; desde <= todas.size();) {
        size_t hasta = todas.find('|', desde);
        if (hasta == std::string::npos) hasta = todas.size();
        const std::string inicio = todas.substr(desde, hasta - desde);
        if (!inicio.empty() && texto.compare(i, inicio.size(), inicio) == 0) return inicio;
        desde = hasta + 1;
    }
    return {};
}

}  // namespace eco

namespace {

using namespace eco;
using namespace eco_texto;

// The environment and the connection are only told apart, never read.
char gEntorno;

std::string Fila() {
    std::string r;
    const char* ruta = std::getenv("QZ_ODBC_ECO_FILA");
    if (!ruta) return r;
    if (std::FILE* f = std::fopen(ruta, "rb")) {
        char bloque[4096];
        for (size_t n; (n = std::fread(bloque, 1, sizeof bloque, f)) > 0;) r.append(bloque, n);
        std::fclose(f);
    }
    return r;
}

bool HayFila() {
    return std::getenv("QZ_ODBC_ECO_FILA") != nullptr;
}

const char* NombreTipo(SQLSMALLINT tipo) {
    switch (tipo) {
        case SQL_LONGVARBINARY:
            return "SQL_LONGVARBINARY";
        case SQL_VARBINARY:
            return "SQL_VARBINARY";
        case SQL_LONGVARCHAR:
            return "SQL_LONGVARCHAR";
        case SQL_VARCHAR:
            return "SQL_VARCHAR";
        case SQL_BIGINT:
            return "SQL_BIGINT";
        case SQL_DOUBLE:
            return "SQL_DOUBLE";
        case SQL_BIT:
            return "SQL_BIT";
        case SQL_TYPE_TIMESTAMP:
            return "SQL_TYPE_TIMESTAMP";
        default:
            return "SQL_OTRO";
    }
}

// The table and columns QZ_ODBC_ECO_COLUMNAS gives a SELECT's result: of the
// first line whose text the statement holds; none when no line does.
void ColumnasConfiguradas(Sentencia& s) {
    s.tabla.clear();
    s.nombres.clear();
    s.valores.clear();
    s.conFila = false;
    const char* ruta = std::getenv("QZ_ODBC_ECO_COLUMNAS");
    std::FILE* f = ruta ? std::fopen(ruta, "rb") : nullptr;
    if (!f) return;
    const std::string sentencia = Mayusculas(s.texto);
    char linea[4096];
    while (s.nombres.empty() && std::fgets(linea, sizeof linea, f)) {
        std::string l(linea);
        while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
        const size_t a = l.find('\t'), b = a == std::string::npos ? a : l.find('\t', a + 1);
        if (b == std::string::npos || sentencia.find(Mayusculas(l.substr(0, a))) == std::string::npos)
            continue;
        s.tabla = l.substr(a + 1, b - a - 1);
        const size_t c = std::min(l.find('\t', b + 1), l.size());
        for (size_t desde = b + 1; desde <= c;) {
            const size_t coma = std::min(l.find(',', desde), c);
            if (coma > desde) s.nombres.push_back(l.substr(desde, coma - desde));
            desde = coma + 1;
        }
        s.conFila = c < l.size();
        for (size_t desde = c + 1; s.conFila && desde <= l.size();) {
            const size_t coma = std::min(l.find(',', desde), l.size());
            s.valores.push_back(l.substr(desde, coma - desde));
            desde = coma + 1;
        }
    }
    std::fclose(f);
}

SQLRETURN Ejecuta(Sentencia& s) {
    std::string registro = s.texto;
    for (const Parametro& p : s.parametros)
        registro +=
            "\n?" + std::to_string(p.numero) + " " + NombreTipo(p.tipo) + " " + std::to_string(p.tamano);
    Escribe(registro);
    s.nativo = 0;
    s.estado = "42000";
    s.esRespuesta = false;
    s.rechazo = Rechazo(s.texto);
    if (s.rechazo.empty()) {
        s.rechazo = RechazoDelServidor(s);
        if (!s.rechazo.empty()) Escribe("! " + s.rechazo);
    }
    if (s.rechazo.empty()) {
        s.rechazo = EngineRefusal(s.texto);
        if (!s.rechazo.empty()) Escribe("! " + s.rechazo);
        if (std::isdigit(static_cast<unsigned char>(s.rechazo.c_str()[0])))
            s.nativo = std::atol(s.rechazo.c_str());
    }
    if (!s.rechazo.empty()) {
        s.hayResultado = false;
        return SQL_ERROR;
    }
    s.hayResultado = true;
    s.columnas = EsSelect(s.texto) ? 1 : 0;
    s.filas = s.columnas && HayFila() ? 1 : 0;
    s.cuentaDespues = false;
    if (Pregunta(s)) {
        // A read before the batch's count: the read's result first, the count
        // after it (SQLMoreResults), as the server gives them.
        s.cuentaDespues =
            !s.nombreRespuesta.empty() && EsSelect(s.texto) && Palabras(Codigo(s.texto)).size() > 4;
        if (!s.cuentaDespues) s.columnas = s.filas = 1;
    }
    // In autocommit what no transaction of the text's own holds is stored at once.
    Conexion& c = gConexion;
    if (!Implicitas(c) && c.niveles == 0) Graba();
    // A configured read answers its columns, however its SELECT is written.
    if (TienePalabra(Codigo(s.texto), "SELECT", true)) ColumnasConfiguradas(s);
    if (!s.nombres.empty()) {
        s.cuentaDespues = s.cuentaDespues || !s.nombreRespuesta.empty();
        s.columnas = static_cast<int>(s.nombres.size());
        s.filas = s.conFila ? 1 : 0;
    }
    if (s.cuentaDespues) {
        s.esRespuesta = false;
        s.nombrePendiente = std::exchange(s.nombreRespuesta, std::string());
    }
    s.enFila = false;
    return SQL_SUCCESS;
}

// No ODBC function is called from another: the name would reach the driver
// manager's, not this driver's.
SQLRETURN CatalogoVacio(Sentencia& s) {
    s.hayResultado = true;
    s.columnas = 0;
    s.filas = 0;
    return SQL_SUCCESS;
}

std::string Texto(SQLCHAR* texto, SQLINTEGER largo) {
    const char* t = reinterpret_cast<const char*>(texto);
    return largo == SQL_NTS ? std::string(t) : std::string(t, static_cast<size_t>(largo));
}

}  // namespace

extern "C" {

SQLRETURN SQL_API SQLAllocHandle(SQLSMALLINT tipo, SQLHANDLE, SQLHANDLE* nueva) {
    if (tipo == SQL_HANDLE_STMT)
        *nueva = new Sentencia;
    else
        *nueva = tipo == SQL_HANDLE_ENV ? static_cast<void*>(&gEntorno) : static_cast<void*>(&gConexion);
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLFreeHandle(SQLSMALLINT tipo, SQLHANDLE h) {
    if (tipo == SQL_HANDLE_STMT) delete static_cast<Sentencia*>(h);
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLFreeStmt(SQLHSTMT, SQLUSMALLINT) {
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLSetEnvAttr(SQLHENV, SQLINTEGER, SQLPOINTER, SQLINTEGER) {
    return SQL_SUCCESS;
}

// Autocommit switched on commits the transaction still open, as ODBC says.
SQLRETURN SQL_API SQLSetConnectAttr(SQLHDBC, SQLINTEGER atributo, SQLPOINTER valor, SQLINTEGER) {
    if (atributo != SQL_ATTR_AUTOCOMMIT) return SQL_SUCCESS;
    const bool apagado = reinterpret_cast<SQLULEN>(valor) == SQL_AUTOCOMMIT_OFF;
    if (EscribeTransaccion(apagado ? "SQLSetConnectAttr AUTOCOMMIT OFF"
                                   : "SQLSetConnectAttr AUTOCOMMIT ON") != SQL_SUCCESS)
        return SQL_ERROR;
    gConexion.implicita = apagado;
    gConexion.sinImplicitas = false;
    if (!apagado) FinTransaccionSqlServer(true);
    // A driver that begins its own transaction (FreeTDS's way) instead of
    // the server's implicit ones.
    if (apagado && Motor() == 's' && std::getenv("QZ_ODBC_ECO_BEGIN_PROPIO")) {
        gConexion.sinImplicitas = true;
        gConexion.niveles = 1;
    }
    return SQL_SUCCESS;
}

// Autocommit as the driver holds it; no other attribute is known.
SQLRETURN SQL_API SQLGetConnectAttr(SQLHDBC, SQLINTEGER atributo, SQLPOINTER valor, SQLINTEGER,
                                    SQLINTEGER* largo) {
    if (atributo != SQL_ATTR_AUTOCOMMIT || !valor) return SQL_ERROR;
    *static_cast<SQLUINTEGER*>(valor) = gConexion.implicita ? SQL_AUTOCOMMIT_OFF : SQL_AUTOCOMMIT_ON;
    if (largo) *largo = sizeof(SQLUINTEGER);
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLSetStmtAttr(SQLHSTMT, SQLINTEGER, SQLPOINTER, SQLINTEGER) {
    return SQL_SUCCESS;
}

// The server undoes what its session did not commit.
SQLRETURN SQL_API SQLDisconnect(SQLHDBC) {
    if (Cuenta()) Escribe("SQLDisconnect");
    FinTransaccionSqlServer(false);
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLEndTran(SQLSMALLINT, SQLHANDLE, SQLSMALLINT como) {
    gConexion.nativo = 0;
    const SQLRETURN rc = EscribeTransaccion(como == SQL_COMMIT ? "SQLEndTran COMMIT" : "SQLEndTran ROLLBACK");
    if (rc != SQL_SUCCESS) return rc;  // refused: the transaction stays as it was
    const std::string fin = FinTransaccionSqlServer(como == SQL_COMMIT);
    if (Motor() == 's' && !fin.empty()) {
        Escribe("! " + fin);
        gConexion.rechazo = fin;
        return SQL_ERROR;
    }
    return como == SQL_COMMIT && CommitPerdido() ? SQL_ERROR : rc;
}

SQLRETURN SQL_API SQLDriverConnect(SQLHDBC, SQLHWND, SQLCHAR* texto, SQLSMALLINT largo, SQLCHAR*, SQLSMALLINT,
                                   SQLSMALLINT*, SQLUSMALLINT) {
    const std::string recibido = Texto(texto, largo);
    Escribe(recibido);
    if (!std::getenv("QZ_ODBC_ECO_ACEPTA")) return SQL_ERROR;
    gConexion.oracle = Motor() ? Motor() == 'o' : recibido.find("{Oracle}") != std::string::npos;
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLGetInfo(SQLHDBC, SQLUSMALLINT que, SQLPOINTER valor, SQLSMALLINT largo,
                             SQLSMALLINT* escrito) {
    const char* texto = "";
    if (que == SQL_DBMS_NAME) texto = gConexion.oracle ? "Oracle" : "Microsoft SQL Server";
    if (que == SQL_DATABASE_NAME) texto = "ECO";
    if (que == SQL_SEARCH_PATTERN_ESCAPE) texto = "\\";
    if (que == SQL_DRIVER_ODBC_VER) texto = "03.00";
    if (valor && largo > 0) std::snprintf(static_cast<char*>(valor), static_cast<size_t>(largo), "%s", texto);
    if (escrito) *escrito = static_cast<SQLSMALLINT>(std::strlen(texto));
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLExecDirect(SQLHSTMT h, SQLCHAR* texto, SQLINTEGER largo) {
    auto& s = *static_cast<Sentencia*>(h);
    s.texto = Texto(texto, largo);
    s.parametros.clear();
    return Ejecuta(s);
}

SQLRETURN SQL_API SQLPrepare(SQLHSTMT h, SQLCHAR* texto, SQLINTEGER largo) {
    auto& s = *static_cast<Sentencia*>(h);
    s.texto = Texto(texto, largo);
    s.parametros.clear();
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLNumParams(SQLHSTMT h, SQLSMALLINT* cuantos) {
    const auto& s = *static_cast<Sentencia*>(h);
    SQLSMALLINT n = 0;
    for (const char c : s.texto) n += c == '?' ? 1 : 0;
    *cuantos = n;
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLDescribeParam(SQLHSTMT, SQLUSMALLINT, SQLSMALLINT* tipo, SQLULEN* tamano,
                                   SQLSMALLINT* decimales, SQLSMALLINT* nulos) {
    *tipo = SQL_VARCHAR;
    *tamano = 1;
    if (decimales) *decimales = 0;
    if (nulos) *nulos = SQL_NULLABLE;
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLBindParameter(SQLHSTMT h, SQLUSMALLINT numero, SQLSMALLINT, SQLSMALLINT,
                                   SQLSMALLINT tipo, SQLULEN tamano, SQLSMALLINT, SQLPOINTER, SQLLEN,
                                   SQLLEN*) {
    static_cast<Sentencia*>(h)->parametros.push_back({numero, tipo, tamano});
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLExecute(SQLHSTMT h) {
    return Ejecuta(*static_cast<Sentencia*>(h));
}

SQLRETURN SQL_API SQLColumns(SQLHSTMT h, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT,
                             SQLCHAR*, SQLSMALLINT) {
    return CatalogoVacio(*static_cast<Sentencia*>(h));
}

SQLRETURN SQL_API SQLPrimaryKeys(SQLHSTMT h, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT, SQLCHAR*,
                                 SQLSMALLINT) {
    return CatalogoVacio(*static_cast<Sentencia*>(h));
}

SQLRETURN SQL_API SQLNumResultCols(SQLHSTMT h, SQLSMALLINT* columnas) {
    *columnas = static_cast<SQLSMALLINT>(static_cast<Sentencia*>(h)->columnas);
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLRowCount(SQLHSTMT, SQLLEN* filas) {
    *filas = 1;
    return SQL_SUCCESS;
}

// A batch's count after its read is its second result.
SQLRETURN SQL_API SQLMoreResults(SQLHSTMT h) {
    auto& s = *static_cast<Sentencia*>(h);
    if (!s.cuentaDespues) return SQL_NO_DATA;
    s.cuentaDespues = false;
    s.esRespuesta = true;
    s.nombreRespuesta = std::exchange(s.nombrePendiente, std::string());
    s.nombres.clear();
    s.columnas = s.filas = 1;
    s.enFila = false;
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLDescribeCol(SQLHSTMT h, SQLUSMALLINT columna, SQLCHAR* nombre, SQLSMALLINT largo,
                                 SQLSMALLINT* escrito, SQLSMALLINT* tipo, SQLULEN* tamano,
                                 SQLSMALLINT* decimales, SQLSMALLINT* nulos) {
    const auto& s = *static_cast<Sentencia*>(h);
    const bool configurada = columna >= 1 && static_cast<size_t>(columna) <= s.nombres.size();
    const std::string texto = configurada                  ? s.nombres[columna - 1]
                              : !s.nombreRespuesta.empty() ? s.nombreRespuesta
                                                           : "Valor";
    if (nombre && largo > 0)
        std::snprintf(reinterpret_cast<char*>(nombre), static_cast<size_t>(largo), "%s", texto.c_str());
    if (escrito) *escrito = static_cast<SQLSMALLINT>(texto.size());
    if (tipo) *tipo = s.esRespuesta ? SQL_INTEGER : configurada ? SQL_VARCHAR : SQL_LONGVARBINARY;
    if (tamano) *tamano = configurada ? 255 : 2147483647;
    if (decimales) *decimales = 0;
    if (nulos) *nulos = SQL_NULLABLE;
    return SQL_SUCCESS;
}

// A configured column names its table and itself; any other field is empty.
SQLRETURN SQL_API SQLColAttribute(SQLHSTMT h, SQLUSMALLINT columna, SQLUSMALLINT campo, SQLPOINTER texto,
                                  SQLSMALLINT largo, SQLSMALLINT* escrito, SQLLEN* numero) {
    const auto& s = *static_cast<Sentencia*>(h);
    std::string valor;
    if (columna >= 1 && static_cast<size_t>(columna) <= s.nombres.size()) {
        if (campo == SQL_DESC_BASE_TABLE_NAME || campo == SQL_DESC_TABLE_NAME) valor = s.tabla;
        if (campo == SQL_DESC_BASE_COLUMN_NAME) valor = s.nombres[columna - 1];
    }
    if (texto && largo > 0)
        std::snprintf(static_cast<char*>(texto), static_cast<size_t>(largo), "%s", valor.c_str());
    if (escrito) *escrito = static_cast<SQLSMALLINT>(valor.size());
    if (numero) *numero = 0;
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLFetch(SQLHSTMT h) {
    auto& s = *static_cast<Sentencia*>(h);
    if (s.filas <= 0) return SQL_NO_DATA;
    --s.filas;
    s.enFila = true;
    s.leidos = 0;
    s.columnaLeida = 0;
    return SQL_SUCCESS;
}

// A value of the row in pieces, as a driver hands a long binary or text.
SQLRETURN SQL_API SQLGetData(SQLHSTMT h, SQLUSMALLINT columna, SQLSMALLINT tipo, SQLPOINTER destino,
                             SQLLEN largo, SQLLEN* indicador) {
    auto& s = *static_cast<Sentencia*>(h);
    if (s.esRespuesta) {
        if (!s.enFila || tipo != SQL_C_SBIGINT) return SQL_ERROR;
        *static_cast<SQLBIGINT*>(destino) = s.respuesta;
        if (indicador) *indicador = sizeof(SQLBIGINT);
        return SQL_SUCCESS;
    }
    if (columna != s.columnaLeida) {
        s.columnaLeida = columna;
        s.leidos = 0;
    }
    const bool configurada = columna >= 1 && static_cast<size_t>(columna) <= s.nombres.size();
    const std::string valor = !configurada                                       ? Fila()
                              : static_cast<size_t>(columna) <= s.valores.size() ? s.valores[columna - 1]
                                                                                 : std::string();
    if (!s.enFila || (s.leidos >= valor.size() && s.leidos > 0)) return SQL_NO_DATA;
    const size_t resto = valor.size() - s.leidos;
    const size_t parte = std::min(resto, static_cast<size_t>(largo));
    std::memcpy(destino, valor.data() + s.leidos, parte);
    if (indicador) *indicador = static_cast<SQLLEN>(resto);
    s.leidos += parte;
    if (parte == 0) s.leidos = 1;  // an empty value: no second piece
    return parte < resto ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
}

// The driver manager reads a driver's diagnostics only when it has this
// function too: one record, whose other fields are not given.
SQLRETURN SQL_API SQLGetDiagField(SQLSMALLINT, SQLHANDLE, SQLSMALLINT registro, SQLSMALLINT campo,
                                  SQLPOINTER valor, SQLSMALLINT, SQLSMALLINT*) {
    if (registro != 0 || campo != SQL_DIAG_NUMBER) return SQL_NO_DATA;
    if (valor) *static_cast<SQLINTEGER*>(valor) = 1;
    return SQL_SUCCESS;
}

// A failed statement's diagnostic names the beginning it matched; any other
// is the refused connection's.
SQLRETURN SQL_API SQLGetDiagRec(SQLSMALLINT tipo, SQLHANDLE h, SQLSMALLINT registro, SQLCHAR* estado,
                                SQLINTEGER* nativo, SQLCHAR* mensaje, SQLSMALLINT largoMensaje,
                                SQLSMALLINT* largoTexto) {
    if (registro != 1) return SQL_NO_DATA;
    const Sentencia* s = tipo == SQL_HANDLE_STMT && h ? static_cast<const Sentencia*>(h) : nullptr;
    const std::string& rechazo = s ? s->rechazo : gConexion.rechazo;
    const long numero = s ? s->nativo : gConexion.nativo;
    const char* const motivo = s ? s->estado : gConexion.estado;
    const bool sentencia = !rechazo.empty();
    const std::string texto = sentencia ? "sentencia rechazada por el controlador de prueba: " + rechazo
                                        : "conexion rechazada por el controlador de prueba";
    std::memcpy(estado, sentencia ? motivo : "08001", 6);
    if (nativo) *nativo = static_cast<SQLINTEGER>(numero);
    if (mensaje && largoMensaje > 0)
        std::snprintf(reinterpret_cast<char*>(mensaje), static_cast<size_t>(largoMensaje), "%s",
                      texto.c_str());
    if (largoTexto) *largoTexto = static_cast<SQLSMALLINT>(texto.size());
    return SQL_SUCCESS;
}

}  // extern "C"
