// The follow-up page's bars and the task list's sort and line click.
#include <QAction>
#include <QHeaderView>
#include <QProcess>
#include <QRadioButton>
#include <QToolBar>

#include "EquiposFixture.h"
#include "equipment/SeguimientoFormulario.h"
#include "grids/ExportaPlanilla.h"
#include "incidents/FrmNovedades.h"
#include "platform/controls/ListView.h"
#include "platform/controls/RichTextBox.h"
#include "platform/controls/SSTab.h"
#include "platform/services/ClsConexion.h"

namespace qz::test {
namespace {

// Two lines' remarks, as the work entries of an order of another equipment keep them.
const char* const kObservaciones[] = {
    "INSERT INTO V_MV_CPTE "
    "(TC,IDCOMPROBANTE,IDCOMPLEMENTO,SUCURSAL,NUMERO,LETRA,CUENTA,MATRICULA,CODIGOMANT) "
    "VALUES ('OT','000100000123A',5,'0001','00000123','A','000001','INT-0457','OTRO-EQ')",
    "INSERT INTO V_MV_DIARIOS (ID,IDDIARIO,TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDTAREA,DESCRIPCION,OBSERVACIONES) "
    "VALUES (71,71,'OT','000100000123A',5,'0012','Cambio de correas','{\\rtf1\\ansi Correas 71}')",
    "INSERT INTO V_MV_DIARIOS (ID,IDDIARIO,TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDTAREA,DESCRIPCION,OBSERVACIONES) "
    "VALUES (72,72,'OT','000100000123A',5,'0013','Engrase general','{\\rtf1\\ansi Engrase 72}')"};

// Fixture that puts equipment CMP-001 on the follow-up page with a hand-built task list of three
// lines (Ids 71, 72, 73). Printing is replaced so that each call is recorded in `hecho`.
class SeguimientoBarrasTest : public EquiposTest {
protected:
    SeguimientoBarrasTest() {
        forma->SetSeguimiento(std::make_unique<SeguimientoFormulario>(*forma));
        Carga();
        // Ids 71 and 72 in these rows match the Id column of the first two list lines. The
        // line-click tests expect these remarks, even though the rows belong to an order with
        // maintenance code 'OTRO-EQ' rather than to CMP-001.
        for (const char* sql : kObservaciones) gConexion().EjecutarSQL(QString::fromUtf8(sql));
        // A shown equipment opens the follow-up page.
        Llama("CMP-001");
        forma->OptTareas[2]->setChecked(true);  // the remarks of the work entries
        ListView& l = *forma->LvwDiario;
        l.ClearColumnHeaders();
        l.ClearItems();
        // " Id " is padded and "ID" repeats it in another case. The column-index test relies on
        // this: a trimmed, case-insensitive match returns the first hit, so "ID" gives column 2
        // and never 4.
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
        // The auxiliary step does nothing, and printing only appends "impresa " plus the order.
        // This lets a button press be checked without any real output.
        forma->EnlacesTareas.GeneraAuxiliar = [](QString&, QString&, QString&, QString&, QString&,
                                                 std::int16_t&, QString&, QString&, QString&, QString&,
                                                 QString&, QString&, QString&) {};
        forma->EnlacesTareas.ImprimeComprobante = [this](const QString&, const QString& cpte, const QString&,
                                                         const QString&, QStringList&, QString&, QStringList&,
                                                         std::int16_t&, bool&, QString&, QString&, bool&,
                                                         bool&) { hecho << "impresa " + cpte; };
    }
    // What one press did, as the page shows it: "lista" when the task list
    // was loaded again, "impresa" and the order when the selected line's order
    // was printed, "novedad" and its Id when the incident window opened.
    QStringList Efecto(const std::function<void()>& pulsa, bool abreVentana) {
        // Each call starts from an empty record, so only the effects of this one press are
        // returned.
        hecho.clear();
        ListView& tareas = *forma->LvwDiario;
        // The extra "marca" line shows whether the list was rebuilt. If it is gone afterwards, the
        // press reloaded the tasks, and "lista" is put first in the result.
        tareas.AddItem(QString(), QStringLiteral("marca"));
        tareas.Item(1)->setSelected(true);
        ListView& novedades = *forma->LvwNov;
        ListItem* novedad = novedades.AddItem(QString(), QStringLiteral("novedad"));
        // The incident's Id goes in the last column. With this row selected, Edit should open the
        // window with Id 7, while New opens it with Id 0.
        novedad->setSubItems(novedades.ColumnHeaderCount() - 1, QStringLiteral("7"));
        novedad->setSelected(true);
        if (abreVentana)
            dialogos->ExpectModal([this](QDialog& d) {
                hecho << "novedad " + static_cast<FrmNovedades&>(d).Id;
                // Rejecting the dialog closes the incident window without saving anything.
                return int(QDialog::Rejected);
            });
        pulsa();
        if (!Columna(0).contains(QStringLiteral("marca"))) hecho.prepend(QStringLiteral("lista"));
        return hecho;
    }
    // Finds the button by its action's objectName and clicks its widget. If no action has that
    // key, the test fails instead of silently doing nothing.
    static void Pulsa(QToolBar& barra, const char* clave) {
        for (QAction* a : barra.actions())
            if (a->objectName() == QLatin1String(clave)) {
                QTest::mouseClick(barra.widgetForAction(a), Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no button " << clave;
    }
    // Items are numbered from 1. Column 0 is the line's text, and any other value reads that
    // subitem.
    QStringList Columna(int c) const {
        QStringList t;
        for (int i = 1; i <= forma->LvwDiario->ItemCount(); ++i)
            t << (c == 0 ? forma->LvwDiario->Item(i)->Text() : forma->LvwDiario->Item(i)->SubItems(c));
        return t;
    }
    // `columna` is 1-based, like the fixture's headers, so section `columna - 1` is clicked, 5
    // pixels in from its left edge.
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
    // The remarks box holds RTF such as "{\rtf1\ansi Engrase 72}", and this returns its plain
    // text, "Engrase 72".
    QString Observaciones() const { return forma->rtxtFields->Text(); }

    QStringList hecho;
};

TEST_F(SeguimientoBarrasTest, TheBarsRunTheirActionsByKeyInAnyCase) {
    const QString orden = QStringLiteral("impresa ");
    EXPECT_EQ(Efecto([&] { Pulsa(*forma->TbarToolsTareas, "Refresh"); }, false), QStringList{"lista"});
    const QStringList imprime = Efecto([&] { Pulsa(*forma->TbarToolsTareas, "Imprimir"); }, false);
    ASSERT_EQ(imprime.size(), 1);
    EXPECT_TRUE(imprime[0].startsWith(orden)) << imprime[0].toStdString();
    EXPECT_EQ(Efecto([&] { Pulsa(*forma->Toolbar3, "Nuevo"); }, true), QStringList{"novedad 0"});
    EXPECT_EQ(Efecto([&] { Pulsa(*forma->Toolbar3, "Edit"); }, true), QStringList{"novedad 7"});
    // The same keys are sent straight to both click handlers in other cases. Each handler reacts
    // only to its own keys: REFRESH reloads the tasks but does nothing on Toolbar3. An unknown key
    // or an empty one leaves both untouched.
    const struct {
        const char* clave;
        QStringList tareas, novedades;
    } casos[] = {{"REFRESH", {"lista"}, {}},  {"imprimir", imprime, {}}, {"NUEVO", {}, {"novedad 0"}},
                 {"edit", {}, {"novedad 7"}}, {"Otro", {}, {}},          {"", {}, {}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.clave);
        const QString clave = QString::fromLatin1(c.clave);
        EXPECT_EQ(Efecto([&] { forma->TbarToolsTareas_ButtonClick(clave); }, false), c.tareas);
        EXPECT_EQ(Efecto([&] { forma->Toolbar3_ButtonClick(clave); }, !c.novedades.isEmpty()), c.novedades);
    }
}

QByteArray Descomprime(const QString& libro, const char* parte) {
    QProcess unzip;
    // `unzip -p` writes the named part of the workbook to standard output, so the XML can be
    // searched without writing files.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), libro, QString::fromLatin1(parte)});
    EXPECT_TRUE(unzip.waitForFinished(30000));
    return unzip.readAllStandardOutput();
}

TEST_F(SeguimientoBarrasTest, ExcelExportsOnlyTheTickedLines) {
    QStringList libros;
    // The spreadsheet opener is swapped so that the exported path is captured instead of opened.
    // The previous opener is put back right after the click.
    const AbridorPlanilla previo = SetAbridorPlanilla([&libros](const QString& ruta) {
        libros << ruta;
        return true;
    });
    Pulsa(*forma->TbarToolsTareas, "Excel");
    SetAbridorPlanilla(previo);
    ASSERT_EQ(libros.size(), 1);
    // Cell text may be stored inline in the sheet or in the shared-strings table, so both parts
    // are searched.
    const QByteArray hoja =
        Descomprime(libros[0], "xl/worksheets/sheet1.xml") + Descomprime(libros[0], "xl/sharedStrings.xml");
    EXPECT_TRUE(hoja.contains("02/01/2025"));
    EXPECT_TRUE(hoja.contains("01/03/2025"));
    EXPECT_FALSE(hoja.contains("15/12/2024"));
    EXPECT_EQ(Columna(0), (QStringList{"02/01/2025", "15/12/2024", "01/03/2025"})) << "the list stays";
}

TEST_F(SeguimientoBarrasTest, TheColumnIndexMatchesTrimmedHeadersInAnyCase) {
    // Matching ignores surrounding spaces and case and returns a 1-based index. "Hora" is only a
    // prefix of "Horas", so it gives 0, as does the empty string.
    const std::pair<const char*, int> casos[] = {{"ID", 2},    {" id  ", 2}, {"fecha", 1},
                                                 {"HORAS", 3}, {"Hora", 0},  {"", 0}};
    for (const auto& [texto, indice] : casos)
        EXPECT_EQ(forma->IndiceColumnaLvwDiario(QString::fromLatin1(texto)), indice) << texto;
}

TEST_F(SeguimientoBarrasTest, EachHeaderClickFlipsTheDirectionAndSortsByText) {
    // Header 3 is Horas, whose SortKey is 2. The first click gives descending order, and the text
    // order is "9" > "100" > "10".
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
    EXPECT_EQ(Observaciones(), "Engrase 72");
    ClicLinea(1);
    EXPECT_EQ(Observaciones(), "Correas 71");
}

TEST_F(SeguimientoBarrasTest, MovingThroughTheLinesWithTheKeysShowsEachLinesRemarks) {
    ClicLinea(1);
    EXPECT_EQ(Observaciones(), "Correas 71");
    QTest::keyClick(forma->LvwDiario, Qt::Key_Down);
    EXPECT_EQ(Observaciones(), "Engrase 72");
    QTest::keyClick(forma->LvwDiario, Qt::Key_Up);
    EXPECT_EQ(Observaciones(), "Correas 71");
    forma->rtxtFields->setText(QStringLiteral("antes"));
    QTest::keyClick(forma->LvwDiario, Qt::Key_Up);  // already on the first line: nothing new
    EXPECT_EQ(Observaciones(), "antes");
}

}  // namespace
}  // namespace qz::test
