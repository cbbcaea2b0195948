/*
 * Draws the printer's calls with a QPainter on a paged device, turning twips into device pixels
 * through its logical resolution; the PDF printer supplies a QPdfWriter as that device and removes
 * its file when a document is dropped. The painter is created and begun on page 1, each later page
 * asks the device for a new page, and Termina ends and frees it. The drawing methods use the
 * painter without checking it, relying on the base class to start a page before any drawing.
 */
#include "platform/services/ImpresoraPintor.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPdfWriter>

#include "platform/data/VbError.h"

namespace qz {

namespace {
// 1440 twips per inch over 25.4 mm per inch, about 56.69; A4's 210 mm width gives about 11906
// twips.
constexpr double kTwipsPorMilimetro = 1440 / 25.4;
constexpr double kTwipsPorPulgada = 1440;
}  // namespace

double ImpresoraPintor::Width() const {
    // Width and Height measure the whole paper (fullRect), while ScaleHeight measures only the
    // area inside the margins (paintRect).
    return Dispositivo().pageLayout().fullRect(QPageLayout::Millimeter).width() * kTwipsPorMilimetro;
}

double ImpresoraPintor::Height() const {
    return Dispositivo().pageLayout().fullRect(QPageLayout::Millimeter).height() * kTwipsPorMilimetro;
}

double ImpresoraPintor::ScaleHeight() const {
    return Dispositivo().pageLayout().paintRect(QPageLayout::Millimeter).height() * kTwipsPorMilimetro;
}

QFont ImpresoraPintor::Fuente() const {
    QFont fuente;
    fuente.setPointSizeF(FontSize);
    fuente.setBold(FontBold);
    return fuente;
}

double ImpresoraPintor::APixeles(double twips) const {
    // The vertical resolution serves both axes: 1440 twips at 600 dpi gives 600 pixels.
    return twips * Dispositivo().logicalDpiY() / kTwipsPorPulgada;
}

double ImpresoraPintor::TextWidth(const QString& texto) const {
    const QFontMetricsF medida(Fuente(), &Dispositivo());
    // The text's advance in device pixels is turned back into twips by the horizontal resolution.
    return medida.horizontalAdvance(texto) * kTwipsPorPulgada / Dispositivo().logicalDpiX();
}

double ImpresoraPintor::TextHeight() const {
    const QFontMetricsF medida(Fuente(), &Dispositivo());
    return medida.lineSpacing() * kTwipsPorPulgada / Dispositivo().logicalDpiY();
}

void ImpresoraPintor::IniciaPagina(int pagina) {
    // Beginning the painter on a paged device also opens its first page, so only later pages call
    // newPage. A failed begin frees the painter, so Termina and Descarta see no document, and
    // error 482 reaches the caller of the drawing.
    if (pagina == 1) {
        pintor_ = std::make_unique<QPainter>();
        if (!pintor_->begin(&Dispositivo())) {
            pintor_.reset();
            throw VbError(482, QStringLiteral("Error de impresora"), QStringLiteral("Printer"));
        }
    } else if (!pintor_ || !Dispositivo().newPage()) {
        throw VbError(482, QStringLiteral("Error de impresora"), QStringLiteral("Printer"));
    }
}

void ImpresoraPintor::PreparaPintor(bool conRelleno, const QColor& relleno) {
    // A filled box's outline takes the fill colour; the flat cap keeps line ends at the given
    // points instead of half a width beyond.
    QPen pluma(conRelleno ? relleno : ForeColor);
    pluma.setWidthF(DrawWidth);
    pluma.setCapStyle(Qt::FlatCap);
    pintor_->setPen(pluma);
    pintor_->setBrush(conRelleno ? QBrush(relleno) : QBrush(Qt::NoBrush));
}

void ImpresoraPintor::DibujaTexto(double x, double y, const QString& texto) {
    // The font is resolved for the device, so the drawn text matches what TextWidth and TextHeight
    // measured.
    pintor_->setFont(QFont(Fuente(), &Dispositivo()));
    pintor_->setPen(ForeColor);
    const QFontMetricsF medida(pintor_->font(), &Dispositivo());
    // drawText places the baseline, so the ascent is added to put the text's top at y.
    pintor_->drawText(QPointF(APixeles(x), APixeles(y) + medida.ascent()), texto);
}

void ImpresoraPintor::DibujaLinea(double x1, double y1, double x2, double y2) {
    PreparaPintor(false, QColor());
    pintor_->drawLine(QPointF(APixeles(x1), APixeles(y1)), QPointF(APixeles(x2), APixeles(y2)));
}

void ImpresoraPintor::DibujaCaja(double x1, double y1, double x2, double y2, const QColor& relleno) {
    PreparaPintor(relleno.isValid(), relleno);
    pintor_->drawRect(QRectF(QPointF(APixeles(x1), APixeles(y1)), QPointF(APixeles(x2), APixeles(y2))));
}

void ImpresoraPintor::Termina() {
    if (pintor_) pintor_->end();
    pintor_.reset();
}

void ImpresoraPintor::Descarta() {
    // Checked before Termina clears the painter: a dropped document that never drew a page removes
    // no file.
    const bool habia = pintor_ != nullptr;
    Termina();
    if (habia) DespuesDeDescartar();
}

ImpresoraPdf::ImpresoraPdf(const QString& ruta) : ruta_(ruta) {
    auto pdf = std::make_unique<QPdfWriter>(ruta);
    pdf->setResolution(600);
    pdf->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter));
    pdf_ = std::move(pdf);
}

// A document still in course when the printer goes is dropped, while its device still exists.
ImpresoraPdf::~ImpresoraPdf() {
    Descarta();
}

QPagedPaintDevice& ImpresoraPdf::Dispositivo() const {
    return *pdf_;
}

void ImpresoraPdf::DespuesDeDescartar() {
    QFile::remove(ruta_);
}

}  // namespace qz
