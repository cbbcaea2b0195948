// The daily task entry's look-ups by the box's Tag, the histories of the
// header toolbar and the print of the work order, offscreen, over a real
// database file.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QToolBar>

#include "PruebaDiarios.h"
#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "documents/FrmConsComprobantes.h"
#include "grids/frmPlanillaDatos.h"
#include "platform/controls/ClsControles.h"
#include "platform/controls/FrmBusqueda.h"
#include "platform/controls/UtilVek.h"
#include "platform/data/Clock.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsReporte.h"
#include "platform/services/ReporteCaptura.h"
#include "startup/Globales.h"
#include "startup/IniciaSesion.h"
#include "worklog/frmMVDiarios.h"

namespace qz::test {
namespace {

// Orders 0001-00000123-A (open) and 124 (cancelled); technicians 0003 and
// 0007; task 0012; one stored entry, number 41.
const char* kDatosDiariosConsultas =
    "INSERT INTO V_MA_MANTENIMIENTOS (Codigo,HsActuales) VALUES ('EQ-9',500);"
    "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,CUENTA,NOMBRE,MATRICULA,IDTECNICO,CODIGOMANT,"
    "ANULADA,FINALIZADA) VALUES"
    " ('OT','000100000123A',0,'000009','Cliente Nueve','AB-123','0003','EQ-9',0,0),"
    " ('OT','000100000124A',0,'000009','Cliente Nueve','AB-124','0003','EQ-9',1,1);"
    "INSERT INTO V_TA_TECNICOS (IDTECNICO,NOMBRE) VALUES ('0003','Carlos Ruiz'),('0007','Ana Díaz');"
    "INSERT INTO V_TA_TAREAS (IDTAREA,DESCRIPCION,DESCRIPCIONADICIONAL,PIDEHS,PIDEKM,PIDEFHPRESENTACION,"
    "PIDEFHEMISION,PIDENROEXP,PIDEFHENTREGA) VALUES ('0012','Cambio de correas','',0,0,0,0,0,0);"
    "INSERT INTO V_MV_DIARIOS (IDDIARIO,TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDTAREA,DESCRIPCION,IDTECNICO,MINUTOS)"
    " VALUES (41,'OT','000100000123A',0,'0012','Cambio de correas','0003',30)";

// Used as a modal script: the dialog must be an FrmBusqueda (a dynamic_cast on a reference throws
// if it is not). The filter is applied first, so row 0 means the first row left after filtering,
// and Accepted is returned as the dialog's result.
int Elige(QDialog& d, const QString& filtro) {
    auto& busqueda = dynamic_cast<FrmBusqueda&>(d);
    busqueda.SetFiltro(filtro);
    busqueda.EligeFila(0);
    return static_cast<int>(QDialog::Accepted);
}

// Unlike the loading fixture, Traza is called here before the form opens, and each test starts
// with the form already open.
class ConsultasDiariosTest : public PruebaDiarios {
protected:
    ConsultasDiariosTest() : PruebaDiarios(kDatosDiariosConsultas) {
        Traza();
        f = &AbreDiarios();
    }

    // The form is already open from the constructor, so only the key is typed. Confirming the
    // letter opens the order, and the assertion stops only this helper.
    void AbreOrden(const char* numero = "00000123", const char* complemento = "0") {
        Campo("SUCURSAL").SetText(QStringLiteral("0001"));
        Campo("NUMERO").SetText(QString::fromLatin1(numero));
        Campo("IDCOMPLEMENTO").SetText(QString::fromLatin1(complemento));
        Campo("LETRA").SetText(QStringLiteral("A"));
        f->CampoValida(Campo("LETRA"));
        ASSERT_FALSE(f->Estado().HayError);
    }
    // The right button on the box, as the user asks for its look-up.
    void ClicDerecho(CampoTexto& caja) {
        // processEvents lets any work the click queued run before the test checks the boxes.
        QTest::mouseClick(&caja, Qt::RightButton);
        QApplication::processEvents();
    }
    // A bool is added for each statement, so a statement counts once however often it contains the
    // text.
    int Cuenta(const char* parte) {
        int n = 0;
        for (const QString& s : sentencias) n += s.contains(QString::fromUtf8(parte), Qt::CaseInsensitive);
        return n;
    }
    // Buttons are numbered from 1, as the toolbar shows them. trigger runs the action's handler
    // before the events are processed.
    void Boton(int indice) {
        f->Toolbar1->actions().at(indice - 1)->trigger();
        QApplication::processEvents();
    }
};

// The right click opens FrmCalendario, and choosing 5 March 2024 writes "05/03/2024". The second
// calendar is closed with Rejected, so the box keeps that date, and no message box is added
// between the two dialogs.
TEST_F(ConsultasDiariosTest, CalendarWritesTheDateWithoutCheckingIt) {
    AbreOrden();
    const size_t avisos = dialogos->Shown().size();
    CampoTexto& fecha = Campo("FECHA");
    dialogos->ExpectModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("FrmCalendario"));
        d.findChild<QCalendarWidget*>(QStringLiteral("Calendario"))->setSelectedDate(QDate(2024, 3, 5));
        return static_cast<int>(QDialog::Accepted);
    });
    ClicDerecho(fecha);
    EXPECT_EQ(fecha.Text(), QStringLiteral("05/03/2024"));
    // A closed calendar keeps the date the box holds, and nothing checks it.
    dialogos->ExpectModal([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
    f->UtilVek1_Click(QStringLiteral("CONSULTAR"));
    EXPECT_EQ(fecha.Text(), QStringLiteral("05/03/2024"));
    ASSERT_EQ(dialogos->Shown().size(), avisos + 2);  // the two calendars, no message
    for (size_t i = avisos; i < avisos + 2; ++i) EXPECT_EQ(dialogos->Shown()[i].style, -2);
    EXPECT_TRUE(dialogos->AllAnswered());
}

// CUENTA has no Tag, so neither CONSULTAR on the current box nor a right click opens a dialog, and
// the box keeps "x".
TEST_F(ConsultasDiariosTest, BoxWithoutTagOpensNothing) {
    CampoTexto& cuenta = Campo("CUENTA");
    ASSERT_TRUE(cuenta.Tag.trimmed().isEmpty());
    cuenta.SetText(QStringLiteral("x"));
    f->SetControlActivo(cuenta);
    f->UtilVek1_Click(QStringLiteral("CONSULTAR"));
    ClicDerecho(cuenta);
    EXPECT_EQ(cuenta.Text(), QStringLiteral("x"));
    EXPECT_TRUE(dialogos->Shown().empty());
}

// unaVez counts the statements that one confirmation of technician 0007 issues. Picking "Ana" from
// the list must issue exactly twice as many, and must fill the name label. A rejected list must
// issue none and leave the box as it was.
TEST_F(ConsultasDiariosTest, TechnicianPickIsConfirmedTwiceAndNoPickKeepsTheBox) {
    AbreOrden();
    CampoTexto& tecnico = Campo("IDTecnico");
    tecnico.SetText(QStringLiteral("0007"));
    sentencias.clear();
    f->CampoValida(tecnico);
    const int unaVez = Cuenta("'0007'");
    ASSERT_GT(unaVez, 0);
    tecnico.SetText(QString());
    sentencias.clear();
    dialogos->ExpectModal([](QDialog& d) { return Elige(d, QStringLiteral("Ana")); });
    ClicDerecho(tecnico);
    EXPECT_EQ(tecnico.Text(), QStringLiteral("0007"));
    EXPECT_EQ(f->lbldesc[0]->text(), QString::fromUtf8("Ana Díaz"));
    EXPECT_EQ(Cuenta("'0007'"), 2 * unaVez);

    // Nothing chosen: the box keeps its technician and nothing checks it again.
    sentencias.clear();
    dialogos->ExpectModal([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
    ClicDerecho(tecnico);
    EXPECT_EQ(tecnico.Text(), QStringLiteral("0007"));
    EXPECT_EQ(Cuenta("'0007'"), 0);
    EXPECT_TRUE(dialogos->AllAnswered());
}

// The task list offers every task; the entry list every entry number with
// its technician, of any order.
TEST_F(ConsultasDiariosTest, TaskAndEntryListsFillTheirBoxes) {
    // Task 0013 and entry 42, which is on order 124, are added so that each list has two
    // candidates.
    gConexion().EjecutarSQL(QStringLiteral(
        "INSERT INTO V_TA_TAREAS (IDTAREA,DESCRIPCION) VALUES ('0013','Filtro de aire');"
        "INSERT INTO V_MV_DIARIOS (IDDIARIO,TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDTAREA,IDTECNICO) VALUES"
        " (42,'OT','000100000124A',0,'0012','0007')"));
    AbreOrden();
    CampoTexto& tarea = Campo("IdTarea");
    sentencias.clear();
    int filas = 0;
    // Each call returns a new script that records how many rows the list shows before its filter
    // is applied, then picks with that filter. filas is captured by reference so the test can read
    // it afterwards.
    const auto cuentaYElige = [&filas](const char* filtro) {
        return [&filas, filtro](QDialog& d) {
            filas = dynamic_cast<FrmBusqueda&>(d).FilasVisibles();
            return Elige(d, QString::fromLatin1(filtro));
        };
    };
    // Two rows for two tasks shows every task is offered, and "correas" picks 0012. The entry list
    // below also shows two rows, 41 and 42, although 42 belongs to another order.
    dialogos->ExpectModal(cuentaYElige("correas"));
    ClicDerecho(tarea);
    EXPECT_EQ(tarea.Text(), QStringLiteral("0012"));
    EXPECT_EQ(filas, 2);
    EXPECT_GT(Cuenta("'0012'"), 0);  // the task was confirmed

    // The hidden entry-number box, reached as the current box.
    CampoTexto& diario = Campo("IDDiario");
    f->SetControlActivo(diario);
    dialogos->ExpectModal(cuentaYElige("41"));
    f->UtilVek1_Click(QStringLiteral("CONSULTAR"));
    EXPECT_EQ(diario.Text(), QStringLiteral("41"));
    EXPECT_EQ(filas, 2);
    EXPECT_TRUE(dialogos->AllAnswered());
}

// Any Tag that is not a known word is treated as a table to search. Filtering on "Carlos" leaves
// one technician, and choosing it writes code 0003 into the km box.
TEST_F(ConsultasDiariosTest, AnyOtherTagSearchesItsCodeTable) {
    CampoTexto& caja = Campo("km");
    caja.Tag = QStringLiteral("v_ta_tecnicos ");  // a blank makes it no keyword
    f->SetControlActivo(caja);
    dialogos->ExpectModal([](QDialog& d) {
        auto& busqueda = dynamic_cast<FrmBusqueda&>(d);
        busqueda.SetFiltro(QStringLiteral("Carlos"));
        EXPECT_EQ(busqueda.FilasVisibles(), 1);
        busqueda.EligeFila(0);
        return static_cast<int>(QDialog::Accepted);
    });
    f->UtilVek1_Click(QStringLiteral("CONSULTAR"));
    EXPECT_EQ(caja.Text(), QStringLiteral("0003"));
    EXPECT_TRUE(dialogos->AllAnswered());
}

// The picker fills the four key boxes and moves to the technician box, also
// when the order check refuses the order.
TEST_F(ConsultasDiariosTest, OrderPickerFillsTheKeyAndMovesToTheTechnician) {
    // The picker returns a 13-character key that is split into the boxes: "000100000124A" gives
    // branch "0001", number "00000124" (mid(4,8)) and letter "A". Order 124 is cancelled, so the
    // check refuses it with a vbOK box and HayError is set, yet the focus still moves to the
    // technician box.
    struct Caso {
        const char* numero;
        bool refusada;
    };
    for (const Caso& c : {Caso{"000100000123A", false}, Caso{"000100000124A", true}}) {
        dialogos->ExpectModal([&](QDialog& d) {
            auto& picker = dynamic_cast<FrmConsComprobantes&>(d);
            EXPECT_EQ(picker.Filtro, QStringLiteral(" (FINALIZADA = 0)"));
            picker.NroComprobante = QString::fromLatin1(c.numero);
            picker.IdComplemento = QStringLiteral("0");
            return static_cast<int>(QDialog::Accepted);
        });
        if (c.refusada) dialogos->ExpectMsgBox(vbOK);
        ClicDerecho(Campo("LETRA"));
        EXPECT_EQ(Campo("SUCURSAL").Text(), QStringLiteral("0001"));
        EXPECT_EQ(Campo("NUMERO").Text(), QString::fromLatin1(c.numero).mid(4, 8));
        EXPECT_EQ(Campo("LETRA").Text(), QStringLiteral("A"));
        EXPECT_EQ(Campo("IDCOMPLEMENTO").Text(), QStringLiteral("0"));
        EXPECT_EQ(f->Estado().HayError, c.refusada);
        EXPECT_EQ(QApplication::focusWidget(), &Campo("IDTecnico")) << c.numero;
        EXPECT_TRUE(dialogos->AllAnswered());
    }
    EXPECT_TRUE(f->CmnCptes != nullptr);
}

// The entry numbers a history sheet's statement lists on the test database.
QStringList DiariosListados(const QString& sql) {
    // Runs a history sheet's statement against the test database and returns the IDDIARIO values
    // in the order the rows come back.
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(sql, rs);
    QStringList numeros;
    for (; !rs->EOF_(); rs->MoveNext()) numeros << rs->Fields(QStringLiteral("IDDIARIO")).Text();
    return numeros;
}

// Beside entry 41: the technician's, stored out of order, and entries of
// another order, another complement and another technician.
const char* kOtrosDiarios =
    "INSERT INTO V_MV_DIARIOS (IDDIARIO,TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDTAREA,IDTECNICO) VALUES"
    " (47,'OT','000100000123A',0,'0012','0007'), (42,'OT','000100000123A',0,'0012','0007'),"
    " (43,'OT','000100000124A',0,'0012','0007'), (44,'OT','000100000123A',1,'0012','0007'),"
    " (45,'NP','000100000123A',0,'0012','0007')";

// With technician 0007, button 1 lists only 42 and 47: 47 was stored first, yet the list is sorted
// by number. Entries 43 (another order), 44 (complement 1), 45 (TC 'NP') and 41 (technician 0003)
// are left out. Button 2 lists every entry of the order, whatever its technician.
TEST_F(ConsultasDiariosTest, HistoriesListTheOrdersEntries) {
    AbreOrden();
    gConexion().EjecutarSQL(QString::fromLatin1(kOtrosDiarios));
    Campo("IDTecnico").SetText(QStringLiteral("0007"));
    struct Caso {
        int boton;
        QStringList diarios;
        QString titulo;
    };
    const Caso casos[] = {
        {1, {"42", "47"}, QString::fromUtf8("Historial del Técnico")},
        {2, {"41", "42", "47"}, QStringLiteral("Historial de la Orden de Trabajo ")},
    };
    for (const Caso& c : casos) {
        dialogos->ExpectModal([&](QDialog& d) {
            auto* planilla = qobject_cast<frmPlanillaDatos*>(&d);
            EXPECT_NE(planilla, nullptr);
            if (planilla) {
                EXPECT_EQ(DiariosListados(planilla->SQL), c.diarios) << c.boton;
            }
            EXPECT_EQ(d.windowTitle(), c.titulo);
            return 0;
        });
        Boton(c.boton);
        EXPECT_TRUE(dialogos->AllAnswered()) << c.boton;
    }
}

// The technician's history filters by the technician box even when the user
// emptied it: it never lists the other technicians' entries.
TEST_F(ConsultasDiariosTest, TechnicianHistoryWithAnEmptyTechnicianListsNoOtherTechnician) {
    // The window is shown and active so that the real Backspace keypress empties the technician
    // box the way a user would. The sheet must then list nothing, although 0007 has entries on
    // this order.
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    AbreOrden();
    CampoTexto& tecnico = Campo("IDTecnico");
    tecnico.setFocus();
    tecnico.selectAll();
    QTest::keyClick(&tecnico, Qt::Key_Backspace);
    ASSERT_EQ(tecnico.Text(), QString());
    gConexion().EjecutarSQL(QString::fromLatin1(kOtrosDiarios));
    dialogos->ExpectModal([&](QDialog& d) {
        auto* planilla = qobject_cast<frmPlanillaDatos*>(&d);
        EXPECT_NE(planilla, nullptr);
        if (planilla) {
            EXPECT_EQ(DiariosListados(planilla->SQL), QStringList{});
        }
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Historial del Técnico"));
        return 0;
    });
    Boton(1);
    EXPECT_TRUE(dialogos->AllAnswered());
}

// Without an order, both buttons show a vbOKOnly box titled with the application title. The
// complement "0 OR 1=1" is answered with vbCancel, and no statement ever names the view.
TEST_F(ConsultasDiariosTest, HistoriesWithoutAnOrderOrWithABadComplementListNothing) {
    f->DetalleOn(true);
    for (int boton : {1, 2}) {
        dialogos->ExpectMsgBox(vbOK, QStringLiteral("Seleccione una Orden de Trabajo"));
        Boton(boton);
        ASSERT_FALSE(dialogos->Shown().empty());
        EXPECT_EQ(dialogos->Shown().back().style, vbOKOnly);
        EXPECT_EQ(dialogos->Shown().back().title, AppTitle());
    }
    // A complement that is no number is refused like a statement the database refuses.
    Campo("SUCURSAL").SetText(QStringLiteral("0001"));
    Campo("NUMERO").SetText(QStringLiteral("00000123"));
    Campo("LETRA").SetText(QStringLiteral("A"));
    Campo("IDCOMPLEMENTO").SetText(QStringLiteral("0 OR 1=1"));
    dialogos->ExpectMsgBox(vbCancel);
    Boton(2);
    EXPECT_TRUE(dialogos->AllAnswered());
    EXPECT_EQ(Cuenta("VT_MV_DIARIOS_DESCRIP"), 0);
}

// The order typed as a user types it, branch, number and letter each with
// Enter, leaves the complement blank (the order is taken as its first): the
// histories say what to type, and with the complement typed they list the
// order's entries as the view holds them.
TEST_F(ConsultasDiariosTest, HistoriesOfAnOrderTypedWithoutItsComplementSayWhatToType) {
    // Only SUCURSAL gets the focus directly; after that, each Return must pass the focus to the
    // next key box, which is checked at the start of each pass. The complement box is left empty,
    // yet the order opens without error.
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    for (const auto& [caja, texto] : {std::pair{"SUCURSAL", "1"}, {"NUMERO", "123"}, {"LETRA", "A"}}) {
        if (std::string(caja) == "SUCURSAL") Campo(caja).setFocus();
        ASSERT_EQ(QApplication::focusWidget(), &Campo(caja)) << caja;
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(texto));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    ASSERT_FALSE(f->Estado().HayError);
    ASSERT_EQ(Campo("IDCOMPLEMENTO").Text(), QString());
    // Each button gives a vbOKOnly notice asking for the complement as a number, and puts the
    // focus in the complement box.
    for (int boton : {1, 2}) {
        dialogos->ExpectMsgBox(vbOK,
                               QString::fromUtf8("complemento de la orden de trabajo debe ser un número"));
        Boton(boton);
        EXPECT_TRUE(dialogos->AllAnswered()) << boton;
        ASSERT_FALSE(dialogos->Shown().empty());
        EXPECT_EQ(dialogos->Shown().back().style, vbOKOnly) << "a plain notice, nothing to retry";
        EXPECT_EQ(QApplication::focusWidget(), &Campo("IDCOMPLEMENTO"));
    }
    // With "0" typed, the sheet must match the direct query on key 000100000123A, which returns
    // only entry 41. The short branch "1" and number "123" therefore reached the query as the full
    // key.
    QTest::keyClicks(&Campo("IDCOMPLEMENTO"), QStringLiteral("0"));
    dialogos->ExpectModal([](QDialog& d) {
        auto* planilla = qobject_cast<frmPlanillaDatos*>(&d);
        EXPECT_NE(planilla, nullptr);
        if (planilla) {
            EXPECT_EQ(
                DiariosListados(planilla->SQL),
                DiariosListados(QStringLiteral("SELECT IDDIARIO FROM VT_MV_DIARIOS_DESCRIP WHERE TC = 'OT' "
                                               "AND IDCOMPROBANTE = '000100000123A' AND IDCOMPLEMENTO = 0 "
                                               "ORDER BY IDDIARIO")));
            EXPECT_EQ(DiariosListados(planilla->SQL), QStringList{QStringLiteral("41")});
        }
        return 0;
    });
    Boton(2);
    EXPECT_TRUE(dialogos->AllAnswered());
}

// Button 3 opens FrmProyect even in detail mode with no order chosen.
TEST_F(ConsultasDiariosTest, ProgressButtonOpensTheWindowEvenWithoutAnOrder) {
    f->DetalleOn(true);
    dialogos->ExpectModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("FrmProyect"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Proyect"));
        return 0;
    });
    Boton(3);
    EXPECT_TRUE(dialogos->AllAnswered());
}

// A work order of branch 0080 with tasks 0012 and 0013 and an entry on each.
const char* kOrdenImpresa =
    "INSERT INTO V_MV_CPTE "
    "(TC,IDCOMPROBANTE,IDCOMPLEMENTO,SUCURSAL,NUMERO,LETRA,FECHA,CUENTA,NOMBRE,MATRICULA,IDTECNICO,"
    "CODIGOMANT,KM,HS,FECHAESTINICIO,FECHAESTFIN,IMPORTE,COMENTARIOS,USUARIO,UNEGOCIO) VALUES "
    "('OT','008000000001X',0,'0080','00000001','X','02/05/2024','000001','Transportes del Norte "
    "S.A.','INT-0457','0001','CMP-001',0,520,'06/05/2024','10/05/2024',30000,'Service y engrase','tester','  "
    " 1');"
    "INSERT INTO V_MV_CPTETAREAS "
    "(TC,IDCOMPROBANTE,IDCOMPLEMENTO,SECUENCIA,IDTAREA,DESCRIPCION,DESCRIPCIONADICIONAL,HORAS,VALORHORA,"
    "TOTAL,IDTECNICO,PRIORIDAD,USUARIO,FECHAESTINICIO,FECHAESTFIN) VALUES "
    "('OT','008000000001X',0,1,'0012','Cambio de correas','Revisar "
    "tensores',120,12000,24000,'0001',2,'tester','06/05/2024','07/05/2024');"
    "INSERT INTO V_MV_CPTETAREAS "
    "(TC,IDCOMPROBANTE,IDCOMPLEMENTO,SECUENCIA,IDTAREA,DESCRIPCION,DESCRIPCIONADICIONAL,HORAS,VALORHORA,"
    "TOTAL,IDTECNICO,PRIORIDAD,USUARIO,FECHAESTINICIO,FECHAESTFIN) VALUES "
    "('OT','008000000001X',0,2,'0013','Engrase "
    "general','',30,12000,6000,'0002',2,'tester','08/05/2024','08/05/2024');"
    "INSERT INTO V_MV_DIARIOS "
    "(IDDIARIO,TC,IDCOMPROBANTE,IDCOMPLEMENTO,FECHA,FECHAINICIO,FECHAFIN,CUENTA,MATRICULA,IDTECNICO,IDTAREA,"
    "DESCRIPCION,OBSERVACIONES,MINUTOS,HS,PRIORIDAD,USUARIO) VALUES "
    "(8001,'OT','008000000001X',0,'06/05/2024','06/05/2024 08:00','06/05/2024 "
    "09:30','000001','INT-0457','0001','0012','Cambio de correas','',90,520,2,'tester');"
    "INSERT INTO V_MV_DIARIOS "
    "(IDDIARIO,TC,IDCOMPROBANTE,IDCOMPLEMENTO,FECHA,FECHAINICIO,FECHAFIN,CUENTA,MATRICULA,IDTECNICO,IDTAREA,"
    "DESCRIPCION,OBSERVACIONES,MINUTOS,HS,PRIORIDAD,USUARIO) VALUES "
    "(8002,'OT','008000000001X',0,'08/05/2024','08/05/2024 10:00','08/05/2024 "
    "10:30','000001','INT-0457','0002','0013','Engrase general','',30,521,2,'tester');";

// The print of an order: the station's print rows hold only the task in
// the task box, and the order prints with complement "0".
class ImpresionDiariosTest : public ::testing::Test {
protected:
    // The fields are built before this body runs, in their declared order, and entorno reads
    // carpeta's path, so carpeta must stay declared above it. A minimal OrdenTrabajo.rpt reading
    // Aux_MV_Cpte is written, and report output is swapped for a capture. The selection translator
    // returns an empty SeleccionSQL.
    ImpresionDiariosTest() : db(true) {
        QFile rpt(programa.File(QStringLiteral("OrdenTrabajo.rpt")));
        EXPECT_TRUE(rpt.open(QIODevice::WriteOnly));
        rpt.write(
            R"({"titulo": "OT", "datos": {"tabla": "Aux_MV_Cpte"}, "detalle": {"alto": 5, "elementos": []}})");
        rpt.close();
        // captura points at the object that the installed unique_ptr owns. The previous output is
        // kept so the destructor can put it back.
        previa = SetSalidaReporte(std::unique_ptr<SalidaReporte>(captura = new CapturaReporte(pdfs.Path())));
        gConexion().EjecutarSQL(QString::fromUtf8(kOrdenImpresa));
        f = &frmMVDiarios::Instancia();
        gReporte().CarpetaPrograma = programa.Path();
        gReporte().TraductorSeleccion = [](const QString&, const QStringList&, const QStringList&) {
            return SeleccionSQL{};
        };
    }
    // Restores the report output and resets gReporte, so no later test sees this program folder or
    // this translator.
    ~ImpresionDiariosTest() override {
        SetSalidaReporte(std::move(previa));
        gReporte() = ClsReporte();
    }
    CampoTexto& Campo(const char* dataField) { return f->Campo(dataField); }
    // The 'TA' rows that the print wrote for order 008000000001X, taken in ID order with the
    // padding trimmed.
    QStringList TareasImpresas() {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(
            "SELECT COLUMNA1 FROM Aux_MV_Cpte WHERE TIPO = 'TA' AND IDCOMPROBANTE = '008000000001X' ORDER BY "
            "ID",
            rs);
        QStringList out;
        for (; !rs->EOF_(); rs->MoveNext()) out << rs->Fields(0).Value().toString().trimmed();
        gConexion().CerrarRecordset(rs);
        return out;
    }

    TempFolder carpeta, programa, pdfs;
    ProgramDb db;
    EntornoDiarios entorno{carpeta.Path()};
    ScopedDialogs dialogos;
    CapturaReporte* captura = nullptr;
    std::unique_ptr<SalidaReporte> previa;
    frmMVDiarios* f = nullptr;
};

// Complement 3 is typed, yet the order prints with complement "0". Only the rows of task 0012, the
// task in the box, are printed, even though the order also has task 0013. There is a single report
// call, with the key in its selection formula.
TEST_F(ImpresionDiariosTest, ReportPrintsTheOrderWithItsTaskOnlyAndComplementZero) {
    Campo("SUCURSAL").SetText(QStringLiteral("0080"));
    Campo("NUMERO").SetText(QStringLiteral("00000001"));
    Campo("LETRA").SetText(QStringLiteral("X"));
    Campo("IDCOMPLEMENTO").SetText(QStringLiteral("3"));
    Campo("IdTarea").SetText(QStringLiteral("0012"));
    f->UtilVek1_Click(QStringLiteral("REPORTE"));
    const QStringList tareas = TareasImpresas();
    EXPECT_FALSE(tareas.isEmpty());
    for (const QString& t : tareas) EXPECT_TRUE(t.contains(QStringLiteral("0012"))) << t.toStdString();
    ASSERT_EQ(captura->Llamadas().size(), 1u);
    const LlamadaReporte& l = captura->Llamadas()[0];
    EXPECT_TRUE(l.FormulaSeleccion.contains(QStringLiteral("008000000001X")))
        << l.FormulaSeleccion.toStdString();
    EXPECT_EQ(f->Estado().IdComplementoOT, QStringLiteral("0"));
    EXPECT_TRUE(dialogos->AllAnswered());
}

// The window is shown because the checks move the focus. Task 0002 asks for hours, so Hs is
// filled. After the save, the ticked print makes one report call for this order, and only then are
// the key boxes emptied.
TEST_F(ImpresionDiariosTest, ASuccessfulSaveWithPrintTickedPrintsTheOrderThenClears) {
    f->show();  // the checks move the focus
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    Campo("SUCURSAL").SetText(QStringLiteral("0080"));
    Campo("NUMERO").SetText(QStringLiteral("00000001"));
    Campo("IDCOMPLEMENTO").SetText(QStringLiteral("0"));
    Campo("LETRA").SetText(QStringLiteral("X"));
    f->CampoValida(Campo("LETRA"));
    ASSERT_FALSE(f->Estado().HayError);
    Campo("IDTecnico").SetText(QStringLiteral("0001"));
    Campo("IdTarea").SetText(QStringLiteral("0002"));  // a catalogue task that asks hours
    Campo("Hs").SetText(QStringLiteral("600"));
    Campo("TiempoEstimado").SetText(QStringLiteral("01:00"));
    f->ChkImprimir->setChecked(true);
    f->UtilVek1_Click(QStringLiteral("GRABAR"));
    ASSERT_FALSE(f->Estado().HayError);
    ASSERT_EQ(captura->Llamadas().size(), 1u);
    EXPECT_TRUE(captura->Llamadas()[0].FormulaSeleccion.contains(QStringLiteral("008000000001X")));
    EXPECT_EQ(Campo("SUCURSAL").Text(), QString());  // cleared after the print
}

}  // namespace
}  // namespace qz::test
