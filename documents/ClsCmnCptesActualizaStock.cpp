// The stock posting of a document: the checks and preparation of the call,
// then the passes over the articles grid. The movements are kept until the
// whole document is built and only then written (ClsCmnCptesEscrituraStock.cpp).
#include <QCoreApplication>
#include <optional>
#include <set>
#include <vector>

#include "documents/ClsCmnCptes.h"
#include "documents/MovimientosStock.h"
#include "documents/MovimientosStockAlmacen.h"
#include "documents/PosteoStock.h"
#include "platform/controls/ClsProgreso.h"
#include "platform/controls/FlexGrid.h"
#include "platform/data/Ado.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/Textos.h"
#include "startup/AjustesGlobales.h"
#include "startup/Configuracion.h"

namespace qz {

namespace {

const QString kRutina = QStringLiteral("ActualizaStock");

bool EsSI(const QString& clave) {
    return EsIgual(Cfg(clave), "SI");
}

// A code as a literal at width 4; "" when it is blank.
QString CodigoLiteral(const QString& codigo) {
    return codigo.trimmed().isEmpty() ? QString() : TextoSQL(gUtil().FormatoCodigo(codigo.trimmed(), 4));
}

QString DeLaClave(const char* clave) {
    return TextoSQL(gUtil().FormatoCodigo(Cfg(QString::fromLatin1(clave)), 4));
}

// The document key's complement: a whole number, or nothing runs.
bool Complemento(const QString& texto, std::int64_t& valor) {
    const QString t = texto.trimmed();
    bool ok = !t.isEmpty();
    for (QChar c : t) ok = ok && c.isDigit();
    if (ok) valor = t.toLongLong(&ok);
    return ok;
}

// Origin type and document: "NULL" when blank, else a literal; the marker stays.
void PreparaOrigenes(QString& tcOrigen, QString& comprobanteOrigen) {
    tcOrigen = gUtil().FormatoCodigo(tcOrigen.trimmed(), 4);
    if (!EsDelGrid(tcOrigen))
        tcOrigen = tcOrigen.trimmed().isEmpty() ? QStringLiteral("NULL") : TextoSQL(tcOrigen);
    if (!EsDelGrid(comprobanteOrigen))
        comprobanteOrigen =
            comprobanteOrigen.trimmed().isEmpty() ? QStringLiteral("NULL") : TextoSQL(comprobanteOrigen);
}

void PreparaMotivo(QString& motivo) {
    if (EsDelGrid(motivo)) return;
    motivo = gUtil().ExtraeToken(motivo, QStringLiteral("'"));
    if (!motivo.trimmed().isEmpty())
        motivo = TextoSQL(gUtil().FormatoCodigo(motivo, 4));
    else if (motivo.isEmpty())
        motivo = DeLaClave("MotivoStockDefault");
    else
        motivo = QStringLiteral("NULL");
}

// The deposits of the call; under "ELDELGRID" the default deposit is kept for
// the rows that name none.
void PreparaDepositos(QString& deposito, QString& destino, PreparacionStock& prep) {
    const bool delGrid = EsDelGrid(deposito);
    if (delGrid || deposito.trimmed().isEmpty()) prep.DepositoDefault = DeLaClave("DepositoDefault");
    if (!delGrid) deposito = deposito.trimmed().isEmpty() ? prep.DepositoDefault : CodigoLiteral(deposito);
    destino = destino.trimmed().isEmpty() ? QStringLiteral("NULL") : CodigoLiteral(destino);
    prep.IdDeposito = deposito;
    prep.IdDepositoDestino = destino;
}

std::int16_t SignoDePasada(const PreparacionStock& prep, std::int16_t pasada, std::int16_t signo) {
    if (prep.EsTransferencia) signo = pasada == 1 ? -1 : 1;
    if (prep.EsOP) signo = pasada == 1 ? 1 : -1;
    return signo;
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
    QString depositoL, destinoL, motivoL, tcOrigenL, origenL, loteFijoL;
    bool hayErrorL = false;
    QString& deposito = IdDeposito ? *IdDeposito : depositoL;
    QString& destino = IdDepositoDestino ? *IdDepositoDestino : destinoL;
    QString& motivo = IdMotivoStock ? *IdMotivoStock : motivoL;
    QString& tcOrigen = TcOrigen ? *TcOrigen : tcOrigenL;
    QString& cpteOrigen = ComprobanteOrigen ? *ComprobanteOrigen : origenL;
    QString& loteFijo = LoteFijo ? *LoteFijo : loteFijoL;
    bool& hayError = HayError ? *HayError : hayErrorL;
    QString sqlTempL;
    QString& sqlTemp = SQLTemp ? *SQLTemp : sqlTempL;

    hayError = false;
    if (gUNegocio.trimmed().isEmpty()) {
        MsgBox(QStringLiteral(
                   "ERROR EN ASIGNACION DE UNIDAD DE NEGOCIO\r\nVerifique si el usuario tiene asignado "
                   "una unidad de negocio"),
               vbCritical | vbOKOnly, QStringLiteral("Atencion!"));
        hayError = true;
        return;
    }
    // The handler of the whole posting: the progress window closes first.
    const ErrorReporter manejador = [](const VbError& e) {
        gProgreso().CerrarProgreso();
        return gConexion().ControlaError(e, 18, kRutina);
    };
    ErrorAnswer pasos(manejador);
    // Run at once, the statements of one posting take effect whole or not at
    // all (a savepoint inside the caller's transaction).
    std::optional<ado::TransactionGuard> transaccion;
    // The progress window holds the flag until it closes: it closes on every way out.
    int bandera = 0;
    bool cartel = false;
    auto cierra = [&] {
        if (cartel) gProgreso().CerrarProgreso();
        cartel = false;
    };
    // Also when a failure leaves the posting without passing through its handler.
    const struct CierraAlSalir {
        decltype(cierra)& c;
        ~CierraAlSalir() { c(); }
    } cierraAlSalir{cierra};
    // A posting that fails hands the caller nothing of it.
    const qsizetype sqlTempInicial = sqlTemp.size();
    auto sale = [&] {
        transaccion.reset();
        cierra();
        sqlTemp.truncate(sqlTempInicial);
        hayError = true;
    };
    // A transaction that cannot begin is a failure of the posting like any other;
    // but a posting without it could be left half written, so even ignored it ends here.
    const bool conTransaccion = !GeneraSentenciaSQL && gConexion().Conexion();
    if (conTransaccion) pasos.Step([&] { transaccion.emplace(*gConexion().Conexion()); });
    if (pasos.Left() || (conTransaccion && !transaccion)) return sale();

    PreparacionStock prep;
    prep.TC = TC;
    prep.SucNroLetra = SucNroLetra;
    prep.Fecha = Fecha;
    prep.EsTransferencia = EsTransferencia;
    prep.SignoRemota = SignoRemota;
    prep.Aduana = Aduana;
    prep.LoteOrigen = LoteOrigen;
    prep.Cuenta = Cuenta;
    prep.IdTecnico = IdTecnico;
    prep.IdVendedor = IdVendedor;
    prep.ArtMoneda = ArtMoneda;
    prep.ArtCotizacion = ArtCotizacion;
    // The side of the type first: the complement is part of the key only on the sales side.
    pasos.Step([&] { prep.EsCompras = EsTipoDeCompras(TC); });
    if (pasos.Left()) return sale();
    if (!prep.EsCompras && !Complemento(IdComplemento, prep.IdComplemento)) {
        gConexion().ControlaError(TypeMismatchError(kRutina), 18, kRutina);
        return sale();
    }

    bool automatico = false, irOblig = false;
    std::int16_t signo = 0;
    double contador = 0;
    pasos.Step([&] {
        automatico = EsSI(QStringLiteral("AsignacionAutomaticaDeLoteING"));
        prep.ConfirmaUDEquiv = EsSI(QStringLiteral("ConfirmaUDEquiv"));
    });
    if (MuestraCartel) {
        gProgreso().MostrarProgreso(QStringLiteral("Grabando Stock...."), bandera);
        cartel = true;
    }
    prep.EsOP = EsIgual(TC, "OP");
    if (prep.EsOP) pasos.Step([&] { prep.OPConSPNL = TieneSPNL(TC, SucNroLetra); });
    pasos.Step([&] { PreparaOrigenes(tcOrigen, cpteOrigen); });
    pasos.Step([&] {
        const QString clave = Cfg(QStringLiteral("IR_Oblig")).trimmed();
        irOblig = !(clave.isEmpty() || EsIgual(clave, "NO"));
    });
    if (gUtil().EstaEnLista(TC, {QStringLiteral("FCC"), QStringLiteral("RMC")}) &&
        EsIgual(tcOrigen, TextoSQL(QStringLiteral("OC"))) && !irOblig)
        pasos.Step([&] {
            // Collected, the stamp waits in the caller's script with the rest of the posting.
            if (GeneraSentenciaSQL)
                sqlTemp += QChar(13) + SentenciaRecepcionOC(tcOrigen, cpteOrigen, Fecha);
            else
                MarcaRecepcionOC(tcOrigen, cpteOrigen, Fecha);
        });
    if (pasos.Left()) return sale();
    signo = SignoRemota != 0 ? SignoRemota : ObtieneSignoComprobante(TC, false);
    if (signo == 0) signo = -1;
    if (automatico && signo == 1) pasos.Step([&] { loteFijo = ObtieneLoteAutomatico(); });
    QCoreApplication::processEvents();
    pasos.Step([&] { PreparaDepositos(deposito, destino, prep); });
    pasos.Step([&] { PreparaMotivo(motivo); });
    std::int16_t pasadas = EsTransferencia || prep.EsOP ? 2 : 1;
    if (prep.EsOP && prep.OPConSPNL) pasadas = 1;
    contador = SecuenciaFija > 0 ? SecuenciaFija : 0;
    if (prep.EsOP) {
        prep.IdDepositoDestino = destino = deposito;
        pasos.Step([&] {
            contador = MaximaSecuenciaStock(TC, SucNroLetra);
            if (contador != 0) contador += 1;
        });
    }
    if (pasos.Left()) return sale();
    prep.LoteFijo = loteFijo;
    prep.IdMotivoStock = motivo;
    prep.TcOrigen = tcOrigen;
    prep.ComprobanteOrigen = cpteOrigen;

    std::vector<MovimientoStock> movimientos;
    pasos.Step([&] {
        if (!MSFlexGrid2) throw ObjectNotSetError(kRutina);
    });
    if (pasos.Left() || !MSFlexGrid2) return sale();
    GrillaStockDe<FlexGrid> grilla(*MSFlexGrid2);
    ArmadorMovimientos armador(*this, grilla, prep, contador);
    // With "ELDELGRID" the caller sees the last movement's values.
    auto devuelve = [&] {
        motivo = armador.Motivo();
        tcOrigen = armador.TcOrigen();
        cpteOrigen = armador.ComprobanteOrigen();
    };
    for (std::int16_t pasada = 1; pasada <= pasadas; ++pasada) {
        armador.Pasada(pasada, SignoDePasada(prep, pasada, signo), movimientos,
                       [&pasos](const std::function<void()>& paso) { return pasos.Step(paso); });
        devuelve();
        if (pasos.Left()) return sale();
        if (!armador.ArticuloSinCantidades().isEmpty()) {
            MsgBox(QStringLiteral("No se informaron las cantidades de los lotes del articulo ") +
                       armador.ArticuloSinCantidades() +
                       QStringLiteral(". No se grabó el stock del comprobante."),
                   vbCritical | vbOKOnly, QStringLiteral("Aviso al operador"));
            return sale();
        }
    }
    PosteoStock posteo(*MSFlexGrid2, grilla, prep, GeneraSentenciaSQL, sqlTemp, hayError);
    posteo.IdMotivoStock = &motivo;
    posteo.TcOrigen = &tcOrigen;
    posteo.CuentaMovimiento = armador.CuentaMovimiento();
    posteo.HayComodato = armador.HayComodato();
    posteo.Contador = armador.Contador();
    posteo.MuestraCartel = MuestraCartel;
    posteo.Bandera = &bandera;
    posteo.Manejador = manejador;
    if (!GeneraSentenciaSQL) numeracionAsiento_ = NumeracionAsiento::PosteoNuevo;
    const struct Restaura {
        NumeracionAsiento& n;
        ~Restaura() { n = NumeracionAsiento::Publica; }
    } restaura{numeracionAsiento_};
    std::set<std::int32_t> conAsiento;  // grid rows with a movement written, and so their entry
    for (const MovimientoStock& m : movimientos) {
        bool escrito = true, hecho = false;
        const bool primero = !conAsiento.contains(m.fila);
        pasos.Step([&] {
            escrito = EscribeMovimiento(posteo, m, primero);
            hecho = true;
        });
        if (!escrito || pasos.Left()) return sale();
        // A movement passed over (answer 5) leaves the entry to the row's next one.
        if (hecho) conAsiento.insert(m.fila);
    }
    if (!CierraPosteoStock(posteo, static_cast<std::int16_t>(pasadas + 1),
                           SignoDePasada(prep, pasadas, signo)))
        return sale();
    if (transaccion) {
        // A commit the database refuses is a database error of the posting: nothing of it stays.
        try {
            transaccion->Commit();
        } catch (const VbError& e) {
            MsgBox(e.Description, vbCritical | vbOKOnly, QStringLiteral("Aviso al operador"));
            return sale();
        }
    }
    cierra();
}

}  // namespace qz
