/*
 * Reads and writes the search-definition file as a run of fixed 1202-byte records and looks up a
 * table's field list in it. CodificaRegistroConsulta and DecodificaRegistroConsulta map one record
 * to and from its bytes; RecorreConsultas walks the complete records, passing each decoded one to
 * a visitor until it asks to stop. CreaConsultasDefault appends the built-in definitions, and
 * CamposConsultaLike uses the walk to find the first matching table and turn its bar-separated
 * list into a comma-separated one.
 */
#include "startup/ConsultasVkd.h"

#include <QFile>
#include <array>

#include "platform/data/VbError.h"
#include "platform/services/ClsConsultas.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/CodigoAnsi.h"
#include "platform/services/Textos.h"
#include "startup/AjustesGlobales.h"

namespace qz {
namespace {

// The text brought to exactly `ancho` bytes: cut, or padded with blanks.
QByteArray CampoFijo(const QString& texto, int ancho) {
    // Widths count bytes of the ANSI text: "ABC" at width 5 becomes "ABC" and two blanks, and a
    // longer text loses its tail.
    QByteArray b = TextoAAnsi(texto).left(ancho);
    return b + QByteArray(ancho - b.size(), ' ');
}

struct Definicion {
    const char* titulo;
    const char* tabla;
    const char* campos;
};
// Each field list has a bar before and after every field; readers turn bars into commas and strip
// one at each end.
constexpr std::array<Definicion, 11> kDefiniciones = {{
    {"ARTICULOS", "V_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|"},
    {"CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|"},
    {"PROVEEDORES", "VT_PROVEEDORES", "|RAZON_SOCIAL|CODIGO|"},
    {"CONTACTOS", "MA_CONTACTOS", "|Nombre_y_Apellido|Domicilio|Localidad|Telefono|"},
    {"VENDEDORES", "V_TA_VENDEDORES", "|NOMBRE|IDVENDEDOR|"},
    {"TECNICOS", "V_TA_TECNICOS", "|NOMBRE|IDTECNICO|"},
    {"MANTENIMIENTOS", "V_MA_MANTENIMIENTOS", "|DESCRIPCION|CODIGO|"},
    {"CUENTAS", "MA_CUENTAS", "|DESCRIPCION|CODIGO|"},
    {"TAREAS", "V_TA_Tareas", "|Descripcion|IdTarea|"},
    {"UnidadNegocio", "V_TA_UnidadNegocio", "|Descripcion|Codigo|"},
    {"DEPOSITO", "V_TA_DEPOSITO", "|Descripcion|IdDeposito|"},
}};

[[noreturn]] void FallaArchivo(const QFile& f) {
    throw VbError(75,
                  QStringLiteral("Error de acceso a la ruta o el archivo: ") + f.fileName() +
                      QStringLiteral(" (") + f.errorString() + QLatin1Char(')'),
                  QStringLiteral("ConsultasVkd"));
}

// The record's field list ready for a SELECT.
QString ListaDeCampos(const RegistroConsultaLike& r, const QString& pedida) {
    QString campos = r.CamposConsulta;
    if (EsIgual(pedida, "STK_MA_ARTICULOS") || EsIgual(pedida, "V_MA_ARTICULOS")) {
        campos = gUtil().LimpiaCadenaFija(campos);
        // The trailing bar goes first: replaced, it would leave a view prefix with no field, which
        // the comma stripping below cannot remove.
        if (campos.endsWith(QLatin1Char('|'))) campos.chop(1);
        const QString vista = EsIgual(pedida, "STK_MA_ARTICULOS") ? QStringLiteral(",STK_MA_ARTICULOS.")
                                                                  : QStringLiteral(",V_MA_ARTICULOS.");
        campos = gUtil().Reemplazar(campos, QStringLiteral("|"), vista);
    } else {
        campos = gUtil().Reemplazar(campos, QStringLiteral("|"), QStringLiteral(","));
    }
    // Trimming first matters because stored lists are padded: ",RAZON_SOCIAL,CODIGO,   " ends in a
    // comma only once the blanks are gone, giving "RAZON_SOCIAL,CODIGO".
    campos = campos.trimmed();
    if (campos.startsWith(QLatin1Char(','))) campos.remove(0, 1);
    if (campos.endsWith(QLatin1Char(','))) campos.chop(1);
    return campos;
}

}  // namespace

QByteArray CodificaRegistroConsulta(const RegistroConsultaLike& r) {
    QByteArray b = CampoFijo(r.TituloConsulta, kLargoTituloConsulta);
    b += CampoFijo(r.TablaConsulta, kLargoTablaConsulta);
    b += CampoFijo(r.CamposConsulta, kLargoCamposConsulta);
    b += CampoFijo(r.FiltroConsulta, kLargoFiltroConsulta);
    // Widths 100, 100, 500 and 500 plus these two bytes make the 1202 of a record.
    b += "\r\n";
    return b;
}

RegistroConsultaLike DecodificaRegistroConsulta(const QByteArray& bytes) {
    RegistroConsultaLike r;
    int p = 0;
    // Each call takes the next field from offset p; the closing CR LF is never decoded.
    const auto campo = [&](int ancho) {
        const QString t = AnsiATexto(bytes.mid(p, ancho));
        p += ancho;
        return t;
    };
    r.TituloConsulta = campo(kLargoTituloConsulta);
    r.TablaConsulta = campo(kLargoTablaConsulta);
    r.CamposConsulta = campo(kLargoCamposConsulta);
    r.FiltroConsulta = campo(kLargoFiltroConsulta);
    return r;
}

QString CampoConsultaLimpio(const QString& campo) {
    return gUtil().QuitaCaracteres(campo, QString(QChar(0)), QString(QChar(0xFF))).trimmed();
}

void RecorreConsultas(const QString& archivo,
                      const std::function<bool(const RegistroConsultaLike&)>& visita) {
    if (archivo.isEmpty() || !QFile::exists(archivo)) return;
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) FallaArchivo(f);
    for (;;) {
        const QByteArray bytes = f.read(kLargoRegistroConsulta);
        // A short read is the end of file or an incomplete tail; neither is visited.
        if (bytes.size() < kLargoRegistroConsulta) return;
        if (visita(DecodificaRegistroConsulta(bytes))) return;
    }
}

void CreaConsultasDefault(const QString& archivo) {
    QFile f(archivo);
    if (!f.open(QIODevice::ReadWrite)) FallaArchivo(f);
    for (const Definicion& d : kDefiniciones) {
        // The next record number: an incomplete last record is written over.
        const qint64 registro = f.size() / kLargoRegistroConsulta;
        const QByteArray bytes =
            CodificaRegistroConsulta({QString::fromLatin1(d.titulo).trimmed(), QString::fromLatin1(d.tabla),
                                      QString::fromLatin1(d.campos).trimmed(), QString()});
        // With 2500 bytes on file the record number is 2, so the write starts at byte 2404 and
        // covers the 96 loose bytes.
        if (!f.seek(registro * kLargoRegistroConsulta) || f.write(bytes) != bytes.size()) FallaArchivo(f);
    }
    if (!f.flush()) FallaArchivo(f);
}

void CamposConsultaLike(const QString& tabla, QString& campos, QString& primerCampo, int) {
    // Only primerCampo is cleared; campos keeps the caller's text unless a definition matches.
    primerCampo.clear();
    const QString pedida = tabla.trimmed();
    RecorreConsultas(gConsultas().ArchivoConsultas, [&](const RegistroConsultaLike& r) {
        const QString propia = CampoConsultaLimpio(r.TablaConsulta);
        // An article-view definition also answers the stock view; one stored under the stock view
        // itself matches directly and gets no stock columns.
        const bool stock = EsIgual(propia, "V_MA_ARTICULOS") && EsIgual(pedida, "STK_MA_ARTICULOS");
        if (propia.compare(pedida, Qt::CaseInsensitive) != 0 && !stock) return false;
        campos = ListaDeCampos(r, pedida);
        // A list of a single field has that field as its first field.
        primerCampo = campos.section(QLatin1Char(','), 0, 0);
        // Appended after primerCampo is taken, so it stays the definition's first field.
        if (stock)
            campos += gMostrarStockenConsultas ? QStringLiteral(",Deposito,Stock,PuntoPedido")
                                               : QStringLiteral(",Deposito");
        // The first match ends the walk; later records are ignored.
        return true;
    });
    if (campos.trimmed().isEmpty()) campos = QStringLiteral("*");
}

}  // namespace qz
