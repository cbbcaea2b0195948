#pragma once
// What the benches of the document load share: the article master (each
// article on a price list that includes VAT), the document grids laid out
// empty, the statements one load sends, the CPU per line of a size's load, and
// a dialog service that counts the boxes a load shows: the load reports every
// failure in a box, so a load that showed one did not do its work. An includer
// includes documents/, platform/controls/, platform/data/ and
// platform/services/ headers itself (the bench's libraries are read from its
// own includes).
#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "documents/ColumnasGrillasCpte.h"
#include "platform/controls/FlexGrid.h"
#include "platform/data/Ado.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"

namespace carga {

inline QString Articulo(int i) {
    return QStringLiteral("ART-%1").arg(i, 5, 10, QLatin1Char('0'));
}

inline QString Descripcion(int i) {
    return QStringLiteral("Artículo %1").arg(i);
}

// Articles 1 to `articulos`, each priced 12.1 (VAT included) on list 1; with lots.
inline void LlenaArticulos(qz::ado::Connection& conn, int articulos) {
    conn.Execute(
        QStringLiteral("INSERT INTO V_TA_LISTAS_PRECIOS (IDLISTA,TIPOLISTA,CONIVA) VALUES ('   1','V',1)"));
    for (int i = 1; i <= articulos; ++i) {
        conn.ExecuteParams(
            QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO,DESCRIPCION,IDTIPO,IDUNIDAD,"
                           "USASERIE,USALOTE,TASAIVA) VALUES (?,?,'   1','UN',0,1,21)"),
            {Articulo(i), Descripcion(i)});
        conn.ExecuteParams(
            QStringLiteral("INSERT INTO V_MA_PRECIOS (IDLISTA,TIPOLISTA,IDARTICULO,IDUNIDAD,PRECIO) "
                           "VALUES ('   1','V',?,'UN',12.1)"),
            {Articulo(i)});
    }
}

struct Grillas {
    qz::FlexGrid tareas, articulos, otros;
    Grillas() {
        tareas.SetCols(qz::coltar::kColumnas);
        articulos.SetCols(qz::colart::kColumnas);
        otros.SetCols(qz::coloc::kColumnas);
    }
    void Vacia() {
        for (qz::FlexGrid* g : {&tareas, &articulos, &otros}) {
            g->SetRows(2);
            g->Clear();
        }
    }
};

// One column of the articles grid and what each loaded line (1 on) must show
// there: a text, or a number (read back as the grid's numbers are, whatever
// the locale writes).
struct Columna {
    int columna;
    std::function<QString(int linea)> texto;
    std::function<double(int linea)> numero = {};
};

// Whether the articles grid holds lines 1 to `lineas` in rows 1 to `lineas`,
// each column as `columnas` says, and one empty row after them. The first
// difference goes to standard error.
inline bool Revisa(const qz::FlexGrid& g, int lineas, const std::vector<Columna>& columnas) {
    if (g.Rows() != lineas + 2) {
        std::fprintf(stderr, "the articles grid has %d rows, not %d\n", g.Rows(), lineas + 2);
        return false;
    }
    for (int fila = 1; fila <= lineas + 1; ++fila)
        for (const Columna& c : columnas) {
            const QString hay = g.TextMatrix(fila, c.columna);
            const bool numero = fila <= lineas && c.numero;
            const QString esperado = fila > lineas ? QString()
                                     : numero      ? QString::number(c.numero(fila))
                                                   : c.texto(fila);
            if (numero ? qz::gUtil().TextoADoble(hay) == c.numero(fila) : hay == esperado) continue;
            std::fprintf(stderr, "row %d, column %d: \"%s\", not \"%s\"\n", fila, c.columna, qPrintable(hay),
                         qPrintable(esperado));
            return false;
        }
    return true;
}

// Counts the boxes shown while it is installed and answers each as a user who
// gives up would (Abort, or the box's first button). The first box's text goes
// to standard error, so a failed figure says why.
class CuentaCajas : public qz::DialogService {
public:
    int MsgBox(const QString& text, int style, const QString& title) override {
        if (cajas++ == 0)
            std::fprintf(stderr, "a box was shown: %s: %s\n", qPrintable(title), qPrintable(text));
        return (style & 7) == qz::vbAbortRetryIgnore ? qz::vbAbort : qz::vbOK;
    }
    QString InputBox(const QString&, const QString&, const QString&) override { return {}; }
    int ShowModal(QObject&) override { return 0; }
    bool PideLogin(qz::SolicitudLogin&) override { return false; }
    QString Busca(const qz::SolicitudBusqueda&) override { return {}; }
    int cajas = 0;
};

// Installs a CuentaCajas for the life of the object.
class Cajas {
public:
    Cajas() {
        auto propio = std::make_unique<CuentaCajas>();
        cuenta_ = propio.get();
        anterior_ = qz::SetDialogService(std::move(propio));
    }
    ~Cajas() { qz::SetDialogService(std::move(anterior_)); }
    Cajas(const Cajas&) = delete;
    Cajas& operator=(const Cajas&) = delete;
    int Mostradas() const { return cuenta_->cajas; }

private:
    CuentaCajas* cuenta_;
    std::unique_ptr<qz::DialogService> anterior_;
};

// The statements `carga` sends, as sent.
template <typename F>
QStringList Enviadas(F&& carga) {
    QStringList enviadas;
    qz::gConexion().Conexion()->SetStatementTrace([&](const QString& sql) { enviadas << sql; });
    carga();
    qz::gConexion().Conexion()->SetStatementTrace({});
    return enviadas;
}

// CPU milliseconds per line of a load of `lineas` lines; nan (and a failing
// exit) when it did not run.
inline double CpuPorLinea(RatioReporter& r, const std::string& nombre, int lineas) {
    return r.Cpu(nombre) / lineas;
}

// "what = F CPU (target <= T: met)" for a CPU figure the caller works out
// from benchmarks `nombres` (measured again first when it misses, under
// QZ_BENCH_ESTRICTO=1).
inline void ImprimeMeta(RatioReporter& r, const std::vector<std::string>& nombres, const char* que,
                        const std::function<double()>& cpu, double meta) {
    r.MideDeNuevo(nombres, [&] { return RatioReporter::Cumple(cpu(), meta); });
    const double figura = cpu();
    std::printf("%s = %.2f CPU (target <= %.2f: %s)\n", que, figura, RatioReporter::Meta(meta),
                RatioReporter::Verdict(figura, meta));
}

}  // namespace carga
