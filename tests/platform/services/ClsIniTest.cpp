// The INI reader and writer.
#include <gtest/gtest.h>

#include <QFile>

#include "common/EntornoPrevio.h"
#include "common/TempDb.h"
#include "platform/services/ClsIni.h"

namespace qz {
namespace {

class ClsIniTest : public ::testing::Test {
protected:
    // Relative INI names resolve in the temporary folder through QZ_DATA_DIR, as
    // RutaAceptaAmbosSeparadores checks.
    void SetUp() override { qputenv("QZ_DATA_DIR", carpeta_.Path().toUtf8()); }
    // Writes raw bytes so each test fixes its own line endings; the QFile closes when it goes out
    // of scope, before any read.
    void Escribe(const QByteArray& texto) {
        QFile f(carpeta_.File(QStringLiteral("K.INI")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    }
    QString Lee(const QString& seccion, const QString& clave, bool* hallado = nullptr) {
        // Preset so a failed read visibly replaces it: the not-found cases expect DEF, the default
        // passed here.
        QString valor = QStringLiteral("sin tocar");
        const bool ok = gIni().LeerINI(QStringLiteral("K.INI"), seccion, clave, QStringLiteral("DEF"), valor);
        if (hallado) *hallado = ok;
        return valor;
    }
    QString Contenido() {
        QFile f(carpeta_.File(QStringLiteral("K.INI")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll());
    }

    test::EntornoPrevio previo_{"QZ_DATA_DIR"};
    test::TempFolder carpeta_;
};

TEST_F(ClsIniTest, LeeSeccionesYClavesSinDistinguirMayusculas) {
    // CRLF endings, blanks around '=', a quoted value and an empty value; the second section's
    // name begins with the first one's.
    Escribe(
        "; comentario\r\n[PC-01|JUAN]\r\nFlatToolbars = "
        "0\r\n\r\n[PC-01|JUANBaseDeDatos]\r\nServidor=SRV\\INST\r\n"
        "DbName=\"EMPRESA\"\r\nVacio=\r\n");
    // The last two cases check that a key is sought only in its own section, even when another
    // section's name starts with it, and that a missing key or section gives DEF with hallado
    // false.
    struct {
        const char* seccion;
        const char* clave;
        const char* esperado;
        bool hallado;
    } casos[] = {
        {"PC-01|JUAN", "FlatToolbars", "0", true},
        {"pc-01|juan", "FLATTOOLBARS", "0", true},
        {"PC-01|JUANBaseDeDatos", "Servidor", "SRV\\INST", true},
        {"PC-01|JUANBASEDEDATOS", "dbname", "EMPRESA", true},
        {"PC-01|JUANBaseDeDatos", "Vacio", "", true},
        {"PC-01|JUAN", "Servidor", "DEF", false},
        {"OTRA", "FlatToolbars", "DEF", false},
    };
    for (const auto& c : casos) {
        bool hallado = false;
        // Streaming section and key tells which row of the table failed.
        EXPECT_EQ(Lee(QString::fromUtf8(c.seccion), QString::fromUtf8(c.clave), &hallado),
                  QString::fromUtf8(c.esperado))
            << c.seccion << " " << c.clave;
        EXPECT_EQ(hallado, c.hallado) << c.seccion << " " << c.clave;
    }
}

// No K.INI exists in the fresh folder, so the default comes back.
TEST_F(ClsIniTest, SinArchivoDaElValorPorDefecto) {
    EXPECT_EQ(Lee(QStringLiteral("S"), QStringLiteral("K")), "DEF");
}

TEST_F(ClsIniTest, GrabaReemplazaAgregaYConservaElResto) {
    Escribe("; mio\n[A|B]\nUno=1\nDos=2\n\n[C]\nTres=3\n");
    // DOS in a|b matches Dos in [A|B] without regard to case and the line keeps its spelling; a
    // new key goes after the section's last entry, before the blank line, and a new section is
    // appended after a blank line, with the comment and [C] left intact.
    ASSERT_TRUE(gIni().GrabarINI(QStringLiteral("K.INI"), QStringLiteral("a|b"), QStringLiteral("DOS"),
                                 QStringLiteral("22")));
    ASSERT_TRUE(gIni().GrabarINI(QStringLiteral("K.INI"), QStringLiteral("A|B"), QStringLiteral("Cuatro"),
                                 QStringLiteral("4")));
    ASSERT_TRUE(gIni().GrabarINI(QStringLiteral("K.INI"), QStringLiteral("Nueva|X"), QStringLiteral("Cinco"),
                                 QStringLiteral("5")));
    EXPECT_EQ(Contenido(),
              QStringLiteral("; mio\n[A|B]\nUno=1\nDos=22\nCuatro=4\n\n[C]\nTres=3\n\n[Nueva|X]\nCinco=5\n"));
    EXPECT_EQ(Lee(QStringLiteral("A|B"), QStringLiteral("dos")), "22");
    EXPECT_EQ(Lee(QStringLiteral("nueva|x"), QStringLiteral("cinco")), "5");
}

TEST_F(ClsIniTest, RutaAceptaAmbosSeparadores) {
    EXPECT_EQ(gIni().RutaArchivo(QStringLiteral("KX400mq.INI")),
              carpeta_.File(QStringLiteral("KX400mq.INI")));
    // Backslashes become slashes; a bare name or a relative path lies in the data folder, while an
    // absolute path stays as given.
    EXPECT_EQ(gIni().RutaArchivo(QStringLiteral("sub\\K.INI")), carpeta_.File(QStringLiteral("sub/K.INI")));
    EXPECT_EQ(gIni().RutaArchivo(QStringLiteral("/tmp\\otra/K.INI")), QStringLiteral("/tmp/otra/K.INI"));
    // The folder sub does not exist yet, so this write must create it; the read then uses slashes
    // and a differently cased key.
    ASSERT_TRUE(gIni().GrabarINI(QStringLiteral("sub\\K.INI"), QStringLiteral("S"), QStringLiteral("k"),
                                 QStringLiteral("v")));
    QString valor;
    EXPECT_TRUE(
        gIni().LeerINI(QStringLiteral("sub/K.INI"), QStringLiteral("S"), QStringLiteral("K"), {}, valor));
    EXPECT_EQ(valor, "v");
}

}  // namespace
}  // namespace qz
