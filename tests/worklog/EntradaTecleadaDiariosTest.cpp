// What the daily entry stores is what the user typed and saw, on the demo
// work orders of the compressor CMP-001: the technician typed (also on an
// order that names none), no negative reading or time, no date the database
// cannot hold, BORRAR only for what is loaded, and Escape out of the order
// picker and the histories.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QTest>
#include <QToolBar>

#include "EntornoDiarios.h"
#include "common/ScriptedDialogs.h"
#include "common/Teclado.h"
#include "common/TempDb.h"
#include "platform/controls/ClsControles.h"
#include "platform/controls/ControlVb.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/RichTextBox.h"
#include "platform/controls/UtilVek.h"
#include "platform/services/ClsConexion.h"
#include "worklog/GrabacionDiarios.h"
#include "worklog/frmMVDiarios.h"

namespace qz::test::entrada_tecleada_diarios {
namespace {

// Order 0010-00000001-X names technician 0001; 0010-00000002-X names none.
// Both are of CMP-001 (180 hours) and have task 0001, which asks for hours. No technician in the
// parameter: the box shows what the order gives.
QString Parametro(int numero) {
    return QStringLiteral("00100000000%1X0    0001").arg(numero);
}

QVariant Valor(const QString& sql) {
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(sql, rs);
    return rs->EOF_() ? QVariant() : rs->Fields(0).Value();
}

long Cuenta(const QString& sql) {
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(sql, rs);
    return rs->RecordCount();
}

const QString kEntradas = QStringLiteral("SELECT ID FROM V_MV_DIARIOS");

class EntradaTecleada : public ::testing::Test {
protected:
    // The box given the focus as a click would, its text selected for typing over.
    CampoTexto& Enfoca(const char* dataField) {
        CampoTexto& c = f->Campo(dataField);
        c.setFocus();
        c.selectAll();
        return c;
    }
    void Teclea(const char* dataField, const QString& texto) {
        Enfoca(dataField);
        Escribe(texto);
    }
    // Committed by an input method, as a paste: past the key filter, which
    // turns a typed "," into the system's decimal point and lets no minus
    // sign into a time.
    void Pega(const char* dataField, const QString& texto) {
        CampoTexto& c = Enfoca(dataField);
        QInputMethodEvent e;
        e.setCommitString(texto);
        QApplication::sendEvent(&c, &e);
    }

    // The listed entry of that number called up by a double click on its line.
    void LlamaEntrada(const QString& numero) {
        const QString id =
            Valor(QStringLiteral("SELECT ID FROM V_MV_DIARIOS WHERE IDDIARIO = ") + numero).toString();
        FlexGrid& g = *f->MSFlexGrid1;
        int fila = 1;
        while (fila < g.Rows() - 1 && g.TextMatrix(fila, 9) != id) ++fila;
        ASSERT_EQ(g.TextMatrix(fila, 9), id);
        g.SetRow(fila);
        g.SetCol(1);
        const QPoint p(TwipsAPixelesX(g.CellLeft(), g) - g.viewport()->x() + 5,
                       TwipsAPixelesY(g.CellTop(), g) - g.viewport()->y() + 5);
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, p);
        ASSERT_TRUE(f->Estado().RegistroCargado);
    }

    TempFolder carpeta;
    ProgramDb db{true};
    EntornoDiarios entorno{carpeta.Path()};
    ScopedDialogs dialogos;
    frmMVDiarios* f = nullptr;
};

class TecnicoTecleado : public EntradaTecleada, public ::testing::WithParamInterface<int> {};

// The order's technician is offered when the order is taken; the one typed
// over it is stored, and an order without one takes entries.
TEST_P(TecnicoTecleado, IsTheOneStored) {
    const int orden = GetParam();
    f = &AbreDiarios(Parametro(orden));
    EXPECT_EQ(f->Campo("IDTecnico").Text(), orden == 1 ? QStringLiteral("0001") : QString());
    Teclea("IDTecnico", QStringLiteral("0003"));
    Pulsa(Qt::Key_Return);
    Teclea("Hs", QStringLiteral("430"));
    Pulsa(Qt::Key_F10);
    EXPECT_TRUE(dialogos->Shown().empty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT IDTECNICO FROM V_MV_DIARIOS WHERE IDCOMPROBANTE = "
                                   "'00100000000%1X' ORDER BY ID DESC")
                        .arg(orden))
                  .toString(),
              QStringLiteral("0003"));
}

INSTANTIATE_TEST_SUITE_P(Ordenes, TecnicoTecleado, ::testing::Values(1, 2));

struct CasoRechazo {
    const char* dataField;
    const char* texto;
    bool pegado;  // pasted rather than typed
    const char* mensaje;
};

class ValorRechazado : public EntradaTecleada, public ::testing::WithParamInterface<CasoRechazo> {};

// Refused by name at Enter and again at F10, and nothing is written.
TEST_P(ValorRechazado, ByNameAndNothingIsWritten) {
    const CasoRechazo c = GetParam();
    f = &AbreDiarios(Parametro(1));
    Teclea("Hs", QStringLiteral("430"));
    const long antes = Cuenta(kEntradas);
    c.pegado ? Pega(c.dataField, QString::fromUtf8(c.texto))
             : Teclea(c.dataField, QString::fromUtf8(c.texto));
    CampoTexto& caja = f->Campo(c.dataField);
    ASSERT_EQ(caja.Text(), QString::fromUtf8(c.texto));
    const QString mensaje = QString::fromUtf8(c.mensaje);
    dialogos->ExpectMsgBox(vbOK, mensaje);
    Pulsa(Qt::Key_Return);
    dialogos->ExpectMsgBox(vbOK, mensaje);
    Pulsa(Qt::Key_F10);
    for (const ShownBox& b : dialogos->Shown()) EXPECT_EQ(b.text.toStdString(), mensaje.toStdString());
    ASSERT_TRUE(dialogos->AllAnswered());
    ASSERT_EQ(dialogos->Shown().size(), 2u);
    for (const ShownBox& b : dialogos->Shown()) EXPECT_EQ(b.text.toStdString(), mensaje.toStdString());
    EXPECT_EQ(QApplication::focusWidget(), &caja);
    EXPECT_EQ(Cuenta(kEntradas), antes);
}

INSTANTIATE_TEST_SUITE_P(
    Cajas, ValorRechazado,
    ::testing::Values(
        CasoRechazo{"km", "-0,5", true,
                    "El valor informado para el campo \"Kilometros\" no puede ser negativo!!!"},
        CasoRechazo{"km", "12abc", true,
                    "El valor informado para el campo \"Kilometros\" no es un número!!!"},
        CasoRechazo{"Hs", "-0,4", true,
                    "El valor informado para el campo \"Hs. Ult. Mantenimiento\" no puede ser negativo!!!"},
        CasoRechazo{"TiempoEstimado", "-0:30", true,
                    "El valor informado para el campo \"Tiempo\" no puede ser negativo!!!"},
        CasoRechazo{"FECHA", "31/12/1752", false,
                    "El campo \"Fecha\" admite fechas del 01/01/1753 al 31/12/9999 y tiene 31/12/1752; "
                    "no se grabó nada."},
        CasoRechazo{"FechaRealFin", "01/01/1700", false,
                    "El campo \"Fecha de finalización\" admite fechas del 01/01/1753 al 31/12/9999 y tiene "
                    "01/01/1700; no se grabó nada."},
        CasoRechazo{"Hs", "100", false,
                    "La cantidad de horas ingresadas no pueden ser menores a las actuales (180)"}));

TEST_F(EntradaTecleada, TheFirstAndLastStorableDaysAreStored) {
    f = &AbreDiarios(Parametro(1));
    Teclea("Hs", QStringLiteral("430"));
    Teclea("FECHA", QStringLiteral("01/01/1753"));
    Teclea("FechaRealFin", QStringLiteral("31/12/9999"));
    Pulsa(Qt::Key_F10);
    EXPECT_TRUE(dialogos->Shown().empty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT FECHA FROM V_MV_DIARIOS ORDER BY ID DESC")).toDate(),
              QDate(1753, 1, 1));
}

// BORRAR deletes what is loaded: nothing is offered on the empty form, and
// an entry called up from the list is offered, on F8, and deleted alone.
TEST_F(EntradaTecleada, BorrarIsOfferedForTheLoadedEntryOnly) {
    f = &AbreDiarios();
    EXPECT_FALSE(f->UtilVek1->borrarenabled());
    Pulsa(Qt::Key_F8);
    f->UtilVek1_Click(QStringLiteral("BORRAR"));
    EXPECT_TRUE(dialogos->Shown().empty());

    Teclea("SUCURSAL", QStringLiteral("10"));
    Pulsa(Qt::Key_Return);
    Teclea("NUMERO", QStringLiteral("2"));
    Pulsa(Qt::Key_Return);
    Teclea("LETRA", QStringLiteral("X"));
    Pulsa(Qt::Key_Return);
    EXPECT_FALSE(f->UtilVek1->borrarenabled());  // an order, no entry yet
    LlamaEntrada(QStringLiteral("201"));
    EXPECT_TRUE(f->UtilVek1->borrarenabled());
    const long otras = Cuenta(QStringLiteral("SELECT ID FROM V_MV_DIARIOS WHERE IDDIARIO <> 201"));
    dialogos->ExpectMsgBox(vbYes, QStringLiteral("Confirma la baja de este registro?"));
    f->Campo("IdTarea").setFocus();
    Pulsa(Qt::Key_F8);
    EXPECT_TRUE(dialogos->AllAnswered());
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT ID FROM V_MV_DIARIOS WHERE IDDIARIO = 201")), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT ID FROM V_MV_DIARIOS WHERE IDDIARIO <> 201")), otras);
    EXPECT_FALSE(f->UtilVek1->borrarenabled());
}

// Closing the window (Alt+F4 or its X) with typed changes asks as CANCELAR
// does; No keeps the window and what was typed. The order as it was taken,
// with nothing typed since, closes at once.
TEST_F(EntradaTecleada, ACloseWithTypedChangesAsksFirst) {
    f = &AbreDiarios(Parametro(1));
    Teclea("Hs", QStringLiteral("430"));
    dialogos->ExpectMsgBox(vbNo, QStringLiteral("¿Realmente desea abandonar la carga de datos?"));
    f->close();
    ASSERT_TRUE(frmMVDiarios::HayInstancia());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->Campo("Hs").Text(), QStringLiteral("430"));
    dialogos->ExpectMsgBox(vbYes, QStringLiteral("¿Realmente desea abandonar la carga de datos?"));
    f->close();
    EXPECT_FALSE(frmMVDiarios::HayInstancia());
    EXPECT_EQ(dialogos->Shown().size(), 2u);

    f = &AbreDiarios(Parametro(1));
    f->close();
    EXPECT_FALSE(frmMVDiarios::HayInstancia());
    EXPECT_EQ(dialogos->Shown().size(), 2u);
}

// After GRABAR (F10) and after CANCELAR (F12) answered Yes the form is empty,
// the remarks too, and holds nothing typed: its close asks nothing.
class TrasGrabarOCancelar : public EntradaTecleada, public ::testing::WithParamInterface<Qt::Key> {};

TEST_P(TrasGrabarOCancelar, TheEmptyFormClosesWithoutAQuestion) {
    f = &AbreDiarios(Parametro(1));
    Teclea("Hs", QStringLiteral("430"));
    f->rtxtFields->setFocus();
    f->rtxtFields->selectAll();
    Escribe(QStringLiteral("Cambio de filtro"));
    ASSERT_EQ(f->rtxtFields->Text(), QStringLiteral("Cambio de filtro"));
    const long antes = Cuenta(kEntradas);
    const bool cancela = GetParam() == Qt::Key_F12;
    if (cancela)
        dialogos->ExpectMsgBox(vbYes, QStringLiteral("¿Realmente desea abandonar la carga de datos?"));
    Pulsa(GetParam());
    ASSERT_TRUE(dialogos->AllAnswered());
    EXPECT_EQ(Cuenta(kEntradas), antes + (cancela ? 0 : 1));
    EXPECT_EQ(f->Campo("SUCURSAL").Text(), QString());
    EXPECT_EQ(f->rtxtFields->Text(), QString());
    const size_t vistos = dialogos->Shown().size();
    f->close();
    EXPECT_FALSE(frmMVDiarios::HayInstancia());
    EXPECT_EQ(dialogos->Shown().size(), vistos);
}

INSTANTIATE_TEST_SUITE_P(Comandos, TrasGrabarOCancelar, ::testing::Values(Qt::Key_F10, Qt::Key_F12));

// Every column the save writes, with a value another station may store in it.
struct CambioAjeno {
    const char* columna;
    const char* valor;  // as an SQL literal
};
const CambioAjeno kCambiosAjenos[] = {
    {"IdDiario", "901"},
    {"TC", "'OX'"},
    {"IdComprobante", "'001000000009X'"},
    {"IdComplemento", "1"},
    {"Fecha", "'02/01/2020'"},
    {"Cuenta", "'000009'"},
    {"Matricula", "'ZZZ-999'"},
    {"IdTecnico", "'0002'"},
    {"FechaInicio", "'02/01/2020'"},
    {"FechaFin", "'03/01/2020'"},
    {"IdTarea", "'0002'"},
    {"Descripcion", "'Del otro puesto'"},
    {"Observaciones", "'Del otro puesto'"},
    {"Minutos", "7"},
    {"Hs", "7"},
    {"km", "7"},
    {"FHPRESENTACION", "'04/01/2020'"},
    {"FHEMISION", "'04/01/2020'"},
    {"NROEXP", "'E-9'"},
    {"FhEntrega", "'04/01/2020'"},
};

TEST(CambioAjenoDiario, EveryColumnTheSaveWritesHasItsCase) {
    QStringList casos;
    for (const CambioAjeno& c : kCambiosAjenos) casos << QString::fromLatin1(c.columna);
    EXPECT_EQ(casos, ColumnasGrabadasDiario());
}

class CambioAjenoEnColumna : public EntradaTecleada, public ::testing::WithParamInterface<CambioAjeno> {};

// Another station's change in any column the save writes stops the save of
// the entry called up before it: the row-changed box, and the change stays.
TEST_P(CambioAjenoEnColumna, StopsTheSaveOfTheEntryShownBefore) {
    const CambioAjeno c = GetParam();
    gConexion().EjecutarSQL(QStringLiteral(
        "INSERT INTO V_MV_DIARIOS "
        "(ID,IDDIARIO,TC,IDCOMPROBANTE,IDCOMPLEMENTO,FECHA,FECHAINICIO,FECHAFIN,CUENTA,"
        "MATRICULA,IDTECNICO,IDTAREA,DESCRIPCION,OBSERVACIONES,MINUTOS,HS,KM,FHPRESENTACION,FHEMISION,NROEXP,"
        "FHENTREGA) VALUES (900,900,'OT','001000000001X',0,'14/05/2024','14/05/2024','15/05/2024','000001',"
        "'INT-0457','0001','0001','Cambio de filtro','Nada',90,430,10,'10/05/2024','11/05/2024','E-1',"
        "'12/05/2024')"));
    f = &AbreDiarios(Parametro(1));
    LlamaEntrada(QStringLiteral("900"));
    const QString columna = QString::fromLatin1(c.columna);
    gConexion().EjecutarSQL(QStringLiteral("UPDATE V_MV_DIARIOS SET %1 = %2 WHERE ID = 900")
                                .arg(columna, QString::fromLatin1(c.valor)));
    const QVariant ajeno = Valor(QStringLiteral("SELECT %1 FROM V_MV_DIARIOS WHERE ID = 900").arg(columna));
    dialogos->ExpectMsgBox(vbOK, QStringLiteral("No se grabó nada"));
    Pulsa(Qt::Key_F10);
    EXPECT_TRUE(dialogos->AllAnswered());
    EXPECT_EQ(Valor(QStringLiteral("SELECT %1 FROM V_MV_DIARIOS WHERE ID = 900").arg(columna)), ajeno);
}

INSTANTIATE_TEST_SUITE_P(Columnas, CambioAjenoEnColumna, ::testing::ValuesIn(kCambiosAjenos));

// Escape leaves as Cancelar does: the window closes with nothing chosen.
int SaleConEscape(QDialog& d) {
    d.show();
    d.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
    // Where the user's key goes: the control the window gave the focus to.
    QWidget* foco = QApplication::focusWidget() ? QApplication::focusWidget() : &d;
    QTest::keyClick(foco, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible()) << d.objectName().toStdString();
    const int r = d.isVisible() ? static_cast<int>(QDialog::Rejected) : d.result();
    d.hide();
    return r;
}

TEST_F(EntradaTecleada, EscapeClosesTheOrderPicker) {
    f = &AbreDiarios();
    dialogos->ExpectModal([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Consulta de Comprobantes"));
        EXPECT_EQ(SaleConEscape(d), QDialog::Rejected);
        return static_cast<int>(QDialog::Rejected);
    });
    Enfoca("SUCURSAL");
    Pulsa(Qt::Key_F3);
    EXPECT_TRUE(dialogos->AllAnswered());
    EXPECT_EQ(f->Campo("LETRA").Text(), QString());
}

TEST_F(EntradaTecleada, EscapeClosesBothHistories) {
    f = &AbreDiarios(Parametro(1));
    for (const char* boton : {"Toolbar1_1", "Toolbar1_2"}) {
        dialogos->ExpectModal([](QDialog& d) { return SaleConEscape(d); });
        f->findChild<QAction*>(QString::fromLatin1(boton))->trigger();
        EXPECT_TRUE(dialogos->AllAnswered());
    }
}

}  // namespace
}  // namespace qz::test::entrada_tecleada_diarios
