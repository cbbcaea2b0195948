// The maintenance plan of the equipment form: the next visit dates from the
// running hours, and the completions of customer and last visit.
#include <QPushButton>

#include "EquiposFixture.h"
#include "equipment/EquiposAlmacen.h"
#include "equipment/PlanMantenimiento.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/Dialogs.h"

namespace qz::test {
namespace {

// Equipments with accounts null, empty and given, and work orders of branch
// 0010 and of another branch.
const char* const kEquiposYOrdenes[] = {
    "INSERT INTO V_MA_MANTENIMIENTOS "
    "(Codigo,CUENTA,Descripcion,HsSemanales,HsMantenimiento,FhUltimoMantenimiento) VALUES "
    "('PLAN-001',NULL,'Hidrolavadora sin cliente',40,250,'01/01/2024');",
    "INSERT INTO V_MA_MANTENIMIENTOS "
    "(Codigo,CUENTA,Descripcion,HsSemanales,HsMantenimiento,FhUltimoMantenimiento) VALUES "
    "('PLAN-002','','Bomba de agua sin cliente',40,250,NULL);",
    "INSERT INTO V_MA_MANTENIMIENTOS "
    "(Codigo,CUENTA,Descripcion,HsSemanales,HsMantenimiento,FhUltimoMantenimiento) VALUES "
    "('PLAN-003','000001','Autoelevador con cliente',40,250,'01/01/2024');",
    "INSERT INTO V_MA_MANTENIMIENTOS "
    "(Codigo,CUENTA,Descripcion,HsSemanales,HsMantenimiento,FhUltimoMantenimiento) VALUES "
    "('PLAN-004',NULL,'Soldadora sin ordenes',40,250,'01/01/2024');",
    "INSERT INTO V_MV_CPTE "
    "(TC,IDCOMPROBANTE,IDCOMPLEMENTO,SUCURSAL,NUMERO,LETRA,FECHA,CUENTA,CODIGOMANT,USUARIO,UNEGOCIO) VALUES "
    "('OT','001000007401X',0,'0010','00000741','X','10/04/2024','000002','PLAN-001','tester','   1');",
    "INSERT INTO V_MV_CPTE "
    "(TC,IDCOMPROBANTE,IDCOMPLEMENTO,SUCURSAL,NUMERO,LETRA,FECHA,CUENTA,CODIGOMANT,USUARIO,UNEGOCIO) VALUES "
    "('OT','001000007402X',0,'0010','00000742','X','20/05/2024','000002','PLAN-001','tester','   1');",
    "INSERT INTO V_MV_CPTE "
    "(TC,IDCOMPROBANTE,IDCOMPLEMENTO,SUCURSAL,NUMERO,LETRA,FECHA,CUENTA,CODIGOMANT,USUARIO,UNEGOCIO) VALUES "
    "('OT','002000007403X',0,'0020','00000743','X','30/06/2024','000002','PLAN-001','tester','   1');",
    "INSERT INTO V_MV_CPTE "
    "(TC,IDCOMPROBANTE,IDCOMPLEMENTO,SUCURSAL,NUMERO,LETRA,FECHA,CUENTA,CODIGOMANT,USUARIO,UNEGOCIO) VALUES "
    "('OT','002000007404X',0,'0020','00000744','X','12/07/2024','000001','PLAN-002','tester','   1');",
    "INSERT INTO V_MV_CPTE "
    "(TC,IDCOMPROBANTE,IDCOMPLEMENTO,SUCURSAL,NUMERO,LETRA,FECHA,CUENTA,CODIGOMANT,USUARIO,UNEGOCIO) VALUES "
    "('OT','001000007405X',0,'0010','00000745','X','03/09/2024','000002','PLAN-003','tester','   1');"};

// The bulk statements through the store alone, on the same rows: what each
// leaves in the equipment table.
class SentenciasPlan : public ::testing::Test {
protected:
    // The inserts run in the constructor body, after db and almacen are built, so every test of
    // this suite starts from these nine rows.
    SentenciasPlan() {
        for (const char* sql : kEquiposYOrdenes) gConexion().EjecutarSQL(QString::fromUtf8(sql));
    }
    // Reads one column of one equipment through IFNULL, so a NULL comes back as the marker
    // '<nulo>' and can be told apart from an empty string; the recordset is closed before
    // returning.
    static QString Valor(const char* codigo, const char* columna) {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(QStringLiteral("SELECT IFNULL(%1, '<nulo>') FROM V_MA_MANTENIMIENTOS "
                                                     "WHERE Codigo = '%2'")
                                          .arg(QLatin1String(columna), QLatin1String(codigo)),
                                      rs);
        const QString v = rs->Fields(0).Value().toString();
        gConexion().CerrarRecordset(rs);
        return v;
    }

    // Declared before almacen, so it is built first: members are initialized in declaration order.
    ProgramDb db;
    EquiposAlmacen almacen{gConexion()};
};

// std::nullopt is the result of a statement that ran without error. PLAN-002's empty account takes
// 000001 from order 744 of branch 0020, so this completion does not filter by branch; PLAN-003
// keeps 000001 although its own order says 000002.
TEST_F(SentenciasPlan, TheCustomerCompletionFillsOnlyEmptyAccountsFromAnOrder) {
    EXPECT_EQ(almacen.CompletaClientes(), std::nullopt);
    EXPECT_EQ(Valor("PLAN-001", "CUENTA"), "000002");
    EXPECT_EQ(Valor("PLAN-002", "CUENTA"), "000001") << "an empty account too";
    EXPECT_EQ(Valor("PLAN-003", "CUENTA"), "000001") << "a given account stays";
    EXPECT_EQ(Valor("PLAN-004", "CUENTA"), "<nulo>") << "no order, nothing to take";
    // The date is read back in the database's own format, unchanged from the inserted 01/01/2024.
    EXPECT_EQ(Valor("PLAN-001", "FhUltimoMantenimiento"), "2024-01-01 00:00:00")
        << "the other completion's column";
}

// PLAN-001 has orders of 10/04 and 20/05 in branch 0010 and a later one of 30/06 in branch 0020;
// the expected 20/05 shows the latest order is picked among branch 0010 only.
TEST_F(SentenciasPlan, TheLastVisitCompletionTakesTheLatestBranch0010Order) {
    EXPECT_EQ(almacen.CompletaUltimasVisitas(), std::nullopt);
    EXPECT_EQ(Valor("PLAN-001", "FhUltimoMantenimiento"), "2024-05-20 00:00:00");
    EXPECT_EQ(Valor("PLAN-002", "FhUltimoMantenimiento"), "<nulo>") << "only another branch";
    EXPECT_EQ(Valor("PLAN-003", "FhUltimoMantenimiento"), "2024-09-03 00:00:00");
    // PLAN-004 had 01/01/2024 and no order, so the completion overwrites an existing date with
    // NULL rather than leaving it.
    EXPECT_EQ(Valor("PLAN-004", "FhUltimoMantenimiento"), "<nulo>") << "no order: emptied";
    // PLAN-002's empty account is still empty, not NULL: this completion touches only the date.
    EXPECT_EQ(Valor("PLAN-002", "CUENTA"), "") << "the other completion's column";
}

// The same rows as SentenciasPlan, but worked through the form that EquiposTest sets up.
class PlanTest : public EquiposTest {
protected:
    PlanTest() {
        for (const char* sql : kEquiposYOrdenes) gConexion().EjecutarSQL(QString::fromUtf8(sql));
    }
    // Returns the raw QVariant, so isNull tells a NULL column apart from an empty one.
    QVariant Valor(const QString& codigo, const QString& columna) {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(
            QString("SELECT %1 FROM V_MA_MANTENIMIENTOS WHERE Codigo = '%2'").arg(columna, codigo), rs);
        return rs->Fields(0).Value();
    }
    // Fills the five inputs of the calculation and seeds both next-visit boxes with "previo", so a
    // test can tell whether the calculation wrote them.
    void Horas(const QString& semanales, const QString& intervalo, const QString& ultima,
               const QString& intervaloEsp, const QString& ultimaEsp) {
        Campo("HsSemanales").SetText(semanales);
        Campo("HsMantenimiento").SetText(intervalo);
        Campo("FhUltimoMantenimiento").SetText(ultima);
        Campo("HsMantenimientoEsp").SetText(intervaloEsp);
        Campo("FhUltimoMantenimientoEsp").SetText(ultimaEsp);
        Campo("FhProximoMantenimiento").SetText("previo");
        Campo("FhProximoMantenimientoEsp").SetText("previo");
    }
};

// Each next visit is its last visit plus the interval over the weekly hours, in weeks, turned into
// whole days. Here 250 h at 40 h a week is 6.25 weeks, and 01/03/2025 plus 44 days crosses the 31
// days of March to 14/04/2025.
TEST_F(PlanTest, CalcularWritesBothNextVisitsDayFirst) {
    Carga();
    Llama("PLAN-001");
    Horas("40", "250", "01/03/2025", "70", "01/03/2025");
    forma->CmdCalcularVisita->click();
    EXPECT_EQ(Campo("FhProximoMantenimiento").Text(), "14/04/2025");     // 43.75 days: 44
    EXPECT_EQ(Campo("FhProximoMantenimientoEsp").Text(), "13/03/2025");  // 12.25 days: 12
    EXPECT_TRUE(dialogos->Shown().empty());
}

TEST_F(PlanTest, AMissingLastVisitIsToldAndTheCompleteSetIsStillWorkedOut) {
    Carga();
    Llama("PLAN-001");
    // An empty string, a date that does not exist and plain text all count as a missing last
    // visit; each pass expects its own box.
    for (const char* ultima : {"", "31/02/2025", "abc"}) {
        Horas("56", "60", ultima, "52", "01/03/2025");
        dialogos->ExpectMsgBox(vbOK, "debe informar la fecha de la ultima visita, o fecha inicial");
        forma->CmdCalcularVisita_Click();
        EXPECT_EQ(dialogos->Shown().back().title, "Atencion");
        EXPECT_EQ(dialogos->Shown().back().style & vbInformation, vbInformation);
        EXPECT_EQ(Campo("FhProximoMantenimiento").Text(), "previo");
        // 52 h at 56 h a week is 6.5 days and gives 6, while 60 h gives 7.5 days and 8: halves
        // round to the even day.
        EXPECT_EQ(Campo("FhProximoMantenimientoEsp").Text(), "07/03/2025");  // 6.5 days: 6
    }
    // Without its own last date the complete set is left silently.
    Horas("56", "60", "01/03/2025", "52", "");
    forma->CmdCalcularVisita_Click();
    EXPECT_EQ(Campo("FhProximoMantenimiento").Text(), "09/03/2025");  // 7.5 days: 8
    EXPECT_EQ(Campo("FhProximoMantenimientoEsp").Text(), "previo");
}

TEST_F(PlanTest, NoWeeklyHoursAreToldByTheBoxsNameAndChangeNothing) {
    Carga();
    Llama("PLAN-001");
    // Zero, empty, blank and negative weekly hours are all refused before any date is worked out.
    for (const char* semanales : {"0", "", " ", "-5"}) {
        SCOPED_TRACE(semanales);
        Horas(semanales, "250", "01/03/2025", "60", "01/03/2025");
        dialogos->ExpectMsgBox(vbOK, "Horas de uso semanal");
        forma->CmdCalcularVisita->click();
        EXPECT_EQ(dialogos->Shown().back().title, "Atencion");
        EXPECT_EQ(Campo("FhProximoMantenimiento").Text(), "previo");
        EXPECT_EQ(Campo("FhProximoMantenimientoEsp").Text(), "previo");
    }
    // One box per refused value, four in all.
    EXPECT_EQ(dialogos->Shown().size(), 4u);
}

// Values that would put in a next-visit box a date the database cannot store,
// or hours below zero: the message names the box as the form labels it, and
// neither next visit changes.
struct CasoPlanImposible {
    // The five inputs handed to Horas, in its order.
    const char* semanales;
    const char* intervalo;
    const char* ultima;
    const char* intervaloEsp;
    const char* ultimaEsp;
    // The label the message must quote, as the form shows it.
    const char* rotulo;
};

class PlanImposibleTest : public PlanTest, public ::testing::WithParamInterface<CasoPlanImposible> {};

TEST_P(PlanImposibleTest, CalcularNamesTheBoxAndChangesNothing) {
    const CasoPlanImposible& c = GetParam();
    Carga();
    Llama("PLAN-001");
    Horas(c.semanales, c.intervalo, c.ultima, c.intervaloEsp, c.ultimaEsp);
    // Only the quoted label is expected in the text, so the test holds whatever wording surrounds
    // it.
    dialogos->ExpectMsgBox(vbOK, QStringLiteral("\"%1\"").arg(QString::fromUtf8(c.rotulo)));
    forma->CmdCalcularVisita->click();
    // A single refused value yields a single box, and neither next visit is written, even the set
    // whose own inputs are valid.
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_EQ(dialogos->Shown()[0].title, "Atencion");
    EXPECT_EQ(Campo("FhProximoMantenimiento").Text(), "previo");
    EXPECT_EQ(Campo("FhProximoMantenimientoEsp").Text(), "previo");
}

// A year-9999 date, weekly hours of 0,0001 with a decimal comma, or an interval of 99999999999
// hours push a next visit past what the database stores; negative intervals are named by their own
// label.
INSTANTIATE_TEST_SUITE_P(
    Casos, PlanImposibleTest,
    ::testing::Values(CasoPlanImposible{"40", "250", "31/12/9999", "", "", "Proxima visita"},
                      CasoPlanImposible{"0,0001", "250", "01/03/2025", "", "", "Proxima visita"},
                      CasoPlanImposible{"40", "99999999999", "01/03/2025", "", "", "Proxima visita"},
                      CasoPlanImposible{"40", "-500", "01/03/2025", "", "", "Horas para Mantenimiento"},
                      CasoPlanImposible{"40", "250", "01/03/2025", "-60", "01/03/2025",
                                        "Horas para Mantenimiento completo"},
                      CasoPlanImposible{"40", "250", "01/03/2025", "60", "31/12/9999",
                                        "Proxima visita por Mantenimiento completo"}));

TEST_F(PlanTest, TheCustomerCompletionFillsOnlyNullOrEmptyAccounts) {
    Carga();
    Llama("CMP-001");  // the record part on
    // Answering No to the first question leaves every account as it was.
    dialogos->ExpectMsgBox(vbNo, "Este proceso completa el Codigo de Cliente");
    forma->CmdObtener->click();
    EXPECT_TRUE(Valor("PLAN-001", "CUENTA").isNull());

    // The second run is confirmed and then acknowledged; Shown still holds the refused first
    // question, so there are three boxes in all.
    dialogos->ExpectMsgBox(vbYes, "buscando en las ultimas OT").ExpectMsgBox(vbOK, "Proceso Finalizado");
    forma->CmdObtener->click();
    ASSERT_EQ(dialogos->Shown().size(), 3u);
    const ShownBox& pregunta = dialogos->Shown()[1];
    EXPECT_EQ(pregunta.title, "Aviso al Operador");
    EXPECT_EQ(pregunta.style, vbYesNo | vbInformation | vbDefaultButton1);
    // The same accounts as the store test: null and empty ones filled, a given one kept, one
    // without orders left NULL.
    EXPECT_EQ(Valor("PLAN-001", "CUENTA").toString(), "000002");
    EXPECT_EQ(Valor("PLAN-002", "CUENTA").toString(), "000001");
    EXPECT_EQ(Valor("PLAN-003", "CUENTA").toString(), "000001");
    EXPECT_TRUE(Valor("PLAN-004", "CUENTA").isNull());
}

TEST_F(PlanTest, TheLastVisitCompletionTakesTheLatestBranch0010OrderOfEveryEquipment) {
    Carga();
    dialogos->ExpectMsgBox(vbYes, "Este proceso completa la fecha de la Ultima Visita")
        .ExpectMsgBox(vbOK, "Proceso Finalizado");
    // Started as a free function, with no equipment chosen, and it covers every row.
    CompletaUltimaVisitaEquipos();
    EXPECT_EQ(dialogos->Shown().front().title, "Aviso al Operador");
    EXPECT_EQ(Valor("PLAN-001", "FhUltimoMantenimiento").toDate(), QDate(2024, 5, 20));
    EXPECT_TRUE(Valor("PLAN-002", "FhUltimoMantenimiento").isNull());  // only another branch
    EXPECT_EQ(Valor("PLAN-003", "FhUltimoMantenimiento").toDate(), QDate(2024, 9, 3));
    EXPECT_TRUE(Valor("PLAN-004", "FhUltimoMantenimiento").isNull());
}

TEST_F(PlanTest, ARefusedStatementIsShownAsAnError) {
    Carga();
    // With the orders table dropped, both statements fail.
    gConexion().EjecutarSQL("DROP TABLE V_MV_CPTE");
    // The unary plus turns each capture-less lambda into a plain function pointer, so both fit one
    // initializer list of a single type.
    for (auto completa : {+[] { CompletaClienteEquipos(); }, +[] { CompletaUltimaVisitaEquipos(); }}) {
        // Each run is confirmed and then ends on an error box instead of "Proceso Finalizado".
        dialogos->ExpectMsgBox(vbYes).ExpectMsgBox(vbOK, "Error ");
        completa();
        EXPECT_TRUE(dialogos->Shown().back().text.startsWith("Error "));
        // Longer than the six-character prefix: the message carries text after "Error ".
        EXPECT_GT(dialogos->Shown().back().text.size(), 6);
    }
    // The failed customer completion changed no account.
    EXPECT_EQ(Valor("PLAN-003", "CUENTA").toString(), "000001");
}

}  // namespace
}  // namespace qz::test
