// Batches alike but for their literals run, on the embedded engine, by the
// plan of the first (SqliteBatchPlans.h); through ODBC they are rewritten each
// time. Either way every batch gives the rows, counts, refusals and stored
// values it gives run alone: a literal of another kind, a text that is now a
// date, a quote, a refusal halfway, the transaction's depth.
#include <gtest/gtest.h>

#include <utility>

#include "common/TempDb.h"
#include "platform/data/Ado.h"
#include "platform/data/OdbcBackend.h"
#include "platform/data/SqlLiteralScan.h"

using namespace qz;
using namespace qz::ado;

namespace {

// ---- The scan: literals where the tokenizer makes them, and nowhere else ----

struct CasoEsqueleto {
    const char* lote;
    const char* esqueleto;  // "#" for each mark (a NUL and its kind); nullptr: not scanned
    const char* clases;     // the kind of each literal: T text, W whole, P point, O other
};

class Esqueleto : public ::testing::TestWithParam<CasoEsqueleto> {};

TEST_P(Esqueleto, MarcaSoloLosLiteralesQueElTokenizadorLee) {
    const CasoEsqueleto& c = GetParam();
    sql::BatchSkeleton s;
    const bool leido = sql::ScanLiterals(QString::fromUtf8(c.lote), s);
    if (!c.esqueleto) {
        EXPECT_FALSE(leido);
        return;
    }
    ASSERT_TRUE(leido);
    QString marcado = s.text;
    QString clases;
    for (qsizetype i = marcado.indexOf(QChar(0)); i >= 0; i = marcado.indexOf(QChar(0))) {
        clases += marcado[i + 1];
        marcado.replace(i, 2, QStringLiteral("#"));
    }
    EXPECT_EQ(marcado.toStdString(), c.esqueleto);
    EXPECT_EQ(clases.toStdString(), c.clases);
    ASSERT_EQ(s.literals.size(), static_cast<size_t>(clases.size()));
}

INSTANTIATE_TEST_SUITE_P(
    LotesPorForma, Esqueleto,
    ::testing::Values(
        CasoEsqueleto{"UPDATE T SET a = 'x''y', b = 12, c = 1.5, d = 99999999999999999999 WHERE e = 1.2.3",
                      "UPDATE T SET a = #, b = #, c = #, d = # WHERE e = #", "TWPOO"},
        CasoEsqueleto{"SELECT N'x', 0x1F, T1.c2, @p1, #t2, [a 'b' 3], \"c'4\" FROM T -- 'd' 5\r\n",
                      "SELECT N'x', 0x1F, T1.c2, @p1, #t2, [a 'b' 3], \"c'4\" FROM T -- 'd' 5\r\n", ""},
        CasoEsqueleto{"SELECT 1 /* 'x' /* 2 */ 3 */, 'ñ', .5, 5abc",
                      "SELECT # /* 'x' /* 2 */ 3 */, #, .#, #abc", "WTWW"},
        CasoEsqueleto{"INSERT INTO T VALUES ('15/03/2024', -3)", "INSERT INTO T VALUES (#, -#)", "TW"},
        CasoEsqueleto{"SELECT 'open", nullptr, ""}, CasoEsqueleto{"SELECT [open", nullptr, ""},
        CasoEsqueleto{"SELECT 1 /* open", nullptr, ""}));

// ---- Batches run again with other literals -------------------------------

enum class Lado { Sqlite, Odbc };

class LotesPorForma : public ::testing::TestWithParam<Lado> {
protected:
    void SetUp() override { Abre(QStringLiteral("LF.db")); }
    // A new file with two rows, the connection under test on it.
    void Abre(const QString& nombre) {
        const QString file = folder.File(nombre);
        if (GetParam() == Lado::Sqlite) {
            conn = Connection::OpenSqlite(file);
        } else {
            Connection::OpenSqlite(file)->Close();  // the file must exist for the driver
            conn = Connection::OpenOdbc(SqliteOdbcConnectionString(file));
        }
        conn->Execute(QStringLiteral(
            "CREATE TABLE T (Id INT PRIMARY KEY, Codigo NVARCHAR(20) NULL, Importe FLOAT NULL, "
            "Fecha DATETIME NULL, Horas INT NULL)"));
        conn->Execute(QStringLiteral("INSERT INTO T (Id, Codigo, Importe, Horas) VALUES (1, 'a', 0, 0)"));
        conn->Execute(QStringLiteral("INSERT INTO T (Id, Codigo, Importe, Horas) VALUES (2, 'b', 0, 0)"));
    }
    // Every row, each value as the layer reads it.
    QStringList Filas() {
        QStringList filas;
        auto rs =
            conn->Execute(QStringLiteral("SELECT Id, Codigo, Importe, Fecha, Horas FROM T ORDER BY Id"));
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList fila;
            for (int i = 0; i < rs->FieldCount(); ++i) {
                const QVariant v = rs->Fields(i).Value();
                fila << (v.isNull() ? QStringLiteral("NULL")
                         : v.typeId() == QMetaType::QDateTime
                             ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                             : v.toString());
            }
            filas << fila.join(QLatin1Char('|'));
        }
        return filas;
    }
    test::TempFolder folder;
    ConnectionPtr conn;
};

// Each line of a case is one batch (its statements apart by "\r"); after the
// last, the rows are those given.
struct CasoLotes {
    const char* nombre;
    std::vector<const char*> lotes;
    QStringList filas;
};

const std::vector<CasoLotes>& Casos() {
    static const std::vector<CasoLotes> casos = {
        {"UnNumeroDeOtraClase",
         {"UPDATE T SET Importe = 2.5 WHERE Id = 1",
          "UPDATE T SET Importe = 3 WHERE Id = 1\rUPDATE T SET Importe = 4.5 WHERE Id = 2",
          "UPDATE T SET Importe = 7 WHERE Id = 2"},
         {QStringLiteral("1|a|3|NULL|0"), QStringLiteral("2|b|7|NULL|0")}},
        {"UnTextoQueAhoraEsFecha",
         {"UPDATE T SET Fecha = '2024-03-01 00:00:00', Codigo = 'x' WHERE Id = 1",
          "UPDATE T SET Fecha = '05/06/2024', Codigo = '07/08/2024' WHERE Id = 1",
          "UPDATE T SET Fecha = '09/10/24 11:30', Codigo = 'y' WHERE Id = 2"},
         {QStringLiteral("1|07/08/2024|0|2024-06-05 00:00|0"), QStringLiteral("2|y|0|2024-10-09 11:30|0")}},
        {"FechasDeUnInsert",
         {"INSERT INTO T (Id, Fecha, Codigo, Importe) VALUES (3, '15/03/2024', '01/02/2024', 1.25)",
          "INSERT INTO T (Id, Fecha, Codigo, Importe) VALUES (4, '16/03/2024', 'it''s ñ', 2.75)\r"
          "INSERT INTO T (Id, Fecha, Codigo, Importe) VALUES (5, '2024-03-17', '', 3)"},
         {QStringLiteral("1|a|0|NULL|0"), QStringLiteral("2|b|0|NULL|0"),
          QStringLiteral("3|01/02/2024|1.25|2024-03-15 00:00|NULL"),
          QStringLiteral("4|it's ñ|2.75|2024-03-16 00:00|NULL"),
          QStringLiteral("5||3|2024-03-17 00:00|NULL")}},
        {"ConPistasYPrefijos",
         {"INSERT INTO dbo.T (Id, Codigo, Fecha) VALUES (6, 'q', '01/01/2025')",
          "INSERT INTO dbo.T (Id, Codigo, Fecha) VALUES (7, 'r', '02/01/2025')\r"
          "UPDATE dbo.T SET Horas = (SELECT COUNT(*) FROM T with(nolock) WHERE Id > 5) WHERE Id = 7",
          "UPDATE dbo.T SET Horas = (SELECT COUNT(*) FROM T with(nolock) WHERE Id > 6) WHERE Id = 6"},
         {QStringLiteral("1|a|0|NULL|0"), QStringLiteral("2|b|0|NULL|0"),
          QStringLiteral("6|q|NULL|2025-01-01 00:00|1"), QStringLiteral("7|r|NULL|2025-01-02 00:00|2")}},
        {"EnTransaccionesYSinEllas",
         {"BEGIN TRANSACTION\rUPDATE T SET Horas = 1 WHERE Id = 1\rCOMMIT TRANSACTION",
          "BEGIN TRANSACTION\rUPDATE T SET Horas = 2 WHERE Id = 1\rCOMMIT TRANSACTION",
          "BEGIN TRANSACTION\rBEGIN TRANSACTION\rUPDATE T SET Horas = 3 WHERE Id = 2\rROLLBACK "
          "TRANSACTION",
          "UPDATE T SET Horas = 4 WHERE Id = 2"},
         {QStringLiteral("1|a|0|NULL|2"), QStringLiteral("2|b|0|NULL|4")}},
    };
    return casos;
}

TEST_P(LotesPorForma, CadaLoteDejaLoQueDejariaSolo) {
    for (const CasoLotes& c : Casos()) {
        SCOPED_TRACE(c.nombre);
        Abre(QString::fromLatin1(c.nombre) + QStringLiteral(".db"));
        for (const char* lote : c.lotes) conn->Execute(QString::fromUtf8(lote));
        EXPECT_EQ(Filas(), c.filas);
        EXPECT_EQ(conn->TransactionDepth(), 0);
    }
}

// Counts and rows of each batch: a batch alike gives its own.
TEST_P(LotesPorForma, CuentasYFilasSonLasDeCadaLote) {
    for (int vuelta = 1; vuelta <= 3; ++vuelta) {
        long long cambiadas = 0;
        auto rs = conn->Execute(
            QStringLiteral("UPDATE T SET Horas = %1 WHERE Id < %2\r"
                           "SELECT Codigo, Horas FROM T with(nolock) WHERE Horas = %1 AND Importe < %3.5")
                .arg(vuelta * 10)
                .arg(vuelta)
                .arg(vuelta - 1),
            &cambiadas);
        EXPECT_EQ(cambiadas, vuelta - 1);
        EXPECT_EQ(rs->RecordCount(), vuelta - 1);
    }
}

// The same batch text again gives its own counts and rows each time, and a
// text of the same length between, its literals of other lengths, its own.
TEST_P(LotesPorForma, ElMismoTextoOtraVezDaLoSuyo) {
    conn->Execute(QStringLiteral("INSERT INTO T (Id, Codigo, Horas) VALUES (12, 'z', 0)"));
    const auto lote = [](int id, int horas) {
        return QStringLiteral("UPDATE T SET Horas = %1 WHERE Id = %2\rSELECT Horas FROM T WHERE Id = %2")
            .arg(horas)
            .arg(QString::number(id).leftJustified(2));
    };
    ASSERT_EQ(lote(1, 5).size(), lote(12, 7).size());
    const std::pair<int, int> pasos[] = {{1, 5}, {1, 5}, {12, 7}, {1, 5}, {12, 7}};  // Id, its Horas
    for (const auto& [id, horas] : pasos) {
        long long cambiadas = 0;
        auto rs = conn->Execute(lote(id, horas), &cambiadas);
        EXPECT_EQ(cambiadas, 1);
        EXPECT_EQ(rs->Fields(0).Value().toInt(), horas) << "Id " << id;
    }
    EXPECT_EQ(Filas(), (QStringList{QStringLiteral("1|a|0|NULL|5"), QStringLiteral("2|b|0|NULL|0"),
                                    QStringLiteral("12|z|NULL|NULL|7")}));
}

// A refusal halfway: what ran before it stays, the refusal is the server's.
TEST_P(LotesPorForma, UnRechazoAMitadDejaLoQueCorrioAntes) {
    conn->Execute(QStringLiteral(
        "INSERT INTO T (Id, Codigo) VALUES (11, 'c')\rINSERT INTO T (Id, Codigo) VALUES (12, 'd')"));
    try {
        conn->Execute(QStringLiteral(
            "INSERT INTO T (Id, Codigo) VALUES (13, 'e')\rINSERT INTO T (Id, Codigo) VALUES (13, 'f')"));
        FAIL() << "the key taken must be refused";
    } catch (const VbError& e) {
        EXPECT_EQ(e.NativeError, kNativeDuplicateKey);
    }
    EXPECT_EQ(
        conn->Execute(QStringLiteral("SELECT COUNT(*) FROM T WHERE Id > 10"))->Fields(0).Value().toInt(), 3);
}

INSTANTIATE_TEST_SUITE_P(AmbosLados, LotesPorForma, ::testing::Values(Lado::Sqlite, Lado::Odbc),
                         [](const auto& info) { return info.param == Lado::Sqlite ? "Sqlite" : "Odbc"; });

}  // namespace
