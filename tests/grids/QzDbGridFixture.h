#pragma once
// A data grid on a real SQLite file: the main connection is pointed at a
// fresh database holding table T (ID, Codigo, Nombre, Fecha); every message
// box must be scripted.
#include <QApplication>
#include <QSignalBlocker>
#include <QStringList>
#include <functional>
#include <memory>

#include "TablaGrillaFixture.h"
#include "grids/QzDbGrid.h"
#include "grids/QzDbGridPropiedades.h"
#include "platform/controls/FlexGrid.h"
#include "platform/data/Ado.h"
#include "platform/services/ClsConexion.h"

namespace qz::test {

class QzDbGridFixture : public TablaGrillaFixture {
protected:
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

    // The first column of every row of `sql`, run directly: the keys the pages must show, in order.
    static QStringList Claves(const QString& sql) {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(sql, rs);
        QStringList claves;
        for (; !rs->EOF_(); rs->MoveNext()) claves << rs->Fields(0).Text();
        return claves;
    }

    // Every statement the grid sends meanwhile.
    QStringList Sentencias(const std::function<void()>& accion) {
        QStringList sentencias;
        db.conn->SetStatementTrace([&](const QString& s) { sentencias << s; });
        accion();
        db.conn->SetStatementTrace({});
        return sentencias;
    }
    // The rows counted meanwhile: every count of the grid's (the engine's, a walk's step) reads COUNT.
    bool Cuenta(const std::function<void()>& accion) {
        return Sentencias(accion)
            .join(QLatin1Char('\n'))
            .contains(QStringLiteral("COUNT("), Qt::CaseInsensitive);
    }
    // Turns the event loop until the count going on has arrived, or long
    // past any walk's time: a count that never arrives fails the checks after.
    static void Llega(QzDbGrid& g) {
        for (int i = 0; i < 100000 && g.ConteoPendiente(); ++i) QApplication::processEvents();
    }

    // The background of cell (r, c), the current cell left where it was.
    static long ColorDeCelda(FlexGrid& g, int r, int c) {
        const QSignalBlocker b(&g);
        const int r0 = g.Row(), c0 = g.Col();
        g.SetRow(r);
        g.SetCol(c);
        const long color = g.CellBackColor();
        g.SetRow(r0);
        g.SetCol(c0);
        return color;
    }
    // The colour a search marks a cell with: RGB(192,232,232).
    static constexpr long kColorEncontrado = 0xE8E8C0;

    // The texts of a column from row 1 down.
    static QStringList Columna(const QzDbGrid& g, int c) {
        QStringList textos;
        for (int r = 1; r < g.MsFlexGrid->Rows(); ++r) textos << g.MsFlexGrid->TextMatrix(r, c);
        return textos;
    }
};

}  // namespace qz::test
