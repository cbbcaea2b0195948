// The printed maintenance sheet on the recording printer: through the form's
// "REPORTE" (question, printer dialog, the reports page's choices) and as a
// run of its own over the demo rows.
#include <QCheckBox>
#include <QFile>
#include <QRadioButton>
#include <QUuid>

#include "EquiposFixture.h"
#include "equipment/FichaMantenimiento.h"
#include "equipment/FichaMantenimientoAlmacen.h"
#include "platform/controls/SSTab.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ImpresoraPintor.h"
#include "platform/services/ImpresoraRegistro.h"
#include "startup/Configuracion.h"
#include "startup/ErrorLog.h"

namespace qz::test {
namespace {

// The page limit most runs use: 1000 above the end of the recording printer's printable height.
constexpr float kLimite = ImpresoraRegistro::kAltoImprimible - 1000;
// A limit no line of the demo sheets reaches: one page, each text where it
// stands before any page break.
constexpr float kSinSalto = 30000;

// Base of the sheet's tests: it swaps the program's printer for a recording one that keeps every
// drawing as a Trazo, and puts the previous printer back afterwards.
class FichaMantenimientoTest : public EquiposTest {
protected:
    void SetUp() override {
        // SetPrinter hands back the printer it replaces; it is kept so TearDown can restore it.
        previa_ = SetPrinter(std::make_unique<ImpresoraRegistro>());
        // The cast holds because Printer() now returns the recording printer just set.
        p = static_cast<ImpresoraRegistro*>(&Printer());
    }
    // Without restoring the previous printer, later tests would draw on this test's recorder.
    void TearDown() override { SetPrinter(std::move(previa_)); }

    // Options for a full sheet of one equipment: sheet, history, tasks and supplies ticked, and
    // minutes written through the form's ObtieneHora2.
    OpcionesFicha Todo(const QString& codigo) const {
        OpcionesFicha o;
        o.Codigo = codigo;
        o.Ficha = o.Historial = o.Tareas = o.Insumos = true;
        o.TextoMinutos = [this](const QVariant& minutos) { return forma->ObtieneHora2(minutos); };
        return o;
    }
    bool Corre(const OpcionesFicha& o, float limite = kLimite) {
        // A new FichaMantenimiento for each run prints on the same recorder; the result is what
        // ImprimeFichaMantenimiento returns, false for a run that failed.
        return FichaMantenimiento(*p, o, limite).ImprimeFichaMantenimiento();
    }
    // The text drawing whose text is exactly this one, on a page (0: any).
    const Trazo* Texto(const QString& texto, int pagina = 0) const {
        for (const Trazo& t : p->Trazos)
            if (t.tipo == Trazo::Texto && t.texto == texto && (pagina == 0 || t.pagina == pagina)) return &t;
        return nullptr;
    }
    // Every text drawn on that page, in drawing order.
    QStringList Textos(int pagina) const {
        QStringList textos;
        for (const Trazo& t : p->Trazos)
            if (t.tipo == Trazo::Texto && t.pagina == pagina) textos << t.texto;
        return textos;
    }
    // The footers in order, and whether each stands at the foot of its own page.
    void EsperaPies() const {
        QStringList pies;
        for (const Trazo& t : p->Trazos)
            if (t.texto.startsWith(QString::fromUtf8("Página "))) {
                EXPECT_EQ(t.texto, QString::fromUtf8("Página ") + QString::number(t.pagina));
                EXPECT_EQ(t.x, 9500);
                EXPECT_EQ(t.y, ImpresoraRegistro::kAlto - 1000);
                pies << t.texto;
            }
        EXPECT_EQ(pies.size(), p->PaginasImpresas);
    }
    static void Ejecuta(const QString& sql) { gConexion().EjecutarSQL(sql); }
    // The program's event log, read whole; an empty string when the file cannot be opened.
    static QString Evento() {
        QFile f(CarpetaPrograma() + QStringLiteral("EVENTVS.LOG"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Twelve characters of a fresh UUID: the event log stays between runs, so a code unique to
    // this run keeps the log checks from matching an older line.
    static QString Unico() { return QUuid::createUuid().toString(QUuid::Id128).left(12); }

    ImpresoraRegistro* p = nullptr;
    std::unique_ptr<Impresora> previa_;
};

// ---- Through the form

class FichaFormularioTest : public FichaMantenimientoTest {
protected:
    // The recorder is in place before the form loads; CMP-001 is called up and the printer output
    // chosen, so REPORTE prints on the recorder.
    void SetUp() override {
        FichaMantenimientoTest::SetUp();
        Carga();
        Llama(QStringLiteral("CMP-001"));
        forma->optImpresora->setChecked(true);
    }
    // Calls the button bar's handler directly, as a click on REPORTE would.
    void Reporte() { forma->UtilVek1_Click(QStringLiteral("REPORTE")); }
};

TEST_F(FichaFormularioTest, OffTheReportsPageTheAnswerNoPrintsNothingAndLeavesThatPage) {
    forma->SSTab1->setTab(0);
    // The reminder box that REPORTE raises away from the reports page is answered No.
    dialogos->ExpectMsgBox(vbNo);
    Reporte();
    ASSERT_FALSE(dialogos->Shown().empty());
    const ShownBox& caja = dialogos->Shown().back();
    EXPECT_EQ(caja.text, QString::fromUtf8("Recuerde configurar las opciones de impresión!!!\r\n"
                                           "¿Desea imprimir con la configuración actual?"));
    EXPECT_EQ(caja.style, vbInformation | vbYesNo | vbDefaultButton2);
    EXPECT_EQ(caja.title, "Aviso al Usuario");
    // After the No the form shows page 6, the reports page, and nothing has been drawn.
    EXPECT_EQ(forma->SSTab1->Tab(), 6);
    EXPECT_TRUE(p->Trazos.empty());
}

TEST_F(FichaFormularioTest, ACancelledPrinterDialogBeginsNoDocument) {
    forma->SSTab1->setTab(6);
    // The printer dialog is checked by its object name and answered Rejected.
    dialogos->ExpectModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "DialogoImpresora");
        return int(QDialog::Rejected);
    });
    Reporte();
    ASSERT_EQ(dialogos->Shown().size(), 1u);    // on the reports page nothing is asked
    EXPECT_EQ(dialogos->Shown()[0].style, -2);  // the dialog, no message box
    EXPECT_TRUE(p->Trazos.empty());
    // Terminado stays false: no document was begun, so none was ended.
    EXPECT_FALSE(p->Terminado);
}

TEST_F(FichaFormularioTest, TheAcceptedDialogPrintsTheDemoSheetWithThePagesChoices) {
    // From page 1 the reminder is answered Yes, then the printer dialog is accepted; only the
    // sheet and history boxes are ticked.
    forma->SSTab1->setTab(1);
    dialogos->ExpectMsgBox(vbYes);
    dialogos->ExpectModal([](QDialog&) { return int(QDialog::Accepted); });
    forma->chkFicha->setChecked(true);
    forma->chkHistorial->setChecked(true);
    Reporte();
    ASSERT_TRUE(p->Terminado);
    // The configured name heads page 1 at (400, 1000), bold, size 12.
    const Trazo* nombre = Texto(Cfg(QStringLiteral("Nombre")), 1);
    ASSERT_NE(nombre, nullptr);
    EXPECT_EQ(std::pair(nombre->x, nombre->y), std::pair(400.0, 1000.0));
    EXPECT_EQ(nombre->tamano, 12);
    EXPECT_TRUE(nombre->negrita);
    // The first filled box drawn is the title band; the loop keeps the first and ignores later
    // ones.
    const Trazo* banda = nullptr;
    for (const Trazo& t : p->Trazos)
        if (t.tipo == Trazo::CajaLlena && !banda) banda = &t;
    ASSERT_NE(banda, nullptr);
    // The band runs from x 1 to the page's width and is 285 high, from 1985 to 2270; the title
    // sits at its top and the code line at 2270, just under it.
    EXPECT_EQ(QList<double>({banda->x, banda->y, banda->x2, banda->y2}),
              QList<double>({1, 1985, ImpresoraRegistro::kAncho, 2270}));
    EXPECT_EQ(banda->ancho, 5);
    EXPECT_EQ(banda->color, FichaMantenimiento::kColorBanda);
    const Trazo* titulo = Texto(QStringLiteral("FICHA DE MANTENIMIENTO"));
    ASSERT_NE(titulo, nullptr);
    EXPECT_EQ(std::pair(titulo->x, titulo->y), std::pair(400.0, 1985.0));
    EXPECT_EQ(titulo->tamano, 10);
    const Trazo* codigo = Texto(QString::fromUtf8("Código: CMP-001"));
    ASSERT_NE(codigo, nullptr);
    EXPECT_EQ(std::pair(codigo->x, codigo->y), std::pair(400.0, 2270.0));
    EXPECT_EQ(codigo->tamano, 8);
    EXPECT_FALSE(codigo->negrita);
    // Every account with a customer row; only the finished order's account has a history.
    for (const char* cliente :
         {"Transportes del Norte S.A.", "Agropecuaria del Sur S.R.L.", "Surana Maquinarias S.A."})
        EXPECT_NE(Texto(QString::fromUtf8("Razón Social: ") + QString::fromUtf8(cliente)), nullptr)
            << cliente;
    EXPECT_NE(Texto(QString::fromUtf8("Dirección: Ruta 34 4120 (2300) Santa Fe")), nullptr);
    EXPECT_NE(Texto(QStringLiteral("C.U.I.T.: 30-71234567-1")), nullptr);
    int historiales = 0;
    // Counts the history headings: only one, though three accounts print a customer block.
    for (const Trazo& t : p->Trazos) historiales += t.texto == QLatin1String("HISTORIAL");
    EXPECT_EQ(historiales, 1);
    EXPECT_NE(Texto(QStringLiteral("000900000014X")), nullptr);
    EXPECT_EQ(Texto(QStringLiteral("TAREAS")), nullptr);  // not ticked
    EsperaPies();
}

// Comments typed in the form's box of several lines are stored with its own
// line breaks: the sheet prints each line on a line of its own.
TEST_F(FichaFormularioTest, CharacteristicsTypedOnSeveralLinesPrintOneLineEach) {
    forma->SSTab1->setTab(0);
    // SetFocus hands the focus to the box's editor, which is then taken as the focus widget and
    // typed into, each Return giving a line break.
    CampoTexto& comentarios = Campo("Caracteristicas");
    comentarios.SetFocus();
    comentarios.SetText(QString());
    QWidget* editor = QApplication::focusWidget();
    QTest::keyClicks(editor, "Uno");
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, "Dos");
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, "Tres");
    // After GRABAR the equipment is called up again and the printer output chosen again, so the
    // sheet prints the stored text, not only what stood in the box.
    forma->UtilVek1_Click(QStringLiteral("GRABAR"));
    Llama(QStringLiteral("CMP-001"));
    forma->optImpresora->setChecked(true);
    forma->SSTab1->setTab(6);
    forma->chkFicha->setChecked(true);
    dialogos->ExpectModal([](QDialog&) { return int(QDialog::Accepted); });
    Reporte();
    ASSERT_TRUE(p->Terminado);
    const Trazo* rotulo = Texto(QStringLiteral("Caracteristicas: "));
    ASSERT_NE(rotulo, nullptr);
    // Each of the three lines stands 285 under the one before, starting from the label's line, all
    // at x 400.
    double y = rotulo->y;
    for (const char* linea : {"Uno", "Dos", "Tres"}) {
        const Trazo* t = Texto(QString::fromLatin1(linea));
        ASSERT_NE(t, nullptr) << linea;
        y += 285;
        EXPECT_EQ(std::pair(t->x, t->y), std::pair(400.0, y)) << linea;
    }
}

// ---- The run

TEST_F(FichaMantenimientoTest, WithoutTheSheetTickedOnePageOfHeaderAndFooterAndNoEventLine) {
    // A fresh code matches no equipment; with the sheet unticked the run still prints one page of
    // header and footer, no title, and does not write the code to the event log.
    const QString codigo = QStringLiteral("SIN-") + Unico();
    OpcionesFicha o = Todo(codigo);
    o.Ficha = false;
    ASSERT_TRUE(Corre(o));
    EXPECT_EQ(p->PaginasImpresas, 1);
    EXPECT_NE(Texto(QString::fromUtf8("Página 1")), nullptr);
    EXPECT_EQ(Texto(QStringLiteral("FICHA DE MANTENIMIENTO")), nullptr);
    EXPECT_FALSE(Evento().contains(codigo));
}

TEST_F(FichaMantenimientoTest, AnUnknownEquipmentPrintsThatPageAndLogsItsQuery) {
    const QString unico = Unico();
    // An unknown code with an apostrophe: its page holds only the five header and footer texts,
    // and the logged query shows the quote doubled inside its literal.
    ASSERT_TRUE(Corre(Todo(QStringLiteral("NO'HAY-") + unico)));
    EXPECT_EQ(p->PaginasImpresas, 1);
    EXPECT_EQ(Textos(1).size(), 5);  // name, address, phone, date, page
    EXPECT_TRUE(
        Evento().contains(QStringLiteral("select * from v_ma_mantenimientos where codigo= 'NO''HAY-") +
                          unico + QLatin1Char('\'')));
}

TEST_F(FichaMantenimientoTest, UserColumnsLoseTheirPrefixOnly) {
    // The additional values print as "name: value" lines under a DATOS ADICIONALES heading.
    ASSERT_TRUE(Corre(Todo(QStringLiteral("CMP-001"))));
    EXPECT_NE(Texto(QStringLiteral("COLORCHASIS: Azul")), nullptr);
    EXPECT_NE(Texto(QStringLiteral("HsActuales: 180")), nullptr);
    EXPECT_NE(Texto(QStringLiteral("DATOS ADICIONALES")), nullptr);
}

TEST_F(FichaMantenimientoTest, ACustomerBlockNearTheBottomGoesOnAtTheTopOfTheNextPage) {
    // A first run without page breaks finds where the customer heading stands on page 1.
    ASSERT_TRUE(Corre(Todo(QStringLiteral("CMP-001")), kSinSalto));
    const Trazo* cliente = Texto(QStringLiteral("CLIENTE"));
    ASSERT_NE(cliente, nullptr);
    ASSERT_EQ(cliente->pagina, 1);
    const double y = cliente->y;
    // The band's title would reach the limit: the page breaks before it, and
    // the band opens the next page with its first line under it.
    ASSERT_TRUE(Corre(Todo(QStringLiteral("CMP-001")), static_cast<float>(y + 1)));
    const Trazo* titulo = Texto(QStringLiteral("CLIENTE"));
    ASSERT_NE(titulo, nullptr);
    EXPECT_EQ(titulo->pagina, 2);
    EXPECT_EQ(titulo->y, 1985);
    const Trazo* razon = p->BuscaTexto(QString::fromUtf8("Razón Social: "));
    ASSERT_NE(razon, nullptr);
    EXPECT_EQ(razon->pagina, 2);
    EXPECT_EQ(std::pair(razon->x, razon->y), std::pair(400.0, 2270.0));
    // Page 1 still closes with its own footer before the break.
    EXPECT_NE(Texto(QString::fromUtf8("Página 1"), 1), nullptr);
    EsperaPies();
}

// A heading is never left alone at the foot of a page: with the page's limit
// anywhere from the heading's top to just under it, the heading and the first
// line printed after it share a page.
struct TituloFicha {
    const char* equipo;
    const char* encabezado;
};

class TituloFichaTest : public FichaMantenimientoTest, public ::testing::WithParamInterface<TituloFicha> {
protected:
    // The first text after the heading that is not the foot or the head of a page.
    const Trazo* PrimeraLinea(const Trazo& titulo) const {
        // pasado turns true at the heading itself; after it the first text that is not a footer
        // and stands at y 1750 or more is returned, so a page header drawn after a break, above
        // 1750, is skipped.
        bool pasado = false;
        for (const Trazo& t : p->Trazos) {
            if (&t == &titulo) {
                pasado = true;
                continue;
            }
            if (!pasado || t.tipo != Trazo::Texto || t.texto.startsWith(QString::fromUtf8("Página ")) ||
                t.y < 1750)
                continue;
            return &t;
        }
        return nullptr;
    }
};

TEST_P(TituloFichaTest, AHeadingGoesWithItsFirstLine) {
    const QString equipo = QString::fromLatin1(GetParam().equipo);
    const QString encabezado = QString::fromLatin1(GetParam().encabezado);
    // A run without page breaks gives the heading's y on page 1.
    ASSERT_TRUE(Corre(Todo(equipo), kSinSalto));
    const Trazo* solo = Texto(encabezado);
    ASSERT_NE(solo, nullptr);
    ASSERT_EQ(solo->pagina, 1);
    const double y = solo->y;
    // Limits from 1 to 300 past the heading's top, beyond one line of 285, so the limit falls on
    // the heading, between it and its first line and just past that line; in each case heading and
    // line must share a page, the line below.
    for (const double limite : {y + 1, y + 150, y + 240, y + 300}) {
        ASSERT_TRUE(Corre(Todo(equipo), static_cast<float>(limite)));
        const Trazo* titulo = Texto(encabezado);
        ASSERT_NE(titulo, nullptr) << limite;
        const Trazo* linea = PrimeraLinea(*titulo);
        ASSERT_NE(linea, nullptr) << limite;
        EXPECT_EQ(linea->pagina, titulo->pagina) << encabezado.toStdString() << " " << limite;
        EXPECT_GT(linea->y, titulo->y) << limite;
        EsperaPies();
    }
}

// Two headings from CMP-001's sheet and two from GEN-001's, whose tasks and supplies sections have
// rows.
INSTANTIATE_TEST_SUITE_P(Encabezados, TituloFichaTest,
                         ::testing::Values(TituloFicha{"CMP-001", "CLIENTE"},
                                           TituloFicha{"CMP-001", "HISTORIAL"},
                                           TituloFicha{"GEN-001", "TAREAS"},
                                           TituloFicha{"GEN-001", "INSUMOS"}));

TEST_F(FichaMantenimientoTest, ALastLineThatBreaksEndsWithAPageOfHeaderAndFooter) {
    // An equipment without orders: its last additional value is the sheet's last line.
    Ejecuta(QStringLiteral(
        "INSERT INTO V_MA_MANTENIMIENTOS (Codigo, Descripcion) VALUES ('SOLO-1', 'Sin ordenes')"));
    const OpcionesFicha o = Todo(QStringLiteral("SOLO-1"));
    ASSERT_TRUE(Corre(o));
    ASSERT_EQ(p->PaginasImpresas, 1);
    // A copy: the second run replaces the recorder's drawings, and ultima must stay valid
    // afterwards.
    const std::vector<Trazo> trazos = p->Trazos;
    const Trazo* ultima = nullptr;
    // Keeps the last text drawn that is not a footer.
    for (const Trazo& t : trazos)
        if (t.tipo == Trazo::Texto && !t.texto.startsWith(QString::fromUtf8("Página "))) ultima = &t;
    ASSERT_NE(ultima, nullptr);
    // The new limit is reached at the end of that last line, so it still prints on page 1 and a
    // page break follows it.
    ASSERT_TRUE(Corre(o, static_cast<float>(ultima->y + p->TextHeight())));
    EXPECT_EQ(p->PaginasImpresas, 2);
    EXPECT_EQ(Texto(ultima->texto)->pagina, 1);
    // Page 2 holds only the five header and footer texts.
    EXPECT_EQ(Textos(2).size(), 5);
    EXPECT_TRUE(Textos(2).contains(QString::fromUtf8("Página 2")));
    EsperaPies();
}

TEST_F(FichaMantenimientoTest, SectionsPrintTheirColumnsAtTheirPlaces) {
    // Adds a 90-minute task with blanks around its description and a supply of quantity 3 to
    // CMP-001's finished order.
    Ejecuta(
        QStringLiteral("INSERT INTO V_MV_DIARIOS (IDDIARIO,TC,IDCOMPROBANTE,IDCOMPLEMENTO,FECHA,DESCRIPCION,"
                       "OBSERVACIONES,MINUTOS) VALUES (9001,'OT','000900000014X',0,'15/01/2024',' Ajuste ',"
                       "'Sin novedad',90)"));
    Ejecuta(QStringLiteral(
        "INSERT INTO V_MV_CPTEINSUMOS (TC,IDCOMPROBANTE,IDCOMPLEMENTO,SECUENCIA,DESCRIPCION,CANTIDAD) "
        "VALUES ('OT','000900000014X',0,1,'Grasa',3)"));
    ASSERT_TRUE(Corre(Todo(QStringLiteral("CMP-001"))));
    // The 90 minutes go through ObtieneHora2 as 01:30, printed at x 7500.
    const Trazo* hora = Texto(QStringLiteral("01:30"));
    ASSERT_NE(hora, nullptr);
    EXPECT_EQ(hora->x, 7500);
    const Trazo* obs = Texto(QStringLiteral("Sin novedad"));
    ASSERT_NE(obs, nullptr);
    // The observations start after the width of "00:00" plus a 500 gap, whatever the width of the
    // hour text itself.
    EXPECT_EQ(obs->x, 7500 + p->TextWidth(QStringLiteral("00:00")) + 500);
    EXPECT_EQ(obs->y, hora->y);
    // Flowing columns: the next starts after the trimmed text before it and a gap.
    const Trazo* descripcion = Texto(QStringLiteral("Ajuste"));
    ASSERT_NE(descripcion, nullptr);
    // The order id at 400 and then the date each take their width plus 500, and the description is
    // printed trimmed.
    EXPECT_EQ(descripcion->x, 400 + p->TextWidth(QStringLiteral("000900000014X")) + 500 +
                                  p->TextWidth(QStringLiteral("15/01/2024")) + 500);
    const Trazo* cantidad = Texto(QStringLiteral("3"));
    ASSERT_NE(cantidad, nullptr);
    // Quantities stand at x 9500.
    EXPECT_EQ(cantidad->x, 9500);
    // The heading 570 below the line before it, its rule 235 below it.
    const Trazo* tareas = Texto(QStringLiteral("TAREAS"));
    ASSERT_NE(tareas, nullptr);
    EXPECT_TRUE(tareas->negrita);
    // The task row is one 285 line under its heading.
    EXPECT_EQ(hora->y, tareas->y + 285);
}

TEST_F(FichaMantenimientoTest, TheScheduleOfTheOpenOrderPrintsItsRowWithItsRepetition) {
    // The demo's open order repeats monthly; every 6 months, lower-case, here.
    Ejecuta(
        QStringLiteral("UPDATE V_MV_CPTECRONOGRAMA SET FRECUENCIA = 'm', CADA = 6 "
                       "WHERE IDCOMPROBANTE = '001000000001X'"));
    OpcionesFicha o = Todo(QStringLiteral("CMP-001"));
    o.Crono = true;
    ASSERT_TRUE(Corre(o));
    // No message box is shown, and the run ends its document.
    EXPECT_TRUE(dialogos->Shown().empty());
    EXPECT_TRUE(p->Terminado);
    int titulos = 0;
    for (const Trazo& t : p->Trazos) titulos += t.texto == QLatin1String("CRONOGRAMA");
    EXPECT_EQ(titulos, 1);  // only the open order's account has a schedule
    const Trazo* titulo = Texto(QStringLiteral("CRONOGRAMA"));
    ASSERT_NE(titulo, nullptr);
    EXPECT_TRUE(titulo->negrita);
    const Trazo* id = Texto(QStringLiteral("001000000001X"));
    ASSERT_NE(id, nullptr);
    // The row's id at x 400, one line under the heading; the repetition text at 9500 and the start
    // date after the id's width and a 500 gap, all on that line.
    EXPECT_EQ(std::pair(id->x, id->y), std::pair(400.0, titulo->y + 285));
    const Trazo* cada = Texto(QStringLiteral("Cada 6 meses"));
    ASSERT_NE(cada, nullptr);
    EXPECT_EQ(std::pair(cada->x, cada->y), std::pair(9500.0, id->y));
    const Trazo* inicio = Texto(QStringLiteral("01/04/2024"));
    ASSERT_NE(inicio, nullptr);
    EXPECT_EQ(std::pair(inicio->x, inicio->y),
              std::pair(400 + p->TextWidth(QStringLiteral("001000000001X")) + 500, id->y));
    const Trazo* comentario = Texto(QStringLiteral("Service de las 500 horas"));
    ASSERT_NE(comentario, nullptr);
    EXPECT_EQ(comentario->y, id->y);
}

TEST_F(FichaMantenimientoTest, TheDateRangeOfASectionLimitsItsRows) {
    Ejecuta(QStringLiteral(
        "UPDATE V_MV_CPTE SET FECHAESTINICIO = '10/01/2024' WHERE IDCOMPROBANTE = '000900000014X'"));
    OpcionesFicha o = Todo(QStringLiteral("CMP-001"));
    // From 01/02/2024 leaves that order out and no history heading is printed at all; the blanks
    // around the bound do not stop it being read as that date.
    o.HisDesde = QStringLiteral(" 01/02/2024 ");
    ASSERT_TRUE(Corre(o));
    EXPECT_EQ(Texto(QStringLiteral("HISTORIAL")), nullptr);
    // From 01/01 until 10/01 the order is kept, so the until day is included.
    o.HisDesde = QStringLiteral(" 01/01/2024 ");
    o.HisHasta = QStringLiteral("10/01/2024");
    ASSERT_TRUE(Corre(o));
    EXPECT_NE(Texto(QStringLiteral("HISTORIAL")), nullptr);
}

// A long text goes on over the next pages: every line printed once, none below the limit.
TEST_F(FichaMantenimientoTest, ALongCharacteristicsTextGoesOnOverTheNextPages) {
    QStringList lineas;
    // 120 lines joined with CR LF, more than one page holds at kLimite.
    for (int i = 0; i < 120; ++i) lineas << QStringLiteral("linea %1").arg(i);
    Ejecuta(QStringLiteral("UPDATE V_MA_MANTENIMIENTOS SET Caracteristicas = '") +
            lineas.join(QStringLiteral("\r\n")) + QStringLiteral("' WHERE Codigo = 'CMP-001'"));
    ASSERT_TRUE(Corre(Todo(QStringLiteral("CMP-001"))));
    EXPECT_TRUE(dialogos->Shown().empty());
    const Trazo* anterior = nullptr;
    for (const QString& linea : lineas) {
        int veces = 0;
        // Each line is drawn exactly once, above kLimite, and a line that opens a new page stands
        // at (400, 2035).
        for (const Trazo& t : p->Trazos) veces += t.tipo == Trazo::Texto && t.texto == linea;
        EXPECT_EQ(veces, 1) << linea.toStdString();
        const Trazo* t = Texto(linea);
        ASSERT_NE(t, nullptr) << linea.toStdString();
        EXPECT_LT(t->y, kLimite) << linea.toStdString();
        if (anterior && t->pagina != anterior->pagina) {
            EXPECT_EQ(std::pair(t->x, t->y), std::pair(400.0, 2035.0)) << linea.toStdString();
        }
        anterior = t;
    }
    // The 120 lines take at least three pages.
    EXPECT_GE(p->PaginasImpresas, 3);
    EsperaPies();
}

TEST_F(FichaMantenimientoTest, APositionPastSixteenBitsFailsUnderItsRoutineAndDropsTheDocument) {
    QStringList lineas;
    for (int i = 0; i < 120; ++i) lineas << QStringLiteral("linea %1").arg(i);
    Ejecuta(QStringLiteral("UPDATE V_MA_MANTENIMIENTOS SET Caracteristicas = '") +
            lineas.join(QStringLiteral("\r\n")) + QStringLiteral("' WHERE Codigo = 'CMP-001'"));
    dialogos->ExpectMsgBox(vbOK);
    // On a page that never ends, the lines take the position past its range.
    EXPECT_FALSE(Corre(Todo(QStringLiteral("CMP-001")), 1e9F));
    ASSERT_FALSE(dialogos->Shown().empty());
    // The error box names the routine ImprimeDatosEquipo in its title and shows only OK with the
    // critical icon; the document is discarded, not ended.
    EXPECT_TRUE(dialogos->Shown().back().title.contains(QStringLiteral("ImprimeDatosEquipo")))
        << dialogos->Shown().back().title.toStdString();
    EXPECT_EQ(dialogos->Shown().back().style, vbOKOnly | vbCritical);
    EXPECT_TRUE(p->Descartado);
    EXPECT_FALSE(p->Terminado);
}

TEST_F(FichaMantenimientoTest, TheSameRunWritesAPdf) {
    // A temporary folder for the PDF when QZ_FICHA_PDF is not set.
    TempFolder pdfs;
    // QZ_FICHA_PDF names a file to keep the demo sheet in (the picture of the docs).
    const QString guardar = qEnvironmentVariable("QZ_FICHA_PDF");
    const QString ruta = guardar.isEmpty() ? pdfs.File(QStringLiteral("ficha.pdf")) : guardar;
    {
        ImpresoraPdf pdf(ruta);
        // The limit is 1000 above the bottom of the PDF page's scale area, as kLimite is for the
        // recorder.
        const auto limite = static_cast<float>(pdf.ScaleTop() + pdf.ScaleHeight() - 1000);
        ASSERT_TRUE(
            FichaMantenimiento(pdf, Todo(QStringLiteral("CMP-001")), limite).ImprimeFichaMantenimiento());
    }
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A written PDF file begins with the %PDF marker.
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));
}

}  // namespace

}  // namespace qz::test
