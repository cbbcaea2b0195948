// The equipment master started as the README starts it, on a fresh demo
// database with "@ParametroAdicional=CMP-001", driven by keys and clicks with
// its work-order menu answered by script: the daily entry opens on the chosen
// order, the actions that start the suite's other programs say plainly that
// those are not installed, and every pending order the demo lists can be
// finished.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <optional>
#include <ostream>

#include "common/ArranqueAislado.h"
#include "common/MenusGuionados.h"
#include "equipment/ArranqueEquipos.h"
#include "equipment/frmMa_Equipos.h"
#include "platform/controls/ControlVb.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/SSTab.h"
#include "platform/services/ClsConexion.h"
#include "startup/ErrorLog.h"
#include "startup/Globales.h"
#include "startup/IniciaSesion.h"
#include "worklog/frmMVDiarios.h"

namespace qz::test::equipos_como_el_readme {
namespace {

const QString kCadenaReadme = QStringLiteral(
    "@Server=SQLITE; @DbName=DEMO; @Usuario=demo; @Password=; @ParametroAdicional=CMP-001; @Caja=1;");

int FilaDe(const FlexGrid& g, const QString& orden) {
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, 0) == orden) return r;
    return -1;
}

class EquiposComoElReadme : public ::testing::Test {
protected:
    void SetUp() override {
        PasosSesion().CreaConsultasDefault = [](const QString&) {};
        PasosSesion().FinDelProceso = [this](int codigo) { fines << codigo; };
        programa.emplace(FormularioEquipos());
        ASSERT_EQ(programa->Arranca(kCadenaReadme), 0);
        forma = qobject_cast<frmMa_Equipos*>(programa->Ventana());
        ASSERT_NE(forma, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(forma));
        AlHistorialOT();
    }
    void TearDown() override {
        if (frmMVDiarios::HayInstancia()) {
            frmMVDiarios::Instancia().llamadainterna = true;
            frmMVDiarios::Instancia().Form_Unload();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        programa.reset();  // deletes the window
        RestauraPasosSesion();
        gParametroAdicional.clear();
    }

    FlexGrid& Pendientes() const { return *forma->MSFlexGrid2; }
    FlexGrid& Finalizadas() const { return *forma->MSFlexGrid3; }
    void AlHistorialOT() {
        forma->SSTab1->setTab(3);
        QApplication::processEvents();
    }
    // A click of that button on the row's cell in column 0, as the user does.
    void Clic(FlexGrid& g, int fila, Qt::MouseButton boton) {
        const int y = TwipsAPixelesY(g.RowHeight(0) * (fila - g.TopRow() + 1) + g.RowHeight(0) / 2, g);
        QTest::mouseClick(g.viewport(), boton, Qt::NoModifier, QPoint(20, y));
    }
    // The order made current with the keys (Down from the first row), then the menu on it.
    void MenuSobre(const QString& orden, const char* entrada) {
        const int fila = FilaDe(Pendientes(), orden);
        ASSERT_GT(fila, 0) << orden.toStdString();
        Clic(Pendientes(), 1, Qt::LeftButton);
        for (int r = 1; r < fila; ++r) QTest::keyClick(&Pendientes(), Qt::Key_Down);
        ASSERT_EQ(Pendientes().Row(), fila);
        menus->ChooseMenuEntry(QString::fromLatin1(entrada));
        Clic(Pendientes(), fila, Qt::RightButton);
    }
    // Types a code into the code box and presses Enter.
    void Llama(const QString& codigo) {
        CampoTexto& caja = forma->Campo(QStringLiteral("Codigo"));
        forma->SSTab1->setTab(0);
        caja.setFocus();
        caja.SetText(QString());
        QTest::keyClicks(&caja, codigo);
        QTest::keyClick(&caja, Qt::Key_Return);
        AlHistorialOT();
    }

    ArranqueAislado aislado;
    ScopedMenus menus;
    QList<int> fines;
    std::optional<ArranquePrograma> programa;
    frmMa_Equipos* forma = nullptr;
};

// The daily entry opened from the menu takes the order the menu writes, not
// the equipment code this program was started with: no box, the order's key
// in its boxes, its entries listed.
TEST_F(EquiposComoElReadme, CargarTareaOpensTheDailyEntryOnTheChosenOrder) {
    MenuSobre(QStringLiteral("001000000001X"), "EmergenteXII_CargarTareaDiaria");
    ASSERT_TRUE(frmMVDiarios::HayInstancia());
    frmMVDiarios& d = frmMVDiarios::Instancia();
    // The window manager's activation comes after the key was written.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    QApplication::processEvents();
    EXPECT_TRUE(menus->Shown().empty()) << menus->Shown().front().text.toStdString();
    EXPECT_EQ(d.Campo("SUCURSAL").Text(), QStringLiteral("0010"));
    EXPECT_EQ(d.Campo("NUMERO").Text(), QStringLiteral("00000001"));
    EXPECT_EQ(d.Campo("LETRA").Text(), QStringLiteral("X"));
    EXPECT_EQ(d.Campo("IdComplemento").Text(), QStringLiteral("0"));
    EXPECT_EQ(d.lbldesc[0]->text().isEmpty(), false) << "the order's header is shown";
    QStringList tareas;
    for (int r = 1; r < d.MSFlexGrid1->Rows(); ++r)
        if (!d.MSFlexGrid1->TextMatrix(r, 0).isEmpty()) tareas << d.MSFlexGrid1->TextMatrix(r, 0);
    EXPECT_EQ(tareas, (QStringList{"0001", "0002"}));
    // Typing goes on in the daily entry: the technician and Enter.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0001"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(d.Campo("IDTecnico").Text(), QStringLiteral("0001"));
    EXPECT_TRUE(menus->Shown().empty());
    EXPECT_TRUE(fines.isEmpty());
}

struct ProgramaAjeno {
    const char* nombre;
    const char* entrada;  // of the work-order menu; nullptr: the Periodicidad button by keys
    const char* programa;
};

void PrintTo(const ProgramaAjeno& p, std::ostream* os) {
    *os << p.nombre;
}

class ProgramasAjenos : public EquiposComoElReadme, public ::testing::WithParamInterface<ProgramaAjeno> {};

// One plain box that names the program, OK only, under this program's name;
// nothing retried, no "Opcion no Implementada!" after it.
TEST_P(ProgramasAjenos, SayPlainlyWhichProgramIsNotInstalled) {
    menus->ExpectMsgBox(vbOK);
    if (GetParam().entrada) {
        MenuSobre(QStringLiteral("001000000001X"), GetParam().entrada);
    } else {
        // To the Periodicidad cell with the arrows; Enter on the button shown there.
        Clic(Pendientes(), FilaDe(Pendientes(), QStringLiteral("001000000001X")), Qt::LeftButton);
        for (int c = 0; c < 4; ++c) QTest::keyClick(&Pendientes(), Qt::Key_Right);
        ASSERT_TRUE(forma->cmdPeriodicidad->isVisible());
        QTest::keyClick(&Pendientes(), Qt::Key_Return);
    }
    ASSERT_TRUE(menus->AllAnswered());
    ASSERT_EQ(menus->Shown().size(), 1u);
    const ShownBox& caja = menus->Shown()[0];
    EXPECT_TRUE(caja.text.startsWith(QStringLiteral("El programa \"%1\" no está instalado.")
                                         .arg(QString::fromLatin1(GetParam().programa))))
        << caja.text.toStdString();
    EXPECT_EQ(caja.style & 7, vbOKOnly);
    EXPECT_EQ(caja.title, NombreEjecutable());
    EXPECT_TRUE(fines.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Acciones, ProgramasAjenos,
    ::testing::Values(ProgramaAjeno{"EditarOrden", "EmergenteXII_EditarOrden", "ordenes-trabajo"},
                      ProgramaAjeno{"NuevaOrden", "EmergenteXII_NuevaOrden", "ordenes-trabajo"},
                      ProgramaAjeno{"Periodicidad", nullptr, "cronograma"}),
    [](const ::testing::TestParamInfo<ProgramaAjeno>& i) { return std::string(i.param.nombre); });

int TareasCerradas(const QString& orden) {
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(
        QStringLiteral(
            "SELECT COUNT(*) FROM V_MV_CPTETAREAS WHERE FECHAREALFIN IS NOT NULL AND IDCOMPROBANTE = '") +
            orden + QLatin1Char('\''),
        rs);
    return rs->Fields(0).Value().toInt();
}

// Every pending order of every demo equipment: "Finalizar Orden", Yes, and the
// order moves to the finished grid with no other box.
TEST_F(EquiposComoElReadme, EveryPendingOrderTheDemoListsCanBeFinished) {
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(QStringLiteral("SELECT Codigo FROM V_MA_MANTENIMIENTOS ORDER BY Codigo"),
                                  rs);
    QStringList equipos;
    for (; !rs->EOF_(); rs->MoveNext()) equipos << rs->Fields(0).Text().trimmed();
    ASSERT_FALSE(equipos.isEmpty());
    int finalizadas = 0;
    for (const QString& equipo : equipos) {
        Llama(equipo);
        while (Pendientes().Rows() > 1 && !Pendientes().TextMatrix(1, 0).isEmpty()) {
            const QString orden = Pendientes().TextMatrix(1, 0);
            const size_t cuantos = menus->Shown().size();
            menus->ExpectMsgBox(vbYes, QStringLiteral("Confirma Finalizar la OT ") + orden);
            // A task done before is told and passed over; the order is finished all the same.
            const int hechas = TareasCerradas(orden);
            for (int i = 0; i < hechas; ++i)
                menus->ExpectMsgBox(vbOK, QStringLiteral("La tarea ya se encuenta finalizada"));
            MenuSobre(orden, "EmergenteXII_FinalizarOrden");
            ASSERT_EQ(menus->Shown().size(), cuantos + 1 + static_cast<size_t>(hechas))
                << equipo.toStdString() << " " << orden.toStdString() << ": "
                << menus->Shown().back().text.toStdString();
            ASSERT_EQ(FilaDe(Pendientes(), orden), -1) << orden.toStdString();
            EXPECT_GT(FilaDe(Finalizadas(), orden), 0) << orden.toStdString();
            ++finalizadas;
        }
    }
    EXPECT_GE(finalizadas, 3);
}

}  // namespace
}  // namespace qz::test::equipos_como_el_readme
