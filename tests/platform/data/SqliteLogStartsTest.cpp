// Where a run of the log began, as kept beside the file: found for its own
// run only, and not at all once damaged, cut short (as a program killed
// while it wrote it leaves it) or deleted. A program that finds nothing
// cannot tell the file, and refuses nothing for it; one that found a damaged
// record's page would refuse a file that is its own.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>
#include <string>

#include "common/TempDb.h"
#include "platform/data/SqliteLogStarts.h"

using namespace qz;
using namespace qz::ado;

namespace {

struct CasoRegistro {
    const char* nombre;
    std::function<void(QFile& registro)> dana;
    bool hallado;
};

void PrintTo(const CasoRegistro& c, std::ostream* os) {
    *os << c.nombre;
}

class RegistroDeInicio : public ::testing::TestWithParam<CasoRegistro> {};

TEST_P(RegistroDeInicio, SeHallaSoloEnteroYParaSuTanda) {
    test::TempFolder carpeta;
    const QString archivo = carpeta.File(QStringLiteral("DEMO.db"));
    QFile base(archivo);
    ASSERT_TRUE(base.open(QIODevice::WriteOnly));
    base.close();
    const QByteArray tanda("\x12\x34\x56\x78\x9a\xbc\xde\xf0", 8);
    const QByteArray otraTanda("\x12\x34\x56\x78\x9a\xbc\xde\xf1", 8);
    const QByteArray pagina(4096, '\x07');
    KeepLogStart(archivo, tanda, pagina);
    QFile registro(archivo + QStringLiteral("-inicio"));
    ASSERT_TRUE(registro.exists());
    GetParam().dana(registro);
    // A record not whole vouches for no page (another's would refuse this file's saves).
    EXPECT_EQ(LogStartDigest(archivo, tanda), GetParam().hallado ? FirstPageDigest(pagina) : QByteArray());
    EXPECT_TRUE(LogStartDigest(archivo, otraTanda).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RegistroDeInicio,
    ::testing::Values(CasoRegistro{"Entero", [](QFile&) {}, true},
                      CasoRegistro{"UnByteCambiado",
                                   [](QFile& f) {
                                       ASSERT_TRUE(f.open(QIODevice::ReadWrite));
                                       QByteArray todo = f.readAll();
                                       const qsizetype en = todo.size() - 40;  // inside the digest
                                       todo[en] = static_cast<char>(todo.at(en) ^ 1);
                                       ASSERT_TRUE(f.seek(0));
                                       f.write(todo);
                                       f.close();
                                   },
                                   false},
                      CasoRegistro{"Cortado", [](QFile& f) { ASSERT_TRUE(f.resize(f.size() - 20)); }, false},
                      CasoRegistro{"Borrado", [](QFile& f) { ASSERT_TRUE(f.remove()); }, false}),
    [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
