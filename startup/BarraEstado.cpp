#include "startup/BarraEstado.h"

#include <QCoreApplication>
#include <QVersionNumber>

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/ErrorAnswer.h"
#include "startup/Configuracion.h"
#include "startup/Globales.h"

namespace qz {
namespace {

// The box is stored by its code at width 4, as the registration below writes
// it: a numeric code right-aligned, so "1" is looked up as "   1".
QString CodigoCaja() {
    return gUtil().FormatoCodigo(gCaja.trimmed(), 4);
}

QString DescripcionCaja(const QString& tabla) {
    return gConexion().ObtieneDescripcion(tabla, CodigoCaja(), QStringLiteral("Descripcion"),
                                          QStringLiteral("IdCajas"), 8, QString(), true, false);
}

}  // namespace

QString TextoVersion(const QString& version) {
    const QVersionNumber v = QVersionNumber::fromString(version.trimmed());
    return QStringLiteral("V.%1.%2.%3").arg(v.majorVersion()).arg(v.minorVersion()).arg(v.microVersion());
}

DatosBarraEstado LeeDatosBarraEstado() {
    ClsConexion& cn = gConexion();
    DatosBarraEstado datos;
    datos.Servidor = QStringLiteral("Srv: ") + cn.Servidor;
    datos.Usuario = QStringLiteral("Uid: ") + cn.Usuario;
    datos.BaseDeDatos = QStringLiteral("Db: ") + cn.BaseDeDatos;
    if (gCaja.isEmpty()) gCaja = QStringLiteral("1");

    // A failed lookup counts as a blank description, so the registration is tried.
    QString descripcion;
    PasaPorAlto([&] { descripcion = DescripcionCaja(QStringLiteral("@Admin_V_TA_Cajas")); });
    if (descripcion.trimmed().isEmpty()) {
        PasaPorAlto([&] { RegistraCaja(cn, CodigoCaja(), QStringLiteral("CAJA ") + gCaja); });
    }
    PasaPorAlto(
        [&] { datos.Caja = gCaja + QStringLiteral(" ") + DescripcionCaja(QStringLiteral("V_TA_Cajas")); });
    datos.Version = TextoVersion(QCoreApplication::applicationVersion());
    return datos;
}

}  // namespace qz
