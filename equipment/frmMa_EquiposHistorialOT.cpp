// The work-order history pages of the equipment form: finished and pending
// orders, the daily entries and supply lines of the finished ones, and the
// Periodicidad button over the pending grid.
#include <QDateTime>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

#include "equipment/HistorialOTAlmacen.h"
#include "equipment/HistorialOTLogica.h"
#include "equipment/frmMa_Equipos.h"
#include "platform/controls/ControlVb.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/SSTab.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/ErrorAnswer.h"

namespace qz {

namespace {

// Loads that trap nothing: a failure goes to the caller's trap.
bool SinTrampa(const std::function<void()>& sentencia) {
    // Always reports success, so LlenaGrillaOT never stops early through it; a failure thrown by
    // the statement reaches the caller's own trap.
    sentencia();
    return true;
}

// Resets the grid to its header row plus one empty row. It then sets left-bottom alignment on the
// columns marked alineada and applies the widths from AnchosOT, which depend on the grid's width,
// the Periodicidad button and the date width. Headers go in row 0 last.
void PreparaGrilla(FlexGrid& grilla, GrillaOT tipo, double anchoBoton) {
    grilla.Clear();
    grilla.SetRows(2);
    const std::vector<ColumnaOT>& columnas = ColumnasOT(tipo);
    for (int c = 0; c < static_cast<int>(columnas.size()); ++c)
        if (columnas[c].alineada) grilla.SetColAlignment(c, flexAlignLeftBottom);
    const std::vector<int> anchos =
        AnchosOT(tipo, grilla.Width(), anchoBoton, frmMa_Equipos::AnchoFechaOT(grilla));
    for (int c = 0; c < static_cast<int>(anchos.size()); ++c) grilla.SetColWidth(c, anchos[c]);
    for (int c = 0; c < static_cast<int>(columnas.size()); ++c)
        grilla.SetTextMatrix(0, c, columnas[c].encabezado);
}

}  // namespace

// Wires the pending grid's cell changes, scrolling and keys to the handlers that place and use the
// Periodicidad button.
void frmMa_Equipos::ConectaHistorialOT() {
    connect(MSFlexGrid2, &FlexGrid::RowColChange, this, [this] { MSFlexGrid2_RowColChange(); });
    connect(MSFlexGrid2, &FlexGrid::Scroll, this, [this] { MSFlexGrid2_Scroll(); });
    connect(MSFlexGrid2, &FlexGrid::KeyDown, this,
            [this](int& KeyCode, int Shift) { MSFlexGrid2_KeyDown(KeyCode, Shift); });
    connect(cmdPeriodicidad, &QPushButton::clicked, this, [this] { cmdPeriodicidad_Click(); });
}

// Measures the sample text in the grid's font, in pixels, adds the margin, and converts the total
// to twips against the grid.
double frmMa_Equipos::AnchoFechaOT(const FlexGrid& grilla) {
    // The widest digits, as a cell shows a stored date with its time.
    const QString muestra = TextoCeldaOT(QDateTime(QDate(2000, 12, 28), QTime(20, 58, 58)), false);
    constexpr int kMargenCelda = 8;  // the cell's own blanks at both sides, with room to spare
    return PixelesATwipsX(grilla.fontMetrics().horizontalAdvance(muestra) + kMargenCelda, grilla);
}

// Forwards to the free function of the same name with the same arguments.
QString frmMa_Equipos::ObtieneHora2(const QVariant& Minutos, std::int32_t* Horas,
                                    std::int32_t* lMinutos) const {
    return qz::ObtieneHora2(Minutos, Horas, lMinutos);
}

// Pages 3 to 5 of the tab that are not in front take the front page's geometry. With no current
// page nothing is sized.
void frmMa_Equipos::DimensionaPaginasOT() {
    QWidget* delante = SSTab1->currentWidget();
    if (!delante) return;
    for (int i = 3; i <= 5; ++i) {
        QWidget* pagina = SSTab1->widget(i);
        if (pagina == delante) continue;
        pagina->setGeometry(delante->geometry());
        // A hidden page gets its resize event only when shown: lay it out now.
        if (pagina->layout()) pagina->layout()->setGeometry(pagina->rect());
    }
}

// Pages are sized before the grids are prepared, because PreparaGrilla reads each grid's Width to
// share out the column widths.
void frmMa_Equipos::InicializaGridsOT() {
    DimensionaPaginasOT();
    const double anchoBoton = PixelesATwipsX(cmdPeriodicidad->width(), *cmdPeriodicidad);
    PreparaGrilla(*MSFlexGrid2, GrillaOT::Pendientes, anchoBoton);
    PreparaGrilla(*MSFlexGrid3, GrillaOT::Finalizadas, anchoBoton);
    PreparaGrilla(*MSFlexGrid4, GrillaOT::Tareas, anchoBoton);
    PreparaGrilla(*MSFlexGrid5, GrillaOT::Insumos, anchoBoton);
}

// Cuts the grid to its header row, then walks the record set from first to last, adding one row
// per record and handing its index to escribe. For example, three records take Rows from 1 to 4
// and escribe runs for rows 1, 2 and 3. An empty set (BOF) leaves only the header. A failing step
// returns with the rows written so far.
void frmMa_Equipos::LlenaGrillaOT(FlexGrid& grilla, ado::Recordset& rs, const PasoOT& paso,
                                  const std::function<void(int fila, const PasoOT& paso)>& escribe) {
    // Redraw off: one repaint at the end instead of one per row.
    grilla.SetRedraw(false);
    // The destructor turns redraw back on at every return, including an exception thrown out of
    // paso or escribe.
    struct Redibuja {
        FlexGrid& g;
        ~Redibuja() { g.SetRedraw(true); }
    } redibuja{grilla};
    // A 32-bit row count: the grid keeps every row of a long history.
    std::int32_t filas = 0;
    bool hayFilas = false;
    if (!paso([&] { grilla.SetRows(1); })) return;
    if (!paso([&] { hayFilas = !rs.BOF(); })) return;
    if (!hayFilas) return;
    if (!paso([&] { rs.MoveFirst(); })) return;
    for (;;) {
        bool fin = true;
        // fin starts true, so a failed EOF read ends the walk just as the end of the records does.
        if (!paso([&] { fin = rs.EOF_(); }) || fin) return;
        if (!paso([&] {
                filas = grilla.Rows() + 1;
                grilla.SetRows(filas);
            }))
            return;
        escribe(filas - 1, paso);
        if (!paso([&] { rs.MoveNext(); })) return;
    }
}

// Columns 0 to 3 come from the order's own record. Each step's result is ignored, so a failing
// cell does not skip the others.
void frmMa_Equipos::EscribePendiente(ado::Recordset& rs, int fila, const PasoOT& paso) {
    HistorialOTAlmacen historial(gConexion());
    FlexGrid& g = *MSFlexGrid2;
    paso([&] {
        g.SetTextMatrix(fila, 0, TextoCeldaOT(rs.Fields(QStringLiteral("idcomprobante")).Value(), false));
    });
    paso([&] {
        g.SetTextMatrix(fila, 1, TextoCeldaOT(rs.Fields(QStringLiteral("FechaEstInicio")).Value(), true));
    });
    paso([&] {
        g.SetTextMatrix(fila, 2, TextoCeldaOT(rs.Fields(QStringLiteral("comentarios")).Value(), true));
    });
    paso([&] { g.SetTextMatrix(fila, 3, TextoCeldaOT(rs.Fields(QStringLiteral("nombre")).Value(), false)); });
    // The order's schedule is looked up by its id; when a schedule row exists it fills column 4
    // and overwrites column 1 with the schedule's start date.
    ado::RecordsetPtr cronograma;
    paso([&] {
        cronograma = historial.AbreConsultaOT(
            ConsultaCronogramaOT(gUtil().ValorATexto(rs.Fields(QStringLiteral("idcomprobante")).Value())));
    });
    // A schedule query that failed to open leaves columns 1 and 4 as written above.
    if (!cronograma) return;
    bool hayCronograma = false;
    // Stays false when the EOF read fails, so no schedule data is written then.
    paso([&] { hayCronograma = !cronograma->EOF_(); });
    if (hayCronograma) {
        ado::Recordset& c = *cronograma;
        paso([&] {
            g.SetTextMatrix(fila, 4,
                            PeriodicidadOT(c.Fields(QStringLiteral("Frecuencia")).Value(),
                                           c.Fields(QStringLiteral("cada")).Value(),
                                           c.Fields(QStringLiteral("solodiaslaborables")).Value()));
        });
        paso([&] {
            g.SetTextMatrix(fila, 1, TextoCeldaOT(c.Fields(QStringLiteral("fecha_inicio")).Value(), false));
        });
    }
    paso([&] { historial.CierraConsultaOT(cronograma); });
}

// Failures go through trampa to the error handler. If it leaves after opening the query or
// preparing the grids, or no record set came back, nothing is filled.
void frmMa_Equipos::CargaOTPendientes() {
    HistorialOTAlmacen historial(gConexion());
    ErrorAnswer trampa([](const VbError& e) { return gUtil().ManejaError(e); });
    const PasoOT paso = [&trampa](const std::function<void()>& sentencia) { return trampa.Step(sentencia); };
    ado::RecordsetPtr rs;
    paso(
        [&] { rs = historial.AbreConsultaOT(ConsultaOTPendientes(Campo(QStringLiteral("codigo")).Text())); });
    // All four grids are reset here, not only the pending one.
    paso([&] { InicializaGridsOT(); });
    if (trampa.Left() || !rs) return;
    LlenaGrillaOT(*MSFlexGrid2, *rs, paso,
                  [&](int fila, const PasoOT& p) { EscribePendiente(*rs, fila, p); });
    paso([&] { historial.CierraConsultaOT(rs); });
}

// Runs without a trap, so a failure propagates to the caller.
void frmMa_Equipos::CargaOTFinalizadas() {
    HistorialOTAlmacen historial(gConexion());
    FlexGrid& g = *MSFlexGrid3;
    g.SetRows(1);
    ado::RecordsetPtr rs =
        historial.AbreConsultaOT(ConsultaOTFinalizadas(Campo(QStringLiteral("codigo")).Text()));
    std::int32_t cantidad = 0;
    LlenaGrillaOT(g, *rs, SinTrampa, [&](int fila, const PasoOT&) {
        // Each pair is a field name and the flag TextoCeldaOT is given for it, in grid column
        // order.
        const std::array<std::pair<const char*, bool>, 7> columnas{{{"idcomprobante", false},
                                                                    {"fechaestinicio", true},
                                                                    {"fechafinalizacion", true},
                                                                    {"comentarios", true},
                                                                    {"nombre", true},
                                                                    {"HS", true},
                                                                    {"KM", true}}};
        for (int c = 0; c < 7; ++c)
            g.SetTextMatrix(
                fila, c,
                TextoCeldaOT(rs->Fields(QString::fromLatin1(columnas[c].first)).Value(), columnas[c].second));
        ++cantidad;
    });
    historial.CierraConsultaOT(rs);
    // cantidad counts only the rows escribe ran for.
    LblTotal->setText(TotalOT(cantidad));
}

// A null minutes field leaves its cell empty; any other value goes through ObtieneHora2. The
// technician's name is looked up once for each row.
void frmMa_Equipos::CargaTareasOT() {
    HistorialOTAlmacen historial(gConexion());
    FlexGrid& g = *MSFlexGrid4;
    g.SetRows(1);
    ado::RecordsetPtr rs = historial.AbreConsultaOT(ConsultaTareasOT(Campo(QStringLiteral("codigo")).Text()));
    LlenaGrillaOT(g, *rs, SinTrampa, [&](int fila, const PasoOT&) {
        ado::Recordset& r = *rs;
        g.SetTextMatrix(fila, 0, TextoCeldaOT(r.Fields(QStringLiteral("fecha")).Value(), true));
        g.SetTextMatrix(fila, 1, TextoCeldaOT(r.Fields(QStringLiteral("descripcion")).Value(), true));
        const QVariant minutos = r.Fields(QStringLiteral("minutos")).Value();
        g.SetTextMatrix(fila, 2, minutos.isNull() ? QString() : ObtieneHora2(minutos));
        g.SetTextMatrix(fila, 3, TextoCeldaOT(r.Fields(QStringLiteral("observaciones")).Value(), true));
        g.SetTextMatrix(fila, 4, TextoCeldaOT(r.Fields(QStringLiteral("nombre")).Value(), true));
        g.SetTextMatrix(fila, 5,
                        TextoCeldaOT(r.Fields(QStringLiteral("idcomprobante")).Value(), true).toUpper());
        g.SetTextMatrix(fila, 6, historial.NombreTecnicoOT(r.Fields(QStringLiteral("idtecnico")).Value()));
    });
    historial.CierraConsultaOT(rs);
}

void frmMa_Equipos::CargaInsumosOT() {
    HistorialOTAlmacen historial(gConexion());
    FlexGrid& g = *MSFlexGrid5;
    g.SetRows(1);
    ado::RecordsetPtr rs =
        historial.AbreConsultaOT(ConsultaInsumosOT(Campo(QStringLiteral("codigo")).Text()));
    LlenaGrillaOT(g, *rs, SinTrampa, [&](int fila, const PasoOT&) {
        ado::Recordset& r = *rs;
        g.SetTextMatrix(fila, 0, TextoCeldaOT(r.Fields(QStringLiteral("fecha")).Value(), true));
        g.SetTextMatrix(fila, 1, TextoCeldaOT(r.Fields(QStringLiteral("idcomprobante")).Value(), true));
        g.SetTextMatrix(fila, 2, TextoCeldaOT(r.Fields(QStringLiteral("descripcion")).Value(), true));
        g.SetTextMatrix(fila, 3, TextoCeldaOT(r.Fields(QStringLiteral("cantidad")).Value(), true));
    });
    historial.CierraConsultaOT(rs);
}

// Only the pending and finished grids are reloaded; tasks and supplies keep their rows.
void frmMa_Equipos::Recargar() {
    CargaOTPendientes();
    CargaOTFinalizadas();
}

// The button covers the periodicity cell of the current row while column 4 is current.
void frmMa_Equipos::MSFlexGrid2_RowColChange() {
    // Failures are reported with code 18 and this handler's name, and each later step still runs
    // unless the trap leaves.
    ErrorAnswer trampa([](const VbError& e) {
        return gUtil().ManejaError(e, 18, QStringLiteral("MSFlexGrid2_RowColChange"));
    });
    FlexGrid& g = *MSFlexGrid2;
    QPushButton& b = *cmdPeriodicidad;
    trampa.Step([&] {
        // Over the cell where the grid draws it: the columns need not reach the
        // grid's right edge less a scroll bar.
        const double top = g.Top() + g.CellTop();
        const double left = g.Left() + g.CellLeft();
        b.move(TwipsAPixelesX(left, b), TwipsAPixelesY(top, b));
    });
    trampa.Step([&] {
        // Raised so the button is drawn over the grid rather than under it.
        b.setVisible(g.Col() == 4);
        if (g.Col() == 4) b.raise();
    });
    trampa.Step([&] {
        // lRecargarOT is set by the Periodicidad click, so the first cell change after launching
        // the schedule program reloads both grids once.
        if (!lRecargarOT) return;
        // Cleared first: the cell changes of the reload itself reload nothing.
        lRecargarOT = false;
        CargaOTPendientes();
        CargaOTFinalizadas();
    });
}

// The cell moves when the grid scrolls, so the button is hidden until the next cell change places
// it again.
void frmMa_Equipos::MSFlexGrid2_Scroll() {
    RunStep(
        [&] { cmdPeriodicidad->hide(); },
        [](const VbError& e) { return gUtil().ManejaError(e, 18, QStringLiteral("MSFlexGrid2_Scroll")); });
}

void frmMa_Equipos::MSFlexGrid2_KeyDown(int& KeyCode, int /*Shift*/) {
    RunStep(
        [&] {
            // Enter acts as a click on the button only while it is on show, that is, while column
            // 4 is current.
            if (KeyCode == vbKeyReturn && !cmdPeriodicidad->isHidden()) cmdPeriodicidad_Click();
        },
        [](const VbError& e) { return gUtil().ManejaError(e, 18, QStringLiteral("MSFlexGrid2_KeyDown")); });
}

}  // namespace qz
