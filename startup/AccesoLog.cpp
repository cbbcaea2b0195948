#include "startup/AccesoLog.h"

#include <utility>

#include "platform/data/Clock.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsEstacion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/Textos.h"
#include "startup/ErrorLog.h"
#include "startup/Formatos.h"
#include "startup/Globales.h"
#include "startup/SentenciasSQL.h"

namespace qz {

long gIdAcceso = 0;

namespace {

// Variants of the suite's programs and the base name each is logged under.
const std::pair<const char*, const char*> kPliegues[] = {
    {"VENTAS2", "VENTAS"},   {"VENTASPOS", "VENTAS"},   {"COMPRAS2", "COMPRAS"},
    {"STOCK2", "STOCK"},     {"CONTABLE2", "CONTABLE"}, {"TESORERIA2", "TESORERIA"},
    {"PEDIDOS2", "PEDIDOS"}, {"PEDIDOSWEB", "PEDIDOS"}, {"PRODUCCION2", "PRODUCCION"},
    {"SUELDOS2", "SUELDOS"}, {"CTACTE2", "CTACTE"},     {"CTACTEPROV", "CTACTE"},
};
// The suite's programs whose rows carry no task.
const char* const kSinTarea[] = {"ACTUALIZADOR", "RESPALDO",     "IMPORTADOR", "EXPORTADOR",
                                 "REPORTEADOR",  "CONFIGURADOR", "MONITOR",    "SINCRONIZADOR",
                                 "LICENCIAS",    "VISORLOG",     "AUDITORIA"};
// The suite's menu program and the supervisor account.
const QString kProgramaMenu = QStringLiteral("KX400MQ");
const QString kTareaMenu = QStringLiteral("Menu Principal");
const QString kSupervisor = QStringLiteral("ADMINISTRADOR GENERAL");

QString BuscaTarea(ClsConexion& cn, const QString& programa) {
    const QString sql =
        QStringLiteral("SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso, TA_MENU.Clave , TA_MENU.Nombre ") +
        QStringLiteral(
            " FROM TA_TAREAS  with(nolock) INNER JOIN TA_MENU ON TA_TAREAS.TAREA = TA_MENU.Clave ") +
        QStringLiteral(" WHERE (TA_TAREAS.USUARIO = ") + TextoSQL(cn, gUsuario + QStringLiteral(" ")) +
        QStringLiteral(") AND (TA_MENU.Proceso LIKE ") +
        TextoSQL(cn, QStringLiteral("%") + programa + QStringLiteral("%")) + QStringLiteral(")");
    ado::RecordsetPtr rs;
    bool hayFila = false;
    QString tarea;
    PasaPorAlto([&] {
        cn.AbrirRecordsetSQL(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
        if (rs->EOF_()) return;
        tarea = gUtil().ValorATexto(rs->Fields(QStringLiteral("Nombre")).Value());
        hayFila = true;
    });
    if (!hayFila)
        PasaPorAlto([&] { tarea = TareaPorOmision(NombreEjecutable(), cn.Usuario, cn.BaseDeDatos); });
    PasaPorAlto([&] { cn.CerrarRecordset(rs); });
    return tarea;
}

QString Mayusculas(const QString& texto) {
    return texto.trimmed().toUpper();
}

}  // namespace

QString PliegaNombrePrograma(const QString& programa, bool& sinTarea) {
    sinTarea = false;
    for (const auto& [variante, base] : kPliegues)
        if (EsIgual(programa, variante)) return QLatin1String(base);
    for (const char* nombre : kSinTarea)
        if (EsIgual(programa, nombre)) sinTarea = true;
    return programa;
}

QString TareaPorOmision(const QString& ejecutable, const QString& usuario, const QString& baseDeDatos) {
    if (EsIgual(ejecutable, kProgramaMenu)) return kTareaMenu;
    if (EsIgual(usuario, baseDeDatos) || EsIgual(usuario, kSupervisor)) return ejecutable;
    return {};
}

void RegistraAcceso(ClsConexion& cn, const QString& programa) {
    QString nombre, tarea;
    bool sinTarea = false;
    PasaPorAlto([&] { nombre = programa.isEmpty() ? NombreEjecutable() : programa; });
    PasaPorAlto([&] { gUsuario = cn.Usuario; });
    PasaPorAlto([&] { nombre = PliegaNombrePrograma(nombre, sinTarea); });
    if (!sinTarea) tarea = BuscaTarea(cn, nombre);

    QStringList sentencias{QString()};
    PasaPorAlto([&] {
        const QString ingreso = FormateaFecha(Now(), FormatoFechaHora());
        const auto texto = [&cn](const char* campo, const QString& valor) {
            return ParCampoValor(cn, QString::fromLatin1(campo), valor, QStringLiteral("'"));
        };
        ListaCamposValores campos{texto("Maquina", Mayusculas(gEstacion().NombreMaquina())),
                                  texto("Usuario", Mayusculas(gUsuario)),
                                  texto("Formulario", Mayusculas(nombre)),
                                  texto("Tarea", Mayusculas(tarea)),
                                  texto("Ingreso", ingreso),
                                  texto("NombreUsuario", gUsuario)};
        QString sinCondicion;
        ArmaSentenciaSQL(campos, sentencias, QStringLiteral("Control_Acceso"), false, sinCondicion, false);
    });

    bool fallo = true;
    QString textoError;
    PasaPorAlto([&] {
        long nativo = 0;
        QString script;
        GActualizarDatoScript(cn, sentencias, fallo, nativo, false, false, script, textoError, false);
    });
    // The runner's own box speaks of a save the user would make again: what
    // failed is the start's row, and the program goes on without it.
    if (fallo && !textoError.trimmed().isEmpty())
        MsgBox(
            QStringLiteral("No se pudo anotar el ingreso al programa en el registro de accesos. El programa "
                           "sigue abierto.\r\n\r\nCausa: ") +
                textoError.trimmed(),
            vbExclamation | vbOKOnly, QStringLiteral("Aviso al Operador!"));
    // The Id of the row this connection has just inserted; other stations insert too.
    if (!fallo)
        PasaPorAlto([&] {
            const long long id = cn.Conexion()->LastIdentity();
            if (id > 0) gIdAcceso = static_cast<long>(id);
        });
    // The row keeps the name as given; the setting goes on without apostrophes,
    // the form under which the user's layouts and settings are keyed and which
    // the suite's other programs receive.
    gUsuario.remove(QLatin1Char('\''));
}

void RegistraEgreso(ClsConexion& cn) {
    RunStep(
        [&cn] {
            const QString sql = QStringLiteral("UPDATE CONTROL_ACCESO ") + QStringLiteral(" SET EGRESO = ") +
                                TextoSQL(cn, FormateaFecha(Now(), FormatoFechaHora())) +
                                QStringLiteral(" WHERE EGRESO IS NULL AND ") + QStringLiteral(" ID = ") +
                                NumeroSQL(cn, static_cast<qlonglong>(gIdAcceso));
            cn.EjecutarSQL(sql);
        },
        [](const VbError& e) {
            // A lost file already told of is not told again on the way out.
            if (!(EsFallaDeArchivo(e) && FallaDeArchivoAvisada()))
                MsgBox(e.Description, vbOKOnly, AppTitle());
            return 0;
        });
}

void CierraSesion(ClsConexion& cn) {
    RegistraEgreso(cn);
    // Of the service objects only the main connection holds anything to let
    // go; the search component and the statistics connection stay with the process.
    PasaPorAlto([&cn] { cn.Desconectar(); });
}

}  // namespace qz
