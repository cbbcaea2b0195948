/*
 * Builds and runs the statements behind MantenimientoEquipoAlmacen. The two free functions only
 * assemble UPDATE texts for V_MA_MANTENIMIENTOS; the caller may join them into a batch and pass it
 * to Envia. Dato and LeeAvance read at once through the store's connection. Every statement finds
 * the equipment by its code passed through CodigoAlmacenado with kAnchoCodigoMaestro.
 */
#include "maintenance/MantenimientoEquipoAlmacen.h"

#include <array>

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LecturaSQL.h"
#include "platform/services/LiteralesSQL.h"

namespace qz {
namespace {

const QString kEquipos = QStringLiteral("V_MA_MANTENIMIENTOS");

// Stored equipment codes are brought to this width.

// The columns of the three due-date slots.
struct Ranura {
    const char* fecha;
    const char* tipo;
};
// Indexed by the slot number 0 to 2. The at() in SentenciaProximoMantenimiento throws
// std::out_of_range for any other slot instead of building a statement.
constexpr std::array<Ranura, 3> kRanuras{{{"FHProximoMantenimiento", "TProxMantenimiento1"},
                                          {"FHProximoMantenimiento2", "TProxMantenimiento2"},
                                          {"FHProximoMantenimiento3", "TProxMantenimiento3"}}};

// The quoted literal of the equipment code in its stored form, used as the WHERE value of both
// writes.
QString DelEquipo(const ClsConexion& cn, const QString& codigo) {
    return TextoSQL(cn, CodigoAlmacenado(codigo, kAnchoCodigoMaestro));
}

}  // namespace

QString SentenciaRegistraMantenimiento(const ClsConexion& cn, const QString& codigo, const QString& horas,
                                       const QString& tipo, const QString& fecha, const QString& secuencia,
                                       bool soloSecuencia) {
    QString sql = QStringLiteral("UPDATE V_MA_MANTENIMIENTOS SET ");
    // With soloSecuencia the hours, kind and date are left out and only UltimaSecuencia is set,
    // giving "UPDATE V_MA_MANTENIMIENTOS SET UltimaSecuencia=... WHERE CODIGO = ...". Otherwise
    // the three assignments end with a comma so the sequence can follow.
    if (!soloSecuencia)
        sql += QStringLiteral("HsActuales = ") + TextoSQL(cn, horas) + QStringLiteral(",tultmantenimiento=") +
               TextoSQL(cn, tipo) + QStringLiteral(",FHULTIMOMANTENIMIENTO = ") + TextoSQL(cn, fecha) +
               QStringLiteral(" ,");
    return sql + QStringLiteral("UltimaSecuencia=") + TextoSQL(cn, secuencia) +
           QStringLiteral(" WHERE CODIGO = ") + DelEquipo(cn, codigo);
}

QString SentenciaProximoMantenimiento(const ClsConexion& cn, const QString& codigo, int ranura,
                                      const QString& fecha, const QString& tipo) {
    // The slot's names are spliced in as column names, not as values. For example, ranura 1 sets
    // FHProximoMantenimiento2 and TProxMantenimiento2.
    const Ranura& r = kRanuras.at(static_cast<size_t>(ranura));
    return QStringLiteral("UPDATE V_MA_MANTENIMIENTOS SET ") + QLatin1String(r.fecha) + QStringLiteral(" =") +
           TextoSQL(cn, fecha) + QLatin1Char(',') + QLatin1String(r.tipo) + QLatin1Char('=') +
           TextoSQL(cn, tipo) + QStringLiteral(" WHERE Codigo=") + DelEquipo(cn, codigo);
}

QString MantenimientoEquipoAlmacen::Dato(const QString& codigo, const QString& columna) {
    return conexion_.ObtieneDescripcion(kEquipos, CodigoAlmacenado(codigo, kAnchoCodigoMaestro), columna,
                                        QStringLiteral("Codigo"), ado::adVarWChar, QString(), true, false);
}

std::optional<AvanceEquipo> MantenimientoEquipoAlmacen::LeeAvance(const QString& codigo) {
    ado::RecordsetPtr rs;
    // A forward-only, read-only recordset; only its first row is read.
    conexion_.AbrirRecordsetSQL(
        QStringLiteral("SELECT * FROM VT_MANTENIMIENTOS_PRO WHERE CODIGO=") + DelEquipo(conexion_, codigo),
        rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);
    // No row gives nullopt rather than two empty texts, so a missing equipment is told apart from
    // one with blank progress.
    if (rs->EOF_()) return std::nullopt;
    return AvanceEquipo{
        gUtil().ValorATexto(rs->Fields(QStringLiteral("HsActuales")).Value()).trimmed(),
        gUtil().ValorATexto(rs->Fields(QStringLiteral("FhUltimoMantenimiento")).Value()).trimmed()};
}

std::optional<QString> MantenimientoEquipoAlmacen::Envia(const QString& sentencias) {
    return EjecutaLeyendoError(conexion_, sentencias);
}

}  // namespace qz
