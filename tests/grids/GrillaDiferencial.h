#pragma once
// The grid's pages against the query run directly: a grid set up and driven
// as the user does (sort by a heading, search, page moves), each page shown
// compared with the rows "ORDER BY ..., key LIMIT n OFFSET m" gives.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "QzDbGridFixture.h"
#include "common/Teclado.h"
#include "platform/services/ClsUtil.h"

namespace qz::test {
// Turns a walk may take before the test stops it: one that never ends fails.
constexpr int kVueltasMaximas = 3000;

using Fila = std::pair<std::string, std::string>;

struct Orden {
    QString columna;  // "" for the key
    bool descendente = false;
};

class GrillaDiferencial : public QzDbGridFixture {
protected:
    // Each row of `sql` as the grid writes its cells: {the row's own number, its sort value}.
    static std::vector<Fila> Filas(const QString& sql) {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(sql, rs);
        std::vector<Fila> filas;
        for (; !rs->EOF_(); rs->MoveNext())
            filas.emplace_back(gUtil().ValorATexto(rs->Fields(0).Value()).toStdString(),
                               gUtil().ValorATexto(rs->Fields(1).Value()).toStdString());
        return filas;
    }
    // Runs `accion`, clicking "Cancelar carga..." once a walk has taken
    // kVueltasMaximas turns; false when it had to.
    static bool SinParar(QzDbGrid& g, const std::function<void()>& accion) {
        int vueltas = 0;
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            if ((g.Ocupado() || g.ConteoPendiente()) && ++vueltas == kVueltasMaximas) g.CmdCancel->click();
        });
        vigia.start(0);
        accion();
        while (g.ConteoPendiente() && vueltas < kVueltasMaximas) QApplication::processEvents();
        return vueltas < kVueltasMaximas;
    }
    static int Columna(const QzDbGrid& g, const QString& nombre) {
        for (int c = 1; c < g.MsFlexGrid->Cols(); ++c)
            if (g.MsFlexGrid->TextMatrix(0, c).compare(nombre, Qt::CaseInsensitive) == 0) return c;
        return -1;
    }
    // The page shown: {the row's own number, its value in column `orden`}
    // of each row (the blank row of an empty page aside).
    static std::vector<Fila> Pagina(const QzDbGrid& g, const QString& propia, const QString& orden) {
        const int k = Columna(g, propia), o = Columna(g, orden);
        std::vector<Fila> filas;
        for (int r = 1; r < g.MsFlexGrid->Rows(); ++r) {
            if (g.MsFlexGrid->TextMatrix(r, 0).isEmpty()) continue;
            filas.emplace_back(g.MsFlexGrid->TextMatrix(r, k).toStdString(),
                               g.MsFlexGrid->TextMatrix(r, o).toStdString());
        }
        return filas;
    }
    // The grid sorted as `orden` says, by clicking its heading as the user does.
    static void Ordena(QzDbGrid& g, const Orden& orden, const QString& clave) {
        if (orden.columna.isEmpty() && !orden.descendente) return;
        g.MsFlexGrid->SetCol(Columna(g, orden.columna.isEmpty() ? clave : orden.columna));
        (orden.descendente ? g.ImgOrdenDesc : g.ImgOrdenAsc)->click();
    }
    static void Busca(QzDbGrid& g, const QString& campo, const QString& texto) {
        g.CboFiltroCampo->setCurrentIndex(g.CboFiltroCampo->findText(campo));
        g.txtBuscar->setText(texto);
        QTest::keyClick(g.txtBuscar, Qt::Key_Return);
    }
    // The pages `paginas` (1-based, any order) hold the query's rows of that
    // page: in key order the same rows in the same order; in another, the
    // same sort values in the same order and the same rows.
    static void ComparaPaginas(QzDbGrid& g, const std::vector<Fila>& esperadas, long pagesize,
                               const Orden& orden, const std::vector<int>& paginas) {
        const long total = static_cast<long>(esperadas.size());
        ASSERT_EQ(g.TotalRegistros(), total);
        for (int p : paginas) {
            g.CargarPagina(p);
            // Nobody changed the table: no page makes the grid count again.
            EXPECT_EQ(g.TotalRegistros(), total) << "page " << p;
            const auto desde = std::min<size_t>(esperadas.size(), static_cast<size_t>((p - 1) * pagesize));
            const auto hasta = std::min<size_t>(esperadas.size(), desde + static_cast<size_t>(pagesize));
            std::vector<Fila> quiere(esperadas.begin() + static_cast<long>(desde),
                                     esperadas.begin() + static_cast<long>(hasta));
            std::vector<Fila> tiene = Pagina(g, "Fila", orden.columna.isEmpty() ? "Fila" : orden.columna);
            if (orden.columna.isEmpty()) {
                EXPECT_EQ(tiene, quiere) << "page " << p;
                continue;
            }
            std::vector<std::string> ordenQuiere, ordenTiene;
            for (const auto& f : quiere) ordenQuiere.push_back(f.second);
            for (const auto& f : tiene) ordenTiene.push_back(f.second);
            EXPECT_EQ(ordenTiene, ordenQuiere) << "page " << p;
            std::sort(quiere.begin(), quiere.end());
            std::sort(tiene.begin(), tiene.end());
            EXPECT_EQ(tiene, quiere) << "page " << p;
        }
    }
    // Every page, first to last: each key the query gives shows once.
    static void CadaFilaUnaVez(QzDbGrid& g, const QStringList& claves, const QString& clave) {
        std::map<std::string, int> vistas;
        for (int p = 1; p <= g.UltimaPagina(); ++p) {
            g.CargarPagina(p);
            for (const auto& f : Pagina(g, clave, clave)) ++vistas[f.first];
        }
        for (const QString& k : claves) {
            EXPECT_EQ(vistas[k.toStdString()], 1) << "row " << k.toStdString();
        }
        for (const auto& [k, n] : vistas) {
            EXPECT_LE(n, 1) << "row " << k;
        }
    }
};

}  // namespace qz::test
