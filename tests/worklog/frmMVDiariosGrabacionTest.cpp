// The daily task entry's GRABAR and BORRAR over the demo work order of the
// compressor CMP-001, as the user runs them on the form.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

#include "EntornoDiarios.h"
#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "platform/controls/ClsControles.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/RichTextBox.h"
#include "platform/controls/UtilVek.h"
#include "platform/data/Clock.h"
#include "platform/services/ClsConexion.h"
#include "startup/Globales.h"
#include "startup/IniciaSesion.h"
#include "worklog/frmMVDiarios.h"

namespace qz::test {
namespace {

// Order 0010-00000001-X, complement 0, technician 0001, task 0001 (planned 90 minutes).
const QString kParametroDiariosGrabacion = QStringLiteral("001000000001X000010001");

class GrabacionFormularioTest : public ::testing::Test {
protected:
    GrabacionFormularioTest() {}
    frmMVDiarios& Abre(const QString& parametro) { return AbreDiarios(parametro); }
    CampoTexto& Campo(frmMVDiarios& f, const char* dataField) { return f.Campo(dataField); }
    void Escribe(frmMVDiarios& f, const char* dataField, const char* texto) {
        CampoTexto& c = Campo(f, dataField);
        c.setFocus();
        c.selectAll();
        QTest::keyClicks(&c, QString::fromLatin1(texto));
    }
    long Cuenta(const QString& sql) {
        ado::RecordsetPtr r;
        gConexion().AbrirRecordsetSQL(sql, r);
        return r->RecordCount();
    }
    QVariant Valor(const QString& sql) {
        ado::RecordsetPtr r;
        gConexion().AbrirRecordsetSQL(sql, r);
        return r->EOF_() ? QVariant() : r->Fields(0).Value();
    }

    TempFolder carpeta;
    ProgramDb db{true};
    EntornoDiarios entorno{carpeta.Path()};
    ScopedDialogs dialogos;
};

TEST_F(GrabacionFormularioTest, GrabarStoresTheEntryFeedsTheEquipmentAndClearsTheForm) {
    frmMVDiarios& f = Abre(kParametroDiariosGrabacion);
    ASSERT_TRUE(f.Estado().RegistroCargado);  // the parameter's task, no stored entry
    Escribe(f, "Hs", "430");
    f.OptCompleto->setChecked(true);
    const QString numero = Campo(f, "IDDiario").Text();
    f.UtilVek1_Click(QStringLiteral("GRABAR"));
    EXPECT_FALSE(f.Estado().HayError);
    EXPECT_FALSE(f.Estado().Grabando);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT ID FROM V_MV_DIARIOS WHERE IDCOMPROBANTE = '001000000001X' AND "
                                    "IDTAREA = '0001' AND MINUTOS = 90 AND IDDIARIO = ") +
                     numero),
              1);
    EXPECT_FALSE(Valor(QStringLiteral("SELECT FECHAREALINICIO FROM V_MV_CPTETAREAS WHERE IDCOMPROBANTE = "
                                      "'001000000001X' AND IDTAREA = '0001'"))
                     .isNull());
    EXPECT_EQ(Valor(QStringLiteral("SELECT HSACTUALES FROM V_MA_MANTENIMIENTOS WHERE CODIGO = 'CMP-001'"))
                  .toDouble(),
              430);
    // Cleared and back in header mode, with the next entry number.
    EXPECT_EQ(Campo(f, "SUCURSAL").Text(), QString());
    EXPECT_EQ(Campo(f, "IDDiario").Text(), QString::number(numero.toInt() + 1));
    EXPECT_TRUE(dialogos->Shown().empty());
}

// The cleared form shows no finished task: its finish box is empty, and a
// tick left over would tell the next entry's user the task gets finished.
TEST_F(GrabacionFormularioTest, ASaveOfAFinishedTaskLeavesTheNextEntryUnticked) {
    frmMVDiarios& f = Abre(kParametroDiariosGrabacion);
    Escribe(f, "Hs", "430");
    QTest::mouseClick(f.Chkfinalizada, Qt::LeftButton, {}, QPoint(5, f.Chkfinalizada->height() / 2));
    ASSERT_TRUE(f.Chkfinalizada->isChecked());
    ASSERT_FALSE(Campo(f, "FechaRealFin").Text().isEmpty());
    f.UtilVek1_Click(QStringLiteral("GRABAR"));
    ASSERT_FALSE(f.Estado().HayError);
    EXPECT_EQ(Campo(f, "FechaRealFin").Text(), QString());
    EXPECT_FALSE(f.Chkfinalizada->isChecked());
}

TEST_F(GrabacionFormularioTest, AFailedSaveKeepsTheBoxesAndTheComplementSetToZero) {
    QString parametro = kParametroDiariosGrabacion;
    parametro[13] = QLatin1Char(' ');
    frmMVDiarios& f = Abre(parametro);
    Campo(f, "IdTarea").SetText(QStringLiteral("0002"));
    Campo(f, "Hs").SetText(QStringLiteral("430"));  // the task asks hours: the save check passes
    // Another station stored an entry of an order, which a rule of this
    // database allows once only from then on.
    gConexion().EjecutarSQL(
        QStringLiteral("INSERT INTO V_MV_DIARIOS (IDDIARIO,TC,IDCOMPROBANTE,IDTAREA) VALUES (") +
        Campo(f, "IDDiario").Text() + QStringLiteral(",'OT','009900000001X','0002')"));
    gConexion().Conexion()->ExecuteParams(  // as the engine reads it: a filtered index
        QStringLiteral("CREATE UNIQUE INDEX UX_PRUEBA ON V_MV_DIARIOS (TC) WHERE ID >= %1")
            .arg(gConexion().Conexion()->LastIdentity()),
        {});
    const QString entradas =
        QStringLiteral("SELECT ID FROM V_MV_DIARIOS WHERE IDCOMPROBANTE = '001000000001X'");
    const long antes = Cuenta(entradas);
    dialogos->ExpectMsgBox(vbAbort, QStringLiteral("Ha Ocurrido el Siguiente Error: "));
    f.UtilVek1_Click(QStringLiteral("GRABAR"));
    EXPECT_TRUE(f.Estado().HayError);
    EXPECT_EQ(Campo(f, "IDCOMPLEMENTO").Text(), QStringLiteral("0"));
    EXPECT_EQ(Campo(f, "IdTarea").Text(), QStringLiteral("0002"));
    EXPECT_EQ(Cuenta(entradas), antes);
}

// Another station stored an entry under the number this form proposed: the
// save takes the next free number under its lock instead of failing.
TEST_F(GrabacionFormularioTest, ANumberTakenMeanwhileMovesToTheNextFree) {
    frmMVDiarios& f = Abre(kParametroDiariosGrabacion);
    Escribe(f, "Hs", "430");
    f.OptCompleto->setChecked(true);
    const QString numero = Campo(f, "IDDiario").Text();
    gConexion().EjecutarSQL(QStringLiteral("INSERT INTO V_MV_DIARIOS (IDDIARIO,TC,IDCOMPROBANTE) VALUES (") +
                            numero + QStringLiteral(",'OT','009900000001X')"));
    f.UtilVek1_Click(QStringLiteral("GRABAR"));
    EXPECT_FALSE(f.Estado().HayError);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT ID FROM V_MV_DIARIOS WHERE IDCOMPROBANTE = '001000000001X' AND "
                                    "IDTAREA = '0001' AND IDDIARIO = ") +
                     QString::number(numero.toInt() + 1)),
              1);
    EXPECT_TRUE(dialogos->Shown().empty());
}

TEST_F(GrabacionFormularioTest, BorrarOnTheParametersTaskAsksForTheWholeOrder) {
    gConexion().EjecutarSQL(QStringLiteral(
        "INSERT INTO V_MV_DIARIOS (IDDIARIO,TC,IDCOMPROBANTE,IDTAREA,DESCRIPCION,IDTECNICO,MINUTOS) VALUES "
        "(9001,'OT','001000000001X','0001','Uno','0003',30);"
        "INSERT INTO V_MV_DIARIOS (IDDIARIO,TC,IDCOMPROBANTE,IDTAREA,DESCRIPCION,IDTECNICO,MINUTOS) VALUES "
        "(9002,'OT','001000000001X','0002','Dos','0003',45)"));
    frmMVDiarios& f = Abre(kParametroDiariosGrabacion);
    ASSERT_TRUE(f.Estado().RegistroCargado);
    ASSERT_EQ(f.Estado().IdRegistro, 0);
    dialogos->ExpectMsgBox(vbYes, QStringLiteral("Confirma la baja de la totalidad de los registros?"));
    dialogos->ExpectMsgBox(vbYes, QStringLiteral("¿Está seguro de eliminar todas las tareas asignadas"));
    f.UtilVek1_Click(QStringLiteral("BORRAR"));
    EXPECT_FALSE(f.Estado().HayError);
    EXPECT_FALSE(f.Estado().EsBaja);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT ID FROM V_MV_DIARIOS WHERE IDCOMPROBANTE = '001000000001X'")), 0);
    EXPECT_EQ(f.MSFlexGrid1->Rows(), 1);
}

}  // namespace
}  // namespace qz::test
