#pragma once
// The recording printer: keeps every drawing with its page and the state it
// was drawn in, on fixed metrics (A4 paper, 11906 x 16838 twips, printable
// height 16500 from the top; a line is 24 twips per point of font size, a
// character 10 twips per point), so that positions can be checked exactly.
#include <QColor>
#include <QString>
#include <vector>

#include "platform/services/Impresora.h"

namespace qz {

struct Trazo {
    enum Tipo { Texto, Linea, Caja, CajaLlena };
    Tipo tipo = Texto;
    int pagina = 0;
    double x = 0, y = 0, x2 = 0, y2 = 0;
    QString texto;
    double tamano = 0;
    bool negrita = false;
    int ancho = 0;
    QColor color;  // the fill of a filled box, else the colour in force
};

class ImpresoraRegistro : public Impresora {
public:
    static constexpr double kAncho = 11906;
    static constexpr double kAlto = 16838;
    static constexpr double kAltoImprimible = 16500;

    double Width() const override { return kAncho; }
    double Height() const override { return kAlto; }
    double ScaleTop() const override { return 0; }
    double ScaleHeight() const override { return kAltoImprimible; }
    double TextWidth(const QString& texto) const override;
    double TextHeight() const override;

    // The drawings of the last document (kept after its end or discard).
    std::vector<Trazo> Trazos;
    int PaginasImpresas = 0;  // pages of the last ended document
    bool Terminado = false;   // the last document was ended
    bool Descartado = false;  // the last document was dropped

    // The first text drawing that holds the text (nullptr when none).
    const Trazo* BuscaTexto(const QString& parte) const;

protected:
    void IniciaPagina(int pagina) override;
    void DibujaTexto(double x, double y, const QString& texto) override;
    void DibujaLinea(double x1, double y1, double x2, double y2) override;
    void DibujaCaja(double x1, double y1, double x2, double y2, const QColor& relleno) override;
    void Termina() override;
    void Descarta() override;

private:
    Trazo Nuevo(Trazo::Tipo tipo, double x, double y) const;
    int pagina_ = 0;
};

}  // namespace qz
