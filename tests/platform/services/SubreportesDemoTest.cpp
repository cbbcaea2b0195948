// Reports with sub-reports on the demo database: the pages printed are those of
// the reference (the whole text of every page), and a sub-report reads only the
// rows linked to the main rows, in batches as in one query.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "common/Rutas.h"
#include "common/TempDb.h"
#include "common/TextoPdf.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsReporte.h"
#include "platform/services/ReporteCaptura.h"
#include "platform/services/ReporteDatos.h"

namespace qz {
namespace {

using test::TextoPdf;

// Finished orders of every demo equipment, one of them linked by the code in
// another case and with a trailing blank, with daily entries and supply lines;
// an entry's lines in another case than its header.
const char* const kFilas = R"(
UPDATE V_MV_CPTE SET FINALIZADA = 1, FECHAFINALIZACION = '20/03/2024';
INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, FECHA, CUENTA, NOMBRE, CODIGOMANT, HS, FINALIZADA,
  FECHAESTINICIO, FECHAFINALIZACION, COMENTARIOS) VALUES
  ('OT', '001000000091X', 0, '01/02/2024', '000001', 'Transportes del Norte S.A.', 'cmp-002 ', 12, 1,
   '02/02/2024', '05/02/2024', 'Cambio de separador'),
  ('OT', '001000000092X', 0, '01/02/2024', '000002', 'Otro cliente', 'GEN-001', 3, 1,
   '02/02/2024', '03/02/2024', 'Prueba de carga');
INSERT INTO V_MV_DIARIOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDTAREA, FECHA, IDTECNICO, MINUTOS, DESCRIPCION)
  VALUES ('OT', '001000000091X', 0, 1, '03/02/2024', '0001', 95, 'Desarme'),
  ('OT', '001000000091X', 0, 2, '04/02/2024', '0002', 30, 'Armado'),
  ('OT', '001000000092X', 0, 1, '02/02/2024', '0001', 180, 'Carga resistiva');
INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, DESCRIPCION, CANTIDAD)
  VALUES ('OT', '001000000091X', 0, 1, 'ART-77', 'Separador de aceite', 1),
  ('OT', '001000000092X', 0, 1, 'ART-78', 'Filtro de gasoil', 2);
INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, TIPO_REG,
  FECHA, SECUENCIA, DETALLE, IMPORTE, CENTRO_COSTO) VALUES
  ('fc', '0001', '00000007', 'a', '1.1.02', 3, 145, 2024, 'VTAS', '15/03/2024', 4, 'Linea en minusculas', 1, 'FLOTA');
)";

// The text of every page, blanks between words made one (the layout's
// columns depend on the fonts, the words and lines do not).
QString Paginas(const QString& pdf) {
    QStringList lineas = TextoPdf(pdf).split(QLatin1Char('\n'));
    static const QRegularExpression blancos(QStringLiteral("[ \\t]+"));
    for (QString& l : lineas) l = l.replace(blancos, QStringLiteral(" ")).trimmed();
    return lineas.join(QLatin1Char('\n')).trimmed();
}

QStringList Valores(const QString& sql) {
    QStringList r;
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(sql, rs);
    for (; !rs->EOF_(); rs->MoveNext()) r << rs->Fields(0).Value().toString();
    gConexion().CerrarRecordset(rs);
    return r;
}

class SubreportesDemo : public ::testing::Test {
protected:
    void SetUp() override {
        for (const QString& s : QString::fromUtf8(kFilas).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!s.trimmed().isEmpty()) gConexion().EjecutarSQL(s);
        previa_ =
            SetSalidaReporte(std::unique_ptr<SalidaReporte>(captura_ = new CapturaReporte(pdfs.Path())));
        gReporte() = ClsReporte();
        gReporte().CarpetaPrograma = test::CarpetaReportes();
    }
    void TearDown() override {
        SetSalidaReporte(std::move(previa_));
        gReporte() = ClsReporte();
    }

    QString Historial(const QString& formula) {
        gReporte().ImprimirReporte(QStringLiteral("RP_HistorialEquipos"), {QString()}, formula, QString(), {},
                                   {}, {}, {}, {}, QStringLiteral("RP_HistorialEquiposSub"),
                                   QStringLiteral("RP_TareasEquipos"), QStringLiteral("RP_InsumosTareas"));
        return Paginas(captura_->Llamadas().back().Pdf);
    }
    QString Asiento(const QString& formula) {
        gReporte().ImprimirReporte(QStringLiteral("AsientoCCosto"), {QString()}, formula, QString(),
                                   QStringLiteral("EMPRESA = 'Demo'"), {}, {}, {}, {},
                                   QStringLiteral("AsientoSueldosCC"));
        return Paginas(captura_->Llamadas().back().Pdf);
    }

    test::ProgramDb db{true};
    test::TempFolder pdfs;
    CapturaReporte* captura_ = nullptr;
    std::unique_ptr<SalidaReporte> previa_;
};

// Each equipment's history and the whole fleet's, each demo entry by cost
// centre and all of them: the text the program printed before a sub-report
// read only its linked rows.
TEST_F(SubreportesDemo, PagesAreThoseOfTheReference) {
    QStringList impresiones;
    const auto agrega = [&](const QString& nombre, const QString& paginas) {
        impresiones << QStringLiteral("=== ") + nombre + QLatin1Char('\n') + paginas;
    };
    agrega(QStringLiteral("historial"), Historial(QString()));
    for (const QString& codigo :
         Valores(QStringLiteral("SELECT Codigo FROM V_MA_MANTENIMIENTOS ORDER BY Codigo")))
        agrega(QStringLiteral("historial ") + codigo,
               Historial(QStringLiteral("{V_MA_MANTENIMIENTOS.Codigo} = '%1'").arg(codigo)));
    agrega(QStringLiteral("asientos"), Asiento(QString()));
    for (const QString& numero : Valores(QStringLiteral("SELECT DISTINCT [NUMERO ASIENTO] FROM MV_ASIENTOS")))
        agrega(QStringLiteral("asiento ") + numero,
               Asiento(QStringLiteral("{MV_ASIENTOS.TC} = 'FC' AND {MV_ASIENTOS.SUCURSAL} = '0001' AND "
                                      "{MV_ASIENTOS.NUMERO} = '00000007' AND {MV_ASIENTOS.LETRA} = 'A' AND "
                                      "{MV_ASIENTOS.PERIODO} = 2024 AND {MV_ASIENTOS.MES_OPERATIVO} = 3 AND "
                                      "{MV_ASIENTOS.NUMERO ASIENTO} = %1")
                           .arg(numero)));
    const QString obtenido = impresiones.join(QLatin1Char('\n')) + QLatin1Char('\n');

    QFile referencia(test::ArchivoDePrueba(QStringLiteral("platform/services/SubreportesDemo.txt")));
    ASSERT_TRUE(referencia.open(QIODevice::ReadOnly)) << referencia.fileName().toStdString();
    EXPECT_EQ(obtenido.toStdString(), QString::fromUtf8(referencia.readAll()).toStdString());
}

// The history's orders read for two equipment, one batch of links per query
// or all in one: the same rows, only theirs, each once, in the report's order.
TEST_F(SubreportesDemo, ASubReportReadsOnlyItsLinkedRowsInAnyBatch) {
    const reporte::Definicion sub =
        reporte::LeeDefinicion(test::CarpetaReportes() + "/RP_HistorialEquiposSub.rpt");
    reporte::Filas principal;
    principal.campos = QStringList{QStringLiteral("V_MA_MANTENIMIENTOS.CODIGO")};
    for (const char* codigo : {"CMP-002", "GEN-001", "CMP-002"}) principal.filas.push_back({QString(codigo)});
    const reporte::Vinculos vinculos{
        {QStringLiteral("V_MA_MANTENIMIENTOS.Codigo"), QStringLiteral("V_MV_CPTE.CODIGOMANT")}};
    const auto lee = [&](int porLote) {
        QStringList r;
        const reporte::Filas f = reporte::LeeFilasVinculadas(sub, principal, vinculos, porLote);
        for (size_t i = 0; i < f.filas.size(); ++i)
            r << f.Valor(i, QStringLiteral("V_MV_CPTE.CODIGOMANT")).toString().trimmed().toUpper() +
                     QLatin1Char(' ') + f.Valor(i, QStringLiteral("V_MV_CPTE.IDCOMPROBANTE")).toString();
        return r;
    };
    QStringList esperadas;
    for (const char* codigo : {"CMP-002", "GEN-001"})
        for (const QString& id :
             Valores(QStringLiteral("SELECT IDCOMPROBANTE FROM V_MV_CPTE WHERE UPPER(TRIM(CODIGOMANT)) = "
                                    "'%1' ORDER BY FECHAFINALIZACION, IDCOMPROBANTE")
                         .arg(QString::fromLatin1(codigo))))
            esperadas << QString::fromLatin1(codigo) + QLatin1Char(' ') + id;
    ASSERT_GE(esperadas.size(), 3);
    for (const int porLote : {1, 2, 500}) {
        QStringList leidas = lee(porLote);
        // Batches keep each link's rows together in their order; across links any order.
        std::stable_sort(leidas.begin(), leidas.end(), [](const QString& a, const QString& b) {
            return a.section(' ', 0, 0) < b.section(' ', 0, 0);
        });
        EXPECT_EQ(leidas, esperadas) << "por lote " << porLote;
    }
}

}  // namespace
}  // namespace qz
