// The accounting entry of a stock movement: the motive, side and account of
// the movement's kind, the registration type and entry number, then the
// lines of the articles grid as statements for MV_ASIENTOS. Runs no write and
// shows nothing: GeneraAsientoStock gathers the request and shows the result.
#include <QDateTime>

#include "documents/AsientoStock.h"
#include "documents/AsientoStockAlmacen.h"
#include "documents/ClsCmnCptes.h"
#include "documents/SolicitudAsientoStock.h"
#include "documents/ast.h"
#include "platform/controls/FlexGrid.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "startup/AjustesGlobales.h"
#include "startup/Configuracion.h"
#include "startup/Formatos.h"

namespace qz {

namespace {

FlexGrid& Grilla(FlexGrid* grid) {
    if (!grid) throw ObjectNotSetError(QStringLiteral("ClsCmnCptes"));
    return *grid;
}

// One entry being built: the request's values as the steps change them (in
// the result), the steps under the request's answer, and the entry context.
struct AsientoEnCurso {
    explicit AsientoEnCurso(const SolicitudAsientoStock& solicitud)
        : s(solicitud), pasos([this](const VbError& e) { return Responde(e); }) {
        r.motivo = s.motivo;
        r.TC = s.TC;
        r.suc = s.suc;
        r.Nro = s.Nro;
        r.Letra = s.Letra;
        r.secuencia = s.Secuencia;
    }
    AsientoEnCurso(const AsientoEnCurso&) = delete;
    AsientoEnCurso& operator=(const AsientoEnCurso&) = delete;

    int Responde(const VbError& e) {
        const int respuesta = s.Responde ? s.Responde(e) : vbAbort;
        if (respuesta != vbRetry) {
            r.fallido = true;
            ultimaFalla = e.Description;
        }
        if (respuesta != vbRetry && respuesta != vbIgnore) r.motivoFalla = e.Description;
        return respuesta;
    }
    // Stops: no statement, the operator told `aviso` when there is one.
    ResultadoAsientoStock Para(const QString& aviso = QString()) {
        if (!aviso.isEmpty()) r.avisoPendiente = AvisoOperador{aviso, kTituloAviso, false};
        return r;
    }
    bool modoFila() const { return s.SoloRegistro > 0; }
    // What a read found for the operator: kept, and told through the request as it comes.
    Avisador Avisa() {
        return [this](const AvisoOperador& aviso) {
            r.avisosDados.push_back(aviso);
            if (s.Avisa) s.Avisa(aviso);
        };
    }

    const SolicitudAsientoStock& s;
    ResultadoAsientoStock r;
    ErrorAnswer pasos;
    CabeceraAsiento cabecera;
    EleccionMotivo eleccion;
    MotivoAsiento motivo;
    int mes = 0;
    QString ultimaFalla;  // the last failure not mended by a retry
};

// The price column, motive and side of the movement's kind; for cost of goods
// sold the key becomes that of its own "CMV" entry. False: no entry.
bool EligeMotivo(AsientoEnCurso& a, ClsCmnCptes& cptes) {
    const std::int16_t tipoMov = a.s.TipoMov;
    if (tipoMov == tipomov::CostoMercaderia) {
        a.cabecera.tcOrigen = a.r.TC;
        a.cabecera.cpteOrigen = a.r.suc + a.r.Nro + a.r.Letra;
    }
    a.pasos.Step([&] {
        a.eleccion = EligeMotivoAsiento(
            tipoMov, a.r.TC,
            tipoMov != tipomov::CostoMercaderia && EsGrillaDiferencias(Grilla(a.s.grilla).Name()));
    });
    if (a.pasos.Left() || a.eleccion.origen == OrigenMotivo::SinAsiento) return false;
    if (a.eleccion.origen == OrigenMotivo::Clave) a.r.motivo = Cfg(a.eleccion.clave);
    // A type missing from the type table gives 0 (after its message): a debit.
    if (a.eleccion.origen == OrigenMotivo::PorSigno)
        a.eleccion.esDebito = cptes.SignoComprobante(a.r.TC, false, a.Avisa()) != 1;
    a.r.esDebito = a.eleccion.esDebito;
    if (tipoMov == tipomov::CostoMercaderia) {
        a.r.TC = QStringLiteral("CMV");
        bool modifica = false, verifica = true;
        QString auxiliar, unegocio;
        ast::ProponeNumero(a.r.TC, a.r.suc, a.r.Nro, a.r.Letra, modifica, verifica, auxiliar, unegocio,
                           a.Avisa());
    }
    return true;
}

// The motive's account and description; false when it has none.
bool LeeMotivo(AsientoEnCurso& a) {
    const bool costo = a.s.TipoMov == tipomov::CostoMercaderia;
    std::optional<MotivoAsiento> motivo;
    a.pasos.Step([&] { motivo = AsientoStockAlmacen(gConexion()).LeeMotivoAsiento(costo, a.r.motivo); });
    if (a.pasos.Left() || !motivo) return false;
    if (costo && motivo->cuenta.isEmpty())
        a.r.avisoPendiente = AvisoOperador{
            QStringLiteral(
                "No se puede generar el asiento de Costo de mercaderia!.. no esta configurada la cuenta"),
            kTituloAviso, false};
    a.motivo = *motivo;
    return !motivo->cuenta.isEmpty();
}

bool LeeMes(AsientoEnCurso& a) {
    a.pasos.Step([&] {
        const QDateTime fecha = LeeFecha(a.s.Fecha);
        if (!fecha.isValid()) throw TypeMismatchError(QStringLiteral("ClsCmnCptes"));
        a.mes = fecha.date().month();
    });
    return !a.pasos.Left();
}

// Whole mode: a document with an entry already is refused, the operator told
// its month and number.
bool SinAsientoPrevio(AsientoEnCurso& a) {
    if (a.modoFila()) return true;
    bool asentado = false;
    QString asiento, cuenta;
    a.pasos.Step([&] {
        asentado = ast::ObtieneAsientoComprobante(a.r.TC, a.r.suc, a.r.Nro, a.r.Letra, asiento, cuenta, true);
    });
    if (a.pasos.Left()) return false;
    if (asentado)
        a.r.avisoPendiente = AvisoOperador{
            QStringLiteral("El comprobante ya ha Sido Cargado. Asiento ") + asiento, kTituloAviso, false};
    return !asentado;
}

// The registration type of the document type; without one the operator is
// asked to mend it and post again, so the entry counts as failed.
bool LeeTipoRegistro(AsientoEnCurso& a) {
    a.cabecera.tipoReg = ast::ObtieneTipoRegCont(a.r.TC);
    if (!a.cabecera.tipoReg.isEmpty()) return true;
    a.r.avisoPendiente =
        AvisoOperador{QStringLiteral("No se ha informado El Tipo de Registro que generará el Asiento, "
                                     "corrija esto desde configuración y vuelva a intentarlo"),
                      kTituloAviso, false};
    a.r.fallido = true;
    return false;
}

// The grid's articles valued at the price column, then each account's amount.
bool ValoraCuentas(AsientoEnCurso& a, std::vector<CuentaAsiento>& cuentas) {
    std::vector<ArticuloAsiento> articulos;
    a.pasos.Step([&] {
        FlexGrid& grilla = Grilla(a.s.grilla);
        articulos = ArticulosAsiento(GrillaTextos(grilla), a.s.SoloRegistro, a.eleccion.columnaPrecio,
                                     [&grilla](std::int32_t fila) { grilla.SetRow(fila); });
    });
    if (a.pasos.Left() || articulos.empty()) return false;
    a.pasos.Step([&] {
        QStringList codigos;
        for (const ArticuloAsiento& art : articulos) codigos << art.codigo;
        AsientoStockAlmacen almacen(gConexion());
        const QStringList delArticulos = almacen.CuentasDeArticulos(codigos);
        const auto cuentaDe = [&almacen](const QString& codigo) { return almacen.CuentaDeArticulo(codigo); };
        if (!delArticulos.isEmpty()) cuentas = ImportesPorCuenta(delArticulos, articulos, cuentaDe);
    });
    return !a.pasos.Left();
}

// The entry's lines as statements: always new rows in whole mode; in row mode
// a line of a stored account and side adds to it. Then the next line number.
bool Sentencias(AsientoEnCurso& a, const LineasAsiento& lineas) {
    QString resultado;
    for (const LineaAsiento& linea : lineas.lineas) {
        a.pasos.Step([&] {
            const bool suma =
                a.modoFila() && AsientoStockAlmacen(gConexion()).ExisteLineaAsiento(a.cabecera, linea);
            resultado +=
                QStringLiteral("\r\n") + (suma ? SentenciaSumaAsiento(gConexion(), a.cabecera, linea)
                                               : SentenciaInsertAsiento(gConexion(), a.cabecera, linea));
        });
        if (a.pasos.Left()) return false;
    }
    a.pasos.Step([&] {
        if (lineas.siguiente > INT16_MAX) throw OverflowError(QStringLiteral("ClsCmnCptes"));
        a.r.secuencia = static_cast<std::int16_t>(lineas.siguiente);
    });
    if (a.pasos.Left()) return false;
    a.r.sentencias = resultado;
    a.r.lineas = static_cast<int>(lineas.lineas.size());
    return true;
}

void Cabecera(AsientoEnCurso& a, double numero, const LineasAsiento& lineas) {
    CabeceraAsiento& c = a.cabecera;
    c.TC = a.r.TC;
    c.suc = a.r.suc;
    c.Nro = a.r.Nro;
    c.Letra = a.r.Letra;
    c.fecha = a.s.Fecha;
    c.mesOperativo = QString::number(a.mes);
    c.numeroAsiento = QString::number(numero, 'g', 15);
    c.detalle = a.motivo.descripcion;
    c.cabCuenta = a.motivo.cuenta;
    c.cabNombre = a.r.motivo;
    c.total = lineas.total;
}

}  // namespace

ErrorReporter RespuestaAsientoStock() {
    return [](const VbError& e) { return gConexion().ControlaError(e, 18, QString()); };
}

QString ClsCmnCptes::GeneraAsientoStock(FlexGrid* Grid, QString& eMotivoStock, QString& TC, QString& suc,
                                        QString& Nro, QString& Letra, const QString& Fecha, bool& EsDebito,
                                        const std::int16_t& TipoMov, const std::int32_t& SoloRegistro,
                                        std::int16_t* Secuencia) {
    SolicitudAsientoStock s;
    s.grilla = Grid;
    s.motivo = eMotivoStock;
    s.TC = TC;
    s.suc = suc;
    s.Nro = Nro;
    s.Letra = Letra;
    s.Fecha = Fecha;
    s.TipoMov = TipoMov;
    s.SoloRegistro = SoloRegistro;
    if (Secuencia) s.Secuencia = *Secuencia;
    s.Responde = RespuestaAsientoStock();
    s.Avisa = MuestraAviso;
    const ResultadoAsientoStock r = ArmaAsientoStock(s);
    eMotivoStock = r.motivo;
    TC = r.TC;
    suc = r.suc;
    Nro = r.Nro;
    Letra = r.Letra;
    if (r.esDebito) EsDebito = *r.esDebito;
    if (Secuencia) *Secuencia = r.secuencia;
    if (r.avisoPendiente) MuestraAviso(*r.avisoPendiente);
    return r.sentencias;
}

ResultadoAsientoStock ClsCmnCptes::ArmaAsientoStock(const SolicitudAsientoStock& solicitud) {
    AsientoEnCurso a(solicitud);
    if (!asientosXStock_) return a.r;
    a.r.motivo = gUtil().Reemplazar(a.r.motivo, QStringLiteral("'"), QString());
    if (TipoSinAsientoDeStock(a.r.TC, a.s.TipoMov)) return a.Para();
    if (!EligeMotivo(a, *this) || !LeeMotivo(a) || !LeeMes(a)) return a.Para();
    a.cabecera.periodo = QString::number(gPeriodo).trimmed();
    if (!SinAsientoPrevio(a) || !LeeTipoRegistro(a)) return a.Para();
    // Lines without their entry's number are no entry, whatever the answer to the read.
    if (!NumeraAsientoStock(a.s.SoloRegistro, a.mes, a.cabecera.periodo, a.cabecera.tipoReg, a.pasos)) {
        a.r.motivoFalla = a.ultimaFalla;
        return a.Para();
    }
    std::vector<CuentaAsiento> cuentas;
    if (!ValoraCuentas(a, cuentas)) return a.Para();
    const LineasAsiento lineas =
        ArmaLineasAsiento(a.motivo.cuenta, a.eleccion.esDebito, a.r.secuencia, cuentas);
    Cabecera(a, NroAsientoStock, lineas);
    if (!Sentencias(a, lineas)) return a.Para();
    a.r.numeroAsiento = NroAsientoStock;
    return a.r;
}

bool ClsCmnCptes::NumeraAsientoStock(std::int32_t SoloRegistro, int mes, const QString& periodo,
                                     const QString& tipoReg, ErrorAnswer& pasos) {
    const bool modoFila = SoloRegistro > 0;
    const bool nuevo = numeracionAsiento_ == NumeracionAsiento::Publica
                           ? (!modoFila && NroAsientoStock == 0) || SoloRegistro == 1
                           : numeracionAsiento_ == NumeracionAsiento::PosteoNuevo;
    if (!nuevo) {
        if (!modoFila) NroAsientoStock += 1;
        return true;
    }
    // Read under the entry's answer: the engine shows no box of its own.
    bool leido = false;
    pasos.Step([&] {
        NroAsientoStock = ast::ProximoNumeroAsiento(gConexion(), mes, periodo, tipoReg);
        leido = true;
    });
    if (!leido) return false;
    if (numeracionAsiento_ != NumeracionAsiento::Publica)
        numeracionAsiento_ = NumeracionAsiento::PosteoTomado;
    return true;
}

}  // namespace qz
