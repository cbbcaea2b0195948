// The display of a stored equipment, over the demo rows.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

#include "EquiposFixture.h"
#include "common/Teclado.h"
#include "equipment/SeguimientoFormulario.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/ListView.h"
#include "platform/controls/PictureBox.h"
#include "platform/services/ClsConexion.h"

namespace qz::test {
namespace {

// Checks what calling an equipment up puts on the form, over the demo rows plus GEN-002, which is
// inserted with no family, no customer and warranty 0. The tests cover the fields, photo, file
// list, warranty and suspension ticks, the description and customer labels, the user-defined grid
// and the history grids. Tests call several equipments up in turn with Llama, so some of them
// check that nothing is carried over from the equipment called before. The parameterised suite
// checks that the name beside the customer box matches the box on the next equipment, reached by
// F12 or by a new code.
class MuestraEquipoTest : public EquiposTest {
protected:
    MuestraEquipoTest() {
        gConexion().EjecutarSQL(
            "INSERT INTO V_MA_MANTENIMIENTOS (Codigo, Descripcion, Modelo, Garantia) VALUES ('GEN-002', "
            "'Grupo electrógeno de reserva', 'DG 20', 0)");
        forma->SetSeguimiento(std::make_unique<SeguimientoFormulario>(*forma));
        Carga();
    }
    QStringList Archivos() const {
        QStringList a;
        // ListView items are numbered from 1.
        for (int i = 1; i <= forma->LvwArchivos->ItemCount(); ++i) a << forma->LvwArchivos->Item(i)->Text();
        return a;
    }
};

TEST_F(MuestraEquipoTest, ShowsTheRowWithPhotoFilesWarrantyAndDescriptions) {
    Llama("CMP-001");
    // Calling up a stored row makes it an existing record.
    EXPECT_TRUE(forma->EsRegistroModificado());
    EXPECT_EQ(Campo("Modelo").Text(), "GA 30");
    EXPECT_EQ(Campo("Zona").Text(), "Norte");
    EXPECT_FALSE(forma->Picture1->Picture().EsNula());
    EXPECT_EQ(Archivos(),
              (QStringList{"/srv/equipos/CMP-001/manual.pdf", "/srv/equipos/CMP-001/garantia.pdf"}));
    EXPECT_EQ(forma->LvwArchivos->Item(2)->SmallIcon(), 5);
    EXPECT_TRUE(forma->ChkGarantia->isChecked());
    EXPECT_FALSE(forma->ChkMantSuspendido->isChecked());
    EXPECT_EQ(forma->Suspendido(), 0);
    EXPECT_EQ(forma->lblDesc[0]->text(), "Atlas Compresores");
    EXPECT_EQ(forma->lblDesc[1]->text(), "Compresores");
    EXPECT_EQ(forma->lblDesc[2]->text(), "Sintético para compresores a tornillo");
    EXPECT_EQ(forma->lblDesc[3]->text(), "Compresores a tornillo");
    EXPECT_EQ(forma->LblCuenta->text(), "Transportes del Norte S.A.");
    EXPECT_EQ(forma->LblCuenta2->text(), "Transportes del Norte S.A.");
    EXPECT_GT(forma->MSFlexGrid1->Rows(), 1);  // its user-defined values
    // Its orders on the history pages: three pending, one finished, whose daily
    // entries and supplies are none (the headings only); its work entries in the task list.
    EXPECT_EQ(forma->MSFlexGrid2->Rows(), 4);
    // Four rows: the headings and three orders, the last of which is 001000000003X.
    EXPECT_EQ(forma->MSFlexGrid2->TextMatrix(3, 0), "001000000003X");
    EXPECT_EQ(forma->MSFlexGrid3->Rows(), 2);
    EXPECT_EQ(forma->MSFlexGrid3->TextMatrix(1, 0), "000900000014X");
    EXPECT_EQ(forma->MSFlexGrid4->Rows(), 1);
    EXPECT_EQ(forma->MSFlexGrid5->Rows(), 1);
    EXPECT_EQ(forma->LvwDiario->ItemCount(), 4);
    EXPECT_FALSE(forma->Frame2->isEnabledTo(forma.data())) << "the reports page's frames closed";
    Llama("GEN-002");  // no family: no name left from the equipment before
    EXPECT_EQ(forma->lblDesc[1]->text(), "");
}

TEST_F(MuestraEquipoTest, BlankZoneShowsTheCustomersAndSuspensionTicks) {
    Llama("CMP-001");
    // Called after CMP-001, so a leftover photo or file list from CMP-001 would show.
    Llama("CMP-002");
    EXPECT_EQ(Campo("Zona").Text(), "Norte");  // its customer's zone
    EXPECT_TRUE(forma->ChkMantSuspendido->isChecked());
    EXPECT_EQ(forma->Suspendido(), 1);
    EXPECT_TRUE(forma->Picture1->Picture().EsNula());
    EXPECT_TRUE(Archivos().isEmpty());
}

TEST_F(MuestraEquipoTest, NoCustomerShowsTwoDotsAndNoZone) {
    Llama("GEN-002");
    // With no customer both labels show two dots, not the blanks an unknown customer gives.
    EXPECT_EQ(forma->LblCuenta->text(), "..");
    EXPECT_EQ(forma->LblCuenta2->text(), "..");
    EXPECT_EQ(Campo("Zona").Text(), "");
    EXPECT_FALSE(forma->ChkGarantia->isChecked());
}

TEST_F(MuestraEquipoTest, UnknownCustomerBlanksTheLabels) {
    gConexion().EjecutarSQL(
        "UPDATE V_MA_MANTENIMIENTOS SET CUENTA = '999999', Garantia = NULL WHERE Codigo = 'GEN-002'");
    Llama("GEN-002");
    EXPECT_EQ(forma->LblCuenta->text(), "");
    EXPECT_EQ(forma->LblCuenta2->text(), "");
    EXPECT_FALSE(forma->ChkGarantia->isChecked());
}

TEST_F(MuestraEquipoTest, AFailingStepLeavesItsPartAndTheRestRuns) {
    // Bytes that hold no picture: the photo step fails, the others still run.
    gConexion().EjecutarSQL("UPDATE V_MA_MANTENIMIENTOS SET Imagen = 0x0102 WHERE Codigo = 'CMP-002'");
    Llama("CMP-002");
    EXPECT_TRUE(forma->Picture1->pixmap().isNull());  // nothing shown; the bytes stay for the save
    EXPECT_TRUE(forma->ChkMantSuspendido->isChecked());
    EXPECT_EQ(forma->LblCuenta->text(), "Transportes del Norte S.A.");
    // The failing step shows no box.
    EXPECT_TRUE(dialogos->Shown().empty());
}

TEST_F(MuestraEquipoTest, AnUnknownCodeStartsANewEquipment) {
    Llama("CMP-001");
    Llama("NUEVO-1");
    // The unknown code clears CMP-001's values and leaves the fields open for typing.
    EXPECT_TRUE(forma->EsNuevoRegistro());
    EXPECT_FALSE(forma->EsRegistroModificado());
    EXPECT_EQ(Campo("Modelo").Text(), "");
    EXPECT_TRUE(forma->Picture1->Picture().EsNula());
    EXPECT_TRUE(Campo("Modelo").isEnabled());
}

// The next equipment after one with a customer: by F12 or by typing its code,
// with or without "Mantener valores al Grabar".
struct Siguiente {
    // The case name, passed to the suite's name generator.
    const char* nombre;
    // Whether the next equipment is reached by F12 from a box before the new code is typed.
    bool conF12;
    // The state given to chkValores, Mantener valores al Grabar.
    bool mantener;
};

class ClienteDelSiguiente : public MuestraEquipoTest, public ::testing::WithParamInterface<Siguiente> {};

TEST_P(ClienteDelSiguiente, TheNameBesideTheCustomerBoxIsTheBoxsCustomer) {
    const Siguiente& caso = GetParam();
    forma->chkValores->setChecked(caso.mantener);
    Llama("CMP-001");
    const QString cuenta = Campo("CUENTA").Text();
    // CMP-001 must have a customer, or keeping or clearing it could not be told apart.
    ASSERT_FALSE(cuenta.trimmed().isEmpty());
    ASSERT_EQ(forma->LblCuenta->text(), "Transportes del Norte S.A.");
    // The box and the label must agree: both keep CMP-001's customer when values are kept, and
    // both are blank otherwise.
    const auto MismoCliente = [&](const char* paso) {
        SCOPED_TRACE(paso);
        if (caso.mantener) {
            EXPECT_EQ(Campo("CUENTA").Text(), cuenta);
            EXPECT_EQ(forma->LblCuenta->text(), "Transportes del Norte S.A.");
        } else {
            EXPECT_EQ(Campo("CUENTA").Text(), "");
            EXPECT_EQ(forma->LblCuenta->text(), "");
        }
    };
    if (caso.conF12) {
        // The task list's progress window took the focus: the user comes back to a box.
        forma->activateWindow();
        // F12 reaches the form only once it is the active window again.
        ASSERT_TRUE(QTest::qWaitForWindowActive(forma.data()));
        Campo("Modelo").setFocus();
        Pulsa(Qt::Key_F12);
        MismoCliente("F12");
    }
    Llama("EQ-NUEVO");
    ASSERT_TRUE(forma->EsNuevoRegistro());
    MismoCliente("new code");
}

// One case for each combination of F12 and keeping values.
INSTANTIATE_TEST_SUITE_P(Casos, ClienteDelSiguiente,
                         ::testing::Values(Siguiente{"F12", true, false},
                                           Siguiente{"CodigoNuevo", false, false},
                                           Siguiente{"F12ManteniendoValores", true, true},
                                           Siguiente{"CodigoNuevoManteniendoValores", false, true}),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace qz::test
