// The stock posting of a received purchase order whose article has inputs,
// with its accounting entry, killed at each of its statements in both modes,
// the caller running SQLTemp after it as the document form does: the stock,
// the entry, the inputs book and the order's reception stamp are as before
// the save or as the whole save leaves them, never in between.
#include "DescargaInsumosFixture.h"
#include "common/CorteEnSentencia.h"

namespace qz::test {
namespace {

class CortePosteoInsumos : public DescargaInsumosTest, public ::testing::WithParamInterface<bool> {
protected:
    CortePosteoInsumos() {
        KitConInsumosPorLote();
        RecepcionConAsiento();
        Exec("INSERT INTO C_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO) VALUES ('OC','000100000007A',0)");
        Enviadas();
    }

    // The save of the form: the posting, then what it handed back in SQLTemp as one script.
    void Graba() {
        const bool recolecta = GetParam();
        Fila("KIT", "3", {{17, "10"}, {38, "10"}});
        cptes = std::make_unique<ClsCmnCptes>();  // the switch as the copied file has it
        Llamada& l = llamada;
        l.TC = "RMC";
        l.TcOrigen = "OC";
        l.ComprobanteOrigen = "000100000007A";
        PostaComoElFormulario(recolecta);
    }
};

TEST_P(CortePosteoInsumos, APostingWithInputsIsWholeOrNothingWhenKilled) {
    if (EsHijoDeCorte()) CorteHijo([this] { Graba(); });
    const ResumenCortes r =
        RecorreCortes(db.folder.File(QStringLiteral("TEST.db")),
                      {"V_MV_STOCK", "MV_ASIENTOS", "V_TA_CPTE", "V_MV_CTROL_CPTE", "C_MV_CPTE"});
    EXPECT_GE(r.cortes, 5);
    // The save killed is a whole one: stock, entry, inputs, book and stamp.
    Graba();
    EXPECT_FALSE(llamada.HayError);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_STOCK WHERE TC = 'RMC'"), "1");
    EXPECT_EQ(Filas("IDCOMPROBANTE,IDARTICULO,NROLOTE,CANTIDAD"),
              (QStringList{"000100000123X|A|L1|2", "000100000123X|A|L2|4", "000100000123X|B||3"}));
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MV_ASIENTOS"), "2");
    EXPECT_EQ(Valor("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'PE'"), "124");
    EXPECT_FALSE(Valor("SELECT FECHARECEPCION FROM C_MV_CPTE").isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Modos, CortePosteoInsumos, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Recolecta" : "Inmediata"; });

// Run at once, the posting records the inputs document's number in its own
// transaction: the next posting takes the next number, whatever the caller
// does with SQLTemp.
TEST_F(DescargaInsumosTest, AnImmediatePostingMovesTheInputsBookItself) {
    Insumo("KIT", "A", 1);
    Fila("KIT", "1");
    for (const char* documento : {"000100000042A", "000100000043A"}) {
        llamada = Llamada{};
        llamada.TC = "RM";
        llamada.SucNroLetra = documento;
        llamada.SQLTemp = "PREVIO";
        Llamada& l = llamada;
        cptes->ActualizaStock(grilla, l.TC, l.SucNroLetra, l.IdComplemento, l.Fecha, &l.IdDeposito,
                              &l.IdDepositoDestino, &l.IdMotivoStock, &l.TcOrigen, &l.ComprobanteOrigen,
                              false, l.Cuenta, false, &l.SQLTemp, &l.HayError);
        EXPECT_FALSE(l.HayError);
        EXPECT_EQ(l.SQLTemp, "PREVIO");
    }
    EXPECT_EQ(Filas("IDCOMPROBANTE,IDCOMPROBANTE_ORIGEN"),
              (QStringList{"000100000123X|000100000042A", "000100000124X|000100000043A"}));
    EXPECT_EQ(Valor("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'PE'"), "125");
}

}  // namespace
}  // namespace qz::test
