// The save of the equipment form: rows written through its record set.
#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QToolButton>

#include "EquiposFixture.h"
#include "common/Teclado.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/ListView.h"
#include "platform/controls/PictureBox.h"
#include "platform/data/Clock.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsImagen.h"
#include "platform/services/Dialogs.h"

namespace qz::test {
namespace {

const QDateTime kAhora(QDate(2025, 6, 30), QTime(10, 15, 0));

class GrabacionEquipoTest : public EquiposTest {
protected:
    GrabacionEquipoTest() {
        SetClock([] { return kAhora; });
    }
    ~GrabacionEquipoTest() override { SetClock({}); }
    QVariant Valor(const QString& codigo, const QString& columna) {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(
            QString("SELECT %1 FROM V_MA_MANTENIMIENTOS WHERE Codigo = '%2'").arg(columna, codigo), rs);
        return rs->EOF_() ? QVariant(QStringLiteral("<sin fila>")) : rs->Fields(0).Value();
    }
    // A statement of another station, on a connection of its own.
    void OtroPuesto(const char* sql) {
        auto otro = ado::Connection::OpenSqlite(db.folder.File(QStringLiteral("TEST.db")));
        otro->Execute(QString::fromUtf8(sql));
    }
    void Grabar() { QTest::mouseClick(forma->UtilVek1->Boton(QStringLiteral("GRABAR")), Qt::LeftButton); }
    void ValorPersonalizado(const QString& nombre, const QString& valor) {
        forma->MSFlexGrid1->SetCols(2);
        forma->MSFlexGrid1->SetRows(2);
        forma->MSFlexGrid1->SetTextMatrix(1, 0, nombre);
        forma->MSFlexGrid1->SetTextMatrix(1, 1, valor);
    }
};

TEST_F(GrabacionEquipoTest, ANewCodeInsertsEveryBoxColumnFilesPhotoAndUserValues) {
    gConexion().EjecutarSQL("ALTER TABLE V_MA_MANTENIMIENTOS ADD P_COLOR NVARCHAR(20) NULL");
    Carga();
    Llama("EQ-NUEVO");
    ASSERT_TRUE(forma->EsNuevoRegistro());
    const QList<std::pair<const char*, QString>> cajas{
        {"Matricula", "M'01"},      {"Serie", "S'02"}, {"Modelo", "X1"},
        {"FHCOMPRA", "01/02/2024"}, {"CANTIDAD", "3"}, {"CUENTA", " 000002 "},
        {"IdFamilia", "0001"},      {"Aceite", "0'2"}, {"CUENTA2", "000001"}};
    for (const auto& [campo, valor] : cajas) Campo(campo).SetText(valor);
    forma->LvwArchivos->AddItem(QString(), "A");
    forma->LvwArchivos->AddItem(QString(), "B");
    QImage cuadro(2, 2, QImage::Format_RGB32);
    cuadro.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    cuadro.save(&buffer, "PNG");
    forma->Picture1->setPicture(ClsImagen().CampoAImagen(png));
    ValorPersonalizado("COLOR", "Rojo");
    forma->ChkGarantia->setChecked(true);
    forma->ChkMantSuspendido->setChecked(true);
    forma->GrabaEquipo();
    EXPECT_FALSE(forma->HayErrorActivo());
    EXPECT_EQ(Valor("EQ-NUEVO", "Matricula").toString(), "M'01");
    EXPECT_EQ(Valor("EQ-NUEVO", "Serie").toString(), "S'02");
    EXPECT_EQ(Valor("EQ-NUEVO", "Aceite").toString(), "0'2");
    EXPECT_EQ(Valor("EQ-NUEVO", "FHCOMPRA").toDate(), QDate(2024, 2, 1));
    EXPECT_EQ(Valor("EQ-NUEVO", "CANTIDAD").toDouble(), 3.0);
    EXPECT_EQ(Valor("EQ-NUEVO", "CUENTA").toString(), "000002");
    EXPECT_TRUE(Valor("EQ-NUEVO", "FhUltimoMantenimiento").isNull());
    EXPECT_EQ(Valor("EQ-NUEVO", "Archivos").toString(), "A; B");
    EXPECT_EQ(Valor("EQ-NUEVO", "Imagen").toByteArray(), png);
    EXPECT_EQ(Valor("EQ-NUEVO", "P_COLOR").toString(), "Rojo");
    EXPECT_EQ(Valor("EQ-NUEVO", "Garantia").toInt(), 1);
    EXPECT_EQ(Valor("EQ-NUEVO", "FhSuspendido").toDateTime(), kAhora);
    EXPECT_EQ(forma->Registro()->State(), ado::adStateClosed);
}

TEST_F(GrabacionEquipoTest, AnUpdateWritesTheBoxesAndBlanksStoreEmptyOrNull) {
    gConexion().EjecutarSQL("ALTER TABLE V_MA_MANTENIMIENTOS ADD P_COLOR NVARCHAR(20) NULL");
    gConexion().EjecutarSQL("UPDATE V_MA_MANTENIMIENTOS SET P_COLOR = 'Azul' WHERE Codigo = 'CMP-001'");
    Carga();
    Llama("CMP-001");
    Campo("Modelo").SetText("GA 31");
    Campo("CUENTA").SetText(QString());
    Campo("FhUltimoMantenimiento").SetText(QString());
    forma->Picture1->Cls();
    forma->LvwArchivos->ClearItems();
    forma->ChkGarantia->setChecked(false);
    ValorPersonalizado("COLOR", QString());
    const char* numeros[] = {"HsSemanales", "HsMantenimiento", "HsActuales", "CANTIDAD"};
    for (const char* numero : numeros) Campo(numero).SetText(" ");
    forma->GrabaEquipo();
    EXPECT_FALSE(forma->HayErrorActivo());
    for (const char* numero : numeros) EXPECT_TRUE(Valor("CMP-001", numero).isNull()) << numero;
    EXPECT_EQ(Valor("CMP-001", "Modelo").toString(), "GA 31");
    EXPECT_EQ(Valor("CMP-001", "CUENTA").toString(), "");
    EXPECT_FALSE(Valor("CMP-001", "CUENTA").isNull());
    EXPECT_TRUE(Valor("CMP-001", "FhUltimoMantenimiento").isNull());
    EXPECT_TRUE(Valor("CMP-001", "Imagen").isNull());
    EXPECT_EQ(Valor("CMP-001", "Archivos").toString(), "");
    EXPECT_EQ(Valor("CMP-001", "P_COLOR").toString(), "Azul");
    EXPECT_EQ(Valor("CMP-001", "Garantia").toInt(), 0);
}

// A user value goes into its text column as typed: digits are not widened
// like a code of the record's boxes.
TEST_F(GrabacionEquipoTest, AUserTextValueOfDigitsIsStoredAsTyped) {
    gConexion().EjecutarSQL("ALTER TABLE V_MA_MANTENIMIENTOS ADD P_INTERNO NVARCHAR(20) NULL");
    Carga();
    Llama("CMP-001");
    ValorPersonalizado("INTERNO", "0123");
    forma->GrabaEquipo();
    EXPECT_FALSE(forma->HayErrorActivo());
    EXPECT_EQ(Valor("CMP-001", "P_INTERNO").toString(), "0123");
}

// A stored picture that the form cannot show stays the equipment's: a save of
// other columns writes back its bytes, not nothing and not the photo of the
// equipment shown before.
TEST_F(GrabacionEquipoTest, APictureTheFormCannotShowIsWrittenBackAsStored) {
    const QByteArray guardada("\x01\x02", 2);
    Carga();
    for (const char* antes : {"GEN-001", "CMP-001"}) {
        SCOPED_TRACE(antes);
        gConexion().EjecutarSQL("UPDATE V_MA_MANTENIMIENTOS SET Imagen = 0x0102 WHERE Codigo = 'CMP-002'");
        Llama(antes);
        Llama("CMP-002");
        EXPECT_TRUE(forma->Picture1->pixmap().isNull());
        Campo("Modelo").SetText(QStringLiteral("GA 33"));
        forma->GrabaEquipo();
        EXPECT_FALSE(forma->HayErrorActivo());
        EXPECT_EQ(Valor("CMP-002", "Imagen").toByteArray(), guardada);
        forma->Inicializa();
    }
}

// Failures no retry can mend, met by GRABAR of a changed model: another
// station recorded a maintenance on the equipment meanwhile (a row changed by
// another user), or the database file was moved away. One box with "Aceptar"
// alone says what happened and what to do, whatever the service answers; the
// model typed stays on screen and nothing is written: the newer values stay.
struct SinReintento {
    const char* nombre;
    int icono;
    const char* texto;  // part of the box's text
};

class SinReintentoEquipo : public GrabacionEquipoTest, public ::testing::WithParamInterface<SinReintento> {};

TEST_P(SinReintentoEquipo, GrabarShowsOneBoxWithAceptarAloneAndWritesNothing) {
    Carga();
    Llama("CMP-001");
    if (QString::fromLatin1(GetParam().nombre) == QLatin1String("ArchivoMovido"))
        ASSERT_TRUE(QFile::rename(db.folder.File(QStringLiteral("TEST.db")),
                                  db.folder.File(QStringLiteral("MOVIDA.db"))));
    else
        OtroPuesto(
            "UPDATE V_MA_MANTENIMIENTOS SET HsActuales = 470, FHProximoMantenimiento = '23/12/2025' "
            "WHERE Codigo = 'CMP-001'");
    const QVariant modelo = Valor("CMP-001", "Modelo"), horas = Valor("CMP-001", "HsActuales");
    Campo("Modelo").SetText("GA 31");
    dialogos->ExpectMsgBox(vbRetry, QString::fromUtf8(GetParam().texto));  // a retry is not on offer
    Grabar();
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_EQ(dialogos->Shown()[0].style, GetParam().icono | vbOKOnly);
    EXPECT_EQ(dialogos->Shown()[0].title, QStringLiteral("Aviso al Operador"));
    EXPECT_TRUE(forma->HayErrorActivo());
    EXPECT_EQ(Campo("Codigo").Text(), "CMP-001");
    EXPECT_EQ(Campo("Modelo").Text(), "GA 31");
    EXPECT_EQ(Valor("CMP-001", "Modelo"), modelo);
    EXPECT_EQ(Valor("CMP-001", "HsActuales"), horas);
}

INSTANTIATE_TEST_SUITE_P(Causas, SinReintentoEquipo,
                         ::testing::Values(SinReintento{"FilaCambiada", vbExclamation,
                                                        "Vuelva a llamar el registro"},
                                           SinReintento{"ArchivoMovido", vbCritical,
                                                        "TEST.db\" ya no es el archivo que se abrió"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// GRABAR compares with the equipment as the form showed it, not with the row
// fetched again by its code check: the newer hours stay, each GRABAR shows one
// box, and once called up again the change goes in.
TEST_F(GrabacionEquipoTest, GrabarOverHoursRecordedMeanwhileIsRefusedUntilCalledUpAgain) {
    Carga();
    Llama("CMP-001");
    OtroPuesto(
        "UPDATE V_MA_MANTENIMIENTOS SET HsActuales = 470, FHProximoMantenimiento = '23/12/2025' "
        "WHERE Codigo = 'CMP-001'");
    for (const char* modelo : {"", "GA 31"}) {
        if (*modelo) Campo("Modelo").SetText(modelo);
        dialogos->ExpectMsgBox(vbOK, QString::fromUtf8("otro usuario la modificó"));
        Grabar();
        ASSERT_TRUE(dialogos->AllAnswered()) << modelo;
        EXPECT_TRUE(forma->HayErrorActivo()) << modelo;
        EXPECT_EQ(Valor("CMP-001", "HsActuales").toDouble(), 470.0) << modelo;
        EXPECT_EQ(Valor("CMP-001", "FHProximoMantenimiento").toDate(), QDate(2025, 12, 23)) << modelo;
        EXPECT_EQ(Valor("CMP-001", "Modelo").toString(), "GA 30") << modelo;
    }
    Llama("CMP-001");
    EXPECT_EQ(Campo("HsActuales").Text(), "470");
    Campo("Modelo").SetText("GA 31");
    Grabar();
    EXPECT_EQ(dialogos->Shown().size(), 2u);
    EXPECT_EQ(Valor("CMP-001", "Modelo").toString(), "GA 31");
    EXPECT_EQ(Valor("CMP-001", "HsActuales").toDouble(), 470.0);
}

// A new code that another station stored meanwhile is not taken for the one
// shown: the insert meets the stored row and the duplicate key is told.
TEST_F(GrabacionEquipoTest, GrabarOfANewCodeStoredMeanwhileLeavesTheOtherEquipment) {
    Carga();
    Llama("EQ-DUP");
    ASSERT_TRUE(forma->EsNuevoRegistro());
    Campo("Matricula").SetText("M-1");
    Campo("Modelo").SetText("nuevo");
    OtroPuesto("INSERT INTO V_MA_MANTENIMIENTOS (Codigo, Modelo) VALUES ('EQ-DUP', 'otro')");
    dialogos->ExpectMsgBox(vbOK);
    Grabar();
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_EQ(dialogos->Shown().back().title, "Clave Duplicada");
    EXPECT_EQ(Valor("EQ-DUP", "Modelo").toString(), "otro");
    EXPECT_EQ(Valor("EQ-DUP", "Matricula").toString(), "");
}

// The programme the oil offer stored on the equipment shown is the form's own
// change: the save after it goes through.
TEST_F(GrabacionEquipoTest, TheOilOffersOwnUpdateDoesNotStopTheSave) {
    gConexion().EjecutarSQL("UPDATE V_MA_MANTENIMIENTOS SET IdMantenimiento = NULL WHERE Codigo = 'GEN-001'");
    Carga();
    Llama("GEN-001");
    dialogos->ExpectMsgBox(vbYes, QString::fromUtf8("¿Desea asignarlo al equipo?"));
    CampoTexto& aceite = Campo("Aceite");
    aceite.setFocus();
    aceite.SetText(QString());
    QTest::keyClicks(&aceite, "0001");
    QTest::keyClick(&aceite, Qt::Key_Return);
    ASSERT_EQ(Valor("GEN-001", "IdMantenimiento").toString(), "1");
    Campo("Modelo").SetText("G-2");
    Grabar();
    EXPECT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_FALSE(forma->HayErrorActivo());
    EXPECT_EQ(Valor("GEN-001", "Modelo").toString(), "G-2");
    EXPECT_EQ(Valor("GEN-001", "IdMantenimiento").toString(), "1");
}

TEST_F(GrabacionEquipoTest, TheSuspensionDateByTheTickAndTheStoredState) {
    const QDateTime guardada(QDate(2024, 1, 10), QTime(0, 0));
    const struct {
        bool guardado;
        bool marcado;
        QVariant esperado;
    } casos[] = {
        {true, true, guardada}, {true, false, QVariant()}, {false, true, kAhora}, {false, false, QVariant()}};
    Carga();
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.guardado) + std::to_string(c.marcado));
        gConexion().EjecutarSQL(
            c.guardado ? "UPDATE V_MA_MANTENIMIENTOS SET FhSuspendido = '10/01/2024' WHERE Codigo = 'GEN-001'"
                       : "UPDATE V_MA_MANTENIMIENTOS SET FhSuspendido = NULL WHERE Codigo = 'GEN-001'");
        Llama("GEN-001");
        forma->ChkMantSuspendido->setChecked(c.marcado);
        forma->GrabaEquipo();
        EXPECT_FALSE(forma->HayErrorActivo());
        const QVariant fecha = Valor("GEN-001", "FhSuspendido");
        EXPECT_EQ(fecha.isNull(), c.esperado.isNull());
        if (!c.esperado.isNull()) {
            EXPECT_EQ(fecha.toDateTime(), c.esperado.toDateTime());
        }
        forma->Inicializa();
    }
}

TEST_F(GrabacionEquipoTest, TheDeleteRemovesOnlyTheLoadedEquipmentAndProposesTheNextCode) {
    Carga();
    Llama("CMP-002");
    forma->MarcaBaja();
    forma->GrabaEquipo();
    EXPECT_EQ(Valor("CMP-002", "Codigo").toString(), "<sin fila>");
    EXPECT_EQ(Campo("Codigo").Text(), "1");
    EXPECT_FALSE(Campo("Modelo").isEnabled());
    // After a reset nothing is loaded: nothing is deleted.
    forma->MarcaBaja();
    forma->GrabaEquipo();
    EXPECT_EQ(Valor("CMP-001", "Codigo").toString(), "CMP-001");
    EXPECT_EQ(Valor("GEN-001", "Codigo").toString(), "GEN-001");
}

// The warranty and suspension ticks of the equipment shown (CMP-002 has
// both) are its values: a new equipment called up after it, by F12 or by
// typing its code, starts without them, unless "Mantener valores al Grabar"
// keeps the values (F12 unticks the suspension whatever is kept). A code
// typed over the shown one and saved at once keeps them too. A kept
// suspension tick is stored as a new suspension, of the working date: the new
// row has no date of its own to keep.
struct MarcasSiguiente {
    const char* nombre;
    bool conF12;
    bool mantener;
    bool alGrabar;  // F10 pressed in the code box, the new code typed without Enter
    int garantia;
    bool suspendido;
};

class MarcasDelSiguiente : public GrabacionEquipoTest,
                           public ::testing::WithParamInterface<MarcasSiguiente> {};

TEST_P(MarcasDelSiguiente, ANewEquipmentIsStoredWithTheTicksItShows) {
    const MarcasSiguiente& caso = GetParam();
    Carga();
    forma->chkValores->setChecked(caso.mantener);
    Llama("CMP-002");
    ASSERT_TRUE(forma->ChkGarantia->isChecked());
    ASSERT_TRUE(forma->ChkMantSuspendido->isChecked());
    if (caso.conF12) Pulsa(Qt::Key_F12);
    if (caso.alGrabar) {
        Campo("Matricula").SetText("M-NUEVA");
        Campo("Codigo").setFocus();
        Campo("Codigo").SetText(QString());
        QTest::keyClicks(&Campo("Codigo"), "EQ-NUEVO");
    } else {
        Llama("EQ-NUEVO");
        ASSERT_TRUE(forma->EsNuevoRegistro());
        Campo("Matricula").SetText("M-NUEVA");
        Campo("Matricula").setFocus();
    }
    EXPECT_EQ(forma->ChkGarantia->isChecked(), caso.garantia == 1);
    EXPECT_EQ(forma->ChkMantSuspendido->isChecked(), caso.suspendido);
    Pulsa(Qt::Key_F10);
    EXPECT_FALSE(forma->HayErrorActivo());
    ASSERT_EQ(Valor("EQ-NUEVO", "Matricula").toString(), "M-NUEVA");
    EXPECT_EQ(Valor("EQ-NUEVO", "Garantia").toInt(), caso.garantia);
    const QVariant fecha = Valor("EQ-NUEVO", "FhSuspendido");
    EXPECT_EQ(fecha.isNull(), !caso.suspendido);
    if (caso.suspendido) {
        EXPECT_EQ(fecha.toDateTime(), kAhora);
    }
    EXPECT_EQ(Valor("CMP-002", "Garantia").toInt(), 1);
    EXPECT_EQ(Valor("CMP-002", "FhSuspendido").toDate(), QDate(2024, 3, 15));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, MarcasDelSiguiente,
    ::testing::Values(MarcasSiguiente{"F12", true, false, false, 0, false},
                      MarcasSiguiente{"CodigoNuevo", false, false, false, 0, false},
                      MarcasSiguiente{"F12ManteniendoValores", true, true, false, 1, false},
                      MarcasSiguiente{"CodigoNuevoManteniendoValores", false, true, false, 1, true},
                      MarcasSiguiente{"CodigoNuevoAlGrabar", false, false, true, 1, true}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(GrabacionEquipoTest, AMissingColumnAsksAndIgnoreStillWritesTheRow) {
    Carga();
    Llama("CMP-001");
    Campo("Ubicacion").DataField = "UbicacionX";
    Campo("Modelo").SetText("GA 32");
    dialogos->ExpectMsgBox(vbIgnore, "UbicacionX");
    forma->GrabaEquipo();
    EXPECT_EQ(dialogos->Shown().back().style & vbAbortRetryIgnore, vbAbortRetryIgnore);
    EXPECT_TRUE(forma->HayErrorActivo());
    EXPECT_EQ(Valor("CMP-001", "Modelo").toString(), "GA 32");
}

TEST_F(GrabacionEquipoTest, ADuplicateKeyGivesItsMessageAndCancelsTheUpdate) {
    Carga();
    Llama("EQ-DUP");
    Campo("Modelo").SetText("nuevo");
    gConexion().EjecutarSQL("INSERT INTO V_MA_MANTENIMIENTOS (Codigo, Modelo) VALUES ('EQ-DUP', 'otro')");
    dialogos->ExpectMsgBox(vbOK);
    forma->GrabaEquipo();
    EXPECT_EQ(dialogos->Shown().back().title, "Clave Duplicada");
    EXPECT_TRUE(forma->HayErrorActivo());
    EXPECT_EQ(Valor("EQ-DUP", "Modelo").toString(), "otro");
    EXPECT_EQ(forma->Registro()->EditMode(), ado::adEditNone);
}

}  // namespace
}  // namespace qz::test
