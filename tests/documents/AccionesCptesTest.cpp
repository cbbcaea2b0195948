// The action log of a document: the statement returned, or the row written.
#include <QFile>

#include "NumeracionFixture.h"
#include "common/EntornoPrevio.h"
#include "documents/ClsCmnCptes.h"
#include "platform/data/Clock.h"
#include "platform/services/ClsEstacion.h"
#include "startup/ErrorLog.h"
#include "startup/SentenciasSQL.h"

namespace qz::test {
namespace {

// The clock is fixed at 2026-12-12 10:30:05 and the user set to "ana", so written rows have a
// known time and user. The destructor clears the clock.
class ActualizaBuchonTest : public NumeracionTest {
protected:
    ActualizaBuchonTest() {
        SetClock([] { return QDateTime(QDate(2026, 12, 12), QTime(10, 30, 5)); });
        gUsuario = QStringLiteral("ana");
    }
    ~ActualizaBuchonTest() override { SetClock({}); }

    // Each action row becomes its six columns joined with "|", in ID order, for example
    // "OT|000100000123A|0|A|ana|0". With no rows, the list is empty.
    static QStringList Filas() {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(
            "SELECT TC,IDCOMPROBANTE,IDCOMPLEMENTO,TIPO_ACCION,USUARIO,NUMEROASIENTO FROM V_MV_CPTEACCIONES "
            "ORDER BY ID",
            rs);
        QStringList filas;
        for (; rs && !rs->EOF_(); rs->MoveNext()) {
            QStringList c;
            for (int i = 0; i < 6; ++i) c << rs->Fields(i).Value().toString();
            filas << c.join('|');
        }
        gConexion().CerrarRecordset(rs);
        return filas;
    }
    ClsCmnCptes cptes;
};

TEST_F(ActualizaBuchonTest, StatementIsReturnedByDefaultAndNothingIsWritten) {
    gCamposValores.push_back({"X", "1"});
    QString sql = "antes";
    // The last two arguments ask for the statement back in sql. gCamposValores is emptied even
    // though an entry was pushed first.
    cptes.ActualizaBuchon("OT", "000100000123A", "0", true, false, true, &sql);
    EXPECT_TRUE(gCamposValores.empty());
    cptes.ActualizaBuchon("OT", "000100000123A", "0", true, false);  // nothing visible
    EXPECT_TRUE(Filas().isEmpty());
    EXPECT_TRUE(gCamposValores.empty());
    // The statement returned, run by its caller, writes the row of the action.
    Exec(sql);
    // Alta gives action "A". Without an asiento argument, NUMEROASIENTO is 0.
    EXPECT_EQ(Filas(), QStringList{"OT|000100000123A|0|A|ana|0"});
    // FECHAHORA drops the seconds: the clock's 10:30:05 is stored as "12/12/26 10:30".
    EXPECT_EQ(Lee("SELECT FECHAHORA || '|' || PC || '|' || SYSTEMUSER AS C FROM V_MV_CPTEACCIONES", "C"),
              QStringList{"12/12/26 10:30|" + gEstacion().NombreMaquina() + "|" + NombreEjecutable()});
}

TEST_F(ActualizaBuchonTest, ExplicitFalseWritesTheRow) {
    struct Caso {
        bool alta, modificacion;
        const char* fila;
    };
    // Alta wins over modificacion ("A"), modificacion alone gives "M", and neither gives "B". The
    // TC " OT " is stored trimmed, and "12.5" lands in NUMEROASIENTO.
    const Caso casos[] = {{true, true, "OT|000100000123A|0|A|ana|12.5"},
                          {false, true, "OT|000100000123A|0|M|ana|12.5"},
                          {false, false, "OT|000100000123A|0|B|ana|12.5"}};
    QStringList esperadas;
    for (const Caso& c : casos) {
        QString sql = "sin tocar";
        cptes.ActualizaBuchon(" OT ", "000100000123A", "0", c.alta, c.modificacion, false, &sql, "12.5");
        // When false is passed for returning the statement, the pointer is left untouched and the
        // row is written at once.
        EXPECT_EQ(sql, "sin tocar");
        esperadas << c.fila;
    }
    EXPECT_EQ(Filas(), esperadas);
}

TEST_F(ActualizaBuchonTest, ApostrophesAreKeptAndABadComplementBuildsNothing) {
    // The apostrophe in the user name is stored as it is, not doubled or cut.
    gUsuario = QStringLiteral("o'neil");
    cptes.ActualizaBuchon("OT", "000100000123A", "2", false, true, false);
    EXPECT_EQ(Filas(), QStringList({"OT|000100000123A|2|M|o'neil|0"}));
    // An empty complement, one carrying SQL text, and one with a leading blank all yield an empty
    // statement and no row. Only the first row remains.
    for (const char* complemento : {"", "0) ; DELETE FROM V_MV_CPTE --", " 1"}) {
        QString sql = "antes";
        cptes.ActualizaBuchon("OT", "000100000124A", complemento, true, false, true, &sql);
        EXPECT_EQ(sql, "") << complemento;
        cptes.ActualizaBuchon("OT", "000100000124A", complemento, true, false, false);
    }
    EXPECT_EQ(Filas().size(), 1);
    EXPECT_TRUE(gCamposValores.empty());
}

// The log never stops its caller, but a row it could not write leaves a line
// in QZERR.LOG naming the routine.
class ActualizaBuchonLogTest : public ActualizaBuchonTest {
protected:
    // temp_ is built before this body runs, so the old TEMP is saved before it is pointed at
    // carpeta, where QZERR.LOG is then written.
    ActualizaBuchonLogTest() { qputenv("TEMP", carpeta.Path().toLocal8Bit()); }
    QString Log() const {
        QFile f(carpeta.File(QStringLiteral("QZERR.LOG")));
        // An empty string when no log file exists yet.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    EntornoPrevio temp_{"TEMP"};
    TempFolder carpeta;
};

TEST_F(ActualizaBuchonLogTest, ARowThatCannotBeWrittenLeavesALineInTheErrorLog) {
    cptes.ActualizaBuchon("OT", "000100000123A", "0", true, false, false);
    EXPECT_EQ(Filas().size(), 1);
    EXPECT_TRUE(Log().isEmpty());  // nothing failed, nothing logged

    // A trigger added straight on the backend aborts every insert with "accion rechazada", so the
    // write fails inside the database.
    gConexion().Conexion()->backend().Run(
        "CREATE TRIGGER ACC_NO BEFORE INSERT ON V_MV_CPTEACCIONES BEGIN SELECT RAISE(ABORT, 'accion "
        "rechazada'); END");
    cptes.ActualizaBuchon("OT", "000100000124A", "0", false, true, false);
    // The failed row is not added and the routine returns normally. The log shows the routine, the
    // engine's message and the answer Omitir.
    EXPECT_EQ(Filas().size(), 1);
    const QString log = Log();
    EXPECT_TRUE(log.contains("Rutina: - ActualizaBuchon")) << log.toStdString();
    EXPECT_TRUE(log.contains("accion rechazada")) << log.toStdString();
    EXPECT_TRUE(log.contains(QString::fromUtf8("Respondió : Omitir"))) << log.toStdString();
    EXPECT_TRUE(boxes->Shown().empty());  // without a word to the user

    // A bad complement also leaves a log line, with the value in quotes, which makes two lines
    // naming ActualizaBuchon.
    cptes.ActualizaBuchon("OT", "000100000125A", "x1", true, false, false);
    EXPECT_EQ(Log().count("ActualizaBuchon"), 2);
    EXPECT_TRUE(Log().contains("'x1'"));
}

}  // namespace
}  // namespace qz::test
