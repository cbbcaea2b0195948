#pragma once
// A fresh temporary folder per fixture, with SQLite database files in it.
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "platform/data/Ado.h"

namespace qz::test {

class TempFolder {
public:
    TempFolder();
    QString Path() const { return dir_.path(); }
    QString File(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

// An open connection on an empty SQLite file in its own temporary folder.
struct TempDb {
    TempFolder folder;
    ado::ConnectionPtr conn;
    explicit TempDb(const QString& name = QStringLiteral("TEST"));
    // Runs a script of statements, failing the test on a refusal.
    void Exec(const QString& sql);
};

// A fresh SQLite file at `ruta` holding the program's schema (demo rows on
// request), opened; gConexion is not touched.
ado::ConnectionPtr CopiaBaseDelPrograma(const QString& ruta, bool withDemoRows = false);

// Points gConexion at a fresh SQLite file holding the program's schema (no demo rows).
struct ProgramDb {
    TempFolder folder;
    explicit ProgramDb(bool withDemoRows = false);
    ~ProgramDb();
};

}  // namespace qz::test
