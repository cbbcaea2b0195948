/*
 * Tests TraduceSeleccion, which turns a selection formula of braced {table.field} references, plus
 * a list of signed sort fields, into SQL WHERE and ORDER BY text with bracketed names, allowing
 * only the tables it is given. Table names match in any case and come out as declared, while field
 * names keep the case they were written in. Any other input is refused with a VbError of
 * kErrInvalidArgument whose description quotes the offending text. The helpers Where and Rechazo
 * wrap the call for one formula, and the last test runs the generated SQL on SQLite through
 * TempDb.
 */
#include <gtest/gtest.h>

#include "common/TempDb.h"
#include "platform/data/VbError.h"
#include "platform/services/SeleccionRegistros.h"

using namespace qz;

namespace {

// The only tables formulas may name in most cases; spelled as the output must spell them, whatever
// case the formula uses.
const QStringList kTablasOT = {QStringLiteral("V_MV_CPTE"), QStringLiteral("Aux_MV_Cpte")};
const QStringList kTablasAsientos = {QStringLiteral("MV_ASIENTOS")};

// Only the WHERE part; an empty sort list leaves OrderBy out of the result.
QString Where(const char* formula, const QStringList& tablas = kTablasOT) {
    return TraduceSeleccion(QString::fromUtf8(formula), {}, tablas).Where;
}

// The description of the refusal, or "" when the formula was taken.
QString Rechazo(const QString& formula, const QStringList& orden = {}) {
    // The formula and sort fields go through the same call, so a bad sort field alone (empty
    // formula) is refused here too.
    try {
        TraduceSeleccion(formula, orden, kTablasOT);
    } catch (const VbError& e) {
        // Every refusal must carry this error number; any other number fails the calling test at
        // this point.
        EXPECT_EQ(e.Number, kErrInvalidArgument);
        return e.Description;
    }
    // Reached only when nothing was thrown, so a formula that should be refused fails the caller's
    // startsWith check on this empty text.
    return {};
}

// Rows of one column, in the order the query gives them.
QStringList FilasSeleccionRegistros(test::TempDb& db, const QString& sql) {
    QStringList out;
    auto rs = db.conn->Execute(sql);
    // Text() is used, so numeric columns compare as strings, e.g. 148 as "148".
    for (; !rs->EOF_(); rs->MoveNext()) out << rs->Fields(0).Text();
    return out;
}

}  // namespace

TEST(TraduceSeleccion, WritesTheFormulasThePrintsMake) {
    const struct {
        const char* formula;
        const char* where;
    } casos[] = {
        // the work order, tables in other cases than declared
        {" {V_MV_CPTE.TC} = 'OT' AND {V_MV_CPTE.IDCOMPROBANTE} = '000100000042A' AND "
         "{V_MV_CPTE.IDCOMPLEMENTO} = 0 AND {Aux_MV_CPte.USUARIO} = 'PC01|juan'",
         "[V_MV_CPTE].[TC] = 'OT' AND [V_MV_CPTE].[IDCOMPROBANTE] = '000100000042A' AND "
         "[V_MV_CPTE].[IDCOMPLEMENTO] = 0 AND [Aux_MV_Cpte].[USUARIO] = 'PC01|juan'"},
        {"({v_mv_cpte.tc} = 'OT') and ({V_MV_CPTE.IDCOMPROBANTE} = '000100000042A' )",
         "([V_MV_CPTE].[tc] = 'OT') AND ([V_MV_CPTE].[IDCOMPROBANTE] = '000100000042A')"},
        {"{AUX_MV_CPTE.USUARIO}= 'O''Brien'", "[Aux_MV_Cpte].[USUARIO] = 'O''Brien'"},
        {"not {Aux_MV_Cpte.ID} <> -2.5 Or NOT ({Aux_MV_Cpte.ID}>=1 AND {Aux_MV_Cpte.ID}<=3)",
         "NOT [Aux_MV_Cpte].[ID] <> -2.5 OR NOT ([Aux_MV_Cpte].[ID] >= 1 AND [Aux_MV_Cpte].[ID] <= 3)"},
        {"{Aux_MV_Cpte.ID} < 10 AND {Aux_MV_Cpte.ID} > 0007",
         "[Aux_MV_Cpte].[ID] < 10 AND [Aux_MV_Cpte].[ID] > 7"},
        {"  ", ""},
    };
    // Examples: "{v_mv_cpte.tc}" becomes [V_MV_CPTE].[tc], "0007" becomes 7, lowercase and/not/Or
    // become AND/NOT/OR, spacing is normalised, and a blank formula gives an empty Where.
    for (const auto& c : casos) EXPECT_EQ(Where(c.formula), QString::fromUtf8(c.where)) << c.formula;

    // Field names may hold spaces; the brackets keep "NUMERO ASIENTO" one identifier.
    EXPECT_EQ(
        Where("{MV_ASIENTOS.MES_OPERATIVO} = 3 AND {MV_ASIENTOS.NUMERO ASIENTO} = 145", kTablasAsientos),
        QStringLiteral("[MV_ASIENTOS].[MES_OPERATIVO] = 3 AND [MV_ASIENTOS].[NUMERO ASIENTO] = 145"));
}

TEST(TraduceSeleccion, RefusesAnythingElseNamingTheText) {
    const QString ok = QStringLiteral("{V_MV_CPTE.TC} = 'OT'");
    const struct {
        QString formula;
        const char* nombra;  // part of the description
    } casos[] = {
        {ok + QStringLiteral(" AND X"), "\"X\""},
        {ok + QStringLiteral(" AND"), "falta una condición después de \"AND\""},
        {QStringLiteral("{OTRA.TC} = 'OT'"), "\"{OTRA.TC}\" no es una tabla del reporte"},
        {ok + QStringLiteral("; DELETE FROM V_MV_CPTE"), "\"; DELETE FROM V_MV_CPTE\""},
        {ok + QStringLiteral(" -- comentario"), "\"-- comentario\""},
        {QStringLiteral("({V_MV_CPTE.TC} = 'OT'"), "falta \")\""},
        {ok + QStringLiteral(")"), "sobra \")\""},
        {QStringLiteral("{V_MV_CPTE.TC} = 'O''T"), "el texto \"'O''T\" no está cerrado"},
        {QStringLiteral("{V_MV_CPTE.TC} = \"OT\""), "\"\"OT\"\""},
        {QStringLiteral("{V_MV_CPTE.TC] OR 1=1 --} = 'OT'"), "no es un campo"},
        {QStringLiteral("{V_MV_CPTE.TC"), "no está cerrado"},
        {QStringLiteral("{V_MV_CPTE} = 'OT'"), "\"{V_MV_CPTE}\" no es un campo"},
        {QStringLiteral("{V_MV_CPTE.TC} 'OT'"), "falta =, <>, <, >, <= o >= después de \"{V_MV_CPTE.TC}\""},
        {QStringLiteral("{V_MV_CPTE.TC} = 'OT' = 'OT'"), "sobra \"= 'OT'\""},
        {QStringLiteral("{V_MV_CPTE.TC} == 'OT'"), "en lugar de \"=\""},
        {QStringLiteral("{V_MV_CPTE.ID} = 1."), "\"1.\""},
        {QStringLiteral("{V_MV_CPTE.ID} = 1e9"), "\"1e9\" no es un número"},
        {QStringLiteral("{@Empresa} = 'X'"), "no es un campo"},
        {QString(1000, u'(') + ok + QString(1000, u')'), "demasiados niveles"},
    };
    // Each description must open with the fixed prefix and contain its expected fragment; 1000
    // nested parentheses hit a depth limit.
    for (const auto& c : casos) {
        const QString descripcion = Rechazo(c.formula);
        EXPECT_TRUE(descripcion.startsWith(QStringLiteral("Fórmula de selección no válida: ")))
            << c.formula.toStdString() << " -> " << descripcion.toStdString();
        EXPECT_TRUE(descripcion.contains(QString::fromUtf8(c.nombra)))
            << c.formula.toStdString() << " -> " << descripcion.toStdString();
    }
}

TEST(TraduceSeleccion, SortFields) {
    // A leading "+" or no sign sorts ascending and "-" adds DESC; the empty entry is skipped and
    // the spaces around " -{v_mv_cpte.FECHA} " are trimmed.
    const SeleccionSQL s = TraduceSeleccion(
        {},
        {QStringLiteral("+{Aux_Mv_Cpte.ID}"), QString(), QStringLiteral(" -{v_mv_cpte.FECHA} "),
         QStringLiteral("{V_MV_CPTE.NUMERO ASIENTO}")},
        kTablasOT);
    EXPECT_EQ(s.Where, QString());
    EXPECT_EQ(s.OrderBy,
              QStringLiteral("[Aux_MV_Cpte].[ID], [V_MV_CPTE].[FECHA] DESC, [V_MV_CPTE].[NUMERO ASIENTO]"));

    // Refused in turn: an undeclared table, a name without braces, a trailing DESC, a sign other
    // than + or -, and an unclosed brace.
    for (const char* malo :
         {"+{OTRA.ID}", "+ID", "+{Aux_Mv_Cpte.ID} DESC", "*{Aux_Mv_Cpte.ID}", "+{Aux_Mv_Cpte.ID"}) {
        // Sort errors use their own prefix, distinct from the formula one.
        const QString descripcion = Rechazo({}, {QString::fromLatin1(malo)});
        EXPECT_TRUE(descripcion.startsWith(QStringLiteral("Campo de orden no válido: "))) << malo;
    }
}

TEST(TraduceSeleccion, RunsOnSqlite) {
    test::TempDb db;
    db.Exec(
        QStringLiteral("CREATE TABLE Personas (Nombre VARCHAR(20));"
                       "INSERT INTO Personas VALUES ('O''Brien');"
                       "INSERT INTO Personas VALUES ('OBrien');"
                       "INSERT INTO Personas VALUES ('O');"
                       "CREATE TABLE MV_ASIENTOS ([NUMERO ASIENTO] INT, MES_OPERATIVO INT, TC VARCHAR(4));"
                       "INSERT INTO MV_ASIENTOS VALUES (145, 3, 'FC');"
                       "INSERT INTO MV_ASIENTOS VALUES (146, 3, 'FC');"
                       "INSERT INTO MV_ASIENTOS VALUES (147, 3, 'NC');"
                       "INSERT INTO MV_ASIENTOS VALUES (148, 4, 'FC');"));

    const SeleccionSQL personas =
        TraduceSeleccion(QStringLiteral("{personas.NOMBRE} = 'O''Brien'"), {}, {QStringLiteral("Personas")});
    // Of the three rows only O'Brien matches: the doubled quote reaches SQLite as one literal
    // apostrophe, so neither OBrien nor O match.
    EXPECT_EQ(
        FilasSeleccionRegistros(db, QStringLiteral("SELECT Nombre FROM Personas WHERE ") + personas.Where),
        QStringList{QStringLiteral("O'Brien")});

    const SeleccionSQL asientos =
        TraduceSeleccion(QStringLiteral("{MV_ASIENTOS.TC} = 'FC' AND {mv_asientos.MES_OPERATIVO} = 3 OR "
                                        "{MV_ASIENTOS.NUMERO ASIENTO} = 148"),
                         {QStringLiteral("-{MV_ASIENTOS.NUMERO ASIENTO}")}, kTablasAsientos);
    // AND binds before OR: TC 'FC' with month 3 picks 145 and 146, the OR adds 148, and 147 ('NC')
    // stays out; DESC then orders them 148, 146, 145.
    EXPECT_EQ(
        FilasSeleccionRegistros(db, QStringLiteral("SELECT [NUMERO ASIENTO] FROM MV_ASIENTOS WHERE ") +
                                        asientos.Where + QStringLiteral(" ORDER BY ") + asientos.OrderBy),
        (QStringList{QStringLiteral("148"), QStringLiteral("146"), QStringLiteral("145")}));
}
