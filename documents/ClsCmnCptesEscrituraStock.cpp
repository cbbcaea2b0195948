// The writing of a stock posting: each movement row as an INSERT, run at once
// with its line's accounting entry or collected into the caller's SQLTemp;
// after the passes the discharges of inputs, the progress window closed and
// the collected document's entry.

#include "documents/AsientoStock.h"
#include "documents/ClsCmnCptes.h"
#include "documents/ColumnasGrillasCpte.h"
#include "documents/MovimientosStock.h"
#include "documents/MovimientosStockAlmacen.h"
#include "documents/PosteoStock.h"
#include "documents/SolicitudAsientoStock.h"
#include "platform/controls/ClsProgreso.h"
#include "platform/controls/FlexGrid.h"
#include "platform/services/ErrorAnswer.h"
#include "startup/Configuracion.h"

namespace qz {

namespace {

void Eventos() {
    EventosDelPosteo();
}

// The entry of one grid row (`fila`) or of the whole grid (0), asked with
// fresh copies: what it writes back reaches neither the posting nor later
// calls. Its message goes to the user after the posting.
ResultadoAsientoStock AsientoDelPosteo(ClsCmnCptes& cptes, PosteoStock& posteo, const QString& motivo,
                                       std::int16_t tipoMov, std::int32_t fila) {
    const PreparacionStock& p = posteo.Prep;
    SolicitudAsientoStock s;
    s.grilla = &posteo.Grid;
    s.motivo = motivo;
    s.TC = p.TC;
    s.suc = p.SucNroLetra.mid(0, 4);
    s.Nro = p.SucNroLetra.mid(4, 8);
    s.Letra = p.SucNroLetra.mid(12, 1);
    s.Fecha = p.Fecha;
    s.TipoMov = tipoMov;
    s.SoloRegistro = fila;
    s.Secuencia = 1;
    s.Responde = posteo.RespondeAsiento;
    s.Avisa = posteo.AvisaAlMomento;
    ResultadoAsientoStock asiento = cptes.ArmaAsientoStock(s);
    if (asiento.avisoPendiente) posteo.Avisa(*asiento.avisoPendiente);
    return asiento;
}

}  // namespace

bool ClsCmnCptes::EscribeMovimiento(PosteoStock& posteo, const MovimientoStock& movimiento, bool conAsiento) {
    QString sentencia = SentenciaMovimientoStock(movimiento.campos);
    Eventos();
    if (posteo.MuestraCartel && posteo.Bandera) {
        const GrillaStock& g = posteo.Grilla;
        gProgreso().ActualizarProgreso(
            *posteo.Bandera, QStringLiteral("Grabando Stock..."),
            g.TextMatrix(movimiento.fila, colart::IdArticulo).trimmed() + QStringLiteral("  ") +
                g.TextMatrix(movimiento.fila, colart::Descripcion),
            QString::number(movimiento.fila) + QStringLiteral(" de ") + QString::number(g.Rows() - 1));
    }
    if (posteo.Collected) {
        posteo.Agrega(sentencia);
        return true;
    }
    sentencia += QStringLiteral("\r\n ");
    if (conAsiento) {
        const ResultadoAsientoStock asiento =
            AsientoDelPosteo(*this, posteo, movimiento.motivo, tipomov::PorTipo, movimiento.fila);
        // A movement is never stored without its entry.
        if (asiento.fallido) return posteo.FallaAsiento();
        sentencia += asiento.sentencias;
    }
    if (!posteo.Ejecuta(sentencia)) return false;
    Eventos();
    return true;
}

bool ClsCmnCptes::CierraPosteoStock(PosteoStock& posteo, std::int16_t Pasada, std::int16_t Signo) {
    ErrorAnswer pasos(posteo.Manejador);
    bool sigue = true;
    pasos.Step([&] { Eventos(); });
    pasos.Step([&] { sigue = DescargaInsumos(posteo, Pasada, Signo); });
    if (!sigue || pasos.Left()) return false;
    if (posteo.Prep.EsTransferencia)
        pasos.Step([&] { sigue = DescargaInsumos(posteo, 3, static_cast<std::int16_t>(-Signo)); });
    if (!sigue || pasos.Left()) return false;
    if (posteo.MuestraCartel) gProgreso().CerrarProgreso();
    if (!posteo.Collected) return true;
    const PreparacionStock& p = posteo.Prep;
    std::int16_t tipoMov = tipomov::PorTipo;
    bool falloAsiento = false;
    pasos.Step([&] {
        tipoMov =
            TipoMovimientoStock(p.TC, posteo.TcOrigen ? *posteo.TcOrigen : QString(), posteo.HayComodato,
                                Cfg(QStringLiteral("CuentaCtroDist")), posteo.CuentaMovimiento);
    });
    pasos.Step([&] {
        const ResultadoAsientoStock asiento = AsientoDelPosteo(
            *this, posteo, posteo.IdMotivoStock ? *posteo.IdMotivoStock : QString(), tipoMov, 0);
        falloAsiento = asiento.fallido;
        if (!falloAsiento) posteo.Agrega(asiento.sentencias);
    });
    if (falloAsiento) return posteo.FallaAsiento();
    pasos.Step([&] { Eventos(); });
    return !pasos.Left();
}

}  // namespace qz
