/*
 * Reads the print settings of a document type and letter from TA_CONFIG_IMP_CPTE and copies the
 * chosen row's fields into the output arguments. The station's own row is tried first; when that
 * query returns no row, the row with USUARIO NULL is read instead. A blank Estacion is filled with
 * TextoEstacion() before the query. Every step runs through one ErrorAnswer whose handler restores
 * the pointer and reports the failure.
 */
#include "printing/ImpresoraComprobante.h"

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsEstacion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/ErrorLog.h"
#include "startup/Formatos.h"

namespace qz {

QString TextoEstacion() {
    return gEstacion().NombreMaquina() + QLatin1Char('|') + gEstacion().UsuarioWindows();
}

namespace {

// `usuario` is appended raw after "USUARIO", so the caller passes the whole comparison, either "=
// 'station'" or "IS NULL".
QString SqlConfiguracion(const QString& TC, const QString& Letra, const QString& usuario) {
    return QStringLiteral("SELECT * FROM TA_CONFIG_IMP_CPTE  with(nolock)  WHERE TC = ") + TextoSQL(TC) +
           QStringLiteral(" AND LETRA = ") + TextoSQL(Letra) + QStringLiteral(" AND USUARIO ") + usuario;
}

// A recordset that never opened (an ignored failure) fails as an unset object.
ado::Recordset& Abierto(const ado::RecordsetPtr& rs) {
    if (!rs) throw ObjectNotSetError(QStringLiteral("ObtieneImpresoraComprobante"));
    return *rs;
}

QString CampoDeAbierto(const ado::RecordsetPtr& rs, const char* nombre) {
    return gUtil().ValorATexto(Abierto(rs).Fields(QString::fromLatin1(nombre)).Value());
}

}  // namespace

void ObtieneImpresoraComprobante(ClsConexion& cn, const QString& TC, const QString& Letra, QString& Impresora,
                                 std::int16_t& CantCopias, std::int16_t& CantLineas, QString& DestinoDefault,
                                 QString& Estacion) {
    ErrorAnswer paso([](const VbError& e) {
        PunteroNormal();
        return MensajeError(e, 18, QStringLiteral("ObtieneImpresoraComprobante"));
    });
    ado::RecordsetPtr rs;
    paso.Step([&] {
        if (Estacion.trimmed().isEmpty()) Estacion = TextoEstacion();
    });
    paso.Step([&] {
        cn.AbrirRecordsetSQL(SqlConfiguracion(TC, Letra, QStringLiteral("= ") + TextoSQL(Estacion)), rs);
    });
    paso.Step([&] {
        // BOF right after opening means the station query found no row, and `rs` is replaced by
        // the query for the shared row.
        if (Abierto(rs).BOF())
            cn.AbrirRecordsetSQL(SqlConfiguracion(TC, Letra, QStringLiteral("IS NULL")), rs);
    });
    bool sinFila = false;
    // When this check leaves, the function returns at once, so the recordset is not closed and no
    // output is written.
    if (!paso.Step([&] { sinFila = Abierto(rs).EOF_(); })) return;
    if (sinFila) {
        paso.Step([&] { Impresora.clear(); });
        paso.Step([&] { CantCopias = 0; });
    } else {
        paso.Step([&] { Impresora = CampoDeAbierto(rs, "Impresora").trimmed(); });
        paso.Step(
            [&] { CantCopias = EnteroPar<std::int16_t>(ValorNumerico(CampoDeAbierto(rs, "CantCopias"))); });
        paso.Step(
            [&] { CantLineas = EnteroPar<std::int16_t>(ValorNumerico(CampoDeAbierto(rs, "CantLineas"))); });
        paso.Step([&] { DestinoDefault = CampoDeAbierto(rs, "DestinoDefault").trimmed(); });
    }
    // Closes whichever of the two queries `rs` holds last.
    paso.Step([&] { cn.CerrarRecordset(rs); });
}

}  // namespace qz
