// The test ODBC driver playing an engine (QZ_ODBC_ECO_MOTOR): what SQL Server
// or Oracle would refuse, how each moves its transaction, the deadlock
// victims, the doomed transaction and the lost sessions the tests choose.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "qz_odbc_eco_estado.h"
#include "qz_odbc_eco_texto.h"

namespace eco {

using namespace eco_texto;

// The engine QZ_ODBC_ECO_MOTOR names: 'o' Oracle, 's' SQL Server, 0 none.
char Motor() {
    const char* motor = std::getenv("QZ_ODBC_ECO_MOTOR");
    if (!motor) return 0;
    const std::string m(motor);
    return m == "oracle" ? 'o' : m == "sqlserver" ? 's' : 0;
}

// Whether what the server would store is written (QZ_ODBC_ECO_CUENTA).
bool Cuenta() {
    return Motor() != 0 && std::getenv("QZ_ODBC_ECO_CUENTA") != nullptr;
}

// What the open transaction held dropped: its writes, its schema's objects, its savepoints.
void Descarta(Conexion& c) {
    c.pendientes = 0;
    c.esquemaPendiente.clear();
    c.puntos.clear();
}

// The open transaction back to the savepoint `p` (what it made after it dropped).
void VuelveAlPunto(Conexion& c, std::vector<Punto>::iterator p) {
    c.pendientes = p->pendientes;
    c.esquemaPendiente.resize(std::min(p->esquema, c.esquemaPendiente.size()));
    c.puntos.erase(p + 1, c.puntos.end());
}

void Graba() {
    Conexion& c = gConexion;
    for (const std::string& objeto : c.esquemaPendiente) {
        c.esquema.push_back(objeto);
        if (Cuenta()) Escribe("= esquema " + objeto);
    }
    if (c.pendientes > 0 && Cuenta()) Escribe("= grabadas " + std::to_string(c.pendientes));
    c.esquemaPendiente.clear();
    c.pendientes = 0;
}

// The object of the schema a statement makes or changes ("" for one that is
// no schema statement): "columna T.C" for a column added, "trigger N" for a
// trigger, else its first three words.
std::string ObjetoDeEsquema(const std::vector<std::string>& w) {
    if (w.empty() || (w[0] != "CREATE" && w[0] != "ALTER" && w[0] != "DROP" && w[0] != "TRUNCATE")) return {};
    if (w.size() > 4 && w[0] == "ALTER" && w[1] == "TABLE" && w[3] == "ADD")
        return "columna " + w[2] + "." + w[4];
    const size_t t = w.size() > 3 && w[1] == "OR" && w[2] == "REPLACE" ? 3 : 1;
    if (w[0] == "CREATE" && t + 1 < w.size() && w[t] == "TRIGGER") return "trigger " + w[t + 1];
    std::string objeto = w[0];
    for (size_t i = 1; i < std::min<size_t>(3, w.size()); ++i) objeto += " " + w[i];
    return objeto;
}

// Whether the engine holds the schema's `objeto`, stored or made in the open transaction.
bool EnElEsquema(const std::string& objeto) {
    const Conexion& c = gConexion;
    for (const auto* lista : {&c.esquema, &c.esquemaPendiente})
        if (std::find(lista->begin(), lista->end(), objeto) != lista->end()) return true;
    return false;
}

// The column ("T.C") that `objeto` adds to a table that has it already;
// empty for any other object.
std::string ColumnaRepetida(const std::string& objeto) {
    return objeto.rfind("columna ", 0) == 0 && EnElEsquema(objeto) ? objeto.substr(8) : std::string();
}

// SQL Server's transaction followed through a statement, as the server moves
// @@TRANCOUNT: under the driver's implicit transactions a read of a table or a
// write opens one, and a BEGIN TRANSACTION with none open opens two; the
// COMMIT that ends the outermost level stores the transaction; COMMIT
// with none open is refused (3902), SAVE TRANSACTION too (628), a ROLLBACK to
// a savepoint the transaction lacks as well; a ROLLBACK without a name undoes
// every level, the driver's transaction with the caller's work in it.
std::string TransaccionSqlServer(const std::string& codigo) {
    Conexion& c = gConexion;
    const std::vector<std::string> w = Palabras(codigo);
    auto es = [&](size_t i, const char* p) { return i < w.size() && w[i] == p; };
    auto tran = [&](size_t i) { return es(i, "TRAN") || es(i, "TRANSACTION"); };
    // A schema statement is part of the transaction, as a write is: stored
    // at its commit, undone by its rollback.
    if (const std::string objeto = ObjetoDeEsquema(w); !objeto.empty()) {
        if (const std::string columna = ColumnaRepetida(objeto); !columna.empty())
            return "2705: los nombres de columna de cada tabla deben ser unicos: " + columna;
        if (Implicitas(c) && c.niveles == 0) c.niveles = 1;
        c.esquemaPendiente.push_back(objeto);
        return {};
    }
    for (size_t i = 0; i < w.size(); ++i) {
        if (es(i, "RETURN")) break;  // the batch ends there
        if (es(i, "SET") && es(i + 1, "IMPLICIT_TRANSACTIONS")) {
            c.sinImplicitas = es(i + 2, "OFF");
            i += 2;
        } else if (es(i, "IF") && es(i + 1, "@@TRANCOUNT") && es(i + 2, "0")) {
            // The one condition played: what it guards is passed over once a level is open.
            i += c.niveles != 0 && es(i + 3, "BEGIN") && tran(i + 4) ? 4 : 2;
        } else if (es(i, "BEGIN") && es(i + 1, "CATCH")) {
            // No error reaches a CATCH here: its block runs nothing.
            while (i + 1 < w.size() && !(es(i, "END") && es(i + 1, "CATCH"))) ++i;
            ++i;
        } else if (es(i, "BEGIN") && tran(i + 1)) {
            c.niveles += Implicitas(c) && c.niveles == 0 ? 2 : 1;
            ++i;
        } else if (es(i, "COMMIT")) {
            if (c.niveles == 0) return "3902: COMMIT TRANSACTION sin BEGIN TRANSACTION";
            // The outermost level's COMMIT stores the transaction, the
            // driver's implicit one too; the next write opens another.
            if (--c.niveles == 0) {
                Graba();
                c.puntos.clear();
            }
            if (tran(i + 1)) ++i;
        } else if (es(i, "SAVE") && tran(i + 1)) {
            if (c.niveles == 0) return "628: SAVE TRANSACTION sin transaccion";
            if (i + 2 < w.size()) c.puntos.push_back({w[i + 2], c.pendientes, c.esquemaPendiente.size()});
            i += 2;
        } else if (es(i, "ROLLBACK")) {
            const size_t n = tran(i + 1) ? i + 2 : i + 1;
            const bool nombrado = n < w.size() && w[n] != "INSERT" && w[n] != "UPDATE" && w[n] != "DELETE" &&
                                  w[n] != "SELECT" && w[n] != "COMMIT";
            if (c.niveles == 0) return "3903: ROLLBACK TRANSACTION sin BEGIN TRANSACTION";
            if (nombrado) {
                if (c.condenada) return "3931: la transaccion no puede volver a un punto de guardado";
                auto p = std::find_if(c.puntos.begin(), c.puntos.end(),
                                      [&](const Punto& punto) { return punto.nombre == w[n]; });
                if (p == c.puntos.end()) return "6401: no existe el punto de guardado " + w[n];
                VuelveAlPunto(c, p);
                i = n;
            } else {
                if (Implicitas(c)) c.deshecha = true;
                c.niveles = 0;
                Descarta(c);
                c.condenada = false;
                i = n - 1;
            }
        } else if ((es(i, "SELECT") &&
                    std::find(w.begin() + static_cast<long>(i), w.end(), "FROM") != w.end()) ||
                   es(i, "INSERT") || es(i, "UPDATE") || es(i, "DELETE") || es(i, "EXEC") ||
                   es(i, "EXECUTE")) {
            if (Implicitas(c) && c.niveles == 0) c.niveles = 1;
            if (!es(i, "SELECT") && !(i > 0 && es(i - 1, "FOR"))) ++c.pendientes;
        }
    }
    return {};
}

// Oracle's transaction followed through a statement: its savepoints, and the
// writes waiting in it (a PL/SQL block counts as one); a rollback to a
// savepoint the transaction lacks is refused (ORA-01086). A schema statement
// it takes commits the transaction, and itself: no rollback undoes either.
// It refuses a column added twice (ORA-01430) and a trigger without its
// timing, as T-SQL writes one (ORA-04071).
std::string TransaccionOracle(const std::string& codigo) {
    Conexion& c = gConexion;
    const std::vector<std::string> w = Palabras(codigo);
    auto es = [&](size_t i, const char* p) { return i < w.size() && w[i] == p; };
    if (const std::string objeto = ObjetoDeEsquema(w); !objeto.empty()) {
        if (const std::string columna = ColumnaRepetida(objeto); !columna.empty())
            return "1430: ORA-01430: la columna que se agrega ya existe en la tabla: " + columna;
        if (objeto.rfind("trigger ", 0) == 0 && std::none_of(w.begin(), w.end(), [](const std::string& p) {
                return p == "BEFORE" || p == "AFTER" || p == "INSTEAD";
            }))
            return "4071: ORA-04071: falta la palabra clave BEFORE, AFTER o INSTEAD OF";
        Graba();
        c.puntos.clear();
        c.esquemaPendiente.push_back(objeto);
        Graba();
        return {};
    }
    if (es(0, "SAVEPOINT") && w.size() > 1) {
        c.puntos.push_back({w[1], c.pendientes, c.esquemaPendiente.size()});
    } else if (es(0, "ROLLBACK") && es(1, "TO")) {
        const std::string nombre =
            es(2, "SAVEPOINT") ? (w.size() > 3 ? w[3] : "") : (w.size() > 2 ? w[2] : "");
        auto p = std::find_if(c.puntos.begin(), c.puntos.end(),
                              [&](const Punto& punto) { return punto.nombre == nombre; });
        if (p == c.puntos.end()) return "1086: ORA-01086: el punto de guardado " + nombre + " no existe";
        VuelveAlPunto(c, p);
    } else if (es(0, "ROLLBACK")) {
        Descarta(c);
    } else if (es(0, "COMMIT")) {
        Graba();
        c.puntos.clear();
    } else if (es(0, "INSERT") || es(0, "UPDATE") || es(0, "DELETE") || es(0, "MERGE") || es(0, "BEGIN") ||
               es(0, "DECLARE")) {
        ++c.pendientes;
        // A block's own COMMIT (EXECUTE IMMEDIATE 'COMMIT') stores it and what came before.
        if (std::find(w.begin(), w.end(), "COMMIT") != w.end()) {
            Graba();
            c.puntos.clear();
        }
    }
    return {};
}

// The driver's transaction on SQL Server: ended, nothing is open; a commit
// after a ROLLBACK without a name undid the caller's work is refused, where
// the server would store what ran after it as if the whole had been stored.
std::string FinTransaccionSqlServer(bool commit) {
    Conexion& c = gConexion;
    const bool deshecha = c.deshecha, condenada = c.condenada;
    c.niveles = 0;
    c.deshecha = false;
    c.condenada = false;
    std::string rechazo;
    if (commit && condenada)
        rechazo = "3930: la transaccion no puede grabarse; se deshizo";
    else if (commit && deshecha)
        rechazo = "la transaccion del controlador se deshizo antes de su COMMIT";
    else if (commit)
        Graba();
    Descarta(c);
    return rechazo;
}

// The first statement that begins with one of the beginnings `variable`
// lists, once per connection (`hecha`).
bool Elegida(const char* variable, const std::string& texto, bool& hecha) {
    const char* lista = std::getenv(variable);
    if (hecha || !lista) return false;
    const std::string todas(lista);
    const size_t i = texto.find_first_not_of(" \t\r\n");
    if (i == std::string::npos) return false;
    for (size_t desde = 0; desde <= todas.size();) {
        size_t hasta = todas.find('|', desde);
        if (hasta == std::string::npos) hasta = todas.size();
        const std::string inicio = todas.substr(desde, hasta - desde);
        if (!inicio.empty() && texto.compare(i, inicio.size(), inicio) == 0) return hecha = true;
        desde = hasta + 1;
    }
    return false;
}

// A write statement, as the uncommittable transaction refuses it.
bool EsEscritura(const std::string& codigo) {
    for (const char* palabra : {"INSERT", "UPDATE", "DELETE", "EXEC", "EXECUTE"})
        if (TienePalabra(codigo, palabra, true)) return true;
    return false;
}

// Anything asked of a session that was lost: Oracle's ORA-03114, SQL
// Server's link that no longer exists.
std::string RechazoSinSesion(long& nativo, const char*& estado) {
    estado = "08003";
    nativo = Motor() == 'o' ? 3114 : 0;
    return Motor() == 'o' ? "ORA-03114: no conectado a ORACLE" : "la conexion con el servidor ya no existe";
}

// Oracle's own refusals of a statement: the chosen deadlock victim (the
// statement alone undone), the chosen lost session.
std::string RechazoDeOracle(Sentencia& s) {
    Conexion& c = gConexion;
    if (Elegida("QZ_ODBC_ECO_VICTIMA", s.texto, c.victimaHecha)) {
        s.nativo = 60;
        s.estado = "40001";
        return "ORA-00060: interbloqueo detectado mientras se esperaba un recurso";
    }
    if (Elegida("QZ_ODBC_ECO_PERDIDA", s.texto, c.perdidaHecha)) {
        c.perdida = true;
        Descarta(c);
        s.nativo = 3113;
        s.estado = "08S01";
        return "ORA-03113: fin de archivo en el canal de comunicacion";
    }
    return {};
}

// SQL Server's own refusals of a statement in the transaction's state: the
// chosen deadlock victim, the chosen doom, a write in a doomed transaction.
std::string RechazoDelServidor(Sentencia& s) {
    Conexion& c = gConexion;
    if (c.perdida) return RechazoSinSesion(s.nativo, s.estado);
    if (Motor() == 'o') return RechazoDeOracle(s);
    if (Motor() != 's') return {};
    if (Elegida("QZ_ODBC_ECO_VICTIMA", s.texto, c.victimaHecha)) {
        c.niveles = 0;
        Descarta(c);
        c.deshecha = false;
        s.nativo = 1205;
        return "1205: la transaccion fue elegida como victima de un interbloqueo";
    }
    if (Elegida("QZ_ODBC_ECO_CONDENA", s.texto, c.condenaHecha)) {
        if (c.niveles > 0) c.condenada = true;
        s.nativo = 547;
        return "547: conflicto con una restriccion, con XACT_ABORT";
    }
    if (c.condenada && EsEscritura(Codigo(s.texto))) {
        s.nativo = 3930;
        return "3930: la transaccion no puede grabarse ni escribir; debe deshacerse";
    }
    return {};
}

// A question on the transaction's state, answered as the server would:
// XACT_STATE() 1 open, 0 none, -1 uncommittable; @@TRANCOUNT its levels. A
// driver that plays no engine holds a transaction while autocommit is off.
bool Pregunta(Sentencia& s) {
    const std::vector<std::string> w = Palabras(Codigo(s.texto));
    s.nombreRespuesta.clear();
    // A batch's last statement counting its levels: its one result.
    const size_t n = w.size();
    if (n >= 4 && w[n - 4] == "SELECT" && w[n - 3] == "@@TRANCOUNT" && w[n - 2] == "AS") {
        // A RETURN before it ends the batch first: no count comes back.
        if (std::find(w.begin(), w.end() - 4, "RETURN") != w.end() - 4) return false;
        s.nombreRespuesta = w[n - 1] == "QZ_NIVELES" ? "qz_niveles" : w[n - 1];
        s.respuesta = Motor() == 's' ? gConexion.niveles : gConexion.implicita;
        return s.esRespuesta = true;
    }
    if (w.size() != 2 || w[0] != "SELECT" || (w[1] != "XACT_STATE" && w[1] != "@@TRANCOUNT")) return false;
    const Conexion& c = gConexion;
    const bool abierta = Motor() == 's' ? c.niveles > 0 : c.implicita;
    s.respuesta = w[1] == "@@TRANCOUNT" ? (Motor() == 's' ? c.niveles : abierta)
                                        : (c.condenada ? -1
                                           : abierta   ? 1
                                                       : 0);
    return s.esRespuesta = true;
}

// Why the engine the driver plays refuses the statement ("" when it takes it):
// Oracle knows none of T-SQL's transaction statements, bracketed names, TOP,
// table hints, EXEC, IF outside a block, @@ variables or getdate(), and takes one statement at a
// time, with no ";" but in a PL/SQL block; SQL Server none of Oracle's
// savepoints, FOR UPDATE, ROWNUM or CREATE OR REPLACE.
std::string EngineRefusal(const std::string& texto) {
    const char motor = Motor();
    if (!motor) return {};
    const std::string codigo = Codigo(Desplegado(texto));
    if (motor == 's') {
        for (const char* palabra : {"SAVEPOINT", "RELEASE", "ROWNUM"})
            if (TienePalabra(codigo, palabra)) return std::string("SQL Server no conoce ") + palabra;
        if (TienePalabra(codigo, "FOR UPDATE")) return "SQL Server no conoce FOR UPDATE";
        if (TienePalabra(codigo, "OR REPLACE")) return "SQL Server no conoce CREATE OR REPLACE";
        // A definition stands alone in its batch: what follows it would be its body.
        const std::vector<std::string> w = Palabras(codigo);
        const size_t d = w.size() > 3 && w[1] == "OR" && w[2] == "ALTER" ? 3 : 1;
        if (w.size() > d && (w[0] == "CREATE" || w[0] == "ALTER") && TienePalabra(codigo, "@@TRANCOUNT"))
            for (const char* objeto : {"VIEW", "PROC", "PROCEDURE", "FUNCTION", "TRIGGER", "RULE", "DEFAULT"})
                if (w[d] == objeto) return "111: " + w[0] + " " + objeto + " debe ser lo unico de su lote";
        return TransaccionSqlServer(codigo);
    }
    for (const char* inicio : {"BEGIN TRAN", "COMMIT TRAN", "ROLLBACK TRAN", "SAVE TRAN", "EXEC", "EXECUTE"})
        if (TienePalabra(codigo, inicio, true) || TienePalabra(codigo, std::string(inicio) + "SACTION", true))
            return std::string("Oracle no conoce ") + inicio;
    if (codigo.find('[') != std::string::npos) return "Oracle no conoce los nombres entre corchetes";
    // T-SQL's IF is a statement; Oracle's only a PL/SQL block's.
    if (TienePalabra(codigo, "IF", true)) return "Oracle no conoce IF fuera de un bloque";
    for (const char* palabra : {"TOP", "NOLOCK", "UPDLOCK", "ROWLOCK", "GETDATE", "ISNULL", "LEN"})
        if (TienePalabra(codigo, palabra)) return std::string("Oracle no conoce ") + palabra;
    if (codigo.find("@@") != std::string::npos) return "Oracle no conoce las variables @@";
    // A block, or a trigger whose body is one.
    const bool plsql = TienePalabra(codigo, "BEGIN", true) || TienePalabra(codigo, "DECLARE", true) ||
                       (TienePalabra(codigo, "CREATE", true) && TienePalabra(codigo, "TRIGGER"));
    if (!plsql && codigo.find(';') != std::string::npos) return "Oracle no toma \";\" fuera de un bloque";
    // A write that starts a line after the first statement is a second statement.
    const size_t primera = codigo.find_first_not_of(" \t\r\n");
    for (size_t i = codigo.find_first_of("\r\n"); i != std::string::npos;
         i = codigo.find_first_of("\r\n", i + 1)) {
        const size_t j = codigo.find_first_not_of(" \t\r\n", i);
        if (j == std::string::npos || primera >= i) continue;
        for (const char* palabra : {"INSERT", "UPDATE", "DELETE"})
            if (TienePalabra(codigo.substr(j), palabra, true))
                return "Oracle no toma varias sentencias en un texto";
    }
    return TransaccionOracle(codigo);
}

// The driver's transaction, written as the statements are; a step that
// QZ_ODBC_ECO_FALLA names ("SQLEndTran COMMIT") fails after it is written.
SQLRETURN EscribeTransaccion(const std::string& paso) {
    Escribe(paso);
    gConexion.estado = "42000";
    gConexion.rechazo = Rechazo(paso);
    if (gConexion.rechazo.empty() && gConexion.perdida) {
        gConexion.rechazo = RechazoSinSesion(gConexion.nativo, gConexion.estado);
        Escribe("! " + gConexion.rechazo);
    }
    return gConexion.rechazo.empty() ? SQL_SUCCESS : SQL_ERROR;
}

// The first commit of QZ_ODBC_ECO_COMMIT_PERDIDO, stored: its answer lost
// with the session, with the SQLSTATE that names.
bool CommitPerdido() {
    Conexion& c = gConexion;
    const char* estado = std::getenv("QZ_ODBC_ECO_COMMIT_PERDIDO");
    if (!estado || c.commitPerdidoHecho) return false;
    c.commitPerdidoHecho = c.perdida = true;
    c.estado = std::strlen(estado) == 5 ? estado : "08S01";
    c.nativo = 0;
    c.rechazo = "se perdio la conexion antes de la respuesta al COMMIT";
    Escribe("! " + c.rechazo);
    return true;
}

}  // namespace eco
