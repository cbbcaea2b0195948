// The report preview window and the program's report outputs.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "platform/controls/QtSalidaReporte.h"
#include "platform/controls/VistaPreviaReporte.h"

namespace qz {
namespace {

// A job of three pages, each with its number.
TrabajoReporte Trabajo() {
    TrabajoReporte t;
    t.Titulo = QStringLiteral("Prueba");
    t.Pagina = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10));
    // Pinta draws on whatever paged device it is given. It starts a new page before every page but
    // the first and returns how many pages it drew.
    t.Pinta = [](QPagedPaintDevice& d) {
        QPainter p(&d);
        for (int i = 1; i <= 3; ++i) {
            if (i > 1) d.newPage();
            p.drawText(QPointF(100, 100), QStringLiteral("Hoja %1").arg(i));
        }
        return 3;
    };
    return t;
}

void Pulsa(QDialog& d, const QString& texto) {
    // Finds the dialog's toolbar and clicks the widget of the first action with a matching text. A
    // missing toolbar or text counts as a test failure.
    auto* barra = d.findChild<QToolBar*>();
    ASSERT_TRUE(barra);
    for (QAction* a : barra->actions())
        if (a->text() == texto) return QTest::mouseClick(barra->widgetForAction(a), Qt::LeftButton);
    ADD_FAILURE() << "no button " << texto.toStdString();
}

TEST(VistaPreviaReporte, TheScreenOutputShowsThePagesAndSavesAPdf) {
    test::TempFolder carpeta;
    const QString pdf = carpeta.File(QStringLiteral("guardado.pdf"));
    test::ScopedDialogs dialogs;
    int paginas = 0;
    // The modal dialogs are answered in the order they are expected: first the preview, then the
    // file dialog that its Guardar PDF button opens while the preview is still up.
    dialogs->ExpectModal([&](QDialog& d) {
        auto* vista = dynamic_cast<VistaPreviaReporte*>(&d);
        EXPECT_TRUE(vista);
        if (!vista) return static_cast<int>(QDialog::Rejected);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Prueba"));
        paginas = vista->Paginas();
        Pulsa(d, QStringLiteral("Guardar PDF"));
        return static_cast<int>(QDialog::Accepted);
    });
    dialogs->ExpectModal([&](QDialog& d) {
        auto* archivo = dynamic_cast<QFileDialog*>(&d);
        EXPECT_TRUE(archivo);
        if (archivo) archivo->selectFile(pdf);
        return static_cast<int>(QDialog::Accepted);
    });
    QtSalidaReporte salida;
    salida.Pantalla(Trabajo());
    // Pantalla has come back by this point, so the checks below see what both handlers did.
    EXPECT_EQ(paginas, 3);
    EXPECT_TRUE(QFile::exists(pdf));
}

TEST(VistaPreviaReporte, AFileThatCannotBeWrittenIsToldAndTheWindowStays) {
    test::TempFolder carpeta;
    test::ScopedDialogs dialogs;
    VistaPreviaReporte vista(Trabajo());
    dialogs->ExpectModal([&](QDialog& d) {
        if (auto* archivo = dynamic_cast<QFileDialog*>(&d))
            archivo->selectFile(carpeta.File(QStringLiteral("no/existe/reporte.pdf")));
        return static_cast<int>(QDialog::Accepted);
    });
    // The failure must show an OK message box with this text, and the test expects no other
    // dialog.
    dialogs->ExpectMsgBox(vbOK, QStringLiteral("No se pudo escribir el archivo"));
    Pulsa(vista, QStringLiteral("Guardar PDF"));
}

TEST(VistaPreviaReporte, PrintingAsksForThePrinterFirst) {
    test::ScopedDialogs dialogs;
    bool impreso = false;
    TrabajoReporte t = Trabajo();
    // Pinta records that it ran and reports one page.
    t.Pinta = [&](QPagedPaintDevice&) { return impreso = true, 1; };
    VistaPreviaReporte vista(t);
    // Whatever dialog comes first is refused.
    dialogs->ExpectModal([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
    Pulsa(vista, QStringLiteral("Imprimir"));
    // A refused print dialog must leave Pinta unrun.
    EXPECT_FALSE(impreso);  // the preview painted nothing yet; a refused dialog prints nothing
}

TEST(QtSalidaReporte, AnUnknownOrBlankPrinterIsTheDefaultOne) {
    // Empty, blank and unknown names fall back to the default printer.
    for (const char* nombre : {"", "   ", "Impresora que no existe"})
        EXPECT_EQ(ImpresoraElegida(QString::fromUtf8(nombre)), QPrinterInfo::defaultPrinterName()) << nombre;
    // A known name given in another letter case resolves to the installed spelling.
    for (const QString& conocida : QPrinterInfo::availablePrinterNames())
        EXPECT_EQ(ImpresoraElegida(conocida.toUpper()), conocida);
}

}  // namespace
}  // namespace qz
