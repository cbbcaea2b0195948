// The error-answer loop's short form for steps whose failure is passed over,
// and the box of a lock another station kept past the wait.
#include <gtest/gtest.h>

#include <stdexcept>

#include "common/ScriptedDialogs.h"
#include "platform/data/DbBackend.h"
#include "platform/data/SqliteErrorMap.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/ErrorAnswer.h"

namespace qz {
namespace {

TEST(PasaPorAlto, AFailingStepRunsOnceAndTheCallerGoesOn) {
    int veces = 0;
    EXPECT_EQ(PasaPorAlto([&] {
                  ++veces;
                  throw VbError(5, QStringLiteral("falla"), QStringLiteral("prueba"));
              }),
              StepResult::Ignored);
    EXPECT_EQ(veces, 1);
    EXPECT_EQ(PasaPorAlto([] { throw std::runtime_error("otra"); }), StepResult::Ignored);
    EXPECT_EQ(PasaPorAlto([&] { ++veces; }), StepResult::Done);
    EXPECT_EQ(veces, 2);
}

const VbError kEspera(kErrStatementRefused, ado::LockTimeoutMessage(), QStringLiteral("SQLite"),
                      ado::kNativeLockTimeout);

struct CasoEspera {
    const char* nombre;
    int boton;  // what the user pressed (or what a service gave back)
    StepResult resultado;
    int veces;  // runs of the step
};

class EsperaAgotada : public ::testing::TestWithParam<CasoEspera> {};

// Whatever style the reporter was asked for, the box offers "Reintentar" and
// "Cancelar" only: a retry runs the step again, anything else leaves it; no
// answer goes on past it as if it had run.
TEST_P(EsperaAgotada, ReintentarRepiteElPasoYLoDemasLoDeja) {
    const std::function<int(const VbError&)> reporteros[] = {
        [](const VbError& e) { return ComponentErrorDialog(e, 18, QStringLiteral("Graba")); },
        [](const VbError& e) { return gUtil().ManejaError(e, 18, QStringLiteral("Graba")); },
        [](const VbError& e) { return gConexion().ControlaError(e, 0, QStringLiteral("Graba")); },
    };
    for (const auto& reporta : reporteros) {
        test::ScopedDialogs dialogos;
        dialogos->ExpectMsgBox(GetParam().boton, QStringLiteral("ocupada por otro puesto"));
        int veces = 0;
        EXPECT_EQ(RunStep(
                      [&] {
                          if (++veces == 1) throw kEspera;
                      },
                      reporta),
                  GetParam().resultado);
        EXPECT_EQ(veces, GetParam().veces);
        ASSERT_EQ(dialogos->Shown().size(), 1u);
        EXPECT_EQ(dialogos->Shown()[0].style, vbExclamation | vbRetryCancel | vbDefaultButton2);
        EXPECT_EQ(dialogos->Shown()[0].title, QStringLiteral("Aviso al Operador"));
    }
}

INSTANTIATE_TEST_SUITE_P(Respuestas, EsperaAgotada,
                         ::testing::Values(CasoEspera{"Reintentar", vbRetry, StepResult::Done, 2},
                                           CasoEspera{"Cancelar", vbCancel, StepResult::Leave, 1},
                                           CasoEspera{"Omitir", vbIgnore, StepResult::Leave, 1},
                                           CasoEspera{"Aceptar", vbOK, StepResult::Leave, 1}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A program nobody watches never retries for ever: without a screen the box
// gets its default button, Cancelar.
TEST(EsperaAgotadaSinPantalla, SeCancela) {
    auto previo = SetDialogService(nullptr);
    EXPECT_EQ(ComponentErrorDialog(kEspera, 18, QString()), vbCancel);
    SetDialogService(std::move(previo));
}

}  // namespace
}  // namespace qz
