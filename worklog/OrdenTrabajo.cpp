/*
 * Turns the texts of the key boxes into a work-order key and the condition that selects it, then
 * reads the order's header values from V_MV_CPTE through the shared connection. LeeOrdenTrabajo
 * relies on a key made by ArmaClaveOrden, since it searches with that key's CondicionOT and Letra.
 */
#include "worklog/OrdenTrabajo.h"

#include <QRegularExpression>

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"

namespace qz {
namespace {

// The number a text begins with, written without blanks; "0" when none.
QString NumeroInicial(const QString& texto) {
    // Leading blanks, an optional sign, then digits; the match is trimmed and read by toLongLong,
    // so "  -07x" gives "-7", and a digit run too long for a long long reads as 0 and gives "0".
    static const QRegularExpression numero(QStringLiteral("^\\s*[-+]?\\d+"));
    const QRegularExpressionMatch m = numero.match(texto);
    return m.hasMatch() ? QString::number(m.captured(0).trimmed().toLongLong()) : QStringLiteral("0");
}

}  // namespace

QString RellenaCeros(const QString& texto, int ancho) {
    bool ok = false;
    // rightJustified pads but does not cut: "12" at width 4 gives "0012", while "123456" at width
    // 4 stays "123456"; " 12a " fails the conversion and comes back as "12a".
    const long long n = texto.trimmed().toLongLong(&ok);
    return ok ? QString::number(n).rightJustified(ancho, QLatin1Char('0')) : texto.trimmed();
}

ClaveOrden ArmaClaveOrden(const QString& sucursal, const QString& numero, const QString& letra,
                          const QString& complemento) {
    ClaveOrden c;
    c.TcOT = QStringLiteral("OT");
    c.Letra = letra.trimmed();
    // Example: branch "1", number "25", letter " A" give "0001" + "00000025" + "A" =
    // "000100000025A".
    c.IdComprobanteOT = RellenaCeros(sucursal, 4) + RellenaCeros(numero, 8) + c.Letra;
    // Only the complement's leading number is kept, so "2b" becomes "2" and "" becomes "0"; the
    // condition writes it through NumeroSQL.
    c.IdComplementoOT = NumeroInicial(complemento);
    c.CondicionOT = QStringLiteral(" IDCOMPROBANTE = ") + TextoSQL(c.IdComprobanteOT.trimmed()) +
                    QStringLiteral(" AND IDCOMPLEMENTO = ") + NumeroSQL(c.IdComplementoOT) +
                    QStringLiteral(" AND TC =") + CodigoSQL(c.TcOT, 4);
    return c;
}

std::optional<OrdenTrabajo> LeeOrdenTrabajo(const ClaveOrden& clave) {
    ado::RecordsetPtr rs;
    std::optional<OrdenTrabajo> orden;
    // The condition selects the order; the letter alone would name many.
    if (gConexion().BuscarRegistro(QStringLiteral("V_MV_CPTE"), clave.Letra, QStringLiteral("IDCOMPROBANTE"),
                                   &rs, 8, clave.CondicionOT, true)) {
        auto texto = [&](const char* columna) {
            return gUtil().ValorATexto(rs->Fields(QString::fromLatin1(columna)).Value()).trimmed();
        };
        orden = OrdenTrabajo{texto("Matricula"),
                             texto("Cuenta"),
                             texto("IdTecnico"),
                             texto("Nombre"),
                             texto("CodigoMant"),
                             rs->Fields(QStringLiteral("Anulada")).Value().toBool(),
                             rs->Fields(QStringLiteral("Finalizada")).Value().toBool()};
    }
    // The recordset is closed whether or not the search found a row; the values were already
    // copied out as trimmed texts and flags.
    gConexion().CerrarRecordset(rs);
    return orden;
}

}  // namespace qz
