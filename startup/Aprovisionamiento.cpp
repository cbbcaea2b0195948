/*
 * Provisions the statistics database on SQL Server or Oracle, and creates logins with their rights
 * on either server. CreaUsuarioLogin sends a chain of statements, each wrapped in an ErrorAnswer
 * step; a step that returns false ends the function, and what the server's first error reports
 * picks the branch. CreaBaseDeDatos first finds the schema script. It then writes the creation
 * script, with the statistics password in it, to the temporary folder, and reconnects the global
 * statistics connection as the new login. The role and object lists are function-local statics,
 * built on first use, and their order is the order of the statements sent.
 */
#include "startup/Aprovisionamiento.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsEstacion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/LecturaSQL.h"
#include "platform/services/TablasAlmacen.h"
#include "platform/services/Textos.h"
#include "startup/BaseEmbebida.h"
#include "startup/ErrorLog.h"
#include "startup/IniciaSesion.h"

namespace qz {
namespace {

// Looked for in two folders by BuscaEsquemaCompleto; the creation script below always gets the
// same name in the temporary folder, so each call replaces the previous one.
const QString kEsquemaCompleto = QStringLiteral("completoqze.sql");
const QString kScriptCreacion = QStringLiteral("CDB7.SQL");

// Native errors of sp_addlogin.
constexpr long kLoginExiste = 15025;
// Compared with the NativeError of the first error the server leaves after the login statement.
constexpr long kSinBaseDefecto = 15010;
constexpr long kPoliticaPassword = 15116;

// Each is granted to the login through SentenciaRolServidor, in this order, both in the grant
// batches and in the creation script.
const QStringList& RolesServidor() {
    static const QStringList roles = {
        QStringLiteral("sysadmin"),   QStringLiteral("securityadmin"), QStringLiteral("serveradmin"),
        QStringLiteral("setupadmin"), QStringLiteral("processadmin"),  QStringLiteral("diskadmin"),
        QStringLiteral("dbcreator"),
    };
    return roles;
}

// The database roles, granted the same way through SentenciaRolBase after the login gets access to
// the database.
const QStringList& RolesBase() {
    static const QStringList roles = {
        QStringLiteral("db_accessadmin"),   QStringLiteral("db_backupoperator"),
        QStringLiteral("db_datareader"),    QStringLiteral("db_datawriter"),
        QStringLiteral("db_ddladmin"),      QStringLiteral("db_owner"),
        QStringLiteral("db_securityadmin"),
    };
    return roles;
}

// Split on single blanks, so each name must stay free of inner blanks; the quoted names keep their
// quotes as list items.
const QStringList& RolesOracle() {
    static const QStringList roles =
        QStringLiteral(
            "DBA CTXAPP WKUSER \"CONNECT\" OLAP_DBA \"RESOURCE\" XDBADMIN EJBCLIENT MGMT_USER OLAP_USER "
            "JAVAIDPRIV "
            "JAVA_ADMIN DMUSER_ROLE JAVASYSPRIV JAVA_DEPLOY OEM_MONITOR AQ_USER_ROLE JAVAUSERPRIV "
            "HS_ADMIN_ROLE "
            "JAVADEBUGPRIV WM_ADMIN_ROLE DM_CATALOG_ROLE SCHEDULER_ADMIN AUTHENTICATEDUSER EXP_FULL_DATABASE "
            "IMP_FULL_DATABASE DELETE_CATALOG_ROLE SELECT_CATALOG_ROLE EXECUTE_CATALOG_ROLE "
            "AQ_ADMINISTRATOR_ROLE "
            "LOGSTDBY_ADMINISTRATOR RECOVERY_CATALOG_OWNER GATHER_SYSTEM_STATISTICS")
            .split(QLatin1Char(' '));
    return roles;
}

// Passed with the Oracle roles to SentenciaUsuarioOracle, which builds the user's one statement
// from both lists.
const QStringList& ObjetosOracle() {
    static const QStringList objetos =
        QStringLiteral(
            "CTXSYS.CTX_VALIDATE CTXSYS.DRI_MOVE_CTXSYS EXFSYS.EXF$CHECK_PRIVILEGE EXFSYS.EXF$EXPCORRCHKOCI "
            "EXFSYS.EXF$EXPFUNCLISTCHK EXFSYS.EXF$XPDUMPTAGSINFO EXFSYS.GETDUMMYTAGS EXFSYS.GETTAGSARROCI "
            "WKSYS.MOVE_WK "
            "OUTLN.ORA$GRANT_SYS_SELECT SYSTEM.ORA$_SYS_REP_AUTH WMSYS.OWM_VALIDATE SYSMAN.SETEMUSERCONTEXT "
            "SYSMAN.SETEMVIEWUSERCONTEXT XDB.SETMODFLG ORDSYS.SI_APPENDCLRHSTGR ORDSYS.SI_CHGCONTENT "
            "ORDSYS.SI_CONVERTFORMAT ORDSYS.SI_SETAVGCLRFTR ORDSYS.SI_SETCLRHSTGRFTR "
            "ORDSYS.SI_SETPSTNLCLRFTR "
            "ORDSYS.SI_SETTEXTUREFTR CTXSYS.SYNCRN WKSYS.UPDATE_ACL_CACHE_SIZE DMSYS.VALIDATE_ODM "
            "ORDSYS.VALIDATE_ORDIM "
            "ORDSYS.VALIDATE_ORDIM_WITH_DETAILS MDSYS.VALIDATE_SDO WKSYS.WK$POST_OPTIMIZE_INDEX "
            "WKSYS.WK$PRE_OPTIMIZE_INDEX WKSYS.WK$UPD_INST XDB.XDB$INITXDBSCHEMA XDB.XDB$PATCHUPDELETESCHEMA "
            "XDB.XDB$PATCHUPSCHEMA XDB.XDB_DATASTORE_PROC")
            .split(QLatin1Char(' '));
    return objetos;
}

QString SentenciaLogin(const ClsConexion& cn, const QString& base, const QString& login,
                       const QString& password) {
    // The argument order differs from this function's: login and password come before the
    // database, and "Spanish" is added as a fifth argument.
    return SentenciaAltaLogin(cn, login, password, base, QStringLiteral("Spanish"));
}

// The three grant batches; every piece starts with a blank.
QStringList LotesPermisos(const ClsConexion& cn, const QString& login) {
    // With roles A and B, servidor ends as " A B", one batch per string; CreaUsuarioLogin runs the
    // three in the order returned and stops at the first whose step fails.
    QString servidor, acceso = QLatin1Char(' ') + SentenciaAccesoBase(cn, login), base;
    for (const QString& rol : RolesServidor())
        servidor += QLatin1Char(' ') + SentenciaRolServidor(cn, login, rol);
    for (const QString& rol : RolesBase()) base += QLatin1Char(' ') + SentenciaRolBase(cn, login, rol);
    return {servidor, acceso, base};
}

// The creation script of the database with its login and rights, for the
// server of the connection given.
QString TextoCreacionBase(const ClsConexion& cn, const QString& base, const QString& password) {
    // Unlike the grant batches, the login here takes the database's own name, and each statement
    // ends its own line with kCrLf.
    QString texto = CabezaCreacionBase(base);
    texto += SentenciaAltaLogin(cn, base, password, base) + kCrLf;
    for (const QString& rol : RolesServidor()) texto += SentenciaRolServidor(cn, base, rol) + kCrLf;
    texto += SentenciaAccesoBase(cn, base) + kCrLf;
    for (const QString& rol : RolesBase()) texto += SentenciaRolBase(cn, base, rol) + kCrLf;
    return texto;
}

// Created readable and writable by its owner only, before anything is written.
void EscribeSoloDueno(const QString& ruta, const QString& texto) {
    const QFileDevice::Permissions soloDueno = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // An existing file would keep its old permissions, because open applies the permissions given
    // only to a file it creates; removing it first makes open create it anew.
    QFile::remove(ruta);
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate, soloDueno) ||
        !archivo.setPermissions(soloDueno))
        throw VbError(75, QStringLiteral("Error de acceso a la ruta o el archivo: ") + ruta, AppTitle());
    const QByteArray bytes = texto.toUtf8();
    // A short write throws error 57, whose text names the path.
    if (archivo.write(bytes) != bytes.size())
        throw VbError(57, QStringLiteral("Error de E/S en el dispositivo: ") + ruta, AppTitle());
}

QString EsquemaEnCarpetaPrograma() {
    return gUtil().UneRuta(CarpetaPrograma(), kEsquemaCompleto);
}

// The schema script in the program folder, else in the folder the program
// was started in; "" when in neither.
QString BuscaEsquemaCompleto() {
    // The program folder is tried first, so a script in both folders is taken from there.
    for (const QString& ruta :
         {EsquemaEnCarpetaPrograma(), QDir::current().absoluteFilePath(kEsquemaCompleto)})
        if (QFileInfo(ruta).isFile()) return ruta;
    return {};
}

}  // namespace

void CreaUsuarioLogin(const QString& baseDeDatos, const QString& login, const QString& password,
                      ClsConexion* conexion) {
    // A null conexion means the main connection.
    ClsConexion& cn = conexion ? *conexion : gConexion();
    // The embedded engine has no logins; its statistics file is made when the
    // statistics connection opens it.
    if (cn.EsEmbebida()) return;
    // A statement the server refuses is passed over: the error list says why.
    ErrorAnswer pasos([](const VbError& e) {
        // Only refused statements are answered with Ignore; any other error goes to MensajeError,
        // whose answer is what Step returns.
        return e.Number == kErrStatementRefused ? static_cast<int>(vbIgnore) : MensajeError(e, 18, QString());
    });
    const auto ejecuta = [&](const QString& sql) {
        return pasos.Step([&] {
            long long afectados = 0;
            cn.EjecutarSQL(sql, &afectados, nullptr);
        });
    };
    // The engine is judged by the main connection, whichever connection the statements go through;
    // Oracle gets one statement and no grant batches.
    if (gConexion().EsOracle()) {
        ejecuta(SentenciaUsuarioOracle(login, password, RolesOracle(), ObjetosOracle()));
        return;
    }
    if (!ejecuta(SentenciaLogin(cn, baseDeDatos, login, password))) return;
    ado::ErrorItem error;
    // The first error the server left on cn decides what follows; with none, a default-constructed
    // item is taken.
    if (!pasos.Step([&] { error = PrimerError(cn).value_or(ado::ErrorItem{}); })) return;
    // A password-policy refusal only tells the user, and the code then goes on to the grants
    // below.
    if (error.NativeError == kPoliticaPassword && !pasos.Step([&] {
            MsgBox(error.Description + kCrLf + QStringLiteral("Debe cambiar la contraseña del Usuario ") +
                       login + QStringLiteral(" para que cumpla con las directivas de Windows."),
                   vbOKOnly, QString());
        }))
        return;
    if (error.NativeError == kSinBaseDefecto) {
        if (!pasos.Step([&] {
                // CreaBaseDeDatos takes its last argument by non-const reference and trims it, so
                // a local copy is passed instead of the constant.
                QString base = kBaseEstadisticas;
                CreaBaseDeDatos(gConexion().Servidor, kBaseEstadisticas, kBaseEstadisticas, base);
            }))
            return;
    } else if (error.NativeError == kLoginExiste) {
        // An existing login gets no grant batches again.
        return;
    }
    for (const QString& lote : LotesPermisos(cn, login))
        if (!ejecuta(lote)) return;
}

bool CreaBaseDeDatos(const QString& servidor, const QString&, const QString&, QString& baseDeDatos) {
    // Checked before anything is written, so a missing schema script leaves the temporary folder
    // and the statistics connection untouched.
    const QString esquema = BuscaEsquemaCompleto();
    if (esquema.isEmpty()) {
        MsgBox(QStringLiteral("No se encuentra el archivo ") + EsquemaEnCarpetaPrograma() +
                   QStringLiteral(", Por favor, ingrese la ruta donde se encuentra! "),
               vbOKOnly, QString());
        return false;
    }
    // Closing a statistics connection that is not open is no failure.
    ErrorAnswer pasos([](const VbError& e) {
        // The Desconectar step below throws this error when the statistics connection is not open,
        // and it is passed over.
        return e.Number == kErrObjectClosed ? static_cast<int>(vbIgnore) : MensajeError(e, 18, QString());
    });
    // Trimmed before use, so the script, the login and the caller's variable all carry the same
    // name.
    baseDeDatos = baseDeDatos.trimmed();
    QString password;
    QString script;
    // Fetched first because the creation script embeds it.
    if (!pasos.Step([&] { password = PasswordEstadisticas(); })) return false;
    if (!pasos.Step([&] {
            script = gUtil().UneRuta(gEstacion().CarpetaTemporal(), kScriptCreacion);
            EscribeSoloDueno(script, TextoCreacionBase(gConexion(), baseDeDatos, password));
        }))
        return false;
    // The creation script is announced before the connection is tried.
    if (!pasos.Step([&] { ArchivoGenerado(script); })) return false;

    ClsConexion& est = gConexionEstadisticas();
    if (!pasos.Step([&] { est.Desconectar(); })) return false;
    if (!pasos.Step([&] {
            // User and database are both set to baseDeDatos, matching the login that
            // TextoCreacionBase names after the database.
            est.Usuario = baseDeDatos;
            est.BaseDeDatos = baseDeDatos;
            est.Password = password;
            est.Servidor = NombreServidor(servidor);
            est.BasesQueSePuedenCrear = QStringList{baseDeDatos};
            est.Conectar(false, 3, QString(), false, true);
        }))
        return false;
    // A Conectar step that passes yet leaves the connection closed still gives false.
    if (!est.Conectado()) return false;
    if (!pasos.Step([&] { est.Conexion()->SetDefaultDatabase(baseDeDatos); })) return false;
    // This last step's result is not checked on its own; the function's result comes from
    // pasos.Left().
    pasos.Step([&] { ArchivoGenerado(esquema); });
    return !pasos.Left();
}

void ArchivoGenerado(const QString&) {}

}  // namespace qz
