// The work-order history pages of the equipment form over the demo rows:
// finished and pending orders, daily entries and supplies, the widths, the
// Periodicidad button and the reload it asks for.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <cstdlib>

#include "EquiposFixture.h"
#include "equipment/HistorialOTAlmacen.h"
#include "equipment/HistorialOTLogica.h"
#include "equipment/SeguimientoFormulario.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/SSTab.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/Dialogs.h"

namespace qz::test::historial_ot {
namespace {

// Every column of one row as text. Row 0 is the heading row.
QStringList Fila(const FlexGrid& g, int fila) {
    QStringList l;
    for (int c = 0; c < g.Cols(); ++c) l << g.TextMatrix(fila, c);
    return l;
}

// The row of the grid whose column 0 holds the order; -1 when none.
int FilaDe(const FlexGrid& g, const QString& orden) {
    // Starts at row 1 to skip the headings. The comparison is exact and the first match wins, so a
    // lowercase suffix such as "...090x" only matches its own order.
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, 0) == orden) return r;
    return -1;
}

// Every data row's text in one column; the heading row is left out.
QStringList Columna(const FlexGrid& g, int col) {
    QStringList l;
    for (int r = 1; r < g.Rows(); ++r) l << g.TextMatrix(r, col);
    return l;
}

void Ejecuta(const char* sql) {
    // Runs the statement on the shared connection. Callers write their literals into the SQL text
    // themselves.
    gConexion().EjecutarSQL(QString::fromUtf8(sql));
}

// A pending work order of the equipment, without a schedule.
void OrdenPendiente(const char* numero, const char* codigo, const char* nombre = "'Hotel Las Sierras'") {
    // Inserts an 'OT' document with no FINALIZADA value. nombre goes into the SQL unquoted, so
    // callers pass either a quoted literal or NULL, as the null-customer test does.
    Ejecuta(
        QStringLiteral("INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,FECHA,NOMBRE,CODIGOMANT,"
                       "FECHAESTINICIO,COMENTARIOS) VALUES ('OT','%1',0,'01/03/2024',%3,'%2','05/03/2024',"
                       "'Cambio de correas')")
            .arg(QLatin1String(numero), QLatin1String(codigo), QLatin1String(nombre))
            .toUtf8()
            .constData());
}

class HistorialOTTest : public EquiposTest {
protected:
    // Installs a SeguimientoFormulario on the form and loads it, so each test starts from a loaded
    // form and picks an equipment with Llama.
    HistorialOTTest() {
        forma->SetSeguimiento(std::make_unique<SeguimientoFormulario>(*forma));
        Carga();
    }
    // The four history pages map to MSFlexGrid2 through MSFlexGrid5, in the order pending,
    // finished, entries, supplies.
    FlexGrid& Pendientes() const { return *forma->MSFlexGrid2; }
    FlexGrid& Finalizadas() const { return *forma->MSFlexGrid3; }
    FlexGrid& Tareas() const { return *forma->MSFlexGrid4; }
    FlexGrid& Insumos() const { return *forma->MSFlexGrid5; }
    // isHidden reflects only the button's own hide or show. This keeps the check independent of
    // which tab is in front, whereas isVisible would also depend on the parent widgets.
    bool BotonVisible() const { return !forma->cmdPeriodicidad->isHidden(); }
};

TEST_F(HistorialOTTest, FinishedOrdersWithTheirEntriesAndSupplies) {
    // An entry without minutes shows a blank time (the demo's own have minutes, so that each prints).
    gConexion().EjecutarSQL(QStringLiteral("UPDATE V_MV_DIARIOS SET MINUTOS = NULL WHERE IDDIARIO = 84"));
    Llama("GEN-001");
    EXPECT_EQ(Pendientes().Rows(), 1) << "no pending order: the heading row alone";
    // Three rows are the heading plus two finished orders, which matches the "Total:  2" label.
    ASSERT_EQ(Finalizadas().Rows(), 3);
    EXPECT_EQ(Fila(Finalizadas(), 1),
              (QStringList{"001000000081X", "10/01/2024", "11/01/2024", "Service anual del grupo",
                           "Agropecuaria del Sur S.R.L.", "1250", "0"}));
    EXPECT_EQ(forma->LblTotal->text(), "Total:  2");
    // Five rows are the heading plus four entries. In the time column, "10:05" is 605 minutes
    // formatted by ObtieneHora2, and the blank is the entry whose MINUTOS was set to NULL above.
    ASSERT_EQ(Tareas().Rows(), 5);
    EXPECT_EQ(Fila(Tareas(), 1), (QStringList{"10/01/2024", "Cambio de aceite y filtros", "01:30",
                                              "Aceite 15W40, 12 l", "Agropecuaria del Sur S.R.L.",
                                              "001000000081X", QString::fromUtf8("María Gómez")}));
    EXPECT_EQ(Columna(Tareas(), 2), (QStringList{"01:30", "10:05", "01:15", ""}));
    EXPECT_EQ(Columna(Tareas(), 6), (QStringList{QString::fromUtf8("María Gómez"),
                                                 QString::fromUtf8("María Gómez"), "Carlos Ruiz", ""}));
    ASSERT_EQ(Insumos().Rows(), 4);
    EXPECT_EQ(Fila(Insumos(), 1), (QStringList{"08/01/2024", "001000000081X", "Aceite 15W40", "12"}));
}

TEST_F(HistorialOTTest, PendingOrdersShowTheirScheduleAndNotTheirEntries) {
    // The lowercase x in the order number makes sure FilaDe finds this row by its exact text.
    OrdenPendiente("001000000090x", "CMP-001");
    Llama("CMP-001");
    // Both rows are looked up by order number, because the test does not fix the row order of the
    // pending grid.
    const int programada = FilaDe(Pendientes(), "001000000001X"),
              nueva = FilaDe(Pendientes(), "001000000090x");
    ASSERT_GT(programada, 0);
    ASSERT_GT(nueva, 0);
    // The scheduled order takes its start date from its schedule and shows "Cada 1 meses". The new
    // order has no schedule, so its start is FECHAESTINICIO and its periodicity cell is empty.
    EXPECT_EQ(Fila(Pendientes(), programada),
              (QStringList{"001000000001X", "01/04/2024", "Service de las 500 horas",
                           "Transportes del Norte S.A.", "Cada 1 meses"}));
    EXPECT_EQ(Fila(Pendientes(), nueva),
              (QStringList{"001000000090x", "05/03/2024", "Cambio de correas", "Hotel Las Sierras", ""}));
    // The entries of the open order 001000000001X are not on the Tareas page.
    EXPECT_EQ(Tareas().Rows(), 1);
    // The supplies page likewise keeps only its heading row.
    EXPECT_EQ(Insumos().Rows(), 1);
}

// The fields are pasted as SQL literals into the UPDATE below. Text values therefore carry their
// own quotes, while numbers and NULL are bare.
struct CasoCronograma {
    const char* frecuencia;
    const char* cada;
    const char* laborables;
    const char* texto;
};

class PeriodicidadFormaTest : public HistorialOTTest, public ::testing::WithParamInterface<CasoCronograma> {};

TEST_P(PeriodicidadFormaTest, TheScheduleGivesTheTextAndTheStart) {
    const CasoCronograma& c = GetParam();
    // FECHA_INICIO is changed as well, to show that the Inicio column of a scheduled order comes
    // from the schedule.
    Ejecuta(
        QStringLiteral("UPDATE V_MV_CPTECRONOGRAMA SET FRECUENCIA = %1, CADA = %2, SOLODIASLABORABLES = %3, "
                       "FECHA_INICIO = '15/05/2024' WHERE IDCOMPROBANTE = '001000000001X'")
            .arg(QLatin1String(c.frecuencia), QLatin1String(c.cada), QLatin1String(c.laborables))
            .toUtf8()
            .constData());
    Llama("CMP-001");
    const int fila = FilaDe(Pendientes(), "001000000001X");
    EXPECT_EQ(Pendientes().TextMatrix(fila, 4), QString::fromUtf8(c.texto));
    EXPECT_EQ(Pendientes().TextMatrix(fila, 1), "15/05/2024");
}

// The same texts as the logic test's cases, produced through the database. The NULL in
// SOLODIASLABORABLES on the 'm' row still reads as not set.
INSTANTIATE_TEST_SUITE_P(Casos, PeriodicidadFormaTest,
                         ::testing::Values(CasoCronograma{"'S'", "2", "0", "Cada 2 semanas"},
                                           CasoCronograma{"'m'", "6", "NULL", "Cada 6 meses"},
                                           CasoCronograma{"'d'", "15", "0", "Cada 15 días"},
                                           CasoCronograma{"'X'", "3", "0", "Cada 3"},
                                           CasoCronograma{"'M'", "1", "1", "Días Laborables"}));

TEST_F(HistorialOTTest, AnyFinishedDocumentOfTheEquipmentIsListedAndCounted) {
    // CMP-002 has a cancelled finished order and a finished one; a finished
    // document of another type counts too.
    Ejecuta(
        "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,CODIGOMANT,FINALIZADA) "
        "VALUES ('NP','000100000099A',0,'CMP-002',1)");
    // The 'NP' document has no date or customer, yet it is listed after the two orders and raises
    // the count from 2 to 3.
    Llama("CMP-002");
    EXPECT_EQ(Columna(Finalizadas(), 0), (QStringList{"001000000071X", "001000000072X", "000100000099A"}));
    EXPECT_EQ(forma->LblTotal->text(), "Total:  3");
}

TEST_F(HistorialOTTest, NoOrdersLeaveHeadingsOnlyAndTotalZero) {
    // GEN-002 exists as equipment but has no documents.
    Ejecuta("INSERT INTO V_MA_MANTENIMIENTOS (Codigo, Descripcion) VALUES ('GEN-002', 'Reserva')");
    // Loading GEN-001 first fills the grids, so the GEN-002 load has to clear them and cannot pass
    // just by starting out empty.
    Llama("GEN-001");
    Llama("GEN-002");
    for (FlexGrid* g : {&Pendientes(), &Finalizadas(), &Tareas(), &Insumos()}) {
        EXPECT_EQ(g->Rows(), 1) << g->Name().toStdString();
        // The headings stay in row 0 even though no data rows remain.
        EXPECT_FALSE(g->TextMatrix(0, 0).isEmpty()) << g->Name().toStdString();
    }
    EXPECT_EQ(forma->LblTotal->text(), "Total:  0");
    EXPECT_EQ(Finalizadas().TextMatrix(0, 0), "Orden de trabajo");
    EXPECT_EQ(Pendientes().TextMatrix(0, 0), "Orden de Trabajo");
    EXPECT_EQ(Tareas().TextMatrix(0, 6), QString::fromUtf8("Técnico"));
}

TEST_F(HistorialOTTest, ANullCustomerIsReportedAndIgnoringItFillsTheRest) {
    OrdenPendiente("001000000090X", "CMP-001", "NULL");
    // The null customer raises "Uso no válido de Null". The dialog double answers Ignore, so the
    // load continues.
    dialogos->ExpectMsgBox(vbIgnore, QString::fromUtf8("Uso no válido de Null"));
    Llama("CMP-001");
    EXPECT_TRUE(dialogos->AllAnswered());
    const int fila = FilaDe(Pendientes(), "001000000090X");
    ASSERT_GT(fila, 0);
    // The customer cell is left empty, and so is the periodicity cell, because this order has no
    // schedule.
    EXPECT_EQ(Fila(Pendientes(), fila),
              (QStringList{"001000000090X", "05/03/2024", "Cambio de correas", "", ""}));
    EXPECT_GT(FilaDe(Pendientes(), "001000000001X"), 0) << "the other orders are there";
}

TEST_F(HistorialOTTest, WidthsComeFromEachGridsWidthEvenOnPagesNotInFront) {
    Llama("CMP-001");
    // The button measures 1335 twips, the same fixed width fed to AnchosOT in the logic tests.
    const double boton = PixelesATwipsX(forma->cmdPeriodicidad->width(), *forma->cmdPeriodicidad);
    EXPECT_DOUBLE_EQ(boton, 1335);
    const std::array<std::pair<FlexGrid*, GrillaOT>, 4> grillas{{{&Pendientes(), GrillaOT::Pendientes},
                                                                 {&Finalizadas(), GrillaOT::Finalizadas},
                                                                 {&Tareas(), GrillaOT::Tareas},
                                                                 {&Insumos(), GrillaOT::Insumos}}};
    for (const auto& [g, tipo] : grillas) {
        // Only one page is in front, yet each grid must already have the full page width before
        // its columns are sized.
        EXPECT_GT(g->Width(), 8000) << g->Name().toStdString() << ": sized as the page in front";
        // The widths are compared with AnchosOT's result for the grid's own width and date width,
        // so the form and the logic have to agree column by column.
        const std::vector<int> anchos = AnchosOT(tipo, g->Width(), boton, frmMa_Equipos::AnchoFechaOT(*g));
        for (int c = 0; c < g->Cols(); ++c) EXPECT_EQ(g->ColWidth(c), anchos[c]) << g->Name().toStdString();
    }
    // Columns 0 and 1 are the two that ColumnasOT marks as aligned for Pendientes, Orden de
    // Trabajo and Inicio. The concept column is not.
    EXPECT_EQ(Pendientes().ColAlignment(0), flexAlignLeftBottom);
    EXPECT_EQ(Pendientes().ColAlignment(1), flexAlignLeftBottom);
    EXPECT_NE(Pendientes().ColAlignment(2), flexAlignLeftBottom);
}

// An order finished from the menu keeps the time of its finish: "Final"
// shows it whole, as the screen checks measure a cell, and the total keeps a
// margin from the page's edge.
TEST_F(HistorialOTTest, TheFinishTimeIsShownWholeAndTheTotalKeepsAMargin) {
    // The finish time is stored with minutes but no seconds, and the start time with seconds.
    Ejecuta(
        "UPDATE V_MV_CPTE SET FINALIZADA = 1, FECHAFINALIZACION = '14/12/2026 15:42', FECHAESTINICIO = "
        "'28/11/2026 08:58:38' WHERE IDCOMPROBANTE = '001000000003X'");
    Llama("CMP-001");
    // Bringing tab 3 to the front and processing events gives the grid real geometry and fonts
    // before any text is measured.
    forma->SSTab1->setTab(3);
    QApplication::processEvents();
    const int fila = FilaDe(Finalizadas(), "001000000003X");
    ASSERT_GT(fila, 0);
    // The seconds are filled in as ":00" when the time is shown.
    EXPECT_EQ(Finalizadas().TextMatrix(fila, 2), "14/12/2026 15:42:00");
    for (int r = 1; r < Finalizadas().Rows(); ++r)
        for (int c : {1, 2}) {
            const QString texto = Finalizadas().TextMatrix(r, c);
            // Each date cell's text plus 6 pixels of padding must fit within its column width,
            // converted from twips to pixels.
            EXPECT_LE(Finalizadas().fontMetrics().horizontalAdvance(texto) + 6,
                      TwipsAPixelesX(Finalizadas().ColWidth(c), Finalizadas()))
                << texto.toStdString() << " cut in column " << c;
        }
    QLabel& etiqueta = *forma->LblTotal;
    EXPECT_EQ(etiqueta.text(), "Total:  2");
    const int texto = etiqueta.fontMetrics().horizontalAdvance(etiqueta.text());
    EXPECT_LE(texto, etiqueta.contentsRect().width());
    // At least 4 pixels must lie between the right end of the label's contents and the label's own
    // edge.
    EXPECT_GE(etiqueta.width() - etiqueta.contentsRect().right() - 1, 4) << "no margin at its right end";
}

TEST_F(HistorialOTTest, TheButtonCoversColumnFourAndAnotherColumnOrAScrollHidesIt) {
    Llama("CMP-001");
    forma->SSTab1->setTab(3);
    // The button stays hidden until column 4, the periodicity cell, becomes the current cell.
    EXPECT_FALSE(BotonVisible());
    Pendientes().SetCol(4);
    ASSERT_TRUE(BotonVisible());
    QPushButton& b = *forma->cmdPeriodicidad;
    const FlexGrid& g = Pendientes();
    // The button's position is the grid's offset plus the cell's offset, converted from twips to
    // pixels on the button's own scale.
    EXPECT_EQ(b.y(), TwipsAPixelesY(g.Top() + g.CellTop(), b));
    // Over the periodicity cell as drawn, not at the grid's right edge beside it.
    EXPECT_EQ(b.x(), TwipsAPixelesX(g.Left() + g.CellLeft(), b));
    const int izquierdaCelda = g.x() + TwipsAPixelesX(g.CellLeft(), g);
    // A one-pixel tolerance allows for rounding between the two twips-to-pixels conversions.
    EXPECT_LE(std::abs(b.x() - izquierdaCelda), 1);
    EXPECT_LE(b.x() + b.width(), g.x() + g.width());
    Pendientes().SetCol(3);
    EXPECT_FALSE(BotonVisible());
    Pendientes().SetCol(4);
    ASSERT_TRUE(BotonVisible());
    // Any scroll of the grid hides the button, because the cell may have moved out from under it.
    emit Pendientes().Scroll();
    EXPECT_FALSE(BotonVisible());
}

TEST_F(HistorialOTTest, EnterClicksTheButtonAndTheNextCellChangeReloadsOnce) {
    QStringList lanzados;
    // The launcher is replaced with a recorder of the command and its argument, so no external
    // program starts.
    forma->Lanzador = [&lanzados](const QString& c, const QString& e, std::int32_t&) {
        lanzados << c + " " + e;
    };
    Llama("CMP-001");
    forma->SSTab1->setTab(3);
    Pendientes().SetCol(4);
    Pendientes().setFocus();
    // Return on column 4 clicks the button, which starts the schedule and sets the pending-reload
    // flag.
    QTest::keyClick(&Pendientes(), Qt::Key_Return);
    EXPECT_TRUE(forma->RecargaOTPendiente());
    EXPECT_EQ(lanzados, QStringList{"SHELL:cronograma 001000000001X"})
        << "the button's click started the schedule";
    const int filas = Pendientes().Rows();
    // A new order is inserted after the click, so the reload can be seen as one extra row.
    OrdenPendiente("001000000090X", "CMP-001");
    // Leaving the cell performs the reload and clears the flag.
    Pendientes().SetCol(3);
    EXPECT_FALSE(forma->RecargaOTPendiente());
    EXPECT_EQ(Pendientes().Rows(), filas + 1) << "reloaded";
    // The entries grid now has its heading plus one blank row, because the pending load resets all
    // four grids before refilling the orders.
    EXPECT_EQ(Tareas().Rows(), 2) << "the pending load sets the four grids up first";
    OrdenPendiente("001000000091X", "CMP-001");
    // With the flag already cleared, this second cell change does not reload, and the order
    // inserted just before stays unlisted.
    Pendientes().SetCol(2);
    EXPECT_EQ(Pendientes().Rows(), filas + 1) << "one reload only";
    // Enter without the button does nothing.
    QTest::keyClick(&Pendientes(), Qt::Key_Return);
    EXPECT_FALSE(forma->RecargaOTPendiente());
}

TEST_F(HistorialOTTest, RecargarRefreshesTheOrdersAndLeavesEntriesAndSuppliesEmpty) {
    Llama("GEN-001");
    OrdenPendiente("001000000090X", "GEN-001");
    // Recargar refreshes both order grids, while the entries and supplies grids are reset to a
    // heading and one blank row.
    forma->Recargar();
    EXPECT_EQ(Pendientes().Rows(), 2);
    EXPECT_EQ(Finalizadas().Rows(), 3);
    EXPECT_EQ(Tareas().Rows(), 2);
    // The blank row has seven empty cells, one for each column of the entries grid.
    EXPECT_EQ(Fila(Tareas(), 1), QStringList(7, QString()));
    EXPECT_EQ(Insumos().Rows(), 2);
}

TEST_F(HistorialOTTest, LongHistoriesAreNotCutAt32767Rows) {
    // Ten digits joined five times over give 100000 candidates. The filter keeps 32800 of them,
    // more than 32767, the largest signed 16-bit count.
    Ejecuta("CREATE TABLE DIGITOS (D INT)");
    Ejecuta("INSERT INTO DIGITOS (D) VALUES (0),(1),(2),(3),(4),(5),(6),(7),(8),(9)");
    Ejecuta(
        "INSERT INTO V_MV_CPTEINSUMOS (TC,IDCOMPROBANTE,IDCOMPLEMENTO,DESCRIPCION,CANTIDAD) "
        "SELECT 'OT','001000000082X',0,'Tornillo',1 FROM DIGITOS a, DIGITOS b, DIGITOS c, DIGITOS d, DIGITOS "
        "e "
        "WHERE a.D * 10000 + b.D * 1000 + c.D * 100 + d.D * 10 + e.D < 32800");
    Llama("GEN-001");
    // The count is the heading, the three supplies GEN-001 already has, and the 32800 rows
    // inserted.
    EXPECT_EQ(Insumos().Rows(), 1 + 3 + 32800);
}

// The store's queries run on the test database: an equipment of its own with
// orders each filter keeps or leaves out; apostrophes stay values.
class HistorialOTAlmacenTest : public ::testing::Test {
protected:
    HistorialOTAlmacenTest() {
        // Each row tests one filter: a finished OT, a pending OT, an annulled OT, a pending PR, a
        // finished PR, a numeric code padded with leading spaces, and a code holding apostrophes.
        // The entries, supplies and schedules hang off some of these orders.
        for (const char* sql :
             {"INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, CODIGOMANT, FINALIZADA, ANULADA, NOMBRE, FECHA) "
              "VALUES ('OT', '0001HA000001X', 'HA-001', 1, 0, 'Hecha', '01/03/2023'), "
              "('OT', '0001HA000002X', 'HA-001', 0, 0, 'Pendiente', '02/03/2023'), "
              "('OT', '0001HA000003X', 'HA-001', 0, 1, 'Anulada', '03/03/2023'), "
              "('PR', '0001HA000004X', 'HA-001', 0, 0, 'Presupuesto', '04/03/2023'), "
              "('PR', '0001HA000005X', 'HA-001', 1, 0, 'Presupuesto hecho', '05/03/2023'), "
              "('OT', '0001HA000006X', '                       12', 0, 0, 'Numerica', '06/03/2023'), "
              "('OT', '0001HA000007X', 'x'' or ''1''=''1', 1, 0, 'Con apostrofo', '07/03/2023')",
              "INSERT INTO V_MV_DIARIOS (TC, IDCOMPROBANTE, DESCRIPCION) VALUES "
              "('OT', '0001HA000001X', 'Cambio de filtro'), ('OT', '0001HA000002X', 'Sin cerrar'), "
              "('PR', '0001HA000005X', 'Presupuestada')",
              "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, DESCRIPCION, CANTIDAD) VALUES "
              "('OT', '0001HA000001X', 'Filtro', 2), ('OT', '0001HA000002X', 'Aceite', 4), "
              "('PR', '0001HA000005X', 'Correa', 1)",
              "INSERT INTO V_MV_CPTECRONOGRAMA (IDCOMPROBANTE, FRECUENCIA, CADA) VALUES "
              "('0001HA000002X', 'M', 6), ('1'' --', 'S', 2)"})
            Ejecuta(sql);
    }
    // One column of every row the query reads, through the store.
    static QStringList Lee(const QString& sql, const char* columna) {
        HistorialOTAlmacen almacen(gConexion());
        // The store opens the query and must close it again with CierraConsultaOT. The values are
        // sorted, so row order does not matter.
        ado::RecordsetPtr rs = almacen.AbreConsultaOT(sql);
        QStringList valores;
        for (; !rs->EOF_(); rs->MoveNext())
            valores << rs->Fields(QString::fromLatin1(columna)).Value().toString();
        almacen.CierraConsultaOT(rs);
        valores.sort();
        return valores;
    }

    // As a member, db is built before the constructor body runs its inserts.
    ProgramDb db;
};

TEST_F(HistorialOTAlmacenTest, EachQueryReadsItsOrdersOfTheEquipment) {
    // Only the pending OT qualifies. The annulled OT and the open PR are both left out.
    EXPECT_EQ(Lee(ConsultaOTPendientes("HA-001"), "nombre"), QStringList{"Pendiente"})
        << "open work orders, not annulled";
    // Finished documents of any type are listed, so the finished PR appears with the finished OT.
    EXPECT_EQ(Lee(ConsultaOTFinalizadas("HA-001"), "nombre"), (QStringList{"Hecha", "Presupuesto hecho"}))
        << "every finished document of the equipment";
    // The entries of the pending OT and of the finished PR are excluded, leaving only those of the
    // finished OT.
    EXPECT_EQ(Lee(ConsultaTareasOT("HA-001"), "descripcion"), QStringList{"Cambio de filtro"});
    EXPECT_EQ(Lee(ConsultaTareasOT("HA-001"), "nombre"), QStringList{"Hecha"});
    EXPECT_EQ(Lee(ConsultaInsumosOT("HA-001"), "descripcion"), QStringList{"Filtro"});
    EXPECT_EQ(Lee(ConsultaInsumosOT("HA-001"), "cantidad"), QStringList{"2"});
    EXPECT_EQ(Lee(ConsultaCronogramaOT("0001HA000002X"), "CADA"), QStringList{"6"});
    // The plain code "12" finds the row whose code is stored padded with leading spaces.
    EXPECT_EQ(Lee(ConsultaOTPendientes("12"), "nombre"), QStringList{"Numerica"})
        << "a numeric code at its stored width";
}

TEST_F(HistorialOTAlmacenTest, ApostrophesStayValues) {
    // The quotes must stay inside the literal. If they closed it early, the OR clause would match
    // every finished row, not just this one.
    EXPECT_EQ(Lee(ConsultaOTFinalizadas("x' or '1'='1"), "nombre"), QStringList{"Con apostrofo"});
    // "--" would comment out the rest of the statement if the value were not kept as a literal.
    EXPECT_EQ(Lee(ConsultaCronogramaOT("1' --"), "CADA"), QStringList{"2"});
}

TEST_F(HistorialOTTest, AnApostropheInTheCodeIsAValue) {
    // The doubled quote in the SQL literal stores the code O'NEIL-1 with one apostrophe.
    Ejecuta("INSERT INTO V_MA_MANTENIMIENTOS (Codigo, Descripcion) VALUES ('O''NEIL-1', 'Bomba')");
    Ejecuta(
        "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,CODIGOMANT,FINALIZADA) "
        "VALUES ('OT','001000000095X',0,'O''NEIL-1',1)");
    Llama("O'NEIL-1");
    EXPECT_EQ(Columna(Finalizadas(), 0), QStringList{"001000000095X"});
    HistorialOTAlmacen historial(gConexion());
    // A null technician code gives an empty name instead of an error.
    EXPECT_EQ(historial.NombreTecnicoOT(QVariant()), "");
    EXPECT_EQ(historial.NombreTecnicoOT(QStringLiteral("0003")), "Carlos Ruiz");
}

}  // namespace
}  // namespace qz::test::historial_ot
