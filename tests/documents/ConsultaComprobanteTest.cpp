// The document picker of the engine, driven as a user does.
#include "ConsultaComprobantesFixture.h"
#include "documents/ClsCmnCptes.h"

namespace qz::test {
namespace {

// Adds an engine whose picker opens the shared query dialog.
class PickerTest : public ConsultaComprobantesTest {
protected:
    ClsCmnCptes cptes;
};

// The scripted dialog checks the filter it was given, then picks row 1 and presses Return. The
// answer is the full 13-character key, and the stored complement 1 comes back as "1".
TEST_F(PickerTest, ChosenWorkOrderGivesItsNumberAndComplement) {
    // A complement other than 0 comes back as stored.
    Exec("UPDATE V_MV_CPTE SET IDCOMPLEMENTO = 1 WHERE IDCOMPROBANTE = '001000000003X'");
    cajas->ExpectModal([](QDialog& d) {
        auto& f = static_cast<FrmConsComprobantes&>(d);
        d.show();
        QApplication::processEvents();
        EXPECT_EQ(f.Filtro, " (FINALIZADA = 0)");
        EXPECT_EQ(f.NroComprobante, "");
        Elige(*f.ListView1, 1);
        QTest::keyClick(f.ListView1, Qt::Key_Return);
        return d.result();
    });
    QString respuesta = "x", complemento, proveedor = "p";
    cptes.ConsultaComprobante("OT", respuesta, " (FINALIZADA = 0)", &complemento, &proveedor);
    EXPECT_EQ(respuesta, "001000000003X");
    EXPECT_EQ(respuesta.size(), 13);
    EXPECT_EQ(complemento, "1");
}

TEST_F(PickerTest, ClosingGivesNothingAndTheNextCallStartsEmpty) {
    // A complement left on the shared instance comes out through the pointer when the dialog is
    // cancelled. The answer and supplier still come back empty.
    FrmConsComprobantes::Instancia().IdComplemento = "7";
    cajas->ExpectModal([](QDialog& d) {
        auto& f = static_cast<FrmConsComprobantes&>(d);
        d.show();
        QApplication::processEvents();
        EXPECT_EQ(f.Filtro, "");
        QTest::mouseClick(f.CmdCancelar, Qt::LeftButton);
        return d.result();
    });
    QString respuesta = "x", complemento = "9", proveedor = "p";
    cptes.ConsultaComprobante("OT", respuesta, QVariant(), &complemento, &proveedor);
    EXPECT_EQ(respuesta, "");
    EXPECT_EQ(complemento, "7");  // copied even when nothing was chosen
    EXPECT_EQ(proveedor, "");
    // On the next call the instance's complement is already empty before the dialog runs, and that
    // empty value reaches the caller.
    cajas->ExpectModal([](QDialog& d) {
        auto& f = static_cast<FrmConsComprobantes&>(d);
        EXPECT_EQ(f.IdComplemento, "");
        return 0;
    });
    cptes.ConsultaComprobante("OT", respuesta, QVariant(), &complemento);
    EXPECT_EQ(complemento, "");
}

}  // namespace
}  // namespace qz::test
