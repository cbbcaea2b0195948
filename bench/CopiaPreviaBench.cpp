// The copy an upgrade makes of an embedded file first, against the check a
// start that fails again makes in its place: whether the newest copy still
// holds the file, page by page, read through the engine. Both on a file of
// about 150 MB whose last saves sit in its log, under the write lock the
// start holds while it does either (another station waits meanwhile). Each
// side checks its work: the copy reads back whole, the check finds that the
// copy holds the file (and that one changed page is told). Prints the check
// over the copy, wall and CPU, beside its target.
#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "platform/data/Ado.h"

namespace {

using qz::ado::Connection;
using qz::ado::ConnectionPtr;

constexpr int kFilas = 37000;      // 4,000 bytes a row: about 150 MB
constexpr int kEnElLog = 200;      // the last saves, still in the log
constexpr double kObjetivo = 0.4;  // the check, well below the copy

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
    const QString distinta = a.copia + QStringLiteral("-distinta.db");
    QFile::remove(distinta);
    if (!QFile::copy(a.copia, distinta)) return state.SkipWithError("no copy of the copy");
    {
        QFile f(distinta);
        if (!f.open(QIODevice::ReadWrite) || !f.seek(f.size() / 2 + 100) || f.write("x", 1) != 1)
            return state.SkipWithError("the copy of the copy was not changed");
    }
    for (auto _ : state)
        if (a.conn->SqliteCopyHolds(distinta)) return state.SkipWithError("a changed copy was taken for one");
    QFile::remove(distinta);
}

BENCHMARK(Copia)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Comprueba)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(CompruebaDistinta)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("check that the copy holds a 150 MB file / its copy", "Comprueba", "Copia",
                        kObjetivo);
    std::printf("a copy that differs in one page, told in %.1f ms wall (for information)\n",
                reporter.Wall("CompruebaDistinta"));
    return reporter.ExitCode();
}
