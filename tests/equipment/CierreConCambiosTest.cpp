// Closing the equipment master (Alt+F4 or the window's X) with typed changes
// asks first (a close while an equipment is still loading asks nothing),
// and a file lost while the window was open is told of once.
#include <QFile>
#include <ostream>

#include "EquiposFixture.h"
#include "common/Teclado.h"
#include "equipment/SeguimientoFormulario.h"
#include "platform/controls/ClsProgreso.h"

namespace qz::test {
namespace {

const QString kAbandonar = QStringLiteral("¿Realmente desea abandonar la carga de datos?");

class CierreEquipos : public EquiposTest {
protected:
    void Teclea(const char* dataField, const QString& texto) {
        CampoTexto& c = Campo(dataField);
        c.setFocus();
        c.selectAll();
        QTest::keyClicks(&c, texto);
    }
};

TEST_F(CierreEquipos, AnEquipmentOnlyCalledUpClosesWithoutAQuestion) {
    Carga();
    Llama(QStringLiteral("CMP-001"));
    forma->close();
    EXPECT_TRUE(dialogos->Shown().empty());
    EXPECT_EQ(fines, QList<int>{0});
}

TEST_F(CierreEquipos, TypedChangesAskAndNoKeepsTheWindow) {
    Carga();
    Llama(QStringLiteral("CMP-001"));
    Teclea("Modelo", QStringLiteral("XR-9"));
    dialogos->ExpectMsgBox(vbNo, kAbandonar);
    forma->close();
    EXPECT_TRUE(forma->isVisible());
    EXPECT_TRUE(fines.isEmpty());
    EXPECT_EQ(Campo("Modelo").Text(), QStringLiteral("XR-9"));
    dialogos->ExpectMsgBox(vbYes, kAbandonar);
    forma->close();
    EXPECT_EQ(fines, QList<int>{0});
    EXPECT_EQ(dialogos->Shown().size(), 2u);
}

// Closed while "Cargando Datos" still shows the equipment's task list
// loading: what the load put in the boxes is nothing typed.
TEST_F(CierreEquipos, AClosedDuringTheLoadAsksNothing) {
    forma->SetSeguimiento(std::make_unique<SeguimientoFormulario>(*forma));
    Carga();
    bool cerrada = false;
    dialogos->DuringProgress([&] {
        if (!gProgreso().Ventana() || gProgreso().Ventana()->windowTitle() != QLatin1String("Cargando Datos"))
            return false;
        forma->close();
        cerrada = true;
        return true;
    });
    Llama(QStringLiteral("CMP-001"));
    EXPECT_TRUE(cerrada);
    EXPECT_TRUE(dialogos->Shown().empty());
    EXPECT_EQ(fines, QList<int>{0});
}

// A second equipment called up: its boxes stay open while its lists load
// under "Cargando Datos", and what the user types into them then is theirs.
// A close after the load, or during it, asks; No keeps the window and the
// typing, Yes closes it (during the load, once the load is over).
struct CierreTrasTeclear {
    bool durante;  // the close comes while the load still runs
    int respuesta;
};

void PrintTo(const CierreTrasTeclear& c, std::ostream* os) {
    *os << (c.durante ? "closed during the load, " : "closed after it, ")
        << (c.respuesta == vbYes ? "Yes" : "No");
}

class TecleadoEnCarga : public CierreEquipos, public ::testing::WithParamInterface<CierreTrasTeclear> {};

TEST_P(TecleadoEnCarga, AsksBeforeTheTypingIsDropped) {
    const CierreTrasTeclear& c = GetParam();
    forma->SetSeguimiento(std::make_unique<SeguimientoFormulario>(*forma));
    Carga();
    Llama(QStringLiteral("CMP-001"));
    ASSERT_EQ(Campo("Modelo").Text(), QStringLiteral("GA 30"));
    ASSERT_TRUE(Campo("Modelo").isEnabled());
    dialogos->ExpectMsgBox(c.respuesta, kAbandonar);
    bool tecleado = false;
    dialogos->DuringProgress([&] {
        if (!gProgreso().Ventana() || gProgreso().Ventana()->windowTitle() != QLatin1String("Cargando Datos"))
            return false;
        Teclea("Modelo", QStringLiteral("XR-9"));
        tecleado = true;
        if (c.durante) forma->close();
        return true;
    });
    Llama(QStringLiteral("GEN-001"));
    ASSERT_TRUE(tecleado);
    if (!c.durante) forma->close();
    EXPECT_TRUE(dialogos->AllAnswered());
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    if (c.respuesta == vbYes) {
        EXPECT_EQ(fines, QList<int>{0});
        return;
    }
    ASSERT_TRUE(forma);
    EXPECT_TRUE(forma->isVisible());
    EXPECT_TRUE(fines.isEmpty());
    EXPECT_EQ(Campo("Modelo").Text(), QStringLiteral("XR-9"));
    dialogos->ExpectMsgBox(vbYes, kAbandonar);
    forma->close();
    EXPECT_EQ(fines, QList<int>{0});
}

INSTANTIATE_TEST_SUITE_P(Casos, TecleadoEnCarga,
                         ::testing::Values(CierreTrasTeclear{false, vbNo}, CierreTrasTeclear{true, vbNo},
                                           CierreTrasTeclear{true, vbYes}));

// The file deleted under the open window: the save tells of it, and the close
// (the exit time it writes meets the lost file again) adds no second box.
TEST_F(CierreEquipos, ALostFileIsToldOnce) {
    Carga();
    Llama(QStringLiteral("CMP-001"));
    ASSERT_TRUE(QFile::remove(db.folder.File(QStringLiteral("TEST.db"))));
    Teclea("Modelo", QStringLiteral("XR-9"));
    dialogos->ExpectMsgBox(vbOK, QStringLiteral("TEST.db"));
    Pulsa(Qt::Key_F10);
    ASSERT_TRUE(dialogos->AllAnswered());
    const size_t antes = dialogos->Shown().size();
    dialogos->ExpectMsgBox(vbYes, kAbandonar);
    forma->close();
    EXPECT_EQ(fines, QList<int>{0});
    EXPECT_EQ(dialogos->Shown().size(), antes + 1);
}

}  // namespace
}  // namespace qz::test
