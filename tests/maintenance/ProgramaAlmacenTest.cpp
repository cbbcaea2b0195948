// Programme storage, lookups and field checks on a real database file.
#include <gtest/gtest.h>

#include <functional>

#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "maintenance/ProgramaAlmacen.h"
#include "maintenance/ProgramaValidacion.h"
#include "platform/services/ClsConexion.h"

namespace qz::test {
namespace {

// Each stored row as its columns joined by "|", in the order the editor writes them.
std::vector<std::string> Guardadas(const QString& donde = QString()) {
    // The donde text goes between the table name and ORDER BY, so it must be empty or a complete
    // WHERE clause. Ordering by code, then sequence, keeps the compared vectors stable.
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(QStringLiteral("SELECT * FROM MA_PROGRAMACION_MANTENIMIENTO ") + donde +
                                      QStringLiteral(" ORDER BY Codigo, Secuencia"),
                                  rs);
    std::vector<std::string> filas;
    for (; !rs->EOF_(); rs->MoveNext()) {
        QStringList fila;
        // A null or empty column adds an empty segment, so a row without CadaHs and CadaMes reads
        // "…|MP d'aceite|||3|…".
        for (const char* c :
             {"Codigo", "Secuencia", "HsDesde", "hsHasta", "Mantenimiento", "CadaHs", "CadaMes", "Condicion",
              "Tabla", "Campo", "Valor", "Descripcion", "Activo", "Alas"})
            fila << rs->Fields(QString::fromLatin1(c)).Text();
        filas.push_back(fila.join(QLatin1Char('|')).toStdString());
    }
    return filas;
}

// The first cell, the sequence, is left empty. The save numbers lines by their position, and the
// reads shown in this file fill that cell with the stored sequence.
LineaPaso Linea(const QString& desde, const QString& hasta, const QString& mant, const QString& cadaHs = {},
                const QString& cadaMes = {}, const QString& condicion = {}, const QString& alas = {}) {
    return {QString(), desde, hasta, mant, cadaHs, cadaMes, condicion, alas};
}

// The description and the value each carry an apostrophe, so every save in these tests also checks
// that quotes reach the table intact. Fields run description, table, field, value, active.
const CabeceraPrograma kCabecera{QStringLiteral("Compresores d'aire"), QStringLiteral("V_TA_TIPOACEITES"),
                                 QStringLiteral("CODIGO"), QStringLiteral("O'Brien"), true};

class ProgramaAlmacenTest : public ::testing::Test {
protected:
    // The lines become one batch of statements sent at once. An empty QString from EnviaLote means
    // every statement went through, so each Graba also asserts success. cargado marks a programme
    // that was loaded, whose save starts by deleting its old rows.
    void Graba(const QString& codigo, const std::vector<LineaPaso>& lineas, bool cargado,
               const CabeceraPrograma& cabecera = kCabecera) {
        EXPECT_EQ(
            ProgramaAlmacen(gConexion()).EnviaLote(SentenciasGrabacion(codigo, cabecera, lineas, cargado)),
            QString());
    }
    ProgramDb db;
    ScopedDialogs dialogos;
};

TEST_F(ProgramaAlmacenTest, NextCodeIsOneOnAnEmptyTableThenTheLargestPlusOne) {
    // With an empty table the next code is "1".
    EXPECT_EQ(ProgramaAlmacen(gConexion()).SiguienteCodigoPrograma(), QStringLiteral("1"));
    Graba(QStringLiteral("41"), {Linea("0", "100", "A")}, false);
    Graba(QStringLiteral("9"), {Linea("0", "100", "A")}, false);
    // The codes are compared as numbers. As text, "9" sorts above "41" and would have given 10,
    // but here 41 wins and the result is 42.
    EXPECT_EQ(ProgramaAlmacen(gConexion()).SiguienteCodigoPrograma(), QStringLiteral("42"));
    Graba(QStringLiteral("40000"), {Linea("0", "100", "A")}, false);
    // 40000 is above the 16-bit range, and the next code 40001 is still given exactly.
    EXPECT_EQ(ProgramaAlmacen(gConexion()).SiguienteCodigoPrograma(), QStringLiteral("40001"));
}

TEST_F(ProgramaAlmacenTest, CodesAreWholeNumbersOf32Bits) {
    // Leading zeros and surrounding blanks are ignored, and an empty text is 0.
    EXPECT_EQ(CodigoPrograma(QStringLiteral("007")), 7);
    EXPECT_EQ(CodigoPrograma(QString()), 0);
    EXPECT_EQ(CodigoPrograma(QStringLiteral(" 40000 ")), 40000);
    EXPECT_EQ(CodigoPrograma(QStringLiteral("2147483647")), 2147483647);
    try {
        // 2147483647 is the largest 32-bit int. One more raises VbError number 6 instead of
        // wrapping to a negative code.
        CodigoPrograma(QStringLiteral("2147483648"));
        ADD_FAILURE() << "no overflow";
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number, 6);
    }
}

TEST_F(ProgramaAlmacenTest, ACodeThatIsNoNumberIsATypeMismatchNotProgrammeZero) {
    // Programme 0 exists first, so a non-numeric code silently read as 0 would find it. Each use
    // must raise a type mismatch instead.
    Graba(QStringLiteral("0"), {Linea("0", "100", "A")}, false);
    // A text of blanks counts as numeric, matching the empty text that CodigoPrograma reads as 0.
    EXPECT_TRUE(EsCodigoNumerico(QStringLiteral(" ")));
    const std::function<void(const QString&)> usos[] = {
        [](const QString& c) { CodigoPrograma(c); },
        [](const QString& c) { ProgramaAlmacen(gConexion()).LeePrograma(c); },
        [](const QString& c) { SentenciasGrabacion(c, kCabecera, {Linea("0", "1", "x")}, true); },
    };
    // "2V_TA" starts with a digit, and a leading digit alone does not make it a code.
    for (const char* codigo : {"ABC", "2V_TA"}) {
        EXPECT_FALSE(EsCodigoNumerico(QString::fromLatin1(codigo))) << codigo;
        for (const auto& uso : usos) {
            try {
                uso(QString::fromLatin1(codigo));
                ADD_FAILURE() << codigo << " was read as a number";
            } catch (const VbError& e) {
                EXPECT_EQ(e.Number, kErrTypeMismatch) << codigo;
            }
        }
    }
}

TEST_F(ProgramaAlmacenTest, SaveNumbersByLineSkipsEmptyLinesAndKeepsApostrophes) {
    // The lines cover these cases in turn: a padded " 0 " with the condition "3 horas", and a line
    // with only "A las". Next comes a line without hours but with " 1000 " in "A las", then a line
    // holding only a sequence of 9, then an empty line.
    const std::vector<LineaPaso> lineas{
        Linea(" 0 ", "250", "MP d'aceite", "", "", "3 horas"), Linea("", "", "", "", "", "", "solo A las"),
        Linea("", "", "Completo", "500", "6", "", " 1000 "),
        LineaPaso{QStringLiteral("9"), {}, {}, {}, {}, {}, {}, {}}, LineaPaso{}};
    // The code "007" is stored as 7.
    Graba(QStringLiteral("007"), lineas, false);
    const auto filas = Guardadas();
    // Only the first and third lines hold a step, so two rows are written. They keep sequences 1
    // and 3 from their positions, and the skipped line still uses its number. The typed 9 in the
    // fourth line's sequence cell is not written.
    ASSERT_EQ(filas.size(), 2u);
    // " 0 " is stored trimmed and "3 horas" is stored as the number 3. Both apostrophes arrive
    // unchanged.
    EXPECT_EQ(filas[0], "7|1|0|250|MP d'aceite|||3|V_TA_TIPOACEITES|CODIGO|O'Brien|Compresores d'aire|true|");
    EXPECT_EQ(filas[1],
              "7|3|||Completo|500|6|0|V_TA_TIPOACEITES|CODIGO|O'Brien|Compresores d'aire|true|1000");

    const auto leido = ProgramaAlmacen(gConexion()).LeePrograma(QStringLiteral("7"));
    ASSERT_TRUE(leido);
    EXPECT_EQ(leido->cabecera.descripcion, kCabecera.descripcion);
    EXPECT_EQ(leido->cabecera.valor, kCabecera.valor);
    EXPECT_TRUE(leido->cabecera.activo);
    ASSERT_EQ(leido->pasos.size(), 2u);
    // The read puts the stored sequence in each step's first cell and gives the condition back as
    // text, "3" or "0".
    EXPECT_EQ(leido->pasos[0], (LineaPaso{"1", "0", "250", "MP d'aceite", "", "", "3", ""}));
    EXPECT_EQ(leido->pasos[1], (LineaPaso{"3", "", "", "Completo", "500", "6", "0", "1000"}));
}

TEST_F(ProgramaAlmacenTest, ResavingALoadedProgrammeReplacesItsRowsAndOnlyThem) {
    Graba(QStringLiteral("5"), {Linea("0", "100", "A"), Linea("100", "200", "B")}, false);
    Graba(QStringLiteral("6"), {Linea("0", "100", "Otro")}, false);
    CabeceraPrograma inactivo = kCabecera;
    inactivo.activo = false;
    // The reload save of programme 5 has one line and active set to false.
    Graba(QStringLiteral("5"), {Linea("0", "50", "C")}, true, inactivo);
    const auto filas = Guardadas(QStringLiteral("WHERE Codigo = 5"));
    // Both old rows of programme 5 are gone and one new row is left. Programme 6 is untouched.
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0], "5|1|0|50|C|||0|V_TA_TIPOACEITES|CODIGO|O'Brien|Compresores d'aire|false|");
    EXPECT_FALSE(ProgramaAlmacen(gConexion()).LeePrograma(QStringLiteral("5"))->cabecera.activo);
    // A loaded programme whose lines were all emptied: only the delete goes.
    const QStringList soloBorrado = SentenciasGrabacion(QStringLiteral("5"), kCabecera, {LineaPaso{}}, true);
    ASSERT_EQ(soloBorrado.size(), 1);
    EXPECT_EQ(ProgramaAlmacen(gConexion()).EnviaLote(soloBorrado), QString());
    EXPECT_EQ(Guardadas(),
              std::vector<std::string>{
                  "6|1|0|100|Otro|||0|V_TA_TIPOACEITES|CODIGO|O'Brien|Compresores d'aire|true|"});
}

TEST_F(ProgramaAlmacenTest, NewProgrammeHasNoDeleteAndABlankCodeNone) {
    // A new programme without steps yields no statements at all.
    EXPECT_EQ(SentenciasGrabacion(QStringLiteral("3"), kCabecera, {LineaPaso{}}, false), QStringList());
    // A blank code yields nothing even when marked loaded, so no delete runs for it.
    EXPECT_EQ(SentenciasGrabacion(QStringLiteral("  "), kCabecera, {LineaPaso{}}, true), QStringList());
    const QStringList una =
        SentenciasGrabacion(QStringLiteral("3"), kCabecera, {Linea("1", "2", "x")}, false);
    ASSERT_EQ(una.size(), 1);
    EXPECT_EQ(ProgramaAlmacen(gConexion()).EnviaLote(una), QString());
    EXPECT_EQ(Guardadas(), std::vector<std::string>{
                               "3|1|1|2|x|||0|V_TA_TIPOACEITES|CODIGO|O'Brien|Compresores d'aire|true|"});
}

TEST_F(ProgramaAlmacenTest, AFailingInsertChangesNothingAndGivesTheFirstError) {
    Graba(QStringLiteral("5"), {Linea("0", "100", "A"), Linea("100", "200", "B")}, false);
    const auto antes = Guardadas();
    // Two lines with the same sequence: the second insert is refused after the delete ran.
    QStringList lote = SentenciasGrabacion(QStringLiteral("5"), kCabecera, {Linea("0", "1", "Nuevo")}, true);
    lote << lote.last();
    // The batch runs as a whole. The refused second insert undoes the delete that ran before it,
    // and the error text returned is not empty.
    const QString error = ProgramaAlmacen(gConexion()).EnviaLote(lote);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Guardadas(), antes);
    // The connection is usable afterwards, outside any transaction.
    EXPECT_EQ(gConexion().Conexion()->TransactionDepth(), 0);
    // A later save succeeds and adds exactly one row.
    Graba(QStringLiteral("8"), {Linea("0", "1", "x")}, false);
    EXPECT_EQ(Guardadas().size(), antes.size() + 1);
}

TEST_F(ProgramaAlmacenTest, ExistenceLoadAndDelete) {
    Graba(QStringLiteral("40000"), {Linea("0", "100", "A")}, false);
    EXPECT_TRUE(ProgramaAlmacen(gConexion()).ExistePrograma(QStringLiteral("40000")));
    EXPECT_FALSE(ProgramaAlmacen(gConexion()).ExistePrograma(QStringLiteral("2")));
    // A code carrying quotes and OR matches no row, so the typed code does not widen the
    // condition.
    EXPECT_FALSE(ProgramaAlmacen(gConexion()).ExistePrograma(QStringLiteral("1' OR '1'='1")));
    EXPECT_TRUE(ProgramaAlmacen(gConexion()).LeePrograma(QStringLiteral("40000")));
    EXPECT_FALSE(ProgramaAlmacen(gConexion()).LeePrograma(QStringLiteral("2")));
    // The delete statement goes through the same batch sender and returns an empty error.
    EXPECT_EQ(ProgramaAlmacen(gConexion()).EnviaLote({SentenciaBorraPrograma(QStringLiteral("40000"))}),
              QString());
    EXPECT_FALSE(ProgramaAlmacen(gConexion()).ExistePrograma(QStringLiteral("40000")));
}

TEST_F(ProgramaAlmacenTest, ALineIsAStepWhenOneOfColumnsOneToSixHoldsText) {
    EXPECT_FALSE(LineaConPaso(LineaPaso{}));
    // Column 0 is the sequence and column 7 is "A las", and neither counts as a step. A blank in
    // column 1 also does not count, so cells are trimmed before the test.
    EXPECT_FALSE(LineaConPaso(LineaPaso{"4", " ", "", "", "", "", "", "1000"}));
    for (int c = 1; c <= 6; ++c) {
        LineaPaso l{};
        // Any one of columns 1 to 6 alone is enough to make the line a step.
        l[c] = QStringLiteral("x");
        EXPECT_TRUE(LineaConPaso(l)) << c;
    }
}

// ---- lookups and checks

TEST_F(ProgramaAlmacenTest, FieldChecks) {
    // Each case gives the field name, the typed text, the form's table and the Desde and Hasta of
    // the same line, followed by the expected message and whether focus moves to the table.
    const struct {
        const char *dataField, *texto, *tabla, *desde, *hasta;
        QString mensaje;
        bool foco;
    } casos[] = {
        {"HsDesde", "100", "", "", "100", {}, false},
        {"HsDesde", "150", "", "", "100", kMsgHorasDesde, false},
        {"hsdesde", " 150 ", "", "", "", {}, false},
        {"HsHasta", "100", "", "100", "", {}, false},
        {"HsHasta", "50", "", "100", "", kMsgHorasHasta, false},
        {"HsHasta", "50", "", " ", "", {}, false},
        {"HsDesde", "-1", "", "", "100", QStringLiteral("El valor de \"Hs Desde\" no puede ser negativo"),
         false},
        {"HsHasta", "-0,5", "", "", "", QStringLiteral("El valor de \"Hs Hasta\" no puede ser negativo"),
         false},
        {"HsDesde", "0", "", "", "", {}, false},
        {"Tabla", "V_TA_TIPOACEITES", "", "", "", {}, false},
        {"Tabla", "v_ta_tipoaceites", "", "", "", {}, false},
        {"Tabla", "NO_EXISTE", "", "", "", kMsgTablaNoExiste, false},
        {"Tabla", "x' OR '1'='1", "", "", "", kMsgTablaNoExiste, false},
        {"Tabla", "  ", "", "", "", {}, false},
        {"Campo", "CODIGO", "  ", "", "", kMsgIngreseTabla, true},
        {"Campo", "Descripcion", " V_TA_TIPOACEITES ", "", "", {}, false},
        {"Campo", "NADA", "V_TA_TIPOACEITES", "", "", kMsgCampoNoExiste, false},
        {"Campo", "x' OR '1'='1", "V_TA_TIPOACEITES", "", "", kMsgCampoNoExiste, false},
        {"Campo", "", "", "", "", {}, false},
        {"Codigo", " 007 ", "", "", "", {}, false},
        {"Codigo", "ABC", "", "", "", kMsgCodigoNoExiste, false},
        {"codigo", "2V_TA", "", "", "", kMsgCodigoNoExiste, false},
        {"Valor", "cualquiera", "", "", "", {}, false},
        {"", "150", "", "", "100", {}, false},
    };
    // The field name is matched without regard to case, so "hsdesde" and "codigo" are checked like
    // their capitalised forms. An empty field name checks nothing.
    for (const auto& c : casos) {
        const Verificacion v = VerificaCampo(QString::fromLatin1(c.dataField), QString::fromLatin1(c.texto),
                                             QString::fromLatin1(c.tabla),
                                             {QString::fromLatin1(c.desde), QString::fromLatin1(c.hasta)});
        // The cases set these rules. A blank limit skips the Desde/Hasta comparison, and "-0,5" is
        // read with a comma decimal and refused as negative. Table names are matched without
        // regard to case. A table containing quotes is reported missing. A field entered without a
        // table is the only case that moves focus to the table.
        EXPECT_EQ(v.mensaje, c.mensaje) << c.dataField << " " << c.texto;
        EXPECT_EQ(v.focoEnTabla, c.foco) << c.dataField << " " << c.texto;
    }
}

TEST_F(ProgramaAlmacenTest, HoursAndPeriodsOfAStepBelowZeroAreNamedWithTheirLine) {
    // Both base lines are valid. Each case changes a single cell, so the message comes only from
    // that cell.
    const struct {
        int linea, columna;
        const char* texto;
        QString mensaje;
    } casos[] = {
        {1, 1, "-1", QStringLiteral("El valor de \"Hs Desde\" no puede ser negativo (línea 1)")},
        {2, 2, "-250", QStringLiteral("El valor de \"Hs Hasta\" no puede ser negativo (línea 2)")},
        {2, 4, " -10 ", QStringLiteral("El valor de \"Cada Hs\" no puede ser negativo (línea 2)")},
        {1, 5, "-6", QStringLiteral("El valor de \"Cada Mes\" no puede ser negativo (línea 1)")},
        {1, 6, "-3", {}},  // "Cuando se Cumpla" counts nothing
        {2, 5, "0", {}},
    };
    for (const auto& c : casos) {
        std::vector<LineaPaso> lineas(2);
        lineas[0] = {"", "0", "250", "MP", "250", "6", "", ""};
        lineas[1] = {"", "250", "500", "MC", "", "", "", ""};
        // c.linea counts from 1, as the line number in the message does, hence the minus one.
        lineas[c.linea - 1][c.columna] = QString::fromLatin1(c.texto);
        // Only Hs Desde, Hs Hasta, Cada Hs and Cada Mes are checked. Cells are trimmed, as " -10 "
        // shows, and zero is not negative. The condition column is never checked, so -3 there
        // passes.
        EXPECT_EQ(PasoNegativo(lineas), c.mensaje) << c.linea << " " << c.columna;
    }
}

QStringList Lista(const BusquedaPrograma& b) {
    ado::RecordsetPtr rs;
    // The lookup's SQL is passed through ConvierteSQL before it runs, and each row contributes its
    // key field's text.
    gConexion().AbrirRecordsetSQL(gConexion().ConvierteSQL(b.sql), rs);
    QStringList valores;
    for (; !rs->EOF_(); rs->MoveNext()) valores << rs->Fields(b.campoClave).Text();
    return valores;
}

// The first text longer than its column, in the form's order: the fields as
// typed, then the steps the save writes (a line without a step is skipped),
// each cell trimmed, named by its heading and line.
TEST(TextoLargoDelPrograma, NamesTheFirstFieldOrStepCellLongerThanItsColumn) {
    // Widths are keyed by upper-case column name. The hour and period columns allow 4 characters
    // and the text columns allow 10.
    const QHash<QString, long> anchos{
        {"DESCRIPCION", 10}, {"TABLA", 10},         {"CAMPO", 10}, {"VALOR", 10},  {"HSDESDE", 4},
        {"HSHASTA", 4},      {"MANTENIMIENTO", 10}, {"CADAHS", 4}, {"CADAMES", 4}, {"ALAS", 4}};
    const CabeceraPrograma bien{"Compresor", "V_TA_X", "CODIGO", "0001", true};
    LineaPaso vacia{}, paso{};
    // "  0  " is trimmed to "0", so its length is 1 and it fits the 4 allowed.
    paso[1] = QStringLiteral("  0  ");
    paso[3] = QStringLiteral("MP Comun");
    EXPECT_FALSE(TextoLargoDelPrograma(bien, {paso}, anchos));
    CabeceraPrograma larga = bien;
    larga.valor = QStringLiteral("01234567890");
    // Eleven characters against a width of 10. The message gives both counts and says nothing was
    // written.
    auto r = TextoLargoDelPrograma(larga, {paso}, anchos);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->dataField, "Valor");
    EXPECT_EQ(r->mensaje, QString::fromUtf8(
                              "El campo \"Valor\" admite hasta 10 caracteres y tiene 11; no se grabó nada."));
    // Only "A las": no step, not written, not refused.
    vacia[7] = QStringLiteral("123456");
    EXPECT_FALSE(TextoLargoDelPrograma(bien, {vacia, paso}, anchos));
    LineaPaso largo = paso;
    // "12345" is five characters against a width of 4 in "A las". Its line is third in the list,
    // and the empty first line still counts in the numbering.
    largo[7] = QStringLiteral("12345");
    r = TextoLargoDelPrograma(bien, {vacia, paso, largo}, anchos);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->fila, 3);
    EXPECT_EQ(r->columna, 7);
    EXPECT_TRUE(r->mensaje.startsWith(QString::fromUtf8("El campo \"A las (línea 3)\" admite hasta 4")))
        << r->mensaje.toStdString();
    // A table that told no widths refuses nothing.
    EXPECT_FALSE(TextoLargoDelPrograma(larga, {largo}, {}));
}

TEST_F(ProgramaAlmacenTest, LookupsByTag) {
    Graba(QStringLiteral("3"), {Linea("0", "1", "a"), Linea("1", "2", "b")}, false);
    // Tags are matched without regard to case, and destino gives the field name spelled as the
    // form uses it.
    const auto codigos = BusquedaDeTag(QStringLiteral("codigo"), QString());
    ASSERT_TRUE(codigos);
    EXPECT_EQ(codigos->destino, QStringLiteral("Codigo"));
    // Programme 3 has two rows but is listed once.
    EXPECT_EQ(Lista(*codigos), QStringList{"3"});

    const auto tablas = BusquedaDeTag(QStringLiteral("Tablas"), QString());
    ASSERT_TRUE(tablas);
    EXPECT_EQ(tablas->destino, QStringLiteral("Tabla"));
    const QStringList nombres = Lista(*tablas);
    EXPECT_TRUE(nombres.contains(QStringLiteral("V_TA_TIPOACEITES"), Qt::CaseInsensitive))
        << nombres.join(' ').toStdString();
    EXPECT_FALSE(nombres.contains(QStringLiteral("MA_PROGRAMACION_MANTENIMIENTO"), Qt::CaseInsensitive));

    const auto columnas = BusquedaDeTag(QStringLiteral("CAMPO"), QStringLiteral("V_TA_TIPOACEITES"));
    ASSERT_TRUE(columnas);
    EXPECT_EQ(columnas->destino, QStringLiteral("Campo"));
    // The columns come back in this order, CODIGO then DESCRIPCION.
    EXPECT_EQ(Lista(*columnas), (QStringList{"CODIGO", "DESCRIPCION"}));
    // A typed name is only ever a literal; a blank one lists nothing.
    EXPECT_TRUE(Lista(*BusquedaDeTag(QStringLiteral("Campo"), QStringLiteral("x' OR '1'='1"))).isEmpty());
    EXPECT_TRUE(Lista(*BusquedaDeTag(QStringLiteral("Campo"), QStringLiteral("  "))).isEmpty());

    // Valor has no lookup, and neither does an empty tag.
    EXPECT_FALSE(BusquedaDeTag(QStringLiteral("Valor"), QString()));
    EXPECT_FALSE(BusquedaDeTag(QString(), QString()));
}

TEST_F(ProgramaAlmacenTest, TableListKeepsLongNames) {
    // This 46-character name checks that the table list does not cut long names.
    const QString largo = QStringLiteral("V_TA_UNA_TABLA_DE_CODIGOS_CON_NOMBRE_MUY_LARGO");
    gConexion().EjecutarSQL(QStringLiteral("CREATE TABLE ") + largo +
                            QStringLiteral(" (CODIGO NVARCHAR(4))"));
    EXPECT_TRUE(
        Lista(*BusquedaDeTag(QStringLiteral("Tablas"), QString())).contains(largo, Qt::CaseInsensitive));
}

// The store reads and saves on the connection it is given: a second database
// holds the programme, the program's own does not see it.
class ProgramaOtraConexionTest : public ::testing::Test {
protected:
    ProgramaOtraConexionTest() {
        // OTRA gets its own programme table with the columns that Guardadas reads. Sequence and
        // condition are stored as INT there.
        otra.Exec(
            QStringLiteral("CREATE TABLE MA_PROGRAMACION_MANTENIMIENTO (Codigo INT, Secuencia INT, "
                           "HsDesde NVARCHAR(10), hsHasta NVARCHAR(10), Mantenimiento NVARCHAR(10), "
                           "CadaHs NVARCHAR(10), CadaMes NVARCHAR(10), Condicion INT, Tabla NVARCHAR(50), "
                           "Campo NVARCHAR(50), Valor NVARCHAR(50), Descripcion NVARCHAR(50), Activo INT, "
                           "Alas NVARCHAR(10))"));
        // almacen was built on conexion before this body runs, so the attachment must take effect
        // on later calls, not at construction.
        conexion.Adjuntar(otra.conn, QStringLiteral("SQLITE"), QStringLiteral("OTRA"));
    }

    ProgramDb programa{true};
    TempDb otra{QStringLiteral("OTRA")};
    ClsConexion conexion;
    ProgramaAlmacen almacen{conexion};
};

TEST_F(ProgramaOtraConexionTest, SavesAndReadsOnItsOwnConnection) {
    // The next code is 1 on the empty table in OTRA.
    EXPECT_EQ(almacen.SiguienteCodigoPrograma(), "1");
    EXPECT_EQ(almacen.EnviaLote(
                  SentenciasGrabacion(QStringLiteral("40123"), kCabecera, {Linea("0", "100", "A")}, false)),
              QString());
    const auto leido = almacen.LeePrograma(QStringLiteral("40123"));
    ASSERT_TRUE(leido);
    EXPECT_EQ(leido->cabecera.descripcion, kCabecera.descripcion);
    // FilasPrograma takes the code as a number.
    EXPECT_EQ(almacen.FilasPrograma(40123).size(), 1);
    // After the save, 40123 is the largest code in OTRA, so the next one is 40124.
    EXPECT_EQ(almacen.SiguienteCodigoPrograma(), "40124");
    // The program's own database does not hold programme 40123.
    EXPECT_FALSE(ProgramaAlmacen(gConexion()).LeePrograma(QStringLiteral("40123")));
}

}  // namespace
}  // namespace qz::test
