// Two daily entry forms on one embedded file, each a process of its own: one
// holds a stored entry of the demo order while the other saves a change to
// it. The first one's GRABAR, with nothing changed or with a change of its
// own, puts nothing older back: one clear box each, and the change goes in
// once the entry is called up again. Then both saving at once, each told
// the truth about every save.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QToolButton>

#include "EntornoDiarios.h"
#include "common/DosEstaciones.h"
#include "common/TempDb.h"
#include "platform/controls/ControlVb.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/UtilVek.h"
#include "platform/services/ClsConexion.h"
#include "worklog/frmMVDiarios.h"

namespace qz::test::dos_estaciones_diarios {
namespace {

// Order 0010-00000001-X of CMP-001, technician 0001, task 0001.
const QString kParametro = QStringLiteral("001000000001X000010001");

QString Entrada() {
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(
        QStringLiteral("SELECT DESCRIPCION, MINUTOS FROM V_MV_DIARIOS WHERE ID = 900"), rs);
    return rs->EOF_() ? QString() : rs->Fields(0).Text() + QLatin1Char('|') + rs->Fields(1).Text();
}

class DosDiarios : public ::testing::Test {
protected:
    // The order's entries listed and entry 900 opened by a double click on its line.
    void Muestra() {
        if (!f) f = &AbreDiarios(kParametro);
        FlexGrid& g = *f->MSFlexGrid1;
        int fila = 1;
        while (fila < g.Rows() - 1 && g.TextMatrix(fila, 9) != QStringLiteral("900")) ++fila;
        g.SetRow(fila);
        g.SetCol(1);
        const QPoint p(TwipsAPixelesX(g.CellLeft(), g) - g.viewport()->x() + 5,
                       TwipsAPixelesY(g.CellTop(), g) - g.viewport()->y() + 5);
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, p);
    }
    void Escribe(const char* dataField, const QString& texto) {
        CampoTexto& c = f->Campo(dataField);
        c.setFocus();
        c.selectAll();
        QTest::keyClicks(&c, texto);
    }
    // GRABAR; a line with what it showed.
    void Graba(const char* cual) {
        CajasNuevas();
        QTest::mouseClick(f->UtilVek1->Boton(QStringLiteral("GRABAR")), Qt::LeftButton);
        Informa(QString::fromLatin1(cual) + QLatin1Char(' ') + CajasNuevas().join(QLatin1Char('~')));
    }

    TempFolder carpeta;
    ProgramDb db{true};
    EntornoDiarios entorno{carpeta.Path()};
    frmMVDiarios* f = nullptr;
};

TEST_F(DosDiarios, ElCambioDeOtroPuestoNoSePisaAlGrabarLaEntrada) {
    if (EsEstacion())
        Estacion([this](int numero) {
            if (numero == 1) {
                if (!EsperaAviso(QStringLiteral("mostrada")))
                    return Informa(QStringLiteral("falló: sin entrada"));
                Muestra();
                Escribe("Descripcion", QStringLiteral("Del otro puesto"));
                Graba("otro");
                Avisa(QStringLiteral("grabada"));
                return;
            }
            Muestra();
            Informa(QStringLiteral("mostrada ") + f->Campo("Descripcion").Text());
            Avisa(QStringLiteral("mostrada"));
            if (!EsperaAviso(QStringLiteral("grabada"))) return Informa(QStringLiteral("falló: sin cambio"));
            Graba("igual");
            Escribe("TiempoEstimado", QStringLiteral("02:00"));
            Graba("cambiada");
            Muestra();
            Informa(QStringLiteral("de nuevo ") + f->Campo("Descripcion").Text());
            Escribe("TiempoEstimado", QStringLiteral("02:00"));
            Graba("llamada");
        });
    gConexion().EjecutarSQL(
        QStringLiteral("INSERT INTO V_MV_DIARIOS (ID,IDDIARIO,TC,IDCOMPROBANTE,IDCOMPLEMENTO,FECHA,IDTAREA,"
                       "DESCRIPCION,MINUTOS,IDTECNICO,HS,KM) VALUES (900,900,'OT','001000000001X',0,"
                       "'14/05/2024','0001','Cambio de filtro',90,'0001',430,0)"));
    const auto informes = CorreDosEstaciones(db.folder.File(QStringLiteral("TEST.db")));
    ASSERT_TRUE(TerminaronSinFalla(informes));
    EXPECT_EQ(informes[0].lineas, QStringList{QStringLiteral("otro ")});
    EsperaDosFilasCambiadas(informes[1].lineas, QStringLiteral("mostrada Cambio de filtro"),
                            QStringLiteral("de nuevo Del otro puesto"), QStringLiteral("llamada "));
    EXPECT_EQ(Entrada().toStdString(), "Del otro puesto|120");
}

constexpr int kGrabaciones = 40;

// Both stations save forty entries at once with no wait for the lock, every
// lock box answered "Reintentar": each GRABAR tells the truth. An entry the
// window reports saved (it was left as after any save that went through) is
// stored once; one reported not saved stored nothing.
TEST_F(DosDiarios, CadaGrabacionDiceLoQueQuedoGrabado) {
    if (EsEstacion())
        Estacion([this](int numero) {
            for (int i = 1; i <= kGrabaciones; ++i) {
                // Each entry told apart by its description; the hours may not go back.
                const QString marca = QStringLiteral("P%1-%2").arg(numero).arg(i);
                f = &AbreDiarios(kParametro);
                gConexion().Conexion()->SetLockWait(0);
                Escribe("Descripcion", marca);
                Escribe("Hs", QStringLiteral("5000"));
                QTest::mouseClick(f->UtilVek1->Boton(QStringLiteral("GRABAR")), Qt::LeftButton);
                const bool grabada = f->Campo("IdTarea").Text().isEmpty();
                Informa(marca + (grabada ? QStringLiteral(" grabada") : QStringLiteral(" no grabada")));
                f->llamadainterna = true;
                f->Form_Unload();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        });
    const auto informes = CorreDosEstaciones(db.folder.File(QStringLiteral("TEST.db")));
    ASSERT_TRUE(TerminaronSinFalla(informes));
    for (const InformeEstacion& informe : informes) {
        for (const QString& caja : informe.cajas) EXPECT_TRUE(EsEsperaAgotada(caja)) << caja.toStdString();
        ASSERT_EQ(informe.lineas.size(), kGrabaciones);
        for (const QString& linea : informe.lineas) {
            ado::RecordsetPtr rs;
            gConexion().AbrirRecordsetSQL(
                QStringLiteral("SELECT COUNT(*) FROM V_MV_DIARIOS WHERE DESCRIPCION = '%1'")
                    .arg(linea.section(' ', 0, 0)),
                rs);
            EXPECT_EQ(rs->Fields(0).Value().toInt(), linea.endsWith(QStringLiteral(" no grabada")) ? 0 : 1)
                << linea.toStdString();
        }
    }
}

}  // namespace
}  // namespace qz::test::dos_estaciones_diarios
