// Report formulas and the texts of report items.
#include <gtest/gtest.h>

#include <QLocale>

#include "platform/data/VbError.h"
#include "platform/services/ReporteDefinicion.h"
#include "platform/services/ReporteFormulas.h"
#include "platform/services/ReporteRender.h"

namespace qz::reporte {
namespace {

// The name is the trimmed text before the first "=" and keeps its inner spaces. The value lies
// between the first and last apostrophe, so inner apostrophes and "=" survive. Empty text, no "="
// or an empty name gives no formula.
TEST(LeeFormula, NameBeforeTheEqualsValueBetweenTheFirstAndLastApostrophe) {
    const struct {
        const char* texto;
        const char* nombre;  // nullptr: no formula
        const char* valor;
    } casos[] = {
        {"NombreEmpresa = 'Talleres Unidos'", "NombreEmpresa", "Talleres Unidos"},
        {"Empresa='O'Higgins'", "Empresa", "O'Higgins"},
        {"  Condicion IVA= 'IVA:Responsable'", "Condicion IVA", "IVA:Responsable"},
        {"Telefono= 'Telefono:'", "Telefono", "Telefono:"},
        {"EMPRESA = ' '", "EMPRESA", " "},
        {"ENQUEMONEDA = '1'", "ENQUEMONEDA", "1"},
        {"Direccion = 'Calle = 12'", "Direccion", "Calle = 12"},
        {"", nullptr, nullptr},
        {"   ", nullptr, nullptr},
        {"SinIgual 'x'", nullptr, nullptr},
        {"= 'sin nombre'", nullptr, nullptr},
    };
    for (const auto& c : casos) {
        const auto f = LeeFormula(QString::fromUtf8(c.texto));
        if (!c.nombre) {
            EXPECT_FALSE(f) << c.texto;
            continue;
        }
        ASSERT_TRUE(f) << c.texto;
        EXPECT_EQ(f->nombre, QString::fromUtf8(c.nombre));
        EXPECT_EQ(f->valor, QString::fromUtf8(c.valor));
    }
}

// Names are looked up regardless of case, empty lines are skipped, and a later definition replaces
// an earlier one, leaving one entry with "B".
TEST(LeeFormulas, AnyCaseOfTheNameAndTheLastOneOfANameWins) {
    const Formulas f =
        LeeFormulas({QStringLiteral("Empresa='A'"), QString(), QStringLiteral("EMPRESA = 'B'")});
    EXPECT_EQ(f.size(), 1);
    EXPECT_EQ(f.value(QStringLiteral("EMPRESA")), QStringLiteral("B"));
}

TEST(TextoElemento, PlaceholdersOfFieldsFormulasAndPages) {
    Filas filas;
    filas.campos = {QStringLiteral("AUX_MV_CPTE.COLUMNA2"), QStringLiteral("V_MV_CPTE.IMPORTE")};
    filas.filas = {{QStringLiteral("{\\rtf1 {@NombreEmpresa}}"), 1234.5}};
    const Formulas formulas = LeeFormulas({QStringLiteral("NombreEmpresa='O'Higgins'")});
    // Reads as the row set, row 0, the formulas, page 2 and a total of 5 pages.
    const Contexto c{&filas, 0, &formulas, 2, 5};
    const auto texto = [&](const char* plantilla, const char* numero = "") {
        Elemento e;
        e.texto = QString::fromUtf8(plantilla);
        e.formatoNumero = QString::fromUtf8(numero);
        return TextoElemento(e, c);
    };
    // A formula placeholder matches its name in any case, and an unknown formula gives empty text.
    EXPECT_EQ(texto("{@nombreempresa} - {@Direccion}|"), QStringLiteral("O'Higgins - |"));
    EXPECT_EQ(texto("Página {Pagina} de {PAGINAS}"), QStringLiteral("Página 2 de 5"));
    // A value holding braces is not read again.
    EXPECT_EQ(texto("{aux_mv_cpte.columna2}"), QStringLiteral("{\\rtf1 {@NombreEmpresa}}"));
    // A field of a table absent from the row gives empty text, and braces with no dot inside stay
    // as written.
    EXPECT_EQ(texto("{Otra.Tabla}{sin punto}"), QStringLiteral("{sin punto}"));
    // formatoNumero decides the shape of a number: "#,##0.00" gives the locale's two-decimal text,
    // and "0" rounds 1234.5 to 1235.
    EXPECT_EQ(texto("{V_MV_CPTE.IMPORTE}", "#,##0.00"), QLocale().toString(1234.5, 'f', 2));
    EXPECT_EQ(texto("{V_MV_CPTE.IMPORTE}", "0"), QStringLiteral("1235"));
    const Contexto sinFila{nullptr, 0, &formulas, 1, 1};
    Elemento e;
    e.texto = QStringLiteral("[{AUX_MV_CPTE.COLUMNA2}]");
    // With no row set, a field placeholder gives empty text and the surrounding characters stay.
    EXPECT_EQ(TextoElemento(e, sinFila), QStringLiteral("[]"));
}

TEST(TextoElemento, MinutesShowAsHoursAndMinutes) {
    const struct {
        QVariant valor;
        const char* texto;
    } casos[] = {
        {90, "01:30"},
        {0, "00:00"},
        {59.6, "01:00"},
        {7505, "125:05"},
        {-30, "-00:30"},
        {QStringLiteral("45"), "00:45"},
        {QStringLiteral("sin dato"), "sin dato"},
        {QVariant(), ""},
    };
    // With minutos set, numbers are rounded to whole minutes before the text is built, so 59.6
    // becomes 60 and shows as "01:00". Numeric text is converted, other text passes through, and a
    // null value gives empty.
    for (const auto& c : casos) {
        Filas filas;
        filas.campos = {QStringLiteral("V_MV_DIARIOS.MINUTOS")};
        filas.filas = {{c.valor}};
        Elemento e;
        e.texto = QStringLiteral("{V_MV_DIARIOS.MINUTOS}");
        e.minutos = true;
        EXPECT_EQ(TextoElemento(e, Contexto{&filas, 0, nullptr, 1, 1}), QString::fromUtf8(c.texto))
            << c.texto;
    }
    // The "minutos" key of a JSON element sets the flag on the element that is read.
    EXPECT_TRUE(LeeDefinicionTexto(R"({"datos": {"tabla": "T"}, "detalle": {"alto": 5, "elementos": [
        {"texto": "{T.M}", "ancho": 20, "minutos": true}]}})",
                                   QStringLiteral("x"))
                    .detalle.front()
                    .elementos.front()
                    .minutos);
}

TEST(LeeDefinicion, RefusesNamesThatAreNoDeclaredIdentifiers) {
    // Builds a minimal definition with one detail element, given its text and its data table.
    const auto con = [](const char* texto, const char* tabla = "T") {
        return QStringLiteral(
                   "{\"datos\": {\"tabla\": \"%1\"}, \"detalle\": {\"alto\": 5, \"elementos\": "
                   "[{\"texto\": \"%2\", \"ancho\": 20}]}}")
            .arg(QString::fromUtf8(tabla), QString::fromUtf8(texto))
            .toUtf8();
    };
    // The table may differ from the declared one in case only, and the field name may hold spaces.
    // Any other table, a field with "]" or ";", a table name that is not an identifier, or broken
    // JSON throws VbError.
    EXPECT_NO_THROW(LeeDefinicionTexto(con("{t.CAMPO UNO}"), QStringLiteral("x")));
    EXPECT_THROW(LeeDefinicionTexto(con("{Otra.CAMPO}"), QStringLiteral("x")), VbError);
    EXPECT_THROW(LeeDefinicionTexto(con("{T.CAMPO]; DROP TABLE T --}"), QStringLiteral("x")), VbError);
    EXPECT_THROW(LeeDefinicionTexto(con("{T.C}", "T; DELETE T"), QStringLiteral("x")), VbError);
    EXPECT_THROW(LeeDefinicionTexto("{no es json", QStringLiteral("x")), VbError);
}

}  // namespace
}  // namespace qz::reporte
