#include "startup/ConsultasVkd.h"

#include <QFile>
#include <array>

#include "platform/data/VbError.h"
#include "platform/services/ClsConsultas.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Textos.h"
#include "startup/AjustesGlobales.h"

namespace qz {
namespace {

// Bytes 0x80 to 0x9F of code page 1252; the five it leaves undefined map to
// the control character of the same number, as Windows reads them.
constexpr std::array<char16_t, 32> kAnsi80 = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                              0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                              0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                              0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char ByteAnsi(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
    for (int i = 0; i < static_cast<int>(kAnsi80.size()); ++i)
        if (kAnsi80[i] == u) return static_cast<char>(0x80 + i);
    return '?';
}

// The text brought to exactly `ancho` bytes: cut, or padded with blanks.
QByteArray CampoFijo(const QString& texto, int ancho) {
    QByteArray b = TextoAAnsi(texto).left(ancho);
    return b + QByteArray(ancho - b.size(), ' ');
}

struct Definicion {
    const char* titulo;
    const char* tabla;
    const char* campos;
};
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
        gUtil().LimpiaCadenaFija(campos);
        if (campos.endsWith(QLatin1Char('|'))) campos.chop(1);
        const QString vista = EsIgual(pedida, "STK_MA_ARTICULOS") ? QStringLiteral(",STK_MA_ARTICULOS.")
                                                                  : QStringLiteral(",V_MA_ARTICULOS.");
        campos = gUtil().Reemplazar(campos, QStringLiteral("|"), vista);
    } else {
        campos = gUtil().Reemplazar(campos, QStringLiteral("|"), QStringLiteral(","));
    }
    campos = campos.trimmed();
    if (campos.startsWith(QLatin1Char(','))) campos.remove(0, 1);
    if (campos.endsWith(QLatin1Char(','))) campos.chop(1);
    return campos;
}

}  // namespace

QByteArray TextoAAnsi(const QString& texto) {
    QByteArray out;
    out.reserve(texto.size());
    for (const QChar c : texto) out.append(ByteAnsi(c));
    return out;
}

QString AnsiATexto(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        out.append(b >= 0x80 && b < 0xA0 ? QChar(kAnsi80[b - 0x80]) : QChar(b));
    }
    return out;
}

QByteArray CodificaRegistroConsulta(const RegistroConsultaLike& r) {
    QByteArray b = CampoFijo(r.TituloConsulta, kLargoTituloConsulta);
    b += CampoFijo(r.TablaConsulta, kLargoTablaConsulta);
    b += CampoFijo(r.CamposConsulta, kLargoCamposConsulta);
    b += CampoFijo(r.FiltroConsulta, kLargoFiltroConsulta);
    b += "\r\n";
    return b;
}

RegistroConsultaLike DecodificaRegistroConsulta(const QByteArray& bytes) {
    RegistroConsultaLike r;
    int p = 0;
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
        if (!f.seek(registro * kLargoRegistroConsulta) || f.write(bytes) != bytes.size()) FallaArchivo(f);
    }
    if (!f.flush()) FallaArchivo(f);
}

void CamposConsultaLike(const QString& tabla, QString& campos, QString& primerCampo, int) {
    primerCampo.clear();
    const QString pedida = tabla.trimmed();
    RecorreConsultas(gConsultas().ArchivoConsultas, [&](const RegistroConsultaLike& r) {
        const QString propia = CampoConsultaLimpio(r.TablaConsulta);
        const bool stock = EsIgual(propia, "V_MA_ARTICULOS") && EsIgual(pedida, "STK_MA_ARTICULOS");
        if (propia.compare(pedida, Qt::CaseInsensitive) != 0 && !stock) return false;
        campos = ListaDeCampos(r, pedida);
        // A list of a single field has that field as its first field.
        primerCampo = campos.section(QLatin1Char(','), 0, 0);
        if (stock)
            campos += gMostrarStockenConsultas ? QStringLiteral(",Deposito,Stock,PuntoPedido")
                                               : QStringLiteral(",Deposito");
        return true;
    });
    if (campos.trimmed().isEmpty()) campos = QStringLiteral("*");
}

}  // namespace qz
