// A road through the stock posting on a temporary embedded database, entries
// on: a receipt of seven units by lot, then a delivery note of five whose lots
// the lots question proposes unseen; the stock by lot and the entry read back,
// with the statements collected and run as one script, and run at once.
#include "ActualizaStockFixture.h"
#include "documents/FrmCargaLotesySeries.h"
#include "documents/GrillaTextos.h"
#include "platform/services/ClsUtil.h"
#include "startup/SentenciasSQL.h"

namespace qz::test {
namespace {

const QChar k255RecorridoStock(0xFF);

class RecorridoStockTest : public ActualizaStockTest, public ::testing::WithParamInterface<bool> {
protected:
    RecorridoStockTest() {
        gPeriodo = 2024;
        llamada.GeneraSentenciaSQL = GetParam();
        Config("AsientosXStock", "SI");
        Config("MotivoStockRemito", "   7");
        Config("DepositoDefault", "1");
        Exec(
            "INSERT INTO V_TA_MOTIVOSTOCK (IDMOTIVOSTOCK,DESCRIPCION,CUENTACONTABLE) VALUES "
            "('   3','Ingreso','5.1.03'),('   7','Remito','5.1.07')");
        Exec("INSERT INTO V_MA_ARTICULOS (IDARTICULO,CUENTACONTABLEC) VALUES ('A','1.1.5')");
        Exec("INSERT INTO MA_SUBDIARIOS (CODIGO) VALUES ('STK')");
        Exec("INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC,SUBDIARIO) VALUES ('IR','STK'),('RM','STK')");
        Enviadas();
        cptes = std::make_unique<ClsCmnCptes>();
    }
    ~RecorridoStockTest() override {
        FrmCargaLotesySeries::Descarga();
        gPeriodo = periodo_;
    }

    // The posting of the grid as it stands; collected, its script runs as the caller runs it.
    void Postea(const QString& tc, const QString& numero) {
        llamada.TC = tc;
        llamada.SucNroLetra = numero;
        llamada.IdDeposito = "1";
        llamada.IdMotivoStock = "3";
        llamada.SQLTemp.clear();
        Actualiza();
        ASSERT_FALSE(llamada.HayError);
        if (!llamada.GeneraSentenciaSQL) return;
        bool fallo = false;
        long nativo = 0;
        QString script, texto;
        GActualizarDatoScript({llamada.SQLTemp}, fallo, nativo, false, false, script, texto, true);
        ASSERT_FALSE(fallo) << texto.toStdString();
    }
    static QStringList Movimientos(const QString& numero) {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL("SELECT CANTIDAD, NROLOTE FROM V_MV_STOCK WHERE IDCOMPROBANTE = '" +
                                          numero + "' ORDER BY SECUENCIA",
                                      rs, gConexion().Conexion());
        QStringList filas;
        for (; !rs->EOF_(); rs->MoveNext())
            filas << rs->Fields(0).Value().toString() + " " + rs->Fields(1).Value().toString().trimmed();
        return filas;
    }
    static QStringList Lineas() {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(
            "SELECT CUENTA, [DEBE-HABER], IMPORTE, [NUMERO ASIENTO] FROM MV_ASIENTOS ORDER BY SECUENCIA, ID",
            rs, gConexion().Conexion());
        QStringList lineas;
        for (; !rs->EOF_(); rs->MoveNext())
            lineas << QStringLiteral("%1 %2 %3 #%4")
                          .arg(rs->Fields(0).Value().toString(), rs->Fields(1).Value().toString(),
                               rs->Fields(2).Value().toString(), rs->Fields(3).Value().toString());
        return lineas;
    }

private:
    std::int16_t periodo_ = gPeriodo;
};

TEST_P(RecorridoStockTest, AReceiptByLotThenADeliveryOfLotsProposedUnseen) {
    Fila("A", "7",
         {{21, Pipe({"L1", "L1", "L1", "L2", "L2", "L2", "L2"})},
          {22, Pipe({"1", "1", "1", "1", "1", "1", "1"})}});
    Postea("IR", "000100000001X");
    EXPECT_EQ(Movimientos("000100000001X"),
              (QStringList{"1 L1", "1 L1", "1 L1", "1 L2", "1 L2", "1 L2", "1 L2"}));

    grilla->SetRows(1);
    const int r = Fila("A", "5", {{38, "12"}});
    double cantidad = 5;
    QString pares, cantidades, deposito = "1";
    cptes->PideSerieLote_Salidas(GrillaTextos(*grilla), "A", "Articulo A", cantidad, "", "", pares,
                                 cantidades, true, false, false, &deposito, false);
    // L1 first, then L2 (each with the serial item the receipt stored), and a closing empty pair.
    EXPECT_EQ(pares.section('|', 1, 1).section(k255RecorridoStock, 0, 0), "L1");
    EXPECT_EQ(pares.section('|', 2, 2).section(k255RecorridoStock, 0, 0), "L2");
    EXPECT_TRUE(cantidades.startsWith(Pipe({"3", "2"}))) << cantidades.toStdString();
    grilla->SetTextMatrix(r, 21, pares);
    grilla->SetTextMatrix(r, 22, cantidades);
    Postea("RM", "000100000002R");
    EXPECT_EQ(Movimientos("000100000002R"), (QStringList{"-3 L1", "-2 L2"}));
    EXPECT_EQ(cptes->ObtieneStockLOTE("A", "1", "L1"), 0);
    EXPECT_EQ(cptes->ObtieneStockLOTE("A", "1", "L2"), 2);
    // The receipt carries no cost: its entry has no line above zero. Collected,
    // the delivery note's entry takes its own motive; run at once (kind 0), the call's.
    const QStringList lineas = Lineas();
    ASSERT_EQ(lineas.size(), 2);
    const QString motivo = GetParam() ? "5.1.07" : "5.1.03";
    EXPECT_TRUE(lineas[0].startsWith(motivo + " D 60 #")) << lineas[0].toStdString();
    EXPECT_TRUE(lineas[1].startsWith("1.1.5 H 60 #")) << lineas[1].toStdString();
    EXPECT_EQ(lineas[0].section('#', 1), lineas[1].section('#', 1));
}

INSTANTIATE_TEST_SUITE_P(Modos, RecorridoStockTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return i.param ? "Recogido" : "Inmediato";
                         });

}  // namespace
}  // namespace qz::test
