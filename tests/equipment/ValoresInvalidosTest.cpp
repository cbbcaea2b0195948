// Values the record cannot hold: a date box or a values-grid cell whose text
// does not fit is refused by name before the save, and the stored row stays.
#include <QApplication>
#include <QToolButton>

#include "EquiposFixture.h"
#include "platform/controls/FlexGrid.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/Dialogs.h"

namespace qz::test {
namespace {

QVariant Guardado(const char* columna) {
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(
        QStringLiteral("SELECT %1 FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-001'").arg(columna), rs);
    return rs->Fields(0).Value();
}

class ValoresInvalidosTest : public EquiposTest {
protected:
    void SetUp() override {
        gConexion().EjecutarSQL(
            "UPDATE V_MA_MANTENIMIENTOS SET FHCOMPRA = '10/01/2023', FhUltimoMantenimiento = '11/01/2023', "
            "FhProximoMantenimiento = '12/01/2023' WHERE Codigo = 'CMP-001'");
        Carga();
        Llama("CMP-001");
        ASSERT_TRUE(forma->EsRegistroModificado());
    }
    void Graba() { QTest::mouseClick(forma->UtilVek1->Boton("GRABAR"), Qt::LeftButton); }
    void Personalizado(const QString& nombre, const QString& valor) {
        forma->MSFlexGrid1->SetCols(2);
        forma->MSFlexGrid1->SetRows(2);
        forma->MSFlexGrid1->SetTextMatrix(1, 0, nombre);
        forma->MSFlexGrid1->SetTextMatrix(1, 1, valor);
    }
};

struct CasoFecha {
    const char* dataField;
    const char* rotulo;
};

class FechaInvalidaTest : public ValoresInvalidosTest, public ::testing::WithParamInterface<CasoFecha> {};

TEST_P(FechaInvalidaTest, IsRefusedByNameKeepsTheFocusAndTheStoredDate) {
    const CasoFecha c = GetParam();
    const QVariant antes = Guardado(c.dataField);
    const QString mensaje =
        QString::fromUtf8(" La fecha informada en \"%1\" no es válida!").arg(QString::fromUtf8(c.rotulo));
    CampoTexto& caja = Campo(c.dataField);

    // Left with Enter, as the user does: refused, the focus stays.
    caja.setFocus();
    caja.SetText(QString());
    QTest::keyClicks(&caja, "31/02/2024");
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
    EXPECT_EQ(Guardado(c.dataField), antes);
    EXPECT_TRUE(dialogos->AllAnswered());
}

INSTANTIATE_TEST_SUITE_P(Cajas, FechaInvalidaTest,
                         ::testing::Values(CasoFecha{"FHCOMPRA", "Fecha Alta"},
                                           CasoFecha{"FhUltimoMantenimiento",
                                                     "Ultima visita por Mantenimiento"},
                                           CasoFecha{"FhProximoMantenimiento", "Proxima visita"}));

TEST_F(ValoresInvalidosTest, AValidDateIsStored) {
    Campo("FHCOMPRA").SetText("05/03/2024");
    Graba();
    EXPECT_TRUE(dialogos->Shown().empty());
    EXPECT_EQ(Guardado("FHCOMPRA").toDate(), QDate(2024, 3, 5));
}

struct CasoValor {
    const char* nombre;
    const char* valor;
    const char* tipo;  // "" fits
};

class ValorPersonalizadoTest : public ValoresInvalidosTest,
                               public ::testing::WithParamInterface<CasoValor> {};

TEST_P(ValorPersonalizadoTest, AValueThatDoesNotFitItsFieldIsNamedAndNothingIsWritten) {
    const CasoValor c = GetParam();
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
        EXPECT_NE(Guardado(columna.toLatin1().constData()), antes);
    } else {
        EXPECT_EQ(dialogos->Shown().size(), 1u);
        EXPECT_EQ(Guardado(columna.toLatin1().constData()), antes);
        EXPECT_EQ(forma->MSFlexGrid1->Row(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Tipos, ValorPersonalizadoTest,
                         ::testing::Values(CasoValor{"POTENCIAKW", "abc", "un número"},
                                           CasoValor{"ESTANCO", "7", "Sí o No (1 o 0)"},
                                           CasoValor{"FHINSPECCION", "31/02/2024", "una fecha"},
                                           CasoValor{"POTENCIAKW", "30", ""}, CasoValor{"ESTANCO", "0", ""},
                                           CasoValor{"FHINSPECCION", "01/09/2024", ""}));

}  // namespace
}  // namespace qz::test
