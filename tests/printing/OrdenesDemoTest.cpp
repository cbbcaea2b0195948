// The demo database's work orders as they print: the total each one prints is
// the sum of the amounts of the lines it prints (tasks, supplies and other
// concepts), the demo work order's also on the printed page.
#include <gtest/gtest.h>

#include <QLocale>
#include <QProcess>

#include "common/ConLocale.h"
#include "common/Rutas.h"
#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsReporte.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/ReporteCaptura.h"
#include "printing/AuxiliarComprobantes.h"
#include "printing/ContextoImpresion.h"
#include "startup/Formatos.h"

namespace qz::test {
namespace {

QString TextoPdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(30000)) << "pdftotext (poppler-utils) is needed";
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList Columna(const QString& sql) {
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(sql, rs);
    QStringList valores;
    for (; !rs->EOF_(); rs->MoveNext()) valores << rs->Fields(0).Text();
    return valores;
}

class OrdenesDemoTest : public ::testing::Test {
protected:
    OrdenesDemoTest() {
        previa_ =
            SetSalidaReporte(std::unique_ptr<SalidaReporte>(captura_ = new CapturaReporte(pdfs_.Path())));
        gReporte() = ClsReporte();
        gReporte().CarpetaPrograma = CarpetaReportes();
    }
    ~OrdenesDemoTest() override {
        SetSalidaReporte(std::move(previa_));
        gReporte() = ClsReporte();
    }

    // The station's print rows of the whole order, as the work-order print fills them.
    static void LlenaImpresion(const QString& idComprobante) {
        QString tc = QStringLiteral("OT"), sucursal = idComprobante.mid(0, 4),
                numero = idComprobante.mid(4, 8), letra = idComprobante.mid(12, 1),
                complemento = QStringLiteral("0"), s2, n2, l2, c2, ids, nros, tarea;
        std::int16_t lineas = 0;
        GeneraAuxiliarComprobantes(tc, sucursal, numero, letra, complemento, lineas, s2, n2, l2, c2, ids,
                                   nros, tarea);
    }
    // The amount each printed line shows (tasks, supplies, other concepts).
    static QStringList ImportesDeLineas() {
        return Columna(QStringLiteral("SELECT Columna6 FROM Aux_MV_Cpte WHERE Usuario = ") +
                       TextoSQL(ContextoImpresion::Estacion()) +
                       QStringLiteral(" AND Tipo IN ('TA','IN','OC') ORDER BY ID"));
    }
    static double Suma(const QStringList& importes) {
        double suma = 0;
        for (const QString& i : importes) {
            bool ok = false;
            suma += QLocale().toDouble(i.trimmed(), &ok);
            EXPECT_TRUE(ok) << i.toStdString();
        }
        return suma;
    }

    ProgramDb db{true};
    ScopedDialogs dialogos;
    ConLocale locale{QLocale(QLocale::Spanish, QLocale::Argentina)};
    TempFolder pdfs_;
    CapturaReporte* captura_ = nullptr;
    std::unique_ptr<SalidaReporte> previa_;
};

// Every order the equipment form lists (open or finished, not cancelled).
TEST_F(OrdenesDemoTest, EachListedOrdersTotalIsTheSumOfItsPrintedLines) {
    const QStringList ordenes = Columna(QStringLiteral(
        "SELECT IDCOMPROBANTE FROM V_MV_CPTE WHERE TC = 'OT' AND ANULADA = 0 AND CODIGOMANT IS NOT NULL "
        "ORDER BY IDCOMPROBANTE"));
    ASSERT_GE(ordenes.size(), 6);
    for (const QString& orden : ordenes) {
        LlenaImpresion(orden);
        const QStringList total = Columna(QStringLiteral("SELECT IMPORTE FROM V_MV_CPTE WHERE TC = 'OT' AND "
                                                         "IDCOMPROBANTE = ") +
                                          TextoSQL(orden));
        EXPECT_DOUBLE_EQ(Suma(ImportesDeLineas()), total.value(0).toDouble()) << orden.toStdString();
    }
}

TEST_F(OrdenesDemoTest, TheDemoWorkOrderPrintsItsLinesAndTheirSumAsTotal) {
    LlenaImpresion(QStringLiteral("001000000001X"));
    const QStringList importes = ImportesDeLineas();
    ASSERT_EQ(importes.size(), 5);  // two tasks, two supplies, one other concept
    gReporte().ImprimirReporte(QStringLiteral("OrdenTrabajo"), {QString()}, QString(), QString());
    ASSERT_EQ(captura_->Llamadas().size(), 1u);
    const QString texto = TextoPdf(captura_->Llamadas().back().Pdf);
    for (const QString& importe : importes)
        EXPECT_TRUE(texto.contains(importe.trimmed())) << importe.toStdString() << "\n"
                                                       << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Total: ") + QLocale().toString(Suma(importes), 'f', 2)))
        << texto.toStdString();
}

}  // namespace
}  // namespace qz::test
