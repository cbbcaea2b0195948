#include "startup/Configuracion.h"

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/Textos.h"
#include "startup/ErrorLog.h"

namespace qz {

QString gTablaConfiguracion;

namespace {

bool EsClaveDeFecha(const QString& clave) {
    return EsIgual(clave, "[FECHA HASTA]") || EsIgual(clave, "[FECHA DESDE]");
}

QString Lee(ClsConexion& conexion, const QString& rutina, const QString& clave, QString* valorAux) {
    if (gTablaConfiguracion.trimmed().isEmpty()) gTablaConfiguracion = QStringLiteral("TA_CONFIGURACION");
    // Only "ignore" goes on; any other answer ends the read with empty text.
    ErrorAnswer pasos(OnlyIgnoreGoesOn([&rutina](const VbError& e) { return MensajeError(e, 18, rutina); }));
    ado::RecordsetPtr rs;
    QString resultado;
    pasos.Step([&] {
        conexion.AbrirRecordsetSQL(SentenciaLecturaCfg(clave), rs, nullptr, ado::adOpenForwardOnly,
                                   ado::adLockReadOnly, -1, -1);
    });
    // An open that was ignored leaves nothing to read.
    if (rs)
        pasos.Step([&] {
            if (rs->BOF()) {
                resultado = QStringLiteral(" ");
                if (valorAux) valorAux->clear();
            } else {
                resultado = gUtil().ValorATexto(rs->Fields(QStringLiteral("Valor")).Value());
                if (valorAux) *valorAux = gUtil().ValorATexto(rs->Fields(QStringLiteral("ValorAux")).Value());
            }
        });
    pasos.Step([&] { conexion.CerrarRecordset(rs); });
    if (pasos.Left()) {
        conexion.CerrarRecordset(rs);
        return {};
    }
    // The theme is "1" unless one is stored; the key is tested as passed.
    if (clave.compare(QLatin1String("THEME"), Qt::CaseInsensitive) == 0 && resultado.trimmed().isEmpty())
        resultado = QStringLiteral("1");
    return resultado;
}

// Every failing step is skipped silently; true only when the row went in as asked.
bool Graba(ClsConexion& conexion, const QString& clave, const QVariant& valor, const QString& valorAux,
           bool politicaNegocio, const QString& grupo, bool recorta) {
    ErrorAnswer pasos(GoOnSilently);
    bool completo = true;
    const auto paso = [&](auto&& accion) {
        pasos.Step(accion);
        completo = completo && pasos.Last() == StepResult::Done;
    };
    ado::RecordsetPtr rs;
    paso([&] {
        conexion.AbrirRecordsetSQL(SentenciaEscrituraCfg(clave), rs, conexion.Conexion(), ado::adOpenDynamic,
                                   ado::adLockOptimistic, -1, -1);
    });
    if (!rs) return false;  // nothing can be written without it
    paso([&] {
        if (rs->BOF())
            rs->AddNew();
        else
            rs->MoveFirst();
    });
    const QString texto = gUtil().ValorATexto(valor);
    paso([&] { rs->Fields(QStringLiteral("Grupo")) = grupo; });
    paso([&] { rs->Fields(QStringLiteral("Clave")) = clave.trimmed().toUpper(); });
    paso([&] { rs->Fields(QStringLiteral("Valor")) = recorta ? texto.trimmed() : texto; });
    paso([&] { rs->Fields(QStringLiteral("PoliticaNegocio")) = politicaNegocio; });
    // An empty auxiliary value keeps the stored one.
    if (!valorAux.trimmed().isEmpty())
        paso([&] { rs->Fields(QStringLiteral("ValorAux")) = valorAux.trimmed(); });
    paso([&] { rs->Update(); });
    pasos.Step([&] { conexion.CerrarRecordset(rs); });
    return completo;
}

}  // namespace

// The program's own reads and writes of its settings, called from everywhere,
// keep their short form on the main connection.
QString Cfg(const QString& clave, QString* valorAux) {
    return Cfg(gConexion(), clave, valorAux);
}

bool CfgSI(const QString& clave) {
    return EsIgual(Cfg(clave), "SI");
}

bool GrabaDfg(const QString& clave, const QVariant& valor, const QString& valorAux, bool politicaNegocio,
              const QString& grupo, bool recorta) {
    return GrabaDfg(gConexion(), clave, valor, valorAux, politicaNegocio, grupo, recorta);
}

QString SentenciaLecturaCfg(const QString& clave) {
    const QString sql = QStringLiteral("SELECT VALOR, valoraux FROM ") + gTablaConfiguracion +
                        QStringLiteral(" with(nolock)  WHERE CLAVE = ") + TextoSQL(clave.trimmed());
    // Date-range keys are looked up in capitals even on a case-sensitive database.
    return EsClaveDeFecha(clave.trimmed()) ? sql.toUpper() : sql;
}

QString SentenciaEscrituraCfg(const QString& clave) {
    // Looked up by the form it is stored under, so a second write updates the row.
    return QStringLiteral("SELECT * FROM ") + gTablaConfiguracion +
           QStringLiteral(" with(nolock)  WHERE CLAVE = ") + TextoSQL(clave.trimmed().toUpper());
}

QString Cfg(ClsConexion& cn, const QString& clave, QString* valorAux) {
    if (!cn.Conectado()) return {};
    return Lee(cn, QStringLiteral("Cfg"), clave, valorAux);
}

QString CfgQz(const QString& clave, QString* valorAux) {
    return Lee(gConexionEstadisticas(), QStringLiteral("CfgQZ"), clave, valorAux);
}

bool GrabaDfg(ClsConexion& cn, const QString& clave, const QVariant& valor, const QString& valorAux,
              bool politicaNegocio, const QString& grupo, bool recorta) {
    return Graba(cn, clave, valor, valorAux, politicaNegocio, grupo, recorta);
}

bool GrabaCfgQz(const QString& clave, const QVariant& valor, const QString& valorAux, bool politicaNegocio,
                const QString& grupo, bool recorta) {
    return Graba(gConexionEstadisticas(), clave, valor, valorAux, politicaNegocio, grupo, recorta);
}

ado::RecordsetPtr FilaUsuario(ClsConexion& cn, const QString& nombre) {
    ado::RecordsetPtr rs;
    cn.AbrirRecordsetSQL(
        QStringLiteral("Select * from ta_usuarios  with(nolock)  where Nombre = ") + TextoSQL(nombre), rs,
        nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    return rs;
}

void RegistraCaja(ClsConexion& cn, const QString& codigo, const QString& descripcion) {
    cn.EjecutarSQL(QStringLiteral("INSERT INTO @Admin_V_TA_Cajas (IDCAJAS,DESCRIPCION) VALUES(") +
                   TextoSQL(codigo) + QStringLiteral(",") + TextoSQL(descripcion) + QStringLiteral(")"));
}

}  // namespace qz
