// The launcher: the parameter string it writes, the program it picks, a real
// start of a small test program and the answers to a failed start.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include "common/EntornoPrevio.h"
#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "platform/services/ClsConexion.h"
#include "startup/CadenaParametros.h"
#include "startup/ErrorLog.h"
#include "startup/Globales.h"
#include "startup/MenuExes.h"

using namespace qz;
using namespace qz::test;

namespace {

// Fixture that puts known values into the global connection, gUsuario and gCaja so the parameter
// string is predictable, and puts the previous values back after each test.
class MenuExesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The six values are saved in a fixed order (server, database, user, password, gUsuario,
        // gCaja), and TearDown reads them back by the same index, so the two lists must stay in
        // step.
        guardado = {gConexion().Servidor,
                    gConexion().BaseDeDatos,
                    gConexion().Usuario,
                    gConexion().Password,
                    gUsuario,
                    gCaja};
        // The backslash in the server name must reach the parameter string unchanged, as
        // WritesTheParameterStringExactly expects.
        gConexion().Servidor = QStringLiteral("SRVQZ\\SQL2019");
        gConexion().BaseDeDatos = QStringLiteral("EMPRESA1");
        gConexion().Usuario = QStringLiteral("operador");
        gConexion().Password = QStringLiteral("Cl4ve.Secreta");
        gUsuario = QStringLiteral("ana");
        gCaja = QStringLiteral("2");
        qputenv("TEMP", carpeta.Path().toLocal8Bit());  // QZERR.LOG of the error dialog
    }
    // Restores in the order SetUp saved, so a test that clears gCaja or replaces the password does
    // not leak that value into the next test.
    void TearDown() override {
        gConexion().Servidor = guardado[0];
        gConexion().BaseDeDatos = guardado[1];
        gConexion().Usuario = guardado[2];
        gConexion().Password = guardado[3];
        gUsuario = guardado[4];
        gCaja = guardado[5];
    }
    EntornoPrevio temp{"TEMP"};
    TempFolder carpeta;
    QStringList guardado;
};

// Each item is written as "; @name=value", the QZMNT marker follows @ParametroAdicional, and the
// string closes with "@Caja=<value>;", with the spacing kept byte for byte.
TEST_F(MenuExesTest, WritesTheParameterStringExactly) {
    EXPECT_EQ(CadenaParametrosMenu(QStringLiteral("OT=15")),
              QStringLiteral(
                  " ; @server=SRVQZ\\SQL2019; @dbname=EMPRESA1; @usuario=operador; @Password=Cl4ve.Secreta; "
                  "@ParametroAdicional=OT=15; QZMNT ; @UsuarioLogeado = ana; @Caja=2;"));
    // With gCaja cleared and a null extra parameter, both items are still written with empty
    // values rather than dropped.
    gCaja.clear();
    const QString vacio = CadenaParametrosMenu(QString());
    EXPECT_TRUE(vacio.contains(QStringLiteral("; @ParametroAdicional=; QZMNT ;"))) << vacio.toStdString();
    EXPECT_TRUE(vacio.endsWith(QStringLiteral("; @Caja=;")));
}

// Round trip: the string built for the launched program, read back by LeeCadenaParametros, gives
// every value unchanged, including an extra parameter with spaces; Menu stays empty because the
// string carries no menu item.
TEST_F(MenuExesTest, StringReadsBackThroughTheStartUpReader) {
    const ParametrosSesion p =
        LeeCadenaParametros(CadenaParametrosMenu(QStringLiteral("ABRIR 0001A00000015")));
    EXPECT_EQ(p.Servidor, QStringLiteral("SRVQZ\\SQL2019"));
    EXPECT_EQ(p.BaseDeDatos, QStringLiteral("EMPRESA1"));
    EXPECT_EQ(p.Usuario, QStringLiteral("operador"));
    EXPECT_EQ(p.Password, QStringLiteral("Cl4ve.Secreta"));
    EXPECT_EQ(p.ParametroAdicional, QStringLiteral("ABRIR 0001A00000015"));
    EXPECT_EQ(p.UsuarioLogeado, QStringLiteral("ana"));
    EXPECT_EQ(p.Caja, QStringLiteral("2"));
    EXPECT_EQ(p.Menu, QString());
}

// ProgramaDelComando drops a leading "SHELL:" in any case; a bare name is joined onto the folder
// (for example "SHELL:agenda" with "/opt/qz/" gives "/opt/qz/agenda"), while a Unix or Windows
// absolute path is used as given.
TEST(ProgramaDelComandoTest, PrefixAndFolder) {
    const QString carpeta = QStringLiteral("/opt/qz/");
    struct Caso {
        const char* comando;
        const char* programa;
    };
    // "MISHELLPROG" contains SHELL but not as a leading "SHELL:" prefix, so the whole name is
    // joined onto the folder.
    const Caso casos[] = {
        {"SHELL:agenda", "/opt/qz/agenda"},
        {"shell:agenda", "/opt/qz/agenda"},
        {"agenda", "/opt/qz/agenda"},
        {"SHELL:/usr/local/bin/ordenes", "/usr/local/bin/ordenes"},
        {"SHELL:C:\\Suite\\ordenes.exe", "C:\\Suite\\ordenes.exe"},
        {"/usr/local/bin/ordenes",
         "/usr/local/bin/ordenes"},  // a path without the prefix keeps every character
        {"MISHELLPROG", "/opt/qz/MISHELLPROG"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ProgramaDelComando(QString::fromLatin1(c.comando), carpeta),
                  QString::fromLatin1(c.programa))
            << c.comando;
}

// The file the test program writes: its arguments, each closed by a NUL byte.
QStringList ArgumentosRecibidos(const QString& archivo) {
    // Polls every 20 ms for up to 20000 ms, because the file only appears once the started program
    // has run.
    QDeadlineTimer limite(20000);
    while (!QFile::exists(archivo) && !limite.hasExpired()) QThread::msleep(20);
    QFile f(archivo);
    // A missing file gives a single marker item, so the comparison fails showing that text instead
    // of an empty list.
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("<sin archivo>")};
    QStringList args;
    // Splitting "a\0b\0" on NUL gives "a", "b" and a trailing empty piece, which the next line
    // drops.
    for (const QByteArray& parte : f.readAll().split('\0')) args << QString::fromUtf8(parte);
    args.removeLast();  // after the last NUL
    return args;
}

// Starts the real echo helper twice, by bare name and by absolute path next to the test binary;
// each run must give a non-zero task id and the whole parameter string as one single argument.
TEST_F(MenuExesTest, StartedProgramReceivesExactlyTheStringAsItsOneArgument) {
    ScopedDialogs dialogs;
    const QString salida = carpeta.File(QStringLiteral("args.bin"));
    // The echo helper is told through this variable where to write its arguments;
    // ArgumentosRecibidos reads that same file.
    qputenv("QZ_ECHO_ARGS_FILE", salida.toLocal8Bit());
    // Shell characters in a value are only text for the started program (";"
    // is left out: the parameter string cannot carry it, see below).
    const QString adicional =
        QStringLiteral("x\" & touch %1 && $(id) `id` | >").arg(carpeta.File(QStringLiteral("pwned")));
    for (const QString& comando :
         {QStringLiteral("SHELL:qz_echo_args"),
          QStringLiteral("SHELL:") +
              QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("qz_echo_args"))}) {
        // Removing the output file before each start keeps the second run from reading what the
        // first run wrote.
        QFile::remove(salida);
        std::int32_t idTarea = 0;
        MenuExes(comando, adicional, idTarea);
        EXPECT_NE(idTarea, 0) << comando.toStdString();
        EXPECT_EQ(ArgumentosRecibidos(salida), QStringList{CadenaParametrosMenu(adicional)})
            << comando.toStdString();
    }
    // The pwned file could only exist if the touch command inside the value had been run by a
    // shell.
    EXPECT_FALSE(QFile::exists(carpeta.File(QStringLiteral("pwned"))));
    // Unset so later tests that start the helper do not write into this test's folder.
    qunsetenv("QZ_ECHO_ARGS_FILE");
}

// A program that is there but cannot be started: a file without the right to run.
QString NoEjecutable(const TempFolder& carpeta) {
    const QString ruta = carpeta.File(QStringLiteral("no_ejecutable"));
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no es un programa\n");
    f.close();
    // Owner read and write only, with no execute bit, so the file exists but cannot be run, which
    // leads to the failed-start path rather than the not-installed one.
    QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return ruta;
}

// A value the parameter string cannot carry would reach the started program
// changed, or set another of its items: nothing starts and the user is told why.
TEST_F(MenuExesTest, AValueTheStringCannotCarryStartsNothing) {
    ScopedDialogs dialogs;
    const QString salida = carpeta.File(QStringLiteral("args.bin"));
    qputenv("QZ_ECHO_ARGS_FILE", salida.toLocal8Bit());
    // A ";" would end the password item early and let the rest be read as a separate
    // @UsuarioLogeado item; MenuExes refuses to start and the message names the item, not its
    // value.
    gConexion().Password = QStringLiteral("x; @UsuarioLogeado=sa");
    (*dialogs).ExpectMsgBox(vbOK,
                            QStringLiteral("No se puede abrir el programa: el valor de @Password no puede "
                                           "contener \";\" en la cadena de parámetros."));
    std::int32_t idTarea = 0;
    MenuExes(QStringLiteral("SHELL:qz_echo_args"), QString(), idTarea);
    EXPECT_EQ(idTarea, 0);
    gConexion().Password = QStringLiteral("Cl4ve.Secreta");
    (*dialogs).ExpectMsgBox(vbOK,
                            QStringLiteral("el valor de @ParametroAdicional no puede contener \"@Caja\""));
    // The lowercase "@caja" is refused as well, so the check on item names ignores case, while the
    // message spells it "@Caja".
    MenuExes(QStringLiteral("SHELL:qz_echo_args"), QStringLiteral("OT 12 @caja 9"), idTarea);
    EXPECT_EQ(idTarea, 0);
    // Neither refused call started the helper, so its output file was never written.
    EXPECT_FALSE(QFile::exists(salida));
    // The first message must not repeat the refused value.
    EXPECT_FALSE((*dialogs).Shown()[0].text.contains(QStringLiteral("UsuarioLogeado=sa")));
    qunsetenv("QZ_ECHO_ARGS_FILE");
}

// Retry starts the program again and it fails a second time; Abort then ends with no further box
// and the task id left at 0.
TEST_F(MenuExesTest, FailedStartRetriedThenAbortedLeavesSilently) {
    ScopedDialogs dialogs;
    (*dialogs).ExpectMsgBox(vbRetry).ExpectMsgBox(vbAbort);
    std::int32_t idTarea = 0;
    MenuExes(QStringLiteral("SHELL:") + NoEjecutable(carpeta), QString(), idTarea);
    EXPECT_EQ(idTarea, 0);
    const auto& shown = (*dialogs).Shown();
    ASSERT_EQ(shown.size(), 2u);
    for (const auto& box : shown) {
        EXPECT_TRUE(box.title.contains(QStringLiteral("MenuExes"))) << box.title.toStdString();
        // Style 18 is the abort/retry/ignore buttons (2) plus the critical icon (16).
        EXPECT_EQ(box.style, 18);
        // The failure text must not reveal the connection password carried in the parameter
        // string.
        EXPECT_FALSE(box.text.contains(QStringLiteral("Cl4ve.Secreta")));
    }
}

// Ignore gives up on the start and leads to a second box, critical and OK-only (16 + 0), whose two
// sentences are joined by a carriage return.
TEST_F(MenuExesTest, FailedStartIgnoredShowsNotImplemented) {
    ScopedDialogs dialogs;
    (*dialogs).ExpectMsgBox(vbIgnore).ExpectMsgBox(vbOK, QStringLiteral("Opcion no Implementada!"));
    std::int32_t idTarea = 0;
    MenuExes(QStringLiteral("SHELL:") + NoEjecutable(carpeta), QString(), idTarea);
    EXPECT_EQ(idTarea, 0);
    const auto& shown = (*dialogs).Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text,
              QStringLiteral("Opcion no Implementada!\rComuniquese con su proveedor de sistemas"));
    EXPECT_EQ(shown[1].style, 16);
    EXPECT_EQ(shown[1].title, QStringLiteral("Atención"));
}

// A program of the suite that is not installed is named in one plain box,
// under the running program's name, and nothing is started or retried.
TEST_F(MenuExesTest, AProgramNotInstalledIsNamedInOneBoxWithOK) {
    // Both a bare name (looked up in the program folder) and an absolute path to a missing file
    // count as not installed.
    for (const QString& comando :
         {QStringLiteral("shell:ordenes-trabajo"), QStringLiteral("SHELL:") + carpeta.File("cronograma")}) {
        ScopedDialogs dialogs;
        (*dialogs).ExpectMsgBox(vbOK);
        std::int32_t idTarea = 0;
        MenuExes(comando, QStringLiteral("@Opcion:frmmvotrabajo|"), idTarea);
        EXPECT_EQ(idTarea, 0);
        ASSERT_EQ((*dialogs).Shown().size(), 1u) << comando.toStdString();
        const ShownBox& caja = (*dialogs).Shown()[0];
        // The expected name is the last piece after "/" and then after ":", so
        // "shell:ordenes-trabajo" gives "ordenes-trabajo" and the folder path gives "cronograma".
        const QString nombre = comando.section(QLatin1Char('/'), -1).section(QLatin1Char(':'), -1);
        EXPECT_TRUE(caja.text.startsWith(QStringLiteral("El programa \"%1\" no está instalado.").arg(nombre)))
            << caja.text.toStdString();
        EXPECT_TRUE(caja.text.contains(QStringLiteral("no forman parte de este sistema")));
        // Only the low three button bits are checked, so the icon may vary but the buttons must be
        // OK alone.
        EXPECT_EQ(caja.style & 7, vbOKOnly);
        EXPECT_EQ(caja.title, NombreEjecutable());
    }
}

}  // namespace
