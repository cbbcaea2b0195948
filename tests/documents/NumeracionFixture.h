#pragma once
// A fresh program database for the numbering module, the statements it sends
// (as text, through the connection's trace) and the boxes it shows.
#include <gtest/gtest.h>

#include <QStringList>
#include <ostream>

#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "common/TextoLegible.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/Globales.h"

namespace qz::test {

inline QString Lit(const QString& v) {
    return TextoSQL(v);
}

// A book of one letter; a Null number is written as "NULL".
struct Libro {
    QString codigo;
    int talonario = 1;
    QString letras = QStringLiteral("A");
    QString letra = QStringLiteral("A");
    QString sucursal = QStringLiteral("1");
    QString ultimo = QStringLiteral("5");
    QString hasta = QStringLiteral("100");
    QString unegocio = QStringLiteral("   1");
    QString aSucursal = QString();  // A_SUC_DEFAULT when the letter is not A
    int modifica = 0;
};

class NumeracionTest : public ::testing::Test {
protected:
    NumeracionTest() : usuario_(gUsuario) {
        gUsuario = QStringLiteral("tester");
        gConexion().Conexion()->SetStatementTrace([this](const QString& sql) { enviadas << sql; });
    }
    ~NumeracionTest() override {
        if (gConexion().Conexion()) gConexion().Conexion()->SetStatementTrace({});
        gUsuario = usuario_;
    }

    static void Exec(const QString& sql) { gConexion().EjecutarSQL(sql); }

    void Guarda(const Libro& l) {
        const QString L = l.letra;
        QString columnas = QStringLiteral(
                               "CODIGO,TALONARIO,UNEGOCIO,LETRAS,MODIFICANUMERACION,%1_SUC_DEFAULT,"
                               "%1_NRO_DESDE,%1_NRO_HASTA,%1_ULTIMO_NRO")
                               .arg(L);
        QString valores =
            QStringLiteral("%1,%2,%3,%4,%5,%6,1,%7,%8")
                .arg(Lit(l.codigo))
                .arg(l.talonario)
                .arg(Lit(l.unegocio), l.letras.isNull() ? QStringLiteral("NULL") : Lit(l.letras))
                .arg(l.modifica)
                .arg(l.sucursal, l.hasta, l.ultimo);
        if (!l.aSucursal.isEmpty()) {
            columnas += QStringLiteral(",A_SUC_DEFAULT");
            valores += QStringLiteral(",") + l.aSucursal;
        }
        Exec(QStringLiteral("INSERT INTO V_TA_CPTE (%1) VALUES (%2)").arg(columnas, valores));
        enviadas.clear();
    }

    // The statements sent since the last call.
    QStringList Enviadas() { return std::exchange(enviadas, {}); }

    // Runs a statement the code sent on this database and gives one column of
    // the rows it reads ("" for Null), in order; the run itself is not traced.
    // Reads without an order of their own come reversed, so an order the
    // statement lacks cannot pass for one it has.
    QStringList Lee(const QString& sql, const QString& columna) {
        const QStringList previas = enviadas;
        auto& base = gConexion().Conexion()->backend();
        base.Run(QStringLiteral("PRAGMA reverse_unordered_selects = ON"));
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(sql, rs);
        QStringList valores;
        for (; rs && !rs->EOF_(); rs->MoveNext()) valores << rs->Fields(columna).Text();
        base.Run(QStringLiteral("PRAGMA reverse_unordered_selects = OFF"));
        enviadas = previas;
        return valores;
    }

    ProgramDb db;
    ScopedDialogs boxes;
    QStringList enviadas;

private:
    QString usuario_;
};

}  // namespace qz::test
