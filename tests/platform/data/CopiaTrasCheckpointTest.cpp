// A copy of the database put back over the file in place (as cp does) while
// stations have it open, in the cases a first page as last seen cannot
// tell: a station's first save into a fresh log, and a station idle while
// another station or another program saved and checkpointed (and began the
// log anew). The station refuses its saves, no close or checkpoint writes
// into the copy, and once every program is closed and the -wal and -shm are
// deleted (the road back the refusal tells) the copy opens whole. And the
// ordinary work of other stations and programs meanwhile (checkpoints of
// every kind, VACUUM, schema changes, backups) refuses nothing.
#include <gtest/gtest.h>

#include <QFile>
#include <memory>
#include <string>

#include "ProgramasEnElArchivo.h"
#include "common/GrabacionCortada.h"
#include "common/TempDb.h"
#include "platform/data/Ado.h"

using namespace qz;
using namespace qz::ado;

namespace {

using test::ConElContadorDe;
using test::Cuenta;
using test::Esperado;
using test::EsperaLaCopiaEntera;
using test::Estacion;
using test::FilasDe;
using test::kHecho;
using test::kRechazada;
using test::OtroPrograma;
using test::PoneEncima;
using test::PreparaConCopia;

// A station's first save goes into a fresh log (the file was closed, so the
// log begins with it); then a copy is put back, and the station closes or saves.
struct CasoPrimera {
    const char* nombre;
    bool graba;
    bool contadorIgual;
};

void PrintTo(const CasoPrimera& c, std::ostream* os) {
    *os << c.nombre;
}

class PrimeraGrabacion : public ::testing::TestWithParam<CasoPrimera> {};

TEST_P(PrimeraGrabacion, LaCopiaQuedaEntera) {
    test::TempFolder carpeta;
    const QString archivo = carpeta.File(QStringLiteral("DEMO.db"));
    QByteArray copia = PreparaConCopia(archivo);
    Estacion estacion(archivo, 1000);
    ASSERT_EQ(estacion.Pide('a'), kHecho);
    ASSERT_EQ(estacion.Pide('g'), kHecho);
    if (GetParam().contadorIgual) copia = ConElContadorDe(copia, test::BytesDe(archivo));
    PoneEncima(archivo, copia);
    if (GetParam().graba) {
        EXPECT_EQ(estacion.Pide('g'), kRechazada);
        EXPECT_EQ(estacion.Pide('g'), kRechazada);
    }
    EXPECT_EQ(estacion.Pide('c'), kHecho);
    EXPECT_TRUE(estacion.Termina());
    EsperaLaCopiaEntera(archivo, copia);
}

INSTANTIATE_TEST_SUITE_P(Casos, PrimeraGrabacion,
                         ::testing::Values(CasoPrimera{"Cierra", false, false},
                                           CasoPrimera{"Graba", true, false},
                                           CasoPrimera{"CierraContadorIgual", false, true},
                                           CasoPrimera{"GrabaContadorIgual", true, true}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A station saves once and stays idle while another station or another
// program saves and checkpoints (each step of `pasos`); then the copy is put back.
struct CasoQuieta {
    const char* nombre;
    bool otroPrograma;
    const char* pasos;
    bool contadorIgual;
};

void PrintTo(const CasoQuieta& c, std::ostream* os) {
    *os << c.nombre;
}

class EstacionQuieta : public ::testing::TestWithParam<CasoQuieta> {};

TEST_P(EstacionQuieta, SusGrabacionesSeRechazanYLaCopiaQuedaEntera) {
    const CasoQuieta& caso = GetParam();
    test::TempFolder carpeta;
    const QString archivo = carpeta.File(QStringLiteral("DEMO.db"));
    QByteArray copia = PreparaConCopia(archivo);
    Estacion quieta(archivo, 1000);
    ASSERT_EQ(quieta.Pide('a'), kHecho);
    ASSERT_EQ(quieta.Pide('g'), kHecho);
    std::unique_ptr<Estacion> otra;
    std::unique_ptr<OtroPrograma> programa;
    if (caso.otroPrograma)
        programa = std::make_unique<OtroPrograma>(archivo, 3000);
    else
        otra = std::make_unique<Estacion>(archivo, 2000);
    const auto pide = [&](char orden) { return programa ? programa->Pide(orden) : otra->Pide(orden); };
    ASSERT_EQ(pide('a'), kHecho);
    bool muerta = false;
    for (const char* paso = caso.pasos; *paso; ++paso) {
        ASSERT_EQ(pide(*paso), Esperado(*paso)) << "step " << *paso;
        muerta = *paso == 'X';
    }
    if (caso.contadorIgual) copia = ConElContadorDe(copia, test::BytesDe(archivo));
    PoneEncima(archivo, copia);
    int rechazadas = 0;
    for (int n = 0; n < 20; ++n) rechazadas += quieta.Pide('g') == kRechazada ? 1 : 0;
    EXPECT_EQ(rechazadas, 20);
    if (otra && !muerta) {
        EXPECT_EQ(otra->Pide('g'), kRechazada);
    }
    // The other program first: its close would write into whatever file is
    // under the name if it were the last (nothing of this program stops it).
    if (!muerta) {
        EXPECT_EQ(pide('c'), kHecho);
        EXPECT_TRUE(programa ? programa->Termina() : otra->Termina());
    }
    EXPECT_EQ(quieta.Pide('c'), kHecho);
    EXPECT_TRUE(quieta.Termina());
    EsperaLaCopiaEntera(archivo, copia);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, EstacionQuieta,
    ::testing::Values(CasoQuieta{"EstacionConCheckpoint", false, "mk", false},
                      CasoQuieta{"EstacionConCheckpointYSigue", false, "mkm", false},
                      CasoQuieta{"EstacionConCheckpointAutomatico", false, "M", false},
                      CasoQuieta{"EstacionVaciaElLogYSigue", false, "mTm", false},
                      CasoQuieta{"EstacionMuereTrasSuCheckpoint", false, "mkmX", false},
                      CasoQuieta{"OtroProgramaConCheckpoint", true, "mk", false},
                      CasoQuieta{"OtroProgramaVaciaElLog", true, "mT", false},
                      CasoQuieta{"EstacionConCheckpointContadorIgual", false, "mk", true},
                      CasoQuieta{"EstacionConCheckpointYSigueContadorIgual", false, "mkm", true},
                      CasoQuieta{"EstacionConCheckpointAutomaticoContadorIgual", false, "M", true},
                      CasoQuieta{"EstacionVaciaElLogYSigueContadorIgual", false, "mTm", true},
                      CasoQuieta{"EstacionMuereTrasSuCheckpointContadorIgual", false, "mkmX", true},
                      CasoQuieta{"OtroProgramaConCheckpointContadorIgual", true, "mk", true}),
    [](const auto& info) { return std::string(info.param.nombre); });

// A station saves while another station or program does its ordinary work
// (each step of `pasos`, the station saving three times after each): no
// save is refused, the file ends whole with every row, and when the log's
// pages could all be vouched for, the last close folds the log into the
// file and removes it, as ever.
struct CasoOrdinario {
    const char* nombre;
    bool otroPrograma;
    const char* pasos;
    bool sinLogAlFinal;
};

void PrintTo(const CasoOrdinario& c, std::ostream* os) {
    *os << c.nombre;
}

class UsoOrdinario : public ::testing::TestWithParam<CasoOrdinario> {};

TEST_P(UsoOrdinario, NadaSeRechaza) {
    const CasoOrdinario& caso = GetParam();
    test::TempFolder carpeta;
    const QString archivo = carpeta.File(QStringLiteral("DEMO.db"));
    PreparaConCopia(archivo);
    Estacion estacion(archivo, 1000);
    ASSERT_EQ(estacion.Pide('a'), kHecho);
    ASSERT_EQ(estacion.Pide('g'), kHecho);
    std::unique_ptr<Estacion> otra;
    std::unique_ptr<OtroPrograma> programa;
    if (caso.otroPrograma)
        programa = std::make_unique<OtroPrograma>(archivo, 3000);
    else
        otra = std::make_unique<Estacion>(archivo, 2000);
    const auto pide = [&](char orden) { return programa ? programa->Pide(orden) : otra->Pide(orden); };
    ASSERT_EQ(pide('a'), kHecho);
    int suyas = 1;
    int otras = 0;
    int rechazadas = 0;
    bool muerta = false;
    for (const char* paso = caso.pasos; *paso; ++paso) {
        EXPECT_EQ(pide(*paso), Esperado(*paso)) << "step " << *paso;
        otras += FilasDe(*paso);
        muerta = *paso == 'X';
        for (int n = 0; n < 3; ++n) {
            const char respuesta = estacion.Pide('g');
            EXPECT_EQ(respuesta, kHecho) << "after step " << *paso;
            rechazadas += respuesta == kHecho ? 0 : 1;
            suyas += respuesta == kHecho ? 1 : 0;
        }
    }
    EXPECT_EQ(rechazadas, 0);
    if (!muerta) {
        EXPECT_EQ(pide('c'), kHecho);
        EXPECT_TRUE(programa ? programa->Termina() : otra->Termina());
    }
    EXPECT_EQ(estacion.Pide('c'), kHecho);
    EXPECT_TRUE(estacion.Termina());
    if (caso.sinLogAlFinal) {
        EXPECT_FALSE(QFile::exists(archivo + QStringLiteral("-wal")));
    }
    ConnectionPtr leida = Connection::OpenSqlite(archivo, false);
    EXPECT_EQ(leida->Execute(QStringLiteral("PRAGMA integrity_check"))->Fields(0).Text(), "ok");
    EXPECT_EQ(Cuenta(*leida, QStringLiteral("N <= 20")), 20);
    EXPECT_EQ(Cuenta(*leida, QStringLiteral("N >= 1000 AND N < 2000")), suyas);
    EXPECT_EQ(Cuenta(*leida, QStringLiteral("N >= 2000")), otras);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, UsoOrdinario,
    ::testing::Values(CasoOrdinario{"EstacionCheckpoints", false, "mkmFmRmTm", true},
                      CasoOrdinario{"EstacionCheckpointAutomatico", false, "MgM", true},
                      CasoOrdinario{"EstacionVacuum", false, "mvmkv", true},
                      CasoOrdinario{"EstacionCambiaEsquema", false, "smksm", true},
                      CasoOrdinario{"EstacionMuere", false, "mkmX", true},
                      CasoOrdinario{"OtroProgramaCheckpoints", true, "mkFmRmTm", true},
                      CasoOrdinario{"OtroProgramaVacuum", true, "mvm", true},
                      CasoOrdinario{"OtroProgramaCambiaEsquema", true, "smsm", true},
                      CasoOrdinario{"OtroProgramaRespalda", true, "mbmb", true},
                      // The log begun anew by the other program, after a checkpoint: the
                      // station cannot vouch for the file, and saves and checkpoints as the
                      // engine alone would.
                      CasoOrdinario{"OtroProgramaGrabaTrasSuCheckpoint", true, "mkmkm", true},
                      CasoOrdinario{"OtroProgramaVacuumTrasSuCheckpoint", true, "mkvm", true}),
    [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
