// Test helper: an ODBC driver that takes no connection. It adds the
// connection text the driver manager hands it, followed by a NUL byte, to the
// file named by QZ_ODBC_ECO_FILE and refuses the connection, so a test reads
// exactly what a real driver would have received.
#include <sql.h>
#include <sqlext.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The handles are only told apart, never read: no memory to free.
char gEntorno, gConexion;

}  // namespace

extern "C" {

SQLRETURN SQL_API SQLAllocHandle(SQLSMALLINT tipo, SQLHANDLE, SQLHANDLE* nueva) {
    *nueva = tipo == SQL_HANDLE_ENV ? &gEntorno : &gConexion;
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLFreeHandle(SQLSMALLINT, SQLHANDLE) {
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLSetEnvAttr(SQLHENV, SQLINTEGER, SQLPOINTER, SQLINTEGER) {
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLSetConnectAttr(SQLHDBC, SQLINTEGER, SQLPOINTER, SQLINTEGER) {
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLDisconnect(SQLHDBC) {
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLDriverConnect(SQLHDBC, SQLHWND, SQLCHAR* texto, SQLSMALLINT largo, SQLCHAR*, SQLSMALLINT,
                                   SQLSMALLINT*, SQLUSMALLINT) {
    const char* destino = std::getenv("QZ_ODBC_ECO_FILE");
    if (destino) {
        if (std::FILE* f = std::fopen(destino, "ab")) {
            const char* t = reinterpret_cast<const char*>(texto);
            std::fwrite(t, 1, largo == SQL_NTS ? std::strlen(t) : static_cast<size_t>(largo), f);
            std::fputc('\0', f);
            std::fclose(f);
        }
    }
    return SQL_ERROR;
}

SQLRETURN SQL_API SQLGetDiagRec(SQLSMALLINT, SQLHANDLE, SQLSMALLINT registro, SQLCHAR* estado,
                                SQLINTEGER* nativo, SQLCHAR* mensaje, SQLSMALLINT largoMensaje,
                                SQLSMALLINT* largoTexto) {
    if (registro != 1) return SQL_NO_DATA;
    static const char kTexto[] = "conexion rechazada por el controlador de prueba";
    std::memcpy(estado, "08001", 6);
    if (nativo) *nativo = 0;
    if (mensaje && largoMensaje > 0)
        std::snprintf(reinterpret_cast<char*>(mensaje), largoMensaje, "%s", kTexto);
    if (largoTexto) *largoTexto = static_cast<SQLSMALLINT>(sizeof kTexto - 1);
    return SQL_SUCCESS;
}

}  // extern "C"
