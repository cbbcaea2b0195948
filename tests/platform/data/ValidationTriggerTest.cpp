// Validation triggers written for the server, run by the embedded engine:
// the row that breaks the condition is refused with the trigger's message on
// insert and on update, the catalogue gives the source back as it was sent,
// and the drop of the server's form removes the trigger for both events.
#include <gtest/gtest.h>

#include "common/TempDb.h"
#include "platform/data/VbError.h"

namespace qz::test {
namespace {

const QString kRegla = QStringLiteral(
    " CREATE TRIGGER FMT_MA_CHOFERES_P_Edad ON [MA_CHOFERES]\r\n FOR INSERT, UPDATE AS \r\n"
    " IF NOT (SELECT P_Edad from Inserted )> 0 \r\n RAISERROR ('La edad debe ser mayor que cero',16,1)");

class ValidationTrigger : public ::testing::Test {
protected:
    ValidationTrigger() {
        db.Exec(
            "CREATE TABLE MA_CHOFERES (CODIGO NVARCHAR(15) NOT NULL PRIMARY KEY, P_Edad INT NULL, "
            "P_Alta DATETIME NULL)");
        db.Exec("INSERT INTO MA_CHOFERES (CODIGO, P_Edad) VALUES ('1', 30)");
    }
    // The refusal's message and native number, or nothing when the statement ran.
    std::pair<QString, long> Rechazo(const QString& sql) {
        try {
            db.conn->Execute(sql);
        } catch (const VbError& e) {
            const long nativo = db.conn->errors().Count() ? db.conn->errors()[0].NativeError : 0;
            return {e.Description, nativo};
        }
        return {};
    }
    QString Texto(const QString& sql) {
        auto rs = db.conn->Execute(sql);
        return rs->EOF_() ? QStringLiteral("<none>") : rs->Fields(0).Text();
    }
    TempDb db;
};

TEST_F(ValidationTrigger, RefusesABreakingInsertAndUpdateWithItsMessage) {
    db.Exec(kRegla);
    const auto insercion = Rechazo("INSERT INTO MA_CHOFERES (CODIGO, P_Edad) VALUES ('2', 0)");
    EXPECT_TRUE(insercion.first.contains("La edad debe ser mayor que cero")) << insercion.first.toStdString();
    EXPECT_EQ(insercion.second, 50000);
    const auto cambio = Rechazo("UPDATE MA_CHOFERES SET P_Edad = -1 WHERE CODIGO = '1'");
    EXPECT_TRUE(cambio.first.contains("La edad debe ser mayor que cero"));
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM MA_CHOFERES"), "1");
    EXPECT_EQ(Texto("SELECT P_Edad FROM MA_CHOFERES"), "30");
    // Rows that keep the rule, and a null (the server's condition is then unknown), pass.
    EXPECT_EQ(Rechazo("INSERT INTO MA_CHOFERES (CODIGO, P_Edad) VALUES ('3', 5)").first, QString());
    EXPECT_EQ(Rechazo("INSERT INTO MA_CHOFERES (CODIGO) VALUES ('4')").first, QString());
    EXPECT_EQ(Rechazo("UPDATE MA_CHOFERES SET P_Edad = 31 WHERE CODIGO = '1'").first, QString());
}

TEST_F(ValidationTrigger, TheCatalogueGivesTheSourceAsSentAndOneObject) {
    db.Exec(kRegla);
    EXPECT_EQ(Texto("SELECT sysobjects.id, sysobjects.name, syscomments.text FROM sysobjects INNER JOIN "
                    "syscomments ON sysobjects.id = syscomments.id WHERE sysobjects.xtype = 'tr' and "
                    "sysobjects.name = 'FMT_MA_CHOFERES_P_Edad'")
                  .isEmpty(),
              false);
    auto rs = db.conn->Execute(
        "SELECT syscomments.text FROM sysobjects INNER JOIN syscomments ON sysobjects.id = syscomments.id "
        "WHERE sysobjects.xtype = 'tr'");
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(rs->Fields(0).Text(), kRegla.trimmed());
    rs->MoveNext();
    EXPECT_TRUE(rs->EOF_()) << "the update trigger is no object of its own";
}

TEST_F(ValidationTrigger, TheServersDropRemovesItForBothEvents) {
    db.Exec(kRegla);
    db.Exec(
        "IF EXISTS(SELECT * FROM dbo.sysobjects WHERE dbo.sysobjects.name = 'FMT_MA_CHOFERES_P_Edad' and "
        "dbo.sysobjects.xtype = 'tr')\r\ndrop trigger [dbo].[FMT_MA_CHOFERES_P_Edad]");
    EXPECT_EQ(Rechazo("INSERT INTO MA_CHOFERES (CODIGO, P_Edad) VALUES ('2', 0)").first, QString());
    EXPECT_EQ(Rechazo("UPDATE MA_CHOFERES SET P_Edad = -1 WHERE CODIGO = '1'").first, QString());
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger'"), "0");
    // With nothing left to drop the same text runs and does nothing.
    db.Exec(
        "IF EXISTS(SELECT * FROM dbo.sysobjects WHERE dbo.sysobjects.name = 'FMT_MA_CHOFERES_P_Edad' and "
        "dbo.sysobjects.xtype = 'tr')\r\ndrop trigger [dbo].[FMT_MA_CHOFERES_P_Edad]");
}

TEST_F(ValidationTrigger, AQuotedValueAndAMessageWithAnApostrophe) {
    db.Exec(
        " CREATE TRIGGER FMT_MA_CHOFERES_P_Alta ON [MA_CHOFERES]\r\n FOR INSERT, UPDATE AS \r\n"
        " IF NOT (SELECT P_Alta from Inserted )>= '2020-01-01' \r\n RAISERROR ('Can''t be older',16,1)");
    EXPECT_EQ(Rechazo("INSERT INTO MA_CHOFERES (CODIGO, P_Alta) VALUES ('2', '2019-05-01')")
                  .first.contains("Can't be older"),
              true);
    EXPECT_EQ(Rechazo("INSERT INTO MA_CHOFERES (CODIGO, P_Alta) VALUES ('3', '2021-05-01')").first,
              QString());
}

// The designer writes a date rule's value day first: the trigger compares the
// row's date with it as a date, as the server does, on insert and on update.
TEST_F(ValidationTrigger, ADayFirstDateRuleComparesDates) {
    db.Exec(
        " CREATE TRIGGER FMT_MA_CHOFERES_P_Alta ON [MA_CHOFERES]\r\n FOR INSERT, UPDATE AS \r\n"
        " IF NOT (SELECT P_Alta from Inserted )>= '01/01/2024'\r\n RAISERROR ('Alta anterior a 2024',16,1)");
    const std::pair<const char*, bool> casos[] = {
        {"15/12/2023", true},  {"31/12/23 23:59", true}, {"01/01/2024", false},
        {"15/01/2024", false}, {"02/03/2025", false},
    };
    int codigo = 10;
    for (const auto& [fecha, refusada] : casos) {
        const QString valor = QString::fromLatin1(fecha);
        EXPECT_EQ(Rechazo(QStringLiteral("INSERT INTO MA_CHOFERES (CODIGO, P_Alta) VALUES ('%1', '%2')")
                              .arg(++codigo)
                              .arg(valor))
                      .first.contains("Alta anterior a 2024"),
                  refusada)
            << fecha;
        EXPECT_EQ(
            Rechazo(QStringLiteral("UPDATE MA_CHOFERES SET P_Alta = '%1' WHERE CODIGO = '1'").arg(valor))
                .first.contains("Alta anterior a 2024"),
            refusada)
            << fecha;
    }
    db.Exec(
        " CREATE TRIGGER FMT_MA_CHOFERES_P_Alta_Tope ON [MA_CHOFERES]\r\n FOR INSERT AS \r\n"
        " IF NOT (SELECT P_Alta from Inserted )<= '31/12/2024'\r\n RAISERROR ('Alta posterior a 2024',16,1)");
    EXPECT_TRUE(Rechazo("INSERT INTO MA_CHOFERES (CODIGO, P_Alta) VALUES ('30', '02/01/2025')")
                    .first.contains("Alta posterior a 2024"));
    EXPECT_EQ(Rechazo("INSERT INTO MA_CHOFERES (CODIGO, P_Alta) VALUES ('31', '30/12/2024')").first,
              QString());
}

}  // namespace
}  // namespace qz::test
