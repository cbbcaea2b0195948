// The follow-up page's bars and the task list's sort and line click.
#include <QAction>
#include <QHeaderView>
#include <QProcess>
#include <QToolBar>

#include "EquiposFixture.h"
#include "grids/ExportaPlanilla.h"
#include "platform/controls/ListView.h"
#include "platform/controls/SSTab.h"

namespace qz::test {
namespace {

struct SeguimientoAnotado : SeguimientoEquipo {
    explicit SeguimientoAnotado(QStringList& l) : llamadas(l) {}
    QStringList& llamadas;
    void CargarListTareas(bool r) override {
        llamadas << (r ? "CargarListTareas(True)" : "CargarListTareas(False)");
    }
    void Imprimir() override { llamadas << "Imprimir"; }
    void NuevaNov() override { llamadas << "NuevaNov"; }
    void ModificaNov() override { llamadas << "ModificaNov"; }
    void MuestraObservacionesTarea(const QString& id, bool agregar) override {
        llamadas << QStringLiteral("MuestraObservacionesTarea(%1,%2)").arg(id, agregar ? "True" : "False");
    }
};

class SeguimientoBarrasTest : public EquiposTest {
protected:
    SeguimientoBarrasTest() {
        Carga();
        forma->SetSeguimiento(std::make_unique<SeguimientoAnotado>(llamadas));
        // A shown equipment opens the follow-up page.
        Llama("CMP-001");
        ListView& l = *forma->LvwDiario;
        l.ClearColumnHeaders();
        l.ClearItems();
        for (const char* t : {"Fecha", " Id ", "Horas", "ID"})
            l.AddColumnHeader(QString(), QString::fromLatin1(t));
        l.setCheckboxes(true);
        const char* filas[][3] = {
            {"02/01/2025", "71", "10"}, {"15/12/2024", "72", "9"}, {"01/03/2025", "73", "100"}};
        for (const auto& f : filas) {
            ListItem* item = l.AddItem(QString(), QString::fromLatin1(f[0]));
            item->setSubItems(1, QString::fromLatin1(f[1]));
            item->setSubItems(2, QString::fromLatin1(f[2]));
            item->setSubItems(3, QStringLiteral("otro"));
        }
        l.Item(1)->setChecked(true);
        l.Item(3)->setChecked(true);
        forma->SSTab1->setTab(2);
        l.MuestraPendientes();
        llamadas.clear();
    }
    static void Pulsa(QToolBar& barra, const char* clave) {
        for (QAction* a : barra.actions())
            if (a->objectName() == QLatin1String(clave)) {
                QTest::mouseClick(barra.widgetForAction(a), Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no button " << clave;
    }
    QStringList Columna(int c) const {
        QStringList t;
        for (int i = 1; i <= forma->LvwDiario->ItemCount(); ++i)
            t << (c == 0 ? forma->LvwDiario->Item(i)->Text() : forma->LvwDiario->Item(i)->SubItems(c));
        return t;
    }
    void ClicEncabezado(int columna) {
        QHeaderView& h = *forma->LvwDiario->header();
        QTest::mouseClick(h.viewport(), Qt::LeftButton, {},
                          QPoint(h.sectionViewportPosition(columna - 1) + 5, h.height() / 2));
    }
    void ClicLinea(int i) {
        ListView& l = *forma->LvwDiario;
        const QRect r = l.visualItemRect(l.Item(i));
        QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, r.center());
    }
};

TEST_F(SeguimientoBarrasTest, TheBarsCallTheirMembersByKeyInAnyCase) {
    Pulsa(*forma->TbarToolsTareas, "Refresh");
    Pulsa(*forma->TbarToolsTareas, "Imprimir");
    Pulsa(*forma->Toolbar3, "Nuevo");
    Pulsa(*forma->Toolbar3, "Edit");
    for (const char* k : {"REFRESH", "imprimir", "NUEVO", "edit", "Otro", ""}) {
        forma->TbarToolsTareas_ButtonClick(QString::fromLatin1(k));
        forma->Toolbar3_ButtonClick(QString::fromLatin1(k));
    }
    EXPECT_EQ(llamadas, (QStringList{"CargarListTareas(False)", "Imprimir", "NuevaNov", "ModificaNov",
                                     "CargarListTareas(False)", "Imprimir", "NuevaNov", "ModificaNov"}));
}

QByteArray Descomprime(const QString& libro, const char* parte) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), libro, QString::fromLatin1(parte)});
    EXPECT_TRUE(unzip.waitForFinished(30000));
    return unzip.readAllStandardOutput();
}

TEST_F(SeguimientoBarrasTest, ExcelExportsOnlyTheTickedLines) {
    QStringList libros;
    const AbridorPlanilla previo = SetAbridorPlanilla([&libros](const QString& ruta) {
        libros << ruta;
        return true;
    });
    Pulsa(*forma->TbarToolsTareas, "Excel");
    SetAbridorPlanilla(previo);
    ASSERT_EQ(libros.size(), 1);
    const QByteArray hoja =
        Descomprime(libros[0], "xl/worksheets/sheet1.xml") + Descomprime(libros[0], "xl/sharedStrings.xml");
    EXPECT_TRUE(hoja.contains("02/01/2025"));
    EXPECT_TRUE(hoja.contains("01/03/2025"));
    EXPECT_FALSE(hoja.contains("15/12/2024"));
    EXPECT_TRUE(llamadas.isEmpty());
}

TEST_F(SeguimientoBarrasTest, TheColumnIndexMatchesTrimmedHeadersInAnyCase) {
    const std::pair<const char*, int> casos[] = {{"ID", 2},    {" id  ", 2}, {"fecha", 1},
                                                 {"HORAS", 3}, {"Hora", 0},  {"", 0}};
    for (const auto& [texto, indice] : casos)
        EXPECT_EQ(forma->IndiceColumnaLvwDiario(QString::fromLatin1(texto)), indice) << texto;
}

TEST_F(SeguimientoBarrasTest, EachHeaderClickFlipsTheDirectionAndSortsByText) {
    ClicEncabezado(3);
    EXPECT_TRUE(forma->LvwDiario->Sorted());
    EXPECT_EQ(forma->LvwDiario->SortKey(), 2);
    EXPECT_EQ(forma->LvwDiario->SortOrder(), ListView::lvwDescending);
    EXPECT_EQ(Columna(2), (QStringList{"9", "100", "10"}));
    ClicEncabezado(3);
    EXPECT_EQ(forma->LvwDiario->SortOrder(), ListView::lvwAscending);
    EXPECT_EQ(Columna(2), (QStringList{"10", "100", "9"}));
    // Another column goes on from the last direction.
    ClicEncabezado(1);
    EXPECT_EQ(forma->LvwDiario->SortKey(), 0);
    EXPECT_EQ(forma->LvwDiario->SortOrder(), ListView::lvwDescending);
    EXPECT_EQ(Columna(0), (QStringList{"15/12/2024", "02/01/2025", "01/03/2025"}));
}

TEST_F(SeguimientoBarrasTest, ALineClickShowsThatLinesRemarks) {
    ClicLinea(2);
    ClicLinea(1);
    EXPECT_EQ(llamadas,
              (QStringList{"MuestraObservacionesTarea(72,False)", "MuestraObservacionesTarea(71,False)"}));
}

TEST_F(SeguimientoBarrasTest, MovingThroughTheLinesWithTheKeysShowsEachLinesRemarks) {
    ClicLinea(1);
    QTest::keyClick(forma->LvwDiario, Qt::Key_Down);
    QTest::keyClick(forma->LvwDiario, Qt::Key_Up);
    QTest::keyClick(forma->LvwDiario, Qt::Key_Up);  // already on the first line: nothing new
    EXPECT_EQ(llamadas,
              (QStringList{"MuestraObservacionesTarea(71,False)", "MuestraObservacionesTarea(72,False)",
                           "MuestraObservacionesTarea(71,False)"}));
}

}  // namespace
}  // namespace qz::test
