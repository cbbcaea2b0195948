// Two programme editors on one embedded file, each a process of its own: one
// holds demo programme 1 while the other saves a change to it. The first one's
// GRABAR, with nothing changed or with a change of its own, puts no older step
// back: one clear box each (saying that nothing was saved and to call the
// programme up again), and the change goes in once the programme is called up
// again.
#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>
#include <memory>

#include "common/DosEstaciones.h"
#include "common/EntornoPrevio.h"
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

// The steps of programme 1 as "Secuencia:Mantenimiento", in sequence order.
QStringList PasosDosEstacionesPrograma() {
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(
        QStringLiteral("SELECT Secuencia, Mantenimiento FROM MA_PROGRAMACION_MANTENIMIENTO WHERE Codigo = 1 "
                       "ORDER BY Secuencia"),
        rs);
    QStringList pasos;
    for (; !rs->EOF_(); rs->MoveNext())
        pasos << rs->Fields(0).Text() + QLatin1Char(':') + rs->Fields(1).Text();
    return pasos;
}

class DosEditores : public ::testing::Test {
protected:
    DosEditores() {
        qputenv("QZ_DATA_DIR", carpeta.Path().toUtf8());
        qputenv("TEMP", carpeta.Path().toUtf8());
        PasosExternosSesion& p = PasosSesion();
        p.CreaConsultasDefault = [](const QString&) {};
        p.FinDelProceso = [](int) {};
    }
    ~DosEditores() override {
        forma.reset();
        RestauraPasosSesion();
    }

    // The editor on programme 1, as a user calls it up: the code typed, then Enter.
    void Llama() {
        if (!forma) {
            forma = std::make_unique<FrmProgramaMantenimiento>();
            forma->Form_Load();
            forma->show();
            forma->activateWindow();
            if (!QTest::qWaitForWindowActive(forma.get())) Informa(QStringLiteral("falló: sin ventana"));
        }
        CampoTexto& codigo =
            (*forma->TxtFields)(gControles().IndiceCampo(QStringLiteral("Codigo"), *forma->TxtFields));
        codigo.setFocus();
        codigo.SetText(QString());
        Escribe(QStringLiteral("1"));
        Pulsa(Qt::Key_Return);
    }
    // Types the maintenance of a step through the in-cell editor.
    void Mantenimiento(int fila, const QString& texto) {
        FlexGrid& g = *forma->MSFlexGrid1;
        g.setFocus();
        g.SetRow(fila);
        g.SetCol(3);
        Escribe(texto);
        Pulsa(Qt::Key_Return);
    }
    // GRABAR; a line with what it showed.
    void Graba(const char* cual) {
        CajasNuevas();
        QTest::mouseClick(forma->UtilVek1->Boton(QStringLiteral("GRABAR")), Qt::LeftButton);
        Informa(QString::fromLatin1(cual) + QLatin1Char(' ') + CajasNuevas().join(QLatin1Char('~')));
    }

    EntornoPrevio datos{"QZ_DATA_DIR"};
    EntornoPrevio temp{"TEMP"};
    TempFolder carpeta;
    ProgramDb db{true};
    std::unique_ptr<FrmProgramaMantenimiento> forma;
};

TEST_F(DosEditores, ElCambioDeOtroPuestoNoSePisaAlGrabarElPrograma) {
    if (EsEstacion())
        Estacion([this](int numero) {
            if (numero == 1) {
                if (!EsperaAviso(QStringLiteral("mostrado")))
                    return Informa(QStringLiteral("falló: sin programa"));
                Llama();
                Mantenimiento(1, QStringLiteral("Otro puesto"));
                Graba("otro");
                Avisa(QStringLiteral("grabado"));
                return;
            }
            Llama();
            Informa(QStringLiteral("mostrado ") + forma->MSFlexGrid1->TextMatrix(1, 3));
            Avisa(QStringLiteral("mostrado"));
            if (!EsperaAviso(QStringLiteral("grabado"))) return Informa(QStringLiteral("falló: sin cambio"));
            Graba("igual");
            Mantenimiento(2, QStringLiteral("Este puesto"));
            Graba("cambiado");
            Llama();
            Informa(QStringLiteral("de nuevo ") + forma->MSFlexGrid1->TextMatrix(1, 3));
            Mantenimiento(2, QStringLiteral("Este puesto"));
            Graba("llamado");
        });
    const QString archivo = db.folder.File(QStringLiteral("TEST.db"));
    const auto informes = CorreDosEstaciones(archivo);
    ASSERT_TRUE(TerminaronSinFalla(informes));
    EXPECT_EQ(informes[0].lineas, QStringList{QStringLiteral("otro ")});
    EsperaDosFilasCambiadas(informes[1].lineas, QStringLiteral("mostrado MP Comun"),
                            QStringLiteral("de nuevo Otro puesto"), QStringLiteral("llamado "));
    // The box says what to do next, as every form's does.
    for (int i : {1, 2})
        EXPECT_TRUE(informes[1].lineas.value(i).contains(
            QStringLiteral("No se grabó nada. Vuelva a llamar el registro")))
            << informes[1].lineas.value(i).toStdString();
    EXPECT_EQ(PasosDosEstacionesPrograma(), (QStringList{"1:Otro puesto", "2:Este puesto", "3:MP Completo",
                                                         "4:MP Completo", "5:Revision semestral"}));
}

}  // namespace
}  // namespace qz::test
