// The programme editor, offscreen, typed at through the keyboard and its
// command bar, over a real database file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QToolButton>
#include <memory>
#include <ostream>
#include <string>

#include "common/Rotulos.h"
#include "common/ScriptedDialogs.h"
#include "common/Teclado.h"
#include "common/TempDb.h"
#include "maintenance/FrmProgramaMantenimiento.h"
#include "maintenance/ProgramaAlmacen.h"
#include "platform/controls/ClsControles.h"
#include "platform/controls/FrmBusqueda.h"
#include "platform/controls/UtilVek.h"
#include "platform/services/ClsConexion.h"
#include "startup/Globales.h"

namespace qz::test {
namespace {

// The messages, as the user reads them.
const QString kFaltanDatos =
    QStringLiteral("Debe Ingresar el Codigo, la Tabla, el Campo y el Valor para poder continuar");
const QString kDesdeMayor =
    QStringLiteral("La cantidad de horas desde no pueden ser mayor a la cantidad de horas hasta");
const QString kHastaMenor =
    QStringLiteral("La cantidad de horas Hasta no pueden ser menor a la cantidad de horas desde");
const QString kIngreseTabla = QStringLiteral("Debe ingresar la tabla");
const QString kTablaNoExiste = QStringLiteral("La Tabla Informada no existe");
const QString kCodigoNoExiste = QStringLiteral("El codigo ingresado no existe");

// Counts the programme rows. donde is appended as raw SQL, for example a WHERE clause, and an
// empty one counts them all.
int Filas(const QString& donde = QString()) {
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(
        QStringLiteral("SELECT COUNT(*) FROM MA_PROGRAMACION_MANTENIMIENTO ") + donde, rs);
    return rs->Fields(0).Value().toInt();
}

// The steps stored for a code as "Secuencia:Mantenimiento", in sequence order.
QStringList PasosFrmProgramaMantenimiento(int codigo) {
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(
        QStringLiteral(
            "SELECT Secuencia, Mantenimiento, Descripcion FROM MA_PROGRAMACION_MANTENIMIENTO WHERE "
            "Codigo = %1 ORDER BY Secuencia")
            .arg(codigo),
        rs);
    QStringList pasos;
    for (; !rs->EOF_(); rs->MoveNext())
        pasos << rs->Fields(0).Text() + QLatin1Char(':') + rs->Fields(1).Text();
    return pasos;
}

// Opens the form against a fresh database and temporary folder. The db and carpeta members are
// built before the body runs, and both environment variables are pointed at that folder. The
// session steps that would reach outside the test are replaced. FinDelProceso only records its
// code in fin, so fin staying -1 shows the form never ended the process. The form is shown and
// activated so that QTest key events reach it.
class FrmProgramaTest : public ::testing::Test {
protected:
    explicit FrmProgramaTest(bool demo = false) : db(demo) {
        for (const char* v : {"QZ_DATA_DIR", "TEMP"}) {
            previos.push_back({v, qEnvironmentVariableIsSet(v), qgetenv(v)});
            qputenv(v, carpeta.Path().toUtf8());
        }
        PasosExternosSesion& p = PasosSesion();
        p.CreaConsultasDefault = [](const QString&) {};
        p.CargaConfiguracionGlobal = [](const QString&) {};
        p.RegistraAcceso = [](const QString&) {};
        p.FinDelProceso = [this](int codigo) { fin = codigo; };
        // Form_Load must report a complete session before the tests can use any control.
        forma = std::make_unique<FrmProgramaMantenimiento>();
        EXPECT_EQ(forma->Form_Load(), ResultadoSesion::Completa);
        forma->show();
        forma->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(forma.get()));
    }
    // The form is destroyed before the session steps are restored and before the database and
    // folder members go away. Each variable is set back to its old value, or unset if it had none.
    ~FrmProgramaTest() override {
        forma.reset();
        RestauraPasosSesion();
        for (const auto& p : previos)
            if (p.habia)
                qputenv(p.nombre, p.valor);
            else
                qunsetenv(p.nombre);
    }

    // Looks the text box up by its DataField in the form's array of fields.
    CampoTexto& Campo(const char* dataField) {
        return (*forma->TxtFields)(
            gControles().IndiceCampo(QString::fromLatin1(dataField), *forma->TxtFields));
    }
    // Clicks the command bar's button for the given word, as a user would.
    void Comando(const char* palabra) {
        QTest::mouseClick(forma->UtilVek1->Boton(QString::fromLatin1(palabra)), Qt::LeftButton);
    }
    // Types a code into the code field and leaves it with Enter: the programme loads.
    void Llama(const QString& codigo) {
        Campo("Codigo").setFocus();
        Campo("Codigo").SetText(QString());
        Escribe(codigo);
        Pulsa(Qt::Key_Return);
    }
    // Goes back to the code field and types another code over it, without Enter.
    void Retipea(const QString& codigo) {
        Campo("Codigo").setFocus();
        Campo("Codigo").SetText(QString());
        Escribe(codigo);
    }
    // Sets the three condition boxes without key events. The table and column checks that run when
    // a box is left with Enter or Tab therefore do not run.
    void Condicion(const QString& tabla, const QString& campo, const QString& valor) {
        Campo("Tabla").SetText(tabla);
        Campo("Campo").SetText(campo);
        Campo("Valor").SetText(valor);
    }
    // Types a cell through the in-cell editor and confirms it with Enter.
    void Celda(int fila, int col, const QString& texto) {
        // Selecting a cell and typing on the focused grid opens the in-cell editor, and Enter
        // commits the text to the cell.
        FlexGrid& g = *forma->MSFlexGrid1;
        g.setFocus();
        g.SetRow(fila);
        g.SetCol(col);
        Escribe(texto);
        Pulsa(Qt::Key_Return);
    }
    QString Texto(int fila, int col) const { return forma->MSFlexGrid1->TextMatrix(fila, col); }
    // Stores a programme with one step per maintenance named.
    static void Guarda(const QString& codigo, const QString& descripcion, const QStringList& pasos) {
        // Writes straight through the store, bypassing the form. The condition is always table T,
        // column C, value V and active, and each step carries only its maintenance. EnviaLote
        // returns an empty string when the batch succeeded.
        const CabeceraPrograma c{descripcion, "T", "C", "V", true};
        std::vector<LineaPaso> lineas;
        for (const QString& p : pasos) lineas.push_back(LineaPaso{"", "", "", p});
        EXPECT_EQ(ProgramaAlmacen(gConexion())
                      .EnviaLote(SentenciasGrabacion(gConexion(), codigo, c, lineas, false)),
                  QString());
    }
    // The last box shown; an empty one when none was.
    ShownBox Ultimo() { return dialogos->Shown().empty() ? ShownBox{} : dialogos->Shown().back(); }

    // What an environment variable held before the test: whether it was set at all, and its value.
    // This lets the destructor tell "empty" from "unset".
    struct Entorno {
        const char* nombre;
        bool habia;
        QByteArray valor;
    };
    std::vector<Entorno> previos;
    TempFolder carpeta;
    ProgramDb db;
    ScopedDialogs dialogos;
    std::unique_ptr<FrmProgramaMantenimiento> forma;
    int fin = -1;
};

class FrmProgramaDemoTest : public FrmProgramaTest {
protected:
    FrmProgramaDemoTest() : FrmProgramaTest(true) {}
};

// A new form has a header row plus one empty step line, with the ID column fixed. Neither the new
// nor the loaded flag is set, and the cell editor is hidden.
TEST_F(FrmProgramaTest, StartsEmptyWithTheCaptionTheEightHeadersAndOneStepLine) {
    EXPECT_EQ(forma->windowTitle(), QStringLiteral("Programacion de Mantenimientos"));
    EXPECT_EQ(fin, -1);
    const QStringList titulos{"ID",      "Hs Desde", "Hs Hasta",         "Mantenimiento",
                              "Cada Hs", "Cada Mes", "Cuando se Cumpla", "A las"};
    ASSERT_EQ(forma->MSFlexGrid1->Cols(), 8);
    EXPECT_EQ(forma->MSFlexGrid1->Rows(), 2);
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(Texto(0, c), titulos[c]);
        EXPECT_EQ(Texto(1, c), QString());
    }
    EXPECT_EQ(forma->MSFlexGrid1->FixedCols(), 1);
    for (const char* campo : {"Codigo", "Desc", "Tabla", "Campo", "Valor"})
        EXPECT_EQ(Campo(campo).Text(), QString());
    EXPECT_FALSE(forma->ChkActivo->isChecked());
    EXPECT_FALSE(forma->EsProgramaNuevo());
    EXPECT_FALSE(forma->EsProgramaCargado());
    EXPECT_EQ(gColorFondo, 0xFFFF00);
    EXPECT_FALSE(forma->txtEdit3->Visible());
}

TEST_F(FrmProgramaTest, NoCaptionShowsItsAmpersand) {
    EXPECT_EQ(RotulosConAmpersandVisible(*forma), QStringList());
}

// NUEVO proposes the largest stored code plus one, and 1 on an empty table. After programme 41 is
// stored, it proposes 42, not a count of programmes.
TEST_F(FrmProgramaTest, NuevoGivesOneOnAnEmptyTableThenTheLargestCodePlusOne) {
    Comando("NUEVO");
    EXPECT_EQ(Campo("Codigo").Text(), QStringLiteral("1"));
    EXPECT_TRUE(forma->EsProgramaNuevo());
    EXPECT_FALSE(forma->EsProgramaCargado());
    const CabeceraPrograma c{"d", "t", "c", "v", true};
    ASSERT_EQ(ProgramaAlmacen(gConexion())
                  .EnviaLote(
                      SentenciasGrabacion(gConexion(), QStringLiteral("41"), c, {LineaPaso{"", "1"}}, false)),
              QString());
    Comando("NUEVO");
    EXPECT_EQ(Campo("Codigo").Text(), QStringLiteral("42"));
}

TEST_F(FrmProgramaTest, SaveThenLoadRoundTripsTheStepsNumberedByLine) {
    Comando("NUEVO");
    Campo("Desc").SetText(QStringLiteral("Compresores d'aire"));
    Condicion(QStringLiteral("V_TA_TIPOACEITES"), QStringLiteral("CODIGO"), QStringLiteral("0001"));
    forma->ChkActivo->setChecked(true);
    // Line 1 typed through to its last column opens line 2; line 2 stays empty.
    Celda(1, 1, QStringLiteral("0"));
    for (const char* t : {"250", "MP d'aceite", "", "", "3 horas", "1000"}) {
        Escribe(QString::fromUtf8(t));
        if (!*t) Pulsa(Qt::Key_Return);  // Enter on the grid opens the cell, a second one leaves it
        Pulsa(Qt::Key_Return);
    }
    ASSERT_EQ(forma->MSFlexGrid1->Rows(), 3);
    EXPECT_EQ(Texto(1, 3), QStringLiteral("MP d'aceite"));
    forma->MSFlexGrid1->SetRows(4);
    forma->MSFlexGrid1->SetTextMatrix(3, 5, QStringLiteral("6"));
    forma->MSFlexGrid1->SetTextMatrix(3, 3, QStringLiteral("Semestral"));
    forma->MSFlexGrid1->SetRows(5);  // an empty last line

    Pulsa(Qt::Key_F10);  // GRABAR
    EXPECT_EQ(PasosFrmProgramaMantenimiento(1), (QStringList{"1:MP d'aceite", "3:Semestral"}));
    EXPECT_EQ(Campo("Codigo").Text(), QString());
    EXPECT_EQ(Campo("Desc").Text(), QString());
    EXPECT_EQ(forma->MSFlexGrid1->Rows(), 2);
    EXPECT_EQ(QApplication::focusWidget(), &Campo("Codigo"));

    Llama(QStringLiteral("1"));
    EXPECT_TRUE(forma->EsProgramaCargado());
    EXPECT_FALSE(forma->EsProgramaNuevo());
    EXPECT_EQ(Campo("Desc").Text(), QStringLiteral("Compresores d'aire"));
    EXPECT_EQ(Campo("Tabla").Text(), QStringLiteral("V_TA_TIPOACEITES"));
    EXPECT_EQ(Campo("Campo").Text(), QStringLiteral("CODIGO"));
    EXPECT_EQ(Campo("Valor").Text(), QStringLiteral("0001"));
    EXPECT_TRUE(forma->ChkActivo->isChecked());
    // On reload the empty line is gone. There is one line per stored step plus an empty one at the
    // end.
    ASSERT_EQ(forma->MSFlexGrid1->Rows(), 4);
    // "3 horas" comes back as 3. Semestral, whose "Cuando se Cumpla" was left empty, comes back
    // with 0 there.
    const QStringList linea1{"1", "0", "250", "MP d'aceite", "", "", "3", "1000"};
    const QStringList linea2{"3", "", "", "Semestral", "", "6", "0", ""};
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(Texto(1, c), linea1[c]) << c;
        EXPECT_EQ(Texto(2, c), linea2[c]) << c;
        EXPECT_EQ(Texto(3, c), QString()) << c;
    }

    // Saved again, the steps are renumbered by line.
    Comando("GRABAR");
    EXPECT_EQ(PasosFrmProgramaMantenimiento(1), (QStringList{"1:MP d'aceite", "2:Semestral"}));
}

// A code of 40000 is stored, then proposed plus one as 40001 by NUEVO, and loaded back by typing
// it.
TEST_F(FrmProgramaTest, CodesAbove32767LoadAgain) {
    const CabeceraPrograma c{"d", "t", "c", "v", false};
    ASSERT_EQ(ProgramaAlmacen(gConexion())
                  .EnviaLote(SentenciasGrabacion(gConexion(), QStringLiteral("40000"), c,
                                                 {LineaPaso{"", "1", "2", "x"}}, false)),
              QString());
    Comando("NUEVO");
    EXPECT_EQ(Campo("Codigo").Text(), QStringLiteral("40001"));
    Llama(QStringLiteral("40000"));
    EXPECT_TRUE(forma->EsProgramaCargado());
    EXPECT_EQ(Texto(1, 3), QStringLiteral("x"));
}

// Programme 0 exists so that a code wrongly read as 0 would load something visible. Neither the
// letters nor a code that merely starts with a digit may load it. Each gets the error box, marks
// the field invalid and keeps the focus in the code box.
TEST_F(FrmProgramaTest, ACodeThatIsNoNumberIsRefusedAndLoadsNothing) {
    // What a code read as 0 would load.
    Guarda(QStringLiteral("0"), QStringLiteral("cero"), {QStringLiteral("x")});
    for (const char* codigo : {"ABC", "2V_TA"}) {
        dialogos->ExpectMsgBox(vbOK, kCodigoNoExiste);
        Llama(QString::fromLatin1(codigo));
        EXPECT_EQ(Ultimo().text, kCodigoNoExiste) << codigo;
        EXPECT_EQ(Ultimo().title, QStringLiteral("Aviso al operador")) << codigo;
        EXPECT_EQ(Ultimo().style, vbCritical) << codigo;
        EXPECT_TRUE(forma->EsCampoInvalido()) << codigo;
        EXPECT_EQ(QApplication::focusWidget(), &Campo("Codigo")) << codigo;
        EXPECT_FALSE(forma->EsProgramaCargado()) << codigo;
        EXPECT_FALSE(forma->EsProgramaNuevo()) << codigo;
        EXPECT_EQ(Campo("Desc").Text(), QString()) << codigo;
        EXPECT_EQ(forma->MSFlexGrid1->Rows(), 2) << codigo;
    }
    // BORRAR on such a code says so once and deletes nothing.
    dialogos->ExpectMsgBox(vbOK, kCodigoNoExiste);
    Comando("BORRAR");
    // Two boxes came from the loop, so the third is BORRAR's only box.
    EXPECT_EQ(dialogos->Shown().size(), 3u);
    EXPECT_EQ(Filas(), 1);
}

// Programme 4 is loaded and the code retyped to something that is not a number. GRABAR refuses
// with a box and leaves programme 4's two steps and the form as they were.
TEST_F(FrmProgramaTest, GrabarRefusesACodeThatIsNoNumberAndSavesNothing) {
    Guarda(QStringLiteral("4"), QStringLiteral("cuatro"), {QStringLiteral("A"), QStringLiteral("B")});
    for (const char* codigo : {"ABC", "2V_TA"}) {
        Llama(QStringLiteral("4"));
        Retipea(QString::fromLatin1(codigo));
        dialogos->ExpectMsgBox(vbOK, kCodigoNoExiste);
        Comando("GRABAR");
        EXPECT_EQ(Ultimo().text, kCodigoNoExiste) << codigo;
        EXPECT_EQ(Ultimo().style, vbCritical) << codigo;
        EXPECT_EQ(Filas(), 2) << codigo;
        EXPECT_EQ(PasosFrmProgramaMantenimiento(4), (QStringList{"1:A", "2:B"})) << codigo;
        EXPECT_EQ(Campo("Codigo").Text(), QString::fromLatin1(codigo));
        EXPECT_EQ(Campo("Desc").Text(), QStringLiteral("cuatro"));
    }
}

// The loaded programme 4 is saved under the code of stored programme 5. Answering No changes
// neither programme and leaves the form holding 4's content under code 5. Answering Yes replaces 5
// with 4's steps and description, keeps 4, and clears the form.
TEST_F(FrmProgramaTest, GrabarUnderTheCodeOfAnotherStoredProgrammeAsksFirst) {
    Guarda(QStringLiteral("4"), QStringLiteral("cuatro"), {QStringLiteral("A"), QStringLiteral("B")});
    Guarda(QStringLiteral("5"), QStringLiteral("cinco"), {QStringLiteral("X")});
    const QString pregunta = QStringLiteral("El programa 5 ya existe. ¿Desea reemplazarlo?");
    Llama(QStringLiteral("4"));
    Retipea(QStringLiteral("5"));

    dialogos->ExpectMsgBox(vbNo, pregunta);
    Comando("GRABAR");
    EXPECT_EQ(Ultimo().text, pregunta);
    EXPECT_EQ(Ultimo().title, QStringLiteral("Aviso al Operador"));
    EXPECT_EQ(Ultimo().style, vbExclamation | vbYesNo | vbDefaultButton2);
    EXPECT_EQ(PasosFrmProgramaMantenimiento(5), QStringList{"1:X"});
    EXPECT_EQ(PasosFrmProgramaMantenimiento(4), (QStringList{"1:A", "2:B"}));
    EXPECT_EQ(Campo("Codigo").Text(), QStringLiteral("5"));
    EXPECT_EQ(Campo("Desc").Text(), QStringLiteral("cuatro"));
    EXPECT_EQ(Texto(2, 3), QStringLiteral("B"));
    EXPECT_TRUE(forma->EsProgramaCargado());

    dialogos->ExpectMsgBox(vbYes, pregunta);
    Comando("GRABAR");
    EXPECT_EQ(PasosFrmProgramaMantenimiento(5), (QStringList{"1:A", "2:B"}));
    EXPECT_EQ(ProgramaAlmacen(gConexion()).LeePrograma(QStringLiteral("5"))->cabecera.descripcion,
              QStringLiteral("cuatro"));
    EXPECT_EQ(PasosFrmProgramaMantenimiento(4), (QStringList{"1:A", "2:B"}));
    EXPECT_EQ(Campo("Codigo").Text(), QString());

    // A new programme retyped onto a stored code is asked about too.
    Comando("NUEVO");
    Condicion(QStringLiteral("T"), QStringLiteral("C"), QStringLiteral("V"));
    Celda(1, 3, QStringLiteral("Nuevo"));
    Retipea(QStringLiteral("5"));
    dialogos->ExpectMsgBox(vbNo, pregunta);
    Comando("GRABAR");
    EXPECT_EQ(PasosFrmProgramaMantenimiento(5), (QStringList{"1:A", "2:B"}));
    // Two rows for programme 4 and two for 5. The new programme refused with No added nothing.
    EXPECT_EQ(Filas(), 4);
}

// Saving under a code no programme uses creates a copy without a question, and the original stays.
TEST_F(FrmProgramaTest, GrabarUnderANewCodeCopiesTheProgrammeWithoutAsking) {
    Guarda(QStringLiteral("4"), QStringLiteral("cuatro"), {QStringLiteral("A"), QStringLiteral("B")});
    Llama(QStringLiteral("4"));
    Retipea(QStringLiteral("9"));
    Comando("GRABAR");
    EXPECT_EQ(PasosFrmProgramaMantenimiento(9), (QStringList{"1:A", "2:B"}));
    EXPECT_EQ(PasosFrmProgramaMantenimiento(4), (QStringList{"1:A", "2:B"}));
    // The loaded code written another way is the same programme: saved over itself.
    Llama(QStringLiteral("4"));
    // "004" is the loaded code 4 written another way. Saving it goes over programme 4 with no
    // question at all.
    Retipea(QStringLiteral("004"));
    Celda(1, 3, QStringLiteral("C"));
    Comando("GRABAR");
    EXPECT_EQ(PasosFrmProgramaMantenimiento(4), (QStringList{"1:C", "2:B"}));
    EXPECT_TRUE(dialogos->Shown().empty());
}

// Each round fills all four fields with "x" and clears one. The missing-field box appears even
// though "x" is no number, so this check comes first. No row is saved in any round.
TEST_F(FrmProgramaTest, GrabarNeedsTheFourFields) {
    const char* campos[] = {"Codigo", "Tabla", "Campo", "Valor"};
    for (const char* falta : campos) {
        for (const char* c : campos) Campo(c).SetText(QStringLiteral("x"));
        Campo(falta).SetText(QString());
        dialogos->ExpectMsgBox(vbOK, kFaltanDatos);
        Comando("GRABAR");
        EXPECT_EQ(Ultimo().title, QStringLiteral("Aviso al Operador")) << falta;
        EXPECT_EQ(Ultimo().style, vbCritical) << falta;
    }
    EXPECT_EQ(Filas(), 0);
}

// The code was set without NUEVO or a load, so the form holds neither a new nor a loaded
// programme. GRABAR then writes nothing and shows no box.
TEST_F(FrmProgramaTest, AFourFieldProgrammeNeverValidatedSendsNothingAndSaysNothing) {
    Campo("Codigo").SetText(QStringLiteral("5"));
    Condicion(QStringLiteral("T"), QStringLiteral("C"), QStringLiteral("V"));
    forma->MSFlexGrid1->SetTextMatrix(1, 3, QStringLiteral("paso"));
    Comando("GRABAR");
    EXPECT_EQ(Filas(), 0);
    EXPECT_TRUE(dialogos->Shown().empty());
    EXPECT_EQ(Campo("Codigo").Text(), QStringLiteral("5"));
}

// A new programme whose only line has nothing but "A las" is refused with a box. The form keeps
// code 1, the condition and the typed cell.
TEST_F(FrmProgramaTest, ANewProgrammeWithoutStepsSendsNothingAndSaysSo) {
    Comando("NUEVO");
    Condicion(QStringLiteral("T"), QStringLiteral("C"), QStringLiteral("V"));
    forma->MSFlexGrid1->SetTextMatrix(1, 7, QStringLiteral("1000"));  // "A las" alone is no step
    dialogos->ExpectMsgBox(vbOK, QStringLiteral("no tiene pasos"));
    Comando("GRABAR");
    EXPECT_EQ(Filas(), 0);
    EXPECT_EQ(Campo("Codigo").Text(), QStringLiteral("1"));
    EXPECT_EQ(Campo("Tabla").Text(), QStringLiteral("T"));
    EXPECT_EQ(Texto(1, 7), QStringLiteral("1000"));
}

// Hs Hasta is set to 100 first, so that Hs Desde can be checked against it. An equal value is
// accepted and the cursor moves on to column 2.
TEST_F(FrmProgramaTest, HourChecksOfTheStepGrid) {
    Celda(1, 2, QStringLiteral("100"));
    Celda(1, 1, QStringLiteral("100"));  // equal hours pass
    EXPECT_EQ(forma->MSFlexGrid1->Col(), 2);
    EXPECT_TRUE(dialogos->Shown().empty());

    dialogos->ExpectMsgBox(vbOK, kDesdeMayor);
    // 150 from, against 100 to, is refused. The editor stays open showing 150, and the cell keeps
    // its old 100.
    Celda(1, 1, QStringLiteral("150"));
    EXPECT_EQ(Ultimo().text, kDesdeMayor);
    EXPECT_EQ(Ultimo().title, QStringLiteral("Aviso al operador"));
    EXPECT_EQ(Ultimo().style, vbCritical);
    EXPECT_TRUE(forma->txtEdit3->Visible());
    EXPECT_EQ(forma->txtEdit3->Text(), QStringLiteral("150"));
    EXPECT_TRUE(forma->EsCampoInvalido());
    EXPECT_EQ(Texto(1, 1), QStringLiteral("100"));

    // Put right, the line moves on; hours to below hours from fail in turn.
    forma->txtEdit3->SetText(QStringLiteral("100"));
    Pulsa(Qt::Key_Return);
    EXPECT_FALSE(forma->EsCampoInvalido());
    // The cursor is now in Hs Hasta, and 50 is below the 100 from.
    dialogos->ExpectMsgBox(vbOK, kHastaMenor);
    Escribe(QStringLiteral("50"));
    Pulsa(Qt::Key_Return);
    EXPECT_EQ(Ultimo().text, kHastaMenor);
    EXPECT_TRUE(forma->txtEdit3->Visible());
}

// The negative "Cada Hs" is caught on saving, and the message names the column and the line. The
// save is abandoned before anything is stored.
TEST_F(FrmProgramaTest, GrabarRefusesAPeriodBelowZeroAndSavesNothing) {
    Comando("NUEVO");
    Condicion(QStringLiteral("T"), QStringLiteral("C"), QStringLiteral("V"));
    forma->MSFlexGrid1->SetTextMatrix(1, 3, QStringLiteral("MP"));
    forma->MSFlexGrid1->SetTextMatrix(1, 4, QStringLiteral("-250"));
    dialogos->ExpectMsgBox(vbOK, QStringLiteral("\"Cada Hs\" no puede ser negativo (línea 1)"));
    Comando("GRABAR");
    EXPECT_TRUE(dialogos->AllAnswered());
    EXPECT_EQ(Filas(), 0);
    EXPECT_EQ(Texto(1, 4), QStringLiteral("-250")) << "the form keeps what was typed";
}

// The text still in the open editor is taken into its cell before GRABAR reads the grid.
TEST_F(FrmProgramaTest, GrabarTakesTheCellBeingEdited) {
    Comando("NUEVO");
    Condicion(QStringLiteral("T"), QStringLiteral("C"), QStringLiteral("V"));
    FlexGrid& g = *forma->MSFlexGrid1;
    g.setFocus();
    g.SetRow(1);
    g.SetCol(3);
    Escribe(QStringLiteral("Abierto"));
    ASSERT_TRUE(forma->txtEdit3->Visible());
    Pulsa(Qt::Key_F10);
    EXPECT_EQ(PasosFrmProgramaMantenimiento(1), QStringList{"1:Abierto"});
}

// Leaving the column box with Enter while the table is empty gives a box and sends the focus to
// the table box. Leaving the table box with Tab while it names an unknown table keeps the focus
// there. With a real table, Enter moves on to the column box, and a real column moves on to the
// value box.
TEST_F(FrmProgramaTest, TableAndColumnChecksKeepTheFocus) {
    Campo("Campo").setFocus();
    Escribe(QStringLiteral("CODIGO"));
    EXPECT_TRUE(dialogos->Shown().empty());  // typing checks nothing
    dialogos->ExpectMsgBox(vbOK, kIngreseTabla);
    Pulsa(Qt::Key_Return);
    EXPECT_EQ(Ultimo().title, QStringLiteral("Aviso al operador"));
    EXPECT_EQ(QApplication::focusWidget(), &Campo("Tabla"));

    Escribe(QStringLiteral("NO_EXISTE"));
    dialogos->ExpectMsgBox(vbOK, kTablaNoExiste);
    Pulsa(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &Campo("Tabla"));

    Campo("Tabla").SetText(QStringLiteral("V_TA_TIPOACEITES"));
    Pulsa(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), &Campo("Campo"));
    Pulsa(Qt::Key_Return);  // CODIGO is a column of the table
    EXPECT_EQ(QApplication::focusWidget(), &Campo("Valor"));
}

// Demo programme 1 has five steps, so its grid has seven rows. The trigger rejects only the edited
// step. The batch fails after its delete has run, yet the five stored steps must survive, so the
// delete and the inserts stand or fall together. The form keeps the edit and its loaded state.
TEST_F(FrmProgramaDemoTest, AFailingInsertLeavesTheStoredStepsAndTheForm) {
    // Refuses one kind of step, so the batch fails after its delete ran.
    gConexion().Conexion()->backend().Run(
        QStringLiteral("CREATE TRIGGER T_FALLA BEFORE INSERT ON MA_PROGRAMACION_MANTENIMIENTO "
                       "WHEN NEW.Mantenimiento = 'FALLA' BEGIN SELECT RAISE(ABORT, 'paso rechazado'); END"));
    const QStringList antes = PasosFrmProgramaMantenimiento(1);
    ASSERT_EQ(antes.size(), 5);
    Llama(QStringLiteral("1"));
    ASSERT_EQ(forma->MSFlexGrid1->Rows(), 7);
    Celda(3, 3, QStringLiteral("FALLA"));
    dialogos->ExpectMsgBox(vbOK, QStringLiteral("paso rechazado"));
    Comando("GRABAR");
    EXPECT_EQ(Ultimo().style, vbOKOnly);
    EXPECT_EQ(PasosFrmProgramaMantenimiento(1), antes);
    EXPECT_EQ(Campo("Codigo").Text(), QStringLiteral("1"));
    EXPECT_EQ(Campo("Desc").Text(), QStringLiteral("Compresores a tornillo"));
    EXPECT_EQ(Texto(3, 3), QStringLiteral("FALLA"));
    EXPECT_TRUE(forma->EsProgramaCargado());
}

// BORRAR on unknown code 99 gives an error box. Answering No on code 1 keeps its five rows and
// leaves the programme loaded in the form. Answering Yes deletes all five and clears everything
// but the code.
TEST_F(FrmProgramaDemoTest, BorrarUnknownCodeThenNoThenYes) {
    Campo("Codigo").SetText(QStringLiteral("99"));
    dialogos->ExpectMsgBox(vbOK, QStringLiteral("El codigo ingresado no existe"));
    Comando("BORRAR");
    EXPECT_EQ(Ultimo().title, QStringLiteral("Aviso al Operador"));
    EXPECT_EQ(Ultimo().style, vbCritical);

    Campo("Codigo").SetText(QStringLiteral("1"));
    dialogos->ExpectMsgBox(vbNo, QStringLiteral("¿Desea eliminar el registro 1 ?"));
    Comando("BORRAR");
    EXPECT_EQ(Ultimo().style, vbInformation | vbYesNo);
    EXPECT_EQ(Filas(), 5);
    EXPECT_EQ(forma->MSFlexGrid1->Rows(), 7);  // reloaded, left on the form

    dialogos->ExpectMsgBox(vbYes, QStringLiteral("¿Desea eliminar el registro 1 ?"));
    Comando("BORRAR");
    EXPECT_EQ(Filas(), 0);
    EXPECT_EQ(Campo("Codigo").Text(), QStringLiteral("1"));
    EXPECT_EQ(Campo("Desc").Text(), QString());
    EXPECT_EQ(forma->MSFlexGrid1->Rows(), 2);
    EXPECT_TRUE(forma->EsProgramaCargado());  // the flags outlive the delete
}

// Answering No to CANCELAR keeps the loaded grid. F12 answered Yes clears every field but the
// code, unticks Active and empties the grid back to one line, but the loaded flag stays set.
TEST_F(FrmProgramaDemoTest, CancelarClearsAllButTheCodeAndKeepsTheFlags) {
    Llama(QStringLiteral("1"));
    dialogos->ExpectMsgBox(vbNo, QStringLiteral("¿Realmente desea cancelar la carga?"));
    Comando("CANCELAR");
    EXPECT_EQ(forma->MSFlexGrid1->Rows(), 7);
    dialogos->ExpectMsgBox(vbYes, QStringLiteral("¿Realmente desea cancelar la carga?"));
    Pulsa(Qt::Key_F12);
    EXPECT_EQ(Ultimo().title, QStringLiteral("Aviso al Operador"));
    EXPECT_EQ(Campo("Codigo").Text(), QStringLiteral("1"));
    for (const char* c : {"Desc", "Tabla", "Campo", "Valor"}) EXPECT_EQ(Campo(c).Text(), QString()) << c;
    EXPECT_FALSE(forma->ChkActivo->isChecked());
    EXPECT_EQ(forma->MSFlexGrid1->Rows(), 2);
    EXPECT_TRUE(forma->EsProgramaCargado());
}

// A command key works whatever key the field or the grid saw before it.
TEST_F(FrmProgramaDemoTest, CommandKeysWorkAfterAnotherKeyInTheSameControl) {
    Llama(QStringLiteral("1"));
    ASSERT_EQ(QApplication::focusWidget(), &Campo("Desc"));
    // After Llama the focus is in the description, and End then X append an x. The saved
    // description is the demo's text plus "x".
    Pulsa(Qt::Key_End);
    Pulsa(Qt::Key_X);
    Pulsa(Qt::Key_F10);  // GRABAR
    EXPECT_EQ(Campo("Codigo").Text(), QString()) << "saved and cleared";
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(
        QStringLiteral("SELECT DISTINCT Descripcion FROM MA_PROGRAMACION_MANTENIMIENTO WHERE Codigo = 1"),
        rs);
    EXPECT_EQ(rs->Fields(0).Text(), QStringLiteral("Compresores a tornillox"));

    // Clicked into the value field, End, then F10.
    Llama(QStringLiteral("1"));
    QTest::mouseClick(&Campo("Valor"), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), &Campo("Valor"));
    Pulsa(Qt::Key_End);
    Pulsa(Qt::Key_F10);
    EXPECT_EQ(Campo("Codigo").Text(), QString()) << "saved from the value field";

    // Right in a cell of the grid, then F12 and F10.
    Llama(QStringLiteral("1"));
    FlexGrid& g = *forma->MSFlexGrid1;
    g.setFocus();
    g.SetRow(1);
    g.SetCol(1);
    Pulsa(Qt::Key_Right);
    dialogos->ExpectMsgBox(vbNo, QStringLiteral("¿Realmente desea cancelar la carga?"));
    Pulsa(Qt::Key_F12);
    EXPECT_TRUE(dialogos->AllAnswered()) << "CANCELAR asked";
    Pulsa(Qt::Key_Left);
    Pulsa(Qt::Key_F10);
    EXPECT_EQ(Campo("Codigo").Text(), QString()) << "saved from the grid";
    EXPECT_EQ(PasosFrmProgramaMantenimiento(1).size(), 5);
}

// The search list gets a filter and its first row is chosen.
void Elige(ScopedDialogs& d, const QString& filtro, const QString& primera) {
    d->ExpectModal([=](QDialog& dialogo) {
        auto& busqueda = dynamic_cast<FrmBusqueda&>(dialogo);
        busqueda.SetFiltro(filtro);
        EXPECT_GE(busqueda.FilasVisibles(), 1);
        EXPECT_EQ(busqueda.TextoCelda(0, 0), primera);
        busqueda.EligeFila(0);
        return static_cast<int>(QDialog::Accepted);
    });
}

// CONSULTAR searches by the field holding the focus. From the description it lists programme
// codes, and choosing 1 loads it. From the column box it needs a table first; F3 triggers the same
// command.
TEST_F(FrmProgramaDemoTest, ConsultarByTheFieldThatHadTheFocus) {
    Campo("Desc").setFocus();
    Elige(dialogos, QString(), QStringLiteral("1"));
    Comando("CONSULTAR");
    EXPECT_EQ(Campo("Codigo").Text(), QStringLiteral("1"));
    EXPECT_TRUE(forma->EsProgramaCargado());
    EXPECT_EQ(forma->MSFlexGrid1->Rows(), 7);

    Campo("Tabla").SetText(QString());
    Campo("Campo").setFocus();
    dialogos->ExpectMsgBox(vbOK, QStringLiteral("Debe Seleccionar una Tabla"));
    Pulsa(Qt::Key_F3);
    EXPECT_EQ(Ultimo().style, vbInformation);

    Campo("Tabla").setFocus();
    Elige(dialogos, QStringLiteral("aceite"), QStringLiteral("V_TA_TIPOACEITES"));
    Comando("CONSULTAR");
    EXPECT_EQ(Campo("Tabla").Text(), QStringLiteral("V_TA_TIPOACEITES"));

    Campo("Campo").setFocus();
    Elige(dialogos, QStringLiteral("desc"), QStringLiteral("DESCRIPCION"));
    Comando("CONSULTAR");
    EXPECT_EQ(Campo("Campo").Text(), QStringLiteral("DESCRIPCION"));

    // The value field and the grid's cells have no lookup.
    Campo("Valor").setFocus();
    // No search dialog is scripted for the value box or a grid cell. AllAnswered then confirms
    // that every scripted box and dialog was used.
    Comando("CONSULTAR");
    Celda(1, 3, QStringLiteral("x"));
    Comando("CONSULTAR");
    EXPECT_TRUE(dialogos->AllAnswered());
}

// The header boxes stop at their column's length (100) however the text
// comes in, a character going in whole or not at all; GRABAR stores what the
// box shows, read back from the file.
enum class Llegada { Tecleado, Pegado, Metodo };

// One way for text to reach a header box. The expected text is the existing x's followed by the
// first quedan units of llega.
struct CasoCabecera {
    const char* campo;    // the box (DataField)
    int antes;            // its text before: that many "x", the caret at the end
    // How the text arrives: one key event per character, a paste, or a commit from an input
    // method.
    Llegada via;          //
    const char* llega;    // UTF-8
    const char* columna;  // where the save writes it
    int quedan;           // of "llega", the UTF-16 units the box keeps
};

// Lets gtest print a case as the box, the count of existing x's, the UTF-16 length of the incoming
// text and the arrival kind.
void PrintTo(const CasoCabecera& c, std::ostream* os) {
    *os << c.campo << " " << c.antes << "+" << QString::fromUtf8(c.llega).size() << " via "
        << static_cast<int>(c.via);
}

class CabeceraAlLimite : public FrmProgramaTest, public ::testing::WithParamInterface<CasoCabecera> {};

TEST_P(CabeceraAlLimite, TakesWholeCharactersUpToItsColumnAndStoresWhatItShows) {
    const CasoCabecera& c = GetParam();
    Comando("NUEVO");
    Campo("Desc").SetText(QStringLiteral("Compresores"));
    Condicion(QStringLiteral("V_TA_TIPOACEITES"), QStringLiteral("CODIGO"), QStringLiteral("0001"));
    // A step is needed, or GRABAR would stop at the no-steps box.
    Celda(1, 3, QStringLiteral("MP"));
    CampoTexto& caja = Campo(c.campo);
    caja.setFocus();
    caja.SetText(QString(c.antes, u'x'));
    // The caret is put at the end, so the incoming text is appended after the x's.
    caja.SetSelStart(c.antes);
    const QString llega = QString::fromUtf8(c.llega);
    QWidget* foco = QApplication::focusWidget();
    ASSERT_EQ(foco, &caja);
    switch (c.via) {
        case Llegada::Tecleado:
            // Each character as one key, an emoji too.
            {
                // Splits the text on grapheme boundaries so that each user-visible character is
                // sent as one key event carrying its full text.
                QTextBoundaryFinder caracteres(QTextBoundaryFinder::Grapheme, llega);
                for (qsizetype desde = 0, hasta; (hasta = caracteres.toNextBoundary()) > 0; desde = hasta)
                    for (QTest::KeyAction k : {QTest::Press, QTest::Release})
                        QTest::sendKeyEvent(k, foco, Qt::Key_unknown, llega.mid(desde, hasta - desde),
                                            Qt::NoModifier);
                break;
            }
        case Llegada::Pegado:
            QGuiApplication::clipboard()->setText(llega);
            for (QTest::KeyAction k : {QTest::Press, QTest::Release})
                QTest::sendKeyEvent(k, foco, Qt::Key_V, QString(QChar(22)), Qt::ControlModifier);
            break;
        case Llegada::Metodo: {
            // Only a commit string, with no preedit, so the text goes into the box in one step.
            QInputMethodEvent compuesto;
            compuesto.setCommitString(llega);
            QApplication::sendEvent(foco, &compuesto);
            break;
        }
    }
    // For example, with 95 x's and 105 y's pasted, quedan is 5, and the box holds 95 + 5 = 100
    // units.
    const QString esperado = QString(c.antes, u'x') + llega.left(c.quedan);
    EXPECT_EQ(caja.Text(), esperado);
    // F10 saves. No box may appear, and the stored column must equal what the box showed.
    Pulsa(Qt::Key_F10);
    EXPECT_TRUE(dialogos->Shown().empty()) << Ultimo().text.toStdString();
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(
        QStringLiteral("SELECT %1 FROM MA_PROGRAMACION_MANTENIMIENTO WHERE Codigo = 1").arg(c.columna), rs);
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(rs->Fields(0).Text(), esperado);
}

// 105 characters, five more than the 100 the columns hold.
const std::string kCientoCinco(105, 'y');

// With 98 x's the typed character keeps both its units and fills the box to 100, while at 99 it is
// refused. Pasted "ab" plus that character after 97 x's keeps only "ab", leaving 99. The committed
// text at 99 keeps nothing, although one unit is still free.
INSTANTIATE_TEST_SUITE_P(
    Tabla, CabeceraAlLimite,
    ::testing::Values(CasoCabecera{"Desc", 0, Llegada::Tecleado, kCientoCinco.c_str(), "Descripcion", 100},
                      CasoCabecera{"Desc", 0, Llegada::Pegado, kCientoCinco.c_str(), "Descripcion", 100},
                      CasoCabecera{"Desc", 99, Llegada::Tecleado, "\xF0\x9F\x98\x80", "Descripcion", 0},
                      CasoCabecera{"Desc", 98, Llegada::Tecleado, "\xF0\x9F\x98\x80", "Descripcion", 2},
                      CasoCabecera{"Desc", 97, Llegada::Pegado, "ab\xF0\x9F\x98\x80", "Descripcion", 2},
                      CasoCabecera{"Desc", 99, Llegada::Metodo, "e\xCC\x81", "Descripcion", 0},
                      CasoCabecera{"Valor", 95, Llegada::Pegado, kCientoCinco.c_str(), "Valor", 5},
                      CasoCabecera{"Valor", 99, Llegada::Metodo, "\xF0\x9F\x98\x80", "Valor", 0}));

// The condition's table and column boxes stop at their columns too.
TEST_F(FrmProgramaTest, TableAndColumnBoxesStopAtTheirColumns) {
    for (const char* campo : {"Tabla", "Campo"}) {
        CampoTexto& caja = Campo(campo);
        caja.setFocus();
        caja.SetText(QString(99, u'x'));
        caja.SetSelStart(99);
        Escribe(QStringLiteral("ab"));
        EXPECT_EQ(caja.Text(), QString(99, u'x') + u'a') << campo;
    }
}

// CERRAR hides the form.
TEST_F(FrmProgramaTest, CerrarClosesTheForm) {
    Comando("CERRAR");
    EXPECT_FALSE(forma->isVisible());
}

}  // namespace
}  // namespace qz::test
