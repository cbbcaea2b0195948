/*
 * Each entry of the table below is drawn at run time as a 16 x 16 picture and added to the image
 * list under its tag. Pinta paints a rounded tile filled with the entry's colour, gives it a
 * darker border, and centres the entry's mark on it in bold white text.
 */
#include "documents/ImagenesConsulta.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

#include "platform/controls/ImageList.h"

namespace qz {
namespace {

struct Dibujo {
    const char* tag;
    const char* marca;
    QRgb fondo;
};

// The mask colour (light grey) is what the tiles leave transparent.
QPixmap Pinta(const Dibujo& d) {
    QPixmap p(16, 16);
    // Starting from a transparent pixmap means the corners outside the rounded tile stay
    // transparent.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QColor(d.fondo).darker(140));
    g.setBrush(QColor(d.fondo));
    g.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    g.setPen(Qt::white);
    QFont f = g.font();
    // A mark of two or more characters gets a 7-pixel font so that it fits in 16 pixels; a
    // one-character mark gets 10 pixels.
    f.setPixelSize(QString::fromUtf8(d.marca).size() > 1 ? 7 : 10);
    f.setBold(true);
    g.setFont(f);
    g.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString::fromUtf8(d.marca));
    return p;
}

}  // namespace

void CargaImagenesConsulta(ImageList& imagenes) {
    // Entries are added in table order, so each picture's position in the list follows this table.
    static constexpr Dibujo kDibujos[] = {
        {"PR", "PR", 0x8E44AD}, {"Anulado", "X", 0xC0392B},  {"Aprobado", "\u2713", 0x27AE60},
        {"FC", "FC", 0x2471A3}, {"NC", "NC", 0x17A589},      {"ND", "ND", 0xCA6F1E},
        {"OT", "OT", 0x1F618D}, {"Generico", "?", 0x7F8C8D}, {"T3", "T3", 0x6C3483},
        {"OC", "OC", 0xB7950B}, {"OCG", "G", 0xD35400},
    };
    for (const Dibujo& d : kDibujos) imagenes.Add(QIcon(Pinta(d)), QString::fromLatin1(d.tag));
}

}  // namespace qz
