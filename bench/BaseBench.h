#pragma once
// The surroundings most benches share: Qt offscreen with the fixed time zone,
// benchmark's own arguments taken, and, for most, one SQLite file in a
// temporary folder, filled by the bench and attached as the program's
// connection. A setting the reporter refuses ends the program before any of
// it is made. Whatever connection the bench attached ends with this object,
// at the end of main: a line that misses is measured again when it is printed
// (QZ_BENCH_ESTRICTO=1, RatioReporter), and its benchmarks need the
// connection open until the last line is printed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <functional>
#include <memory>

#include "RatioReporter.h"
#include "platform/data/Ado.h"
#include "platform/data/Clock.h"
#include "platform/services/ClsConexion.h"

class BaseBench {
public:
    // For a bench that makes its own files and attaches them itself.
    BaseBench(int& argc, char** argv) : app_(Aplicacion(argc, argv)) { benchmark::Initialize(&argc, argv); }
    // With the file `archivo`, filled by `llena` and attached as the program's connection.
    BaseBench(int& argc, char** argv, const QString& archivo,
              const std::function<void(qz::ado::Connection&)>& llena)
        : BaseBench(argc, argv) {
        ruta_ = dir_.filePath(archivo);
        conn = qz::ado::Connection::OpenSqlite(ruta_);
        llena(*conn);
        qz::gConexion().Adjuntar(conn, QStringLiteral("SQLITE"), QStringLiteral("BENCH"));
    }
    ~BaseBench() { qz::gConexion().Desconectar(); }
    BaseBench(const BaseBench&) = delete;
    BaseBench& operator=(const BaseBench&) = delete;
    // The SQLite file's full path, for a bench that opens it beside the data layer.
    const QString& Ruta() const { return ruta_; }

private:
    static std::unique_ptr<QApplication> Aplicacion(int& argc, char** argv) {
        // Before anything is made: a refused setting leaves nothing behind.
        if (!RatioReporter::FactorValido()) std::exit(1);
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
        qz::PreparaZonaHoraria();
        return std::make_unique<QApplication>(argc, argv);
    }
    std::unique_ptr<QApplication> app_;
    QTemporaryDir dir_;
    QString ruta_;

public:
    qz::ado::ConnectionPtr conn;  // declared last: closed before its folder goes
};
