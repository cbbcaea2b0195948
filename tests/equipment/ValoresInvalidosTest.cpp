// Values the record cannot hold: a date or number box or a values-grid cell
// whose text does not fit its column is refused by name before the save, and
// the stored row stays.
#include <QApplication>
#include <QClipboard>
#include <QToolButton>

#include "EquiposFixture.h"
#include "common/Teclado.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/SSTab.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/Dialogs.h"

namespace qz::test {
namespace {

// Reads one column of CMP-001's stored row; the column name is put straight into the SQL text.
QVariant Guardado(const char* columna) {
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(
        QStringLiteral("SELECT %1 FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-001'").arg(columna), rs);
    return rs->Fields(0).Value();
}

// Every column of the stored equipment, to tell that nothing of it changed.
QStringList FilaGuardada() {
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(
        QStringLiteral("SELECT * FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-001'"), rs);
    QStringList fila;
    // Each entry is "Name=Text" in column order, so comparing two lists catches a change in any
    // column.
    for (int i = 0; i < rs->FieldCount(); ++i) fila << rs->Fields(i).Name() + "=" + rs->Fields(i).Text();
    return fila;
}

QString MensajeValor(const QString& campo, const char* debeSer) {
    // For example, ("Cantidad", kNoNegativo) gives ' El valor del campo "Cantidad" debe ser un
    // número mayor o igual a cero!'.
    return QString::fromUtf8(" El valor del campo \"%1\" debe ser %2!")
        .arg(campo, QString::fromUtf8(debeSer));
}

// The bounds given are those of a 32-bit signed integer, the range expected for whole-number boxes
// and for int user fields.
const char* const kEntero = "un número entero entre -2147483648 y 2147483647";
// The bound expected for decimal boxes and for float user fields.
const char* const kImporte = "un número entre -922337203685477 y 922337203685477";
// Hours, kilometres, units, months and repetitions count up from zero.
const char* const kNoNegativo = "un número mayor o igual a cero";

class ValoresInvalidosTest : public EquiposTest {
protected:
    void SetUp() override {
        // Valid dates are written first, so that a refused date can be compared with a known
        // stored value.
        gConexion().EjecutarSQL(
            "UPDATE V_MA_MANTENIMIENTOS SET FHCOMPRA = '10/01/2023', FhUltimoMantenimiento = '11/01/2023', "
            "FhProximoMantenimiento = '12/01/2023' WHERE Codigo = 'CMP-001'");
        // A whole-number user field beside the demo's ones.
        gConexion().EjecutarSQL("ALTER TABLE V_MA_MANTENIMIENTOS ADD P_REVISIONES INT NULL");
        Carga();
        Llama("CMP-001");
        // Every test starts on the stored record CMP-001.
        ASSERT_TRUE(forma->EsRegistroModificado());
    }
    // Saves through the GRABAR button of the toolbar.
    void Graba() { QTest::mouseClick(forma->UtilVek1->Boton("GRABAR"), Qt::LeftButton); }
    // The box's page in front and the box's text replaced: typed key by key,
    // or pasted (the key filter of a number box lets no letter through a key).
    void EnCaja(CampoTexto& caja, int pagina, const QString& valor, bool pegado) {
        forma->SSTab1->setTab(pagina);
        caja.setFocus();
        // The old text is selected, so the typed or pasted value replaces it.
        caja.selectAll();
        if (pegado) {
            QGuiApplication::clipboard()->setText(valor);
            // Ctrl+V as a keyboard gives it: its character is the control code 22.
            for (QTest::KeyAction k : {QTest::Press, QTest::Release})
                QTest::sendKeyEvent(k, QApplication::focusWidget(), Qt::Key_V, QString(QChar(22)),
                                    Qt::ControlModifier);
            // The paste must have reached the box unchanged.
            ASSERT_EQ(caja.Text(), valor);
        } else {
            Escribe(valor);
            // A typed "," is the decimal separator of the station.
            ASSERT_EQ(caja.Text(), QString(valor).replace(',', gControles().SeparadorDecimal()));
        }
    }
    void Personalizado(const QString& nombre, const QString& valor) {
        // The grid is cut down to a header and one data row, so the save checks only this single
        // name and value.
        forma->MSFlexGrid1->SetCols(2);
        forma->MSFlexGrid1->SetRows(2);
        forma->MSFlexGrid1->SetTextMatrix(1, 0, nombre);
        forma->MSFlexGrid1->SetTextMatrix(1, 1, valor);
    }
};

struct CasoFecha {
    const char* dataField;
    const char* rotulo;
    // An impossible day, refused as not being a date.
    const char* escrito = "31/02/2024";  // no date
    // When set, the refusal is the range message naming this text. For example, "1/1/1000" is
    // named as "01/01/1000".
    const char* tiene = nullptr;         // a date the database cannot store, as the refusal names it
};

class FechaInvalidaTest : public ValoresInvalidosTest, public ::testing::WithParamInterface<CasoFecha> {};

TEST_P(FechaInvalidaTest, IsRefusedByNameKeepsTheFocusAndTheStoredDate) {
    const CasoFecha c = GetParam();
    const QVariant antes = Guardado(c.dataField);
    const QString rotulo = QString::fromUtf8(c.rotulo);
    // The date is either impossible, or real but outside the range the database stores; each has
    // its own message.
    const QString mensaje =
        c.tiene ? QString::fromUtf8(
                      "El campo \"%1\" admite fechas del 01/01/1753 al 31/12/9999 y tiene %2; no "
                      "se grabó nada.")
                      .arg(rotulo, QString::fromUtf8(c.tiene))
                : QString::fromUtf8(" La fecha informada en \"%1\" no es válida!").arg(rotulo);
    CampoTexto& caja = Campo(c.dataField);

    // Left with Enter, as the user does: refused, the focus stays.
    caja.setFocus();
    caja.SetText(QString());
    QTest::keyClicks(&caja, c.escrito);
    dialogos->ExpectMsgBox(vbOK, mensaje);
    QTest::keyClick(&caja, Qt::Key_Return);
    EXPECT_TRUE(forma->HayErrorActivo());
    EXPECT_EQ(dialogos->Shown().back().text, mensaje);
    EXPECT_EQ(dialogos->Shown().back().title, "Aviso al operador...");
    EXPECT_EQ(QApplication::focusWidget(), &caja);

    // GRABAR stops at the box and writes nothing.
    dialogos->ExpectMsgBox(vbOK, mensaje);
    Graba();
    EXPECT_EQ(QApplication::focusWidget(), &caja);
    // The stored date is untouched.
    EXPECT_EQ(Guardado(c.dataField), antes);
    EXPECT_TRUE(dialogos->AllAnswered());
}

INSTANTIATE_TEST_SUITE_P(
    Cajas, FechaInvalidaTest,
    ::testing::Values(CasoFecha{"FHCOMPRA", "Fecha Alta"},
                      CasoFecha{"FhUltimoMantenimiento", "Ultima visita por Mantenimiento"},
                      CasoFecha{"FhProximoMantenimiento", "Proxima visita"},
                      CasoFecha{"FHCOMPRA", "Fecha Alta", "31/12/1752", "31/12/1752"},
                      CasoFecha{"FhUltimoMantenimiento", "Ultima visita por Mantenimiento", "01/01/1700",
                                "01/01/1700"},
                      CasoFecha{"FhUltimoMantenimientoEsp", "Ultima visita por Mantenimiento completo",
                                "1/1/1000", "01/01/1000"}));

TEST_F(ValoresInvalidosTest, AValidDateIsStored) {
    Campo("FHCOMPRA").SetText("05/03/2024");
    Graba();
    // No message box was raised by the save.
    EXPECT_TRUE(dialogos->Shown().empty());
    // The stored value reads back as 5 March 2024, which shows the text is taken day first.
    EXPECT_EQ(Guardado("FHCOMPRA").toDate(), QDate(2024, 3, 5));
}

struct CasoValor {
    // Field name without the "P_" prefix of its column.
    const char* nombre;
    const char* valor;
    // The expected "debe ser" text of the refusal.
    const char* tipo;  // "" fits
};

class ValorPersonalizadoTest : public ValoresInvalidosTest,
                               public ::testing::WithParamInterface<CasoValor> {};

TEST_P(ValorPersonalizadoTest, AValueThatDoesNotFitItsFieldIsNamedAndNothingIsWritten) {
    const CasoValor c = GetParam();
    // The grid shows the name without "P_"; the stored column carries it.
    const QString columna = QStringLiteral("P_") + QString::fromLatin1(c.nombre);
    const QVariant antes = Guardado(columna.toLatin1().constData());
    Personalizado(QString::fromLatin1(c.nombre), QString::fromUtf8(c.valor));
    const QString tipo = QString::fromUtf8(c.tipo);
    if (!tipo.isEmpty())
        dialogos->ExpectMsgBox(vbOK, QString::fromUtf8(" El valor del campo \"%1\" debe ser %2!")
                                         .arg(QString::fromLatin1(c.nombre), tipo));
    Graba();
    EXPECT_TRUE(dialogos->AllAnswered());
    if (tipo.isEmpty()) {
        EXPECT_TRUE(dialogos->Shown().empty());
        // A value that fits must actually change the stored column.
        EXPECT_NE(Guardado(columna.toLatin1().constData()), antes);
    } else {
        EXPECT_EQ(dialogos->Shown().size(), 1u);
        EXPECT_EQ(Guardado(columna.toLatin1().constData()), antes);
        // The refused value's row, the only data row, stays current.
        EXPECT_EQ(forma->MSFlexGrid1->Row(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Tipos, ValorPersonalizadoTest,
                         ::testing::Values(CasoValor{"POTENCIAKW", "abc", "un número"},
                                           CasoValor{"ESTANCO", "7", "Sí o No (1 o 0)"},
                                           CasoValor{"FHINSPECCION", "31/02/2024", "una fecha"},
                                           CasoValor{"POTENCIAKW", "30", ""}, CasoValor{"ESTANCO", "0", ""},
                                           CasoValor{"FHINSPECCION", "01/09/2024", ""}));

// Data field of the box.
struct CasoNumero {
    const char* dataField;
    // SSTab page that holds the box.
    int pagina;
    // The text typed or pasted into the box.
    const char* valor;
    // Whether the text is pasted instead of typed key by key.
    bool pegado;
    // The box's name as the message gives it.
    const char* rotulo;
    // The expected "debe ser" text.
    const char* debeSer;
};

class NumeroQueNoCabeTest : public ValoresInvalidosTest, public ::testing::WithParamInterface<CasoNumero> {};

TEST_P(NumeroQueNoCabeTest, IsRefusedByNameAtItsBoxAndNothingIsWritten) {
    const CasoNumero c = GetParam();
    const QStringList antes = FilaGuardada();
    const QString mensaje = MensajeValor(QString::fromUtf8(c.rotulo), c.debeSer);
    CampoTexto& caja = Campo(c.dataField);
    EnCaja(caja, c.pagina, QString::fromLatin1(c.valor), c.pegado);

    // Left with Enter: refused, the focus stays.
    dialogos->ExpectMsgBox(vbOK, mensaje);
    Pulsa(Qt::Key_Return);
    ASSERT_TRUE(dialogos->AllAnswered());
    EXPECT_EQ(dialogos->Shown().back().text, mensaje);
    EXPECT_EQ(dialogos->Shown().back().title, "Aviso al operador...");
    EXPECT_TRUE(forma->HayErrorActivo());
    EXPECT_EQ(QApplication::focusWidget(), &caja);

    // GRABAR stops at the box: the database never sees the value.
    dialogos->ExpectMsgBox(vbOK, mensaje);
    Graba();
    EXPECT_TRUE(dialogos->AllAnswered());
    // Exactly two boxes were shown: one for Enter and one for GRABAR.
    EXPECT_EQ(dialogos->Shown().size(), 2u);
    EXPECT_EQ(QApplication::focusWidget(), &caja);
    EXPECT_EQ(FilaGuardada(), antes);
}

INSTANTIATE_TEST_SUITE_P(
    Cajas, NumeroQueNoCabeTest,
    ::testing::Values(
        CasoNumero{"MesesGarantia", 0, "999999999999", false, "Meses de Garantia", kEntero},
        CasoNumero{"MesesGarantia", 0, "2147483648", false, "Meses de Garantia", kEntero},
        CasoNumero{"MesesGarantia", 0, "12,5", false, "Meses de Garantia", kEntero},
        CasoNumero{"Repeticiones", 1, "-2147483649", false, "Finalizar después de", kEntero},
        CasoNumero{"CANTIDAD", 0, "1e+20", true, "Cantidad", kImporte},
        CasoNumero{"HsActuales", 1, "1000000000000000", false,
                   "Horas Ultimo Mantenimiento o Actuales segun informe cliente", kImporte},
        CasoNumero{"KMMantenimiento", 1, "-1000000000000000", false, "KM para Mantenimiento", kImporte},
        CasoNumero{"Cada", 1, "dos", true, "Cada", "un número"},
        CasoNumero{"HsActuales", 1, "-500", false,
                   "Horas Ultimo Mantenimiento o Actuales segun informe cliente", kNoNegativo},
        CasoNumero{"HsSemanales", 1, "-0,5", false, "Horas de uso semanal", kNoNegativo},
        CasoNumero{"KMUltimoMantenimiento", 1, "-1", false, "KM ultimo Mantenimiento", kNoNegativo},
        CasoNumero{"Repeticiones", 1, "-3", false, "Finalizar después de", kNoNegativo},
        CasoNumero{"CANTIDAD", 0, "-2", false, "Cantidad", kNoNegativo}));

// Each value sits right at its limit and must be stored as typed: the integer maximum, the decimal
// bound, and zero for a non-negative box.
TEST_F(ValoresInvalidosTest, NumbersAtTheEdgeOfTheirColumnsAreStored) {
    EnCaja(Campo("MesesGarantia"), 0, "2147483647", false);
    EnCaja(Campo("CANTIDAD"), 0, "922337203685477", false);
    EnCaja(Campo("KMMantenimiento"), 1, "922337203685477", false);
    EnCaja(Campo("HsActuales"), 1, "0", false);
    Graba();
    EXPECT_TRUE(dialogos->Shown().empty());
    EXPECT_EQ(Guardado("MesesGarantia").toLongLong(), 2147483647LL);
    EXPECT_EQ(Guardado("CANTIDAD").toDouble(), 922337203685477.0);
    EXPECT_EQ(Guardado("KMMantenimiento").toDouble(), 922337203685477.0);
    EXPECT_EQ(Guardado("HsActuales").toDouble(), 0.0);
}

// The values grid, typed at as the user does: the cell's value is checked
// against its column when GRABAR (F10) is pressed. The box takes as many
// characters as the column's storage size (8 for a float, 4 for an int).
class ValorTecleadoTest : public ValoresInvalidosTest, public ::testing::WithParamInterface<CasoValor> {
protected:
    int Fila(const QString& nombre) const {
        // Row 0 is the header, so the scan starts at 1; -1 means no row has that name.
        for (int r = 1; r < forma->MSFlexGrid1->Rows(); ++r)
            if (forma->MSFlexGrid1->TextMatrix(r, 0) == nombre) return r;
        return -1;
    }
};

TEST_P(ValorTecleadoTest, AValuePastItsColumnsRangeIsNamedAndNothingIsWritten) {
    const CasoValor c = GetParam();
    const QString nombre = QString::fromLatin1(c.nombre);
    const QStringList antes = FilaGuardada();
    const int fila = Fila(nombre);
    ASSERT_GT(fila, 0);
    forma->SSTab1->setTab(0);
    forma->MSFlexGrid1->SetFocus();
    // Lets the focus change be handled before the cell is chosen.
    QApplication::processEvents();
    forma->MSFlexGrid1->SetRow(fila);
    forma->MSFlexGrid1->SetCol(1);
    Escribe(QString::fromUtf8(c.valor));
    // Enter writes the box's text back into the cell, as the assertion after it checks.
    Pulsa(Qt::Key_Return);
    ASSERT_EQ(forma->MSFlexGrid1->TextMatrix(fila, 1), QString::fromUtf8(c.valor));
    dialogos->ExpectMsgBox(vbOK, MensajeValor(nombre, c.tipo));
    // F10 saves; the check names the cell's field and keeps its row current.
    Pulsa(Qt::Key_F10);
    EXPECT_TRUE(dialogos->AllAnswered());
    EXPECT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_TRUE(forma->HayErrorActivo());
    EXPECT_EQ(forma->MSFlexGrid1->Row(), fila);
    EXPECT_EQ(FilaGuardada(), antes);
}

INSTANTIATE_TEST_SUITE_P(Rangos, ValorTecleadoTest,
                         ::testing::Values(CasoValor{"POTENCIAKW", "1e+20", kImporte},
                                           CasoValor{"POTENCIAKW", "-9e+99", kImporte},
                                           CasoValor{"REVISIONES", "9e99", kEntero},
                                           CasoValor{"REVISIONES", "abc", kEntero}));

}  // namespace
}  // namespace qz::test
