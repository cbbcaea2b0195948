#pragma once
// The start-up sequence that every top-level form runs when it loads: station
// key, per-station INI file, parameter string, main and statistics
// connections, report and search set-up, configuration load, access log.
#include <QString>
#include <functional>

namespace qz {

class ClsConexion;

// Exit code of a start that got no connection.
constexpr int kSalidaSinConexion = 1;
// The per-station INI file.
inline const QString kArchivoIni = QStringLiteral("KX400mq.INI");

enum class ResultadoSesion {
    Completa,      // every step ran
    Interrumpida,  // a step failed and ended the sequence (logged to QZERR.LOG)
    SinConexion,   // no connection: the process was told to end
};

// `desdeIni`: build the parameter string from the INI file when none is given.
// `cadenaParametros`: "" takes the command line of the process.
// `cadenaConexion` (in and out): receives the Oracle connection text when the
// server names Oracle and it is "". `opcionLogin` goes to Conectar unchanged.
ResultadoSesion IniciaSesion(bool desdeIni, const QString& cadenaParametros, QString& cadenaConexion,
                             int opcionLogin);
// Opens the statistics connection and reads the command time-out from it.
void ConectaEstadisticas();
// The server name alone: no "prefix/" before it, no ":port" after it.
QString NombreServidor(const QString& servidor);

// Upper-cased machine name and user joined by "|", cut to 50 characters.
QString ClaveEstacion(const QString& maquina, const QString& usuario);
// The INI section of the station's login: full names, upper case, + "BaseDeDatos".
QString SeccionLogin(const QString& maquina, const QString& usuario);
// Folder of the embedded database files: INI key "CarpetaDatos" of the
// station's login section, else the INI folder.
QString CarpetaDatos();
// Password of the statistics login: INI key "EstadisticasPassWord"
// (enciphered) of the station's login section, else the built-in one.
QString PasswordEstadisticas();
// Seconds a statement on an embedded file waits for another station's write
// lock: INI key "EsperaBloqueo" of the station's login section (a whole
// number, 0 or more), else a few seconds.
int EsperaBloqueo();

// The command line of the process (its arguments without the program path).
// main hands it over; until then it is taken from the application's arguments.
void AsignaLineaComandos(const QString& texto);
QString LineaComandos();

// What the sequence calls of other modules, in one place so that a test can
// watch their order; each defaults to the real procedure.
struct PasosExternosSesion {
    std::function<void(const QString&, const QString&, const QString&, ClsConexion*)> CreaUsuarioLogin;
    std::function<void(const QString&)> CreaConsultasDefault;
    std::function<void(const QString&)> CargaConfiguracionGlobal;
    std::function<void(const QString&)> RegistraAcceso;
    // Ends the process with an exit code.
    std::function<void(int)> FinDelProceso;
};
PasosExternosSesion& PasosSesion();
// Puts every step back to the real procedure.
void RestauraPasosSesion();

}  // namespace qz
