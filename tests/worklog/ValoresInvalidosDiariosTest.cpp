// Values the daily entry's columns cannot hold, typed as the user does on the
// demo work order of the compressor CMP-001: a time whose minutes pass 59 or
// kilometres past their column are refused by name, and GRABAR writes nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QToolButton>

#include "EntornoDiarios.h"
#include "common/ScriptedDialogs.h"
#include "common/Teclado.h"
#include "common/TempDb.h"
#include "platform/controls/ClsControles.h"
#include "platform/controls/UtilVek.h"
#include "platform/services/ClsConexion.h"
#include "worklog/frmMVDiarios.h"

namespace qz::test::valores_invalidos_diarios {
namespace {

// Order 0010-00000001-X, complement 0, technician 0001, task 0001.
const QString kParametro = QStringLiteral("001000000001X000010001");

// Every row the save could touch: the order's entries and tasks, and its equipment.
QStringList Guardado() {
    // Each row is flattened to its fields' text joined by a bar, in ID order, so snapshots before
    // and after compare as lists.
    QStringList filas;
    for (const char* sql : {"SELECT * FROM V_MV_DIARIOS WHERE IDCOMPROBANTE = '001000000001X' ORDER BY ID",
                            "SELECT * FROM V_MV_CPTETAREAS WHERE IDCOMPROBANTE = '001000000001X' ORDER BY ID",
                            "SELECT * FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-001'"}) {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(QString::fromLatin1(sql), rs);
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList fila;
            for (int i = 0; i < rs->FieldCount(); ++i) fila << rs->Fields(i).Text();
            filas << fila.join(QLatin1Char('|'));
        }
    }
    return filas;
}

// One refused value: the box's data field, the keys typed, the text the box shows after typing,
// and the expected message.
struct CasoDiario {
    const char* dataField;
    const char* tecleado;
    const char* queda;  // the box's text once typed
    const char* mensaje;
};

class ValorInvalidoDiarioTest : public ::testing::TestWithParam<CasoDiario> {
protected:
    TempFolder carpeta;
    ProgramDb db{true};
    EntornoDiarios entorno{carpeta.Path()};
    ScopedDialogs dialogos;
};

TEST_P(ValorInvalidoDiarioTest, IsRefusedByNameAtItsBoxAndGrabarWritesNothing) {
    const CasoDiario c = GetParam();
    // The form opened on the order's parameter must load without error.
    frmMVDiarios& f = AbreDiarios(kParametro);
    ASSERT_FALSE(f.Estado().HayError);
    const QStringList antes = Guardado();
    const QString mensaje = QString::fromUtf8(c.mensaje);
    // Hours the equipment can take, so that only the value under test fails.
    CampoTexto& horas = f.Campo("Hs");
    horas.setFocus();
    horas.selectAll();
    Escribe(QStringLiteral("430"));
    CampoTexto& caja = f.Campo(c.dataField);
    caja.setFocus();
    caja.selectAll();
    Escribe(QString::fromLatin1(c.tecleado));
    // Typing goes through the box's own input handling, so 9999 in the time box shows as 99:99.
    ASSERT_EQ(caja.Text(), QString::fromLatin1(c.queda));

    // Return leaves the box and runs its check: one box with the message, the form flags an error
    // and the focus stays in the box.
    dialogos->ExpectMsgBox(vbOK, mensaje);
    Pulsa(Qt::Key_Return);
    ASSERT_TRUE(dialogos->AllAnswered());
    EXPECT_EQ(dialogos->Shown().back().text, mensaje);
    EXPECT_EQ(dialogos->Shown().back().title, QStringLiteral("Aviso al operador..."));
    EXPECT_TRUE(f.Estado().HayError);
    EXPECT_EQ(QApplication::focusWidget(), &caja);

    // GRABAR runs the same check again: a second box with the same message, the text kept and no
    // row changed.
    dialogos->ExpectMsgBox(vbOK, mensaje);
    QTest::mouseClick(f.UtilVek1->Boton(QStringLiteral("GRABAR")), Qt::LeftButton);
    EXPECT_TRUE(dialogos->AllAnswered());
    EXPECT_EQ(dialogos->Shown().size(), 2u);
    EXPECT_EQ(QApplication::focusWidget(), &caja);
    EXPECT_EQ(caja.Text(), QString::fromLatin1(c.queda));
    EXPECT_EQ(Guardado(), antes);
}

const char* const kMinutos =
    "El valor informado para el campo Tiempo es incorrecto: los minutos van de 00 a 59!!!";
const char* const kKilometros =
    "La cantidad de kilometros ingresada debe ser un número entre -922337203685477 y 922337203685477";

// 9999 becomes 99:99 and 1:60 stays, both with minutes past 59; the kilometres pass the message's
// bound by either sign.
INSTANTIATE_TEST_SUITE_P(
    Cajas, ValorInvalidoDiarioTest,
    ::testing::Values(CasoDiario{"TiempoEstimado", "9999", "99:99", kMinutos},
                      CasoDiario{"TiempoEstimado", "1:60", "1:60", kMinutos},
                      CasoDiario{"km", "1000000000000000", "1000000000000000", kKilometros},
                      CasoDiario{"km", "-1000000000000000", "-1000000000000000", kKilometros}));

TEST(ValorInvalidoDiario, ATimeWithinTheHourAndKilometresWithinTheColumnAreStored) {
    TempFolder carpeta;
    ProgramDb db{true};
    EntornoDiarios entorno{carpeta.Path()};
    ScopedDialogs dialogos;
    frmMVDiarios& f = AbreDiarios(kParametro);
    // Hs 430 again, a time of 0259 and kilometres exactly at the message's bound.
    for (const auto& [campo, texto] :
         {std::pair{"Hs", "430"}, {"TiempoEstimado", "0259"}, {"km", "922337203685477"}}) {
        CampoTexto& caja = f.Campo(campo);
        caja.setFocus();
        caja.selectAll();
        Escribe(QString::fromLatin1(texto));
    }
    // 0259 shows as 02:59.
    ASSERT_EQ(f.Campo("TiempoEstimado").Text(), QStringLiteral("02:59"));
    QTest::mouseClick(f.UtilVek1->Boton(QStringLiteral("GRABAR")), Qt::LeftButton);
    EXPECT_TRUE(dialogos->Shown().empty());
    ado::RecordsetPtr rs;
    // The order's newest entry comes first.
    gConexion().AbrirRecordsetSQL(
        QStringLiteral(
            "SELECT MINUTOS, KM FROM V_MV_DIARIOS WHERE IDCOMPROBANTE = '001000000001X' ORDER BY ID DESC"),
        rs);
    ASSERT_FALSE(rs->EOF_());
    // 02:59 is stored as 2 * 60 + 59 = 179 minutes, and the bound itself is stored unchanged.
    EXPECT_EQ(rs->Fields(0).Value().toDouble(), 179.0);
    EXPECT_EQ(rs->Fields(1).Value().toDouble(), 922337203685477.0);
}

}  // namespace
}  // namespace qz::test::valores_invalidos_diarios
