/*
 * Converts images between stored field bytes, files and decoded pictures, keeping the original
 * bytes beside the decoded image. Bytes that cannot be decoded raise error 481; a file that cannot
 * be opened raises 53 with its path as the source.
 */
#include "platform/services/ClsImagen.h"

#include <QFile>

#include "platform/data/VbError.h"

namespace qz {
namespace {

constexpr long kErrArchivoNoEncontrado = 53;
constexpr long kErrImagenNoValida = 481;

Imagen Decodifica(const QByteArray& datos, const QString& origen) {
    Imagen imagen{datos, QImage::fromData(datos)};
    if (imagen.Cuadro.isNull()) throw VbError(kErrImagenNoValida, QStringLiteral("Imagen no válida"), origen);
    return imagen;
}

}  // namespace

Imagen ClsImagen::CampoAImagen(const QVariant& campo) const {
    // A Null or empty field gives an empty image rather than an error.
    if (campo.isNull()) return {};
    const QByteArray datos = campo.toByteArray();
    if (datos.isEmpty()) return {};
    return Decodifica(datos, QStringLiteral("ClsImagen"));
}

Imagen ClsImagen::ArchivoAImagen(const QString& ruta) const {
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        throw VbError(kErrArchivoNoEncontrado, QStringLiteral("No se encontró el archivo"), ruta);
    return Decodifica(archivo.readAll(), ruta);
}

QVariant ClsImagen::ImagenACampo(const Imagen& imagen) const {
    // A null image is stored as a Null of byte-array type rather than as empty bytes.
    if (imagen.EsNula()) return QVariant(QMetaType(QMetaType::QByteArray));
    return imagen.Datos;
}

}  // namespace qz
