#include "printing/PrintRichText.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <limits>

#include "platform/controls/RichTextBox.h"
#include "platform/data/VbError.h"
#include "platform/services/ReporteSalida.h"
#include "printing/CuerpoRichText.h"
#include "printing/GeometriaRichText.h"

namespace qz {
namespace {

constexpr double kTwipsPorPunto = 20.0;
constexpr double kTwipsPorPulgada = 1440.0;

QFont Courier(int puntos, bool negrita) {
    static const QString familia = QFontDatabase::hasFamily(QStringLiteral("Courier New"))
                                       ? QStringLiteral("Courier New")
                                       : QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    QFont fuente(familia, puntos);
    fuente.setBold(negrita);
    return fuente;
}

// Writes texts on the printer with positions in twips; every text is measured
// in the font it is written in.
class Lienzo {
public:
    explicit Lienzo(QPainter& p)
        : p_(p),
          x_(p.device()->logicalDpiX() / kTwipsPorPulgada),
          y_(p.device()->logicalDpiY() / kTwipsPorPulgada) {}

    QPointF Punto(double x, double y) const { return {x * x_, y * y_}; }
    QRectF Rectangulo(double l, double t, double r, double b) const { return {Punto(l, t), Punto(r, b)}; }

    void Fuente(const QFont& fuente) { p_.setFont(QFont(fuente, p_.device())); }
    double Ancho(const QString& texto) const { return Metricas().horizontalAdvance(texto) / x_; }
    double AltoLinea() const { return Metricas().height() / y_; }
    // Writes a text with the top of its line at y.
    void Escribe(const QString& texto, double x, double y) {
        p_.drawText(Punto(x, y) + QPointF(0, Metricas().ascent()), texto);
    }
    void Linea(double x1, double x2, double y) {
        p_.setPen(QPen(Qt::black, 0));
        p_.drawLine(Punto(x1, y), Punto(x2, y));
    }

private:
    QFontMetricsF Metricas() const { return QFontMetricsF(p_.font(), p_.device()); }

    QPainter& p_;
    double x_;  // device units per twip
    double y_;
};

// A line centred across the printable width on its vertical centre; returns its top.
double Centrada(Lienzo& lienzo, const GeometriaRichText& g, const QFont& fuente, const QString& texto,
                double centro) {
    lienzo.Fuente(fuente);
    const double y = centro - lienzo.AltoLinea() / 2;
    lienzo.Escribe(texto, (g.SW - lienzo.Ancho(texto)) / 2, y);
    return y;
}

void Marco(Lienzo& lienzo, const GeometriaRichText& g, const QString (&encabezados)[3], const QString& pie,
           int pagina) {
    const QFont fuentes[3] = {Courier(12, true), Courier(11, true), Courier(10, true)};
    double arriba = 0;
    for (int k = 0; k < 3; ++k)
        arriba = Centrada(lienzo, g, fuentes[k], encabezados[k], g.CentroEncabezado[k]);
    lienzo.Linea(10, g.SW, arriba + lienzo.AltoLinea());  // still in the third line's font
    const double y = Centrada(lienzo, g, Courier(12, false), pie, g.CentroPie);
    const QString numero = QStringLiteral("Página ") + QString::number(pagina);
    lienzo.Escribe(numero, g.SW - lienzo.Ancho(numero), y);
}

}  // namespace

PrintRichText::~PrintRichText() {
    destino_ = nullptr;  // the printer belongs to the print that made it
}

void PrintRichText::Imprimir(RichTextBox& UnRichText) {
    TrabajoReporte trabajo;
    trabajo.Titulo = QStringLiteral("PrintRichText");
    trabajo.Llamada.Reporte = trabajo.Titulo;
    trabajo.Pinta = [this, &UnRichText](QPagedPaintDevice& impresora) {
        return Pinta(UnRichText, impresora);
    };
    SalidaReportes().Impresora(trabajo, QString());  // no layout and no name: the default printer's own page
}

GeometriaRichText PrintRichText::Geometria(const QPagedPaintDevice& impresora) const {
    const QPageLayout pagina = impresora.pageLayout();
    const QRectF papel = pagina.fullRect(QPageLayout::Point);
    const QRectF imprimible = pagina.paintRect(QPageLayout::Point);
    PapelImpresora medidas;
    medidas.Ancho = papel.width() * kTwipsPorPunto;
    medidas.AnchoImprimible = imprimible.width() * kTwipsPorPunto;
    medidas.AltoImprimible = imprimible.height() * kTwipsPorPunto;
    medidas.DesplazamientoX = imprimible.left() * kTwipsPorPunto;
    medidas.DesplazamientoY = imprimible.top() * kTwipsPorPunto;
    return CalculaGeometria(medidas, {MarginTop_, MarginLeft_, MarginRight_, MarginBottom_});
}

void PrintRichText::AsignaImpresoraDestino(RichTextBox& UnRichText, QPagedPaintDevice& impresora) {
    anchoLinea_ = Geometria(impresora).AnchoLinea;
    destino_ = &impresora;
    UnRichText.setLineWrapMode(QTextEdit::FixedPixelWidth);
    UnRichText.setLineWrapColumnOrWidth(
        qMax(1, qRound(anchoLinea_ * UnRichText.logicalDpiX() / kTwipsPorPulgada)));
}

int PrintRichText::Pinta(RichTextBox& UnRichText, QPagedPaintDevice& impresora) {
    struct Suelta {  // the printer is forgotten however the print ends
        QPagedPaintDevice*& destino;
        ~Suelta() { destino = nullptr; }
    } suelta{destino_};
    AsignaImpresoraDestino(UnRichText, impresora);
    const GeometriaRichText g = Geometria(impresora);
    const QString encabezados[3] = {Header_, Header1_, Header2_};
    QPainter p(&impresora);
    Lienzo lienzo(p);
    const QTextDocument& documento = *UnRichText.document();
    const int largo = documento.characterCount() - 1;  // the last paragraph mark is no character
    const double anchoLinea = anchoLinea_ * impresora.logicalDpiX() / kTwipsPorPulgada;
    // Indents are in the box's pixels: they print as wide as the box shows them.
    const double escala = double(impresora.logicalDpiX()) / UnRichText.logicalDpiX();
    qint16 pagina = 1;
    for (int desde = 0;;) {
        const int siguiente =
            DibujaCuerpo(p, documento, desde, lienzo.Rectangulo(g.L, g.T2, g.R, g.B), anchoLinea, escala);
        Marco(lienzo, g, encabezados, Footer_, pagina);
        // A page that takes no character would never end: the print ends with it.
        if (siguiente >= largo || siguiente == desde) break;
        if (pagina == std::numeric_limits<qint16>::max())
            throw OverflowError(QStringLiteral("PrintRichText"));
        impresora.newPage();
        ++pagina;
        desde = siguiente;
    }
    return pagina;
}

}  // namespace qz
