/*
 * Records each drawing call as a Trazo stamped with the current page and the font size, boldness,
 * width and colour in force, so tests can inspect positions afterwards. Text metrics are fixed
 * multiples of FontSize. IniciaPagina(1) drops the previous document's drawings and flags, while
 * later pages only change the page stamp. Termina or Descarta closes the document and sets the
 * page back to 0.
 */
#include "platform/services/ImpresoraRegistro.h"

namespace qz {

double ImpresoraRegistro::TextWidth(const QString& texto) const {
    // Every character counts the same, whatever its glyph: with FontSize 10, a five-character text
    // measures 5 * 10 * 10 = 500 twips.
    return static_cast<double>(texto.size()) * FontSize * 10;
}

double ImpresoraRegistro::TextHeight() const {
    return FontSize * 24;
}

const Trazo* ImpresoraRegistro::BuscaTexto(const QString& parte) const {
    // The returned pointer points into Trazos, so it stays valid only until that vector grows or a
    // new first page clears it.
    for (const Trazo& t : Trazos)
        if (t.tipo == Trazo::Texto && t.texto.contains(parte)) return &t;
    return nullptr;
}

void ImpresoraRegistro::IniciaPagina(int pagina) {
    // A new document starts with its first page: the drawings of the one before go.
    if (pagina == 1) {
        Trazos.clear();
        Terminado = Descartado = false;
        PaginasImpresas = 0;
    }
    pagina_ = pagina;
}

Trazo ImpresoraRegistro::Nuevo(Trazo::Tipo tipo, double x, double y) const {
    Trazo t;
    t.tipo = tipo;
    t.pagina = pagina_;
    t.x = x;
    t.y = y;
    t.tamano = FontSize;
    t.negrita = FontBold;
    t.ancho = DrawWidth;
    t.color = ForeColor;
    return t;
}

void ImpresoraRegistro::DibujaTexto(double x, double y, const QString& texto) {
    Trazo t = Nuevo(Trazo::Texto, x, y);
    t.texto = texto;
    Trazos.push_back(t);
}

void ImpresoraRegistro::DibujaLinea(double x1, double y1, double x2, double y2) {
    Trazo t = Nuevo(Trazo::Linea, x1, y1);
    t.x2 = x2;
    t.y2 = y2;
    Trazos.push_back(t);
}

void ImpresoraRegistro::DibujaCaja(double x1, double y1, double x2, double y2, const QColor& relleno) {
    // A valid fill colour makes a CajaLlena that carries the fill instead of ForeColor, while an
    // invalid QColor gives an outlined Caja.
    Trazo t = Nuevo(relleno.isValid() ? Trazo::CajaLlena : Trazo::Caja, x1, y1);
    t.x2 = x2;
    t.y2 = y2;
    if (relleno.isValid()) t.color = relleno;
    Trazos.push_back(t);
}

void ImpresoraRegistro::Termina() {
    PaginasImpresas = pagina_;
    // If the document ends with no page started (page 0), it does not count as ended, and
    // PaginasImpresas is 0.
    Terminado = pagina_ > 0;
    pagina_ = 0;
}

void ImpresoraRegistro::Descarta() {
    Descartado = pagina_ > 0;
    pagina_ = 0;
}

}  // namespace qz
