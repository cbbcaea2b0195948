// The station component's temporary folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QUrl>

#include "common/EntornoPrevio.h"
#include "common/TempDb.h"
#include "platform/services/ClsEstacion.h"

namespace qz {
namespace {

// Folders named in the cases lie in a fresh folder; TMPDIR names the system's
// shared one, which must never be taken.
class CarpetaTemporalTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* nombre : {"runtime", "sistema"})
            QDir().mkpath(carpeta.File(QString::fromUtf8(nombre)));
        qputenv("TMPDIR", carpeta.File(QStringLiteral("sistema")).toUtf8());
        qputenv("QZ_DATA_DIR", carpeta.File(QStringLiteral("datos")).toUtf8());
    }
    // nullptr: unset; a name: that folder in the fresh folder; else the text as it is.
    void Pon(const char* variable, const char* valor) {
        if (!valor)
            qunsetenv(variable);
        else if (QByteArray(valor).trimmed().isEmpty())
            qputenv(variable, valor);
        else
            qputenv(variable, carpeta.File(QString::fromUtf8(valor)).toUtf8());
    }

    test::EntornoPrevio temp_{"TEMP"}, runtime_{"XDG_RUNTIME_DIR"}, datos_{"QZ_DATA_DIR"}, tmpdir_{"TMPDIR"};
    test::TempFolder carpeta;
};

TEST_F(CarpetaTemporalTest, TempElseTheUsersRuntimeFolderElseTheDataFolder) {
    const struct {
        const char *temp, *runtime, *esperada;
    } casos[] = {
        {"propia", "runtime", "propia/"}, {"  ", "runtime", "runtime/"}, {nullptr, "runtime", "runtime/"},
        {nullptr, "no/existe", "datos/"}, {nullptr, "  ", "datos/"},     {nullptr, nullptr, "datos/"},
    };
    for (const auto& c : casos) {
        Pon("TEMP", c.temp);
        Pon("XDG_RUNTIME_DIR", c.runtime);
        EXPECT_EQ(gEstacion().CarpetaTemporal(), carpeta.File(QString::fromUtf8(c.esperada)))
            << (c.temp ? c.temp : "-") << " " << (c.runtime ? c.runtime : "-");
    }
    EXPECT_TRUE(QDir(carpeta.File(QStringLiteral("datos"))).exists());
}

}  // namespace
}  // namespace qz

namespace qz {
namespace {

// A stored path goes to the desktop as a file URL, never to a shell, whatever it holds.
TEST(EjecutarArchivoTest, TheFileGoesToTheOpenerAsAFileUrl) {
    QList<QUrl> abiertos;
    const ClsEstacion::Abridor previo = ClsEstacion::SetAbridor([&abiertos](const QUrl& url) {
        abiertos << url;
        return true;
    });
    const QString rutas[] = {QStringLiteral("/srv/docs/manual.pdf"),
                             QStringLiteral("/tmp/a; rm -rf ~ $(id).txt"),
                             QStringLiteral("  /srv/docs/con blancos.odt  ")};
    for (const QString& ruta : rutas)
        EXPECT_TRUE(gEstacion().EjecutarArchivo(0, QStringLiteral("open"), ruta, QString(), QString(), 1));
    ClsEstacion::SetAbridor(previo);
    ASSERT_EQ(abiertos.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(abiertos[i].isLocalFile());
        EXPECT_EQ(abiertos[i].toLocalFile(), rutas[i].trimmed());
    }
}

}  // namespace
}  // namespace qz
