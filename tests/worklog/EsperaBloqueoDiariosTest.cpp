// The daily entry's GRABAR while another station (a process of its own)
// holds the embedded file's write lock: one box after the short wait offers
// "Reintentar" and "Cancelar"; a retry once the other station committed
// stores the entry, its task and the equipment's hours together and leaves
// the form as any save that went through (cleared, the list reloaded, the
// focus on the order's branch), so that F10 again stores nothing more; a
// cancel writes none of them and keeps the boxes as typed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "EntornoDiarios.h"
#include "common/BloqueoAjeno.h"
#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/UtilVek.h"
#include "platform/services/ClsConexion.h"
#include "worklog/frmMVDiarios.h"

namespace qz::test {
namespace {

// Order 0010-00000001-X, complement 0, technician 0001, task 0001.
const QString kParametroEsperaBloqueoDiarios = QStringLiteral("001000000001X000010001");
// The other station saves another equipment meanwhile.
const QString kOtroEquipo =
    QStringLiteral("UPDATE V_MA_MANTENIMIENTOS SET Modelo = 'otro puesto' WHERE Codigo = 'GEN-001'");

QString Valor(const QString& sql) {
    ado::RecordsetPtr r;
    gConexion().AbrirRecordsetSQL(sql, r);
    return r->EOF_() ? QStringLiteral("<sin fila>") : r->Fields(0).Text();
}

// What the save writes, in one text: the order's entries, its task's start and the equipment's hours.
QString LoGrabado() {
    return Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_DIARIOS WHERE IDCOMPROBANTE = '001000000001X'")) +
           QLatin1Char('|') +
           Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTETAREAS WHERE IDCOMPROBANTE = '001000000001X' "
                                "AND IDTAREA = '0001' AND FECHAREALINICIO IS NOT NULL")) +
           QLatin1Char('|') +
           Valor(QStringLiteral("SELECT HSACTUALES FROM V_MA_MANTENIMIENTOS WHERE CODIGO = 'CMP-001'"));
}

struct Respuesta {
    const char* nombre;
    int boton;
};

class EsperaBloqueoDiarios : public ::testing::TestWithParam<Respuesta> {
protected:
    TempFolder carpeta;
    ProgramDb db{true};
    EntornoDiarios entorno{carpeta.Path()};
    ScopedDialogs dialogos;
};

TEST_P(EsperaBloqueoDiarios, GrabarBehindAnotherStationsLock) {
    const bool reintenta = GetParam().boton == vbRetry;
    frmMVDiarios& f = AbreDiarios(kParametroEsperaBloqueoDiarios);
    // A short wait keeps the test short; how long it is does not matter here.
    gConexion().Conexion()->SetLockWait(1);
    CampoTexto& horas = f.Campo("Hs");
    horas.setFocus();
    horas.selectAll();
    QTest::keyClicks(&horas, QStringLiteral("430"));
    f.OptCompleto->setChecked(true);
    const QString numero = f.Campo("IDDiario").Text();
    const QString antes = LoGrabado();
    const int entradas = antes.section(QLatin1Char('|'), 0, 0).toInt();
    ASSERT_EQ(antes.section(QLatin1Char('|'), 1, 1), QStringLiteral("0"));
    ASSERT_NE(antes.section(QLatin1Char('|'), 2), QStringLiteral("430"));

    BloqueoAjeno otra(db.folder.File(QStringLiteral("TEST.db")), kOtroEquipo);
    PunterosDeEspera punteros;
    EsperaCajaDeBloqueo(*dialogos, GetParam().boton, otra, punteros);
    QTest::mouseClick(f.UtilVek1->Boton(QStringLiteral("GRABAR")), Qt::LeftButton);
    if (!reintenta) otra.Suelta();

    EXPECT_EQ(otra.ComoSolto(), QStringLiteral("pedido"));
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_EQ(dialogos->Shown().front().style & 7, vbRetryCancel);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Modelo FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'GEN-001'")),
              QStringLiteral("otro puesto"));
    if (reintenta) {
        EXPECT_EQ(LoGrabado(), QStringLiteral("%1|1|430").arg(entradas + 1));
        EXPECT_EQ(Valor(QStringLiteral("SELECT IDTAREA FROM V_MV_DIARIOS WHERE IDDIARIO = ") + numero),
                  QStringLiteral("0001"));
        // Saved is saved: the form as after a save without a wait.
        EXPECT_FALSE(f.Estado().HayError);
        EXPECT_EQ(f.Campo("IdTarea").Text(), QString());
        EXPECT_EQ(f.Campo("Hs").Text(), QString());
        EXPECT_EQ(f.Campo("IDDiario").Text(), QString::number(numero.toInt() + 1));
        EXPECT_EQ(f.MSFlexGrid1->Rows(), 1);
        EXPECT_EQ(QApplication::focusWidget(), &f.Campo("SUCURSAL"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
        EXPECT_EQ(LoGrabado(), QStringLiteral("%1|1|430").arg(entradas + 1));
        EXPECT_EQ(dialogos->Shown().size(), 1u);
        return;
    }
    EXPECT_EQ(LoGrabado(), antes);
    EXPECT_TRUE(f.Estado().HayError);
    EXPECT_EQ(f.Campo("Hs").Text(), QStringLiteral("430"));
    EXPECT_EQ(f.Campo("IDDiario").Text(), numero);
    EXPECT_EQ(f.Campo("IdTarea").Text(), QStringLiteral("0001"));
}

INSTANTIATE_TEST_SUITE_P(Respuestas, EsperaBloqueoDiarios,
                         ::testing::Values(Respuesta{"Reintentar", vbRetry}, Respuesta{"Cancelar", vbCancel}),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace qz::test
