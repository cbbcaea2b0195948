// The equipment master's GRABAR while another station (a process of its own)
// holds the embedded file's write lock: one box after the short wait offers
// "Reintentar" and "Cancelar"; a retry once the other station committed
// writes the changes the form holds (they are not dropped before the user
// answers) and leaves the form as any save that went through (back at code
// entry on its first page), a cancel writes nothing and leaves the form as it
// was. The same for its field designer's GRABAR of a field's rule.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "EquiposFixture.h"
#include "common/BloqueoAjeno.h"
#include "equipment/CamposUsuarioAlmacen.h"
#include "equipment/DisenoCampos.h"
#include "platform/controls/SSTab.h"
#include "platform/services/ClsConexion.h"

namespace qz::test {
namespace {

// The other station saves another equipment meanwhile.
const QString kOtroEquipo =
    QStringLiteral("UPDATE V_MA_MANTENIMIENTOS SET Modelo = 'otro puesto' WHERE Codigo = 'GEN-001'");

QString ModeloEsperaBloqueoEquipo(const char* codigo) {
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(QStringLiteral("SELECT Modelo FROM V_MA_MANTENIMIENTOS WHERE Codigo = '%1'")
                                      .arg(QLatin1String(codigo)),
                                  rs);
    return rs->EOF_() ? QStringLiteral("<sin fila>") : rs->Fields(0).Text();
}

struct Respuesta {
    const char* nombre;
    int boton;
};

const auto kRespuestasEspera =
    ::testing::Values(Respuesta{"Reintentar", vbRetry}, Respuesta{"Cancelar", vbCancel});

class EsperaBloqueoEquipo : public EquiposTest, public ::testing::WithParamInterface<Respuesta> {};

TEST_P(EsperaBloqueoEquipo, GrabarBehindAnotherStationsLock) {
    const bool reintenta = GetParam().boton == vbRetry;
    Carga();
    // A short wait keeps the test short; how long it is does not matter here.
    gConexion().Conexion()->SetLockWait(1);
    Llama(QStringLiteral("CMP-001"));
    const QString antes = ModeloEsperaBloqueoEquipo("CMP-001");
    ASSERT_NE(antes, QStringLiteral("GA 90"));
    Campo("Modelo").SetText(QStringLiteral("GA 90"));

    BloqueoAjeno otra(db.folder.File(QStringLiteral("TEST.db")), kOtroEquipo);
    PunterosDeEspera punteros;
    EsperaCajaDeBloqueo(*dialogos, GetParam().boton, otra, punteros);
    QTest::mouseClick(forma->UtilVek1->Boton(QStringLiteral("GRABAR")), Qt::LeftButton);
    if (!reintenta) otra.Suelta();

    EXPECT_EQ(otra.ComoSolto(), QStringLiteral("pedido"));
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_EQ(dialogos->Shown().front().style & 7, vbRetryCancel);
    EXPECT_EQ(ModeloEsperaBloqueoEquipo("GEN-001"), QStringLiteral("otro puesto"));
    if (reintenta) {
        EXPECT_EQ(ModeloEsperaBloqueoEquipo("CMP-001"), QStringLiteral("GA 90"));
        // Saved is saved: the form as after a save without a wait.
        EXPECT_FALSE(forma->HayErrorActivo());
        EXPECT_NE(Campo("Codigo").Text(), QStringLiteral("CMP-001"));
        EXPECT_EQ(Campo("Modelo").Text(), QString());
        EXPECT_EQ(forma->SSTab1->Tab(), 0);
        EXPECT_EQ(QApplication::focusWidget(), &Campo("Codigo"));
        return;
    }
    EXPECT_EQ(ModeloEsperaBloqueoEquipo("CMP-001"), antes);
    EXPECT_EQ(Campo("Codigo").Text(), QStringLiteral("CMP-001"));
    EXPECT_EQ(Campo("Modelo").Text(), QStringLiteral("GA 90"));
}

INSTANTIATE_TEST_SUITE_P(Respuestas, EsperaBloqueoEquipo, kRespuestasEspera,
                         [](const auto& info) { return std::string(info.param.nombre); });

// BORRAR behind the same lock, answered "Cancelar": nothing deleted, the
// equipment still on show; BORRAR then asks again and deletes it.
using EsperaBloqueoBorrar = EquiposTest;

TEST_F(EsperaBloqueoBorrar, BorrarAfterACancelledBorrarAsksAndDeletes) {
    Carga();
    gConexion().Conexion()->SetLockWait(1);
    Llama(QStringLiteral("CMP-001"));
    const QString antes = ModeloEsperaBloqueoEquipo("CMP-001");
    {
        BloqueoAjeno otra(db.folder.File(QStringLiteral("TEST.db")), kOtroEquipo);
        PunterosDeEspera punteros;
        dialogos->ExpectMsgBox(vbYes, QStringLiteral("Confirma la baja de este registro?"));
        EsperaCajaDeBloqueo(*dialogos, vbCancel, otra, punteros);
        QTest::mouseClick(forma->UtilVek1->Boton(QStringLiteral("BORRAR")), Qt::LeftButton);
        otra.Suelta();
        ASSERT_TRUE(dialogos->AllAnswered());
    }
    EXPECT_EQ(ModeloEsperaBloqueoEquipo("CMP-001"), antes);
    EXPECT_EQ(Campo("Codigo").Text(), QStringLiteral("CMP-001"));

    dialogos->ExpectMsgBox(vbYes, QStringLiteral("Confirma la baja de este registro?"));
    QTest::mouseClick(forma->UtilVek1->Boton(QStringLiteral("BORRAR")), Qt::LeftButton);
    EXPECT_TRUE(dialogos->AllAnswered()) << "BORRAR asked nothing";
    EXPECT_EQ(ModeloEsperaBloqueoEquipo("CMP-001"), QStringLiteral("<sin fila>"));
    EXPECT_NE(Campo("Codigo").Text(), QStringLiteral("CMP-001"));
}

// The rule of MA_CHOFERES.P_Edad as stored.
QString ReglaEsperaBloqueo() {
    return CamposUsuarioAlmacen(gConexion())
        .LeeTrigger(QStringLiteral("MA_CHOFERES"), QStringLiteral("P_Edad"))
        .value_or(QString());
}

class EsperaBloqueoDiseno : public EsperaBloqueoEquipo {};

// The field designer's GRABAR of a field's new rule behind the same lock: a
// retry stores it and the designer goes back to its field list, as after any
// save; a cancel keeps the stored rule and the new one on screen.
TEST_P(EsperaBloqueoDiseno, GrabarBehindAnotherStationsLock) {
    const bool reintenta = GetParam().boton == vbRetry;
    gConexion().EjecutarSQL(QStringLiteral("ALTER TABLE MA_CHOFERES ADD P_Edad int NULL"));
    gConexion().Conexion()->Execute(TextoTrigger(
        gConexion(), QStringLiteral("MA_CHOFERES"), QStringLiteral("P_Edad"), QStringLiteral("int"),
        QStringLiteral(">"), QStringLiteral("0"), QStringLiteral("Mayor a 0")));
    Carga();
    gConexion().Conexion()->SetLockWait(1);
    forma->SSTab1->setTab(8);
    DisenoCampos& d = *forma->Disenador;
    d.txtTableName->setCurrentIndex(d.txtTableName->findText(QStringLiteral("MA_CHOFERES")));
    d.txtTableName->setFocus();
    QTest::keyClick(d.txtTableName, Qt::Key_Return);
    const auto campos = d.lstFields->findItems(QStringLiteral("P_Edad"), Qt::MatchExactly);
    ASSERT_EQ(campos.size(), 1);
    d.lstFields->setCurrentItem(campos[0]);
    for (auto [caja, texto] : {std::pair<QLineEdit*, QString>{d.txtValidationText, "Mayor a 1"},
                               {d.CboOperadores->lineEdit(), QStringLiteral(">")},
                               {d.txtValor, QStringLiteral("1")}}) {
        caja->setFocus();
        caja->selectAll();
        QTest::keyClicks(caja, texto);
    }
    QTest::mouseClick(d.cmdGenerar, Qt::LeftButton);

    BloqueoAjeno otra(db.folder.File(QStringLiteral("TEST.db")), kOtroEquipo);
    PunterosDeEspera punteros;
    EsperaCajaDeBloqueo(*dialogos, GetParam().boton, otra, punteros);
    QTest::mouseClick(forma->UtilVek2->Boton(QStringLiteral("GRABAR")), Qt::LeftButton);
    if (!reintenta) otra.Suelta();

    EXPECT_EQ(otra.ComoSolto(), QStringLiteral("pedido"));
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_EQ(dialogos->Shown().front().style & 7, vbRetryCancel);
    if (reintenta) {
        EXPECT_TRUE(ReglaEsperaBloqueo().contains(QStringLiteral("Mayor a 1")))
            << ReglaEsperaBloqueo().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), d.lstFields);
        return;
    }
    EXPECT_TRUE(ReglaEsperaBloqueo().contains(QStringLiteral("Mayor a 0")))
        << ReglaEsperaBloqueo().toStdString();
    EXPECT_TRUE(d.txtValidationRule->toPlainText().contains(QStringLiteral("Mayor a 1")));
}

INSTANTIATE_TEST_SUITE_P(Respuestas, EsperaBloqueoDiseno, kRespuestasEspera,
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace qz::test
