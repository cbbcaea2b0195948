// The next three due dates, and a recording end to end on the demo database.
#include <gtest/gtest.h>

#include "ProgramaFixture.h"
#include "common/ScriptedDialogs.h"
#include "maintenance/V_MA_MANT.h"

namespace qz::test {
namespace {

// The last-maintenance date most cases store; expected dates are counted in days from it.
const QDate D(2024, 3, 1);

class Proximos : public ProgramaTest {
protected:
    // Stores the programme and the equipment, computes, and reads the record back.
    static Equipo Calcula(const std::vector<PasoPrueba>& pasos, const QString& horas,
                          std::optional<QDate> ultimo, const QString& ultimaSecuencia = QStringLiteral("0")) {
        // Steps and equipment must exist before CalculaProximosMantenimientos reads them, and Lee
        // must run after it to see what was written.
        Pasos(pasos);
        NuevoEquipo("EQ1", horas, ultimo, ultimaSecuencia);
        // Filled in by the call; WalksTheStepsAfterTheLastOne checks that it receives the
        // equipment's programme code.
        QString programa;
        CalculaProximosMantenimientos("EQ1", programa);
        return Lee("EQ1");
    }
};

TEST_F(Proximos, WalksTheStepsAfterTheLastOne) {
    // The equipment has 100 hours and last sequence 0. A's 250 hours are 10.4 days, so 10; B's 500
    // are 20.8, so 21, giving D+31. C is a mark at 1000: 1000−(100+250+500)=150 hours, 6.25 days,
    // so 6, giving D+37.
    Pasos({{1, "", "", "A", "250"}, {2, "", "", "B", "500"}, {3, "", "", "C", "", "", "1000"}});
    NuevoEquipo("EQ1", "100", D);
    QString programa;
    CalculaProximosMantenimientos("EQ1", programa);
    EXPECT_EQ(programa, kPrograma);
    const Equipo e = Lee("EQ1");
    EsperaRanura(e, 0, D.addDays(10), "A");
    EsperaRanura(e, 1, D.addDays(31), "B");
    EsperaRanura(e, 2, D.addDays(37), "C");
}

TEST_F(Proximos, NothingLeftToWalkFallsBackOnThePeriodicSteps) {
    // Last sequence 2 leaves no later step, so slots repeat A's 250 hours (10 days): D+10, then
    // D+20. The third slot is left unwritten.
    const Equipo e = Calcula({{1, "", "", "A", "250"}, {2, "", "", "B", "500"}}, "100", D, "2");
    EsperaRanura(e, 0, D.addDays(10), "A");
    EsperaRanura(e, 1, D.addDays(20), "A");
    EsperaGuardada(e, 2);
}

TEST_F(Proximos, RangeStepIsTakenWhateverTheHoursAndAPlacementWithoutStepEnds) {
    // R is placed although 1000 hours lie outside 300 to 600.
    const Equipo e = Calcula({{1, "300", "600", "R"}}, "1000", D);
    EsperaRanura(e, 0, D.addDays(12), "R");
    // No periodic step to fall back on: the other slots keep their values.
    EsperaGuardada(e, 1);
    EsperaGuardada(e, 2);
}

TEST_F(Proximos, PassedMarkIsNotWalked) {
    // 1200 hours are past step 1's mark at 1000, so the walk starts at A: 10 days, then 10 more.
    const Equipo e = Calcula({{1, "", "", "C", "", "", "1000"}, {2, "", "", "A", "250"}}, "1200", D);
    EsperaRanura(e, 0, D.addDays(10), "A");
    EsperaRanura(e, 1, D.addDays(20), "A");
    // The third placement reads step 1 by its sequence: no distance left, no days.
    EsperaRanura(e, 2, D.addDays(20), "C");
}

TEST_F(Proximos, WithoutLastDateCountsFromToday) {
    // With no last date the count starts at kHoy; 240 hours are exactly 10 days per placement.
    const Equipo e = Calcula({{1, "", "", "A", "240"}}, "100", std::nullopt);
    EsperaRanura(e, 0, kHoy.addDays(10), "A");
    EsperaRanura(e, 1, kHoy.addDays(20), "A");
    EsperaRanura(e, 2, kHoy.addDays(30), "A");
}

TEST_F(Proximos, OnlyTheFirstThreeCandidatesFillSlots) {
    // 24, 48 and 72 hours are 1, 2 and 3 days, so the cumulative dates are D+1, D+3 and D+6. K4
    // and K5 get no slot.
    const Equipo e = Calcula({{1, "", "", "K1", "24"},
                              {2, "", "", "K2", "48"},
                              {3, "", "", "K3", "72"},
                              {4, "", "", "K4", "96"},
                              {5, "", "", "K5", "", "", "2000"}},
                             "100", D);
    EsperaRanura(e, 0, D.addDays(1), "K1");
    EsperaRanura(e, 1, D.addDays(3), "K2");
    EsperaRanura(e, 2, D.addDays(6), "K3");
}

TEST_F(Proximos, InactiveStepIsNeverWalkedButCanBeReadBack) {
    // Step 1 is inactive, so B (24 hours, 1 day) comes first. Then I's 48 hours (2 days) are added
    // twice: D+3, then D+5.
    const Equipo e = Calcula({{1, "", "", "I", "48", "", "", 0}, {2, "", "", "B", "24"}}, "100", D);
    EsperaRanura(e, 0, D.addDays(1), "B");
    EsperaRanura(e, 1, D.addDays(3), "I");
    EsperaRanura(e, 2, D.addDays(5), "I");
}

TEST_F(Proximos, MonthsOnlyStepLiesCalendarMonthsAheadAndAddsNoHours) {
    // Each placement adds two calendar months: 31 Jan, 31 Mar, 31 May, 31 Jul.
    Equipo e = Calcula({{1, "", "", "M", "", "2"}}, "100", QDate(2024, 1, 31));
    EsperaRanura(e, 0, QDate(2024, 3, 31), "M");
    EsperaRanura(e, 1, QDate(2024, 5, 31), "M");
    EsperaRanura(e, 2, QDate(2024, 7, 31), "M");
}

TEST_F(Proximos, MonthsStepsCrossTheYearEnd) {
    Equipo e = Calcula({{1, "", "", "M", "", "1"}}, "100", QDate(2023, 12, 15));
    EsperaRanura(e, 0, QDate(2024, 1, 15), "M");
    EsperaRanura(e, 1, QDate(2024, 2, 15), "M");
    EsperaRanura(e, 2, QDate(2024, 3, 15), "M");
    // Emptying both tables lets the same equipment code and programme be stored again within this
    // test.
    gConexion().EjecutarSQL(QStringLiteral("DELETE FROM MA_PROGRAMACION_MANTENIMIENTO"));
    gConexion().EjecutarSQL(QStringLiteral("DELETE FROM V_MA_MANTENIMIENTOS"));
    // At twelve months a step, each slot lands on 15 December of the following year.
    e = Calcula({{1, "", "", "Anual", "", "12"}}, "100", QDate(2023, 12, 15));
    EsperaRanura(e, 0, QDate(2024, 12, 15), "Anual");
    EsperaRanura(e, 1, QDate(2025, 12, 15), "Anual");
    EsperaRanura(e, 2, QDate(2026, 12, 15), "Anual");
}

TEST_F(Proximos, MonthsOnlyStepBetweenHourSteps) {
    // 340 hours stand after the first step; the months step adds none, so the
    // mark at 600 is 260 hours (11 days) after it.
    const Equipo e = Calcula(
        {{1, "", "", "A", "240"}, {2, "", "", "M", "", "1"}, {3, "", "", "C", "", "", "600"}}, "100", D);
    EsperaRanura(e, 0, QDate(2024, 3, 11), "A");
    EsperaRanura(e, 1, QDate(2024, 4, 11), "M");
    EsperaRanura(e, 2, QDate(2024, 4, 22), "C");
}

TEST_F(Proximos, NoProgrammeOrNoHoursWriteNothing) {
    Pasos({{1, "", "", "A", "240"}});
    // NuevoEquipo stores the empty programme and the empty hours as NULL.
    NuevoEquipo("SINPROG", "100", D, "0", QString());
    NuevoEquipo("SINHORAS", QString(), D);
    for (const QString codigo : {"SINPROG", "SINHORAS"}) {
        QString programa;
        CalculaProximosMantenimientos(codigo, programa);
        const Equipo e = Lee(codigo);
        // Neither equipment gets any slot written.
        for (int i = 0; i < 3; ++i) EsperaGuardada(e, i);
    }
}

TEST_F(Proximos, RefusedBatchIsShownAndKeepsWhatWasWritten) {
    Pasos({{1, "", "", "A", "240"}});
    NuevoEquipo("EQ1", "100", D);
    // The trigger aborts any update of slot 2's kind. Slot 1's computed values are still expected,
    // and slot 2 keeps its stored ones.
    gConexion().Conexion()->backend().Run(
        "CREATE TRIGGER NoRanura2 BEFORE UPDATE OF TProxMantenimiento2 ON V_MA_MANTENIMIENTOS "
        "BEGIN SELECT RAISE(ABORT, 'ranura bloqueada'); END");
    ScopedDialogs dialogs;
    // The abort's message must reach the user as an OK box, which ScopedDialogs answers.
    dialogs->ExpectMsgBox(vbOK, "ranura bloqueada");
    QString programa = kPrograma;
    CalculaProximosMantenimientos("EQ1", programa);
    const Equipo e = Lee("EQ1");
    EsperaRanura(e, 0, D.addDays(10), "A");
    EsperaGuardada(e, 1);
}

TEST(RecordingOnDemo, WritesSequenceDueDatesAndKinds) {
    // With no fixture here, the clock is fixed by hand and released at the end of the test.
    SetClock([] { return QDateTime(kHoy, QTime(11, 0)); });
    {
        // The demo database supplies CMP-001 and its programme. The block ends it before the clock
        // is released.
        ProgramDb demo(true);
        QString tipo = "MP Comun";
        // Records 300 hours on 15/03/2024 (kHoy); the kind passed in must come back unchanged.
        ActualizaMantenimiento("CMP-001", "15/03/2024", 300, false, tipo);
        EXPECT_EQ(tipo, "MP Comun");
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL("SELECT * FROM V_MA_MANTENIMIENTOS WHERE Codigo='CMP-001'", rs);
        ASSERT_FALSE(rs->EOF_());
        auto fecha = [&](const char* c) { return rs->Fields(c).Value().toDateTime().date(); };
        EXPECT_EQ(rs->Fields("UltimaSecuencia").Text(), "2");
        EXPECT_EQ(rs->Fields("HsActuales").Text(), "300");
        EXPECT_EQ(rs->Fields("tultmantenimiento").Text(), "MP Comun");
        EXPECT_EQ(fecha("FhUltimoMantenimiento"), kHoy);
        EXPECT_EQ(fecha("FHProximoMantenimiento"), QDate(2024, 4, 13));
        EXPECT_EQ(fecha("FHProximoMantenimiento2"), QDate(2024, 5, 4));
        EXPECT_EQ(fecha("FHProximoMantenimiento3"), QDate(2024, 11, 4));
        EXPECT_EQ(rs->Fields("TProxMantenimiento1").Text(), "MP Completo");
        EXPECT_EQ(rs->Fields("TProxMantenimiento2").Text(), "MP Completo");
        EXPECT_EQ(rs->Fields("TProxMantenimiento3").Text(), "Revision semestral");
        // The same equipment read through VT_MANTENIMIENTOS_PRO, which carries the account name.
        gConexion().AbrirRecordsetSQL("SELECT NombreCuenta FROM VT_MANTENIMIENTOS_PRO WHERE CODIGO='CMP-001'",
                                      rs);
        EXPECT_EQ(rs->Fields("NombreCuenta").Text(), "Transportes del Norte S.A.");
    }
    SetClock({});
}

}  // namespace
}  // namespace qz::test
