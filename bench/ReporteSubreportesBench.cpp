// Reports with sub-reports, printed to a PDF file: the one-page equipment
// history of CMP-001 (its finished orders, their daily entries and supply
// lines) and the demo accounting entry by cost centre, each with 2,500 and
// then 40,000 other orders in the database (each with two daily entries, two
// supply lines and an entry of three lines): 40,000 over 2,500 (target <= 1.3
// each). Before them, on the demo rows alone, the history of 1,000, 2,000 and
// 4,000 pieces of equipment, one finished order each: the growth per doubling
// (target <= 2.3). Each print is checked once before it is timed (its pages,
// and the text of its rows: the orders, entries and lines it must show and
// none of another). Beside the prints, the sub-report's link read of
// CMP-001's orders written for each engine (the embedded engine's, SQL
// Server's and Oracle's statements, all run on the embedded file), 40,000
// other orders over 2,500 (target <= 1.3 each): a read that walks the table
// instead of the link column's index grows with it.
#include <benchmark/benchmark.h>

#include "BaseBench.h"
#include "RatioReporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <cstdio>

#include "platform/data/Ado.h"
#include "platform/services/ClsReporte.h"
#include "platform/services/ReporteDatos.h"
#include "platform/services/ReporteSalida.h"
#include "startup/BaseEmbebida.h"

namespace {

constexpr int kFlota = 4000;

// Every print written to one file; its pages kept.
class SalidaPdf : public qz::SalidaReporte {
public:
    explicit SalidaPdf(QString ruta) : ruta_(std::move(ruta)) {}
    void Pantalla(const qz::TrabajoReporte& t) override { paginas = qz::EscribePdf(t, ruta_); }
    void Impresora(const qz::TrabajoReporte& t, const QString&) override { Pantalla(t); }
    void Correo(const qz::TrabajoReporte&, const QString&) override {}
    int paginas = 0;

private:
    QString ruta_;
};

SalidaPdf* gSalida = nullptr;
QString gPdf;
qz::ado::Connection* gConn = nullptr;

// The demo rows, and CMP-001's own history: five finished orders, each with
// two daily entries and two supply lines.
void Llena(qz::ado::Connection& conn) {
    qz::PreparaBaseEmbebida(conn, true);
    conn.Execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5) "
        "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,FECHA,CUENTA,NOMBRE,CODIGOMANT,HS,FINALIZADA,"
        "FECHAESTINICIO,FECHAFINALIZACION,COMENTARIOS) SELECT 'OT', printf('001%09dC', i), 0, '2024-02-01', "
        "'000001', 'Transportes del Norte S.A.', 'CMP-001', 4, 1, '2024-02-02', '2024-02-03', "
        "'Service ' || i FROM n"));
    conn.Execute(QStringLiteral(
        "INSERT INTO V_MV_DIARIOS "
        "(TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDTAREA,FECHA,IDTECNICO,MINUTOS,DESCRIPCION) "
        "SELECT 'OT', IDCOMPROBANTE, 0, t.v, '2024-02-02', '0001', 60, 'Tarea propia' FROM V_MV_CPTE, "
        "(SELECT '1' AS v UNION ALL SELECT '2') t WHERE IDCOMPROBANTE LIKE '001%C'"));
    conn.Execute(
        QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS "
                       "(TC,IDCOMPROBANTE,IDCOMPLEMENTO,SECUENCIA,IDARTICULO,DESCRIPCION,CANTIDAD) "
                       "SELECT 'OT', IDCOMPROBANTE, 0, t.v, 'ART-77', 'Insumo propio', 1 FROM V_MV_CPTE, "
                       "(SELECT 1 AS v UNION ALL SELECT 2) t WHERE IDCOMPROBANTE LIKE '001%C'"));
}

// Orders `desde` to `hasta` of equipment `prefijo`-number (the number cycling
// through `equipos` codes), finished, each with two daily entries and two
// supply lines; with `asientos`, an accounting entry of three lines each.
void Ordenes(const QString& prefijo, int equipos, int desde, int hasta, bool asientos) {
    qz::ado::TransactionGuard tx(*gConn);
    const QString n = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT ") + QString::number(desde) +
                      QStringLiteral(" UNION ALL SELECT i + 1 FROM n WHERE i < ") + QString::number(hasta) +
                      QStringLiteral(") ");
    const QString orden = QStringLiteral("printf('") + prefijo + QStringLiteral("%09dX', i)");
    gConn->Execute(
        n +
        QStringLiteral("INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,FECHA,CUENTA,NOMBRE,CODIGOMANT,"
                       "HS,FINALIZADA,FECHAESTINICIO,FECHAFINALIZACION,COMENTARIOS) SELECT 'OT', ") +
        orden + QStringLiteral(", 0, '2024-01-01', '000002', 'Otro cliente', printf('") + prefijo +
        QStringLiteral("-%05d', (i - 1) % ") + QString::number(equipos) +
        QStringLiteral(" + 1), 2, 1, '2024-01-02', '2024-01-03', 'Otra orden' FROM n"));
    for (const QString& tarea : {QStringLiteral("1"), QStringLiteral("2")}) {
        gConn->Execute(
            n +
            QStringLiteral("INSERT INTO V_MV_DIARIOS (TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDTAREA,FECHA,IDTECNICO,"
                           "MINUTOS,DESCRIPCION) SELECT 'OT', ") +
            orden + QStringLiteral(", 0, '") + tarea +
            QStringLiteral("', '2024-01-02', '0002', 30, 'Tarea de otra' FROM n"));
        gConn->Execute(
            n +
            QStringLiteral(
                "INSERT INTO V_MV_CPTEINSUMOS (TC,IDCOMPROBANTE,IDCOMPLEMENTO,SECUENCIA,IDARTICULO,"
                "DESCRIPCION,CANTIDAD) SELECT 'OT', ") +
            orden + QStringLiteral(", 0, ") + tarea +
            QStringLiteral(", 'ART-78', 'Insumo de otra', 1 FROM n"));
    }
    if (asientos)
        for (const QString& linea : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")})
            gConn->Execute(
                n +
                QStringLiteral("INSERT INTO MV_ASIENTOS (TC,SUCURSAL,NUMERO,LETRA,CUENTA,MES_OPERATIVO,"
                               "[NUMERO ASIENTO],PERIODO,TIPO_REG,FECHA,SECUENCIA,DETALLE,IMPORTE,"
                               "CENTRO_COSTO) SELECT 'FC', '0002', printf('%08d', i), 'A', '1.1.01', 3, "
                               "i, 2024, 'VTAS', '2024-03-15', ") +
                linea + QStringLiteral(", 'Linea de otro asiento', 10, 'TALLER' FROM n"));
    tx.Commit();
}

// The fleet printed: equipment FLT-00001 to FLT-04000, one finished order each.
bool gFlota = false;
void Flota() {
    if (gFlota) return;
    gFlota = true;
    gConn->Execute(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ") +
        QString::number(kFlota) +
        QStringLiteral(") INSERT INTO V_MA_MANTENIMIENTOS (Codigo,CUENTA,Descripcion,HsActuales,"
                       "HsSemanales,HsMantenimiento) SELECT printf('FLT-%05d', i), '000001', "
                       "'Equipo de la flota ' || i, 100, 40, 250 FROM n"));
    Ordenes(QStringLiteral("FLT"), kFlota, 1, kFlota, false);
}

// The other orders grow to `n` (of equipment OTR-1 to OTR-997, none in the
// fleet), as the benchmarks run in their order; the fleet's rows are taken
// out first, so that the other orders are those counted.
int gOtras = 0;
void OtrasHasta(int n) {
    if (gFlota) {
        for (const char* tabla : {"V_MV_DIARIOS", "V_MV_CPTEINSUMOS", "V_MV_CPTE"})
            gConn->Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(tabla) +
                           QStringLiteral(" WHERE IDCOMPROBANTE LIKE 'FLT%'"));
        gConn->Execute(QStringLiteral("DELETE FROM V_MA_MANTENIMIENTOS WHERE Codigo LIKE 'FLT-%'"));
        gFlota = false;
    }
    if (gOtras < n) Ordenes(QStringLiteral("OTR"), 997, gOtras + 1, n, true);
    gOtras = std::max(gOtras, n);
}

QString Texto() {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {gPdf, QStringLiteral("-")});
    p.waitForFinished(600000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int Cuenta(const QString& texto, const QString& patron) {
    return static_cast<int>(texto.count(QRegularExpression(patron)));
}

void Historial(const QString& formula) {
    qz::gReporte().ImprimirReporte(QStringLiteral("RP_HistorialEquipos"), {QString()}, formula, QString(), {},
                                   {}, {}, {}, {}, QStringLiteral("RP_HistorialEquiposSub"),
                                   QStringLiteral("RP_TareasEquipos"), QStringLiteral("RP_InsumosTareas"));
}

// CMP-001's history: one page, its own five orders each with its two entries
// and two lines (an order's number on each of its five rows), none of another.
void HistorialUno(benchmark::State& state, int otras) {
    OtrasHasta(otras);
    const QString formula = QStringLiteral("{V_MA_MANTENIMIENTOS.Codigo} = 'CMP-001'");
    Historial(formula);
    const QString texto = Texto();
    if (gSalida->paginas != 1 || Cuenta(texto, QStringLiteral("001\\d{9}C")) != 25 ||
        Cuenta(texto, QStringLiteral("OTR\\d{9}X")) != 0)
        return state.SkipWithError("the history printed other rows");
    for (auto _ : state) Historial(formula);
}

void Asiento() {
    qz::gReporte().ImprimirReporte(
        QStringLiteral("AsientoCCosto"), {QString()},
        QStringLiteral(
            "{MV_ASIENTOS.TC} = 'FC' AND {MV_ASIENTOS.SUCURSAL} = '0001' AND {MV_ASIENTOS.NUMERO} = "
            "'00000007' AND {MV_ASIENTOS.LETRA} = 'A' AND {MV_ASIENTOS.PERIODO} = 2024 AND "
            "{MV_ASIENTOS.MES_OPERATIVO} = 3 AND {MV_ASIENTOS.NUMERO ASIENTO} = 145"),
        QString(), QStringLiteral("EMPRESA = 'Demo'"), {}, {}, {}, {}, QStringLiteral("AsientoSueldosCC"));
}

// The demo entry 145 by cost centre: one page, its three lines in the entry
// and their accounts again in the sub-report, no line of another entry.
void AsientoUno(benchmark::State& state, int otras) {
    OtrasHasta(otras);
    Asiento();
    const QString texto = Texto();
    if (gSalida->paginas != 1 || Cuenta(texto, QStringLiteral("2\\.1\\.05")) != 2 ||
        Cuenta(texto, QStringLiteral("Ajuste de otro asiento|Linea de otro asiento")) != 0)
        return state.SkipWithError("the entry printed other rows");
    for (auto _ : state) Asiento();
}

// The history of the first `equipos` pieces of the fleet: each one's order
// with its two entries and two lines, none of another equipment.
void HistorialFlota(benchmark::State& state, int equipos) {
    Flota();
    const QString formula = QStringLiteral(
                                "{V_MA_MANTENIMIENTOS.Codigo} >= 'FLT-00001' AND "
                                "{V_MA_MANTENIMIENTOS.Codigo} <= 'FLT-%1'")
                                .arg(equipos, 5, 10, QLatin1Char('0'));
    Historial(formula);
    const QString texto = Texto();
    if (gSalida->paginas < equipos / 10 || Cuenta(texto, QStringLiteral("FLT\\d{9}X")) != equipos * 5 ||
        Cuenta(texto, QStringLiteral("OTR\\d{9}X|001\\d{9}C")) != 0)
        return state.SkipWithError("the fleet's history printed other rows");
    for (auto _ : state) Historial(formula);
}

// CMP-001's orders as the history's sub-report reads them, its link written
// for `motor`: its own five and the demo's, those the rule finds over the
// whole table, none of another.
void Vinculo(benchmark::State& state, qz::MotorReporte motor, int otras) {
    OtrasHasta(otras);
    qz::reporte::Definicion sub;
    sub.tabla = QStringLiteral("V_MV_CPTE");
    sub.orden = {{QStringLiteral("V_MV_CPTE.IDCOMPROBANTE"), false}};
    qz::reporte::Filas principal;
    principal.campos = QStringList{QStringLiteral("V_MA_MANTENIMIENTOS.CODIGO")};
    principal.filas.push_back({QStringLiteral("CMP-001")});
    const qz::reporte::Vinculos vinculos{
        {QStringLiteral("V_MA_MANTENIMIENTOS.CODIGO"), QStringLiteral("V_MV_CPTE.CODIGOMANT")}};
    const auto lee = [&] { return qz::reporte::LeeFilasVinculadas(sub, principal, vinculos, 500, motor); };
    const qz::reporte::Filas leidas = lee();
    const auto todas = gConn->Execute(
        QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE UPPER(TRIM(CODIGOMANT)) = 'CMP-001'"));
    int propias = 0;
    for (size_t i = 0; i < leidas.filas.size(); ++i)
        propias += leidas.Valor(i, QStringLiteral("V_MV_CPTE.CODIGOMANT")).toString().trimmed().toUpper() ==
                   QLatin1String("CMP-001");
    if (propias < 5 || propias != static_cast<int>(leidas.filas.size()) ||
        propias != todas->Fields(0).Value().toInt())
        return state.SkipWithError("the link read other rows");
    for (auto _ : state) benchmark::DoNotOptimize(lee());
}

}  // namespace

int main(int argc, char** argv) {
    BaseBench base(argc, argv, QStringLiteral("reportes.db"), Llena);
    gConn = base.conn.get();
    gPdf = QDir(QFileInfo(base.Ruta()).absolutePath()).filePath(QStringLiteral("impresion.pdf"));
    auto salida = std::make_unique<SalidaPdf>(gPdf);
    gSalida = salida.get();
    qz::SetSalidaReporte(std::move(salida));
    // The definitions are copied beside the build's programs (bin/), the
    // benches built in a folder of their own beside it.
    const QDir aqui(QCoreApplication::applicationDirPath());
    for (const QString& carpeta : {aqui.path(), aqui.filePath(QStringLiteral("../bin"))})
        if (QFileInfo::exists(QDir(carpeta).filePath(QStringLiteral("RP_HistorialEquipos.rpt"))))
            qz::gReporte().CarpetaPrograma = carpeta;
    if (qz::gReporte().CarpetaPrograma.isEmpty()) {
        std::fprintf(stderr, "FAILED: the report definitions are not beside the program nor in ../bin\n");
        return 1;
    }

    auto registra = [](const char* nombre, auto funcion, int n) {
        benchmark::RegisterBenchmark(nombre, funcion, n)->Unit(benchmark::kMillisecond);
    };
    // In this order: the fleet, then the other orders, which only grow.
    registra("Flota/1000", HistorialFlota, 1000);
    registra("Flota/2000", HistorialFlota, 2000);
    registra("Flota/4000", HistorialFlota, 4000);
    registra("Historial/Otras2500", HistorialUno, 2500);
    registra("Asiento/Otras2500", AsientoUno, 2500);
    auto vinculo = [](const char* nombre, qz::MotorReporte motor, int n) {
        benchmark::RegisterBenchmark(nombre, Vinculo, motor, n)->Unit(benchmark::kMillisecond);
    };
    vinculo("Vinculo/Embebido/Otras2500", qz::MotorReporte::Embebido, 2500);
    vinculo("Vinculo/SqlServer/Otras2500", qz::MotorReporte::SqlServer, 2500);
    vinculo("Vinculo/Oracle/Otras2500", qz::MotorReporte::Oracle, 2500);
    registra("Historial/Otras40000", HistorialUno, 40000);
    registra("Asiento/Otras40000", AsientoUno, 40000);
    vinculo("Vinculo/Embebido/Otras40000", qz::MotorReporte::Embebido, 40000);
    vinculo("Vinculo/SqlServer/Otras40000", qz::MotorReporte::SqlServer, 40000);
    vinculo("Vinculo/Oracle/Otras40000", qz::MotorReporte::Oracle, 40000);
    RatioReporter r;
    benchmark::RunSpecifiedBenchmarks(&r);
    r.PrintRatio("one-page equipment history, 40,000 other orders / 2,500", "Historial/Otras40000",
                 "Historial/Otras2500", 1.3);
    r.PrintRatio("one-page entry by cost centre, 40,000 other entries / 2,500", "Asiento/Otras40000",
                 "Asiento/Otras2500", 1.3);
    r.PrintRatio("link read, embedded engine's statements, 40,000 other orders / 2,500",
                 "Vinculo/Embebido/Otras40000", "Vinculo/Embebido/Otras2500", 1.3);
    r.PrintRatio("link read, SQL Server's statements, 40,000 other orders / 2,500",
                 "Vinculo/SqlServer/Otras40000", "Vinculo/SqlServer/Otras2500", 1.3);
    r.PrintRatio("link read, Oracle's statements, 40,000 other orders / 2,500", "Vinculo/Oracle/Otras40000",
                 "Vinculo/Oracle/Otras2500", 1.3);
    r.PrintRatio("equipment history, 2,000 pieces / 1,000", "Flota/2000", "Flota/1000", 2.3);
    r.PrintRatio("equipment history, 4,000 pieces / 2,000", "Flota/4000", "Flota/2000", 2.3);
    std::printf(
        "equipment history of CMP-001: %.1f ms CPU at 2,500 other orders, %.1f at 40,000; "
        "of 4,000 pieces: %.1f ms CPU (for information)\n",
        r.Cpu("Historial/Otras2500"), r.Cpu("Historial/Otras40000"), r.Cpu("Flota/4000"));
    return r.ExitCode();
}
