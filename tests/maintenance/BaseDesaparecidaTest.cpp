// The programme editor's save when its database file was deleted or renamed
// while the program ran: the save is refused with a box naming the file, and
// nothing is stored or reported saved.
#include <gtest/gtest.h>

#include <QFile>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "EditorEnSesion.h"
#include "common/EntornoPrevio.h"
#include "common/ScriptedDialogs.h"
#include "common/Teclado.h"
#include "common/TempDb.h"
#include "maintenance/FrmProgramaMantenimiento.h"
#include "platform/controls/ClsControles.h"
#include "platform/controls/UtilVek.h"
#include "platform/services/ClsConexion.h"
#include "startup/IniciaSesion.h"

namespace qz::test {
namespace {

// The steps of demo programme 1 as "Secuencia:Mantenimiento", read over `conn`.
QStringList PasosBaseDesaparecida(ado::Connection& conn) {
    auto rs = conn.Execute(QStringLiteral(
        "SELECT Secuencia, Mantenimiento FROM MA_PROGRAMACION_MANTENIMIENTO WHERE Codigo = 1 ORDER BY "
        "Secuencia"));
    QStringList pasos;
    for (; !rs->EOF_(); rs->MoveNext())
        pasos << rs->Fields(0).Text() + QLatin1Char(':') + rs->Fields(1).Text();
    return pasos;
}

class BaseDesaparecida : public ::testing::TestWithParam<bool> {
protected:
    BaseDesaparecida() {
        SesionSinPasosExternos(carpeta);
        forma = EditorMostrado();
    }
    ~BaseDesaparecida() override {
        forma.reset();
        RestauraPasosSesion();
    }
    CampoTexto& Campo(const char* dataField) {
        return (*forma->TxtFields)(
            gControles().IndiceCampo(QString::fromLatin1(dataField), *forma->TxtFields));
    }

    EntornoPrevio datos{"QZ_DATA_DIR"}, temp{"TEMP"};
    TempFolder carpeta;
    ProgramDb db{true};
    ScopedDialogs dialogos;
    std::unique_ptr<FrmProgramaMantenimiento> forma;
};

TEST_P(BaseDesaparecida, GrabarSeRechazaNombrandoElArchivoYNoGrabaNada) {
    const bool renombrada = GetParam();
    const QString archivo = db.folder.File(QStringLiteral("TEST.db"));
    const QString otro = db.folder.File(QStringLiteral("MOVIDA.db"));
    ado::Connection& conn = *gConexion().Conexion();
    const QStringList antes = PasosBaseDesaparecida(conn);
    ASSERT_EQ(antes.size(), 5);
    Campo("Codigo").setFocus();
    Escribe(QStringLiteral("1"));
    Pulsa(Qt::Key_Return);
    FlexGrid& grilla = *forma->MSFlexGrid1;
    grilla.setFocus();
    grilla.SetRow(3);
    grilla.SetCol(3);
    Escribe(QStringLiteral("OTRO"));
    Pulsa(Qt::Key_Return);

    ASSERT_TRUE(renombrada ? QFile::rename(archivo, otro) : QFile::remove(archivo));
    dialogos->ExpectMsgBox(vbOK, QStringLiteral("No se grabó nada"));
    QTest::mouseClick(forma->UtilVek1->Boton(QStringLiteral("GRABAR")), Qt::LeftButton);
    ASSERT_EQ(dialogos->Shown().size(), 1u);  // the refusal alone: nothing said to be saved
    EXPECT_TRUE(dialogos->Shown().back().text.contains(QStringLiteral("TEST.db")))
        << dialogos->Shown().back().text.toStdString();
    EXPECT_EQ(PasosBaseDesaparecida(conn), antes);
    EXPECT_EQ(grilla.TextMatrix(3, 3), QStringLiteral("OTRO"));  // the user's change stays on screen
    EXPECT_FALSE(QFile::exists(archivo));                        // and no file was made in its place
}

INSTANTIATE_TEST_SUITE_P(Archivo, BaseDesaparecida, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Renombrado" : "Borrado"; });

}  // namespace
}  // namespace qz::test
