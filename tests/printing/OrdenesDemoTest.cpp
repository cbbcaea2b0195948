// The demo database's work orders as they print: the total each one prints is
// the sum of the amounts of the lines it prints (tasks, supplies and other
// concepts), on the printed page too; a print of one task (the follow-up
// page's and the daily entry's) prints no total, which is the whole order's.
#include <gtest/gtest.h>

#include <QLocale>

#include "common/ConLocale.h"
#include "common/Rutas.h"
#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "common/TextoPdf.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsReporte.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/ReporteCaptura.h"
#include "printing/AuxiliarComprobantes.h"
#include "printing/ContextoImpresion.h"
#include "startup/Formatos.h"

namespace qz::test {
namespace {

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

    // The station's print rows of the order, as the work-order print fills them:
    // the whole order, or only one task.
    static void LlenaImpresion(const QString& idComprobante, QString tarea = QString()) {
        QString tc = QStringLiteral("OT"), sucursal = idComprobante.mid(0, 4),
                numero = idComprobante.mid(4, 8), letra = idComprobante.mid(12, 1),
                complemento = QStringLiteral("0"), s2, n2, l2, c2, ids, nros;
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
    // The station's rows through the work order's report, read back from the PDF.
    QString Imprime() {
        gReporte().ImprimirReporte(QStringLiteral("OrdenTrabajo"), {QString()}, QString(), QString());
        EXPECT_FALSE(captura_->Llamadas().empty());
        return captura_->Llamadas().empty() ? QString() : TextoPdf(captura_->Llamadas().back().Pdf);
    }

    ProgramDb db{true};
    ScopedDialogs dialogos;
    ConLocale locale{QLocale(QLocale::Spanish, QLocale::Argentina)};
    TempFolder pdfs_;
    CapturaReporte* captura_ = nullptr;
    std::unique_ptr<SalidaReporte> previa_;
};

// Every work order of every demo file, with the total its lines make.
struct OrdenDemo {
    const char* archivo;  // the file of schema/demo that inserts it
    const char* orden;
    double total;
};
const OrdenDemo kOrdenesDemo[] = {
    {"031_ordenes.sql", "001000000001X", 52990},
    {"055_consultas_comprobantes.sql", "001000000002X", 60000},
    {"055_consultas_comprobantes.sql", "001000000003X", 12500},
    {"055_consultas_comprobantes.sql", "000900000014X", 30000},
    {"055_consultas_comprobantes.sql", "000900000015X", 0},
    {"071_tecnicos.sql", "001000000071X", 0},
    {"071_tecnicos.sql", "001000000072X", 0},
    {"081_carga_comprobantes.sql", "000900000001X", 30700},
    {"081_cronograma_ot.sql", "001000000081X", 0},
    {"081_cronograma_ot.sql", "001000000082X", 0},
};

class OrdenDemoTest : public OrdenesDemoTest, public ::testing::WithParamInterface<OrdenDemo> {};

TEST_P(OrdenDemoTest, TheWholeOrderPrintsTheTotalOfItsLines) {
    const OrdenDemo& c = GetParam();
    const QString orden = QString::fromLatin1(c.orden);
    LlenaImpresion(orden);
    const QStringList importes = ImportesDeLineas();
    EXPECT_DOUBLE_EQ(Suma(importes), c.total);
    const QStringList total =
        Columna(QStringLiteral("SELECT IMPORTE FROM V_MV_CPTE WHERE TC = 'OT' AND IDCOMPROBANTE = ") +
                TextoSQL(orden));
    EXPECT_DOUBLE_EQ(total.value(0).toDouble(), c.total) << "the order's own total";
    const QString texto = Imprime();
    for (const QString& importe : importes)
        EXPECT_TRUE(texto.contains(importe.trimmed())) << importe.toStdString() << "\n"
                                                       << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Total: ") + QLocale().toString(c.total, 'f', 2)))
        << texto.toStdString();
}

// Each task as the follow-up page prints it: its lines, and no total nor amount
// in words of the whole order.
TEST_P(OrdenDemoTest, ATasksPrintShowsItsLinesAndNoTotalOfTheOrder) {
    const QString orden = QString::fromLatin1(GetParam().orden);
    const QStringList tareas = Columna(
        QStringLiteral("SELECT IDTAREA FROM V_MV_CPTETAREAS WHERE TC = 'OT' AND IDCOMPROBANTE = %1 UNION "
                       "SELECT IDTAREA FROM V_MV_DIARIOS WHERE TC = 'OT' AND IDCOMPROBANTE = %1")
            .arg(TextoSQL(orden)));
    for (const QString& tarea : tareas) {
        SCOPED_TRACE(tarea.toStdString());
        LlenaImpresion(orden, tarea.trimmed());
        const QStringList importes = ImportesDeLineas();
        const QString texto = Imprime();
        for (const QString& importe : importes)
            EXPECT_TRUE(texto.contains(importe.trimmed())) << importe.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("Total:"))) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("Son:"))) << texto.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Demo, OrdenDemoTest, ::testing::ValuesIn(kOrdenesDemo));

TEST_F(OrdenesDemoTest, TheTableHoldsEveryWorkOrderOfTheDemoDatabase) {
    QStringList tabla;
    for (const OrdenDemo& o : kOrdenesDemo) tabla << QString::fromLatin1(o.orden);
    tabla.sort();
    EXPECT_EQ(
        Columna(QStringLiteral("SELECT IDCOMPROBANTE FROM V_MV_CPTE WHERE TC = 'OT' ORDER BY IDCOMPROBANTE")),
        tabla);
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
