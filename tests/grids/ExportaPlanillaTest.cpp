// The spreadsheet export, read back from the written .xlsx workbook.
#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QTreeWidget>
#include <QXmlStreamReader>
#include <map>

#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "grids/ExportaPlanilla.h"
#include "grids/QzDbGrid.h"
#include "platform/controls/ClsProgreso.h"
#include "platform/controls/ControlVb.h"
#include "platform/controls/FlexGrid.h"
#include "platform/services/ClsUtil.h"

namespace qz {
namespace {

// Reads one part of the .xlsx (a zip) through the external unzip tool writing it to stdout; unzip
// must be on the path, and a failure yields an empty array after the EXPECT fails.
QByteArray Descomprime(const QString& libro, const QString& parte) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), libro, parte});
    EXPECT_TRUE(unzip.waitForFinished(30000));
    return unzip.readAllStandardOutput();
}

// What a written workbook holds, as the spreadsheet program would read it.
struct Hoja {
    // A cell's style flattened from the workbook's font, fill, border and number format tables.
    struct Estilo {
        double puntos = 0;
        bool negrita = false, bordes = false, formatoNumero = false;
        QString letra, fondo;  // "FFRRGGBB" or ""
    };
    struct Celda {
        QString valor;
        bool numero = false;
        Estilo estilo;
    };
    // Keyed by reference such as "A1"; a cell with no entry was never written.
    std::map<QString, Celda> celdas;  // "A1" ...
    std::map<int, double> anchos;     // column (from 1) -> width
    bool horizontal = false, vistaPagina = false;

    // An absent cell gives a shared empty cell, so tests can look up cells the export skipped.
    const Celda& operator[](const char* ref) const {
        static const Celda vacia;
        const auto it = celdas.find(QString::fromLatin1(ref));
        return it == celdas.end() ? vacia : it->second;
    }
    QString Texto(const char* ref) const { return (*this)[ref].valor; }
};

// Fonts, fills, borders and cellXfs are collected in document order, so a vector's index is the id
// an xf refers to; xf entries under cellStyleXfs are skipped because seccion has changed.
std::vector<Hoja::Estilo> LeeEstilos(const QByteArray& xml) {
    struct Xf {
        int font, fill, border, numFmt;
    };
    std::vector<Hoja::Estilo> fuentes, rellenos;
    std::vector<bool> bordes;
    std::vector<Xf> xfs;
    QString seccion;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement) continue;
        const QString n = r.name().toString();
        const auto a = r.attributes();
        if (n == "fonts" || n == "fills" || n == "borders" || n == "cellXfs" || n == "cellStyleXfs")
            seccion = n;
        if (seccion == "fonts" && n == "font") fuentes.emplace_back();
        if (seccion == "fonts" && n == "sz") fuentes.back().puntos = a.value("val").toDouble();
        if (seccion == "fonts" && n == "b") fuentes.back().negrita = true;
        if (seccion == "fonts" && n == "color") fuentes.back().letra = a.value("rgb").toString();
        if (seccion == "fills" && n == "fill") rellenos.emplace_back();
        if (seccion == "fills" && n == "fgColor") rellenos.back().fondo = a.value("rgb").toString();
        if (seccion == "borders" && n == "border") bordes.push_back(false);
        // A border counts as drawn when its left or top side has a style.
        if (seccion == "borders" && (n == "left" || n == "top") && a.hasAttribute("style"))
            bordes.back() = true;
        if (seccion == "cellXfs" && n == "xf")
            xfs.push_back({a.value("fontId").toInt(), a.value("fillId").toInt(), a.value("borderId").toInt(),
                           a.value("numFmtId").toInt()});
    }
    std::vector<Hoja::Estilo> estilos;
    for (const Xf& x : xfs) {
        // at() throws if an xf names a font, fill or border that is not there.
        Hoja::Estilo e = fuentes.at(x.font);
        e.fondo = rellenos.at(x.fill).fondo;
        e.bordes = bordes.at(x.border);
        e.formatoNumero = x.numFmt != 0;
        estilos.push_back(e);
    }
    return estilos;
}

// Shared strings are read in order, so a cell of type "s" refers to one by position.
Hoja LeeLibro(const QString& libro) {
    QStringList compartidos;
    QXmlStreamReader s(Descomprime(libro, QStringLiteral("xl/sharedStrings.xml")));
    while (!s.atEnd())
        if (s.readNext() == QXmlStreamReader::StartElement && s.name() == QLatin1String("t"))
            compartidos << s.readElementText();
    const std::vector<Hoja::Estilo> estilos = LeeEstilos(Descomprime(libro, QStringLiteral("xl/styles.xml")));

    Hoja h;
    QXmlStreamReader r(Descomprime(libro, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref;
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement) continue;
        const auto a = r.attributes();
        // A col entry gives one width to every column from min to max.
        if (r.name() == QLatin1String("col")) {
            for (int c = a.value("min").toInt(); c <= a.value("max").toInt(); ++c)
                h.anchos[c] = a.value("width").toDouble();
        } else if (r.name() == QLatin1String("c")) {
            ref = a.value("r").toString();
            Hoja::Celda& c = h.celdas[ref];
            // A c element without an s attribute gets style 0.
            c.estilo = estilos.at(a.value("s").toInt());
            // Only text cells carry a t attribute, so its absence marks a number.
            c.numero = !a.hasAttribute("t");
        } else if (r.name() == QLatin1String("v")) {
            Hoja::Celda& c = h.celdas[ref];
            const QString v = r.readElementText();
            // A number's v is its value; a text's v is an index into the shared strings.
            c.valor = c.numero ? v : compartidos.value(v.toInt());
        } else if (r.name() == QLatin1String("pageSetup")) {
            h.horizontal = a.value("orientation") == QLatin1String("landscape");
        } else if (r.name() == QLatin1String("sheetView")) {
            h.vistaPagina = a.value("view") == QLatin1String("pageLayout");
        }
    }
    return h;
}

// The width the spreadsheet shows for a width given in character units.
double AnchoGuardado(double caracteres) {
    // At 7 pixels per character plus 5 of padding, truncated to 1/256: 600 twips / 90 = 6.667
    // characters, 46.67 + 0.5 gives 47 px, (47 + 5) / 7 × 256 = 1901.7 truncated to 1901, so
    // 7.42578125.
    return static_cast<int>((static_cast<int>(caracteres * 7 + 0.5) + 5) / 7.0 * 256) / 256.0;
}

class ExportaPlanillaTest : public ::testing::Test {
protected:
    // The workbook is written under TEMP, so it is pointed at the test folder; a fixed locale
    // keeps the number texts predictable; the opener records the path and returns abre_ instead of
    // launching a program.
    void SetUp() override {
        tempPrevio_ = qgetenv("TEMP");
        qputenv("TEMP", carpeta_.Path().toUtf8());
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        SetAbridorPlanilla([this](const QString& ruta) {
            abiertas_ << ruta;
            return abre_;
        });
    }
    // Puts back the opener, locale and TEMP that SetUp replaced.
    void TearDown() override {
        SetAbridorPlanilla({});
        QLocale::setDefault(QLocale::c());
        qputenv("TEMP", tempPrevio_);
    }
    // Exactly one workbook must have been opened; with none, an empty sheet is read.
    Hoja Abierta() {
        EXPECT_EQ(abiertas_.size(), 1);
        return abiertas_.isEmpty() ? Hoja() : LeeLibro(abiertas_.takeLast());
    }
    // Columns: fixed 0 (600 twips), 1 (40: left out), 2 (default width), 3 (2000).
    void Llena(FlexGrid& g, const std::vector<QStringList>& filas) {
        // Row 0 is the heading row, so the grid gets one row per list entry.
        g.SetCols(4);
        g.SetRows(static_cast<int>(filas.size()));
        g.SetColWidth(0, 600);
        g.SetColWidth(1, 40);
        // -1 leaves column 2 at the grid's default width.
        g.SetColWidth(2, -1);
        g.SetColWidth(3, 2000);
        for (int r = 0; r < static_cast<int>(filas.size()); ++r)
            for (int c = 0; c < 4; ++c) g.SetTextMatrix(r, c, filas[r].value(c));
    }

    test::TempFolder carpeta_;
    test::ScopedDialogs dialogos_;
    QStringList abiertas_;
    bool abre_ = true;
    QByteArray tempPrevio_;
};

TEST_F(ExportaPlanillaTest, GrillaConEncabezadoAnchosYValores) {
    FlexGrid g;
    Llena(g, {{"Codigo", "Oculta", "Importe", "Detalle"},
              {" 000123 ", "x", " 12.5 ", "Bomba"},
              {"A-7", "y", "-1,234.5", "12,5"}});
    // The true puts the sheet in page layout view, checked at the end.
    ExportarGrilla(g, true, QString(), QString());
    const Hoja h = Abierta();

    // Column 1 (40 twips) is left out, so grid columns 0, 2 and 3 land in A, B and C, and D1 stays
    // empty.
    EXPECT_EQ(h.Texto("A1"), QStringLiteral("Codigo"));
    EXPECT_EQ(h.Texto("B1"), QStringLiteral("Importe"));
    EXPECT_EQ(h.Texto("C1"), QStringLiteral("Detalle"));
    EXPECT_EQ(h.celdas.count(QStringLiteral("D1")), 0u);
    for (const char* ref : {"A1", "B1", "C1"}) {
        EXPECT_EQ(h[ref].estilo.fondo, QStringLiteral("FFC0C0C0")) << ref;
        EXPECT_EQ(h[ref].estilo.letra, QStringLiteral("FF0000FF")) << ref;
        EXPECT_TRUE(h[ref].estilo.bordes) << ref;
        EXPECT_EQ(h[ref].estilo.puntos, 8) << ref;
    }
    // The last exported column keeps the default width.
    EXPECT_DOUBLE_EQ(h.anchos.at(1), AnchoGuardado(600 / 90.0));
    EXPECT_DOUBLE_EQ(h.anchos.at(2), AnchoGuardado(g.ColWidth(2) / 90.0));
    EXPECT_EQ(h.anchos.count(3), 0u);

    // Trimmed; numbers only when the whole text is one; codes keep their zeros.
    EXPECT_EQ(h.Texto("A2"), QStringLiteral("000123"));
    EXPECT_FALSE(h["A2"].numero);
    EXPECT_TRUE(h["B2"].numero);
    EXPECT_EQ(h.Texto("B2"), QStringLiteral("12.5"));
    EXPECT_TRUE(h["B3"].numero);
    // In en-US the comma groups, so "-1,234.5" is stored as -1234.5.
    EXPECT_EQ(h.Texto("B3"), QStringLiteral("-1234.5"));
    EXPECT_EQ(h.Texto("C3"), QStringLiteral("12,5"));
    EXPECT_FALSE(h["C3"].numero);
    EXPECT_EQ(h["C2"].estilo.puntos, 8);
    EXPECT_TRUE(h.vistaPagina);
    EXPECT_FALSE(h.horizontal);
}

// The export shows the suite's progress window, which it cannot be stopped
// from, and closes it before the sheet opens.
TEST_F(ExportaPlanillaTest, TheSuitesProgressWindowShowsWithoutCancelAndClosesFirst) {
    FlexGrid g;
    Llena(g, {{"Codigo", "", "Importe", "Detalle"}, {"1", "", "25", "7"}, {"2", "", "30", "8"}});
    QStringList vistos;
    // Called while the progress window is up: records title, both labels and a visible cancel
    // button; false never cancels.
    dialogos_->CancelProgressWhen([&] {
        VentanaProgreso* v = gProgreso().Ventana();
        vistos << v->windowTitle() + QLatin1Char('|') + v->Texto1->text() + QLatin1Char('|') +
                      v->Texto2->text() + (v->cmdCancelar->isVisible() ? "|cancelar" : "");
        return false;
    });
    // By the time the sheet opens, the progress window is already gone.
    SetAbridorPlanilla([&](const QString& ruta) {
        EXPECT_EQ(gProgreso().Ventana(), nullptr);
        abiertas_ << ruta;
        return true;
    });
    ExportarGrilla(g, false, QString(), QString());
    dialogos_->CancelProgressWhen(nullptr);
    ASSERT_FALSE(vistos.isEmpty());
    EXPECT_EQ(vistos.front(), QStringLiteral("Exportando a Excel|Espere Por Favor|1 de 2"));
    EXPECT_EQ(vistos.back(), QStringLiteral("Exportando a Excel|Espere Por Favor|2 de 2"));
    EXPECT_EQ(gProgreso().Ventana(), nullptr);
    EXPECT_EQ(Abierta().Texto("A3"), QStringLiteral("2"));
}

TEST_F(ExportaPlanillaTest, TituloSubtituloYColumnaDeTexto) {
    FlexGrid g;
    Llena(g, {{"Codigo", "", "Importe", "Detalle"}, {"1", "", "25", "7"}});
    // The last argument makes grid column 3, sheet column C, a text column.
    ExportarGrilla(g, false, QStringLiteral("Equipos"), QStringLiteral("Zona Norte"), 3);
    const Hoja h = Abierta();

    EXPECT_EQ(h.Texto("A1"), QStringLiteral("Equipos"));
    EXPECT_TRUE(h["C1"].numero);  // the working date, a date value
    // The date is stored as a serial number above 40000, with a number format.
    EXPECT_GT(h.Texto("C1").toDouble(), 40000);
    EXPECT_TRUE(h["C1"].estilo.formatoNumero);
    EXPECT_EQ(h.Texto("A2"), QStringLiteral("Zona Norte"));
    for (const char* ref : {"A1", "C1", "A2"}) {
        EXPECT_EQ(h[ref].estilo.letra, QStringLiteral("FFFF0000")) << ref;
        EXPECT_EQ(h[ref].estilo.puntos, 16) << ref;
        EXPECT_TRUE(h[ref].estilo.negrita) << ref;
    }
    // Title and subtitle take rows 1 and 2, so the heading moves to row 3 and the data to row 4.
    EXPECT_EQ(h.Texto("A3"), QStringLiteral("Codigo"));
    EXPECT_TRUE(h["A4"].numero);
    EXPECT_TRUE(h["B4"].numero);
    EXPECT_FALSE(h["C4"].numero);  // a text column keeps its text
    EXPECT_EQ(h.Texto("C4"), QStringLiteral("7"));
    EXPECT_FALSE(h.vistaPagina);
}

// EsNumeroPlanilla reads by the default locale, set per case.
TEST_F(ExportaPlanillaTest, NumerosSegunElIdiomaDelPrograma) {
    const struct {
        QLocale::Language idioma;
        QLocale::Territory pais;
        const char* texto;
        bool numero;
        double valor;
    } casos[] = {
        {QLocale::English, QLocale::UnitedStates, "12.5", true, 12.5},
        {QLocale::English, QLocale::UnitedStates, "-3", true, -3},
        {QLocale::English, QLocale::UnitedStates, "1,234.5", true, 1234.5},
        {QLocale::English, QLocale::UnitedStates, "0.25", true, 0.25},
        {QLocale::English, QLocale::UnitedStates, "12,5", false, 0},
        {QLocale::English, QLocale::UnitedStates, "000123", false, 0},
        {QLocale::English, QLocale::UnitedStates, "1e5", false, 0},
        {QLocale::English, QLocale::UnitedStates, "+3", false, 0},
        {QLocale::English, QLocale::UnitedStates, "12.5 kg", false, 0},
        {QLocale::English, QLocale::UnitedStates, "", false, 0},
        {QLocale::English, QLocale::UnitedStates, "12\n", false, 0},  // a cell of two lines stays text
        // The sheet keeps 15 significant digits: a longer number keeps its digits as text.
        {QLocale::English, QLocale::UnitedStates, "123456789012345", true, 123456789012345},
        {QLocale::English, QLocale::UnitedStates, "1234567890123456", false, 0},
        {QLocale::English, QLocale::UnitedStates, "-1,234,567,890,123,456", false, 0},
        {QLocale::English, QLocale::UnitedStates, "0.000123456789012345", true, 0.000123456789012345},
        {QLocale::Spanish, QLocale::Argentina, "12,5", true, 12.5},
        {QLocale::Spanish, QLocale::Argentina, "-1.234,5", true, -1234.5},
        {QLocale::Spanish, QLocale::Argentina, "12.5", false, 0},
    };
    // The value is checked only where the text counts as a number.
    for (const auto& c : casos) {
        QLocale::setDefault(QLocale(c.idioma, c.pais));
        double v = 0;
        EXPECT_EQ(EsNumeroPlanilla(QString::fromLatin1(c.texto), &v), c.numero) << c.texto;
        if (c.numero) {
            EXPECT_DOUBLE_EQ(v, c.valor) << c.texto;
        }
    }
}

// The grid shows the database's decimals with a point whatever the locale
// (1.234 reads "1.234"): where the point groups thousands, such a text is no
// number of the locale's and goes in unchanged, never as 1234.
TEST_F(ExportaPlanillaTest, UnDecimalDeLaBaseNoSeLeeComoMilesDondeElPuntoAgrupa) {
    // In es-AR the point groups thousands and the comma is the decimal mark.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    FlexGrid g;
    // The test expects ValorATexto to write a point decimal, "1.234" and "10.125".
    const QString mil = gUtil().ValorATexto(1.234), diez = gUtil().ValorATexto(10.125);
    Llena(g, {{"Codigo", "", "Importe", "Detalle"},
              {mil, "", diez, "1.234,5"},
              {"1234", "", "-7,25", "1.234.567"}});
    ExportarGrilla(g, false, QString(), QString());
    const Hoja h = Abierta();

    EXPECT_FALSE(h["A2"].numero);
    EXPECT_EQ(h.Texto("A2"), QStringLiteral("1.234"));
    EXPECT_FALSE(h["B2"].numero);
    EXPECT_EQ(h.Texto("B2"), QStringLiteral("10.125"));
    // A decimal comma makes the grouping points unambiguous.
    EXPECT_TRUE(h["C2"].numero);
    EXPECT_EQ(h.Texto("C2"), QStringLiteral("1234.5"));
    EXPECT_TRUE(h["A3"].numero);
    EXPECT_EQ(h.Texto("A3"), QStringLiteral("1234"));
    EXPECT_TRUE(h["B3"].numero);
    EXPECT_EQ(h.Texto("B3"), QStringLiteral("-7.25"));
    EXPECT_FALSE(h["C3"].numero);
    // "1.234.567" has only points and no comma, so it stays text like "1.234".
    EXPECT_EQ(h.Texto("C3"), QStringLiteral("1.234.567"));
}

// A cell holds at most 32767 characters in the spreadsheet: a longer text
// keeps that many, not nothing, and the row's other cells are written.
TEST_F(ExportaPlanillaTest, UnTextoMasLargoQueUnaCeldaQuedaCortadoAlLimite) {
    FlexGrid g;
    // 32766 a's plus "bcdef" is 32771 characters; the first 32767 end in a single "b".
    const QString largo = QString(32766, QLatin1Char('a')) + QStringLiteral("bcdef");
    Llena(g, {{"Codigo", "", "Importe", "Detalle"}, {"1", "", largo, "7"}});
    ExportarGrilla(g, false, QString(), QString());
    const Hoja h = Abierta();
    EXPECT_EQ(h.Texto("B2"), largo.left(32767));
    EXPECT_EQ(h.Texto("C2"), QStringLiteral("7"));
}

// A list widget with fixed column widths and checked items, for the list export.
class ListaDePrueba {
public:
    // Columns of 80, 100, 120 and 140 pixels; items "a".."d", "b" and "d" checked.
    ListaDePrueba() {
        lista.setHeaderLabels({QStringLiteral("Fecha"), QStringLiteral("Tarea"), QStringLiteral("Horas"),
                               QStringLiteral("Estado")});
        // Without stretching and with a 1-pixel minimum, the header keeps exactly the sizes given,
        // including the 3 pixels used below.
        lista.header()->setStretchLastSection(false);
        lista.header()->setMinimumSectionSize(1);
        for (int c = 0; c < 4; ++c) lista.header()->resizeSection(c, 80 + 20 * c);
        for (const char* t : {"a", "b", "c", "d"}) {
            auto* item = new QTreeWidgetItem(&lista, {QString::fromLatin1(t), QStringLiteral(" tarea "),
                                                      QStringLiteral("1.5"), QStringLiteral("ok")});
            const bool chequeado = *t == 'b' || *t == 'd';
            item->setCheckState(0, chequeado ? Qt::Checked : Qt::Unchecked);
        }
    }
    // The column's width in twips, rounded as the expected width is built from.
    double Twips(int c) { return std::nearbyint(PixelesATwipsX(80 + 20 * c, *lista.header())); }
    QTreeWidget lista;
};

TEST_F(ExportaPlanillaTest, ListaChequeadaDesdeLaFila3) {
    ListaDePrueba l;
    // The third argument limits the export to checked items, which start at row 3 with row 2 left
    // empty.
    ExportarListView(l.lista, false, true);
    const Hoja h = Abierta();

    const char* titulos[] = {"A1", "B1", "C1", "D1"};
    for (int c = 0; c < 4; ++c) EXPECT_EQ(h.Texto(titulos[c]), l.lista.headerItem()->text(c));
    // One more grey, bordered heading cell, empty.
    EXPECT_EQ(h["E1"].valor, QString());
    EXPECT_EQ(h["E1"].estilo.fondo, QStringLiteral("FFC0C0C0"));
    EXPECT_TRUE(h["E1"].estilo.bordes);
    // Each exported width is the header section's twips over 90, through the sheet's rounding.
    for (int c = 0; c < 4; ++c) EXPECT_DOUBLE_EQ(h.anchos.at(c + 1), AnchoGuardado(l.Twips(c) / 90.0)) << c;

    EXPECT_EQ(h.celdas.count(QStringLiteral("A2")), 0u);
    EXPECT_EQ(h.Texto("A3"), QStringLiteral("b"));
    // " tarea " is trimmed, and "1.5" is written as a number.
    EXPECT_EQ(h.Texto("B3"), QStringLiteral("tarea"));
    EXPECT_TRUE(h["C3"].numero);
    EXPECT_EQ(h.Texto("A4"), QStringLiteral("d"));
    EXPECT_EQ(h.celdas.count(QStringLiteral("A5")), 0u);
    EXPECT_FALSE(h.horizontal);
}

TEST_F(ExportaPlanillaTest, ListaConColumnaOcultaDejaSuHuecoYVistaPreviaApaisada) {
    ListaDePrueba l;
    // A 3-pixel column (45 twips) is left out of the export.
    l.lista.header()->resizeSection(1, 3);  // 45 twips: left out
    ExportarListView(l.lista, true, false);
    const Hoja h = Abierta();

    EXPECT_EQ(h.Texto("A1"), QStringLiteral("Fecha"));
    // The left-out column keeps its place: B1 is empty and B3 is never written.
    EXPECT_EQ(h.Texto("B1"), QString());
    EXPECT_EQ(h.Texto("C1"), QStringLiteral("Horas"));
    EXPECT_EQ(h.Texto("D1"), QStringLiteral("Estado"));
    EXPECT_EQ(h.celdas.count(QStringLiteral("E1")), 0u);
    // All four items are exported, "a" to "d" in rows 3 to 6.
    EXPECT_EQ(h.Texto("A6"), QStringLiteral("d"));
    EXPECT_EQ(h.celdas.count(QStringLiteral("B3")), 0u);
    // The arguments true, false give a landscape page in page layout view.
    EXPECT_TRUE(h.horizontal);
    EXPECT_TRUE(h.vistaPagina);
}

TEST_F(ExportaPlanillaTest, SiNoSePuedeEscribirOAbrirSeAvisa) {
    FlexGrid g;
    Llena(g, {{"Codigo", "", "Importe", "Detalle"}, {"1", "", "2", "3"}});
    // TEMP points at a folder that does not exist, so the workbook cannot be written and nothing
    // is opened.
    qputenv("TEMP", carpeta_.File(QStringLiteral("no/existe")).toUtf8());
    dialogos_->ExpectMsgBox(vbOK, QStringLiteral("No se pudo generar la planilla"));
    ExportarGrilla(g, false, QString(), QString());
    EXPECT_TRUE(abiertas_.isEmpty());

    qputenv("TEMP", carpeta_.Path().toUtf8());
    // The opener now reports failure: the message is shown, yet the workbook stays on disk.
    abre_ = false;
    dialogos_->ExpectMsgBox(vbOK, QStringLiteral("no se pudo abrir"));
    ExportarGrilla(g, false, QString(), QString());
    ASSERT_EQ(abiertas_.size(), 1);
    EXPECT_TRUE(QFile::exists(abiertas_[0]));
}

TEST_F(ExportaPlanillaTest, ElBotonExcelDelControlDeGrillaExportaSuGrilla) {
    QzDbGrid control;
    Llena(*control.MSFlexGrid1, {{"Codigo", "", "Importe", "Detalle"}, {"CMP-001", "", "250", "Compresor"}});
    // The toolbar's Excel action exports the control's own grid.
    control.BotonToolbar(QStringLiteral("Excel"))->trigger();
    const Hoja h = Abierta();
    EXPECT_EQ(h.Texto("A1"), QStringLiteral("Codigo"));
    EXPECT_EQ(h.Texto("A2"), QStringLiteral("CMP-001"));
    EXPECT_TRUE(h["B2"].numero);
    EXPECT_TRUE(h.vistaPagina);  // the control asks for the preview
}

}  // namespace
}  // namespace qz
