#pragma once
// The test ODBC driver's state, shared by its files: a statement, the
// connection with what the engine it plays holds of its session, and what
// writes and refuses them.
#include <sql.h>
#include <sqlext.h>

#include <string>
#include <utility>
#include <vector>

namespace eco {

struct Parametro {
    SQLUSMALLINT numero;
    SQLSMALLINT tipo;
    SQLULEN tamano;
};

struct Sentencia {
    std::string texto;
    std::vector<Parametro> parametros;
    int columnas = 0;  // of the current result
    long filas = 0;    // left to fetch
    bool enFila = false;
    size_t leidos = 0;              // of the row's value, by SQLGetData
    SQLUSMALLINT columnaLeida = 0;  // the column `leidos` counts
    bool hayResultado = false;
    std::string rechazo;           // the beginning in QZ_ODBC_ECO_FALLA it matched, when it failed
    long nativo = 0;               // the server's number of the refusal
    const char* estado = "42000";  // its SQLSTATE
    bool esRespuesta = false;      // a question on the transaction, answered by `respuesta`
    std::string nombreRespuesta;   // its column's name ("Valor" when empty)
    // The batch's count, given after its read's result (SQLMoreResults), and its name.
    bool cuentaDespues = false;
    std::string nombrePendiente;
    long long respuesta = 0;
    // The columns QZ_ODBC_ECO_COLUMNAS gives the result, and their table; none: "Valor".
    std::string tabla;
    std::vector<std::string> nombres;
    // The one row QZ_ODBC_ECO_COLUMNAS gives them, when its line has one.
    bool conFila = false;
    std::vector<std::string> valores;
};

// A savepoint of the open transaction, with what the transaction held before it.
struct Punto {
    std::string nombre;
    int pendientes = 0;
    size_t esquema = 0;
};

// The connection: what the engine the driver plays holds of its session.
struct Conexion {
    bool oracle = false;
    std::string rechazo;  // of the last end of the driver's transaction, when it failed
    long nativo = 0;
    const char* estado = "42000";
    // SQL Server's transaction as the statements and the driver move it.
    bool implicita = false;      // autocommit off: the driver's implicit transactions
    bool sinImplicitas = false;  // SET IMPLICIT_TRANSACTIONS OFF since autocommit went off
    int niveles = 0;             // @@TRANCOUNT
    // Savepoints of the open transaction.
    std::vector<Punto> puntos;
    bool deshecha = false;  // a ROLLBACK without a name undid the driver's transaction
    int pendientes = 0;     // writes of the open transaction, not yet stored
    // The schema's objects ("columna T.C", "trigger N", ...) the engine
    // stored, and those the open transaction made (SQL Server), not yet stored.
    std::vector<std::string> esquema, esquemaPendiente;
    bool condenada = false;  // uncommittable: XACT_STATE() -1
    bool victimaHecha = false, condenaHecha = false, perdidaHecha = false,
         commitPerdidoHecho = false;  // each chosen statement or commit fails once
    bool perdida = false;             // the session lost: everything refused after it
};

extern Conexion gConexion;

// Whether a read of a table or a write opens a transaction by itself.
inline bool Implicitas(const Conexion& c) {
    return c.implicita && !c.sinImplicitas;
}

// Adds `texto` and a NUL byte to the file QZ_ODBC_ECO_FILE names.
void Escribe(const std::string& texto);
// The beginning in QZ_ODBC_ECO_FALLA that the statement starts with, if any.
std::string Rechazo(const std::string& texto);

// Of the engine played (qz_odbc_eco_motor.cpp):
// QZ_ODBC_ECO_MOTOR's engine: 'o' Oracle, 's' SQL Server, 0 none.
char Motor();
// Whether what the server would store is written (QZ_ODBC_ECO_CUENTA).
bool Cuenta();
// The driver's transaction ended, its writes stored on a commit; why a commit
// is refused on SQL Server, when it is.
std::string FinTransaccionSqlServer(bool commit);
// What the open transaction made stored: its schema's objects ("= esquema X"
// each) and its writes ("= grabadas N") written when counted.
void Graba();
// The engine's own refusal of a statement in its session's state ("" none).
std::string RechazoDelServidor(Sentencia& s);
// Whether the statement is a question on the transaction, then answered.
bool Pregunta(Sentencia& s);
// Why the engine played refuses the statement's text ("" when it takes it).
std::string EngineRefusal(const std::string& texto);
// A step of the driver's transaction written, refused when QZ_ODBC_ECO_FALLA
// names it or the session was lost.
SQLRETURN EscribeTransaccion(const std::string& paso);
// The first commit of QZ_ODBC_ECO_COMMIT_PERDIDO, stored, its answer lost.
bool CommitPerdido();

}  // namespace eco
