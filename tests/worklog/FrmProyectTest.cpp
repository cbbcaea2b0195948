// The progress window of a work order, offscreen: planned against worked
// minutes, the legend, the bars as drawn, the total and the days left.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLocale>

#include "common/ConLocale.h"
#include "common/TempDb.h"
#include "platform/controls/CajaDibujo.h"
#include "platform/data/Clock.h"
#include "platform/services/ClsConexion.h"
#include "worklog/FrmProyect.h"
#include "worklog/ProyectoOrden.h"

namespace qz::test::frm_proyect {
namespace {

// Every row the fixtures insert belongs to this order with complement 0.
const char* kOrden = "009900000001Z";

class FrmProyectTest : public ::testing::Test {
protected:
    FrmProyectTest() {
        // The clock is fixed at 15/05/2024, so an end date of 20/05/2024 gives 5 days and
        // 10/05/2024 gives -5.
        SetClock([] { return QDateTime(QDate(2024, 5, 15), QTime(10, 0)); });
        // The trailing space in "Luis Paz " does not appear in the legend, which shows "Luis Paz".
        Sql("INSERT INTO V_TA_TECNICOS (IDTECNICO,NOMBRE) VALUES ('0901','Luis Paz '),('0902','Eva Sosa')");
    }
    // An empty function hands the clock back to the real time.
    ~FrmProyectTest() override { SetClock({}); }

    static void Sql(const QString& s) { gConexion().EjecutarSQL(s); }
    // fechaEstFin goes into the SQL unquoted: pass a quoted date or NULL.
    static void Orden(const char* fechaEstFin) {
        Sql(QStringLiteral("INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,IDCOMPLEMENTO,FECHAESTFIN) VALUES "
                           "('OT','%1',0,%2)")
                .arg(QString::fromLatin1(kOrden), QString::fromLatin1(fechaEstFin)));
    }
    // HORAS holds planned minutes. The planned minutes of all the order's tasks are added up: 40
    // and 20 make 60.
    static void Tarea(int minutos) {
        Sql(QStringLiteral("INSERT INTO V_MV_CPTETAREAS (TC,IDCOMPROBANTE,IDCOMPLEMENTO,HORAS) VALUES "
                           "('OT','%1',0,%2)")
                .arg(QString::fromLatin1(kOrden))
                .arg(minutos));
    }
    static void Trabajo(const char* tecnico, int minutos) {
        Sql(QStringLiteral(
                "INSERT INTO V_MV_DIARIOS (TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDTECNICO,MINUTOS) VALUES "
                "('OT','%1',0,'%2',%3)")
                .arg(QString::fromLatin1(kOrden), QString::fromLatin1(tecnico))
                .arg(minutos));
    }
    // The window is shown after loading so that the isVisible checks reflect the window's own
    // choices.
    void Carga() {
        w.SucNroLetra = QString::fromLatin1(kOrden);
        w.Form_Load();
        w.show();
    }
    // Columns of the bar whose pixel differs from white, on its middle row.
    static int Pintados(const CajaDibujo& caja, QRgb* color = nullptr) {
        const QImage& img = caja.Imagen();
        int n = 0;
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, img.height() - 1) != qRgb(255, 255, 255)) {
                ++n;
                if (color) *color = img.pixel(x, img.height() - 1);
            }
        return n;
    }
    // The width of the total bar, which is the full length the bars are measured against.
    int W() const { return w.picTotal->width(); }
    bool TituloExcedidoVisible() const {
        for (QLabel* l : w.findChildren<QLabel*>())
            if (l->text() == QStringLiteral("Excedido a lo establecido")) return l->isVisible();
        return false;
    }

    ProgramDb db;
    FrmProyect w;
};

TEST_F(FrmProyectTest, WorkBeyondThePlanShowsTheExcessBar) {
    // 90 worked minutes against 60 planned give 150% for the technician. The total is capped at
    // 100 %, the status bar is cut at W, and the excess bar is red over 0.5 W.
    Orden("'20/05/2024'");
    Tarea(60);
    Trabajo("0901", 90);
    Carga();
    EXPECT_EQ(w.lblPorcentaje->text(), QStringLiteral("100 % Realizado"));
    EXPECT_EQ(w.lblDesTec[0]->text(), QStringLiteral("150% - Luis Paz"));
    EXPECT_EQ(w.lblDesTec[0]->property("Tag").toString(), QStringLiteral("0901"));
    EXPECT_EQ(w.lblDias->text(), QStringLiteral("5 dias para la entrega (20/05/2024)"));
    EXPECT_EQ(Pintados(*w.picStatus), W());  // 1.5 W, cut at the edge
    ASSERT_TRUE(w.PicExedido->isVisible());
    EXPECT_TRUE(TituloExcedidoVisible());
    QRgb rojo = 0;
    // The bottom row is below the centred text: only the red box shows there.
    EXPECT_EQ(Pintados(*w.PicExedido, &rojo), W() / 2);
    EXPECT_EQ(rojo, qRgb(255, 0, 0));
    // The grabbed widget shows red at the bottom left as well, so the image matches what is
    // painted.
    QImage vista = w.PicExedido->grab().toImage();
    EXPECT_EQ(QColor(vista.pixel(2, vista.height() - 1)), QColor(255, 0, 0));
}

TEST_F(FrmProyectTest, TwoHalvesFillTheBarWithoutExcess) {
    // With no end date, the days line keeps its words but has empty number and date.
    Orden("NULL");
    Tarea(40);
    Tarea(20);
    Trabajo("0901", 30);
    Trabajo("0902", 30);
    Carga();
    EXPECT_EQ(w.lblPorcentaje->text(), QStringLiteral("100 % Realizado"));
    ASSERT_EQ(w.lblTecnico.size(), 2u);
    EXPECT_GT(w.lblTecnico[1]->y(), w.lblTecnico[0]->y());
    EXPECT_EQ(w.lblDesTec[1]->text(), QStringLiteral("50% - Eva Sosa"));
    EXPECT_FALSE(w.PicExedido->isVisible());
    EXPECT_FALSE(TituloExcedidoVisible()) << "no excess: its caption goes with the bar";
    EXPECT_EQ(Pintados(*w.picStatus), W());
    const QImage& img = w.picStatus->Imagen();
    const QColor izq = w.lblTecnico[0]->palette().color(QPalette::Window);
    const QColor der = w.lblTecnico[1]->palette().color(QPalette::Window);
    // Two technicians with 30 of 60 minutes each split the bar at W/2: the colour changes between
    // those two pixels, and each half takes the colour of its legend label.
    EXPECT_EQ(QColor(img.pixel(W() / 2 - 1, 0)), izq);
    EXPECT_EQ(QColor(img.pixel(W() / 2, 0)), der);
    EXPECT_EQ(w.lblDias->text(), QStringLiteral(" dias para la entrega ()"));
}

TEST_F(FrmProyectTest, SharesUseTheSystemsDecimalMark) {
    // 20 of 60 minutes is 33.33% written with the locale's comma. The total is rounded to 33 and
    // the bar covers W/3.
    ConLocale coma(QLocale(QLocale::Spanish, QLocale::Argentina));
    Orden("'10/05/2024'");
    Tarea(60);
    Trabajo("0902", 20);
    Carga();
    EXPECT_EQ(w.lblDesTec[0]->text(), QStringLiteral("33,33% - Eva Sosa"));
    EXPECT_EQ(w.lblPorcentaje->text(), QStringLiteral("33 % Realizado"));
    EXPECT_EQ(w.lblDias->text(), QStringLiteral("-5 dias para la entrega (10/05/2024)"));
    EXPECT_EQ(Pintados(*w.picStatus), W() / 3);
    EXPECT_FALSE(w.PicExedido->isVisible());
}

TEST_F(FrmProyectTest, NoPlanOrNoWorkShowsOnlyZero) {
    Orden("'20/05/2024'");
    Trabajo("0901", 30);
    // With no planned minutes, the total is 0 %, no days are shown and the legend label stays
    // hidden.
    Carga();  // no planned time
    EXPECT_EQ(w.lblPorcentaje->text(), QStringLiteral("0 % Realizado"));
    EXPECT_EQ(w.lblDias->text(), QString());
    EXPECT_FALSE(w.lblTecnico[0]->isVisible());
    EXPECT_EQ(Pintados(*w.picStatus), 0);

    FrmProyect otra;
    otra.SucNroLetra = QStringLiteral("009900000002Z");  // no entries at all
    // The task goes to the fixture's order, not to 009900000002Z, so the second window finds
    // neither tasks nor entries.
    Tarea(60);
    otra.Form_Load();
    EXPECT_EQ(otra.lblPorcentaje->text(), QStringLiteral("0 % Realizado"));
    EXPECT_EQ(otra.lblDias->text(), QString());
}

TEST(TextoPorcentajeTest, TwoDecimalsAtMostHalvesToEven) {
    ConLocale punto(QLocale::c());
    EXPECT_EQ(TextoPorcentaje(100.0 / 3), QStringLiteral("33.33"));
    EXPECT_EQ(TextoPorcentaje(50), QStringLiteral("50"));
    EXPECT_EQ(TextoPorcentaje(12.5), QStringLiteral("12.5"));
    // 0.125 is exact in binary, so the tie goes to the even digit: 0.12.
    EXPECT_EQ(TextoPorcentaje(0.125), QStringLiteral("0.12"));
}

// A share past 1000 % is written as a plain number: no thousands mark.
TEST_F(FrmProyectTest, ALargeShareHasNoThousandsMark) {
    ConLocale coma(QLocale(QLocale::Spanish, QLocale::Argentina));
    Orden("'20/05/2024'");
    Tarea(60);
    Trabajo("0901", 700);
    Carga();
    // 700 of 60 minutes is 1166.67 %, written with the comma and with no thousands mark. The total
    // stays capped at 100 %.
    EXPECT_EQ(w.lblDesTec[0]->text(), QStringLiteral("1166,67% - Luis Paz"));
    EXPECT_EQ(w.lblPorcentaje->text(), QStringLiteral("100 % Realizado"));
}

}  // namespace
}  // namespace qz::test::frm_proyect
