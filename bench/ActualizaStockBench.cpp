// The stock posting of a delivery note of 2,000 lines (1,600 plain, 400 with
// four lots each: 3,200 movements; quantities and costs of many values),
// account given, entries off, no inputs, on a file on disk (WAL, synchronous
// FULL), against sqlite3 writing the same rows its best way: each INSERT
// prepared once, the values the posting stored bound in their stored type,
// one transaction. At once, each movement written as it is built, in the
// posting's one transaction (target <= 5). Collected: the build and the run
// of its script (target <= 4). Growth: 4,000 lines collected over 2,000
// (target <= 2.3), and the build alone at both sizes (no script run). Before
// anything is timed, a first posting's movements are checked against those
// the grid asks for (article, quantity, lot and deposit of each line or lot);
// every side's rows at 2,000 lines are then checked against that posting's
// (all but the document number and the row's identity), at 4,000 against the
// grid's. Medians of five; exits non-zero when a side did not run or did not
// write what it should.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "BaseBench.h"
#include "RatioReporter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "documents/ClsCmnCptes.h"
#include "documents/ColumnasGrillasCpte.h"
#include "platform/controls/FlexGrid.h"
#include "platform/data/Ado.h"
#include "platform/data/SqliteFunctions.h"
#include "platform/services/ClsConexion.h"
#include "startup/AjustesGlobales.h"
#include "startup/BaseEmbebida.h"
#include "startup/SentenciasSQL.h"

namespace {

const QChar k255(0xFF);
constexpr int kMovimientos2000 = 3200;

void Llena(qz::ado::Connection& conn) {
    qz::PreparaBaseEmbebida(conn, false);
    conn.Execute(QStringLiteral("INSERT INTO V_TA_CPTE (CODIGO,TALONARIO,ES) VALUES ('RM',1,'S')"));
}

// A delivery note of `lineas` lines; one in five with four lots.
std::unique_ptr<qz::FlexGrid> Grilla(int lineas) {
    auto g = std::make_unique<qz::FlexGrid>();
    g->SetCols(qz::colart::kColumnas);
    g->SetRows(lineas + 1);
    for (int r = 1; r <= lineas; ++r) {
        const bool lotes = r % 5 == 0;
        const QString codigo = QStringLiteral("ART%1").arg(r % 300, 4, 10, QLatin1Char('0'));
        g->SetTextMatrix(r, 0, codigo);
        g->SetTextMatrix(r, 1, QStringLiteral("Articulo ") + codigo);
        g->SetTextMatrix(r, 5, QStringLiteral("UN"));
        // Quantities and costs vary from line to line, as on a real note.
        g->SetTextMatrix(r, 7, lotes ? QStringLiteral("8") : QString::number(1 + r % 9));
        g->SetTextMatrix(r, 38, QString::number(10 + (r % 40) * 0.25));
        for (int c : {19, 20, 46, 61}) g->SetTextMatrix(r, c, QStringLiteral("0"));
        if (lotes) {
            QString pares = QStringLiteral("|"), cantidades = QStringLiteral("|");
            for (int l = 1; l <= 4; ++l) {
                pares += QStringLiteral("L%1").arg(l) + k255 + QStringLiteral("|");
                cantidades += QStringLiteral("2|");
            }
            g->SetTextMatrix(r, 21, pares);
            g->SetTextMatrix(r, 22, cantidades);
        }
    }
    return g;
}

int gNumero = 0;

struct Posteo {
    QString sql;  // SQLTemp
    bool error = false;
};

// One posting of the grid under a new document number.
Posteo Postea(qz::FlexGrid& g, bool collected) {
    qz::ClsCmnCptes cptes;
    const QString numero = QStringLiteral("0001%1R").arg(++gNumero, 8, 10, QLatin1Char('0'));
    QString deposito = QStringLiteral("1"), destino, motivo = QStringLiteral("3"), tcOrigen, origen;
    Posteo p;
    cptes.ActualizaStock(&g, QStringLiteral("RM"), numero, QStringLiteral("0"), QStringLiteral("15/03/2024"),
                         &deposito, &destino, &motivo, &tcOrigen, &origen, false, QStringLiteral("1.1.5"),
                         collected, &p.sql, &p.error);
    return p;
}

// ---- What a side wrote ------------------------------------------------------

sqlite3* AbreCrudo(const QString& archivo) {
    sqlite3* db = nullptr;
    // Opened as the data layer opens its file: used by one thread, no mutex.
    sqlite3_open_v2(archivo.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    qz::RegisterSqliteFunctions(db);  // the schema's collation
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    return db;
}

// Every stored movement, each value with its storage class, in sequence
// order; the document number (each posting takes a new one) and the row's
// identity left out.
std::string Filas(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM V_MV_STOCK ORDER BY Secuencia", -1, &st, nullptr);
    std::string filas;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            const char* nombre = sqlite3_column_name(st, i);
            if (sqlite3_stricmp(nombre, "IdComprobante") == 0 || sqlite3_stricmp(nombre, "Id") == 0) continue;
            filas += std::to_string(sqlite3_column_type(st, i)) + ':';
            if (const auto* t = sqlite3_column_text(st, i)) filas += reinterpret_cast<const char*>(t);
            filas += '|';
        }
        filas += '\n';
    }
    sqlite3_finalize(st);
    return filas;
}

// ---- What the grid asks for ----------------------------------------------------

// One movement: its article, quantity, lot and deposit.
struct Movimiento {
    std::string articulo;
    double cantidad = 0;
    std::string lote;
    std::string deposito;
};

std::string Texto(const unsigned char* t) {
    return t ? reinterpret_cast<const char*>(t) : std::string();
}

std::string Describe(const Movimiento& m) {
    char cantidad[32];
    std::snprintf(cantidad, sizeof cantidad, "%g", m.cantidad);
    return m.articulo + " quantity " + cantidad + " lot '" + m.lote + "' deposit '" + m.deposito + "'";
}

// The movements the grid's lines ask for, read from its cells in line order:
// a line without lots is one movement of its quantity, a line with lots one
// movement per lot of the lot's quantity; a delivery note takes them out of
// the deposit the posting is given (1, stored as a code at its width), so
// each quantity is stored negative.
std::vector<Movimiento> Pedidos(const qz::FlexGrid& g) {
    const std::string deposito = "   1";
    std::vector<Movimiento> r;
    for (int fila = 1; fila < g.Rows(); ++fila) {
        const std::string articulo = g.TextMatrix(fila, 0).toStdString();
        const QStringList lotes = g.TextMatrix(fila, 21).split(QLatin1Char('|'), Qt::SkipEmptyParts);
        const QStringList cantidades = g.TextMatrix(fila, 22).split(QLatin1Char('|'), Qt::SkipEmptyParts);
        if (lotes.isEmpty()) {
            r.push_back({articulo, -g.TextMatrix(fila, 7).toDouble(), {}, deposito});
            continue;
        }
        for (qsizetype l = 0; l < lotes.size(); ++l)
            r.push_back({articulo, -cantidades.value(l).toDouble(),
                         lotes[l].section(k255, 0, 0).toStdString(), deposito});
    }
    return r;
}

// The movements stored, in sequence order.
std::vector<Movimiento> Movimientos(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT IDARTICULO, CANTIDAD, NROLOTE, IDDEPOSITO FROM V_MV_STOCK ORDER BY SECUENCIA",
                       -1, &st, nullptr);
    std::vector<Movimiento> r;
    while (sqlite3_step(st) == SQLITE_ROW)
        r.push_back({Texto(sqlite3_column_text(st, 0)), sqlite3_column_double(st, 1),
                     Texto(sqlite3_column_text(st, 2)), Texto(sqlite3_column_text(st, 3))});
    sqlite3_finalize(st);
    return r;
}

// "" when the movements stored are those asked for; else the first difference.
std::string Diferencia(const std::vector<Movimiento>& pedidos, const std::vector<Movimiento>& escritos) {
    for (size_t i = 0; i < std::max(pedidos.size(), escritos.size()); ++i) {
        const std::string n = std::to_string(i + 1);
        if (i >= escritos.size()) return "movement " + n + " (" + Describe(pedidos[i]) + ") is missing";
        if (i >= pedidos.size())
            return "movement " + n + " (" + Describe(escritos[i]) + ") was not asked for";
        const Movimiento &p = pedidos[i], &e = escritos[i];
        if (p.articulo != e.articulo || std::abs(p.cantidad - e.cantidad) > 1e-9 || p.lote != e.lote ||
            p.deposito != e.deposito)
            return "movement " + n + " is " + Describe(e) + ", the grid asks for " + Describe(p);
    }
    return {};
}

// The rows of a first posting at once, checked against the grid before
// anything is timed: every side must write them again.
std::string gEsperadas;

// Posts the 2,000 lines at once; the rows stay stored for the caller. "" when
// they are the movements the grid asks for, else what is wrong.
std::string PrimerPosteo(sqlite3* db) {
    auto g = Grilla(2000);
    if (Postea(*g, false).error) return "the posting failed";
    return Diferencia(Pedidos(*g), Movimientos(db));
}

// Keeps the first posting's rows as those expected when they are right.
std::string PreparaEsperadas(const QString& archivo) {
    sqlite3* db = AbreCrudo(archivo);
    const std::string diferencia = PrimerPosteo(db);
    if (diferencia.empty()) gEsperadas = Filas(db);
    sqlite3_exec(db, "DELETE FROM V_MV_STOCK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return diferencia;
}

// After a side's run: its rows are those expected (at 2,000 lines every
// value; at 4,000 the movements its grid asks for), and the table is emptied
// for the next run (untimed).
bool EscribioYLimpia(benchmark::State& state, sqlite3* db, const qz::FlexGrid* grilla4000 = nullptr) {
    state.PauseTiming();
    const bool bien =
        grilla4000 ? Diferencia(Pedidos(*grilla4000), Movimientos(db)).empty() : Filas(db) == gEsperadas;
    sqlite3_exec(db, "DELETE FROM V_MV_STOCK", nullptr, nullptr, nullptr);
    state.ResumeTiming();
    return bien;
}

// ---- The posting's sides ------------------------------------------------------

void Recogido(benchmark::State& state, const QString* archivo, int lineas) {
    auto g = Grilla(lineas);
    sqlite3* db = AbreCrudo(*archivo);
    for (auto _ : state) {
        const Posteo p = Postea(*g, true);
        bool fallo = p.error;
        long nativo = 0;
        QString script, texto;
        if (!fallo) qz::GActualizarDatoScript({p.sql}, fallo, nativo, false, false, script, texto, false);
        if (fallo) {
            state.SkipWithError("the posting or its script failed");
            break;
        }
        if (!EscribioYLimpia(state, db, lineas == 2000 ? nullptr : g.get())) {
            state.SkipWithError("the script wrote other rows");
            break;
        }
    }
    sqlite3_close(db);
}

void Construye(benchmark::State& state, int lineas) {
    auto g = Grilla(lineas);
    for (auto _ : state) {
        const Posteo p = Postea(*g, true);
        if (p.error || p.sql.count(QStringLiteral("INSERT INTO V_MV_STOCK")) != lineas / 5 * 8)
            return state.SkipWithError("the posting built other statements");
    }
}

void Inmediato(benchmark::State& state, const QString* archivo) {
    auto g = Grilla(2000);
    sqlite3* db = AbreCrudo(*archivo);
    for (auto _ : state) {
        if (Postea(*g, false).error) {
            state.SkipWithError("the posting failed");
            break;
        }
        if (!EscribioYLimpia(state, db)) {
            state.SkipWithError("the posting wrote other rows");
            break;
        }
    }
    sqlite3_close(db);
}

// ---- The engine's best way -------------------------------------------------

// The column list of each INSERT the posting collects, in the order of its rows.
std::vector<std::string> Columnas() {
    auto g = Grilla(2000);
    const Posteo p = Postea(*g, true);
    std::vector<std::string> columnas;
    for (const QString& t : p.sql.split(QChar(13), Qt::SkipEmptyParts)) {
        const qsizetype abre = t.indexOf(QLatin1Char('(')), cierra = t.indexOf(QLatin1String(") VALUES"));
        if (t.startsWith(QLatin1String("INSERT INTO V_MV_STOCK")) && abre > 0 && cierra > abre)
            columnas.push_back(t.mid(abre + 1, cierra - abre - 1).toStdString());
    }
    return columnas;
}

// One movement as stored: its INSERT (prepared once per column list) and its values.
struct Fila {
    sqlite3_stmt* insert = nullptr;
    std::vector<sqlite3_value*> valores;
};

std::string Mayusculas(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The rows of a first posting at once, read back in their stored type, each
// with the INSERT of its column list.
std::vector<Fila> FilasCrudas(sqlite3* db, std::map<std::string, sqlite3_stmt*>& inserts) {
    if (!PrimerPosteo(db).empty()) return {};
    const std::vector<std::string> columnas = Columnas();
    sqlite3_stmt* lee = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM V_MV_STOCK ORDER BY Secuencia", -1, &lee, nullptr);
    std::map<std::string, int> indice;
    for (int i = 0; i < sqlite3_column_count(lee); ++i) indice[Mayusculas(sqlite3_column_name(lee, i))] = i;
    std::vector<Fila> filas;
    for (size_t k = 0; k < columnas.size() && sqlite3_step(lee) == SQLITE_ROW; ++k) {
        const QStringList nombres = QString::fromStdString(columnas[k]).split(QLatin1Char(','));
        sqlite3_stmt*& insert = inserts[columnas[k]];
        if (!insert) {
            const std::string sql = "INSERT INTO V_MV_STOCK (" + columnas[k] + ") VALUES (" +
                                    QStringList(nombres.size(), QStringLiteral("?")).join(',').toStdString() +
                                    ")";
            sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr);
        }
        Fila f{insert, {}};
        for (const QString& nombre : nombres) {
            const auto at = indice.find(Mayusculas(nombre.trimmed().toStdString()));
            if (at != indice.end())
                f.valores.push_back(sqlite3_value_dup(sqlite3_column_value(lee, at->second)));
        }
        if (f.valores.size() == static_cast<size_t>(nombres.size())) filas.push_back(std::move(f));
    }
    sqlite3_finalize(lee);
    sqlite3_exec(db, "DELETE FROM V_MV_STOCK", nullptr, nullptr, nullptr);
    return filas;
}

void Crudo(benchmark::State& state, const QString* archivo) {
    sqlite3* db = AbreCrudo(*archivo);
    std::map<std::string, sqlite3_stmt*> inserts;
    std::vector<Fila> filas = FilasCrudas(db, inserts);
    bool preparado = filas.size() == kMovimientos2000;
    for (const auto& [lista, insert] : inserts) preparado = preparado && insert;
    if (!preparado) state.SkipWithError("the rows to write could not be read");
    for (auto _ : state) {
        if (!preparado) break;
        bool bien = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
        for (const Fila& f : filas) {
            for (size_t i = 0; i < f.valores.size(); ++i)
                sqlite3_bind_value(f.insert, static_cast<int>(i) + 1, f.valores[i]);
            bien = sqlite3_step(f.insert) == SQLITE_DONE && bien;
            sqlite3_reset(f.insert);
        }
        bien = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && bien;
        if (!bien || !EscribioYLimpia(state, db)) {
            state.SkipWithError("a statement failed or other rows were written");
            break;
        }
    }
    for (Fila& f : filas)
        for (sqlite3_value* v : f.valores) sqlite3_value_free(v);
    for (const auto& [lista, insert] : inserts) sqlite3_finalize(insert);
    sqlite3_close(db);
}

}  // namespace

int main(int argc, char** argv) {
    BaseBench base(argc, argv, QStringLiteral("stock.db"), Llena);
    qz::gUNegocio = QStringLiteral("   1");
    const QString ruta = base.Ruta();
    // Checked before anything is timed: a posting that writes other movements
    // than the grid asks for has no figure worth taking.
    if (const std::string diferencia = PreparaEsperadas(ruta); !diferencia.empty()) {
        for (FILE* out : {stdout, stderr})
            std::fprintf(out, "FAILED: the first posting of 2,000 lines: %s; nothing was timed\n",
                         diferencia.c_str());
        return 1;
    }

    auto registra = [](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
    };
    registra(benchmark::RegisterBenchmark("Stock/CrudoPreparadoUnaTransaccion", Crudo, &ruta));
    registra(benchmark::RegisterBenchmark("Stock/Recogido2000", Recogido, &ruta, 2000));
    registra(benchmark::RegisterBenchmark("Stock/Recogido4000", Recogido, &ruta, 4000));
    registra(benchmark::RegisterBenchmark("Stock/Construye2000", Construye, 2000));
    registra(benchmark::RegisterBenchmark("Stock/Construye4000", Construye, 4000));
    registra(benchmark::RegisterBenchmark("Stock/Inmediato", Inmediato, &ruta));
    RatioReporter r;
    benchmark::RunSpecifiedBenchmarks(&r);
    const char* crudo = "Stock/CrudoPreparadoUnaTransaccion";
    r.PrintRatio("at once / raw INSERTs prepared once and bound, one transaction", "Stock/Inmediato", crudo,
                 5.0);
    r.PrintRatio("collected (build + script) / the same raw", "Stock/Recogido2000", crudo, 4.0);
    r.PrintRatio("4,000 lines / 2,000 lines, collected", "Stock/Recogido4000", "Stock/Recogido2000", 2.3);
    std::printf("4,000 lines / 2,000 lines, the build alone: wall %.2f, CPU %.2f (for information)\n",
                r.Ratio("Stock/Construye4000", "Stock/Construye2000"),
                r.CpuRatio("Stock/Construye4000", "Stock/Construye2000"));
    std::printf("the build alone / raw, 2,000 lines: %.2f CPU (for information)\n",
                r.CpuRatio("Stock/Construye2000", crudo));
    return r.ExitCode();
}
