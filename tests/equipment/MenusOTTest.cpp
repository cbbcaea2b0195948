// The actions on an order of the work-order history: the popup menu of the
// pending and finished grids and the Periodicidad button, with a launcher
// that records what would start.
#include <QLabel>
#include <QPushButton>

#include "EquiposFixture.h"
#include "common/BloqueoAjeno.h"
#include "common/MenusGuionados.h"
#include "equipment/AccionesOT.h"
#include "equipment/FrmMenus.h"
#include "equipment/SeguimientoFormulario.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/SSTab.h"
#include "platform/data/Ado.h"
#include "platform/data/Clock.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/Dialogs.h"
#include "startup/Formatos.h"
#include "worklog/frmMVDiarios.h"

namespace qz::test::menus_ot {
namespace {

// Drives the work-order history of equipment CMP-001 through its pending and finished grids. The
// fixture pins the clock and replaces the form's launcher with one that only records each command
// and extra text in lanzados. It then inserts order 000100000123A, calls the equipment up and
// makes that order the current cell of the pending grid on tab 3. Each test queues its popup
// choice and box answers on menus before Clic, because the right-click shows the popup during the
// click. Each test then checks the launches, the stored order and whether the tasks grid was
// reloaded, and the last test checks the free functions behind the menu.
const QString kOrden = QStringLiteral("000100000123A");

// A recorded launch; the defaulted == lets EXPECT_EQ compare whole vectors of them.
struct Lanzado {
    QString comando, extra;
    bool operator==(const Lanzado&) const = default;
};

void EjecutaMenusOT(const QString& sql) {
    gConexion().EjecutarSQL(sql);
}

// Gives the first column of the first row as text, or an empty string when the query returns no
// row.
QString Valor(const QString& sql) {
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(sql, rs);
    return rs->EOF_() ? QString() : rs->Fields(0).Text();
}

// Reads field 0 with no EOF check, so it relies on the order row the fixture inserts.
bool Finalizada() {
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL("SELECT FINALIZADA FROM V_MV_CPTE WHERE IDCOMPROBANTE = '000100000123A'",
                                  rs);
    return rs->Fields(0).Value().toBool();
}

// Row 0 holds the headings, so the scan starts at 1; -1 means the order is not in the grid, which
// the tests check after it is finished.
int FilaDe(const FlexGrid& g, const QString& orden) {
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, 0) == orden) return r;
    return -1;
}

class MenusOTTest : public EquiposTest {
protected:
    MenusOTTest() {
        // Pinned to 15/05/2024 10:30 so that the finishing date FinalizarOrden stores can be
        // checked exactly.
        SetClock([] { return QDateTime(QDate(2024, 5, 15), QTime(10, 30)); });
        forma->SetSeguimiento(std::make_unique<SeguimientoFormulario>(*forma));
        // Nothing is started: each command and its extra text are only appended to lanzados, and
        // the int32 argument is left untouched.
        forma->Lanzador = [this](const QString& c, const QString& e, std::int32_t&) {
            lanzados.push_back({c, e});
        };
        // The id is SUCURSAL 0001, NUMERO 00000123 and LETRA A joined, which is the split PartesOT
        // checks in the last test.
        EjecutaMenusOT(
            QStringLiteral(
                "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,SUCURSAL,NUMERO,LETRA,FECHA,"
                "NOMBRE,CODIGOMANT,COMENTARIOS,UNEGOCIO) VALUES ('OT','%1',0,'0001','00000123','A',"
                "'01/05/2024','Hotel Las Sierras','CMP-001','Cambio de correas','   1')")
                .arg(kOrden));
        Carga();
        Llama("CMP-001");
        // Tab 3 holds the pending and finished grids; processEvents lays the page out, so the row
        // geometry Clic reads is that of the shown page.
        forma->SSTab1->setTab(3);
        QApplication::processEvents();
        // The order's row becomes current, so a Clic without a row acts on this order.
        Pendientes().SetRow(FilaDe(Pendientes(), kOrden));
        Pendientes().SetCol(0);
    }
    ~MenusOTTest() override {
        // A CargarTareaDiaria test leaves the daily-entries window open; it is unloaded with
        // llamadainterna set, the way the menu itself opens it.
        if (frmMVDiarios::HayInstancia()) {
            frmMVDiarios::Instancia().llamadainterna = true;
            frmMVDiarios::Instancia().Form_Unload();
        }
        // Destroys the windows queued with deleteLater before the next test builds its form;
        // SetClock({}) then drops the pinned time.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetClock({});
    }
    FlexGrid& Pendientes() const { return *forma->MSFlexGrid2; }
    FlexGrid& Finalizadas() const { return *forma->MSFlexGrid3; }
    // A click of that button on a row of the grid, as the user does.
    void Clic(FlexGrid& g, Qt::MouseButton boton, int fila = -1) {
        const int r = fila < 0 ? g.Row() : fila;
        int y = 0;
        // The middle of the row's cell in column 0, from the grid's own rectangle.
        const int filaActual = g.Row();
        if (r != filaActual)
            y = TwipsAPixelesY(g.RowHeight(0) * (r - g.TopRow() + 1) + g.RowHeight(0) / 2, g);
        else
            y = TwipsAPixelesY(g.CellTop() + g.CellHeight() / 2, g);
        QTest::mouseClick(g.viewport(), boton, Qt::NoModifier, QPoint(20, y));
    }
    // The order's reload sets the tasks grid up: headings and one empty row.
    bool Recargado() const { return forma->MSFlexGrid4->Rows() == 2; }
    // The popup and message-box answers for the test; MenusShown and Shown read back what
    // appeared.
    ScopedMenus menus;
    std::vector<Lanzado> lanzados;
};

// The order id follows @NroComprobante in the extra text, and after the launch the tasks grid is
// reloaded.
TEST_F(MenusOTTest, EditarOrdenStartsTheWorkOrderProgramOnTheOrderAndReloads) {
    menus->ChooseMenuEntry("EmergenteXII_EditarOrden");
    Clic(Pendientes(), Qt::RightButton);
    EXPECT_EQ(lanzados,
              (std::vector<Lanzado>{{"shell:ordenes-trabajo",
                                     "@Opcion:frmmvotrabajo/modificacion|@NroComprobante000100000123A|"}}));
    EXPECT_TRUE(Recargado());
    EXPECT_TRUE(menus->AllAnswered());
}

// The menu acts on the order the user right-clicked, which becomes the current row first.
TEST_F(MenusOTTest, ARightClickOnAnotherRowActsOnThatRow) {
    // 001000000003X is another pending order of CMP-001; it must not be current, or the click
    // would prove no row change.
    const int otra = FilaDe(Pendientes(), QStringLiteral("001000000003X"));
    ASSERT_GT(otra, 0);
    ASSERT_NE(otra, Pendientes().Row());
    menus->ChooseMenuEntry("EmergenteXII_FinalizarOrden");
    // Answered No, so the click only moves the current row.
    menus->ExpectMsgBox(vbNo, "Confirma Finalizar la OT 001000000003X");
    Clic(Pendientes(), Qt::RightButton, otra);
    EXPECT_EQ(Pendientes().Row(), otra);
    EXPECT_TRUE(menus->AllAnswered());
    const int suya = FilaDe(Pendientes(), kOrden);
    menus->ChooseMenuEntry("EmergenteXII_EditarOrden");
    Clic(Pendientes(), Qt::RightButton, suya);
    ASSERT_EQ(lanzados.size(), 1u);
    EXPECT_TRUE(lanzados[0].extra.contains(kOrden));
    // Finalizada reads kOrden only: the action on the other row left it pending.
    EXPECT_FALSE(Finalizada());
}

// The entries no grid acts on show greyed, captions and order kept; the others can be chosen.
TEST_F(MenusOTTest, TheEntriesWithoutActionShowGreyedInTheirPlaces) {
    menus->DismissMenu();
    Clic(Pendientes(), Qt::RightButton);
    ASSERT_EQ(menus->MenusShown().size(), 1u);
    QStringList grises, activas;
    for (const EntradaMenuEmergente& e : menus->MenusShown()[0]) {
        if (e.Caption == QLatin1String("-")) continue;
        (e.Habilitada ? activas : grises) << e.Caption;
    }
    EXPECT_EQ(grises, (QStringList{"Cambiar Fechas  Cronograma", "Cambiar Cronograma ",
                                   "Cambiar Comprobante Origen", "Cambiar Estado", "Ver Historial Estados",
                                   "Eliminar Ordenes Seleccionadas ", "Seleccionar Todas"}));
    EXPECT_EQ(activas,
              (QStringList{"Editar Orden", "Finalizar Orden", "Nueva Orden", "Cargar Tarea", "Cancelar"}));
    // The two lists hold 12 captions, so the other 6 of the 18 entries are the separators the loop
    // skips.
    EXPECT_EQ(menus->MenusShown()[0].size(), 18u);
}

TEST_F(MenusOTTest, NuevaOrdenStartsANewOrder) {
    menus->ChooseMenuEntry("EmergenteXII_NuevaOrden");
    Clic(Pendientes(), Qt::RightButton);
    EXPECT_EQ(lanzados, (std::vector<Lanzado>{{"shell:ordenes-trabajo", "@Opcion:frmmvotrabajo|"}}));
    EXPECT_TRUE(Recargado());
}

TEST_F(MenusOTTest, ALeftClickADismissalOrCancelarDoNothing) {
    Clic(Pendientes(), Qt::LeftButton);
    EXPECT_TRUE(menus->MenusShown().empty()) << "no menu on a left click";
    menus->DismissMenu();
    Clic(Pendientes(), Qt::RightButton);
    menus->ChooseMenuEntry("EmergenteXII_Cancelar");
    Clic(Pendientes(), Qt::RightButton);
    EXPECT_TRUE(lanzados.empty());
    EXPECT_FALSE(Recargado());
    // The dismissed popup and the one answered Cancelar both count; the left click showed none.
    EXPECT_EQ(menus->MenusShown().size(), 2u);
}

TEST_F(MenusOTTest, FinalizarOrdenAnsweredNoChangesNothing) {
    menus->ChooseMenuEntry("EmergenteXII_FinalizarOrden");
    menus->ExpectMsgBox(vbNo, "Confirma Finalizar la OT 000100000123A");
    Clic(Pendientes(), Qt::RightButton);
    EXPECT_EQ(menus->Shown().back().title, QString::fromUtf8("Atención"));
    EXPECT_EQ(menus->Shown().back().style, vbYesNo + vbQuestion);
    EXPECT_FALSE(Finalizada());
    EXPECT_FALSE(Recargado());
}

TEST_F(MenusOTTest, FinalizarOrdenAnsweredYesFinishesTheOrderOnTheWorkingDate) {
    menus->ChooseMenuEntry("EmergenteXII_FinalizarOrden");
    menus->ExpectMsgBox(vbYes, "Confirma Finalizar la OT 000100000123A");
    Clic(Pendientes(), Qt::RightButton);
    EXPECT_TRUE(menus->AllAnswered());
    EXPECT_TRUE(Finalizada());
    // The stored finishing date is the pinned clock's day, not the order's own date of 01/05/2024.
    EXPECT_EQ(LeeFecha(Valor("SELECT FECHAFINALIZACION FROM V_MV_CPTE WHERE IDCOMPROBANTE = '000100000123A'"))
                  .date(),
              QDate(2024, 5, 15));
    // The order leaves the pending grid and appears in the finished one, so both grids were loaded
    // again.
    EXPECT_EQ(FilaDe(Pendientes(), kOrden), -1);
    EXPECT_GT(FilaDe(Finalizadas(), kOrden), 0);
}

TEST_F(MenusOTTest, AnOrderFinishedElsewhereShowsTheReasonAndStops) {
    // The order is marked finished without the form knowing, so the grid still lists it as
    // pending.
    EjecutaMenusOT("UPDATE V_MV_CPTE SET FINALIZADA = 1 WHERE IDCOMPROBANTE = '000100000123A'");
    menus->ChooseMenuEntry("EmergenteXII_FinalizarOrden");
    // Boxes are matched by part of their text, so the order id can be left out here.
    menus->ExpectMsgBox(vbYes, "Confirma Finalizar la OT");
    menus->ExpectMsgBox(vbOK, "La Orden de Trabajo informada fue finalizada, no se pueden cargar datos");
    Clic(Pendientes(), Qt::RightButton);
    EXPECT_EQ(menus->Shown().back().title, "AVISO AL OPERADOR");
    EXPECT_EQ(menus->Shown().back().style, vbInformation);
    EXPECT_FALSE(Recargado());
}

// The closing given up at the lock's box (another station holds the file):
// that box alone, no empty one after it, and nothing written.
TEST_F(MenusOTTest, FinalizarOrdenCancelledAtTheLockBoxShowsNoEmptyBox) {
    // These row counts are taken before the attempt and compared after it, to show that nothing
    // was written.
    const int estados = Valor("SELECT COUNT(*) FROM V_MV_STATUS").toInt();
    const int errores = Valor("SELECT COUNT(*) FROM AUX_ERR").toInt();
    // The lock wait is lowered before another connection holds TEST.db, so the save meets the busy
    // file and shows its box.
    gConexion().Conexion()->SetLockWait(1);
    BloqueoAjeno otra(db.folder.File(QStringLiteral("TEST.db")),
                      QStringLiteral("CREATE TABLE T_OTRA_ESTACION (X INT)"));
    menus->ChooseMenuEntry("EmergenteXII_FinalizarOrden");
    menus->ExpectMsgBox(vbYes, "Confirma Finalizar la OT 000100000123A");
    menus->ExpectMsgBox(vbCancel, "ocupada por otro puesto");
    Clic(Pendientes(), Qt::RightButton);
    // The lock is released only after the click, so the whole attempt runs against it.
    otra.Suelta();
    ASSERT_EQ(menus->Shown().size(), 2u);
    for (const auto& caja : menus->Shown())
        EXPECT_NE(caja.title, "AVISO AL OPERADOR") << caja.text.toStdString();
    EXPECT_FALSE(Finalizada());
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_STATUS").toInt(), estados);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM AUX_ERR").toInt(), errores);
}

TEST_F(MenusOTTest, CargarTareasDiariasTwiceLeavesOneWindowOnTheSecondOrder) {
    menus->ChooseMenuEntry("EmergenteXII_CargarTareaDiaria");
    Clic(Pendientes(), Qt::RightButton);
    ASSERT_TRUE(frmMVDiarios::HayInstancia());
    frmMVDiarios& d = frmMVDiarios::Instancia();
    // The menu opens the window as an internal call, and the destructor unloads it in the same
    // way.
    EXPECT_TRUE(d.llamadainterna);
    EXPECT_EQ(d.Campo("NUMERO").Text(), "00000123");
    // The second order, 001000000001X, splits into 0010, 00000001 and X, which are checked on the
    // same window.
    Pendientes().SetRow(FilaDe(Pendientes(), "001000000001X"));
    menus->ChooseMenuEntry("EmergenteXII_CargarTareaDiaria");
    Clic(Pendientes(), Qt::RightButton);
    // It is the same instance: the second choice refills the open window rather than opening
    // another.
    EXPECT_EQ(&frmMVDiarios::Instancia(), &d);
    EXPECT_EQ(d.Campo("SUCURSAL").Text(), "0010");
    EXPECT_EQ(d.Campo("NUMERO").Text(), "00000001");
    EXPECT_EQ(d.Campo("LETRA").Text(), "X");
    EXPECT_TRUE(d.isVisible());
    d.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fines.isEmpty()) << "closing it does not end the program";
    // The daily entries open in a window of this program and are never launched.
    EXPECT_TRUE(lanzados.empty());
}

TEST_F(MenusOTTest, TheFinishedGridRefusesTheActionsWithAMessage) {
    // GEN-001 has a finished order in row 1 of the finished grid.
    Llama("GEN-001");
    Finalizadas().SetRow(1);
    menus->ChooseMenuEntry("EmergenteXII_EditarOrden");
    menus->ExpectMsgBox(vbOK, "La orden se encuentra finalizada!");
    Clic(Finalizadas(), Qt::RightButton);
    // This title has no accent, unlike the title of the pending grid's confirmation.
    EXPECT_EQ(menus->Shown().back().title, "Atencion");
    EXPECT_EQ(menus->Shown().back().style, vbInformation);
    menus->ChooseMenuEntry("EmergenteXII_NuevaOrden");
    Clic(Finalizadas(), Qt::RightButton);
    EXPECT_TRUE(lanzados.empty());
    EXPECT_TRUE(menus->AllAnswered());
}

TEST_F(MenusOTTest, PeriodicidadHandsTheTrimmedOrderOverAndTheNextCellChangeReloads) {
    // The spaces around the id show that the hand-over trims the order text.
    Pendientes().SetTextMatrix(Pendientes().Row(), 0, " 000100000123A ");
    forma->cmdPeriodicidad_Click();
    EXPECT_EQ(lanzados, (std::vector<Lanzado>{{"SHELL:cronograma", "000100000123A"}}));
    // The reload waits for the next cell change of the pending grid, which has the focus back.
    EXPECT_TRUE(forma->RecargaOTPendiente());
    EXPECT_TRUE(Pendientes().hasFocus());
    Pendientes().SetCol(1);
    EXPECT_FALSE(forma->RecargaOTPendiente());
    EXPECT_TRUE(Recargado());
}

TEST(AccionesOTTest, ReplyWordsInAnyCaseAndTheOrdersParts) {
    // Matching ignores case; an empty or unknown word gives Ninguna.
    EXPECT_EQ(AccionDeRespuesta("editarorden"), AccionOT::EditarOrden);
    EXPECT_EQ(AccionDeRespuesta("NUEVAORDEN"), AccionOT::NuevaOrden);
    EXPECT_EQ(AccionDeRespuesta("FinalizarOrden"), AccionOT::FinalizarOrden);
    EXPECT_EQ(AccionDeRespuesta("cargartareasdiarias"), AccionOT::CargarTareasDiarias);
    EXPECT_EQ(AccionDeRespuesta(""), AccionOT::Ninguna);
    EXPECT_EQ(AccionDeRespuesta("CambiarFechas"), AccionOT::Ninguna);
    // The 13 characters split as 4 + 8 + 1.
    const ClaveOT c = PartesOT(kOrden);
    EXPECT_EQ(c.Sucursal, "0001");
    EXPECT_EQ(c.Numero, "00000123");
    EXPECT_EQ(c.Letra, "A");
    EXPECT_EQ(ComandoOrdenes(), "shell:ordenes-trabajo");
    EXPECT_EQ(ComandoCronograma(), "SHELL:cronograma");
}

}  // namespace
}  // namespace qz::test::menus_ot
