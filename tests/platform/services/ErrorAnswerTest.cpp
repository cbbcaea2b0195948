// The error-answer loop's short form for steps whose failure is passed over,
// the box of a lock another station kept past the wait, and the box of the
// failures no retry can mend.
#include <gtest/gtest.h>

#include <QStringList>

#include <stdexcept>

#include "common/ScriptedDialogs.h"
#include "platform/data/DbBackend.h"
#include "platform/data/SqliteErrorMap.h"
#include "platform/data/SqliteFileFaults.h"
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

QStringList gAnotadas;
void Anota(const QString& rutina, const QString& mensaje, int respuesta) {
    gAnotadas << rutina + QLatin1Char('|') + mensaje + QLatin1Char('|') + QString::number(respuesta);
}

TEST(PasaPorAltoAnotando, AFailureGoesOnAndLeavesItsLineUnderTheRoutine) {
    gAnotadas.clear();
    SetErrorAnswerLog(&Anota);
    const QString rutina = QStringLiteral("ActualizaBuchon");
    EXPECT_EQ(
        PasaPorAltoAnotando(rutina, [] { throw VbError(5, QStringLiteral("falla"), QStringLiteral("p")); }),
        StepResult::Ignored);
    EXPECT_EQ(PasaPorAltoAnotando(rutina, [] {}), StepResult::Done);
    SetErrorAnswerLog(nullptr);
    ASSERT_EQ(gAnotadas.size(), 1);
    EXPECT_TRUE(gAnotadas[0].startsWith(QStringLiteral("ActualizaBuchon|"))) << gAnotadas[0].toStdString();
    EXPECT_TRUE(gAnotadas[0].contains(QStringLiteral("falla"))) << gAnotadas[0].toStdString();
    EXPECT_TRUE(gAnotadas[0].endsWith(QStringLiteral("|5"))) << gAnotadas[0].toStdString();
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

// Failures no retry can mend: a row another station changed since it was read,
// and the database file's own faults; and a commit of unknown outcome, which a
// retry could store twice, or one stored whose session was lost after it.
// Whatever the reporter and whatever the service answers, one box with
// "Aceptar" alone says what happened and what to do, and the step runs once
// and leaves.
struct CasoSinReintento {
    const char* nombre;
    VbError error;
    int estilo;
    QStringList partes;  // of the box's text
};

class SinReintento : public ::testing::TestWithParam<CasoSinReintento> {};

TEST_P(SinReintento, UnaCajaConAceptarYElPasoSeDeja) {
    const std::function<int(const VbError&)> reporteros[] = {
        [](const VbError& e) { return ComponentErrorDialog(e, 18, QStringLiteral("Graba")); },
        [](const VbError& e) { return gUtil().ManejaError(e, 18, QStringLiteral("Graba")); },
        [](const VbError& e) { return gConexion().ControlaError(e, 0, QStringLiteral("Graba")); },
    };
    for (const auto& reporta : reporteros) {
        for (int respuesta : {vbOK, vbRetry, vbIgnore}) {
            test::ScopedDialogs dialogos;
            dialogos->ExpectMsgBox(respuesta);
            int veces = 0;
            EXPECT_EQ(RunStep(
                          [&] {
                              ++veces;
                              throw GetParam().error;
                          },
                          reporta),
                      StepResult::Leave);
            EXPECT_EQ(veces, 1);
            ASSERT_EQ(dialogos->Shown().size(), 1u);
            EXPECT_EQ(dialogos->Shown()[0].style, GetParam().estilo);
            EXPECT_EQ(dialogos->Shown()[0].title, QStringLiteral("Aviso al Operador"));
            for (const QString& parte : GetParam().partes)
                EXPECT_TRUE(dialogos->Shown()[0].text.contains(parte))
                    << dialogos->Shown()[0].text.toStdString();
        }
    }
}

VbError FallaDeArchivo(int codigo) {
    const ado::ErrorItem e =
        ado::SqliteFileFailure(codigo, QStringLiteral("/datos/EMPRESA.db")).Errors.front();
    return VbError(e.Number, e.Description, e.Source, e.NativeError);
}

INSTANTIATE_TEST_SUITE_P(
    Fallas, SinReintento,
    ::testing::Values(
        CasoSinReintento{
            "FilaCambiada",
            RowChangedError(QStringLiteral("ADODB.Recordset")),
            vbExclamation | vbOKOnly,
            {QString::fromUtf8("otro usuario la modificó"), QString::fromUtf8("No se grabó nada"),
             QStringLiteral("Vuelva a llamar el registro")}},
        CasoSinReintento{"ArchivoMovido",
                         FallaDeArchivo(static_cast<int>(ado::kNativeFileMoved)),
                         vbCritical | vbOKOnly,
                         {QStringLiteral("\"/datos/EMPRESA.db\" ya no es el archivo"),
                          QString::fromUtf8("No se grabó nada")}},
        CasoSinReintento{"DiscoLleno",
                         FallaDeArchivo(13),  // SQLITE_FULL
                         vbCritical | vbOKOnly,
                         {QStringLiteral("No queda lugar para la base de datos \"/datos/EMPRESA.db\"")}},
        CasoSinReintento{"SinMemoria",
                         FallaDeArchivo(7),  // SQLITE_NOMEM
                         vbCritical | vbOKOnly,
                         {QString::fromUtf8("No alcanzó la memoria"), QStringLiteral("\"/datos/EMPRESA.db\""),
                          QString::fromUtf8("No se grabó nada")}},
        CasoSinReintento{
            "GrabacionIncierta",
            VbError(kErrCommitInDoubt, QStringLiteral("Se perdió la conexión: no se sabe si quedó grabada."),
                    QStringLiteral("OLE DB Provider for ODBC Drivers")),
            vbCritical | vbOKOnly,
            {QStringLiteral("no se sabe si quedó grabada")}},
        CasoSinReintento{"GrabadaSinConexion",
                         VbError(kErrStoredSessionLost,
                                 QStringLiteral("La transacción se grabó, pero el controlador no volvió a "
                                                "grabar cada sentencia por sí sola: se cerró la conexión."),
                                 QStringLiteral("OLE DB Provider for ODBC Drivers")),
                         vbExclamation | vbOKOnly,
                         {QStringLiteral("La transacción se grabó")}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// A server's own number that shares the low byte of a file fault is an
// ordinary refusal: its box keeps the style asked for.
TEST(SinReintentoServidor, UnNumeroDelServidorNoEsFallaDeArchivo) {
    const VbError delServidor(kErrStatementRefused, QStringLiteral("Transaction count mismatch"),
                              QStringLiteral("Microsoft OLE DB Provider for SQL Server"), 266);
    EXPECT_FALSE(EsFallaDeArchivo(delServidor));
    test::ScopedDialogs dialogos;
    dialogos->ExpectMsgBox(vbAbort);
    EXPECT_EQ(ComponentErrorDialog(delServidor, 18, QStringLiteral("Graba")), vbAbort);
    EXPECT_EQ(dialogos->Shown()[0].style, 18);
}

// A program nobody watches never retries for ever: without a screen the box
// gets its default button, Cancelar.
TEST(EsperaAgotadaSinPantalla, SeCancela) {
    auto previo = SetDialogService(nullptr);
    EXPECT_EQ(ComponentErrorDialog(kEspera, 18, QString()), vbCancel);
    SetDialogService(std::move(previo));
}

}  // namespace
}  // namespace qz
