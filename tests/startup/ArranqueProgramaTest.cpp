// The one starter of the programs: the parameter string handed over, the
// start-up form loaded, shown and deleted with the starter; a start without
// a connection ends with its exit code and leaves no window.
#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>

#include "startup/ArranquePrograma.h"

namespace qz::test {
namespace {

struct CasoArranque {
    ResultadoSesion sesion;
    int salida;
    bool visible;
};

class ArranqueProgramaTest : public ::testing::TestWithParam<CasoArranque> {
protected:
    ~ArranqueProgramaTest() override { AsignaLineaComandos(QString()); }
};

TEST_P(ArranqueProgramaTest, LoadsTheFormOnTheParameterStringAndDeletesItAtTheEnd) {
    const CasoArranque& c = GetParam();
    QPointer<QWidget> ventana;
    QString lineaAlCargar;
    {
        ArranquePrograma programa({[&]() -> QWidget* {
                                       ventana = new QWidget;
                                       return ventana;
                                   },
                                   [&](QWidget&) {
                                       lineaAlCargar = LineaComandos();
                                       return c.sesion;
                                   }});
        EXPECT_EQ(programa.Arranca(QStringLiteral("@Server=SQLITE; @DbName=DEMO;")), c.salida);
        EXPECT_EQ(lineaAlCargar, "@Server=SQLITE; @DbName=DEMO;");
        EXPECT_EQ(!ventana.isNull(), c.visible);
        EXPECT_EQ(programa.Ventana(), ventana.data());
        EXPECT_TRUE(ventana.isNull() || ventana->isVisible());
    }
    EXPECT_TRUE(ventana.isNull()) << "the window goes with the starter";
}

INSTANTIATE_TEST_SUITE_P(Casos, ArranqueProgramaTest,
                         ::testing::Values(CasoArranque{ResultadoSesion::Completa, 0, true},
                                           CasoArranque{ResultadoSesion::Interrumpida, 0, true},
                                           CasoArranque{ResultadoSesion::SinConexion, kSalidaSinConexion,
                                                        false}));

// A window its own close deleted is not deleted again.
TEST(ArranqueProgramaCierre, AWindowDeletedByItsCloseIsLeftAlone) {
    ArranquePrograma programa(
        {[] { return new QWidget; }, [](QWidget&) { return ResultadoSesion::Completa; }});
    ASSERT_EQ(programa.Arranca(QString()), 0);
    delete programa.Ventana();
    EXPECT_EQ(programa.Ventana(), nullptr);
    AsignaLineaComandos(QString());
}

}  // namespace
}  // namespace qz::test
