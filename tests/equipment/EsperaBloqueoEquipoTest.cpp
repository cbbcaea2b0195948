// The equipment master's GRABAR while another station (a process of its own)
// holds the embedded file's write lock: one box after the short wait offers
// "Reintentar" and "Cancelar"; a retry once the other station committed
// writes the changes the form holds (they are not dropped before the user
// answers), a cancel writes nothing and leaves the form as it was.
#include <QToolButton>

#include "EquiposFixture.h"
#include "common/BloqueoAjeno.h"
#include "platform/services/ClsConexion.h"

namespace qz::test {
namespace {

// The other station saves another equipment meanwhile.
const QString kOtroEquipo =
    QStringLiteral("UPDATE V_MA_MANTENIMIENTOS SET Modelo = 'otro puesto' WHERE Codigo = 'GEN-001'");

QString ModeloEsperaBloqueoEquipo(const char* codigo) {
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(QStringLiteral("SELECT Modelo FROM V_MA_MANTENIMIENTOS WHERE Codigo = '%1'")
                                      .arg(QLatin1String(codigo)),
                                  rs);
    return rs->EOF_() ? QStringLiteral("<sin fila>") : rs->Fields(0).Text();
}

struct Respuesta {
    const char* nombre;
    int boton;
};

class EsperaBloqueoEquipo : public EquiposTest, public ::testing::WithParamInterface<Respuesta> {};

TEST_P(EsperaBloqueoEquipo, GrabarBehindAnotherStationsLock) {
    const bool reintenta = GetParam().boton == vbRetry;
    Carga();
    // A short wait keeps the test short; how long it is does not matter here.
    gConexion().Conexion()->SetLockWait(1);
    Llama(QStringLiteral("CMP-001"));
    const QString antes = ModeloEsperaBloqueoEquipo("CMP-001");
    ASSERT_NE(antes, QStringLiteral("GA 90"));
    Campo("Modelo").SetText(QStringLiteral("GA 90"));

    BloqueoAjeno otra(db.folder.File(QStringLiteral("TEST.db")), kOtroEquipo);
    PunterosDeEspera punteros;
    EsperaCajaDeBloqueo(*dialogos, GetParam().boton, otra, punteros);
    QTest::mouseClick(forma->UtilVek1->Boton(QStringLiteral("GRABAR")), Qt::LeftButton);
    if (!reintenta) otra.Suelta();

    EXPECT_EQ(otra.ComoSolto(), QStringLiteral("pedido"));
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_EQ(dialogos->Shown().front().style & 7, vbRetryCancel);
    EXPECT_EQ(ModeloEsperaBloqueoEquipo("GEN-001"), QStringLiteral("otro puesto"));
    if (reintenta) {
        EXPECT_EQ(ModeloEsperaBloqueoEquipo("CMP-001"), QStringLiteral("GA 90"));
        return;
    }
    EXPECT_EQ(ModeloEsperaBloqueoEquipo("CMP-001"), antes);
    EXPECT_EQ(Campo("Codigo").Text(), QStringLiteral("CMP-001"));
    EXPECT_EQ(Campo("Modelo").Text(), QStringLiteral("GA 90"));
}

INSTANTIATE_TEST_SUITE_P(Respuestas, EsperaBloqueoEquipo,
                         ::testing::Values(Respuesta{"Reintentar", vbRetry}, Respuesta{"Cancelar", vbCancel}),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace qz::test
