// The shared error dialog, QZERR.LOG, AUX_ERR and EVENTVS.LOG.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QFileInfo>

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <functional>
#include <ostream>

#include "common/EntornoPrevio.h"
#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "platform/data/Clock.h"
#include "platform/data/SqliteErrorMap.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsEstacion.h"
#include "platform/services/ClsUtil.h"
#include "startup/ErrorLog.h"
#include "startup/Formatos.h"
#include "startup/SentenciasSQL.h"

namespace qz {
namespace {

using test::ScopedDialogs;

// Returns the whole file decoded as UTF-8, or an empty string when the file cannot be opened, so a
// log that was never written compares equal to "".
QString LeeArchivo(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// TEMP points at a fresh folder and the clock stands still. EVENTVS.LOG is
// the program folder's, one file for every test process: they take turns.
class ErrorLogTest : public ::testing::Test {
protected:
    // The lock is taken first, so the shared EVENTVS.LOG is touched by one test process at a time.
    // TEMP is then pointed at this test's folder, so QZERR.LOG lands where Log() reads it, and the
    // frozen clock makes every timestamp the fixed "03-05-2024 14:07:09" the expected lines spell
    // out.
    void SetUp() override {
        ASSERT_TRUE(eventos_.lock());
        qputenv("TEMP", carpeta.Path().toLocal8Bit());
        SetClock([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); });
    }
    // An empty function restores the real clock; without this, tests that run later would see the
    // frozen time.
    void TearDown() override { SetClock({}); }
    QString Log() const { return LeeArchivo(carpeta.File(QStringLiteral("QZERR.LOG"))); }

    // The lock sits on a sibling file, not on EVENTVS.LOG itself, and lasts as long as the
    // fixture.
    QLockFile eventos_{CarpetaPrograma() + QStringLiteral("EVENTVS.LOG.prueba")};
    test::EntornoPrevio temp_{"TEMP"}, runtime_{"XDG_RUNTIME_DIR"};
    test::TempFolder carpeta;
};

// A button code paired with the caption word the log writes after "Respondió :".
struct Respuesta {
    int boton;
    const char* palabra;
};

// Each pass answers with a different button; the dialog must show the error text with its trailing
// blank cut and the title built as source, routine and the operator warning, and keep the style it
// was given. The log gains one CRLF-ended line per answer, so after seven passes it holds seven
// lines in order.
TEST_F(ErrorLogTest, MensajeErrorShowsTheErrorAndLogsEachAnswerWithItsButtonsCaption) {
    const Respuesta casos[] = {
        {vbOK, "Aceptar"},    {vbCancel, "Cancelar"}, {vbAbort, "Anular"}, {vbRetry, "Reintentar"},
        {vbIgnore, "Omitir"}, {vbYes, "Sí"},          {vbNo, "No"}};
    QString esperado;
    for (const auto& caso : casos) {
        // A fresh ScopedDialogs per pass keeps Shown() limited to this pass's single box.
        ScopedDialogs dialogs;
        dialogs->ExpectMsgBox(caso.boton);
        EXPECT_EQ(
            MensajeError(VbError(5, QStringLiteral("bad "), QStringLiteral("S")), 18, QStringLiteral("Cfg")),
            caso.boton);
        ASSERT_EQ(dialogs->Shown().size(), 1u);
        EXPECT_EQ(dialogs->Shown()[0].text, QStringLiteral("Ha ocurrido el Siguiente Error (5) bad"));
        EXPECT_EQ(dialogs->Shown()[0].title, QStringLiteral("S - Cfg Aviso al operador!!! "));
        EXPECT_EQ(dialogs->Shown()[0].style, 18);
        esperado += QStringLiteral(
                        "03-05-2024 14:07:09 Rutina: - Cfg Mensaje Ha ocurrido el Siguiente Error (5) bad "
                        "Respondió : ") +
                    QString::fromUtf8(caso.palabra) + kCrLf;
    }
    EXPECT_EQ(Log(), esperado);
}

// Without a routine, the title starts with the source alone, and the log line has "Rutina:"
// followed by two blanks. The negative error number is printed with its sign.
TEST_F(ErrorLogTest, WithoutRoutineTheTitleIsTheSourceAndTheLogHasTwoBlanks) {
    ScopedDialogs dialogs;
    dialogs->ExpectMsgBox(vbAbort);
    EXPECT_EQ(MensajeError(VbError(-2147217900, QStringLiteral("Sintaxis"), QStringLiteral("Proveedor"))),
              vbAbort);
    EXPECT_EQ(dialogs->Shown()[0].title, QStringLiteral("Proveedor Aviso al operador!!! "));
    EXPECT_EQ(Log(), QStringLiteral(
                         "03-05-2024 14:07:09 Rutina:  Mensaje Ha ocurrido el Siguiente Error (-2147217900) "
                         "Sintaxis Respondió : Anular") +
                         kCrLf);
}

// With routine "Graba  ", the title shows three blanks before the warning (two from the routine,
// one separator), while the log trims the routine to "Graba".
TEST_F(ErrorLogTest, TheLogCutsTrailingBlanksOfTheRoutineTheTitleKeepsThem) {
    ScopedDialogs dialogs;
    dialogs->ExpectMsgBox(vbIgnore);
    MensajeError(VbError(9, QStringLiteral("x"), QStringLiteral("S")), 18, QStringLiteral("Graba  "));
    EXPECT_EQ(dialogs->Shown()[0].title, QStringLiteral("S - Graba   Aviso al operador!!! "));
    EXPECT_TRUE(Log().contains(QStringLiteral("Rutina: - Graba Mensaje")));
}

// Error 0 returns 0 at once: no box is shown, which the scripted dialogs would reject, and no log
// file is created.
TEST_F(ErrorLogTest, ErrorZeroShowsAndWritesNothing) {
    ScopedDialogs dialogs;  // fails on any box
    EXPECT_EQ(
        MensajeError(VbError(0, QStringLiteral("nada"), QStringLiteral("S")), 18, QStringLiteral("Cfg")), 0);
    EXPECT_FALSE(QFile::exists(carpeta.File(QStringLiteral("QZERR.LOG"))));
}

// TEMP names a folder that does not exist, so the line cannot be written, yet the answer the user
// gave still comes back.
TEST_F(ErrorLogTest, AnUnwritableLogStillReturnsTheAnswer) {
    qputenv("TEMP", carpeta.File(QStringLiteral("no/existe")).toLocal8Bit());
    ScopedDialogs dialogs;
    dialogs->ExpectMsgBox(vbRetry);
    EXPECT_EQ(MensajeError(VbError(5, QStringLiteral("bad"), QStringLiteral("S"))), vbRetry);
}

// A TEMP ending in '/' must not give a doubled separator. A TEMP of blanks counts as unset, and
// the station's temporary folder is used instead; the final read from carpeta relies on that
// folder following XDG_RUNTIME_DIR.
TEST_F(ErrorLogTest, TheLogFolderIsTempElseTheStationsAndJoinsWithOneSeparator) {
    qputenv("TEMP", (carpeta.Path() + QLatin1Char('/')).toLocal8Bit());
    EXPECT_EQ(RutaQzErr(), carpeta.Path() + QStringLiteral("/QZERR.LOG"));
    qputenv("TEMP", "  ");
    qputenv("XDG_RUNTIME_DIR", carpeta.Path().toLocal8Bit());
    EXPECT_EQ(RutaQzErr(), gEstacion().CarpetaTemporal() + QStringLiteral("QZERR.LOG"));
    ScopedDialogs dialogs;
    dialogs->ExpectMsgBox(vbIgnore);
    MensajeError(VbError(5, QStringLiteral("bad"), QStringLiteral("S")));
    EXPECT_TRUE(Log().endsWith(QStringLiteral("Respondió : Omitir\r\n")));
}

// Values of Password, Pwd, Database Password and @Password keys become ***, in any letter case. A
// value may be quoted with " or ', or wrapped in braces where }} stands for a literal }; the whole
// quoted span goes, separators and all. An unclosed brace takes the rest of the text. Blanks
// before the ';' are dropped, so " abc ;" turns into "***;". Words such as "Passwords:" or "pwd
// incorrecta", where no '=' or value follows the key form, stay untouched.
TEST(QuitaPasswordTest, RemovesEveryPasswordValueByItsSyntaxOnly) {
    const struct {
        const char *texto, *esperado;
    } casos[] = {
        {"Provider=SQLOLEDB.1;Data Source=s;User ID=u;Password=se cr=et;",
         "Provider=SQLOLEDB.1;Data Source=s;User ID=u;Password=***;"},
        {"password=abc", "password=***"},
        {"User Id=u; PASSWORD = abc ; Data Source=x", "User Id=u; PASSWORD = ***; Data Source=x"},
        {"Pwd=abc;Server=x", "Pwd=***;Server=x"},
        {"Jet OLEDB:Database Password=x;Mode=1", "Jet OLEDB:Database Password=***;Mode=1"},
        {"Password=\"a;b\"\"c\";Data Source=x", "Password=***;Data Source=x"},
        {"Password='a;b';X=1", "Password=***;X=1"},
        {"DRIVER={FreeTDS};SERVER=s;UID=u;PWD={a;b}}c};TDS_Version=7.4",
         "DRIVER={FreeTDS};SERVER=s;UID=u;PWD=***;TDS_Version=7.4"},
        {"pwd={sin cierre;x", "pwd=***"},
        {"PWD=a;UID=u;Password=b", "PWD=***;UID=u;Password=***"},
        {" ; @server=s; @usuario=u; @Password=se=cre{to; @ParametroAdicional=; ",
         " ; @server=s; @usuario=u; @Password=***; @ParametroAdicional=; "},
        {"@PASSWORD = clave;@Caja=1;", "@PASSWORD = ***;@Caja=1;"},
        {"@password clave", "@password ***"},
        {"Adaptive Server is unavailable por el usuario", "Adaptive Server is unavailable por el usuario"},
        {"Passwords: 3, pwd incorrecta", "Passwords: 3, pwd incorrecta"},
        {"", ""},
    };
    // The raw input is streamed so that a failing case names itself.
    for (const auto& c : casos)
        EXPECT_EQ(QuitaPassword(QString::fromUtf8(c.texto)), QString::fromUtf8(c.esperado)) << c.texto;
}

// The provider text carries a braced PWD value with an escaped }, and the QZERR.LOG line must hold
// only ***. The second half checks that EVENTVS.LOG is redacted as well, while a short value next
// to "por el usuario" leaves the rest of the text intact.
TEST_F(ErrorLogTest, NoLogLineCarriesAPasswordAndShortOnesGarbleNothing) {
    ScopedDialogs dialogs;
    dialogs->ExpectMsgBox(vbAbort);
    MensajeError(VbError(5, QStringLiteral("Adaptive Server: DRIVER={X};UID=u;PWD={p;a}}s};APP=qz"),
                         QStringLiteral("S")));
    EXPECT_EQ(Log(), QStringLiteral("03-05-2024 14:07:09 Rutina:  Mensaje Ha ocurrido el Siguiente Error (5) "
                                    "Adaptive Server: DRIVER={X};UID=u;PWD=***;APP=qz Respondió : Anular") +
                         kCrLf);
    // The shared file is removed before and after, so it holds only this test's line; the lock
    // taken in SetUp keeps other processes from writing in between.
    const QString ruta = CarpetaPrograma() + QStringLiteral("EVENTVS.LOG");
    QFile::remove(ruta);
    GrabaEventoLog(QStringLiteral("por el usuario; @Password=p;"));
    EXPECT_TRUE(LeeArchivo(ruta).endsWith(QStringLiteral("\tpor el usuario; @Password=***;\r\n")))
        << LeeArchivo(ruta).toStdString();
    QFile::remove(ruta);
}

// Both logs must be created readable and writable by their owner only. The second pass finds them
// widened to group and other access and must narrow them again when it appends.
TEST_F(ErrorLogTest, TheLogsAreTheirOwnersAloneAndWiderOnesAreTightened) {
    // The mask keeps only the owner, group and other bits, because Qt's permissions also report
    // the current user's flags, which would make the comparison differ.
    const auto permisos = [](const QString& ruta) {
        constexpr auto todos = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                               QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                               QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        return QFile::permissions(ruta) & todos;
    };
    const QFileDevice::Permissions soloDueno = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QStringList rutas{carpeta.File(QStringLiteral("QZERR.LOG")),
                            CarpetaPrograma() + QStringLiteral("EVENTVS.LOG")};
    QFile::remove(rutas[1]);
    ScopedDialogs dialogs;
    dialogs->ExpectMsgBox(vbIgnore).ExpectMsgBox(vbIgnore);
    // The first pass creates the files; the second meets the permissions widened at the end of the
    // first.
    for (const char* vez : {"nuevo", "abierto por todos"}) {
        MensajeError(VbError(5, QStringLiteral("bad"), QStringLiteral("S")));
        GrabaEventoLog(QStringLiteral("evento"));
        for (const QString& ruta : rutas) {
            EXPECT_EQ(permisos(ruta), soloDueno) << vez << " " << ruta.toStdString();
            QFile::setPermissions(
                ruta, soloDueno | QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther);
        }
    }
    // Two answers in one log show the second pass appended to the widened file rather than
    // replacing it.
    EXPECT_EQ(Log().count(QStringLiteral("Omitir")), 2);
    QFile::remove(rutas[1]);
}

// An installation's shared log belongs to whoever wrote it first: the others
// still add their lines and leave its rights alone (only its owner may change them).
TEST_F(ErrorLogTest, ALogAnotherUserOwnsStillGetsTheLine) {
    // Only root can hand a file to another user, so the test is skipped otherwise.
    if (geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
    const QString ruta = carpeta.File(QStringLiteral("QZERR.LOG"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QFileDevice::Permissions abiertos = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                              QFileDevice::ReadOther | QFileDevice::WriteOther;
    ASSERT_TRUE(QFile::setPermissions(ruta, abiertos));
    // Hands the file to uid and gid 65534, so the test process, although root, is no longer its
    // owner.
    ASSERT_EQ(chown(ruta.toLocal8Bit().constData(), 65534, 65534), 0);
    ScopedDialogs dialogs;
    dialogs->ExpectMsgBox(vbIgnore);
    MensajeError(VbError(5, QStringLiteral("bad"), QStringLiteral("S")));
    // The answer's line is still appended, and the owner stays unchanged.
    EXPECT_EQ(Log().count(QStringLiteral("Omitir")), 1);
    EXPECT_EQ(QFileInfo(ruta).ownerId(), 65534u);
    // Left as its owner set it (a user who is not root could not change it).
    EXPECT_TRUE(QFile::permissions(ruta).testFlag(QFileDevice::WriteOther));
}

// Every program logs each answer alike, whichever component shows the dialog.
TEST_F(ErrorLogTest, TheComponentsErrorDialogsShowTheSameTextsAndLogEachAnswer) {
    // One error goes through both components' handlers; each box gets its own scripted answer,
    // retry first and then ignore.
    const VbError error(5, QStringLiteral("bad"), QStringLiteral("S"));
    ScopedDialogs dialogs;
    dialogs->ExpectMsgBox(vbRetry).ExpectMsgBox(vbIgnore);
    EXPECT_EQ(gUtil().ManejaError(error, 18, QStringLiteral("Form_Load")), vbRetry);
    EXPECT_EQ(gConexion().ControlaError(error, 18, QStringLiteral("Obtener")), vbIgnore);
    EXPECT_EQ(dialogs->Shown()[0].text, QStringLiteral("Ha ocurrido el Siguiente Error (5) bad"));
    EXPECT_EQ(dialogs->Shown()[0].title, QStringLiteral("S - Form_Load Aviso al operador!!! "));
    EXPECT_EQ(dialogs->Shown()[1].title, QStringLiteral("S - Obtener Aviso al operador!!! "));
    QFile log(carpeta.File(QStringLiteral("QZERR.LOG")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Skipping empty parts drops the piece after the final CRLF, so a two-line log gives exactly
    // two entries.
    const QStringList lineas =
        QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lineas.size(), 2);
    EXPECT_TRUE(lineas[0].contains(
        QStringLiteral("Rutina: - Form_Load Mensaje Ha ocurrido el Siguiente Error (5) bad")));
    EXPECT_TRUE(lineas[1].contains(QStringLiteral("Rutina: - Obtener")));
}

// Adds the program database so that the global connection has an ADO error collection;
// ErrorProveedor appends one provider item, with the statement-refused number and the given native
// code, for MensajeErrorAdo to inspect.
class MensajeErrorAdoTest : public ErrorLogTest {
protected:
    test::ProgramDb db;
    ado::Errors& Errores() { return gConexion().Conexion()->errors(); }
    void ErrorProveedor(long nativo, const QString& descripcion) {
        ado::ErrorItem item;
        item.Number = kErrStatementRefused;
        item.NativeError = nativo;
        item.Description = descripcion;
        Errores().Add(item);
    }
};

// The conversion explanation, with blank lines between its options, ends with the field name the
// caller passes.
const QString kMensajeConversion = QStringLiteral(
    "Verifique las siguientes opciones: \r\n\r\n1) Ha ingresado letras donde debe ingresar numeros\r\n\r\n"
    "2) Debe ingresar una fecha y el formato es incorrecto\r\n\r\nEn el campo: Precio");

// A wrong-type error shows the conversion box with style 16 and returns 0, and the provider item
// already in the collection is left there, so Count stays 1.
TEST_F(MensajeErrorAdoTest, ConversionErrorExplainsAndKeepsTheProvidersErrors) {
    ErrorProveedor(2627, QStringLiteral("dup"));
    ScopedDialogs dialogs;
    dialogs->ExpectMsgBox(vbOK);
    EXPECT_EQ(MensajeErrorAdo(VbError(kErrWrongType, QStringLiteral("tipo"), QStringLiteral("S")),
                              QStringLiteral("Precio")),
              0);
    EXPECT_EQ(dialogs->Shown()[0].text, kMensajeConversion);
    EXPECT_EQ(dialogs->Shown()[0].title, QStringLiteral("Error en conversion de datos"));
    EXPECT_EQ(dialogs->Shown()[0].style, 16);
    EXPECT_EQ(Errores().Count(), 1);
}

// The native code picks the box: 1010 gives the conversion text (its title ends in a blank), 515
// gives the no-nulls title, and 2627 gives the duplicate-key title with a note that the save was
// cancelled. A second item with native 0 comes after each, and the shown text still names the
// first item; in every case the collection ends up empty.
TEST_F(MensajeErrorAdoTest, ProviderErrorsGetTheirOwnMessageAndAreCleared) {
    struct Caso {
        long nativo;
        QString texto, titulo;
    };
    const Caso casos[] = {
        {1010, kMensajeConversion, QStringLiteral("Error en conversion de datos ")},
        {515, QStringLiteral("Descripcion del Error: 515 - nulo"),
         QStringLiteral("Error en conversion de datos - NULOS NO PERMITIDO")},
        {2627,
         QStringLiteral(
             "Descripcion del Error: 2627 - nulo\r\n\r\nLa grabacion se ha cancelado... Cambie el campo "
             "principal e intente grabar nuevamente"),
         QStringLiteral("Clave Duplicada")},
    };
    for (const auto& caso : casos) {
        ErrorProveedor(caso.nativo, QStringLiteral("nulo"));
        ErrorProveedor(0, QStringLiteral("aviso de cierre"));
        ScopedDialogs dialogs;
        dialogs->ExpectMsgBox(vbOK);
        EXPECT_EQ(MensajeErrorAdo(VbError(kErrStatementRefused, QStringLiteral("x"), QStringLiteral("S")),
                                  QStringLiteral("Precio")),
                  0);
        EXPECT_EQ(dialogs->Shown()[0].text, caso.texto);
        EXPECT_EQ(dialogs->Shown()[0].title, caso.titulo);
        EXPECT_EQ(dialogs->Shown()[0].style, 16);
        EXPECT_EQ(Errores().Count(), 0);
    }
    // Each is an error box: a line apiece, its title where the routine goes.
    const QStringList lineas = Log().split(kCrLf, Qt::SkipEmptyParts);
    ASSERT_EQ(lineas.size(), 3);
    // Titles are trimmed before the comparison, because the 1010 title's trailing blank does not
    // appear in the log line.
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        EXPECT_TRUE(lineas[i].contains(QStringLiteral("Rutina: - ") + casos[i].titulo.trimmed() +
                                       QStringLiteral(" Mensaje ")))
            << lineas[i].toStdString();
        EXPECT_TRUE(lineas[i].endsWith(QStringLiteral("Respondió : Aceptar"))) << lineas[i].toStdString();
    }
}

// The second identical insert must throw VbError; the very error caught is then passed on, and the
// box must open with native code 2627.
TEST_F(MensajeErrorAdoTest, ARealDuplicateKeyReadsAsDuplicate) {
    const QString alta = QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE) VALUES ('ana')");
    gConexion().EjecutarSQL(alta);
    try {
        gConexion().EjecutarSQL(alta);
        FAIL() << "a duplicate key went in";
    } catch (const VbError& e) {
        ScopedDialogs dialogs;
        dialogs->ExpectMsgBox(vbOK, QStringLiteral("Descripcion del Error: 2627 - "));
        EXPECT_EQ(MensajeErrorAdo(e, QStringLiteral("NOMBRE")), 0);
        EXPECT_EQ(dialogs->Shown()[0].title, QStringLiteral("Clave Duplicada"));
    }
}

// Native 547 is none of the special codes, so the generic dialog opens under the routine
// "Actualizar Datos". Abort, retry and ignore come back as 3, 4 and 5, and every other button as
// 0.
TEST_F(MensajeErrorAdoTest, OtherErrorsGoToTheErrorDialogAndOnlyThreeFourFiveComeBack) {
    const std::pair<int, int> casos[] = {{vbAbort, 3}, {vbRetry, 4},  {vbIgnore, 5},
                                         {vbOK, 0},    {vbCancel, 0}, {vbNo, 0}};
    for (const auto& [boton, respuesta] : casos) {
        ErrorProveedor(547, QStringLiteral("restriccion"));
        ScopedDialogs dialogs;
        dialogs->ExpectMsgBox(boton);
        EXPECT_EQ(
            MensajeErrorAdo(VbError(kErrStatementRefused, QStringLiteral("conflicto"), QStringLiteral("S")),
                            QStringLiteral("Precio")),
            respuesta);
        EXPECT_EQ(dialogs->Shown()[0].title, QStringLiteral("S - Actualizar Datos Aviso al operador!!! "));
        // Cleared here so each pass starts with a single provider item.
        Errores().Clear();
    }
    EXPECT_TRUE(
        Log().contains(QStringLiteral("Rutina: - Actualizar Datos Mensaje Ha ocurrido el Siguiente Error")));
}

// A lock another station kept past the wait: the box of every save,
// "Reintentar" (4, the save runs again) or "Cancelar" (0, it leaves), each
// answer logged with its word.
TEST_F(MensajeErrorAdoTest, TheLockTimeOutAsksReintentarOrCancelar) {
    // Retry maps to 4 and cancel to 0, and every other button is out of the box's choices.
    const std::pair<int, int> casos[] = {{vbRetry, 4}, {vbCancel, 0}};
    for (const auto& [boton, respuesta] : casos) {
        ErrorProveedor(ado::kNativeLockTimeout, ado::LockTimeoutMessage());
        ScopedDialogs dialogs;
        dialogs->ExpectMsgBox(boton, QStringLiteral("ocupada por otro puesto"));
        EXPECT_EQ(MensajeErrorAdo(VbError(kErrStatementRefused, ado::LockTimeoutMessage(),
                                          QStringLiteral("S"), ado::kNativeLockTimeout),
                                  QStringLiteral("Modelo")),
                  respuesta);
        // The low three bits of a MsgBox style carry the button set, so masking with 7 isolates it
        // from the icon bits.
        EXPECT_EQ(dialogs->Shown()[0].style & 7, vbRetryCancel);
        Errores().Clear();
    }
    const QString log = Log();
    EXPECT_TRUE(
        log.contains(QStringLiteral("Rutina: - Actualizar Datos Mensaje La base de datos está ocupada")));
    EXPECT_TRUE(log.contains(QStringLiteral("Respondió : Reintentar")));
    EXPECT_TRUE(log.contains(QStringLiteral("Respondió : Cancelar")));
}

class GrabaAuxErrTest : public ErrorLogTest {
protected:
    test::ProgramDb db;
};

TEST_F(GrabaAuxErrTest, AddsOneRowCuttingTheTextTo250AndNamingTheProgram) {
    const QString texto = QString(300, QLatin1Char('e'));
    const QString sql =
        QStringLiteral("UPDATE X SET A = '") + QString(1000, QLatin1Char('s')) + QStringLiteral("'");
    QString proceso = QStringLiteral("  ");
    GrabaAuxErr(sql, proceso, 2627, texto);
    EXPECT_EQ(proceso, NombreEjecutable());
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(QStringLiteral("SELECT * FROM AUX_ERR"), rs);
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Fields(QStringLiteral("Proceso")).Text(), NombreEjecutable());
    // The date field matches Now() only because the clock is frozen for the whole test.
    EXPECT_EQ(rs->Fields(QStringLiteral("Fecha")).Text(), FormateaFecha(Now(), FormatoFechaHora()));
    EXPECT_EQ(rs->Fields(QStringLiteral("Error")).Value().toLongLong(), 2627);
    EXPECT_EQ(rs->Fields(QStringLiteral("Descripcion")).Text(), texto.left(250));
    EXPECT_EQ(rs->Fields(QStringLiteral("SQL")).Text(), sql);
    EXPECT_EQ(rs->Fields(QStringLiteral("PC")).Text(), gEstacion().NombreMaquina());
    EXPECT_EQ(rs->Fields(QStringLiteral("Usuario")).Text(), QStringLiteral("tester"));

    // A process name that is not blank is kept, both in the variable and in the row.
    QString otro = QStringLiteral("Guion");
    GrabaAuxErr(QStringLiteral("x"), otro, 1, QStringLiteral("y"));
    EXPECT_EQ(otro, QStringLiteral("Guion"));
    gConexion().AbrirRecordsetSQL(QStringLiteral("SELECT Proceso FROM AUX_ERR WHERE Error = 1"), rs);
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Fields(0).Text(), QStringLiteral("Guion"));
}

TEST_F(GrabaAuxErrTest, WithoutATableOrConnectionNothingDisturbsTheCaller) {
    // The scripted dialogs reject any box, so a dialog here would fail the test just as an
    // exception would.
    ScopedDialogs dialogs;  // fails on any box
    gConexion().EjecutarSQL(QStringLiteral("DROP TABLE AUX_ERR"));
    QString proceso;
    EXPECT_NO_THROW(GrabaAuxErr(QStringLiteral("x"), proceso, 1, QStringLiteral("y")));
    gConexion().Desconectar();
    EXPECT_NO_THROW(GrabaAuxErr(QStringLiteral("x"), proceso, 1, QStringLiteral("y")));
}

// Each call appends a line of time, tab, executable name, tab, text and CRLF, in call order.
TEST_F(ErrorLogTest, GrabaEventoLogAppendsOneLinePerEventInTheProgramFolder) {
    const QString ruta = CarpetaPrograma() + QStringLiteral("EVENTVS.LOG");
    QFile::remove(ruta);
    GrabaEventoLog(QStringLiteral("SELECT * FROM V_MA_MANTENIMIENTOS"));
    GrabaEventoLog(QStringLiteral("segundo"));
    const QString fecha = FormateaFecha(Now(), FormatoFechaHora());
    EXPECT_EQ(LeeArchivo(ruta), fecha + QLatin1Char('\t') + NombreEjecutable() +
                                    QStringLiteral("\tSELECT * FROM V_MA_MANTENIMIENTOS\r\n") + fecha +
                                    QLatin1Char('\t') + NombreEjecutable() + QStringLiteral("\tsegundo\r\n"));
    QFile::remove(ruta);
}

// Every box with the stop icon is an error box: whichever road shows it, its
// answer is a line of QZERR.LOG with the caption of the button pressed, on one
// line; a box without that icon is no error and leaves no line.
struct CajaDeError {
    // Test name, a function that raises one box, the button that answers it, and the expected log
    // line.
    const char* nombre;
    std::function<void()> muestra;
    int boton;
    const char* linea;  // what the line holds after the time
};

// Gives googletest the case's name to print instead of the struct's raw bytes.
void PrintTo(const CajaDeError& c, std::ostream* os) {
    *os << c.nombre;
}

// The program database is needed for the paths that run SQL or read the ADO error collection.
class CajasDeErrorTest : public ErrorLogTest, public ::testing::WithParamInterface<CajaDeError> {
protected:
    test::ProgramDb db;
};

// AllAnswered confirms the scripted box was really shown. The log must then hold a single line,
// with the CRLFs of a multi-line text folded into single spaces: "Falló\r\nla copia" is logged as
// "Falló la copia".
TEST_P(CajasDeErrorTest, TheAnswerIsALineWithThePressedCaption) {
    ScopedDialogs dialogs;
    dialogs->ExpectMsgBox(GetParam().boton);
    GetParam().muestra();
    ASSERT_TRUE(dialogs->AllAnswered());
    EXPECT_EQ(Log(), QStringLiteral("03-05-2024 14:07:09 ") + QString::fromUtf8(GetParam().linea) + kCrLf);
}

// The name generator uses each case's nombre, so those names must stay unique and valid as
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Caminos, CajasDeErrorTest,
    ::testing::Values(
        // The save's conversion message (a value of the wrong type for its column).
        CajaDeError{"Conversion",
                    [] {
                        MensajeErrorAdo(VbError(kErrWrongType, QStringLiteral("tipo"), QStringLiteral("S")),
                                        QStringLiteral("FECHA/FechaRealFin"));
                    },
                    vbOK,
                    "Rutina: - Error en conversion de datos Mensaje Verifique las siguientes opciones: 1) Ha "
                    "ingresado letras donde debe ingresar numeros 2) Debe ingresar una fecha y el formato es "
                    "incorrecto En el campo: FECHA/FechaRealFin Respondió : Aceptar"},
        // A script the database refused: a text that is no date for a date column.
        CajaDeError{
            "GuionRechazado",
            [] {
                bool fallo = false;
                long nativo = 0;
                QString guion, texto;
                GActualizarDatoScript({QStringLiteral("INSERT INTO V_MV_DIARIOS (IDDIARIO,TC,IDCOMPROBANTE,"
                                                      "FECHA) VALUES (1,'OT','X','no es fecha')")},
                                      fallo, nativo, false, false, guion, texto, true);
                // The native code 241 is the one whose message appears in this case's expected
                // line.
                EXPECT_EQ(nativo, 241);
            },
            vbOK,
            "Rutina: - Aviso al Operador! Mensaje 241 : Conversion failed when converting date and/or "
            "time from character string. Respondió : Aceptar"},
        // The error dialog's abort button.
        CajaDeError{
            "DialogoDeError",
            [] {
                gUtil().ManejaError(
                    VbError(13, QStringLiteral("No coinciden los tipos"), QStringLiteral("S")), 18,
                    QStringLiteral("GrabarNovedad"));
            },
            vbAbort,
            "Rutina: - GrabarNovedad Mensaje Ha ocurrido el Siguiente Error (13) No coinciden los tipos "
            "Respondió : Anular"},
        // Any other box with the stop icon, answered with its second button.
        CajaDeError{"IconoDeParada",
                    [] {
                        // The stop icon combined with retry and cancel buttons is enough to make
                        // this an error box; the second button, cancel, answers it.
                        MsgBox(QStringLiteral("Falló\r\nla copia"), vbCritical | vbRetryCancel,
                               QStringLiteral("Copia"));
                    },
                    vbCancel, "Rutina: - Copia Mensaje Falló la copia Respondió : Cancelar"}),
    [](const ::testing::TestParamInfo<CajaDeError>& info) { return std::string(info.param.nombre); });

TEST_F(ErrorLogTest, ABoxWithoutTheStopIconLeavesNoLine) {
    // An information box and a yes/no question are both answered, and no QZERR.LOG may appear.
    ScopedDialogs dialogs;
    dialogs->ExpectMsgBox(vbOK).ExpectMsgBox(vbYes);
    MsgBox(QStringLiteral("Grabado"), vbInformation, QStringLiteral("Aviso"));
    MsgBox(QStringLiteral("¿Borra?"), vbYesNo | vbQuestion, QStringLiteral("Aviso"));
    EXPECT_FALSE(QFile::exists(carpeta.File(QStringLiteral("QZERR.LOG"))));
}

}  // namespace
}  // namespace qz
