// Two daily entry forms on one embedded file, each a process of its own: one
// holds a stored entry of the demo order while the other saves a change to
// it. The first one's GRABAR, with nothing changed or with a change of its
// own, puts nothing older back: one clear box each, and the change goes in
// once the entry is called up again.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace qz::test::dos_estaciones_diarios
