// The image column converter and the largest stored code.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>

#include "common/TempDb.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsImagen.h"

using namespace qz;

namespace {

// Encodes a 4x3 blue picture as PNG into a byte array through an in-memory QBuffer, to serve as an
// image column's value.
QByteArray Png() {
    QImage cuadro(4, 3, QImage::Format_RGB32);
    cuadro.fill(Qt::blue);
    QByteArray datos;
    QBuffer b(&datos);
    b.open(QIODevice::WriteOnly);
    cuadro.save(&b, "PNG");
    return datos;
}

}  // namespace

TEST(ClsImagen, KeepsTheBytesItWasGivenAndWritesThemBackUnchanged) {
    ClsImagen c;
    const QByteArray datos = Png();
    const Imagen imagen = c.CampoAImagen(datos);
    EXPECT_EQ(imagen.Cuadro.size(), QSize(4, 3));
    // ImagenACampo gives back the very bytes CampoAImagen was given, not a fresh encoding, so
    // equality is exact; the same holds for bytes read from a file.
    EXPECT_EQ(c.ImagenACampo(imagen).toByteArray(), datos);
    qz::test::TempFolder carpeta;
    QFile archivo(carpeta.File("foto.png"));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write(datos);
    archivo.close();
    EXPECT_EQ(c.ImagenACampo(c.ArchivoAImagen(archivo.fileName())).toByteArray(), datos);
}

TEST(ClsImagen, NullGivesNoPictureAndNoPictureGivesNull) {
    ClsImagen c;
    // Both an absent value and an empty byte array decode to a null picture, and a default Imagen
    // writes back a null QVariant.
    EXPECT_TRUE(c.CampoAImagen(QVariant()).EsNula());
    EXPECT_TRUE(c.CampoAImagen(QByteArray()).EsNula());
    EXPECT_TRUE(c.ImagenACampo(Imagen{}).isNull());
}

TEST(ClsImagen, BytesThatHoldNoPictureRaise481) {
    ClsImagen c;
    try {
        // Bytes that decode to no picture throw VbError 481; a path with no file throws VbError
        // too.
        c.CampoAImagen(QByteArray("not a picture"));
        FAIL();
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number, 481);
    }
    EXPECT_THROW(c.ArchivoAImagen("/no/such/file.png"), VbError);
}

TEST(ObtieneUltimoCodigo, GivesTheLargestValueOrEmptyNeverNull) {
    qz::test::ProgramDb db;
    // An empty table gives an empty string. The codes are text, so '0012' is the largest, and
    // since '0007' < '0010' the fourth argument, a condition, leaves 0007.
    EXPECT_EQ(gConexion().ObtieneUltimoCodigo("V_MA_MANTENIMIENTOS", "Codigo", 8), "");
    gConexion().EjecutarSQL("INSERT INTO V_MA_MANTENIMIENTOS (Codigo) VALUES ('0007')");
    gConexion().EjecutarSQL("INSERT INTO V_MA_MANTENIMIENTOS (Codigo) VALUES ('0012')");
    EXPECT_EQ(gConexion().ObtieneUltimoCodigo("V_MA_MANTENIMIENTOS", "Codigo", 8), "0012");
    EXPECT_EQ(gConexion().ObtieneUltimoCodigo("V_MA_MANTENIMIENTOS", "Codigo", 8, "Codigo < '0010'"), "0007");
}
