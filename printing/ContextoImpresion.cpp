/*
 * Holds the state of one print run and a few recordset and amount helpers the row steps use. Every
 * statement goes through Paso into one ErrorAnswer built with RespuestaError. A row is built in
 * three stages: IniciaFila restarts the global gCamposValores with the key pairs, Par appends one
 * pair at a time, and InsertaFila writes the row and empties the list.
 */
#include "printing/ContextoImpresion.h"

#include <QLocale>
#include <utility>

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsEstacion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/ErrorLog.h"
#include "startup/SentenciasSQL.h"

namespace qz {
namespace {

const QString kRutinaAuxiliar = QStringLiteral("GeneraAuxiliarComprobantes");

// Overflow and 401 are passed over without a word; every other failure asks.
int RespuestaError(const VbError& error) {
    // These two numbers get 5 with no message. Every other error goes to MensajeError under the
    // routine's name.
    if (error.Number == kErrOverflow || error.Number == 401) return 5;
    return MensajeError(error, 18, kRutinaAuxiliar);
}

}  // namespace

ContextoImpresion::ContextoImpresion(ClsConexion& conexion, QString tc, std::int16_t lineasSeccion,
                                     QString filtroTarea)
    : Conexion(conexion),
      Filas(conexion),
      Datos(conexion),
      TC(std::move(tc)),
      LineasSeccion(lineasSeccion),
      FiltroTarea(std::move(filtroTarea)),
      errores_(RespuestaError) {}

void ContextoImpresion::Cierra(ado::RecordsetPtr& rs) {
    Conexion.CerrarRecordset(rs);
}

QString ContextoImpresion::Estacion() {
    return gEstacion().NombreMaquina() + QLatin1Char('|') + gEstacion().UsuarioWindows();
}

QString ContextoImpresion::Comprobante() const {
    return Sucursal + Numero + Letra;
}

ClaveFilaImpresion ContextoImpresion::Clave() const {
    return {Estacion(), TC, Comprobante(), Complemento};
}

void ContextoImpresion::IniciaFila(const QString& tipo) const {
    gCamposValores.clear();
    // The station text is used untrimmed, as Estacion returns it, so it matches the text the
    // station's rows are deleted by.
    gCamposValores.push_back({QStringLiteral("Usuario"), TextoSQL(Estacion())});
    gCamposValores.push_back({QStringLiteral("TC"), TextoSQL(TC)});
    gCamposValores.push_back({QStringLiteral("IdComprobante"), TextoSQL(Comprobante())});
    // The complement goes in as a number; the other keys go in as quoted texts.
    gCamposValores.push_back({QStringLiteral("IdComplemento"), NumeroSQL(Complemento)});
    gCamposValores.push_back({QStringLiteral("Tipo"), TextoSQL(tipo)});
}

bool ContextoImpresion::InsertaFila() {
    // The list is emptied before the insert runs, so even a failed insert leaves no pairs behind
    // for the next row.
    const ListaCamposValores pares = std::exchange(gCamposValores, {});
    return Paso([&] { Filas.InsertaFila(pares); });
}

bool SinFilas(const ado::RecordsetPtr& rs) {
    // A null pointer counts as empty, so a recordset whose opening failed simply yields no rows.
    return !rs || rs->BOF();
}

bool AlFinal(const ado::RecordsetPtr& rs) {
    return !rs || rs->EOF_();
}

QString Campo(const ado::RecordsetPtr& rs, const QString& nombre) {
    // The recordset must be open; it is dereferenced without a check.
    return gUtil().ValorATexto(rs->Fields(nombre).Value());
}

QString TextoMoneda(double monto) {
    // 12.5 gives "12.5000", then "12.5", then "12,5" in a comma locale. 3.0 gives "3.0000", then
    // "3.", then "3".
    QString texto = QString::number(RedondeaMoneda(monto), 'f', 4);
    while (texto.endsWith(QLatin1Char('0'))) texto.chop(1);
    if (texto.endsWith(QLatin1Char('.'))) texto.chop(1);
    return texto.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

}  // namespace qz
