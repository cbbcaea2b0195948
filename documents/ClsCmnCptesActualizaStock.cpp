// The stock posting of a document as the document forms call it: the call's
// parameters gathered into a request, the posting run (PosteaStock), and the
// result handed back through the parameters and shown to the user.
#include "documents/ClsCmnCptes.h"
#include "documents/SolicitudPosteoStock.h"
#include "platform/controls/ClsProgreso.h"
#include "platform/services/ClsConexion.h"

namespace qz {

namespace {

QString Valor(const QString* parametro) {
    return parametro ? *parametro : QString();
}

void Devuelve(QString* parametro, const QString& valor) {
    if (parametro) *parametro = valor;
}

// The posting's answer to a failure: the progress window closes, then the
// engine's error box under the method's name.
int RespuestaPosteo(const VbError& e) {
    gProgreso().CerrarProgreso();
    return gConexion().ControlaError(e, 18, QStringLiteral("ActualizaStock"));
}

}  // namespace

void ClsCmnCptes::ActualizaStock(FlexGrid* MSFlexGrid2, QString TC, QString SucNroLetra,
                                 QString IdComplemento, const QString& Fecha, QString* IdDeposito,
                                 QString* IdDepositoDestino, QString* IdMotivoStock, QString* TcOrigen,
                                 QString* ComprobanteOrigen, bool EsTransferencia, const QString& Cuenta,
                                 bool GeneraSentenciaSQL, QString* SQLTemp, bool* HayError,
                                 const QString& IdTecnico, QString* LoteFijo, const QString& Aduana,
                                 const QString& LoteOrigen, std::int16_t SignoRemota, bool MuestraCartel,
                                 const QString& IdVendedor, float SecuenciaFija, const QString& ArtMoneda,
                                 double ArtCotizacion) {
    SolicitudPosteoStock s;
    s.grilla = MSFlexGrid2;
    s.TC = TC;
    s.SucNroLetra = SucNroLetra;
    s.IdComplemento = IdComplemento;
    s.Fecha = Fecha;
    s.IdDeposito = Valor(IdDeposito);
    s.IdDepositoDestino = Valor(IdDepositoDestino);
    s.IdMotivoStock = Valor(IdMotivoStock);
    s.TcOrigen = Valor(TcOrigen);
    s.ComprobanteOrigen = Valor(ComprobanteOrigen);
    s.LoteFijo = Valor(LoteFijo);
    s.EsTransferencia = EsTransferencia;
    s.Cuenta = Cuenta;
    s.GeneraSentenciaSQL = GeneraSentenciaSQL;
    s.IdTecnico = IdTecnico;
    s.Aduana = Aduana;
    s.LoteOrigen = LoteOrigen;
    s.SignoRemota = SignoRemota;
    s.MuestraCartel = MuestraCartel;
    s.IdVendedor = IdVendedor;
    s.SecuenciaFija = SecuenciaFija;
    s.ArtMoneda = ArtMoneda;
    s.ArtCotizacion = ArtCotizacion;
    s.Responde = RespuestaPosteo;
    s.RespondeAsiento = RespuestaAsientoStock();
    s.Avisa = MuestraAviso;
    const ResultadoPosteoStock r = PosteaStock(s);
    Devuelve(IdDeposito, r.IdDeposito);
    Devuelve(IdDepositoDestino, r.IdDepositoDestino);
    Devuelve(IdMotivoStock, r.IdMotivoStock);
    Devuelve(TcOrigen, r.TcOrigen);
    Devuelve(ComprobanteOrigen, r.ComprobanteOrigen);
    Devuelve(LoteFijo, r.LoteFijo);
    Devuelve(SQLTemp, Valor(SQLTemp) + r.sentencias);
    if (HayError) *HayError = r.fallido;
    for (const AvisoOperador& aviso : r.avisosPendientes) MuestraAviso(aviso);
}

}  // namespace qz
