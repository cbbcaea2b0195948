// The accounting entry of a stock movement through the engine: motive, side,
// numbering, the statements built and what they store.
#include "AsientoStockFixture.h"
#include "platform/services/Dialogs.h"

namespace qz::test {
namespace {

// The rows give A 2×10 + 1×10 = 30 and B 1×5 = 5. The motive account takes the debit of 35 and
// each article account its credit. The sequence ends at 4, one past the three lines.
TEST_F(AsientoStockTest, TheWorkedExampleIsStoredAndReadBack) {
    Basico();
    Ejemplo();
    grilla->SetRow(1);
    const QString sql = Genera();
    EXPECT_EQ(secuencia, 4);
    EXPECT_TRUE(esDebito);
    // The motive is the one MotivoStockRemito names.
    EXPECT_EQ(motivo, "   7");
    EXPECT_EQ(grilla->Row(), 3);  // the scan leaves the last row current
    Exec(sql);
    EXPECT_EQ(Lineas(), (QStringList{"5.1.01 1 D 35", "1.1.5 2 H 30", "1.1.6 3 H 5"}));
    // Every line is of entry 1 of month 3.
    EXPECT_EQ(Lineas("MES_OPERATIVO = 3 AND [NUMERO ASIENTO] = 1").size(), 3);
    // Every line repeats the header values: total 35, the motive account, the motive code as name
    // and its description as detail.
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL("SELECT * FROM MV_ASIENTOS WHERE SECUENCIA = 2", rs,
                                  gConexion().Conexion());
    EXPECT_EQ(rs->Fields("MONEDA").Value().toString(), "   1");
    EXPECT_EQ(rs->Fields("CABIMPORTE").Value().toDouble(), 35);
    EXPECT_EQ(rs->Fields("CABCUENTA").Value().toString(), "5.1.01");
    EXPECT_EQ(rs->Fields("CABNOMBRE").Value().toString(), "   7");
    EXPECT_EQ(rs->Fields("DETALLE").Value().toString(), "Salida por remito");
    EXPECT_EQ(rs->Fields("TIPO_REG").Value().toString(), "STK");
    EXPECT_EQ(rs->Fields("PERIODO").Value().toInt(), 2024);
    EXPECT_EQ(rs->Fields("IDCAJAS").Value().toString(), "   2");
    EXPECT_EQ(rs->Fields("UNEGOCIO").Value().toString(), "   1");
    EXPECT_EQ(rs->Fields("USUARIO_LOGEADO").Value().toString(), "tester");
    EXPECT_EQ(rs->Fields("FECHA").Value().toDate(), QDate(2024, 3, 15));
    EXPECT_EQ(rs->Fields("FECHASUBDIARIO").Value().toDate(), QDate(2024, 3, 15));
    EXPECT_TRUE(rs->Fields("TC_ORIGEN").IsNull());
}

TEST_F(AsientoStockTest, SwitchOffOrAnInvoiceWithoutCostOfGoodsMakeNothing) {
    // The rows go in before Basico, so no AsientosXStock key is stored yet.
    Ejemplo();
    EXPECT_EQ(Genera(), "");  // AsientosXStock missing: off
    Basico();
    Enviadas();  // what the new engine read at creation
    tc = "FC";
    // With the switch on, an FC under kind 0 and an ncc under kind 99 still make nothing, send no
    // statement and show no box.
    EXPECT_EQ(Genera(0), "");
    tc = "ncc";
    EXPECT_EQ(Genera(99), "");
    EXPECT_TRUE(Enviadas().isEmpty());
    EXPECT_TRUE(boxes->Shown().empty());
}

TEST_F(AsientoStockTest, CostOfGoodsSoldTakesTheCmvNumberAndKeepsItsOrigin) {
    Basico();
    // The CMV book has branch 3 and last number 12, which the call copies into the key as 0003 and
    // 00000012.
    Guarda(Libro{.codigo = "CMV", .letras = "X", .letra = "X", .sucursal = "3", .ultimo = "12"});
    Exec("INSERT INTO V_TA_MOTIVOVTA (IDMOTIVOVTA,DESCRIPCION) VALUES ('   2','Venta')");
    // Motive 2 maps to 5.9.01 as its cost-of-goods account, which then takes the debit.
    Exec("INSERT INTO V_TA_INPUT_VENTAS (IDMOTIVOVTA,COSTO_MERCADERIA) VALUES ('   2','5.9.01')");
    Subdiario("CMV", "CMV");
    Ejemplo();
    tc = "FC";
    nro = "00000007";
    letra = "A";
    motivo = "2";
    // Kind 99 rewrites the caller's type, branch, number and letter with the CMV book's key.
    const QString sql = Genera(99);
    EXPECT_TRUE(esDebito);
    EXPECT_EQ(tc, "CMV");
    EXPECT_EQ(suc, "0003");
    EXPECT_EQ(nro, "00000012");
    EXPECT_EQ(letra, "X");
    Exec(sql);
    EXPECT_EQ(Lineas(), (QStringList{"5.9.01 1 D 35", "1.1.5 2 H 30", "1.1.6 3 H 5"}));
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL("SELECT * FROM MV_ASIENTOS WHERE SECUENCIA = 3", rs,
                                  gConexion().Conexion());
    EXPECT_EQ(rs->Fields("TC").Value().toString(), "CMV");
    // The FC key stays as origin, with branch, number and letter joined into 000100000007A.
    EXPECT_EQ(rs->Fields("TC_ORIGEN").Value().toString(), "FC");
    EXPECT_EQ(rs->Fields("CPTE_ORIGEN").Value().toString(), "000100000007A");
    EXPECT_EQ(rs->Fields("DETALLE").Value().toString(), "Venta");

    // A credit note through the same path lands on the credit side, while an RM under kind 99
    // makes nothing.
    tc = "NCFP";
    secuencia = 1;
    Genera(99);
    EXPECT_FALSE(esDebito);
    tc = "RM";
    EXPECT_EQ(Genera(99), "");
}

TEST_F(AsientoStockTest, CostOfGoodsSoldWithoutItsAccountTellsTheOperator) {
    Basico();
    Exec("INSERT INTO V_TA_MOTIVOVTA (IDMOTIVOVTA,DESCRIPCION) VALUES ('   2','Venta')");
    // The cost account is two blanks, which counts as unset.
    Exec("INSERT INTO V_TA_INPUT_VENTAS (IDMOTIVOVTA,COSTO_MERCADERIA) VALUES ('   2','  ')");
    Ejemplo();
    tc = "FC";
    motivo = "2";
    boxes->ExpectMsgBox(
        vbOK, "No se puede generar el asiento de Costo de mercaderia!.. no esta configurada la cuenta");
    EXPECT_EQ(Genera(99), "");
    ASSERT_EQ(boxes->Shown().size(), 1u);
    EXPECT_EQ(boxes->Shown()[0].title, "Aviso al Operador");
    EXPECT_EQ(boxes->Shown()[0].style & vbInformation, vbInformation);
    EXPECT_EQ(tc, "CMV");  // left as step five set it
}

TEST_F(AsientoStockTest, TheDifferencesGridKeepsTheCallersMotiveAndPricesWithoutVat) {
    Basico();
    Motivo("   9", "Diferencia's", "5.1.09");
    // As the differences grid, the call keeps the caller's motive without its apostrophe. It
    // values the row at quantity times the price of column 17: 2×4 = 8, not the cost 2×10 = 20.
    grilla->setObjectName("MSFlexGridDif");
    Fila("A", "2", "10", "4");
    motivo = "9'";
    Exec(Genera(5));
    EXPECT_TRUE(esDebito);
    EXPECT_EQ(motivo, "9");
    EXPECT_EQ(Lineas(), (QStringList{"5.1.09 1 D 8", "1.1.5 2 H 8"}));
    EXPECT_EQ(Lineas("DETALLE = 'Diferencia''s'").size(), 2);  // stored intact
}

TEST_F(AsientoStockTest, AMissingMotiveKeyLeavesOneBlankAndMakesNothing) {
    Basico();
    Ejemplo();
    // Kind 2 sets the motive to a single blank and returns nothing, still marking a debit.
    EXPECT_EQ(Genera(2), "");
    EXPECT_EQ(motivo, " ");
    EXPECT_TRUE(esDebito);
}

TEST_F(AsientoStockTest, OtherKindsTakeTheSideFromTheTypesStockSign) {
    Basico();
    // Two stored types that differ only in their ES sign, S and E.
    Exec("INSERT INTO V_TA_CPTE (CODIGO,TALONARIO,ES) VALUES ('XS',1,'S')");
    Exec("INSERT INTO V_TA_CPTE (CODIGO,TALONARIO,ES) VALUES ('XE',1,'E')");
    Ejemplo();
    motivo = "7";
    tc = "XS";
    Genera(0);
    EXPECT_TRUE(esDebito);
    tc = "XE";
    Genera(0);
    EXPECT_FALSE(esDebito);
    tc = "ZZ";  // not a stored type: its own message, then a debit
    boxes->ExpectMsgBox(vbOK, "El Tipo de Comprobante informado no existe");
    Genera(0);
    EXPECT_TRUE(esDebito);
}

TEST_F(AsientoStockTest, APostedDocumentIsRefusedWithItsEntryInWholeModeOnly) {
    Basico();
    Exec(
        "INSERT INTO MV_ASIENTOS (TC,SUCURSAL,NUMERO,LETRA,CUENTA,MES_OPERATIVO,[NUMERO "
        "ASIENTO],PERIODO,TIPO_REG) "
        "VALUES ('RM','0001','00000042','R','5.1.01',3,125,2024,'STK')");
    Ejemplo();
    // The message shows the stored month 3 as 03 and entry 125 padded to six digits.
    boxes->ExpectMsgBox(vbOK, "El comprobante ya ha Sido Cargado. Asiento 03 - 000125");
    EXPECT_EQ(Genera(), "");
    EXPECT_EQ(boxes->Shown().at(0).title, "Aviso al Operador");
    // A refused document takes no entry number.
    EXPECT_EQ(cptes->NroAsientoStock, 0);
    EXPECT_NE(Genera(1, 1), "");  // row mode does not refuse it
}

TEST_F(AsientoStockTest, ATypeWithoutRegistrationTypeIsRefusedFourBlanksAreValid) {
    Basico();
    // AJP is mapped to an empty subledger code.
    Subdiario("AJP", "");
    Ejemplo();
    motivo = "7";
    tc = "AJP";
    boxes->ExpectMsgBox(vbOK,
                        "No se ha informado El Tipo de Registro que generará el Asiento, corrija esto desde "
                        "configuración y vuelva a intentarlo");
    EXPECT_EQ(Genera(0), "");
    tc = "IR";  // no subledger configured: four blanks
    Exec(Genera(0));
    EXPECT_EQ(Lineas("TIPO_REG = '    '").size(), 3);
}

TEST_F(AsientoStockTest, WholeModeReadsTheNumberOnceThenAddsOne) {
    Basico();
    // Entry 40 is stored for period 2024, month 3.
    Exec(
        "INSERT INTO MV_ASIENTOS (TC,SUCURSAL,NUMERO,LETRA,CUENTA,MES_OPERATIVO,[NUMERO "
        "ASIENTO],PERIODO,TIPO_REG) "
        "VALUES ('IR','0001','00000001','X','1',3,40,2024,'STK')");
    Ejemplo();
    Enviadas();
    // The first whole call reads the stored maximum and takes 41. The second adds one to reach 42
    // without reading again.
    Exec(Genera());
    EXPECT_EQ(cptes->NroAsientoStock, 41);
    nro = "00000043";
    secuencia = 1;
    Exec(Genera());
    EXPECT_EQ(cptes->NroAsientoStock, 42);
    EXPECT_EQ(Enviadas().filter("MAX([NUMERO ASIENTO])").size(), 1);
    EXPECT_EQ(Lineas("[NUMERO ASIENTO] = 42 AND NUMERO = '00000043'").size(), 3);
}

TEST_F(AsientoStockTest, RowModeSharesTheNumberAndAddsToMatchingLines) {
    Basico();
    Articulo("C", "1.1.5");
    Ejemplo();
    Fila("C", "1", "2");
    // A preset number that the loop replaces by its end.
    cptes->NroAsientoStock = 70;
    grilla->SetRow(2);
    // The lines after each row: a matching account adds, 1.1.6 is new, the motive line adds.
    const QStringList despues[] = {
        {"5.1.01 1 D 20", "1.1.5 2 H 20"},
        {"5.1.01 1 D 30", "1.1.5 2 H 30"},
        {"5.1.01 1 D 35", "1.1.5 2 H 30", "1.1.6 2 H 5"},
        {"5.1.01 1 D 37", "1.1.5 2 H 32", "1.1.6 2 H 5"},
    };
    // Row 4 is C, 1×2 on account 1.1.5, so it adds 2 to that line (30 to 32) and to the motive
    // line (35 to 37).
    for (int fila = 1; fila <= 4; ++fila) {
        secuencia = 1;
        Exec(Genera(1, fila));
        EXPECT_EQ(secuencia, 3);
        EXPECT_EQ(Lineas(), despues[fila - 1]) << fila;
    }
    EXPECT_EQ(grilla->Row(), 2);
    // Row mode leaves the current row where it was, and the number ends at 1, not the preset 70.
    EXPECT_EQ(cptes->NroAsientoStock, 1);
}

TEST_F(AsientoStockTest, ReturnsGoToTheMotivesSideAndNullAccountsStayOut) {
    Basico();
    Articulo("N", QString());
    // A return of 1 at cost 10 and an exit of 3 at cost 5. N has no account, so its 9×9 never
    // appears.
    Fila("A", "-1", "10");
    Fila("B", "3", "5");
    Fila("N", "9", "9");
    Exec(Genera());
    // The motive nets 15 credit minus 10 debit, a debit of 5, while the return's 10 sits on the
    // debit side of 1.1.5.
    EXPECT_EQ(Lineas(), (QStringList{"5.1.01 1 D 5", "1.1.5 2 D 10", "1.1.6 3 H 15"}));
    Exec("DELETE FROM MV_ASIENTOS");
    grilla->SetRows(1);
    Fila("A", "-2", "10");
    nro = "00000050";
    secuencia = 1;
    Exec(Genera());
    // A whole return: the motive line turns to the credit side and balances it.
    EXPECT_EQ(Lineas(), (QStringList{"5.1.01 1 H 20", "1.1.5 2 D 20"}));
    // Both lines carry the header total 20.
    EXPECT_EQ(Lineas("CABIMPORTE = 20").size(), 2);
}

TEST_F(AsientoStockTest, GlobalsAndQuotedValuesAreWrittenAsTheyAre) {
    Basico();
    Motivo("   8", "Dev. cliente's", "5.1.'08");
    // A new engine is built after the motive key changes to 8, so the change is read.
    Exec("UPDATE TA_CONFIGURACION SET VALOR = '   8' WHERE CLAVE = 'MotivoStockRemito'");
    cptes = std::make_unique<ClsCmnCptes>();
    // The literal text null is written as the keyword and a blank cash box as NULL, so both
    // columns store NULL.
    gUNegocio = "null";
    gCaja = "  ";
    gUsuario = "O'Neil";
    Ejemplo();
    const QString sql = Genera();
    EXPECT_TRUE(sql.contains(",null,NULL)")) << sql.toStdString();
    Exec(sql);
    EXPECT_EQ(Lineas("DETALLE = 'Dev. cliente''s' AND CABCUENTA = '5.1.''08' AND USUARIO_LOGEADO = 'O''Neil' "
                     "AND UNEGOCIO IS NULL AND IDCAJAS IS NULL")
                  .size(),
              3);
}

TEST_F(AsientoStockTest, AnEmptyGridKeepsTheSequenceAndAFailureDropsEverything) {
    Basico();
    // A row with no code gives nothing and keeps the sequence at 9.
    Fila("", "1", "1");
    secuencia = 9;
    EXPECT_EQ(Genera(), "");
    EXPECT_EQ(secuencia, 9);
    Ejemplo();
    // An empty date fails the call. Answered with 3, it returns nothing and leaves the sequence at
    // 9.
    fecha = "";
    boxes->ExpectMsgBox(3);  // the unreadable date: leave
    EXPECT_EQ(Genera(), "");
    EXPECT_EQ(secuencia, 9);
    boxes->ExpectMsgBox(5);  // ignored: month 0 and no dates
    // Answered with 5, the call goes on and stores month 0 with NULL dates.
    Exec(Genera());
    EXPECT_EQ(Lineas("MES_OPERATIVO = 0 AND FECHA IS NULL AND FECHASUBDIARIO IS NULL").size(), 3);
    EXPECT_EQ(cptes->NroAsientoStock, 2);
    EXPECT_TRUE(boxes->AllAnswered());
}

}  // namespace
}  // namespace qz::test
