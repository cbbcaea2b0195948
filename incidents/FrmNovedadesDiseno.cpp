// The incident window's layout: the groups, the maintenance block under the
// detail, the follow-up band, the focus order and the fixed size.
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "incidents/FrmNovedades.h"
#include "platform/controls/CampoTexto.h"
#include "platform/controls/ControlVb.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/Toolbar.h"
#include "platform/services/Textos.h"

namespace qz {
namespace {

constexpr long kAzul = 0xFF0000;
constexpr long kAzulOscuro = 0x400000;

// A box placed in a grid: its index, the caption before it ("" none), and the
// caption's row and column (the box takes the next column).
struct CeldaCaja {
    int indice;
    const char* etiqueta;
    int fila;
    int columna;
};
const CeldaCaja kDatosGenerales[] = {
    {0, "Fecha:", 0, 0},  {4, "Hora:", 0, 2},    {6, "Numero:", 0, 4},
    {1, "Cuenta:", 1, 0}, {2, "Novedad:", 2, 0},
};
// The maintenance block under the detail: its headings (first row), then its
// boxes at their own row and column.
const char* const kTitulosBloque[] = {"Mantenimiento de equipo", "Ultima Visita", "Hs.Actuales", "Hs.Mant",
                                      "Hs. Sem"};
struct Celda {
    int indice;
    int fila;
    int columna;
};
const Celda kBloque[] = {
    {15, 1, 0}, {14, 1, 1}, {10, 1, 2}, {11, 1, 3}, {12, 1, 4},
    {13, 1, 5}, {17, 2, 1}, {16, 2, 3}, {18, 2, 5},
};
// Boxes that show a whole date.
const int kFechasBloque[] = {13, 14, 17, 18};
// The follow-up band: caption ("" none), box, stretch.
struct TramoAgenda {
    const char* etiqueta;
    int indice;
    int estiramiento;
};
const TramoAgenda kAgenda[] = {{"Agendar:", 8, 3}, {"Fecha y hora:", 7, 1}, {"", 9, 1}};
// The tab order: box indexes by their place. The visit button comes before the
// next-visit date; the assignee and the priorities before the status code, the
// status list after it.
const int kOrdenTab[] = {0, 4, 1, 2, 3, 8, 7, 9, 15, 14, 10, 11, 12, 13, 17, 16, 18, 5};

QLabel* Etiqueta(const char* texto, QWidget* padre) {
    return new QLabel(QString::fromUtf8(texto), padre);
}

// A group: a borderless frame whose first line is its heading, bold white on blue.
QFrame* Grupo(const char* titulo, QWidget* padre, QLayout* contenido) {
    auto* marco = new QFrame(padre);
    auto* v = new QVBoxLayout(marco);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    QLabel* encabezado = Etiqueta(titulo, marco);
    QFont f = encabezado->font();
    f.setBold(true);
    encabezado->setFont(f);
    ColoresVb(*encabezado, kAzul, Qt::white);
    encabezado->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    v->addWidget(encabezado);
    contenido->setContentsMargins(4, 0, 4, 2);
    v->addLayout(contenido);
    return marco;
}

QLabel* Icono(const QColor& color, QWidget* padre) {
    QPixmap p(12, 12);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setBrush(color);
    pintor.setPen(color.darker());
    pintor.drawEllipse(1, 1, 10, 10);
    auto* l = new QLabel(padre);
    l->setPixmap(p);
    return l;
}

CampoTexto& Caja(const ControlesNovedades& c, int indice) {
    return (*c.TxtFields)(indice);
}

QGridLayout* DatosGenerales(QWidget& forma, const ControlesNovedades& c_) {
    auto* datos = new QGridLayout;
    for (const CeldaCaja& c : kDatosGenerales) {
        datos->addWidget(Etiqueta(c.etiqueta, &forma), c.fila, c.columna);
        datos->addWidget(&Caja(c_, c.indice), c.fila, c.columna + 1);
    }
    datos->addWidget(c_.LblCuenta, 1, 2, 1, 4);
    datos->addWidget(c_.lblTarea, 2, 2, 1, 4);
    datos->setColumnStretch(5, 1);
    return datos;
}

// "Finalizado" keeps its place but is never offered.
QGridLayout* Prioridades(QWidget& forma, const ControlesNovedades& c_) {
    auto* prioridad = new QGridLayout;
    const QColor colores[] = {Qt::red, QColor(255, 160, 0), QColor(0, 160, 0), Qt::gray};
    QRadioButton* opciones[] = {c_.optPri1, c_.optPri2, c_.optPri3, c_.optPri4};
    for (int i = 0; i < 4; ++i) {
        QLabel* icono = Icono(colores[i], &forma);
        prioridad->addWidget(icono, i, 0);
        prioridad->addWidget(opciones[i], i, 1);
        if (i == 3) {
            icono->hide();
            opciones[i]->hide();
        }
    }
    return prioridad;
}

QGridLayout* BloqueMantenimiento(QWidget& forma, const ControlesNovedades& c_) {
    QWidget* padre = c_.BloqueMantenimiento;
    QFont chica = forma.font();
    chica.setPointSizeF(7);
    auto* bloque = new QGridLayout(padre);
    bloque->setContentsMargins(0, 0, 0, 0);
    bloque->setVerticalSpacing(1);
    auto* banda = new QFrame(padre);
    ColoresVb(*banda, FrmNovedades::kAmarilloClaro, Qt::black);
    bloque->addWidget(banda, 2, 0, 1, 6);
    int columna = 0;
    for (const char* titulo : kTitulosBloque) {
        QLabel* t = Etiqueta(titulo, padre);
        t->setFont(chica);
        bloque->addWidget(t, 0, columna++);
    }
    c_.CmdCalcularVisita->setParent(padre);
    c_.CmdCalcularVisita->setFont(chica);
    bloque->addWidget(c_.CmdCalcularVisita, 0, columna);
    QLabel* completo = nullptr;
    for (const Celda& c : kBloque) {
        // The caption of the second row stands before its first box.
        if (c.fila == 2 && !completo) {
            completo = Etiqueta("Tipo de Mantenimiento completo", padre);
            completo->setFont(chica);
            bloque->addWidget(completo, 2, 0);
        }
        Caja(c_, c.indice).setParent(padre);
        Caja(c_, c.indice).setFont(chica);
        bloque->addWidget(&Caja(c_, c.indice), c.fila, c.columna);
    }
    for (int i = 0; i < 6; ++i) bloque->setColumnStretch(i, i == 0 ? 2 : 3);
    // A whole date in view in the date boxes.
    for (int i : kFechasBloque)
        Caja(c_, i).setMinimumWidth(
            Caja(c_, i).fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    return bloque;
}

// The detail box with the maintenance block under it; without an equipment
// the box grows over the block.
QWidget* AreaDetalle(QWidget& forma, ControlesNovedades& c_) {
    auto* area = new QWidget(&forma);
    area->setObjectName(QStringLiteral("AreaDetalle"));
    Caja(c_, 3).setParent(area);
    c_.BloqueMantenimiento = new QWidget(area);
    c_.BloqueMantenimiento->setObjectName(QStringLiteral("BloqueMantenimiento"));
    auto* bloque = BloqueMantenimiento(forma, c_);
    const int ancho = TwipsAPixelesX(7605, forma);
    const int alto = TwipsAPixelesY(1800, forma);
    // The block fills exactly what the detail box takes over without an
    // equipment (2640): its three rows share that height, whatever this
    // machine's fonts would ask for.
    const int altoBloque = TwipsAPixelesY(2640, forma) - alto;
    const QMargins margen = bloque->contentsMargins();
    const int altoFila = (altoBloque - margen.top() - margen.bottom() - 2 * bloque->verticalSpacing()) / 3;
    for (const Celda& c : kBloque)
        Caja(c_, c.indice).setFixedHeight(std::min(Caja(c_, c.indice).sizeHint().height(), altoFila));
    c_.CmdCalcularVisita->setFixedHeight(std::min(c_.CmdCalcularVisita->sizeHint().height(), altoFila));
    area->setFixedSize(ancho, alto + altoBloque);
    c_.BloqueMantenimiento->setGeometry(0, alto, ancho, altoBloque);
    Caja(c_, 3).setGeometry(0, 0, ancho, alto);
    return area;
}

QGridLayout* Estado(QWidget& forma, const ControlesNovedades& c_) {
    auto* estado = new QGridLayout;
    estado->addWidget(&Caja(c_, 5), 0, 0);
    estado->addWidget(c_.lblEstado, 0, 1);
    estado->setColumnStretch(1, 1);
    c_.MSFlexGrid1->setFixedSize(TwipsAPixelesX(2700, forma), TwipsAPixelesY(2295, forma));
    estado->addWidget(c_.MSFlexGrid1, 1, 0, 1, 2);
    return estado;
}

QFrame* BandaAgenda(QWidget& forma, const ControlesNovedades& c_) {
    auto* banda = new QFrame(&forma);
    ColoresVb(*banda, kAzulOscuro, Qt::white);
    auto* agenda = new QHBoxLayout(banda);
    agenda->setContentsMargins(6, 4, 6, 4);
    for (const TramoAgenda& t : kAgenda) {
        if (*t.etiqueta) agenda->addWidget(Etiqueta(t.etiqueta, banda));
        agenda->addWidget(&Caja(c_, t.indice), t.estiramiento);
    }
    return banda;
}

QHBoxLayout* AsignadoYAdjuntos(QWidget& forma, const ControlesNovedades& c_) {
    auto* asignado = new QHBoxLayout;
    asignado->addWidget(c_.cboUsuarios);
    auto* adjuntos = new QHBoxLayout;
    adjuntos->addWidget(c_.TbarAdj);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(Grupo("  Asignado a:", &forma, asignado), 3);
    abajo->addWidget(Grupo("  Adjuntos", &forma, adjuntos), 1);
    return abajo;
}

QHBoxLayout* Reloj(QWidget& forma, const ControlesNovedades& c_) {
    auto* reloj = new QHBoxLayout;
    reloj->addWidget(c_.TbarTimer);
    reloj->addWidget(Etiqueta("Inicio:", &forma));
    reloj->addWidget(c_.lblInicio);
    reloj->addWidget(Etiqueta("Finalización:", &forma));
    reloj->addWidget(c_.lblFin);
    reloj->addWidget(c_.lblTimer, 1);
    return reloj;
}

void OrdenTab(const ControlesNovedades& c_) {
    QList<QWidget*> orden;
    for (int i : kOrdenTab) {
        const QString& campo = Caja(c_, i).DataField;
        if (EsIgual(campo, "FhProximoMantenimiento")) orden << c_.CmdCalcularVisita;
        if (EsIgual(campo, "CodigoEstado")) orden << c_.cboUsuarios << c_.optPri1 << c_.optPri2 << c_.optPri3;
        orden << &Caja(c_, i);
        if (EsIgual(campo, "CodigoEstado")) orden << c_.MSFlexGrid1;
    }
    for (qsizetype i = 1; i < orden.size(); ++i) QWidget::setTabOrder(orden[i - 1], orden[i]);
}

}  // namespace

void FrmNovedades::Distribuye() {
    auto* arriba = new QHBoxLayout;
    // All three buttons in view, no overflow menu.
    c_.TBar->setMinimumHeight(c_.TBar->sizeHint().height());
    arriba->addWidget(c_.TBar, 0, Qt::AlignTop);
    arriba->addWidget(Grupo("  Datos Generales", this, DatosGenerales(*this, c_)), 1);
    arriba->addWidget(Grupo("  Prioridad", this, Prioridades(*this, c_)));

    auto* detalle = new QVBoxLayout;
    detalle->addWidget(AreaDetalle(*this, c_));
    auto* medio = new QHBoxLayout;
    medio->addWidget(Grupo("  Detalle", this, detalle));
    medio->addWidget(Grupo(" ESTADO", this, Estado(*this, c_)), 1);

    auto* forma = new QVBoxLayout(this);
    forma->setContentsMargins(2, 2, 2, 2);
    forma->setSpacing(3);
    forma->addLayout(arriba);
    forma->addLayout(medio);
    forma->addWidget(BandaAgenda(*this, c_));
    QLabel* nota = Etiqueta(
        " Completando el Campo Agendar, Fecha y hora, se agrega en su agenda y genera una "
        "nueva entrada en novedades",
        this);
    nota->setAlignment(Qt::AlignCenter);
    forma->addWidget(nota);
    forma->addLayout(AsignadoYAdjuntos(*this, c_));
    forma->addWidget(Grupo("  Timer", this, Reloj(*this, c_)));

    // Fixed dialog: 10560 x 6015 twips of client area, or more where this
    // machine's fonts need it.
    setFixedSize(
        QSize(TwipsAPixelesX(10560, *this), TwipsAPixelesY(6015, *this)).expandedTo(minimumSizeHint()));
    OrdenTab(c_);
}

void FrmNovedades::AjustaDetalle(bool bloqueActivo) {
    CampoTexto& detalle = CampoSinCarga("Detalle");
    // Without an equipment the box reaches over the whole block, which is as high.
    detalle.setGeometry(0, 0, detalle.width(), TwipsAPixelesY(bloqueActivo ? 1800 : 2640, *this));
    if (!bloqueActivo) detalle.raise();
}

}  // namespace qz
