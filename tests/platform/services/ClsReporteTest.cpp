// The report component over our demo definitions, in capture mode.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common/EntornoPrevio.h"
#include "common/Rutas.h"
#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "common/TextoPdf.h"
#include "platform/data/VbError.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsReporte.h"
#include "platform/services/ReporteCaptura.h"
#include "platform/services/ReporteDefinicion.h"

namespace qz {
namespace {

using test::TextoPdf;

// Schema for the print table, the voucher view with a single work order, and the accounting
// entries table. SetUp splits this text on semicolons, so no statement may contain one; [NUMERO
// ASIENTO] is a column name with a blank.
const char* const kTablas = R"(
CREATE TABLE Aux_MV_Cpte (ID INT PRIMARY KEY, Usuario NVARCHAR(255), TC NVARCHAR(4), IdComprobante NVARCHAR(13),
  IdComplemento INT, Tipo NVARCHAR(4), Seccion NVARCHAR(255), Encabezado NVARCHAR(1000), PieDePagina NVARCHAR(1000),
  IMPORTEENLETRAS NVARCHAR(500), Columna1 NVARCHAR(255), Columna2 NVARCHAR(4000), Columna3 NVARCHAR(255),
  Columna4 NVARCHAR(255), Columna5 NVARCHAR(255), Columna6 NVARCHAR(255), Columna7 NVARCHAR(255),
  Columna8 NVARCHAR(255));
CREATE TABLE V_MV_CPTE (ID INT PRIMARY KEY, TC NVARCHAR(4), IDCOMPROBANTE NVARCHAR(13), IDCOMPLEMENTO INT,
  FECHA DATETIME, CUENTA NVARCHAR(15), NOMBRE NVARCHAR(100), MATRICULA NVARCHAR(50), CODIGOMANT NVARCHAR(25),
  COMENTARIOS NVARCHAR(1000), IMPORTE MONEY);
CREATE TABLE MV_ASIENTOS (ID INT PRIMARY KEY, TC NVARCHAR(4), SUCURSAL NVARCHAR(4), NUMERO NVARCHAR(8),
  LETRA NVARCHAR(1), CUENTA NVARCHAR(15), MES_OPERATIVO INT, [NUMERO ASIENTO] INT, PERIODO INT, TIPO_REG NVARCHAR(4));
INSERT INTO V_MV_CPTE VALUES (1, 'OT', '001000000001X', 0, '04/03/2024', '000001', 'Transportes del Norte',
  'INT-0457', 'CMP-001', 'Service de las 500 horas', 30000);
)";

class ClsReporteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Splitting leaves a trailing piece of only whitespace, which is skipped; each statement
        // runs on the temporary database.
        for (const QString& sentencia :
             QString::fromUtf8(kTablas).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!sentencia.trimmed().isEmpty()) db.Exec(sentencia);
        // The component reads through gConexion, so the temporary connection is attached there
        // before any print.
        gConexion().Adjuntar(db.conn, QStringLiteral("SQLITE"), QStringLiteral("TEST"));
        // CapturaReporte writes PDFs into pdfs and records each call; ownership passes to the
        // output slot, while captura_ keeps a plain pointer that stays valid until TearDown swaps
        // the capture out. The earlier output is kept in previa_.
        previa_ =
            SetSalidaReporte(std::unique_ptr<SalidaReporte>(captura_ = new CapturaReporte(pdfs.Path())));
        // A fresh ClsReporte clears the destination, printer and formulas left by another test.
        gReporte() = ClsReporte();
        gReporte().CarpetaPrograma = qz::test::CarpetaReportes();
    }
    void TearDown() override {
        // Restores the earlier output, which also destroys the returned capture, then resets the
        // component and disconnects.
        SetSalidaReporte(std::move(previa_));
        gReporte() = ClsReporte();
        gConexion().Desconectar();
    }

    // A station's work order: header, a section title, tasks, a supply and the amount in words.
    void OrdenDeTrabajo(const QString& estacion, int primerId, int tareas) {
        // Inserts one print row for the station; columnas and valores each start with a comma and
        // are appended after IMPORTEENLETRAS. The five arg values fill %1 to %5 in order, e.g. id
        // 3 and tipo M for the section row.
        const auto fila = [&](int id, const QString& tipo, const QString& columnas, const QString& valores) {
            db.Exec(QStringLiteral(
                        "INSERT INTO Aux_MV_Cpte (ID, Usuario, TC, IdComprobante, IdComplemento, Tipo, "
                        "IMPORTEENLETRAS%1) VALUES (%2, '%3', 'OT', '001000000001X', 0, '%4', "
                        "' Treinta Mil Pesos'%5)")
                        .arg(columnas, QString::number(id), estacion, tipo, valores));
        };
        // Written out of order: the report sorts by ID.
        fila(primerId + 2, QStringLiteral("M"), QStringLiteral(", Seccion"),
             QStringLiteral(", 'Detalles de Tareas a Realizar'"));
        // The header row has an empty Tipo and the lowest ID; primerId + 1 is left unused.
        fila(primerId, QString(), QStringLiteral(", Encabezado"),
             QStringLiteral(", 'Entregar el equipo limpio'"));
        // Tasks take IDs from primerId + 3; both %1 receive the padded number, so i = 0 gives
        // '0001' and 'Cambio de aceite y filtros 0001'.
        for (int i = 0; i < tareas; ++i)
            fila(primerId + 3 + i, QStringLiteral("TA"), QStringLiteral(", Columna1, Columna2, Columna4"),
                 QStringLiteral(", '%1', 'Cambio de aceite y filtros %1', '01:30'")
                     .arg(i + 1, 4, 10, QLatin1Char('0')));
        // The supply follows the last task: with primerId 1 and 2 tasks its ID is 6.
        fila(primerId + 3 + tareas, QStringLiteral("IN"), QStringLiteral(", Columna1, Columna2, Columna4"),
             QStringLiteral(", 'ART-77', 'Filtro de aire', '2'"));
    }

    // Needs at least one captured call, since back() on an empty list is undefined.
    const LlamadaReporte& Ultima() const { return captura_->Llamadas().back(); }

    void ImprimeOrden() {
        // The company name holds an apostrophe and the third formula is empty;
        // CaptureRecordsEachDestinationAndThePrinter expects only two formulas recorded.
        gReporte().AsignaFormulas({QStringLiteral("NombreEmpresa = 'Talleres O'Higgins'"),
                                   QStringLiteral("Telefono= 'Telefono:4555-1234'"), QString()});
        // The last argument is a connection text with a password, which
        // TheConnectionTextIsNeverKept searches for.
        gReporte().ImprimirReporte(QStringLiteral("OrdenTrabajo"), {QString()}, QString(),
                                   QStringLiteral("DSN=x; PWD=secreta"));
    }

    test::TempDb db;
    test::TempFolder pdfs;
    CapturaReporte* captura_ = nullptr;
    std::unique_ptr<SalidaReporte> previa_;
};

// Two tasks plus an extra task with ID 50 whose Columna2 opens rich text that is never closed and
// holds a CRLF; its plain words must still reach the PDF.
TEST_F(ClsReporteTest, WorkOrderPrintsTheStationsRowsInIdOrderWithTheFormulas) {
    OrdenDeTrabajo(QStringLiteral("PC1|ana"), 1, 2);
    // A task with remarks: rich text left open, as the print table stores it.
    db.Exec(QStringLiteral(
        "INSERT INTO Aux_MV_Cpte (ID, Usuario, TC, IdComprobante, IdComplemento, Tipo, "
        "IMPORTEENLETRAS, Columna1, Columna2) VALUES (50, 'PC1|ana', 'OT', '001000000001X', 0, "
        "'TA', ' Treinta Mil Pesos', '0009', '{\\rtf1\\ansi\\deff0 Cambio de bomba\r\n "
        "Revisar el sello')"));
    ImprimeOrden();
    ASSERT_EQ(captura_->Llamadas().size(), 1u);
    const QString texto = TextoPdf(Ultima().Pdf);
    // The date and the customer come from V_MV_CPTE, the rest from the print rows and formulas;
    // the single page is numbered 1 of 1.
    for (const char* esperado : {"Talleres O'Higgins", "Telefono:4555-1234", "001000000001X",
                                 "Transportes del Norte", "Cambio de aceite y filtros 0001", "Filtro de aire",
                                 "Cambio de bomba", "Treinta Mil Pesos", "Página 1 de 1", "04/03/2024"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // The section (ID 3) was inserted before the header (ID 1); finding header, section and task
    // 0002 in that order proves the sort by ID.
    const qsizetype encabezado = texto.indexOf(QStringLiteral("Entregar el equipo limpio"));
    const qsizetype seccion = texto.indexOf(QStringLiteral("Detalles de Tareas a Realizar"));
    const qsizetype tarea = texto.indexOf(QStringLiteral("Cambio de aceite y filtros 0002"));
    EXPECT_TRUE(encabezado >= 0 && encabezado < seccion && seccion < tarea);
    // No '{@' formula reference may be left unreplaced.
    EXPECT_FALSE(texto.contains(QStringLiteral("{@")));
    EXPECT_EQ(Ultima().Paginas, 1);
}

// 117 tasks plus three other rows fill at least three pages.
TEST_F(ClsReporteTest, ManyRowsGiveSeveralNumberedPages) {
    OrdenDeTrabajo(QStringLiteral("PC1|ana"), 1, 117);
    ImprimeOrden();
    const int paginas = Ultima().Paginas;
    EXPECT_GE(paginas, 3);
    const QString texto = TextoPdf(Ultima().Pdf);
    // The extracted text ends each page with a form feed, so their count equals the recorded page
    // count.
    EXPECT_EQ(texto.count(QLatin1Char('\f')), paginas);
    for (int p = 1; p <= paginas; ++p)
        EXPECT_TRUE(texto.contains(QStringLiteral("Página %1 de %2").arg(p).arg(paginas))) << p;
    EXPECT_TRUE(texto.contains(QStringLiteral("Cambio de aceite y filtros 0117")));
}

// The selection picks the station's rows; the formula parser is replaced here
// by the WHERE it gives for the callers' formula.
TEST_F(ClsReporteTest, TheSelectionLimitsTheRows) {
    OrdenDeTrabajo(QStringLiteral("PC1|ana"), 1, 1);
    // The second station's rows start at 101, so its first task has ID 104.
    OrdenDeTrabajo(QStringLiteral("PC2|juan"), 101, 1);
    // Renaming that task gives it a distinct text, so its absence proves the rows were filtered.
    db.Exec(QStringLiteral("UPDATE Aux_MV_Cpte SET Columna2 = 'Tarea de otra estacion' WHERE ID = 104"));
    QStringList tablas;
    // Replaces the formula translation: it records the table names it receives and returns a fixed
    // WHERE clause and order.
    gReporte().TraductorSeleccion = [&](const QString&, const QStringList&, const QStringList& t) {
        tablas = t;
        return SeleccionSQL{QStringLiteral("[Aux_MV_Cpte].[Usuario] = 'PC1|ana'"),
                            QStringLiteral("[Aux_MV_Cpte].[ID]")};
    };
    gReporte().ImprimirReporte(QStringLiteral("OrdenTrabajo"), {QStringLiteral("+{Aux_Mv_Cpte.ID}")},
                               QStringLiteral("{Aux_MV_CPte.USUARIO} = 'PC1|ana'"), QString());
    // The tables reach the translator with the definition's spelling, not the callers'
    // Aux_Mv_Cpte.
    EXPECT_EQ(tablas, (QStringList{QStringLiteral("Aux_MV_Cpte"), QStringLiteral("V_MV_CPTE")}));
    const QString texto = TextoPdf(Ultima().Pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("Cambio de aceite y filtros 0001")));
    EXPECT_FALSE(texto.contains(QStringLiteral("otra estacion")));
}

TEST_F(ClsReporteTest, CaptureRecordsEachDestinationAndThePrinter) {
    OrdenDeTrabajo(QStringLiteral("PC1|ana"), 1, 1);
    test::EntornoPrevio temp("TEMP");
    qputenv("TEMP", pdfs.Path().toUtf8());
    ClsReporte& r = gReporte();
    // Screen is the default destination and its value is 0.
    EXPECT_EQ(r.Destino, ClsReporte::DestinoPantalla);
    EXPECT_EQ(ClsReporte::DestinoPantalla, 0);
    r.NombreImpresora = QStringLiteral("Laser Taller");
    r.PuertoImpresora = QStringLiteral("LPT1:");
    // The three destinations print in turn with the same printer; each call records the
    // destination and printer name and writes a PDF holding the supply.
    for (int destino : {r.DestinoPantalla, r.DestinoImpresora, r.DestinoCorreo}) {
        r.Destino = destino;
        ImprimeOrden();
        EXPECT_EQ(Ultima().Destino, destino);
        EXPECT_EQ(Ultima().Impresora, QStringLiteral("Laser Taller"));
        EXPECT_TRUE(QFile::exists(Ultima().Pdf));
        EXPECT_TRUE(TextoPdf(Ultima().Pdf).contains(QStringLiteral("Filtro de aire")));
    }
    ASSERT_EQ(captura_->Llamadas().size(), 3u);
    const LlamadaReporte& l = Ultima();
    EXPECT_EQ(l.Reporte, QStringLiteral("OrdenTrabajo"));
    EXPECT_TRUE(l.Archivo.endsWith(QStringLiteral("/OrdenTrabajo.rpt")));
    // Only the two non-empty formulas are recorded; the three subreport slots are empty strings.
    EXPECT_EQ(l.Formulas.size(), 2);
    EXPECT_EQ(l.Subreportes, (QStringList{QString(), QString(), QString()}));
    // The mail's PDF was written in the temporary folder before it reached the output.
    EXPECT_EQ(QDir(pdfs.Path()).entryList({QStringLiteral("*.pdf")}).size(), 4);
    // Destination and printer stay set between prints.
    EXPECT_EQ(r.Destino, r.DestinoCorreo);
    EXPECT_EQ(r.NombreImpresora, QStringLiteral("Laser Taller"));
}

// The password from the connection text appears neither in any recorded string nor in the PDF.
TEST_F(ClsReporteTest, TheConnectionTextIsNeverKept) {
    OrdenDeTrabajo(QStringLiteral("PC1|ana"), 1, 1);
    ImprimeOrden();
    const LlamadaReporte& l = Ultima();
    for (const QString& t :
         QStringList{l.Reporte, l.Archivo, l.FormulaSeleccion} + l.Formulas + l.CamposOrden)
        EXPECT_FALSE(t.contains(QStringLiteral("secreta")));
    EXPECT_FALSE(TextoPdf(l.Pdf).contains(QStringLiteral("secreta")));
}

TEST_F(ClsReporteTest, AMissingDefinitionIsAnErrorToTheCaller) {
    // An unknown name, an empty one and a relative path out of the report folder each raise
    // kErrFileNotFound, and nothing reaches the output.
    for (const char* nombre : {"NoExiste", "", "../reports/NoExiste.rpt"}) {
        try {
            gReporte().ImprimirReporte(QString::fromUtf8(nombre), {}, QString(), QString());
            ADD_FAILURE() << nombre;
        } catch (const VbError& e) {
            EXPECT_EQ(e.Number, kErrFileNotFound) << nombre;
        }
    }
    EXPECT_TRUE(captura_->Llamadas().empty());
}

// A selection with a semicolon and a second statement is refused with VbError before any output
// call.
TEST_F(ClsReporteTest, ASelectionOutsideTheSyntaxReachesTheCaller) {
    OrdenDeTrabajo(QStringLiteral("PC1|ana"), 1, 1);
    EXPECT_THROW(gReporte().ImprimirReporte(QStringLiteral("OrdenTrabajo"), {},
                                            QStringLiteral("1=1; DROP TABLE X"), QString()),
                 VbError);
    EXPECT_TRUE(captura_->Llamadas().empty());
}

TEST_F(ClsReporteTest, TheClosingCallDropsTheAssignedFormulas) {
    OrdenDeTrabajo(QStringLiteral("PC1|ana"), 1, 1);
    ImprimeOrden();
    // FinalizarReporte drops the formulas assigned by ImprimeOrden, so the next print carries only
    // its own.
    gReporte().FinalizarReporte(10);
    // A different case and the .RPT extension still find the OrdenTrabajo definition.
    gReporte().ImprimirReporte(QStringLiteral("ordentrabajo.RPT"), {}, QString(), QString(),
                               QStringLiteral("NombreEmpresa='Otra Empresa'"));
    ASSERT_EQ(captura_->Llamadas().size(), 2u);
    EXPECT_EQ(Ultima().Formulas, QStringList{QStringLiteral("NombreEmpresa='Otra Empresa'")});
    const QString texto = TextoPdf(Ultima().Pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("Otra Empresa")));
    // The phone came only from the dropped formulas.
    EXPECT_FALSE(texto.contains(QStringLiteral("4555-1234")));
}

TEST_F(ClsReporteTest, EntryReportReadsFieldsWithBlanks) {
    // Two lines of entry 145 in month 3, with a debit and a credit account.
    db.Exec(
        QStringLiteral("INSERT INTO MV_ASIENTOS VALUES (1, 'FC', '0001', '00000123', 'A', '1.1.01', 3, 145, "
                       "2024, 'D'), (2, 'FC', '0001', '00000123', 'A', '4.1.01', 3, 145, 2024, 'H')"));
    gReporte().OpcionReporte = true;
    // The two formulas go in as later arguments; the output shows the company and the entry number
    // read from [NUMERO ASIENTO], whose name holds a blank.
    gReporte().ImprimirReporte(QStringLiteral("Asientos"), {QString()}, QString(), QString(),
                               QStringLiteral("EMPRESA = 'Talleres'"), QStringLiteral("ENQUEMONEDA = '1'"));
    const QString texto = TextoPdf(Ultima().Pdf);
    for (const char* esperado :
         {"Talleres", "Asiento Nº 145", "Mes 3", "FC 0001-00000123 A", "1.1.01", "4.1.01"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
}

TEST_F(ClsReporteTest, WithoutAnOutputTheFileIsNamed) {
    OrdenDeTrabajo(QStringLiteral("PC1|ana"), 1, 1);
    test::EntornoPrevio temp("TEMP");
    qputenv("TEMP", pdfs.Path().toUtf8());
    // With no output installed the print takes its own path: the PDF, named from the report, is
    // written into TEMP and a message box names it, which the scripted dialogs expect.
    auto captura = SetSalidaReporte(nullptr);
    test::ScopedDialogs dialogs;
    dialogs->ExpectMsgBox(vbOK, QStringLiteral("Orden_de_Trabajo.pdf"));
    ImprimeOrden();
    // Puts the capture back so TearDown can restore the earlier output.
    SetSalidaReporte(std::move(captura));
    EXPECT_TRUE(QFile::exists(QDir(pdfs.Path()).filePath(QStringLiteral("Orden_de_Trabajo.pdf"))));
}

// A report grouped by customer, with the order's rows as a linked sub-report.
TEST_F(ClsReporteTest, GroupsAndLinkedSubReports) {
    // Adds two orders: 002 for customer 000001, which already has 001, and 003 for 000002.
    db.Exec(
        QStringLiteral("INSERT INTO V_MV_CPTE (ID, TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA) VALUES "
                       "(2, 'OT', '001000000002X', 0, '000001'), (3, 'OT', '001000000003X', 0, '000002')"));
    // Task IDs interleave the orders, so the subreport's own sort by ID sets their sequence within
    // an order.
    db.Exec(QStringLiteral(
        "INSERT INTO Aux_MV_Cpte (ID, IdComprobante, IdComplemento, Tipo, Columna2) VALUES "
        "(1, '001000000003X', 0, 'TA', 'Tarea C'), (2, '001000000001X', 0, 'TA', 'Tarea A1'), "
        "(3, '001000000002X', 0, 'TA', 'Tarea B'), (4, '001000000001X', 0, 'TA', 'Tarea A2')"));
    // Returns the file's path; the QFile closes at the end of the lambda, so the file is complete
    // before it is printed.
    const auto escribe = [&](const char* nombre, const char* json) {
        QFile f(pdfs.File(QString::fromUtf8(nombre)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(json);
        return f.fileName();
    };
    // Sorted by customer, then by order descending, so 002 precedes 001; the group field in lower
    // case still matches. Subreport 2 is linked on order number and complement.
    const QString principal = escribe("Principal.rpt", R"({
      "datos": {"tabla": "V_MV_CPTE", "orden": ["V_MV_CPTE.CUENTA", "-V_MV_CPTE.IDCOMPROBANTE"]},
      "grupo": {"campo": "v_mv_cpte.cuenta",
                "encabezado": {"alto": 6, "elementos": [{"texto": "Cliente {V_MV_CPTE.CUENTA}", "ancho": 80}]},
                "pie": {"alto": 6, "elementos": [{"texto": "Fin {V_MV_CPTE.CUENTA}", "ancho": 80}]}},
      "detalle": {"alto": 6, "elementos": [{"texto": "Orden {V_MV_CPTE.IDCOMPROBANTE}", "ancho": 80}],
                  "subreportes": [{"numero": 2, "vinculos": [["V_MV_CPTE.IDCOMPROBANTE", "Aux_MV_Cpte.IdComprobante"],
                                                             ["V_MV_CPTE.IDCOMPLEMENTO", "Aux_MV_Cpte.IdComplemento"]]}]}})");
    // Sorted by ID: Tarea A1 (ID 2) comes before Tarea A2 (ID 4).
    const QString sub = escribe("Sub.rpt", R"({
      "datos": {"tabla": "Aux_MV_Cpte", "orden": ["Aux_MV_Cpte.ID"]},
      "detalle": {"alto": 6, "elementos": [{"texto": "- {Aux_MV_Cpte.Columna2}", "x": 10, "ancho": 80}]}})");
    // With the subreport file given each order lists its own tasks; with an empty path the orders
    // print without task lines.
    const struct {
        QString subreporte;
        const char* lineas;
    } casos[] = {
        {sub,
         "Cliente 000001|Orden 001000000002X|- Tarea B|Orden 001000000001X|- Tarea A1|- Tarea A2|Fin 000001|"
         "Cliente 000002|Orden 001000000003X|- Tarea C|Fin 000002"},
        {QString(),
         "Cliente 000001|Orden 001000000002X|Orden 001000000001X|Fin 000001|Cliente 000002|"
         "Orden 001000000003X|Fin 000002"},
    };
    for (const auto& c : casos) {
        // The last argument names the file for the subreport.
        gReporte().ImprimirReporte(principal, {}, QString(), QString(), {}, {}, {}, {}, {}, QString(),
                                   c.subreporte);
        // Lines are trimmed and blank lines and form feeds dropped, so only printed text is
        // compared.
        QStringList lineas = TextoPdf(Ultima().Pdf).split(QLatin1Char('\n'));
        for (QString& l : lineas) l = l.trimmed();
        lineas.removeAll(QString());
        lineas.removeAll(QStringLiteral("\f"));
        EXPECT_EQ(lineas.join(QLatin1Char('|')), QString::fromUtf8(c.lineas));
    }
}

// A band told by the first row of its group: the group's footer of a run whose
// first row is a header prints, that of a run without one does not.
TEST_F(ClsReporteTest, ABandsConditionCanReadTheFirstRowOfItsGroup) {
    // Order 001's first row has an empty Tipo, order 002's has M.
    db.Exec(
        QStringLiteral("INSERT INTO Aux_MV_Cpte (ID, IdComprobante, Tipo, Columna2) VALUES "
                       "(1, '001000000001X', '', 'Cabecera A'), (2, '001000000001X', 'TA', 'Tarea A'), "
                       "(3, '001000000002X', 'M', 'Titulo B'), (4, '001000000002X', 'TA', 'Tarea B')"));
    QFile f(pdfs.File(QStringLiteral("Primera.rpt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Group footer and report footer print only when Tipo of the first row is empty: group 001
    // gets its Total, 002 does not, and Fin prints since the report's first row has an empty Tipo;
    // PRIMERA shows the word is read without regard to case.
    f.write(R"({
      "datos": {"tabla": "Aux_MV_Cpte", "orden": ["Aux_MV_Cpte.ID"]},
      "grupo": {"campo": "Aux_MV_Cpte.IdComprobante",
                "pie": {"si": {"campo": "Aux_MV_Cpte.Tipo", "valores": [""], "fila": "primera"}, "alto": 6,
                        "elementos": [{"texto": "Total {Aux_MV_Cpte.IdComprobante}", "ancho": 80}]}},
      "detalle": {"alto": 6, "elementos": [{"texto": "{Aux_MV_Cpte.Columna2}", "ancho": 80}]},
      "pieReporte": {"si": {"campo": "Aux_MV_Cpte.Tipo", "valores": [""], "fila": "PRIMERA"}, "alto": 6,
                     "elementos": [{"texto": "Fin", "ancho": 80}]}})");
    f.close();
    gReporte().ImprimirReporte(f.fileName(), {}, QString(), QString());
    QStringList lineas = TextoPdf(Ultima().Pdf).split(QLatin1Char('\n'));
    for (QString& l : lineas) l = l.trimmed();
    lineas.removeAll(QString());
    lineas.removeAll(QStringLiteral("\f"));
    EXPECT_EQ(lineas.join(QLatin1Char('|')),
              QStringLiteral("Cabecera A|Tarea A|Total 001000000001X|Titulo B|Tarea B|Fin"));
}

TEST_F(ClsReporteTest, AConditionOnAnyOtherRowIsAnErrorOfTheDefinition) {
    try {
        // Only the first row may be named: 'ultima' fails while the definition is read, with a
        // description naming the setting.
        reporte::LeeDefinicionTexto(R"({"datos": {"tabla": "Aux_MV_Cpte"},
          "pieReporte": {"si": {"campo": "Aux_MV_Cpte.Tipo", "valores": [""], "fila": "ultima"},
                         "elementos": [{"texto": "Fin", "ancho": 80}]}})",
                                    QStringLiteral("prueba"));
        FAIL();
    } catch (const VbError& e) {
        EXPECT_TRUE(e.Description.contains(QStringLiteral("fila ultima"))) << e.Description.toStdString();
    }
}

// The print preview pales what passes the margins, and a glyph drawn on a
// screen can run a little past the width measured for the paper: a
// right-aligned text of any of our reports ends 1 mm inside them.
TEST(DefinicionesReporte, RightAlignedTextsEndInsideTheMargins) {
    // Every definition in the report folder, at least eight, read in name order.
    const QStringList archivos =
        QDir(qz::test::CarpetaReportes()).entryList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name);
    ASSERT_GE(archivos.size(), 8);
    for (const QString& archivo : archivos) {
        const reporte::Definicion d =
            reporte::LeeDefinicion(QDir(qz::test::CarpetaReportes()).filePath(archivo));
        // Printable width in millimetres, the page less its margins.
        const double ancho = d.pagina.paintRect(QPageLayout::Millimeter).width();
        // All fixed bands and every detail band are checked.
        std::vector<const reporte::Banda*> bandas{&d.encabezadoReporte, &d.encabezadoPagina, &d.piePagina,
                                                  &d.pieReporte,        &d.encabezadoGrupo,  &d.pieGrupo};
        for (const reporte::Banda& b : d.detalle) bandas.push_back(&b);
        for (const reporte::Banda* b : bandas) {
            for (const reporte::Elemento& e : b->elementos) {
                // Lines and texts not aligned right are skipped.
                if (e.linea || e.alineacion != reporte::Alineacion::Derecha) continue;
                // The right edge must lie at least 1 mm inside: with a printable width of 190 it
                // may reach 189, and 1e-9 absorbs rounding.
                EXPECT_LE(e.x + e.ancho, ancho - 1 + 1e-9)
                    << archivo.toStdString() << ": " << e.texto.toStdString();
            }
        }
    }
}

TEST(EnviaPorCorreo, WithoutAMailProgramAMessageNamesTheFile) {
    // PATH names an empty folder, so no mail program can be found and a message naming the PDF is
    // expected instead.
    test::TempFolder vacia;
    test::EntornoPrevio path("PATH");
    qputenv("PATH", vacia.Path().toUtf8());
    test::ScopedDialogs dialogs;
    dialogs->ExpectMsgBox(vbOK, QStringLiteral("/tmp/Orden de Trabajo.pdf"));
    EnviaPorCorreo(QStringLiteral("/tmp/Orden de Trabajo.pdf"), QStringLiteral("Orden de Trabajo"));
}

}  // namespace
}  // namespace qz
