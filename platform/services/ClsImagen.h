#pragma once
// The suite's converter between an image column and a picture. A picture
// keeps the encoded bytes it came from (the column or a file), so writing it
// back stores exactly those bytes: the suite's other programs read the column.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVariant>

namespace qz {

struct Imagen {
    QByteArray Datos;  // as stored (PNG, JPEG, BMP...)
    QImage Cuadro;     // what is shown
    bool EsNula() const { return Datos.isEmpty(); }
};

class ClsImagen {
public:
    // The picture of a column's value; Null or empty gives no picture. Bytes
    // that hold no known picture raise error 481.
    Imagen CampoAImagen(const QVariant& campo) const;
    // The picture of a file; a missing or unreadable file raises error 53 or 481.
    Imagen ArchivoAImagen(const QString& ruta) const;
    // The value to store: the picture's own bytes, Null when there is none.
    QVariant ImagenACampo(const Imagen& imagen) const;
};

}  // namespace qz
