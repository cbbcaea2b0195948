// The serial-port control on a pseudo-terminal pair: port numbers mapped to
// devices through the INI file, bytes sent unchanged, and the failures of a
// missing device, a closed port and a port number out of range.
#include <gtest/gtest.h>

#include <functional>

#include "common/EntornoPrevio.h"
#include "common/ParSerie.h"
#include "common/TempDb.h"
#include "platform/data/VbError.h"
#include "platform/services/ClsIni.h"
#include "platform/services/MSComm.h"

namespace qz {
namespace {

// Returns the Number of a VbError thrown by the action, or 0 when it completes. Any other
// exception propagates.
long NumeroDeError(const std::function<void()>& accion) {
    try {
        accion();
    } catch (const VbError& e) {
        return e.Number;
    }
    return 0;
}

class MSCommTest : public ::testing::Test {
protected:
    test::EntornoPrevio entorno{"QZ_DATA_DIR"};
    test::TempFolder carpeta;
    MSComm com;

    // QZ_DATA_DIR points at this test's temporary folder, so the port map P.INI that Mapea writes
    // lands there.
    void SetUp() override {
        qputenv("QZ_DATA_DIR", carpeta.Path().toUtf8());
        com.ArchivoPuertos = QStringLiteral("P.INI");
        com.SeccionPuertos = QStringLiteral("Comanderas");
    }
    // Writes the key "COM<n>" in the Comanderas section. An ASSERT failure here only returns from
    // the helper, not from the test.
    void Mapea(int puerto, const QString& dispositivo) {
        ASSERT_TRUE(gIni().GrabarINI(com.ArchivoPuertos, com.SeccionPuertos,
                                     QStringLiteral("COM%1").arg(puerto), dispositivo));
    }
};

// An unmapped port n opens /dev/ttyS(n-1), so port 1 is ttyS0 and port 3 is ttyS2. With no map
// file name, even port 7 falls back to ttyS6.
TEST_F(MSCommTest, ElPuertoSinMapaEsElDispositivoSerieDelSistema) {
    Mapea(7, carpeta.File("com7"));
    EXPECT_EQ(com.Dispositivo(7), carpeta.File("com7"));
    EXPECT_EQ(com.Dispositivo(1), "/dev/ttyS0");
    EXPECT_EQ(com.Dispositivo(3), "/dev/ttyS2");
    com.ArchivoPuertos.clear();
    EXPECT_EQ(com.Dispositivo(7), "/dev/ttyS6");
}

TEST_F(MSCommTest, EnviaLosBytesTalCualYCierra) {
    test::ParSerie par(carpeta.File("com7"));
    ASSERT_TRUE(par.Listo()) << par.Error().toStdString();
    Mapea(7, carpeta.File("com7"));
    com.SetCommPort(7);
    com.SetPortOpen(true);
    ASSERT_TRUE(com.PortOpen());
    // The port number cannot change while the port is open.
    EXPECT_EQ(NumeroDeError([&] { com.SetCommPort(8); }), kErrComPuertoAbierto);
    // Control bytes, a zero byte and a Windows-1252 letter go out as they are.
    const QChar cabeza[] = {QChar(0x1B), QLatin1Char('!'), QChar(32), QLatin1Char('\r')};
    const QChar corte[] = {QChar(0x1D), QLatin1Char('V'), QChar(0)};
    // Each character goes out as one byte: "ñ" as 0xF1, and the zero byte is kept. The 11 bytes
    // are 4 of the head, 4 of "Año\n" and 3 of the cut.
    com.Output(QString(cabeza, 4) + QStringLiteral("Año\n") + QString(corte, 3));
    com.SetPortOpen(false);
    EXPECT_FALSE(com.PortOpen());
    // LeeHasta reads the far end of the pair until the cut sequence arrives, after the port has
    // already been closed.
    EXPECT_EQ(par.LeeHasta(QByteArray("\x1D\x56\x00", 3)), QByteArray("\x1B!\x20\rA\xF1o\n\x1DV\x00", 11));
}

TEST_F(MSCommTest, LasFallasDelPuertoTraenSuNumero) {
    Mapea(9, carpeta.File("no-existe"));
    com.SetCommPort(9);
    // A mapped device that does not exist fails only at open time, and the port stays closed.
    EXPECT_EQ(NumeroDeError([&] { com.SetPortOpen(true); }), kErrComPuertoNoValido);
    EXPECT_FALSE(com.PortOpen());
    EXPECT_EQ(NumeroDeError([&] { com.Output("x"); }), kErrComNoAbierto);
    // Port 0 is refused and the previous port number, 9, is kept.
    EXPECT_EQ(NumeroDeError([&] { com.SetCommPort(0); }), kErrComPuertoNoValido);
    EXPECT_EQ(com.CommPort(), 9);
    com.Settings = QStringLiteral("9600,x,8,1");
    test::ParSerie par(carpeta.File("com7"));
    ASSERT_TRUE(par.Listo()) << par.Error().toStdString();
    Mapea(7, carpeta.File("com7"));
    com.SetCommPort(7);
    // A parity letter of "x" is accepted when set and refused with kErrInvalidPropertyValue only
    // on opening.
    EXPECT_EQ(NumeroDeError([&] { com.SetPortOpen(true); }), kErrInvalidPropertyValue);
    EXPECT_FALSE(com.PortOpen());
}

}  // namespace
}  // namespace qz
