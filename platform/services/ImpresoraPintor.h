#pragma once
// The printer drawn with a QPainter on a paged device (a PDF file, a real
// printer): twips become the device's pixels, the origin is the printable
// area's top-left corner, the font is the device's default face.
#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <memory>

#include "platform/services/Impresora.h"

namespace qz {

class ImpresoraPintor : public Impresora {
public:
    double Width() const override;
    double Height() const override;
    double ScaleTop() const override { return 0; }
    double ScaleHeight() const override;
    double TextWidth(const QString& texto) const override;
    double TextHeight() const override;

protected:
    // The device drawn on; it lives as long as the printer.
    virtual QPagedPaintDevice& Dispositivo() const = 0;
    // After the painter has ended a dropped document.
    virtual void DespuesDeDescartar() {}

    void IniciaPagina(int pagina) override;
    void DibujaTexto(double x, double y, const QString& texto) override;
    void DibujaLinea(double x1, double y1, double x2, double y2) override;
    void DibujaCaja(double x1, double y1, double x2, double y2, const QColor& relleno) override;
    void Termina() override;
    void Descarta() override;

private:
    QFont Fuente() const;
    double APixeles(double twips) const;
    void PreparaPintor(bool conRelleno, const QColor& relleno);
    std::unique_ptr<QPainter> pintor_;
};

// The printer that writes a PDF file (600 dpi, A4, a 6.35 mm edge as a
// printer's unprintable margin). A dropped document leaves no file.
class ImpresoraPdf : public ImpresoraPintor {
public:
    explicit ImpresoraPdf(const QString& ruta);
    ~ImpresoraPdf() override;
    QString Ruta() const { return ruta_; }

protected:
    QPagedPaintDevice& Dispositivo() const override;
    void DespuesDeDescartar() override;

private:
    QString ruta_;
    std::unique_ptr<QPagedPaintDevice> pdf_;
};

}  // namespace qz
