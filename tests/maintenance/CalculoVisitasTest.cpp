// The next maintenance visits from the running hours, one calculation for
// the equipment form and the incident form.
#include <gtest/gtest.h>

#include <map>

#include "common/ScriptedDialogs.h"
#include "maintenance/CalculoVisitas.h"
#include "platform/services/Dialogs.h"

namespace qz::test {
namespace {

// Each row is hours between visits, weekly hours and expected days; the days are the interval over
// the hours used per day (weekly over 7), ties to the even day: 250 over 40/7 is 43.75, so 44; 60
// over 8 is 7.5, so 8; 52 over 8 is 6.5, so 6; 50 over 4 is 12.5, so 12; 2000 over 1/7 is 14000.
TEST(DiasEntreVisitas, HoursOverHoursPerDayRoundedHalfToEven) {
    const struct {
        float intervalo, semanales;
        long dias;
    } casos[] = {{250, 40, 44},  {60, 56, 8},   {52, 56, 6},  {0, 40, 0},   {7000, 7, 7000},
                 {10.5F, 7, 10}, {250, 42, 42}, {50, 28, 12}, {54, 28, 14}, {2000, 1, 14000}};
    for (const auto& c : casos)
        EXPECT_EQ(DiasEntreVisitas(c.intervalo, c.semanales), c.dias) << c.intervalo << " / " << c.semanales;
}

// DiasEntreVisitas itself reports zero weekly hours as a division error; the form calculation
// below shows a message instead.
TEST(DiasEntreVisitas, NoWeeklyHoursRaiseTheDivisionsError) {
    try {
        DiasEntreVisitas(250, 0);
        FAIL();
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number, kErrDivisionByZero);
    }
}

// A form's boxes by column, and the answers its error reporter gave.
class CalculoVisitasTest : public ::testing::Test {
protected:
    // Reading an absent column through the map's operator[] inserts and returns an empty string,
    // so an unset box reads as empty; the label lookup is left empty here.
    CajasVisita Cajas() {
        return {[this](const char* c) { return cajas[c]; },
                [this](const char* c, const QString& t) { cajas[c] = t; },
                {}};
    }
    // Records each reported error number and gives back a fixed answer; the last test shows answer
    // 5 lets the calculation go on and answer 2 ends it.
    ErrorReporter Reportero(int respuesta) {
        return [this, respuesta](const VbError& e) {
            errores << e.Number;
            return respuesta;
        };
    }
    std::map<std::string, QString> cajas;
    QList<long> errores;
    ScopedDialogs dialogos;
};

struct CasoVisita {
    const char* semanales;
    const char* horas;
    const char* ultima;
    const char* proxima;
};

class CasosVisitaTest : public CalculoVisitasTest, public ::testing::WithParamInterface<CasoVisita> {};

// The ordinary and complete boxes get the same hours and last date, so both next dates must be
// equal.
TEST_P(CasosVisitaTest, TheNextDateIsTheLastPlusTheRoundedDays) {
    const CasoVisita& c = GetParam();
    cajas = {{"HsSemanales", c.semanales},
             {"HsMantenimiento", c.horas},
             {"FhUltimoMantenimiento", c.ultima},
             {"FhUltimoMantenimientoEsp", c.ultima},
             {"HsMantenimientoEsp", c.horas}};
    CalculaProximasVisitas(Cajas(), Reportero(0));
    EXPECT_EQ(cajas["FhProximoMantenimiento"], QString::fromLatin1(c.proxima));
    EXPECT_EQ(cajas["FhProximoMantenimientoEsp"], QString::fromLatin1(c.proxima));
    EXPECT_TRUE(errores.isEmpty());
    EXPECT_TRUE(dialogos->Shown().empty());
}

// 42 days after 01/03/2024 is 12/04/2024 (30 to the end of March, then 12); the last two rows end
// exactly on 31/12/9999 and cross into 1753.
INSTANTIATE_TEST_SUITE_P(Casos, CasosVisitaTest,
                         ::testing::Values(CasoVisita{"42", "250", "01/03/2024", "12/04/2024"},
                                           CasoVisita{"28", "50", "01/03/2024", "13/03/2024"},
                                           CasoVisita{"28", "54", "01/03/2024", "15/03/2024"},
                                           CasoVisita{"1", "2000", "01/03/2024", "30/06/2062"},
                                           CasoVisita{"7", "1", "30/12/9999", "31/12/9999"},
                                           CasoVisita{"7", "1", "31/12/1752", "01/01/1753"}));

// Values that would give a next date the database cannot store, or hours
// below zero: one box names the field and no box changes.
struct CasoImposible {
    const char* semanales;
    const char* horas;
    const char* ultima;
    const char* horasEsp;
    const char* ultimaEsp;
    const char* rotulo;  // the box the message names, as the form shows it
};

class VisitaImposibleTest : public CalculoVisitasTest, public ::testing::WithParamInterface<CasoImposible> {};

// The next boxes start as "previo", so any write, even an empty one, shows up.
TEST_P(VisitaImposibleTest, IsRefusedNamingTheBoxAndNothingChanges) {
    const CasoImposible& c = GetParam();
    cajas = {{"HsSemanales", c.semanales},
             {"HsMantenimiento", c.horas},
             {"FhUltimoMantenimiento", c.ultima},
             {"HsMantenimientoEsp", c.horasEsp},
             {"FhUltimoMantenimientoEsp", c.ultimaEsp},
             {"FhProximoMantenimiento", "previo"},
             {"FhProximoMantenimientoEsp", "previo"}};
    CajasVisita conRotulos = Cajas();
    // No HsSemanales entry exists, so at() would throw if that label were asked for; the negative
    // weekly case expects its wording without quotes.
    conRotulos.Rotulo = [](const char* columna) {
        static const std::map<std::string, QString> rotulos{
            {"HsMantenimiento", "Horas para Mantenimiento"},
            {"HsMantenimientoEsp", "Horas para Mantenimiento completo"},
            {"FhProximoMantenimiento", "Proxima visita"},
            {"FhProximoMantenimientoEsp", "Proxima visita por Mantenimiento completo"}};
        return rotulos.at(columna);
    };
    dialogos->ExpectMsgBox(vbOK, QString::fromUtf8(c.rotulo));
    // The refusal comes before anything is written: in the case with a valid ordinary visit and an
    // impossible complete one, the ordinary box still reads "previo".
    CalculaProximasVisitas(conRotulos, Reportero(0));
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_EQ(dialogos->Shown()[0].title, "Atencion");
    EXPECT_EQ(dialogos->Shown()[0].style, vbInformation);
    EXPECT_EQ(cajas["FhProximoMantenimiento"], "previo");
    EXPECT_EQ(cajas["FhProximoMantenimientoEsp"], "previo");
    EXPECT_TRUE(errores.isEmpty());
}

// "0,0001" weekly hours give 250 over 0.0001/7, about 17.5 million days; "-0,5" with no last date
// is still refused for its hours, so the hours are judged before the missing date.
INSTANTIATE_TEST_SUITE_P(
    Casos, VisitaImposibleTest,
    ::testing::Values(CasoImposible{"42", "250", "31/12/9999", "", "", "\"Proxima visita\""},
                      CasoImposible{"0,0001", "250", "01/03/2024", "", "", "\"Proxima visita\""},
                      CasoImposible{"42", "99999999999", "01/03/2024", "", "", "\"Proxima visita\""},
                      CasoImposible{"42", "250", "01/01/1600", "", "", "\"Proxima visita\""},
                      CasoImposible{"42", "-500", "01/03/2024", "", "", "\"Horas para Mantenimiento\""},
                      CasoImposible{"42", "-0,5", "", "", "", "\"Horas para Mantenimiento\""},
                      CasoImposible{"42", "250", "01/03/2024", "-1", "01/03/2024",
                                    "\"Horas para Mantenimiento completo\""},
                      CasoImposible{"42", "250", "01/03/2024", "500", "31/12/9999",
                                    "\"Proxima visita por Mantenimiento completo\""},
                      CasoImposible{"-42", "250", "01/03/2024", "", "", "Horas de uso semanal"}));

// The complete visit is 500 over 6 hours a day, 83.3 rounded to 83 days: 30 to 31/03, 30 to 30/04,
// 23 to 23/05/2024.
TEST_F(CalculoVisitasTest, WithoutALastDateItSaysSoAndStillWorksOutTheCompleteOne) {
    cajas = {{"HsSemanales", "42"},
             {"HsMantenimiento", "250"},
             {"FhUltimoMantenimiento", ""},
             {"FhUltimoMantenimientoEsp", "01/03/2024"},
             {"HsMantenimientoEsp", "500"}};
    dialogos->ExpectMsgBox(vbOK,
                           QStringLiteral("debe informar la fecha de la ultima visita, o fecha inicial"));
    CalculaProximasVisitas(Cajas(), Reportero(0));
    EXPECT_EQ(dialogos->Shown()[0].style, vbInformation);
    EXPECT_EQ(dialogos->Shown()[0].title, "Atencion");
    EXPECT_EQ(cajas["FhProximoMantenimiento"], "");
    // The missing ordinary date stops only the ordinary visit; the complete one is still written.
    EXPECT_EQ(cajas["FhProximoMantenimientoEsp"], "23/05/2024");
}

// The map returns an empty string for a box never written, so this also holds if the complete box
// is left untouched.
TEST_F(CalculoVisitasTest, WithoutACompleteLastDateOnlyTheOrdinaryOneSilently) {
    cajas = {{"HsSemanales", "42"}, {"HsMantenimiento", "250"}, {"FhUltimoMantenimiento", "01/03/2024"}};
    CalculaProximasVisitas(Cajas(), Reportero(0));
    EXPECT_EQ(cajas["FhProximoMantenimiento"], "12/04/2024");
    EXPECT_EQ(cajas["FhProximoMantenimientoEsp"], "");
    EXPECT_TRUE(dialogos->Shown().empty());
}

TEST_F(CalculoVisitasTest, NoWeeklyHoursAreToldAndNothingChanges) {
    cajas = {{"HsSemanales", "0"}, {"HsMantenimiento", "250"}, {"FhUltimoMantenimiento", "01/03/2024"}};
    dialogos->ExpectMsgBox(vbOK, QStringLiteral("Debe informar las Horas de uso semanal (mayores que cero)"));
    CalculaProximasVisitas(Cajas(), Reportero(0));
    EXPECT_EQ(cajas["FhProximoMantenimiento"], "");
}

// The same failure is answered twice, first with 5 and then with 2.
TEST_F(CalculoVisitasTest, AnIgnoredFailureGoesOnAndAnyOtherAnswerEnds) {
    // The hours box cannot be read: ignored, the interval stays 0 and the next date is the last one.
    cajas = {{"HsSemanales", "42"},
             {"FhUltimoMantenimiento", "01/03/2024"},
             {"FhUltimoMantenimientoEsp", "01/03/2024"},
             {"HsMantenimientoEsp", "500"}};
    // Builds a fresh set of boxes each call; only the ordinary hours box throws, every other
    // column reads from the map.
    auto conFalla = [this] {
        CajasVisita c = Cajas();
        c.Lee = [this](const char* columna) -> QString {
            if (std::string(columna) == "HsMantenimiento")
                throw VbError(kErrTypeMismatch, QStringLiteral("x"));
            return cajas[columna];
        };
        return c;
    };
    CalculaProximasVisitas(conFalla(), Reportero(5));
    EXPECT_EQ(errores, QList<long>{kErrTypeMismatch});
    // With the hours unread the interval stays 0, giving 0 days, so the next date equals the last.
    EXPECT_EQ(cajas["FhProximoMantenimiento"], "01/03/2024");
    EXPECT_EQ(cajas["FhProximoMantenimientoEsp"], "23/05/2024") << "ignored: the complete one still ran";
    errores.clear();
    // The map outlives the first call, so both next boxes are emptied before the second run.
    cajas["FhProximoMantenimiento"] = cajas["FhProximoMantenimientoEsp"] = QString();
    CalculaProximasVisitas(conFalla(), Reportero(2));
    EXPECT_EQ(errores, QList<long>{kErrTypeMismatch});
    EXPECT_EQ(cajas["FhProximoMantenimiento"], "");
    // The complete visit, computed after the failing read, is not reached either.
    EXPECT_EQ(cajas["FhProximoMantenimientoEsp"], "") << "any other answer ends the calculation";
}

}  // namespace
}  // namespace qz::test
