/*
 * Builds the SQL text that the program's table, search, report and set-up services run, and runs a
 * few reads of its own through ClsConexion. Most functions only join caller-given names, ready
 * literals and ready conditions into one statement. TextoSQL and LiteralN turn names into literals
 * where the catalogue and the system procedures take them as values. The report functions share
 * NombreReporte and DesdeReporte, so a TABLA.CAMPO field and the FROM with its joins come out
 * alike in the row query, the value conditions and the reads of type and leading blanks.
 * BlancosInicialesReporte, TipoCampoReporte, FechaServidor and AnchosTexto close the recordset
 * they open on their normal path, while EstructuraTabla hands its open recordset to the caller.
 */
#include "platform/services/TablasAlmacen.h"

#include "platform/services/ClsConexion.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/Textos.h"

namespace qz {
namespace {

// A Unicode text literal, as the system procedures take names.
QString LiteralN(const ClsConexion& cn, const QString& texto) {
    // The N goes before whatever literal TextoSQL makes for this connection, so the procedure
    // receives the name as a Unicode text.
    return QLatin1Char('N') + TextoSQL(cn, texto);
}

QString Top(int top) {
    // The trailing blank lets the column list follow at once, e.g. Top(5) + "A" gives "SELECT top
    // 5 A"; the number is written as given.
    return QStringLiteral("SELECT top ") + QString::number(top) + QLatin1Char(' ');
}
// The filter after a LIKE condition, and the filter alone.
QString YFiltro(const QString& filtro) {
    // A filter of blanks alone comes back unchanged, so it adds its blanks but no dangling AND;
    // "A=1" becomes " AND A=1".
    return filtro.trimmed().isEmpty() ? filtro : QStringLiteral(" AND ") + filtro;
}
QString DondeFiltro(const QString& filtro) {
    // Same rule as YFiltro, for a search with no LIKE before the filter.
    return filtro.trimmed().isEmpty() ? filtro : QStringLiteral(" WHERE ") + filtro;
}

// Names were checked as identifiers when the report definition was read.
QString NombreReporte(const QString& campo) {
    // Splits at the first dot and trims both sides: "CLIENTES . NOMBRE" gives [CLIENTES].[NOMBRE],
    // and "A.B.C" gives [A].[B.C].
    const int punto = campo.indexOf(QLatin1Char('.'));
    return QLatin1Char('[') + campo.left(punto).trimmed() + QStringLiteral("].[") +
           campo.mid(punto + 1).trimmed() + QLatin1Char(']');
}

QString DesdeReporte(const reporte::Definicion& d) {
    // Joins follow the definition's order, each kind chosen by its own flag, and the field pairs
    // of one join are ANDed in its ON.
    QString r = QStringLiteral(" FROM [") + d.tabla + QLatin1Char(']');
    for (const auto& u : d.uniones) {
        r += (u.izquierda ? QStringLiteral(" LEFT JOIN [") : QStringLiteral(" INNER JOIN [")) + u.tabla +
             QStringLiteral("] ON ");
        QStringList condiciones;
        for (const auto& p : u.campos)
            condiciones << NombreReporte(p.first) + QStringLiteral(" = ") + NombreReporte(p.second);
        r += condiciones.join(QStringLiteral(" AND "));
    }
    return r;
}

QString OrdenReporte(const reporte::Definicion& d, const SeleccionSQL& seleccion) {
    // A non-blank sort from the print wins outright; otherwise the definition's fields are used,
    // DESC added only where descending, and an empty list yields an empty text so the caller
    // writes no ORDER BY.
    if (!seleccion.OrderBy.trimmed().isEmpty()) return seleccion.OrderBy;
    QStringList r;
    for (const auto& o : d.orden)
        r << NombreReporte(o.campo) + (o.descendente ? QStringLiteral(" DESC") : QString());
    return r.join(QStringLiteral(", "));
}

}  // namespace

QString SentenciaDescripcion(const QString& tabla, const QString& columnaResultado,
                             const QString& columnaClave, const QString& literal, const QString& condicion) {
    // The multi-argument arg fills %1 to %4 in one pass, so a percent sign inside the literal is
    // not taken as another placeholder.
    QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4").arg(columnaResultado, tabla, columnaClave, literal);
    if (!condicion.trimmed().isEmpty()) sql += QStringLiteral(" AND ") + condicion;
    return sql;
}

QString SentenciaRegistro(const QString& tabla, const QString& condicion, const QString& columnaClave,
                          const QString& literal) {
    QString sql = SentenciaTabla(tabla);
    // The condition wins over the key and is trimmed first: "where A=1" gives "SELECT * FROM T
    // where A=1", and "A=1" gives "SELECT * FROM T WHERE A=1".
    const QString cond = condicion.trimmed();
    if (!cond.isEmpty())
        return sql + (cond.startsWith(QLatin1String("WHERE"), Qt::CaseInsensitive)
                          ? QStringLiteral(" ") + cond
                          : QStringLiteral(" WHERE ") + cond);
    // With neither a condition nor a key column the statement reads the whole table.
    if (!columnaClave.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + columnaClave + QStringLiteral(" = ") + literal;
    return sql;
}

QString SentenciaTabla(const QString& tabla) {
    return QStringLiteral("SELECT * FROM ") + tabla;
}

QString SentenciaBusquedaTabla(const QString& tabla, const QString& condicion) {
    // Only the table name is trimmed; the condition goes in as given.
    QString sql = SentenciaTabla(tabla.trimmed());
    if (!condicion.trimmed().isEmpty()) sql += QStringLiteral(" WHERE ") + condicion;
    return sql;
}

QString SentenciaBusquedaSelect(const QString& select, const QString& condicion) {
    if (condicion.trimmed().isEmpty()) return select;
    // Wrapping the SELECT as the derived table Q makes the condition name the SELECT's output
    // columns rather than its underlying tables.
    return QStringLiteral("SELECT * FROM (") + select + QStringLiteral(") Q WHERE ") + condicion;
}

QString SentenciaCodigos(const QString& tabla, const QString& descripcion, const QString& clave,
                         const QString& filtro) {
    // The filter follows after one blank exactly as given, so the caller supplies its own WHERE or
    // ORDER BY; an empty filter leaves just that blank.
    return QStringLiteral("select ") + descripcion + QLatin1Char(',') + clave + QStringLiteral(" from ") +
           tabla + QLatin1Char(' ') + filtro;
}

QString SentenciaLike(int top, const QString& columnas, const QString& tabla, FormaLike forma,
                      const QString& buscada, const QString& patron, const QString& filtro) {
    const QString desde = QStringLiteral(" FROM ") + tabla;
    // With no pattern the forms differ only in the blanks around the hint and the filter gets its
    // own WHERE.
    if (patron.isEmpty()) {
        const QString sugerencia = forma == FormaLike::General ? QStringLiteral(" with(nolock)  ")
                                                               : QStringLiteral("  with(nolock) ");
        return Top(top) + columnas + desde + sugerencia + DondeFiltro(filtro);
    }
    // With a pattern, e.g. top 5, columns A, table T, Maestro, column B, pattern 'x%' and no
    // filter: "SELECT top 5 A FROM T  with(nolock) WHERE B LIKE 'x%'".
    const QString sugerencia = forma == FormaLike::Maestro  ? QStringLiteral("  with(nolock) WHERE ")
                               : forma == FormaLike::Cuenta ? QStringLiteral("  with(nolock)   WHERE ")
                                                            : QStringLiteral(" with(nolock)    WHERE ");
    return Top(top) + columnas + desde + sugerencia + buscada + QStringLiteral(" LIKE ") + patron +
           YFiltro(filtro);
}

QString SentenciaLikeClientes(int top, const QString& columnas, const QString& tabla, const QString& buscada,
                              const QString& patron, const QString& filtro) {
    const QString desde = Top(top) + columnas + QStringLiteral(" FROM ") + tabla;
    if (patron.isEmpty()) return desde + QStringLiteral(" with(nolock)  ") + DondeFiltro(filtro);
    // The two LIKE tests sit in parentheses so the ANDed filter restricts both alternatives;
    // NUMERO_DOCUMENTO is a fixed column and receives the same pattern.
    return desde + QStringLiteral(" with(nolock)  WHERE (") + buscada + QStringLiteral(" LIKE ") + patron +
           QStringLiteral(" OR NUMERO_DOCUMENTO LIKE ") + patron + QStringLiteral(") ") + YFiltro(filtro);
}

QString SentenciaLikeTodas(int top, const QString& tabla) {
    // No column list is taken here, so the star follows Top's blank directly.
    return Top(top) + QStringLiteral("* FROM ") + tabla + QStringLiteral("  with(nolock) ");
}

QString SentenciaLikeArticulos(int top, const QString& columnas, const QString& tabla, bool conLista,
                               const QString& buscada, const QString& patron, bool contiene,
                               const QString& filtro) {
    // The price join comes after the hint, so the hint stays attached to the searched table; both
    // sides are matched on IdArticulo.
    const QString union_ = conLista ? QStringLiteral(" LEFT OUTER JOIN V_MA_Precios ON ") + tabla +
                                          QStringLiteral(".IdArticulo = V_MA_Precios.IdArticulo ")
                                    : QString();
    // contiene only picks the blanks after the hint; where the text may lie is set by the pattern
    // literal the caller builds.
    const QString sugerencia =
        !patron.isEmpty() && contiene ? QStringLiteral(" with(nolock)  ") : QStringLiteral("  with(nolock) ");
    const QString desde = Top(top) + columnas + QStringLiteral(" FROM ") + tabla + sugerencia + union_;
    if (patron.isEmpty())
        return desde + (filtro.trimmed().isEmpty() ? QString() : QStringLiteral(" where ")) + filtro;
    return desde + QStringLiteral(" WHERE ") + buscada + QStringLiteral(" LIKE ") + patron +
           QLatin1Char(' ') + YFiltro(filtro);
}

QString SentenciaLikeDestinatarios(const QString& patron, const QString& filtro) {
    // The three key columns are concatenated into one Id column; the table and columns are fixed,
    // only pattern and filter vary.
    const QString desde =
        QStringLiteral("SELECT  Nombre, Domicilio, Cliente + Codigo + Sucursal AS Id From ma_destinatarios ");
    if (patron.isEmpty()) return desde + DondeFiltro(filtro);
    return desde + QStringLiteral("WHERE Nombre LIKE ") + patron + QStringLiteral("  ") + YFiltro(filtro);
}

QString SentenciaExisteTabla(const ClsConexion& cn, const QString& tabla) {
    // The name is compared as a value, so the statement returns a row only when such a table
    // exists; no schema is named, so a table of that name in any schema matches.
    return QStringLiteral("SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_NAME = ") +
           TextoSQL(cn, tabla);
}

QString SentenciaExisteCampo(const ClsConexion& cn, const QString& tabla, const QString& campo) {
    return QStringLiteral("SELECT COLUMN_NAME FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = ") +
           TextoSQL(cn, tabla) + QStringLiteral(" AND COLUMN_NAME = ") + TextoSQL(cn, campo);
}

QString SentenciaEsquemaTablas() {
    // BASE TABLE is reported as TABLE; every other kind, such as VIEW, keeps the catalogue's own
    // word.
    return QStringLiteral(
        "SELECT TABLE_NAME, CASE WHEN TABLE_TYPE = 'BASE TABLE' THEN 'TABLE' ELSE TABLE_TYPE END AS "
        "TABLE_TYPE "
        "FROM INFORMATION_SCHEMA.TABLES");
}

QString SentenciaAgregaCampo(const QString& tabla, const QString& campo, const QString& tipo, bool nulos,
                             const std::optional<QString>& defecto) {
    // E.g. table T, column C, type "int", no nulls, default 0 gives "ALTER TABLE T ADD C int NOT
    // NULL DEFAULT 0"; the type is trimmed.
    QString sql =
        QStringLiteral("ALTER TABLE %1 ADD %2 %3 %4")
            .arg(tabla, campo, tipo.trimmed(), nulos ? QStringLiteral("NULL") : QStringLiteral("NOT NULL"));
    if (defecto) sql += QStringLiteral(" DEFAULT ") + *defecto;
    return sql;
}

QString SentenciaMaximo(const QString& tabla, const QString& columna, const QString& condicion) {
    // MAX over no selected rows still returns one row, holding NULL.
    QString sql = QStringLiteral("SELECT MAX(%1) FROM %2").arg(columna, tabla);
    if (!condicion.trimmed().isEmpty()) sql += QStringLiteral(" WHERE ") + condicion;
    return sql;
}

QString SentenciaInsert(const QString& tabla, const QStringList& columnas, const QStringList& literales) {
    // Columns and literals are paired by position, so both lists must have the same count and
    // order.
    return QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" ") + ValuesInsert(columnas, literales);
}

QString ValuesInsert(const QStringList& columnas, const QStringList& literales) {
    return QStringLiteral("(") + columnas.join(QLatin1Char(',')) + QStringLiteral(")") +
           QStringLiteral(" VALUES (") + literales.join(QLatin1Char(',')) + QStringLiteral(")");
}

QString SentenciaUpdate(const QString& tabla, const QStringList& pares, const QString& condicion) {
    // The condition is appended after one blank as given; an empty one leaves no WHERE, so the
    // UPDATE reaches every row.
    return QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET ") + pares.join(QLatin1Char(',')) +
           QStringLiteral(" ") + condicion;
}

QString SentenciaFilasReporte(const reporte::Definicion& d, const QStringList& campos,
                              const SeleccionSQL& seleccion) {
    QStringList columnas;
    // Fields are aliased by position, c0 for the first, so readers take columns by index even when
    // two tables share a field name.
    for (int i = 0; i < campos.size(); ++i)
        columnas << NombreReporte(campos[i]) + QStringLiteral(" AS c") + QString::number(i);
    // With no fields, "1 AS c0" keeps the SELECT valid and still returns one row per selected
    // record.
    if (columnas.isEmpty()) columnas << QStringLiteral("1 AS c0");
    QString sql = QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", ")) + DesdeReporte(d);
    if (!seleccion.Where.trimmed().isEmpty()) sql += QStringLiteral(" WHERE ") + seleccion.Where;
    const QString orden = OrdenReporte(d, seleccion);
    if (!orden.isEmpty()) sql += QStringLiteral(" ORDER BY ") + orden;
    return sql;
}

// The embedded check comes first, so a connection that is embedded is treated as embedded whatever
// EsOracle says.
MotorReporte MotorDeReporte(const ClsConexion& cn) {
    if (cn.EsEmbebida()) return MotorReporte::Embebido;
    return cn.EsOracle() ? MotorReporte::Oracle : MotorReporte::SqlServer;
}

namespace {

QString EnLista(const QString& nombre, const QStringList& valores) {
    // E.g. "[T].[F]" with "1","2" gives "[T].[F] IN (1,2)".
    return nombre + QStringLiteral(" IN (") + valores.join(QLatin1Char(',')) + QLatin1Char(')');
}

// Any of the parts, or no row when there is none.
QString AlgunaDe(const QStringList& partes) {
    // An empty list becomes the always-false (1 = 0), so callers can AND the result without
    // checking, and the parentheses keep the ORs from mixing with surrounding ANDs.
    if (partes.isEmpty()) return QStringLiteral("(1 = 0)");
    return QLatin1Char('(') + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// `textos` compared as `comparado` (the field's name made into an
// expression), or the field one of `numeros`, or null.
QString CondicionReporte(const QString& nombre, const QString& comparado, const QStringList& textos,
                         const QStringList& numeros, bool nulos) {
    QStringList partes;
    // Only the text list goes through `comparado`; numbers and the null test use the bare field.
    if (!textos.isEmpty()) partes << EnLista(comparado, textos);
    if (!numeros.isEmpty()) partes << EnLista(nombre, numeros);
    if (nulos) partes << nombre + QStringLiteral(" IS NULL");
    return AlgunaDe(partes);
}

}  // namespace

QString CondicionValoresReporte(const QString& campo, const QStringList& textos, const QStringList& numeros,
                                bool nulos) {
    const QString nombre = NombreReporte(campo);
    // E.g. field T.F, text 'A', number 3, nulos: "(UPPER(LTRIM(RTRIM([T].[F]))) IN ('A') OR
    // [T].[F] IN (3) OR [T].[F] IS NULL)".
    return CondicionReporte(nombre, QStringLiteral("UPPER(LTRIM(RTRIM(") + nombre + QStringLiteral(")))"),
                            textos, numeros, nulos);
}

QString CondicionFormasReporte(const QString& campo, const QStringList& formas, const QStringList& numeros,
                               bool nulos) {
    const QString nombre = NombreReporte(campo);
    // Only the text side carries the collation; numbers and the null test stay on the bare field.
    return CondicionReporte(nombre, nombre + QStringLiteral(" COLLATE QZ"), formas, numeros, nulos);
}

QString CondicionFormasServidor(const QString& campo, const QStringList& formas, bool nulos) {
    const QString nombre = NombreReporte(campo);
    // No number list here, so only the forms and the null test can match.
    return CondicionReporte(nombre, nombre, formas, {}, nulos);
}

QString CondicionRangosReporte(const QString& campo, const std::vector<std::pair<QString, QString>>& rangos,
                               const QStringList& textos, bool vacio, bool nulos) {
    const QString nombre = NombreReporte(campo);
    QStringList partes;
    if (!rangos.empty()) {
        QStringList enRango;
        // Each range becomes "[T].[F] >= 'A' AND [T].[F] < 'C'", or just "[T].[F] < 'C'" when its
        // first literal is empty; the ranges are then ORed.
        for (const auto& [desde, hasta] : rangos)
            enRango << (desde.isEmpty() ? QString()
                                        : nombre + QStringLiteral(" >= ") + desde + QStringLiteral(" AND ")) +
                           nombre + QStringLiteral(" < ") + hasta;
        QStringList valores;
        // This text test uses TRIM where CondicionValoresReporte uses LTRIM(RTRIM.
        if (!textos.isEmpty())
            valores << EnLista(QStringLiteral("UPPER(TRIM(") + nombre + QStringLiteral("))"), textos);
        // Oracle holds an empty text as a null; the embedded engine as itself.
        if (vacio)
            valores << QStringLiteral("LTRIM(") + nombre + QStringLiteral(") IS NULL OR LTRIM(") + nombre +
                           QStringLiteral(") = ''");
        // The ranges narrow the read and the value list decides each row; with no texts and no
        // `vacio` the list is (1 = 0), so the range part selects nothing.
        partes << QStringLiteral("((") + enRango.join(QStringLiteral(") OR (")) + QStringLiteral(")) AND ") +
                      AlgunaDe(valores);
    }
    // Null goes in as its own alternative because a null field fails every range comparison.
    if (nulos) partes << nombre + QStringLiteral(" IS NULL");
    return AlgunaDe(partes);
}

QString CondicionNumerosReporte(const QString& campo, const QStringList& numeros, bool nulos) {
    const QString nombre = NombreReporte(campo);
    // Only numbers and null, so with neither the result is (1 = 0).
    return CondicionReporte(nombre, nombre, {}, numeros, nulos);
}

std::vector<int> BlancosInicialesReporte(ClsConexion& cn, MotorReporte motor, const reporte::Definicion& d,
                                         const QString& campo, const QString& condicion) {
    const QString nombre = NombreReporte(campo);
    // Texts of control characters (and on the embedded engine numbers) sort
    // there too and count no blank; Oracle's texts of blanks alone count none.
    const QString largo = motor == MotorReporte::Oracle ? QStringLiteral("LENGTH(") : QStringLiteral("LEN(");
    const QString comparado =
        motor == MotorReporte::Embebido ? nombre + QStringLiteral(" COLLATE QZ") : nombre;
    // Leading blanks are counted as length minus length after LTRIM: '  ab' gives 4 - 2 = 2;
    // DISTINCT keeps each count once.
    QString sql = QStringLiteral("SELECT DISTINCT ") + largo + nombre + QStringLiteral(") - ") + largo +
                  QStringLiteral("LTRIM(") + nombre + QStringLiteral(")) AS c0") + DesdeReporte(d) +
                  QStringLiteral(" WHERE ");
    // The caller's condition is ANDed before the "< '!'" test, which limits the read to texts
    // sorting before '!'.
    if (!condicion.isEmpty()) sql += condicion + QStringLiteral(" AND ");
    sql += comparado + QStringLiteral(" < '!'");
    ado::RecordsetPtr rs;
    cn.AbrirRecordsetSQL(sql, rs);
    std::vector<int> r;
    for (; !rs->EOF_(); rs->MoveNext())
        if (!rs->Fields(0).Value().isNull()) r.push_back(rs->Fields(0).Value().toInt());
    cn.CerrarRecordset(rs);
    return r;
}

int TipoCampoReporte(ClsConexion& cn, const reporte::Definicion& d, const QString& campo) {
    ado::RecordsetPtr rs;
    // "WHERE 1 = 0" returns no rows yet the recordset still describes column 0, whose type is
    // read.
    cn.AbrirRecordsetSQL(QStringLiteral("SELECT ") + NombreReporte(campo) + QStringLiteral(" AS c0") +
                             DesdeReporte(d) + QStringLiteral(" WHERE 1 = 0"),
                         rs);
    const int tipo = rs->Column(0).Type;
    cn.CerrarRecordset(rs);
    return tipo;
}

QString SentenciaRegistroSinEspera(const QString& tabla, const QString& condicion) {
    // WHERE found anywhere in the condition counts, unlike SentenciaRegistro, which looks only at
    // its start.
    const bool conWhere = condicion.contains(QLatin1String("WHERE"), Qt::CaseInsensitive);
    return SentenciaTabla(tabla) + QStringLiteral(" with(nolock)  ") +
           (conWhere ? QStringLiteral(" ") : QStringLiteral(" WHERE ")) + condicion;
}

QString SentenciaClaveSinEspera(const QString& tabla, const QString& columna, const QString& literal,
                                bool recortada) {
    const QString cabeza = SentenciaTabla(tabla) + QStringLiteral("  with(nolock)  WHERE ");
    if (recortada)
        return cabeza + QStringLiteral("LTRIM(RTRIM(") + columna + QStringLiteral(")) =") + literal;
    return cabeza + columna + QStringLiteral(" = ") + literal;
}

QVariant FechaServidor(ClsConexion& cn) {
    ado::RecordsetPtr rs;
    // Opened forward-only and read-only; an empty result gives an invalid QVariant rather than a
    // failure.
    cn.AbrirRecordsetSQL(QStringLiteral("select getDate() as fecha"), rs, nullptr, ado::adOpenForwardOnly,
                         ado::adLockReadOnly, -1, true);
    const QVariant fecha = rs->EOF_() ? QVariant() : rs->Fields(QStringLiteral("Fecha")).Value();
    cn.CerrarRecordset(rs);
    return fecha;
}

// setupadmin has always carried two blanks.
QString SentenciaRolServidor(const ClsConexion& cn, const QString& login, const QString& rol) {
    // The role is written bare after the login's Unicode literal.
    const QString blancos = rol == QLatin1String("setupadmin") ? QStringLiteral("  ") : QStringLiteral(" ");
    return QStringLiteral("EXEC sp_addsrvrolemember ") + LiteralN(cn, login) + QLatin1Char(',') + blancos +
           rol;
}

QString SentenciaAccesoBase(const ClsConexion& cn, const QString& login) {
    // The login is given both as the login name and as its name in the database.
    return QStringLiteral("EXEC sp_grantdbaccess @loginame = ") + TextoSQL(cn, login) +
           QStringLiteral(" , @name_in_db =") + TextoSQL(cn, login);
}

QString SentenciaRolBase(const ClsConexion& cn, const QString& login, const QString& rol) {
    // The role comes first and the member second, as sp_addrolemember takes them.
    return QStringLiteral("EXEC sp_addrolemember ") + LiteralN(cn, rol) + QStringLiteral(", ") +
           LiteralN(cn, login);
}

QString SentenciaAltaLogin(const ClsConexion& cn, const QString& login, const QString& password,
                           const QString& base, const QString& idioma) {
    const QString sql = QStringLiteral("EXEC  sp_addlogin ") + LiteralN(cn, login) + QStringLiteral(", ") +
                        TextoSQL(cn, password) + QStringLiteral(", ") + TextoSQL(cn, base);
    // The language is added as a fourth argument only when given.
    return idioma.isEmpty() ? sql : sql + QLatin1Char(',') + TextoSQL(cn, idioma);
}

QString SentenciaUsuarioOracle(const QString& login, const QString& password, const QStringList& roles,
                               const QStringList& objetos) {
    // Lines are joined with kCrLf and one more follows the last, so each statement ends its own
    // line.
    QStringList lineas = {
        QStringLiteral("CREATE USER ") + login + QStringLiteral(" IDENTIFIED BY \"") + password +
            QLatin1Char('"'),
        QStringLiteral(" DEFAULT TABLESPACE USERS"),
        QStringLiteral(" TEMPORARY TABLESPACE TEMP"),
        QStringLiteral(" PROFILE Default"),
        QStringLiteral(" ACCOUNT UNLOCK"),
    };
    for (const QString& rol : roles)
        lineas << QStringLiteral(" GRANT ") + rol + QStringLiteral(" TO ") + login +
                      QStringLiteral(" WITH ADMIN OPTION");
    // The default roles are DBA and CONNECT whatever `roles` holds, and each listed role is
    // granted WITH ADMIN OPTION.
    lineas << QStringLiteral(" ALTER USER ") + login + QStringLiteral(" DEFAULT ROLE DBA,\"CONNECT\"");
    lineas << QStringLiteral(" GRANT UNLIMITED TABLESPACE TO ") + login +
                  QStringLiteral(" WITH ADMIN OPTION");
    for (const QString& objeto : objetos)
        lineas << QStringLiteral(" GRANT EXECUTE ON ") + objeto + QStringLiteral(" TO ") + login +
                      QStringLiteral(" WITH GRANT OPTION");
    return lineas.join(kCrLf) + kCrLf;
}

// The first three lines end in an extra carriage return.
QString CabezaCreacionBase(const QString& base) {
    // GO ends the batch, so USE runs only after the database exists.
    return QStringLiteral("Create Database ") + base + QStringLiteral(" COLLATE Latin1_General_CI_AI \r") +
           kCrLf + QStringLiteral("GO\r") + kCrLf + QStringLiteral("USE ") + base + QLatin1Char('\r') + kCrLf;
}

ado::RecordsetPtr EstructuraTabla(ClsConexion& cn, const QString& tabla) {
    ado::RecordsetPtr rs;
    // "WHERE 1=0" returns the columns with no rows; the caller must close the recordset.
    cn.AbrirRecordsetSQL(SentenciaTabla(tabla) + QStringLiteral(" WHERE 1=0"), rs);
    return rs;
}

QHash<QString, long> AnchosTexto(ClsConexion& cn, const QString& tabla) {
    // Sizes of zero or above this limit are left out, so long texts get no entry.
    constexpr long kTextoLargo = 32767;
    QHash<QString, long> anchos;
    try {
        ado::RecordsetPtr rs = EstructuraTabla(cn, tabla);
        for (int i = 0; i < rs->FieldCount(); ++i) {
            const ado::ColumnInfo& c = rs->Column(i);
            if (ClsConexion::EsTexto(c.Type) && c.DefinedSize > 0 && c.DefinedSize <= kTextoLargo)
                anchos.insert(c.Name.toUpper(), c.DefinedSize);
        }
        cn.CerrarRecordset(rs);
    } catch (...) {
        // Any failure clears entries already gathered, so the caller gets an empty map rather than
        // a partial one.
        anchos.clear();
    }
    return anchos;
}

}  // namespace qz
