// The work-order history pages of the equipment form: finished and pending
// orders, the daily entries and supply lines of the finished ones, and the
// Periodicidad button over the pending grid.
#include <QLabel>
#include <QLayout>
#include <QPushButton>

#include "equipment/HistorialOTAlmacen.h"
#include "equipment/HistorialOTLogica.h"
#include "equipment/frmMa_Equipos.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/SSTab.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/ErrorAnswer.h"

namespace qz {

namespace {

// Loads that trap nothing: a failure goes to the caller's trap.
bool SinTrampa(const std::function<void()>& sentencia) {
    sentencia();
    return true;
}

QVariant Valor(ado::Recordset& rs, const char* campo) {
    return rs.Fields(QString::fromLatin1(campo)).Value();
}

void PreparaGrilla(FlexGrid& grilla, GrillaOT tipo, double anchoBoton) {
    grilla.Clear();
    grilla.SetRows(2);
    const std::vector<ColumnaOT>& columnas = ColumnasOT(tipo);
    for (int c = 0; c < static_cast<int>(columnas.size()); ++c)
        if (columnas[c].alineada) grilla.SetColAlignment(c, flexAlignLeftBottom);
    const std::vector<int> anchos = AnchosOT(tipo, grilla.Width(), anchoBoton);
    for (int c = 0; c < static_cast<int>(anchos.size()); ++c) grilla.SetColWidth(c, anchos[c]);
    for (int c = 0; c < static_cast<int>(columnas.size()); ++c)
        grilla.SetTextMatrix(0, c, columnas[c].encabezado);
}

}  // namespace

void frmMa_Equipos::ConectaHistorialOT() {
    connect(MSFlexGrid2, &FlexGrid::RowColChange, this, [this] { MSFlexGrid2_RowColChange(); });
    connect(MSFlexGrid2, &FlexGrid::Scroll, this, [this] { MSFlexGrid2_Scroll(); });
    connect(MSFlexGrid2, &FlexGrid::KeyDown, this,
            [this](int& KeyCode, int Shift) { MSFlexGrid2_KeyDown(KeyCode, Shift); });
    connect(cmdPeriodicidad, &QPushButton::clicked, this, [this] { cmdPeriodicidad_Click(); });
}

QString frmMa_Equipos::ObtieneHora2(const QVariant& Minutos, std::int32_t* Horas,
                                    std::int32_t* lMinutos) const {
    return qz::ObtieneHora2(Minutos, Horas, lMinutos);
}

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

void frmMa_Equipos::InicializaGridsOT() {
    DimensionaPaginasOT();
    const double anchoBoton = PixelesATwipsX(cmdPeriodicidad->width(), *cmdPeriodicidad);
    PreparaGrilla(*MSFlexGrid2, GrillaOT::Pendientes, anchoBoton);
    PreparaGrilla(*MSFlexGrid3, GrillaOT::Finalizadas, anchoBoton);
    PreparaGrilla(*MSFlexGrid4, GrillaOT::Tareas, anchoBoton);
    PreparaGrilla(*MSFlexGrid5, GrillaOT::Insumos, anchoBoton);
}

void frmMa_Equipos::LlenaGrillaOT(FlexGrid& grilla, ado::Recordset& rs, const PasoOT& paso,
                                  const std::function<void(int fila, const PasoOT& paso)>& escribe) {
    // Redraw off: one repaint at the end instead of one per row.
    grilla.SetRedraw(false);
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

void frmMa_Equipos::EscribePendiente(ado::Recordset& rs, int fila, const PasoOT& paso) {
    HistorialOTAlmacen historial(gConexion());
    FlexGrid& g = *MSFlexGrid2;
    paso([&] { g.SetTextMatrix(fila, 0, TextoCeldaOT(Valor(rs, "idcomprobante"), false)); });
    paso([&] { g.SetTextMatrix(fila, 1, TextoCeldaOT(Valor(rs, "FechaEstInicio"), true)); });
    paso([&] { g.SetTextMatrix(fila, 2, TextoCeldaOT(Valor(rs, "comentarios"), true)); });
    paso([&] { g.SetTextMatrix(fila, 3, TextoCeldaOT(Valor(rs, "nombre"), false)); });
    ado::RecordsetPtr cronograma;
    paso([&] {
        cronograma = historial.AbreConsultaOT(
            ConsultaCronogramaOT(gConexion(), gUtil().ValorATexto(Valor(rs, "idcomprobante"))));
    });
    if (!cronograma) return;
    bool hayCronograma = false;
    paso([&] { hayCronograma = !cronograma->EOF_(); });
    if (hayCronograma) {
        ado::Recordset& c = *cronograma;
        paso([&] {
            g.SetTextMatrix(
                fila, 4,
                PeriodicidadOT(Valor(c, "Frecuencia"), Valor(c, "cada"), Valor(c, "solodiaslaborables")));
        });
        paso([&] { g.SetTextMatrix(fila, 1, TextoCeldaOT(Valor(c, "fecha_inicio"), false)); });
    }
    paso([&] { historial.CierraConsultaOT(cronograma); });
}

void frmMa_Equipos::CargaOTPendientes() {
    HistorialOTAlmacen historial(gConexion());
    ErrorAnswer trampa([](const VbError& e) { return gUtil().ManejaError(e); });
    const PasoOT paso = [&trampa](const std::function<void()>& sentencia) { return trampa.Step(sentencia); };
    ado::RecordsetPtr rs;
    paso([&] {
        rs = historial.AbreConsultaOT(
            ConsultaOTPendientes(gConexion(), Campo(QStringLiteral("codigo")).Text()));
    });
    paso([&] { InicializaGridsOT(); });
    if (trampa.Left() || !rs) return;
    LlenaGrillaOT(*MSFlexGrid2, *rs, paso,
                  [&](int fila, const PasoOT& p) { EscribePendiente(*rs, fila, p); });
    paso([&] { historial.CierraConsultaOT(rs); });
}

void frmMa_Equipos::CargaOTFinalizadas() {
    HistorialOTAlmacen historial(gConexion());
    FlexGrid& g = *MSFlexGrid3;
    g.SetRows(1);
    ado::RecordsetPtr rs =
        historial.AbreConsultaOT(ConsultaOTFinalizadas(gConexion(), Campo(QStringLiteral("codigo")).Text()));
    std::int32_t cantidad = 0;
    LlenaGrillaOT(g, *rs, SinTrampa, [&](int fila, const PasoOT&) {
        const std::array<std::pair<const char*, bool>, 7> columnas{{{"idcomprobante", false},
                                                                    {"fechaestinicio", true},
                                                                    {"fechafinalizacion", true},
                                                                    {"comentarios", true},
                                                                    {"nombre", true},
                                                                    {"HS", true},
                                                                    {"KM", true}}};
        for (int c = 0; c < 7; ++c)
            g.SetTextMatrix(fila, c, TextoCeldaOT(Valor(*rs, columnas[c].first), columnas[c].second));
        ++cantidad;
    });
    historial.CierraConsultaOT(rs);
    LblTotal->setText(TotalOT(cantidad));
}

void frmMa_Equipos::CargaTareasOT() {
    HistorialOTAlmacen historial(gConexion());
    FlexGrid& g = *MSFlexGrid4;
    g.SetRows(1);
    ado::RecordsetPtr rs =
        historial.AbreConsultaOT(ConsultaTareasOT(gConexion(), Campo(QStringLiteral("codigo")).Text()));
    LlenaGrillaOT(g, *rs, SinTrampa, [&](int fila, const PasoOT&) {
        ado::Recordset& r = *rs;
        g.SetTextMatrix(fila, 0, TextoCeldaOT(Valor(r, "fecha"), true));
        g.SetTextMatrix(fila, 1, TextoCeldaOT(Valor(r, "descripcion"), true));
        const QVariant minutos = Valor(r, "minutos");
        g.SetTextMatrix(fila, 2, minutos.isNull() ? QString() : ObtieneHora2(minutos));
        g.SetTextMatrix(fila, 3, TextoCeldaOT(Valor(r, "observaciones"), true));
        g.SetTextMatrix(fila, 4, TextoCeldaOT(Valor(r, "nombre"), true));
        g.SetTextMatrix(fila, 5, TextoCeldaOT(Valor(r, "idcomprobante"), true).toUpper());
        g.SetTextMatrix(fila, 6, historial.NombreTecnicoOT(Valor(r, "idtecnico")));
    });
    historial.CierraConsultaOT(rs);
}

void frmMa_Equipos::CargaInsumosOT() {
    HistorialOTAlmacen historial(gConexion());
    FlexGrid& g = *MSFlexGrid5;
    g.SetRows(1);
    ado::RecordsetPtr rs =
        historial.AbreConsultaOT(ConsultaInsumosOT(gConexion(), Campo(QStringLiteral("codigo")).Text()));
    LlenaGrillaOT(g, *rs, SinTrampa, [&](int fila, const PasoOT&) {
        ado::Recordset& r = *rs;
        g.SetTextMatrix(fila, 0, TextoCeldaOT(Valor(r, "fecha"), true));
        g.SetTextMatrix(fila, 1, TextoCeldaOT(Valor(r, "idcomprobante"), true));
        g.SetTextMatrix(fila, 2, TextoCeldaOT(Valor(r, "descripcion"), true));
        g.SetTextMatrix(fila, 3, TextoCeldaOT(Valor(r, "cantidad"), true));
    });
    historial.CierraConsultaOT(rs);
}

void frmMa_Equipos::Recargar() {
    CargaOTPendientes();
    CargaOTFinalizadas();
}

// The button covers the periodicity cell of the current row while column 4 is current.
void frmMa_Equipos::MSFlexGrid2_RowColChange() {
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
        b.setVisible(g.Col() == 4);
        if (g.Col() == 4) b.raise();
    });
    trampa.Step([&] {
        if (!lRecargarOT) return;
        // Cleared first: the cell changes of the reload itself reload nothing.
        lRecargarOT = false;
        CargaOTPendientes();
        CargaOTFinalizadas();
    });
}

void frmMa_Equipos::MSFlexGrid2_Scroll() {
    RunStep(
        [&] { cmdPeriodicidad->hide(); },
        [](const VbError& e) { return gUtil().ManejaError(e, 18, QStringLiteral("MSFlexGrid2_Scroll")); });
}

void frmMa_Equipos::MSFlexGrid2_KeyDown(int& KeyCode, int /*Shift*/) {
    RunStep(
        [&] {
            if (KeyCode == vbKeyReturn && !cmdPeriodicidad->isHidden()) cmdPeriodicidad_Click();
        },
        [](const VbError& e) { return gUtil().ManejaError(e, 18, QStringLiteral("MSFlexGrid2_KeyDown")); });
}

}  // namespace qz
