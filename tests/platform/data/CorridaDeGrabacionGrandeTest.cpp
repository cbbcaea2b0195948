// A copy of the file taken with cp while stations work, put back with cp
// (in place) after one of them began a new run of the log with its save: a save
// too big for the engine's page cache writes the log's header before it
// commits, and the run it began is known to the other stations all the same.
// The idle station's saves, and its own big save, are refused; no close
// writes into the copy, which stays byte for byte as it was put back and
// reads whole once the -wal and -shm are deleted (the road back).
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <string>

#include "ProgramasEnElArchivo.h"
#include "common/GrabacionCortada.h"
#include "common/TempDb.h"
#include "platform/data/Ado.h"

using namespace qz;
using namespace qz::ado;

namespace {

using test::Estacion;
using test::kHecho;
using test::kRechazada;

struct Caso {
    const char* nombre;
    const char* antesDeB;    // steps of B before its first save ("" or the large cache)
    const char* corridaDeB;  // B's save that begins the run after the copy, and what follows it
    char grabaA;             // what the idle station then tries to save
    bool aCierraUltima;      // whose close comes last
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nombre;
}

class CorridaDeGrabacionGrande : public ::testing::TestWithParam<Caso> {};

// The copy taken and put back as an administrator does, with cp.
void Copia(const QString& de, const QString& a) {
    ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {de, a}), 0);
}

TEST_P(CorridaDeGrabacionGrande, LaEstacionQuietaNoEscribeEnLaCopia) {
    const Caso& caso = GetParam();
    test::TempFolder carpeta;
    const QString archivo = carpeta.File(QStringLiteral("DEMO.db"));
    test::PreparaConCopia(archivo);
    Estacion a(archivo, 1000);
    Estacion b(archivo, 2000);
    ASSERT_EQ(a.Pide('a'), kHecho);
    ASSERT_EQ(a.Pide('g'), kHecho);
    ASSERT_EQ(b.Pide('a'), kHecho);
    for (const char* paso = caso.antesDeB; *paso; ++paso) ASSERT_EQ(b.Pide(*paso), kHecho);
    ASSERT_EQ(b.Pide('g'), kHecho);
    ASSERT_EQ(b.Pide('k'), kHecho);
    // The log whole in the file: the file alone is the copy.
    const QString aparte = carpeta.File(QStringLiteral("COPIA.db"));
    ASSERT_NO_FATAL_FAILURE(Copia(archivo, aparte));
    const QByteArray copia = test::BytesDe(aparte);
    // Saves that grow the file: its first page (its size) is no longer the copy's.
    ASSERT_EQ(b.Pide('m'), kHecho);
    ASSERT_EQ(b.Pide('k'), kHecho);
    for (const char* paso = caso.corridaDeB; *paso; ++paso) ASSERT_EQ(b.Pide(*paso), kHecho);
    ASSERT_NO_FATAL_FAILURE(Copia(aparte, archivo));
    for (int n = 0; n < 5; ++n) EXPECT_EQ(a.Pide(caso.grabaA), kRechazada) << "save " << n;
    Estacion& ultima = caso.aCierraUltima ? a : b;
    Estacion& primera = caso.aCierraUltima ? b : a;
    EXPECT_EQ(primera.Pide('c'), kHecho);
    EXPECT_TRUE(primera.Termina());
    EXPECT_EQ(ultima.Pide('c'), kHecho);
    EXPECT_TRUE(ultima.Termina());
    EXPECT_TRUE(test::BytesDe(archivo) == copia) << "a close or a save wrote into the copy put back";
    QFile::remove(archivo + QStringLiteral("-wal"));
    QFile::remove(archivo + QStringLiteral("-shm"));
    ConnectionPtr leida = Connection::OpenSqlite(archivo, false);
    EXPECT_EQ(leida->Execute(QStringLiteral("PRAGMA integrity_check"))->Fields(0).Text(), "ok");
    EXPECT_EQ(test::Cuenta(*leida, QStringLiteral("N <= 20")), 20);
    EXPECT_EQ(test::Cuenta(*leida, QStringLiteral("N >= 1000 AND N < 2000")), 1);
    EXPECT_EQ(test::Cuenta(*leida, QStringLiteral("N >= 2000")), 1);
}

INSTANTIATE_TEST_SUITE_P(Casos, CorridaDeGrabacionGrande,
                         ::testing::Values(Caso{"UnaFila", "", "g", 'g', true},
                                           Caso{"UnaFilaACierraPrimero", "", "g", 'g', false},
                                           Caso{"DeUnaVez", "", "L", 'g', true},
                                           Caso{"DeUnaVezACierraPrimero", "", "L", 'g', false},
                                           Caso{"DeUnaVezConCacheGrande", "K", "L", 'g', true},
                                           Caso{"DeUnaVezTambienA", "", "L", 'L', true},
                                           Caso{"UnaFilaYADeUnaVez", "", "g", 'L', true},
                                           // The run copied whole: A's big save begins the next run itself.
                                           Caso{"CopiadaYAGraba", "", "gk", 'g', true},
                                           Caso{"CopiadaYADeUnaVez", "", "gk", 'L', true},
                                           Caso{"DeUnaVezCopiadaYADeUnaVez", "", "Lk", 'L', true}),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
