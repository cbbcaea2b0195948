// The action log of a document: the statement returned, or the row written.
#include "NumeracionFixture.h"
#include "documents/ClsCmnCptes.h"
#include "platform/data/Clock.h"
#include "platform/services/ClsEstacion.h"
#include "startup/ErrorLog.h"
#include "startup/SentenciasSQL.h"

namespace qz::test {
namespace {

class ActualizaBuchonTest : public NumeracionTest {
protected:
    ActualizaBuchonTest() {
        SetClock([] { return QDateTime(QDate(2026, 12, 12), QTime(10, 30, 5)); });
        gUsuario = QStringLiteral("ana");
    }
    ~ActualizaBuchonTest() override { SetClock({}); }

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
    cptes.ActualizaBuchon("OT", "000100000123A", "0", true, false, true, &sql);
    EXPECT_EQ(sql,
              " INSERT INTO V_MV_CPTEACCIONES (TC,IdComprobante,IdComplemento,Tipo_accion,FECHAHORA,"
              "Usuario,PC,SYSTEMUSER,NUMEROASIENTO) VALUES ('OT','000100000123A',0,'A','12/12/26 10:30',"
              "'ana','" +
                  gEstacion().NombreMaquina() + "','" + NombreEjecutable() + "',0)");
    EXPECT_TRUE(gCamposValores.empty());
    cptes.ActualizaBuchon("OT", "000100000123A", "0", true, false);  // nothing visible
    EXPECT_TRUE(Filas().isEmpty());
    EXPECT_TRUE(gCamposValores.empty());
}

TEST_F(ActualizaBuchonTest, ExplicitFalseWritesTheRow) {
    struct Caso {
        bool alta, modificacion;
        const char* fila;
    };
    const Caso casos[] = {{true, true, "OT|000100000123A|0|A|ana|12.5"},
                          {false, true, "OT|000100000123A|0|M|ana|12.5"},
                          {false, false, "OT|000100000123A|0|B|ana|12.5"}};
    QStringList esperadas;
    for (const Caso& c : casos) {
        QString sql = "sin tocar";
        cptes.ActualizaBuchon(" OT ", "000100000123A", "0", c.alta, c.modificacion, false, &sql, "12.5");
        EXPECT_EQ(sql, "sin tocar");
        esperadas << c.fila;
    }
    EXPECT_EQ(Filas(), esperadas);
}

TEST_F(ActualizaBuchonTest, ApostrophesAreKeptAndABadComplementBuildsNothing) {
    gUsuario = QStringLiteral("o'neil");
    cptes.ActualizaBuchon("OT", "000100000123A", "2", false, true, false);
    EXPECT_EQ(Filas(), QStringList({"OT|000100000123A|2|M|o'neil|0"}));
    for (const char* complemento : {"", "0) ; DELETE FROM V_MV_CPTE --", " 1"}) {
        QString sql = "antes";
        cptes.ActualizaBuchon("OT", "000100000124A", complemento, true, false, true, &sql);
        EXPECT_EQ(sql, "") << complemento;
        cptes.ActualizaBuchon("OT", "000100000124A", complemento, true, false, false);
    }
    EXPECT_EQ(Filas().size(), 1);
    EXPECT_TRUE(gCamposValores.empty());
}

}  // namespace
}  // namespace qz::test
