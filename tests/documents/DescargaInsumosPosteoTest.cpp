// The discharge of inputs inside the stock posting of a document: the PE rows
// after the movements, the book once the caller runs SQLTemp, a transfer's
// two runs, and the origin type the entry's movement kind reads afterwards.
#include "DescargaInsumosFixture.h"

namespace qz::test {
namespace {

class PosteoInsumosTest : public DescargaInsumosTest, public ::testing::WithParamInterface<bool> {
protected:
    PosteoInsumosTest() { KitConInsumosPorLote(); }
    // Posts in the mode of the case and runs what SQLTemp holds, as the form does.
    void Posta() {
        const bool recolecta = GetParam();
        const QString falla = PostaComoElFormulario(recolecta);
        ASSERT_FALSE(llamada.HayError);
        if (!recolecta) {
            EXPECT_FALSE(llamada.SQLTemp.contains("V_MV_STOCK"));
        }
        ASSERT_TRUE(falla.isEmpty()) << falla.toStdString();
    }
};

TEST_P(PosteoInsumosTest, ADeliveryNotesInputsGoOutByLotAndTheBookAdvances) {
    llamada.TC = "RM";
    llamada.SucNroLetra = "000100000042A";
    Fila("KIT", "3");
    Posta();
    EXPECT_EQ(
        Filas("IDCOMPROBANTE,IDARTICULO,NROLOTE,CANTIDAD,SECUENCIA,TC_ORIGEN,IDCOMPROBANTE_ORIGEN"),
        (QStringList{"000100000123X|A|L1|-2|1|RM|000100000042A", "000100000123X|A|L2|-4|2|RM|000100000042A",
                     "000100000123X|B||-3|3|RM|000100000042A"}));
    EXPECT_EQ(Valor("SELECT CANTIDAD FROM V_MV_STOCK WHERE TC = 'RM'"), "-3");
    EXPECT_EQ(Valor("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'PE'"), "124");
}

TEST_P(PosteoInsumosTest, ATransfersTwoRunsFollowTheMovementsWithTwoNumbers) {
    llamada.TC = "TR";
    llamada.EsTransferencia = true;
    llamada.IdDepositoDestino = "5";
    Fila("KIT", "1", {{6, "1"}});
    Posta();
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_STOCK WHERE TC = 'TR'"), "2");
    // Both at the destination, numbered after the two movements; the lots are
    // those of the posting's deposit.
    EXPECT_EQ(Filas("IDCOMPROBANTE,IDDEPOSITO,IDARTICULO,NROLOTE,CANTIDAD,SECUENCIA"),
              (QStringList{"000100000123X|5|A|L1|2|3", "000100000123X|5|B||1|4", "000100000124X|5|A|L1|-2|5",
                           "000100000124X|5|B||-1|6"}));
    EXPECT_EQ(Valor("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'PE'"), "125");
}

// Runs a posting's collected statements, one per carriage return, as the form's save does.
void CorreSQLTempDe(const QString& sqlTemp) {
    for (const QString& s : sqlTemp.split(QChar(13)))
        if (!s.trimmed().isEmpty()) gConexion().EjecutarSQL(s);
}

// The stored entry lines: account, side and amount.
QStringList Cuentas() {
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL("SELECT * FROM MV_ASIENTOS ORDER BY ID", rs);
    QStringList lineas;
    for (; !rs->EOF_(); rs->MoveNext())
        lineas << QStringLiteral("%1|%2|%3")
                      .arg(rs->Fields("CUENTA").Value().toString(),
                           rs->Fields("DEBE-HABER").Value().toString(),
                           rs->Fields("IMPORTE").Value().toString());
    return lineas;
}

INSTANTIATE_TEST_SUITE_P(Modos, PosteoInsumosTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Recolecta" : "Inmediata"; });

TEST_F(DescargaInsumosTest, AnOrdersReceptionWithInputsKeepsItsKindAndGivesTheOriginAsALiteral) {
    RecepcionConAsiento();
    cptes = std::make_unique<ClsCmnCptes>();  // reads the posting switch
    Insumo("KIT", "A", 1);
    Fila("KIT", "2", {{34, "OC  000100000077X"}, {17, "10"}, {38, "10"}});
    llamada.TcOrigen = "ELDELGRID";
    Actualiza();
    EXPECT_FALSE(llamada.HayError);
    EXPECT_EQ(llamada.TcOrigen, "'OC'");
    CorreSQLTempDe(llamada.SQLTemp);
    EXPECT_EQ(Filas("IDCOMPROBANTE,IDARTICULO,CANTIDAD"), QStringList{"000100000123X|A|2"});
    // Movement kind 5: the reception motive's account, not the caller's motive.
    EXPECT_EQ(Cuentas(), (QStringList{"2.1.09|H|20", "1.1.5|D|20"}));
}

TEST_F(DescargaInsumosTest, ARefusedDischargeRowUndoesTheWholeImmediatePosting) {
    gConexion().Conexion()->backend().Run(
        "CREATE TRIGGER PE_B BEFORE INSERT ON V_MV_STOCK WHEN NEW.TC = 'PE' AND NEW.IDARTICULO = 'B' "
        "BEGIN SELECT RAISE(ABORT, 'insumo B rechazado'); END");
    Insumo("KIT", "A", 1);
    Insumo("KIT", "B", 1);
    Insumo("KIT", "C", 1);
    llamada.TC = "RM";
    Fila("KIT", "1");
    boxes->ExpectMsgBox(vbOK);
    Llamada& l = llamada;
    cptes->ActualizaStock(grilla, l.TC, l.SucNroLetra, l.IdComplemento, l.Fecha, &l.IdDeposito,
                          &l.IdDepositoDestino, &l.IdMotivoStock, &l.TcOrigen, &l.ComprobanteOrigen, false,
                          l.Cuenta, false, &l.SQLTemp, &l.HayError);
    EXPECT_TRUE(l.HayError);
    ASSERT_EQ(boxes->Shown().size(), 1u);
    EXPECT_TRUE(boxes->Shown().at(0).text.contains("insumo B rechazado"));
    EXPECT_EQ(boxes->Shown().at(0).title, "Aviso al operador");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_STOCK"), "0");  // neither the movement nor input A
    CorreSQLTempDe(l.SQLTemp);
    EXPECT_EQ(Valor("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'PE'"), "123");  // no numbering
}

TEST_F(DescargaInsumosTest, ADischargeRowFailingAndRetriedIsWrittenOnceWithNoRowTwice) {
    Insumo("KIT", "A", 1);
    Insumo("KIT", "B", 1);
    Insumo("KIT", "C", 1);
    llamada.TC = "RM";
    llamada.GeneraSentenciaSQL = false;
    Fila("KIT", "1");
    FallaUnaVez("INSERT INTO V_MV_STOCK", 3);  // the movement, input A, then input B fails
    boxes->ExpectMsgBox(4);
    Actualiza();
    EXPECT_FALSE(llamada.HayError);
    EXPECT_EQ(boxes->Shown().size(), 1u);
    EXPECT_EQ(Filas("IDCOMPROBANTE,IDARTICULO,SECUENCIA"),
              (QStringList{"000100000123X|A|1", "000100000123X|B|2", "000100000123X|C|3"}));
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_STOCK WHERE TC = 'RM'"), "1");
}

}  // namespace
}  // namespace qz::test
