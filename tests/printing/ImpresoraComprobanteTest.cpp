// Print settings: the station's row before the shared one, no fallback, the
// number readings, and a station name with an apostrophe.
#include <gtest/gtest.h>

#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/LiteralesSQL.h"
#include "printing/ImpresoraComprobante.h"

namespace qz::test {
namespace {

// Each test starts from a fresh ProgramDb and scripted dialogs, so TA_CONFIG_IMP_CPTE holds only
// the rows the test adds.
class ImpresoraComprobante : public ::testing::Test {
protected:
    ProgramDb db;
    ScopedDialogs dialogs;

    // Inserts one 'FC' settings row. A usuario of "NULL" goes in unquoted as SQL NULL, which makes
    // it the shared row; any other value, empty included, is quoted. Copies and lines go in raw,
    // so a case can pass NULL or a decimal such as 2.6.
    void Fila(const QString& usuario, const QString& impresora, const QString& copias, const QString& lineas,
              const QString& destino, const QString& letra = "A") {
        gConexion().EjecutarSQL(
            QStringLiteral("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, Impresora, CantCopias, "
                           "CANTLINEAS, DestinoDefault) VALUES ('FC', %1, %2, %3, %4, %5, %6)")
                .arg(TextoSQL(letra), usuario == "NULL" ? usuario : TextoSQL(usuario), TextoSQL(impresora),
                     copias, lineas, TextoSQL(destino)));
    }

    // Each output starts at a value the lookup would not produce, so a test can tell a field that
    // was written from one left alone.
    struct Resultado {
        QString impresora = "previa";
        std::int16_t copias = 9;
        std::int16_t lineas = 7;
        QString destino = "Ninguno";
        QString estacion;
    };
    // An empty station asks the lookup to use this station's own key and to return it in
    // r.estacion.
    Resultado Lee(const QString& estacion, const QString& letra = "A") {
        Resultado r;
        r.estacion = estacion;
        ObtieneImpresoraComprobante(gConexion(), "FC", letra, r.impresora, r.copias, r.lineas, r.destino,
                                    r.estacion);
        return r;
    }
};

TEST_F(ImpresoraComprobante, LaFilaDeLaEstacionGanaALaCompartida) {
    // The shared row goes in first, so the station row wins by its USUARIO and not by insertion
    // order.
    Fila("NULL", "General|LPT1", "1", "10", "Pantalla");
    Fila(TextoEstacion(), " Propia|COM1 ", "2", "30", " Impresora ");
    const Resultado r = Lee("");
    EXPECT_EQ(r.estacion, TextoEstacion());  // a blank station comes back filled
    // The blanks around the printer and destination texts are trimmed on the way out.
    EXPECT_EQ(r.impresora, "Propia|COM1");
    EXPECT_EQ(r.copias, 2);
    EXPECT_EQ(r.lineas, 30);
    EXPECT_EQ(r.destino, "Impresora");

    const Resultado otra = Lee("PC9|ana");  // a given station is used and kept
    EXPECT_EQ(otra.estacion, "PC9|ana");
    // The given station has no row of its own, so the NULL-USUARIO row answers.
    EXPECT_EQ(otra.impresora, "General|LPT1");
}

TEST_F(ImpresoraComprobante, SinFilaNiOtraLetraDejaLineasYDestino) {
    Fila("NULL", "General", "1", "10", "Pantalla", "B");
    Fila("", "Vacia", "1", "10", "Pantalla");  // an empty USUARIO is no shared row
    const Resultado r = Lee("");
    // With no matching row the printer comes back empty and copies 0, while lines and destination
    // keep the caller's 7 and "Ninguno".
    EXPECT_EQ(r.impresora, "");
    EXPECT_EQ(r.copias, 0);
    EXPECT_EQ(r.lineas, 7);
    EXPECT_EQ(r.destino, "Ninguno");
}

TEST_F(ImpresoraComprobante, CopiasNulasOFraccionarias) {
    struct Caso {
        const char* copias;
        int esperadas;
    };
    // NULL copies read as 0. 2.6 rounds to 3 and 2.5 to 2, the half going to the even number.
    // Lines are NULL in every case and read as 0.
    for (const Caso& c : {Caso{"NULL", 0}, Caso{"2.6", 3}, Caso{"2.5", 2}}) {
        gConexion().EjecutarSQL("DELETE FROM TA_CONFIG_IMP_CPTE");
        Fila("NULL", "P", c.copias, "NULL", "Pantalla");
        const Resultado r = Lee("");
        EXPECT_EQ(r.copias, c.esperadas) << c.copias;
        EXPECT_EQ(r.lineas, 0) << c.copias;
    }
}

TEST_F(ImpresoraComprobante, UnaEstacionConApostrofoEncuentraSuFila) {
    // The apostrophe must reach the SQL doubled for this row to be found.
    Fila("PC1|o'brien", "Suya", "1", "0", "Pantalla");
    EXPECT_EQ(Lee("PC1|o'brien").impresora, "Suya");
}

TEST_F(ImpresoraComprobante, LeeEnLaConexionQueRecibe) {
    // The global connection holds "Programa" and the attached "OTRA" database holds "Otra", so the
    // printer read shows which connection was queried.
    Fila("NULL", "Programa", "1", "10", "Pantalla");
    TempDb otra(QStringLiteral("OTRA"));
    otra.Exec(
        "CREATE TABLE TA_CONFIG_IMP_CPTE (TC NVARCHAR(4), LETRA NVARCHAR(1), USUARIO NVARCHAR(100), "
        "Impresora NVARCHAR(100), CantCopias INT, CANTLINEAS INT, DestinoDefault NVARCHAR(20))");
    otra.Exec("INSERT INTO TA_CONFIG_IMP_CPTE VALUES ('FC', 'A', NULL, 'Otra', 3, 20, 'Impresora')");
    ClsConexion conexion;
    conexion.Adjuntar(otra.conn, QStringLiteral("SQLITE"), QStringLiteral("OTRA"));
    Resultado r;
    ObtieneImpresoraComprobante(conexion, "FC", "A", r.impresora, r.copias, r.lineas, r.destino, r.estacion);
    EXPECT_EQ(r.impresora, "Otra");
    EXPECT_EQ(r.copias, 3);
    // Reading through gConexion afterwards still finds "Programa": attaching the second connection
    // left the global one as it was.
    EXPECT_EQ(Lee("").impresora, "Programa");
}

TEST_F(ImpresoraComprobante, UnFalloPreguntaYSalirDejaLoEscrito) {
    // With the table gone the query fails; the error dialog is answered with vbAbort, and the
    // outputs keep what the caller passed.
    gConexion().EjecutarSQL("DROP TABLE TA_CONFIG_IMP_CPTE");
    dialogs->ExpectMsgBox(vbAbort);
    const Resultado r = Lee("");
    EXPECT_EQ(r.impresora, "previa");
    EXPECT_EQ(r.copias, 9);
    ASSERT_EQ(dialogs->Shown().size(), 1u);
    EXPECT_TRUE(dialogs->Shown()[0].title.contains("ObtieneImpresoraComprobante"));
}

}  // namespace
}  // namespace qz::test
