/*
 * Saves user-defined fields on the database: a new column with its default, an optional validation
 * trigger whose text TextoTrigger builds, and, for MA_CUENTAS, a rebuilt SS_MA_CUENTAS view. Where
 * the engine allows it, GrabaCampoNuevo runs column, trigger and view in one transaction.
 * Otherwise GrabaCampoPorPasos goes step by step and records in the caller's sinTerminar what a
 * failed try left standing, so the next save of the same field resumes from there. GrabaReglaCampo
 * replaces a field's trigger and can refuse when it changed since it was read. LineasScriptBaja
 * writes the script that rebuilds the table with only the remaining columns.
 */
#include "equipment/CamposUsuarioAlmacen.h"

#include <QRegularExpression>

#include "platform/services/ClsConexion.h"
#include "platform/services/LecturaSQL.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/Textos.h"

namespace qz {
namespace {

// A name inside [ ] as the server reads it.
QString EntreCorchetes(const QString& nombre) {
    // Each ']' is doubled so the name stays one bracketed identifier: a]b gives [a]]b].
    return u'[' + QString(nombre).replace(u']', QStringLiteral("]]")) + u']';
}

bool EsTablaCuentas(const QString& tabla) {
    return tabla.compare(QLatin1String("MA_CUENTAS"), Qt::CaseInsensitive) == 0;
}

void AgregaColumna(ClsConexion& cn, const QString& tabla, const QString& columna, const QString& tipo,
                   const QString& defecto) {
    // An empty default passes no default at all rather than an empty one.
    cn.AgregarCampo(tabla, columna, true, tipo, true,
                    defecto.isEmpty() ? std::nullopt : std::optional<QString>(defecto));
}

// Tables and columns are compared with EsIgual, and type and default exactly; the rule is left
// out, so a retry with another rule still counts as the same field.
bool MismoCampo(const CampoSinTerminar& a, const CampoSinTerminar& b) {
    return EsIgual(a.tabla, b.tabla) && EsIgual(a.columna, b.columna) && a.tipo == b.tipo &&
           a.defecto == b.defecto;
}

// What stands of a field whose save stopped after its column, ahead of the
// engine's refusal: `enLaRegla` when the rule asked for (`pedida`; none: the
// one standing taken off) was refused, else the view.
QString LoQueQuedo(const CampoSinTerminar& campo, bool enLaRegla, const QString& pedida) {
    // Each text tells what the failed save left on the database and ends by saying that a new save
    // finishes it; GrabaCampoPorPasos appends the engine's own message after it.
    QString texto = QStringLiteral("Se creó el campo %1 en %2").arg(campo.columna, campo.tabla);
    if (!enLaRegla)
        texto += (campo.regla.isEmpty() ? QString() : QStringLiteral(" con su regla de validación")) +
                 QStringLiteral(", pero no se pudo rehacer la vista SS_MA_CUENTAS.");
    else if (campo.regla.isEmpty())
        texto += QStringLiteral(" sin su regla de validación: la base de datos la rechazó.");
    else if (pedida.isEmpty())
        texto += QStringLiteral(" con su regla de validación: la base de datos no la quitó.");
    else
        texto += QStringLiteral(" con su regla de validación anterior: la base de datos rechazó la nueva.");
    return texto + QStringLiteral(" Al grabar de nuevo se completa el campo ya creado.\r\n");
}

}  // namespace

QString TextoTrigger(const ClsConexion& cn, const QString& tabla, const QString& columna, const QString& tipo,
                     const QString& operador, const QString& valor, const QString& mensaje) {
    // A value that does not fit the column type stops the build with a type-mismatch error before
    // any SQL is written.
    const QString error = ErrorValorRegla(tipo, valor);
    if (!error.isEmpty()) throw VbError(kErrTypeMismatch, error, QStringLiteral("frmMa_Equipos"));
    // A number column's value is a number literal: nothing typed there becomes part of the condition.
    const QString literal = EsTipoNumerico(tipo) ? NumeroSQL(cn, valor) : TextoSQL(cn, valor);
    const QString nombre = NombreTrigger(tabla, columna);
    // The four lines are joined by CR LF. For a number column with operador ">" and valor "5" the
    // condition reads " IF NOT (SELECT columna from Inserted )> 5", so a row that fails it raises
    // the message at severity 16.
    return QStringList{QStringLiteral(" CREATE TRIGGER ") + nombre + QStringLiteral(" ON [") + tabla + u']',
                       QStringLiteral(" FOR INSERT, UPDATE AS "),
                       QStringLiteral(" IF NOT (SELECT ") + columna + QStringLiteral(" from Inserted )") +
                           operador + u' ' + literal,
                       QStringLiteral(" RAISERROR (") + TextoSQL(cn, mensaje) + QStringLiteral(",16,1)")}
        .join(kCrLf);
}

// The designer's statements take effect together: a failure (or a killed
// program) must not leave a column without its rule, or a rule dropped and
// none written. SQL Server and SQLite keep DDL in a transaction; where the
// engine commits each schema statement, a new field goes by steps instead.
template <class Fn>
void CamposUsuarioAlmacen::EnUnaTransaccion(Fn&& fn) {
    const ado::ConnectionPtr conexion = conexion_.Conexion();
    if (!conexion) throw ObjectNotSetError(QStringLiteral("frmMa_Equipos"));
    // Commit is reached only when fn returns; an exception from fn leaves the guard uncommitted
    // and goes on to the caller.
    ado::TransactionGuard transaccion(*conexion);
    fn();
    transaccion.Commit();
}

std::optional<DocumentoCampo> CamposUsuarioAlmacen::LeeDocumento(const QString& tabla,
                                                                 const QString& columna) {
    ado::RecordsetPtr rs =
        AbreLectura(conexion_, QStringLiteral("select * from qz_documentador where table_name = ") +
                                   TextoSQL(conexion_, tabla) + QStringLiteral(" and column_name= ") +
                                   TextoSQL(conexion_, columna));
    std::optional<DocumentoCampo> doc;
    // Only the first matching row is read; no row gives an empty optional, and LineasScriptBaja
    // then leaves that column out of the rebuilt table.
    if (!rs->EOF_())
        doc = DocumentoCampo{rs->Fields(QStringLiteral("COLUMN_NAME")).Text(),
                             rs->Fields(QStringLiteral("DATA_TYPE")).Text(),
                             rs->Fields(QStringLiteral("character_octet_length")).Text(),
                             rs->Fields(QStringLiteral("column_default")).Text()};
    conexion_.CerrarRecordset(rs);
    return doc;
}

std::optional<QString> CamposUsuarioAlmacen::LeeTrigger(const QString& tabla, const QString& columna) {
    ado::RecordsetPtr rs = AbreLectura(
        conexion_, QStringLiteral("SELECT sysobjects.id, sysobjects.name, syscomments.text "
                                  "FROM sysobjects INNER JOIN syscomments ON sysobjects.id = syscomments.id "
                                  "WHERE sysobjects.xtype = 'tr' and sysobjects.name = ") +
                       TextoSQL(conexion_, NombreTrigger(tabla, columna)));
    std::optional<QString> texto;
    // Only the first syscomments row is read; no trigger of that name gives an empty optional,
    // which is the value GrabaReglaCampo compares against what the caller read.
    if (!rs->EOF_()) texto = rs->Fields(QStringLiteral("text")).Text();
    conexion_.CerrarRecordset(rs);
    return texto;
}

void CamposUsuarioAlmacen::GrabaCampoNuevo(const QString& tabla, const QString& columna, const QString& tipo,
                                           const QString& defecto, const QString& regla,
                                           std::optional<CampoSinTerminar>& sinTerminar) {
    const ado::ConnectionPtr conexion = conexion_.Conexion();
    // A null connection falls through to EnUnaTransaccion, which throws; the step path is taken
    // only when the engine commits each schema statement.
    if (conexion && conexion->SchemaStatementsCommit()) {
        GrabaCampoPorPasos({tabla, columna, tipo, defecto, {}}, regla, sinTerminar);
        return;
    }
    // Column, rule and view stand or fall together here, so this path never sets sinTerminar.
    EnUnaTransaccion([&] {
        AgregaColumna(conexion_, tabla, columna, tipo, defecto);
        if (!regla.isEmpty()) conexion_.Conexion()->Execute(regla);
        if (EsTablaCuentas(tabla)) RecreaVistaCuentas();
    });
}

// The rule cannot run before its column, which it names (SQL Server refuses
// it; Oracle keeps it uncompiled, refusing every write to the table until the
// column comes): the column stands first, and a refusal after it is told with
// what stands.
void CamposUsuarioAlmacen::GrabaCampoPorPasos(CampoSinTerminar campo, const QString& regla,
                                              std::optional<CampoSinTerminar>& sinTerminar) {
    // When the same unfinished field is retried, its column already stands, so it is not added
    // again and the rule it kept becomes the starting point.
    const bool sigue = sinTerminar && MismoCampo(*sinTerminar, campo);
    if (sigue)
        campo.regla = sinTerminar->regla;
    else
        AgregaColumna(conexion_, campo.tabla, campo.columna, campo.tipo, campo.defecto);
    // Saved again without a rule, the one the last try left standing is taken
    // off: the field ends as the user asked, or the box says the rule stands.
    const bool reglaNueva = regla != campo.regla;
    // enLaRegla tells LoQueQuedo whether the failure came from the rule step or from the view step
    // that follows it.
    bool enLaRegla = reglaNueva;
    try {
        if (reglaNueva) {
            // An empty rule asked for while one still stands means the old trigger is dropped.
            if (regla.isEmpty())
                BorraTrigger(campo.tabla, campo.columna);
            else
                conexion_.Conexion()->Execute(regla);
            // campo.regla is updated only after the statement succeeds, so a failure records the
            // rule that really stands.
            campo.regla = regla;
        }
        enLaRegla = false;
        if (EsTablaCuentas(campo.tabla)) RecreaVistaCuentas();
    } catch (const VbError& e) {
        // For example, a first save whose rule is refused leaves sinTerminar holding the column
        // with an empty rule, and the message says the field stands without its rule; saving again
        // with the same rule then runs only that rule.
        sinTerminar = campo;
        throw VbError(e.Number, LoQueQuedo(campo, enLaRegla, regla) + e.Description.trimmed(), e.Source,
                      e.NativeError);
    }
    // A retry that finishes clears the record; a failure has already stored it above for the next
    // try.
    if (sigue) sinTerminar.reset();
}

void CamposUsuarioAlmacen::GrabaReglaCampo(const QString& tablaSinRecortar, const QString& columna,
                                           const QString& regla, const std::optional<QString>* leida) {
    EnUnaTransaccion([&] {
        // When the caller passes what it read, a trigger changed or created in the meantime aborts
        // the save before anything is dropped.
        if (leida && LeeTrigger(tablaSinRecortar, columna) != *leida)
            throw RowChangedError(QStringLiteral("frmMa_Equipos"));
        // The drop and the new create share one transaction, so a refused new rule does not lose
        // the old one.
        BorraTrigger(tablaSinRecortar, columna);
        if (!regla.isEmpty()) conexion_.Conexion()->Execute(regla);
    });
}

void CamposUsuarioAlmacen::BorraTrigger(const QString& tabla, const QString& columna) {
    const QString nombre = NombreTrigger(tabla, columna);
    // IF EXISTS turns the drop for a field without a trigger into a no-op instead of an error.
    conexion_.Conexion()->Execute(
        QStringLiteral("IF EXISTS(SELECT * FROM dbo.sysobjects WHERE dbo.sysobjects.name = ") +
        TextoSQL(conexion_, nombre) + QStringLiteral(" and dbo.sysobjects.xtype = 'tr')") + kCrLf +
        QStringLiteral("drop trigger [dbo].") + EntreCorchetes(nombre));
}

void CamposUsuarioAlmacen::RecreaVistaCuentas() {
    ado::RecordsetPtr rs =
        AbreLectura(conexion_, QStringLiteral("SELECT VIEW_DEFINITION From INFORMATION_SCHEMA.Views "
                                              "WHERE TABLE_NAME = 'SS_MA_CUENTAS'"));
    if (rs->EOF_()) return;
    static const QRegularExpression cuentas(QStringLiteral("ma_cuentas"),
                                            QRegularExpression::CaseInsensitiveOption);
    // "SS_@admin_Ma_cuentas": the prefix resolves to nothing, so the view keeps its name.
    const QString definicion = rs->Fields(QStringLiteral("VIEW_DEFINITION"))
                                   .Text()
                                   .replace(cuentas, QStringLiteral("@admin_Ma_cuentas"));
    // The reading is closed before the view is dropped in the transaction below.
    conexion_.CerrarRecordset(rs);
    // A refused definition must not lose the view.
    EnUnaTransaccion([&] {
        // The saved definition runs again right after the drop, so the view is compiled against
        // the table as it now stands.
        conexion_.EjecutarSQL(QStringLiteral("DROP VIEW SS_MA_CUENTAS"));
        conexion_.EjecutarSQL(definicion);
    });
}

// Builds the script that rebuilds T with only the names in restantes: a Tmp_ copy is created and
// filled from T, T is dropped and the copy renamed, then the key, three indexes and the remaining
// triggers follow.
QStringList CamposUsuarioAlmacen::LineasScriptBaja(const QString& T, const QStringList& restantes) {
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
    // Positions 0 to 6 are the fixed columns written above and position 7 is the image column;
    // from 8 on, type and size come from the documentation table. With ten names ultimo is 9, so 7
    // and 8 end with a comma and 9 does not.
    for (int p = 7; p <= ultimo; ++p) {
        const QString fin = p == ultimo ? QString() : QStringLiteral(",");
        if (p == 7) {
            l << QStringLiteral("    Imagen image NULL") + fin;
            continue;
        }
        if (const auto doc = LeeDocumento(T, restantes[p])) {
            // An empty octet length writes the type with no size.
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
    // The first index has no suffix and needs no GO before it, because the previous line already
    // is one.
    const std::pair<QString, QString> indices[] = {{QString(), QStringLiteral("Matricula")},
                                                   {QStringLiteral("_1"), QStringLiteral("    Modelo")},
                                                   {QStringLiteral("_2"), QStringLiteral("    Serie")}};
    for (const auto& [sufijo, columna] : indices) {
        if (!sufijo.isEmpty()) l << QStringLiteral("GO");
        l << QStringLiteral("CREATE NONCLUSTERED INDEX IX_") + T + sufijo + QStringLiteral(" ON dbo.") + T
          << QStringLiteral("    (") << columna << QStringLiteral("    ) ON [PRIMARY]");
    }
    // Triggers are read only from position 8 on, the user columns, and each is written after its
    // own GO.
    for (int p = 8; p <= ultimo; ++p)
        if (const auto trigger = LeeTrigger(T, restantes[p])) l << QStringLiteral("GO") << *trigger;
    l << QStringLiteral("GO") << QStringLiteral("COMMIT");
    return l;
}

}  // namespace qz
