// The programme editor's save (a loaded programme with a changed step) and its
// delete, pressed through GRABAR and BORRAR and killed at each of their
// statements: the programme's steps are left as before or as after.
#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>
#include <memory>

#include "EditorEnSesion.h"
#include "common/CorteEnSentencia.h"
#include "common/EntornoPrevio.h"
#include "common/TempDb.h"
#include "maintenance/FrmProgramaMantenimiento.h"
#include "platform/controls/ClsControles.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/UtilVek.h"
#include "startup/IniciaSesion.h"

namespace qz::test {
namespace {

class CortePrograma : public ::testing::TestWithParam<bool> {
protected:
    CortePrograma() { SesionSinPasosExternos(carpeta); }
    ~CortePrograma() override {
        forma.reset();
        RestauraPasosSesion();
    }
    CampoTexto& Campo(const char* dataField) {
        return (*forma->TxtFields)(
            gControles().IndiceCampo(QString::fromLatin1(dataField), *forma->TxtFields));
    }
    // The demo programme 1 loaded (its code typed and left with Enter), a step changed.
    void Prepara(bool baja) {
        forma = std::make_unique<FrmProgramaMantenimiento>();
        ASSERT_EQ(forma->Form_Load(), ResultadoSesion::Completa);
        forma->show();
        forma->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(forma.get()));
        Campo("Codigo").setFocus();
        Campo("Codigo").SetText(QString());
        QTest::keyClicks(&Campo("Codigo"), QStringLiteral("1"));
        QTest::keyClick(&Campo("Codigo"), Qt::Key_Return);
        if (!baja) forma->MSFlexGrid1->SetTextMatrix(2, 3, QStringLiteral("MP cambiado"));
    }
    void Pulsa(const char* palabra) {
        QTest::mouseClick(forma->UtilVek1->Boton(QString::fromLatin1(palabra)), Qt::LeftButton);
    }

    EntornoPrevio datos{"QZ_DATA_DIR"};
    EntornoPrevio temp{"TEMP"};
    TempFolder carpeta;
    ProgramDb db{true};
    std::unique_ptr<FrmProgramaMantenimiento> forma;
};

// The delete's question gets its first button, "Sí".
TEST_P(CortePrograma, EnteroONada) {
    const bool baja = GetParam();
    if (EsHijoDeCorte()) CorteHijo([&] { Prepara(baja); }, [&] { Pulsa(baja ? "BORRAR" : "GRABAR"); });
    RecorreCortes(db.folder.File(QStringLiteral("TEST.db")),
                  {QStringLiteral("MA_PROGRAMACION_MANTENIMIENTO")});
}

INSTANTIATE_TEST_SUITE_P(GrabaYBorra, CortePrograma, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Borra" : "Graba"; });

}  // namespace
}  // namespace qz::test
