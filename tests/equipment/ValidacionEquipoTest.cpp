// The field checks of the equipment form, driven as the user does: a value
// typed into a box and Enter.
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "EquiposFixture.h"
#include "common/Teclado.h"
#include "platform/controls/FrmBusqueda.h"
#include "platform/controls/SSTab.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/Dialogs.h"
#include "startup/ErrorLog.h"

namespace qz::test {
namespace {

// Runs the query and returns its first column of the first row as an int, so it suits a COUNT(*):
// for example, the count of rows with Codigo 'NUEVO-9' stays 0 while only the form knows that
// equipment.
int Filas(const QString& sql) {
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(sql, rs);
    return rs->Fields(0).Value().toInt();
}

// Drives the equipment form as a user would. It types into boxes by their data field and reads the
// stored programme back from the database, so each check can be compared with what the form shows.
class ValidacionEquipoTest : public EquiposTest {
protected:
    // Types the value into the box of that column and presses Enter.
    void Escribe(const char* dataField, const QString& valor) {
        CampoTexto& campo = Campo(dataField);
        campo.setFocus();
        // The box is emptied first, so the typed keys make up the whole value instead of being
        // added to the old text.
        campo.SetText(QString());
        QTest::keyClicks(&campo, valor);
        QTest::keyClick(&campo, Qt::Key_Return);
    }
    QString Programa(const QString& codigo) {
        // Looks up IdMantenimiento in the row whose Codigo matches. The tests expect "" while that
        // column is NULL.
        return gConexion().ObtieneDescripcion("V_MA_MANTENIMIENTOS", codigo, "IdMantenimiento", "Codigo");
    }
};

TEST_F(ValidacionEquipoTest, ABlankCodeFailsAndKeepsTheFocus) {
    Carga();
    // The box is queued before the call that raises it, so its answer is ready when it appears.
    dialogos->ExpectMsgBox(vbOK, QString::fromUtf8(" Debe informar el Código!"));
    Llama("");
    EXPECT_TRUE(forma->HayErrorActivo());
    EXPECT_EQ(dialogos->Shown().back().title, "Aviso al operador...");
    EXPECT_EQ(dialogos->Shown().back().style, vbInformation);
    EXPECT_TRUE(Campo("Codigo").hasFocus());
    // A refused code leaves the form in neither the new nor the modified state.
    EXPECT_FALSE(forma->EsNuevoRegistro() || forma->EsRegistroModificado());
}

TEST_F(ValidacionEquipoTest, StoredCodeEnablesPeriodicityAndANewOneClearsTheDetail) {
    Carga();
    // A code that is stored puts the form in the modified state. Periodicity is enabled and the
    // stored model "GA 30" is shown.
    Llama("CMP-001");
    EXPECT_TRUE(forma->EsRegistroModificado());
    EXPECT_FALSE(forma->EsNuevoRegistro());
    EXPECT_TRUE(forma->cmdPeriodicidad->isEnabled());
    EXPECT_EQ(Campo("Modelo").Text(), "GA 30");
    // An unknown code switches to the new state, disables periodicity and empties the detail.
    Llama("NUEVO-1");
    EXPECT_TRUE(forma->EsNuevoRegistro());
    EXPECT_FALSE(forma->cmdPeriodicidad->isEnabled());
    EXPECT_EQ(Campo("Modelo").Text(), "");
    // Kept values become those of the new equipment.
    Llama("CMP-001");
    // With chkValores checked, the next new code keeps CMP-001's model and leaves the box
    // editable.
    forma->chkValores->setChecked(true);
    Llama("NUEVO-2");
    EXPECT_TRUE(forma->EsNuevoRegistro());
    EXPECT_EQ(Campo("Modelo").Text(), "GA 30");
    EXPECT_TRUE(Campo("Modelo").isEnabled());
}

TEST_F(ValidacionEquipoTest, EachCodeTableBoxShowsItsDescriptionOrItsMessage) {
    // Each row names the box, the typed value, the expected message, the index into lblDesc and
    // the caption expected there.
    struct Caso {
        const char* campo;
        QString valor;
        QString mensaje;  // empty: passes
        int etiqueta;
        QString rotulo;
    };
    const Caso casos[] = {
        {"IdTipo", "0001", "", 0, "Atlas Compresores"},
        {"IdTipo", "9999", " Codigo de Marca Inexistente!", 0, ""},
        {"IdTipo", "", "", 0, ""},
        {"IdFamilia", "0001", "", 1, "Compresores"},
        {"IdFamilia", "9999", " Codigo de Familia Inexistente!", 1, ""},
        {"IdFamilia", "", "", 1, ""},
        {"Aceite", "0002", "", 2, "Mineral ISO VG 46"},
        {"Aceite", "9999", " Codigo de Aceite Inexistente!", 2, "..."},
        {"IdMantenimiento", "1", "", 3, "Compresores a tornillo"},
        {"IdMantenimiento", "77", QString::fromUtf8(" Codigo de Programación inexistente!"), 3, "..."},
        {"IdMantenimiento", "", "", 3, "..."},
    };
    // Every row runs on the same loaded record, in order, so each starts from the previous row's
    // state. The blank IdMantenimiento row follows the refused "77" and still expects "...". A
    // blank IdTipo or IdFamilia clears its caption to "" instead.
    Carga();
    Llama("CMP-001");
    for (const Caso& c : casos) {
        // A failure then reports which box and value it came from, e.g. "IdTipo 9999".
        SCOPED_TRACE(QString("%1 %2").arg(c.campo, c.valor).toStdString());
        // Only rows that must fail queue a box.
        if (!c.mensaje.isEmpty()) dialogos->ExpectMsgBox(vbOK, c.mensaje);
        Escribe(c.campo, c.valor);
        // The error flag must be set exactly when a message is expected, and cleared again by the
        // next passing row.
        EXPECT_EQ(forma->HayErrorActivo(), !c.mensaje.isEmpty());
        EXPECT_EQ(forma->lblDesc[c.etiqueta]->text(), c.rotulo);
        if (!c.mensaje.isEmpty()) {
            EXPECT_TRUE(Campo(c.campo).hasFocus());
        }
    }
}

TEST_F(ValidacionEquipoTest, CustomerLabelsPassForUnknownAndBlankCodes) {
    Carga();
    Llama("CMP-001");
    const struct {
        QString valor;
        QString rotulo;
    } casos[] = {{"000002", "Agropecuaria del Sur S.R.L."}, {"999999", ""}, {"", ".."}};
    for (const auto& c : casos) {
        Escribe("CUENTA", c.valor);
        EXPECT_FALSE(forma->HayErrorActivo());
        EXPECT_EQ(forma->LblCuenta->text(), c.rotulo);
        // Both customer labels must always carry the same text.
        EXPECT_EQ(forma->LblCuenta2->text(), c.rotulo);
    }
}

TEST_F(ValidacionEquipoTest, APlateOfAnotherEquipmentWarnsOnlyAndItsOwnDoesNot) {
    Carga();
    Llama("CMP-001");
    Escribe("Matricula", "INT-0457");
    // The box is queued only after the first plate, so typing INT-0457 must raise no box at all.
    dialogos->ExpectMsgBox(vbOK, "El dato ingresado ya existe!!!");
    Escribe("Matricula", "INT-0458");
    EXPECT_EQ(dialogos->Shown().back().title, "Aviso al Operador");
    // The duplicate plate only warns: the box's title differs from the refusal title used
    // elsewhere, and no error stays active.
    EXPECT_FALSE(forma->HayErrorActivo());
    // An apostrophe is a plain character of the value.
    Escribe("Serie", "O'Brien");
    EXPECT_FALSE(forma->HayErrorActivo());
}

TEST_F(ValidacionEquipoTest, TheOilOfferUpdatesAStoredEquipmentAtOnce) {
    Carga();
    Llama("GEN-001");
    // The stored programme is cleared after loading, so the offer has an empty column to fill, and
    // its write can be seen in the database.
    gConexion().EjecutarSQL("UPDATE V_MA_MANTENIMIENTOS SET IdMantenimiento = NULL WHERE Codigo = 'GEN-001'");
    dialogos->ExpectMsgBox(vbYes, QString::fromUtf8("¿Desea asignarlo al equipo?"));
    Escribe("Aceite", "0001");
    EXPECT_EQ(dialogos->Shown().back().title, "Aviso al Operador");
    // The style combines its flags by bitwise or: the information icon, Yes/No buttons and the
    // first button as default.
    EXPECT_EQ(dialogos->Shown().back().style, vbInformation | vbYesNo | vbDefaultButton1);
    // Answering Yes writes programme 1 to the stored row at once. It also fills the box and shows
    // its description in label 3.
    EXPECT_EQ(Programa("GEN-001"), "1");
    EXPECT_EQ(Campo("IdMantenimiento").Text(), "1");
    EXPECT_EQ(forma->lblDesc[3]->text(), "Compresores a tornillo");
    EXPECT_FALSE(forma->HayErrorActivo());
}

TEST_F(ValidacionEquipoTest, TheOfferOnANewEquipmentOnlyFillsTheBox) {
    Carga();
    Llama("NUEVO-9");
    // Answering Yes on a code that is not stored fills the box. The row count below proves that
    // nothing was written.
    dialogos->ExpectMsgBox(vbYes);
    Escribe("Aceite", "0001");
    EXPECT_EQ(Campo("IdMantenimiento").Text(), "1");
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'NUEVO-9'"), 0);
    // The same oil type again: the question was answered for it, so it is not put again.
    Campo("IdMantenimiento").SetText(QString());
    Escribe("Aceite", "0001");
    EXPECT_EQ(Campo("IdMantenimiento").Text(), "");
    // Only the first offer was ever shown.
    EXPECT_EQ(dialogos->Shown().size(), 1u);
}

// The programme is given only by an update that was stored: a refused one, or
// a failure the connection's error list does not hold, leaves the box as it
// was and goes to the error log under the offer's routine.
class OfertaFallidaTest : public ValidacionEquipoTest, public ::testing::WithParamInterface<bool> {};

TEST_P(OfertaFallidaTest, LeavesTheBoxEmptyAndIsLogged) {
    // With true, the statement trace throws a connection error; with false, a database trigger
    // aborts the update. Both must leave the box, the label and the stored column as they were.
    const bool fueraDeLaLista = GetParam();
    const QString mensaje = fueraDeLaLista ? "sin respuesta del servidor" : "programa rechazado";
    // The programme is cleared before Carga, so the form loads GEN-001 with an empty box, as
    // asserted below.
    gConexion().EjecutarSQL("UPDATE V_MA_MANTENIMIENTOS SET IdMantenimiento = NULL WHERE Codigo = 'GEN-001'");
    Carga();
    Llama("GEN-001");
    ASSERT_EQ(Campo("IdMantenimiento").Text(), "");
    // The caption is kept to show that the failure does not change it.
    const QString rotulo = forma->lblDesc[3]->text();
    if (fueraDeLaLista) {
        // Only the UPDATE of IdMantenimiento throws; the other statements run as usual.
        gConexion().Conexion()->SetStatementTrace([](const QString& sql) {
            if (sql.startsWith("UPDATE V_MA_MANTENIMIENTOS SET IDMANTENIMIENTO"))
                throw VbError(-2147467259, "sin respuesta del servidor", "Conexion");
        });
    } else {
        // RAISE(ABORT) fails the UPDATE with the text 'programa rechazado', which is the message
        // the box must show.
        gConexion().Conexion()->ExecuteParams(
            "CREATE TRIGGER SinPrograma BEFORE UPDATE OF IdMantenimiento ON V_MA_MANTENIMIENTOS "
            "BEGIN SELECT RAISE(ABORT, 'programa rechazado'); END",
            {});
    }
    // The error log is removed so that what is read below comes from this run only.
    QFile::remove(RutaQzErr());
    dialogos->ExpectMsgBox(vbYes, QString::fromUtf8("¿Desea asignarlo al equipo?"));
    // Two boxes are queued in order: the offer answered Yes, then the error box acknowledged with
    // OK.
    dialogos->ExpectMsgBox(vbOK, mensaje);
    Escribe("Aceite", "0001");
    // The hook is reset with an empty function so that later statements run normally.
    gConexion().Conexion()->SetStatementTrace({});
    EXPECT_TRUE(dialogos->AllAnswered());
    EXPECT_EQ(dialogos->Shown().back().style, vbOKOnly);
    EXPECT_EQ(Campo("IdMantenimiento").Text(), "");
    EXPECT_EQ(forma->lblDesc[3]->text(), rotulo);
    EXPECT_EQ(Programa("GEN-001"), "");
    QFile log(RutaQzErr());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString linea = QString::fromUtf8(log.readAll());
    // The log must name the offer's routine and carry the failure's own text.
    EXPECT_TRUE(linea.contains("Rutina: - OfreceProgramaAceite Mensaje Ha ocurrido el Siguiente Error ("))
        << linea.toStdString();
    EXPECT_TRUE(linea.contains(mensaje)) << linea.toStdString();
}

// Bool() runs the test twice, once for each kind of failure.
INSTANTIATE_TEST_SUITE_P(Fallos, OfertaFallidaTest, ::testing::Bool());

TEST_F(ValidacionEquipoTest, DuringASaveNoOfferAndPlateOrSerialIsRequired) {
    Carga();
    Llama("CMP-001");
    Campo("Modelo").SetText("cambiado");
    // The save flag is set before the boxes are emptied, so Datosvalidos checks the form as it
    // does within a save.
    forma->SetGrabando(true);
    Campo("Matricula").SetText(QString());
    Campo("Serie").SetText(QString());
    dialogos->ExpectMsgBox(vbOK, QString::fromUtf8(" Debe informar la Matrícula o el número de Serie "));
    // With both plate and serial blank, validation fails with the single required-field box.
    EXPECT_FALSE(forma->Datosvalidos());
    // The code was fetched again without redrawing the form.
    EXPECT_EQ(Campo("Modelo").Text(), "cambiado");
    Campo("Serie").SetText("S-1");
    // One of the two is enough: a serial alone passes.
    EXPECT_TRUE(forma->Datosvalidos());
    // The data sheet's blank customer filter, checked after the customer box,
    // leaves the record's customer in both labels.
    EXPECT_EQ(forma->LblCuenta->text(), "Transportes del Norte S.A.");
    EXPECT_EQ(forma->LblCuenta2->text(), "Transportes del Norte S.A.");
}

TEST_F(ValidacionEquipoTest, AFailingQueryCountsAsAFailedCheck) {
    Carga();
    Llama("CMP-001");
    // Dropping the family table makes the lookup query fail. The check must then report an error
    // with some non-empty text, not pass.
    gConexion().EjecutarSQL("DROP TABLE V_TA_FAMILIAS");
    dialogos->ExpectMsgBox(vbOK);
    Escribe("IdFamilia", "0001");
    EXPECT_TRUE(forma->HayErrorActivo());
    EXPECT_FALSE(dialogos->Shown().back().text.isEmpty());
}

// A message box raised by Enter in a box takes the window's focus; once it is
// answered the focus goes on from that box, and the same value asks no more.
struct CasoAviso {
    // Code of the equipment to load.
    const char* equipo;
    // Data field of the box that raises the message.
    const char* campo;
    // The text typed into the box.
    const char* valor;
    // The expected message, as UTF-8.
    const char* texto;
    // The button the message box returns.
    int respuesta;
};

class AvisoDeCampo : public ValidacionEquipoTest, public ::testing::WithParamInterface<CasoAviso> {};

TEST_P(AvisoDeCampo, EnterAfterTheMessageMovesOnAndTheSameValueAsksNoMore) {
    const CasoAviso& c = GetParam();
    Carga();
    Llama(QString::fromLatin1(c.equipo));
    // Page 0 is brought to front, because a hidden widget cannot take the focus.
    forma->SSTab1->setTab(0);
    // The fake message box takes the window's focus as a real one would, which is what makes the
    // focus hand-back matter.
    dialogos->TakeFocusLikeAWindow();
    dialogos->ExpectMsgBox(c.respuesta, QString::fromUtf8(c.texto));
    CampoTexto& campo = Campo(c.campo);
    campo.setFocus();
    // Pulsa is given no widget, so the box must already hold the focus before the keys are sent.
    ASSERT_EQ(QApplication::focusWidget(), &campo);
    campo.SetText(QString());
    QTest::keyClicks(&campo, QString::fromLatin1(c.valor));
    Pulsa(Qt::Key_Return);
    QApplication::setActiveWindow(forma);  // the window manager gives the window back
    ASSERT_TRUE(dialogos->AllAnswered());
    QWidget* siguiente = QApplication::focusWidget();
    // After the answer, the focus must have left the box and landed on another text box.
    EXPECT_NE(siguiente, &campo);
    EXPECT_NE(qobject_cast<CampoTexto*>(siguiente), nullptr);
    // The count is kept, so the second Enter can be shown to raise no further box.
    const size_t vistos = dialogos->Shown().size();
    campo.setFocus();
    Pulsa(Qt::Key_Return);
    EXPECT_EQ(dialogos->Shown().size(), vistos);
    // The unchanged value moves the focus on to the same next box, without asking again.
    EXPECT_EQ(QApplication::focusWidget(), siguiente);
    EXPECT_EQ(campo.Text(), QString::fromLatin1(c.valor));
}

INSTANTIATE_TEST_SUITE_P(
    Equipos, AvisoDeCampo,
    ::testing::Values(CasoAviso{"NUEVO-9", "Aceite", "0001", "¿Desea asignarlo al equipo?", vbNo},
                      CasoAviso{"NUEVO-9", "Aceite", "0001", "¿Desea asignarlo al equipo?", vbYes},
                      CasoAviso{"CMP-001", "Matricula", "INT-0458", "El dato ingresado ya existe!!!", vbOK}));

// A save refused for a box other than the one the user is in: the message box
// takes the window's focus, the check sends the focus to the refused box, and
// once the window is back only that box shows the focus colour; CANCELAR then
// leaves only the code box in it.
struct CasoRechazo {
    // Data field of the box given a value the save refuses.
    const char* campo;
    // The value typed into it.
    const char* valor;
    // The refusal message expected, as UTF-8.
    const char* mensaje;
};

// Google Test uses this to name the parameter in its output; only the box's field is printed.
void PrintTo(const CasoRechazo& caso, std::ostream* os) {
    *os << caso.campo;
}

class ColorFocoEquipoTest : public ValidacionEquipoTest, public ::testing::WithParamInterface<CasoRechazo> {
protected:
    // Collects the data field of each box whose background is 0xFFFF00, the colour this test takes
    // as the focus colour.
    std::vector<QString> ConColorDeFoco() const {
        std::vector<QString> cajas;
        for (CampoTexto* c : forma->TxtFields->Elementos())
            if (c->BackColor() == 0xFFFF00) cajas.push_back(c->DataField);
        return cajas;
    }
};

TEST_P(ColorFocoEquipoTest, OneBoxShowsTheFocusColourAfterARefusedSaveAndAfterCancel) {
    const CasoRechazo& c = GetParam();
    Carga();
    Llama("CMP-001");
    forma->SSTab1->setTab(0);
    CampoTexto& rechazada = Campo(c.campo);
    rechazada.setFocus();
    rechazada.SetText(QString());
    // The bad value is typed without Enter, so it is first checked by the save.
    QTest::keyClicks(&rechazada, QString::fromLatin1(c.valor));
    // The focus is moved to another box, so the refusal concerns a box the user is not in;
    // Matricula alone is coloured.
    Campo("Matricula").setFocus();
    ASSERT_EQ(ConColorDeFoco(), std::vector<QString>{"Matricula"});
    dialogos->TakeFocusLikeAWindow();
    dialogos->ExpectMsgBox(vbOK, QString::fromUtf8(c.mensaje));
    // F10 saves; the refusal must send the focus back to the refused box.
    Pulsa(Qt::Key_F10);
    QApplication::setActiveWindow(forma);  // the window manager gives the window back
    ASSERT_TRUE(dialogos->AllAnswered());
    EXPECT_EQ(QApplication::focusWidget(), &rechazada);
    EXPECT_EQ(ConColorDeFoco(), std::vector<QString>{rechazada.DataField});
    // F12 must leave the code box alone holding both the focus and the colour.
    Pulsa(Qt::Key_F12);
    EXPECT_EQ(QApplication::focusWidget(), &Campo("Codigo"));
    EXPECT_EQ(ConColorDeFoco(), std::vector<QString>{"Codigo"});
}

INSTANTIATE_TEST_SUITE_P(Rechazos, ColorFocoEquipoTest,
                         ::testing::Values(CasoRechazo{"IdTipo", "9999", " Codigo de Marca Inexistente!"},
                                           CasoRechazo{
                                               "FHCOMPRA", "31/02/2024",
                                               " La fecha informada en \"Fecha Alta\" no es válida!"}));

TEST_F(ValidacionEquipoTest, F3InALookupBoxReachedWithEnterOpensItsLookup) {
    Carga();
    Llama("NUEVO-9");
    forma->SSTab1->setTab(0);
    // Enter from Ubicacion moves on to IdTipo, so the lookup box is reached with Enter and not by
    // setFocus.
    CampoTexto& ubicacion = Campo("Ubicacion");  // no lookup; the brand box follows it
    ASSERT_TRUE(ubicacion.isVisible());
    ubicacion.setFocus();
    Pulsa(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), &Campo("IdTipo"));
    bool abierta = false;
    // The handler records whether the modal dialog is the lookup, and closes it with Rejected so
    // that nothing is chosen.
    dialogos->ExpectModal([&abierta](QDialog& d) {
        abierta = dynamic_cast<FrmBusqueda*>(&d) != nullptr;
        return static_cast<int>(QDialog::Rejected);
    });
    Pulsa(Qt::Key_F3);
    EXPECT_TRUE(dialogos->AllAnswered());
    EXPECT_TRUE(abierta);
}

}  // namespace
}  // namespace qz::test
