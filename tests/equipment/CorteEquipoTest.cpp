// The equipment form's save (a new equipment, a change) and its delete,
// pressed through GRABAR and BORRAR and killed at each of their statements:
// the equipment table is left as before or as after, never half written.
#include <QToolButton>

#include "EquiposFixture.h"
#include "common/CorteEnSentencia.h"
#include "platform/controls/UtilVek.h"

namespace qz::test {
namespace {

enum class Caso { Nuevo, Cambio, Baja };

class CorteEquipo : public EquiposTest, public ::testing::WithParamInterface<Caso> {
protected:
    // The form loaded and filled in as the user leaves it before the command.
    void Prepara(Caso caso) {
        Carga();
        if (caso == Caso::Nuevo) {
            Llama(QStringLiteral("EQ-NUEVO"));
            Campo("Serie").SetText(QStringLiteral("S-9"));
            Campo("Modelo").SetText(QStringLiteral("XR 9"));
        } else if (caso == Caso::Cambio) {
            Llama(QStringLiteral("CMP-001"));
            Campo("Modelo").SetText(QStringLiteral("GA 31"));
            Campo("HsActuales").SetText(QStringLiteral("512"));
        } else {
            Llama(QStringLiteral("CMP-002"));
        }
    }
    void Pulsa(const char* palabra) {
        QTest::mouseClick(forma->UtilVek1->Boton(QString::fromLatin1(palabra)), Qt::LeftButton);
    }
};

// The delete's question gets its first button, "Sí".
TEST_P(CorteEquipo, EnteroONada) {
    const Caso caso = GetParam();
    if (EsHijoDeCorte())
        CorteHijo([&] { Prepara(caso); }, [&] { Pulsa(caso == Caso::Baja ? "BORRAR" : "GRABAR"); });
    RecorreCortes(db.folder.File(QStringLiteral("TEST.db")), {QStringLiteral("V_MA_MANTENIMIENTOS")});
}

INSTANTIATE_TEST_SUITE_P(GrabaYBorra, CorteEquipo, ::testing::Values(Caso::Nuevo, Caso::Cambio, Caso::Baja),
                         [](const auto& info) {
                             return info.param == Caso::Nuevo    ? "Nuevo"
                                    : info.param == Caso::Cambio ? "Cambio"
                                                                 : "Baja";
                         });

}  // namespace
}  // namespace qz::test
