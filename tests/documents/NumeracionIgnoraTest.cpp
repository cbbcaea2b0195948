// The numbering module's trapped routines answered with Ignore (5) at every
// failure: a list whose open was passed over is no list, which is one more
// failure to answer, never a crash; the routine ends with what it held.
#include <functional>

#include "NumeracionFixture.h"
#include "documents/ast.h"

namespace qz::test::numeracion_ignora {
namespace {

// Each case names one routine, how to make it fail, how to run it, and how many boxes to expect.
struct CasoIgnora {
    const char* nombre;
    const char* rutina;  // the routine every error box names
    int cajas;           // the failures answered, the last one the missing list's
    std::function<void()> prepara;
    std::function<bool()> corre;  // true when the routine ended with what it held
};

class NumeracionIgnoraTest : public NumeracionTest, public ::testing::WithParamInterface<CasoIgnora> {
protected:
    // Resets the routines' shared book-in-use value to 0 before each case runs.
    NumeracionIgnoraTest() { ast::TalonarioEnUso = 0; }
};

// The statements holding `texto` fail before they run, as a database that refuses them.
void Falla(const QString& texto) {
    // Replaces the fixture's trace, so statements sent after this point are no longer recorded.
    // Throwing inside the trace makes the matching statement fail before it reaches the database.
    gConexion().Conexion()->SetStatementTrace([texto](const QString& sql) {
        if (sql.contains(texto)) throw VbError(-2147217900, QStringLiteral("falla de prueba"), QString());
    });
}

const CasoIgnora kCasos[] = {
    {"SiguienteAsiento", "ValidaTCRegistraciones", 2, [] { Falla(QStringLiteral("MAX([NUMERO ASIENTO])")); },
     [] {
         QVariant mes{3}, periodo{2024}, tipo{QStringLiteral("VTAS")};
         // With the highest-number query failing, the next entry number is expected to be 0.
         return ast::ValidaTCRegistraciones(mes, periodo, tipo) == 0;
     }},
    {"TipoDeRegistro", "ObtieneTipoRegCont", 2, [] { Falla(QStringLiteral("MA_SUBDIARIOSCOMPROBANTES")); },
     [] {
         QString tc = QStringLiteral("FC");
         return ast::ObtieneTipoRegCont(tc).isEmpty();
     }},
    {"EleccionDeLibro", "Obtener_Nro_Comprobante_Contable", 3,
     [] { Falla(QStringLiteral("FROM V_TA_CPTE")); },
     [] {
         // The number and hasta are expected to come back exactly as they were passed in.
         QString tc = QStringLiteral("FC"), sucursal = QStringLiteral("0001"),
                 numero = QStringLiteral("00000042"), letra = QStringLiteral("A"), fecha,
                 unegocio = QStringLiteral("1"), hasta = QStringLiteral("h");
         bool permite = false;
         ast::Obtener_Nro_Comprobante_Contable(tc, sucursal, numero, letra, permite, fecha, unegocio, hasta);
         return numero == QLatin1String("00000042") && hasta == QLatin1String("h");
     }},
    {"NumeroTrasElAsiento", "Obtener_Nro_Comprobante", 2,
     [] {
         // Inserts an existing entry for FC 0001 A so that the routine reaches the query on the
         // highest entry number, which is made to fail.
         gConexion().EjecutarSQL(
             QStringLiteral("INSERT INTO MV_ASIENTOS (TC,SUCURSAL,NUMERO,LETRA,CUENTA,MES_OPERATIVO,[NUMERO "
                            "ASIENTO],PERIODO,"
                            "TIPO_REG) VALUES ('FC','0001','00000007','A','1',3,1,2024,'')"));
         Falla(QStringLiteral("MAX(NUMERO) AS ULTIMO From MV_ASIENTOS"));
     },
     [] {
         QString tc = QStringLiteral("FC"), sucursal = QStringLiteral("0001"),
                 numero = QStringLiteral("00000005"), letra = QStringLiteral("A"), auxiliar, unegocio;
         bool permite = false, verificar = true;
         ast::Obtener_Nro_Comprobante(tc, sucursal, numero, letra, permite, verificar, auxiliar, unegocio);
         return tc == QLatin1String("FC");
     }},
    {"RegistroDelNumero", "ConsultaComprobante", 4, [] { Falla(QStringLiteral("TALONARIO =")); },
     [] {
         // The sentence passed in as "previa" must come back unchanged.
         QString tc = QStringLiteral("FC"), sistema = QStringLiteral("STOCK"),
                 sucursal = QStringLiteral("0001"), numero = QStringLiteral("8"), letra = QStringLiteral("A"),
                 sentencia = QStringLiteral("previa");
         bool solo = true, forzar = true, omitir = false;
         ast::ActualizaNumeracionComprobante(tc, sistema, sucursal, numero, letra, solo, sentencia, forzar,
                                             omitir);
         return sentencia == QLatin1String("previa");
     }},
};

TEST_P(NumeracionIgnoraTest, EachFailureIsAnsweredAndTheRoutineEnds) {
    // Stores an FC book, with the last number 7, for every routine to find.
    Guarda({.codigo = "FC", .ultimo = "7"});
    GetParam().prepara();
    // Queues one Ignore answer for each box the case expects.
    for (int i = 0; i < GetParam().cajas; ++i) boxes->ExpectMsgBox(vbIgnore);
    EXPECT_TRUE(GetParam().corre());
    // Exactly that many boxes are expected, and each one must name the routine in its title.
    ASSERT_EQ(boxes->Shown().size(), static_cast<std::size_t>(GetParam().cajas));
    for (const ShownBox& caja : boxes->Shown())
        EXPECT_TRUE(caja.title.contains(QLatin1String(GetParam().rutina))) << caja.title.toStdString();
    // The last box's text must carry (91), the failure that the case fields assign to the missing
    // list.
    EXPECT_TRUE(boxes->Shown().back().text.contains(QLatin1String("(91)")));
}

// Each instance is named after the case's nombre field.
INSTANTIATE_TEST_SUITE_P(Rutinas, NumeracionIgnoraTest, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace qz::test::numeracion_ignora
