#include "common/TempDb.h"

#include <gtest/gtest.h>

#include <QFile>
#include <map>

#include "platform/services/ClsConexion.h"
#include "startup/BaseEmbebida.h"

namespace qz::test {

TempFolder::TempFolder() {
    EXPECT_TRUE(dir_.isValid());
}

TempDb::TempDb(const QString& name)
    : conn(ado::Connection::OpenSqlite(folder.File(name + QStringLiteral(".db")))) {}

void TempDb::Exec(const QString& sql) {
    try {
        conn->Execute(sql);
    } catch (const VbError& e) {
        ADD_FAILURE() << "refused: " << sql.toStdString() << "\n" << e.Description.toStdString();
    }
}

namespace {

// The program's schema is made once per test process and copied for each test:
// running its scripts took most of a short test's time. The path goes into the
// environment, so the test program's children (kill and two-station tests)
// copy the parent's file instead of making their own.
QString Plantilla(bool withDemoRows) {
    static TempFolder carpeta;
    static std::map<bool, QString> hechas;
    auto hecha = hechas.find(withDemoRows);
    if (hecha != hechas.end()) return hecha->second;
    const char* variable = withDemoRows ? "QZ_PRUEBA_PLANTILLA_DEMO" : "QZ_PRUEBA_PLANTILLA_VACIA";
    const QString heredada = qEnvironmentVariable(variable);
    if (!heredada.isEmpty() && QFile::exists(heredada)) return hechas[withDemoRows] = heredada;
    const QString ruta = carpeta.File(withDemoRows ? QStringLiteral("DEMO.db") : QStringLiteral("VACIA.db"));
    {
        auto conn = ado::Connection::OpenSqlite(ruta);
        PreparaBaseEmbebida(*conn, withDemoRows);
        conn->Close();  // the last close folds the write-ahead log into the file
    }
    qputenv(variable, ruta.toUtf8());
    return hechas[withDemoRows] = ruta;
}

}  // namespace

ado::ConnectionPtr CopiaBaseDelPrograma(const QString& ruta, bool withDemoRows) {
    EXPECT_TRUE(QFile::copy(Plantilla(withDemoRows), ruta));
    return ado::Connection::OpenSqlite(ruta);
}

ProgramDb::ProgramDb(bool withDemoRows) {
    auto conn = CopiaBaseDelPrograma(folder.File(QStringLiteral("TEST.db")), withDemoRows);
    gConexion().Desconectar();
    gConexion().Adjuntar(conn, QStringLiteral("SQLITE"), QStringLiteral("TEST"));
    gConexion().Usuario = QStringLiteral("tester");
    gConexion().CarpetaDatos = folder.Path();
}

ProgramDb::~ProgramDb() {
    gConexion().Desconectar();
}

}  // namespace qz::test
