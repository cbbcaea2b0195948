// The field checks of the daily task entry, offscreen, over a real database
// file: one box at a time, the save check, the additional data, the
// description labels and the field boxes' keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QToolBar>

#include "PruebaDiarios.h"
#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "platform/controls/ClsControles.h"
#include "platform/controls/RichTextBox.h"
#include "platform/controls/UtilVek.h"
#include "platform/data/Clock.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/Globales.h"
#include "startup/IniciaSesion.h"
#include "worklog/ConsultasValidacion.h"
#include "worklog/OrdenTrabajo.h"
#include "worklog/frmMVDiarios.h"

namespace qz::test {
namespace {

// Orders 0001-00000123-A (open, on equipment EQ-9 at 500 hours, technician
// 0003), 124 (cancelled and finished), 125 (finished) and 126 (open, no
// equipment); technicians 0003 and 0007; tasks 0012 (additional data: a
// presentation date, no issue date, file number Null, a delivery date), 0020
// (asks for km) and 0030 (asks for hours).
const char* kDatosDiariosValidacion =
    "INSERT INTO V_MA_MANTENIMIENTOS (Codigo,HsActuales) VALUES ('EQ-9',500);"
    "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,CUENTA,NOMBRE,MATRICULA,IDTECNICO,CODIGOMANT,"
    "ANULADA,FINALIZADA) VALUES"
    " ('OT','000100000123A',0,'000009','Cliente Nueve','AB-123','0003','EQ-9',0,0),"
    " ('OT','000100000124A',0,'000009','Cliente Nueve','AB-124','0003','EQ-9',1,1),"
    " ('OT','000100000125A',0,'000009','Cliente Nueve','AB-125','0003','EQ-9',0,1),"
    " ('OT','000100000126A',0,'000010','Cliente Diez','AB-126','0007',NULL,0,0);"
    "INSERT INTO V_TA_TECNICOS (IDTECNICO,NOMBRE) VALUES ('0003','Carlos Ruiz'),('0007','Ana Díaz');"
    "INSERT INTO V_TA_TAREAS (IDTAREA,DESCRIPCION,DESCRIPCIONADICIONAL,PIDEHS,PIDEKM,PIDEFHPRESENTACION,"
    "PIDEFHEMISION,PIDENROEXP,PIDEFHENTREGA) VALUES"
    " ('0012','Cambio de correas ',' Revisar tensores',0,0,1,0,NULL,1),"
    " ('0020','Traslado','',0,1,0,0,0,0),"
    " ('0030','Service','',1,0,0,0,0,0)";

const QString kAviso = QStringLiteral("Aviso al operador...");

// Fixture for the daily entry form over a database seeded with kDatosDiariosValidacion; each test
// starts from a freshly opened form reached through f.
class ValidacionDiariosTest : public PruebaDiarios {
protected:
    ValidacionDiariosTest() : PruebaDiarios(kDatosDiariosValidacion) {
        Traza();
        // f points at the form that AbreDiarios returns, and every test drives and inspects the
        // form through it.
        f = &AbreDiarios();
    }

    // Writes the text into the box and checks it.
    void Valida(const char* dataField, const QString& texto) {
        Campo(dataField).SetText(texto);
        f->CampoValida(Campo(dataField));
    }
    // The order's key boxes and the letter's check, as the user confirms the letter.
    void AbreOrden(const char* numero, const char* complemento = "") {
        Campo("SUCURSAL").SetText(QStringLiteral("0001"));
        Campo("NUMERO").SetText(QString::fromLatin1(numero));
        Campo("IDCOMPLEMENTO").SetText(QString::fromLatin1(complemento));
        Valida("LETRA", QStringLiteral("A"));
    }
    // True when any recorded statement contains the fragment, ignoring case; tests clear
    // sentencias first so that only the statements of the step under test are searched.
    bool Busco(const char* parte) {
        for (const QString& s : sentencias)
            if (s.contains(QString::fromLatin1(parte), Qt::CaseInsensitive)) return true;
        return false;
    }
    // The refusal shown last: its text, and that it is the checks' notice.
    void EsperaAviso(const QString& mensaje, const char* dataField) {
        // An ASSERT inside a void helper returns only from the helper, so the calling test goes on
        // with its other expectations.
        ASSERT_FALSE(dialogos->Shown().empty());
        const ShownBox& b = dialogos->Shown().back();
        EXPECT_EQ(b.text, mensaje);
        // Every refusal from the checks is an information box with a single OK button.
        EXPECT_EQ(b.style, vbInformation | vbOKOnly);
        EXPECT_EQ(b.title, kAviso);
        EXPECT_TRUE(f->Estado().HayError);
        // Each box the test scripted must have been shown and answered, so a missing refusal also
        // fails here.
        EXPECT_TRUE(dialogos->AllAnswered());
        // After a refusal the focus goes back to the refused box; the streamed name identifies the
        // box when this fails.
        EXPECT_EQ(QApplication::focusWidget(), &Campo(dataField)) << dataField;
    }
};

// One row of the box-by-box table; an empty mensaje means the value passes and no box may appear.
struct CasoCampo {
    const char* dataField;
    const char* texto;
    const char* mensaje;  // "" passes
    const char* queda;    // the box's text afterwards
};

TEST_F(ValidacionDiariosTest, EachBoxIsCheckedByItsColumn) {
    // Code boxes are widened with zeros: "12" becomes "0012" and " 7 " becomes "0007" in the
    // four-wide branch box, and "345" becomes "00000345" in the eight-wide number box. Refused
    // values keep what was typed, blanks included. The date boxes refuse impossible dates such as
    // 31/02/2024 but accept an empty optional date. Empty kilometres pass because no task has been
    // chosen.
    const CasoCampo casos[] = {
        {"SUCURSAL", "12", "", "0012"},
        {"sucursal", " 7 ", "", "0007"},
        {"NUMERO", "345", "", "00000345"},
        {"SUCURSAL", "", "Debe Informar el Campo sucursal", ""},
        {"NUMERO", "  ", "Debe Informar el Campo Numero", "  "},
        {"FECHA", "", "Debe informar la Fecha!", ""},
        {"FECHA", "31/02/2024", "la Fecha no es válida!", "31/02/2024"},
        {"FECHA", "15/05/2024", "", "15/05/2024"},
        {"FhPresentacion", "", "", ""},
        {"FhPresentacion", "hoy", "El valor informado para el campo fecha de presentación es incorrecto!!!",
         "hoy"},
        {"FhEmision", "32/01/2024", "El valor informado para el cmapo fecha de emisión es incorrecto!!!",
         "32/01/2024"},
        {"FhEmision", "01/02/2024", "", "01/02/2024"},
        {"FhEntrega", "x", "El valor informado para el campo fecha de entrega es incorrecto!!!", "x"},
        {"km", "", "", ""},  // no task asks for kilometres yet
        {"Descripcion", "", "", ""},
    };
    // The whole table runs with the form in detail mode.
    f->DetalleOn(true);
    for (const CasoCampo& c : casos) {
        SCOPED_TRACE(std::string(c.dataField) + " [" + c.texto + "]");
        // The count of boxes shown before the case lets a passing case prove that no box appeared.
        const size_t antes = dialogos->Shown().size();
        const QString mensaje = QString::fromUtf8(c.mensaje);
        if (!mensaje.isEmpty()) dialogos->ExpectMsgBox(vbOK, mensaje);
        Valida(c.dataField, QString::fromUtf8(c.texto));
        // Checked for both outcomes: passing values show their widened form, and refused ones keep
        // the typed text.
        EXPECT_EQ(Campo(c.dataField).Text(), QString::fromUtf8(c.queda));
        if (mensaje.isEmpty()) {
            EXPECT_FALSE(f->Estado().HayError);
            EXPECT_EQ(dialogos->Shown().size(), antes);
        } else {
            EsperaAviso(mensaje, c.dataField);
        }
    }
}

// The technician typed beforehand is replaced by the order's own (0003), and both description
// labels are filled from the order's client and technician.
TEST_F(ValidacionDiariosTest, AnAcceptedOrderFillsTheHeaderAndListsItsEntries) {
    Campo("IDTecnico").SetText(QStringLiteral("0007"));
    AbreOrden("123");
    EXPECT_FALSE(f->Estado().HayError);
    // The key is built as branch 0001 + number 00000123 + letter A, with complement 0 because the
    // complement box was empty.
    EXPECT_TRUE(Busco(" IDCOMPROBANTE = '000100000123A' AND IDCOMPLEMENTO = 0 AND TC ="));
    EXPECT_EQ(Campo("MATRICULA").Text(), QStringLiteral("AB-123"));
    EXPECT_EQ(Campo("CUENTA").Text(), QStringLiteral("000009"));
    EXPECT_EQ(Campo("IDTecnico").Text(), QStringLiteral("0003"));  // the order's own
    EXPECT_EQ(f->lbldesc[1]->text(), QStringLiteral("Cliente Nueve"));
    EXPECT_EQ(f->lbldesc[0]->text(), QStringLiteral("Carlos Ruiz"));
    EXPECT_TRUE(f->Estado().EsNuevo);
    EXPECT_EQ(f->Estado().IdComprobanteOT, QStringLiteral("000100000123A"));
    // The toolbar is enabled only in detail mode, which an accepted order switches on.
    EXPECT_TRUE(f->Toolbar1->isEnabled());    // detail mode
    EXPECT_TRUE(Busco("FROM V_MV_DIARIOS"));  // the order's entries
    EXPECT_EQ(QApplication::focusWidget(), &Campo("IDTecnico"));
}

// Order 124 is both cancelled and finished, yet the cancelled message is expected, so the
// cancelled check comes before the finished one. A missing order (999) empties the header boxes
// and resets the client label to "...". A refused existing order leaves the previous values in
// place. In all three cases the technician is left as it was.
TEST_F(ValidacionDiariosTest, RefusedOrdersLoadNothing) {
    struct Caso {
        const char* numero;
        const char* mensaje;
        const char* matricula;  // afterwards
    } casos[] = {
        {"999", "La Orden de Trabajo informada no existe!!!", ""},
        {"124", "La Orden de Trabajo informada fue anulada previamente!!!", "previa"},
        {"125", "La Orden de Trabajo informada fue finalizada, no se pueden cargar datos", "previa"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        // Every case starts from the same "previa" values so that clearing and keeping can be told
        // apart.
        Campo("MATRICULA").SetText(QStringLiteral("previa"));
        Campo("CUENTA").SetText(QStringLiteral("previa"));
        Campo("IDTecnico").SetText(QStringLiteral("0007"));
        f->lbldesc[1]->setText(QStringLiteral("previa"));
        // Cleared so that the check at the end of the loop sees only this order's statements.
        sentencias.clear();
        dialogos->ExpectMsgBox(vbOK, QString::fromUtf8(c.mensaje));
        AbreOrden(c.numero);
        EsperaAviso(QString::fromUtf8(c.mensaje), "LETRA");
        EXPECT_EQ(Campo("MATRICULA").Text(), QString::fromLatin1(c.matricula));
        EXPECT_EQ(Campo("CUENTA").Text(), QString::fromLatin1(c.matricula));
        // Only the missing order resets the client label to "..."; the refused orders leave it
        // untouched.
        EXPECT_EQ(f->lbldesc[1]->text(), *c.matricula ? QStringLiteral("previa") : QStringLiteral("..."));
        EXPECT_EQ(Campo("IDTecnico").Text(), QStringLiteral("0007"));
        EXPECT_FALSE(f->Toolbar1->isEnabled());
        EXPECT_FALSE(Busco("FROM V_MV_DIARIOS"));
    }
}

// The complement is taken when the letter is checked. "2" is kept as given and finds no order. "
// x" is read as 0 and finds order 123 with no error.
TEST_F(ValidacionDiariosTest, TheComplementIsReadWhenTheLetterIsChecked) {
    // The refusal for complement 2 is scripted as the "no existe" box.
    dialogos->ExpectMsgBox(vbOK, QStringLiteral("no existe"));
    AbreOrden("123", "2");
    EXPECT_EQ(f->Estado().IdComplementoOT, QStringLiteral("2"));
    EXPECT_TRUE(f->Estado().HayError);
    AbreOrden("123", " x");
    EXPECT_EQ(f->Estado().IdComplementoOT, QStringLiteral("0"));
    EXPECT_FALSE(f->Estado().HayError);
}

// Task 0012 trims its texts: "Cambio de correas " becomes the description, and " Revisar tensores"
// becomes the remarks and the rich text. The estimated time typed beforehand is kept.
TEST_F(ValidacionDiariosTest, AnAcceptedTaskFillsItsBoxesFlagsAndAdditionalData) {
    AbreOrden("123");
    // These boxes are filled before the task is chosen, so the table below can show which of them
    // the task's flags keep and which they empty.
    Campo("TiempoEstimado").SetText(QStringLiteral("01:00"));
    Campo("FhEmision").SetText(QStringLiteral("01/02/2024"));
    Campo("NroExp").SetText(QStringLiteral("EXP-1"));
    Valida("IdTarea", QStringLiteral("0012"));
    EXPECT_FALSE(f->Estado().HayError);
    EXPECT_EQ(Campo("Descripcion").Text(), QStringLiteral("Cambio de correas"));
    EXPECT_EQ(Campo("Observaciones").Text(), QStringLiteral("Revisar tensores"));
    EXPECT_EQ(f->rtxtFields->Text(), QStringLiteral("Revisar tensores"));
    EXPECT_EQ(Campo("TiempoEstimado").Text(), QStringLiteral("01:00"));
    // True enables; False disables and keeps the text; Null disables and empties.
    const struct {
        const char* caja;
        bool habilitada;
        const char* texto;
    } esperado[] = {{"FhPresentacion", true, ""},
                    {"FhEmision", false, "01/02/2024"},
                    {"NroExp", false, ""},
                    {"FhEntrega", true, ""}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Campo(esperado[i].caja).isEnabled(), esperado[i].habilitada) << esperado[i].caja;
        // lblLabels[0..3] follow the same order as the table, and each label's enabled state
        // matches its box.
        EXPECT_EQ(f->lblLabels[i]->isEnabled(), esperado[i].habilitada) << esperado[i].caja;
        EXPECT_EQ(Campo(esperado[i].caja).Text(), QString::fromLatin1(esperado[i].texto)) << esperado[i].caja;
    }
}

// An empty task code is accepted without error. It clears the description but keeps the km flag
// set by task 0020. An unknown code is refused and clears both flags together with the
// description, time, remarks and rich text.
TEST_F(ValidacionDiariosTest, AnUnknownTaskClearsItsFlagsAndAnEmptyOneKeepsThem) {
    AbreOrden("123");
    Valida("IdTarea", QStringLiteral("0020"));
    EXPECT_TRUE(f->Estado().TareaPideKm);
    Valida("IdTarea", QString());
    EXPECT_FALSE(f->Estado().HayError);
    EXPECT_EQ(Campo("Descripcion").Text(), QString());
    EXPECT_TRUE(f->Estado().TareaPideKm);
    // Filled by hand so that the refusal of the unknown code can be seen to clear them.
    Campo("Descripcion").SetText(QStringLiteral("a mano"));
    Campo("TiempoEstimado").SetText(QStringLiteral("01:00"));
    f->rtxtFields->setText(QStringLiteral("notas"));
    dialogos->ExpectMsgBox(vbOK, QString::fromUtf8("El Código Informado no es correcto"));
    Valida("IdTarea", QStringLiteral("0099"));
    EsperaAviso(QString::fromUtf8("El Código Informado no es correcto"), "IdTarea");
    EXPECT_FALSE(f->Estado().TareaPideKm);
    EXPECT_FALSE(f->Estado().TareaPideHs);
    for (const char* c : {"Descripcion", "TiempoEstimado", "Observaciones"})
        EXPECT_EQ(Campo(c).Text(), QString());
    EXPECT_EQ(f->rtxtFields->Text(), QString());
}

TEST_F(ValidacionDiariosTest, HoursMayNotGoBelowTheEquipmentsNorZeroAndKmMustBeGiven) {
    // The rows work through each rule in turn. Order 123's equipment has 500 hours: 500 passes
    // because equal is allowed, while 499 and empty are both refused against 500. Order 126 has no
    // equipment, so hours there are only checked when the task asks for them. Kilometres are
    // required only by task 0020. Values above 2147483647 are refused even on order 123, where
    // they would exceed the equipment's hours. For task 0020, "-0,5" gets the missing-kilometres
    // message rather than the negative one, so the asking check comes first there.
    const struct {
        const char* orden;
        const char* tarea;
        const char* campo;
        const char* texto;
        const char* mensaje;
    } casos[] = {
        {"123", "0012", "Hs", "500", ""},
        {"123", "0012", "Hs", "499",
         "La cantidad de horas ingresadas no pueden ser menores a las actuales (500)"},
        {"123", "0012", "Hs", "",
         "La cantidad de horas ingresadas no pueden ser menores a las actuales (500)"},
        {"123", "0030", "Hs", "0", "Debe informar la cantidad de horas"},
        {"123", "0030", "Hs", "500,5", ""},
        {"126", "0012", "Hs", "1", ""},  // no equipment: no comparison
        {"126", "0012", "Hs", "", ""},
        {"126", "0030", "Hs", "", "Debe informar la cantidad de horas"},
        {"126", "0020", "km", "0", "Debe informar la cantidad de kilometros"},
        {"126", "0020", "km", "", "Debe informar la cantidad de kilometros"},
        {"126", "0020", "km", "12", ""},
        {"126", "0012", "km", "0", ""},
        // Hours the scheduler cannot take are refused before anything is written.
        {"123", "0012", "Hs", "999999999999",
         "La cantidad de horas ingresadas supera el máximo permitido (2147483647)"},
        {"126", "0012", "Hs", "2147483648",
         "La cantidad de horas ingresadas supera el máximo permitido (2147483647)"},
        {"126", "0012", "Hs", "2147483647", ""},
        {"123", "0030", "Hs", "0", "Debe informar la cantidad de horas"},
        // Hours, kilometres and times count up from zero, whatever the task asks.
        {"126", "0012", "Hs", "-500",
         "El valor informado para el campo \"Hs. Ult. Mantenimiento\" no puede ser negativo!!!"},
        {"126", "0012", "km", "-1",
         "El valor informado para el campo \"Kilometros\" no puede ser negativo!!!"},
        {"126", "0020", "km", "-0,5", "Debe informar la cantidad de kilometros"},
        {"126", "0012", "TiempoEstimado", "-01:30",
         "El valor informado para el campo \"Tiempo\" no puede ser negativo!!!"},
    };
    // Each case reopens the order and re-checks the task, so flags and error state never carry
    // over from the previous row.
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.orden) + " " + c.tarea + " " + c.campo + " [" + c.texto + "]");
        AbreOrden(c.orden);
        Valida("IdTarea", QString::fromLatin1(c.tarea));
        const size_t antes = dialogos->Shown().size();
        const QString mensaje = QString::fromUtf8(c.mensaje);
        if (!mensaje.isEmpty()) dialogos->ExpectMsgBox(vbOK, mensaje);
        // The value is checked in the box named by the case, which is either Hs, km or
        // TiempoEstimado.
        Valida(c.campo, QString::fromLatin1(c.texto));
        if (mensaje.isEmpty()) {
            EXPECT_FALSE(f->Estado().HayError);
            EXPECT_EQ(dialogos->Shown().size(), antes);
        } else {
            EsperaAviso(mensaje, c.campo);
        }
    }
}

// The order names its equipment by the code as typed; the equipment is stored
// under the widened code: the hours are compared with that equipment's.
TEST_F(ValidacionDiariosTest, TheHoursCheckFindsAnEquipmentWithADigitCode) {
    // The equipment row is stored under CodigoSQL's widened form of "4", while the order keeps the
    // bare '4'. The refusal at 600 against 700 hours proves that the lookup widens the order's
    // code before searching.
    gConexion().EjecutarSQL(QStringLiteral("INSERT INTO V_MA_MANTENIMIENTOS (Codigo,HsActuales) VALUES (") +
                            CodigoSQL(QStringLiteral("4"), kAnchoCodigoMaestro) + QStringLiteral(",700)"));
    gConexion().EjecutarSQL(
        QStringLiteral("UPDATE V_MV_CPTE SET CODIGOMANT = '4' WHERE IDCOMPROBANTE = '000100000126A'"));
    AbreOrden("126");
    Valida("IdTarea", QStringLiteral("0012"));
    const QString mensaje =
        QStringLiteral("La cantidad de horas ingresadas no pueden ser menores a las actuales (700)");
    dialogos->ExpectMsgBox(vbOK, mensaje);
    Valida("Hs", QStringLiteral("600"));
    EsperaAviso(mensaje, "Hs");
}

// The equipment table is dropped after the hours have been typed, so the hours check fails on the
// query itself. The box carries the engine's refusal naming the table. The failure sets the error
// flag and keeps the focus on Hs. Datosvalidos then fails the same way instead of passing.
TEST_F(ValidacionDiariosTest, ADatabaseFailureInACheckIsNoPass) {
    AbreOrden("123");
    Valida("IdTarea", QStringLiteral("0012"));
    Campo("Hs").SetText(QStringLiteral("600"));
    gConexion().EjecutarSQL(QStringLiteral("DROP TABLE V_MA_MANTENIMIENTOS"));
    // The box says what stopped the check: the engine's refusal, naming the table.
    dialogos->ExpectMsgBox(vbOK, QStringLiteral("V_MA_MANTENIMIENTOS"));
    f->CampoValida(Campo("Hs"));
    // Only the style is checked here; the scripted text identifies the box by the table name.
    EXPECT_EQ(dialogos->Shown().back().style, vbInformation | vbOKOnly);
    EXPECT_TRUE(f->Estado().HayError);
    EXPECT_EQ(QApplication::focusWidget(), &Campo("Hs"));
    dialogos->ExpectMsgBox(vbOK, QStringLiteral("V_MA_MANTENIMIENTOS"));
    EXPECT_FALSE(f->Datosvalidos());
    EXPECT_TRUE(dialogos->AllAnswered());
    EXPECT_TRUE(f->Estado().HayError);
}

// The empty date is refused first. Exactly one box appears, and no statement touches V_MV_CPTE, so
// the order is never read once the date check has failed.
TEST_F(ValidacionDiariosTest, TheSaveCheckStopsAtTheFirstRefusal) {
    Campo("FECHA").SetText(QString());
    Campo("SUCURSAL").SetText(QStringLiteral("0001"));
    Campo("NUMERO").SetText(QStringLiteral("00000123"));
    Campo("LETRA").SetText(QStringLiteral("A"));
    sentencias.clear();
    dialogos->ExpectMsgBox(vbOK, QStringLiteral("Debe informar la Fecha!"));
    EXPECT_FALSE(f->Datosvalidos());
    EXPECT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_FALSE(Busco("V_MV_CPTE"));
    EXPECT_EQ(Campo("SUCURSAL").Text(), QStringLiteral("0001"));
}

// GRABAR re-reads the order and the task but keeps the form's mode, the
// entries and what the user typed into the task boxes and the technician's.
TEST_F(ValidacionDiariosTest, TheSaveCheckReloadsTheHeaderButNotTheEntries) {
    AbreOrden("123");
    Valida("IdTarea", QStringLiteral("0012"));
    Campo("Descripcion").SetText(QStringLiteral("Descripción propia"));
    Campo("Observaciones").SetText(QStringLiteral("Notas propias"));
    Campo("IDTecnico").SetText(QStringLiteral("0007"));
    Campo("MATRICULA").SetText(QString());
    Campo("FechaRealFin").setEnabled(false);  // DetalleOn would switch it on
    Campo("Hs").SetText(QStringLiteral("499"));
    // Cleared so that the search for statements covers only what GRABAR runs.
    sentencias.clear();
    dialogos->ExpectMsgBox(vbOK, QStringLiteral("menores a las actuales"));
    f->UtilVek1_Click(QStringLiteral("GRABAR"));
    EXPECT_TRUE(dialogos->AllAnswered());
    EXPECT_TRUE(Busco("V_MV_CPTE"));
    EXPECT_FALSE(Busco("FROM V_MV_DIARIOS"));
    EXPECT_FALSE(Campo("FechaRealFin").isEnabled());
    EXPECT_EQ(Campo("IDTecnico").Text(), QStringLiteral("0007"));
    EXPECT_EQ(Campo("MATRICULA").Text(), QStringLiteral("AB-123"));
    EXPECT_EQ(Campo("Descripcion").Text(), QStringLiteral("Descripción propia"));
    EXPECT_EQ(Campo("Observaciones").Text(), QStringLiteral("Notas propias"));
    EXPECT_FALSE(f->Estado().Grabando);
}

// Both an unknown code and an empty one are refused, and neither touches the technician label. A
// valid code fills the label and hands the focus to the grid.
TEST_F(ValidacionDiariosTest, TheTechnicianMustExistAndThenTheGridTakesTheFocus) {
    AbreOrden("123");
    f->lbldesc[0]->setText(QStringLiteral("previa"));
    const QString mensaje = QString::fromUtf8("El Técnico informado no es válido!!!");
    for (const char* codigo : {"0099", ""}) {
        dialogos->ExpectMsgBox(vbOK, mensaje);
        Valida("IDTecnico", QString::fromLatin1(codigo));
        EsperaAviso(mensaje, "IDTecnico");
        EXPECT_EQ(f->lbldesc[0]->text(), QStringLiteral("previa"));  // no description look-up
    }
    Valida("IDTecnico", QStringLiteral("0007"));
    EXPECT_FALSE(f->Estado().HayError);
    EXPECT_EQ(f->lbldesc[0]->text(), QString::fromUtf8("Ana Díaz"));
    EXPECT_EQ(QApplication::focusWidget(), f->MSFlexGrid1);
}

// VerRelacion reports a missing technician with the checks' notice and blanks the label. It
// selects the first four characters of the box. An empty code instead sets the label to "..."
// without any box. The client label keeps the order's name because the account box has no lookup.
TEST_F(ValidacionDiariosTest, TheTechniciansLabelShowsTheNameOrReportsAMissingCode) {
    AbreOrden("123");
    CampoTexto& tecnico = Campo("IDTecnico");
    tecnico.SetText(QStringLiteral(" 0042 "));
    dialogos->ExpectMsgBox(vbOK, QStringLiteral("Codigo Inexistente, Tabla v_ta_tecnicos"));
    f->VerRelacion();
    EXPECT_EQ(dialogos->Shown().back().text, QStringLiteral("Codigo Inexistente, Tabla v_ta_tecnicos"));
    EXPECT_EQ(dialogos->Shown().back().style, vbInformation | vbOKOnly);
    EXPECT_EQ(dialogos->Shown().back().title, kAviso);
    EXPECT_TRUE(f->Estado().HayError);
    EXPECT_EQ(f->lbldesc[0]->text(), QString());
    EXPECT_EQ(tecnico.SelStart(), 0);
    EXPECT_EQ(tecnico.SelLength(), 4);
    const size_t vistos = dialogos->Shown().size();
    tecnico.SetText(QString());
    f->VerRelacion();
    EXPECT_EQ(f->lbldesc[0]->text(), QStringLiteral("..."));
    EXPECT_EQ(dialogos->Shown().size(), vistos);
    EXPECT_EQ(f->lbldesc[1]->text(), QStringLiteral("Cliente Nueve"));  // the account box has no lookup
}

// In the time box, two typed hour digits are completed to "08:00" with the caret at 3 and the
// minutes selected, so the next two keys overwrite them to give "08:30". A single digit is left
// alone. The hours box never completes.
TEST_F(ValidacionDiariosTest, TypedHoursGetTheirMinutes) {
    AbreOrden("123");
    CampoTexto& tiempo = Campo("TiempoEstimado");
    tiempo.setFocus();
    QTest::keyClicks(&tiempo, QStringLiteral("08"));
    EXPECT_EQ(tiempo.Text(), QStringLiteral("08:00"));
    EXPECT_EQ(tiempo.SelStart(), 3);
    EXPECT_EQ(tiempo.selectedText(), QStringLiteral("00"));
    QTest::keyClicks(&tiempo, QStringLiteral("30"));
    EXPECT_EQ(tiempo.Text(), QStringLiteral("08:30"));
    tiempo.SetText(QString());
    QTest::keyClicks(&tiempo, QStringLiteral("8"));
    EXPECT_EQ(tiempo.Text(), QStringLiteral("8"));
    // Only the time box completes hours.
    CampoTexto& hs = Campo("Hs");
    hs.setFocus();
    QTest::keyClicks(&hs, QStringLiteral("12"));
    EXPECT_EQ(hs.Text(), QStringLiteral("12"));
}

// Minutes begun after a one-digit hour, or without any hour, are typed as they are.
TEST_F(ValidacionDiariosTest, MinutesTypedAfterTheSeparatorAreKept) {
    // "8:30", ":45" and "1:5" are each typed onto an empty box and come out exactly as typed.
    AbreOrden("123");
    CampoTexto& tiempo = Campo("TiempoEstimado");
    tiempo.setFocus();
    for (const char* typed : {"8:30", ":45", "1:5"}) {
        tiempo.SetText(QString());
        QTest::keyClicks(&tiempo, QString::fromLatin1(typed));
        EXPECT_EQ(tiempo.Text(), QString::fromLatin1(typed));
    }
    // Two hour digits are completed; a ":" typed over the selected minutes
    // keeps them selected, so "12:30" typed whole stays 12:30.
    tiempo.SetText(QString());
    // Two hour digits are completed at once, and the ":" that follows leaves the selected minutes
    // untouched, so "30" replaces them.
    QTest::keyClicks(&tiempo, QStringLiteral("12:"));
    EXPECT_EQ(tiempo.Text(), QStringLiteral("12:00"));
    EXPECT_EQ(tiempo.selectedText(), QStringLiteral("00"));
    QTest::keyClicks(&tiempo, QStringLiteral("30"));
    EXPECT_EQ(tiempo.Text(), QStringLiteral("12:30"));
}

// Focusing a box paints it 0xFFFF00 and enables the lookup button. Enter on the date box checks
// it, moves the focus on and restores 0xFFFFFF.
TEST_F(ValidacionDiariosTest, EnterValidatesAndMovesOnExceptInTheRemarks) {
    AbreOrden("123");
    CampoTexto& fecha = Campo("FECHA");
    fecha.setFocus();
    EXPECT_EQ(fecha.BackColor(), 0xFFFF00);
    EXPECT_TRUE(f->UtilVek1->consultaenabled());  // the calendar
    fecha.SetText(QStringLiteral("01/03/2024"));
    QTest::keyClick(&fecha, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), &fecha);
    EXPECT_EQ(fecha.BackColor(), 0xFFFFFF);
    // The remarks box: Enter checks it (clearing the error flag) and the focus stays.
    CampoTexto& obs = Campo("Observaciones");
    // A hidden widget cannot take focus in Qt, so the remarks box is shown first.
    obs.SetVisible(true);
    obs.setFocus();
    Campo("FhEntrega").SetText(QStringLiteral("x"));
    dialogos->ExpectMsgBox(vbOK, QStringLiteral("fecha de entrega"));
    // A failed check on another box sets the error flag that Enter in the remarks must then clear.
    f->CampoValida(Campo("FhEntrega"));
    ASSERT_TRUE(f->Estado().HayError);
    obs.setFocus();
    QTest::keyClick(&obs, Qt::Key_Return);
    EXPECT_FALSE(f->Estado().HayError);
    EXPECT_EQ(QApplication::focusWidget(), &obs);
    // A refused value keeps the focus on its box.
    CampoTexto& numero = Campo("NUMERO");
    // A disabled widget cannot take focus in Qt, so the number box is enabled first.
    numero.setEnabled(true);
    numero.setFocus();
    numero.SetText(QString());
    dialogos->ExpectMsgBox(vbOK, QStringLiteral("Debe Informar el Campo Numero"));
    QTest::keyClick(&numero, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), &numero);
}

// With the box typed as Numero, the key filter turns 'a' into 0, which drops it, and passes '5'
// and Escape through unchanged. Real typing of "1x2" therefore leaves "12".
TEST_F(ValidacionDiariosTest, TheKeyFilterSeesEveryKeyButEscape) {
    AbreOrden("123");
    CampoTexto& hs = Campo("Hs");
    hs.Tipo = TipoCampo::Numero;
    const struct { int tecla, queda; } casos[] = {{'a', 0}, {'5', '5'}, {vbKeyEscape, vbKeyEscape}};
    for (const auto& c : casos) {
        int KeyAscii = c.tecla;
        // The filter is called directly with the box's Index and changes KeyAscii in place.
        f->TxtFields_KeyPress(hs.Index, KeyAscii);
        EXPECT_EQ(KeyAscii, c.queda) << c.tecla;
    }
    hs.setFocus();
    QTest::keyClicks(&hs, QStringLiteral("1x2"));
    EXPECT_EQ(hs.Text(), QStringLiteral("12"));
}

// Keyboard focus makes the branch box current and enables its lookup. A mouse press alone, without
// any focus change, makes the account box current.
TEST_F(ValidacionDiariosTest, FocusAndMouseMakeTheCurrentBox) {
    CampoTexto& sucursal = Campo("SUCURSAL");
    sucursal.setFocus();
    EXPECT_EQ(f->Estado().CampoActual, &sucursal);
    EXPECT_TRUE(f->UtilVek1->consultaenabled());  // it has a lookup
    CampoTexto& cuenta = Campo("CUENTA");
    f->TxtFields_MouseDown(cuenta.Index, 2, 0, 0, 0);
    EXPECT_EQ(f->Estado().CampoActual, &cuenta);
}

// The demo database holds what the entry refuses and asks for.
TEST(ValidacionDiariosDemo, TheDemoRowsHoldRefusedOrdersAndTasksThatAskForReadings) {
    ProgramDb db(true);
    const std::optional<OrdenTrabajo> anulada = LeeOrdenTrabajo(
        ArmaClaveOrden(QStringLiteral("0010"), QStringLiteral("71"), QStringLiteral("X"), {}));
    // The order's fields are read only after its presence is asserted, because a missing order
    // makes the optional empty.
    ASSERT_TRUE(anulada);
    EXPECT_TRUE(anulada->Anulada);
    const std::optional<OrdenTrabajo> finalizada = LeeOrdenTrabajo(
        ArmaClaveOrden(QStringLiteral("0010"), QStringLiteral("72"), QStringLiteral("X"), {}));
    ASSERT_TRUE(finalizada);
    EXPECT_FALSE(finalizada->Anulada);
    EXPECT_TRUE(finalizada->Finalizada);
    ASSERT_TRUE(LeeTarea(QStringLiteral("0071")));
    EXPECT_TRUE(LeeTarea(QStringLiteral("0071"))->PideKm);
    EXPECT_TRUE(LeeTarea(QStringLiteral("0072"))->PideHs);
    EXPECT_TRUE(ExisteTecnico(QStringLiteral("0001")));
    EXPECT_FALSE(ExisteTecnico(QStringLiteral("0099")));
}

}  // namespace
}  // namespace qz::test
