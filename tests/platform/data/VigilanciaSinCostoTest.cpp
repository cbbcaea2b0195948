// What the program keeps beside the embedded file takes the database's
// owner and mode, as the engine gives its -wal and -shm, whoever runs the
// station that makes it. Stations are the program's own connections in child
// processes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <string>

#include "ProgramasEnElArchivo.h"
#include "common/GrabacionCortada.h"
#include "common/TempDb.h"
#include "platform/data/Ado.h"
#include "platform/data/SqliteLogStarts.h"

using namespace qz;
using namespace qz::ado;
using test::kHecho;

namespace {

// What the program keeps beside the file (where each run of the log began)
// takes the database's owner and mode, as the engine gives its -wal and
// -shm: whoever may use the database may note its runs. The station's first
// save begins the log, and notes where.
struct CasoAlLado {
    const char* nombre;
    bool comoRoot;       // the database another user's, its station run by the superuser
    bool dejadoPorRoot;  // a side file the superuser's station left, 0644
    mode_t mascara;      // the station's umask
};

void PrintTo(const CasoAlLado& c, std::ostream* os) {
    *os << c.nombre;
}

class ArchivoAlLado : public ::testing::TestWithParam<CasoAlLado> {};

constexpr uid_t kOtroUsuario = 4242;

TEST_P(ArchivoAlLado, TieneElDuenoYElModoDeLaBase) {
    const CasoAlLado& caso = GetParam();
    const bool otroUsuario = caso.comoRoot || caso.dejadoPorRoot;
    if (otroUsuario && ::geteuid() != 0) GTEST_SKIP() << "needs the superuser (a database of another user)";
    test::TempFolder carpeta;
    const QString archivo = carpeta.File(QStringLiteral("DEMO.db"));
    const QString alLado = archivo + QStringLiteral("-inicio");
    const QByteArray ruta = QFile::encodeName(archivo);
    test::PreparaConCopia(archivo);
    QFile::remove(alLado);
    const mode_t modo = otroUsuario ? 0660 : 0664;
    ASSERT_EQ(::chmod(ruta.constData(), modo), 0);
    if (otroUsuario) {
        ASSERT_EQ(::chown(ruta.constData(), kOtroUsuario, kOtroUsuario), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(carpeta.Path()).constData(), 0777), 0);
    }
    if (caso.dejadoPorRoot) {
        QFile dejado(alLado);
        ASSERT_TRUE(dejado.open(QIODevice::WriteOnly));
        dejado.write(QByteArray(64, '\0'));
        dejado.close();
        ASSERT_EQ(::chmod(QFile::encodeName(alLado).constData(), 0644), 0);
    }
    ConnectionPtr conn;
    test::ProcesoAMando estacion([&](char orden) {
        switch (orden) {
            case 'a':
                ::umask(caso.mascara);
                if (caso.dejadoPorRoot && (::setgid(kOtroUsuario) != 0 || ::setuid(kOtroUsuario) != 0))
                    return test::kFallo;
                conn = Connection::OpenSqlite(archivo, false);
                return kHecho;
            case 'g':
                conn->Execute(QStringLiteral("INSERT INTO T VALUES (1000, x'01')"));
                return kHecho;
            case 'c':
                conn->Close();
                return kHecho;
            default:
                return test::kFallo;
        }
    });
    ASSERT_EQ(estacion.Pide('a'), kHecho);
    ASSERT_EQ(estacion.Pide('g'), kHecho);
    // The run the save began, by the log's header, and the file's first page it began on.
    const QByteArray tanda = test::BytesDe(archivo + QStringLiteral("-wal")).mid(16, 8);
    const QByteArray primeraPagina = test::BytesDe(archivo).left(4096);
    struct stat base {};
    ASSERT_EQ(::stat(ruta.constData(), &base), 0);
    for (const char* junto : {"-wal", "-shm", "-inicio"}) {
        struct stat st {};
        ASSERT_EQ(::stat((ruta + junto).constData(), &st), 0) << junto << " missing";
        EXPECT_EQ(st.st_mode & 0777, base.st_mode & 0777) << junto;
        EXPECT_EQ(st.st_uid, base.st_uid) << junto;
        EXPECT_EQ(st.st_gid, base.st_gid) << junto;
    }
    EXPECT_EQ(LogStartDigest(archivo, tanda), FirstPageDigest(primeraPagina)) << "the run was not noted";
    EXPECT_EQ(estacion.Pide('c'), kHecho);
    EXPECT_TRUE(estacion.Termina());
}

INSTANTIATE_TEST_SUITE_P(Casos, ArchivoAlLado,
                         ::testing::Values(CasoAlLado{"OtraMascara", false, false, 077},
                                           CasoAlLado{"BaseDeOtroAbiertaPorRoot", true, false, 022},
                                           CasoAlLado{"DejadoPorRoot", false, true, 022}),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
