// Recording a used number, and taking a number as a document's save takes it
// (proposed and recorded in one transaction), killed at each of their
// statements: the book holds the number before or the number after, never
// anything else.
#include "NumeracionFixture.h"
#include "common/CorteEnSentencia.h"
#include "documents/ast.h"
#include "platform/data/Ado.h"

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

TEST_F(CorteNumeracion, TomarUnNumeroEsEnteroONada) {
    if (EsHijoDeCorte())
        CorteHijo([] {
            ado::TransactionGuard tx(*gConexion().Conexion());
            QString tc = "ZZ", sucursal, numero = "00000000", letra = "A", auxiliar, unegocio;
            bool permite = false, verificar = false;
            ast::Obtener_Nro_Comprobante(tc, sucursal, numero, letra, permite, verificar, auxiliar, unegocio);
            // The book records the next number: the one taken plus one.
            QString siguiente = QString::number(numero.toInt() + 1), sistema = "STOCK", sentencia;
            bool solo = false, forzar = false, omitir = false;
            ast::ActualizaNumeracionComprobante(tc, sistema, sucursal, siguiente, letra, solo, sentencia,
                                                forzar, omitir);
            tx.Commit();
        });
    Exec(
        "INSERT INTO V_TA_CPTE "
        "(CODIGO,TALONARIO,UNEGOCIO,LETRAS,MODIFICANUMERACION,A_SUC_DEFAULT,A_NRO_DESDE,"
        "A_NRO_HASTA,A_ULTIMO_NRO) VALUES ('ZZ',1,'','A',0,1,1,99999998,7)");
    RecorreCortes(db.folder.File(QStringLiteral("TEST.db")),
                  {QStringLiteral("V_TA_CPTE"), QStringLiteral("V_MV_CTROL_CPTE")});
}

}  // namespace
}  // namespace qz::test
