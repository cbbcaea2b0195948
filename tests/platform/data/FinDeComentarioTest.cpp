// A "--" comment ends at a carriage return, a line feed or both, as on the
// server, whichever way a batch reaches the embedded engine: by the plan of a
// batch alike (its literal scan and templates), rewritten, as a plain
// statement run with the plain ones beside it, through ODBC, and with
// parameters. The stores join a script's statements with a bare carriage
// return, so a comment that ran on would take the rest of the statement, or
// the next one, with it.
#include <gtest/gtest.h>

#include <tuple>

#include "common/TempDb.h"
#include "platform/data/Ado.h"
#include "platform/data/OdbcBackend.h"
#include "platform/data/SqlTokenizer.h"

using namespace qz;
using namespace qz::ado;

namespace {

enum class Camino {
    Plan,        // plain statements: the batch runs by the plan of its shape
    Reescrita,   // a statement the dialect rewrites (a server function, a prefix)
    Plana,       // plain statements in a batch that has no plan, run together
    Odbc,        // the same file through the ODBC driver, statement by statement
    Parametros,  // the caller's own parameters
};

const char* const kComentarios[] = {"-- nota", "--", "--- 'nota /* sigue"};
const char* const kFinesDeLinea[] = {"\r", "\n", "\r\n"};

class FinDeComentario : public ::testing::TestWithParam<std::tuple<Camino, const char*, const char*>> {
protected:
    void SetUp() override {
        const QString file = folder.File(QStringLiteral("FC.db"));
        if (CaminoPedido() == Camino::Odbc) {
            Connection::OpenSqlite(file)->Close();  // the file must exist for the driver
            conn = Connection::OpenOdbc(SqliteOdbcConnectionString(file));
        } else {
            conn = Connection::OpenSqlite(file);
        }
        conn->Execute(QStringLiteral("CREATE TABLE T (Id INT PRIMARY KEY, Horas INT NULL)"));
        conn->Execute(QStringLiteral("INSERT INTO T (Id, Horas) VALUES (1, 0)"));
        conn->Execute(QStringLiteral("INSERT INTO T (Id, Horas) VALUES (2, 0)"));
        conn->Execute(QStringLiteral("INSERT INTO T (Id, Horas) VALUES (3, 0)"));
        conn->Execute(QStringLiteral("INSERT INTO T (Id, Horas) VALUES (4, 0)"));
    }
    Camino CaminoPedido() const { return std::get<0>(GetParam()); }
    // The comment and the line end that closes it.
    QString Fin() const {
        return QString::fromLatin1(std::get<1>(GetParam())) + QString::fromLatin1(std::get<2>(GetParam()));
    }
    // "UPDATE T SET Horas = <horas> <comment>" and what follows it, as the path takes it.
    void Ejecuta(int horas, const QString& despues, long long* cambiadas = nullptr) {
        const QString set = CaminoPedido() == Camino::Reescrita
                                ? QStringLiteral("UPDATE dbo.T SET Horas = ISNULL(%1, 0) ").arg(horas)
                                : QStringLiteral("UPDATE T SET Horas = %1 ").arg(horas);
        const QString lote = set + Fin() + despues;
        switch (CaminoPedido()) {
            case Camino::Plana:
                // A statement with no plan first: the batch takes the dialect's way.
                conn->Execute(QStringLiteral("SELECT ISNULL(NULL, 1)\r") + lote, cambiadas);
                return;
            case Camino::Parametros:
                conn->ExecuteParams(QStringLiteral("UPDATE T SET Horas = ? ") + Fin() + despues, {horas},
                                    cambiadas);
                return;
            default:
                conn->Execute(lote, cambiadas);
        }
    }
    QString Horas() {
        QStringList horas;
        for (auto rs = conn->Execute(QStringLiteral("SELECT Horas FROM T ORDER BY Id")); !rs->EOF_();
             rs->MoveNext())
            horas << rs->Fields(0).Value().toString();
        return horas.join(QLatin1Char(' '));
    }

    test::TempFolder folder;
    ConnectionPtr conn;
};

// The condition on the next line is the statement's: one row each time (the
// second time alike but for its literals).
TEST_P(FinDeComentario, ElRenglonSiguienteEsDeLaSentencia) {
    long long cambiadas = -1;
    Ejecuta(7, QStringLiteral("WHERE Id = 1"), &cambiadas);
    EXPECT_EQ(cambiadas, 1);
    Ejecuta(9, QStringLiteral("WHERE Id = 3"), &cambiadas);
    EXPECT_EQ(cambiadas, 1);
    EXPECT_EQ(Horas(), QStringLiteral("7 0 9 0"));
}

// A second statement after the one the comment is in, and a third after a
// comment that ends the second: each runs on its own, in order.
TEST_P(FinDeComentario, LasSentenciasSiguientesSonOtras) {
    if (CaminoPedido() == Camino::Parametros) GTEST_SKIP() << "one statement per call";
    Ejecuta(5, QStringLiteral("WHERE Id = 1\rUPDATE T SET Horas = 6 WHERE Id = 2 ") + Fin() +
                   QStringLiteral("UPDATE T SET Horas = 4 WHERE Id = 3"));
    EXPECT_EQ(Horas(), QStringLiteral("5 6 4 0"));
    Ejecuta(3, QStringLiteral("WHERE Id = 2\rUPDATE T SET Horas = 2 WHERE Id = 1 ") + Fin() +
                   QStringLiteral("UPDATE T SET Horas = 1 WHERE Id = 3"));
    EXPECT_EQ(Horas(), QStringLiteral("2 3 1 0"));
}

// Only a carriage return that ends a comment changes: one inside a quoted
// text, a quoted name or a block comment, or one a line feed follows, stays.
TEST(FinDeComentarioTexto, SoloElRetornoQueCierraUnComentario) {
    const std::pair<const char*, const char*> casos[] = {
        {"A -- x\rB", "A -- x\nB"},
        {"A --\r--\rB\r", "A --\n--\nB\r"},
        {"A -- x\r\nB -- y\r\rC", "A -- x\r\nB -- y\n\rC"},
        {"A -- x\r", "A -- x\n"},
        {"'a -- b\r' -- c\r", "'a -- b\r' -- c\n"},
        {"N'it''s -- \r' [x -- \r] \"y -- \r\"\r", "N'it''s -- \r' [x -- \r] \"y -- \r\"\r"},
        {"/* a /* -- \r */ -- \r */\r-- d\r", "/* a /* -- \r */ -- \r */\r-- d\n"},
        {"A - -\r-\r", "A - -\r-\r"},
        {"'open -- \r", "'open -- \r"},
    };
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(sql::EndLineCommentsWithLineFeed(QString::fromLatin1(texto)), QString::fromLatin1(esperado))
            << texto;
}

std::string Nombre(const ::testing::TestParamInfo<FinDeComentario::ParamType>& info) {
    static const char* const caminos[] = {"Plan", "Reescrita", "Plana", "Odbc", "Parametros"};
    std::string nombre = caminos[static_cast<int>(std::get<0>(info.param))];
    for (size_t i = 0; i < std::size(kComentarios); ++i)
        if (kComentarios[i] == std::get<1>(info.param)) nombre += "_Comentario" + std::to_string(i);
    const std::string fin = std::get<2>(info.param);
    return nombre + (fin == "\r" ? "_CR" : fin == "\n" ? "_LF" : "_CRLF");
}

INSTANTIATE_TEST_SUITE_P(CaminosYFormas, FinDeComentario,
                         ::testing::Combine(::testing::Values(Camino::Plan, Camino::Reescrita, Camino::Plana,
                                                              Camino::Odbc, Camino::Parametros),
                                            ::testing::ValuesIn(kComentarios),
                                            ::testing::ValuesIn(kFinesDeLinea)),
                         Nombre);

}  // namespace
