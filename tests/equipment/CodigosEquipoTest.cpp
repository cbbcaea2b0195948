// Equipment codes of every shape: saved, called up by typing, never proposed
// again once stored, and found by the other look-ups of an equipment code.
#include <QToolButton>

#include "EquiposFixture.h"
#include "equipment/EquiposAlmacen.h"
#include "equipment/EquiposLogica.h"
#include "platform/controls/ClsControles.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"

namespace qz::test {
namespace {

class CodigosEquipoTest : public EquiposTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override { Carga(); }
    QString Codigo() const { return QString::fromLatin1(GetParam()); }
    int Filas(const QString& almacenado) {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(
            QStringLiteral("SELECT COUNT(*) FROM V_MA_MANTENIMIENTOS WHERE Codigo = ") + TextoSQL(almacenado),
            rs);
        return rs->Fields(0).Value().toInt();
    }
    void Graba() { QTest::mouseClick(forma->UtilVek1->Boton("GRABAR"), Qt::LeftButton); }
    bool Guardado(const QString& tecleado) {
        return gConexion().BuscarRegistro(kTablaEquipos, CodigoAlmacenado(tecleado, kAnchoCodigoMaestro),
                                          QStringLiteral("Codigo"), nullptr, kClaveTexto);
    }
};

TEST_P(CodigosEquipoTest, ASavedCodeIsCalledUpAgainAndNeverProposed) {
    Llama(Codigo());
    ASSERT_TRUE(forma->EsNuevoRegistro());
    Campo("Serie").SetText("S-" + Codigo());
    Campo("Modelo").SetText("M1");
    Graba();
    ASSERT_FALSE(forma->HayErrorActivo());
    EXPECT_EQ(Filas(CodigoAlmacenado(Codigo(), kAnchoCodigoMaestro)), 1);

    // The proposal after the save is no stored code, and saving it works too.
    const QString propuesto = Campo("Codigo").Text();
    EXPECT_FALSE(Guardado(propuesto)) << propuesto.toStdString();
    Llama(propuesto);
    ASSERT_TRUE(forma->EsNuevoRegistro());
    Campo("Serie").SetText("S-" + propuesto);
    Graba();
    EXPECT_FALSE(forma->HayErrorActivo());
    EXPECT_TRUE(dialogos->Shown().empty());
    EXPECT_FALSE(Guardado(Campo("Codigo").Text()));

    // Typed again, with or without blanks about it, the code brings its row.
    for (const QString& tecleado : {Codigo(), " " + Codigo() + " "}) {
        Llama(tecleado);
        EXPECT_TRUE(forma->EsRegistroModificado()) << tecleado.toStdString();
        EXPECT_EQ(Campo("Modelo").Text(), "M1");
    }
}

TEST_P(CodigosEquipoTest, TheOilTypeOfferGivesTheStoredEquipmentItsProgramme) {
    gConexion().EjecutarSQL(QStringLiteral("INSERT INTO V_MA_MANTENIMIENTOS (Codigo, Serie) VALUES (") +
                            CodigoSQL(Codigo(), kAnchoCodigoMaestro) + QStringLiteral(", 'S')"));
    EquiposAlmacen(gConexion()).AsignaPrograma(QStringLiteral("PRG"), Codigo());
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(
        QStringLiteral("SELECT IDMANTENIMIENTO FROM V_MA_MANTENIMIENTOS WHERE Codigo = ") +
            CodigoSQL(Codigo(), kAnchoCodigoMaestro),
        rs);
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(rs->Fields(0).Text().trimmed(), "PRG");
}

INSTANTIATE_TEST_SUITE_P(Formas, CodigosEquipoTest, ::testing::Values("4", "0012", "EQX", "A-4", "12B"));

// A letter code above every digit code, and digit codes stored right-aligned:
// the proposal follows the largest digit code and skips what is stored.
TEST(CodigoLibre, FollowsTheRightAlignedDigitCodesAndSkipsStoredOnes) {
    ProgramDb db(false);
    for (const char* c : {"ZZZ", "4", "0012", "13", "9"})
        gConexion().EjecutarSQL(QStringLiteral("INSERT INTO V_MA_MANTENIMIENTOS (Codigo) VALUES (") +
                                CodigoSQL(QString::fromLatin1(c), kAnchoCodigoMaestro) + QStringLiteral(")"));
    EXPECT_EQ(EquiposAlmacen(gConexion()).CodigoLibre(kTablaEquipos), 14);
}

}  // namespace
}  // namespace qz::test
