// The copy an upgrade makes of an embedded file first, against the check a
// start that fails again makes in its place: whether the newest copy still
// holds the file, page by page, read through the engine. Both on a file of
// about 150 MB whose last saves sit in its log, under the write lock the
// start holds while it does either (another station waits meanwhile, in wall
// time). The start tries every copy of the version, newest first: with three
// copies whose two newest differ in their last page it checks all three. Each
// side checks its work: the copy reads back whole, the check finds that the
// copy holds the file (and that a copy changed in one page does not). Prints
// the check over the copy and the three checks over the copy, each in wall
// and in CPU beside its targets.
#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/data/Ado.h"

namespace {

using qz::ado::Connection;
using qz::ado::ConnectionPtr;

constexpr int kFilas = 37000;      // 4,000 bytes a row: about 150 MB
constexpr int kEnElLog = 200;      // the last saves, still in the log
constexpr double kObjetivo = 0.4;  // the check, well below the copy
constexpr int kCopias = 3;         // copies of the version the start tries

struct Archivo {
    QTemporaryDir carpeta;
    ConnectionPtr conn;
    QString copia;  // made once, for the check
    int hechas = 0;

    QString Ruta() const { return carpeta.filePath(QStringLiteral("GRANDE.db")); }
    QString SinTerminar() const { return Ruta() + QStringLiteral(".copia-sin-terminar"); }
    QString Nombre(int n) {
        return carpeta.filePath(QStringLiteral("GRANDE.copia-%1-%2.db").arg(++hechas).arg(n));
    }
};

Archivo& ElArchivo() {
    static const std::unique_ptr<Archivo> archivo = [] {
        auto a = std::make_unique<Archivo>();
        a->conn = Connection::OpenSqlite(a->Ruta());
        a->conn->Execute(QStringLiteral("CREATE TABLE T (N INTEGER PRIMARY KEY, X BLOB)"));
        a->conn->BeginTrans();
        for (int n = 1; n <= kFilas - kEnElLog; ++n)
            a->conn->Execute(QStringLiteral("INSERT INTO T VALUES (%1, randomblob(4000))").arg(n));
        a->conn->CommitTrans();
        a->conn->Execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        for (int n = kFilas - kEnElLog + 1; n <= kFilas; ++n)
            a->conn->Execute(QStringLiteral("INSERT INTO T VALUES (%1, randomblob(4000))").arg(n));
        // The start's write lock, held while it copies or checks.
        a->conn->BeginTrans();
        a->conn->Execute(QStringLiteral("PRAGMA user_version = 0"));
        a->copia = a->conn->CopySqliteFileTo(a->SinTerminar(), [&](int n) { return a->Nombre(n); });
        return a;
    }();
    return *archivo;
}

int FilasDe(const QString& ruta) {
    ConnectionPtr leida = Connection::OpenSqlite(ruta, false);
    const int filas = leida->Execute(QStringLiteral("SELECT COUNT(*) FROM T"))->Fields(0).Value().toInt();
    leida->Close();
    return filas;
}

// A copy of the copy with the byte at `donde` (from the start, or from the
// end when below 0) changed: read, and another written in its place.
QString Cambiada(const QString& copia, const QString& nombre, qint64 donde) {
    QFile::remove(nombre);
    if (!QFile::copy(copia, nombre)) return QString();
    QFile f(nombre);
    char byte = 0;
    if (!f.open(QIODevice::ReadWrite) || !f.seek(donde < 0 ? f.size() + donde : donde) || !f.getChar(&byte) ||
        !f.seek(f.pos() - 1) || !f.putChar(static_cast<char>(~byte)))
        return QString();
    return nombre;
}

void Copia(benchmark::State& state) {
    Archivo& a = ElArchivo();
    for (auto _ : state) {
        const QString copia = a.conn->CopySqliteFileTo(a.SinTerminar(), [&](int n) { return a.Nombre(n); });
        state.PauseTiming();
        const int filas = FilasDe(copia);
        QFile::remove(copia);
        state.ResumeTiming();
        if (filas != kFilas) return state.SkipWithError("the copy does not hold every row");
    }
}

void Comprueba(benchmark::State& state) {
    Archivo& a = ElArchivo();
    for (auto _ : state)
        if (!a.conn->SqliteCopyHolds(a.copia))
            return state.SkipWithError("the copy was not found to hold the file");
}

// A copy that differs in one page in the middle of the file is told.
void CompruebaDistinta(benchmark::State& state) {
    Archivo& a = ElArchivo();
    const QString distinta =
        Cambiada(a.copia, a.copia + QStringLiteral("-distinta.db"), QFileInfo(a.copia).size() / 2 + 100);
    if (distinta.isEmpty()) return state.SkipWithError("the copy of the copy was not changed");
    for (auto _ : state)
        if (a.conn->SqliteCopyHolds(distinta)) return state.SkipWithError("a changed copy was taken for one");
    QFile::remove(distinta);
}

// The start's tries over the copies of the version, newest first, until one
// holds the file: the two newest differ in their last page, the oldest holds it.
void CompruebaVarias(benchmark::State& state) {
    Archivo& a = ElArchivo();
    QStringList copias;
    for (int n = 1; n < kCopias; ++n)
        copias << Cambiada(a.copia, a.copia + QStringLiteral("-cambiada-%1.db").arg(n), -100 - n);
    copias << a.copia;
    if (copias.contains(QString())) return state.SkipWithError("a copy of the copy was not changed");
    for (auto _ : state) {
        int probadas = 0;
        QString hallada;
        for (const QString& c : copias) {
            ++probadas;
            if (a.conn->SqliteCopyHolds(c)) {
                hallada = c;
                break;
            }
        }
        if (hallada != a.copia || probadas != kCopias)
            return state.SkipWithError("the copies were not told apart");
    }
    for (int n = 0; n < kCopias - 1; ++n) QFile::remove(copias[n]);
}

BENCHMARK(Copia)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Comprueba)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(CompruebaDistinta)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(CompruebaVarias)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!RatioReporter::FactorValido()) return 1;
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("check that the copy holds a 150 MB file / its copy", "Comprueba", "Copia", kObjetivo,
                        kObjetivo);
    const std::string varias = "checks of " + std::to_string(kCopias) +
                               " copies of the version, all but the " +
                               "oldest differing in their last page, until the one that holds it / the copy";
    reporter.PrintRatio(varias.c_str(), "CompruebaVarias", "Copia", kCopias * kObjetivo, kCopias * kObjetivo);
    std::printf("a copy that differs in one page, told in %.1f ms wall (for information)\n",
                reporter.Wall("CompruebaDistinta"));
    return reporter.ExitCode();
}
