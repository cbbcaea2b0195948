// The data grid on the embedded engine at 250,000, 500,000, 1,000,000 and
// 2,000,000 rows, 100 rows a page, in key order: its opening until the window
// answers a click made right after it (column probe, the count as far as the
// first page needs it, first page shown, and whatever the event loop runs
// before that click: the rest of the count, or its first step), the first page
// alone, the first jump to the middle page (through the page list) and to the
// last page (its button), each just after an opening whose full count has
// arrived, and the time until the full count arrives. Prints, at 2,000,000
// rows, the opening in time (target <= 150 ms) and against the first page
// (target <= 10x), the first jump to the middle page against a page (target
// <= 10x), the first jump to the last page against the first page (target
// <= 3x); then a growth line: each figure at twice the rows over the same at
// half. The pages read by the grid's model alone are kept at 2,000,000 rows;
// the same pages by the server's NOT IN statement and by an OFFSET, for
// comparison, at 250,000.
#include <benchmark/benchmark.h>

#include "BaseBench.h"
#include "RatioReporter.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "grids/QzDbGrid.h"
#include "grids/QzDbGridModelo.h"
#include "grids/QzDbGridPropiedades.h"
#include "platform/controls/FlexGrid.h"
#include "platform/data/Ado.h"
#include "platform/data/Clock.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/Dialogs.h"

namespace {

constexpr int kTamano = 100;
const std::vector<int> kFilas = {250000, 500000, 1000000, 2000000};

QString Tabla(int filas) {
    return QStringLiteral("T%1").arg(filas);
}

QString Consulta(int filas) {
    return QStringLiteral("SELECT * FROM ") + Tabla(filas);
}

std::string Nombre(const char* que, int filas) {
    return std::string(que) + "/" + std::to_string(filas);
}

// Each table filled by one statement of the engine: rows 1 to n.
void Llena(qz::ado::Connection& conn) {
    for (int filas : kFilas) {
        conn.Execute(QStringLiteral("CREATE TABLE %1 (ID INT PRIMARY KEY, Codigo NVARCHAR(20), "
                                    "Nombre NVARCHAR(60), Importe MONEY, Fecha DATETIME)")
                         .arg(Tabla(filas)));
        conn.Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                    "WHERE i < %1) INSERT INTO %2 SELECT i, 'C' || substr('000000' || i, "
                                    "-7, 7), 'Nombre ' || i, i * 1.5, '2024-01-01 10:00:00' FROM n")
                         .arg(filas)
                         .arg(Tabla(filas)));
    }
}

qz::QzDbGrid* gGrilla = nullptr;

// Boxes are counted: a load that reported a failure did not do its work.
class CuentaCajas : public qz::DialogService {
public:
    int MsgBox(const QString&, int, const QString&) override { return ++cajas, qz::vbAbort; }
    QString InputBox(const QString&, const QString&, const QString&) override { return ++cajas, QString(); }
    int ShowModal(QObject&) override { return ++cajas, 0; }
    bool PideLogin(qz::SolicitudLogin&) override { return ++cajas, false; }
    QString Busca(const qz::SolicitudBusqueda&) override { return ++cajas, QString(); }
    static inline int cajas = 0;
};

// The event loop runs until a click made now would be answered.
void EsperaAlUsuario() {
    bool atendido = false;
    QTimer::singleShot(0, [&] { atendido = true; });
    while (!atendido) QCoreApplication::processEvents();
}

// The rest of the count, as the event loop brings it; false when it never arrives.
bool EsperaConteo() {
    for (int vueltas = 0; gGrilla->ConteoPendiente(); ++vueltas) {
        if (vueltas > 1000000) return false;
        QCoreApplication::processEvents();
    }
    return true;
}

// The grid opened on a table as a host opens it, until the full count arrives.
void AbreYCuenta(int filas) {
    gGrilla->SetSQL(Consulta(filas));
    gGrilla->LoadQzDBGrid();
    EsperaConteo();
}

// The page shown holds the rows of `pagina`, numbered and whole, and no box was shown.
bool MuestraPagina(int pagina, int filas) {
    const qz::FlexGrid& g = *gGrilla->MsFlexGrid;
    const int primera = (pagina - 1) * kTamano + 1;
    const int cuantas = std::min(kTamano, filas - primera + 1);
    if (g.Rows() != cuantas + 1 || CuentaCajas::cajas != 0) return false;
    for (int r = 1; r <= cuantas; ++r) {
        const QString id = QString::number(primera + r - 1);
        if (g.TextMatrix(r, 0) != id || g.TextMatrix(r, 1) != id ||
            g.TextMatrix(r, 3) != QStringLiteral("Nombre ") + id)
            return false;
    }
    return true;
}

// The grid opened until the window answers a click made right after it.
void Apertura(benchmark::State& state, int filas) {
    for (auto _ : state) {
        gGrilla->SetSQL(Consulta(filas));
        gGrilla->LoadQzDBGrid();
        EsperaAlUsuario();
    }
    if (!MuestraPagina(1, filas)) state.SkipWithError("wrong page");
    if (!EsperaConteo() || gGrilla->TotalRegistros() != filas) state.SkipWithError("wrong count");
}

// The opening and then the full count, as the user waits for it.
void AperturaYConteo(benchmark::State& state, int filas) {
    for (auto _ : state) AbreYCuenta(filas);
    if (gGrilla->TotalRegistros() != filas) state.SkipWithError("wrong count");
    if (!MuestraPagina(1, filas)) state.SkipWithError("wrong page");
}

// The first page loaded again: what a page in key order costs.
void CargaPagina(benchmark::State& state, int filas) {
    AbreYCuenta(filas);
    for (auto _ : state) gGrilla->CargarGrid();
    if (!MuestraPagina(1, filas)) state.SkipWithError("wrong page");
}

// The user's move to a page: the last by its button, any other from the page list.
void Salta(int pagina) {
    if (pagina == gGrilla->UltimaPagina())
        gGrilla->cmdUltimo->click();
    else
        gGrilla->cboPagSelect->setCurrentIndex(pagina - 1);
}

// The first move from page 1 to `pagina` after an opening whose count has arrived.
void PrimerSalto(benchmark::State& state, int filas, int pagina) {
    for (auto _ : state) {
        state.PauseTiming();
        AbreYCuenta(filas);
        state.ResumeTiming();
        Salta(pagina);
    }
    if (gGrilla->PaginaActual() != pagina || !MuestraPagina(pagina, filas)) state.SkipWithError("wrong page");
}

// A page the model read holds the rows of `pagina`, whole and in key order.
bool PaginaLeidaEntera(const qz::PaginaLeida& leida, int pagina) {
    const auto columna = [&](const char* nombre) {
        for (qsizetype i = 0; i < leida.Columnas.size(); ++i)
            if (leida.Columnas[i].compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0) return i;
        return qsizetype{-1};
    };
    const qsizetype clave = columna("ID"), codigo = columna("Codigo"), nombre = columna("Nombre");
    if (leida.Filas.size() != static_cast<size_t>(kTamano) || clave < 0 || codigo < 0 || nombre < 0)
        return false;
    for (int r = 0; r < kTamano; ++r) {
        const QStringList& fila = leida.Filas[static_cast<size_t>(r)];
        const int n = (pagina - 1) * kTamano + r + 1;
        const QString esperado = QString::number(n);
        if (fila.size() <= std::max({clave, codigo, nombre}) || fila[clave] != esperado ||
            fila[codigo] != QStringLiteral("C%1").arg(n, 7, 10, QLatin1Char('0')) ||
            fila[nombre] != QStringLiteral("Nombre ") + esperado)
            return false;
    }
    return true;
}

// The same page read by a model of its own, without painting it.
void LeePagina(benchmark::State& state, qz::QzDbGridModelo* modelo, int pagina) {
    const QString texto = QString::number(pagina);
    for (auto _ : state) {
        modelo->ArmaOrden(QString());
        modelo->ArmaCondicionFiltro();
        const qz::PaginaLeida leida =
            modelo->LeePagina(modelo->ArmaSentencia(modelo->ListaColumnas(), texto));
        state.PauseTiming();
        const bool entera = PaginaLeidaEntera(leida, pagina);
        state.ResumeTiming();
        if (!entera) return state.SkipWithError("the page read holds other rows");
    }
}

// The same page through a statement of another form, run as it is.
void Sentencia(benchmark::State& state, const QString& sql) {
    for (auto _ : state) {
        qz::ado::RecordsetPtr rs;
        qz::gConexion().AbrirRecordsetSQL(sql, rs);
        benchmark::DoNotOptimize(rs->RecordCount());
    }
}

QString NotIn(const QString& tabla, int pagina) {
    return QStringLiteral(
               "SELECT * FROM (SELECT TOP %1 * FROM %3 WHERE ID NOT IN (SELECT TOP %2 ID FROM %3 "
               "ORDER BY ID) ORDER BY ID) AS Paginacion ORDER BY ID")
        .arg(kTamano)
        .arg((pagina - 1) * kTamano)
        .arg(tabla);
}

QString Offset(const QString& tabla, int pagina) {
    return QStringLiteral(
               "SELECT * FROM (SELECT * FROM %3 ORDER BY ID LIMIT %1 OFFSET %2) AS Paginacion "
               "ORDER BY ID")
        .arg(kTamano)
        .arg((pagina - 1) * kTamano)
        .arg(tabla);
}

benchmark::internal::Benchmark* Registra(const std::string& nombre, auto&& funcion, auto... argumentos) {
    return benchmark::RegisterBenchmark(nombre.c_str(), funcion, argumentos...)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime();
}

// A figure without a target, for comparison.
void Imprime(RatioReporter& r, const char* que, const std::string& a, const std::string& b) {
    std::printf("%s = %.2f wall, %.2f CPU\n", que, r.Ratio(a, b), r.CpuRatio(a, b));
}

}  // namespace

int main(int argc, char** argv) {
    BaseBench base(argc, argv, QStringLiteral("bench.db"), Llena);
    qz::SetDialogService(std::make_unique<CuentaCajas>());

    auto grilla = std::make_unique<qz::QzDbGrid>();
    gGrilla = grilla.get();
    grilla->ReadProperties(qz::BolsaPropiedades());
    grilla->SetPrimaryKey(QStringLiteral("ID"));
    grilla->SetPagesize(kTamano);

    const int mayor = kFilas.back();
    const int ultima = mayor / kTamano;
    for (int filas : kFilas) {
        Registra(Nombre("Apertura", filas), Apertura, filas);
        Registra(Nombre("PaginaPrimera", filas), CargaPagina, filas);
        Registra(Nombre("PrimerSalto", filas), PrimerSalto, filas, filas / kTamano / 2)->Iterations(10);
        Registra(Nombre("AperturaYConteo", filas), AperturaYConteo, filas)->Iterations(3);
    }
    Registra(Nombre("PaginaUltima", mayor), PrimerSalto, mayor, ultima)->Iterations(10);

    qz::QzDbGridModelo modelo;
    modelo.SetPrimaryKey(QStringLiteral("ID"));
    modelo.SetPagesize(kTamano);
    modelo.SetSQL(Consulta(mayor) + QLatin1Char(' '));
    modelo.Analiza();
    qz::ErrorAnswer pasos(qz::ReportaErrorGrilla);
    modelo.CargarCampos(pasos);
    modelo.Cuenta(pasos);
    modelo.CompletaConteo(pasos);
    modelo.ArmaListaPaginas();
    const QString menor = Tabla(kFilas.front());
    const int ultimaMenor = kFilas.front() / kTamano;
    for (auto [nombre, pagina, paginaMenor] : {std::tuple{"Primera", 1, 1},
                                               {"Media", ultima / 2, ultimaMenor / 2},
                                               {"Ultima", ultima, ultimaMenor}}) {
        Registra(std::string("Modelo/Pagina") + nombre, LeePagina, &modelo, pagina);
        Registra(std::string("NotIn/Pagina") + nombre, Sentencia, NotIn(menor, paginaMenor));
        Registra(std::string("Offset/Pagina") + nombre, Sentencia, Offset(menor, paginaMenor));
    }

    RatioReporter r;
    benchmark::RunSpecifiedBenchmarks(&r);
    const std::string apertura = Nombre("Apertura", mayor), primera = Nombre("PaginaPrimera", mayor);
    r.PrintTime("grid opening over 2,000,000 rows, until the window answers", apertura, 150);
    std::printf("grid first page alone = %.2f ms wall, %.2f ms CPU\n", r.Wall(primera), r.Cpu(primera));
    r.PrintRatio("grid opening / first page", apertura, primera, 10);
    r.PrintRatio("grid first jump to the middle page / a page", Nombre("PrimerSalto", mayor), primera, 10);
    r.PrintRatio("grid first jump to the last page / first page", Nombre("PaginaUltima", mayor), primera, 3);
    std::printf("grid opening until the full count arrives = %.1f ms wall, %.1f ms CPU\n",
                r.Wall(Nombre("AperturaYConteo", mayor)), r.Cpu(Nombre("AperturaYConteo", mayor)));
    Imprime(r, "model page read, last/first", "Modelo/PaginaUltima", "Modelo/PaginaPrimera");
    Imprime(r, "model page read, middle/first", "Modelo/PaginaMedia", "Modelo/PaginaPrimera");
    Imprime(r, "for comparison, NOT IN last/first", "NotIn/PaginaUltima", "NotIn/PaginaPrimera");
    Imprime(r, "for comparison, OFFSET last/first", "Offset/PaginaUltima", "Offset/PaginaPrimera");
    for (const char* que : {"Apertura", "PaginaPrimera", "PrimerSalto", "AperturaYConteo"}) {
        std::printf("growth per doubling of rows, %s (CPU):", que);
        for (size_t i = 1; i < kFilas.size(); ++i)
            std::printf(" %dk/%dk %.2f", kFilas[i] / 1000, kFilas[i - 1] / 1000,
                        r.CpuRatio(Nombre(que, kFilas[i]), Nombre(que, kFilas[i - 1])));
        std::printf("\n");
    }
    grilla.reset();
    return r.ExitCode();
}
