// The dialog component's open-file dialog, answered by the script.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>

#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "platform/controls/ClsDialogo.h"

namespace qz {
namespace {

TEST(ClsDialogoTest, FiltersBecomeQtFilters) {
    // Each "description|patterns" pair becomes "description (patterns)", with ';' turned into
    // spaces. A pair with no patterns, or an empty string, gives no filter.
    const std::pair<const char*, QStringList> casos[] = {
        {"Archivos de Imagenes|*.Bmp;*.Wmf;*.Jpg;*.Gif", {"Archivos de Imagenes (*.Bmp *.Wmf *.Jpg *.Gif)"}},
        {"Todos los archivos|*.*", {"Todos los archivos (*.*)"}},
        {"Textos|*.txt|Todos|*.*", {"Textos (*.txt)", "Todos (*.*)"}},
        {"Sin patrones|", {}},
        {"", {}},
    };
    for (const auto& [filtro, qt] : casos)
        EXPECT_EQ(ClsDialogo::FiltrosQt(QString::fromLatin1(filtro)), qt) << filtro;
}

TEST(ClsDialogoTest, AChoiceThenACancelLeavesNoName) {
    test::TempFolder carpeta;
    // The file is created empty so the ExistingFile mode of the first dialog can select it.
    const QString ruta = carpeta.File(QStringLiteral("FOTO.JPG"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    test::ScopedDialogs dialogos;
    // The first scripted answer checks the set-up and picks the file. The second checks the mode
    // and cancels.
    dialogos->ExpectModal([&ruta](QDialog& d) {
        auto& archivo = dynamic_cast<QFileDialog&>(d);
        EXPECT_EQ(archivo.windowTitle(), "Buscar");
        EXPECT_EQ(archivo.selectedNameFilter(), "Todos (*.*)");
        EXPECT_EQ(archivo.fileMode(), QFileDialog::ExistingFile);
        // "*.jpg" finds "FOTO.JPG".
        EXPECT_FALSE(archivo.filter() & QDir::CaseSensitive);
        archivo.selectFile(ruta);
        return int(QDialog::Accepted);
    });
    dialogos->ExpectModal([](QDialog& d) {
        EXPECT_EQ(dynamic_cast<QFileDialog&>(d).fileMode(), QFileDialog::AnyFile);
        return int(QDialog::Rejected);
    });
    ClsDialogo dialogo;
    dialogo.FiltroArchivos = QStringLiteral("Fotos|*.jpg|Todos|*.*");
    dialogo.Titulo = QStringLiteral("Buscar");
    dialogo.IndiceFiltro = 2;
    // True asks for an existing file; set to false below, the dialog runs in AnyFile mode.
    dialogo.OpcionAbrir = true;
    dialogo.MostrarAbrir();
    // The name is compared after fromNativeSeparators since it may come back with the platform's
    // separator.
    EXPECT_EQ(QDir::fromNativeSeparators(dialogo.NombreArchivo), ruta);
    EXPECT_FALSE(dialogo.Cancelado);
    dialogo.OpcionAbrir = false;
    // A cancel clears the name picked by the previous call and sets Cancelado.
    dialogo.MostrarAbrir();
    EXPECT_EQ(dialogo.NombreArchivo, QString());
    EXPECT_TRUE(dialogo.Cancelado);
}

// Without a screen's service nothing is chosen.
TEST(ClsDialogoTest, WithoutAServiceNothingIsChosen) {
    // A service whose ShowModal answers 0 to any dialog; its other members return fixed answers.
    struct SinPantalla : DialogService {
        int MsgBox(const QString&, int, const QString&) override { return vbOK; }
        QString InputBox(const QString&, const QString&, const QString&) override { return {}; }
        int ShowModal(QObject&) override { return 0; }
        bool PideLogin(SolicitudLogin&) override { return false; }
        QString Busca(const SolicitudBusqueda&) override { return {}; }
    };
    auto previo = SetDialogService(std::make_unique<SinPantalla>());
    ClsDialogo dialogo;
    dialogo.NombreArchivo = QStringLiteral("/antes.txt");
    dialogo.MostrarAbrir();
    // The original service is put back at once, before any check can end the test early, and the
    // name set beforehand must be gone.
    SetDialogService(std::move(previo));
    EXPECT_EQ(dialogo.NombreArchivo, QString());
    EXPECT_TRUE(dialogo.Cancelado);
}

}  // namespace
}  // namespace qz
