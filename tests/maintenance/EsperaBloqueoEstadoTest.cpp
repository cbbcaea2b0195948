// A status movement recorded while another station (a process of its own)
// holds the embedded file's write lock: the box offering "Reintentar" and
// "Cancelar" comes after one wait, while the other still holds the lock; a
// retry once the other committed stores the movement once, a cancel leaves
// the file as it was, with no error row about the wait either.
#include <gtest/gtest.h>

#include "common/BloqueoAjeno.h"
#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "maintenance/EstadoTareas.h"
#include "platform/data/Ado.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/Dialogs.h"
#include "startup/AjustesGlobales.h"

namespace qz::test {
namespace {

const QString kOrdenBloqueada = QStringLiteral("001000000001X");

int CuentaEsperaBloqueoEstado(const QString& tabla) {
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(QStringLiteral("SELECT COUNT(*) FROM ") + tabla, rs);
    return rs->Fields(0).Value().toInt();
}

struct RespuestaEstado {
    const char* nombre;
    int boton;
};

class EsperaBloqueoEstado : public ::testing::TestWithParam<RespuestaEstado> {
protected:
    EsperaBloqueoEstado() {
        gUNegocio = QStringLiteral("   1");
        // A short wait keeps the test short; how long it is does not matter here.
        gConexion().Conexion()->SetLockWait(1);
    }
    ~EsperaBloqueoEstado() override { gUNegocio = unidad_; }

    QString unidad_ = gUNegocio;
    ProgramDb db{true};
    ScopedDialogs dialogos;
};

TEST_P(EsperaBloqueoEstado, TheBoxComesAfterOneWaitAndCancelarLeavesTheFileAsItWas) {
    const bool reintenta = GetParam().boton == vbRetry;
    const int movimientos = CuentaEsperaBloqueoEstado(QStringLiteral("V_MV_STATUS"));
    const int errores = CuentaEsperaBloqueoEstado(QStringLiteral("AUX_ERR"));
    BloqueoAjeno otra(db.folder.File(QStringLiteral("TEST.db")),
                      QStringLiteral("CREATE TABLE T_OTRA_ESTACION (X INT)"));
    PunterosDeEspera punteros;
    EsperaCajaDeBloqueo(*dialogos, GetParam().boton, otra, punteros);
    double numero = 0;
    QString observacion = QStringLiteral("Probada");
    QString fecha = QStringLiteral("15/03/2024");
    GrabaEstado(gConexion(), numero, kOrdenBloqueada, QStringLiteral("0001"), QStringLiteral("0001"),
                QString(), observacion, QStringLiteral("OT"), 0, fecha);
    if (!reintenta) otra.Suelta();

    EXPECT_EQ(otra.ComoSolto(), QStringLiteral("pedido"));
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_EQ(dialogos->Shown().front().style & 7, vbRetryCancel);
    EXPECT_TRUE(punteros.Nuevos().isEmpty()) << "no second wait after the box";
    EXPECT_EQ(CuentaEsperaBloqueoEstado(QStringLiteral("V_MV_STATUS")), movimientos + (reintenta ? 1 : 0));
    EXPECT_EQ(CuentaEsperaBloqueoEstado(QStringLiteral("AUX_ERR")), errores);
}

INSTANTIATE_TEST_SUITE_P(Respuestas, EsperaBloqueoEstado,
                         ::testing::Values(RespuestaEstado{"Reintentar", vbRetry},
                                           RespuestaEstado{"Cancelar", vbCancel}),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace qz::test
