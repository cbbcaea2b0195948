// The scheduler's pure tests, its step finder and the recording of a maintenance.
#include <gtest/gtest.h>

#include "ProgramaFixture.h"
#include "common/ScriptedDialogs.h"
#include "maintenance/V_MA_MANT.h"
#include "platform/data/DbBackend.h"
#include "platform/services/ClsUtil.h"

namespace qz::test {
namespace {

// Hours become days at 24 a day, with halves going to the even neighbour: 12→0.5→0, 36→1.5→2,
// 60→2.5→2, 84→3.5→4, 300→12.5→12. Other values round to nearest: 250→10.4→10, 500→20.8→21. Empty
// and negative input both give "0".
TEST(HorasADias, RoundsHalvesToEven) {
    const std::vector<std::pair<QString, QString>> casos = {
        {"12", "0"}, {"36", "2"},   {"60", "2"}, {"300", "12"}, {"500", "21"},
        {"84", "4"}, {"250", "10"}, {"0", "0"},  {"", "0"},     {"-12", "0"},
    };
    for (const auto& [horas, dias] : casos) EXPECT_EQ(HorasADias(horas), dias) << horas.toStdString();
}

// Both bounds count as inside, so 0 and 250 are within 0–250, and 99.5 is below 100. An empty
// bound or empty hours give false.
TEST(EnRangoHoras, BoundsIncludedAndEveryValueNeeded) {
    struct Caso {
        const char *desde, *hasta, *horas;
        bool esperado;
    };
    const Caso casos[] = {
        {"0", "250", "0", true},    {"0", "250", "250", true}, {"100", "250", "99.5", false},
        {"0", "250", "251", false}, {"", "250", "10", false},  {"0", "", "10", false},
        {"0", "250", "", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(EnRangoHoras(c.desde, c.hasta, c.horas), c.esperado)
            << c.desde << "-" << c.hasta << " " << c.horas;
}

TEST(CumplePeriodicidad, CalendarHoursToTodayThenMonths) {
    struct Caso {
        QDate hoy;
        const char *horas, *anterior, *cadaHs, *cadaMes;
        bool esperado;
        bool porHoras;  // expected flag; on False it must stay as it was (true)
    };
    // Hours run from the previous date to the start of today: 05/03 to 15/03 is 10 days, 240
    // hours, and from 05/03 12:00 it is 228. Months compare year×12+month: 31/01 to 01/03 is 2,
    // 29/02 to 01/03 is 1, 15/12/2023 to 02/01/2024 is 1, and 02/01/2023 to 02/01/2024 is 12.
    // Across the year end, 31/12/2023 to 02/01/2024 is 48 hours.
    const Caso casos[] = {
        {kHoy, "10", "05/03/2024", "240", "", true, true},  // ten days are 240 hours
        {kHoy, "10", "05/03/2024", "241", "", false, true},
        {kHoy, "10", "05/03/2024 12:00", "228", "", true, true},  // counted to the start of today
        {kHoy, "10", "05/03/2024 12:00", "229", "", false, true},
        {QDate(2024, 3, 1), "10", "31/01/2024", "", "1", true, false},  // year x 12 + month, whatever the day
        {QDate(2024, 3, 1), "10", "29/02/2024", "", "1", true, false},
        {kHoy, "10", "01/03/2024", "", "1", false, true},
        {kHoy, "10", "05/02/2024", "1000", "1", true, false},  // hours tested first, then months
        {kHoy, "10", "", "1", "1", false, true},               // no previous date
        {kHoy, "", "05/03/2024", "1", "", false, true},        // no running hours
        {kHoy, "10", "05/03/2024", "", "", false, true},       // no period
        // Across a year end: months count with their years, hours with the days of both years.
        {QDate(2024, 1, 2), "10", "15/12/2023", "", "1", true, false},
        {QDate(2024, 1, 2), "10", "15/12/2023", "", "2", false, true},
        {QDate(2024, 1, 2), "10", "15/12/2023", "", "12", false, true},
        {QDate(2024, 1, 2), "10", "02/01/2023", "", "12", true, false},
        {QDate(2024, 1, 2), "10", "31/12/2023", "48", "", true, true},
        {QDate(2024, 1, 2), "10", "31/12/2023", "49", "", false, true},
    };
    for (const auto& c : casos) {
        // 18:00 on each case's day, yet the hour cases still count only to the start of that day,
        // as 240 and 228 show.
        SetClock([&c] { return QDateTime(c.hoy, QTime(18, 0)); });
        // Starts true in every case, so a case that sets it can be told from one that leaves it
        // alone.
        bool porHoras = true;
        EXPECT_EQ(CumplePeriodicidad(c.horas, c.anterior, c.cadaHs, c.cadaMes, porHoras), c.esperado)
            << c.anterior << " h" << c.cadaHs << " m" << c.cadaMes;
        // Only a period found due by months sets it false; hours-due and not-due cases leave it
        // true.
        EXPECT_EQ(porHoras, c.porHoras) << c.anterior << " h" << c.cadaHs << " m" << c.cadaMes;
    }
    SetClock({});
}

// tipo is the kind handed in and resultado the sequence returned. tipoFinal is the kind after the
// call, and coincidente the sequence filled in when the handed-in kind matched the step's.
struct CasoBuscador {
    const char* nombre;
    std::vector<PasoPrueba> pasos;
    std::optional<QDate> anterior;
    QString horas, tipo;
    QString resultado, tipoFinal, coincidente;
};

// Names a case by its nombre in gtest output instead of a byte dump.
void PrintTo(const CasoBuscador& c, std::ostream* os) {
    *os << c.nombre;
}

class Buscador : public ProgramaTest, public ::testing::WithParamInterface<CasoBuscador> {};

TEST_P(Buscador, FindsTheApplicableStep) {
    const auto& c = GetParam();
    Pasos(c.pasos);
    // Running hours reach the finder through c.horas; only the last date is taken from the stored
    // row.
    NuevoEquipo("EQ1", "0", c.anterior);
    QString tipo = c.tipo, coincidente;
    EXPECT_EQ(ObtieneSecuenciaAplicable("EQ1", c.horas, tipo, true, coincidente), c.resultado);
    EXPECT_EQ(tipo, c.tipoFinal);
    EXPECT_EQ(coincidente, c.coincidente);
}

// Five days are 120 hours and eleven are 264, on either side of the 250-hour period.
const QDate kHace5 = kHoy.addDays(-5), kHace11 = kHoy.addDays(-11);
// A range of 100–250 hours at sequence 5, then a mark at 300 at sequence 6.
const std::vector<PasoPrueba> kRangoYMarca = {{5, "100", "250", "A"}, {6, "", "", "B", "", "", "300"}};
// A 250-hour period at sequence 5, then a mark at 100 at sequence 6.
const std::vector<PasoPrueba> kPeriodoYMarca = {{5, "", "", "P", "250"}, {6, "", "", "B", "", "", "100"}};

// RangoHastaIncluido: 250 is in range and "a" matches "A" regardless of case, so coincidente is 5
// and the kind becomes "A". PeriodoNoCumplidoDetiene: 120 hours fall short of 250, so the finder
// stops with "1" and an empty kind although the mark at 100 is passed. PeriodoCumplido: 264 hours
// suffice, and "P " with its trailing space still matches "P". RangoFueraExaminaPeriodo: 300 is
// outside 0–100, so the step's period decides. NadaAplica: 200 hours fall short of 500, so the
// kind stays as handed in.
INSTANTIATE_TEST_SUITE_P(
    Casos, Buscador,
    ::testing::Values(
        CasoBuscador{"RangoDesdeIncluido", kRangoYMarca, kHace5, "100", "X", "5", "A", ""},
        CasoBuscador{"RangoHastaIncluido", kRangoYMarca, kHace5, "250", "a", "5", "A", "5"},
        CasoBuscador{"MarcaNoAlcanzada", kRangoYMarca, kHace5, "299", "X", "", "X", ""},
        CasoBuscador{"MarcaAlcanzada", kRangoYMarca, kHace5, "300", "X", "6", "B", ""},
        CasoBuscador{"PeriodoNoCumplidoDetiene", kPeriodoYMarca, kHace5, "300", "B", "1", "", ""},
        CasoBuscador{"PeriodoCumplido", kPeriodoYMarca, kHace11, "300", "P ", "5", "P", "5"},
        CasoBuscador{"SinFechaAnteriorDetiene", kPeriodoYMarca, std::nullopt, "300", "B", "1", "", ""},
        CasoBuscador{"PorMeses", {{5, "", "", "M", "", "2"}}, QDate(2024, 1, 31), "10", "X", "5", "M", ""},
        CasoBuscador{
            "RangoFueraExaminaPeriodo", {{5, "0", "100", "P", "250"}}, kHace11, "300", "X", "5", "P", ""},
        CasoBuscador{
            "PasoInactivoTambien", {{5, "", "", "B", "", "", "100", 0}}, kHace5, "200", "X", "5", "B", ""},
        CasoBuscador{"NadaAplica", {{5, "", "", "B", "", "", "500"}}, kHace5, "200", "X", "", "X", ""}),
    [](const auto& info) { return std::string(info.param.nombre); });

// With no programme stored for the equipment, the step in range 0–1000 is not reached and both out
// parameters stay as given.
TEST_F(ProgramaTest, FinderWithoutProgrammeChangesNothing) {
    Pasos({{1, "0", "1000", "A"}});
    NuevoEquipo("EQ1", "0", kHoy, "0", QString());
    QString tipo = "X", coincidente;
    EXPECT_EQ(ObtieneSecuenciaAplicable("EQ1", "10", tipo, true, coincidente), "");
    EXPECT_EQ(tipo, "X");
    EXPECT_EQ(coincidente, "");
}

// ---- Recording ---------------------------------------------------------------

const std::vector<PasoPrueba> kRangoYPeriodo = {{1, "0", "250", "MP Completo"},
                                                {2, "", "", "MP Comun", "250"}};

// 120 hours fall in step 1's 0–250 range, so its kind replaces the one handed in.
TEST_F(ProgramaTest, RangeStepGivesItsSequenceAndKind) {
    Pasos(kRangoYPeriodo);
    NuevoEquipo("EQ1", "0", kHoy.addDays(-10));
    QString tipo = "MP Comun";
    ActualizaMantenimiento("EQ1", kHoy.toString("dd/MM/yyyy"), 120, false, tipo);
    EXPECT_EQ(tipo, "MP Completo");
    const Equipo e = Lee("EQ1");
    EXPECT_EQ(e.ultimaSecuencia, "1");
    EXPECT_EQ(e.tipo, "MP Completo");
    EXPECT_EQ(e.hsActuales, "120");
    EXPECT_EQ(e.ultimo, kHoy);
    // The recomputation followed: the periodic step lies 250 hours ahead.
    EsperaRanura(e, 0, kHoy.addDays(10), "MP Comun");
}

// A digit code is stored right-aligned: the scheduler reads the equipment's
// programme and last date under that same code.
TEST_F(ProgramaTest, ADigitCodeFindsItsEquipmentsProgramme) {
    Pasos(kRangoYPeriodo);
    // The code as stored in the table for "4"; the recording below is handed " 4" and must land on
    // this row.
    const QString guardado = CodigoAlmacenado(QStringLiteral("4"), kAnchoCodigoMaestro);
    NuevoEquipo(guardado, "0", kHoy.addDays(-10));
    QString tipo = "MP Comun";
    ActualizaMantenimiento(" 4", kHoy.toString("dd/MM/yyyy"), 120, false, tipo);
    EXPECT_EQ(tipo, "MP Completo");
    const Equipo e = Lee(guardado);
    EXPECT_EQ(e.ultimaSecuencia, "1");
    EXPECT_EQ(e.hsActuales, "120");
}

// 300 hours are outside 0–250, and five days (120 hours) fall short of step 2's 250-hour period.
TEST_F(ProgramaTest, PeriodicStepNotDueWritesSequenceOneAndNoKind) {
    Pasos(kRangoYPeriodo);
    NuevoEquipo("EQ1", "0", kHace5);
    QString tipo = "MP Comun";
    // A two-digit year is given here, and the record still reads back as kHoy.
    ActualizaMantenimiento("EQ1", kHoy.toString("dd/MM/yy"), 300, false, tipo);
    EXPECT_EQ(tipo, "");
    const Equipo e = Lee("EQ1");
    EXPECT_EQ(e.ultimaSecuencia, "1");
    EXPECT_EQ(e.tipo, "");
    EXPECT_EQ(e.ultimo, kHoy);
}

// The recording commits what it began: another station's save is not kept
// waiting on a transaction left open, and the next statement is not part of it.
TEST_F(ProgramaTest, TheRecordingLeavesNoTransactionOpen) {
    Pasos(kRangoYPeriodo);
    NuevoEquipo("EQ1", "0", kHace5);
    QString tipo = "MP Comun";
    ActualizaMantenimiento("EQ1", kHoy.toString("dd/MM/yyyy"), 300, false, tipo);
    const ado::ConnectionPtr conexion = gConexion().Conexion();
    // Both the connection's nesting count and the backend's own state must show no open
    // transaction.
    EXPECT_EQ(conexion->TransactionDepth(), 0);
    EXPECT_FALSE(conexion->backend().InTransaction());
}

TEST_F(ProgramaTest, MatchedKindWritesTheMatchedSequence) {
    Pasos(kRangoYPeriodo);
    NuevoEquipo("EQ1", "0", kHace5);
    // Lower case is accepted, and the step's own spelling is written back.
    QString tipo = "mp completo";
    ActualizaMantenimiento("EQ1", kHoy.toString("dd/MM/yyyy"), 250, false, tipo);
    EXPECT_EQ(tipo, "MP Completo");
    EXPECT_EQ(Lee("EQ1").ultimaSecuencia, "1");
}

// For each equipment: 499 hours leave the sequence empty and the kind as handed in, while 500
// reach the mark and write sequence 1.
TEST_F(ProgramaTest, MarkAppliesOnlyOnceReached) {
    Pasos({{1, "", "", "MP Completo", "", "", "500"}});
    for (const auto& [codigo, horas, secuencia, tipo] :
         std::vector<std::tuple<QString, int, QString, QString>>{{"EQ1", 499, "", "MP Comun"},
                                                                 {"EQ2", 500, "1", "MP Completo"}}) {
        NuevoEquipo(codigo, "0", kHace5);
        QString t = "MP Comun";
        ActualizaMantenimiento(codigo, kHoy.toString("dd/MM/yyyy"), horas, false, t);
        const Equipo e = Lee(codigo);
        EXPECT_EQ(e.ultimaSecuencia, secuencia) << horas;
        EXPECT_EQ(e.tipo, tipo) << horas;
    }
}

// A maintenance recorded in the new year after one in December: a monthly
// step is due, a yearly one is not until its twelve months have passed.
TEST_F(ProgramaTest, RecordingAcrossAYearEndCountsTheMonthsOfBothYears) {
    // Today moves to 2 January 2024 before any row is stored.
    PoneHoy(QDate(2024, 1, 2));
    Pasos({{1, "", "", "Mensual", "", "1"}});
    // A second programme, "8", holds the yearly step beside the monthly one, both at sequence 1.
    Pasos({{1, "", "", "Anual", "", "12"}}, "8");
    NuevoEquipo("MES", "0", QDate(2023, 12, 15));
    NuevoEquipo("ANIO", "0", QDate(2023, 12, 15), "0", "8");
    NuevoEquipo("ANIOCUMPLIDO", "0", QDate(2023, 1, 2), "0", "8");
    // ANIO: 15/12/2023 to January 2024 is one month, short of twelve, so sequence 1 is written
    // with no kind, yet the next slot still lies twelve months ahead. ANIOCUMPLIDO: from
    // 02/01/2023 the count is exactly twelve.
    struct Caso {
        const char *codigo, *secuencia, *tipo;
        QDate proximo;
    } casos[] = {{"MES", "1", "Mensual", QDate(2024, 2, 2)},
                 {"ANIO", "1", "", QDate(2025, 1, 2)},
                 {"ANIOCUMPLIDO", "1", "Anual", QDate(2025, 1, 2)}};
    for (const Caso& c : casos) {
        QString tipo = "MP Comun";
        ActualizaMantenimiento(c.codigo, "02/01/2024", 100, false, tipo);
        const Equipo e = Lee(c.codigo);
        EXPECT_EQ(e.ultimaSecuencia, c.secuencia) << c.codigo;
        EXPECT_EQ(e.tipo, c.tipo) << c.codigo;
        EXPECT_EQ(e.ultimo, QDate(2024, 1, 2)) << c.codigo;
        // The next due date lies the step's months after this maintenance.
        EXPECT_EQ(e.proximos[0], c.proximo) << c.codigo;
    }
}

TEST_F(ProgramaTest, ZeroHoursWriteTheRecordButNoDueDates) {
    Pasos(kRangoYPeriodo);
    NuevoEquipo("EQ1", "75", kHace5);
    QString tipo = "MP Comun";
    // 0 lies in 0–250, so kind and sequence are written, but no slot changes.
    ActualizaMantenimiento("EQ1", kHoy.toString("dd/MM/yyyy"), 0, false, tipo);
    const Equipo e = Lee("EQ1");
    EXPECT_EQ(e.hsActuales, "0");
    EXPECT_EQ(e.ultimaSecuencia, "1");
    EXPECT_EQ(e.tipo, "MP Completo");
    EXPECT_EQ(e.ultimo, kHoy);
    for (int i = 0; i < 3; ++i) EsperaGuardada(e, i);
}

TEST_F(ProgramaTest, SequenceOnlyWritesOnlyTheSequenceThenRecomputes) {
    Pasos(kRangoYPeriodo);
    NuevoEquipo("EQ1", "75", kHace5);
    QString tipo = "MP Comun";
    // true asks for the sequence alone, so hours, kind and date keep what NuevoEquipo stored.
    ActualizaMantenimiento("EQ1", kHoy.toString("dd/MM/yyyy"), 120, true, tipo);
    Equipo e = Lee("EQ1");
    EXPECT_EQ(e.ultimaSecuencia, "1");
    EXPECT_EQ(e.hsActuales, "75");
    EXPECT_EQ(e.tipo, "anterior");
    EXPECT_EQ(e.ultimo, kHace5);
    // Due dates from the stored hours and date, after the sequence just written.
    EsperaRanura(e, 0, kHace5.addDays(10), "MP Comun");

    // The same call with zero hours writes the sequence, and slot 1 keeps its stored value.
    NuevoEquipo("EQ2", "75", kHace5);
    ActualizaMantenimiento("EQ2", kHoy.toString("dd/MM/yyyy"), 0, true, tipo);
    e = Lee("EQ2");
    EXPECT_EQ(e.ultimaSecuencia, "1");
    EsperaGuardada(e, 0);
}

TEST_F(ProgramaTest, RefusedUpdateIsShownAndTheRecomputationFollows) {
    Pasos(kRangoYPeriodo);
    NuevoEquipo("EQ1", "75", kHace5);
    gConexion().Conexion()->backend().Run(
        "CREATE TRIGGER NoHoras BEFORE UPDATE OF HsActuales ON V_MA_MANTENIMIENTOS "
        "BEGIN SELECT RAISE(ABORT, 'horas bloqueadas'); END");
    ScopedDialogs dialogs;
    dialogs->ExpectMsgBox(vbOK, "horas bloqueadas");
    QString tipo = "MP Comun";
    // The trigger refuses the hours update. The box is shown, and the recomputation still runs on
    // the unchanged row.
    ActualizaMantenimiento("EQ1", kHoy.toString("dd/MM/yyyy"), 120, false, tipo);
    const Equipo e = Lee("EQ1");
    EXPECT_EQ(e.hsActuales, "75");
    EXPECT_EQ(e.ultimaSecuencia, "0");
    // Computed from the record as it stands (sequence 0): the range step first.
    EsperaRanura(e, 0, kHace5, "MP Completo");
    // Exactly one box is shown, and it is OK-only.
    ASSERT_EQ(dialogs->Shown().size(), 1u);
    EXPECT_EQ(dialogs->Shown()[0].style, vbOKOnly);
}

// A date that is no date is refused as on the server, so the record keeps a
// date every later recomputation can read and a right date mends it.
TEST_F(ProgramaTest, DateThatIsNoDateIsRefusedAndTheRecordStaysReadable) {
    Pasos(kRangoYPeriodo);
    NuevoEquipo("EQ1", "75", kHace5);
    ScopedDialogs dialogs;
    dialogs->ExpectMsgBox(vbOK, "Conversion failed when converting date and/or time from character string.");
    QString tipo = "MP Comun";
    // The text is rejected with the conversion message, and the hours and last date stay as
    // stored.
    ActualizaMantenimiento("EQ1", "no es fecha", 120, false, tipo);
    Equipo e = Lee("EQ1");
    EXPECT_EQ(e.hsActuales, "75");
    EXPECT_EQ(e.ultimo, kHace5);
    EsperaRanura(e, 0, kHace5, "MP Completo");

    // With a proper date the same equipment now records normally, and no second box appears.
    tipo = "MP Comun";
    ActualizaMantenimiento("EQ1", kHoy.toString("dd/MM/yyyy"), 120, false, tipo);
    e = Lee("EQ1");
    EXPECT_EQ(e.ultimo, kHoy);
    EsperaRanura(e, 0, kHoy.addDays(10), "MP Comun");
    EXPECT_EQ(dialogs->Shown().size(), 1u);
}

TEST_F(ProgramaTest, ApostrophesInKindsAndCodesAreStoredIntact) {
    // Apostrophes in kinds and in the code pass unchanged through the INSERT, the finder's
    // comparison and the update.
    Pasos({{1, "0", "500", "MP d'Aceite"}, {2, "", "", "MP l'Huile", "240"}});
    NuevoEquipo("O'HARA-1", "0", kHace5);
    QString tipo = "MP d'Aceite";
    ActualizaMantenimiento("O'HARA-1", kHoy.toString("dd/MM/yyyy"), 100, false, tipo);
    const Equipo e = Lee("O'HARA-1");
    EXPECT_EQ(e.tipo, "MP d'Aceite");
    EXPECT_EQ(e.ultimaSecuencia, "1");
    EsperaRanura(e, 0, kHoy.addDays(10), "MP l'Huile");
}

TEST_F(ProgramaTest, AMonthCountPast32BitsIsAnOverflowAndChangesNothing) {
    Pasos({{1, "", "", "M", "", "99999999999"}});
    NuevoEquipo("EQ1", "75", kHace5);
    QString tipo = "MP Comun";
    // Error number 6 is the overflow expected for a month count of 99999999999, and the stored
    // hours must stay unchanged.
    try {
        ActualizaMantenimiento("EQ1", kHoy.toString("dd/MM/yyyy"), 120, false, tipo);
        ADD_FAILURE() << "no overflow";
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number, 6);
    }
    EXPECT_EQ(Lee("EQ1").hsActuales, "75");
}

TEST_F(ProgramaTest, DatabaseFailuresReachTheCaller) {
    Pasos(kRangoYPeriodo);
    NuevoEquipo("EQ1", "75", kHace5);
    // With the programme table gone, the recording throws VbError out to the caller and the hours
    // stay 75.
    gConexion().EjecutarSQL("DROP TABLE MA_PROGRAMACION_MANTENIMIENTO");
    QString tipo = "MP Comun";
    EXPECT_THROW(ActualizaMantenimiento("EQ1", kHoy.toString("dd/MM/yyyy"), 120, false, tipo), VbError);
    EXPECT_EQ(Lee("EQ1").hsActuales, "75");
}

}  // namespace
}  // namespace qz::test

namespace qz::test {
namespace {

// Each recording tells who listens which columns of the equipment it stored,
// inside its transaction (what is read then is what it leaves), and nothing
// when it stored none of them; a listener's end gives the one before back.
struct CasoAviso {
    // horas and soloSecuencia go to ActualizaMantenimiento, and horasRechazadas adds a trigger
    // that refuses HsActuales. columnas is the single notice expected, or empty when none should
    // come.
    const char* nombre;
    int horas;
    bool soloSecuencia;
    bool horasRechazadas;
    QStringList columnas;
};

void PrintTo(const CasoAviso& c, std::ostream* os) {
    *os << c.nombre;
}

class AvisoDeRegistroTest : public ProgramaTest, public ::testing::WithParamInterface<CasoAviso> {};

TEST_P(AvisoDeRegistroTest, TellsTheColumnsItStored) {
    const CasoAviso& c = GetParam();
    Pasos(kRangoYPeriodo);
    NuevoEquipo("EQ1", "75", kHace5);
    ScopedDialogs dialogs;
    if (c.horasRechazadas) {
        gConexion().Conexion()->backend().Run(
            "CREATE TRIGGER NoHoras BEFORE UPDATE OF HsActuales ON V_MA_MANTENIMIENTOS "
            "BEGIN SELECT RAISE(ABORT, 'horas bloqueadas'); END");
        dialogs->ExpectMsgBox(vbOK, "horas bloqueadas");
    }
    QStringList afuera;
    // Registered first; it must hear nothing while the inner listener lives.
    const EscuchaRegistros externo([&](const QString&, const QStringList& columnas) { afuera = columnas; });
    QList<QStringList> avisos;
    QString horasLeidas;
    {
        // Checks the code and that a transaction is open when called, and reads the hours at that
        // moment.
        const EscuchaRegistros escucha([&](const QString& codigo, const QStringList& columnas) {
            EXPECT_EQ(codigo, "EQ1");
            EXPECT_TRUE(gConexion().Conexion()->backend().InTransaction());
            horasLeidas = Lee("EQ1").hsActuales;
            avisos << columnas;
        });
        QString tipo = "MP Comun";
        ActualizaMantenimiento("EQ1", kHoy.toString("dd/MM/yyyy"), c.horas, c.soloSecuencia, tipo);
    }
    EXPECT_TRUE(dialogs->AllAnswered());
    if (c.columnas.isEmpty()) {
        EXPECT_TRUE(avisos.isEmpty());
    } else {
        ASSERT_EQ(avisos.size(), 1);
        EXPECT_EQ(avisos[0], c.columnas);
        // What was read inside the transaction must equal what the row holds afterwards.
        EXPECT_EQ(horasLeidas, Lee("EQ1").hsActuales);
    }
    EXPECT_TRUE(afuera.isEmpty());
    // Dropping the trigger lets the follow-up recording store its hours.
    if (c.horasRechazadas) gConexion().Conexion()->backend().Run("DROP TRIGGER NoHoras");
    QString tipo = "MP Comun";
    // With the inner listener gone, this zero-hour recording must reach the outer one with the two
    // columns such a recording stores.
    ActualizaMantenimiento("EQ1", kHoy.toString("dd/MM/yyyy"), 0, false, tipo);
    EXPECT_EQ(afuera, QStringList({"HsActuales", "FhUltimoMantenimiento"}));
}

// ConHoras expects three columns, and SinHoras drops the due date because no slot is written.
// SoloSecuencia expects only the due date and SoloSecuenciaSinHoras nothing. HorasRechazadas
// expects only the due date, since the refused columns are not reported.
INSTANTIATE_TEST_SUITE_P(
    Casos, AvisoDeRegistroTest,
    ::testing::Values(
        CasoAviso{
            "ConHoras", 120, false, false, {"HsActuales", "FhUltimoMantenimiento", "FhProximoMantenimiento"}},
        CasoAviso{"SinHoras", 0, false, false, {"HsActuales", "FhUltimoMantenimiento"}},
        CasoAviso{"SoloSecuencia", 120, true, false, {"FhProximoMantenimiento"}},
        CasoAviso{"SoloSecuenciaSinHoras", 0, true, false, {}},
        CasoAviso{"HorasRechazadas", 120, false, true, {"FhProximoMantenimiento"}}),
    [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace qz::test
