// Recording a used number, killed at each of its statements: the book holds
// the number before or the number after, never anything else.
#include "NumeracionFixture.h"
#include "common/CorteEnSentencia.h"
#include "documents/ast.h"

namespace qz::test {
namespace {

class CorteNumeracion : public NumeracionTest {
protected:
    CorteNumeracion() {
        ast::TalonarioEnUso = 0;
        Exec(
            "INSERT INTO V_TA_CPTE (CODIGO,TALONARIO,A_SUC_DEFAULT,A_NRO_DESDE,A_NRO_HASTA,A_ULTIMO_NRO,"
            "SISTEMA) VALUES ('FC',1,1,1,100,7,'Contable')");
    }
};

TEST_F(CorteNumeracion, ElNumeroUsadoSeRegistraEnteroONada) {
    if (EsHijoDeCorte())
        CorteHijo([] {
            QString tc = "FC", sistema = "STOCK", sucursal = "0001", numero = "8", letra = "A", sentencia;
            bool solo = false, forzar = false, omitir = false;
            ast::ActualizaNumeracionComprobante(tc, sistema, sucursal, numero, letra, solo, sentencia, forzar,
                                                omitir);
        });
    RecorreCortes(db.folder.File(QStringLiteral("TEST.db")),
                  {QStringLiteral("V_TA_CPTE"), QStringLiteral("V_MV_CTROL_CPTE")});
}

}  // namespace
}  // namespace qz::test
