// The order-printer set-up file: records at their byte offsets, the station
// and printer matching, and the files that hold no usable record.
#include <gtest/gtest.h>

#include <QFile>

#include "common/TempDb.h"
#include "platform/services/ClsEstacion.h"
#include "printing/Comanderas.h"
#include "startup/ConsultasVkd.h"

namespace qz::test {
namespace {

// A record built field by field at its offset; the rest zero-filled, as the
// writing tool may leave it.
QByteArray Registro(const QString& estacion, const QString& nombre, const QString& puerto = "COM2") {
    // Each record starts as kLargoRegistroComandera spaces, and fields are overwritten in place:
    // station at 0, printer name at 254, port at 404, title flag at 411, title at 412, footer at
    // 716 and two-line flag at 907. Bytes 908 and 909 are set to NUL, and the first test expects
    // those to load as an empty Reservado5.
    QByteArray r(kLargoRegistroComandera, ' ');
    const auto pon = [&](int desde, const QString& texto) {
        const QByteArray b = TextoAAnsi(texto);
        // Replacing b.size() bytes with b keeps the record length fixed. The title is converted by
        // TextoAAnsi first, so "ñ" takes its encoded width.
        r.replace(desde, b.size(), b);
    };
    pon(0, estacion);
    pon(254, nombre);
    pon(404, puerto);
    pon(411, "S");
    pon(412, "Cocina ñ");
    pon(716, "Gracias");
    pon(907, "S");
    r[908] = '\0';
    r[909] = '\0';
    return r;
}

class Comanderas : public ::testing::Test {
protected:
    TempFolder programa;
    // Machine name and Windows user joined by "|" form the key that the current station's records
    // must carry.
    QString estacion = gEstacion().NombreMaquina() + "|" + gEstacion().UsuarioWindows();

    // QFile's WriteOnly truncates the file, so a second Escribe in the same test replaces the
    // earlier content.
    void Escribe(const QByteArray& contenido) {
        QFile f(programa.File("Comanderas.cfg"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    }
    bool Existe(const QString& impresora) { return ExisteComandera(impresora, programa.Path()); }
};

// Both records match the station, but the first has an empty name. A search for "" passes over it
// and loads K1, whose fields RegistroComandera then returns.
TEST_F(Comanderas, SaltaElNombreVacioYCargaElRegistroHallado) {
    Escribe(Registro(estacion, "") + Registro(estacion, "K1", "COM3"));
    ASSERT_TRUE(Existe(""));
    const TipoComandera& r = RegistroComandera();
    EXPECT_EQ(r.NombreComandera, "K1");
    EXPECT_EQ(r.Puerto, "COM3");
    EXPECT_EQ(r.ImprimeTitulo, "S");
    EXPECT_EQ(r.Titulo, "Cocina ñ");
    EXPECT_EQ(r.Pie, "Gracias");
    EXPECT_EQ(r.DetalleEnDosLineas, "S");
    EXPECT_EQ(r.Reservado5, "");
}

// The station and name comparisons ignore case but not trailing spaces, as "K1 " shows. Barra is
// the last record loaded, so its name is what RegistroComandera holds.
TEST_F(Comanderas, LaEstacionYLaImpresoraSeComparanSinMayusculas) {
    Escribe(Registro(estacion.toUpper(), "K1") + Registro(estacion.toLower(), "Barra"));
    EXPECT_TRUE(Existe("k1"));
    EXPECT_TRUE(Existe("BARRA"));
    EXPECT_EQ(RegistroComandera().NombreComandera, "Barra");
    EXPECT_FALSE(Existe("K1 "));
    EXPECT_FALSE(Existe("K2"));
}

// Ninety trailing bytes after a full record are ignored, but a file one byte short of a record
// yields no match.
TEST_F(Comanderas, SoloSeLeenRegistrosCompletos) {
    Escribe(Registro(estacion, "K1") + QByteArray(90, 'x'));
    EXPECT_TRUE(Existe("K1"));
    Escribe(Registro(estacion, "K1").left(kLargoRegistroComandera - 1));
    EXPECT_FALSE(Existe("K1"));
}

// With no file present, the lookup returns false and leaves an empty file behind. Stations
// differing only by an added prefix or suffix do not match.
TEST_F(Comanderas, OtrasEstacionesONingunArchivoDanFalso) {
    EXPECT_FALSE(Existe(""));
    EXPECT_TRUE(QFile::exists(programa.File("Comanderas.cfg")));  // left behind empty
    Escribe(Registro("OTRA|pc", "K1") + Registro(estacion + "x", "K1"));
    EXPECT_FALSE(Existe(""));
}

}  // namespace
}  // namespace qz::test
