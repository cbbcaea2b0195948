// The field designer's save of a new field on each server, as the engine the
// test ODBC driver plays holds it: the driver is qz_odbc_eco in a child
// process. The first save's rule is written in the other engine's dialect,
// which the engine refuses; saved again, the field takes the engine's own.
// SQL Server keeps the column in the save's transaction, undone with it; Oracle
// commits the column as it is added, so the refused rule leaves it standing:
// the save says so, and saving the field again completes it (the column is not
// added twice). Walked at the level of the designer's store, with what the
// designer keeps between its saves (its load reads the catalogue, which the
// echo does not hold).
#include <gtest/gtest.h>

#include <algorithm>

#include "common/ControladorEco.h"
#include "equipment/CamposUsuarioAlmacen.h"
#include "platform/services/ClsConexion.h"

namespace qz::test {
namespace {

const QString kTabla = QStringLiteral("MA_CHOFERES");
const QString kColumna = QStringLiteral("P_Edad");

// The rule as the designer generates it, in SQL Server's dialect.
QString ReglaTsql() {
    return TextoTrigger(gConexion(), kTabla, kColumna, QStringLiteral("int"), QStringLiteral(">"),
                        QStringLiteral("0"), QStringLiteral("Debe ser positiva"));
}

// The same rule typed in Oracle's dialect.
const QString kReglaOracle = QStringLiteral(
    "CREATE OR REPLACE TRIGGER FMT_MA_CHOFERES_P_Edad BEFORE INSERT OR UPDATE ON MA_CHOFERES FOR EACH ROW\r\n"
    "BEGIN\r\n"
    " IF NOT (:NEW.P_Edad > 0) THEN RAISE_APPLICATION_ERROR(-20000, 'Debe ser positiva'); END IF;\r\n"
    "END;");

struct Servidor {
    const char* nombre;
    const char* driver;
    const char* motor;
    bool commitEnDdl;  // the engine commits each schema statement
};

void PrintTo(const Servidor& s, std::ostream* os) {
    *os << s.nombre;
}

class DisenoEnServidores : public ::testing::TestWithParam<Servidor> {};

TEST_P(DisenoEnServidores, ARefusedRuleIsToldWithWhatStandsAndSavingAgainCompletesTheField) {
    const Servidor& s = GetParam();
    if (EsHijoEco()) {
        ConectaEco(s.driver);
        std::optional<CampoSinTerminar> sinTerminar;
        const auto graba = [&](const QString& regla) {
            CamposUsuarioAlmacen(gConexion())
                .GrabaCampoNuevo(kTabla, kColumna, QStringLiteral("int"), QString(), regla, sinTerminar);
        };
        try {
            graba(s.commitEnDdl ? ReglaTsql() : kReglaOracle);
            ADD_FAILURE() << "the rule in the other dialect was taken";
        } catch (const VbError& e) {
            EXPECT_EQ(e.Description.startsWith(QStringLiteral(
                          "Se creó el campo P_Edad en MA_CHOFERES sin su regla de validación")),
                      s.commitEnDdl)
                << e.Description.toStdString();
        }
        EXPECT_EQ(sinTerminar.has_value(), s.commitEnDdl);
        try {
            graba(s.commitEnDdl ? kReglaOracle : ReglaTsql());
        } catch (const VbError& e) {
            ADD_FAILURE() << "saved again: " << e.Description.toStdString();
        }
        EXPECT_FALSE(sinTerminar.has_value());
        return;
    }
    DriversEco drivers;
    drivers.aceptan = true;
    drivers.motor = QString::fromLatin1(s.motor);
    drivers.cuenta = true;
    const QStringList recibidos = TextosRecibidos(drivers);
    const std::string todo = recibidos.join(u'\n').toStdString();
    // What the engine held as the first save was refused, and at the end.
    const auto rechazo = std::find_if(recibidos.cbegin(), recibidos.cend(),
                                      [](const QString& r) { return r.startsWith(QLatin1String("! ")); }) -
                         recibidos.cbegin();
    ASSERT_LT(rechazo, recibidos.size()) << todo;
    EXPECT_EQ(EsquemaEnElServidor(recibidos.mid(0, rechazo)),
              s.commitEnDdl ? QStringList{QStringLiteral("columna MA_CHOFERES.P_EDAD")} : QStringList{})
        << todo;
    EXPECT_EQ(EsquemaEnElServidor(recibidos), (QStringList{QStringLiteral("columna MA_CHOFERES.P_EDAD"),
                                                           QStringLiteral("trigger FMT_MA_CHOFERES_P_EDAD")}))
        << todo;
    EXPECT_EQ(RechazosRecibidos(recibidos).size(), 1) << todo;
    EXPECT_EQ(recibidos.filter(QStringLiteral("ALTER TABLE MA_CHOFERES ADD P_Edad")).size(),
              s.commitEnDdl ? 1 : 2)
        << todo;
}

// Oracle: a field whose last try left its rule standing (its accounts view
// refused after it), saved again with the rule unchecked. The rule is taken
// off, or the box says it stands: never a save told done with a rule the
// user took off still refusing writes.
TEST(DisenoEnOracle, SavedAgainWithoutItsRuleTheRuleLeftStandingIsTakenOffOrTold) {
    if (EsHijoEco()) {
        ConectaEco("Oracle");
        CamposUsuarioAlmacen almacen(gConexion());
        std::optional<CampoSinTerminar> sinTerminar;
        almacen.GrabaCampoNuevo(kTabla, kColumna, QStringLiteral("int"), QString(), kReglaOracle,
                                sinTerminar);
        // As the try whose view was refused after its rule left it.
        sinTerminar = CampoSinTerminar{kTabla, kColumna, QStringLiteral("int"), QString(), kReglaOracle};
        try {
            almacen.GrabaCampoNuevo(kTabla, kColumna, QStringLiteral("int"), QString(), QString(),
                                    sinTerminar);
            ADD_FAILURE() << "told saved";
        } catch (const VbError& e) {
            EXPECT_TRUE(e.Description.startsWith(QStringLiteral(
                "Se creó el campo P_Edad en MA_CHOFERES con su regla de validación: la base de "
                "datos no la quitó.")))
                << e.Description.toStdString();
        }
        EXPECT_TRUE(sinTerminar && sinTerminar->regla == kReglaOracle);
        return;
    }
    DriversEco drivers;
    drivers.aceptan = true;
    drivers.motor = QStringLiteral("oracle");
    drivers.cuenta = true;
    const QStringList recibidos = TextosRecibidos(drivers);
    const std::string todo = recibidos.join(u'\n').toStdString();
    // The rule the box says stands is the engine's.
    EXPECT_EQ(EsquemaEnElServidor(recibidos), (QStringList{QStringLiteral("columna MA_CHOFERES.P_EDAD"),
                                                           QStringLiteral("trigger FMT_MA_CHOFERES_P_EDAD")}))
        << todo;
    EXPECT_EQ(RechazosRecibidos(recibidos).size(), 1) << todo;
}

INSTANTIATE_TEST_SUITE_P(Servidores, DisenoEnServidores,
                         ::testing::Values(Servidor{"SqlServer", "FreeTDS", "sqlserver", false},
                                           Servidor{"Oracle", "Oracle", "oracle", true}),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace qz::test
