/*
 * Keeps the one installed printer, a recorder until another is set, and turns each drawing call
 * into the back end's page start, drawing and end. Every drawing first goes through Prepara, which
 * begins page 1 on the first drawing and a further page only after NewPage, so a NewPage just
 * before EndDoc leaves no empty page. EndDoc and KillDoc both clear the page count, pending flag
 * and position, ready for the next document.
 */
#include "platform/services/Impresora.h"

#include "platform/services/ImpresoraRegistro.h"

namespace qz {

namespace {
std::unique_ptr<Impresora>& Instalada() {
    static std::unique_ptr<Impresora> impresora = std::make_unique<ImpresoraRegistro>();
    return impresora;
}
}  // namespace

std::unique_ptr<Impresora> SetPrinter(std::unique_ptr<Impresora> impresora) {
    if (!impresora) impresora = std::make_unique<ImpresoraRegistro>();
    Instalada().swap(impresora);
    return impresora;
}

Impresora& Printer() {
    return *Instalada();
}

void Impresora::Prepara() {
    // With no page begun yet, or a NewPage waiting, the page number is counted up first: two pages
    // drawn, then NewPage and Print, begin page 3.
    if (paginas_ == 0 || paginaPendiente_) {
        paginaPendiente_ = false;
        IniciaPagina(++paginas_);
    }
}

void Impresora::Print(const QString& texto) {
    Prepara();
    DibujaTexto(CurrentX, CurrentY, texto);
    CurrentX = 0;
    CurrentY += TextHeight();
}

void Impresora::Line(double x1, double y1, double x2, double y2) {
    Prepara();
    DibujaLinea(x1, y1, x2, y2);
    CurrentX = x2;
    CurrentY = y2;
}

void Impresora::Box(double x1, double y1, double x2, double y2) {
    Prepara();
    DibujaCaja(x1, y1, x2, y2, QColor());
    CurrentX = x2;
    CurrentY = y2;
}

void Impresora::FilledBox(double x1, double y1, double x2, double y2, const QColor& relleno) {
    Prepara();
    DibujaCaja(x1, y1, x2, y2, relleno);
    CurrentX = x2;
    CurrentY = y2;
}

void Impresora::NewPage() {
    // Before any drawing there is nothing to leave: the first drawing begins page 1 anyway, so no
    // flag is set.
    if (paginas_ > 0) paginaPendiente_ = true;
    CurrentX = 0;
    CurrentY = 0;
}

void Impresora::EndDoc() {
    Termina();
    Reinicia();
}

void Impresora::KillDoc() {
    Descarta();
    Reinicia();
}

void Impresora::Reinicia() {
    paginas_ = 0;
    paginaPendiente_ = false;
    CurrentX = 0;
    CurrentY = 0;
}

}  // namespace qz
