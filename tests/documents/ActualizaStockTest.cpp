// The stock posting of a document: the checks and preparation of the call,
// the rows split by lot, serial number and size, and the first columns of
// each movement, as the sink receives them.
#include <QLabel>

#include "ActualizaStockFixture.h"
#include "platform/controls/ClsProgreso.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/SentenciasSQL.h"

namespace qz::test::actualiza_stock {
namespace {

// A single 0xFF character. Inside a lot item of column 21 it separates the lot from its serial
// number or size, as in "L1" + k255 + "S1".
const QString k255(QChar(0xFF));

// The form a code takes in a movement column: padded by FormatoCodigo to 25 characters, then
// quoted by TextoSQL. The tests use it for article codes, lots and serial numbers alike.
QString Lote(const QString& codigo) {
    return TextoSQL(gUtil().FormatoCodigo(codigo, 25));
}

// A list holding valor, veces times, for a column expected to repeat one value on every movement.
QStringList Repite(const QString& valor, int veces) {
    return QStringList(veces, valor);
}

// Two blanks count as no business unit. Even with a row in the grid, the posting shows a critical
// box titled "Atencion!", sets HayError, records no movement and sends no statement.
TEST_F(ActualizaStockTest, WithoutBusinessUnitNothingIsReadOrPosted) {
    gUNegocio = "  ";
    Fila("A", "1");
    boxes->ExpectMsgBox(
        vbOK,
        "ERROR EN ASIGNACION DE UNIDAD DE NEGOCIO\r\nVerifique si el usuario tiene asignado una "
        "unidad de negocio");
    Actualiza();
    EXPECT_TRUE(llamada.HayError);
    EXPECT_EQ(boxes->Shown().at(0).title, "Atencion!");
    EXPECT_EQ(boxes->Shown().at(0).style & vbCritical, vbCritical);
    EXPECT_TRUE(registro.movimientos.empty());
    EXPECT_TRUE(Enviadas().isEmpty());
}

TEST_F(ActualizaStockTest, AnEntryOfSerialNumbersGivesOneMovementEach) {
    // Column 19 marks the article as serial-controlled and column 22 lists its serials. Three
    // serials for a quantity of 3 give three movements of quantity 1, numbered 1 to 3, each with
    // no lot.
    Fila("A", "3", {{19, "-1"}, {22, Pipe({"S1", "S2", "S3"})}});
    Actualiza();
    EXPECT_FALSE(llamada.HayError);
    EXPECT_EQ(Columna("NroSerie"), (QStringList{Lote("S1"), Lote("S2"), Lote("S3")}));
    EXPECT_EQ(Columna("NroLote"), Repite("NULL", 3));
    EXPECT_EQ(Columna("Secuencia"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(Columna("Cantidad"), Repite("1", 3));
    // The document columns come from the call's starting values: type IR, the document key,
    // complement 0 and the date, with cash box and deposit right-aligned in four characters and
    // quoted.
    const auto c = Columnas(registro.movimientos.at(0));
    EXPECT_EQ(c.at("TC"), "'IR'");
    EXPECT_EQ(c.at("IdComprobante"), "'000100000042X'");
    EXPECT_EQ(c.at("IdComplemento"), "0");
    EXPECT_EQ(c.at("Fecha"), "'15/03/2024'");
    EXPECT_EQ(c.at("IdCaja"), "'   2'");
    EXPECT_EQ(c.at("IdDeposito"), "'   1'");
    EXPECT_EQ(c.at("IdArticulo"), Lote("A"));
    EXPECT_EQ(c.at("Descripcion"), "'Articulo A'");
    EXPECT_EQ(c.at("IdUnidad"), "'UN'");
    // The column names are checked in order as one joined string, so any column added, dropped or
    // moved fails the test.
    QStringList orden;
    for (const CampoValor& v : registro.movimientos.at(0).campos) orden << v.Campo;
    EXPECT_EQ(
        orden.join(","),
        "TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdCaja,IdDeposito,IdArticulo,Descripcion,NroLote,"
        "ControladoPor,NroSerie,IdUnidad,Cantidad,CantidadUD,IdUnidadBase,IdMotivoStock,PrecioVenta,"
        "Importe_S_Iva,Costo,Impuestos,DtoItem,Tc_Origen,IdComprobante_Origen,Id_Origen,IVARI,IVARNI,"
        "EQUIV_UDBASE,IDINSERT,IDCOMPULSA,Oferta,IdVendedor,Importe_Ud,Ud_Pr,UNEGOCIO,ARTMONEDA,"
        "ARTCOTIZACION,EnComodato");
    // Every recorded row fits the movement table, once.
    for (const MovimientoStock& m : registro.movimientos) {
        // Each movement is inserted through ArmaValuesInsert, so a column name V_MV_STOCK lacks,
        // or a key repeated among the movements, makes Exec fail.
        ListaCamposValores campos = m.campos;
        QString sql = "INSERT INTO V_MV_STOCK ";
        ArmaValuesInsert(sql, campos, true);
        Exec(sql);
    }
    // A row repeating the key of movement 2 throws, which shows the loop above really stored the
    // movements under that key.
    EXPECT_THROW(
        gConexion().EjecutarSQL("INSERT INTO V_MV_STOCK (TC,IDCOMPROBANTE,IDCOMPLEMENTO,SECUENCIA) VALUES "
                                "('IR','000100000042X',0,2)"),
        VbError);
}

TEST_F(ActualizaStockTest, ExitLotsAndSerialsDropZeroQuantitiesAndGiveTheirNumberBack) {
    // RM posts exits, so quantities come out negative. Each lot item of column 21 carries its
    // serial after the separator, and its quantity sits at the same place in column 22.
    llamada.TC = "RM";
    Fila("A", "2", {{21, Pipe({"L1" + k255 + "S1", "L1" + k255 + "S2"})}, {22, Pipe({"1", "1"})}});
    Actualiza();
    EXPECT_EQ(Columna("NroLote"), (QStringList{Lote("L1"), Lote("L1")}));
    EXPECT_EQ(Columna("NroSerie"), (QStringList{Lote("S1"), Lote("S2")}));
    registro.movimientos.clear();
    // This second run uses the same grid. The second serial's quantity drops to 0, so it posts
    // nothing, and plain row B follows at sequence 2: the dropped serial takes no number.
    grilla->SetTextMatrix(1, 22, Pipe({"1", "0"}));
    Fila("B", "4");
    Actualiza();
    EXPECT_EQ(Columna("IdArticulo"), (QStringList{Lote("A"), Lote("B")}));
    EXPECT_EQ(Columna("Secuencia"), (QStringList{"1", "2"}));
    EXPECT_EQ(Columna("Cantidad"), (QStringList{"-1", "-4"}));
}

TEST_F(ActualizaStockTest, SizesTakeTheLotPartAndTheirQuantities) {
    // Column 61 marks a size article. Each item's lot part before the separator becomes NroLote,
    // the size is not stored as a serial, and column 22 gives the sizes 2 and 3 of the 5.
    Fila("A", "5",
         {{61, "-1"}, {21, Pipe({"L1" + k255 + "38", "L1" + k255 + "40"})}, {22, Pipe({"2", "3"})}});
    Actualiza();
    EXPECT_EQ(Columna("NroLote"), (QStringList{Lote("L1"), Lote("L1")}));
    EXPECT_EQ(Columna("NroSerie"), (QStringList{"NULL", "NULL"}));
    EXPECT_EQ(Columna("Cantidad"), (QStringList{"2", "3"}));
    // Going out, the size item's last character goes; a blank size cell becomes "0".
    registro.movimientos.clear();
    llamada.TC = "RM";
    // Back to the header row alone before the exit case.
    grilla->SetRows(1);
    Fila("A", "2", {{61, "-1"}, {21, Pipe({"L1" + k255})}, {22, Pipe({"2"})}});
    // The index Fila returns is kept so B's size cell can be read after the posting, which writes
    // "0" into it.
    const int sinTalle = Fila("B", "1", {{61, " "}});
    Actualiza();
    EXPECT_EQ(Columna("NroLote"), (QStringList{Lote("L1"), "NULL"}));
    EXPECT_EQ(grilla->TextMatrix(sinTalle, 61), "0");
}

TEST_F(ActualizaStockTest, APerishableLotIsTakenWhole) {
    // With columns 46 and 20 set, a bare lot L1 in column 21 and a bare quantity 4 in column 22
    // give a single movement.
    Fila("A", "4", {{46, "-1"}, {20, "-1"}, {21, "L1"}, {22, "4"}});
    Actualiza();
    EXPECT_EQ(Columna("NroLote"), QStringList{Lote("L1")});
}

TEST_F(ActualizaStockTest, LotEntriesFollowTheirPairsAndAMissingQuantityFailsTheDocument) {
    // Column 20 marks a lot article. Items L1, L1 and L2, each with quantity 1, give three
    // movements in that order.
    Fila("A", "3", {{20, "-1"}, {21, Pipe({"L1", "L1", "L2"})}, {22, Pipe({"1", "1", "1"})}});
    Actualiza();
    EXPECT_EQ(Columna("NroLote"), (QStringList{Lote("L1"), Lote("L1"), Lote("L2")}));
    registro.movimientos.clear();
    // With all three items on lot L1, the same row gives a single movement.
    grilla->SetTextMatrix(1, 21, Pipe({"L1", "L1", "L1"}));
    Actualiza();
    EXPECT_EQ(Columna("NroLote"), QStringList{Lote("L1")});
    // A lot row without its quantities: the document posts nothing and says why.
    registro.movimientos.clear();
    // A plain row ahead of the faulty one is not recorded either: the failure stops the whole
    // document.
    Fila("P", "1");
    Fila("B", "2", {{20, "-1"}, {21, Pipe({"L7"})}});
    boxes->ExpectMsgBox(vbOK, "No se informaron las cantidades de los lotes del articulo B");
    Actualiza();
    EXPECT_TRUE(llamada.HayError);
    EXPECT_TRUE(registro.movimientos.empty());
    EXPECT_EQ(boxes->Shown().at(0).title, "Aviso al operador");
}

TEST_F(ActualizaStockTest, APlainRowTakesTheFixedLotOrNone) {
    Fila("A", "2");
    // A plain row, with neither lot nor serial, takes LoteFijo as its lot. With LoteFijo empty,
    // both lot and serial are NULL.
    llamada.LoteFijo = "LF-9";
    Actualiza();
    EXPECT_EQ(Columna("NroLote"), QStringList{Lote("LF-9")});
    registro.movimientos.clear();
    llamada.LoteFijo.clear();
    Actualiza();
    EXPECT_EQ(Columna("NroLote"), QStringList{"NULL"});
    EXPECT_EQ(Columna("NroSerie"), QStringList{"NULL"});
}

TEST_F(ActualizaStockTest, AProductionOrderWithDischargeRunsOncePastTheStoredMaximum) {
    llamada.TC = "OP";
    // Two rows are stored first: a movement of another type whose origin is this production order,
    // and a movement of the order itself at sequence 5.
    Exec("INSERT INTO V_MV_STOCK (TC,IDCOMPROBANTE,IDCOMPLEMENTO,SECUENCIA) VALUES ('spnl','X',0,1)");
    // This runs before the OP row exists, so only the spnl row gets this origin.
    Exec("UPDATE V_MV_STOCK SET TC_ORIGEN = 'OP', IDCOMPROBANTE_ORIGEN = '000100000042X'");
    Exec(
        "INSERT INTO V_MV_STOCK (TC,IDCOMPROBANTE,IDCOMPLEMENTO,SECUENCIA) VALUES "
        "('OP','000100000042X',0,5)");
    Fila("A", "1", {{28, "-1"}});
    Fila("I", "2", {{28, "0"}});
    Fila("B", "1", {{28, "-1"}, {22, Pipe({"-1"})}});  // its movement comes out negative
    Fila("C", "1", {{28, "-1"}});
    Actualiza();
    // Only A and C are recorded, at 7 and 9, above the stored 5. I, with column 28 at 0, and B,
    // whose movement is negative, add none, and sequence 8 stays unused.
    EXPECT_EQ(Columna("IdArticulo"), (QStringList{Lote("A"), Lote("C")}));
    EXPECT_EQ(Columna("Secuencia"), (QStringList{"7", "9"}));
}

TEST_F(ActualizaStockTest, AProductionOrderEntersThenDischargesAndAFixedSequenceStartsAfterIt) {
    llamada.TC = "OP";
    // With no stored movements, the order enters A (+1) and then discharges I (-2), numbered 1 and
    // 2, both in deposit 1.
    Fila("A", "1", {{28, "-1"}});
    Fila("I", "2", {{28, "0"}});
    Actualiza();
    EXPECT_EQ(Columna("IdArticulo"), (QStringList{Lote("A"), Lote("I")}));
    EXPECT_EQ(Columna("Secuencia"), (QStringList{"1", "2"}));
    EXPECT_EQ(Columna("Cantidad"), (QStringList{"1", "-2"}));
    EXPECT_EQ(Columna("IdDeposito"), (QStringList{"'   1'", "'   1'"}));
    registro.movimientos.clear();
    // The call goes back to its defaults but the grid keeps A and I. SecuenciaFija 10 makes the
    // numbering start at 11.
    llamada = Llamada{};
    llamada.SecuenciaFija = 10;
    Actualiza();
    EXPECT_EQ(Columna("Secuencia"), (QStringList{"11", "12"}));
}

TEST_F(ActualizaStockTest, ATransferLeavesTheOriginAndEntersTheDestination) {
    // A transfer posts two movements per row: an exit of 1 from deposit 1 and an entry of 1 into
    // deposit 2. Each names the other deposit as its destination.
    llamada.TC = "TR";
    llamada.EsTransferencia = true;
    llamada.IdDepositoDestino = "2";
    Fila("A", "1");
    Actualiza();
    EXPECT_EQ(Columna("Cantidad"), (QStringList{"-1", "1"}));
    EXPECT_EQ(Columna("IdDeposito"), (QStringList{"'   1'", "'   2'"}));
    EXPECT_EQ(Columna("IDDEPOSITO_DESTINO"), (QStringList{"'   2'", "'   1'"}));
    // The destination comes back to the caller prepared: right-aligned in four characters and
    // quoted.
    EXPECT_EQ(llamada.IdDepositoDestino, "'   2'");
    registro.movimientos.clear();
    // Both deposits are set back to plain codes, since the first call handed the destination back
    // prepared.
    llamada.IdDeposito = "1";
    llamada.IdDepositoDestino = "2";
    // With SignoRemota 1, the entry movement's destination column becomes the unquoted null.
    llamada.SignoRemota = 1;
    Actualiza();
    EXPECT_EQ(Columna("IDDEPOSITO_DESTINO"), (QStringList{"'   2'", "null"}));
}

TEST_F(ActualizaStockTest, ParametersComeBackPrepared) {
    // These are the fallbacks: motive 5 when the call gives none, and deposit 9 when a row's own
    // deposit cell is blank.
    Config("MotivoStockDefault", "5");
    Config("DepositoDefault", "9");
    Fila("A", "1");
    // B's deposit in column 6 carries an apostrophe. In its column it is doubled and left
    // unpadded.
    Fila("B", "1", {{6, "1'"}});
    llamada.IdMotivoStock = "";
    // This value, trailing blank included, makes each row take its deposit from column 6 of the
    // grid, and it comes back unchanged.
    llamada.IdDeposito = "eldelgrid ";
    llamada.TcOrigen = "rm";
    llamada.ComprobanteOrigen = "0001'0042";
    Actualiza();
    // The motive and origin type come back as the movements wrote them: without apostrophes.
    EXPECT_EQ(llamada.IdMotivoStock, "   5");
    EXPECT_EQ(Columna("IdMotivoStock"), (QStringList{"'   5'", "'   5'"}));
    EXPECT_EQ(llamada.IdDeposito, "eldelgrid ");
    EXPECT_EQ(llamada.TcOrigen, "rm");
    // Unlike the origin type, the origin document comes back quoted, with its apostrophe doubled.
    EXPECT_EQ(llamada.ComprobanteOrigen, "'0001''0042'");
    // Without a transfer, the destination is the word NULL.
    EXPECT_EQ(llamada.IdDepositoDestino, "NULL");
    EXPECT_EQ(Columna("IdDeposito"), (QStringList{"'   9'", "'1'''"}));
    registro.movimientos.clear();
    // A blank or empty motive, origin type and origin document all become NULL, both on the call
    // and in every movement.
    llamada.IdMotivoStock = "  ";
    llamada.TcOrigen = "";
    llamada.ComprobanteOrigen = " ";
    Actualiza();
    EXPECT_EQ(llamada.IdMotivoStock, "NULL");
    EXPECT_EQ(llamada.TcOrigen, "NULL");
    EXPECT_EQ(Columna("IdMotivoStock"), (QStringList{"NULL", "NULL"}));
    EXPECT_EQ(Columna("Tc_Origen"), (QStringList{"NULL", "NULL"}));
    EXPECT_EQ(Columna("IdComprobante_Origen"), (QStringList{"NULL", "NULL"}));
    // Only the header row remains, so no movement is built.
    grilla->SetRows(1);
    llamada.IdMotivoStock = "O'7";
    Actualiza();
    EXPECT_EQ(llamada.IdMotivoStock, "'O7'");  // no row: as prepared
}

TEST_F(ActualizaStockTest, AMissingTypeIsToldAndPostsExits) {
    // ZZ is not a stored type. After the message, the row still posts, as an exit of -1.
    llamada.TC = "ZZ";
    Fila("A", "1");
    boxes->ExpectMsgBox(vbOK, "El Tipo de Comprobante informado no existe en la tabla de comprobantes");
    Actualiza();
    EXPECT_EQ(Columna("Cantidad"), QStringList{"-1"});
}

TEST_F(ActualizaStockTest, AReceptionStampsThePurchaseOrderOnceUnlessReceiptsAreCompulsory) {
    // The purchase order the reception points at, stored with no reception date.
    Exec("INSERT INTO C_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO) VALUES ('OC','000100000007A',0)");
    llamada.TC = "FCC";
    llamada.TcOrigen = "OC";
    llamada.ComprobanteOrigen = "000100000007A";
    Fila("A", "1");
    // Reads the order's reception date; a NULL gives an invalid QDate.
    auto recepcion = [] {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL("SELECT FECHARECEPCION FROM C_MV_CPTE", rs, gConexion().Conexion());
        return rs->Fields(0).Value().toDate();
    };
    // Collected, the stamp waits in SQLTemp with the movements; the caller runs it.
    auto postaYCorre = [&](const char* documento, const char* fecha) {
        // Each run starts from fresh defaults, so only the document and date differ between runs.
        llamada = Llamada{};
        llamada.TC = "FCC";
        llamada.TcOrigen = "OC";
        llamada.ComprobanteOrigen = "000100000007A";
        llamada.SucNroLetra = documento;
        llamada.Fecha = fecha;
        Actualiza();
        EXPECT_FALSE(llamada.HayError);
        // SQLTemp holds statements separated by carriage returns, and its first piece is empty, so
        // blank pieces are skipped.
        for (const QString& s : llamada.SQLTemp.split(QChar(13)))
            if (!s.trimmed().isEmpty()) Exec(s);
    };
    // Before any run, the first call leaves the order unstamped and queues the stamp first in
    // SQLTemp.
    Actualiza();
    EXPECT_FALSE(recepcion().isValid());
    EXPECT_TRUE(llamada.SQLTemp.startsWith(QString(QChar(13)) + "UPDATE c_mv_cpte SET FechaRecepcion"));
    postaYCorre("000100000042X", "15/03/2024");
    EXPECT_EQ(recepcion(), QDate(2024, 3, 15));
    // A second reception with a later date keeps the first date: the order is stamped once.
    postaYCorre("000100000043X", "20/03/2024");
    EXPECT_EQ(recepcion(), QDate(2024, 3, 15));
    Exec("UPDATE C_MV_CPTE SET FECHARECEPCION = NULL");
    // With IR_Oblig at SI, the reception stamps nothing, even on an unstamped order.
    Config("IR_Oblig", "SI");
    postaYCorre("000100000044X", "20/03/2024");
    EXPECT_FALSE(recepcion().isValid());
}

TEST_F(ActualizaStockTest, PurchasesCashBoxAndOriginAddTheirColumnsOnlyWhenThere) {
    // Makes FCC a purchases type for this test.
    Exec("UPDATE V_TA_CPTE SET SISTEMA = 'compras' WHERE CODIGO = 'FCC'");
    llamada.TC = "FCC";
    // An empty complement and a blank cash box leave IdComplemento and IdCaja out. With no
    // LoteOrigen there is no IdOrigen either.
    llamada.IdComplemento = "";
    gCaja = " ";
    Fila("A", "1");
    Actualiza();
    EXPECT_EQ(Columna("IdComplemento"), QStringList{"(none)"});
    EXPECT_EQ(Columna("IdCaja"), QStringList{"(none)"});
    EXPECT_EQ(Columna("IdOrigen"), QStringList{"(none)"});
    registro.movimientos.clear();
    // The cash box's apostrophe is dropped both in its column and in gCaja itself. LoteOrigen 7
    // adds IdOrigen, padded to four characters and quoted.
    gCaja = "O'3";
    llamada.LoteOrigen = "7";
    Actualiza();
    EXPECT_EQ(Columna("IdCaja"), QStringList{"'O3'"});
    EXPECT_EQ(gCaja, "O3");
    EXPECT_EQ(Columna("IdOrigen"), QStringList{"'   7'"});
}

TEST_F(ActualizaStockTest, AComplementThatIsNoWholeNumberPostsNothing) {
    Fila("A", "1");
    // A complement carrying SQL text is refused. The error box is titled with the routine's name
    // and scripted to answer 3, and nothing is recorded.
    llamada.IdComplemento = "0 OR 1=1";
    boxes->ExpectMsgBox(3);
    Actualiza();
    EXPECT_TRUE(llamada.HayError);
    EXPECT_TRUE(registro.movimientos.empty());
    EXPECT_TRUE(boxes->Shown().at(0).title.contains("ActualizaStock"));
}

TEST_F(ActualizaStockTest, TheProgressWindowShowsWhileItPostsAndClosesOnEveryWayOut) {
    // Run at once, each movement's batch reaches the database while the window shows its row.
    QStringList vistos;
    // The trace runs as each statement reaches the database. At each movement insert it records
    // the progress window's title and both labels, or "none" when no window is up.
    gConexion().Conexion()->SetStatementTrace([&](const QString& sql) {
        const VentanaProgreso* v = gProgreso().Ventana();
        if (sql.startsWith("INSERT INTO V_MV_STOCK"))
            vistos << (v ? v->windowTitle() + "|" + v->Texto1->text() + "|" + v->Texto2->text() : "none");
    });
    llamada.MuestraCartel = true;
    llamada.GeneraSentenciaSQL = false;
    Fila("A", "1");
    // B has quantity 0 and posts nothing, yet the counter still counts it, so C shows 3 of 3.
    Fila("B", "0");
    Fila("C", "2");
    Actualiza();
    EXPECT_EQ(vistos, (QStringList{"Grabando Stock...|A  Articulo A|1 de 3",
                                   "Grabando Stock...|C  Articulo C|3 de 3"}));
    llamada.GeneraSentenciaSQL = true;
    // The window is gone once the posting ends.
    EXPECT_EQ(gProgreso().Ventana(), nullptr);
    grilla->SetTextMatrix(1, colart::IdInsert, "abc");  // no number: the user leaves its failure
    boxes->ExpectMsgBox(3);
    Actualiza();
    EXPECT_TRUE(llamada.HayError);
    EXPECT_EQ(gProgreso().Ventana(), nullptr);
}

TEST_F(ActualizaStockTest, AFailureThatLeavesThePostingStillClosesTheProgressWindow) {
    // A grid narrower than the posting reads: a cell read past its columns
    // fails outside the posting's own handler and leaves the call.
    Fila("A", "3", {{19, "-1"}});
    // The grid is cut to 40 columns, below column 61 that other tests fill.
    grilla->SetCols(40);
    llamada.MuestraCartel = true;
    EXPECT_ANY_THROW(Actualiza());
    // The window no longer holds the posting's flag, which is gone with the call.
    EXPECT_EQ(gProgreso().Ventana(), nullptr);
}

}  // namespace
}  // namespace qz::test::actualiza_stock
