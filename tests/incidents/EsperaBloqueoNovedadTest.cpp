// The incident window's F2 while another station (a process of its own) holds
// the embedded file's write lock: after the short wait one box offers
// "Reintentar" and "Cancelar"; a retry once the other station committed stores
// the entry once and leaves the window on a new entry, as any save that went
// through (F2 again stores nothing more); a cancel stores nothing and keeps the
// entry as typed.
#include "PruebaNovedades.h"
#include "common/BloqueoAjeno.h"
#include "common/Teclado.h"

namespace qz::test {
namespace {

// The other station saves an equipment meanwhile.
const QString kOtroPuestoNovedad =
    QStringLiteral("UPDATE V_MA_MANTENIMIENTOS SET Modelo = 'otro puesto' WHERE Codigo = 'GEN-001'");

struct Respuesta {
    const char* nombre;
    int boton;
};

class EsperaBloqueoNovedad : public PruebaNovedades, public ::testing::WithParamInterface<Respuesta> {
protected:
    int Guardadas() {
        return Filas("SELECT COUNT(*) FROM MV_AGENDANOVEDADES WHERE DETALLE = 'Pierde aceite'");
    }
    void F2() {
        Campo("Detalle").SetFocus();
        Pulsa(Qt::Key_F2);
    }
};

TEST_P(EsperaBloqueoNovedad, F2BehindAnotherStationsLock) {
    const bool reintenta = GetParam().boton == vbRetry;
    // A short wait keeps the test short; how long it is does not matter here.
    gConexion().Conexion()->SetLockWait(1);
    Abre();
    Campo("Cuenta").SetText(QStringLiteral("000001"));
    Campo("IdTarea").SetText(QStringLiteral("0004"));
    Campo("CodigoEstado").SetText(QStringLiteral("0001"));
    Campo("Detalle").SetText(QStringLiteral("Pierde aceite"));
    const QString numero = Campo("Numero").Text();
    ASSERT_EQ(Guardadas(), 0);

    BloqueoAjeno otra(db.folder.File(QStringLiteral("TEST.db")), kOtroPuestoNovedad);
    PunterosDeEspera punteros;
    EsperaCajaDeBloqueo(*dialogos, GetParam().boton, otra, punteros);
    F2();
    if (!reintenta) otra.Suelta();

    EXPECT_EQ(otra.ComoSolto(), QStringLiteral("pedido"));
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_EQ(dialogos->Shown().front().style & 7, vbRetryCancel);
    if (reintenta) {
        EXPECT_EQ(Guardadas(), 1);
        // Saved is saved: a new entry, as after a save without a wait.
        EXPECT_EQ(f->Id, QStringLiteral("0"));
        EXPECT_EQ(Campo("Detalle").Text(), QString());
        EXPECT_EQ(Campo("Numero").Text(), QString::number(numero.toInt() + 1));
        dialogos->ExpectMsgBox(vbOK, QStringLiteral("Debe completar el Detalle."));
        F2();
        EXPECT_EQ(Guardadas(), 1);
        return;
    }
    EXPECT_EQ(Guardadas(), 0);
    EXPECT_EQ(Campo("Detalle").Text(), QStringLiteral("Pierde aceite"));
    EXPECT_EQ(Campo("Numero").Text(), numero);
}

INSTANTIATE_TEST_SUITE_P(Respuestas, EsperaBloqueoNovedad,
                         ::testing::Values(Respuesta{"Reintentar", vbRetry}, Respuesta{"Cancelar", vbCancel}),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace qz::test
