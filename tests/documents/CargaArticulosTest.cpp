// The article lines of a stored document's load: which lines reach the
// articles grid and where, the printed sheet's limit and warning, the first
// columns and the quantities carried from the origin document.
#include <gtest/gtest.h>

#include "FormularioCpte.h"
#include "common/ConLocale.h"
#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "documents/ColumnasGrillasCpte.h"
#include "documents/NumeroCelda.h"
#include "documents/ProgramasSuite.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/AjustesGlobales.h"
#include "startup/ErrorLog.h"

namespace qz::test {
namespace {

const QString kDoc = QStringLiteral("000800000001A");
const QString kPedido = QStringLiteral("000900000001A");  // the demo's order of 45 lines

class CargaArticulosTest : public ::testing::Test {
protected:
    CargaArticulosTest() { f.Inicializa(motor, QStringLiteral("FC")); }
    ~CargaArticulosTest() override {
        gProgramasSuite() = programas_;
        gRazonSocialPorUneg = razonSocial_;
        gUNegocio = unidad_;
    }
    static void Exec(const QString& sql) { gConexion().EjecutarSQL(sql); }
    static void Clave(const QString& clave, const QString& valor) {
        Exec(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = ") + TextoSQL(clave));
        Exec(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES (%1, %2)")
                 .arg(TextoSQL(clave), TextoSQL(valor)));
    }
    // A sales document of branch 0008 with its delivery run.
    static void Cabecera(const QString& tc, int reparto, const QString& id = kDoc) {
        Exec(QStringLiteral(
                 "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,SUCURSAL,NUMERO,LETRA,FECHA,"
                 "CUENTA,NOMBRE,FINALIZADA,IDREPARTO,USUARIO,UNEGOCIO) VALUES (%1,%2,0,'0008',%3,'A',"
                 "'06/05/2024','000002','Agropecuaria del Sur S.R.L.',1,%4,'tester','   1')")
                 .arg(TextoSQL(tc), TextoSQL(id), TextoSQL(id.mid(4, 8)), QString::number(reparto)));
    }
    // One article line; `columnas`/`valores` add fields (", COL", ", value").
    static void Linea(const QString& tc, int secuencia, const QString& articulo, const QString& cantidad,
                      const QString& columnas = QString(), const QString& valores = QString(),
                      const QString& id = kDoc) {
        Exec(QStringLiteral(
                 "INSERT INTO V_MV_CPTEINSUMOS (TC,IDCOMPROBANTE,IDCOMPLEMENTO,SECUENCIA,IDARTICULO,"
                 "DESCRIPCION,IDUNIDAD,IDUNIDADBASE,CANTIDAD,CANTIDADUD%1) VALUES (%2,%3,0,%4,%5,%6,"
                 "'UN','CJ',%7,%8%9)")
                 .arg(columnas, TextoSQL(tc), TextoSQL(id), QString::number(secuencia), TextoSQL(articulo),
                      TextoSQL(QStringLiteral("Línea %1").arg(secuencia)), cantidad,
                      QString::number(secuencia * 10), valores));
    }
    void Carga(const QString& tc, const QString& destino = QString(), const QString& id = kDoc,
               std::int16_t* reparto = nullptr, bool compras = false) {
        QString letra = QStringLiteral("A");
        motor.AsignarDatosComprobante(tc, id, QStringLiteral("0"), f.MSFlexGrid1, f.MSFlexGrid2,
                                      f.MSFlexGrid3, false, nullptr, compras, QString(), reparto, false,
                                      QString(), destino, &letra);
    }
    QString A(int fila, int col) const { return f.MSFlexGrid2->TextMatrix(fila, col); }
    static void EnCargaDocs() { gProgramasSuite().CargaDocumentos = {NombreEjecutable()}; }

    ProgramDb db{true};
    ScopedDialogs dialogos;
    FormularioCpte f;
    ClsCmnCptes motor;

private:
    ProgramasSuite programas_ = gProgramasSuite();
    bool razonSocial_ = gRazonSocialPorUneg;
    QString unidad_ = gUNegocio;
};

TEST_F(CargaArticulosTest, ThreeLinesFillRowsOneToThreeWithTheirFirstColumns) {
    Cabecera(QStringLiteral("FC"), 0);
    Linea(QStringLiteral("FC"), 1, QStringLiteral("FIL-AIR-01"), QStringLiteral("2"));
    Linea(QStringLiteral("FC"), 2, QStringLiteral("ACE-SIN-20"), QStringLiteral("1.5"));
    Linea(QStringLiteral("FC"), 3, QStringLiteral("FIL-ACE-01"), QStringLiteral("4"));
    Carga(QStringLiteral("FC"));
    EXPECT_EQ(f.MSFlexGrid2->Rows(), 5);
    using namespace colart;
    EXPECT_EQ(A(1, IdArticulo), QStringLiteral("FIL-AIR-01"));
    EXPECT_EQ(A(2, Descripcion), QStringLiteral("Línea 2"));
    EXPECT_EQ(A(3, Unidad), QStringLiteral("UN"));
    EXPECT_EQ(A(3, UnidadGuardada), QStringLiteral("UN"));
    EXPECT_EQ(A(3, SecuenciaOrigen), QStringLiteral("3"));
    EXPECT_EQ(A(2, Cantidad), QStringLiteral("1.5"));
    EXPECT_EQ(A(1, UnidadEquiv), QStringLiteral("CJ"));
    EXPECT_EQ(A(2, CantidadEquiv), QStringLiteral("20"));
    EXPECT_EQ(A(4, IdArticulo), QString());
    EXPECT_TRUE(dialogos->Shown().empty());
}

struct Celda {
    double valor;
    const char* texto;
};
class NumeroCeldaTest : public ::testing::TestWithParam<Celda> {};

TEST_P(NumeroCeldaTest, TheShortestTextOfFifteenDigits) {
    EXPECT_EQ(NumeroCelda(GetParam().valor), QString::fromLatin1(GetParam().texto));
}

INSTANTIATE_TEST_SUITE_P(Numeros, NumeroCeldaTest,
                         ::testing::Values(Celda{6, "6"}, Celda{-3, "-3"}, Celda{0.1 + 0.2, "0.3"},
                                           Celda{-0.0, "0"}, Celda{1.0 / 3, "0.333333333333333"},
                                           Celda{123456789012345, "123456789012345"}, Celda{1e15, "1E+15"},
                                           Celda{0.0001, "0.0001"}, Celda{0.00001, "1E-05"}));

TEST(NumeroCeldaRegionalTest, TheRegionalSeparatorIsReadBack) {
    const ConLocale coma(QLocale(QLocale::Spanish, QLocale::Argentina));
    EXPECT_EQ(NumeroCelda(2.5), QStringLiteral("2,5"));
    EXPECT_EQ(gUtil().TextoADoble(NumeroCelda(1234.5)), 1234.5);
}

}  // namespace
}  // namespace qz::test
