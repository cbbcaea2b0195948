/*
 * Shows a work order's progress as bars and a legend. CargarProyect reads the planned minutes, the
 * estimated finish and each technician's minutes for SucNroLetra. It turns each technician's
 * minutes into a share of the plan and gives that technician a random-coloured legend row.
 * DibujaTrabajado then draws the shares side by side, and DibujaExcedido draws any share beyond
 * 100 %. Each colour square's "Tag" property carries its share as text, and the drawing and the
 * total read it back, so the legend must be filled before drawing.
 */
#include "worklog/FrmProyect.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/controls/CajaDibujo.h"
#include "platform/data/VbError.h"
#include "startup/Formatos.h"
#include "startup/FormularioBase.h"
#include "worklog/ProyectoOrden.h"

namespace qz {
namespace {

// Width of every bar and of the legend; shares scale to it, so 50 % is 180 pixels.
constexpr int kAnchoBarra = 360;
constexpr int kAltoBarra = 24;
// Legend rows: 285 twips apart from 120 twips down, at 15 twips a pixel.
constexpr int kPasoLeyenda = 19;
// Top of the first legend row; row i sits at 8 + 19 × i, so row 2 is at 46.
constexpr int kTopeLeyenda = 8;
// Colour packed as 0x00BBGGRR, the same layout DibujaTrabajado builds, so 0xFF in the low byte is
// red.
constexpr long kRojo = 0x0000FF;

// One colour channel from 1 to 255, from the start-up-seeded generator.
int Canal() {
    // r lies in [0, 1), so r × 255 + 1 lies in [1, 256) and truncates to 1–255.
    const double r = static_cast<double>(std::rand()) / (static_cast<double>(RAND_MAX) + 1.0);
    return static_cast<int>(r * 255 + 1);
}

// The fixed size makes width() in CargarProyect equal kAnchoBarra.
CajaDibujo* Barra(const QString& nombre, QWidget* parent) {
    auto* caja = new CajaDibujo(parent, nombre);
    caja->setFixedSize(kAnchoBarra, kAltoBarra);
    return caja;
}

}  // namespace

FrmProyect::FrmProyect(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmProyect"));
    setWindowTitle(QStringLiteral("Proyect"));
    // Closing does not delete the dialog.
    setAttribute(Qt::WA_DeleteOnClose, false);
    CreaControles();
}

void FrmProyect::CreaControles() {
    auto* l = new QVBoxLayout(this);
    picTotal = Barra(QStringLiteral("picTotal"), this);
    picStatus = Barra(QStringLiteral("picStatus"), this);
    PicExedido = Barra(QStringLiteral("PicExedido"), this);
    const std::pair<const char*, CajaDibujo*> barras[] = {{"Horas Establecidas", picTotal},
                                                          {"Trabajos Realizados", picStatus},
                                                          {"Excedido a lo establecido", PicExedido}};
    for (const auto& [titulo, caja] : barras) {
        auto* rotulo = new QLabel(QString::fromUtf8(titulo), this);
        l->addWidget(rotulo);
        l->addWidget(caja);
        // The excess bar's title is kept so it can be hidden and shown together with PicExedido.
        if (caja == PicExedido) tituloExcedido_ = rotulo;
    }
    lblPorcentaje = new QLabel(this);
    lblPorcentaje->setObjectName(QStringLiteral("lblPorcentaje"));
    lblDias = new QLabel(this);
    lblDias->setObjectName(QStringLiteral("lblDias"));
    l->addWidget(lblPorcentaje);
    l->addWidget(lblDias);
    Frame1 = new QScrollArea(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    leyenda_ = new QWidget;
    // Sized for one row; AgregaLeyenda makes it taller as rows are added.
    leyenda_->setFixedSize(kAnchoBarra, kTopeLeyenda + kPasoLeyenda);
    Frame1->setWidget(leyenda_);
    Frame1->setMinimumHeight(120);
    l->addWidget(Frame1);
    // Row 0 is built now, hidden, so lblTecnico[0] exists before any load; CargarProyect shows it
    // only when there are rows.
    AgregaLeyenda(0);
    lblTecnico[0]->setVisible(false);
    lblDesTec[0]->setVisible(false);
    CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    l->addWidget(CmdAceptar);
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
}

// Element i of both legend arrays, on its row; rows past the frame scroll.
void FrmProyect::AgregaLeyenda(int i) {
    const int top = kTopeLeyenda + i * kPasoLeyenda;
    auto* cuadro = new QLabel(leyenda_);
    cuadro->setObjectName(QStringLiteral("lblTecnico"));
    cuadro->setGeometry(4, top, 14, 14);
    cuadro->setAutoFillBackground(true);
    auto* texto = new QLabel(leyenda_);
    texto->setObjectName(QStringLiteral("lblDesTec"));
    texto->setGeometry(24, top, kAnchoBarra - 28, 16);
    lblTecnico.push_back(cuadro);
    lblDesTec.push_back(texto);
    // The legend's height reaches one step past the newest row, so the scroll area can scroll down
    // to it.
    leyenda_->setFixedHeight(top + kPasoLeyenda);
}

void FrmProyect::Form_Load() {
    AlCargarFormulario(*this);
    ConfiguraFormulario(*this);
    CargarProyect();
}

void FrmProyect::CmdAceptar_Click() {
    done(QDialog::Accepted);
}

void FrmProyect::CargarProyect() {
    // "Excedido a lo establecido" says nothing true while the work is within the plan.
    PicExedido->setVisible(false);
    tituloExcedido_->setVisible(false);
    // The bars have a fixed size, so this is 360.
    const int ancho = picTotal->width();
    lblPorcentaje->setText(QStringLiteral("0 % Realizado"));
    lblDias->clear();

    const std::int32_t planificados = MinutosPlanificados(SucNroLetra);
    const QVariant fechaEstFin = FechaEstimadaFin(SucNroLetra);
    // With no plan or no rows the window keeps "0 % Realizado", an empty days label and a hidden
    // excess bar.
    if (planificados <= 0) return;
    const std::vector<TrabajoTecnico> filas = MinutosPorTecnico(SucNroLetra);
    if (filas.empty()) return;

    for (int i = 0; i < static_cast<int>(filas.size()); ++i) {
        // Row 0 already exists; each later row is created here.
        if (i > 0) AgregaLeyenda(i);
        lblTecnico[i]->setVisible(true);
        lblDesTec[i]->setVisible(true);
        // M x 100 is a 32-bit product: beyond its range the loading fails.
        const std::int64_t centuplo = static_cast<std::int64_t>(filas[i].Minutos) * 100;
        if (centuplo > INT32_MAX || centuplo < INT32_MIN) throw OverflowError(QStringLiteral("FrmProyect"));
        // 90 minutes against 120 planned gives 9000 / 120 = 75.
        const double porcentaje = static_cast<double>(centuplo) / planificados;
        lblTecnico[i]->setProperty("Tag", QString::number(porcentaje, 'g', 17));
        QPalette p = lblTecnico[i]->palette();
        // Each technician gets a new random colour on every load.
        const int rojo = Canal(), verde = Canal(), azul = Canal();
        p.setColor(QPalette::Window, QColor(rojo, verde, azul));
        lblTecnico[i]->setPalette(p);
        lblDesTec[i]->setProperty("Tag", filas[i].IdTecnico);
        lblDesTec[i]->setText(TextoPorcentaje(porcentaje) + QStringLiteral("% - ") + filas[i].Nombre);
    }

    DibujaTrabajado(ancho);
    double total = 0;
    // The total sums every square's share, for example 75 + 40 = 115.
    for (QLabel* cuadro : lblTecnico) total += cuadro->property("Tag").toString().toDouble();
    lblDias->setText(TextoDiasEntrega(fechaEstFin));
    // A total over 100 is shown as 100; anything else goes through EnteroPar.
    lblPorcentaje->setText(total > 100 ? QStringLiteral("100 % Realizado")
                                       : QString::number(EnteroPar<long long>(total)) +
                                             QStringLiteral(" % Realizado"));
    // Negative only when the total passes 100: a total of 115 gives −15, which is drawn.
    const double exceso = 100 - total;
    if (exceso < 0) DibujaExcedido(exceso, ancho);
}

// One segment per technician, side by side from the left, in its colour.
void FrmProyect::DibujaTrabajado(int ancho) {
    double x = 0;
    picStatus->DrawMode = CajaDibujo::vbNotXorPen;
    for (QLabel* cuadro : lblTecnico) {
        // A 75 % share is 75 × 360 / 100 = 270 pixels. x accumulates unrounded and only the edges
        // are rounded, so neighbouring segments meet exactly.
        const double w = cuadro->property("Tag").toString().toDouble() * ancho / 100;
        const QColor c = cuadro->palette().color(QPalette::Window);
        // Packs the square's colour into the 0x00BBGGRR layout, the same as kRojo.
        const long color = c.red() | (c.green() << 8) | (static_cast<long>(c.blue()) << 16);
        picStatus->Caja(static_cast<int>(std::lround(x)), 0, static_cast<int>(std::lround(x + w)),
                        picStatus->height(), color);
        picStatus->Refresh();
        x += w;
    }
}

// The share beyond the plan, centred, under a red box as wide as that share.
void FrmProyect::DibujaExcedido(double exceso, int ancho) {
    PicExedido->setVisible(true);
    tituloExcedido_->setVisible(true);
    // Shows the magnitude only, so −15 reads "15 %".
    const QString s = QString::number(EnteroPar<long long>(std::fabs(exceso))) + QStringLiteral(" %");
    const int tw = PicExedido->TextWidth(s), th = PicExedido->TextHeight(s);
    // Centres the text: a 30-pixel text in a 360-pixel bar starts at 180 − 15 = 165.
    const int x0 = PicExedido->width() / 2 - tw / 2, y0 = PicExedido->height() / 2 - th / 2;
    PicExedido->DrawMode = CajaDibujo::vbCopyPen;
    // A background-coloured box, drawn in copy mode, clears the area under the text before it is
    // printed.
    PicExedido->Caja(x0, y0, x0 + tw, y0 + th, PicExedido->BackColor());
    PicExedido->Imprime(s, x0, y0);
    PicExedido->DrawMode = CajaDibujo::vbNotXorPen;
    // The red box starts at the left and is as wide as the excess: 15 % gives 54 pixels.
    PicExedido->Caja(0, 0, static_cast<int>(std::lround(std::fabs(exceso) * ancho / 100)),
                     PicExedido->height(), kRojo);
    PicExedido->Refresh();
}

}  // namespace qz
