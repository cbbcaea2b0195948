#include "printing/ContextoImpresion.h"

#include <QLocale>

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsEstacion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/ErrorLog.h"
#include "startup/SentenciasSQL.h"

namespace qz {
namespace {

const QString kRutina = QStringLiteral("GeneraAuxiliarComprobantes");

// Overflow and 401 are passed over without a word; every other failure asks.
int RespuestaError(const VbError& error) {
    if (error.Number == kErrOverflow || error.Number == 401) return 5;
    return MensajeError(error, 18, kRutina);
}

}  // namespace

ContextoImpresion::ContextoImpresion(QString tc, std::int16_t lineasSeccion, QString filtroTarea)
    : TC(std::move(tc)),
      LineasSeccion(lineasSeccion),
      FiltroTarea(std::move(filtroTarea)),
      errores_(RespuestaError) {}

bool ContextoImpresion::Ejecuta(const QString& sql) {
    return Paso([&] { gConexion().EjecutarSQL(sql); });
}

bool ContextoImpresion::Abre(const QString& sql, ado::RecordsetPtr& rs) {
    // A failed opening that is passed over leaves no rows rather than the
    // previous document's.
    gConexion().CerrarRecordset(rs);
    return Paso([&] {
        gConexion().AbrirRecordsetSQL(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, 1, 1);
    });
}

QString ContextoImpresion::Estacion() {
    return gEstacion().NombreMaquina() + QLatin1Char('|') + gEstacion().UsuarioWindows();
}

QString ContextoImpresion::Comprobante() const {
    return Sucursal + Numero + Letra;
}

QString ContextoImpresion::ClaveEntreComillas() const {
    return TextoSQL(Estacion()) + QLatin1Char(',') + TextoSQL(TC) + QLatin1Char(',') +
           TextoSQL(Comprobante()) + QLatin1Char(',') + TextoSQL(Complemento);
}

void ContextoImpresion::IniciaFila(const QString& tipo) const {
    gCamposValores.clear();
    gCamposValores.push_back({QStringLiteral("Usuario"), TextoSQL(Estacion())});
    gCamposValores.push_back({QStringLiteral("TC"), TextoSQL(TC)});
    gCamposValores.push_back({QStringLiteral("IdComprobante"), TextoSQL(Comprobante())});
    gCamposValores.push_back({QStringLiteral("IdComplemento"), NumeroSQL(Complemento)});
    gCamposValores.push_back({QStringLiteral("Tipo"), TextoSQL(tipo)});
}

bool ContextoImpresion::InsertaFila() {
    QString sql = QStringLiteral("INSERT INTO AUX_MV_CPTE ");
    ArmaValuesInsert(sql, gCamposValores, true);
    return Ejecuta(sql);
}

bool SinFilas(const ado::RecordsetPtr& rs) {
    return !rs || rs->BOF();
}

bool AlFinal(const ado::RecordsetPtr& rs) {
    return !rs || rs->EOF_();
}

QString Campo(const ado::RecordsetPtr& rs, const QString& nombre) {
    return gUtil().ValorATexto(rs->Fields(nombre).Value());
}

QString TextoMoneda(double monto) {
    QString texto = QString::number(RedondeaMoneda(monto), 'f', 4);
    while (texto.endsWith(QLatin1Char('0'))) texto.chop(1);
    if (texto.endsWith(QLatin1Char('.'))) texto.chop(1);
    return texto.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

}  // namespace qz
