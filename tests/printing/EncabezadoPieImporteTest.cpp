// The rows that frame a printed document: the header and footer
// observations and the amount in words set on every row of the document.
#include <gtest/gtest.h>

#include <QLocale>
#include <vector>

#include "common/ConLocale.h"
#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/LiteralesSQL.h"
#include "printing/AuxiliarComprobantes.h"
#include "printing/ContextoImpresion.h"

namespace qz::test::encabezado_pie_importe {
namespace {

// The key joins branch, number and letter: "0001" + "00000123" + "A" gives "000100000123A", which
// is what ImprimeOrden passes.
const QString kOrdenEncabezadoPieImporte = QStringLiteral("000100000123A");
// The leading space is part of the value written to IMPORTEENLETRAS, as the statement trace test
// shows.
const QString kMilDoscientos =
    QStringLiteral(" un mil doscientos treinta y cuatro Pesos con cincuenta Centavos");

// The demo work order's total, 52.990: the sum of its lines.
const QString kTotalDemo = QStringLiteral(" cincuenta y dos mil novecientos noventa Pesos");

struct FilaEncabezadoPieImporte {
    QString tipo, encabezado, pie, letras;
};

// Reads this station's auxiliary rows ordered by ID, so tests can take the first row as the header
// and the last as the footer.
std::vector<FilaEncabezadoPieImporte> Filas() {
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL("SELECT * FROM Aux_MV_Cpte WHERE USUARIO = " +
                                      TextoSQL(ContextoImpresion::Estacion()) + " ORDER BY ID",
                                  rs);
    std::vector<FilaEncabezadoPieImporte> filas;
    for (; !rs->EOF_(); rs->MoveNext())
        filas.push_back({Campo(rs, "TIPO"), Campo(rs, "ENCABEZADO"), Campo(rs, "PIEDEPAGINA"),
                         Campo(rs, "IMPORTEENLETRAS")});
    return filas;
}

QStringList Tipos() {
    QStringList t;
    for (const FilaEncabezadoPieImporte& f : Filas()) t << f.tipo;
    return t;
}

void Ejecuta(const QString& sql) {
    gConexion().EjecutarSQL(sql);
}

void Imprime(QString tc, QString suc, QString num, QString letra, const QString& filtroTarea = {},
             QString listaCpte = {}) {
    // The remaining parameters of GeneraAuxiliarComprobantes are filled with locals: complement
    // "0", a line count of 0 and empty strings. filtroTarea and listaCpte come from the caller.
    QString complDesde = "0", s2, n2, l2, c2, lista, filtro = filtroTarea;
    std::int16_t lineas = 0;
    GeneraAuxiliarComprobantes(tc, suc, num, letra, complDesde, lineas, s2, n2, l2, c2, lista, listaCpte,
                               filtro);
}

// Runs under both a comma-decimal and a point-decimal locale, so the amount in words must not
// depend on the separator.
TEST(EncabezadoPieImporteDemo, LaOrdenDeDemostracionEnAmbosSeparadores) {
    for (const QLocale& l : {QLocale(QLocale::Spanish, QLocale::Argentina), QLocale(QLocale::English)}) {
        ConLocale locale{l};
        // A fresh demo database is created for each locale, so the second pass does not see rows
        // written by the first.
        ProgramDb db(true);
        ScopedDialogs dialogs;
        Imprime("OT", "0010", "00000001", "X");
        const auto filas = Filas();
        ASSERT_GE(filas.size(), 5u) << l.name().toStdString();
        EXPECT_EQ(filas.front().tipo, "");
        EXPECT_EQ(filas.front().encabezado, "Service de las 500 horas del compresor CMP-001");
        EXPECT_EQ(filas[1].tipo, "M");
        EXPECT_EQ(filas[2].tipo, "TA");
        EXPECT_EQ(filas.back().tipo, "");
        EXPECT_EQ(filas.back().pie, "Garantía de 90 días sobre la mano de obra");
        for (const FilaEncabezadoPieImporte& f : filas)
            EXPECT_EQ(f.letras, kTotalDemo) << l.name().toStdString();
    }
}

class EncabezadoPieImporte : public ::testing::Test {
protected:
    ProgramDb db;
    ScopedDialogs dialogs;
    ConLocale locale{QLocale(QLocale::Spanish, QLocale::Argentina)};

    // importe and moneda are spliced into the SQL as written. Callers therefore pass a quoted
    // code, NULL or a bare number exactly as SQL text.
    static void Orden(const QString& importe = "1234.5", const QString& moneda = "'   1'",
                      const QString& id = kOrdenEncabezadoPieImporte) {
        Ejecuta("INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,MONEDA,IMPORTE) VALUES ('OT','" + id +
                "',0," + moneda + "," + importe + ")");
    }
    static void Observacion(const QString& tipo, const QString& texto,
                            const QString& id = kOrdenEncabezadoPieImporte) {
        Ejecuta(
            "INSERT INTO V_MV_CPTE_Observ (TC,IDCOMPROBANTE,IDCOMPLEMENTO,TIPO_OBS,OBSERVACION) VALUES "
            "('OT','" +
            id + "',0," + TextoSQL(tipo) + "," + TextoSQL(texto) + ")");
    }
    // Every task row is written against kOrdenEncabezadoPieImporte with sixty hours. Only the task
    // id varies.
    static void Tarea(const QString& id) {
        Ejecuta(
            "INSERT INTO V_MV_CPTETAREAS (TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDTAREA,DESCRIPCION,HORAS) VALUES "
            "('OT','" +
            kOrdenEncabezadoPieImporte + "',0," + TextoSQL(id) + ",'Tarea',60)");
    }
    static void ImprimeOrden(const QString& filtroTarea = {}) {
        Imprime("OT", "0001", "00000123", "A", filtroTarea);
    }
};

// The codes '   1', '0' and NULL all read as Pesos. The short code '2' still finds the '   2' row,
// Dolares. '   3' has no row, leaving an empty word and a double space. In 21.999 the cents are
// cut to 99, not rounded up.
TEST_F(EncabezadoPieImporte, LaPalabraDeLaMonedaYLosCentavos) {
    Ejecuta("INSERT INTO ta_monedas (CODIGO,DESCRIPCION) VALUES ('   2','Dolares')");
    struct Caso {
        const char *moneda, *importe, *letras;
    };
    const Caso casos[] = {
        {"'   1'", "1234.5", " un mil doscientos treinta y cuatro Pesos con cincuenta Centavos"},
        {"'0'", "1000", " un mil Pesos"},
        {"NULL", "0.05", " cero Pesos con cinco Centavos"},
        {"'2'", "1234.5", " un mil doscientos treinta y cuatro Dolares con cincuenta Centavos"},
        {"'   3'", "21.999", " veintiun  con noventa y nueve Centavos"},
    };
    for (const Caso& c : casos) {
        // Clearing V_MV_CPTE before each case leaves one order, so exactly one auxiliary row is
        // expected.
        Ejecuta("DELETE FROM V_MV_CPTE");
        Orden(c.importe, c.moneda);
        ImprimeOrden();
        const auto filas = Filas();
        ASSERT_EQ(filas.size(), 1u) << c.moneda;
        EXPECT_EQ(filas[0].letras, QString::fromUtf8(c.letras)) << c.moneda;
    }
}

TEST_F(EncabezadoPieImporte, ElPrimerEncabezadoYElPrimerPie) {
    Orden();
    ImprimeOrden();
    // With no observations, the only row is the header, and its text is ".".
    ASSERT_EQ(Filas().size(), 1u);  // no observation: a header of ".", no footer
    EXPECT_EQ(Filas()[0].encabezado, ".");

    // Two EN and two PP observations are inserted to show that only the first of each kind is
    // printed. The OC observation gets a row of its own between the task rows and the footer.
    Observacion("EN", "Primero");
    Observacion("EN", "Segundo");
    Observacion("PP", "Pie 1");
    Observacion("PP", "Pie 2");
    Observacion("OC", "Otro concepto");
    Tarea("7");
    ImprimeOrden();
    const auto filas = Filas();
    EXPECT_EQ(Tipos(), (QStringList{"", "M", "TA", "M", "OC", ""}));
    EXPECT_EQ(filas.front().encabezado, "Primero");
    EXPECT_EQ(filas.front().pie, "");
    EXPECT_EQ(filas.back().pie, "Pie 1");
    EXPECT_EQ(filas.back().encabezado, "");
}

// A task filter drops the header and footer rows but still sets the amount in words on the M and
// TA rows.
TEST_F(EncabezadoPieImporte, ConFiltroDeTareaNiEncabezadoNiPiePeroSiLasLetras) {
    Orden();
    Observacion("EN", "Encabezado");
    Observacion("PP", "Pie");
    Tarea("7");
    ImprimeOrden("7");
    const auto filas = Filas();
    EXPECT_EQ(Tipos(), (QStringList{"M", "TA"}));
    for (const FilaEncabezadoPieImporte& f : filas) EXPECT_EQ(f.letras, kMilDoscientos);
}

// Apostrophes and a backslash in the observations must come back unchanged, so their quoting has
// to hold through both the SELECT and the INSERT.
TEST_F(EncabezadoPieImporte, ObservacionesConApostrofesSeImprimen) {
    Orden();
    Observacion("EN", "Tapa 'B' d'uso \\'e1");
    Observacion("PP", "O'Brien");
    ImprimeOrden();
    const auto filas = Filas();
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0].encabezado, "Tapa 'B' d'uso \\'e1");
    EXPECT_EQ(filas[1].pie, "O'Brien");
}

// The statement trace captures the exact SQL text. The header and footer rows use Tipo '' and a
// quoted '0' complement. The UPDATE filters on the trimmed station, while the INSERTs use it
// untrimmed.
TEST_F(EncabezadoPieImporte, LasSentenciasComoSeEscriben) {
    Orden();
    Observacion("EN", "Hola");
    Observacion("PP", "Chau");
    QStringList sentencias;
    gConexion().Conexion()->SetStatementTrace([&](const QString& s) { sentencias << s; });
    ImprimeOrden();
    gConexion().Conexion()->SetStatementTrace(nullptr);
    const QString estacion = TextoSQL(ContextoImpresion::Estacion());
    const QString clave = estacion + ",'OT','" + kOrdenEncabezadoPieImporte + "','0','',";
    const QString filtro =
        " WHERE TC = 'OT' AND IDCOMPROBANTE = '" + kOrdenEncabezadoPieImporte + "' AND IDCOMPLEMENTO = 0";
    const QStringList esperadas{
        "SELECT * FROM V_MV_CPTE_Observ " + filtro + " AND Tipo_Obs = 'EN' ",
        "INSERT INTO Aux_MV_Cpte (Usuario,TC,IdComprobante,IdComplemento,Tipo,Encabezado ) VALUES (" + clave +
            "'Hola')",
        "SELECT * FROM V_MV_CPTE_Observ " + filtro + " AND (Tipo_Obs = 'PP')",
        "INSERT INTO Aux_MV_Cpte (Usuario,TC,IdComprobante,IdComplemento,Tipo,PieDePagina) VALUES (" + clave +
            "'Chau')",
        "UPDATE AUX_MV_CPTE SET IMPORTEENLETRAS = '" + kMilDoscientos +
            "' WHERE USUARIO = " + TextoSQL(ContextoImpresion::Estacion().trimmed()) +
            " AND TC = 'OT' AND IDCOMPROBANTE = '" + kOrdenEncabezadoPieImporte + "' AND IDCOMPLEMENTO = 0",
    };
    for (const QString& s : esperadas) EXPECT_TRUE(sentencias.contains(s)) << s.toStdString();
}

TEST_F(EncabezadoPieImporte, UnImporteNuloPasadoPorAltoDejaLasLetrasVacias) {
    const QString otra = QStringLiteral("000100000124A");
    Orden();
    Orden("NULL", "'   1'", otra);
    dialogs->ExpectMsgBox(5, "(94)");
    // Both orders are named through listaCpte, with tc, branch, number and letter left empty.
    Imprime("OT", "", "", "", {}, "'" + kOrdenEncabezadoPieImporte + "','" + otra + "'");
    // The second order has a NULL amount. The message box matched by "(94)" gets the scripted
    // answer, and the run carries on.
    EXPECT_TRUE(dialogs->AllAnswered());
    EXPECT_TRUE(dialogs->Shown().back().title.contains("GeneraAuxiliarComprobantes"));
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL("SELECT IDCOMPROBANTE, IMPORTEENLETRAS FROM Aux_MV_Cpte ORDER BY ID", rs);
    std::vector<std::pair<QString, QString>> letras;
    for (; !rs->EOF_(); rs->MoveNext())
        letras.push_back({Campo(rs, "IDCOMPROBANTE"), Campo(rs, "IMPORTEENLETRAS")});
    // The first order gets its words, while the order with the NULL amount is left with a single
    // space.
    EXPECT_EQ(letras, (std::vector<std::pair<QString, QString>>{{kOrdenEncabezadoPieImporte, kMilDoscientos},
                                                                {otra, " "}}));
}

}  // namespace
}  // namespace qz::test::encabezado_pie_importe
