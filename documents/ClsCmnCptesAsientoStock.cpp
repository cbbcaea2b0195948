// The accounting entry of a stock movement: the motive, side and account of
// the movement's kind, the registration type and entry number, then the
// lines of the articles grid as statements for MV_ASIENTOS. Runs no write.
#include <QDateTime>

#include "documents/AsientoStock.h"
#include "documents/AsientoStockAlmacen.h"
#include "documents/ClsCmnCptes.h"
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

const QString kAvisoOperador = QStringLiteral("Aviso al Operador");

void Avisa(const QString& texto) {
    MsgBox(texto, vbInformation | vbOKOnly, kAvisoOperador);
}

FlexGrid& Grilla(FlexGrid* grid) {
    if (!grid) throw ObjectNotSetError(QStringLiteral("ClsCmnCptes"));
    return *grid;
}

// The entry's lines as statements: always new rows in whole mode; in row mode
// a line of a stored account and side adds to it.
bool Sentencias(ErrorAnswer& pasos, const CabeceraAsiento& cabecera, const std::vector<LineaAsiento>& lineas,
                bool modoFila, QString& resultado) {
    for (const LineaAsiento& linea : lineas) {
        pasos.Step([&] {
            const bool suma = modoFila && ExisteLineaAsiento(cabecera, linea);
            resultado += QStringLiteral("\r\n") + (suma ? SentenciaSumaAsiento(cabecera, linea)
                                                        : SentenciaInsertAsiento(cabecera, linea));
        });
        if (pasos.Left()) return false;
    }
    return true;
}

}  // namespace

QString ClsCmnCptes::GeneraAsientoStock(FlexGrid* Grid, QString& eMotivoStock, QString& TC, QString& suc,
                                        QString& Nro, QString& Letra, const QString& Fecha, bool& EsDebito,
                                        const std::int16_t& TipoMov, const std::int32_t& SoloRegistro,
                                        std::int16_t* Secuencia) {
    return ArmaAsientoStock(Grid, eMotivoStock, TC, suc, Nro, Letra, Fecha, EsDebito, TipoMov, SoloRegistro,
                            Secuencia)
        .sentencias;
}

ClsCmnCptes::AsientoGenerado ClsCmnCptes::ArmaAsientoStock(FlexGrid* Grid, QString& eMotivoStock, QString& TC,
                                                           QString& suc, QString& Nro, QString& Letra,
                                                           const QString& Fecha, bool& EsDebito,
                                                           const std::int16_t& TipoMov,
                                                           std::int32_t SoloRegistro,
                                                           std::int16_t* Secuencia) {
    if (!asientosXStock_) return {};
    std::int16_t secuenciaLocal = 1;
    std::int16_t& secuencia = Secuencia ? *Secuencia : secuenciaLocal;
    const ClsUtil& u = gUtil();
    // A failure not mended by a retry leaves the entry missing or short of a part.
    bool fallo = false;
    ErrorAnswer pasos([&fallo](const VbError& e) {
        const int respuesta = gConexion().ControlaError(e, 18, QString());
        if (respuesta != vbRetry) fallo = true;
        return respuesta;
    });
    const auto termina = [&fallo] { return AsientoGenerado{QString(), fallo}; };

    eMotivoStock = u.Reemplazar(eMotivoStock, QStringLiteral("'"), QString());
    if (TipoSinAsientoDeStock(TC, TipoMov)) return termina();

    CabeceraAsiento cabecera;
    if (TipoMov == 99) {
        cabecera.tcOrigen = TC;
        cabecera.cpteOrigen = suc + Nro + Letra;
    }
    EleccionMotivo eleccion;
    pasos.Step([&] {
        eleccion = EligeMotivoAsiento(TipoMov, TC, TipoMov != 99 && EsGrillaDiferencias(Grilla(Grid).Name()));
    });
    if (pasos.Left() || eleccion.origen == OrigenMotivo::SinAsiento) return termina();
    if (eleccion.origen == OrigenMotivo::Clave) eMotivoStock = Cfg(eleccion.clave);
    // A type missing from the type table gives 0 (after its own message): a debit.
    if (eleccion.origen == OrigenMotivo::PorSigno)
        eleccion.esDebito = ObtieneSignoComprobante(TC, false) != 1;
    EsDebito = eleccion.esDebito;
    if (TipoMov == 99) {
        TC = QStringLiteral("CMV");
        bool modifica = false, verifica = true;
        QString auxiliar, unegocio;
        ast::Obtener_Nro_Comprobante(TC, suc, Nro, Letra, modifica, verifica, auxiliar, unegocio);
    }

    std::optional<MotivoAsiento> motivo;
    pasos.Step([&] { motivo = LeeMotivoAsiento(TipoMov == 99, eMotivoStock); });
    if (pasos.Left() || !motivo) return termina();
    if (TipoMov == 99 && motivo->cuenta.isEmpty()) {
        Avisa(QStringLiteral(
            "No se puede generar el asiento de Costo de mercaderia!.. no esta configurada la cuenta"));
        return termina();
    }
    if (motivo->cuenta.isEmpty()) return termina();

    int mes = 0;
    pasos.Step([&] {
        const QDateTime fecha = LeeFecha(Fecha);
        if (!fecha.isValid()) throw TypeMismatchError(QStringLiteral("ClsCmnCptes"));
        mes = fecha.date().month();
    });
    if (pasos.Left()) return termina();
    const QString periodo = QString::number(gPeriodo).trimmed();

    const bool modoFila = SoloRegistro > 0;
    if (!modoFila) {
        bool asentado = false;
        QString asiento, cuenta;
        pasos.Step(
            [&] { asentado = ast::ObtieneAsientoComprobante(TC, suc, Nro, Letra, asiento, cuenta, true); });
        if (pasos.Left()) return termina();
        if (asentado) {
            Avisa(QStringLiteral("El comprobante ya ha Sido Cargado. Asiento ") + asiento);
            return termina();
        }
    }
    const QString tipoReg = ast::ObtieneTipoRegCont(TC);
    if (tipoReg.isEmpty()) {
        Avisa(
            QStringLiteral("No se ha informado El Tipo de Registro que generará el Asiento, corrija esto "
                           "desde configuración y vuelva a intentarlo"));
        // The user is asked to mend it and post again: this posting must not stay.
        fallo = true;
        return termina();
    }
    const bool nuevo = numeracionAsiento_ == NumeracionAsiento::Publica
                           ? (!modoFila && NroAsientoStock == 0) || SoloRegistro == 1
                           : numeracionAsiento_ == NumeracionAsiento::PosteoNuevo;
    if (nuevo) {
        QVariant m = mes, p = periodo, t = tipoReg;
        NroAsientoStock = ast::ValidaTCRegistraciones(m, p, t);
        // Its reading gives 0 only when it failed (after its own report).
        if (NroAsientoStock <= 0) fallo = true;
        if (numeracionAsiento_ != NumeracionAsiento::Publica)
            numeracionAsiento_ = NumeracionAsiento::PosteoTomado;
    } else if (!modoFila) {
        NroAsientoStock += 1;
    }

    std::vector<ArticuloAsiento> articulos;
    pasos.Step([&] {
        FlexGrid& grilla = Grilla(Grid);
        articulos = ArticulosAsiento(GrillaTextos(grilla), SoloRegistro, eleccion.columnaPrecio,
                                     [&grilla](std::int32_t fila) { grilla.SetRow(fila); });
    });
    if (pasos.Left() || articulos.empty()) return termina();
    std::vector<CuentaAsiento> cuentas;
    pasos.Step([&] {
        QStringList codigos;
        for (const ArticuloAsiento& a : articulos) codigos << a.codigo;
        const QStringList delArticulos = CuentasDeArticulos(codigos);
        if (!delArticulos.isEmpty()) cuentas = ImportesPorCuenta(delArticulos, articulos, CuentaDeArticulo);
    });
    if (pasos.Left()) return termina();

    const LineasAsiento lineas = ArmaLineasAsiento(motivo->cuenta, eleccion.esDebito, secuencia, cuentas);
    cabecera.TC = TC;
    cabecera.suc = suc;
    cabecera.Nro = Nro;
    cabecera.Letra = Letra;
    cabecera.fecha = Fecha;
    cabecera.mesOperativo = QString::number(mes);
    cabecera.numeroAsiento = QString::number(NroAsientoStock, 'g', 15);
    cabecera.periodo = periodo;
    cabecera.tipoReg = tipoReg;
    cabecera.detalle = motivo->descripcion;
    cabecera.cabCuenta = motivo->cuenta;
    cabecera.cabNombre = eMotivoStock;
    cabecera.total = lineas.total;
    QString resultado;
    if (!Sentencias(pasos, cabecera, lineas.lineas, modoFila, resultado)) return termina();
    pasos.Step([&] {
        if (lineas.siguiente > INT16_MAX) throw OverflowError(QStringLiteral("ClsCmnCptes"));
        secuencia = static_cast<std::int16_t>(lineas.siguiente);
    });
    if (pasos.Left()) return termina();
    return {resultado, fallo};
}

}  // namespace qz
