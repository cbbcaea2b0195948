// The print of an accounting entry, through the report component's capture.
#include <gtest/gtest.h>

#include "common/Rutas.h"
#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "common/TextoPdf.h"
#include "documents/ast.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsReporte.h"
#include "platform/services/ReporteCaptura.h"
#include "startup/Globales.h"

namespace qz::test {
namespace {

// Built from the padded inputs: the texts come trimmed and quoted, while the month and the entry
// number are bare numbers, so " 145 " becomes 145.
const QString kSeleccion = QStringLiteral(
    "{MV_ASIENTOS.PERIODO} = '2024' AND {MV_ASIENTOS.TC} = 'FC' AND {MV_ASIENTOS.SUCURSAL} = '0001' AND "
    "{MV_ASIENTOS.NUMERO} = '00000007' AND {MV_ASIENTOS.LETRA} = 'A' AND {MV_ASIENTOS.MES_OPERATIVO} = 3 "
    "AND {MV_ASIENTOS.NUMERO ASIENTO} = 145");

// Records the closing call the print makes.
class ImprimeAsientoTest : public ::testing::Test {
protected:
    // The capture replaces the report output, and the one it displaces is kept in previa_.
    // captura_ only watches the capture, which the output slot now owns. The report object and the
    // ODBC string are reset, and the destructor puts all three back.
    ImprimeAsientoTest() : db(true), odbc_(gCadenaODBC) {
        previa_ =
            SetSalidaReporte(std::unique_ptr<SalidaReporte>(captura_ = new CapturaReporte(pdfs.Path())));
        gReporte() = ClsReporte();
        gReporte().CarpetaPrograma = qz::test::CarpetaReportes();
        gCadenaODBC = QStringLiteral("DSN=TEST; UID=sa; PWD=clave");
    }
    ~ImprimeAsientoTest() override {
        SetSalidaReporte(std::move(previa_));
        gReporte() = ClsReporte();
        gCadenaODBC = odbc_;
    }

    // Entry 145 of month 3 of the demo invoice; blanks around the values as callers pass them.
    void Imprime(bool centroCosto, bool enPantalla) {
        QString tc = " FC ", sucursal = "0001 ", numero = "00000007", letra = "A ", mes = "3",
                asiento = " 145 ";
        QVariant periodo = QStringLiteral("2024");
        ast::ImprimeAsiento(tc, sucursal, numero, letra, mes, asiento, periodo, centroCosto, enPantalla);
    }
    // Requires at least one captured call, since back() on an empty list is undefined.
    const LlamadaReporte& Ultima() const { return captura_->Llamadas().back(); }

    ProgramDb db;
    ScopedDialogs boxes;
    TempFolder pdfs;
    CapturaReporte* captura_ = nullptr;
    std::unique_ptr<SalidaReporte> previa_;
    QString odbc_;
};

// The company name keeps its single apostrophe inside the EMPRESA formula. A formula assigned
// before the print comes first in the list.
TEST_F(ImprimeAsientoTest, PlainEntryGoesToTheScreenWithTheEntrysSelection) {
    gConexion().EjecutarSQL(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'NOMBRE'"));
    gConexion().EjecutarSQL(QStringLiteral(
        "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('NOMBRE', 'Talleres O''Higgins')"));
    gReporte().AsignaFormulas({QStringLiteral("Sobrante = 'x'")});
    Imprime(false, true);
    ASSERT_EQ(captura_->Llamadas().size(), 1u);
    const LlamadaReporte l = Ultima();
    EXPECT_EQ(l.Reporte, "Asientos");
    EXPECT_EQ(l.FormulaSeleccion, kSeleccion);
    // The capture keeps no blank sort field or formula.
    EXPECT_TRUE(l.CamposOrden.isEmpty());
    EXPECT_EQ(l.Formulas,
              (QStringList{"Sobrante = 'x'", "EMPRESA = 'Talleres O'Higgins'", "ENQUEMONEDA = '1'"}));
    EXPECT_EQ(l.Subreportes, (QStringList{"", "", ""}));
    EXPECT_EQ(l.Destino, ClsReporte::DestinoPantalla);
    EXPECT_TRUE(gReporte().OpcionReporte);
    // The closing call dropped the formulas assigned before the print.
    Imprime(false, true);
    EXPECT_EQ(Ultima().Formulas.size(), 2);
    // The PDF holds the accounts of entry 145 and the company name, but no line of entry 146.
    const QString texto = TextoPdf(l.Pdf);
    for (const char* cuenta : {"1.1.01", "4.1.01", "2.1.05", "Talleres O'Higgins"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(cuenta))) << cuenta << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("5.2.09"))) << "a line of entry 146";
}

// Asking for cost centres switches to the AsientoCCosto report with AsientoSueldosCC as its first
// subreport; the selection formula is unchanged.
TEST_F(ImprimeAsientoTest, CostCentreLayoutWithItsSubReport) {
    gConexion().EjecutarSQL(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'NOMBRE'"));
    Imprime(true, true);
    const LlamadaReporte& l = Ultima();
    EXPECT_EQ(l.Reporte, "AsientoCCosto");
    EXPECT_EQ(l.FormulaSeleccion, kSeleccion);
    EXPECT_EQ(l.Subreportes, (QStringList{"AsientoSueldosCC", "", ""}));
    // No company configured: one blank between the quotes.
    EXPECT_EQ(l.Formulas, (QStringList{"EMPRESA = ' '", "ENQUEMONEDA = '1'"}));
    const QString texto = TextoPdf(l.Pdf);
    for (const char* esperado : {"Deudores por ventas", "CC TALLER", "CC ADMIN", "12,100.00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("FLOTA")));
    EXPECT_FALSE(texto.contains(QStringLiteral("5.2.09")));
}

// Off screen, only the destination differs: report, selection and formulas match a screen print of
// the same entry.
TEST_F(ImprimeAsientoTest, OffScreenGoesToThePrinterAndNothingElseChanges) {
    Imprime(false, false);
    const LlamadaReporte impresa = Ultima();
    Imprime(false, true);
    EXPECT_EQ(impresa.Destino, ClsReporte::DestinoImpresora);
    EXPECT_EQ(impresa.Reporte, Ultima().Reporte);
    EXPECT_EQ(impresa.FormulaSeleccion, Ultima().FormulaSeleccion);
    EXPECT_EQ(impresa.Formulas, Ultima().Formulas);
}

}  // namespace
}  // namespace qz::test
