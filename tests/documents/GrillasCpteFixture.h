#pragma once
// A program database, an engine instance and the line grids of a document
// window (32 columns, header row 0) for the grid methods.
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "common/TempDb.h"
#include "documents/ClsCmnCptes.h"
#include "platform/controls/FlexGrid.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/LiteralesSQL.h"

namespace qz::test {

class GrillasCpteTest : public ::testing::Test {
protected:
    // A grid whose data rows hold the given cells: {column, text} per row.
    static std::unique_ptr<FlexGrid> Grilla(const std::vector<std::vector<std::pair<int, QString>>>& filas,
                                            int columnas = 32) {
        auto g = std::make_unique<FlexGrid>();
        g->SetCols(columnas);
        g->SetRows(static_cast<int>(filas.size()) + 1);
        g->SetTextMatrix(0, 0, QStringLiteral("Código"));
        for (std::size_t r = 0; r < filas.size(); ++r)
            for (const auto& [c, texto] : filas[r]) g->SetTextMatrix(static_cast<int>(r) + 1, c, texto);
        return g;
    }
    // A grid of codes in column 0 only.
    static std::unique_ptr<FlexGrid> Codigos(const QStringList& codigos) {
        std::vector<std::vector<std::pair<int, QString>>> filas;
        for (const QString& c : codigos) filas.push_back({{0, c}});
        return Grilla(filas);
    }
    static long Color(FlexGrid& g, int r, int c) {
        g.SetRow(r);
        g.SetCol(c);
        return g.CellBackColor();
    }
    static void Exec(const QString& sql) { gConexion().EjecutarSQL(sql); }

    ProgramDb db;
    const ClsCmnCptes m;
};

}  // namespace qz::test
