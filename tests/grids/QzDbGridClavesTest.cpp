// Keys read as the engine stores them: whatever a key column declares, the
// grid reads, keeps, compares and writes back each key as its own value (an
// integer past 2^53 in a NUMERIC column, a fraction in an INT one, a text in
// a binary one, a text that is not UTF-8, an infinity). Every page the grid
// shows against the query run directly, with its count, in every reading
// order: by the key, its reverse, by a column, inside the host's open
// transaction, on a view. First the cases that once went wrong, then seeded
// random tables of mixed keys.
#include <random>
#include <set>

#include "GrillaDiferencial.h"

namespace qz::test {
namespace {

// How the grid reads table X (key ID, Nombre, Fila).
struct Lectura {
    Orden orden;
    bool vista = false;        // through a view over X
    bool transaccion = false;  // inside a transaction the host keeps open, a row deleted in it
};

class ClavesComoEstan : public GrillaDiferencial {
protected:
    // Table X with the key declared `tipo`, its rows from `filas`
    // ("(key, Nombre, Fila), ..."): a file may hold what the server's checks would refuse.
    void Tabla(const QString& tipo, const QString& filas) {
        db.Exec(
            QStringLiteral("CREATE TABLE X (ID %1 PRIMARY KEY, Nombre NVARCHAR(60), Fila INT)").arg(tipo));
        db.Exec(QStringLiteral("PRAGMA ignore_check_constraints = 1"));
        if (!filas.isEmpty()) db.Exec(QStringLiteral("INSERT INTO X VALUES ") + filas);
    }
    // Every page of X read as `lectura` says, `pasos` rows a step of a walk,
    // against the query's pages: first to last, then back, then `saltos`.
    void Compara(long pagesize, const Lectura& lectura, int pasos, long long inmediato,
                 const std::vector<int>& saltos = {}) {
        const QString origen = lectura.vista ? QStringLiteral("VX") : QStringLiteral("X");
        if (lectura.vista) db.Exec("CREATE VIEW VX AS SELECT * FROM X");
        if (lectura.transaccion) {
            db.Exec("BEGIN TRANSACTION");
            db.Exec("DELETE FROM X WHERE Fila = (SELECT MIN(Fila) FROM X)");
        }
        {
            auto g = Grilla("SELECT * FROM " + origen, pagesize, false);
            g->Modelo().SetConteoInmediato(inmediato);
            g->Modelo().SetFilasPorPaso(pasos);
            EXPECT_TRUE(SinParar(*g, [&] { g->LoadQzDBGrid(); })) << "the load never ended";
            Ordena(*g, lectura.orden, "ID");
            const QString dir = lectura.orden.descendente ? " DESC" : "";
            const QString& columna = lectura.orden.columna;
            const auto esperadas = Filas(QStringLiteral("SELECT Fila, %1 FROM %2 ORDER BY %3")
                                             .arg(columna.isEmpty() ? "Fila" : columna, origen,
                                                  columna.isEmpty() ? "ID" + dir : columna + dir + ", ID"));
            const int paginas = std::max(
                1, static_cast<int>((static_cast<long>(esperadas.size()) + pagesize - 1) / pagesize));
            std::vector<int> moves;
            for (int p = 1; p <= paginas; ++p) moves.push_back(p);
            for (int p = paginas; p >= 1; --p) moves.push_back(p);
            for (int p : saltos) moves.push_back(std::min(p, paginas));
            if (!esperadas.empty()) ComparaPaginas(*g, esperadas, pagesize, lectura.orden, moves);
        }
        if (lectura.transaccion) db.Exec("ROLLBACK TRANSACTION");
        if (lectura.vista) db.Exec("DROP VIEW VX");
        EXPECT_TRUE(dialogs->Shown().empty());
    }
};

// ---- The cases that once went wrong ---------------------------------------------------------------

struct CasoClaves {
    const char* nombre;
    const char* tipo;     // the key's declared type
    const char* llenado;  // key and Nombre of row i, i from 1 to `filas`
    int filas;
    long pagesize;
    Lectura lectura;
};

class ClavesGuardadas : public ClavesComoEstan, public ::testing::WithParamInterface<CasoClaves> {};

TEST_P(ClavesGuardadas, EveryPageIsTheQuerysPage) {
    const CasoClaves& c = GetParam();
    Tabla(c.tipo, QString());
    db.Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO X SELECT %2, i FROM n")
                .arg(c.filas)
                .arg(c.llenado));
    for (const int pasos : {1, 7}) {
        SCOPED_TRACE(pasos);
        Compara(c.pagesize, c.lectura, pasos, 12);
    }
}

constexpr const char* kMasDe53Bits = "9007199254740992 + i, 'Nombre ' || i";
constexpr const char* kMedios = "i / 2.0, 'Nombre ' || i";
constexpr const char* kTextosEnBinario = "'k' || substr('00' || i, -2), 'N' || (i % 3)";
// Bytes below and above U+FFFD's own (EF BF BD): a lone continuation byte, a sequence cut short, 0xFF.
constexpr const char* kNoUtf8 =
    "CASE WHEN i <= 4 THEN 'a' || i ELSE CAST(CASE i % 3 WHEN 0 THEN X'80' WHEN 1 THEN X'C328' ELSE X'FF' "
    "END "
    "|| i AS TEXT) END, 'Nombre ' || i";
// Each text's bytes below those of U+FFFD: read through UTF-8, its literal would pass every later key.
constexpr const char* kByteSuelto = "CAST(X'80' || i AS TEXT), 'N' || i";
constexpr const char* kInfinitos =
    "CASE i WHEN 1 THEN 9e999 WHEN 2 THEN -9e999 ELSE i / 4.0 END, 'N' || (i % 3)";

INSTANTIATE_TEST_SUITE_P(
    Casos, ClavesGuardadas,
    ::testing::Values(
        CasoClaves{"NumericKeysPast2To53Descending", "NUMERIC(19,0)", kMasDe53Bits, 40, 4, {{"", true}}},
        CasoClaves{"NumericKeysPast2To53InATransaction",
                   "NUMERIC(19,0)",
                   kMasDe53Bits,
                   40,
                   4,
                   {{"", true}, false, true}},
        CasoClaves{"NumericKeysPast2To53OnAView", "NUMERIC(19,0)", kMasDe53Bits, 40, 4, {{"", true}, true}},
        CasoClaves{"IntKeysHoldingHalves", "INT", kMedios, 35, 4, {}},
        CasoClaves{"IntKeysHoldingHalvesDescending", "INT", kMedios, 35, 4, {{"", true}}},
        CasoClaves{"IntKeysHoldingHalvesOnAView", "INT", kMedios, 35, 4, {{"", true}, true}},
        CasoClaves{"BinaryKeysHoldingTextsOnAViewDescending",
                   "VARBINARY(16)",
                   kTextosEnBinario,
                   30,
                   4,
                   {{"", true}, true}},
        CasoClaves{"BinaryKeysHoldingTextsOnAViewInATransaction",
                   "VARBINARY(16)",
                   kTextosEnBinario,
                   30,
                   4,
                   {{"", true}, true, true}},
        CasoClaves{"BinaryKeysHoldingTextsSortedByAColumn",
                   "VARBINARY(16)",
                   kTextosEnBinario,
                   30,
                   4,
                   {{"Nombre", true}}},
        CasoClaves{"UntypedKeysHoldingTextsNotUtf8", "", kNoUtf8, 35, 4, {}},
        CasoClaves{"UntypedKeysOfALoneContinuationByte", "", kByteSuelto, 35, 4, {}},
        CasoClaves{"VarcharKeysOfALoneContinuationByte", "VARCHAR(20)", kByteSuelto, 35, 4, {}},
        CasoClaves{"BinaryKeysHoldingTextsNotUtf8Descending", "VARBINARY(16)", kNoUtf8, 35, 4, {{"", true}}},
        CasoClaves{"UntypedKeysHoldingTextsNotUtf8OnAView", "", kNoUtf8, 35, 4, {{"", false}, true}},
        CasoClaves{"TextKeysNotUtf8SortedByAColumnInATransaction",
                   "NVARCHAR(20)",
                   kNoUtf8,
                   35,
                   4,
                   {{"Nombre", false}, false, true}},
        CasoClaves{"FloatKeysHoldingInfinities", "FLOAT", kInfinitos, 20, 4, {}},
        CasoClaves{"FloatKeysHoldingInfinitiesDescending", "FLOAT", kInfinitos, 20, 4, {{"", true}}},
        CasoClaves{
            "FloatKeysHoldingInfinitiesSortedByAColumn", "FLOAT", kInfinitos, 20, 4, {{"Nombre", false}}},
        CasoClaves{"FloatKeysHoldingInfinitiesOnAViewInATransaction",
                   "FLOAT",
                   kInfinitos,
                   20,
                   4,
                   {{"", true}, true, true}}),
    [](const ::testing::TestParamInfo<CasoClaves>& i) { return std::string(i.param.nombre); });

// ---- Seeded random tables of mixed keys -------------------------------------------------------------

// The key of row i of kind `clase`, unique in its table whatever the column
// makes of it (a REAL column takes no integer past 2^53: it would round).
QString ClaveDeClase(int clase, int i) {
    switch (clase) {
        case 0:
            return QString::number(3 * i - 40);
        case 1:
            return QString::number(9007199254740993LL + 2 * i);
        case 2:
            return QStringLiteral("%1 / 4.0").arg(2 * i + 1);
        case 3:
            return QStringLiteral("'%1%2'").arg(i % 2 ? "k" : "K").arg(i);
        case 4:  // not UTF-8: a lone byte past 0x7F, a sequence cut short
            return QStringLiteral("CAST(X'%1' || 'n%2' AS TEXT)").arg(i % 2 ? "FF" : "C3").arg(i);
        case 5:
            return QStringLiteral("CAST('b%1' AS BLOB)").arg(i);
        case 6:  // the bytes of another row's text, as a blob
            return QStringLiteral("CAST('k%1' AS BLOB)").arg(i - 1);
        case 7:
            return QStringLiteral("'z' || char(0) || '%1'").arg(i);
        default:
            return QStringLiteral("%1e-300").arg(i);
    }
}

TEST_F(ClavesComoEstan, RandomMixedKeysInEveryReadingOrder) {
    std::mt19937 azar(20261216);
    const auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
    const char* tipos[] = {"NUMERIC(19,0)", "INT", "BIGINT", "FLOAT", "VARBINARY(16)", "NVARCHAR(20)", ""};
    for (int caso = 0; caso < 40 && !HasFailure(); ++caso) {
        const QString tipo = tipos[entre(0, 6)];
        // One to three kinds of key: of one kind the table is walked, of several it is paged by position.
        std::vector<int> clases;
        for (int k = entre(1, 3); k > 0; --k) {
            const int clase = entre(0, 8);
            if (!(clase == 1 && tipo == "FLOAT")) clases.push_back(clase);
        }
        if (clases.empty()) clases.push_back(0);
        const int filas = entre(1, 30);
        QStringList valores;
        bool masInfinito = false, menosInfinito = false;
        for (int i = 1; i <= filas; ++i) {
            QString k =
                ClaveDeClase(clases[static_cast<size_t>(entre(0, static_cast<int>(clases.size()) - 1))], i);
            // Now and then an infinity, each once.
            if (entre(0, 15) == 0 && !masInfinito) {
                k = "9e999";
                masInfinito = true;
            } else if (entre(0, 15) == 0 && !menosInfinito) {
                k = "-9e999";
                menosInfinito = true;
            }
            const int n = entre(0, 5);
            valores << QStringLiteral("(%1, %2, %3)")
                           .arg(k, n == 0 ? QStringLiteral("NULL") : QStringLiteral("'N%1'").arg(n % 3))
                           .arg(i);
        }
        Lectura lectura;
        const int orden = entre(0, 3);
        lectura.orden = Orden{orden >= 2 ? QStringLiteral("Nombre") : QString(), orden % 2 == 1};
        lectura.vista = entre(0, 2) == 0;
        lectura.transaccion = entre(0, 2) == 0;
        const long pagesize = entre(1, 9);
        SCOPED_TRACE(QStringLiteral("case %1: ID %2, page size %3, sorted by %4%5%6%7\n%8")
                         .arg(caso)
                         .arg(tipo)
                         .arg(pagesize)
                         .arg(lectura.orden.columna.isEmpty() ? "ID" : lectura.orden.columna,
                              lectura.orden.descendente ? " DESC" : "", lectura.vista ? ", on a view" : "",
                              lectura.transaccion ? ", in a transaction" : "", valores.join(",\n"))
                         .toStdString());
        Tabla(tipo, valores.join(QLatin1Char(',')));
        std::vector<int> saltos;
        for (int s = entre(0, 4); s > 0; --s) saltos.push_back(entre(1, filas));
        Compara(pagesize, lectura, entre(1, 9), entre(1, 20), saltos);
        db.Exec("DROP TABLE X");
    }
}

}  // namespace
}  // namespace qz::test
