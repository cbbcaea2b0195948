#pragma once
// The store of any table a caller names: the shared components' look-ups (a
// column by key, a row by key or condition, the largest value of a column,
// the catalogue, a table's columns), the code tables' and LIKE searches, the
// generic INSERT and UPDATE of a list of pairs, a report's query, the
// server's date and the server set-up. Table and column names come from the
// program's own callers, as written there (the components keep checking those
// they check); every value arrives as a literal made by LiteralesSQL.h.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

#include "platform/data/Ado.h"
#include "platform/services/ReporteDefinicion.h"
#include "platform/services/SeleccionRegistros.h"

namespace qz {

class ClsConexion;

// One column of the row whose key column holds `literal`, `condicion` (ready
// SQL, may be empty) added with AND.
QString SentenciaDescripcion(const QString& tabla, const QString& columnaResultado,
                             const QString& columnaClave, const QString& literal, const QString& condicion);
// Every row of the table, or those `condicion` selects (ready SQL, with or
// without its WHERE), or else those whose key column holds `literal` (no key
// column: the whole table).
QString SentenciaRegistro(const QString& tabla, const QString& condicion, const QString& columnaClave,
                          const QString& literal);
// The whole table.
QString SentenciaTabla(const QString& tabla);
// The search list: a table, or a SELECT taken as a sub-query when a condition narrows it.
QString SentenciaBusquedaTabla(const QString& tabla, const QString& condicion);
QString SentenciaBusquedaSelect(const QString& select, const QString& condicion);
// The description and key columns of a code table, `filtro` (ready SQL) after it.
QString SentenciaCodigos(const QString& tabla, const QString& descripcion, const QString& clave,
                         const QString& filtro);
// The LIKE searches: the first `top` rows of `columnas`, those whose searched
// column matches `patron` (a ready text literal; empty when nothing was typed:
// every row) and meet `filtro` (ready SQL, may be empty). Each search keeps
// the blanks its text has always had.
enum class FormaLike {
    Maestro,  // a master of fixed name (suppliers, contacts, e-mail events)
    Cuenta,   // accounts, streets and places
    General,  // any other table
};
QString SentenciaLike(int top, const QString& columnas, const QString& tabla, FormaLike forma,
                      const QString& buscada, const QString& patron, const QString& filtro);
// Customers: the searched column or the document number matches.
QString SentenciaLikeClientes(int top, const QString& columnas, const QString& tabla, const QString& buscada,
                              const QString& patron, const QString& filtro);
// Every column of the table, no condition.
QString SentenciaLikeTodas(int top, const QString& tabla);
// Articles, with the price list joined when `conLista`; `contiene`: the text
// may lie anywhere in the column (else it starts it).
QString SentenciaLikeArticulos(int top, const QString& columnas, const QString& tabla, bool conLista,
                               const QString& buscada, const QString& patron, bool contiene,
                               const QString& filtro);
// Addressees by name, their key (account, code, branch) as "Id".
QString SentenciaLikeDestinatarios(const QString& patron, const QString& filtro);

// The catalogue: whether a table, a table's column exists (the names as
// literals of the connection given); every table with its kind.
QString SentenciaExisteTabla(const ClsConexion& cn, const QString& tabla);
QString SentenciaExisteCampo(const ClsConexion& cn, const QString& tabla, const QString& campo);
QString SentenciaEsquemaTablas();
// Adds a column (names and type already checked); `defecto` is a ready literal.
QString SentenciaAgregaCampo(const QString& tabla, const QString& campo, const QString& tipo, bool nulos,
                             const std::optional<QString>& defecto);
// The largest value of a column, among the rows `condicion` (ready SQL) selects when given.
QString SentenciaMaximo(const QString& tabla, const QString& columna, const QString& condicion = QString());
// INSERT of the columns with their ready literals; UPDATE of "column = literal"
// pairs with a condition that already holds its WHERE.
QString SentenciaInsert(const QString& tabla, const QStringList& columnas, const QStringList& literales);
QString ValuesInsert(const QStringList& columnas, const QStringList& literales);
QString SentenciaUpdate(const QString& tabla, const QStringList& pares, const QString& condicion);
// A report's query: the fields (TABLA.CAMPO) as c0, c1... over the definition's
// tables and joins, with the print's record selection (its sort, else the definition's).
QString SentenciaFilasReporte(const reporte::Definicion& d, const QStringList& campos,
                              const SeleccionSQL& seleccion);

// The engines a report's link read is written for.
enum class MotorReporte { Embebido, SqlServer, Oracle };
MotorReporte MotorDeReporte(const ClsConexion& cn);

// A report field (TABLA.CAMPO) whose text, without the blanks at its ends and
// upper-cased, is one of the ready text literals, or that equals one of the
// ready number literals, or null when `nulos`: a condition for a report's
// record selection. No index serves it.
QString CondicionValoresReporte(const QString& campo, const QStringList& textos, const QStringList& numeros,
                                bool nulos);
// The same on the embedded engine, served by the field's index: the field
// equal, as its collation QZ compares (any case, trailing blanks aside), to
// one of the ready text literals (every form, leading blanks included, that a
// linked text may take), or to one of the number literals, or null.
QString CondicionFormasReporte(const QString& campo, const QStringList& formas, const QStringList& numeros,
                               bool nulos);
// The same on SQL Server, served by the field's index: the field equal, as the
// database's collation compares (its creation script's is case-insensitive,
// and '=' leaves trailing blanks aside), to one of the forms, or null.
QString CondicionFormasServidor(const QString& campo, const QStringList& formas, bool nulos);
// On Oracle, which compares texts as they are: the field within one of the
// ranges (pairs of ready text literals, from the first included to the second
// excluded; no first: from the start), each a range of its index, and its text
// without the blanks at its ends and upper-cased one of the ready text
// literals (`vacio`: also a text of blanks alone), or null.
QString CondicionRangosReporte(const QString& campo, const std::vector<std::pair<QString, QString>>& rangos,
                               const QStringList& textos, bool vacio, bool nulos);
// A numeric field equal to one of the ready number literals, or null; none
// and no null: no row.
QString CondicionNumerosReporte(const QString& campo, const QStringList& numeros, bool nulos);
// How many leading blanks the report field's texts that begin with a blank
// have, each count once, among the rows of the definition's tables that
// `condicion` (ready SQL, may be empty) selects: read through the field's
// index (every text that begins with a blank sorts before '!', in the
// collation QZ, in SQL Server's and in Oracle's binary order), other texts
// read as none.
std::vector<int> BlancosInicialesReporte(ClsConexion& cn, MotorReporte motor, const reporte::Definicion& d,
                                         const QString& campo, const QString& condicion);
// The data type (ado::DataTypeEnum) of a report field, read without rows.
int TipoCampoReporte(ClsConexion& cn, const reporte::Definicion& d, const QString& campo);

// The rows `condicion` (ready SQL, with or without its WHERE) selects, read
// without waiting for other stations' locks.
QString SentenciaRegistroSinEspera(const QString& tabla, const QString& condicion);
// The rows whose column holds `literal`, read without waiting for locks;
// `recortada`: the column compared without its outer blanks.
QString SentenciaClaveSinEspera(const QString& tabla, const QString& columna, const QString& literal,
                                bool recortada);
// The server's date and time now; invalid when the server gives no row.
QVariant FechaServidor(ClsConexion& cn);

// Server set-up: a login with its default database, its server and database
// roles and its access to the database; Oracle's user with its roles and
// rights (one statement per line); the opening lines of a database's
// creation script. Names are the program's own; SQL Server takes the password
// as a text literal of the connection given, Oracle between double quotes as given.
QString SentenciaAltaLogin(const ClsConexion& cn, const QString& login, const QString& password,
                           const QString& base, const QString& idioma = QString());
QString SentenciaRolServidor(const ClsConexion& cn, const QString& login, const QString& rol);
QString SentenciaAccesoBase(const ClsConexion& cn, const QString& login);
QString SentenciaRolBase(const ClsConexion& cn, const QString& login, const QString& rol);
QString SentenciaUsuarioOracle(const QString& login, const QString& password, const QStringList& roles,
                               const QStringList& objetos);
QString CabezaCreacionBase(const QString& base);

// The table's columns (name, type, size) as a row set with no rows.
ado::RecordsetPtr EstructuraTabla(ClsConexion& cn, const QString& tabla);
// The declared size of each text column of the table that has one (up to
// 32767; a long text has none), by the column's name in upper case. A table
// that cannot be read gives none: nothing is known of its widths.
QHash<QString, long> AnchosTexto(ClsConexion& cn, const QString& tabla);

}  // namespace qz
