// The daily task entry's list of an order's entries and the selection of one
// of them, offscreen, over a real database file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <QFile>

#include "PruebaDiarios.h"
#include "common/EntornoPrevio.h"
#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "platform/controls/ClsControles.h"
#include "platform/controls/ControlVb.h"
#include "platform/controls/RichTextBox.h"
#include "platform/data/Clock.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/Dialogs.h"
#include "startup/ErrorLog.h"
#include "startup/IniciaSesion.h"
#include "worklog/frmMVDiarios.h"

namespace qz::test {
namespace {

// RTF remarks later written into entry 7: the list and the remarks boxes show them as the plain
// text "Correa floja" with no bold kept, while the record display lists the stored RTF unchanged.
const QString kRtfDiariosCarga =
    QStringLiteral("{\\rtf1\\ansi\\deff0 {\\fonttbl{\\f0 Arial;}}\\f0 Correa {\\b floja}\\par}");

// Order 0001-00000123-A with complements 0 and 1, technicians 0003 and 0007,
// task 0012; entries 7, 3 and 12 of that order number (12 on complement 1)
// and entry 20 of another order.
const char* kDatos =
    "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,CUENTA,NOMBRE,MATRICULA,IDTECNICO,CODIGOMANT,"
    "ANULADA,FINALIZADA) VALUES ('OT','000100000123A',0,'000009','Cliente Nueve','AB-123','0003','EQ-9',0,0),"
    " ('OT','000100000123A',1,'000009','Cliente Nueve','AB-123','0003','EQ-9',0,0),"
    " ('OT','000100000130A',0,'000009','Cliente Nueve','AB-130','0003','EQ-9',0,0);"
    "INSERT INTO V_TA_TECNICOS (IDTECNICO,NOMBRE) VALUES ('0003','Carlos Ruiz'),('0007','Ana Díaz');"
    "INSERT INTO V_TA_TAREAS (IDTAREA,DESCRIPCION,PIDEHS,PIDEKM,PIDEFHPRESENTACION,PIDEFHEMISION,PIDENROEXP,"
    "PIDEFHENTREGA) VALUES ('0012','Cambio de correas',0,0,1,1,1,1);"
    "INSERT INTO V_MV_DIARIOS (ID,IDDIARIO,TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDTAREA,DESCRIPCION,OBSERVACIONES,"
    "MINUTOS,IDTECNICO,FECHAFIN,HS,KM,FHPRESENTACION,NROEXP) VALUES"
    " (7,1,'OT','000100000123A',0,'0012','Correas',NULL,0,'0007',NULL,NULL,NULL,NULL,NULL),"
    " (3,2,'OT','000100000123A',0,'0012','Tensores','sin formato',90,'0003','20/05/2024',510,1200,"
    "'02/05/2024','EXP-9'),"
    " (12,3,'OT','000100000123A',1,'0012','Otra parte',NULL,45,'0003',NULL,NULL,NULL,NULL,NULL),"
    " (20,4,'OT','000100000130A',0,'0012','Ajena',NULL,30,'0003',NULL,NULL,NULL,NULL,NULL)";

// Each test gets the kDatos rows from PruebaDiarios, then entry 7's remarks are replaced by the
// RTF through FormatoSQL instead of being written inline in kDatos.
class CargaDiariosTest : public PruebaDiarios {
protected:
    CargaDiariosTest() : PruebaDiarios(kDatos) {
        // Runs in the constructor body, after the base class has inserted the rows, so entry 7
        // already exists for the UPDATE.
        gConexion().EjecutarSQL(QStringLiteral("UPDATE V_MV_DIARIOS SET OBSERVACIONES=") +
                                gConexion().FormatoSQL(kRtfDiariosCarga) + QStringLiteral(" WHERE ID=7"));
    }

    // Opens the form and stores it in f, which DobleClic, Fila and every test then read; Traza is
    // called only after the form is open.
    frmMVDiarios& Abre() {
        f = &AbreDiarios();
        Traza();
        return *f;
    }
    // Types the order key and confirms the letter: the order opens and its entries are listed.
    void AbreOrden(const char* numero = "00000123", const char* complemento = "0") {
        Abre();
        Campo("SUCURSAL").SetText(QStringLiteral("0001"));
        Campo("NUMERO").SetText(QString::fromLatin1(numero));
        Campo("IDCOMPLEMENTO").SetText(QString::fromLatin1(complemento));
        Campo("LETRA").SetText(QStringLiteral("A"));
        f->CampoValida(Campo("LETRA"));
        ASSERT_FALSE(f->Estado().HayError);
    }
    // Double click on a row as the user does: the click makes it the current row.
    void DobleClic(int fila) {
        FlexGrid& g = *f->MSFlexGrid1;
        g.SetRow(fila);
        g.SetCol(1);
        const QPoint p(TwipsAPixelesX(g.CellLeft(), g) - g.viewport()->x() + 5,
                       TwipsAPixelesY(g.CellTop(), g) - g.viewport()->y() + 5);
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, p);
    }
    // Reads columns 0 to 9 of a row; column 9 holds the entry's ID and has width 0, so the user
    // never sees it.
    QStringList Fila(int r) {
        QStringList s;
        for (int c = 0; c < 10; ++c) s << f->MSFlexGrid1->TextMatrix(r, c);
        return s;
    }
};

// Rows is 5: the header, entries 3, 7 and 12 in ID order, then one empty row. Entry 20 is left out
// because it belongs to another order. Minutes become hh:mm, so 90 shows as "01:30" and 0 as
// "00:00". Columns 6 and 8 stay blank for both entries.
TEST_F(CargaDiariosTest, ListsEveryComplementInIdOrderWithAnEmptyRowAfter) {
    AbreOrden();
    FlexGrid& g = *f->MSFlexGrid1;
    ASSERT_EQ(g.Rows(), 5);
    EXPECT_EQ(Fila(1), (QStringList{"0012", "Tensores", "01:30", "sin formato", "0003", "02/05/2024", "",
                                    "EXP-9", "", "3"}));
    EXPECT_EQ(Fila(2),
              (QStringList{"0012", "Correas", "00:00", "Correa floja", "0007", "", "", "", "", "7"}));
    // Entry 12 is on complement 1, yet it is listed while complement 0 is open, because the
    // statement filters on the order key and not on the complement.
    EXPECT_EQ(g.TextMatrix(3, 9), QStringLiteral("12"));  // the other complement
    EXPECT_EQ(Fila(4), QStringList(10, QString()));
    EXPECT_EQ(g.TextMatrix(0, 3), QStringLiteral("Observaciones"));  // headers and widths stay
    EXPECT_EQ(g.ColWidth(9), 0);
    // The list is read with exactly one statement that filters on the key and orders by id.
    EXPECT_TRUE(sentencias.filter(QStringLiteral("IDCOMPROBANTE='000100000123A' order by id")).size() == 1);
    EXPECT_TRUE(f->rtxtFields->Text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), &Campo("IDTecnico"));
}

// A reload through "NUEVO" after entries 3 and 7 are deleted: Rows falls from 5 to 3 (header,
// entry 12, empty row). Every task box and the rich-text box are emptied, even though they held
// "x" and "nota".
TEST_F(CargaDiariosTest, AReloadBlanksTheTaskFieldsAndDropsSurplusRows) {
    AbreOrden();
    for (const char* c : {"IdTarea", "Descripcion", "TiempoEstimado", "Observaciones", "FhPresentacion",
                          "FhEmision", "NroExp", "FhEntrega", "Hs", "km"})
        Campo(c).SetText(QStringLiteral("x"));
    f->rtxtFields->setText(QStringLiteral("nota"));
    gConexion().EjecutarSQL(QStringLiteral("DELETE FROM V_MV_DIARIOS WHERE ID IN (3,7)"));
    f->UtilVek1_Click(QStringLiteral("NUEVO"));
    EXPECT_EQ(f->MSFlexGrid1->Rows(), 3);
    EXPECT_EQ(f->MSFlexGrid1->TextMatrix(1, 9), QStringLiteral("12"));
    EXPECT_EQ(Fila(2), QStringList(10, QString()));
    for (const char* c : {"IdTarea", "Descripcion", "TiempoEstimado", "Observaciones", "FhPresentacion",
                          "FhEmision", "NroExp", "FhEntrega", "Hs", "km"})
        EXPECT_EQ(Campo(c).Text(), QString()) << c;
    EXPECT_TRUE(f->rtxtFields->Text().isEmpty());
}

// With no entries only the header row remains, with no empty row. The double click at (5,5) lands
// on the header and changes nothing: the typed task, EsNuevo and the dialog list all stay as they
// were.
TEST_F(CargaDiariosTest, AnOrderWithoutEntriesKeepsTheHeaderAloneAndIgnoresADoubleClick) {
    gConexion().EjecutarSQL(QStringLiteral("DELETE FROM V_MV_DIARIOS"));
    AbreOrden();
    EXPECT_EQ(f->MSFlexGrid1->Rows(), 1);
    Campo("IdTarea").SetText(QStringLiteral("0012"));
    const bool nuevo = f->Estado().EsNuevo;
    QTest::mouseDClick(f->MSFlexGrid1->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(Campo("IdTarea").Text(), QStringLiteral("0012"));
    EXPECT_EQ(f->Estado().EsNuevo, nuevo);
    EXPECT_TRUE(dialogos->Shown().empty());
}

// The keys as typed reach the query only as a literal.
TEST_F(CargaDiariosTest, TheTypedKeyIsALiteral) {
    // No complement is typed. The branch, the number containing quotes and the letter are joined
    // with each quote doubled inside the literal, so no order matches, the grid keeps its header
    // alone, and no message box appears.
    Abre();
    Campo("SUCURSAL").SetText(QStringLiteral("0001"));
    Campo("NUMERO").SetText(QStringLiteral("1' OR '1'='1"));
    Campo("LETRA").SetText(QStringLiteral("A"));
    f->UtilVek1_Click(QStringLiteral("NUEVO"));
    EXPECT_TRUE(dialogos->Shown().empty());
    EXPECT_EQ(f->MSFlexGrid1->Rows(), 1);
    EXPECT_EQ(sentencias.filter(QStringLiteral("IDCOMPROBANTE='00011'' OR ''1''=''1A'")).size(), 1);
}

// After a save the form is cleared and the load names an empty order: the
// grid is left with its header alone.
TEST_F(CargaDiariosTest, ALoadWithClearedKeysLeavesTheHeaderAlone) {
    // Inicializa empties the key boxes, so the next "NUEVO" load matches no order and the grid
    // shrinks from 5 rows to the header alone.
    AbreOrden();
    ASSERT_EQ(f->MSFlexGrid1->Rows(), 5);
    f->Inicializa();
    f->UtilVek1_Click(QStringLiteral("NUEVO"));
    EXPECT_EQ(f->MSFlexGrid1->Rows(), 1);
}

// A Null where an entry needs a value stops the load; the command reports it
// and the rows filled so far stay.
TEST_F(CargaDiariosTest, ANullThatTheListCannotShowStopsTheLoad) {
    // Each column in turn is set to Null on entry 7, which is second in ID order. The load fills
    // row 1 with entry 3, begins row 2 and stops. The box is answered with vbAbort, its title
    // names UtilVek1_Click, and the row is restored before the next column is tried, so that
    // column is the only Null.
    AbreOrden();
    for (const char* columna : {"IDTAREA", "DESCRIPCION", "MINUTOS", "IDTECNICO"}) {
        gConexion().EjecutarSQL(QStringLiteral("UPDATE V_MV_DIARIOS SET %1=NULL WHERE ID=7").arg(columna));
        dialogos->ExpectMsgBox(vbAbort, QStringLiteral("Null"));
        f->UtilVek1_Click(QStringLiteral("NUEVO"));
        ASSERT_TRUE(dialogos->AllAnswered()) << columna;
        EXPECT_TRUE(dialogos->Shown().back().title.contains(QStringLiteral("UtilVek1_Click"))) << columna;
        EXPECT_EQ(f->MSFlexGrid1->Rows(), 3) << columna;  // row 2 begun, no empty row
        EXPECT_EQ(f->MSFlexGrid1->TextMatrix(1, 9), QStringLiteral("3")) << columna;
        EXPECT_TRUE(f->MSFlexGrid1->Redraw()) << columna;  // the grid paints again
        gConexion().EjecutarSQL(
            QStringLiteral("UPDATE V_MV_DIARIOS SET "
                           "IDTAREA='0012',DESCRIPCION='Correas',MINUTOS=0,IDTECNICO='0007' WHERE ID=7"));
    }
}

// An entry another program stored without a task or a technician: the
// order's check stops at it with a box that names the failure, never an empty
// one, and nothing goes on as if it passed.
TEST_F(CargaDiariosTest, ANullMetAsTheOrderIsCheckedIsNamedInTheCheckBox) {
    // Only the form is opened here. The keys are typed again on each pass because confirming the
    // letter is what checks the order. The vbOK box must mention "Null", and HayError must stay
    // set.
    Abre();
    for (const char* columna : {"IDTAREA", "IDTECNICO"}) {
        gConexion().EjecutarSQL(QStringLiteral("UPDATE V_MV_DIARIOS SET %1=NULL WHERE ID=7").arg(columna));
        Campo("SUCURSAL").SetText(QStringLiteral("0001"));
        Campo("NUMERO").SetText(QStringLiteral("00000123"));
        Campo("IDCOMPLEMENTO").SetText(QStringLiteral("0"));
        Campo("LETRA").SetText(QStringLiteral("A"));
        dialogos->ExpectMsgBox(vbOK, QStringLiteral("Null"));
        f->CampoValida(Campo("LETRA"));
        ASSERT_TRUE(dialogos->AllAnswered()) << columna;
        EXPECT_TRUE(f->Estado().HayError) << columna;
        gConexion().EjecutarSQL(
            QStringLiteral("UPDATE V_MV_DIARIOS SET IDTAREA='0012',IDTECNICO='0007' WHERE ID=7"));
    }
}

// Complement 1 is opened, but row 1 is still entry 3 of complement 0. The state and the
// IDCOMPLEMENTO box keep the typed "1", the typed date and OptCompleto stay, and the stored finish
// date ticks Chkfinalizada.
TEST_F(CargaDiariosTest, AStoredRowOpensTheEntryWithItsFinishDateAndReadings) {
    AbreOrden("00000123", "1");
    Campo("FECHA").SetText(QStringLiteral("14/05/2024"));
    f->OptCompleto->setChecked(true);
    DobleClic(1);
    EXPECT_TRUE(dialogos->Shown().empty());
    const EstadoDiarios& e = f->Estado();
    EXPECT_TRUE(e.RegistroCargado);
    EXPECT_FALSE(e.EsNuevo);
    EXPECT_EQ(e.IdRegistro, 3);
    EXPECT_EQ(e.IdTareaActual, QStringLiteral("0012"));
    EXPECT_EQ(e.IdComprobanteOT, QStringLiteral("000100000123A"));
    EXPECT_EQ(e.IdComplementoOT, QStringLiteral("1"));
    const std::pair<const char*, const char*> cajas[] = {{"IDTecnico", "0003"},
                                                         {"IdTarea", "0012"},
                                                         {"Descripcion", "Tensores"},
                                                         {"TiempoEstimado", "01:30"},
                                                         {"Observaciones", "sin formato"},
                                                         {"FhPresentacion", "02/05/2024"},
                                                         {"FhEmision", ""},
                                                         {"NroExp", "EXP-9"},
                                                         {"FhEntrega", ""},
                                                         {"FechaRealFin", "20/05/2024"},
                                                         {"Hs", "510"},
                                                         {"km", "1200"},
                                                         {"FECHA", "14/05/2024"},
                                                         {"NUMERO", "00000123"},
                                                         {"IDCOMPLEMENTO", "1"}};
    for (const auto& [caja, texto] : cajas) EXPECT_EQ(Campo(caja).Text(), QString::fromUtf8(texto)) << caja;
    EXPECT_TRUE(f->Chkfinalizada->isChecked());
    // The label takes the name of technician 0003 from V_TA_TECNICOS.
    EXPECT_EQ(f->lbldesc[0]->text(), QStringLiteral("Carlos Ruiz"));
    EXPECT_TRUE(f->OptCompleto->isChecked());
    EXPECT_EQ(f->MSFlexGrid1->Rows(), 5);
}

// The list may be older than the entry: the line double clicked shows the
// entry as stored now, the boxes then hold what its save compares with.
TEST_F(CargaDiariosTest, AnEntryChangedSinceListedOpensAsStoredNow) {
    // The database row is changed after the list was read. The double click reads entry 3 again,
    // so both the boxes and grid row 1 show the new description and 120 minutes as "02:00".
    AbreOrden();
    gConexion().EjecutarSQL(
        QStringLiteral("UPDATE V_MV_DIARIOS SET DESCRIPCION='Tensores nuevos', MINUTOS=120 WHERE ID=3"));
    DobleClic(1);
    EXPECT_EQ(Campo("Descripcion").Text(), QStringLiteral("Tensores nuevos"));
    EXPECT_EQ(Campo("TiempoEstimado").Text(), QStringLiteral("02:00"));
    EXPECT_EQ(Fila(1), (QStringList{"0012", "Tensores nuevos", "02:00", "sin formato", "0003", "02/05/2024",
                                    "", "EXP-9", "", "3"}));
}

// Characters 7 to 11 of "Correa floja" are "floja", the word that is bold in the stored RTF.
// SelBold is false on them, so the formatting is not carried into the box. Entry 7 has no
// FECHAFIN.
TEST_F(CargaDiariosTest, TheRemarksOpenAsPlainText) {
    AbreOrden();
    DobleClic(2);
    EXPECT_EQ(f->rtxtFields->Text(), QStringLiteral("Correa floja"));
    f->rtxtFields->setSelStart(7);
    f->rtxtFields->setSelLength(5);
    EXPECT_FALSE(f->rtxtFields->SelBold());
    EXPECT_EQ(Campo("Observaciones").Text(), QStringLiteral("Correa floja"));
    EXPECT_FALSE(f->Chkfinalizada->isChecked());  // no finish date stored
    EXPECT_EQ(Campo("FechaRealFin").Text(), QString());
}

// Entry 3 is loaded, its presentation date is edited, then the empty row 4 is double clicked. The
// entry becomes a new one with IdRegistro 0, and only the task, time, remarks and readings boxes
// are emptied. The technician, finish date, edited presentation date, NroExp and the tick carry
// over to the new entry.
TEST_F(CargaDiariosTest, TheEmptyRowStartsANewEntryAndKeepsTheRest) {
    AbreOrden();
    DobleClic(1);
    ASSERT_TRUE(f->Estado().RegistroCargado);
    Campo("FhPresentacion").SetText(QStringLiteral("03/05/2024"));
    DobleClic(4);
    EXPECT_TRUE(f->Estado().EsNuevo);
    EXPECT_FALSE(f->Estado().RegistroCargado);
    EXPECT_EQ(f->Estado().IdRegistro, 0);
    for (const char* c : {"IdTarea", "Descripcion", "TiempoEstimado", "Observaciones", "Hs", "km"})
        EXPECT_EQ(Campo(c).Text(), QString()) << c;
    EXPECT_TRUE(f->rtxtFields->Text().isEmpty());
    EXPECT_EQ(Campo("IDTecnico").Text(), QStringLiteral("0003"));
    EXPECT_EQ(Campo("FechaRealFin").Text(), QStringLiteral("20/05/2024"));
    EXPECT_EQ(Campo("FhPresentacion").Text(), QStringLiteral("03/05/2024"));
    EXPECT_EQ(Campo("NroExp").Text(), QStringLiteral("EXP-9"));
    EXPECT_TRUE(f->Chkfinalizada->isChecked());
}

// Entry 3 is deleted after it was loaded and Hs is retyped. Double clicking its row again keeps
// the listed description, the typed 600 hours and the earlier 1200 km, but empties the finish date
// and clears the tick. RegistroCargado stays true.
TEST_F(CargaDiariosTest, AnEntryDeletedMeanwhileBlanksTheFinishDateAndKeepsTheReadings) {
    AbreOrden();
    DobleClic(1);
    ASSERT_TRUE(f->Chkfinalizada->isChecked());
    gConexion().EjecutarSQL(QStringLiteral("DELETE FROM V_MV_DIARIOS WHERE ID=3"));
    Campo("Hs").SetText(QStringLiteral("600"));
    DobleClic(1);
    EXPECT_EQ(Campo("Descripcion").Text(), QStringLiteral("Tensores"));
    EXPECT_EQ(Campo("FechaRealFin").Text(), QString());
    EXPECT_EQ(Campo("Hs").Text(), QStringLiteral("600"));
    EXPECT_EQ(Campo("km").Text(), QStringLiteral("1200"));
    EXPECT_FALSE(f->Chkfinalizada->isChecked());
    EXPECT_TRUE(f->Estado().RegistroCargado);
}

// Column 9 holds a number that matches no stored entry. The failure is shown in a box whose title
// names the double click handler, answered with vbAbort, and no record is left loaded.
TEST_F(CargaDiariosTest, AFailingSelectionIsReportedUnderTheDoubleClick) {
    AbreOrden();
    f->MSFlexGrid1->SetTextMatrix(1, 9, QStringLiteral("9999999999"));  // no entry number
    dialogos->ExpectMsgBox(vbAbort);
    DobleClic(1);
    ASSERT_TRUE(dialogos->AllAnswered());
    EXPECT_TRUE(dialogos->Shown().back().title.contains(QStringLiteral("MSFlexGrid1_DblClick")));
    EXPECT_FALSE(f->Estado().RegistroCargado);
}

// TEMP points at the fixture's folder before the form opens. The log at RutaQzErr must hold the
// routine line, and its last line must be the vbIgnore answer, written as "Omitir".
TEST_F(CargaDiariosTest, EachAnswerOfTheErrorDialogIsALineOfQzErr) {
    EntornoPrevio temp{"TEMP"};
    qputenv("TEMP", carpeta.Path().toUtf8());
    AbreOrden();
    f->MSFlexGrid1->SetTextMatrix(1, 9, QStringLiteral("9999999999"));  // no entry number
    dialogos->ExpectMsgBox(vbIgnore);
    DobleClic(1);
    ASSERT_TRUE(dialogos->AllAnswered());
    QFile log(RutaQzErr());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString lineas = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(lineas.contains(
        QStringLiteral("Rutina: - MSFlexGrid1_DblClick Mensaje Ha ocurrido el Siguiente Error")))
        << lineas.toStdString();
    EXPECT_TRUE(lineas.trimmed().endsWith(QStringLiteral("Respondió : Omitir"))) << lineas.toStdString();
}

// The form recordset holds the lowest entry: shown in the boxes and listed as
// stored, without its number and without an empty row.
TEST_F(CargaDiariosTest, TheRecordDisplayListsTheFormRecordsetAsStored) {
    // The stored entries carry no equipment (it is the order's): a database
    // that has the column shows it under the header.
    gConexion().EjecutarSQL(QStringLiteral("ALTER TABLE V_MV_DIARIOS ADD CODIGOMANT NVARCHAR(25) NULL"));
    // Entry 7 is renumbered to ID 1, the lowest ID, and given the equipment code that LblMant must
    // show padded to the column's 25 characters.
    gConexion().EjecutarSQL(QStringLiteral("UPDATE V_MV_DIARIOS SET ID=1, CODIGOMANT='EQ-9' WHERE ID=7"));
    AbreOrden();  // detail mode: the technician's box takes the focus
    // For every navigation word the boxes show the order and entry number 1. The grid holds the
    // header and that one entry, as stored: raw RTF remarks, blank ID column, no empty row.
    // Descripcion is emptied afterwards, and the focus returns to the technician box.
    auto EsperaRegistro = [this](const char* palabra) {
        EXPECT_EQ(Campo("NUMERO").Text(), QStringLiteral("00000123")) << palabra;
        EXPECT_EQ(Campo("LETRA").Text(), QStringLiteral("A")) << palabra;
        EXPECT_EQ(Campo("IDDiario").Text(), QStringLiteral("1")) << palabra;
        EXPECT_EQ(f->MSFlexGrid1->Rows(), 2) << palabra;
        EXPECT_EQ(Fila(1),
                  (QStringList{"0012", "Correas", "00:00", kRtfDiariosCarga, "0007", "", "", "", "", ""}))
            << palabra;
        EXPECT_EQ(Campo("Descripcion").Text(), QString()) << palabra;  // blanked after the record
        EXPECT_EQ(f->LblMant->text(), QStringLiteral("EQ-9").leftJustified(25)) << palabra;
        EXPECT_TRUE(f->Estado().RegistroCargado) << palabra;
        EXPECT_EQ(QApplication::focusWidget(), &Campo("IDTecnico")) << palabra;
    };
    // The words are given in mixed case on purpose: "primero", "ULTIMO" and "FILTRAR" must all
    // land on the same entry without showing any box.
    for (const char* palabra : {"primero", "ULTIMO", "FILTRAR"}) {
        f->NavegarRegistros(QString::fromLatin1(palabra));
        EsperaRegistro(palabra);
    }
    EXPECT_TRUE(dialogos->Shown().empty());
    // Past the end: every step that needs a record is reported and passed over.
    dialogos->ExpectMsgBox(vbIgnore).ExpectMsgBox(vbIgnore).ExpectMsgBox(vbIgnore);
    f->NavegarRegistros(QStringLiteral("SIGUIENTE"));
    EXPECT_TRUE(dialogos->AllAnswered());
    ASSERT_EQ(dialogos->Shown().size(), 3u);
    EXPECT_TRUE(dialogos->Shown().front().title.contains(QStringLiteral("AsignarDatos")));
    EXPECT_EQ(f->MSFlexGrid1->Rows(), 1);
    // Moving back restores the record view, and the dialog count stays at 3, so no new box
    // appears.
    f->NavegarRegistros(QStringLiteral("Anterior"));
    EsperaRegistro("Anterior");
    EXPECT_EQ(dialogos->Shown().size(), 3u);
}

}  // namespace
}  // namespace qz::test
