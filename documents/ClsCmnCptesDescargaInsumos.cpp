// The discharge of the inputs of a posted document's articles into a stock
// document of its own, run after the passes of the stock posting.
#include "documents/ClsCmnCptes.h"
#include "documents/DescargaInsumos.h"
#include "documents/PosteoStock.h"
#include "platform/services/ErrorAnswer.h"

namespace qz {

bool ClsCmnCptes::DescargaInsumos(PosteoStock& posteo, std::int16_t Pasada, std::int16_t Signo) {
    DescargadorInsumos descargador(posteo.Grilla, posteo.Prep);
    // A transfer's second run follows the number its first run took.
    descargador.Continua(posteo.ComprobanteInsumos);
    ErrorAnswer pasos(posteo.Manejador);
    ModoInsumos modo;
    modo.Recolecta = posteo.Collected;
    modo.SQLTemp = &posteo.Sentencias();
    modo.Ejecuta = [&posteo](const QString& sentencia) { return posteo.Ejecuta(sentencia); };
    modo.Paso = [&pasos](const std::function<void()>& paso) { return pasos.Step(paso); };
    QString motivoL, tcOrigenL;
    QString& motivo = posteo.IdMotivoStock ? *posteo.IdMotivoStock : motivoL;
    QString& tcOrigen = posteo.TcOrigen ? *posteo.TcOrigen : tcOrigenL;
    const bool sigue = descargador.Corre(Pasada, Signo, posteo.Contador, modo, motivo, tcOrigen);
    if (!descargador.Comprobante().isEmpty()) posteo.ComprobanteInsumos = descargador.Comprobante();
    // The entry reads the account of the last row written.
    if (descargador.Filas() > 0) posteo.CuentaMovimiento = descargador.CuentaMovimiento();
    return sigue && !pasos.Left();
}

}  // namespace qz
