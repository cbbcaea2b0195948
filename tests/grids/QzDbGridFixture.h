#pragma once
// A data grid on a real SQLite file: the main connection is pointed at a
// fresh database holding table T (ID, Codigo, Nombre, Fecha); every message
// box must be scripted.
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "grids/QzDbGrid.h"
#include "grids/QzDbGridPropiedades.h"
#include "platform/services/ClsConexion.h"
#include "platform/controls/FlexGrid.h"

namespace qz::test {

class QzDbGridFixture : public ::testing::Test {
protected:
    void SetUp() override {
        gConexion().Desconectar();
        gConexion().ProveedorDatos.clear();
        gConexion().Adjuntar(db.conn, QStringLiteral("SQLITE"), QStringLiteral("TEST"));
        db.Exec(QStringLiteral(
            "CREATE TABLE T (ID INT PRIMARY KEY, Codigo NVARCHAR(20), Nombre NVARCHAR(60), Fecha DATETIME)"));
    }
    void TearDown() override { gConexion().Desconectar(); }

    // Rows desde..hasta: Codigo "C0001", Nombre "Nombre i", Fecha the i-th day of 2024 (within January).
    void Filas(int desde, int hasta, const QString& tabla = QStringLiteral("T")) {
        QString lote = QStringLiteral("BEGIN TRANSACTION\r");
        for (int i = desde; i <= hasta; ++i)
            lote += QStringLiteral("INSERT INTO %1 VALUES (%2, 'C%3', 'Nombre %2', '2024-01-%4')\r")
                        .arg(tabla)
                        .arg(i)
                        .arg(i, 4, 10, QLatin1Char('0'))
                        .arg((i - 1) % 28 + 1, 2, 10, QLatin1Char('0'));
        db.Exec(lote + QStringLiteral("COMMIT TRANSACTION"));
    }

    // A grid as the equipment master sets one up: its empty bag, then key, size and SQL.
    std::unique_ptr<QzDbGrid> Grilla(const QString& sql, long pagesize, bool cargar = true) {
        auto g = std::make_unique<QzDbGrid>();
        g->ReadProperties(BolsaPropiedades());
        g->SetPrimaryKey(QStringLiteral("ID"));
        g->SetPagesize(pagesize);
        g->SetSQL(sql);
        if (cargar) g->LoadQzDBGrid();
        return g;
    }

    // The texts of a column from row 1 down.
    static QStringList Columna(const QzDbGrid& g, int c) {
        QStringList textos;
        for (int r = 1; r < g.MsFlexGrid->Rows(); ++r) textos << g.MsFlexGrid->TextMatrix(r, c);
        return textos;
    }

    static QStringList Numeros(int desde, int hasta) {
        QStringList n;
        for (int i = desde; i <= hasta; ++i) n << QString::number(i);
        return n;
    }

    TempDb db;
    ScopedDialogs dialogs;
};

}  // namespace qz::test
