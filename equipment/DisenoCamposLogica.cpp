/*
 * Holds the designer's rules that run no SQL: it filters schema rows down to the tables that may
 * take user fields, names a column's trigger, checks a rule's value and a new field's name and
 * type, and names, places and writes the rebuild script. The check functions return an empty text
 * when input is accepted, and callers show any non-empty text as the refusal message.
 * CarpetaScripts reads the environment and the station's folder, and EscribeScript raises error 75
 * when the file cannot be opened for writing.
 */
#include "equipment/DisenoCamposLogica.h"

#include <QFile>

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsEstacion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/CodigoAnsi.h"
#include "platform/services/Textos.h"

namespace qz {
const QStringList& TablasPersonalizables() {
    static const QStringList tablas{"V_MA_MANTENIMIENTOS", "V_MA_ARTICULOS", "MA_CUENTASADIC",
                                    "P_MA_EMPRESAS",       "MA_CHOFERES",    "MA_VEHICULOS",
                                    "MA_CUENTAS"};
    return tablas;
}

QStringList TablasConCampos(ado::Recordset& esquema) {
    QStringList out;
    // Reads from the current row to the end, so the record set is left at EOF. Names are
    // upper-cased before the membership test, so "ma_cuentas" matches; a row whose TABLE_TYPE is
    // not TABLE, such as a view named V_MA_ARTICULOS, is skipped.
    for (; !esquema.EOF_(); esquema.MoveNext()) {
        const QString nombre = esquema.Fields(QStringLiteral("TABLE_NAME")).Text().toUpper();
        if (esquema.Fields(QStringLiteral("TABLE_TYPE"))
                    .Text()
                    .compare(QLatin1String("TABLE"), Qt::CaseInsensitive) == 0 &&
            TablasPersonalizables().contains(nombre))
            out << nombre;
    }
    return out;
}

QString NombreTrigger(const QString& tabla, const QString& columna) {
    return QStringLiteral("FMT_") + tabla + u'_' + columna;
}

bool EsTipoNumerico(const QString& tipo) {
    static const QStringList numericos{"bit",     "tinyint", "smallint", "int",   "bigint",    "decimal",
                                       "numeric", "float",   "real",     "money", "smallmoney"};
    // Only the part before "(" counts: "decimal(10,2)" gives "decimal", which is numeric, while
    // "nvarchar(50)" gives "nvarchar", which is not.
    return numericos.contains(tipo.section(u'(', 0, 0).trimmed(), Qt::CaseInsensitive);
}

QString ErrorValorRegla(const QString& tipo, const QString& valor) {
    // For a non-number type any value passes; for a number type EsNumero decides.
    if (!EsTipoNumerico(tipo) || EsNumero(valor)) return {};
    return QStringLiteral("El valor de la regla debe ser un número para un campo de tipo ") + tipo.trimmed() +
           u'.';
}

QString TipoCampoNuevo(const QString& tipo, const QString& tamano) {
    if (tipo.compare(QLatin1String("nvarchar"), Qt::CaseInsensitive) != 0) return tipo;
    return tipo + u'(' + tamano.trimmed() + u')';
}

QString ErrorCampoNuevo(const QString& nombre, const QString& tipo) {
    if (!ClsConexion::EsNombreColumna(nombre))
        return QStringLiteral("El nombre de campo no puede contener espacion ni caracteres especiales");
    if (!ClsConexion::EsTipoColumna(tipo)) return QStringLiteral("El tipo de dato no es válido: ") + tipo;
    return {};
}

QString NombreScriptBaja(const QTime& hora) {
    // Parts are not zero-padded: 9:05:03 gives "ScriptMant953.TXT".
    return QStringLiteral("ScriptMant%1%2%3.TXT").arg(hora.hour()).arg(hora.minute()).arg(hora.second());
}

QString CarpetaScripts() {
    const QString temp = qEnvironmentVariable("TEMP");
    // A TEMP holding only spaces counts as unset.
    return gUtil().NormalizaRuta(temp.trimmed().isEmpty() ? gEstacion().CarpetaTemporal() : temp);
}

void EscribeScript(const QString& ruta, const QStringList& lineas) {
    QString texto;
    for (const QString& linea : lineas) texto += linea + kCrLf;
    texto += kCrLf + kCrLf;  // the empty last line, then the end of the written line
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw VbError(75, QStringLiteral("Error de acceso a la ruta o el archivo"),
                      QStringLiteral("GeneraScriptBajaCampo"));
    archivo.write(TextoAAnsi(texto));
}

}  // namespace qz
