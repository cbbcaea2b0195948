// The connection component's catalogue (tables, a table's columns) and the
// adding of a user-defined column.
#include <QDate>
#include <QRegularExpression>

#include "platform/services/ClsConexion.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/TablasAlmacen.h"

namespace qz {
namespace {

// The three kinds of literal a column default can be written as.
enum class Clase { Texto, Numero, Fecha };

// Only the part before any "(" counts, trimmed and lowercased, so "Decimal(10,2)" is read as
// "decimal" and is a number. Any name in neither list, such as "nvarchar", is text.
Clase ClaseDeTipo(const QString& tipo) {
    const QString nombre = tipo.section(u'(', 0, 0).trimmed().toLower();
    static const QStringList numeros{"bit",  "tinyint", "smallint", "int",        "bigint", "float",
                                     "real", "money",   "decimal",  "smallmoney", "numeric"};
    static const QStringList fechas{"datetime", "smalldatetime", "date", "datetime2"};
    if (numeros.contains(nombre)) return Clase::Numero;
    if (fechas.contains(nombre)) return Clase::Fecha;
    return Clase::Texto;
}

QString LiteralDefecto(const ClsConexion& cn, const QString& tipo, const QString& valor) {
    switch (ClaseDeTipo(tipo)) {
        case Clase::Numero:
            return NumeroSQL(cn, valor);
        case Clase::Fecha: {
            // A date default must be written day/month/year as dd/MM/yyyy. Any other form, or an
            // impossible day, raises a type mismatch before any SQL is built.
            const QDate fecha = QDate::fromString(valor, QStringLiteral("dd/MM/yyyy"));
            if (!fecha.isValid()) throw TypeMismatchError(QStringLiteral("ClsConexion"));
            return FechaSQL(cn, fecha);
        }
        case Clase::Texto:
            break;
    }
    return TextoSQL(cn, valor);
}

}  // namespace

// At least one character is required, so an empty name fails, as does any space, dot, bracket or
// quote.
bool ClsConexion::EsNombreColumna(const QString& nombre) {
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9_]+$"));
    return valido.match(nombre).hasMatch();
}

// Accepts forms such as "varchar(50)", "decimal( 10 , 2 )" and "NVARCHAR(MAX)". It rejects a name
// that starts with a digit, a second parenthesised group, or anything after the closing bracket.
bool ClsConexion::EsTipoColumna(const QString& tipo) {
    static const QRegularExpression valido(
        QStringLiteral("^\\s*[A-Za-z][A-Za-z0-9_]*\\s*(\\(\\s*(max|\\d+(\\s*,\\s*\\d+)?)\\s*\\))?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    return valido.match(tipo).hasMatch();
}

ado::RecordsetPtr ClsConexion::EsquemaTablas() {
    ado::RecordsetPtr rs;
    AbrirRecordsetSQL(SentenciaEsquemaTablas(), rs);
    return rs;
}

QStringList ClsConexion::ColumnasTabla(const QString& tabla) {
    // Refuses before asking the connection for columns when it is not open.
    if (!Conectado()) throw ObjectClosedError(QStringLiteral("ClsConexion"));
    QStringList nombres;
    for (const auto& columna : conn_->TableColumns(tabla)) nombres << columna.Name;
    // An empty list is reported as the table not being found, with the item-not-found error.
    if (nombres.isEmpty())
        throw VbError(kErrItemNotFound,
                      QStringLiteral("No se encontró el elemento en la colección que corresponde con el "
                                     "nombre o el ordinal solicitado."),
                      QStringLiteral("ADOX.Tables"));
    return nombres;
}

bool ClsConexion::AgregarCampo(const QString& tabla, const QString& campo, bool nulos, const QString& tipo,
                               bool lanzaError, const std::optional<QString>& defecto) {
    // Validation failures go through the same catch as execution failures, so lanzaError alone
    // decides between raising and returning false.
    try {
        // Names and the type become DDL: anything else in them would be a different statement.
        if (!EsNombreColumna(tabla) || !EsNombreColumna(campo) || !EsTipoColumna(tipo))
            throw InvalidArgumentError(QStringLiteral("ClsConexion"));
        // The default is turned into a literal before the statement is made, so a bad default
        // stops the column from being sent at all.
        const std::optional<QString> literal =
            defecto ? std::optional<QString>(LiteralDefecto(*this, tipo, *defecto)) : std::nullopt;
        const QString sql = SentenciaAgregaCampo(tabla, campo, tipo, nulos, literal);
        EjecutarSQL(sql);
        return true;
    } catch (...) {
        if (lanzaError) throw;
        return false;
    }
}

}  // namespace qz
