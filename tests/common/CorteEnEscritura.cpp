/*
 * Kills a child copy of the test at a chosen write to a database file, so a test can see what the
 * engine leaves behind. In the child, a wrapping VFS becomes the default and forwards every file
 * call to the real one. It counts closes, writes, truncations and syncs on files whose names end
 * with a chosen ending, and sends SIGKILL to its own process when the count reaches a chosen
 * number. The parent starts the child through CorreEstaPruebaEnHijo, passing the file, ending,
 * number and a count file in the environment. With number 0 nothing is killed, and the child
 * reports how many counted calls the work made.
 */
#include "common/CorteEnEscritura.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "common/CorteEnSentencia.h"

namespace qz::test {
namespace {

// Environment names set by the parent and read by the child: the database file, the file-name
// ending to count, the count at which to kill, and where to write the final count.
constexpr char kArchivo[] = "QZ_CORTE_ESCRITURA_ARCHIVO";
constexpr char kTerminacion[] = "QZ_CORTE_ESCRITURA_TERMINACION";
constexpr char kEn[] = "QZ_CORTE_ESCRITURA_EN";
constexpr char kCuenta[] = "QZ_CORTE_ESCRITURA_CUENTA";

// gReal is the default VFS found at setup. gCapa copies it with only its name, open call and
// per-file size changed, so every other VFS call goes straight to the real one.
sqlite3_vfs* gReal = nullptr;
sqlite3_vfs gCapa;
QByteArray gTerminacion;
int gEn = 0;
int gCuenta = 0;

// The layer's file: the engine's own file follows it in the same block.
struct Archivo {
    sqlite3_file base;
    bool contado;
    // The real file starts right after this header, which is why the layer's szOsFile is
    // sizeof(Archivo) plus the real one's.
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<Archivo*>(f)->Real();
}

void Cuenta(sqlite3_file* f) {
    // Only files marked at open are counted. With gEn 0 the count runs but never matches, since it
    // is already 1 after the first call.
    if (reinterpret_cast<Archivo*>(f)->contado && ++gCuenta == gEn) ::kill(::getpid(), SIGKILL);
}

// Each counted method calls Cuenta before forwarding, so a kill at count N leaves step N undone
// and every earlier step done.
int Cierra(sqlite3_file* f) {
    Cuenta(f);
    return Real(f)->pMethods->xClose(Real(f));
}
int Lee(sqlite3_file* f, void* b, int n, sqlite3_int64 at) {
    return Real(f)->pMethods->xRead(Real(f), b, n, at);
}
int Escribe(sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
    Cuenta(f);
    return Real(f)->pMethods->xWrite(Real(f), b, n, at);
}
int Trunca(sqlite3_file* f, sqlite3_int64 n) {
    Cuenta(f);
    return Real(f)->pMethods->xTruncate(Real(f), n);
}
int Sincroniza(sqlite3_file* f, int flags) {
    Cuenta(f);
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int Tamano(sqlite3_file* f, sqlite3_int64* n) {
    return Real(f)->pMethods->xFileSize(Real(f), n);
}
int Bloquea(sqlite3_file* f, int l) {
    return Real(f)->pMethods->xLock(Real(f), l);
}
int Desbloquea(sqlite3_file* f, int l) {
    return Real(f)->pMethods->xUnlock(Real(f), l);
}
int Reservado(sqlite3_file* f, int* r) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), r);
}
int Control(sqlite3_file* f, int op, void* a) {
    return Real(f)->pMethods->xFileControl(Real(f), op, a);
}
int Sector(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int Caracteristicas(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int MapaShm(sqlite3_file* f, int i, int n, int e, void volatile** p) {
    return Real(f)->pMethods->xShmMap(Real(f), i, n, e, p);
}
int BloqueaShm(sqlite3_file* f, int o, int n, int fl) {
    return Real(f)->pMethods->xShmLock(Real(f), o, n, fl);
}
void BarreraShm(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int SueltaShm(sqlite3_file* f, int d) {
    return Real(f)->pMethods->xShmUnmap(Real(f), d);
}
int Trae(sqlite3_file* f, sqlite3_int64 at, int n, void** p) {
    return Real(f)->pMethods->xFetch(Real(f), at, n, p);
}
int Devuelve(sqlite3_file* f, sqlite3_int64 at, void* p) {
    return Real(f)->pMethods->xUnfetch(Real(f), at, p);
}

// Version 3, so the engine also uses the shared-memory and fetch entries, all forwarded unchanged.
const sqlite3_io_methods kMetodos{
    3,          Cierra,     Lee,       Escribe, Trunca,  Sincroniza,      Tamano,
    Bloquea,    Desbloquea, Reservado, Control, Sector,  Caracteristicas, MapaShm,
    BloqueaShm, BarreraShm, SueltaShm, Trae,    Devuelve};

int Abre(sqlite3_vfs*, const char* nombre, sqlite3_file* f, int flags, int* salida) {
    auto* a = reinterpret_cast<Archivo*>(f);
    const int rc = gReal->xOpen(gReal, nombre, a->Real(), flags, salida);
    // When the real open leaves no methods, the wrapper reports none either, so the engine will
    // not call close on a file that never opened.
    if (!a->Real()->pMethods) {
        f->pMethods = nullptr;
        return rc;
    }
    // Files without a name are never counted. With ending "-wal", for example, only names ending
    // in "-wal" count.
    a->contado = nombre && QByteArray(nombre).endsWith(gTerminacion);
    f->pMethods = &kMetodos;
    return rc;
}

}  // namespace

bool EsHijoDeCorteEnEscritura() {
    return qEnvironmentVariableIsSet(kArchivo);
}

void CorteEnEscrituraHijo(const std::function<void(const QString&)>& trabajo) {
    gTerminacion = qgetenv(kTerminacion);
    gEn = qEnvironmentVariableIntValue(kEn);
    // nullptr finds the current default VFS; registering the copy with 1 makes it the new default,
    // so every later open in the process goes through Abre.
    gReal = sqlite3_vfs_find(nullptr);
    gCapa = *gReal;
    gCapa.zName = "corte-en-escritura";
    gCapa.szOsFile = static_cast<int>(sizeof(Archivo)) + gReal->szOsFile;
    gCapa.xOpen = Abre;
    sqlite3_vfs_register(&gCapa, 1);
    try {
        // An exception from the work is reported on stderr, and the child still writes its count
        // and exits with 0.
        trabajo(qEnvironmentVariable(kArchivo));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "el trabajo falló: %s\n", e.what());
    }
    QFile cuenta(qEnvironmentVariable(kCuenta));
    if (cuenta.open(QIODevice::WriteOnly)) cuenta.write(QByteArray::number(gCuenta));
    cuenta.close();
    std::fflush(nullptr);
    // _Exit skips destructors and atexit handlers, so the child ends here without returning to the
    // test runner; buffered output is flushed just before.
    std::_Exit(0);
}

int CorreCortadoEnEscritura(const QString& archivo, const QString& terminacion, int en) {
    QTemporaryDir carpeta;
    const QString cuenta = carpeta.filePath(QStringLiteral("cuenta.txt"));
    bool cortado = false;
    // -1 when the child could not be run.
    if (!CorreEstaPruebaEnHijo({{QString::fromLatin1(kArchivo), archivo},
                                {QString::fromLatin1(kTerminacion), terminacion},
                                {QString::fromLatin1(kEn), QString::number(en)},
                                {QString::fromLatin1(kCuenta), cuenta}},
                               &cortado))
        return -1;
    // With a positive number, the result is that number if the child was killed, else -1. With 0,
    // it is the count the child wrote, or -1 if it was killed or the file cannot be read.
    if (en > 0) return cortado ? en : -1;
    QFile leida(cuenta);
    return !cortado && leida.open(QIODevice::ReadOnly) ? leida.readAll().trimmed().toInt() : -1;
}

}  // namespace qz::test
