#pragma once
// The suite's connection component: login data, the live connection,
// statement execution, recordsets from SQL, key look-ups, SQL literals and the
// error dialog of the document engine.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

#include "platform/data/Ado.h"

namespace qz {

struct SolicitudLogin;

class ClsConexion {
public:
    // Login data; after Conectar they report what was used.
    QString Servidor, BaseDeDatos, Usuario, Password, ProveedorDatos;
    // Folder of the embedded database files (<BaseDeDatos>.db).
    QString CarpetaDatos;
    // The embedded databases (names compared without case) whose file Conectar
    // creates when it is missing. Any other missing file is refused: a database
    // deleted or moved away is never replaced by an empty one.
    QStringList BasesQueSePuedenCrear;
    // What the program asks of a login typed in the dialog: why it cannot be
    // taken, "" when it can. The dialog shows the answer and asks again.
    std::function<QString(const SolicitudLogin&)> RevisaLogin;

    bool Conectado() const;
    QString ProveedorOrigen() const { return proveedorOrigen_; }
    QString CadenaConexion() const { return cadenaConexion_; }
    // The live connection (null before Conectar).
    ado::ConnectionPtr Conexion() const { return conn_; }
    // Why the last Conectar failed (no password in it).
    QString UltimoError() const { return ultimoError_; }

    // Connects from the login data, or from an ODBC connection text when one
    // is given; shows the login dialog when asked, or when the server (or, on
    // a server, the user) is blank. A refused login raises nothing: read Conectado.
    // An embedded database name must be a plain file name of the data folder.
    void Conectar(bool mostrarLogin = false, int opcionLogin = 0, const QString& cadenaConexion = QString(),
                  bool b1 = false, bool b2 = false);
    // Uses an already open connection (tests, and a second component on the same database).
    void Adjuntar(ado::ConnectionPtr connection, const QString& servidor, const QString& baseDeDatos);
    void Desconectar();
    // A plain file name: not blank, no folder, no "..", no drive, no control character.
    static bool EsNombreBaseEmbebida(const QString& nombre);
    // Why an embedded database was not opened: a name that is no plain file
    // name, or a file that is missing and not to be created.
    static QString MensajeNombreBaseInvalido(const QString& nombre, const QString& carpeta);
    static QString MensajeBaseInexistente(const QString& archivo);

    // Opens a recordset with an exact RecordCount; cursor 2 or lock 3 allow edits.
    void AbrirRecordsetSQL(const QString& sql, ado::RecordsetPtr& rs, ado::ConnectionPtr conexion = nullptr,
                           int cursor = ado::adOpenForwardOnly, int lock = ado::adLockReadOnly, int f1 = 0,
                           int f2 = 0);
    void CerrarRecordset(ado::RecordsetPtr& rs);
    // Executes a statement or batch; failure raised.
    void EjecutarSQL(const QString& sql, long long* afectados = nullptr, ado::RecordsetPtr* rs = nullptr);
    // The result column of the row whose key column equals the value; "" when none.
    QString ObtieneDescripcion(const QString& tabla, const QString& valorClave,
                               const QString& columnaResultado, const QString& columnaClave,
                               int tipo = ado::adVarWChar, const QString& condicion = QString(),
                               bool b1 = false, bool b2 = false);

    // Whether a row exists: the one the condition selects when a condition is
    // given (it may open with WHERE; the key then plays no part), else the one
    // whose key column equals the value. The rows come back in `rs` when asked
    // for, editable when the record set handed in was.
    bool BuscarRegistro(const QString& tabla, const QString& valorClave, const QString& columnaClave,
                        ado::RecordsetPtr* rs = nullptr, int tipo = ado::adVarWChar,
                        const QString& condicion = QString(), bool b1 = false);

    // The largest value of a column (of the rows under the condition, when one
    // is given) as text; "" when the table has no rows, never a Null.
    QString ObtieneUltimoCodigo(const QString& tabla, const QString& columna, int tipo = ado::adVarWChar,
                                const QString& condicion = QString());
    // The largest value of a column of a table (ClsConexionCodigos.cpp); 0 when
    // the table has no row or the column only nulls. `tipo` (the column's type code) is not needed here.
    QVariant ObtieneMaximo(const QString& tabla, const QString& columna, int tipo = ado::adInteger);

    // Whether a table or view of that name exists, and whether it has that
    // column (names compare as the server compares them); names go in as literals.
    bool ExisteTabla(const QString& tabla);
    bool ExisteCampo(const QString& tabla, const QString& campo);

    // ---- the catalogue and user-defined columns (ClsConexionCampos.cpp)
    // The tables and views: rows of TABLE_NAME and TABLE_TYPE ("TABLE" or "VIEW"), in catalogue order.
    ado::RecordsetPtr EsquemaTablas();
    // A table's column names in declared order; error 3265 when there is no such table.
    QStringList ColumnasTabla(const QString& tabla);
    // Adds a column: `nulos` lets it take NULL, `lanzaError` raises a failure
    // (else the result tells); the default goes in as a literal of the column's
    // kind. A name that is no identifier or a type that is no type name (with
    // at most one "(...)" of sizes) raises error 5 and sends nothing.
    bool AgregarCampo(const QString& tabla, const QString& campo, bool nulos, const QString& tipo,
                      bool lanzaError = true, const std::optional<QString>& defecto = std::nullopt);
    // Letters, digits and "_" only.
    static bool EsNombreColumna(const QString& nombre);
    // A type name, optionally with one "(n)", "(n,m)" or "(max)".
    static bool EsTipoColumna(const QString& tipo);

    static bool EsFecha(int type);
    static bool EsTexto(int type);
    static bool EsNumerico(int type);
    static bool EsMoneda(int type);
    static bool EsBooleano(int type);

    // The one place SQL literals are made (the program asks through
    // platform/services/LiteralesSQL.h). "'" gives a quoted text (apostrophes
    // doubled, never dropped); "@" a bare finite number, error 13 for anything
    // else; "" the value's text as it is (only for the program's own pieces).
    QString FormatoSQL(const QVariant& value, const QString& delimitador = QStringLiteral("'")) const;
    QString ConvierteSQL(const QString& select) const;
    // Table names written "@Admin_X" name the suite's shared tables.
    QString ResuelveNombres(const QString& sql) const;
    bool EsOracle() const;
    // The embedded engine (a SQLite file) by the provider, connected or not.
    bool EsEmbebida() const { return proveedorOrigen_ == QLatin1String("SQLITE"); }

    // ---- search lists (ClsConexionConsultas.cpp)
    // The search list over the rows of a SELECT; the chosen row's value of
    // `columna` comes back in it ("" when nothing was chosen). The list reads
    // over this connection; `cadenaConexion` names it.
    void ConsultaSQL(const QString& sql, QString& columna, const QString& cadenaConexion = QString(),
                     const QString& t1 = QString(), const QString& t2 = QString());
    // The search list of a code table: its key, description and (when named)
    // extra columns; the chosen code comes back in `clave` ("" for none).
    void ConsultaTabla(const QString& tabla, const QString& opcion, QString& clave, QString& extra,
                       QString& descripcion, QString& texto);

    // The document engine's and dialogs' error dialog; returns the error answer.
    int ControlaError(const VbError& error, int style = 18, const QString& rutina = QString()) const;

private:
    bool PideLogin();
    void AbreEmbebida();

    ado::ConnectionPtr conn_;
    QString cadenaConexion_, proveedorOrigen_, ultimoError_;
};

ClsConexion& gConexion();
ClsConexion& gConexionEstadisticas();

}  // namespace qz
