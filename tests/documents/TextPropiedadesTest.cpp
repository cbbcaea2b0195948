// The bindings of the document grids' in-cell edit boxes.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSpinBox>

#include "FormularioCpte.h"
#include "platform/data/VbError.h"

namespace qz::test {
namespace {

struct Vinculacion {
    const char* caja;
    int columna;
    const char* dataField;
    int maxLength;
    const char* tag;
};

class TextPropiedadesTest : public ::testing::TestWithParam<Vinculacion> {
protected:
    ClsCmnCptes motor;
};

// A box bound before to something else, so that every call is seen to clear it.
TEST_P(TextPropiedadesTest, ClearsThenBindsByNameAndColumn) {
    // The cases give names in odd case and with surrounding spaces (" txtedit2 ", "TXTAUX2",
    // "TxtAux3"), and each still gets its binding. So the box's name is matched after trimming and
    // ignoring case, and "TxtEdit22" still matches none.
    const Vinculacion& v = GetParam();
    CampoTexto caja(nullptr, QString::fromLatin1(v.caja));
    // The old DataField, Tag and limit of 9 come from a different binding. Any case expecting "",
    // "" and 0 therefore proves the call clears all three before binding, not just that it leaves
    // them untouched.
    caja.DataField = QStringLiteral("Anterior");
    caja.Tag = QStringLiteral("v_ma_articulos");
    caja.SetMaxLength(9);
    // The column picks the binding within the box's name. For example, txtEdit2 column 9 gives
    // IdUnidadEquiv, limit 4, lookup V_TA_UNIDAD. An unlisted column such as 5 of TxtEdit or 18 of
    // txtEdit2 leaves all three cleared.
    motor.TextPropiedades(caja, v.columna);
    EXPECT_EQ(caja.DataField, QString::fromLatin1(v.dataField));
    EXPECT_EQ(caja.MaxLength(), v.maxLength);
    EXPECT_EQ(caja.Tag, QString::fromLatin1(v.tag));
}

INSTANTIATE_TEST_SUITE_P(
    Cajas, TextPropiedadesTest,
    ::testing::Values(Vinculacion{"TxtEdit", 0, "IdTarea", 4, "v_ta_tareas"},
                      Vinculacion{"TxtEdit", 2, "HorasEstimadas", 0, ""},
                      Vinculacion{"TxtEdit", 5, "", 0, ""},
                      Vinculacion{" txtedit2 ", 0, "IdArticulo", 35, "v_ma_articulos"},
                      Vinculacion{"TXTAUX2", 0, "IdArticulo", 35, "v_ma_articulos"},
                      Vinculacion{"TXTAUX1", 1, "Descripcion", 50, ""},
                      Vinculacion{"TxtAux3", 2, "IdListaPrecioArticulo", 4, "V_MA_PRECIOS"},
                      Vinculacion{"txtEdit2", 6, "IdDepositoArt", 4, "V_TA_DEPOSITO"},
                      Vinculacion{"txtEdit2", 9, "IdUnidadEquiv", 4, "V_TA_UNIDAD"},
                      Vinculacion{"txtEdit2", 12, "Ud_Pr", 4, "V_TA_UNIDAD"},
                      Vinculacion{"txtEdit2", 8, "Largo", 0, ""}, Vinculacion{"txtEdit2", 18, "", 0, ""},
                      Vinculacion{"txtEdit2", 21, "", 0, ""}, Vinculacion{"txtEdit2", 22, "", 0, ""},
                      Vinculacion{"txtEdit2", 40, "Impuestos", 0, ""},
                      Vinculacion{"txtEdit2", 93, "ITC", 0, ""},
                      Vinculacion{"TxtEdit3", 0, "OCDescripcion", 200, "MA_CUENTAS/SOLOIMPUTABLES"},
                      Vinculacion{"TxtEdit3", 2, "OCImporte", 0, ""}, Vinculacion{"TxtEdit3", 3, "", 0, ""},
                      Vinculacion{"TxtEdit22", 0, "", 0, ""}, Vinculacion{"TxtFields", 0, "", 0, ""},
                      Vinculacion{"TxtFields", 1, "", 0, ""}));

TEST(TextPropiedades, TheSameBoxMovedToTheNextColumnLosesTheLookup) {
    // A real form box is used here, so the binding is written into the same object the form shows,
    // and moves between columns are seen on it.
    FormularioCpte f;
    const ClsCmnCptes motor;
    // Column 0 of txtEdit2 sets the article lookup Tag. Moving to column 1 must then replace it
    // with an empty Tag rather than keep it.
    motor.TextPropiedades(*f.txtEdit2, 0);
    EXPECT_EQ(f.txtEdit2->Tag, QStringLiteral("v_ma_articulos"));
    motor.TextPropiedades(*f.txtEdit2, 1);
    EXPECT_EQ(f.txtEdit2->DataField, QStringLiteral("Descripcion"));
    EXPECT_EQ(f.txtEdit2->MaxLength(), 50);
    EXPECT_EQ(f.txtEdit2->Tag, QString());
    // Nothing else of the box changes.
    f.txtEdit2->SetText(QStringLiteral("A-1"));
    // Hidden and holding text before a call for column 7. The checks after it show the call
    // touches only DataField, MaxLength and Tag.
    f.txtEdit2->setVisible(false);
    motor.TextPropiedades(*f.txtEdit2, 7);
    EXPECT_EQ(f.txtEdit2->Text(), QStringLiteral("A-1"));
    EXPECT_FALSE(f.txtEdit2->isVisibleTo(&f));
}

TEST(TextPropiedades, APlainLineEditWithTheBindingPropertiesServesAndKeepsTyping) {
    // Only the dynamic properties DataField and Tag are added to a stock QLineEdit. The limit goes
    // through QLineEdit's own maxLength, so no special box type is needed.
    QLineEdit caja;
    caja.setObjectName(QStringLiteral("TxtEdit3"));
    caja.setProperty("DataField", QString());
    caja.setProperty("Tag", QString());
    const ClsCmnCptes motor;
    motor.TextPropiedades(caja, 0);
    EXPECT_EQ(caja.property("DataField").toString(), QStringLiteral("OCDescripcion"));
    EXPECT_EQ(caja.property("Tag").toString(), QStringLiteral("MA_CUENTAS/SOLOIMPUTABLES"));
    EXPECT_EQ(caja.maxLength(), 200);
    motor.TextPropiedades(caja, 1);
    // A binding with no limit sets 32767, which is QLineEdit's default maxLength. Typing "12,50"
    // afterwards shows the box keeps no mask or validator from the call.
    EXPECT_EQ(caja.maxLength(), 32767);  // no limit
    caja.insert(QStringLiteral("12,50"));
    EXPECT_EQ(caja.text(), QStringLiteral("12,50"));
}

TEST(TextPropiedades, ABoxWithoutTheBindingPropertiesRaises) {
    const ClsCmnCptes motor;
    // sinCampo lacks DataField. sinNada has DataField but neither Tag nor a maxLength of its own.
    // Both must raise rather than skip the missing property.
    QLineEdit sinCampo;
    sinCampo.setObjectName(QStringLiteral("TxtEdit"));
    QSpinBox sinNada;
    sinNada.setObjectName(QStringLiteral("TxtEdit"));
    sinNada.setProperty("DataField", QString());
    for (QObject* caja : {static_cast<QObject*>(&sinCampo), static_cast<QObject*>(&sinNada)}) {
        try {
            motor.TextPropiedades(*caja, 0);
            // Reached only if the call returned normally. A thrown VbError skips it and is checked
            // below.
            ADD_FAILURE() << "no error";
        } catch (const VbError& e) {
            EXPECT_EQ(e.Number, 438);  // the object lacks the property
        }
    }
}

}  // namespace
}  // namespace qz::test
