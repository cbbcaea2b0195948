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
#include "platform/controls/FlexGrid.h"
#include "platform/controls/Toolbar.h"

namespace qz {
namespace {

constexpr long kAzul = 0xFF0000;
constexpr long kAmarilloClaro = 0xC0FFFF;
constexpr long kAzulOscuro = 0x400000;

void Colores(QWidget& w, long fondo, const QColor& letra) {
    w.setAutoFillBackground(true);
    QPalette p = w.palette();
    p.setColor(QPalette::Window, ColorDesdeVb(fondo));
    p.setColor(QPalette::WindowText, letra);
    w.setPalette(p);
}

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
    Colores(*encabezado, kAzul, Qt::white);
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

}  // namespace

void FrmNovedades::Distribuye() {
    auto caja = [this](int i) -> CampoTexto& { return (*c_.TxtFields)(i); };

    auto* datos = new QGridLayout;
    datos->addWidget(Etiqueta("Fecha:", this), 0, 0);
    datos->addWidget(&caja(0), 0, 1);
    datos->addWidget(Etiqueta("Hora:", this), 0, 2);
    datos->addWidget(&caja(4), 0, 3);
    datos->addWidget(Etiqueta("Numero:", this), 0, 4);
    datos->addWidget(&caja(6), 0, 5);
    datos->addWidget(Etiqueta("Cuenta:", this), 1, 0);
    datos->addWidget(&caja(1), 1, 1);
    datos->addWidget(c_.LblCuenta, 1, 2, 1, 4);
    datos->addWidget(Etiqueta("Novedad:", this), 2, 0);
    datos->addWidget(&caja(2), 2, 1);
    datos->addWidget(c_.lblTarea, 2, 2, 1, 4);
    datos->setColumnStretch(5, 1);

    auto* prioridad = new QGridLayout;
    const QColor colores[] = {Qt::red, QColor(255, 160, 0), QColor(0, 160, 0), Qt::gray};
    QRadioButton* opciones[] = {c_.optPri1, c_.optPri2, c_.optPri3, c_.optPri4};
    for (int i = 0; i < 4; ++i) {
        QLabel* icono = Icono(colores[i], this);
        prioridad->addWidget(icono, i, 0);
        prioridad->addWidget(opciones[i], i, 1);
        if (i == 3) {
            icono->hide();
            opciones[i]->hide();
        }
    }

    // All three buttons in view, no overflow menu.
    c_.TBar->setMinimumHeight(c_.TBar->sizeHint().height());
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(c_.TBar, 0, Qt::AlignTop);
    arriba->addWidget(Grupo("  Datos Generales", this, datos), 1);
    arriba->addWidget(Grupo("  Prioridad", this, prioridad));

    // The detail box with the maintenance block under it; without an
    // equipment the box grows over the block.
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("AreaDetalle"));
    caja(3).setParent(area);
    c_.BloqueMantenimiento = new QWidget(area);
    c_.BloqueMantenimiento->setObjectName(QStringLiteral("BloqueMantenimiento"));
    QFont chica = font();
    chica.setPointSizeF(7);
    auto* bloque = new QGridLayout(c_.BloqueMantenimiento);
    bloque->setContentsMargins(0, 0, 0, 0);
    bloque->setVerticalSpacing(1);
    auto* banda = new QFrame(c_.BloqueMantenimiento);
    Colores(*banda, kAmarilloClaro, Qt::black);
    bloque->addWidget(banda, 2, 0, 1, 6);
    const char* titulos[] = {"Mantenimiento de equipo", "Ultima Visita", "Hs.Actuales", "Hs.Mant", "Hs. Sem"};
    for (int i = 0; i < 5; ++i) {
        QLabel* t = Etiqueta(titulos[i], c_.BloqueMantenimiento);
        t->setFont(chica);
        bloque->addWidget(t, 0, i);
    }
    c_.CmdCalcularVisita->setParent(c_.BloqueMantenimiento);
    c_.CmdCalcularVisita->setFont(chica);
    bloque->addWidget(c_.CmdCalcularVisita, 0, 5);
    const int fila1[] = {15, 14, 10, 11, 12, 13};
    for (int i = 0; i < 6; ++i) {
        caja(fila1[i]).setParent(c_.BloqueMantenimiento);
        caja(fila1[i]).setFont(chica);
        bloque->addWidget(&caja(fila1[i]), 1, i);
    }
    QLabel* completo = Etiqueta("Tipo de Mantenimiento completo", c_.BloqueMantenimiento);
    completo->setFont(chica);
    bloque->addWidget(completo, 2, 0);
    const std::pair<int, int> fila2[] = {{17, 1}, {16, 3}, {18, 5}};
    for (auto [indice, columna] : fila2) {
        caja(indice).setParent(c_.BloqueMantenimiento);
        caja(indice).setFont(chica);
        bloque->addWidget(&caja(indice), 2, columna);
    }
    for (int i = 0; i < 6; ++i) bloque->setColumnStretch(i, i == 0 ? 2 : 3);
    // A whole date in view in the date boxes.
    for (int i : {13, 14, 17, 18})
        caja(i).setMinimumWidth(caja(i).fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    const int ancho = TwipsAPixelesX(7605, *this);
    const int alto = TwipsAPixelesY(1800, *this);
    // The block fills exactly what the detail box takes over without an
    // equipment (2640): its three rows share that height, whatever this
    // machine's fonts would ask for.
    const int altoBloque = TwipsAPixelesY(2640, *this) - alto;
    const QMargins margen = bloque->contentsMargins();
    const int altoFila = (altoBloque - margen.top() - margen.bottom() - 2 * bloque->verticalSpacing()) / 3;
    for (int i : {15, 14, 10, 11, 12, 13, 17, 16, 18})
        caja(i).setFixedHeight(std::min(caja(i).sizeHint().height(), altoFila));
    c_.CmdCalcularVisita->setFixedHeight(std::min(c_.CmdCalcularVisita->sizeHint().height(), altoFila));
    area->setFixedSize(ancho, alto + altoBloque);
    c_.BloqueMantenimiento->setGeometry(0, alto, ancho, altoBloque);
    caja(3).setGeometry(0, 0, ancho, alto);
    auto* detalle = new QVBoxLayout;
    detalle->addWidget(area);

    auto* estado = new QGridLayout;
    estado->addWidget(&caja(5), 0, 0);
    estado->addWidget(c_.lblEstado, 0, 1);
    estado->setColumnStretch(1, 1);
    c_.MSFlexGrid1->setFixedSize(TwipsAPixelesX(2700, *this), TwipsAPixelesY(2295, *this));
    estado->addWidget(c_.MSFlexGrid1, 1, 0, 1, 2);

    auto* medio = new QHBoxLayout;
    medio->addWidget(Grupo("  Detalle", this, detalle));
    medio->addWidget(Grupo(" ESTADO", this, estado), 1);

    auto* bandaAgenda = new QFrame(this);
    Colores(*bandaAgenda, kAzulOscuro, Qt::white);
    auto* agenda = new QHBoxLayout(bandaAgenda);
    agenda->setContentsMargins(6, 4, 6, 4);
    agenda->addWidget(Etiqueta("Agendar:", bandaAgenda));
    agenda->addWidget(&caja(8), 3);
    agenda->addWidget(Etiqueta("Fecha y hora:", bandaAgenda));
    agenda->addWidget(&caja(7), 1);
    agenda->addWidget(&caja(9), 1);
    QLabel* nota = Etiqueta(
        " Completando el Campo Agendar, Fecha y hora, se agrega en su agenda y genera una "
        "nueva entrada en novedades",
        this);
    nota->setAlignment(Qt::AlignCenter);

    auto* asignado = new QHBoxLayout;
    asignado->addWidget(c_.cboUsuarios);
    auto* adjuntos = new QHBoxLayout;
    adjuntos->addWidget(c_.TbarAdj);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(Grupo("  Asignado a:", this, asignado), 3);
    abajo->addWidget(Grupo("  Adjuntos", this, adjuntos), 1);

    auto* reloj = new QHBoxLayout;
    reloj->addWidget(c_.TbarTimer);
    reloj->addWidget(Etiqueta("Inicio:", this));
    reloj->addWidget(c_.lblInicio);
    reloj->addWidget(Etiqueta("Finalización:", this));
    reloj->addWidget(c_.lblFin);
    reloj->addWidget(c_.lblTimer, 1);

    auto* forma = new QVBoxLayout(this);
    forma->setContentsMargins(2, 2, 2, 2);
    forma->setSpacing(3);
    forma->addLayout(arriba);
    forma->addLayout(medio);
    forma->addWidget(bandaAgenda);
    forma->addWidget(nota);
    forma->addLayout(abajo);
    forma->addWidget(Grupo("  Timer", this, reloj));

    // Fixed dialog: 10560 x 6015 twips of client area, or more where this
    // machine's fonts need it.
    setFixedSize(
        QSize(TwipsAPixelesX(10560, *this), TwipsAPixelesY(6015, *this)).expandedTo(minimumSizeHint()));

    QList<QWidget*> orden;
    for (int i : {0, 4, 1, 2, 3, 8, 7, 9, 15, 14, 10, 11, 12}) orden << &caja(i);
    orden << c_.CmdCalcularVisita;
    for (int i : {13, 17, 16, 18}) orden << &caja(i);
    orden << c_.cboUsuarios << c_.optPri1 << c_.optPri2 << c_.optPri3 << &caja(5) << c_.MSFlexGrid1;
    for (qsizetype i = 1; i < orden.size(); ++i) setTabOrder(orden[i - 1], orden[i]);
}

void FrmNovedades::AjustaDetalle(bool bloqueActivo) {
    CampoTexto& detalle = CampoSinCarga("Detalle");
    // Without an equipment the box reaches over the whole block, which is as high.
    detalle.setGeometry(0, 0, detalle.width(), TwipsAPixelesY(bloqueActivo ? 1800 : 2640, *this));
    if (!bloqueActivo) detalle.raise();
}

}  // namespace qz
