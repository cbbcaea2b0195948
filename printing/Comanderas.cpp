/*
 * Reads the order-printer set-up file and decides whether this station has an order printer.
 * ExisteComandera walks the file one fixed record at a time. It decodes each record with
 * DecodificaComandera into the shared RegistroComandera, and stops at the first record whose
 * station matches and whose printer is named (and matches the name asked for, if any).
 */
#include "printing/Comanderas.h"

#include <QFile>

#include "platform/services/ClsEstacion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Textos.h"
#include "startup/ConsultasVkd.h"

namespace qz {

TipoComandera& RegistroComandera() {
    static TipoComandera registro;
    return registro;
}

TipoComandera DecodificaComandera(const QByteArray& bytes) {
    int desde = 0;
    // Each call takes the next `ancho` bytes and moves the offset on. The fields must be read in
    // file order.
    const auto campo = [&](int ancho) {
        const QString texto = gUtil().LimpiaCadenaFija(AnsiATexto(bytes.mid(desde, ancho)));
        desde += ancho;
        return texto;
    };
    TipoComandera r;
    // The widths add up to 910, the record length. A short byte array leaves the later fields
    // empty.
    r.Estacion = campo(254);
    r.NombreComandera = campo(150);
    r.Puerto = campo(5);
    r.Reservado1 = campo(2);
    r.ImprimeTitulo = campo(1);
    r.Titulo = campo(150);
    r.ImprimeSubtitulo = campo(1);
    r.Subtitulo = campo(150);
    r.ImprimeComprobante = campo(1);
    r.ImprimeNombre = campo(1);
    r.ImprimePie = campo(1);
    r.Pie = campo(150);
    r.Reservado2 = campo(1);
    r.Reservado3 = campo(20);
    r.Reservado4 = campo(20);
    r.DetalleEnDosLineas = campo(1);
    r.Reservado5 = campo(2);
    return r;
}

bool ExisteComandera(const QString& impresora, const QString& carpeta) {
    QFile archivo(gUtil().UneRuta(gUtil().NormalizaRuta(carpeta), QStringLiteral("Comanderas.cfg")));
    // As a random-access open would, a missing file is left behind empty.
    if (!archivo.open(QIODevice::ReadWrite) && !archivo.open(QIODevice::ReadOnly)) return false;
    // Integer division drops a trailing partial record: 1830 bytes give 2 records.
    const qint64 registros = archivo.size() / kLargoRegistroComandera;
    const QString estacion =
        (gEstacion().NombreMaquina() + QLatin1Char('|') + gEstacion().UsuarioWindows()).trimmed();
    for (qint64 i = 0; i < registros; ++i) {
        if (!archivo.seek(i * kLargoRegistroComandera)) continue;
        // The shared record is overwritten for each record read, so after a False it holds the
        // last record decoded.
        RegistroComandera() = DecodificaComandera(archivo.read(kLargoRegistroComandera));
        const TipoComandera& r = RegistroComandera();
        if (!EsIgual(r.Estacion, estacion) || r.NombreComandera.isEmpty()) continue;
        if (impresora.isEmpty() || EsIgual(r.NombreComandera, impresora)) return true;
    }
    return false;
}

}  // namespace qz
