#include "startup/IniciaSesion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdlib>
#include <optional>

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsConsultas.h"
#include "platform/services/ClsEstacion.h"
#include "platform/services/ClsIni.h"
#include "platform/services/ClsReporte.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/TextoOdbc.h"
#include "startup/AccesoLog.h"
#include "startup/ActualizaEsquema.h"
#include "startup/Aprovisionamiento.h"
#include "startup/BaseEmbebida.h"
#include "startup/CadenaParametros.h"
#include "startup/Configuracion.h"
#include "startup/ConfiguracionGlobal.h"
#include "startup/ConsultasVkd.h"
#include "startup/ErrorLog.h"
#include "startup/Formatos.h"
#include "startup/Globales.h"

namespace qz {
namespace {

const QString kRutina = QStringLiteral("IniciaSesion");
// Login used when the INI file keeps none.
const QString kUsuarioIni = QStringLiteral("Tarvex");
const QString kPasswordIni = QStringLiteral("qzmante");
// Default of the statistics login's password; a station can set its own.
const QString kPasswordEstadisticas = QStringLiteral("QZ_STATS_ACCESS");
constexpr std::int16_t kTimeOutPorDefecto = 360;

std::optional<QString>& LineaAsignada() {
    static std::optional<QString> linea;
    return linea;
}

// The log line loses any password item of a connection text on its way out.
void RegistraFalla(const QString& mensaje) {
    EscribeLineaQzErr(kRutina, mensaje, 0);
}

// Error 5 skips the step; any other failure ends the sequence, leaving a trace.
int RespuestaInicio(const VbError& e) {
    if (e.Number == kErrInvalidArgument) return vbIgnore;
    RegistraFalla(QStringLiteral("(%1) %2").arg(e.Number).arg(e.Description.trimmed()));
    return 0;
}

ado::Connection& ConexionViva(const ClsConexion& c) {
    if (!c.Conexion()) throw ObjectClosedError(kRutina);
    return *c.Conexion();
}

QString SeccionLoginEstacion() {
    return SeccionLogin(gEstacion().NombreMaquina(), gEstacion().UsuarioWindows());
}

QString CadenaDesdeIni() {
    const QString seccion = SeccionLoginEstacion();
    QString servidor, base, usuario, password;
    gIni().LeerINI(kArchivoIni, seccion, QStringLiteral("Servidor"), QString(), servidor);
    gIni().LeerINI(kArchivoIni, seccion, QStringLiteral("DbName"), QString(), base);
    gIni().LeerINI(kArchivoIni, seccion, QStringLiteral("Usuario"), gUtil().Encripta(kUsuarioIni), usuario);
    gIni().LeerINI(kArchivoIni, seccion, QStringLiteral("UserPassWord"), gUtil().Encripta(kPasswordIni),
                   password);
    usuario = gUtil().Desencripta(usuario);
    password = gUtil().Desencripta(password);
    const auto sinBarra = [](const QString& t) { return gUtil().QuitaCaracteres(t, QStringLiteral("|")); };
    return ArmaCadenaParametros(sinBarra(servidor), sinBarra(base), sinBarra(usuario), sinBarra(password));
}

// Each value whole (TextoOdbc.h): none adds an item of its own.
QString ConexionOracle(const ParametrosSesion& p) {
    return QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=") + ValorOdbc(p.BaseDeDatos) +
           QStringLiteral(";User Id=") + ValorOdbc(p.Usuario) + QStringLiteral(";Password=") +
           ValorOdbc(p.Password) + QStringLiteral(";");
}

// A SQL Server database of another schema version is no connection: its
// administrator upgrades it with the script beside the program.
QString RevisaServidor() {
    QString motivo;
    try {
        motivo = RevisaVersionServidor(ConexionViva(gConexion()));
    } catch (...) {
        motivo = QStringLiteral("No se pudo leer la versión del esquema de la base de datos: ") +
                 AsVbError(std::current_exception()).Description.trimmed();
    }
    if (!motivo.isEmpty()) gConexion().Desconectar();
    return motivo;
}

// A fresh embedded file gets its tables and an earlier one is upgraded; a
// server database is checked for its version. One that fails is no connection.
QString PreparaBase() {
    if (!gConexion().Conectado()) return {};
    // Oracle has no upgrade script of the program's: its databases are the suite's to keep.
    // A login without a database (provisioning) has no schema to check.
    if (!gConexion().EsEmbebida())
        return gConexion().EsOracle() || gConexion().BaseDeDatos.trimmed().isEmpty() ? QString()
                                                                                     : RevisaServidor();
    try {
        const QString copia = PreparaBaseEmbebida(
            ConexionViva(gConexion()),
            gConexion().BaseDeDatos.trimmed().compare(kBaseDemo, Qt::CaseInsensitive) == 0);
        // Said once, at the start that upgraded: the copy is the user's to remove.
        if (!copia.isEmpty())
            GrabaEventoLog(QStringLiteral("La base de datos \"%1\" se actualizó a la versión %2 del esquema. "
                                          "Una copia de ella como estaba antes está en \"%3\": bórrela "
                                          "cuando vea que la nueva versión funciona.")
                               .arg(gConexion().BaseDeDatos.trimmed())
                               .arg(kVersionEsquema)
                               .arg(copia));
        return {};
    } catch (...) {
        const VbError e = AsVbError(std::current_exception());
        gConexion().Desconectar();
        return QStringLiteral("No se pudo preparar la base de datos: ") + e.Description.trimmed();
    }
}

// One QZERR.LOG line per start that ends without a connection, with the
// answer the user gave its box, or none when nobody was told.
void FinSinConexion(const QString& motivo) {
    const ClsConexion& c = gConexion();
    QString porque = motivo;
    if (porque.isEmpty()) porque = c.UltimoError();
    if (porque.isEmpty()) porque = QStringLiteral("conexión no establecida");
    // The embedded file's reasons (a name that is no file name, a missing or
    // damaged file) are the user's to mend: the program does not end unexplained.
    // Shown through the service: the box is logged once, below, with the start's context.
    // It says what comes of it, as the start's boxes do when the program goes on.
    int respuesta = 0;
    if (c.EsEmbebida() || !motivo.isEmpty())
        respuesta = Dialogs().MsgBox(porque + QStringLiteral("\r\n\r\nEl programa se cierra."),
                                     vbCritical | vbOKOnly, kTituloAviso);
    EscribeLineaQzErr(kRutina,
                      QStringLiteral("Sin conexión con la base de datos \"%1\" del servidor \"%2\": %3")
                          .arg(c.BaseDeDatos, c.Servidor, porque),
                      respuesta);
    PasosSesion().FinDelProceso(kSalidaSinConexion);
}

// Reading the parameter string and connecting: only while the main connection is closed.
ResultadoSesion Conecta(ErrorAnswer& pasos, const QString& texto, QString& cadenaConexion, int opcionLogin) {
    ParametrosSesion p;
    QString motivo;
    pasos.Step([&] {
        p = LeeCadenaParametros(texto);
        gParametroAdicional = p.ParametroAdicional;
        gMenu = p.Menu;
        gUsuario = p.UsuarioLogeado;
        gCaja = p.Caja;
    });
    pasos.Step([&] {
        if (p.Servidor.trimmed().isEmpty() || !p.Servidor.startsWith(QLatin1Char('#'))) return;
        p.Servidor = p.Servidor.mid(1);
        if (cadenaConexion.isEmpty()) cadenaConexion = ConexionOracle(p);
    });
    pasos.Step([&] {
        ClsConexion& c = gConexion();
        c.Usuario = p.Usuario;
        c.BaseDeDatos = p.BaseDeDatos;
        c.Password = p.Password;
        c.Servidor = NombreServidor(p.Servidor);
        // The programs started from the menu get this login in a parameter string.
        c.RevisaLogin = RevisaLoginParametros;
        // Only the embedded engine reads it; the login dialog may still choose that engine.
        c.CarpetaDatos = CarpetaDatos();
        // Only the demo database is made afresh: any other missing file was
        // deleted or moved, and an empty one in its place would hide that.
        c.BasesQueSePuedenCrear = QStringList{kBaseDemo};
    });
    pasos.Step([&] {
        const bool login = p.Servidor.trimmed().isEmpty() || p.Usuario.trimmed().isEmpty();
        gConexion().Conectar(login, opcionLogin, cadenaConexion, true, true);
        motivo = PreparaBase();
    });
    if (pasos.Left()) return ResultadoSesion::Interrumpida;
    if (!gConexion().Conectado()) {
        FinSinConexion(motivo);
        return ResultadoSesion::SinConexion;
    }
    pasos.Step([] { ConectaEstadisticas(); });
    pasos.Step([] { gUsuario = gConexion().Usuario; });
    pasos.Step([] { ConexionViva(gConexion()).SetCommandTimeout(gTimeOut); });
    pasos.Step([] { ConexionViva(gConexion()).SetLockWait(EsperaBloqueo()); });
    pasos.Step([] { ConexionViva(gConexion()).SetIsolationLevel(ado::adXactReadUncommitted); });
    return pasos.Left() ? ResultadoSesion::Interrumpida : ResultadoSesion::Completa;
}

// Report, search and configuration set-up and the access log: on every call.
ResultadoSesion PasosFinales(ErrorAnswer& pasos, const QString& carpeta) {
    bool sinBase = false;
    pasos.Step([&] { sinBase = gConexion().BaseDeDatos.isEmpty(); });
    if (sinBase) {
        pasos.Step([] { PasosSesion().RegistraAcceso(QString()); });
        return pasos.Left() ? ResultadoSesion::Interrumpida : ResultadoSesion::Completa;
    }
    const ClsConexion& c = gConexion();
    pasos.Step([&] {
        gCadenaODBC = QStringLiteral("DSN=") + c.BaseDeDatos + QStringLiteral("; UID=") + c.Usuario +
                      QStringLiteral("; PWD=") + c.Password;
    });
    pasos.Step([&] { gReporte().CarpetaPrograma = carpeta; });
    pasos.Step([&] { ConexionViva(c).SetDefaultDatabase(c.BaseDeDatos); });
    pasos.Step([&] {
        gConsultas().ConexionConsultas = c.CadenaConexion();
        gConsultas().UsaConexionConsultas = true;
        gConsultas().ArchivoConsultas = gUtil().UneRuta(carpeta, QStringLiteral("consultas.vkd"));
    });
    pasos.Step([] {
        const QString archivo = gConsultas().ArchivoConsultas;
        if (!QFile::exists(archivo)) PasosSesion().CreaConsultasDefault(archivo);
    });
    pasos.Step([&] { PasosSesion().CargaConfiguracionGlobal(carpeta); });
    pasos.Step([] { PasosSesion().RegistraAcceso(QString()); });
    return pasos.Left() ? ResultadoSesion::Interrumpida : ResultadoSesion::Completa;
}

PasosExternosSesion PasosReales() {
    return PasosExternosSesion{
        [](const QString& base, const QString& login, const QString& password, ClsConexion* conexion) {
            CreaUsuarioLogin(base, login, password, conexion);
        },
        [](const QString& archivo) { CreaConsultasDefault(archivo); },
        [](const QString& carpeta) { CargaConfiguracionGlobal(carpeta); },
        [](const QString& programa) { RegistraAcceso(gConexion(), programa); },
        [](int codigo) { std::exit(codigo); },
    };
}

}  // namespace

PasosExternosSesion& PasosSesion() {
    static PasosExternosSesion pasos = PasosReales();
    return pasos;
}

void RestauraPasosSesion() {
    PasosSesion() = PasosReales();
}

ResultadoSesion IniciaSesion(bool desdeIni, const QString& cadenaParametros, QString& cadenaConexion,
                             int opcionLogin) {
    ErrorAnswer pasos(RespuestaInicio);
    QString carpeta, texto;
    pasos.Step([&] { carpeta = CarpetaPrograma(); });
    pasos.Step([&] { gArchivoAyuda = gUtil().UneRuta(carpeta, QStringLiteral("htmlhelp/vevizodazev.chm")); });
    pasos.Step([] {
        gColorLetra = 0;
        gColorFondo = 0xFFFFFF;
    });
    pasos.Step([&] { texto = cadenaParametros.isEmpty() ? LineaComandos() : cadenaParametros; });
    pasos.Step([&] {
        if (texto.trimmed().isEmpty() && desdeIni) texto = CadenaDesdeIni();
    });
    pasos.Step(
        [] { gClaveEstacion = ClaveEstacion(gEstacion().NombreMaquina(), gEstacion().UsuarioWindows()); });
    pasos.Step([] {
        QString flat;
        gIni().LeerINI(kArchivoIni, gClaveEstacion, QStringLiteral("FlatToolbars"), QStringLiteral("1"),
                       flat);
        gFlatToolbars = ValorNumerico(flat);
    });
    if (pasos.Left()) return ResultadoSesion::Interrumpida;
    if (!gConexion().Conectado()) {
        const ResultadoSesion conectada = Conecta(pasos, texto, cadenaConexion, opcionLogin);
        if (conectada != ResultadoSesion::Completa) return conectada;
    }
    return PasosFinales(pasos, carpeta);
}

void AsignaLineaComandos(const QString& texto) {
    LineaAsignada() = texto;
}

QString LineaComandos() {
    if (LineaAsignada()) return *LineaAsignada();
    return QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
}

QString NombreServidor(const QString& servidor) {
    QString nombre = servidor;
    const qsizetype barra = nombre.indexOf(QLatin1Char('/'));
    if (barra >= 0) nombre = nombre.mid(barra + 1);
    const qsizetype puerto = nombre.indexOf(QLatin1Char(':'));
    if (puerto >= 0) nombre = nombre.left(puerto);
    return nombre;
}

QString ClaveEstacion(const QString& maquina, const QString& usuario) {
    const QString clave = maquina.toUpper() + QLatin1Char('|') + usuario.toUpper();
    return clave.trimmed().size() > 50 ? clave.left(50) : clave;
}

QString SeccionLogin(const QString& maquina, const QString& usuario) {
    return maquina.toUpper() + QLatin1Char('|') + usuario.toUpper() + QStringLiteral("BaseDeDatos");
}

QString CarpetaDatos() {
    QString carpeta;
    gIni().LeerINI(kArchivoIni, SeccionLoginEstacion(), QStringLiteral("CarpetaDatos"), QString(), carpeta);
    carpeta = carpeta.trimmed().replace(QLatin1Char('\\'), QLatin1Char('/'));
    return carpeta.isEmpty() ? gIni().Carpeta() : QDir::cleanPath(QDir(gIni().Carpeta()).filePath(carpeta));
}

QString PasswordEstadisticas() {
    QString password;
    gIni().LeerINI(kArchivoIni, SeccionLoginEstacion(), QStringLiteral("EstadisticasPassWord"),
                   gUtil().Encripta(kPasswordEstadisticas), password);
    return gUtil().Desencripta(password);
}

int EsperaBloqueo() {
    QString texto;
    gIni().LeerINI(kArchivoIni, SeccionLoginEstacion(), QStringLiteral("EsperaBloqueo"),
                   QString::number(ado::kDefaultLockWaitSeconds), texto);
    bool numero = false;
    const int segundos = texto.trimmed().toInt(&numero);
    return numero && segundos >= 0 ? segundos : ado::kDefaultLockWaitSeconds;
}

void ConectaEstadisticas() {
    // Nothing here is reported: whatever fails is passed over.
    ErrorAnswer pasos(GoOnSilently);
    ClsConexion& est = gConexionEstadisticas();
    QString password;
    pasos.Step([&] { password = PasswordEstadisticas(); });
    pasos.Step([] { gTimeOut = kTimeOutPorDefecto; });
    pasos.Step([&] {
        if (est.Conectado()) est.Desconectar();
    });
    pasos.Step(
        [&] { PasosSesion().CreaUsuarioLogin(kBaseEstadisticas, kBaseEstadisticas, password, nullptr); });
    pasos.Step([&] {
        est.ProveedorDatos = gConexion().ProveedorOrigen();
        est.Servidor = gConexion().Servidor;
        est.BaseDeDatos = kBaseEstadisticas;
        est.Usuario = kBaseEstadisticas;
        est.Password = password;
        // The embedded statistics file lies beside the business one, and is the program's own to make.
        est.CarpetaDatos = gConexion().CarpetaDatos;
        est.BasesQueSePuedenCrear = QStringList{kBaseEstadisticas};
    });
    pasos.Step([&] { est.Conectar(false, 3, QString(), true, false); });
    pasos.Step([&] {
        if (!est.Conectado() || !est.EsEmbebida()) return;
        // A file that cannot be made ready (a full disk, a damaged file) is a
        // statistics database that cannot be reached: closed, nothing read.
        try {
            PreparaBaseEstadisticas(ConexionViva(est));
        } catch (...) {
            est.Desconectar();
            throw;
        }
    });
    pasos.Step([&] {
        if (!est.Conectado()) return;
        ConexionViva(est).SetDefaultDatabase(kBaseEstadisticas);
        gTimeOut = EnteroPar<std::int16_t>(ValorNumerico(CfgQz(QStringLiteral("TimeOut"))));
        if (gTimeOut == 0)
            GrabaCfgQz(QStringLiteral("TimeOut"), static_cast<int>(gTimeOut), QString(), false,
                       QStringLiteral("BaseDeDatos"), true);
    });
    pasos.Step([] {
        if (gTimeOut == 0) gTimeOut = kTimeOutPorDefecto;
    });
}

}  // namespace qz
