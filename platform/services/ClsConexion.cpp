#include "platform/services/ClsConexion.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/data/SqlTokenizer.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/TablasAlmacen.h"
#include "platform/services/TextoOdbc.h"
#include "platform/services/Textos.h"

namespace qz {
namespace {

bool IsEmbeddedServer(const QString& server) {
    return EsIgual(server.trimmed(), "SQLITE");
}

}  // namespace

ClsConexion& gConexion() {
    static ClsConexion instance;
    return instance;
}
ClsConexion& gConexionEstadisticas() {
    static ClsConexion instance;
    return instance;
}

bool ClsConexion::Conectado() const {
    return conn_ && conn_->State() == ado::adStateOpen;
}

// By the provider or driver the texts name, or the engine a live connection
// reports: never by a login value that happens to hold the word. The texts
// this component makes carry each value whole (TextoOdbc.h), so no value
// adds an item of its own.
bool ClsConexion::EsOracle() const {
    return EsProveedorOracle(ProveedorDatos) || NombraOracle(cadenaConexion_) ||
           (conn_ && conn_->Engine() == QLatin1String("Oracle"));
}

bool ClsConexion::PideLogin() {
    SolicitudLogin login{Servidor, BaseDeDatos, Usuario, Password, RevisaLogin};
    if (!Dialogs().PideLogin(login)) return false;
    Servidor = login.Servidor;
    BaseDeDatos = login.BaseDeDatos;
    Usuario = login.Usuario;
    Password = login.Password;
    return true;
}

void ClsConexion::Conectar(bool mostrarLogin, int, const QString& cadenaConexion, bool, bool) {
    ultimoError_.clear();
    const bool embedded = IsEmbeddedServer(Servidor);
    if (mostrarLogin || Servidor.trimmed().isEmpty() || (!embedded && Usuario.trimmed().isEmpty())) {
        if (!PideLogin()) {
            ultimoError_ = QStringLiteral("Conexión cancelada por el usuario");
            return;
        }
    }
    try {
        // An OLE DB text of the Oracle provider (the one start-up makes for a
        // server marked "#") goes to the Oracle driver; any other text as given.
        const QString proveedor = ItemTextoConexion(cadenaConexion, QStringLiteral("Provider"));
        if (EsProveedorOracle(proveedor)) {
            proveedorOrigen_ = proveedor;
            ProveedorDatos = proveedorOrigen_;
            cadenaConexion_ = cadenaConexion;
            // The login as the dialog left it: the text was made before the
            // dialog, with the data the parameter string had.
            conn_ = ado::Connection::OpenOdbc(TextoOdbcOracle(BaseDeDatos, Usuario, Password));
        } else if (!cadenaConexion.trimmed().isEmpty()) {
            proveedorOrigen_ = QStringLiteral("MSDASQL");
            cadenaConexion_ = cadenaConexion;
            conn_ = ado::Connection::OpenOdbc(cadenaConexion);
        } else if (IsEmbeddedServer(Servidor)) {
            AbreEmbebida();
        } else {
            proveedorOrigen_ = QStringLiteral("SQLOLEDB.1");
            cadenaConexion_ =
                QStringLiteral("Provider=SQLOLEDB.1;Data Source=%1;Initial Catalog=%2;User ID=%3;Password=%4")
                    .arg(ValorOdbc(Servidor), ValorOdbc(BaseDeDatos), ValorOdbc(Usuario),
                         ValorOdbc(Password));
            conn_ = ado::Connection::OpenOdbc(TextoOdbcSqlServer(Servidor, BaseDeDatos, Usuario, Password));
        }
        if (ProveedorDatos.isEmpty()) ProveedorDatos = proveedorOrigen_;
        if (conn_) conn_->SetDefaultDatabase(BaseDeDatos);
    } catch (const ado::DbFailure& f) {
        conn_.reset();
        ultimoError_ =
            f.Errors.empty() ? QStringLiteral("No se pudo conectar") : f.Errors.front().Description;
    } catch (const VbError& e) {
        conn_.reset();
        ultimoError_ = e.Description;
    }
}

// The file of an embedded database lies in the data folder, and only the
// databases named for it are created there when missing.
void ClsConexion::AbreEmbebida() {
    proveedorOrigen_ = QStringLiteral("SQLITE");
    const QString folder = QDir(CarpetaDatos.isEmpty() ? QDir::currentPath() : CarpetaDatos).absolutePath();
    const QString nombre = BaseDeDatos.trimmed();
    if (!EsNombreBaseEmbebida(nombre))
        throw VbError(kErrInvalidArgument, MensajeNombreBaseInvalido(nombre, folder),
                      QStringLiteral("ClsConexion"));
    const QString path = QDir(folder).filePath(nombre + QStringLiteral(".db"));
    cadenaConexion_ = QStringLiteral("Provider=SQLITE;Data Source=") + ValorOdbc(path);
    const bool crea = BasesQueSePuedenCrear.contains(nombre, Qt::CaseInsensitive);
    if (!crea && !QFileInfo::exists(path))
        throw VbError(kErrFileNotFound, MensajeBaseInexistente(path), QStringLiteral("ClsConexion"));
    if (crea) QDir().mkpath(folder);
    conn_ = ado::Connection::OpenSqlite(path, crea);
}

bool ClsConexion::EsNombreBaseEmbebida(const QString& nombre) {
    if (nombre.trimmed().isEmpty() || nombre.contains(QLatin1String(".."))) return false;
    // Separators of both systems, a drive's colon, and no character a file name cannot hold.
    return std::none_of(nombre.cbegin(), nombre.cend(), [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
               c.category() == QChar::Other_Control;
    });
}

QString ClsConexion::MensajeNombreBaseInvalido(const QString& nombre, const QString& carpeta) {
    return QStringLiteral(
               "El nombre de la base de datos \"%1\" no es válido: debe ser el nombre de un archivo de la "
               "carpeta de datos \"%2\", sin carpetas, sin \"..\" y sin ruta. No se abrió ni se creó ninguna "
               "base. Corrija el nombre de la base de datos (@DbName) con que se inicia el programa.")
        .arg(nombre, carpeta);
}

QString ClsConexion::MensajeBaseInexistente(const QString& archivo) {
    return QStringLiteral(
               "No se encuentra la base de datos \"%1\". No se creó una base nueva en su lugar. Si el "
               "archivo se borró, se movió o se renombró, vuelva a ponerlo en su lugar o restaure una copia; "
               "si la base está en otra carpeta, indíquela en CarpetaDatos de KX400mq.INI.")
        .arg(archivo);
}

void ClsConexion::Adjuntar(ado::ConnectionPtr connection, const QString& servidor,
                           const QString& baseDeDatos) {
    conn_ = std::move(connection);
    Servidor = servidor;
    BaseDeDatos = baseDeDatos;
    proveedorOrigen_ = conn_ && conn_->Engine() == QLatin1String("SQLite") ? QStringLiteral("SQLITE")
                                                                           : QStringLiteral("MSDASQL");
    if (ProveedorDatos.isEmpty()) ProveedorDatos = proveedorOrigen_;
    cadenaConexion_ =
        QStringLiteral("Provider=%1;Data Source=%2").arg(proveedorOrigen_, ValorOdbc(baseDeDatos));
}

void ClsConexion::Desconectar() {
    if (Conectado()) conn_->Close();
    conn_.reset();
}

QString ClsConexion::ResuelveNombres(const QString& sql) const {
    static const QRegularExpression admin(QStringLiteral("@Admin_(?=\\w)"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (!sql.contains(QLatin1String("@admin_"), Qt::CaseInsensitive)) return sql;
    // The suite's shared tables live beside the business tables here. Only
    // names lose the prefix: a text or a comment that holds it stays as written.
    return qz::sql::EditCode(sql, [](QString& code) { code.replace(admin, QString()); });
}

void ClsConexion::AbrirRecordsetSQL(const QString& sql, ado::RecordsetPtr& rs, ado::ConnectionPtr conexion,
                                    int cursor, int lock, int, int) {
    ado::ConnectionPtr c = conexion ? conexion : conn_;
    if (!c || c->State() != ado::adStateOpen) throw ObjectClosedError(QStringLiteral("ClsConexion"));
    auto result = c->Execute(ResuelveNombres(sql));
    if (result->State() != ado::adStateOpen)
        throw VbError(kErrStatementRefused, QStringLiteral("La instrucción no devuelve filas."),
                      QStringLiteral("ClsConexion"));
    const bool editable =
        cursor == ado::adOpenDynamic || cursor == ado::adOpenKeyset || lock >= ado::adLockPessimistic;
    if (editable) {
        result->MakeUpdatable();
    }
    rs = result;
}

void ClsConexion::CerrarRecordset(ado::RecordsetPtr& rs) {
    if (rs && rs->State() == ado::adStateOpen) rs->Close();
    rs.reset();
}

void ClsConexion::EjecutarSQL(const QString& sql, long long* afectados, ado::RecordsetPtr* rs) {
    if (!Conectado()) throw ObjectClosedError(QStringLiteral("ClsConexion"));
    auto result = conn_->Execute(ResuelveNombres(sql), afectados);
    if (rs) *rs = result;
}

QString ClsConexion::ObtieneDescripcion(const QString& tabla, const QString& valorClave,
                                        const QString& columnaResultado, const QString& columnaClave,
                                        int tipo, const QString& condicion, bool, bool) {
    const QString literal =
        (EsTexto(tipo) || EsFecha(tipo)) ? TextoSQL(*this, valorClave) : NumeroSQL(*this, valorClave);
    ado::RecordsetPtr rs;
    AbrirRecordsetSQL(SentenciaDescripcion(tabla, columnaResultado, columnaClave, literal, condicion), rs);
    return rs->EOF_() ? QString() : rs->Fields(0).Text();
}

bool ClsConexion::BuscarRegistro(const QString& tabla, const QString& valorClave, const QString& columnaClave,
                                 ado::RecordsetPtr* rs, int tipo, const QString& condicion, bool) {
    // A condition selects by itself: callers that pass one write their key into it,
    // and some pass a key value that is not the column's whole value.
    const QString literal =
        condicion.trimmed().isEmpty() && !columnaClave.trimmed().isEmpty()
            ? ((EsTexto(tipo) || EsFecha(tipo)) ? TextoSQL(*this, valorClave) : NumeroSQL(*this, valorClave))
            : QString();
    const QString sql = SentenciaRegistro(tabla, condicion, columnaClave, literal);
    ado::RecordsetPtr local;
    ado::RecordsetPtr& destino = rs ? *rs : local;
    // A record set handed in for edits comes back editable, so it writes through.
    const bool editable = destino && destino->LockType() != ado::adLockReadOnly;
    AbrirRecordsetSQL(sql, destino, nullptr, editable ? ado::adOpenDynamic : ado::adOpenForwardOnly,
                      editable ? ado::adLockOptimistic : ado::adLockReadOnly);
    return !destino->EOF_();
}

bool ClsConexion::ExisteTabla(const QString& tabla) {
    ado::RecordsetPtr rs;
    AbrirRecordsetSQL(SentenciaExisteTabla(*this, tabla), rs);
    return !rs->EOF_();
}

bool ClsConexion::ExisteCampo(const QString& tabla, const QString& campo) {
    ado::RecordsetPtr rs;
    AbrirRecordsetSQL(SentenciaExisteCampo(*this, tabla, campo), rs);
    return !rs->EOF_();
}

bool ClsConexion::EsFecha(int t) {
    return ado::IsDateType(t);
}
bool ClsConexion::EsTexto(int t) {
    // 8 is the string type code callers pass for text keys.
    return t == 8 || t == ado::adChar || t == ado::adWChar || t == ado::adVarChar || t == ado::adVarWChar ||
           t == ado::adLongVarChar || t == ado::adLongVarWChar;
}
bool ClsConexion::EsNumerico(int t) {
    return ado::IsNumericType(t);
}
bool ClsConexion::EsMoneda(int t) {
    return t == ado::adCurrency;
}
bool ClsConexion::EsBooleano(int t) {
    return t == ado::adBoolean;
}

namespace {

// A number as a literal: 15 significant digits; a whole one within them
// written straight, as that format writes it (a negative zero aside).
QString NumeroLiteral(double d) {
    if (d == std::trunc(d) && std::fabs(d) < 1e15 && !(d == 0 && std::signbit(d)))
        return QString::number(static_cast<qint64>(d));
    return QString::number(d, 'g', 15);
}

}  // namespace

QString ClsConexion::FormatoSQL(const QVariant& value, const QString& delimitador) const {
    if (delimitador == QLatin1String("@")) {
        if (!value.isValid() || value.isNull()) return QStringLiteral("0");
        if (value.typeId() == QMetaType::Bool)
            return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        // Only a finite number goes into the statement bare: "inf" or "nan"
        // would be read as names. A number held as one is read as its text
        // would read it (the shortest text of a double reads back the same).
        std::optional<double> d;
        const int type = value.typeId();
        if (type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong) {
            d = value.toDouble();
            if (!std::isfinite(*d)) d.reset();
        } else {
            const QString t = value.toString().trimmed();
            if (t.isEmpty()) return QStringLiteral("0");
            d = LeeNumero(t);
        }
        if (!d) throw TypeMismatchError(QStringLiteral("ClsConexion"));
        return NumeroLiteral(*d);
    }
    // Bare: for pieces the program builds itself (a number it formatted, a
    // column name), never for a value that came from outside.
    if (delimitador.isEmpty()) return value.toString();
    QString text;
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate) {
        text = gUtil().ValorATexto(value);  // day first, as the server reads its date texts
    } else if (value.typeId() == QMetaType::Bool) {
        text = value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    } else {
        text = value.toString();
    }
    // Made at its whole length at once, each apostrophe doubled.
    const qsizetype quotes = text.count(QLatin1Char('\''));
    QString literal;
    literal.reserve(text.size() + quotes + 2);
    literal += QLatin1Char('\'');
    if (quotes == 0) {
        literal += text;
    } else {
        for (const QChar c : std::as_const(text)) {
            literal += c;
            if (c == QLatin1Char('\'')) literal += c;
        }
    }
    literal += QLatin1Char('\'');
    return literal;
}

QString ClsConexion::ConvierteSQL(const QString& select) const {
    if (!EsOracle()) return select;
    static const QRegularExpression nolock(
        QStringLiteral("\\s*with\\s*\\(\\s*nolock\\s*\\)|\\(\\s*nolock\\s*\\)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression dbo(QStringLiteral("\\bdbo\\."),
                                        QRegularExpression::CaseInsensitiveOption);
    // Only the statement's own words: a quoted value or a comment that holds
    // "dbo." or "(nolock)" goes as written.
    return qz::sql::EditCode(select,
                             [](QString& code) { code.replace(nolock, QString()).replace(dbo, QString()); });
}

int ClsConexion::ControlaError(const VbError& error, int style, const QString& rutina) const {
    return ComponentErrorDialog(error, style, rutina);
}

}  // namespace qz
