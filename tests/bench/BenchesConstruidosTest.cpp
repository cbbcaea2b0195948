// The benches as built, run as a user runs them: a target factor that is no
// factor is refused before anything is made or measured, and leaves nothing
// in the temporary folder; a machine without valgrind skips the one line
// that needs it, says why, and the run does not fail for it. In a build
// folder without the benches (the sanitizer build's) there is nothing to run.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include "common/TempDb.h"

namespace qz::test {
namespace {

// The benches of this build folder, beside the test programs' bin/.
QStringList Benches() {
    QDir carpeta(QCoreApplication::applicationDirPath() + QStringLiteral("/../bench"));
    QStringList benches;
    for (const QString& nombre :
         carpeta.entryList({QStringLiteral("*Bench")}, QDir::Files | QDir::Executable))
        benches << carpeta.filePath(nombre);
    return benches;
}

struct Corrida {
    bool termino = false;
    int salida = -1;
    QString salidaEstandar, errores;
};

// Runs `bench` with `variables` set in its environment, its temporary folder
// `temporal`; gives up after `segundos`.
Corrida Corre(const QString& bench, const QStringList& argumentos, const QString& temporal,
              const QList<QPair<QString, QString>>& variables, int segundos) {
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("TMPDIR"), temporal);
    entorno.remove(QStringLiteral("QZ_BENCH_ESTRICTO"));
    for (const auto& [nombre, valor] : variables) entorno.insert(nombre, valor);
    QProcess proceso;
    proceso.setProcessEnvironment(entorno);
    proceso.start(bench, argumentos);
    Corrida c;
    c.termino = proceso.waitForFinished(segundos * 1000);
    if (!c.termino) {
        proceso.kill();
        proceso.waitForFinished();
    }
    c.salida = proceso.exitStatus() == QProcess::NormalExit ? proceso.exitCode() : -1;
    c.salidaEstandar = QString::fromUtf8(proceso.readAllStandardOutput());
    c.errores = QString::fromUtf8(proceso.readAllStandardError());
    return c;
}

class FactorRechazado : public testing::TestWithParam<const char*> {};

TEST_P(FactorRechazado, EveryBenchRefusesItBeforeAnyWorkAndLeavesNothing) {
    const QStringList benches = Benches();
    if (benches.isEmpty()) GTEST_SKIP() << "this build folder has no benches (QZ_BUILD_BENCH=OFF)";
    for (const QString& bench : benches) {
        SCOPED_TRACE(bench.toStdString());
        TempFolder temporal;
        const Corrida c =
            Corre(bench, {}, temporal.Path(),
                  {{QStringLiteral("QZ_BENCH_FACTOR_METAS"), QString::fromUtf8(GetParam())}}, 20);
        ASSERT_TRUE(c.termino) << "still running after 20 s: it went on to its work";
        EXPECT_EQ(c.salida, 1);
        EXPECT_TRUE(
            c.errores.contains(QStringLiteral("QZ_BENCH_FACTOR_METAS=%1 is no factor").arg(GetParam())))
            << c.errores.toStdString();
        EXPECT_TRUE(c.salidaEstandar.isEmpty()) << c.salidaEstandar.toStdString();
        EXPECT_TRUE(QDir(temporal.Path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            << QDir(temporal.Path())
                   .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                   .join(u' ')
                   .toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, FactorRechazado, testing::Values("x", "-1", "0"),
                         [](const testing::TestParamInfo<const char*>& i) {
                             return std::string(i.index == 0 ? "Letra" : i.index == 1 ? "Negativo" : "Cero");
                         });

// PATH without valgrind: the instruction-count line says it was skipped and
// why; no figure reads nan and the run ends as its other lines say.
TEST(BenchSinValgrind, TheInstructionLineIsSkippedWithItsReasonAndTheRunGoesOn) {
    const QString bench = QCoreApplication::applicationDirPath() + QStringLiteral("/../bench/DataLayerBench");
    if (!QFileInfo::exists(bench)) GTEST_SKIP() << "this build folder has no benches (QZ_BUILD_BENCH=OFF)";
    TempFolder temporal, vacia;
    const Corrida c = Corre(bench, {QStringLiteral("--benchmark_min_time=0.01")}, temporal.Path(),
                            {{QStringLiteral("PATH"), vacia.Path()}}, 120);
    ASSERT_TRUE(c.termino);
    EXPECT_EQ(c.salida, 0) << c.salidaEstandar.toStdString() << c.errores.toStdString();
    EXPECT_TRUE(c.salidaEstandar.contains(
        QStringLiteral("the same in instructions (callgrind): skipped (valgrind is not installed")))
        << c.salidaEstandar.toStdString();
    EXPECT_FALSE(c.salidaEstandar.contains(QStringLiteral("nan"))) << c.salidaEstandar.toStdString();
    EXPECT_FALSE(c.salidaEstandar.contains(QStringLiteral("FAILED"))) << c.salidaEstandar.toStdString();
    EXPECT_TRUE(QDir(temporal.Path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

}  // namespace
}  // namespace qz::test
