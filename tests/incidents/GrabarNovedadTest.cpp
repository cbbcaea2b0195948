// The incident save: the row and the memo to the assignee, updates by
// ID, the final status, long details, failures that keep the entry on the
// form, the equipment's counters and the follow-up with its reminder.
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <ostream>

#include "PruebaNovedades.h"
#include "common/Teclado.h"
#include "common/TextoLegible.h"
#include "platform/controls/CampoVariasLineas.h"
#include "platform/services/Dialogs.h"

namespace qz::test {
namespace {

// Fixture for the save tests; the constructor empties MV_AGENDANOVEDADES so that row counts start
// at zero and the WHERE-less reads of Valor see only the entries the test stores.
class PruebaGrabacion : public PruebaNovedades {
protected:
    PruebaGrabacion() { gConexion().EjecutarSQL(QStringLiteral("DELETE FROM MV_AGENDANOVEDADES")); }
    // A new entry typed as a user does, on the demo's account and task.
    void Escribe(const QString& detalle = QStringLiteral("Pierde aceite"), const QString& para = QString()) {
        Abre();
        Campo("Cuenta").SetText(QStringLiteral("000001"));
        Campo("IdTarea").SetText(QStringLiteral("0004"));
        Campo("CodigoEstado").SetText(QStringLiteral("0001"));
        Campo("Detalle").SetText(detalle);
        // An empty `para` leaves the assignee box blank; AsignadoTest shows that no memo is
        // written then.
        f->Controles().cboUsuarios->setCurrentText(para);
        // Priority option 1: AsignadoTest expects PRIORIDAD "1" and the memo subject "Prioridad:
        // Alta" from it.
        f->Controles().optPri1->setChecked(true);
    }
    // Reads the first column of the first row only; "<ninguna>" marks a query with no row, so a
    // missing row is not mistaken for a stored empty value such as ADJUNTO's.
    QString Valor(const QString& sql) {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(sql, rs);
        const QString v =
            rs->EOF_() ? QStringLiteral("<ninguna>") : gUtil().ValorATexto(rs->Fields(0).Value());
        gConexion().CerrarRecordset(rs);
        return v;
    }
};

// Parameter: true types "tecnico" as assignee, false leaves the box empty.
class AsignadoTest : public PruebaGrabacion, public ::testing::WithParamInterface<bool> {};

TEST_P(AsignadoTest, TheEntryIsStoredAsTypedAndWithAnAssigneeTheMemo) {
    const bool asignado = GetParam();
    Escribe(QStringLiteral("Pierde aceite"), asignado ? QStringLiteral("tecnico") : QString());
    f->GrabarNovedad();
    // Every column as typed, stamped with the station's clock, user and business unit.
    const std::pair<const char*, QString> columnas[] = {
        {"FECHAHORA", QStringLiteral("15/05/2024 10:20:30")},
        {"USUARIO", QStringLiteral("demo")},
        {"IDTAREA", QStringLiteral("0004")},
        {"CUENTA", QStringLiteral("000001")},
        {"DETALLE", QStringLiteral("Pierde aceite")},
        {"ADJUNTO", QString()},
        {"INICIO", QStringLiteral("00:00:00")},
        {"FIN", QStringLiteral("00:00:00")},
        {"PRIORIDAD", QStringLiteral("1")},
        {"PARA", asignado ? QStringLiteral("tecnico") : QString()},
        {"TIEMPO", QStringLiteral("00:00:00")},
        {"CodigoEstado", QStringLiteral("0001")},
        {"Numero", QStringLiteral("1")},
        {"Unegocio", QStringLiteral("   1")},
        {"CodigoMant", QString()},
    };
    // Exactly one row, so each column can be read by its own query without a WHERE.
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM MV_AGENDANOVEDADES"), 1);
    for (const auto& [columna, valor] : columnas)
        EXPECT_EQ(Valor(QStringLiteral("SELECT ") + QLatin1String(columna) +
                        QStringLiteral(" FROM MV_AGENDANOVEDADES")),
                  valor)
            << columna;
    // The memo exists only with an assignee, and then carries the detail as its text.
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM MV_MEMOS"), asignado ? 1 : 0);
    if (asignado) {
        EXPECT_EQ(Valor("SELECT REMITENTE FROM MV_MEMOS"), "demo");
        EXPECT_EQ(Valor("SELECT DESTINATARIO FROM MV_MEMOS"), "tecnico");
        EXPECT_EQ(Valor("SELECT ASUNTO FROM MV_MEMOS"), "Nueva Novedad (Prioridad: Alta)");
        EXPECT_EQ(Valor("SELECT TEXTO FROM MV_MEMOS"), "Pierde aceite");
    }
    EXPECT_TRUE(dialogos->Shown().empty());
    // The save leaves the window on a new entry: Id back to "0", detail cleared, and Numero one
    // past the stored 1.
    EXPECT_EQ(f->Id, "0");
    EXPECT_EQ(Campo("Detalle").Text(), "") << "the window is left on a new entry";
    EXPECT_EQ(Campo("Numero").Text(), "2");
}

INSTANTIATE_TEST_SUITE_P(ConYSin, AsignadoTest, ::testing::Bool());

// A detail holding a quote is stored unchanged in both the entry and the memo.
TEST_F(PruebaGrabacion, ApostrophesAreKeptInTheRowAndTheMemo) {
    Escribe(QStringLiteral("Llamó O'Neil"), QStringLiteral("tecnico"));
    f->GrabarNovedad();
    EXPECT_EQ(Valor("SELECT DETALLE FROM MV_AGENDANOVEDADES"), "Llamó O'Neil");
    EXPECT_EQ(Valor("SELECT TEXTO FROM MV_MEMOS"), "Llamó O'Neil");
}

// Both ways store a row; the second is a new row, not an update, because the first save left the
// window on a new entry.
TEST_F(PruebaGrabacion, F2AndGuardarSave) {
    Escribe();
    Pulsa(Qt::Key_F2);
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM MV_AGENDANOVEDADES"), 1);
    Campo("Detalle").SetText(QStringLiteral("Otra"));
    f->TBar_ButtonClick(QStringLiteral("guardar"));
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM MV_AGENDANOVEDADES"), 2);
}

// largo is the detail's length, enMemo the memo length expected for it.
struct CasoLargo {
    int largo;
    int enMemo;
};

class LargoDetalleTest : public PruebaGrabacion, public ::testing::WithParamInterface<CasoLargo> {};

// The stored detail is always whole; the memo is whole up to 255 characters, and past that is 240
// characters plus " ...", e.g. 256 gives 240 + 4 = 244.
TEST_P(LargoDetalleTest, TheMemoTakesTheDetailWholeUpTo255) {
    const QString detalle(GetParam().largo, QLatin1Char('x'));
    Escribe(detalle, QStringLiteral("tecnico"));
    f->GrabarNovedad();
    EXPECT_EQ(Valor("SELECT DETALLE FROM MV_AGENDANOVEDADES"), detalle);
    const QString memo = Valor("SELECT TEXTO FROM MV_MEMOS");
    EXPECT_EQ(memo.size(), GetParam().enMemo);
    if (GetParam().largo > 255) {
        EXPECT_EQ(memo, detalle.left(240) + " ...");
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, LargoDetalleTest,
                         ::testing::Values(CasoLargo{255, 255}, CasoLargo{256, 244}));

// One case of where the memo's cut falls against a character that spans more than one unit.
struct CasoCorte {
    const char* nombre;
    int antes;             // characters before the one across or at the cut
    const char* caracter;  // in UTF-8
    bool entra;            // it ends within the memo's 240 units
};

// Lets gtest print the case by its name instead of its bytes.
void PrintTo(const CasoCorte& c, std::ostream* os) {
    *os << c.nombre;
}

class CorteMemoTest : public PruebaGrabacion, public ::testing::WithParamInterface<CasoCorte> {};

// A long detail's memo is cut where a character ends: one that the 240th
// unit would split (an emoji's two halves, a letter and its accent) is left
// out whole instead of being stored as "?".
TEST_P(CorteMemoTest, TheMemoIsCutWhereACharacterEnds) {
    const CasoCorte& c = GetParam();
    const QString caracter = QString::fromUtf8(c.caracter);
    // The 40 trailing "y" take the detail past 255, e.g. 239 + 2 + 40 = 281, so the memo is cut.
    const QString detalle = QString(c.antes, u'x') + caracter + QString(40, u'y');
    Escribe(detalle, QStringLiteral("tecnico"));
    Pulsa(Qt::Key_F2);
    EXPECT_EQ(Valor("SELECT DETALLE FROM MV_AGENDANOVEDADES"), detalle);
    // The memo keeps the leading x's and the character only when it ends by the 240th unit; the
    // y's never reach the memo.
    const QString esperado = QString(c.antes, u'x') + (c.entra ? caracter : QString());
    EXPECT_EQ(Valor("SELECT TEXTO FROM MV_MEMOS"), esperado + QStringLiteral(" ..."));
}

// With 239 x's, the emoji's halves fall on units 240 and 241, as do the letter and its accent, so
// each is left out whole; with 238 x's the emoji ends at 240, and a single-unit letter fits at
// 240.
INSTANTIATE_TEST_SUITE_P(Casos, CorteMemoTest,
                         ::testing::Values(CasoCorte{"emoji partido", 239, "\xF0\x9F\x94\xA7", false},
                                           CasoCorte{"emoji que entra", 238, "\xF0\x9F\x94\xA7", true},
                                           CasoCorte{"acento partido", 239, "e\xCC\x81", false},
                                           CasoCorte{"letra sola", 239, "\xC3\xB1", true}));

// A detail is stored whole, however long: pasted into the box, or loaded and saved unchanged.
TEST_F(PruebaGrabacion, ALongDetailPastedIsSavedWhole) {
    // An empty detail, so the pasted text is the whole content of the box.
    Escribe(QString());
    auto& detalle = static_cast<CampoVariasLineas&>(Campo("Detalle"));
    detalle.SetFocus();
    // Inserted through the editor as a paste would be, rather than through SetText; 40000 is far
    // past the memo's 255.
    detalle.Editor().insertPlainText(QString(40000, QChar(u'x')));
    Pulsa(Qt::Key_F2);
    EXPECT_EQ(Valor("SELECT LENGTH(DETALLE) FROM MV_AGENDANOVEDADES"), "40000");
}

TEST_F(PruebaGrabacion, ALongStoredDetailLoadedAndSavedUnchangedStaysWhole) {
    // Stored directly, so the window loads a 40000-character detail it did not type.
    gConexion().EjecutarSQL(
        QStringLiteral("INSERT INTO MV_AGENDANOVEDADES (FECHAHORA, DETALLE, Numero, Unegocio) "
                       "VALUES ('06/03/2024 09:30:00', '") +
        QString(40000, QChar(u'x')) + QStringLiteral("', 7, '   1')"));
    f->Id = QString::number(Filas("SELECT MAX(ID) FROM MV_AGENDANOVEDADES"));
    Abre();
    // F2 with nothing changed; the length read back shows the load and save kept every character.
    Pulsa(Qt::Key_F2);
    EXPECT_EQ(Valor("SELECT LENGTH(DETALLE) FROM MV_AGENDANOVEDADES"), "40000");
}

TEST_F(PruebaGrabacion, ASaveThatCannotReadTheDatabaseIsReportedByNameAndKeepsTheEntry) {
    Escribe();
    // Dropped after the window was opened, so the failure comes during the save itself.
    gConexion().EjecutarSQL(QStringLiteral("DROP TABLE MV_AGENDANOVEDADES"));
    dialogos->ExpectMsgBox(vbCancel);
    Pulsa(Qt::Key_F2);
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    // The box title carries the failing routine's name, and answering Cancel keeps the typed
    // detail.
    EXPECT_TRUE(dialogos->Shown()[0].title.contains("GrabarNovedad"));
    EXPECT_EQ(Campo("Detalle").Text(), "Pierde aceite");
}

TEST_F(PruebaGrabacion, ALoadedEntryIsUpdatedByItsIdAndAFinalStatusStoresFour) {
    gConexion().EjecutarSQL(QStringLiteral(
        "INSERT INTO MV_AGENDANOVEDADES (FECHAHORA, IDTAREA, CUENTA, DETALLE, PRIORIDAD, PARA, CodigoEstado, "
        "Numero, Unegocio, INICIO, FIN, TIEMPO) VALUES ('01/05/2024 08:00', '0004', '000001', 'Antes', 2, "
        "'tecnico', '0001', 7, '   1', '08:00:00', '08:10:00', '00:10:00')"));
    // Filas reads the first column as a number, which serves here to fetch the new row's ID.
    const QString id = QString::number(Filas("SELECT MAX(ID) FROM MV_AGENDANOVEDADES"));
    // Another entry of the same unit and number, which the update must leave alone.
    gConexion().EjecutarSQL(
        QStringLiteral("INSERT INTO MV_AGENDANOVEDADES (FECHAHORA, DETALLE, PRIORIDAD, Numero, Unegocio) "
                       "VALUES ('02/05/2024 08:00', 'Ajena', 2, 7, '   1')"));
    // Setting Id before Abre makes the window load that row instead of starting a new entry.
    f->Id = id;
    Abre();
    Campo("Fecha").SetText(QStringLiteral("03/05/2024"));
    Campo("Detalle").SetText(QStringLiteral("Después"));
    Campo("CodigoEstado").SetText(QStringLiteral("0004"));
    f->Controles().optPri3->setChecked(true);
    f->GrabarNovedad();
    // Still two rows: the save updated the loaded entry instead of adding one.
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM MV_AGENDANOVEDADES"), 2);
    const QString fila = QStringLiteral(" FROM MV_AGENDANOVEDADES WHERE ID = ") + id;
    EXPECT_EQ(Valor("SELECT DETALLE" + fila), "Después");
    EXPECT_EQ(Valor("SELECT Numero" + fila), "7");
    // With option 3 checked and status 0004 the row stores PRIORIDAD 4, while the memo's subject
    // below reads "Baja".
    EXPECT_EQ(Valor("SELECT PRIORIDAD" + fila), "4");
    EXPECT_EQ(Valor("SELECT CodigoEstado" + fila), "0004");
    // The date comes from the box and the hour from the stored 08:00.
    EXPECT_EQ(Valor("SELECT FECHAHORA" + fila), "03/05/2024 08:00:00") << "the date box, the hour kept";
    // The other row with the same number keeps its detail and priority, so the update matched by
    // ID alone.
    const QString ajena = QStringLiteral(" FROM MV_AGENDANOVEDADES WHERE ID <> ") + id;
    EXPECT_EQ(Valor("SELECT DETALLE" + ajena), "Ajena");
    EXPECT_EQ(Valor("SELECT PRIORIDAD" + ajena), "2");
    // A memo is written on an update too, since the loaded row had "tecnico" as assignee.
    EXPECT_EQ(Valor("SELECT ASUNTO FROM MV_MEMOS"), "Nueva Novedad (Prioridad: Baja)");
}

TEST_F(PruebaGrabacion, AFailingMemoWritesNoEntryLogsTheBatchAndKeepsTheEntryTyped) {
    Escribe(QStringLiteral("Pierde aceite"), QStringLiteral("tecnico"));
    // Without the memo table the memo fails, and the entry is not stored either: both are written
    // together or not at all.
    gConexion().EjecutarSQL(QStringLiteral("DROP TABLE MV_MEMOS"));
    const int errores = Filas("SELECT COUNT(*) FROM AUX_ERR");
    dialogos->ExpectMsgBox(vbOK);
    f->GrabarNovedad();
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM MV_AGENDANOVEDADES"), 0);
    // The failure adds exactly one row to AUX_ERR.
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM AUX_ERR"), errores + 1);
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_EQ(dialogos->Shown()[0].title, "Aviso al Operador!");
    // The detail and assignee stay in the window so the user can save again.
    EXPECT_EQ(Campo("Detalle").Text(), "Pierde aceite");
    EXPECT_EQ(f->Controles().cboUsuarios->currentText(), "tecnico");
    EXPECT_TRUE(f->HayError());
}

// One rejected input: the box to overwrite, its text, and the message, style and title of the one
// box expected.
struct CasoRechazo {
    const char* campo;
    const char* texto;
    const char* mensaje;
    int estilo;
    const char* titulo;
};

class RechazoTest : public PruebaGrabacion, public ::testing::WithParamInterface<CasoRechazo> {};

TEST_P(RechazoTest, NothingIsWritten) {
    const CasoRechazo& c = GetParam();
    Escribe();
    Campo(c.campo).SetText(QString::fromUtf8(c.texto));
    dialogos->ExpectMsgBox(vbOK, QString::fromUtf8(c.mensaje));
    f->GrabarNovedad();
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM MV_AGENDANOVEDADES"), 0);
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_EQ(dialogos->Shown()[0].style, c.estilo);
    EXPECT_EQ(dialogos->Shown()[0].title, QString::fromUtf8(c.titulo));
}

// A date of one space, a detail of spaces only, and an impossible date; the last is rejected
// naming the box in quotes.
INSTANTIATE_TEST_SUITE_P(
    Casos, RechazoTest,
    ::testing::Values(CasoRechazo{"Fecha", " ", "Debe ingresar una fecha!!!", vbCritical, "Atención"},
                      CasoRechazo{"Detalle", "  ", "Debe completar el Detalle.", vbInformation,
                                  "Aviso al Usuario"},
                      CasoRechazo{"Fecha", "31/02/2024", "\"Fecha\"", vbCritical, "Atención"}));

TEST_F(PruebaGrabacion, TheEquipmentCodeIsRequiredOnlyWhenTheFormSaysSo) {
    // With the code required, a save without one stops with a message and stores nothing.
    f->ObligatorioMantenimiento = true;
    Escribe();
    dialogos->ExpectMsgBox(vbOK, QStringLiteral("Debe informar el Codigo de Mantenimiento"));
    f->GrabarNovedad();
    EXPECT_TRUE(f->HayError());
    EXPECT_EQ(dialogos->Shown()[0].title, AppTitle());
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM MV_AGENDANOVEDADES"), 0);
    // The equipment typed is checked first and its counters shown: the next F2 stores it.
    Campo("CodigoMant").SetText(QStringLiteral("CMP-001"));
    dialogos->ExpectMsgBox(vbOK, QStringLiteral("\"Mantenimiento de equipo\""));
    f->GrabarNovedad();
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM MV_AGENDANOVEDADES"), 0);
    EXPECT_EQ(Campo("HsActuales").Text(), "180");
    f->GrabarNovedad();
    EXPECT_EQ(Valor("SELECT CodigoMant FROM MV_AGENDANOVEDADES"), "CMP-001");
}

TEST_F(PruebaGrabacion, WithoutEquipmentTheEquipmentIsUntouched) {
    // A value preset on the member, which a save without equipment must leave as it was.
    f->HsActuales = 5;
    Escribe();
    // Every equipment as one string, with NULLs made empty so that a before/after comparison sees
    // them.
    const QString equipos = QStringLiteral(
        "SELECT GROUP_CONCAT(Codigo || '|' || IFNULL(HsActuales, '') || '|' || IFNULL(HsSemanales, '') "
        "|| '|' || IFNULL(FhProximoMantenimiento, '') || '|' || IFNULL(FhUltimoMantenimiento, ''), ';') "
        "FROM V_MA_MANTENIMIENTOS");
    const QString antes = Valor(equipos);
    f->GrabarNovedad();
    EXPECT_TRUE(dialogos->Shown().empty());
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM MV_AGENDANOVEDADES"), 1);
    EXPECT_EQ(Valor(equipos), antes);
    EXPECT_EQ(Valor("SELECT HsActuales FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-001'"), "180");
    EXPECT_EQ(f->HsActuales, QVariant(5));
}

TEST_F(PruebaGrabacion, WithEquipmentTheRowAndTheMembersTakeTheBoxes) {
    f->CodigoMant = QStringLiteral("CMP-001");
    Escribe();
    Campo("HsActuales").SetText(QStringLiteral("210"));
    Campo("HsSemanales").SetText(QString());
    Campo("FhProximoMantenimiento").SetText(QStringLiteral("20/06/2024"));
    Campo("FhUltimoMantenimiento").SetText(QString());
    // The boxes go to CMP-001: 210 hours, an empty weekly-hours box stored as 0, and an empty
    // last-maintenance box stored as NULL.
    f->GrabarNovedad();
    EXPECT_TRUE(dialogos->Shown().empty());
    EXPECT_EQ(Valor("SELECT HsActuales FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-001'"), "210");
    EXPECT_EQ(Valor("SELECT HsSemanales FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-001'"), "0");
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-001' AND "
                    "FhUltimoMantenimiento IS NULL"),
              1);
    EXPECT_EQ(Valor("SELECT FhProximoMantenimiento FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-001'"),
              "20/06/2024");
    // The window's members take the saved values as well.
    EXPECT_EQ(f->HsActuales.toString(), "210");
    EXPECT_EQ(f->FhProximoMantenimiento.toString(), "20/06/2024");
}

// After a save the window offers the equipment's counters as stored: a
// second entry saved at once keeps them (the emptied boxes are not written).
TEST_F(PruebaGrabacion, ASecondEntryOnTheSameWindowKeepsTheStoredCounters) {
    f->CodigoMant = QStringLiteral("CMP-001");
    Escribe();
    Campo("HsActuales").SetText(QStringLiteral("210"));
    f->GrabarNovedad();
    // After the save, the counters and equipment code stay in the window while the detail is
    // cleared.
    EXPECT_EQ(Campo("HsActuales").Text(), "210");
    EXPECT_EQ(Campo("CodigoMant").Text(), "CMP-001");
    Campo("Detalle").SetText(QStringLiteral("Otra"));
    // A second entry saved at once leaves the stored counters as they were.
    f->GrabarNovedad();
    EXPECT_TRUE(dialogos->Shown().empty());
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM MV_AGENDANOVEDADES"), 2);
    EXPECT_EQ(Valor("SELECT HsActuales FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-001'"), "210");
    // The stored last-maintenance date, untouched by either save's boxes, is still there.
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-001' AND "
                    "FhUltimoMantenimiento IS NOT NULL"),
              1);
}

}  // namespace
}  // namespace qz::test
