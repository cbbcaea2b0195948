// The programme editor's F10 while another station (a process of its own)
// holds the embedded file's write lock: after the short wait, under the wait
// cursor, one box offers "Reintentar" and "Cancelar"; a retry once the other
// station committed stores the programme whole and clears the form as any
// save that went through (F10 again sends nothing), a cancel writes nothing
// and leaves the form as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "EditorEnSesion.h"
#include "common/BloqueoAjeno.h"
#include "common/EntornoPrevio.h"
#include "common/ScriptedDialogs.h"
#include "common/Teclado.h"
#include "common/TempDb.h"
#include "maintenance/FrmProgramaMantenimiento.h"
#include "platform/controls/ClsControles.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/UtilVek.h"
#include "platform/services/ClsConexion.h"
#include "startup/IniciaSesion.h"

namespace qz::test {
namespace {

// The other station saves programme 90 meanwhile.
const QString kOtroPrograma = QStringLiteral(
    "INSERT INTO MA_PROGRAMACION_MANTENIMIENTO (Codigo,Secuencia,HsDesde,hsHasta,Mantenimiento,CadaHs,"
    "CadaMes,Condicion,Tabla,Campo,Valor,Descripcion,Activo,Alas) "
    "VALUES (90,1,'','','otro puesto','','',0,'T','C','V','ajeno',1,'')");

// The steps stored for a code as "Secuencia:Mantenimiento", in sequence order.
QStringList PasosEsperaBloqueoPrograma(int codigo) {
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(QStringLiteral("SELECT Secuencia, Mantenimiento FROM "
                                                 "MA_PROGRAMACION_MANTENIMIENTO WHERE Codigo = %1 "
                                                 "ORDER BY Secuencia")
                                      .arg(codigo),
                                  rs);
    QStringList pasos;
    for (; !rs->EOF_(); rs->MoveNext())
        pasos << rs->Fields(0).Text() + QLatin1Char(':') + rs->Fields(1).Text();
    return pasos;
}

struct Respuesta {
    const char* nombre;
    int boton;
};

class EsperaBloqueoPrograma : public ::testing::TestWithParam<Respuesta> {
protected:
    EsperaBloqueoPrograma() {
        SesionSinPasosExternos(carpeta);
        forma = EditorMostrado();
        // A short wait keeps the test short; how long it is does not matter here.
        gConexion().Conexion()->SetLockWait(1);
    }
    ~EsperaBloqueoPrograma() override {
        forma.reset();
        RestauraPasosSesion();
    }
    CampoTexto& Campo(const char* dataField) {
        return (*forma->TxtFields)(
            gControles().IndiceCampo(QString::fromLatin1(dataField), *forma->TxtFields));
    }
    QString Texto(int fila, int col) const { return forma->MSFlexGrid1->TextMatrix(fila, col); }

    EntornoPrevio datos{"QZ_DATA_DIR"};
    EntornoPrevio temp{"TEMP"};
    TempFolder carpeta;
    ProgramDb db;
    ScopedDialogs dialogos;
    std::unique_ptr<FrmProgramaMantenimiento> forma;
};

TEST_P(EsperaBloqueoPrograma, F10BehindAnotherStationsLock) {
    const bool reintenta = GetParam().boton == vbRetry;
    QTest::mouseClick(forma->UtilVek1->Boton(QStringLiteral("NUEVO")), Qt::LeftButton);
    ASSERT_EQ(Campo("Codigo").Text(), QStringLiteral("1"));
    Campo("Desc").SetText(QStringLiteral("Compresor"));
    Campo("Tabla").SetText(QStringLiteral("T"));
    Campo("Campo").SetText(QStringLiteral("C"));
    Campo("Valor").SetText(QStringLiteral("V"));
    FlexGrid& grilla = *forma->MSFlexGrid1;
    grilla.setFocus();
    grilla.SetRow(1);
    grilla.SetCol(3);
    Escribe(QStringLiteral("Engrase"));
    Pulsa(Qt::Key_Return);
    grilla.SetRows(3);
    grilla.SetTextMatrix(2, 3, QStringLiteral("Filtro"));

    BloqueoAjeno otra(db.folder.File(QStringLiteral("TEST.db")), kOtroPrograma);
    PunterosDeEspera punteros;
    EsperaCajaDeBloqueo(*dialogos, GetParam().boton, otra, punteros);
    Pulsa(Qt::Key_F10);  // GRABAR
    if (!reintenta) otra.Suelta();

    EXPECT_EQ(otra.ComoSolto(), QStringLiteral("pedido"));
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_EQ(dialogos->Shown().front().style & 7, vbRetryCancel);
    EXPECT_EQ(PasosEsperaBloqueoPrograma(90), QStringList{"1:otro puesto"});
    if (reintenta) {
        EXPECT_EQ(PasosEsperaBloqueoPrograma(1), (QStringList{"1:Engrase", "2:Filtro"}));
        EXPECT_EQ(Campo("Codigo").Text(), QString());
        EXPECT_EQ(Campo("Desc").Text(), QString());
        EXPECT_EQ(Texto(1, 3), QString());
        EXPECT_EQ(QApplication::focusWidget(), &Campo("Codigo"));
        dialogos->ExpectMsgBox(vbOK, QStringLiteral("Debe Ingresar el Codigo"));
        Pulsa(Qt::Key_F10);
        EXPECT_EQ(PasosEsperaBloqueoPrograma(1), (QStringList{"1:Engrase", "2:Filtro"}));
        return;
    }
    EXPECT_EQ(PasosEsperaBloqueoPrograma(1), QStringList());
    EXPECT_EQ(Campo("Codigo").Text(), QStringLiteral("1"));
    EXPECT_EQ(Campo("Desc").Text(), QStringLiteral("Compresor"));
    EXPECT_EQ(Texto(1, 3), QStringLiteral("Engrase"));
    EXPECT_EQ(Texto(2, 3), QStringLiteral("Filtro"));
    EXPECT_TRUE(forma->EsProgramaNuevo());
}

INSTANTIATE_TEST_SUITE_P(Respuestas, EsperaBloqueoPrograma,
                         ::testing::Values(Respuesta{"Reintentar", vbRetry}, Respuesta{"Cancelar", vbCancel}),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace qz::test
