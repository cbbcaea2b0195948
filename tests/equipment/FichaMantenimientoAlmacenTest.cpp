// The printed sheet's statements run on the test database: the rows each
// reads; apostrophes stay values; typed dates are trimmed literals.
#include <gtest/gtest.h>

#include "common/TempDb.h"
#include "equipment/FichaMantenimiento.h"
#include "equipment/FichaMantenimientoAlmacen.h"
#include "platform/services/ClsConexion.h"

namespace qz::test {
namespace {

// An equipment of its own with orders that each filter must keep or leave out:
// another account, an open one, an annulled one, another kind of document.
class FichaMantenimientoSentencias : public ::testing::Test {
protected:
    FichaMantenimientoSentencias() {
        // The statements run in this order. All five orders are of FM-001: kind OT finished, OT
        // open and OT annulled for FM0001, OT finished for FM0002, and a finished PR; schedule,
        // task and supply rows hang off those ids, some on orders that a filter must drop.
        for (const char* sql :
             {"INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA) VALUES ('FM0001', 'Cliente FM', "
              "'CL'), "
              "('FM0002', 'Otro FM', 'CL')",
              "INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('FMP', 'Provincia FM')",
              "INSERT INTO MA_CUENTASADIC (CODIGO, NUMERO_DOCUMENTO, CALLE, NUMERO, CPOSTAL, LOCALIDAD, "
              "TELEFONO, PROVINCIA) VALUES ('FM0001', '30-1', 'Mitre', '120', '5000', 'Villa FM', "
              "'555-0101', 'FMP')",
              "INSERT INTO V_MA_MANTENIMIENTOS (Codigo, Descripcion) VALUES ('FM-001', 'Equipo FM'), "
              "('O''X', 'Con apóstrofo')",
              "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, CODIGOMANT, CUENTA, FINALIZADA, ANULADA, "
              "COMENTARIOS, FECHA) VALUES "
              "('OT', '0001FM000001X', 'FM-001', 'FM0001', 1, 0, 'hecha', '01/03/2023'), "
              "('OT', '0001FM000002X', 'FM-001', 'FM0001', 0, 0, 'pendiente', '02/03/2023'), "
              "('OT', '0001FM000003X', 'FM-001', 'FM0002', 1, 0, 'de otra cuenta', '03/03/2023'), "
              "('OT', '0001FM000004X', 'FM-001', 'FM0001', 0, 1, 'anulada', '04/03/2023'), "
              "('PR', '0001FM000005X', 'FM-001', 'FM0001', 1, 0, 'presupuesto', '05/03/2023')",
              "INSERT INTO V_MV_CPTECRONOGRAMA (IDCOMPROBANTE, FRECUENCIA, CADA) VALUES "
              "('0001FM000002X', 'M', 6), ('0001FM000004X', 'M', 1), ('0001FM000001X', 'S', 2)",
              "INSERT INTO V_MV_DIARIOS (TC, IDCOMPROBANTE, DESCRIPCION, MINUTOS) VALUES "
              "('OT', '0001FM000001X', 'Cambio de filtro', 30), ('OT', '0001FM000002X', 'Sin cerrar', 5), "
              "('OT', '0001FM000003X', 'Ajena', 7), ('PR', '0001FM000005X', 'Presupuestada', 9)",
              "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, DESCRIPCION, CANTIDAD) VALUES "
              "('OT', '0001FM000001X', 'Filtro', 2), ('OT', '0001FM000002X', 'Aceite', 4), "
              "('OT', '0001FM000003X', 'Correa', 1)"})
            gConexion().EjecutarSQL(QString::fromUtf8(sql));
    }
    // One column of every row the statement reads, through the sheet's store.
    QStringList Lee(const QString& sql, const char* columna) {
        // Each call opens its own store on the shared connection, reads every row to EOF and
        // closes the reading, so the same statement can be read again for another column.
        FichaMantenimientoAlmacen almacen(gConexion());
        ado::RecordsetPtr rs;
        almacen.AbreLecturaFicha(sql, rs);
        QStringList valores;
        for (; !rs->EOF_(); rs->MoveNext())
            valores << rs->Fields(QString::fromLatin1(columna)).Value().toString();
        almacen.CierraLecturaFicha(rs);
        return valores;
    }

    // Members are built before the constructor body runs, so this test database exists when the
    // inserts above run against it.
    ProgramDb db;
    const QString cod = QStringLiteral("FM-001");
    const QString cta = QStringLiteral("FM0001");
};

TEST_F(FichaMantenimientoSentencias, TheEquipmentItsAccountsAndTheCustomer) {
    EXPECT_EQ(Lee(SentenciaEquipoFicha(gConexion(), cod), "Descripcion"), QStringList{"Equipo FM"});
    // The code goes in with blanks around it and still finds both accounts, so blanks around the
    // typed code do not stop the match.
    QStringList cuentas = Lee(SentenciaCuentasFicha(gConexion(), QStringLiteral(" FM-001 ")), "cuenta");
    // Sorted because the statement's row order is not what is being checked.
    cuentas.sort();
    EXPECT_EQ(cuentas, (QStringList{"FM0001", "FM0002"})) << "one row per account of its orders";
    const QString cliente = SentenciaClienteFicha(gConexion(), cta);
    // The same customer statement is read once for each column: name, street, phone, document
    // number and province.
    EXPECT_EQ(Lee(cliente, "razon_social"), QStringList{"Cliente FM"});
    EXPECT_EQ(Lee(cliente, "calle"), QStringList{"Mitre"});
    EXPECT_EQ(Lee(cliente, "telefono"), QStringList{"555-0101"});
    EXPECT_EQ(Lee(cliente, "numero_documento"), QStringList{"30-1"});
    // The province comes through TA_ESTADOS as the name of code FMP stored in MA_CUENTASADIC.
    EXPECT_EQ(Lee(cliente, "provincia"), QStringList{"Provincia FM"}) << "the province by its name";
}

TEST_F(FichaMantenimientoSentencias, EachSectionKeepsOnlyItsOrdersOfTheAccount) {
    const QString cronograma = SentenciaCronogramaFicha(gConexion(), cod, cta);
    // Of the three orders with a schedule row, 0001 is finished and 0004 annulled, so only the
    // open 0002 remains.
    EXPECT_EQ(Lee(cronograma, "idcomprobante"), QStringList{"0001FM000002X"}) << "open, not annulled";
    EXPECT_EQ(Lee(cronograma, "comentarios"), QStringList{"pendiente"});
    // The history keeps only finished OT orders of the account, here 0001: 0002 is open, 0003
    // belongs to FM0002, 0004 is annulled and 0005 is of kind PR.
    EXPECT_EQ(Lee(SentenciaHistorialFicha(gConexion(), cod, cta, {}, {}), "comentarios"),
              QStringList{"hecha"});
    // Tasks follow the same orders: 0001's 'Cambio de filtro' stays, while the open, other-account
    // and PR orders' tasks are left out.
    EXPECT_EQ(Lee(SentenciaTareasFicha(gConexion(), cod, cta, {}, {}), "descripcion"),
              QStringList{"Cambio de filtro"});
    EXPECT_EQ(Lee(SentenciaTareasFicha(gConexion(), cod, cta, {}, {}), "minutos"), QStringList{"30"});
    // Supplies likewise: only 0001's 'Filtro', quantity 2.
    EXPECT_EQ(Lee(SentenciaInsumosFicha(gConexion(), cod, cta, {}, {}), "descripcion"),
              QStringList{"Filtro"});
    EXPECT_EQ(Lee(SentenciaInsumosFicha(gConexion(), cod, cta, {}, {}), "cantidad"), QStringList{"2"});
    // With account FM0002 the history turns to that account's own finished order.
    EXPECT_EQ(Lee(SentenciaHistorialFicha(gConexion(), cod, QStringLiteral("FM0002"), {}, {}), "comentarios"),
              QStringList{"de otra cuenta"});
}

TEST_F(FichaMantenimientoSentencias, ApostrophesStayValues) {
    // A code with an apostrophe finds its row, so the quote is kept as part of the value.
    EXPECT_EQ(Lee(SentenciaEquipoFicha(gConexion(), QStringLiteral("O'X")), "Descripcion"),
              QStringList{"Con apóstrofo"});
    // A text made of quotes and an or clause finds no customer: it is compared as one whole value.
    EXPECT_EQ(Lee(SentenciaClienteFicha(gConexion(), QStringLiteral("1' or '1'='1")), "razon_social"),
              QStringList{});
    // A date bound holding a quote and two dashes gives no rows; it stays inside its literal.
    EXPECT_EQ(
        Lee(SentenciaHistorialFicha(gConexion(), cod, cta, QStringLiteral("1/1/24' --"), {}), "comentarios"),
        QStringList{});
}

// One case of the date bounds: the from and until boxes as typed, and the history comments
// expected.
struct CasoFechas {
    const char* desde;
    const char* hasta;
    const char* filas;  // the finished orders' comments, sorted
};

// Finished orders started on each side of March 2023 and on its first and last
// days; the fixture's own finished order has no start date.
class CondicionFechas : public FichaMantenimientoSentencias,
                        public ::testing::WithParamInterface<CasoFechas> {
protected:
    // Four more finished OT orders of FM-001 and FM0001, started on 28/02, 01/03, 31/03 and
    // 01/04/2023, so each bound can be seen to include its own day and drop the dates outside it.
    CondicionFechas() {
        gConexion().EjecutarSQL(QStringLiteral(
            "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, CODIGOMANT, CUENTA, FINALIZADA, COMENTARIOS, "
            "FECHAESTINICIO) VALUES ('OT', '0001FM000011X', 'FM-001', 'FM0001', 1, 'antes', '28/02/2023'), "
            "('OT', '0001FM000012X', 'FM-001', 'FM0001', 1, 'primero', '01/03/2023'), "
            "('OT', '0001FM000013X', 'FM-001', 'FM0001', 1, 'ultimo', '31/03/2023'), "
            "('OT', '0001FM000014X', 'FM-001', 'FM0001', 1, 'despues', '01/04/2023')"));
    }
};

TEST_P(CondicionFechas, EachFilledBoxAddsItsTrimmedBound) {
    const CasoFechas& c = GetParam();
    QStringList filas = Lee(SentenciaHistorialFicha(gConexion(), cod, cta, QString::fromLatin1(c.desde),
                                                    QString::fromLatin1(c.hasta)),
                            "comentarios");
    // Sorted so the expected list can be written in alphabetical order.
    filas.sort();
    EXPECT_EQ(filas.join(','), QString::fromLatin1(c.filas));
}

// Empty or blank boxes add no condition and keep all five, the fixture's 'hecha' included; once a
// bound is set, 'hecha', which has no start date, drops out. From 01/03 keeps primero, ultimo,
// despues; until 31/03 keeps antes, primero, ultimo; both keep only primero and ultimo.
INSTANTIATE_TEST_SUITE_P(FichaMantenimientoSentencias, CondicionFechas,
                         ::testing::Values(CasoFechas{"", "", "antes,despues,hecha,primero,ultimo"},
                                           CasoFechas{"   ", " ", "antes,despues,hecha,primero,ultimo"},
                                           CasoFechas{" 01/03/2023 ", "", "despues,primero,ultimo"},
                                           CasoFechas{"", "31/03/2023", "antes,primero,ultimo"},
                                           CasoFechas{"01/03/2023", "31/03/2023", "primero,ultimo"}));

// Kept as text: the test database reads a date with blanks around it as the
// date, so only the text shows the bounds go in trimmed.
TEST(CondicionFechasFicha, TheTypedDatesGoInTrimmed) {
    // The condition begins with " and " so it can follow a WHERE clause; the column name goes in
    // as given and each bound as a quoted literal.
    EXPECT_EQ(CondicionFechasFicha(gConexion(), QStringLiteral("f"), QStringLiteral(" 01/03/2023 "),
                                   QStringLiteral(" 31/03/2023 ")),
              QStringLiteral(" and f >= '01/03/2023' and f <= '31/03/2023'"));
}

// One repetition case: the schedule's CADA and FRECUENCIA as text, the working-days flag, and the
// text expected.
struct CasoRepeticion {
    const char* cada;
    const char* frecuencia;
    bool laborables;
    const char* texto;
};

class RepeticionFichaTest : public ::testing::TestWithParam<CasoRepeticion> {};

TEST_P(RepeticionFichaTest, TheScheduleRowsRepetitionText) {
    const CasoRepeticion& c = GetParam();
    EXPECT_EQ(TextoRepeticion(QString::fromLatin1(c.cada), QString::fromLatin1(c.frecuencia), c.laborables),
              QString::fromUtf8(c.texto));
}

// The frequency letter is read in upper or lower case, with m, S, d and A giving meses, semanas,
// días and años, plural even for 1; an empty or unknown letter adds nothing after the number, an
// empty number leaves "Cada ", and the working-days flag replaces the whole text.
INSTANTIATE_TEST_SUITE_P(Casos, RepeticionFichaTest,
                         ::testing::Values(CasoRepeticion{"6", "m", false, "Cada 6 meses"},
                                           CasoRepeticion{"2", "S", false, "Cada 2 semanas"},
                                           CasoRepeticion{"10", "d", false, "Cada 10 días"},
                                           CasoRepeticion{"1", "A", false, "Cada 1 años"},
                                           CasoRepeticion{"6", "", false, "Cada 6"},
                                           CasoRepeticion{"", "X", false, "Cada "},
                                           CasoRepeticion{"6", "M", true, "Días Laborables"}));

}  // namespace
}  // namespace qz::test
