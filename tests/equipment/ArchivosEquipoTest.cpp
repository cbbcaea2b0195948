// The photo bar of page 0 and the related-files bar of page 1, with the
// open-file dialog answered by the script.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include "EquiposFixture.h"
#include "platform/controls/ListView.h"
#include "platform/controls/PictureBox.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsEstacion.h"

namespace qz::test {
namespace {

// Tests the photo and related-files bars on equipment E6-FOTO, which the fixture inserts, loads
// and calls up. The station's file opener is replaced with one that records URLs and is restored
// in the destructor, so "open" launches nothing. Helpers write a small image or a non-image file
// in the temporary folder, queue the answer to the next open-file dialog, press a toolbar button
// by its 1-based position and list the related files.
class ArchivosEquipoTest : public EquiposTest {
protected:
    ArchivosEquipoTest() {
        gConexion().EjecutarSQL(
            "INSERT INTO V_MA_MANTENIMIENTOS (Codigo, Descripcion, Serie, Garantia) VALUES ('E6-FOTO', "
            "'Con foto', 'S-6', 0)");
        // `SetAbridor` hands back the previous opener, which is kept for the destructor.
        previo_ = ClsEstacion::SetAbridor([this](const QUrl& url) {
            abiertos << url;
            // Reports success without opening anything.
            return true;
        });
        Carga();
        Llama("E6-FOTO");
    }
    ~ArchivosEquipoTest() override { ClsEstacion::SetAbridor(previo_); }

    // The save format is given apart from the name, so an extension can disagree with the contents
    // (buena.gif is saved as PNG).
    QString Foto(const char* nombre, const char* formato = "JPG") const {
        QImage cuadro(4, 3, QImage::Format_RGB32);
        cuadro.fill(Qt::blue);
        const QString ruta = QDir(carpeta.Path()).filePath(QString::fromLatin1(nombre));
        EXPECT_TRUE(cuadro.save(ruta, formato));
        return ruta;
    }
    QString Texto(const QString& nombre) const {
        const QString ruta = QDir(carpeta.Path()).filePath(nombre);
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // Gives a file that exists but holds no image.
        f.write("no es una imagen");
        return ruta;
    }
    // The next open-file dialog: its title and filter checked, then the file
    // chosen (or the dialog cancelled when `ruta` is empty).
    void Elige(const QString& ruta, const QString& filtro) {
        dialogos->ExpectModal([ruta, filtro](QDialog& d) {
            auto& archivo = dynamic_cast<QFileDialog&>(d);
            EXPECT_EQ(archivo.objectName(), "DialogoArchivo");
            EXPECT_EQ(archivo.windowTitle(), "Buscar Archivos");
            EXPECT_EQ(archivo.nameFilters(), QStringList{filtro});
            EXPECT_EQ(archivo.fileMode(), QFileDialog::ExistingFile);
            // An empty path cancels the dialog.
            if (ruta.isEmpty()) return int(QDialog::Rejected);
            archivo.selectFile(ruta);
            return int(QDialog::Accepted);
        });
    }
    void EligeFoto(const QString& ruta) { Elige(ruta, "Archivos de Imagenes (*.Bmp *.Wmf *.Jpg *.Gif)"); }
    void EligeArchivo(const QString& ruta) { Elige(ruta, "Todos los archivos (*.*)"); }
    // Positions are 1-based, as the tests count buttons.
    static void Pulsa(QToolBar& barra, int posicion) {
        QWidget* boton = barra.widgetForAction(barra.actions().at(posicion - 1));
        ASSERT_NE(boton, nullptr);
        QTest::mouseClick(boton, Qt::LeftButton);
    }
    QStringList Archivos() const {
        QStringList a;
        // List items are read 1-based, from 1 through `ItemCount()`.
        for (int i = 1; i <= forma->LvwArchivos->ItemCount(); ++i) a << forma->LvwArchivos->Item(i)->Text();
        return a;
    }
    // Sets both the selection and the current item for row `i`.
    void Selecciona(int i) {
        forma->LvwArchivos->Item(i)->setSelected(true);
        forma->LvwArchivos->setCurrentItem(forma->LvwArchivos->Item(i));
    }

    QList<QUrl> abiertos;
    ClsEstacion::Abridor previo_;
};

TEST_F(ArchivosEquipoTest, TheBarsShowTheirToolTips) {
    auto ayudas = [](QToolBar& b) {
        QStringList l;
        for (QAction* a : b.actions()) l << a->toolTip();
        return l;
    };
    EXPECT_EQ(ayudas(*forma->Toolbar1), (QStringList{"Agregar Archivo", "Eliminar Archivo"}));
    EXPECT_EQ(ayudas(*forma->TbarDoc),
              (QStringList{"Agregar Archivo", "Eliminar Archivo", "Ejecutar Archivo"}));
}

TEST_F(ArchivosEquipoTest, AChosenPictureIsShownWithItsPathAndACancelChangesNothing) {
    const QString ruta = Foto("foto.JPG");
    EligeFoto(ruta);
    Pulsa(*forma->Toolbar1, 1);
    ASSERT_FALSE(forma->Picture1->Picture().EsNula());
    EXPECT_EQ(forma->Picture1->toolTip(), ruta);
    // The picture's bytes are kept to show that the later cancel leaves them unchanged.
    const QByteArray datos = forma->Picture1->Picture().Datos;

    // After a cancel the dialog gives no name, even after the earlier choice.
    EligeFoto(QString());
    Pulsa(*forma->Toolbar1, 1);
    EXPECT_EQ(forma->Picture1->Picture().Datos, datos);
    EXPECT_EQ(forma->Picture1->toolTip(), ruta);

    // The second button empties the picture but leaves the earlier path as the tooltip.
    Pulsa(*forma->Toolbar1, 2);
    EXPECT_TRUE(forma->Picture1->Picture().EsNula());
    EXPECT_EQ(forma->Picture1->toolTip(), ruta);
}

TEST_F(ArchivosEquipoTest, AFileThatIsNotAPictureGivesTheReadersMessageAndAnEmptyImage) {
    // Two failures are tried: a text file named .wmf and a path that does not exist.
    for (const char* nombre : {"plano.wmf", "no_existe.jpg"}) {
        // A valid picture is set first in each pass, so the empty result shows that the failed
        // load cleared it.
        forma->AsignarFoto(Foto("buena.gif", "PNG"));
        ASSERT_FALSE(forma->Picture1->Picture().EsNula());
        const QString ruta = QString::fromLatin1(nombre) == "plano.wmf"
                                 ? Texto(nombre)
                                 : QDir(carpeta.Path()).filePath(nombre);
        EligeFoto(ruta);
        dialogos->ExpectMsgBox(vbOK);
        Pulsa(*forma->Toolbar1, 1);
        const ShownBox& caja = dialogos->Shown().back();
        EXPECT_EQ(caja.title, "Aviso al operador!!!") << nombre;
        EXPECT_EQ(caja.style & vbCritical, vbCritical) << nombre;
        EXPECT_FALSE(caja.text.isEmpty()) << nombre;
        EXPECT_TRUE(forma->Picture1->Picture().EsNula()) << nombre;
    }
}

TEST_F(ArchivosEquipoTest, FilesAreAddedRemovedAndOpenedAsFileUrls) {
    // The names hold characters a shell would read specially; the open is checked to arrive as a
    // local file URL with the path unchanged.
    const QString manual = Texto("manual; rm -rf ~.txt");
    const QString plano = Texto("plano $(id).pdf");
    EligeArchivo(manual);
    Pulsa(*forma->TbarDoc, 1);
    // The same file chosen twice is listed twice, and the cancel after it adds nothing.
    EligeArchivo(manual);
    Pulsa(*forma->TbarDoc, 1);
    EligeArchivo(QString());
    Pulsa(*forma->TbarDoc, 1);
    EligeArchivo(plano);
    Pulsa(*forma->TbarDoc, 1);
    ASSERT_EQ(Archivos(), (QStringList{manual, manual, plano}));
    EXPECT_EQ(forma->LvwArchivos->Item(3)->SmallIcon(), 5);

    Selecciona(3);
    Pulsa(*forma->TbarDoc, 3);
    ASSERT_EQ(abiertos.size(), 1);
    EXPECT_TRUE(abiertos[0].isLocalFile());
    EXPECT_EQ(abiertos[0].toLocalFile(), plano);

    Selecciona(1);
    Pulsa(*forma->TbarDoc, 2);
    EXPECT_EQ(Archivos(), (QStringList{manual, plano}));
}

TEST_F(ArchivosEquipoTest, WithNothingSelectedRemoveDoesNothingAndOpenGoesToTheErrorAnswer) {
    forma->LvwArchivos->AddItem(QString(), QStringLiteral("/srv/e6/uno.pdf"), 5, 5);
    forma->LvwArchivos->clearSelection();
    forma->LvwArchivos->setCurrentItem(nullptr);
    Pulsa(*forma->TbarDoc, 2);
    EXPECT_EQ(Archivos(), QStringList{"/srv/e6/uno.pdf"});
    // Opening with no selection raises a box titled with the handler name; it is answered Ignore,
    // and no URL is recorded.
    dialogos->ExpectMsgBox(vbIgnore);
    Pulsa(*forma->TbarDoc, 3);
    EXPECT_TRUE(dialogos->Shown().back().title.contains("TbarDoc_ButtonClick"));
    EXPECT_TRUE(abiertos.isEmpty());
}

TEST_F(ArchivosEquipoTest, PhotoAndFilesAreSavedAndShownAgain) {
    const QString ruta = Foto("guardada.jpg");
    EligeFoto(ruta);
    Pulsa(*forma->Toolbar1, 1);
    const QByteArray datos = forma->Picture1->Picture().Datos;
    const QString doc = Texto("orden.txt");
    EligeArchivo(doc);
    Pulsa(*forma->TbarDoc, 1);
    forma->GrabaEquipo();

    // Calling the record up again reloads the stored picture bytes and the file list.
    Llama("E6-FOTO");
    EXPECT_EQ(forma->Picture1->Picture().Datos, datos);
    EXPECT_EQ(Archivos(), QStringList{doc});
}

// Files added one by one past the column's 2,000 characters: GRABAR refuses
// them by name and length and writes nothing; one fewer is stored.
TEST_F(ArchivosEquipoTest, RelatedFilesLongerThanTheirColumnAreRefusedByName) {
    // The column's value before the attempt, compared after the refused save.
    const QVariant antes = [] {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL("SELECT Archivos FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'E6-FOTO'",
                                      rs);
        return rs->Fields(0).Value();
    }();
    // Nine paths of 200 characters, then one that brings the text to 2,001.
    const qsizetype carpetaYBarra = carpeta.Path().size() + 1;
    const QString largo = Texto(QString(200 - carpetaYBarra, u'a'));
    ASSERT_EQ(largo.size(), 200);
    for (int i = 0; i < 9; ++i) {
        EligeArchivo(largo);
        Pulsa(*forma->TbarDoc, 1);
    }
    // Nine paths with their eight "; " separators make 9*200 + 16 = 1816; one more separator makes
    // 1818, so the last path needs 2001 - 1818 = 183 characters.
    const qsizetype faltan = 2001 - (9 * 200 + 8 * 2) - 2;
    const QString ultimo = Texto(QString(faltan - carpetaYBarra, u'b'));
    EligeArchivo(ultimo);
    Pulsa(*forma->TbarDoc, 1);
    ASSERT_EQ(Archivos().join("; ").size(), 2001);

    dialogos->ExpectMsgBox(
        vbOK,
        "El campo \"Archivos Relacionados\" admite hasta 2000 caracteres y tiene 2001; no se grabó nada.");
    // Exactly one box, the refusal, is expected from the press on GRABAR.
    const size_t cajas = dialogos->Shown().size() + 1;
    QTest::mouseClick(forma->UtilVek1->Boton("GRABAR"), Qt::LeftButton);
    EXPECT_TRUE(dialogos->AllAnswered());
    EXPECT_EQ(dialogos->Shown().size(), cajas);
    // After the refusal, focus goes to the file list.
    EXPECT_EQ(QApplication::focusWidget(), forma->LvwArchivos);
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL("SELECT Archivos FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'E6-FOTO'", rs);
    EXPECT_EQ(rs->Fields(0).Value(), antes);

    // Removing the tenth path leaves 1816 characters, which fit, so the save shows no box and
    // stores that length.
    Selecciona(10);
    Pulsa(*forma->TbarDoc, 2);
    QTest::mouseClick(forma->UtilVek1->Boton("GRABAR"), Qt::LeftButton);
    EXPECT_EQ(dialogos->Shown().size(), cajas);
    gConexion().AbrirRecordsetSQL("SELECT Archivos FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'E6-FOTO'", rs);
    EXPECT_EQ(rs->Fields(0).Text().size(), 9 * 200 + 8 * 2);
}

}  // namespace
}  // namespace qz::test
