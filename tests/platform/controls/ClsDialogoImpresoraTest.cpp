// The dialog component's printer dialog: the answer, and the printer it sets up.
#include <gtest/gtest.h>

#include <QPrintDialog>

#include "common/ScriptedDialogs.h"
#include "platform/controls/ClsDialogo.h"
#include "platform/controls/ImpresoraQPrinter.h"

namespace qz {
namespace {

TEST(ClsDialogoImpresoraTest, AcceptedGivesOneOnTheInstalledPrinterAndCancelledZero) {
    // Installs a QPrinter-backed printer and keeps the previous one, which is restored at the end.
    // The dialog is expected to be shown on exactly this QPrinter.
    auto previa = SetPrinter(std::make_unique<ImpresoraQPrinter>());
    QPrinter* sistema = &static_cast<ImpresoraQPrinter&>(Printer()).Impresor();
    ClsDialogo d;
    {
        // Scripted answers are taken in order, one per modal dialog. Accepted must give
        // ResultadoDialogo 1 and Rejected 0.
        test::ScopedDialogs dialogos;
        dialogos->ExpectModal([sistema](QDialog& dialogo) {
            EXPECT_EQ(dialogo.objectName(), "DialogoImpresora");
            EXPECT_EQ(dynamic_cast<QPrintDialog&>(dialogo).printer(), sistema);
            return int(QDialog::Accepted);
        });
        d.MostrarImpresora();
        EXPECT_EQ(d.ResultadoDialogo, 1);
        dialogos->ExpectModal([](QDialog&) { return int(QDialog::Rejected); });
        d.MostrarImpresora();
        EXPECT_EQ(d.ResultadoDialogo, 0);
    }
    SetPrinter(std::move(previa));
}

}  // namespace
}  // namespace qz
