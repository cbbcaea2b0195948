// The writing of a stock posting: the rows collected or run at once with
// their line's entry, the follow-ups after the passes, the movement kind of
// the collected entry, the posting's transaction and its error handler.
#include "ActualizaStockFixture.h"
#include "common/CorteEnSentencia.h"
#include "documents/PosteoStock.h"
#include "platform/controls/ClsProgreso.h"
#include "platform/data/Ado.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"

namespace qz::test::escritura_stock {
namespace {

const QString k255(QChar(0xFF));
const QChar CR(13);

class EscrituraStockTest : public ActualizaStockTest {
protected:
    EscrituraStockTest() { gPeriodo = 2024; }
    ~EscrituraStockTest() override { gPeriodo = periodo_; }

    // The entry switch on: motive "   3" (5.1.01) of the call, article A on
    // 1.1.5, registration type STK for RM and TR.
    void ConAsientos() {
        Config("AsientosXStock", "SI");
        Exec(
            "INSERT INTO V_TA_MOTIVOSTOCK (IDMOTIVOSTOCK,DESCRIPCION,CUENTACONTABLE) VALUES "
            "('   3','Salida','5.1.01')");
        Exec("INSERT INTO V_MA_ARTICULOS (IDARTICULO,CUENTACONTABLEC) VALUES ('A','1.1.5')");
        Exec("INSERT INTO MA_SUBDIARIOS (CODIGO) VALUES ('STK')");
        Exec("INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC,SUBDIARIO) VALUES ('RM','STK')");
        Exec("INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC,SUBDIARIO) VALUES ('TR','STK')");
        Enviadas();
        cptes = std::make_unique<ClsCmnCptes>();
    }
    // An exit of three serial numbers at cost 10.
    void TresSeries() {
        Fila("A", "3",
             {{21, Pipe({k255 + "S1", k255 + "S2", k255 + "S3"})}, {22, Pipe({"1", "1", "1"})}, {38, "10"}});
    }
    static int Cuenta(const QString& sql) {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(sql, rs, gConexion().Conexion());
        return rs->Fields(0).Value().toInt();
    }
    // The stored entry lines: account, side, amount and entry number.
    static QStringList Lineas() {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL("SELECT * FROM MV_ASIENTOS ORDER BY SECUENCIA, ID", rs,
                                      gConexion().Conexion());
        QStringList lineas;
        for (; !rs->EOF_(); rs->MoveNext())
            lineas << QStringLiteral("%1 %2 %3 #%4")
                          .arg(rs->Fields("CUENTA").Value().toString(),
                               rs->Fields("DEBE-HABER").Value().toString(),
                               rs->Fields("IMPORTE").Value().toString(),
                               rs->Fields("NUMERO ASIENTO").Value().toString());
        return lineas;
    }
    // The stock rows: article, quantity and line, in line order.
    static QStringList Movimientos() {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(
            "SELECT IDARTICULO, CANTIDAD, SECUENCIA FROM V_MV_STOCK ORDER BY SECUENCIA, IDCOMPLEMENTO", rs,
            gConexion().Conexion());
        QStringList filas;
        for (; !rs->EOF_(); rs->MoveNext())
            filas << QStringLiteral("%1 %2 @%3")
                         .arg(rs->Fields("IDARTICULO").Value().toString(),
                              rs->Fields("CANTIDAD").Value().toString(),
                              rs->Fields("SECUENCIA").Value().toString());
        return filas;
    }
    // Runs the collected statements after the text the caller had there, one
    // per carriage return as the document's save does.
    static void CorreRecolectado(const QString& sqlTemp, const QString& previo = {}) {
        ASSERT_TRUE(sqlTemp.startsWith(previo)) << sqlTemp.toStdString();
        for (const QString& s : sqlTemp.mid(previo.size()).split(CR))
            if (!s.trimmed().isEmpty()) gConexion().EjecutarSQL(s);
    }

private:
    std::int16_t periodo_ = gPeriodo;
};

TEST_F(EscrituraStockTest, CollectedRowsFollowACarriageReturnEachThenTheDocumentsEntry) {
    llamada.TC = "RM";
    llamada.SQLTemp = "PREVIO";
    Fila("A", "1");
    Fila("B", "2");
    Actualiza();
    ASSERT_EQ(registro.movimientos.size(), 2u);
    EXPECT_FALSE(llamada.HayError);
    EXPECT_TRUE(Enviadas().filter("V_MV_STOCK").filter("INSERT").isEmpty());
    // The switch off: the collected text, run, writes the two rows and no entry.
    CorreRecolectado(llamada.SQLTemp, "PREVIO" + QString(CR));
    EXPECT_EQ(Movimientos(), (QStringList{"A -1 @1", "B -2 @2"}));
    EXPECT_TRUE(Lineas().isEmpty());
    Exec("DELETE FROM V_MV_STOCK");

    ConAsientos();
    Config("MotivoStockRemito", "   3");
    grilla->SetTextMatrix(1, 38, "10");
    llamada = Llamada{};
    llamada.TC = "RM";
    llamada.SucNroLetra = "000100000043X";
    registro.movimientos.clear();
    Actualiza();
    ASSERT_EQ(registro.movimientos.size(), 2u);
    EXPECT_TRUE(Enviadas().filter("INSERT").isEmpty());  // nothing run
    CorreRecolectado(llamada.SQLTemp);
    EXPECT_EQ(Movimientos(), (QStringList{"A -1 @1", "B -2 @2"}));
    EXPECT_EQ(Lineas(), (QStringList{"5.1.01 D 10 #1", "1.1.5 H 10 #1"}));
}

TEST_F(EscrituraStockTest, RunAtOnceEachRowIsOneBatchAndSQLTempKeepsWhatItHad) {
    llamada.TC = "RM";
    llamada.GeneraSentenciaSQL = false;
    llamada.SQLTemp = "PREVIO";
    Fila("A", "1");
    Fila("B", "2");
    Actualiza();
    const QStringList lotes = Enviadas().filter("INSERT INTO V_MV_STOCK");
    ASSERT_EQ(lotes.size(), 2);
    for (const QString& lote : lotes) EXPECT_EQ(lote.count("INSERT INTO"), 1);  // the switch is off
    EXPECT_EQ(llamada.SQLTemp, "PREVIO");
    EXPECT_EQ(Movimientos(), (QStringList{"A -1 @1", "B -2 @2"}));
    EXPECT_TRUE(Lineas().isEmpty());
    EXPECT_FALSE(llamada.HayError);
}

TEST_F(EscrituraStockTest, ADatabaseErrorAtTheSecondOfThreeRowsEndsThePostingAndUndoesIt) {
    llamada.TC = "RM";
    llamada.GeneraSentenciaSQL = false;
    Fila("A", "1");
    Fila("B", "1");
    Fila("C", "1");
    // The second row's key is taken already.
    Exec(
        "INSERT INTO V_MV_STOCK (TC,IDCOMPROBANTE,IDCOMPLEMENTO,SECUENCIA) VALUES "
        "('RM','000100000042X',0,2)");
    Enviadas();
    boxes->ExpectMsgBox(vbOK);
    llamada.MuestraCartel = true;
    Actualiza();
    EXPECT_TRUE(llamada.HayError);
    EXPECT_EQ(gProgreso().Ventana(), nullptr);
    ASSERT_EQ(boxes->Shown().size(), 1u);
    EXPECT_EQ(boxes->Shown()[0].title, "Aviso al operador");
    EXPECT_EQ(boxes->Shown()[0].style & vbCritical, vbCritical);
    EXPECT_FALSE(boxes->Shown()[0].text.isEmpty());
    const QStringList enviadas = Enviadas();
    EXPECT_EQ(enviadas.filter("INSERT INTO V_MV_STOCK").size(), 2);  // no third row
    // The first row ran, and went back with the rest: only the row there before stays.
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_STOCK"), 1);
    EXPECT_EQ(gConexion().Conexion()->TransactionDepth(), 0);
}

TEST_F(EscrituraStockTest, InsideTheCallersTransactionAFailedPostingUndoesItsOwnRowsOnly) {
    llamada.TC = "RM";
    llamada.GeneraSentenciaSQL = false;
    Fila("A", "1");
    Fila("B", "1");
    Exec(
        "INSERT INTO V_MV_STOCK (TC,IDCOMPROBANTE,IDCOMPLEMENTO,SECUENCIA) VALUES "
        "('RM','000100000042X',0,2)");
    boxes->ExpectMsgBox(vbOK);
    {
        ado::TransactionGuard guarda(*gConexion().Conexion());
        Exec("INSERT INTO C_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO) VALUES ('RM','000100000042X',0)");
        Actualiza();
        EXPECT_TRUE(llamada.HayError);
        EXPECT_EQ(gConexion().Conexion()->TransactionDepth(), 1);
        guarda.Commit();
    }
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM C_MV_CPTE"), 1);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_STOCK"), 1);
}

TEST_F(EscrituraStockTest, ThreeSerialNumbersRunAtOnceMakeOneEntryValuedOnce) {
    ConAsientos();
    llamada.TC = "RM";
    llamada.GeneraSentenciaSQL = false;
    TresSeries();
    Actualiza();
    EXPECT_FALSE(llamada.HayError);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_STOCK"), 3);
    EXPECT_EQ(Lineas(), (QStringList{"5.1.01 D 30 #1", "1.1.5 H 30 #1"}));
    const QStringList lotes = Enviadas().filter("INSERT INTO V_MV_STOCK");
    ASSERT_EQ(lotes.size(), 3);
    EXPECT_TRUE(lotes[0].contains("MV_ASIENTOS"));
    EXPECT_FALSE(lotes[1].contains("MV_ASIENTOS"));
    EXPECT_FALSE(lotes[2].contains("MV_ASIENTOS"));
}

TEST_F(EscrituraStockTest, ATransferWritesBothPassesAndValuesItsEntryOnce) {
    ConAsientos();
    llamada.TC = "TR";
    llamada.EsTransferencia = true;
    llamada.IdDepositoDestino = "2";
    llamada.GeneraSentenciaSQL = false;
    TresSeries();
    Actualiza();
    EXPECT_FALSE(llamada.HayError);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_STOCK"), 6);
    EXPECT_EQ(Cuenta("SELECT SUM(CANTIDAD) FROM V_MV_STOCK"), 0);
    EXPECT_EQ(Lineas(), (QStringList{"5.1.01 D 30 #1", "1.1.5 H 30 #1"}));
}

TEST_F(EscrituraStockTest, TheFirstEntryOfAPostingReadsItsNumberWhateverItsRow) {
    ConAsientos();
    llamada.TC = "RM";
    llamada.GeneraSentenciaSQL = false;
    Fila("A", "0", {{38, "10"}});
    TresSeries();
    cptes->NroAsientoStock = 0;
    Actualiza();
    EXPECT_EQ(Lineas(), (QStringList{"5.1.01 D 30 #1", "1.1.5 H 30 #1"}));
    EXPECT_EQ(cptes->NroAsientoStock, 1);
    // A second posting by the same engine reads again, not the last one's number.
    llamada.IdDeposito = "1";
    llamada.IdMotivoStock = "3";
    llamada.SucNroLetra = "000100000043X";
    Actualiza();
    EXPECT_EQ(Cuenta("SELECT COUNT(DISTINCT [NUMERO ASIENTO]) FROM MV_ASIENTOS"), 2);
}

// Killed at each of its statements, a posting run at once leaves the stock
// and the entries as they were or as the whole posting leaves them.
TEST_F(EscrituraStockTest, APostingRunAtOnceIsWholeOrNothingWhenKilled) {
    if (EsHijoDeCorte())
        CorteHijo([this] {
            TresSeries();
            llamada.TC = "RM";
            llamada.GeneraSentenciaSQL = false;
            cptes = std::make_unique<ClsCmnCptes>();  // the switch as the copied file has it
            Actualiza();
        });
    ConAsientos();
    Exec(
        "INSERT INTO V_MV_STOCK (TC,IDCOMPROBANTE,IDCOMPLEMENTO,SECUENCIA,CANTIDAD) VALUES "
        "('IR','000100000001X',0,1,5)");
    const ResumenCortes r =
        RecorreCortes(db.folder.File(QStringLiteral("TEST.db")), {"V_MV_STOCK", "MV_ASIENTOS"});
    EXPECT_GE(r.cortes, 4);  // at least the three movements' batches and the commit
}

struct CasoTipo {
    const char* tc;
    const char* origen;
    bool comodato;
    const char* cuenta;  // the movement's account; the distribution centre's is "1.1.9"
    int tipo;
};

class TipoMovTest : public ::testing::TestWithParam<CasoTipo> {};

TEST_P(TipoMovTest, TheFirstRuleThatHoldsGivesTheKind) {
    const CasoTipo& c = GetParam();
    EXPECT_EQ(TipoMovimientoStock(c.tc, c.origen, c.comodato, "1.1.9", c.cuenta), c.tipo)
        << c.tc << " " << c.origen;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TipoMovTest,
    ::testing::Values(CasoTipo{"IR", "OC", false, "NULL", 5}, CasoTipo{"ir", "'oc'", false, "NULL", 5},
                      CasoTipo{"RMC", "NULL", false, "NULL", 5}, CasoTipo{"IR", "RM", false, "NULL", 4},
                      CasoTipo{"IR", "'RM'", false, "NULL", 4}, CasoTipo{"IR", "NULL", true, "NULL", 0},
                      CasoTipo{"RM", "NULL", true, "1.1.9", 2}, CasoTipo{"RM", "NULL", false, "1.1.9", 3},
                      CasoTipo{"RM", "NULL", false, "1.1.5", 1}, CasoTipo{"FC", "OC", true, "1.1.9", 0}));

TEST_F(EscrituraStockTest, TheCollectedEntryTakesTheKindOfTheDocument) {
    ConAsientos();
    Config("MotivoStockRemito", "   7");
    Config("CuentaCtroDist", "1.1.9");
    Exec(
        "INSERT INTO V_TA_MOTIVOSTOCK (IDMOTIVOSTOCK,DESCRIPCION,CUENTACONTABLE) VALUES "
        "('   7','Remito','5.1.07')");
    Exec(
        "INSERT INTO V_TA_MOTIVOSTOCK (IDMOTIVOSTOCK,DESCRIPCION,CUENTACONTABLE) VALUES "
        "('   8','Transferencias','5.1.08')");
    Config("MotivoStockTransferencias", "   8");
    llamada.TC = "RM";
    Fila("A", "3", {{38, "10"}});
    Actualiza();
    CorreRecolectado(llamada.SQLTemp);
    EXPECT_EQ(Lineas(), (QStringList{"5.1.07 D 30 #1", "1.1.5 H 30 #1"}));  // kind 1: the delivery motive
    Exec("DELETE FROM MV_ASIENTOS");
    llamada = Llamada{};
    llamada.TC = "RM";
    llamada.Cuenta = "1.1.9";
    llamada.SucNroLetra = "000100000043X";
    Actualiza();
    CorreRecolectado(llamada.SQLTemp);
    EXPECT_EQ(Lineas(), (QStringList{"5.1.08 D 30 #2", "1.1.5 H 30 #2"}));  // kind 3
}

TEST_F(EscrituraStockTest, AFailureAnsweredFiveGoesOnAndLeavingReportsAnError) {
    llamada.TC = "RM";
    llamada.GeneraSentenciaSQL = false;
    Fila("A", "1", {{colart::IdInsert, "abc"}});  // no number: its movement fails
    Fila("B", "1");
    boxes->ExpectMsgBox(5);
    Actualiza();
    EXPECT_FALSE(llamada.HayError);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_STOCK"), 1);
    EXPECT_TRUE(boxes->Shown().at(0).title.contains("ActualizaStock"));
    Exec("DELETE FROM V_MV_STOCK");
    boxes->ExpectMsgBox(3);
    Actualiza();
    EXPECT_TRUE(llamada.HayError);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_STOCK"), 0);
}

TEST_F(EscrituraStockTest, ARowsFirstMovementFailingAndAnsweredFiveLeavesTheEntryToItsNextWrittenOne) {
    ConAsientos();
    llamada.TC = "RM";
    llamada.GeneraSentenciaSQL = false;
    TresSeries();
    FallaUnaVez("INSERT INTO V_MV_STOCK");
    boxes->ExpectMsgBox(5);
    Actualiza();
    EXPECT_FALSE(llamada.HayError);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_STOCK"), 2);
    // The row's entry went with its second movement, the first one written.
    EXPECT_EQ(Lineas(), (QStringList{"5.1.01 D 30 #1", "1.1.5 H 30 #1"}));
    const QStringList lotes = Enviadas().filter("INSERT INTO V_MV_STOCK");
    ASSERT_EQ(lotes.size(), 3);
    EXPECT_TRUE(lotes[1].contains("MV_ASIENTOS"));
    EXPECT_FALSE(lotes[2].contains("MV_ASIENTOS"));
}

TEST_F(EscrituraStockTest, ATransactionThatCannotBeginGoesToTheHandlerAndReportsAnError) {
    llamada.TC = "RM";
    llamada.GeneraSentenciaSQL = false;
    Fila("A", "1");
    // The connection is there but refuses everything: its transaction cannot begin.
    gConexion().Conexion()->Close();
    boxes->ExpectMsgBox(3);
    EXPECT_NO_THROW(Actualiza());
    EXPECT_TRUE(llamada.HayError);
    ASSERT_FALSE(boxes->Shown().empty());
    EXPECT_TRUE(boxes->Shown().at(0).title.contains("ActualizaStock"));
}

TEST_F(EscrituraStockTest, ABeginThatFailsAndIsAnsweredFiveWritesNothing) {
    // Without its transaction the posting could be left half written: it ends there.
    llamada.TC = "RM";
    llamada.GeneraSentenciaSQL = false;
    Fila("A", "1");
    Fila("B", "2");
    FallaUnaVez("BEGIN");
    boxes->ExpectMsgBox(5);
    Actualiza();
    EXPECT_TRUE(llamada.HayError);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_STOCK"), 0);
    EXPECT_TRUE(Lineas().isEmpty());
    EXPECT_EQ(gConexion().Conexion()->TransactionDepth(), 0);
}

// ---- A failed accounting entry is a failed posting ------------------------------------

struct CasoAsiento {
    bool recolecta;
    int respuesta;  // the answer to the failing motive read: 3 leave, 5 go on, 4 retry
};

class AsientoFallidoTest : public EscrituraStockTest, public ::testing::WithParamInterface<CasoAsiento> {};

TEST_P(AsientoFallidoTest, AFailingMotiveReadLeavesNoMovementWithoutItsEntry) {
    const CasoAsiento& c = GetParam();
    ConAsientos();
    Config("MotivoStockRemito", "   3");
    llamada.TC = "RM";
    llamada.GeneraSentenciaSQL = c.recolecta;
    llamada.SQLTemp = "PREVIO";
    TresSeries();
    FallaUnaVez("FROM V_TA_MOTIVOSTOCK");
    boxes->ExpectMsgBox(c.respuesta);
    const bool falla = c.respuesta != 4;
    if (falla) boxes->ExpectMsgBox(vbOK, "No se pudo generar el asiento contable del stock");
    Actualiza();
    EXPECT_EQ(llamada.HayError, falla);
    if (falla) {
        EXPECT_EQ(boxes->Shown().back().title, "Aviso al operador");
        EXPECT_EQ(llamada.SQLTemp, "PREVIO");  // nothing of it handed over
        EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_STOCK"), 0);
        EXPECT_TRUE(Lineas().isEmpty());
        EXPECT_EQ(gConexion().Conexion()->TransactionDepth(), 0);
    } else if (c.recolecta) {
        CorreRecolectado(llamada.SQLTemp, "PREVIO");
        EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_STOCK"), 3);
        EXPECT_EQ(Lineas(), (QStringList{"5.1.01 D 30 #1", "1.1.5 H 30 #1"}));
    } else {
        EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_STOCK"), 3);
        EXPECT_EQ(Lineas(), (QStringList{"5.1.01 D 30 #1", "1.1.5 H 30 #1"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, AsientoFallidoTest,
                         ::testing::Values(CasoAsiento{false, vbAbort}, CasoAsiento{false, vbIgnore},
                                           CasoAsiento{false, vbRetry}, CasoAsiento{true, vbAbort},
                                           CasoAsiento{true, vbIgnore}, CasoAsiento{true, vbRetry}),
                         [](const auto& info) {
                             return std::string(info.param.recolecta ? "Recolecta" : "Inmediata") +
                                    std::to_string(info.param.respuesta);
                         });

// A motive without an account row makes no entry: the posting stays as it was.
TEST_F(EscrituraStockTest, AMovementThatMakesNoEntryIsStillPostedWithoutAWord) {
    ConAsientos();
    Config("MotivoStockRemito", "   9");  // no such motive
    llamada.TC = "RM";
    llamada.IdMotivoStock = "9";
    TresSeries();
    Actualiza();
    EXPECT_FALSE(llamada.HayError);
    EXPECT_EQ(registro.movimientos.size(), 3u);
    CorreRecolectado(llamada.SQLTemp);  // the entry adds nothing
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_STOCK"), 3);
    EXPECT_TRUE(Lineas().isEmpty());
    Exec("DELETE FROM V_MV_STOCK");
    llamada = Llamada{};
    llamada.TC = "RM";
    llamada.IdMotivoStock = "9";
    llamada.GeneraSentenciaSQL = false;
    Actualiza();
    EXPECT_FALSE(llamada.HayError);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_STOCK"), 3);
    EXPECT_TRUE(Lineas().isEmpty());
    EXPECT_TRUE(boxes->Shown().empty());
}

// A registration type that cannot be read is told, and the user is asked to
// post again: nothing of this posting may stay.
TEST_F(EscrituraStockTest, AnEntryWithoutItsRegistrationTypeFailsThePosting) {
    ConAsientos();
    llamada.TC = "RM";
    llamada.GeneraSentenciaSQL = false;
    TresSeries();
    FallaUnaVez("FROM MA_SUBDIARIOSCOMPROBANTES");
    boxes->ExpectMsgBox(vbAbort)
        .ExpectMsgBox(vbOK, "No se ha informado El Tipo de Registro")
        .ExpectMsgBox(vbOK, "No se pudo generar el asiento contable del stock");
    Actualiza();
    EXPECT_TRUE(llamada.HayError);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_STOCK"), 0);
    EXPECT_TRUE(Lineas().isEmpty());
}

}  // namespace
}  // namespace qz::test::escritura_stock
