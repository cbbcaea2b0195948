#pragma once
// The main connection pointed at a fresh SQLite file holding table T (ID,
// Codigo, Nombre, Fecha), the table the data grid's tests page through;
// every message box must be scripted.
#include <gtest/gtest.h>

#include <QStringList>

#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "platform/services/ClsConexion.h"

namespace qz::test {

class TablaGrillaFixture : public ::testing::Test {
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

    static QStringList Numeros(int desde, int hasta) {
        QStringList n;
        for (int i = desde; i <= hasta; ++i) n << QString::number(i);
        return n;
    }

    TempDb db;
    ScopedDialogs dialogs;
};

}  // namespace qz::test
