/*
 * Reads and writes the status movements of V_MV_STATUS, always on the connection the caller hands
 * in. ObtieneEstadoTarea narrows from task sequence to task to document, asking EstadoMasNuevo
 * each time; failed reads there count as no rows. GrabaEstado fills in the date, the observation
 * and the movement number, then builds the batch with Sentencias (an optional delete plus the
 * insert) and sends it through GActualizarDatoScript. A lock timeout is offered for retry without
 * limit, and a duplicate movement number draws a fresh one, up to kReenviosPorDuplicado times.
 */
#include "maintenance/EstadoTareas.h"

#include <QStringList>
#include <optional>

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/AjustesGlobales.h"
#include "startup/Formatos.h"
#include "startup/Globales.h"
#include "startup/SentenciasSQL.h"

namespace qz {
namespace {

// A movement number still clashing after this many fresh draws is not a
// clash of numbers: the batch is given up and its error shown.
constexpr int kReenviosPorDuplicado = 3;

// Single precision as written ("2", "2.5"), not widened to double's digits.
QString Secuencia(float secuencia) {
    // QString::number widens the float to double and prints it with six significant digits: 2.1F,
    // stored as 2.0999999…, comes out as "2.1".
    return QString::number(secuencia);
}

// Movements of the same minute are told apart by their number.
std::optional<QString> EstadoMasNuevo(ClsConexion& cn, const QString& condicion) {
    std::optional<QString> estado;
    ado::RecordsetPtr rs;
    // The query and the close run as separate PasaPorAlto steps, so the close is still tried after
    // a failed read, and estado stays empty unless a row was reached.
    PasaPorAlto([&] {
        cn.AbrirRecordsetSQL(QStringLiteral("select idestado as estado from v_mv_status (nolock) where ") +
                                 condicion + QStringLiteral(" ORDER BY FECHAHORA DESC, NROMOV DESC"),
                             rs);
        // Only the first row is read; the ORDER BY puts the newest movement there.
        if (!rs->EOF_()) estado = gUtil().ValorATexto(rs->Fields(QStringLiteral("estado")).Value());
    });
    PasaPorAlto([&] { cn.CerrarRecordset(rs); });
    return estado;
}

QString UnidadDeNegocio() {
    // The numbering query and the UNEGOCIO column of the insert both use this form of the unit, so
    // they match each other.
    return gUtil().FormatoCodigo(gUNegocio, 4);
}

// The business unit's largest movement number plus one; 1 for its first.
double ProximoNumero(ClsConexion& cn) {
    ado::RecordsetPtr rs;
    cn.AbrirRecordsetSQL(
        QStringLiteral("SELECT MAX(NROMOV) AS NROMOV FROM V_MV_STATUS with(nolock) WHERE UNEGOCIO=") +
            TextoSQL(cn, UnidadDeNegocio()),
        rs);
    // With no movements for the unit, MAX still returns one row, holding Null. The IsNull check
    // then leaves 1. A largest number of 41 gives 42.
    double numero = 1;
    if (!rs->EOF_() && !rs->Fields(QStringLiteral("NROMOV")).IsNull())
        numero = rs->Fields(QStringLiteral("NROMOV")).Value().toDouble() + 1;
    cn.CerrarRecordset(rs);
    return numero;
}

// The status's description; nothing when the catalogue lacks the code.
std::optional<QString> DescripcionEstado(ClsConexion& cn, const QString& codigo) {
    ado::RecordsetPtr rs;
    cn.AbrirRecordsetSQL(
        QStringLiteral("SELECT DESCRIPCION FROM v_ta_status with(nolock) WHERE CODIGOESTADO = ") +
            TextoSQL(cn, codigo.trimmed()),
        rs);
    std::optional<QString> descripcion;
    // Only the first matching row's description is used.
    if (!rs->EOF_()) descripcion = gUtil().ValorATexto(rs->Fields(0).Value());
    cn.CerrarRecordset(rs);
    return descripcion;
}

// Holds references into GrabaEstado's arguments, so it must not outlive that call. Only fechaHora
// is owned, because it is computed there.
struct Movimiento {
    const QString &idComprobante, &idTarea, &codigoEstado, &cuenta, &observacion, &tc;
    float secuencia;
    QString fechaHora;
};

// The whole movement: the delete of its task sequence, when there is one, and
// the insert, so a batch sent again after a clash replaces those rows again.
QStringList Sentencias(const ClsConexion& cn, const Movimiento& m, double nroMov) {
    QStringList sentencias{QString()};
    // Sequence 0, as used for an order's final status, only inserts and leaves earlier rows in
    // place.
    if (m.secuencia > 0)
        sentencias << QStringLiteral("DELETE V_MV_STATUS WHERE TC = ") + TextoSQL(cn, m.tc) +
                          QStringLiteral(" AND IDCOMPROBANTE = ") + TextoSQL(cn, m.idComprobante) +
                          QStringLiteral(" AND IDTAREA = ") + TextoSQL(cn, m.idTarea) +
                          QStringLiteral(" AND SECUENCIA = ") + NumeroSQL(cn, Secuencia(m.secuencia));
    const auto par = [&cn](const char* campo, const QString& valor, const char* delimitador) {
        return ParCampoValor(cn, QString::fromLatin1(campo), valor, QString::fromLatin1(delimitador));
    };
    // NROMOV and SECUENCIA are given the "@" delimiter and the text columns "'". With 15
    // significant digits, a whole number such as 42.0 prints as "42", with no exponent.
    ListaCamposValores campos{par("NROMOV", QString::number(nroMov, 'g', 15), "@"),
                              par("UNEGOCIO", UnidadDeNegocio(), "'"),
                              par("TC", m.tc, "'"),
                              par("IDCOMPROBANTE", m.idComprobante, "'"),
                              par("IDTAREA", m.idTarea, "'"),
                              par("IDESTADO", gUtil().FormatoCodigo(m.codigoEstado, 4), "'"),
                              par("FECHAHORA", m.fechaHora, "'"),
                              par("USUARIO", gUsuario, "'"),
                              par("CUENTA", m.cuenta, "'"),
                              par("OBSERVACIONES", m.observacion, "'"),
                              par("SECUENCIA", Secuencia(m.secuencia), "@")};
    QString sinCondicion;
    ArmaSentenciaSQL(campos, sentencias, QStringLiteral("V_MV_STATUS"), false, sinCondicion, false);
    return sentencias;
}

}  // namespace

QString SelloFechaHora(ClsConexion& cn, const QString& fecha) {
    // Joins the date with the working time read on the connection and parses the whole again. For
    // example, "05/03/24" and "14:30" give "05/03/24 14:30".
    const QDateTime leida =
        LeeFecha(fecha + QLatin1Char(' ') + FormateaFecha(FechaOperativa(cn), FormatoHora()));
    if (!leida.isValid()) throw TypeMismatchError(AppTitle());
    return FormateaFecha(leida, FormatoFechaHora());
}

QString ObtieneEstadoTarea(ClsConexion& cn, const QString& tc, const QString& idComprobante,
                           const QString& idTarea, float secuencia) {
    const QString documento = QStringLiteral("tc = ") + TextoSQL(cn, tc) +
                              QStringLiteral(" and idcomprobante = ") + TextoSQL(cn, idComprobante);
    const QString tarea = documento + QStringLiteral(" and idtarea = ") + TextoSQL(cn, idTarea);
    // Tried from narrowest to widest: first the task at its sequence, then the task at any
    // sequence, then the document.
    if (auto estado = EstadoMasNuevo(
            cn, tarea + QStringLiteral(" and secuencia = ") + NumeroSQL(cn, Secuencia(secuencia))))
        return *estado;
    if (auto estado = EstadoMasNuevo(cn, tarea)) return *estado;
    return EstadoMasNuevo(cn, documento).value_or(QString());
}

void GrabaEstado(ClsConexion& cn, double& nroMov, const QString& idComprobante, const QString& idTarea,
                 const QString& codigoEstado, const QString& cuenta, QString& observacion, const QString& tc,
                 float secuencia, QString& fecha) {
    // Filled before the other checks, so the caller gets the working date back even when a blank
    // code records nothing.
    if (fecha.isEmpty()) fecha = FormateaFecha(FechaOperativa(cn), FormatoFecha());
    // A blank status code returns silently: nothing is read and nothing is written.
    if (codigoEstado.trimmed().isEmpty()) return;
    if (observacion.isEmpty()) {
        const auto descripcion = DescripcionEstado(cn, codigoEstado);
        // The observation is cleared here, so the caller gets an empty one back together with the
        // message.
        if (!descripcion) {
            observacion.clear();
            MsgBox(QStringLiteral("El estado informado es inexistente!!!"), vbInformation,
                   QStringLiteral("Aviso al Usuario"));
            return;
        }
        observacion = *descripcion;
    }
    QString fechaHora = SelloFechaHora(cn, fecha);
    // The number drawn goes back to the caller through the reference, as does any later redraw.
    if (nroMov == 0) nroMov = ProximoNumero(cn);
    const Movimiento movimiento{idComprobante, idTarea, codigoEstado, cuenta,
                                observacion,   tc,      secuencia,    std::move(fechaHora)};
    for (int reenvio = 0;; ++reenvio) {
        bool fallo = false;
        long nativo = 0;
        QString script, textoError;
        // The batch is rebuilt on every pass, so a retry carries the current nroMov in its insert
        // and repeats the delete.
        GActualizarDatoScript(cn, Sentencias(cn, movimiento, nroMov), fallo, nativo, false, false, script,
                              textoError, false);
        if (!fallo) return;
        // Another station's lock: the whole batch again, or nothing written.
        if (nativo == ado::kNativeLockTimeout) {
            const VbError espera(kErrStatementRefused, textoError, AppTitle(), nativo);
            if (gUtil().ManejaError(espera, 18, QStringLiteral("GrabaEstado")) != vbRetry) return;
            --reenvio;
            continue;
        }
        // Duplicates are redrawn while reenvio is 0, 1 and 2. The fourth clash, at reenvio 3,
        // shows the server's text and gives up, as does any other refusal.
        if (nativo != ado::kNativeDuplicateKey || reenvio >= kReenviosPorDuplicado) {
            MsgBox(textoError, vbOKOnly);
            return;
        }
        // The next largest number plus one; the caller sees the number finally written.
        nroMov = ProximoNumero(cn);
    }
}

}  // namespace qz
