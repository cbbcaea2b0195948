// The task list's printing and remarks: the work order of the selected row to
// recording doubles of the document printing, a row's remarks by the option
// selected now, and the whole list with its remarks as printed rich text.
#include <QAction>
#include <QLabel>
#include <QRadioButton>
#include <QTextDocument>
#include <QToolBar>

#include "EquiposFixture.h"
#include "equipment/SeguimientoFormulario.h"
#include "platform/controls/ListView.h"
#include "platform/controls/RichTextBox.h"
#include "platform/controls/SSTab.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsReporte.h"
#include "platform/services/ReporteCaptura.h"
#include "printing/PrintRichText.h"

namespace qz::test {
namespace {

// Two rows of one work order: Id 9101 has a stored remark in both tables
// (a work entry's and a task's), Id 9102 in neither.
const char* const kRemarks =
    "INSERT INTO V_MV_CPTE "
    "(TC,IDCOMPROBANTE,IDCOMPLEMENTO,SUCURSAL,NUMERO,LETRA,CUENTA,MATRICULA,CODIGOMANT) "
    "VALUES ('OT','000100000123A',5,'0001','00000123','A','000001','INT-0457','CMP-001');"
    "INSERT INTO V_MV_DIARIOS (ID,IDDIARIO,TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDTAREA,DESCRIPCION,OBSERVACIONES) "
    "VALUES (9101,9101,'OT','000100000123A',5,'0012','Cambio de correas',"
    "'{\\rtf1\\ansi {\\b Correas} cambiadas}');"
    "INSERT INTO V_MV_CPTETAREAS "
    "(ID,TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDTAREA,DESCRIPCION,DESCRIPCIONADICIONAL) "
    "VALUES (9101,'OT','000100000123A',5,'0012','Cambio de correas','{\\rtf1\\ansi Revisar {\\i "
    "tensores}}');";

// The task list's captions as the work-entry layout has them (the first
// column, the priority, has none).
const char* const kColumnas[] = {"",        "Orden Trabajo", "Fh.Inicio", "Fh. Fin",
                                 "Tarea",   "Descripcion",   "Adicional", "Responsable",
                                 "Cliente", "Proyecto",      "ID",        "USUARIO"};

class ImpresionTareasTest : public EquiposTest {
protected:
    void SetUp() override {
        // The follow-up object is installed and the form loaded before CMP-001 is called. The test
        // rows are then inserted and the list's columns and rows replaced.
        forma->SetSeguimiento(std::make_unique<SeguimientoFormulario>(*forma));
        Carga();
        Llama(QStringLiteral("CMP-001"));
        // The statements are split on ';', so no value in kRemarks may contain a semicolon.
        for (const QString& s : QString::fromUtf8(kRemarks).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            gConexion().EjecutarSQL(s);
        // Option 2 reads remarks from the work entries, as the remark test below shows.
        forma->OptTareas[2]->setChecked(true);
        Columnas(kColumnas);
        Fila(QStringLiteral("01/02/2024 08:00"), QStringLiteral("0012"), QStringLiteral("Cambio de correas"),
             QStringLiteral("9101"));
        Fila(QStringLiteral("02/02/2024 09:30"), QStringLiteral("0013"), QStringLiteral("Engrase general"),
             QStringLiteral("9102"));
        // Tab 2 brings the task list to the front, so clicks land on real row rectangles.
        forma->SSTab1->setTab(2);
        forma->LvwDiario->MuestraPendientes();
        QCoreApplication::processEvents();
        auto& e = forma->EnlacesTareas;
        // The auxiliary-fill double records its thirteen arguments and throws a VbError when
        // fallaAuxiliar is set.
        e.GeneraAuxiliar = [this](QString& tc, QString& s, QString& n, QString& l, QString& c,
                                  std::int16_t& i, QString& s2, QString& n2, QString& l2, QString& c2,
                                  QString& ids, QString& cptes, QString& tarea) {
            auxiliar << QStringList{tc, s, n, l, c, QString::number(i), s2, n2, l2, c2, ids, cptes, tarea};
            if (fallaAuxiliar) throw VbError(5, QStringLiteral("falla"), QStringLiteral("prueba"));
        };
        // The print double records its arguments. Each list is stored as its joined text plus its
        // size, so "1" means one empty entry and "0" would mean no entry at all.
        e.ImprimeComprobante = [this](const QString& tc, const QString& cpte, const QString& compl_,
                                      const QString& modelo, QStringList& campos, QString& sel,
                                      QStringList& formulas, std::int16_t& destino, bool& sinFiltro,
                                      QString& fecha, QString& formulario, bool& contable, bool& unaCopia) {
            impresiones << QStringList{tc,
                                       cpte,
                                       compl_,
                                       modelo,
                                       campos.join(QLatin1Char('|')) + QString::number(campos.size()),
                                       sel,
                                       formulas.join(QLatin1Char('|')) + QString::number(formulas.size()),
                                       QString::number(destino),
                                       QString::number(sinFiltro),
                                       fecha,
                                       formulario,
                                       QString::number(contable),
                                       QString::number(unaCopia)};
        };
    }
    // Takes exactly twelve captions through an array reference, one for each column that Fila
    // fills.
    void Columnas(const char* const (&captions)[12]) {
        ListView& l = *forma->LvwDiario;
        l.ClearItems();
        l.ClearColumnHeaders();
        for (const char* c : captions) l.AddColumnHeader(QString(), QString::fromLatin1(c));
    }
    // A row keyed as the loader keys it: type in 4, the order number, a blank and the Id.
    void Fila(const QString& inicio, const QString& tarea, const QString& descripcion, const QString& id) {
        // Sub-item 10 holds the Id, under the "ID" caption of kColumnas.
        ListItem* item = forma->LvwDiario->AddItem(QStringLiteral("  OT000100000123A ") + id, QString());
        item->setSubItems(1, QStringLiteral("000100000123A"));
        item->setSubItems(2, inicio);
        item->setSubItems(4, tarea);
        item->setSubItems(5, descripcion);
        item->setSubItems(10, id);
    }
    void ClicLinea(int i) {
        ListView& l = *forma->LvwDiario;
        // Near the row's left end: the row is wider than the list.
        const QRect r = l.visualItemRect(l.Item(i));
        QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, QPoint(r.left() + 10, r.center().y()));
    }
    void PulsaImprimir() {
        // Clicks the toolbar widget of the action named Imprimir. The test fails when no such
        // action exists.
        for (QAction* a : forma->TbarToolsTareas->actions())
            if (a->objectName() == QLatin1String("Imprimir"))
                return QTest::mouseClick(forma->TbarToolsTareas->widgetForAction(a), Qt::LeftButton);
        ADD_FAILURE() << "no Imprimir button";
    }
    // The remarks box's plain text.
    QString Caja() const { return forma->rtxtFields->Text(); }

    QList<QStringList> auxiliar, impresiones;
    bool fallaAuxiliar = false;
};

TEST_F(ImpresionTareasTest, ImprimirPrintsTheSelectedRowsOrderWithComplementZeroLimitedToItsTask) {
    // The printer destination is set for this print only, then the report is reset so later tests
    // start from a default one.
    gReporte().Destino = ClsReporte::DestinoImpresora;
    ClicLinea(1);
    PulsaImprimir();
    gReporte() = ClsReporte();
    ASSERT_EQ(auxiliar.size(), 1);
    // The order 000100000123A is split into branch "0001", number "00000123" and letter "A". The
    // complement is passed as "0" even though the stored one is 5, and the fill is limited to task
    // "0012".
    EXPECT_EQ(auxiliar[0],
              (QStringList{"OT", "0001", "00000123", "A", "0", "0", "", "", "", "", "", "", "0012"}));
    ASSERT_EQ(impresiones.size(), 1);
    EXPECT_EQ(impresiones[0],
              (QStringList{"OT", "000100000123A", "0", "OT", "1", "", "1", "1", "0", "", "", "0", "0"}));
}

TEST_F(ImpresionTareasTest, ImprimirWithoutASelectedRowCallsNothing) {
    // No row has been clicked, so neither double is called.
    forma->Imprimir();
    EXPECT_TRUE(auxiliar.isEmpty());
    EXPECT_TRUE(impresiones.isEmpty());
}

TEST_F(ImpresionTareasTest, AFailingFillOfThePrintRowsIsPassedOverAndTheOrderStillPrints) {
    fallaAuxiliar = true;
    ClicLinea(2);
    // The fill throws, but the print still happens and no dialog reports the error.
    forma->Imprimir();
    EXPECT_EQ(auxiliar.size(), 1);
    ASSERT_EQ(impresiones.size(), 1);
    EXPECT_EQ(impresiones[0][1], "000100000123A");
    EXPECT_TRUE(dialogos->Shown().empty());
}

// The remark comes from the table of the option selected when the row is
// clicked (work entries first, then tasks).
TEST_F(ImpresionTareasTest, ARowClickShowsItsRemarkFormattedFromTheTableOfTheOptionSelectedNow) {
    ClicLinea(1);
    EXPECT_EQ(Caja(), "Correas cambiadas");
    // The RTF bold formatting survives into the box.
    EXPECT_TRUE(forma->rtxtFields->TextRTF().contains(QStringLiteral("\\b")));
    forma->OptTareas[0]->setChecked(true);
    // The second row has no stored remark, so the box is cleared.
    ClicLinea(2);
    EXPECT_EQ(Caja(), "");
    ClicLinea(1);
    EXPECT_EQ(Caja(), "Revisar tensores");
    EXPECT_TRUE(forma->rtxtFields->TextRTF().contains(QStringLiteral("\\i")));
}

TEST_F(ImpresionTareasTest, InAddModeTheRemarkFollowsALineBreakAsPlainText) {
    forma->rtxtFields->setText(QStringLiteral("antes"));
    forma->MuestraObservacionesTarea(QStringLiteral("9101"), true);
    // In add mode the remark's plain text follows a CR LF after the existing text.
    EXPECT_EQ(Caja(), "antes\r\nCorreas cambiadas");
    forma->MuestraObservacionesTarea(QStringLiteral("9102"), true);
    // A row without a remark still appends the CR LF.
    EXPECT_EQ(Caja(), "antes\r\nCorreas cambiadas\r\n");
}

class ImprimirTareaTest : public ImpresionTareasTest {
protected:
    void SetUp() override {
        ImpresionTareasTest::SetUp();
        // The print-text double records the three headers, the footer, the four margins and the
        // box's text.
        forma->EnlacesTareas.ImprimeTexto = [this](PrintRichText& p, RichTextBox& caja) {
            impresas << QStringList{p.Header(),
                                    p.Header1(),
                                    p.Header2(),
                                    p.Footer(),
                                    QStringLiteral("%1 %2 %3 %4")
                                        .arg(p.MarginTop())
                                        .arg(p.MarginLeft())
                                        .arg(p.MarginRight())
                                        .arg(p.MarginBottom()),
                                    caja.Text()};
        };
    }
    // The form exposes the printer only as const, so the test casts that away to set a header.
    PrintRichText& Impresora() { return const_cast<PrintRichText&>(*forma->Impresora()); }
    QList<QStringList> impresas;
};

TEST_F(ImprimirTareaTest, EveryRowWithItsRemarkGoesToThePrintUnderTheEquipmentAndCustomerHeaders) {
    // A Header2 set before printing is kept, as the expectation on p[2] shows.
    Impresora().setHeader2(QStringLiteral("de antes"));
    ClicLinea(2);
    forma->ImprimirTarea();
    ASSERT_EQ(impresas.size(), 1);
    const QStringList& p = impresas[0];
    EXPECT_EQ(p[0], "Equipo: CMP-001 INT-0457 GA 30 AP-230117 Compresor a tornillo 30 HP");
    EXPECT_EQ(p[1], QStringLiteral("Cliente: 000001 ") + forma->LblCuenta->text().trimmed());
    EXPECT_FALSE(forma->LblCuenta->text().trimmed().isEmpty());
    EXPECT_EQ(p[2], "de antes");
    EXPECT_EQ(p[3], "");
    // All four margins are set to 1000.
    EXPECT_EQ(p[4], "1000 1000 1000 1000");
    // Each row prints as CR LF, "FECHA: date TAREA: code description", then two CR LFs and its
    // remark, here the work-entry remark of option 2.
    EXPECT_EQ(p[5],
              "\r\nFECHA: 01/02/2024 08:00 TAREA: 0012 Cambio de correas\r\n\r\nCorreas cambiadas"
              "\r\nFECHA: 02/02/2024 09:30 TAREA: 0013 Engrase general\r\n\r\n");
}

// Remarks of several paragraphs (RTF paragraphs and a line break, a plain
// text with a CR LF and a lone CR) print row after row, each break a
// paragraph of the box.
TEST_F(ImprimirTareaTest, RemarksOfSeveralParagraphsPrintRowAfterRowEachBreakAParagraph) {
    // The plain remark mixes a CR LF with a lone CR. Both must print as CR LF.
    for (const char* s : {"INSERT INTO V_MV_DIARIOS (ID,IDDIARIO,TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDTAREA,"
                          "OBSERVACIONES) VALUES (9103,9103,'OT','000100000123A',5,'0014',"
                          "'Pastillas nuevas\r\nDiscos medidos\rSin juego')",
                          "INSERT INTO V_MV_DIARIOS (ID,IDDIARIO,TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDTAREA,"
                          "OBSERVACIONES) VALUES (9104,9104,'OT','000100000123A',5,'0015',"
                          "'{\\rtf1\\ansi Primera\\par Segunda\\line tercera}')"})
        gConexion().EjecutarSQL(QString::fromLatin1(s));
    Fila(QStringLiteral("03/02/2024 10:15"), QStringLiteral("0014"), QStringLiteral("Ajuste de frenos"),
         QStringLiteral("9103"));
    Fila(QStringLiteral("04/02/2024 11:45"), QStringLiteral("0015"), QStringLiteral("Cambio de filtros"),
         QStringLiteral("9104"));
    ClicLinea(1);
    forma->ImprimirTarea();
    ASSERT_EQ(impresas.size(), 1);
    EXPECT_EQ(impresas[0][5],
              "\r\nFECHA: 01/02/2024 08:00 TAREA: 0012 Cambio de correas\r\n\r\nCorreas cambiadas"
              "\r\nFECHA: 02/02/2024 09:30 TAREA: 0013 Engrase general\r\n\r\n"
              "\r\nFECHA: 03/02/2024 10:15 TAREA: 0014 Ajuste de frenos\r\n"
              "\r\nPastillas nuevas\r\nDiscos medidos\r\nSin juego"
              "\r\nFECHA: 04/02/2024 11:45 TAREA: 0015 Cambio de filtros\r\n"
              "\r\nPrimera\r\nSegunda\r\ntercera");
    // Seventeen lines, a paragraph for each row after the blank first one.
    EXPECT_EQ(forma->rtxtFields->toPlainText().count(QLatin1Char('\n')) + 1, 17);
    EXPECT_EQ(forma->rtxtFields->document()->blockCount(), 5);
}

TEST_F(ImprimirTareaTest, ACaptionNoColumnHasPrintsAnEmptyCell) {
    const char* const layoutA[] = {
        "",          "Orden Trabajo", "Fh.Est.Inicio", "Fh.Est.Fin", "Tarea", "Descripcion",
        "Adicional", "Responsable",   "Cliente",       "Proyecto",   "ID",    "USUARIO"};
    Columnas(layoutA);
    Fila(QStringLiteral("01/02/2024"), QStringLiteral("0012"), QStringLiteral("Cambio de correas"),
         QStringLiteral("9102"));
    // The row is selected directly instead of clicked, so no remark is loaded into the box first.
    forma->LvwDiario->Item(1)->setSelected(true);
    forma->ImprimirTarea();
    ASSERT_EQ(impresas.size(), 1);
    // The missing column prints as an empty date, hence the two spaces after "FECHA:".
    EXPECT_EQ(impresas[0][5], "\r\nFECHA:  TAREA: 0012 Cambio de correas\r\n\r\n");
}

TEST_F(ImprimirTareaTest, WithoutASelectedRowNothingIsSetOrPrinted) {
    forma->rtxtFields->setText(QStringLiteral("queda"));
    // With no selection, the headers stay empty, the margins stay 0 and the box keeps its text.
    forma->ImprimirTarea();
    EXPECT_TRUE(impresas.isEmpty());
    EXPECT_EQ(Impresora().Header(), "");
    EXPECT_EQ(Impresora().MarginTop(), 0);
    EXPECT_EQ(Caja(), "queda");
}

// Without a double the box goes to the printer through the report outputs.
TEST_F(ImpresionTareasTest, ImprimirTareaPrintsTheBoxOnTheDefaultPrinter) {
    TempFolder pdfs;
    CapturaReporte* captura = nullptr;
    // The report output is swapped for a capture into a temporary folder. The previous output is
    // restored at the end.
    auto previa = SetSalidaReporte(std::unique_ptr<SalidaReporte>(captura = new CapturaReporte(pdfs.Path())));
    ClicLinea(1);
    forma->ImprimirTarea();
    ASSERT_EQ(captura->Llamadas().size(), 1u);
    EXPECT_GE(captura->Llamadas()[0].Paginas, 1);
    SetSalidaReporte(std::move(previa));
}

}  // namespace
}  // namespace qz::test

namespace qz::test {
namespace {

// Against the list as the follow-up page loads it for CMP-001 (work entries,
// the design's option): the key's order parts, the task cell, the remarks.
class ImpresionListaCargadaTest : public EquiposTest {
protected:
    void SetUp() override {
        forma->SetSeguimiento(std::make_unique<SeguimientoFormulario>(*forma));
        Carga();
        Llama(QStringLiteral("CMP-001"));
        forma->SSTab1->setTab(2);
        // Unlike the fixture above, this list keeps the columns and rows that the page itself
        // loaded.
        forma->LvwDiario->MuestraPendientes();
        QCoreApplication::processEvents();
    }
    QString Celda(const ListItem& fila, const char* encabezado) const {
        // The column's index minus one gives the sub-item that holds it.
        return fila.SubItems(forma->IndiceColumnaLvwDiario(QString::fromLatin1(encabezado)) - 1);
    }
};

TEST_F(ImpresionListaCargadaTest, TheLoadedRowsPrintTheirOrderTheirTaskAndTheirRemarks) {
    ListView& l = *forma->LvwDiario;
    ASSERT_GE(l.ItemCount(), 2);
    ListItem& fila = *l.Item(1);
    fila.setSelected(true);
    QStringList auxiliar;
    // Records branch, number and letter joined together, followed by the task code.
    forma->EnlacesTareas.GeneraAuxiliar = [&](QString&, QString& s, QString& n, QString& le, QString&,
                                              std::int16_t&, QString&, QString&, QString&, QString&, QString&,
                                              QString&, QString& tarea) { auxiliar << s + n + le << tarea; };
    forma->EnlacesTareas.ImprimeComprobante = [](const QString&, const QString&, const QString&,
                                                 const QString&, QStringList&, QString&, QStringList&,
                                                 std::int16_t&, bool&, QString&, QString&, bool&, bool&) {};
    forma->Imprimir();
    // The first loaded row belongs to order 001000000002X, and its task cell is passed on
    // unchanged.
    EXPECT_EQ(auxiliar, (QStringList{"001000000002X", Celda(fila, "Tarea")}));
    EXPECT_FALSE(auxiliar.value(1).trimmed().isEmpty());

    QString impreso;
    forma->EnlacesTareas.ImprimeTexto = [&](PrintRichText&, RichTextBox& caja) { impreso = caja.Text(); };
    forma->ImprimirTarea();
    // One "FECHA: " per row shows that every row of the list was printed.
    EXPECT_EQ(impreso.count(QStringLiteral("FECHA: ")), l.ItemCount());
    EXPECT_TRUE(impreso.startsWith(QStringLiteral("\r\nFECHA: ") + Celda(fila, "Fh.Inicio") +
                                   QStringLiteral(" TAREA: ") + Celda(fila, "Tarea") + QLatin1Char(' ') +
                                   Celda(fila, "Descripcion") + QStringLiteral("\r\n\r\n")))
        << impreso.toStdString();

    ado::RecordsetPtr rs;
    // The stored remark is read directly, so the box can be compared with its plain-text form.
    gConexion().AbrirRecordsetSQL(
        QStringLiteral("SELECT OBSERVACIONES FROM V_MV_DIARIOS WHERE ID = ") + Celda(fila, "ID"), rs);
    ASSERT_FALSE(rs->EOF_());
    const QString observaciones = rs->Fields(0).Value().toString();
    gConexion().CerrarRecordset(rs);
    forma->MuestraObservacionesTarea(Celda(fila, "ID"), false);
    EXPECT_EQ(forma->rtxtFields->Text(), RichTextBox::TextoPlano(observaciones));
    EXPECT_FALSE(forma->rtxtFields->Text().isEmpty());
}

}  // namespace
}  // namespace qz::test
