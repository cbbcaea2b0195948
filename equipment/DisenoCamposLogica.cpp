#include "equipment/DisenoCamposLogica.h"

#include <QFile>
#include <QRegularExpression>

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsEstacion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/CodigoAnsi.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/Textos.h"

namespace qz {
namespace {

const QString kCRLF = QStringLiteral("\r\n");

ado::RecordsetPtr Abre(const QString& sql) {
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, true, true);
    return rs;
}

QString Texto(ado::Recordset& rs, const char* columna) {
    const QVariant v = rs.Fields(QString::fromLatin1(columna)).Value();
    return v.isNull() ? QString() : v.toString();
}

// A name inside [ ] as the server reads it.
QString EntreCorchetes(const QString& nombre) {
    return u'[' + QString(nombre).replace(u']', QStringLiteral("]]")) + u']';
}

}  // namespace

const QStringList& TablasPersonalizables() {
    static const QStringList tablas{"V_MA_MANTENIMIENTOS", "V_MA_ARTICULOS", "MA_CUENTASADIC",
                                    "P_MA_EMPRESAS",       "MA_CHOFERES",    "MA_VEHICULOS",
                                    "MA_CUENTAS"};
    return tablas;
}

QStringList TablasConCampos(ado::Recordset& esquema) {
    QStringList out;
    for (; !esquema.EOF_(); esquema.MoveNext()) {
        const QString nombre = Texto(esquema, "TABLE_NAME").toUpper();
        if (Texto(esquema, "TABLE_TYPE").compare(QLatin1String("TABLE"), Qt::CaseInsensitive) == 0 &&
            TablasPersonalizables().contains(nombre))
            out << nombre;
    }
    return out;
}

std::optional<DocumentoCampo> LeeDocumento(const QString& tabla, const QString& columna) {
    ado::RecordsetPtr rs = Abre(QStringLiteral("select * from qz_documentador where table_name = ") +
                                TextoSQL(tabla) + QStringLiteral(" and column_name= ") + TextoSQL(columna));
    std::optional<DocumentoCampo> doc;
    if (!rs->EOF_())
        doc = DocumentoCampo{Texto(*rs, "COLUMN_NAME"), Texto(*rs, "DATA_TYPE"),
                             Texto(*rs, "character_octet_length"), Texto(*rs, "column_default")};
    gConexion().CerrarRecordset(rs);
    return doc;
}

QString NombreTrigger(const QString& tabla, const QString& columna) {
    return QStringLiteral("FMT_") + tabla + u'_' + columna;
}

std::optional<QString> LeeTrigger(const QString& tabla, const QString& columna) {
    ado::RecordsetPtr rs =
        Abre(QStringLiteral("SELECT sysobjects.id, sysobjects.name, syscomments.text "
                            "FROM sysobjects INNER JOIN syscomments ON sysobjects.id = syscomments.id "
                            "WHERE sysobjects.xtype = 'tr' and sysobjects.name = ") +
             TextoSQL(NombreTrigger(tabla, columna)));
    std::optional<QString> texto;
    if (!rs->EOF_()) texto = Texto(*rs, "text");
    gConexion().CerrarRecordset(rs);
    return texto;
}

bool EsTipoNumerico(const QString& tipo) {
    static const QStringList numericos{"bit",     "tinyint", "smallint", "int",   "bigint",    "decimal",
                                       "numeric", "float",   "real",     "money", "smallmoney"};
    return numericos.contains(tipo.section(u'(', 0, 0).trimmed(), Qt::CaseInsensitive);
}

QString ErrorValorRegla(const QString& tipo, const QString& valor) {
    if (!EsTipoNumerico(tipo) || EsNumero(valor)) return {};
    return QStringLiteral("El valor de la regla debe ser un número para un campo de tipo ") + tipo.trimmed() +
           u'.';
}

QString TextoTrigger(const QString& tabla, const QString& columna, const QString& tipo,
                     const QString& operador, const QString& valor, const QString& mensaje) {
    const QString error = ErrorValorRegla(tipo, valor);
    if (!error.isEmpty()) throw VbError(kErrTypeMismatch, error, QStringLiteral("frmMa_Equipos"));
    // A number column's value is a number literal: nothing typed there becomes part of the condition.
    const QString literal = EsTipoNumerico(tipo) ? NumeroSQL(valor) : TextoSQL(valor);
    const QString nombre = NombreTrigger(tabla, columna);
    return QStringList{QStringLiteral(" CREATE TRIGGER ") + nombre + QStringLiteral(" ON [") + tabla + u']',
                       QStringLiteral(" FOR INSERT, UPDATE AS "),
                       QStringLiteral(" IF NOT (SELECT ") + columna + QStringLiteral(" from Inserted )") +
                           operador + u' ' + literal,
                       QStringLiteral(" RAISERROR (") + TextoSQL(mensaje) + QStringLiteral(",16,1)")}
        .join(kCRLF);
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

namespace {

// The designer's statements take effect together: a failure (or a killed
// program) must not leave a column without its rule, or a rule dropped and
// none written. The engines the program uses allow DDL in a transaction.
template <class Fn>
void EnUnaTransaccion(Fn&& fn) {
    const ado::ConnectionPtr conexion = gConexion().Conexion();
    if (!conexion) throw ObjectNotSetError(QStringLiteral("frmMa_Equipos"));
    ado::TransactionGuard transaccion(*conexion);
    fn();
    transaccion.Commit();
}

}  // namespace

void GrabaCampoNuevo(const QString& tabla, const QString& columna, const QString& tipo,
                     const QString& defecto, const QString& regla) {
    EnUnaTransaccion([&] {
        gConexion().AgregarCampo(tabla, columna, true, tipo, true,
                                 defecto.isEmpty() ? std::nullopt : std::optional<QString>(defecto));
        if (!regla.isEmpty()) gConexion().Conexion()->Execute(regla);
        if (tabla.compare(QLatin1String("MA_CUENTAS"), Qt::CaseInsensitive) == 0) RecreaVistaCuentas();
    });
}

void GrabaReglaCampo(const QString& tablaSinRecortar, const QString& columna, const QString& regla,
                     const std::optional<QString>* leida) {
    const QString nombre = NombreTrigger(tablaSinRecortar, columna);
    EnUnaTransaccion([&] {
        if (leida && LeeTrigger(tablaSinRecortar, columna) != *leida)
            throw RowChangedError(QStringLiteral("frmMa_Equipos"));
        gConexion().Conexion()->Execute(
            QStringLiteral("IF EXISTS(SELECT * FROM dbo.sysobjects WHERE dbo.sysobjects.name = ") +
            TextoSQL(nombre) + QStringLiteral(" and dbo.sysobjects.xtype = 'tr')") + kCRLF +
            QStringLiteral("drop trigger [dbo].") + EntreCorchetes(nombre));
        if (!regla.isEmpty()) gConexion().Conexion()->Execute(regla);
    });
}

void RecreaVistaCuentas() {
    ado::RecordsetPtr rs =
        Abre(QStringLiteral("SELECT VIEW_DEFINITION From INFORMATION_SCHEMA.Views "
                            "WHERE TABLE_NAME = 'SS_MA_CUENTAS'"));
    if (rs->EOF_()) return;
    static const QRegularExpression cuentas(QStringLiteral("ma_cuentas"),
                                            QRegularExpression::CaseInsensitiveOption);
    // "SS_@admin_Ma_cuentas": the prefix resolves to nothing, so the view keeps its name.
    const QString definicion =
        Texto(*rs, "VIEW_DEFINITION").replace(cuentas, QStringLiteral("@admin_Ma_cuentas"));
    gConexion().CerrarRecordset(rs);
    // A refused definition must not lose the view.
    EnUnaTransaccion([&] {
        gConexion().EjecutarSQL(QStringLiteral("DROP VIEW SS_MA_CUENTAS"));
        gConexion().EjecutarSQL(definicion);
    });
}

QStringList LineasScriptBaja(const QString& T, const QStringList& restantes) {
    const QString C = restantes.join(QStringLiteral(", "));
    const int ultimo = static_cast<int>(restantes.size()) - 1;
    QStringList l{QStringLiteral("BEGIN TRANSACTION"),
                  QStringLiteral("GO"),
                  QStringLiteral("CREATE TABLE dbo.Tmp_") + T,
                  QStringLiteral("    ("),
                  QStringLiteral("    Codigo nvarchar(25) NOT NULL,"),
                  QStringLiteral("    Matricula nvarchar(20) NULL,"),
                  QStringLiteral("    Modelo nvarchar(50) NULL,"),
                  QStringLiteral("    Serie nvarchar(20) NULL,"),
                  QStringLiteral("    Descripcion nvarchar(150) NULL,"),
                  QStringLiteral("    Ubicacion nvarchar(150) NULL,"),
                  QStringLiteral("    Caracteristicas ntext NULL,")};
    for (int p = 7; p <= ultimo; ++p) {
        const QString fin = p == ultimo ? QString() : QStringLiteral(",");
        if (p == 7) {
            l << QStringLiteral("    Imagen image NULL") + fin;
            continue;
        }
        if (const auto doc = LeeDocumento(T, restantes[p])) {
            const QString tamano = doc->tamano.isEmpty() ? QString() : u'(' + doc->tamano + u')';
            l << QStringLiteral("    ") + restantes[p] + u' ' + doc->tipo + tamano + QStringLiteral(" NULL") +
                     fin;
        }
    }
    l << QStringLiteral("    ) ON [PRIMARY]") << QStringLiteral("     TEXTIMAGE_ON [PRIMARY]")
      << QStringLiteral("GO") << QStringLiteral("IF EXISTS(SELECT * FROM dbo.") + T + u')'
      << QStringLiteral("     EXEC('INSERT INTO dbo.Tmp_") + T + u'(' + C + u')'
      << QStringLiteral("        SELECT ") + C + QStringLiteral(" FROM dbo.") + T +
             QStringLiteral(" TABLOCKX')")
      << QStringLiteral("GO") << QStringLiteral("DROP TABLE dbo.") + T << QStringLiteral("GO")
      << QStringLiteral("EXECUTE sp_rename 'dbo.Tmp_") + T + QStringLiteral("', '") + T + u'\''
      << QStringLiteral("GO") << QStringLiteral("ALTER TABLE dbo.") + T + QStringLiteral(" ADD CONSTRAINT")
      << QStringLiteral("    PK_") + T + QStringLiteral(" PRIMARY KEY NONCLUSTERED ")
      << QStringLiteral("    (") << QStringLiteral("    Codigo") << QStringLiteral("    ) ON [PRIMARY]")
      << QStringLiteral("GO");
    const std::pair<QString, QString> indices[] = {{QString(), QStringLiteral("Matricula")},
                                                   {QStringLiteral("_1"), QStringLiteral("    Modelo")},
                                                   {QStringLiteral("_2"), QStringLiteral("    Serie")}};
    for (const auto& [sufijo, columna] : indices) {
        if (!sufijo.isEmpty()) l << QStringLiteral("GO");
        l << QStringLiteral("CREATE NONCLUSTERED INDEX IX_") + T + sufijo + QStringLiteral(" ON dbo.") + T
          << QStringLiteral("    (") << columna << QStringLiteral("    ) ON [PRIMARY]");
    }
    for (int p = 8; p <= ultimo; ++p)
        if (const auto trigger = LeeTrigger(T, restantes[p])) l << QStringLiteral("GO") << *trigger;
    l << QStringLiteral("GO") << QStringLiteral("COMMIT");
    return l;
}

QString NombreScriptBaja(const QTime& hora) {
    return QStringLiteral("ScriptMant%1%2%3.TXT").arg(hora.hour()).arg(hora.minute()).arg(hora.second());
}

QString CarpetaScripts() {
    const QString temp = qEnvironmentVariable("TEMP");
    return gUtil().NormalizaRuta(temp.trimmed().isEmpty() ? gEstacion().CarpetaTemporal() : temp);
}

void EscribeScript(const QString& ruta, const QStringList& lineas) {
    QString texto;
    for (const QString& linea : lineas) texto += linea + kCRLF;
    texto += kCRLF + kCRLF;  // the empty last line, then the end of the written line
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw VbError(75, QStringLiteral("Error de acceso a la ruta o el archivo"),
                      QStringLiteral("GeneraScriptBajaCampo"));
    archivo.write(TextoAAnsi(texto));
}

}  // namespace qz
