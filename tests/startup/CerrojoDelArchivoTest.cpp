// Whatever road the start takes on an embedded file (a copy made before the
// upgrade, a copy found to hold the file, an upgrade, a refusal, nothing to
// do), the process keeps its lock on the file: another program that opens and
// closes the file afterwards does not take it for unused (which would fold its
// log into it and delete the log and its index under the open connection),
// and the next save goes through.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>

#include "common/ArchivoAnterior.h"
#include "common/CerrojosPropios.h"
#include "common/TempDb.h"
#include "platform/data/Clock.h"
#include "platform/data/VbError.h"
#include "startup/ActualizaEsquema.h"
#include "startup/BaseEmbebida.h"
#include "startup/EsquemaAlmacen.h"

namespace qz::test {
namespace {

// The program's steps and one that fails: the upgrade makes its copy (or
// finds one that holds the file) and leaves the file as it was.
std::vector<PasoActualizacion> PasosConUnoQueFalla() {
    std::vector<PasoActualizacion> pasos = PasosActualizacion();
    pasos.push_back({kVersionEsquema, QStringLiteral("un paso que falla"), [](ado::Connection& c) {
                         c.Execute(QStringLiteral("INSERT INTO T_NO_EXISTE VALUES (1)"));
                     }});
    return pasos;
}

void ArranqueQueFalla(const QString& archivo) {
    auto conn = ado::Connection::OpenSqlite(archivo, false);
    EXPECT_THROW(ActualizaBaseEmbebida(*conn, PasosConUnoQueFalla()), VbError);
    conn->Close();
}

enum class Camino { CopiaHecha, CopiaQueSigueSiendo, FallaConCopiaQueSigueSiendo, Posterior, AlDia };

struct Caso {
    const char* nombre;
    Camino camino;
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nombre;
}

class CerrojoDelArchivo : public ::testing::TestWithParam<Caso> {
protected:
    CerrojoDelArchivo() {
        SetClock([] { return QDateTime(QDate(2024, 6, 14), QTime(10, 30, 5)); });
    }
    ~CerrojoDelArchivo() override { SetClock({}); }

    // The file as the road finds it; every connection closed afterwards.
    void Prepara() {
        switch (GetParam().camino) {
            case Camino::CopiaHecha:
                HazArchivoAnterior(archivo);
                break;
            case Camino::CopiaQueSigueSiendo:
            case Camino::FallaConCopiaQueSigueSiendo:
                HazArchivoAnterior(archivo);
                ArranqueQueFalla(archivo);  // leaves a copy that holds the file
                break;
            case Camino::Posterior: {
                auto conn = CopiaBaseDelPrograma(archivo);
                conn->Execute(QStringLiteral("PRAGMA user_version = %1").arg(kVersionEsquema + 1));
                conn->Close();
                break;
            }
            case Camino::AlDia:
                CopiaBaseDelPrograma(archivo)->Close();
                break;
        }
    }

    // The start on `conn`; a refusal is one of the roads.
    void Arranca(ado::Connection& conn) {
        try {
            if (GetParam().camino == Camino::FallaConCopiaQueSigueSiendo)
                ActualizaBaseEmbebida(conn, PasosConUnoQueFalla());
            else
                PreparaBaseEmbebida(conn, false);
        } catch (const VbError&) {
        }
    }

    TempFolder carpeta;
    const QString archivo = carpeta.File(QStringLiteral("ANTERIOR.db"));
};

TEST_P(CerrojoDelArchivo, SeConservaYOtroProgramaNoSeLlevaElLog) {
    Prepara();
    if (::testing::Test::HasFatalFailure()) return;
    // The other program: a process started before this one opens the file,
    // so that it knows nothing of this one's connection.
    int alHijo[2], alPadre[2];
    ASSERT_EQ(::pipe(alHijo), 0);
    ASSERT_EQ(::pipe(alPadre), 0);
    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        char c = 0;
        if (::read(alHijo[0], &c, 1) != 1) ::_exit(2);
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(archivo.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        c = rc == SQLITE_OK ? 'c' : 'f';
        ::_exit(::write(alPadre[1], &c, 1) == 1 ? 0 : 3);
    }
    ::close(alHijo[0]);
    ::close(alPadre[1]);

    auto conn = ado::Connection::OpenSqlite(archivo, false);
    ASSERT_GT(CerrojosPropios(archivo), 0) << "no lock right after the open";
    Arranca(*conn);
    EXPECT_GT(CerrojosPropios(archivo), 0) << "the start let go of the file's lock";

    char c = 'G';
    ASSERT_EQ(::write(alHijo[1], &c, 1), 1);
    char informe = 0;
    EXPECT_EQ(::read(alPadre[0], &informe, 1), 1);
    int estado = 0;
    ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
    ::close(alHijo[1]);
    ::close(alPadre[0]);
    EXPECT_EQ(informe, 'c') << "the other program could not read the file";

    EXPECT_TRUE(QFile::exists(archivo + QStringLiteral("-wal")))
        << "the other program took the file for unused";
    try {
        conn->Execute(
            QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('DespuesDelOtro', 'SI')"));
    } catch (const VbError& e) {
        ADD_FAILURE() << "the save after the other program was refused: " << e.Description.toStdString();
    }
    EXPECT_GT(CerrojosPropios(archivo), 0);
    conn->Close();
    auto leida = ado::Connection::OpenSqlite(archivo, false);
    EXPECT_EQ(
        leida->Execute(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE CLAVE = 'DespuesDelOtro'"))
            ->Fields(0)
            .Value()
            .toInt(),
        1);
}

INSTANTIATE_TEST_SUITE_P(
    Caminos, CerrojoDelArchivo,
    ::testing::Values(Caso{"CopiaHecha", Camino::CopiaHecha},
                      Caso{"CopiaQueSigueSiendo", Camino::CopiaQueSigueSiendo},
                      Caso{"FallaConCopiaQueSigueSiendo", Camino::FallaConCopiaQueSigueSiendo},
                      Caso{"Posterior", Camino::Posterior}, Caso{"AlDia", Camino::AlDia}),
    [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace qz::test
