// What a connection keeps between statements (prepared statements, the
// columns of the tables its rewrites ask about, converted dates) never shows
// a schema or a value as it was: a column added, a table dropped and made
// again, a change rolled back, from this connection or from another one, on
// both back ends.
#include <gtest/gtest.h>

#include <tuple>

#include "common/TempDb.h"
#include "common/TextoLegible.h"
#include "platform/data/Ado.h"
#include "platform/data/OdbcBackend.h"

using namespace qz;
using namespace qz::ado;

namespace {

enum class Back { Sqlite, Odbc };
enum class Quien { LaMisma, OtraConexion };  // which connection changes the schema

class CachesConexion : public ::testing::TestWithParam<std::tuple<Back, Quien>> {
protected:
    void SetUp() override {
        const QString file = folder.File(QStringLiteral("CC.db"));
        Connection::OpenSqlite(file)->Close();  // the file must exist for the driver
        conn = Abre(file);
        otra = std::get<1>(GetParam()) == Quien::LaMisma ? conn : Abre(file);
        conn->Execute(QStringLiteral("CREATE TABLE T (Id INT PRIMARY KEY, Valor INT NULL)"));
        conn->Execute(QStringLiteral("INSERT INTO T (Id, Valor) VALUES (1, 5)"));
    }
    static ConnectionPtr Abre(const QString& file) {
        return std::get<0>(GetParam()) == Back::Sqlite
                   ? Connection::OpenSqlite(file)
                   : Connection::OpenOdbc(SqliteOdbcConnectionString(file));
    }
    // The rows of a statement run by the connection under test.
    long Filas(const QString& sql) { return conn->Execute(sql)->RecordCount(); }

    test::TempFolder folder;
    ConnectionPtr conn;
    ConnectionPtr otra;
};

// The statement and the rewrite's column kinds are both used before the
// change: "Extra = 5" finds '05' only when Extra is known to be a text.
TEST_P(CachesConexion, UnaColumnaAgregadaSeLeeConSuTipo) {
    const QString todo = QStringLiteral("SELECT * FROM T WHERE Valor = 5");
    ASSERT_EQ(conn->Execute(todo)->FieldCount(), 2);
    otra->Execute(QStringLiteral("ALTER TABLE T ADD Extra NVARCHAR(5) NULL"));
    otra->Execute(QStringLiteral("UPDATE T SET Extra = '05'"));

    auto rs = conn->Execute(todo);
    ASSERT_EQ(rs->FieldCount(), 3);
    EXPECT_EQ(rs->Fields(2).Name(), QStringLiteral("Extra"));
    EXPECT_EQ(rs->Fields(2).Type(), adVarWChar);
    EXPECT_EQ(rs->Fields(2).DefinedSize(), 5);
    EXPECT_EQ(rs->Fields(2).Value(), QVariant(QStringLiteral("05")));
    EXPECT_EQ(Filas(QStringLiteral("SELECT Id FROM T WHERE Extra = 5")), 1);
}

TEST_P(CachesConexion, UnaTablaBorradaYCreadaDeNuevoSeLeeComoEsAhora) {
    const QString busca = QStringLiteral("SELECT * FROM T WHERE Valor = 5");
    ASSERT_EQ(Filas(busca), 1);
    otra->Execute(QStringLiteral("DROP TABLE T"));
    EXPECT_THROW(conn->Execute(busca), VbError);
    otra->Execute(
        QStringLiteral("CREATE TABLE T (Id INT PRIMARY KEY, Valor NVARCHAR(10) NULL, Fecha DATETIME NULL)"));
    otra->Execute(
        QStringLiteral("INSERT INTO T (Id, Valor, Fecha) VALUES (2, ' 05', '2024-03-01 08:30:00')"));

    auto rs = conn->Execute(busca);
    ASSERT_EQ(rs->RecordCount(), 1);
    ASSERT_EQ(rs->FieldCount(), 3);
    EXPECT_EQ(rs->Fields(0).Value(), QVariant(2));
    EXPECT_EQ(rs->Fields(1).Type(), adVarWChar);
    EXPECT_EQ(rs->Fields(1).Value(), QVariant(QStringLiteral(" 05")));
    EXPECT_EQ(rs->Fields(2).Value().toDateTime(), QDateTime(QDate(2024, 3, 1), QTime(8, 30)));
}

// A change rolled back takes the engine's schema back to what it was before.
TEST_P(CachesConexion, UnCambioDeshechoSeLeeComoAntes) {
    const QString todo = QStringLiteral("SELECT * FROM T");
    ASSERT_EQ(conn->Execute(todo)->FieldCount(), 2);
    otra->Execute(QStringLiteral("BEGIN TRANSACTION"));
    otra->Execute(QStringLiteral("ALTER TABLE T ADD Extra NVARCHAR(5) NULL"));
    if (otra == conn) {
        EXPECT_EQ(conn->Execute(todo)->FieldCount(), 3);
        EXPECT_EQ(Filas(QStringLiteral("SELECT Id FROM T WHERE Extra = 5")), 0);
    }
    otra->Execute(QStringLiteral("ROLLBACK TRANSACTION"));
    EXPECT_EQ(conn->Execute(todo)->FieldCount(), 2);
    EXPECT_THROW(conn->Execute(QStringLiteral("SELECT Id FROM T WHERE Extra = 5")), VbError);
}

// A change rolled back leaves the version number free: the next change,
// from either connection, takes it again with another schema.
TEST_P(CachesConexion, UnCambioDeshechoYOtroConElMismoNumeroSeLeeComoEs) {
    conn->Execute(QStringLiteral("BEGIN TRANSACTION"));
    conn->Execute(QStringLiteral("ALTER TABLE T ADD Extra INT NULL"));
    EXPECT_EQ(Filas(QStringLiteral("SELECT Id FROM T WHERE Extra = 5")), 0);
    conn->Execute(QStringLiteral("ROLLBACK TRANSACTION"));
    otra->Execute(QStringLiteral("ALTER TABLE T ADD Extra NVARCHAR(5) NULL"));
    otra->Execute(QStringLiteral("UPDATE T SET Extra = '05'"));
    EXPECT_EQ(Filas(QStringLiteral("SELECT Id FROM T WHERE Extra = 5")), 1);
}

// Columns read inside a transaction, after its own schema change, stay right
// through the commit; another connection's change later reads as it is.
TEST_P(CachesConexion, LasColumnasLeidasEnUnaTransaccionSiguenAlDiaDespues) {
    conn->Execute(QStringLiteral("BEGIN TRANSACTION"));
    EXPECT_EQ(Filas(QStringLiteral("SELECT Id FROM T WHERE Valor = 5")), 1);
    conn->Execute(QStringLiteral("ALTER TABLE T ADD Extra NVARCHAR(5) NULL"));
    conn->Execute(QStringLiteral("UPDATE T SET Extra = '05'"));
    EXPECT_EQ(Filas(QStringLiteral("SELECT Id FROM T WHERE Extra = 5")), 1);
    EXPECT_EQ(Filas(QStringLiteral("SELECT Id FROM T WHERE Extra = 5 AND Valor = 5")), 1);
    conn->Execute(QStringLiteral("COMMIT TRANSACTION"));
    EXPECT_EQ(Filas(QStringLiteral("SELECT Id FROM T WHERE Extra = 5")), 1);

    otra->Execute(QStringLiteral("ALTER TABLE T ADD Otro NVARCHAR(5) NULL"));
    otra->Execute(QStringLiteral("UPDATE T SET Otro = '07'"));
    conn->Execute(QStringLiteral("BEGIN TRANSACTION"));
    EXPECT_EQ(Filas(QStringLiteral("SELECT Id FROM T WHERE Otro = 7 AND Extra = 5")), 1);
    conn->Execute(QStringLiteral("COMMIT TRANSACTION"));
}

// A change undone back to a savepoint leaves its version number free too;
// the transaction around it commits, and the next change takes the number.
TEST_P(CachesConexion, UnCambioDeshechoHastaUnPuntoYOtroConElMismoNumeroSeLeeComoEs) {
    conn->BeginTrans();
    conn->BeginTrans();
    conn->Execute(QStringLiteral("ALTER TABLE T ADD Extra INT NULL"));
    EXPECT_EQ(Filas(QStringLiteral("SELECT Id FROM T WHERE Extra = 5")), 0);
    conn->RollbackTrans();
    conn->CommitTrans();
    otra->Execute(QStringLiteral("ALTER TABLE T ADD Extra NVARCHAR(5) NULL"));
    otra->Execute(QStringLiteral("UPDATE T SET Extra = '05'"));
    EXPECT_EQ(Filas(QStringLiteral("SELECT Id FROM T WHERE Extra = 5")), 1);
}

// A statement run often enough to be kept as rewritten is rewritten again
// once the schema moved: "Valor = 5" compares as a text after the change.
TEST_P(CachesConexion, UnaSentenciaRepetidaSeReescribeTrasUnCambio) {
    const QString busca = QStringLiteral("SELECT Id FROM T WHERE Valor = 5");
    for (int vez = 0; vez < 3; ++vez) EXPECT_EQ(Filas(busca), 1);
    otra->Execute(QStringLiteral("DROP TABLE T"));
    otra->Execute(QStringLiteral("CREATE TABLE T (Id INT PRIMARY KEY, Valor NVARCHAR(5) NULL)"));
    otra->Execute(QStringLiteral("INSERT INTO T (Id, Valor) VALUES (1, '05')"));
    for (int vez = 0; vez < 3; ++vez) EXPECT_EQ(Filas(busca), 1);
}

// A write kept as rewritten runs once after the schema moved, outside a
// transaction and inside one (found moved, it is rewritten, not run twice).
TEST_P(CachesConexion, UnaEscrituraRepetidaSeHaceUnaVezTrasUnCambio) {
    conn->Execute(QStringLiteral("CREATE TABLE L (Id INT NULL)"));
    const QString anota = QStringLiteral("INSERT INTO L (Id) SELECT Id FROM T WHERE Id = 1");
    const QString anotadas = QStringLiteral("SELECT Id FROM L");
    for (int vez = 0; vez < 3; ++vez) conn->Execute(anota);
    ASSERT_EQ(Filas(anotadas), 3);
    otra->Execute(QStringLiteral("DROP TABLE T"));
    otra->Execute(QStringLiteral("CREATE TABLE T (Id INT PRIMARY KEY, Valor NVARCHAR(5) NULL)"));
    otra->Execute(QStringLiteral("INSERT INTO T (Id, Valor) VALUES (1, '05')"));
    conn->Execute(anota);
    EXPECT_EQ(Filas(anotadas), 4);
    conn->BeginTrans();
    conn->Execute(anota);
    conn->CommitTrans();
    EXPECT_EQ(Filas(anotadas), 5);
}

// A batch with its own transaction, run often at no depth, becomes a
// savepoint inside the caller's transaction, and undoing that transaction
// undoes it.
TEST_P(CachesConexion, UnLoteRepetidoConSuTransaccionSigueLaProfundidad) {
    const QString lote =
        QStringLiteral("BEGIN TRANSACTION\rUPDATE T SET Valor = 9 WHERE Id = 1\rCOMMIT TRANSACTION");
    const QString valor = QStringLiteral("SELECT Valor FROM T WHERE Id = 1");
    for (int vez = 0; vez < 3; ++vez) conn->Execute(lote);
    conn->Execute(QStringLiteral("UPDATE T SET Valor = 5 WHERE Id = 1"));
    conn->BeginTrans();
    conn->Execute(lote);
    EXPECT_EQ(conn->TransactionDepth(), 1);
    conn->RollbackTrans();
    EXPECT_EQ(conn->TransactionDepth(), 0);
    EXPECT_EQ(conn->Execute(valor)->Fields(0).Value().toInt(), 5);
    conn->Execute(lote);
    EXPECT_EQ(conn->TransactionDepth(), 0);
    EXPECT_EQ(conn->Execute(valor)->Fields(0).Value().toInt(), 9);
}

INSTANTIATE_TEST_SUITE_P(AmbosMotores, CachesConexion,
                         ::testing::Combine(::testing::Values(Back::Sqlite, Back::Odbc),
                                            ::testing::Values(Quien::LaMisma, Quien::OtraConexion)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) == Back::Sqlite ? "Sqlite" : "Odbc") +
                                    (std::get<1>(info.param) == Quien::LaMisma ? "_LaMisma"
                                                                               : "_OtraConexion");
                         });

class ValoresLeidos : public ::testing::TestWithParam<Back> {
protected:
    void SetUp() override {
        const QString file = folder.File(QStringLiteral("VL.db"));
        Connection::OpenSqlite(file)->Close();
        conn = GetParam() == Back::Sqlite ? Connection::OpenSqlite(file)
                                          : Connection::OpenOdbc(SqliteOdbcConnectionString(file));
        conn->Execute(QStringLiteral(
            "CREATE TABLE V (Id INT PRIMARY KEY, Nombre NVARCHAR(20) NULL, Fecha DATETIME NULL);"
            "INSERT INTO V VALUES (1, 'uno', '2024-01-31 10:00:00');"
            "INSERT INTO V VALUES (2, 'dos', '2024-01-31 10:00:00');"
            "INSERT INTO V VALUES (3, 'tres', '2024-02-29 00:00:00')"));
    }
    test::TempFolder folder;
    ConnectionPtr conn;
};

// Each value read twice reads alike, equal dates stay equal and different
// ones different; an edit reads as edited, in the record set and read again.
TEST_P(ValoresLeidos, UnValorLeidoDeNuevoEsElMismoYUnaEdicionSeLee) {
    const QString sql = QStringLiteral("SELECT * FROM V ORDER BY Id");
    auto rs = conn->Execute(sql);
    rs->MakeUpdatable();
    const QDateTime enero(QDate(2024, 1, 31), QTime(10, 0));
    const QDateTime febrero(QDate(2024, 2, 29), QTime(0, 0));
    for (const auto& [nombre, fecha] : {std::pair{"uno", enero}, {"dos", enero}, {"tres", febrero}}) {
        for (int vez = 0; vez < 2; ++vez) {
            EXPECT_EQ(rs->Fields(1).Value(), QVariant(QString::fromLatin1(nombre)));
            EXPECT_EQ(rs->Fields(2).Value().toDateTime(), fecha);
        }
        rs->MoveNext();
    }
    rs->MoveFirst();
    rs->Fields(1) = QStringLiteral("uno bis");
    rs->Fields(2) = febrero;
    rs->Update();
    EXPECT_EQ(rs->Fields(1).Value(), QVariant(QStringLiteral("uno bis")));
    EXPECT_EQ(rs->Fields(2).Value().toDateTime(), febrero);
    // The edited row can be edited again: what it holds now is what the
    // engine holds.
    rs->Fields(1) = QStringLiteral("uno ter");
    rs->Update();

    auto otra = conn->Execute(sql);
    EXPECT_EQ(otra->Fields(1).Value(), QVariant(QStringLiteral("uno ter")));
    EXPECT_EQ(otra->Fields(2).Value().toDateTime(), febrero);
    otra->MoveNext();
    EXPECT_EQ(otra->Fields(2).Value().toDateTime(), enero);
}

INSTANTIATE_TEST_SUITE_P(AmbosMotores, ValoresLeidos, ::testing::Values(Back::Sqlite, Back::Odbc),
                         [](const auto& info) { return info.param == Back::Sqlite ? "Sqlite" : "Odbc"; });

// ---- A schema change undone by a ROLLBACK in a batch ----------------------

// A column of one type, made of another inside a transaction (a row written
// there, so its new type was read) and the change rolled back: a statement
// after the ROLLBACK is rewritten for the column as it is again, whether the
// ROLLBACK comes in the batch of the change (the batch rewritten statement
// by statement) or in a batch of its own (one that could run by plan).
struct CasoDeshecho {
    const char* nombre;
    const char* tipo;       // of Dato, before and after
    const char* otroTipo;   // of Dato inside the transaction
    const char* sentencia;  // after the ROLLBACK
    QStringList filas;      // Id|Dato afterwards
};

enum class Lotes { UnoSolo, RollbackAparte };

class CambioDeshechoEnElLote : public ::testing::TestWithParam<std::tuple<Back, Lotes, CasoDeshecho>> {
protected:
    void SetUp() override {
        const QString file = folder.File(QStringLiteral("CD.db"));
        Connection::OpenSqlite(file)->Close();
        conn = std::get<0>(GetParam()) == Back::Sqlite
                   ? Connection::OpenSqlite(file)
                   : Connection::OpenOdbc(SqliteOdbcConnectionString(file));
    }
    QString Tabla(const char* tipo) const {
        return QStringLiteral("CREATE TABLE T (Id INT PRIMARY KEY, Dato %1 NULL)")
            .arg(QString::fromLatin1(tipo));
    }
    QStringList Filas() {
        QStringList filas;
        for (auto rs = conn->Execute(QStringLiteral("SELECT Id, Dato FROM T ORDER BY Id")); !rs->EOF_();
             rs->MoveNext()) {
            const QVariant v = rs->Fields(1).Value();
            filas << rs->Fields(0).Value().toString() + QLatin1Char('|') +
                         (v.typeId() == QMetaType::QDateTime
                              ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd"))
                              : v.toString());
        }
        return filas;
    }
    test::TempFolder folder;
    ConnectionPtr conn;
};

TEST_P(CambioDeshechoEnElLote, LoQueSigueSeReescribeParaElEsquemaDeshecho) {
    const auto& [back, lotes, caso] = GetParam();
    conn->Execute(Tabla(caso.tipo));
    conn->Execute(QStringLiteral("INSERT INTO T (Id, Dato) VALUES (1, '16/03/2024')"));
    const QString cambio = QStringLiteral("BEGIN TRANSACTION\rDROP TABLE T\r") + Tabla(caso.otroTipo) +
                           QStringLiteral("\rINSERT INTO T (Id, Dato) VALUES (9, '01/02/2024')\r");
    const QString despues = QStringLiteral("ROLLBACK TRANSACTION\r") + QString::fromLatin1(caso.sentencia);
    if (lotes == Lotes::UnoSolo) {
        conn->Execute(cambio + despues);
    } else {
        conn->Execute(cambio);
        conn->Execute(QStringLiteral("SELECT COUNT(*) FROM T WHERE Id = 9"));
        conn->Execute(despues);
    }
    EXPECT_EQ(conn->TransactionDepth(), 0);
    EXPECT_EQ(Filas(), caso.filas);
}

const CasoDeshecho kCasosDeshechos[] = {
    {"UnTextoQuedaComoSeEscribio",
     "NVARCHAR(20)",
     "DATETIME",
     "INSERT INTO T (Id, Dato) VALUES (2, '16/03/2024')",
     {QStringLiteral("1|16/03/2024"), QStringLiteral("2|16/03/2024")}},
    {"UnTextoSeBorraPorLoQueDice", "NVARCHAR(20)", "DATETIME", "DELETE FROM T WHERE Dato = '16/03/2024'", {}},
    {"UnaFechaSeGrabaComoFecha",
     "DATETIME",
     "NVARCHAR(20)",
     "INSERT INTO T (Id, Dato) VALUES (2, '17/03/2024')",
     {QStringLiteral("1|2024-03-16"), QStringLiteral("2|2024-03-17")}},
};

INSTANTIATE_TEST_SUITE_P(Casos, CambioDeshechoEnElLote,
                         ::testing::Combine(::testing::Values(Back::Sqlite, Back::Odbc),
                                            ::testing::Values(Lotes::UnoSolo, Lotes::RollbackAparte),
                                            ::testing::ValuesIn(kCasosDeshechos)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) == Back::Sqlite ? "Sqlite_"
                                                                                        : "Odbc_") +
                                    (std::get<1>(info.param) == Lotes::UnoSolo ? "UnLote_"
                                                                               : "RollbackAparte_") +
                                    std::get<2>(info.param).nombre;
                         });

}  // namespace
