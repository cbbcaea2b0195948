// What a statement of the schema scripts makes, as the embedded file's upgrade
// reads it: the kind, the name and each column's definition as written.
#include <gtest/gtest.h>

#include "platform/data/SqlSchemaStatement.h"

namespace qz::sql {
namespace {

// One parameter case: the statement text, and the kind, object name and column definitions it
// should read as; nombre also names the test.
struct Caso {
    const char* nombre;
    const char* sentencia;
    SchemaStatement::Kind kind;
    // Empty for the K::Other cases, where the statement names no object that the upgrade reads.
    const char* objeto;
    // Only the Table and Columns cases expect any; in the Table case the CONSTRAINT and UNIQUE
    // lines are absent, so table constraints do not count as columns.
    QStringList columnas;
};

// gtest calls this to print a failing parameter, so a report shows the case name rather than the
// struct's bytes.
void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nombre;
}

class LeeSentencia : public ::testing::TestWithParam<Caso> {};

TEST_P(LeeSentencia, ClaseNombreYColumnas) {
    const SchemaStatement s = ReadSchemaStatement(QString::fromUtf8(GetParam().sentencia));
    EXPECT_EQ(s.kind, GetParam().kind);
    EXPECT_EQ(s.name, QString::fromUtf8(GetParam().objeto));
    EXPECT_EQ(s.columns, GetParam().columnas);
    // Each column kept must also give ColumnNameOf a non-empty name, including the bracketed
    // "[DESC]" one.
    for (const QString& c : s.columns) EXPECT_FALSE(ColumnNameOf(c).isEmpty()) << c.toStdString();
}

using K = SchemaStatement::Kind;
// The last lambda makes each nombre a test-name suffix, so the names must stay unique and be valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Sentencias, LeeSentencia,
    ::testing::Values(
        Caso{"Tabla",
             "-- a comment\nCREATE TABLE V_MV_DIARIOS (\n    ID INT IDENTITY(1,1) PRIMARY KEY,\n"
             "    IMPORTE DECIMAL(18, 4) NULL DEFAULT (0),\n    [DESC] NVARCHAR(10) NULL,\n"
             "    CONSTRAINT PK_X PRIMARY KEY (ID),\n    UNIQUE (IMPORTE)\n)",
             K::Table,
             "V_MV_DIARIOS",
             {"ID INT IDENTITY(1,1) PRIMARY KEY", "IMPORTE DECIMAL(18, 4) NULL DEFAULT (0)",
              "[DESC] NVARCHAR(10) NULL"}},
        Caso{"ColumnasAgregadas",
             "ALTER TABLE V_MA_ARTICULOS ADD\n    TASAIVA FLOAT NULL DEFAULT 0,\n    USALOTE BIT NOT NULL "
             "DEFAULT 0;",
             K::Columns,
             "V_MA_ARTICULOS",
             {"TASAIVA FLOAT NULL DEFAULT 0", "USALOTE BIT NOT NULL DEFAULT 0"}},
        Caso{"IndiceUnico", "CREATE UNIQUE INDEX UX_A ON T (A, B)", K::Index, "UX_A", {}},
        Caso{"Indice", "create index IX_B on T (B)", K::Index, "IX_B", {}},
        Caso{"Vista", "CREATE VIEW VT_X AS SELECT A, B FROM T", K::View, "VT_X", {}},
        Caso{"VistaQuitada", "DROP VIEW VT_X", K::DropView, "VT_X", {}},
        Caso{"Disparador", "CREATE TRIGGER FMT_T ON T FOR INSERT AS SELECT 1", K::Trigger, "FMT_T", {}},
        Caso{"Filas", "INSERT INTO T (A) VALUES (1)", K::Other, "", {}},
        Caso{"OtraAlteracion", "ALTER TABLE T DROP COLUMN A", K::Other, "", {}}),
    [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace qz::sql
