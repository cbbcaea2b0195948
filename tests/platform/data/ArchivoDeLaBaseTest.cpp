// The embedded file's own faults reach the program in Spanish, naming the
// file, and a save they stop stores nothing: a file deleted, renamed or
// replaced under an open connection, a file that may not be written, a full
// disk (no room left, or no file left to make its log), a damaged page, a
// file that cannot be opened, the engine left without memory; another fault
// is never told as a full disk.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <functional>
#include <optional>

#include "common/DiscoChico.h"
#include "common/TempDb.h"
#include "common/TopeDeMemoria.h"
#include "platform/data/Ado.h"
#include "platform/data/SqliteFileFaults.h"
#include "platform/data/VbError.h"

using namespace qz;
using namespace qz::ado;

namespace {

int Cuenta(Connection& conn, const QString& tabla) {
    return conn.Execute(QStringLiteral("SELECT COUNT(*) FROM ") + tabla)->Fields(0).Value().toInt();
}

// The engine gives the file's full path; the folder may be reached through a link.
bool NombraElArchivo(const QString& texto, const QString& archivo) {
    const QFileInfo info(archivo);
    return texto.contains(archivo) ||
           texto.contains(QDir(info.absolutePath()).canonicalPath() + QLatin1Char('/') + info.fileName());
}

// How the file leaves the place it was opened from.
enum class Salida { Borrado, Renombrado, Reemplazado };

struct Desaparicion {
    const char* nombre;
    Salida salida;
};

void PrintTo(const Desaparicion& d, std::ostream* os) {
    *os << d.nombre;
}

class ArchivoMovido : public ::testing::TestWithParam<Desaparicion> {
protected:
    void SetUp() override {
        conn = Connection::OpenSqlite(archivo);
        conn->Execute(QStringLiteral("CREATE TABLE T (N INT)"));
        conn->Execute(QStringLiteral("INSERT INTO T VALUES (1)"));
    }
    void SeVa() {
        if (GetParam().salida == Salida::Borrado) {
            ASSERT_TRUE(QFile::remove(archivo));
            return;
        }
        ASSERT_TRUE(QFile::rename(archivo, carpeta.File(QStringLiteral("OTRO.db"))));
        if (GetParam().salida == Salida::Reemplazado) {
            // Another database put in its place, made elsewhere so that it brings no log of its own.
            test::TempFolder otra;
            Connection::OpenSqlite(otra.File(QStringLiteral("NUEVA.db")))
                ->Execute(QStringLiteral("CREATE TABLE T (N INT)"));
            ASSERT_TRUE(QFile::copy(otra.File(QStringLiteral("NUEVA.db")), archivo));
        }
    }
    void EsperaRechazo(const std::function<void()>& escritura) {
        try {
            escritura();
            ADD_FAILURE() << "a write on a file that moved away was taken";
        } catch (const VbError& e) {
            EXPECT_EQ(e.NativeError, kNativeFileMoved);
            EXPECT_TRUE(NombraElArchivo(e.Description, archivo)) << e.Description.toStdString();
            EXPECT_TRUE(e.Description.contains(QStringLiteral("No se grabó nada")))
                << e.Description.toStdString();
            // The whole road back: every program closed, the old file's log and
            // index deleted (read into whatever is put there otherwise), the file moved in.
            for (const char* paso : {"todos los programas", "-wal\"", "-shm\"", "mueva a su lugar"})
                EXPECT_TRUE(e.Description.contains(QString::fromUtf8(paso))) << e.Description.toStdString();
        }
    }

    test::TempFolder carpeta;
    const QString archivo = carpeta.File(QStringLiteral("M.db"));
    ConnectionPtr conn;
};

TEST_P(ArchivoMovido, UnaEscrituraSeRechazaNombrandoElArchivo) {
    SeVa();
    EsperaRechazo([&] { conn->Execute(QStringLiteral("INSERT INTO T VALUES (2)")); });
    EsperaRechazo([&] { conn->BeginTrans(); });
    EXPECT_EQ(conn->TransactionDepth(), 0);
    // The connection still reads what the file held; nothing was added to it.
    EXPECT_EQ(Cuenta(*conn, QStringLiteral("T")), 1);
}

TEST_P(ArchivoMovido, UnaTransaccionEmpezadaNoSeConfirma) {
    conn->BeginTrans();
    conn->Execute(QStringLiteral("INSERT INTO T VALUES (2)"));
    SeVa();
    EsperaRechazo([&] { conn->CommitTrans(); });
    conn->RollbackTrans();  // the caller lets go of the level the engine undid
    EXPECT_EQ(conn->TransactionDepth(), 0);
    EXPECT_EQ(Cuenta(*conn, QStringLiteral("T")), 1);
}

// A copy put back under the name opens as it was copied: the log the lost
// file kept there is not read into it, whether the program was closed first
// or still runs, refused; a renamed file keeps what was saved into it.
TEST_P(ArchivoMovido, UnaCopiaRepuestaSeAbreTalComoSeCopio) {
    for (const bool cerrado : {true, false}) {
        SCOPED_TRACE(cerrado ? "program closed" : "program still open");
        conn = Connection::OpenSqlite(archivo);
        conn->Execute(QStringLiteral("DELETE FROM T; INSERT INTO T VALUES (1)"));
        conn->Execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        const QString copia = carpeta.File(QStringLiteral("COPIA.db"));
        QFile::remove(copia);
        ASSERT_TRUE(QFile::copy(archivo, copia));
        conn->Execute(QStringLiteral("INSERT INTO T VALUES (2)"));  // into the log, after the copy
        conn->Execute(QStringLiteral("INSERT INTO T VALUES (3)"));
        SeVa();
        if (cerrado)
            conn->Close();
        else
            EsperaRechazo([&] { conn->Execute(QStringLiteral("INSERT INTO T VALUES (4)")); });
        QFile::remove(archivo);
        ASSERT_TRUE(QFile::copy(copia, archivo));
        {
            ConnectionPtr repuesta = Connection::OpenSqlite(archivo, false);
            EXPECT_EQ(Cuenta(*repuesta, QStringLiteral("T")), 1);
            EXPECT_EQ(repuesta->Execute(QStringLiteral("PRAGMA integrity_check"))->Fields(0).Text(), "ok");
        }
        if (!cerrado) conn->Close();
        if (GetParam().salida != Salida::Borrado) {
            ConnectionPtr movida = Connection::OpenSqlite(carpeta.File(QStringLiteral("OTRO.db")), false);
            EXPECT_EQ(Cuenta(*movida, QStringLiteral("T")), 3);
            movida->Close();
            ASSERT_TRUE(QFile::remove(carpeta.File(QStringLiteral("OTRO.db"))));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Salidas, ArchivoMovido,
                         ::testing::Values(Desaparicion{"Borrado", Salida::Borrado},
                                           Desaparicion{"Renombrado", Salida::Renombrado},
                                           Desaparicion{"Reemplazado", Salida::Reemplazado}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A file that stays in place is written as ever: the check costs a save nothing.
TEST(ArchivoEnSuLugar, SeGrabaComoSiempre) {
    test::TempDb db;
    db.Exec(QStringLiteral("CREATE TABLE T (N INT)"));
    db.conn->BeginTrans();
    db.conn->Execute(QStringLiteral("INSERT INTO T VALUES (1)"));
    db.conn->CommitTrans();
    db.conn->Execute(QStringLiteral("INSERT INTO T VALUES (2)"));
    EXPECT_EQ(Cuenta(*db.conn, QStringLiteral("T")), 2);
}

// A save of two statements: a row into the healthy table A, then one into B.
struct FallaDelArchivo {
    const char* nombre;
    int codigo;          // SQLite's primary result code
    const char* dice;    // part of the Spanish message
    const char* ingles;  // part of SQLite's own text, which must not reach the user
    const char* filaB;
    // Sets the fault up; may open the connection on another file.
    std::function<void(test::TempFolder&, QString& archivo, ConnectionPtr&)> provoca;
    // When given, the bytes the engine may take beyond what it holds, while the save runs.
    long long memoria = 0;
};

void Nada(test::TempFolder&, QString&, ConnectionPtr&) {}

void SoloLectura(test::TempFolder&, QString&, ConnectionPtr& conn) {
    // The tests run as root, whom file permissions do not stop: the
    // connection is made read-only, and the engine refuses as for a file.
    conn->Execute(QStringLiteral("PRAGMA query_only = ON"));
}

void DiscoLleno(test::TempFolder&, QString&, ConnectionPtr& conn) {
    const int paginas = conn->Execute(QStringLiteral("PRAGMA page_count"))->Fields(0).Value().toInt();
    conn->Execute(QStringLiteral("PRAGMA max_page_count = %1").arg(paginas));
}

// A folder under the name of the log's index, the file's rights as ever:
// the engine opens it read-only and refuses every write.
void IndiceEsCarpeta(test::TempFolder&, QString& archivo, ConnectionPtr& conn) {
    conn->Close();  // the last close removes the log and its index
    ASSERT_TRUE(QDir().mkdir(archivo + QStringLiteral("-shm")));
    conn = Connection::OpenSqlite(archivo, false);
}

// A copy of the file whose table B has its first page overwritten.
void PaginaDanada(test::TempFolder& carpeta, QString& archivo, ConnectionPtr& conn) {
    const int raiz = conn->Execute(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'B'"))
                         ->Fields(0)
                         .Value()
                         .toInt();
    const int pagina = conn->Execute(QStringLiteral("PRAGMA page_size"))->Fields(0).Value().toInt();
    conn->Close();  // the last close folds the log into the file
    const QString copia = carpeta.File(QStringLiteral("COPIA.db"));
    ASSERT_TRUE(QFile::copy(archivo, copia));
    QFile f(copia);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(static_cast<qint64>(raiz - 1) * pagina));
    f.write(QByteArray(64, '\xFF'));
    f.close();
    archivo = copia;
    conn = Connection::OpenSqlite(archivo);
}

void PrintTo(const FallaDelArchivo& f, std::ostream* os) {
    *os << f.nombre;
}

class ArchivoConFalla : public ::testing::TestWithParam<FallaDelArchivo> {};

TEST_P(ArchivoConFalla, ElMensajeDiceQuePasoYNoSeGrabaNada) {
    const FallaDelArchivo& caso = GetParam();
    test::TempFolder carpeta;
    QString archivo = carpeta.File(QStringLiteral("F.db"));
    ConnectionPtr conn = Connection::OpenSqlite(archivo);
    conn->Execute(QStringLiteral("CREATE TABLE A (N INT)"));
    conn->Execute(QStringLiteral("CREATE TABLE B (X BLOB)"));
    conn->Execute(QStringLiteral("INSERT INTO A VALUES (1)"));
    conn->Execute(QStringLiteral("INSERT INTO B VALUES (x'01')"));
    caso.provoca(carpeta, archivo, conn);
    if (::testing::Test::HasFatalFailure()) return;
    {  // the engine capped, when asked, for the save alone
        std::optional<test::TopeDeMemoria> tope;
        if (caso.memoria > 0) tope.emplace(caso.memoria);
        try {
            TransactionGuard guarda(*conn);
            conn->Execute(QStringLiteral("INSERT INTO A VALUES (2)"));
            conn->Execute(QString::fromLatin1(caso.filaB));
            guarda.Commit();
            ADD_FAILURE() << "the save was taken";
        } catch (const VbError& e) {
            EXPECT_EQ(e.NativeError & 0xff, caso.codigo);
            EXPECT_TRUE(e.Description.contains(QString::fromUtf8(caso.dice))) << e.Description.toStdString();
            EXPECT_TRUE(NombraElArchivo(e.Description, archivo)) << e.Description.toStdString();
            EXPECT_FALSE(e.Description.contains(QString::fromLatin1(caso.ingles)))
                << e.Description.toStdString();
        }
    }
    conn->Close();
    const ConnectionPtr despues = Connection::OpenSqlite(archivo);
    EXPECT_EQ(Cuenta(*despues, QStringLiteral("A")), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Fallas, ArchivoConFalla,
    ::testing::Values(FallaDelArchivo{"SoloLectura", 8, "de solo lectura", "readonly",
                                      "INSERT INTO B VALUES (x'02')", SoloLectura},
                      FallaDelArchivo{"IndiceEsCarpeta", 8, "F.db-shm", "readonly",
                                      "INSERT INTO B VALUES (x'02')", IndiceEsCarpeta},
                      FallaDelArchivo{"DiscoLleno", 13, "el disco está lleno", "disk is full",
                                      "INSERT INTO B VALUES (randomblob(200000))", DiscoLleno},
                      FallaDelArchivo{"PaginaDanada", 11, "está dañada", "malformed",
                                      "INSERT INTO B VALUES (x'02')", PaginaDanada},
                      FallaDelArchivo{"SinMemoria", 7, "No alcanzó la memoria", "out of memory",
                                      "INSERT INTO B VALUES (randomblob(16000000))", Nada, 4 << 20}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(ArchivoQueNoSeAbre, UnaCarpetaEnSuLugarOUnArchivoQueFaltaYNoSeCrea) {
    test::TempFolder carpeta;
    const QString enCarpeta = carpeta.File(QStringLiteral("D.db"));
    ASSERT_TRUE(QDir().mkdir(enCarpeta));
    const QString falta = carpeta.File(QStringLiteral("FALTA.db"));
    for (const auto& [archivo, crea] : {std::pair{enCarpeta, true}, std::pair{falta, false}}) {
        try {
            Connection::OpenSqlite(archivo, crea);
            ADD_FAILURE() << archivo.toStdString() << " opened";
        } catch (const DbFailure& f) {
            ASSERT_EQ(f.Errors.size(), 1u);
            EXPECT_EQ(f.Errors.front().NativeError & 0xff, 14);
            const QString texto = f.Errors.front().Description;
            EXPECT_TRUE(texto.contains(QStringLiteral("No se pudo abrir la base de datos")))
                << texto.toStdString();
            EXPECT_TRUE(NombraElArchivo(texto, archivo)) << texto.toStdString();
            EXPECT_FALSE(texto.contains(QStringLiteral("unable to open"))) << texto.toStdString();
        }
    }
    EXPECT_FALSE(QFile::exists(falta));
}

// A disk with no file left to make: the file opens, and its first read,
// which makes the log and its index beside it, is refused as on a full disk
// (the system's answer was no room), naming the file.
TEST(DiscoSinNodos, LaPrimeraLecturaDiceQueNoQuedaLugar) {
    test::DiscoChico disco(2, 8);
    if (!disco.Falla().isEmpty()) GTEST_SKIP() << "sin disco chico: " << disco.Falla().toStdString();
    const QString archivo = disco.File(QStringLiteral("N.db"));
    {
        const ConnectionPtr crea = Connection::OpenSqlite(archivo);
        crea->Execute(QStringLiteral("CREATE TABLE A (N INT)"));
        crea->Execute(QStringLiteral("INSERT INTO A VALUES (1)"));
    }  // the last close removes the log and its index
    disco.AgotaNodos();
    try {
        const ConnectionPtr conn = Connection::OpenSqlite(archivo, false);
        Cuenta(*conn, QStringLiteral("A"));
        ADD_FAILURE() << "read with no room for the log";
    } catch (const VbError& e) {
        EXPECT_EQ(e.NativeError & 0xff, 13) << e.Description.toStdString();
        EXPECT_TRUE(e.Description.contains(QStringLiteral("No queda lugar"))) << e.Description.toStdString();
        EXPECT_TRUE(NombraElArchivo(e.Description, archivo)) << e.Description.toStdString();
    } catch (const DbFailure& f) {
        ASSERT_FALSE(f.Errors.empty());
        EXPECT_TRUE(f.Errors.front().Description.contains(QStringLiteral("No queda lugar")))
            << f.Errors.front().Description.toStdString();
    }
}

// A disk where the file's log and index cannot be made, for another cause
// than want of room: told as a file that cannot be opened, never as a full
// disk, also where the disk keeps no count of its files or blocks (it then
// says none of them is free). A disk that counts them and has some left is
// told so as ever.
struct DiscoQueNoAbre {
    const char* nombre;
    int megas;
    int nodos;
    bool lleno;        // every byte of it taken before
    bool soloLectura;  // mounted again read-only; otherwise its folder takes no new file
};

void PrintTo(const DiscoQueNoAbre& d, std::ostream* os) {
    *os << d.nombre;
}

class NoSeAbreSinFaltarLugar : public ::testing::TestWithParam<DiscoQueNoAbre> {};

TEST_P(NoSeAbreSinFaltarLugar, SeDiceQueNoSePudoAbrir) {
    const DiscoQueNoAbre& caso = GetParam();
    test::DiscoChico disco(caso.megas, caso.nodos);
    if (!disco.Falla().isEmpty()) GTEST_SKIP() << "sin disco chico: " << disco.Falla().toStdString();
    const QString archivo = disco.File(QStringLiteral("R.db"));
    {
        const ConnectionPtr crea = Connection::OpenSqlite(archivo);
        crea->Execute(QStringLiteral("CREATE TABLE A (N INT)"));
        crea->Execute(QStringLiteral("INSERT INTO A VALUES (1)"));
    }  // the last close removes the log and its index
    if (caso.lleno) disco.Llena();
    if (caso.soloLectura) {
        disco.SoloLectura();
    } else if (const QString falla = disco.SinArchivosNuevos(); !falla.isEmpty()) {
        GTEST_SKIP() << "sin carpeta inmutable: " << falla.toStdString();
    }
    if (::testing::Test::HasFatalFailure()) return;
    QString texto;
    try {
        const ConnectionPtr conn = Connection::OpenSqlite(archivo, false);
        Cuenta(*conn, QStringLiteral("A"));
        ADD_FAILURE() << "read with no log to be made";
    } catch (const VbError& e) {
        EXPECT_EQ(e.NativeError & 0xff, 14) << e.Description.toStdString();
        texto = e.Description;
    } catch (const DbFailure& f) {
        ASSERT_FALSE(f.Errors.empty());
        texto = f.Errors.front().Description;
    }
    EXPECT_TRUE(texto.contains(QStringLiteral("No se pudo abrir la base de datos"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("pueda leerlos y escribir"))) << texto.toStdString();
    EXPECT_TRUE(NombraElArchivo(texto, archivo)) << texto.toStdString();
}

constexpr int kSinCuenta = test::DiscoChico::kSinCuenta;

INSTANTIATE_TEST_SUITE_P(
    Discos, NoSeAbreSinFaltarLugar,
    ::testing::Values(DiscoQueNoAbre{"SinCuentaDeArchivosDeSoloLectura", 2, kSinCuenta, false, true},
                      DiscoQueNoAbre{"ConCuentaDeArchivosDeSoloLectura", 2, 64, false, true},
                      DiscoQueNoAbre{"LlenoDeSoloLectura", 2, 0, true, true},
                      DiscoQueNoAbre{"SinCuentaDeArchivosCarpetaSinPermiso", 2, kSinCuenta, false, false},
                      DiscoQueNoAbre{"SinCuentaDeBloquesCarpetaSinPermiso", kSinCuenta, 64, false, false}),
    [](const auto& info) { return std::string(info.param.nombre); });

// A log cut short by another program: the read that meets its end is an
// I/O fault of the file, whatever an earlier call of the system answered
// (here a full disk elsewhere), never a full disk.
TEST(LogCortado, UnaLecturaCortaNoSeTomaPorDiscoLleno) {
    test::TempFolder carpeta;
    const QString archivo = carpeta.File(QStringLiteral("L.db"));
    const ConnectionPtr conn = Connection::OpenSqlite(archivo);
    conn->Execute(QStringLiteral("CREATE TABLE A (N INT, X BLOB)"));
    conn->Execute(QStringLiteral("INSERT INTO A VALUES (1, randomblob(3000))"));
    ASSERT_EQ(Cuenta(*conn, QStringLiteral("A")), 1);
    {
        // Another station's save: this connection's pages are stale, to be read from the log.
        const ConnectionPtr otra = Connection::OpenSqlite(archivo, false);
        otra->Execute(QStringLiteral("UPDATE A SET X = randomblob(3000)"));
        otra->KeepLogOnClose();
    }
    const QByteArray log = (archivo + QStringLiteral("-wal")).toLocal8Bit();
    ASSERT_EQ(::truncate(log.constData(), 32 + 24 + 100), 0);  // by its name: no descriptor of ours
    errno = ENOSPC;
    try {
        Cuenta(*conn, QStringLiteral("A WHERE length(X) = 3000"));
        ADD_FAILURE() << "read past the log's end";
    } catch (const VbError& e) {
        EXPECT_FALSE(e.Description.contains(QStringLiteral("No queda lugar"))) << e.Description.toStdString();
    }
}

}  // namespace
